// The choice offered when writing a document's file has failed.
#pragma once

#include "dialogs/scrollingdialog.h"

class wxInitDialogEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// Shown by the code whose write failed; it writes nothing itself. Run it with ShowModal, then act
// on GetChoice() (not on the modal result):
//   ID_TRY_AGAIN       write to the same location again;
//   ID_CONTINUE        go on without the file written. The document has NOT been saved: the caller
//                      must keep it marked modified, so that the work is offered for saving again
//                      and never silently discarded;
//   ID_CANCEL          give up; an operation under way (closing, for example) stops. Closing the
//                      dialog in any way other than OK (close box, Escape) always means this;
//   ID_SAVE_ELSEWHERE  write to GetNewLocation() instead (never empty with this choice).
// Callers that offer another location run the write and the dialog in a loop until the write
// succeeds or the user continues or cancels.
class wxFileSaveProblemDialog : public wxScrollingDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxFileSaveProblemDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_DIALOG = 25800,
        ID_FILE = 25801,
        ID_TRY_AGAIN = 25802,
        ID_CONTINUE = 25803,
        ID_CANCEL = 25804,
        ID_SAVE_ELSEWHERE = 25805,
        ID_NEW_LOCATION = 25806,
        ID_CHOOSE_LOCATION = 25807
    };

    wxFileSaveProblemDialog();
    // heading: the kind of document (a tool's name, say), shown in bold; wildcard: the file-type
    // filter of the location chooser ("description|pattern"), may be empty; filePath: the file
    // that could not be written.
    wxFileSaveProblemDialog(const wxString& heading, const wxString& wildcard, const wxString& filePath,
                            wxWindow* parent, wxWindowID id = ID_DIALOG,
                            const wxString& caption = _("File Saving Problem"),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(const wxString& heading, const wxString& wildcard, const wxString& filePath,
                wxWindow* parent, wxWindowID id = ID_DIALOG,
                const wxString& caption = _("File Saving Problem"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void Init();
    void CreateControls();

    // Ends with ID_CANCEL as the choice whenever the dialog did not end through OK.
    int ShowModal() override;

    // The selected choice (ID_TRY_AGAIN ... ID_SAVE_ELSEWHERE), 0 when none is selected.
    int GetChoice() const;
    // For callers that cannot offer another location (call it with an empty wildcard).
    void DisableSaveElsewhere();
    // The location for ID_SAVE_ELSEWHERE; valid after the dialog ended with OK.
    wxString GetNewLocation() const { return m_newLocation; }

private:
    void OnOK(wxCommandEvent& event);
    void OnChooseLocation(wxCommandEvent& event);
    void OnUpdateLocationControls(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void EndAsCancel();
    void OnInitDialog(wxInitDialogEvent& event);
    wxRadioButton* FirstEnabledChoice() const;

    wxStaticText* m_headingLabel;
    wxTextCtrl* m_fileField;
    wxRadioButton* m_tryAgain;
    wxRadioButton* m_continue;
    wxRadioButton* m_cancel;
    wxRadioButton* m_saveElsewhere;
    wxTextCtrl* m_newLocationField;
    wxStaticText* m_saveElsewhereText;
    wxWindow* m_chooseLocationButton;

    wxString m_heading;
    wxString m_wildcard;
    wxString m_filePath;
    wxString m_newLocation;
};
