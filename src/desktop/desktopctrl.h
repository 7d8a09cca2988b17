// The control that shows the desktop board: the launcher of the home window. On top of the board control
// it adds the desktop's menus and keys, the commands that make tools, shortcuts, notes, pictures,
// slideshows and the clock, its own delete, copy and paste, file drops that become shortcuts or pictures,
// and the arrangement of notes along the four edges by their alignment codes.
#pragma once

#include "controls/dropshadow.h"
#include "pinboard/boarddata.h"
#include "pinboard/pinboardctrl.h"

#include <wx/dnd.h>

class qmDesktopBook;
class qmStartButtonPinboardShape;
class wxBookCtrlEvent;
class wxPinboardVisualProperties;
class wxRichTextEditorContainerWindow;
class wxRichTextStyleSheet;
class wxRichTextStyleComboCtrl;
class wxComboBox;
class wxToolBar;
class qmTool;
class qmToolsDB;
class wxClockShape;
class wxIconPinboardShape;

class qmDesktopCtrl : public wxPinboardCtrl
{
public:
    qmDesktopCtrl() { Init(); }
    // db: the desktop database whose board the control shows (the program's one when null).
    qmDesktopCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL, qmToolsDB* db = nullptr);
    ~qmDesktopCtrl() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);

    void SetVirtualSizeFromSettings();
    void CreateStartButton();
    void AddShortcut(const wxString& path);
    void AddPictureNote(const wxImage& image, const wxPoint& pt);
    void DeleteSelectedObjects();
    void CopySelection();
    // Cut: the targeted notes go to the desktop's own clipboard, and the system clipboard says so, before
    // they are deleted; Paste then gives them back as they were (an icon as an icon, not as its picture).
    void CutSelection();
    // Pastes the notes of the desktop's last cut when the system clipboard still holds that cut, else a
    // picture from the system clipboard.
    void PasteBitmap();
    bool CopyText(const wxString& text);
    bool CanPasteBitmap();
    // Whether the system clipboard holds this desktop's last cut (at the last answer; never waits).
    bool ClipboardOffersCutNotes() const;
    wxClockShape* FindClockShape();
    void ShowClock(bool show);
    void ResetDesktop();
    // A reset asked for while the start menu was up, done once the menu has gone (deletes the start button).
    void RunPendingReset();
    bool HasTargets() const;
    // ---- Edge layout ----
    wxRect LayoutAlignedGroup(int alignment, const wxRect& area, bool place);
    bool LayoutAlignedShapes();
    // The arrangement for a client area of that size. A window too narrow for the left columns and the
    // right column side by side is arranged as a wider board, which then scrolls.
    void LayoutAlignedShapesFor(const wxSize& client);
    // The width the last arrangement used (at least the client width it was given).
    int GetArrangedWidth() const { return m_arrangedWidth; }
    wxPinboardShape* FindNextNote(wxPinboardShape* current, bool forward);
    bool MoveFocus(bool forward);
    // The alignment a note dragged to the board point takes in a client area of that size.
    static int AlignmentAfterDrag(int alignment, const wxPoint& pt, const wxSize& client);

    // ---- The book over the desktop ----
    // The journal, notebook, quotations and names pages lie over the desktop in a framed book with a
    // shadow. The book is made hidden and empty (the main window adds the pages); a click on the empty
    // desktop, a note's editor opening or the book's close button hide it again.
    void CreateBook();
    void DestroyBook();
    qmDesktopBook* GetBook() const { return m_book; }
    // Shows the page (-1: the current one) with Home in front; 0 without a book, else 1. The page shown
    // again only gets the focus, except the quotations, which show a new quotation each time.
    int ShowBookPage(int page);
    void HideBook();
    // The book's place: the margin all round, the restricted editor width centred, clear of the start
    // button; a quotation or a page of fixed best size centred at its own size.
    void LayoutBook();
    // Shows or hides the book's close button as "General/ShowDesktopCloseButton" says; nothing without a
    // book.
    void ApplyCloseButtonSetting();
    // The editor container of the text being edited on the desktop (for null: the first shown rich-text
    // control below the control), or null.
    wxRichTextEditorContainerWindow* FindEditorContainer(wxWindow* window);
    // The desktop window's one formatting toolbar serves the text being edited (attach) or is let go.
    void AttachEditorToToolbar(bool attach, bool show);
    void LoadDropShadows();
    wxDropShadowRenderer& GetDropShadows() { return m_dropShadows; }
    bool ApplyStyleSheetToEditor(wxRichTextStyleSheet* sheet, int pointShift);
    bool ApplyLookToEditor(const wxPinboardVisualProperties& look);

    void OnDesktopLeftDown(wxMouseEvent& event);
    void OnBookPageChanged(wxBookCtrlEvent& event);
    void OnQuotationShown(wxCommandEvent& event);

    // ---- Board control overrides ----
    void DrawShapes(wxDC& dc) override;
    bool MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt) override;
    void OnStateDone(bool done, wxPinboardCommandState* state) override;
    void OnCommandDone(bool done, wxPinboardCommand* command) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

    qmToolsDB* GetToolsDB() const { return m_db; }
    // The database is going: the window keeps nothing of it.
    void ForgetToolsDB()
    {
        m_db = nullptr;
        SetBoard(nullptr);
    }
    qmStartButtonPinboardShape* GetStartButton() const { return m_startButton; }
    int GetBookMargin() const { return m_bookMargin; }

    void OnNewTool(wxCommandEvent& event);
    void OnNewShortcut(wxCommandEvent& event);
    void OnNewTextNote(wxCommandEvent& event);
    void OnInsertPicture(wxCommandEvent& event);
    void OnNewSlideshow(wxCommandEvent& event);
    void OnOpenTool(wxCommandEvent& event);
    void OnDesktopPreferences(wxCommandEvent& event);
    void OnAddToFavourites(wxCommandEvent& event);
    void OnUpdateAddToFavourites(wxUpdateUIEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCaption(wxCommandEvent& event);
    void OnUpdateCaption(wxUpdateUIEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnUpdateColour(wxUpdateUIEvent& event);
    void OnFont(wxCommandEvent& event);
    void OnUpdateFont(wxUpdateUIEvent& event);
    void OnAlign(wxCommandEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnDesktopChar(wxKeyEvent& event);
    void OnDesktopSize(wxSizeEvent& event);
    // The same handlers under the board control's names (the event table binds the ones above).
    void OnChar(wxKeyEvent& event) { OnDesktopChar(event); }
    void OnSize(wxSizeEvent& event) { OnDesktopSize(event); }
    void OnLeftDown(wxMouseEvent& event) { OnDesktopLeftDown(event); }

private:
    // Ends edits, clears the selection; submits one "add" command for the new note.
    void BeginNewObject();
    void SubmitNewObject(const wxString& name, wxPinboardShape* shape, bool refresh);
    qmTool* ContextMenuTool() const;
    // Ends edits, clears the selection and makes the icon of a shortcut to the path (not yet on the
    // board); null without a database.
    wxIconPinboardShape* MakeShortcutShape(const wxString& path);
    // Adds copies of the notes of the last cut, as one undoable "Paste"; at the board point when given.
    void PasteCutNotes(const wxPoint& pt);

    // The editor bound to the desktop window's toolbar and the toolbar controls it had of its own, given
    // back when it is let go.
    struct AttachedEditor
    {
        wxRichTextEditorContainerWindow* editor = nullptr;
        wxToolBar* toolBar = nullptr;
        wxRichTextStyleComboCtrl* styleBox = nullptr;
        wxComboBox* fontBox = nullptr;
        wxComboBox* sizeBox = nullptr;
    };
    void ReleaseAttachedEditor();
    // Places (or, without place, only measures) the start button and the four groups on a board of that
    // size; answers the width the left and right columns need side by side (0 when one side is empty).
    int ArrangeEdgeGroups(const wxSize& board, bool place);
    // Scroll units over the stored minimum desktop size widened to the arranged width; at the origin or
    // keeping the view where it is. Nothing happens when the units do not change (unless atOrigin).
    void ApplyDesktopVirtualSize(bool atOrigin);

    qmDesktopBook* m_book = nullptr;
    wxDropShadowRenderer m_dropShadows;
    AttachedEditor m_attached;
    int m_bookMargin = 10;
    int m_horizontalGap = 10;
    int m_verticalGap = 10;
    int m_minCellWidth = 85;
    int m_minCellHeight = 85;
    qmStartButtonPinboardShape* m_startButton = nullptr;
    int m_arrangedWidth = 0;
    bool m_widenedArrangement = false;
    wxSize m_virtualUnits;
    bool m_applyingVirtualSize = false;
    wxPinboardClipboard m_clipboard;
    qmToolsDB* m_db = nullptr;
    bool m_resetPending = false;

    wxDECLARE_CLASS(qmDesktopCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The desktop's file drop target: every drop goes to the control's drop operation (shortcuts and
// pictures).
class qmDesktopFileDropTarget : public wxFileDropTarget
{
public:
    explicit qmDesktopFileDropTarget(qmDesktopCtrl* ctrl) : m_ctrl(ctrl) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override
    {
        return m_ctrl ? m_ctrl->OnDropFiles(x, y, filenames) : false;
    }

private:
    qmDesktopCtrl* m_ctrl;
};

// The alignment code of an align command (13111 to 13115).
int qmDesktopAlignmentForCommand(int id);

// The desktop control the program shows, or null while there is none: each control registers itself
// when it is made and leaves when it goes (the latest one made is the one answered).
qmDesktopCtrl* qmGetDesktopCtrl();
