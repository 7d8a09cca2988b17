// The project manager's operations on the document tree: the selection, walking and numbering the tree,
// the tree control's items, creating, deleting and renaming documents, the document clipboard and the
// commands on the tree's selection.
#include "projects/projectmanager.h"

#include "platform/clipboardstate.h"
#include "projects/containers.h"
#include "projects/document.h"
#include "projects/module.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace
{
// Parent for the message boxes below; null without an application object, which leaves a box
// without a parent.
wxWindow* DocumentTreeTopWindow()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

// The answer of a centred text-entry box without parent; empty when cancelled.
wxString DocumentTreeAskText(const wxString& message, const wxString& caption, const wxString& initial)
{
    return wxGetTextFromUser(message, caption, initial, nullptr, wxDefaultCoord, wxDefaultCoord, true);
}

void DocumentTreeMarkModified(pmProject* project)
{
    if (project)
        pmGetProjectServices()->Modify(project);
}

// A project's root node is a root kind with a parent (the manager's root document).
bool DocumentTreeIsProjectRoot(pmDocument* document)
{
    return document && document->IsProjectRootNode();
}

// The manager's root document and the project root nodes.
bool DocumentTreeIsRootKind(pmDocument* document)
{
    return document && (document->IsRootDocument() || document->IsProjectRootNode());
}
} // namespace

// Visits a document before its children, depth first: for A with children B and C, and D under B,
// the order is A, B, D, C. When visit returns false the whole walk ends, not just the branch, and
// the result is false. A null start counts as a completed walk. The visitor must not add or remove
// children, because the loop over them is still running.
bool pmVisitDocuments(pmDocument* start, const std::function<bool(pmDocument*)>& visit)
{
    if (!start)
        return true;
    if (!visit(start))
        return false;
    for (pmDocument* child : start->GetChildren())
        if (!pmVisitDocuments(child, visit))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Selection and walking

pmDocument* pmProjectManager::GetSelectedDocument(int mode)
{
    // Only mode 1 replaces the selected document by its viewable one; another value, such as the 2
    // used throughout this code, gives the document of the selected item itself.
    if (!m_treeCtrl)
        return nullptr;
    pmDocument* document = m_treeCtrl->GetItemDocument(m_treeCtrl->GetSelection());
    if (document && mode == 1)
        return document->GetViewableDocument();
    return document;
}

pmDocument* pmProjectManager::GetFirstChild(pmDocument* document)
{
    if (!document || document->GetChildren().empty())
        return nullptr;
    return document->GetChildren().GetFirst()->GetData();
}

pmDocument* pmProjectManager::GetNextSibling(pmDocument* document)
{
    return document ? document->GetNextSibling() : nullptr;
}

pmDocument* pmProjectManager::GetPreviousSibling(pmDocument* document)
{
    return document ? document->GetPreviousSibling() : nullptr;
}

pmDocument* pmProjectManager::GetLastDescendant(pmDocument* document)
{
    if (!document)
        return nullptr;
    // Follows the last child at each level, so a document without children is its own last
    // descendant.
    while (!document->GetChildren().empty())
        document = document->GetChildren().GetLast()->GetData();
    return document;
}

// Gives the successor in the order of pmVisitDocuments: the first child if there is one, otherwise
// the next sibling of the nearest ancestor that has one.
pmDocument* pmProjectManager::GetNextDocument(pmDocument* document, pmDocument* limit)
{
    if (!document)
        return nullptr;
    if (pmDocument* child = GetFirstChild(document))
        return child;
    // The climb starts at the document itself and stops at limit without looking at limit's
    // siblings, which keeps a walk inside that branch. With A holding B and C, and D under B, the
    // step from D climbs to B and finds C; with B as limit it gives null.
    for (pmDocument* walk = document; walk && walk != limit; walk = walk->GetParent())
    {
        if (pmDocument* sibling = GetNextSibling(walk))
            return sibling;
    }
    return nullptr;
}

// The reverse of GetNextDocument: with A holding B and C, and D under B, C leads back to D, the
// last descendant of B, while B has no previous sibling and leads to its parent A.
pmDocument* pmProjectManager::GetPreviousDocument(pmDocument* document)
{
    if (!document)
        return nullptr;
    if (pmDocument* previous = GetPreviousSibling(document))
        return GetLastDescendant(previous);
    return document->GetParent();
}

bool pmProjectManager::NumberDocuments()
{
    // Numbers start at 1 for the root document and follow the walking order. They are stored in
    // the documents, so a later insertion or move does not renumber them.
    long number = 1;
    pmVisitDocuments(m_rootDocument, [&number](pmDocument* document) {
        document->SetFileId(number++);
        return true;
    });
    return true;
}

pmDocument* pmProjectManager::FindDocumentByNumber(int number)
{
    pmDocument* found = nullptr;
    pmVisitDocuments(m_rootDocument, [&](pmDocument* document) {
        if (document->GetFileId() == number)
            found = document;
        // Returning false at the first match ends the walk, so the earliest document in tree order
        // wins if two carry the same number.
        return !found;
    });
    return found;
}

// ---------------------------------------------------------------------------------------------------
// Tree items

void pmProjectManager::ForgetTreeItems(pmDocument* document)
{
    // Clears only the ids held by the documents; the items in the control stay until the caller
    // deletes them. A null document does nothing.
    pmVisitDocuments(document, [](pmDocument* walk) {
        walk->SetTreeItem(wxTreeItemId());
        return true;
    });
}

bool pmProjectManager::RebuildTree()
{
    if (!m_treeCtrl || !m_rootDocument)
        return false;
    // One freeze around the whole rebuild: a tree of thousands of documents repaints once.
    m_treeCtrl->Freeze();
    m_treeCtrl->DeleteAllItems();
    m_rootDocument->ChangeTitle(GetTerm(pmTERM_PROJECTS, true), true);
    // Every item is gone, not only the root's: stale ids would stop AddTreeItem from adding them again.
    ForgetTreeItems(m_rootDocument);
    // The invalid parent id makes AddTreeItem create the control's root item for the root
    // document.
    AddDocumentItems(m_treeCtrl, m_rootDocument, wxTreeItemId());
    m_treeCtrl->Thaw();
    return true;
}

bool pmProjectManager::AddDocumentItems(pmTreeCtrl* tree, pmDocument* document, const wxTreeItemId& parent)
{
    if (!tree || !document)
        return false;
    // The document's own item has to exist before the loop, since its id is the parent item of
    // each child.
    AddTreeItem(tree, document, parent);
    pmDocument* previous = nullptr;
    for (pmDocument* child : document->GetChildren())
    {
        // Passes the sibling just added to AddTreeItem, which then need not call
        // GetPreviousSibling for it. It is set anew for each child because AddTreeItem clears it
        // and the recursion below uses the same field.
        m_previousItemHint = previous;
        AddDocumentItems(tree, child, document->GetTreeItem());
        previous = child;
    }
    m_previousItemHint = nullptr;
    return true;
}

bool pmProjectManager::AddDocumentToTree(pmDocument* document, const wxTreeItemId& parent)
{
    return AddDocumentItems(m_treeCtrl, document, parent);
}

bool pmProjectManager::RefreshTreeBranch(pmDocument* document, pmDocument* parent)
{
    if (!m_treeCtrl || !document)
        return false;
    // The branch goes back under the item it hung from. A scrapbook's top has no parent document (it
    // hangs from the tree's top item): without its parent item it would be added as a second root.
    wxTreeItemId parentItem = parent ? parent->GetTreeItem() : wxTreeItemId();
    if (!parentItem.IsOk() && document->GetTreeItem().IsOk())
        parentItem = m_treeCtrl->GetItemParent(document->GetTreeItem());
    // The rebuilt branch keeps the writer's place: the scrap chosen before stays chosen (deleting its item
    // had moved the choice to the top of the tree, out of the scrapbook) and the branch stays open.
    pmDocument* selected = GetSelectedDocument();
    const bool wasOpen = document->GetTreeItem().IsOk() && m_treeCtrl->IsExpanded(document->GetTreeItem());
    const bool was = m_treeCtrl->IsSelecting();
    // The flag is held through the deletion and the new selection, and is put back to its earlier
    // value rather than to false, so a caller that had set it already keeps it.
    m_treeCtrl->SetSelecting(true);
    // The item is deleted while the document still knows its id; only then are the ids of the
    // branch cleared, without which AddTreeItem would return the old ones and add nothing.
    if (document->GetTreeItem().IsOk())
        m_treeCtrl->Delete(document->GetTreeItem());
    ForgetTreeItems(document);
    const bool added = AddDocumentToTree(document, parentItem);
    if (wasOpen && document->GetTreeItem().IsOk() && m_treeCtrl->ItemHasChildren(document->GetTreeItem()))
        m_treeCtrl->Expand(document->GetTreeItem());
    // A selected document outside the branch still has its item and is selected again as well; one
    // inside it has a new item by now.
    if (selected && selected->GetTreeItem().IsOk())
    {
        m_treeCtrl->EnsureVisible(selected->GetTreeItem());
        m_treeCtrl->SelectItem(selected->GetTreeItem());
    }
    m_treeCtrl->SetSelecting(was);
    return added;
}

wxTreeItemId pmProjectManager::AddTreeItem(pmTreeCtrl* tree, pmDocument* document, const wxTreeItemId& parent)
{
    // The hint serves a single call: it is taken and cleared before the early returns, so it
    // cannot reach a later, unrelated insertion.
    pmDocument* hint = m_previousItemHint;
    m_previousItemHint = nullptr;
    if (!tree || !document)
        return wxTreeItemId();
    // Adding twice is harmless: a document with a valid id keeps its item. To build an item anew,
    // ForgetTreeItems has to run first.
    if (document->GetTreeItem().IsOk())
        return document->GetTreeItem();
    const bool projectRoot = DocumentTreeIsProjectRoot(document);
    const wxString text = projectRoot ? document->GetProjectTitle() : document->GetTitle();
    const int image = GetImageIndex(document->GetIconName());
    wxTreeItemId item;
    if (parent.IsOk())
    {
        // The hint is used only if it shares the document's parent; otherwise the previous sibling
        // is looked up.
        pmDocument* previous = hint && hint->GetParent() == document->GetParent() ? hint : document->GetPreviousSibling();
        // With a previous sibling in the tree the item goes right after it. Without one, or when
        // that sibling has no item yet, it becomes the first child.
        if (previous && previous->GetTreeItem().IsOk())
            item = tree->InsertItem(parent, previous->GetTreeItem(), text, image, -1, new pmTreeData(document));
        else
            item = tree->PrependItem(parent, text, image, -1, new pmTreeData(document));
        // The parent's row is repainted because its look may change with a new child;
        // GetBoundingRect returns false when the row is not visible, and then there is nothing to
        // repaint.
        wxRect rect;
        if (tree->GetBoundingRect(parent, rect))
            tree->RefreshRect(rect);
    }
    else
        item = tree->AddRoot(text, image, -1, new pmTreeData(document));
    if (projectRoot)
        tree->SetItemBold(item, true);
    // Closes the link in both directions: pmTreeData leads from the item to the document, and this
    // id leads from the document to the item.
    document->SetTreeItem(item);
    return item;
}

bool pmProjectManager::RefreshDocumentImage(pmDocument* document)
{
    if (!m_treeCtrl || !document || !document->GetTreeItem().IsOk())
        return false;
    const int image = GetImageIndex(document->GetIconName());
    // Both states get the same image, so the icon does not change when the item is selected.
    m_treeCtrl->SetItemImage(document->GetTreeItem(), image, wxTreeItemIcon_Normal);
    m_treeCtrl->SetItemImage(document->GetTreeItem(), image, wxTreeItemIcon_Selected);
    return true;
}

bool pmProjectManager::ExpandTree(pmTreeCtrl* tree, pmDocument* document, int depth)
{
    if (!tree || !document)
        return false;
    // The depth counts levels, this document included: 1 opens only its own item, 2 its children's
    // items too, and 0 nothing. The value -1 stands for no practical limit and becomes 10000, as
    // the recursion ends when the depth reaches 0.
    if (depth == -1)
        depth = 10000;
    if (depth == 0)
        return true;
    const wxTreeItemId item = document->GetTreeItem();
    if (item.IsOk() && tree->ItemHasChildren(item))
        tree->Expand(item);
    for (pmDocument* child : document->GetChildren())
        ExpandTree(tree, child, depth - 1);
    return true;
}

bool pmProjectManager::UpdateTreeItem(long argument)
{
    return OnUpdateTreeItem(m_treeCtrl, argument);
}

bool pmProjectManager::OnUpdateTreeItem(pmTreeCtrl*, long) { return true; }

// ---------------------------------------------------------------------------------------------------
// Creating documents

pmDocument* pmProjectManager::CreateDocument(const wxString& title, pmDocumentTemplate* docTemplate,
                                             pmDocument* parent, pmMultiDocumentContainerWindow* container, long extra)
{
    if (!docTemplate || !parent)
        return nullptr;
    pmDocument* document = docTemplate->CreateDocumentWith(extra);
    if (!document)
        return nullptr;
    wxString error;
    // Validation comes before the document joins the parent, so a refused one can simply be
    // deleted. The template supplies the text shown to the user.
    if (!docTemplate->ValidateNewDocument(parent, document, title, extra, error))
    {
        wxMessageBox(error, _("Document Creation Problem"), wxOK | wxICON_INFORMATION, DocumentTreeTopWindow());
        delete document;
        return nullptr;
    }
    if (title != document->GetTitle())
        document->SetTitle(title);
    // The project is set before InitNew so that the document already knows it while it initialises
    // itself.
    document->SetProject(parent->GetProject());
    // A failed InitNew ends quietly with null; the document has no parent yet and is deleted here.
    if (!document->InitNew())
    {
        delete document;
        return nullptr;
    }
    parent->AddChild(document);
    // Without a container the document still joins its parent and the project is marked modified,
    // but it gets neither a tree item nor a view here.
    if (container)
    {
        AddDocumentToTree(document, parent->GetTreeItem());
        ShowDocument(document, container, true, nullptr);
    }
    docTemplate->OnDocumentCreated(parent, document);
    DocumentTreeMarkModified(parent->GetProject());
    return document;
}

pmDocument* pmProjectManager::CreateDocumentOfClass(const wxString& title, wxClassInfo* docClass, pmDocument* parent,
                                                    pmMultiDocumentContainerWindow* container, long extra)
{
    return CreateDocument(title, FindTemplateForClass(docClass), parent, container, extra);
}

bool pmProjectManager::CanCreateDocument()
{
    pmDocument* selection = GetSelectedDocument(2);
    // Needs an open project and a selection other than the manager's root document, which sits
    // above the projects.
    return !m_projects.IsEmpty() && selection && selection->GetClassInfo() != wxCLASSINFO(pmRootDocument);
}

pmDocument* pmProjectManager::GetParentForNewDocument()
{
    pmDocument* selection = GetSelectedDocument(2);
    if (m_projects.IsEmpty() || !selection)
        return nullptr;
    // A folder or a project root takes the new document as a child; for another selection its
    // parent is used, which makes the new document a sibling.
    if (selection->IsFolder() || DocumentTreeIsProjectRoot(selection))
        return selection;
    return selection->GetParent();
}

pmDocument* pmProjectManager::NewDocument(pmDocumentTemplate* docTemplate, pmMultiDocumentContainerWindow* container,
                                          long extra, bool askTitle)
{
    if (!CanCreateDocument())
        return nullptr;
    const wxString untitled = _("Untitled");
    wxString title = untitled;
    pmDocument* selection = GetSelectedDocument(2);
    if (!selection)
        return nullptr;
    if (askTitle)
    {
        const wxString answer =
            DocumentTreeAskText(_("Please enter a title for this document."), _("New document"), title);
        // Cancelling the box gives an empty answer, which keeps the default title; the document is
        // still created.
        if (!answer.empty() && answer != untitled)
            title = answer;
    }
    return CreateDocument(title, docTemplate, GetParentForNewDocument(), container, extra);
}

pmDocument* pmProjectManager::NewDocumentOfClass(wxClassInfo* docClass, pmMultiDocumentContainerWindow* container,
                                                 long extra, bool askTitle)
{
    return NewDocument(FindTemplateForClass(docClass), container, extra, askTitle);
}

bool pmProjectManager::CanCreateFromClipboard()
{
    pmDocument* selection = GetSelectedDocument(2);
    if (m_projects.IsEmpty() || !selection || !selection->GetProject())
        return false;
    // One willing template is enough, so the search stops at the first.
    for (wxObject* object : m_templates)
        if (static_cast<pmDocumentTemplate*>(object)->CanCreateFromClipboard())
            return true;
    return false;
}

bool pmProjectManager::ClipboardMayCreateDocument()
{
    pmDocument* selection = GetSelectedDocument(2);
    if (m_projects.IsEmpty() || !selection || !selection->GetProject())
        return false;
    // Looks only at the kinds of data on offer and asks no template, so true is no promise that
    // CreateFromClipboard will produce a document.
    return qmClipboardOffersText() || qmClipboardOffersBitmap();
}

void pmProjectManager::ShowNothingToPaste()
{
    // Said, never a command that does nothing: what the clipboard holds is not text or a picture that a
    // document can be made of (or it could not be read, another program holding the clipboard).
    MessageBox(wxString::Format(_("Sorry, the clipboard holds nothing a new %s can be made of."),
                                GetTerm(pmTERM_DOCUMENT, false)),
               GetAppName(), wxOK | wxICON_INFORMATION, DocumentTreeTopWindow());
}

pmDocument* pmProjectManager::CreateFromClipboard(pmMultiDocumentContainerWindow* container)
{
    pmDocument* parent = GetParentForNewDocument();
    if (!parent)
    {
        MessageBox(_("Please select a document that will be the parent or sibling of the new document."),
                   GetAppName(), wxOK | wxCENTRE);
        return nullptr;
    }
    pmDocument* document = nullptr;
    // The order of m_templates decides: the first template that really returns a document wins,
    // and one that agrees but returns null is passed over.
    for (wxObject* object : m_templates)
    {
        auto* docTemplate = static_cast<pmDocumentTemplate*>(object);
        if (docTemplate->CanCreateFromClipboard())
            document = docTemplate->CreateFromClipboard();
        if (document)
            break;
    }
    if (!document)
    {
        ShowNothingToPaste();
        return nullptr;
    }
    // The document has to hang under its parent before AddDocumentToTree, which finds its place
    // among the items through the parent and the previous sibling.
    parent->AddChild(document);
    document->SetProject(parent->GetProject());
    document->InitNew();
    AddDocumentToTree(document, parent->GetTreeItem());
    ShowDocument(document, container, true, nullptr);
    DocumentTreeMarkModified(parent->GetProject());
    document->Save();
    return document;
}

// ---------------------------------------------------------------------------------------------------
// Deleting and renaming

bool pmProjectManager::DeleteDocumentWithQuestion(pmMultiDocumentContainerWindow* container)
{
    pmDocument* document = nullptr;
    // A current pane decides alone: its view's document is meant, and a pane without a view leads
    // to false rather than to the tree's selection. The selection counts only when there is no
    // pane.
    pmContainerWindow* pane = container ? container->GetCurrentContainer() : nullptr;
    if (pane && pane->GetCurrentView())
        document = pane->GetCurrentView()->GetDocument();
    else if (!pane)
        document = GetSelectedDocument(2);
    // Locked documents, the manager's root document and project roots are refused before the
    // question is asked.
    if (!document || document->IsLocked() || DocumentTreeIsRootKind(document))
        return false;
    const wxString question = wxString::Format(_("Are you sure you wish to delete %s?"), document->GetTitle());
    if (MessageBox(question, _("Delete Document"), wxYES_NO | wxICON_EXCLAMATION, DocumentTreeTopWindow()) != wxYES)
        return false;
    return DeleteDocument(document);
}

bool pmProjectManager::DeleteDocument(pmDocument* document)
{
    if (!document)
        return false;
    // The view is closed first, while the document it shows still exists.
    if (pmView* view = document->GetView())
    {
        wxFrame* frame = view->GetFrame();
        CloseView(document, frame ? GetContainerWindow(frame) : nullptr, false, true, 0);
    }
    DocumentTreeMarkModified(document->GetProject());
    // Copied first because ForgetTreeItems clears the id in the document, and because the document
    // must not be read after it has been deleted.
    const wxTreeItemId item = document->GetTreeItem();
    // The whole branch's items go with the one tree item below; the documents must not keep them.
    ForgetTreeItems(document);
    if (!document->Delete(pmDELETE_FROM_CLIPBOARD | pmDELETE_PAYLOAD))
        return false;
    if (item.IsOk() && m_treeCtrl)
        m_treeCtrl->Delete(item);
    return true;
}

// Asks no question and does not close the view itself; it relies on DeleteFromProject for the
// document's side and then removes the item, whose children go with it.
bool pmProjectManager::DeleteDocumentNow(pmDocument* document)
{
    if (!document)
        return false;
    const wxTreeItemId item = document->GetTreeItem();
    ForgetTreeItems(document);
    if (!document->DeleteFromProject())
        return false;
    if (item.IsOk() && m_treeCtrl)
        m_treeCtrl->Delete(item);
    return true;
}

bool pmProjectManager::CanDelete(pmDocument* document) { return document && document->CanDelete(); }

bool pmProjectManager::CanRename(pmDocument* document)
{
    // The view is required because RenameDocument passes the new title through it; the parent
    // requirement leaves out a document at the very top.
    return document && document->GetParent() && !document->IsLocked() && document->GetView();
}

bool pmProjectManager::RenameDocument(pmDocument* document)
{
    if (!CanRename(document))
        return false;
    const wxString current = document->GetTitle();
    const wxString answer = DocumentTreeAskText(_("Please enter a new title."), _("Rename document"), current);
    if (!answer.empty() && answer != current)
        document->GetView()->Rename(answer);
    // True means that renaming was allowed, not that the title changed: a cancelled box or the
    // same title ends here too.
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The document clipboard

bool pmProjectManager::CutDocument(pmDocument* document)
{
    if (!document)
        return false;
    // Taken before the ids are cleared, since the control's item is deleted only after a
    // successful cut.
    const wxTreeItemId item = document->GetTreeItem();
    ForgetTreeItems(document);
    if (!document->Cut())
        return false;
    if (item.IsOk() && m_treeCtrl)
        m_treeCtrl->Delete(item);
    return true;
}

bool pmProjectManager::CopyDocument(pmDocument* document) { return document && document->Copy(); }
bool pmProjectManager::CanCut(pmDocument* document) { return document && document->CanCut(); }
bool pmProjectManager::CanCopy(pmDocument* document) { return document && document->CanCopy(); }

// The sibling is the document the pasted one goes in front of; null means the end of the parent's
// children, as the paste commands below use it. An empty clipboard answers false.
bool pmProjectManager::CanPaste(pmDocument* parent, pmDocument* sibling)
{
    return m_clipboardDocument && m_clipboardDocument->CanPasteInto(parent, sibling);
}

bool pmProjectManager::PasteDocument(pmDocument* parent, pmDocument* sibling)
{
    if (!CanPaste(parent, sibling))
        return false;
    pmDocument* clipboard = m_clipboardDocument;
    // A clone is pasted and the clipboard keeps its own document, so the same document can be
    // pasted repeatedly.
    if (pmDocument* clone = clipboard->CloneTree())
    {
        // The whole cloned branch is moved to the target's project before Paste, as it may come
        // from another project.
        clone->SetProjectRecursive(parent->GetProject());
        clone->Paste(parent, sibling);
        return true;
    }
    // A document that cannot be copied moves; the clipboard lets go of it without deleting it once it
    // is in place (while it moves, it still tells which project it came from).
    clipboard->Paste(parent, sibling);
    m_clipboardDocument = nullptr;
    m_clipboardProject = nullptr;
    return true;
}

bool pmProjectManager::SetClipboardDocument(pmDocument* document)
{
    // Only the pointers are replaced here; ClearClipboard is the method that deletes the document
    // held so far.
    m_clipboardDocument = document;
    m_clipboardProject = document ? document->GetProject() : nullptr;
    // The files are kept when the document is merely being moved, or when it belongs to no
    // project.
    if (!document || m_movingDocuments || !document->GetProject())
        return true;
    // Walks the whole branch, since children may own files of their own; documents that own none
    // are left alone.
    pmVisitDocuments(document, [](pmDocument* walk) {
        if (walk->OwnsFile())
            walk->DeleteFile();
        return true;
    });
    return true;
}

bool pmProjectManager::ClearClipboard()
{
    if (!m_clipboardDocument)
        return false;
    // The fields are emptied before Delete runs, so code reached from it finds an empty clipboard
    // instead of a document that is going away.
    pmDocument* document = m_clipboardDocument;
    m_clipboardDocument = nullptr;
    m_clipboardProject = nullptr;
    document->Delete(pmDELETE_FROM_CLIPBOARD);
    return true;
}

bool pmProjectManager::ForgetClipboardOf(pmProject* project)
{
    // The clipboard is cleared only if its document came from this project. A null project matches
    // an empty clipboard, but ClearClipboard then returns false.
    return m_clipboardProject == project && ClearClipboard();
}

bool pmProjectManager::CanSortFolder()
{
    // The top item above the projects is sorted by no project.
    pmDocument* selection = GetSelectedDocument(2);
    return selection && selection->IsFolder() && selection->GetProject() && GetCurrentProject();
}

bool pmProjectManager::SortFolder()
{
    if (!CanSortFolder())
        return false;
    // CanSortFolder has just checked that there is a current project, so the pointer can be used
    // without another test.
    return GetCurrentProject()->SortChildren(GetSelectedDocument(2), true);
}

// ---------------------------------------------------------------------------------------------------
// Commands on the tree's selection

bool pmProjectManager::CanPasteBeforeSelection()
{
    pmDocument* selection = GetSelectedDocument(2);
    return selection && selection->GetParent() && CanPaste(selection->GetParent(), selection);
}

bool pmProjectManager::CanPasteAfterSelection()
{
    pmDocument* selection = GetSelectedDocument(2);
    // After the last child there is no next sibling; the null passed on then means the end of the
    // parent's children.
    return selection && selection->GetParent() && CanPaste(selection->GetParent(), selection->GetNextSibling());
}

bool pmProjectManager::CanPasteIntoSelection()
{
    pmDocument* selection = GetSelectedDocument(2);
    return selection && CanPaste(selection, nullptr);
}

bool pmProjectManager::PasteBeforeSelection()
{
    // The check also guarantees a selection with a parent, on which the lines below depend.
    if (!CanPasteBeforeSelection())
        return false;
    pmDocument* selection = GetSelectedDocument(2);
    return PasteDocument(selection->GetParent(), selection);
}

bool pmProjectManager::PasteAfterSelection()
{
    if (!CanPasteAfterSelection())
        return false;
    pmDocument* selection = GetSelectedDocument(2);
    return PasteDocument(selection->GetParent(), selection->GetNextSibling());
}

bool pmProjectManager::PasteIntoSelection()
{
    // Null as sibling appends to the selected document's children; the check covers a missing
    // selection.
    if (!CanPasteIntoSelection())
        return false;
    return PasteDocument(GetSelectedDocument(2), nullptr);
}

bool pmProjectManager::ReservedTreeCommand1() { return false; }
bool pmProjectManager::ReservedTreeCommand2() { return false; }
bool pmProjectManager::CanReservedTreeCommand1() { return false; }
bool pmProjectManager::CanReservedTreeCommand2() { return false; }

// These four pass the selection on unchecked, because the called methods answer false for null.
bool pmProjectManager::CanCutSelection() { return CanCut(GetSelectedDocument(2)); }
bool pmProjectManager::CanCopySelection() { return CanCopy(GetSelectedDocument(2)); }
bool pmProjectManager::CanDeleteSelection() { return CanDelete(GetSelectedDocument(2)); }
bool pmProjectManager::CanRenameSelection() { return CanRename(GetSelectedDocument(2)); }

bool pmProjectManager::CutSelection()
{
    return CanCutSelection() && CutDocument(GetSelectedDocument(2));
}

bool pmProjectManager::CopySelection()
{
    return CanCopySelection() && CopyDocument(GetSelectedDocument(2));
}

bool pmProjectManager::DeleteSelection()
{
    // Deletes without asking; DeleteDocumentWithQuestion is the way that confirms first.
    return CanDeleteSelection() && DeleteDocumentNow(GetSelectedDocument(2));
}

bool pmProjectManager::RenameSelection()
{
    return CanRenameSelection() && RenameDocument(GetSelectedDocument(2));
}

// ---------------------------------------------------------------------------------------------------
// Stepping through the documents

bool pmProjectManager::GoToPreviousDocument(pmMultiDocumentContainerWindow* container)
{
    pmDocument* selection = GetSelectedDocument(2);
    // GetPreviousDocument accepts null, so the missing selection can be tested together with the
    // result. At the top of the tree there is no previous document and nothing is shown.
    pmDocument* previous = GetPreviousDocument(selection);
    if (!selection || !previous)
        return false;
    ShowDocument(previous, container, true, nullptr);
    return true;
}

bool pmProjectManager::GoToNextDocument(pmMultiDocumentContainerWindow* container)
{
    pmDocument* selection = GetSelectedDocument(2);
    // Without a limit the climb may go up to the top, so stepping passes from the end of one
    // branch into the next and fails only after the last document of the tree.
    pmDocument* next = GetNextDocument(selection, nullptr);
    if (!selection || !next)
        return false;
    ShowDocument(next, container, true, nullptr);
    return true;
}
