// The tops of the framework's document tree: the manager's one root document (titled with the
// capitalised plural word for projects), one project root node per open project under it, and each
// project's data document outside that tree. The root kinds are HTML folders shown by pmRootView.
//
// Contract: the project readers find the two top documents through the project, never through the
// factories; a top document takes only its title from a project file.
#pragma once

#include "projects/folderdocument.h"

class pmRootDocument : public pmHTMLFolderDocument
{
public:
    explicit pmRootDocument(const wxString& title = "Root");

    pmDocument* Clone() override;
    pmView* CreateView() override;
    // The roots have no page of their own in exports.
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override { return true; }
    bool SaveFile(const wxString& path) override { return false; }
    bool IsRootDocument() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(pmRootDocument);
};

class pmProjectRootNode : public pmRootDocument
{
public:
    explicit pmProjectRootNode(const wxString& title = "Root");

    pmDocument* Clone() override;
    wxString GetHtmlIconFileName() override;
    bool IsRootDocument() const override { return false; }
    bool IsProjectRootNode() const override { return true; }
    // The project's display title (its own title while it belongs to no project).
    wxString GetProjectTitle() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmProjectRootNode);
};

// Holds the project's data documents; it has no view.
class pmDataDocument : public pmDocument
{
public:
    explicit pmDataDocument(const wxString& title = wxEmptyString);

    pmDocument* Clone() override;
    pmView* CreateView() override { return nullptr; }
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(pmDataDocument);
};

class pmRootView : public pmHTMLFolderView
{
private:
    wxDECLARE_DYNAMIC_CLASS(pmRootView);
};
