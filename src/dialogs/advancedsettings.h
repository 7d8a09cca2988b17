// Advanced settings: named, typed values without a control of their own in the preferences, each
// with a label, a help text and a category. The document holds them and stores them in the
// configuration store or a typed named-value stream; the data object presents them to the
// property editor and hands the editor's questions and notices back to the document.
//
// An application derives its own document and registers its settings in its constructor: one
// wbProperty per setting in GetSettings(), whose value variant is named after the setting (the
// configuration key) and whose label is the translated name shown in the editor.
#pragma once

#include "values/propertyeditordata.h"

class wxAdvancedSettingsDocument;
class WXDLLIMPEXP_FWD_BASE wxConfigBase;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;

// Forwards the editor's five hooks to the document (not owned), with itself as first argument.
class wxAdvancedSettingsData : public wxPropertyEditorData
{
public:
    explicit wxAdvancedSettingsData(wxAdvancedSettingsDocument* document = nullptr) : m_document(document) {}

    void SetDocument(wxAdvancedSettingsDocument* document) { m_document = document; }
    wxAdvancedSettingsDocument* GetDocument() const { return m_document; }

    bool PropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct) override;
    bool IsPropertyEnabled(wbProperty* property) override;
    wxString GetPropertyToEdit() override;
    void PropertiesChanged() override;
    wxArrayString GetChoices(wbProperty* property) override;

private:
    wxAdvancedSettingsDocument* m_document;

    wxDECLARE_CLASS(wxAdvancedSettingsData);
    wxDECLARE_NO_COPY_CLASS(wxAdvancedSettingsData);
};

// Settings of the types "string", "long", "bool" and "double" are saved and loaded; others are
// kept in memory only. Loading never fails: a key that is missing or cannot be read as the
// setting's type leaves the setting as it was, so registered defaults stay.
class wxAdvancedSettingsDocument : public wxObject
{
public:
    wxAdvancedSettingsDocument() { Init(); }
    wxAdvancedSettingsDocument(const wxAdvancedSettingsDocument& other);
    ~wxAdvancedSettingsDocument() override = default;

    // Copies of the other's settings, its name and title; the data stays linked to this document.
    wxAdvancedSettingsDocument& operator=(const wxAdvancedSettingsDocument& other);
    void CopyFrom(const wxAdvancedSettingsDocument& other) { *this = other; }

    // Empties the settings and links the data to this document.
    void Init();

    // Keys are "<prefix>/<setting name>", or the name alone with an empty prefix.
    virtual bool SaveToConfig(wxConfigBase& config, const wxString& prefix);
    // Every setting as one typed named-value record, then the end record.
    virtual bool Write(wxOutputStream& stream);
    // Doubles are read as text with "." or "," as the decimal separator.
    virtual bool LoadFromConfig(wxConfigBase& config, const wxString& prefix);
    // Assigns each record (name and value) to the setting of its name; records of unknown settings
    // are skipped. False, with nothing changed, when the block is damaged or ends early.
    virtual bool Read(wxInputStream& stream);

    // Told after the editor stored a setting's value; direct is false for a setting changed along
    // with the one the user edited.
    virtual bool OnSettingChanged(wxAdvancedSettingsData* data, wbProperty* setting, const wxVariant& oldValue,
                                  bool direct);
    virtual bool IsSettingEnabled(wxAdvancedSettingsData* data, wbProperty* setting);
    // The name of the setting the editor selects first; empty for none.
    virtual wxString GetInitialSelection(wxAdvancedSettingsData* data);
    // Told once at the end of each edit.
    virtual void OnSettingsChanged(wxAdvancedSettingsData* data);
    virtual wxArrayString GetSettingChoices(wxAdvancedSettingsData* data, wbProperty* setting);

    bool Save(wxConfigBase& config, const wxString& prefix) { return SaveToConfig(config, prefix); }
    bool Load(wxConfigBase& config, const wxString& prefix) { return LoadFromConfig(config, prefix); }

    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetName() const { return m_name; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetTitle() const { return m_title; }

    wxAdvancedSettingsData& GetData() { return m_data; }
    wbProperties& GetSettings() { return m_data.m_properties; }
    const wbProperties& GetSettings() const { return m_data.m_properties; }

private:
    wxString m_name;
    wxString m_title;
    wxAdvancedSettingsData m_data;

    wxDECLARE_CLASS(wxAdvancedSettingsDocument);
};
