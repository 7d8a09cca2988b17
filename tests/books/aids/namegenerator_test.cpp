/*
 * Checks the name generator from its data to its panel: name lists are read from a zip archive, a
 * damaged list is refused, and the panel draws names, splits them and keeps a list of candidates.
 * The data tests write archives to disk and load them. The panel tests hand over small lists in
 * memory, click the real buttons and read the fields, with an answerer replying to the dialogs.
 * Candidates go through the settings object owned by the fixture, which exists before the panel
 * and lasts until after its frame is destroyed.
 */
#include "books/aids/aidrandom.h"
#include "books/aids/namegenerator.h"
#include "aidtestsupport.h"
#include "support/dialoganswerer.h"
#include "foundation/files/rawarchives.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

TEST(NameGeneratorData, ListsFromTheArchiveCapitalisedWithoutEmptyLines)
{
    // Only the first letter is raised and the rest is lowered, so the letter after the apostrophe
    // stays small. An empty name is allowed.
    EXPECT_EQ("O'brien", qmNameGeneratorData::CapitaliseName("o'brien"));
    EXPECT_EQ("O'brien", qmNameGeneratorData::CapitaliseName("O'BRIEN"));
    EXPECT_EQ("", qmNameGeneratorData::CapitaliseName(""));

    qmTempDir dir;
    const wxString archive = dir.File("quillmere.bin");
    // Entry names are matched by case, so the first entry with its small "r" must be ignored. The
    // others bring in an empty line, a Windows line ending, a byte order mark and a last line
    // without a line break, none of which may show up in a name.
    ASSERT_TRUE(qmWriteAidTestZip(archive, {{"resources/malenames.txt", "WRONG\n"},
                                            {"Resources/malenames.txt", "ADAM\n\nbEN\r\n"},
                                            {"Resources/surnames.txt", "\xEF\xBB\xBFo'brien\nQUILL"}}));
    qmNameGeneratorData data;
    EXPECT_TRUE(data.Load(archive));
    EXPECT_EQ(qmAidTestArray({"Adam", "Ben"}), data.m_maleNames);
    // A list absent from the archive is simply empty and loading still succeeds; an archive that
    // does not exist makes it fail.
    EXPECT_TRUE(data.m_femaleNames.empty());
    EXPECT_EQ(qmAidTestArray({"O'brien", "Quill"}), data.m_surnames);

    qmNameGeneratorData missing;
    EXPECT_FALSE(missing.Load(dir.File("none.bin")));
    EXPECT_TRUE(missing.m_surnames.empty());
}

// A list whose entry fails its check is read no further than its end and named, whatever its place: the
// reader once waited for an end that a failed entry never reaches.
TEST(NameGeneratorData, ADamagedListIsNamedAndNotReadInPart)
{
    qmTempDir dir;
    // Damages the first entry in one round and the last in the other.
    for (const char* damaged : {"Resources/malenames.txt", "Resources/surnames.txt"})
    {
        std::string bytes = qmBuildZip({{"Resources/malenames.txt", "ADAM\nBEN\n"},
                                        {"Resources/femalenames.txt", "CORA\n"},
                                        {"Resources/surnames.txt", "QUILL\nMERE\n"}});
        // One byte of the entry's data changed after its checksum was taken.
        const std::string first = std::string(damaged) == "Resources/malenames.txt" ? "BEN" : "MERE";
        // Flipping this bit turns "BEN" into "bEN" or "MERE" into "mERE". Capitalising would hide
        // the change, so only the checksum can give it away. Searching the archive's bytes works
        // because the names appear in it uncompressed.
        bytes[bytes.find(first)] ^= 0x20;
        const wxString archive = dir.File("damaged.bin");
        {
            wxFFile out(archive, "wb");
            ASSERT_TRUE(out.Write(bytes.data(), bytes.size()) == bytes.size() && out.Close());
        }
        qmNameGeneratorData data;
        EXPECT_FALSE(data.Load(archive)) << damaged;
        // The message has to carry both the entry's name and the archive's path.
        EXPECT_TRUE(data.m_damagedList.Contains(damaged)) << data.m_damagedList;
        EXPECT_TRUE(data.m_damagedList.Contains(archive)) << data.m_damagedList;
        // The male names may be absent or complete, but "Adam" alone would mean that part of a
        // list was kept.
        EXPECT_TRUE(data.m_maleNames.empty() || data.m_maleNames == qmAidTestArray({"Adam", "Ben"}));
        // Holds in both rounds, so the surnames are not filled even when the damaged list is the
        // male one ahead of them.
        EXPECT_TRUE(data.m_surnames.empty()) << damaged;
    }
}

namespace
{
// Builds the panel inside its container, as the program's window would hold it, and gives tests
// short ways to its controls.
class NameGeneratorPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Names");
        m_container = new qmNameGeneratorContainerWindow(m_frame, 3506);
        m_panel = m_container->GetPanel();
    }
    void TearDown() override { m_frame->Destroy(); }
    void UseNames(std::initializer_list<const char*> male, std::initializer_list<const char*> female,
                  std::initializer_list<const char*> surnames)
    {
        // Replaces whatever the panel loaded. The pointer is not kept or deleted here, so the
        // panel is left as its holder.
        auto* data = new qmNameGeneratorData;
        data->m_maleNames = qmAidTestArray(male);
        data->m_femaleNames = qmAidTestArray(female);
        data->m_surnames = qmAidTestArray(surnames);
        m_panel->SetData(data);
    }
    wxTextCtrl* Field(int id) { return wxDynamicCast(m_panel->FindWindow(id), wxTextCtrl); }
    wxListBox* List() { return wxDynamicCast(m_panel->FindWindow(qmNameGeneratorWindow::ID_CANDIDATES), wxListBox); }
    void Select(int index)
    {
        List()->SetSelection(index);
        // Setting a selection from code sends no event, so the one a user's click would cause is
        // sent by hand. Without it the fields would not be filled.
        wxCommandEvent event(wxEVT_LISTBOX, qmNameGeneratorWindow::ID_CANDIDATES);
        event.SetInt(index);
        event.SetEventObject(List());
        List()->GetEventHandler()->ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        // Button states are refreshed by update handlers that normally run in idle time; running
        // them here makes the answer current.
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_panel->FindWindow(id)->IsEnabled();
    }

    qmAidTestSettings m_settings;
    wxFrame* m_frame = nullptr;
    qmNameGeneratorContainerWindow* m_container = nullptr;
    qmNameGeneratorWindow* m_panel = nullptr;
};
} // namespace

TEST_F(NameGeneratorPanelTest, GenerateFillsTheTickedFieldsFromTheChosenList)
{
    EXPECT_EQ("panel", m_panel->GetName());
    EXPECT_EQ(m_panel, m_container->GetEditorWindow());
    // One name per list leaves nothing to chance. The first click also shows the starting state:
    // male names, with both boxes ticked.
    UseNames({"Adam"}, {"Ada"}, {"Quill"});
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_GENERATE));
    EXPECT_EQ("Adam", Field(qmNameGeneratorWindow::ID_FORENAME)->GetValue());
    EXPECT_EQ("Quill", Field(qmNameGeneratorWindow::ID_SURNAME)->GetValue());

    wxDynamicCast(m_panel->FindWindow(qmNameGeneratorWindow::ID_FEMALE), wxRadioButton)->SetValue(true);
    wxDynamicCast(m_panel->FindWindow(qmNameGeneratorWindow::ID_USE_SURNAME), wxCheckBox)->SetValue(false);
    // A value found in no list, so a field that was drawn despite its cleared box would be seen to
    // change.
    Field(qmNameGeneratorWindow::ID_SURNAME)->SetValue("Kept");
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_GENERATE));
    EXPECT_EQ("Ada", Field(qmNameGeneratorWindow::ID_FORENAME)->GetValue());
    EXPECT_EQ("Kept", Field(qmNameGeneratorWindow::ID_SURNAME)->GetValue());

    wxDynamicCast(m_panel->FindWindow(qmNameGeneratorWindow::ID_USE_FORENAME), wxCheckBox)->SetValue(false);
    Field(qmNameGeneratorWindow::ID_FORENAME)->SetValue("Also kept");
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_GENERATE));
    EXPECT_EQ("Also kept", Field(qmNameGeneratorWindow::ID_FORENAME)->GetValue());
}

TEST_F(NameGeneratorPanelTest, NoSurnamesSaySorryAndChangeNothing)
{
    // A male forename is available, yet without surnames the whole draw is refused and the
    // forename stays too.
    UseNames({"Adam"}, {}, {});
    Field(qmNameGeneratorWindow::ID_FORENAME)->SetValue("Kept");
    qmDialogAnswerer answers;
    // One reply for each dialog expected below: the first click generates, the second opens the
    // surname list.
    answers.Answer(wxID_OK).Answer(wxID_OK);
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_GENERATE));
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_SURNAMES));
    // Checked before the records are indexed, and proof that each click brought up its own
    // message.
    ASSERT_EQ(2u, answers.GetShownCount());
    EXPECT_EQ("Sorry, the name data could not be loaded.", answers.GetShown()[0].message);
    EXPECT_EQ("Name Generator", answers.GetShown()[0].title);
    EXPECT_EQ("Kept", Field(qmNameGeneratorWindow::ID_FORENAME)->GetValue());
}

TEST_F(NameGeneratorPanelTest, ADamagedListIsNamedNotDrawnFrom)
{
    UseNames({"Adam"}, {"Ada"}, {"Quill"});
    // The three lists are filled, so the damage note alone has to stop the draw. It names the
    // female list while male names are selected, so damage in a list not in use counts as well.
    m_panel->GetData()->m_damagedList = "Resources/femalenames.txt (/tmp/quillmere.bin)";
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_GENERATE));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Sorry, the name data could not be loaded: the name list Resources/femalenames.txt "
              "(/tmp/quillmere.bin) is damaged.",
              answers.GetShown()[0].message);
    EXPECT_EQ("", Field(qmNameGeneratorWindow::ID_SURNAME)->GetValue());
}

TEST_F(NameGeneratorPanelTest, PickingFromTheWholeList)
{
    UseNames({"Adam", "Ben"}, {"Ada"}, {"Quill"});
    qmDialogAnswerer answers;
    // Runs while the dialog is open, which is the only time its size and selection can be reached.
    // Index 1 counts from zero and so means "Ben"; returning wxID_OK accepts it.
    answers.Answer([](wxDialog* dialog) {
        EXPECT_EQ(400, dialog->GetSize().x);
        static_cast<wxSingleChoiceDialog*>(dialog)->SetSelection(1);
        return wxID_OK;
    });
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_FORENAMES));
    EXPECT_EQ("Ben", Field(qmNameGeneratorWindow::ID_FORENAME)->GetValue());
    EXPECT_EQ("Forenames", answers.GetShown()[0].title);
}

TEST_F(NameGeneratorPanelTest, CandidatesSplitIntoTheFieldsAndSurviveARestart)
{
    // With empty fields there is nothing to add and with an empty list nothing to clear.
    EXPECT_FALSE(Enabled(qmNameGeneratorWindow::ID_ADD));
    EXPECT_FALSE(Enabled(qmNameGeneratorWindow::ID_CLEAR));
    Field(qmNameGeneratorWindow::ID_TITLE)->SetValue("Dr");
    EXPECT_TRUE(Enabled(qmNameGeneratorWindow::ID_COPY));
    EXPECT_EQ("Dr", m_panel->GetFullName());
    // Emptied so that "Dr" does not become part of the names added next.
    Field(qmNameGeneratorWindow::ID_TITLE)->Clear();

    const char* const names[] = {"Ada", "Ada Quill", "Dr Ada Quill", "Dr Ada  Quill Junior"};
    for (const char* name : names)
    {
        // The whole name goes into the forename field with the other fields empty at first; adding
        // must keep it as typed, double space included.
        Field(qmNameGeneratorWindow::ID_FORENAME)->SetValue(name);
        ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_ADD));
    }
    // The list is saved at each change as one string with "|" between the names.
    EXPECT_EQ("Ada|Ada Quill|Dr Ada Quill|Dr Ada  Quill Junior", m_settings.Config().Read("Names/UserNames", ""));

    // One word is the forename, two are forename and surname, and from three on the first is the
    // title. "Dr Ada  Quill Junior" gives Dr, Ada and Quill: the double space makes no empty word
    // and the fourth word is left out.
    const struct
    {
        int index;
        const char* title;
        const char* forename;
        const char* surname;
    } splits[] = {{0, "", "Ada", ""}, {1, "", "Ada", "Quill"}, {2, "Dr", "Ada", "Quill"}, {3, "Dr", "Ada", "Quill"}};
    for (const auto& split : splits)
    {
        Select(split.index);
        EXPECT_EQ(split.title, Field(qmNameGeneratorWindow::ID_TITLE)->GetValue()) << split.index;
        EXPECT_EQ(split.forename, Field(qmNameGeneratorWindow::ID_FORENAME)->GetValue()) << split.index;
        EXPECT_EQ(split.surname, Field(qmNameGeneratorWindow::ID_SURNAME)->GetValue()) << split.index;
    }

    // A new panel (the next start) finds the list.
    qmNameGeneratorWindow again(m_frame);
    auto* list = wxDynamicCast(again.FindWindow(qmNameGeneratorWindow::ID_CANDIDATES), wxListBox);
    EXPECT_EQ(4u, list->GetCount());
    EXPECT_EQ("Dr Ada  Quill Junior", list->GetString(3));

    // With nothing selected Remove must leave the list as it is.
    List()->SetSelection(wxNOT_FOUND);
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_REMOVE));
    EXPECT_EQ(4u, List()->GetCount());
    // Index 1 is "Ada Quill", and the saved string must lose that name while the others keep their
    // order.
    List()->SetSelection(1);
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_REMOVE));
    EXPECT_EQ("Ada|Dr Ada Quill|Dr Ada  Quill Junior", m_settings.Config().Read("Names/UserNames", ""));
    ASSERT_TRUE(qmClickButton(m_panel, qmNameGeneratorWindow::ID_CLEAR));
    // The default "x" would come back if the key were missing, so an empty result shows that the
    // emptied list itself was stored.
    EXPECT_EQ("", m_settings.Config().Read("Names/UserNames", "x"));
}
