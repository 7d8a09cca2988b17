/*
 * Paints one card into a panel: SetCard stores the pointers and asks for a repaint, and OnPaint
 * hands them to the card's own Draw with a rectangle worked out from the current client size.
 */
#include "outline/cards/cardpreview.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCardPreviewWindow, wxPanel);

wxBEGIN_EVENT_TABLE(qmCardPreviewWindow, wxPanel)
    EVT_PAINT(qmCardPreviewWindow::OnPaint)
wxEND_EVENT_TABLE()

bool qmCardPreviewWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The rectangle depends on the panel's size, so a resize must repaint the whole area, not just
    // the newly exposed strip.
    return wxPanel::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, wxT("panel"));
}

void qmCardPreviewWindow::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    m_card = card;
    m_document = document;
    m_level = level;
    Refresh();
}

wxRect qmCardPreviewWindow::GetCardRect(const wxSize& clientSize)
{
    // Multiplying before dividing keeps precision: a width of 100 gives 66 and x 17.
    const int width = 2 * clientSize.x / 3;
    return wxRect((clientSize.x - width) / 2, 10, width, clientSize.y - 20);
}

void qmCardPreviewWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    if (!m_card || !m_document)
        return;
    const wxRect rect = GetCardRect(GetClientSize());
    m_card->Draw(dc, m_document, m_level, false, true, rect.GetPosition(), true, rect.GetSize());
}
