// The track label window beside a card canvas and the splitter that makes up one sheet page.
#pragma once

#include <wx/bitmap.h>
#include <wx/splitter.h>
#include <wx/window.h>

class qmPlotweaveEditorWindow;
class qmPlotweaveWindow;

// The track names beside the canvas; follows the canvas's vertical scrolling.
class qmPlotweaveTracksLabelWindow : public wxWindow
{
public:
    qmPlotweaveTracksLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = 0);

    // The canvas beside it: the other pane of the parent splitter, or null.
    qmPlotweaveEditorWindow* GetEditorWindow() const;
    void ApplyBackgroundColour();

private:
    void OnPaint(wxPaintEvent& event);

    qmPlotweaveWindow* m_outlineWindow;

    wxDECLARE_EVENT_TABLE();
};

// One sheet page's splitter: track labels on the left, the canvas on the right.
class qmPlotweaveEditorAndLabelWindow : public wxSplitterWindow
{
public:
    qmPlotweaveEditorAndLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = wxSP_3D);

    qmPlotweaveEditorWindow* GetEditorWindow() const { return m_editorWindow; }
    qmPlotweaveTracksLabelWindow* GetLabelWindow() const { return m_labelWindow; }

private:
    void OnSashChanged(wxSplitterEvent& event);

    qmPlotweaveTracksLabelWindow* m_labelWindow = nullptr;
    qmPlotweaveEditorWindow* m_editorWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};
