// The Backup Manager: a modeless dialog over the program's file sets, showing one set at a time with its
// filters and the files they match, and the commands that back a set up, make an archive of it, copy it,
// restore from an archive, and open, copy, rename or delete one of its files.
#pragma once

#include "dialogs/scrollingdialog.h"

#include <wx/datetime.h>
#include <wx/panel.h>

class qmFileSet;
class qmFileSets;
class qmFileSetsPanel;
class wxComboBox;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxUpdateUIEvent;

class qmFileManagementDialog : public wxScrollingDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmFileManagementDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FILE_MANAGEMENT_DIALOG = 24000,
        ID_FILE_MANAGEMENT_PANEL = 24002,
        ID_FILE_MANAGEMENT_CLOSE = 5101,
        ID_FILE_MANAGEMENT_HELP = 5009
    };

    qmFileManagementDialog() = default;
    qmFileManagementDialog(qmFileSets* fileSets, wxWindow* parent, wxWindowID id = ID_FILE_MANAGEMENT_DIALOG,
                           const wxString& caption = _("Backup Manager"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Saves the list when the dialog goes with the main window, so that no edit is lost.
    ~qmFileManagementDialog() override;

    bool Create(qmFileSets* fileSets, wxWindow* parent, wxWindowID id = ID_FILE_MANAGEMENT_DIALOG,
                const wxString& caption = _("Backup Manager"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    qmFileSets* GetFileSets() const { return m_fileSets; }
    qmFileSetsPanel* GetFileSetsPanel() const { return m_fileSetsPanel; }

    // Writes the list; a failure is reported. True when written.
    bool SaveFileSets();

    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // With an empty list, offers (or, once the writer said so, makes) the standard set.
    void OfferStandardSet();

    qmFileSetsPanel* m_fileSetsPanel = nullptr;
    qmFileSets* m_fileSets = nullptr;
    bool m_saved = false;
};

class qmFileSetsPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(qmFileSetsPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FILESETS_CHOOSER = 24003,
        ID_FILESETS_ADD_SET = 24004,
        ID_FILESETS_DELETE_SET = 24005,
        ID_FILESETS_PROPERTIES = 24006,
        ID_FILESETS_FILTERS = 24007,
        ID_FILESETS_ADD_FILTER = 24008,
        ID_FILESETS_STANDARD_FILTERS = 24009,
        ID_FILESETS_EDIT_FILTER = 24010,
        ID_FILESETS_DELETE_FILTER = 24011,
        ID_FILESETS_BACK_UP = 24012,
        ID_FILESETS_MAKE_ARCHIVE = 24013,
        ID_FILESETS_COPY_SET = 24014,
        ID_FILESETS_RESTORE = 24015,
        ID_FILESETS_FILES = 24016,
        ID_FILESETS_REFRESH = 24017,
        ID_FILESETS_OPEN_FILE = 24018,
        ID_FILESETS_COPY_FILE = 24019,
        ID_FILESETS_RENAME_FILE = 24020,
        ID_FILESETS_DELETE_FILE = 24021
    };

    qmFileSetsPanel() = default;
    qmFileSetsPanel(wxWindow* parent, wxWindowID id = qmFileManagementDialog::ID_FILE_MANAGEMENT_PANEL, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    bool Create(wxWindow* parent, wxWindowID id = qmFileManagementDialog::ID_FILE_MANAGEMENT_PANEL, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    void CreateControls();

    qmFileManagementDialog* GetFileManagementDialog() const;
    qmFileSets* GetFileSets() const;
    qmFileSet* GetCurrentFileSet() const { return m_currentFileSet; }

    void FillSetChooser(qmFileSet* fileSet);
    void RefreshFilterList();
    void RefreshFileList();
    // The full path of the first selected row; empty without a set or a selection.
    wxString GetSelectedFilePath() const;
    // Appends the six standard filters of a folder (asked for, or the documents folder) to the set, or to
    // a new set "Default" without one; null when no folder was given.
    qmFileSet* AddStandardFilters(bool askForFolder, qmFileSet* fileSet);

    // The dated archive path of a backup: "-" and the time before the extension.
    static wxString MakeDatedArchivePath(const wxString& path, const wxDateTime& when);
    // Why a set name cannot be kept ("Sorry, ..."), or the taken-name message; empty when it can be.
    wxString CheckSetName(const wxString& name, const qmFileSet* except) const;

    wxComboBox* GetSetChooser() const { return m_setChooser; }
    wxListBox* GetFilterList() const { return m_filterList; }
    wxListCtrl* GetFileList() const { return m_fileList; }

    void OnSetSelected(wxCommandEvent& event);
    void OnAddSet(wxCommandEvent& event);
    void OnDeleteSet(wxCommandEvent& event);
    void OnSetProperties(wxCommandEvent& event);
    void OnAddFilter(wxCommandEvent& event);
    void OnStandardFilters(wxCommandEvent& event);
    void OnEditFilter(wxCommandEvent& event);
    void OnDeleteFilter(wxCommandEvent& event);
    void OnBackUp(wxCommandEvent& event);
    void OnMakeArchive(wxCommandEvent& event);
    void OnCopySet(wxCommandEvent& event);
    void OnRestoreFromArchive(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void OnCopyFile(wxCommandEvent& event);
    void OnRenameFile(wxCommandEvent& event);
    void OnDeleteFile(wxCommandEvent& event);
    void OnUpdateNeedsSet(wxUpdateUIEvent& event);
    void OnUpdateNeedsFilter(wxUpdateUIEvent& event);
    void OnUpdateNeedsFile(wxUpdateUIEvent& event);

private:
    wxWindow* MessageParent();
    // Writes the files into the archive with progress and Cancel; false (old archive whole, no new one) on
    // either or on a failure, with *problem the words that name a file whose reading broke off. Files that
    // could not be opened are left out of a finished archive and kept for its report.
    bool WriteArchive(const wxString& archivePath, const wxArrayString& paths, const wxString& root,
                      wxString* problem);
    void ShowArchiveViewer(const wxString& archivePath);
    // The current set's files (with what their folders hold when recurse) and the folder they share;
    // false without a set or files. The links to folders the expansion left out are kept for the report.
    bool GetCurrentSetFiles(wxArrayString& paths, wxString& root, bool recurse);
    // The words a finished archive's report adds about the links left out of it; empty when there were none.
    wxString LeftOutLinksNote() const;
    // The same about the files that could not be read and are not in the archive.
    wxString LeftOutFilesNote() const;
    // The same about the folders whose subfolders the set's filters did not enter.
    wxString FoldersNotEnteredNote() const;
    // The icon of a finished archive's report: a warning when something was left out.
    long FinishedArchiveIcon() const;

    wxComboBox* m_setChooser = nullptr;
    wxListBox* m_filterList = nullptr;
    wxListCtrl* m_fileList = nullptr;
    qmFileSet* m_currentFileSet = nullptr;
    wxArrayString m_leftOutLinks;
    wxArrayString m_foldersNotEntered;
    wxArrayString m_leftOutFiles;

    static bool sm_changingSet;
};
