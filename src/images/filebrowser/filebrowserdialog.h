// A modal dialog in which the user picks one file with a file browser window: an optional message, the
// browser, and OK (only with a file selected) and Cancel.
#pragma once

#include "images/filebrowser/filebrowser.h"

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;

// Can be built in one step or two. A derived class that overrides CreateBrowserWindow or
// AddExtraButtons needs the default constructor followed by Create: during this class's
// constructor, virtual calls do not reach the overrides.
class wxFileBrowserDialog : public wxDialog
{
    wxDECLARE_CLASS(wxFileBrowserDialog);

public:
    wxFileBrowserDialog() { Init(); }
    wxFileBrowserDialog(wxWindow* parent, const wxString& title, const wxString& message = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE, long browserStyle = wxFILEBROWSER_DEFAULT_STYLE,
                        const wxString& filter = wxT("*"), int filterIndex = 0, wxFileBrowserCacheBase* cache = nullptr,
                        wxFileBrowserWindowFactory* factory = nullptr)
    {
        Init();
        Create(parent, title, message, pos, size, style, browserStyle, filter, filterIndex, cache, factory);
    }

    // Resets the members without freeing anything; both constructors call it, so it need not be
    // called again before Create.
    void Init();
    bool Create(wxWindow* parent, const wxString& title, const wxString& message = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE, long browserStyle = wxFILEBROWSER_DEFAULT_STYLE,
                const wxString& filter = wxT("*"), int filterIndex = 0, wxFileBrowserCacheBase* cache = nullptr,
                wxFileBrowserWindowFactory* factory = nullptr);

    int ShowModal() override;

    // The hook for supplying another kind of browser window. Create passes the factory on through
    // here, so an override becomes responsible for it.
    virtual wxFileBrowserWindow* CreateBrowserWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style, long browserStyle,
                                                     const wxString& filter, int filterIndex,
                                                     wxFileBrowserCacheBase* cache,
                                                     wxFileBrowserWindowFactory* factory, const wxString& name);
    // Receives the horizontal row that holds OK and Cancel; adds nothing by default.
    virtual void AddExtraButtons(wxBoxSizer* buttonSizer) {}

    wxString GetFilePath() const;
    void SetPath(const wxString& path);
    void SetBrowserSize(const wxSize& size);
    const wxSize& GetBrowserSize() const { return m_browserSize; }
    wxFileBrowserWindow* GetBrowserWindow() const { return m_browserWindow; }
    // True from the start of ShowModal until the first idle event with a file selected, or until
    // ShowModal returns. Use IsModal to learn whether the dialog is still modal.
    bool IsInShowModal() const { return m_inShowModal; }

    wxVariant GetProperty(const wxString& name) const;
    void SetProperty(const wxString& name, const wxVariant& value);
    bool HasProperty(const wxString& name) const;
    void AddProperty(const wxString& name);
    wxVariant* FindProperty(const wxString& name) const;
    void ClearProperties();

    void OnOK(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnIdle(wxIdleEvent& event);

protected:
    // A child window of the dialog, destroyed with it by wxWidgets; callers of GetBrowserWindow
    // must not delete it.
    wxFileBrowserWindow* m_browserWindow;
    // The requested size, not the current one: resizing the dialog does not update it.
    wxSize m_browserSize;
    bool m_inShowModal;

    wxDECLARE_EVENT_TABLE();
};
