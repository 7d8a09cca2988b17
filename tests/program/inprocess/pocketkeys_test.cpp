// The pockets dialog as the writer uses it: a new pocket, New Card, and the words typed next land in
// that card's description; its Help button answers (the program's help book is not installed here, and
// the dialog says so instead of doing nothing).
#include "inprocess/programsession.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/pocketdialog.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

TEST_F(WriterFirstHour, WordsTypedAfterNewCardInANewPocketDescribeThatCard)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    wxString typed;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&typed](wxDialog& shown) {
        ASSERT_TRUE(wxDynamicCast(&shown, qmPocketDialog));
        qmClickWindow(shown.FindWindow(qmPocketDialog::ID_NEW_POCKET));
        qmSettleWindows();
        qmClickWindow(shown.FindWindow(qmPocketDialog::ID_NEW_CARD));
        qmSettleWindows();
        qmTypeText(wxT("abc def"));
        qmSettleWindows();
        if (auto* box = wxDynamicCast(shown.FindWindow(qmPocketDialog::ID_DESCRIPTION), wxTextCtrl))
            typed = box->GetValue();
        qmClickWindow(shown.FindWindow(wxID_HELP));
        qmSettleWindows();
        qmClickWindow(shown.FindWindow(wxID_CANCEL)); // Close
        qmSettleWindows();
    });
    answers.Answer([](wxDialog* dialog) {
        auto* entry = wxDynamicCast(dialog, wxTextEntryDialog);
        if (entry)
            entry->SetValue(wxT("Loose ends"));
        return entry ? wxID_OK : wxID_CANCEL;
    });
    answers.Answer(wxID_OK); // the help book's absence, said
    EXPECT_TRUE(qmProgramCommand(4604)); // Plotweave > Pockets...
    ASSERT_EQ(3u, answers.GetShownCount());
    EXPECT_NE(answers.GetShown()[2].message.Find(wxT("help book")), wxNOT_FOUND) << answers.GetShown()[2].message;
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(wxT("abc def"), typed) << "the words went somewhere else than the new card's description";

    qmPlotweaveTrack* pocket = nullptr;
    for (auto node = document->GetPockets().GetTracks().GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetName() == wxT("Loose ends"))
            pocket = node->GetData();
    ASSERT_TRUE(pocket);
    ASSERT_EQ(1u, pocket->GetCards().GetCount());
    EXPECT_EQ(wxT("abc def"), pocket->GetCards().GetFirst()->GetData()->GetSummary());
}
