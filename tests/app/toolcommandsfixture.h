// An application object made beside the test program's for the help and tool-command tests, with
// recording stand-ins for the main window's tools, the bookshelf, the project and document managers.
#pragma once

#include "toolhost/accessors.h"
#include "app/appmanagers.h"
#include "app/quillmereapp.h"
#include "toolhost/toolhost.h"
#include "apptestaccess.h"
#include "projects/containers.h"
#include "projects/projectmanager.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/html/helpctrl.h>
#include <wx/menu.h>
#include <wx/sstream.h>

#include <cstring>
#include <memory>

// The bookshelf's help controller, recording what it is asked to display.
class ToolCommandsTestBookshelf : public wxHtmlHelpController
{
public:
    // Keeps a reference to the caller's array, which must outlive the controller. Objects handed
    // the same array append to one sequence, so a test can see the order of calls across them.
    explicit ToolCommandsTestBookshelf(wxArrayString& log) : m_log(log) {}
    // The two overloads write different prefixes, so asking for topic 12 ("topic:12") cannot be
    // mistaken for asking for a section called "12" ("section:12").
    bool DisplaySection(int topic) override
    {
        m_log.Add(wxString::Format("topic:%d", topic));
        return true;
    }
    bool DisplaySection(const wxString& section) override
    {
        m_log.Add("section:" + section);
        return true;
    }
    bool DisplayContents() override
    {
        m_log.Add("contents");
        return true;
    }

private:
    wxArrayString& m_log;
};

// The main window's tools, recording what the commands ask of them.
class ToolCommandsTestTools : public qmToolHost
{
public:
    // The help controller gets the same array, so "bookshelf" and a following "section:" entry
    // show whether the pane was raised before its page was chosen.
    explicit ToolCommandsTestTools(wxArrayString& log) : m_log(log), m_bookshelf(log) {}
    // The second argument is dropped, so a test cannot tell from the log which value a command
    // passed.
    bool SelectToolPage(const wxString& caption, bool) override
    {
        m_log.Add("page:" + caption);
        return true;
    }
    // Returns a pointer to a member, so the caller must not delete it. Being asked leaves no
    // entry, and clearing m_hasBookshelf lets a test take a command down its path without a help
    // controller.
    wxHtmlHelpController* GetBookshelfHelpController() override { return m_hasBookshelf ? &m_bookshelf : nullptr; }
    void ShowBookshelfPane() override { m_log.Add("bookshelf"); }
    void HideBookshelfNavigation() override { m_log.Add("navigation hidden"); }
    // Answers from the window's name and records nothing: a window named "panel" gives "The
    // panel".
    wxString GetToolTitleForWindow(wxWindow* window) override { return "The " + window->GetName(); }
    void ShowStartupTips(bool onlyEnabled) override { m_log.Add(onlyEnabled ? "tips:enabled" : "tips:all"); }
    // A null parent is accepted and logged as plain "backup:".
    void ShowBackupManager(wxWindow* parent) override { m_log.Add("backup:" + (parent ? parent->GetName() : "")); }
    bool ShowWritingPrompt() override
    {
        m_log.Add("prompt");
        return true;
    }
    void ShowNewProjectDialog() override { m_log.Add("new project"); }
    void ShowNewScrapbookDialog() override { m_log.Add("new scrapbook"); }
    void ShowOpenDocumentDialog() override { m_log.Add("open document"); }
    void ToggleFullScreen() override { m_log.Add("full screen"); }
    void SelectOrCreateScrapbookFolder(const wxString& title) override { m_log.Add("folder:" + title); }
    // Appends a real item, so its effect is looked for in the menu passed in and not in the log.
    void AppendDesktopTools(wxMenu& menu) override { menu.Append(3000, "Word count"); }

    bool m_hasBookshelf = true;

private:
    wxArrayString& m_log;
    ToolCommandsTestBookshelf m_bookshelf;
};

// The project manager, recording the scrapbook commands.
class ToolCommandsTestManager : public pmProjectManager
{
public:
    explicit ToolCommandsTestManager(wxArrayString& log) : m_log(log) {}
    // The call is recorded whatever the answer; m_reopens, false unless a test sets it, decides
    // what the caller is told.
    bool ReopenProjects() override
    {
        m_log.Add("reopen");
        return m_reopens;
    }
    bool OpenMostRecentProject() override
    {
        m_log.Add("most recent");
        return true;
    }
    pmProject* OpenProjectWithDialog(bool closeOthers) override
    {
        m_log.Add(closeOthers ? "open dialog:single" : "open dialog:multiple");
        return nullptr;
    }
    // Only the file name is logged, which keeps expectations free of the temporary folder's path:
    // "/tmp/x/book.pvk" becomes "open project:book.pvk". The null result leaves the caller without
    // a project.
    pmProject* OpenProject(const wxString& path, bool) override
    {
        m_log.Add("open project:" + wxFileName(path).GetFullName());
        return nullptr;
    }

    // The scrapbook's paste into the active container; the container is never shown.
    pmMultiDocumentContainerWindow* GetContainerWindow(wxWindow*) override
    {
        // Null means that no scrapbook is active. Otherwise it is the address that
        // CreateFromClipboard compares with.
        return m_hasScrapbook ? &m_container : nullptr;
    }
    // This and the next question read one flag, so they agree with each other and the desktop's
    // real clipboard plays no part.
    bool CanCreateFromClipboard() override { return m_canPaste; }
    bool ClipboardMayCreateDocument() override { return m_canPaste; }
    // Tells by address whether the command passed on the container it got from GetContainerWindow;
    // another pointer, null included, is logged as "paste elsewhere".
    pmDocument* CreateFromClipboard(pmMultiDocumentContainerWindow* container) override
    {
        m_log.Add(container == &m_container ? "paste" : "paste elsewhere");
        return nullptr;
    }

    bool m_reopens = false;
    bool m_hasScrapbook = true;
    bool m_canPaste = true;
    pmMultiDocumentContainerWindow m_container;

private:
    wxArrayString& m_log;
};

// The document manager, recording a request for a document instead of making one.
class ToolCommandsTestDocManager : public qmPlotweaveDocManager
{
public:
    explicit ToolCommandsTestDocManager(wxArrayString& log) : m_log(log) {}
    // With wxDOC_NEW set, a path ending in notes.xml gives "document:notes.xml:new"; without that
    // flag the entry ends in "silent", whatever other flags are set.
    wxDocument* CreateDocument(const wxString& path, long flags) override
    {
        m_log.Add(wxString::Format("document:%s:%s", wxFileName(path).GetFullName(),
                                   flags & wxDOC_NEW ? "new" : "silent"));
        return nullptr;
    }

private:
    wxArrayString& m_log;
};

// An application object beside the test program's, with its program folder, user data folder and
// cache folder in a temporary folder, a store in memory, a registered main window and recording tools.
class ToolCommandsFixture : public ::testing::Test
{
protected:
    // The application gets plain pointers to m_docs and m_tools, so it has to be gone before these
    // members are; TearDown sees to that.
    void SetUp() override
    {
        m_app = qmQuillmereAppTestAccess::MakeBesideTestProgram();
        wxStringInputStream input(wxString{});
        // wxFileConfig reads the stream in its constructor, so the local stream may end with
        // SetUp. The empty text makes each test start without stored settings.
        m_manager.SetConfig(new wxFileConfig(input), true);
        qmQuillmereAppTestAccess::InstallSettings(*m_app);
        qmQuillmereAppTestAccess::SetSettingsFileOnDrive(*m_app, m_dir.File("userdata/settings.cnf"));
        qmQuillmereAppTestAccess::SetDocManager(*m_app, &m_docs);
        m_app->SetAppDir(m_dir.File("program"));
        m_app->SetToolHost(&m_tools);
        m_main = qmQuillmereAppTestAccess::RegisterMainWindow(m_manager, "Main");
    }
    // The program's help book of one page, where dialogs' Help looks for it.
    void InstallHelpBook()
    {
        // The path comes from the application's own lookup, so the book follows any change in how
        // localised files are found.
        const wxString book = m_app->GetLocalisedFilePath(m_app->GetAppDir(), "quillmere.htb");
        // SetUp only names the program folder, so it and its subfolders are made here, before the
        // stream opens a file in them.
        ASSERT_TRUE(wxFileName::Mkdir(wxPathOnly(book), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        wxFFileOutputStream file(book);
        // Declared after the file stream and so destroyed before it, because the zip stream writes
        // into the file.
        wxZipOutputStream zip(file);
        // Starting an entry ends the one before. The length from strlen leaves the terminating
        // zero out of the archive.
        const auto entry = [&zip](const char* name, const char* text) {
            zip.PutNextEntry(name);
            zip.Write(text, strlen(text));
        };
        // The project entry names the contents file and the default topic, so those names must
        // match the two entries written below.
        entry("help.hhp", "[OPTIONS]\nContents file=help.hhc\nTitle=Help\nDefault topic=page.htm\n[FILES]\npage.htm\n");
        entry("help.hhc", "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Page\">"
                          "<param name=\"Local\" value=\"page.htm\"></object></ul></body></html>");
        entry("page.htm", "<html><body>Help</body></html>");
        // Closing writes the archive's directory, without which the book could not be opened.
        ASSERT_TRUE(zip.Close());
    }
    void TearDown() override
    {
        qmQuillmereAppTestAccess::DestroyMainWindow(m_main);
        qmQuillmereAppTestAccess::DestroyBesideTestProgram(m_app);
    }
    // What one command did, the stand-ins' records joined by ";".
    wxString Run(const wxString& command, int& result)
    {
        // Drops what SetUp or an earlier command recorded, so the returned text belongs to this
        // command alone.
        m_log.clear();
        result = m_app->RunToolCommand(command);
        return Recorded();
    }
    // Two entries "bookshelf" and "contents" give "bookshelf;contents"; an empty log gives an
    // empty string. A test can call it directly for actions that do not go through Run.
    wxString Recorded() const
    {
        wxString joined;
        for (const wxString& entry : m_log)
            joined += (joined.empty() ? "" : ";") + entry;
        return joined;
    }
    // While it lives, the fixture's application is the running one, for code that looks it up.
    class AppRunning
    {
    public:
        // The initialiser saves the old instance before the body replaces it. Nested objects must
        // end in reverse order for the first instance to come back.
        explicit AppRunning(qmQuillmereApp& app) : m_previous(wxApp::GetInstance()) { wxApp::SetInstance(&app); }
        ~AppRunning() { wxApp::SetInstance(m_previous); }

    private:
        wxAppConsole* m_previous;
    };

    qmTempDir m_dir;
    // Members are built in the order of declaration, and this one needs m_dir for its path.
    qmScopedEnv m_cache{ "XDG_CACHE_HOME", m_dir.File("cache") };
    // Must stay above the three recorders, whose constructors bind a reference to it.
    wxArrayString m_log;
    ToolCommandsTestManager m_manager{ m_log };
    ToolCommandsTestTools m_tools{ m_log };
    ToolCommandsTestDocManager m_docs{ m_log };
    std::unique_ptr<qmQuillmereApp> m_app;
    wxFrame* m_main = nullptr;
};
