#include "outline/editor/tracklabels.h"

#include "foundation/ui/helppopup.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveTracksLabelWindow

wxBEGIN_EVENT_TABLE(qmPlotweaveTracksLabelWindow, wxWindow)
    EVT_PAINT(qmPlotweaveTracksLabelWindow::OnPaint)
wxEND_EVENT_TABLE()

qmPlotweaveTracksLabelWindow::qmPlotweaveTracksLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent,
                                                           wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                           long style)
    : wxWindow(parent, id, pos, size, style, wxT("panel")), m_outlineWindow(outlineWindow)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyBackgroundColour();
}

qmPlotweaveEditorWindow* qmPlotweaveTracksLabelWindow::GetEditorWindow() const
{
    auto* splitter = dynamic_cast<qmPlotweaveEditorAndLabelWindow*>(GetParent());
    return splitter ? splitter->GetEditorWindow() : nullptr;
}

void qmPlotweaveTracksLabelWindow::ApplyBackgroundColour()
{
    qmPlotweaveView* view = m_outlineWindow ? m_outlineWindow->GetView() : nullptr;
    SetBackgroundColour(qmPlotweaveEditorWindow::CalcBackgroundColour(view ? view->GetPlotweaveDocument() : nullptr));
}

void qmPlotweaveTracksLabelWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    qmPlotweaveEditorWindow* canvas = GetEditorWindow();
    qmPlotweaveDocument* document = canvas ? canvas->GetDocument() : nullptr;
    qmPlotweaveLevel* level = canvas ? canvas->GetLevel() : nullptr;
    if (!document || !level)
        return;
    const int offset = canvas->GetScrollOrigin().y;
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    for (int row = 0; row < level->GetTrackCount(); ++row)
    {
        const qmPlotweaveTrack* track = level->GetTrack(row);
        if (!track || !track->IsShownInWindow())
            continue;
        const int y = document->CalcTrackY(level, row, false) - offset;
        dc.DrawText(track->GetName(), 4, y - dc.GetCharHeight() / 2);
    }
}

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveEditorAndLabelWindow

wxBEGIN_EVENT_TABLE(qmPlotweaveEditorAndLabelWindow, wxSplitterWindow)
    EVT_SPLITTER_SASH_POS_CHANGED(wxID_ANY, qmPlotweaveEditorAndLabelWindow::OnSashChanged)
wxEND_EVENT_TABLE()

qmPlotweaveEditorAndLabelWindow::qmPlotweaveEditorAndLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                                 long style)
    : wxSplitterWindow(parent, id, pos, size, style, wxT("splitter"))
{
    SetMinimumPaneSize(50);
    m_editorWindow = new qmPlotweaveEditorWindow(outlineWindow, this, qmID_PLOTWEAVE_CANVAS, wxDefaultPosition,
                                                 wxDefaultSize, wxBORDER_SUNKEN | wxCLIP_CHILDREN);
    m_labelWindow = new qmPlotweaveTracksLabelWindow(outlineWindow, this, qmID_PLOTWEAVE_TRACK_LABELS,
                                                     wxDefaultPosition, wxDefaultSize,
                                                     wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE);
    auto& services = qmGetPlotweaveServices();
    const int sash = int(services.ReadSettingLong(wxT("Windows/TrackLabelSashSize"), 100));
    SplitVertically(m_labelWindow, m_editorWindow, sash);
    SetSashPosition(sash);
    if (!services.ReadSettingBool(wxT("Windows/ShowLabelWindow"), true))
        Unsplit(m_labelWindow);
    qmHelpPopupText help(_("Plotweave editor window"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(
        _("This window is where you create cards and position them along as many track lines as you wish."));
    help.AddHelpLink(1012);
    SetHelpText(help.ToHtml());
}

void qmPlotweaveEditorAndLabelWindow::OnSashChanged(wxSplitterEvent& event)
{
    // The settings store the sash through the settings pages once they are built; nothing is kept here.
    event.Skip();
}
