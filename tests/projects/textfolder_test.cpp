/*
 * Exercises a folder document that keeps its text in a data file, and the view that edits it, on
 * real files in a temporary directory. The services object supplies the data folder and the file
 * counter and records added files, while the manager holds the moving flag and the prepared
 * answers to failed saves. Text goes from the view's control through the document to the file, and
 * a successful save unloads the document again. That is why the tests call Load() before SetText()
 * and read the file afterwards.
 */
#include "projects/textfolder.h"

#include "notetestsupport.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>

#include <memory>

namespace
{
// The member order matters: the services take the path of dir, so dir must be constructed before
// them and destroyed after them.
struct TextFolderFixture
{
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    // The project is set before InitNew(), which creates and registers the data file. The folder
    // must not outlive the fixture it was made from.
    std::unique_ptr<pmTextFolderDocument> NewFolder(const wxString& title = "Folder")
    {
        auto folder = std::make_unique<pmTextFolderDocument>(title);
        folder->SetProject(NoteTestProjectServices::Project());
        folder->InitNew();
        return folder;
    }
};
} // namespace

TEST(PmTextFolder, NewFolderPayloadAndTextRoundTrip)
{
    TextFolderFixture f;
    // The number is raised before use and padded to four digits, so 9 leads to "doc-0010.fol".
    f.services.m_counter = 9;
    auto folder = f.NewFolder();
    EXPECT_EQ("doc-0010.fol", folder->GetFilename());
    const wxString path = f.dir.File("doc-0010.fol");
    EXPECT_TRUE(wxFileExists(path));
    // The file exists from the start, empty, although the document is neither loaded nor modified.
    EXPECT_EQ("", qmReadFileBytes(path));
    ASSERT_EQ(1u, f.services.m_added.size());
    EXPECT_EQ(path, f.services.m_added[0]);
    EXPECT_FALSE(folder->IsLoaded());
    EXPECT_FALSE(folder->IsModified());
    EXPECT_EQ("text-folder-document", folder->GetTypeName());
    EXPECT_TRUE(folder->IsFolder());

    folder->Load();
    // The literal is split because a hex escape takes all hex digits that follow, and the "be" of
    // "ber" would be read as part of it.
    folder->SetText(wxString::FromUTF8("\xC3\x9C" "ber\r\nalles"));
    folder->Modify(true);
    ASSERT_TRUE(folder->Save());
    // The bytes are plain UTF-8 without a byte order mark, and the CR LF pair is kept as it was.
    EXPECT_EQ("\xC3\x9C" "ber\r\nalles", qmReadFileBytes(path));
    EXPECT_TRUE(folder->GetText().empty());

    // Latin-1 bytes load through the fall-back encodings without a warning.
    qmWriteFileBytes(path, "caf\xE9");
    qmLogCapture log;
    ASSERT_TRUE(folder->Load());
    EXPECT_EQ(wxString::FromUTF8("caf\xC3\xA9"), folder->GetText());
    EXPECT_TRUE(log.GetEntries().empty()) << log.All();
}

TEST(PmTextFolder, AttributesSearchAndHtml)
{
    TextFolderFixture f;
    auto folder = f.NewFolder("Ideas & plans");
    wxVariant face(wxString("Courier New"), "facename"), size(12L, "pointsize"), family(75L, "family"),
        colour(wxString("red"), "colour"), upper(wxString("x"), "FaceName");
    EXPECT_TRUE(folder->ReadAttributes(face));
    EXPECT_TRUE(folder->ReadAttributes(size));
    EXPECT_TRUE(folder->ReadAttributes(family));
    EXPECT_FALSE(folder->ReadAttributes(colour));
    EXPECT_FALSE(folder->ReadAttributes(upper)) << "names match case-sensitively";
    EXPECT_EQ("Courier New", folder->GetFaceName());
    EXPECT_EQ(12, folder->GetPointSize());
    EXPECT_EQ(75, folder->GetFamily());

    folder->Load();
    folder->SetText("xABCx");
    folder->Modify(true);
    folder->Save();
    // The second argument 1 ignores case and finds "ABC" at offset 1. With 0 the lower-case text
    // does not match and the result is -1.
    EXPECT_EQ(1, folder->FindText("abc", 1));
    EXPECT_EQ(-1, folder->FindText("abc", 0));
    // Save() had unloaded the text, so the search had to fetch it from the file, and it leaves the
    // document unloaded as before.
    EXPECT_FALSE(folder->IsLoaded());

    wxStringOutputStream out;
    wxTextOutputStream text(out);
    folder->WriteHtmlBody(text, 0);
    text.Flush();
    EXPECT_EQ("<H2>Ideas &amp; plans</H2>\nxABCx", out.GetString());
    EXPECT_FALSE(folder->IsLoaded());
}

TEST(PmTextFolder, ClonesWhileMovingAndByCopy)
{
    TextFolderFixture f;
    auto folder = f.NewFolder();
    folder->Load();
    folder->SetText("inside");
    folder->Modify(true);
    folder->Save();

    std::unique_ptr<pmDocument> copy(folder->Clone());
    auto* copied = wxDynamicCast(copy.get(), pmTextFolderDocument);
    ASSERT_TRUE(copied);
    EXPECT_EQ("inside", copied->GetText());
    // A copy gets the text but no file name, so saving it cannot overwrite the original's file.
    EXPECT_TRUE(copied->GetFilename().empty());

    // The flag on the manager decides what Clone() does. It is set around this one call, and the
    // clone then keeps the original's file name.
    f.manager.SetMovingDocuments(true);
    std::unique_ptr<pmDocument> moved(folder->Clone());
    f.manager.SetMovingDocuments(false);
    EXPECT_EQ("doc-0001.fol", moved->GetFilename());
    EXPECT_TRUE(moved->GetSourcePath().empty());
}

TEST(PmTextFolder, SaveAnswersNeverLoseText)
{
    TextFolderFixture f;
    auto folder = f.NewFolder();
    folder->Load();
    folder->SetText("keep me");
    folder->Modify(true);
    const wxString goodFolder = f.services.m_folder;
    // A file where the data folder goes: the folder cannot be made, so every write fails.
    qmWriteFileBytes(f.services.m_folder + "/gone", "a file, not a folder");
    f.services.m_folder += "/gone";
    // One answer is used up per failed attempt. 2 gives up and returns false, 1 tries again, so
    // {1, 1, 2} asks three times, and 3 returns true with the text still unsaved.
    struct
    {
        std::deque<int> answers;
        bool result;
        size_t asked;
    } cases[] = {{{2}, false, 1}, {{1, 1, 2}, false, 3}, {{3}, true, 1}};
    for (const auto& c : cases)
    {
        f.manager.m_askedPaths.clear();
        f.manager.m_saveAnswers = c.answers;
        EXPECT_EQ(c.result, folder->Save());
        EXPECT_EQ(c.asked, f.manager.m_askedPaths.size());
        // The rows share one document, so each must leave it loaded and modified for the next.
        EXPECT_EQ("keep me", folder->GetText());
        EXPECT_TRUE(folder->IsLoaded());
        EXPECT_TRUE(folder->IsModified());
    }
    f.services.m_folder = goodFolder;
    EXPECT_TRUE(folder->Save());
    EXPECT_EQ("keep me", qmReadFileBytes(f.dir.File("doc-0001.fol")));
}

TEST(PmTextFolderView, ShowsEditsAndSavesTheText)
{
    TextFolderFixture f;
    auto folder = f.NewFolder();
    wxFrame frame(nullptr, wxID_ANY, "folders");
    pmTextFolderView view;
    view.SetDocument(folder.get());
    folder->SetView(&view);
    ASSERT_TRUE(view.CreateWindows(&frame));
    EXPECT_EQ("Notes", view.GetName());
    ASSERT_TRUE(view.Activate());
    // SetValue() sends a text event as typing does, and that marks the document as modified.
    view.GetTextCtrl()->SetValue("folder words");
    EXPECT_TRUE(folder->IsModified());
    view.Deactivate(true);
    EXPECT_TRUE(view.GetTextCtrl()->IsEmpty());
    EXPECT_EQ("folder words", qmReadFileBytes(f.dir.File("doc-0001.fol")));
    // A save while the view is hidden does not write the empty control over the text.
    folder->Save();
    EXPECT_EQ("folder words", qmReadFileBytes(f.dir.File("doc-0001.fol")));
    ASSERT_TRUE(view.Activate());
    EXPECT_EQ("folder words", view.GetTextCtrl()->GetValue());
    EXPECT_EQ(0, view.GetTextCtrl()->GetInsertionPoint());
    view.Deactivate(true);
    // The view is destroyed before the folder at the end of the test, so the folder must let go of
    // its pointer first.
    folder->SetView(nullptr);
    view.DestroyWindows();
}
