/*
 * Gives the tests' note its behaviour on top of wxPinboardShape: copying and storing go through
 * the base first and then add m_body, which travels as one string record found again by its name.
 */
#include "testnote.h"

#include "values/typedstream.h"

wxIMPLEMENT_DYNAMIC_CLASS(qmTestPinboardNote, wxPinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmTestPinboardNotANote, wxObject);

int qmTestPinboardNotANote::sm_created = 0;

wxPinboardShape* qmTestPinboardNote::Clone() const
{
    auto* copy = new qmTestPinboardNote;
    copy->CopyFrom(*this);
    return copy;
}

void qmTestPinboardNote::CopyFrom(const wxPinboardShape& other)
{
    CopyBaseFrom(other);
    // A source of another kind still hands over its base fields; m_body then keeps the value it
    // had.
    if (const auto* note = wxDynamicCast(&other, qmTestPinboardNote))
        m_body = note->m_body;
}

bool qmTestPinboardNote::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    DrawBackground(dc, board, drawFlags, pos);
    DrawCaption(dc, board, drawFlags, pos);
    if (drawFlags & wxPINBOARD_DRAW_SELECTED)
        DrawSizeHandle(dc, board, drawFlags, pos);
    return true;
}

bool qmTestPinboardNote::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    // If the base part fails, the body record is not written and the caller gets false.
    return wxPinboardShape::Write(stream, dataStream) && WriteVariantRecord(m_body, wxT("test-body"), stream, dataStream);
}

bool qmTestPinboardNote::ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                                    bool utf8)
{
    if (record.GetName() == wxT("test-body"))
    {
        m_body = record.GetString();
        return true;
    }
    // Records with other names belong to the base, which decides what becomes of them.
    return wxPinboardShape::ReadRecord(record, stream, dataStream, utf8);
}
