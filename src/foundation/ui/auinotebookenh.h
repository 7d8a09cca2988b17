// The AUI notebook of the table views: live resizing of split tab groups, and a test for splits.
#pragma once
#include <wx/aui/auibook.h>

class wxAuiNotebookEnh : public wxAuiNotebook
{
public:
    // For classes made by name; such a notebook gets its manager's flags when made with a parent.
    wxAuiNotebookEnh() = default;
    wxAuiNotebookEnh(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);

    // True when the pages lie in more than one tab group.
    bool HasSplitTabs();

private:
    wxDECLARE_CLASS(wxAuiNotebookEnh);
};
