// The base view of the journal and the notebook. The document reaches its first view through these
// slots; the journal and notebook views fill them in.
#pragma once
#include <wx/docview.h>

class qmBookView : public wxView
{
public:
    qmBookView() = default;

    // "Journal" or "Notebook"; empty in the base.
    virtual wxString GetToolName() const { return wxString(); }
    // Today's journal entry, or the notebook's last page.
    virtual void ShowInitialPage() {}
    // Commits the page editor into the current entry and saves it; false when the writer cancelled.
    virtual bool SaveCurrentEntry() { return true; }

    bool OnCreate(wxDocument* /*document*/, long /*flags*/) override { return true; }
    void OnDraw(wxDC* /*dc*/) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(qmBookView);
};
