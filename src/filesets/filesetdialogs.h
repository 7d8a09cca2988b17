// The two small dialogs of the Backup Manager: one file set's name and backup options, and one filter
// of a set with its folder browser and the common file patterns.
#pragma once

#include <wx/dialog.h>

class qmFileSet;
class wxComboBox;
class wxTextCtrl;

class qmFileSetPropertiesDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmFileSetPropertiesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FILESET_PROPERTIES_DIALOG = 24500,
        ID_FILESET_NAME = 24501,
        ID_FILESET_DESTINATION = 24502,
        ID_FILESET_BROWSE = 24503,
        ID_FILESET_ADD_DATE = 24504,
        ID_FILESET_PROMPT = 24505,
        ID_FILESET_OK = 5100,
        ID_FILESET_CANCEL = 5101,
        ID_FILESET_HELP = 5009
    };

    qmFileSetPropertiesDialog() = default;
    // The set's fields are written only when OK is pressed; the set stays the caller's.
    qmFileSetPropertiesDialog(qmFileSet* fileSet, wxWindow* parent, wxWindowID id = ID_FILESET_PROPERTIES_DIALOG,
                              const wxString& title = _("File Set Properties"),
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                           wxTAB_TRAVERSAL);

    bool Create(qmFileSet* fileSet, wxWindow* parent, wxWindowID id = ID_FILESET_PROPERTIES_DIALOG,
                const wxString& title = _("File Set Properties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    qmFileSet* GetFileSet() const { return m_fileSet; }

    void OnBrowse(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    wxTextCtrl* m_destinationCtrl = nullptr;
    qmFileSet* m_fileSet = nullptr;
};

class qmFilterPropertiesDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmFilterPropertiesDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FILTER_PROPERTIES_DIALOG = 24700,
        ID_FILTER_TEXT = 24701,
        ID_FILTER_BROWSE = 24702,
        ID_FILTER_EXTENSIONS = 24703,
        ID_FILTER_OK = 5100,
        ID_FILTER_CANCEL = 5101,
        ID_FILTER_HELP = 5009
    };

    qmFilterPropertiesDialog() = default;
    qmFilterPropertiesDialog(const wxString& filter, wxWindow* parent, wxWindowID id = ID_FILTER_PROPERTIES_DIALOG,
                             const wxString& title = _("Filter Properties"), const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxSize(400, 300),
                             long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                          wxTAB_TRAVERSAL);

    bool Create(const wxString& filter, wxWindow* parent, wxWindowID id = ID_FILTER_PROPERTIES_DIALOG,
                const wxString& title = _("Filter Properties"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The accepted filter after OK; the given one after Cancel.
    const wxString& GetFilter() const { return m_filter; }

    // The filter with the pattern of a chooser entry ("Quillmere Scrapbook Index: *.qms") in place of
    // its last component's pattern; unchanged for an empty filter or an entry without ":".
    static wxString AppendPatternToFilter(const wxString& filter, const wxString& entry);
    // Where the folder dialog starts for the filter, and the last component that the chosen folder
    // gets back (empty unless the filter holds wildcards or names an existing file).
    static void SplitFilterForBrowse(const wxString& filter, wxString& startFolder, wxString& lastComponent);
    // The chosen folder with the remembered last component, joined by "/".
    static wxString JoinBrowsedFilter(const wxString& folder, const wxString& lastComponent);

    void OnBrowse(wxCommandEvent& event);
    void OnExtensionChosen(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    wxString m_filter;

private:
    wxComboBox* m_filterCtrl = nullptr;
    wxComboBox* m_extensionCtrl = nullptr;
    wxString m_givenFilter;
};
