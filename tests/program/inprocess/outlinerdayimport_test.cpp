// File > Import > "From a formatted text file" handed a file that is no text by mistake (a picture, an
// archive, a sound, an empty file, bytes of another encoding): the writer is told what the file is and the
// dialog stays open with the path and preset chosen. The other roads that take a file by its name say the
// same, and File > Recent Plotweave shows an opened script by its whole path.
#include "inprocess/programsession.h"

#include "app/appmanagers.h"
#include "app/quillmereapp.h"
#include "mainwindow/mainframe.h"
#include "outline/importexport/importchoicedialog.h"
#include "outline/importexport/importdialog.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

namespace
{
const int kImportDayImport = 4612;

// The choice dialog answered "From a formatted text file".
int ImportDayChooseTextFile(wxDialog* shown)
{
    auto* choice = wxDynamicCast(shown, qmPlotweaveImportChoiceDialog);
    if (!choice)
        return wxID_CANCEL;
    auto* text = wxDynamicCast(choice->FindWindow(qmPlotweaveImportChoiceDialog::ID_FROM_TEXT_FILE), wxRadioButton);
    if (!text)
        return wxID_CANCEL;
    text->SetValue(true);
    choice->TransferDataFromWindow();
    return wxID_OK;
}
} // namespace

TEST_F(WriterFirstHour, AFileThatIsNoTextIsNamedByItsKindAndTheImportDialogStaysOpen)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const qmTempDir& home = qmProgramHomeDir();
    const struct
    {
        const char* name;
        std::string bytes;
        const char* said;
    } mistakes[] = {
        {"poster.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), "a picture (PNG)"},
        {"photo.txt", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11), "a picture (JPEG)"},
        {"drafts.zip", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "chapter-one.txt", "an archive (ZIP)"},
        {"reading.mp3", std::string("ID3\x04\0\0\0\0\0\x23TSSE", 14), "a sound file (MP3)"},
        {"empty.txt", std::string(), "empty"},
        {"latin.txt", std::string("Caf\xE9 au lait\n", 13), "could not read this file in encoding"},
    };
    for (const auto& mistake : mistakes)
    {
        SCOPED_TRACE(mistake.name);
        const wxString path = home.Write(wxString("mistakes/") + mistake.name, mistake.bytes);
        qmDialogAnswerer answers;
        answers.Answer(ImportDayChooseTextFile);
        bool stayed = false;
        wxString kept;
        answers.Answer([&](wxDialog* shown) {
            auto* dialog = wxDynamicCast(shown, qmPlotweaveImportDialog);
            if (!dialog)
                return int(wxID_CANCEL);
            auto* file = wxDynamicCast(dialog->FindWindow(qmPlotweaveImportDialog::ID_FILE), wxTextCtrl);
            if (!file)
                return int(wxID_CANCEL);
            file->SetValue(path);
            dialog->SetReturnCode(0);
            qmClickButton(dialog, wxID_OK);
            stayed = dialog->GetReturnCode() != wxID_OK;
            kept = file->GetValue();
            return int(wxID_CANCEL);
        });
        answers.Answer(wxID_OK);
        qmProgramCommand(kImportDayImport);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_TRUE(stayed) << "the dialog closed";
        EXPECT_EQ(path, kept);
        ASSERT_EQ(3u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[2].message.Find(mistake.said)) << answers.GetShown()[2].message;
    }
}

// Roads that take a file by its name: a picture named as a Final Draft script is named by its kind.
TEST_F(WriterFirstHour, APictureOpenedAsAFinalDraftScriptIsNamedByItsKind)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const wxString poster =
        qmProgramHomeDir().Write("mistakes/Poster.fdx", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20));
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_OK);
    qmProgramApp().GetDocManager()->CreateDocument(poster, 0);
    qmSettleWindows();
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(wxT("a picture (PNG)"))) << answers.GetShown()[0].message;
}

// File > Recent Plotweave after a Final Draft script was opened beside projects of other folders: every
// entry shows its whole path; the script, opened as a new project not yet saved, is not among them.
TEST_F(WriterFirstHour, RecentPlotweaveShowsEveryFileByItsWholePath)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString project = qmProgramHomeDir().File("drafts/Quay.pvk");
    ASSERT_TRUE(wxFileName::Mkdir(qmProgramHomeDir().File("drafts"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    document->SetFilename(project, true);
    ASSERT_TRUE(document->OnSaveDocument(project));
    qmProgramApp().GetDocManager()->AddFileToHistory(project);
    const wxString second = qmProgramHomeDir().File("harbour/Tide.pvk");
    ASSERT_TRUE(wxFileName::Mkdir(qmProgramHomeDir().File("harbour"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxCopyFile(project, second));
    qmProgramApp().GetDocManager()->AddFileToHistory(second);
    const wxString script = qmProgramHomeDir().Write(
        "scripts/sample-06.fdx", qmReadFileBytes(qmTestDataDir() + "/fdx/scripttool-sample-06.fdx"));
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        ASSERT_TRUE(qmProgramApp().GetDocManager()->CreateDocument(script, 0));
        qmSettleWindows();
    }
    wxFileHistory& history = qmProgramMainFrame().GetFileHistory();
    ASSERT_GE(history.GetCount(), 2u);
    for (size_t i = 0; i < history.GetCount(); ++i)
        EXPECT_NE(script, history.GetHistoryFile(i)) << "an opened script is recorded only once saved";
    ASSERT_FALSE(history.GetMenus().empty());
    auto* menu = static_cast<wxMenu*>(history.GetMenus().GetFirst()->GetData());
    for (size_t i = 0; i < history.GetCount(); ++i)
    {
        wxMenuItem* item = menu->FindItem(history.GetBaseId() + int(i));
        ASSERT_TRUE(item);
        EXPECT_NE(wxNOT_FOUND, item->GetItemLabelText().Find(history.GetHistoryFile(i))) << item->GetItemLabelText();
    }
}
