// The export wizard of the scrapbook, the journal and the notebook, driven through its buttons.
#include "../scrapbook/scrapbooktestsupport.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookselectionpanel.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "filesets/projectexportwizard.h"
#include "projects/projectroots.h"
#include "scrapbook/scrapselectionpanel.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/cshelp.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/ffile.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/zipstrm.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>

namespace
{
// Reads the whole file as UTF-8. A file that cannot be opened or read gives an empty string, not a
// test failure, so a check that some words are absent proves nothing by itself; the tests pair it
// with a check that other words are there.
std::string ExportWizardReadFile(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return std::string();
    return text.utf8_string();
}

// Settings of the export's own (the help compiler's folder), for the help formats.
class ExportWizardSettingsHost : public qmSettingsHost
{
public:
    // Installs itself as the settings host for its lifetime and keeps the host it displaced, which
    // the destructor puts back. Nested instances must therefore end in the reverse order of their
    // creation, as local variables do.
    ExportWizardSettingsHost() { m_previous = qmSetSettingsHost(this); }
    ~ExportWizardSettingsHost() override { qmSetSettingsHost(m_previous); }
    qmSettings* GetSettings() const override { return &m_settings; }
    // Mutable because the const GetSettings hands out a non-const pointer to it. It is public so
    // that a test can change a setting while the host is installed.
    mutable qmSettings m_settings;

private:
    qmSettingsHost* m_previous = nullptr;
};

// Each entry returned by GetNextEntry belongs to the caller, so the unique_ptr frees one as it
// takes the next; the null after the last entry ends the loop.
std::vector<std::string> ExportWizardZipEntries(const wxString& path)
{
    std::vector<std::string> names;
    wxFFileInputStream in(path);
    wxZipInputStream zip(in);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        names.push_back(entry->GetName().utf8_string());
    return names;
}

// A scrapbook of two text scraps and a notebook and a journal of three entries, in one temporary folder.
class ExportWizardFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_project = m_world.NewScrapbook("Ideas.qms");
        ASSERT_TRUE(m_project);
        AddScrap("Harbour", "harbour words");
        AddScrap("Lighthouse", "lighthouse words");
        m_project->NumberDocuments();
        // The scrapbook has to be on disk, not only in memory: the wizard is given its file name,
        // and the refusal test compares the file's text before and after an export.
        m_project->SaveWithRetry(m_project->GetFilename());

        m_books = std::make_unique<wxDocManager>();
        // The template registers itself with the manager, which then owns and deletes it, so the
        // pointer is not kept. The two class infos let the manager create the document together
        // with its view, and Start relies on that view being there.
        new wxDocTemplate(m_books.get(), "Notebook", "*.qmn", "", "qmn", "Notebook Doc", "Notebook View",
                          CLASSINFO(qmBookDocument), CLASSINFO(qmNotebookView));
        new wxDocTemplate(m_books.get(), "Journal", "*.qmj", "", "qmj", "Journal Doc", "Journal View",
                          CLASSINFO(qmBookDocument), CLASSINFO(qmJournalView));
        // Both books get three entries, so that the export test can drop the middle one and still
        // have an entry on either side. The pages hold their entry's name, for example "Text of
        // 002" or "Text of 2026-01-02".
        m_notebook = MakeBook("Notes.qmn", {"001", "002", "003"});
        m_journal = MakeBook("Days.qmj", {"2026-01-01", "2026-01-02", "2026-01-03"});
    }
    void TearDown() override
    {
        // The wizard goes first because it was given a view of one of these books, and closing the
        // documents destroys their views. The books are tested for null since TearDown also runs
        // when SetUp stopped at its ASSERT, before the manager was made.
        m_wizard.reset();
        if (m_books)
            m_books->CloseDocuments(true);
    }

    void AddScrap(const wxString& title, const wxString& text)
    {
        // The cast gives null both when no document was created and when the template made another
        // class, so the one ASSERT below covers both cases.
        auto* scrap = wxDynamicCast(
            m_world.m_manager.CreateDocument(title, m_world.m_manager.FindTemplateByTypeName("text-document"),
                                             m_project->GetRootNode(), nullptr, 0),
            qmRichTextScrap);
        ASSERT_TRUE(scrap);
        scrap->Load();
        scrap->SetText(text);
        scrap->Modify(true);
        scrap->Save();
    }
    qmBookDocument* MakeBook(const wxString& name, std::initializer_list<const char*> entries)
    {
        // With wxDOC_SILENT the manager asks nothing and picks the template from the path:
        // "Notes.qmn" becomes a notebook and "Days.qmj" a journal.
        auto* book = wxDynamicCast(m_books->CreateDocument(m_world.m_dir.File(name), wxDOC_NEW | wxDOC_SILENT),
                                   qmBookDocument);
        // ASSERT_TRUE can only be used in a function returning void, so this one records the
        // failure with EXPECT_TRUE and then returns null by hand.
        EXPECT_TRUE(book);
        if (!book)
            return nullptr;
        for (const char* entryName : entries)
        {
            qmBookEntry entry(entryName);
            entry.AddDefaultPage();
            // The entry's name goes into its text, so a search of the exported file tells which
            // entries were included. Page 0 is the default page added just above.
            entry.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value",
                                                                         wxString("Text of ") + entryName);
            EXPECT_TRUE(entry.SaveFile(entry.GetFilePath(book)));
        }
        return book;
    }

    // The wizard of the kind on its start page, as the tools' commands make it (no modal loop).
    qmProjectExportWizard& Start(int kind)
    {
        // A test may call Start repeatedly. The new wizard is constructed before the assignment
        // destroys the old one, and every reference, page or control pointer taken from the
        // earlier wizard is dangling afterwards.
        m_wizard = std::make_unique<qmProjectExportWizard>();
        wxString source = m_project->GetFilename();
        qmBookDocument* book = nullptr;
        if (kind != qmProjectExportWizard::KIND_SCRAPBOOK)
        {
            // Any kind other than scrapbook and journal falls to the notebook. The tests that loop
            // over plain numbers use 1 for the scrapbook, 2 for the journal and 3 for the
            // notebook.
            book = kind == qmProjectExportWizard::KIND_JOURNAL ? m_journal : m_notebook;
            source = book->GetFilename();
        }
        m_wizard->SetFilename(source);
        m_wizard->Create(kind, nullptr, "Export " + wxFileName(source).GetFullName());
        // Only the books have a view to hand over; a scrapbook leaves book null and skips this.
        if (book)
            m_wizard->SetBookView(wxDynamicCast(book->GetFirstView(), qmBookView));
        m_wizard->SwitchToPage(m_wizard->GetStartPage(), true);
        return *m_wizard;
    }
    void Press(int id) { qmClickButton(m_wizard.get(), id); }
    void ChooseFormat(int id)
    {
        auto* radio = wxDynamicCast(m_wizard->FindWindow(id), wxRadioButton);
        ASSERT_TRUE(radio);
        // SetValue changes the button without sending an event, so the wizard would not notice the
        // new format. The event a click would send is built by hand and processed at once, which
        // means its handlers have run when this method returns.
        radio->SetValue(true);
        wxCommandEvent selected(wxEVT_RADIOBUTTON, id);
        selected.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(selected);
    }
    wxString FileText() { return m_wizard->GetFilenamePage()->GetFilenameCtrl()->GetValue(); }
    void SetFileText(const wxString& path) { m_wizard->GetFilenamePage()->GetFilenameCtrl()->SetValue(path); }

    // Members are destroyed from the last to the first, so the wizard goes before the books and
    // the books before the world whose temporary folder holds their files. The raw pointers only
    // borrow documents and must not be deleted here.
    ScrapbookTestWorld m_world;
    pmProject* m_project = nullptr;
    std::unique_ptr<wxDocManager> m_books;
    qmBookDocument* m_notebook = nullptr;
    qmBookDocument* m_journal = nullptr;
    std::unique_ptr<qmProjectExportWizard> m_wizard;
};
} // namespace

TEST_F(ExportWizardFixture, ConstructionAndCurrentWizard)
{
    {
        // A wizard that was only constructed has no pages; they come with Create, so the page
        // getters give null until then.
        qmProjectExportWizard bare;
        EXPECT_TRUE(bare.GetFilename().empty());
        EXPECT_EQ(nullptr, bare.GetStartPage());
        EXPECT_EQ(nullptr, bare.GetFinishPage());
    }
    qmProjectExportWizard& wizard = Start(qmProjectExportWizard::KIND_SCRAPBOOK);
    EXPECT_EQ(&wizard, qmProjectExportWizard::GetCurrentWizard());
    EXPECT_EQ(qmProjectExportWizard::ID_PROJECT_EXPORT_WIZARD, wizard.GetId());
    EXPECT_TRUE(wizard.FindWindow(wxID_HELP));
    EXPECT_EQ(wxColour(90, 148, 222), wizard.GetBitmapBackgroundColour());
    EXPECT_EQ(20, wizard.GetBitmapPlacement());
    // FindWindow searches all descendants, hidden ones included, so controls on pages not yet
    // shown are found as well.
    for (int id : {23602, 23603, 23604, 23606, 23608, 23609, 23610, 23613, 23615, 23618})
        EXPECT_TRUE(wizard.FindWindow(id)) << id;
    m_wizard.reset();
    EXPECT_EQ(nullptr, qmProjectExportWizard::GetCurrentWizard());
}

TEST_F(ExportWizardFixture, PageOrderByKind)
{
    for (int kind : {1, 2, 3})
    {
        SCOPED_TRACE(kind);
        qmProjectExportWizard& w = Start(kind);
        // The casts give both arms of the conditional one type, since the two selection pages are
        // of different classes.
        wxWizardPage* selection = kind == 1 ? static_cast<wxWizardPage*>(w.GetScrapSelectionsPage())
                                            : static_cast<wxWizardPage*>(w.GetRangePage());
        // Both selection pages exist for every kind and have the same neighbours. Only two links
        // depend on the kind: the start page's next and the file page's previous. For kind 1 both
        // lead to the scrap page, while the range page still points to start and file page without
        // being reached from either.
        const struct
        {
            wxWizardPage* page;
            wxWizardPage* prev;
            wxWizardPage* next;
        } rows[] = {
            {w.GetStartPage(), nullptr, selection},
            {w.GetScrapSelectionsPage(), w.GetStartPage(), w.GetFilenamePage()},
            {w.GetRangePage(), w.GetStartPage(), w.GetFilenamePage()},
            {w.GetFilenamePage(), selection, w.GetFinishPage()},
            {w.GetFinishPage(), w.GetFilenamePage(), nullptr},
        };
        for (const auto& row : rows)
        {
            EXPECT_EQ(row.prev, row.page->GetPrev());
            EXPECT_EQ(row.next, row.page->GetNext());
        }
        // The first child page is the start page, whatever the kind.
        wxWizardPage* first = nullptr;
        // The assignment inside the condition is intended: the loop stops at the first child that
        // is a wizard page, and first ends as null if there is none.
        for (wxWindow* child : w.GetChildren())
            if ((first = wxDynamicCast(child, wxWizardPage)))
                break;
        EXPECT_EQ(w.GetStartPage(), first);
        // Walking the pages with the buttons, Back from the file page returns to the page shown.
        Press(wxID_FORWARD);
        EXPECT_EQ(selection, w.GetCurrentPage());
        Press(wxID_FORWARD);
        EXPECT_EQ(w.GetFilenamePage(), w.GetCurrentPage());
        Press(wxID_BACKWARD);
        EXPECT_EQ(selection, w.GetCurrentPage());
    }
}

TEST_F(ExportWizardFixture, FileNameFollowsTheFormat)
{
    const wxString folder = wxFileName(m_project->GetFilename()).GetPath();
    qmProjectExportWizard& w = Start(qmProjectExportWizard::KIND_SCRAPBOOK);
    // The HTML row has to stay last. The wizard keeps the format chosen in the final round, and
    // the names typed after the loop are expected to get ".html".
    const struct
    {
        int format;
        const char* name;
        const char* description;
    } rows[] = {
        {23609, "Ideas.txt", "Exports a single page of plain text."},
        {23610, "Ideas.odt", "Exports an OpenDocument file."},
        {23608, "Ideas.html", "Exports a single page of HTML."},
    };
    for (const auto& row : rows)
    {
        ChooseFormat(row.format);
        EXPECT_TRUE(w.GetStartPage()->m_descriptionCtrl->GetValue().StartsWith(row.description));
        // Two steps lead from the start page over the selection page to the file page, where the
        // proposed name is read. The two steps back allow another format to be chosen, and the
        // next round shows that the name is worked out again: "Ideas.txt" from the first round
        // becomes "Ideas.odt" in the second.
        Press(wxID_FORWARD);
        Press(wxID_FORWARD);
        EXPECT_EQ(folder + "/" + row.name, FileText());
        Press(wxID_BACKWARD);
        Press(wxID_BACKWARD);
        EXPECT_EQ(w.GetStartPage(), w.GetCurrentPage());
    }
    // A name without an extension gets the format's, also one typed on the file page; one typed with an
    // extension of its own is used as it stands.
    w.SetFilename(folder + "/notes");
    Press(wxID_FORWARD);
    Press(wxID_FORWARD);
    EXPECT_EQ(folder + "/notes.html", FileText());
    SetFileText(folder + "/plain");
    Press(wxID_FORWARD);
    EXPECT_EQ(w.GetFinishPage(), w.GetCurrentPage());
    // The export must add the extension rather than write both names, so the bare name has to be
    // absent and "plain.html" has to hold the text.
    EXPECT_FALSE(wxFileName::FileExists(folder + "/plain"));
    EXPECT_NE(std::string::npos, ExportWizardReadFile(folder + "/plain.html").find("harbour words"));
    // Back from the finish page leads to the file page again, so one wizard can export a second
    // time under another name.
    Press(wxID_BACKWARD);
    SetFileText(folder + "/plain.htm");
    Press(wxID_FORWARD);
    EXPECT_EQ(w.GetFinishPage(), w.GetCurrentPage());
    EXPECT_NE(std::string::npos, ExportWizardReadFile(folder + "/plain.htm").find("harbour words"));
}

TEST_F(ExportWizardFixture, LeavingTheStartPageChecksEveryScrapAgain)
{
    qmProjectExportWizard& w = Start(qmProjectExportWizard::KIND_SCRAPBOOK);
    ChooseFormat(23609);
    Press(wxID_FORWARD);
    wxCheckTreeCtrl* tree = w.GetScrapSelectionsPage()->GetPanel()->GetTree();
    wxTreeItemIdValue cookie;
    const wxTreeItemId root = tree->GetRootItem();
    wxTreeItemId first = tree->GetFirstChild(root, cookie);
    ASSERT_TRUE(first.IsOk());
    tree->SetItemChecked(first, false); // the Harbour scrap
    Press(wxID_FORWARD);
    // The first Forward reached the file page; this one leaves it, and that is when the file gets
    // written.
    Press(wxID_FORWARD);
    const std::string text = ExportWizardReadFile(FileText());
    EXPECT_EQ(std::string::npos, text.find("harbour words"));
    EXPECT_NE(std::string::npos, text.find("lighthouse words"));

    // Three steps back go from the finish page over the file and selection pages to the start
    // page. The Forward after them leaves the start page again, which has to undo the unchecking
    // done above.
    Press(wxID_BACKWARD);
    Press(wxID_BACKWARD);
    Press(wxID_BACKWARD);
    Press(wxID_FORWARD);
    // The item is looked up anew instead of reusing the earlier id, so the check also holds if the
    // tree was filled again in between.
    first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    EXPECT_TRUE(tree->GetCheckItemData(first)->IsChecked());
}

TEST_F(ExportWizardFixture, EachKindExportsEachFormat)
{
    for (int kind : {1, 2, 3})
        for (int format : {23608, 23609, 23610})
        {
            SCOPED_TRACE(testing::Message() << kind << " " << format);
            Start(kind);
            ChooseFormat(format);
            Press(wxID_FORWARD);
            if (kind != 1)
            {
                // Leave the second entry out.
                qmBookSelectionPanel* panel = m_wizard->GetRangePage()->GetPanel();
                // An ASSERT, because the lines below use index 1 and have no meaning on a list of
                // another length.
                ASSERT_EQ(3u, panel->GetCheckList()->GetCount());
                panel->GetCheckList()->Check(1, false);
                // Check() alone sends no event, so the panel would not learn of the change. The
                // event carries the index of the toggled item in its int value, here 1 for the
                // second entry.
                wxCommandEvent toggle(wxEVT_CHECKLISTBOX, qmBookSelectionPanel::ID_BOOK_SELECTION_LIST);
                toggle.SetInt(1);
                toggle.SetEventObject(panel->GetCheckList());
                panel->GetCheckList()->GetEventHandler()->ProcessEvent(toggle);
            }
            Press(wxID_FORWARD);
            const wxString path = FileText();
            // With no file at the target there is no question about replacing it, and finding one
            // after the export proves that this round wrote it.
            if (wxFileExists(path))
                wxRemoveFile(path);
            Press(wxID_FORWARD);
            ASSERT_EQ(m_wizard->GetFinishPage(), m_wizard->GetCurrentPage());
            ASSERT_TRUE(wxFileExists(path));
            // This is the OpenDocument format. Its file is a zip archive, so the words cannot be
            // searched for as plain text; instead the first entry is checked, which the format
            // requires to be "mimetype".
            if (format == 23610)
            {
                wxFFileInputStream in(path);
                wxZipInputStream zip(in);
                std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
                ASSERT_TRUE(entry);
                EXPECT_EQ("mimetype", entry->GetName());
                continue;
            }
            const std::string text = ExportWizardReadFile(path);
            if (kind == 1)
                EXPECT_NE(std::string::npos, text.find("lighthouse words"));
            else
            {
                const char* first = kind == 2 ? "Text of 2026-01-01" : "Text of 001";
                const char* second = kind == 2 ? "Text of 2026-01-02" : "Text of 002";
                // Finding the first entry shows that the file was read and has content, which
                // gives the absence of the second one its meaning.
                EXPECT_NE(std::string::npos, text.find(first));
                EXPECT_EQ(std::string::npos, text.find(second));
            }
        }
}

TEST_F(ExportWizardFixture, RefusalsKeepTheFilePage)
{
    const wxString folder = m_world.m_dir.Path();
    // Stands in for the user at message boxes: answers are queued ahead of the button press that
    // brings up the dialog, and each dialog shown is recorded with its message.
    qmDialogAnswerer answers;
    Start(qmProjectExportWizard::KIND_SCRAPBOOK);
    Press(wxID_FORWARD);
    Press(wxID_FORWARD);
    qmProjectExportWizardFilename* filePage = m_wizard->GetFilenamePage();

    // The scrapbook itself, named another way: refused without a question, the file untouched.
    const std::string before = ExportWizardReadFile(m_project->GetFilename());
    // The "/./" makes the path differ as text while it still names the same file, so a plain
    // comparison of the two strings would not notice that the scrapbook is about to be
    // overwritten.
    SetFileText(folder + "/./Ideas.qms");
    answers.Answer(wxID_OK);
    Press(wxID_FORWARD);
    EXPECT_EQ(filePage, m_wizard->GetCurrentPage());
    EXPECT_EQ(before, ExportWizardReadFile(m_project->GetFilename()));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith("Sorry, "));

    // Another existing file: No keeps it and the page; Yes replaces it.
    const wxString other = folder + "/keep.html";
    {
        wxFFile file(other, "wb");
        file.Write(wxString("mine"));
    }
    SetFileText(other);
    answers.Answer(wxID_NO);
    Press(wxID_FORWARD);
    EXPECT_EQ(filePage, m_wizard->GetCurrentPage());
    EXPECT_EQ("mine", ExportWizardReadFile(other));
    // The refused name is still in the field, so pressing Forward again asks the same question,
    // this time answered with Yes.
    answers.Answer(wxID_YES);
    Press(wxID_FORWARD);
    EXPECT_EQ(m_wizard->GetFinishPage(), m_wizard->GetCurrentPage());
    EXPECT_NE(std::string::npos, ExportWizardReadFile(other).find("harbour words"));

    // A folder that does not exist: the export fails and the page stays.
    Press(wxID_BACKWARD);
    SetFileText(folder + "/no/such/folder/out.html");
    answers.SetFallback(wxID_OK);
    Press(wxID_FORWARD);
    EXPECT_EQ(filePage, m_wizard->GetCurrentPage());
    // No answer is left in the queue, so every question prepared for above was really asked.
    EXPECT_EQ(0u, answers.GetPendingCount());

    // A name with a folder in it, typed relative or in a folder that is not there: refused with the reason
    // (the missing folder by the export's own failure), never written under the rest of the name, and the
    // page stays.
    const struct
    {
        wxString typed;
        const char* message;
    } names[] = {
        {wxT("Silk/Road notes"), "Please enter an absolute filename."},
        {folder + wxT("/Silk/Road notes"), "Sorry, "},
    };
    for (const auto& name : names)
    {
        SCOPED_TRACE(name.typed);
        // The answerer keeps counting over the whole test, so the count before the press is also
        // the index of the message this round adds. The ASSERT below makes sure that it exists,
        // and is the only new one, before it is read.
        const size_t shownBefore = answers.GetShownCount();
        SetFileText(name.typed);
        Press(wxID_FORWARD);
        EXPECT_EQ(filePage, m_wizard->GetCurrentPage());
        ASSERT_EQ(shownBefore + 1, answers.GetShownCount());
        EXPECT_TRUE(answers.GetShown()[shownBefore].message.StartsWith(name.message))
            << answers.GetShown()[shownBefore].message;
        // This is the file that would appear if the "Silk" folder were dropped from the typed name
        // and the extension added to the rest.
        EXPECT_FALSE(wxFileExists(folder + wxT("/Road notes.html")));
    }
}

TEST_F(ExportWizardFixture, HelpTopicOfEachPage)
{
    qmProjectExportWizard& w = Start(qmProjectExportWizard::KIND_JOURNAL);
    EXPECT_EQ(1120, w.GetHelpTopic());
    Press(wxID_FORWARD);
    EXPECT_EQ(1122, w.GetHelpTopic());
    Press(wxID_FORWARD);
    EXPECT_EQ(1123, w.GetHelpTopic());
    Press(wxID_FORWARD);
    EXPECT_EQ(1124, w.GetHelpTopic());
    // This replaces the wizard, so w above must not be used any more and the rest goes through
    // m_wizard. The scrapbook's selection page has a topic of its own, 1121, where the journal's
    // range page has 1122.
    Start(qmProjectExportWizard::KIND_SCRAPBOOK);
    Press(wxID_FORWARD);
    EXPECT_EQ(1121, m_wizard->GetHelpTopic());
    // Never created and without pages, it reports the general topic 1119 instead of one belonging
    // to a page.
    qmProjectExportWizard idle;
    EXPECT_EQ(1119, idle.GetHelpTopic());
}

TEST_F(ExportWizardFixture, ToolTipsFollowTheSettingHelpTextsAlwaysThere)
{
    // Help texts are kept by the help provider, which the program sets at start.
    std::unique_ptr<wxHelpProvider> previous(wxHelpProvider::Set(new wxSimpleHelpProvider));
    // Puts the earlier provider back however the test ends, a failed ASSERT included. Set returns
    // the provider it replaces, here the simple one, which is deleted. Being declared after
    // previous, this object is destroyed first and releases the pointer before previous could
    // delete it.
    struct RestoreProvider
    {
        std::unique_ptr<wxHelpProvider>& previous;
        ~RestoreProvider() { delete wxHelpProvider::Set(previous.release()); }
    } restore{previous};
    // The writer's setting as the application holds it; the stored key is only read at the next start.
    ExportWizardSettingsHost host;
    // The stored key stays true in both rounds, so the round with the setting off shows that the
    // value held in memory decides about the tool tips.
    m_world.m_manager.GetConfig()->Write("Misc/ShowToolTips", true);
    for (bool tips : {false, true})
    {
        SCOPED_TRACE(tips);
        host.m_settings.m_showToolTips = tips;
        qmProjectExportWizard& w = Start(qmProjectExportWizard::KIND_SCRAPBOOK);
        for (int id : {23608, 23609, 23610, 23618, 23602, 23604, 23606, 23613})
        {
            wxWindow* control = w.FindWindow(id);
            ASSERT_TRUE(control) << id;
            EXPECT_FALSE(control->GetHelpText().empty()) << id;
            EXPECT_EQ(tips, control->GetToolTip() != nullptr) << id;
        }
        EXPECT_EQ(wxS("A single page of HTML."), w.FindWindow(23608)->GetHelpText());
        EXPECT_EQ(wxS("Click to show the folder containing the report."), w.FindWindow(23613)->GetHelpText());
    }
}

TEST_F(ExportWizardFixture, ScrapbooksAlsoExportAsHelpBookOrCompiledHelp)
{
    // Only a scrapbook offers the help formats.
    Start(qmProjectExportWizard::KIND_NOTEBOOK);
    EXPECT_FALSE(m_wizard->FindWindow(qmProjectExportWizard::ID_EXPORT_HELP_BOOK));
    EXPECT_FALSE(m_wizard->FindWindow(qmProjectExportWizard::ID_EXPORT_COMPILED_HELP));

    ExportWizardSettingsHost host;
    const wxString folder = wxFileName(m_project->GetFilename()).GetPath();
    // Whether a help compiler is found depends on the machine. Without one, the loop still checks
    // the description and proposed name for the compiled format, and skips only the export.
    const bool haveCompiler = !host.m_settings.FindHtmlHelpWorkshopDir().empty();
    const struct
    {
        int format;
        const char* name;
        const char* description;
        const char* magic;
    } rows[] = {
        {qmProjectExportWizard::ID_EXPORT_HELP_BOOK, "Ideas.htb", "Exports a help book", "PK"},
        {qmProjectExportWizard::ID_EXPORT_COMPILED_HELP, "Ideas.chm", "Exports a compiled HTML Help file", "ITSF"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        qmProjectExportWizard& w = Start(qmProjectExportWizard::KIND_SCRAPBOOK);
        ChooseFormat(row.format);
        EXPECT_TRUE(w.GetStartPage()->m_descriptionCtrl->GetValue().StartsWith(row.description));
        Press(wxID_FORWARD);
        Press(wxID_FORWARD);
        EXPECT_EQ(folder + "/" + row.name, FileText());
        const bool compiled = row.format == qmProjectExportWizard::ID_EXPORT_COMPILED_HELP;
        if (compiled && !haveCompiler)
            continue;
        // No answer is queued: a successful export must not show any dialog, which the count of
        // zero below confirms.
        qmDialogAnswerer answers;
        Press(wxID_FORWARD);
        ASSERT_EQ(w.GetFinishPage(), w.GetCurrentPage());
        EXPECT_EQ(0u, answers.GetShownCount());
        // Only as many leading bytes are compared as the signature has: two for "PK", the start of
        // a zip archive, and four for "ITSF", the start of a compiled help file.
        EXPECT_EQ(row.magic, qmReadFileBytes(FileText()).substr(0, std::string(row.magic).size()));
        if (!compiled)
        {
            // The contents, the project, the home page and a page per scrap.
            const std::vector<std::string> entries = ExportWizardZipEntries(FileText());
            // The fixture's two scraps give the numbered pages project0.htm and project1.htm;
            // another scrap in SetUp would call for another name here.
            for (const char* name : {"project.hhc", "project.hhp", "project.htm", "project0.htm", "project1.htm"})
                EXPECT_NE(entries.end(), std::find(entries.begin(), entries.end(), name)) << name;
        }
    }

    // Without the help compiler the export says so and the file page stays, nothing written.
    host.m_settings.m_htmlHelpAppDir.clear();
    // The search path is pointed at an empty folder and the configured folder was cleared above,
    // so an installed compiler is not found through either. The folder is declared first so that
    // it outlasts the changed PATH.
    qmTempDir empty;
    qmScopedEnv noCompiler("PATH", empty.Path());
    qmProjectExportWizard& w = Start(qmProjectExportWizard::KIND_SCRAPBOOK);
    ChooseFormat(qmProjectExportWizard::ID_EXPORT_COMPILED_HELP);
    Press(wxID_FORWARD);
    Press(wxID_FORWARD);
    SetFileText(folder + "/missing.chm");
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    Press(wxID_FORWARD);
    EXPECT_EQ(w.GetFilenamePage(), w.GetCurrentPage());
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(answers.GetShown()[0].message.StartsWith("Sorry, could not find the help compiler chmcmd."));
    EXPECT_FALSE(wxFileExists(folder + "/missing.chm"));
}
