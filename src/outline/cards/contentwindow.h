// The card content pane: the rich-text editor in which the content (script or prose) of the card open in
// the card editor is written, with its customisable toolbar "Card Content".
//
// Contract: SetCard loads a card (or none) and is the only way content enters the control;
// SaveContentToCard is the only way it leaves it, and acts only when the outline view's content-changed
// mark is set. Loading another card first saves the shown one when the document is modified and the
// content changed. Loading, font and style-sheet changes never mark the document modified.
#pragma once

#include "outline/editor/richtextcontainer.h"

class qmCardEditorRichTextCtrl;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class wxMenu;

enum
{
    qmID_CARD_CONTENT_APPEARANCE = 4906,
    qmID_CARD_CONTENT_FORMATTING = 4907,
    qmID_CARD_CONTENT_BOLD = 4250,
    qmID_CARD_CONTENT_ITALIC = 4251,
    qmID_CARD_CONTENT_UNDERLINE = 4252,
    qmID_CARD_CONTENT_DIMENSION_SCALE = 4273,
    qmID_CARD_CONTENT_OVERALL_FONT_SIZE = 4274,
    qmID_CARD_CONTENT_INSERT_ANNOTATION_LINK = 4275,
    qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK = 4276,
    qmID_SCRIPT_CUE = 4900,
    qmID_SCRIPT_ACTION = 4904,
    qmID_SCRIPT_SCENE_HEADING = 4905,
    qmID_SCRIPT_ELEMENT_TOOL = 4908,
    qmID_SCRIPT_PARENTHETICAL = 4910,
    qmID_SCRIPT_COMMENT = 4911,
    qmID_SCRIPT_EDIT_KEYWORDS = 4912,
    qmID_SCRIPT_TRANSITION_OUT = 12400,
    qmID_SCRIPT_TRANSITION_OUT_LAST = 12499,
    qmID_SCRIPT_TRANSITION_IN = 12500,
    qmID_SCRIPT_TRANSITION_IN_LAST = 12599,
    qmID_SCRIPT_TIME_FIRST = 12600,
    qmID_SCRIPT_TIME_LAST = 12699,
    qmID_SCRIPT_LOCATION_FIRST = 12700,
    qmID_SCRIPT_LOCATION_LAST = 12799,
    qmID_SCRIPT_CHARACTER_FIRST = 12800,
    qmID_SCRIPT_CHARACTER_LAST = 12899
};

class qmNote;
class qmPlotweaveKeywords;
class wxRichTextBuffer;
class wxTextUrlEvent;
class wxToolBarCustomisationInfo;

// Annotation links: a stretch of card content ending in a note picture, styled with the URL "#note<id>".
// A URL is one when it begins "#note"; its id is the leading digits after that (0 without any).
bool qmIsAnnotationLink(const wxString& url);
int qmGetAnnotationLinkId(const wxString& url);
// A default annotation title from selected text: its first line within the maximum, trimmed, tabs made
// spaces, "..." added when the text was longer (unless the title begins with "."), first letter capital.
wxString MakeAnnotationTitle(const wxString& text, int maxLength);

// The script keyword lists the panes offer: the application's, else the ones installed for a program without
// the application (null removes them). Null when there are none.
qmPlotweaveKeywords* qmGetScriptKeywords();
void qmSetScriptKeywords(qmPlotweaveKeywords* keywords);

// The script keywords editor lives with the outline's structure dialogs, whose library installs its runner
// (parent, id, title, size, style; run modally). Without one "Edit Keywords..." does nothing.
using qmScriptKeywordsDialogRunner = void (*)(wxWindow* parent, wxWindowID id, const wxString& title,
                                              const wxSize& size, long style);
qmScriptKeywordsDialogRunner qmSetScriptKeywordsDialogRunner(qmScriptKeywordsDialogRunner runner);

// The "Card Content" toolbar description: the "Insert script element" tool, then the outline text editor tools.
bool AddCardContentToolItems(wxToolBarCustomisationInfo& info);
// The outline text editor tools: "Overall text appearance" (4913), a separator and the formatting tools.
bool pwAddRichTextEditorToolItems(wxToolBarCustomisationInfo& info);

class qmCardEditorContentWindow : public pwRichTextEditorContainerWindow
{
    wxDECLARE_CLASS(qmCardEditorContentWindow);
    wxDECLARE_EVENT_TABLE();

public:
    qmCardEditorContentWindow() { Init(); }
    qmCardEditorContentWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~qmCardEditorContentWindow() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Shows the card (or empties the pane); enabled exactly while a card is shown. Answers that.
    bool SetCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // Writes the content, its caret and its automatic style names into the card when the view's
    // content-changed mark is set, and clears the mark. Always true.
    bool SaveContentToCard();
    // The card shown changed under the pane (a command, its undo or redo): its content is loaded again
    // when it is no longer what the pane last loaded or saved.
    void ShowChangedCard(qmPlotweaveCard* card, qmPlotweaveDocument* document);
    // The settings' editor appearance (background, width limit) again; relaid out when asked.
    void ApplyEditorSettings(bool relayout);

    // Overrides, in the container's order.
    // +1 and -1 change the document's content font by a point; 0 asks for a font. Marks the document modified
    // and re-applies the outline fonts, except when the font dialog is cancelled.
    void ChangeTextSize(int delta) override;
    // The sheet applied to the content with the document's dimension scale; false without a control or a
    // sheet on its buffer.
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet) override;
    // In a screenplay project the sheet's script element styles take the writer's element appearance
    // (colour, bold, italics, underline) from the settings.
    void OnStyleSheetCopied(wxRichTextStyleSheet* sheet) override { CustomiseStyleSheet(sheet); }
    void CustomiseStyleSheet(wxRichTextStyleSheet* sheet);

    // The screenplay element menu for the document; the caller owns it.
    wxMenu* BuildScriptElementMenu(qmPlotweaveDocument* document);
    // Builds the element menu anew, keeps it and pops it up at the mouse.
    void ShowScriptElementMenu(wxCommandEvent& event);

    // Screenplay element commands.
    void OnInsertCue(wxCommandEvent& event);
    void OnAction(wxCommandEvent& event);
    void OnSceneHeading(wxCommandEvent& event);
    void OnInsertParenthetical(wxCommandEvent& event);
    void OnInsertComment(wxCommandEvent& event);
    void OnEditKeywords(wxCommandEvent& event);
    void OnTransitionOut(wxCommandEvent& event);
    void OnTransitionIn(wxCommandEvent& event);
    void OnInsertTime(wxCommandEvent& event);
    void OnInsertLocation(wxCommandEvent& event);
    void OnInsertCharacter(wxCommandEvent& event);
    void OnUpdateScriptElementTool(wxUpdateUIEvent& event);

    qmCardEditorRichTextCtrl* GetContentCtrl() const { return m_contentCtrl; }
    qmPlotweaveCard* GetCard() const { return m_card; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }
    wxMenu* GetElementMenu() const { return m_elementMenu; }

    // Greys or wakes the pane, its text and its toolbar together.
    void EnableForCard(bool enable);
    void Init();

    // The style of the pane's toolbar.
    static long GetToolBarStyle();

protected:
    void OnAppearance(wxCommandEvent& event);
    void OnFormatting(wxCommandEvent& event);
    void OnBold(wxCommandEvent& event);
    void OnItalic(wxCommandEvent& event);
    void OnUnderline(wxCommandEvent& event);
    void OnSetDimensionScale(wxCommandEvent& event);
    void OnOverallFontSize(wxCommandEvent& event);
    void OnUpdateRuleA(wxUpdateUIEvent& event);
    void OnUpdateRuleB(wxUpdateUIEvent& event);
    void OnUpdateAppearance(wxUpdateUIEvent& event);
    void OnUpdateWithCard(wxUpdateUIEvent& event);

public:
    // Annotation links (annotationlinks.cpp). The link style: the settings' "Annotation link" character
    // attributes, else blue and underlined; never a font size.
    static wxRichTextAttr GetAnnotationLinkStyle();
    // Links the selection (or a new note picture alone) to a new annotation, in one undo batch of the
    // content, after the undoable card change "Add Annotation"; on a link, edits its annotation instead.
    void OnInsertLinkedAnnotation(wxCommandEvent& event);
    // Removes the link at the caret, and its annotation when the writer says so ("Delete Annotation").
    void OnDeleteLinkedAnnotation(wxCommandEvent& event);
    void OnUpdateDeleteLinkedAnnotation(wxUpdateUIEvent& event);
    void OnTextUrl(wxTextUrlEvent& event);
    // Edits the annotation's title and text in the note editor; not undoable, marks the document modified.
    // False when the annotation's text cannot be read.
    bool EditLinkedAnnotation(qmNote* note);

protected:
    // The link URL at the caret, when the caret stands in an annotation link.
    bool GetAnnotationLinkAtCaret(wxString& url);
    qmNote* FindLinkedAnnotation(const wxString& url);
    // Runs the note editor on the buffer with the title; false after Cancel or when the text cannot be kept.
    bool RunAnnotationEditor(wxRichTextBuffer& buffer, wxString& title, wxString& xml);

    // Rule A: the main window's view has a card open in the editor panes, its canvas exists and shows no
    // in-place editor. Rule B: rule A and an outline document for the pane.
    bool IsCardBeingEdited();
    // The main window's outline document, else the pane's own.
    qmPlotweaveDocument* FindDocument();
    // The preferences on the "Plotweave" page at the sub-page.
    void ShowPlotweavePreferences(const wxString& subPage);

    // The element commands' steps: a fresh paragraph at the caret; the element style on the paragraph
    // holding the position (or on a range); the style on the selected paragraphs only, when there is a
    // selection (answers whether it did).
    void StartParagraph();
    void StyleParagraphAt(long position, const wxString& styleName);
    // Positions start to end, end excluded.
    void StyleRange(long start, long end, const wxString& styleName);
    bool RestyleSelection(const wxString& styleName);
    // A command that only starts a paragraph of the element, in one undo batch named after it.
    void StartElement(const wxString& styleName, const wxString& batchName);
    // Writes the text on a fresh paragraph of the element, in one undo batch.
    void WriteElementText(const wxString& text, const wxString& styleName, const wxString& batchName);
    void ShowCaret();

    wxMenu* m_elementMenu;
    qmCardEditorRichTextCtrl* m_contentCtrl;
    qmPlotweaveCard* m_card;
    // The card's content as the pane last loaded or saved it.
    wxString m_shownContent;
    qmPlotweaveDocument* m_document;
};
