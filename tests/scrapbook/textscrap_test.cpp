/*
 * Tests the text scrap through its whole life: creating its payload file, loading, editing,
 * saving, searching, cloning and exporting to HTML. Most tests follow one sequence, in which
 * NewScrap creates the payload, Load must succeed before SetText, and Modify(true) marks the text
 * before Save writes it. Each fixture works in its own temporary folder, so file names and
 * contents start afresh. Content may be plain text or rich text XML, and several tests check that
 * the markup never shows through to the user.
 */
#include "scrapbook/textscrap.h"

#include "projects/notepayload.h"
#include "projects/notetestsupport.h"
#include "richtext/xmltext.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

#include <memory>

namespace
{
// Member order matters: services is initialised from dir.Path(), so dir has to be declared first,
// and it also outlives services on destruction.
struct TextScrapFixture
{
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    // The project is set before InitNew, which creates the empty payload file. The scrap comes
    // back unloaded, so callers load it before they edit.
    std::unique_ptr<qmRichTextScrap> NewScrap(const wxString& title = wxT("Scrap"))
    {
        auto scrap = std::make_unique<qmRichTextScrap>(title);
        scrap->SetProject(NoteTestProjectServices::Project());
        scrap->InitNew();
        return scrap;
    }
    // Binary mode and an explicit length keep the bytes as given, including zero bytes and line
    // ends. The file closes when the local object goes out of scope.
    void WritePayload(const wxString& name, const std::string& bytes)
    {
        wxFFile file(dir.File(name), "wb");
        file.Write(bytes.data(), bytes.size());
    }
};

wxString TextScrapRichXml(const wxString& text)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraph(text);
    wxString xml;
    SaveBufferToXMLString(buffer, xml);
    return xml;
}

// The text stream writes into the string stream, so it is flushed before the result is read.
std::string TextScrapHtml(pmDocument& document)
{
    wxStringOutputStream out;
    wxTextOutputStream text(out);
    document.WriteHtmlBody(text, 0);
    text.Flush();
    return out.GetString().utf8_string();
}
} // namespace

TEST(TextScrap, PayloadsReadAsTheirBytesSay)
{
    struct Row
    {
        const char* label;
        bool exists;
        std::string bytes;
        const char* expectedUtf8;
    };
    // A lone E9 followed by a space is not valid UTF-8, so that row must be read as Latin-1. The
    // zero byte row passes its length of 4, since a plain literal would end at the first byte and
    // turn into the empty case.
    const Row rows[] = {
        {"missing", false, "", ""},
        {"empty", true, "", ""},
        {"utf-8", true, "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"latin-1", true, "Caf\xE9 cr\xE8me", "Caf\xC3\xA9 cr\xC3\xA8me"},
        {"leading zero byte", true, std::string("\0abc", 4), ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        TextScrapFixture f;
        auto scrap = f.NewScrap();
        ASSERT_EQ("doc-0001.txt", scrap->GetFilename());
        // InitNew has already left an empty payload, so the missing case must delete it, while the
        // others overwrite it.
        if (row.exists)
            f.WritePayload(scrap->GetFilename(), row.bytes);
        else
            wxRemoveFile(f.dir.File(scrap->GetFilename()));
        // Loading succeeds even without a file; the scrap is then simply empty and unmodified.
        ASSERT_TRUE(scrap->Load());
        EXPECT_EQ(row.expectedUtf8, scrap->GetText().utf8_string());
        EXPECT_FALSE(scrap->IsModified());
    }
}

TEST(TextScrap, ANewScrapHasAnEmptyPayloadAndAFailedWriteLosesNoText)
{
    TextScrapFixture f;
    auto scrap = f.NewScrap();
    const wxString path = f.dir.File(wxT("doc-0001.txt"));
    EXPECT_EQ("", qmReadFileBytes(path));
    EXPECT_FALSE(scrap->IsLoaded());
    EXPECT_EQ("text-document", scrap->GetTypeName());
    EXPECT_EQ("Text Scrap", scrap->GetSaveProblemKind());

    ASSERT_TRUE(scrap->Load());
    scrap->SetText(wxT("first words"));
    scrap->Modify(true);
    ASSERT_TRUE(scrap->Save());
    EXPECT_EQ("first words", qmReadFileBytes(path));

    // The payload cannot be replaced (a folder stands in its place): cancel, then continue anyway.
    ASSERT_TRUE(scrap->Load());
    scrap->SetText(wxT("second words"));
    scrap->Modify(true);
    // A folder of the same name makes the write fail without relying on file permissions, and the
    // renamed file keeps the old text for the later comparison.
    ASSERT_TRUE(wxRenameFile(path, path + wxT(".kept")));
    ASSERT_TRUE(wxMkdir(path));
    // Answer 2 cancels: Save reports failure, and the scrap stays loaded and modified because
    // memory holds the only copy of the new words.
    f.manager.m_saveAnswers = {2};
    EXPECT_FALSE(scrap->Save());
    EXPECT_TRUE(scrap->IsLoaded());
    EXPECT_TRUE(scrap->IsModified());
    EXPECT_EQ("second words", scrap->GetText());
    // Answer 3 continues: Save reports success although nothing was written. The modified flag
    // must survive, or the later save would have no sign that text is still waiting.
    f.manager.m_saveAnswers = {3};
    EXPECT_TRUE(scrap->Save());
    EXPECT_TRUE(scrap->IsModified());
    EXPECT_EQ("second words", scrap->GetText());
    ASSERT_TRUE(wxRmdir(path));
    ASSERT_TRUE(wxRenameFile(path + wxT(".kept"), path));
    EXPECT_EQ("first words", qmReadFileBytes(path));
    // Once the payload can be written again the text reaches it.
    EXPECT_TRUE(scrap->Save());
    EXPECT_EQ("second words", qmReadFileBytes(path));
}

TEST(TextScrap, FindTextSearchesRichTextThroughItsPlainText)
{
    struct Row
    {
        const char* label;
        wxString content;
        const char* sought;
        int flags;
        long expected;
    };
    // Positions count from 0 in the plain text: "words" follows the five characters of "Rich ". In
    // the broken XML row the stored text itself is searched, so "<?xml " puts "broken" at 6. Flag
    // 1 ignores case, and -1 means not found.
    const Row rows[] = {
        {"plain, ignoring case", wxT("a word"), "Word", 1, 2},
        {"plain, exact case", wxT("a word"), "Word", 0, -1},
        {"rich", TextScrapRichXml(wxT("Rich words here")), "words", 0, 5},
        {"rich, markup is not text", TextScrapRichXml(wxT("Rich words here")), "paragraph", 0, -1},
        {"unreadable XML is searched as stored", wxT("<?xml broken paragraph"), "broken", 0, 6},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        TextScrapFixture f;
        auto scrap = f.NewScrap();
        ASSERT_TRUE(scrap->Load());
        scrap->SetText(row.content);
        scrap->Modify(true);
        ASSERT_TRUE(scrap->Save());
        EXPECT_EQ(row.expected, scrap->FindText(wxString::FromUTF8(row.sought), row.flags));
        // A scrap no view shows is released again.
        EXPECT_FALSE(scrap->IsLoaded());
    }
}

TEST(TextScrap, AttributesAreKeptAndUnknownOnesAccepted)
{
    TextScrapFixture f;
    qmRichTextScrap scrap(wxT("Scrap"));
    // The second argument is the variant's name, by which ReadAttributes tells one attribute from
    // another.
    wxVariant point(long(17), wxT("insertionpoint"));
    EXPECT_TRUE(scrap.ReadAttributes(point));
    EXPECT_EQ(17, scrap.GetInsertionPoint());
    wxVariant unknown(wxT("x"), wxT("colour_of_the_day"));
    // An unknown name still returns true, but the value is dropped, as the list written below
    // shows.
    EXPECT_TRUE(scrap.ReadAttributes(unknown));
    wxList attributes;
    // The list deletes the variants that WriteAttributes puts into it.
    attributes.DeleteContents(true);
    scrap.WriteAttributes(attributes);
    wxArrayString names;
    for (wxObject* object : attributes)
        names.Add(static_cast<wxVariant*>(object)->GetName());
    EXPECT_NE(wxNOT_FOUND, names.Index(wxT("facename")));
    EXPECT_NE(wxNOT_FOUND, names.Index(wxT("insertionpoint")));
    EXPECT_EQ(wxNOT_FOUND, names.Index(wxT("colour_of_the_day")));
}

TEST(TextScrap, CloneCopiesTheTextOfAnUnloadedScrap)
{
    TextScrapFixture f;
    auto scrap = f.NewScrap(wxT("Original"));
    ASSERT_TRUE(scrap->Load());
    scrap->SetText(wxT("cloned words"));
    scrap->SetInsertionPoint(5);
    scrap->Modify(true);
    ASSERT_TRUE(scrap->Save());
    // Clone hands over a raw pointer, which the unique_ptr takes into ownership.
    std::unique_ptr<pmDocument> clone(scrap->Clone());
    auto* copy = wxDynamicCast(clone.get(), qmRichTextScrap);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("cloned words", copy->GetText());
    EXPECT_EQ("Original", copy->GetTitle());
    // The insertion point of 5 is not carried over; the copy starts at 0.
    EXPECT_EQ(0, copy->GetInsertionPoint());
}

TEST(TextScrap, HtmlHasTheHeadingAndTheTextEscaped)
{
    TextScrapFixture f;
    auto plain = f.NewScrap(wxT("A & B"));
    ASSERT_TRUE(plain->Load());
    plain->SetText(wxT("x < y"));
    plain->Modify(true);
    ASSERT_TRUE(plain->Save());
    const std::string html = TextScrapHtml(*plain);
    EXPECT_NE(std::string::npos, html.find("<H3>A &amp; B</H3>"));
    EXPECT_NE(std::string::npos, html.find("x &lt; y"));
    // The export loads the text for itself and releases it afterwards.
    EXPECT_FALSE(plain->IsLoaded());

    auto rich = f.NewScrap(wxT("Rich"));
    ASSERT_TRUE(rich->Load());
    rich->SetText(TextScrapRichXml(wxT("Fish and chips")));
    rich->Modify(true);
    ASSERT_TRUE(rich->Save());
    const std::string richHtml = TextScrapHtml(*rich);
    EXPECT_NE(std::string::npos, richHtml.find("Fish and chips")) << richHtml;
    // The rich content must arrive converted, with neither its stored XML nor a nested page
    // wrapper inside the body.
    EXPECT_EQ(std::string::npos, richHtml.find("<?xml"));
    EXPECT_EQ(std::string::npos, richHtml.find("<html>"));
}

TEST(TextScrap, ClipboardTitlesTakeTheFirstLineCutToForty)
{
    struct Row
    {
        wxString text;
        const char* title;
    };
    // The limit counts characters before the dots: 40 stay untouched, while 50 become 40 plus
    // "...". Leading blanks are dropped, and a lone carriage return ends the line as well.
    const Row rows[] = {
        {wxT("  First line\r\nSecond line"), "First line"},
        {wxString(wxT('x'), 40), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {wxString(wxT('y'), 50), "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy..."},
        {wxT("one\rtwo\nthree"), "one"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.title, pmClipboardNoteTitle(row.text));
}
