// A picture shown scaled down to fit its window (never enlarged), centred, with a one-pixel sunken edge:
// the preview of the image properties dialog (window 12001).
//
// Contract: the window keeps only a pointer to the picture; the owner keeps the picture alive while the
// window may be asked to UpdateBitmap, and calls UpdateBitmap whenever the picture or the window size
// changes (the window does not rebuild on resizing by itself). A picture that does not decode leaves the
// bitmap shown before.
#pragma once

#include <wx/bitmap.h>
#include <wx/scrolwin.h>

class wxImageBlock;

class qmPlotweaveImageWindow : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveImageWindow);
    wxDECLARE_EVENT_TABLE();

public:
    qmPlotweaveImageWindow() = default;
    qmPlotweaveImageWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE | wxTAB_TRAVERSAL);

    void SetImageBlock(wxImageBlock* picture) { m_picture = picture; }
    wxImageBlock* GetImageBlock() const { return m_picture; }
    void UpdateBitmap();
    const wxBitmap& GetBitmap() const { return m_bitmap; }

    // The factor a picture of the size is shown at in a client area: each side's factor (side - 4) / size
    // only when the picture is larger than the area that way, else 1; the smaller of the two.
    static double ComputeScale(const wxSize& client, const wxSize& picture);
    // Where the bitmap of the size is drawn: centred, never at a negative position.
    static wxPoint ComputeOrigin(const wxSize& client, const wxSize& bitmap);

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

private:
    wxImageBlock* m_picture = nullptr;
    wxBitmap m_bitmap;
};
