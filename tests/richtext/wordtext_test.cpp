// Word iterator, text utilities and text analysis.
#include "treehelpers.h"

#include "richtext/textanalysis.h"
#include "richtext/textutilities.h"
#include "richtext/worditerator.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <clocale>
#include <set>

namespace {

// Letters beyond ASCII need a UTF-8 character type for iswalnum, as the application sets it.
class WordTextLocale
{
public:
    // Tries C.UTF-8 first and en_US.UTF-8 second, since not every system has both. If neither
    // exists, setlocale changes nothing and the old character type stays in force.
    WordTextLocale()
    {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        // The name is copied because the buffer setlocale returns may be overwritten by the next
        // setlocale call.
        m_saved = current ? current : "C";
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
    // The locale is process-wide, so it is put back at the end of the scope to keep one test from
    // influencing the next.
    ~WordTextLocale() { std::setlocale(LC_CTYPE, m_saved.c_str()); }

private:
    std::string m_saved;
};

// Decodes the bytes as UTF-8 whatever the current locale is, so the non-ASCII test strings do not
// depend on WordTextLocale.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// The paragraph owns the new picture, so the returned pointer must not be deleted by the caller.
// Ranges are not updated here; a caller that needs positions has to do that itself.
wxRichTextImage* AddPicture(wxRichTextParagraph* para)
{
    wxImage image(2, 2);
    // One pixel is coloured and the other three stay black. Each call encodes the same pixels,
    // which the equality test relies on when it compares two pictures.
    image.SetRGB(0, 0, 200, 10, 10);
    wxRichTextImageBlock block;
    // wxWidgets registers the BMP handler by default, so encoding needs no handler setup.
    block.MakeImageBlock(image, wxBITMAP_TYPE_BMP);
    auto* picture = new wxRichTextImage(block, para);
    para->AppendChild(picture);
    return picture;
}

// A buffer of paragraphs given as parts: text runs, and "#" for a picture.
void FillWordBuffer(wxRichTextBuffer& buffer, const std::vector<std::vector<wxString>>& paragraphs)
{
    for (const auto& parts : paragraphs)
    {
        wxRichTextParagraph* para = qmAddParagraph(buffer);
        for (const wxString& part : parts)
            if (part == "#")
                AddPicture(para);
            else
                qmAddRun(para, part);
    }
    // Positions are valid only after this call, so it runs once the whole tree is built. Each
    // character and each picture takes one position, and each paragraph takes one more for its
    // end: "ab", "#", "cd" takes 2 + 1 + 2 + 1 = 6.
    buffer.UpdateRanges();
}

// Returns null when the index is out of range or the child is no paragraph. Most callers use the
// result unchecked, so the index must match what was put in the buffer.
wxRichTextParagraph* WordPara(wxRichTextBuffer& buffer, size_t index)
{
    return dynamic_cast<wxRichTextParagraph*>(qmChild(&buffer, index));
}

TEST(TextUtilities, EscapesAndHexadecimalText)
{
    EXPECT_EQ(EscapeHtmlText("a & b < c > \"q\" it's"), "a &amp; b &lt; c &gt; &quot;q&quot; it's");
    // Two digits make one character: 48 is H and 69 is i. The odd digit left at the end is
    // dropped.
    EXPECT_EQ(wxRichTextDecodeHexString("48690"), "Hi");
    EXPECT_EQ(wxRichTextDecodeHexString(""), "");
    EXPECT_EQ(wxRichTextDecodeHexString("4a6B"), "Jk");
    EXPECT_EQ(wxRichTextDecodeHexString16("00480069"), "Hi");
    // Here a character takes four digits, so 0048 gives H and the incomplete 006 is dropped.
    EXPECT_EQ(wxRichTextDecodeHexString16("0048006"), "H");
    EXPECT_EQ(wxRichTextDecodeHexString4("00e9"), U("\xc3\xa9"));
    // The same four digits gave the two characters "Jk" when read in pairs above; read as one
    // group they give a single character.
    EXPECT_EQ(wxRichTextDecodeHexString16("4a6B"), wxString(wxUniChar(0x4A6B)));

    EXPECT_EQ(GetFirstToken("  body{"), "body");
    // A token counts only if whitespace or a brace ends it, so text that runs out first gives an
    // empty result.
    EXPECT_EQ(GetFirstToken("single"), "");
    EXPECT_EQ(GetFirstToken("\tp.note \n{ color: red }"), "p.note");
    EXPECT_EQ(GetFirstToken("h1{x} y"), "h1");
}

TEST(TextUtilities, NamespacePrefixes)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "a:b:c");
    auto* child = new wxXmlNode(&root, wxXML_ELEMENT_NODE, "b:d");
    new wxXmlNode(child, wxXML_ELEMENT_NODE, "x:e");
    wxArrayString prefixes;
    prefixes.Add("a");
    prefixes.Add("b");
    // Both listed prefixes come off the one name "a:b:c", and the call reaches child nodes as
    // well. The prefix x is not in the list, so "x:e" keeps it.
    EXPECT_TRUE(StripXmlNamespacePrefixes(&root, prefixes));
    EXPECT_EQ(root.GetName(), "c");
    EXPECT_EQ(child->GetName(), "d");
    EXPECT_EQ(child->GetChildren()->GetName(), "x:e");

    wxString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<w:doc xmlns:w=\"urn:w\" xmlns=\"urn:default\" id=\"7\"><w:p>text</w:p><other/></w:doc>";
    // The prefixed declaration becomes the default one. The former default has to go, since an
    // element cannot carry two xmlns attributes; other attributes such as id survive.
    ASSERT_TRUE(FlattenXmlNamespaces(xml));
    EXPECT_TRUE(xml.Contains("<doc xmlns=\"urn:w\" id=\"7\">")) << xml;
    EXPECT_TRUE(xml.Contains("<p>text</p>")) << xml;
    EXPECT_FALSE(xml.Contains("urn:default")) << xml;
    wxString broken = "<doc><unclosed></doc>";
    // Text that does not parse makes the call fail and leaves the string as it was.
    EXPECT_FALSE(FlattenXmlNamespaces(broken));
    EXPECT_EQ(broken, "<doc><unclosed></doc>");
}

TEST(TextUtilities, SkippingNamedValueBlocks)
{
    // Both encodings of a value block have to be skipped alike, so the whole check runs once for
    // each.
    for (bool typed : {false, true})
    {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        for (int i = 0; i < 3; ++i)
        {
            wxVariant value(static_cast<long>(i), wxString::Format("n%d", i));
            if (typed)
                wxWriteVariant(value, out, data);
            else
                wxWriteVariantBinary(value, data);
        }
        if (typed)
            wxWriteVariantEnd(out, data);
        else
            wxWriteVariantBinaryEnd(data);
        // A marker right behind the block. Reading it back intact shows that the skip consumed the
        // three values and the end mark, and not a byte more.
        data.Write32(0x12345678);

        wxMemoryInputStream in(out);
        wxDataInputStream input(in);
        EXPECT_TRUE(SkipNamedValueBlock(in, input, typed)) << typed;
        EXPECT_EQ(input.Read32(), 0x12345678u) << typed;
        // A block cut short ends the skip too.
        wxMemoryInputStream cut(out.GetOutputStreamBuffer()->GetBufferStart(), 5);
        // The cut stream reads the first 5 bytes of the buffer in place, so out has to outlive it.
        // Since the result is true here too, true does not prove that a complete block was read.
        wxDataInputStream cutData(cut);
        EXPECT_TRUE(SkipNamedValueBlock(cut, cutData, typed));
    }
}

TEST(TextUtilities, FindNextWord)
{
    WordTextLocale locale;
    wxRichTextBuffer buffer;
    FillWordBuffer(buffer, {{" John's "},
                            {U("\xe2\x80\x9cquoted\xe2\x80\x9d")},
                            {"ab", "#", "cd"},
                            {"abc123def"}});
    // The position is both input and output: each call starts at pos and moves it past the word
    // found, so repeated calls walk through the paragraph.
    auto next = [&](size_t paraIndex, long& pos, wxRichTextRange& range) {
        return FindNextWord(WordPara(buffer, paraIndex), pos, range, WordPara(buffer, paraIndex)->GetRange().GetEnd());
    };
    long pos = 0;
    wxRichTextRange range;
    EXPECT_EQ(next(0, pos, range), "John");
    EXPECT_EQ(range, wxRichTextRange(1, 4));
    // In " John's " the word covers 1 to 4, and pos stops on the apostrophe at 5. The next call
    // therefore returns the "s" at 6 as a word of its own, which the word iterator does not do.
    EXPECT_EQ(pos, 5);
    EXPECT_EQ(next(0, pos, range), "s");
    EXPECT_EQ(range, wxRichTextRange(6, 6));

    pos = WordPara(buffer, 1)->GetRange().GetStart();
    const long quoted = pos;
    EXPECT_EQ(next(1, pos, range), "quoted");
    EXPECT_EQ(range, wxRichTextRange(quoted + 1, quoted + 6));

    pos = WordPara(buffer, 2)->GetRange().GetStart();
    const long picture = pos + 2;
    EXPECT_EQ(next(2, pos, range), "ab");
    // A picture directly after a word is counted into its range: "ab" has two letters but the
    // range spans three positions, and pos continues behind the picture.
    EXPECT_EQ(range.GetEnd(), picture);
    EXPECT_EQ(pos, picture + 1);
    EXPECT_EQ(next(2, pos, range), "cd");

    pos = WordPara(buffer, 3)->GetRange().GetStart();
    EXPECT_EQ(next(3, pos, range), "abc");
    EXPECT_EQ(next(3, pos, range), "def");
    // Digits separate words without forming one. After "def" nothing is left, and an empty string
    // signals the end.
    EXPECT_EQ(next(3, pos, range), "");
    EXPECT_EQ(GetNextRichTextWord(WordPara(buffer, 3), pos, range, WordPara(buffer, 3)->GetRange().GetEnd()), "");
}

// All words the iterator yields over the buffer, as "word@first-last".
std::vector<wxString> IteratedWords(wxRichTextBuffer& buffer)
{
    // Start must succeed before words are read; a false result gives an empty list. The iterator
    // crosses paragraph borders by itself, and an empty word ends the loop.
    wxRichTextWordIterator it;
    it.SetContainer(&buffer);
    std::vector<wxString> words;
    if (!it.Start())
        return words;
    wxRichTextRange range;
    for (wxString word = it.GetNextWord(range); !word.empty(); word = it.GetNextWord(range))
        words.push_back(wxString::Format("%s@%ld-%ld", word, range.GetStart(), range.GetEnd()));
    return words;
}

TEST(WordIterator, WordsTable)
{
    WordTextLocale locale;
    const struct
    {
        std::vector<wxString> parts;
        std::vector<const char*> words;
    } cases[] = {
        {{" John's "}, {"John@1-4"}},
        {{"s"}, {"s@0-0"}},
        {{U("\xe2\x80\x98tis the car\xe2\x80\x99")}, {"tis@1-3", "the@5-7", "car@9-11"}},
        {{"abc123def"}, {"abc@0-2", "def@6-8"}},
        {{"see www.example.com now"}, {"see@0-2", "now@20-22"}},
        {{"pi is 3.14 and .net or end."}, {"pi@0-1", "is@3-4", "and@11-13", "net@16-18", "or@20-21", "end@23-25"}},
        {{"ab", "#", "cd"}, {"ab@0-1", "cd@3-4"}},
    };
    for (const auto& c : cases)
    {
        wxRichTextBuffer buffer;
        FillWordBuffer(buffer, {c.parts});
        const std::vector<wxString> words = IteratedWords(buffer);
        std::vector<wxString> expected(c.words.begin(), c.words.end());
        EXPECT_EQ(words, expected) << c.parts[0];
    }
    wxRichTextBuffer buffer;
    FillWordBuffer(buffer, {{"a", "#", "b"}});
    // Character 29 stands in for the picture and a newline for the paragraph end, so each index in
    // the text matches a position: a is 0, the picture 1, b 2 and the end 3.
    EXPECT_EQ(wxRichTextWordIterator::GetParagraphText(WordPara(buffer, 0)), wxString("a") + wxChar(29) + "b\n");
}

TEST(WordIterator, DottedTokens)
{
    wxRichTextBuffer buffer;
    FillWordBuffer(buffer, {{"mail.example.org rest"}, {".com x"}, {"com. x"}, {U("a.\xc3\xa9 x")}});
    wxRichTextWordIterator it;
    it.SetContainer(&buffer);
    ASSERT_TRUE(it.Start());
    // The token fills 0 to 15; the skip also passes the space at 16 and lands on the "r" at 17.
    EXPECT_TRUE(it.SkipDottedToken());
    EXPECT_EQ(it.GetChar(), "r");
    // A leading dot, a dot followed by a space, and a non-ASCII letter after the dot are all
    // refused, and a refusal must leave the position unmoved.
    for (size_t i = 1; i < 4; ++i)
    {
        ASSERT_TRUE(it.NextParagraph());
        const long before = it.GetPosition();
        EXPECT_FALSE(it.SkipDottedToken()) << i;
        EXPECT_EQ(it.GetPosition(), before);
    }
}

// Every word of a 2,000-paragraph buffer with pictures and footnote markers, once each.
TEST(WordIterator, LargeBufferYieldsEveryWordOnce)
{
    WordTextLocale locale;
    wxRichTextBuffer buffer;
    std::vector<std::vector<wxString>> paragraphs;
    // The literal is split before "delta" because d is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    for (int i = 0; i < 2000; ++i)
        paragraphs.push_back({"alpha's beta", "#", U("gamma\xe2\x80\x94" "delta "), "12"});
    FillWordBuffer(buffer, paragraphs);
    // The numeric runs stand for footnote reference marks.
    for (int i = 0; i < 2000; ++i)
        qmChild(WordPara(buffer, i), 3)->GetAttributes().SetURL("object:Citation='12';type='footnote'");

    const std::vector<wxString> words = IteratedWords(buffer);
    // Four words from each of 2000 paragraphs. The "s" after the apostrophe, the picture and the
    // digits add none.
    ASSERT_EQ(words.size(), 8000u);
    // The entries include their positions, so the set detects a word yielded twice from one place
    // even though the same four texts recur throughout.
    std::set<wxString> distinct(words.begin(), words.end());
    EXPECT_EQ(distinct.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i)
    {
        const wxString word = words[i].BeforeFirst('@');
        long first = 0, last = 0;
        words[i].AfterFirst('@').BeforeFirst('-').ToLong(&first);
        words[i].AfterLast('-').ToLong(&last);
        static const char* const expected[] = {"alpha", "beta", "gamma", "delta"};
        EXPECT_EQ(word, expected[i % 4]);
        // Reads the text back from the buffer at the reported range, so a range that is off by
        // even one position fails.
        EXPECT_EQ(buffer.GetTextForRange(wxRichTextRange(first, last)), word) << words[i];
    }
}

TEST(WordIterator, ContainerWalks)
{
    wxRichTextBuffer buffer;
    FillWordBuffer(buffer, {{"ab", "#"}, {"cd\tef"}});
    // Character 1 replaces the picture at 2 and the paragraph ends at 3 and 9, which keeps string
    // indexes equal to buffer positions.
    EXPECT_EQ(GetBoxTextWithPlaceholders(&buffer), wxString("ab") + wxChar(1) + wxChar(1) + "cd\tef" + wxChar(1));

    wxRichTextObject* found = nullptr;
    long position = -1;
    ASSERT_TRUE(FindBoxPosition(&buffer, 5, found, position));
    // There is no nested box here, so the buffer itself is found and the position comes back
    // unchanged.
    EXPECT_EQ(found, &buffer);
    EXPECT_EQ(position, 5);
    EXPECT_FALSE(FindBoxPosition(&buffer, 100, found, position));

    EXPECT_EQ(TextBeforeFirstTab("cd\tef\tgh"), "cd");
    EXPECT_EQ(TextBeforeFirstTab("none"), "none");

    wxRichTextLineNumbers numbers;
    numbers.Build(&buffer);
    // Ordinals start at 0 and exist only after Build; null gives -1.
    EXPECT_EQ(numbers.GetCount(), 2);
    EXPECT_EQ(numbers.GetOrdinal(WordPara(buffer, 1)), 1);
    EXPECT_EQ(numbers.GetOrdinal(nullptr), -1);
    EXPECT_STREQ(wxClassInfo::FindClass("wxRichTextLineNumbers")->GetClassName(), L"wxRichTextLineNumbers");

    // Uniform attributes over runs.
    wxRichTextAttr attr;
    // Positions 4 to 6 lie inside the single run of the second paragraph, so the attributes are
    // uniform.
    EXPECT_TRUE(GetUniformAttributes(&buffer, wxRichTextRange(4, 6), attr));
    qmChild(WordPara(buffer, 0), 0)->GetAttributes().SetFontWeight(wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(GetUniformAttributes(&buffer, wxRichTextRange(0, 1), attr));
    EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);
    // The range 0 to 5 covers the bold "ab" and the plain start of "cd", so no single weight fits.
    EXPECT_FALSE(GetUniformAttributes(&buffer, wxRichTextRange(0, 5), attr));

    // Pictures give up their image blocks.
    auto* picture = dynamic_cast<wxRichTextImage*>(qmChild(WordPara(buffer, 0), 1));
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->GetImageBlock().GetDataSize(), 0u);
    // Only the image data is dropped. The picture object stays in the tree, as the removal by
    // index further down expects.
    ReleaseImageBlocks(&buffer);
    EXPECT_EQ(picture->GetImageBlock().GetDataSize(), 0u);

    // Removing the only run of a paragraph removes the paragraph too while others remain.
    EXPECT_TRUE(RemoveObjectAndEmptyParent(qmChild(WordPara(buffer, 1), 0)));
    EXPECT_EQ(qmChildCount(&buffer), 1u);
    // The picture at index 1 goes before the run at index 0, because removing the run first would
    // shift the picture to index 0.
    EXPECT_TRUE(RemoveObjectAndEmptyParent(qmChild(WordPara(buffer, 0), 1)));
    EXPECT_TRUE(RemoveObjectAndEmptyParent(qmChild(WordPara(buffer, 0), 0)));
    EXPECT_EQ(qmChildCount(&buffer), 1u); // the last paragraph stays
    // The buffer has no parent to be removed from.
    EXPECT_FALSE(RemoveObjectAndEmptyParent(&buffer));
}

TEST(WordIterator, SelectObject)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "select");
    auto* ctrl = new wxRichTextCtrl(frame, wxID_ANY);
    ctrl->WriteText("abc def");
    wxRichTextParagraph* para = WordPara(ctrl->GetBuffer(), 0);
    ASSERT_TRUE(SelectObject(ctrl, qmChild(para, 0)));
    // The control reports a selection with its end one past the last character, so the seven
    // characters at 0 to 6 read as 0 to 7. Ranges of the objects themselves include their last
    // position.
    EXPECT_EQ(ctrl->GetSelectionRange(), wxRichTextRange(0, 7));
    // Destroying the frame also destroys the control inside it, so neither is deleted directly.
    frame->Destroy();
}

TEST(TextAnalysis, WordsAndSentences)
{
    WordTextLocale locale;
    wxRichTextBuffer buffer;
    FillWordBuffer(buffer, {{"hello, world"},
                            {U("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e")},
                            {"a-b c"},
                            {U("Yes!\xe2\x80\x99 No.")},
                            {U("word\xe6\x97\xa5 x")}});
    wxArrayString words;
    wxRichTextRangeList ranges;
    EXPECT_EQ(SplitParagraphIntoWords(WordPara(buffer, 0), words, ranges), 2);
    ASSERT_EQ(words.GetCount(), 2u);
    EXPECT_EQ(words[1], "world");
    EXPECT_EQ(ranges[0], wxRichTextRange(0, 4));
    EXPECT_EQ(ranges[1], wxRichTextRange(7, 11));

    words.Clear();
    ranges.clear();
    // Ideographs need no spaces between them; each of the three counts as a word.
    EXPECT_EQ(SplitParagraphIntoWords(WordPara(buffer, 1), words, ranges), 3);
    EXPECT_EQ(words.GetCount(), 3u);
    words.Clear();
    ranges.clear();
    // A word directly followed by an ideograph: two words in one pass.
    EXPECT_EQ(SplitParagraphIntoWords(WordPara(buffer, 4), words, ranges), 2);
    // The call returned 2 but stored three words, so the size of the array, not the return value,
    // gives the number of words.
    EXPECT_EQ(words.GetCount(), 3u);

    const long cStart = WordPara(buffer, 2)->GetRange().GetStart();
    ranges.clear();
    FindWordOrSentenceRanges(ranges, WordPara(buffer, 2), true);
    ASSERT_EQ(ranges.size(), 2u);
    // The hyphen joins "a-b" into one word of three positions. The last argument selects words
    // when true and sentences when false.
    EXPECT_EQ(ranges[0], wxRichTextRange(cStart, cStart + 2));
    EXPECT_EQ(ranges[1], wxRichTextRange(cStart + 4, cStart + 4));
    ranges.clear();
    FindWordOrSentenceRanges(ranges, WordPara(buffer, 2), true, wxRichTextRange(cStart + 1, cStart + 10));
    ASSERT_EQ(ranges.size(), 2u);
    // The given range clips the result: starting at the hyphen leaves only "-b" of the first word.
    // Its end may lie beyond the paragraph.
    EXPECT_EQ(ranges[0], wxRichTextRange(cStart + 1, cStart + 2));

    const long sStart = WordPara(buffer, 3)->GetRange().GetStart();
    ranges.clear();
    FindWordOrSentenceRanges(ranges, WordPara(buffer, 3), false);
    ASSERT_EQ(ranges.size(), 2u);
    // A closing quote after the end mark belongs to the sentence, so the first one covers 0 to 4.
    // The space at 5 belongs to neither.
    EXPECT_EQ(ranges[0], wxRichTextRange(sStart, sStart + 4));
    EXPECT_EQ(ranges[1], wxRichTextRange(sStart + 6, sStart + 8));

    int chars = 0;
    EXPECT_EQ(CountWordsInRange(&buffer, chars, WordPara(buffer, 0)->GetRange()), 2);
    EXPECT_GT(chars, 0);
    chars = 0;
    EXPECT_GE(CountWordsInRange(&buffer, chars), 9);
}

TEST(TextAnalysis, PathsAndDeepEquality)
{
    wxRichTextBuffer buffer;
    FillWordBuffer(buffer, {{"ab", "cd"}, {"ab", "cd"}});
    // The path lists zero-based child indexes from the root down: paragraph 0, then child 1.
    EXPECT_EQ(GetObjectPath(&buffer, qmChild(WordPara(buffer, 0), 1)), "0.1");
    EXPECT_EQ(GetObjectPath(&buffer, &buffer), "");
    wxRichTextBuffer other;
    // An object outside the given root also yields an empty path, so an empty result does not tell
    // this case from the root itself.
    EXPECT_EQ(GetObjectPath(&other, qmChild(WordPara(buffer, 0), 1)), "");
    EXPECT_EQ(GetNestedParagraphPath(qmChild(WordPara(buffer, 1), 0)), "");

    // Equal text, different ranges.
    EXPECT_FALSE(ObjectsEqual(WordPara(buffer, 0), WordPara(buffer, 1)));
    // The copy constructor duplicates the children and keeps the ranges, so the copy compares
    // equal until its own run is changed.
    wxRichTextParagraph copy(*WordPara(buffer, 0));
    EXPECT_TRUE(ObjectsEqual(WordPara(buffer, 0), &copy));
    dynamic_cast<wxRichTextPlainText*>(qmChild(&copy, 0))->SetText("xy");
    EXPECT_FALSE(ObjectsEqual(WordPara(buffer, 0), &copy));
    EXPECT_TRUE(ObjectsEqual(nullptr, nullptr));
    EXPECT_FALSE(ObjectsEqual(WordPara(buffer, 0), nullptr));

    wxRichTextParagraph pictures(&buffer);
    wxRichTextImage* a = AddPicture(&pictures);
    wxRichTextImage* b = AddPicture(&pictures);
    // Ranges take part in the comparison, so both pictures need the same one before their image
    // data decides the result.
    b->SetRange(a->GetRange());
    EXPECT_TRUE(ObjectsEqual(a, b));
    wxImage red(2, 2);
    red.SetRGB(1, 1, 255, 0, 0);
    // Replaces the data of b only. The size stays 2 by 2, so the pixels alone make the difference.
    b->GetImageBlock().MakeImageBlock(red, wxBITMAP_TYPE_BMP);
    EXPECT_FALSE(ObjectsEqual(a, b));
}

} // namespace
