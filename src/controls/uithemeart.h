// Tab and dock art of AUI notebooks and managed frames in the colours of the UI theme, with the
// program's own button pictures and a readable look in a dark colour scheme.
#pragma once

// The dock art's declarations need the pane type of the frame manager's header.
#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/aui/tabart.h>

class wxUIThemeAuiTabArt : public wxAuiDefaultTabArt
{
public:
    // An invalid colour keeps the standard colours (outside a dark scheme).
    explicit wxUIThemeAuiTabArt(const wxColour& baseColour = wxColour());
    ~wxUIThemeAuiTabArt() override;

    wxAuiTabArt* Clone() override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;

protected:
    // The standard drawing with flat base-colour fills and system text colours, for dark schemes.
    void DrawDarkTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                     int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent);
};

class wxUIThemeAuiDockArt : public wxAuiDefaultDockArt
{
public:
    explicit wxUIThemeAuiDockArt(const wxColour& baseColour = wxColour());
    ~wxUIThemeAuiDockArt() override;

    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;

protected:
    // The width of the active close picture, which sizes buttons and captions.
    int GetCloseBitmapWidth() const;
};
