// The data side of the property editor: the property set it shows and the decisions the editor leaves
// to its owner (which properties exist, which are enabled, what their "..." button does).
#pragma once

#include "values/wbproperty.h"

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/event.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;

// Line feeds and carriage returns become backslash-n pairs, so that a value fits on one grid line.
wxString wxEscapeLineBreaks(const wxString& text);
// Backslash-n pairs become line feeds.
wxString wxUnescapeLineBreaks(const wxString& text);

// The entry of original at the position where text occurs in translated; text itself when it is not there.
wxString wxMapStringByIndex(const wxString& text, const wxArrayString& translated, const wxArrayString& original);

class wxPropertyEditorData : public wxEvtHandler
{
public:
    wxPropertyEditorData() = default;
    ~wxPropertyEditorData() override;

    // Told after a value changed through the editor; direct is false for properties changed as a
    // consequence (exclusive groups, linked properties). The result is not used.
    virtual bool PropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct) = 0;
    // Told before a new value is stored. The result is not used.
    virtual bool PropertyChanging(wbProperty* property, const wxVariant& oldValue, const wxVariant& newValue);
    virtual wbProperty* GetNthProperty(int index);
    virtual bool IsPropertyEnabled(wbProperty* property);
    // True unless the editor kind is "choice" or "editablechoice".
    virtual bool HasEditButton(wbProperty* property);
    // Opens the property's dialog; true with newValue filled (named like currentValue) on a confirmed edit.
    virtual bool EditProperty(wxWindow* parent, wbProperty* property, const wxVariant& currentValue,
                              wxVariant& newValue);
    // The name of a property whose dialog the editor opens at once; empty for none.
    virtual wxString GetPropertyToEdit();
    virtual int GetPropertyCount();
    // The choices of "image" properties; false when there are none.
    virtual bool GetImageNames(wxArrayString& names);
    // Told once at the end of each edit.
    virtual void PropertiesChanged();
    virtual wbProperty* FindProperty(const wxString& name);
    virtual wbProperty* FindPropertyByLabel(const wxString& label);
    // The row background; an invalid colour lets the editor choose.
    virtual wxColour GetPropertyColour(const wxString& propertyName);
    virtual wxArrayString GetChoices(wbProperty* property);

    // Position of that very property in the set, or -1.
    int GetPropertyIndex(const wbProperty* property) const;
    bool IsEqual(const wxPropertyEditorData& other) const { return m_properties.IsEqual(other.m_properties); }

    // Other names of the operations above, for callers; subclasses override the names above.
    bool OnPropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct)
    {
        return PropertyChanged(property, oldValue, direct);
    }
    wbProperty* GetProperty(int index) { return GetNthProperty(index); }
    bool IsPropertyEditable(wbProperty* property) { return IsPropertyEnabled(property); }
    bool EditValue(wxWindow* parent, wbProperty* property, const wxVariant& currentValue, wxVariant& newValue)
    {
        return EditProperty(parent, property, currentValue, newValue);
    }
    wxString GetInitialSelection() { return GetPropertyToEdit(); }
    void OnChangesDone() { PropertiesChanged(); }

    wbProperties m_properties;

private:
    wxDECLARE_ABSTRACT_CLASS(wxPropertyEditorData);
};

// The dialog for long texts.
class wxMultiLineTextEditor : public wxDialog
{
public:
    wxMultiLineTextEditor(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& caption,
                          const wxString& text, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    const wxString& GetText() const { return m_text; }

protected:
    void CreateControls(const wxString& caption);

    wxString m_text;
};
