#include "outline/editor/cardcanvas.h"

#include "foundation/ui/helppopup.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/cards/editwindows.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace
{
// The background of a canvas without a document.
const wxColour kCardCanvasDefaultBackground(90, 144, 218);

wxColour CardCanvasBackground(qmPlotweaveDocument* document)
{
    if (document)
    {
        const wxColour colour = document->GetVisualProperties().m_backgroundColour;
        if (colour.IsOk())
            return colour;
    }
    return kCardCanvasDefaultBackground;
}

wxString CardCanvasHelpText(const wxString& body)
{
    qmHelpPopupText help(_("Plotweave editor window"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(body);
    help.AddHelpLink(1012);
    return help.ToHtml();
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveEditorWindow

wxBEGIN_EVENT_TABLE(qmPlotweaveEditorWindow, wxScrolledWindow)
    EVT_PAINT(qmPlotweaveEditorWindow::OnPaint)
    EVT_SIZE(qmPlotweaveEditorWindow::OnSize)
wxEND_EVENT_TABLE()

qmPlotweaveEditorWindow::qmPlotweaveEditorWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL), m_outlineWindow(outlineWindow)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
    ApplyBackgroundColour();
    SetHelpText(CardCanvasHelpText(_("Add cards to this window to create your story.")));
}

qmPlotweaveEditorWindow::~qmPlotweaveEditorWindow() = default;

void qmPlotweaveEditorWindow::SetSheet(qmPlotweaveSheet* sheet)
{
    m_sheet = sheet;
    SetLevel(sheet ? sheet->GetFirstLevel() : nullptr);
}

void qmPlotweaveEditorWindow::SetLevel(qmPlotweaveLevel* level)
{
    m_level = level;
    if (qmPlotweaveDocument* document = GetDocument(); document && level)
        level->LayoutColumns(document, this, false);
}

qmPlotweaveView* qmPlotweaveEditorWindow::GetView() const
{
    return m_outlineWindow ? m_outlineWindow->GetView() : nullptr;
}

qmPlotweaveDocument* qmPlotweaveEditorWindow::GetDocument() const
{
    qmPlotweaveView* view = GetView();
    return view ? view->GetPlotweaveDocument() : nullptr;
}

qmPlotweaveTracksLabelWindow* qmPlotweaveEditorWindow::GetTracksLabelWindow() const
{
    auto* splitter = dynamic_cast<qmPlotweaveEditorAndLabelWindow*>(GetParent());
    return splitter ? splitter->GetLabelWindow() : nullptr;
}

qmPlotweaveContainerWindow* qmPlotweaveEditorWindow::GetContainerWindow() const
{
    return GetParent() ? wxDynamicCast(GetParent()->GetParent(), qmPlotweaveContainerWindow) : nullptr;
}

void qmPlotweaveEditorWindow::ApplyBackgroundColour()
{
    SetBackgroundColour(CardCanvasBackground(GetDocument()));
}

void qmPlotweaveEditorWindow::UpdateScrollbars()
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
    {
        SetScrollbars(10, 10, 0, 0);
        return;
    }
    wxRect extent;
    for (const qmPlotweaveTrack* track : m_level->GetTracks())
    {
        for (const qmPlotweaveCard* card : track->GetCards())
            extent.Union(card->GetRect(document, m_level, false));
    }
    const int width = extent.GetRight() + 40;
    const int height = std::max(extent.GetBottom(), m_level->CalcTracksHeight(document)) + 40;
    const wxPoint start = GetViewStart();
    SetScrollbars(10, 10, (width + 9) / 10, (height + 9) / 10, start.x, start.y);
}

wxPoint qmPlotweaveEditorWindow::GetScrollOrigin() const
{
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = GetViewStart();
    return wxPoint(start.x * unitX, start.y * unitY);
}

void qmPlotweaveEditorWindow::RefreshCardArea(const wxRect& rect, bool erase)
{
    wxRect window(rect);
    window.Offset(-GetScrollOrigin());
    RefreshRect(window, erase);
}

void qmPlotweaveEditorWindow::SetCurrentCard(qmPlotweaveCard* card, bool WXUNUSED(force), bool WXUNUSED(tellView),
                                             bool scroll)
{
    if (!m_level)
        return;
    m_level->SetFocusCard(card);
    if (card && scroll)
        EnsureCardVisible(card);
    Refresh(false);
}

void qmPlotweaveEditorWindow::LoadEditorPanes(qmPlotweaveCard* card)
{
    qmPlotweaveView* view = GetView();
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    if (qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr)
        panes->SetCard(card, card ? view->GetPlotweaveDocument() : nullptr);
}

void qmPlotweaveEditorWindow::EditCard(qmPlotweaveCard* card)
{
    qmPlotweaveView* view = GetView();
    if (!view)
        return;
    view->CommitCardEdits(false);
    view->SetEditedCard(card);
    LoadEditorPanes(card);
}

void qmPlotweaveEditorWindow::CloseCardEditors()
{
    ShowInPlaceEditor(false);
    qmPlotweaveView* view = GetView();
    if (!view || !view->GetEditedCard())
        return;
    view->CommitCardEdits(true);
    view->SetEditedCard(nullptr);
    LoadEditorPanes(nullptr);
}

void qmPlotweaveEditorWindow::ShowInPlaceEditor(bool show)
{
    if (!show && m_inPlaceEditor)
    {
        m_inPlaceEditor->Destroy();
        m_inPlaceEditor = nullptr;
    }
}

void qmPlotweaveEditorWindow::EnsureCardVisible(qmPlotweaveCard* card)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level || !card)
        return;
    const wxRect rect = card->GetRect(document, m_level, false);
    const wxRect visible = GetVisibleRect();
    if (visible.Contains(rect))
        return;
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitX > 0 && unitY > 0)
        Scroll(std::max(0, rect.x - 20) / unitX, std::max(0, rect.y - 20) / unitY);
}

wxRect qmPlotweaveEditorWindow::GetVisibleRect() const
{
    return wxRect(GetScrollOrigin(), GetClientSize());
}

void qmPlotweaveEditorWindow::DrawLevel(wxDC& dc)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return;
    const wxRect visible = GetVisibleRect();
    for (const qmPlotweaveTrack* track : m_level->GetTracks())
    {
        for (qmPlotweaveCard* card : track->GetCards())
        {
            if (card->GetRect(document, m_level, false).Intersects(visible))
                card->Draw(dc, document, m_level, false, false, wxPoint(), false);
        }
    }
}

void qmPlotweaveEditorWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DoPrepareDC(dc);
    DrawLevel(dc);
}

void qmPlotweaveEditorWindow::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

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
    SetBackgroundColour(CardCanvasBackground(view ? view->GetPlotweaveDocument() : nullptr));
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
    SetHelpText(CardCanvasHelpText(
        _("This window is where you create cards and position them along as many track lines as you wish.")));
}

void qmPlotweaveEditorAndLabelWindow::OnSashChanged(wxSplitterEvent& event)
{
    // The settings store the sash through the settings pages once they are built; nothing is kept here.
    event.Skip();
}
