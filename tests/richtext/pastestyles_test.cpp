/*
 * Tests how pasted text brings its styles along. One group builds a style sheet from the content
 * itself, another copies the styles the content uses from a source sheet into a document sheet and
 * an automatic sheet, and the rest carry a buffer and its sheet as clipboard bytes or keep the
 * sheet of the last copy. Names on paragraphs and runs link text to definitions, so renames are
 * collected while copying and then applied to the text. Buffers and sheets change owner by raw
 * pointer, and a test that takes one back must free it.
 */
#include "stylehelpers.h"

#include "richtext/autostyles.h"
#include "richtext/pastestyles.h"
#include "richtext/richtextclipboard.h"

#include <wx/clipbrd.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <memory>

namespace {


wxRichTextAttr PasteTestSize(int size)
{
    wxRichTextAttr attr;
    attr.SetFontSize(size);
    return attr;
}

wxRichTextAttr PasteTestBold()
{
    wxRichTextAttr attr;
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    return attr;
}

wxRichTextAttr PasteTestItalic()
{
    wxRichTextAttr attr;
    attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    return attr;
}

// An empty style name leaves the paragraph without a style, as in content from a source that has
// none; direct formatting is added by the caller. The box owns the returned paragraph.
wxRichTextParagraph* PasteTestParagraph(wxRichTextParagraphLayoutBox& box, const wxString& styleName,
                                        const wxString& text = "text")
{
    wxRichTextParagraph* para = qmAddParagraph(box);
    if (!styleName.empty())
        para->GetAttributes().SetParagraphStyleName(styleName);
    qmAddRun(para, text);
    return para;
}

TEST(PasteStyleSheet, ParagraphsAndRunsGetStylesOfTheirOwn)
{
    wxRichTextStyleSheet document;
    qmAddParagraphStyle(document, "Normal", "", PasteTestSize(11));

    wxRichTextBuffer pasted;
    // Equal to Normal but for the face Normal leaves open.
    wxRichTextParagraph* loose = PasteTestParagraph(pasted, "");
    loose->GetAttributes().SetFontSize(11);
    wxRichTextParagraph* quote = PasteTestParagraph(pasted, "Quote");
    // The document sheet has no Quote, so this paragraph's formatting has to become its
    // definition: the indent of 100, plus the defaults of 12 points and Times New Roman for what
    // is left open.
    quote->GetAttributes().SetLeftIndent(100);
    wxRichTextParagraph* normal = PasteTestParagraph(pasted, "Normal");
    normal->GetAttributes().SetLeftIndent(7);
    wxRichTextParagraph* runs = PasteTestParagraph(pasted, "Normal", "");
    wxRichTextPlainText* link = qmAddRun(runs, "a link");
    link->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
    link->GetAttributes().SetURL("http://example.org/");
    wxRichTextPlainText* named = qmAddRun(runs, "named");
    named->GetAttributes().SetCharacterStyleName("Emphasis");
    named->GetAttributes().SetFontStyle(wxFONTSTYLE_ITALIC);

    wxRichTextStyleSheet built;
    EXPECT_TRUE(CreateStyleSheetFromContent(&pasted, &built, &document));

    ASSERT_TRUE(built.FindParagraphStyle("Normal"));
    const wxString looseName = loose->GetAttributes().GetParagraphStyleName();
    EXPECT_TRUE(IsAutomaticStyleName(looseName)) << looseName;
    wxRichTextParagraphStyleDefinition* looseStyle = built.FindParagraphStyle(looseName);
    ASSERT_TRUE(looseStyle);
    // Only the difference from Normal is stored: the paragraph's 11 points equal Normal's and are
    // left out, while the default face fills what both leave open. That face is also written to
    // the paragraph itself.
    EXPECT_EQ("Normal", looseStyle->GetBaseStyle());
    EXPECT_EQ("Times New Roman", looseStyle->GetStyle().GetFontFaceName());
    EXPECT_FALSE(looseStyle->GetStyle().HasFontSize());
    EXPECT_EQ("Times New Roman", loose->GetAttributes().GetFontFaceName());

    wxRichTextParagraphStyleDefinition* quoteStyle = built.FindParagraphStyle("Quote");
    ASSERT_TRUE(quoteStyle);
    EXPECT_EQ(100, quoteStyle->GetStyle().GetLeftIndent());
    EXPECT_EQ(12, quoteStyle->GetStyle().GetFontSize());
    EXPECT_EQ("Times New Roman", quoteStyle->GetStyle().GetFontFaceName());
    EXPECT_EQ("Quote", quote->GetAttributes().GetParagraphStyleName());

    // Already in the new sheet: left alone.
    EXPECT_EQ(7, normal->GetAttributes().GetLeftIndent());
    EXPECT_FALSE(normal->GetAttributes().HasFontFaceName());

    const wxString linkStyleName = link->GetAttributes().GetCharacterStyleName();
    wxRichTextCharacterStyleDefinition* linkStyle = built.FindCharacterStyle(linkStyleName);
    ASSERT_TRUE(linkStyle) << linkStyleName;
    // The link target belongs to this one run, so it stays there and the style built from the run
    // takes only the formatting.
    EXPECT_FALSE(linkStyle->GetStyle().HasURL());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, linkStyle->GetStyle().GetFontWeight());
    EXPECT_EQ("http://example.org/", link->GetAttributes().GetURL());

    wxRichTextCharacterStyleDefinition* emphasis = built.FindCharacterStyle("Emphasis");
    ASSERT_TRUE(emphasis);
    EXPECT_EQ(wxFONTSTYLE_ITALIC, emphasis->GetStyle().GetFontStyle());
}

TEST(PasteStyleSheet, NormalAndDefaultServeAsTheBaseAndANamelessStyleIsNeverAdded)
{
    wxRichTextAttr complete = PasteTestSize(10);
    complete.SetFontFaceName("Liberation Serif");
    wxRichTextStyleSheet document;
    qmAddParagraphStyle(document, "Default", "", complete);

    wxRichTextBuffer pasted;
    // Equal to Default in all that it sets, so it takes that name and needs no style of its own;
    // its direct attributes remain. The second paragraph differs by an indent and gets an
    // automatic style, which makes two styles in all.
    wxRichTextParagraph* same = PasteTestParagraph(pasted, "");
    same->GetAttributes().SetFontSize(10);
    same->GetAttributes().SetFontFaceName("Liberation Serif");
    wxRichTextParagraph* indented = PasteTestParagraph(pasted, "");
    indented->GetAttributes().SetLeftIndent(50);

    wxRichTextStyleSheet built;
    CreateStyleSheetFromContent(&pasted, &built, &document);
    EXPECT_FALSE(built.FindParagraphStyle(wxEmptyString));
    EXPECT_EQ("Default", same->GetAttributes().GetParagraphStyleName());
    EXPECT_EQ(10, same->GetAttributes().GetFontSize());
    wxRichTextParagraphStyleDefinition* indentStyle =
        built.FindParagraphStyle(indented->GetAttributes().GetParagraphStyleName());
    ASSERT_TRUE(indentStyle);
    EXPECT_EQ("Default", indentStyle->GetBaseStyle());
    EXPECT_EQ(2u, built.GetParagraphStyleCount());
}

// Three sheets, built anew for each test: the one the text was copied from, the receiving
// document's named styles and its automatic styles.
class PasteImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qmAddParagraphStyle(m_source, "Normal", "", PasteTestSize(12));
        qmAddParagraphStyle(m_source, "Body", "Normal", PasteTestSize(11));
        qmAddParagraphStyle(m_source, "Quote", "Body", PasteTestItalic());
        qmAddParagraphStyle(m_source, "Normal + Bold", "Normal", PasteTestBold());
        qmAddParagraphStyle(m_source, "Quote + Bold", "Quote", PasteTestBold());
        // A and B name each other as base, so a walk up the chain never reaches a style without a
        // base and has to be stopped some other way.
        qmAddParagraphStyle(m_source, "A", "B", PasteTestSize(9));
        qmAddParagraphStyle(m_source, "B", "A", PasteTestSize(8));
        qmAddParagraphStyle(m_source, "A + Bold", "A", PasteTestBold());
        auto* list = new wxRichTextListStyleDefinition("Numbers");
        m_source.AddListStyle(list);
        auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis + Bold");
        // The base is named but defined nowhere in this sheet, so only the derived style can be
        // copied.
        emphasis->SetBaseStyle("Emphasis");
        emphasis->SetStyle(PasteTestBold());
        m_source.AddCharacterStyle(emphasis);

        // Normal has 10 points here and 12 in the source, which shows whose definition survives a
        // paste.
        qmAddParagraphStyle(m_document, "Normal", "", PasteTestSize(10));
        qmAddParagraphStyle(m_automatic, "Normal", "", PasteTestSize(10));
        // The receiver's own "Normal + Bold" means something else.
        qmAddParagraphStyle(m_automatic, "Normal + Bold", "Normal", PasteTestItalic());
    }

    wxRichTextStyleSheet m_source, m_document, m_automatic;
};

TEST_F(PasteImportTest, ClashingAutomaticStyleArrivesRenamedAndEveryUseFollows)
{
    wxRichTextBuffer pasted;
    wxRichTextParagraph* first = PasteTestParagraph(pasted, "Normal + Bold");
    wxRichTextParagraph* second = PasteTestParagraph(pasted, "Normal + Bold");
    wxArrayString oldPara, newPara, oldChar, newChar;
    // Old and new names are parallel arrays, paired by index. The automatic sheet already uses the
    // name for an italic style while the pasted one is bold, so the latter arrives with (1)
    // appended. One style is copied for two paragraphs, whereas the renaming below counts the
    // paragraphs and returns 2.
    EXPECT_EQ(1, CopyUsedStyles(&m_source, &pasted, &m_document, &m_automatic, oldPara, newPara, oldChar, newChar));
    ASSERT_EQ(1u, oldPara.size());
    EXPECT_EQ("Normal + Bold", oldPara[0]);
    EXPECT_EQ("Normal + Bold (1)", newPara[0]);
    EXPECT_EQ(2, ApplyStyleRenames(&pasted, oldPara, newPara, oldChar, newChar));
    EXPECT_EQ("Normal + Bold (1)", first->GetAttributes().GetParagraphStyleName());
    EXPECT_EQ("Normal + Bold (1)", second->GetAttributes().GetParagraphStyleName());
    wxRichTextParagraphStyleDefinition* arrived = m_automatic.FindParagraphStyle("Normal + Bold (1)");
    ASSERT_TRUE(arrived);
    EXPECT_EQ(wxFONTWEIGHT_BOLD, arrived->GetStyle().GetFontWeight());
    // Nothing named changed hands: the document keeps its own Normal.
    EXPECT_EQ(10, m_document.FindParagraphStyle("Normal")->GetStyle().GetFontSize());

    // A second paste finds everything in place.
    EXPECT_FALSE(ImportContentStyles(&m_source, &pasted, &m_document, &m_automatic));
}

TEST_F(PasteImportTest, ImportTable)
{
    const struct
    {
        const char* what;
        const char* paragraphStyle;
        const char* listStyle;
        const char* characterStyle;
        // Counts distinct styles, not insertions: for Quote + Bold these are the style itself,
        // Quote and Body, although the last two go into both sheets. In the two columns after it,
        // an empty string means that nothing is looked up.
        int added;
        const char* documentHas;
        const char* automaticHas;
        const char* renamedTo;
    } cases[] = {
        // Quote and Body are copied into both sheets; Normal is already in the automatic sheet.
        {"base chain", "Quote + Bold", "", "", 3, "Quote", "Body", "Quote + Bold"},
        {"looping chain", "A + Bold", "", "", 3, "B", "A", "A + Bold"},
        {"named style the document has", "Normal", "", "", 0, "Normal", "", "Normal"},
        {"named style the document lacks", "Body", "", "", 1, "Body", "", "Body"},
        {"style defined nowhere", "Missing", "", "", 0, "", "", "Missing"},
        {"list style", "", "Numbers", "", 1, "Numbers", "", ""},
        {"automatic list style left alone", "", "Numbers + Bold", "", 0, "", "", ""},
        {"automatic character style", "", "", "Emphasis + Bold", 1, "", "Emphasis + Bold", ""},
    };
    for (const auto& c : cases)
    {
        // Each row starts from fresh copies; otherwise Body, copied by the first row, would
        // already be present in a later one that expects to add it.
        wxRichTextStyleSheet source, document, automatic;
        source.Copy(m_source);
        document.Copy(m_document);
        automatic.Copy(m_automatic);
        wxRichTextBuffer pasted;
        wxRichTextParagraph* para = PasteTestParagraph(pasted, c.paragraphStyle);
        if (*c.listStyle)
            para->GetAttributes().SetListStyleName(c.listStyle);
        wxRichTextPlainText* run = qmAddRun(para, "run");
        if (*c.characterStyle)
            run->GetAttributes().SetCharacterStyleName(c.characterStyle);
        wxArrayString oldPara, newPara, oldChar, newChar;
        EXPECT_EQ(c.added, CopyUsedStyles(&source, &pasted, &document, &automatic, oldPara, newPara, oldChar, newChar))
            << c.what;
        ApplyStyleRenames(&pasted, oldPara, newPara, oldChar, newChar);
        if (*c.documentHas)
        {
            EXPECT_TRUE(document.FindStyle(c.documentHas)) << c.what;
        }
        if (*c.automaticHas)
        {
            EXPECT_TRUE(automatic.FindStyle(c.automaticHas)) << c.what;
        }
        EXPECT_EQ(c.renamedTo, para->GetAttributes().GetParagraphStyleName()) << c.what;
        // Renames are collected for paragraph and character styles only, so the list style name
        // must be the one the paragraph came with.
        EXPECT_EQ(c.listStyle, para->GetAttributes().GetListStyleName()) << c.what;
    }
}

TEST_F(PasteImportTest, NothingToImport)
{
    wxRichTextBuffer empty;
    EXPECT_FALSE(ImportContentStyles(&m_source, &empty, &m_document, &m_automatic));
    wxRichTextBuffer pasted;
    PasteTestParagraph(pasted, "Quote + Bold");
    EXPECT_FALSE(ImportContentStyles(nullptr, &pasted, &m_document, &m_automatic));
    EXPECT_FALSE(m_document.FindParagraphStyle("Quote"));
}

// A buffer of two paragraphs with a sheet of its own.
wxRichTextBuffer* ClipboardTestBuffer()
{
    auto* buffer = new wxRichTextBuffer;
    buffer->Clear();
    PasteTestParagraph(*buffer, "Heading", "Chapter One");
    PasteTestParagraph(*buffer, "Normal", "It was late.");
    auto* sheet = new wxRichTextStyleSheet;
    qmAddParagraphStyle(*sheet, "Heading", "", PasteTestSize(16));
    // The buffer only points to the sheet and does not free it, so whoever ends up with the buffer
    // has both to release.
    buffer->SetStyleSheet(sheet);
    return buffer;
}

// The size is asked for first and the bytes are then written into memory of exactly that size. An
// object without data gives an empty vector.
std::vector<char> ClipboardTestBytes(const wxRichTextBufferBinaryDataObject& object)
{
    std::vector<char> bytes(object.GetDataSize());
    if (!bytes.empty())
    {
        EXPECT_TRUE(object.GetDataHere(bytes.data()));
    }
    return bytes;
}

TEST(RichTextBinaryDataObject, CarriesTheBufferAndItsSheet)
{
    wxRichTextBufferBinaryDataObject empty;
    EXPECT_EQ("wxRichTextBinary", empty.GetPreferredFormat().GetId());
    EXPECT_EQ(0u, empty.GetDataSize());
    char scratch[4];
    EXPECT_FALSE(empty.GetDataHere(scratch));

    wxRichTextBufferBinaryDataObject source(ClipboardTestBuffer());
    const std::vector<char> bytes = ClipboardTestBytes(source);
    ASSERT_FALSE(bytes.empty());
    // Produced afresh: the same bytes again.
    EXPECT_EQ(bytes, ClipboardTestBytes(source));

    wxRichTextBufferBinaryDataObject target;
    ASSERT_TRUE(target.SetData(bytes.size(), bytes.data()));
    // Twice: the first buffer and its sheet are freed and replaced.
    ASSERT_TRUE(target.SetData(bytes.size(), bytes.data()));
    // Ownership moves to the test, after which the object has no buffer and reports a size of 0.
    std::unique_ptr<wxRichTextBuffer> buffer(target.ReleaseBuffer());
    ASSERT_TRUE(buffer);
    EXPECT_FALSE(target.GetBuffer());
    EXPECT_EQ(0u, target.GetDataSize());
    EXPECT_EQ("Chapter One\nIt was late.", buffer->GetText());
    std::unique_ptr<wxRichTextStyleSheet> sheet(buffer->GetStyleSheet());
    ASSERT_TRUE(sheet);
    // The sheet is now held by its own pointer, which is destroyed before the buffer; detaching it
    // keeps the buffer from pointing to freed memory.
    buffer->SetStyleSheet(nullptr);
    ASSERT_TRUE(sheet->FindParagraphStyle("Heading"));
    EXPECT_EQ(16, sheet->FindParagraphStyle("Heading")->GetStyle().GetFontSize());
}

TEST(RichTextBinaryDataObject, DamagedOrForeignPayloadIsRefused)
{
    wxRichTextBufferBinaryDataObject source(ClipboardTestBuffer());
    const std::vector<char> bytes = ClipboardTestBytes(source);
    ASSERT_GT(bytes.size(), 40u);
    const std::string foreign = "{\\rtf1 this is not our stream}";
    const struct
    {
        const char* what;
        std::vector<char> payload;
    } cases[] = {
        {"cut short", std::vector<char>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"cut by one byte", std::vector<char>(bytes.begin(), bytes.end() - 1)},
        {"foreign", std::vector<char>(foreign.begin(), foreign.end())},
        {"empty", {}},
    };
    for (const auto& c : cases)
    {
        // The target starts with a buffer, so a refusal has to do more than return false: the old
        // content is dropped as well and the size falls to 0.
        wxRichTextBufferBinaryDataObject target(ClipboardTestBuffer());
        EXPECT_FALSE(target.SetData(c.payload.size(), c.payload.data())) << c.what;
        EXPECT_FALSE(target.GetBuffer()) << c.what;
        EXPECT_EQ(0u, target.GetDataSize()) << c.what;
    }
}

TEST(RichTextBinaryDataObject, TravelsThroughTheDesktopClipboard)
{
    // The X clipboard is shared with whatever else runs on the display: a round trip another program
    // interrupted is tried again a bounded number of times.
    std::unique_ptr<wxRichTextBuffer> pasted;
    for (int attempt = 0; attempt < 5 && !pasted; ++attempt)
    {
        if (!wxTheClipboard->Open())
            continue;
        // The clipboard takes ownership of the object, so it is not freed here. The clipboard is
        // closed and opened again before reading, and a failed open uses up an attempt.
        wxTheClipboard->SetData(new wxRichTextBufferBinaryDataObject(ClipboardTestBuffer()));
        wxTheClipboard->Close();
        if (!wxTheClipboard->Open())
            continue;
        wxRichTextBufferBinaryDataObject received;
        const wxDataFormat format(wxRichTextBufferBinaryDataObject::GetRichTextBufferFormatId());
        if (wxTheClipboard->IsSupported(format) && wxTheClipboard->GetData(received))
            pasted.reset(received.ReleaseBuffer());
        wxTheClipboard->Close();
    }
    ASSERT_TRUE(pasted);
    EXPECT_EQ("Chapter One\nIt was late.", pasted->GetText());
    // The released buffer came with its sheet, which has to be freed by hand; clearing the pointer
    // afterwards leaves no reference to it.
    delete pasted->GetStyleSheet();
    pasted->SetStyleSheet(nullptr);
    wxTheClipboard->Clear();
}

TEST(RichTextClipboardHolder, KeepsTheSheetOfTheLastCopy)
{
    // The constructor makes a holder the current one and the destructor withdraws it, hence the
    // inner scope with a check on either side. This first check needs that no other holder is
    // alive.
    EXPECT_FALSE(wxRichTextClipboard::Get());
    {
        wxRichTextClipboard holder;
        EXPECT_EQ(&holder, wxRichTextClipboard::Get());
        EXPECT_FALSE(holder.HasStyleSheet());
        // Copying from a source without a sheet succeeds and simply holds nothing; importing then
        // reports that no style arrived.
        EXPECT_TRUE(holder.CopyStyleSheet(nullptr));
        EXPECT_FALSE(holder.HasStyleSheet());

        wxRichTextBuffer pasted;
        PasteTestParagraph(pasted, "Quote");
        wxRichTextStyleSheet document, automatic;
        EXPECT_FALSE(holder.ImportStyles(&pasted, &document, &automatic));

        wxRichTextStyleSheet copied;
        qmAddParagraphStyle(copied, "Quote", "", PasteTestItalic());
        EXPECT_TRUE(holder.CopyStyleSheet(&copied));
        ASSERT_TRUE(holder.HasStyleSheet());
        // The holder keeps a sheet of its own, so deleting the source's sheet does not take away
        // what a later paste needs.
        EXPECT_NE(&copied, holder.GetStyleSheet());
        EXPECT_TRUE(holder.ImportStyles(&pasted, &document, &automatic));
        EXPECT_TRUE(document.FindParagraphStyle("Quote"));

        holder.SetStyleSheet(new wxRichTextStyleSheet);
        EXPECT_FALSE(holder.GetStyleSheet()->FindParagraphStyle("Quote"));
        holder.ClearStyleSheet();
        EXPECT_FALSE(holder.HasStyleSheet());
    }
    EXPECT_FALSE(wxRichTextClipboard::Get());
}

} // namespace
