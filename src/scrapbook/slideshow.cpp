#include "scrapbook/slideshow.h"

#include "collage/collagedoc.h"
#include "foundation/kindcast.h"
#include "projects/document.h"
#include "projects/imagenote.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/servicehooks.h"

#include <wx/filename.h>

// The browser base keeps no class information of its own: the frame is the nearest that does.
wxIMPLEMENT_CLASS(qmPictureBrowser, wxFrame);

wxBEGIN_EVENT_TABLE(qmPictureBrowser, wxPictureBrowser)
    EVT_BUTTON(wxPictureBrowser::ID_PICTURE_BROWSER_HELP, qmPictureBrowser::OnHelp)
    EVT_MENU(wxPictureBrowser::ID_PICTURE_BROWSER_HELP, qmPictureBrowser::OnHelp)
wxEND_EVENT_TABLE()

qmPictureBrowser::qmPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxPictureBrowser(parent, id, title, pos, size, style)
{
    SetName(name);
}

qmPictureBrowser::~qmPictureBrowser() = default;

bool qmPictureBrowser::CollectFiles(wxArrayString& files)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    if (!selected)
        return false;
    CollectDocumentImages(selected, files);
    return true;
}

void qmPictureBrowser::CollectDocumentImages(pmDocument* document, wxArrayString& files)
{
    if (!document)
        return;
    if (qmDynamicCast<pmImageNoteDocument>(document))
    {
        const wxString path = document->GetFullPath();
        if (!path.empty() && wxFileExists(path))
            files.Add(path);
    }
    else if (auto* collage = qmDynamicCast<qmCollageDocument>(document))
    {
        const wxString path = collage->GetImageFilePath();
        if (!path.empty() && wxFileExists(path))
            files.Add(path);
    }
    for (auto node = document->GetChildren().GetFirst(); node; node = node->GetNext())
        CollectDocumentImages(node->GetData(), files);
}

bool qmPictureBrowser::UseToolTips()
{
    qmApplicationServices* services = qmFindApplicationServices();
    return services && services->UseToolTips();
}

void qmPictureBrowser::SaveGeometry(const wxRect& rect)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    manager->WriteLong(wxT("Windows/SlideshowX"), rect.x);
    manager->WriteLong(wxT("Windows/SlideshowY"), rect.y);
    manager->WriteLong(wxT("Windows/SlideshowWidth"), rect.width);
    manager->WriteLong(wxT("Windows/SlideshowHeight"), rect.height);
}

void qmPictureBrowser::OnHelp(wxCommandEvent&)
{
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(1010, this);
}

namespace
{
class ScrapbookSlideshowHooks : public qmMainWindowServiceHooks
{
public:
    bool HasSlideshow() override { return true; }
    wxWindow* CreateSlideshow(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                              long style) override
    {
        return new qmPictureBrowser(parent, wxID_ANY, title, pos, size, style);
    }
    void RunSlideshow(wxWindow* browser) override
    {
        if (auto* pictures = qmDynamicCast<qmPictureBrowser>(browser))
        {
            pictures->StartBrowsing();
            pictures->ShowModal();
        }
    }
};

ScrapbookSlideshowHooks g_scrapbookSlideshowHooks;
} // namespace

void qmInstallScrapbookSlideshow(bool install)
{
    if (install)
        qmAddMainWindowServiceHooks(&g_scrapbookSlideshowHooks);
    else
        qmRemoveMainWindowServiceHooks(&g_scrapbookSlideshowHooks);
}
