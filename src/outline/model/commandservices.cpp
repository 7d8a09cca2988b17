// The built-in answers of the services that commands and the card clipboard use.
#include "outline/model/services.h"

#include "outline/model/clipboard.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

// Supplies the default behaviour of the services: one shared card clipboard, wx message boxes, and
// two file-level pointers that are null until the qmSet functions fill them. The pinboard getter
// and the integrity dialog read their pointer at each call, so a replacement takes effect from the
// next call.
qmPlotweaveClipboard& qmPlotweaveServices::GetCardClipboard() const
{
    static qmPlotweaveClipboard clipboard;
    return clipboard;
}

namespace
{
qmPinboardClipboardLink* CommandServicesPinboardLink = nullptr;
} // namespace

// Returns the link it replaces so that a caller can put it back later. The pointer is only
// borrowed: nothing here deletes it.
qmPinboardClipboardLink* qmSetPinboardClipboardLink(qmPinboardClipboardLink* link)
{
    qmPinboardClipboardLink* previous = CommandServicesPinboardLink;
    CommandServicesPinboardLink = link;
    return previous;
}

qmPinboardClipboardLink* qmPlotweaveServices::GetPinboardClipboard() const
{
    return CommandServicesPinboardLink;
}

bool qmPlotweaveServices::NoteAction(const wxString& WXUNUSED(text), bool WXUNUSED(flag)) const
{
    return false;
}

wxString qmPlotweaveServices::GetMessageTitle() const
{
    return _("Quillmere");
}

int qmPlotweaveServices::ShowMessageBox(const wxString& message, const wxString& caption, long style,
                                        wxWindow* parent) const
{
    return wxMessageBox(message, caption, style, parent);
}

namespace
{
qmIntegrityProblemDialogShower CommandServicesIntegrityShower = nullptr;
} // namespace

qmIntegrityProblemDialogShower qmSetIntegrityProblemDialogShower(qmIntegrityProblemDialogShower shower)
{
    qmIntegrityProblemDialogShower previous = CommandServicesIntegrityShower;
    CommandServicesIntegrityShower = shower;
    return previous;
}

int qmPlotweaveServices::ShowIntegrityProblemDialog(const wxString& report, wxWindow* parent, const wxString& title,
                                                    const wxSize& size, long style) const
{
    // An installed shower replaces the message dialog entirely, and its result goes back
    // unchanged.
    if (CommandServicesIntegrityShower)
        return CommandServicesIntegrityShower(report, parent, title, size, style);
    wxMessageDialog dialog(parent, report, title, wxYES_NO | wxICON_WARNING);
    dialog.SetYesNoLabels(_("&Fix"), _("&Ignore"));
    // Fix is the relabelled Yes button, so wxID_YES becomes wxID_OK; any other result becomes
    // wxID_CANCEL.
    return dialog.ShowModal() == wxID_YES ? wxID_OK : wxID_CANCEL;
}
