// The "New Note" dialog: asks for the title and kind (text or image) of a new annotation note. The
// caller (the card editor's annotations pane) creates the note from the answers after wxID_OK; only an
// empty title is refused here, a title the card already uses is the caller's to refuse.
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxRadioButton;

class qmNewNoteDialog : public wxDialog
{
public:
    enum
    {
        ID_NEW_NOTE_DIALOG = 9200,
        ID_NOTE_TITLE = 9201,
        ID_TEXT_NOTE = 9202,
        ID_IMAGE_NOTE = 9203,
        HELP_TOPIC = 1082
    };
    // The note kinds GetNoteKind answers.
    enum
    {
        TEXT_NOTE = 1,
        IMAGE_NOTE = 2
    };

    qmNewNoteDialog();
    qmNewNoteDialog(wxWindow* parent, wxWindowID id = ID_NEW_NOTE_DIALOG, const wxString& caption = _("New Note"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_NEW_NOTE_DIALOG, const wxString& caption = _("New Note"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    wxString GetNoteTitle() const;
    // 1 text note, 2 image note; valid after OK.
    int GetNoteKind() const { return m_noteKind; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    static bool ShowToolTips();

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    wxTextCtrl* m_titleField = nullptr;
    wxRadioButton* m_textNoteButton = nullptr;
    wxRadioButton* m_imageNoteButton = nullptr;
    int m_noteKind = TEXT_NOTE;

    wxDECLARE_DYNAMIC_CLASS(qmNewNoteDialog);
    wxDECLARE_EVENT_TABLE();
};
