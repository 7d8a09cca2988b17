// The column editor panel: edits one column definition (display name, help, type, default value,
// constraint with its range or choices, control size and visibility) inside the schema editor.
//
// The panel works on its own copy of the column: SetColumn loads a copy, the transfers move values between
// the controls and that copy, and the owner copies GetColumn back into its schema when it commits. Which
// fields are enabled follows the permission flags (wbSCHEMA_EDITOR_*) and the column's protected flag.
#pragma once

#include "recorddb/schema.h"

#include <wx/dynarray.h>
#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// Permission bits handed from the schemas editor to the schema editor and on to this panel.
enum
{
    wbSCHEMA_EDITOR_ADD_SCHEMA = 0x0002,
    wbSCHEMA_EDITOR_DELETE_SCHEMA = 0x0004,
    wbSCHEMA_EDITOR_EDIT_SCHEMA = 0x0008,
    wbSCHEMA_EDITOR_ADD_COLUMN = 0x0020,
    wbSCHEMA_EDITOR_EDIT_COLUMN = 0x0080,
    wbSCHEMA_EDITOR_EDIT_VISIBILITY = 0x0100,
    wbSCHEMA_EDITOR_DETAILS = 0x0200,
    wbSCHEMA_EDITOR_ALL = 0xFFFF
};

// Installs the simple help provider unless one is installed, so that the help texts registered on controls
// are kept and can be shown. GTK draws no context-help button in the title bar, so the record database's
// dialogs put a wxContextHelpButton beside their Help button instead.
void wbEnsureHelpProvider();

// Gives a control its help text as context help and, while tips are on, as its tool tip.
void wbSetControlHelp(wxWindow* control, const wxString& help, bool showToolTips);

class wbColumnEditorPanel : public wxPanel
{
public:
    enum
    {
        ID_COLUMN_NAME = 21001,
        ID_DISPLAY_NAME = 21002,
        ID_COLUMN_HELP = 21003,
        ID_TYPE = 21004,
        ID_DEFAULT_VALUE = 21005,
        ID_CONSTRAINT = 21006,
        ID_MINIMUM = 21007,
        ID_MAXIMUM = 21008,
        ID_CHOICES = 21009,
        ID_ADD_CHOICE = 21010,
        ID_DELETE_CHOICE = 21011,
        ID_WIDTH = 21013,
        ID_VISIBLE = 21014,
        ID_HEIGHT = 21015
    };

    wbColumnEditorPanel() { Init(); }
    wbColumnEditorPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER)
    {
        Init();
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    void CreateControls();

    // Loads a copy of the column and shows it.
    void SetColumn(const wbColumnDefinition& column);
    // Holds no column any more; the fields keep their texts and are disabled by the update rules.
    void ClearColumn();
    wbColumnDefinition& GetColumn() { return m_column; }
    const wbColumnDefinition& GetColumn() const { return m_column; }
    bool HasColumn() const { return m_hasColumn; }
    void SetHasColumn(bool hasColumn) { m_hasColumn = hasColumn; }
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The code at a list position; 0 for -1 or a position outside the table.
    int GetTypeFromIndex(int index) const;
    int GetConstraintFromIndex(int index) const;
    // The label of the first entry with that code, or an empty text.
    wxString GetTypeLabel(int type) const;
    wxString GetConstraintLabel(int constraint) const;
    void AddType(int type, const wxString& label);
    void AddConstraint(int constraint, const wxString& label);

    static bool ShowToolTips() { return sm_showToolTips; }
    static void SetShowToolTips(bool show) { sm_showToolTips = show; }

    wxTextCtrl* GetNameField() const { return m_nameField; }
    wxTextCtrl* GetDisplayNameField() const { return m_displayNameField; }
    wxTextCtrl* GetHelpField() const { return m_helpField; }
    wxComboBox* GetTypeList() const { return m_typeList; }
    wxTextCtrl* GetDefaultValueField() const { return m_defaultValueField; }
    wxComboBox* GetConstraintList() const { return m_constraintList; }
    wxTextCtrl* GetMinimumField() const { return m_minimumField; }
    wxTextCtrl* GetMaximumField() const { return m_maximumField; }
    wxComboBox* GetChoicesBox() const { return m_choicesBox; }
    wxTextCtrl* GetWidthField() const { return m_widthField; }
    wxTextCtrl* GetHeightField() const { return m_heightField; }
    wxCheckBox* GetVisibleCheckBox() const { return m_visibleCheckBox; }

protected:
    void Init();
    void WriteRange();
    void ReadRange();
    void WriteDefaultValue();
    void ReadDefaultValue();
    // Binds the six plain fields to the working copy's members, or unbinds them.
    void BindFieldValidators(bool bind);
    void CopyFieldsFromColumn();
    void CopyFieldsToColumn();
    bool IsEditable() const { return m_hasColumn && (m_flags & wbSCHEMA_EDITOR_EDIT_COLUMN) != 0; }
    bool IsEditableUnprotected() const { return IsEditable() && !m_column.IsProtected(); }

    void OnTypeSelected(wxCommandEvent& event);
    void OnAddChoice(wxCommandEvent& event);
    void OnDeleteChoice(wxCommandEvent& event);
    void OnUpdateEditableUnprotected(wxUpdateUIEvent& event);
    void OnUpdateEditable(wxUpdateUIEvent& event);
    void OnUpdateDeleteChoice(wxUpdateUIEvent& event);
    void OnUpdateVisible(wxUpdateUIEvent& event);

private:
    wxTextCtrl* m_nameField;
    wxTextCtrl* m_displayNameField;
    wxTextCtrl* m_helpField;
    wxComboBox* m_typeList;
    wxTextCtrl* m_defaultValueField;
    wxComboBox* m_constraintList;
    wxTextCtrl* m_minimumField;
    wxTextCtrl* m_maximumField;
    wxComboBox* m_choicesBox;
    wxTextCtrl* m_widthField;
    wxTextCtrl* m_heightField;
    wxCheckBox* m_visibleCheckBox;
    wbColumnDefinition m_column;
    bool m_hasColumn;
    int m_flags;
    wxArrayInt m_typeValues;
    wxArrayString m_typeLabels;
    wxArrayInt m_constraintValues;
    wxArrayString m_constraintLabels;

    // What the plain fields' validators read and write; copied to and from the working copy.
    wxString m_fieldName;
    wxString m_fieldDisplayName;
    wxString m_fieldHelp;
    bool m_fieldVisible = true;
    int m_fieldWidth = -1;
    int m_fieldHeight = -1;

    static bool sm_showToolTips;

    wxDECLARE_DYNAMIC_CLASS(wbColumnEditorPanel);
    wxDECLARE_EVENT_TABLE();
};
