/*
 * Moves a rich-text buffer to and from clipboard bytes, and keeps a separate style sheet for later
 * pastes. On a copy the data object serialises its buffer whenever size or bytes are asked for; on
 * a paste SetData builds a new buffer that ReleaseBuffer hands over. Ownership of the buffer's
 * sheet is tracked in a flag that changes along with the buffer. The holder class owns its own
 * sheet and is reached through a static pointer set by its constructor.
 */
#include "richtext/richtextclipboard.h"

#include "richtext/binaryio.h"
#include "richtext/pastestyles.h"

#include <wx/datstrm.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <cstring>

wxRichTextBufferBinaryDataObject::wxRichTextBufferBinaryDataObject(wxRichTextBuffer* buffer, int reserved)
    : wxDataObjectSimple(wxDataFormat(GetRichTextBufferFormatId())),
      m_buffer(buffer),
      m_ownsStyleSheet(buffer && buffer->GetStyleSheet()),
      m_reserved(reserved)
{
}

wxRichTextBufferBinaryDataObject::~wxRichTextBufferBinaryDataObject()
{
    FreeBuffer();
}

void wxRichTextBufferBinaryDataObject::FreeBuffer()
{
    // The buffer does not delete its sheet, so an owned one goes first, and the pointer is cleared
    // so that the buffer is not destroyed while pointing at freed memory.
    if (m_buffer && m_ownsStyleSheet && m_buffer->GetStyleSheet())
    {
        delete m_buffer->GetStyleSheet();
        m_buffer->SetStyleSheet(nullptr);
    }
    delete m_buffer;
    m_buffer = nullptr;
    m_ownsStyleSheet = false;
}

wxRichTextBuffer* wxRichTextBufferBinaryDataObject::ReleaseBuffer()
{
    // Clearing both members leaves FreeBuffer nothing to delete when this object is destroyed
    // later.
    wxRichTextBuffer* buffer = m_buffer;
    m_buffer = nullptr;
    m_ownsStyleSheet = false;
    return buffer;
}

wxDataFormat wxRichTextBufferBinaryDataObject::GetPreferredFormat(Direction) const
{
    return GetFormat();
}

size_t wxRichTextBufferBinaryDataObject::GetDataSize() const
{
    wxRichTextBinaryStorage bytes;
    return m_buffer && bytes.SaveBuffer(m_buffer, true) ? bytes.GetDataSize() : 0;
}

bool wxRichTextBufferBinaryDataObject::GetDataHere(void* buf) const
{
    wxRichTextBinaryStorage bytes;
    if (!buf || !m_buffer || !bytes.SaveBuffer(m_buffer, true))
        return false;
    // No length is passed in, so buf must have room for the size GetDataSize reports, and the
    // buffer must not change between the two calls.
    std::memcpy(buf, bytes.GetData(), bytes.GetDataSize());
    return true;
}

bool wxRichTextBufferBinaryDataObject::SetData(size_t len, const void* buf)
{
    // The old buffer goes before the new bytes are looked at, so a refused payload leaves the
    // object empty rather than with its former content.
    FreeBuffer();
    m_buffer = new wxRichTextBuffer;
    bool ok = false;
    if (buf && len > 0)
    {
        wxMemoryInputStream memory(buf, len);
        wxDataInputStream dataStream(memory);
        wxRichTextBinaryIO io(m_buffer, true);
        ok = io.LoadFile(memory, dataStream);
    }
    // The stream's sheet was set on the new buffer, so it is this object's to delete in every case.
    m_ownsStyleSheet = m_buffer->GetStyleSheet() != nullptr;
    if (!ok)
    {
        // Half a buffer from a damaged or foreign payload would be pasted as if whole.
        wxLogDebug(wxS("Refused a damaged \"%s\" clipboard payload of %zu bytes."), GetRichTextBufferFormatId(), len);
        FreeBuffer();
        return false;
    }
    m_buffer->UpdateRanges();
    return true;
}

wxIMPLEMENT_CLASS(wxRichTextClipboard, wxObject);

wxRichTextClipboard* wxRichTextClipboard::sm_instance = nullptr;

wxRichTextClipboard::wxRichTextClipboard()
{
    sm_instance = this;
}

wxRichTextClipboard::~wxRichTextClipboard()
{
    ClearStyleSheet();
    // When a newer instance has taken over the pointer, destroying an older one must not clear it.
    if (sm_instance == this)
        sm_instance = nullptr;
}

void wxRichTextClipboard::SetStyleSheet(wxRichTextStyleSheet* sheet)
{
    // Setting the kept sheet again would otherwise delete it and then store the dangling pointer.
    if (sheet == m_styleSheet)
        return;
    delete m_styleSheet;
    m_styleSheet = sheet;
}

bool wxRichTextClipboard::CopyStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!sheet)
    {
        ClearStyleSheet();
        return true;
    }
    if (sheet == m_styleSheet)
        return true;
    if (!m_styleSheet)
        m_styleSheet = new wxRichTextStyleSheet;
    m_styleSheet->Copy(*sheet);
    return true;
}

void wxRichTextClipboard::ClearStyleSheet()
{
    delete m_styleSheet;
    m_styleSheet = nullptr;
}

bool wxRichTextClipboard::ImportStyles(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* documentSheet,
                                       wxRichTextStyleSheet* automaticSheet)
{
    return m_styleSheet && ImportContentStyles(m_styleSheet, content, documentSheet, automaticSheet);
}
