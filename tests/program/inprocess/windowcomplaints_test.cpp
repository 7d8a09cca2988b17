// Windows opened as the writer opens them write no toolkit complaint to stderr: Preferences on the
// outliner's page and every page and tab after it, and the card's Links page with its Object Selection,
// which has the close box of a dialog the writer can dismiss from its title bar.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "outline/cards/cardlinkspanel.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/trackspanel.h"
#include "outline/importexport/importdialog.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/objectselectordialog.h"
#include "outline/structure/sheetstructurepanel.h"
#include "preferences/preferencesdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
const int kComplaintsPreferences = 4602;
const int kComplaintsShowProperties = 4818;
const int kComplaintsNewSheet = 6105;

// Every book below the window (the window included), parents before their pages' books.
void ComplaintsCollectBooks(wxWindow* window, std::vector<wxBookCtrlBase*>& books)
{
    if (auto* book = wxDynamicCast(window, wxBookCtrlBase))
        books.push_back(book);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            ComplaintsCollectBooks(child, books);
}

// The card's editor panes with the Properties pane on screen at the Links page.
qmCardLinksPanel* ComplaintsShowLinksPage(qmPlotweaveView* view)
{
    qmPlotweaveEditWindows* panes = view->GetWindows()->GetEditWindows();
    qmCardPropertiesTab* properties = panes ? panes->GetPropertiesTab() : nullptr;
    if (!properties)
        return nullptr;
    if (!properties->IsShownOnScreen())
        qmProgramCommand(kComplaintsShowProperties);
    qmProgramBringToFront(properties->GetLinksPage());
    return properties->GetLinksPage();
}
} // namespace

TEST_F(WriterFirstHour, PreferencesOpenOnTheOutlinersPageAndShowEveryPageWithoutToolkitComplaints)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmToolkitComplaints criticals(true);
    int pagesShown = 0;
    int atOpening = -1;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&pagesShown, &atOpening, &criticals](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
            ASSERT_TRUE(dialog);
            atOpening = criticals.GetCount();
            std::vector<wxBookCtrlBase*> books;
            ComplaintsCollectBooks(dialog, books);
            for (wxBookCtrlBase* book : books)
                for (size_t page = 0; page < book->GetPageCount(); ++page)
                {
                    // A page inside another book's page shows once its page is in front.
                    qmProgramBringToFront(book->GetPage(page));
                    ++pagesShown;
                }
            qmClickWindow(dialog->FindWindow(wxID_CANCEL));
        });
        EXPECT_TRUE(qmProgramCommand(kComplaintsPreferences));
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_GT(pagesShown, 12) << "the pages were not walked";
    EXPECT_EQ(0, atOpening) << "at the opening";
    EXPECT_EQ(0, criticals.GetCount()) << "first: " << criticals.GetFirst();
}

TEST_F(WriterFirstHour, TheLinksPageAndItsObjectSelectionOpenWithoutToolkitComplaintsAndWithACloseBox)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmProgramNewCards(2);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_GE(cards.size(), 2u);
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    canvas->SetCurrentCard(cards[0], false, true, true);
    canvas->EditCard(cards[0]);
    qmSettleWindows();

    qmToolkitComplaints criticals(true);
    qmCardLinksPanel* links = ComplaintsShowLinksPage(view);
    ASSERT_TRUE(links && links->IsShownOnScreen());
    EXPECT_EQ(0, criticals.GetCount()) << "the Links page; first: " << criticals.GetFirst();

    bool deletable = false;
    long style = 0;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&deletable, &style](wxDialog& shown) {
            ASSERT_TRUE(wxDynamicCast(&shown, qmObjectSelectorDialog));
            style = shown.GetWindowStyleFlag();
            deletable = gtk_window_get_deletable(GTK_WINDOW(shown.GetHandle()));
            qmClickWindow(shown.FindWindow(wxID_CANCEL));
        });
        // "Create Link" pressed as the writer presses it.
        qmClickWindow(links->FindWindow(qmCardLinksPanel::ID_CARD_LINKS_CREATE));
        qmSettleWindows();
        EXPECT_EQ(1u, answers.GetShownCount()) << "the click did not open Object Selection";
    }
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_TRUE(deletable) << "Object Selection has no close box";
    EXPECT_EQ(0, criticals.GetCount()) << "Object Selection; first: " << criticals.GetFirst();
}

// The choices behind the new sheet's Import buttons (its structure and its rozudivids taken from another
// sheet) and the text import's options behind More >>, each opened by the writer's click.
TEST_F(WriterFirstHour, TheNewSheetsImportChoicesAndTheTextImportsOptionsOpenWithoutToolkitComplaints)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmToolkitComplaints criticals(true);
    // Where the complaints came, by the count each step left.
    std::vector<std::string> complaints;
    int counted = 0;
    auto note = [&criticals, &complaints, &counted](const char* where) {
        const int now = criticals.GetCount();
        if (now > counted)
            complaints.push_back(std::string(where) + ": " + std::to_string(now - counted));
        counted = now;
    };
    int choices = 0;
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&answers, &choices, &note](wxDialog& sheet) {
            for (const int button : {int(qmSheetStructurePanel::ID_IMPORT), int(qmPlotweaveTracksPanel::ID_TRACKS_IMPORT)})
            {
                wxWindow* import = sheet.FindWindow(button);
                ASSERT_TRUE(import) << "no Import button " << button;
                qmProgramBringToFront(import);
                qmSettleWindows();
                qmAnswerWithRealEvents(answers, [&choices](wxDialog& choice) {
                    if (wxDynamicCast(&choice, wxSingleChoiceDialog))
                        ++choices;
                    qmClickWindow(choice.FindWindow(wxID_CANCEL));
                });
                qmClickWindow(import);
                qmSettleWindows();
                note(button == qmSheetStructurePanel::ID_IMPORT ? "Structure > Import..." : "Plotweave > Import...");
            }
            qmClickWindow(sheet.FindWindow(wxID_CANCEL));
        });
        qmProgramCommand(kComplaintsNewSheet);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(2, choices) << "the Import buttons did not open their choices";
    bool more = false;
    {
        qmDialogAnswerer answers;
        qmProgramAnswerImportFromText(answers);
        qmAnswerWithRealEvents(answers, [&more, &note](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmPlotweaveImportDialog);
            ASSERT_TRUE(dialog);
            wxWindow* button = dialog->FindWindow(qmPlotweaveImportDialog::ID_MORE);
            ASSERT_TRUE(button);
            qmClickWindow(button);
            qmSettleWindows();
            more = true;
            note("File > Import > More >>");
            qmClickWindow(dialog->FindWindow(wxID_CANCEL));
        });
        qmProgramCommand(qmID_PLOTWEAVE_IMPORT);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_TRUE(more);
    EXPECT_EQ(0, criticals.GetCount()) << "first: " << criticals.GetFirst();
    for (const std::string& complaint : complaints)
        ADD_FAILURE() << complaint;
}

// More >> grows the text import dialog. Until the window manager answers with the new size (at once on an
// idle machine, later on a busy one), the toolkit lays the dialog out at the size it had: the options shown
// there must not be squeezed below what their check boxes, radio buttons and spin box need.
TEST_F(WriterFirstHour, TheTextImportsOptionsShowWithoutToolkitComplaintsBeforeTheWindowManagerGrowsTheDialog)
{
    ASSERT_TRUE(qmProgramShowOutline());
    int beforeAnswer = -1;
    int afterAnswer = -1;
    wxSize grown;
    wxSize optionsShown;
    {
        qmDialogAnswerer answers;
        qmProgramAnswerImportFromText(answers);
        qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
            auto* dialog = wxDynamicCast(&shown, qmPlotweaveImportDialog);
            ASSERT_TRUE(dialog);
            wxWindow* options = dialog->FindWindow(qmPlotweaveImportDialog::ID_NEW_PRESET);
            ASSERT_TRUE(options && !options->IsShown());
            GtkWidget* widget = dialog->GetHandle();
            GtkAllocation small;
            gtk_widget_get_allocation(widget, &small);

            qmToolkitComplaints criticals(true);
            qmClickWindow(dialog->FindWindow(qmPlotweaveImportDialog::ID_MORE));
            GtkAllocation asked = small;
            asked.width = dialog->GetSize().x;
            asked.height = dialog->GetSize().y;
            // The window manager has not answered yet: the toolkit gives the window the size it still has.
            gtk_widget_size_allocate(widget, &small);
            beforeAnswer = criticals.GetCount();
            // Its answer: the size asked for.
            gtk_widget_size_allocate(widget, &asked);
            qmSettleWindows();
            afterAnswer = criticals.GetCount() - beforeAnswer;
            grown = dialog->GetSize();
            optionsShown = options->IsShownOnScreen() ? options->GetSize() : wxSize();
            qmClickWindow(dialog->FindWindow(wxID_CANCEL));
        });
        qmProgramCommand(qmID_PLOTWEAVE_IMPORT);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(0, beforeAnswer) << "the options were laid out squeezed into the dialog's earlier size";
    EXPECT_EQ(0, afterAnswer) << "at the dialog's new size";
    EXPECT_TRUE(optionsShown.x > 0 && optionsShown.y > 0) << "More >> showed no options";
    EXPECT_GE(grown.x, 600) << "the dialog did not grow to hold its options";
}
