/*
 * Builds one rich-text XML document from styled paragraphs by saving up to 128 at a time and
 * splicing the results as text. The first batch supplies everything around the paragraph elements,
 * and each later batch adds just the lines between its layout tags. If a batch's layout can't be
 * located, the whole list is saved again in a single pass.
 */
#include "outline/importexport/richtextparagraphs.h"

#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>

#include <algorithm>

namespace
{
constexpr size_t StyledParagraphsBatch = 128;

bool StyledParagraphsSaveBatch(const qmStyledParagraphs& paragraphs, size_t first, size_t end, wxString& xml)
{
    wxRichTextBuffer buffer;
    for (size_t i = first; i < end; i++)
    {
        wxRichTextAttr attr;
        attr.SetParagraphStyleName(paragraphs[i].first);
        // The buffer takes ownership of each appended paragraph.
        buffer.AppendChild(new wxRichTextParagraph(paragraphs[i].second, &buffer, &attr));
    }
    // Appending leaves the ranges unset, so they are computed once, after the loop.
    buffer.UpdateRanges();
    return SaveBufferToXMLString(buffer, xml);
}

// The paragraph elements of a saved batch, whole lines from the one after the paragraph layout's start
// tag to the one before its end tag. Texts are escaped in the XML, so neither tag can occur inside a
// paragraph.
bool StyledParagraphsBody(const wxString& xml, size_t& begin, size_t& end)
{
    const size_t layout = xml.find(wxS("<paragraphlayout"));
    if (layout == wxString::npos)
        return false;
    const size_t tagEnd = xml.find('>', layout);
    const size_t endTag = xml.rfind(wxS("</paragraphlayout>"));
    if (tagEnd == wxString::npos || endTag == wxString::npos || endTag <= tagEnd)
        return false;
    begin = xml.find('\n', tagEnd);
    end = xml.rfind('\n', endTag);
    if (begin == wxString::npos || end == wxString::npos || end < begin)
        return false;
    // Both positions step past their line break, so [begin, end) holds whole lines and is empty
    // when the two are equal.
    begin++;
    end++;
    return true;
}
} // namespace

bool qmSaveStyledParagraphsAsXml(const qmStyledParagraphs& paragraphs, wxString& xml)
{
    xml.clear();
    if (paragraphs.empty())
        return true;
    wxString first;
    const size_t firstEnd = std::min(paragraphs.size(), StyledParagraphsBatch);
    if (!StyledParagraphsSaveBatch(paragraphs, 0, firstEnd, first))
        return false;
    if (firstEnd == paragraphs.size())
    {
        xml = first;
        return true;
    }
    size_t begin = 0, end = 0;
    if (!StyledParagraphsBody(first, begin, end))
        return StyledParagraphsSaveBatch(paragraphs, 0, paragraphs.size(), xml);

    wxString joined = first.Left(end);
    // With 300 paragraphs the loop saves 128 to 255, then 256 to 299.
    for (size_t start = firstEnd; start < paragraphs.size(); start += StyledParagraphsBatch)
    {
        wxString batch;
        if (!StyledParagraphsSaveBatch(paragraphs, start, std::min(paragraphs.size(), start + StyledParagraphsBatch),
                                       batch))
            return false;
        size_t batchBegin = 0, batchEnd = 0;
        if (!StyledParagraphsBody(batch, batchBegin, batchEnd))
            return StyledParagraphsSaveBatch(paragraphs, 0, paragraphs.size(), xml);
        joined += batch.Mid(batchBegin, batchEnd - batchBegin);
    }
    joined += first.Mid(end);
    // Written last, so a later batch that fails to save leaves xml empty.
    xml = joined;
    return true;
}
