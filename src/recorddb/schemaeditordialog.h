// The schema editor dialog: edits one schema's description, key column and columns, with the column editor
// panel for the selected column.
//
// The dialog edits the schema it is given in place, also before OK: every column command first commits
// what the user typed. An owner that wants Cancel to leave its schema untouched hands over a copy (the
// schemas editor does). OK is accepted only once the schema has a key column.
#pragma once

#include "dialogs/scrollingdialog.h"
#include "recorddb/columneditorpanel.h"

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wbSchema;

class wbSchemaEditorDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_KEY_COLUMN = 20101,
        ID_MORE = 20102,
        ID_MOVE_UP = 20103,
        ID_MOVE_DOWN = 20104,
        ID_SCHEMA_NAME = 20123,
        ID_LOCKED = 20124,
        ID_DESCRIPTION = 20125,
        ID_COLUMN_LIST = 20126,
        ID_ADD_COLUMN = 20127,
        ID_RENAME_COLUMN = 20128,
        ID_DELETE_COLUMN = 20129,
        ID_COLUMN_EDITOR = 20130
    };

    wbSchemaEditorDialog() { Init(); }
    wbSchemaEditorDialog(int flags, wbSchema* schema, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxString& caption = _("Edit Schema"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
    {
        Init();
        Create(flags, schema, parent, id, caption, pos, size, style);
    }

    void Init();
    bool Create(int flags, wbSchema* schema, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Edit Schema"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    void CreateControls();

    // Commits the panel into its copy, rebuilds the column list and loads the column at the index (-1 for
    // the first).
    void RefreshColumnList(int selection);
    void RefreshKeyColumnChoice();
    void SelectColumn(int index, bool commitFirst);
    wbColumnDefinition* GetSelectedColumn() const;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The "&More..." button's hook: does nothing here and answers false.
    virtual bool EditSchemaDetails(wxWindow* parent, int flags, wbSchema* schema);
    virtual int GetFlags() const { return m_flags; }

    static bool ShowToolTips() { return sm_showToolTips; }
    static void SetShowToolTips(bool show) { sm_showToolTips = show; }

    wbSchema* GetSchema() const { return m_schema; }
    int GetSelection() const { return m_selection; }
    int GetKeyColumnIndex() const { return m_keyColumnIndex; }
    wxChoice* GetKeyColumnChoice() const { return m_keyColumnChoice; }
    wxTextCtrl* GetDescriptionField() const { return m_descriptionField; }
    wxListBox* GetColumnList() const { return m_columnList; }
    wbColumnEditorPanel* GetColumnEditor() const { return m_columnEditor; }

protected:
    void OnMoreDetails(wxCommandEvent& event);
    void OnColumnSelected(wxCommandEvent& event);
    void OnNewColumn(wxCommandEvent& event);
    void OnRenameColumn(wxCommandEvent& event);
    void OnDeleteColumn(wxCommandEvent& event);
    void OnMoveColumnUp(wxCommandEvent& event);
    void OnMoveColumnDown(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnUpdateMore(wxUpdateUIEvent& event);
    void OnUpdateDescription(wxUpdateUIEvent& event);
    void OnUpdateAddColumn(wxUpdateUIEvent& event);
    void OnUpdateUnprotectedColumn(wxUpdateUIEvent& event);
    void OnUpdateMoveUp(wxUpdateUIEvent& event);
    void OnUpdateMoveDown(wxUpdateUIEvent& event);

private:
    // Asks for a column name that no column has yet; empty when the user gave none or it was taken.
    wxString AskForNewColumnName(const wxString& caption, const wxString& current);
    // Selects the first column whose name matches without regard to letter case.
    void SelectColumnNamed(const wxString& name);
    void MoveSelectedColumn(int offset);
    void RefreshColumnsAndKey(int selection);

    wxTextCtrl* m_nameField;
    wxButton* m_moreButton;
    wxChoice* m_keyColumnChoice;
    wxTextCtrl* m_descriptionField;
    wxListBox* m_columnList;
    wbColumnEditorPanel* m_columnEditor;
    wbSchema* m_schema;
    int m_selection;
    int m_keyColumnIndex;
    int m_flags;

    // What the description field and the hidden locked box read and write.
    wxString m_description;
    bool m_locked = false;

    static bool sm_showToolTips;

    wxDECLARE_DYNAMIC_CLASS(wbSchemaEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
