#include "foundation/ui/dialogenter.h"

#include "foundation/ui/comboescape.h"
#include "foundation/ui/hiddentextupdate.h"

#include "foundation/kindcast.h"
#include "platform/currentevent.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace
{
// Whether the control is one that GTK lets take Enter without a use for it.
bool DialogEnterIsPlainInput(wxWindow* control)
{
    if (auto* text = qmDynamicCast<wxTextCtrl>(control))
        return !text->IsMultiLine() && !text->HasFlag(wxTE_PROCESS_ENTER);
    if (qmDynamicCast<wxComboBox>(control) || qmDynamicCast<wxSpinCtrl>(control) ||
        qmDynamicCast<wxSpinCtrlDouble>(control))
        return !control->HasFlag(wxTE_PROCESS_ENTER);
    if (qmDynamicCast<wxCheckBox>(control) || qmDynamicCast<wxRadioButton>(control) ||
        qmDynamicCast<wxRadioBox>(control) || qmDynamicCast<wxChoice>(control) || qmDynamicCast<wxSlider>(control))
        return true;
    // Views the writer moves through and reads (the tree of a dialog's pages, a page of text) have no use of
    // their own for Enter either, and a tree's edit of a label is an editor of its own: Enter there closed
    // nothing, or the toolkit's tree kept it. Looked up by class name, as they may not be linked.
    static const char* const viewNames[] = {"wxTreeCtrl", "wxGenericTreeCtrl", "wxHtmlWindow"};
    for (const char* name : viewNames)
        if (const wxClassInfo* viewClass = wxClassInfo::FindClass(name))
            if (control->IsKindOf(viewClass))
                return true;
    return false;
}

// Whether the control is a part of a bigger control between it and the dialog (the text box a grid or a
// list edits in, the field of a date picker): that control decides what Enter does. Pages and boxes
// only hold controls.
bool DialogEnterIsPartOfControl(wxWindow* control)
{
    static const wxClassInfo* const gridClass = wxClassInfo::FindClass("wxGrid");
    for (wxWindow* holder = control->GetParent(); holder && !holder->IsTopLevel(); holder = holder->GetParent())
    {
        if (qmDynamicCast<wxBookCtrlBase>(holder) || qmDynamicCast<wxStaticBox>(holder))
            continue;
        if (qmDynamicCast<wxControl>(holder) || (gridClass && holder->IsKindOf(gridClass)))
            return true;
    }
    return false;
}

// The control that the key press reached: the event's object, else the focus.
wxWindow* DialogEnterKeyControl(wxKeyEvent& event)
{
    wxWindow* control = qmDynamicCast<wxWindow>(event.GetEventObject());
    if (!control || control->IsTopLevel())
        control = wxWindow::FindFocus();
    return control;
}

bool DialogEnterIsPlainEnter(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers();
}

// Answers a plain Enter on a control of a dialog; whether it pressed the default button. The key is looked
// at first: every key press of the program comes here.
bool DialogEnterAnswer(wxKeyEvent& event)
{
    if (!DialogEnterIsPlainEnter(event))
        return false;
    wxWindow* control = DialogEnterKeyControl(event);
    auto* dialog = control ? qmDynamicCast<wxDialog>(wxGetTopLevelParent(control)) : nullptr;
    return dialog && qmControlGivesEnterToDialog(control) && qmPressDialogDefault(dialog);
}

void DialogEnterOnCharHook(wxKeyEvent& event)
{
    if (!DialogEnterAnswer(event))
        event.Skip();
}

void DialogEnterOnListActivated(wxCommandEvent& event)
{
    wxWindow* list = qmDynamicCast<wxWindow>(event.GetEventObject());
    auto* dialog = list ? qmDynamicCast<wxDialog>(wxGetTopLevelParent(list)) : nullptr;
    if (!dialog || !qmHandlingKeyPress() || !qmPressDialogDefault(dialog))
        event.Skip();
}

// A plain Escape, or an Alt+letter, on a control of a dialog that lies inside a panel blocking the
// propagation of events (the selection panels of the print dialogs and of the export wizards' pages): the
// key would stop at that panel and never reach the dialog, which cancels on Escape and, in a wizard,
// presses Back, Next or Finish on their letters. The dialog hears it as if nothing stood between, before
// the control's own key handlers, as it would then; whether the dialog took it.
bool DialogEscapeReachDialog(wxKeyEvent& event)
{
    const bool escape = event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers();
    if (!escape && event.GetModifiers() != wxMOD_ALT)
        return false;
    wxWindow* control = DialogEnterKeyControl(event);
    auto* dialog = control ? qmDynamicCast<wxDialog>(wxGetTopLevelParent(control)) : nullptr;
    if (!dialog || control == dialog)
        return false;
    bool blocked = false;
    for (wxWindow* walk = control; walk && walk != dialog; walk = walk->GetParent())
        blocked = blocked || walk->HasExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!blocked)
        return false;
    wxKeyEvent hook(event);
    hook.SetEventObject(control);
    return dialog->GetEventHandler()->ProcessEventLocally(hook);
}

// A plain Escape in a dialog whose only way out is a Close button (a list the writer looks through and
// edits in place, such as the personal dictionary): the toolkit answers Escape with Cancel, else OK, and
// such a dialog has neither, so Escape did nothing. It presses Close, as a person expects of Escape.
bool DialogEscapePressesClose(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
        return false;
    wxWindow* control = DialogEnterKeyControl(event);
    auto* dialog = control ? qmDynamicCast<wxDialog>(wxGetTopLevelParent(control)) : nullptr;
    if (!dialog || dialog->GetEscapeId() != wxID_ANY)
        return false;
    const auto shownButton = [dialog](int id) {
        wxWindow* button = dialog->FindWindow(id);
        return button && button->IsShownOnScreen() && button->IsEnabled() ? button : nullptr;
    };
    if (shownButton(wxID_CANCEL) || shownButton(dialog->GetAffirmativeId()) || !shownButton(wxID_CLOSE))
        return false;
    wxCommandEvent close(wxEVT_BUTTON, wxID_CLOSE);
    close.SetEventObject(shownButton(wxID_CLOSE));
    shownButton(wxID_CLOSE)->GetEventHandler()->ProcessEvent(close);
    return true;
}

// Whether the control is the editor that a grid, a property grid, a list or a tree shows over one of its
// cells or labels while the writer edits it: a control inside such a window (the window itself, and the
// grid's cell area, are no controls of that kind). Looked up by class name, as the grids may not be linked.
bool DialogEscapeIsCellEditor(wxWindow* control)
{
    if (!qmDynamicCast<wxControl>(control))
        return false;
    static const char* const holderNames[] = {"wxGrid", "wxPropertyGrid", "wxGenericListCtrl", "wxListCtrl",
                                              "wxGenericTreeCtrl", "wxTreeCtrl"};
    for (wxWindow* holder = control->GetParent(); holder && !holder->IsTopLevel(); holder = holder->GetParent())
        for (const char* name : holderNames)
            if (const wxClassInfo* holderClass = wxClassInfo::FindClass(name))
                if (holder->IsKindOf(holderClass))
                    return true;
    return false;
}

// A plain Escape in a grid's or a list's cell editor inside a dialog ends that edit only: the dialog would
// otherwise hear it first and close as Cancel, dropping every change made in it. The editor's own key
// handlers (where the grid or list ends the edit) hear the key press and its character, and the dialog
// never does; whether the key was kept from the dialog.
bool DialogEscapeKeepForCellEditor(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
        return false;
    wxWindow* control = DialogEnterKeyControl(event);
    if (!control || !qmDynamicCast<wxDialog>(wxGetTopLevelParent(control)) || !DialogEscapeIsCellEditor(control))
        return false;
    // Handled here, the hook's key press makes no key-down or character events of its own.
    wxKeyEvent down(event);
    down.SetEventType(wxEVT_KEY_DOWN);
    down.SetEventObject(control);
    if (!control->GetEventHandler()->ProcessEvent(down))
    {
        wxKeyEvent character(down);
        character.SetEventType(wxEVT_CHAR);
        control->GetEventHandler()->ProcessEvent(character);
    }
    return true;
}

// A control of a dialog that had the focus and was switched off (a Start or Stop button that the dialog
// disables once pressed): GTK takes the focus from it and gives it to nothing, so every key of the writer,
// Escape too, went nowhere until a click. The focus moves on to the next control that takes it, else to
// the button that cancels or closes the dialog, once the toolkit has finished with the change.
void DialogFocusLeaveDisabled(wxWindow* control)
{
    auto* dialog = control ? qmDynamicCast<wxDialog>(wxGetTopLevelParent(control)) : nullptr;
    if (!dialog || control == dialog)
        return;
    wxWeakRef<wxWindow> left(control);
    wxWeakRef<wxDialog> owner(dialog);
    dialog->CallAfter([left, owner] {
        if (!owner || !left || left->IsEnabled() || !owner->IsShown())
            return;
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && focus != left.get() && wxGetTopLevelParent(focus) == owner.get())
            return;
        left->Navigate(wxNavigationKeyEvent::IsForward);
        focus = wxWindow::FindFocus();
        if (focus && focus != left.get() && focus->IsEnabled() && wxGetTopLevelParent(focus) == owner.get())
            return;
        for (int id : {owner->GetEscapeId(), int(wxID_CANCEL), int(wxID_CLOSE), owner->GetAffirmativeId()})
        {
            wxWindow* button = id > 0 ? owner->FindWindow(id) : nullptr;
            if (button && button->IsEnabled() && button->IsShownOnScreen())
            {
                button->SetFocus();
                return;
            }
        }
        owner->SetFocus();
    });
}

// The program's one event filter: sees every key press before any handler of the window it reached, every
// loss of focus, and every interface update.
class DialogEnterFilter : public wxEventFilter
{
public:
    int FilterEvent(wxEvent& event) override
    {
        if (qmHoldUpdateUntilShown(event))
            return Event_Ignore;
        if (event.GetEventType() == wxEVT_KILL_FOCUS)
        {
            auto* control = qmDynamicCast<wxWindow>(event.GetEventObject());
            if (control && !control->IsEnabled())
                DialogFocusLeaveDisabled(control);
            return Event_Skip;
        }
        if (event.GetEventType() != wxEVT_CHAR_HOOK)
            return Event_Skip;
        auto& key = static_cast<wxKeyEvent&>(event);
        return qmComboListTakesEscape(key) || DialogEnterAnswer(key) || DialogEscapeKeepForCellEditor(key) ||
                       DialogEscapeReachDialog(key) || DialogEscapePressesClose(key)
                   ? Event_Processed
                   : Event_Skip;
    }
};

DialogEnterFilter* g_dialogEnterFilter = nullptr;
} // namespace

bool qmControlGivesEnterToDialog(wxWindow* control)
{
    return control && DialogEnterIsPlainInput(control) && !DialogEnterIsPartOfControl(control);
}

bool qmPressDialogDefault(wxDialog* dialog)
{
    // A button row put together by hand names no default button; its OK (the dialog's affirmative
    // answer) is what the writer's Enter means there.
    auto* button = qmDynamicCast<wxButton>(dialog->GetDefaultItem());
    if (!button)
        button = qmDynamicCast<wxButton>(dialog->FindWindow(dialog->GetAffirmativeId()));
    if (!button || !button->IsEnabled() || !button->IsShown())
        return false;
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
    return true;
}

void qmEnterPressesDefault(wxDialog* dialog)
{
    // Free functions, so that opting a dialog in twice binds each once.
    dialog->Unbind(wxEVT_CHAR_HOOK, &DialogEnterOnCharHook);
    dialog->Bind(wxEVT_CHAR_HOOK, &DialogEnterOnCharHook);
    dialog->Unbind(wxEVT_LISTBOX_DCLICK, &DialogEnterOnListActivated);
    dialog->Bind(wxEVT_LISTBOX_DCLICK, &DialogEnterOnListActivated);
}

void qmInstallEnterPressesDefault(bool install)
{
    if (install && !g_dialogEnterFilter)
    {
        g_dialogEnterFilter = new DialogEnterFilter;
        wxEvtHandler::AddFilter(g_dialogEnterFilter);
    }
    else if (!install && g_dialogEnterFilter)
    {
        wxEvtHandler::RemoveFilter(g_dialogEnterFilter);
        delete g_dialogEnterFilter;
        g_dialogEnterFilter = nullptr;
    }
}
