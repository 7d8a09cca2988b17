// The collage view's windows, its life as the shown view and its command table.
#include "collage/collagecanvas.h"
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageclipboard.h"
#include "collage/collagemodule.h"
#include "collage/collagepanel.h"
#include "collage/collagetarget.h"
#include "collage/collageview.h"
#include "collage/propertiesdialog.h"
#include "collage/shapehandler.h"
#include "controls/fixedsearchctrl.h"
#include "foundation/kindcast.h"
#include "platform/clipboardstate.h"
#include "projects/containers.h"
#include "shapes/lineshape.h"

#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>

// The range entries rely on the align ids being consecutive: qmID_COLLAGE_ALIGN_LEFT to
// qmID_COLLAGE_COPY_SIZE covers 20500 to 20506, so a new id between them would also reach
// OnAlignCommand. The timer entry takes wxID_ANY, since m_pointSizeTimer was created without an id
// of its own.
wxBEGIN_EVENT_TABLE(qmCollageView, pmView)
    EVT_MENU(wxID_UNDO, qmCollageView::OnUndo)
    EVT_MENU(wxID_REDO, qmCollageView::OnRedo)
    EVT_UPDATE_UI(wxID_UNDO, qmCollageView::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, qmCollageView::OnUpdateRedo)
    EVT_MENU(wxID_CUT, qmCollageView::OnCutCommand)
    EVT_UPDATE_UI(wxID_CUT, qmCollageView::OnUpdateHasSelection)
    EVT_MENU(wxID_COPY, qmCollageView::OnCopyCommand)
    EVT_UPDATE_UI(wxID_COPY, qmCollageView::OnUpdateHasSelection)
    EVT_MENU(wxID_PASTE, qmCollageView::OnPasteCommand)
    EVT_UPDATE_UI(wxID_PASTE, qmCollageView::OnUpdatePaste)
    EVT_MENU(wxID_DUPLICATE, qmCollageView::OnDuplicateCommand)
    EVT_UPDATE_UI(wxID_DUPLICATE, qmCollageView::OnUpdateHasSelection)
    EVT_MENU(qmID_COLLAGE_BULK_ADD, qmCollageView::OnBulkAddCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_BULK_ADD, qmCollageView::OnUpdateAlways)
    EVT_MENU(wxID_CLEAR, qmCollageView::OnDelete)
    EVT_UPDATE_UI(wxID_CLEAR, qmCollageView::OnUpdateHasSelection)
    EVT_MENU(wxID_SELECTALL, qmCollageView::OnSelectAllCommand)
    EVT_UPDATE_UI(wxID_SELECTALL, qmCollageView::OnUpdateAlways)
    EVT_MENU(wxID_PROPERTIES, qmCollageView::OnDefaultPropertiesCommand)
    EVT_MENU(qmID_COLLAGE_POPUP_EDIT_COLLAGE, qmCollageView::OnDefaultPropertiesCommand)
    EVT_MENU(qmID_COLLAGE_SHAPE_PROPERTIES, qmCollageView::OnShapePropertiesCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_SHAPE_PROPERTIES, qmCollageView::OnUpdateSomethingSelected)
    EVT_MENU(qmID_COLLAGE_CHANGE_COLOUR, qmCollageView::OnChangeColourCommand)
    EVT_MENU(qmID_COLLAGE_POPUP_EDIT_SHAPE, qmCollageView::OnPopupEditShape)
    EVT_MENU(qmID_COLLAGE_POPUP_CUT, qmCollageView::OnPopupCut)
    EVT_MENU(20103, qmCollageView::OnNothing)
    EVT_UPDATE_UI(20103, qmCollageView::OnUpdateAlways)
    EVT_MENU(qmID_COLLAGE_IMAGE_TOOL, qmCollageView::OnNothing)
    EVT_TEXT(qmID_COLLAGE_POINT_SIZE, qmCollageView::OnPointSizeText)
    EVT_UPDATE_UI(qmID_COLLAGE_POINT_SIZE, qmCollageView::OnUpdatePointSize)
    EVT_COMBOBOX(qmID_COLLAGE_ZOOM, qmCollageView::OnZoomCommand)
    EVT_MENU_RANGE(qmID_COLLAGE_ALIGN_LEFT, qmID_COLLAGE_COPY_SIZE, qmCollageView::OnAlignCommand)
    EVT_UPDATE_UI_RANGE(qmID_COLLAGE_ALIGN_LEFT, qmID_COLLAGE_COPY_SIZE, qmCollageView::OnUpdateSeveralSelected)
    EVT_MENU(qmID_COLLAGE_TOGGLE_ARROW, qmCollageView::OnToggleArrowCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_TOGGLE_ARROW, qmCollageView::OnUpdateToggleArrow)
    EVT_MENU(qmID_COLLAGE_NEW_LINE, qmCollageView::OnNewLineCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_NEW_LINE, qmCollageView::OnUpdateNewLine)
    EVT_MENU(qmID_COLLAGE_CUT_LINE_POINT, qmCollageView::OnCutLinePointCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_CUT_LINE_POINT, qmCollageView::OnUpdateLineSelected)
    EVT_MENU(qmID_COLLAGE_STRAIGHTEN, qmCollageView::OnStraightenCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_STRAIGHTEN, qmCollageView::OnUpdateLineSelected)
    EVT_MENU(qmID_COLLAGE_BRING_TO_FRONT, qmCollageView::OnFrontCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_BRING_TO_FRONT, qmCollageView::OnUpdateHasSelection)
    EVT_MENU(qmID_COLLAGE_SEND_TO_BACK, qmCollageView::OnBackCommand)
    EVT_UPDATE_UI(qmID_COLLAGE_SEND_TO_BACK, qmCollageView::OnUpdateHasSelection)
    EVT_UPDATE_UI_RANGE(20514, 20515, qmCollageView::OnUpdateSeveralSelected)
    EVT_TIMER(wxID_ANY, qmCollageView::OnPointSizeTimer)
wxEND_EVENT_TABLE()

wxShapeCanvas* qmCollageView::GetCanvas() const
{
    // With windows present the panel's canvas is the answer, even before Activate has joined it to
    // the diagram. Only without a panel is the diagram asked, and its canvas may be null.
    if (m_collagePanel)
        return m_collagePanel->GetCanvas();
    qmCollageDocument* document = GetCollageDocument();
    return document ? document->GetDiagram()->GetCanvas() : nullptr;
}

// ---- Windows ----

bool qmCollageView::CreateWindows(wxWindow* parent)
{
    // The container stays hidden until Activate shows it. It is the parent of the panel, so
    // destroying the container later takes the panel with it.
    auto* container = new pmViewContainerWindow(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                                                wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
    container->Hide();
    m_container = container;
    m_collagePanel = new qmCollagePanel(this, container, wxID_ANY);
    container->SetMainWindow(m_collagePanel);
    // The window takes ownership of its drop target, so the target and the panel pointer it holds
    // go together with the panel.
    m_collagePanel->SetDropTarget(new qmCollageTarget(m_collagePanel));
    container->SetView(this);
    SetPanel(container);
    // The panel's tools, boxes and popup menus reach the view before anything else.
    m_collagePanel->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnPanelEvent(event); });
    // These handlers capture the view's pointer, so the panel must not outlive the view.
    m_collagePanel->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { OnPanelEvent(event); });
    m_collagePanel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) { OnPanelEvent(event); });
    m_collagePanel->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { OnPanelEvent(event); });
    return true;
}

void qmCollageView::OnPanelEvent(wxEvent& event)
{
    // ProcessEventLocally tries only the view's own handlers, where ProcessEvent would go on to
    // the application object. An event the view does not take is skipped, so the normal search
    // continues from the panel.
    if (!ProcessEventLocally(event))
        event.Skip();
}

bool qmCollageView::DestroyWindows()
{
    // Stopped before the windows go, because the timer's handler reads the point-size box.
    m_pointSizeTimer.Stop();
    if (qmCollageDocument* document = GetCollageDocument())
        if (m_collagePanel && document->GetDiagram()->GetCanvas() == m_collagePanel->GetCanvas())
        {
            // Diagram and canvas point at each other, so both links are cut before the canvas is
            // destroyed. The test above leaves the diagram alone when it is shown on some other
            // canvas.
            document->GetDiagram()->SetCanvas(nullptr);
            m_collagePanel->GetCanvas()->SetDiagram(nullptr);
        }
    if (m_container)
        m_container->Destroy();
    // Once these are null, GetCanvas falls back to the diagram and the toolbar and palette methods
    // do nothing. A second call then finds no container to destroy.
    m_container = nullptr;
    m_collagePanel = nullptr;
    SetPanel(nullptr);
    return true;
}

namespace
{
// A shape carries a canvas pointer of its own besides the diagram's, so callers set both to the
// same canvas.
void CollageViewSetShapesCanvas(wxDiagram* diagram, wxShapeCanvas* canvas)
{
    for (wxNode* node = diagram->GetShapeList()->GetFirst(); node; node = node->GetNext())
        static_cast<wxShape*>(node->GetData())->SetCanvas(canvas);
}
} // namespace

bool qmCollageView::Activate()
{
    // Joins the diagram to the canvas, loads the document when needed, connects the undo history
    // to the Edit menu and shows the container. The only failure is a missing collage document;
    // without windows the steps that need them are skipped.
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return false;
    auto* container = qmDynamicCast<pmViewContainerWindow>(m_container);
    if (container)
        container->SetHeaderText(document->GetTitle());
    wxShapeCanvas* canvas = m_collagePanel ? m_collagePanel->GetCanvas() : nullptr;
    qmDiagram* diagram = document->GetDiagram();
    if (canvas)
    {
        canvas->SetDiagram(diagram);
        diagram->SetCanvas(canvas);
        CollageViewSetShapesCanvas(diagram, canvas);
    }
    // Loading clears the mark only of what it read; a collage still unsaved keeps its mark.
    if (!document->IsLoaded())
    {
        // Shapes read by Load were not in the list during the pass above, so the canvas is handed
        // out once more after it.
        document->Load();
        if (canvas)
            CollageViewSetShapesCanvas(diagram, canvas);
    }
    wxCommandProcessor& processor = document->GetCommandProcessor();
    wxMenuBar* menuBar = GetFrame() ? GetFrame()->GetMenuBar() : nullptr;
    // The menu is found by its translated title. When the frame, the menu bar or the Edit menu is
    // missing, the processor gets null and has no menu to write its undo and redo texts in.
    const int editMenu = menuBar ? menuBar->FindMenu(_("Edit")) : wxNOT_FOUND;
    processor.SetEditMenu(editMenu != wxNOT_FOUND ? menuBar->GetMenu(static_cast<size_t>(editMenu)) : nullptr);
    // Only the menu texts follow the history: the place in it stays where undo and redo left it, so that
    // a command undone before the writer left the collage is not counted as done again on coming back.
    processor.SetMenuStrings();
    RepaintCanvas();
    if (container)
    {
        container->Show();
        container->Layout();
    }
    if (m_collagePanel)
        m_collagePanel->LayoutChildren();
    return true;
}

bool qmCollageView::Deactivate(bool hidePanel)
{
    qmCollageDocument* document = GetCollageDocument();
    // The timer must not fire once the view is left, since its handler changes the shapes of the
    // collage.
    m_pointSizeTimer.Stop();
    if (document)
    {
        // A save that did not write keeps the mark, so the drawing is saved later.
        if (document->IsModified())
            document->Save();
        // Deselecting comes while the diagram still has its canvas, because it takes handles away
        // and repaints. Only then are the links between canvas, diagram and shapes cut.
        SelectAll(false);
        m_selection.Clear();
        qmDiagram* diagram = document->GetDiagram();
        if (wxShapeCanvas* canvas = diagram->GetCanvas())
        {
            qmCollageResetCanvasDrag(canvas);
            canvas->SetDiagram(nullptr);
        }
        diagram->SetCanvas(nullptr);
        CollageViewSetShapesCanvas(diagram, nullptr);
        // The Edit menu is shared with other views, so this history stops writing its texts into
        // it.
        document->GetCommandProcessor().SetEditMenu(nullptr);
    }
    // With hidePanel false the container stays visible, although its canvas no longer has a
    // diagram.
    if (hidePanel && m_container)
        m_container->Hide();
    return true;
}

bool qmCollageView::ShowProperties()
{
    return GetDocument() && ShowDefaultProperties(nullptr);
}

bool qmCollageView::ShowDefaultProperties(wxWindow* parent)
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return false;
    qmCollageResetCanvasDrag(GetCanvas());
    qmCollageShapePropertiesDialog dialog;
    // The dialog works on a copy of the defaults, put in before Create so that the data is there
    // when the pages are built. Anything but OK returns before the copy is written back.
    dialog.GetShapeData() = document->GetDefaultShapeData();
    dialog.Create(parent ? parent : static_cast<wxWindow*>(GetFrame()), wxID_ANY, _("Default Collage Properties"));
    // Defaults apply to shapes in general and so have no content to edit. The page can be removed
    // only after Create has made it.
    dialog.DeletePage(qmCollageShapePropertiesDialog::kContentPage);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    document->GetDefaultShapeData() = dialog.GetShapeData();
    // The defaults are stored in the file: without the mark the change would be lost.
    if (!document->IsModified())
        document->Modify(true);
    return true;
}

// ---- What the panel shows ----

int qmCollageView::GetCurrentTool() const
{
    qmCollagePalette* palette = m_collagePanel ? m_collagePanel->GetPalette() : nullptr;
    return palette ? palette->GetCurrentTool() : -1;
}

void qmCollageView::SelectTool(int toolId)
{
    if (qmCollagePalette* palette = m_collagePanel ? m_collagePanel->GetPalette() : nullptr)
        palette->SelectTool(toolId);
}

void qmCollageView::SetArrowToolState(bool on)
{
    // ToggleTool sets the state without sending a command event, so this does not run
    // ToggleArrows.
    if (wxToolBar* toolBar = m_collagePanel ? m_collagePanel->GetToolBar() : nullptr)
        toolBar->ToggleTool(qmID_COLLAGE_TOGGLE_ARROW, on);
}

bool qmCollageView::IsArrowToolOn() const
{
    wxToolBar* toolBar = m_collagePanel ? m_collagePanel->GetToolBar() : nullptr;
    return toolBar && toolBar->GetToolState(qmID_COLLAGE_TOGGLE_ARROW);
}

void qmCollageView::ShowPointSize(int pointSize)
{
    wxComboBox* box = m_collagePanel ? m_collagePanel->GetPointSizeBox() : nullptr;
    if (!box)
        return;
    // A size the box does not list leaves it as it is: with 12 and 14 listed, 13 changes nothing.
    // A box that already shows the size is not touched.
    const wxString text = wxString::Format(wxT("%d"), pointSize);
    const int index = box->FindString(text);
    if (index != wxNOT_FOUND && box->GetValue() != text)
        box->SetSelection(index);
}

void qmCollageView::OnPointSizeTyped(const wxString& text)
{
    long size = 0;
    // The whole text must be a number above 1. A lone 1 sets nothing pending, as it may be the
    // first digit of 12.
    if (!text.ToLong(&size, 10) || size <= 1)
        return;
    m_pointSizePending = true;
    m_pointSizeEditTime = m_clock();
    // StartOnce restarts a running timer, so each accepted keystroke begins the half second again
    // and only the last one leads to a command.
    m_pointSizeTimer.StartOnce(500);
}

void qmCollageView::ApplyPendingPointSize()
{
    if (!m_pointSizePending)
        return;
    // The elapsed time decides, not the timer event itself, so a call that comes too soon changes
    // nothing. After 498 ms the timer is set for 501 - 498 = 3 ms more; at exactly 500 it is 1, so
    // the interval is never 0.
    const wxLongLong waited = m_clock() - m_pointSizeEditTime;
    if (waited <= 500)
    {
        // The timer may fire a moment early: it looks again once the half second is over.
        if (!m_pointSizeTimer.IsRunning())
            m_pointSizeTimer.StartOnce(static_cast<int>(501 - waited.GetValue()));
        return;
    }
    wxComboBox* box = m_collagePanel ? m_collagePanel->GetPointSizeBox() : nullptr;
    // The size comes from what the box shows now, not from the text that started the wait. Only
    // leading digits count, so "12 pt" gives 12.
    const wxString text = box ? box->GetValue() : wxString();
    long size = 0;
    size_t digits = 0;
    while (digits < text.length() && wxIsdigit(text[digits]))
        ++digits;
    text.Left(digits).ToLong(&size, 10);
    // Cleared before the change, so that a size typed through events during ChangePointSize stays
    // pending instead of being wiped afterwards.
    m_pointSizePending = false;
    m_pointSizeEditTime = 0;
    ChangePointSize(static_cast<int>(size));
}

void qmCollageView::OnPointSizeTimer(wxTimerEvent&)
{
    ApplyPendingPointSize();
}

void qmCollageView::Zoom(int index)
{
    wxShapeCanvas* canvas = GetCanvas();
    // An index of -1, which a box without a selection gives, is turned away here along with those
    // past the last entry.
    if (!canvas || index < 0 || index > 38)
        return;
    const double scale = qmCollagePanel::ZoomScale(index);
    canvas->SetScale(scale, scale);
    // The scrollable area grows with the scale in units of 10 pixels. Entry 19 is scale (19 x 5 +
    // 5) / 100 = 1.0, which gives 200 units or 2000 pixels; at half that scale it is 100 units or
    // 1000 pixels.
    const int units = static_cast<int>(scale * 200);
    canvas->SetScrollbars(10, 10, units, units, 0, 0);
    canvas->Refresh(true);
}

// ---- Commands ----

bool qmCollageView::IsLineSelected()
{
    wxList lines;
    GetSelectedShapes(lines, wxCLASSINFO(wxLineShape));
    return !lines.IsEmpty();
}

void qmCollageView::EditShapeProperties(wxShape* shape)
{
    // Nothing happens without a shape or when its event handler is of another class, since only
    // qmShapeEvtHandler knows how to edit properties.
    auto* handler = shape ? qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()) : nullptr;
    if (handler)
        handler->EditProperties();
}

void qmCollageView::OnUndo(wxCommandEvent&)
{
    if (qmCollageDocument* document = GetCollageDocument())
        document->GetCommandProcessor().Undo();
}

void qmCollageView::OnRedo(wxCommandEvent&)
{
    if (qmCollageDocument* document = GetCollageDocument())
        document->GetCommandProcessor().Redo();
}

void qmCollageView::OnUpdateUndo(wxUpdateUIEvent& event)
{
    qmCollageDocument* document = GetCollageDocument();
    const bool can = document && document->GetCommandProcessor().CanUndo();
    event.Enable(can);
    // The label is set even when the entry is disabled, so that it does not keep naming the
    // command of an earlier state.
    if (document)
        event.SetText(document->GetCommandProcessor().GetUndoMenuLabel());
}

void qmCollageView::OnUpdateRedo(wxUpdateUIEvent& event)
{
    qmCollageDocument* document = GetCollageDocument();
    const bool can = document && document->GetCommandProcessor().CanRedo();
    event.Enable(can);
    if (document)
        event.SetText(document->GetCommandProcessor().GetRedoMenuLabel());
}

void qmCollageView::OnDelete(wxCommandEvent&)
{
    // Unlike Cut, this leaves the collage clipboard as it was.
    wxList selected;
    GetSelectedShapes(selected);
    CutShapes(selected);
}

void qmCollageView::OnSelectAllCommand(wxCommandEvent&)
{
    SelectAll(true);
}

void qmCollageView::OnDefaultPropertiesCommand(wxCommandEvent&)
{
    ShowDefaultProperties(GetFrame());
}

void qmCollageView::OnShapePropertiesCommand(wxCommandEvent&)
{
    EditShapeProperties(GetFirstSelectedShape());
}

void qmCollageView::OnPopupEditShape(wxCommandEvent& event)
{
    // The popup menu carries its shape as client data, so the edit goes to that shape whether or
    // not it is selected. An event from anything but a menu gives null, which EditShapeProperties
    // ignores.
    auto* menu = qmDynamicCast<wxMenu>(event.GetEventObject());
    EditShapeProperties(menu ? static_cast<wxShape*>(menu->GetClientData()) : nullptr);
}

void qmCollageView::OnPopupCut(wxCommandEvent& event)
{
    auto* menu = qmDynamicCast<wxMenu>(event.GetEventObject());
    auto* shape = menu ? static_cast<wxShape*>(menu->GetClientData()) : nullptr;
    if (!shape)
        return;
    // A list of its own holds just the menu's shape, so other selected shapes are not cut with it.
    wxList shapes;
    shapes.Append(shape);
    CutShapes(shapes);
}

void qmCollageView::OnChangeColourCommand(wxCommandEvent&)
{
    OnChangeColour();
}

void qmCollageView::OnPointSizeText(wxCommandEvent& event)
{
    // Only text from a combo box counts as a typed size. The text in the event merely starts the
    // wait; ApplyPendingPointSize reads the box again at the end.
    if (qmDynamicCast<wxComboBox>(event.GetEventObject()))
        OnPointSizeTyped(event.GetString());
}

void qmCollageView::OnZoomCommand(wxCommandEvent& event)
{
    if (auto* box = qmDynamicCast<wxComboBox>(event.GetEventObject()))
        Zoom(box->GetSelection());
}

void qmCollageView::OnAlignCommand(wxCommandEvent& event)
{
    // The id is passed on unchanged, as OnAlign picks the edge, centre or size by it.
    OnAlign(event.GetId());
}

void qmCollageView::OnToggleArrowCommand(wxCommandEvent&)
{
    OnToggleArrow();
}

void qmCollageView::OnNewLineCommand(wxCommandEvent&)
{
    OnNewLineOrLinePoint();
}

void qmCollageView::OnCutLinePointCommand(wxCommandEvent&)
{
    OnCutLinePoint();
}

void qmCollageView::OnStraightenCommand(wxCommandEvent&)
{
    OnStraightenLines();
}

void qmCollageView::OnFrontCommand(wxCommandEvent&)
{
    BringToFront(true);
}

void qmCollageView::OnBackCommand(wxCommandEvent&)
{
    BringToFront(false);
}

void qmCollageView::OnUpdateHasSelection(wxUpdateUIEvent& event)
{
    // Asks the view's own list, which needs no walk through the diagram; update events come often.
    event.Enable(!m_selection.IsEmpty());
}

void qmCollageView::OnUpdateSomethingSelected(wxUpdateUIEvent& event)
{
    // Asks for the same shape that OnShapePropertiesCommand would edit, so the entry is enabled
    // just when there is one.
    event.Enable(GetFirstSelectedShape() != nullptr);
}

void qmCollageView::OnUpdateSeveralSelected(wxUpdateUIEvent& event)
{
    // Aligning needs a reference and at least one shape to follow it.
    event.Enable(m_selection.GetCount() > 1);
}

void qmCollageView::OnUpdateLineSelected(wxUpdateUIEvent& event)
{
    event.Enable(IsLineSelected());
}

void qmCollageView::OnUpdateToggleArrow(wxUpdateUIEvent& event)
{
    wxList lines;
    GetSelectedShapes(lines, wxCLASSINFO(wxLineShape));
    event.Enable(!lines.IsEmpty());
    if (lines.IsEmpty())
        return;
    // The tool shows whether the chosen lines all carry an arrowhead, so that a press always changes
    // them: off puts one on each line without, on takes them all off. Left as it was, the tool
    // would keep the state of the last line clicked (or of none, after Select All), and a press
    // would then ask for what the lines already have.
    bool allHaveArrows = true;
    // Stops at the first line without an arrowhead. One bare line among three leaves the tool off,
    // and the next press then gives that line its arrowhead.
    for (wxNode* node = lines.GetFirst(); node && allHaveArrows; node = node->GetNext())
        allHaveArrows = !static_cast<wxLineShape*>(node->GetData())->GetArrows().IsEmpty();
    event.Check(allHaveArrows);
}

void qmCollageView::OnUpdateNewLine(wxUpdateUIEvent& event)
{
    // A line can take a new point, and two chosen shapes can be joined. A single shape that is no
    // line offers neither, which is the case where OnNewLineOrLinePoint drops its command.
    event.Enable(IsLineSelected() || m_selection.GetCount() > 1);
}

void qmCollageView::OnUpdatePointSize(wxUpdateUIEvent& event)
{
    wxWindow* window = qmDynamicCast<wxWindow>(event.GetEventObject());
    // The event may come from the toolbar that holds the box instead of from the box itself; the
    // box is then looked up by its id.
    if (auto* toolBar = qmDynamicCast<wxBestToolBar>(window))
        window = toolBar->FindWindow(qmID_COLLAGE_POINT_SIZE);
    auto* box = qmDynamicCast<wxComboBox>(window);
    // While the writer types in the box, the text there is theirs: a first digit that is not yet a size
    // sets nothing pending, and writing the shape's size over it would put the next digit in front of it.
    if (!box || m_pointSizePending || wxWindow::FindFocus() == box)
        return;
    wxList selected;
    GetSelectedShapes(selected);
    // Several shapes may differ in size and none has a size to show, so the box changes only for
    // exactly one.
    if (selected.GetCount() != 1)
        return;
    wxFont* font = static_cast<wxShape*>(selected.GetFirst()->GetData())->GetFont(0);
    if (!font)
        return;
    const wxString text = wxString::Format(wxT("%d"), font->GetPointSize());
    if (box->GetValue() == text)
        return;
    // Only a listed size is selected; for any other the box keeps its text. The comparison before
    // the loop spares a box that is already right, as this runs on every update event.
    for (unsigned int i = 0; i < box->GetCount(); ++i)
        if (box->GetString(i).IsSameAs(text, false))
        {
            box->SetSelection(static_cast<int>(i));
            break;
        }
}

// ---- The collage clipboard ----

bool qmCollageView::CopySelection()
{
    qmCollageModule* module = qmCollageModule::Get();
    qmCollageDocument* document = GetCollageDocument();
    if (!module || !module->GetClipboard() || !document)
        return false;
    // The clipboard gets the whole diagram, not a list from the view. It belongs to the module
    // rather than to the view, so the shapes remain there when another collage is shown.
    module->GetClipboard()->Copy(document->GetDiagram());
    return module->GetClipboard()->HasShapes();
}

bool qmCollageView::PasteShapes(double offsetX, double offsetY)
{
    qmCollageModule* module = qmCollageModule::Get();
    qmCollageDocument* document = GetCollageDocument();
    // The tests run from left to right, each making the next call possible: the module, its
    // clipboard, then the shapes in it.
    if (!module || !module->GetClipboard() || !module->GetClipboard()->HasShapes() || !document)
        return false;
    return module->GetClipboard()->Paste(document->GetDiagram(), offsetX, offsetY);
}

void qmCollageView::OnCutCommand(wxCommandEvent&)
{
    // Without the module there is no clipboard to copy to, and cutting would then only delete the
    // shapes.
    if (!qmCollageModule::Get())
        return;
    // The copy is taken while the shapes are still in the diagram and selected; CutShapes removes
    // them afterwards.
    CopySelection();
    wxList selected;
    GetSelectedShapes(selected);
    CutShapes(selected);
}

void qmCollageView::OnCopyCommand(wxCommandEvent&)
{
    // CopySelection returns true only with a module and a clipboard, so neither needs a test here.
    // The shapes then go to the system clipboard as well, at scale 1.
    if (CopySelection())
        qmCollageModule::Get()->GetClipboard()->CopyToClipboard(1.0);
}

void qmCollageView::OnPasteCommand(wxCommandEvent&)
{
    OnPaste();
}

void qmCollageView::OnDuplicateCommand(wxCommandEvent&)
{
    // Duplicating goes through the collage clipboard, so a later paste offers the duplicated
    // shapes. The copies land 20 units to the right and 20 down, clear of an exact overlap with
    // their originals.
    if (CopySelection())
        PasteShapes(20.0, 20.0);
}

void qmCollageView::OnUpdatePaste(wxUpdateUIEvent& event)
{
    qmCollageModule* module = qmCollageModule::Get();
    // One source is enough: a picture on the system clipboard enables the entry even without a
    // module, and otherwise the collage clipboard must hold shapes.
    event.Enable(qmClipboardOffersBitmap() ||
                 (module && module->GetClipboard() && module->GetClipboard()->HasShapes()));
}
