/*
 * Checks how a link stored on one card finds, names and opens a card or sheet in the same
 * document. The shared fixture builds two sheets with one card each and gives the first card a
 * link holding the second card's id and a sheet name. Lookups take the document as an argument, so
 * a test can edit the outline and ask the same link again. The last test adds a view, which
 * changes who frees the document.
 */
#include "modelfixtures.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace
{
struct LinkedOutline
{
    LinkedOutline() : document(*new qmPlotweaveDocument)
    {
        main = document.GetSheets().GetSheet(0);
        AddTestTracks(main->GetFirstLevel(), 1);
        source = AddTestCard(main->GetFirstLevel()->GetTrack(0), 0, "Source card");
        other = new qmPlotweaveSheet("Act Two");
        document.GetSheets().AddSheet(other);
        AddTestTracks(other->GetFirstLevel(), 1);
        target = AddTestCard(other->GetFirstLevel()->GetTrack(0), 0,
                             "The hero finally confronts the mentor about the letter she hid for years");
    }
    qmCardLink* CardLink(const wxString& sheetName)
    {
        qmCardLink* link = new qmCardLink;
        link->SetKind(qmCARD_LINK_CARD);
        link->SetCardId(target->GetCardId());
        link->SetSheetName(sheetName);
        source->GetLinks(true)->AddLink(link);
        return link;
    }

    ~LinkedOutline()
    {
        if (owned)
            delete &document;
    }

    // A document deletes itself when its last view goes (wxDocument's rule), so it lives on the heap.
    qmPlotweaveDocument& document;
    // Cleared by a test just before it deletes the last view, which takes the document with it;
    // left true, the destructor would delete the document a second time.
    bool owned = true;
    qmPlotweaveSheet* main;
    qmPlotweaveSheet* other;
    qmPlotweaveCard* source;
    qmPlotweaveCard* target;
};
} // namespace

TEST(OutlineLinks, LabelsAndLinkedCards)
{
    LinkedOutline outline;
    qmCardLink* link = outline.CardLink("Act Two");
    EXPECT_EQ(outline.target, link->GetLinkedCard(&outline.document));
    // The limit of 50 counts characters of the summary alone: the cut falls after "the le", and
    // the sheet prefix and the three dots come on top.
    EXPECT_EQ("Act Two/The hero finally confronts the mentor about the le...",
              link->GetDisplayText(&outline.document, 50));
    EXPECT_EQ(MakeTextExcerpt(outline.target->GetSummary(), 80),
              link->GetDisplayText(&outline.document, 80).Mid(8));

    qmCardLink sheetLink;
    sheetLink.SetKind(qmCARD_LINK_SHEET);
    sheetLink.SetSheetName("Act Two");
    EXPECT_EQ("Act Two", sheetLink.GetDisplayText(&outline.document, 50));
    EXPECT_EQ(nullptr, sheetLink.GetLinkedCard(&outline.document));

    // The copy keeps the card id, so the card is still found without a sheet name; only the prefix
    // and its slash go.
    qmCardLink noSheet(*link);
    noSheet.SetSheetName("");
    EXPECT_EQ(MakeTextExcerpt(outline.target->GetSummary(), 50), noSheet.GetDisplayText(&outline.document, 50));

    // The link still holds the id, but no card answers to it any more, so the label shrinks to the
    // sheet name.
    outline.other->GetFirstLevel()->DeleteCard(outline.target);
    EXPECT_EQ(nullptr, link->GetLinkedCard(&outline.document));
    EXPECT_EQ("Act Two", link->GetDisplayText(&outline.document, 50));
}

TEST(OutlineLinks, ASummaryCutAtItsFirstLineEndsWithAnEllipsis)
{
    LinkedOutline outline;
    qmCardLink* link = outline.CardLink("Act Two");
    // Dots appear only when a later line has visible text: leading blank lines are skipped, a tail
    // of spaces adds none, and a first line ending in a full stop gets none either.
    const struct
    {
        const char* summary;
        const char* shown;
    } cases[] = {
        {"The quarrel\nand what Zoë says after", "Act Two/The quarrel..."},
        {"\n\nThe quarrel\n\nlater", "Act Two/The quarrel..."},
        {"The quarrel\n   \n", "Act Two/The quarrel"},
        {"The quarrel.\nThe morning after", "Act Two/The quarrel."},
        {"The quarrel", "Act Two/The quarrel"},
    };
    for (const auto& c : cases)
    {
        outline.target->SetSummary(wxString::FromUTF8(c.summary));
        EXPECT_EQ(wxString::FromUTF8(c.shown), link->GetDisplayText(&outline.document, 80)) << c.summary;
    }
}

TEST(OutlineLinks, ListOperations)
{
    qmCardLinks links;
    const struct
    {
        int kind, cardId;
        const char* sheet;
        const char* name;
    } made[] = {{1, 5, "A", "first"}, {2, -1, "B", "second"}, {1, 5, "C", "third"}};
    for (const auto& m : made)
    {
        qmCardLink* link = new qmCardLink;
        link->SetKind(m.kind);
        link->SetCardId(m.cardId);
        link->SetSheetName(m.sheet);
        link->SetName(m.name);
        links.AddLink(link);
    }
    qmCardLinks copy(links);
    EXPECT_TRUE(copy.IsEqual(links));
    EXPECT_EQ("B", links.FindLinkByName("second")->GetSheetName());
    EXPECT_EQ(nullptr, links.FindLinkByName("Second"));
    // Two links point to card 5 and one call removes only the first: A goes, B moves to index 0
    // and C stays.
    EXPECT_TRUE(links.RemoveLinkToCard(5));
    EXPECT_EQ(2, links.GetCount());
    EXPECT_EQ("B", links.GetLink(0)->GetSheetName());
    EXPECT_FALSE(links.RemoveLinkToSheet("b"));
    EXPECT_TRUE(links.RemoveLinkToSheet("B"));
    EXPECT_FALSE(links.RemoveLinkToCard(99));
    EXPECT_EQ(nullptr, links.GetLink(1));
    EXPECT_EQ(nullptr, links.GetLink(-1));
    EXPECT_FALSE(copy.IsEqual(links));
}

TEST(OutlineLinks, GoToShowsTheSheetAndTheCard)
{
    LinkedOutline outline;
    qmCardLink* link = outline.CardLink("Act Two");
    qmCardLink empty;
    EXPECT_FALSE(empty.GoTo(&outline.document));
    // Without a view the link still resolves.
    EXPECT_TRUE(link->GoTo(&outline.document));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "links");
    FakeCanvas* canvas = new FakeCanvas;
    canvas->Create(frame, wxID_ANY);
    FakeView* view = new FakeView;
    view->m_canvas = canvas;
    // FakeView hands out the canvas for this sheet only, so GoTo must ask for Act Two to reach it.
    view->m_pageSheet = outline.other;
    view->SetDocument(&outline.document);

    qmCardLink missingSheet(*link);
    missingSheet.SetSheetName("Nowhere");
    EXPECT_FALSE(missingSheet.GoTo(&outline.document));
    // Still null: the unknown sheet name made GoTo fail before it selected a page.
    EXPECT_EQ(nullptr, view->m_selectedPage);

    EXPECT_TRUE(link->GoTo(&outline.document));
    EXPECT_EQ(outline.other, view->m_selectedPage);
    EXPECT_EQ(outline.target, canvas->m_current);
    EXPECT_EQ(outline.target, canvas->m_edited);
    EXPECT_TRUE(canvas->m_scrolled);

    outline.owned = false;
    delete view;
    frame->Destroy();
}
