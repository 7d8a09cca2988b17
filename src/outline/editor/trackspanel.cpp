/*
 * Lets the writer edit a sheet's tracks on a working copy, through a list box and the fields below
 * it. Create() copies the sheet first and then fills the list; the handlers change the working
 * level and the list together, so that a row number is also the track's index. The selected row
 * decides which track the fields show and which one a field handler writes to. While code fills
 * the fields, s_loadingFields keeps the resulting text events from being taken for typing. Nothing
 * here writes back to the sheet that was passed in.
 */
#include "outline/editor/trackspanel.h"

#include "toolhost/appcolourswatch.h"
#include "foundation/files/appfunctions.h"
#include "foundation/ui/displayscale.h"
#include "outline/model/document.h"
#include "outline/structure/structurehelp.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

// Shared by all panels and not set back here: once the palette has been gone through, new tracks
// may take colours already in use, in later panels too.
bool qmPlotweaveTracksPanel::s_paletteWrapped = false;
// True only while code changes the text fields. wxTextCtrl sends a text event for SetValue() and
// Clear() as well as for typing, and OnDescriptionChanged() tells them apart by this flag.
bool qmPlotweaveTracksPanel::s_loadingFields = false;

// Creation by class name uses the default constructor, after which Create() has to be called
// before the panel can be used.
wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveTracksPanel, wxPanel);

// Field handlers write to the working track at once; the update handlers enable the buttons from
// the list's current state, so no handler has to do that after a change.
wxBEGIN_EVENT_TABLE(qmPlotweaveTracksPanel, wxPanel)
    EVT_LISTBOX(ID_TRACKS_LIST, qmPlotweaveTracksPanel::OnTrackSelected)
    EVT_BUTTON(ID_TRACKS_ADD, qmPlotweaveTracksPanel::OnAdd)
    EVT_BUTTON(ID_TRACKS_EDIT, qmPlotweaveTracksPanel::OnEdit)
    EVT_BUTTON(ID_TRACKS_DELETE, qmPlotweaveTracksPanel::OnDelete)
    EVT_BUTTON(ID_TRACKS_MOVE_UP, qmPlotweaveTracksPanel::OnMoveUp)
    EVT_BUTTON(ID_TRACKS_MOVE_DOWN, qmPlotweaveTracksPanel::OnMoveDown)
    EVT_BUTTON(ID_TRACKS_CLEAR_ALL, qmPlotweaveTracksPanel::OnClearAll)
    EVT_BUTTON(ID_TRACKS_IMPORT, qmPlotweaveTracksPanel::OnImport)
    EVT_TEXT(ID_TRACKS_DESCRIPTION, qmPlotweaveTracksPanel::OnDescriptionChanged)
    EVT_COLOUR_SWATCH_CLICKED(ID_TRACKS_COLOUR, qmPlotweaveTracksPanel::OnColourChanged)
    EVT_SPIN(ID_TRACKS_COLOUR_SPIN, qmPlotweaveTracksPanel::OnColourSpin)
    EVT_CHECKBOX(ID_TRACKS_SHOW_IN_REPORT, qmPlotweaveTracksPanel::OnShowInReport)
    EVT_CHECKBOX(ID_TRACKS_SHOW_IN_WINDOW, qmPlotweaveTracksPanel::OnShowInWindow)
    EVT_UPDATE_UI(ID_TRACKS_ADD, qmPlotweaveTracksPanel::OnUpdateAdd)
    EVT_UPDATE_UI(ID_TRACKS_EDIT, qmPlotweaveTracksPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(ID_TRACKS_DELETE, qmPlotweaveTracksPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(ID_TRACKS_NAME, qmPlotweaveTracksPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(ID_TRACKS_DESCRIPTION, qmPlotweaveTracksPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(ID_TRACKS_SHOW_IN_REPORT, qmPlotweaveTracksPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(ID_TRACKS_SHOW_IN_WINDOW, qmPlotweaveTracksPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(ID_TRACKS_MOVE_UP, qmPlotweaveTracksPanel::OnUpdateMoveUp)
    EVT_UPDATE_UI(ID_TRACKS_MOVE_DOWN, qmPlotweaveTracksPanel::OnUpdateMoveDown)
    EVT_UPDATE_UI(ID_TRACKS_IMPORT, qmPlotweaveTracksPanel::OnUpdateImport)
    EVT_UPDATE_UI(ID_TRACKS_COLOUR_SPIN, qmPlotweaveTracksPanel::OnUpdateSpin)
wxEND_EVENT_TABLE()

namespace
{
// The entry is dereferenced directly, so the index must lie between 0 and GetTrackColourCount() -
// 1. Both callers keep to that, one by wrapping its counter and the other by checking the range.
wxColour TracksPanelPaletteColour(int index)
{
    const wxStandardColourEntry* entry = wxGetStandardColourEntry(index);
    return wxColour(entry->red, entry->green, entry->blue);
}

// Matches the two exact colours only: (1, 0, 0) is not black. Alpha is ignored.
bool TracksPanelIsBlackOrWhite(const wxColour& colour)
{
    const bool black = colour.Red() == 0 && colour.Green() == 0 && colour.Blue() == 0;
    const bool white = colour.Red() == 255 && colour.Green() == 255 && colour.Blue() == 255;
    return black || white;
}

// The sizer grows each button to the width of the column, so the buttons line up whatever their
// labels' lengths.
void TracksPanelAddButton(wxWindow* parent, wxSizer* sizer, int id, const wxString& label, const wxString& help)
{
    auto* button = new wxButton(parent, id, label);
    qmSetStructureControlHelp(button, help);
    sizer->Add(button, 0, wxGROW | wxALL, 3);
}
} // namespace

qmPlotweaveTracksPanel::qmPlotweaveTracksPanel() = default;

qmPlotweaveTracksPanel::qmPlotweaveTracksPanel(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                               wxWindow* parent, const qmPlotweaveSheet* sourceSheet)
{
    Create(document, sheet, parent, sourceSheet);
}

qmPlotweaveTracksPanel::~qmPlotweaveTracksPanel() = default;

bool qmPlotweaveTracksPanel::Create(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                    const qmPlotweaveSheet* sourceSheet)
{
    m_sheet = sheet;
    m_document = document;
    // NextTrackColour() steps before it reads, so the first colour it looks at is entry 1.
    m_colourIndex = 0;
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("panel")))
        return false;
    // The controls must exist before the list, spin button and fields are touched below.
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    // The source sheet supplies the tracks when there is one, while m_sheet still names the sheet
    // that is left out of the import choices. With neither sheet the working sheet stays as
    // constructed.
    if (sourceSheet)
        m_workingSheet.Assign(*sourceSheet);
    else if (sheet)
        m_workingSheet.Assign(*sheet);
    RefreshTrackList();
    // The range includes both ends and matches the palette's indices: 16 colours give 0 to 15.
    m_colourSpin->SetRange(0, GetTrackColourCount() - 1);
    m_colourSpin->SetValue(0);
    // No row is selected yet, so the fields start empty and disabled until TransferDataToWindow()
    // or a click selects a track.
    EnableTrackFields(false, true);
    return true;
}

void qmPlotweaveTracksPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The panel takes ownership of the outer sizer, and that one owns the sizers nested in it.
    SetSizer(outer);
    auto* top = new wxBoxSizer(wxVERTICAL);
    outer->Add(top, 1, wxGROW | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Add, edit and remove the rozudivids of this sheet.")), 0,
             wxALIGN_LEFT | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("&Rozudivids:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // This row has the stretch factor 1 and the parts below have 0, so extra height goes to the
    // track list.
    top->Add(row, 1, wxGROW, 0);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxGROW, 0);
    // Without wxLB_SORT the rows keep the order of the tracks, which the use of row numbers as
    // track indices depends on. Single selection is also what makes wxListBox::GetSelection()
    // usable.
    m_trackList = new wxListBox(this, ID_TRACKS_LIST, wxDefaultPosition, wxSize(250, 100), 0, nullptr, wxLB_SINGLE);
    qmSetStructureControlHelp(m_trackList, _("Shows the rozudivids of this sheet."));
    left->Add(m_trackList, 1, wxGROW | wxALL, 5);
    left->Add(new wxStaticText(this, wxID_STATIC, _("&Name:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);
    // Read-only, so a name can be changed only through OnEdit(), where it is checked against the
    // other names.
    m_nameField = new wxTextCtrl(this, ID_TRACKS_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    qmSetStructureControlHelp(m_nameField, _("The rozudivid name."));
    left->Add(m_nameField, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_TOP | wxALL, 2);
    TracksPanelAddButton(this, buttons, ID_TRACKS_ADD, _("&Add"), _("Adds a new rozudivid."));
    TracksPanelAddButton(this, buttons, ID_TRACKS_EDIT, _("&Edit"), _("Edits the name of the selected rozudivid."));
    TracksPanelAddButton(this, buttons, ID_TRACKS_DELETE, _("&Delete"), _("Deletes the selected rozudivid."));
    TracksPanelAddButton(this, buttons, ID_TRACKS_MOVE_UP, _("Move &Up"), _("Moves the selected rozudivid up."));
    TracksPanelAddButton(this, buttons, ID_TRACKS_MOVE_DOWN, _("Move &Down"),
                         _("Moves the selected rozudivid down."));
    buttons->Add(5, 5, 0, 0, 0);
    TracksPanelAddButton(this, buttons, ID_TRACKS_CLEAR_ALL, _("C&lear All"),
                         _("Click to clear all rozudivids of this sheet."));
    TracksPanelAddButton(this, buttons, ID_TRACKS_IMPORT, _("&Import..."),
                         _("Click to import the rozudivids of another sheet."));

    top->Add(new wxStaticText(this, wxID_STATIC, _("De&scription:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);
    m_descriptionField = new qmMultiLineTextCtrl(this, ID_TRACKS_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                        wxSize(-1, 60), wxTE_MULTILINE);
    qmSetStructureControlHelp(m_descriptionField, _("Edits the rozudivid description (optional)."));
    top->Add(m_descriptionField, 0, wxGROW | wxALL, 5);

    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(colourRow, 0, wxALIGN_LEFT, 0);
    colourRow->Add(new wxStaticText(this, wxID_STATIC, _("&Colour:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The white is only a starting value; Create() ends by giving the swatch its colour for "no
    // track".
    m_colourSwatch = new qmColourSwatch(this, ID_TRACKS_COLOUR, *wxWHITE, wxDefaultPosition, wxSize(40, 20));
    qmSetStructureControlHelp(m_colourSwatch, _("Click to choose a different colour for the rozudivid."));
    colourRow->Add(m_colourSwatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_colourSpin = new wxSpinButton(this, ID_TRACKS_COLOUR_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    qmSetStructureControlHelp(m_colourSpin, _("Steps through a selection of colours."));
    colourRow->Add(m_colourSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    top->Add(5, 5, 0, 0, 0);
    m_showInReport = new wxCheckBox(this, ID_TRACKS_SHOW_IN_REPORT, _("Show in &report"));
    qmSetStructureControlHelp(m_showInReport, _("If checked, this rozudivid will be included in reports."));
    top->Add(m_showInReport, 0, wxALIGN_LEFT | wxALL, 5);
    m_showInWindow = new wxCheckBox(this, ID_TRACKS_SHOW_IN_WINDOW, _("Show in &window"));
    qmSetStructureControlHelp(m_showInWindow, _("If checked, this rozudivid will be shown in the rozudivid window."));
    top->Add(m_showInWindow, 0, wxALIGN_LEFT | wxALL, 5);
}

// Gives wxNOT_FOUND before the controls exist, so a panel made by the default constructor can be
// asked too.
int qmPlotweaveTracksPanel::GetSelection() const
{
    return m_trackList ? m_trackList->GetSelection() : wxNOT_FOUND;
}

// Null when no row is selected or there is no working level; the field handlers then do nothing.
qmPlotweaveTrack* qmPlotweaveTracksPanel::GetSelectedTrack() const
{
    const int selection = GetSelection();
    qmPlotweaveLevel* level = GetWorkingLevel();
    if (selection == wxNOT_FOUND || !level)
        return nullptr;
    return level->GetTrack(selection);
}

// Clearing the list also loses the selection, so every caller afterwards either selects a row
// again or disables the fields.
void qmPlotweaveTracksPanel::RefreshTrackList()
{
    m_trackList->Clear();
    if (qmPlotweaveLevel* level = GetWorkingLevel())
        for (int i = 0; i < level->GetTrackCount(); ++i)
            m_trackList->Append(level->GetTrack(i)->GetName());
}

// Clearing empties the two text fields but leaves the check boxes as they are.
void qmPlotweaveTracksPanel::EnableTrackFields(bool enable, bool clear)
{
    m_nameField->Enable(enable);
    m_descriptionField->Enable(enable);
    m_colourSpin->Enable(enable);
    m_showInReport->Enable(enable);
    m_showInWindow->Enable(enable);
    if (clear)
    {
        // Clear() sends a text event; the flag stops it from being stored as an empty description.
        s_loadingFields = true;
        m_nameField->Clear();
        m_descriptionField->Clear();
        s_loadingFields = false;
    }
    // Runs when enabling too, so a caller that shows a track has to set the track's colour after
    // this call.
    m_colourSwatch->SetColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    m_colourSwatch->Refresh();
}

void qmPlotweaveTracksPanel::ShowTrack(int index)
{
    // A negative index, as given by an empty selection, a missing level or a missing track all
    // lead to blank, disabled fields.
    qmPlotweaveLevel* level = GetWorkingLevel();
    qmPlotweaveTrack* track = index >= 0 && level ? level->GetTrack(index) : nullptr;
    if (!track)
    {
        EnableTrackFields(false, true);
        return;
    }
    // Has to precede the filling below, because it resets the swatch; called later it would wipe
    // out the track's colour.
    EnableTrackFields(true, false);
    // Without the flag, setting the description would call OnDescriptionChanged() and write the
    // text back to the selected track.
    s_loadingFields = true;
    m_nameField->SetValue(track->GetName());
    m_descriptionField->SetValue(track->GetDescription());
    m_colourSwatch->SetColour(track->GetColour());
    m_colourSwatch->Refresh();
    m_showInReport->SetValue(track->GetShowInReport());
    m_showInWindow->SetValue(track->GetShowInWindow());
    s_loadingFields = false;
}

bool qmPlotweaveTracksPanel::TransferDataToWindow()
{
    qmPlotweaveLevel* level = GetWorkingLevel();
    // Selects the first track only when nothing is selected, so a repeated call keeps the writer's
    // choice.
    if (GetSelection() == wxNOT_FOUND && level && level->GetTrackCount() > 0)
    {
        m_trackList->SetSelection(0);
        // SetSelection() sends no event, so OnTrackSelected() does not run and the fields are
        // filled here.
        ShowTrack(0);
    }
    return true;
}

bool qmPlotweaveTracksPanel::IsColourUsed(const wxColour& colour) const
{
    qmPlotweaveLevel* level = GetWorkingLevel();
    if (!level)
        return false;
    for (int i = 0; i < level->GetTrackCount(); ++i)
    {
        // Compares the four channels, so colours that differ in alpha alone count as different. An
        // invalid colour matches nothing.
        const wxColour& used = level->GetTrack(i)->GetColour();
        if (used.IsOk() && colour.IsOk() && used.Red() == colour.Red() && used.Green() == colour.Green() &&
            used.Blue() == colour.Blue() && used.Alpha() == colour.Alpha())
            return true;
    }
    return false;
}

// Walks on from where the last call stopped, so tracks added one after another get successive
// palette entries. Entries that are black, white or, in the first turn, already in use are passed
// over.
wxColour qmPlotweaveTracksPanel::NextTrackColour()
{
    const int paletteSize = GetTrackColourCount();
    // Ends: within two turns of the palette the wrapped flag is set, and from then on any colour but black
    // and white is taken.
    for (;;)
    {
        // With 16 entries, a call that starts at index 15 steps to 16, sets the flag and goes on
        // at 0. The flag is set before entry 0 is tested, so from there on IsColourUsed() is no
        // longer asked.
        if (++m_colourIndex >= paletteSize)
        {
            s_paletteWrapped = true;
            m_colourIndex = 0;
        }
        const wxColour candidate = TracksPanelPaletteColour(m_colourIndex);
        if (!TracksPanelIsBlackOrWhite(candidate) && (s_paletteWrapped || !IsColourUsed(candidate)))
            return candidate;
    }
}

void qmPlotweaveTracksPanel::OnTrackSelected(wxCommandEvent& WXUNUSED(event))
{
    ShowTrack(GetSelection());
}

void qmPlotweaveTracksPanel::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    wxTextEntryDialog dialog(wxGetTopLevelParent(this), _("Please enter a new rozudivid name."), _("New Rozudivid"),
                             wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
    // Cancelling and confirming an empty name both leave everything unchanged.
    if (dialog.ShowModal() != wxID_OK || dialog.GetValue().empty())
        return;
    // The level is checked before the track is allocated, so no track is left without an owner.
    qmPlotweaveLevel* level = GetWorkingLevel();
    if (!level)
        return;
    auto* track = new qmPlotweaveTrack;
    track->AssignNewId();
    track->SetName(dialog.GetValue());
    // The colour is chosen before the track joins the level, so the search looks at the existing
    // tracks only.
    track->SetColour(NextTrackColour());
    level->AddTrack(track);
    // Adding, deleting and moving are each followed by a renumbering, so the tracks' numbers
    // follow their new order.
    level->RenumberTracks();
    m_trackList->Append(track->GetName());
    // The track went to the end of both level and list, so the last index fits both. Selecting it
    // sends no event, hence the direct ShowTrack().
    const int index = level->GetTrackCount() - 1;
    m_trackList->SetSelection(index);
    ShowTrack(index);
}

void qmPlotweaveTracksPanel::OnEdit(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveTrack* track = GetSelectedTrack();
    if (!track)
        return;
    wxTextEntryDialog dialog(wxGetTopLevelParent(this), _("Please enter a new rozudivid name."), _("Edit Rozudivid"),
                             track->GetName(), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString name = dialog.GetValue();
    // An empty or unchanged name is dropped without a message. This has to come before the search
    // below, which would find the unchanged name in the track's own row and report it as taken.
    if (name.empty() || name == track->GetName())
        return;
    // The track's own entry counts: a change of letter case only is refused like any taken name.
    bool taken = false;
    for (unsigned int i = 0; i < m_trackList->GetCount() && !taken; ++i)
        taken = m_trackList->GetString(i).CmpNoCase(name) == 0;
    if (taken)
    {
        wxMessageBox(_("Sorry, this name has already been used."), _("Edit Rozudivid"), wxOK | wxICON_INFORMATION,
                     this);
        return;
    }
    // List row and track are renamed together; the list is not rebuilt, so the selection stays.
    m_trackList->SetString(static_cast<unsigned int>(GetSelection()), name);
    track->SetName(name);
    s_loadingFields = true;
    m_nameField->SetValue(name);
    s_loadingFields = false;
}

void qmPlotweaveTracksPanel::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    // The pointer is fetched before the row goes, because it is looked up through the selected
    // row.
    qmPlotweaveTrack* track = GetSelectedTrack();
    if (!track)
        return;
    m_trackList->Delete(static_cast<unsigned int>(GetSelection()));
    qmPlotweaveLevel* level = GetWorkingLevel();
    // The level needs no check: GetSelectedTrack() has already found the track in it. The pointer
    // must not be used after this call.
    level->DeleteTrack(track);
    level->RenumberTracks();
    // States outright that no row is selected, so the update handlers disable the buttons that
    // need one.
    m_trackList->SetSelection(wxNOT_FOUND);
    EnableTrackFields(false, true);
}

// Takes the selected track out and puts it back at its row plus the offset, then rebuilds the list
// and selects the track in its new place.
void qmPlotweaveTracksPanel::MoveSelectedTrack(int offset)
{
    qmPlotweaveTrack* track = GetSelectedTrack();
    qmPlotweaveLevel* level = GetWorkingLevel();
    if (!track || !level)
        return;
    // Tested against the full count, before the track is removed, so the first track cannot move
    // up nor the last one down.
    const int target = GetSelection() + offset;
    if (target < 0 || target >= level->GetTrackCount())
        return;
    // The track is used again below, so it is removed from the level and not deleted.
    level->RemoveTrack(track);
    // The count is now one smaller. With four tracks, moving row 1 down gives target 2 with three
    // left, so it is inserted at 2. Moving row 2 down gives target 3, which is past the remaining
    // three, so it is added at the end.
    if (target >= level->GetTrackCount())
        level->AddTrack(track);
    else
        level->InsertTrack(track, target);
    level->RenumberTracks();
    RefreshTrackList();
    // Rebuilding the list lost the selection; restoring it on the moved track lets the writer
    // press the button repeatedly.
    m_trackList->SetSelection(target);
    ShowTrack(target);
}

void qmPlotweaveTracksPanel::OnMoveUp(wxCommandEvent& WXUNUSED(event))
{
    MoveSelectedTrack(-1);
}

void qmPlotweaveTracksPanel::OnMoveDown(wxCommandEvent& WXUNUSED(event))
{
    MoveSelectedTrack(1);
}

void qmPlotweaveTracksPanel::OnClearAll(wxCommandEvent& WXUNUSED(event))
{
    // There is no question beforehand; the tracks go from the working level at once.
    if (qmPlotweaveLevel* level = GetWorkingLevel())
        level->ClearTracks();
    RefreshTrackList();
    EnableTrackFields(false, true);
}

// Leaves out the sheet being edited, compared by pointer, so another sheet of the same name would
// still be listed. The result is empty without a document. It is also called for each update of
// the Import button, so it should stay quick.
wxArrayString qmPlotweaveTracksPanel::GetOtherSheetNames() const
{
    wxArrayString names;
    if (!m_document)
        return names;
    const qmPlotweaveSheets& sheets = m_document->GetSheets();
    for (int i = 0; i < sheets.GetCount(); ++i)
        if (qmPlotweaveSheet* sheet = sheets.GetSheet(i); sheet && sheet != m_sheet)
            names.Add(sheet->GetName());
    return names;
}

void qmPlotweaveTracksPanel::OnImport(wxCommandEvent& WXUNUSED(event))
{
    const wxArrayString names = GetOtherSheetNames();
    // A choice dialog with nothing to choose from is not opened.
    if (names.empty())
        return;
    wxSingleChoiceDialog dialog(wxGetTopLevelParent(this), _("Please choose a sheet whose rozudivids to import."),
                                _("Import Rozudivids"), names, nullptr,
                                wxOK | wxCANCEL | wxRESIZE_BORDER | wxCENTRE | wxDEFAULT_DIALOG_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int selection = dialog.GetSelection();
    if (selection < 0 || selection >= static_cast<int>(names.size()) || !m_document)
        return;
    const wxString chosen = names[selection];
    qmPlotweaveSheet* source = m_document->GetSheets().FindSheetByName(chosen);
    // Tracks are taken from the first level of the chosen sheet; its other levels are not looked
    // at.
    qmPlotweaveLevel* sourceLevel = source ? source->GetFirstLevel() : nullptr;
    qmPlotweaveLevel* level = GetWorkingLevel();
    if (!sourceLevel || !level)
        return;
    // The list is then rebuilt from the level instead of being extended, so rows and track indices
    // agree again. The old selection may no longer fit, so the fields are emptied.
    level->CopyTracks(*sourceLevel);
    RefreshTrackList();
    EnableTrackFields(false, true);
}

void qmPlotweaveTracksPanel::OnDescriptionChanged(wxCommandEvent& WXUNUSED(event))
{
    // Text set by ShowTrack() or cleared by EnableTrackFields() must not be stored as an edit.
    if (s_loadingFields)
        return;
    if (qmPlotweaveTrack* track = GetSelectedTrack())
        track->SetDescription(m_descriptionField->GetValue());
}

void qmPlotweaveTracksPanel::OnColourChanged(wxColourSwatchEvent& WXUNUSED(event))
{
    // The swatch already holds the new colour when this event arrives, so only the track has to be
    // brought up to date.
    if (qmPlotweaveTrack* track = GetSelectedTrack())
        track->SetColour(m_colourSwatch->GetColour());
}

void qmPlotweaveTracksPanel::OnColourSpin(wxSpinEvent& event)
{
    // The spin position is itself the palette index. It is separate from m_colourIndex, so
    // stepping through colours here does not change which one the next added track gets. Black and
    // white can be chosen this way, as no entry is passed over.
    const int index = event.GetPosition();
    if (index < 0 || index >= GetTrackColourCount())
        return;
    const wxColour colour = TracksPanelPaletteColour(index);
    // Setting the swatch from code is not relied on to reach OnColourChanged(); the track gets the
    // colour directly below.
    m_colourSwatch->SetColour(colour);
    m_colourSwatch->Refresh();
    if (qmPlotweaveTrack* track = GetSelectedTrack())
        track->SetColour(colour);
}

void qmPlotweaveTracksPanel::OnShowInReport(wxCommandEvent& WXUNUSED(event))
{
    // No loading flag is needed for the check boxes, since wxCheckBox::SetValue() sends no event.
    if (qmPlotweaveTrack* track = GetSelectedTrack())
        track->SetShowInReport(m_showInReport->GetValue());
}

void qmPlotweaveTracksPanel::OnShowInWindow(wxCommandEvent& WXUNUSED(event))
{
    // Changes the working track only; the label window beside the canvas is not touched from here.
    if (qmPlotweaveTrack* track = GetSelectedTrack())
        track->SetShowInWindow(m_showInWindow->GetValue());
}

void qmPlotweaveTracksPanel::OnUpdateAdd(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void qmPlotweaveTracksPanel::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    // Serves Edit, Delete, the name and description fields and both check boxes, so these follow
    // the selection even where EnableTrackFields() was not called.
    event.Enable(GetSelection() != wxNOT_FOUND);
}

void qmPlotweaveTracksPanel::OnUpdateMoveUp(wxUpdateUIEvent& event)
{
    // One test covers both cases: row 0 cannot go up, and wxNOT_FOUND is -1.
    event.Enable(GetSelection() > 0);
}

void qmPlotweaveTracksPanel::OnUpdateMoveDown(wxUpdateUIEvent& event)
{
    const int selection = GetSelection();
    // With four rows, rows 0 to 2 can move down. The count is unsigned, so it is cast before 1 is
    // subtracted; an empty list gives -1 and not a huge number.
    event.Enable(selection != wxNOT_FOUND && selection < static_cast<int>(m_trackList->GetCount()) - 1);
}

void qmPlotweaveTracksPanel::OnUpdateImport(wxUpdateUIEvent& event)
{
    // Worked out anew from the document's sheets each time, so the button follows sheets added or
    // removed while the panel is open.
    event.Enable(!GetOtherSheetNames().empty());
}

void qmPlotweaveTracksPanel::OnUpdateSpin(wxUpdateUIEvent& WXUNUSED(event))
{
}
