/*
 * Runs the pane in which the writer edits a card's content: it loads the card's stored rich text
 * into a text control, writes the edited text back and answers the pane's commands. SetCard brings
 * a card in, first storing the card left if it has unsaved changes, and SaveContentToCard is the
 * way back. Saving works on a copy of the buffer with the pane's zoom and display styles taken
 * off, so what the control shows can differ from what the card holds. m_card, m_document and
 * m_shownContent describe the card shown, while the changed flag is kept outside the pane and
 * reached through the qmCardView functions. Font and scale commands change the document, mark it
 * modified and then ask those functions to apply the new look.
 */
#include "outline/cards/contentwindow.h"

#include "toolhost/settings.h"
#include "dialogs/numberprompt.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardtextctrl.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/scriptstyles.h"
#include "richtext/autostyles.h"
#include "richtext/styleusage.h"
#include "richtext/xmltext.h"

#include <wx/toolbar.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/richtext/richtextstyles.h>

#include "toolhost/editorpanes.h"
#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"

wxIMPLEMENT_CLASS(qmCardEditorContentWindow, pwRichTextEditorContainerWindow);

// The range entries depend on the order of the id values. One update handler serves the
// transitions, times, locations and characters only while their ids lie between
// qmID_SCRIPT_TRANSITION_OUT and qmID_SCRIPT_CHARACTER_LAST, so a new id placed outside its range
// needs an entry of its own.
wxBEGIN_EVENT_TABLE(qmCardEditorContentWindow, pwRichTextEditorContainerWindow)
    EVT_MENU(qmID_CARD_CONTENT_APPEARANCE, qmCardEditorContentWindow::OnAppearance)
    EVT_UPDATE_UI(qmID_CARD_CONTENT_APPEARANCE, qmCardEditorContentWindow::OnUpdateAppearance)
    EVT_MENU(qmID_CARD_CONTENT_FORMATTING, qmCardEditorContentWindow::OnFormatting)
    EVT_UPDATE_UI(qmID_CARD_CONTENT_FORMATTING, qmCardEditorContentWindow::OnUpdateRuleA)
    EVT_MENU(qmID_CARD_CONTENT_BOLD, qmCardEditorContentWindow::OnBold)
    EVT_MENU(qmID_CARD_CONTENT_ITALIC, qmCardEditorContentWindow::OnItalic)
    EVT_MENU(qmID_CARD_CONTENT_UNDERLINE, qmCardEditorContentWindow::OnUnderline)
    EVT_UPDATE_UI_RANGE(qmID_CARD_CONTENT_BOLD, qmID_CARD_CONTENT_UNDERLINE, qmCardEditorContentWindow::OnUpdateWithCard)
    EVT_MENU(qmID_CARD_CONTENT_DIMENSION_SCALE, qmCardEditorContentWindow::OnSetDimensionScale)
    EVT_UPDATE_UI(qmID_CARD_CONTENT_DIMENSION_SCALE, qmCardEditorContentWindow::OnUpdateRuleA)
    EVT_MENU(qmID_CARD_CONTENT_OVERALL_FONT_SIZE, qmCardEditorContentWindow::OnOverallFontSize)
    EVT_UPDATE_UI(qmID_CARD_CONTENT_OVERALL_FONT_SIZE, qmCardEditorContentWindow::OnUpdateRuleA)
    EVT_MENU(qmID_SCRIPT_CUE, qmCardEditorContentWindow::OnInsertCue)
    EVT_UPDATE_UI(qmID_SCRIPT_CUE, qmCardEditorContentWindow::OnUpdateRuleB)
    EVT_MENU(qmID_SCRIPT_ACTION, qmCardEditorContentWindow::OnAction)
    EVT_UPDATE_UI(qmID_SCRIPT_ACTION, qmCardEditorContentWindow::OnUpdateRuleA)
    EVT_MENU(qmID_SCRIPT_SCENE_HEADING, qmCardEditorContentWindow::OnSceneHeading)
    EVT_UPDATE_UI(qmID_SCRIPT_SCENE_HEADING, qmCardEditorContentWindow::OnUpdateRuleA)
    EVT_MENU(qmID_SCRIPT_ELEMENT_TOOL, qmCardEditorContentWindow::ShowScriptElementMenu)
    EVT_UPDATE_UI(qmID_SCRIPT_ELEMENT_TOOL, qmCardEditorContentWindow::OnUpdateScriptElementTool)
    EVT_MENU(qmID_SCRIPT_PARENTHETICAL, qmCardEditorContentWindow::OnInsertParenthetical)
    EVT_MENU(qmID_SCRIPT_COMMENT, qmCardEditorContentWindow::OnInsertComment)
    EVT_MENU(qmID_SCRIPT_EDIT_KEYWORDS, qmCardEditorContentWindow::OnEditKeywords)
    EVT_MENU_RANGE(qmID_SCRIPT_TRANSITION_OUT, qmID_SCRIPT_TRANSITION_OUT_LAST,
                   qmCardEditorContentWindow::OnTransitionOut)
    EVT_MENU_RANGE(qmID_SCRIPT_TRANSITION_IN, qmID_SCRIPT_TRANSITION_IN_LAST, qmCardEditorContentWindow::OnTransitionIn)
    EVT_MENU_RANGE(qmID_SCRIPT_TIME_FIRST, qmID_SCRIPT_TIME_LAST, qmCardEditorContentWindow::OnInsertTime)
    EVT_MENU_RANGE(qmID_SCRIPT_LOCATION_FIRST, qmID_SCRIPT_LOCATION_LAST, qmCardEditorContentWindow::OnInsertLocation)
    EVT_MENU_RANGE(qmID_SCRIPT_CHARACTER_FIRST, qmID_SCRIPT_CHARACTER_LAST,
                   qmCardEditorContentWindow::OnInsertCharacter)
    EVT_UPDATE_UI_RANGE(qmID_SCRIPT_PARENTHETICAL, qmID_SCRIPT_EDIT_KEYWORDS, qmCardEditorContentWindow::OnUpdateWithCard)
    EVT_UPDATE_UI_RANGE(qmID_SCRIPT_TRANSITION_OUT, qmID_SCRIPT_CHARACTER_LAST,
                        qmCardEditorContentWindow::OnUpdateWithCard)
    EVT_MENU(qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK, qmCardEditorContentWindow::OnInsertLinkedAnnotation)
    EVT_UPDATE_UI(qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK, qmCardEditorContentWindow::OnUpdateWithCard)
    EVT_MENU(qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK, qmCardEditorContentWindow::OnDeleteLinkedAnnotation)
    EVT_UPDATE_UI(qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK, qmCardEditorContentWindow::OnUpdateDeleteLinkedAnnotation)
    EVT_TEXT_URL(qmID_CARD_CONTENT_TEXT, qmCardEditorContentWindow::OnTextUrl)
wxEND_EVENT_TABLE()

namespace
{
// Goes both to the base window's Create and to the toolbar as its customisation name, so changing
// the text affects both uses.
const wxString ContentWindowSettingsName = wxS("Card Content");
// Serves as the control's default paragraph style and as the default handed to DoApplyStyleSheet;
// the two have to name the same style.
const wxString ContentWindowDefaultStyle = wxS("PW Normal");
constexpr int ContentWindowHelpTopic = 1014;
}

qmCardEditorContentWindow::qmCardEditorContentWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
{
    // Init comes first so that the pointers are already null if Create gives up before it makes
    // the control.
    Init();
    Create(parent, id, pos, size, style);
}

qmCardEditorContentWindow::~qmCardEditorContentWindow()
{
    // The pane owns this menu and no window deletes it. It may still be null here, which delete
    // accepts.
    delete m_elementMenu;
    m_elementMenu = nullptr;
}

void qmCardEditorContentWindow::Init()
{
    m_elementMenu = nullptr;
    m_contentCtrl = nullptr;
    m_card = nullptr;
    m_document = nullptr;
}

bool qmCardEditorContentWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    // A failure of the base window ends creation before any child control exists.
    if (!pwRichTextEditorContainerWindow::Create(ContentWindowSettingsName, qmGetImageCache(), parent, id, pos, size,
                                                 style))
        return false;

    // The pane is the control's parent, so wxWidgets destroys the control with it.
    // wxTE_PROCESS_TAB and wxWANTS_CHARS let Tab reach the text instead of moving the focus.
    m_contentCtrl = new qmCardEditorRichTextCtrl(this, qmID_CARD_CONTENT_TEXT, wxEmptyString, wxDefaultPosition,
                                                 wxSize(100, 40),
                                                 wxRE_MULTILINE | wxTE_RICH2 | wxWANTS_CHARS | wxTE_PROCESS_TAB |
                                                     wxNO_BORDER);
    SetRichTextCtrl(m_contentCtrl);
    m_contentCtrl->SetDefaultParagraphStyleName(ContentWindowDefaultStyle);
    // ApplyStyleSheet refuses to work while the buffer has no style sheet, so this empty one is
    // what lets its first call through.
    m_contentCtrl->GetBuffer().SetStyleSheet(new wxRichTextStyleSheet);
    SetupDropTarget();

    // Without a description of "Card Content" the pane has no toolbar rather than an empty one.
    if (wxToolBarCustomisationInfo* info = FindToolBarInfo())
    {
        auto* toolBar = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, GetToolBarStyle());
        toolBar->SetCustomisationName(ContentWindowSettingsName);
        SetupToolBar(info, toolBar, GetToolBarStyle());
    }
    SetEditorWindow(m_contentCtrl);
    qmCardPaneApplyEditorAppearance(this);
    qmCardPaneSetHelpPopup(this, _("Plotweave Card Content"), _("Edit your story content here."),
                           ContentWindowHelpTopic);
    // Until a card is shown (and with no project open) the pane holds nothing to type into.
    EnableForCard(false);
    return true;
}

// The same flags are used to construct the toolbar and to set it up, so a change here reaches
// both.
long qmCardEditorContentWindow::GetToolBarStyle()
{
    return wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN | wxNO_BORDER;
}

// Shows the given card, or empties and disables the pane for null, and returns whether a card is
// shown. Passing the card already shown reloads its text from the card; with the same document,
// its undo steps are then neither kept nor restored here, since both steps need a change of card.
bool qmCardEditorContentWindow::SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    // This must happen while m_card and m_document still name the card left, because
    // SaveContentToCard writes to those.
    if (m_document && m_document->IsModified() && m_card && qmCardViewIsContentChanged(m_document))
        SaveContentToCard();
    // The card left keeps its words' undo steps for when it is shown again unchanged (after a command
    // closed and reopened the panes, or a click on another card and back).
    if (document && m_document && document != m_document)
        m_contentCtrl->ForgetTextHistories();
    else if (m_card && card != m_card)
        m_contentCtrl->KeepTextHistory(m_card);
    // Remembered because m_card is overwritten next, and the undo steps are restored below only if
    // the card really changed.
    qmPlotweaveCard* left = m_card;
    m_card = card;
    m_document = document;
    // The text as loaded, against which ShowChangedCard later tells whether the card's content was
    // replaced by something other than this pane.
    m_shownContent = card ? card->GetContent() : wxString();

    // The flag's former value is put back at the end instead of plain false, so that a load
    // running inside another programmatic update does not end the outer one early.
    const bool wasLoading = m_contentCtrl->m_programmaticUpdate;
    m_contentCtrl->m_programmaticUpdate = true;
    m_contentCtrl->SelectNone();
    m_contentCtrl->SetInsertionPoint(0);
    // wxRichTextCtrl gives its default style to newly typed text; clearing it keeps formatting
    // chosen in the card left from carrying over into this one.
    m_contentCtrl->SetDefaultStyle(wxRichTextAttr());
    if (card)
    {
        m_contentCtrl->SetRichValue(card->GetContent());
        if (card != left)
            m_contentCtrl->RestoreTextHistory(card);
        // The stored position may no longer fit the text. With 120 stored and a last position of
        // 80 the caret goes to 80, and a negative value becomes 0.
        const long position = wxMin(long(card->GetContentCursorPosition()), m_contentCtrl->GetLastPosition());
        m_contentCtrl->SetInsertionPoint(wxMax(0L, position));
        m_contentCtrl->ShowPosition(m_contentCtrl->GetInsertionPoint());
    }
    else
    {
        m_contentCtrl->SetXmlOrPlainValue(wxEmptyString);
    }
    m_contentCtrl->m_programmaticUpdate = wasLoading;
    if (!document)
        DoSetStyleSheet(nullptr);
    const bool enable = card != nullptr;
    EnableForCard(enable);
    return enable;
}

void qmCardEditorContentWindow::EnableForCard(bool enable)
{
    Enable(enable);
    // The toolbar and the text say so too: under GTK they kept their live look in the greyed pane. A tool
    // is drawn greyed only when it is disabled itself (not when its toolbar is), so each one is; with a
    // card the tools' own update handlers decide again.
    m_contentCtrl->Enable(enable);
    if (wxToolBar* toolBar = GetToolBar())
    {
        toolBar->Enable(enable);
        // Greying takes in every tool that is not a separator, while enabling is done for button
        // tools only.
        for (size_t i = 0; i < toolBar->GetToolsCount(); i++)
            if (const wxToolBarToolBase* tool = toolBar->GetToolByPos(int(i)))
                if (!tool->IsSeparator() && (!enable || tool->IsButton()))
                    toolBar->EnableTool(tool->GetId(), enable);
    }
}

// Stores the pane's text, caret position and automatic style names in the card, then clears the
// changed flag. It also returns true when there was no card or no change, so the result does not
// tell whether anything was written.
bool qmCardEditorContentWindow::SaveContentToCard()
{
    if (!m_card || !qmCardViewIsContentChanged(m_document))
        return true;
    // Reached only when the content changed, so merely moving the caret is not stored here.
    m_card->SetContentCursorPosition(int(m_contentCtrl->GetInsertionPoint()));

    // The pane lays its words out in its own look (its zoom, and for a screenplay the display colours, sizes
    // and narrower indents of its copy of the styles): the card keeps the sizes without the zoom and what the
    // project's styles say, worked out again on a copy, so that reports and exports never take the pane's
    // look for the writer's.
    wxRichTextBuffer stored;
    stored.Copy(m_contentCtrl->GetBuffer());
    // With an offset of 3, text stored at 12 points is shown at 15; shifting the copy by -3 stores
    // 12 again. Without this step each save would add the zoom to the card's sizes.
    const int zoom = GetFontSizeOffset();
    if (zoom != 0)
        AdjustBufferFontSizes(stored, -zoom);
    if (wxRichTextStyleSheet* documentSheet = m_document ? m_document->GetStyleSheet() : nullptr)
    {
        stored.SetStyleSheet(documentSheet);
        wxAutomaticStylesHelper(&stored).ApplyStyleSheet(documentSheet);
    }
    wxString content;
    // If the XML cannot be written the plain text is stored: the formatting is lost, but the words
    // are kept.
    if (!SaveBufferToXMLString(stored, content))
        content = m_contentCtrl->GetValue();
    // The copy only borrows its style sheet, so it lets go of it before it is destroyed at the end
    // of the method.
    stored.SetStyleSheet(nullptr);
    wxRichTextBuffer& buffer = m_contentCtrl->GetBuffer();

    m_card->SetContent(content);
    // Kept in step with the card; otherwise ShowChangedCard would take the pane's own save for a
    // change made elsewhere and reload the text.
    m_shownContent = content;
    wxArrayString paragraphNames, characterNames, unused;
    // The names are collected from the control's own buffer, not from the copy that was restyled
    // for storing.
    CollectAutomaticStyleNames(&buffer, paragraphNames, characterNames, unused);
    m_card->SetAutoParagraphStyles(paragraphNames);
    m_card->SetAutoCharacterStyles(characterNames);
    qmCardViewSetContentChanged(m_document, false);
    return true;
}

// Reloads the pane after a command has changed the content of the card it shows. Any other card,
// or content equal to what was last loaded or saved, leaves the pane, its caret and its undo steps
// alone.
void qmCardEditorContentWindow::ShowChangedCard(qmPlotweaveCard* card, qmPlotweaveDocument* document)
{
    if (!card || card != m_card || card->GetContent() == m_shownContent)
        return;
    // What the command left in the card is what the writer sees; nothing of the old text goes back.
    qmCardViewSetContentChanged(document, false);
    // SetCard begins by storing text flagged as changed, so the flag has to be cleared before this
    // call; otherwise the pane's old text would overwrite what the command wrote.
    SetCard(card, document);
}

void qmCardEditorContentWindow::ApplyEditorSettings(bool relayout)
{
    qmCardPaneApplyEditorAppearance(this);
    if (relayout)
        LayoutWindows();
}

// A delta other than zero shifts the document's content font by that many points; zero lets the
// writer choose a font instead. If the choice is declined, the document is not marked modified.
void qmCardEditorContentWindow::ChangeTextSize(int delta)
{
    qmPlotweaveDocument* document = FindDocument();
    if (!document)
        return;
    // A reference into the document's properties, so setting the size below changes the document
    // itself.
    wxFont& font = document->GetVisualProperties().m_contentWindowFont;
    if (delta != 0)
    {
        // An unset font has no size to shift, so the control's font is the starting point: at 11
        // points, a delta of 1 gives 12.
        if (!font.IsOk())
            font = m_contentCtrl->GetFont();
        font.SetPointSize(font.GetPointSize() + delta);
    }
    else if (!qmCardPaneChooseOverallFont(GetTopLevelDialogParent(), font))
    {
        return;
    }
    document->Modify(true);
    qmCardViewApplyPlotweaveFonts(document);
}

namespace
{
// Shifts only runs that carry a point size of their own; the others take theirs from the
// paragraph, and giving them one would cut them loose from its style. The result stops at 1, so a
// 3 point run shifted by -4 becomes 1.
void ContentWindowShiftRunSizes(wxRichTextParagraphLayoutBox& box, int delta)
{
    for (wxRichTextObject* paragraph : box.GetChildren())
        if (auto* composite = wxDynamicCast(paragraph, wxRichTextCompositeObject))
            for (wxRichTextObject* run : composite->GetChildren())
            {
                wxRichTextAttr& attr = run->GetAttributes();
                if (attr.HasFontPointSize())
                    attr.SetFontPointSize(wxMax(1, attr.GetFontSize() + delta));
            }
}

// The runs of the text and of its undo steps, which put runs back as they were shown.
void ContentWindowShiftRunSizes(wxRichTextCtrl& ctrl, int delta)
{
    ContentWindowShiftRunSizes(ctrl.GetBuffer(), delta);
    // Undo steps hold their own copies of the text. If the zoom rises by 2 after a 12 point run
    // was deleted, undo must bring it back at 14, or the next save would take off a zoom it never
    // had. Entries that are not rich text commands or actions are passed over.
    if (wxCommandProcessor* processor = ctrl.GetCommandProcessor())
        for (wxList::compatibility_iterator node = processor->GetCommands().GetFirst(); node; node = node->GetNext())
            if (auto* command = dynamic_cast<wxRichTextCommand*>(static_cast<wxCommand*>(node->GetData())))
                for (wxList::compatibility_iterator step = command->GetActions().GetFirst(); step; step = step->GetNext())
                    if (auto* action = dynamic_cast<wxRichTextAction*>(step->GetData()))
                    {
                        // Undo puts back the old paragraphs and redo the new ones, so both need
                        // the shift.
                        ContentWindowShiftRunSizes(action->GetOldParagraphs(), delta);
                        ContentWindowShiftRunSizes(action->GetNewParagraphs(), delta);
                    }
}
} // namespace

// Gives the pane the look of the sheet and returns false, changing nothing, if there is no control
// or its buffer has no style sheet yet.
bool qmCardEditorContentWindow::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!m_contentCtrl || !m_contentCtrl->GetBuffer().GetStyleSheet())
        return false;
    // The document keeps the scale in percent, so 150 becomes 1.5; without a document the
    // dimensions stay as they are.
    const double scale = m_document ? m_document->GetStyleDimensionScale() / 100.0 : 1.0;
    const bool wasLoading = m_contentCtrl->m_programmaticUpdate;
    m_contentCtrl->m_programmaticUpdate = true;
    // Runs already carry the former offset, so only the difference may be added. Going from 2 to
    // 5, a run stored at 12 points and shown at 14 is shifted by 3 to 17, and saving takes off 5
    // to reach 12 again.
    const int offsetBefore = GetFontSizeOffset();
    DoApplyStyleSheet(sheet, ContentWindowDefaultStyle, scale);
    // The styles bring the pane's zoom to the paragraphs; the sizes words carry themselves (an imported
    // script's runs) follow it too, so that the whole pane is zoomed alike and saving, which takes the zoom
    // off every size, stores them as they came.
    if (const int shift = GetFontSizeOffset() - offsetBefore)
        ContentWindowShiftRunSizes(*m_contentCtrl, shift);
    m_contentCtrl->m_programmaticUpdate = wasLoading;
    return true;
}

// The screenplay look added here is the reason SaveContentToCard applies the project's own sheet
// to its copy before storing.
void qmCardEditorContentWindow::CustomiseStyleSheet(wxRichTextStyleSheet* sheet)
{
    // Only the control's own copy is changed: the card content keeps its plain element styles.
    if (m_document && m_document->IsScreenplayProject())
        ApplyScriptAppearanceToStyleSheet(sheet);
}

// Asks the outline view, not m_card: it must have an edited card and a canvas, and no in-place
// editor may be open on that canvas.
bool qmCardEditorContentWindow::IsCardBeingEdited()
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    return document && qmCardViewGetEditedCard(document) && qmCardViewGetCanvas(document) &&
           !qmCardViewHasInPlaceEditor(document);
}

// Falls back on the document of the card shown when the search from this window finds none.
qmPlotweaveDocument* qmCardEditorContentWindow::FindDocument()
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    return document ? document : m_document;
}

// Opens the preferences at the given page of the Plotweave section; without a settings object the
// command does nothing.
void qmCardEditorContentWindow::ShowPlotweavePreferences(const wxString& subPage)
{
    if (qmSettings* settings = qmCardPaneSettings())
        settings->ShowPreferencesDialog(wxS("Plotweave"), subPage, FindDocument(), GetTopLevelDialogParent());
}

void qmCardEditorContentWindow::OnAppearance(wxCommandEvent& WXUNUSED(event))
{
    ShowPlotweavePreferences(wxS("Appearance"));
}

void qmCardEditorContentWindow::OnFormatting(wxCommandEvent& WXUNUSED(event))
{
    ShowPlotweavePreferences(wxS("Formatting"));
}

// The base window does the formatting; this member, like the two after it, is what the event table
// binds the command to.
void qmCardEditorContentWindow::OnBold(wxCommandEvent& event)
{
    pwRichTextEditorContainerWindow::OnBold(event);
}

void qmCardEditorContentWindow::OnItalic(wxCommandEvent& event)
{
    pwRichTextEditorContainerWindow::OnItalic(event);
}

void qmCardEditorContentWindow::OnUnderline(wxCommandEvent& event)
{
    pwRichTextEditorContainerWindow::OnUnderline(event);
}

void qmCardEditorContentWindow::OnSetDimensionScale(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document)
        return;
    const wxString message = wxString(_("Enter a scale factor for the Content window.")) + wxS("\n") +
                             _("This scales paragraph dimensions such as indent, but not the font size.");
    // The percentage is asked for between 10 and 200. A result of zero or less ends the command
    // with the document untouched.
    const long scale = qmAskNumber(GetTopLevelDialogParent(), message, _("Scale (%):"),
                                           _("Content Scale Factor"), document->GetStyleDimensionScale(), 10, 200);
    if (scale <= 0)
        return;
    document->SetStyleDimensionScale(int(scale));
    document->Modify(true);
    // The scale takes effect only when styles are applied, so the style sheet has to be applied
    // again after the new value is stored.
    qmCardViewApplyTemplateStyleSheet(document);
}

void qmCardEditorContentWindow::OnOverallFontSize(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document)
        return;
    wxFont& font = document->GetVisualProperties().m_contentWindowFont;
    // While the document has no content font, the size in use in the control is offered as the
    // current one.
    const int current = font.IsOk() ? font.GetPointSize() : m_contentCtrl->GetFont().GetPointSize();
    const long size = qmAskNumber(GetTopLevelDialogParent(),
                                          _("Enter an overall font size for the Content window."), _("Font size:"),
                                          _("Editor Font"), current, 2, 30);
    if (size <= 0)
        return;
    // The document's font is filled in only after a size was given, so a declined prompt leaves it
    // unset.
    if (!font.IsOk())
        font = m_contentCtrl->GetFont();
    font.SetPointSize(int(size));
    document->Modify(true);
    qmCardViewApplyPlotweaveFonts(document);
}

// Follows the outline view's state, so these commands go grey while the in-place editor is open
// even if this pane holds a card; OnUpdateWithCard looks at the pane's card alone.
void qmCardEditorContentWindow::OnUpdateRuleA(wxUpdateUIEvent& event)
{
    event.Enable(IsCardBeingEdited());
}

void qmCardEditorContentWindow::OnUpdateRuleB(wxUpdateUIEvent& event)
{
    event.Enable(IsCardBeingEdited() && FindDocument() != nullptr);
}

void qmCardEditorContentWindow::OnUpdateAppearance(wxUpdateUIEvent& event)
{
    // The appearance settings are a page of the preferences dialog, greyed while none is installed.
    event.Enable(IsCardBeingEdited() && FindDocument() != nullptr && qmHasPreferencesDialog());
}

void qmCardEditorContentWindow::OnUpdateWithCard(wxUpdateUIEvent& event)
{
    // Live while the pane holds a card: without one the text goes nowhere, and the tools must not say it does.
    event.Enable(m_card != nullptr);
}
