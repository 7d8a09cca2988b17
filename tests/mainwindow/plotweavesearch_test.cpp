/*
 * Checks which hits the global search finds in an outline document, in what order, and what
 * showing a hit does. The outline helper builds a document in memory, runs a complete search over
 * it and flattens each hit into a string, so whole result lists can be compared. A search goes
 * through InitCategories, BeginSearch and then FindNext until that returns false. For showing
 * hits, the outliner is replaced by hooks made of plain text controls and a call log, which
 * GoToItem drives through a real main frame.
 */
#include "mainwindow/plotweavesearch.h"

#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "projects/projectmanager.h"

#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The handler over a document of the test's own.
class PlotweaveSearchTestHandler : public qmPlotweaveSearchHandler
{
public:
    // The pointer is borrowed and may be null: the search then still begins but finds nothing.
    explicit PlotweaveSearchTestHandler(qmPlotweaveDocument* document) : m_testDocument(document) {}

protected:
    qmPlotweaveDocument* GetSearchDocument() const override { return m_testDocument; }

private:
    qmPlotweaveDocument* m_testDocument;
};

// A document whose first level has two tracks and four columns.
struct PlotweaveSearchOutline
{
    PlotweaveSearchOutline()
    {
        // Search turns its results into narrow strings with ToStdString, which converts by the C
        // locale, and a test compares them with UTF-8 bytes. The setting is process-wide and stays
        // in force after this object is gone.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        // The name holds a "|", the character that also separates the fields of a hit's location.
        // The file name check in Search thus proves that such a name survives being packed and
        // parsed.
        document.SetFilename(wxT("/tmp/story|draft.qmo"));
        level = document.GetSheets().GetSheet(0)->GetFirstLevel();
        for (int i = 0; i < 2; i++)
        {
            qmPlotweaveTrack* track = new qmPlotweaveTrack;
            track->SetName(wxString::Format("T%d", i));
            level->AddTrack(track);
        }
        level->RenumberTracks();
        // Cards can sit in columns 0 to 3; a test that needs more raises the count itself.
        level->GetColumns().SetCount(4);
    }

    qmPlotweaveCard* AddCard(int track, int column, const wxString& summary)
    {
        qmPlotweaveCard* card = new qmPlotweaveCard;
        // Ids count from 1 in the order of the calls, not by position, so the number in an
        // expected hit tells which AddCard call made the card.
        card->SetCardId(++lastId);
        card->SetColumn(column);
        card->SetRow(track);
        card->SetSummary(summary);
        // The card's row and the track it is filed under come from the same number and must agree.
        level->GetTrack(track)->AddCard(card);
        return card;
    }

    // Every hit as "subcategory location context".
    std::vector<std::string> Search(const wxString& text, int flags = 0,
                                    std::function<void(qmPlotweaveSearchHandler&)> configure = nullptr)
    {
        // Each call gets its own handler, so categories that configure switches off don't stay off
        // for the next search.
        PlotweaveSearchTestHandler handler(&document);
        handler.InitCategories();
        // Runs after InitCategories and before BeginSearch, so the changed categories are in place
        // when the search starts.
        if (configure)
            configure(handler);
        std::vector<std::string> hits;
        wxGlobalSearchItem item;
        if (!handler.BeginSearch())
            return hits;
        while (handler.FindNext(text, wxArrayString(), flags, item))
        {
            // Field 0 is the file name and is checked separately below; the others are joined with
            // a ";" after each. The fields "Description", "2", "0", "0" and an empty one give
            // "Description;2;0;0;;". For a project note the subcategory is empty, which gives the
            // leading ";" in "Notes ;-1;0;0;Title;".
            const wxArrayString fields = qmSearchHandler::ParseItemLocation(item.GetLocation());
            wxString location;
            for (size_t i = 1; i < fields.GetCount(); i++)
                location += fields[i] + wxT(";");
            // The last five letters of the category are enough to tell "Plotweave Cards" from
            // "Plotweave Notes".
            hits.push_back((item.GetCategory().Right(5) + wxT(" ") + location + wxT(" ") + item.GetContext())
                               .ToStdString());
            EXPECT_EQ(document.GetFilename(), fields[0]);
        }
        return hits;
    }

    qmPlotweaveDocument document;
    qmPlotweaveLevel* level;
    int lastId = 0;
};

using PlotweaveSearchHits = std::vector<std::string>;
} // namespace

TEST(PlotweaveSearch, CardFieldsInOrderWithOccurrences)
{
    PlotweaveSearchOutline outline;
    // Track 1 column 0 comes after all of track 0.
    qmPlotweaveCard* later = outline.AddCard(1, 0, wxT("A cat."));
    // Added second, so its id is 2, yet its hits are expected first because track 0 is searched
    // before track 1.
    qmPlotweaveCard* first = outline.AddCard(0, 2, wxT("Cat and cat"));
    // Holds no "cat"; it is there for the overlapping search below, where "cc" matches at
    // positions 0 and 1.
    outline.AddCard(0, 3, wxT("ccc"));
    // The temporary vector lives to the end of the statement, long enough for wxArrayString to
    // copy the strings out of it.
    first->SetPlayers(wxArrayString(2, std::vector<wxString>{wxT("Ann"), wxT("Anna")}.data()));
    first->SetTags(wxArrayString(1, std::vector<wxString>{wxT("catalogue")}.data()));
    // The context of a hit is the sentence around it with line breaks turned into spaces: "First."
    // is left out and "cat\nthird" becomes "cat third".
    later->GetAnnotations().AddTextNote(wxT("A cat note"), wxT("First. Second cat\nthird"));
    outline.document.GetProjectNotes().AddTextNote(wxT("Title with cat"), wxT("Plain cat"));

    // Cards come track by track, with their fields in a fixed order, and project notes last, with
    // -1 in place of a card id. The number after the id counts the occurrences within a field, so
    // "Cat and cat" gives 2;0 and 2;1. Case is ignored unless a flag asks for it.
    EXPECT_EQ((PlotweaveSearchHits{
                  "Cards Description;2;0;0;; Cat and cat",
                  "Cards Description;2;1;0;; Cat and cat",
                  "Cards Tags;2;0;0;; catalogue",
                  "Cards Description;1;0;0;; A cat.",
                  "Cards Annotation;1;0;0;Title; A cat note",
                  "Cards Annotation;1;0;0;Text; Second cat third",
                  "Notes ;-1;0;0;Title; Title with cat",
                  "Notes ;-1;0;0;Text; Plain cat",
              }),
              outline.Search(wxT("cat")));

    // Overlapping hits; one players hit for Ann and Anna.
    EXPECT_EQ((PlotweaveSearchHits{"Cards Description;3;0;0;; ccc", "Cards Description;3;1;0;; ccc"}),
              outline.Search(wxT("cc")));
    EXPECT_EQ((PlotweaveSearchHits{"Cards Players;2;0;0;; Ann"}), outline.Search(wxT("Ann")));

    // Disabled subcategories and categories are passed over.
    EXPECT_EQ((PlotweaveSearchHits{"Cards Tags;2;0;0;; catalogue", "Notes ;-1;0;0;Text; Plain cat"}),
              outline.Search(wxT("cat"), 0, [](qmPlotweaveSearchHandler& handler) {
                  // Of the eight hits above this leaves one for the cards, the tags, and one for
                  // the notes, the text.
                  handler.SetSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Description"), false);
                  handler.SetSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Annotation"), false);
                  handler.SetSubcategoryEnabled(wxT("Plotweave Notes"), wxT("Title"), false);
              }));
    // Only the capital "Cat" at the start of the summary passes: its second "cat" and "A cat."
    // differ in case, and "catalogue" is neither the same case nor a whole word.
    EXPECT_EQ((PlotweaveSearchHits{"Cards Description;2;0;0;; Cat and cat"}),
              outline.Search(wxT("Cat"), wxGLOBAL_SEARCH_MATCH_CASE | wxGLOBAL_SEARCH_WHOLE_WORD,
                             [](qmPlotweaveSearchHandler& handler) {
                                 handler.SetCategoryEnabled(wxT("Plotweave Notes"), false);
                             }));
}

TEST(PlotweaveSearch, ContentIsSearchedAsPlainTextAndWholeWords)
{
    PlotweaveSearchOutline outline;
    // The "cat" inside "cathedral" is no whole word and isn't counted either: the separate word
    // after it is still occurrence 0.
    qmPlotweaveCard* card = outline.AddCard(0, 0, wxT("cathedral cat"));
    card->SetContent(wxT("<?xml version=\"1.0\"?><richtext><paragraphlayout><paragraph><text>The cat sat"
                         "</text></paragraph></paragraphlayout></richtext>"));
    const PlotweaveSearchHits hits = outline.Search(wxT("cat"), wxGLOBAL_SEARCH_WHOLE_WORD);
    ASSERT_EQ(2u, hits.size());
    EXPECT_EQ("Cards Description;1;0;0;; cathedral cat", hits[0]);
    // A position of 0 means the hit starts with this text; the context after it is left open,
    // except that it may hold no markup.
    EXPECT_EQ(0u, hits[1].find("Cards Content;1;0;0;; ")) << hits[1];
    EXPECT_EQ(std::string::npos, hits[1].find('<')) << hits[1];
}

TEST(PlotweaveSearch, AnEditIsFoundByTheNextSearchAndUndoTakesItBack)
{
    PlotweaveSearchOutline outline;
    // The test undoes and redoes through the command processor, so the document must have one.
    if (!outline.document.GetCommandProcessor())
        outline.document.InitNewContents(0);
    qmPlotweaveCard* card = outline.AddCard(0, 1, wxT("The ferry"));
    card->SetContent(wxT("Anna waited below the rocks."));
    outline.AddCard(1, 0, wxT("Gulls"));
    EXPECT_EQ((PlotweaveSearchHits{"Cards Content;1;0;0;; Anna waited below the rocks."}), outline.Search(wxT("ANNA")));
    EXPECT_TRUE(outline.Search(wxT("lighthouse")).empty());

    // The copy keeps the card as it was and has to be taken before the edit. SubmitCardChange
    // receives it along with the card already changed, and Undo brings the old text back.
    qmPlotweaveCard* previous = new qmPlotweaveCard(*card);
    card->SetSummary(wxString::FromUTF8("The Lighthouse at \xc3\x89tretat"));
    card->SetContent(wxT("Nobody waited."));
    outline.document.SubmitCardChange(outline.level, card, previous, wxT("Edit Card"), true);
    EXPECT_EQ((PlotweaveSearchHits{"Cards Description;1;0;0;; The Lighthouse at \xc3\x89tretat"}),
              outline.Search(wxT("lighthouse")));
    // The bytes c3 a9 are the small "é" and the summary has the capital, c3 89, so ignoring case
    // has to work beyond ASCII too.
    EXPECT_EQ(1u, outline.Search(wxString::FromUTF8("\xc3\xa9tretat")).size());
    // The new content no longer names her, so a hit here would come from text kept from before the
    // edit.
    EXPECT_TRUE(outline.Search(wxT("anna")).empty());

    ASSERT_TRUE(outline.document.GetCommandProcessor()->Undo());
    EXPECT_TRUE(outline.Search(wxT("lighthouse")).empty());
    EXPECT_EQ((PlotweaveSearchHits{"Cards Content;1;0;0;; Anna waited below the rocks."}), outline.Search(wxT("anna")));
    ASSERT_TRUE(outline.document.GetCommandProcessor()->Redo());
    EXPECT_EQ(1u, outline.Search(wxT("LIGHTHOUSE")).size());

    // A direct edit, as the card panes make while typing.
    outline.level->GetTrack(1)->GetCards().GetFirst()->GetData()->SetSummary(wxT("Gulls over the lighthouse"));
    // Two hits: the redone summary and the gulls card. The latter was changed without a command,
    // so refreshing the searched text on submitted changes alone would miss it.
    EXPECT_EQ(2u, outline.Search(wxT("lighthouse"), wxGLOBAL_SEARCH_WHOLE_WORD).size());
}

TEST(PlotweaveSearch, NothingWithoutADocumentAndShowingNeedsAnOpenOutline)
{
    PlotweaveSearchTestHandler handler(nullptr);
    handler.InitCategories();
    // Beginning succeeds even without a document; it is FindNext that reports that there is
    // nothing to find.
    ASSERT_TRUE(handler.BeginSearch());
    wxGlobalSearchItem item;
    EXPECT_FALSE(handler.FindNext(wxT("x"), wxArrayString(), 0, item));
    item.SetCategory(wxT("Plotweave Cards"));
    // This location has four fields where a full one has six, so it must be refused without
    // reading the absent ones.
    item.SetLocation(wxT("/none|Description|1|0"));
    EXPECT_FALSE(handler.GoToItem(item));
    // Now all six fields are there, the last one empty, so the refusal comes from the lack of an
    // open outline and not from the format.
    item.SetLocation(wxT("/none|Description|1|0|0|"));
    EXPECT_FALSE(handler.GoToItem(item));
    EXPECT_TRUE(handler.HasSubcategoryIcon(wxT("Plotweave Cards"), wxT("Setting")));
    EXPECT_FALSE(handler.HasSubcategoryIcon(wxT("Plotweave Notes"), wxT("Title")));
    EXPECT_TRUE(handler.GetSubcategoryIcon(wxT("Plotweave Cards"), wxT("Tags")).IsOk());
    EXPECT_TRUE(handler.GetCategoryIcon(wxT("Plotweave Notes")).IsOk());
    // An unknown category gives an invalid bitmap, which callers can detect with IsOk.
    EXPECT_FALSE(handler.GetCategoryIcon(wxT("Other")).IsOk());
}

// A hand-run figure, not a timed test:
//   qm_mainwindow_tests --gtest_also_run_disabled_tests --gtest_filter='*PlotweaveSearchBenchmark*'
TEST(PlotweaveSearchBenchmark, DISABLED_TenAndTwentyThousandCardsOneHitEach)
{
    // Twice the cards should take about twice the time.
    for (int columns : {5000, 10000})
    {
        PlotweaveSearchOutline outline;
        // The helper's four columns are too few here. With two tracks, 5000 columns hold 10000
        // cards and 10000 columns hold 20000.
        outline.level->GetColumns().SetCount(columns);
        for (int column = 0; column < columns; column++)
            for (int track = 0; track < 2; track++)
                outline.AddCard(track, column, wxString::Format(wxT("Scene %d where the heroine waits"), column));
        // The clock starts once the cards exist, so it covers the search and the flattening of its
        // hits but not the building of the outline.
        const auto start = std::chrono::steady_clock::now();
        const PlotweaveSearchHits hits = outline.Search(wxT("heroine"));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(size_t(2 * columns), hits.size());
        std::printf("search over %d cards: %.3f s\n", 2 * columns, seconds);
    }
}

namespace
{
// The outliner's answers as text controls and a call log: showing a card in a pane fills the pane from the
// card; the annotation pane shows the annotation asked for; the notes pane the project note.
class PlotweaveSearchTestPanes : public qmFindOutlineHooks
{
public:
    // The controls belong to the parent window, which deletes them. The hooks are global, so one
    // object of this class at a time can be in use.
    PlotweaveSearchTestPanes(wxWindow* parent, qmPlotweaveDocument* document) : m_document(document)
    {
        for (wxTextCtrl*& pane : panes)
            pane = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        qmSetFindOutlineHooks(this);
    }
    // Touches only the global hook and not the controls, so it may run after the parent window has
    // deleted them.
    ~PlotweaveSearchTestPanes() override { qmSetFindOutlineHooks(nullptr); }

    // Panes 1 to 3 map to controls 0 to 2; for another number, such as the 0 used for tags, null
    // says that there is no text to select in. Control 2 is returned here but filled only by
    // ShowAnnotation.
    wxTextEntryBase* ShowCardInPane(qmMainFrame*, qmPlotweaveCard* card, int pane) override
    {
        log.push_back("pane " + std::to_string(pane));
        shown = card;
        panes[0]->ChangeValue(card->GetSummary());
        panes[1]->ChangeValue(card->GetContent());
        return pane >= 1 && pane <= 3 ? panes[pane - 1] : nullptr;
    }
    void ShowAnnotation(qmMainFrame*, int index) override
    {
        log.push_back("annotation " + std::to_string(index));
        // Reads the card that ShowCardInPane remembered, so that call has to come first; before it
        // the pointer is null.
        panes[2]->ChangeValue(shown->GetAnnotations().GetNoteText(index));
    }
    void ShowCard(qmMainFrame*, qmPlotweaveCard*, int pane) override
    {
        log.push_back("card in pane " + std::to_string(pane));
    }
    void ShowLevel(qmMainFrame*, qmPlotweaveLevel*) override { log.push_back("level"); }
    bool SelectPage(qmMainFrame*, const wxString& name) override
    {
        log.push_back("page " + name.ToStdString());
        return true;
    }
    // Project notes have the fourth control to themselves; it is returned so that the occurrence
    // can be selected in it.
    wxTextEntryBase* ShowProjectNote(qmMainFrame*, int index) override
    {
        log.push_back("note " + std::to_string(index));
        panes[3]->ChangeValue(m_document->GetProjectNotes().GetNoteText(index));
        return panes[3];
    }

    // The log since the last call and the selection of the pane selected last ("" when none).
    std::string Take(int pane)
    {
        std::string text;
        for (const std::string& entry : log)
            text += (text.empty() ? "" : ", ") + entry;
        // Emptying the log makes each expectation see only the calls since the one before.
        log.clear();
        long from = 0, to = 0;
        // Reads the control the caller names, whether or not the last hit used it. Without a
        // selection both ends equal the insertion point, so a freshly filled control gives 0-0.
        panes[pane]->GetSelection(&from, &to);
        return text + " | " + std::to_string(from) + "-" + std::to_string(to);
    }

    wxTextCtrl* panes[4];
    qmPlotweaveCard* shown = nullptr;
    std::vector<std::string> log;

private:
    qmPlotweaveDocument* m_document;
};
} // namespace

TEST(PlotweaveSearch, HitsAreShownInTheirPanesWithTheOccurrenceSelected)
{
    // Declared first, so it is destroyed after the other local objects.
    pmProjectManager projects;
    PlotweaveSearchOutline outline;
    qmPlotweaveCard* card = outline.AddCard(0, 1, wxT("Cat and cat"));
    // The picture takes index 0 and has no text to search, so the text note's index 1 shows that
    // indexes count every annotation and not just the searchable ones.
    card->GetAnnotations().AddImageNote(wxT("Picture"));
    card->GetAnnotations().AddTextNote(wxT("Note"), wxT("One cat here"));
    card->SetTags(wxArrayString(1, std::vector<wxString>{wxT("catalogue")}.data()));
    outline.document.GetProjectNotes().AddTextNote(wxT("Idea"), wxT("a cat idea"));
    auto* frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                                  wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
    frame->Show();
    auto* dialogStandIn = new wxWindow(frame, wxID_ANY);
    PlotweaveSearchTestPanes panes(frame, &outline.document);
    auto* documents = new wxDocManager(0, false);
    // Showing a hit needs its document to be open, so it is listed with a document manager.
    documents->AddDocument(&outline.document);

    PlotweaveSearchTestHandler handler(&outline.document);
    handler.SetWindow(dialogStandIn);
    handler.InitCategories();
    ASSERT_TRUE(handler.BeginSearch());
    std::vector<wxGlobalSearchItem> hits;
    wxGlobalSearchItem item;
    item.SetSearchText(wxT("cat"));
    while (handler.FindNext(wxT("cat"), wxArrayString(), 0, item))
        hits.push_back(item);
    // Two hits in the summary, then one each in the annotation's text, the tags and the project
    // note's text; the checks below use them by these positions.
    ASSERT_EQ(5u, hits.size());

    // The second "cat" of the summary.
    EXPECT_TRUE(handler.GoToItem(hits[1]));
    // "Cat and " takes positions 0 to 7, so the second occurrence is selected as 8-11.
    EXPECT_EQ("level, pane 1, card in pane 1 | 8-11", panes.Take(0));
    // The text annotation after the picture.
    EXPECT_TRUE(handler.GoToItem(hits[2]));
    EXPECT_EQ("level, pane 3, annotation 1, card in pane 3 | 4-7", panes.Take(2));
    // Tags have no text pane: their page is selected.
    EXPECT_TRUE(handler.GoToItem(hits[3]));
    // The 4-7 is left over from the annotation hit before: showing the tags must not touch that
    // selection.
    EXPECT_EQ("level, pane 0, page Tags | 4-7", panes.Take(2));
    // A project note's text.
    EXPECT_TRUE(handler.GoToItem(hits[4]));
    // In "a cat idea" the word starts at position 2. No level or card is shown for a project note,
    // only its page and the note.
    EXPECT_EQ("page Notes, note 0 | 2-5", panes.Take(3));

    // The occurrence is no longer in the text: the card is shown without a selection.
    card->SetSummary(wxT("A dog"));
    // The stored hit still counts as shown, since its card exists, but the final "card in pane 1"
    // call is missing because nothing was selected.
    EXPECT_TRUE(handler.GoToItem(hits[1]));
    EXPECT_EQ("level, pane 1 | 0-0", panes.Take(0));

    // The document is a member of the outline helper, not allocated on its own. It has to leave
    // the manager first, because the manager's destructor closes and deletes the documents it
    // still lists.
    documents->RemoveDocument(&outline.document);
    delete documents;
    // Destroy only schedules a top-level window for deletion; the idle processing that follows
    // carries it out while the document still exists.
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
