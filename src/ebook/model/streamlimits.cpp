/*
 * Measures the smallest block by writing an end record to memory once, then holds a stated count
 * against the bytes left divided by the smallest item size.
 */
#include "ebook/model/streamlimits.h"

#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

wxFileOffset ebStreamSmallestBlock()
{
    static const wxFileOffset size = [] {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxWriteVariantEnd(out, data);
        return static_cast<wxFileOffset>(out.GetSize());
    }();
    return size;
}

bool ebStreamCountFits(wxInputStream* stream, long count, wxFileOffset smallest, long cap)
{
    if (count <= 0)
        return true;
    if (count > cap)
        return false;
    if (!stream)
        return true;
    const wxFileOffset length = stream->GetLength();
    const wxFileOffset position = stream->TellI();
    if (length == wxInvalidOffset || position == wxInvalidOffset)
        return true;
    const wxFileOffset remaining = length > position ? length - position : 0;
    // Dividing avoids the overflow that count * smallest could cause; smallest must not be 0. With
    // 20 bytes left and a smallest size of 8, 2 items fit and 3 do not.
    return count <= remaining / smallest;
}
