// Shown when no mail program took the message: the writer copies the address, subject, body and the
// attachment's path one by one into a message made by hand. When the whole message could be saved as an
// ".eml" file, the dialog names that file too.
#pragma once

#include <wx/dialog.h>

class qmMailFallbackDialog : public wxDialog
{
public:
    enum
    {
        ID_MAIL_FALLBACK = 8500,
        ID_COPY_TO = 8003,
        ID_COPY_SUBJECT = 8004,
        ID_COPY_MESSAGE = 8005,
        ID_COPY_ATTACHMENT = 8006,
        ID_TO = 8008,
        ID_SUBJECT = 8009,
        ID_MESSAGE = 8010,
        ID_ATTACHMENT = 8011
    };

    qmMailFallbackDialog(wxWindow* parent, const wxString& address, const wxString& subject, const wxString& body,
                         const wxString& attachment, const wxString& savedMessage = wxEmptyString);

    // Selects the text of the row's box and puts it on the clipboard.
    void OnCopy(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    void CreateControls(const wxString& address, const wxString& subject, const wxString& body,
                        const wxString& attachment, const wxString& savedMessage);

    wxDECLARE_EVENT_TABLE();
};
