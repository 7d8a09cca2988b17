/*
 * Handles typing in the summary and content texts of a card: it carries edits over to the card and
 * styles script paragraphs as they are written. The control's id decides which of the two texts it
 * is. Change handlers look up the document and edited card through the card view functions, mark
 * the document modified and drop the card's cached data. The character and return handlers let the
 * base class edit the buffer first and then inspect the paragraph. m_programmaticUpdate is raised
 * during a load, and while it is up these change and script handlers treat events as not coming
 * from the user.
 */
#include "outline/cards/cardtextctrl.h"

#include "toolhost/editorpanes.h"
#include "outline/cards/cardstatistics.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/contentwindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/defaultschemas.h"
#include "outline/structure/keywords.h"

#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCardEditorRichTextCtrl, qmRichTextCtrlWithMergedUndo);

wxBEGIN_EVENT_TABLE(qmCardEditorRichTextCtrl, qmRichTextCtrlWithMergedUndo)
    EVT_KEY_DOWN(qmCardEditorRichTextCtrl::OnKeyDown)
    EVT_CHAR(qmCardEditorRichTextCtrl::OnChar)
    EVT_TEXT(wxID_ANY, qmCardEditorRichTextCtrl::OnTextUpdated)
    EVT_KILL_FOCUS(qmCardEditorRichTextCtrl::OnKillFocus)
    EVT_LEFT_DOWN(qmCardEditorRichTextCtrl::OnLeftDown)
    EVT_RICHTEXT_CONTENT_INSERTED(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextContentInserted)
    EVT_RICHTEXT_CONTENT_DELETED(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextContentDeleted)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextStyleChanged)
    EVT_RICHTEXT_CHARACTER(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextCharacter)
    EVT_RICHTEXT_RETURN(wxID_ANY, qmCardEditorRichTextCtrl::OnRichTextReturn)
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

// Loads a card's text with the document's styles when the parent is a content pane that has a
// document; otherwise the base class does the whole load. The steps run in a fixed order: styles
// into the buffer, then the text, then the script view, then the pane's style sheet.
bool qmCardEditorRichTextCtrl::SetRichValue(const wxString& value)
{
    auto* pane = dynamic_cast<qmCardEditorContentWindow*>(GetParent());
    qmPlotweaveDocument* document = pane ? pane->GetDocument() : nullptr;
    if (!document)
        return qmRichTextCtrlWithMergedUndo::SetRichValue(value);

    // The earlier value is restored at the end, so a load nested inside another one does not lower
    // the flag too soon.
    const bool wasLoading = m_programmaticUpdate;
    m_programmaticUpdate = true;
    pane->SetFontSizeOffset(0);
    Freeze();
    wxRichTextStyleSheet* documentSheet = document->GetStyleSheet();
    // Copies the definitions into the sheet the buffer already has instead of swapping the
    // pointer, so the buffer keeps its own sheet object. It comes before the text is loaded, so
    // that the styles are there for it.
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
    // Pairs with Freeze above; there is no return between the two, and a new one would leave the
    // control frozen.
    Thaw();
    Refresh();
    m_programmaticUpdate = wasLoading;
    return true;
}

wxDocument* qmCardEditorRichTextCtrl::GetUndoDocument()
{
    return GetEditedDocument();
}

// Gives the document only while a card is being edited, in an open editor or in place; otherwise
// null, which also turns off the extra menu items, script typing and the undo document.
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
    // All three are needed, and nothing has been appended yet, so a menu that cannot be completed
    // stays unchanged.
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
    // From here the parent menu owns fontMenu and deletes it.
    menu->AppendSubMenu(fontMenu, _("O&verall Font"));
    menu->AppendSeparator();
    menu->Append(ID_QM_WINDOW_APPEARANCE, _("Window &Appearance..."));
    menu->AppendSeparator();
    menu->Append(qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK, _("Insert Linked Annotation..."));
    menu->Append(qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK, _("Delete Linked Annotation..."));
}

// The results may be used only when this returns true. On failure document may already be set
// while card and canvas still hold whatever the caller put there.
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

// Drops what was derived from the old content. The result tells the caller whether cards on the
// canvas show content, and so whether the card's picture has to be renewed as well.
bool qmCardEditorRichTextCtrl::NoteContentChange(qmPlotweaveDocument* document, qmPlotweaveCard* card)
{
    qmCardViewNoteContentEdit(document);
    card->SetCachedContentHtml(wxEmptyString);
    if (!CardTextCtrlShowsContent(document))
        return false;
    // Reached only under the display policy that shows content; under the others the buffer's
    // valid mark is left alone.
    card->SetContentBufferValid(false);
    return true;
}

void qmCardEditorRichTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    // Only a plain Escape in the summary text closes the editors, and it is used up here. In the
    // content text, or with a modifier held, it takes the normal path.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers() && GetId() == qmID_CARD_SUMMARY_TEXT &&
        document && qmCardViewGetCanvas(document))
    {
        qmCardViewCloseCardEditors(document);
        return;
    }
    event.Skip();
}

void qmCardEditorRichTextCtrl::OnChar(wxKeyEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document || !qmCardViewGetCanvas(document))
    {
        event.Skip();
        return;
    }
    // CycleParagraphElement stands last because it changes the paragraph. When it returns false,
    // for a paragraph without a style name, Tab is passed on like any other key.
    if (event.GetKeyCode() == WXK_TAB && document->GetAutoFormatScript() && CycleParagraphElement(event.ShiftDown()))
        return;
    event.Skip();
}

// Steps through the nine styles as a ring. Forwards from PW Normal, index 8, gives (8 + 1) % 9 =
// 0, PW Action; backwards from PW Action gives (0 + 8) % 9 = 8, PW Normal. Adding count - 1
// instead of subtracting 1 keeps the index from going negative.
wxString qmCardEditorRichTextCtrl::NextScriptElement(const wxString& styleName, bool backwards)
{
    static const char* const cycle[] = {"PW Action",        "PW Cue",            "PW Parenthetical",
                                        "PW Dialogue",      "PW Scene Heading",  "PW Transition In",
                                        "PW Transition Out", "PW Comment",       "PW Normal"};
    const int count = int(WXSIZEOF(cycle));
    for (int i = 0; i < count; i++)
        if (styleName == cycle[i])
            return cycle[(i + (backwards ? count - 1 : 1)) % count];
    // A style outside the ring enters it at the first element going forwards and at the last going
    // backwards.
    return backwards ? wxS("PW Normal") : wxS("PW Action");
}

// Widens a position to the whole paragraph around it; a position without a paragraph changes
// nothing.
void qmCardEditorRichTextCtrl::SetParagraphElement(long position, const wxString& styleName, bool replace)
{
    if (wxRichTextParagraph* paragraph = GetBuffer().GetParagraphAtPosition(position))
        SetElementStyle(paragraph->GetRange(), styleName, replace);
}

void qmCardEditorRichTextCtrl::SetElementStyle(const wxRichTextRange& range, const wxString& styleName, bool replace)
{
    wxRichTextAttr attr;
    if (wxRichTextStyleSheet* sheet = GetBuffer().GetStyleSheet())
        if (wxRichTextParagraphStyleDefinition* definition = sheet->FindParagraphStyle(styleName))
            attr = definition->GetStyleMergedWithBase(sheet);
    // Set after the assignment above, which would overwrite it. The paragraph thus carries the
    // name even when the sheet has no such style, and the next Tab can continue the cycle from
    // there.
    attr.SetParagraphStyleName(styleName);
    int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY;
    // Reset clears the paragraph's existing attributes before the new ones are applied; without it
    // the new ones are laid over them.
    if (replace)
        flags |= wxRICHTEXT_SETSTYLE_RESET;
    // On the buffer: the control's setter passes over an empty paragraph's range.
    GetBuffer().SetStyle(range, attr, flags);
}

bool qmCardEditorRichTextCtrl::CycleParagraphElement(bool backwards)
{
    wxRichTextParagraph* paragraph = GetBuffer().GetParagraphAtPosition(GetInsertionPoint());
    if (!paragraph)
        return false;
    const wxString name = paragraph->GetAttributes().GetParagraphStyleName();
    if (name.empty())
        return false;
    SetParagraphElement(paragraph->GetRange().GetStart(), NextScriptElement(name, backwards), true);
    return true;
}

qmPlotweaveDocument* qmCardEditorRichTextCtrl::FindScriptTypingDocument()
{
    // The summary text shares this class but never gets script formatting, and text being loaded
    // must not be restyled as if it were typed.
    if (GetId() != qmID_CARD_CONTENT_TEXT || m_programmaticUpdate)
        return nullptr;
    return GetEditedDocument();
}

void qmCardEditorRichTextCtrl::OnRichTextCharacter(wxRichTextEvent& event)
{
    qmPlotweaveDocument* document = event.GetEventObject() == this ? FindScriptTypingDocument() : nullptr;
    if (!document)
    {
        event.Skip();
        return;
    }
    // Called directly, not through Skip, so that the character is already in the buffer when the
    // paragraph is examined below.
    qmRichTextCtrlWithMergedUndo::OnCharacter(event);
    if (!document->GetAutoFormatScript() || !GetBuffer().GetStyleSheet())
        return;
    const long position = event.GetPosition();
    wxRichTextParagraph* paragraph = GetBuffer().GetParagraphAtPosition(position);
    if (!paragraph)
        return;
    const long start = paragraph->GetRange().GetStart();
    // Only a bracket typed as the first character of its paragraph starts a parenthetical; one
    // further along is ordinary text.
    if (event.GetCharacter() == wxS('(') && position == start)
    {
        SetParagraphElement(position, wxS("PW Parenthetical"), false);
    }
    else if (event.GetCharacter() == wxS('.'))
    {
        // The end of GetRange is exclusive, so position + 1 takes in the dot just typed. With the
        // paragraph starting at 20 and the dot at 23, the range 20 to 24 gives four characters,
        // such as "int.".
        const wxString typed = GetRange(start, position + 1);
        qmPlotweaveKeywords* keywords = qmGetScriptKeywords();
        if (!keywords)
            return;
        for (const wxString& keyword : keywords->GetKeywords(qmKEYWORDS_LOCATIONS))
            if (typed.IsSameAs(keyword, false))
            {
                SetParagraphElement(position, wxS("PW Scene Heading"), false);
                break;
            }
    }
}

void qmCardEditorRichTextCtrl::OnRichTextReturn(wxRichTextEvent& event)
{
    qmPlotweaveDocument* document = event.GetEventObject() == this ? FindScriptTypingDocument() : nullptr;
    if (!document)
    {
        event.Skip();
        return;
    }
    // The base class splits the paragraph first; the code below needs both the finished paragraph
    // and the new one after it.
    qmRichTextCtrlWithMergedUndo::OnReturn(event);
    if (!document->GetAutoFormatScript() || !GetBuffer().GetStyleSheet())
        return;
    wxRichTextParagraph* finished = GetBuffer().GetParagraphAtPosition(event.GetPosition());
    wxRichTextParagraph* next = finished ? GetBuffer().GetParagraphAtPosition(finished->GetRange().GetEnd() + 1)
                                         : nullptr;
    if (!finished || !next || next == finished)
        return;
    // The paragraph's last position is its end mark, which the exclusive end leaves out: for a
    // paragraph at 10 to 15 this reads the five characters 10 to 14.
    const wxString text = GetRange(finished->GetRange().GetStart(), finished->GetRange().GetEnd());
    if (text.empty())
        return;
    wxString finishedStyle;
    wxString nextStyle;
    wxString batch;
    // The first match wins. A text the character name check accepts becomes a cue even if it ends
    // in a closing bracket, because that test comes last.
    if (document->MatchCharacterName(text, true))
    {
        batch = _("Cue");
        finishedStyle = wxS("PW Cue");
        nextStyle = wxS("PW Dialogue");
    }
    else if (MatchTransitionIn(text, true))
    {
        batch = _("Transition In");
        // nextStyle stays empty for both transitions, so the new paragraph keeps the style the
        // split gave it.
        finishedStyle = wxS("PW Transition In");
    }
    else if (MatchTransitionOut(text, true))
    {
        batch = _("Transition Out");
        finishedStyle = wxS("PW Transition Out");
    }
    else if (text.EndsWith(wxS(")")))
    {
        batch = _("Parenthetical");
        finishedStyle = wxS("PW Parenthetical");
        nextStyle = wxS("PW Dialogue");
    }
    else
    {
        return;
    }
    // Taken as a number before any restyling, so that the paragraph pointer is not needed after
    // the first style change.
    const long nextStart = next->GetRange().GetStart();
    // Groups both style changes into one undo step named after the element. It opens only once a
    // rule has matched, and no return may come before EndBatchUndo.
    BeginBatchUndo(batch);
    SetParagraphElement(finished->GetRange().GetStart(), finishedStyle, true);
    if (!nextStyle.empty())
        SetParagraphElement(nextStart, nextStyle, true);
    EndBatchUndo();
}

// Summary text is stored in the card on each change. For content only the cached data is dropped
// here; the text itself is not copied into the card.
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
        qmCardStatisticsInvalidate(document);
        refreshCard = true;
    }
    else if (GetId() == qmID_CARD_CONTENT_TEXT)
    {
        document->SetPendingRefresh(true);
        // A count of -1 marks the card as uncounted, so the statistics count its words again. It
        // is set before they are invalidated.
        card->SetCachedWordCount(-1);
        qmCardStatisticsInvalidate(document);
        refreshCard = NoteContentChange(document, card);
    }
    // While an in-place editor is open on the canvas, the card's display is not reported as stale.
    if (refreshCard && !qmCardViewHasInPlaceEditor(document))
        qmCardViewNoteCardDisplayStale(document);
}

void qmCardEditorRichTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    // An in-place editor lasts only as long as it has the focus, so losing it removes the editor.
    // The event is still skipped, so the base class can finish its own focus handling.
    if (document && qmCardViewGetEditedCard(document) && qmCardViewHasInPlaceEditor(document))
        qmCardViewRemoveInPlaceEditor(document);
    event.Skip();
}

void qmCardEditorRichTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

// The control's own notification stops here; one from another object is passed on. The deletion
// handler below follows the same rule.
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
    // A style change rebuilds the content buffer at once when cards show content, whereas typing
    // only marks the display stale. The cached word count is kept, since styling changes no words.
    if (GetId() == qmID_CARD_CONTENT_TEXT && NoteContentChange(document, card))
        card->PrepareContentBuffer(document, qmCardViewGetCanvas(document));
}
