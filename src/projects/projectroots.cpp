/*
 * Sets up the fixed top documents and the project data document, giving each kind its title, icon
 * or type name in its constructor. A clone starts as a default object of its own class and then
 * takes over the source's page or contents.
 */
#include "projects/projectroots.h"

#include "projects/project.h"
#include "projects/projectmanager.h"

wxIMPLEMENT_DYNAMIC_CLASS(pmRootDocument, pmHTMLFolderDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmProjectRootNode, pmRootDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmDataDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmRootView, pmHTMLFolderView);

pmRootDocument::pmRootDocument(const wxString& title) : pmHTMLFolderDocument(title)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString projects = manager ? manager->GetTerm(pmTERM_PROJECTS, true) : wxString(_("Projects"));
    // Whatever title the caller passed gives way to the plural term, also for pmProjectRootNode,
    // which is built through this constructor.
    if (projects != GetTitle())
        SetTitle(projects, true);
    SetIconName("toplevel");
    SetTransient(true);
}

pmDocument* pmRootDocument::Clone()
{
    auto* clone = new pmRootDocument;
    clone->CopyPageFrom(*this);
    return clone;
}

pmView* pmRootDocument::CreateView()
{
    return new pmRootView;
}

pmProjectRootNode::pmProjectRootNode(const wxString& title) : pmRootDocument(title)
{
    // Replaces the "toplevel" icon name that the base constructor has just set.
    SetIconName("project");
    SetTypeName("root-document");
    SetLocked(true);
}

pmDocument* pmProjectRootNode::Clone()
{
    auto* clone = new pmProjectRootNode;
    clone->CopyPageFrom(*this);
    return clone;
}

wxString pmProjectRootNode::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtProject");
}

wxString pmProjectRootNode::GetProjectTitle() const
{
    return GetProject() ? GetProject()->GetDisplayTitle() : GetTitle();
}

pmDataDocument::pmDataDocument(const wxString& title) : pmDocument(title)
{
    SetTypeName("data-document");
}

pmDocument* pmDataDocument::Clone()
{
    auto* clone = new pmDataDocument;
    clone->CopyFrom(*this);
    return clone;
}
