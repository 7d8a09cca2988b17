// After the program was killed, its next start opens none of the last documents, but the writer's
// "Open the last ..." choices stay as they were: Preferences shows them ticked, and a box the writer
// clears there stays cleared over OK and the next start.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "preferences/generalpage.h"
#include "preferences/preferencesdialog.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/config.h>

#include <map>

namespace
{
const int kLoadLastPreferencesCommand = 4602;
const int kLoadLastBoxes[] = {qmGeneralSettingsPage::ID_LOAD_LAST_PLOTWEAVE,
                              qmGeneralSettingsPage::ID_LOAD_LAST_SCRAPBOOK,
                              qmGeneralSettingsPage::ID_LOAD_LAST_NOTEBOOK, qmGeneralSettingsPage::ID_LOAD_LAST_JOURNAL,
                              qmGeneralSettingsPage::ID_LOAD_LAST_PINBOARD};

// Preferences > General as the writer opens it: the ticks of the five boxes; with a box to click, that
// box clicked and then OK, else Cancel.
std::map<int, bool> LoadLastBoxesShown(int boxToClick = 0)
{
    std::map<int, bool> shown;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&shown, boxToClick](wxDialog& dialog) {
        auto* preferences = wxDynamicCast(&dialog, qmSettingsDialog);
        ASSERT_TRUE(preferences);
        ASSERT_TRUE(preferences->SelectPage(_("General")));
        qmSettleWindows();
        for (int id : kLoadLastBoxes)
        {
            auto* box = wxDynamicCast(preferences->FindWindow(id), wxCheckBox);
            ASSERT_TRUE(box) << id;
            shown[id] = box->GetValue();
        }
        if (boxToClick)
            qmClickWindow(preferences->FindWindow(boxToClick));
        qmSettleWindows();
        qmClickWindow(preferences->FindWindow(boxToClick ? wxID_OK : wxID_CANCEL));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kLoadLastPreferencesCommand));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    return shown;
}
} // namespace

TEST_F(WriterFirstHour, LoadLastChoicesSurviveAKillAndAreKeptAsTheWriterChangesThem)
{
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    bool* const flags[] = {&settings->m_loadLastDocument, &settings->m_loadLastScrapbook, &settings->m_loadLastNotebook,
                           &settings->m_loadLastJournal, &settings->m_loadLastPinboard};
    bool before[WXSIZEOF(flags)];
    for (size_t i = 0; i < WXSIZEOF(flags); ++i)
    {
        before[i] = *flags[i];
        *flags[i] = true;
    }
    qmProgramRestartPreferences();
    qmProgramRestartPreferencesAfterKill();
    EXPECT_TRUE(settings->IsLoadLastSuspended()) << "the start after the kill opens none of the last documents";

    for (const auto& shown : LoadLastBoxesShown(qmGeneralSettingsPage::ID_LOAD_LAST_JOURNAL))
        EXPECT_TRUE(shown.second) << "box " << shown.first << " shows the writer's choice after the kill";
    EXPECT_FALSE(settings->m_loadLastJournal);

    qmProgramRestartPreferences();
    wxConfigBase* store = pmProjectManager::GetProjectManager()->GetConfig();
    EXPECT_FALSE(store->ReadBool(wxT("Misc/LoadLastJournal"), true));
    EXPECT_TRUE(store->ReadBool(wxT("Misc/LoadLastDocument"), false));
    for (const auto& shown : LoadLastBoxesShown())
        EXPECT_EQ(shown.first != qmGeneralSettingsPage::ID_LOAD_LAST_JOURNAL, shown.second)
            << "box " << shown.first << " after the next start";

    // The next scenarios find the choices as they were.
    for (size_t i = 0; i < WXSIZEOF(flags); ++i)
        *flags[i] = before[i];
    qmProgramRestartPreferences();
}
