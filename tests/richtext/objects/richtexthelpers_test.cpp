/*
 * Checks the free helper functions for rich text: counting words, classifying characters,
 * converting hex digits, walking the object tree, completing colour pairs and storing variants.
 * Most checks are plain calls on literal input, and no fixture is shared between the tests. The
 * tree test is a sequence, though: ranges must be updated before text is read by position, and
 * deleting the held picture changes the tree for the checks after it. The stream test writes
 * records and reads them back in the same order and with the same format flag.
 */
#include "richtext/objects/richtexthelpers.h"

#include "values/binarystream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/settings.h>
#include <wx/variant.h>

TEST(RichTextHelpersText, CountWords)
{
    // Hyphens count as part of a word but do not make one by themselves: in the fourth row
    // "--leading", "and", "in-word" and "hyphens" are the four words and the last "-" adds none.
    // U+2019 holds "It's" together as the plain apostrophe does, whereas U+2018 splits "split"
    // from "word".
    const struct
    {
        const wchar_t* text;
        int words;
        // Length in UTF-16 code units whatever the size of wchar_t, which is why the row with
        // U+1F4DD expects 1 + 2 + 1 = 4.
        int units;
    } cases[] = {
        {L"", 0, 0},
        {L" ,.;\t\n", 0, 6},
        {L"one two  three", 3, 14},
        {L"--leading and in-word hyphens -", 4, 31},
        {L"It\u2019s one word", 3, 13},
        {L"It's one word", 3, 13},
        {L"\u2018split\u2018word", 2, 11},
        {L"abc\u4e00\u4e01", 2, 5},  // the Latin word ends after the first ideograph
        {L"\u4e00\u4e01\u4e02", 3, 3},
        {L"2026 words", 2, 10},
        {L"end\u3002next", 2, 8},
        {L"a\U0001F4DDb", 1, 4},  // a character above U+FFFF is two units
    };
    for (const auto& c : cases)
    {
        // Starting at 5 instead of 0 shows that CountWords adds to the caller's counter and does
        // not overwrite it.
        int units = 5;
        EXPECT_EQ(c.words, CountWords(c.text, units)) << wxString(c.text).utf8_string();
        EXPECT_EQ(5 + c.units, units) << wxString(c.text).utf8_string();
    }
    int counter = 0;
    EXPECT_EQ(2, CountTextWords(wxS("two words"), counter));
}

TEST(RichTextHelpersText, ClassesAndSmallTexts)
{
    EXPECT_TRUE(IsXmlText(wxS("<?xml version=\"1.0\"?>")));
    EXPECT_FALSE(IsXmlText(wxS("<?XML version=\"1.0\"?>")));
    EXPECT_FALSE(IsXmlText(wxS("<?xm")));

    wxString face = wxS("Times");
    // The name is replaced in place and the result tells whether that happened. An unmapped name,
    // such as "helvetica" below, is left as it was.
    EXPECT_TRUE(MapFontFaceName(face));
    EXPECT_EQ(wxS("Times New Roman"), face);
    face = wxS("Courier");
    EXPECT_TRUE(MapFontFaceName(face));
    EXPECT_EQ(wxS("Courier New"), face);
    face = wxS("helvetica");
    EXPECT_FALSE(MapFontFaceName(face));
    EXPECT_EQ(wxS("helvetica"), face);

    wxString text = wxS("Salt & Pepper & Co");
    ReplaceAmpersandWithAnd(text);
    EXPECT_EQ(wxS("Salt And Pepper And Co"), text);

    // Character 29 (0x1D) is the line break character inside wxRichText content. Passing true as
    // the second argument lets it through, while other control characters are still reported.
    EXPECT_TRUE(IsControlChar(29));
    EXPECT_FALSE(IsControlChar(29, true));
    EXPECT_FALSE(IsControlChar('\t'));
    EXPECT_TRUE(IsControlChar(1, true));
    wxChar found = 0;
    // The tab is skipped and the first hit is returned, 29. With the flag set the search passes
    // over 29 as well and ends at 2.
    EXPECT_TRUE(FindControlChar(wxS("ab\tc\x1D\x02"), found));
    EXPECT_EQ(29, found);
    EXPECT_TRUE(FindControlChar(wxS("ab\tc\x1D\x02"), found, true));
    EXPECT_EQ(2, found);
    EXPECT_FALSE(FindControlChar(wxS("plain\r\n"), found));

    EXPECT_TRUE(IsWordSeparator(0x2018));
    // U+2019 doubles as an apostrophe inside words, so it must not separate them, yet it still
    // counts as punctuation below.
    EXPECT_FALSE(IsWordSeparator(0x2019));
    EXPECT_TRUE(IsWordSeparator(0x201A));
    EXPECT_FALSE(IsWordSeparator('-'));
    EXPECT_TRUE(IsPunctuation(0x2019));
    EXPECT_TRUE(IsPunctuation('\''));
    EXPECT_TRUE(IsSentenceEnd(0x201D));
    EXPECT_FALSE(IsSentenceEnd(','));
    EXPECT_TRUE(IsHyphenChar(0x2011));
    // The ideographic class reaches beyond real ideographs to the square U+25A0, but the
    // ideographic full stop U+3002 stays out, so it can separate words without being counted as
    // one.
    EXPECT_TRUE(IsIdeographic(0x25A0));
    EXPECT_FALSE(IsIdeographic(0x3002));
    EXPECT_TRUE(IsWordCharOrHyphen('-'));
    EXPECT_TRUE(IsWordCharOrHyphen('7'));
    EXPECT_FALSE(IsWordCharOrHyphen('_'));
    EXPECT_TRUE(IsSpaceChar(0x202F));
    EXPECT_FALSE(IsSpaceChar('\r'));
    // False only when the text is exactly that one character; a longer or an empty text differs.
    EXPECT_FALSE(DiffersFromChar('x', wxS("x")));
    EXPECT_TRUE(DiffersFromChar('x', wxS("xx")));
    EXPECT_TRUE(DiffersFromChar('x', wxString()));
}

TEST(RichTextHelpersHex, DigitsBothWays)
{
    // Room for four digits and the terminating zero. The conversions write digits alone, so the
    // zero set here is what ends the string.
    wxChar digits[5] = {0};
    WordToHexDigits(0xD83D, digits);
    EXPECT_EQ(wxS("D83D"), wxString(digits));
    // A byte fills just the first two places: "D83D" becomes "0A3D", with the last two digits left
    // from the call before.
    ByteToHexDigits(0x0A, digits);
    EXPECT_EQ(wxS("0A3D"), wxString(digits));
    EXPECT_EQ(0xD83D, HexDigitsToWord(L"D83D"));
    EXPECT_EQ(0xD83D, HexDigitsToWord(L"d83d"));
    EXPECT_EQ(0xAF, HexDigitsToByte(L"aF"));
    EXPECT_EQ(wxChar(0x48), wxRichTextHexQuadToChar(L"0048"));
}

TEST(RichTextHelpersObjects, PathsAndParagraphs)
{
    wxRichTextParagraphLayoutBox box;
    // AppendChild hands both paragraphs to the box, which deletes them when it goes out of scope.
    auto* first = new wxRichTextParagraph(&box);
    auto* second = new wxRichTextParagraph(&box);
    box.AppendChild(first);
    box.AppendChild(second);
    EXPECT_TRUE(AppendTextObject(first, wxS("Hello")));
    auto* picture = new wxRichTextImage(wxImage(2, 2), second);
    EXPECT_TRUE(AppendChildObject(second, picture));
    // A picture cannot hold children, so the append is refused.
    EXPECT_FALSE(AppendTextObject(picture, wxS("no")));
    // Positions are valid only after this call. "Hello" then takes 0 to 4, and the inclusive range
    // (1, 3) below gives "ell".
    box.UpdateRanges();

    EXPECT_EQ(wxS("Hello"), GetObjectText(first));
    EXPECT_EQ(wxS("ell"), GetObjectText(first, wxRichTextRange(1, 3)));
    EXPECT_EQ(wxS("ell"), GetObjectTextForRange(first, wxRichTextRange(1, 3)));
    EXPECT_EQ(first, GetFirstParagraph(&box));
    EXPECT_EQ(second, GetLastParagraph(&box));
    // The search looks at the children, not at the object itself, so a paragraph holding just text
    // has no first paragraph.
    EXPECT_EQ(nullptr, GetFirstParagraph(first));
    EXPECT_TRUE(IsAncestorOf(picture, &box));
    EXPECT_TRUE(IsAncestorOf(picture, second));
    EXPECT_FALSE(IsAncestorOf(picture, first));
    EXPECT_FALSE(IsAncestorOf(picture, nullptr));

    // A path is a list of zero-based child indexes joined by full stops; the empty path is the
    // starting object itself.
    EXPECT_EQ(&box, FindParagraphByPath(&box, wxString()));
    EXPECT_EQ(second, FindParagraphByPath(&box, wxS("1")));
    EXPECT_EQ(nullptr, FindParagraphByPath(&box, wxS("2")));    // index equal to the child count
    EXPECT_EQ(nullptr, FindParagraphByPath(&box, wxS("0.0")));  // reaches a text run
    EXPECT_EQ(nullptr, FindParagraphByPath(&box, wxS("x")));
    EXPECT_EQ(nullptr, FindParagraphByPath(&box, wxS("0.")));

    wxRichTextObjectHolder holder(picture);
    EXPECT_FALSE(holder.IsParagraph());
    // Deleting takes the picture out of its parent and clears the holder, so a second call finds
    // nothing and returns false. The picture pointer is dangling from here on and must not be used
    // again.
    EXPECT_TRUE(DeleteHeldObject(holder));
    EXPECT_EQ(nullptr, holder.GetObject());
    EXPECT_EQ(0u, second->GetChildCount());
    EXPECT_FALSE(DeleteHeldObject(holder));
    holder.SetObject(&box);
    EXPECT_TRUE(holder.IsParagraphLayoutBox());
    EXPECT_EQ(nullptr, holder.GetParagraph());
}

TEST(RichTextHelpersColours, PairsAndPageStart)
{
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour windowText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    wxColour background, text;
    // With neither colour set, both come from the system's window colours.
    EXPECT_TRUE(CompleteColourPair(background, text));
    EXPECT_EQ(window, background);
    EXPECT_EQ(windowText, text);

    background = *wxBLACK;
    text = wxColour();
    CompleteColourPair(background, text);
    EXPECT_EQ(*wxWHITE, text);
    // The missing text colour does not follow brightness: pure black gets white text, but this
    // dark blue gets black.
    background = wxColour(0x12, 0x34, 0x56);
    text = wxColour();
    CompleteColourPair(background, text);
    EXPECT_EQ(*wxBLACK, text);
    background = wxColour();
    text = *wxBLACK;
    CompleteColourPair(background, text);
    // The result depends on the desktop theme. Where the system's window text is black its window
    // colour fits as the partner, otherwise white is used.
    EXPECT_EQ(windowText == *wxBLACK ? window : *wxWHITE, background);
    background = wxColour();
    text = wxColour(0x80, 0, 0);
    CompleteColourPair(background, text);
    EXPECT_EQ(*wxBLACK, background);

    EXPECT_EQ(wxS("<html><head><meta charset=\"UTF-8\"></head><body bgcolor=\"#FFFFF0\" text=\"#1A2B3C\">"),
              MakeHtmlPageStart(wxColour(0xFF, 0xFF, 0xF0), wxColour(0x1A, 0x2B, 0x3C)));
}

TEST(RichTextHelpersStreams, TheChooserAnswersWhatTheChosenStreamAnswers)
{
    // Both record formats must give the same answers. The flag has to be the same for writing and
    // reading.
    for (bool typed : {true, false})
    {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        // The precision setting is not stored in the stream, so the reader below must make the
        // same call.
        data.UseBasicPrecisions();
        EXPECT_TRUE(WriteVariantRecord(wxVariant(wxS("text"), wxS("name")), out, data, typed));
        EXPECT_TRUE(WriteVariantRecord(wxVariant(42L, wxS("number")), out, data, typed));
        // The end record is what makes the last read below return false instead of yielding
        // another value.
        EXPECT_TRUE(WriteVariantEndRecord(out, data, typed));

        wxMemoryInputStream in(out);
        wxDataInputStream input(in);
        input.UseBasicPrecisions();
        wxVariant value;
        ASSERT_TRUE(ReadVariantRecord(value, in, input, wxS("name"), typed)) << typed;
        EXPECT_EQ(wxS("name"), value.GetName());
        EXPECT_EQ(wxS("text"), value.GetString());
        ASSERT_TRUE(ReadVariantRecord(value, in, input, wxS("number"), typed));
        EXPECT_EQ(42L, value.GetLong());
        EXPECT_FALSE(ReadVariantRecord(value, in, input, wxString(), typed));
    }
}
