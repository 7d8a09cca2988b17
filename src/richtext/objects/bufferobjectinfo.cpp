#include "richtext/objects/bufferobjectinfo.h"

#include "richtext/objects/richtexthelpers.h"
#include "richtext/objects/specialobject.h"
#include "richtext/binaryio.h"
#include "richtext/xmltext.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextxml.h>
#include <wx/strconv.h>

#include <vector>

wxIMPLEMENT_CLASS(wxRichTextBufferObjectInfo, wxObject);

namespace {

bool BufferInfoAllHexDigits(const wxString& text)
{
    for (wxUniChar c : text)
        if (!wxIsxdigit(c) || c.GetValue() >= 128)
            return false;
    return true;
}

// Version 1 and later: four digits per UTF-16 code unit, joined into characters (a lone surrogate makes the
// whole text undecodable, empty, which the XML load then refuses). Earlier: two digits per character.
wxString BufferInfoDecodeContent(const wxString& encoded, int version)
{
    const wxChar* digits = encoded.wc_str();
    const size_t length = encoded.length();
    if (version < 1)
    {
        wxString text;
        text.reserve(length / 2);
        for (size_t i = 0; i + 2 <= length; i += 2)
            text += static_cast<wxChar>(HexDigitsToByte(digits + i));
        return text;
    }
    std::vector<char> bytes;
    bytes.reserve(length / 2);
    for (size_t i = 0; i + 4 <= length; i += 4)
    {
        const int unit = HexDigitsToWord(digits + i);
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    const wxString text(bytes.data(), wxMBConvUTF16BE(), bytes.size());
    // The converter lets broken surrogates through as characters of their own (a lone one, or two low ones
    // joined beyond U+10FFFF), which no later conversion can encode: such content is damaged.
    for (wxUniChar c : text)
        if ((c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF) || c.GetValue() > 0x10FFFF)
            return wxString();
    return text;
}

bool BufferInfoLoadXml(const wxString& xml, wxRichTextBuffer& buffer)
{
    const wxScopedCharBuffer utf8 = xml.utf8_str();
    if (xml.empty() || utf8.length() == 0)
        return false;
    wxMemoryInputStream stream(utf8.data(), utf8.length());
    // Damaged content is refused quietly: the caller keeps what it had, and a box at idle time would only
    // puzzle the writer.
    wxLogNull quiet;
    wxRichTextXMLHandler handler;
    return wxLoadRichTextXmlChecked(handler, buffer, stream);
}

} // namespace

wxRichTextBufferObjectInfo::wxRichTextBufferObjectInfo(const wxRichTextSpecialObject& obj)
{
    Init();
    ReadContentProperties(obj);
}

void wxRichTextBufferObjectInfo::Copy(const wxRichTextBufferObjectInfo& other)
{
    m_content.Copy(other.m_content);
    m_contentVersion = other.m_contentVersion;
}

bool wxRichTextBufferObjectInfo::GetContentCopy(wxRichTextParagraphLayoutBox* box) const
{
    if (box)
    {
        box->wxRichTextParagraphLayoutBox::Copy(m_content);
        box->UpdateRanges();
    }
    return true;
}

bool wxRichTextBufferObjectInfo::SetContentCopy(const wxRichTextParagraphLayoutBox* box)
{
    if (box)
    {
        m_content.Copy(*box);
        m_content.UpdateRanges();
    }
    return true;
}

wxString wxRichTextBufferObjectInfo::GetContentXml() const
{
    wxRichTextBuffer buffer;
    GetContentCopy(&buffer);
    wxString xml;
    if (!SaveBufferToXMLString(&buffer, xml))
        return wxString();
    return WideStringToHex(xml);
}

bool wxRichTextBufferObjectInfo::SetContentFromXml(const wxString& encoded)
{
    if (encoded.empty() || !BufferInfoAllHexDigits(encoded))
        return false;
    wxRichTextBuffer buffer;
    if (BufferInfoLoadXml(BufferInfoDecodeContent(encoded, m_contentVersion), buffer))
    {
        m_content.DeleteChildren();
        SetContentCopy(&buffer);
    }
    return true;
}

void wxRichTextBufferObjectInfo::WriteContentProperties(wxRichTextSpecialObject& obj) const
{
    obj.SetPropertyString(wxS("Content"), GetContentXml());
    obj.SetPropertyString(wxS("Version"), wxS("1"));
}

void wxRichTextBufferObjectInfo::ReadContentProperties(const wxRichTextSpecialObject& obj)
{
    const wxString encoded = obj.GetPropertyString(wxS("Content"));
    m_contentVersion = static_cast<int>(obj.GetPropertyLong(wxS("Version")));
    m_content.DeleteChildren();
    SetContentFromXml(encoded);
}

bool wxRichTextBufferObjectInfo::IsSameAs(const wxRichTextBufferObjectInfo& other) const
{
    return m_contentVersion == other.m_contentVersion && GetContentXml() == other.GetContentXml();
}
