// The home window's Workspaces page: adding, renaming and deleting workspaces with the default
// workspace kept in step, typing into the file fields, and the relative and absolute file names,
// driven through the page's events with the dialogs answered.
#include "desktop/home/workspaces.h"
#include "filesets/workspaces.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"
#include "toolhost/servicehooks.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace
{
// Each test fills a workspace list, builds the page over it, queues the dialog answers and then
// sends the page the events its controls would send. Afterwards the list, the controls and the
// stored default setting are compared, since an edit has to show in all that it touches. The page
// finds the list through a static setter, so the fixture sets it before a page is made and resets
// it at the end. Answers go in before the click, because the dialogs open while the click is being
// handled. This helper copies the strings into a vector that can be compared with an expected one.
std::vector<wxString> WorkspacesList(const wxArrayString& strings)
{
    return std::vector<wxString>(strings.begin(), strings.end());
}

// An answer that types the text into a text-entry dialog and presses OK.
std::function<int(wxDialog*)> WorkspacesTyped(const wxString& text)
{
    // The text is captured by value because the answer runs later, when the dialog opens. A dialog
    // of another kind is just answered OK.
    return [text](wxDialog* dialog) {
        if (auto* entry = wxDynamicCast(dialog, wxTextEntryDialog))
            entry->SetValue(text);
        return int(wxID_OK);
    };
}

// Holds what one test shares: settings in a temporary directory, the workspace list, the dialog
// answers and a frame for the page. The page is not made in SetUp, so that a test can first
// prepare the list and the stored default.
class WorkspacesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file lies in the test's own directory, so no real settings are read or
        // changed.
        m_manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, m_dir.File("settings.ini"), wxEmptyString,
                                             wxCONFIG_USE_LOCAL_FILE));
        qmWorkspacesPanel::SetWorkspaceList(&m_list);
        m_frame = new wxFrame(nullptr, wxID_ANY, "Workspaces", wxDefaultPosition, wxSize(400, 700));
    }
    void TearDown() override
    {
        // The page is a child of the frame and is destroyed with it.
        m_frame->Destroy();
        // m_list ends with the fixture, so the panel class must not keep its address for the next
        // test.
        qmWorkspacesPanel::SetWorkspaceList(nullptr);
    }
    // Call this after filling the list and writing any stored default, as the tests expect the new
    // page to show both at once.
    void MakePage() { m_page = new qmWorkspacesPanel(m_frame); }

    // Builds the command event a control would send and has the page handle it before returning,
    // so results can be checked on the next line. The page must exist.
    void Send(wxEventType type, int id)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(m_page->FindWindow(id));
        // A real checkbox event carries the new state in its integer, so the box has to be set
        // before this is called.
        if (type == wxEVT_CHECKBOX)
            event.SetInt(static_cast<wxCheckBox*>(m_page->FindWindow(id))->GetValue());
        m_page->ProcessWindowEvent(event);
    }
    void Click(int id) { Send(wxEVT_BUTTON, id); }
    // A refused name is told with a message box, answered OK.
    void Add(const wxString& name, bool refused = false)
    {
        // The answers are queued in the order the dialogs appear: the name entry first, then the
        // message box if the name is refused.
        m_answerer.Answer(WorkspacesTyped(name));
        if (refused)
            m_answerer.Answer(wxID_OK);
        Click(qmWorkspacesPanel::ID_WORKSPACE_ADD);
    }
    void Rename(const wxString& name, bool refused = false)
    {
        m_answerer.Answer(WorkspacesTyped(name));
        if (refused)
            m_answerer.Answer(wxID_OK);
        Click(qmWorkspacesPanel::ID_WORKSPACE_RENAME);
    }
    void ChooseDefault(const wxString& name)
    {
        // Selecting from code raises no event, so the combo box event is sent separately.
        m_page->GetDefaultWorkspaceChoice()->SetStringSelection(name);
        Send(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_DEFAULT);
    }
    wxString StoredDefault()
    {
        wxString value;
        m_manager.ReadString(wxT("General/DefaultConfiguration"), &value);
        return value;
    }
    wxTextCtrl* Field(int id) { return static_cast<wxTextCtrl*>(m_page->FindWindow(id)); }
    // Asks the page through an update event, as the toolkit does in idle time. If no handler sets
    // a state the control counts as enabled, so only an explicit disable gives false.
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(m_page);
        m_page->ProcessWindowEvent(update);
        return !update.GetSetEnabled() || update.GetEnabled();
    }
    std::vector<wxString> Names() const { return WorkspacesList(m_page->GetWorkspaceChoice()->GetStrings()); }
    std::vector<wxString> DefaultNames() const { return WorkspacesList(m_page->GetDefaultWorkspaceChoice()->GetStrings()); }
    // Keeps the shown dialogs that have a message text and joins title and message, as in "Add
    // Workspace: Sorry, a workspace needs a name."
    std::vector<wxString> Messages() const
    {
        std::vector<wxString> messages;
        for (const auto& shown : m_answerer.GetShown())
            if (!shown.message.empty())
                messages.push_back(shown.title + wxT(": ") + shown.message);
        return messages;
    }

    // Declared first and so destroyed last, after the manager whose settings file lies in this
    // directory.
    qmTempDir m_dir;
    pmProjectManager m_manager;
    qmFileConfigurations m_list;
    qmDialogAnswerer m_answerer;
    wxFrame* m_frame = nullptr;
    // Null until MakePage is called. The frame owns the page, so the fixture does not delete it.
    qmWorkspacesPanel* m_page = nullptr;
};

TEST_F(WorkspacesFixture, AnEmptyListLeavesOnlyTheListWideControlsEnabled)
{
    MakePage();
    EXPECT_EQ(m_page->GetConfiguration(), nullptr);
    // The "<None>" entry is there even when there are no workspaces, so the default choice has
    // something to select.
    EXPECT_EQ(DefaultNames(), std::vector<wxString>{ wxT("<None>") });
    EXPECT_EQ(m_page->GetDefaultWorkspaceChoice()->GetStringSelection(), wxT("<None>"));
    // These controls act on the current workspace, and with an empty list there is none.
    const int governed[] = { qmWorkspacesPanel::ID_WORKSPACE_LOAD_NOW, qmWorkspacesPanel::ID_WORKSPACE_DELETE,
                             qmWorkspacesPanel::ID_WORKSPACE_RENAME, qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK,
                             qmWorkspacesPanel::ID_WORKSPACE_BROWSE_PINBOARD, qmWorkspacesPanel::ID_WORKSPACE_RELATIVE };
    for (int id : governed)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(qmWorkspacesPanel::ID_WORKSPACE_ADD));
    EXPECT_TRUE(Enabled(qmWorkspacesPanel::ID_WORKSPACE_CHOICE));
    EXPECT_TRUE(Enabled(wxID_HELP));
    // Without the mobile preferences built in, "Change" is greyed.
    EXPECT_FALSE(Enabled(qmWorkspacesPanel::ID_WORKSPACE_CHANGE_DRIVE));
}

// The mobile preferences as the updates part offers them, recording how they were asked for.
class WorkspacesTestMobileHooks : public qmMainWindowServiceHooks
{
public:
    // Answering true is what enables the "Change" button in the test below.
    bool HasMobilePreferences() override { return true; }
    void ShowMobilePreferences(wxWindow* /*parent*/, int id, const wxString& title, const wxSize& size,
                               long /*style*/) override
    {
        // Only a line of text is recorded and no window opens, so the click returns at once.
        shown.push_back(wxString::Format(wxT("%d %s %dx%d"), id, title, size.x, size.y));
    }
    std::vector<wxString> shown;
};

TEST_F(WorkspacesFixture, ChangeShowsTheMobilePreferencesThroughTheServiceHook)
{
    WorkspacesTestMobileHooks hooks;
    // Registered by address before the page is made. The hooks object is local, so it has to be
    // removed again before the test ends.
    qmAddMainWindowServiceHooks(&hooks);
    MakePage();
    EXPECT_TRUE(Enabled(qmWorkspacesPanel::ID_WORKSPACE_CHANGE_DRIVE));
    Click(qmWorkspacesPanel::ID_WORKSPACE_CHANGE_DRIVE);
    qmRemoveMainWindowServiceHooks(&hooks);
    // The button's request arrives as one call, with its id, title and size joined in the recorded
    // format.
    EXPECT_EQ(hooks.shown, std::vector<wxString>{ wxT("20300 Mobile Preferences 400x300") });
}

TEST_F(WorkspacesFixture, AddingTypingAndRefusedNames)
{
    // Written in capitals on purpose: "BETA" must still select the workspace named "Beta".
    m_manager.WriteString(wxT("General/DefaultConfiguration"), wxT("BETA"));
    m_list.Append(new qmFileConfiguration(wxT("Beta")));
    MakePage();
    // The stored default matches without regard to case.
    EXPECT_EQ(m_page->GetDefaultWorkspaceChoice()->GetStringSelection(), wxT("Beta"));
    // With no choice made yet, the first workspace is the one being edited.
    EXPECT_EQ(m_page->GetConfiguration(), m_list.GetConfiguration(0));

    Add(wxT("Drive"));
    // An assertion that stops the test, because the next line takes the second entry.
    ASSERT_EQ(m_list.GetCount(), 2u);
    qmFileConfiguration* drive = m_list.GetConfiguration(1);
    // A newly added workspace becomes the edited one, and both lists gain its name.
    EXPECT_EQ(m_page->GetConfiguration(), drive);
    EXPECT_EQ(m_page->GetWorkspaceChoice()->GetStringSelection(), wxT("Drive"));
    EXPECT_EQ(DefaultNames(), std::vector<wxString>({ wxT("<None>"), wxT("Beta"), wxT("Drive") }));

    // Typing changes the edited workspace at once; switching keeps each workspace's names.
    Field(qmWorkspacesPanel::ID_WORKSPACE_STORY)->SetValue(wxT("/media/stick/novel.pvk"));
    // Setting a text control's value raises its text event, so no Send is needed here.
    EXPECT_EQ(drive->m_story, wxT("/media/stick/novel.pvk"));
    m_page->GetWorkspaceChoice()->SetStringSelection(wxT("Beta"));
    Send(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
    EXPECT_EQ(Field(qmWorkspacesPanel::ID_WORKSPACE_STORY)->GetValue(), wxT(""));
    // Switching refilled the field with Beta's empty name. Had that text gone to the workspace
    // being left, Drive's story would now be empty.
    EXPECT_EQ(drive->m_story, wxT("/media/stick/novel.pvk"));

    // A taken name, an empty name and a cancelled dialog change nothing.
    Add(wxT("Drive"), true);
    Add(wxEmptyString, true);
    // Cancelling leads to no message box, so a single answer is enough.
    m_answerer.Answer(wxID_CANCEL);
    Click(qmWorkspacesPanel::ID_WORKSPACE_ADD);
    EXPECT_EQ(m_list.GetCount(), 2u);
    EXPECT_EQ(Names().size(), 2u);
    // Beta was chosen before the three attempts and is still the edited workspace.
    EXPECT_EQ(m_page->GetConfiguration(), m_list.GetConfiguration(0));
    // Three attempts give two messages, as cancelling is silent.
    EXPECT_EQ(Messages(), (std::vector<wxString>{ wxT("Add Workspace: Sorry, a workspace with this name already exists."),
                                                  wxT("Add Workspace: Sorry, a workspace needs a name.") }));
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

TEST_F(WorkspacesFixture, RenamingKeepsTheDefaultInStep)
{
    m_list.Append(new qmFileConfiguration(wxT("Home")));
    m_list.Append(new qmFileConfiguration(wxT("Drive")));
    MakePage();
    ChooseDefault(wxT("Home"));
    // Choosing a default writes its name to the settings at once.
    EXPECT_EQ(StoredDefault(), wxT("Home"));

    // Keeping the same name is not treated as a clash with itself, so no message box answer is
    // queued.
    Rename(wxT("Home")); // its own name
    Rename(wxT("Drive"), true); // taken
    Rename(wxEmptyString, true);
    EXPECT_EQ(m_list.GetConfiguration(0)->m_name, wxT("Home"));
    EXPECT_EQ(Messages(), (std::vector<wxString>{ wxT("Edit Workspace: Sorry, a workspace with this name already exists."),
                                                  wxT("Edit Workspace: Sorry, a workspace needs a name.") }));

    // Names compare exactly, so another letter case is a new name.
    Rename(wxT("DRIVE"));
    // "DRIVE" is accepted beside "Drive", although the stored default is matched without regard to
    // case.
    EXPECT_EQ(m_list.GetConfiguration(0)->m_name, wxT("DRIVE"));
    // The renamed workspace keeps its place in the list.
    EXPECT_EQ(Names(), std::vector<wxString>({ wxT("DRIVE"), wxT("Drive") }));
    EXPECT_EQ(m_page->GetWorkspaceChoice()->GetStringSelection(), wxT("DRIVE"));
    EXPECT_EQ(DefaultNames(), std::vector<wxString>({ wxT("<None>"), wxT("DRIVE"), wxT("Drive") }));
    EXPECT_EQ(m_page->GetDefaultWorkspaceChoice()->GetStringSelection(), wxT("DRIVE"));
    // The default is stored by name, so the setting has to change with the rename or it would name
    // a workspace that no longer exists.
    EXPECT_EQ(StoredDefault(), wxT("DRIVE"));

    // Renaming a workspace that is not the default leaves the default alone.
    m_page->GetWorkspaceChoice()->SetSelection(1);
    // Moves the page to the second workspace, so that the next rename applies to one that is not
    // the default.
    Send(wxEVT_COMBOBOX, qmWorkspacesPanel::ID_WORKSPACE_CHOICE);
    Rename(wxT("Stick"));
    EXPECT_EQ(m_list.GetConfiguration(1)->m_name, wxT("Stick"));
    EXPECT_EQ(m_page->GetDefaultWorkspaceChoice()->GetStringSelection(), wxT("DRIVE"));
    EXPECT_EQ(StoredDefault(), wxT("DRIVE"));
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

TEST_F(WorkspacesFixture, DeletingTheDefaultAndThenTheLast)
{
    m_list.Append(new qmFileConfiguration(wxT("Home")));
    m_list.Append(new qmFileConfiguration(wxT("Drive")));
    // Gives the second workspace values that show up in the controls, so the test can tell when
    // the page has moved on to it.
    m_list.GetConfiguration(1)->m_journal = wxT("/media/stick/days.qmj");
    m_list.GetConfiguration(1)->m_relative = true;
    MakePage();
    ChooseDefault(wxT("Home"));

    // Home is both the edited workspace and the default, so this one click tests the removal of
    // each.
    Click(qmWorkspacesPanel::ID_WORKSPACE_DELETE);
    EXPECT_EQ(m_answerer.GetShownCount(), 0u) << "deleting asks nothing";
    ASSERT_EQ(m_list.GetCount(), 1u);
    EXPECT_EQ(Names(), std::vector<wxString>{ wxT("Drive") });
    EXPECT_EQ(DefaultNames(), std::vector<wxString>({ wxT("<None>"), wxT("Drive") }));
    EXPECT_EQ(m_page->GetDefaultWorkspaceChoice()->GetStringSelection(), wxT("<None>"));
    // The literal text "<None>" is stored, not an empty value.
    EXPECT_EQ(StoredDefault(), wxT("<None>"));
    // The first remaining workspace is edited.
    EXPECT_EQ(m_page->GetConfiguration(), m_list.GetConfiguration(0));
    // The controls must follow the edited workspace, not just the pointer to it.
    EXPECT_EQ(Field(qmWorkspacesPanel::ID_WORKSPACE_JOURNAL)->GetValue(), wxT("/media/stick/days.qmj"));
    EXPECT_TRUE(m_page->GetRelativeCheckBox()->GetValue());

    Click(qmWorkspacesPanel::ID_WORKSPACE_DELETE);
    EXPECT_EQ(m_list.GetCount(), 0u);
    EXPECT_EQ(m_page->GetConfiguration(), nullptr);
    // With no workspace left, the field and the checkbox are cleared so that Drive's values do not
    // linger.
    EXPECT_EQ(Field(qmWorkspacesPanel::ID_WORKSPACE_JOURNAL)->GetValue(), wxT(""));
    EXPECT_FALSE(m_page->GetRelativeCheckBox()->GetValue());
    EXPECT_FALSE(Enabled(qmWorkspacesPanel::ID_WORKSPACE_DELETE));
    EXPECT_EQ(DefaultNames(), std::vector<wxString>{ wxT("<None>") });
    // Nothing to delete now: another click does nothing.
    Click(qmWorkspacesPanel::ID_WORKSPACE_DELETE);
    EXPECT_EQ(m_answerer.GetShownCount(), 0u);
}

TEST_F(WorkspacesFixture, RelativeAndAbsoluteFileNames)
{
    // One row is one click on the "relative" checkbox: the state before, the dialog answers in
    // order, the state after and the number of dialogs expected.
    struct Case
    {
        const char* what;
        bool relativeBefore;
        wxString scrapbookBefore;
        std::vector<std::function<int(wxDialog*)>> answers;
        bool relativeAfter;
        wxString scrapbookAfter;
        size_t questions;
    };
    // These answer the first question whatever the dialog's type: yes goes on to ask for a prefix,
    // no switches the mode and leaves the names for the writer to edit, and cancel leaves
    // everything as it was.
    const auto yes = [](wxDialog*) { return int(wxID_YES); };
    const auto no = [](wxDialog*) { return int(wxID_NO); };
    const auto cancel = [](wxDialog*) { return int(wxID_CANCEL); };
    const wxString onDrive = wxT("/media/stick/writing/book.qms");
    // Removing "/media/stick" from "/media/stick/writing/book.qms" leaves "writing/book.qms", so
    // the slash after the prefix goes too. Adding "/mnt/usb" puts a slash back, giving
    // "/mnt/usb/writing/book.qms".
    const Case cases[] = {
        { "no file names: no question", false, wxT(""), {}, true, wxT(""), 0 },
        { "cancel keeps absolute", false, onDrive, { cancel }, false, onDrive, 1 },
        { "empty prefix keeps absolute", false, onDrive, { yes, WorkspacesTyped(wxT("")) }, false, onDrive, 2 },
        { "edit by hand", false, onDrive, { no }, true, onDrive, 1 },
        { "prefix removed", false, onDrive, { yes, WorkspacesTyped(wxT("/media/stick")) }, true,
          wxT("writing/book.qms"), 2 },
        { "cancel keeps relative", true, wxT("writing/book.qms"), { cancel }, true, wxT("writing/book.qms"), 1 },
        { "empty prefix keeps relative", true, wxT("writing/book.qms"), { yes, WorkspacesTyped(wxT("")) }, true,
          wxT("writing/book.qms"), 2 },
        { "prefix added", true, wxT("writing/book.qms"), { yes, WorkspacesTyped(wxT("/mnt/usb")) }, false,
          wxT("/mnt/usb/writing/book.qms"), 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_list.Clear();
        auto* workspace = new qmFileConfiguration(wxT("Drive"));
        workspace->m_scrapbook = c.scrapbookBefore;
        workspace->m_relative = c.relativeBefore;
        m_list.Append(workspace);
        // There is no page on the first pass. Later rows replace the old one so that each starts
        // with controls filled from its own workspace.
        if (m_page)
            m_page->Destroy();
        MakePage();
        // The answerer keeps counting across rows, so each row compares against the count at its
        // start.
        const size_t shownBefore = m_answerer.GetShownCount();
        for (const auto& answer : c.answers)
            m_answerer.Answer(answer);

        // Flips the box as a click would. This raises no event itself, so Send follows and carries
        // the new state.
        m_page->GetRelativeCheckBox()->SetValue(!c.relativeBefore);
        Send(wxEVT_CHECKBOX, qmWorkspacesPanel::ID_WORKSPACE_RELATIVE);

        EXPECT_EQ(workspace->m_relative, c.relativeAfter);
        // After a cancel or an empty prefix the page has to put the box back, since the click had
        // already changed it.
        EXPECT_EQ(m_page->GetRelativeCheckBox()->GetValue(), c.relativeAfter);
        EXPECT_EQ(workspace->m_scrapbook, c.scrapbookAfter);
        EXPECT_EQ(Field(qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK)->GetValue(), c.scrapbookAfter);
        EXPECT_EQ(m_answerer.GetShownCount() - shownBefore, c.questions);
        EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
        // Only a row that showed a dialog has an entry at this index. It is the row's first
        // question, whose title tells the direction of the change.
        if (c.questions > 0)
        {
            EXPECT_EQ(m_answerer.GetShown()[shownBefore].title,
                      c.relativeBefore ? wxT("Make Absolute") : wxT("Make Relative"));
        }
    }
}

TEST_F(WorkspacesFixture, BrowsingPutsTheChosenFileIntoTheFieldAndTheWorkspace)
{
    auto* workspace = new qmFileConfiguration(wxT("Novel"));
    m_list.Append(workspace);
    MakePage();
    // Pairs a text field and its browse button with the workspace member they edit. The pointer to
    // member lets the same steps check each file kind.
    struct Case
    {
        int field;
        int browse;
        const char* title;
        const char* wildcard;
        wxString qmFileConfiguration::*member;
    };
    const Case cases[] = {
        { qmWorkspacesPanel::ID_WORKSPACE_SCRAPBOOK, qmWorkspacesPanel::ID_WORKSPACE_BROWSE_SCRAPBOOK,
          "Scrapbook File", "Scrapbook files (*.qms)|*.qms", &qmFileConfiguration::m_scrapbook },
        { qmWorkspacesPanel::ID_WORKSPACE_NOTEBOOK, qmWorkspacesPanel::ID_WORKSPACE_BROWSE_NOTEBOOK,
          "Notebook File", "Notebook files (*.qmn)|*.qmn", &qmFileConfiguration::m_notebook },
        { qmWorkspacesPanel::ID_WORKSPACE_JOURNAL, qmWorkspacesPanel::ID_WORKSPACE_BROWSE_JOURNAL,
          "Journal File", "Journal files (*.qmj)|*.qmj", &qmFileConfiguration::m_journal },
        { qmWorkspacesPanel::ID_WORKSPACE_STORY, qmWorkspacesPanel::ID_WORKSPACE_BROWSE_STORY,
          "Plotweave File", "Plotweave files (*.pvk)|*.pvk", &qmFileConfiguration::m_story },
        { qmWorkspacesPanel::ID_WORKSPACE_PINBOARD, qmWorkspacesPanel::ID_WORKSPACE_BROWSE_PINBOARD,
          "Pinboard File", "Pinboard files (*.qmp)|*.qmp", &qmFileConfiguration::m_pinboard },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        // The text after the last asterisk is the extension: "Scrapbook files (*.qms)|*.qms" gives
        // ".qms", and so the name "old.qms".
        const wxString before = m_dir.File(wxString(wxT("old")) + wxString(c.wildcard).AfterLast(wxT('*')));
        Field(c.field)->SetValue(before);
        // Confirms that typing reached the workspace, without which the check after cancelling
        // would prove nothing.
        ASSERT_EQ(workspace->*c.member, before);

        // Cancelled: nothing changes.
        m_answerer.Answer(wxID_CANCEL);
        Click(c.browse);
        EXPECT_EQ(workspace->*c.member, before);

        wxString title, wildcard, file;
        const wxString chosen = wxT("/media/stick/novel") + wxString(c.wildcard).AfterLast(wxT('*'));
        // Runs while the file dialog is open. It notes what the page set up, then picks a path as
        // the writer would. The captured variables outlive the click below.
        m_answerer.Answer([&](wxDialog* dialog) {
            auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
            // Another kind of dialog is cancelled, which leaves the title empty and fails the
            // checks that follow.
            if (!chooser)
                return int(wxID_CANCEL);
            title = chooser->GetMessage();
            wildcard = chooser->GetWildcard();
            file = chooser->GetFilename();
            chooser->SetPath(chosen);
            return int(wxID_OK);
        });
        Click(c.browse);
        EXPECT_EQ(title, wxString(c.title));
        EXPECT_EQ(wildcard, wxString(c.wildcard));
        // The dialog opens with the current file's name without its directory, here "old" plus the
        // extension.
        EXPECT_EQ(file, wxFileNameFromPath(before));
        EXPECT_EQ(Field(c.field)->GetValue(), chosen);
        // The chosen path must reach the workspace as well as the field, just as typed text does.
        EXPECT_EQ(workspace->*c.member, chosen);
    }
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}
}
