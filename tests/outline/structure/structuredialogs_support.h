// Driving the structure dialogs in tests: controls found by id and label, selections and clicks sent
// through the controls' own events, and answers for the dialogs and prompts they open.
#pragma once

#include "outline/structure/leveldetailsdialog.h"
#include "outline/structure/structurehelp.h"
#include "support/dialoganswerer.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/window.h>

#include <functional>
#include <vector>

// The control with the id whose label is the text; several controls of these dialogs share an id.
inline wxWindow* FindStructureControl(wxWindow* top, int id, const wxString& label = wxEmptyString)
{
    std::vector<wxWindow*> pending{top};
    while (!pending.empty())
    {
        wxWindow* window = pending.back();
        pending.pop_back();
        if (window->GetId() == id && (label.empty() || window->GetLabel() == label))
            return window;
        for (wxWindow* child : window->GetChildren())
            pending.push_back(child);
    }
    return nullptr;
}

inline bool StructureCheckValue(wxWindow* top, int id, const wxString& label = wxEmptyString)
{
    wxWindow* control = FindStructureControl(top, id, label);
    if (auto* box = wxDynamicCast(control, wxCheckBox))
        return box->GetValue();
    if (auto* radio = wxDynamicCast(control, wxRadioButton))
        return radio->GetValue();
    return false;
}

inline void SetStructureCheck(wxWindow* top, int id, bool value, const wxString& label = wxEmptyString)
{
    wxWindow* control = FindStructureControl(top, id, label);
    if (auto* box = wxDynamicCast(control, wxCheckBox))
        box->SetValue(value);
    else if (auto* radio = wxDynamicCast(control, wxRadioButton))
        radio->SetValue(value);
}

inline void SetStructureText(wxWindow* top, int id, const wxString& text)
{
    if (auto* field = wxDynamicCast(FindStructureControl(top, id), wxTextCtrl))
        field->ChangeValue(text);
}

// Selects an entry of a list or combo box and sends the selection event as the control would.
inline void SelectStructureEntry(wxWindow* control, int index)
{
    wxCommandEvent event(wxDynamicCast(control, wxComboBox) ? wxEVT_COMBOBOX : wxEVT_LISTBOX, control->GetId());
    if (auto* combo = wxDynamicCast(control, wxComboBox))
        combo->SetSelection(index);
    else if (auto* list = wxDynamicCast(control, wxListBox))
        list->SetSelection(index);
    event.SetInt(index);
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// True when the control with the id is enabled once the update-UI rules have run.
inline bool StructureControlEnabled(wxWindow* top, int id)
{
    top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxWindow* control = top->FindWindow(id);
    return control && control->IsEnabled();
}

// An answer for a text prompt: types the text and presses OK.
inline std::function<int(wxDialog*)> StructurePromptAnswer(const wxString& text)
{
    return [text](wxDialog* dialog) -> int {
        if (auto* entry = wxDynamicCast(dialog, wxTextEntryDialog))
            entry->SetValue(text);
        return wxID_OK;
    };
}

// An answer for the "Level Properties" dialog: fills it from its level, lets the test change controls,
// and ends with OK as the OK button would have written the level.
inline std::function<int(wxDialog*)> LevelDetailsAnswer(std::function<void(qmLevelDetailsDialog*)> change,
                                                        int answer = wxID_OK)
{
    return [change, answer](wxDialog* dialog) -> int {
        auto* details = wxDynamicCast(dialog, qmLevelDetailsDialog);
        if (!details)
            return wxID_CANCEL;
        details->TransferDataToWindow();
        change(details);
        if (answer == wxID_OK)
            details->TransferDataFromWindow();
        return answer;
    };
}

inline std::function<int(wxDialog*)> LevelNameAnswer(const wxString& name)
{
    return LevelDetailsAnswer(
        [name](qmLevelDetailsDialog* dialog) { SetStructureText(dialog, qmLevelDetailsDialog::ID_SECTION_NAME, name); });
}

// Shows the dialog modally and, from inside its modal loop, does what the user would (a click, the close
// box); answers what ShowModal returned. A dialog the action did not end is ended with -2, so nothing waits.
inline int RunStructureDialogModal(wxDialog* dialog, std::function<void()> action)
{
    dialog->CallAfter([action] { action(); });
    dialog->CallAfter([dialog] {
        if (dialog->IsModal())
            dialog->EndModal(-2);
    });
    return dialog->ShowModal();
}

// Records the help topics asked for while it lives.
class RecordingStructureHelp : public qmStructureHelpHandler
{
public:
    RecordingStructureHelp() { m_previous = qmSetStructureHelpHandler(this); }
    ~RecordingStructureHelp() override { qmSetStructureHelpHandler(m_previous); }
    void ShowHelpTopic(int topic, wxWindow* window) override
    {
        m_topics.push_back(topic);
        m_windows.push_back(window);
    }

    std::vector<int> m_topics;
    std::vector<wxWindow*> m_windows;

private:
    qmStructureHelpHandler* m_previous;
};
