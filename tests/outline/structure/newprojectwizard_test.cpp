/*
 * Plays a user through the new-project wizard's modal run and checks the page order, the refusals
 * and what ends up in the document. The fixture installs its own structure templates and document
 * services in place of the current ones, builds the wizard on a frame and prepares a fresh
 * document. Run hands a script of clicks and typed text to the dialog answerer, which calls it
 * once the wizard is shown, and then returns the result of RunAndApply. Scripts note the current
 * page as they go, and the assertions after the run read the document, the services and the
 * answerer's log of shown dialogs. Two tests do without the fixture and check the colours and rows
 * that AddTracksFromNames gives to tracks on a bare level.
 */
#include "outline/structure/newprojectwizard.h"

#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/levelstructurepanel.h"
#include "outline/structure/structuretemplates.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
// Records the sheet properties the wizard opens and answers them as told.
class WizardTestDocumentServices : public qmPlotweaveDocumentServices
{
public:
    // Installs itself as the global services and keeps the earlier ones for the destructor to put
    // back. Nested instances must therefore go away in the reverse order of their creation.
    WizardTestDocumentServices() { m_previous = qmSetPlotweaveDocumentServices(this); }
    ~WizardTestDocumentServices() override { qmSetPlotweaveDocumentServices(m_previous); }
    bool ShowSheetPropertiesDialog(qmPlotweaveDocument*, qmPlotweaveSheet* sheet, wxWindow*,
                                   const wxString&) override
    {
        // Noted before the answer is returned, so a cancelled dialog is recorded as well.
        shownFor.push_back(sheet);
        return answer;
    }
    std::vector<qmPlotweaveSheet*> shownFor;
    // True plays OK in the sheet properties, false plays Cancel.
    bool answer = true;

private:
    qmPlotweaveDocumentServices* m_previous;
};

// Writes the colour as decimal text, so blue is "0,0,255" and a failed comparison prints readable
// numbers. Alpha is left out, which is why the palette test looks at it separately.
wxString ColourOf(const qmPlotweaveTrack* track)
{
    const wxColour& c = track->GetColour();
    return wxString::Format("%d,%d,%d", c.Red(), c.Green(), c.Blue());
}

void WizardClick(wxWindow* wizard, int id)
{
    qmClickButton(wizard, id);
}

// ChangeValue sets the text without raising a text event, so these tests rely on the wizard
// reading the field's value and not on handlers for typing. A missing field is passed over
// silently and shows up later as a failed expectation.
void TypeInto(wxWindow* top, int id, const wxString& text)
{
    if (auto* field = wxDynamicCast(top->FindWindow(id), wxTextCtrl))
        field->ChangeValue(text);
}

class NewProjectWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The set is filled and installed before the wizard is built, so a request for the
        // standard templates during or after its construction is met from here.
        templates.CreateStandardDefinitions();
        previousTemplates = qmSetStandardStructureTemplates(&templates);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("outline"));
        frame->Show();
        wizard = new qmNewPlotweaveProjectWizard(frame);
        // Leaves one sheet named "Main Sheet" whose first level has no tracks. The test for
        // cancelling relies on exactly this starting state.
        document.InitNewContents(wxDOC_NEW);
    }
    void TearDown() override
    {
        // Destroy on a top-level window just queues its deletion, and deleting the parent frame
        // then takes the queued child with it. The wizard pointer must not be used after these two
        // lines. The earlier templates are put back afterwards, when the wizard can no longer ask
        // for them.
        wizard->Destroy();
        delete frame;
        wxTheApp->ProcessPendingEvents();
        qmSetStandardStructureTemplates(previousTemplates);
        // Cleared after every test of the fixture, so a chooser installed by one test cannot reach
        // into the next.
        qmSetPlotweaveTemplateChooser(nullptr);
    }

    // Runs the wizard; the handler plays the user inside its modal run.
    bool Run(const std::function<void(qmNewPlotweaveProjectWizard*)>& user)
    {
        // The script is captured by value because the callback runs later, from inside the modal
        // call. What a script itself captures by reference stays alive, since the test body is
        // still waiting in Run at that moment.
        answerer.Answer([this, user](wxDialog* shown) {
            EXPECT_EQ(shown, wizard);
            user(wizard);
            // A return code other than OK counts as Cancel. That includes a script that ends with
            // the wizard still open, for instance because a page refused to be left, so a stuck
            // script shows up as an unfinished run.
            return shown->GetReturnCode() == wxID_OK ? int(wxID_OK) : int(wxID_CANCEL);
        });
        // Gives true when the project was applied, and false when the wizard, or the sheet
        // properties opened at its end, was cancelled.
        return wizard->RunAndApply(&document);
    }

    // Installed globally by address, so it has to stay in place until TearDown has restored the
    // previous set. Members are destroyed after TearDown, which guarantees that.
    qmStructureTemplates templates;
    qmStructureTemplates* previousTemplates = nullptr;
    wxFrame* frame = nullptr;
    // Created with the frame as its parent and released in TearDown, so the tests use it without
    // owning it.
    qmNewPlotweaveProjectWizard* wizard = nullptr;
    qmPlotweaveDocument document;
    // As a member it installs itself while the fixture is constructed, before SetUp builds the
    // wizard, and steps back when the fixture is destroyed.
    WizardTestDocumentServices services;
    qmDialogAnswerer answerer;
};
} // namespace

// A blank name makes no track but still uses up its row. "Main", "", "Romance" and "Mystery" have
// the indexes 0 to 3, so the three tracks land on rows 0, 2 and 3. Colours are handed out per
// track made, not per name, so the blank one costs no colour.
TEST(NewProjectWizardTracks, PaletteFromEntryOneSkippingUsedBlackAndWhite)
{
    // A level without an owning sheet is enough here, as the tracks are added to the level alone.
    qmPlotweaveLevel level(nullptr, 0);
    wxArrayString names;
    for (const char* name : {"Main", "", "Romance", "Mystery"})
        names.Add(name);
    EXPECT_TRUE(qmNewPlotweaveProjectWizard::AddTracksFromNames(names, &level));
    ASSERT_EQ(3, level.GetTrackCount());
    EXPECT_EQ(wxT("0,0,255"), ColourOf(level.GetTrack(0)));     // BLUE
    EXPECT_EQ(wxT("159,95,159"), ColourOf(level.GetTrack(1)));  // BLUE VIOLET
    EXPECT_EQ(wxT("165,42,42"), ColourOf(level.GetTrack(2)));   // BROWN
    EXPECT_EQ(0, level.GetTrack(0)->GetRow());
    EXPECT_EQ(2, level.GetTrack(1)->GetRow()) << "the row is the index in the array given";
    EXPECT_EQ(3, level.GetTrack(2)->GetRow());
    EXPECT_EQ(255, level.GetTrack(0)->GetColour().Alpha());
    EXPECT_NE(level.GetTrack(0)->GetTrackId(), level.GetTrack(1)->GetTrackId());

    // A second call goes on from what the level holds. Blue, blue violet and brown are taken by
    // the first three tracks, so the fourth gets the next palette colour.
    wxArrayString one;
    one.Add("Sub");
    qmNewPlotweaveProjectWizard::AddTracksFromNames(one, &level);
    EXPECT_EQ(wxT("95,159,159"), ColourOf(level.GetTrack(3))) << "colours on the level are skipped: CADET BLUE";
}

// Repeated colours are allowed here and not checked for. What must hold for all 150 tracks is that
// neither black nor white is given out, even when colours are used again.
TEST(NewProjectWizardTracks, AFullLevelReusesColoursButNeverBlackOrWhite)
{
    qmPlotweaveLevel level(nullptr, 0);
    wxArrayString names;
    for (int i = 0; i < 150; ++i)
        names.Add(wxString::Format("Track %d", i));
    EXPECT_TRUE(qmNewPlotweaveProjectWizard::AddTracksFromNames(names, &level));
    ASSERT_EQ(150, level.GetTrackCount());
    for (int i = 0; i < level.GetTrackCount(); ++i)
    {
        const wxString colour = ColourOf(level.GetTrack(i));
        EXPECT_NE(wxT("0,0,0"), colour);
        EXPECT_NE(wxT("255,255,255"), colour);
    }
}

// Covers the fixed properties first, then the way through a blank project. The five recorded pages
// are the name page after a refusal, the template page, the structure page, the tracks page after
// a refusal, and the structure page again after going back.
TEST_F(NewProjectWizard, PagesChecksAndHelpTopics)
{
    EXPECT_EQ(qmNewPlotweaveProjectWizard::ID_NEW_PROJECT_WIZARD, wizard->GetId());
    EXPECT_EQ(wxT("New Plotweave Project Wizard"), wizard->GetTitle());
    EXPECT_EQ(20, wizard->GetBitmapPlacement());
    EXPECT_EQ(wxColour(90, 148, 222), wizard->GetBitmapBackgroundColour());
    // The wizard counts as the current one as soon as it is constructed, before it has been run.
    EXPECT_EQ(wizard, qmNewPlotweaveProjectWizard::GetCurrentWizard());
    EXPECT_EQ(1083, wizard->GetHelpTopicForPage(wizard->GetNamePage()));
    EXPECT_EQ(1087, wizard->GetHelpTopicForPage(wizard->GetFinalPage()));
    // A null page is accepted and answers with topic 0.
    EXPECT_EQ(0, wizard->GetHelpTopicForPage(nullptr));

    std::vector<wxWizardPage*> seen;
    const bool finished = Run([&](qmNewPlotweaveProjectWizard* w) {
        WizardClick(w, wxID_FORWARD); // empty name: refused
        seen.push_back(w->GetCurrentPage());
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, "Novel");
        WizardClick(w, wxID_FORWARD);
        seen.push_back(w->GetCurrentPage());
        WizardClick(w, wxID_FORWARD); // blank project: structure
        seen.push_back(w->GetCurrentPage());
        // This click leads from the structure page to the tracks page, and the next one is refused
        // there. The page is recorded once, after both.
        WizardClick(w, wxID_FORWARD);
        WizardClick(w, wxID_FORWARD); // no track name: refused
        seen.push_back(w->GetCurrentPage());
        WizardClick(w, wxID_BACKWARD); // going back needs no name
        seen.push_back(w->GetCurrentPage());
        WizardClick(w, wxID_CANCEL);
    });
    EXPECT_FALSE(finished);
    const std::vector<wxWizardPage*> expected{wizard->GetNamePage(), wizard->GetTemplatePage(),
                                              wizard->GetStructurePage(), wizard->GetPlotweavePage(),
                                              wizard->GetStructurePage()};
    EXPECT_EQ(expected, seen);
    // The log holds the wizard itself at index 0, then the two refusal messages at 1 and 2 in the
    // order they came up.
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ(wxT("Please enter a project name."), answerer.GetShown()[1].message);
    EXPECT_EQ(wxT("New Project Wizard"), answerer.GetShown()[1].title);
    EXPECT_EQ(wxT("Please enter at least one plotweave name."), answerer.GetShown()[2].message);
    EXPECT_EQ(wxT("Main Sheet"), document.GetSheets().GetSheet(0)->GetName()) << "cancel writes nothing";
    EXPECT_EQ(0, document.GetSheets().GetSheet(0)->GetLevel(0)->GetTrackCount());
}

// Checks which pages are left out, depending on what the template brings. When it imports a sheet,
// Forward leads from the template page straight to the final page, and Back returns to the
// template page. Otherwise Forward skips the structure page, yet Back from the tracks page goes to
// the structure page, so the way back is not the mirror of the way there.
TEST_F(NewProjectWizard, TemplatePagesOrderFollowsWhatTheTemplateImports)
{
    const struct
    {
        bool importsSheets;
        // Kept apart from the flag above because selecting the sheets part is not enough: the
        // selection must also name a sheet, as the third case shows.
        bool sheetComponent;
        const char* afterTemplate;
        const char* backFromThere;
    } cases[] = {
        {true, true, "final", "template"},
        {false, false, "tracks", "structure"},
        {true, false, "tracks", "structure"}, // sheets part chosen, but no sheet in it
    };
    for (const auto& c : cases)
    {
        // One wizard serves the three passes, so the selection is emptied before the next case is
        // set up. It is written to the page directly and no chooser is involved.
        wizard->GetTemplatePage()->m_selection.Clear();
        if (c.importsSheets)
            wizard->GetTemplatePage()->m_selection.SetAllSelected(true);
        if (c.sheetComponent)
            wizard->GetTemplatePage()->m_selection.AddSheetComponent(wxT("Main Sheet"));
        std::vector<wxWizardPage*> seen;
        Run([&](qmNewPlotweaveProjectWizard* w) {
            TypeInto(w, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, "Novel");
            WizardClick(w, wxID_FORWARD);
            // SetValue on a radio button raises no event, so the wizard has to learn of the choice
            // from the button's state.
            wxDynamicCast(w->FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE), wxRadioButton)->SetValue(true);
            // An earlier pass may have left its path in the field, and the refusal that follows
            // needs an empty one.
            TypeInto(w, qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH, wxEmptyString);
            WizardClick(w, wxID_FORWARD); // no template chosen: refused
            seen.push_back(w->GetCurrentPage());
            // The file does not exist, and the page can still be left: at this point a path that
            // is not empty is enough.
            TypeInto(w, qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH, "/nowhere/template.pvk");
            WizardClick(w, wxID_FORWARD);
            seen.push_back(w->GetCurrentPage());
            WizardClick(w, wxID_BACKWARD);
            seen.push_back(w->GetCurrentPage());
            WizardClick(w, wxID_CANCEL);
        });
        // Turns the page names of the case table into this wizard's pages. A name missing here
        // would make at() throw.
        const std::map<wxString, wxWizardPage*> pages{{"final", wizard->GetFinalPage()},
                                                      {"tracks", wizard->GetPlotweavePage()},
                                                      {"structure", wizard->GetStructurePage()},
                                                      {"template", wizard->GetTemplatePage()}};
        // Stops the test before the indexing below if a script ended early.
        ASSERT_EQ(3u, seen.size());
        EXPECT_EQ(wizard->GetTemplatePage(), seen[0]);
        EXPECT_EQ(pages.at(c.afterTemplate), seen[1]) << c.afterTemplate;
        EXPECT_EQ(pages.at(c.backFromThere), seen[2]) << c.backFromThere;
        // The log grows from pass to pass, so the last entry is read and not a fixed index. The
        // refusal is the last dialog of its pass, because the wizard was logged before it.
        EXPECT_EQ(wxT("Please choose a template."), answerer.GetShown()[answerer.GetShownCount() - 1].message);
    }
}

// Changes nothing but the names and takes each page as it stands. The result is a sheet of one
// level, with one track for the single name typed and one card on that track.
TEST_F(NewProjectWizard, DefaultsGiveSceneStructureOneBlueTrackAndOneCard)
{
    const bool finished = Run([&](qmNewPlotweaveProjectWizard* w) {
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, "Novel");
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_AUTHOR_NAME, "Anna");
        // Name to template, template to structure, structure to tracks.
        for (int i = 0; i < 3; ++i)
            WizardClick(w, wxID_FORWARD);
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_FIRST_TRACK, "Main plot");
        WizardClick(w, wxID_FORWARD);
        WizardClick(w, wxID_FORWARD); // Finish
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(wxT("Novel"), document.GetProjectName());
    EXPECT_EQ(wxT("Anna"), document.GetProjectAuthor());
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    EXPECT_EQ(wxT("Scene"), sheet->GetStructureDefinition().GetName());
    ASSERT_EQ(1, sheet->GetLevelCount());
    qmPlotweaveLevel* level = sheet->GetLevel(0);
    ASSERT_EQ(1, level->GetTrackCount());
    EXPECT_EQ(wxT("Main plot"), level->GetTrack(0)->GetName());
    EXPECT_EQ(*wxBLUE, level->GetTrack(0)->GetColour());
    EXPECT_EQ(1, static_cast<int>(level->GetTrack(0)->GetCards().GetCount()));
    // The box for further details was left unticked, so the sheet properties must not have been
    // asked for.
    EXPECT_TRUE(services.shownFor.empty());
    EXPECT_FALSE(document.GetAutoFormatScript());
}

// The answer from the sheet properties decides the whole run: Cancel there makes RunAndApply
// return false although the wizard itself was finished. Both passes use the same wizard and
// document, with the refusal first.
TEST_F(NewProjectWizard, FurtherDetailsOpensSheetPropertiesAndItsCancelAbandons)
{
    for (bool answer : {false, true})
    {
        services.answer = answer;
        // The list would otherwise still hold the sheet from the first pass, and the check for
        // exactly one call would fail in the second.
        services.shownFor.clear();
        const bool finished = Run([&](qmNewPlotweaveProjectWizard* w) {
            TypeInto(w, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, "Novel");
            WizardClick(w, wxID_FORWARD);
            if (auto* box = wxDynamicCast(w->FindWindow(qmNewPlotweaveProjectWizard::ID_SCREENPLAY), wxCheckBox))
                box->SetValue(true);
            WizardClick(w, wxID_FORWARD);
            WizardClick(w, wxID_FORWARD);
            TypeInto(w, qmNewPlotweaveProjectWizard::ID_FIRST_TRACK, "One");
            TypeInto(w, qmNewPlotweaveProjectWizard::ID_THIRD_TRACK, "Three");
            WizardClick(w, wxID_FORWARD);
            if (auto* box = wxDynamicCast(w->FindWindow(qmNewPlotweaveProjectWizard::ID_EDIT_FURTHER_DETAILS), wxCheckBox))
                box->SetValue(true);
            WizardClick(w, wxID_FORWARD);
        });
        EXPECT_EQ(answer, finished);
        ASSERT_EQ(1u, services.shownFor.size());
        EXPECT_EQ(document.GetSheets().GetSheet(0), services.shownFor[0]);
    }
    EXPECT_TRUE(document.GetAutoFormatScript());
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetLevel(0);
    // A lower bound, as the document has been through two runs by now.
    ASSERT_LE(2, level->GetTrackCount());
    EXPECT_EQ(0, level->GetTrack(0)->GetRow());
    // "One", an empty name and "Three" give the rows 0 and 1. AddTracksFromNames would put "Three"
    // on row 2 if it were handed the blank, so the blank is dropped before the names get there.
    EXPECT_EQ(1, level->GetTrack(1)->GetRow()) << "the wizard leaves the empty second name out";
}

// The selection promises a sheet, so the wizard goes past the structure and tracks pages, but the
// file cannot be read at Finish. The run still succeeds and falls back to the default "Scene"
// structure, with no tracks because that page was not visited.
TEST_F(NewProjectWizard, TemplateGoneAtFinishGivesTheBlankProjectsStructureAndTracks)
{
    wizard->GetTemplatePage()->m_selection.SetAllSelected(true);
    wizard->GetTemplatePage()->m_selection.AddSheetComponent(wxT("Main Sheet"));
    const bool finished = Run([&](qmNewPlotweaveProjectWizard* w) {
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, "Novel");
        WizardClick(w, wxID_FORWARD);
        wxDynamicCast(w->FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE), wxRadioButton)->SetValue(true);
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH, "/nowhere/template.pvk");
        WizardClick(w, wxID_FORWARD); // straight to the final page
        WizardClick(w, wxID_FORWARD);
    });
    ASSERT_TRUE(finished);
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    EXPECT_EQ(wxT("Scene"), sheet->GetStructureDefinition().GetName());
    EXPECT_EQ(0, sheet->GetLevel(0)->GetTrackCount()) << "no track names were typed";
}

namespace
{
// The chooser is a plain function without captured state, so the path reaches it through this
// variable. It must be set before the choose button is clicked.
wxString g_newProjectWizardTemplate;

// Stands in for the template browser: chooses the test's template and its project notes only.
bool NewProjectWizardTestChooser(wxWindow*, wxString& path, qmPlotweaveComponentSelection& selection)
{
    // The path and the selection are both output, and returning true stands for the user accepting
    // the choice. With nothing but project notes selected, the wizard still has to ask for tracks.
    path = g_newProjectWizardTemplate;
    qmPlotweaveDocumentComponent* notes = new qmPlotweaveDocumentComponent(qmCOMPONENT_PROJECT_NOTES);
    notes->SetSelected(true);
    selection.AddComponent(notes);
    return true;
}
} // namespace

// A template can supply some parts while the wizard supplies the rest. The note must arrive from
// the file, while the structure and the track come from the wizard's own pages.
TEST_F(NewProjectWizard, TemplateWithoutSheetsIsImportedAndStructureAndTracksStillApply)
{
    // Has to outlive the run, since the template file inside it is read when the wizard finishes.
    qmTempDir folder;
    g_newProjectWizardTemplate = folder.File("template.pvk");
    {
        // The source document lives in a scope of its own and is gone before the wizard opens the
        // file.
        qmPlotweaveDocument source;
        source.InitNewContents(wxDOC_NEW);
        source.SetProjectNote(wxT("Research"), wxT("From the template"));
        ASSERT_TRUE(source.SaveFileSafely(g_newProjectWizardTemplate, false));
        // Clears the modified flag, so the document goes away without counting as unsaved.
        source.Modify(false);
    }
    qmSetPlotweaveTemplateChooser(&NewProjectWizardTestChooser);
    std::vector<wxWizardPage*> seen;
    const bool finished = Run([&](qmNewPlotweaveProjectWizard* w) {
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, "Novel");
        WizardClick(w, wxID_FORWARD);
        wxDynamicCast(w->FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE), wxRadioButton)->SetValue(true);
        // Runs the test's chooser, which fills in the path and the selection that typing supplied
        // in the other tests.
        WizardClick(w, qmNewPlotweaveProjectWizard::ID_CHOOSE_TEMPLATE);
        WizardClick(w, wxID_FORWARD); // no sheets in the selection: the tracks page, past the structure
        seen.push_back(w->GetCurrentPage());
        TypeInto(w, qmNewPlotweaveProjectWizard::ID_FIRST_TRACK, "Main");
        WizardClick(w, wxID_FORWARD);
        WizardClick(w, wxID_FORWARD);
    });
    ASSERT_TRUE(finished);
    EXPECT_EQ(std::vector<wxWizardPage*>{wizard->GetPlotweavePage()}, seen);
    EXPECT_EQ(g_newProjectWizardTemplate, wizard->GetTemplatePage()->m_templatePath);
    EXPECT_NE(wxNOT_FOUND, document.FindProjectNote(wxT("Research")));
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    EXPECT_EQ(wxT("Scene"), sheet->GetStructureDefinition().GetName());
    ASSERT_EQ(1, sheet->GetLevel(0)->GetTrackCount());
    EXPECT_EQ(wxT("Main"), sheet->GetLevel(0)->GetTrack(0)->GetName());
}

// The tracks page and the final page call what the writer names there a "plotweave", in the wizard's own
// words, although the rest of the outliner says "Rozudivid".
TEST_F(NewProjectWizard, TheTracksPagesWordsAreTheWizardsOwn)
{
    // Looks at direct children of the page, so a label nested in a further panel would not be
    // found.
    const auto texts = [](wxWindow* page) {
        std::vector<wxString> found;
        for (wxWindow* child : page->GetChildren())
            if (auto* text = wxDynamicCast(child, wxStaticText))
                found.push_back(text->GetLabel());
        return found;
    };
    // The pages exist once the wizard is built, so their texts can be read without a run.
    const std::vector<wxString> tracks = texts(wizard->GetPlotweavePage());
    const std::vector<wxString> finished = texts(wizard->GetFinalPage());
    const struct
    {
        const std::vector<wxString>* page;
        const char* text;
    } expected[] = {
        {&tracks, "Your initial plotweave"},
        {&tracks, "A story may only have one 'plotweave', or it may have several plotweave that run in parallel as "
                  "subplots or narrative threads.\n\nPlease type in the name of at least one plotweave here. You can "
                  "choose more, or delete the ones you have chosen, later.\n\nClick on Help to find out more about "
                  "plotweave."},
        {&tracks, "&1st plotweave:"},
        {&tracks, "&2nd plotweave:"},
        {&tracks, "&3rd plotweave:"},
        {&finished, "Please click on 'Finish' to create the project.\n\nCheck 'Edit further details' to show the Sheet "
                 "Properties dialog, to allow you to add more plotweave."},
    };
    for (const auto& e : expected)
    {
        // A wrapped explanation holds line breaks of its own where the words were.
        const auto same = [&e](wxString shown) {
            // Line breaks become spaces on both sides, so an intended blank line and a break added
            // by wrapping compare alike. The shown text is taken by value, which leaves the
            // collected labels unchanged.
            wxString want = wxString::FromUTF8(e.text);
            shown.Replace(wxT("\n"), wxT(" "));
            want.Replace(wxT("\n"), wxT(" "));
            return shown == want;
        };
        // The text may belong to any label of the page, so the order of the controls does not
        // matter.
        EXPECT_TRUE(std::any_of(e.page->begin(), e.page->end(), same)) << e.text;
    }
}
