/*
 * Small helpers shared by the structure panels and dialogs: file paths, help and the building of
 * common controls. A single handler pointer, kept for the whole program, receives the requests for
 * help topics. Buttons made here get their help text through qmSetStructureControlHelp, which
 * reads the tool-tip setting on each call.
 */
#include "outline/structure/structurehelp.h"

#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/ui/dialogenter.h"
#include "outline/model/services.h"
#include "recorddb/columneditorpanel.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
// Not owned, so whoever installs a handler must remove it before destroying it.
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
    // Returning the old handler lets a caller install its own for a while and put the previous one
    // back.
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
    // The setting is read when the control gets its help, so a later change of the setting does
    // not by itself alter controls already set up.
    wbSetControlHelp(control, help, qmStructureUseToolTips());
}

void qmAddStructureButtons(wxWindow* parent, wxSizer* sizer, std::initializer_list<qmStructureButton> buttons,
                           int sizerFlags, int border, long buttonStyle)
{
    // Null when the parent is not a dialog, for instance a panel; the buttons are then made
    // without any default handling.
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
            // Tested before SetDefault so that Enter handling is set up once. In a row of Cancel
            // then OK, Cancel becomes the default first, and OK takes over without a second setup.
            if (!dialog->GetDefaultItem())
                qmEnterPressesDefault(dialog);
            button->SetDefault();
        }
    }
}

wxStaticText* qmAddStructureHeading(wxWindow* parent, wxSizer* sizer, const wxString& text, const wxFont& font)
{
    wxStaticText* heading = new wxStaticText(parent, wxID_STATIC, text);
    // The weight is changed on a copy, so the caller's font, often the dialog's own, stays as it
    // is.
    wxFont bold = font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    sizer->Add(heading, 0, wxALIGN_LEFT | wxALL, 5);
    return heading;
}

void qmFitStructureDialog(wxDialog* dialog)
{
    // A dialog without a sizer is not resized but is still centred.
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
