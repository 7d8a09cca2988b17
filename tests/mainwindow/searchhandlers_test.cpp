/*
 * Runs the search handlers for books, outline tables and scraps against data kept in memory, and
 * checks both the hits they report and whether a hit still leads back to its source. The shared
 * Search helper gives a handler its window, begins the search and collects hits until none is
 * left. GoToItem takes the way back: it gets a location of fields parted by bars, as a hit
 * carries, and must refuse it when the open book, outline or scrap no longer agrees. Handlers find
 * their data through hooks, a finder function or the latest project manager, so each test sets
 * these up before it searches.
 */
#include "toolhost/accessors.h"
#include "mainwindow/booksearch.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/scrapsearch.h"
#include "mainwindow/tablesearch.h"
#include "outline/model/defaultschemas.h"
#include "outline/model/document.h"
#include "outline/structure/dbinterface.h"
#include "projects/document.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "recorddb/database.h"
#include "recorddb/record.h"
#include "recorddb/schema.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

namespace
{
// A main window with a child window standing for the search dialog (the handlers reach the main window
// through their window's parent).
struct SearchHandlerWindow
{
    SearchHandlerWindow()
    {
        // Conversion between wide and narrow strings follows LC_CTYPE, and Search converts every
        // hit to a std::string. The other locale categories, such as the number format, keep their
        // setting.
        std::setlocale(LC_CTYPE, "C.UTF-8");
        frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                                wxSize(400, 300), wxDEFAULT_FRAME_STYLE);
        // A child of the frame, which deletes it, so the destructor has nothing to do for it.
        dialogStandIn = new wxWindow(frame, wxID_ANY);
    }
    ~SearchHandlerWindow()
    {
        // Destroy only schedules a top-level window for deletion, and the idle pass carries it
        // out. Both run in the destructor body, before the members go, so the frame is deleted
        // while the project manager still lives.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Every hit as "category|location|context".
    std::vector<std::string> Search(qmSearchHandler& handler, const wxString& text, int flags = 0)
    {
        // Set on each search, so a test that only searches need not give the handler a window
        // itself.
        handler.SetWindow(dialogStandIn);
        std::vector<std::string> hits;
        // A handler that refuses to begin gives the same empty list as one that finds nothing. A
        // test that must tell the two apart calls BeginSearch itself.
        if (!handler.BeginSearch())
            return hits;
        wxGlobalSearchItem item;
        // One item is filled again for each hit, so its texts are copied out before the next call.
        // The limit of 100 ends the loop even if a handler never stops answering; as FindNext
        // stands first in the condition, a hit number 101 would be fetched and dropped.
        while (handler.FindNext(text, wxArrayString(), flags, item) && hits.size() < 100)
            hits.push_back((item.GetCategory() + "|" + item.GetLocation() + "|" + item.GetContext()).ToStdString());
        return hits;
    }

    // Made with the window and destroyed after the frame. A manager that a test makes later takes
    // its place for the handlers.
    pmProjectManager manager;
    qmMainFrame* frame = nullptr;
    wxWindow* dialogStandIn = nullptr;
};

// A notebook of three entries and a journal of one, as the book tools would answer.
class SearchHandlerBooks : public qmBookSearchHooks
{
public:
    // The hooks hold a plain pointer to this object, so it registers itself here and takes itself
    // out in the destructor. The tests declare it after the window, so it is gone before the frame
    // is destroyed.
    SearchHandlerBooks() { qmSetBookSearchHooks(this); }
    ~SearchHandlerBooks() override { qmSetBookSearchHooks(nullptr); }

    wxString GetOpenBookPath(qmMainFrame*, bool journal) override
    {
        // An empty path means that no such book is open; a test closes a book by clearing its
        // path.
        return journal ? journalPath : notebookPath;
    }
    bool GetEntryNames(qmMainFrame*, bool journal, wxArrayString& names) override
    {
        // The map runs in key order, so entries are named, and their hits expected, in the order
        // 0001, 0002, 0003.
        for (const auto& entry : journal ? journalPages : notebookPages)
            names.Add(entry.first);
        return true;
    }
    bool ReadEntryPage(qmMainFrame*, bool journal, const wxString& entry, wxString& page) override
    {
        const auto& pages = journal ? journalPages : notebookPages;
        auto found = pages.find(entry);
        // The text "unreadable" marks an entry that is listed by GetEntryNames but cannot be read.
        // The search must pass over it and go on to the journal, and page is left as it was.
        if (found == pages.end() || found->second == "unreadable")
            return false;
        page = found->second;
        return true;
    }
    wxTextEntryBase* ShowEntry(qmMainFrame*, bool, const wxString& entry) override
    {
        // Kept so that a test can see which entry was asked for.
        shownEntry = entry;
        // Always looks in the notebook, whichever book is asked for, and needs editor to be set
        // first. ChangeValue sets the text without sending a text event.
        editor->ChangeValue(notebookPages[entry]);
        return editor;
    }

    // The bar in the name is also the separator of a location, so the location must carry it as
    // "\|" to be split correctly later.
    wxString notebookPath = wxT("/books/ideas|1.qmn");
    wxString journalPath = wxT("/books/diary.qmj");
    // One entry without a match, one with three matches and one that fails to be read.
    std::map<wxString, wxString> notebookPages{
        {wxT("0001"), wxT("No match here.")},
        {wxT("0002"), wxT("A cat. Another cat. The last cat.")},
        {wxT("0003"), wxT("unreadable")},
    };
    std::map<wxString, wxString> journalPages{{wxT("2026-12-14"), wxT("Fed the cat today.")}};
    // Made by the test as a child of the main window, which owns it.
    wxTextCtrl* editor = nullptr;
    wxString shownEntry;
};
} // namespace

// The last number in each location counts the matches within one entry from 0. For entry 0002 the
// context begins at the sentence that holds the match and runs to the end of the page, so hit 1
// starts at "Another cat." and hit 2 at "The last cat.".
TEST(BookSearch, EveryOccurrenceOfEveryEntryNotebooksFirst)
{
    SearchHandlerWindow window;
    SearchHandlerBooks books;
    qmNotebookSearchHandler handler;
    handler.InitCategories();
    EXPECT_EQ((std::vector<std::string>{"Notebooks|/books/ideas\\|1.qmn|Notebook|0002|0|A cat. Another cat. The last cat.",
                                        "Notebooks|/books/ideas\\|1.qmn|Notebook|0002|1|Another cat. The last cat.",
                                        "Notebooks|/books/ideas\\|1.qmn|Notebook|0002|2|The last cat.",
                                        "Journals|/books/diary.qmj|Journal|2026-12-14|0|Fed the cat today."}),
              window.Search(handler, wxT("cat")));

    // Switching off one category leaves the other: of the four hits only the journal's remains.
    // With both off there is none.
    handler.SetCategoryEnabled(wxT("Notebooks"), false);
    EXPECT_EQ(1u, window.Search(handler, wxT("cat")).size());
    handler.SetCategoryEnabled(wxT("Journals"), false);
    EXPECT_TRUE(window.Search(handler, wxT("cat")).empty());

    // No book open: nothing found.
    handler.InitCategories();
    // An empty path is how the hooks report a closed book. The pages are still in the maps, so a
    // handler that skipped the path check would find them.
    books.notebookPath.clear();
    books.journalPath.clear();
    EXPECT_TRUE(window.Search(handler, wxT("cat")).empty());
}

// The item is built by hand, so going to a hit rests on its search text and location alone,
// without a search before it.
TEST(BookSearch, AHitIsShownOnlyInTheBookItCameFrom)
{
    SearchHandlerWindow window;
    SearchHandlerBooks books;
    // Has to exist before GoToItem, since ShowEntry writes the page into it and hands it back for
    // the selection.
    books.editor = new wxTextCtrl(window.frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE);
    qmNotebookSearchHandler handler;
    handler.SetWindow(window.dialogStandIn);
    wxGlobalSearchItem item;
    item.SetSearchText(wxT("cat"));
    item.SetLocation(wxT("/books/ideas\\|1.qmn|Notebook|0002|2"));
    ASSERT_TRUE(handler.GoToItem(item));
    EXPECT_EQ("0002", books.shownEntry);
    long from = 0, to = 0;
    books.editor->GetSelection(&from, &to);
    // Occurrence 2 is the third match. "A cat. " takes 7 characters and "Another cat. " 13, so the
    // last sentence starts at 20; "The last " adds 9, which gives 29, and three letters end at 32.
    EXPECT_EQ(29, from);
    EXPECT_EQ(32, to);

    // Another notebook open since the search, or a broken location: not shown.
    books.notebookPath = wxT("/books/other.qmn");
    EXPECT_FALSE(handler.GoToItem(item));
    // The path now agrees with the open book, but the occurrence number is left out, so the
    // refusal comes from the form of the location.
    item.SetLocation(wxT("/books/other.qmn|Notebook|0002"));
    EXPECT_FALSE(handler.GoToItem(item));
}

namespace
{
// The finder is a plain function without state of its own, so the outline of the running test is
// passed through this variable. Only one SearchHandlerOutline can be in use at a time.
qmPlotweaveDocument* g_searchHandlerDocument = nullptr;

qmPlotweaveDocument* SearchHandlerDocumentFinder(qmMainFrame*)
{
    return g_searchHandlerDocument;
}

// An outline with the record database of the outliner, shown in the main window.
struct SearchHandlerOutline
{
    SearchHandlerOutline()
    {
        qmInstallPlotweaveDBInterface();
        document = new qmPlotweaveDocument;
        // Brings in the schemas, among them the Characters and Locations tables to which the tests
        // append records.
        document->CreateDefaultSchemas();
        // The first field of every location expected from the tables handler.
        document->SetFilename(wxT("/tmp/story.qmo"));
        g_searchHandlerDocument = document;
        qmSetPlotweaveDocumentFinder(SearchHandlerDocumentFinder);
    }
    ~SearchHandlerOutline()
    {
        // The finder is removed and the pointer cleared before the delete, so nothing can reach a
        // freed outline through them.
        qmSetPlotweaveDocumentFinder(nullptr);
        g_searchHandlerDocument = nullptr;
        delete document;
    }

    void AddRecord(const wxString& table, const std::vector<std::pair<const char*, const char*>>& values)
    {
        wbRecord record;
        for (const auto& value : values)
            record.SetValue(value.first, value.second);
        // A negative result means that the record was not added; 0 is valid, as the first record
        // of a table. ASSERT leaves only this function, so the calling test runs on after a
        // failure.
        ASSERT_GE(document->GetDatabase().AppendRecord(table, record), 0);
    }

    qmPlotweaveDocument* document = nullptr;
};
} // namespace

// Records are numbered from 0 within their own table. A location names the outline file, the
// category, the table, the record and the field, and the context is the whole value.
TEST(TablesSearch, OneHitPerRecordSchemaByTable)
{
    SearchHandlerWindow window;
    SearchHandlerOutline outline;
    // Both values contain "cat", which shows that a record is reported once, by its first matching
    // field.
    outline.AddRecord(wxT("Characters"), {{"Name", "Tomcat Jones"}, {"Description", "A cat burglar"}});
    outline.AddRecord(wxT("Characters"), {{"Name", "Anna"}, {"Description", "Keeps a cat"}});
    outline.AddRecord(wxT("Locations"), {{"Name", "Catford"}});
    qmTablesSearchHandler handler;
    handler.SetWindow(window.dialogStandIn);
    handler.InitCategories();

    wxArrayString schemas;
    ASSERT_TRUE(handler.GetSubcategories(wxT("Plotweave Tables"), schemas));
    EXPECT_NE(wxNOT_FOUND, schemas.Index(wxT("Characters")));
    // A category that is not the handler's own is refused.
    EXPECT_FALSE(handler.GetSubcategories(wxT("Other"), schemas));

    const std::vector<std::string> hits = window.Search(handler, wxT("cat"));
    ASSERT_EQ(3u, hits.size());
    // The first record's first matching value only; then the next record.
    EXPECT_EQ("Plotweave Tables|/tmp/story.qmo|Plotweave Tables|Characters|0|Name|Tomcat Jones", hits[0]);
    EXPECT_EQ("Plotweave Tables|/tmp/story.qmo|Plotweave Tables|Characters|1|Description|Keeps a cat", hits[1]);
    EXPECT_EQ("Plotweave Tables|/tmp/story.qmo|Plotweave Tables|Locations|0|Name|Catford", hits[2]);
    // With whole words "Tomcat" no longer counts, so record 0 is now reported by its Description,
    // "A cat burglar". "Catford" drops out, and Anna's record makes the second hit.
    const std::vector<std::string> wholeWords = window.Search(handler, wxT("cat"), wxGLOBAL_SEARCH_WHOLE_WORD);
    ASSERT_EQ(2u, wholeWords.size());
    EXPECT_EQ("Plotweave Tables|/tmp/story.qmo|Plotweave Tables|Characters|0|Description|A cat burglar", wholeWords[0]);

    handler.SetCategoryEnabled(wxT("Plotweave Tables"), false);
    EXPECT_TRUE(window.Search(handler, wxT("cat")).empty());

    // A hit of an outline that is no longer shown is not shown.
    wxGlobalSearchItem item;
    item.SetCategory(wxT("Plotweave Tables"));
    item.SetLocation(wxT("/tmp/other.qmo|Plotweave Tables|Characters|0|Name"));
    EXPECT_FALSE(handler.GoToItem(item));
    EXPECT_TRUE(handler.GetSubcategoryIcon(wxT("Plotweave Tables"), wxT("Characters")).IsOk());

    // The results list holds pictures of one size: a schema picture of any size is fitted to it.
    wbSchema* schema = outline.document->GetDatabase().GetSchema(wxT("Characters"));
    ASSERT_TRUE(schema);
    // Neither square nor of a listed size, so only fitting can give the 16 by 16 picture and the
    // 24 by 24 one asked for by size.
    SetSchemaIcon(*schema, wxImage(300, 200));
    EXPECT_EQ(wxSize(16, 16), handler.GetSubcategoryIcon(wxT("Plotweave Tables"), wxT("Characters")).GetSize());
    EXPECT_EQ(wxSize(24, 24),
              handler.GetSizedSubcategoryIcon(wxT("Plotweave Tables"), wxT("Characters"), 24).GetSize());
}

// No finder is registered here, so the handler gets no outline: no table names and no hits. The
// category picture does not depend on one and is still there.
TEST(TablesSearch, WithoutAnOutlineNothingIsFound)
{
    SearchHandlerWindow window;
    qmTablesSearchHandler handler;
    handler.SetWindow(window.dialogStandIn);
    wxArrayString schemas;
    EXPECT_FALSE(handler.GetSubcategories(wxT("Plotweave Tables"), schemas));
    EXPECT_TRUE(window.Search(handler, wxT("cat")).empty());
    EXPECT_TRUE(handler.GetCategoryIcon(wxT("Plotweave Tables")).IsOk());
}

namespace
{
// A scrap whose content answers FindText as a note does (bit 0 of the flags ignores case).
class SearchHandlerScrap : public pmDocument
{
public:
    SearchHandlerScrap(const wxString& title, const wxString& content) : pmDocument(title), m_content(content) {}
    long FindText(const wxString& text, int flags) override
    {
        // Gives the position of the first match or -1, without regard to word bounds: "cat" in "A
        // concatenation." is found at 5.
        return (flags & 1) ? long(m_content.Lower().Find(text.Lower())) : long(m_content.Find(text));
    }
    bool WriteHtmlBody(wxTextOutputStream&, int) override { return true; }

private:
    wxString m_content;
};

// The project tree as a list in tree order: the root, then the scraps; numbered from 1.
class SearchHandlerProjects : public pmProjectManager
{
public:
    // The root takes index 0, so a document with number n stands at index n - 1 and the first
    // scrap added has number 2.
    SearchHandlerProjects() { documents.push_back(GetRootDocument()); }
    ~SearchHandlerProjects() override
    {
        // The root document is the manager's own.
        for (size_t i = 1; i < documents.size(); i++)
            delete documents[i];
    }
    pmDocument* Add(const wxString& title, const wxString& content, const wxString& file)
    {
        auto* scrap = new SearchHandlerScrap(title, content);
        scrap->SetFilename(file);
        // The list takes ownership; the destructor deletes everything after the root.
        documents.push_back(scrap);
        return scrap;
    }
    bool NumberDocuments() override
    {
        // Numbers come from the position alone and are set anew on every call.
        for (size_t i = 0; i < documents.size(); i++)
            documents[i]->SetFileId(long(i + 1));
        return true;
    }
    pmDocument* FindDocumentByNumber(int number) override
    {
        for (pmDocument* document : documents)
            if (document->GetFileId() == number)
                return document;
        return nullptr;
    }
    pmDocument* GetNextDocument(pmDocument* document, pmDocument*) override
    {
        // The bound keeps i + 1 inside the list. The last document, like one that is not in the
        // list, has no next, and this ends a walk through the tree.
        for (size_t i = 0; i + 1 < documents.size(); i++)
            if (documents[i] == document)
                return documents[i + 1];
        return nullptr;
    }
    bool ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow*, bool, pmDocument*) override
    {
        // Only noted, so a test can compare it with the document it expects.
        shown = document;
        return true;
    }

    std::vector<pmDocument*> documents;
    pmDocument* shown = nullptr;
};
} // namespace

// The four scraps cover the cases: a match in title and content, in the content only, in the title
// only, and none. The context of a hit is the title even where only the content matched, as for
// "Dogs".
TEST(ScrapSearch, OneHitPerScrapTitleThenContent)
{
    SearchHandlerWindow window;
    // The most recently made manager is the one the handlers reach.
    SearchHandlerProjects projects;
    projects.Add(wxT("Cat notes"), wxT("The cat sat."), wxT("doc-1.txt"));
    projects.Add(wxT("Dogs"), wxT("A concatenation."), wxT("doc-2.txt"));
    projects.Add(wxT("Concat ideas"), wxT("Nothing."), wxT("doc-3.txt"));
    projects.Add(wxT("Birds"), wxT("None."), wxT("doc-4.txt"));
    qmScrapSearchHandler handler;
    handler.InitCategories();

    EXPECT_EQ((std::vector<std::string>{"Scraps|doc-1.txt|Scraps|2|Cat notes", "Scraps|doc-2.txt|Scraps|3|Dogs",
                                        "Scraps|doc-3.txt|Scraps|4|Concat ideas"}),
              window.Search(handler, wxT("cat")));
    // Whole words hold for the title only: the content still matches inside "concatenation".
    EXPECT_EQ((std::vector<std::string>{"Scraps|doc-1.txt|Scraps|2|Cat notes", "Scraps|doc-2.txt|Scraps|3|Dogs"}),
              window.Search(handler, wxT("cat"), wxGLOBAL_SEARCH_WHOLE_WORD));
    // With case kept, only the title "Cat notes" matches; the others have "cat" in small letters.
    EXPECT_EQ(1u, window.Search(handler, wxT("Cat"), wxGLOBAL_SEARCH_MATCH_CASE).size());

    wxGlobalSearchItem item;
    // Number 3 is the third document, root included, hence documents[2]. The file name must agree
    // as well, as the next location shows.
    item.SetLocation(wxT("doc-2.txt|Scraps|3"));
    EXPECT_TRUE(handler.GoToItem(item));
    EXPECT_EQ(projects.documents[2], projects.shown);
    // The number now belongs to another file: not shown.
    item.SetLocation(wxT("doc-9.txt|Scraps|3"));
    EXPECT_FALSE(handler.GoToItem(item));

    handler.SetCategoryEnabled(wxT("Scraps"), false);
    // Asked directly, since Search would return an empty list either way.
    EXPECT_FALSE(handler.BeginSearch());
}
