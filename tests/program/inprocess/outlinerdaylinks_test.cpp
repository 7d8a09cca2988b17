// The Links page of the card properties as the writer uses it: Create Link to another card on a sheet
// whose long name is given after the link was made. The row shows the linked card within the list's
// width, cut with an ellipsis, under the sheet's current name.
#include "inprocess/programsession.h"
#include "inprocess/toolkitcomplaints.h"

#include "outline/cards/cardlinkspanel.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/sheetidentification.h"
#include "outline/cards/sheetpropertiesdialog.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/cardlinks.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/objectselectordialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/stattext.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <vector>

namespace
{
const int kLinksDaySheetProperties = 4619;
const int kLinksDayShowProperties = 4818;

// The item of the selector's tree whose text is the given one, searched depth first.
wxTreeItemId LinksDayFindItem(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
    {
        if (tree->GetItemText(item) == text)
            return item;
        const wxTreeItemId found = LinksDayFindItem(tree, item, text);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// The Sheet Properties dialog answered with a new name for the sheet.
std::function<int(wxDialog*)> LinksDayRenameSheet(const wxString& name)
{
    return [name](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmSheetPropertiesDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        dialog->GetIdentificationPage()->GetNameCtrl()->SetValue(name);
        qmClickButton(dialog, qmSheetPropertiesDialog::ID_SHEET_OK);
        return dialog->GetReturnCode();
    };
}
// The outline shown with two new cards of the given summaries, the first edited, and the card properties'
// Links page brought on screen, as the writer gets there.
struct LinksDayPage
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveView* view = nullptr;
    qmPlotweaveLevel* level = nullptr;
    qmPlotweaveEditorWindow* canvas = nullptr;
    std::vector<qmPlotweaveCard*> cards;
    qmCardPropertiesTab* properties = nullptr;
    qmCardLinksPanel* links = nullptr;
};

void LinksDayOpenLinksPage(const wxString& first, const wxString& second, LinksDayPage& page)
{
    page.document = qmProgramShowOutline();
    ASSERT_TRUE(page.document);
    page.view = wxDynamicCast(page.document->GetFirstView(), qmPlotweaveView);
    page.level = page.document->GetCurrentLevel();
    ASSERT_TRUE(page.view && page.level);
    qmProgramNewCards(2);
    page.cards = qmProgramLevelCards(page.level);
    ASSERT_GE(page.cards.size(), 2u);
    page.cards[0]->SetSummary(first);
    page.cards[1]->SetSummary(second);
    page.canvas = page.view->GetCurrentEditorWindow();
    ASSERT_TRUE(page.canvas);
    page.canvas->SetCurrentCard(page.cards[0], false, true, true);
    page.canvas->EditCard(page.cards[0]);
    qmSettleWindows();
    qmPlotweaveEditWindows* panes = page.view->GetWindows()->GetEditWindows();
    page.properties = panes ? panes->GetPropertiesTab() : nullptr;
    ASSERT_TRUE(page.properties && page.properties->GetLinksPage());
    page.links = page.properties->GetLinksPage();
    if (!page.properties->IsShownOnScreen())
        qmProgramCommand(kLinksDayShowProperties);
    page.properties->GetNotebook()->SetSelection(qmCardPropertiesTab::PAGE_LINKS);
    qmSettleWindows();
    ASSERT_TRUE(page.links->IsShownOnScreen()) << "the Links page is not on screen";
}
} // namespace

TEST_F(WriterFirstHour, TheLinksListShowsTheLinkedCardWithinItsWidthUnderTheSheetsCurrentName)
{
    const wxString from = wxT("The bakery opens at six");
    const wxString to = wxT("Ingrid reads the letter from Bergen");
    LinksDayPage page;
    ASSERT_NO_FATAL_FAILURE(LinksDayOpenLinksPage(from, to, page));
    qmPlotweaveDocument* document = page.document;
    auto* view = page.view;
    qmPlotweaveLevel* level = page.level;
    qmPlotweaveEditorWindow* canvas = page.canvas;
    std::vector<qmPlotweaveCard*> cards = page.cards;
    qmCardPropertiesTab* properties = page.properties;
    qmCardLinksPanel* links = page.links;
    ASSERT_EQ(cards[0], links->GetCard());

    // Create Link: the other card chosen in the object selector.
    {
        qmDialogAnswerer answers;
        answers.Answer([&to](wxDialog* shown) {
            auto* selector = wxDynamicCast(shown, qmObjectSelectorDialog);
            if (!selector)
                return int(wxID_CANCEL);
            wxTreeCtrl* tree = selector->GetTree();
            const wxTreeItemId item = LinksDayFindItem(tree, tree->GetRootItem(), to);
            EXPECT_TRUE(item.IsOk()) << "the card is not offered";
            if (item.IsOk())
                tree->SelectItem(item);
            return selector->HasSelection() ? int(wxID_OK) : int(wxID_CANCEL);
        });
        qmClickButton(links, qmCardLinksPanel::ID_CARD_LINKS_CREATE);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_EQ(1u, links->GetLinkList()->GetCount()) << "no link was made";

    // The sheet gets its long name after the link was made.
    const wxString longName =
        wxT("The Salt Road \u2014 Ingrid S\u00e6ther and the letter from Bergen, a story in three acts");
    {
        qmDialogAnswerer answers;
        answers.Answer(LinksDayRenameSheet(longName));
        qmProgramCommand(kLinksDaySheetProperties);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_EQ(longName, document->GetCurrentSheet()->GetName());
    EXPECT_EQ(longName, cards[0]->GetLinks()->GetLink(0)->GetSheetName()) << "the link kept the old name";

    wxListBox* list = links->GetLinkList();
    ASSERT_EQ(1u, list->GetCount());
    const wxString row = list->GetString(0);
    // However narrow the list, the sheet's name gives way to the linked card, cut with an ellipsis.
    EXPECT_TRUE(row.StartsWith(wxT("The Sa"))) << row.utf8_str().data();
    EXPECT_NE(wxNOT_FOUND, row.Find(wxT(".../") + to)) << "the linked card is not in sight: " << row.utf8_str().data();
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    EXPECT_LE(dc.GetTextExtent(row).x, list->GetClientSize().x) << "the row passes the list's edge: " << row;
    // The list takes the page's width beside its buttons.
    EXPECT_GT(list->GetSize().x, links->GetClientSize().x / 2)
        << "list " << list->GetSize().x << " px in a page of " << links->GetClientSize().x << " px";
    EXPECT_NE(wxNOT_FOUND, links->GetDescriptionCtrl()->GetValue().Find(longName));
    // In the pane's usual height the description is whole in sight, with nothing to scroll to: the toolkit's
    // scroll bar shows only under the pointer, so a cut field looks like the page's end.
    const wxRect shown(links->ClientToScreen(wxPoint(0, 0)), links->GetClientSize());
    const wxRect field = links->GetDescriptionCtrl()->GetScreenRect();
    EXPECT_TRUE(shown.Contains(field)) << "the description " << field.y << ".." << field.GetBottom()
                                       << " in a page shown " << shown.y << ".." << shown.GetBottom();
    EXPECT_TRUE(properties->GetScreenRect().Contains(shown)) << "the page passes the pane's edge";
    EXPECT_LE(links->GetVirtualSize().y, links->GetClientSize().y) << "the page scrolls";
    EXPECT_TRUE(list->GetScreenRect().Intersects(shown)) << "the list is out of sight";

    // Undo of the rename brings the old name back to the link and its row.
    document->GetCommandProcessor()->Undo();
    qmSettleWindows();
    const wxString restored = document->GetCurrentSheet()->GetName();
    EXPECT_NE(longName, restored);
    EXPECT_EQ(restored, cards[0]->GetLinks()->GetLink(0)->GetSheetName());
    const wxString restoredRow = list->GetString(0);
    EXPECT_TRUE(restoredRow.StartsWith(restored.Left(4))) << restoredRow.utf8_str().data();
    EXPECT_TRUE(restoredRow.EndsWith(wxT("/") + to)) << restoredRow.utf8_str().data();
}

namespace
{
// The darkest grey level (0 black .. 255 white) on screen inside the window: the ink of a label's text.
int LinksDayDarkestInk(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    wxBitmap shot(rect.GetSize());
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxImage image = shot.ConvertToImage();
    int darkest = 255;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            darkest = std::min(darkest, (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3);
    return darkest;
}

// Whether the toolkit holds the window's widget as out of use (drawn greyed).
bool LinksDayDrawnInsensitive(wxWindow* window)
{
    return (gtk_widget_get_state_flags(window->GetHandle()) & GTK_STATE_FLAG_INSENSITIVE) != 0;
}

// The Links page's own labels: "Links from this card" and "Link description:".
std::vector<wxStaticText*> LinksDayLabels(wxWindow* page)
{
    std::vector<wxStaticText*> labels;
    for (wxWindow* child : page->GetChildren())
        if (auto* label = wxDynamicCast(child, wxStaticText))
            labels.push_back(label);
    return labels;
}
} // namespace

// The first link of a card, made with Create Link or Link to New Sheet, comes without a toolkit complaint
// from the page (its description box took two lines' text height but not the box's own margins, so the
// second line brought a scroll bar with no room). Whenever the card's pages come into use again (a card
// edited where none was, a click on a card after a click on an empty cell), the page's labels are drawn
// in the ink of live text, not left grey.
TEST_F(WriterFirstHour, TheFirstLinkComesWithoutToolkitComplaintsAndTheLinksPageWakesWhole)
{
    LinksDayPage page;
    ASSERT_NO_FATAL_FAILURE(LinksDayOpenLinksPage(wxT("The ferry leaves"), wxT("Nils on the quay"), page));
    qmPlotweaveDocument* document = page.document;
    auto* view = page.view;
    qmPlotweaveLevel* level = page.level;
    qmPlotweaveEditorWindow* canvas = page.canvas;
    std::vector<qmPlotweaveCard*> cards = page.cards;
    qmCardLinksPanel* links = page.links;
    ASSERT_EQ(0u, links->GetLinkList()->GetCount());
    const std::vector<wxStaticText*> labels = LinksDayLabels(links);
    ASSERT_EQ(2u, labels.size());
    // The page came into use when the card was edited (no card before): its labels are drawn as live text,
    // as dark as they are once the whole page has been drawn afresh.
    std::vector<int> first;
    for (wxStaticText* label : labels)
        first.push_back(LinksDayDarkestInk(label));
    static_cast<wxWindow*>(links)->Refresh();
    qmSettleWindows();
    std::vector<int> live;
    for (wxStaticText* label : labels)
        live.push_back(LinksDayDarkestInk(label));
    for (size_t i = 0; i < labels.size(); ++i)
    {
        EXPECT_FALSE(LinksDayDrawnInsensitive(labels[i])) << labels[i]->GetLabel() << " greyed after the card was edited";
        EXPECT_LE(first[i], live[i] + 10) << labels[i]->GetLabel() << " stays grey after the card was edited";
    }

    // The card's pages out of use by the click or command given, then back with a click on the card.
    const auto wakeAgain = [&](const char* road, const std::function<void()>& putAway) {
        SCOPED_TRACE(road);
        putAway();
        qmSettleWindows();
        ASSERT_EQ(nullptr, links->GetCard());
        ASSERT_FALSE(links->IsEnabled());
        for (wxStaticText* label : labels)
            EXPECT_TRUE(LinksDayDrawnInsensitive(label)) << label->GetLabel() << " is not greyed";
        qmPlotweaveLevel* shown = document->GetCurrentLevel();
        const std::vector<qmPlotweaveCard*> onLevel = qmProgramLevelCards(shown);
        ASSERT_FALSE(onLevel.empty());
        qmPlotweaveEditorWindow* current = view->GetCurrentEditorWindow();
        const wxRect rect = onLevel[0]->GetRect(document, shown, false);
        qmClickWindow(current,
                      rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2) - current->GetViewStartInPixels());
        qmSettleWindows();
        ASSERT_EQ(onLevel[0], links->GetCard());
        ASSERT_TRUE(links->IsEnabled());
        for (size_t i = 0; i < labels.size(); ++i)
        {
            EXPECT_FALSE(LinksDayDrawnInsensitive(labels[i])) << labels[i]->GetLabel() << " stays greyed";
            EXPECT_LE(LinksDayDarkestInk(labels[i]), live[i] + 10) << labels[i]->GetLabel() << " stays grey";
        }
    };

    {
        qmToolkitComplaints complaints(true);
        qmDialogAnswerer answers;
        answers.Answer([](wxDialog* shown) {
            auto* selector = wxDynamicCast(shown, qmObjectSelectorDialog);
            if (!selector)
                return int(wxID_CANCEL);
            wxTreeCtrl* tree = selector->GetTree();
            const wxTreeItemId item = LinksDayFindItem(tree, tree->GetRootItem(), wxT("Nils on the quay"));
            if (item.IsOk())
                tree->SelectItem(item);
            return selector->HasSelection() ? int(wxID_OK) : int(wxID_CANCEL);
        });
        qmClickWindow(links->FindWindow(qmCardLinksPanel::ID_CARD_LINKS_CREATE));
        qmSettleWindows();
        ASSERT_EQ(1u, links->GetLinkList()->GetCount()) << "no link was made";
        EXPECT_EQ(0, complaints.GetCount()) << "Create Link: " << complaints.GetFirst();
    }
    wakeAgain("a click on an empty cell", [&] {
        const wxPoint empty = qmProgramEmptyCell(canvas, document, level);
        ASSERT_NE(wxDefaultPosition, empty);
        qmClickWindow(canvas, empty);
    });

    // Back on the first card with its link deleted, Link to New Sheet makes its first link again.
    ASSERT_EQ(cards[0], links->GetCard());
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        links->GetLinkList()->SetSelection(0);
        qmClickWindow(links->FindWindow(qmCardLinksPanel::ID_CARD_LINKS_DELETE));
        qmSettleWindows();
        ASSERT_EQ(0u, links->GetLinkList()->GetCount()) << "the link was not deleted";
    }
    {
        qmToolkitComplaints complaints(true);
        qmDialogAnswerer answers;
        answers.Answer(LinksDayRenameSheet(wxT("Quay")));
        qmClickWindow(links->FindWindow(qmCardLinksPanel::ID_CARD_LINKS_NEW_SHEET));
        qmSettleWindows();
        ASSERT_TRUE(cards[0]->GetLinks());
        EXPECT_EQ(1, cards[0]->GetLinks()->GetCount()) << "no link was made";
        EXPECT_EQ(0, complaints.GetCount()) << "Link to New Sheet: " << complaints.GetFirst();
        const qmPlotweaveSheet* made = document->GetSheets().FindSheetByName(wxT("Quay"));
        ASSERT_TRUE(made);
        EXPECT_EQ("Chapter/Scene", made->GetStructureDefinition().GetName());
        EXPECT_EQ(2, made->GetStructureDefinition().GetLevelCount());
    }
}
