#include "richtext/xmlstring.h"

#include <wx/buffer.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/stream.h>

bool SaveBufferToXMLString(wxRichTextBuffer* buffer, wxString& xml)
{
    if (!buffer)
        return false;
    wxMemoryOutputStream bytes;
    {
        wxBufferedOutputStream buffered(bytes);
        wxRichTextXMLHandler handler;
        if (!handler.SaveFile(buffer, buffered))
            return false;
        buffered.Sync();
    }
    const size_t size = bytes.GetLength();
    if (size == 0)
    {
        xml.clear();
        return true;
    }
    wxCharBuffer data(size);
    bytes.CopyTo(data.data(), size);
    xml = wxString::FromUTF8(data.data(), size);
    return true;
}
