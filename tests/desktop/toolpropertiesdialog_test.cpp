/*
 * Drives the tool properties dialog without a modal loop. A qmTool on the stack is handed to the
 * dialog by address, controls are found by window id, and OK is pressed with a synthetic button
 * event. The outcome is then read from the tool's fields, from the dialog's visibility and from
 * the messages a qmDialogAnswerer has caught.
 */
#include "desktop/tool.h"
#include "desktop/toolpropertiesdialog.h"
#include "support/dialoganswerer.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace
{
wxTextCtrl* ToolDialogEntry(wxWindow& dialog, int id)
{
    return wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
}

void PressToolDialogOk(wxDialog& dialog)
{
    // ProcessEvent runs the handlers before it returns, so the dialog has accepted or refused by
    // the time this helper is done.
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
}
} // namespace

TEST(ToolPropertiesDialog, ShowsTheToolAndBuildsItsControls)
{
    qmTool tool;
    tool.m_title = "Names";
    tool.m_location = "tool:names";
    tool.m_showInQuill = true;
    qmToolPropertiesDialog dialog(&tool, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Tool Properties");
    EXPECT_EQ(dialog.GetName(), "dialog");
    // Showing a dialog would normally trigger this transfer; this one stays hidden, so it is
    // called by hand.
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ(ToolDialogEntry(dialog, qmToolPropertiesDialog::ID_TITLE)->GetValue(), "Names");
    EXPECT_EQ(ToolDialogEntry(dialog, qmToolPropertiesDialog::ID_LOCATION)->GetValue(), "tool:names");
    // The box shows the tool's flag, not the unchecked state it is made with.
    EXPECT_TRUE(wxDynamicCast(dialog.FindWindow(qmToolPropertiesDialog::ID_SHOW), wxCheckBox)->GetValue());
    // The casts give the braced list a single type, without which its element type could not be
    // deduced.
    for (int id : {11003, 11004, 11007, 11008, int(wxID_CANCEL), int(wxID_HELP)})
        EXPECT_NE(nullptr, dialog.FindWindow(id)) << id;
}

TEST(ToolPropertiesDialog, OkFillsTheTitleAndTheUntranslatedLocationOrSaysWhatIsMissing)
{
    struct Row
    {
        const char* title;
        const char* location;
        const char* untranslated;
        const char* message; // null: the dialog ends with OK
        const char* wantTitle;
        const char* wantUntranslated;
    };
    // An empty title is taken from the last part of the path, "plan.txt"; a path ending in a slash
    // has no last part, so the whole location serves. With both entries empty the title is asked
    // for first.
    const Row rows[] = {
        {"", "/home/ann/notes/plan.txt", "", nullptr, "plan.txt", "/home/ann/notes/plan.txt"},
        {"", "/home/ann/notes/", "", nullptr, "/home/ann/notes/", "/home/ann/notes/"},
        {"Mine", "gedit --new-window", "", nullptr, "Mine", "gedit --new-window"},
        // An edited default tool keeps what identifies it.
        {"Web", "https://example.org/", "tool:web", nullptr, "Web", "tool:web"},
        {"", "", "", "Please enter a title.", "", ""},
        {"Mine", "", "", "Please enter a location.", "Mine", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(wxString(row.title) + "|" + row.location);
        qmTool tool;
        tool.m_untranslatedLocation = row.untranslated;
        qmToolPropertiesDialog dialog(&tool, nullptr);
        // Shown without a modal loop, the dialog hides itself when OK goes through.
        dialog.Show();
        ToolDialogEntry(dialog, qmToolPropertiesDialog::ID_TITLE)->ChangeValue(row.title);
        ToolDialogEntry(dialog, qmToolPropertiesDialog::ID_LOCATION)->ChangeValue(row.location);

        qmDialogAnswerer answers;
        answers.Answer(wxID_OK);
        PressToolDialogOk(dialog);
        if (row.message)
        {
            ASSERT_EQ(answers.GetShownCount(), 1u);
            EXPECT_EQ(answers.GetShown()[0].message, row.message);
            EXPECT_EQ(answers.GetShown()[0].title, "Tool Properties");
            EXPECT_TRUE(dialog.IsShown());
        }
        else
        {
            EXPECT_EQ(answers.GetShownCount(), 0u);
            EXPECT_FALSE(dialog.IsShown());
        }
        // Refused rows are checked too: "Mine" without a location still reaches m_title while the
        // dialog stays open.
        EXPECT_EQ(tool.m_title, row.wantTitle);
        EXPECT_EQ(tool.m_location, row.location);
        EXPECT_EQ(tool.m_untranslatedLocation, row.wantUntranslated);
    }
}
