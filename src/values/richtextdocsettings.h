// The page, header, metadata and line-numbering settings that rich text carries into an exported
// document, with a table of named, possibly multi-valued detailed properties.
#pragma once

#include "values/wbproperty.h"

#include <wx/hashmap.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_XML wxXmlNode;

// One named field: entries of string properties, each with its value under "Value" and further
// attributes under their own names.
class wxRichTextDocumentProperty
{
public:
    explicit wxRichTextDocumentProperty(const wxString& name = wxEmptyString);
    wxRichTextDocumentProperty(const wxRichTextDocumentProperty& other);
    wxRichTextDocumentProperty& operator=(const wxRichTextDocumentProperty& other);
    ~wxRichTextDocumentProperty();

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    size_t GetEntryCount() const { return m_entries.size(); }
    wbProperties* GetEntry(size_t index) const { return index < m_entries.size() ? m_entries[index] : nullptr; }

    void AddEmptyEntry();
    void EnsureEntry();

    wxString GetValue() const;
    // The non-empty values of all entries, in order.
    wxArrayString GetValues() const;
    // The values joined by the separator and a blank (a line feed alone), the last one by " and " when asked.
    wxString JoinValues(const wxString& separator, bool useAnd) const;
    // The first entry's "Value", added when absent, to read or change in place.
    wxVariant& GetValueVariant();
    void SetValue(const wxString& text);
    void SetEntryProperty(const wxString& name, const wxString& text);
    wxString GetFirstNonEmpty(const wxString& propertyName) const;

private:
    void Clear();

    wxString m_name;
    std::vector<wbProperties*> m_entries;
};

typedef std::vector<wxRichTextDocumentProperty*> wxRichTextDetailedPropertyArray;

// An owning table of fields, each name once.
class wxRichTextDocumentDetailedProperties
{
public:
    wxRichTextDocumentDetailedProperties() = default;
    wxRichTextDocumentDetailedProperties(const wxRichTextDocumentDetailedProperties& other);
    wxRichTextDocumentDetailedProperties& operator=(const wxRichTextDocumentDetailedProperties& other);
    virtual ~wxRichTextDocumentDetailedProperties();

    size_t GetCount() const { return m_fields.size(); }
    wxRichTextDocumentProperty* GetField(size_t index) const
    {
        return index < m_fields.size() ? m_fields[index] : nullptr;
    }
    const wxRichTextDetailedPropertyArray& GetFields() const { return m_fields; }

    wxRichTextDocumentProperty* FindField(const wxString& name) const;
    wxRichTextDocumentProperty* FindOrAddField(const wxString& name);
    void SetFieldProperty(const wxString& fieldName, const wxString& propertyName, const wxString& text);
    // The first non-empty text of the property among the field's entries.
    wxString GetFieldValue(const wxString& fieldName, const wxString& propertyName) const;

    void Clear();
    void Assign(const wxRichTextDocumentDetailedProperties& other);

private:
    wxRichTextDetailedPropertyArray m_fields;
    std::unordered_map<wxString, size_t, wxStringHash, wxStringEqual> m_index;
};

class wxRichTextDocumentSettings
{
public:
    wxRichTextDocumentSettings();
    wxRichTextDocumentSettings(const wxRichTextDocumentSettings& other) { Assign(other); }
    wxRichTextDocumentSettings& operator=(const wxRichTextDocumentSettings& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    ~wxRichTextDocumentSettings() = default;

    // Page, margins, header and footer flags, language and paper back to their defaults; the other
    // texts and the detailed properties stay.
    void Init();
    void SetDefaults() { Init(); }
    void Assign(const wxRichTextDocumentSettings& other);

    // The page in centimetres: the custom size, else the paper's; false (with A4) when neither is known.
    bool GetPageSize(float& width, float& height) const;
    bool GetPageSizeCm(float& width, float& height) const { return GetPageSize(width, height); }
    // The page less the margins: the custom ones when set, else the exporters' 2 cm on every side.
    bool GetPrintableSize(float& width, float& height) const;
    bool GetPageContentSizeCm(float& width, float& height) const { return GetPrintableSize(width, height); }

    // Fills the detailed properties and the metadata texts from an Office Open XML core-properties element.
    bool ReadCoreProperties(wxXmlNode* element);

    bool m_customMargins;
    int m_leftMargin;
    int m_rightMargin;
    int m_topMargin;
    int m_bottomMargin;
    bool m_header;
    bool m_footer;
    wxString m_headerText;
    wxString m_footerText;
    wxString m_headerStyle;
    wxString m_footerStyle;
    wxString m_defaultStyle;
    wxString m_generator;
    wxString m_language;
    wxString m_author;
    wxString m_title;
    wxString m_subject;
    wxString m_description;
    wxString m_keywords;
    int m_paper;
    int m_pageWidth;
    int m_pageHeight;
    bool m_mirroredPages;
    wxRichTextDocumentDetailedProperties m_detailedProperties;
};

class wxRichTextLineNumberingSettings
{
public:
    wxRichTextLineNumberingSettings() { Init(); }

    void Init();
    bool operator==(const wxRichTextLineNumberingSettings& other) const;
    bool operator!=(const wxRichTextLineNumberingSettings& other) const { return !(*this == other); }
    bool IsDefault() const { return *this == wxRichTextLineNumberingSettings(); }

    // Typed named-value records closed by the end record.
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    // Records of unknown names are skipped; fields without a record keep their values. False when the
    // input broke off or held garbage (the fields read so far are kept).
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

    bool ExcludesStyle(const wxString& styleName) const;
    bool IsStyleExcluded(const wxString& styleName) const { return ExcludesStyle(styleName); }
    bool RestartsAtStyle(const wxString& styleName) const;
    bool IsRestartStyle(const wxString& styleName) const { return RestartsAtStyle(styleName); }

    bool m_enabled;
    wxString m_characterStyle;
    int m_numberingStyle;
    int m_position;
    wxString m_spacing;
    int m_interval;
    wxString m_separator;
    int m_separatorInterval;
    bool m_countBlankLines;
    bool m_countLinesInTextFrames;
    bool m_includeHeaderAndFooter;
    bool m_restartEveryPage;
    wxString m_stylesToExclude;
    wxString m_restartStyles;
};
