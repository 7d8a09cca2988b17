/*
 * Hosts the pinboard in its dock page: a window with toolbars, a board control and a private
 * document manager limited to one open board. Command events enter at ProcessEvent, which tries
 * the window's own table, then the manager with its view, then the base class; the forwarding
 * handlers let the editor of a note being written answer first. The window holds no document
 * pointer of its own but reaches the board through its view, so with no view there is no document.
 * OpenPinboardFile and the manager's CreateDocument test a file before the board on screen gives
 * way to it. The constructor installs a notes clipboard link for the outline, and the destructor
 * takes it back before the clipboard goes.
 */
#include "pinboard/tool/pinboardwindow.h"
#include "toolhost/keptfilehistory.h"

#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/files/textfiles.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/menus.h"
#include "foundation/ui/multisizebitmap.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "pinboard/richtextshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardview.h"
#include "platform/windowstack.h"
#include "projects/projectmanager.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/editorpanes.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/userfolders.h"
#include "toolhost/windowhelpers.h"

#include <wx/artprov.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <vector>

// These give the classes run-time type information for the checked casts used below, without
// making them creatable by name.
wxIMPLEMENT_CLASS(qmPinboardDockContainerWindow, wxDockContainerWindow);
wxIMPLEMENT_CLASS(qmPinboardCtrl, wxPinboardCtrl);
wxIMPLEMENT_CLASS(qmPinboardRichTextContainerWindow, qmScalingPinboardRichTextContainerWindow);
wxIMPLEMENT_CLASS(qmPinboardWindow, qmRichTextEditorContainerWindow);

namespace
{
// The window's notes clipboard as the outline reads it.
class PinboardWindowClipboardLink : public qmPinboardClipboardLink
{
public:
    explicit PinboardWindowClipboardLink(wxPinboardClipboard& clipboard) : m_clipboard(clipboard) {}
    bool IsEmpty() const override { return m_clipboard.IsEmpty(); }
    // A negative stamp becomes an invalid wxDateTime, so a caller has to check IsValid() before
    // comparing it with another time.
    wxDateTime GetCopyTime() const override
    {
        // Both clipboards stamp their copies from the same clock (milliseconds since the epoch).
        return m_clipboard.GetCopyTime() < 0 ? wxDateTime() : wxDateTime(m_clipboard.GetCopyTime());
    }
    int GetShapeCount() const override { return static_cast<int>(m_clipboard.GetCount()); }
    bool IsRichTextNote(int index) const override { return Note(index) != nullptr; }
    // The answer is empty both for a text note without text and for a shape that is no text note;
    // IsRichTextNote tells the two apart.
    wxString GetNotePlainText(int index) const override
    {
        const wxRichTextPinboardShape* note = Note(index);
        return note ? note->GetPlainText() : wxString();
    }
    // Null for a note that carries no card as well as for other shapes. The card still belongs to
    // the note on the clipboard, so the pointer must not be deleted or kept beyond that note's
    // life.
    const qmPlotweaveCard* GetNoteCard(int index) const override
    {
        const auto* note = dynamic_cast<const qmPinboardRichTextShape*>(Shape(index));
        return note ? note->GetCard() : nullptr;
    }

private:
    // The one place where an index is checked. With three shapes, 0 to 2 give a shape, while -1
    // and 3 give null.
    const wxPinboardShape* Shape(int index) const
    {
        return index >= 0 && index < GetShapeCount() ? m_clipboard.Item(static_cast<size_t>(index)) : nullptr;
    }
    const wxRichTextPinboardShape* Note(int index) const
    {
        // A dynamic_cast of null gives null, so an index out of range needs no test of its own
        // here.
        return dynamic_cast<const wxRichTextPinboardShape*>(Shape(index));
    }

    // Borrowed: the clipboard is a member of the window that owns this link, and must outlive it.
    wxPinboardClipboard& m_clipboard;
};

// The shown outline card canvas under the screen point with the document it shows, searched from the
// window down; null when there is none.
wxWindow* FindPinboardDropCanvas(wxWindow* window, const wxPoint& screenPoint)
{
    // A window out of sight ends the search of its whole branch, so a canvas on a hidden notebook
    // page cannot take a drop.
    if (!window->IsShownOnScreen())
        return nullptr;
    // The window is tried before its children. A canvas that shows no document, or whose client
    // area does not hold the point, does not stop the search; its children are still looked at.
    if (auto* canvas = dynamic_cast<qmPlotweaveCanvasLink*>(window))
        if (canvas->GetCanvasDocument() && window->GetClientRect().Contains(window->ScreenToClient(screenPoint)))
            return window;
    for (wxWindow* child : window->GetChildren())
        if (wxWindow* found = FindPinboardDropCanvas(child, screenPoint))
            return found;
    return nullptr;
}
// True while OpenPinboardFile runs, and shared by all pinboard windows. A message box or a load
// can let other events in; a nested open, or a new untitled board from StartUntitledBoard, is then
// refused with null instead of interfering with the one under way.
bool g_pinboardOpening = false;

// The pinboard's own document manager: recent pinboards numbered from 13003, and the program's document
// manager (the outliner's) left in place as the one the toolkit reports.
class PinboardDocManager : public qmKeptHistoryDocManager
{
public:
    // previous: the current manager before this one was made (the base constructor makes itself current).
    explicit PinboardDocManager(wxDocManager* previous) : qmKeptHistoryDocManager(wxT("Pinboard")), m_previous(previous)
    {
        sm_docManager = m_previous;
    }
    // Every entry shows its path (wxWidgets would show those in the latest file's folder by bare name).
    wxFileHistory* OnCreateFileHistory() override
    {
        // At most nine entries, whose menu ids count up from this base. OnRecentFile subtracts the
        // same base to get the index back, so both must use the same constant.
        auto* history = new wxFileHistory(9, qmID_PINBOARD_RECENT_FIRST);
        history->SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
        return history;
    }
    // sm_docManager is protected in the toolkit, so the window has to set it through this class.
    // It is called after the manager is deleted, so that whatever the base destructors do to the
    // current manager is overwritten.
    static void RestoreCurrent(wxDocManager* manager) { sm_docManager = manager; }
    // File > Open with a board on screen: the chosen file is tried before that board closes, so a refused
    // file (another program's, damaged) leaves it open and is not made recent.
    wxDocument* CreateDocument(const wxString& path, long flags) override
    {
        // Only an open without a path and with the limit reached takes the longer way below. With
        // the limit of 1 set by the window, that means one board is open; new boards, given paths
        // and an empty manager go straight to the base.
        if ((flags & wxDOC_NEW) || !path.empty() || GetDocuments().GetCount() < size_t(GetMaxDocsOpen()))
            return qmKeptHistoryDocManager::CreateDocument(path, flags);
        wxDocTemplateVector templates(GetTemplatesForChooser());
        // This test must come before &templates[0] below, which is not valid on an empty vector.
        if (templates.empty())
            return nullptr;
        wxString chosen;
        wxDocTemplate* chosenTemplate =
            SelectDocumentPath(&templates[0], int(templates.size()), chosen, flags, false);
        // Leaving the file dialog without a choice ends here, before anything has been closed.
        if (!chosenTemplate || chosen.empty())
            return nullptr;
        // A file that is already open is not read again as a test; any other has to read as a
        // pinboard first.
        if (!FindDocumentByPath(chosen) && !qmPinboardDocument::FileReads(chosen, true))
            return nullptr;
        // The chosen path is handed on, so the base works with that file rather than with the
        // empty path this call came with.
        return qmKeptHistoryDocManager::CreateDocument(chosen, flags);
    }

private:
    // Collects the visible templates for the file dialog. The vector borrows the pointers; the
    // manager goes on owning the templates.
    wxDocTemplateVector GetTemplatesForChooser() const
    {
        wxDocTemplateVector templates;
        for (wxList::compatibility_iterator node = m_templates.GetFirst(); node; node = node->GetNext())
        {
            auto* docTemplate = static_cast<wxDocTemplate*>(node->GetData());
            if (docTemplate->IsVisible())
                templates.push_back(docTemplate);
        }
        return templates;
    }

public:
    // The window's destructor must read this before it deletes the manager, and then makes the
    // result current again.
    wxDocManager* GetPrevious() const { return m_previous; }

private:
    wxDocManager* m_previous;
};

const wxChar* const PinboardWordListsFile = wxT("wordlists.txt");

// The Pinboard menu's commands that put new notes on the board.
bool PinboardWindowAddsNotes(int id)
{
    // With no board open, ProcessEvent starts an untitled one for these commands. An id added here
    // must therefore belong to a command that makes sense on an empty board.
    return id == qmID_PINBOARD_NEW_NOTE || id == qmID_PINBOARD_NEW_PICTURE_NOTE ||
           id == qmID_PINBOARD_NEW_SLIDESHOW_NOTE || id == qmID_PINBOARD_WORD_TILES;
}

pmProjectManager* PinboardSettingsStore()
{
    // The result can be null; the callers here test it and then use their defaults or skip the
    // writing.
    return pmProjectManager::GetProjectManager();
}
} // namespace

// ---- The page ----

qmPinboardDockContainerWindow::qmPinboardDockContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                             const wxSize& size, long style)
    : wxDockContainerWindow(parent, id, pos, size, style | wxBORDER_NONE)
{
    // The window is made with a null view, so GetDocument() answers null until a view is attached.
    auto* window = new qmPinboardWindow(nullptr, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    SetToolWindow(window);
}

qmPinboardWindow* qmPinboardDockContainerWindow::GetPinboardWindow() const
{
    return qmDynamicCast<qmPinboardWindow>(GetToolWindow());
}

// ---- The board control ----

wxBEGIN_EVENT_TABLE(qmPinboardCtrl, wxPinboardCtrl)
    EVT_CHAR(qmPinboardCtrl::OnChar)
wxEND_EVENT_TABLE()

qmPinboardCtrl::qmPinboardCtrl(qmPinboardWindow* window, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    Init();
    Create(window, id, pos, size, style | wxHSCROLL | wxVSCROLL);
    CreateDropTarget();
}

bool qmPinboardCtrl::OnDoubleClick(wxPinboardShape* shape, const wxPoint& pt)
{
    // A click on a note already starts its editing.
    if (shape)
        return false;
    auto* window = qmDynamicCast<qmPinboardWindow>(GetParent());
    if (!window || !window->GetView())
        return false;
    // pt is in board coordinates, while the menu point is in client coordinates. On a board
    // scrolled down by 200 pixels, a double click at y 250 gives a menu point at y 50.
    SetMenuPoint(pt - GetViewStartInPixels());
    window->GetView()->NewNote();
    // The point is reset as soon as the note is made; otherwise a later command from the menu bar
    // or toolbar could still find this position.
    SetMenuPoint(wxPoint(-1, -1));
    return true;
}

// Ends a drag of notes. Over an outline canvas the notes are cut and pasted there as cards;
// anywhere else this is the base class's ordinary move. False after a drop on a canvas means that
// the outline did not take the notes and the cut was undone.
bool qmPinboardCtrl::MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt)
{
    auto* window = qmDynamicCast<qmPinboardWindow>(GetParent());
    wxWindow* canvasWindow = nullptr;
    if (window && window->GetView() && !shapes.IsEmpty())
    {
        // The scroll offset is taken off first, since ClientToScreen expects client coordinates
        // and pt counts from the board's origin.
        const wxPoint screenPoint = ClientToScreen(pt - GetViewStartInPixels());
        // The window in front at the point takes the drop: a canvas of a window behind it is out of sight.
        std::vector<wxWindow*> tops;
        for (wxWindow* top : wxTopLevelWindows)
            tops.push_back(top);
        // wxTopLevelWindows says nothing about which window lies in front, hence the sorting by
        // the stacking order.
        for (wxWindow* top : qmStackTopLevelWindowsFrontFirst(tops))
            if (top->IsShownOnScreen() && top->GetScreenRect().Contains(screenPoint))
            {
                // The search ends with this window even when it has no canvas at the point.
                // canvasWindow then stays null and the drop becomes an ordinary move on the board.
                canvasWindow = FindPinboardDropCanvas(top, screenPoint);
                break;
            }
    }
    if (!canvasWindow)
        return wxPinboardCtrl::MoveShapes(shapes, pt);

    // This cast cannot fail and the document cannot be null: FindPinboardDropCanvas returns a
    // window only after checking both.
    auto* canvas = dynamic_cast<qmPlotweaveCanvasLink*>(canvasWindow);
    qmPlotweaveDocument* outline = canvas->GetCanvasDocument();
    wxPinboardData* board = GetBoard();
    // CutNotes works on the selection, so the selection is first made to hold exactly the dragged
    // notes.
    board->ClearSelection();
    for (wxPinboardShape* shape : shapes)
    {
        board->SelectShape(shape, true);
        // The notes go back to where the drag began before they are cut, so that undoing the cut
        // restores them there and not at the drop point.
        shape->SetPosition(shape->GetDragStartPosition());
    }
    // The notes travel by way of the notes clipboard: the cut puts them there, and the outline's
    // PasteCards below reads them through the clipboard link. The cut therefore has to come before
    // the paste.
    window->GetView()->CutNotes();
    // Turns the drop point into the canvas's scrolled coordinates. A drop 30 pixels from the
    // canvas's left edge, with the visible part starting at 400, gives x 430.
    const wxPoint gridPoint = canvasWindow->ScreenToClient(ClientToScreen(pt - GetViewStartInPixels())) +
                              canvas->GetVisibleRect().GetTopLeft();
    qmPlotweaveLevel* level = outline->GetCurrentLevel();
    int track = -1;
    int column = -1;
    // The order of the conditions matters: HitTest fills in track and column, which PasteCards
    // then uses, and neither runs without a current level. A point that hits no column counts as a
    // refusal.
    if (level && (outline->HitTest(level, gridPoint, track, column, false, 0) & qmGRID_HIT_COLUMN) &&
        outline->PasteCards(level, column, track))
    {
        // The notes are cards now: none of them stays current on the board.
        SetCurrentShape(nullptr);
        Refresh();
        return true;
    }
    // The outline took nothing, so the cut is undone and the notes return to the board at their
    // start positions.
    wxPinboardUndo(board);
    Refresh();
    return false;
}

// Escape leaves full screen, but not while a note is being edited, when the key belongs to the
// editor. The event is skipped in every case, so the ordinary key handling still sees it.
void qmPinboardCtrl::OnChar(wxKeyEvent& event)
{
    auto* window = qmDynamicCast<qmPinboardWindow>(GetParent());
    if (window && window->GetView() && window->GetView()->GetPinboardPage() && !IsEditingNote() &&
        event.GetKeyCode() == WXK_ESCAPE)
    {
        auto* frame = qmDynamicCast<wxFrame>(wxGetTopLevelParent(this));
        if (frame && frame->IsFullScreen())
            if (qmMainFrameInterface* access = qmMainFrameAccess(FindMainFrame(this)))
                access->SetFullScreenMode(false);
    }
    event.Skip();
}

// ---- The note editor ----

qmPinboardRichTextContainerWindow::qmPinboardRichTextContainerWindow(qmPinboardWindow* window, wxWindow* parent,
                                                                     wxWindowID id, const wxPoint& pos,
                                                                     const wxSize& size, long style)
    : qmScalingPinboardRichTextContainerWindow(wxT("Pinboard Text Editor"), qmGetImageCache(), parent, id, pos, size,
                                               style),
      m_pinboardWindow(window)
{
}

// Null when the editor has no window or the window has no board. The three overrides below rely on
// it: the style sheets are then null too, and a change of the modified flag is dropped.
qmPinboardDocument* qmPinboardRichTextContainerWindow::GetOpenDocument() const
{
    return m_pinboardWindow ? m_pinboardWindow->GetDocument() : nullptr;
}

wxRichTextStyleSheet* qmPinboardRichTextContainerWindow::GetDocumentStyleSheet()
{
    qmPinboardDocument* document = GetOpenDocument();
    return document ? document->GetStyleSheet() : nullptr;
}

wxRichTextStyleSheet* qmPinboardRichTextContainerWindow::GetDisplayStyleSheet()
{
    qmPinboardDocument* document = GetOpenDocument();
    return document ? document->GetDisplayStyleSheet() : nullptr;
}

void qmPinboardRichTextContainerWindow::SetDocumentModified(bool modified)
{
    if (qmPinboardDocument* document = GetOpenDocument())
        document->Modify(modified);
}

// ---- The pinboard window ----

wxBEGIN_EVENT_TABLE(qmPinboardWindow, qmRichTextEditorContainerWindow)
    EVT_ERASE_BACKGROUND(qmPinboardWindow::OnEraseBackground)
    EVT_IDLE(qmPinboardWindow::OnIdle)
    EVT_MENU_RANGE(qmID_PINBOARD_RECENT_FIRST, qmID_PINBOARD_RECENT_LAST, qmPinboardWindow::OnRecentFile)
    EVT_MENU(qmID_PINBOARD_PREFERENCES, qmPinboardWindow::OnPreferences)
    EVT_UPDATE_UI(qmID_PINBOARD_PREFERENCES, qmPinboardWindow::OnUpdateForwarded)
    EVT_MENU(wxID_CUT, qmPinboardWindow::OnForwardCommand)
    EVT_MENU(wxID_COPY, qmPinboardWindow::OnForwardCommand)
    EVT_MENU(wxID_PASTE, qmPinboardWindow::OnForwardCommand)
    EVT_MENU(wxID_UNDO, qmPinboardWindow::OnForwardCommand)
    EVT_MENU(wxID_REDO, qmPinboardWindow::OnForwardCommand)
    EVT_MENU_RANGE(7001, 7003, qmPinboardWindow::OnForwardCommand)
    EVT_MENU_RANGE(7007, 7008, qmPinboardWindow::OnForwardCommand)
    EVT_MENU_RANGE(7010, 7019, qmPinboardWindow::OnForwardCommand)
    EVT_MENU_RANGE(7033, 7034, qmPinboardWindow::OnForwardCommand)
    EVT_MENU_RANGE(7036, 7043, qmPinboardWindow::OnForwardCommand)
    EVT_MENU(7047, qmPinboardWindow::OnForwardCommand)
    EVT_MENU_RANGE(4913, 4916, qmPinboardWindow::OnForwardCommand)
    EVT_COMBOBOX(7005, qmPinboardWindow::OnForwardCommand)
    EVT_COMBOBOX(7006, qmPinboardWindow::OnForwardCommand)
    EVT_UPDATE_UI(wxID_CUT, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI(wxID_COPY, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI(wxID_PASTE, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI(wxID_UNDO, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI(wxID_REDO, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI_RANGE(7001, 7019, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI_RANGE(7033, 7043, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI(7047, qmPinboardWindow::OnUpdateForwarded)
    EVT_UPDATE_UI_RANGE(4913, 4916, qmPinboardWindow::OnUpdateForwarded)
wxEND_EVENT_TABLE()

long qmPinboardWindow::GetToolBarStyle()
{
    // wxTB_NOALIGN keeps a bar from placing itself along its parent's edge; the window's own
    // layout positions both bars.
    return wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN | wxNO_BORDER;
}

// The order of the steps counts: the board control must exist before it is set as the editor
// window and given its help, menus and look, and the manager must be initialised before it takes
// the menu and the kept history. The frame's menu bar should already be in place, since the
// context menus copy from it and the recent files menu is looked up in it.
qmPinboardWindow::qmPinboardWindow(qmPinboardView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : qmRichTextEditorContainerWindow(wxT("Pinboard Text Editor"), qmGetImageCache(), parent, id, pos, size, style),
      m_view(view)
{
    SetName(wxT("Pinboard Window"));
    // The board fills the window: no page centred in it.
    SetNeverCentre(true);
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    SetUpPinboardToolBar(manager ? manager->FindInfo(wxT("Pinboard")) : nullptr, nullptr);

    m_pinboardCtrl = new qmPinboardCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    if (pmProjectManager* store = PinboardSettingsStore())
        m_pinboardCtrl->SetDragToScroll(store->GetBoolSetting(wxT("Pinboard/DragToScroll"), false));
    SetEditorWindow(m_pinboardCtrl);

    qmHelpPopupText help(_("Pinboard"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Write draggable image and text notes here."));
    help.AddHelpLink(1027);
    SetHelpText(help.ToHtml());
    m_pinboardCtrl->SetHelpText(help.ToHtml());

    // Without a description of its tools, the text editor bar is not made at all.
    if (wxToolBarCustomisationInfo* info = FindToolBarInfo())
    {
        auto* toolBar = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, GetToolBarStyle());
        toolBar->SetName(wxT("Pinboard Text Editor"));
        toolBar->SetCustomisationName(wxT("Pinboard Text Editor"));
        SetupToolBar(info, toolBar, GetToolBarStyle());
    }

    m_pinboardCtrl->SetBackgroundMenu(MakeContextMenu(false));
    m_pinboardCtrl->SetShapeMenu(MakeContextMenu(true));

    // The control starts with the look from the settings; its own defaults stay when there are no
    // settings.
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
    {
        m_pinboardCtrl->GetVisualProperties().Copy(settings->GetPinboardVisualProperties());
        m_pinboardCtrl->GetVisualProperties().LoadBackgroundBitmap(false);
    }

    // The argument is evaluated before the constructor runs, so it still names the program's
    // manager and not the one being made.
    auto* pinboards = new PinboardDocManager(wxDocManager::GetDocumentManager());
    m_docManager = pinboards;
    // Called on the finished object, so that the OnCreateFileHistory override is reached; a
    // virtual call made during the base class's construction would run the base version.
    m_docManager->Initialize();
    // One board at a time. CreateDocument in the manager above compares the number of open
    // documents with this limit.
    m_docManager->SetMaxDocsOpen(1);
    m_docManager->SetClientData(this);
    // The template registers itself with the manager, which owns it from then on; the destructor
    // therefore deletes the manager and not the template.
    m_docTemplate = new wxDocTemplate(m_docManager, _("Pinboard document"), wxT("*.qmp"), wxEmptyString, wxT("qmp"),
                                      wxT("Pinboard Doc"), wxT("Pinboard View"), wxCLASSINFO(qmPinboardDocument),
                                      wxCLASSINFO(qmPinboardView));
    // Each step may come up empty, and then there is simply no recent files menu. The pointer is
    // kept because the destructor must take the menu away from the file history again.
    if (auto* frame = qmDynamicCast<wxFrame>(wxGetTopLevelParent(this)))
        if (wxMenuBar* menuBar = frame->GetMenuBar())
            if (wxMenuItem* item = menuBar->FindItem(6104))
                if ((m_recentFilesMenu = item->GetSubMenu()) != nullptr)
                    m_docManager->FileHistoryUseMenu(m_recentFilesMenu);
    // Loaded after the menu was attached, so that the history already knows the menu it has to
    // fill.
    pinboards->LoadKeptHistory();
    LoadWordLists();
    m_clipboardLink.reset(new PinboardWindowClipboardLink(m_notesClipboard));
    // The setter hands back the link that was in place, which the destructor needs to restore it.
    m_previousClipboardLink = qmSetPinboardClipboardLink(m_clipboardLink.get());
}

qmPinboardWindow::~qmPinboardWindow()
{
    // Set before anything is taken down: closing documents can still send events, and the event
    // handlers test this flag so as not to use the manager meanwhile.
    m_deleting = true;
    // Only this window's own link is taken back: a later window may have installed its own meanwhile.
    if (qmGetPlotweaveServices().qmPlotweaveServices::GetPinboardClipboard() == m_clipboardLink.get())
        qmSetPinboardClipboardLink(m_previousClipboardLink);
    if (m_docManager)
    {
        // The cast holds because the constructor makes no other kind of manager.
        auto* manager = static_cast<PinboardDocManager*>(m_docManager);
        wxDocManager* previous = manager->GetPrevious();
        if (m_recentFilesMenu)
            m_docManager->FileHistoryRemoveMenu(m_recentFilesMenu);
        // Closing the window asks nothing: the main window's close offered saving before it came here.
        for (wxDocument* document : m_docManager->GetDocumentsVector())
            document->Modify(false);
        // With the modified flags cleared above, the forced close has nothing to ask about.
        m_docManager->CloseDocuments(true);
        // First the delete, then the restore: the previous manager was read beforehand, and
        // putting it back last makes it the current one whatever the destruction left behind.
        delete m_docManager;
        PinboardDocManager::RestoreCurrent(previous);
        m_docManager = nullptr;
    }
    m_notesClipboard.Clear();
}

// Builds one of the two context menus. The note's menu adds the check items for selecting and for
// the caption; both end with a submenu that repeats the main window's menus.
wxMenu* qmPinboardWindow::MakeContextMenu(bool forNote)
{
    auto* menu = new wxMenu;
    menu->Append(qmID_PINBOARD_NEW_NOTE, _("New Text &Note"));
    menu->Append(qmID_PINBOARD_NEW_PICTURE_NOTE, _("New &Picture Note"));
    menu->Append(qmID_PINBOARD_NEW_SLIDESHOW_NOTE, _("New S&lideshow Note"));
    menu->AppendSeparator();
    menu->Append(wxID_COPY, _("&Copy"));
    menu->Append(wxID_CUT, _("Cu&t"));
    menu->Append(wxID_PASTE, _("&Paste"));
    menu->AppendSeparator();
    if (forNote)
    {
        menu->AppendCheckItem(qmID_PINBOARD_SELECT, _("Se&lect"));
        menu->Append(wxID_SELECTALL, _("&Select All"));
        menu->AppendCheckItem(qmID_PINBOARD_CAPTION, _("Capt&ion"));
    }
    else
        menu->Append(wxID_SELECTALL, _("&Select All"));
    menu->AppendSeparator();
    menu->Append(qmID_PINBOARD_FONT, _("&Font..."));
    menu->Append(qmID_PINBOARD_COLOUR, _("Colou&r..."));
    menu->AppendSeparator();
    menu->Append(qmID_PINBOARD_PREFERENCES, _("&Pinboard Preferences..."));
    menu->AppendSeparator();
    auto* more = new wxMenu;
    auto* frame = qmDynamicCast<wxFrame>(wxGetTopLevelParent(this));
    wxMenuBar* menuBar = frame ? frame->GetMenuBar() : nullptr;
    static const char* const titles[] = {"&File", "&Edit", "F&ormat", "&Pinboard", "&Tools", "&View", "&Help"};
    for (const char* title : titles)
    {
        const wxString translated = wxGetTranslation(title);
        // The menu bar is searched by translated title, since that is what it shows. A title that
        // is not found is logged and left out of the submenu, so a missing menu does no harm.
        const int index = menuBar ? menuBar->FindMenu(translated) : wxNOT_FOUND;
        if (index == wxNOT_FOUND)
        {
            wxLogDebug(wxT("No menu for %s"), title);
            continue;
        }
        // A copy is needed because the menu bar owns the original, and a wxMenu cannot hang in two
        // places.
        more->AppendSubMenu(CopyMenu(menuBar->GetMenu(static_cast<size_t>(index))),
                            forNote ? wxString::FromUTF8(title) : translated);
    }
    menu->Append(14003, _("&More"), more);
    return menu;
}

// Sets the order in which a command finds its handler. Events that are not commands go straight to
// the base class.
bool qmPinboardWindow::ProcessEvent(wxEvent& event)
{
    if (!event.IsCommandEvent())
        return qmRichTextEditorContainerWindow::ProcessEvent(event);
    // The document manager passes commands to its current view, so this view has to be the active
    // one before the manager is asked below.
    if (m_view)
        m_view->Activate(true);
    // The window's own table and the pinboard's document manager (and its view) come before the main
    // window, which greys the pinboard's commands when nothing else claims them.
    if (ProcessEventLocally(event))
        return true;
    if (!m_deleting && !GetDocument() && PinboardWindowAddsNotes(event.GetId()))
    {
        // Adding notes needs no board of the writer's choosing: without one, a new board takes them.
        if (event.GetEventType() == wxEVT_UPDATE_UI)
        {
            // With no board open there is no view to enable these commands, so it is done here,
            // provided that a template exists to make a board from. The cast is covered by the
            // event type test.
            static_cast<wxUpdateUIEvent&>(event).Enable(m_docTemplate != nullptr);
            return true;
        }
        // Once the new board is there, the command goes on to the manager below, whose new view
        // carries it out. When none could be made, the command counts as handled and nothing else
        // acts on it.
        if (event.GetEventType() == wxEVT_MENU && !StartUntitledBoard())
            return true;
    }
    if (m_docManager && !m_deleting && m_docManager->ProcessEvent(event))
        return true;
    return qmRichTextEditorContainerWindow::ProcessEvent(event);
}

// Makes a new board without a file name. Null while a file is being opened, when there is no
// template, or when the creation fails.
qmPinboardDocument* qmPinboardWindow::StartUntitledBoard()
{
    if (!m_docTemplate || g_pinboardOpening)
        return nullptr;
    return qmDynamicCast<qmPinboardDocument>(m_docTemplate->CreateDocument(wxEmptyString, wxDOC_NEW | wxDOC_SILENT | 4));
}

// Left empty and without Skip(), so the background is not erased; the bars and the board cover the
// window, and erasing first would make it flicker.
void qmPinboardWindow::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

// Times are in seconds and the setting is in minutes. With the last save at 10000 and a duration
// of 5, the copy becomes due at 10301, since 10300 still counts as too early. now has to come from
// the same clock as the document's last save time.
bool qmPinboardWindow::AutoSaveIfDue(long now)
{
    qmPinboardDocument* document = GetDocument();
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (!document || !settings || !settings->m_pinboardAutoSave)
        return false;
    // Tested before the note's text is fetched, so the frequent idle calls cost next to nothing
    // until a copy is due. The text is then taken in ahead of the modified test below, because it
    // may be the only change there is.
    if (now <= document->GetLastSaveTime() + 60L * settings->m_pinboardAutoSaveDuration)
        return false;
    // What is typed into a note in edit is work too: it goes into the copy, and the edit goes on.
    if (m_pinboardCtrl)
        m_pinboardCtrl->KeepEditedNoteText();
    // A board nobody has touched holds nothing to recover: it is neither copied nor offered after a crash.
    if (!document->IsModified() || document->IsUntouched())
        return false;
    return document->AutoSave(true);
}

void qmPinboardWindow::OnIdle(wxIdleEvent& event)
{
    // Skipped so that the rest of the idle processing, such as the updating of menus and tools,
    // still takes place.
    event.Skip();
    AutoSaveIfDue(wxGetLocalTime());
}

// The editor window may exist without being in use, so it counts only while it is shown and the
// board reports a note in edit.
wxRichTextEditorContainerWindow* qmPinboardWindow::GetShownNoteEditor() const
{
    if (!m_pinboardCtrl)
        return nullptr;
    auto* editor = qmDynamicCast<wxRichTextEditorContainerWindow>(m_pinboardCtrl->GetTextEditor());
    return editor && editor->IsShown() && m_pinboardCtrl->IsEditingNote() ? editor : nullptr;
}

// A command is offered to the note's editor window, then to its text control, then to the document
// manager. When nobody takes it, it is skipped and goes on its normal way.
void qmPinboardWindow::OnForwardCommand(wxCommandEvent& event)
{
    if (m_deleting)
        return;
    if (wxRichTextEditorContainerWindow* editor = GetShownNoteEditor())
    {
        // Locally: the editor lies inside this window, and must not hand the command back up to it.
        if (editor->GetEventHandler()->ProcessEventLocally(event))
            return;
        if (editor->GetRichTextCtrl() && editor->GetRichTextCtrl()->GetEventHandler()->ProcessEventLocally(event))
            return;
    }
    if (!m_docManager || !m_docManager->ProcessEvent(event))
        event.Skip();
}

void qmPinboardWindow::OnUpdateForwarded(wxUpdateUIEvent& event)
{
    if (event.GetId() == qmID_PINBOARD_PREFERENCES)
    {
        event.Enable(qmGetSettingsHost().GetSettings() != nullptr);
        return;
    }
    // With no board there is nothing to answer for, so other handlers decide the state of the
    // command.
    if (!GetDocument())
    {
        event.Skip();
        return;
    }
    if (wxRichTextEditorContainerWindow* editor = GetShownNoteEditor())
    {
        if (editor->GetEventHandler()->ProcessEventLocally(event))
            return;
        if (editor->GetRichTextCtrl() && editor->GetRichTextCtrl()->GetEventHandler()->ProcessEventLocally(event))
            return;
        // While a note is being written, a command that neither its editor nor its text control
        // answers for is greyed, instead of being enabled by the state of the board beneath.
        event.Enable(false);
        return;
    }
    if (!m_docManager || !m_docManager->ProcessEvent(event))
        event.Skip();
}

void qmPinboardWindow::OnPreferences(wxCommandEvent& WXUNUSED(event))
{
    OpenPinboardPreferences();
}

void qmPinboardWindow::OpenPinboardPreferences()
{
    // Without settings nothing happens; OnUpdateForwarded greys the command in that case.
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->ShowPreferencesDialog(_("Pinboards"), wxEmptyString, nullptr, wxGetTopLevelParent(this));
}

// The checked cast gives null for a view without a document or with one of another kind.
qmPinboardDocument* qmPinboardWindow::GetDocument() const
{
    return m_view ? qmDynamicCast<qmPinboardDocument>(m_view->GetDocument()) : nullptr;
}

// ---- Opening and closing ----

qmPinboardDocument* qmPinboardWindow::OpenPinboardFile(const wxString& path, bool createIfMissing)
{
    // Opens path as the window's board, or creates it when it is missing and createIfMissing is
    // set; otherwise a message is shown. Null means that no board was opened.
    if (g_pinboardOpening || !m_docManager)
        return nullptr;
    // From here on, every way out of the function has to clear the flag, or no pinboard could be
    // opened again in this run.
    g_pinboardOpening = true;
    qmPinboardDocument* opened = nullptr;
    if (wxFileExists(path))
    {
        // The board on screen closes only for a file that reads: a refused one leaves it open.
        if (GetDocument() && !GetDocument()->GetFilename().IsSameAs(path) && !qmPinboardDocument::FileReads(path, true))
        {
            g_pinboardOpening = false;
            return nullptr;
        }
        if (GetDocument())
            CloseCurrentDocument();
        opened = qmDynamicCast<qmPinboardDocument>(m_docManager->CreateDocument(path, wxDOC_SILENT));
        // Only an existing file that did open is remembered as the last one; a board created in
        // the branch below is not recorded here.
        if (opened)
            if (pmProjectManager* store = PinboardSettingsStore())
                store->WriteString(wxT("Pinboard/LastFile"), path);
    }
    else if (createIfMissing)
        opened = qmDynamicCast<qmPinboardDocument>(m_docManager->CreateDocument(path, wxDOC_NEW | wxDOC_SILENT | 4));
    else
        qmMessageBox(wxString::Format(_("Sorry, could not open pinboard file %s."), path),
                     qmGetPreferencesHost().GetProductName(),
                     wxOK | wxCENTRE, nullptr);
    g_pinboardOpening = false;
    return opened;
}

qmPinboardDocument* qmPinboardWindow::OpenFile(const wxString& path, bool show)
{
    qmPinboardDocument* document = OpenPinboardFile(path, false);
    // The tool is brought to the front only after the file has opened, so a failed open leaves the
    // writer where they were.
    if (document && show)
        if (qmApplicationServices* services = qmFindApplicationServices())
            services->ShowTool(_("Pinboard"));
    return document;
}

// True when no board is left open, including when there was none to begin with. False means that
// saving failed or the writer cancelled, and the board is still there, so a caller must not go on
// to replace it.
bool qmPinboardWindow::CloseCurrentDocument()
{
    qmPinboardDocument* document = GetDocument();
    if (!m_view || !document)
        return true;
    // Clearing the flag on an untouched board keeps Close() from asking whether to save it.
    if (document->IsUntouched())
        document->Modify(false);
    pmProjectManager* store = PinboardSettingsStore();
    const bool saveOnExit = store && store->GetBoolSetting(wxT("General/SavePinboardOnExit"), false);
    // A pinboard never saved to a file goes through the asking close even with the setting on: its
    // auto-save copy would otherwise be deleted as it closes, and with it the only copy of the work.
    if (saveOnExit && document->GetDocumentSaved())
    {
        // A failed save stops the closing, since going on would lose the changes.
        if (document->IsModified() && !document->Save())
            return false;
        document->Modify(false);
    }
    else if (!document->Close())
        return false;
    // In the toolkit, deleting the last view also deletes the document, so document must not be
    // used after this call.
    return document->DeleteAllViews();
}

// Asks for a file, then makes and saves an empty board there. The steps run from harmless to
// final: the name is chosen, the place is tested for writing, the old board closes, and only then
// is the new one made. Null if the writer cancels or a step fails.
qmPinboardDocument* qmPinboardWindow::NewPinboard(wxWindow* parent)
{
    qmPinboardDocument* current = GetDocument();
    const wxString start = current ? current->GetFilename() : wxString();
    wxFileDialog dialog(parent, _("New Pinboard"), qmChooserStartFolder(wxPathOnly(start)), wxFileNameFromPath(start),
                        wxT("*.qmp"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    // "Harbour.v1" becomes "Harbour.v1.qmp", not "Harbour.qmp": the name the writer typed stays whole.
    const wxString path = qmWithKindExtension(dialog.GetPath(), wxT("qmp"));
    // The board on screen closes only for a new one that can be written there; a board the writer chose
    // to keep (its closing cancelled) stays on screen too.
    if (!qmCanCreateFileAt(path))
    {
        qmMessageBox(wxString::Format(_("Sorry, the pinboard file %s could not be created. Please try another."), path),
                     qmGetPreferencesHost().GetProductName(), wxOK | wxICON_EXCLAMATION, parent);
        return nullptr;
    }
    if (!CloseCurrentDocument())
        return nullptr;
    auto* document =
        qmDynamicCast<qmPinboardDocument>(m_docTemplate->CreateDocument(path, wxDOC_NEW | wxDOC_SILENT | 4));
    if (document && document->GetFirstView())
    {
        // The writer has just named the file: it is saved there, without a second question for its name.
        document->SetDocumentSaved(true);
        // If the save fails, the board counts as never saved again, so the next save asks for a
        // name instead of relying on a file that was not written.
        if (!document->Save())
            document->SetDocumentSaved(false);
        document->OnNewDocument();
        // The manager keeps its list in the store as it changes.
        m_docManager->AddFileToHistory(document->GetFilename());
    }
    return document;
}

void qmPinboardWindow::OnRecentFile(wxCommandEvent& event)
{
    wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr;
    // The first recent item gives index 0, and the item with an id two higher gives 2.
    const int index = event.GetId() - qmID_PINBOARD_RECENT_FIRST;
    // The conversion to size_t is guarded by the index test, as a negative number would turn into
    // a huge one. Entries are removed through the manager rather than directly in the history, so
    // that the manager's own handling of its list applies.
    const wxString path =
        history && index >= 0
            ? qmTakeRecentFile(*history, size_t(index), [this](size_t gone) { m_docManager->RemoveFileFromHistory(gone); })
            : wxString();
    if (path.empty())
        return;
    if (OpenPinboardFile(path, false))
        if (qmApplicationServices* services = qmFindApplicationServices())
            services->ShowTool(_("Pinboard"));
}

// Hands the paths to the program's services in the history's order, most recent first. It reports
// true even when there is no history or no services to write them.
bool qmPinboardWindow::SaveFileHistory()
{
    wxFileHistory* history = m_docManager ? m_docManager->GetFileHistory() : nullptr;
    if (!history)
        return true;
    wxArrayString files;
    for (size_t i = 0; i < history->GetCount(); ++i)
        files.Add(history->GetHistoryFile(i));
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->WriteFileList(wxT("Pinboard"), files);
    return true;
}

// ---- Word lists ----

wxString qmPinboardWindow::GetWordListsFile()
{
    return AppendPathComponent(GetUserDataDir(), PinboardWordListsFile);
}

// Reads the list names, one per line. On failure it returns false and leaves the names already
// held unchanged, because they are replaced only at the very end.
bool qmPinboardWindow::LoadWordLists()
{
    const wxString path = GetWordListsFile();
    wxString text;
    {
        // A missing or unreadable file is reported by the return value alone; the inner block
        // keeps the log quiet no longer than the reading takes.
        wxLogNull quiet;
        std::string bytes;
        if (!wxFileExists(path) || !qmReadWholeFile(path, bytes) ||
            !wxDecodeMarkedTextBytes(bytes.data(), bytes.size(), text))
            return false;
    }
    // The escape character is set to zero because wxSplit would otherwise treat a backslash as one
    // and damage names that contain it.
    wxArrayString names = wxSplit(text, wxT('\n'), wxT('\0'));
    // The line end after the last name can leave an empty piece, which is no name. Thus
    // "a\r\nb\r\n" ends up as the two names "a" and "b" once the loop below has removed the
    // carriage returns.
    if (!names.IsEmpty() && names.Last().empty())
        names.RemoveAt(names.GetCount() - 1);
    for (wxString& name : names)
        if (name.EndsWith(wxT("\r")))
            name.RemoveLast();
    m_wordListNames = names;
    return true;
}

bool qmPinboardWindow::SaveWordLists()
{
    // Every name gets a line end, the last one too, which is what LoadWordLists expects. A name
    // must not contain a line break, or it would come back as two.
    wxString text;
    for (const wxString& name : m_wordListNames)
        text << name << wxT("\r\n");
    return wxSaveTextFileSafely(GetWordListsFile(), text);
}

// Accepts a name with or without a folder. "lists/verbs.txt" matches an entry with that full text
// or an entry "verbs.txt", whichever comes first, but a bare "verbs.txt" does not match an entry
// stored with a folder. The comparison is case sensitive.
int qmPinboardWindow::FindWordList(const wxString& name) const
{
    const size_t slash = name.find_last_of(wxT("/\\"));
    const wxString fileName = slash == wxString::npos ? name : name.Mid(slash + 1);
    for (size_t i = 0; i < m_wordListNames.GetCount(); ++i)
        if (m_wordListNames[i] == name || m_wordListNames[i] == fileName)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

// ---- Toolbars ----

bool qmPinboardWindow::SetUpPinboardToolBar(wxToolBarCustomisationInfo* info, wxToolBar* toolBar)
{
    if (m_pinboardToolBar && toolBar && toolBar != m_pinboardToolBar)
    {
        // The bar leaves the container before it is destroyed, so that the layout does not hold on
        // to a dead window.
        RemoveBar(m_pinboardToolBar, false);
        m_pinboardToolBar->Destroy();
        m_pinboardToolBar = nullptr;
    }
    if (toolBar)
        m_pinboardToolBar = toolBar;
    // An existing bar is emptied and filled again rather than replaced, so the same call serves
    // for the first setup and for later changes.
    if (m_pinboardToolBar)
        m_pinboardToolBar->ClearTools();
    else
    {
        auto* toolBar = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, GetToolBarStyle());
        toolBar->SetName(wxT("Pinboard"));
        toolBar->SetCustomisationName(wxT("Pinboard"));
        m_pinboardToolBar = toolBar;
    }
    // The toolkit wants the bitmap size before the tools are added, and Realize() after them; the
    // order of these calls must stay.
    m_pinboardToolBar->SetToolBitmapSize(wxSize(16, 16));
    // The container's filling: the switched-on tools, each after its pending separator (the
    // description has no control places).
    FillToolBar(m_pinboardToolBar, info);
    m_pinboardToolBar->Realize();
    AddBar(m_pinboardToolBar, false);
    // Without a description the bar stays visible.
    if (info && !info->IsShown())
        m_pinboardToolBar->Hide();
    LayoutWindows();
    return true;
}

void qmPinboardWindow::ReapplyPinboardToolBar()
{
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    // With no description to fill it from, the bar is left as it is instead of being emptied.
    if (wxToolBarCustomisationInfo* info = manager ? manager->FindInfo(wxT("Pinboard")) : nullptr)
        SetUpPinboardToolBar(info, nullptr);
}

// Changes nothing but the bar's visibility, without refilling it. The layout afterwards gives the
// freed space to the board or takes it back.
void qmPinboardWindow::UpdatePinboardToolBarShown()
{
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    wxToolBarCustomisationInfo* info = manager ? manager->FindInfo(wxT("Pinboard")) : nullptr;
    if (!info || !m_pinboardToolBar)
        return;
    m_pinboardToolBar->Show(info->IsShown());
    LayoutWindows();
}

void qmPinboardWindow::ReapplyTextEditorToolBar()
{
    ApplyToolBarCustomisation(GetToolBarStyle());
}

// Describes the pinboard toolbar's tools to the customisation system. SetUpPinboardToolBar later
// fills the real bar from such a description, so this function creates no toolbar itself.
bool AddPinboardToolItems(wxToolBarCustomisationInfo& info)
{
    struct PinboardTool
    {
        int id;
        // A null label marks a separator; the other fields of such a row are not read.
        const char* label;
        // Marked for translation in the table and translated in the loop, since the static table
        // is built once and should not fix the language.
        const char* tip;
        const char* artwork; // the program's artwork, else a built-in picture
        wxArtID builtIn;
        bool check;
        // Whether the tool is switched on to begin with; the others are listed but stay off until
        // they are chosen.
        bool shown;
    };
    // The row order is the order on the bar. The file, undo, clipboard and print tools start
    // switched off, while the note tools, full screen and preferences start switched on.
    static const PinboardTool tools[] = {
        {wxID_NEW, "New", wxTRANSLATE("New pinboard"), "qmART_NEW_SMALL", wxART_NEW, false, false},
        {wxID_OPEN, "Open", wxTRANSLATE("Open pinboard"), "qmART_OPEN_SMALL", wxART_FILE_OPEN, false, false},
        {wxID_SAVE, "Save", wxTRANSLATE("Save pinboard"), "qmART_SAVE_SMALL", wxART_FILE_SAVE, false, false},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {wxID_UNDO, "Undo", wxTRANSLATE("Undo the last operation"), "qmART_UNDO_SMALL", wxART_UNDO, false, false},
        {wxID_REDO, "Redo", wxTRANSLATE("Redo the last operation"), "qmART_REDO_SMALL", wxART_REDO, false, false},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {wxID_COPY, "Copy", wxTRANSLATE("Copy the selected notes to the clipboard"), "qmART_COPY_SMALL", wxART_COPY,
         false, false},
        {wxID_CUT, "Cut", wxTRANSLATE("Cut the selected notes"), "qmART_CUT_SMALL", wxART_CUT, false, false},
        {wxID_PASTE, "Paste", wxTRANSLATE("Paste from the clipboard"), "qmART_PASTE_SMALL", wxART_PASTE, false, false},
        {wxID_CLEAR, "Delete", wxTRANSLATE("Delete the selected notes"), "qmART_CLEAR_SMALL", wxART_DELETE, false,
         false},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {wxID_PRINT, "Print", wxTRANSLATE("Print"), "qmART_PRINT_SMALL", wxART_PRINT, false, false},
        {wxID_PREVIEW, "Print Preview", wxTRANSLATE("Preview"), "qmART_PREVIEW_SMALL", wxART_FIND, false, false},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {qmID_PINBOARD_NEW_NOTE, "New Note", wxTRANSLATE("New note"), nullptr, wxART_NORMAL_FILE, false, true},
        {qmID_PINBOARD_NEW_PICTURE_NOTE, "New Picture Note", wxTRANSLATE("New picture note"), nullptr,
         wxART_MISSING_IMAGE, false, true},
        {qmID_PINBOARD_NEW_SLIDESHOW_NOTE, "New Slideshow Note", wxTRANSLATE("New slideshow note"), nullptr,
         wxART_GO_FORWARD, false, true},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {qmID_PINBOARD_CAPTION, "Toggle Caption", wxTRANSLATE("Toggles the caption on and off"), nullptr,
         wxART_LIST_VIEW, true, true},
        {qmID_PINBOARD_FONT, "Font", wxTRANSLATE("Changes the note font"), nullptr, wxART_HELP_SETTINGS, false, true},
        {qmID_PINBOARD_COLOUR, "Colour", wxTRANSLATE("Changes the note background colour"), nullptr,
         wxART_TIP, false, true},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {qmID_PINBOARD_WORD_TILES, "Import Words", wxTRANSLATE("Imports words into the pinboard"), nullptr,
         wxART_REPORT_VIEW, false, true},
        {0, nullptr, nullptr, nullptr, wxART_NEW, false, false},
        {13200, "Full Screen", wxTRANSLATE("Show full screen"), nullptr, wxART_FULL_SCREEN, true, true},
        {4602, "Preferences", wxTRANSLATE("Edit pinboard preferences"), "qmART_PREFERENCES_SMALL", wxART_EXECUTABLE_FILE,
         false, true},
    };
    info.SetLabelsAllowed(false);
    for (const PinboardTool& tool : tools)
    {
        if (!tool.label)
        {
            info.AddSeparatorItem();
            continue;
        }
        wxBitmap picture = tool.artwork ? qmFindArtworkBitmap(wxString::FromUTF8(tool.artwork)) : wxBitmap();
        // Covers both rows without artwork and artwork that could not be found. The size matches
        // the 16 by 16 set on the bar.
        if (!picture.IsOk())
            picture = wxArtProvider::GetBitmap(tool.builtIn, wxART_TOOLBAR, wxSize(16, 16));
        const wxMultiSizeBitmap bitmaps(picture);
        const wxString name = wxString::FromUTF8(tool.label);
        const wxString tip = wxGetTranslation(tool.tip);
        // Only the preview tool gets a longer help text, because its tip "Preview" says little on
        // its own.
        const wxString longHelp = tool.id == wxID_PREVIEW ? wxString(_("Print preview")) : tip;
        // The caption and full screen tools are added as check tools, so that they can show
        // whether they are on.
        wxToolBarCustomisationInfoItem* item = tool.check ? info.AddCheckToolItem(tool.id, name, name, bitmaps, tip, longHelp)
                                                          : info.AddToolItem(tool.id, name, name, bitmaps, tip, longHelp);
        item->SetEnabled(tool.shown);
    }
    return true;
}
