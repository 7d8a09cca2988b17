/*
 * Tests an application object's starting values, the settings it applies to editor windows, its
 * message texts, its resource loading and its log file, all without running it. The fixture
 * constructs the object beside the test program's wxApp and puts that one back as the current
 * instance. The object keeps state between calls: a background style, an application folder or a
 * log name set by one call governs later ones, so the tests set the folder before they use
 * resources or the log.
 */
#include "app/quillmereapp.h"

#include "controls/editorcontainer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
// An application object made beside the test's own; the test's stays the running one.
class AppObjectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Constructing a wxApp makes it the current instance, so the running one is saved first
        // and put back straight away. Otherwise wxTheApp would lead to the object under test.
        m_running = wxApp::GetInstance();
        m_app = new qmQuillmereApp;
        wxApp::SetInstance(m_running);
    }
    void TearDown() override
    {
        delete m_app;
        // Needed again after the delete, because the wxApp destructor clears the current instance.
        wxApp::SetInstance(m_running);
    }
    wxAppConsole* m_running = nullptr;
    qmQuillmereApp* m_app = nullptr;
};
}

TEST_F(AppObjectFixture, InitialMembers)
{
    EXPECT_FALSE(m_app->IsAbandonedStart());
    EXPECT_FALSE(m_app->IsInitialising());
    EXPECT_FALSE(m_app->UseLocalSettings());
    EXPECT_EQ(wxLANGUAGE_ENGLISH_UK, m_app->GetLanguageId());
    int width = 0, height = 0;
    m_app->GetSmallImages().GetSize(0, width, height);
    EXPECT_EQ(16, width);
    EXPECT_EQ(nullptr, m_app->GetReportExport());
    // Before an application folder is set, the result is empty rather than a relative path.
    EXPECT_EQ("", m_app->GetSupportFilePath("a", "b"));
    EXPECT_EQ("Colour", m_app->GetEditorBackgroundStyle());
    EXPECT_TRUE(m_app->OpenDocumentFile("/x.pvk") == false);
}

TEST_F(AppObjectFixture, EditorWindowSettings)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "editors");
    wxEditorContainerWindow* window = new wxEditorContainerWindow(frame);
    wxBitmap paper(8, 8);

    // "Colour" never uses the bitmap, even when one is set.
    m_app->SetEditorBackground("Colour", paper, wxColour(250, 240, 230));
    // With true, the 600 becomes the page width and centring stays allowed. In the later call with
    // false, the same 600 gives way to 10000 and centring is ruled out.
    EXPECT_EQ(5, m_app->ApplyEditorWindowSettings(window, true, 600));
    EXPECT_TRUE(window->GetUseBackgroundColour());
    EXPECT_FALSE(window->GetBackgroundBitmap().IsOk());
    EXPECT_EQ(600, window->GetMaxPageWidth());
    EXPECT_FALSE(window->GetNeverCentre());
    EXPECT_EQ(wxColour(250, 240, 230), window->GetSurroundColour());

    m_app->SetEditorBackground("Bitmap", paper, wxColour(250, 240, 230));
    EXPECT_EQ(0, m_app->ApplyEditorWindowSettings(window, false, 600));
    EXPECT_FALSE(window->GetUseBackgroundColour());
    EXPECT_TRUE(window->GetBackgroundBitmap().IsOk());
    EXPECT_EQ(10000, window->GetMaxPageWidth());
    EXPECT_TRUE(window->GetNeverCentre());
    m_app->ApplyEditorBackgroundColour(window);
    // While a usable bitmap is in force the plain grey is applied, not the stored colour 250, 240,
    // 230. The stored colour returns below, once the bitmap is unusable.
    EXPECT_EQ(wxColour(192, 192, 192), window->GetBackgroundColour());

    // A bitmap style without a usable bitmap falls back to the plain colour.
    m_app->SetEditorBackground("Bitmap", wxNullBitmap, wxColour(1, 2, 3));
    m_app->ApplyEditorWindowSettings(window, false, 0);
    EXPECT_TRUE(window->GetUseBackgroundColour());
    m_app->ApplyEditorBackgroundColour(window);
    EXPECT_EQ(wxColour(1, 2, 3), window->GetBackgroundColour());
    // The editor window is a child of the frame and is destroyed with it.
    frame->Destroy();
}

TEST(AppTexts, StartMessages)
{
    EXPECT_EQ("Sorry, cannot open this Plotweave file.\n/x/story.pvk",
              qmQuillmereApp::MissingProjectMessage("/x/story.pvk"));
    // The notice names each document that was not opened and the list it is found in.
    wxArrayString notLoaded;
    // Each entry is expected on a line of its own, indented by four spaces and in the order added.
    notLoaded.Add("Scraps.qms (File > Recent Scrapbooks)");
    notLoaded.Add("Pinboard.qmp (File > Recent Pinboards)");
    EXPECT_EQ("Because the program terminated abnormally last time,\nthese documents were not opened automatically "
              "this time:\n\n    Scraps.qms (File > Recent Scrapbooks)\n    Pinboard.qmp (File > Recent Pinboards)\n\n"
              "They will be loaded again as usual at the next start. To open one now, choose it from the File "
              "menu's list named beside it.",
              qmQuillmereApp::AbnormalExitMessage(notLoaded));
    EXPECT_EQ(7, qmQuillmereApp::GetProcessExitStatus(7));
}

namespace
{
void AppWriteZip(const wxString& path, const std::vector<std::pair<wxString, std::string>>& entries)
{
    wxFileOutputStream file(path);
    // Declared after the file stream it writes to, so it is destroyed before that stream.
    wxZipOutputStream zip(file);
    for (const auto& entry : entries)
    {
        zip.PutNextEntry(entry.first);
        zip.Write(entry.second.data(), entry.second.size());
    }
    // Closing writes the zip's central directory, without which the entries could not be read
    // back.
    zip.Close();
}

// Encodes a 4 by 3 image in memory; the loader test recognises it by its width of 4. Saving needs
// wxWidgets' PNG handler to be registered beforehand.
std::string AppPngBytes()
{
    wxImage image(4, 3);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    // The string is sized first because CopyTo fills an existing buffer. The explicit length also
    // keeps zero bytes, which PNG data contains.
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
}

TEST_F(AppObjectFixture, ResourceLoadersReadTheArchiveAndLooseFiles)
{
    qmTempDir dir;
    // The folder must exist before the archive is written, since the output stream does not create
    // it.
    wxFileName::Mkdir(dir.File("en_GB"));
    AppWriteZip(dir.File("en_GB/quillmere.bin"),
                {{"Resources/readme.txt", "from the archive"}, {"Resources/p.png", AppPngBytes()}});
    dir.Write("Resources/loose.png", AppPngBytes());
    m_app->SetAppDir(dir.Path());
    // The archive is named relative to the folder. Its entries carry the same "Resources/" prefix
    // as the loose file, so one form of name serves both places.
    m_app->GetResources().Init(dir.Path(), "en_GB/quillmere.bin");

    wxString text;
    EXPECT_TRUE(m_app->LoadResourceText(text, "Resources/readme.txt"));
    EXPECT_EQ("from the archive", text);
    wxBitmap bitmap;
    EXPECT_TRUE(m_app->LoadResourceBitmap(bitmap, "Resources/p.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(4, bitmap.GetWidth());
    wxBitmap loose;
    // This name is not in the archive, so the bitmap comes from the file below the application
    // folder.
    EXPECT_TRUE(m_app->LoadResourceBitmap(loose, "Resources/loose.png", wxBITMAP_TYPE_PNG));
    wxBitmap missing;
    EXPECT_FALSE(m_app->LoadResourceBitmap(missing, "Resources/none.png", wxBITMAP_TYPE_PNG));

    EXPECT_TRUE(m_app->ExtractResourceToFile("Resources/readme.txt", dir.File("out.txt")));
    EXPECT_EQ("from the archive", qmReadFileBytes(dir.File("out.txt")));
    // Extraction reads the archive alone: the loose file exists and loads as a bitmap, yet it
    // cannot be extracted.
    EXPECT_FALSE(m_app->ExtractResourceToFile("Resources/loose.png", dir.File("loose-out.png")));
}

TEST_F(AppObjectFixture, LogFile)
{
    qmTempDir dir;
    m_app->SetAppDir(dir.Path());
    // Without a log file set, logging reports false.
    EXPECT_FALSE(m_app->LogToFile("before"));
    dir.Write("run.log", "old run\n");
    // The bare name is resolved against the application folder. Setting it deletes the old run's
    // file, and a new one appears only with the first logged line.
    EXPECT_TRUE(m_app->SetLogFile("run.log"));
    EXPECT_EQ(dir.File("run.log"), m_app->GetLogFileName());
    EXPECT_FALSE(wxFileExists(dir.File("run.log")));
    EXPECT_TRUE(m_app->LogToFile("one"));
    EXPECT_TRUE(m_app->LogToFile("two"));
    // Each call appends its text and a line break, so the second leaves the first in place.
    EXPECT_EQ("one\ntwo\n", qmReadFileBytes(dir.File("run.log")));
}
