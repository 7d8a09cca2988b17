// The rich-text control of the card editor: the content pane's text (id 4547) and, through the summary
// subclass, the summary field (id 4533). Its Undo and Redo merge the text's own edits with the commands of
// the outline document whose card is open.
//
// Contract: the control never writes content into the card: typing in the content only marks the outline
// view's content as changed, and the content pane's SaveContentToCard writes it when the view commits.
// Typing in the summary writes the summary into the card at once. Code that loads text, fonts or style
// sheets into the control sets m_programmaticUpdate around the load, so that the load never counts as
// typing.
#pragma once

#include "toolhost/mergedundo.h"

class qmPlotweaveCard;
class qmPlotweaveDocument;
class wxRichTextEvent;
class wxRichTextRange;

// The window ids by which the shared change handlers tell the card text controls apart.
enum
{
    qmID_CARD_SUMMARY_TEXT = 4533,
    qmID_CARD_CONTENT_TEXT = 4547
};

class qmCardEditorRichTextCtrl : public qmRichTextCtrlWithMergedUndo
{
    wxDECLARE_DYNAMIC_CLASS(qmCardEditorRichTextCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    qmCardEditorRichTextCtrl() = default;
    // Created with a vertical scroll bar and the settings' content window font.
    qmCardEditorRichTextCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxRE_MULTILINE);

    // Inside a content pane with a document: the document's style sheet copied into the buffer's own sheet,
    // the value loaded (XML or plain text), the script analysis renewed and the sheet applied, frozen
    // meanwhile, the pane's zoom reset. Elsewhere the plain rich-text load. Always true inside a pane.
    bool SetRichValue(const wxString& value) override;
    wxDocument* GetUndoDocument() override;

    // New virtual operations.
    // The outline document while its view has a card open in the editor panes or its canvas shows an
    // in-place editor; null otherwise.
    virtual qmPlotweaveDocument* GetEditedDocument();
    virtual qmCardEditorRichTextCtrl* GetCardEditorCtrl() { return this; }

    // The element's paragraph style (its definition from the buffer's sheet, with its name) on the paragraphs
    // of the range (last position included), with undo; replacing their paragraph attributes or merged into
    // them. SetParagraphElement: the paragraph holding the position.
    void SetElementStyle(const wxRichTextRange& range, const wxString& styleName, bool replace);
    void SetParagraphElement(long position, const wxString& styleName, bool replace);

    // The card editor's context menu items, only while a card is being edited and the control belongs to
    // a content pane.
    void AddContextMenuItems(wxMenu* menu);
    void AddCustomContextMenuItems(wxMenu* menu) override { AddContextMenuItems(menu); }

protected:
    // Escape in the summary closes the card's editors. The rich-text control takes Escape itself and
    // sends no character for it: only the key press reaches a handler.
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnTextUpdated(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRichTextContentInserted(wxRichTextEvent& event);
    void OnRichTextContentDeleted(wxRichTextEvent& event);
    void OnRichTextStyleChanged(wxRichTextEvent& event);
    void OnRichTextCharacter(wxRichTextEvent& event);
    void OnRichTextReturn(wxRichTextEvent& event);

    // Tab and Shift+Tab step the caret's paragraph through the screenplay elements; false when the key
    // is an ordinary tab.
    bool CycleParagraphElement(bool backwards);
    // The edited document when the screenplay typing rules apply to this control now, else null.
    qmPlotweaveDocument* FindScriptTypingDocument();

    // The document, sheet, level, card and canvas a change handler needs; false when one is missing.
    bool FindEditingContext(qmPlotweaveDocument*& document, qmPlotweaveCard*& card, wxWindow*& canvas);
    // The screenplay element after (or before) the name in the Tab cycle.
    static wxString NextScriptElement(const wxString& styleName, bool backwards);

    // What a content edit means for the card and the view; answers whether the card must be redrawn.
    bool NoteContentChange(qmPlotweaveDocument* document, qmPlotweaveCard* card);
};
