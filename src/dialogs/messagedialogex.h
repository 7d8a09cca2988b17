// The suite's own message box: an icon, a wrapped message and a row of buttons chosen by style
// flags, with Yes to All and No to All and an optional "Display next time" check box.
#pragma once

#include <wx/dialog.h>
#include <wx/msgdlg.h>

class wxStaticBitmap;
class wxStaticText;

// Style flags of this box beside wxYES, wxNO, wxOK, wxCANCEL and the wxICON_* flags; the first two
// are also what wxMessageBoxEx answers for those buttons.
#define wxYES_TO_ALL 0x100000
#define wxNO_TO_ALL 0x200000
#define wxDISPLAY_NEXT_TIME 0x400000

// Set the public members between the default constructor and Create (labels, default button, wrap
// width, the check box's first state), then ShowModal. The result is the id of the button pressed
// (wxID_YES, wxID_YESTOALL, wxID_NO, wxID_NOTOALL, wxID_OK) or wxID_CANCEL for Cancel and the close
// box. Escape answers as Cancel where the box has one, else as No, else as OK: a box always closes on it.
// After any button but Cancel, m_displayNextTime holds the check box's state; after Cancel or Escape it
// keeps the value it had.
class wxMessageDialogEx : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxMessageDialogEx);
    wxDECLARE_EVENT_TABLE();

public:
    wxMessageDialogEx() { Init(); }
    wxMessageDialogEx(wxWindow* parent, const wxString& message, const wxString& caption = wxMessageBoxCaptionStr,
                      long style = wxOK | wxCENTRE, const wxPoint& pos = wxDefaultPosition)
    {
        Init();
        Create(parent, message, caption, style, pos);
    }

    void Init();
    bool Create(wxWindow* parent, const wxString& message, const wxString& caption = wxMessageBoxCaptionStr,
                long style = wxOK | wxCENTRE, const wxPoint& pos = wxDefaultPosition);
    void CreateControls();

    // Makes OK, else Yes, else Yes to All the default button unless one was chosen.
    bool TransferDataToWindow() override;
    bool ShowToolTips() const { return true; }

    // "question.xpm", "exclamation.xpm" or "info.xpm" as a 32 x 32 picture for this dialog's display:
    // the matching stock art, else a built-in picture; an invalid bitmap for any other name.
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name) { return wxNullIcon; }

    wxString m_yesLabel;
    wxString m_noLabel;
    int m_defaultButtonId;
    int m_wrapWidth; // pixels at 96 dots per inch
    bool m_displayNextTime;

protected:
    void OnAnswerButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

private:
    void MakeDefaultButton(int id);
    int EscapeAnswer() const;

    wxStaticBitmap* m_iconCtrl;
    wxString m_message;
    long m_style;
    wxStaticText* m_messageCtrl;
};

// Shows the box modally and answers wxYES, wxNO, wxYES_TO_ALL, wxNO_TO_ALL, wxOK, or wxCANCEL for
// anything else (the close box included).
int wxMessageBoxEx(const wxString& message, const wxString& caption = wxMessageBoxCaptionStr,
                   long style = wxOK | wxCENTRE, wxWindow* parent = nullptr);
