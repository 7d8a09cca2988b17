/*
 * Keeps a set of named, typed settings and moves them to and from a configuration store or a
 * binary stream. The settings live in the data object inside the document; the property editor
 * talks to that object, which passes its questions on to the document's virtual methods, where a
 * derived class can answer them. Loading and reading only assign values to settings that are
 * already registered, so registration has to come first. The two ways of storing differ on
 * failure: the configuration code carries on with the next setting, while the stream code stops.
 */
#include "dialogs/advancedsettings.h"

#include "foundation/text/textclean.h"
#include "values/typedstream.h"

#include <wx/config.h>
#include <wx/datstrm.h>
#include <wx/stream.h>

#include <vector>

// Both classes get run-time type information without a factory, so wxWidgets can't create them by
// class name.
wxIMPLEMENT_CLASS(wxAdvancedSettingsData, wxPropertyEditorData);
wxIMPLEMENT_CLASS(wxAdvancedSettingsDocument, wxObject);

// Without a document the hooks fall back to neutral answers: changes accepted, settings enabled,
// nothing selected first.
bool wxAdvancedSettingsData::PropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct)
{
    return m_document ? m_document->OnSettingChanged(this, property, oldValue, direct) : true;
}

bool wxAdvancedSettingsData::IsPropertyEnabled(wbProperty* property)
{
    return m_document ? m_document->IsSettingEnabled(this, property) : true;
}

wxString wxAdvancedSettingsData::GetPropertyToEdit()
{
    return m_document ? m_document->GetInitialSelection(this) : wxString();
}

void wxAdvancedSettingsData::PropertiesChanged()
{
    if (m_document)
        m_document->OnSettingsChanged(this);
}

// The base class answers when no document is linked. With one, the document decides, and its
// default gives the setting's own choices.
wxArrayString wxAdvancedSettingsData::GetChoices(wbProperty* property)
{
    return m_document ? m_document->GetSettingChoices(this, property) : wxPropertyEditorData::GetChoices(property);
}

// ----------------------------------------------------------------------------------------------

wxAdvancedSettingsDocument::wxAdvancedSettingsDocument(const wxAdvancedSettingsDocument& other) : wxObject()
{
    // Links the new data object to this document before the assignment fills it.
    Init();
    *this = other;
}

void wxAdvancedSettingsDocument::Init()
{
    // Name and title are left alone, so calling this later empties only the settings.
    m_data.m_properties.Clear();
    m_data.SetDocument(this);
}

wxAdvancedSettingsDocument& wxAdvancedSettingsDocument::operator=(const wxAdvancedSettingsDocument& other)
{
    // Self-assignment has nothing to copy.
    if (this == &other)
        return *this;
    // Only the property list is taken over, because the data object can't be copied. Its link must
    // point to this document, or the editor's questions about the copy would go to the original.
    m_data.m_properties = other.m_data.m_properties;
    m_name = other.m_name;
    m_title = other.m_title;
    m_data.SetDocument(this);
    return *this;
}

namespace {

wxString AdvancedSettingsKey(const wxString& prefix, const wxString& name)
{
    // With an empty prefix a slash would lead the key, and wxConfig takes such a key as an
    // absolute path instead of one below the current group.
    return prefix.empty() ? name : prefix + wxS("/") + name;
}

// Stored doubles are plain decimals with "." or ","; the exponent form that some writers use for
// very small or large numbers is read too. Anything else is unreadable.
bool AdvancedSettingsParseDouble(const wxString& stored, double& value)
{
    // Works on a trimmed copy and sorts the text into two forms. "-1,5" has only digits, one
    // separator and a leading sign, so it is plain and goes to the decimal parser. "1e-05" stops
    // being plain at the "e" and goes to ToCDouble, which must accept the whole text. "1.2.3"
    // stops at the second separator, goes the same way and is refused.
    wxString text = stored;
    text.Trim(true).Trim(false);
    if (text.empty())
        return false;
    bool digits = false;
    bool separator = false;
    bool plain = true;
    for (size_t i = 0; i < text.length() && plain; ++i)
    {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if ((c == '.' || c == ',') && !separator)
            separator = true;
        else if (!((c == '-' || c == '+') && i == 0))
            plain = false;
    }
    if (plain)
    {
        // Catches texts such as "-" or ".", which pass the character test without holding a
        // number.
        if (!digits)
            return false;
        value = wxParseDecimalNumber(text);
        return true;
    }
    return wxDecimalCommaToPoint(text).ToCDouble(&value);
}

} // namespace

bool wxAdvancedSettingsDocument::SaveToConfig(wxConfigBase& config, const wxString& prefix)
{
    bool ok = true;
    const wbProperties& settings = GetSettings();
    for (size_t i = 0; i < settings.GetCount(); ++i)
    {
        const wxVariant& value = settings.GetNthValue(static_cast<int>(i));
        const wxString key = AdvancedSettingsKey(prefix, value.GetName());
        const wxString type = value.GetType();
        // The write stands before "&& ok" in each branch, so that one failed write doesn't keep
        // the later settings from being saved; the result is still false. A setting of another
        // type is passed over and doesn't count as a failure.
        if (type == wxS("string"))
            ok = config.Write(key, value.GetString()) && ok;
        else if (type == wxS("long"))
            ok = config.Write(key, value.GetLong()) && ok;
        else if (type == wxS("bool"))
            ok = config.Write(key, value.GetBool()) && ok;
        else if (type == wxS("double"))
            ok = config.Write(key, value.GetDouble()) && ok;
    }
    return ok;
}

bool wxAdvancedSettingsDocument::LoadFromConfig(wxConfigBase& config, const wxString& prefix)
{
    const wbProperties& settings = GetSettings();
    for (size_t i = 0; i < settings.GetCount(); ++i)
    {
        wxVariant& value = settings.GetNthValue(static_cast<int>(i));
        const wxString key = AdvancedSettingsKey(prefix, value.GetName());
        const wxString type = value.GetType();
        if (type == wxS("string"))
        {
            wxString text;
            // Assigning a plain value replaces the variant's data and leaves its name, which the
            // next save needs for the key.
            if (config.Read(key, &text))
                value = text;
        }
        else if (type == wxS("long"))
        {
            long number = 0;
            if (config.Read(key, &number))
                value = number;
        }
        else if (type == wxS("bool"))
        {
            bool flag = false;
            if (config.Read(key, &flag))
                value = flag;
        }
        else if (type == wxS("double"))
        {
            // Read as text, not as a double, so that a value with a decimal comma is understood
            // too. The number is assigned only after both the read and the parse succeeded.
            wxString text;
            double number = 0.0;
            if (config.Read(key, &text) && AdvancedSettingsParseDouble(text, number))
                value = number;
        }
    }
    return true;
}

bool wxAdvancedSettingsDocument::Write(wxOutputStream& stream)
{
    wxDataOutputStream data(stream, wxConvAuto());
    const wbProperties& settings = GetSettings();
    bool ok = true;
    // Stops at the first record that fails, unlike SaveToConfig. The end record is then left out
    // as well, and Read accepts a block only if it reaches that end.
    for (size_t i = 0; i < settings.GetCount() && ok; ++i)
        ok = wxWriteTypedVariant(settings.GetNthValue(static_cast<int>(i)), stream, data);
    return ok && wxWriteVariantEnd(stream, data);
}

bool wxAdvancedSettingsDocument::Read(wxInputStream& stream)
{
    wxDataInputStream data(stream, wxConvAuto());
    // All records are collected before the first is assigned; that is how a block that breaks off
    // halfway leaves the settings untouched.
    std::vector<wxVariant> records;
    if (wxReadTypedVariantBlock(stream, data, records) != wxNAMEDVALUE_END)
        return false;
    for (const wxVariant& record : records)
        if (wxVariant* value = GetSettings().FindValue(record.GetName()))
            *value = record;
    return true;
}

// The defaults from here on let a derived document override only the hooks it needs.
bool wxAdvancedSettingsDocument::OnSettingChanged(wxAdvancedSettingsData* WXUNUSED(data),
                                                  wbProperty* WXUNUSED(setting), const wxVariant& WXUNUSED(oldValue),
                                                  bool WXUNUSED(direct))
{
    return true;
}

bool wxAdvancedSettingsDocument::IsSettingEnabled(wxAdvancedSettingsData* WXUNUSED(data),
                                                  wbProperty* WXUNUSED(setting))
{
    return true;
}

wxString wxAdvancedSettingsDocument::GetInitialSelection(wxAdvancedSettingsData* WXUNUSED(data))
{
    return wxString();
}

void wxAdvancedSettingsDocument::OnSettingsChanged(wxAdvancedSettingsData* WXUNUSED(data))
{
}

wxArrayString wxAdvancedSettingsDocument::GetSettingChoices(wxAdvancedSettingsData* WXUNUSED(data),
                                                           wbProperty* setting)
{
    return setting ? setting->GetChoices() : wxArrayString();
}
