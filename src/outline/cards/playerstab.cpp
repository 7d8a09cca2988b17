/*
 * Keeps two copies of a card's player names in step: the rows of a list box and the string array
 * in the card. Loading goes one way, from the card into the list, through FillFromCard. Each user
 * change runs BeginPlayerChange, then edits the list and the card's array at the same index, then
 * runs EndPlayerChange. Begin has to come first because it copies the card for the undo command,
 * and an edit made earlier would end up in that copy. The handlers rely on row n of the list being
 * entry n of the card's array.
 */
#include "outline/cards/playerstab.h"

#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

wxIMPLEMENT_CLASS(qmCardEditorPlayersTab, qmEditorContainerWindow);

// Remove and Edit share one update handler because both need just a selected row; Add has its own,
// which looks at the combo's text.
wxBEGIN_EVENT_TABLE(qmCardEditorPlayersTab, qmEditorContainerWindow)
    EVT_BUTTON(qmCardEditorPlayersTab::ID_ADD, qmCardEditorPlayersTab::OnAddPlayer)
    EVT_BUTTON(qmCardEditorPlayersTab::ID_REMOVE, qmCardEditorPlayersTab::OnRemovePlayer)
    EVT_BUTTON(qmCardEditorPlayersTab::ID_EDIT, qmCardEditorPlayersTab::OnEditPlayer)
    EVT_UPDATE_UI(qmCardEditorPlayersTab::ID_ADD, qmCardEditorPlayersTab::OnUpdateAdd)
    EVT_UPDATE_UI(qmCardEditorPlayersTab::ID_REMOVE, qmCardEditorPlayersTab::OnUpdateSelection)
    EVT_UPDATE_UI(qmCardEditorPlayersTab::ID_EDIT, qmCardEditorPlayersTab::OnUpdateSelection)
wxEND_EVENT_TABLE()

namespace
{
constexpr int PlayersTabHelpTopic = 1018;
}

qmCardEditorPlayersTab::qmCardEditorPlayersTab(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : qmEditorContainerWindow(wxS("Players"), parent, id, pos, size, style)
{
    // The child windows must exist before the appearance and help calls that follow, and before
    // SetCard, which uses the list and combo pointers unchecked.
    CreateControls();
    qmCardPaneApplyEditorAppearance(this);
    qmCardPaneSetHelpPopup(this, _("Plotweave Card Players"), _("Edit the players in this scene."),
                           PlayersTabHelpTopic);
}

void qmCardEditorPlayersTab::CreateControls()
{
    m_panel = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL);
    // Steps of 10 pixels vertically; the horizontal rate of 0 turns sideways scrolling off, so the
    // controls follow the width of the tab.
    m_panel->SetScrollRate(0, 10);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_panel->SetSizer(sizer);

    // The label is created just before the combo so that its mnemonic moves the focus there. The
    // letters P, L, A, R and E on this tab are all different; keep them so when changing a text.
    // Both labels share ID_LABEL, so a lookup by that ID can't tell them apart.
    sizer->Add(new wxStaticText(m_panel, ID_LABEL, _("&Player to add:")), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    m_playerToAdd = new wxComboBox(m_panel, ID_PLAYER_TO_ADD, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxArrayString(), wxCB_DROPDOWN);
    sizer->Add(m_playerToAdd, 0, wxEXPAND | wxALL, 5);

    sizer->Add(new wxStaticText(m_panel, ID_LABEL, _("P&layers:")), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 1, wxEXPAND | wxALL, 5);
    // Without a sort style the rows stay in the order they were appended, which lets a row number
    // serve as an index into the card's player array.
    m_players = new wxListBox(m_panel, ID_PLAYERS, wxDefaultPosition, wxDefaultSize, wxArrayString(), wxLB_SINGLE);
    row->Add(m_players, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(m_panel, ID_ADD, _("&Add")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(m_panel, ID_REMOVE, _("&Remove")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(m_panel, ID_EDIT, _("&Edit...")), 0, wxEXPAND | wxALL, 5);

    SetEditorWindow(m_panel);
}

void qmCardEditorPlayersTab::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    // Stored before the list is filled, because the change handlers act on m_card and not on a
    // card passed to them. The tab keeps a plain pointer and does not delete the card.
    m_card = card;
    if (card)
        FillFromCard(card, document);
    else
        m_players->Clear();
    Enable(card != nullptr);
}

void qmCardEditorPlayersTab::FillFromCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    m_players->Clear();
    // The combo is filled whether or not there is a card; a null document leaves it with no
    // choices but with its text.
    FillPlayerChoices(document);
    if (card)
        m_players->Append(card->GetPlayers());
}

void qmCardEditorPlayersTab::FillPlayerChoices(qmPlotweaveDocument* document)
{
    // Clearing the list must not lose what the user has typed.
    const wxString typed = m_playerToAdd->GetValue();
    m_playerToAdd->Clear();
    qmObjectsTable* characters = document ? document->GetTable(wxS("Characters")) : nullptr;
    if (characters)
    {
        // Names are gathered first and handed over in one call, and an empty table skips the call
        // altogether.
        wxArrayString names;
        for (wxList::compatibility_iterator node = characters->GetRecords().GetFirst(); node; node = node->GetNext())
            names.Add(qmPlotweaveDocument::GetCharacterName(static_cast<qmObjectWithProperties*>(node->GetData())));
        if (!names.empty())
            m_playerToAdd->Append(names);
    }
    // ChangeValue, unlike SetValue, sends no text event, so restoring the text does not look like
    // typing.
    m_playerToAdd->ChangeValue(typed);
}

void qmCardEditorPlayersTab::Refresh()
{
    // The tab's card is the view's open card (the pane sets load only that one); reloading the tab's own
    // card keeps the list and the card the changes act on the same.
    FillFromCard(m_card, qmCardPaneFindDocument(this));
}

int qmCardEditorPlayersTab::FindPlayer(const wxString& name) const
{
    // The false asks for a comparison without regard to case: with "Anna" in row 0, a search for
    // "anna" gives 0.
    return m_players->FindString(name, false);
}

qmPlotweaveDocument* qmCardEditorPlayersTab::BeginPlayerChange(const wxString& commandName)
{
    // Both checks come before anything is committed or submitted, so a null result means nothing
    // has changed and the caller must leave the list alone too.
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document || !m_card)
        return nullptr;
    qmPlotweaveLevel* level = qmCardViewGetCurrentLevel(document);
    // Pending edits are committed before the card is copied. The copy then holds them, and undoing
    // the player change does not take them away as well.
    if (qmPlotweaveViewLink* view = document->GetViewLink())
        view->CommitCardEdits();
    // The change is made on the card after this; the command keeps the card as it was.
    document->SubmitCardChange(level, m_card, new qmPlotweaveCard(*m_card), commandName, true);
    return document;
}

void qmCardEditorPlayersTab::EndPlayerChange(qmPlotweaveDocument* document)
{
    // Called after the list and the card have both been changed. It takes the document Begin
    // returned, which must not be null.
    document->Modify(true);
    document->SetPendingRefresh(true);
}

void qmCardEditorPlayersTab::OnAddPlayer(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = m_playerToAdd->GetValue();
    // A duplicate is dropped silently here. The combo keeps its text after an add, so a second
    // click on Add ends at this test and creates no empty undo step.
    if (name.empty() || FindPlayer(name) != wxNOT_FOUND)
        return;
    qmPlotweaveDocument* document = BeginPlayerChange(_("Add Player"));
    if (!document)
        return;
    m_players->Append(name);
    m_card->GetPlayers().Add(name);
    EndPlayerChange(document);
}

void qmCardEditorPlayersTab::OnRemovePlayer(wxCommandEvent& WXUNUSED(event))
{
    const int index = m_players->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    qmPlotweaveDocument* document = BeginPlayerChange(_("Remove Player"));
    if (!document)
        return;
    // The same index is removed from both sides: removing row 1 of A, B, C leaves A, C in the list
    // and in the card. The bounds test keeps RemoveAt from running past a shorter array.
    m_players->Delete(index);
    wxArrayString& players = m_card->GetPlayers();
    if (index < static_cast<int>(players.size()))
        players.RemoveAt(index);
    EndPlayerChange(document);
}

void qmCardEditorPlayersTab::OnEditPlayer(wxCommandEvent& WXUNUSED(event))
{
    const int index = m_players->GetSelection();
    if (index == wxNOT_FOUND || !m_card)
        return;
    const wxString oldName = m_players->GetString(index);
    wxWindow* top = wxGetTopLevelParent(this);
    const wxString newName = wxGetTextFromUser(_("New name:"), _("Edit Player"), oldName, top, wxDefaultCoord,
                                               wxDefaultCoord, true);
    // wxGetTextFromUser returns an empty string on Cancel, so cancelling and clearing the name
    // both end here, as does an unchanged name. No command has been submitted yet.
    if (newName.empty() || newName == oldName)
        return;
    if (FindPlayer(newName) != wxNOT_FOUND)
    {
        wxMessageBox(_("Sorry, this name has already been added."), _("Edit Player"), wxOK | wxICON_INFORMATION,
                     top);
        return;
    }
    qmPlotweaveDocument* document = BeginPlayerChange(_("Edit Player"));
    if (!document)
        return;
    // The name is replaced in place, so the player keeps its position in the list and in the card.
    m_players->SetString(index, newName);
    wxArrayString& players = m_card->GetPlayers();
    if (index < static_cast<int>(players.size()))
        players[index] = newName;
    EndPlayerChange(document);
}

void qmCardEditorPlayersTab::OnUpdateAdd(wxUpdateUIEvent& event)
{
    // Tests for text only; whether the name is already listed is left to OnAddPlayer.
    event.Enable(!m_playerToAdd->GetValue().empty());
}

void qmCardEditorPlayersTab::OnUpdateSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_players->GetSelection() != wxNOT_FOUND);
}
