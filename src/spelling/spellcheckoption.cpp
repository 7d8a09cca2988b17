/*
 * Keeps an option's value in one variant beside a kind tag, and reads it back only through the
 * getter that fits the tag: a mismatch gives an empty text, 0 or false instead of a conversion.
 * Each SetValue writes value and tag together, while each AddPossibleValue first has
 * AcceptPossibleKind test the new value's kind against the tag.
 */
#include "spelling/spellcheckoption.h"

wxSpellCheckOption::wxSpellCheckOption(const wxString& name, const wxString& caption, const wxString& value,
                                       int kind)
    : m_name(name), m_caption(caption)
{
    SetValue(value, kind);
}

void wxSpellCheckOption::SetValue(const wxString& value, int kind)
{
    m_value = value;
    m_kind = IsTextKind(kind) ? kind : OptionText;
}

void wxSpellCheckOption::SetValue(long value)
{
    m_value = value;
    m_kind = OptionInteger;
}

void wxSpellCheckOption::SetValue(double value)
{
    m_value = value;
    m_kind = OptionReal;
}

void wxSpellCheckOption::SetValue(bool value)
{
    m_value = value;
    m_kind = OptionBoolean;
}

wxString wxSpellCheckOption::GetValueAsString() const
{
    // A kind can be set before any value, by SetOptionType or a first allowed value, so the
    // variant may still be null here.
    if (!IsTextKind(m_kind) || m_value.IsNull())
        return wxString();
    return m_value.GetString();
}

long wxSpellCheckOption::GetLongValue() const
{
    return m_kind == OptionInteger ? m_value.GetLong() : 0;
}

double wxSpellCheckOption::GetDoubleValue() const
{
    return m_kind == OptionReal ? m_value.GetDouble() : 0.0;
}

bool wxSpellCheckOption::GetBoolValue() const
{
    return m_kind == OptionBoolean ? m_value.GetBool() : false;
}

bool wxSpellCheckOption::AcceptPossibleKind(int kind)
{
    if (m_kind == OptionUndefined)
    {
        m_kind = kind;
        return true;
    }
    // The text kinds count as one here: allowed texts are offered as OptionText, and an OptionFile
    // option must still take them.
    if (IsTextKind(kind))
        return IsTextKind(m_kind);
    return m_kind == kind;
}

void wxSpellCheckOption::AddPossibleValue(const wxString& value)
{
    if (AcceptPossibleKind(OptionText))
        m_possibleValues.emplace_back(value);
}

void wxSpellCheckOption::AddPossibleValue(long value)
{
    if (AcceptPossibleKind(OptionInteger))
        m_possibleValues.emplace_back(value);
}

void wxSpellCheckOption::AddPossibleValue(double value)
{
    if (AcceptPossibleKind(OptionReal))
        m_possibleValues.emplace_back(value);
}

void wxSpellCheckOption::AddPossibleValue(bool value)
{
    if (AcceptPossibleKind(OptionBoolean))
        m_possibleValues.emplace_back(value);
}
