// Formatting given in the journal with the toolbar lives in styles the editor makes as the writer works
// ("Normal + Centre Alignment"). Those styles must reach the journal's own sheet: otherwise a later edit of
// "Normal" re-derives some centred lines and not others, the centring is gone after a restart, and the
// OpenDocument export names paragraph styles it declares nowhere.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/booktoolwindows.h"
#include "books/journalview.h"
#include "inprocess/toolbarclicks.h"
#include "mainwindow/mainframe.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/regex.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <set>

namespace
{
// Asks the tool hooks which book window sits in the main frame's journal container. Gives null
// both when there is no container and when the window there is of another class, so the caller
// checks it before use.
qmBookToolWindow* BookStylesJournal()
{
    wxWindow* container = qmProgramMainFrame().GetJournalContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The offset of the first match in the control's text serves directly as a buffer position, so the
// words must not occur earlier on the page. The buffer owns the paragraph returned; look it up
// again after the book is reopened.
wxRichTextParagraph* BookStylesParagraphWith(wxRichTextCtrl* editor, const wxString& words)
{
    const int found = editor->GetValue().Find(words);
    return found == wxNOT_FOUND ? nullptr : editor->GetBuffer().GetParagraphAtPosition(found);
}

// Gives -1 when the words are missing or no font size can be read. Two failed lookups therefore
// compare equal, and a caller comparing sizes needs one check that a size is positive.
int BookStylesShownSize(wxRichTextCtrl* editor, const wxString& words)
{
    wxRichTextAttr style;
    const int found = editor->GetValue().Find(words);
    // One past the start of the match lies inside the words, clear of the boundary with whatever
    // precedes them.
    if (found == wxNOT_FOUND || !editor->GetStyle(found + 1, style) || !style.HasFontSize())
        return -1;
    return style.GetFontSize();
}

// A new line typed at the end of the page, centred with the toolbar's button.
void BookStylesTypeCentredLine(wxRichTextEditorContainerWindow* container, wxRichTextCtrl* editor,
                               const wxString& words)
{
    // The click gives the editor the keys but also puts the caret where it lands; Ctrl+End then
    // takes it to the end, so that Return opens a new last paragraph.
    qmClickWindow(editor);
    qmPressKey(WXK_END, wxMOD_CONTROL);
    qmPressKey(WXK_RETURN);
    qmTypeText(words);
    qmSettleWindows();
    // A fatal assertion can only stand in a function returning void, and it leaves this helper
    // alone, not the test that called it.
    ASSERT_TRUE(qmClickToolBarTool(container->GetToolBar(), wxID_RICHTEXT_ALIGN_CENTRE)) << "no Centre tool shown";
    qmSettleWindows();
}

// Searches the XML as plain text and keeps each distinct value once. The attribute name goes into
// the pattern unescaped, so it must hold no regular expression characters.
std::set<wxString> BookStylesAttributeValues(const std::string& xml, const wxString& attribute)
{
    std::set<wxString> values;
    wxRegEx pattern(attribute + wxT("=\"([^\"]*)\""), wxRE_ADVANCED);
    wxString rest = wxString::FromUTF8(xml.c_str());
    while (pattern.Matches(rest))
    {
        values.insert(pattern.GetMatch(rest, 1));
        size_t start = 0;
        size_t length = 0;
        pattern.GetMatch(&start, &length, 0);
        // The offsets count from the start of the remaining text: a match at 10 of length 20
        // leaves the text from 30 on. Each match holds at least the name and its quotes, so the
        // text shrinks and the loop ends.
        rest = rest.Mid(start + length);
    }
    return values;
}
} // namespace

TEST_F(WriterFirstHour, CentredJournalLinesKeepTheirLookThroughAStyleEditARestartAndAnExport)
{
    qmBookToolWindow* window = BookStylesJournal();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Styled.qmj"));
    ASSERT_TRUE(window->OpenBook(path, true));
    qmProgramCommand(3503);
    qmSettleWindows();
    qmRichTextEditorContainerWindow* container = window->GetContainerWindow();
    wxRichTextCtrl* editor = window->GetRichTextEditor();
    qmBookDocument* document = window->GetBookDocument();
    ASSERT_TRUE(container && editor && document && document->GetStyleSheet());

    qmClickWindow(editor);
    // Never centred, this line is the yardstick for the size comparison after the style edit.
    qmTypeText(wxT("First line stays left."));
    BookStylesTypeCentredLine(container, editor, wxT("Second line is centred."));
    wxRichTextParagraph* second = BookStylesParagraphWith(editor, wxT("Second line"));
    ASSERT_TRUE(second);
    EXPECT_EQ(wxTEXT_ALIGNMENT_CENTRE, second->GetAttributes().GetAlignment());
    const wxString centred = second->GetAttributes().GetParagraphStyleName();
    EXPECT_NE(wxNOT_FOUND, centred.Find(wxT("+"))) << "the centring made no automatic style: " << centred;
    EXPECT_TRUE(document->GetStyleSheet()->FindParagraphStyle(centred))
        << "the journal's sheet lacks the style its page names: " << centred;
    EXPECT_TRUE(document->IsModified());

    // "Normal" made larger, as the style manager leaves it, then a third line centred afterwards: both centred
    // lines follow the edit alike.
    wxRichTextParagraphStyleDefinition* normal = document->GetStyleSheet()->FindParagraphStyle(wxT("Normal"));
    ASSERT_TRUE(normal);
    // Changes the definition inside the sheet itself; the call below then tells the container that
    // the sheet was edited.
    normal->GetStyle().SetFontSize(20);
    container->OnStyleSheetEdited(document->GetStyleSheet());
    qmSettleWindows();
    BookStylesTypeCentredLine(container, editor, wxT("Third line centred later."));
    const int secondSize = BookStylesShownSize(editor, wxT("Second line"));
    // Rules out the -1 of a failed lookup, which would let the comparisons below pass on nothing.
    EXPECT_GT(secondSize, 0);
    EXPECT_EQ(secondSize, BookStylesShownSize(editor, wxT("Third line"))) << "two lines of one style drawn apart";
    EXPECT_EQ(BookStylesShownSize(editor, wxT("First line")), secondSize) << "only the alignment differs";

    ASSERT_TRUE(document->Save());
    ASSERT_TRUE(window->CloseBook(false));
    ASSERT_TRUE(qmProgramApp().OpenJournal(path, true));
    // Fetched anew after the reopening; the paragraph, style and document pointers taken before
    // the close are not used from here on.
    editor = window->GetRichTextEditor();
    for (const wxChar* words : {wxT("Second line"), wxT("Third line")})
    {
        wxRichTextParagraph* paragraph = BookStylesParagraphWith(editor, words);
        ASSERT_TRUE(paragraph) << words;
        EXPECT_EQ(wxTEXT_ALIGNMENT_CENTRE, paragraph->GetAttributes().GetAlignment()) << words;
    }
    EXPECT_EQ(BookStylesShownSize(editor, wxT("Second line")), BookStylesShownSize(editor, wxT("Third line")));

    // The export declares every style its text names.
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    ASSERT_TRUE(view && view->GetCurrentEntry());
    wxArrayString names;
    names.Add(view->GetCurrentEntry()->GetName());
    wxArrayInt flags;
    flags.Add(1);
    const wxString odt = qmProgramHomeDir().File(wxT("Styled.odt"));
    ASSERT_TRUE(view->ExportOdt(odt, 0, names, flags));
    const std::map<wxString, std::string> parts = qmReadZipEntries(odt);
    // Both parts are checked first because the map's at() throws on a missing key.
    ASSERT_TRUE(parts.count(wxT("content.xml")) && parts.count(wxT("styles.xml")));
    std::set<wxString> declared = BookStylesAttributeValues(parts.at(wxT("content.xml")), wxT("style:name"));
    const std::set<wxString> shared = BookStylesAttributeValues(parts.at(wxT("styles.xml")), wxT("style:name"));
    // A style named in the text may be declared in either part, as an automatic style in
    // content.xml or a shared one in styles.xml, so the two sets are joined before the check.
    declared.insert(shared.begin(), shared.end());
    const std::set<wxString> used = BookStylesAttributeValues(parts.at(wxT("content.xml")), wxT("text:style-name"));
    // With no names found, the loop below would check nothing and pass.
    EXPECT_FALSE(used.empty());
    for (const wxString& name : used)
        EXPECT_TRUE(declared.count(name)) << "content.xml names the undeclared style " << name;
    EXPECT_TRUE(window->CloseBook(false));
}
