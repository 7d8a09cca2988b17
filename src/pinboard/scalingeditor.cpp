/*
 * Changes the sizes of a board's text when its note font changes and keeps the open note editor in
 * step. ChangeTextSize and ChooseBoardFont write the new font into the board's look and then call
 * ApplyBoardLookChange, which derives the new scaling from it and moves the display sheet, the
 * editor and the notes by the difference. Edited styles take another path: OnStyleSheetEdited
 * rebuilds the display sheet from the document sheet, and ApplyStyleSheet passes the result to the
 * notes and the editor. The look must be changed before ApplyBoardLookChange runs, since the
 * scaling is read from it.
 */
#include "pinboard/scalingeditor.h"

#include "foundation/files/appfunctions.h"
#include "foundation/kindcast.h"
#include "foundation/ui/windowlookup.h"
#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"
#include "richtext/autostyles.h"
#include "toolhost/pinboardvisualproperties.h"

#include <wx/fontdlg.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_ABSTRACT_CLASS(qmScalingPinboardRichTextContainerWindow, qmRichTextEditorContainerWindow);

namespace
{
const int PinboardScalingBaseSize = 12;

// The overall font dialog of a board: its note font and text colour, both changed on OK.
bool PinboardAskOverallFont(wxWindow* parent, wxFont& font, wxColour& colour)
{
    wxFontData data;
    data.SetInitialFont(font);
    data.SetColour(colour);
    wxFontDialog dialog(parent, data);
    dialog.SetTitle(_("Choose an overall font"));
    // Until OK both references stay untouched, so a caller may pass a field of the live look, as
    // ChangeTextSize does with the text colour.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    font = dialog.GetFontData().GetChosenFont();
    colour = dialog.GetFontData().GetColour();
    return true;
}
} // namespace

qmScalingPinboardRichTextContainerWindow::qmScalingPinboardRichTextContainerWindow(
    const wxString& settingsName, wxImageCache* imageCache, wxWindow* parent, wxWindowID id, const wxPoint& pos,
    const wxSize& size, long style)
    : qmRichTextEditorContainerWindow(settingsName, imageCache, parent, id, pos, size, style)
{
    Bind(wxEVT_RICHTEXT_STYLE_CHANGED, &qmScalingPinboardRichTextContainerWindow::OnStyleApplied, this);
}

void qmScalingPinboardRichTextContainerWindow::OnStyleApplied(wxRichTextEvent& event)
{
    SetDocumentModified(true);
    // Skipping lets other handlers of the same event still run.
    event.Skip();
}

wxWindow* qmScalingPinboardRichTextContainerWindow::GetPinboardCtrl()
{
    for (wxWindow* window = this; window; window = window->GetParent())
        if (qmDynamicCast<wxScrolledWindow>(window))
            return window;
    return nullptr;
}

wxPinboardData* qmScalingPinboardRichTextContainerWindow::GetBoardData()
{
    // GetPinboardCtrl stops at the nearest scrolled window of whatever kind; if that is not a
    // board control, there is no board and the callers do nothing.
    auto* ctrl = qmDynamicCast<wxPinboardCtrl>(GetPinboardCtrl());
    return ctrl ? ctrl->GetBoard() : nullptr;
}

void qmScalingPinboardRichTextContainerWindow::ChangeTextSize(int step)
{
    wxPinboardData* board = GetBoardData();
    if (!board || !board->GetVisualProperties().m_shapeFont.IsOk())
        return;
    wxPinboardVisualProperties& look = board->GetVisualProperties();
    // A copy, so that a cancelled dialog leaves the board's font as it was.
    wxFont font = look.m_shapeFont;
    if (step != 0)
        font.SetPointSize(font.GetPointSize() + step);
    else if (!PinboardAskOverallFont(wxGetTopLevelParent(this), font, look.m_textColour))
        return;
    // Stored first because ApplyBoardLookChange computes the scaling from the look: going from 12
    // to 13 points moves it from 0 to 1.
    look.m_shapeFont = font;
    wxWindow* ctrl = GetPinboardCtrl();
    ApplyBoardLookChange(board, FindShownRichTextEditor(ctrl), GetDocumentStyleSheet(), GetDisplayStyleSheet(), true,
                         false);
    SetDocumentModified(true);
    if (auto* boardCtrl = qmDynamicCast<wxPinboardCtrl>(ctrl))
    {
        boardCtrl->Refresh(true);
        boardCtrl->UpdateShapesLayout();
    }
}

void qmScalingPinboardRichTextContainerWindow::OnStyleSheetEdited(wxRichTextStyleSheet* sheet)
{
    wxPinboardData* board = GetBoardData();
    if (!board)
        return;
    SetDocumentModified(true);
    wxRichTextStyleSheet* documentSheet = GetDocumentStyleSheet();
    wxRichTextStyleSheet* displaySheet = GetDisplayStyleSheet();
    if (documentSheet && displaySheet)
    {
        // The copy wipes the display sheet's shift, so the whole scaling is added again below, not
        // a difference: with a scaling of 3, a 10 point style is shown at 13.
        if (displaySheet != documentSheet)
            displaySheet->Copy(*documentSheet);
        if (board->GetFontScaling() != 0)
            ScaleStyleSheet(displaySheet, 1.0, board->GetFontScaling());
    }
    ApplyStyleSheet(sheet);
}

void qmScalingPinboardRichTextContainerWindow::OnAutomaticStylesMerged(wxRichTextStyleSheet* documentSheet)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    wxRichTextStyleSheet* own = ctrl ? ctrl->GetBuffer().GetStyleSheet() : nullptr;
    // The merge reads from the editor's own sheet, whose sizes are already shifted. The document
    // sheet is only compared here, so that shifted sizes never get into it.
    wxRichTextStyleSheet* displaySheet = GetDisplayStyleSheet();
    // The display sheet carries the same shift as the editor's own copy.
    if (own && displaySheet && displaySheet != own && displaySheet != documentSheet)
        MergeAutomaticStyleSheet(*own, *displaySheet, 0);
    SetDocumentModified(true);
}

bool qmScalingPinboardRichTextContainerWindow::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    wxPinboardData* board = GetBoardData();
    if (board)
    {
        // The notes take the shifted display sheet as it is. The editor gets the sheet passed in
        // with a point shift of 0, because DoApplyStyleSheet adds the board's scaling itself.
        board->ApplyStyleSheet(GetDisplayStyleSheet());
        ApplyStyleSheetToEditor(sheet, 0);
        if (wxWindow* ctrl = GetPinboardCtrl())
            ctrl->Refresh(true);
    }
    return true;
}

bool qmScalingPinboardRichTextContainerWindow::DoApplyStyleSheet(wxRichTextStyleSheet* sheet,
                                                                 const wxString& WXUNUSED(baseStyleName),
                                                                 double scale)
{
    wxPinboardData* board = GetBoardData();
    if (!board)
        return false;
    SetFontSizeDifference(board->GetFontScaling());
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    wxRichTextStyleSheet* own = ctrl ? ctrl->GetBuffer().GetStyleSheet() : nullptr;
    if (!own || !sheet)
        return false;
    // The control keeps its own sheet object and only the contents are replaced, so the caller's
    // sheet is not shifted by the scaling that follows.
    if (own != sheet)
        own->Copy(*sheet);
    if (board->GetFontScaling() != 0)
        ScaleStyleSheet(own, scale, board->GetFontScaling());

    // Restyling is not an edit by the user, so it stays out of the undo history, and the freeze
    // holds back repainting until the text is consistent. Both calls need their counterparts below
    // on every path.
    ctrl->GetBuffer().BeginSuppressUndo();
    ctrl->Freeze();
    wxAutomaticStylesHelper(ctrl).ApplyStyleSheet(own);
    ctrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    ctrl->Thaw();
    ctrl->GetBuffer().EndSuppressUndo();
    ForgetSelectionAttributes();
    // The window is given the control's shifted sheet, not the one passed in.
    DoSetStyleSheet(own);
    return true;
}

bool qmScalingPinboardRichTextContainerWindow::ApplyStyleSheetToEditor(wxRichTextStyleSheet* sheet, int pointShift)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (!ctrl)
        return false;
    // This step restyles from the sheet at the board's current scaling; pointShift then moves the
    // sizes held in the text itself, and is 0 when only styles changed.
    if (ctrl->GetBuffer().GetStyleSheet())
        DoApplyStyleSheet(sheet, wxEmptyString, 1.0);
    if (pointShift != 0)
    {
        // The note's undo steps keep text too: it follows the new size with the rest.
        AdjustControlFontSizes(*ctrl, pointShift);
        ctrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    }
    ctrl->Refresh(true);
    return true;
}

bool qmScalingPinboardRichTextContainerWindow::ApplyLookToEditor(const wxPinboardVisualProperties& look)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (!ctrl)
        return false;
    // Starting from the present basic style keeps its other attributes; without a valid note font
    // the old font stays and only the colour changes.
    wxRichTextAttr basic = ctrl->GetBuffer().GetBasicStyle();
    if (look.m_shapeFont.IsOk())
        basic.SetFont(look.m_shapeFont);
    basic.SetTextColour(look.m_textColour);
    ctrl->GetBuffer().SetBasicStyle(basic);
    ctrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    ctrl->Refresh(true);
    return true;
}

// ---- Free functions ----

int GetPinboardFontSizeDelta(wxPinboardData* board, int baseSize)
{
    if (!board || !board->GetVisualProperties().m_shapeFont.IsOk())
        return 0;
    // With a base of 12, a 15 point note font gives 3 and a 9 point one gives -3.
    return board->GetVisualProperties().m_shapeFont.GetPointSize() - baseSize;
}

bool SyncStyleSheetFontSize(wxRichTextStyleSheet* source, wxRichTextStyleSheet* target, int oldDifference,
                            int newDifference, bool copyFirst)
{
    if (!source || !target)
        return false;
    if (copyFirst && source != target)
        target->Copy(*source);
    // Only the change is added, so the sizes must already carry oldDifference, after a copy too:
    // from 2 to 5, a 14 point style becomes 17.
    if (oldDifference != newDifference)
        ScaleStyleSheet(target, 1.0, newDifference - oldDifference);
    return true;
}

bool AdjustPinboardBufferFontSizes(wxRichTextParagraphLayoutBox& buffer, int oldDifference, int newDifference)
{
    if (oldDifference == newDifference)
        return true;
    AdjustBufferFontSizes(buffer, newDifference - oldDifference);
    buffer.Invalidate(wxRICHTEXT_ALL);
    return true;
}

qmScalingPinboardRichTextContainerWindow* FindScalingEditorWindow(wxWindow* window)
{
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent())
        if (auto* editor = qmDynamicCast<qmScalingPinboardRichTextContainerWindow>(parent))
            return editor;
    return nullptr;
}

wxRichTextCtrlEx* FindShownRichTextEditor(wxWindow* window)
{
    if (!window)
        return nullptr;
    return qmDynamicCast<wxRichTextCtrlEx>(wxFindShownWindowOfClass(window, wxCLASSINFO(wxRichTextCtrl)));
}

void ApplyBoardLookChange(wxPinboardData* board, wxRichTextCtrl* editor, wxRichTextStyleSheet* documentSheet,
                          wxRichTextStyleSheet* displaySheet, bool fontsChanged, bool backgroundChanged)
{
    qmScalingPinboardRichTextContainerWindow* window = editor ? FindScalingEditorWindow(editor) : nullptr;
    if (!board)
        return;
    // Read before SetFontScaling overwrites it, since the sheet, the editor and the board's notes
    // all need the old value to work out their move.
    const int oldScaling = board->GetFontScaling();
    int newScaling = oldScaling;
    if (fontsChanged)
    {
        newScaling = GetPinboardFontSizeDelta(board, PinboardScalingBaseSize);
        if (newScaling != oldScaling)
        {
            // Must come before the editor is restyled: DoApplyStyleSheet reads the scaling back
            // from the board.
            board->SetFontScaling(newScaling);
            if (documentSheet && displaySheet)
                ScaleStyleSheet(displaySheet, 1.0, newScaling - oldScaling);
            if (window)
                window->ApplyStyleSheetToEditor(documentSheet, newScaling - oldScaling);
        }
        // Outside the size test, so that a new colour or typeface at the same size still reaches
        // the editor.
        if (window)
            window->ApplyLookToEditor(board->GetVisualProperties());
    }
    // Called for background changes too; the old and new scaling are then equal.
    board->ApplyLook(fontsChanged, backgroundChanged, oldScaling, newScaling, displaySheet);
    if (window)
        window->SetFontSizeDifference(board->GetFontScaling());
    // Notes sized by their text (the word tiles) take the new font's size; every road that changes the
    // note font comes through here.
    if (fontsChanged && board->GetCtrl())
        board->GetCtrl()->UpdateShapesLayout();
    if (board->GetCtrl())
        board->GetCtrl()->Refresh(true);
}

bool ChooseBoardFont(wxPinboardData* board, wxRichTextStyleSheet* documentSheet, wxRichTextStyleSheet* displaySheet)
{
    if (!board || !board->GetVisualProperties().m_shapeFont.IsOk())
        return false;
    wxPinboardVisualProperties& look = board->GetVisualProperties();
    wxFont font = look.m_shapeFont;
    wxColour colour = look.m_textColour;
    wxPinboardCtrl* ctrl = board->GetCtrl();
    // Font and colour are local copies, so cancelling changes nothing in the look.
    if (!PinboardAskOverallFont(ctrl ? wxGetTopLevelParent(ctrl) : nullptr, font, colour))
        return false;
    look.m_shapeFont = font;
    look.m_textColour = colour;
    // Without a board control no editor is found, but the scaling, the display sheet and the notes
    // are still updated.
    ApplyBoardLookChange(board, FindShownRichTextEditor(ctrl), documentSheet, displaySheet, true, false);
    if (ctrl)
    {
        ctrl->Refresh(true);
        ctrl->UpdateShapesLayout();
    }
    return true;
}
