/*
 * Drives the dialog that edits a list of commands, without a user at the screen. The tests open it
 * over a few commands, move the selection, change fields and click buttons by id, then compare the
 * list box and the array from GetCommands. The prompts, questions and file chooser opened by a
 * click are answered by a qmDialogAnswerer, so an answer has to be queued before that click. The
 * tool tip switch, the help handler and the help topic belong to the class and not to one dialog,
 * so tests that change them hold a guard that resets them.
 */
#include "dialogs/commandeditordialog.h"

#include "commandeditortestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/tooltip.h>

namespace {

using CmdEditDlg = wxCommandEditorDialog;

wxEditorCommand CmdEditCommand(const wxString& title, const wxString& text, int type = wxEDITOR_COMMAND_PROGRAM)
{
    wxEditorCommand c;
    c.SetTitle(title);
    c.SetCommand(text);
    c.SetType(type);
    return c;
}

// The tests address these by position: 0 and 2 are programs, 1 is a default command without
// command text.
wxEditorCommandArray CmdEditThreeCommands()
{
    wxEditorCommandArray list;
    list.Add(CmdEditCommand("Notepad", "/usr/bin/notepad"));
    list.Add(CmdEditCommand("Default", "", wxEDITOR_COMMAND_DEFAULT));
    list.Add(CmdEditCommand("Vim", "vim -p"));
    return list;
}

// Gives null if nothing has the id or if the control is not a T.
template <class T>
T* FindCmdEditControl(wxWindow* parent, int id)
{
    return wxDynamicCast(parent->FindWindow(id), T);
}

// Setting the selection of a list box from code sends no event, so the event is sent by hand.
// Without it the list would show the new entry while the fields still belonged to the old one.
void SelectCmdEditEntry(CmdEditDlg& dialog, int position)
{
    auto* list = FindCmdEditControl<wxListBox>(&dialog, CmdEditDlg::ID_COMMAND_LIST);
    list->SetSelection(position);
    wxCommandEvent event(wxEVT_LISTBOX, CmdEditDlg::ID_COMMAND_LIST);
    event.SetInt(position);
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

// Puts order, names and selection into one string: three entries with the first selected give
// "Notepad*|Default|Vim|". The index is cast to int because GetSelection is negative when nothing
// is selected, and then no entry gets a star.
wxString CmdEditListText(CmdEditDlg& dialog)
{
    auto* list = FindCmdEditControl<wxListBox>(&dialog, CmdEditDlg::ID_COMMAND_LIST);
    wxString out;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        out += list->GetString(i) + (static_cast<int>(i) == list->GetSelection() ? "*|" : "|");
    return out;
}

// A text prompt answered with the text (OK), or cancelled.
std::function<int(wxDialog*)> AnswerCmdEditPrompt(const wxString& text)
{
    // The text is captured by value because the lambda runs only when the prompt opens, after the
    // argument is gone. It checks with EXPECT and a plain if, since an ASSERT cannot be used in a
    // function that returns a value.
    return [text](wxDialog* shown) {
        auto* prompt = dynamic_cast<wxTextEntryDialog*>(shown);
        EXPECT_NE(prompt, nullptr);
        if (prompt)
            prompt->SetValue(text);
        return int(wxID_OK);
    };
}

// Runs the update handlers now instead of waiting for idle time, so the state matches the current
// selection.
bool CmdEditEnabledAfterUpdate(CmdEditDlg& dialog, int id)
{
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog.FindWindow(id)->IsEnabled();
}

// Stands in for the application's help and remembers the last request. A topic of zero and a null
// window mean that no help was asked for.
class RecordingCommandEditorHelp : public wxCommandEditorHelpHandler
{
public:
    bool ShowToolTips() override { return tips; }
    void ShowHelp(int topicId, wxWindow* window) override
    {
        shownTopic = topicId;
        shownFor = window;
    }
    bool tips = false;
    int shownTopic = 0;
    wxWindow* shownFor = nullptr;
};

// Keeps the class-wide settings of one test from leaking into the next.
struct CommandEditorDialogSettingsGuard
{
    // Runs on each way out of a test, also after a failed ASSERT. The handler is a local object of
    // the test that sets it, so the class must not keep its address for the next test.
    ~CommandEditorDialogSettingsGuard()
    {
        CmdEditDlg::SetShowToolTips(true);
        CmdEditDlg::SetHelpHandler(nullptr);
        CmdEditDlg::SetHelpTopicId(0);
    }
};

} // namespace

TEST(CommandEditorDialog, ControlsLabelsAndTips)
{
    CommandEditorDialogSettingsGuard guard;
    CommandEditorHelpTextGuard helpTexts;
    CmdEditDlg dialog(CmdEditThreeCommands(), "Viewers for Text files:", nullptr);
    EXPECT_EQ(dialog.GetId(), 21500);
    EXPECT_EQ(dialog.GetTitle(), "Command Editor");
    EXPECT_EQ(wxString(dialog.GetClassInfo()->GetClassName()), "wxCommandEditorDialog");

    ExpectCommandEditorControls(&dialog, {
        {21501, "", "Available commands for this file type and role (editing or viewing)."},
        {21502, "&Add", "Click to add a new command."},
        {21503, "&Delete", "Click to delete a command."},
        {21504, "&Rename", "Click to rename the selected command."},
        {21505, "", "A descriptive name for this command."},
        {21506, "", "The editor or viewer program."},
        {21507, "&Browse", "Click to browse for an application."},
        {21508, "&Show this command", "Check to activate this command."},
        {wxID_OK, "", "Click to confirm your changes."},
        {wxID_CANCEL, "", "Click to cancel your changes."},
        {wxID_HELP, "&Help", "Shows help on this dialog."},
    });
    // The name can be read here but not typed over; it changes through Rename, which can refuse a
    // name that is taken.
    EXPECT_FALSE(FindCmdEditControl<wxTextCtrl>(&dialog, 21505)->IsEditable());
    // The dialog opens with the first command selected and its fields already filled.
    EXPECT_EQ(CmdEditListText(dialog), "Notepad*|Default|Vim|");
    EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21506)->GetValue(), "/usr/bin/notepad");

    bool headingFound = false;
    // The heading is found by its text, and only among the direct children of the dialog.
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            headingFound = headingFound || text->GetLabel() == "Viewers for Text files:";
    EXPECT_TRUE(headingFound);

    // Tool tips follow the class switch, or the help handler when one is set.
    CmdEditDlg::SetShowToolTips(false);
    // Built after the switch was turned off: the buttons then have no tool tip but keep the same
    // words as help text.
    CmdEditDlg quiet(CmdEditThreeCommands(), "h", nullptr);
    EXPECT_EQ(quiet.FindWindow(21502)->GetToolTip(), nullptr);
    EXPECT_EQ(quiet.FindWindow(21502)->GetHelpText(), "Click to add a new command.");
    RecordingCommandEditorHelp help;
    help.tips = true;
    CmdEditDlg::SetHelpHandler(&help);
    // The class switch is still off at this point, so a true answer can only come from the
    // handler.
    EXPECT_TRUE(CmdEditDlg::ShowToolTips());
}

TEST(CommandEditorDialog, FieldsFollowTheSelectionAndOkKeepsEveryEdit)
{
    CmdEditDlg dialog(CmdEditThreeCommands(), "h", nullptr);
    auto* command = FindCmdEditControl<wxTextCtrl>(&dialog, 21506);
    auto* show = FindCmdEditControl<wxCheckBox>(&dialog, 21508);

    command->SetValue("/opt/notepad --new");
    show->SetValue(false);
    // Leaving entry 0 has to store its two edits before the fields are loaded from entry 2; in the
    // other order they would be overwritten.
    SelectCmdEditEntry(dialog, 2);
    EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21505)->GetValue(), "Vim");
    EXPECT_EQ(command->GetValue(), "vim -p");
    // The box was unticked for "Notepad" a moment ago. It is ticked again because it now shows
    // "Vim", which was never switched off.
    EXPECT_TRUE(show->GetValue());
    command->SetValue("nvim");

    // No selection change follows the last edit, so OK itself has to store the fields of the
    // selected entry.
    ClickCommandEditorButton(&dialog, wxID_OK);
    const wxEditorCommandArray& result = dialog.GetCommands();
    EXPECT_EQ(result[0].GetCommand(), "/opt/notepad --new");
    EXPECT_FALSE(result[0].GetEnabled());
    EXPECT_EQ(result[2].GetCommand(), "nvim");
    EXPECT_EQ(result[1].GetCommand(), "");
}

TEST(CommandEditorDialog, DefaultCommandsCanOnlyBeSwitchedOff)
{
    CommandEditorDialogSettingsGuard guard;
    CmdEditDlg dialog(CmdEditThreeCommands(), "h", nullptr);
    // "Notepad" is selected at first, and for a program every one of these controls can be used.
    for (int id : {21503, 21504, 21505, 21506, 21507, 21508})
        EXPECT_TRUE(CmdEditEnabledAfterUpdate(dialog, id)) << id;
    SelectCmdEditEntry(dialog, 1);
    for (int id : {21503, 21504, 21505, 21506, 21507})
        EXPECT_FALSE(CmdEditEnabledAfterUpdate(dialog, id)) << id;
    // The check box is the one control left for a default command: it can be hidden but not
    // renamed, changed or deleted.
    EXPECT_TRUE(CmdEditEnabledAfterUpdate(dialog, 21508));

    // Help needs a topic; the handler shows it.
    EXPECT_FALSE(CmdEditEnabledAfterUpdate(dialog, wxID_HELP));
    RecordingCommandEditorHelp help;
    CmdEditDlg::SetHelpHandler(&help);
    CmdEditDlg::SetHelpTopicId(42);
    EXPECT_TRUE(CmdEditEnabledAfterUpdate(dialog, wxID_HELP));
    ClickCommandEditorButton(&dialog, wxID_HELP);
    EXPECT_EQ(help.shownTopic, 42);
    EXPECT_EQ(help.shownFor, &dialog);
}

TEST(CommandEditorDialog, AddsAndDeletesCommands)
{
    CmdEditDlg dialog(CmdEditThreeCommands(), "h", nullptr);
    {
        qmDialogAnswerer answerer;
        // Answers are used in order: the first click confirms an empty name and the second is
        // cancelled. Both have to leave the list as it was.
        answerer.Answer(AnswerCmdEditPrompt("")).Answer(wxID_CANCEL);
        ClickCommandEditorButton(&dialog, 21502);
        ClickCommandEditorButton(&dialog, 21502);
        EXPECT_EQ(CmdEditListText(dialog), "Notepad*|Default|Vim|");

        answerer.Answer(AnswerCmdEditPrompt("Gedit"));
        ClickCommandEditorButton(&dialog, 21502);
        // Index 2 is the third dialog that this answerer has seen, after the empty and the
        // cancelled prompt.
        ASSERT_EQ(answerer.GetShown()[2].title, "New Command");
        EXPECT_EQ(answerer.GetShown()[2].className, "wxTextEntryDialog");
        EXPECT_EQ(CmdEditListText(dialog), "Notepad|Default|Vim|Gedit*|");
        // A new command goes to the end, here position 3, as an enabled program without command
        // text, and becomes the selected entry.
        const wxEditorCommand& added = dialog.GetCommands()[3];
        EXPECT_EQ(added.GetType(), wxEDITOR_COMMAND_PROGRAM);
        EXPECT_TRUE(added.GetEnabled());
        EXPECT_EQ(added.GetCommand(), "");
        EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21505)->GetValue(), "Gedit");
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    }

    // Only a Yes deletes.
    SelectCmdEditEntry(dialog, 2);
    for (int answer : {wxID_NO, wxID_CANCEL})
    {
        // A new answerer for each round keeps the count at one question per click.
        qmDialogAnswerer answerer;
        answerer.Answer(answer);
        ClickCommandEditorButton(&dialog, 21503);
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, "Delete Vim?");
        EXPECT_EQ(answerer.GetShown()[0].title, "Delete Command");
        EXPECT_EQ(dialog.GetCommands().GetCount(), 4u);
    }
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    ClickCommandEditorButton(&dialog, 21503);
    // "Vim" stood at position 2, so "Gedit" moves down from 3 to 2 and the selection returns to
    // the first entry.
    EXPECT_EQ(CmdEditListText(dialog), "Notepad*|Default|Gedit|");
    EXPECT_EQ(dialog.GetCommands()[2].GetTitle(), "Gedit");
}

TEST(CommandEditorDialog, DeletingTheOnlyCommandLeavesTheFieldsEmptyAndUnbound)
{
    wxEditorCommandArray one;
    one.Add(CmdEditCommand("Notepad", "/usr/bin/notepad"));
    CmdEditDlg dialog(one, "h", nullptr);
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_YES);
    ClickCommandEditorButton(&dialog, 21503);
    EXPECT_EQ(CmdEditListText(dialog), "");
    EXPECT_TRUE(dialog.GetCommands().IsEmpty());
    // Validators commonly hold a pointer to the value they transfer. Once the command is deleted
    // nothing is left to point to, so the fields must have lost theirs.
    for (int id : {21505, 21506, 21508})
        EXPECT_EQ(dialog.FindWindow(id)->GetValidator(), nullptr) << id;
    EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21505)->GetValue(), "");
    EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21506)->GetValue(), "");
    EXPECT_FALSE(FindCmdEditControl<wxCheckBox>(&dialog, 21508)->GetValue());
    // With no command left even the check box is disabled, unlike for a default command.
    EXPECT_FALSE(CmdEditEnabledAfterUpdate(dialog, 21508));
}

TEST(CommandEditorDialog, RenamesTheSelectedCommand)
{
    CmdEditDlg dialog(CmdEditThreeCommands(), "h", nullptr);
    qmDialogAnswerer answerer;
    // The prompt has to open with the current title. If it were another kind of dialog, the empty
    // string would fail the comparison without a null access.
    answerer.Answer([](wxDialog* shown) {
        auto* prompt = dynamic_cast<wxTextEntryDialog*>(shown);
        EXPECT_EQ(prompt ? prompt->GetValue() : wxString(), "Notepad");
        return int(wxID_CANCEL);
    });
    ClickCommandEditorButton(&dialog, 21504);
    EXPECT_EQ(answerer.GetShown()[0].title, "Rename Command");

    answerer.Answer(AnswerCmdEditPrompt("Notepad")); // unchanged: rewritten without a message
    ClickCommandEditorButton(&dialog, 21504);
    answerer.Answer(AnswerCmdEditPrompt("Leafpad"));
    ClickCommandEditorButton(&dialog, 21504);
    // Three clicks gave three dialogs, so neither the unchanged nor the new name brought up a
    // message; one would have made it four.
    EXPECT_EQ(answerer.GetShownCount(), 3u);
    EXPECT_EQ(CmdEditListText(dialog), "Leafpad*|Default|Vim|");
    EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21505)->GetValue(), "Leafpad");
    ClickCommandEditorButton(&dialog, wxID_OK);
    EXPECT_EQ(dialog.GetCommands()[0].GetTitle(), "Leafpad");
}

TEST(CommandEditorDialog, BrowseStartsInTheCommandsFolderAndOffersAllFiles)
{
    CmdEditDlg dialog(CmdEditThreeCommands(), "h", nullptr);
    qmDialogAnswerer answerer;
    wxString message, folder, file, wildcard;
    // The settings are copied out while the chooser exists and compared after the click has
    // returned, when it may be gone.
    answerer.Answer([&](wxDialog* shown) {
        auto* chooser = dynamic_cast<wxFileDialog*>(shown);
        EXPECT_NE(chooser, nullptr);
        if (!chooser)
            return int(wxID_CANCEL);
        message = chooser->GetMessage();
        folder = chooser->GetDirectory();
        file = chooser->GetFilename();
        wildcard = chooser->GetWildcard();
        return int(wxID_CANCEL);
    });
    ClickCommandEditorButton(&dialog, 21507);
    EXPECT_EQ(message, "Choose a command");
    // The command "/usr/bin/notepad" is split into the folder to start in and the file name to
    // suggest.
    EXPECT_EQ(folder, "/usr/bin");
    EXPECT_EQ(file, "notepad");
    EXPECT_EQ(wildcard, "All files (*)|*");
    // The chooser was cancelled, so the command text has to stay as it was.
    EXPECT_EQ(FindCmdEditControl<wxTextCtrl>(&dialog, 21506)->GetValue(), "/usr/bin/notepad");
}
