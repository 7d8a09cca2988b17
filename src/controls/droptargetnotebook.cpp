/*
 * Decides whether a tab dragged from another AUI notebook may land here. Create sets the docking
 * behaviour, and the drag event is answered from the list of accepted window ids.
 */
#include "controls/droptargetnotebook.h"
#include "foundation/kindcast.h"

wxIMPLEMENT_CLASS(pvDropTargetNotebook, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(pvDropTargetNotebook, wxAuiNotebook)
    EVT_AUINOTEBOOK_ALLOW_DND(wxID_ANY, pvDropTargetNotebook::OnAllowTabDrop)
wxEND_EVENT_TABLE()

bool pvDropTargetNotebook::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxAuiNotebook::Create(parent, id, pos, size, style))
        return false;
    // SetFlags replaces the whole set, so it comes after the base class has set up its manager.
    m_mgr.SetFlags(wxAUI_MGR_LIVE_RESIZE | wxAUI_MGR_HINT_FADE | wxAUI_MGR_NO_VENETIAN_BLINDS_FADE |
                   wxAUI_MGR_TRANSPARENT_HINT | wxAUI_MGR_ALLOW_FLOATING);
    return true;
}

void pvDropTargetNotebook::OnAllowTabDrop(wxAuiNotebookEvent& event)
{
    bool allowed = false;
    auto* source = qmDynamicCast<wxAuiNotebook>(event.GetEventObject());
    // Leaving the source without pages is never allowed.
    if (source && source->GetPageCount() > 1)
    {
        // The old selection can be -1, so the sign is tested before the cast to size_t.
        const int index = event.GetOldSelection();
        wxWindow* page = index >= 0 && size_t(index) < source->GetPageCount() ? source->GetPage(index) : nullptr;
        allowed = page && m_acceptedIds.Index(page->GetId()) != wxNOT_FOUND;
    }
    if (allowed)
        event.Allow();
    else
        event.Veto();
}
