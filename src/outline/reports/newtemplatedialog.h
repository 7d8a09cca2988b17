// The new-template dialog: asks for the name of a new report template and the listed template to base it
// on. The caller (the template manager) reads GetTemplateName and GetBaseTemplateName after wxID_OK and
// makes the template; the dialog only refuses a name that is taken or holds a character a template name
// cannot have.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;

class qmNewReportStyleDialog : public wxDialog
{
public:
    enum
    {
        ID_NEW_REPORT_STYLE_NAME = 4790,
        ID_NEW_REPORT_STYLE_BASE = 4791,
        ID_NEW_REPORT_STYLE_OK = 5100,
        ID_NEW_REPORT_STYLE_CANCEL = 5101,
        ID_NEW_REPORT_STYLE_HELP = 5009,
        HELP_TOPIC = 1071
    };

    qmNewReportStyleDialog();
    qmNewReportStyleDialog(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);
    void CreateControls();
    // The translated names of the listed templates, in list order; the base index selected.
    void FillBaseChoice();

    // The characters a template name cannot hold (they would make it something other than a file name).
    static const wxChar* GetExcludedCharacters();
    // True when the name holds none of the excluded characters (and no control character).
    static bool IsAcceptableName(const wxString& name);

    const wxString& GetTemplateName() const { return m_name; }
    // The listed template's name at the base index; empty when the index is outside the list.
    wxString GetBaseTemplateName() const;
    int GetBaseIndex() const { return m_baseIndex; }

    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
    void OnHelpClick(wxCommandEvent& event);

private:
    wxString m_name;
    int m_baseIndex = 0;
    wxTextCtrl* m_nameField = nullptr;
    wxChoice* m_baseChoice = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmNewReportStyleDialog);
    wxDECLARE_EVENT_TABLE();
};
