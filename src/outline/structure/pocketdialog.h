// The pockets dialog: pockets are the named tracks of the document's pocket level, holding cards that have
// no place in the outline yet. The dialog creates, renames and deletes pockets and creates, describes,
// deletes, checks, copies to and from the card clipboard and moves out their cards, working on the model
// directly (nothing is undoable). IsModified tells the caller the document changed.
//
// In insert mode the user checks cards and presses "&Insert", which ends the dialog with ID_INSERT; the
// caller takes GetCheckedCards (the cards themselves), places copies and then calls DeleteCheckedCards.
// The dialog keeps no pointer to a pocket or a card: each command looks them up by the current pocket name
// (exact, case-sensitive) and the list's selection and check boxes.
#pragma once

#include "dialogs/scrollingdialog.h"

#include "outline/model/outlinemodel.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>

class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxCheckListBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxUpdateUIEvent;
class qmPlotweaveDocument;

// Gives each card of the pocket, in order, its index as column and track index 0.
void RenumberPocketCards(qmPlotweaveTrack* pocket);

class qmPocketDialog : public wxScrollingDialog
{
public:
    enum
    {
        ID_POCKET_DIALOG = 1500,
        ID_POCKET_LIST = 1501,
        ID_NEW_POCKET = 1502,
        ID_EDIT_POCKET = 1503,
        ID_DELETE_POCKET = 1504,
        ID_CARD_LIST = 1505,
        ID_NEW_CARD = 1506,
        ID_DELETE_CARDS = 1507,
        ID_SELECT_ALL = 1508,
        ID_MOVE_TO_CLIPBOARD = 1509,
        ID_COPY_FROM_CLIPBOARD = 1510,
        ID_DESCRIPTION = 1511,
        ID_COPY_TO_CLIPBOARD = 1512,
        ID_INSERT = 1513,
        HELP_TOPIC = 1095
    };

    qmPocketDialog();
    qmPocketDialog(bool insertMode, qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id = ID_POCKET_DIALOG,
                   const wxString& caption = _("Plotweave Pockets"), const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~qmPocketDialog() override;

    bool Create(bool insertMode, wxWindow* parent, wxWindowID id = ID_POCKET_DIALOG,
                const wxString& caption = _("Plotweave Pockets"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    // Appends the checked cards themselves (not copies) in list order; false without a current pocket.
    bool GetCheckedCards(qmPlotweaveCardList& cards) const;
    bool GetSelectedCards(qmPlotweaveCardList& cards) const { return GetCheckedCards(cards); }
    // Removes and destroys the checked cards, renumbers the pocket and refills the list.
    void DeleteCheckedCards();
    // Copies the current pocket's properties and full copies of its checked cards to the card clipboard.
    void CopyCheckedCardsToClipboard();

    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    bool GetInsertMode() const { return m_insertMode; }
    const wxString& GetCurrentPocketName() const { return m_currentPocketName; }

    qmPlotweaveTrack* GetCurrentPocket() const;
    qmPlotweaveCard* GetCurrentCard() const;
    // False when the current pocket name is empty; else the checked indexes in ascending order.
    bool GetCheckedIndexes(wxArrayInt& indexes) const;
    void FillPocketList();
    void FillCardList();
    static wxString GetCardLabel(const qmPlotweaveCard* card);
    void ShowCurrentCard();
    void SelectFirstPocket();
    void SelectFirstCard();
    static bool ShowToolTips();

    void OnCardSelected(wxCommandEvent& event);
    void OnPocketSelected(wxCommandEvent& event);
    void OnNewPocket(wxCommandEvent& event);
    void OnEditPocket(wxCommandEvent& event);
    void OnDeletePocket(wxCommandEvent& event);
    void OnCardToggled(wxCommandEvent& event);
    void OnUpdateCardList(wxUpdateUIEvent& event);
    void OnNewCard(wxCommandEvent& event);
    void OnUpdateNewCard(wxUpdateUIEvent& event);
    void OnDeleteCards(wxCommandEvent& event);
    void OnUpdateDeleteCards(wxUpdateUIEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);
    void OnCopyToClipboard(wxCommandEvent& event);
    void OnUpdateCopyToClipboard(wxUpdateUIEvent& event);
    void OnMoveToClipboard(wxCommandEvent& event);
    void OnUpdateMoveToClipboard(wxUpdateUIEvent& event);
    void OnCopyFromClipboard(wxCommandEvent& event);
    void OnUpdateCopyFromClipboard(wxUpdateUIEvent& event);
    void OnDescriptionChanged(wxCommandEvent& event);
    void OnUpdateDescription(wxUpdateUIEvent& event);
    void OnInsert(wxCommandEvent& event);
    void OnUpdateInsert(wxUpdateUIEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    // The pocket level's track of that exact name, or null.
    qmPlotweaveTrack* FindPocket(const wxString& name) const;
    // True when the current pocket name is set and at least one entry is checked.
    bool HasNamedPocketWithChecks() const;
    // Selects the card list's first entry and shows the card.
    void ShowFirstCardOfList();

    wxStaticText* m_explanationText = nullptr;
    wxChoice* m_pocketList = nullptr;
    wxCheckListBox* m_cardList = nullptr;
    wxTextCtrl* m_descriptionBox = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    wxString m_currentPocketName;
    bool m_modified = false;
    bool m_updating = false;
    bool m_insertMode = false;

    wxDECLARE_CLASS(qmPocketDialog);
    wxDECLARE_EVENT_TABLE();
};
