/*
 * Drives three pieces of the structure editing interface as a user would: the level panel, the
 * sheet page that embeds it, and the dialog for the standard definitions. A test queues the
 * answers for the dialogs it expects and then clicks, because the click opens the dialog and must
 * find its answer waiting. Results are read back from the list box, the panel's definition and the
 * record of dialogs shown. The sheet tests extend the panel fixture with a document and an
 * installed template set; the dialog tests have their own fixture with a private data folder.
 */
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/levelstructurepanel.h"
#include "outline/structure/sheetstructurepanel.h"
#include "outline/structure/standardstructuresdialog.h"
#include "outline/structure/structuretemplates.h"

#include "structuredialogs_support.h"
#include "support/logcapture.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/filename.h>
#include <wx/frame.h>


namespace
{
using Panel = qmLevelStructurePanel;

// Returned by value, so each test can change its definition without touching another's. The levels
// are handed over with new and not deleted here.
qmStructureDefinition ThreeLevels()
{
    qmStructureDefinition definition("Part/Chapter/Scene", "three");
    definition.InsertLevel(new qmLevelDefinition(0, "Part", 0x8));
    definition.InsertLevel(new qmLevelDefinition(1, "Chapter", 0x1));
    definition.InsertLevel(new qmLevelDefinition(2, "Scene", 0x1));
    return definition;
}

// Walks the levels by position but prints the number stored in each, so one string shows both
// order and numbering. Three fresh levels give "Part:0,Chapter:1,Scene:2"; a level moved without
// being renumbered would stand out.
wxString LevelNames(const qmStructureDefinition& definition)
{
    wxString names;
    for (int i = 0; i < definition.GetLevelCount(); i++)
        names += wxString::Format("%s%s:%d", i ? "," : "", definition.GetLevel(i)->GetSectionName(),
                                  definition.GetLevel(i)->GetLevelNumber());
    return names;
}

// Takes the common base of list boxes and combo boxes, as the tests read both. An empty control
// gives an empty string.
wxString ListEntries(wxControlWithItems* list)
{
    wxString entries;
    for (unsigned i = 0; i < list->GetCount(); i++)
        entries += (i ? "," : "") + list->GetString(i);
    return entries;
}

} // namespace

// A frame that hosts one panel and goes with the test.
class StructurePanelTest : public ::testing::Test
{
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "host"); }
    // The panels are children of the frame and go with it, so no test deletes one.
    void TearDown() override { m_frame->Destroy(); }

    Panel* MakePanel(int flags)
    {
        Panel* panel = new Panel(flags, m_frame, wxID_ANY);
        m_frame->Layout();
        return panel;
    }
    // Searches below the given panel, not the frame, because two panels in one frame carry the
    // same control ids.
    wxListBox* Levels(Panel* panel) { return wxDynamicCast(panel->FindWindow(Panel::ID_LEVEL_LIST), wxListBox); }

    wxFrame* m_frame = nullptr;
    // GoogleTest builds a new fixture for each test, so queued answers and the record of shown
    // dialogs do not carry over.
    qmDialogAnswerer m_answers;
};

TEST_F(StructurePanelTest, EditKeepsNamesUnique)
{
    Panel* panel = MakePanel(0);
    qmStructureDefinition definition = ThreeLevels();
    definition.GetLevel(2)->SetSectionName("Chapter"); // two levels of one name
    panel->SetDefinition(definition, true);
    EXPECT_EQ("Part,Chapter,Chapter", ListEntries(Levels(panel)));

    // Editing without renaming never meets the duplicate check.
    SelectStructureEntry(Levels(panel), 2);
    m_answers.Answer(LevelDetailsAnswer([](qmLevelDetailsDialog* dialog) {
        SetStructureText(dialog, qmLevelDetailsDialog::ID_SEPARATOR, " / ");
    }));
    // Entry 2 is selected just once; the three later Edit clicks rely on it staying selected, even
    // after a refused edit and a rename.
    qmClickButton(panel, Panel::ID_EDIT);
    EXPECT_EQ(" / ", panel->GetLevel(2)->GetSeparator());

    // Renaming to another level's name is refused and keeps every old field.
    m_answers.Answer(LevelDetailsAnswer([](qmLevelDetailsDialog* dialog) {
        SetStructureText(dialog, qmLevelDetailsDialog::ID_SECTION_NAME, "Part");
        // The separator is changed along with the name to show that a refusal is all or nothing:
        // were the fields stored before the name check, " | " would replace " / ".
        SetStructureText(dialog, qmLevelDetailsDialog::ID_SEPARATOR, " | ");
    }));
    // Two dialogs follow the next click: the details dialog takes the answer above, and the
    // message refusing the name takes this one.
    m_answers.Answer(wxID_OK);
    qmClickButton(panel, Panel::ID_EDIT);
    EXPECT_EQ("Sorry, this name already exists.", m_answers.GetShown().back().message);
    EXPECT_EQ("Edit Level", m_answers.GetShown().back().title);
    EXPECT_EQ("Chapter", panel->GetLevel(2)->GetSectionName());
    EXPECT_EQ(" / ", panel->GetLevel(2)->GetSeparator());

    // A new name renames the list entry; Cancel changes nothing.
    m_answers.Answer(LevelNameAnswer("Scene"));
    qmClickButton(panel, Panel::ID_EDIT);
    EXPECT_EQ("Part,Chapter,Scene", ListEntries(Levels(panel)));
    m_answers.Answer(LevelDetailsAnswer([](qmLevelDetailsDialog* dialog) {
        SetStructureText(dialog, qmLevelDetailsDialog::ID_SECTION_NAME, "Beat");
    }, wxID_CANCEL));
    qmClickButton(panel, Panel::ID_EDIT);
    EXPECT_EQ("Scene", panel->GetLevel(2)->GetSectionName());

    // The dialog is the level details dialog, opened with its id and caption.
    EXPECT_EQ("Level Properties", m_answers.GetShown().back().title);
    EXPECT_EQ("qmLevelDetailsDialog", m_answers.GetShown().back().className);
    EXPECT_EQ(0, m_answers.GetUnexpectedCount());
}

TEST_F(StructurePanelTest, InsertAppendAndDeleteRenumber)
{
    Panel* panel = MakePanel(0);
    panel->SetDefinition(ThreeLevels(), true);

    // Insert puts the new level in front of the selected one: with Scene selected at 2, Sequence
    // becomes 2 and Scene moves on to 3.
    SelectStructureEntry(Levels(panel), 2);
    m_answers.Answer(LevelNameAnswer("Sequence"));
    qmClickButton(panel, Panel::ID_INSERT);
    EXPECT_EQ("Part:0,Chapter:1,Sequence:2,Scene:3", LevelNames(panel->GetDefinition()));
    EXPECT_EQ("Part,Chapter,Sequence,Scene", ListEntries(Levels(panel)));

    // Nothing selected after the refill: Insert appends like Append.
    m_answers.Answer(LevelNameAnswer("Beat"));
    qmClickButton(panel, Panel::ID_INSERT);
    m_answers.Answer(LevelNameAnswer("Moment"));
    qmClickButton(panel, Panel::ID_APPEND);
    EXPECT_EQ("Part:0,Chapter:1,Sequence:2,Scene:3,Beat:4,Moment:5", LevelNames(panel->GetDefinition()));

    // A name already there is refused.
    m_answers.Answer(LevelNameAnswer("Scene")).Answer(wxID_OK);
    qmClickButton(panel, Panel::ID_APPEND);
    EXPECT_EQ("Sorry, this name already exists.", m_answers.GetShown().back().message);
    EXPECT_EQ("New Level", m_answers.GetShown().back().title);
    // The refused level was never added: three to start with, plus Sequence, Beat and Moment, make
    // six.
    EXPECT_EQ(6, panel->GetDefinition().GetLevelCount());

    SelectStructureEntry(Levels(panel), 1);
    // Removing Chapter at 1 closes the gap, so Sequence goes from 2 to 1 and Moment from 5 to 4.
    // No answer is queued, since deleting a level asks nothing; a question would raise the
    // unexpected count below.
    qmClickButton(panel, Panel::ID_DELETE);
    EXPECT_EQ("Part:0,Sequence:1,Scene:2,Beat:3,Moment:4", LevelNames(panel->GetDefinition()));
    EXPECT_EQ(0, m_answers.GetUnexpectedCount());
}

TEST_F(StructurePanelTest, TheLastLevelStaysAndUnloadedPanelsOnlyAdd)
{
    Panel* panel = MakePanel(0);
    // No definition has been set yet. Edit and Delete need a level to work on, while Insert and
    // Append can start from nothing.
    EXPECT_FALSE(StructureControlEnabled(panel, Panel::ID_EDIT));
    EXPECT_FALSE(StructureControlEnabled(panel, Panel::ID_DELETE));
    EXPECT_TRUE(StructureControlEnabled(panel, Panel::ID_INSERT));
    EXPECT_TRUE(StructureControlEnabled(panel, Panel::ID_APPEND));
    m_answers.Answer(LevelNameAnswer("Scene"));
    qmClickButton(panel, Panel::ID_APPEND);
    EXPECT_EQ("Scene:0", LevelNames(panel->GetDefinition()));
    // Being loaded depends on a definition having been set, not on levels being there: the panel
    // now holds Scene and still reports itself as not loaded.
    EXPECT_FALSE(panel->IsLoaded());

    qmStructureDefinition one("Scene", "");
    one.InsertLevel(new qmLevelDefinition(0, "Scene", 0x1));
    panel->SetDefinition(one, true);
    // Loaded, but with nothing selected, so there is nothing to delete.
    EXPECT_FALSE(StructureControlEnabled(panel, Panel::ID_DELETE));
    SelectStructureEntry(Levels(panel), 0);
    EXPECT_TRUE(StructureControlEnabled(panel, Panel::ID_EDIT));
    // Delete stays enabled for the sole level. The limit is kept by the click, which answers with
    // a message and leaves the level in place.
    EXPECT_TRUE(StructureControlEnabled(panel, Panel::ID_DELETE));
    m_answers.Answer(wxID_OK);
    qmClickButton(panel, Panel::ID_DELETE);
    EXPECT_EQ("Sorry, you cannot delete all levels.", m_answers.GetShown().back().message);
    EXPECT_EQ("Level Deletion", m_answers.GetShown().back().title);
    EXPECT_EQ(1, panel->GetDefinition().GetLevelCount());

    panel->Clear();
    EXPECT_FALSE(panel->IsLoaded());
    EXPECT_EQ(0u, Levels(panel)->GetCount());
    // Clear empties the list box and the loaded state but leaves the definition its one level, so
    // the list's count cannot stand in for the level count.
    EXPECT_EQ(1, panel->GetDefinition().GetLevelCount());
}

TEST_F(StructurePanelTest, NameAndDescriptionRows)
{
    Panel* none = MakePanel(0);
    // The rows are created whatever the flags are, and merely hidden; the lookup would otherwise
    // give null here. IsShown tells a window's own state, not that of its parents, so it works
    // although the host frame is never shown.
    EXPECT_FALSE(none->FindWindow(Panel::ID_NAME)->IsShown());
    EXPECT_FALSE(none->FindWindow(Panel::ID_DESCRIPTION)->IsShown());
    EXPECT_TRUE(none->FindWindow(Panel::ID_LEVEL_LIST)->IsShown());

    Panel* both = MakePanel(qmLEVEL_STRUCTURE_SHOW_NAME | qmLEVEL_STRUCTURE_SHOW_DESCRIPTION);
    EXPECT_TRUE(both->FindWindow(Panel::ID_NAME)->IsShown());
    EXPECT_TRUE(both->FindWindow(Panel::ID_DESCRIPTION)->IsShown());

    // The panel works on a copy; the texts reach it on the transfer from the window.
    qmStructureDefinition original = ThreeLevels();
    both->SetDefinition(original, true);
    EXPECT_EQ("Part/Chapter/Scene", wxDynamicCast(both->FindWindow(Panel::ID_NAME), wxTextCtrl)->GetValue());
    SetStructureText(both, Panel::ID_NAME, "Acts");
    SetStructureText(both, Panel::ID_DESCRIPTION, "by act");
    EXPECT_TRUE(both->TransferDataFromWindow());
    EXPECT_EQ("Acts", both->GetDefinition().GetName());
    EXPECT_EQ("by act", both->GetDefinition().GetDescription());
    EXPECT_EQ("Part/Chapter/Scene", original.GetName());
    EXPECT_EQ("The levels in the definition.", both->FindWindow(Panel::ID_LEVEL_LIST)->GetHelpText());
}

// A document with the edited sheet and others, and an installed list of standard definitions.
class SheetStructurePanelTest : public StructurePanelTest
{
protected:
    void SetUp() override
    {
        StructurePanelTest::SetUp();
        m_templates.CreateStandardDefinitions();
        // Swaps the application-wide set for the fixture's and keeps the earlier pointer. The set
        // is filled and installed before a page is made, because the page takes its list of
        // standard definitions from it.
        m_previous = qmSetStandardStructureTemplates(&m_templates);
        // A new document already holds its main sheet.
        if (m_document.GetSheets().GetCount() == 0)
            m_document.GetSheets().AddSheet(new qmPlotweaveSheet("Main Sheet"));
        m_edited = m_document.GetSheets().GetSheet(0);
    }
    void TearDown() override
    {
        // Must happen while m_templates still exists: the shared pointer would otherwise be left
        // aimed at a destroyed member.
        qmSetStandardStructureTemplates(m_previous);
        StructurePanelTest::TearDown();
    }
    // The definition and its single level both bear definitionName, so two sheets with the same
    // sheet name can still be told apart by what was copied from them.
    qmPlotweaveSheet* AddSheet(const wxString& name, const wxString& definitionName)
    {
        qmPlotweaveSheet* sheet = new qmPlotweaveSheet(name);
        sheet->GetStructureDefinition().SetName(definitionName);
        sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, definitionName, 0x1));
        m_document.GetSheets().AddSheet(sheet);
        return sheet;
    }
    qmSheetStructurePanel* MakeSheetPanel()
    {
        return new qmSheetStructurePanel(&m_document, m_edited, m_frame);
    }

    qmStructureTemplates m_templates;
    qmStructureTemplates* m_previous = nullptr;
    qmPlotweaveDocument m_document;
    qmPlotweaveSheet* m_edited = nullptr;
};

TEST_F(SheetStructurePanelTest, StandardDefinitionsFillTheLevelPanel)
{
    qmSheetStructurePanel* page = MakeSheetPanel();
    EXPECT_EQ(qmSheetStructurePanel::ID_SHEET_STRUCTURE_PANEL, page->GetId());
    wxComboBox* list = page->GetStandardDefinitionList();
    EXPECT_EQ("<None>,Scene,Chapter/Scene,Part/Chapter/Scene", ListEntries(list));
    EXPECT_EQ(0, list->GetSelection());
    qmLevelStructurePanel* levels = page->GetLevelStructurePanel();
    EXPECT_EQ(qmLEVEL_STRUCTURE_SHOW_NAME | qmLEVEL_STRUCTURE_SHOW_DESCRIPTION, levels->GetDisplayFlags());

    // Entry 0 is "<None>", so entry n stands for definition n - 1: entry 2 brings in definition 1,
    // "Chapter/Scene".
    SelectStructureEntry(list, 2);
    EXPECT_TRUE(levels->GetDefinition().IsEqual(*m_templates.GetDefinition(1)));
    EXPECT_TRUE(levels->IsLoaded());
    // Going back to "<None>" does not undo the choice; the panel keeps the levels it was last
    // given.
    SelectStructureEntry(list, 0);
    EXPECT_TRUE(levels->GetDefinition().IsEqual(*m_templates.GetDefinition(1)));
    // Choosing fills the panel alone. The edited sheet still has no levels, as nothing has been
    // transferred to it.
    EXPECT_EQ(0u, m_edited->GetStructureDefinition().GetLevelCount());

    // A page built over an emptied set still offers "<None>", so its list is never without an
    // entry.
    m_templates.Clear();
    qmSheetStructurePanel* empty = MakeSheetPanel();
    EXPECT_EQ("<None>", ListEntries(empty->GetStandardDefinitionList()));
}

TEST_F(SheetStructurePanelTest, ImportCopiesTheFirstSheetOfTheChosenName)
{
    qmSheetStructurePanel* page = MakeSheetPanel();
    // The edited sheet is the sole one in the document, and it does not count as a source.
    EXPECT_FALSE(StructureControlEnabled(page, qmSheetStructurePanel::ID_IMPORT));

    AddSheet("Other", "First");
    AddSheet("Notes", "Notes");
    AddSheet("Other", "Second");
    // The page was built before the sheets were added, so the button's state follows the document
    // as it is now.
    EXPECT_TRUE(StructureControlEnabled(page, qmSheetStructurePanel::ID_IMPORT));

    wxString offered;
    // Reads the offered names out of the dialog's own list box while it is open. Any other kind of
    // dialog is cancelled, which leaves the string empty and makes the comparison below fail.
    m_answers.Answer([&offered](wxDialog* dialog) -> int {
        auto* choice = wxDynamicCast(dialog, wxSingleChoiceDialog);
        if (!choice)
            return wxID_CANCEL;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* list = wxDynamicCast(child, wxListBox))
                offered = ListEntries(list);
        // Picks the second "Other". The import goes by name and takes the first sheet bearing it,
        // so the panel receives "First" and not "Second".
        choice->SetSelection(2);
        return wxID_OK;
    });
    qmClickButton(page, qmSheetStructurePanel::ID_IMPORT);
    EXPECT_EQ("Other,Notes,Other", offered);
    EXPECT_EQ("Sheet Structure Import", m_answers.GetShown().back().title);
    EXPECT_EQ("First", page->GetLevelStructurePanel()->GetDefinition().GetName());
    // Stops the test here if no level came over, as the next line dereferences level 0.
    ASSERT_EQ(1, page->GetLevelStructurePanel()->GetDefinition().GetLevelCount());
    EXPECT_EQ("First", page->GetLevelStructurePanel()->GetLevel(0)->GetSectionName());

    m_answers.Answer(wxID_CANCEL);
    qmClickButton(page, qmSheetStructurePanel::ID_IMPORT);
    EXPECT_EQ("First", page->GetLevelStructurePanel()->GetDefinition().GetName());
    EXPECT_EQ(0, m_answers.GetUnexpectedCount());
}

// Hands its template set straight to the dialog instead of installing it for the application. The
// set is filled first, because the dialog opens with the first definition already in its panel.
class StandardStructuresDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_templates.CreateStandardDefinitions();
        m_dialog = new qmStandardLevelStructureDialog(&m_templates, nullptr);
    }
    void TearDown() override { m_dialog->Destroy(); }

    wxListBox* List() { return m_dialog->GetDefinitionList(); }
    // Reads the names from the set itself, whereas ListEntries reads the list box; comparing both
    // shows whether the two are in step.
    wxString Names()
    {
        wxArrayString names;
        m_templates.GetNames(names);
        wxString joined;
        for (size_t i = 0; i < names.size(); i++)
            joined += (i ? "," : "") + names[i];
        return joined;
    }

    qmTempDir m_folder;
    // Sends saving to a temporary folder, away from the user's own file. It has to be declared
    // after m_folder, whose path it needs when it is initialized.
    qmScopedEnv m_env{"XDG_DATA_HOME", m_folder.Path()};
    qmDialogAnswerer m_answers;
    qmStructureTemplates m_templates;
    qmStandardLevelStructureDialog* m_dialog = nullptr;
};

TEST_F(StandardStructuresDialogTest, OpensOnTheFirstDefinition)
{
    EXPECT_EQ("Scene,Chapter/Scene,Part/Chapter/Scene", ListEntries(List()));
    EXPECT_EQ(0, List()->GetSelection());
    EXPECT_EQ(0, m_dialog->GetCurrentIndex());
    EXPECT_TRUE(m_dialog->GetStructurePanel()->GetDefinition().IsEqual(*m_templates.GetDefinition(0)));
    EXPECT_EQ("Standard Structure Definitions", m_dialog->GetTitle());
    // No name row in this dialog: a definition is renamed through the Rename button, which checks
    // for names in use.
    EXPECT_EQ(qmLEVEL_STRUCTURE_SHOW_DESCRIPTION, m_dialog->GetStructurePanel()->GetDisplayFlags());
}

TEST_F(StandardStructuresDialogTest, AddAndRenameRefuseNamesInUse)
{
    m_answers.Answer(StructurePromptAnswer("Scene")).Answer(wxID_OK);
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_ADD);
    EXPECT_EQ("Sorry, this name has already been used.", m_answers.GetShown().back().message);
    EXPECT_EQ("New Level Definition", m_answers.GetShown().back().title);

    // Names are compared with their case, so "scene" is accepted next to "Scene". It goes to the
    // end, index 3, and becomes the current one.
    m_answers.Answer(StructurePromptAnswer("scene"));
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_ADD);
    EXPECT_EQ("Scene,Chapter/Scene,Part/Chapter/Scene,scene", Names());
    EXPECT_EQ(3, List()->GetSelection());
    EXPECT_EQ(3, m_dialog->GetCurrentIndex());

    // Rename to its own name: nothing; to another's: refused; else renamed and still selected.
    m_answers.Answer(StructurePromptAnswer("scene"));
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_RENAME);
    m_answers.Answer(StructurePromptAnswer("Scene")).Answer(wxID_OK);
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_RENAME);
    EXPECT_EQ("Sorry, this name has already been used.", m_answers.GetShown().back().message);
    EXPECT_EQ("Rename Level Definition", m_answers.GetShown().back().title);
    m_answers.Answer(StructurePromptAnswer("Act/Scene"));
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_RENAME);
    EXPECT_EQ("Scene,Chapter/Scene,Part/Chapter/Scene,Act/Scene", Names());
    EXPECT_EQ("Scene,Chapter/Scene,Part/Chapter/Scene,Act/Scene", ListEntries(List()));
    EXPECT_EQ(3, List()->GetSelection());
    // A rename has to reach three places: the set, the list box and the copy shown in the panel.
    EXPECT_EQ("Act/Scene", m_dialog->GetStructurePanel()->GetDefinition().GetName());
    EXPECT_EQ(0, m_answers.GetUnexpectedCount());
}

TEST_F(StandardStructuresDialogTest, PanelEditsReachTheSetAndDeletingDropsThem)
{
    SetStructureText(m_dialog, qmLevelStructurePanel::ID_DESCRIPTION, "one level only");
    // Moving to another definition is what writes the typed text back, here into definition 0,
    // before the panel is refilled.
    SelectStructureEntry(List(), 1);
    EXPECT_EQ("one level only", m_templates.GetDefinition(0)->GetDescription());
    EXPECT_EQ(1, m_dialog->GetCurrentIndex());

    // Pending edits of a deleted definition go with it.
    SetStructureText(m_dialog, qmLevelStructurePanel::ID_DESCRIPTION, "dropped");
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_DELETE);
    EXPECT_EQ("Scene,Part/Chapter/Scene", Names());
    EXPECT_EQ("one level only", m_templates.GetDefinition(0)->GetDescription());
    // "Part/Chapter/Scene" has moved up into index 1. Its empty description shows that the pending
    // text was not written to whichever definition took over the deleted one's place.
    EXPECT_TRUE(m_templates.GetDefinition(1)->GetDescription().empty());

    // No entry is selected between these clicks, so each deletion has to leave a remaining
    // definition current for the next.
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_DELETE);
    qmClickButton(m_dialog, qmStandardLevelStructureDialog::ID_DELETE);
    EXPECT_EQ(0, m_templates.GetCount());
    EXPECT_EQ(0u, List()->GetCount());
    EXPECT_FALSE(m_dialog->GetStructurePanel()->IsLoaded());
    EXPECT_FALSE(StructureControlEnabled(m_dialog, qmStandardLevelStructureDialog::ID_RENAME));
    EXPECT_FALSE(StructureControlEnabled(m_dialog, qmStandardLevelStructureDialog::ID_DELETE));
    EXPECT_EQ(0u, m_answers.GetShownCount());
}

TEST_F(StandardStructuresDialogTest, EveryWayOfClosingSaves)
{
    const wxString path = qmStructureTemplates::GetFilePath();
    SetStructureText(m_dialog, qmLevelStructurePanel::ID_DESCRIPTION, "kept");
    // This button closes without discarding: text still pending in the panel is taken over first
    // and then written to the file.
    qmClickButton(m_dialog, wxID_CANCEL);
    EXPECT_EQ(wxID_CANCEL, m_dialog->GetReturnCode());
    // A separate set loaded from disk, so the check sees what was saved and not what m_templates
    // holds in memory.
    qmStructureTemplates saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ("kept", saved.GetDefinition(0)->GetDescription());

    // The close box goes through the same handler (on a dialog that is on the screen, as only then
    // does wxWidgets pass the close on to the Close button).
    m_dialog->Show();
    SetStructureText(m_dialog, qmLevelStructurePanel::ID_DESCRIPTION, "closed by the box");
    m_dialog->Close();
    // Load replaces what the set already held; if it appended, definition 0 would still read
    // "kept".
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ("closed by the box", saved.GetDefinition(0)->GetDescription());

    RecordingStructureHelp help;
    qmClickButton(m_dialog, wxID_HELP);
    ASSERT_EQ(1u, help.m_topics.size());
    EXPECT_EQ(1077, help.m_topics[0]);
    EXPECT_EQ(m_dialog, help.m_windows[0]);
}

TEST_F(StandardStructuresDialogTest, AFailedSaveIsReportedAndCanBeRetried)
{
    // A folder where the file should be cannot be replaced by the file.
    qmLogCapture log;
    const wxString path = qmStructureTemplates::GetFilePath();
    ASSERT_TRUE(wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL));
    // Clears the obstacle while the question is open and then answers Yes, so the second attempt
    // within the same click succeeds. That is why one dialog is counted and a file exists
    // afterwards.
    m_answers.Answer([&path](wxDialog*) -> int {
        wxFileName::Rmdir(path);
        return wxID_YES;
    });
    qmClickButton(m_dialog, wxID_CANCEL);
    ASSERT_EQ(1u, m_answers.GetShownCount());
    EXPECT_EQ(wxString::Format("Sorry, could not write to %s.\nTry again?", path), m_answers.GetShown()[0].message);
    EXPECT_EQ("File Saving Problem", m_answers.GetShown()[0].title);
    EXPECT_TRUE(wxFileName::FileExists(path));

    // Giving up leaves the set in memory as edited.
    wxRemoveFile(path);
    ASSERT_TRUE(wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL));
    m_answers.Answer(wxID_NO);
    SetStructureText(m_dialog, qmLevelStructurePanel::ID_DESCRIPTION, "in memory");
    qmClickButton(m_dialog, wxID_CANCEL);
    // The count runs over the whole test: one question from the first round and one from this,
    // where No ends the attempts.
    EXPECT_EQ(2u, m_answers.GetShownCount());
    EXPECT_EQ("in memory", m_templates.GetDefinition(0)->GetDescription());
    EXPECT_TRUE(wxFileName::DirExists(path));
    EXPECT_EQ(0, m_answers.GetUnexpectedCount());
}
