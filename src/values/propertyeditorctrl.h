// The property editor: a panel with a property grid showing the set of a wxPropertyEditorData, one row
// per visible property, keyed by the property's label.
#pragma once

#include "values/propertyeditordata.h"

#include <wx/panel.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <vector>

// Properties are grouped under category rows.
#define wxPROPERTY_EDITOR_CATEGORIES 0x10
// No left margin in the grid; with the categories style the categories are built before the rows.
#define wxPROPERTY_EDITOR_NO_MARGIN 0x20

class wxPropertyEditorCtrlEvent : public wxNotifyEvent
{
public:
    wxPropertyEditorCtrlEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxPropertyEditorCtrlEvent(const wxPropertyEditorCtrlEvent& other)
        : wxNotifyEvent(other), m_property(other.m_property), m_propertyName(other.m_propertyName) {}

    wxEvent* Clone() const override { return new wxPropertyEditorCtrlEvent(*this); }

    wbProperty* GetProperty() const { return m_property; }
    void SetProperty(wbProperty* property) { m_property = property; }
    const wxString& GetPropertyName() const { return m_propertyName; }
    void SetPropertyName(const wxString& name) { m_propertyName = name; }

private:
    wbProperty* m_property = nullptr;
    wxString m_propertyName;

    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxPropertyEditorCtrlEvent);
};

// A value was taken over from the grid.
wxDECLARE_EVENT(wxEVT_PROPERTY_EDITOR_CHANGED, wxPropertyEditorCtrlEvent);
// A row was selected.
wxDECLARE_EVENT(wxEVT_PROPERTY_EDITOR_SELECTED, wxPropertyEditorCtrlEvent);

typedef void (wxEvtHandler::*wxPropertyEditorCtrlEventFunction)(wxPropertyEditorCtrlEvent&);
#define wxPropertyEditorCtrlEventHandler(func) wxEVENT_HANDLER_CAST(wxPropertyEditorCtrlEventFunction, func)
#define EVT_PROPERTY_EDITOR_CHANGED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_PROPERTY_EDITOR_CHANGED, id, wxPropertyEditorCtrlEventHandler(fn))
#define EVT_PROPERTY_EDITOR_SELECTED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_PROPERTY_EDITOR_SELECTED, id, wxPropertyEditorCtrlEventHandler(fn))

// The property grid, with darker lines on dark colour schemes.
class wxPropertyGridEx : public wxPropertyGrid
{
public:
    wxPropertyGridEx() = default;
    wxPropertyGridEx(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxPG_DEFAULT_STYLE,
                     const wxString& name = wxASCII_STR(wxPropertyGridNameStr))
    {
        Create(parent, id, pos, size, style, name);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxPG_DEFAULT_STYLE,
                const wxString& name = wxASCII_STR(wxPropertyGridNameStr));

private:
    void OnCharOnRow(wxKeyEvent& event);

    wxDECLARE_DYNAMIC_CLASS(wxPropertyGridEx);
};

// A number row that reads a decimal comma as well as a point, whatever the locale.
class wxDecimalFloatProperty : public wxFloatProperty
{
public:
    wxDecimalFloatProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                           double value = 0.0)
        : wxFloatProperty(label, name, value) {}

    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override;
    // The grid's number validator would refuse the other separator before the text is read.
    wxValidator* DoGetValidator() const override { return nullptr; }

private:
    wxDECLARE_DYNAMIC_CLASS(wxDecimalFloatProperty);
};

// An editable combo box with a square "..." button at its right.
class wxPGComboBoxAndButtonEditor : public wxPGComboBoxEditor
{
public:
    wxPGComboBoxAndButtonEditor() = default;

    wxString GetName() const override;
    wxPGWindowList CreateControls(wxPropertyGrid* propgrid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxPGComboBoxAndButtonEditor);
};

// Registers the "ComboBoxAndButton" editor once per run and returns it.
wxPGEditor* wxRegisterComboBoxAndButtonEditor();

class wxPropertyEditorCtrl : public wxPanel
{
public:
    wxPropertyEditorCtrl() { Init(); }
    wxPropertyEditorCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Init();
        Create(parent, id, pos, size, style);
    }
    ~wxPropertyEditorCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Shows the data (not owned) in the grid; none only empties the grid.
    void SetEditorData(wxPropertyEditorData* data);
    wxPropertyEditorData* GetEditorData() const { return m_data; }
    // Stores an edit in progress; owners call it before they read the properties.
    void CommitChanges();
    void SelectProperty(const wxString& label, bool focus = true);
    wbProperty* GetSelectedProperty(wxPGProperty** row = nullptr) const;
    // Refreshes the property's row from the property, making it when there is none.
    void UpdateProperty(wbProperty* property) { UpdateProperty(property, false); }
    void RefreshProperties();
    bool EditSelectedProperty(wxWindow* window);
    bool EditPropertyFromData(wxPropertyEditorData* data);
    bool HasEditButton(wbProperty* property) const;
    bool HasEditButtonForSelection() const;
    // Makes the names' column as wide as its longest name, as far as the grid's width allows.
    void FitLabelColumn();
    void Clear();
    wbProperty* GetProperty(int index) const;

    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    bool HasCategories() const
    {
        return (GetWindowStyle() & (wxPROPERTY_EDITOR_CATEGORIES | wxPROPERTY_EDITOR_NO_MARGIN)) ==
               wxPROPERTY_EDITOR_CATEGORIES;
    }
    bool HasPrebuiltCategories() const
    {
        return (GetWindowStyle() & (wxPROPERTY_EDITOR_CATEGORIES | wxPROPERTY_EDITOR_NO_MARGIN)) ==
               (wxPROPERTY_EDITOR_CATEGORIES | wxPROPERTY_EDITOR_NO_MARGIN);
    }

    void AddCategory(const wxString& name, const wxString& label = wxEmptyString);
    wxString GetCategoryLabel(const wxString& name) const;
    wxString GetCategoryName(const wxString& label) const;
    void ClearCategories();
    // Lists the categories of the visible properties in order of first appearance.
    void BuildCategories();

    wxPropertyGridEx* GetGrid() const { return m_grid; }
    // The row of the property's label, or none.
    wxPGProperty* FindRow(const wbProperty* property) const;

    virtual void TransferValueFromGrid(wbProperty* property);
    virtual void ApplyPropertyValue(wxPropertyEditorData* data, wbProperty* property, const wxVariant& newValue);
    virtual void PropagateLinkedValues(wbProperty* property, wxPropertyEditorData* data, wxArrayString& visited);
    virtual wxWindow* GetDialogParent();

protected:
    void Init();
    // The initial form also colours the row; the refresh form leaves colours as they are.
    void UpdateProperty(wbProperty* property, bool initial);
    // Where a new row goes: its parent and the index there (-1: at the end). False when the property has
    // no place in this view.
    bool PlaceNewRow(const wbProperty* property, wxPGProperty*& parent, int& index);
    // A new row of the class that fits the property's editor kind and value type.
    wxPGProperty* MakeRow(const wbProperty* property) const;
    // The property's row, made or replaced when missing or of another class (created then true).
    wxPGProperty* EnsureRow(wbProperty* property, bool& created);
    // Puts the property's choices and value into the row; answers the button editor it wants, or none.
    const wxPGEditor* FillRow(wxPGProperty* row, wbProperty* property, bool created);
    void FillChoiceRow(wxPGProperty* row, wbProperty* property, bool created);
    // The button editor, or the row class's own editor without one.
    void SetRowEditor(wxPGProperty* row, const wxPGEditor* buttonEditor);
    // Enabled unless read-only or disabled by the data.
    void SetRowState(wxPGProperty* row, wbProperty* property);
    wxColour GetRowColour(wbProperty* property) const;
    wbProperty* FindCheckedGroupMember(wbProperty* property) const;
    wxPGProperty* FindOrAddCategoryRow(const wxString& label);
    // The row's value as text, booleans as "true" or "false".
    wxString GetRowText(wxPGProperty* row) const;
    void SendEvent(wxEventType type, const wxString& label, wbProperty* property, bool* processed = nullptr);
    wxWindow* GetDialogOrFrame();

    void OnPropertyGridChanged(wxPropertyGridEvent& event);
    void OnPropertyGridSelected(wxPropertyGridEvent& event);
    void OnPropertyGridDoubleClick(wxPropertyGridEvent& event);
    void OnButton(wxCommandEvent& event);

    wxPropertyGridEx* m_grid;
    wxArrayString m_categoryNames;
    wxArrayString m_categoryLabels;
    wxPropertyEditorData* m_data;
    wxColour m_rowColour1;
    wxColour m_rowColour2;
    bool m_readOnly;
    // Whether the writer has moved the line between the names and the values; until then the names'
    // column is fitted to the names whenever the grid changes size.
    bool m_labelColumnMoved;

private:
    wxDECLARE_ABSTRACT_CLASS(wxPropertyEditorCtrl);
    wxDECLARE_EVENT_TABLE();
};
