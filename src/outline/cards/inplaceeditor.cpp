/*
 * A plain text editor for a card's summary that writes each accepted change straight into the
 * card, so there is no separate save step. Keys and pastes are first checked against the length
 * limit; the text event then records an undo step and updates the card. Undo and redo use the
 * control's own stacks of whole texts with carets, and m_last holds the last accepted state.
 * Restoring a state goes through the same text event, so the card follows, but a flag keeps it
 * from being recorded as a new change.
 */
#include "outline/cards/inplaceeditor.h"

#include "toolhost/settings.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/cardstatistics.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "platform/clipboardstate.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCardEditorCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(qmCardEditorCtrl, wxTextCtrl)
    EVT_CHAR(qmCardEditorCtrl::OnChar)
    EVT_TEXT_PASTE(wxID_ANY, qmCardEditorCtrl::OnPaste)
    EVT_TEXT(wxID_ANY, qmCardEditorCtrl::OnTextUpdated)
    EVT_KILL_FOCUS(qmCardEditorCtrl::OnKillFocus)
    EVT_LEFT_DOWN(qmCardEditorCtrl::OnLeftDown)
    EVT_MENU(wxID_UNDO, qmCardEditorCtrl::OnUndo)
    EVT_MENU(wxID_REDO, qmCardEditorCtrl::OnRedo)
    EVT_UPDATE_UI(wxID_UNDO, qmCardEditorCtrl::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, qmCardEditorCtrl::OnUpdateRedo)
wxEND_EVENT_TABLE()

qmCardEditorCtrl::qmCardEditorCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // Created empty and filled by LoadSummary, so the first text is the starting point and not an
    // undoable change.
    Create(parent, id, wxEmptyString, pos, size, style, wxDefaultValidator, wxS("text"));
    const qmSettings* settings = qmCardPaneSettings();
    if (settings && settings->m_visualProperties.m_summaryWindowFont.IsOk())
        SetFont(settings->m_visualProperties.m_summaryWindowFont);
    SetMargins(4, 4);
    LoadSummary(value);
}

void qmCardEditorCtrl::LoadSummary(const wxString& text)
{
    // ChangeValue sends no text event, so loading neither records a step nor writes to the card.
    ChangeValue(text);
    SetInsertionPointEnd();
    m_undo.clear();
    m_redo.clear();
    // Taken after the caret has moved to the end, because RecordChange compares the next caret
    // with this one.
    m_last = TextState{text, GetInsertionPoint()};
    m_typingGroup = false;
}

bool qmCardEditorCtrl::WouldPassLimit(size_t inserted) const
{
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    // The selection will be replaced, so it is subtracted: 100 characters with 20 selected and 30
    // inserted give 110. The second test below lets through edits that do not lengthen a text
    // already over the limit; inserting 20 gives 100 again and is allowed.
    const size_t length = size_t(GetLastPosition()) - size_t(to - from) + inserted;
    return length > size_t(MaxLength) && length > size_t(GetLastPosition());
}

bool qmCardEditorCtrl::RecordChange(const wxString& text)
{
    const long caret = GetInsertionPoint();
    // Catches text that the key and paste checks did not stop. m_last stays untouched, so
    // TakeBackChange can return to it.
    if (text.length() > size_t(MaxLength) && text.length() > m_last.text.length())
    {
        // Changing the text inside the toolkit's own change notification would break its editing state.
        CallAfter(&qmCardEditorCtrl::TakeBackChange);
        return false;
    }
    // Typing at one spot forms a single step: "a", "b", "c" typed into an empty text push only the
    // empty state, and one undo removes all three. If the caret is then moved to the start and "x"
    // typed, the caret is 1 and not 4, so a new step begins.
    const bool oneTyped = text.length() == m_last.text.length() + 1 && caret == m_last.caret + 1;
    if (!(oneTyped && m_typingGroup && m_typingCaret == m_last.caret))
        m_undo.push_back(m_last);
    m_redo.clear();
    m_typingGroup = oneTyped;
    m_typingCaret = caret;
    m_last = TextState{text, caret};
    return true;
}

void qmCardEditorCtrl::TakeBackChange()
{
    // No text event follows from ChangeValue, so the refused text reaches neither the undo stack
    // nor the card.
    ChangeValue(m_last.text);
    SetInsertionPoint(m_last.caret);
    wxBell();
}

void qmCardEditorCtrl::RestoreState(const TextState& state)
{
    m_restoring = true;
    // SetValue, unlike ChangeValue, sends a text event, and OnTextUpdated needs it to write the
    // restored text to the card. m_restoring keeps RecordChange from clearing the redo stack
    // meanwhile.
    SetValue(state.text);
    SetInsertionPoint(state.caret);
    m_restoring = false;
    m_last = state;
    // The next typed character must start a step of its own instead of joining the group from
    // before the undo.
    m_typingGroup = false;
}

void qmCardEditorCtrl::Undo()
{
    if (m_undo.empty())
        return;
    m_redo.push_back(TextState{GetValue(), GetInsertionPoint()});
    // Copied, since pop_back destroys the element that back() refers to.
    const TextState state = m_undo.back();
    m_undo.pop_back();
    RestoreState(state);
}

void qmCardEditorCtrl::Redo()
{
    if (m_redo.empty())
        return;
    m_undo.push_back(TextState{GetValue(), GetInsertionPoint()});
    const TextState state = m_redo.back();
    m_redo.pop_back();
    RestoreState(state);
}

bool qmCardEditorCtrl::CanUndo() const
{
    return !m_undo.empty();
}

bool qmCardEditorCtrl::CanRedo() const
{
    return !m_redo.empty();
}

void qmCardEditorCtrl::WriteSummaryToCard()
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document || !qmCardViewGetCurrentSheet(document) || !qmCardViewGetCurrentLevel(document) ||
        !qmCardViewGetCanvas(document))
        return;
    qmPlotweaveCard* card = qmCardViewGetEditedCard(document);
    // Equal text stops here, so the document is not marked modified for nothing.
    if (!card || card->GetSummary() == GetValue())
        return;
    document->Modify(true);
    document->SetPendingRefresh(true);
    // The summary is set before the tree item and the statistics are updated, so that they can
    // work from the new text.
    card->SetSummary(GetValue());
    qmCardViewUpdateCardTreeItem(document, card);
    qmCardStatisticsInvalidate(document);
}

void qmCardEditorCtrl::OnTextUpdated(wxCommandEvent& event)
{
    event.Skip();
    // Text events travel up from child windows; only this control's own text may be recorded.
    if (event.GetEventObject() != this)
        return;
    // A refused change returns before the card is written; the card keeps the last accepted text.
    if (!m_restoring && !RecordChange(GetValue()))
        return;
    WriteSummaryToCard();
}

void qmCardEditorCtrl::OnChar(wxKeyEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (event.GetKeyCode() == WXK_ESCAPE && GetId() == qmID_CARD_SUMMARY_TEXT && qmCardViewGetCanvas(document))
    {
        qmCardViewCloseCardEditors(document);
        return;
    }
    // Shift counts as a modifier here, so a capital typed with Shift passes this check and is left
    // to RecordChange.
    const bool typesCharacter = event.GetUnicodeKey() != WXK_NONE && event.GetUnicodeKey() >= WXK_SPACE &&
                                !event.HasAnyModifiers();
    if ((typesCharacter || event.GetKeyCode() == WXK_RETURN) && WouldPassLimit(1))
    {
        wxBell();
        return;
    }
    event.Skip();
}

void qmCardEditorCtrl::OnPaste(wxClipboardTextEvent& event)
{
    wxString text;
    // If the clipboard text can't be read, the paste goes ahead and RecordChange judges the
    // result.
    const bool refused = qmReadClipboardText(text) && WouldPassLimit(text.length());
    if (refused)
        wxBell();
    else
        event.Skip();
}

void qmCardEditorCtrl::OnKillFocus(wxFocusEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    // Nothing has to be saved before the editor is removed, as every accepted change is already in
    // the card.
    if (qmCardViewGetEditedCard(document) && qmCardViewHasInPlaceEditor(document))
        qmCardViewRemoveInPlaceEditor(document);
    event.Skip();
}

void qmCardEditorCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void qmCardEditorCtrl::OnUndo(wxCommandEvent& WXUNUSED(event))
{
    Undo();
}

void qmCardEditorCtrl::OnRedo(wxCommandEvent& WXUNUSED(event))
{
    Redo();
}

void qmCardEditorCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.SetText(_("&Undo Text Edit\tCtrl+Z"));
    event.Enable(CanUndo());
}

void qmCardEditorCtrl::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.SetText(_("&Redo Text Edit\tCtrl+Y"));
    event.Enable(CanRedo());
}
