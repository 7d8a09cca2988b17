// A note that writes one more record after its own, of a type its reader does not expect (a decimal where
// a whole number is kept, a text where a yes/no is kept), as a damaged or crafted board holds. It is written
// under its base class's name, so the reader makes the real note kind and meets the record. Used by tests
// and by the fuzz targets' seed makers (which include it by a relative path).
#pragma once

#include "values/typedstream.h"

#include <wx/variant.h>

template <class Note>
class qmTestMistypedNote : public Note
{
public:
    explicit qmTestMistypedNote(const wxVariant& extra) : m_extra(extra) {}

    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override
    {
        return Note::Write(stream, dataStream) && WriteVariantRecord(m_extra, stream, dataStream);
    }

private:
    wxVariant m_extra;
};
