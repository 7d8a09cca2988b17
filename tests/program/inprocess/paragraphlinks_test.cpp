// A link in a journal paragraph keeps its address, colour and underline when the paragraph is formatted:
// Format > Paragraph... closed with OK and nothing changed, an indent, an alignment and a list.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "inprocess/toolbarclicks.h"
#include "mainwindow/mainframe.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/objects/inserturldialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
qmBookToolWindow* ParagraphLinksJournal()
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// Insert Link from the menu on a caret, the address typed and OK clicked as the writer does.
void ParagraphLinksInsert(const wxString& address)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [address](wxDialog& dialog) {
        auto* links = wxDynamicCast(&dialog, wxInsertURLDialog);
        ASSERT_TRUE(links);
        qmClickWindow(links->GetAddressCtrl());
        qmPressKey('A', wxMOD_CONTROL);
        qmTypeText(address);
        qmClickWindow(dialog.FindWindow(wxID_OK));
        qmSettleWindows();
    });
    qmProgramCommand(wxID_RICHTEXT_INSERT_URL);
    EXPECT_EQ(1u, answers.GetShownCount());
}

// The journal with a book of the name open and in front; null when it did not open.
qmBookToolWindow* ParagraphLinksOpenJournal(const wxString& name)
{
    qmBookToolWindow* window = ParagraphLinksJournal();
    if (!window || !window->OpenBook(qmProgramHomeDir().File(name), true))
        return nullptr;
    qmProgramCommand(3503);
    qmSettleWindows();
    return window;
}
} // namespace

TEST_F(WriterFirstHour, ALinkKeepsItsLookWhenItsParagraphIsFormatted)
{
    qmBookToolWindow* window = ParagraphLinksOpenJournal(wxT("Links.qmj"));
    ASSERT_TRUE(window);
    qmRichTextEditorContainerWindow* container = window->GetContainerWindow();
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    ASSERT_TRUE(container && editor);

    // One link written on a caret, one made of a word chosen in the text.
    const wxString address = wxT("https://harbour.example.org/");
    const wxString second = wxT("https://pier.example.org/");
    qmClickWindow(editor);
    qmTypeText(wxT("Visit "));
    ParagraphLinksInsert(address);
    editor->SetDefaultStyle(wxRichTextAttr());
    qmTypeText(wxT(" or the pier today"));
    const long pier = editor->GetValue().Find(wxT("pier"));
    ASSERT_NE(wxNOT_FOUND, pier);
    editor->SetSelection(pier, pier + 4);
    ParagraphLinksInsert(second);
    const long linkAt[] = {editor->GetValue().Find(address) + 3, pier + 1};
    const wxString addresses[] = {address, second};
    wxRichTextAttr before[2];
    for (int i = 0; i < 2; i++)
    {
        ASSERT_TRUE(editor->GetStyle(linkAt[i], before[i]));
        ASSERT_EQ(addresses[i], before[i].GetURL());
    }

    // The paragraph dialog left as it opens, then the paragraph tools; the caret in the plain words.
    const int commands[] = {wxID_RICHTEXT_PARAGRAPH_DIALOG, wxID_RICHTEXT_INDENT_MORE, wxID_RICHTEXT_ALIGN_CENTRE,
                            wxID_RICHTEXT_BULLETED_LIST};
    for (int command : commands)
    {
        SCOPED_TRACE(command);
        editor->SetFocus();
        editor->SetInsertionPoint(2);
        qmSettleWindows();
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [](wxDialog& dialog) {
            qmClickWindow(dialog.FindWindow(wxID_OK));
            qmSettleWindows();
        });
        qmProgramCommand(command);
        qmSettleWindows();
        EXPECT_EQ(command == wxID_RICHTEXT_PARAGRAPH_DIALOG ? 1u : 0u, answers.GetShownCount());

        for (int i = 0; i < 2; i++)
        {
            wxRichTextAttr link;
            ASSERT_TRUE(editor->GetStyle(linkAt[i], link));
            EXPECT_EQ(addresses[i], link.GetURL());
            EXPECT_EQ(before[i].GetTextColour(), link.GetTextColour());
            EXPECT_TRUE(link.HasFontUnderlined() && link.GetFontUnderlined());
        }
    }
    EXPECT_EQ(1, editor->GetBuffer().GetChildCount()) << "the paragraph stays one";
}

// A word copied in the page and pasted with the keys inside a link becomes part of the link, as typed words
// do: the program's own copy is pasted through its binary form, which left the link step out once.
TEST_F(WriterFirstHour, AWordCopiedInThePageAndPastedInsideALinkJoinsTheLink)
{
    qmBookToolWindow* window = ParagraphLinksOpenJournal(wxT("PastedIntoLink.qmj"));
    ASSERT_TRUE(window);
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    ASSERT_TRUE(editor);
    const wxString address = wxT("https://quay.example.org/");
    qmClickWindow(editor);
    qmTypeText(wxT("Hello "));
    ParagraphLinksInsert(address);
    qmSettleWindows();
    const long linkStart = editor->GetValue().Find(address);
    ASSERT_NE(wxNOT_FOUND, linkStart);

    // "Hello" chosen and copied with Ctrl+C; End and Left put the caret inside the link; Ctrl+V.
    editor->SetSelection(0, 5);
    qmPressKey('C', wxMOD_CONTROL);
    qmSettleWindows();
    qmPressKey(WXK_END);
    qmPressKey(WXK_LEFT);
    qmSettleWindows();
    const long caret = editor->GetInsertionPoint();
    ASSERT_GT(caret, linkStart) << "the caret is not inside the link";
    qmPressKey('V', wxMOD_CONTROL);
    ASSERT_TRUE(qmProgramSettleUntil([editor, caret] { return editor->GetRange(caret, caret + 5) == wxT("Hello"); }, 50))
        << "Ctrl+V pasted \"" << editor->GetValue() << "\"";
    for (long at = caret; at < caret + 5; ++at)
    {
        wxRichTextAttr pasted;
        ASSERT_TRUE(editor->GetStyle(at, pasted));
        EXPECT_EQ(address, pasted.GetURL()) << "the pasted word is outside the link at " << at;
    }
    EXPECT_TRUE(window->CloseBook(true));
}
