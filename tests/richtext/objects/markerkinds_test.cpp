/*
 * Checks the three marker templates, bookmark, non-breaking space and non-breaking hyphen: what
 * they write as HTML, OpenDocument and text, and how they are inserted and edited in a control. A
 * marker is described by a special object made for its template; a bookmark keeps its name in the
 * URL property with the prefix "bookmark:". The bookmark template holds state between calls,
 * because it remembers the names already written as HTML anchors until they are cleared. Edit
 * shows a dialog, so those tests queue the answers before calling it.
 */
#include "richtext/bookmarkdialog.h"
#include "richtext/objects/markerkinds.h"
#include "richtext/objects/specialobject.h"
#include "richtext/odt/odtwriter.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

namespace {

// A registry made by the test, holding the three kinds.
struct MarkerKindsTestRegistry
{
    wxRichTextSpecialObjectTemplates templates;
    MarkerKindsTestRegistry()
    {
        templates.AddTemplate(new wxRichTextBookmarkObjectTemplate);
        templates.AddTemplate(new wxRichTextNonBreakingSpaceObjectTemplate);
        templates.AddTemplate(new wxRichTextNonBreakingHyphenObjectTemplate);
        // The index is rebuilt after the last template is added, so that Kind can find all three
        // by name.
        templates.RebuildIndex();
    }
    wxRichTextSpecialObjectTemplate* Kind(const wxString& name) { return templates.FindTemplate(name); }
};

// Sets the URL as given, without adding a prefix, so that tests can also pass other addresses or
// an empty one.
wxRichTextSpecialObject MarkerKindsTestBookmark(wxRichTextSpecialObjectTemplate* kind, const wxString& url)
{
    wxRichTextSpecialObject obj(kind);
    obj.SetPropertyString(wxS("URL"), url);
    return obj;
}

// Counts the fully opaque pixels of the icon.
int MarkerKindsTestOpaquePixels(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    int count = 0;
    // Pixels are counted through the alpha channel; an image without one counts as having no
    // opaque pixels.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.HasAlpha() && image.GetAlpha(x, y) == 255 ? 1 : 0;
    return count;
}

} // namespace

TEST(MarkerKinds, DescriptionsAndCharacterOutputs)
{
    MarkerKindsTestRegistry registry;
    struct Row
    {
        const char* name;
        const char* caption;
        int width, height;
        const wchar_t* html;
        const wchar_t* odt;
        const wchar_t* text;
    };
    // The two characters have fixed outputs. The hyphen is written as the same numeric reference
    // in HTML and OpenDocument but as a plain "-" in text. The empty outputs in the bookmark row
    // are not compared.
    const Row rows[] = {
        {"bookmark", "Bookmark object", 16, 16, L"", L"", L""},
        {"nonbreakingspace", "Non-breaking space object", 8, 5, L"&nbsp;", L"&#160;", L" "},
        {"nonbreakinghyphen", "Non-breaking hyphen object", 11, 13, L"&#8209;", L"&#8209;", L"-"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        wxRichTextSpecialObjectTemplate* kind = registry.Kind(row.name);
        ASSERT_TRUE(kind);
        EXPECT_EQ(wxString(row.caption), kind->GetCaption());
        EXPECT_FALSE(kind->GetDescription().empty());
        ASSERT_TRUE(kind->GetIcon().IsOk());
        EXPECT_EQ(row.width, kind->GetIcon().GetWidth());
        EXPECT_EQ(row.height, kind->GetIcon().GetHeight());
        EXPECT_GT(MarkerKindsTestOpaquePixels(kind->GetIcon()), 0);
        // The icon must show something and still have a transparent part. For the bookmark of 16 x
        // 16 the count has to lie between 1 and 255.
        EXPECT_LT(MarkerKindsTestOpaquePixels(kind->GetIcon()), row.width * row.height);

        wxRichTextSpecialObject obj(kind);
        ASSERT_TRUE(obj.IsValid());
        for (int format : {0, 1, 4})
            EXPECT_EQ(9, kind->GetOutputFlags(obj, nullptr, format));
        // What a bookmark writes depends on its URL, so its output has its own tests below.
        if (wxString(row.name) == wxS("bookmark"))
            continue;
        EXPECT_EQ(wxString(row.html), kind->GetHTMLStart(obj, nullptr, 0, nullptr, nullptr));
        EXPECT_EQ(wxString(row.odt), kind->GetODTStart(obj, nullptr, 0, nullptr, nullptr));
        EXPECT_EQ(wxString(row.text), kind->GetText(obj, nullptr, 0, nullptr, nullptr));
        EXPECT_TRUE(kind->GetHTMLEnd(obj, nullptr, 0).empty());
        EXPECT_TRUE(kind->GetODTEnd(obj, nullptr, 0).empty());
        EXPECT_TRUE(kind->GetDefaultProperties().GetCount() == 0);
    }
    // The bookmark is the one kind of the three with a default property; the loop has checked that
    // the characters have none.
    const wbProperty* url = registry.Kind(wxS("bookmark"))->GetDefaultProperties().FindProperty(wxS("URL"));
    ASSERT_TRUE(url);
    EXPECT_EQ(wxS("The bookmark."), url->GetHelp());
}

TEST(MarkerKinds, BookmarkHtmlAnchorsOncePerDocument)
{
    // One template serves the whole test on purpose, since the names already written are
    // remembered in it.
    wxRichTextBookmarkObjectTemplate kind;
    wxRichTextSpecialObject chapter = MarkerKindsTestBookmark(&kind, wxS("bookmark:Chapter one"));
    wxRichTextSpecialObject unnamed = MarkerKindsTestBookmark(&kind, wxS("http://example.invalid/"));
    wxRichTextSpecialObject empty = MarkerKindsTestBookmark(&kind, wxString());

    // The name is made valid; format flag 1 writes an id, else a name.
    EXPECT_EQ(wxS("<a name=\"Chapter_one\"></a>"), kind.GetHTMLStart(chapter, nullptr, 0, nullptr, nullptr));
    // The same name was written just above, so nothing comes out, even though the other format
    // flag is used.
    EXPECT_EQ(wxString(), kind.GetHTMLStart(chapter, nullptr, 1, nullptr, nullptr));
    // An address that is not a bookmark still gets an anchor, under a stand-by name; an empty URL
    // below gives no anchor.
    EXPECT_EQ(wxS("<a id=\"unknown_bookmark\"></a>"), kind.GetHTMLStart(unnamed, nullptr, 1, nullptr, nullptr));
    EXPECT_EQ(wxString(), kind.GetHTMLStart(empty, nullptr, 0, nullptr, nullptr));
    EXPECT_TRUE(kind.GetHTMLEnd(chapter, nullptr, 0).empty());

    // Forgets the names written so far, as is needed between documents; the same anchor can then
    // be written again.
    kind.ClearWrittenBookmarks();
    EXPECT_EQ(wxS("<a id=\"Chapter_one\"></a>"), kind.GetHTMLStart(chapter, nullptr, 1, nullptr, nullptr));

    wxArrayString names;
    EXPECT_TRUE(kind.GetBookmarks(chapter, names));
    // This call adds nothing to the array, so the single entry is from the call before. The name
    // is given as stored, with its space, not in the form made valid for HTML.
    EXPECT_FALSE(kind.GetBookmarks(unnamed, names));
    ASSERT_EQ(1u, names.GetCount());
    EXPECT_EQ(wxS("Chapter one"), names[0]);
}

TEST(MarkerKinds, BookmarkOpenDocumentEscapesAndSkipsThePendingBookmark)
{
    wxRichTextBookmarkObjectTemplate kind;
    // OpenDocument keeps the spaces of the name and escapes the XML characters, where HTML output
    // replaces the space with an underscore.
    wxRichTextSpecialObject odd = MarkerKindsTestBookmark(&kind, wxS("bookmark:Tom & \"Jerry\" <1>"));
    wxRichTextSpecialObject empty = MarkerKindsTestBookmark(&kind, wxString());
    EXPECT_EQ(wxS("<text:bookmark text:name=\"Tom &amp; &quot;Jerry&quot; &lt;1&gt;\"/>"),
              kind.GetODTStart(odd, nullptr, 0, nullptr, nullptr));
    // Nothing pending and no name: nothing to write.
    wxRichTextODTHandler writer;
    EXPECT_EQ(wxString(), kind.GetODTStart(empty, nullptr, 0, nullptr, &writer));

    wxString ignored;
    wxStringOutputStream out(&ignored);
    wxTextOutputStream text(out);
    // Makes "Scene_2" the writer's pending bookmark. The text written by this call is of no
    // interest and goes to a throwaway string.
    writer.BeginBookmark(wxS("Scene_2"), text);
    ASSERT_EQ(wxS("Scene_2"), writer.GetPendingBookmark());
    wxRichTextSpecialObject pending = MarkerKindsTestBookmark(&kind, wxS("bookmark:Scene_2"));
    // The writer is already handling this bookmark, so the template must not write it a second
    // time.
    EXPECT_EQ(wxString(), kind.GetODTStart(pending, nullptr, 0, nullptr, &writer));
    // The empty name now differs from the pending one, so a tag with an empty name is written.
    // Above, both were empty and nothing came out.
    EXPECT_EQ(wxS("<text:bookmark text:name=\"\"/>"), kind.GetODTStart(empty, nullptr, 0, nullptr, &writer));
    EXPECT_TRUE(kind.GetODTEnd(pending, nullptr, 0).empty());
}

TEST(MarkerKinds, InsertBookmarkNeedsTheKind)
{
    wxFrame frame(nullptr, wxID_ANY, wxS("bookmarks"));
    // The frame owns the control and deletes it when it goes out of scope.
    auto* ctrl = new wxRichTextCtrl(&frame, wxID_ANY);
    ctrl->SetValue(wxS("abcdef"));
    EXPECT_FALSE(wxRichTextBookmarkObjectTemplate::InsertBookmark(nullptr, ctrl, wxS("x")));
    wxRichTextSpecialObjectTemplates noKinds;
    // Without a registry, or with one that lacks the bookmark kind, insertion fails and leaves the
    // text as it was.
    EXPECT_FALSE(wxRichTextBookmarkObjectTemplate::InsertBookmark(&noKinds, ctrl, wxS("x")));
    EXPECT_EQ(wxS("abcdef"), ctrl->GetValue());

    MarkerKindsTestRegistry registry;
    ctrl->SetInsertionPoint(2);
    ASSERT_TRUE(wxRichTextBookmarkObjectTemplate::InsertBookmark(&registry.templates, ctrl, wxS("here")));
    // Position 7 counts the bookmark just inserted at 2: six letters and one object fill positions
    // 0 to 6, so 7 is the end of the text. Swapping the two insertions would make this position
    // wrong.
    ASSERT_TRUE(wxRichTextBookmarkObjectTemplate::InsertBookmarkAt(&registry.templates, ctrl, wxS("end"), 7));
    wxRichTextObject* atCaret = ctrl->GetBuffer().GetLeafObjectAtPosition(2);
    wxRichTextObject* atEnd = ctrl->GetBuffer().GetLeafObjectAtPosition(7);
    ASSERT_TRUE(atCaret && atEnd);
    ASSERT_TRUE(IsSpecialObjectOfType(atCaret, wxS("bookmark")));
    ASSERT_TRUE(IsSpecialObjectOfType(atEnd, wxS("bookmark")));
    // The name was passed without a prefix; insertion adds "bookmark:" before storing it in the
    // URL.
    EXPECT_EQ(wxS("bookmark:here"),
              wxRichTextSpecialObject(atCaret->GetAttributes().GetURL()).GetPropertyString(wxS("URL")));
    EXPECT_EQ(wxS("bookmark:end"),
              wxRichTextSpecialObject(atEnd->GetAttributes().GetURL()).GetPropertyString(wxS("URL")));
}

TEST(MarkerKinds, EditingBookmarksAndCharacters)
{
    MarkerKindsTestRegistry registry;
    wxFrame frame(nullptr, wxID_ANY, wxS("bookmarks"));
    auto* ctrl = new wxRichTextCtrl(&frame, wxID_ANY);
    ctrl->SetValue(wxS("abc"));
    ctrl->SetInsertionPoint(1);
    ASSERT_TRUE(wxRichTextBookmarkObjectTemplate::InsertBookmark(&registry.templates, ctrl, wxS("old")));
    wxRichTextSpecialObjectTemplate* kind = registry.Kind(wxS("bookmark"));
    // Covers just the bookmark between "a" and "b"; removing it below leaves "abc" whole.
    const wxRichTextRange range(1, 2);
    // Looks the object up afresh at each call, because an undoable change or its undo can replace
    // it and leave an older pointer dangling. With no object there the result is empty.
    const auto objectUrl = [&] {
        wxRichTextObject* obj = ctrl->GetBuffer().GetLeafObjectAtPosition(1);
        return obj ? obj->GetAttributes().GetURL() : wxString();
    };
    // Describes the bookmark as it stands now, so each block below starts from the document's
    // current state.
    const auto described = [&] {
        wxRichTextObject* obj = ctrl->GetBuffer().GetLeafObjectAtPosition(1);
        return wxRichTextSpecialObject(kind, obj);
    };

    {
        // OK with a "bookmark:" prefix typed: the prefix goes, the name is written with undo.
        qmDialogAnswerer answerer;
        answerer.Answer([](wxDialog* dialog) {
            EXPECT_EQ(wxS("Edit Bookmark"), dialog->GetTitle());
            EXPECT_EQ(27200, dialog->GetId());
            auto* bookmarks = wxDynamicCast(dialog, wxRichTextBookmarkDialog);
            EXPECT_TRUE(bookmarks);
            // An expectation does not stop the callback, and the asserting form cannot be used in
            // a function that returns a value, so the pointer is tested before use.
            if (bookmarks)
            {
                // The dialog shows the bare name, without the prefix kept in the URL.
                EXPECT_EQ(wxS("old"), bookmarks->GetBookmark());
                bookmarks->SetBookmark(wxS("bookmark:renamed"));
            }
            return static_cast<int>(wxID_OK);
        });
        wxRichTextSpecialObject obj = described();
        EXPECT_TRUE(kind->Edit(ctrl, obj, range, nullptr));
        EXPECT_EQ(wxS("bookmark:renamed"), wxRichTextSpecialObject(objectUrl()).GetPropertyString(wxS("URL")));
        ASSERT_TRUE(ctrl->CanUndo());
        ctrl->Undo();
        EXPECT_EQ(wxS("bookmark:old"), wxRichTextSpecialObject(objectUrl()).GetPropertyString(wxS("URL")));
    }
    {
        // Cancel, and OK in a read-only control, change nothing.
        qmDialogAnswerer answerer;
        // The two answers serve the two Edit calls in order. The dialog also appears in a
        // read-only control, so the count reaches 2, but its OK is not carried out.
        answerer.Answer(wxID_CANCEL).Answer(wxID_OK);
        wxRichTextSpecialObject obj = described();
        EXPECT_FALSE(kind->Edit(ctrl, obj, range, nullptr));
        ctrl->SetEditable(false);
        EXPECT_FALSE(kind->Edit(ctrl, obj, range, nullptr));
        // Made editable again, since the removal below needs to change the text.
        ctrl->SetEditable(true);
        EXPECT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ(wxS("bookmark:old"), wxRichTextSpecialObject(objectUrl()).GetPropertyString(wxS("URL")));
    }
    {
        // Remove deletes the object with undo.
        qmDialogAnswerer answerer;
        // The remove button ends the dialog with its own id as the result, which tells Edit to
        // delete the range instead of renaming.
        answerer.Answer(wxRichTextBookmarkDialog::ID_REMOVE_BOOKMARK);
        wxRichTextSpecialObject obj = described();
        EXPECT_TRUE(kind->Edit(ctrl, obj, range, nullptr));
        EXPECT_EQ(wxS("abc"), ctrl->GetValue());
        ctrl->Undo();
        EXPECT_TRUE(IsSpecialObjectOfType(ctrl->GetBuffer().GetLeafObjectAtPosition(1), wxS("bookmark")));
    }
    {
        qmDialogAnswerer answerer;
        // The characters have nothing to edit: Edit shows a message and returns true. The answerer
        // of this block starts its own count, so the two messages are entries 0 and 1.
        answerer.Answer(wxID_OK).Answer(wxID_OK);
        for (const char* name : {"nonbreakingspace", "nonbreakinghyphen"})
        {
            wxRichTextSpecialObject obj(registry.Kind(name));
            EXPECT_TRUE(registry.Kind(name)->Edit(ctrl, obj, range, nullptr));
        }
        ASSERT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ(wxS("Bindwell"), answerer.GetShown()[0].title);
        EXPECT_EQ(wxS("This is a non-breaking space."), answerer.GetShown()[0].message);
        EXPECT_EQ(wxS("This is a non-breaking hyphen."), answerer.GetShown()[1].message);
        // An invalid description shows nothing.
        wxRichTextSpecialObject invalid;
        // The text is no object description, so parsing leaves the object invalid. Both kinds must
        // then return false before opening a dialog, and the count stays at 2.
        invalid.ParseURL(wxS("not an object"));
        EXPECT_FALSE(registry.Kind(wxS("nonbreakingspace"))->Edit(ctrl, invalid, range, nullptr));
        EXPECT_FALSE(kind->Edit(ctrl, invalid, range, nullptr));
        EXPECT_EQ(2u, answerer.GetShownCount());
    }
}
