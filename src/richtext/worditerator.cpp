/*
 * Steps through the paragraphs of a container character by character to deliver its words, and
 * adds helpers for child ordinals, flat text positions, attributes, object removal and XML
 * prefixes. The iterator keeps the current paragraph node, a cached copy of that paragraph's text
 * and a buffer position, and these three must stay in step. Start has to run first; after that
 * GetNextWord skips separators and dotted tokens and collects one word per call. The flat-text
 * helpers pair up: an index into GetBoxTextWithPlaceholders is turned back into a position by
 * FindBoxPosition.
 */
#include "richtext/worditerator.h"

#include "foundation/files/checkedxml.h"
#include "foundation/files/datastreams.h"
#include "richtext/objectiterator.h"
#include "richtext/textutilities.h"

#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {

// This is U+001D, a member of the word separator set, so a picture between two letters splits the
// word.
constexpr wxChar kWordIteratorObjectChar = 29;
constexpr wxChar kBoxPlaceholderChar = 1;

// Each text run's text and the placeholder over every other child's length.
wxString WordIteratorChildrenText(wxRichTextParagraph* para, wxChar placeholder)
{
    wxString text;
    for (wxRichTextObjectList::compatibility_iterator node = para->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        wxRichTextObject* child = node->GetData();
        // Every child adds as many characters as its range is long, which keeps text index plus
        // paragraph start equal to the buffer position. The length check also keeps a negative
        // length from turning into a huge unsigned count.
        if (auto* run = dynamic_cast<wxRichTextPlainText*>(child))
            text += run->GetText();
        else if (child->GetRange().GetLength() > 0)
            text.append(static_cast<size_t>(child->GetRange().GetLength()), placeholder);
    }
    return text;
}

bool WordIteratorIsAddressChar(wxUniChar ch)
{
    return wxRichTextAddressChars().Find(ch) != wxNOT_FOUND;
}

// Calls the function with each paragraph of the container's paragraph walk, until it answers false.
template <typename Function>
void ForEachBoxParagraph(wxRichTextObject* container, Function function)
{
    wxRichTextObjectIterator it(container);
    for (it.FirstParagraph(); it.IsParagraph(); it.NextParagraph())
        if (!function(it.GetParagraph()))
            return;
}

bool ParagraphRangeOverlaps(const wxRichTextRange& a, const wxRichTextRange& b)
{
    return !a.IsOutside(b);
}

} // namespace

wxRichTextWordIterator::wxRichTextWordIterator()
{
    // The shared character sets are built here at the latest.
    wxRichTextWordSeparators();
    wxRichTextApostrophes();
    wxRichTextAddressChars();
}

// Null both when the walk has no current node and when the current child is not a paragraph.
wxRichTextParagraph* wxRichTextWordIterator::GetParagraph() const
{
    return m_node ? dynamic_cast<wxRichTextParagraph*>(m_node->GetData()) : nullptr;
}

// The added line feed stands for the paragraph's own end position, so that position has a
// character too.
wxString wxRichTextWordIterator::GetParagraphText(wxRichTextParagraph* para)
{
    return para ? WordIteratorChildrenText(para, kWordIteratorObjectChar) + wxS("\n") : wxString(wxS("\n"));
}

bool wxRichTextWordIterator::Start()
{
    m_position = -1;
    if (!m_container)
        return false;
    // An empty node tells NextParagraph to take the container's first child.
    m_node = wxRichTextObjectList::compatibility_iterator();
    return NextParagraph();
}

bool wxRichTextWordIterator::NextParagraph()
{
    if (!m_container)
        return false;
    // Stepping past the last child leaves the node empty, so another call would begin again at the
    // first paragraph. A child that is not a paragraph ends the walk. In both cases the text and
    // position keep their old values.
    m_node = m_node ? m_node->GetNext() : m_container->GetChildren().GetFirst();
    wxRichTextParagraph* para = GetParagraph();
    if (!para)
        return false;
    m_text = GetParagraphText(para);
    m_position = para->GetRange().GetStart();
    return true;
}

// Needed after the current paragraph has been edited, because GetChar reads the cached text. The
// position is not adjusted.
void wxRichTextWordIterator::RefreshParagraphText()
{
    if (wxRichTextParagraph* para = GetParagraph())
        m_text = GetParagraphText(para);
}

// The container's last position does not count as valid. It is the end of the last paragraph, so
// loops on this test stop there instead of stepping out of the container.
bool wxRichTextWordIterator::IsValid() const
{
    return m_container && m_position != -1 && m_position < m_container->GetOwnRange().GetEnd();
}

wxString wxRichTextWordIterator::GetChar() const
{
    wxRichTextParagraph* para = GetParagraph();
    if (!para || m_position == -1)
        return wxString();
    const wxRichTextRange range = para->GetRange();
    if (m_position < range.GetStart() || m_position > range.GetEnd())
        return wxString();
    const size_t index = static_cast<size_t>(m_position - range.GetStart());
    return index < m_text.length() ? wxString(m_text[index]) : wxString();
}

bool wxRichTextWordIterator::Next()
{
    wxRichTextParagraph* para = GetParagraph();
    if (m_position == -1 || !para || m_position < para->GetRange().GetStart())
        return false;
    // The end position is still read as a line feed before the step into the next paragraph, so
    // words cannot join across paragraphs.
    if (m_position >= para->GetRange().GetEnd())
        return NextParagraph();
    ++m_position;
    return true;
}

bool wxRichTextWordIterator::IsWhitespace(wxUniChar ch)
{
    const wxUint32 code = ch.GetValue();
    return code == '\t' || code == '\n' || code == ' ' || code == 0xA0 || code == 0x2006 || code == 0x2009 ||
           code == 0x202F;
}

bool wxRichTextWordIterator::IsSeparator(wxUniChar ch)
{
    return wxRichTextWordSeparators().Find(ch) != wxNOT_FOUND;
}

// True means that it stopped at other text or that the position was no longer valid, so callers
// still have to check for a character.
bool wxRichTextWordIterator::SkipWhitespace()
{
    while (IsValid())
    {
        const wxString ch = GetChar();
        if (ch.empty())
            return false;
        if (!IsWhitespace(ch[0]))
            return true;
        if (!Next())
            return false;
    }
    return true;
}

bool wxRichTextWordIterator::SkipSeparators()
{
    while (IsValid())
    {
        const wxString ch = GetChar();
        // A position without a character is passed over like a separator.
        if (!ch.empty() && !IsSeparator(ch[0]))
            break;
        if (!Next())
            break;
    }
    return true;
}

// Passes over file names and addresses, which should not be taken as words. For "notes.txt now"
// the run is 9 characters with the point at index 5, so the position moves on by 9 and then over
// the space. "end." is not skipped, because its point is the last character.
bool wxRichTextWordIterator::SkipDottedToken()
{
    wxRichTextParagraph* para = GetParagraph();
    if (!para || m_position == -1 || m_position < para->GetRange().GetStart())
        return false;
    size_t index = static_cast<size_t>(m_position - para->GetRange().GetStart());
    wxString run;
    for (; index < m_text.length(); ++index)
    {
        const wxUniChar ch = m_text[index];
        // The paragraph's closing line feed is white space, so the run stays within the paragraph.
        if (IsWhitespace(ch) || (ch.GetValue() > 127 && !WordIteratorIsAddressChar(ch)))
            break;
        run += ch;
    }
    const int point = run.Find(wxS('.'));
    // The first test also catches a run without a point, even an empty one, before length() - 1 is
    // computed.
    if (point < 1 || static_cast<size_t>(point) >= run.length() - 1 || run[point - 1].GetValue() >= 128 ||
        run[point + 1].GetValue() >= 128)
        return false;
    m_position += static_cast<long>(run.length());
    SkipSeparators();
    return true;
}

// Returns the next word and its range, leaving the position behind the separator that ended it. A
// lone apostrophe gives an empty word, so emptiness alone does not show that the text is used up.
wxString wxRichTextWordIterator::GetNextWord(wxRichTextRange& range)
{
    SkipSeparators();
    // Each skipped token may be followed directly by another one.
    while (SkipDottedToken())
    {
    }
    range = wxRichTextRange(m_position, m_position);
    wxString word;
    while (IsValid())
    {
        const wxString ch = GetChar();
        if (ch.empty())
            break;
        if (IsSeparator(ch[0]))
        {
            Next();
            break;
        }
        word += ch;
        // The end follows the last character taken, so the separator stays outside the range.
        range.SetEnd(m_position);
        if (!Next())
            break;
    }
    const wxString& trim = wxRichTextApostrophes();
    // One apostrophe is trimmed at each end, and the range shrinks with the word: "dogs'" at 20 to
    // 24 becomes "dogs" at 20 to 23.
    if (!word.empty() && trim.Find(word[0]) != wxNOT_FOUND)
    {
        word.Remove(0, 1);
        range.SetStart(range.GetStart() + 1);
    }
    if (!word.empty() && trim.Find(word.Last()) != wxNOT_FOUND)
    {
        word.RemoveLast();
        range.SetEnd(range.GetEnd() - 1);
    }
    // The possessive follows the word's last apostrophe, of whichever kind the editor typed.
    const size_t apostrophe = word.find_last_of(trim);
    // The "s" must be the last letter: "Anna's" at 30 to 35 becomes "Anna" at 30 to 33. The
    // position already lies behind the whole word, so the cut part is not read again.
    if (apostrophe != wxString::npos && apostrophe + 2 == word.length() &&
        wxTolower(word.Last()) == wxS('s'))
    {
        word.Truncate(apostrophe);
        range.SetEnd(range.GetEnd() - 2);
    }
    return word;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextLineNumbers, wxObject);

wxRichTextLineNumbers::~wxRichTextLineNumbers()
{
    delete m_map;
}

// Numbers the direct children from 0 in their order. The map is keyed by object pointer, so it
// must be built again after children are added or removed. A null container leaves an empty map
// and a count of 0.
void wxRichTextLineNumbers::Build(wxRichTextCompositeObject* container)
{
    delete m_map;
    m_map = new wxRichTextObjectOrdinalMap(101);
    m_count = 0;
    if (!container)
        return;
    for (wxRichTextObjectList::compatibility_iterator node = container->GetChildren().GetFirst(); node;
         node = node->GetNext())
        (*m_map)[node->GetData()] = m_count++;
}

// Answers -1 for an object that was not a direct child at the last Build.
int wxRichTextLineNumbers::GetOrdinal(wxRichTextObject* child) const
{
    if (!m_map)
        return -1;
    const auto found = m_map->find(child);
    return found == m_map->end() ? -1 : found->second;
}

wxString GetBoxTextWithPlaceholders(wxRichTextObject* container)
{
    wxString text;
    ForEachBoxParagraph(container, [&](wxRichTextParagraph* para) {
        // The extra placeholder stands for the paragraph's end position, which keeps the text in
        // step with the paragraph lengths that FindBoxPosition adds up.
        text << WordIteratorChildrenText(para, kBoxPlaceholderChar) << kBoxPlaceholderChar;
        return true;
    });
    return text;
}

// With paragraphs at 0 to 4 and 5 to 9, index 7 is past the first length of 5, so the second gives
// 5 + 7 - 5 = 7. The outputs are not touched when the index lies beyond the text.
bool FindBoxPosition(wxRichTextObject* container, long index, wxRichTextObject*& foundContainer, long& position)
{
    long before = 0;
    bool found = false;
    ForEachBoxParagraph(container, [&](wxRichTextParagraph* para) {
        const long length = para->GetRange().GetLength();
        // An index equal to the running total still falls to the earlier paragraph and gives one
        // past its end; this also covers the index just behind the whole text.
        if (index <= before + length)
        {
            foundContainer = container;
            position = para->GetRange().GetStart() + index - before;
            found = true;
            return false;
        }
        before += length;
        return true;
    });
    return found;
}

// The first child that overlaps the range sets the attributes, and the others must equal them. On
// false, attr still holds those of the first child. When nothing overlaps, the answer is true with
// default attributes.
bool GetUniformAttributes(wxRichTextObject* container, const wxRichTextRange& range, wxRichTextAttr& attr)
{
    attr = wxRichTextAttr();
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(container);
    if (!composite)
        return true;
    bool first = true;
    for (wxRichTextObjectList::compatibility_iterator node = composite->GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* para = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!para || para->GetChildCount() == 0 || !ParagraphRangeOverlaps(para->GetRange(), range))
            continue;
        for (wxRichTextObjectList::compatibility_iterator child = para->GetChildren().GetFirst(); child;
             child = child->GetNext())
        {
            if (!ParagraphRangeOverlaps(child->GetData()->GetRange(), range))
                continue;
            const wxRichTextAttr childAttr(child->GetData()->GetAttributes());
            if (first)
            {
                attr = childAttr;
                first = false;
            }
            else if (!(childAttr == attr))
                return false;
        }
    }
    return true;
}

bool RemoveObjectAndEmptyParent(wxRichTextObject* obj)
{
    auto* parent = obj ? dynamic_cast<wxRichTextCompositeObject*>(obj->GetParent()) : nullptr;
    if (!parent)
        return false;
    // Deletes the object, so the caller's pointer is invalid afterwards.
    parent->RemoveChild(obj, true);
    auto* grandParent = dynamic_cast<wxRichTextCompositeObject*>(parent->GetParent());
    // An emptied parent goes too, unless it is the grandparent's only child, so this step never
    // empties the grandparent.
    if (parent->GetChildCount() == 0 && grandParent && grandParent->GetChildCount() > 1)
        grandParent->RemoveChild(parent, true);
    return true;
}

bool SelectObject(wxRichTextCtrl* ctrl, wxRichTextObject* obj)
{
    if (!ctrl || !obj)
        return false;
    const wxRichTextRange range = obj->GetRange();
    // Setting the insertion point clears the selection, so it has to come before SetSelection.
    ctrl->SetInsertionPoint(range.GetStart());
    // The end is exclusive: an object at position 7 is selected as (7, 8).
    ctrl->SetSelection(range.GetStart(), range.GetEnd() + 1);
    return true;
}

wxString TextBeforeFirstTab(const wxString& text)
{
    // Text without a tab comes back whole.
    return text.BeforeFirst(wxS('\t'));
}

// Turns the root's first namespace declaration into the default one and strips its prefix from the
// node names, so an "o:a" root declaring "xmlns:o" becomes "a" with a plain "xmlns". The caller's
// text is replaced only after a successful save.
bool FlattenXmlNamespaces(wxString& xml)
{
    wxXmlDocument doc;
    if (!wxLoadXmlTextChecked(doc, xml))
        return false;
    wxXmlNode* root = doc.GetRoot();
    wxString prefix;
    int declarations = 0;
    wxXmlAttribute* previous = nullptr;
    for (wxXmlAttribute* attribute = root->GetAttributes(); attribute;)
    {
        wxXmlAttribute* next = attribute->GetNext();
        const wxString name = attribute->GetName();
        if (name == wxS("xmlns") || (name.StartsWith(wxS("xmlns")) && name.Contains(wxS(":"))))
        {
            if (++declarations == 1)
            {
                if (name != wxS("xmlns"))
                {
                    prefix = name.AfterFirst(wxS(':'));
                    attribute->SetName(wxS("xmlns"));
                }
            }
            else
            {
                // Unlinks a further declaration before deleting it. The continue leaves previous
                // on the last attribute kept, so several removals in a row stay linked correctly.
                if (previous)
                    previous->SetNext(next);
                else
                    root->SetAttributes(next);
                attribute->SetNext(nullptr);
                delete attribute;
                attribute = next;
                continue;
            }
        }
        previous = attribute;
        attribute = next;
    }
    // The first declaration had no prefix, or there was none, so the caller's text stays as it
    // was.
    if (prefix.empty())
        return true;
    wxArrayString prefixes;
    prefixes.Add(prefix);
    StripXmlNamespacePrefixes(root, prefixes);
    wxStringOutputStream output;
    if (!doc.Save(output))
        return false;
    xml = output.GetString();
    return true;
}

// The image objects stay in the tree; only their stored image data is dropped.
void ReleaseImageBlocks(wxRichTextObject* container)
{
    wxRichTextObjectIterator it(container);
    for (it.First(); it.IsCurrentObjectIncluded(); it.Next())
        if (auto* image = dynamic_cast<wxRichTextImage*>(it.GetObject()))
            image->GetImageBlock().Clear();
}
