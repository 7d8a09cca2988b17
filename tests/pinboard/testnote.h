// A minimal note kind of the tests' own: the base note and one record, "test-body".
#pragma once

#include "pinboard/shape.h"

class qmTestPinboardNote : public wxPinboardShape
{
public:
    qmTestPinboardNote() = default;
    explicit qmTestPinboardNote(const wxString& body) : m_body(body) {}

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;

    bool BeginEdit(wxPinboardCtrl* WXUNUSED(ctrl), wxPinboardData* WXUNUSED(board)) override
    {
        ++m_beginEdits;
        return true;
    }

    wxString m_body;
    int m_beginEdits = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(qmTestPinboardNote);
};

// A creatable class that is no note: the board reader must never make one from a file.
class qmTestPinboardNotANote : public wxObject
{
public:
    qmTestPinboardNotANote() { ++sm_created; }
    static int sm_created;

private:
    wxDECLARE_DYNAMIC_CLASS(qmTestPinboardNotANote);
};
