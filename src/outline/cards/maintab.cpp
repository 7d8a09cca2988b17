/*
 * Shows one card's fields on a page and writes what the writer enters back into that card. SetCard
 * fills the controls and remembers the card and its document, so that the next call can keep the
 * undo steps and the typed location of the card being left; ShowChangedCard refreshes the same
 * page after a command. The plain field handlers find their card through FindFieldTarget, compare
 * the control with it, store the new value and mark the document through NoteFieldEdit. Track
 * moves and typed tags take another path: they change a copy of the card and submit it as a
 * command.
 */
#include "outline/cards/maintab.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settings.h"
#include "controls/countdowntimer.h"
#include "controls/durationctrl.h"
#include "controls/uitheme.h"
#include "foundation/ui/helppopup.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardstatistics.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/summarypane.h"
#include "outline/cards/tagsearchpane.h"
#include "outline/model/cardtags.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/structure/keywords.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

wxIMPLEMENT_CLASS(qmCardEditorMainTab, wxPanel);

// A pick from a combo's list and typing in its box arrive as different events, so both are bound
// to one handler. The handler returns when the card already holds the text, so a choice reported
// twice counts as one edit.
wxBEGIN_EVENT_TABLE(qmCardEditorMainTab, wxPanel)
    EVT_BUTTON(qmID_CARD_TAGS_BUTTON, qmCardEditorMainTab::OnTagsButton)
    EVT_TEXT_ENTER(qmID_CARD_TAGS_TEXT, qmCardEditorMainTab::OnTagsEntered)
    EVT_CHOICE(qmID_CARD_ROZUDIVID_CHOICE, qmCardEditorMainTab::OnRozudividChoice)
    EVT_COMBOBOX(qmID_CARD_PLACE_COMBO, qmCardEditorMainTab::OnPlaceChanged)
    EVT_TEXT(qmID_CARD_PLACE_COMBO, qmCardEditorMainTab::OnPlaceChanged)
    EVT_COMBOBOX(qmID_CARD_TIME_COMBO, qmCardEditorMainTab::OnTimeChanged)
    EVT_TEXT(qmID_CARD_TIME_COMBO, qmCardEditorMainTab::OnTimeChanged)
    EVT_COMBOBOX(qmID_CARD_LOCATION_COMBO, qmCardEditorMainTab::OnLocationChanged)
    EVT_TEXT(qmID_CARD_LOCATION_COMBO, qmCardEditorMainTab::OnLocationChanged)
    EVT_TEXT(qmID_CARD_DURATION, qmCardEditorMainTab::OnDurationChanged)
    EVT_BUTTON(qmID_CARD_STOPWATCH, qmCardEditorMainTab::OnStopwatch)
wxEND_EVENT_TABLE()

bool qmCardEditorMainTab::sm_movingCard = false;

namespace
{
// Process-wide and null until a runner is installed; OnStopwatch tests it before each call.
qmCardTimerDialogRunner g_mainTabTimerDialogRunner = nullptr;
constexpr int MainTabHelpTopic = 1013;

// The picture of a tab button: the program's artwork when it has one, else drawn here (a tag, a stopwatch)
// so that the button says what it does.
wxBitmap MainTabButtonPicture(const wxString& artworkId)
{
    wxBitmap bitmap = qmFindArtworkBitmap(artworkId);
    if (bitmap.IsOk())
        return bitmap;
    wxBitmap drawn(16, 16);
    {
        // The inner block ends the life of the drawing context before the bitmap is returned: a
        // bitmap still selected into a memory context must not be used elsewhere.
        wxMemoryDC dc(drawn);
        // A new bitmap has no defined contents, so it is filled with the button colour before the
        // drawing.
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        dc.SetPen(wxPen(wxColour(60, 60, 60), 1));
        // An id other than the stopwatch's gets the tag, so a new button needs its own branch here
        // or artwork of its own.
        if (artworkId == wxS("qmART_STOPWATCH"))
        {
            // The face is centred at (8, 9) with radius 6, so it covers rows 3 to 15 and leaves
            // rows 0 and 1 for the knob. Both hands start at that centre.
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(8, 9, 6);
            dc.SetBrush(wxBrush(wxColour(60, 60, 60)));
            dc.DrawRectangle(7, 0, 3, 2);
            dc.DrawLine(8, 9, 8, 5);
            dc.DrawLine(8, 9, 11, 9);
        }
        else
        {
            const wxPoint tag[] = {{1, 4}, {9, 4}, {14, 8}, {9, 12}, {1, 12}};
            dc.SetBrush(wxBrush(wxColour(250, 220, 120)));
            dc.DrawPolygon(5, tag);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawCircle(10, 8, 1);
        }
    }
    return drawn;
}

// The text field border of the tab: the theme's, with a sunken border made simple.
long MainTabTextBorder()
{
    const wxBorder border = GetThemedBorderStyle();
    return border == wxBORDER_SUNKEN ? wxBORDER_SIMPLE : border;
}

// The owner of the writing timer dialog: the main window, else the tab's top-level window.
wxWindow* MainTabTimerOwner(wxWindow* tab)
{
    wxWindow* mainWindow = qmMainFrameWindow(FindMainFrame(tab));
    return mainWindow ? mainWindow : wxGetTopLevelParent(tab);
}

// The width at which the control shows the longest of its texts whole: the platform adds its own borders
// and, for a combo box, the drop-down button (a fixed 70 pixels showed "Un" of "Unknown" under GTK).
void MainTabFitWidth(wxControl* control, const wxArrayString& texts)
{
    // Starts at 0, so an empty list still gives a control two characters wide plus its borders.
    // With a widest text of 80 pixels and a character width of 7, 94 pixels are asked for before
    // the platform adds its own parts.
    int widest = 0;
    for (const wxString& text : texts)
        widest = wxMax(widest, control->GetTextExtent(text).x);
    // Two characters of room: GTK measures an entry's padding a few pixels narrower than it draws it until
    // the control has been on screen a while, which cut the last letter.
    const int width = control->GetSizeFromTextSize(widest + 2 * control->GetCharWidth()).x;
    // The minimum keeps a sizer from squeezing the control below its text; the height of -1 stays
    // the control's own choice.
    control->SetMinSize(wxSize(width, -1));
    control->SetInitialSize(wxSize(width, -1));
}

void MainTabFitWidth(wxControl* control, const wxString& text)
{
    wxArrayString texts;
    texts.Add(text);
    MainTabFitWidth(control, texts);
}

// The current text is measured along with the list, since these boxes are editable and a card may
// hold words that no keyword list has.
void MainTabFitComboWidth(wxComboBox* combo)
{
    wxArrayString texts = combo->GetStrings();
    texts.Add(combo->GetValue());
    MainTabFitWidth(combo, texts);
}

// Without settings the tips are shown, as if the option were on.
bool MainTabShowToolTips()
{
    const qmSettings* settings = qmCardPaneSettings();
    return !settings || settings->m_showToolTips;
}
}

// Hands back the runner it replaces, so that a caller can put the earlier one back. Null is
// accepted and turns the dialog off.
qmCardTimerDialogRunner qmSetCardTimerDialogRunner(qmCardTimerDialogRunner runner)
{
    qmCardTimerDialogRunner previous = g_mainTabTimerDialogRunner;
    g_mainTabTimerDialogRunner = runner;
    return previous;
}

// The controls must exist first: the two Show calls reach the rows through the page's sizer, and
// the keyword lists go into the combos. Without settings the rozudivid row is shown and the scene
// row is hidden.
qmCardEditorMainTab::qmCardEditorMainTab(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxPanel(parent, id, pos, size, style)
{
    CreateControls();
    const qmSettings* settings = qmCardPaneSettings();
    ShowRozudividRow(!settings || settings->m_showCardTypeSelector);
    ShowSceneRow(settings && settings->m_showScreenplayControls);
    FillKeywordLists();
}

// The help text is set in either case; the option is read only at this moment, so switching it
// later does not change a control that already has its tip.
void qmCardEditorMainTab::SetTip(wxWindow* control, const wxString& tip)
{
    control->SetHelpText(tip);
    if (MainTabShowToolTips())
        control->SetToolTip(tip);
}

// The order of creation is also the order in which the Tab key visits the controls, so moving a
// block changes the keyboard path. The labels share one id and cannot be told apart by it.
void qmCardEditorMainTab::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    m_rozudividRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_rozudividRow, 0, wxEXPAND);
    m_rozudividRow->Add(new wxStaticText(this, qmID_CARD_MAIN_LABEL, _("Rozudivid:")), 0, centred, 5);
    // No member keeps this control: GetRozudividChoice looks it up by its id, which must stay
    // unique within the page.
    auto* rozudivid = new wxChoice(this, qmID_CARD_ROZUDIVID_CHOICE);
    SetTip(rozudivid, _("Use this to change the rozudivid that this card is associated with."));
    m_rozudividRow->Add(rozudivid, 1, centred, 5);
    m_rozudividRow->Add(new wxStaticText(this, qmID_CARD_MAIN_LABEL, _("Tags:")), 0, centred, 5);
    // Writers type tag names here, separated by commas; Enter gives the card those tags.
    m_tagsText = new wxTextCtrl(this, qmID_CARD_TAGS_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER | MainTabTextBorder());
    SetTip(m_tagsText, _("The tags for the current card."));
    m_rozudividRow->Add(m_tagsText, 1, centred, 5);
    m_tagsButton = new wxBitmapButton(this, qmID_CARD_TAGS_BUTTON, MainTabButtonPicture(wxS("qmART_TAG")));
    SetTip(m_tagsButton, _("Add or remove tags."));
    m_rozudividRow->Add(m_tagsButton, 0, centred, 5);

    // The screenplay row is wider than the docked pane: its three groups go on to a second line there
    // rather than squeezing the location to nothing and cutting the durations and the choices.
    m_sceneRow = new wxWrapSizer(wxHORIZONTAL, wxEXTEND_LAST_ON_EACH_LINE | wxREMOVE_LEADING_SPACES);
    top->Add(m_sceneRow, 0, wxEXPAND);
    auto* locationGroup = new wxBoxSizer(wxHORIZONTAL);
    m_sceneRow->Add(locationGroup, 1, wxEXPAND);
    locationGroup->Add(new wxStaticText(this, qmID_CARD_MAIN_LABEL, _("Location:")), 0, centred, 5);
    m_locationCombo = new wxComboBox(this, qmID_CARD_LOCATION_COMBO, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, 0, nullptr, wxCB_DROPDOWN | wxCB_SORT);
    SetTip(m_locationCombo, _("The scene location name."));
    // The location list is open-ended, so the box gets a fixed room of sixteen letters instead of
    // the width of its longest entry; the sizer may still widen it.
    MainTabFitWidth(m_locationCombo, wxString(wxS('x'), 16));
    locationGroup->Add(m_locationCombo, 1, centred, 5);
    m_placeCombo = new wxComboBox(this, qmID_CARD_PLACE_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, wxCB_DROPDOWN | wxCB_SORT);
    SetTip(m_placeCombo, _("Interior/exterior."));
    locationGroup->Add(m_placeCombo, 0, centred, 5);
    auto* timeGroup = new wxBoxSizer(wxHORIZONTAL);
    m_sceneRow->Add(timeGroup, 0, wxEXPAND);
    timeGroup->Add(new wxStaticText(this, qmID_CARD_MAIN_LABEL, _("Time:")), 0, centred, 5);
    m_timeCombo = new wxComboBox(this, qmID_CARD_TIME_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxCB_DROPDOWN | wxCB_SORT);
    SetTip(m_timeCombo, _("Night or day."));
    timeGroup->Add(m_timeCombo, 0, centred, 5);
    auto* durationGroup = new wxBoxSizer(wxHORIZONTAL);
    m_sceneRow->Add(durationGroup, 0, wxEXPAND);
    durationGroup->Add(new wxStaticText(this, qmID_CARD_MAIN_LABEL, _("Duration:")), 0, centred, 5);
    // Return tidies what was typed ("2:0:0" reads 2:00:00), as leaving the field does.
    m_durationCtrl = new wxDurationCtrl(this, qmID_CARD_DURATION, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    // The longest duration the field shows in full: hours, minutes, seconds and tenths.
    MainTabFitWidth(m_durationCtrl, wxS("00:00:00.0"));
    SetTip(m_durationCtrl, _("Card duration (HH:MM:SS)."));
    durationGroup->Add(m_durationCtrl, 0, centred, 5);
    m_stopwatchButton =
        new wxBitmapButton(this, qmID_CARD_STOPWATCH, MainTabButtonPicture(wxS("qmART_STOPWATCH")));
    SetTip(m_stopwatchButton, _("Click to time this card."));
    durationGroup->Add(m_stopwatchButton, 0, centred, 5);

    // The container is the text control's parent and is told of it through SetEditorWindow before
    // the appearance is applied. Its proportion of 1 gives the summary the height the two rows
    // leave over.
    m_summaryContainer = new qmSummaryContainerWindow(this, wxID_ANY);
    m_summaryCtrl = new qmSummaryTextCtrl(m_summaryContainer, qmID_CARD_SUMMARY_TEXT, wxEmptyString,
                                          wxDefaultPosition, wxDefaultSize,
                                          wxRE_MULTILINE | wxTE_PROCESS_ENTER | MainTabTextBorder());
    m_summaryContainer->SetEditorWindow(m_summaryCtrl);
    qmCardPaneApplyEditorAppearance(m_summaryContainer);
    top->Add(m_summaryContainer, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);

    qmCardPaneSetHelpPopup(m_summaryCtrl, _("Plotweave Card Summary"), _("Describe the card here."),
                           MainTabHelpTopic);
    SetHelpText(m_summaryCtrl->GetHelpText());
}

// Null when no choice with this id is found, which the callers check.
wxChoice* qmCardEditorMainTab::GetRozudividChoice() const
{
    return dynamic_cast<wxChoice*>(FindWindow(qmID_CARD_ROZUDIVID_CHOICE));
}

// The order matters: until the end m_shownCard and m_shownDocument still name the card being left,
// and its location and undo steps must be taken while the controls still hold them. Loading the
// same card again neither keeps nor restores a history. A null card empties and disables the page.
void qmCardEditorMainTab::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    // Leaving a card for another: the location it was given is offered to the other cards from now on.
    // (Emptying the panes does the same below.)
    if (card && m_shownCard && card != m_shownCard && m_shownDocument)
    {
        // Read before LoadSceneFields puts the next card's location into the box.
        const wxString location = m_locationCombo->GetValue();
        if (!location.empty())
            m_shownDocument->AddUsedLocationDetail(location);
    }
    // As in the content pane: the summary's undo steps stay with the card left, for its next showing.
    if (document && m_shownDocument && document != m_shownDocument)
        m_summaryCtrl->ForgetTextHistories();
    else if (m_shownCard && card != m_shownCard)
        m_summaryCtrl->KeepTextHistory(m_shownCard);
    m_summaryCtrl->Enable(card != nullptr);
    // Emptied first, so that without a card or document no words of the previous card stay behind.
    m_summaryCtrl->SetXmlOrPlainValue(wxEmptyString);
    FillRozudividChoice(card, document);
    UpdateTagsText(card, document);
    m_loadedSummary.clear();
    m_loadedSummaryWords.clear();
    if (card && document)
    {
        m_summaryCtrl->SetXmlOrPlainValue(card->GetSummary());
        if (card != m_shownCard)
            m_summaryCtrl->RestoreTextHistory(card);
        // Both forms are kept, as stored and as shown, so that ShowChangedCard can tell whether
        // either has moved since. The words must be read after the control was filled.
        m_loadedSummary = card->GetSummary();
        m_loadedSummaryWords = m_summaryCtrl->GetValue();
        // The stored caret may lie outside the text, for example after the summary became shorter:
        // 500 in a text of 120 characters becomes 120, and a negative value becomes 0.
        const long position = wxMin(long(card->GetSummaryCursorPosition()), m_summaryCtrl->GetLastPosition());
        m_summaryCtrl->SetInsertionPoint(wxMax(0L, position));
        m_summaryCtrl->ShowPosition(m_summaryCtrl->GetInsertionPoint());
    }
    Enable(card != nullptr);
    LoadSceneFields(card, document);
    // Set only after LoadSceneFields, which needs the old document to hand over the location when
    // the page is emptied. The card is remembered only together with its document.
    m_shownCard = card && document ? card : nullptr;
    m_shownDocument = card ? document : nullptr;
    // Measured only while the scene row is visible; ShowSceneRow measures when it brings the row
    // back.
    if (card && m_placeCombo->IsShown())
        FitSceneRowWidths();
}

void qmCardEditorMainTab::ShowChangedCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    if (!card || !document)
        return;
    const wxString summary = card->GetSummary();
    const wxString shown = m_summaryCtrl->GetValue();
    // A summary stored as XML never equals the plain words in the control, so that comparison
    // alone would reload it after every command. If the card still holds the loaded XML and the
    // control still shows the words loaded from it, nothing moved and the caret stays. After plain
    // typing the card and the control hold the same text, and the first test below already fails.
    const bool shownAsLoaded = summary == m_loadedSummary && shown == m_loadedSummaryWords;
    if (summary != shown && !shownAsLoaded)
    {
        // SetCard refreshes the choice, the tags and the scene fields too, so nothing is left to
        // do afterwards.
        SetCard(card, document);
        return;
    }
    FillRozudividChoice(card, document);
    UpdateTagsText(card, document);
    LoadSceneFields(card, document);
}

void qmCardEditorMainTab::UpdateTagsText(qmPlotweaveCard* card, qmPlotweaveDocument* WXUNUSED(document))
{
    // ChangeValue sends no text event. The escape character 0 makes the join put names together
    // unaltered, with no backslashes.
    m_tagsText->ChangeValue(card ? wxJoin(static_cast<const qmPlotweaveCard*>(card)->GetTags(), ',', 0)
                                 : wxString());
}

void qmCardEditorMainTab::FillRozudividChoice(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    wxChoice* choice = GetRozudividChoice();
    if (!choice)
        return;
    if (!card)
    {
        // The items and the remembered names stay, so the next card with the same tracks needs no
        // refill.
        choice->Disable();
        return;
    }
    choice->Enable();
    // Each step passes a null on: without a document, sheet or first level the name list is empty
    // and no track is selected.
    qmPlotweaveSheet* sheet = document ? qmCardViewGetCurrentSheet(document) : nullptr;
    qmPlotweaveLevel* firstLevel = sheet ? sheet->GetLevel(0) : nullptr;
    wxArrayString names;
    // Hidden tracks are left out, so a position in the choice is not a track index: with A, a
    // hidden B and C, C is item 1 but track 2. That is why OnRozudividChoice goes by name.
    if (firstLevel)
        for (qmPlotweaveTrackList::compatibility_iterator node = firstLevel->GetTracks().GetFirst(); node;
             node = node->GetNext())
            if (node->GetData()->GetShowInWindow())
                names.Add(node->GetData()->GetName());
    // Every change of the open card comes here: the list is refilled only when the names differ, since
    // the toolkit's choice takes time growing with the square of its items to fill (thousands of tracks).
    if (names != m_rozudividNames || choice->GetCount() != names.GetCount())
    {
        choice->Clear();
        choice->Append(names);
        m_rozudividNames = names;
    }
    // A card on a hidden track has no entry in the list, and the choice then shows nothing rather
    // than a wrong track.
    qmPlotweaveTrack* track = firstLevel ? card->GetTrack(firstLevel) : nullptr;
    if (!track || !choice->SetStringSelection(track->GetName()))
        choice->SetSelection(wxNOT_FOUND);
}

void qmCardEditorMainTab::FillComboKeeping(wxComboBox* combo, const wxArrayString& words)
{
    // The toolkit reports the emptied and refilled box as typing; the card's field is the same as before,
    // and neither it nor the project may change for a new keyword list.
    const wxString text = combo->GetValue();
    // FindFieldTarget refuses events while this is set, which keeps the emptied box from clearing
    // the card's field. It must be lowered again on every way out, or the field handlers stay
    // deaf.
    m_refillingLists = true;
    combo->Clear();
    combo->Append(words);
    if (!text.empty())
    {
        combo->ChangeValue(text);
        // Matched as written, as when a card is shown: "EXT." must not show as the list's "ext.".
        const int index = combo->FindString(text, true);
        if (index != wxNOT_FOUND)
            combo->SetSelection(index);
    }
    m_refillingLists = false;
}

// Without application services the lists stay as they are and the boxes still take typed text.
void qmCardEditorMainTab::FillKeywordLists()
{
    qmApplicationServices* app = qmFindApplicationServices();
    if (!app)
        return;
    qmPlotweaveKeywords& keywords = app->GetKeywords();
    FillComboKeeping(m_placeCombo, keywords.GetKeywords(qmKEYWORDS_LOCATIONS));
    FillComboKeeping(m_timeCombo, keywords.GetKeywords(qmKEYWORDS_TIMES));
    FitSceneRowWidths();
}

void qmCardEditorMainTab::FitSceneRowWidths()
{
    // Measured again whenever the row is shown or filled: the keyword lists change, and so can the font.
    MainTabFitWidth(m_locationCombo, wxString(wxS('x'), 16));
    MainTabFitComboWidth(m_placeCombo);
    MainTabFitComboWidth(m_timeCombo);
    MainTabFitWidth(m_durationCtrl, wxS("00:00:00.0"));
    // Needed last: the sizer takes up the new minimum widths only when it lays the page out again.
    Layout();
}

void qmCardEditorMainTab::FillLocationList(qmPlotweaveCard* card, qmPlotweaveDocument* document, bool keepText)
{
    // Taken before Clear, which empties the text along with the list.
    const wxString text = m_locationCombo->GetValue();
    m_locationCombo->Clear();
    if (document)
    {
        wxArrayString names = document->GetUsedLocationDetails();
        const qmObjectsTable& locations = document->GetLocationsTable();
        for (size_t i = 0; i < locations.GetRecordCount(); i++)
        {
            const wxString name = qmPlotweaveDocument::GetLocationName(locations.GetRecord(i));
            // Index also sees the names added in this loop, so a name that stands both in the used
            // details and in the table, or twice in the table, is listed once.
            if (names.Index(name) == wxNOT_FOUND)
                names.Add(name);
        }
        m_locationCombo->Append(names);
    }
    // With keepText the list is renewed under what the writer has typed; without it the box takes
    // the card's own location, or nothing without a card.
    m_locationCombo->ChangeValue(keepText ? text : (card ? card->GetLocationDetails() : wxString()));
}

void qmCardEditorMainTab::ShowComboText(wxComboBox* combo, const wxString& text)
{
    // Matched as written: a keyword of another case would show the field other words than the card holds.
    const int index = combo->FindString(text, true);
    if (index != wxNOT_FOUND)
        combo->SetSelection(index);
    else
        combo->ChangeValue(text);
}

// Loading needs both a card and a document; with either missing the fields are emptied and
// disabled. SetCard relies on this for handing over the last location before the box is cleared.
void qmCardEditorMainTab::LoadSceneFields(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    const bool loaded = card && document;
    if (loaded)
    {
        m_placeCombo->Enable();
        ShowComboText(m_placeCombo, card->GetLocation());
        m_timeCombo->Enable();
        ShowComboText(m_timeCombo, card->GetTime());
        m_locationCombo->Enable();
        FillLocationList(card, document, false);
        m_durationCtrl->SetDuration(card->GetDuration());
    }
    else
    {
        m_placeCombo->SetSelection(wxNOT_FOUND);
        m_placeCombo->ChangeValue(wxEmptyString);
        m_timeCombo->SetSelection(wxNOT_FOUND);
        m_timeCombo->ChangeValue(wxEmptyString);
        // The panes are emptied with no document named: the one whose card they showed takes the name.
        qmPlotweaveDocument* owner = document ? document : m_shownDocument.get();
        // Must be read before the box is cleared below; an empty location is not offered to other
        // cards.
        const wxString location = m_locationCombo->GetValue();
        if (!location.empty() && owner)
            owner->AddUsedLocationDetail(location);
        m_locationCombo->Clear();
        m_locationCombo->ChangeValue(wxEmptyString);
        m_durationCtrl->SetDuration(0);
    }
    m_placeCombo->Enable(loaded);
    m_timeCombo->Enable(loaded);
    m_locationCombo->Enable(loaded);
    m_durationCtrl->Enable(loaded);
    m_stopwatchButton->Enable(loaded);
}

void qmCardEditorMainTab::ShowRozudividRow(bool show)
{
    // The last argument makes the search recursive. Showing or hiding changes no positions by
    // itself, so the layout follows.
    GetSizer()->Show(m_rozudividRow, show, true);
    Layout();
}

void qmCardEditorMainTab::ShowSceneRow(bool show)
{
    GetSizer()->Show(m_sceneRow, show, true);
    // The widths are fitted only for a visible row, since the lists or the font may have changed
    // while it was hidden.
    if (show)
        FitSceneRowWidths();
    Layout();
}

void qmCardEditorMainTab::ApplyEditorSettings(bool relayout)
{
    qmCardPaneApplyEditorAppearance(m_summaryContainer);
    if (relayout)
        m_summaryContainer->LayoutWindows();
}

// Gives handlers one gate: events caused by loading a card or refilling a list are not edits. The
// two references may be used only when it returns true; on false the document may be set while the
// card is null.
bool qmCardEditorMainTab::FindFieldTarget(qmPlotweaveDocument*& document, qmPlotweaveCard*& card)
{
    if (qmPlotweaveEditWindows::IsLoadingCard() || m_refillingLists)
        return false;
    document = qmCardPaneFindDocument(this);
    card = qmCardViewGetEditedCard(document);
    return card != nullptr;
}

// Called after the card has its new value. It records no undo step.
void qmCardEditorMainTab::NoteFieldEdit(qmPlotweaveDocument* document)
{
    document->Modify(true);
    document->SetPendingRefresh(true);
}

void qmCardEditorMainTab::OnPlaceChanged(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    if (!FindFieldTarget(document, card))
        return;
    // Keeps the document unmodified when the event brings nothing new. Typing "INT." writes four
    // times, from "I" to "INT.", each time with the whole text.
    if (card->GetLocation() == m_placeCombo->GetValue())
        return;
    card->SetLocation(m_placeCombo->GetValue());
    NoteFieldEdit(document);
}

void qmCardEditorMainTab::OnTimeChanged(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    if (!FindFieldTarget(document, card))
        return;
    if (card->GetTime() == m_timeCombo->GetValue())
        return;
    card->SetTime(m_timeCombo->GetValue());
    NoteFieldEdit(document);
}

// The text goes to the card only, not to the document's list of used locations: added here, each
// keystroke would leave a fragment such as "Har" and "Harb" in it. SetCard adds the finished name
// when the card is left.
void qmCardEditorMainTab::OnLocationChanged(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    if (!FindFieldTarget(document, card))
        return;
    if (card->GetLocationDetails() == m_locationCombo->GetValue())
        return;
    card->SetLocationDetails(m_locationCombo->GetValue());
    NoteFieldEdit(document);
}

void qmCardEditorMainTab::OnDurationChanged(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    if (!FindFieldTarget(document, card))
        return;
    const int duration = m_durationCtrl->GetDuration();
    // A result of -1 is not stored, so the card keeps its last duration while the field has none
    // to give.
    if (duration == -1 || duration == card->GetDuration())
        return;
    card->SetDuration(duration);
    NoteFieldEdit(document);
    // Of the scene fields only the duration does this; a stopwatch result does the same in
    // StoreTimedDuration.
    qmCardStatisticsInvalidate(document);
}

void qmCardEditorMainTab::OnRozudividChoice(wxCommandEvent& WXUNUSED(event))
{
    wxChoice* choice = GetRozudividChoice();
    if (!choice || choice->GetSelection() == wxNOT_FOUND || sm_movingCard)
        return;
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    qmPlotweaveSheet* sheet = qmCardViewGetCurrentSheet(document);
    // Two levels take part: the first level supplies the tracks, while the place is looked up on
    // the current level, where the card is edited.
    qmPlotweaveLevel* level = qmCardViewGetCurrentLevel(document);
    qmPlotweaveLevel* firstLevel = sheet ? sheet->GetLevel(0) : nullptr;
    qmPlotweaveTrack* track = firstLevel ? firstLevel->FindTrackByName(choice->GetStringSelection()) : nullptr;
    qmPlotweaveCard* card = qmCardViewGetEditedCard(document);
    if (!track || !card || !level)
        return;
    // The index counts hidden tracks too, since it becomes the card's row.
    const int rozudivid = firstLevel->GetTracks().IndexOf(track);
    // Raised across the message box and the command, so that a choice event arriving meanwhile
    // cannot start a second move. The returns above come before it; a new return below must lower
    // it first.
    sm_movingCard = true;
    if (document->GetCardAt(level, rozudivid, card->GetColumn(), false))
    {
        // Puts the card's own track back into the choice, as the refused pick is still showing
        // there.
        if (qmPlotweaveTrack* own = card->GetTrack(firstLevel))
            choice->SetStringSelection(own->GetName());
        qmPlotweaveServices& services = qmGetPlotweaveServices();
        services.ShowMessageBox(_("Sorry, cannot move this card to a position that is already taken."),
                                services.GetMessageTitle(), wxOK | wxICON_INFORMATION, wxGetTopLevelParent(this));
    }
    else
    {
        // The open card is not touched here: the new row goes into a copy, and the command
        // receives both.
        auto* copy = new qmPlotweaveCard(*card);
        copy->SetRow(rozudivid);
        auto* command = new qmPlotweaveCommand(_("Move Card"), document, sheet, level);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CHANGED, copy, card));
        command->AddState(new qmPlotweaveCommandState(qmRECORD_NOTE, _("Move Card"), wxString()));
        document->SubmitCommand(command);
    }
    sm_movingCard = false;
}

void qmCardEditorMainTab::OnTagsButton(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (wxMenu* menu = qmCardViewBuildTagMenu(document))
        PopupMenu(menu);
}

// Example: " storm, ,night,Storm,storm" gives storm, night and Storm. Case counts when repeats are
// looked for, the first one keeps its place, and a backslash is an ordinary character since
// splitting has no escape.
wxArrayString qmSplitTypedTagNames(const wxString& text)
{
    wxArrayString names;
    for (wxString name : wxSplit(text, ',', '\0'))
    {
        name.Trim().Trim(false);
        if (!name.empty() && names.Index(name, true) == wxNOT_FOUND)
            names.Add(name);
    }
    return names;
}

void qmCardEditorMainTab::OnTagsEntered(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    if (!FindFieldTarget(document, card))
        return;
    const wxArrayString typed = qmSplitTypedTagNames(m_tagsText->GetValue());
    // The comparison includes the order, so "night,storm" for a card with storm and night is an
    // edit. When nothing changed the field is only tidied: "storm , night" reads "storm,night"
    // again.
    if (typed == static_cast<const qmPlotweaveCard*>(card)->GetTags())
    {
        UpdateTagsText(card, document);
        return;
    }
    // A name the project has no tag for becomes a plain tag of it, so that the tag lists, the tag menu and
    // the tag search offer it from now on.
    qmCardTagList& projectTags = document->GetCardTags();
    bool listChanged = false;
    for (const wxString& name : typed)
    {
        // Existing tags are left as they are. The command below holds only the card's state, so a
        // tag added to the project here is not part of its undo step.
        if (projectTags.FindTag(name))
            continue;
        auto* tag = new qmCardTag;
        tag->SetName(name);
        projectTags.AddTag(tag);
        listChanged = true;
    }
    if (listChanged)
        qmShowChangedTagList(document, false);
    // Pending edits of the other panes reach the card first: the command swaps the whole card.
    if (qmPlotweaveViewLink* view = document->GetViewLink())
        view->CommitCardEdits();
    // Copied only after the pending edits are in the card; a copy made earlier would carry the old
    // contents and put them back.
    auto* tagged = new qmPlotweaveCard(*card);
    tagged->SetTags(typed);
    // The level may be null, and the command then gets neither sheet nor level.
    qmPlotweaveLevel* level = document->GetSheets().FindLevelOfCard(card);
    auto* command = new qmPlotweaveCommand(_("Edit Card Tags"), document, level ? level->GetSheet() : nullptr, level);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, tagged, card));
    document->SubmitCommand(command);
    // The command shows the tags in the field again when the view is there to ask; without one it is done here.
    UpdateTagsText(card, document);
}

wxCountdownTimer* qmCardEditorMainTab::GetCountdownTimer() const
{
    qmApplicationServices* app = qmFindApplicationServices();
    return app ? app->GetCountdownTimer() : nullptr;
}

int qmCardEditorMainTab::ElapsedTenths(const wxCountdownTimer& timer, bool extraPrecision)
{
    // Both branches give tenths, without rounding up: 12345 milliseconds become 123 with the extra
    // precision, while 12 whole seconds become 120 without it.
    return extraPrecision ? int(timer.GetElapsedMilliseconds() / 100) : timer.GetElapsedSeconds() * 10;
}

// Takes tenths of a second and writes the card directly, whether or not the field reports a
// change. Without an open card the measured time is dropped.
void qmCardEditorMainTab::StoreTimedDuration(int tenths)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    qmPlotweaveCard* card = qmCardViewGetEditedCard(document);
    if (!card)
        return;
    m_durationCtrl->SetDuration(tenths);
    card->SetDuration(tenths);
    NoteFieldEdit(document);
    qmCardStatisticsInvalidate(document);
}

// The button acts by the timer's state. Paused, it opens the general dialog and leaves the time
// alone; counting up, it stops and stores the result; otherwise, which includes a running
// countdown, it resets the timer to count up and opens the card-timing dialog.
void qmCardEditorMainTab::OnStopwatch(wxCommandEvent& WXUNUSED(event))
{
    wxCountdownTimer* timer = GetCountdownTimer();
    if (!timer)
        return;
    if (timer->IsPaused())
    {
        if (g_mainTabTimerDialogRunner)
            g_mainTabTimerDialogRunner(MainTabTimerOwner(this), false);
        return;
    }
    if (timer->IsRunning() && !timer->IsCountdown())
    {
        const bool extra = qmGetPlotweaveServices().ReadSettingBool(wxS("General/ExtraSceneTimingPrecision"), false);
        // Read before Stop, so the result does not depend on what stopping does to the elapsed
        // time.
        const int tenths = ElapsedTenths(*timer, extra);
        timer->Stop();
        StoreTimedDuration(tenths);
        return;
    }
    timer->Stop();
    // The countdown mode and the name of an earlier use are cleared before the dialog opens; with
    // the countdown mode left on, the next click would not take the time as a card's duration.
    timer->m_countdown = false;
    timer->m_name.clear();
    if (g_mainTabTimerDialogRunner)
        g_mainTabTimerDialogRunner(MainTabTimerOwner(this), true);
}
