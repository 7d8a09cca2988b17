/*
 * Turns on live resizing in the notebook's AUI manager, and detects a split by comparing the tab
 * controls that hold the pages.
 */
#include "foundation/ui/auinotebookenh.h"

wxIMPLEMENT_CLASS(wxAuiNotebookEnh, wxAuiNotebook);

wxAuiNotebookEnh::wxAuiNotebookEnh(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
    // SetFlags replaces the whole set, so the default flags have to be named again.
    m_mgr.SetFlags(wxAUI_MGR_DEFAULT | wxAUI_MGR_LIVE_RESIZE);
}

bool wxAuiNotebookEnh::HasSplitTabs()
{
    const size_t count = GetPageCount();
    if (count == 0)
        return false;
    wxAuiTabCtrl* firstTabs = nullptr;
    int index = 0;
    if (!FindTab(GetPage(0), &firstTabs, &index))
        return false;
    for (size_t i = 1; i < count; ++i)
    {
        wxAuiTabCtrl* tabs = nullptr;
        // A page that is not found in a tab control is passed over. The index is filled in only
        // because FindTab asks for it.
        if (FindTab(GetPage(i), &tabs, &index) && tabs != firstTabs)
            return true;
    }
    return false;
}
