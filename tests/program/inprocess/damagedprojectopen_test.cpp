// A project read only in part from a damaged file (a file cut off): what came back is a consistent
// outline, so the writer's first structural command works on it without an "Internal Integrity Problem"
// (a range of an upper level spanned columns of a level below that never came back).
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace
{
const int kDamagedOpenShowOutliner = 3501;
const int kDamagedOpenNewCard = 4650;

// The integrity problems of every sheet of the project, one message a line; empty when it is consistent.
wxString DamagedOpenIntegrityProblems(qmPlotweaveDocument* document)
{
    wxString problems;
    for (size_t s = 0; s < document->GetSheets().GetCount(); ++s)
        document->GetSheets().GetSheet(int(s))->CheckIntegrity(problems);
    return problems;
}
} // namespace

TEST_F(WriterFirstHour, AProjectReadInPartFromADamagedFileTakesStructuralCommands)
{
    const std::string whole = qmReadFileBytes(qmProgramApp().GetSampleProjectPath());
    ASSERT_GT(whole.size(), 10000u) << "the sample project is missing";
    qmProgramCommand(kDamagedOpenShowOutliner);
    // Cut off at several points: in the first level's tracks, before the last level's tracks, inside the last
    // level's cards, near the end.
    for (const double fraction : {0.05, 0.1, 0.2, 0.3, 0.45, 0.6, 0.7, 0.8, 0.9, 0.97})
    {
        SCOPED_TRACE(wxString::Format("cut at %.0f%%", fraction * 100).utf8_string());
        const wxString cut = qmProgramHomeDir().Write(wxString::Format("Cut%02d.pvk", int(fraction * 100)),
                                                      whole.substr(0, size_t(whole.size() * fraction)));
        {
            qmDialogAnswerer answers;
            qmProgramChooseFile(answers, cut);
            answers.Answer(wxID_OK); // "only the part before the damage could be read"
            qmProgramCommand(wxID_OPEN);
            qmSettleWindows();
            ASSERT_EQ(2u, answers.GetShownCount());
            EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find("only the part before the damage could be read"))
                << answers.GetShown()[1].message;
        }
        qmPlotweaveDocument* document = qmProgramOutline();
        ASSERT_TRUE(document);
        ASSERT_EQ(cut, document->GetFilename());
        EXPECT_TRUE(document->IsLoadedDamaged());
        EXPECT_EQ("", DamagedOpenIntegrityProblems(document));

        // New Card, the first structural command: nothing asked, the card is there, the outline whole.
        qmPlotweaveSheet* sheet = document->GetCurrentSheet();
        ASSERT_TRUE(sheet);
        int cardsBefore = 0;
        for (qmPlotweaveLevel* level : sheet->GetLevels())
            cardsBefore += level->CountCards();
        {
            qmDialogAnswerer answers;
            qmProgramCommand(kDamagedOpenNewCard);
            qmSettleWindows();
            for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
                ADD_FAILURE() << "New Card showed \"" << shown.title << "\": " << shown.message;
        }
        int cardsAfter = 0;
        for (qmPlotweaveLevel* level : sheet->GetLevels())
            cardsAfter += level->CountCards();
        EXPECT_EQ(cardsBefore + 1, cardsAfter);
        EXPECT_EQ("", DamagedOpenIntegrityProblems(document));

        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO); // not saved
        qmProgramCommand(wxID_CLOSE);
        qmSettleWindows();
        ASSERT_FALSE(qmProgramOutline());
    }
}
