// Asks for the name, folder and (optionally) author of a new scrapbook and hands back an absolute file
// name ending in ".qms" whose folder takes a new file. An existing scrapbook file of that name is left in
// place for the creation to replace (after the writer agreed); an open scrapbook is refused.
#pragma once

#include <wx/dialog.h>

class qmNewScrapbookProjectDialog : public wxDialog
{
public:
    enum
    {
        ID_NAME = 9501,
        ID_FOLDER = 9502,
        ID_BROWSE = 9503,
        ID_AUTHOR = 9504
    };

    qmNewScrapbookProjectDialog() = default;
    qmNewScrapbookProjectDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    const wxString& GetFilename() const { return m_fileName; }
    const wxString& GetAuthor() const { return m_author; }
    const wxString& GetDescription() const { return m_description; }
    void SetScrapbookName(const wxString& name) { m_name = name; }
    void SetFolder(const wxString& folder) { m_folder = folder; }

    void OnOK(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    void CreateControls();
    // A refusal shown under "Create Scrapbook"; the dialog stays open.
    void Refuse(const wxString& message);

    wxString m_fileName;
    wxString m_name;
    wxString m_folder;
    wxString m_author;
    wxString m_description;

    wxDECLARE_DYNAMIC_CLASS(qmNewScrapbookProjectDialog);
    wxDECLARE_EVENT_TABLE();
};
