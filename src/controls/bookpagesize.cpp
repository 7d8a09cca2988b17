/*
 * Widths and heights are maximised separately: pages of 300 x 100 and 200 x 250 ask for room for
 * 300 x 250.
 */
#include "controls/bookpagesize.h"

#include <wx/bookctrl.h>

void qmFitBookToPages(wxBookCtrlBase* book)
{
    if (!book)
        return;
    wxSize largest;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (wxWindow* page = book->GetPage(i))
            largest.IncTo(page->GetEffectiveMinSize());
    // Without pages, or with pages that ask for no room, the minimum stays as it was.
    if (largest == wxSize())
        return;
    wxSize minimum = book->GetMinSize();
    minimum.IncTo(book->CalcSizeFromPage(largest));
    book->SetMinSize(minimum);
}
