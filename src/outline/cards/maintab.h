// The "Summary" page of the card editor: the rozudivid choice and the card's tags (row 1), the screenplay
// scene fields with a stopwatch (row 2), and the summary pane below them.
//
// Contract: SetCard loads a card (or none) while the pane set's loading-card flag is raised; the field
// handlers ignore events while that flag is set or no card is open. Every field writes into the card at
// once and marks the document modified; a rozudivid move ("Move Card") and tags typed into the Tags
// field followed by Enter ("Edit Card Tags") are undoable commands.
#pragma once

#include "outline/model/document.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/weakref.h>

class qmPlotweaveCard;
class qmSummaryContainerWindow;
class qmSummaryTextCtrl;
class wxBitmapButton;
class wxBoxSizer;
class wxChoice;
class wxComboBox;
class wxCountdownTimer;
class wxDurationCtrl;
class wxTextCtrl;

enum
{
    qmID_CARD_MAIN_LABEL = 5105,
    qmID_CARD_ROZUDIVID_CHOICE = 4545,
    qmID_CARD_TAGS_TEXT = 4546,
    qmID_CARD_TAGS_BUTTON = 4549,
    qmID_CARD_LOCATION_COMBO = 4543,
    qmID_CARD_PLACE_COMBO = 4541,
    qmID_CARD_TIME_COMBO = 4544,
    qmID_CARD_DURATION = 4405,
    qmID_CARD_STOPWATCH = 4406
};

// The tag names typed into a card's Tags field: split at commas, trimmed, empty and repeated names left out.
wxArrayString qmSplitTypedTagNames(const wxString& text);

// The writing timer dialog lives with the main window's tools, whose library installs its runner: with
// cardTiming false the dialog as the main window's timer command shows it; with true the card-timing
// dialog (the stopwatch's). Without a runner the stopwatch only stops the timer.
using qmCardTimerDialogRunner = void (*)(wxWindow* owner, bool cardTiming);
qmCardTimerDialogRunner qmSetCardTimerDialogRunner(qmCardTimerDialogRunner runner);

class qmCardEditorMainTab : public wxPanel
{
    wxDECLARE_CLASS(qmCardEditorMainTab);
    wxDECLARE_EVENT_TABLE();

public:
    qmCardEditorMainTab(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The card shown changed under the page (a command, its undo or redo): the rozudivid choice, the tags,
    // the scene fields and the summary show what the card holds now. The summary is loaded again only when
    // its words changed, so that the caret and the typing's own undo stay where nothing moved.
    void ShowChangedCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The card's tag names joined by "," without blanks; empty without a card.
    void UpdateTagsText(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The shown tracks of the current sheet's first level, the card's own selected.
    void FillRozudividChoice(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The keyword lists "Locations" and "Times" into the interior/exterior and time combos, texts kept.
    void FillKeywordLists();
    // The document's used location details, then the Locations table's names not yet listed.
    void FillLocationList(qmPlotweaveCard* card, qmPlotweaveDocument* document, bool keepText);
    void RefreshLocations(qmPlotweaveCard* card, qmPlotweaveDocument* document, bool keepText)
    {
        FillLocationList(card, document, keepText);
    }
    void LoadSceneFields(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    void ShowRozudividRow(bool show);
    void ShowSceneRow(bool show);
    // The screenplay row's choices, location and duration as wide as their longest text needs.
    void FitSceneRowWidths();
    void ApplyEditorSettings(bool relayout);

    qmSummaryTextCtrl* GetSummaryCtrl() const { return m_summaryCtrl; }
    qmSummaryContainerWindow* GetSummaryContainer() const { return m_summaryContainer; }
    wxChoice* GetRozudividChoice() const;
    wxTextCtrl* GetTagsText() const { return m_tagsText; }
    wxComboBox* GetLocationCombo() const { return m_locationCombo; }
    wxComboBox* GetPlaceCombo() const { return m_placeCombo; }
    wxComboBox* GetTimeCombo() const { return m_timeCombo; }
    wxDurationCtrl* GetDurationCtrl() const { return m_durationCtrl; }

    // Whether the rozudivid handler is running (the process-wide re-entry flag).
    static bool IsMovingCard() { return sm_movingCard; }

protected:
    void OnTagsButton(wxCommandEvent& event);
    // Enter in the Tags field: the card's tags become the typed names (an undoable command); names the
    // project has no tag for become new plain tags.
    void OnTagsEntered(wxCommandEvent& event);
    void OnRozudividChoice(wxCommandEvent& event);
    void OnPlaceChanged(wxCommandEvent& event);
    void OnTimeChanged(wxCommandEvent& event);
    void OnLocationChanged(wxCommandEvent& event);
    void OnDurationChanged(wxCommandEvent& event);
    void OnStopwatch(wxCommandEvent& event);

    void CreateControls();
    // The outline document and its open card for a field handler; false when the event must be ignored.
    bool FindFieldTarget(qmPlotweaveDocument*& document, qmPlotweaveCard*& card);
    // A field edit reached the card: the document is modified and its reports are out of date.
    void NoteFieldEdit(qmPlotweaveDocument* document);
    // Selects the text in the combo when its list holds it (ignoring case), else sets it as its text.
    static void ShowComboText(wxComboBox* combo, const wxString& text);
    // Refills the combo with the words, keeping its text (and selecting it when listed).
    void FillComboKeeping(wxComboBox* combo, const wxArrayString& words);
    // The stopwatch's count-up: the elapsed time in tenths of a second, precise to tenths when asked.
    static int ElapsedTenths(const wxCountdownTimer& timer, bool extraPrecision);
    // Stores a stopwatch duration in the open card.
    void StoreTimedDuration(int tenths);
    // Sets the tip as the control's help and, with tool tips on, its tool tip.
    void SetTip(wxWindow* control, const wxString& tip);
    // The application's countdown timer, or null.
    virtual wxCountdownTimer* GetCountdownTimer() const;

    wxBoxSizer* m_rozudividRow;
    wxBoxSizer* m_sceneRow;
    qmSummaryTextCtrl* m_summaryCtrl;
    wxTextCtrl* m_tagsText;
    wxBitmapButton* m_tagsButton;
    wxComboBox* m_locationCombo;
    wxComboBox* m_placeCombo;
    wxComboBox* m_timeCombo;
    wxDurationCtrl* m_durationCtrl;
    wxBitmapButton* m_stopwatchButton;
    qmSummaryContainerWindow* m_summaryContainer;
    // The track names the Rozudivid choice was last filled with.
    wxArrayString m_rozudividNames;
    // The card the fields show and its document (gone with the document): the panes are emptied with no
    // document named, and the location the writer typed for the card left must still reach its list.
    qmPlotweaveCard* m_shownCard = nullptr;
    wxWeakRef<qmPlotweaveDocument> m_shownDocument;
    // Set while the keyword lists are filled again: the box's change reports are not the writer's.
    bool m_refillingLists = false;
    // The summary as last loaded from the card, and the control's words just after (a stored summary may be
    // rich-text XML, which the control's plain words never equal).
    wxString m_loadedSummary;
    wxString m_loadedSummaryWords;

    static bool sm_movingCard;
};
