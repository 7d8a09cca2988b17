// The text import dialog: the file to import, where it goes (this project or a new one) and the import
// preset that says how the text becomes cards. "More >>" opens the options area, where every option of
// the presets is edited and presets are created, renamed and deleted. The dialog edits the program's one
// preset list in place and writes it to its file when a dialog in which the options area was opened ends.
//
// Contract: default-construct, optionally SetFilename and hide the file row or the import-to row, Create
// (id 24300, caption "Plotweave Text File Import"), run modally; after wxID_OK read GetFilename,
// GetSelectedPreset (never null then) and GetIntoThisProject, and run the text import with them. The
// preset belongs to the program's list.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxNotebook;
class WXDLLIMPEXP_FWD_CORE wxRadioButton;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class WXDLLIMPEXP_FWD_CORE wxSpinCtrl;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;
class qmPlotweaveImportPreset;

class qmPlotweaveImportDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveImportDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 24300,
        ID_THIS_PROJECT = 24301,
        ID_NEW_PROJECT = 24302,
        ID_PRESETS = 24303,
        ID_DESCRIPTION = 24304,
        ID_MORE = 24305,
        ID_NEW_PRESET = 24306,
        ID_RENAME_PRESET = 24307,
        ID_DELETE_PRESET = 24308,
        ID_USE_AUTOMATICALLY = 24309,
        ID_USE_TEMPLATE = 24310,
        ID_PRESET_MATCH = 24311,
        ID_TEMPLATE = 24312,
        ID_BROWSE_TEMPLATE = 24313,
        ID_EXISTING_SHEET = 24314,
        ID_NEW_SHEET = 24315,
        ID_SHEET = 24316,
        ID_ROZUDIVID = 24317,
        ID_LEVEL = 24318,
        ID_SCREENPLAY = 24319,
        ID_SUMMARY_THEN_CONTENT = 24320,
        ID_SUMMARY_MATCH = 24321,
        ID_SUMMARY_BY_MATCH = 24322,
        ID_USE_DELIMITER = 24323,
        ID_SUMMARY_ONLY = 24324,
        ID_USE_INDENTATION = 24325,
        ID_FREE_FORM = 24326,
        ID_DELIMITER = 24327,
        ID_CONTENT_ONLY = 24328,
        ID_SUMMARY_FROM_FIRST_LINE = 24329,
        ID_NOTEBOOK = 24330,
        ID_METHOD_PAGE = 24331,
        ID_FREE_FORM_PAGE = 24332,
        ID_OPTIONS_PAGE = 24333,
        ID_FILE = 24334,
        ID_BROWSE_FILE = 24335,
        ID_ENCODING = 24336,
        ID_SCRIPT_PAGE = 24337,
        ID_ACTORS = 24338,
        ID_INDENTATION = 24339,
        ID_USE_HEADING_MATCH = 24340,
        ID_HEADING_MATCH = 24341,
        ID_LOAD_NOTES = 24342,
        ID_NOTES_FILE = 24343,
        ID_BROWSE_NOTES = 24344,
        ID_BLANK_LINES = 24345,
        ID_STRIP_NUMBERS = 24346,
        ID_TITLE_CASE = 24347,
        ID_STRIP_LOCATION = 24348,
        ID_ADD_CHARACTERS = 24349
    };

    qmPlotweaveImportDialog() { Init(); }
    qmPlotweaveImportDialog(wxWindow* parent, wxWindowID id = ID_DIALOG,
                            const wxString& caption = _("Plotweave Text File Import"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                            long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL | wxRESIZE_BORDER);

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = _("Plotweave Text File Import"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    void CreateControls();

    // Before Create: the file already known, and the rows that are not asked.
    void SetFilename(const wxString& path) { m_filename = path; }
    void SetShowFileRow(bool show) { m_showFileRow = show; }
    void SetShowImportToRow(bool show) { m_showImportToRow = show; }

    const wxString& GetFilename() const { return m_filename; }
    const wxString& GetFileName() const { return GetFilename(); }
    // The preset shown, or null when none is selected.
    qmPlotweaveImportPreset* GetSelectedPreset() const;
    int GetSelectedPresetIndex() const { return m_selectedPreset; }
    bool GetIntoThisProject() const { return m_intoThisProject; }
    bool IsOptionsShown() const { return m_optionsShown; }

    // Method, interpretation, sheet choice and encoding of the selected preset into their flags and the
    // list, then every bound control.
    bool TransferDataToWindow() override;
    // Every bound control, "Import/ImportToExistingProject", then the flags and the encoding into the
    // selected preset (a method or interpretation that no button shows is left as it is).
    bool TransferDataFromWindow() override;

    // The preset at the position (-1: none) becomes the one shown; the one left receives the controls.
    void SelectPreset(int index);
    // The list box anew, with the position selected (-1: the first preset, when there is one).
    void FillPresetList(int index);
    // Binds the preset's options to their controls, or with null unbinds them.
    void SetPresetValidators(qmPlotweaveImportPreset* preset);

private:
    void OnPresetSelected(wxCommandEvent& event);
    void OnBrowseFile(wxCommandEvent& event);
    void OnNewPreset(wxCommandEvent& event);
    void OnRenamePreset(wxCommandEvent& event);
    void OnDeletePreset(wxCommandEvent& event);
    void OnMoreLess(wxCommandEvent& event);
    void OnBrowseTemplate(wxCommandEvent& event);
    void OnBrowseNotesFile(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateNeedsPreset(wxUpdateUIEvent& event);
    void OnUpdateSummaryMatch(wxUpdateUIEvent& event);
    void OnUpdateDelimiter(wxUpdateUIEvent& event);
    void OnUpdatePresetMatch(wxUpdateUIEvent& event);
    void OnUpdateTemplate(wxUpdateUIEvent& event);
    void OnUpdateIndentation(wxUpdateUIEvent& event);
    void OnUpdateHeadingMatch(wxUpdateUIEvent& event);
    void OnUpdateNotesFile(wxUpdateUIEvent& event);

    void CreateLeftColumn(wxBoxSizer* column, bool tips);
    void CreateOptionsArea(wxBoxSizer* area, bool tips);
    wxWindow* CreateMethodPage(wxNotebook* notebook, bool tips);
    wxWindow* CreateScriptPage(wxNotebook* notebook, bool tips);
    wxWindow* CreateFreeFormPage(wxNotebook* notebook, bool tips);
    wxWindow* CreateOptionsPage(wxNotebook* notebook, bool tips);
    void SetUpChoices();
    // The message box of this dialog's refusals and questions.
    int Tell(const wxString& message, const wxString& caption, long style);
    // Writes the presets to their file; a failure is told to the writer.
    void SavePresets();
    // A name for a new or renamed preset that no other preset has, ignoring letter case, and that the
    // presets file can keep; false after telling the writer why not.
    bool CheckPresetName(const wxString& name, const qmPlotweaveImportPreset* renamed, const wxString& caption);
    bool IsChecked(int id) const;
    // Ends a modal run, or hides a dialog shown without one.
    void EndDialog(int id);
    // Why the file cannot be imported as text in the encoding (empty, unreadable, a picture or another kind
    // of file, not text in that encoding); empty when it can.
    static wxString RefuseUnreadableFile(const wxString& path, const wxString& encoding);

    int m_selectedPreset;
    wxString m_filename;
    bool m_intoNewProject;
    bool m_intoThisProject;
    bool m_interpretation[5];
    bool m_optionsOpened;
    bool m_optionsShown;
    bool m_showFileRow;
    bool m_showImportToRow;
    bool m_existingSheet;
    bool m_screenplay;
    bool m_freeForm;
    bool m_newSheet;
    // Radio buttons cannot show "none of these": when a preset's method or interpretation has no button,
    // what the buttons showed after the transfer is kept, so that an untouched group changes nothing.
    bool m_methodShown;
    bool m_interpretationShown;
    int m_shownMethodButton;
    int m_shownInterpretationButton;

    wxBoxSizer* m_mainRow = nullptr;
    wxSizer* m_fileRow = nullptr;
    wxSizer* m_importToRow = nullptr;
    wxSizer* m_optionsArea = nullptr;
    wxListBox* m_presetList = nullptr;
    wxComboBox* m_encodingList = nullptr;
    wxButton* m_moreButton = nullptr;
};
