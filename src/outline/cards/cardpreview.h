// A small panel that draws one card as the canvas would, centred at two thirds of the panel's width.
// The card, document and level are not owned; the owner clears them before they go.
#pragma once

#include <wx/panel.h>

class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveLevel;

class qmCardPreviewWindow : public wxPanel
{
public:
    qmCardPreviewWindow() = default;
    qmCardPreviewWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document, qmPlotweaveLevel* level);
    qmPlotweaveCard* GetCard() const { return m_card; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }
    qmPlotweaveLevel* GetLevel() const { return m_level; }

    // Where the card is drawn in a client area of this size: x (w - 2w/3) / 2, y 10, width 2w/3 and
    // height h - 20, in whole pixels.
    static wxRect GetCardRect(const wxSize& clientSize);

    void OnPaint(wxPaintEvent& event);

private:
    qmPlotweaveCard* m_card = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    qmPlotweaveLevel* m_level = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmCardPreviewWindow);
    wxDECLARE_NO_COPY_CLASS(qmCardPreviewWindow);
    wxDECLARE_EVENT_TABLE();
};
