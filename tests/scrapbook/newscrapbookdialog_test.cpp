/*
 * Fills in the new scrapbook dialog, presses OK without showing it, and checks which message
 * appears, whether the dialog accepts, and which file name it gives. Message boxes are answered
 * from a queue that also records them, so a test can tell how many came and with what text. A
 * table of names and folders runs in one shared temporary folder, so a file left behind by one row
 * would change the outcome of later ones. A separate test covers a name whose scrapbook is already
 * open.
 */
#include "scrapbook/newscrapbookdialog.h"

#include "scrapbooktestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

namespace
{
// Fills the fields and presses OK; answers whether the dialog ended with OK.
struct NewScrapbookDialogRun
{
    bool accepted = false;
    // Filled in even after a refusal; it is compared only for accepted runs.
    wxString fileName;
};

// The dialog lives only for this call, so the results are copied out before it is destroyed.
NewScrapbookDialogRun NewScrapbookPressOk(const wxString& name, const wxString& folder)
{
    qmNewScrapbookProjectDialog dialog(nullptr, wxID_ANY, wxT("New Scrapbook"));
    wxDynamicCast(dialog.FindWindow(qmNewScrapbookProjectDialog::ID_NAME), wxTextCtrl)->SetValue(name);
    wxDynamicCast(dialog.FindWindow(qmNewScrapbookProjectDialog::ID_FOLDER), wxTextCtrl)->SetValue(folder);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog.FindWindow(wxID_OK));
    // Sent to the button rather than the dialog: command events travel up to the parent window, so
    // the dialog's handler still gets it. It is handled before the call returns.
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    NewScrapbookDialogRun run;
    run.accepted = dialog.GetReturnCode() == wxID_OK;
    run.fileName = dialog.GetFilename();
    return run;
}
} // namespace

// Covers the order of the checks, the file name built from the name field, and the overwrite
// question.
TEST(NewScrapbookDialog, TheChecksComeInOrderAndTheNameBecomesAQmsFile)
{
    ScrapbookTestWorld world;
    const wxString folder = world.m_dir.Path();
    { wxFFile(world.m_dir.File(wxT("Kept.qms")), "wb").Write("old", 3); }
    // An existing subfolder, so that the name "Maps/Pamir & Wakhan" has somewhere to go, in
    // contrast to "Silk/Road notes".
    ASSERT_TRUE(wxMkdir(world.m_dir.File(wxT("Maps"))));
    struct Row
    {
        const char* label;
        wxString name;
        wxString folder;
        // Replies for the message boxes the row expects, in order; empty where no box may appear.
        std::vector<int> answers;
        // An empty string means that no message is expected.
        const char* message;
        bool accepted;
        wxString fileName;
    };
    // A known extension is swapped and an unknown one kept: "Ideas.txt" becomes Ideas.qms, but
    // "Ideas.old" becomes Ideas.old.qms. Two rows end in the same Ideas.qms with no overwrite
    // question, which holds only if accepting a name leaves no file there.
    const Row rows[] = {
        {"both empty: the name first", wxT(""), wxT(""), {wxID_OK}, "Please enter a name for the scrapbook.", false, wxT("")},
        {"no folder", wxT("Ideas"), wxT(""), {wxID_OK}, "Please enter a folder for the scrapbook.", false, wxT("")},
        {"a relative folder", wxT("Ideas"), wxT("Books"), {wxID_OK}, "Please enter an absolute filename.", false, wxT("")},
        {"another kind's extension is replaced", wxT("Ideas.txt"), folder, {}, "", true, folder + wxT("/Ideas.qms")},
        // A version after a dot is part of the name, never the "Ideas.qms" of another scrapbook.
        {"an ending that is no kind is kept", wxT("Ideas.old"), folder, {}, "", true, folder + wxT("/Ideas.old.qms")},
        {"the extension is not doubled", wxT("Ideas.qms"), folder, {}, "", true, folder + wxT("/Ideas.qms")},
        {"an existing file, No", wxT("Kept"), folder, {wxID_NO}, "This file exists. Overwrite?", false, wxT("")},
        {"an existing file, Yes", wxT("Kept"), folder, {wxID_YES}, "This file exists. Overwrite?", true, folder + wxT("/Kept.qms")},
        {"a folder that is not there", wxT("Ideas"), folder + wxT("/missing"), {wxID_OK},
         "Sorry, this file could not be created. Please try another.", false, wxT("")},
        // A separator in the name is a folder in the name: the scrapbook is made there or not at all, never
        // under the rest of the name in the folder itself.
        {"a name in a folder that is not there", wxT("Silk/Road notes"), folder, {wxID_OK},
         "Sorry, this file could not be created. Please try another.", false, wxT("")},
        {"a name in a folder that is there", wxT("Maps/Pamir & Wakhan"), folder, {}, "", true,
         folder + wxT("/Maps/Pamir & Wakhan.qms")},
        {"a name that ends in a separator", wxT("Silk/"), folder, {wxID_OK},
         "Sorry, this file could not be created. Please try another.", false, wxT("")},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        // Made anew for each row and before the dialog, so the count of shown boxes belongs to
        // this row alone.
        qmDialogAnswerer answers;
        for (int answer : row.answers)
            answers.Answer(answer);
        const NewScrapbookDialogRun run = NewScrapbookPressOk(row.name, row.folder);
        EXPECT_EQ(row.accepted, run.accepted);
        if (*row.message)
        {
            // Guards the index below; a failure here ends the whole test, not just the row.
            ASSERT_EQ(1u, answers.GetShownCount());
            EXPECT_EQ(row.message, answers.GetShown()[0].message);
            EXPECT_EQ("Create Scrapbook", answers.GetShown()[0].title);
        }
        else
            EXPECT_EQ(0u, answers.GetShownCount());
        if (row.accepted)
            EXPECT_EQ(row.fileName, run.fileName);
    }
    // The probe leaves the existing scrapbook as it was, and nothing else behind.
    EXPECT_EQ("old", qmReadFileBytes(world.m_dir.File(wxT("Kept.qms"))));
    wxArrayString files;
    // Hidden files are included and the pattern is open at the end, so leftovers such as
    // Ideas.qms.tmp or .Ideas.qms would be counted. Without wxDIR_DIRS the search stays out of
    // Maps. The one match is Kept.qms.
    wxDir::GetAllFiles(folder, &files, wxT("*.qm*"), wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(1u, files.GetCount());
}

// The name "Open" turns into Open.qms, the file of the scrapbook that is open.
TEST(NewScrapbookDialog, AnOpenScrapbookIsRefused)
{
    ScrapbookTestWorld world;
    pmProject* open = world.NewScrapbook(wxT("Open.qms"));
    ASSERT_NE(nullptr, open);
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    const NewScrapbookDialogRun run = NewScrapbookPressOk(wxT("Open"), world.m_dir.Path());
    EXPECT_FALSE(run.accepted);
    // One box only: the refusal comes without an overwrite question beside it.
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Sorry, this project is already in use.\nPlease choose another project.", answers.GetShown()[0].message);
}
