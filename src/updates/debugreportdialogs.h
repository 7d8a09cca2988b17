// The debug report's review before it leaves the machine: the writer sees every file of the report,
// leaves private ones out, looks at a file or opens it with another program, and adds a note.
#pragma once

#include <wx/arrstr.h>
#include <wx/debugrpt.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxCheckListBox;
class wxTextCtrl;
class wxUpdateUIEvent;
class wxCommandEvent;

// Runs the report dialog; true when the writer agreed and at least one file is left to send.
class VeltraneDebugReportPreview : public wxDebugReportPreview
{
public:
    VeltraneDebugReportPreview() {}
    ~VeltraneDebugReportPreview() override {}
    bool Show(wxDebugReport& dbgrpt) const override;
};

class VeltraneDebugReportDialog : public wxDialog
{
public:
    explicit VeltraneDebugReportDialog(wxDebugReport& dbgrpt);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The explanation above the file list for a report folder, on a display of this height.
    static wxString BuildExplanation(const wxString& folder, int displayHeight);
    // The argument list that opens path with the command the writer typed: a "%" is expanded by the
    // file-type rules with the path as the file, otherwise the path follows as one more argument.
    // Never passed through a shell. Empty for an empty command.
    static wxArrayString BuildOpenCommand(const wxString& command, const wxString& path);

    wxCheckListBox* GetFileList() const { return m_fileList; }
    wxTextCtrl* GetNotesCtrl() const { return m_notes; }

private:
    void OnView(wxCommandEvent& event);
    void OnViewUpdate(wxUpdateUIEvent& event);
    void OnOpen(wxCommandEvent& event);
    // The selected file's full path, empty without a selection.
    wxString SelectedPath() const;

    wxDebugReport& m_report;
    wxCheckListBox* m_fileList = nullptr;
    wxTextCtrl* m_notes = nullptr;
    wxArrayString m_files;
    wxString m_folder;

    wxDECLARE_EVENT_TABLE();
};

// One file of the report shown as text.
class VeltraneDumpPreviewDlg : public wxDialog
{
public:
    VeltraneDumpPreviewDlg(wxWindow* parent, const wxString& title, const wxString& text);

    wxTextCtrl* GetTextCtrl() const { return m_text; }

private:
    wxTextCtrl* m_text = nullptr;
};

// Asks for the program that opens a report file the desktop knows no program for.
class VeltraneDumpOpenExternalDlg : public wxDialog
{
public:
    VeltraneDumpOpenExternalDlg(wxWindow* parent, const wxFileName& filename);

    const wxString& GetCommand() const { return m_command; }

private:
    void OnBrowse(wxCommandEvent& event);

    wxString m_command;

    wxDECLARE_EVENT_TABLE();
};

class qmReportWorkFolder;

// The reading half of the preview below, without a window: unpacks the saved report (a zip file) into the
// private folder and adds each plain file that landed directly in it to the report, with its description.
// False when the file is no archive the unpacker accepts (entries climbing out of the folder, links and
// absolute names are refused by it).
bool qmUnpackSavedCrashReport(const wxString& reportFile, const qmReportWorkFolder& folder, wxDebugReport& report);

// The preview of a saved crash report (a zip file): unpacks it into a private folder, shows the
// report dialog over its files and, when the writer agrees, puts the files left and the note back
// into the same zip file. False when the writer declines, or when the trimmed report could not be
// written (so the untrimmed one is never sent).
bool qmPreviewSavedCrashReport(const wxString& reportFile, wxWindow* parent);
