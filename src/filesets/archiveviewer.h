// The archive viewer: the date of a zip archive, the folder a backup's files came from (its root), the
// list of its entries, information about one entry, viewing one, and extracting all or a selection
// below a chosen folder (by default the root, so that a backup goes back where it came from).
//
// An archive may come from anywhere. Its listing reports damage rather than showing half of it, its
// index is read through the checked settings reader, an entry is viewed only as a document from a
// private folder (programs, launchers and scripts are refused), and extraction refuses entries whose
// names lead outside the destination.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxComboBox;
class wxInputStream;
class wxListCtrl;
class wxListEvent;
class wxUpdateUIEvent;

// What the listing of an archive found: every entry's name in archive order (the index left out) and,
// from a backup's index, the folder its files came from.
struct qmArchiveListing
{
    wxArrayString entryNames;
    std::vector<bool> isFolder;
    bool hasIndex = false;
    wxString rootPath;
};

// Lists a zip archive from a stream; false, with nothing listed, when the bytes are no readable zip
// archive or it is damaged. A damaged index only leaves the root empty.
bool qmListArchiveStream(wxInputStream& in, qmArchiveListing& listing);

// The columns of an entry's row: the name after the last "/", its extension in capitals and the folder
// part before the last "/" (a folder entry's own trailing "/" does not count).
void qmSplitArchiveEntryName(const wxString& entryName, wxString& name, wxString& type, wxString& folder);

// Adds the text to the choices unless one equals it ignoring case; true when it was added.
bool qmAddArchiveChoice(wxComboBox* combo, const wxString& text);

class qmArchiveViewerDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmArchiveViewerDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ARCHIVE_VIEWER_DIALOG = 24800,
        ID_ARCHIVE_PATH = 24801,
        ID_ARCHIVE_FILES = 24802,
        ID_ARCHIVE_ABOUT_FILE = 24803,
        ID_ARCHIVE_VIEW_FILE = 24804,
        ID_ARCHIVE_EXTRACT = 24806,
        ID_ARCHIVE_SELECTION_ONLY = 24807,
        ID_ARCHIVE_BROWSE = 24811,
        ID_ARCHIVE_DESTINATION = 24812,
        ID_ARCHIVE_BROWSE_DESTINATION = 24813,
        ID_ARCHIVE_DATE = 24814,
        ID_ARCHIVE_ROOT = 24815
    };

    qmArchiveViewerDialog() = default;
    qmArchiveViewerDialog(wxWindow* parent, wxWindowID id = ID_ARCHIVE_VIEWER_DIALOG,
                          const wxString& caption = _("Archive Viewer"), const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    bool Create(wxWindow* parent, wxWindowID id = ID_ARCHIVE_VIEWER_DIALOG,
                const wxString& caption = _("Archive Viewer"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    // Before Create, to open the viewer on a known archive.
    void SetArchivePath(const wxString& path) { m_archivePath = path; }
    const wxString& GetArchivePath() const { return m_archivePath; }
    const wxString& GetArchiveRoot() const { return m_archiveRoot; }
    const wxString& GetCreated() const { return m_created; }
    const wxArrayString& GetEntryNames() const { return m_entryNames; }

    void CreateControls();
    // Lists the archive at the archive path: true with an empty list when no file is there, false when
    // the file cannot be opened or read as an archive.
    bool LoadArchive();
    // The standard transfer, then the destination history is saved.
    bool TransferDataFromWindow() override;
    bool ExtractFileFromArchive(const wxString& archivePath, const wxString& entryName, const wxString& filePath);

    // The comparison of the column sort: data1 and data2 are entry indices.
    static int wxCALLBACK CompareItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData);

    void OnBrowseArchive(wxCommandEvent& event);
    void OnArchivePathEntered(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnAboutFile(wxCommandEvent& event);
    void OnUpdateAboutFile(wxUpdateUIEvent& event);
    void OnViewFile(wxCommandEvent& event);
    void OnUpdateViewFile(wxUpdateUIEvent& event);
    void OnBrowseDestination(wxCommandEvent& event);
    void OnExtract(wxCommandEvent& event);
    void OnUpdateExtract(wxUpdateUIEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    wxListCtrl* GetListCtrl() const { return m_listCtrl; }

private:
    // The entry index of the first selected row; -1 without one.
    long FirstSelectedEntry() const;
    void FillHistory();
    void SaveHistory();
    // Binds the date and root labels to their fields once an archive has been listed.
    void BindListingLabels();
    // Widens the date and root labels to what they show and the dialog to hold them.
    void FitListingLabels();

    wxString m_archivePath;
    wxString m_destination;
    wxString m_archiveRoot;
    wxString m_created;
    bool m_selectionOnly = false;
    wxArrayString m_entryNames;
    std::vector<bool> m_entryIsFolder;
    int m_sortColumn = 0;

    wxListCtrl* m_listCtrl = nullptr;
    wxComboBox* m_destinationCtrl = nullptr;
    wxCheckBox* m_selectionOnlyCtrl = nullptr;
};

// The private folder that viewed entries are extracted into; made on first use and removed, with its
// files, by qmDiscardArchiveViewFolder (the file sets' uninstall) or at exit.
wxString qmArchiveViewFolder();
void qmDiscardArchiveViewFolder();
