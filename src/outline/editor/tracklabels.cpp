/*
 * Draws the column of track labels beside a card canvas and holds label window and canvas together
 * in one splitter. The label window reaches its canvas through the parent splitter and reads
 * document, sheet and level from it anew for each paint, hit test and menu. Boxes are computed in
 * the canvas's coordinates; painting shifts the DC by the canvas's vertical scroll position, and
 * hit testing adds the same amount to the mouse point. Selecting a track writes straight to the
 * sheet, while showing or hiding one goes through the document as a command. The sash width is
 * read when the splitter is built and stored when the sash moves.
 */
#include "outline/editor/tracklabels.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "foundation/ui/drawtext.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/windowlookup.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "projects/frameworkutils.h"
#include "controls/colourswatch.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <algorithm>
#include <wx/menu.h>
#include <wx/settings.h>

namespace
{
// The height of a track's label box, centred on the track's line.
const int TrackLabelBoxHeight = 50;

// The sash width and whether the label window shows are the application's settings (saved with them);
// without application settings the outline services answer.
long TrackLabelsSashSetting()
{
    // The application's settings win; the value 110 is only the default passed along when the
    // outline services are asked instead.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        return settings->m_trackLabelSashSize;
    return qmGetPlotweaveServices().ReadSettingLong(wxT("Windows/TrackLabelSashSize"), 110);
}

// Writes to the application's settings only. Without them the width is dropped, although reading
// still falls back to the outline services.
void TrackLabelsStoreSashSetting(long sash)
{
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->m_trackLabelSashSize = int(sash);
}

bool TrackLabelsShowSetting()
{
    // Same order of sources as for the sash width, with the labels shown by default.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        return settings->m_showLabelWindow;
    return qmGetPlotweaveServices().ReadSettingBool(wxT("Windows/ShowLabelWindow"), true);
}

wxColour TrackLabelsTextColour()
{
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
    {
        // A colour that was never set is not IsOk(); the system window colour then stands in, so a
        // valid colour reaches the DC.
        const wxColour colour = settings->GetCardLabelTextColour();
        if (colour.IsOk())
            return colour;
    }
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// qmPlotweaveTracksLabelWindow

wxBEGIN_EVENT_TABLE(qmPlotweaveTracksLabelWindow, wxWindow)
    EVT_CONTEXT_MENU(qmPlotweaveTracksLabelWindow::OnContextMenu)
    EVT_MOUSE_EVENTS(qmPlotweaveTracksLabelWindow::OnMouseEvent)
    EVT_SIZE(qmPlotweaveTracksLabelWindow::OnSize)
    EVT_PAINT(qmPlotweaveTracksLabelWindow::OnPaint)
    EVT_MENU_RANGE(qmID_TRACK_MENU_FIRST_TRACK, qmID_TRACK_MENU_LAST_TRACK, qmPlotweaveTracksLabelWindow::OnToggleTrack)
    EVT_MENU(qmID_TRACK_MENU_EDIT_SHEET, qmPlotweaveTracksLabelWindow::OnEditSheet)
wxEND_EVENT_TABLE()

qmPlotweaveTracksLabelWindow::qmPlotweaveTracksLabelWindow(qmPlotweaveWindow* outlineWindow, wxWindow* parent,
                                                           wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                           long style)
    : wxWindow(parent, id, pos, size, style, wxT("panel")), m_outlineWindow(outlineWindow)
{
    // Tells wxWidgets that the paint handler covers the whole window, so the background is not
    // erased first. wxBufferedPaintDC relies on this to avoid flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    ApplyBackgroundColour();
    EnsureBuffer();
}

qmPlotweaveTracksLabelWindow::~qmPlotweaveTracksLabelWindow()
{
    // The popup menu is attached to no menu bar, so no other window deletes it; deleting null
    // before the first menu is harmless.
    delete m_trackMenu;
}

qmPlotweaveEditorWindow* qmPlotweaveTracksLabelWindow::GetEditorWindow() const
{
    // The splitter must be the direct parent: with any other parent the cast gives null and the
    // window paints its background only.
    auto* splitter = dynamic_cast<qmPlotweaveEditorAndLabelWindow*>(GetParent());
    return splitter ? splitter->GetEditorWindow() : nullptr;
}

void qmPlotweaveTracksLabelWindow::ApplyBackgroundColour()
{
    // Before the outline window has a view, the colour is worked out for a null document.
    qmPlotweaveView* view = m_outlineWindow ? m_outlineWindow->GetView() : nullptr;
    SetBackgroundColour(qmPlotweaveEditorWindow::CalcBackgroundColour(view ? view->GetPlotweaveDocument() : nullptr));
}

void qmPlotweaveTracksLabelWindow::EnsureBuffer(const wxSize& size)
{
    // wxDefaultSize is the marker for "use the client size", not a size to allocate.
    qmGrowBackBuffer(m_backBuffer, size == wxDefaultSize ? GetClientSize() : size);
}

bool qmPlotweaveTracksLabelWindow::GetShownLevel(ShownLevel& shown) const
{
    // All four members are assigned even when the result is false, and each one after the canvas
    // is null when the canvas is. Callers must test the result before they use any of them.
    shown.canvas = GetEditorWindow();
    shown.document = shown.canvas ? shown.canvas->GetDocument() : nullptr;
    shown.sheet = shown.canvas ? shown.canvas->GetSheet() : nullptr;
    shown.level = shown.canvas ? shown.canvas->GetLevel() : nullptr;
    return shown.document && shown.sheet && shown.level;
}

int qmPlotweaveTracksLabelWindow::CalcRowCount(const ShownLevel& shown)
{
    // Only the wrap bit of the layout mode gives more than one row. The minimum of 1 keeps the
    // labels visible for a level whose layout reports no rows.
    if (!(shown.document->GetVisualProperties().GetLayoutMode() & qmLAYOUT_WRAP))
        return 1;
    return std::max(1, shown.level->GetLayoutRows());
}

wxRect qmPlotweaveTracksLabelWindow::CalcLabelBox(const ShownLevel& shown, int row, int index, bool master) const
{
    // Wrapped rows lie one track block plus 4 pixels apart. With a block height of 200, row 2 is
    // shifted down by 408. A track line at y 100 in row 0 then gives a box from 75 with height 50,
    // and in row 2 one from 483. The box leaves 2 pixels free at the left and right of the client
    // area.
    const int rowHeight = shown.level->CalcTracksHeight(shown.document) + 4;
    const int centre = shown.document->CalcTrackY(shown.level, master ? 0 : index, master) + row * rowHeight;
    return wxRect(2, centre - TrackLabelBoxHeight / 2, GetClientSize().GetWidth() - 4, TrackLabelBoxHeight);
}

void qmPlotweaveTracksLabelWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // The buffer has to cover the client area before the buffered DC is made on it, since the
    // window may have grown since the last paint.
    EnsureBuffer(GetClientSize());
    if (!m_backBuffer.IsOk())
    {
        // A paint handler must create a paint DC even when it draws nothing; on Windows the area
        // would otherwise stay invalid and paint events would keep coming.
        wxPaintDC plain(this);
        return;
    }
    // Drawing goes to the back buffer, which is copied to the window when this DC is destroyed at
    // the end of the handler.
    wxBufferedPaintDC dc(this, m_backBuffer);
    DrawContent(dc);
}

void qmPlotweaveTracksLabelWindow::OnSize(wxSizeEvent& event)
{
    // Nothing is resized here, as the next paint enlarges the buffer. Skipping lets the default
    // size handling run.
    event.Skip();
}

void qmPlotweaveTracksLabelWindow::DrawContent(wxDC& dc)
{
    // The background comes first because it sets the device origin itself; the shift for the
    // labels would be lost if it were set before.
    DrawBackground(dc);
    qmPlotweaveEditorWindow* canvas = GetEditorWindow();
    if (!canvas || !canvas->GetLevel())
        return;
    // Moves canvas coordinates to window coordinates: with the canvas scrolled down by 120 pixels,
    // a box at y 175 appears at 55. Only the vertical position is followed, so labels stay put
    // when the canvas scrolls sideways.
    dc.SetDeviceOrigin(0, -canvas->GetViewStartInPixels().y);
    DrawLabels(dc);
    // Hands the DC back with its origin in window coordinates.
    dc.SetDeviceOrigin(0, 0);
}

void qmPlotweaveTracksLabelWindow::DrawBackground(wxDC& dc)
{
    qmPlotweaveEditorWindow* canvas = GetEditorWindow();
    qmPlotweaveDocument* document = canvas ? canvas->GetDocument() : nullptr;
    const qmPlotweaveVisualProperties& appearance = qmCanvasAppearance(document);
    const wxSize client = GetClientSize();
    dc.SetDeviceOrigin(0, 0);
    // Every style but the bitmap one ends in a plain fill. The colour is the one stored by
    // ApplyBackgroundColour(), so that method has to run again after the document's background
    // changes.
    if (wxColourSwatchTypeFromString(appearance.m_backgroundStyle) != wxCOLOUR_SWATCH_BITMAP)
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        // Reaches one pixel past each edge, so no unpainted rim is left.
        dc.DrawRectangle(-1, -1, client.GetWidth() + 2, client.GetHeight() + 2);
        dc.SetBrush(wxNullBrush);
        dc.SetPen(wxNullPen);
        return;
    }
    const wxBitmap& tile = appearance.m_backgroundBitmap;
    if (!tile.IsOk() || tile.GetWidth() <= 0 || tile.GetHeight() <= 0)
        return;
    // The tiles move with the canvas's rows, as the canvas's own tiles do.
    const wxPoint view = canvas ? canvas->GetViewStartInPixels() : wxPoint(0, 0);
    // The tiles start at the canvas's origin and not at the window's, so the rectangle must be
    // longer by the scrolled part. With a client height of 400 and a scroll of 120 it is 520 high,
    // and its rows 120 to 519 fall into the window.
    dc.SetDeviceOrigin(0, -view.y);
    pmTileBitmap(wxRect(0, 0, client.GetWidth() + view.x, client.GetHeight() + view.y), dc, tile);
    dc.SetDeviceOrigin(0, 0);
}

void qmPlotweaveTracksLabelWindow::DrawLabels(wxDC& dc)
{
    ShownLevel shown;
    if (!GetShownLevel(shown))
        return;
    qmPlotweaveSheet* sheet = shown.sheet;
    qmPlotweaveLevel* level = shown.level;
    const wxColour windowText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const qmPlotweaveVisualProperties& appearance = shown.document->GetVisualProperties();
    // Without a valid label font the DC keeps the font it has.
    if (appearance.m_trackLabelFont.IsOk())
        dc.SetFont(appearance.m_trackLabelFont);
    // This pen outlines the label boxes drawn further down too, so code in between has to leave an
    // equal one selected.
    dc.SetPen(wxPen(windowText, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(window);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    // The level's name in the row of the column number boxes, outlined so that it reads on any
    // background, with a small triangle after it pointing at the canvas.
    const qmStructureDefinition& structure = sheet->GetStructureDefinition();
    const int levelNumber = level->GetLevelNumber();
    // A level number outside the structure gives no definition; the name and triangle are then
    // left out while the track labels are still drawn.
    const qmLevelDefinition* definition =
        levelNumber >= 0 && levelNumber < structure.GetLevelCount() ? structure.GetLevel(levelNumber) : nullptr;
    if (definition)
    {
        const wxString name = definition->GetSectionName();
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(name, &tw, &th);
        const qmPlotweaveColumn* first = level->GetColumns().GetColumn(0);
        const bool wrap = (appearance.GetLayoutMode() & qmLAYOUT_WRAP) != 0;
        // With wrap the name follows the first column's offset; without wrap, or without any
        // column, it stays at the top of the canvas.
        const int rowTop = first && wrap ? first->GetYOffset() : 0;
        const int x = (GetClientSize().GetWidth() - tw) / 2;
        // Centres the text in a strip 20 pixels high that starts 30 below the row's top: a text
        // height of 14 gives 30 + 3 = 33.
        const int y = rowTop + 30 + (20 - th) / 2;
        dc.SetTextForeground(windowText);
        // Six copies, each a pixel off above or below, make the outline. The name itself must be
        // drawn after them or they would cover it.
        for (const wxPoint& shift : {wxPoint(-1, -1), wxPoint(0, -1), wxPoint(1, -1), wxPoint(-1, 1), wxPoint(0, 1),
                                     wxPoint(1, 1)})
            dc.DrawText(name, x + shift.x, y + shift.y);
        dc.SetTextForeground(window);
        dc.DrawText(name, x, y);
        // Doubling the truncated half keeps e even, so both halves of the triangle match. A text
        // height of 16 gives 5.2, cut to 5, so e is 10, with corners 5 above and 5 below the
        // middle and the tip 10 to the right.
        const int e = 2 * int(th * 0.65 * 0.5);
        const wxPoint triangle[] = {wxPoint(0, -e / 2), wxPoint(0, e / 2), wxPoint(e, 0)};
        dc.SetBrush(wxBrush(window));
        dc.SetPen(wxPen(windowText, 1, wxPENSTYLE_SOLID));
        dc.DrawPolygon(3, triangle, x + tw + 5, y + th / 2);
        dc.SetTextForeground(window);
    }

    // From here on the text colour is the one for track labels; DrawTrackLabel() sets none itself
    // and depends on this.
    dc.SetTextForeground(TrackLabelsTextColour());
    const int rows = CalcRowCount(shown);
    const bool master = qmPlotweaveDocument::ShowMasterTrack();
    // Only the labels that reach into the window are drawn, found by bisection (a track's label never lies
    // above an earlier one's), so that a paint costs the same however many tracks there are.
    const int viewTop = shown.canvas->GetViewStartInPixels().y;
    // The larger of the two heights is taken, so a DC taller than the window still gets all the
    // labels that fit on it. Both limits are in canvas coordinates, like the boxes.
    const int viewBottom = viewTop + std::max(GetClientSize().GetHeight(), dc.GetSize().GetHeight());
    const int trackCount = level->GetTrackCount();
    for (int row = 0; row < rows; ++row)
    {
        // Hidden tracks take part in the search, as every index has a box; they are left out only
        // when drawing.
        const int firstTrack = qmCanvasFirstPassing(
            trackCount, [&](int index) { return CalcLabelBox(shown, row, index, false).GetBottom() >= viewTop; });
        for (int index = firstTrack; index < trackCount; ++index)
        {
            // Later boxes lie no higher than this one, so the row is finished and the loop can
            // stop instead of skipping on.
            if (CalcLabelBox(shown, row, index, false).GetTop() > viewBottom)
                break;
            const qmPlotweaveTrack* track = level->GetTrack(index);
            // A hidden track is passed over but keeps its index, so indices here agree with those
            // of the selection and the menu.
            if (track && track->IsShownInWindow())
                DrawTrackLabel(dc, row, track, track->GetName(), index);
        }
        // The master label is repeated in each wrapped row, after the tracks, and is not tested
        // against the visible range.
        if (master)
            DrawTrackLabel(dc, row, nullptr, _("Master Rozudivid"), level->GetLastShownTrackRow() + 1);
    }
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void qmPlotweaveTracksLabelWindow::DrawTrackLabel(wxDC& dc, int row, const qmPlotweaveTrack* track,
                                                  const wxString& text, int index)
{
    // Looks the level up itself, so it can be called without DrawLabels(), though pen, font and
    // text colour are then the caller's business.
    ShownLevel shown;
    if (!GetShownLevel(shown))
        return;
    qmPlotweaveSheet* sheet = shown.sheet;
    // A null track alone does not make the master row; the index must also be one past the last
    // shown row. Otherwise the box is placed as for an ordinary track.
    const bool isMaster = !track && index == shown.level->GetLastShownTrackRow() + 1;
    const wxRect box = CalcLabelBox(shown, row, index, isMaster);
    const wxColour fill = track ? track->GetColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // A track without a valid colour is filled like the master row.
    dc.SetBrush(wxBrush(fill.IsOk() ? fill : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    dc.DrawRectangle(box);

    // Must come before the comparison, which reads the selection this call may alter.
    sheet->FixSelectedTrack();
    if (index == sheet->GetSelectedTrack())
    {
        // Pen and brush are put back afterwards because the next label's outline uses the same
        // pen. The transparent brush keeps the dotted mark from painting over the fill.
        const wxPen pen = dc.GetPen();
        const wxBrush brush = dc.GetBrush();
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
        dc.DrawRectangle(box);
        dc.SetPen(pen);
        dc.SetBrush(brush);
    }

    const wxRect textRect = wxRect(box).Deflate(2);
    // Cuts a long name off at the box's edge. The region has to be removed again, or the next box
    // would be clipped to this one.
    dc.SetClippingRegion(box);
    DrawTextInRect(dc, text, textRect, wxDRAWTEXT_CENTRE | wxDRAWTEXT_MIDDLE);
    dc.DestroyClippingRegion();
}

int qmPlotweaveTracksLabelWindow::HitTestTrack(const wxPoint& point) const
{
    ShownLevel shown;
    if (!GetShownLevel(shown))
        return -1;
    // The boxes are in the canvas's coordinates, the point in the window's.
    const wxPoint atCanvas(point.x, point.y + shown.canvas->GetViewStartInPixels().y);
    // Wrapped rows repeat the same tracks, so a hit in any row gives the plain track index and the
    // row is not reported.
    const int rows = CalcRowCount(shown);
    for (int row = 0; row < rows; ++row)
        for (int index = 0; index < shown.level->GetTrackCount(); ++index)
        {
            const qmPlotweaveTrack* track = shown.level->GetTrack(index);
            if (track && track->IsShownInWindow() && CalcLabelBox(shown, row, index, false).Contains(atCanvas))
                return index;
        }
    return -1;
}

void qmPlotweaveTracksLabelWindow::OnMouseEvent(wxMouseEvent& event)
{
    // Without a view or document there is nothing to select, and the event passes on untouched.
    qmPlotweaveView* view = m_outlineWindow ? m_outlineWindow->GetView() : nullptr;
    if (!view || !view->GetPlotweaveDocument())
    {
        event.Skip();
        return;
    }
    if (event.ButtonDown())
        wxShowWindowInNotebooks(this);
    // The second press of a double click arrives as a double-click event and not as a button-down,
    // so both are tested. Any button counts, so a right click also moves the selection.
    if (event.ButtonDown() || event.ButtonDClick())
    {
        if (qmPlotweaveSheet* sheet = view->GetCurrentSheet())
        {
            // A click beside the boxes or on the master row passes -1. The selection is set
            // directly, with no command, so it adds no undo step.
            sheet->SetSelectedTrack(HitTestTrack(event.GetPosition()));
            Refresh();
        }
    }
    // The double click is used up by the properties; other mouse events are skipped so that
    // default handling, such as taking the focus, still happens.
    if (event.ButtonDClick())
        view->ShowSheetProperties();
    else
        event.Skip();
}

void qmPlotweaveTracksLabelWindow::OnContextMenu(wxContextMenuEvent& event)
{
    // Context menu events travel up from child windows; only those raised by this window itself
    // are handled.
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    BuildTrackMenu();
    if (!m_trackMenu)
        return;
    // A menu opened from the keyboard has no position, and wxDefaultPosition must not be converted
    // from screen coordinates. The window's corner is used instead.
    wxPoint position = event.GetPosition();
    position = position == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(position);
    qmPopupCardCanvasMenu(this, m_trackMenu, position - wxPoint(10, 2));
}

void qmPlotweaveTracksLabelWindow::BuildTrackMenu()
{
    qmPlotweaveEditorWindow* canvas = GetEditorWindow();
    qmPlotweaveLevel* level = canvas ? canvas->GetLevel() : nullptr;
    if (!canvas || !canvas->GetDocument() || !level)
        return;
    // Only one menu is kept, so a pointer obtained from GetTrackMenu() is no longer valid after
    // the next build.
    delete m_trackMenu;
    m_trackMenu = new wxMenu;
    // The range 1300 to 1400 has room for 101 items, so indices 0 to 100 can be listed.
    const int listed = std::min(level->GetTrackCount(), qmID_TRACK_MENU_LAST_TRACK - qmID_TRACK_MENU_FIRST_TRACK + 1);
    for (int index = 0; index < listed; ++index)
    {
        const qmPlotweaveTrack* track = level->GetTrack(index);
        // A missing track leaves a gap in the ids, so the id still gives the index of each track
        // after it.
        if (!track)
            continue;
        // Escaping doubles each ampersand, so a track named "A & B" shows it instead of turning it
        // into a keyboard shortcut.
        wxMenuItem* item = m_trackMenu->AppendCheckItem(qmID_TRACK_MENU_FIRST_TRACK + index,
                                                          wxControl::EscapeMnemonics(track->GetName()));
        item->Check(track->IsShownInWindow());
    }
    if (listed > 0)
        m_trackMenu->AppendSeparator();
    m_trackMenu->Append(qmID_TRACK_MENU_EDIT_SHEET, _("&Edit Sheet..."));
}

void qmPlotweaveTracksLabelWindow::OnToggleTrack(wxCommandEvent& event)
{
    qmPlotweaveEditorWindow* canvas = GetEditorWindow();
    qmPlotweaveDocument* document = canvas ? canvas->GetDocument() : nullptr;
    qmPlotweaveSheet* sheet = canvas ? canvas->GetSheet() : nullptr;
    if (!document || !sheet)
        return;
    // Reverses the numbering of BuildTrackMenu(): id 1303 is track 3.
    const int index = event.GetId() - qmID_TRACK_MENU_FIRST_TRACK;
    // The change is made on a copy, so the live sheet stays as it is until the command is
    // submitted.
    auto* copy = new qmPlotweaveSheet(*sheet);
    for (int l = 0; l < copy->GetLevelCount(); ++l)
    {
        qmPlotweaveLevel* level = copy->GetLevel(l);
        // Each level's track is flipped from its own flag, and a level with no track at this index
        // is passed over.
        if (qmPlotweaveTrack* track = level ? level->GetTrack(index) : nullptr)
            track->SetShowInWindow(!track->IsShownInWindow());
    }
    // Copy, state and command are handed on and not deleted here; the sheet is named as the one
    // whose tracks the copy replaces.
    auto* command = new qmPlotweaveCommand(_("Show or hide rozudivid"), document, sheet, canvas->GetLevel());
    command->AddState(new qmPlotweaveCommandState(qmRECORD_TRACKS_REPLACED, copy, sheet));
    document->SubmitCommand(command);
}

void qmPlotweaveTracksLabelWindow::OnEditSheet(wxCommandEvent& WXUNUSED(event))
{
    if (qmPlotweaveView* view = m_outlineWindow ? m_outlineWindow->GetView() : nullptr)
        view->ShowSheetProperties();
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
    // With a minimum above zero wxSplitterWindow does not close a pane when the sash is dragged to
    // the edge.
    SetMinimumPaneSize(50);
    m_editorWindow = new qmPlotweaveEditorWindow(outlineWindow, this, qmID_PLOTWEAVE_CANVAS, wxDefaultPosition,
                                                 wxDefaultSize, wxBORDER_SUNKEN | wxCLIP_CHILDREN);
    // This splitter has to be the parent, because the label window finds its canvas by casting its
    // parent.
    m_labelWindow = new qmPlotweaveTracksLabelWindow(outlineWindow, this, qmID_PLOTWEAVE_TRACK_LABELS,
                                                     wxDefaultPosition, wxDefaultSize,
                                                     wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE);
    m_editorWindow->SetCursor(wxCursor(wxCURSOR_HAND));
    const long sash = TrackLabelsSashSetting();
    // The labels are the left pane, so the sash position is their width.
    SplitVertically(m_labelWindow, m_editorWindow, int(sash));
    SetSashPosition(int(sash));
    // The label window is created even when it is not to be shown. Unsplitting only hides it, so
    // GetLabelWindow() still returns it.
    if (!TrackLabelsShowSetting())
    {
        // Unsplitting may report a sash change; the stored width must survive it.
        Unsplit(m_labelWindow);
        TrackLabelsStoreSashSetting(sash);
    }
    qmHelpPopupText help(_("Plotweave editor window"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(
        _("This window is where you create cards and position them along as many track lines as you wish."));
    help.AddHelpLink(1012);
    SetHelpText(help.ToHtml());
}

bool qmPlotweaveEditorAndLabelWindow::OnSashPositionChange(int newSashPosition)
{
    return wxSplitterWindow::OnSashPositionChange(newSashPosition);
}

void qmPlotweaveEditorAndLabelWindow::OnSashChanged(wxSplitterEvent& event)
{
    // Stored at once, so the next sheet page built takes this width. Skipping lets handlers
    // further up see the event too.
    TrackLabelsStoreSashSetting(event.GetSashPosition());
    event.Skip();
}
