#include "outline/structure/structurehelp.h"

#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "outline/model/services.h"
#include "platform/currentevent.h"
#include "recorddb/columneditorpanel.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
qmStructureHelpHandler* g_structureHelpHandler = nullptr;
}

wxString qmGetStructureDataFilePath(const wxString& fileName)
{
    wxString folder;
    wxGetUserDataFolder(folder);
    return wxFileName(folder, fileName).GetFullPath();
}

qmStructureHelpHandler* qmSetStructureHelpHandler(qmStructureHelpHandler* handler)
{
    qmStructureHelpHandler* previous = g_structureHelpHandler;
    g_structureHelpHandler = handler;
    return previous;
}

void qmShowStructureHelpTopic(int topic, wxWindow* window)
{
    if (g_structureHelpHandler)
        g_structureHelpHandler->ShowHelpTopic(topic, window);
}

bool qmStructureUseToolTips()
{
    return qmGetPlotweaveServices().ReadSettingBool("Misc/ShowToolTips", true);
}

void qmSetStructureControlHelp(wxWindow* control, const wxString& help)
{
    wbSetControlHelp(control, help, qmStructureUseToolTips());
}

void qmAddStructureButtons(wxWindow* parent, wxSizer* sizer, std::initializer_list<qmStructureButton> buttons,
                           int sizerFlags, int border, long buttonStyle)
{
    auto* dialog = qmDynamicCast<wxDialog>(parent);
    for (const qmStructureButton& entry : buttons)
    {
        wxButton* button = new wxButton(parent, entry.id, entry.label, wxDefaultPosition, wxDefaultSize, buttonStyle);
        qmSetStructureControlHelp(button, entry.help);
        sizer->Add(button, 0, sizerFlags, border);
        // GTK presses a dialog's default button on Enter, and a plain button is nobody's default: the
        // dialog's OK is, else (a dialog with only Close) its Cancel, as in the toolkit's standard rows.
        if (dialog && (entry.id == wxID_OK || (entry.id == wxID_CANCEL && !dialog->GetDefaultItem())))
        {
            if (!dialog->GetDefaultItem())
                qmStructureEnterPressesDefault(dialog);
            button->SetDefault();
        }
    }
}

namespace
{
// Whether the control keeps Enter for itself: a button presses itself, a text box of several lines
// starts a line, a box that handles Enter does its own thing.
bool StructureControlKeepsEnter(wxWindow* control)
{
    if (!control || qmDynamicCast<wxButton>(control))
        return true;
    if (auto* text = qmDynamicCast<wxTextCtrl>(control))
        return text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER);
    if (qmDynamicCast<wxComboBox>(control))
        return control->HasFlag(wxTE_PROCESS_ENTER);
    return false;
}

// Presses the dialog's default button when it has an enabled one; whether it did.
bool StructurePressDefault(wxDialog* dialog)
{
    auto* button = qmDynamicCast<wxButton>(dialog->GetDefaultItem());
    if (!button || !button->IsEnabled())
        return false;
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
    return true;
}
} // namespace

void qmStructureEnterPressesDefault(wxDialog* dialog)
{
    // GTK gives Enter to the focused control: a check box or radio button ticks, a choice opens its list,
    // so the dialog's default button never hears it there. The dialog catches Enter first and presses its
    // default button unless the control has a use of its own for Enter.
    dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        wxWindow* control = qmDynamicCast<wxWindow>(event.GetEventObject());
        if (!control || control == dialog)
            control = wxWindow::FindFocus();
        if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
            (control && wxGetTopLevelParent(control) != dialog) || StructureControlKeepsEnter(control) ||
            !StructurePressDefault(dialog))
            event.Skip();
    });
    // A list box takes Enter before the dialog sees it and reports it as a double click; one that no list
    // handled reaches the dialog, and when it came from a key it answers as Enter does elsewhere.
    dialog->Bind(wxEVT_LISTBOX_DCLICK, [dialog](wxCommandEvent& event) {
        if (!qmHandlingKeyPress() || !StructurePressDefault(dialog))
            event.Skip();
    });
}

wxStaticText* qmAddStructureHeading(wxWindow* parent, wxSizer* sizer, const wxString& text, const wxFont& font)
{
    wxStaticText* heading = new wxStaticText(parent, wxID_STATIC, text);
    wxFont bold = font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    heading->SetFont(bold);
    sizer->Add(heading, 0, wxALIGN_LEFT | wxALL, 5);
    return heading;
}

void qmFitStructureDialog(wxDialog* dialog)
{
    if (wxSizer* sizer = dialog->GetSizer())
    {
        sizer->Fit(dialog);
        sizer->SetSizeHints(dialog);
    }
    dialog->Centre(wxBOTH);
}

void qmSetStructureDefaultButton(wxWindow* dialog, int id)
{
    if (auto* button = qmDynamicCast<wxButton>(dialog->FindWindow(id)))
        button->SetDefault();
}
