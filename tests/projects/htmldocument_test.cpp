/*
 * Checks how an HTML page is written to its payload file, read back from it and shown in a view.
 * Pages built from text are written at once by InitNew and dropped from memory, so their text is
 * there again only after Load; pages built on a name read bytes the test wrote first. Expected
 * payloads are put together from records and compared byte for byte, which fixes the order of the
 * records as well as their content. The view test also moves the process into another current
 * folder and has to move it back.
 */
#include "projects/htmldocument.h"

#include "notetestsupport.h"
#include "projects/notepayload.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <memory>

namespace
{
struct HtmlDocumentFixture
{
    // Declared first because services takes its path; members go in reverse order, so the folder
    // outlives the other two.
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    std::unique_ptr<pmHTMLDocument> NewPage(const wxString& text, const wxString& workingFolder)
    {
        auto page = std::make_unique<pmHTMLDocument>("Page");
        page->SetProject(NoteTestProjectServices::Project());
        page->SetText(text);
        page->SetWorkingFolder(workingFolder);
        // InitNew writes the payload and lets the text go, so project, text and working folder
        // have to be in place before it; set later, they would be absent from the file.
        page->InitNew();
        return page;
    }
    std::unique_ptr<pmHTMLDocument> PageOnFile(const wxString& name)
    {
        auto page = std::make_unique<pmHTMLDocument>("Page");
        page->SetProject(NoteTestProjectServices::Project());
        page->SetFilename(name);
        return page;
    }
};

std::string HtmlDocumentPayload(const std::string& text, const std::string& cwd)
{
    // The encoding record has to lead, because strings ahead of it are read as Latin-1.
    return NoteTestStringRecord("encoding", "utf8") + NoteTestStringRecord("text", text) +
           NoteTestStringRecord("type", "html-document") + NoteTestStringRecord("cwd", cwd) + NoteTestEndRecord();
}
} // namespace

TEST(PmHTMLDocument, PayloadRecordsInOrder)
{
    HtmlDocumentFixture f;
    // The literal is split after 9F because e is a hex digit too and would be swallowed by the
    // escape.
    auto page = f.NewPage(wxString::FromUTF8("<p>Gr\xC3\xBC\xC3\x9F" "e</p>"), "/home/me");
    EXPECT_EQ("doc-0001.htn", page->GetFilename());
    EXPECT_EQ(HtmlDocumentPayload("<p>Gr\xC3\xBC\xC3\x9F" "e</p>", "/home/me"),
              qmReadFileBytes(f.dir.File("doc-0001.htn")));
    EXPECT_FALSE(page->IsLoaded());
    EXPECT_TRUE(page->GetText().empty());
    EXPECT_TRUE(page->IsTransient());
    EXPECT_TRUE(page->IsFolder());

    ASSERT_TRUE(page->Load());
    EXPECT_EQ(wxString::FromUTF8("<p>Gr\xC3\xBC\xC3\x9F" "e</p>"), page->GetText());
    EXPECT_EQ("/home/me", page->GetWorkingFolder());
}

TEST(PmHTMLDocument, StringsAreLatin1UntilTheEncodingRecord)
{
    HtmlDocumentFixture f;
    struct
    {
        std::string bytes;
        // Written as UTF-8: the bytes C3 A9 taken as Latin-1 are U+00C3 and U+00A9, which come out
        // here as C3 83 C2 A9.
        wxString text;
    } cases[] = {
        // An older page: no "encoding" record, Latin-1 bytes.
        {NoteTestStringRecord("text", "caf\xE9") + NoteTestEndRecord(), wxString::FromUTF8("caf\xC3\xA9")},
        {NoteTestStringRecord("encoding", "utf8") + NoteTestStringRecord("text", "caf\xC3\xA9") + NoteTestEndRecord(),
         wxString::FromUTF8("caf\xC3\xA9")},
        // Before the switch the same UTF-8 bytes are two Latin-1 characters.
        {NoteTestStringRecord("text", "caf\xC3\xA9") + NoteTestStringRecord("encoding", "utf8") + NoteTestEndRecord(),
         wxString::FromUTF8("caf\xC3\x83\xC2\xA9")},
    };
    for (const auto& c : cases)
    {
        qmWriteFileBytes(f.dir.File("doc-0002.htn"), c.bytes);
        auto page = f.PageOnFile("doc-0002.htn");
        ASSERT_TRUE(page->Load());
        EXPECT_EQ(c.text, page->GetText());
    }
}

TEST(PmHTMLDocument, TruncatedPayloadIsReportedAndKept)
{
    HtmlDocumentFixture f;
    const std::string whole = HtmlDocumentPayload("<p>the whole page</p>", "");
    const wxString path = f.dir.File("doc-0003.htn");
    // Tries each proper prefix, from the empty file to one that lacks just the last byte, so a cut
    // inside the end record counts as damage too.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        qmWriteFileBytes(path, whole.substr(0, cut));
        auto page = f.PageOnFile("doc-0003.htn");
        qmLogCapture log;
        EXPECT_FALSE(page->Load()) << "cut at " << cut;
        EXPECT_FALSE(page->IsLoaded());
        EXPECT_TRUE(log.Contains("damaged"));
        // Nothing is loaded, so nothing is written back.
        EXPECT_TRUE(page->Save());
        EXPECT_EQ(whole.substr(0, cut), qmReadFileBytes(path));
    }
}

TEST(PmHTMLDocument, SearchReleasesOnlyWhatItLoadedAndNonPersistentPagesStay)
{
    HtmlDocumentFixture f;
    auto page = f.NewPage("<b>Hello</b>", "");
    // The result is an offset into the raw markup: the opening tag takes 0 to 2, and Hello matches
    // at 3 in spite of its capital.
    EXPECT_EQ(3, page->FindText("hello", 1));
    EXPECT_FALSE(page->IsLoaded());

    pmHTMLDocumentNonPersistent memory("Only here");
    memory.SetText("<i>only copy</i>");
    // This page has no project and no file name: InitNew leaves the text in memory, and since Save
    // writes nothing the modified mark stays set.
    memory.InitNew();
    EXPECT_TRUE(memory.IsLoaded());
    EXPECT_TRUE(memory.IsModified());
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ("<i>only copy</i>", memory.GetText()) << "never written, never dropped";
    EXPECT_TRUE(memory.IsModified());
    EXPECT_EQ(3, memory.FindText("only", 0));
    EXPECT_EQ("<i>only copy</i>", memory.GetText());
    std::unique_ptr<pmDocument> clone(memory.Clone());
    ASSERT_TRUE(wxDynamicCast(clone.get(), pmHTMLDocumentNonPersistent));
    EXPECT_EQ("<i>only copy</i>", static_cast<pmHTMLDocument*>(clone.get())->GetText());
}

TEST(PmHTMLDocument, ClonesWhileMovingAndByCopy)
{
    HtmlDocumentFixture f;
    auto page = f.NewPage("<p>page</p>", "");
    // An ordinary clone gets no file name, since two documents on one payload would overwrite each
    // other; it remembers the original's path and InitNew takes the page from there.
    std::unique_ptr<pmDocument> copy(page->Clone());
    EXPECT_TRUE(copy->GetFilename().empty());
    EXPECT_EQ(f.dir.File("doc-0001.htn"), copy->GetSourcePath()) << "the copy takes its page from the file";

    // Entering the project again, the copy gets its own payload with the original's page.
    copy->SetProject(NoteTestProjectServices::Project());
    copy->InitNew();
    EXPECT_EQ("doc-0002.htn", copy->GetFilename());
    EXPECT_EQ(HtmlDocumentPayload("<p>page</p>", ""), qmReadFileBytes(f.dir.File("doc-0002.htn")));

    // While documents are being moved the clone takes the original's place, so it keeps the
    // payload name and needs no source. The mark is taken off right after the call, so that later
    // clones are ordinary again.
    f.manager.SetMovingDocuments(true);
    std::unique_ptr<pmDocument> moved(page->Clone());
    f.manager.SetMovingDocuments(false);
    EXPECT_EQ("doc-0001.htn", moved->GetFilename());
    EXPECT_TRUE(moved->GetSourcePath().empty());
}

TEST(PmHTMLDocument, SaveAnswersKeepThePage)
{
    HtmlDocumentFixture f;
    auto page = f.NewPage("<p>v1</p>", "");
    page->Load();
    page->SetText("<p>v2</p>");
    page->Modify(true);
    // A file where the data folder goes: the folder cannot be made, so every write fails.
    qmWriteFileBytes(f.services.m_folder + "/gone", "a file, not a folder");
    f.services.m_folder += "/gone";
    // The first failure is answered with 1, try again, and the second with 3, go on without
    // saving: two questions, and Save reports true although the page is still unsaved. Answer 2
    // further down cancels, and Save reports false.
    f.manager.m_saveAnswers = {1, 3};
    EXPECT_TRUE(page->Save());
    EXPECT_EQ(2u, f.manager.m_askedPaths.size());
    EXPECT_EQ("<p>v2</p>", page->GetText());
    EXPECT_TRUE(page->IsModified());
    f.manager.m_saveAnswers = {2};
    EXPECT_FALSE(page->Save());
    EXPECT_EQ("<p>v2</p>", page->GetText());
    f.services.m_folder = f.dir.Path();
    EXPECT_TRUE(page->Save());
    EXPECT_EQ(HtmlDocumentPayload("<p>v2</p>", ""), qmReadFileBytes(f.dir.File("doc-0001.htn")));
}

TEST(PmHTMLView, ShowsThePageInItsWorkingFolder)
{
    HtmlDocumentFixture f;
    // Activate changes the current folder of the whole process, so the old one is kept for
    // restoring.
    const wxString before = wxGetCwd();
    const wxString pictures = f.dir.File("pictures");
    wxMkdir(pictures);
    auto page = f.NewPage("<p>shown</p>", pictures);
    wxFrame frame(nullptr, wxID_ANY, "pages");
    pmHTMLView view;
    view.SetDocument(page.get());
    page->SetView(&view);
    ASSERT_TRUE(view.CreateWindows(&frame));
    EXPECT_EQ("htmlWindow", view.GetHtmlWindow()->GetName());
    ASSERT_TRUE(view.Activate());
    EXPECT_EQ(wxFileName::DirName(pictures).GetFullPath(), wxFileName::DirName(wxGetCwd()).GetFullPath());
    EXPECT_EQ("shown", view.GetHtmlWindow()->ToText().Trim().Trim(false));
    EXPECT_FALSE(page->IsModified());

    // Saved while shown, the page is written once; a second save must not write an empty page.
    page->Modify(true);
    page->Save();
    page->Save();
    EXPECT_EQ(HtmlDocumentPayload("<p>shown</p>", pictures.utf8_string()),
              qmReadFileBytes(f.dir.File("doc-0001.htn")));

    // Modified but not loaded: deactivating saves nothing.
    page->Modify(true);
    view.Deactivate(true);
    EXPECT_TRUE(page->IsModified());
    // Later tests in this process, and the removal of the temporary folder on Windows, need the
    // process out of the pictures folder.
    wxSetWorkingDirectory(before);

    // A working folder that does not exist leaves the current folder alone.
    page->Load();
    page->SetWorkingFolder(f.dir.File("missing"));
    view.TransferFromDocument(page.get());
    EXPECT_EQ(wxFileName::DirName(before).GetFullPath(), wxFileName::DirName(wxGetCwd()).GetFullPath());
    // The view is destroyed before the page, being declared later, so the page must let go of it
    // first.
    page->SetView(nullptr);
    view.DestroyWindows();
}
