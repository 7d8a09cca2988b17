// The collage view's windows and its life as the shown view.
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageview.h"
#include "collage/propertiesdialog.h"
#include "collage/shapehandler.h"
#include "shapes/shapecanvas.h"

#include <wx/frame.h>
#include <wx/menu.h>

wxShapeCanvas* qmCollageView::GetCanvas() const
{
    qmCollageDocument* document = GetCollageDocument();
    return document ? document->GetDiagram()->GetCanvas() : nullptr;
}

bool qmCollageView::Activate()
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return false;
    if (!document->IsLoaded())
        document->Load();
    document->GetCommandProcessor().Initialize();
    RepaintCanvas();
    return true;
}

bool qmCollageView::Deactivate(bool)
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return true;
    // A save that did not write keeps the mark, so the drawing is saved later.
    if (document->IsModified())
        document->Save();
    SelectAll(false);
    m_selection.Clear();
    return true;
}

bool qmCollageView::CreateWindows(wxWindow*)
{
    return false;
}

bool qmCollageView::DestroyWindows()
{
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
    dialog.GetShapeData() = document->GetDefaultShapeData();
    dialog.Create(parent ? parent : static_cast<wxWindow*>(GetFrame()), wxID_ANY, _("Default Collage Properties"));
    dialog.DeletePage(qmCollageShapePropertiesDialog::kContentPage);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    document->GetDefaultShapeData() = dialog.GetShapeData();
    // The defaults are stored in the file: without the mark the change would be lost.
    if (!document->IsModified())
        document->Modify(true);
    return true;
}

int qmCollageView::GetCurrentTool() const
{
    return -1;
}

void qmCollageView::SelectTool(int)
{
}

void qmCollageView::SetArrowToolState(bool)
{
}

bool qmCollageView::IsArrowToolOn() const
{
    return false;
}

void qmCollageView::ShowPointSize(int)
{
}

void qmCollageView::ApplyPendingPointSize()
{
}
