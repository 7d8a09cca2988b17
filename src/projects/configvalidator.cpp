/*
 * Moves one value between a configuration entry and the control the validator sits on. Both
 * transfers work alike: they find the control's class by a chain of casts, then let the kind
 * decide whether the value travels as a number, a text or a flag. The order of the casts matters
 * where one control class can pass for another, and the two chains have to stay in step, or a
 * control would load a value it cannot store. The result tells whether class and kind fit
 * together, not whether the control changed.
 */
#include "projects/configvalidator.h"
#include "foundation/kindcast.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

// The class has no default constructor, so it gets run-time class information without creation by
// name.
wxIMPLEMENT_CLASS(wxConfigValidator, wxValidator);

namespace
{
// The number a text starts with, as the C library reads it; 0 when it starts with none.
long ConfigValidatorLeadingNumber(const wxString& text)
{
    // The converted bytes are held in a named buffer so that they live while strtol reads them.
    // "12 pt" gives 12, "abc" gives 0, and a number too large for a long gives the nearest limit.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::strtol(bytes.data(), nullptr, 10);
}

// A stored index selects an item only when the control has it: a stale entry leaves the selection.
bool ConfigValidatorIsItemIndex(long index, unsigned int count)
{
    // With three items 0 to 2 pass, while 3 and -1 fail. The sign is tested first, so the cast
    // only sees values it cannot change.
    return index >= 0 && static_cast<unsigned long>(index) < count;
}
} // namespace

// The radio value stays 0 here; only the radio kind reads it.
wxConfigValidator::wxConfigValidator(const wxString& key, int kind, wxConfigBase* config)
    : m_kind(kind), m_key(key), m_config(config)
{
}

wxConfigValidator::wxConfigValidator(const wxString& key, int kind, int radioValue, wxConfigBase* config)
    : m_kind(kind), m_radioValue(radioValue), m_key(key), m_config(config)
{
}

wxConfigValidator::wxConfigValidator(const wxConfigValidator& other) : wxValidator()
{
    Copy(other);
}

void wxConfigValidator::Init()
{
    m_key.clear();
    m_config = nullptr;
    m_kind = 0;
}

// A control keeps a clone of the validator it is given, made through the copy constructor and this
// method. A new field must be copied here too, or the clone loses it.
bool wxConfigValidator::Copy(const wxConfigValidator& other)
{
    wxValidator::Copy(other);
    m_kind = other.m_kind;
    m_key = other.m_key;
    m_config = other.m_config;
    m_radioValue = other.m_radioValue;
    return true;
}

// Accepts whatever the control holds; text in a number field is dealt with when it is written
// back.
bool wxConfigValidator::Validate(wxWindow*)
{
    return true;
}

bool wxConfigValidator::TransferToWindow()
{
    wxWindow* window = GetWindow();
    if (!window || !m_config)
        return false;
    const bool integer = m_kind == wxCONFIG_VALIDATOR_INTEGER;
    const bool text = m_kind == wxCONFIG_VALIDATOR_TEXT;
    // The entry is read only in the form the kind asks for; flags and radio values are read in
    // their own branch below.
    const long number = integer ? m_config->ReadLong(m_key, 0) : 0;
    const wxString value = text ? m_config->Read(m_key, wxString()) : wxString();

    if (qmDynamicCast<wxCheckBox>(window) || qmDynamicCast<wxRadioButton>(window))
    {
        // For radio buttons sharing a key with the values 0, 1 and 2, a stored 2 checks the third
        // and unchecks the others. A missing entry reads as 0 and so checks the first.
        bool checked = false;
        if (m_kind == wxCONFIG_VALIDATOR_YES_NO)
            checked = m_config->ReadBool(m_key, false);
        else if (m_kind == wxCONFIG_VALIDATOR_RADIO_VALUE)
            checked = m_config->ReadLong(m_key, 0) == m_radioValue;
        else
            return false;
        if (auto* box = qmDynamicCast<wxCheckBox>(window))
            box->SetValue(checked);
        else
            static_cast<wxRadioButton*>(window)->SetValue(checked);
        return true;
    }
    if (auto* gauge = qmDynamicCast<wxGauge>(window))
    {
        if (integer)
            gauge->SetValue(static_cast<int>(number));
        return integer;
    }
    if (auto* radioBox = qmDynamicCast<wxRadioBox>(window))
    {
        // An index of 5 for three items changes nothing, yet the answer is still true, because the
        // pair itself is supported.
        if (integer && ConfigValidatorIsItemIndex(number, radioBox->GetCount()))
            radioBox->SetSelection(static_cast<int>(number));
        return integer;
    }
    if (auto* scrollBar = qmDynamicCast<wxScrollBar>(window))
    {
        if (integer)
            scrollBar->SetThumbPosition(static_cast<int>(number));
        return integer;
    }
    if (auto* spin = qmDynamicCast<wxSpinCtrl>(window))
    {
        if (integer)
            spin->SetValue(static_cast<int>(number));
        return integer;
    }
    if (auto* spinButton = qmDynamicCast<wxSpinButton>(window))
    {
        if (integer)
            spinButton->SetValue(static_cast<int>(number));
        return integer;
    }
    if (auto* slider = qmDynamicCast<wxSlider>(window))
    {
        if (integer)
            slider->SetValue(static_cast<int>(number));
        return integer;
    }
    if (auto* button = qmDynamicCast<wxButton>(window))
    {
        if (text)
            button->SetLabel(value);
        return text;
    }
    // On GTK a combo box is a choice: it must be tested first.
    if (auto* combo = qmDynamicCast<wxComboBox>(window))
    {
        if (integer && ConfigValidatorIsItemIndex(number, combo->GetCount()))
            combo->SetSelection(static_cast<int>(number));
        else if (text)
        {
            // The search respects case, so "blue" does not select "Blue". A text without an item
            // goes into the edit field as it is.
            const int item = combo->FindString(value, true);
            if (item == wxNOT_FOUND)
                combo->SetValue(value);
            else
                combo->SetSelection(item);
        }
        return integer || text;
    }
    if (auto* choice = qmDynamicCast<wxChoice>(window))
    {
        if (integer && ConfigValidatorIsItemIndex(number, choice->GetCount()))
            choice->SetSelection(static_cast<int>(number));
        else if (text)
        {
            // A choice has no edit field for other text, so an unlisted value leaves the selection
            // alone.
            const int item = choice->FindString(value, true);
            if (item != wxNOT_FOUND)
                choice->SetSelection(item);
        }
        return integer || text;
    }
    if (auto* label = qmDynamicCast<wxStaticText>(window))
    {
        if (text)
            label->SetLabelText(value); // a stored value shown as it stands: "&" is no mnemonic here
        return text;
    }
    if (auto* textCtrl = qmDynamicCast<wxTextCtrl>(window))
    {
        if (text)
            textCtrl->SetValue(value);
        else if (integer)
            textCtrl->SetValue(wxString::Format(wxT("%ld"), number));
        return integer || text;
    }
    return false;
}

bool wxConfigValidator::TransferFromWindow()
{
    wxWindow* window = GetWindow();
    if (!window || !m_config)
        return false;
    const bool integer = m_kind == wxCONFIG_VALIDATOR_INTEGER;
    const bool text = m_kind == wxCONFIG_VALIDATOR_TEXT;
    // The typed parameters settle which overload of Write is used, and the int values the controls
    // return widen to long.
    auto writeLong = [this](long value) { m_config->Write(m_key, value); };
    auto writeText = [this](const wxString& value) { m_config->Write(m_key, value); };

    if (qmDynamicCast<wxCheckBox>(window) || qmDynamicCast<wxRadioButton>(window))
    {
        // The outer test admits just these two classes, so whatever is not a check box can be cast
        // to a radio button.
        const bool checked = qmDynamicCast<wxCheckBox>(window) ? static_cast<wxCheckBox*>(window)->GetValue()
                                                               : static_cast<wxRadioButton*>(window)->GetValue();
        if (m_kind == wxCONFIG_VALIDATOR_YES_NO)
            m_config->Write(m_key, checked);
        else if (m_kind == wxCONFIG_VALIDATOR_RADIO_VALUE)
        {
            // Only the chosen one of the buttons on the key writes.
            if (checked)
                m_config->Write(m_key, m_radioValue);
        }
        else
            return false;
        return true;
    }
    if (auto* gauge = qmDynamicCast<wxGauge>(window))
    {
        if (integer)
            writeLong(gauge->GetValue());
        return integer;
    }
    if (auto* radioBox = qmDynamicCast<wxRadioBox>(window))
    {
        if (integer)
            writeLong(radioBox->GetSelection());
        return integer;
    }
    if (auto* scrollBar = qmDynamicCast<wxScrollBar>(window))
    {
        if (integer)
            writeLong(scrollBar->GetThumbPosition());
        return integer;
    }
    if (auto* spin = qmDynamicCast<wxSpinCtrl>(window))
    {
        if (integer)
            writeLong(spin->GetValue());
        return integer;
    }
    if (auto* spinButton = qmDynamicCast<wxSpinButton>(window))
    {
        if (integer)
            writeLong(spinButton->GetValue());
        return integer;
    }
    if (auto* slider = qmDynamicCast<wxSlider>(window))
    {
        if (integer)
            writeLong(slider->GetValue());
        return integer;
    }
    if (auto* button = qmDynamicCast<wxButton>(window))
    {
        if (text)
            writeText(button->GetLabel());
        return text;
    }
    if (auto* combo = qmDynamicCast<wxComboBox>(window))
    {
        // With no item selected this stores -1, which the index test refuses at the next load.
        if (integer)
            writeLong(combo->GetSelection());
        else if (text)
            writeText(combo->GetValue());
        return integer || text;
    }
    if (auto* choice = qmDynamicCast<wxChoice>(window))
    {
        if (integer)
            writeLong(choice->GetSelection());
        else if (text)
            writeText(choice->GetStringSelection());
        return integer || text;
    }
    if (auto* label = qmDynamicCast<wxStaticText>(window))
    {
        if (text)
            writeText(label->GetLabel());
        return text;
    }
    if (auto* textCtrl = qmDynamicCast<wxTextCtrl>(window))
    {
        // Text is stored whole, while the integer kind keeps only the leading number: "12 pt" is
        // stored as 12 and shown as "12" next time.
        if (text)
            writeText(textCtrl->GetValue());
        else if (integer)
            writeLong(ConfigValidatorLeadingNumber(textCtrl->GetValue()));
        return integer || text;
    }
    // Reached by a control class that none of the branches handles; nothing has been written.
    return false;
}
