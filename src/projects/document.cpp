/*
 * Implements the document tree of a project and the base behaviour of the views that show it. A
 * document carries a title, a payload file name and child documents; cutting, copying and pasting
 * move whole subtrees between projects through the manager's clipboard. On the way out the content
 * is loaded and its source path noted while the project is still known, and on the way in the
 * document either gets a new file or keeps its old one. Changes are reported to the document's or
 * its parent's view, which then refreshes the frame title, tab, header, tree and search results.
 */
#include "projects/document.h"

#include "foundation/encodings/accents.h"
#include "foundation/files/safeoutput.h"
#include "foundation/kindcast.h"
#include "projects/containers.h"
#include "projects/frameworkutils.h"
#include "projects/headerwindow.h"
#include "projects/module.h"
#include "projects/projectmanager.h"
#include "projects/projecttree.h"
#include "projects/searchpanel.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/tokenzr.h>
#include <wx/txtstrm.h>
#include <wx/variant.h>
#include <wx/wfstream.h>

#include <wx/listimpl.cpp>

// These macros need wx/listimpl.cpp included first and the element classes fully declared, because
// they generate code that can delete elements.
WX_DEFINE_LIST(pmDocumentList);
WX_DEFINE_LIST(pmViewList);

wxIMPLEMENT_ABSTRACT_CLASS(pmDocument, wxObject);
wxIMPLEMENT_ABSTRACT_CLASS(pmView, wxEvtHandler);

namespace
{
// Null means that the default services are used. The pointer is merely borrowed: nothing here
// deletes it, so the services set must outlive their use.
pmProjectServices* g_documentProjectServices = nullptr;

// The last component of a payload name (name and extension, no folder); "\\" counts as a separator.
wxString DocumentFileNameLastPart(const wxString& name)
{
    wxString normalised = name;
    normalised.Replace("\\", "/");
    // "pics\harbour.png" gives "harbour.png"; a name without a separator comes back whole.
    return normalised.AfterLast('/');
}

// The stored type name decides first. The class is tried just when the caller asks for it and the
// type name matches no template. Null is a normal answer, also when there is no manager.
pmDocumentTemplate* DocumentFindTemplate(const pmDocument& document, bool byClassToo)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return nullptr;
    pmDocumentTemplate* found = manager->FindTemplateByTypeName(document.GetTypeName());
    if (!found && byClassToo)
        found = manager->FindTemplateForClass(document.GetClassInfo());
    return found;
}

void DocumentMarkProjectModified(pmProject* project)
{
    if (project)
        pmGetProjectServices()->Modify(project);
}

// A day/month/year text; false unless it holds three numbers that make a calendar date.
bool DocumentParseCreated(const wxString& text, wxDateTime& date)
{
    // Empty pieces are kept, so "1//2020" has three parts of which the middle one is no number,
    // and "1/2/2020/" has four parts; both are refused.
    const wxArrayString parts = wxStringTokenize(text, "/", wxTOKEN_RET_EMPTY_ALL);
    if (parts.size() != 3)
        return false;
    long day = 0, month = 0, year = 0;
    if (!parts[0].ToLong(&day) || !parts[1].ToLong(&month) || !parts[2].ToLong(&year))
        return false;
    // The month is checked before it is used to look up the number of days, and it is lowered by
    // one because wxDateTime counts months from 0. 29/2/2023 fails here, as that February has 28
    // days.
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), static_cast<int>(year)))
        return false;
    date.Set(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
             static_cast<int>(year));
    return date.IsValid();
}
} // namespace

void pmSetProjectServices(pmProjectServices* services) { g_documentProjectServices = services; }
pmProjectServices* pmGetProjectServices()
{
    return g_documentProjectServices ? g_documentProjectServices : pmDefaultProjectServices();
}

bool pmProjectServices::MakeDataFolder(pmProject* project)
{
    // An empty folder name means failure, while a folder that already exists counts as success.
    const wxString folder = GetDataFolder(project);
    if (folder.empty() || wxDirExists(folder))
        return !folder.empty();
    // Silences the wxWidgets error message; a failure is reported by the return value alone.
    // Missing parent folders are created too.
    wxLogNull quiet;
    return wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

// Creates the project's data folder just before a payload is written into it. True also means that
// there was nothing to do, so false is a real failure to create the folder.
bool pmMakePayloadFolder(pmDocument& document, const wxString& path)
{
    pmProject* project = document.GetProject();
    pmProjectServices* services = pmGetProjectServices();
    if (!project || !services || path.empty())
        return true;
    const wxString folder = services->GetDataFolder(project);
    // Compares the folder holding the file with the data folder, both without a trailing
    // separator. For a data folder /work/book, /work/book/a.txt leads to its creation, while
    // /work/other/a.txt and /work/book/sub/a.txt are left alone.
    if (folder.empty() || wxFileName(path).GetPath() != wxFileName::DirName(folder).GetPath())
        return true;
    return services->MakeDataFolder(project);
}

int pmCompareNamedValues(const wxVariant& first, const wxVariant& second)
{
    // Orders by name regardless of case; the values play no part.
    return first.GetName().CmpNoCase(second.GetName());
}

// ---------------------------------------------------------------------------------------------------
// pmDocument: life and plain operations

pmDocument::pmDocument(const wxString& title) : m_title(title) {}

// Leaves the tree in a consistent state but does not delete the children; Delete does that first,
// through DeleteChildren.
pmDocument::~pmDocument()
{
    if (m_parent)
        m_parent->RemoveChild(this);
    // Children left in the list are no longer attached to anything.
    for (pmDocument* child : m_children)
        child->m_parent = nullptr;
}

void pmDocument::Modify(bool modified)
{
    m_modified = modified;
    if (m_view)
        m_view->UpdateFrameTitle();
}

// For a kind whose titles follow file names, the given title is ignored unless force is set: with
// the file pics/harbour.png, SetTitle("Port", false) yields "harbour.png" and SetTitle("Port",
// true) yields "Port".
void pmDocument::SetTitle(const wxString& title, bool force)
{
    const wxString before = m_title;
    if (!force && TitleFollowsFilename() && !m_fileName.empty())
        m_title = DocumentFileNameLastPart(m_fileName);
    else
        m_title = title;
    if (m_title != before)
        TellParentChildChanged();
}

// The parent's view may list its children by title, so it is told. A parent without an open view
// needs no notice.
void pmDocument::TellParentChildChanged()
{
    if (m_parent && m_parent->m_view)
        m_parent->m_view->ChildrenChanged();
}

void pmDocument::ChangeTitle(const wxString& title, bool force)
{
    if (title != m_title)
        SetTitle(title, force);
}

// May change the title as well, when the kind follows file names. Clearing the name leaves the
// title alone.
void pmDocument::SetFilename(const wxString& name)
{
    m_fileName = name;
    if (!name.empty() && TitleFollowsFilename())
    {
        const wxString last = DocumentFileNameLastPart(name);
        if (last != m_title)
        {
            m_title = last;
            TellParentChildChanged();
        }
    }
}

void pmDocument::ChangeFilename(const wxString& name)
{
    if (name != m_fileName)
        SetFilename(name);
}

// A relative name can be resolved only while the document belongs to a project. Without one it is
// returned as it is, which is why transfers note the full path before they drop the project.
wxString pmDocument::GetFullPath() const
{
    if (m_fileName.empty() || wxFileName(m_fileName).IsAbsolute())
        return m_fileName;
    if (m_project)
        return pmGetProjectServices()->GetFullPath(m_project, m_fileName);
    return m_fileName;
}

// The project node shows the project's title, the root above it the application's name, and other
// documents their own title.
wxString pmDocument::GetDisplayTitle() const
{
    if (IsProjectRootNode())
        return GetProjectTitle();
    if (IsRootDocument())
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        return manager ? manager->GetAppName() : m_title;
    }
    return m_title;
}

// Copies the descriptive fields and resets whatever ties a document to its place: parent, project,
// tree item, file ids and file name. Children are not copied; CloneTree adds them. The empty file
// name later makes AttachToProject create a new payload.
void pmDocument::CopyFrom(const pmDocument& other)
{
    m_title = other.m_title;
    m_loaded = other.m_loaded;
    m_locked = other.m_locked;
    m_transient = other.m_transient;
    m_ownView = other.m_ownView;
    m_typeName = other.m_typeName;
    m_iconName = other.m_iconName;
    m_ownsFile = other.m_ownsFile;
    m_titleMode = other.m_titleMode;
    m_modified = false;
    m_treeItem = wxTreeItemId();
    m_parent = nullptr;
    m_project = nullptr;
    m_fileId = 0;
    m_fileParentId = 0;
    m_fileName.clear();
    // The copy must know where to take its payload from.
    if (m_sourcePath.empty())
        m_sourcePath = other.m_sourcePath;
    // Used when the original has no pending source of its own: its payload is then the source, and
    // its path can be resolved as long as it is in a project.
    if (m_sourcePath.empty() && other.m_project)
        m_sourcePath = other.GetFullPath();
}

wxString pmDocument::GetArtImageFileName(const wxString& artName) const
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetArtFileName(artName) : wxString();
}

void pmDocument::DeletePayloadFiles(pmProject* project)
{
    if (!project)
        return;
    // A document that does not own its file leaves it in place, but its children are still
    // visited.
    if (m_ownsFile)
        DeleteFile();
    for (pmDocument* child : m_children)
        child->DeletePayloadFiles(project);
}

void pmDocument::SetProjectRecursive(pmProject* project)
{
    m_project = project;
    for (pmDocument* child : m_children)
        child->SetProjectRecursive(project);
}

pmDocument* pmDocument::GetPreviousSibling() const
{
    if (!m_parent)
        return nullptr;
    auto node = m_parent->m_children.Find(const_cast<pmDocument*>(this));
    // The list's Find takes a non-const pointer; nothing is changed through it. The first child
    // and a document without a parent both give null.
    return node && node->GetPrevious() ? node->GetPrevious()->GetData() : nullptr;
}

pmDocument* pmDocument::GetNextSibling() const
{
    if (!m_parent)
        return nullptr;
    auto node = m_parent->m_children.Find(const_cast<pmDocument*>(this));
    return node && node->GetNext() ? node->GetNext()->GetData() : nullptr;
}

// The answer is a row of the result list, so the rows there must keep the order of the manager's
// results. A value of 0 or more also proves that the list control exists.
int pmDocument::FindInSearchResults() const
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !manager->GetSearchReportCtrl())
        return -1;
    int row = 0;
    for (wxObject* result : manager->GetSearchResults())
    {
        if (static_cast<pmSearchData*>(result)->m_document == this)
            return row;
        ++row;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// pmDocument: virtual operations

bool pmDocument::InitNew() { return true; }
bool pmDocument::DeleteFile() { return true; }
bool pmDocument::Save() { return true; }
bool pmDocument::Load() { return true; }
// A kind that does not override this cannot be copied: CloneTree gives up, and Copy returns false.
pmDocument* pmDocument::Clone() { return nullptr; }
long pmDocument::FindText(const wxString&, int) { return -1; }
bool pmDocument::HasHtmlThumbnail() { return false; }
wxString pmDocument::GetHtmlThumbnail(const wxString&) { return wxString(); }

// Closes the view, drops the search results, optionally deletes the payload, deletes the subtree
// and finally the object itself. The document must therefore have been created with new, and no
// caller may use its pointer afterwards. The destructor takes it out of its parent's list.
bool pmDocument::Delete(int flags)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
    {
        if (m_view)
            manager->CloseView(this, nullptr, false, true, 0);
        manager->RemoveSearchResultsFor(this);
    }
    if (flags & pmDELETE_PAYLOAD)
        DeleteFile();
    DeleteChildren(flags);
    delete this;
    return true;
}

void pmDocument::DeleteChildren(int flags)
{
    // Each child's Delete takes it out of the list.
    while (!m_children.empty())
    {
        // The first child is fetched anew each round. An override of Delete that left the child in
        // the list would make this loop endless.
        pmDocument* child = m_children.GetFirst()->GetData();
        child->Delete(flags);
    }
}

// Brings the payload to the project's present location. A loaded document writes its content from
// memory; any other has its file copied from the old folder.
bool pmDocument::CopyPayloadFrom(const wxString& oldFolder)
{
    if (m_loaded)
    {
        Modify(true);
        return Save();
    }
    if (m_fileName.empty())
        return true;
    const wxString oldPath = wxFileName(oldFolder, m_fileName).GetFullPath();
    const wxString newPath = GetFullPath();
    // A missing old file is not an error, and nothing is copied when both paths are the same.
    // False means that the folder could not be made or the copy failed.
    if (oldPath != newPath && wxFileExists(oldPath))
        return pmMakePayloadFolder(*this, newPath) && wxCopyFile(oldPath, newPath, true);
    return true;
}

pmDocument* pmDocument::CloneTree()
{
    // A copy is of what the writer sees. Words still only in the open view go into the document, and a
    // changed document is saved: the copy takes its content from the document's payload file when it is
    // pasted, and that file has to hold them.
    if (m_view)
    {
        m_view->MarkDocumentIfChanged();
        m_view->TransferToDocument(this);
    }
    // Some kinds may leave the flag set after a successful Save, so it is cleared here. If saving
    // fails, the document stays marked as modified and the copy goes on.
    if (m_modified && m_loaded && m_project && Save() && m_modified)
        Modify(false);
    pmDocument* clone = Clone();
    if (!clone)
        return nullptr;
    for (pmDocument* child : m_children)
    {
        pmDocument* childClone = child->CloneTree();
        if (!childClone)
        {
            // One child that cannot be copied spoils the whole copy. The partial clone is deleted
            // with the children it already has, without the payload flag, so no files are touched.
            clone->Delete(0);
            return nullptr;
        }
        // Appended without a sibling, which keeps the children in their original order.
        childClone->AttachTo(clone, nullptr);
    }
    return clone;
}

bool pmDocument::WriteAttributes(wxList& attributes)
{
    // Each entry is a new wxVariant to which no pointer is kept here, so freeing them is up to
    // whoever holds the list. The names must match those ReadAttributes looks for.
    attributes.Append(new wxVariant(m_title, "title"));
    attributes.Append(new wxVariant(m_typeName, "type"));
    attributes.Append(new wxVariant(m_fileName, "filename"));
    attributes.Append(new wxVariant(GetIconName(), "icon-name"));
    attributes.Append(new wxVariant(static_cast<long>(IsTransient() ? 1 : 0), "is-transient"));
    attributes.Append(new wxVariant(static_cast<long>(m_ownsFile ? 1 : 0), "owns-file"));
    attributes.Append(new wxVariant(static_cast<long>(GetTitleMode()), "title-mode"));
    // The project's top documents have no parent in the file.
    const bool topDocument = !m_parent || m_parent->IsRootDocument();
    // The parent's file id is written, so ids have to be given out before this runs. The test for
    // a top document also protects against a null parent.
    attributes.Append(new wxVariant(topDocument ? 0L : m_parent->GetFileId(), "parent"));
    attributes.Append(new wxVariant(static_cast<long>(m_locked ? 1 : 0), "locked"));
    if (m_created.IsValid())
    {
        const wxDateTime::Tm tm = m_created.GetTm();
        // The month in Tm counts from 0, so 5 March 2021 has month 2 and is written as "5/3/2021",
        // the form DocumentParseCreated reads.
        attributes.Append(new wxVariant(wxString::Format("%d/%d/%d", tm.mday, tm.mon + 1, tm.year), "created"));
    }
    return true;
}

// Takes one stored value and returns whether it was accepted. Unknown names give false, as do an
// empty type or icon name, which leave the present value alone. An override can take its own names
// and pass the rest on.
bool pmDocument::ReadAttributes(wxVariant& value)
{
    const wxString name = value.GetName();
    // A project file holds the title the writer last saw; reading it back keeps it as it was, also for a
    // kind whose titles follow file names (a picture imported as "harbour" from harbour.png stays
    // "harbour"). Only a document stored without a title takes its file name.
    if (name == "title")
    {
        const wxString title = value.GetString();
        if (title.empty() && TitleFollowsFilename() && !m_fileName.empty())
            m_title = DocumentFileNameLastPart(m_fileName);
        else
            m_title = title;
        return true;
    }
    if (name == "id")
    {
        m_fileId = value.GetLong();
        return true;
    }
    if (name == "parent")
    {
        // Just the number is kept; the link to the parent is not made here, as the parent may not
        // have been read yet.
        m_fileParentId = value.GetLong();
        return true;
    }
    if (name == "type")
    {
        if (value.GetString().empty())
            return false;
        m_typeName = value.GetString();
        return true;
    }
    if (name == "filename")
    {
        m_fileName = value.GetString();
        // Title and file name may come in either order. If the title came first and was empty, it
        // is filled in now.
        if (m_title.empty() && TitleFollowsFilename() && !m_fileName.empty())
            m_title = DocumentFileNameLastPart(m_fileName);
        return true;
    }
    if (name == "locked")
    {
        m_locked = value.GetLong() != 0;
        return true;
    }
    if (name == "is-transient")
    {
        SetTransient(value.GetLong() != 0);
        return true;
    }
    if (name == "owns-file")
    {
        m_ownsFile = value.GetLong() != 0;
        return true;
    }
    if (name == "title-mode")
    {
        SetTitleMode(static_cast<int>(value.GetLong()));
        return true;
    }
    if (name == "icon-name")
    {
        if (value.GetString().empty())
            return false;
        m_iconName = value.GetString();
        return true;
    }
    if (name == "created")
    {
        // A malformed date is consumed but leaves the document without a creation date.
        wxDateTime date;
        m_created = DocumentParseCreated(value.GetString(), date) ? date : wxDateTime();
        return true;
    }
    return false;
}

bool pmDocument::ExportHtml(const wxString& path)
{
    if (wxFileExists(path) && !wxFileName::IsFileWritable(path))
    {
        // The modules get a chance to deal with the read-only file, and what counts is whether it
        // is writable afterwards.
        pmModule::AnyModuleHandlesReadOnlyFile(m_project, path);
        if (!wxFileName::IsFileWritable(path))
            return false;
    }
    // An earlier export stays whole until the new page is completely written.
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    wxTextOutputStream text(file.GetStream(), wxEOL_NATIVE, wxConvUTF8);
    // Stops at the first part that fails; without the Commit below the new page does not replace
    // the old one.
    const bool written = WriteHtmlHeader(text) && WriteHtmlBody(text, 0) && WriteHtmlFooter(text);
    // Text held back in the stream has to reach the file before it is committed.
    text.Flush();
    return written && file.Commit();
}

bool pmDocument::WriteHtmlHeader(wxTextOutputStream& stream)
{
    stream << "<HTML><HEAD>" << "\n";
    stream << "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">" << "\n";
    // The title comes from the user: escaped so it cannot end the element or inject markup.
    stream << "<TITLE>" << pmTextAsHtml(m_title) << "</TITLE></HEAD>" << "\n";
    stream << "<BODY>" << "\n";
    // BODY and FONT stay open for the content; WriteHtmlFooter closes them in reverse order.
    stream << "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">" << "\n";
    return true;
}

bool pmDocument::WriteHtmlFooter(wxTextOutputStream& stream)
{
    stream << "</FONT></BODY></HTML>" << "\n";
    return true;
}

bool pmDocument::WriteHtmlHeading(wxTextOutputStream& stream)
{
    stream << "<H3>";
    pmWriteTextAsHtml(stream, m_title);
    stream << "</H3>" << "\n";
    return true;
}

// The caller owns the menu and has to delete it. All commands are appended enabled, whatever
// CanCut or CanPasteInto would say for this document. Without a manager the word "Document" stands
// in for the application's own term.
wxMenu* pmDocument::CreateContextMenu()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString term = manager ? manager->GetTerm(pmTERM_DOCUMENT, true) : wxString(_("Document"));
    auto* menu = new wxMenu;
    menu->Append(pmID_NEW_DOCUMENT, _("&New") + " " + term + "...");
    menu->AppendSeparator();
    menu->Append(pmID_PASTE_BEFORE, _("Paste &Before This ") + term);
    menu->Append(pmID_PASTE_AFTER, _("Paste &After This ") + term);
    menu->Append(pmID_PASTE_AS_CHILD, _("Paste As &Child of This ") + term);
    menu->AppendSeparator();
    menu->Append(pmID_COPY_DOCUMENT, _("C&opy"));
    menu->Append(pmID_CUT_DOCUMENT, _("Cu&t"));
    menu->Append(pmID_DELETE_DOCUMENT, _("&Delete"));
    menu->AppendSeparator();
    menu->Append(pmID_SORT_DOCUMENTS, _("&Sort"));
    menu->AppendSeparator();
    menu->Append(pmID_RENAME_DOCUMENT, _("&Rename..."));
    menu->AppendSeparator();
    menu->Append(pmID_PROPERTIES, _("&Properties..."));
    return menu;
}

bool pmDocument::CanCut()
{
    return !IsRootDocument() && !IsProjectRootNode() && !m_locked;
}

bool pmDocument::CanCopy()
{
    // A locked document may be copied, because that leaves it where it is; cutting or deleting it
    // is refused.
    return !IsRootDocument() && !IsProjectRootNode();
}

bool pmDocument::CanDelete() { return CanCut(); }

// Called on the document to be pasted. A parent inside its own subtree is refused, since that
// would close the tree into a loop.
bool pmDocument::CanPasteInto(pmDocument* parent, pmDocument* sibling)
{
    if (!parent || parent->IsSameOrDescendantOf(this))
        return false;
    // Beside the root or a project node there is no place inside a project, so neither can serve
    // as the sibling.
    if (sibling && (sibling->IsRootDocument() || sibling->IsProjectRootNode()))
        return false;
    return !parent->IsRootDocument() && parent->GetProject() != nullptr;
}

int pmDocument::GetDropMode(pmDocument*) { return IsFolder() ? 2 : 0; }

bool pmDocument::Cut()
{
    // Marked while m_project is still set; the removal below clears it.
    DocumentMarkProjectModified(m_project);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
    {
        manager->ClearClipboard();
        manager->SetClipboardDocument(this);
        // Files stay put while documents are being moved. Otherwise their deletion is requested
        // before the content is loaded, so an override of DeleteFile must leave the file readable
        // until RemoveFromProject is done.
        if (!manager->IsMovingDocuments())
            DeletePayloadFiles(m_project);
    }
    return RemoveFromProject();
}

bool pmDocument::Copy()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Cleared before cloning, so a copy that fails leaves the clipboard empty and not with its
    // earlier content.
    if (manager)
        manager->ClearClipboard();
    pmDocument* clone = CloneTree();
    if (!clone)
        return false;
    if (manager)
        manager->SetClipboardDocument(clone);
    return true;
}

bool pmDocument::DeleteFromProject()
{
    // The project is marked first, because the document no longer exists after Delete.
    DocumentMarkProjectModified(m_project);
    return Delete(pmDELETE_FROM_CLIPBOARD | pmDELETE_PAYLOAD);
}

bool pmDocument::Paste(pmDocument* parent, pmDocument* sibling)
{
    if (!parent)
        return false;
    DocumentMarkProjectModified(parent->GetProject());
    return InsertIntoProject(parent, sibling, parent->GetProject(), 0);
}

bool pmDocument::AttachTo(pmDocument* parent, pmDocument* sibling)
{
    // The parent must not be null. AddChild also detaches the document from an earlier parent.
    parent->AddChild(this, sibling);
    return true;
}

bool pmDocument::Detach()
{
    if (!m_parent)
        return false;
    m_parent->RemoveChild(this);
    return true;
}

bool pmDocument::RemoveFromProject()
{
    // Detaching leaves m_project alone, so the project can still be marked before
    // PrepareForTransfer lets go of it.
    Detach();
    DocumentMarkProjectModified(m_project);
    return PrepareForTransfer();
}

// Makes a subtree independent of its project, so that it can wait on the clipboard and be pasted
// elsewhere.
bool pmDocument::PrepareForTransfer()
{
    // The view goes first: closing it hands its content back and may unload the document (a picture's
    // view lets go of the picture), and once the document leaves the project it cannot be read again.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
    {
        manager->RemoveSearchResultsFor(this);
        if (m_view)
            manager->CloseView(this, nullptr, false, true, 0);
    }
    // The content travels in memory.
    if (m_modified)
        Save();
    // Must happen while the project is set, as a relative file name cannot be resolved without it.
    if (!m_loaded)
        Load();
    // A payload that cannot be held in memory (a folder of pages) is copied from where it lies; the file
    // is deleted only when the project is next saved.
    if (m_sourcePath.empty() && !m_fileName.empty() && m_project)
        m_sourcePath = GetFullPath();
    // Children remain attached to this document and are prepared in the same way, each dropping
    // its own project pointer.
    for (pmDocument* child : m_children)
        child->PrepareForTransfer();
    m_project = nullptr;
    m_treeItem = wxTreeItemId();
    return true;
}

// Puts a subtree into a project in a fixed order: links first, then files, then the tree display.
bool pmDocument::InsertIntoProject(pmDocument* parent, pmDocument* sibling, pmProject* project, int flag)
{
    m_project = project;
    AttachTo(parent, sibling);
    // The whole subtree must know its project before AttachToProject, which creates and saves
    // payloads whose paths depend on it.
    SetProjectRecursive(project);
    DocumentMarkProjectModified(project);
    AttachToProject(project, flag);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager)
        manager->AddDocumentToTree(this, parent->GetTreeItem());
    return true;
}

bool pmDocument::AttachToProject(pmProject* project, int flag)
{
    m_project = project;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // The project the clipboard content was taken from, or null without a manager.
    pmProject* cameFrom = manager ? manager->GetClipboardProject() : nullptr;
    // A copy has no file name, and a document from another project has a name that belongs there;
    // both get a new payload. A document cut and pasted within one project meets neither
    // condition, keeps its file and forgets the source path.
    if (m_fileName.empty() || project != cameFrom)
    {
        InitNew();
        Save();
    }
    else
        m_sourcePath.clear();
    if (project)
    {
        // A document cut and pasted back keeps its files, those beside its payload too.
        pmGetProjectServices()->UnscheduleFileDeletion(project, GetFullPath());
        for (const wxString& side : GetSideFiles())
            pmGetProjectServices()->UnscheduleFileDeletion(project, side);
    }
    for (pmDocument* child : m_children)
        child->AttachToProject(project, flag);
    return true;
}

// Copies the noted source file over this document's new payload. False covers both a failed copy
// and the case that there is nothing to copy.
bool pmDocument::ImportSourceFile()
{
    if (m_sourcePath.empty() || m_fileName.empty() || !wxFileExists(m_sourcePath))
        return false;
    const wxString source = m_sourcePath;
    // Cleared before the copy is tried, so the source is used at most once, even if the copy
    // fails.
    m_sourcePath.clear();
    if (!pmMakePayloadFolder(*this, GetFullPath()) || !wxCopyFile(source, GetFullPath(), true))
        return false;
    // The content in memory is from before the copy; dropping the flag first makes the document
    // read the new file.
    if (m_loaded)
    {
        m_loaded = false;
        Load();
    }
    return true;
}

// Inserts before sibling, or at the end if sibling is null or not a child of this document: adding
// C before B to the children A, B gives A, C, B.
void pmDocument::AddChild(pmDocument* document, pmDocument* sibling)
{
    if (!document)
        return;
    // A document stands in one list at a time, so it leaves its old parent first. That parent's
    // view is told by RemoveChild.
    if (document->m_parent)
        document->m_parent->RemoveChild(document);
    pmDocumentList::compatibility_iterator node;
    if (sibling)
        node = m_children.Find(sibling);
    if (node)
        m_children.Insert(node, document);
    else
        m_children.Append(document);
    document->m_parent = this;
    if (m_view)
        m_view->ChildrenChanged();
}

void pmDocument::RemoveChild(pmDocument* document)
{
    // Takes the entry out of the list while the document itself lives on, now without a parent.
    // For a document that is not a child nothing happens and no view is told.
    if (document && m_children.DeleteObject(document))
    {
        document->m_parent = nullptr;
        if (m_view)
            m_view->ChildrenChanged();
    }
}

bool pmDocument::IsSameOrDescendantOf(pmDocument* document)
{
    // The walk starts at this document, so a document counts as its own descendant. A null
    // argument gives false.
    for (pmDocument* walk = this; walk; walk = walk->m_parent)
        if (walk == document)
            return true;
    return false;
}

pmDocument* pmDocument::GetViewableDocument()
{
    // The nearest document upwards that has its own view, beginning with this one; null if the top
    // is reached without finding any.
    if (HasOwnView())
        return this;
    return m_parent ? m_parent->GetViewableDocument() : nullptr;
}

pmDocument* pmDocument::GetViewableAncestor() { return GetViewableDocument(); }

pmView* pmDocument::CreateView()
{
    // Here the type name alone decides. A document whose type matches no template gets no view,
    // even if its class would match.
    pmDocumentTemplate* found = DocumentFindTemplate(*this, false);
    return found ? found->CreateView() : nullptr;
}

// An insertion sort of the direct children by title; grandchildren keep their order. The list is
// emptied and refilled from a copy, and the parent pointers stay valid throughout.
bool pmDocument::SortChildren()
{
    std::vector<pmDocument*> present(m_children.begin(), m_children.end());
    m_children.Clear();
    for (pmDocument* child : present)
    {
        auto node = m_children.GetFirst();
        // Passing over equal titles keeps them in their earlier order. Cmp is case-sensitive, so
        // "Zoo" comes before "apple".
        while (node && node->GetData()->GetTitle().Cmp(child->GetTitle()) <= 0)
            node = node->GetNext();
        if (node)
            m_children.Insert(node, child);
        else
            m_children.Append(child);
    }
    if (m_view)
        m_view->ChildrenChanged();
    return true;
}

wxString pmDocument::GetHtmlIconFileName() { return GetArtImageFileName("ArtNone"); }

// Joins the titles of the ancestors, outermost first, leaving out the document itself and the
// root. A document in "Part 1" of the project "Novel" gives "Novel/Part 1".
wxString pmDocument::GetParentPath()
{
    wxString path;
    for (pmDocument* walk = m_parent; walk && !walk->IsRootDocument(); walk = walk->m_parent)
    {
        const wxString piece = walk->IsProjectRootNode() ? walk->GetProjectTitle() : walk->GetTitle();
        path = path.empty() ? piece : piece + "/" + path;
    }
    return path;
}

// The setting lives in the template, so changing it affects every document that uses the same
// template. Without a template the call does nothing.
void pmDocument::SetTitleFollowsFilename(bool follows)
{
    if (pmDocumentTemplate* found = DocumentFindTemplate(*this, true))
        found->SetTitleFollowsFilename(follows);
}

bool pmDocument::TitleFollowsFilename()
{
    pmDocumentTemplate* found = DocumentFindTemplate(*this, true);
    return found && found->TitleFollowsFilename();
}

// ---------------------------------------------------------------------------------------------------
// pmView

pmViewList& pmView::GetViews()
{
    // Created on first use, so views can register whatever the order of static initialisation.
    // Each view enters itself in its constructor and leaves in its destructor.
    static pmViewList views;
    return views;
}

pmView::pmView(const wxString& name) : m_name(name)
{
    GetViews().Append(this);
}

pmView::~pmView()
{
    GetViews().DeleteObject(this);
}

bool pmView::CanClose(pmDocument*) { return true; }
void pmView::SelectDocument(pmDocument*) {}
bool pmView::TransferToDocument(pmDocument*) { return true; }
bool pmView::TransferFromDocument(pmDocument*) { return true; }
bool pmView::CanImport() { return false; }
bool pmView::Import(bool) { return false; }
bool pmView::ShowProperties() { return false; }
bool pmView::HasProperties() { return false; }

wxFrame* pmView::GetFrame() const
{
    // A view without a frame of its own counts as being in the manager's frame.
    if (m_frame)
        return m_frame;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetFrame() : nullptr;
}

pmMultiDocumentContainerWindow* pmView::GetMultiDocumentContainer() const
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxFrame* frame = GetFrame();
    // A view not yet placed in a container has no multi-document window to report.
    if (!manager || !m_container || !frame)
        return nullptr;
    return manager->GetContainerWindow(frame);
}

void pmView::ShowRenameProblem(const wxString& message)
{
    wxMessageBox(message, _("Rename document"), wxOK | wxICON_EXCLAMATION);
}

// Renames the payload file first where the kind's titles follow file names, and changes the title
// only if that worked, so a refused rename leaves document and file as they were. True also covers
// an unchanged title and a view without a document.
bool pmView::Rename(const wxString& title)
{
    if (!m_document || title == m_document->GetTitle())
        return true;
    // A scrap without a title would show as nothing in the tree, on its header and in the frame's title:
    // an empty answer leaves the title as it was, whichever road asked.
    if (title.Strip(wxString::both).empty())
        return false;
    if (m_document->TitleFollowsFilename())
    {
        // The title names the payload file: made safe and kept inside the project's data folder, so a
        // title with "/" or ".." cannot move or overwrite a file elsewhere.
        const wxString safeName = wxMakeSafeFileName(title, true, true, true);
        const wxString currentPath = m_document->GetFullPath();
        const wxString folder = wxFileName(currentPath).GetPath();
        const wxString newPath = wxFileName(folder, safeName).GetFullPath();
        if (newPath != currentPath)
        {
            // Checked beforehand so that the user gets a message of its own for a name already
            // taken.
            if (wxFileExists(newPath))
            {
                ShowRenameProblem(_("Sorry, this filename already exists."));
                return false;
            }
            // A document whose file does not exist yet just takes the new name.
            if (wxFileExists(currentPath) && !wxRenameFile(currentPath, newPath, true))
            {
                ShowRenameProblem(_("Sorry, could not rename file."));
                return false;
            }
            m_document->ChangeFilename(safeName);
        }
    }
    // ChangeFilename has just set the title to the safe file name. Forcing puts back the title as
    // typed, which may hold characters the file name cannot.
    m_document->ChangeTitle(title, true);
    DocumentMarkProjectModified(m_document->GetProject());
    RefreshTitleDisplays();
    UpdateFrameTitle();
    return true;
}

void pmView::UpdateFrameTitle()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!m_document || !m_container || !manager)
        return;
    wxFrame* frame = GetFrame();
    if (manager->GetUpdateFrameTitles() && frame)
    {
        const wxString title = manager->GetFrameTitle(m_document);
        frame->SetTitle(title);
        wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        // When the view's frame is not the application's top window, that window shows the same
        // title if the view counts as being in the main frame.
        if (m_inMainFrame && top && top != frame)
            top->SetLabel(title);
    }
    // The tab of a tabbed container shows the document's title too.
    pmMultiDocumentContainerWindow* multi = m_inMainFrame ? GetMultiDocumentContainer() : nullptr;
    // The single container has index -1 and no tab, so a folder's page shown there changes no tab
    // title.
    if (multi && multi->IsTabbed() && multi->IndexOf(m_container) >= 0)
        multi->GetNavigationBar()->SetTabTitle(multi->IndexOf(m_container));
}

namespace
{
// The view's header when its panel is a view panel whose header exists and is shown.
pmHeaderWindow* ViewShownHeader(wxWindow* panel)
{
    auto* viewPanel = qmDynamicCast<pmViewContainerWindow>(panel);
    pmHeaderWindow* header = viewPanel ? viewPanel->GetHeader() : nullptr;
    return header && header->IsShown() ? header : nullptr;
}
} // namespace

void pmView::RefreshTitleDisplays()
{
    if (!m_document)
        return;
    const wxString title = m_document->GetDisplayTitle();
    if (pmHeaderWindow* header = ViewShownHeader(m_panel))
    {
        header->SetTitle(title);
        header->Refresh();
    }
    // The tree and the result list show the title too, whether or not this view shows a header.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    if (pmTreeCtrl* tree = manager->GetTreeCtrl())
        if (m_document->GetTreeItem().IsOk())
            tree->SetItemText(m_document->GetTreeItem(), title);
    const int row = m_document->FindInSearchResults();
    // A row was found, so the result list exists and can be used without another test.
    if (row >= 0)
    {
        manager->GetSearchReportCtrl()->SetItemText(row, title);
        manager->GetSearchReportCtrl()->SetItemImage(row, manager->GetImageIndex(m_document->GetIconName()));
    }
}

void pmView::RefreshView()
{
    RefreshTitleDisplays();
    if (m_panel)
        m_panel->Refresh();
}

void pmView::BeginHeaderTitleEdit()
{
    pmHeaderWindow* header = ViewShownHeader(m_panel);
    // A locked document keeps its title, so editing does not start; a hidden or missing header has
    // no field to edit in.
    if (header && m_document && !m_document->IsLocked())
        header->StartTitleEdit();
}

void pmView::EndHeaderTitleEdit()
{
    pmHeaderWindow* header = ViewShownHeader(m_panel);
    // The same conditions as for starting an edit, checked again because the header may have been
    // hidden or the document locked in the meantime.
    if (header && m_document && !m_document->IsLocked())
        header->CommitTitleEdit();
}
