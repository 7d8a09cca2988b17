// The window that shows one journal or notebook page: a painted sheet with punched holes, a header strip
// with the menu button, the page caption and the navigation buttons, and the page editor inside it. The
// journal and notebook windows (booktoolwindows.h) derive from it and own the tool's document manager.
//
// Contract:
// - The book view (bookview.h) attaches itself with SetView while a book is open; without a view the
//   editor is hidden and the menu button offers only New and Open.
// - TransferDataToWindow loads the view's current page into the editor; TransferDataFromWindow stores
//   the editor into it ("page-value" rich-text XML, "page-position", "page-exists").
// - An edit marks the entry and the book modified; at idle time an entry last edited more than 60
//   seconds ago is saved. The time is reset before the save, and a save in progress is never started
//   again from the idle events of its own dialog.
// - Commands reach the view (activated first), then the window's own table, then the tool's document
//   manager, then the parent windows.
#pragma once
#include "richtext/editor/richtextctrlex.h"

#include <wx/bitmap.h>
#include <wx/containr.h>
#include <wx/window.h>

class WXDLLIMPEXP_FWD_CORE wxDocManager;
class WXDLLIMPEXP_FWD_CORE wxDocTemplate;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class qmBookDocument;
class qmBookView;
class qmRichTextEditorContainerWindow;

// Commands of the page editor's context menu, handled by the container.
enum
{
    qmID_BOOK_FONT_LARGER = 4914,
    qmID_BOOK_FONT_SMALLER = 4915,
    qmID_BOOK_FONT_MORE = 4916,
    qmID_BOOK_WINDOW_APPEARANCE = 20000,
    qmID_BOOK_INDEX = 4203
};

// Hit codes of the page.
enum
{
    qmBOOK_HIT_NOWHERE = 0,
    qmBOOK_HIT_PREVIOUS = 1,
    qmBOOK_HIT_NEXT = 2,
    qmBOOK_HIT_MENU = 3,
    qmBOOK_HIT_HEADER = 4,
    qmBOOK_HIT_INDEX = 5,
    qmBOOK_HIT_CALENDAR = 6
};

class qmRichTextPageEditorCtrl : public wxRichTextCtrlEx
{
public:
    qmRichTextPageEditorCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& text = wxEmptyString,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxVSCROLL | wxBORDER_NONE);
    ~qmRichTextPageEditorCtrl() override;

    virtual wxRichTextCtrl* GetTextCtrl() { return this; }
    // Overall font and window appearance, after the editor's own items.
    void AddCustomContextMenuItems(wxMenu* menu) override;

    // Whether a change of the text is the program's own (loading a page), not the writer's.
    bool IsNotifying() const { return !m_programmaticUpdate; }

private:
    void OnLeftDown(wxMouseEvent& event);
    // Ctrl+PgUp and Ctrl+PgDn go to the previous and next entry (page), as the menus say, instead of
    // moving the caret: the text control would take them before any menu saw them.
    void OnKeyDown(wxKeyEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnTextChanged(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Sets the flag that keeps the page editor's changes from counting as the writer's, for one scope.
class qmPageEditorQuiet
{
public:
    explicit qmPageEditorQuiet(wxRichTextCtrlEx* editor);
    ~qmPageEditorQuiet();
    qmPageEditorQuiet(const qmPageEditorQuiet&) = delete;
    qmPageEditorQuiet& operator=(const qmPageEditorQuiet&) = delete;

private:
    wxRichTextCtrlEx* m_editor;
    bool m_previous;
};

class qmBookWindow : public wxNavigationEnabled<wxWindow>
{
public:
    qmBookWindow(qmBookView* view, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~qmBookWindow() override;

    // ---- Overridable operations ----
    // The action of a hit code; false when the code has none.
    virtual bool DoHitAction(int code, const wxPoint& point);
    // The journal's and notebook's new-book dialog; none in the base.
    virtual qmBookDocument* NewBook(wxWindow* /*parent*/) { return nullptr; }
    // The area of the page under the point (hit codes above): the notebook's three buttons here.
    virtual int HitTest(const wxPoint& point);
    // Writes the tool's recent books to its file list; true.
    virtual bool SaveFileHistory() { return true; }
    // Opens (or, with the flag, creates when missing) a book of the tool; none in the base.
    virtual qmBookDocument* OpenBook(const wxString& /*path*/, bool /*createWhenMissing*/) { return nullptr; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // ---- The book ----
    qmBookDocument* GetBookDocument() const;
    qmBookView* GetView() const { return m_view; }
    void SetView(qmBookView* view) { m_view = view; }
    // Saves and closes the open book; without force false (everything kept) when the save failed, with
    // force the unsaved changes are dropped. True without a book.
    bool CloseBook(bool force);

    // ---- Geometry, in client coordinates ----
    wxRect GetPageRect() const;
    wxRect GetHeaderRect() const;
    wxRect GetMenuButtonRect() const;
    wxRect GetNavigationButtonsRect() const;
    void LayoutEditor();

    // ---- The page editor ----
    qmRichTextPageEditorCtrl* GetPageEditor() const { return m_editor; }
    wxRichTextCtrl* GetRichTextEditor() const;
    // Empties the editor without a change notice.
    void ClearEditor();
    void ShowPageEditor(bool show);
    // The nearest container of the rich-text panes above the window, or null.
    qmRichTextEditorContainerWindow* GetContainerWindow() const;
    // The book's style sheet reaches the editor through the container.
    void ApplyDocumentStyleSheet(wxRichTextStyleSheet* sheet);
    // The container's zoom in points (0 without a container).
    int GetZoomOffset() const;
    // After the container's zoom changed from zoomBefore: the page's sizes, and those its undo steps keep,
    // follow the new zoom in place (the page is not loaded again, so its undo history stays).
    void FollowZoomChange(int zoomBefore);

    // ---- Members set by the tool windows and the hosts ----
    wxDocTemplate* GetDocTemplate() const { return m_docTemplate; }
    void SetDocTemplate(wxDocTemplate* docTemplate) { m_docTemplate = docTemplate; }
    wxDocManager* GetDocManager() const { return m_docManager; }
    void SetDocManager(wxDocManager* manager) { m_docManager = manager; }
    wxMenu* GetRecentFilesMenu() const { return m_recentFilesMenu; }
    void SetRecentFilesMenu(wxMenu* menu) { m_recentFilesMenu = menu; }
    bool GetFullWindow() const { return m_fullWindow; }
    void SetFullWindow(bool full) { m_fullWindow = full; }
    const wxBitmap& GetHoleBitmap() const { return m_holeBitmap; }
    void SetHoleBitmap(const wxBitmap& bitmap) { m_holeBitmap = bitmap; }
    const wxBitmap& GetNavigationBitmap() const { return m_navigationBitmap; }
    void SetNavigationBitmap(const wxBitmap& bitmap) { m_navigationBitmap = bitmap; }
    const wxBitmap& GetMenuBitmap() const { return m_menuBitmap; }
    void SetMenuBitmap(const wxBitmap& bitmap) { m_menuBitmap = bitmap; }
    // Seconds (wxGetLocalTime) of the last edit; 0 for none. Tests set it back instead of waiting. The
    // first edit since the page was last saved is noted too.
    long GetLastEditTime() const { return m_lastEditTime; }
    void SetLastEditTime(long seconds);
    // The menu button's menu while it is up (or after), or null.
    wxMenu* GetPopupMenu() const { return m_popupMenu; }
    // Whether the window is the notebook's (its menu without a book offers the notebook's items).
    virtual bool IsNotebookWindow() const { return false; }

    // The idle commit: the current entry saved when it was last edited more than 60 seconds before now,
    // or when its first unsaved edit is that old (a writer who types on without a pause loses at most
    // a minute to a crash). True when it saved.
    bool CommitIdleEdits(long now);

    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnNewBook(wxCommandEvent& event);
    void OnIndex(wxCommandEvent& event);
    void OnUndoRedo(wxCommandEvent& event);
    void OnUpdateUndoRedo(wxUpdateUIEvent& event);

protected:
    bool TryBefore(wxEvent& event) override;
    bool TryAfter(wxEvent& event) override;
    // Builds the menu of the menu button (the view's, else New and Open of the tool).
    wxMenu* BuildPopupMenu();
    // Paints the page onto any device context.
    void PaintPage(wxDC& dc);

    qmBookView* m_view;
    wxMenu* m_popupMenu = nullptr;
    wxBitmap m_holeBitmap;
    wxBitmap m_navigationBitmap;
    wxBitmap m_menuBitmap;
    qmRichTextPageEditorCtrl* m_editor = nullptr;
    int m_leftMargin = 35;
    int m_rightMargin = 15;
    int m_topMargin = 10;
    int m_bottomMargin = 15;
    int m_headerHeight = 22;
    bool m_fullWindow = false;
    long m_lastEditTime = 0;
    long m_firstUnsavedEditTime = 0;
    bool m_committing = false;
    wxDocTemplate* m_docTemplate = nullptr;
    wxDocManager* m_docManager = nullptr;
    wxMenu* m_recentFilesMenu = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
