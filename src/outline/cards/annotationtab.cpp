/*
 * Ties the generic notes pane to one card of a document: SetCard hands the card's own note list to
 * the pane, which edits it in place. OnNotesChanging runs before such an edit and records it for
 * undo; OnNotesChanged runs after it and refreshes the card. Both work on m_card and m_document
 * and leave the document alone while either is null.
 */
#include "outline/cards/annotationtab.h"

#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"

wxIMPLEMENT_CLASS(qmCardEditorAnnotationTab, qmNotesContainerWindow);

namespace
{
constexpr int AnnotationTabHelpTopic = 1015;
}

qmCardEditorAnnotationTab::qmCardEditorAnnotationTab(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : qmNotesContainerWindow(wxS("Notes Text Editor"), parent, id, pos, size, style)
{
    qmCardPaneSetHelpPopup(this, _("Plotweave Card Annotations"), _("Add notes to your card here."),
                           AnnotationTabHelpTopic);
}

void qmCardEditorAnnotationTab::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    qmPlotweaveCard* previous = m_card;
    m_document = document;
    m_card = card;
    // The pending edit belongs to the list still shown, the previous card's.
    CommitCurrentNote();
    if (card)
    {
        if (card != previous)
            ClearNotes();
        SetNotes(&card->GetNotes());
    }
    else
    {
        ClearNotes();
    }
    Enable(card != nullptr);
}

void qmCardEditorAnnotationTab::ReloadNotes()
{
    // The mark goes first, so that the typed text no longer counts as a pending edit when the list
    // is set again.
    SetTextModified(false);
    if (m_card)
        SetNotes(&m_card->GetNotes());
}

void qmCardEditorAnnotationTab::OnNotesChanging(const wxString& action)
{
    if (!m_card || !m_document)
        return;
    qmPlotweaveLevel* level = qmCardViewGetCurrentLevel(m_document);
    // Edits still open in the view go into the card first; otherwise the copy below would lack
    // them and an undo would lose them too.
    if (qmPlotweaveViewLink* view = m_document->GetViewLink())
        view->CommitCardEdits();
    // The pane changes the notes in place after this; the command holds the card as it was before.
    m_document->SubmitCardChange(level, m_card, new qmPlotweaveCard(*m_card), action, true);
}

void qmCardEditorAnnotationTab::OnNotesChanged(const wxString& action)
{
    qmNotesContainerWindow::OnNotesChanged(action);
    if (m_card && m_document)
        m_card->Refresh(m_document, qmCardViewGetCurrentLevel(m_document), true);
}

qmPlotweaveDocument* qmCardEditorAnnotationTab::GetNotesDocument()
{
    return m_document ? m_document : qmNotesContainerWindow::GetNotesDocument();
}
