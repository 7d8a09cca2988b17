/*
 * Shows a document's pockets and writes edits straight into its model. A command typically
 * resolves the current pocket name to a track, changes the track or its cards and then brings the
 * controls into line. Row i of the card list stands for card i of the pocket, so a change on one
 * side has to be matched on the other before a selection or check is read again. Changes the code
 * makes to the description box and to card labels run under m_updating, which keeps their events
 * from being taken for user input. Update handlers enable the buttons separately, at idle time.
 */
#include "outline/structure/pocketdialog.h"

#include "outline/model/clipboard.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/structure/structurehelp.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <vector>

wxIMPLEMENT_CLASS(qmPocketDialog, wxScrollingDialog);

// The card list has separate entries for highlighting a row and for ticking its box, because
// wxCheckListBox reports them as different events. Only highlighting changes which card the
// description box shows.
wxBEGIN_EVENT_TABLE(qmPocketDialog, wxScrollingDialog)
    EVT_LISTBOX(qmPocketDialog::ID_CARD_LIST, qmPocketDialog::OnCardSelected)
    EVT_CHOICE(qmPocketDialog::ID_POCKET_LIST, qmPocketDialog::OnPocketSelected)
    EVT_BUTTON(qmPocketDialog::ID_NEW_POCKET, qmPocketDialog::OnNewPocket)
    EVT_BUTTON(qmPocketDialog::ID_EDIT_POCKET, qmPocketDialog::OnEditPocket)
    EVT_BUTTON(qmPocketDialog::ID_DELETE_POCKET, qmPocketDialog::OnDeletePocket)
    EVT_CHECKLISTBOX(qmPocketDialog::ID_CARD_LIST, qmPocketDialog::OnCardToggled)
    EVT_UPDATE_UI(qmPocketDialog::ID_CARD_LIST, qmPocketDialog::OnUpdateCardList)
    EVT_BUTTON(qmPocketDialog::ID_NEW_CARD, qmPocketDialog::OnNewCard)
    EVT_UPDATE_UI(qmPocketDialog::ID_NEW_CARD, qmPocketDialog::OnUpdateNewCard)
    EVT_BUTTON(qmPocketDialog::ID_DELETE_CARDS, qmPocketDialog::OnDeleteCards)
    EVT_UPDATE_UI(qmPocketDialog::ID_DELETE_CARDS, qmPocketDialog::OnUpdateDeleteCards)
    EVT_BUTTON(qmPocketDialog::ID_SELECT_ALL, qmPocketDialog::OnSelectAll)
    EVT_UPDATE_UI(qmPocketDialog::ID_SELECT_ALL, qmPocketDialog::OnUpdateSelectAll)
    EVT_BUTTON(qmPocketDialog::ID_COPY_TO_CLIPBOARD, qmPocketDialog::OnCopyToClipboard)
    EVT_UPDATE_UI(qmPocketDialog::ID_COPY_TO_CLIPBOARD, qmPocketDialog::OnUpdateCopyToClipboard)
    EVT_BUTTON(qmPocketDialog::ID_MOVE_TO_CLIPBOARD, qmPocketDialog::OnMoveToClipboard)
    EVT_UPDATE_UI(qmPocketDialog::ID_MOVE_TO_CLIPBOARD, qmPocketDialog::OnUpdateMoveToClipboard)
    EVT_BUTTON(qmPocketDialog::ID_COPY_FROM_CLIPBOARD, qmPocketDialog::OnCopyFromClipboard)
    EVT_UPDATE_UI(qmPocketDialog::ID_COPY_FROM_CLIPBOARD, qmPocketDialog::OnUpdateCopyFromClipboard)
    EVT_TEXT(qmPocketDialog::ID_DESCRIPTION, qmPocketDialog::OnDescriptionChanged)
    EVT_UPDATE_UI(qmPocketDialog::ID_DESCRIPTION, qmPocketDialog::OnUpdateDescription)
    EVT_BUTTON(qmPocketDialog::ID_INSERT, qmPocketDialog::OnInsert)
    EVT_UPDATE_UI(qmPocketDialog::ID_INSERT, qmPocketDialog::OnUpdateInsert)
    EVT_BUTTON(wxID_HELP, qmPocketDialog::OnHelp)
wxEND_EVENT_TABLE()

void RenumberPocketCards(qmPlotweaveTrack* pocket)
{
    // A null pocket is accepted and ignored. Otherwise the list order decides the numbers,
    // whatever the cards held before: columns 0, 1, 4 left after a deletion become 0, 1, 2.
    if (!pocket)
        return;
    int index = 0;
    for (qmPlotweaveCardList::compatibility_iterator node = pocket->GetCards().GetFirst(); node; node = node->GetNext())
    {
        node->GetData()->SetColumn(index++);
        node->GetData()->SetRow(0);
    }
}

qmPocketDialog::qmPocketDialog() = default;

qmPocketDialog::qmPocketDialog(bool insertMode, qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_document(document), m_insertMode(insertMode)
{
    // The initialiser list has to set m_document before this call, since Create builds the
    // controls and fills the pocket list from the document at once. After the default constructor
    // the document is null, so Create then shows no pockets.
    Create(insertMode, parent, id, caption, pos, size, style);
}

qmPocketDialog::~qmPocketDialog() = default;

bool qmPocketDialog::Create(bool insertMode, wxWindow* parent, wxWindowID id, const wxString& caption,
                            const wxPoint& pos, const wxSize& size, long style)
{
    m_insertMode = insertMode;
    // Set before the window exists, because the context-help style has to be known at creation.
    // wxWS_EX_BLOCK_EVENTS stops command events that the dialog does not consume, such as the
    // skipped check toggle, from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // Fitting comes after CreateControls because the sizers can only be measured once the children
    // are in them.
    qmFitStructureDialog(this);
    return true;
}

// Builds the children from top to bottom in reading order, which also makes the Tab order, then
// adapts them to the mode and loads the first pocket. It needs the window to exist, so Create
// calls it only after the base class has succeeded.
void qmPocketDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);
    qmAddStructureHeading(this, body, _("Pockets"), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    m_explanationText = new wxStaticText(this, wxID_STATIC, _("Store your uncategorised cards in pockets."));
    body->Add(m_explanationText, 0, wxALIGN_LEFT | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("&Pockets:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    wxBoxSizer* pocketRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(pocketRow, 0, wxEXPAND);
    m_pocketList = new wxChoice(this, ID_POCKET_LIST, wxDefaultPosition, wxSize(300, -1));
    qmSetStructureControlHelp(m_pocketList, _("Select a pocket."));
    pocketRow->Add(m_pocketList, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    qmAddStructureButtons(this, pocketRow,
                          {{ID_NEW_POCKET, _("&Add"), _("Click to add a new pocket.")},
                           {ID_EDIT_POCKET, _("&Edit"), _("Click to edit the selected pocket name.")},
                           {ID_DELETE_POCKET, _("&Delete"), _("Click to delete the selected pocket.")}},
                          wxALIGN_CENTER_VERTICAL | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("&Cards:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    wxBoxSizer* cardRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(cardRow, 1, wxEXPAND);
    // Two kinds of marking live side by side here. The single highlighted row picks the card whose
    // description is edited, while the check boxes, any number of them, pick the cards for the
    // delete, clipboard and insert commands.
    m_cardList = new wxCheckListBox(this, ID_CARD_LIST, wxDefaultPosition, wxSize(300, -1), 0, nullptr, wxLB_SINGLE);
    qmSetStructureControlHelp(m_cardList, _("The cards in the current pocket."));
    cardRow->Add(m_cardList, 1, wxEXPAND | wxALL, 5);
    wxBoxSizer* cardButtons = new wxBoxSizer(wxVERTICAL);
    cardRow->Add(cardButtons, 0, wxALL, 0);
    qmAddStructureButtons(this, cardButtons,
                          {{ID_NEW_CARD, _("&New Card"), _("Add a new card to the current pocket.")},
                           {ID_DELETE_CARDS, _("De&lete Cards"), _("Delete the checked cards.")},
                           {ID_SELECT_ALL, _("&Select All"), _("Select all cards.")}},
                          wxEXPAND | wxALL, 5);
    cardButtons->AddSpacer(5);
    qmAddStructureButtons(
        this, cardButtons,
        {{ID_COPY_TO_CLIPBOARD, _("Copy &To Clipboard"), _("Copy selected cards to the internal clipboard.")},
         {ID_MOVE_TO_CLIPBOARD, _("Move &To Clipboard"), _("Move the selected cards to the internal clipboard.")},
         {ID_COPY_FROM_CLIPBOARD, _("Copy &From Clipboard"), _("Copy the clipboard contents to this pocket.")}},
        wxEXPAND | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("Card &Description:")), 0,
              wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_descriptionBox = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(-1, 100),
                                      wxTE_MULTILINE | wxTE_RICH2);
    qmSetStructureControlHelp(m_descriptionBox, _("The current card description."));
    body->Add(m_descriptionBox, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer();
    // Closing through wxID_CANCEL rolls nothing back: edits have reached the model by then, and
    // IsModified still reports them.
    qmAddStructureButtons(this, buttons,
                          {{ID_INSERT, _("&Insert"), _("Insert the selected cards into the project.")},
                           {wxID_CANCEL, _("Close"), _("Close the dialog.")},
                           {wxID_HELP, _("&Help"), _("Click for help on this dialog.")}},
                          wxALL, 5);
    // The mode decides which button Enter triggers: Insert when the caller wants cards, Close when
    // the dialog is only used for managing pockets.
    if (m_insertMode)
    {
        qmSetStructureDefaultButton(this, ID_INSERT);
        m_explanationText->SetLabel(_("Check the cards you wish to insert into the project."));
    }
    else
    {
        // The button row is the same in both modes, so Insert is created first and hidden here.
        if (wxWindow* insert = FindWindow(ID_INSERT))
            insert->Hide();
        qmSetStructureDefaultButton(this, wxID_CANCEL);
    }
    // Loading waits until this point because selecting a pocket also fills the card list and the
    // description box, which must already exist.
    FillPocketList();
    SelectFirstPocket();
}

qmPlotweaveTrack* qmPocketDialog::FindPocket(const wxString& name) const
{
    // An empty name means "no pocket" throughout the dialog, so it is answered with null before
    // the search and a track without a name is not found.
    if (!m_document || name.empty())
        return nullptr;
    // Exact and case-sensitive, the first match.
    for (qmPlotweaveTrackList::compatibility_iterator node = m_document->GetPockets().GetTracks().GetFirst(); node;
         node = node->GetNext())
        if (node->GetData()->GetName() == name)
            return node->GetData();
    return nullptr;
}

qmPlotweaveTrack* qmPocketDialog::GetCurrentPocket() const
{
    // The lookup runs afresh on each call, so a pocket deleted meanwhile gives null instead of a
    // dangling pointer. Callers therefore test the result before using it.
    return FindPocket(m_currentPocketName);
}

qmPlotweaveCard* qmPocketDialog::GetCurrentCard() const
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    if (!pocket || !m_cardList)
        return nullptr;
    // The row number doubles as the card's position in the pocket. The upper bound covers a list
    // that is longer than the pocket: with 3 cards, row 3 gives null, where Item would have no
    // node to return.
    const int selection = m_cardList->GetSelection();
    if (selection == wxNOT_FOUND || selection >= pocket->GetCardCount())
        return nullptr;
    return pocket->GetCards().Item(selection)->GetData();
}

bool qmPocketDialog::GetCheckedIndexes(wxArrayInt& indexes) const
{
    // The result only tells whether there was a pocket name and a list to ask; true with no
    // indexes added is possible, so callers check for emptiness themselves. Indexes are appended,
    // so the array should come in empty.
    if (m_currentPocketName.empty() || !m_cardList)
        return false;
    for (unsigned int i = 0; i < m_cardList->GetCount(); ++i)
        if (m_cardList->IsChecked(i))
            indexes.Add(static_cast<int>(i));
    return true;
}

bool qmPocketDialog::GetCheckedCards(qmPlotweaveCardList& cards) const
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    wxArrayInt indexes;
    if (!pocket || !GetCheckedIndexes(indexes))
        return false;
    // One walk over the pocket: the indexes are ascending.
    size_t next = 0;
    // With rows 1 and 3 checked in a pocket of five cards, index 1 matches indexes[0] and index 3
    // matches indexes[1]; next is then 2 and the walk stops before the last card.
    int index = 0;
    for (qmPlotweaveCardList::compatibility_iterator node = pocket->GetCards().GetFirst();
         node && next < indexes.GetCount(); node = node->GetNext(), ++index)
        if (indexes[next] == index)
        {
            cards.Append(node->GetData());
            ++next;
        }
    return true;
}

bool qmPocketDialog::HasNamedPocketWithChecks() const
{
    wxArrayInt indexes;
    // Looks at the name and the check boxes only, without searching the document, which keeps it
    // cheap for the update handlers that call it again and again.
    return GetCheckedIndexes(indexes) && !indexes.IsEmpty();
}

void qmPocketDialog::DeleteCheckedCards()
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    qmPlotweaveCardList cards;
    if (!pocket || !GetCheckedCards(cards) || cards.IsEmpty())
        return;
    // The checked cards were gathered into a separate list first, so deleting one does not disturb
    // the list being walked. Row numbers could not be used directly here, as they shift with the
    // first deletion.
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        pocket->DeleteCard(node->GetData());
    // Closes the gaps the deleted cards left in the columns. OnNewCard relies on this when it
    // takes the card count as the next free column.
    RenumberPocketCards(pocket);
    SetModified(true);
    // Refilling makes rows and cards agree again and drops the old checks, which would otherwise
    // sit on the wrong cards.
    FillCardList();
    SelectFirstCard();
}

void qmPocketDialog::CopyCheckedCardsToClipboard()
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    qmPlotweaveCardList cards;
    if (!pocket || !GetCheckedCards(cards) || cards.IsEmpty())
        return;
    qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();
    // Clearing waits until there is certainly something to copy, so a call with nothing checked
    // leaves the earlier clipboard contents alone.
    clipboard.Clear();
    qmPlotweaveTrack* track = new qmPlotweaveTrack(*pocket);
    clipboard.AddTrack(track);
    // The clipboard gets cards of its own, so later edits or deletions in the pocket do not reach
    // them. OnMoveToClipboard depends on that.
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        track->GetCards().Append(new qmPlotweaveCard(*node->GetData()));
    clipboard.SetCopyTimeNow();
}

void qmPocketDialog::FillPocketList()
{
    if (!m_pocketList)
        return;
    // Clearing also drops the selection, so a caller has to select a pocket afterwards, as
    // CreateControls and OnDeletePocket do with SelectFirstPocket.
    m_pocketList->Clear();
    if (!m_document)
        return;
    wxArrayString names;
    m_document->GetPockets().GetTrackNames(names);
    if (!names.IsEmpty())
        m_pocketList->Append(names);
}

void qmPocketDialog::FillCardList()
{
    if (!m_cardList)
        return;
    // The list is emptied before the pocket is looked up, so without a current pocket it ends up
    // blank rather than showing the previous pocket's cards. Checks and selection are lost as
    // well.
    m_cardList->Clear();
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    if (!pocket)
        return;
    wxArrayString labels;
    for (qmPlotweaveCardList::compatibility_iterator node = pocket->GetCards().GetFirst(); node; node = node->GetNext())
        labels.Add(GetCardLabel(node->GetData()));
    if (!labels.IsEmpty())
        m_cardList->Append(labels);
}

wxString qmPocketDialog::GetCardLabel(const qmPlotweaveCard* card)
{
    // A null card and a card whose excerpt comes out empty both get the placeholder text, so that
    // the row stays recognisable in the list.
    const wxString label = card ? MakeTextExcerpt(card->GetSummary(), 80) : wxString();
    return label.empty() ? _("(No description)") : label;
}

void qmPocketDialog::ShowCurrentCard()
{
    if (!m_descriptionBox)
        return;
    // SetValue sends a text event just as typing does. Without the flag, OnDescriptionChanged
    // would write the summary back to the card and mark the document modified merely because a
    // card was shown.
    m_updating = true;
    if (qmPlotweaveCard* card = GetCurrentCard())
    {
        m_descriptionBox->SetValue(card->GetSummary());
        // The box is enabled by its update handler only at the next idle time, and GTK gives no focus to
        // a disabled control: enable it first, so that typing after New Card reaches the new card.
        m_descriptionBox->Enable();
        m_descriptionBox->SetFocus();
    }
    else
        m_descriptionBox->SetValue(wxEmptyString);
    m_updating = false;
}

void qmPocketDialog::ShowFirstCardOfList()
{
    // Setting the selection from code sends no event, so the card has to be shown explicitly. For
    // an empty list that call finds no card and blanks the description box.
    if (m_cardList && m_cardList->GetCount() > 0)
        m_cardList->SetSelection(0);
    ShowCurrentCard();
}

void qmPocketDialog::SelectFirstPocket()
{
    if (!m_pocketList || m_pocketList->IsEmpty())
        return;
    // The name goes first, because FillCardList finds the pocket through it.
    m_currentPocketName = m_pocketList->GetString(0);
    m_pocketList->SetSelection(0);
    FillCardList();
    ShowFirstCardOfList();
}

void qmPocketDialog::SelectFirstCard()
{
    ShowFirstCardOfList();
}

bool qmPocketDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmPocketDialog::OnCardSelected(wxCommandEvent& WXUNUSED(event))
{
    if (!m_updating)
        ShowCurrentCard();
}

void qmPocketDialog::OnPocketSelected(wxCommandEvent& WXUNUSED(event))
{
    // From here on the other commands work on this pocket. The checks made in the previous one are
    // not kept, since the card list is rebuilt.
    m_currentPocketName = m_pocketList->GetStringSelection();
    FillCardList();
    ShowFirstCardOfList();
}

void qmPocketDialog::OnNewPocket(wxCommandEvent& WXUNUSED(event))
{
    if (!m_document)
        return;
    // wxGetTextFromUser returns an empty string on Cancel too, so cancelling and entering nothing
    // both end the command.
    const wxString name = wxGetTextFromUser(_("Please enter a new pocket name"), _("New Pocket"), wxEmptyString, this);
    if (name.empty())
        return;
    // Names have to be unique because pockets are found by name alone: of two equal ones only the
    // first could be reached. The comparison is case-sensitive, so "Ideas" and "ideas" may exist
    // together.
    if (FindPocket(name))
    {
        wxMessageBox(_("A pocket with this name already exists. Please choose another name."), _("New Pocket"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    qmPlotweaveTrack* pocket = new qmPlotweaveTrack;
    pocket->SetName(name);
    // The track has to be in the document before FillCardList runs, as that looks the new pocket
    // up by its name.
    m_document->GetPockets().AddTrack(pocket);
    m_pocketList->Append(name);
    m_pocketList->SetSelection(m_pocketList->GetCount() - 1);
    m_currentPocketName = name;
    FillCardList();
    SelectFirstCard();
    SetModified(true);
}

void qmPocketDialog::OnEditPocket(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    if (!pocket)
        return;
    const wxString name =
        wxGetTextFromUser(_("Please edit the pocket name"), _("Edit Pocket"), m_currentPocketName, this);
    if (name.empty())
        return;
    // Keeping the old name is allowed; without the first test the pocket would collide with
    // itself.
    if (name != m_currentPocketName && FindPocket(name))
    {
        wxMessageBox(_("A pocket with this name already exists. Please choose another name."), _("Edit Pocket"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Once the track is renamed, the old m_currentPocketName no longer finds it, so the name has
    // to be updated below before another lookup.
    pocket->SetName(name);
    const int selection = m_pocketList->GetSelection();
    if (selection != wxNOT_FOUND)
    {
        m_updating = true;
        m_pocketList->SetString(selection, name);
        m_pocketList->SetSelection(selection);
        m_updating = false;
        m_currentPocketName = name;
    }
    else
        m_currentPocketName.clear();
    SetModified(true);
}

void qmPocketDialog::OnDeletePocket(wxCommandEvent& WXUNUSED(event))
{
    if (m_currentPocketName.empty() || m_pocketList->GetSelection() == wxNOT_FOUND)
        return;
    const int answer = wxMessageBox(wxString::Format(_("Delete pocket %s and all its cards?"), m_currentPocketName),
                                    _("Delete Pocket"), wxYES_NO | wxICON_QUESTION, this);
    // Only Yes deletes: Escape closes the question as Cancel, which is a No too.
    if (answer != wxYES)
        return;
    // A pocket found here also proves that m_document is set, since FindPocket returns null
    // without one.
    if (qmPlotweaveTrack* pocket = GetCurrentPocket())
    {
        m_document->GetPockets().DeleteTrack(pocket);
        SetModified(true);
    }
    FillPocketList();
    SelectFirstPocket();
}

void qmPocketDialog::OnCardToggled(wxCommandEvent& event)
{
    // Ticking a box changes nothing in the model. The checks are read from the control when a
    // command needs them.
    event.Skip();
}

void qmPocketDialog::OnUpdateCardList(wxUpdateUIEvent& WXUNUSED(event))
{
}

void qmPocketDialog::OnNewCard(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    if (!pocket)
        return;
    qmPlotweaveCard* card = new qmPlotweaveCard;
    // The count is taken before the card is appended, which gives the next free column: a pocket
    // with columns 0 to 2 has three cards, so the new one gets 3.
    card->SetColumn(pocket->GetCardCount());
    card->SetRow(0);
    pocket->GetCards().Append(card);
    // One blank row is added instead of refilling the list, so checks on the other cards survive.
    // OnDescriptionChanged gives the row its label once the user types.
    m_cardList->Append(wxEmptyString);
    m_cardList->SetSelection(m_cardList->GetCount() - 1);
    ShowCurrentCard();
    SetModified(true);
}

void qmPocketDialog::OnUpdateNewCard(wxUpdateUIEvent& event)
{
    event.Enable(!m_currentPocketName.empty());
}

void qmPocketDialog::OnDeleteCards(wxCommandEvent& WXUNUSED(event))
{
    if (!GetCurrentPocket())
        return;
    if (wxMessageBox(_("Delete checked cards?"), _("Delete Cards"), wxYES_NO | wxICON_QUESTION, this) != wxNO)
        DeleteCheckedCards();
}

void qmPocketDialog::OnUpdateDeleteCards(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentPocket() && HasNamedPocketWithChecks());
}

void qmPocketDialog::OnSelectAll(wxCommandEvent& WXUNUSED(event))
{
    if (m_currentPocketName.empty())
        return;
    // "Select" means ticking the boxes here; the highlighted row and the description box stay as
    // they are.
    for (unsigned int i = 0; i < m_cardList->GetCount(); ++i)
        m_cardList->Check(i, true);
}

void qmPocketDialog::OnUpdateSelectAll(wxUpdateUIEvent& event)
{
    event.Enable(!m_currentPocketName.empty());
}

void qmPocketDialog::OnCopyToClipboard(wxCommandEvent& WXUNUSED(event))
{
    CopyCheckedCardsToClipboard();
}

void qmPocketDialog::OnUpdateCopyToClipboard(wxUpdateUIEvent& event)
{
    event.Enable(HasNamedPocketWithChecks());
}

void qmPocketDialog::OnMoveToClipboard(wxCommandEvent& WXUNUSED(event))
{
    // Copying has to come first, because deleting destroys the checked cards and clears the checks
    // that both steps read.
    CopyCheckedCardsToClipboard();
    DeleteCheckedCards();
}

void qmPocketDialog::OnUpdateMoveToClipboard(wxUpdateUIEvent& event)
{
    event.Enable(HasNamedPocketWithChecks());
}

void qmPocketDialog::OnCopyFromClipboard(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveTrack* pocket = GetCurrentPocket();
    const qmPlotweaveClipboard& clipboard = qmGetPlotweaveServices().GetCardClipboard();
    if (!pocket || clipboard.IsEmpty())
        return;
    // Cards from however many tracks the clipboard holds are strung together at the end of the
    // current pocket. They are copied and the clipboard is not emptied, so the same contents can
    // be pasted again.
    for (qmPlotweaveTrackList::compatibility_iterator track = clipboard.GetTracks().GetFirst(); track;
         track = track->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator node = track->GetData()->GetCards().GetFirst(); node;
             node = node->GetNext())
            pocket->GetCards().Append(new qmPlotweaveCard(*node->GetData()));
    // The copies arrive with the columns they had at their source, which may clash with those in
    // this pocket. With two cards here and one pasted from column 5, the result is 0, 1, 2.
    RenumberPocketCards(pocket);
    SetModified(true);
    FillCardList();
    SelectFirstCard();
}

void qmPocketDialog::OnUpdateCopyFromClipboard(wxUpdateUIEvent& event)
{
    // Only the clipboard is asked here; the handler itself returns when there is no current
    // pocket.
    event.Enable(!qmGetPlotweaveServices().GetCardClipboard().IsEmpty());
}

void qmPocketDialog::OnDescriptionChanged(wxCommandEvent& WXUNUSED(event))
{
    // Skips the text events that ShowCurrentCard causes, so what follows handles real edits only.
    if (m_updating)
        return;
    qmPlotweaveCard* card = GetCurrentCard();
    if (!card)
        return;
    // The card is updated with each change to the text, so there is no separate save step when
    // another card is selected or the dialog closes.
    card->SetSummary(m_descriptionBox->GetValue());
    const int selection = m_cardList->GetSelection();
    if (selection != wxNOT_FOUND)
    {
        // Should replacing the row text report a selection, OnCardSelected ignores it under this
        // flag; otherwise it would reset the description box while the user is typing.
        m_updating = true;
        m_cardList->SetString(selection, GetCardLabel(card));
        m_updating = false;
    }
    SetModified(true);
}

void qmPocketDialog::OnUpdateDescription(wxUpdateUIEvent& event)
{
    // Typing is only possible while a card is highlighted, as the text would have nowhere to go.
    event.Enable(GetCurrentCard() != nullptr);
}

void qmPocketDialog::OnInsert(wxCommandEvent& WXUNUSED(event))
{
    // Nothing is inserted here. The checks stay in the list control after the dialog ends, so the
    // caller can still fetch the cards while the dialog object exists.
    SetReturnCode(ID_INSERT);
    EndDialog(ID_INSERT);
}

void qmPocketDialog::OnUpdateInsert(wxUpdateUIEvent& event)
{
    event.Enable(HasNamedPocketWithChecks());
}

void qmPocketDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
