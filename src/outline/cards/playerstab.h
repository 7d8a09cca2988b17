// The "Players" page of the card properties: the characters who take part in the card's scene. The combo
// offers the names of the document's Characters table (any other name may be typed); the list shows the
// card's players in the order they were added.
//
// Contract: SetCard shows a card's players (or none: the list is emptied and the tab disabled). Add, Remove
// and Edit each make one undoable card change ("Add Player", "Remove Player", "Edit Player") on the card the
// tab shows, which the pane sets keep equal to the view's open card; the document is marked modified and its
// dependent displays refresh later. A name the list already holds, ignoring case, is never added twice.
#pragma once

#include "toolhost/editorpanes.h"

class qmPlotweaveCard;
class qmPlotweaveDocument;
class wxComboBox;
class wxListBox;
class wxScrolledWindow;
class wxUpdateUIEvent;

class qmCardEditorPlayersTab : public qmEditorContainerWindow
{
    wxDECLARE_CLASS(qmCardEditorPlayersTab);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_LABEL = 5105,
        ID_ADD = 12200,
        ID_REMOVE = 12201,
        ID_EDIT = 12202,
        ID_PLAYER_TO_ADD = 12203,
        ID_PLAYERS = 12204
    };

    qmCardEditorPlayersTab(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // Shows the card's players and enables the tab; without a card empties the list and disables it.
    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The character names into the combo, then the card's players into the list.
    void FillFromCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The combo's list: the character name of every record of the Characters table, in table order. The
    // combo keeps its text.
    void FillPlayerChoices(qmPlotweaveDocument* document);
    void RefreshCharacters(qmPlotweaveDocument* document) { FillPlayerChoices(document); }
    // Reloads from the card open in the main window's outline view (after an undo or redo). Hides the
    // window's repaint of the same name on purpose: callers holding a wxWindow* still repaint.
    void Refresh();

    qmPlotweaveCard* GetCard() const { return m_card; }
    wxComboBox* GetPlayerToAddCombo() const { return m_playerToAdd; }
    wxListBox* GetPlayersList() const { return m_players; }

protected:
    void OnAddPlayer(wxCommandEvent& event);
    void OnRemovePlayer(wxCommandEvent& event);
    void OnEditPlayer(wxCommandEvent& event);
    void OnUpdateAdd(wxUpdateUIEvent& event);
    void OnUpdateSelection(wxUpdateUIEvent& event);

    void CreateControls();
    // The list's index of the name compared ignoring case, or wxNOT_FOUND.
    int FindPlayer(const wxString& name) const;
    // The common start of every change: commits the view's pending edits and submits one card change of
    // the name holding a copy of the card as it is. The document, or null when there is nothing to change.
    qmPlotweaveDocument* BeginPlayerChange(const wxString& commandName);
    // The common end: the document is modified and its dependent displays are out of date.
    void EndPlayerChange(qmPlotweaveDocument* document);

    wxScrolledWindow* m_panel = nullptr;
    wxComboBox* m_playerToAdd = nullptr;
    wxListBox* m_players = nullptr;
    qmPlotweaveCard* m_card = nullptr;
};
