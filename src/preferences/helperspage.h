// The "Helpers" preferences page: the file types the program knows and the programs that view and edit
// each. The page edits a working copy made when it is built; accepting the dialog puts the copy in place
// of the application's registry at once, Cancel leaves the registry as it was.
#pragma once

#include "toolhost/editorcommands.h"

#include <wx/panel.h>

class wxCommandEditorPanel;

class qmHelperCommandsPage : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(qmHelperCommandsPage);

public:
    enum
    {
        ID_PAGE = 2205
    };

    qmHelperCommandsPage();
    qmHelperCommandsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    qmEditorCommandManager& GetFileTypes() { return m_fileTypes; }
    wxCommandEditorPanel* GetEditorPanel() const { return m_editorPanel; }

private:
    qmEditorCommandManager m_fileTypes;
    wxCommandEditorPanel* m_editorPanel = nullptr;
};

wxWindow* qmMakeHelperCommandsPage(wxWindow* parent, wxWindowID id);
