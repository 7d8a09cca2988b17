/*
 * Ties the scrapbook to the main window's tool host through two stateless file-level objects, one
 * answering for its documents and one for its page and tool bars. Their methods look up the
 * project manager or the module at the time of the call and pass the work on, so the objects can
 * exist before the framework has made either. Window requests that are not the scrapbook's go to
 * the base class. qmInstallScrapbook registers both objects together with the slideshow, the
 * spelling callback and the tool bar defaults.
 */
#include "scrapbook/scrapbookinstall.h"
#include "foundation/files/fileops.h"

#include "collage/collagemodule.h"
#include "foundation/kindcast.h"

#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapbookmodule.h"
#include "outline/structure/outlinespellingdialog.h"
#include "projects/document.h"
#include "scrapbook/scrapbookwindow.h"
#include "scrapbook/slideshow.h"
#include "scrapbook/textscrapview.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/toolbardefaults.h"
#include "toolhost/toolhooks.h"
#include "toolhost/tooldocuments.h"

#include <wx/filename.h>

namespace
{
class ScrapbookDocumentHandler : public qmToolDocumentHandler
{
public:
    // The methods below leave their kind argument unnamed, so this is the one place in the class
    // that looks at the kind.
    bool ClaimsDocumentKind(int kind) const override { return kind == qmDOCUMENT_KIND_SCRAPBOOK; }

    bool OpenToolDocument(int, const wxString& path) override
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        if (!manager)
            return false;
        // A scrapbook that is open already counts as success, and the short circuit keeps it from
        // being opened a second time.
        return manager->IsProjectOpen(path) || manager->OpenProject(path, false) != nullptr;
    }

    bool CloseToolDocument(int) override
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        // Closes all open projects, not one chosen document; a missing manager answers false like
        // a refused close.
        return manager && manager->CloseAllProjects();
    }

    bool CreateToolDocument(int, const wxString& path) override
    {
        qmModule* module = qmModule::Get();
        // The title is derived from the path; the project pointer only serves as the yes or no.
        return module && module->CreateScrapbookFile(path, qmShownFileName(path, wxT("qms")), wxEmptyString);
    }

    bool RecoverAutoSavedDocument(int) override
    {
        qmModule* module = qmModule::Get();
        if (!module)
            return false;
        // The start-up's scrapbook steps: the editors' look first, then the recovery offer.
        module->ApplyEditorLook();
        return module->RecoverAutoSave(wxT("Scrapbook"));
    }

    void CheckAutoSave(int) override
    {
        if (qmModule* module = qmModule::Get())
            module->AutoSaveIfDue();
    }

    bool SelectOrCreateFolder(int, const wxString& title) override
    {
        qmModule* module = qmModule::Get();
        return module && module->SelectOrCreateTopLevelFolder(title) != nullptr;
    }
};

// The main window's steps for the scrapbook's page; every other call goes on to the next tool's hooks.
class ScrapbookWindowHooks : public qmToolWindowHooks
{
public:
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        if (toolId != qmID_SCRAPBOOK_PAGE)
            return qmToolWindowHooks::CreateToolPage(frame, toolId, book);
        auto* page = new qmScrapbookWindow(book, qmID_SCRAPBOOK_PAGE);
        // The container is asked for after CreateWindows, so keep this order when adding steps.
        page->GetWindows().CreateWindows(page);
        if (qmMainFrameInterface* access = qmMainFrameAccess(frame))
            access->SetScrapbookWindows(page, page->GetWindows().GetContainer());
        return page;
    }
    // True means that the request was taken, not that a scrapbook was made: a cancelled dialog
    // also answers true, which keeps the base class from handling the command again.
    bool NewScrapbook() override
    {
        qmModule* module = qmModule::Get();
        if (!module)
            return qmToolWindowHooks::NewScrapbook();
        module->NewScrapbook();
        return true;
    }
    void ApplyEditorSettings(wxWindow* toolWindow) override
    {
        // The window's class decides who answers. For a scrapbook window the call ends here even
        // when there is no module.
        if (qmDynamicCast<qmScrapbookWindow>(toolWindow))
        {
            if (qmModule* module = qmModule::Get())
                module->OnEditorLookChanged();
            return;
        }
        qmToolWindowHooks::ApplyEditorSettings(toolWindow);
    }
    void SetDesktopPage(wxWindow* toolWindow, bool onDesktop) override
    {
        if (auto* page = qmDynamicCast<qmScrapbookWindow>(toolWindow))
        {
            // The tool bar is shown anew for both values of onDesktop; the flag matters only to
            // the base class.
            page->GetWindows().ShowToolBar();
            return;
        }
        qmToolWindowHooks::SetDesktopPage(toolWindow, onDesktop);
    }
    // Unlike the other hooks, this one goes on to the base class even after doing its own part.
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override
    {
        if (windows == qmTOOLBAR_WINDOWS_SCRAPBOOK)
        {
            qmMainFrameInterface* access = qmMainFrameAccess(frame);
            if (auto* page = qmDynamicCast<qmScrapbookWindow>(access ? access->GetScrapbookWindow() : nullptr))
            {
                if (rebuild)
                    page->GetWindows().CreateToolBar();
                page->GetWindows().ShowToolBar();
            }
        }
        else if (windows == qmTOOLBAR_WINDOWS_TEXT_SCRAPS)
        {
            for (pmView* view : pmProjectManager::GetAllViews())
                if (auto* scrapView = qmDynamicCast<qmRichTextScrapView>(view))
                {
                    // A rebuild is asked of the view itself, while a mere update needs its pane,
                    // so a view without one is passed over.
                    if (rebuild)
                        scrapView->RebuildToolBar();
                    else if (scrapView->GetPane())
                        scrapView->GetPane()->UpdateToolBarShown();
                }
        }
        qmToolWindowHooks::UpdateToolBars(frame, windows, descriptionName, rebuild);
    }
};

// The spelling dialog brings the scrap holding a word into view.
void ScrapbookShowSpellingPlace(const qmPlotweaveSpellingCheckDialog& dialog)
{
    auto* scrap = qmDynamicCast<pmDocument>(dialog.GetScrap());
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Only a scrap without a view is opened; one that has a view stays as it is.
    if (scrap && manager && !scrap->GetView())
        manager->ShowDocumentInFrame(scrap, true, nullptr);
}

// The tool host is given the addresses of these two objects, so they must outlive their
// registration; at file level they last until the program ends.
ScrapbookDocumentHandler g_scrapbookDocumentHandler;
ScrapbookWindowHooks g_scrapbookWindowHooks;
} // namespace

// The two static locals are set on the first call, whichever value install has.
void qmInstallScrapbook(bool install)
{
    // Naming the module's class here keeps its object file, and so its registration, in the program.
    static wxClassInfo* const s_moduleClass = wxCLASSINFO(qmModule);
    (void)s_moduleClass;
    // The same for the collage scrap's module and every class it makes by name.
    static const size_t s_collageClasses = qmCollageClassesCreatedByName().size();
    (void)s_collageClasses;
    if (install)
    {
        qmAddToolDocumentHandler(&g_scrapbookDocumentHandler);
        qmAddToolWindowHooks(&g_scrapbookWindowHooks);
        qmInstallScrapbookSlideshow(true);
        qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationScrap, &ScrapbookShowSpellingPlace);
        qmSetToolBarDefaultItems(wxT("Scrapbook"), [](wxToolBarCustomisationInfo& info) { qmScrapbookWindow::DefineToolBar(info); });
        qmSetToolBarDefaultItems(wxT("Text Scrap"), [](wxToolBarCustomisationInfo& info) { DefineTextScrapToolBar(info); });
        return;
    }
    // Undoes the steps in the reverse of their order above; null takes the spelling callback out.
    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationScrap, nullptr);
    qmInstallScrapbookSlideshow(false);
    qmRemoveToolWindowHooks(&g_scrapbookWindowHooks);
    qmRemoveToolDocumentHandler(&g_scrapbookDocumentHandler);
}
