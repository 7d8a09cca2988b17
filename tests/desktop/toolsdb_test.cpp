// The desktop database over a temporary user data folder: the first run's defaults, "Desktop.db" round
// trips, damaged files kept aside, the small-display table, re-translation after a language change and
// the command ids of the tools across loads.
#include "desktop/desktopshapes.h"
#include "desktop/tool.h"
#include "desktop/toolsdb.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// A database with stand-ins for what it asks of the running program.
class StandInToolsDB : public qmToolsDB
{
public:
    explicit StandInToolsDB(const wxString& folder) : m_folder(folder) {}

    wxString GetFilename() const override { return m_folder + wxT("/Desktop.db"); }
    // Two names can be found, and each needs its flag. The path is written on success alone, and
    // no file is created, so it need not name anything on disk.
    bool FindDataFile(const wxString& name, wxString& path) override
    {
        if ((name == wxT("quillmere.htb") && m_hasHelpBook) || (name == wxT("forty.exe") && m_hasGame))
        {
            path = m_folder + wxT("/") + name;
            return true;
        }
        return false;
    }
    wxString GetWordProcessorCommand() override { return m_wordProcessor; }
    bool IsSmallDisplay() override { return m_smallDisplay; }
    int GetCurrentLanguage() override { return m_currentLanguage; }
    int GetPreviousLanguage() override { return m_previousLanguage; }
    // The interface language's catalogue, for the texts it holds.
    wxString TranslateText(const wxString& text) override
    {
        // A text missing from the catalogue comes back unchanged, so a test can list just the few
        // entries it cares about.
        const auto found = m_catalogue.find(text);
        return found == m_catalogue.end() ? text : found->second;
    }
    void ReportDamagedFile(const wxString& filename, const wxString& keptAs) override
    {
        // One entry per call, which lets the size of m_reports serve as the number of reports
        // made.
        m_reports.push_back(filename + wxT(" -> ") + keptAs);
    }

    // Public so that a test can set these answers after construction and before the load, which
    // asks for them through the overrides above.
    wxString m_folder;
    bool m_hasHelpBook = false;
    bool m_hasGame = false;
    wxString m_wordProcessor;
    bool m_smallDisplay = false;
    int m_currentLanguage = wxLANGUAGE_ENGLISH_UK;
    // No wxWidgets language has the value -1. The language test replaces it, together with
    // m_currentLanguage, before it loads.
    int m_previousLanguage = -1;
    std::vector<wxString> m_reports;
    std::map<wxString, wxString> m_catalogue;
};

std::vector<wxString> DesktopToolTitles(qmToolsDB& db)
{
    std::vector<wxString> titles;
    for (int i = 0; i < db.GetToolCount(); ++i)
        titles.push_back(db.GetTool(i)->m_title);
    return titles;
}

// Gives each test its own data folder and a fresh id counter. The order of the members matters:
// m_dir must exist before m_dataHome takes its path, and it is destroyed after it.
class DesktopToolsDBTest : public ::testing::Test
{
protected:
    // The counter is shared by the databases of the whole process, so without the reset the ids
    // would depend on which tests ran earlier.
    void SetUp() override { qmResetToolIdCounterForTesting(); }

    qmTempDir m_dir;
    // The desktop logo and the start button picture are looked for in the user data folder.
    qmScopedEnv m_dataHome{wxT("XDG_DATA_HOME"), m_dir.Path()};
};

} // namespace

TEST_F(DesktopToolsDBTest, FirstRunMakesTheDefaultsAndAClockAndSavesThem)
{
    struct Case
    {
        bool helpBook, game;
        const char* wordProcessor;
        size_t tools;
    };
    // Sixteen tools are made in any case, and the help book, the game and the word processor add
    // one each: 16 + 1 + 1 + 1 = 19 in the last row.
    const Case cases[] = {
        {false, false, "", 16},
        {true, false, "", 17},
        {true, true, "", 18},
        {true, true, "soffice -o %s", 19},
    };
    for (const Case& c : cases)
    {
        // A folder per case keeps it a first run; in a shared one the second case would read the
        // file that the first case saved.
        qmTempDir folder;
        // Without this the second case would start at 3016, after the 16 ids (3000 to 3015) given
        // out in the first.
        qmResetToolIdCounterForTesting();
        StandInToolsDB db(folder.Path());
        db.m_hasHelpBook = c.helpBook;
        db.m_hasGame = c.game;
        db.m_wordProcessor = c.wordProcessor;
        db.Load();
        SCOPED_TRACE(c.tools);
        // Stops the test on a wrong count, because the checks below index the tools up to c.tools
        // - 1.
        ASSERT_EQ(size_t(db.GetToolCount()), c.tools);
        const std::vector<wxString> titles = DesktopToolTitles(db);
        EXPECT_EQ(titles.front(), wxT("Plotweave"));
        EXPECT_EQ(db.GetTool(0)->m_commandId, 3000);
        EXPECT_EQ(db.GetTool(int(c.tools) - 1)->m_commandId, 3000 + int(c.tools) - 1);
        EXPECT_EQ(db.GetTool(0)->m_largeIconLocation, wxT("quillmere.bin#zip:Resources/tool_plotweave_large.png"));
        ASSERT_NE(db.FindClockShape(), nullptr);
        EXPECT_EQ(db.FindClockShape()->GetAlignment(), 3);
        // An unmodified board together with an existing file shows that Load has already written
        // the defaults itself.
        EXPECT_FALSE(db.GetBoard().IsModified());
        EXPECT_TRUE(wxFileExists(db.GetFilename()));
        // There was no earlier file to keep, so a first save makes no backup.
        EXPECT_FALSE(wxFileExists(db.GetFilename() + wxT(".bak")));
        EXPECT_EQ(db.GetBoard().GetVisualProperties().m_backgroundStyle, wxT("Colour"));
        EXPECT_EQ(db.GetBoard().GetVisualProperties().m_backgroundColour, wxColour(90, 144, 218));
        if (c.game)
            EXPECT_EQ(db.FindToolByTitle(wxT("Forty Thieves"))->m_location, folder.Path() + wxT("/forty.exe"));
        // The dereference tests for a non-empty command. "soffice -o %s" loses its "-o %s" and
        // gets "-writer" in its place.
        if (*c.wordProcessor)
            EXPECT_EQ(db.FindToolByTitle(wxT("OpenOffice Writer"))->m_location, wxT("soffice -writer"));
    }
}

TEST_F(DesktopToolsDBTest, IconOfANewToolHasTheDesktopShape)
{
    StandInToolsDB db(m_dir.Path());
    qmTool tool;
    tool.m_title = wxT("Guide");
    tool.m_category = wxT("Document");
    tool.m_location = m_dir.Path();
    // This shape does not go on the board, so the test owns it and has to free it.
    std::unique_ptr<wxIconPinboardShape> shape(db.CreateToolShape(tool));
    EXPECT_EQ(shape->GetSize().x, 80);
    EXPECT_EQ(shape->GetSize().y, 53);
    EXPECT_EQ(shape->GetContentWidth(), 80);
    EXPECT_EQ(shape->GetContentHeight(), 50);
    EXPECT_EQ(shape->GetMaxIconWidth(), 48);
    EXPECT_EQ(shape->GetStyle(), 6);
    EXPECT_EQ(shape->GetAlignment(), 2);
    EXPECT_EQ(shape->GetCaption(), wxT("Guide"));
    EXPECT_EQ(shape->GetPosition(), wxPoint(20, 20));
    // A folder without an icon of its own shows the folder picture.
    EXPECT_EQ(shape->GetImageSize(), wxSize(32, 32));
    // The display is asked about anew for each shape, so changing the flag now affects the second
    // shape (alignment 4) and not the first (alignment 2).
    db.m_smallDisplay = true;
    std::unique_ptr<wxIconPinboardShape> small(db.CreateToolShape(tool));
    EXPECT_EQ(small->GetAlignment(), 4);
}

TEST_F(DesktopToolsDBTest, SmallDisplayHidesTheSecondaryToolsAndMovesDocumentsLeft)
{
    StandInToolsDB db(m_dir.Path());
    db.m_smallDisplay = true;
    db.m_hasHelpBook = true;
    db.m_hasGame = true;
    db.m_wordProcessor = wxT("soffice %s");
    db.Load();
    // With all three optional tools switched on there are 19 tools; nine are listed here, which
    // leaves ten on show.
    const std::set<wxString> hidden = {wxT("Backup"),    wxT("Tips"),       wxT("Bookshelf"),
                                       wxT("Web"),       wxT("Support"),    wxT("Manual"),
                                       wxT("Dictionary"), wxT("Forty Thieves"), wxT("OpenOffice Writer")};
    ASSERT_EQ(db.GetToolCount(), 19);
    for (int i = 0; i < db.GetToolCount(); ++i)
    {
        qmTool* tool = db.GetTool(i);
        SCOPED_TRACE(tool->m_title);
        // Works in both directions: a listed tool must be hidden, and one that is not listed must
        // be shown.
        EXPECT_EQ(tool->m_showInQuill, hidden.count(tool->m_title) == 0);
        EXPECT_EQ(db.FindShapeForTool(tool)->IsShown(), tool->m_showInQuill);
        EXPECT_EQ(db.FindShapeForTool(tool)->GetAlignment(), 4);
    }
}

TEST_F(DesktopToolsDBTest, DesktopFileRoundTripsWithNewIdsOnePerTool)
{
    StandInToolsDB db(m_dir.Path());
    db.Load();
    qmTool* web = db.FindToolByTitle(wxT("Web"));
    ASSERT_NE(web, nullptr);
    // Titles are matched with their letter case, so "web" does not find "Web".
    EXPECT_EQ(db.FindToolByTitle(wxT("web")), nullptr);
    web->m_description = wxT("My browser");
    web->m_showInToolbar = true;
    // The shapes are made with new and not deleted here; after AddShape they are the board's
    // business.
    auto* note = new wxRichTextDesktopShape;
    note->SetPlainText(wxT("Remember the outline"));
    db.GetBoard().AddShape(note);
    db.GetBoard().AddShape(new qmImageDesktopShape);
    db.GetBoard().AddShape(new qmCalendarShape); // never stored
    // SaveIfModified goes by this mark, and assigning to a tool's fields, as above, does not set
    // it.
    db.GetBoard().SetModified(true);
    ASSERT_TRUE(db.SaveIfModified());
    // Load wrote the first "Desktop.db", so this second save has an earlier file to keep as the
    // backup.
    EXPECT_TRUE(wxFileExists(db.GetFilename() + wxT(".bak")));

    // Read before the second load because both databases draw on the same counter. Here the last
    // id is 3015, so the tools read again get 3016 to 3031.
    const int lastIdBefore = db.GetTool(db.GetToolCount() - 1)->m_commandId;
    StandInToolsDB again(m_dir.Path());
    // LoadFile, unlike Load, does not fill an empty desktop with defaults, so what is compared
    // below comes from the file.
    ASSERT_TRUE(again.LoadFile(again.GetFilename()));
    ASSERT_EQ(again.GetToolCount(), db.GetToolCount());
    for (int i = 0; i < db.GetToolCount(); ++i)
    {
        const qmTool* before = db.GetTool(i);
        const qmTool* after = again.GetTool(i);
        EXPECT_EQ(after->m_title, before->m_title);
        EXPECT_EQ(after->m_description, before->m_description);
        EXPECT_EQ(after->m_location, before->m_location);
        EXPECT_EQ(after->GetUntranslatedLocation(), before->GetUntranslatedLocation());
        EXPECT_EQ(after->m_showInQuill, before->m_showInQuill);
        EXPECT_EQ(after->m_showInToolbar, before->m_showInToolbar);
        // The category does not come back from the file; it is empty whatever it was before the
        // save.
        EXPECT_TRUE(after->m_category.empty());
        // One new id per tool and read, in reading order.
        EXPECT_EQ(after->m_commandId, lastIdBefore + 1 + i);
    }
    ASSERT_NE(again.FindClockShape(), nullptr);
    size_t notes = 0, pictures = 0, calendars = 0;
    // The shapes are told apart by class: the cast gives null for another kind, so a shape adds to
    // its own count and to no other.
    for (wxPinboardShape* shape : again.GetBoard().GetShapes())
    {
        if (auto* text = wxDynamicCast(shape, wxRichTextDesktopShape))
        {
            ++notes;
            EXPECT_EQ(text->GetPlainText(), wxT("Remember the outline"));
        }
        pictures += wxDynamicCast(shape, qmImageDesktopShape) ? 1 : 0;
        calendars += wxDynamicCast(shape, qmCalendarShape) ? 1 : 0;
    }
    EXPECT_EQ(notes, 1u);
    EXPECT_EQ(pictures, 1u);
    EXPECT_EQ(calendars, 0u);
    ASSERT_NE(again.GetStyleSheet(), nullptr);
    EXPECT_EQ(again.GetStyleSheet()->GetParagraphStyleCount(), db.GetStyleSheet()->GetParagraphStyleCount());
    // Rules out that the two counts above agree merely because both style sheets are empty.
    EXPECT_GT(again.GetStyleSheet()->GetParagraphStyleCount(), 0u);
}

// The scopes share one "Desktop.db", and each starts from what the earlier ones left on disk: 16
// tools at first, 15 once Cookies is gone, then none. Every scope ends its database before the
// next one opens the file.
TEST_F(DesktopToolsDBTest, EmptiedDesktopIsRefilledAndAMissingClockComesBackQuietly)
{
    {
        StandInToolsDB db(m_dir.Path());
        db.Load();
        // Only some tools deleted: they stay deleted.
        db.DeleteTool(db.FindToolByTitle(wxT("Cookies")));
        db.GetBoard().SetModified(true);
        ASSERT_TRUE(db.SaveIfModified());
    }
    {
        StandInToolsDB db(m_dir.Path());
        db.Load();
        EXPECT_EQ(db.FindToolByTitle(wxT("Cookies")), nullptr);
        EXPECT_EQ(db.GetToolCount(), 15);
        // Every tool and the clock deleted.
        while (db.GetToolCount() > 0)
            db.DeleteTool(db.GetTool(0));
        // The clock is not counted among the tools, so the loop above leaves it and it goes with
        // the list of shapes.
        db.GetBoard().GetShapes().Clear();
        db.GetBoard().SetModified(true);
        ASSERT_TRUE(db.SaveIfModified());
    }
    {
        StandInToolsDB db(m_dir.Path());
        // LoadFile leaves the emptied desktop empty, which shows that the refill is the work of
        // EnsureDefaultTools.
        ASSERT_TRUE(db.LoadFile(db.GetFilename()));
        EXPECT_EQ(db.GetToolCount(), 0);
        db.EnsureDefaultTools();
        EXPECT_EQ(db.GetToolCount(), 16);
        EXPECT_NE(db.FindToolByTitle(wxT("Cookies")), nullptr);
    }
    {
        // The tools are there but the clock is not: the clock is added without a save.
        StandInToolsDB db(m_dir.Path());
        db.LoadFile(db.GetFilename());
        wxPinboardShape* clock = db.FindClockShape();
        ASSERT_NE(clock, nullptr);
        // Taken off the list before the delete, so that the board is not left with a pointer to a
        // freed shape.
        db.GetBoard().GetShapes().Remove(clock);
        delete clock;
        db.GetBoard().SetModified(true);
        ASSERT_TRUE(db.SaveIfModified());
        // The bytes are kept so that any save during the next Load shows up as a difference.
        const std::string saved = qmReadFileBytes(db.GetFilename());
        StandInToolsDB next(m_dir.Path());
        next.Load();
        EXPECT_NE(next.FindClockShape(), nullptr);
        EXPECT_FALSE(next.GetBoard().IsModified());
        EXPECT_EQ(qmReadFileBytes(next.GetFilename()), saved);
    }
}

TEST_F(DesktopToolsDBTest, DamagedDesktopFileIsKeptAsideAndReportedOnce)
{
    StandInToolsDB original(m_dir.Path());
    original.Load();
    // Serves as a marker: if this title turned up after a damaged load, part of the broken file
    // would have got onto the desktop.
    original.FindToolByTitle(wxT("Journal"))->m_title = wxT("My diary");
    original.GetBoard().SetModified(true);
    ASSERT_TRUE(original.SaveIfModified());
    const std::string whole = qmReadFileBytes(original.GetFilename());

    const std::vector<std::string> damaged = {
        whole.substr(0, whole.size() / 2),   // broken off in the middle of the notes
        whole.substr(0, whole.size() - 3),   // the end record missing
        std::string("not a desktop at all"), // garbage
    };
    for (const std::string& bytes : damaged)
    {
        SCOPED_TRACE(bytes.size());
        // With a new folder for each sample the name ending in ".damaged" is still free, so the
        // expected name holds every time round.
        qmTempDir folder;
        StandInToolsDB db(folder.Path());
        ASSERT_TRUE(qmWriteFileBytes(db.GetFilename(), bytes));
        db.Load();
        const wxString kept = db.GetFilename() + wxT(".damaged");
        EXPECT_EQ(db.GetKeptDamagedFile(), kept);
        EXPECT_EQ(qmReadFileBytes(kept), bytes);
        ASSERT_EQ(db.m_reports.size(), 1u);
        // A whole desktop of defaults, never half of the damaged one, and it was saved.
        EXPECT_EQ(db.GetToolCount(), 16);
        EXPECT_EQ(db.FindToolByTitle(wxT("My diary")), nullptr);
        EXPECT_FALSE(db.GetBoard().IsModified());
        EXPECT_TRUE(wxFileExists(db.GetFilename()));
        // A second damaged file does not overwrite the first one kept.
        ASSERT_TRUE(qmWriteFileBytes(db.GetFilename(), "again damaged"));
        db.Load();
        EXPECT_EQ(qmReadFileBytes(kept), bytes);
        // GetKeptDamagedFile now gives the name of the latest file kept, which differs from the
        // first one because that name was taken.
        EXPECT_EQ(qmReadFileBytes(db.GetKeptDamagedFile()), "again damaged");
        // Still one report after two damaged files: a database object tells the user about the
        // first and keeps the second quietly.
        EXPECT_EQ(db.m_reports.size(), 1u);
    }
}

TEST_F(DesktopToolsDBTest, FailedSaveKeepsTheBoardModifiedForTheNextTry)
{
    // The data folder went away (an external drive pulled out) between load and save.
    const wxString folder = m_dir.File(wxT("drive"));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    StandInToolsDB db(folder);
    db.Load();
    const std::string before = qmReadFileBytes(db.GetFilename());
    // Renaming the folder leaves the file intact but makes the path from GetFilename lead nowhere,
    // so the save has to fail.
    ASSERT_TRUE(wxRenameFile(folder, folder + wxT("-away")));
    db.FindToolByTitle(wxT("Names"))->m_title = wxT("Characters");
    db.GetBoard().SetModified(true);
    EXPECT_FALSE(db.SaveIfModified());
    // The mark must outlive the failure, because the second SaveIfModified below depends on it to
    // write the new title.
    EXPECT_TRUE(db.GetBoard().IsModified());
    ASSERT_TRUE(wxRenameFile(folder + wxT("-away"), folder));
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole files.
    EXPECT_TRUE(qmReadFileBytes(db.GetFilename()) == before);
    EXPECT_TRUE(db.SaveIfModified());
    EXPECT_FALSE(db.GetBoard().IsModified());
    StandInToolsDB after(folder);
    ASSERT_TRUE(after.LoadFile(after.GetFilename()));
    EXPECT_NE(after.FindToolByTitle(wxT("Characters")), nullptr);
}

TEST_F(DesktopToolsDBTest, LanguageChangeRetranslatesTheDefaultToolsAndSaves)
{
    {
        StandInToolsDB db(m_dir.Path());
        db.Load();
        // A default tool the writer renamed and pointed elsewhere, and one of the writer's own.
        qmTool* journal = db.FindToolByTitle(wxT("Journal"));
        // Neither title nor location says Journal any more. The load below still recognises the
        // default tool, by the untranslated location, which this edit leaves alone.
        journal->m_title = wxT("Diary");
        journal->m_location = wxT("/home/writer/diary.qmj");
        auto* own = new qmTool;
        // Begins with a default tool's title, which is also in the catalogue, to show that a
        // partly matching title of the writer's own is left as it is.
        own->m_title = wxT("Plotweave notes");
        own->m_location = wxT("/home/writer/notes.txt");
        db.AddTool(own);
        db.GetBoard().SetModified(true);
        ASSERT_TRUE(db.SaveIfModified());
    }
    StandInToolsDB db(m_dir.Path());
    db.m_catalogue = {{wxT("Journal"), wxT("Journal intime")},
                      {wxT("Plotweave"), wxT("Trame")},
                      {wxT("Access to the World Wide Web."), wxT("Acces au Web.")}};
    // Both languages have to be set before LoadFile, since the new translation happens during the
    // load.
    db.m_previousLanguage = wxLANGUAGE_ENGLISH_UK;
    db.m_currentLanguage = wxLANGUAGE_FRENCH;
    ASSERT_TRUE(db.LoadFile(db.GetFilename()));
    EXPECT_FALSE(db.GetBoard().IsModified());
    ASSERT_NE(db.FindToolByTitle(wxT("Trame")), nullptr);
    qmTool* journal = db.FindToolByTitle(wxT("Journal intime"));
    ASSERT_NE(journal, nullptr);
    // The new translation also puts the default location back, replacing the path the writer had
    // set; the renamed title is replaced in the same way.
    EXPECT_EQ(journal->m_location, wxT("tool:journal"));
    EXPECT_EQ(db.FindShapeForTool(journal)->GetCaption(), wxT("Journal intime"));
    EXPECT_EQ(db.FindToolByTitle(wxT("Web"))->m_description, wxT("Acces au Web."));
    EXPECT_NE(db.FindToolByTitle(wxT("Plotweave notes")), nullptr);
    // Saved at once: a fresh load in the same language finds the new titles.
    StandInToolsDB after(m_dir.Path());
    after.m_catalogue = db.m_catalogue;
    ASSERT_TRUE(after.LoadFile(after.GetFilename()));
    EXPECT_NE(after.FindToolByTitle(wxT("Journal intime")), nullptr);
}

TEST(DesktopToolsDB, WordProcessorLocationDropsOnlyWholeOptions)
{
    // The "-o" inside "office-org" and the longer "-oo" must survive, since they are not the whole
    // option. Quotes around %s go along with it, and an empty command stays empty instead of
    // becoming a lone "-writer".
    const struct
    {
        const char* command;
        const char* location;
    } cases[] = {
        {"soffice -o %s", "soffice -writer"},
        {"/opt/office-org/program/soffice -o \"%s\"", "/opt/office-org/program/soffice -writer"},
        {"libreoffice --nologo -o %s", "libreoffice --nologo -writer"},
        {"/usr/bin/open-office -oo %s", "/usr/bin/open-office -oo -writer"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qmToolsDB::MakeWordProcessorLocation(c.command), wxString(c.location)) << c.command;
}
