/*
 * Checks how qmTipDialog draws tips from a provider of small books and keeps them in a history.
 * The history holds position strings made of a file index and a page index, and the provider turns
 * such a string back into the page text. Next and Previous move through that history, the book
 * boxes decide which books the next draw may use, and closing hands back the startup choice. A
 * fixed random seed makes the draws repeatable.
 */
#include "books/aids/aidrandom.h"
#include "books/aids/tipdialog.h"
#include "books/aids/tipfile.h"
#include "outline/reports/reportwindow.h"
#include "aidtestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

namespace
{
// Three books of three pages each, the page text naming book and page.
class TipDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* const titles[] = {"&Cookies", "&Recipes", "&Tech Tips"};
        // Ids run from 1 while titles are indexed from 0, so book 1 is "&Cookies" and page 0 of it
        // reads "book1-page0".
        for (int id = 1; id <= 3; id++)
        {
            const wxString path = m_dir.File(wxString::Format("b%d.htb", id));
            std::vector<std::pair<wxString, std::string>> pages;
            for (int page = 0; page < 3; page++)
                pages.push_back({wxString::Format("p%d.htm", page), wxString::Format("book%d-page%d", id, page).ToStdString()});
            ASSERT_TRUE(qmWriteAidTestZip(path, pages));
            // Title and page list are set before the file is added, because this local object ends
            // with each pass of the loop.
            qmHtmlTipFile file(id, path);
            file.SetTitle(titles[id - 1]);
            file.LoadPageList();
            m_provider.AddTipFile(file);
        }
        qmSeedWritingAidRandom(17);
    }
    // Call this only when the history has an entry. With none, the current index is -1 and the
    // cast would make it a huge subscript.
    wxString Shown(const qmTipDialog& dialog)
    {
        return m_provider.GetTipAtPosition(dialog.GetHistory()[size_t(dialog.GetCurrent())]);
    }
    bool PreviousEnabled(qmTipDialog& dialog)
    {
        // The button's state is set by an update handler, so it is refreshed before it is read.
        dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return dialog.FindWindow(qmTipDialog::ID_PREVIOUS)->IsEnabled();
    }

    qmTempDir m_dir;
    qmHtmlTipProvider m_provider;
};
} // namespace

TEST_F(TipDialogTest, TheHistoryWalksBackAndForthAndDrawsAtItsEnd)
{
    qmTipDialog dialog(nullptr, &m_provider);
    dialog.TransferDataToWindow();
    // Opening the dialog has already drawn the first tip, which leaves nothing to go back to.
    ASSERT_EQ(1u, dialog.GetHistory().size());
    const wxString a = Shown(dialog);
    EXPECT_FALSE(PreviousEnabled(dialog));

    ASSERT_TRUE(qmClickButton(&dialog, qmTipDialog::ID_NEXT));
    ASSERT_EQ(2u, dialog.GetHistory().size());
    const wxString b = Shown(dialog);
    EXPECT_TRUE(PreviousEnabled(dialog));

    ASSERT_TRUE(qmClickButton(&dialog, qmTipDialog::ID_PREVIOUS));
    EXPECT_EQ(a, Shown(dialog));
    EXPECT_FALSE(PreviousEnabled(dialog));
    // Away from the end, Next returns to the stored tip b without drawing, so the size stays at 2.
    // The click after it starts at the end and adds entry 3, at index 2.
    ASSERT_TRUE(qmClickButton(&dialog, qmTipDialog::ID_NEXT));
    EXPECT_EQ(b, Shown(dialog));
    EXPECT_EQ(2u, dialog.GetHistory().size());
    ASSERT_TRUE(qmClickButton(&dialog, qmTipDialog::ID_NEXT));
    EXPECT_EQ(3u, dialog.GetHistory().size());
    EXPECT_EQ(2, dialog.GetCurrent());
    // Trim takes off the newline that ends the page text, which the view's text need not contain.
    EXPECT_TRUE(dialog.GetTipView()->ToText().Contains(Shown(dialog).Trim())) << dialog.GetTipView()->ToText();
}

TEST_F(TipDialogTest, BookBoxesChooseTheNextDrawAndCloseReportsTheStartupChoice)
{
    qmTipDialog dialog;
    // Set between the default constructor and Create, so that the box is built with this choice.
    dialog.SetShowOnStartup(true);
    ASSERT_TRUE(dialog.Create(nullptr, &m_provider));
    dialog.TransferDataToWindow();
    // The startup box is left out by its id. The others come in the order of the children, which
    // matches the order of the books.
    std::vector<wxCheckBox*> books;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* box = wxDynamicCast(child, wxCheckBox); box && box->GetId() != qmTipDialog::ID_SHOW_ON_STARTUP)
            books.push_back(box);
    ASSERT_EQ(3u, books.size());
    EXPECT_EQ("&Cookies", books[0]->GetLabel());
    auto* startup = wxDynamicCast(dialog.FindWindow(qmTipDialog::ID_SHOW_ON_STARTUP), wxCheckBox);
    EXPECT_TRUE(startup->GetValue());

    // Only the tech tips take part from the next draw on.
    books[0]->SetValue(false);
    books[1]->SetValue(false);
    for (int i = 0; i < 5; i++)
    {
        ASSERT_TRUE(qmClickButton(&dialog, qmTipDialog::ID_NEXT));
        // Positions begin with the zero-based file index, so "2:" is the third book, whose id is
        // 3.
        EXPECT_TRUE(dialog.GetHistory().Last().StartsWith("2:")) << dialog.GetHistory().Last();
    }
    // This looks up by id, so 1 is Cookies: the unticked box has reached the provider.
    EXPECT_FALSE(m_provider.FindTipFile(1)->IsEnabled());

    startup->SetValue(false);
    // The close button carries the cancel id, yet the dialog reports wxID_OK, and the startup
    // choice is taken from the box.
    ASSERT_TRUE(qmClickButton(&dialog, wxID_CANCEL));
    EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
    EXPECT_FALSE(dialog.GetShowOnStartup());
}

TEST_F(TipDialogTest, NoEnabledBookGivesAnEmptyViewUntilOneIsTicked)
{
    // Disabled before the dialog is built, since opening it would otherwise draw a tip at once.
    for (size_t i = 0; i < m_provider.GetCount(); i++)
        m_provider.GetTipFile(i)->SetEnabled(false);
    qmTipDialog dialog(nullptr, &m_provider);
    dialog.TransferDataToWindow();
    EXPECT_TRUE(dialog.GetHistory().empty());
    EXPECT_EQ(-1, dialog.GetCurrent());
    EXPECT_FALSE(PreviousEnabled(dialog));
    // With no book to draw from, Next must leave the history empty instead of adding a blank
    // entry.
    ASSERT_TRUE(qmClickButton(&dialog, qmTipDialog::ID_NEXT));
    EXPECT_TRUE(dialog.GetHistory().empty());
}

TEST(TipDialog, OneBookShowsNoBookBoxes)
{
    qmHtmlTipProvider provider;
    // The book need not exist: its pages are never listed, and the boxes need only the file's
    // title.
    qmHtmlTipFile file(1, "/nowhere.htb");
    file.SetTitle("&Cookies");
    provider.AddTipFile(file);
    qmTipDialog dialog(nullptr, &provider);
    int boxes = 0;
    for (wxWindow* child : dialog.GetChildren())
        if (wxDynamicCast(child, wxCheckBox))
            boxes++;
    // The one box left is the startup choice.
    EXPECT_EQ(1, boxes);
    EXPECT_EQ(9400, dialog.GetId());
}
