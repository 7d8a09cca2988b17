// The spelling dialog of the outline, the notebook, the journal and the scrapbook: the common spelling
// dialog that, before it asks about a word, brings the place holding the word into view.
//
// Contract: the caller says where the text under examination lives before passing it to the engine:
// SetCardLocation for a card's summary, content or annotation, SetPlaceLocation for a notebook page, a
// journal entry or a text scrap. Showing a place is done by the tool that owns it, through a shower
// installed per kind (qmSetSpellingLocationShower); a kind without one shows nothing. The engine owns the
// dialog while it is its user interface, and deletes it when given none.
#pragma once

#include "spelling/spellingcheckdialog.h"

class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveSpellingCheckDialog;

class qmPlotweaveSpellingCheckDialog : public pvSpellingCheckDialog
{
    wxDECLARE_CLASS(qmPlotweaveSpellingCheckDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PLOTWEAVE_SPELLING_DIALOG = 25000,
        // The help topic of the dialog.
        HELP_TOPIC_SPELLING = 1108
    };
    enum LocationKind
    {
        LocationNone = 0,
        LocationCard = 1,
        LocationNotebookPage = 2,
        LocationJournalEntry = 3,
        LocationScrap = 4
    };
    // The card fields a card location names.
    enum CardField
    {
        CardFieldSummary = 1,
        CardFieldContent = 2,
        CardFieldAnnotation = 3
    };

    qmPlotweaveSpellingCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine = nullptr,
                                   wxWindowID id = ID_PLOTWEAVE_SPELLING_DIALOG,
                                   const wxString& title = _("Spell-Checker"), const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxSize(267, 185),
                                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    void SetCardLocation(qmPlotweaveCard* card, int cardField, qmPlotweaveDocument* document, int noteIndex);
    // A notebook page (its number as decimal text), a journal entry (its date as text) or a text scrap
    // (the scrap's document as object).
    void SetPlaceLocation(int kind, const wxString& placeText, wxObject* scrap = nullptr);

    // Brings the place of the text into view through the shower installed for its kind.
    void ShowWordLocation() override;
    void ShowContext() { ShowWordLocation(); }
    // The place first, then the word and the user's answer.
    int AskUser(const wxString& word) override;

    int GetLocationKind() const { return m_locationKind; }
    qmPlotweaveCard* GetCard() const { return m_card; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }
    int GetCardField() const { return m_cardField; }
    int GetNoteIndex() const { return m_noteIndex; }
    const wxString& GetPlaceText() const { return m_placeText; }
    wxObject* GetScrap() const { return m_scrap; }

private:
    void OnHelp(wxCommandEvent& event);

    int m_locationKind = LocationNone;
    qmPlotweaveCard* m_card = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    int m_cardField = CardFieldSummary;
    int m_noteIndex = 0;
    wxString m_placeText;
    wxObject* m_scrap = nullptr;
};

// Shows the place a dialog's location names. The outline editor installs the card kind; the notebook,
// the journal and the scrapbook install theirs. Null removes a shower; the previous one is returned.
using qmSpellingLocationShower = void (*)(const qmPlotweaveSpellingCheckDialog& dialog);
qmSpellingLocationShower qmSetSpellingLocationShower(int kind, qmSpellingLocationShower shower);
