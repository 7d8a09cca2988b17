// The tip dialog: one tip at a time from the tip provider, a history of the tips shown in this showing to
// step back and forth through, a new random tip on Next at the end of the history, a choice of the tip
// books that take part and whether the dialog opens at every start.
//
// Caller's contract: set the show-on-startup option before Create; after ShowModal (which always ends
// with wxID_OK, the values of the check boxes transferred) read it back, and the books' enabled flags in
// the provider. The history lasts as long as the dialog.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class qmHtmlTipProvider;
class qmPlotweaveReportWindow;
class wxBoxSizer;
class wxCheckBox;

class qmTipDialog : public wxDialog
{
public:
    enum
    {
        ID_TIP_DIALOG = 9400,
        ID_TIP_VIEW = 9401,
        ID_NEXT = 9402,
        ID_SHOW_ON_STARTUP = 9403,
        ID_PREVIOUS = 9404
    };

    qmTipDialog() = default;
    qmTipDialog(wxWindow* parent, qmHtmlTipProvider* provider, wxWindowID id = ID_TIP_DIALOG,
                const wxString& caption = _("Tip"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, qmHtmlTipProvider* provider, wxWindowID id = ID_TIP_DIALOG,
                const wxString& caption = _("Tip"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // At the end of the history a new random tip from the enabled books (nothing changes when none
    // comes); inside the history the next entry again.
    void ShowNextTip();
    // The entry before the current one, when there is one.
    void ShowPreviousTip();

    bool GetShowOnStartup() const { return m_showOnStartup; }
    void SetShowOnStartup(bool show) { m_showOnStartup = show; }
    const wxArrayString& GetHistory() const { return m_history; }
    int GetCurrent() const { return m_current; }
    qmPlotweaveReportWindow* GetTipView() const { return m_tipView; }

protected:
    void OnPrevious(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);

private:
    void ShowTipText(const wxString& text);

    qmPlotweaveReportWindow* m_tipView = nullptr;
    wxCheckBox* m_showOnStartupBox = nullptr;
    wxBoxSizer* m_bookRow = nullptr;
    bool m_showOnStartup = false;
    qmHtmlTipProvider* m_provider = nullptr;
    // Positions ("file:page") of the tips shown, oldest first.
    wxArrayString m_history;
    int m_current = -1;

    wxDECLARE_DYNAMIC_CLASS(qmTipDialog);
    wxDECLARE_EVENT_TABLE();
};
