// A card open in the editor, then a character or a place added in the Characters or Locations tab: the open
// card's "Player to add" list and its Location list offer the new name at once, without another card
// loaded first.
#include "inprocess/programsession.h"

#include "outline/cards/cardproperties.h"
#include "outline/cards/maintab.h"
#include "outline/cards/playerstab.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/textdlg.h>

namespace
{
// The table's tab brought in front and a record added through its bar with a held click, its name answered
// as the writer types it; false when the tab is not there or nothing was asked.
bool CardNamesAddRecord(qmPlotweaveWindows* windows, int table, const wxString& name)
{
    wxTableViewContainerWindow* pane = windows->GetStandardTablePane(table);
    if (!pane)
        return false;
    qmProgramBringToFront(pane);
    qmSettleWindows();
    wbTableViewContainerSimple* container = pane->GetContainer();
    wxWindow* add = container && container->GetControllerWindow() ? container->GetControllerWindow()->FindWindow(wbID_ADD_RECORD)
                                                                   : nullptr;
    if (!add)
        return false;
    qmDialogAnswerer answers;
    answers.Answer([name](wxDialog* asked) {
        auto* entry = wxDynamicCast(asked, wxTextEntryDialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(name);
        return int(wxID_OK);
    });
    qmClickWindow(add);
    qmSettleWindows();
    return answers.GetShownCount() == 1;
}
} // namespace

TEST_F(WriterFirstHour, ANameAddedToTheCharactersOrLocationsIsOfferedByTheOpenCardAtOnce)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    qmPlotweaveWindows* windows = view->GetWindows();
    qmProgramNewCards(1);
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_FALSE(cards.empty());
    view->GetCurrentEditorWindow()->OpenCardInEditor(cards.front(), false);
    qmSettleWindows();
    ASSERT_EQ(cards.front(), view->GetEditedCard());

    auto* properties = wxDynamicCast(windows->GetPropertiesPane(), qmCardPropertiesTab);
    auto* summary = wxDynamicCast(windows->GetSummaryPane(), qmCardEditorMainTab);
    ASSERT_TRUE(properties && properties->GetPlayersPage() && summary);
    const struct
    {
        const char* table;
        int pane;
        wxString name;
        wxComboBox* list;
        wxWindow* page;
    } additions[] = {
        {"Characters", 0, wxT("Cy"), properties->GetPlayersPage()->GetPlayerToAddCombo(), properties->GetPlayersPage()},
        {"Locations", 1, wxT("Mill Race"), summary->GetLocationCombo(), summary},
    };
    for (const auto& added : additions)
    {
        SCOPED_TRACE(added.table);
        // The card's page that offers the names is in front, as the writer left it.
        qmProgramBringToFront(added.page);
        qmSettleWindows();
        ASSERT_EQ(wxNOT_FOUND, added.list->FindString(added.name, true));
        ASSERT_TRUE(CardNamesAddRecord(windows, added.pane, added.name)) << "the record was not added";
        EXPECT_EQ(cards.front(), view->GetEditedCard()) << "the card is no longer open";
        EXPECT_NE(wxNOT_FOUND, added.list->FindString(added.name, true))
            << "the open card does not offer " << added.name;
    }

    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
