/*
 * Fans one card and its document out to the panes of a set, skipping panes that were never given.
 * Loading stores the pair, gives the panes the document's fonts, then loads the panes under a flag
 * that every set shares. Font and style changes go to the text controls behind a guard, so they
 * don't pass for the writer's edits. The focused control is found in two ways: a docked set asks
 * for the name of the selected page, while a floating set uses the pane remembered from focus
 * events and falls back on its frame. The free functions at the end go from a window through its
 * document to the card being edited.
 */
#include "outline/cards/editwindows.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "toolhost/richtextpanes.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/cards/summarypane.h"
#include "outline/model/document.h"

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveEditWindows, wxEvtHandler);

// Shared by all sets, and a plain flag rather than a count: the first SetLoadingCard(false) lowers
// it for everyone, so loads must not be nested.
bool qmPlotweaveEditWindows::sm_loadingCard = false;

namespace
{
// Raises a text control's change suppression for the lifetime of the guard and restores what it was.
class EditWindowsSuppressChanges
{
public:
    // The cast gives null for a null control or one of another class; the guard then does nothing.
    explicit EditWindowsSuppressChanges(wxRichTextCtrl* ctrl) : m_ctrl(dynamic_cast<wxRichTextCtrlEx*>(ctrl))
    {
        if (m_ctrl)
        {
            // The old value is kept instead of assuming false, so a guard inside another one does
            // not end the outer suppression early.
            m_previous = m_ctrl->m_programmaticUpdate;
            m_ctrl->m_programmaticUpdate = true;
        }
    }
    ~EditWindowsSuppressChanges()
    {
        if (m_ctrl)
            m_ctrl->m_programmaticUpdate = m_previous;
    }
    // A copy would restore the flag a second time, possibly after someone else had raised it.
    EditWindowsSuppressChanges(const EditWindowsSuppressChanges&) = delete;
    EditWindowsSuppressChanges& operator=(const EditWindowsSuppressChanges&) = delete;

private:
    wxRichTextCtrlEx* m_ctrl;
    bool m_previous = false;
};
}

qmPlotweaveEditWindows::qmPlotweaveEditWindows(int placement)
{
    // Init resets the placement to docked, so the argument has to be stored after it.
    Init();
    m_placement = placement;
}

void qmPlotweaveEditWindows::Init()
{
    m_contentWindow = nullptr;
    m_mainTab = nullptr;
    m_annotationTab = nullptr;
    m_propertiesTab = nullptr;
    m_document = nullptr;
    m_card = nullptr;
    m_placement = PlacementDocked;
    m_owner = nullptr;
    m_focusedPane = PaneNone;
}

bool qmPlotweaveEditWindows::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    m_card = card;
    m_document = document;
    // Fonts go in before the card's text and before the loading flag is raised, so here only the
    // guards in SetFonts keep the change quiet. Without a document the panes keep the fonts they
    // have.
    if (document)
    {
        const qmPlotweaveVisualProperties& fonts = document->GetVisualProperties();
        SetFonts(fonts.m_summaryWindowFont, fonts.m_contentWindowFont, fonts.m_annotationWindowFont, false);
    }
    SetLoadingCard(true);
    if (m_mainTab)
        m_mainTab->SetCard(card, document);
    if (m_contentWindow)
        m_contentWindow->SetCard(card, document);
    if (m_annotationTab)
        m_annotationTab->SetCard(card, document);
    if (m_propertiesTab)
        m_propertiesTab->SetCard(card, document);
    SetLoadingCard(false);
    return true;
}

void qmPlotweaveEditWindows::ShowChangedCard(qmPlotweaveCard* card)
{
    // A change to a card that is not on show needs no work, since the panes read a card when it is
    // loaded.
    if (!card || card != m_card || !m_document)
        return;
    SetLoadingCard(true);
    if (m_mainTab)
        m_mainTab->ShowChangedCard(card, m_document);
    if (m_contentWindow)
        m_contentWindow->ShowChangedCard(card, m_document);
    // Only the main tab and the content pane reload under the flag; the notes and the properties
    // are refreshed with it lowered.
    SetLoadingCard(false);
    // The tab is asked for its own card, which must be the changed one before its notes are read
    // again.
    if (m_annotationTab && m_annotationTab->GetCard() == card)
        m_annotationTab->ReloadNotes();
    if (m_propertiesTab)
        m_propertiesTab->RefreshPages();
}

void qmPlotweaveEditWindows::SetFonts(const wxFont& summaryFont, const wxFont& contentFont,
                                      const wxFont& annotationFont, bool applyStyleSheet)
{
    if (m_contentWindow)
    {
        wxRichTextCtrl* ctrl = GetContentCtrl();
        // This guard lasts to the end of the block, so it covers the font, the editor settings and
        // the style sheet. For the summary and the annotations an inner block ends it before the
        // settings are applied.
        EditWindowsSuppressChanges suppress(ctrl);
        // An invalid font means "leave the control's font alone".
        if (contentFont.IsOk())
            ctrl->SetFont(contentFont);
        ApplyRichTextEditorSettings(ctrl);
        wxRichTextStyleSheet* sheet = (applyStyleSheet && m_document) ? m_document->GetStyleSheet() : nullptr;
        if (sheet)
            m_contentWindow->ApplyStyleSheet(sheet);
    }
    if (m_mainTab)
    {
        wxRichTextCtrl* ctrl = GetSummaryCtrl();
        {
            EditWindowsSuppressChanges suppress(ctrl);
            if (summaryFont.IsOk())
                ctrl->SetFont(summaryFont);
        }
        ApplyRichTextEditorSettings(ctrl);
    }
    if (m_annotationTab)
    {
        wxRichTextCtrl* ctrl = m_annotationTab->GetTextCtrl();
        {
            EditWindowsSuppressChanges suppress(ctrl);
            m_annotationTab->SetNotesFont(annotationFont, true);
        }
        ApplyRichTextEditorSettings(ctrl);
    }
}

bool qmPlotweaveEditWindows::SetStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    if (m_contentWindow)
        m_contentWindow->ApplyStyleSheet(styleSheet);
    if (m_annotationTab)
        m_annotationTab->ApplyStyleSheet(styleSheet);
    return true;
}

void qmPlotweaveEditWindows::SetContentWindow(qmCardEditorContentWindow* pane)
{
    m_contentWindow = pane;
    // With a card already on show, the pane is only stored here; the caller has to call SetCard to
    // fill it. The same holds for the main and annotation tabs below.
    if (pane && !m_card)
        pane->SetCard(nullptr, nullptr);
}

void qmPlotweaveEditWindows::SetMainTab(qmCardEditorMainTab* tab)
{
    m_mainTab = tab;
    if (tab && !m_card)
        tab->SetCard(nullptr, nullptr);
}

void qmPlotweaveEditWindows::SetAnnotationTab(qmCardEditorAnnotationTab* tab)
{
    m_annotationTab = tab;
    if (tab && !m_card)
        tab->SetCard(nullptr, nullptr);
}

void qmPlotweaveEditWindows::EnablePanes(bool enable)
{
    if (m_mainTab)
        m_mainTab->Enable(enable);
    if (m_contentWindow)
        m_contentWindow->Enable(enable);
    if (m_annotationTab)
        m_annotationTab->Enable(enable);
    if (m_propertiesTab)
        m_propertiesTab->EnablePanes(enable);
}

void qmPlotweaveEditWindows::ApplyEditorSettings()
{
    if (m_contentWindow)
        m_contentWindow->ApplyEditorSettings(true);
    if (m_mainTab)
        m_mainTab->ApplyEditorSettings(true);
    if (m_annotationTab)
        m_annotationTab->ApplyEditorSettings(true);
    if (m_propertiesTab)
        m_propertiesTab->ApplyEditorSettings(true);
}

bool qmPlotweaveEditWindows::ShowCard(qmPlotweaveCard* card, int paneNumber)
{
    // The main frame is only tested for; the page is raised through the owner window itself.
    // Otherwise a floating editor frame gets the card and the pane number, and with neither kind
    // of owner nothing happens.
    if (m_placement == PlacementDocked && GetOwnerMainFrame())
        qmCardPaneShowPane(m_owner, paneNumber);
    else if (qmContentEditorFrame* floating = GetOwnerFloatingFrame())
        floating->ShowCard(card, paneNumber);
    return true;
}

wxRichTextCtrl* qmPlotweaveEditWindows::GetFocusedTextCtrl(int& paneNumber)
{
    if (m_placement == PlacementDocked)
    {
        const wxString pageName = qmCardPaneSelectedEditorPaneName(m_owner);
        // No selected editor page: paneNumber keeps the caller's value.
        if (pageName.empty())
            return nullptr;
        // The number is written before the control is known. A page named "Properties", for
        // example, sets it to 0 and the answer is null, so callers should test the returned
        // control and not the number.
        paneNumber = GetPaneNumberFromName(pageName);
        return GetPaneCtrl(paneNumber);
    }
    // The remembered pane may have no control now, or no pane may have had the focus yet; the
    // frame is then asked and writes the number itself.
    wxRichTextCtrl* ctrl = GetPaneCtrl(m_focusedPane);
    if (ctrl)
        paneNumber = m_focusedPane;
    else if (qmContentEditorFrame* floating = GetOwnerFloatingFrame())
        ctrl = floating->GetFocusedTextCtrl(paneNumber);
    return ctrl;
}

void qmPlotweaveEditWindows::TrackFocusOf(wxWindow* control)
{
    // Focus events do not travel up to parent windows, so each control has to be bound on its own.
    if (control)
        control->Bind(wxEVT_SET_FOCUS, &qmPlotweaveEditWindows::OnChildSetFocus, this, control->GetId());
}

void qmPlotweaveEditWindows::OnChildSetFocus(wxFocusEvent& event)
{
    wxObject* source = event.GetEventObject();
    // The null test on the source matters: a missing pane's control is null too and would
    // otherwise match. A source that is none of the three leaves the remembered pane as it was.
    if (source && source == GetContentCtrl())
        m_focusedPane = PaneContent;
    else if (source && source == GetSummaryCtrl())
        m_focusedPane = PaneSummary;
    else if (source && source == GetAnnotationCtrl())
        m_focusedPane = PaneAnnotations;
    // Without Skip the control would miss its own focus handling, such as showing the caret.
    event.Skip();
}

wxWindow* qmPlotweaveEditWindows::CreatePropertiesPane(wxWindow* parent)
{
    // The parent window owns the new pane. A second call would only replace the pointer, not
    // destroy the earlier pane.
    m_propertiesTab = new qmCardPropertiesTab(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_propertiesTab->SetName(wxS("Properties"));
    // Nothing is shown yet: the pane waits for a card like the other panes.
    m_propertiesTab->EnablePanes(false);
    return m_propertiesTab;
}

void qmPlotweaveEditWindows::ApplyToolbarCustomisation()
{
    if (m_contentWindow)
        m_contentWindow->ApplyToolBarCustomisation(qmCardEditorContentWindow::GetToolBarStyle());
}

qmMainFrame* qmPlotweaveEditWindows::GetOwnerMainFrame() const
{
    return qmMainFrameOfWindow(m_owner);
}

qmContentEditorFrame* qmPlotweaveEditWindows::GetOwnerFloatingFrame() const
{
    return qmDynamicCast<qmContentEditorFrame>(m_owner);
}

wxRichTextCtrl* qmPlotweaveEditWindows::GetSummaryCtrl() const
{
    return m_mainTab ? m_mainTab->GetSummaryCtrl() : nullptr;
}

wxRichTextCtrl* qmPlotweaveEditWindows::GetContentCtrl() const
{
    return m_contentWindow ? m_contentWindow->GetContentCtrl() : nullptr;
}

wxRichTextCtrl* qmPlotweaveEditWindows::GetAnnotationCtrl() const
{
    return m_annotationTab ? qmDynamicCast<wxRichTextCtrl>(m_annotationTab->GetActiveEditor()) : nullptr;
}

// The comparison is exact and case-sensitive, so pages must keep these untranslated names;
// "summary" or a translated title gives PaneNone.
int qmPlotweaveEditWindows::GetPaneNumberFromName(const wxString& name)
{
    if (name == wxS("Summary"))
        return PaneSummary;
    if (name == wxS("Content"))
        return PaneContent;
    if (name == wxS("Annotations"))
        return PaneAnnotations;
    return PaneNone;
}

wxRichTextCtrl* qmPlotweaveEditWindows::GetPaneCtrl(int paneNumber) const
{
    switch (paneNumber)
    {
    case PaneSummary:
        return GetSummaryCtrl();
    case PaneContent:
        return GetContentCtrl();
    case PaneAnnotations:
        return GetAnnotationCtrl();
    // PaneNone ends here as well, which is what sends GetFocusedTextCtrl on to the floating frame
    // when no pane has had the focus.
    default:
        return nullptr;
    }
}

qmPlotweaveCard* qmGetEditedCardForWindow(wxWindow* window)
{
    return qmCardViewGetEditedCard(qmCardPaneFindDocument(window));
}

qmPlotweaveDocument* qmGetEditedDocumentForWindow(wxWindow* window)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(window);
    // Only the view's existence is checked, not an open card, so a document returned here does not
    // prove that a card is being edited.
    return qmCardViewExists(document) ? document : nullptr;
}
