#include "collage/collagecanvas.h"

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

wxIMPLEMENT_DYNAMIC_CLASS(qmCollageCanvas, wxShapeCanvas);

wxBEGIN_EVENT_TABLE(qmCollageCanvas, wxShapeCanvas)
    EVT_IDLE(qmCollageCanvas::OnIdle)
wxEND_EVENT_TABLE()

namespace
{
// One rubber band at a time: where it started.
double g_collageBandStartX = 0.0;
double g_collageBandStartY = 0.0;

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
    SetScrollbars(10, 10, 200, 200, 0, 0);
    wxAcceleratorEntry entries[2];
    entries[0].Set(wxACCEL_CTRL, 'A', wxID_SELECTALL);
    entries[1].Set(wxACCEL_NORMAL, WXK_DELETE, wxID_CLEAR);
    SetAcceleratorTable(wxAcceleratorTable(2, entries));
}

qmCollageDocument* qmCollageCanvas::Document() const
{
    return qmCanvasCollageDocument(const_cast<qmCollageCanvas*>(this));
}

void qmCollageCanvas::OnIdle(wxIdleEvent& event)
{
    if (m_view)
        m_view->ApplyPendingPointSize();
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
    default: InsertSymbol(tool, x, y); break;
    }
}

bool qmCollageCanvas::InsertTextBox(double x, double y)
{
    qmCollageDocument* document = Document();
    if (!document)
        return false;
    qmCollageResetCanvasDrag(this);
    qmCollageShapePropertiesDialog dialog;
    qmCollageShapeData defaults(document->GetDefaultShapeData());
    defaults.label.clear();
    defaults.fitToText = 1;
    dialog.GetShapeData() = defaults;
    dialog.Create(m_view ? static_cast<wxWindow*>(m_view->GetFrame()) : GetParent(), wxID_ANY,
                  _("Shape Properties"));
    dialog.DeletePage(qmCollageShapePropertiesDialog::kLinePage);
    if (dialog.ShowModal() != wxID_OK)
        return false;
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
    auto* picture = new qmBitmapShape;
    wxImage image;
    {
        wxLogNull quiet;
        if (!picture->GetImageBlock().MakeImageBlockFromFile(path, GetImageTypeFromFilename(path), image, false))
        {
            delete picture;
            return false;
        }
    }
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = image.IsOk() || image.LoadFile(path);
    }
    if (!loaded)
    {
        wxMessageBox(_("Sorry, could not open this image file."), _("Image load problem"), wxOK | wxICON_INFORMATION,
                     GetDialogParent(this));
        delete picture;
        return false;
    }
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
    qmCollageDocument* document = Document();
    qmCollageModule* module = qmCollageModule::Get();
    qmCollageSymbol* symbol =
        module && module->GetSymbolDatabase() ? module->GetSymbolDatabase()->FindSymbol(symbolId) : nullptr;
    if (!document || !symbol || !symbol->GetShape())
        return false;
    wxShape* shape = symbol->GetShape()->CreateNewCopy(true, true);
    if (!shape)
        return false;
    shape->SetCanvas(nullptr);
    shape->GetLines().Clear();
    if (!qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()))
        qmAttachShapeHandler(shape);
    qmCollageShapeData defaults(document->GetDefaultShapeData());
    defaults.ApplyToShape(shape);
    shape->AssignNewIds();
    shape->SetX(x);
    shape->SetY(y);
    CollageCanvasSubmitAdd(document, shape, symbol->GetName());
    if (m_view)
        m_view->SelectTool(qmID_COLLAGE_POINTER_TOOL);
    return true;
}

void qmCollageCanvas::OnRightClick(double x, double y, int)
{
    SetFocus();
    qmCollageModule* module = qmCollageModule::Get();
    if (!module || !module->GetCollageMenu())
        return;
    qmCollageResetCanvasDrag(this);
    PopupMenu(module->GetCollageMenu(), qmCollageCanvasToWindow(this, x, y));
}

void qmCollageCanvas::OnBeginDragLeft(double x, double y, int)
{
    g_collageBandStartX = x;
    g_collageBandStartY = y;
    ClearDragFeedback();
    AddRubberBandFeedback(x, y, x, y);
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
    if (HasCapture())
        ReleaseMouse();
    ClearDragFeedback();
    SetFocus();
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
    for (wxShape* shape : inside)
    {
        if (!shape->IsSelected())
            shape->Select(true);
        if (m_view)
            m_view->SelectShape(shape, true);
    }
    Refresh(true);
}
