#include "dialogs/scrollingpropertysheet.h"

#include <wx/bookctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingPropertySheetDialog, wxPropertySheetDialog);

wxScrollingPropertySheetDialog::~wxScrollingPropertySheetDialog() = default;

void wxScrollingPropertySheetDialog::Init()
{
    SetDialog(this);
}

wxWindow* wxScrollingPropertySheetDialog::GetScrollableContentWindow() const
{
    return GetBookCtrl();
}

bool wxScrollingPropertySheetDialog::Show(bool show)
{
    if (show && CanAdaptLayout())
        AdaptLayout();
    return wxPropertySheetDialog::Show(show);
}

int wxScrollingPropertySheetDialog::ShowModal()
{
    // Before the modal loop, so that the adapted dialog is what a modal-dialog hook sees too.
    if (CanAdaptLayout())
        AdaptLayout();
    return wxPropertySheetDialog::ShowModal();
}
