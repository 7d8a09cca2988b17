// An AUI notebook that takes tabs dragged out of another AUI notebook, but only the pages it was
// told to accept. The main window's tool book and the card editor's properties notebook derive
// from it.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/dynarray.h>

// Owners add the window ids of the pages that may be dropped here to GetAcceptedIds(); an empty
// list refuses every tab. A tab is never taken from a notebook that would be left without pages.
class pvDropTargetNotebook : public wxAuiNotebook
{
    wxDECLARE_CLASS(pvDropTargetNotebook);
    wxDECLARE_EVENT_TABLE();

public:
    pvDropTargetNotebook() = default;
    pvDropTargetNotebook(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE)
    {
        Create(parent, id, pos, size, style);
    }

    // Creates the notebook; its docking manager resizes live, fades its transparent hint without
    // the venetian blinds and lets panes float (flags 0x1C9).
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);

    wxArrayInt& GetAcceptedIds() { return m_acceptedIds; }
    const wxArrayInt& GetAcceptedIds() const { return m_acceptedIds; }

    // The drop asked of the notebook under the dragged tab: the event's object is the source
    // notebook, its old selection the dragged page's place there. Allowed or vetoed every time.
    void OnAllowTabDrop(wxAuiNotebookEvent& event);

private:
    wxArrayInt m_acceptedIds;
};
