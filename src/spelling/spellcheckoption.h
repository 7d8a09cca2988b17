// One setting of a spell-check engine (a dictionary file, say): a named, captioned value of a known
// kind, with the values it may take.
#pragma once

#include <wx/string.h>
#include <wx/variant.h>

#include <vector>

// Options are plain values: an engine keeps its own copies. The kind is set by the first value or
// allowed value given; a value of another kind replaces it, while an allowed value of another kind
// is ignored. Only the text kinds (OptionText, OptionOtherText, OptionFile) have a value as text.
class wxSpellCheckOption
{
public:
    enum OptionType
    {
        OptionUndefined = 0,
        OptionText = 1,
        OptionInteger = 2,
        OptionReal = 3,
        OptionBoolean = 4,
        OptionOtherText = 5,
        OptionFile = 6
    };

    wxSpellCheckOption() = default;
    // A text option (kind OptionText unless another text kind is given).
    wxSpellCheckOption(const wxString& name, const wxString& caption, const wxString& value,
                       int kind = OptionText);

    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetName() const { return m_name; }
    // The caption shown for the option ("Dictionary File").
    void SetText(const wxString& caption) { m_caption = caption; }
    const wxString& GetText() const { return m_caption; }

    // kind must be a text kind; any other gives OptionText.
    void SetValue(const wxString& value, int kind = OptionText);
    // Literals would otherwise turn into the bool form.
    void SetValue(const char* value, int kind = OptionText) { SetValue(wxString(value), kind); }
    void SetValue(const wchar_t* value, int kind = OptionText) { SetValue(wxString(value), kind); }
    void SetValue(long value);
    void SetValue(int value) { SetValue(static_cast<long>(value)); }
    void SetValue(double value);
    void SetValue(bool value);
    const wxVariant& GetValue() const { return m_value; }

    // The value as text for the text kinds; empty for the others and before a value is set.
    wxString GetValueAsString() const;
    long GetLongValue() const;
    double GetDoubleValue() const;
    bool GetBoolValue() const;

    int GetOptionType() const { return m_kind; }
    void SetOptionType(int kind) { m_kind = kind; }

    // Values the option may take (for a chooser); each is kept only when its kind fits the option's.
    void AddPossibleValue(const wxString& value);
    void AddPossibleValue(const char* value) { AddPossibleValue(wxString(value)); }
    void AddPossibleValue(const wchar_t* value) { AddPossibleValue(wxString(value)); }
    void AddPossibleValue(long value);
    void AddPossibleValue(double value);
    void AddPossibleValue(bool value);
    const std::vector<wxVariant>& GetPossibleValues() const { return m_possibleValues; }

    static bool IsTextKind(int kind) { return kind == OptionText || kind == OptionOtherText || kind == OptionFile; }

private:
    // Adopts the kind when none is set yet; false when the option already has a different kind.
    bool AcceptPossibleKind(int kind);

    wxString m_name;
    wxString m_caption;
    wxVariant m_value;
    int m_kind = OptionUndefined;
    std::vector<wxVariant> m_possibleValues;
};
