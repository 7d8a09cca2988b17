#include "app/handover.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/documentkinds.h"
#include "toolhost/mainframeinterface.h"
#include "foundation/ui/windowlookup.h"
#include "outline/model/document.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/modalhook.h>

#include <memory>

const wxChar* const qmHAND_OVER_SERVICE = wxT("Plotweave");
const wxChar* const qmHAND_OVER_TOPIC = wxT("Plotweave");

namespace
{
// Counts the modal dialogs open now. Native message boxes are no top-level windows of the toolkit,
// so only the modal hook sees them. The hooks are asked newest first and the first that answers a dialog
// in its place ends the asking, without an Exit for the others: this hook is registered before any
// other, when the program loads, so a hook that answers for the writer (a trial open's, a test's) is
// always asked before it and a dialog never shown is never counted.
class HandOverModalCounter : public wxModalDialogHook
{
public:
    int GetOpen() const { return m_open; }

protected:
    int Enter(wxDialog*) override
    {
        ++m_open;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        if (m_open > 0)
            --m_open;
    }

private:
    int m_open = 0;
};

// Never unregistered nor deleted: it counts until the program ends.
HandOverModalCounter& HandOverCounter()
{
    static HandOverModalCounter* const counter = [] {
        auto* made = new HandOverModalCounter;
        made->Register();
        return made;
    }();
    return *counter;
}

[[maybe_unused]] const bool g_handOverCounterRegistered = (HandOverCounter(), true);

// Raising may not move the focus (the desktop decides); the request for attention marks the window.
void HandOverRaise(wxWindow* window)
{
    wxWindow* topLevel = window ? wxGetTopLevelParent(window) : nullptr;
    if (!topLevel)
        return;
    if (wxTopLevelWindow* frame = qmDynamicCast<wxTopLevelWindow>(topLevel))
    {
        if (frame->IsIconized())
            frame->Iconize(false);
        frame->Raise();
        frame->RequestUserAttention();
        return;
    }
    topLevel->Raise();
}

// The main frame alone is what the writer already has; the outliner page may lie behind Home or another
// tool, so the project must be made current and its page brought forward before the frame is raised.
void HandOverShowOpenOutline(wxDocument& document, wxWindow* top)
{
    if (wxView* view = document.GetFirstView())
        view->Activate(true);
    qmApplicationServices* services = qmFindApplicationServices();
    wxWindow* outliner = qmMainFramePlotweaveWindow(qmMainFrameOfWindow(top));
    if (services && outliner)
        services->ShowToolWindow(outliner);
    HandOverRaise(document.GetDocumentWindow() ? document.GetDocumentWindow() : top);
}

wxDocument* HandOverFindOpenOutline(wxDocManager& manager, const wxString& path)
{
    for (wxList::compatibility_iterator node = manager.GetDocuments().GetFirst(); node; node = node->GetNext())
    {
        wxDocument* document = qmDynamicCast<qmPlotweaveDocument>(node->GetData());
        if (document && document->GetFilename() == path)
            return document;
    }
    return nullptr;
}
}

bool qmConnection::OnExecute(const wxString&, const void* data, size_t size, wxIPCFormat format)
{
    const wxString path = data ? GetTextFromData(data, size, format) : wxString();
    return qmReceiveHandedOverPath(path);
}

const void* qmConnection::OnRequest(const wxString&, const wxString&, size_t* size, wxIPCFormat)
{
    if (size)
        *size = 0;
    return nullptr;
}

bool qmConnection::OnPoke(const wxString&, const wxString&, const void*, size_t, wxIPCFormat)
{
    return true;
}

bool qmConnection::OnStartAdvise(const wxString&, const wxString&)
{
    return true;
}

bool qmConnection::OnStopAdvise(const wxString&, const wxString&)
{
    return false;
}

bool qmConnection::OnAdvise(const wxString&, const wxString&, const void*, size_t, wxIPCFormat)
{
    return false;
}

qmServer::qmServer() = default;

qmServer::~qmServer() = default;

wxConnectionBase* qmServer::OnAcceptConnection(const wxString& topic)
{
    if (topic.Lower() != wxT("plotweave") || wxIsModalDialogShown() || HandOverCounter().GetOpen() > 0)
        return nullptr;
    return new qmConnection;
}

wxConnectionBase* qmClient::OnMakeConnection()
{
    return new qmConnection;
}

bool qmReceiveHandedOverPath(const wxString& path)
{
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (!qmMainFrameOfWindow(top))
        return false;
    if (path.empty())
    {
        HandOverRaise(top);
        return true;
    }
    // A journal, notebook, pinboard or scrapbook opened from the desktop while the program runs goes
    // to its own tool; the outline's document manager knows only projects and screenplays.
    const int kind = qmDocumentKindOfFile(path);
    if (kind != qmDOCUMENT_KIND_OUTLINE && kind != qmDOCUMENT_KIND_NONE)
    {
        if (qmApplicationServices* services = qmFindApplicationServices())
            services->OpenOwnDocument(path);
        HandOverRaise(top);
        return true;
    }
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager)
        return true;
    if (wxDocument* open = HandOverFindOpenOutline(*manager, path))
        HandOverShowOpenOutline(*open, top);
    // A project opened from the desktop is shown too: left behind the page in front (the Home page, say),
    // the writer's double click would seem to do nothing.
    else if (wxDocument* opened = manager->CreateDocument(path, wxDOC_SILENT))
        HandOverShowOpenOutline(*opened, top);
    return true;
}

bool qmHandOverToRunningInstance(const wxString& socketPath, const wxString& path)
{
    if (socketPath.empty())
        return false;
    wxLogNull quiet;
    qmClient client;
    std::unique_ptr<wxConnectionBase> connection(
        client.MakeConnection(wxT("localhost"), socketPath, qmHAND_OVER_TOPIC));
    if (!connection)
        return false;
    const bool executed = connection->Execute(path);
    connection->Disconnect();
    return executed;
}

wxString qmHandOverBusyMessage()
{
    return _("Sorry, the existing instance of Quillmere may be too busy to respond.\nPlease close any open "
             "Quillmere dialogs and retry.");
}
