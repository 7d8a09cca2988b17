// The web engine behind the Web tool and the pages of web link scraps.
//
// The engine (WebKitGTK through the toolkit's web view) is large: linking its libraries and starting its
// web and network processes took most of the program's start-up. So it lives in a module of its own,
// loaded the first time a page needs it, and the program reaches it only through this interface, which
// names no class of the engine. Where the module is missing or the engine cannot start there is simply
// no engine, and the pages that would show one say so.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;

class qmWebEngine
{
public:
    virtual ~qmWebEngine() = default;
    // Whether a web view can be made in this session.
    virtual bool IsAvailable() = 0;
    // A new web view, a child of parent with the id, showing a blank page; null when none can be made.
    virtual wxWindow* CreateView(wxWindow* parent, wxWindowID id, const wxString& name) = 0;
    // Whether the window is a view this engine made.
    virtual bool IsView(wxWindow* window) = 0;
    // The operations of a view this engine made.
    virtual void LoadURL(wxWindow* view, const wxString& address) = 0;
    virtual wxString GetCurrentURL(wxWindow* view) = 0;
    virtual wxString GetCurrentTitle(wxWindow* view) = 0;
    virtual bool CanGoBack(wxWindow* view) = 0;
    virtual void GoBack(wxWindow* view) = 0;
    virtual bool CanGoForward(wxWindow* view) = 0;
    virtual void GoForward(wxWindow* view) = 0;
    virtual void Stop(wxWindow* view) = 0;
    virtual void Reload(wxWindow* view) = 0;
};

// The function the module exports, by this name, to make its engine (owned by the module).
extern "C" typedef qmWebEngine* (*qmWebEngineMaker)();
#define qmWEB_ENGINE_MAKER_NAME "qmMakeWebEngine"

// Loads the module the first time and gives its engine; null when the module cannot be loaded or made
// no engine. Never unloaded: views the engine made may live until the program ends.
qmWebEngine* qmGetWebEngine();
// Whether the module file is there, without loading it.
bool qmWebEngineModuleFound();
