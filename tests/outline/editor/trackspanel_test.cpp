/*
 * Exercises the panel that edits a sheet's tracks on a working copy, and checks after each step
 * that the list box, the fields and the working level agree. The fixture builds a document with
 * named sheets, puts tracks on the first one, and then creates the panel over it in a frame. Tests
 * press buttons or send control events; where a dialog opens, its answer is queued beforehand.
 * Several tests also check that the document's own sheet stays as it was. The flag for a used-up
 * palette is shared by all panels, so it is reset before each setup.
 */
#include "outline/editor/trackspanel.h"

#include "controls/colourswatch.h"
#include "foundation/ui/displayscale.h"
#include "outline/model/document.h"

#include "support/dialoganswerer.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>

// The program-wide palette flag, so each test starts as a fresh program would.
struct qmPlotweaveTracksPanelTestAccess
{
    static void ResetPaletteWrapped() { qmPlotweaveTracksPanel::s_paletteWrapped = false; }
    static bool IsPaletteWrapped() { return qmPlotweaveTracksPanel::s_paletteWrapped; }
};

namespace
{
qmPlotweaveTrack* TracksTestTrack(const wxString& name, const wxColour& colour)
{
    auto* track = new qmPlotweaveTrack;
    track->SetName(name);
    track->SetColour(colour);
    return track;
}

// Answers a text question by typing the text and pressing OK.
std::function<int(wxDialog*)> TracksTestType(const wxString& text)
{
    // The text is captured by value, because the function runs later, when the dialog opens, and
    // the caller's string may be gone by then. A dialog that is not a text question is just
    // confirmed with OK.
    return [text](wxDialog* dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog))
            entry->SetValue(text);
        return wxID_OK;
    };
}

// A frame holding a panel over the first sheet of a document with the sheets named, the first sheet
// holding the tracks named.
class TracksPanelFixture : public ::testing::Test
{
protected:
    void Build(const std::vector<wxString>& sheetNames, const std::vector<std::pair<wxString, wxColour>>& tracks)
    {
        // The flag is static and would otherwise carry over from an earlier test, making the
        // colours depend on the order in which the tests run.
        qmPlotweaveTracksPanelTestAccess::ResetPaletteWrapped();
        // Removes whatever sheets the document holds, so that index 0 is the first of the named
        // ones. The tracks are added before the panel is created, since the panel takes its
        // working copy from the sheet.
        m_document.GetSheets().DeleteAll();
        for (const wxString& name : sheetNames)
            m_document.GetSheets().AddSheet(new qmPlotweaveSheet(name));
        for (const auto& track : tracks)
            Sheet()->GetFirstLevel()->AddTrack(TracksTestTrack(track.first, track.second));
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("tracks"));
        m_panel = new qmPlotweaveTracksPanel(&m_document, Sheet(), m_frame);
        // Fills the controls from the working level. A dialog would do this when it opens; with a
        // plain frame it has to be called here.
        m_panel->TransferDataToWindow();
    }
    void TearDown() override
    {
        // Destroying the frame takes the panel with it as its child. The pointer is null if a test
        // never called Build.
        if (m_frame)
            m_frame->Destroy();
    }

    qmPlotweaveSheet* Sheet() { return m_document.GetSheets().GetSheet(0); }
    qmPlotweaveLevel* Working() { return m_panel->GetWorkingLevel(); }
    wxListBox* List() { return static_cast<wxListBox*>(m_panel->FindWindow(qmPlotweaveTracksPanel::ID_TRACKS_LIST)); }
    void Select(int index)
    {
        // Setting the selection in code sends no event in wxWidgets, so the event a click would
        // cause is built and sent by hand; without it the panel would not load the fields.
        List()->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, qmPlotweaveTracksPanel::ID_TRACKS_LIST);
        event.SetInt(index);
        event.SetEventObject(List());
        List()->GetEventHandler()->ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        // The controls are switched on and off by update events that normally come in idle time.
        // No event loop runs here, so the update is forced before the state is read.
        m_panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return m_panel->FindWindow(id)->IsEnabled();
    }
    // Presses the button with the text dialog answered by typing the text and pressing OK.
    void ClickWithText(int id, const wxString& text, qmDialogAnswerer& answerer)
    {
        // The answer has to be queued before the press, as the modal dialog opens and closes
        // inside the click.
        answerer.Answer(TracksTestType(text));
        qmClickButton(m_panel, id);
    }
    wxArrayString TrackNames()
    {
        wxArrayString names;
        Working()->GetTrackNames(names);
        return names;
    }

    qmPlotweaveDocument m_document;
    wxFrame* m_frame = nullptr;
    qmPlotweaveTracksPanel* m_panel = nullptr;
};

wxColour TracksTestRgb(int r, int g, int b)
{
    return wxColour(r, g, b);
}
} // namespace

TEST_F(TracksPanelFixture, NewTracksTakeThePaletteInOrderSkippingBlackWhiteAndUsedColours)
{
    Build({ wxS("Main") }, {});
    qmDialogAnswerer answerer;
    ClickWithText(qmPlotweaveTracksPanel::ID_TRACKS_ADD, wxS("Hero"), answerer);
    ClickWithText(qmPlotweaveTracksPanel::ID_TRACKS_ADD, wxS("Villain"), answerer);
    ASSERT_EQ(Working()->GetTrackCount(), 2);
    // The expected colours follow the palette's order: the first free one goes to the first track
    // and, as that is now in use, the next free one to the second.
    EXPECT_EQ(Working()->GetTrack(0)->GetColour(), TracksTestRgb(0, 0, 255));     // BLUE
    EXPECT_EQ(Working()->GetTrack(1)->GetColour(), TracksTestRgb(159, 95, 159));  // BLUE VIOLET
    EXPECT_EQ(List()->GetSelection(), 1);
    // Ids rise with each new track, so two added tracks can be told apart whatever their place in
    // the list.
    EXPECT_GT(Working()->GetTrack(1)->GetTrackId(), Working()->GetTrack(0)->GetTrackId());
    // The edited sheet is left alone until the dialog takes the working sheet.
    EXPECT_EQ(Sheet()->GetFirstLevel()->GetTrackCount(), 0);

    // An empty name or Cancel adds nothing.
    ClickWithText(qmPlotweaveTracksPanel::ID_TRACKS_ADD, wxEmptyString, answerer);
    answerer.Answer(wxID_CANCEL);
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_ADD);
    EXPECT_EQ(Working()->GetTrackCount(), 2);
}

TEST_F(TracksPanelFixture, ColoursUsedOnTheLevelAreSkippedUntilThePaletteHasWrapped)
{
    Build({ wxS("Main") }, { { wxS("Hero"), TracksTestRgb(0, 0, 255) } });
    // Blue is already used by the first track, so the search moves on to the next palette entry.
    // It finds one before the palette's end, and the flag stays off.
    EXPECT_EQ(m_panel->NextTrackColour(), TracksTestRgb(159, 95, 159));
    EXPECT_FALSE(qmPlotweaveTracksPanelTestAccess::IsPaletteWrapped());

    // Give the level every palette colour, then run the index past the palette's end: from then on used
    // colours are taken again, but never black or white, and the flag outlives the panel.
    for (int i = 0; i < GetTrackColourCount(); ++i)
    {
        const wxStandardColourEntry* entry = wxGetStandardColourEntry(i);
        Working()->AddTrack(TracksTestTrack(wxString::Format("P%d", i), TracksTestRgb(entry->red, entry->green, entry->blue)));
    }
    // Two rounds of the palette's length take the index past its end at least once, wherever it
    // stood before, and then let it run on over colours that are all in use.
    for (int i = 0; i < 2 * GetTrackColourCount(); ++i)
    {
        const wxColour colour = m_panel->NextTrackColour();
        EXPECT_NE(colour, TracksTestRgb(0, 0, 0));
        EXPECT_NE(colour, TracksTestRgb(255, 255, 255));
    }
    EXPECT_TRUE(qmPlotweaveTracksPanelTestAccess::IsPaletteWrapped());
    // This panel lives on the stack and is destroyed at the end of the test, before TearDown
    // destroys its parent frame. It starts at the palette's beginning and returns blue although
    // blue is in use, unlike the first panel above, because the shared flag is now on.
    qmPlotweaveTracksPanel second(&m_document, Sheet(), m_frame);
    second.GetWorkingLevel()->AddTrack(TracksTestTrack(wxS("Blue"), TracksTestRgb(0, 0, 255)));
    EXPECT_EQ(second.NextTrackColour(), TracksTestRgb(0, 0, 255));
}

TEST_F(TracksPanelFixture, RenamesRefuseNamesInTheListWithoutRegardToCase)
{
    Build({ wxS("Main") }, { { wxS("Hero"), *wxBLUE }, { wxS("Villain"), *wxRED } });
    const struct
    {
        const wxChar* typed;
        const wxChar* expected;
        bool refused;
    } cases[] = {
        { wxS(""), wxS("Hero"), false },
        { wxS("Hero"), wxS("Hero"), false },
        { wxS("villain"), wxS("Hero"), true },
        { wxS("HERO"), wxS("Hero"), true }, // the track's own entry counts
        { wxS("Mentor"), wxS("Mentor"), false },
    };
    // The cases share one track and run in order. The first four must leave it as "Hero", so the
    // one that really renames it comes last.
    for (const auto& c : cases)
    {
        Select(0);
        // A new answerer for each case starts its count at zero. A refused name needs a second
        // answer for the message that follows, which gives two dialogs instead of one.
        qmDialogAnswerer answerer;
        answerer.Answer(TracksTestType(c.typed));
        if (c.refused)
            answerer.Answer(wxID_OK);
        qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_EDIT);
        EXPECT_EQ(Working()->GetTrack(0)->GetName(), c.expected) << c.typed;
        EXPECT_EQ(List()->GetString(0), c.expected) << c.typed;
        EXPECT_EQ(answerer.GetShownCount(), c.refused ? 2u : 1u) << c.typed;
        if (c.refused)
        {
            EXPECT_EQ(answerer.GetShown().back().title, wxS("Edit Rozudivid"));
            EXPECT_EQ(answerer.GetShown().back().message, wxS("Sorry, this name has already been used."));
        }
    }
    auto* name = static_cast<wxTextCtrl*>(m_panel->FindWindow(qmPlotweaveTracksPanel::ID_TRACKS_NAME));
    EXPECT_EQ(name->GetValue(), wxS("Mentor"));
}

TEST_F(TracksPanelFixture, MovesDeletesAndClearingKeepTheListAndTheLevelInStep)
{
    Build({ wxS("Main") }, { { wxS("A"), *wxBLUE }, { wxS("B"), *wxRED }, { wxS("C"), *wxGREEN } });
    EXPECT_EQ(List()->GetSelection(), 0); // the first track is shown when the page is filled
    EXPECT_FALSE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_MOVE_UP));
    EXPECT_TRUE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_MOVE_DOWN));

    // Two moves take A from the front to the end: A B C, then B A C, then B C A. The selection has
    // to travel with the moved track, or the second press would move B instead.
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_MOVE_DOWN);
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_MOVE_DOWN);
    EXPECT_EQ(TrackNames(), wxArrayString(3, std::vector<wxString>{ "B", "C", "A" }.data()));
    EXPECT_EQ(List()->GetSelection(), 2);
    EXPECT_FALSE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_MOVE_DOWN));
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_MOVE_DOWN); // disabled: does nothing
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_MOVE_UP);
    EXPECT_EQ(TrackNames(), wxArrayString(3, std::vector<wxString>{ "B", "A", "C" }.data()));
    EXPECT_EQ(List()->GetString(1), wxS("A"));

    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_DELETE);
    EXPECT_EQ(TrackNames(), wxArrayString(2, std::vector<wxString>{ "B", "C" }.data()));
    // Nothing is selected after a deletion, so the buttons and fields that need a track are
    // disabled, while adding a new one stays possible.
    EXPECT_EQ(List()->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_EDIT));
    EXPECT_FALSE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_DESCRIPTION));
    EXPECT_TRUE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_ADD));
    EXPECT_FALSE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_IMPORT)); // a single sheet

    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_CLEAR_ALL);
    EXPECT_EQ(Working()->GetTrackCount(), 0);
    EXPECT_EQ(List()->GetCount(), 0u);
    // Clearing an empty list a second time must do no harm. The document's sheet still has its
    // three tracks afterwards, since the moves, the deletion and the clearing touched the working
    // copy.
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_CLEAR_ALL);
    EXPECT_EQ(List()->GetCount(), 0u);
    EXPECT_EQ(Sheet()->GetFirstLevel()->GetTrackCount(), 3);
}

TEST_F(TracksPanelFixture, FieldsEditTheSelectedTrackButLoadingThemChangesNothing)
{
    Build({ wxS("Main") }, { { wxS("A"), *wxBLUE }, { wxS("B"), *wxRED } });
    Working()->GetTrack(1)->SetDescription(wxS("second"));
    // Loading the fields changes the text controls, and such a change also sends text events. The
    // panel must not take these for typing, or "second" would be written into the track selected
    // before.
    Select(1);
    auto* description = static_cast<wxTextCtrl*>(m_panel->FindWindow(qmPlotweaveTracksPanel::ID_TRACKS_DESCRIPTION));
    EXPECT_EQ(description->GetValue(), wxS("second"));
    EXPECT_EQ(Working()->GetTrack(0)->GetDescription(), wxS("")); // not written into the other track
    // SetValue sends a text event just as typing does, so here the text has to reach the selected
    // track at once.
    description->SetValue(wxS("typed"));
    EXPECT_EQ(Working()->GetTrack(1)->GetDescription(), wxS("typed"));

    // The spin reaches black and white; the swatch follows.
    auto* swatch = static_cast<wxColourSwatch*>(m_panel->FindWindow(qmPlotweaveTracksPanel::ID_TRACKS_COLOUR));
    // The spin's position is used as the palette index, with no skipping of black, white or used
    // colours as there is for a new track. The last value goes back down, so both directions are
    // covered.
    for (int index : { 1, 67, 2 })
    {
        wxSpinEvent spin(wxEVT_SPIN, qmPlotweaveTracksPanel::ID_TRACKS_COLOUR_SPIN);
        spin.SetPosition(index);
        m_panel->GetEventHandler()->ProcessEvent(spin);
        const wxStandardColourEntry* entry = wxGetStandardColourEntry(index);
        EXPECT_EQ(Working()->GetTrack(1)->GetColour(), TracksTestRgb(entry->red, entry->green, entry->blue));
        EXPECT_EQ(swatch->GetColour(), Working()->GetTrack(1)->GetColour());
    }

    wxCommandEvent check(wxEVT_CHECKBOX, qmPlotweaveTracksPanel::ID_TRACKS_SHOW_IN_REPORT);
    // Setting the box in code sends no event, so the state is set first and the prepared event is
    // sent after it; the handler then finds the new value in the control.
    static_cast<wxCheckBox*>(m_panel->FindWindow(qmPlotweaveTracksPanel::ID_TRACKS_SHOW_IN_REPORT))->SetValue(false);
    m_panel->GetEventHandler()->ProcessEvent(check);
    EXPECT_FALSE(Working()->GetTrack(1)->GetShowInReport());
    EXPECT_TRUE(Sheet()->GetFirstLevel()->GetTrack(1)->GetShowInReport());
}

TEST_F(TracksPanelFixture, ImportCopiesTheChosenSheetsTracksWithoutCards)
{
    Build({ wxS("Main"), wxS("Other"), wxS("Third") }, { { wxS("A"), *wxBLUE } });
    qmPlotweaveLevel* other = m_document.GetSheets().GetSheet(1)->GetFirstLevel();
    // These tracks are added after the panel was created, so the import has to read the other
    // sheet when the button is pressed.
    other->AddTrack(TracksTestTrack(wxS("X"), *wxGREEN));
    other->AddTrack(TracksTestTrack(wxS("Y"), *wxRED));
    other->GetTrack(0)->SetDescription(wxS("ex"));
    EXPECT_TRUE(Enabled(qmPlotweaveTracksPanel::ID_TRACKS_IMPORT));

    qmDialogAnswerer answerer;
    wxArrayString offered;
    // Captures by reference so that the names on offer can be checked after the dialog has closed.
    // They are read from the dialog's list box, and the first entry, "Other", is chosen.
    answerer.Answer([&](wxDialog* dialog) {
        auto* choice = dynamic_cast<wxSingleChoiceDialog*>(dialog);
        if (!choice)
            return wxID_CANCEL;
        for (wxWindow* child : choice->GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(child))
                offered = list->GetStrings();
        choice->SetSelection(0);
        return wxID_OK;
    });
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_IMPORT);
    // The sheet being edited is not on offer. The import then replaces the working tracks instead
    // of adding to them: A is gone, and X and Y are there in their own order.
    EXPECT_EQ(offered, wxArrayString(2, std::vector<wxString>{ "Other", "Third" }.data()));
    ASSERT_EQ(TrackNames(), wxArrayString(2, std::vector<wxString>{ "X", "Y" }.data()));
    EXPECT_EQ(Working()->GetTrack(0)->GetDescription(), wxS("ex"));
    EXPECT_EQ(List()->GetCount(), 2u);
    EXPECT_EQ(List()->GetSelection(), wxNOT_FOUND);

    // Cancelling the choice must leave the tracks from the first import in place, so the level may
    // not be emptied before a sheet has been chosen.
    answerer.Answer(wxID_CANCEL);
    qmClickButton(m_panel, qmPlotweaveTracksPanel::ID_TRACKS_IMPORT);
    EXPECT_EQ(Working()->GetTrackCount(), 2);
}
