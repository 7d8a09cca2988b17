/*
 * Shows a project folder as an HTML page of links to its children and keeps that page in step with
 * the folder. The view asks the document for the page text, sets it in the page window and has the
 * container measure and place that window; the look comes from the template registered for the
 * document's class. Activation puts up a quick page and clears the view's full-page flag, which
 * the container's idle handler reads to build the complete page once. Links carry a child's
 * position in the folder's child list, so page building and click handling must count children the
 * same way.
 */
#include "projects/folderdocument.h"
#include "foundation/ui/focuscontainer.h"
#include "foundation/kindcast.h"

#include "projects/containers.h"
#include "projects/frameworkutils.h"
#include "projects/projectmanager.h"

#include <wx/cshelp.h>
#include <wx/dcbuffer.h>
#include <wx/filefn.h>
#include <wx/html/htmlcell.h>
#include <wx/settings.h>
#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(pmFolderDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLFolderDocument, pmFolderDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLFolderTemplate, pmDocumentTemplate);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLFolderView, pmNoteView);
wxIMPLEMENT_DYNAMIC_CLASS(pmHTMLFolderHTMLWindow, wxHtmlWindow);
wxIMPLEMENT_DYNAMIC_CLASS(pmHtmlContainerWindow, wxWindow);

long pmHtmlContainerWindow::ms_htmlWindowStyle = wxNO_BORDER;

namespace
{
// The page window's own margin on each side (wxHtmlWindow::SetBorders).
const int kFolderPageBorders = 10;
// Added to the laid-out page height so the last line is not cut by the window's edge.
const int kFolderPageHeightSlack = 18;

// Does nothing for a folder that is not in a project yet, or when no project services are
// available.
void FolderMarkProjectModified(pmDocument& document)
{
    pmProjectServices* services = pmGetProjectServices();
    if (document.GetProject() && services)
        services->Modify(document.GetProject());
}

// A folder that exists becomes the process's current folder; false when it is empty or missing.
bool FolderMakeCurrent(const wxString& folder)
{
    // The checks run from cheapest to last, so the working directory changes only for a folder
    // that exists. That directory belongs to the whole process, so relative paths used elsewhere
    // are affected too.
    return !folder.empty() && wxDirExists(folder) && wxSetWorkingDirectory(folder);
}

// "<a href=\"$N\">" with the child's escaped display title and "</a>".
wxString FolderChildLink(pmDocument* child, const wxString& number)
{
    // The number is the child's position in GetChildren(), counted from 0; OnLinkClicked reads it
    // back after the "$".
    return "<a href=\"$" + number + "\">" + pmTextAsHtml(child->GetDisplayTitle()) + "</a>";
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// pmFolderDocument

pmFolderDocument::pmFolderDocument(const wxString& title) : pmDocument(title)
{
    SetIconName("folder");
    SetTypeName("folder-document");
}

// Shared by both InitNew methods. The folder counts as loaded from the start, so activating its
// view does not call Load on it.
void pmFolderDocument::PrepareNewFolder()
{
    SetCreated(wxDateTime::Now());
    FolderMarkProjectModified(*this);
    if (!IsModified())
        Modify(true);
    SetLoaded(true);
}

bool pmFolderDocument::InitNew()
{
    PrepareNewFolder();
    return true;
}

pmDocument* pmFolderDocument::Clone()
{
    auto* clone = new pmFolderDocument(GetTitle());
    clone->CopyFrom(*this);
    return clone;
}

bool pmFolderDocument::WriteHtmlHeading(wxTextOutputStream& stream)
{
    stream << "<H2>";
    pmWriteTextAsHtml(stream, GetTitle());
    stream << "</H2>\n";
    return true;
}

bool pmFolderDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    return WriteHtmlHeading(stream);
}

wxString pmFolderDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtFolder");
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLFolderDocument

pmHTMLFolderDocument::pmHTMLFolderDocument(const wxString& title) : pmFolderDocument(title)
{
    SetIconName("folder");
    SetTypeName("html-folder-document");
    SetTransient(true);
}

// The source file is imported last, once the folder is already marked as modified and loaded.
bool pmHTMLFolderDocument::InitNew()
{
    PrepareNewFolder();
    ImportSourceFile();
    return true;
}

// Nothing is written: saving clears the modified mark and then the loaded flag, so the next
// Activate goes through Load again. An HTML folder view's TransferToDocument sets the loaded flag,
// so with such a view attached the block below runs even if the flag was clear before.
bool pmHTMLFolderDocument::Save()
{
    if (GetView())
        GetView()->TransferToDocument(this);
    if (IsLoaded())
    {
        if (IsModified())
            Modify(false);
        SetLoaded(false);
    }
    return true;
}

bool pmHTMLFolderDocument::Load()
{
    if (IsModified())
        Modify(false);
    SetLoaded(true);
    return true;
}

// CopyFrom takes a base-class view of the other folder, so the base folder, a member of this
// class, is copied separately.
void pmHTMLFolderDocument::CopyPageFrom(const pmHTMLFolderDocument& other)
{
    CopyFrom(other);
    m_baseFolder = other.m_baseFolder;
}

pmDocument* pmHTMLFolderDocument::Clone()
{
    auto* clone = new pmHTMLFolderDocument(GetTitle());
    clone->CopyPageFrom(*this);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // During a move the clone takes over the file name of the original, and its source path is
    // cleared.
    if (manager && manager->IsMovingDocuments())
    {
        clone->SetFilename(GetFilename());
        clone->SetSourcePath(wxEmptyString);
    }
    return clone;
}

bool pmHTMLFolderDocument::WriteHtmlBody(wxTextOutputStream& stream, int)
{
    return WriteHtmlHeading(stream);
}

wxString pmHTMLFolderDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtFolder");
}

wxString pmHTMLFolderDocument::BuildHeading()
{
    return "<H3>" + pmTextAsHtml(GetDisplayTitle()) + "</H3>";
}

wxString pmHTMLFolderDocument::BuildPage(bool full)
{
    // A non-empty page text in the template replaces the default page completely, including its
    // heading and colours. Without a project manager no template is found, so the default page is
    // used.
    pmHTMLFolderTemplate* folderTemplate = pmFindHTMLFolderTemplate(this);
    if (folderTemplate && !folderTemplate->GetHtmlPageTemplate().empty())
    {
        wxString page = folderTemplate->GetHtmlPageTemplate();
        page.Replace("$DOCNAME$", pmTextAsHtml(GetDisplayTitle()));
        // The child list is built only when the page text has a place for it, which saves asking
        // each child for icons and thumbnails.
        if (page.Find("$CHILDREN$") != wxNOT_FOUND)
            page.Replace("$CHILDREN$", BuildChildrenHtml(full));
        return page;
    }
    return "<html>"
           "<body bgcolor=\"#FFFFFF\" TEXT=\"#000000\" VLINK=\"#000000\" LINK=\"#000000\" ALINK=\"#000000\">\n" +
           BuildHeading() + "<P>\n" + BuildChildrenHtml(full) + "</body></html>";
}

wxString pmHTMLFolderDocument::BuildChildrenHtml(bool full)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Previews stay on when there is no manager to read the setting from.
    bool usePreviews = true;
    wxString prefix;
    if (manager)
    {
        manager->ReadBool("General/UseImagePreviews", &usePreviews);
        prefix = manager->GetResourcePrefix();
    }

    wxString html;
    int previews = 0;
    int number = 0;
    for (pmDocument* child : GetChildren())
    {
        // Every child gets a line and uses up one number, whether or not it has a thumbnail.
        html << "<img src=\"" << prefix << child->GetHtmlIconFileName() << "\"> &nbsp;&nbsp;"
             << FolderChildLink(child, wxString::Format("%d", number++)) << "<br>\n";
        if (usePreviews && child->HasHtmlThumbnail())
            ++previews;
    }
    // The quick page ends here with the plain list. The count is also 0 when previews are switched
    // off, so that setting suppresses the table as well.
    if (!full || previews == 0)
        return html;

    html << "<p>" << "<center><hr><table border=0 align=center>\n";
    int cellsInRow = 0;
    number = 0;
    for (pmDocument* child : GetChildren())
    {
        // The number advances before children without a thumbnail are skipped, so table links
        // match the list. With three children of which only the first and third have thumbnails,
        // the table links are "$0" and "$2", not "$0" and "$1".
        const wxString link = wxString::Format("%d", number++);
        if (!child->HasHtmlThumbnail())
            continue;
        if (cellsInRow == 0)
            html << "<tr>\n";
        html << "<td width=200 align=center>\n" << child->GetHtmlThumbnail("$" + link) << "<p>"
             << FolderChildLink(child, link) << "\n" << "</td>\n";
        // Rows hold two cells. With three previews the second closes the first row and resets the
        // count, and the third opens a new row that is still open when the loop ends.
        if (++cellsInRow == 2)
        {
            html << "</tr>\n";
            cellsInRow = 0;
        }
    }
    // Closes the last row when the number of previews is odd.
    if (cellsInRow == 1)
        html << "</tr>";
    html << "</table></center>\n";
    return html;
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLFolderTemplate

pmHTMLFolderTemplate::pmHTMLFolderTemplate() = default;

wxColour pmHTMLFolderTemplate::GetBackgroundColour() const
{
    // The system colour is looked up on each call and not stored, so an unset colour follows a
    // change of the desktop's colours.
    return m_backgroundColour.IsOk() ? m_backgroundColour : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

pmHTMLFolderTemplate::pmHTMLFolderTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                           const wxString& description, const wxString& typeName,
                                           const wxString& defaultExtension, long flags)
    : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, (flags & 1) != 0)
{
}

pmHTMLFolderTemplate* pmFindHTMLFolderTemplate(pmDocument* document)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !document)
        return nullptr;
    return qmDynamicCast<pmHTMLFolderTemplate>(manager->FindTemplateForClass(document->GetClassInfo()));
}

// Example: client 800 x 600, maximum 10000 x 10000, border 20, flags 2, page height 300. The width
// is 760 and x is 20; the height is 300 + 18 = 318, below the limit of 560, so y is (600 - 318) /
// 2 = 141. A page height of 700 gives 718, which is cut to 560 with y at 20. With bit 0 set the
// height is 600 and y is 0, so the border then acts only on the sides.
wxRect pmLayoutFolderPageRect(const wxSize& client, const wxSize& maxSize, int border, int layoutFlags,
                              int pageHeight)
{
    const int width = wxMin(maxSize.x, client.x - 2 * border);
    const int heightLimit = wxMin(maxSize.y, client.y - 2 * border);
    wxRect rect(0, 0, width, client.y);
    if ((layoutFlags & 1) == 0)
    {
        const int content = pageHeight + kFolderPageHeightSlack;
        rect.height = content < heightLimit ? content : heightLimit;
        rect.y = (client.y - rect.height) / 2;
    }
    rect.x = (client.x - width) / 2;
    return rect;
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLFolderView

bool pmHTMLFolderView::CreateWindows(wxWindow* parent)
{
    // The view container is the outer window with the header; the HTML container inside it is its
    // main window and in turn owns the page window.
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxPoint(-20, -20), wxSize(10, 10), wxCLIP_CHILDREN | wxNO_BORDER);
    m_htmlContainer = new pmHtmlContainerWindow(this, container, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                                pmGetThemedBorderStyle());
    container->SetMainWindow(m_htmlContainer);
    return true;
}

wxWindow* pmHTMLFolderView::GetEditorWindow() const
{
    return m_htmlContainer ? m_htmlContainer->GetHtmlWindow() : nullptr;
}

// Fails when the windows have not been created or no document is attached.
bool pmHTMLFolderView::Activate()
{
    pmViewContainerWindow* container = GetViewContainer();
    pmDocument* document = GetDocument();
    if (!container || !m_htmlContainer || !document)
        return false;
    container->Show();
    if (document->IsRootDocument() || document->IsProjectRootNode())
        container->HideHeader();
    else
        container->SetHeaderText(document->GetTitle());
    // Remembered before Load, because Load sets the very flag this is read from.
    const bool loadedNow = !document->IsLoaded();
    if (loadedNow)
        document->Load();
    // Clears the full-page flag, which makes the next idle event build the page with previews.
    RefreshPage(false);
    // A folder loaded by this call must not end up modified just from being shown. One that was
    // loaded before keeps its modified mark.
    if (loadedNow && document->IsModified())
        document->Modify(false);
    m_htmlContainer->Show();
    return true;
}

bool pmHTMLFolderView::Deactivate(bool hidePanel)
{
    pmDocument* document = GetDocument();
    if (document && document->IsModified() && document->IsLoaded())
        document->Save();
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    // Counts the page as complete so that the idle handler does not rebuild it for a view that has
    // been left. Activate or ChildrenChanged clears the flag again.
    m_fullPageShown = true;
    return true;
}

// There is no edited content to hand over, so only the loaded flag is set; Save relies on that.
bool pmHTMLFolderView::TransferToDocument(pmDocument* document)
{
    if (document)
        document->SetLoaded(true);
    return true;
}

// The page is rebuilt whether or not the base class accepted the title, so it shows the title the
// document has now.
bool pmHTMLFolderView::Rename(const wxString& title)
{
    const bool renamed = pmView::Rename(title);
    RefreshPage(true);
    return renamed;
}

void pmHTMLFolderView::RefreshView()
{
    if (!m_htmlContainer)
        return;
    m_htmlContainer->ApplyBackground();
    // The page lists the folder's children by title: a refresh asked for after they changed (files
    // recovered into the project, a new project title) shows them as they are now.
    if (m_htmlContainer->IsShown())
        RefreshPage(m_fullPageShown);
    m_htmlContainer->LayoutHtmlWindow();
}

void pmHTMLFolderView::RefreshPage(bool full)
{
    // Set before the early return on purpose of order: if the document is not an HTML folder, the
    // idle handler still sees the flag set and does not call again at each idle event.
    m_fullPageShown = full;
    auto* folder = qmDynamicCast<pmHTMLFolderDocument>(GetDocument());
    if (!folder || !m_htmlContainer)
        return;
    // The folder's own base folder comes first and the template's is the fallback; if neither can
    // be used, the working directory stays as it is. This has to precede SetPage, which resolves
    // relative image paths while it parses the page.
    if (!FolderMakeCurrent(folder->GetBaseFolder()))
    {
        pmHTMLFolderTemplate* folderTemplate = pmFindHTMLFolderTemplate(folder);
        if (folderTemplate)
            FolderMakeCurrent(folderTemplate->GetBaseFolder());
    }
    // The page must be set before the layout, which measures the height of the parsed content.
    m_htmlContainer->GetHtmlWindow()->SetPage(folder->BuildPage(full));
    m_htmlContainer->LayoutHtmlWindow();
}

// ---------------------------------------------------------------------------------------------------
// pmHTMLFolderHTMLWindow

pmHTMLFolderHTMLWindow::pmHTMLFolderHTMLWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxHtmlWindow(parent, id, pos, size, style, "htmlWindow")
{
    SetBorders(kFolderPageBorders);
}

void pmHTMLFolderHTMLWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString address = link.GetHref();
    // The manager sees every address first, even "$N" and empty ones, and what it handles goes no
    // further.
    if ((manager && manager->HandleLink(address)) || address.empty())
        return;
    if (address.StartsWith("$"))
    {
        auto* container = qmDynamicCast<pmHtmlContainerWindow>(GetParent());
        pmDocument* folder = container && container->GetView() ? container->GetView()->GetDocument() : nullptr;
        // Text after "$" that is no number reads as 0, as atol reads it.
        const long number = wxAtol(address.Mid(1));
        // The child list can have changed since the page was built, so the number is checked
        // against the list as it is now. For "$2" the folder needs at least three children, and
        // the third is shown.
        if (!folder || !manager || number < 0 || number >= static_cast<long>(folder->GetChildren().size()))
            return;
        manager->ShowDocument(folder->GetChildren().Item(static_cast<size_t>(number))->GetData(), nullptr, true, nullptr);
        return;
    }
    // Only the part before the first "#" is opened: "notes.htm#top" becomes "notes.htm".
    const wxString target = address.BeforeFirst('#');
    if (manager)
        manager->ShellOpen(target);
    else
        pmShellOpen(target);
}

// ---------------------------------------------------------------------------------------------------
// pmHtmlContainerWindow

wxBEGIN_EVENT_TABLE(pmHtmlContainerWindow, wxWindow)
    EVT_PAINT(pmHtmlContainerWindow::OnPaint)
    EVT_ERASE_BACKGROUND(pmHtmlContainerWindow::OnEraseBackground)
    EVT_SIZE(pmHtmlContainerWindow::OnSize)
    EVT_IDLE(pmHtmlContainerWindow::OnIdle)
    EVT_SYS_COLOUR_CHANGED(pmHtmlContainerWindow::OnSysColourChanged)
wxEND_EVENT_TABLE()

pmHtmlContainerWindow::pmHtmlContainerWindow(pmHTMLFolderView* view, wxWindow* parent, wxWindowID id,
                                             const wxPoint& pos, const wxSize& size, long style)
    : m_view(view)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style. It also means the system does not
    // erase the background, so OnPaint must cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style, "panel");
    qmFocusPassesToChildren(this);
    wxColour colour = GetPageBackgroundColour();
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    m_htmlWindow = new pmHTMLFolderHTMLWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, ms_htmlWindowStyle);
    SetBackgroundColour(colour);
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    SetHelpText(wxString::Format(_("Welcome to %s!"), manager ? manager->GetAppName() : wxString()));
}

pmHTMLFolderTemplate* pmHtmlContainerWindow::GetFolderTemplate() const
{
    return m_view ? pmFindHTMLFolderTemplate(m_view->GetDocument()) : nullptr;
}

// Returns an invalid bitmap when the template is absent, has bitmaps turned off or holds none;
// OnPaint then fills with the colour instead.
wxBitmap pmHtmlContainerWindow::GetBackgroundBitmap() const
{
    pmHTMLFolderTemplate* folderTemplate = GetFolderTemplate();
    if (folderTemplate && folderTemplate->GetUseBackgroundBitmap() && folderTemplate->GetBackgroundBitmap().IsOk())
        return folderTemplate->GetBackgroundBitmap();
    return wxBitmap();
}

wxColour pmHtmlContainerWindow::GetPageBackgroundColour() const
{
    pmHTMLFolderTemplate* folderTemplate = GetFolderTemplate();
    return folderTemplate ? folderTemplate->GetBackgroundColour() : wxColour();
}

void pmHtmlContainerWindow::ApplyBackground()
{
    wxColour colour = GetPageBackgroundColour();
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    SetBackgroundColour(colour);
    LayoutHtmlWindow();
    Refresh();
}

void pmHtmlContainerWindow::LayoutHtmlWindow()
{
    // Size events may arrive while the window is still being created, before the page window
    // exists.
    if (!m_htmlWindow)
        return;
    const wxSize client = GetClientSize();
    // These defaults equal the initial values in the template, so a folder without a template is
    // laid out like one with an untouched template.
    wxSize maxSize(10000, 10000);
    int border = 0;
    int flags = 2;
    if (pmHTMLFolderTemplate* folderTemplate = GetFolderTemplate())
    {
        maxSize = folderTemplate->GetMaxPageSize();
        border = folderTemplate->GetBorder();
        flags = folderTemplate->GetLayoutFlags();
    }
    // The page's height depends on the width it is laid out in.
    const int width = wxMin(maxSize.x, client.x - 2 * border);
    int pageHeight = 0;
    if (wxHtmlContainerCell* cell = m_htmlWindow->GetInternalRepresentation())
    {
        // The cells get the window width less the page window's margin on both sides: 760 leaves
        // 740. The lower bound of 1 keeps the layout width positive in a very narrow window. The
        // width above must follow the same formula as pmLayoutFolderPageRect, or the height would
        // be measured for a different width.
        cell->Layout(wxMax(width - 2 * kFolderPageBorders, 1));
        pageHeight = cell->GetHeight();
    }
    m_htmlWindow->SetSize(pmLayoutFolderPageRect(client, maxSize, border, flags, pageHeight));
}

void pmHtmlContainerWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect client(wxPoint(0, 0), GetClientSize());
    const wxBitmap bitmap = GetBackgroundBitmap();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Tiling is done by the manager, so without one the colour is used even if a bitmap is set.
    if (bitmap.IsOk() && manager)
    {
        manager->TileBitmap(client, dc, bitmap);
        return;
    }
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Reaches one pixel beyond the client area on each side so that no edge is left unpainted.
    dc.DrawRectangle(-1, -1, client.width + 2, client.height + 2);
}

void pmHtmlContainerWindow::OnSize(wxSizeEvent&)
{
    LayoutHtmlWindow();
}

void pmHtmlContainerWindow::OnIdle(wxIdleEvent& event)
{
    // RefreshPage(true) sets the flag tested here, so the full page is built once and not at every
    // idle event.
    if (m_view && !m_view->IsFullPageShown())
        m_view->RefreshPage(true);
    event.Skip();
}

void pmHtmlContainerWindow::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    // Only a first value: ApplyBackground replaces it with the template's colour when there is
    // one, then lays out and repaints.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    ApplyBackground();
    // Lets the default handling run as well, which passes the colour change on to the child
    // windows.
    event.Skip();
}
