// A new outline project as the writer first sees it: the sheet's shipped background picture, kept in the
// project's file, and the wizard's template button opening the template browser under its own name.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "mainwindow/newfiledialog.h"
#include "outline/model/document.h"
#include "outline/structure/newprojectwizard.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/plotweavevisualproperties.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/wizard.h>

// The first start puts the default sheet and card pictures into the writer's Backgrounds folder; a new
// project's sheet shows the sheet picture (not the plain colour it falls back to without it), and its
// file keeps the picture style, so the project opens with it again.
TEST_F(WriterFirstHour, ANewProjectShowsTheShippedBackgroundPictureAndItsFileKeepsIt)
{
    for (const wxString& path : {qmPlotweaveVisualProperties::GetDefaultBackgroundFile(),
                                 qmPlotweaveVisualProperties::GetDefaultCardBackgroundFile()})
    {
        SCOPED_TRACE(path.ToStdString());
        ASSERT_TRUE(wxFileExists(path)) << "not in the writer's Backgrounds folder";
        wxImage picture;
        EXPECT_TRUE(picture.LoadFile(path)) << "not a picture the program can read";
        EXPECT_TRUE(picture.IsOk() && picture.GetWidth() > 1 && picture.GetHeight() > 1);
    }

    // The look as the program ships it: earlier scenarios may have changed the writer's default look.
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    qmPlotweaveVisualProperties writersLook;
    writersLook.Copy(settings->GetPlotweaveVisualProperties());
    settings->GetPlotweaveVisualProperties().Assign(qmPlotweaveVisualProperties());
    qmPlotweaveDocument* document = qmProgramShowOutline();
    settings->GetPlotweaveVisualProperties().Copy(writersLook);
    ASSERT_TRUE(document);
    const qmPlotweaveVisualProperties& look = document->GetVisualProperties();
    EXPECT_EQ("Bitmap", look.m_backgroundStyle);
    EXPECT_EQ(qmPlotweaveVisualProperties::GetDefaultBackgroundFile(), look.m_backgroundFilename);
    // The picture the look names is one its own loader reads (an unreadable one turns it to the colour).
    qmPlotweaveVisualProperties probe;
    probe.Assign(look);
    EXPECT_TRUE(probe.LoadBackgroundImage(true) && probe.m_backgroundBitmap.IsOk()) << "the sheet shows no picture";
    EXPECT_EQ("Bitmap", probe.m_backgroundStyle);
    EXPECT_EQ(qmPlotweaveVisualProperties::GetDefaultCardBackgroundFile(), look.m_cardBackgroundFilename);

    const wxString saved = qmProgramHomeDir().File("Backdrop.pvk");
    ASSERT_TRUE(document->OnSaveDocument(saved));
    qmPlotweaveDocument reopened;
    reopened.InitNewContents(0);
    ASSERT_TRUE(reopened.LoadFile(saved));
    EXPECT_EQ("Bitmap", reopened.GetVisualProperties().m_backgroundStyle);
    EXPECT_EQ(qmPlotweaveVisualProperties::GetDefaultBackgroundFile(),
              reopened.GetVisualProperties().m_backgroundFilename);
}

// File > New Project > Plotweave, the name typed, Alt+N to the template page, "Use a template" chosen and
// "Choose a Template..." clicked: the template browser opens under the title "Plotweave Template".
TEST_F(WriterFirstHour, TheWizardsTemplateButtonOpensThePlotweaveTemplateBrowser)
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    const bool showedWizard = settings->m_showNewProjectWizard;
    settings->m_showNewProjectWizard = true;
    wxString browserTitle;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
            EXPECT_TRUE(wxDynamicCast(&shown, qmNewFileDialog)) << shown.GetClassInfo()->GetClassName();
            qmPressKey(WXK_RETURN);
        });
        qmAnswerWithRealEvents(answers, [&answers](wxDialog& shown) {
            auto* wizard = wxDynamicCast(&shown, qmNewPlotweaveProjectWizard);
            ASSERT_TRUE(wizard) << "not the wizard: " << shown.GetClassInfo()->GetClassName();
            qmSettleWindows();
            qmTypeText(wxT("Lantern"));
            qmPressKey('n', wxMOD_ALT);
            ASSERT_TRUE(qmProgramSettleUntil([wizard] { return wizard->GetCurrentPage() == wizard->GetTemplatePage(); }));
            qmSettleWindows();
            auto* useTemplate =
                wxDynamicCast(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE), wxRadioButton);
            wxWindow* choose = wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_CHOOSE_TEMPLATE);
            ASSERT_TRUE(useTemplate && choose);
            qmClickWindow(useTemplate);
            ASSERT_TRUE(qmProgramSettleUntil([useTemplate] { return useTemplate->GetValue(); }));
            ASSERT_TRUE(qmProgramSettleUntil([choose] { return choose->IsEnabled(); }));
            qmClickWindow(choose);
            EXPECT_TRUE(qmProgramSettleUntil([&answers] { return answers.GetShownCount() >= 3; }))
                << "the button opened nothing";
            qmPressKey(WXK_ESCAPE);
            EXPECT_TRUE(qmProgramSettleUntil([wizard] { return !wizard->IsModal(); })) << "Escape did not cancel";
        });
        answers.Answer([&browserTitle](wxDialog* shown) {
            browserTitle = shown->GetTitle();
            return int(wxID_CANCEL);
        });
        qmMainFrame& frame = qmProgramMainFrame();
        frame.Raise();
        frame.SetFocus();
        qmSettleWindows();
        qmPressKey('N', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&answers] { return answers.GetShownCount() >= 3; }));
        EXPECT_EQ(3u, answers.GetShownCount());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    settings->m_showNewProjectWizard = showedWizard;
    EXPECT_EQ("Plotweave Template", browserTitle);
    EXPECT_FALSE(qmProgramOutline()) << "the cancelled wizard made a project";
}
