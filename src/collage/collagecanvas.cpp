/*
 * Turns clicks and drags on the empty background into new shapes or a selection. A click goes by
 * the view's current tool to one of the insert methods; a drag keeps its start point and purpose
 * in file-level variables until it ends, then inserts a shape sized to the band or selects. The
 * insert methods build a loose shape, give it the document's defaults, new ids, a handler and a
 * position, and hand it over in a command instead of adding it themselves. Drag state is reset
 * before the properties dialog, the picture chooser or the menu opens.
 */
#include "collage/collagecanvas.h"

#include "images/picturecheck.h"
#include "foundation/files/streamcopy.h"
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagemodule.h"
#include "collage/collageshapes.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "collage/propertiesdialog.h"
#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "shapes/controlpoint.h"
#include "toolhost/accessors.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(qmCollageCanvas, wxShapeCanvas);

wxBEGIN_EVENT_TABLE(qmCollageCanvas, wxShapeCanvas)
    EVT_IDLE(qmCollageCanvas::OnIdle)
    EVT_KEY_DOWN(qmCollageCanvas::OnKeyDown)
wxEND_EVENT_TABLE()

namespace
{
// One rubber band at a time: where it started, and whether it is dragging out a new shape rather
// than choosing shapes.
double g_collageBandStartX = 0.0;
double g_collageBandStartY = 0.0;
// Decided when the drag begins and cleared when it ends, so a drag that began as a selection stays
// one even if the tool changes meanwhile.
bool g_collageBandMakesShape = false;

// A band side shorter than this (in canvas units) is taken for a slip of the hand: that side keeps the
// collage's default size.
constexpr double kCollageSmallestDraggedSide = 8.0;

// Length of one band side in whole canvas units, with 0 for "not dragged": 100 to 145.7 gives 45,
// 100 to 107 gives 0. The direction does not matter. The sized insert methods keep the default for
// a side of 0.
int CollageDraggedSide(double from, double to)
{
    const double side = std::fabs(to - from);
    return side < kCollageSmallestDraggedSide ? 0 : static_cast<int>(side);
}

// Wraps the shape in a command with a single add state. Callers set ids, handler, size and
// position first and leave the shape alone afterwards, since from here on it goes with the
// command.
void CollageCanvasSubmitAdd(qmCollageDocument* document, wxShape* shape, const wxString& name)
{
    qmSubmitCollageCommand(document, new qmCollageCommand(name, document,
                                                          new qmCollageCommandState(qmCOLLAGE_STATE_ADD_SHAPE, shape,
                                                                                    nullptr)));
}
} // namespace

wxSize qmCollageFitPicture(const wxSize& size, int limit)
{
    int width = size.x;
    int height = size.y;
    if (width <= limit && height <= limit)
        return size;
    // The shorter side is worked out before the longer one is overwritten with the limit. 600 by
    // 400 with a limit of 300 gives height 300 / 600 * 400 = 200, then width 300; a square takes
    // the second branch. The division is in double, as 300 / 600 in whole numbers would be 0.
    if (width > height)
    {
        height = static_cast<int>(static_cast<double>(limit) / width * height);
        width = limit;
    }
    else
    {
        width = static_cast<int>(static_cast<double>(limit) / height * width);
        height = limit;
    }
    return wxSize(width, height);
}

qmCollageCanvas::qmCollageCanvas(qmCollageView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxShapeCanvas(parent, id, pos, size, style, wxT("shapeCanvas")), m_view(view)
{
    // 200 steps of 10 pixels each way give a scrollable area of 2000 by 2000 pixels.
    SetScrollbars(10, 10, 200, 200, 0, 0);
    wxAcceleratorEntry entries[2];
    // Both keys arrive as ordinary menu commands, so they run whatever handles wxID_SELECTALL and
    // wxID_CLEAR and need no code in OnKeyDown.
    entries[0].Set(wxACCEL_CTRL, 'A', wxID_SELECTALL);
    entries[1].Set(wxACCEL_NORMAL, WXK_DELETE, wxID_CLEAR);
    SetAcceleratorTable(wxAcceleratorTable(2, entries));
}

qmCollageDocument* qmCollageCanvas::Document() const
{
    // The lookup takes a non-const canvas, hence the cast. Callers treat the result as possibly
    // null and check it before they build a shape.
    return qmCanvasCollageDocument(const_cast<qmCollageCanvas*>(this));
}

void qmCollageCanvas::OnIdle(wxIdleEvent& event)
{
    if (m_view)
        m_view->ApplyPendingPointSize();
    event.Skip();
}

void qmCollageCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Only a bare Escape is taken. With a modifier, or without a view, it is passed on like the
    // other keys.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && m_view)
    {
        qmCollageResetCanvasDrag(this);
        m_view->SelectAll(false);
        Refresh(true);
        return;
    }
    event.Skip();
}

void qmCollageCanvas::OnLeftClick(double x, double y, int)
{
    SetFocus();
    if (!m_view)
        return;
    const int tool = m_view->GetCurrentTool();
    switch (tool)
    {
    case -1: break;
    case qmID_COLLAGE_POINTER_TOOL:
        m_view->SelectAll(false);
        Refresh(true);
        break;
    case qmID_COLLAGE_TEXT_TOOL: InsertTextBox(x, y); break;
    case qmID_COLLAGE_IMAGE_TOOL: InsertPictureFromChooser(x, y); break;
    // Any other tool number is taken as a symbol id; one the symbol database does not know inserts
    // nothing.
    default: InsertSymbol(tool, x, y); break;
    }
}

bool qmCollageCanvas::InsertTextBox(double x, double y)
{
    return InsertTextBoxSized(x, y, 0, 0);
}

bool qmCollageCanvas::InsertTextBoxSized(double x, double y, int width, int height)
{
    qmCollageDocument* document = Document();
    if (!document)
        return false;
    qmCollageResetCanvasDrag(this);
    qmCollageShapePropertiesDialog dialog;
    qmCollageShapeData defaults(document->GetDefaultShapeData());
    defaults.label.clear();
    // A box dragged out keeps the size it was given; a clicked one fits its text.
    defaults.fitToText = width > 0 || height > 0 ? 0 : 1;
    if (width > 0)
        defaults.width = width;
    if (height > 0)
        defaults.height = height;
    dialog.GetShapeData() = defaults;
    dialog.Create(m_view ? static_cast<wxWindow*>(m_view->GetFrame()) : GetParent(), wxID_ANY,
                  _("Shape Properties"));
    dialog.DeletePage(qmCollageShapePropertiesDialog::kLinePage);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The shape is made only after the dialog is accepted, so cancelling leaves nothing to free
    // and also leaves the text tool chosen for another try.
    auto* box = new qmTextBoxShape;
    box->AssignNewIds();
    qmAttachShapeHandler(box);
    dialog.GetShapeData().ApplyToShape(box);
    box->SetX(x);
    box->SetY(y);
    CollageCanvasSubmitAdd(document, box, _("Text box"));
    if (m_view)
        m_view->SelectTool(qmID_COLLAGE_POINTER_TOOL);
    return true;
}

bool qmCollageCanvas::InsertPictureFromChooser(double x, double y)
{
    wxWindow* parent = GetDialogParent(this);
    const wxRect geometry = LoadImageBrowserGeometry();
    qmCollageResetCanvasDrag(this);
    wxCachedImageBrowserDialog dialog;
    {
        wxLogNull quiet;  // a folder that is gone is no reason for messages while the chooser opens
        dialog.SetSashPosition(LoadImageBrowserSashSize());
        dialog.SelectFile(GetImageBrowserFolder());
        dialog.Create(qmGetImageCache(), parent, wxID_ANY, _("Insert Picture"), geometry.GetPosition(),
                      geometry.GetSize(), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    }
    const bool chosen = dialog.ShowModal() == wxID_OK;
    // Saved after a cancel too, and before the picture is read, so the chooser's state is kept
    // even when the file turns out to be unreadable.
    SaveImageBrowserState(&dialog);
    bool inserted = false;
    if (chosen)
        inserted = InsertPictureFile(dialog.GetSelectedFilename(), x, y);
    // The pointer comes back after the chooser, unless a chosen picture could not be read.
    if (m_view && (!chosen || inserted))
        m_view->SelectTool(qmID_COLLAGE_POINTER_TOOL);
    return inserted;
}

bool qmCollageCanvas::InsertPictureFile(const wxString& path, double x, double y)
{
    qmCollageDocument* document = Document();
    if (!document || path.empty())
        return false;
    // Read through the one check of chosen pictures, which names a refused one and says why.
    wxImage image;
    if (!qmReadChosenPicture(path, image, _("Image load problem"), GetDialogParent(this)))
        return false;
    auto* picture = new qmBitmapShape;
    {
        wxLogNull quiet;
        if (!picture->GetImageBlock().MakeImageBlockFromFile(path, GetImageTypeFromFilename(path), image, false))
        {
            wxMessageBox(_("Sorry, could not open this image file."), _("Image load problem"),
                         wxOK | wxICON_INFORMATION, GetDialogParent(this));
            // Nothing else holds the shape yet, so it is freed here. After the submit below it
            // would no longer be this method's to delete.
            delete picture;
            return false;
        }
    }
    // Fitted from the picture's own size: 1200 by 900 goes in at 300 by 225. The bitmap is
    // rendered after the defaults are applied, so that the fitted size is the last one given to
    // the shape.
    const wxSize fitted = qmCollageFitPicture(image.GetSize());
    qmCollageShapeData defaults(document->GetDefaultShapeData());
    defaults.ApplyToShape(picture);
    picture->RenderBitmap(fitted.x, fitted.y);
    picture->AssignNewIds();
    qmAttachShapeHandler(picture);
    picture->SetX(x);
    picture->SetY(y);
    CollageCanvasSubmitAdd(document, picture, _("Add Image"));
    return true;
}

bool qmCollageCanvas::InsertSymbol(int symbolId, double x, double y)
{
    return InsertSymbolSized(symbolId, x, y, 0, 0);
}

bool qmCollageCanvas::InsertSymbolSized(int symbolId, double x, double y, int width, int height)
{
    qmCollageDocument* document = Document();
    qmCollageModule* module = qmCollageModule::Get();
    qmCollageSymbol* symbol =
        module && module->GetSymbolDatabase() ? module->GetSymbolDatabase()->FindSymbol(symbolId) : nullptr;
    if (!document || !symbol || !symbol->GetShape())
        return false;
    wxShape* shape = symbol->GetShape()->CreateNewCopy(true, true);
    if (!shape)
        return false;
    // The symbol's shape serves as a template for every later insert, so only its copy is changed.
    // The copy is cut loose from any canvas and from lines it may have taken over from the
    // template.
    shape->SetCanvas(nullptr);
    shape->GetLines().Clear();
    // The copy may already have a handler of the right kind; another is attached only when it has
    // none.
    if (!qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()))
        qmAttachShapeHandler(shape);
    qmCollageShapeData defaults(document->GetDefaultShapeData());
    if (width > 0)
        defaults.width = width;
    if (height > 0)
        defaults.height = height;
    defaults.ApplyToShape(shape);
    shape->AssignNewIds();
    shape->SetX(x);
    shape->SetY(y);
    CollageCanvasSubmitAdd(document, shape, symbol->GetName());
    if (m_view)
        m_view->SelectTool(qmID_COLLAGE_POINTER_TOOL);
    return true;
}

// Returns true whenever a shape-making tool took the drag, even if its dialog was cancelled or
// nothing could be inserted; false would make OnEndDragLeft select shapes with the same band. A
// band from (100, 50) to (180, 55) gives the centre (140, 52.5), width 80 and height 0, so the
// default height stays.
bool qmCollageCanvas::InsertWithToolInBand(int tool, double x1, double y1, double x2, double y2)
{
    const double centreX = (x1 + x2) / 2.0;
    const double centreY = (y1 + y2) / 2.0;
    const int width = CollageDraggedSide(x1, x2);
    const int height = CollageDraggedSide(y1, y2);
    switch (tool)
    {
    case -1:
    case qmID_COLLAGE_POINTER_TOOL: return false;
    case qmID_COLLAGE_TEXT_TOOL: InsertTextBoxSized(centreX, centreY, width, height); return true;
    // A picture keeps its own proportions: it goes where the band was, at the size it is inserted at.
    case qmID_COLLAGE_IMAGE_TOOL: InsertPictureFromChooser(centreX, centreY); return true;
    default: InsertSymbolSized(tool, centreX, centreY, width, height); return true;
    }
}

void qmCollageCanvas::OnRightClick(double x, double y, int)
{
    SetFocus();
    qmCollageModule* module = qmCollageModule::Get();
    if (!module || !module->GetCollageMenu())
        return;
    qmCollageResetCanvasDrag(this);
    // The click comes in canvas coordinates, while PopupMenu expects a position in the window.
    PopupMenu(module->GetCollageMenu(), qmCollageCanvasToWindow(this, x, y));
}

void qmCollageCanvas::OnBeginDragLeft(double x, double y, int)
{
    // The band starts where the button went down, not where the pointer first moved far enough to
    // count as a drag: a shape dragged out is then as large as the stretch the writer made.
    g_collageBandStartX = m_firstDragX;
    g_collageBandStartY = m_firstDragY;
    // With a tool that makes shapes the band shows the size of the shape to come.
    const int tool = m_view ? m_view->GetCurrentTool() : -1;
    g_collageBandMakesShape = tool != -1 && tool != qmID_COLLAGE_POINTER_TOOL;
    ClearDragFeedback();
    AddRubberBandFeedback(g_collageBandStartX, g_collageBandStartY, x, y);
    // Capture keeps the moves and the button release coming when the pointer leaves the canvas.
    // The test avoids capturing twice, and OnEndDragLeft gives the mouse back.
    if (!HasCapture())
        CaptureMouse();
}

void qmCollageCanvas::OnDragLeft(bool draw, double x, double y, int)
{
    if (draw)
        AddRubberBandFeedback(g_collageBandStartX, g_collageBandStartY, x, y);
    else
        ClearDragFeedback();
}

void qmCollageCanvas::OnEndDragLeft(double x, double y, int)
{
    // The mouse is released and the band removed first, because the insert below can open a modal
    // dialog that needs the mouse itself.
    if (HasCapture())
        ReleaseMouse();
    ClearDragFeedback();
    SetFocus();
    const bool makesShape = g_collageBandMakesShape;
    // Cleared before the insert, which may run a dialog's event loop, so that the flag of a
    // finished drag does not linger.
    g_collageBandMakesShape = false;
    // The tool is read again here: if it has become the pointer since the drag began, the insert
    // returns false and the band selects.
    if (makesShape && m_view &&
        InsertWithToolInBand(m_view->GetCurrentTool(), g_collageBandStartX, g_collageBandStartY, x, y))
        return;
    SelectInBand(g_collageBandStartX, g_collageBandStartY, x, y);
}

void qmCollageCanvas::SelectInBand(double x1, double y1, double x2, double y2)
{
    // Bounds and centres compared in single precision, the band's edges included.
    const float left = static_cast<float>(std::min(x1, x2));
    const float right = static_cast<float>(std::max(x1, x2));
    const float top = static_cast<float>(std::min(y1, y2));
    const float bottom = static_cast<float>(std::max(y1, y2));
    wxDiagram* diagram = GetDiagram();
    if (!diagram)
        return;
    // Collected first and selected afterwards, since selecting a shape can add handles to the very
    // list being walked.
    std::vector<wxShape*> inside;
    for (wxNode* node = diagram->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (shape->GetParent() || qmDynamicCast<wxControlPoint>(shape))
            continue;
        const float x = static_cast<float>(shape->GetX());
        const float y = static_cast<float>(shape->GetY());
        if (x >= left && x <= right && y >= top && y <= bottom)
            inside.push_back(shape);
    }
    // Shapes outside the band are not touched, so a band adds to the selection instead of
    // replacing it. The view is told of each shape inside, also of one already selected.
    for (wxShape* shape : inside)
    {
        if (!shape->IsSelected())
            shape->Select(true);
        if (m_view)
            m_view->SelectShape(shape, true);
    }
    Refresh(true);
}
