// The card editor's annotation tab: the notes pane over the notes of the card shown in the card editor
// panes. Every structural change of the notes (adding, deleting, picture changes) is one undoable card
// change: the tab commits the view's pending edits, snapshots the whole card and submits the snapshot before
// the pane changes the notes in place; undo swaps the snapshot back.
//
// Contract: SetCard commits a pending note edit into the list still shown (the previous card's) before it
// switches lists; SetCard(nullptr, nullptr) empties and disables the tab.
#pragma once

#include "outline/cards/notespane.h"

class qmPlotweaveCard;
class qmPlotweaveDocument;

class qmCardEditorAnnotationTab : public qmNotesContainerWindow
{
    wxDECLARE_CLASS(qmCardEditorAnnotationTab);

public:
    qmCardEditorAnnotationTab(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    qmPlotweaveCard* GetCard() const { return m_card; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }

    // The card's notes again, after something other than the tab changed them (an undo); the pending edit
    // is not committed, since the list it belonged to is gone.
    void ReloadNotes();

    void OnNotesChanging(const wxString& action) override;
    void OnNotesChanged(const wxString& action) override;
    qmPlotweaveDocument* GetNotesDocument() override;

private:
    qmPlotweaveCard* m_card = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
};
