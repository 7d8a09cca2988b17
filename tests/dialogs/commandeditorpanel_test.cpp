/*
 * Exercises the panel that lists file types with their viewer and editor commands, and the dialogs
 * it opens to edit them. A fixture keeps a registry of two types and a frame with the panel; a
 * test picks entries or clicks buttons by id, then compares both the combo boxes and the registry.
 * Answers for the dialogs are queued in a qmDialogAnswerer before the click, in the order in which
 * the dialogs will open. Many answers are lambdas that fill in the shown dialog and press its own
 * OK button, so the dialog's handling is covered as well.
 */
#include "dialogs/commandeditordialog.h"
#include "dialogs/commandeditorpanel.h"
#include "dialogs/editorcommandmanager.h"

#include "commandeditortestsupport.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/tooltip.h>

#include <memory>

namespace {

using CmdPanel = wxCommandEditorPanel;
using CmdTypeDlg = wxCommandEditorTypeDialog;

// Answers false without starting anything, so no test opens a file in an outside program.
class PanelTestEditorCommandManager : public wxEditorCommandManager
{
public:
    bool OpenWithSystem(const wxString&) override { return false; }
};

// Takes the first extension for both viewing and editing: "txt;text" gives "txt". After the reset
// the tests expect the commands "Default" and "Internal", in that order, in both lists.
wxEditorCommands CmdPanelTypeWithCommands(const wxString& name, const wxString& extensions)
{
    wxEditorCommands type(name, "kept description", extensions, wxEDITOR_MEDIA_DOCUMENT);
    type.ResetCommands(extensions.BeforeFirst(';'), extensions.BeforeFirst(';'), true);
    return type;
}

// A frame holding the panel over a registry of two types.
struct CmdPanelFixture
{
    // The types are registered before the panel gets the manager, and the refresh then fills the
    // boxes. The tests rely on the first type being selected afterwards.
    explicit CmdPanelFixture(long style = wxTAB_TRAVERSAL | wxNO_BORDER)
    {
        manager.AddFileType(CmdPanelTypeWithCommands("Text files", "txt;text"));
        manager.AddFileType(CmdPanelTypeWithCommands("HTML files", "html;htm"));
        frame = new wxFrame(nullptr, wxID_ANY, "panel test");
        panel = new CmdPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
        panel->SetManager(&manager);
        panel->RefreshFileTypes(-1);
    }
    ~CmdPanelFixture() { frame->Destroy(); }

    wxComboBox* Box(int id) const { return wxDynamicCast(panel->FindWindow(id), wxComboBox); }
    // A bar ends each entry and a star marks the selected one, as in "Default*|Internal|". An
    // empty string therefore means an empty box.
    wxString Entries(int id) const
    {
        wxComboBox* box = Box(id);
        wxString out;
        for (unsigned i = 0; i < box->GetCount(); ++i)
            out += box->GetString(i) + (static_cast<int>(i) == box->GetSelection() ? "*|" : "|");
        return out;
    }
    // Selecting an entry of a combo box from code sends no event, so the panel would not notice
    // the choice. The event is sent by hand, as if the user had picked the entry.
    void Pick(int id, int position) const
    {
        wxComboBox* box = Box(id);
        box->SetSelection(position);
        wxCommandEvent event(wxEVT_COMBOBOX, id);
        event.SetInt(position);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int id) const { ClickCommandEditorButton(panel, id); }
    // Button states come from update handlers that normally wait for idle time, so they are run
    // before the state is read.
    bool EnabledAfterUpdate(int id) const
    {
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return panel->FindWindow(id)->IsEnabled();
    }

    // The panel works on this registry through a pointer, so a test can change a type here and
    // watch the panel, or use the panel and look here.
    PanelTestEditorCommandManager manager;
    wxFrame* frame;
    CmdPanel* panel;
};

// A failed ASSERT leaves only this helper; the lambda or test that called it carries on.
void SetCmdPanelDialogText(wxWindow* dialog, int id, const wxString& text)
{
    auto* field = wxDynamicCast(dialog->FindWindow(id), wxTextCtrl);
    ASSERT_NE(field, nullptr);
    field->SetValue(text);
}

// Fills the type dialog's name and extensions (empty default-command extensions) and presses OK.
std::function<int(wxDialog*)> AnswerCmdTypeDialog(const wxString& name, const wxString& extensions)
{
    // Both strings are captured by value because the dialog opens later than this function
    // returns. OK is clicked before the lambda returns, so that the dialog takes over the contents
    // of its fields.
    return [name, extensions](wxDialog* shown) {
        EXPECT_EQ(shown->GetId(), 21600);
        SetCmdPanelDialogText(shown, 21601, name);
        SetCmdPanelDialogText(shown, 21602, extensions);
        SetCmdPanelDialogText(shown, 21603, "");
        SetCmdPanelDialogText(shown, 21604, "");
        ClickCommandEditorButton(shown, wxID_OK);
        return int(wxID_OK);
    };
}

// Joins the titles in list order, so one comparison covers the number, the order and the names of
// the commands.
wxString CmdPanelTitles(const wxEditorCommandArray& list)
{
    wxString out;
    for (size_t i = 0; i < list.GetCount(); ++i)
        out += list[i].GetTitle() + "|";
    return out;
}

} // namespace

TEST(CommandEditorPanel, ControlsLabelsTipsAndPictures)
{
    CommandEditorHelpTextGuard helpTexts;
    CmdPanelFixture f;
    EXPECT_EQ(f.panel->GetName(), "panel");
    EXPECT_EQ(wxString(f.panel->GetClassInfo()->GetClassName()), "wxCommandEditorPanel");
    ExpectCommandEditorControls(f.panel, {
        {21001, "", "Choose a file type to configure."},
        {21002, "", "Add a new file type."},
        {21003, "", "Delete the selected file type."},
        {21008, "", "Edit the selected file type."},
        {21004, "", "Viewer commands for the current file type."},
        {21005, "Configure Viewers", "Click to configure viewers for the selected file type."},
        {21006, "", "Editor commands for the current file type."},
        {21007, "Configure Editors", "Click to configure editors for the selected file type."},
    });
    for (int id : {21002, 21003, 21008})
    {
        auto* button = wxDynamicCast(f.panel->FindWindow(id), wxBitmapButton);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->GetBitmapLabel().IsOk());
    }
    for (const char* name : {"bitmaps/addnote.xpm", "bitmaps/deletenote.xpm", "bitmaps/editproperties16x16.xpm"})
    {
        const wxBitmap bitmap = f.panel->GetBitmapResource(name);
        ASSERT_TRUE(bitmap.IsOk()) << name;
        // Both sizes follow the display scale, so the comparison does not depend on a display at
        // 100 percent.
        EXPECT_EQ(bitmap.GetLogicalSize(), f.panel->FromDIP(wxSize(16, 16))) << name;
    }
    EXPECT_FALSE(f.panel->GetBitmapResource("bitmaps/other.xpm").IsOk());

    // The argument replaces the default style, so the two usual flags have to be repeated next to
    // the new one. The editor controls are hidden rather than left out, since FindWindow must
    // still find them.
    CmdPanelFixture viewersOnly(wxCOMMAND_EDITOR_VIEWERS_ONLY | wxTAB_TRAVERSAL | wxNO_BORDER);
    EXPECT_FALSE(viewersOnly.panel->FindWindow(21006)->IsShown());
    EXPECT_FALSE(viewersOnly.panel->FindWindow(21007)->IsShown());
    EXPECT_TRUE(viewersOnly.panel->FindWindow(21004)->IsShown());
    EXPECT_TRUE(viewersOnly.panel->FindWindow(21005)->IsShown());
}

TEST(CommandEditorPanel, ShowsTypesAndTheirDefaultCommands)
{
    CmdPanelFixture f;
    // The label is the type's name followed by its extensions in brackets.
    EXPECT_EQ(f.Entries(21001), "Text files (txt;text)*|HTML files (html;htm)|");
    EXPECT_EQ(f.Entries(21004), "Default*|Internal|");

    // The default is matched without regard to case, else the first entry is shown; the stored
    // name changes only when the writer picks an entry.
    f.manager.GetFileTypes()[1].SetDefaultViewerName("internal");
    f.manager.GetFileTypes()[1].SetDefaultEditorName("Nothing");
    // The names were changed directly in the registry; picking the type makes the panel read them.
    // "internal" then selects "Internal", and the unknown "Nothing" falls back to the first entry.
    f.Pick(21001, 1);
    EXPECT_EQ(f.Entries(21004), "Default|Internal*|");
    EXPECT_EQ(f.Entries(21006), "Default*|Internal|");
    // Showing the first entry as a fallback must not write it back: the registry keeps "Nothing"
    // until an entry is picked.
    EXPECT_EQ(f.manager.GetFileTypes()[1].GetDefaultEditorName(), "Nothing");
    f.Pick(21006, 1);
    EXPECT_EQ(f.manager.GetFileTypes()[1].GetDefaultEditorName(), "Internal");
    f.Pick(21004, 0);
    EXPECT_EQ(f.manager.GetFileTypes()[1].GetDefaultViewerName(), "Default");
    EXPECT_EQ(f.manager.GetFileTypes()[0].GetDefaultViewerName(), "Default");

    for (int id : {21003, 21008, 21005, 21007, 21002})
        EXPECT_TRUE(f.EnabledAfterUpdate(id)) << id;
}

TEST(CommandEditorPanel, AddsATypeWithDefaultCommands)
{
    CmdPanelFixture f;
    qmDialogAnswerer answerer;
    answerer.Answer(AnswerCmdTypeDialog("Web pages", "htm;html"));
    f.Click(21002);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].title, "Type Properties");
    ASSERT_EQ(f.manager.GetFileTypes().GetCount(), 3u);
    const wxEditorCommands& added = f.manager.GetFileTypes()[2];
    // The two fields for default extensions were left empty, so the first entry of "htm;html" is
    // used for both.
    EXPECT_EQ(added.GetExtensionForDefaultViewing(), "htm");
    EXPECT_EQ(added.GetExtensionForDefaultEditing(), "htm");
    // A type added in the panel starts with the default command alone, while the types of the
    // fixture also have "Internal".
    EXPECT_EQ(CmdPanelTitles(added.GetViewers()), "Default|");
    EXPECT_EQ(CmdPanelTitles(added.GetEditors()), "Default|");
    EXPECT_EQ(added.GetViewers()[0].GetType(), wxEDITOR_COMMAND_DEFAULT);
    // The new type is appended, and the selection stays on the type that was selected before.
    EXPECT_EQ(f.Entries(21001), "Text files (txt;text)*|HTML files (html;htm)|Web pages (htm;html)|");

    // An empty name, or Cancel, stops without a word.
    answerer.Answer(AnswerCmdTypeDialog("", "x")).Answer(wxID_CANCEL);
    f.Click(21002);
    f.Click(21002);
    // One dialog from the first part and two from here make three, so the empty name was dropped
    // without a message box.
    EXPECT_EQ(answerer.GetShownCount(), 3u);
    EXPECT_EQ(f.manager.GetFileTypes().GetCount(), 3u);
}

TEST(CommandEditorPanel, DuplicateNamesAreRefusedInBothDialogs)
{
    struct Case
    {
        const char* what;
        int button;       // in the panel, or the dialog's add (21502) and rename (21504) buttons
        const char* name; // the answer typed
        const char* caption;
    };
    // Names are compared without regard to case. That includes an entry's own name: "NOTEPAD" is
    // refused as a new name for "Notepad".
    const Case cases[] = {
        {"new type, same name", 21002, "Text files", "Add File Type"},
        {"new type, other case", 21002, "text FILES", "Add File Type"},
        {"edited type, other type's name", 21008, "html files", "Edit File Type"},
        {"edited type, own name in another case", 21008, "TEXT FILES", "Edit File Type"},
        {"new command, other case", 21502, "notepad", "New Command"},
        {"renamed command, own name in another case", 21504, "NOTEPAD", "New Command"},
        {"renamed command, other command's name", 21504, "default", "New Command"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The ids of the panel's buttons lie below 21500 and those of the command dialog above it,
        // so the id decides which of the two a row tests.
        if (c.button > 21500)
        {
            // Rename works on the selected entry, which is the first, "Notepad". The second entry
            // is there for "default" to collide with.
            wxEditorCommandArray list;
            wxEditorCommand notepad;
            notepad.SetTitle("Notepad");
            list.Add(notepad);
            wxEditorCommand system;
            system.SetTitle("Default");
            system.SetType(wxEDITOR_COMMAND_DEFAULT);
            list.Add(system);
            wxCommandEditorDialog dialog(list, "h", nullptr);
            const wxString name = c.name;
            qmDialogAnswerer typed;
            typed.Answer([name](wxDialog* shown) {
                static_cast<wxTextEntryDialog*>(shown)->SetValue(name);
                return int(wxID_OK);
            });
            // Closes the message about the duplicate. That makes two dialogs in all: the prompt
            // and the refusal.
            typed.Answer(wxID_OK);
            ClickCommandEditorButton(&dialog, c.button);
            ASSERT_EQ(typed.GetShownCount(), 2u);
            EXPECT_EQ(typed.GetShown()[1].message, "A command with this name already exists. Please choose another name.");
            EXPECT_EQ(typed.GetShown()[1].title, c.caption);
            EXPECT_EQ(CmdPanelTitles(dialog.GetCommands()), "Notepad|Default|");
            continue;
        }
        CmdPanelFixture f;
        qmDialogAnswerer typed;
        // The type dialog is accepted first, and the refusal comes only after it has closed.
        typed.Answer(AnswerCmdTypeDialog(c.name, "txt")).Answer(wxID_OK);
        f.Click(c.button);
        ASSERT_EQ(typed.GetShownCount(), 2u);
        EXPECT_EQ(typed.GetShown()[1].message, "Sorry, a type with this name already exists.");
        EXPECT_EQ(typed.GetShown()[1].title, c.caption);
        // The extensions typed along with a refused name are dropped too: the label still shows
        // "txt;text" and not the "txt" that was entered.
        EXPECT_EQ(f.Entries(21001), "Text files (txt;text)*|HTML files (html;htm)|");
        EXPECT_EQ(f.manager.GetFileTypes()[0].GetName(), "Text files");
    }
}

TEST(CommandEditorPanel, EditsATypeThroughTheTypeDialog)
{
    CmdPanelFixture f;
    // Changed from the media type given by the fixture, so that the dialog has to show "Image" and
    // the later choice of "Document" is a real change.
    f.manager.GetFileTypes()[0].SetMediaType(wxEDITOR_MEDIA_IMAGE);
    f.manager.GetFileTypes()[0].SetFallbackViewerExtensions("text");
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* shown) {
        EXPECT_EQ(wxString(shown->GetClassInfo()->GetClassName()), "wxCommandEditorTypeDialog");
        auto* media = wxDynamicCast(shown->FindWindow(21605), wxChoice);
        EXPECT_EQ(media->GetStringSelection(), "Image");
        EXPECT_EQ(media->GetCount(), 6u);
        EXPECT_EQ(wxDynamicCast(shown->FindWindow(21601), wxTextCtrl)->GetValue(), "Text files");
        EXPECT_EQ(wxDynamicCast(shown->FindWindow(21603), wxTextCtrl)->GetValue(), "txt");
        media->SetStringSelection("Document");
        SetCmdPanelDialogText(shown, 21601, "Plain texts");
        SetCmdPanelDialogText(shown, 21602, "asc;txt");
        SetCmdPanelDialogText(shown, 21604, "");
        ClickCommandEditorButton(shown, wxID_OK);
        return int(wxID_OK);
    });
    f.Click(21008);
    const wxEditorCommands& type = f.manager.GetFileTypes()[0];
    EXPECT_EQ(type.GetName(), "Plain texts");
    EXPECT_EQ(type.GetMediaType(), wxEDITOR_MEDIA_DOCUMENT);
    // The viewing field still held "txt" and keeps it, though that is now the second extension.
    // The editing field was emptied, so it takes the first of the new list "asc;txt", which is
    // "asc".
    EXPECT_EQ(type.GetExtensionForDefaultViewing(), "txt");
    EXPECT_EQ(type.GetExtensionForDefaultEditing(), "asc");
    // The lambda sets neither the description nor the fallback extensions. An edit has to carry
    // them over, as it does the command lists, instead of starting from an empty type.
    EXPECT_EQ(type.GetDescription(), "kept description");
    EXPECT_EQ(type.GetFallbackViewerExtensions(), "text");
    EXPECT_EQ(CmdPanelTitles(type.GetViewers()), "Default|Internal|");
    EXPECT_EQ(f.Entries(21001), "Plain texts (asc;txt)*|HTML files (html;htm)|");

    // Cancel changes nothing.
    answerer.Answer([](wxDialog* shown) {
        // The new name is typed but OK is never clicked, so it must not reach the registry.
        SetCmdPanelDialogText(shown, 21601, "Ignored");
        return int(wxID_CANCEL);
    });
    f.Click(21008);
    EXPECT_EQ(f.manager.GetFileTypes()[0].GetName(), "Plain texts");
}

TEST(CommandEditorPanel, DeletesATypeOnlyWhenTheAnswerIsYes)
{
    CmdPanelFixture f;
    // Anything but Yes has to keep the type, whether the question is refused or cancelled.
    for (int answer : {wxID_NO, wxID_CANCEL})
    {
        qmDialogAnswerer answerer;
        answerer.Answer(answer);
        f.Click(21003);
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, "Delete file type Text files?");
        EXPECT_EQ(answerer.GetShown()[0].title, "Delete File Type");
        EXPECT_EQ(f.manager.GetFileTypes().GetCount(), 2u);
    }
    qmDialogAnswerer answerer;
    // Two answers for two deletions; the second click removes the last type.
    answerer.Answer(wxID_YES).Answer(wxID_YES);
    f.Click(21003);
    // The remaining type moves up to position 0 and becomes the selected one, which the second
    // click depends on.
    EXPECT_EQ(f.Entries(21001), "HTML files (html;htm)*|");
    EXPECT_EQ(f.manager.GetFileTypes()[0].GetName(), "HTML files");
    f.Click(21003);
    EXPECT_TRUE(f.manager.GetFileTypes().IsEmpty());
    EXPECT_EQ(f.Entries(21001), "");
    EXPECT_EQ(f.Entries(21004), "");
    EXPECT_EQ(f.Entries(21006), "");
    // These four buttons act on the selected type and have nothing to work on once the registry is
    // empty. Adding a type has to remain possible.
    for (int id : {21003, 21008, 21005, 21007})
        EXPECT_FALSE(f.EnabledAfterUpdate(id)) << id;
    EXPECT_TRUE(f.EnabledAfterUpdate(21002));
}

TEST(CommandEditorPanel, ConfiguresCommandsInTheCommandEditor)
{
    CmdPanelFixture f;
    // Set on the panel's class, but checked on the command dialog's class inside the lambda:
    // opening the dialog has to pass the switch on.
    CmdPanel::SetShowToolTips(false);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* shown) {
        EXPECT_EQ(shown->GetId(), 21500);
        EXPECT_FALSE(wxCommandEditorDialog::ShowToolTips());
        auto* dialog = dynamic_cast<wxCommandEditorDialog*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(wxID_CANCEL);
        EXPECT_EQ(dialog->GetHeading(), "Editors for Text files:");
        // The text goes into the field but the dialog is then cancelled, so the command of the
        // first editor must still be empty afterwards.
        SetCmdPanelDialogText(dialog, 21506, "ignored");
        return int(wxID_CANCEL);
    });
    f.Click(21007);
    EXPECT_EQ(answerer.GetShown()[0].title, "Command Editor");
    EXPECT_EQ(f.manager.GetFileTypes()[0].GetEditors()[0].GetCommand(), "");

    answerer.Answer([](wxDialog* shown) {
        auto* dialog = dynamic_cast<wxCommandEditorDialog*>(shown);
        EXPECT_EQ(dialog->GetHeading(), "Viewers for Text files:");
        auto* list = wxDynamicCast(dialog->FindWindow(21501), wxListBox);
        // The list box sends no event for this, so SelectCommand is called as well to bring the
        // dialog itself to entry 1.
        list->SetSelection(1);
        dialog->SelectCommand(1);
        ClickCommandEditorButton(dialog, 21503); // "Internal", confirmed below
        // With "Internal" deleted the selection is back on "Default", so this switches off the
        // first viewer, as checked below.
        wxDynamicCast(dialog->FindWindow(21508), wxCheckBox)->SetValue(false);
        ClickCommandEditorButton(dialog, wxID_OK);
        return int(wxID_OK);
    });
    // Confirms the deletion inside the lambda above. Answers are used in the order in which
    // dialogs open, and the command dialog opens before the question it asks.
    answerer.Answer(wxID_YES);
    f.Click(21005);
    const wxEditorCommands& type = f.manager.GetFileTypes()[0];
    EXPECT_EQ(CmdPanelTitles(type.GetViewers()), "Default|");
    EXPECT_FALSE(type.GetViewers()[0].GetEnabled());
    // Only the viewers were configured, so the editors have to keep both of their commands.
    EXPECT_EQ(CmdPanelTitles(type.GetEditors()), "Default|Internal|");
    EXPECT_EQ(f.Entries(21004), "Default*|");
    // The switch is shared by the whole class and would otherwise stay off for the tests that run
    // later.
    CmdPanel::SetShowToolTips(true);
}

// Uses the type dialog without showing it and reads the result from its own file type.
TEST(CommandEditorTypeDialog, ShowsAndStoresTheMediaTypeByPosition)
{
    wxEditorCommands type("Pictures", "d", "png;jpg", wxEDITOR_MEDIA_IMAGE);
    type.SetDefaultViewerName("Viewer");
    CmdTypeDlg dialog(type, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Type Properties");
    EXPECT_EQ(dialog.GetName(), "dialog");
    auto* media = wxDynamicCast(dialog.FindWindow(21605), wxChoice);
    ASSERT_NE(media, nullptr);
    wxString items;
    for (unsigned i = 0; i < media->GetCount(); ++i)
        items += media->GetString(i) + "|";
    EXPECT_EQ(items, "Unknown|Ebook|Audio|Video|Image|Document|");
    EXPECT_EQ(media->GetStringSelection(), "Image");
    // Counted from zero, position 5 of the list above is "Document", so the stored value depends
    // on the order of the entries.
    media->SetSelection(5);
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.GetFileType().GetMediaType(), wxEDITOR_MEDIA_DOCUMENT);
    // The default viewer is not touched in this test and has to survive the transfer unchanged.
    EXPECT_EQ(dialog.GetFileType().GetDefaultViewerName(), "Viewer");
    EXPECT_EQ(dialog.GetFileType().GetExtensions(), "png;jpg");
}
