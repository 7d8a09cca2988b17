#include "outline/cards/cardtextctrl.h"

#include "app/editorpanes.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/contentwindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCardEditorRichTextCtrl, qmRichTextCtrlWithMergedUndo);

wxBEGIN_EVENT_TABLE(qmCardEditorRichTextCtrl, qmRichTextCtrlWithMergedUndo)
    EVT_CHAR(qmCardEditorRichTextCtrl::OnChar)
    EVT_TEXT(wxID_ANY, qmCardEditorRichTextCtrl::OnTextUpdated)
    EVT_KILL_FOCUS(qmCardEditorRichTextCtrl::OnKillFocus)
    EVT_LEFT_DOWN(qmCardEditorRichTextCtrl::OnLeftDown)
    EVT_RICHTEXT_CONTENT_INSERTED(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextContentInserted)
    EVT_RICHTEXT_CONTENT_DELETED(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextContentDeleted)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextStyleChanged)
wxEND_EVENT_TABLE()

namespace
{
// Card display policy 3 ("Display content"): cards on the canvas show their content.
constexpr int CardTextCtrlDisplayContentPolicy = 3;

bool CardTextCtrlShowsContent(qmPlotweaveDocument* document)
{
    return document->GetVisualProperties().GetCardDisplayPolicy() == CardTextCtrlDisplayContentPolicy;
}
}

qmCardEditorRichTextCtrl::qmCardEditorRichTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                                   const wxPoint& pos, const wxSize& size, long style)
{
    CreateTextControl(parent, id, value, pos, size, style);
}

bool qmCardEditorRichTextCtrl::SetRichValue(const wxString& value)
{
    auto* pane = dynamic_cast<qmCardEditorContentWindow*>(GetParent());
    qmPlotweaveDocument* document = pane ? pane->GetDocument() : nullptr;
    if (!document)
        return qmRichTextCtrlWithMergedUndo::SetRichValue(value);

    const bool wasLoading = m_programmaticUpdate;
    m_programmaticUpdate = true;
    pane->SetFontSizeOffset(0);
    Freeze();
    wxRichTextStyleSheet* documentSheet = document->GetStyleSheet();
    if (documentSheet && GetBuffer().GetStyleSheet())
        *GetBuffer().GetStyleSheet() = *documentSheet;
    SetXmlOrPlainValue(value);
    m_programmaticUpdate = true; // the load above lowers the flag when it ends
    if (qmCardViewExists(document))
    {
        qmCardViewInvalidateScript(document);
        qmCardViewUpdateScriptFromContent(document);
    }
    if (documentSheet)
        pane->ApplyStyleSheet(documentSheet);
    Thaw();
    Refresh();
    m_programmaticUpdate = wasLoading;
    return true;
}

wxDocument* qmCardEditorRichTextCtrl::GetUndoDocument()
{
    return GetEditedDocument();
}

qmPlotweaveDocument* qmCardEditorRichTextCtrl::GetEditedDocument()
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document)
        return nullptr;
    if (qmCardViewGetEditedCard(document) || qmCardViewHasInPlaceEditor(document))
        return document;
    return nullptr;
}

void qmCardEditorRichTextCtrl::AddContextMenuItems(wxMenu* menu)
{
    qmPlotweaveDocument* document = GetEditedDocument();
    auto* pane = dynamic_cast<qmCardEditorContentWindow*>(GetParent());
    if (!menu || !document || !pane)
        return;

    menu->AppendSeparator();
    menu->AppendSubMenu(pane->BuildScriptElementMenu(document), _("Script"));
    menu->AppendSeparator();
    auto* fontMenu = new wxMenu;
    fontMenu->Append(ID_QM_TEXT_SIZE_LARGER, _("&Larger"));
    fontMenu->Append(ID_QM_TEXT_SIZE_SMALLER, _("&Smaller"));
    fontMenu->Append(ID_QM_TEXT_SIZE_MORE, _("&More..."));
    fontMenu->AppendSeparator();
    fontMenu->Append(qmID_CARD_CONTENT_DIMENSION_SCALE, _("Se&t Dimension Scale..."));
    menu->AppendSubMenu(fontMenu, _("O&verall Font"));
    menu->AppendSeparator();
    menu->Append(ID_QM_WINDOW_APPEARANCE, _("Window &Appearance..."));
    menu->AppendSeparator();
    menu->Append(qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK, _("Insert Linked Annotation..."));
    menu->Append(qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK, _("Delete Linked Annotation..."));
}

bool qmCardEditorRichTextCtrl::FindEditingContext(qmPlotweaveDocument*& document, qmPlotweaveCard*& card,
                                                  wxWindow*& canvas)
{
    document = qmCardPaneFindDocument(this);
    if (!document || !qmCardViewGetCurrentSheet(document) || !qmCardViewGetCurrentLevel(document))
        return false;
    card = qmCardViewGetEditedCard(document);
    canvas = qmCardViewGetCanvas(document);
    return card && canvas;
}

bool qmCardEditorRichTextCtrl::NoteContentChange(qmPlotweaveDocument* document, qmPlotweaveCard* card)
{
    qmCardViewNoteContentEdit(document);
    card->SetCachedContentHtml(wxEmptyString);
    if (!CardTextCtrlShowsContent(document))
        return false;
    card->SetContentBufferValid(false);
    return true;
}

void qmCardEditorRichTextCtrl::OnChar(wxKeyEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document || !qmCardViewGetCanvas(document))
    {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE && GetId() == qmID_CARD_SUMMARY_TEXT)
    {
        qmCardViewCloseCardEditors(document);
        return;
    }
    event.Skip();
}

void qmCardEditorRichTextCtrl::OnTextUpdated(wxCommandEvent& event)
{
    if (m_programmaticUpdate)
        return;
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    qmPlotweaveDocument* document = nullptr;
    qmPlotweaveCard* card = nullptr;
    wxWindow* canvas = nullptr;
    if (!FindEditingContext(document, card, canvas))
        return;

    document->Modify(true);
    document->SetPendingRefresh(true);
    bool refreshCard = false;
    if (GetId() == qmID_CARD_SUMMARY_TEXT)
    {
        card->SetSummary(GetValue());
        qmCardViewUpdateCardTreeItem(document, card);
        refreshCard = true;
    }
    else if (GetId() == qmID_CARD_CONTENT_TEXT)
    {
        document->SetPendingRefresh(true);
        card->SetCachedWordCount(-1);
        refreshCard = NoteContentChange(document, card);
    }
    if (refreshCard && !qmCardViewHasInPlaceEditor(document))
        qmCardViewNoteCardDisplayStale(document);
    // The statistics page of the card properties counts again once it exists; nothing to tell until then.
}

void qmCardEditorRichTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (document && qmCardViewGetEditedCard(document) && qmCardViewHasInPlaceEditor(document))
        qmCardViewRemoveInPlaceEditor(document);
    event.Skip();
}

void qmCardEditorRichTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void qmCardEditorRichTextCtrl::OnRichTextContentInserted(wxRichTextEvent& event)
{
    if (event.GetEventObject() != this)
        event.Skip();
}

void qmCardEditorRichTextCtrl::OnRichTextContentDeleted(wxRichTextEvent& event)
{
    if (event.GetEventObject() != this)
        event.Skip();
}

void qmCardEditorRichTextCtrl::OnRichTextStyleChanged(wxRichTextEvent& event)
{
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    if (m_programmaticUpdate)
        return;
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    qmPlotweaveCard* card = qmCardViewGetEditedCard(document);
    if (!card)
        return;
    document->Modify(true);
    document->SetPendingRefresh(true);
    if (GetId() == qmID_CARD_CONTENT_TEXT && NoteContentChange(document, card))
        card->PrepareContentBuffer(document, qmCardViewGetCanvas(document));
}
