// Edits the four page margins of a page-setup record in whole millimetres, refusing values below the
// printer's minimum margins.
//
// Contract: set the data (not owned) before showing; take the minimums from it when the printer's
// limits should hold. OK writes all four margins, and only when every box holds an acceptable number;
// Cancel writes nothing. A refused box shows a message and keeps the focus.
#pragma once

#include <wx/dialog.h>

class wxPageSetupDialogData;
class wxTextCtrl;

class qmPageMarginsDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmPageMarginsDialog);

public:
    enum
    {
        ID_LEFT_MARGIN = 25901,
        ID_RIGHT_MARGIN = 25902,
        ID_TOP_MARGIN = 25903,
        ID_BOTTOM_MARGIN = 25904,
        ID_LABEL = 5105,
        ID_OK_BUTTON = 5100,
        ID_CANCEL_BUTTON = 5101
    };

    qmPageMarginsDialog() = default;
    qmPageMarginsDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Page Margins"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Page Margins"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls();

    virtual void SetPageSetupData(wxPageSetupDialogData* data) { m_pageSetupData = data; }
    virtual wxPageSetupDialogData* GetPageSetupData() { return m_pageSetupData; }

    // Copies the data's minimum margins into the dialog's minimums; the data must be set.
    void TakeMinimumMarginsFromData();

    // Each box shows the larger of the margin and its minimum; false without data.
    bool TransferDataToWindow() override;
    // Validates left, top, right, bottom and writes all four only when all pass; false without data.
    bool TransferDataFromWindow() override;
    // The box's whole text as a decimal number of at least the minimum, else a message (and, below the
    // minimum, the minimum written into the box, selected and focused) and false.
    bool ValidateMargin(wxTextCtrl* box, int& result, int minimum, const wxString& fieldName);

private:
    wxTextCtrl* m_leftMargin = nullptr;
    wxTextCtrl* m_rightMargin = nullptr;
    wxTextCtrl* m_topMargin = nullptr;
    wxTextCtrl* m_bottomMargin = nullptr;
    wxPageSetupDialogData* m_pageSetupData = nullptr;
    int m_minLeft = 0;
    int m_minTop = 0;
    int m_minRight = 0;
    int m_minBottom = 0;
};
