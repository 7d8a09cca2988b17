/*
 * Checks the spelling check for outline texts, both plain strings and rich text stored as XML,
 * together with the list of character and location names that count as known words. The fixture
 * loads a tiny dictionary and installs a scripted user interface: a test queues replies with Then,
 * calls CheckSpelling, and compares the returned text and the words that were asked about.
 * Rich-text samples are described as styled runs, saved to XML for the check and read back into
 * runs afterwards. Comparisons of changed documents therefore concern text and style, not the
 * exact XML.
 */
#include "outline/structure/outlinespelling.h"

#include "outline/model/document.h"
#include "richtext/xmltext.h"
#include "spelling/spellingfixtures.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

#include <vector>

namespace
{
// The values are read as UTF-8, which lets the tests write typographic apostrophes as byte
// escapes. The new record is handed straight to a table by the callers.
qmObjectWithProperties* OutlineSpellingRecord(const std::vector<std::pair<const char*, const char*>>& values)
{
    auto* record = new qmObjectWithProperties;
    for (const auto& value : values)
        record->SetProperty(value.first, wxVariant(wxString::FromUTF8(value.second)));
    return record;
}

// One run of a rich-text fixture paragraph and how it is styled.
struct OutlineSpellingRun
{
    // Not explicit and with defaults, so a list of runs can be written as {"the "}, {"cat", true}.
    OutlineSpellingRun(const wxString& runText, bool runBold = false, bool runItalic = false,
                       const wxString& runCharacterStyle = wxString())
        : text(runText), bold(runBold), italic(runItalic), characterStyle(runCharacterStyle)
    {
    }

    wxString text;
    bool bold = false;
    bool italic = false;
    wxString characterStyle;

    // Lets whole lists of runs be compared in one expectation, style included.
    bool operator==(const OutlineSpellingRun& other) const
    {
        return text == other.text && bold == other.bold && italic == other.italic &&
               characterStyle == other.characterStyle;
    }
};

// Used by the test framework to print a failed comparison; a bold "cat" without a character style
// appears as [cat bold ].
std::ostream& operator<<(std::ostream& out, const OutlineSpellingRun& run)
{
    return out << "[" << run.text.utf8_str() << (run.bold ? " bold" : "") << (run.italic ? " italic" : "") << " "
               << run.characterStyle.utf8_str() << "]";
}

// Sets just the attributes that are asked for, so a plain run carries no font settings of its own
// and the styled ones stand out when read back.
wxRichTextAttr OutlineSpellingRunAttr(const OutlineSpellingRun& run)
{
    wxRichTextAttr attr;
    if (run.bold)
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (run.italic)
        attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    if (!run.characterStyle.empty())
        attr.SetCharacterStyleName(run.characterStyle);
    return attr;
}

// A document of one paragraph in the "Body" style, centred, made of the runs.
wxString OutlineSpellingXml(const std::vector<OutlineSpellingRun>& runs)
{
    wxRichTextBuffer buffer;
    // The document must hold the one paragraph added below and nothing else, since the reader
    // turns down another count.
    buffer.Clear();
    wxRichTextAttr paragraphAttr;
    paragraphAttr.SetParagraphStyleName("Body");
    paragraphAttr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    auto* paragraph = new wxRichTextParagraph(&buffer, &paragraphAttr);
    for (const OutlineSpellingRun& run : runs)
    {
        wxRichTextAttr attr = OutlineSpellingRunAttr(run);
        paragraph->AppendChild(new wxRichTextPlainText(run.text, paragraph, &attr));
    }
    buffer.AppendChild(paragraph);
    // The objects were appended by hand, so their positions have to be worked out again before the
    // buffer is used.
    buffer.UpdateRanges();
    wxString xml;
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a string.
    EXPECT_TRUE(SaveBufferToXMLString(buffer, xml));
    return xml;
}

// The runs of the document's single paragraph, neighbours of the same style joined; the paragraph's
// style name and alignment go to the out-parameters.
std::vector<OutlineSpellingRun> OutlineSpellingReadRuns(const wxString& xml, wxString& paragraphStyle,
                                                        wxTextAttrAlignment& alignment)
{
    wxRichTextBuffer buffer;
    std::vector<OutlineSpellingRun> runs;
    // Text that cannot be loaded, or that holds more or fewer than one paragraph, gives an empty
    // list and leaves the out-parameters as they were. The comparison with the expected runs then
    // fails.
    if (!LoadBufferFromXMLString(buffer, xml) || buffer.GetChildCount() != 1)
        return runs;
    auto* paragraph = wxDynamicCast(buffer.GetChild(0), wxRichTextParagraph);
    paragraphStyle = paragraph->GetAttributes().GetParagraphStyleName();
    alignment = paragraph->GetAttributes().GetAlignment();
    for (wxRichTextObjectList::compatibility_iterator node = paragraph->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* text = wxDynamicCast(node->GetData(), wxRichTextPlainText);
        // Objects other than plain text, such as images, are not part of the comparison.
        if (!text)
            continue;
        const wxRichTextAttr& attr = text->GetAttributes();
        OutlineSpellingRun run{text->GetText(), attr.HasFontWeight() && attr.GetFontWeight() == wxFONTWEIGHT_BOLD,
                               attr.HasFontItalic() && attr.GetFontStyle() == wxFONTSTYLE_ITALIC,
                               attr.GetCharacterStyleName()};
        // A replacement may leave one styled stretch in several text objects. Joining equal
        // neighbours, say a bold "ca" and a bold "t" into "cat", keeps the tests independent of
        // that. An empty run with a style of its own is dropped.
        if (!runs.empty() && runs.back().bold == run.bold && runs.back().italic == run.italic &&
            runs.back().characterStyle == run.characterStyle)
            runs.back().text += run.text;
        else if (!run.text.empty())
            runs.push_back(run);
    }
    return runs;
}

class OutlineSpellingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loaded before each test from a file written into the temporary folder. The ASSERT stops
        // a test whose dictionary did not load, since its words would then be judged wrongly.
        qmLoadDictionary(engine, qmWriteTinyDictionary(folder));
        ASSERT_TRUE(engine.IsInitialized());
        ui = new qmScriptedSpellingUI;
        engine.SetUserInterface(ui);
    }

    // Declared before the engine and so destroyed after it, which keeps the dictionary's folder in
    // place for as long as the engine exists.
    qmTempDir folder;
    qmMySpellInterface engine;
    // Handed to the engine in SetUp and not deleted here. The tests use it to queue replies and to
    // read what was asked.
    qmScriptedSpellingUI* ui = nullptr;
};
} // namespace

TEST(OutlineSpellingNames, NameListHoldsEachNameWordOnceInLowerCase)
{
    qmPlotweaveDocument document;
    // The double space must not give an empty word, and neither must the empty last name in the
    // next record. "MARY" in the third repeats a word already listed and adds nothing.
    document.GetCharactersTable().AddRecord(
        OutlineSpellingRecord({{"character-name", "Mary  Jane"}, {"character-name-last", "Watson"}}));
    document.GetCharactersTable().AddRecord(OutlineSpellingRecord({{"character-name", "Bob"}, {"character-name-last", ""}}));
    document.GetCharactersTable().AddRecord(OutlineSpellingRecord({{"character-name", "MARY"}}));
    document.GetLocationsTable().AddRecord(OutlineSpellingRecord({{"location-name", "Dark Forest"}}));

    qmMySpellInterface engine;
    // A word left from before must be gone afterwards, which shows that building the list starts
    // from nothing.
    engine.AddNameWords("stale");
    engine.BuildNameList(&document);

    // The order is checked as well: words from characters, then from locations, then the fixed
    // scene-heading words.
    const std::vector<wxString> expected = {"mary", "jane", "watson", "bob", "dark", "forest",
                                            "int", "ext", "internal", "external", "etc"};
    EXPECT_EQ(std::vector<wxString>(engine.GetNameList().begin(), engine.GetNameList().end()), expected);

    // The form is lower case and ends before the first apostrophe, so "O'Brien's" comes down to
    // "o" and the possessive "Mary's" to "mary".
    EXPECT_EQ(qmMySpellInterface::NameListForm("O'Brien's"), "o");
    EXPECT_EQ(qmMySpellInterface::NameListForm("MaRy"), "mary");
    // The editors turn a typed ' into the typographic one.
    EXPECT_EQ(qmMySpellInterface::NameListForm(wxString::FromUTF8("Mary\xE2\x80\x99s")), "mary");
    EXPECT_EQ(qmMySpellInterface::NameListForm(wxString::FromUTF8("Mary\xE2\x80\x98s")), "mary");
}

// A summary or content text as the writer types it: the editor has turned each ' into ’.
TEST_F(OutlineSpellingTest, TypedApostrophesCountAsStraightOnesInEveryList)
{
    qmPlotweaveDocument document;
    document.GetCharactersTable().AddRecord(
        OutlineSpellingRecord({{"character-name", "Vidorra"}, {"character-name-last", "O\xE2\x80\x99Kess"}}));
    engine.BuildNameList(&document);

    const struct
    {
        const char* word;
        // "O'Kessy" must stay unknown, so the start of a name with an apostrophe in it is not
        // enough. "Vidorras" is unknown because an s counts as a possessive just after an
        // apostrophe. "don't" is no name at all and has to be found with its typographic
        // apostrophe.
        bool known;
    } cases[] = {{"Vidorra\xE2\x80\x99s", true}, {"VIDORRA\xE2\x80\x99S", true}, {"Vidorra\xE2\x80\x98s", true},
                 {"O'Kess", true},                {"o\xE2\x80\x99kess\xE2\x80\x99s", true}, {"O'Kessy", false},
                 {"Vidorras", false},             {"don\xE2\x80\x99t", true}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.IsWordInDictionary(wxString::FromUTF8(c.word)), c.known) << c.word;

    const wxString summary = wxString::FromUTF8("Vidorra\xE2\x80\x99s cat sat on O\xE2\x80\x99Kess\xE2\x80\x99s mat");
    EXPECT_EQ(engine.CheckSpelling(summary), summary);
    // The rich-text walk meets the possessive's "s" on its own after the name, as real dictionaries know.
    engine.GetPersonalDictionary().SetFileName(folder.File("personal.dic"));
    // The personal dictionary was pointed at the temporary folder beforehand, so a word added here
    // does not touch a real one.
    engine.AddWordToDictionary("s");
    const wxString content = OutlineSpellingXml({{summary, true}});
    EXPECT_EQ(engine.CheckSpelling(content), content);
    // Covers the plain and the rich-text check above: neither may have raised a question.
    EXPECT_TRUE(ui->asked.empty());

    // Ignore All, Replace All and Add Word given for one form hold for the other.
    ui->Then(SpellActionIgnoreAll).Then(SpellActionReplaceAll, "cat");
    EXPECT_EQ(engine.CheckSpelling(wxString::FromUTF8("zorb\xE2\x80\x99s catt\xE2\x80\x99s")),
              wxString::FromUTF8("zorb\xE2\x80\x99s cat"));
    // No replies are queued for this call. It has to be answered from the decisions just made for
    // the typographic forms, and the possessive goes away with the replaced word as before.
    EXPECT_EQ(engine.CheckSpelling("zorb's catt's"), "zorb's cat");
    engine.AddWordToDictionary("quill's");
    EXPECT_TRUE(engine.IsWordInDictionary(wxString::FromUTF8("quill\xE2\x80\x99s")));
    // Two questions in all, both in the form that came first, prove that the straight forms were
    // not asked about.
    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{wxString::FromUTF8("zorb\xE2\x80\x99s"),
                                                       wxString::FromUTF8("catt\xE2\x80\x99s")}));
}

TEST_F(OutlineSpellingTest, NamesAndSceneWordsAreKnownInAnyCaseAndWithAPossessive)
{
    qmPlotweaveDocument document;
    document.GetCharactersTable().AddRecord(OutlineSpellingRecord({{"character-name", "Mary Jane"}}));
    engine.BuildNameList(&document);

    const struct
    {
        const char* word;
        // Names match in any mixture of cases and with a possessive, but "Marys" without an
        // apostrophe is another word. "Watson" is unknown because this document does not list it,
        // and "dog" is in neither the names nor the tiny dictionary.
        bool known;
    } cases[] = {{"Mary", true},   {"jANE", true},     {"Mary's", true}, {"JANE'S", true}, {"Marys", false},
                 {"INT", true},    {"Ext", true},      {"cat", true},    {"dog", false},   {"Watson", false}};
    for (const auto& c : cases)
        EXPECT_EQ(engine.IsWordInDictionary(c.word), c.known) << c.word;

    // The full stop after a scene-heading word is a separator, so nobody is asked.
    EXPECT_EQ(engine.CheckSpelling("INT. the mat - EXT. Mary's"), "INT. the mat - EXT. Mary's");
    EXPECT_TRUE(ui->asked.empty());
}

// Text that is not rich-text XML is checked as it stands and comes back as a plain string.
TEST_F(OutlineSpellingTest, PlainTextGoesThroughTheBaseCheck)
{
    ui->Then(SpellActionReplace, "the");
    EXPECT_EQ(engine.CheckSpelling("teh cat"), "the cat");
    EXPECT_EQ(ui->AskedWords(), std::vector<wxString>{"teh"});
}

TEST_F(OutlineSpellingTest, ReplacedWordsKeepTheStylesAroundThem)
{
    // The two replacements change the length in opposite directions. "catt" to "cat" moves what
    // follows back by one, so "matt" starts at 15 and no longer at 16 when its turn comes. A
    // position kept from before the first replacement would hit the wrong letters.
    const wxString xml = OutlineSpellingXml({{"the "},
                                             {"catt", true},
                                             {" sat on "},
                                             {"matt", false, true, "Emphasis"},
                                             {" well"}});
    ui->Then(SpellActionReplace, "cat").Then(SpellActionReplace, "doormat");

    const wxString result = engine.CheckSpelling(xml);

    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{"catt", "matt"}));
    wxString paragraphStyle;
    wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_DEFAULT;
    // The new words take over the style of the words they replace, and the neighbouring runs must
    // not pick it up.
    const std::vector<OutlineSpellingRun> expected = {
        {"the "}, {"cat", true}, {" sat on "}, {"doormat", false, true, "Emphasis"}, {" well"}};
    EXPECT_EQ(OutlineSpellingReadRuns(result, paragraphStyle, alignment), expected);
    // The paragraph's own style and alignment must survive the replacements inside it.
    EXPECT_EQ(paragraphStyle, "Body");
    EXPECT_EQ(alignment, wxTEXT_ALIGNMENT_CENTRE);
}

TEST_F(OutlineSpellingTest, StoppingKeepsEarlierReplacementsAndLeavesTheRest)
{
    const wxString xml = OutlineSpellingXml({{"wrold ", false, true}, {"abc wrold", true}, {" zzz teh"}});
    // The first "wrold" is answered Replace All, so the second is replaced without asking; the stop
    // at "zzz" leaves it and "teh" as they are.
    ui->Then(SpellActionReplaceAll, "world").Then(SpellActionClose);

    const wxString result = engine.CheckSpelling(xml);

    // Two questions for five words: "abc" is known, the second "wrold" follows from Replace All,
    // and "teh" comes after the stop.
    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{"wrold", "zzz"}));
    wxString paragraphStyle;
    wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_DEFAULT;
    const std::vector<OutlineSpellingRun> expected = {
        {"world ", false, true}, {"abc world", true}, {" zzz teh"}};
    EXPECT_EQ(OutlineSpellingReadRuns(result, paragraphStyle, alignment), expected);
}

TEST_F(OutlineSpellingTest, TextComesBackAsGivenWhenNothingIsReplaced)
{
    // Compares the XML itself and not the runs, so a document that was merely loaded and saved
    // again, with the same meaning but other markup, would not pass.
    const wxString clean = OutlineSpellingXml({{"the cat ", true}, {"sat"}});
    EXPECT_EQ(engine.CheckSpelling(clean), clean);

    // Stopped at the first word: nothing replaced, the very text returned.
    const wxString misspelt = OutlineSpellingXml({{"catt matt"}});
    ui->Then(SpellActionClose);
    EXPECT_EQ(engine.CheckSpelling(misspelt), misspelt);

    // The XML breaks off inside a paragraph and cannot be loaded, so it has to come back
    // unchanged.
    const wxString broken = "<?xml version=\"1.0\"?><richtext><paragraph>catt";
    EXPECT_EQ(engine.CheckSpelling(broken), broken);
}

TEST_F(OutlineSpellingTest, AFormattedWordIsShownInTheWholeDocument)
{
    // Long enough that a window of the XML text around the word would be a broken document.
    const wxString xml = OutlineSpellingXml({{"the cat sat on the mat the cat sat on the mat "},
                                             {"catt", true},
                                             {" the cat sat on the mat the cat sat on the mat"}});
    // The reply does not matter here; the test looks at what the user interface was given along
    // with the question.
    ui->Then(SpellActionIgnore);
    engine.CheckSpelling(xml);

    ASSERT_EQ(ui->AskedWords(), std::vector<wxString>{"catt"});
    const qmAskedWord& asked = ui->asked[0];
    // The context must load as a complete document. The offset counts positions in that document's
    // text and not characters of the XML.
    wxRichTextBuffer shown;
    ASSERT_TRUE(LoadBufferFromXMLString(shown, asked.context)) << asked.context;
    EXPECT_EQ(4, asked.length);
    // The end of a wxRichTextRange is inclusive, hence the minus one: the word at 46 with length 4
    // covers 46 to 49.
    EXPECT_EQ("catt", shown.GetTextForRange(wxRichTextRange(asked.offset, asked.offset + asked.length - 1)));
}

// A word ending in an apostrophe ("cat'") leaves a lone apostrophe behind it; the words after it are still
// checked (the check ended there, saying it was complete).
TEST_F(OutlineSpellingTest, TheWordsAfterAnApostropheAtAWordsEndAreChecked)
{
    const wxString xml = OutlineSpellingXml({{"the cat' mat teh"}});
    // One reply is queued for the one word that is wrong, which stands after the apostrophe.
    ui->Then(SpellActionReplace, "the");
    const wxString result = engine.CheckSpelling(xml);
    EXPECT_EQ(ui->AskedWords(), (std::vector<wxString>{"teh"}));
    wxString paragraphStyle;
    wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_DEFAULT;
    // The apostrophe itself stays in the text, and the replacement lands on the last word.
    const std::vector<OutlineSpellingRun> expected = {{"the cat' mat the"}};
    EXPECT_EQ(OutlineSpellingReadRuns(result, paragraphStyle, alignment), expected);
}
