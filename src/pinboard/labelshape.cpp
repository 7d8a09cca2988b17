/*
 * Draws, stores and sizes a note that holds a single text. The text is saved as one named record
 * after the base note's own, and ReadRecord picks it out by that name. Draw and UpdateLayout
 * measure in the board's note font, so the size FitToText stores suits what Draw centres. Changing
 * the text alone leaves the size as it was.
 */
#include "pinboard/labelshape.h"
#include "foundation/kindcast.h"

#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxSimpleLabelPinboardShape, wxPinboardShape);

wxSimpleLabelPinboardShape::wxSimpleLabelPinboardShape(const wxString& text) : m_text(text)
{
}

wxSimpleLabelPinboardShape::wxSimpleLabelPinboardShape(const wxSimpleLabelPinboardShape& other)
    : wxPinboardShape()
{
    CopyFrom(other);
}

wxPinboardShape* wxSimpleLabelPinboardShape::Clone() const
{
    return new wxSimpleLabelPinboardShape(*this);
}

void wxSimpleLabelPinboardShape::CopyFrom(const wxPinboardShape& other)
{
    CopyBaseFrom(other);
    // Another kind of note gives only its base part, and the text here stays.
    if (const auto* label = qmDynamicCast<wxSimpleLabelPinboardShape>(&other))
        m_text = label->m_text;
}

bool wxSimpleLabelPinboardShape::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!IsShown())
        return true;
    DrawBackground(dc, board, drawFlags, pos);
    DrawCaption(dc, board, drawFlags, pos);
    const wxPoint origin = pos ? *pos : GetPosition();
    // The font must be set before measuring; without a usable board font the context's current one
    // stays.
    if (board && board->GetVisualProperties().m_shapeFont.IsOk())
        dc.SetFont(board->GetVisualProperties().m_shapeFont);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(m_text, &w, &h);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(board ? board->GetVisualProperties().m_textColour : *wxBLACK);
    // A 40 by 14 text in a 46 by 16 note at (100, 100) with a 20 pixel caption starts at (103,
    // 121).
    dc.DrawText(m_text, origin.x + (m_size.x - w) / 2, origin.y + m_captionHeight + (m_size.y - h) / 2);
    return true;
}

bool wxSimpleLabelPinboardShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    // If the base part fails, no text record is written.
    return wxPinboardShape::Write(stream, dataStream) &&
           WriteVariantRecord(m_text, wxT("shape-text"), stream, dataStream);
}

bool wxSimpleLabelPinboardShape::ReadRecord(const wxVariant& record, wxInputStream& stream,
                                            wxDataInputStream& dataStream, bool utf8)
{
    if (record.GetName() == wxT("shape-text"))
    {
        m_text = wxStoredRecordValue(record, dataStream).String();
        return true;
    }
    return wxPinboardShape::ReadRecord(record, stream, dataStream, utf8);
}

int wxSimpleLabelPinboardShape::FitToText(wxDC& dc)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(m_text, &w, &h);
    // Once centred, this leaves 3 pixels at each side and 1 above and below; the caption's height
    // is not included.
    m_size = wxSize(w + 6, h + 2);
    return m_size.x;
}

void wxSimpleLabelPinboardShape::UpdateLayout(wxPinboardCtrl* ctrl)
{
    // The base goes first, so the fitted size has the last word.
    wxPinboardShape::UpdateLayout(ctrl);
    wxPinboardData* board = ctrl ? ctrl->GetBoard() : nullptr;
    if (!board || !board->GetVisualProperties().m_shapeFont.IsOk())
        return;
    // A larger note font would otherwise run the word past the tile's frame.
    wxClientDC dc(ctrl);
    dc.SetFont(board->GetVisualProperties().m_shapeFont);
    FitToText(dc);
}
