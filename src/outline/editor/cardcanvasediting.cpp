// Opening cards on the card canvas (in the editor panes or in place), the level's current card, moving
// through the level, and the canvas's keys.
#include "outline/editor/cardcanvas.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/inplaceeditor.h"
#include "outline/cards/maintab.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toplevel.h>

void qmPlotweaveEditorWindow::SetFocus()
{
    SetFocusIgnoringChildren();
}

void qmPlotweaveEditorWindow::SetCanFocus(bool WXUNUSED(canFocus))
{
    wxScrolledWindow::SetCanFocus(true);
}

qmPlotweaveEditWindows* qmPlotweaveEditorWindow::GetEditPanes() const
{
    qmPlotweaveView* view = GetView();
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    return windows ? windows->GetEditWindows() : nullptr;
}

void qmPlotweaveEditorWindow::FocusSelectedEditorPane(qmPlotweaveEditWindows* panes)
{
    qmPlotweaveView* view = GetView();
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    if (!windows || !panes)
        return;
    wxWindow* page = windows->GetSelectedEditorPane();
    if (!page)
        return;
    const int pane = qmPlotweaveEditWindows::GetPaneNumberFromName(windows->GetPaneName(page));
    if (wxWindow* text = windows->GetPaneTextCtrl(pane, panes))
        text->SetFocus();
}

void qmPlotweaveEditorWindow::OpenCardInEditor(qmPlotweaveCard* card, bool focus)
{
    qmPlotweaveView* view = GetView();
    qmPlotweaveDocument* document = GetDocument();
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    if (!view || !document || !windows)
        return;
    // 1. What the panes still hold goes into the card they show.
    if (view->GetEditedCard())
        view->CommitCardEdits(false);
    // 2. The floating editor's panes when it is open (the docked ones are then emptied and disabled),
    // else the docked panes, enabled for a card.
    qmPlotweaveEditWindows* panes = windows->GetEditWindows();
    qmPlotweaveEditWindows* docked = windows->GetDockedEditWindows();
    wxFrame* floating = windows->GetFloatingEditor();
    if (floating && panes != docked)
    {
        docked->SetCard(nullptr, nullptr);
        docked->EnablePanes(false);
    }
    else if (docked)
        docked->EnablePanes(card != nullptr);
    // 3. The card already open only takes the focus.
    if (card == view->GetEditedCard())
    {
        if (focus && !floating && card)
            FocusSelectedEditorPane(panes);
        return;
    }
    // 4. Loading the panes is no change to the document.
    const bool wasModified = document->IsModified();
    view->SetEditedCard(card);
    if (panes)
        panes->SetCard(card, card ? document : nullptr);
    if (card)
    {
        if (focus && !floating)
            FocusSelectedEditorPane(panes);
    }
    else if (floating && !m_keepFloatingEditor)
        floating->Close(true);
    // 5.
    if (!wasModified)
        document->Modify(false);
}

bool qmPlotweaveEditorWindow::EditCard(qmPlotweaveCard* card, bool focus)
{
    qmPlotweaveView* view = GetView();
    if (!view || !GetDocument())
        return false;
    if (qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/EditInPlace"), false))
        ShowInPlaceEditor(true, card, focus);
    else
    {
        OpenCardInEditor(card, focus);
        // The frame comes to the front at its next idle time, after the click that opened the card.
        qmPlotweaveWindows* windows = view->GetWindows();
        if (auto* floating = windows ? qmDynamicCast<qmContentEditorFrame>(windows->GetFloatingEditor()) : nullptr)
            floating->SetRaisePending(true);
    }
    // The report shows the card's heading.
    qmPlotweaveWindows* windows = view->GetWindows();
    wxHtmlWindow* report = windows ? windows->GetReportWindow() : nullptr;
    if (report && card && !report->ToText().empty())
    {
        // A report of another scope need not hold the card; that is no fault to tell the writer about.
        wxLogNull quiet;
        report->LoadPage(wxString::Format(wxT("#card%d"), card->GetCardId()));
    }
    return card && view->GetEditedCard() == card;
}

void qmPlotweaveEditorWindow::CloseCardEditors()
{
    qmPlotweaveView* view = GetView();
    OpenCardInEditor(nullptr, false);
    if (view)
        view->SetEditedCard(nullptr);
    if (m_inPlaceEditor)
        ShowInPlaceEditor(false);
}

void qmPlotweaveEditorWindow::ReleaseCardEditors()
{
    m_keepFloatingEditor = true;
    CloseCardEditors();
    m_keepFloatingEditor = false;
}

void qmPlotweaveEditorWindow::ShowInPlaceEditor(bool open, qmPlotweaveCard* card, bool focus)
{
    qmPlotweaveView* view = GetView();
    qmPlotweaveDocument* document = GetDocument();
    if (!open || !card)
    {
        // Only the in-place editor's card is forgotten: a card open in the panes stays the edited card, or
        // the panes would go on showing it while another card is edited on the canvas.
        if (m_inPlaceEditor)
        {
            // Ended while the writer typed in it (Escape, the setting switched, another level shown): the keys
            // come back to the canvas, or they would stay with a hidden field and reach nothing.
            const bool hadFocus = wxWindow::FindFocus() == m_inPlaceEditor;
            if (view)
                view->SetEditedCard(nullptr);
            // Disabled so that it takes no more keys while it waits to be destroyed; but only on screen:
            // GTK faults switching a multi-line field that was shown and is now on a hidden page (the
            // project closed or the setting changed from another tool), and hidden it takes no keys.
            if (m_inPlaceEditor->IsShownOnScreen())
                m_inPlaceEditor->Disable();
            m_inPlaceEditor->Hide();
            if (m_closedInPlaceEditor)
                m_closedInPlaceEditor->Destroy();
            m_closedInPlaceEditor = m_inPlaceEditor;
            m_inPlaceEditor = nullptr;
            if (hadFocus && IsShownOnScreen())
                SetFocus();
        }
        return;
    }
    if (!view || !document || !m_level)
        return;
    OpenCardInEditor(nullptr, false);
    ShowInPlaceEditor(false);
    // Opening happens from the canvas's own handlers, never from the closed editor's.
    if (m_closedInPlaceEditor)
    {
        m_closedInPlaceEditor->Destroy();
        m_closedInPlaceEditor = nullptr;
    }
    const qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    wxRect rect = card->GetRect(document, m_level, false);
    rect.Offset(-GetScrollOrigin());
    const wxRect inside(rect.x + 1, rect.y + 7, appearance.GetCardWidth() - 2, appearance.GetCardHeight() - 8);
    m_inPlaceEditor = new qmCardEditorCtrl(this, qmID_PLOTWEAVE_INPLACE_EDITOR, wxEmptyString, inside.GetPosition(),
                                           inside.GetSize(),
                                           wxTE_MULTILINE | wxTE_RICH | wxTE_NO_VSCROLL | wxBORDER_SIMPLE);
    if (appearance.m_cardLabelFont.IsOk())
        m_inPlaceEditor->SetFont(appearance.m_cardLabelFont);
    if (appearance.m_cardBackgroundColour.IsOk())
        m_inPlaceEditor->SetBackgroundColour(appearance.m_cardBackgroundColour);
    // The editor writes into the view's edited card: the card is open before its text goes in.
    view->SetEditedCard(card);
    m_inPlaceEditor->LoadSummary(card->GetSummary());
    if (focus)
        m_inPlaceEditor->SetFocus();
}

void qmPlotweaveEditorWindow::SetCurrentCard(qmPlotweaveCard* card, bool force, bool tellView, bool scroll)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return;
    qmPlotweaveCard* old = m_level->GetFocusCard();
    if (card == old && !force)
        return;
    m_level->SetFocusCard(card);
    document->SetFocusBlink(false);
    if (old && old != card && m_level->ContainsCard(old))
    {
        const qmPlotweaveTrack* track = old->GetTrack(m_level);
        if (track && track->IsShownInWindow())
            RefreshCard(old);
    }
    if (card)
        RefreshCard(card);
    if (tellView)
    {
        if (qmPlotweaveView* view = GetView())
            view->SelectCardInTree(card);
    }
    if (scroll && card)
        EnsureCardVisible(card, false);
    RefreshNavigator();
}

bool qmPlotweaveEditorWindow::GoToCard(qmPlotweaveCard* card)
{
    if (!card)
        return false;
    EnsureCardVisible(card, false);
    SetCurrentCard(card, false, true, true);
    // Moving from card to card on the canvas keeps the keys there; from the panes they follow the card.
    EditCard(card, wxWindow::FindFocus() != this);
    return true;
}

bool qmPlotweaveEditorWindow::NavigateCards(int direction, qmPlotweaveCard* fromCard)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return false;
    qmPlotweaveCard* from = fromCard ? fromCard : m_level->GetFocusCard();
    qmPlotweaveCard* found = nullptr;
    switch (direction)
    {
    case 3: found = document->FindNextCardInSequence(m_level, from, false); break;
    case 4: found = document->FindPreviousCardInSequence(m_level, from, false); break;
    case 5: found = document->GetFirstCardOfLevel(m_level); break;
    case 6: found = document->GetLastCardOfLevel(m_level); break;
    default: return false;
    }
    return GoToCard(found);
}

bool qmPlotweaveEditorWindow::MoveCurrentCard(int direction, qmPlotweaveCard* fromCard)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return false;
    qmPlotweaveCard* from = fromCard ? fromCard : m_level->GetFocusCard();
    return GoToCard(document->FindAdjacentCard(m_level, from, direction, true));
}

void qmPlotweaveEditorWindow::RefreshNavigator()
{
    qmPlotweaveContainerWindow* container = GetContainerWindow();
    wxWindow* navigator = container ? container->GetNavigatorWindow() : nullptr;
    if (navigator && navigator->IsShown())
        navigator->Refresh();
}

void qmPlotweaveEditorWindow::UpdateEditorTrackChoice(qmPlotweaveCard* card)
{
    qmPlotweaveView* view = GetView();
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    qmPlotweaveEditWindows* panes = windows ? windows->GetDockedEditWindows() : nullptr;
    qmCardEditorMainTab* tab = panes ? panes->GetMainTab() : nullptr;
    wxChoice* choice = tab ? tab->GetRozudividChoice() : nullptr;
    if (!choice)
        return;
    const qmPlotweaveTrack* track = card && m_level ? card->GetTrack(m_level) : nullptr;
    if (!card)
    {
        choice->Disable();
        return;
    }
    if (track)
        choice->SetStringSelection(track->GetName());
}

void qmPlotweaveEditorWindow::OnKeyDown(wxKeyEvent& event)
{
    RestartBlinking();
    qmPlotweaveView* view = GetView();
    qmPlotweaveDocument* document = GetDocument();
    // Return and Delete with modifiers are menu shortcuts (Alt+Enter, Shift+Delete): they go on to the menu.
    const int key = event.HasAnyModifiers() && event.GetKeyCode() != WXK_ESCAPE ? WXK_NONE : event.GetKeyCode();
    switch (key)
    {
    case WXK_RETURN:
        if (view && m_level && m_level->GetFocusCard() && !view->GetEditedCard())
            EditCard(m_level->GetFocusCard(), true);
        return;
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN:
        // The arrows go from card to card, as Go Left/Right/Up/Down of the menu do; on a level without cards
        // they scroll.
        if (!MoveCurrentCard(key == WXK_UP ? 1 : key == WXK_DOWN ? 2 : key == WXK_RIGHT ? 3 : 4))
            event.Skip();
        return;
    case WXK_ESCAPE:
        // The main window leaves full screen through its own mode so that the toolbar it hid comes back.
        if (auto* top = qmDynamicCast<wxTopLevelWindow>(wxGetTopLevelParent(this)); top && top->IsFullScreen())
        {
            if (qmMainFrameInterface* frame = qmMainFrameAccess(qmMainFrameOfWindow(top)))
                frame->SetFullScreenMode(false);
            else
                top->ShowFullScreen(false, wxFULLSCREEN_ALL);
        }
        event.Skip();
        return;
    case WXK_DELETE:
        // Removed with the undoable command; the card clipboard keeps what it held.
        if (document && m_level && !m_level->GetSelectedCards().IsEmpty())
            document->CutCards(m_level);
        return;
    default:
        event.Skip();
        return;
    }
}

void qmPlotweaveEditorWindow::DeselectAllExcept(qmPlotweaveCard* card)
{
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_level)
        return;
    // A copy: unselecting changes the level's selection list.
    std::vector<qmPlotweaveCard*> selected(m_level->GetSelectedCards().begin(), m_level->GetSelectedCards().end());
    for (qmPlotweaveCard* other : selected)
        if (other != card)
            document->SetCardSelected(m_level, other, false);
    Refresh(false);
}

void qmPlotweaveEditorWindow::OnUpdateCommand(wxUpdateUIEvent& event)
{
    if (!GetDocument())
    {
        event.Enable(false);
        return;
    }
    event.Skip();
}
