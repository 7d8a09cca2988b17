// Mailing the project when the mail program starts but takes nothing (xdg-email ends with "no method
// available"): the writer is shown everything to copy, told where the attachment lies, and the attachment
// holds the project as the writer sees it. The wizard is answered page by page, as the writer clicks.
#include "inprocess/programsession.h"

#include "outline/importexport/exportwizard.h"
#include "outline/importexport/mailfallbackdialog.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/userfolders.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

namespace
{
const int kMailDayMailProject = 4811;

// The labels of the dialog's static texts, joined.
wxString MailDayStaticTexts(wxWindow* window)
{
    wxString texts;
    for (wxWindow* child : window->GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            texts << text->GetLabel() << wxT("\n");
    return texts;
}

// The mail wizard answered as the writer answers it, page by page: Ann Reader's name and address, then on
// to the end.
int OutlinerDayMailSendToAnn(wxDialog* shown)
{
    auto* wizard = wxDynamicCast(shown, qmPlotweaveExportWizard);
    if (!wizard)
        return int(wxID_CANCEL);
    qmClickButton(wizard, wxID_FORWARD);
    wizard->GetEmailDetailsPage()->GetNameCombo()->SetValue(wxT("Ann Reader"));
    wizard->GetEmailDetailsPage()->GetAddressText()->SetValue(wxT("ann@example.com"));
    qmClickButton(wizard, wxID_FORWARD);
    EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetEmailFinishPage());
    qmClickButton(wizard, wxID_FORWARD);
    return int(wxID_OK);
}
} // namespace

TEST_F(WriterFirstHour, AMailProgramThatTakesNothingShowsTheMessageToCopyAndTheProjectGoesAsShown)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    document->SetProjectName(wxEmptyString);
    const wxString project = qmProgramHomeDir().File("Harbour.pvk");
    document->SetFilename(project, true);
    ASSERT_TRUE(document->OnSaveDocument(project));
    // Words typed after the last save: the mail carries them, the writer's file stays as saved.
    qmProgramNewCards(1);
    qmPlotweaveCard* card = nullptr;
    for (qmPlotweaveLevel* level : document->GetCurrentSheet()->GetLevels())
        for (qmPlotweaveTrack* track : level->GetTracks())
            for (qmPlotweaveCard* each : track->GetCards())
                if (!card)
                    card = each;
    ASSERT_TRUE(card);
    card->SetSummary(wxT("The ferry leaves at dawn"));
    document->Modify(true);
    const std::string saved = qmReadFileBytes(project);
    const wxString copy = GetUserDataDir() + wxT("/MailedProjects/Harbour.pvk");

    // An "xdg-email" on the PATH; the launcher records it instead of running it and answers its exit.
    const wxString program = qmProgramHomeDir().Write("mail-bin/xdg-email", "#!/bin/sh\nexit 3\n");
    chmod(program.fn_str(), 0755);
    qmScopedEnv mailProgram(wxT("PATH"), qmProgramHomeDir().File("mail-bin"));
    const struct
    {
        int status;
        bool fallback;
    } endings[] = {{0, false}, {3, true}};
    for (const auto& ending : endings)
    {
        SCOPED_TRACE(ending.status);
        qmRecordingDesktopLauncher launcher;
        launcher.SetEndStatus(ending.status);
        qmDialogAnswerer answers;
        answers.Answer(OutlinerDayMailSendToAnn);
        wxString attachment;
        wxString notice;
        answers.Answer([&](wxDialog* shown) {
            auto* fallback = wxDynamicCast(shown, qmMailFallbackDialog);
            if (!fallback)
                return int(wxID_CANCEL);
            if (auto* text = wxDynamicCast(fallback->FindWindow(qmMailFallbackDialog::ID_ATTACHMENT), wxTextCtrl))
                attachment = text->GetValue();
            notice = MailDayStaticTexts(fallback);
            return int(wxID_CANCEL);
        });
        qmProgramCommand(kMailDayMailProject);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        ASSERT_EQ(1u, launcher.GetRequests().size()) << "the mail program was not asked once";
        const wxArrayString& argv = launcher.GetRequests()[0].args;
        ASSERT_GE(argv.size(), 4u);
        EXPECT_EQ(wxT("A story: Harbour"), argv[3]) << "the subject names the project";
        ASSERT_EQ(ending.fallback ? 2u : 1u, answers.GetShownCount());
        if (ending.fallback)
        {
            EXPECT_EQ(wxT("Create Mail"), answers.GetShown()[1].title);
            EXPECT_EQ(copy, attachment);
            EXPECT_NE(wxNOT_FOUND, notice.Find(wxT("Sorry - there was a problem creating an email automatically.")));
            EXPECT_NE(wxNOT_FOUND, notice.Find(copy)) << "the writer is not told where the attachment lies:\n" << notice;
        }
        const std::string mailed = qmReadFileBytes(copy);
        EXPECT_NE(std::string::npos, mailed.find("The ferry leaves at dawn")) << "the unsaved words were not mailed";
    }
    EXPECT_EQ(saved, qmReadFileBytes(project)) << "mailing changed the writer's own file";
    EXPECT_TRUE(document->IsModified());
}

namespace
{
// Mail This Project for a project of a 200-character name with no working mail program: the Create Mail
// window lies whole inside the screen's work area, every Copy button on screen, and the attachment's Copy
// still copies the whole path, however long.
void MailDayLongNameFitsTheScreen(bool smallScreen)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    wxString name;
    while (name.length() < 200)
        name << wxT("TheHarbourAtDawn");
    name.Truncate(200);
    document->SetProjectName(name + wxT(".pvk"));
    const wxString project = qmProgramHomeDir().File(name + wxT(".pvk"));
    document->SetFilename(project, true);
    ASSERT_TRUE(document->OnSaveDocument(project));
    const wxString copy = GetUserDataDir() + wxT("/MailedProjects/") + name + wxT(".pvk");

    const wxString program = qmProgramHomeDir().Write("mail-bin/xdg-email", "#!/bin/sh\nexit 3\n");
    chmod(program.fn_str(), 0755);
    qmScopedEnv mailProgram(wxT("PATH"), qmProgramHomeDir().File("mail-bin"));
    qmRecordingDesktopLauncher launcher;
    launcher.SetEndStatus(3);
    qmDialogAnswerer answers;
    answers.Answer(OutlinerDayMailSendToAnn);
    bool shown = false;
    wxString copied;
    qmAnswerWithRealEvents(answers, [&, smallScreen](wxDialog& dialog) {
        ASSERT_TRUE(wxDynamicCast(&dialog, qmMailFallbackDialog));
        shown = true;
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxRect whole = dialog.GetScreenRect();
        EXPECT_TRUE(area.Contains(whole)) << "the window " << whole.x << "," << whole.y << " " << whole.width << "x"
                                          << whole.height << " is not inside the screen's " << area.width << "x"
                                          << area.height;
        for (int id : {qmMailFallbackDialog::ID_COPY_TO, qmMailFallbackDialog::ID_COPY_SUBJECT,
                       qmMailFallbackDialog::ID_COPY_MESSAGE, qmMailFallbackDialog::ID_COPY_ATTACHMENT})
        {
            wxWindow* button = dialog.FindWindow(id);
            ASSERT_TRUE(button && button->IsShownOnScreen());
            const wxRect rect = button->GetScreenRect();
            EXPECT_TRUE(rect.x >= area.x && rect.GetRight() <= area.GetRight())
                << "Copy button " << id << " is off the screen's edge";
            // A screen too low for the whole window gets it scrolling: a button may lie below the part in sight.
            if (!smallScreen)
                EXPECT_TRUE(area.Contains(rect)) << "Copy button " << id << " is off the screen";
        }
        wxWindow* attachmentCopy = dialog.FindWindow(qmMailFallbackDialog::ID_COPY_ATTACHMENT);
        if (attachmentCopy && area.Contains(attachmentCopy->GetScreenRect()) && !smallScreen)
        {
            qmClickWindow(attachmentCopy);
            qmSettleWindows();
            if (wxTheClipboard->Open())
            {
                wxTextDataObject text;
                if (wxTheClipboard->GetData(text))
                    copied = text.GetText();
                wxTheClipboard->Close();
            }
        }
        qmPressKey(WXK_ESCAPE);
        qmSettleWindows();
    });
    qmProgramCommand(kMailDayMailProject);
    qmSettleWindows();
    EXPECT_TRUE(shown) << "no Create Mail window";
    if (!smallScreen)
        EXPECT_EQ(copy, copied) << "the attachment's Copy did not copy the whole path";
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    document->Modify(false);
}
} // namespace

TEST_F(WriterFirstHour, TheCreateMailWindowOfAProjectWithALongNameFitsTheScreen)
{
    MailDayLongNameFitsTheScreen(false);
}

TEST_F(WriterFirstHour, OnASmallScreenTheCreateMailWindowOfAProjectWithALongNameFitsIt)
{
    if (wxDisplay(0u).GetClientArea().height > 400)
        GTEST_SKIP() << "needs the small screen of the small-screen run";
    MailDayLongNameFitsTheScreen(true);
}
