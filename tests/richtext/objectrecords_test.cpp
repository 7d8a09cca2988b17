// The embedded-object records as this library's helpers use them.
#include "richtext/objects/bufferobjectinfo.h"
#include "richtext/objects/footnote.h"
#include "richtext/objects/linkinfo.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

TEST(ObjectRecords, DescriptionsOfNothingAreEmpty)
{
    // Braces are needed: with parentheses this line would declare a function.
    wxRichTextSpecialObject fromEmptyURL{wxString()};
    EXPECT_TRUE(fromEmptyURL.GetType().empty());
    EXPECT_EQ(0u, fromEmptyURL.GetProperties().GetCount());
    EXPECT_TRUE(fromEmptyURL.IsValid());
    EXPECT_EQ(nullptr, fromEmptyURL.GetTemplate());

    wxRichTextParagraph para;
    // The run must come from new, since the paragraph takes it over and deletes it with its other
    // children.
    auto* run = new wxRichTextPlainText(wxS("no link"), &para);
    para.AppendChild(run);
    wxRichTextSpecialObject fromRun(run, wxString());
    EXPECT_TRUE(fromRun.GetType().empty());
    EXPECT_EQ(0u, fromRun.GetProperties().GetCount());
    EXPECT_EQ(wxString(), fromRun.GetPropertyString(wxS("Citation")));
    EXPECT_TRUE(fromRun.GetTemplateName().empty());
    EXPECT_TRUE(fromRun.GetTemplateLabel().empty());
}

TEST(ObjectRecords, LinkRecordOfABareAddress)
{
    wxRichTextLinkInfo link(wxS("https://example.com/story"));
    EXPECT_TRUE(link.HasAddress());
    EXPECT_FALSE(link.HasBookmark());
    EXPECT_TRUE(link.GetEpubType().empty());
    EXPECT_TRUE(link.GetLinkStyle().empty());
    EXPECT_FALSE(link.HasCharStyle());
    link.SetBookmark(wxS("bookmark:end"));
    link.SetCharStyle(wxS("Link"));
    // The parts are joined by semicolons in the order address, bookmark, character style. The
    // bookmark is passed in with its prefix, whereas "Link" gets "charstyle:" added here.
    EXPECT_EQ(wxS("https://example.com/story;bookmark:end;charstyle:Link"), link.MakeLinkText());

    EXPECT_TRUE(IsBookmarkLink(wxS("bookmark:start")));
    EXPECT_TRUE(IsBookmarkLink(wxS("story.html;bookmark:start")));
    // The word alone is not enough; the colon belongs to the prefix.
    EXPECT_FALSE(IsBookmarkLink(wxS("bookmark")));
}

TEST(ObjectRecords, BufferInfoFromADescription)
{
    wxRichTextBufferObjectInfo empty;
    EXPECT_EQ(0, empty.GetContentVersion());
    EXPECT_EQ(0u, empty.GetContent().GetChildCount());
    EXPECT_EQ(nullptr, empty.GetContent().GetParent());

    wxRichTextBuffer text;
    text.AddParagraph(wxS("A note of its own"));
    wxRichTextBufferObjectInfo source;
    source.SetContentCopy(&text);
    wxRichTextSpecialObject note;
    note.SetType(wxS("footnote"));
    // The content travels inside the description's properties. Reading the note back must give
    // version 1 and the same text, without any use of the source record.
    source.WriteContentProperties(note);

    wxRichTextBufferObjectInfo info(note);
    EXPECT_EQ(1, info.GetContentVersion());
    wxRichTextBuffer copy;
    EXPECT_TRUE(info.CopyContentTo(&copy));
    EXPECT_EQ(wxS("A note of its own"), copy.GetText());

    // Reading into an existing record must give the same result as constructing one from the
    // description.
    wxRichTextBufferObjectInfo reread;
    reread.ReadContentProperty(note);
    EXPECT_TRUE(reread.IsSameAs(info));
}

TEST(ObjectRecords, NewFootnote)
{
    wxRichTextFootnote note;
    // Document ids begin at -1, so that 0 is not mistaken for the unset state, while the number,
    // mode and version begin at 0.
    EXPECT_EQ(-1, note.GetFirstDocumentId());
    EXPECT_EQ(-1, note.GetSecondDocumentId());
    EXPECT_TRUE(note.GetCitation().empty());
    EXPECT_TRUE(note.GetFirstBookmark().empty());
    EXPECT_TRUE(note.GetSecondBookmark().empty());
    EXPECT_TRUE(note.GetWorkingText().empty());
    EXPECT_EQ(0, note.GetWorkingNumber());
    EXPECT_EQ(0, note.GetNoteMode());
    EXPECT_EQ(0, note.GetContentVersion());
    EXPECT_EQ(0u, note.GetContent().GetChildCount());
}
