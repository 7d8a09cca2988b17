/*
 * Checks how bookmark names are repaired, how links to bookmarks are collected and removed, how
 * pasted words join the link being typed, and how the bookmark dialog answers its buttons. The
 * link tests build small buffers by hand, and the collecting walks also enter the text stored in a
 * footnote mark, provided the footnote kind is registered. A registry object therefore has to
 * exist before a walk that should see notes. The dialog tests run ShowModal against answers queued
 * beforehand.
 */
#include "support/dialoganswerer.h"
#include "stylehelpers.h"

#include "richtext/bookmarkdialog.h"
#include "richtext/binaryio.h"
#include "richtext/bookmarks.h"
#include "richtext/objectiterator.h"
#include "richtext/xmltext.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/footnotekind.h"
#include "richtext/objects/specialobject.h"

#include <wx/button.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace {

wxRichTextPlainText* BookmarkTestLinkedRun(wxRichTextParagraph* para, const wxString& text, const wxString& url)
{
    wxRichTextPlainText* run = qmAddRun(para, text);
    run->GetAttributes().SetURL(url);
    return run;
}

// A footnote mark in the paragraph whose note text holds one run linking to url.
wxRichTextImage* BookmarkTestAddFootnote(wxRichTextParagraph* para, const wxString& noteText, const wxString& url)
{
    // The note is built in a local buffer that is gone on return, so the mark must carry the text
    // in a form of its own.
    wxRichTextBuffer text;
    BookmarkTestLinkedRun(qmAddParagraph(text), noteText, url);
    return qmAddFootnoteMark(para, text);
}

// The footnote kind registered for one test, so that marks carry texts of their own.
class BookmarkTestRegistry
{
public:
    // The index is rebuilt after the template is added and before the set becomes current, so
    // lookups start on a complete index. The set ends with the test that declares it;
    // LinkNoLongerCollectedWithoutTheFootnoteKind depends on none being left over.
    BookmarkTestRegistry()
    {
        m_templates.AddTemplate(new wxRichTextFootnoteObjectTemplate);
        m_templates.RebuildIndex();
        m_templates.MakeCurrent();
    }

private:
    wxRichTextSpecialObjectTemplates m_templates;
};

// A disallowed character turns into one underscore, and a leading digit or underscore gets "a_" in
// front: "2. Kapitel Rom" has '.' and ' ' after the 2, hence a_2__Kapitel_Rom. An entity such as
// the one in "Tom&amp;Jerry" leaves one underscore, while " & " leaves three. Repair can also
// alter a name that was already valid, as with "_x".
TEST(BookmarkNames, RepairAndCheckTable)
{
    const struct
    {
        const char* in;
        bool made;
        const wchar_t* out;
        bool validBefore;
        const wchar_t* message;
    } cases[] = {
        {"2. Kapitel Rom", true, L"a_2__Kapitel_Rom", false, L"Sorry, '.' is not allowed."},
        {"my mark", true, L"my_mark", false, L"Sorry, ' ' is not allowed."},
        {"Tom & Jerry's", true, L"Tom___Jerry_s", false, L"Sorry, ' ' is not allowed."},
        {"Tom&amp;Jerry", true, L"Tom_Jerry", false, L"Sorry, '&' is not allowed."},
        {"say \"hi\"", true, L"say__hi_", false, L"Sorry, ' ' is not allowed."},
        {"Café-Ende_2", true, L"Cafe-Ende_2", true, L""},
        {"_x", true, L"a__x", true, L""},
        {"plain-name_1", true, L"plain-name_1", true, L""},
        {"a/b:c", true, L"a_b_c", false, L"Sorry, '/' is not allowed."},
        {"", false, L"", true, L""},
    };
    for (const auto& c : cases)
    {
        wxString name = wxString::FromUTF8(c.in);
        wxString message;
        // The check has to come before the repair, which changes the name in place. The message
        // reports the first disallowed character, so "Tom & Jerry's" complains about the blank. An
        // empty name passes the check, yet the repair returns false and leaves it empty.
        EXPECT_EQ(c.validBefore, IsValidBookmarkName(name, message)) << c.in;
        EXPECT_EQ(wxString(c.message), message) << c.in;
        EXPECT_EQ(c.made, MakeValidBookmarkName(name)) << c.in;
        EXPECT_EQ(wxString(c.out), name) << c.in;
        EXPECT_TRUE(IsValidBookmarkName(name, message)) << c.in;
    }
}

TEST(BookmarkLinks, RemoveAutomaticBookmarksForADocument)
{
    wxRichTextBuffer buffer;
    wxRichTextParagraph* para = qmAddParagraph(buffer);
    wxRichTextPlainText* addressAndMark = BookmarkTestLinkedRun(para, "a", "chapter.html;bookmark:auto_bookmark_7_12");
    wxRichTextPlainText* markOnly = BookmarkTestLinkedRun(para, "b", "bookmark:auto_bookmark_7_3");
    wxRichTextPlainText* otherDocument = BookmarkTestLinkedRun(para, "c", "bookmark:auto_bookmark_8_1");
    wxRichTextPlainText* older = BookmarkTestLinkedRun(para, "d", "x.html;bookmark:autobookmark42");
    wxRichTextPlainText* ownMark = BookmarkTestLinkedRun(para, "e", "bookmark:scene4");
    auto* picture = new wxRichTextImage(para);
    para->AppendChild(picture);
    // A picture's URL holds a whole description with the link stored inside it, so removal has to
    // rewrite the description and keep its type.
    wxRichTextSpecialObject description;
    description.SetType(wxS("picture"));
    description.WriteToObjectWithLink(picture, wxS("y.html;bookmark:auto_bookmark_7_5"));

    // The runs a, b and d and the picture lose their bookmarks. Identifier 7 matches
    // auto_bookmark_7_12, 7_3 and 7_5 but not 8_1, while the form autobookmark42 goes regardless
    // of the identifier. A link that was only a bookmark loses the URL attribute altogether
    // instead of keeping an empty one.
    EXPECT_EQ(4, RemoveAutoBookmarkLinks(&buffer, wxS("7")));
    EXPECT_EQ("chapter.html", addressAndMark->GetAttributes().GetURL());
    EXPECT_FALSE(markOnly->GetAttributes().HasURL());
    EXPECT_EQ("", markOnly->GetAttributes().GetURL());
    EXPECT_EQ("bookmark:auto_bookmark_8_1", otherDocument->GetAttributes().GetURL());
    EXPECT_EQ("x.html", older->GetAttributes().GetURL());
    EXPECT_EQ("bookmark:scene4", ownMark->GetAttributes().GetURL());
    EXPECT_TRUE(IsSpecialObjectURL(picture->GetAttributes().GetURL()));
    EXPECT_EQ("y.html", GetEffectiveURL(picture));
    EXPECT_EQ(wxS("picture"), wxRichTextSpecialObject(picture->GetAttributes().GetURL()).GetType());

    // Without an identifier every "auto_bookmark_" name goes.
    EXPECT_EQ(1, RemoveAutoBookmarkLinks(&buffer, wxEmptyString));
    EXPECT_FALSE(otherDocument->GetAttributes().HasURL());
}

// The bookmark scene is linked twice, once in the paragraph and once inside a note. The last
// argument decides about the repeat: false merges it into the first entry, true lists it again,
// and the duplicate count is 1 both ways.
TEST(BookmarkLinks, CollectionReachesFootnoteTextsAndKeepsPositions)
{
    BookmarkTestRegistry registry;
    wxRichTextBuffer buffer;
    wxRichTextParagraph* para = qmAddParagraph(buffer);
    wxRichTextPlainText* first = BookmarkTestLinkedRun(para, "  See the scene", "bookmark:scene");
    qmAddRun(para, " later.  ");
    wxRichTextImage* mark = BookmarkTestAddFootnote(para, "noted", "notes.html;bookmark:scene");
    wxRichTextPlainText* last = BookmarkTestLinkedRun(qmAddParagraph(buffer), "Elsewhere", "other.html");

    wxArrayString names, texts;
    wxList objects;
    int duplicates = -1;
    EXPECT_TRUE(CollectBookmarkReferences(&buffer, names, texts, true, &objects, &duplicates, false));
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ("scene", names[0]);
    // The text is that of the paragraph around the link, trimmed at both ends: the linked run and
    // the plain run after it are joined.
    EXPECT_EQ("See the scene later.", texts[0]);
    EXPECT_EQ(1, duplicates);
    ASSERT_EQ(1u, objects.GetCount());
    EXPECT_EQ(first, objects.Item(0)->GetData());

    names.clear();
    texts.clear();
    objects.Clear();
    EXPECT_TRUE(CollectBookmarkReferences(&buffer, names, texts, true, &objects, &duplicates, true));
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ("scene", names[1]);
    EXPECT_EQ("noted", texts[1]);
    EXPECT_EQ(1, duplicates);
    ASSERT_EQ(2u, objects.GetCount());
    // The linked run of a note is not an object of this buffer's tree, so its entry is null, and
    // code that walks the list has to expect that. CollectLinkAddresses differs: it gives the
    // footnote mark in the paragraph.
    EXPECT_EQ(nullptr, objects.Item(1)->GetData());

    wxArrayString addresses;
    texts.clear();
    objects.Clear();
    EXPECT_TRUE(CollectLinkAddresses(&buffer, addresses, texts, true, &objects));
    // Three links give two addresses, since "bookmark:scene" on the first run has no address part.
    ASSERT_EQ(2u, addresses.size());
    EXPECT_EQ("notes.html", addresses[0]);
    EXPECT_EQ("noted", texts[0]);
    EXPECT_EQ(mark, objects.Item(0)->GetData());
    EXPECT_EQ("other.html", addresses[1]);
    EXPECT_EQ("Elsewhere", texts[1]);
    EXPECT_EQ(last, objects.Item(1)->GetData());

    EXPECT_TRUE(HasLinkWithAddress(&buffer));
    EXPECT_EQ("scene", GetFirstChildLinkBookmark(para));
    wxArrayString childMarks;
    EXPECT_EQ(1u, GetChildLinkBookmarks(childMarks, para).size());
    EXPECT_TRUE(HasChildLinkToBookmark(para, "scene"));
    EXPECT_FALSE(HasChildLinkToBookmark(para, "Scene"));
}

// Wraps the text into a footnote mark of a new one-paragraph text, in the older two-digit form of "Content"
// (which only doubles the size with each level).
void BookmarkTestWrapInFootnote(wxRichTextBuffer& text)
{
    // The text must be saved before Clear, because the same buffer then receives the wrapping
    // paragraph. Each call thus pushes the earlier content one level deeper. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test goes on.
    wxString xml;
    ASSERT_TRUE(SaveBufferToXMLString(text, xml));
    wxRichTextSpecialObject description;
    description.SetType(wxS("footnote"));
    description.SetPropertyString(wxS("Version"), wxS("0"));
    description.SetPropertyString(wxS("Content"), StringToHex(xml));
    text.Clear();
    wxRichTextParagraph* para = qmAddParagraph(text);
    qmAddRun(para, "level");
    auto* mark = new wxRichTextImage(para);
    para->AppendChild(mark);
    description.WriteToObject(mark);
}

TEST(BookmarkLinks, NestedFootnotesAreFollowedOnlySoDeep)
{
    BookmarkTestRegistry registry;
    wxRichTextBuffer text;
    text.Clear();
    BookmarkTestLinkedRun(qmAddParagraph(text), "deepest", "x.html;bookmark:deep");
    // After this loop the link lies exactly wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH notes deep, the
    // last depth at which it is found. Going past the limit is no error: the calls after the extra
    // wrap still return true.
    for (int level = 0; level < wxRICHTEXT_MAX_EMBEDDED_TEXT_DEPTH; ++level)
        BookmarkTestWrapInFootnote(text);
    wxArrayString names, texts;
    EXPECT_TRUE(CollectBookmarkReferences(&text, names, texts, false));
    EXPECT_EQ(1u, names.size());

    // One level more than the walks follow: the link is out of reach.
    BookmarkTestWrapInFootnote(text);
    names.clear();
    EXPECT_TRUE(CollectBookmarkReferences(&text, names, texts, false));
    EXPECT_TRUE(names.empty());
    wxArrayString addresses;
    EXPECT_TRUE(CollectLinkAddresses(&text, addresses, texts, false));
    EXPECT_TRUE(addresses.empty());
}

TEST(BookmarkLinks, LinkNoLongerCollectedWithoutTheFootnoteKind)
{
    wxRichTextBuffer buffer;
    BookmarkTestAddFootnote(qmAddParagraph(buffer), "noted", "notes.html;bookmark:scene");
    wxArrayString names, texts;
    CollectBookmarkReferences(&buffer, names, texts, false);
    EXPECT_TRUE(names.empty());
}

// Gives the tests a control whose typing style is a link. That style sets just the address and the
// style name; the blue underline belongs to the Link definition in the sheet, which takes over the
// definition and deletes it.
class TypingLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "typing link");
        m_ctrl = new wxRichTextCtrl(m_frame);
        auto* link = new wxRichTextCharacterStyleDefinition("Link");
        wxRichTextAttr linkStyle;
        linkStyle.SetTextColour(*wxBLUE);
        linkStyle.SetFontUnderlined(true);
        link->SetStyle(linkStyle);
        m_sheet.AddCharacterStyle(link);
        m_ctrl->SetStyleSheet(&m_sheet);
        wxRichTextAttr typing;
        typing.SetURL("chapter.html");
        typing.SetCharacterStyleName("Link");
        m_ctrl->SetDefaultStyle(typing);
    }
    void TearDown() override
    {
        // The sheet is a member and dies soon after TearDown, while Destroy may delete the frame
        // and its control later. Detaching first keeps the control from holding a pointer to a
        // sheet that is gone.
        m_ctrl->SetStyleSheet(nullptr);
        m_frame->Destroy();
    }

    wxFrame* m_frame = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextStyleSheet m_sheet;
};

// The link spreads from the start of the pasted text and stops at the first run with a URL of its
// own, so " after" stays unlinked. A run with its own character style keeps that style name and
// still takes the address.
TEST_F(TypingLinkTest, PastedWordsJoinTheLinkUntilARunWithItsOwnLink)
{
    wxRichTextParagraphLayoutBox pasted;
    pasted.SetPartialParagraph(true);
    wxRichTextParagraph* para = qmAddParagraph(pasted);
    wxRichTextPlainText* plain = qmAddRun(para, "a few ");
    wxRichTextPlainText* styled = qmAddRun(para, "words");
    styled->GetAttributes().SetCharacterStyleName("Quote");
    wxRichTextPlainText* linked = BookmarkTestLinkedRun(para, " linked", "other.html");
    wxRichTextPlainText* after = qmAddRun(para, " after");

    EXPECT_TRUE(ApplyTypingLinkToPastedText(m_ctrl, &pasted));
    EXPECT_EQ("chapter.html", plain->GetAttributes().GetURL());
    EXPECT_EQ("Link", plain->GetAttributes().GetCharacterStyleName());
    EXPECT_TRUE(plain->GetAttributes().GetFontUnderlined());
    EXPECT_EQ("chapter.html", styled->GetAttributes().GetURL());
    EXPECT_EQ("Quote", styled->GetAttributes().GetCharacterStyleName());
    EXPECT_EQ("other.html", linked->GetAttributes().GetURL());
    EXPECT_FALSE(after->GetAttributes().HasURL());
}

// Three conditions are broken one at a time: a single paragraph, the partial flag, and a typing
// style with a URL. The other two hold in each case, so each refusal has one cause.
TEST_F(TypingLinkTest, OnlyOnePartialParagraphInsideALinkQualifies)
{
    wxRichTextParagraphLayoutBox two;
    two.SetPartialParagraph(true);
    wxRichTextPlainText* run = qmAddRun(qmAddParagraph(two), "one");
    qmAddRun(qmAddParagraph(two), "two");
    EXPECT_FALSE(ApplyTypingLinkToPastedText(m_ctrl, &two));
    EXPECT_FALSE(run->GetAttributes().HasURL());

    wxRichTextParagraphLayoutBox whole;
    run = qmAddRun(qmAddParagraph(whole), "whole");
    EXPECT_FALSE(ApplyTypingLinkToPastedText(m_ctrl, &whole));

    wxRichTextParagraphLayoutBox words;
    words.SetPartialParagraph(true);
    run = qmAddRun(qmAddParagraph(words), "words");
    m_ctrl->SetDefaultStyle(wxRichTextAttr());
    EXPECT_FALSE(ApplyTypingLinkToPastedText(m_ctrl, &words));
    EXPECT_FALSE(run->GetAttributes().HasURL());
}

// Opens the dialog modally; the hook runs steps on it and answers with the dialog's own return code.
int BookmarkDialogShow(wxRichTextBookmarkDialog& dialog, qmDialogAnswerer& answers,
                       const std::function<void(wxRichTextBookmarkDialog*)>& steps)
{
    answers.Answer([&](wxDialog* shown) -> int {
        auto* bookmarks = dynamic_cast<wxRichTextBookmarkDialog*>(shown);
        if (!bookmarks)
            return wxID_ABORT;
        // The same dialog is shown several times, and a code left from the last round would look
        // like an answer. After the reset, zero means that no button closed the dialog, which is
        // reported as wxID_ABORT.
        shown->SetReturnCode(0);
        steps(bookmarks);
        return shown->GetReturnCode() ? shown->GetReturnCode() : wxID_ABORT;
    });
    return dialog.ShowModal();
}

TEST(BookmarkDialog, OkChecksTheNameRemoveAndCancelDoNot)
{
    qmDialogAnswerer answers;
    wxRichTextBookmarkDialog dialog(nullptr);
    EXPECT_EQ(wxRichTextBookmarkDialog::ID_BOOKMARK_DIALOG, dialog.GetId());
    EXPECT_EQ(0x82, dialog.GetExtraStyle() & 0x82);
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(wxRichTextBookmarkDialog::ID_BOOKMARK_TEXT));
    auto* remove = dynamic_cast<wxButton*>(dialog.FindWindow(wxRichTextBookmarkDialog::ID_REMOVE_BOOKMARK));
    ASSERT_TRUE(field && remove);
    EXPECT_EQ("&Remove Bookmark", remove->GetLabel());
    EXPECT_EQ("Removes the bookmark.", remove->GetToolTipText());
    EXPECT_EQ("The bookmark name.", field->GetToolTipText());

    // Empty: told so, stays open, field empty.
    EXPECT_EQ(wxID_ABORT, BookmarkDialogShow(dialog, answers, [&](wxRichTextBookmarkDialog* d) {
                  // The answer for the message box has to be queued before the click that brings
                  // the box up.
                  answers.Answer(wxID_OK);
                  qmClickButton(d, wxID_OK);
              }));
    // Shown dialogs are recorded in order: the bookmark dialog is entry 0 and its message entry 1.
    // The next round adds entries 2 and 3, then Remove and Cancel add one each without a message,
    // which makes six.
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Sorry, the bookmark cannot be empty.", answers.GetShown()[1].message);
    EXPECT_EQ("Invalid Bookmark", answers.GetShown()[1].title);
    EXPECT_EQ("", dialog.GetBookmark());

    // Invalid: told why, offered the repaired name; a second OK takes it.
    dialog.SetBookmark("my mark");
    EXPECT_EQ(wxID_OK, BookmarkDialogShow(dialog, answers, [&](wxRichTextBookmarkDialog* d) {
                  answers.Answer(wxID_OK);
                  qmClickButton(d, wxID_OK);
                  // The refused OK has put the repaired name in the field and left the dialog
                  // open. The second click needs no queued answer because my_mark is valid.
                  EXPECT_EQ("my_mark", d->GetBookmark());
                  EXPECT_EQ(0, d->GetReturnCode());
                  qmClickButton(d, wxID_OK);
              }));
    ASSERT_EQ(4u, answers.GetShownCount());
    EXPECT_EQ("Sorry, ' ' is not allowed.\n\nOnly alphanumeric characters, plus - and _ are allowed.",
              answers.GetShown()[3].message);
    EXPECT_EQ("my_mark", dialog.GetBookmarkName());

    // Remove ends with its own code whatever the field holds; Cancel with wxID_CANCEL.
    dialog.SetBookmark("not checked at all");
    EXPECT_EQ(wxRichTextBookmarkDialog::ID_REMOVE_BOOKMARK,
              BookmarkDialogShow(dialog, answers, [](wxRichTextBookmarkDialog* d) {
                  qmClickButton(d, wxRichTextBookmarkDialog::ID_REMOVE_BOOKMARK);
              }));
    answers.Answer(wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
    EXPECT_EQ(6u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());

    dialog.ShowRemoveButton(false);
    EXPECT_FALSE(remove->IsShown());
    dialog.ShowRemoveButton(true);
    EXPECT_TRUE(remove->IsShown());
}

TEST(BookmarkDialog, CreatedByName)
{
    // Creation by name works only for a class registered with the wxWidgets runtime class system,
    // through its default constructor. No Create call follows, so GetBookmark and ShowRemoveButton
    // have to work on a dialog in that state.
    wxObject* made = wxCreateDynamicObject("wxRichTextBookmarkDialog");
    auto* dialog = dynamic_cast<wxRichTextBookmarkDialog*>(made);
    ASSERT_TRUE(dialog);
    EXPECT_EQ("", dialog->GetBookmark());
    dialog->ShowRemoveButton(false);
    delete dialog;
}

} // namespace
