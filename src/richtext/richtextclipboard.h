// Rich text on the desktop clipboard with its style sheet.
//
// wxRichTextBufferBinaryDataObject carries a whole buffer in the binary rich-text stream under the clipboard
// format "wxRichTextBinary". It owns the buffer, and the buffer's style sheet when the sheet came with it
// (buffers do not delete their sheets). A paste constructs one without a buffer, lets the clipboard fill it,
// and takes the buffer with ReleaseBuffer: from then on the caller owns the buffer and its sheet.
//
// SetData answers false, carrying no buffer, for bytes that are no whole stream, so a damaged or foreign
// payload is refused and the paste can go on to the next format.
//
// wxRichTextClipboard is the process-wide holder of the style sheet of the last copied text, so that a paste
// can import the styles the pasted text uses. Get answers null while none is constructed.
#pragma once

#include <wx/dataobj.h>
#include <wx/object.h>

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextParagraphLayoutBox;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;

class wxRichTextBufferBinaryDataObject : public wxDataObjectSimple
{
public:
    // Takes ownership of the buffer (may be null), and of its style sheet when it has one.
    explicit wxRichTextBufferBinaryDataObject(wxRichTextBuffer* buffer = nullptr, int reserved = 0);
    ~wxRichTextBufferBinaryDataObject() override;
    wxRichTextBufferBinaryDataObject(const wxRichTextBufferBinaryDataObject&) = delete;
    wxRichTextBufferBinaryDataObject& operator=(const wxRichTextBufferBinaryDataObject&) = delete;

    // The buffer and the ownership of it and its sheet pass to the caller.
    wxRichTextBuffer* ReleaseBuffer();
    wxRichTextBuffer* GetBuffer() const { return m_buffer; }

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    // The bytes are produced afresh for each call: 0 and false without a buffer.
    size_t GetDataSize() const override;
    bool GetDataHere(void* buf) const override;
    // Replaces the carried buffer (freeing the old one and its owned sheet) by one read from the bytes.
    bool SetData(size_t len, const void* buf) override;

    size_t GetDataSize(const wxDataFormat&) const override { return GetDataSize(); }
    bool GetDataHere(const wxDataFormat&, void* buf) const override { return GetDataHere(buf); }
    bool SetData(const wxDataFormat&, size_t len, const void* buf) override { return SetData(len, buf); }

    // The format name, also asked for by the rich-text control when it tests the clipboard.
    static const wxChar* GetRichTextBufferFormatId() { return wxS("wxRichTextBinary"); }

private:
    void FreeBuffer();

    wxRichTextBuffer* m_buffer;
    bool m_ownsStyleSheet;
    int m_reserved;
};

class wxRichTextClipboard : public wxObject
{
public:
    // Becomes the process-wide instance.
    wxRichTextClipboard();
    ~wxRichTextClipboard() override;
    wxRichTextClipboard(const wxRichTextClipboard&) = delete;
    wxRichTextClipboard& operator=(const wxRichTextClipboard&) = delete;

    static wxRichTextClipboard* Get() { return sm_instance; }

    bool HasStyleSheet() const { return m_styleSheet != nullptr; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }
    // Takes ownership, deleting the sheet kept before.
    void SetStyleSheet(wxRichTextStyleSheet* sheet);
    // Copies the sheet's styles into the kept sheet (made when there is none); null deletes the kept sheet.
    bool CopyStyleSheet(wxRichTextStyleSheet* sheet);
    void ClearStyleSheet();

    // Imports the styles the pasted content uses from the kept sheet; false without one.
    bool ImportStyles(wxRichTextParagraphLayoutBox* content, wxRichTextStyleSheet* documentSheet,
                      wxRichTextStyleSheet* automaticSheet);

private:
    wxRichTextStyleSheet* m_styleSheet = nullptr;

    static wxRichTextClipboard* sm_instance;

    wxDECLARE_CLASS(wxRichTextClipboard);
};
