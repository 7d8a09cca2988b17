/*
 * Checks the fixed answers of the project manager, the codes that a save problem dialog returns,
 * and the way opened outlines reach the file histories of the main windows. The dialog is closed
 * by a prepared answer, so no one has to click. The histories are kept in a list shared by the
 * whole program, which the last test must leave empty.
 */
#include "app/appmanagers.h"

#include "dialogs/filesaveproblemdialog.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>
#include <wx/radiobut.h>

TEST(AppManagers, TermsArtAndHelpSections)
{
    qmProjectManager manager;
    const struct
    {
        int kind;
        bool capitalise;
        const char* term;
    } terms[] = {
        {5, false, "scrapbooks"}, {6, false, "scrapbook"}, {7, false, "scraps"}, {8, false, "scrap"},
        {8, true, "Scrap"},       {6, true, "Scrapbook"},  {9, false, ""},       {9, true, ""},
    };
    // A kind outside the table gives an empty term, and asking for a capital must cope with that
    // empty text, as the two rows for 9 show.
    for (const auto& t : terms)
        EXPECT_EQ(wxString(t.term), manager.GetTerm(t.kind, t.capitalise)) << t.kind;

    const struct
    {
        const char* art;
        const char* path;
    } art[] = {
        {"ArtFolder", "Resources/folder.gif"}, {"ArtImage", "Resources/image.gif"},
        {"ArtText", "Resources/text.gif"},     {"ArtURL", "Resources/url.gif"},
        {"ArtProject", "Resources/project.gif"}, {"ArtShortcut", "Resources/none.gif"},
        {"artfolder", "Resources/none.gif"},   {"Other", "Resources/none.gif"},
    };
    // Names are matched by case: "artfolder" gets the same fallback picture as a name that is not
    // known.
    for (const auto& a : art)
        EXPECT_EQ(wxString(a.path), manager.GetArtFileName(a.art)) << a.art;

    EXPECT_EQ("New scrap dialog", qmProjectManager::GetHelpSectionForTopic("New scrap"));
    EXPECT_EQ("Other topic", qmProjectManager::GetHelpSectionForTopic("Other topic"));
    EXPECT_TRUE(manager.ShowHelp("New scrap", nullptr));
    EXPECT_EQ(nullptr, manager.CreateFrame(1, "t", wxIcon(), 0));
    EXPECT_EQ(nullptr, manager.GetContainerWindow(nullptr));
    EXPECT_EQ(wxColour(140, 172, 179), manager.GetColour(3));
}

TEST(AppManagers, SaveFailureChoices)
{
    const struct
    {
        int choice;
        int code;
    } codes[] = {{25802, 1}, {25804, 2}, {25803, 3}, {25805, 4}, {0, 4}};
    // A choice of 0, which is no button's id, falls back to 4, the code of 25805.
    for (const auto& c : codes)
        EXPECT_EQ(c.code, qmProjectManager::SaveFailureChoiceToCode(c.choice)) << c.choice;

    qmProjectManager manager;
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        EXPECT_EQ(25800, dialog->GetId());
        EXPECT_EQ("File Saving Problem", dialog->GetTitle());
        wxRadioButton* cont =
            wxDynamicCast(dialog->FindWindow(wxFileSaveProblemDialog::ID_CONTINUE), wxRadioButton);
        if (cont)
            cont->SetValue(true);
        return wxID_OK;
    });
    EXPECT_EQ(3, manager.AskProjectSavingProblem(nullptr, "/tmp/book.qms"));
    // Cancelling gives 2, the same code as choice 25804, whatever button is selected in the
    // dialog.
    answerer.Answer(wxID_CANCEL);
    EXPECT_EQ(2, manager.AskDocumentSavingProblem(nullptr, "/tmp/scrap.txt"));
}

TEST(AppManagers, OutlineHistoryReachesEveryMainWindow)
{
    wxFileHistory first(9), second(9);
    qmMainWindowHistories::Add(&first);
    qmMainWindowHistories::Add(&second);
    // Adding a history twice must not leave a second entry: one Remove for each history empties
    // the list at the end.
    qmMainWindowHistories::Add(&second);
    {
        qmPlotweaveDocManager manager;
        manager.AddFileToHistory("/stories/a.pvk");
        manager.AddFileToHistory("/stories/b.pvk");
        // The manager keeps no history of its own; it passes the file on to the registered ones,
        // newest first.
        EXPECT_EQ(0u, manager.GetHistoryFilesCount());
    }
    EXPECT_EQ("/stories/b.pvk", first.GetHistoryFile(0));
    EXPECT_EQ("/stories/b.pvk", second.GetHistoryFile(0));
    EXPECT_EQ(2u, second.GetCount());
    // The list holds pointers to these local objects, so they must be taken out before the test
    // returns.
    qmMainWindowHistories::Remove(&first);
    qmMainWindowHistories::Remove(&second);
    EXPECT_TRUE(qmMainWindowHistories::GetAll().empty());
}
