// Format > Font... (Shift+Ctrl+F) on words made bold with the B tool: what the writer chooses in the
// "Formatting" dialog reaches the words, in a journal page and in a card's Content pane. The words' bold
// lives in an automatic character style ("Current + Bold"); the dialog's choice must not be undone by that
// style being put back over it.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "inprocess/toolbarclicks.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextformatdlg.h>

#include <string>

namespace
{
const int kFontDialogContentPane = 4804;
// The font page's weight choice and size field.
const int kFontDialogWeight = 10008;
const int kFontDialogSize = 10002;

struct FontDialogHost
{
    const char* name;
    wxRichTextEditorContainerWindow* container;
    wxRichTextCtrl* editor;
};

FontDialogHost FontDialogJournal()
{
    wxWindow* book = qmProgramMainFrame().GetJournalContainer();
    auto* window = book ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(book), qmBookToolWindow) : nullptr;
    if (!window || !window->OpenBook(qmProgramHomeDir().File(wxT("Fonts.qmj")), true))
        return {"journal page", nullptr, nullptr};
    qmProgramCommand(3503);
    qmSettleWindows();
    return {"journal page", window->GetContainerWindow(), window->GetRichTextEditor()};
}

FontDialogHost FontDialogCardContent()
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    auto* view = document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
    if (!view)
        return {"card's Content pane", nullptr, nullptr};
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    if (cards.empty())
        return {"card's Content pane", nullptr, nullptr};
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->SetCurrentCard(cards.back(), false, true, true);
    canvas->EditCard(cards.back(), false);
    qmSettleWindows();
    qmProgramCommand(kFontDialogContentPane);
    qmSettleWindows();
    qmCardEditorContentWindow* pane = view->GetWindows()->GetEditWindows()->GetContentWindow();
    return {"card's Content pane", pane, pane ? pane->GetContentCtrl() : nullptr};
}

// A new line of words at the end of the text, selected and made bold with the toolbar's B.
void FontDialogTypeBoldLine(const FontDialogHost& host, const wxString& words)
{
    qmClickWindow(host.editor);
    qmPressKey(WXK_END, wxMOD_CONTROL);
    if (!host.editor->GetValue().empty())
        qmPressKey(WXK_RETURN);
    qmTypeText(words);
    qmPressKey(WXK_HOME, wxMOD_SHIFT);
    qmSettleWindows();
    ASSERT_TRUE(qmClickToolBarTool(host.container->GetToolBar(), wxID_RICHTEXT_BOLD)) << "no B tool shown";
    qmSettleWindows();
    ASSERT_TRUE(host.editor->IsSelectionBold());
}

wxRichTextAttr FontDialogStyleOf(wxRichTextCtrl* editor, const wxString& words)
{
    wxRichTextAttr style;
    const int found = editor->GetValue().Find(words);
    if (found != wxNOT_FOUND)
        editor->GetStyle(found + 1, style);
    return style;
}
} // namespace

TEST_F(WriterFirstHour, TheFontDialogsWeightAndSizeReachWordsMadeBoldWithTheBTool)
{
    for (FontDialogHost (*open)() : {&FontDialogJournal, &FontDialogCardContent})
    {
        const FontDialogHost host = open();
        SCOPED_TRACE(host.name);
        ASSERT_TRUE(host.container && host.editor);

        // Regular chosen with the keys: the weight box clicked, Up to "Regular", Return for OK.
        FontDialogTypeBoldLine(host, wxT("plain again"));
        wxString shownWeight;
        {
            qmDialogAnswerer answers;
            qmAnswerWithRealEvents(answers, [&shownWeight](wxDialog& shown) {
                ASSERT_TRUE(wxDynamicCast(&shown, wxRichTextFormattingDialog));
                auto* weight = wxDynamicCast(shown.FindWindow(kFontDialogWeight), wxComboBox);
                ASSERT_TRUE(weight);
                shownWeight = weight->GetValue();
                qmClickWindow(weight);
                qmPressKey(WXK_UP);
                qmSettleWindows();
                EXPECT_EQ(wxT("Regular"), weight->GetValue());
                qmPressKey(WXK_RETURN);
            });
            qmPressKey('F', wxMOD_CONTROL | wxMOD_SHIFT);
            qmSettleWindows();
            EXPECT_EQ(1u, answers.GetShownCount()) << "Shift+Ctrl+F opened no dialog";
        }
        EXPECT_EQ(wxT("Bold"), shownWeight);
        EXPECT_EQ(wxFONTWEIGHT_NORMAL, FontDialogStyleOf(host.editor, wxT("plain again")).GetFontWeight())
            << "Regular chosen, the words stayed bold";

        // A size typed into the size field, then a click on OK: the words take it and stay bold.
        FontDialogTypeBoldLine(host, wxT("bigger words"));
        {
            qmDialogAnswerer answers;
            qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
                wxWindow* size = shown.FindWindow(kFontDialogSize);
                ASSERT_TRUE(size);
                qmClickWindow(size);
                qmPressKey('A', wxMOD_CONTROL);
                qmTypeText(wxT("16"));
                qmSettleWindows();
                qmClickWindow(shown.FindWindow(wxID_OK));
            });
            qmPressKey('F', wxMOD_CONTROL | wxMOD_SHIFT);
            qmSettleWindows();
            EXPECT_EQ(1u, answers.GetShownCount());
        }
        const wxRichTextAttr bigger = FontDialogStyleOf(host.editor, wxT("bigger words"));
        EXPECT_EQ(16 + host.container->GetFontSizeOffset(), bigger.GetFontSize()) << "the size was not applied";
        EXPECT_EQ(wxFONTWEIGHT_BOLD, bigger.GetFontWeight()) << "the bold left untouched was lost";
        EXPECT_EQ(wxFONTWEIGHT_NORMAL, FontDialogStyleOf(host.editor, wxT("plain again")).GetFontWeight());
    }
}
