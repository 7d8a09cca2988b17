// The card content pane: the rich-text editor in which the content (script or prose) of the card open in
// the card editor is written, with its customisable toolbar "Card Content".
//
// Contract: SetCard loads a card (or none) and is the only way content enters the control;
// SaveContentToCard is the only way it leaves it, and acts only when the outline view's content-changed
// mark is set. Loading another card first saves the shown one when the document is modified and the
// content changed. Loading, font and style-sheet changes never mark the document modified.
#pragma once

#include "outline/structure/richtextcontainer.h"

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
    qmID_CARD_CONTENT_DELETE_ANNOTATION_LINK = 4276
};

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
    // The settings' editor appearance (background, width limit) again; relaid out when asked.
    void ApplyEditorSettings(bool relayout);

    // Overrides, in the container's order.
    // +1 and -1 change the document's content font by a point; 0 asks for a font. Marks the document modified
    // and re-applies the outline fonts, except when the font dialog is cancelled.
    void ChangeTextSize(int delta) override;
    // The sheet applied to the content with the document's dimension scale; false without a control or a
    // sheet on its buffer.
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet) override;
    // With the document's highlighting on, the sheet's screenplay styles get their highlighting colours.
    void OnStyleSheetCopied(wxRichTextStyleSheet* sheet) override { CustomiseStyleSheet(sheet); }
    void CustomiseStyleSheet(wxRichTextStyleSheet* sheet);

    // The screenplay element menu for the document; the caller owns it.
    wxMenu* BuildScriptElementMenu(qmPlotweaveDocument* document);

    qmCardEditorRichTextCtrl* GetContentCtrl() const { return m_contentCtrl; }
    qmPlotweaveCard* GetCard() const { return m_card; }
    qmPlotweaveDocument* GetDocument() const { return m_document; }
    wxMenu* GetElementMenu() const { return m_elementMenu; }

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
    void OnUpdateAlways(wxUpdateUIEvent& event);

    // Rule A: the main window's view has a card open in the editor panes, its canvas exists and shows no
    // in-place editor. Rule B: rule A and an outline document for the pane.
    bool IsCardBeingEdited();
    // The main window's outline document, else the pane's own.
    qmPlotweaveDocument* FindDocument();
    // The preferences on the "Plotweave" page at the sub-page.
    void ShowPlotweavePreferences(const wxString& subPage);

    wxMenu* m_elementMenu;
    qmCardEditorRichTextCtrl* m_contentCtrl;
    qmPlotweaveCard* m_card;
    qmPlotweaveDocument* m_document;
};
