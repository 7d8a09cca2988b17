// The base of the suite's multi-page settings dialogs: a property sheet (a book of pages over a row
// of buttons) that stays usable on a display smaller than its pages.
#pragma once

#include "dialogs/scrollingdialog.h"

#include <wx/propdlg.h>

// Create it with wxPropertySheetDialog::Create, add the pages to GetBookCtrl(), then CreateButtons
// and LayoutDialog as for any property sheet. When the laid-out dialog does not fit on the work area
// at its first show, each page that has a sizer gets a scrolled window of its own (a page that is a
// scrolled window already keeps itself and scrolls, a page without a sizer is left as it is; a page
// holding a book of tabs keeps its size and its tabs scroll instead), each scrolls to the control that
// takes the focus, the buttons stay where they are, and the dialog is fitted to the display around the
// pages.
class wxScrollingPropertySheetDialog : public wxPropertySheetDialog, public wxDialogHelper
{
    wxDECLARE_DYNAMIC_CLASS(wxScrollingPropertySheetDialog);

public:
    wxScrollingPropertySheetDialog() { Init(); }
    wxScrollingPropertySheetDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr)
    {
        Init();
        Create(parent, id, title, pos, size, style, name);
    }
    ~wxScrollingPropertySheetDialog() override;

    // Points the helper part at this dialog.
    void Init();

    bool Show(bool show = true) override;
    int ShowModal() override;

    // The book: its pages scroll instead of the whole dialog.
    wxWindow* GetScrollableContentWindow() const override;

    // wxWidgets' own show path and adapter ask these; they go through the helper as in
    // wxScrollingDialog.
    bool CanDoLayoutAdaptation() override { return CanAdaptLayout(); }
    bool DoLayoutAdaptation() override { return AdaptLayout(); }
    wxWindow* GetContentWindow() const override { return GetScrollableContentWindow(); }

    using wxDialogHelper::GetMainButtonIds;
    using wxDialogHelper::IsMainButtonId;
    using wxDialogHelper::GetScrollableContentWindow;
};
