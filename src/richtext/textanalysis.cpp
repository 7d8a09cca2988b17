/*
 * Splits paragraph text into words, finds word and sentence ranges, counts words, and locates or
 * compares objects in their tree. The range finders walk the paragraph text by index and feed
 * AnalysisRangeBuilder, which turns each closed run into buffer positions. Splitting goes by
 * separators while range finding goes by letters, digits and hyphens, so the two need not agree on
 * what a word is. The path and comparison functions follow parent and child links and read no
 * paragraph text.
 */
#include "richtext/textanalysis.h"

#include "richtext/contenthelpers.h"
#include "richtext/objectiterator.h"
#include "richtext/objects/richtexthelpers.h"

#include <cstring>
#include <cwctype>
#include <functional>

namespace {

bool IsWideAnalysisChar(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    return (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x25A0 && code <= 0x25FF);
}

bool IsAnalysisSeparator(wxUniChar ch)
{
    return IsWordSeparator(static_cast<wxChar>(ch.GetValue()));
}

// A double quotation mark ends a sentence on its own, and a period does so whatever follows it:
// "1.5 m" gives "1." and "5 m".
bool IsSentenceTerminator(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    return code == '.' || code == '?' || code == '!' || code == '"' || code == 0x201D;
}

// The right single quotation mark may trail a terminator but does not end a sentence itself, since
// it also serves as the apostrophe inside words.
bool IsSentenceCloser(wxUniChar ch)
{
    return IsSentenceTerminator(ch) || ch.GetValue() == 0x2019;
}

// An apostrophe does not count, so "don't" yields two ranges, while "well-known" yields one.
bool IsWordAnalysisChar(wxUniChar ch)
{
    return std::iswalnum(static_cast<wint_t>(ch.GetValue())) || ch == wxS('-');
}

// Builds ranges over a paragraph's text, dropping characters outside the limit.
class AnalysisRangeBuilder
{
public:
    AnalysisRangeBuilder(wxRichTextRangeList& ranges, long paraStart) : m_ranges(ranges), m_paraStart(paraStart) {}

    bool IsOpen() const { return m_first >= 0; }
    void Extend(long index)
    {
        if (m_first < 0)
            m_first = index;
        m_last = index;
    }
    // Does nothing when no run is open, so the finders can call it at every character that breaks
    // a run. Indexes 2 to 4 of a paragraph starting at 100 are stored as (102, 104).
    void Close()
    {
        if (m_first >= 0)
            m_ranges.push_back(wxRichTextRange(m_paraStart + m_first, m_paraStart + m_last));
        m_first = m_last = -1;
    }

private:
    wxRichTextRangeList& m_ranges;
    long m_paraStart;
    // Text indexes, not buffer positions; -1 means that no run is open.
    long m_first = -1;
    long m_last = -1;
};

void FindWordRanges(const wxString& text, AnalysisRangeBuilder& builder, const std::function<bool(long)>& inLimit)
{
    for (size_t i = 0; i < text.length(); ++i)
    {
        // A character outside the limit breaks a run like a space does, so a word cut by the limit
        // keeps just its inner part.
        if (inLimit(static_cast<long>(i)) && IsWordAnalysisChar(text[i]))
            builder.Extend(static_cast<long>(i));
        else
            builder.Close();
    }
    // A word that reaches the end of the text has no later character to close it.
    builder.Close();
}

size_t SkipAnalysisSpaces(const wxString& text, size_t i)
{
    while (i < text.length() && text[i] == wxS(' '))
        ++i;
    return i;
}

// With a paragraph starting at 0, "Hi!? Go." gives (0, 3) and (5, 7): "!" ends the first sentence,
// "?" is drawn into it as a closer, and the space at 4 belongs to neither.
void FindSentenceRanges(const wxString& text, AnalysisRangeBuilder& builder, const std::function<bool(long)>& inLimit)
{
    size_t i = 0;
    while (i < text.length())
    {
        const wxUniChar ch = text[i];
        if (!inLimit(static_cast<long>(i)))
        {
            builder.Close();
            ++i;
            continue;
        }
        // This character ends the open sentence without becoming part of it.
        if (ch.GetValue() == 29)
        {
            builder.Close();
            i = SkipAnalysisSpaces(text, i + 1);
            continue;
        }
        // Placeholders ahead of a sentence stay out of its range; inside an open sentence they
        // fall through to Extend and are kept.
        if (!builder.IsOpen() && ch.GetValue() == wxRICHTEXT_PLACEHOLDER_CHAR)
        {
            ++i;
            continue;
        }
        builder.Extend(static_cast<long>(i));
        ++i;
        if (IsSentenceTerminator(ch))
        {
            while (i < text.length() && inLimit(static_cast<long>(i)) && IsSentenceCloser(text[i]))
                builder.Extend(static_cast<long>(i++));
            builder.Close();
            i = SkipAnalysisSpaces(text, i);
        }
    }
    builder.Close();
}

bool ImageBlocksEqual(wxRichTextImage* a, wxRichTextImage* b)
{
    wxRichTextImageBlock& blockA = a->GetImageBlock();
    wxRichTextImageBlock& blockB = b->GetImageBlock();
    // Equal sizes must be established before the byte comparison, which reads the same length from
    // both blocks.
    if (blockA.GetImageType() != blockB.GetImageType() || blockA.GetDataSize() != blockB.GetDataSize())
        return false;
    return blockA.GetDataSize() == 0 || std::memcmp(blockA.GetData(), blockB.GetData(), blockA.GetDataSize()) == 0;
}

} // namespace

int SplitParagraphIntoWords(wxRichTextParagraph* para, wxArrayString& words, wxRichTextRangeList& ranges)
{
    if (!para)
        return 0;
    const wxString text = GetParagraphTextWithPlaceholders(para);
    const long start = para->GetRange().GetStart();
    int passes = 0;
    size_t i = 0;
    auto addWord = [&](size_t first, size_t last) {
        words.Add(text.Mid(first, last - first + 1));
        ranges.push_back(wxRichTextRange(start + static_cast<long>(first), start + static_cast<long>(last)));
    };
    while (true)
    {
        while (i < text.length() && IsAnalysisSeparator(text[i]))
            ++i;
        if (i >= text.length())
            break;
        if (IsWideAnalysisChar(text[i]))
        {
            addWord(i, i);
            ++i;
            ++passes;
            continue;
        }
        const size_t first = i;
        // The character at first is neither a separator nor wide, so this loop moves at least once
        // and i - 1 cannot fall below first.
        while (i < text.length() && !IsAnalysisSeparator(text[i]) && !IsWideAnalysisChar(text[i]))
            ++i;
        addWord(first, i - 1);
        // The wide character is taken in the same pass: letters, one ideograph, a space and more
        // letters give three words but two passes.
        if (i < text.length() && IsWideAnalysisChar(text[i]))
        {
            addWord(i, i);
            ++i;
        }
        ++passes;
    }
    return passes;
}

bool FindWordOrSentenceRanges(wxRichTextRangeList& ranges, wxRichTextParagraph* para, bool words,
                              const wxRichTextRange& limit)
{
    if (!para)
        return true;
    const wxString text = GetParagraphTextWithPlaceholders(para);
    const long start = para->GetRange().GetStart();
    const bool limited = limit != wxRichTextRange(-1, -1);
    auto inLimit = [&](long index) { return !limited || limit.Contains(start + index); };
    AnalysisRangeBuilder builder(ranges, start);
    if (words)
        FindWordRanges(text, builder, inLimit);
    else
        FindSentenceRanges(text, builder, inLimit);
    return true;
}

int CountWordsInRange(wxRichTextObject* container, int& charCount, const wxRichTextRange& range)
{
    if (!container)
        return 0;
    const bool whole = range == wxRichTextRange(-1, -1);
    int count = 0;
    wxRichTextObjectIterator it(container);
    // Each paragraph is counted by itself, so no word runs across a paragraph end.
    for (it.FirstParagraph(); it.IsParagraph(); it.NextParagraph())
    {
        wxRichTextParagraph* para = it.GetParagraph();
        if (whole || !para->GetRange().IsOutside(range))
            count += CountTextWords(GetObjectTextForRange(para, whole ? para->GetRange() : range), charCount);
    }
    return count;
}

// Climbs from the object and puts each index in front, so child 1 of child 0 first gives "1" and
// then "0.1". A parent chain that ends before the container gives an empty path.
wxString GetObjectPath(wxRichTextObject* container, wxRichTextObject* obj)
{
    if (!container || !obj || obj == container)
        return wxString();
    wxString path;
    for (wxRichTextObject* child = obj; child != container;)
    {
        auto* parent = dynamic_cast<wxRichTextCompositeObject*>(child->GetParent());
        if (!parent)
            return wxString();
        const int index = parent->GetChildren().IndexOf(child);
        if (index == wxNOT_FOUND)
            return wxString();
        path = path.empty() ? wxString::Format(wxS("%d"), index) : wxString::Format(wxS("%d.%s"), index, path);
        child = parent;
    }
    return path;
}

wxString GetNestedParagraphPath(wxRichTextObject* obj)
{
    wxRichTextParagraph* para = dynamic_cast<wxRichTextParagraph*>(obj);
    // An object that is no paragraph is accepted only as the direct child of one.
    if (!para && obj)
        para = dynamic_cast<wxRichTextParagraph*>(obj->GetParent());
    if (!para)
        return wxString();
    // The top-level paragraph: the one whose parent (the buffer) has no parent.
    wxRichTextObject* topParagraph = nullptr;
    for (wxRichTextObject* step = para; step; step = step->GetParent())
        if (dynamic_cast<wxRichTextParagraph*>(step) && step->GetParent() && !step->GetParent()->GetParent())
            topParagraph = step;
    if (!topParagraph || topParagraph == para)
        return wxString();
    return GetObjectPath(topParagraph, para);
}

bool ObjectsEqual(wxRichTextObject* a, wxRichTextObject* b)
{
    if (!a || !b)
        return a == b;
    // The class check has to come first, because the static casts below rely on both objects
    // having the same class. Comparing ranges makes equal content at different positions unequal.
    if (a->GetClassInfo() != b->GetClassInfo() || !(a->GetAttributes() == b->GetAttributes()) ||
        a->GetRange() != b->GetRange())
        return false;
    auto* textA = dynamic_cast<wxRichTextPlainText*>(a);
    if (textA)
        return textA->GetText() == static_cast<wxRichTextPlainText*>(b)->GetText();
    if (auto* imageA = dynamic_cast<wxRichTextImage*>(a))
        return ImageBlocksEqual(imageA, static_cast<wxRichTextImage*>(b));
    // Objects that are neither text, image nor composite are equal once class, attributes and
    // range match.
    auto* compositeA = dynamic_cast<wxRichTextCompositeObject*>(a);
    if (!compositeA)
        return true;
    auto* compositeB = static_cast<wxRichTextCompositeObject*>(b);
    if (compositeA->GetChildCount() != compositeB->GetChildCount())
        return false;
    for (size_t i = 0; i < compositeA->GetChildCount(); ++i)
        if (!ObjectsEqual(compositeA->GetChild(i), compositeB->GetChild(i)))
            return false;
    return true;
}
