// The board's font scaling and the note editor window that follows it.
//
// A board's text is styled for a base of 12 points; the board keeps, as its font scaling, how far its note
// font is from that base. The notes' texts, the owner's display style sheet and the open editor stay shifted
// by the scaling, the owner's document style sheet stays unshifted; when the note font changes, everything
// shifted moves by the change of the scaling.
#pragma once

#include "toolhost/richtextpanes.h"

class wxPinboardCtrl;
class wxPinboardData;
class wxPinboardVisualProperties;
class wxRichTextStyleSheet;

// The editor window laid over a text note while it is edited. The owner (the pinboard tool, the desktop)
// derives from it and answers for its two style sheets and its document's modified flag.
class qmScalingPinboardRichTextContainerWindow : public qmRichTextEditorContainerWindow
{
public:
    qmScalingPinboardRichTextContainerWindow(const wxString& settingsName, wxImageCache* imageCache,
                                             wxWindow* parent, wxWindowID id = wxID_ANY,
                                             const wxPoint& pos = wxDefaultPosition,
                                             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // +1 and -1 change the board's note font by a point; 0 asks for a font and colour. The scaling of the
    // whole board follows.
    void ChangeTextSize(int step) override;
    void OnStyleSheetEdited(wxRichTextStyleSheet* sheet) override;
    // The board's display sheet takes the new automatic styles too, and the document is changed.
    void OnAutomaticStylesMerged(wxRichTextStyleSheet* documentSheet) override;
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet) override;
    // Copies the sheet into the control's own, shifted by the board's font scaling; false without a board,
    // a control or a sheet of the control.
    bool DoApplyStyleSheet(wxRichTextStyleSheet* sheet, const wxString& baseStyleName, double scale) override;

    // The owner's display (shifted) style sheet.
    virtual wxRichTextStyleSheet* GetDisplayStyleSheet() = 0;
    virtual wxPinboardData* GetBoardData();
    // This window or its nearest scrolled ancestor (the board control).
    virtual wxWindow* GetPinboardCtrl();
    virtual void SetDocumentModified(bool modified) = 0;

    bool ApplyStyleSheetToEditor(wxRichTextStyleSheet* sheet, int pointShift);
    bool ApplyLookToEditor(const wxPinboardVisualProperties& look);

private:
    void OnStyleApplied(wxRichTextEvent& event);

    wxDECLARE_ABSTRACT_CLASS(qmScalingPinboardRichTextContainerWindow);
};

// The board's note font size less the base size; 0 without a board.
int GetPinboardFontSizeDelta(wxPinboardData* board, int baseSize);
// False when a sheet is missing. With copyFirst the target becomes a copy of the source; then its sizes
// move by newDifference - oldDifference.
bool SyncStyleSheetFontSize(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, int oldDifference,
                            int newDifference, bool copyFirst);
bool AdjustPinboardBufferFontSizes(wxRichTextParagraphLayoutBox& buffer, int oldDifference, int newDifference);
// The nearest ancestor (not the window itself) that is a scaling editor window, or null.
qmScalingPinboardRichTextContainerWindow* FindScalingEditorWindow(wxWindow* window);
// The first rich-text control shown in the window or below it, when it is one of ours; else null.
wxRichTextCtrlEx* FindShownRichTextEditor(wxWindow* window);
// After the board's look changed: the scaling recomputed from the note font (when fonts changed), the
// display sheet, the open editor and every note brought in step.
void ApplyBoardLookChange(wxPinboardData* board, wxRichTextCtrl* editor, wxRichTextStyleSheet* documentSheet,
                          wxRichTextStyleSheet* displaySheet, bool fontsChanged, bool backgroundChanged);
// The board's overall font and text colour chosen in a font dialog; false when cancelled or without a
// note font.
bool ChooseBoardFont(wxPinboardData* board, wxRichTextStyleSheet* documentSheet, wxRichTextStyleSheet* displaySheet);
