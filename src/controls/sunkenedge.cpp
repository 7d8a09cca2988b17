/*
 * Draws a one-pixel frame as four lines in the system's shadow and highlight colours.
 */
#include "controls/sunkenedge.h"

#include <wx/dc.h>
#include <wx/settings.h>

void qmDrawSunkenEdge(wxDC& dc, const wxRect& frame)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
    // DrawLine leaves out its end point, so each line stops one pixel short of the corner where
    // the next begins.
    dc.DrawLine(frame.GetLeft(), frame.GetBottom(), frame.GetLeft(), frame.GetTop());
    dc.DrawLine(frame.GetLeft(), frame.GetTop(), frame.GetRight(), frame.GetTop());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT)));
    dc.DrawLine(frame.GetRight(), frame.GetTop(), frame.GetRight(), frame.GetBottom());
    // One further, so the last pixel of the bottom line is drawn too.
    dc.DrawLine(frame.GetRight(), frame.GetBottom(), frame.GetLeft() - 1, frame.GetBottom());
}
