#include "projects/noteview.h"
#include "foundation/kindcast.h"

#include "projects/containers.h"

wxIMPLEMENT_ABSTRACT_CLASS(pmNoteView, pmView);

pmViewContainerWindow* pmNoteView::CreateViewContainer(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                                       long style)
{
    auto* container = new pmViewContainerWindow(parent, wxID_ANY, pos, size, style);
    container->SetView(this);
    SetPanel(container);
    return container;
}

pmViewContainerWindow* pmNoteView::GetViewContainer() const
{
    return qmDynamicCast<pmViewContainerWindow>(GetPanel());
}

bool pmNoteView::DestroyWindows()
{
    if (GetToolBar())
    {
        GetToolBar()->Destroy();
        SetToolBar(nullptr);
    }
    if (GetPanel())
        GetPanel()->Destroy();
    SetPanel(nullptr);
    ForgetWindows();
    return true;
}

bool pmNoteView::FocusEditor()
{
    if (wxWindow* editor = GetEditorWindow())
        editor->SetFocus();
    return true;
}

bool pmNoteView::ShowContainerAndLoad(bool& loadedNow)
{
    pmViewContainerWindow* container = GetViewContainer();
    pmDocument* document = GetDocument();
    loadedNow = false;
    if (!container || !GetEditorWindow() || !document)
        return false;
    container->Show();
    container->SetHeaderText(document->GetTitle());
    loadedNow = !document->IsLoaded();
    if (loadedNow)
        document->Load();
    return true;
}
