/*
 * Joins the desktop control, its formatting toolbar, the in-place note editor and the book that
 * lies over the desktop. Menu and update events reach the desktop window's handlers, which look up
 * the shown rich-text control anew for each event and pass it down; without one, edit commands act
 * on the board and its command processor, and formatting items are disabled. The toolbar is set up
 * and hidden in the constructor, and later calls go by whether the desktop control reports an
 * editor container. The book and its button window are children of one parent, so the book has to
 * place, raise and hide the button window itself, and whichever is destroyed first clears the
 * other's pointer to it.
 */
#include "desktop/desktopwindow.h"
#include "foundation/ui/focuscontainer.h"

#include "controls/bitmapbuttonminimal.h"
#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "desktop/desktopctrl.h"
#include "desktop/toolsdb.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/windowlookup.h"
#include "pinboard/boarddata.h"
#include "toolhost/editorpanes.h"
#include "toolhost/toolwindows.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <wx/richtext/richtextctrl.h>

// These classes need constructor arguments, so they get run-time type information for casts but
// cannot be created by name.
wxIMPLEMENT_CLASS(qmRichTextDesktopWindow, qmRichTextEditorContainerWindow);
wxIMPLEMENT_CLASS(qmDesktopRichTextEditorContainerWindow, qmScalingPinboardRichTextContainerWindow);
wxIMPLEMENT_CLASS(qmDesktopBookButtonContainer, wxWindow);
wxIMPLEMENT_CLASS(qmDesktopBook, wxExternalControllerBook);

namespace
{
// One name serves as the toolbar's window name and its customisation name, and is handed to the
// base classes of both the desktop window and the note editor; change it in one place only.
const wxChar* const kDesktopEditorToolBarName = wxT("Desktop Text Editor");
const long kDesktopToolBarStyle = wxTB_FLAT | wxTB_NODIVIDER | wxTB_NOALIGN | wxBORDER_NONE;
const int kDesktopHelpTopic = 1002;

// The close button's picture: a dark cross on a light square, 14 pixels a side.
wxBitmap DesktopBookCloseBitmap()
{
    wxBitmap bitmap(14, 14);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(120, 120, 120)));
    // With a transparent brush the rectangle draws only its one-pixel outline, on pixels 0 to 13,
    // and keeps the light fill.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, 14, 14);
    dc.SetPen(wxPen(wxColour(60, 60, 60), 2));
    dc.DrawLine(4, 4, 10, 10);
    dc.DrawLine(10, 4, 4, 10);
    // The bitmap must be released from the memory DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The desktop window

wxBEGIN_EVENT_TABLE(qmRichTextDesktopWindow, qmRichTextEditorContainerWindow)
    EVT_MENU(wxID_CUT, qmRichTextDesktopWindow::OnEditCommand)
    EVT_MENU(wxID_COPY, qmRichTextDesktopWindow::OnEditCommand)
    EVT_MENU(wxID_PASTE, qmRichTextDesktopWindow::OnEditCommand)
    EVT_MENU(wxID_UNDO, qmRichTextDesktopWindow::OnEditCommand)
    EVT_MENU(wxID_REDO, qmRichTextDesktopWindow::OnEditCommand)
    EVT_UPDATE_UI(wxID_CUT, qmRichTextDesktopWindow::OnUpdateEditCommand)
    EVT_UPDATE_UI(wxID_COPY, qmRichTextDesktopWindow::OnUpdateEditCommand)
    EVT_UPDATE_UI(wxID_PASTE, qmRichTextDesktopWindow::OnUpdateEditCommand)
    EVT_UPDATE_UI(wxID_UNDO, qmRichTextDesktopWindow::OnUpdateEditCommand)
    EVT_UPDATE_UI(wxID_REDO, qmRichTextDesktopWindow::OnUpdateEditCommand)
    EVT_MENU_RANGE(7001, 7003, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_MENU_RANGE(7007, 7008, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_MENU_RANGE(7010, 7019, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_MENU_RANGE(7033, 7034, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_MENU_RANGE(7036, 7043, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_MENU(7047, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_MENU_RANGE(4913, 4916, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_COMBOBOX(7005, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_COMBOBOX(7006, qmRichTextDesktopWindow::OnFormatCommand)
    EVT_UPDATE_UI_RANGE(7001, 7003, qmRichTextDesktopWindow::OnUpdateFormatCommand)
    EVT_UPDATE_UI_RANGE(7005, 7010, qmRichTextDesktopWindow::OnUpdateFormatCommand)
    EVT_UPDATE_UI_RANGE(7011, 7019, qmRichTextDesktopWindow::OnUpdateFormatCommand)
    EVT_UPDATE_UI_RANGE(7033, 7034, qmRichTextDesktopWindow::OnUpdateFormatCommand)
    EVT_UPDATE_UI_RANGE(7036, 7043, qmRichTextDesktopWindow::OnUpdateFormatCommand)
    EVT_UPDATE_UI(7047, qmRichTextDesktopWindow::OnUpdateFormatCommand)
    EVT_UPDATE_UI_RANGE(4913, 4916, qmRichTextDesktopWindow::OnUpdateFormatCommand)
wxEND_EVENT_TABLE()

qmRichTextDesktopWindow::qmRichTextDesktopWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : qmRichTextEditorContainerWindow(kDesktopEditorToolBarName, qmGetImageCache(), parent, id, pos, size, style)
{
    SetName(wxT("Desktop Window"));
    m_desktopCtrl = new qmDesktopCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    SetEditorWindow(m_desktopCtrl);
    // The desktop fills the width: no page margins around it.
    SetNeverCentre(true);

    qmHelpPopupText help(_("Desktop"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Arrange tools and shortcuts here."));
    help.AddHelpLink(kDesktopHelpTopic);
    SetHelpText(help.ToHtml());
    m_desktopCtrl->SetHelpText(help.ToHtml());

    // The flags are added to those the base class already set, which a plain assignment would
    // drop.
    SetContainerFlags(GetContainerFlags() | wxEDITOR_CONTAINER_SEPARATOR_WHEN_CENTRED |
                      wxEDITOR_CONTAINER_BARS_AT_BOTTOM);

    // At y -40 the bar starts above the window's visible area, so it does not flash up before it
    // is hidden below.
    auto* toolBar = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, -40), wxDefaultSize, kDesktopToolBarStyle);
    toolBar->SetName(kDesktopEditorToolBarName);
    toolBar->SetCustomisationName(kDesktopEditorToolBarName);
    SetupToolBar(FindToolBarInfo(), toolBar, kDesktopToolBarStyle);
    // Placed again after the set-up, so the position holds whatever the set-up did; the layout
    // then runs with the bar already hidden.
    toolBar->Move(0, -40);
    toolBar->Hide();
    LayoutWindows();
}

// The result tells in every case whether an editor is active: the early return passes the flag on,
// and the last line is reached only when it is true. Without a customisation or a toolbar nothing
// is shown, hidden or laid out.
bool qmRichTextDesktopWindow::ApplyToolBarCustomisation()
{
    const bool editing = m_desktopCtrl && m_desktopCtrl->FindEditorContainer(nullptr) != nullptr;
    wxToolBarCustomisationInfo* info = FindToolBarInfo();
    if (!info || !GetToolBar() || !editing)
        return editing;
    GetToolBar()->Show(info->IsShown());
    LayoutWindows();
    return true;
}

void qmRichTextDesktopWindow::RefreshToolBar()
{
    if (wxToolBarCustomisationInfo* info = FindToolBarInfo())
    {
        // The tools are set up before the editor is attached, so that it is bound to the tools as
        // they now stand.
        SetupToolBar(info, GetToolBar(), kDesktopToolBarStyle);
        if (m_desktopCtrl)
            m_desktopCtrl->AttachEditorToToolbar(true, false);
    }
    // Hiding comes after the set-up and attaching, so it has the last word on visibility, and it
    // happens even when no customisation is recorded. A missing desktop control counts as no
    // active editor.
    if (GetToolBar() && (!m_desktopCtrl || !m_desktopCtrl->FindEditorContainer(nullptr)))
        GetToolBar()->Hide();
    LayoutWindows();
}

wxRichTextCtrl* qmRichTextDesktopWindow::FindCommandTarget() const
{
    return qmDynamicCast<wxRichTextCtrl>(FindShownWindowOfClass(const_cast<qmRichTextDesktopWindow*>(this), CLASSINFO(wxRichTextCtrl)));
}

// Uses ProcessEventLocally because an unhandled command sent through ProcessEvent would climb the
// parents back to this window, whose handler would forward it again without end. The walk up from
// the target stops short of this window for the same reason.
bool qmRichTextDesktopWindow::ForwardToTarget(wxEvent& event) const
{
    wxRichTextCtrl* target = FindCommandTarget();
    if (!target)
        return false;
    // The formatting commands belong to the target's editor container, the edit commands to the control.
    for (wxWindow* parent = target->GetParent(); parent && parent != this; parent = parent->GetParent())
        if (qmDynamicCast<wxRichTextEditorContainerWindow>(parent))
        {
            if (parent->GetEventHandler()->ProcessEventLocally(event))
                return true;
            // Only the nearest editor container is asked; if it declines, the control itself gets
            // the event, not a container further out.
            break;
        }
    return target->GetEventHandler()->ProcessEventLocally(event);
}

void qmRichTextDesktopWindow::OnEditCommand(wxCommandEvent& event)
{
    // Once there is a text target the command ends here, even if the target did not handle it. A
    // Cut or Undo meant for text therefore never falls through to the notes on the board.
    if (FindCommandTarget())
    {
        ForwardToTarget(event);
        return;
    }
    if (!m_desktopCtrl)
        return;
    switch (event.GetId())
    {
    // The desktop's own cut: the notes go to its clipboard before they are deleted, so that Paste can
    // bring them back.
    case wxID_CUT: m_desktopCtrl->OnCut(event); break;
    case wxID_COPY: m_desktopCtrl->CopySelection(); break;
    case wxID_PASTE: m_desktopCtrl->PasteBitmap(); break;
    // Both commands share the lookup of the board's processor, and a missing board or processor
    // makes them do nothing. The Can tests are repeated here because a command may arrive while
    // the menu item's state is out of date.
    case wxID_UNDO:
    case wxID_REDO:
        if (wxPinboardData* board = m_desktopCtrl->GetBoard())
            if (wxCommandProcessor* processor = board->GetCommandProcessor())
            {
                if (event.GetId() == wxID_UNDO && processor->CanUndo())
                    processor->Undo();
                else if (event.GetId() == wxID_REDO && processor->CanRedo())
                    processor->Redo();
            }
        break;
    default: break;
    }
}

void qmRichTextDesktopWindow::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    if (FindCommandTarget())
    {
        ForwardToTarget(event);
        return;
    }
    wxPinboardData* board = m_desktopCtrl ? m_desktopCtrl->GetBoard() : nullptr;
    wxCommandProcessor* processor = board ? board->GetCommandProcessor() : nullptr;
    switch (event.GetId())
    {
    case wxID_CUT:
    case wxID_COPY:
        // A non-null board implies a non-null desktop control, so testing the board first covers
        // the calls after it. One selected note, a note with its context menu open or a current
        // note is enough to enable the item.
        event.Enable(board && (!board->GetSelection().IsEmpty() || m_desktopCtrl->GetContextMenuShape() ||
                               m_desktopCtrl->GetCurrentShape()));
        break;
    case wxID_PASTE: event.Enable(m_desktopCtrl && m_desktopCtrl->CanPasteBitmap()); break;
    case wxID_UNDO: event.Enable(processor && processor->CanUndo()); break;
    case wxID_REDO: event.Enable(processor && processor->CanRedo()); break;
    default: break;
    }
}

void qmRichTextDesktopWindow::OnFormatCommand(wxCommandEvent& event)
{
    // Once deletion has begun the child windows are going too, so no target is looked up among
    // them.
    if (IsBeingDeleted())
        return;
    ForwardToTarget(event);
}

void qmRichTextDesktopWindow::OnUpdateFormatCommand(wxUpdateUIEvent& event)
{
    // When the target handles the event its own answer stands. Otherwise the item is disabled,
    // which includes the two combo boxes, 7005 and 7006, as their ids lie in the update ranges.
    if (!ForwardToTarget(event))
        event.Enable(false);
}

// ---------------------------------------------------------------------------------------------------
// The note editor

qmDesktopRichTextEditorContainerWindow::qmDesktopRichTextEditorContainerWindow(qmRichTextDesktopWindow* desktopWindow,
                                                                               wxWindow* parent, wxWindowID id,
                                                                               const wxPoint& pos, const wxSize& size,
                                                                               long style)
    : qmScalingPinboardRichTextContainerWindow(kDesktopEditorToolBarName, qmGetImageCache(), parent, id, pos, size,
                                               style),
      m_desktopWindow(desktopWindow)
{
}

// The unscaled sheet belongs to the document and the scaled one below to the display; mixing them
// up would bring display scaling into the document's styles. Both are null while there is no tools
// database.
wxRichTextStyleSheet* qmDesktopRichTextEditorContainerWindow::GetDocumentStyleSheet()
{
    qmToolsDB* db = qmGetToolsDB();
    return db ? db->GetStyleSheet() : nullptr;
}

wxRichTextStyleSheet* qmDesktopRichTextEditorContainerWindow::GetDisplayStyleSheet()
{
    qmToolsDB* db = qmGetToolsDB();
    return db ? db->GetScaledStyleSheet() : nullptr;
}

// The board is shared by the desktop's notes, so a false from one editor must not clear the mark
// left by a change to another.
void qmDesktopRichTextEditorContainerWindow::SetDocumentModified(bool WXUNUSED(modified))
{
    if (wxPinboardData* board = GetBoardData())
        board->SetModified(true);
}

// ---------------------------------------------------------------------------------------------------
// The book's close button

wxBEGIN_EVENT_TABLE(qmDesktopBookButtonContainer, wxWindow)
    EVT_ERASE_BACKGROUND(qmDesktopBookButtonContainer::OnEraseBackground)
wxEND_EVENT_TABLE()

qmDesktopBookButtonContainer::qmDesktopBookButtonContainer(qmDesktopBook* book, wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW,
               wxT("panel")),
      m_book(book)
{
    qmFocusPassesToChildren(this);
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
}

// The parent may destroy this window before the book, which must then drop its pointer. If the
// book went first, ForgetBook has already made m_book null.
qmDesktopBookButtonContainer::~qmDesktopBookButtonContainer()
{
    if (m_book)
        m_book->ForgetButtonContainer();
}

// Being empty and not skipping the event, this handler stops the default erase, so no background
// is painted behind the button.
void qmDesktopBookButtonContainer::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

// ---------------------------------------------------------------------------------------------------
// The book

wxBEGIN_EVENT_TABLE(qmDesktopBook, wxExternalControllerBook)
    EVT_SIZE(qmDesktopBook::OnSize)
    EVT_MOVE(qmDesktopBook::OnMove)
wxEND_EVENT_TABLE()

qmDesktopBook::qmDesktopBook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxExternalControllerBook(parent, id, pos, size, style, name)
{
}

// The button window is the parent's child, not the book's, so it would outlive the book unless
// destroyed here. ForgetBook must come before Destroy, or the container's destructor would call
// back into a book that is being destroyed.
qmDesktopBook::~qmDesktopBook()
{
    if (m_buttonContainer)
    {
        m_buttonContainer->ForgetBook();
        m_buttonContainer->Destroy();
        m_buttonContainer = nullptr;
    }
}

void qmDesktopBook::ShowCloseButton(bool show)
{
    // The flag is set before the button is made, because PositionButtonContainer, called during
    // creation, returns at once while the button is not wanted.
    m_closeButtonWanted = show;
    if (show)
    {
        CreateButtonContainer();
        if (m_buttonContainer && IsShown())
            m_buttonContainer->Show();
    }
    else if (m_buttonContainer)
        m_buttonContainer->Hide();
}

void qmDesktopBook::CreateButtonContainer()
{
    if (m_buttonContainer || !GetParent())
        return;
    // Made a child of the book's parent because a child of the book would be clipped to the book's
    // area, and the button lies outside it.
    m_buttonContainer = new qmDesktopBookButtonContainer(this, GetParent());
    if (!IsShown())
        m_buttonContainer->Hide();
    const wxBitmap picture = DesktopBookCloseBitmap();
    m_closeButton = new wxBitmapButtonMinimal(m_buttonContainer, wxID_ANY, picture, wxPoint(0, 0), picture.GetSize(),
                                              wxBORDER_NONE);
    m_closeButton->SetToolTip(_("Close"));
    m_buttonContainer->SetSize(m_closeButton->GetSize());
    PositionButtonContainer();
    // The book is not an ancestor of the button, so the click would travel up to the book's parent
    // without passing the book's event table; hence the direct binding.
    m_closeButton->Bind(wxEVT_BUTTON, &qmDesktopBook::OnCloseButton, this, m_closeButton->GetId());
}

void qmDesktopBook::PositionButtonContainer()
{
    if (!m_closeButtonWanted || !m_buttonContainer)
        return;
    if (IsShown())
    {
        const wxRect rect = GetRect();
        // Both rectangles are in the common parent's coordinates. A book at (20, 10) that is 300
        // wide puts the button window at (320, 10), just past its right edge.
        m_buttonContainer->Move(rect.x + rect.width, rect.y);
        if (!m_buttonContainer->IsShown())
            m_buttonContainer->Show();
        // Raised on each call, so that other children of the same parent do not cover it.
        m_buttonContainer->Raise();
    }
    else if (m_buttonContainer->IsShown())
        m_buttonContainer->Hide();
}

bool qmDesktopBook::InsertPage(size_t index, wxWindow* page, const wxString& text, bool select, int imageId)
{
    // A page the base class refuses is neither recorded nor changed.
    if (!wxExternalControllerBook::InsertPage(index, page, text, select, imageId))
        return false;
    auto* container = qmDynamicCast<wxEditorContainerWindow>(page);
    // A page destroyed in the book leaves its entry behind; a new window may come at its address.
    m_pagesBefore.erase(std::remove_if(m_pagesBefore.begin(), m_pagesBefore.end(),
                                       [page](const PageBefore& before) { return before.page == page; }),
                        m_pagesBefore.end());
    // The record is taken before the changes below, so it holds the page's original name. A page
    // that is not an editor container is recorded with false, which is never applied to it.
    m_pagesBefore.push_back({page, page->GetName(), container && container->GetNeverCentre()});
    if (page->GetId() == qmID_JOURNAL_WINDOW)
        page->SetName(wxT("Journal Window"));
    else if (page->GetId() == qmID_NOTEBOOK_WINDOW)
        page->SetName(wxT("Notebook Window"));
    else if (page->GetId() == qmID_NAME_GENERATOR_WINDOW && container)
        container->SetNeverCentre(true);
    return true;
}

wxWindow* qmDesktopBook::DoRemovePage(size_t index)
{
    wxWindow* page = wxExternalControllerBook::DoRemovePage(index);
    // A null page, when the base class removed nothing, skips the loop. A names page that came in
    // with the never-centre flag off had it turned on by InsertPage and gets it turned off again
    // here.
    for (auto before = m_pagesBefore.begin(); page && before != m_pagesBefore.end(); ++before)
        if (before->page == page)
        {
            page->SetName(before->name);
            if (auto* container = qmDynamicCast<wxEditorContainerWindow>(page))
                container->SetNeverCentre(before->neverCentre);
            m_pagesBefore.erase(before);
            // Erasing invalidates the iterator, so the loop must end here; InsertPage keeps at
            // most one entry per page.
            break;
        }
    return page;
}

void qmDesktopBook::OnSize(wxSizeEvent& event)
{
    // The base handler is called directly so that the book lays itself out first; the button then
    // follows the new right edge.
    wxExternalControllerBook::OnSize(event);
    if (m_closeButtonWanted)
        PositionButtonContainer();
}

void qmDesktopBook::OnMove(wxMoveEvent& event)
{
    event.Skip();
    if (m_closeButtonWanted)
        PositionButtonContainer();
}

void qmDesktopBook::OnCloseButton(wxCommandEvent& event)
{
    auto* desktop = qmDynamicCast<qmDesktopCtrl>(GetParent());
    // The book is only hidden, so its pages and the button stay for the next showing. Under a
    // parent that is not a desktop control the click is passed on instead.
    if (m_closeButton && event.GetId() == m_closeButton->GetId() && desktop)
        desktop->HideBook();
    else
        event.Skip();
}
