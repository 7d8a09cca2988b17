// The dialog that edits one list of a file type's commands (its viewers or its editors): add,
// delete and rename commands, set a program's command line, switch commands on or off.
#pragma once

#include "dialogs/editorcommands.h"
#include "dialogs/scrollingdialog.h"

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;

// What an owner plugs in to give the dialog help: whether tool tips show, and showing a topic.
class wxCommandEditorHelpHandler
{
public:
    virtual ~wxCommandEditorHelpHandler() = default;
    virtual bool ShowToolTips() = 0;
    virtual void ShowHelp(int topicId, wxWindow* window) = 0;
};

// Works on its own copy of the list. Run it with ShowModal; when it ends with wxID_OK the owner
// copies GetCommands() back, otherwise the owner's list stays as it was. Default commands (the
// system's open command) can be switched off but not deleted, renamed or given a command line.
class wxCommandEditorDialog : public wxScrollingDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxCommandEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_COMMAND_EDITOR_DIALOG = 21500,
        ID_COMMAND_LIST = 21501,
        ID_ADD_COMMAND = 21502,
        ID_DELETE_COMMAND = 21503,
        ID_RENAME_COMMAND = 21504,
        ID_COMMAND_NAME = 21505,
        ID_COMMAND_TEXT = 21506,
        ID_BROWSE_COMMAND = 21507,
        ID_SHOW_COMMAND = 21508
    };

    wxCommandEditorDialog();
    wxCommandEditorDialog(const wxEditorCommandArray& commands, const wxString& heading, wxWindow* parent,
                          wxWindowID id = ID_COMMAND_EDITOR_DIALOG, const wxString& caption = _("Command Editor"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(const wxEditorCommandArray& commands, const wxString& heading, wxWindow* parent,
                wxWindowID id = ID_COMMAND_EDITOR_DIALOG, const wxString& caption = _("Command Editor"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    // Binds the fields to the command at the position (-1: none), after saving the fields into the
    // command shown so far. Callers set the list's own selection.
    void SelectCommand(int position);
    // Refills the list from the working commands and shows the first.
    void FillCommandList();

    // The working list, for the owner to copy after OK.
    wxEditorCommandArray& GetCommands() { return m_commands; }
    const wxString& GetHeading() const { return m_heading; }

    // Class-wide settings: the tool-tip switch (the help handler's answer when one is set), the
    // help handler (not owned) and the help topic (0: no help).
    static bool ShowToolTips();
    static void SetShowToolTips(bool show) { ms_showToolTips = show; }
    static void SetHelpHandler(wxCommandEditorHelpHandler* handler) { ms_helpHandler = handler; }
    static wxCommandEditorHelpHandler* GetHelpHandler() { return ms_helpHandler; }
    static void SetHelpTopicId(int topicId) { ms_helpTopicId = topicId; }
    static int GetHelpTopicId() { return ms_helpTopicId; }

private:
    void OnCommandSelected(wxCommandEvent& event);
    void OnAddCommand(wxCommandEvent& event);
    void OnDeleteCommand(wxCommandEvent& event);
    void OnRenameCommand(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateEditable(wxUpdateUIEvent& event);
    void OnUpdateShowCommand(wxUpdateUIEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);

    void SaveShownCommand();
    // The tip as help text, and as tool tip when tool tips show.
    void SetCommandEditorTip(wxWindow* window, const wxString& tip);
    wxButton* MakeTippedButton(int id, const wxString& label, const wxString& tip);
    // Whether the list already holds the name, ignoring case (reported to the writer when it does).
    bool RefuseDuplicateName(const wxString& name);

    wxStaticText* m_headingText;
    wxListBox* m_commandList;
    wxTextCtrl* m_nameField;
    wxTextCtrl* m_commandField;
    wxCheckBox* m_showCheckBox;
    wxEditorCommandArray m_commands;
    wxString m_heading;

    static bool ms_showToolTips;
    static wxCommandEditorHelpHandler* ms_helpHandler;
    static int ms_helpTopicId;
};
