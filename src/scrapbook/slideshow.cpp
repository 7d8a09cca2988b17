#include "scrapbook/slideshow.h"

#include "collage/collagedoc.h"
#include "foundation/kindcast.h"
#include "projects/document.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/servicehooks.h"

#include <wx/filename.h>
#include <wx/gdicmn.h>

#include <algorithm>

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
    m_startIndex = 0;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    if (!selected)
        return false;
    // The show is the selected scrap's: its picture and those of the scraps below it. A scrap without a
    // picture below it shows the browser's "No picture to display.".
    CollectDocumentImages(selected, files);
    return true;
}

bool qmPictureBrowser::StartBrowsing()
{
    const bool shown = wxPictureBrowser::StartBrowsing();
    if (m_startIndex <= 0 || m_startIndex >= GetPictureCount())
        return shown;
    GoTo(m_startIndex);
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
    // Until the writer has placed the show once (its place is kept from then on), it opens centred
    // over the window it was started from and large enough to show the pictures, not as a small
    // window in the corner of the screen.
    static void PlaceFirstShow(wxWindow* browser)
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (!manager)
            return;
        // The place the show was first given (10, 10, 500 by 400) is kept when it closes as well: it
        // counts as unplaced too.
        const wxRect stored(int(manager->GetLongSetting(wxT("Windows/SlideshowX"), 10)),
                            int(manager->GetLongSetting(wxT("Windows/SlideshowY"), 10)),
                            int(manager->GetLongSetting(wxT("Windows/SlideshowWidth"), -1)),
                            int(manager->GetLongSetting(wxT("Windows/SlideshowHeight"), -1)));
        if (stored.width > 0 && stored != wxRect(10, 10, 500, 400))
            return;
        wxWindow* over = browser->GetParent() ? wxGetTopLevelParent(browser->GetParent()) : nullptr;
        const wxRect area = over ? over->GetScreenRect() : wxGetClientDisplayRect();
        browser->SetSize(wxSize(std::max(500, area.width * 3 / 4), std::max(400, area.height * 3 / 4)));
        if (over)
            browser->CentreOnParent();
        else
            browser->Centre();
    }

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
            PlaceFirstShow(pictures);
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
