// The view of a collage scrap: it shows the document's diagram on the collage panel's canvas, keeps the
// list of selected shapes and builds the collage's commands from the selection.
//
// Contract:
// - The selection list never owns its shapes; a shape leaves it when it is deselected, cut or its
//   addition undone.
// - Leaving the view saves a modified collage; the modified mark stays when that save did not write
//   (failed, cancelled or skipped), so the drawing is saved later.
// - Every operation works without windows (headless tests, a view not yet shown): then there is no
//   canvas to repaint and no toolbar or palette to read.
#pragma once

#include "projects/document.h"

#include <wx/arrstr.h>
#include <wx/list.h>
#include <wx/longlong.h>
#include <wx/timer.h>

class wxColour;
class wxClipboardEvent;
class wxShape;
class qmCollageDocument;
class qmCollagePanel;
class qmCollageCanvas;
class wxShapeCanvas;

// Command ids of the view, its toolbar and its popup menus.
enum
{
    qmID_COLLAGE_SHAPE_PROPERTIES = 20004,
    qmID_COLLAGE_CHANGE_COLOUR = 20005,
    qmID_COLLAGE_POPUP_EDIT_SHAPE = 20023,
    qmID_COLLAGE_POPUP_CUT = 20024,
    qmID_COLLAGE_POPUP_EDIT_COLLAGE = 20025,
    qmID_COLLAGE_IMAGE_TOOL = 20104,
    qmID_COLLAGE_POINT_SIZE = 20301,
    qmID_COLLAGE_ZOOM = 20302,
    qmID_COLLAGE_ALIGN_LEFT = 20500,
    qmID_COLLAGE_ALIGN_RIGHT = 20501,
    qmID_COLLAGE_ALIGN_BOTTOM = 20502,
    qmID_COLLAGE_ALIGN_TOP = 20503,
    qmID_COLLAGE_ALIGN_HORIZONTALLY = 20504,
    qmID_COLLAGE_ALIGN_VERTICALLY = 20505,
    qmID_COLLAGE_COPY_SIZE = 20506,
    qmID_COLLAGE_TOGGLE_ARROW = 20507,
    qmID_COLLAGE_NEW_LINE = 20508,
    qmID_COLLAGE_CUT_LINE_POINT = 20509,
    qmID_COLLAGE_STRAIGHTEN = 20510,
    qmID_COLLAGE_BRING_TO_FRONT = 20511,
    qmID_COLLAGE_SEND_TO_BACK = 20512,
    qmID_COLLAGE_BULK_ADD = 20513,
    qmID_COLLAGE_POINTER_TOOL = 20550,
    qmID_COLLAGE_TEXT_TOOL = 20551
};

class qmCollageView : public pmView
{
public:
    qmCollageView();
    ~qmCollageView() override;

    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    // Every edit already reached the document through a command; the canvas shows the diagram itself.
    bool TransferToDocument(pmDocument*) override { return true; }
    bool TransferFromDocument(pmDocument*) override { return true; }
    bool CreateWindows(wxWindow* parent) override;
    bool DestroyWindows() override;
    bool FocusEditor() override { return true; }
    bool ShowProperties() override;
    bool HasProperties() override { return true; }

    qmCollageDocument* GetCollageDocument() const;
    qmCollagePanel* GetCollagePanel() const { return m_collagePanel; }
    // The canvas showing the diagram while the view is active, else null.
    wxShapeCanvas* GetCanvas() const;

    // ---- Selection ----
    void SelectShape(wxShape* shape, bool select);
    // The diagram's selected top-level shapes, in diagram order, of the class when one is given.
    void GetSelectedShapes(wxList& list, wxClassInfo* kind = nullptr);
    wxShape* GetFirstSelectedShape();
    void SelectAll(bool select);
    wxList& GetSelection() { return m_selection; }
    void RepaintCanvas(bool eraseBackground = true);

    // ---- Commands built from the selection ----
    void CutShapes(wxList& shapes);
    void OnChangeColour();
    void ChangeColour(const wxColour& colour);
    void ChangePointSize(int pointSize);
    void OnToggleArrow();
    // "Arrow on" adds the default arrowhead to every selected line without one; off removes them all.
    void ToggleArrows(bool on);
    void OnAlign(int commandId);
    void OnNewLineOrLinePoint();
    void OnCutLinePoint();
    void OnStraightenLines();
    // The bulk add dialog, then BulkAdd with what it holds.
    void OnBulkAdd();
    // The labelled shapes of the kind ("Text", "Rectangle" ...) in columns from the visible top left,
    // linked as the linking text says, as one "Add items" command; false when nothing was added.
    bool BulkAdd(const wxArrayString& labels, const wxString& shapeKind, const wxString& linking);
    // Copies the selected shapes into the collage clipboard; true when it holds something afterwards.
    bool CopySelection();
    // The collage clipboard's shapes pasted into the collage, moved by the offset, as one "Paste" command.
    bool PasteShapes(double offsetX, double offsetY);
    // The offset a paste of the collage clipboard takes: 0 unless the shapes would land exactly on the
    // shapes they were copied from, then the first multiple of 20 at which they do not.
    double FreePasteOffset();
    // 1 when the system clipboard offers a picture, plus 2 when the collage clipboard holds shapes; asks
    // the system clipboard now.
    int GetPasteValue();
    // Paste by what is on offer; the paste dialog chooses when both clipboards hold something.
    void OnPaste();
    // The system clipboard's picture as a picture shape fitted into 300, as one "Paste Image" command.
    bool PasteSystemPicture();
    // Outside the undo history; the file changes, so the collage is marked modified.
    void BringToFront(bool toFront);
    bool ShowDefaultProperties(wxWindow* parent = nullptr);

    // ---- What the panel shows ----
    // The palette's current tool, -1 when none is on or there is no palette.
    int GetCurrentTool() const;
    void SelectTool(int toolId);
    void SetArrowToolState(bool on);
    bool IsArrowToolOn() const;
    // Selects the point size in the point-size box when the box lists it.
    void ShowPointSize(int pointSize);
    void ApplyPendingPointSize();

    // Zoom box entry i: scale ((38 - i) x 5 + 5) / 100 in both directions, (int)(scale x 200) scroll units.
    void Zoom(int index);
    // The point size typed into the box, applied once the typing has rested for more than half a second.
    void OnPointSizeTyped(const wxString& text);

private:
    // The lines among the selected shapes of the selection list.
    void SelectionParts(wxList* lines, wxList* others);
    bool IsLineSelected();
    void EditShapeProperties(wxShape* shape);

    void OnBulkAddCommand(wxCommandEvent&) { OnBulkAdd(); }
    void OnCutCommand(wxCommandEvent& event);
    void OnCopyCommand(wxCommandEvent& event);
    void OnPasteCommand(wxCommandEvent& event);
    void OnDuplicateCommand(wxCommandEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnSelectAllCommand(wxCommandEvent& event);
    void OnDefaultPropertiesCommand(wxCommandEvent& event);
    void OnShapePropertiesCommand(wxCommandEvent& event);
    void OnPopupEditShape(wxCommandEvent& event);
    void OnPopupCut(wxCommandEvent& event);
    void OnChangeColourCommand(wxCommandEvent& event);
    void OnPointSizeText(wxCommandEvent& event);
    void OnZoomCommand(wxCommandEvent& event);
    void OnAlignCommand(wxCommandEvent& event);
    void OnToggleArrowCommand(wxCommandEvent& event);
    void OnNewLineCommand(wxCommandEvent& event);
    void OnCutLinePointCommand(wxCommandEvent& event);
    void OnStraightenCommand(wxCommandEvent& event);
    void OnFrontCommand(wxCommandEvent& event);
    void OnBackCommand(wxCommandEvent& event);
    void OnNothing(wxCommandEvent&) {}
    void OnUpdateAlways(wxUpdateUIEvent& event) { event.Enable(true); }
    void OnUpdateNever(wxUpdateUIEvent& event) { event.Enable(false); }
    void OnUpdateHasSelection(wxUpdateUIEvent& event);
    void OnUpdateSomethingSelected(wxUpdateUIEvent& event);
    void OnUpdateSeveralSelected(wxUpdateUIEvent& event);
    void OnUpdateLineSelected(wxUpdateUIEvent& event);
    void OnUpdateToggleArrow(wxUpdateUIEvent& event);
    void OnUpdateNewLine(wxUpdateUIEvent& event);
    void OnUpdatePointSize(wxUpdateUIEvent& event);
    void OnPointSizeTimer(wxTimerEvent& event);
    // The panel's commands come to the view first: the toolbar, the boxes and the popup menus.
    void OnPanelEvent(wxEvent& event);

    qmCollagePanel* m_collagePanel = nullptr;
    wxWindow* m_container = nullptr;
    wxList m_selection;
    bool m_pointSizePending = false;
    wxLongLong m_pointSizeEditTime = 0;
    // wxGTK sends idle events only after other events: the timer applies a typed size without them.
    wxTimer m_pointSizeTimer;
    // The clock of the point-size delay; tests put their own in.
    wxLongLong (*m_clock)() = &wxGetLocalTimeMillis;
    // Paste enabling asks the system clipboard without waiting (at most once a second) and shows the
    // last answer, so menus stay quick however slow the clipboard's owner is.
    bool m_systemClipboardHasBitmap = false;

    friend class qmCollageViewTestAccess;
    wxDECLARE_DYNAMIC_CLASS(qmCollageView);
    wxDECLARE_EVENT_TABLE();
};

// The collage view showing the document, or null.
qmCollageView* qmFindCollageView(qmCollageDocument* document);
