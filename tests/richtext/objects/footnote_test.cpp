/*
 * Covers footnotes as data: a single note, the array that holds several, the object kind that
 * describes them, and the options saved with a document. Notes are written to properties, turned
 * into a URL and read back, with the text checked through a temporary buffer. The options are
 * compared byte for byte with records assembled here by hand, then read back whole, with records
 * left out and cut short. The expected bytes are built without the writer under test, so a change
 * in the stored form shows up as a failure.
 */
#include "richtext/objects/footnote.h"
#include "richtext/objects/footnotekind.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <string>

namespace {

wxString NoteTestText(const wxRichTextFootnote& note)
{
    wxRichTextBuffer buffer;
    note.GetContentCopy(&buffer);
    return buffer.GetText();
}

// The typed named-value record bytes, written out by hand: type, name, value.
std::string NoteTestString(const std::string& text)
{
    // The length goes first in four bytes, lowest byte first, whatever the machine's own order:
    // "bool" becomes 04 00 00 00 and then its four letters.
    const uint32_t n = static_cast<uint32_t>(text.size());
    return std::string{char(n & 0xFF), char((n >> 8) & 0xFF), char((n >> 16) & 0xFF), char((n >> 24) & 0xFF)} + text;
}
std::string NoteTestStringRecord(const std::string& name, const std::string& value)
{
    return NoteTestString("string") + NoteTestString(name) + NoteTestString(value);
}
// The value is one bare byte, 1 or 0, with no length in front of it.
std::string NoteTestBoolRecord(const std::string& name, bool value)
{
    return NoteTestString("bool") + NoteTestString(name) + std::string(1, value ? '\1' : '\0');
}
std::string NoteTestLongRecord(const std::string& name, int64_t value)
{
    // Eight bytes, lowest first. The cast to unsigned makes the shifts well defined for negative
    // numbers, so -1 comes out as eight FF bytes.
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes += char((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
    return NoteTestString("long") + NoteTestString(name) + bytes;
}

std::string NoteTestBytes(wxMemoryOutputStream& out)
{
    // The string is sized first because CopyTo fills memory supplied by the caller. Building it by
    // size also keeps the zero bytes that lengths and numbers contain.
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

} // namespace

TEST(Footnotes, DefaultsReadingAndWriting)
{
    wxRichTextFootnote fresh;
    // A note made from nothing has -1 for its document ids, while one read from properties that
    // lack them gets 0, as checked below.
    EXPECT_EQ(-1, fresh.GetCitationDocumentId());
    EXPECT_EQ(-1, fresh.GetFootnoteDocumentId());
    EXPECT_EQ(-1, fresh.GetFirstDocumentId());
    EXPECT_TRUE(fresh.GetCitation().empty());
    EXPECT_EQ(0, fresh.GetNumber());
    EXPECT_EQ(0, fresh.GetLocation());
    EXPECT_EQ(0, fresh.GetContentVersion());

    // Bookmark1 and DocId1 are left out to show what absent properties give. The value "7x" shows
    // that a number is read from its leading digits, here 7.
    wxRichTextSpecialObject obj(wxS("object:Citation='3';Bookmark2='fn3';DocId2='7x';NoteMode='2';Version='0';"
                                    "type='footnote'"));
    wxRichTextFootnote note(obj);
    EXPECT_EQ(wxS("3"), note.GetCitation());
    EXPECT_TRUE(note.GetCitationBookmark().empty());
    EXPECT_EQ(wxS("fn3"), note.GetFootnoteBookmark());
    EXPECT_EQ(0, note.GetCitationDocumentId());  // absent reads 0, not -1
    EXPECT_EQ(7, note.GetFootnoteDocumentId());
    EXPECT_EQ(2, note.GetLocation());
    EXPECT_EQ(0, note.GetContentVersion());
    EXPECT_EQ(wxString(), NoteTestText(note));

    wxRichTextBuffer text;
    text.AddParagraph(wxS("See the letter of 1791."));
    note.SetContentCopy(&text);
    note.SetCitationBookmark(wxS("cit3"));
    wxRichTextSpecialObject written;
    note.WriteToSpecialObject(written);
    // The order of the names is part of the check, not just their presence.
    EXPECT_EQ(wxS("Citation,Bookmark1,Bookmark2,DocId1,DocId2,Version,NoteMode,Content"),
              wxJoin(written.GetProperties().GetPropertyNames(), ','));
    // The note was read with version 0, but once it has content from a buffer it is written as
    // version 1. DocId1 was absent on reading and is now written out as 0.
    EXPECT_EQ(wxS("1"), written.GetPropertyString(wxS("Version")));
    EXPECT_EQ(wxS("0"), written.GetPropertyString(wxS("DocId1")));

    // Into a URL and back through the object's description.
    written.SetType(wxS("footnote"));
    wxRichTextFootnote reread{wxRichTextSpecialObject(written.MakeURL())};
    EXPECT_EQ(wxS("See the letter of 1791."), NoteTestText(reread));
    EXPECT_EQ(1, reread.GetContentVersion());
    EXPECT_EQ(wxS("cit3"), reread.GetCitationBookmark());
}

TEST(Footnotes, SamenessIgnoresTextLabelAndNumber)
{
    wxRichTextFootnote a;
    a.SetCitation(wxS("1"));
    // Starting from a copy means that only the setters below can make the two notes differ.
    wxRichTextFootnote b(a);
    wxRichTextBuffer text;
    text.AddParagraph(wxS("different"));
    b.SetContentCopy(&text);
    b.SetLabel(wxS("i"));
    b.SetNumber(4);
    EXPECT_TRUE(a.IsSameAs(b));
    b.SetLocation(1);
    EXPECT_FALSE(a.IsSameAs(b));
    // Assigning again takes back the changed location, so the citation is the one difference left
    // that can make the comparison fail.
    b = a;
    b.SetCitation(wxS("I"));
    EXPECT_FALSE(a.IsSameAs(b));
}

TEST(Footnotes, ArrayAndBookmarkSearch)
{
    wxRichTextFootnote first;
    first.SetCitationBookmark(wxS("c1"));
    // "shared" is the note bookmark of one entry and the citation bookmark of the other, so the
    // search has to look at both and return the lowest matching index.
    first.SetFootnoteBookmark(wxS("shared"));
    wxRichTextFootnote second;
    second.SetCitationBookmark(wxS("shared"));
    second.SetFootnoteBookmark(wxS("n2"));

    wxRichTextFootnoteArray notes;
    notes.Add(first);
    // The second argument is a number of copies, so this fills indexes 1 and 2 and the array holds
    // three notes.
    notes.Add(second, 2);
    ASSERT_EQ(3u, notes.GetCount());
    EXPECT_EQ(0, wxFindFootnoteByBookmark(notes, wxS("shared")));
    EXPECT_EQ(1, wxFindFootnoteByBookmark(notes, wxS("n2")));
    // The match is case-sensitive: "C1" doesn't find "c1".
    EXPECT_EQ(-1, wxFindFootnoteByBookmark(notes, wxS("C1")));

    wxRichTextFootnoteArray copy(notes);
    notes.RemoveAt(0);
    // With the first note gone, the same name now matches by citation bookmark the entry that
    // moved down to index 0. The copied array still has its own first note.
    EXPECT_EQ(0, wxFindFootnoteByBookmark(notes, wxS("shared")));
    EXPECT_EQ(0, wxFindFootnoteByBookmark(copy, wxS("c1")));
    copy[0].SetCitation(wxS("changed"));
    // Insert stores a copy. The citation text arrives, but the addresses differ, so later changes
    // to one entry don't reach the other.
    notes.Insert(copy[0], 0);
    EXPECT_EQ(wxS("changed"), notes[0].GetCitation());
    EXPECT_NE(&copy[0], &notes[0]);
}

TEST(FootnoteKind, Defaults)
{
    wxRichTextFootnoteObjectTemplate kind;
    EXPECT_EQ(wxS("footnote"), kind.GetName());
    EXPECT_EQ(wxS("Footnote"), kind.GetCaption());
    EXPECT_EQ(wxS("A footnote or endnote."), kind.GetDescription());
    EXPECT_EQ(wxS("Citation,Bookmark1,Bookmark2,DocId1,DocId2,Content,Version"),
              wxJoin(kind.GetDefaultProperties().GetPropertyNames(), ','));
    EXPECT_EQ(wxS("0"), kind.GetDefaultProperties().GetPropertyString(wxS("Version")));
    EXPECT_TRUE(kind.GetIcon().IsOk());

    wxRichTextSpecialObject obj(wxS("object:Bookmark1='cite';Bookmark2='note'"));
    // The flags are compared as one number. 73 is 9 plus 64, and for the argument 4 that 64 goes
    // away when ODT output is switched off below.
    EXPECT_EQ(73, kind.GetOutputFlags(obj, nullptr, 4));
    EXPECT_EQ(73, kind.GetOutputFlags(obj, nullptr, 5));
    EXPECT_EQ(9, kind.GetOutputFlags(obj, nullptr, 1));
    EXPECT_EQ(0, kind.GetOutputFlags(obj, nullptr, 2));
    wxRichTextFootnoteObjectTemplate::EnableODTOutput(false);
    EXPECT_EQ(9, kind.GetOutputFlags(obj, nullptr, 4));
    // The switch is static and shared by every object of this kind, so it is turned back on or
    // later tests would see it off.
    wxRichTextFootnoteObjectTemplate::EnableODTOutput(true);
    EXPECT_TRUE(wxRichTextFootnoteObjectTemplate::GetODTNoteBodyStyle().empty());

    wxArrayString names;
    EXPECT_TRUE(kind.GetBookmarkPropertyNames(names));
    EXPECT_EQ(wxS("Bookmark1,Bookmark2"), wxJoin(names, ','));
    wxArrayString bookmarks;
    EXPECT_TRUE(kind.GetBookmarks(obj, bookmarks));
    // Both property names are reported, but only the value of Bookmark1 comes back as a bookmark;
    // "note" from Bookmark2 is left out.
    EXPECT_EQ(wxS("cite"), wxJoin(bookmarks, ','));
    wxRichTextSpecialObject none;
    wxArrayString empty;
    EXPECT_FALSE(kind.GetBookmarks(none, empty));
    wxRichTextSpecialObject html;
    EXPECT_EQ(wxString(), kind.GetHTMLStart(html, nullptr, 1, nullptr, nullptr));
}

TEST(FootnoteOptions, GoldenBytesOfTheDefaults)
{
    // The whole stream is compared, so the names, types, defaults and order of the records are all
    // fixed here. Adding, moving or renaming an option makes this fail. The list closes with a
    // string record whose name and value are both "*END*".
    const std::string expected =
        NoteTestStringRecord("footnote-title", "Endnotes") +
        NoteTestStringRecord("footnote-title-style", "Endnotes Heading") +
        NoteTestStringRecord("footnote-style", "Footnote") +
        NoteTestStringRecord("endnotes-group-style", "Endnotes Group") +
        NoteTestStringRecord("footnote-citation-style", "Citation") + NoteTestBoolRecord("auto-build-footnotes", false) +
        NoteTestBoolRecord("endnotes-mode", false) + NoteTestLongRecord("endnotes-numbering-style", 0) +
        NoteTestLongRecord("endnotes-doc-id", -1) + NoteTestLongRecord("reference-style-citation", 0) +
        NoteTestLongRecord("reference-style-reference", 0) + NoteTestBoolRecord("always-apply-footnote-style", true) +
        NoteTestBoolRecord("only-apply-footnote-attributes", false) +
        NoteTestBoolRecord("epub-type-footnote-markup", false) + NoteTestBoolRecord("aside-markup", false) +
        NoteTestBoolRecord("epub-markup-for-endnotes", false) + NoteTestBoolRecord("epub-kindle-popup-optimized", false) +
        NoteTestLongRecord("footnotes-numbering-format", 1) + NoteTestLongRecord("endnotes-numbering-format", 1) +
        NoteTestStringRecord("endnotes-custom-text-citation", "") +
        NoteTestStringRecord("endnotes-custom-text-reference", "") + NoteTestStringRecord("rule-width", "30%") +
        NoteTestStringRecord("rule-height", "") + NoteTestStringRecord("rule-colour", "") +
        NoteTestLongRecord("rule-alignment", 0) + NoteTestLongRecord("rule-style", 2) +
        NoteTestStringRecord("*END*", "*END*");
    wxRichTextFootnotesInfo options;
    wxMemoryOutputStream out;
    ASSERT_TRUE(options.Write(out));
    EXPECT_EQ(expected, NoteTestBytes(out));

    wxRichTextFootnotesInfo changed;
    // The four changes cover a string, a flag, a number and a member of the nested rule, so each
    // kind of record makes the round trip with a value that isn't the default.
    changed.m_title = wxS("Notes");
    changed.m_asideMarkup = true;
    changed.m_endnotesDocId = 12;
    changed.m_rule.m_colour = wxS("#336699");
    wxMemoryOutputStream changedOut;
    ASSERT_TRUE(changed.Write(changedOut));
    const std::string bytes = NoteTestBytes(changedOut);
    // The memory stream reads from the string's own storage without copying it, so bytes has to
    // outlive the stream.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxRichTextFootnotesInfo reread;
    EXPECT_TRUE(reread.Read(in));
    EXPECT_TRUE(reread.IsSameAs(changed));
    // Checked separately because IsSameAs doesn't compare this id, as the end of the next test
    // shows.
    EXPECT_EQ(12, reread.m_endnotesDocId);
    EXPECT_FALSE(reread.IsSameAs(options));
}

TEST(FootnoteOptions, ReadingByNameAndStoppingOnDamage)
{
    // One known record and one unknown one. Records are matched by name, so the unknown one is
    // passed over and the options not mentioned keep their defaults.
    const std::string onlyAside = NoteTestBoolRecord("aside-markup", true) + NoteTestStringRecord("unknown", "x") +
                                  NoteTestStringRecord("*END*", "*END*");
    wxMemoryInputStream in(onlyAside.data(), onlyAside.size());
    wxRichTextFootnotesInfo options;
    EXPECT_TRUE(options.Read(in));
    EXPECT_TRUE(options.m_asideMarkup);
    wxRichTextFootnotesInfo defaults;
    defaults.m_asideMarkup = true;
    EXPECT_TRUE(options.IsSameAs(defaults));

    // Broken off before the end record: false, with what was read kept.
    const std::string broken = NoteTestStringRecord("footnote-style", "Note") + NoteTestString("bool");
    wxMemoryInputStream brokenIn(broken.data(), broken.size());
    wxRichTextFootnotesInfo partial;
    // The data stops after the type of the second record. The complete first record has been
    // applied by then, so a false result doesn't mean the options are untouched.
    EXPECT_FALSE(partial.Read(brokenIn));
    EXPECT_EQ(wxS("Note"), partial.m_footnoteStyle);

    wxRichTextFootnotesInfo otherDoc;
    otherDoc.m_endnotesDocId = 99;
    EXPECT_TRUE(otherDoc.IsSameAs(wxRichTextFootnotesInfo()));
}
