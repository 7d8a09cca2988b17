// The screenplay element styles a writer sets on the outliner's Formatting page are what the card content
// editor draws a screenplay with: a Final Draft script opened from the File menu shows its cue in the cue
// colour, Bold ticked for the cue and OK draws the cue bold at once, and turning the project's extra
// highlighting off draws the script plain again. Every step goes through real clicks of the running program
// and is checked on the pixels the editor draws the cue with as well as on its paragraph attributes.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "preferences/formattingpage.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/paragraphstyle.h"
#include "toolhost/settings.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

#include <cstdlib>
#include <vector>

namespace
{
const int kScreenplayStylesPreferences = 4602;
const int kScreenplayStylesContentPane = 4804;

const char kScreenplayStylesScript[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content>"
    "<Paragraph Type=\"Scene Heading\"><Text>EXT. HARBOUR - DAWN</Text></Paragraph>"
    "<Paragraph Type=\"Action\"><Text>Boats rock against the quay.</Text></Paragraph>"
    "<Paragraph Type=\"Character\"><Text>MARA</Text></Paragraph>"
    "<Paragraph Type=\"Dialogue\"><Text>They are late again.</Text></Paragraph>"
    "</Content></FinalDraft>\n";

qmPlotweaveEditWindows* ScreenplayStylesPanes(qmPlotweaveDocument* document)
{
    auto* view = document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? windows->GetEditWindows() : nullptr;
}

// The paragraph of the content control whose style is the one named, or null.
wxRichTextParagraph* ScreenplayStylesParagraph(wxRichTextCtrl* control, const wxString& styleName)
{
    for (wxRichTextObjectList::compatibility_iterator node = control->GetBuffer().GetChildren().GetFirst(); node;
         node = node->GetNext())
        if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph))
            if (paragraph->GetAttributes().GetParagraphStyleName() == styleName)
                return paragraph;
    return nullptr;
}

// How the editor draws the paragraph, with the control's own layout and drawing code: the number of its
// pixels near the colour.
int ScreenplayStylesPixelsNear(wxRichTextCtrl* control, wxRichTextParagraph* paragraph, const wxColour& colour)
{
    control->LayoutContent();
    const wxRect area = paragraph->GetRect();
    if (area.IsEmpty())
        return -1;
    wxBitmap bitmap(area.width, area.height);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        memory.SetDeviceOrigin(-area.x, -area.y);
        wxRichTextDrawingContext context(&control->GetBuffer());
        paragraph->Draw(memory, context, paragraph->GetRange(), wxRichTextSelection(), area, 0, 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    int near = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::abs(image.GetRed(x, y) - colour.Red()) < 24 && std::abs(image.GetGreen(x, y) - colour.Green()) < 24 &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) < 24)
                ++near;
    return near;
}

// Preferences from the main window, the Formatting tab, a click on each box given, then OK.
void ScreenplayStylesClickOnFormatting(const std::vector<int>& boxes)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&boxes](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectSubPage(_("Formatting")));
        qmSettleWindows();
        for (int id : boxes)
        {
            wxWindow* box = dialog->FindWindow(id);
            ASSERT_TRUE(box) << id;
            qmClickWindow(box);
            qmSettleWindows();
        }
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kScreenplayStylesPreferences));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    qmSettleWindows();
}
} // namespace

TEST_F(WriterFirstHour, TheFormattingPageStylesDrawTheScriptInTheContentEditor)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    qmParagraphStyle* cueStyle = settings->FindParagraphStyle(wxT("Cue"));
    ASSERT_TRUE(cueStyle);
    cueStyle->m_bold = false;
    const wxColour cueColour = cueStyle->m_textColour;
    ASSERT_TRUE(cueColour.IsOk());
    ASSERT_NE(*wxBLACK, cueColour);

    if (qmProgramOutline())
    {
        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
        qmSettleWindows();
    }
    const wxString script = qmProgramHomeDir().Write("Tide.fdx", kScreenplayStylesScript);
    qmMainFrame& frame = qmProgramMainFrame();
    frame.GetFileHistory().AddFileToHistory(script);
    {
        qmDialogAnswerer answers;
        qmProgramCommand(frame.GetFileHistory().GetBaseId());
        qmSettleWindows();
        EXPECT_EQ(0u, answers.GetShownCount());
    }
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->IsScreenplayProject());
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_EQ(1u, cards.size());
    const wxRect rect = cards[0]->GetRect(document, document->GetCurrentLevel(), false);
    qmClickWindow(canvas, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) - canvas->GetViewStartInPixels());
    qmSettleWindows();
    qmProgramCommand(kScreenplayStylesContentPane);
    qmSettleWindows();
    qmPlotweaveEditWindows* panes = ScreenplayStylesPanes(document);
    ASSERT_TRUE(panes);
    wxRichTextCtrl* content = panes->GetContentCtrl();
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->IsShownOnScreen());
    const wxString cardContent = cards[0]->GetContent();

    struct
    {
        const char* step;
        std::vector<int> clicks;
        bool bold;
        bool coloured;
    } steps[] = {
        {"opened", {}, false, true},
        {"Bold ticked for the cue", {qmFormattingSettingsPage::ID_BOLD}, true, true},
        {"extra highlighting off", {qmFormattingSettingsPage::ID_USE_HIGHLIGHTING}, false, false},
    };
    int normalPixels = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        if (!step.clicks.empty())
            ScreenplayStylesClickOnFormatting(step.clicks);
        wxRichTextParagraph* cue = ScreenplayStylesParagraph(content, wxT("PW Cue"));
        ASSERT_TRUE(cue);
        EXPECT_EQ(wxT("MARA"), cue->GetTextForRange(cue->GetRange()));
        const wxRichTextAttr shown = cue->GetCombinedAttributes();
        EXPECT_EQ(step.bold, shown.HasFontWeight() && shown.GetFontWeight() == wxFONTWEIGHT_BOLD);
        EXPECT_EQ(step.coloured, shown.GetTextColour() == cueColour) << shown.GetTextColour().GetAsString();
        const auto drawn = [&](int pixels) {
            return step.coloured ? pixels > normalPixels : pixels == 0;
        };
        int pixels = -1;
        qmSettleWindows();
        pixels = ScreenplayStylesPixelsNear(content, cue, cueColour);
        EXPECT_TRUE(drawn(pixels)) << pixels << " pixels in the cue colour, " << normalPixels
                                   << " with the plain cue";
        if (step.coloured && !step.bold)
            normalPixels = pixels;
    }
    EXPECT_TRUE(cueStyle->m_bold);
    EXPECT_FALSE(document->IsScreenplayProject());
    // The look is the editor's: the card keeps its content as the script gave it.
    EXPECT_EQ(cardContent, cards[0]->GetContent());

    cueStyle->m_bold = false;
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
    qmSettleWindows();
}
