/*
 * Connects the pinboard tool to the host program through two static objects and a few
 * registrations. One object answers document requests such as open, close, create and recover, and
 * looks the pinboard window up again for a request instead of storing a pointer to it. The other
 * is a link in the chain of window hooks: it answers for pinboard pages and windows and hands the
 * rest to its base class. qmInstallPinboardTool puts both in place, with the preferences page and
 * toolbar defaults, and takes them out again.
 */
#include "pinboard/tool/pinboardinstall.h"
#include "foundation/kindcast.h"

#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardpreferences.h"
#include "pinboard/tool/pinboardview.h"
#include "pinboard/tool/pinboardwindow.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/toolbardefaults.h"
#include "toolhost/toolhooks.h"
#include "toolhost/tooldocuments.h"
#include "toolhost/toolwindows.h"

#include <wx/docview.h>
#include <wx/filefn.h>

namespace
{
// Returns the first pinboard window found in main frame order, passing over frames that give no
// access or hold another kind of window. Callers have to handle null, which means that no frame
// has one.
qmPinboardWindow* PinboardToolWindow()
{
    for (qmMainFrame* frame : qmGetMainFrames())
        if (qmMainFrameInterface* access = qmMainFrameAccess(frame))
            if (auto* window = qmDynamicCast<qmPinboardWindow>(access->GetPinboardWindow()))
                return window;
    return nullptr;
}

class PinboardDocumentHandler : public qmToolDocumentHandler
{
public:
    bool ClaimsDocumentKind(int kind) const override { return kind == qmDOCUMENT_KIND_PINBOARD; }
    // Whether the pinboard comes forward is the caller's to say: a start opens the last board behind the
    // project named on its command line, a workspace opens it without bringing anything forward.
    bool OpenToolDocument(int, const wxString& path) override
    {
        qmPinboardWindow* window = PinboardToolWindow();
        return window && window->OpenFile(path, false);
    }
    bool CloseToolDocument(int) override
    {
        qmPinboardWindow* window = PinboardToolWindow();
        // Without a window there is no board to close, so this counts as success, whereas opening
        // without a window fails.
        return !window || window->CloseCurrentDocument();
    }
    bool CreateToolDocument(int, const wxString& path) override
    {
        qmPinboardWindow* window = PinboardToolWindow();
        // Asked before the open, because a file created while opening would hide that the path was
        // absent beforehand.
        const bool made = !wxFileExists(path);
        qmPinboardDocument* document = window ? window->OpenPinboardFile(path, true) : nullptr;
        // The default board exists under its own name from its first start on.
        if (document && made)
            document->SaveAsNewDefaultBoard();
        return document != nullptr;
    }
    bool RecoverToolDocument(int, const wxString& copy, const wxString& path) override
    {
        qmPinboardWindow* window = PinboardToolWindow();
        if (!window)
            return false;
        // The board is loaded from the copy, not from path. Both names are handed on only once
        // that load has given a document.
        qmPinboardDocument* document = window->OpenPinboardFile(copy, false);
        if (!document)
            return false;
        document->TakeOverFromAutoSaveCopy(copy, path);
        return true;
    }
    void ClearToolHistory(int) override
    {
        // Through the document manager, which keeps the list on disk as it changes.
        qmPinboardWindow* window = PinboardToolWindow();
        wxDocManager* manager = window ? window->GetDocManager() : nullptr;
        // Removing entry 0 moves the others down, so three entries take three passes and the loop
        // ends at a count of zero.
        while (manager && manager->GetFileHistory() && manager->GetHistoryFilesCount() > 0)
            manager->RemoveFileFromHistory(0);
    }
    void CheckAutoSave(int) override
    {
        if (qmPinboardWindow* window = PinboardToolWindow())
            window->AutoSaveIfDue(wxGetLocalTime());
    }
};

// The main window's steps for the pinboard's page; every other call goes on to the next tool's hooks.
class PinboardWindowHooks : public qmToolWindowHooks
{
public:
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        if (toolId != qmID_PINBOARD_COMMAND)
            return qmToolWindowHooks::CreateToolPage(frame, toolId, book);
        // The page is the container around the pinboard window; GetPinboardWindow and
        // AsPinboardWindow later unwrap it.
        return new qmPinboardDockContainerWindow(book, wxID_ANY);
    }
    wxWindow* GetPinboardWindow(wxWindow* pinboardContainer) override
    {
        if (auto* page = qmDynamicCast<qmPinboardDockContainerWindow>(pinboardContainer))
            return page->GetPinboardWindow();
        return qmToolWindowHooks::GetPinboardWindow(pinboardContainer);
    }
    qmPinboardDocument* GetPinboardDocument(wxWindow* pinboardWindow) override
    {
        if (auto* window = qmDynamicCast<qmPinboardWindow>(pinboardWindow))
            return window->GetDocument();
        return qmToolWindowHooks::GetPinboardDocument(pinboardWindow);
    }
    wxDocManager* GetToolDocManager(wxWindow* toolWindow) override
    {
        if (auto* window = AsPinboardWindow(toolWindow))
            return window->GetDocManager();
        return qmToolWindowHooks::GetToolDocManager(toolWindow);
    }
    wxString GetToolDocumentTitle(wxWindow* toolWindow) override
    {
        if (auto* window = AsPinboardWindow(toolWindow))
        {
            qmPinboardDocument* document = window->GetDocument();
            // A modified board named Plans gives "Plans*". A pinboard window without a document
            // gives an empty title and does not ask the next hooks.
            return document ? document->GetUserReadableName() + (document->IsModified() ? wxT("*") : wxT(""))
                            : wxString();
        }
        return qmToolWindowHooks::GetToolDocumentTitle(toolWindow);
    }
    bool NewPinboardDocument(wxWindow* pinboardWindow) override
    {
        if (auto* window = qmDynamicCast<qmPinboardWindow>(pinboardWindow))
            return window->NewPinboard(wxGetTopLevelParent(window)) != nullptr;
        return qmToolWindowHooks::NewPinboardDocument(pinboardWindow);
    }
    bool CloseToolDocuments(wxWindow* toolWindow, bool force) override
    {
        auto* window = AsPinboardWindow(toolWindow);
        if (!window)
            return qmToolWindowHooks::CloseToolDocuments(toolWindow, force);
        qmPinboardDocument* document = window->GetDocument();
        if (!document)
            return true;
        // An untouched document loses its modified flag here, so neither way of closing below
        // treats it as unsaved work.
        if (document->IsUntouched())
            document->Modify(false);
        if (force)
        {
            // No question: saved when it has a file, else (or when that save fails) kept as its recovery
            // copy, which the close then leaves in place.
            if (document->IsModified() && !(document->GetDocumentSaved() && document->Save()) &&
                document->AutoSave(true))
                document->KeepAutoSaveOnClose();
            // The flag is cleared so that closing the views does not ask about unsaved changes. It
            // has to come after the save attempt above, which tests the same flag.
            document->Modify(false);
            return document->DeleteAllViews();
        }
        return window->CloseCurrentDocument();
    }
    void UpdateToolBars(qmMainFrame* frame, int windows, const wxString& descriptionName, bool rebuild) override
    {
        // The value is compared as a whole, so only a request for exactly one of these two
        // toolbars is handled here.
        if (windows == qmTOOLBAR_WINDOWS_PINBOARD || windows == qmTOOLBAR_WINDOWS_PINBOARD_NOTE_EDITOR)
        {
            qmMainFrameInterface* access = qmMainFrameAccess(frame);
            if (auto* window = qmDynamicCast<qmPinboardWindow>(access ? access->GetPinboardWindow() : nullptr))
            {
                if (windows == qmTOOLBAR_WINDOWS_PINBOARD)
                {
                    if (rebuild)
                        window->ReapplyPinboardToolBar();
                    else
                        window->UpdatePinboardToolBarShown();
                }
                else if (rebuild)
                    window->ReapplyTextEditorToolBar();
                else
                    window->UpdateToolBarShown();
            }
        }
        // Reached for pinboard toolbars too: unlike the other hooks, this one passes the call on
        // even after acting on it.
        qmToolWindowHooks::UpdateToolBars(frame, windows, descriptionName, rebuild);
    }

private:
    // Takes either the notebook page or the pinboard window inside it, so the hooks that use it
    // work with both; null means the window belongs to another tool.
    static qmPinboardWindow* AsPinboardWindow(wxWindow* window)
    {
        if (auto* page = qmDynamicCast<qmPinboardDockContainerWindow>(window))
            return page->GetPinboardWindow();
        return qmDynamicCast<qmPinboardWindow>(window);
    }
};

void PinboardTextEditorTools(wxToolBarCustomisationInfo& info)
{
    AppendRichTextFormattingTools(info);
}

void PinboardTools(wxToolBarCustomisationInfo& info)
{
    AddPinboardToolItems(info);
}

// Both objects have static lifetime because the host is given their addresses, and removal must
// name the same addresses.
PinboardDocumentHandler g_pinboardDocumentHandler;
PinboardWindowHooks g_pinboardWindowHooks;
} // namespace

void qmInstallPinboardTool(bool install)
{
    // Naming the note classes keeps their registration in the program, so boards read them by name.
    static wxClassInfo* const s_noteClasses[] = {wxCLASSINFO(qmPinboardRichTextShape), wxCLASSINFO(qmPinboardView),
                                                 wxCLASSINFO(qmPinboardDocument)};
    (void)s_noteClasses;
    if (install)
    {
        qmAddToolDocumentHandler(&g_pinboardDocumentHandler);
        qmAddToolWindowHooks(&g_pinboardWindowHooks);
        qmRegisterPreferencesPage(wxT("Pinboards"), &qmMakePinboardSettingsPage);
        qmSetToolBarDefaultItems(wxT("Pinboard"), &PinboardTools);
        // Defaults already present for the text editor toolbar are kept.
        if (!qmGetToolBarDefaultItems(wxT("Pinboard Text Editor")))
            qmSetToolBarDefaultItems(wxT("Pinboard Text Editor"), &PinboardTextEditorTools);
        return;
    }
    // Undoes the registrations under the same names, taking the window hooks out before the
    // document handler, the reverse of the order in which they were added.
    qmRegisterPreferencesPage(wxT("Pinboards"), nullptr);
    qmRemoveToolWindowHooks(&g_pinboardWindowHooks);
    qmRemoveToolDocumentHandler(&g_pinboardDocumentHandler);
    qmSetToolBarDefaultItems(wxT("Pinboard"), nullptr);
}
