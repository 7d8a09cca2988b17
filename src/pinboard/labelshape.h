// The label note: one line of plain text drawn centred with the board's note font and text colour
// (never the note's own), as the pinboard's word tiles are. It never shows a resize grip.
#pragma once

#include "pinboard/shape.h"

class wxSimpleLabelPinboardShape : public wxPinboardShape
{
public:
    wxSimpleLabelPinboardShape(const wxString& text = wxEmptyString);
    wxSimpleLabelPinboardShape(const wxSimpleLabelPinboardShape& other);

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;

    // Width w + 6 and height h + 2 of the text in the context's current font; answers the new width.
    virtual int FitToText(wxDC& dc);
    // The tile is drawn in the board's note font, so it is fitted to its text in that font again.
    void UpdateLayout(wxPinboardCtrl* ctrl) override;

    const wxString& GetLabelText() const { return m_text; }
    void SetLabelText(const wxString& text) { m_text = text; }

private:
    wxString m_text;
    wxDECLARE_DYNAMIC_CLASS(wxSimpleLabelPinboardShape);
};
