// The "Internal integrity problem" dialog: after a command broke the column structure of the current
// sheet, explains the situation, shows the check's report (which the user can copy to the clipboard) and
// asks whether to fix the sheet or leave it as it is.
//
// The dialog repairs nothing: it ends with wxID_OK for "&Fix" and wxID_CANCEL for "&Ignore" or the close
// box, and the command processor acts on the answer. qmInstallIntegrityProblemDialog makes the outline
// model's services open this dialog instead of their plain Fix/Ignore question.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxTextCtrl;

// The maker's support address, shown in the dialog's explanation.
wxString qmGetSupportEmailAddress();

class qmIntegrityProblemDialog : public wxDialog
{
public:
    enum
    {
        ID_DETAILS = 25401,
        ID_COPY_INFO = 25402
    };

    qmIntegrityProblemDialog();
    qmIntegrityProblemDialog(const wxString& details, wxWindow* parent, wxWindowID id = wxID_ANY,
                             const wxString& caption = _("Internal Integrity Problem"),
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                             long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void Init();
    bool Create(const wxString& details, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Internal Integrity Problem"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    const wxString& GetDetails() const { return m_details; }
    static bool ShowToolTips();

    // Puts the details box's current text (with whatever the user typed into it) on the clipboard.
    void OnCopyInfo(wxCommandEvent& event);

private:
    wxTextCtrl* m_detailsBox;
    wxString m_details;

    wxDECLARE_DYNAMIC_CLASS(qmIntegrityProblemDialog);
    wxDECLARE_EVENT_TABLE();
};

// Makes the outline model's services show qmIntegrityProblemDialog for a failed integrity check.
void qmInstallIntegrityProblemDialog();
