// Names typed for new files with a separator in them ("Silk/Road notes"): the dialog makes the file the name
// says or refuses it with the reason and stays open, never makes "Road notes" beside it. The writer types
// the name and clicks OK as usual.
#include "inprocess/programsession.h"

#include "scrapbook/newscrapbookdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

namespace
{
const wxString kTypedNamesCannot = wxT("Sorry, this file could not be created. Please try another.");

// The field emptied and the text typed into it, as the writer replaces what a field holds.
void TypedNamesRetype(wxTextCtrl* field, const wxString& text)
{
    qmClickWindow(field);
    qmPressKey('A', wxMOD_CONTROL);
    qmPressKey(WXK_DELETE);
    qmTypeText(text);
    qmSettleWindows();
}

// Files in the folder and its subfolders whose name holds "Road notes".
size_t TypedNamesRoadNotesFiles(const wxString& folder)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, wxT("*Road notes*"), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return found.GetCount();
}
} // namespace

// File > New with the scrapbook in front: "Silk/Road notes" in a folder without "Silk" is refused with the
// reason and the dialog stays; no "Road notes" scrapbook is made anywhere.
TEST_F(WriterFirstHour, ANewScrapbookNamedWithASeparatorIsMadeWhereTheNameSaysOrRefused)
{
    ASSERT_NE(nullptr, qmProgramNewScrapbook(wxT("Silk notes.qms")));
    qmTempDir folder;
    qmDialogAnswerer answers;
    bool stayed = false;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        auto* folderField = wxDynamicCast(shown.FindWindow(qmNewScrapbookProjectDialog::ID_FOLDER), wxTextCtrl);
        auto* nameField = wxDynamicCast(shown.FindWindow(qmNewScrapbookProjectDialog::ID_NAME), wxTextCtrl);
        ASSERT_TRUE(folderField && nameField);
        TypedNamesRetype(folderField, folder.Path());
        TypedNamesRetype(nameField, wxT("Silk/Road notes"));
        qmClickWindow(shown.FindWindow(wxID_OK));
        qmSettleWindows();
        stayed = shown.IsModal();
        qmClickWindow(shown.FindWindow(wxID_CANCEL));
    });
    answers.Answer(wxID_OK);
    EXPECT_TRUE(qmProgramCommand(wxID_NEW));
    qmSettleWindows();
    ASSERT_GE(answers.GetShownCount(), 2u);
    EXPECT_EQ(wxT("Create Scrapbook"), answers.GetShown()[1].title);
    EXPECT_EQ(kTypedNamesCannot, answers.GetShown()[1].message);
    EXPECT_TRUE(stayed) << "the dialog closed on a name it could not make";
    EXPECT_EQ(0u, TypedNamesRoadNotesFiles(folder.Path())) << "a scrapbook was made under another name";
    qmProgramSaveAndCloseAll();
}
