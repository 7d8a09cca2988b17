/*
 * Binds form controls to a table view's current record, and editors to the facets of a facet set.
 * A record validator shows the stored value and notes what the control made of it; later it reads
 * the control back and writes through the view only if the user changed something. Choices, spin
 * controls and check boxes write at once, typed text after a pause or on leaving the field. Record
 * transfers need a view with a database and a current record. The facet validators need no view
 * and point their base class at the facet's own data.
 */
#include "recorddb/validators.h"
#include "foundation/kindcast.h"
#include "foundation/ui/idlewake.h"

#include "recorddb/mediasetctrl.h"
#include "recorddb/schema.h"
#include "recorddb/tableview.h"
#include "values/objectset.h"
#include "values/objectsetctrl.h"
#include "values/picturevariant.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <chrono>

wxIMPLEMENT_ABSTRACT_CLASS(wbValidatorBase, wxValidator);
wxIMPLEMENT_DYNAMIC_CLASS(wbChoiceValidator, wbValidatorBase);
wxIMPLEMENT_DYNAMIC_CLASS(wbTextValidator, wbValidatorBase);
wxIMPLEMENT_DYNAMIC_CLASS(wbIntegerRangeValidator, wbValidatorBase);
wxIMPLEMENT_DYNAMIC_CLASS(wbBoolValidator, wbValidatorBase);
wxIMPLEMENT_ABSTRACT_CLASS(wbSetValidatorBase, wbValidatorBase);
wxIMPLEMENT_DYNAMIC_CLASS(wbMediaSetValidator, wbSetValidatorBase);
wxIMPLEMENT_DYNAMIC_CLASS(wbObjectSetValidator, wbSetValidatorBase);
wxIMPLEMENT_CLASS(wbGenericFacetValidator, wxGenericVariantValidator);
wxIMPLEMENT_CLASS(wbImageFacetValidator, wxImageValidator);

// The tables below chain to this one, so the focus and update handlers serve the derived
// validators too. Control ids are not known here, hence wxID_ANY; the command handlers sort out
// foreign events with IsOwnEvent.
wxBEGIN_EVENT_TABLE(wbValidatorBase, wxValidator)
    EVT_UPDATE_UI(wxID_ANY, wbValidatorBase::OnUpdateUI)
    EVT_KILL_FOCUS(wbValidatorBase::OnKillFocus)
    EVT_SET_FOCUS(wbValidatorBase::OnSetFocus)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wbChoiceValidator, wbValidatorBase)
    EVT_CHOICE(wxID_ANY, wbChoiceValidator::OnChoiceSelected)
    EVT_COMBOBOX(wxID_ANY, wbChoiceValidator::OnChoiceSelected)
    EVT_LISTBOX(wxID_ANY, wbChoiceValidator::OnListBoxSelected)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wbTextValidator, wbValidatorBase)
    EVT_TEXT(wxID_ANY, wbTextValidator::OnText)
    EVT_IDLE(wbTextValidator::OnIdle)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wbIntegerRangeValidator, wbValidatorBase)
    EVT_SPINCTRL(wxID_ANY, wbIntegerRangeValidator::OnSpinCtrl)
    EVT_SPIN(wxID_ANY, wbIntegerRangeValidator::OnSpin)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wbBoolValidator, wbValidatorBase)
    EVT_CHECKBOX(wxID_ANY, wbBoolValidator::OnCheckBox)
wxEND_EVENT_TABLE()

namespace
{
// One flag per kind of handler, shared by every validator of the process.
bool s_validatorKillFocusActive = false;
bool s_validatorChoiceActive = false;
bool s_validatorListBoxActive = false;
bool s_validatorSpinActive = false;
bool s_validatorCheckBoxActive = false;
bool s_validatorTextActive = false;

// Columns whose stored value is read with ValidatorStoredLong, that is, as a variant of type
// "long".
bool IsIntegerColumnType(int type)
{
    return type == wbCOLUMN_TYPE_LONG || type == wbCOLUMN_TYPE_LONG_ALIKE;
}

// Stored values as the controls show them. A null value reads as empty, 0 or false; a value of another type
// (left by a change of the column's type) reads the same, with `asIs` cleared, instead of being converted.
wxString ValidatorStoredText(const wxVariant& value, bool& asIs)
{
    asIs = value.IsNull() || value.GetType() == wxS("string");
    return asIs && !value.IsNull() ? value.GetString() : wxString();
}

// A string "12" left in a column that now holds integers reads as 0 with `asIs` false, so the
// caller knows that the 0 on screen is not what the record holds.
long ValidatorStoredLong(const wxVariant& value, bool& asIs)
{
    asIs = value.IsNull() || value.GetType() == wxS("long");
    return asIs && !value.IsNull() ? value.GetLong() : 0;
}

bool ValidatorStoredBool(const wxVariant& value, bool& asIs)
{
    asIs = value.IsNull() || value.GetType() == wxS("bool");
    return asIs && !value.IsNull() ? value.GetBool() : false;
}

// Integer text as the C library's wide wtol reads it: leading blanks, an optional sign, then digits up to the
// first other character; 0 when there are none.
long ValidatorTextToLong(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && wxIsspace(text[i]))
        ++i;
    // A sign counts only directly before the digits: " -12ab" gives -12, but "- 5" gives 0 because
    // the blank ends the number.
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        const long digit = static_cast<long>(text[i].GetValue() - '0');
        // Tested before multiplying, as signed overflow is undefined. With a 32-bit long,
        // 214748364 followed by 7 passes and gives 2147483647; followed by 8 the limit is
        // (2147483647 - 8) / 10 = 214748363, so the result is pinned to the bound on the side of
        // the sign.
        if (value > (LONG_MAX - digit) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// The item list of a combo box, choice or list box; the combo box is asked first, since on GTK it is also a
// choice.
wxItemContainer* ValidatorItemContainer(wxWindow* window, wxComboBox** combo)
{
    *combo = qmDynamicCast<wxComboBox>(window);
    if (*combo)
        return *combo;
    if (auto* choice = qmDynamicCast<wxChoice>(window))
        return choice;
    return qmDynamicCast<wxListBox>(window);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

void wbScrollWindowIntoView(wxWindow* window)
{
    // Only the direct parent is considered; a control nested in a panel inside the scrolled window
    // is left where it is. The dynamic_cast is needed because wxScrollHelper is a mix-in outside
    // the wxWidgets class information.
    wxWindow* parent = window ? window->GetParent() : nullptr;
    wxScrollHelper* scrolled = dynamic_cast<wxScrollHelper*>(parent);
    if (!scrolled)
        return;
    int unitX = 0, unitY = 0;
    scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
    // No vertical scrolling is set up, and the division below needs a unit above zero.
    if (unitY <= 0)
        return;
    int startX = 0, startY = 0;
    scrolled->GetViewStart(&startX, &startY);
    const int y = window->GetPosition().y;
    const int h = window->GetSize().y;
    const int top = startY * unitY;
    const int pos = y + top;
    const int visibleHeight = parent->GetClientSize().y;
    // Rounding down keeps the control's top edge in view. A control taller than the window meets
    // this condition at any scroll position and is aligned by its top.
    if (pos < top || pos + h > top + visibleHeight)
        scrolled->Scroll(startX, pos / unitY);
}

// ---------------------------------------------------------------------------------------------------------

wbValidatorBase::wbValidatorBase()
    : m_view(nullptr), m_columnDefinition(nullptr), m_updatingWindow(false), m_modified(false),
      m_compareWithShown(false)
{
}

// Keeps its own copy of the column definition, so the caller may drop its one. A later change of
// the column's type in the schema is therefore not seen by this validator.
wbValidatorBase::wbValidatorBase(wbViewTableBase* view, const wbColumnDefinition* columnDefinition,
                                 const wxString& columnName)
    : m_view(view), m_columnName(columnName),
      m_columnDefinition(columnDefinition ? new wbColumnDefinition(*columnDefinition) : nullptr),
      m_updatingWindow(false), m_modified(false), m_compareWithShown(false)
{
}

// Starts from the default constructor because Copy deletes the old column definition, which must
// be null by then. wxWindow::SetValidator stores a clone, so the validator at work in a control is
// normally a copy of the one the caller made.
wbValidatorBase::wbValidatorBase(const wbValidatorBase& other) : wbValidatorBase()
{
    Copy(other);
}

wbValidatorBase::~wbValidatorBase()
{
    delete m_columnDefinition;
}

bool wbValidatorBase::Copy(const wbValidatorBase& other)
{
    wxValidator::Copy(other);
    m_updatingWindow = other.m_updatingWindow;
    m_view = other.m_view;
    m_columnName = other.m_columnName;
    delete m_columnDefinition;
    // A deep copy, since each validator deletes its own definition on destruction.
    m_columnDefinition = other.m_columnDefinition ? new wbColumnDefinition(*other.m_columnDefinition) : nullptr;
    m_modified = other.m_modified;
    m_shownValue = other.m_shownValue;
    m_compareWithShown = other.m_compareWithShown;
    return true;
}

int wbValidatorBase::GetColumnType() const
{
    return m_columnDefinition ? m_columnDefinition->GetType() : 0;
}

// Writes a pending edit without waiting for the pause or the loss of focus. The flag is cleared
// even if the transfer fails, so the same edit is not tried again. Of the validators here, only
// the text validator raises the flag; the others write from their events.
void wbValidatorBase::TransferIfModified()
{
    if (m_modified)
    {
        TransferFromWindow();
        m_modified = false;
    }
}

// The precondition of ReadStoredValue and WriteValue, which use the view unchecked. It also fails
// for a default-constructed validator, whose view is null.
bool wbValidatorBase::CanTransfer() const
{
    return m_view && m_view->GetDatabase() && m_view->GetCurrentRecord() != -1;
}

// A value the view cannot deliver becomes null, which the ValidatorStored functions turn into
// empty, 0 or false.
wxVariant wbValidatorBase::ReadStoredValue() const
{
    wxVariant value;
    if (!m_view->GetValue(m_columnName, value))
        value.MakeNull();
    return value;
}

// Names a copy after the column, leaving the caller's variant as it was. The result is false when
// the view refuses the value, for example a key already in use.
bool wbValidatorBase::WriteValue(const wxVariant& value)
{
    wxVariant named(value);
    named.SetName(m_columnName);
    return m_view->SetValue(m_columnName, named);
}

// Records what the control really shows after a load. When that is not the stored value itself,
// later comparisons must use the shown one; otherwise merely leaving the field would overwrite the
// record with the control's substitute.
void wbValidatorBase::NoteShown(const wxVariant& shown, bool storedShownAsIs)
{
    m_shownValue = shown;
    m_compareWithShown = !storedShownAsIs;
}

// The value a control must differ from to count as edited. Example: a spin control limited to 100
// shows a stored 250 as 100. The baseline is then 100, so leaving the field writes nothing and 250
// survives, while a change to 99 is written.
wxVariant wbValidatorBase::Baseline(const wxVariant& stored) const
{
    return m_compareWithShown ? m_shownValue : stored;
}

// Command events of child windows travel up through their parents and so can reach a parent's
// validator. Those with another id are skipped here, which lets them go on to their own handlers;
// the caller just returns.
bool wbValidatorBase::IsOwnEvent(wxEvent& event) const
{
    if (GetWindow() && event.GetId() == GetWindow()->GetId())
        return true;
    event.Skip();
    return false;
}

// Does nothing if the flag's guard is already taken. A write can reload the form or show a
// message, and either may raise further control events; the shared flag keeps them from starting a
// second transfer of the same kind, even from another control.
void wbValidatorBase::TransferGuarded(bool& flag)
{
    wbReentryGuard guard(flag);
    if (guard.Entered())
        TransferFromWindow();
}

// Disables the control while there is no current record to write to.
void wbValidatorBase::OnUpdateUI(wxUpdateUIEvent& event)
{
    if (IsOwnEvent(event))
        event.Enable(CanTransfer());
}

// Runs for any loss of focus. An untouched field costs only a comparison, as the transfer writes
// nothing when the control still equals its baseline.
void wbValidatorBase::OnKillFocus(wxFocusEvent& event)
{
    TransferGuarded(s_validatorKillFocusActive);
    // GTK needs the focus change to go on whatever happened here.
    event.Skip();
}

// Moving through the fields with the Tab key can reach one outside the visible part of the form,
// which is then scrolled to it.
void wbValidatorBase::OnSetFocus(wxFocusEvent& event)
{
    if (wxWindow* window = qmDynamicCast<wxWindow>(event.GetEventObject()))
        wbScrollWindowIntoView(window);
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------------

bool wbChoiceValidator::TransferToWindow()
{
    if (!CanTransfer())
        return false;
    const wxVariant stored = ReadStoredValue();
    wxComboBox* combo = nullptr;
    wxItemContainer* items = ValidatorItemContainer(GetWindow(), &combo);
    if (!items)
        return false;
    const int type = GetColumnType();
    bool asIs = true;
    if (type == wbCOLUMN_TYPE_TEXT)
    {
        const wxString text = ValidatorStoredText(stored, asIs);
        // The search ignores case, so a stored "red" selects an item "Red".
        const int found = items->FindString(text, false);
        m_updatingWindow = true;
        if (found != wxNOT_FOUND)
            items->SetSelection(found);
        // An editable combo box can hold text that is not in its list, or differs from the item in
        // case, so the exact stored text is put back. ChangeValue does this without a text event.
        if (combo && !combo->HasFlag(wxCB_READONLY) && combo->GetValue() != text)
            combo->ChangeValue(text);
        m_updatingWindow = false;
        const wxString shown = combo ? combo->GetValue() : items->GetStringSelection();
        // Where a list shows "Red" for a stored "red", "Red" becomes the baseline and the record
        // keeps its own spelling until the user picks something else.
        NoteShown(wxVariant(shown), asIs && shown == text);
        return true;
    }
    if (IsIntegerColumnType(type))
    {
        // Integer columns store the item's index. With three items, a stored 7 selects nothing and
        // the baseline becomes -1, so the 7 stays in the record until an item is chosen.
        const long position = ValidatorStoredLong(stored, asIs);
        m_updatingWindow = true;
        items->SetSelection(position >= 0 && position < static_cast<long>(items->GetCount())
                                ? static_cast<int>(position)
                                : wxNOT_FOUND);
        m_updatingWindow = false;
        NoteShown(wxVariant(static_cast<long>(items->GetSelection())), asIs && items->GetSelection() == position);
        // An integer column in a list reports failure here, as it always has.
        return false;
    }
    return false;
}

bool wbChoiceValidator::TransferFromWindow()
{
    if (!CanTransfer())
        return false;
    wxComboBox* combo = nullptr;
    wxItemContainer* items = ValidatorItemContainer(GetWindow(), &combo);
    if (!items)
        return false;
    const wxVariant stored = ReadStoredValue();
    const int type = GetColumnType();
    bool asIs = true;
    if (type == wbCOLUMN_TYPE_TEXT)
    {
        // The combo box is read through its value, not its selection, to catch text that was
        // typed.
        const wxString text = combo ? combo->GetValue() : items->GetStringSelection();
        const wxString baseline = Baseline(wxVariant(ValidatorStoredText(stored, asIs))).GetString();
        if (text != baseline)
            WriteValue(wxVariant(text));
        return true;
    }
    if (IsIntegerColumnType(type))
    {
        const long position = items->GetSelection();
        if (position != Baseline(wxVariant(ValidatorStoredLong(stored, asIs))).GetLong())
            WriteValue(wxVariant(position));
        return true;
    }
    return false;
}

void wbChoiceValidator::ResetWindow()
{
    m_compareWithShown = false;
    wxComboBox* combo = nullptr;
    if (wxItemContainer* items = ValidatorItemContainer(GetWindow(), &combo))
        items->SetSelection(wxNOT_FOUND);
}

void wbChoiceValidator::OnChoiceSelected(wxCommandEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    TransferGuarded(s_validatorChoiceActive);
}

void wbChoiceValidator::OnListBoxSelected(wxCommandEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    TransferGuarded(s_validatorListBoxActive);
}

// ---------------------------------------------------------------------------------------------------------

bool wbTextValidator::Copy(const wbTextValidator& other)
{
    wbValidatorBase::Copy(other);
    m_lastChangeTime = other.m_lastChangeTime;
    return true;
}

// Uses the steady clock, so that setting the system time neither hastens nor delays a commit. Only
// differences between two readings mean anything.
long wbTextValidator::GetClockSeconds() const
{
    using namespace std::chrono;
    return static_cast<long>(duration_cast<seconds>(steady_clock::now().time_since_epoch()).count());
}

bool wbTextValidator::TransferToWindow()
{
    if (!CanTransfer())
        return false;
    auto* text = qmDynamicCast<wxTextCtrl>(GetWindow());
    if (!text)
        return false;
    const wxVariant stored = ReadStoredValue();
    const wxString shown = text->GetValue();
    const int type = GetColumnType();
    bool asIs = true;
    if (type == wbCOLUMN_TYPE_TEXT)
    {
        const wxString storedText = ValidatorStoredText(stored, asIs);
        // The field is rewritten only when it differs, because ChangeValue also moves the
        // insertion point, which would disturb a user still typing when the form reloads.
        if (shown != storedText)
        {
            m_updatingWindow = true;
            text->ChangeValue(storedText);
            m_updatingWindow = false;
        }
        NoteShown(wxVariant(storedText), asIs);
    }
    else if (IsIntegerColumnType(type))
    {
        const long storedLong = ValidatorStoredLong(stored, asIs);
        // Compared as numbers, so "007" stays as typed for a stored 7.
        if (ValidatorTextToLong(shown) != storedLong)
        {
            m_updatingWindow = true;
            text->ChangeValue(wxString::Format(wxS("%ld"), storedLong));
            m_updatingWindow = false;
        }
        NoteShown(wxVariant(storedLong), asIs);
    }
    // The field now matches the record, so no edit is pending any more.
    m_modified = false;
    return true;
}

bool wbTextValidator::TransferFromWindow()
{
    if (!CanTransfer())
        return false;
    auto* text = qmDynamicCast<wxTextCtrl>(GetWindow());
    if (!text)
        return false;
    const wxVariant stored = ReadStoredValue();
    const wxString shown = text->GetValue();
    const int type = GetColumnType();
    bool asIs = true;
    if (type == wbCOLUMN_TYPE_TEXT)
    {
        // A null value has the baseline "", so leaving an empty field does not turn null into an
        // empty string.
        if (shown != Baseline(wxVariant(ValidatorStoredText(stored, asIs))).GetString())
            WriteValue(wxVariant(shown));
        m_modified = false;
        return true;
    }
    if (IsIntegerColumnType(type))
    {
        const long value = ValidatorTextToLong(shown);
        if (value != Baseline(wxVariant(ValidatorStoredLong(stored, asIs))).GetLong())
            WriteValue(wxVariant(value));
        m_modified = false;
        return true;
    }
    return false;
}

void wbTextValidator::ResetWindow()
{
    m_compareWithShown = false;
    if (auto* text = qmDynamicCast<wxTextCtrl>(GetWindow()))
    {
        // Clear sends a text event, unlike ChangeValue; the flag keeps OnText from taking it for
        // typing.
        m_updatingWindow = true;
        text->Clear();
        m_updatingWindow = false;
    }
}

// Only notes the edit and its time; the value is written later by OnIdle, by the loss of focus or
// by TransferIfModified. The table is marked as modified right away, before the text has reached
// the record.
void wbTextValidator::OnText(wxCommandEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    wbReentryGuard guard(s_validatorTextActive);
    if (!guard.Entered())
        return;
    if (!m_updatingWindow && m_view && m_view->GetDatabase())
    {
        m_modified = true;
        m_lastChangeTime = GetClockSeconds();
        m_view->GetDatabase()->SetTableModified(m_view->GetTableName(), true);
        // The field's own cursor makes no events: without this, a pause would commit only at the next one.
        qmWakeIdleAfter((sm_commitDelaySeconds + 1) * 1000);
    }
    event.Skip();
}

// Commits once typing has paused. Whole seconds are compared strictly: with a delay of 2, a change
// at 100.9 is noted as 100 and written when the clock reads 103, which is why OnText asks for a
// wake-up one second beyond the delay.
void wbTextValidator::OnIdle(wxIdleEvent& event)
{
    if (m_modified && CanTransfer() && GetClockSeconds() > m_lastChangeTime + sm_commitDelaySeconds)
    {
        // Cleared before the write, so that idle events arriving during it, say while a message is
        // open, do not commit again.
        m_modified = false;
        m_lastChangeTime = 0;
        TransferFromWindow();
    }
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------------

bool wbIntegerRangeValidator::TransferToWindow()
{
    if (!CanTransfer())
        return false;
    auto* spin = qmDynamicCast<wxSpinCtrl>(GetWindow());
    if (!spin)
        return false;
    if (IsIntegerColumnType(GetColumnType()))
    {
        bool asIs = true;
        const long stored = ValidatorStoredLong(ReadStoredValue(), asIs);
        if (spin->GetValue() != stored)
        {
            m_updatingWindow = true;
            spin->SetValue(static_cast<int>(stored));
            m_updatingWindow = false;
        }
        // A value outside the range shows as the nearest bound, which is not a change by the user.
        NoteShown(wxVariant(static_cast<long>(spin->GetValue())), asIs && spin->GetValue() == stored);
    }
    return true;
}

bool wbIntegerRangeValidator::TransferFromWindow()
{
    if (!CanTransfer())
        return false;
    auto* spin = qmDynamicCast<wxSpinCtrl>(GetWindow());
    if (!spin || !IsIntegerColumnType(GetColumnType()))
        return false;
    bool asIs = true;
    const long value = spin->GetValue();
    if (value != Baseline(wxVariant(ValidatorStoredLong(ReadStoredValue(), asIs))).GetLong())
        WriteValue(wxVariant(value));
    return true;
}

void wbIntegerRangeValidator::ResetWindow()
{
    m_compareWithShown = false;
    if (auto* spin = qmDynamicCast<wxSpinCtrl>(GetWindow()))
    {
        m_updatingWindow = true;
        // The string overload blanks the field, where a number would look like a stored value.
        spin->SetValue(wxString());
        m_updatingWindow = false;
    }
}

void wbIntegerRangeValidator::OnSpinCtrl(wxSpinEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    // An event raised while the validator itself sets the control is not an edit, and must neither
    // mark the table as modified nor write.
    if (m_updatingWindow || !m_view || !m_view->GetDatabase())
        return;
    m_view->GetDatabase()->SetTableModified(m_view->GetTableName(), true);
    // GTK's spin control reports its arrows and typed values only through this event, so each change is
    // written here as the arrows' own event would be.
    TransferGuarded(s_validatorSpinActive);
}

// Shares its flag with OnSpinCtrl, so if one of the two events arrives while the other is being
// written, it does not start a second write.
void wbIntegerRangeValidator::OnSpin(wxSpinEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    TransferGuarded(s_validatorSpinActive);
}

// ---------------------------------------------------------------------------------------------------------

bool wbBoolValidator::TransferToWindow()
{
    if (!CanTransfer())
        return false;
    auto* check = qmDynamicCast<wxCheckBox>(GetWindow());
    if (!check || GetColumnType() != wbCOLUMN_TYPE_BOOL)
        return false;
    bool asIs = true;
    const bool stored = ValidatorStoredBool(ReadStoredValue(), asIs);
    m_updatingWindow = true;
    check->SetValue(stored);
    m_updatingWindow = false;
    NoteShown(wxVariant(stored), asIs);
    return true;
}

bool wbBoolValidator::TransferFromWindow()
{
    if (!CanTransfer())
        return false;
    auto* check = qmDynamicCast<wxCheckBox>(GetWindow());
    if (!check || GetColumnType() != wbCOLUMN_TYPE_BOOL)
        return false;
    bool asIs = true;
    const bool value = check->GetValue();
    // Null and false look alike in the box. An untouched box over a null value compares false with
    // false, and the null stays.
    if (value != Baseline(wxVariant(ValidatorStoredBool(ReadStoredValue(), asIs))).GetBool())
        WriteValue(wxVariant(value));
    return true;
}

void wbBoolValidator::ResetWindow()
{
    m_compareWithShown = false;
    if (auto* check = qmDynamicCast<wxCheckBox>(GetWindow()))
        check->SetValue(false);
}

void wbBoolValidator::OnCheckBox(wxCommandEvent& event)
{
    if (!IsOwnEvent(event))
        return;
    TransferGuarded(s_validatorCheckBoxActive);
}

// ---------------------------------------------------------------------------------------------------------

bool wbSetValidatorBase::TransferToWindow()
{
    if (!CanTransfer())
        return false;
    wxObjectSetCtrl* control = GetServedControl();
    if (!control)
        return false;
    wxVariant stored = ReadStoredValue();
    // A value of another type is shown as an empty set; it is replaced only when the user edits the set.
    if (!stored.IsNull() && !wxIsObjectSetVariant(stored))
        wxMakeObjectSetVariant(stored);
    // A set this validator has just written comes straight back here, as the form reloads every control
    // after a change of the record: the object the writer added, replaced or was working on stays current
    // instead of the first one. Any other load (another record, undo) starts at the first object.
    const int kept = m_reloadingOwnWrite ? control->GetSelection() : -1;
    control->SetValue(stored);
    // Index 0 needs no restoring, and the count is checked because the reloaded set may be
    // shorter.
    if (kept > 0 && kept < control->GetObjectCount())
        control->SetSelection(kept);
    return true;
}

bool wbSetValidatorBase::TransferFromWindow()
{
    if (!CanTransfer())
        return false;
    wxObjectSetCtrl* control = GetServedControl();
    if (!control)
        return false;
    if (control->IsModified())
    {
        // Raised around the write alone, because the reload comes from within it. Left set, it
        // would make the next record open at the previous record's selection.
        m_reloadingOwnWrite = true;
        WriteValue(control->GetValue());
        m_reloadingOwnWrite = false;
        control->SetModified(false);
    }
    return true;
}

void wbSetValidatorBase::ResetWindow()
{
    if (wxObjectSetCtrl* control = GetServedControl())
        control->SetValue(wxVariant());
}

// Null for a column of another type or a control of another class; the base class then reports the
// transfers as failed and resets nothing.
wxObjectSetCtrl* wbMediaSetValidator::GetServedControl() const
{
    const int type = GetColumnType();
    if (type != wbCOLUMN_TYPE_MEDIASET && type != wbCOLUMN_TYPE_IMAGE)
        return nullptr;
    return qmDynamicCast<wxMediaSetCtrl>(GetWindow());
}

wxObjectSetCtrl* wbObjectSetValidator::GetServedControl() const
{
    if (GetColumnType() != wbCOLUMN_TYPE_OBJECTSET)
        return nullptr;
    return qmDynamicCast<wxObjectSetCtrl>(GetWindow());
}

// ---------------------------------------------------------------------------------------------------------

wbGenericFacetValidator::wbGenericFacetValidator(wbFacets* facets, const wxString& facetName)
    : wxGenericVariantValidator(static_cast<wxVariant*>(nullptr)), m_facets(facets), m_facetName(facetName)
{
    BindFacet();
}

wbGenericFacetValidator::wbGenericFacetValidator(const wbGenericFacetValidator& other)
    : wxGenericVariantValidator(other), m_facets(other.m_facets), m_facetName(other.m_facetName)
{
    BindFacet();
}

// Makes the facet itself the edited variant, first adding an empty string under the name if there
// is none. Constructing a validator can therefore add a facet. The facet set must outlive the
// validator, and the facet must stay in place, since only a pointer is kept.
bool wbGenericFacetValidator::BindFacet()
{
    if (!m_facets || m_facetName.empty())
        return false;
    if (!m_facets->FindFacet(m_facetName))
        m_facets->AddFacet(wxVariant(wxString(), m_facetName));
    // Looked up again after adding, because the target must be the facet held by the set and not
    // the temporary passed in. SetUpTarget comes after, once the variant is known.
    m_variant = m_facets->FindFacet(m_facetName);
    return SetUpTarget();
}

wbImageFacetValidator::wbImageFacetValidator(wbFacets* facets, const wxString& facetName)
    : wxImageValidator(nullptr), m_facets(facets), m_facetName(facetName)
{
    BindFacet();
}

// Each copy binds again by name, so a clone held by a window edits the same facet as its source.
wbImageFacetValidator::wbImageFacetValidator(const wbImageFacetValidator& other)
    : wxImageValidator(other), m_facets(other.m_facets), m_facetName(other.m_facetName)
{
    BindFacet();
}

// Works like the generic binding, but points at the image block inside the facet's picture data.
// That pointer is good only as long as this data lives.
bool wbImageFacetValidator::BindFacet()
{
    if (!m_facets || m_facetName.empty())
        return false;
    if (!m_facets->FindFacet(m_facetName))
    {
        wxVariant picture;
        wxMakeEmptyPictureVariant(picture, m_facetName);
        m_facets->AddFacet(picture);
    }
    const wxVariant* facet = m_facets->FindFacet(m_facetName);
    // An existing facet of another type is left untouched, and binding fails instead of replacing
    // its value with an empty picture.
    wxPictureVariantData* data = facet && facet->GetType() == wxS("image") ? wxGetPictureVariantData(*facet)
                                                                           : nullptr;
    if (!data)
        return false;
    SetImageBlock(&data->GetImageBlock());
    return true;
}
