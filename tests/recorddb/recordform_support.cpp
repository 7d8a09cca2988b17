/*
 * Finds the control bound to a column through the validators of the form window's children, and
 * hands made-up events straight to a control's handler.
 */
#include "recordform_support.h"

#include "recorddb/validators.h"

#include <wx/choice.h>

wxWindow* RecordFormFixture::Field(const wxString& column) const
{
    // wxDynamicCast yields null for a missing validator or one of another class, so labels and
    // other unbound children are passed over.
    for (wxWindow* child : m_container->GetFormWindow()->GetChildren())
        if (auto* validator = wxDynamicCast(child->GetValidator(), wbValidatorBase))
            if (validator->GetColumnName() == column)
                return child;
    return nullptr;
}

wxArrayString RecordFormFixture::ChoiceItems() const
{
    wxChoice* choice = Controller()->GetChoice();
    return choice ? choice->GetStrings() : wxArrayString();
}

void SendRecordFormCommand(wxWindow* control, wxEventType type, int intValue)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(intValue);
    control->GetEventHandler()->ProcessEvent(event);
}

void SendRecordFormFocus(wxWindow* control, wxEventType type)
{
    wxFocusEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}
