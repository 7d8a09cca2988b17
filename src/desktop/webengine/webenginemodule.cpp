// The web engine module: the toolkit's web view (WebKitGTK) behind the program's engine interface. Built
// as a loadable module, so that the program links none of the engine's libraries until a page needs it.
#include "desktop/home/webengine.h"
#include "foundation/kindcast.h"

#include <wx/webview.h>

namespace
{
// Has no state of its own: each call gets the view as a plain wxWindow and finds the web view
// behind it through View. For a window of another kind, commands do nothing, text queries give an
// empty string and yes/no queries give false, so callers need not test with IsView first.
class WebViewEngine : public qmWebEngine
{
public:
    bool IsAvailable() override { return wxWebView::IsBackendAvailable(wxWebViewBackendDefault); }

    wxWindow* CreateView(wxWindow* parent, wxWindowID id, const wxString& name) override
    {
        // Null is a result callers must expect here, when the toolkit has no default backend to
        // offer.
        if (!IsAvailable())
            return nullptr;
        return wxWebView::New(parent, id, wxWebViewDefaultURLStr, wxDefaultPosition, wxDefaultSize,
                              wxWebViewBackendDefault, wxNO_BORDER, name);
    }

    bool IsView(wxWindow* window) override { return View(window) != nullptr; }
    void LoadURL(wxWindow* view, const wxString& address) override
    {
        if (wxWebView* web = View(view))
            web->LoadURL(address);
    }
    wxString GetCurrentURL(wxWindow* view) override
    {
        wxWebView* web = View(view);
        return web ? web->GetCurrentURL() : wxString();
    }
    wxString GetCurrentTitle(wxWindow* view) override
    {
        wxWebView* web = View(view);
        return web ? web->GetCurrentTitle() : wxString();
    }
    bool CanGoBack(wxWindow* view) override
    {
        wxWebView* web = View(view);
        return web && web->CanGoBack();
    }
    void GoBack(wxWindow* view) override
    {
        if (wxWebView* web = View(view))
            web->GoBack();
    }
    bool CanGoForward(wxWindow* view) override
    {
        wxWebView* web = View(view);
        return web && web->CanGoForward();
    }
    void GoForward(wxWindow* view) override
    {
        if (wxWebView* web = View(view))
            web->GoForward();
    }
    void Stop(wxWindow* view) override
    {
        if (wxWebView* web = View(view))
            web->Stop();
    }
    void Reload(wxWindow* view) override
    {
        if (wxWebView* web = View(view))
            web->Reload();
    }

private:
    static wxWebView* View(wxWindow* window) { return qmDynamicCast<wxWebView>(window); }
};
} // namespace

// C linkage keeps the name unmangled, so that it can be looked up by its plain name in the loaded
// module, and the visibility attribute exports it even if the module is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) qmWebEngine* qmMakeWebEngine()
{
    // Made on the first call and shared by later ones. The caller must not delete it, and since
    // both object and code live in the module, the module has to stay loaded while the engine is
    // in use.
    static WebViewEngine engine;
    return &engine;
}
