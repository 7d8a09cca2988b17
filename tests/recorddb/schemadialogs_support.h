// Driving the schema dialogs in tests: their buttons, lists and combo boxes through their own events, and
// the text prompts they open.
#pragma once

#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textdlg.h>
#include <wx/window.h>

#include <functional>

inline void ClickSchemaDialogButton(wxWindow* top, int id)
{
    wxWindow* button = top->FindWindow(id);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    (button ? button : top)->GetEventHandler()->ProcessEvent(event);
}

inline void SelectSchemaDialogEntry(wxWindow* control, int index)
{
    wxCommandEvent event(wxDynamicCast(control, wxComboBox) ? wxEVT_COMBOBOX : wxEVT_LISTBOX, control->GetId());
    if (auto* combo = wxDynamicCast(control, wxComboBox))
    {
        combo->SetSelection(index);
        event.SetString(combo->GetString(index));
    }
    else if (auto* list = wxDynamicCast(control, wxListBox))
    {
        list->SetSelection(index);
        event.SetString(list->GetString(index));
    }
    event.SetInt(index);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// True when the control with the id is enabled once the update-UI rules have run.
inline bool SchemaDialogControlEnabled(wxWindow* top, int id)
{
    top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxWindow* control = top->FindWindow(id);
    return control && control->IsEnabled();
}

// An answer for a text prompt: types the text and presses OK (Cancel for an empty text).
inline std::function<int(wxDialog*)> TypeIntoPrompt(const wxString& text)
{
    return [text](wxDialog* dialog) {
        if (auto* entry = wxDynamicCast(dialog, wxTextEntryDialog))
            entry->SetValue(text);
        return text.empty() ? wxID_CANCEL : wxID_OK;
    };
}
