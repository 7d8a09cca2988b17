/*
 * Checks that a property sheet too tall for the display gets scrolling page content while its
 * buttons stay put, and that a sheet that fits keeps its layout. A fixture builds a dialog with
 * three kinds of page, and a canned answer ends the modal run. The adapted layout is read after
 * that run, so the dialog must still exist when ShowModal returns.
 */
#include "dialogs/scrollingpropertysheet.h"
#include "dialogs/scrollingdialog.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// Null means the page was not adapted: SizedPage fills its sizer with two items, so an untouched
// page already fails the count.
wxScrolledWindow* PageScrolledContent(wxWindow* page)
{
    wxSizer* sizer = page->GetSizer();
    if (!sizer || sizer->GetItemCount() != 1)
        return nullptr;
    return wxDynamicCast(sizer->GetItem(size_t(0))->GetWindow(), wxScrolledWindow);
}

// A page holding a field over a filler of the given height, laid out by a sizer.
wxPanel* SizedPage(wxWindow* book, int height)
{
    auto* page = new wxPanel(book, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxTextCtrl(page, wxID_ANY, "field"), 0, wxEXPAND | wxALL, 5);
    auto* filler = new wxPanel(page, wxID_ANY);
    filler->SetMinSize(wxSize(200, height));
    sizer->Add(filler, 1, wxEXPAND);
    page->SetSizer(sizer);
    return page;
}

// The page order matters to the tests, which look up the scrolled page as index 1. The dialog owns
// the pages, so destroying it releases them too.
struct Sheet
{
    explicit Sheet(int tallHeight)
    {
        dialog = new wxScrollingPropertySheetDialog(nullptr, wxID_ANY, "Settings");
        wxBookCtrlBase* book = dialog->GetBookCtrl();
        tall = SizedPage(book, tallHeight);
        already = new wxScrolledWindow(book, wxID_ANY);
        bare = new wxPanel(book, wxID_ANY);
        book->AddPage(tall, "Tall");
        book->AddPage(already, "Scrolled");
        book->AddPage(bare, "Bare");
        dialog->CreateButtons(wxOK | wxCANCEL);
        dialog->LayoutDialog();
    }
    ~Sheet() { dialog->Destroy(); }
    // The answer is queued first because ShowModal does not return until something ends the
    // dialog.
    int ShowAnswered()
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        return dialog->ShowModal();
    }
    wxScrollingPropertySheetDialog* dialog;
    wxPanel* tall;
    wxScrolledWindow* already;
    wxPanel* bare;
};

} // namespace

TEST(ScrollingPropertySheetDialog, IsCreatableByNameAndOffersItsBook)
{
    wxObject* made = wxCreateDynamicObject("wxScrollingPropertySheetDialog");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(wxCLASSINFO(wxPropertySheetDialog)));
    delete made;

    Sheet sheet(50);
    EXPECT_EQ(sheet.dialog->GetScrollableContentWindow(), sheet.dialog->GetBookCtrl());
    EXPECT_EQ(sheet.dialog->GetContentWindow(), sheet.dialog->GetBookCtrl());
    EXPECT_EQ(sheet.dialog->GetDialog(), sheet.dialog);
}

TEST(ScrollingPropertySheetDialog, PagesScrollWhenTheSheetIsTallerThanTheWorkArea)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    // The filler alone is 300 pixels taller than the work area, so the sheet cannot fit on any
    // display.
    Sheet sheet(area.height + 300);
    EXPECT_EQ(sheet.ShowAnswered(), wxID_OK);
    EXPECT_TRUE(sheet.dialog->IsAdaptationDone());

    wxScrolledWindow* content = PageScrolledContent(sheet.tall);
    ASSERT_NE(content, nullptr);
    // The two are the field and the filler, moved out of the page.
    EXPECT_EQ(content->GetChildren().GetCount(), 2u);
    // A page that scrolls already keeps itself and gets the scroll rate.
    EXPECT_EQ(sheet.dialog->GetBookCtrl()->GetPage(1), sheet.already);
    int x = 0, y = 0;
    sheet.already->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(y, 10);
    // Without a sizer there is no content to move, so the page stays as it was.
    EXPECT_EQ(sheet.bare->GetSizer(), nullptr);
    // As tall as the work area leaves beside the window manager's frame, which the size does not count yet.
    EXPECT_EQ(sheet.dialog->GetSize().y,
              area.height - wxScrollingDialogLayoutAdapter::GetUncountedDecorations(sheet.dialog).y);
    // The buttons stay outside the pages, inside the dialog.
    const wxRect client(wxPoint(0, 0), sheet.dialog->GetClientSize());
    wxWindow* ok = sheet.dialog->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetParent(), sheet.dialog);
    EXPECT_TRUE(client.Contains(ok->GetRect()));
}

TEST(ScrollingPropertySheetDialog, SheetThatFitsIsLeftAsLaidOut)
{
    Sheet sheet(100);
    sheet.ShowAnswered();
    EXPECT_EQ(PageScrolledContent(sheet.tall), nullptr);
    EXPECT_FALSE(sheet.dialog->IsAdaptationDone());
}
