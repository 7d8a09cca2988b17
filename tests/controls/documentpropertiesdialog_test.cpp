/*
 * Builds real properties dialogs and checks their flags, layout, scaling and closing through the
 * public accessors. Each test gets its dialog from NewPropertiesDialog, whose smart pointer ends
 * it with Destroy when the test returns, early or not. Sizes are expected to follow the display
 * scale in force during construction, so an override has to surround that call.
 */
#include "controls/documentpropertiesdialog.h"

#include "controls/pvhtmlwindow.h"
#include "platform/display.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>

namespace {

struct PropertiesDialogCloser
{
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using PropertiesDialogPtr = std::unique_ptr<pvDocumentPropertiesDialog, PropertiesDialogCloser>;

PropertiesDialogPtr NewPropertiesDialog(long style)
{
    return PropertiesDialogPtr(new pvDocumentPropertiesDialog(nullptr, wxID_ANY, "Properties", wxDefaultPosition,
                                                              wxDefaultSize, style));
}

} // namespace

TEST(DocumentPropertiesDialog, IsResizableWithAnHtmlWindowOverTheCloseButton)
{
    // None of these styles contains wxRESIZE_BORDER, so the flag checked below has to come from
    // the dialog itself.
    for (long style : {0L, long(wxCAPTION), long(wxDEFAULT_DIALOG_STYLE)})
    {
        SCOPED_TRACE(style);
        PropertiesDialogPtr d = NewPropertiesDialog(style);
        EXPECT_TRUE(d->HasFlag(wxRESIZE_BORDER));
        pvHtmlWindow* html = d->GetHtmlWindow();
        ASSERT_NE(html, nullptr);
        EXPECT_EQ(html->GetName(), "htmlWindow");
        EXPECT_TRUE(html->HasFlag(wxBORDER_THEME));
        EXPECT_EQ(html->GetSize(), wxSize(500, 380));

        auto* close = wxDynamicCast(d->FindWindow(wxID_CANCEL), wxButton);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->GetLabel(), "Close");
        EXPECT_EQ(d->GetDefaultItem(), close);
        EXPECT_GT(close->GetPosition().y, html->GetPosition().y + html->GetSize().y);
    }
}

TEST(DocumentPropertiesDialog, SizesAndBordersGrowWithTheDisplayScale)
{
    // 144 DPI is 1.5 times the usual 96, so 500 x 380 becomes 750 x 570. The override returns to 0
    // before the first assertion, so a failing one cannot leave it on for later tests.
    qmSetScreenDPIOverride(144);
    PropertiesDialogPtr d = NewPropertiesDialog(wxDEFAULT_DIALOG_STYLE);
    qmSetScreenDPIOverride(0);
    pvHtmlWindow* html = d->GetHtmlWindow();
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->GetSize(), wxSize(750, 570));
    wxSizer* sizer = d->GetSizer();
    ASSERT_NE(sizer, nullptr);
    EXPECT_EQ(sizer->GetItem(html)->GetBorder(), 8);
    EXPECT_EQ(sizer->GetItem(d->FindWindow(wxID_CANCEL))->GetBorder(), 15);
}

TEST(DocumentPropertiesDialog, CreateHtmlWindowTakesTheStyleOrTheThemedBorder)
{
    PropertiesDialogPtr d = NewPropertiesDialog(0);
    pvHtmlWindow* simple = d->CreateHtmlWindow(d.get(), wxBORDER_SIMPLE);
    EXPECT_EQ(d->GetHtmlWindow(), simple);
    EXPECT_TRUE(simple->HasFlag(wxBORDER_SIMPLE));
    EXPECT_FALSE(simple->HasFlag(wxBORDER_THEME));
    // Style 0 asks for the themed fallback. The windows made earlier remain children of the dialog
    // and go with it.
    pvHtmlWindow* themed = d->CreateHtmlWindow(d.get(), 0);
    EXPECT_TRUE(themed->HasFlag(wxBORDER_THEME));
}

TEST(DocumentPropertiesDialog, CloseButtonClosesTheDialogAsCancel)
{
    PropertiesDialogPtr d = NewPropertiesDialog(wxDEFAULT_DIALOG_STYLE);
    d->Show();
    EXPECT_TRUE(qmClickButton(d.get(), wxID_CANCEL));
    EXPECT_FALSE(d->IsShown());
}
