/*
 * Runs the editor command manager with the steps that would reach the desktop replaced by
 * recorders. A derived manager overrides the hooks for the system opener, the run check, internal
 * commands and the choice menu, and a recording launcher stands in for starting programs. The
 * tests register file types, pick a command by title, default or menu, and then read what reached
 * the hooks. Records pile up over the life of a manager, so table cases that run a command build
 * their own.
 */
#include "dialogs/editorcommandmanager.h"

#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/mimetype.h>

#include <vector>

namespace {

// Records what the manager would open or start. CanRunCommand refuses unless told otherwise, so
// the command line is checked and nothing starts; the popup menu is answered without a person.
class RecordingEditorCommandManager : public wxEditorCommandManager
{
public:
    struct RunCheck
    {
        wxString commandTitle;
        wxString commandLine;
        wxString fileName;
    };

    bool OpenWithSystem(const wxString& fileName) override
    {
        opened.push_back(fileName);
        return true;
    }
    bool CanRunCommand(wxEditorCommand* command, const wxString& commandLine, const wxString& fileName) override
    {
        checks.push_back({command ? command->GetTitle() : wxString(), commandLine, fileName});
        return allowRun;
    }
    // Notes the file with its mode, as in "/tmp/a.html (edit)". Returning false says the command
    // was not handled, which makes the manager show its message.
    bool RunInternalCommand(const wxString& fileName, wxEditorCommand*, bool editing) override
    {
        internals.push_back(fileName + (editing ? " (edit)" : " (view)"));
        return handleInternal;
    }

    // What ran: the system opener, or the title of the command whose line was checked.
    wxString WhatRan() const
    {
        // The opener is looked at first, so an opener call from an earlier run would hide a later
        // check. An empty result means that neither hook was reached.
        if (!opened.empty())
            return "system";
        return checks.empty() ? wxString() : checks.back().commandTitle;
    }

    std::vector<wxString> opened;
    std::vector<RunCheck> checks;
    std::vector<wxString> internals;
    bool allowRun = false;
    bool handleInternal = false;

    // The menu: its items as shown, and the position to choose (-1 dismisses it).
    std::vector<std::pair<int, wxString>> menuItems;
    int menusShown = 0;
    // A position in menuItems, not a menu id: with ids from 16000, the answer 1 sends the event of
    // id 16001.
    int menuAnswer = -1;

protected:
    // Takes the place of the real popup. The event is sent before this returns, so the manager has
    // its choice when the call is over.
    void PopupChoiceMenu(wxWindow*, wxMenu& menu) override
    {
        ++menusShown;
        menuItems.clear();
        for (wxMenuItem* item : menu.GetMenuItems())
            menuItems.emplace_back(item->GetId(), item->GetItemLabelText());
        // An answer past the last item sends nothing, which the manager sees as a dismissed menu.
        if (menuAnswer >= 0 && menuAnswer < static_cast<int>(menuItems.size()))
            menu.SendEvent(menuItems[menuAnswer].first);
    }
};

wxEditorCommand MakeRunCommand(const wxString& title, const wxString& command, bool enabled, int type)
{
    wxEditorCommand c;
    c.SetTitle(title);
    c.SetCommand(command);
    c.SetEnabled(enabled);
    c.SetType(type);
    return c;
}

// "Text files" with a system default, a pager and a disabled program, in both lists; the default
// extensions are empty so that the default command goes straight to the system opener.
wxEditorCommands RunTextFileType(bool defaultEnabled = true, bool pagerEnabled = true)
{
    wxEditorCommands type("Text files", "", "txt;text", wxEDITOR_MEDIA_DOCUMENT);
    for (wxEditorCommandArray* list : {&type.GetViewers(), &type.GetEditors()})
    {
        list->Add(MakeRunCommand("Default", "", defaultEnabled, wxEDITOR_COMMAND_DEFAULT));
        list->Add(MakeRunCommand("Pager", "less", pagerEnabled, wxEDITOR_COMMAND_PROGRAM));
        list->Add(MakeRunCommand("Old", "/usr/bin/old", false, wxEDITOR_COMMAND_PROGRAM));
    }
    return type;
}

wxString ChoiceMenuLabels(const RecordingEditorCommandManager& manager)
{
    wxString out;
    for (const auto& item : manager.menuItems)
        out += wxString::Format("%d=%s|", item.first, item.second);
    return out;
}

} // namespace

// Names match as a whole and extensions match one entry of the list, both without regard to case.
// The two kinds of key do not cross over: "html" is no name and "HTML files" is no extension. An
// empty key finds nothing.
TEST(EditorCommandManager, FindsFileTypesByNameOrExtension)
{
    RecordingEditorCommandManager manager;
    manager.AddFileType(wxEditorCommands("HTML files", "", "html;htm;xhtml"));
    // The blank before jpeg must be trimmed from the entry, or the "jpeg" case would find nothing.
    manager.AddFileType(wxEditorCommands("Image files", "", "jpg; jpeg;png"));
    // Lists html as well but comes second; the first type added wins, so the "HTML" case expects
    // "HTML files".
    manager.AddFileType(wxEditorCommands("More HTML", "", "html"));

    struct Case
    {
        const char* key;
        int findBy;
        const char* found; // empty: none
    };
    const Case cases[] = {
        {"html files", wxEDITOR_FIND_BY_NAME, "HTML files"},
        {"IMAGE FILES", wxEDITOR_FIND_BY_NAME, "Image files"},
        {"Image files", 0, "Image files"}, // any value but 2 finds by name
        {"HTML", wxEDITOR_FIND_BY_EXTENSION, "HTML files"},
        {"Htm", wxEDITOR_FIND_BY_EXTENSION, "HTML files"},
        {"jpeg", wxEDITOR_FIND_BY_EXTENSION, "Image files"},
        {"png", wxEDITOR_FIND_BY_EXTENSION, "Image files"},
        {"html", wxEDITOR_FIND_BY_NAME, ""},
        {"HTML files", wxEDITOR_FIND_BY_EXTENSION, ""},
        {"gif", wxEDITOR_FIND_BY_EXTENSION, ""},
        {"", wxEDITOR_FIND_BY_NAME, ""},
        {"", wxEDITOR_FIND_BY_EXTENSION, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        wxEditorCommands* type = manager.FindFileType(c.key, c.findBy);
        EXPECT_EQ(type ? type->GetName() : wxString(), c.found);
    }
}

// Removal compares names exactly, unlike the search, which ignores case; "html files" therefore
// removes nothing.
TEST(EditorCommandManager, RemovesFileTypesByExactNameOrIndex)
{
    RecordingEditorCommandManager manager;
    manager.AddFileType(wxEditorCommands("HTML files", "", "html"));
    manager.AddFileType(wxEditorCommands("Text files", "", "txt"));
    EXPECT_FALSE(manager.RemoveFileType("html files"));
    EXPECT_EQ(manager.GetFileTypes().GetCount(), 2u);
    EXPECT_TRUE(manager.RemoveFileType(2)); // the count: nothing removed, still true
    EXPECT_EQ(manager.GetFileTypes().GetCount(), 2u);
    EXPECT_TRUE(manager.RemoveFileType("HTML files"));
    ASSERT_EQ(manager.GetFileTypes().GetCount(), 1u);
    EXPECT_TRUE(manager.RemoveFileType(0));
    EXPECT_TRUE(manager.GetFileTypes().IsEmpty());
}

// A title picks the command with exactly that title, enabled or not, and an unknown title runs
// nothing. An empty title takes the default command if it is enabled, else the first enabled one,
// else the default although it is disabled. Programs are refused by the run check and give false;
// the system opener gives true.
TEST(EditorCommandManager, ViewAndEditPickTheNamedOrDefaultCommand)
{
    struct Case
    {
        const char* what;
        bool defaultEnabled;
        bool pagerEnabled;
        const char* title;
        bool result;
        const char* ran;
    };
    const Case cases[] = {
        {"named command", true, true, "Pager", false, "Pager"}, // refused by CanRunCommand
        {"named disabled command", true, true, "Old", false, "Old"},
        {"named command not listed", true, true, "pager", false, ""},
        {"enabled default", true, true, "", true, "system"},
        {"disabled default, first enabled", false, true, "", false, "Pager"},
        {"nothing enabled, disabled default", false, false, "", true, "system"},
    };
    for (const Case& c : cases)
    {
        for (bool editing : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (editing ? " (edit)" : " (view)"));
            RecordingEditorCommandManager manager;
            manager.AddFileType(RunTextFileType(c.defaultEnabled, c.pagerEnabled));
            const bool result = editing ? manager.EditFile("/tmp/a.txt", "text files", c.title)
                                        : manager.ViewFile("/tmp/a.txt", "text files", c.title);
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(manager.WhatRan(), c.ran);
        }
    }

    RecordingEditorCommandManager manager;
    manager.AddFileType(RunTextFileType());
    EXPECT_FALSE(manager.ViewFile("/tmp/a.txt", "Unknown files"));
    EXPECT_TRUE(manager.ViewFile("/tmp/a.txt", "TEXT", wxEmptyString, wxEDITOR_FIND_BY_EXTENSION));
    EXPECT_EQ(manager.GetDefaultViewer("Text files")->GetTitle(), "Default");
    EXPECT_EQ(manager.GetDefaultEditor("Unknown"), nullptr);
}

// ChooseCommand answers 0 when there is nothing to offer, 1 when the menu was dismissed and 2 when
// a command was chosen. With the pager disabled only Default is left, so it is chosen without
// asking.
TEST(EditorCommandManager, ChoosesWithoutAMenuWhenThereIsOneEntry)
{
    RecordingEditorCommandManager manager;
    manager.SetMenuIdRange(16000, 16100);
    manager.AddFileType(RunTextFileType(true, false));

    wxEditorCommandChoice choice;
    EXPECT_EQ(manager.ChooseCommand(nullptr, "/docs/a.txt", "Text files", false, choice), 2);
    EXPECT_EQ(manager.menusShown, 0);
    EXPECT_EQ(choice.m_commandTitle, "Default");
    EXPECT_EQ(choice.m_fileName, "/docs/a.txt");
    EXPECT_EQ(choice.m_fileTypeName, "Text files");
    EXPECT_FALSE(choice.m_editing);
    ASSERT_NE(choice.m_fileType, nullptr);
    // The choice points at the command stored in the registry, not at a copy, so it must not
    // outlive that entry.
    EXPECT_EQ(choice.m_command, &choice.m_fileType->GetViewers()[0]);

    // No enabled command, no type: nothing to offer.
    RecordingEditorCommandManager none;
    none.AddFileType(RunTextFileType(false, false));
    wxEditorCommandChoice empty;
    // Unlike ViewFile, choosing does not fall back to a disabled default, so this type offers
    // nothing.
    EXPECT_EQ(none.ChooseCommand(nullptr, "/docs/a.txt", "Text files", true, empty), 0);
    EXPECT_EQ(none.ChooseCommand(nullptr, "/docs/a.pdf", "PDF files", true, empty), 0);
    EXPECT_EQ(empty.m_command, nullptr);
}

TEST(EditorCommandManager, OffersAMenuForSeveralEntries)
{
    RecordingEditorCommandManager manager;
    manager.SetMenuIdRange(16000, 16100);
    manager.AddFileType(RunTextFileType());

    wxEditorCommandChoice dismissed;
    EXPECT_EQ(manager.ChooseCommand(nullptr, "/docs/a.txt", "Text files", true, dismissed), 1);
    // Ids count up from the start of the range, and the disabled Old gets none.
    EXPECT_EQ(ChoiceMenuLabels(manager), "16000=Default|16001=Pager|");
    EXPECT_EQ(dismissed.m_command, nullptr);

    manager.menuAnswer = 1;
    wxEditorCommandChoice choice;
    EXPECT_EQ(manager.ChooseCommand(nullptr, "/docs/a.txt", "Text files", true, choice), 2);
    EXPECT_EQ(choice.m_commandTitle, "Pager");
    EXPECT_TRUE(choice.m_editing);
    EXPECT_EQ(choice.m_command, &choice.m_fileType->GetEditors()[1]);
    EXPECT_EQ(manager.GetChosenIndex(), -1);

    // Several files: each label names its file; a key that finds no type falls back to the file's
    // own extension.
    wxArrayString files, keys;
    files.Add("/docs/a.txt");
    keys.Add("Text files");
    files.Add("/other/Notes.TEXT");
    keys.Add("No such type");
    files.Add("/docs/c.pdf");
    keys.Add("PDF files");
    // The entries for a.txt take positions 0 and 1, those for Notes.TEXT take 2 and 3, and c.pdf
    // adds none, so 3 is the pager for Notes.TEXT.
    manager.menuAnswer = 3;
    EXPECT_EQ(manager.ChooseCommand(nullptr, files, keys, false, choice), 2);
    EXPECT_EQ(ChoiceMenuLabels(manager), "16000=a.txt: Default|16001=a.txt: Pager|16002=Notes.TEXT: Default|"
                               "16003=Notes.TEXT: Pager|");
    EXPECT_EQ(choice.m_fileName, "/other/Notes.TEXT");
    EXPECT_EQ(choice.m_commandTitle, "Pager");

    // The menu keeps within the id range.
    manager.SetMenuIdRange(16000, 16002);
    manager.menuAnswer = -1;
    EXPECT_EQ(manager.ChooseCommand(nullptr, files, keys, false, choice), 1);
    EXPECT_EQ(manager.menuItems.size(), 3u);

    // Choosing and running: the pager's command line is checked.
    manager.menuAnswer = 1;
    EXPECT_FALSE(manager.ChooseAndRunCommand(nullptr, "/docs/a b.txt", "Text files", false));
    ASSERT_EQ(manager.checks.size(), 1u);
    EXPECT_EQ(manager.checks[0].commandLine, "less \"/docs/a b.txt\"");
}

// The run check sees one line of text with the file in quotes, while the launcher gets a list of
// arguments. Blanks, quotes and semicolons in a file name must neither split it nor add arguments
// to that list.
TEST(EditorCommandManager, ProgramsStartWithTheFileAsOneArgument)
{
    qmTempDir dir;
    // A file that exists and has a blank in its name: the whole command is then the program,
    // whereas "xed --new-window" is split at the blank into a program and an option.
    const wxString programWithBlanks = dir.Write("my editor", "#!/bin/sh\n");
    struct Case
    {
        wxString command;
        wxString file;
        wxString expectedArgs; // joined with "|"
    };
    const Case cases[] = {
        {"/usr/bin/edit", "/home/u/My docs/a.txt", "/usr/bin/edit|/home/u/My docs/a.txt"},
        {"/usr/bin/edit", "/home/u/\"; rm -rf ~; \".txt", "/usr/bin/edit|/home/u/\"; rm -rf ~; \".txt"},
        {programWithBlanks, "/tmp/a.txt", programWithBlanks + "|/tmp/a.txt"},
        {"xed --new-window", "/tmp/b c.txt", "xed|--new-window|/tmp/b c.txt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command + " on " + c.file);
        RecordingEditorCommandManager manager;
        wxEditorCommand program = MakeRunCommand("Editor", c.command, true, wxEDITOR_COMMAND_PROGRAM);

        // Not passed to the manager: being alive is enough for it to receive the start requests.
        qmRecordingDesktopLauncher launcher;
        EXPECT_FALSE(manager.RunCommand(c.file, &program, true, "txt"));
        ASSERT_EQ(manager.checks.size(), 1u);
        EXPECT_EQ(manager.checks[0].commandLine, c.command + " \"" + c.file + "\"");
        EXPECT_EQ(manager.checks[0].fileName, c.file);
        EXPECT_TRUE(launcher.GetRequests().empty());

        manager.allowRun = true;
        EXPECT_TRUE(manager.RunCommand(c.file, &program, true, "txt"));
        ASSERT_EQ(launcher.GetRequests().size(), 1u);
        EXPECT_EQ(wxJoin(launcher.GetRequests()[0].args, '|', 0), c.expectedArgs);

        // For a program a failed start just gives false; the system opener is not tried, as it
        // would be for a default command.
        launcher.SetSucceeds(false);
        EXPECT_FALSE(manager.RunCommand(c.file, &program, true, "txt"));
        EXPECT_TRUE(manager.opened.empty());
    }

    RecordingEditorCommandManager manager;
    // Running is allowed, so the false below comes from the empty command itself and not from the
    // run check.
    manager.allowRun = true;
    wxEditorCommand empty = MakeRunCommand("Nothing", "", true, wxEDITOR_COMMAND_PROGRAM);
    qmRecordingDesktopLauncher launcher;
    EXPECT_FALSE(manager.RunCommand("/tmp/a.txt", &empty, false, ""));
    EXPECT_TRUE(launcher.GetRequests().empty());
}

// The hook is asked first, and the message appears only if the hook declines. An internal command
// needs no command line.
TEST(EditorCommandManager, InternalCommandsGoToTheHookOrSayTheyAreUnimplemented)
{
    RecordingEditorCommandManager manager;
    wxEditorCommand internal = MakeRunCommand("Internal", "", true, wxEDITOR_COMMAND_INTERNAL);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(manager.RunCommand("/tmp/a.html", &internal, false, "html"));
        ASSERT_EQ(answerer.GetShownCount(), 1u);
        EXPECT_EQ(answerer.GetShown()[0].message, "Internal commands currently unimplemented.");
        EXPECT_EQ(answerer.GetShown()[0].title, "Message");
    }
    manager.handleInternal = true;
    qmDialogAnswerer answerer;
    EXPECT_TRUE(manager.RunCommand("/tmp/a.html", &internal, true, "html"));
    EXPECT_EQ(answerer.GetShownCount(), 0u);
    EXPECT_EQ(manager.internals.back(), "/tmp/a.html (edit)");
}

// A default command has no program of its own and goes by the extension: first the system's type
// for it, then the fallback extensions of the registered type. The system opener is used when
// neither gives a command or the start fails. A refusal by the run check ends in false without
// trying the opener.
TEST(EditorCommandManager, DefaultCommandsUseTheSystemTypesAndTheirFallbacks)
{
    // A type the system knows only through the fallbacks added here.
    wxArrayString fields;
    // wxFileTypeInfo reads the list by position: MIME type, open command, print command,
    // description, then extensions. The print command is left empty.
    for (const char* field :
         {"application/x-quillmere-test", "qmtestviewer --view %s", "", "Quillmere test files", "qmfallbackext"})
        fields.Add(field);
    // The empty entry marks the end of the array, as AddFallbacks takes no count.
    const wxFileTypeInfo fallbacks[] = {wxFileTypeInfo(fields), wxFileTypeInfo()};
    wxTheMimeTypesManager->AddFallbacks(fallbacks);

    wxEditorCommand system = MakeRunCommand("Default", "", true, wxEDITOR_COMMAND_DEFAULT);
    const wxString file = "/home/u/My \"odd\" doc.qmunknownext";

    // No default extension, or one nobody knows: the system opener.
    RecordingEditorCommandManager manager;
    EXPECT_TRUE(manager.RunCommand(file, &system, false, ""));
    EXPECT_TRUE(manager.RunCommand(file, &system, false, "qmunknownext"));
    EXPECT_EQ(manager.opened.size(), 2u);
    EXPECT_TRUE(manager.checks.empty());

    // A registry type for the unknown extension whose viewer fallbacks name the known one.
    wxEditorCommands odd("Odd files", "", "qmunknownext");
    // The list is tried in order. The first entry is known to nobody and is passed over; the blank
    // before the second must be trimmed.
    odd.SetFallbackViewerExtensions("qmnosuchtoo; qmfallbackext");
    manager.AddFileType(odd);
    manager.opened.clear();
    // qmunknownext has no system type, so it leads to the registered type, then to its second
    // fallback and that viewer's command, which the run check refuses.
    EXPECT_FALSE(manager.RunCommand(file, &system, false, "qmunknownext"));
    ASSERT_EQ(manager.checks.size(), 1u);
    EXPECT_TRUE(manager.checks[0].commandLine.StartsWith("qmtestviewer --view "));
    EXPECT_NE(manager.checks[0].commandLine.Find(file), wxNOT_FOUND);
    EXPECT_TRUE(manager.opened.empty());

    qmRecordingDesktopLauncher launcher;
    manager.allowRun = true;
    EXPECT_TRUE(manager.RunCommand(file, &system, false, "qmunknownext"));
    ASSERT_EQ(launcher.GetRequests().size(), 1u);
    EXPECT_EQ(wxJoin(launcher.GetRequests()[0].args, '|', 0), "qmtestviewer|--view|" + file);

    // The editor fallbacks are empty: the system opener; so is a start that fails.
    EXPECT_TRUE(manager.RunCommand(file, &system, true, "qmunknownext"));
    EXPECT_EQ(manager.opened.size(), 1u);
    launcher.SetSucceeds(false);
    // Uses the known extension directly: the program is found and allowed but does not start, so
    // the opener's answer comes back.
    EXPECT_TRUE(manager.RunCommand(file, &system, false, "qmfallbackext"));
    EXPECT_EQ(manager.opened.size(), 2u);
}
