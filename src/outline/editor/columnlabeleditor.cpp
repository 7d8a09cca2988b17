// Editing a column's label in place on the card canvas.
#include "outline/editor/cardcanvas.h"

#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

// ---------------------------------------------------------------------------------------------------
// qmColumnLabelEditorCtrl

wxBEGIN_EVENT_TABLE(qmColumnLabelEditorCtrl, wxTextCtrl)
    EVT_CHAR(qmColumnLabelEditorCtrl::OnChar)
    EVT_KILL_FOCUS(qmColumnLabelEditorCtrl::OnKillFocus)
    EVT_UPDATE_UI(wxID_UNDO, qmColumnLabelEditorCtrl::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, qmColumnLabelEditorCtrl::OnUpdateRedo)
wxEND_EVENT_TABLE()

qmColumnLabelEditorCtrl::qmColumnLabelEditorCtrl(qmPlotweaveWindow* outlineWindow, wxWindow* parent,
                                                 const wxString& sheetName, int levelIndex, int column,
                                                 wxWindowID id, const wxString& text, const wxPoint& pos,
                                                 const wxSize& size)
    : wxTextCtrl(parent, id, text, pos, size, wxBORDER_SIMPLE | wxTE_CENTRE | wxTE_PROCESS_ENTER,
                 wxDefaultValidator, wxT("text")),
      m_outlineWindow(outlineWindow), m_sheetName(sheetName), m_levelIndex(levelIndex), m_column(column)
{
}

void qmColumnLabelEditorCtrl::CommitThroughCanvas()
{
    // The canvas that opened this editor is its parent; it is the outline window's current canvas
    // whenever a writer can type here.
    if (auto* canvas = dynamic_cast<qmPlotweaveEditorWindow*>(GetParent()))
        canvas->CommitColumnLabelEdit();
}

void qmColumnLabelEditorCtrl::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_ESCAPE) && GetId() == qmID_COLUMN_LABEL_EDITOR)
    {
        CommitThroughCanvas();
        return;
    }
    event.Skip();
}

void qmColumnLabelEditorCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (IsShown())
        CommitThroughCanvas();
}

void qmColumnLabelEditorCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.SetText(_("&Undo\tCtrl+Z"));
    event.Enable(CanUndo());
}

void qmColumnLabelEditorCtrl::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.SetText(_("&Redo\tCtrl+Y"));
    event.Enable(CanRedo());
}

// ---------------------------------------------------------------------------------------------------
// The canvas's side

void qmPlotweaveEditorWindow::StartColumnLabelEdit(int column)
{
    CommitColumnLabelEdit();
    if (m_columnLabelEditor)
    {
        // Its column or sheet is gone, so the text has nowhere to go; a new edit replaces it.
        m_columnLabelEditor->Hide();
        m_columnLabelEditor->Destroy();
        m_columnLabelEditor = nullptr;
    }
    qmPlotweaveDocument* document = GetDocument();
    if (!document || !m_sheet || !m_level || column < 0 || column >= m_level->GetColumns().GetCount())
        return;
    const qmPlotweaveColumn* target = m_level->GetColumns().GetColumn(column);
    if (!target)
        return;
    if (m_closedColumnLabelEditor)
    {
        m_closedColumnLabelEditor->Destroy();
        m_closedColumnLabelEditor = nullptr;
    }
    const qmPlotweaveVisualProperties& appearance = document->GetVisualProperties();
    const bool wrap = (appearance.GetLayoutMode() & qmLAYOUT_WRAP) != 0;
    const int rowTop = wrap ? target->GetYOffset() : 0;
    const wxPoint view = GetViewStartInPixels();
    const int cardWidth = appearance.GetCardWidth();
    m_columnLabelEditor = new qmColumnLabelEditorCtrl(
        m_outlineWindow, this, m_sheet->GetName(), m_level->GetLevelNumber(), column, qmID_COLUMN_LABEL_EDITOR,
        m_level->GetColumns().GetColumnLabel(column), wxPoint(target->GetX() + 40 - view.x, rowTop + 30 - view.y),
        wxSize(cardWidth - 40, 20));
    if (appearance.m_columnLabelFont.IsOk())
        m_columnLabelEditor->SetFont(appearance.m_columnLabelFont);
    m_columnLabelEditor->SetFocus();
}

void qmPlotweaveEditorWindow::CommitColumnLabelEdit()
{
    qmColumnLabelEditorCtrl* editor = m_columnLabelEditor;
    qmPlotweaveDocument* document = GetDocument();
    if (!editor || !document)
        return;
    // The edit names its place; each part must still exist (indexes are checked before they are used).
    qmPlotweaveSheet* sheet = document->GetSheets().FindSheetByName(editor->GetSheetName());
    const int levelIndex = editor->GetLevelIndex();
    if (!sheet || levelIndex < 0 || levelIndex >= sheet->GetLevelCount())
        return;
    qmPlotweaveLevel* level = sheet->GetLevel(levelIndex);
    const int column = editor->GetColumn();
    if (!level || column < 0 || column >= level->GetColumns().GetCount())
        return;

    // Forgotten before anything else runs: submitting and hiding move the focus, which would commit again.
    m_columnLabelEditor = nullptr;
    const wxString text = editor->GetValue();
    // An unchanged label makes no command, so a press on a label box alone leaves the document unmodified.
    if (text != level->GetColumns().GetColumnLabel(column))
    {
        auto* command = new qmPlotweaveCommand(_("Edit Column Label"), document, sheet, level);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_COLUMN_LABEL, text, column));
        document->SubmitCommand(command);
    }
    // Ended with Return or Escape: the keys come back to the canvas, not to a hidden field.
    const bool hadFocus = wxWindow::FindFocus() == editor;
    editor->Hide();
    editor->Disable();
    if (hadFocus && IsShownOnScreen())
        SetFocus();
    if (m_closedColumnLabelEditor)
        m_closedColumnLabelEditor->Destroy();
    m_closedColumnLabelEditor = editor;
    document->SetPendingRefresh(true);
    Refresh();
}
