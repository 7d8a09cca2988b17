// The writing timer dialog: the writer's panel for the application's one countdown timer, which keeps
// running whether or not the dialog is open. It starts a countdown of a number of minutes or a count-up,
// pauses, resumes and stops it, and shows the time on an LED display and the state in a short status
// page (with the task and finishing message whoever started the timer gave it).
//
// Caller's contract: the timer outlives the dialog. Set the opening status (ShowStatusMessage) and, for
// the card editor's stopwatch, the card-timing mode before ShowModal. ShowModal ends with wxID_CANCEL
// (Close) or, in card-timing mode, with ID_START once the timer was started. At most one timer dialog
// exists at a time (GetTimerDialog).
#pragma once

#include <wx/dialog.h>

class wxCountdownEvent;
class wxCountdownTimer;
class wxHtmlWindow;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticBox;
class wxStaticText;

class qmTimerDialog : public wxDialog
{
public:
    enum
    {
        ID_TIMER_DIALOG = 23500,
        ID_STATUS_VIEW = 23501,
        ID_DISPLAY = 23502,
        ID_STOP = 23503,
        ID_MINUTES = 23504,
        ID_START = 23505,
        ID_PAUSE = 23506,
        ID_COUNT_UP = 23507,
        ID_COUNT_DOWN = 23508
    };
    // The status pages.
    enum
    {
        STATUS_PAUSED = 1,
        STATUS_FINISHED = 2,
        STATUS_STOPPED = 4,
        STATUS_RESUMED = 5,
        STATUS_STARTED = 6,
        STATUS_RUNNING = 7,
        STATUS_CARD_TIMING = 8
    };

    qmTimerDialog() = default;
    qmTimerDialog(wxCountdownTimer* timer, wxWindow* parent, wxWindowID id = ID_TIMER_DIALOG,
                  const wxString& caption = _("Quillmere Timer"), const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 300), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    ~qmTimerDialog() override;

    bool Create(wxCountdownTimer* timer, wxWindow* parent, wxWindowID id = ID_TIMER_DIALOG,
                const wxString& caption = _("Quillmere Timer"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    void CreateControls();

    // Shows a status page (see the enum; any other number shows the introduction).
    void ShowStatusMessage(int status);
    // The page of a status for the timer's state, task and message.
    static wxString FormatStatusMessage(int status, const wxCountdownTimer& timer);
    // The page on show.
    const wxString& GetStatusMessage() const { return m_statusMessage; }

    // The open timer dialog, or null.
    static qmTimerDialog* GetTimerDialog() { return sm_timerDialog; }

    // Set by the card editor's stopwatch: Start then closes the dialog.
    bool m_cardTimingMode = false;
    void SetCardTimingMode(bool on) { m_cardTimingMode = on; }
    bool GetCardTimingMode() const { return m_cardTimingMode; }

protected:
    void OnStart(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnPauseResume(wxCommandEvent& event);
    void OnCountUp(wxCommandEvent& event);
    void OnCountDown(wxCommandEvent& event);
    // The display box's label, the box and the dialog made room for it.
    void ShowDisplayLabel(const wxString& label);
    void OnClose(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnCountdownFinished(wxCountdownEvent& event);
    void OnUpdateStop(wxUpdateUIEvent& event);
    void OnUpdatePauseResume(wxUpdateUIEvent& event);
    void OnUpdateStart(wxUpdateUIEvent& event);
    void OnUpdateMode(wxUpdateUIEvent& event);
    void OnUpdateMinutes(wxUpdateUIEvent& event);

private:
    bool IsTimerActive() const;
    void FinishModal(int code);

    wxHtmlWindow* m_statusView = nullptr;
    wxStaticBox* m_displayFrame = nullptr;
    wxRadioButton* m_countUp = nullptr;
    wxRadioButton* m_countDown = nullptr;
    wxSpinCtrl* m_minutes = nullptr;
    wxStaticText* m_minutesLabel = nullptr;
    wxCountdownTimer* m_timer = nullptr;
    wxString m_statusMessage;

    static qmTimerDialog* sm_timerDialog;

    wxDECLARE_DYNAMIC_CLASS(qmTimerDialog);
    wxDECLARE_EVENT_TABLE();
};
