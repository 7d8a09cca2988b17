// The panel on which the writer configures the file types and their commands, and the dialog that
// edits one file type's name, media type and extensions.
#pragma once

#include "dialogs/editorcommands.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxFlexGridSizer;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;
class wxEditorCommandManager;

// Window style of the panel: the editors row is created hidden, so only viewers are configured.
#define wxCOMMAND_EDITOR_VIEWERS_ONLY 0x0002

// Edits the registry it is given (SetManager, not owned) in place, as soon as the writer acts: the
// owner works on a copy and copies it back when the writer confirms. Call RefreshFileTypes(-1)
// when the registry has been given or replaced.
class wxCommandEditorPanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_FILE_TYPES = 21001,
        ID_ADD_FILE_TYPE = 21002,
        ID_DELETE_FILE_TYPE = 21003,
        ID_VIEWERS = 21004,
        ID_CONFIGURE_VIEWERS = 21005,
        ID_EDITORS = 21006,
        ID_CONFIGURE_EDITORS = 21007,
        ID_EDIT_FILE_TYPE = 21008,
        ID_TYPE_DIALOG = 21600
    };

    wxCommandEditorPanel();
    wxCommandEditorPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void Init();
    void CreateControls();

    void SetManager(wxEditorCommandManager* manager) { m_manager = manager; }
    wxEditorCommandManager* GetManager() const { return m_manager; }

    // Refills the file types and selects the position (-1: the first) with its commands.
    void RefreshFileTypes(int position = -1);
    void RefreshTypes(int position = -1) { RefreshFileTypes(position); }
    // Shows the viewers and editors of the type at the position (-1: none).
    void SelectFileType(int position);

    // The buttons' pictures by their resource names; an invalid bitmap for any other name.
    wxBitmap GetBitmapResource(const wxString& name);

    // The panel's own controls always carry tool tips; the class switch is handed to the command
    // editor dialog (and set back to true by every Init).
    static bool ShowToolTips() { return true; }
    static void SetShowToolTips(bool show) { ms_showToolTips = show; }
    static bool GetShowToolTipsSetting() { return ms_showToolTips; }

private:
    void OnFileTypeSelected(wxCommandEvent& event);
    void OnAddFileType(wxCommandEvent& event);
    void OnDeleteFileType(wxCommandEvent& event);
    void OnEditFileType(wxCommandEvent& event);
    void OnDefaultViewerSelected(wxCommandEvent& event);
    void OnConfigureViewers(wxCommandEvent& event);
    void OnDefaultEditorSelected(wxCommandEvent& event);
    void OnConfigureEditors(wxCommandEvent& event);
    void OnUpdateNeedsFileType(wxUpdateUIEvent& event);

    wxEditorCommands* GetSelectedFileType();
    // Shows the type dialog on a copy of the type; true, with the result, when it ended with OK and
    // a name was given.
    bool EditInTypeDialog(const wxEditorCommands& type, wxEditorCommands& result);
    // Whether another type has the name, ignoring case (reported to the writer when it does).
    bool RefuseDuplicateTypeName(const wxString& name, const wxString& caption);
    void ChooseDefaultCommand(bool editing);
    void ConfigureCommands(bool editing);
    void FillCommandBox(wxComboBox* box, const wxEditorCommandArray& commands, const wxString& defaultName);

    wxComboBox* m_fileTypesBox;
    wxBoxSizer* m_typeButtonsSizer;
    wxFlexGridSizer* m_commandGridSizer;
    wxComboBox* m_viewersBox;
    wxButton* m_configureViewersButton;
    wxStaticText* m_editorsLabel;
    wxComboBox* m_editorsBox;
    wxButton* m_configureEditorsButton;
    wxEditorCommandManager* m_manager;
    bool m_updating;

    static bool ms_showToolTips;
};

// Edits a copy of one file type: its name, media type, extensions and the extensions whose system
// commands the default viewer and editor use. The fields it does not show pass through unchanged.
// After ShowModal ends with wxID_OK, GetFileType() holds the result.
class wxCommandEditorTypeDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorTypeDialog);

public:
    enum
    {
        ID_TYPE_NAME = 21601,
        ID_TYPE_EXTENSIONS = 21602,
        ID_TYPE_VIEWING_EXTENSION = 21603,
        ID_TYPE_EDITING_EXTENSION = 21604,
        ID_TYPE_MEDIA = 21605
    };

    wxCommandEditorTypeDialog();
    wxCommandEditorTypeDialog(const wxEditorCommands& fileType, wxWindow* parent,
                              wxWindowID id = wxCommandEditorPanel::ID_TYPE_DIALOG,
                              const wxString& caption = _("Type Properties"), const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxSize(400, 300),
                              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(const wxEditorCommands& fileType, wxWindow* parent,
                wxWindowID id = wxCommandEditorPanel::ID_TYPE_DIALOG, const wxString& caption = _("Type Properties"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    wxEditorCommands& GetFileType() { return m_fileType; }

    static bool ShowToolTips() { return ms_showToolTips; }
    static void SetShowToolTips(bool show) { ms_showToolTips = show; }

private:
    wxChoice* m_mediaTypeChoice;
    wxEditorCommands m_fileType;

    static bool ms_showToolTips;
};
