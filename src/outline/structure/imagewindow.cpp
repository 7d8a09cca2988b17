/*
 * Shows a still preview of an image block, shrunk to fit the window but not enlarged. UpdateBitmap
 * decodes the picture and stores a bitmap scaled to the client size of that moment; OnPaint only
 * centres and draws the stored bitmap. After a change of picture or window size the scale follows
 * only with another UpdateBitmap call.
 */
#include "outline/structure/imagewindow.h"

#include "images/imageblock.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveImageWindow, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmPlotweaveImageWindow, wxScrolledWindow)
    EVT_PAINT(qmPlotweaveImageWindow::OnPaint)
    EVT_LEFT_DOWN(qmPlotweaveImageWindow::OnLeftDown)
wxEND_EVENT_TABLE()

qmPlotweaveImageWindow::qmPlotweaveImageWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, wxS("panel"))
{
    SetScrollbars(0, 0, 0, 0);
}

double qmPlotweaveImageWindow::ComputeScale(const wxSize& client, const wxSize& picture)
{
    if (picture.x <= 0 || picture.y <= 0)
        return 1.0;
    // The 4 pixels taken off leave room for the drawing offset and the edge. With a client of 250
    // x 250 and a picture of 1024 x 512 the factors are 246/1024 and 246/512; the smaller gives
    // 246 x 123.
    const double horizontal = client.x < picture.x ? double(client.x - 4) / picture.x : 1.0;
    const double vertical = client.y < picture.y ? double(client.y - 4) / picture.y : 1.0;
    return std::min(horizontal, vertical);
}

wxPoint qmPlotweaveImageWindow::ComputeOrigin(const wxSize& client, const wxSize& bitmap)
{
    return wxPoint(std::max(0, (client.x - bitmap.x) / 2), std::max(0, (client.y - bitmap.y) / 2));
}

void qmPlotweaveImageWindow::UpdateBitmap()
{
    wxImage image;
    // A picture that does not decode keeps what was shown.
    if (!m_picture || !m_picture->Ok() || !m_picture->Load(image) || !image.IsOk())
        return;
    const double scale = ComputeScale(GetClientSize(), image.GetSize());
    const int width = int(scale * image.GetWidth());
    const int height = int(scale * image.GetHeight());
    // A client of 4 pixels or less, or a very flat picture such as 2000 x 1, can scale to nothing;
    // the previous bitmap then stays.
    if (width <= 0 || height <= 0)
        return;
    if (width != image.GetWidth() || height != image.GetHeight())
        image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
    m_bitmap = wxBitmap(image);
    Refresh();
}

void qmPlotweaveImageWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Made even when there is no bitmap, because a paint handler must create one to validate the
    // window.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (!m_bitmap.IsOk())
        return;
    const wxPoint origin = ComputeOrigin(GetClientSize(), m_bitmap.GetSize());
    dc.DrawBitmap(m_bitmap, origin.x + 2, origin.y + 2, true);
    // The sunken edge: the desktop theme's shadow on the top and left, its highlight on the bottom and right.
    const wxRect edge(origin.x, origin.y, m_bitmap.GetWidth() + 2, m_bitmap.GetHeight() + 2);
    // The lines follow the bitmap because the bottom and right ones lie on its last row and
    // column.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    dc.DrawLine(edge.GetLeft(), edge.GetTop(), edge.GetRight(), edge.GetTop());
    dc.DrawLine(edge.GetLeft(), edge.GetTop(), edge.GetLeft(), edge.GetBottom());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT)));
    dc.DrawLine(edge.GetLeft(), edge.GetBottom(), edge.GetRight() + 1, edge.GetBottom());
    dc.DrawLine(edge.GetRight(), edge.GetTop(), edge.GetRight(), edge.GetBottom());
}

void qmPlotweaveImageWindow::OnLeftDown(wxMouseEvent& WXUNUSED(event))
{
    // Handled and ignored: a click on the preview does nothing and goes nowhere else.
}
