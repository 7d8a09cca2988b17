/*
 * Ties the tree control to the documents: selecting an item shows its document through the
 * manager, a right click brings up its menu, and a drag moves it within its project. Items lead to
 * documents through pmTreeData and documents remember their item, so both links are renewed
 * whenever an item is rebuilt. While m_selecting is set, OnSelChanged ignores selection changes
 * made by the code itself. A drag runs from OnBeginDrag to OnEndDrag, then through DropDocument to
 * MoveDocument, using the modifier keys last noted by the mouse handler.
 */
#include "projects/projecttree.h"
#include "foundation/kindcast.h"
#include "foundation/text/textclean.h"
#include "foundation/ui/menus.h"

#include "projects/containers.h"
#include "projects/document.h"
#include "projects/frame.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmTreeCtrl, wxTreeCtrl);

wxBEGIN_EVENT_TABLE(pmTreeCtrl, wxTreeCtrl)
    EVT_TREE_SEL_CHANGED(wxID_ANY, pmTreeCtrl::OnSelChanged)
    EVT_LEFT_UP(pmTreeCtrl::OnMouseModifiers)
    EVT_MOTION(pmTreeCtrl::OnMouseModifiers)
    EVT_ERASE_BACKGROUND(pmTreeCtrl::OnEraseBackground)
    EVT_TREE_BEGIN_DRAG(wxID_ANY, pmTreeCtrl::OnBeginDrag)
    EVT_TREE_END_DRAG(wxID_ANY, pmTreeCtrl::OnEndDrag)
    EVT_TREE_KEY_DOWN(wxID_ANY, pmTreeCtrl::OnKeyDown)
    EVT_CONTEXT_MENU(pmTreeCtrl::OnContextMenu)
wxEND_EVENT_TABLE()

namespace
{
// The empty space to the right of a label is not included, so HitItem treats a point there as no
// item.
const int ProjectTreeHitFlags = wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMICON |
                                wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMLABEL;
const int ProjectTreeDeleteKey = 127;
} // namespace

// Control allows only a place beside the target; Shift prefers a place inside it. Without keys and
// with both allowed, dropMode decides: 2 gives Into, 3 skips this choice and reaches Into below,
// and other values give Beside. If only one place is allowed, that one is taken whatever the mode,
// except that Control never falls back to Into.
pmTreeDropPlacement pmDecideTreeDrop(bool controlDown, bool shiftDown, bool intoAllowed, bool besideAllowed,
                                     int dropMode)
{
    if (controlDown)
        return besideAllowed ? pmTreeDropPlacement::Beside : pmTreeDropPlacement::None;
    if (!shiftDown && intoAllowed && besideAllowed && dropMode != 3)
        return dropMode == 2 ? pmTreeDropPlacement::Into : pmTreeDropPlacement::Beside;
    if (intoAllowed)
        return pmTreeDropPlacement::Into;
    return besideAllowed ? pmTreeDropPlacement::Beside : pmTreeDropPlacement::None;
}

pmTreeCtrl::pmTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, wxT("treeCtrl"))
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    SetToolTip(wxString::Format(_("Manage your %s and %s here."), manager->GetTerm(pmTERM_PROJECTS),
                                manager->GetTerm(pmTERM_DOCUMENTS)));
    // SetImageList does not take ownership: the list stays the manager's, and the destructor
    // detaches it.
    SetImageList(&manager->GetImageList());
}

void pmTreeCtrl::SetItemText(const wxTreeItemId& item, const wxString& text)
{
    wxTreeCtrl::SetItemText(item, qmSingleLineText(text));
}

wxTreeItemId pmTreeCtrl::AddRoot(const wxString& text, int image, int selectedImage, wxTreeItemData* data)
{
    return wxTreeCtrl::AddRoot(qmSingleLineText(text), image, selectedImage, data);
}

// The base class routes its public append, prepend and insert calls through this method and
// DoInsertAfter, so overriding the two covers them all.
wxTreeItemId pmTreeCtrl::DoInsertItem(const wxTreeItemId& parent, size_t previous, const wxString& text, int image,
                                      int selectedImage, wxTreeItemData* data)
{
    return wxTreeCtrl::DoInsertItem(parent, previous, qmSingleLineText(text), image, selectedImage, data);
}

wxTreeItemId pmTreeCtrl::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& previous,
                                       const wxString& text, int image, int selectedImage, wxTreeItemData* data)
{
    return wxTreeCtrl::DoInsertAfter(parent, previous, qmSingleLineText(text), image, selectedImage, data);
}

pmTreeCtrl::~pmTreeCtrl()
{
    SetImageList(nullptr);
    delete m_contextMenu;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // The manager may already hold another tree, which must stay registered.
    if (manager && manager->GetTreeCtrl() == this)
        manager->SetTreeCtrl(nullptr);
}

// Returns null for an invalid item, and for one whose data is absent or not a pmTreeData.
pmDocument* pmTreeCtrl::GetItemDocument(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return nullptr;
    auto* data = dynamic_cast<pmTreeData*>(GetItemData(item));
    return data ? data->GetDocument() : nullptr;
}

wxTreeItemId pmTreeCtrl::HitItem(const wxPoint& point)
{
    int flags = 0;
    wxTreeItemId item = HitTest(point, flags);
    if (!item.IsOk() || !(flags & ProjectTreeHitFlags))
        return wxTreeItemId();
    return item;
}

// An invalid item clears the selection. The earlier value of m_selecting is put back rather than
// false, so a call made inside another guarded stretch does not end that guard.
void pmTreeCtrl::SelectItemQuietly(const wxTreeItemId& item)
{
    const bool was = m_selecting;
    m_selecting = true;
    if (item.IsOk())
        SelectItem(item);
    else
        UnselectAll();
    m_selecting = was;
}

void pmTreeCtrl::SelectDocumentQuietly(pmDocument* document)
{
    if (!document || !document->GetTreeItem().IsOk())
        return;
    SelectItemQuietly(document->GetTreeItem());
    EnsureVisible(document->GetTreeItem());
}

void pmTreeCtrl::OnSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || m_selecting)
        return;
    pmDocument* itemDocument = GetItemDocument(item);
    if (!itemDocument)
        return;
    pmDocument* shown = itemDocument->GetViewableDocument();
    if (!shown)
        return;
    // When another document does the showing, the item's own document is passed along as the place
    // to scroll to.
    pmDocument* scrollTo = shown != itemDocument ? itemDocument : nullptr;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    pmProject* project = shown->GetProject();
    // Nothing is shown for a project that is closing, but the check for a changed current project
    // below still runs.
    if (!project || !project->IsClosing())
    {
        if (!manager->ShowDocument(shown, nullptr, false, scrollTo))
        {
            // The document was not shown, so the selection returns to the old item, quietly, or
            // this handler would run again for it.
            SelectItemQuietly(event.GetOldItem());
            return;
        }
    }
    pmProject* current = manager->GetCurrentProject();
    // The manager is told only when the current project differs from the one seen at the last
    // selection.
    if (current != m_lastProject)
    {
        manager->OnCurrentProjectChanged(current);
        m_lastProject = current;
    }
    SwitchFrameToDocuments();
}

void pmTreeCtrl::SwitchFrameToDocuments()
{
    auto* frame = wxTheApp ? qmDynamicCast<pmFrame>(wxTheApp->GetTopWindow()) : nullptr;
    wxAuiNotebook* notebook = frame ? frame->GetNotebook() : nullptr;
    if (!notebook)
        return;
    const int page = notebook->GetPageIndex(frame->GetDocumentContainer());
    if (page != wxNOT_FOUND && page != notebook->GetSelection())
        notebook->SetSelection(page);
}

// The end-of-drag tree event carries no modifier keys, so OnEndDrag relies on the state noted
// here. Skip lets the tree go on handling the mouse itself.
void pmTreeCtrl::OnMouseModifiers(wxMouseEvent& event)
{
    m_controlDown = event.ControlDown();
    m_shiftDown = event.ShiftDown();
    event.Skip();
}

void pmTreeCtrl::OnEraseBackground(wxEraseEvent& event) { event.Skip(); }

void pmTreeCtrl::OnKeyDown(wxTreeEvent& event)
{
    // The tree moves on the page keys whatever modifiers are held, which would swallow the menus' shortcuts
    // on them (Next Scrap and Previous Scrap): a menu's shortcut goes to the menu.
    const wxKeyEvent& key = event.GetKeyEvent();
    if (wxIsMenuShortcutKey(key) && wxRunMenuShortcut(this, key))
        return;
    if (event.GetKeyCode() != ProjectTreeDeleteKey)
    {
        event.Skip();
        return;
    }
    // Sent as a menu command so that the frame routing (and the application's confirming delete) sees it.
    wxCommandEvent command(wxEVT_MENU, pmID_DELETE_DOCUMENT);
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
}

void pmTreeCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    const wxPoint point = ScreenToClient(event.GetPosition());
    const wxTreeItemId item = HitItem(point);
    if (!item.IsOk())
        return;
    // An ordinary selection, not the quiet one, so that OnSelChanged can show the document before
    // its menu appears.
    SelectItem(item);
    pmDocument* document = GetItemDocument(item);
    if (!document)
        return;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocumentTemplate* documentTemplate = manager ? manager->FindTemplateForClass(document->GetClassInfo()) : nullptr;
    wxMenu* menu = documentTemplate ? documentTemplate->CreateDocumentMenu(document) : document->CreateContextMenu();
    // The menu is owned here and outlives PopupMenu; it is deleted when the next one replaces it
    // or with the tree.
    delete m_contextMenu;
    m_contextMenu = menu;
    if (m_contextMenu)
        PopupMenu(m_contextMenu, point);
}

void pmTreeCtrl::OnBeginDrag(wxTreeEvent& event)
{
    // wxWidgets refuses a tree drag unless the handler allows it. The veto below takes this back
    // for a document the manager would not cut.
    event.Allow();
    pmDocument* document = GetItemDocument(event.GetItem());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!document || !manager || !manager->CanCut(document))
    {
        event.Veto();
        return;
    }
    m_dragged = document;
    m_dragState = 2;
}

pmDocument* pmTreeCtrl::GetDropTarget(const wxPoint& point)
{
    pmDocument* target = GetItemDocument(HitItem(point));
    if (!target || !m_dragged || target == m_dragged)
        return nullptr;
    // Compares the exact class, so a pmProjectRootNode, although derived from pmRootDocument,
    // remains a possible target.
    if (target->GetClassInfo() == wxCLASSINFO(pmRootDocument))
        return nullptr;
    if (target->GetProject() != m_dragged->GetProject())
        return nullptr;
    return target;
}

bool pmTreeCtrl::DropDocument(pmDocument* dragged, const wxPoint& point, bool controlDown, bool shiftDown)
{
    // GetDropTarget reads the dragged document from this member, which OnEndDrag has already
    // cleared, so it is set just for that call.
    m_dragged = dragged;
    pmDocument* target = GetDropTarget(point);
    m_dragged = nullptr;
    if (!target)
        return false;
    pmDocument* targetParent = target->GetParent();
    const bool into = dragged->CanInsertUnder(target, nullptr);
    // Beside means under the target's parent with the target as sibling, so a target without a
    // parent cannot offer it.
    const bool beside = targetParent && dragged->CanInsertUnder(targetParent, target);
    switch (pmDecideTreeDrop(controlDown, shiftDown, into, beside, target->GetDropMode(dragged)))
    {
    case pmTreeDropPlacement::Into:
        return MoveDocument(dragged, target, nullptr);
    case pmTreeDropPlacement::Beside:
        return MoveDocument(dragged, targetParent, target);
    case pmTreeDropPlacement::None:
        break;
    }
    return false;
}

void pmTreeCtrl::OnEndDrag(wxTreeEvent& event)
{
    if (m_dragState != 2)
    {
        event.Skip();
        return;
    }
    m_dragState = 0;
    pmDocument* dragged = m_dragged;
    m_dragged = nullptr;
    if (dragged && DropDocument(dragged, event.GetPoint(), m_controlDown, m_shiftDown))
        event.Skip();
}

// A move re-parents the document inside its project: the payload files stay where they are, and the
// manager's clipboard (which may hold a document cut earlier) is left exactly as it was.
bool pmTreeCtrl::MoveDocument(pmDocument* document, pmDocument* parent, pmDocument* sibling)
{
    if (!document || !parent || !document->CanInsertUnder(parent, sibling))
        return false;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
        manager->SetMovingDocuments(true);
    // Read before the document is re-parented, so that the item at the old place can be deleted
    // afterwards.
    const wxTreeItemId oldItem = document->GetTreeItem();
    document->AttachTo(parent, sibling);
    if (document->GetProject())
        pmGetProjectServices()->Modify(document->GetProject());
    wxTreeItemId newItem;
    if (parent->GetTreeItem().IsOk())
    {
        // Deleting the item can shift the selection to a neighbour; the guard keeps OnSelChanged
        // from showing that document in the middle of the move.
        const bool was = m_selecting;
        m_selecting = true;
        if (oldItem.IsOk())
            Delete(oldItem);
        // Deleting the old item removed its whole branch, so the branch is rebuilt from the
        // document's children.
        newItem = InsertDocumentItem(document, parent->GetTreeItem());
        m_selecting = was;
    }
    if (manager)
        manager->SetMovingDocuments(false);
    // Done after the guard and the moving flag are back, so this selection is handled like one
    // made by the user.
    if (newItem.IsOk())
        SelectItem(newItem);
    return true;
}

// The place comes from the document's previous sibling, so the document must already be attached
// to its parent. With no such sibling, or one without an item, it goes first.
wxTreeItemId pmTreeCtrl::InsertDocumentItem(pmDocument* document, const wxTreeItemId& parentItem)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const int image = manager ? manager->GetImageIndex(document->GetIconName()) : -1;
    pmDocument* previous = document->GetPreviousSibling();
    wxTreeItemId item;
    if (previous && previous->GetTreeItem().IsOk())
        item = InsertItem(parentItem, previous->GetTreeItem(), document->GetTitle(), image, -1,
                          new pmTreeData(document));
    else
        item = PrependItem(parentItem, document->GetTitle(), image, -1, new pmTreeData(document));
    document->SetTreeItem(item);
    // Children are added in order, each after the item just stored for the one before: with A and
    // B, A is prepended and B then follows A's item.
    for (pmDocument* child : document->GetChildren())
        InsertDocumentItem(child, item);
    return item;
}
