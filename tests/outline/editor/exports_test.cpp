/*
 * Runs the outline exports for real and checks what they leave behind: files on disk, settings
 * written, questions asked, launch requests, clipboard and preview window. The OutlineExportView
 * tests each build an ExportsViewFixture, then call its view or send it a menu event. File choices
 * come from ExportsTestFileChoice and message boxes are answered by a qmDialogAnswerer, whose
 * count shows whether a question was asked. Helpers that install themselves as a current service
 * or hook keep the previous one and put it back when destroyed, so they have to end in the reverse
 * order of their making; scopes and member order see to that. With TMPDIR set to the test's own
 * folder, leftover work folders can be looked for there.
 */
#include "editorfixtures.h"

#include "../reports/reportfixture.h"
#include "outline/editor/outlineexports.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/componentselection.h"
#include "outline/model/documentservices.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/print.h>
#include <wx/regex.h>
#include <wx/wfstream.h>
#include <wx/stopwatch.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
// One file of a package, in memory. The vector that holds these keeps the order of the package,
// which the mimetype check depends on.
struct ExportsZipEntry
{
    wxString name;
    // Raw content, not text: it is appended with explicit lengths, so zero bytes in a picture are
    // kept.
    std::string bytes;
};

// Reads the whole package in stored order. A file that cannot be opened gives an empty vector, so
// a caller must check for that before it uses entries[0].
std::vector<ExportsZipEntry> ExportsReadZip(const wxString& path)
{
    std::vector<ExportsZipEntry> entries;
    wxFileInputStream file(path);
    if (!file.IsOk())
        return entries;
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    // GetNextEntry hands over ownership of the entry and returns null after the last one. Since
    // reset returns nothing, the comma is needed to test the pointer it has just stored.
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        // The Unix form gives forward slashes on every platform, so names such as
        // "META-INF/manifest.xml" can be compared as they are.
        ExportsZipEntry read{ entry->GetName(wxPATH_UNIX), std::string() };
        char buffer[4096];
        // LastRead is the number of bytes the last Read delivered, and only that many are
        // appended. With full buffers, an entry of 10,000 bytes arrives as 4096, 4096 and 1808; a
        // read of 0 ends the entry.
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
            read.bytes.append(buffer, zip.LastRead());
        entries.push_back(read);
    }
    return entries;
}

// Settings writes the exports make, kept by key.
class ExportsTestDocumentServices : public qmPlotweaveDocumentServices
{
public:
    ExportsTestDocumentServices() { m_previous = qmSetPlotweaveDocumentServices(this); }
    ~ExportsTestDocumentServices() override { qmSetPlotweaveDocumentServices(m_previous); }
    // A later write to the same key replaces the earlier one, so a test sees the last value. The
    // map is separate from those of EditorTestSettings, where tests put the values to be read.
    void WriteSettingString(const wxString& key, const wxString& value) override { written[key] = value; }

    std::map<wxString, wxString> written;

private:
    qmPlotweaveDocumentServices* m_previous;
};

// The standard template as the current one for the lifetime of the object.
class ExportsTestTemplate
{
public:
    // Changes two things that outlive the object, the template and the name of the current one;
    // the destructor undoes both.
    ExportsTestTemplate() : m_template(qmPlotweaveReport::CreateStandardTemplate())
    {
        m_previousName = qmGetReportServices().GetCurrentReportTemplateName();
        qmGetReportServices().SetCurrentReportTemplateName(m_template->GetName());
    }
    // The template is removed while its pointer is still valid, then deleted. The name goes back
    // to the one found at construction, even if the test has set another in the meantime, as the
    // "Gone" test does.
    ~ExportsTestTemplate()
    {
        qmPlotweaveReport::RemoveTemplate(m_template);
        delete m_template;
        qmGetReportServices().SetCurrentReportTemplateName(m_previousName);
    }
    qmPlotweaveReport* Get() const { return m_template; }

private:
    // Owned here and deleted by the destructor; Get() only lends it, so a pointer taken from it
    // must not be used after this object ends.
    qmPlotweaveReport* m_template;
    wxString m_previousName;
};

// A saved-looking project of one sheet (2 acts over 4 scenes) open in a main window.
struct ExportsViewFixture
{
    // The document is complete, with its name, sheet, selection and file name, before Open makes
    // the view. SetFilename gives it a path in the test's folder, but the constructor saves no
    // project there.
    ExportsViewFixture()
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        document->SetProjectName(wxS("Harbour"));
        BuildEditorTestSheet(document->GetSheets().GetSheet(0), { 2, 4 }, 2);
        document->RecalcAllLevels();
        document->GetComponentSelection().SetAllSelected(true);
        document->SetFilename(folder.File(wxS("harbour.pvk")));
        view = main.Open(document);
    }

    // Members are made in this order and destroyed in reverse, so the order matters. The folder
    // comes first because TMPDIR is set from it, and the main window last so that its outlines
    // close while settings, services and template are still in place.
    qmTempDir folder;
    qmScopedEnv tmp{ wxS("TMPDIR"), folder.Path() };
    EditorTestSettings settings;
    ExportsTestDocumentServices documentServices;
    ExportsTestTemplate reportTemplate;
    EditorTestMainWindow main;
    // Not deleted by the fixture: once opened, the document ends when the main window's host
    // closes its outlines.
    qmPlotweaveDocument* document = nullptr;
    // Stays null if Open fails, which is why the tests assert it before use.
    qmPlotweaveView* view = nullptr;
};

// Answers the exports' file dialogs with a path and a filter, noting the filter each opened on.
class ExportsTestFileChoice : public qmOutlineExportHooks
{
public:
    ExportsTestFileChoice(const wxString& path, int filter) : m_path(path), m_filter(filter)
    {
        m_previous = qmSetOutlineExportHooks(this);
    }
    ~ExportsTestFileChoice() override { qmSetOutlineExportHooks(m_previous); }
    // Returns OK without showing the dialog, so no overwrite question of the chooser itself can
    // appear. The filter the dialog was set up with is noted first, then path and filter are
    // replaced by the test's choice.
    int ShowFileDialog(wxFileDialog& dialog, wxString& path, int& filterIndex) override
    {
        openedOn.push_back(dialog.GetFilterIndex());
        messages.push_back(dialog.GetMessage());
        path = m_path;
        filterIndex = m_filter;
        return wxID_OK;
    }

    // One item for each dialog, so its size also tells how often a file was asked for.
    std::vector<int> openedOn;
    std::vector<wxString> messages;

private:
    wxString m_path;
    int m_filter;
    qmOutlineExportHooks* m_previous;
};

// The private work folders left in a folder.
wxArrayString ExportsWorkFolders(const wxString& folder)
{
    // Gives bare names, which the caller joins to the folder. Plain files are not listed, and a
    // folder that cannot be opened gives an empty list because GetFirst is then not called.
    wxArrayString found;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxS("plotweave-*"), wxDIR_DIRS); more;
         more = dir.GetNext(&name))
        found.Add(name);
    return found;
}
} // namespace

TEST(OutlineExportRules, HeaderAndFooterVariables)
{
    qmPlotweaveDocument document;
    document.SetProjectName(wxS("Harbour"));
    document.SetProjectAuthor(wxS("Ann Author"));
    const struct
    {
        const char* copyright;
        const char* text;
        const char* expected;
    } cases[] = {
        { "", "Page $PAGENUM$ of $PAGECOUNT$", "Page @PAGENUM@ of @PAGESCNT@" },
        { "(c) Ann", "$AUTHOR$ - $PROJECT$", "(c) Ann - Harbour" },
        { "", "$AUTHOR$", "Ann Author" },
        { "", "$DATE$ $DATE$", "1/2/03 1/2/03" },
        { "", "no variables", "no variables" },
    };
    for (const auto& c : cases)
    {
        document.SetProjectCopyright(c.copyright);
        EXPECT_EQ(wxString(c.expected), qmPrintHeaderFooterText(c.text, &document, wxS("1/2/03"))) << c.text;
    }
}

TEST(OutlineExportOdt, PackageHoldsMimetypeFirstAndEveryPicture)
{
    ReportFixture fixture;
    // Puts the export's temporary work inside the fixture's folder, where the check at the end
    // looks for leftovers.
    qmScopedEnv tmp(wxS("TMPDIR"), fixture.folder.Path());
    qmDialogAnswerer answerer;
    const wxString path = fixture.folder.File(wxS("story.odt"));
    ASSERT_TRUE(qmExportOutlineOdt(path, &fixture.document, &fixture.report, nullptr));
    EXPECT_EQ(0u, answerer.GetShownCount());

    const std::vector<ExportsZipEntry> entries = ExportsReadZip(path);
    ASSERT_FALSE(entries.empty());
    // OpenDocument wants the mimetype entry first in the package, so that the kind of file can be
    // told from its first bytes. The map below sorts by name, so the order has to be checked on
    // the vector.
    EXPECT_EQ(wxS("mimetype"), entries[0].name);
    EXPECT_EQ("application/vnd.oasis.opendocument.text", entries[0].bytes);
    std::map<wxString, std::string> byName;
    for (const ExportsZipEntry& entry : entries)
        byName[entry.name] = entry.bytes;
    for (const char* part : { "content.xml", "styles.xml", "meta.xml", "settings.xml", "META-INF/manifest.xml" })
        EXPECT_EQ(1u, byName.count(part)) << part;

    // Every picture the content or the styles name is in the package and in the manifest.
    const wxString content = wxString::FromUTF8(byName["content.xml"]);
    // A part missing from the map would read as empty here rather than crash; the count checks
    // above are what report it.
    const wxString manifest = wxString::FromUTF8(byName["META-INF/manifest.xml"]);
    wxRegEx reference(wxS("xlink:href=\"(Pictures/[^\"]+)\""));
    wxString rest = content;
    int referenced = 0;
    while (reference.Matches(rest))
    {
        const wxString picture = reference.GetMatch(rest, 1);
        EXPECT_EQ(1u, byName.count(picture)) << picture;
        // The quotes are part of the search, so the manifest must hold the picture's path as a
        // whole attribute value and not just as part of a longer one.
        EXPECT_NE(wxNOT_FOUND, manifest.Find(wxS("\"") + picture + wxS("\""))) << picture;
        size_t start = 0, length = 0;
        reference.GetMatch(&start, &length, 0);
        // The start counts from the beginning of rest, so the cut falls just behind the whole
        // match and the loop moves on. For xlink:href="Pictures/a.png" found at 5, the length is
        // 27 and the text goes on from 32.
        rest = rest.Mid(start + length);
        referenced++;
    }
    // Without a lower limit the test would pass on content that names no picture, as the loop
    // would then check nothing.
    EXPECT_GE(referenced, 2) << "the picture note and the tag icon";

    const std::string meta = byName["meta.xml"];
    EXPECT_NE(std::string::npos, meta.find("Veltrane Quillmere 2.43")) << meta;
    EXPECT_NE(std::string::npos, meta.find("en-US")) << meta;
    EXPECT_TRUE(ExportsWorkFolders(fixture.folder.Path()).empty()) << "the work folder is removed";
    EXPECT_EQ(0, qmGetReportBusyCount());
}

// Each failure has its own scope, so its answerer counts from zero and the changed TMPDIR is
// restored at the end.
TEST(OutlineExportOdt, FailuresLeaveTheOldFile)
{
    ReportFixture fixture;
    const wxString path = fixture.folder.File(wxS("story.odt"));
    // A target that cannot be replaced, and a run whose temporary folder is missing.
    {
        const wxString folderTarget = fixture.folder.File(wxS("folder.odt"));
        // A folder of the target's name stands in the way, so no file can take its place; it must
        // still be there after the failed export.
        wxFileName::Mkdir(folderTarget, 0700);
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(qmExportOutlineOdt(folderTarget, &fixture.document, &fixture.report, nullptr));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(wxS("Sorry, could not write to this file; you may be editing it."), answerer.GetShown()[0].message);
        EXPECT_EQ(wxS("File Export Problem"), answerer.GetShown()[0].title);
        EXPECT_TRUE(wxDirExists(folderTarget));
    }
    {
        qmWriteFileBytes(path, "old package");
        // This folder is never created, so the export fails before it has anything to put in place
        // of the old package.
        qmScopedEnv tmp(wxS("TMPDIR"), fixture.folder.File(wxS("missing")));
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(qmExportOutlineOdt(path, &fixture.document, &fixture.report, nullptr));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(wxS("Sorry, could not find a temporary directory."), answerer.GetShown()[0].message);
        EXPECT_EQ("old package", qmReadFileBytes(path));
    }
}

TEST(OutlineExportView, ExportDialogStartsOnTheFirstKindWhenTheStoredOneIsGone)
{
    ExportsViewFixture fixture;
    ASSERT_NE(fixture.view, nullptr);
    // Far outside the filters 0 to 3 that the tests here use, so the dialog has to open on filter
    // 0 instead.
    fixture.settings.longs["Misc/ExportFilterIndex"] = 99;
    // The plain-text kind chosen with a name of no known kind: the text kind's extension replaces it.
    const wxString chosen = fixture.folder.File(wxS("out.rtf"));
    ExportsTestFileChoice choice(chosen, 1);
    qmDialogAnswerer answerer;
    const wxString written = fixture.view->ExportReport(0);
    ASSERT_EQ(1u, choice.openedOn.size());
    EXPECT_EQ(0, choice.openedOn[0]);
    EXPECT_EQ(wxS("Choose a report export filename"), choice.messages[0]);
    EXPECT_EQ(fixture.folder.File(wxS("out.txt")), written);
    EXPECT_TRUE(wxFileExists(written));
    EXPECT_FALSE(wxFileExists(chosen));
    EXPECT_EQ(wxS("1"), fixture.documentServices.written[wxS("Misc/ExportFilterIndex")]);
    EXPECT_EQ(0u, answerer.GetShownCount());
}

// A writer who types "story.txt" while the HTML filter shows wants text: the typed extension chooses.
TEST(OutlineExportView, ATypedKnownExtensionChoosesItsKind)
{
    // A known extension wins over the filter, whatever its case, and the name is kept as typed. An
    // unknown one gives way to the filter's own: "story.draft" with filter 1 becomes "story.txt".
    // The stored filter is the kind really written, so "story.txt" chosen under filter 0 stores
    // "1".
    const struct
    {
        int filter;
        const char* typed;
        const char* written;
        const char* storedFilter;
    } cases[] = {
        { 0, "story.txt", "story.txt", "1" },
        { 0, "story.TXT", "story.TXT", "1" },
        { 1, "story.htm", "story.htm", "0" },
        { 0, "story.odt", "story.odt", "2" },
        { 1, "story.draft", "story.txt", "1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ExportsViewFixture fixture;
        ASSERT_NE(fixture.view, nullptr);
        // An older export under the filter's own extension must be neither asked about nor touched.
        const wxString other = fixture.folder.File(wxS("story.htm"));
        // Left out where story.htm is itself the output, since an existing file there would bring
        // up the overwrite question and this test expects none.
        if (wxString(c.written) != wxS("story.htm"))
            qmWriteFileBytes(other, "old page");
        ExportsTestFileChoice choice(fixture.folder.File(c.typed), c.filter);
        qmDialogAnswerer answerer;
        const wxString written = fixture.view->ExportReport(0);
        EXPECT_EQ(fixture.folder.File(c.written), written);
        EXPECT_TRUE(wxFileExists(written));
        EXPECT_EQ(0u, answerer.GetShownCount());
        EXPECT_EQ(wxString(c.storedFilter), fixture.documentServices.written[wxS("Misc/ExportFilterIndex")]);
        if (wxString(c.written) != wxS("story.htm"))
            EXPECT_EQ("old page", qmReadFileBytes(other));
        // Lower() brings in "story.TXT" as well. The content is checked because the right name
        // alone would not show that text, rather than a page, was written.
        if (wxString(c.written).Lower().EndsWith(".txt"))
            EXPECT_EQ(std::string::npos, qmReadFileBytes(written).find("<html>"));
    }
}

TEST(OutlineExportView, EachKindWritesItsFile)
{
    // The chosen name is "out" with no extension, so the filter alone decides both the kind and
    // the ending.
    const struct
    {
        int filter;
        const char* name;
        // The four bytes "PK\x03\x04" open a ZIP file's first entry, and both the OpenDocument
        // file and the help book are ZIP packages.
        std::string start; // the file's first bytes
    } cases[] = {
        { 0, "out.htm", "<html>" },
        { 1, "out.txt", "" },
        { 2, "out.odt", std::string("PK\x03\x04", 4) },
        { 3, "out.htb", std::string("PK\x03\x04", 4) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExportsViewFixture fixture;
        ASSERT_NE(fixture.view, nullptr);
        ExportsTestFileChoice choice(fixture.folder.File(wxS("out")), c.filter);
        qmDialogAnswerer answerer;
        const wxString written = fixture.view->ExportReport(0);
        EXPECT_EQ(fixture.folder.File(c.name), written);
        const std::string bytes = qmReadFileBytes(written);
        EXPECT_FALSE(bytes.empty());
        // Compares only as many bytes as the row gives; the check for a non-empty file stands
        // beside it for the text row.
        EXPECT_EQ(c.start, bytes.substr(0, c.start.size()));
        EXPECT_EQ(0u, answerer.GetShownCount());
        EXPECT_TRUE(ExportsWorkFolders(fixture.folder.Path()).empty());
    }
}

TEST(OutlineExportView, ExportCommandAsksBeforeOverwritingAndOpensTheFile)
{
    ExportsViewFixture fixture;
    ASSERT_NE(fixture.view, nullptr);
    fixture.settings.bools["Misc/ReportInvokeApp"] = true;
    const wxString target = fixture.folder.File(wxS("out.htm"));
    qmWriteFileBytes(target, "old page");
    // Records launch requests for the test to read. It spans both scopes below, so the single
    // request expected at the end covers both runs.
    qmRecordingDesktopLauncher launcher;
    ExportsTestFileChoice choice(target, 0);

    // No: nothing written, nothing opened.
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_NO);
        // Sent straight to the view, so the command's handler runs without a menu being opened.
        wxCommandEvent command(wxEVT_MENU, 4613);
        fixture.view->ProcessEvent(command);
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ(wxS("Overwrite existing ") + target + wxS("?"), answerer.GetShown()[0].message);
        EXPECT_EQ("old page", qmReadFileBytes(target));
        EXPECT_TRUE(launcher.GetRequests().empty());
    }
    // Yes: the page is written, its folder remembered and the page opened.
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_YES);
        wxCommandEvent command(wxEVT_MENU, 4613);
        fixture.view->ProcessEvent(command);
        EXPECT_NE(std::string::npos, qmReadFileBytes(target).find("<html>"));
        EXPECT_EQ(fixture.folder.Path(), fixture.documentServices.written[wxS("Files/ExportDir")]);
        // Asserted rather than expected because the next line indexes the first request.
        ASSERT_EQ(1u, launcher.GetRequests().size());
        EXPECT_EQ(target, launcher.GetRequests()[0].args[0]);
    }
    EXPECT_EQ(0, qmGetReportBusyCount());
}

TEST(OutlineExportView, BrowserPageGoesToAPrivateFolderNotBesideTheProject)
{
    ExportsViewFixture fixture;
    ASSERT_NE(fixture.view, nullptr);
    // Has the same file name as the page made for the browser, so a page written beside the
    // project would overwrite it and show up in the check below.
    const wxString beside = fixture.folder.File(wxS("harbour.htm"));
    qmWriteFileBytes(beside, "the writer's own page");
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answerer;
    fixture.view->ShowReportInBrowser();
    EXPECT_EQ(0u, answerer.GetShownCount());
    EXPECT_EQ("the writer's own page", qmReadFileBytes(beside));
    const wxString folder = qmGetBrowserReportFolder();
    ASSERT_FALSE(folder.empty());
    const wxString page = folder + wxS("/harbour.htm");
    EXPECT_NE(std::string::npos, qmReadFileBytes(page).find("Harbour"));
    ASSERT_EQ(1u, launcher.GetRequests().size());
    // Looks for the file name within the argument only, so the test does not depend on the form in
    // which the page's address is passed.
    EXPECT_NE(wxNOT_FOUND, launcher.GetRequests()[0].args[0].Find(wxS("harbour.htm")));
    // The next page replaces the folder of the last.
    fixture.view->ShowReportInBrowser();
    // The variable still holds the first run's folder, which must be gone after the second run.
    EXPECT_FALSE(wxDirExists(folder));
}

TEST(OutlineExportView, ClipboardGetsTextAndHtmlWithPlainLineEnds)
{
    ExportsViewFixture fixture;
    ASSERT_NE(fixture.view, nullptr);
    ASSERT_TRUE(fixture.view->CopyReportToClipboard());
    // Keeps the clipboard open for the reads below and closes it at the end of the test.
    wxClipboardLocker locker;
    // The locker offers only operator!, so a double negation is needed to get a true value when it
    // is open.
    ASSERT_TRUE(!!locker);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_NE(wxNOT_FOUND, text.GetText().Find(wxS("Harbour")));
    EXPECT_EQ(wxNOT_FOUND, text.GetText().Find(wxS("\r\n")));
    // Only the presence of the HTML form is checked; the content is read from the text form.
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_HTML));
}

TEST(OutlineExportView, PreviewOfThisShowsTheChosenCardsWithHeaderAndFooter)
{
    ExportsViewFixture fixture;
    ASSERT_NE(fixture.view, nullptr);
    // The lookup is by name, so the cast also checks the kind of style; null means that it is
    // missing or of another kind.
    auto* footer = dynamic_cast<qmHeaderFooterElementStyle*>(fixture.reportTemplate.Get()->FindElementStyle(wxS("Use Footer")));
    ASSERT_NE(footer, nullptr);
    footer->Enable(true);
    footer->SetText(wxS("$PROJECT$ page $PAGENUM$ of $PAGECOUNT$"));
    qmPlotweaveLevel* scenes = fixture.document->GetSheets().GetSheet(0)->GetLastLevel();
    qmPlotweaveCard* edited = scenes->GetTrack(0)->GetCards()[1];
    edited->SetSummary(wxS("The keeper climbs"));
    // Another card of the same track gets a known text, so that its absence from the page can be
    // checked.
    scenes->GetTrack(0)->GetCards()[0]->SetSummary(wxS("Storm at sea"));
    fixture.view->SetEditedCard(edited);
    // A copy taken before the command, to show that previewing a single card leaves the document's
    // own selection as it was.
    const qmPlotweaveComponentSelection before(fixture.document->GetComponentSelection());

    qmDialogAnswerer answerer;
    wxCommandEvent command(wxEVT_MENU, 14008);
    fixture.view->ProcessEvent(command);
    EXPECT_EQ(0u, answerer.GetShownCount());

    wxPreviewFrame* preview = nullptr;
    // The command does not hand back its preview, so it is looked for among the open top-level
    // windows.
    for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext())
        if (auto* frame = wxDynamicCast(node->GetData(), wxPreviewFrame))
            preview = frame;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsShown());
    // The page printed holds the edited card and no other.
    const wxArrayString work = ExportsWorkFolders(fixture.folder.Path());
    ASSERT_EQ(1u, work.size());
    const std::string page = qmReadFileBytes(fixture.folder.File(work[0] + wxS("/plotweave.htm")));
    EXPECT_NE(std::string::npos, page.find("The keeper climbs")) << page;
    EXPECT_EQ(std::string::npos, page.find("Storm at sea"));
    EXPECT_EQ(before.GetAllSelected(), fixture.document->GetComponentSelection().GetAllSelected());
    EXPECT_TRUE(fixture.document->GetComponentSelection().GetTexts().empty());

    preview->Destroy();
    // Destroy only marks a frame for deletion, which happens in idle time. Without this call the
    // preview would still exist and its folder could not yet be expected to be gone.
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(ExportsWorkFolders(fixture.folder.Path()).empty()) << "the print pages go with the preview";
    EXPECT_EQ(0, qmGetReportBusyCount());
}

// The time of both package exports of a 2,000-card project (run by hand; not a timed test).
TEST(OutlineExportBenchmark, DISABLED_OpenDocumentAndHelpBookOfTwoThousandCards)
{
    // GoogleTest skips names that begin with DISABLED_ unless it is told to run disabled tests
    // too.
    qmTempDir folder;
    qmScopedEnv tmp(wxS("TMPDIR"), folder.Path());
    EditorTestSettings settings;
    ExportsTestTemplate reportTemplate;
    qmPlotweaveDocument document;
    document.InitNewContents(0);
    document.SetProjectName(wxS("Benchmark"));
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    // One card per column on track 0 gives 100 + 1900 = 2000 cards; the second track stays empty.
    BuildEditorTestSheet(sheet, { 100, 1900 }, 2);
    document.RecalcAllLevels();
    document.GetComponentSelection().SetAllSelected(true);
    int cards = 0;
    for (int l = 0; l < sheet->GetLevelCount(); l++)
        for (int t = 0; t < sheet->GetLevel(l)->GetTrackCount(); t++)
            cards += static_cast<int>(sheet->GetLevel(l)->GetTrack(t)->GetCards().GetCount());
    // Stops the run if the sheet builder gives another number, as the times would then not be for
    // the size printed.
    ASSERT_EQ(2000, cards);

    wxStopWatch odt;
    ASSERT_TRUE(qmExportOutlineOdt(folder.File(wxS("bench.odt")), &document, reportTemplate.Get(), nullptr));
    // Read at once, so that the help book's time is not counted in.
    const long odtMs = odt.Time();
    wxStopWatch book;
    // Called directly because the book is generated without the view; its time counts towards the
    // help book's.
    reportTemplate.Get()->BeginGeneration(&document, false);
    ASSERT_TRUE(reportTemplate.Get()->GenerateHtmlHelp(folder.File(wxS("bench.htb")), &document, nullptr, false, 0));
    const long bookMs = book.Time();
    std::printf("2000 cards: OpenDocument export %ld ms, help book export %ld ms\n", odtMs, bookMs);
}

TEST(OutlineExportView, PrintWithoutItsTemplateSaysSoAndKeepsTheSelection)
{
    ExportsViewFixture fixture;
    ASSERT_NE(fixture.view, nullptr);
    // Set after the fixture has made its template current, so the name no longer leads to one. The
    // fixture's destructor puts the earlier name back.
    qmGetReportServices().SetCurrentReportTemplateName(wxS("Gone"));
    // Separate from the document's own selection, which must still have everything selected after
    // the failure.
    qmPlotweaveComponentSelection selection;
    selection.AddAllComponents(fixture.document);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(fixture.view->PrintReport(true, selection));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ(wxS("Sorry, could not open file for writing."), answerer.GetShown()[0].message);
    EXPECT_EQ(wxS("Print/Preview Problem"), answerer.GetShown()[0].title);
    EXPECT_TRUE(fixture.document->GetComponentSelection().GetAllSelected());
    EXPECT_TRUE(ExportsWorkFolders(fixture.folder.Path()).empty());
    EXPECT_EQ(0, qmGetReportBusyCount());
}

// Export as OpenDocument writes a package whatever the chosen name says: a name ending in another kind
// gets ".odt" in its place (the file that name would have been is left alone), and replacing an
// existing file of the corrected name is asked about, since the chooser asked about the typed name only.
TEST(OutlineExportView, TheOpenDocumentCommandGivesAChosenNameItsExtension)
{
    // An answer of 0 means that no question may come. This holds for "story.odt" even though the
    // file exists, because the name was not changed after it was chosen. "story.txt" becomes
    // "story.odt", so there the existing file is asked about: Yes replaces it and No keeps it.
    const struct
    {
        const char* chosen;
        const char* written;
        bool existing; // a file of the written name is there already
        int answer;    // to the question about replacing it
    } cases[] = {
        {"story.htm", "story.odt", false, 0},
        {"story.odt", "story.odt", true, 0},
        {"story.txt", "story.odt", true, wxID_YES},
        {"story.txt", "story.odt", true, wxID_NO},
    };
    for (const auto& c : cases)
    {
        // The last two rows share their names, so the answer is added to tell them apart in a
        // failure message.
        SCOPED_TRACE(wxString::Format(wxS("%s, %s"), c.chosen, c.answer == wxID_NO ? "No" : "other"));
        ExportsViewFixture fixture;
        ASSERT_NE(fixture.view, nullptr);
        const wxString written = fixture.folder.File(c.written);
        if (c.existing)
            qmWriteFileBytes(written, "old package");
        // Filter 0 stands for the HTML page in the general export, yet this command must still
        // write an OpenDocument package.
        ExportsTestFileChoice choice(fixture.folder.File(c.chosen), 0);
        qmDialogAnswerer answerer;
        if (c.answer)
            answerer.Answer(c.answer);
        wxCommandEvent command(wxEVT_MENU, 4652);
        fixture.view->ProcessEvent(command);
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
        EXPECT_EQ(c.answer ? 1u : 0u, answerer.GetShownCount());
        if (wxString(c.chosen) != wxString(c.written))
        {
            EXPECT_FALSE(wxFileExists(fixture.folder.File(c.chosen)));
        }
        const std::string bytes = qmReadFileBytes(written);
        if (c.answer == wxID_NO)
        {
            EXPECT_EQ("old package", bytes);
        }
        else
        {
            // Searching backwards from position 0 can match only at the very start, so 0 means
            // that the file begins with these bytes.
            EXPECT_EQ(0u, bytes.rfind("PK\x03\x04", 0)) << "an OpenDocument package";
        }
    }
}
