/*
 * Builds a modal form of four number boxes and moves margins between it and a page-setup record
 * that the caller owns. Create makes the window and its controls; the toolkit then calls
 * TransferDataToWindow when the dialog is shown and TransferDataFromWindow when OK is pressed. The
 * second passes each box through ValidateMargin, and a false answer keeps the dialog open. The
 * record must therefore outlive the showing.
 */
#include "app/pagemarginsdialog.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(qmPageMarginsDialog, wxDialog);

qmPageMarginsDialog::qmPageMarginsDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool qmPageMarginsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // The window must exist before CreateControls makes its children.
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    // Fits the dialog to its finished controls and makes that the smallest size, overriding the
    // size passed in. Centring follows because it needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmPageMarginsDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* content = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxEXPAND | wxALL, 5);

    auto* heading = new wxStaticText(this, ID_LABEL, _("Page Margins in Millimetres"));
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    content->Add(heading, 0, wxALL, 5);

    // Four columns hold two label and box pairs, so Left and Right share the first row, Top and
    // Bottom the second.
    auto* grid = new wxFlexGridSizer(2, 4, 0, 0);
    content->Add(grid, 0, wxEXPAND | wxALL, 5);
    const auto addBox = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(this, ID_LABEL, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* box = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0,
                                   wxDefaultValidator, wxT("text"));
        grid->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return box;
    };
    m_leftMargin = addBox(_("&Left:"), ID_LEFT_MARGIN);
    m_rightMargin = addBox(_("&Right:"), ID_RIGHT_MARGIN);
    m_topMargin = addBox(_("&Top:"), ID_TOP_MARGIN);
    m_bottomMargin = addBox(_("&Bottom:"), ID_BOTTOM_MARGIN);

    content->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    content->Add(buttons, 0, wxEXPAND | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK_BUTTON, _("OK"));
    auto* cancel = new wxButton(this, ID_CANCEL_BUTTON, _("&Cancel"));
    // The button sizer recognises only the toolkit's standard ids by itself, so each button is
    // given its role here, before Realize arranges them.
    buttons->SetAffirmativeButton(ok);
    buttons->SetCancelButton(cancel);
    buttons->Realize();
    // The buttons have their own ids; the dialog's standard answers are still OK and Cancel.
    SetAffirmativeId(ID_OK_BUTTON);
    SetEscapeId(ID_CANCEL_BUTTON);
}

// Copies the limits once: call it again when the record's limits change. Until it is called the
// minimums are 0, so OK refuses only negative numbers.
void qmPageMarginsDialog::TakeMinimumMarginsFromData()
{
    const wxPoint topLeft = m_pageSetupData->GetMinMarginTopLeft();
    const wxPoint bottomRight = m_pageSetupData->GetMinMarginBottomRight();
    m_minLeft = topLeft.x;
    m_minTop = topLeft.y;
    m_minRight = bottomRight.x;
    m_minBottom = bottomRight.y;
}

bool qmPageMarginsDialog::TransferDataToWindow()
{
    if (!m_pageSetupData)
        return false;
    const wxPoint topLeft = m_pageSetupData->GetMarginTopLeft();
    const wxPoint bottomRight = m_pageSetupData->GetMarginBottomRight();
    const wxPoint minTopLeft = m_pageSetupData->GetMinMarginTopLeft();
    const wxPoint minBottomRight = m_pageSetupData->GetMinMarginBottomRight();
    const auto show = [](wxTextCtrl* box, int margin, int minimum) {
        // A margin of 3 with a minimum of 5 is shown as 5; the record itself changes only on OK.
        // ChangeValue sends no text event.
        box->ChangeValue(wxString::Format(wxT("%d"), std::max(margin, minimum)));
        box->SelectAll();
    };
    show(m_leftMargin, topLeft.x, minTopLeft.x);
    show(m_topMargin, topLeft.y, minTopLeft.y);
    show(m_rightMargin, bottomRight.x, minBottomRight.x);
    show(m_bottomMargin, bottomRight.y, minBottomRight.y);
    m_leftMargin->SetFocus();
    return true;
}

bool qmPageMarginsDialog::TransferDataFromWindow()
{
    if (!m_pageSetupData)
        return false;
    // The values wait in locals until all four pass, so a refusal leaves the record untouched. The
    // chain stops at the first bad box, so one press of OK shows at most one message.
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!ValidateMargin(m_leftMargin, left, m_minLeft, _("left margin")) ||
        !ValidateMargin(m_topMargin, top, m_minTop, _("top margin")) ||
        !ValidateMargin(m_rightMargin, right, m_minRight, _("right margin")) ||
        !ValidateMargin(m_bottomMargin, bottom, m_minBottom, _("bottom margin")))
        return false;
    m_pageSetupData->SetMarginTopLeft(wxPoint(left, top));
    m_pageSetupData->SetMarginBottomRight(wxPoint(right, bottom));
    return true;
}

bool qmPageMarginsDialog::ValidateMargin(wxTextCtrl* box, int& result, int minimum, const wxString& fieldName)
{
    const wxString text = box->GetValue();
    long value = 0;
    // ToLong needs the whole text to be a number: an empty box, "12.5" and "12 mm" all fail. The
    // range test keeps the later cast to int exact where long is wider, so 3000000000 is refused
    // too. The text stays as typed.
    if (!text.ToLong(&value) || value < INT_MIN || value > INT_MAX)
    {
        wxMessageBox(wxString::Format(_("Sorry, \"%s\" is not a valid numerical value for the %s"), text, fieldName),
                     _("Page Margin Error"), wxOK | wxCENTRE, nullptr);
        return false;
    }
    if (value < minimum)
    {
        wxMessageBox(wxString::Format(_("Sorry, \"%s\" is not a valid value for the %s, which must be >= %d"), text,
                                      fieldName, minimum),
                     _("Page Margin Error"), wxOK | wxCENTRE, nullptr);
        // With a minimum of 5, an entry of 3 becomes 5, but the answer is still false: the writer
        // sees the new value and must press OK again.
        box->ChangeValue(wxString::Format(wxT("%d"), minimum));
        box->SelectAll();
        box->SetFocus();
        return false;
    }
    result = int(value);
    return true;
}
