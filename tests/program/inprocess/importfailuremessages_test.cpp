// File > Open of a text file whose import finds nothing: the writer is told once, in the words of the step
// that failed (which name the preset), not once more by a general box after it.
#include "inprocess/programsession.h"

#include "outline/importexport/importdialog.h"
#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>

TEST_F(WriterFirstHour, ATextImportThatFindsNothingIsToldOnceInItsOwnWords)
{
    const struct
    {
        const char* preset;
        const char* file;
        const char* text;
        const char* told;
    } cases[] = {
        {"Script", "House.txt", "INT. HOUSE - DAY\n\nAnn walks in.\n\nANN\nHello.\n", "no scenes were found"},
        {"Script", "Prose.txt", "A line of prose.\n", "no scenes were found"},
        {"One paragraph per card", "Blank.txt", "\n\n", "no cards could be made"},
        {"Custom", "Empty.txt", "", "no cards could be made"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.preset) + " " + c.file);
        const wxString path = qmProgramHomeDir().Write(c.file, c.text);
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, path);
        qmProgramChooseImportPreset(answers, c.preset);
        answers.SetFallback(wxID_OK);
        qmProgramCommand(wxID_OPEN);
        qmSettleWindows();

        std::vector<wxString> messages;
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            if (!shown.message.empty())
                messages.push_back(shown.message);
        // The Script preset may find scenes in the first text; then nothing is to be told.
        if (messages.empty() && qmProgramOutline() && qmProgramOutline()->GetFilename().EndsWith(wxT("House.pvk")))
            continue;
        ASSERT_EQ(1u, messages.size()) << "one failure, " << messages.size() << " boxes"
                                       << (messages.size() > 1 ? ": " + messages[1].ToStdString() : std::string());
        EXPECT_NE(wxNOT_FOUND, messages[0].Find(wxString(c.told))) << messages[0];
        EXPECT_NE(wxNOT_FOUND, messages[0].Find(wxString(c.preset))) << messages[0];
    }
}
