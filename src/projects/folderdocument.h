// Folders of a project's document tree. pmFolderDocument only holds children; pmHTMLFolderDocument is
// the folder shown as an HTML page listing its children (icon, title, link) with a table of picture
// previews, built from the template's page text ("$DOCNAME$", "$CHILDREN$") or a default page.
//
// Contract:
// - Folders have no payload: loading and saving an HTML folder only move its loaded flag.
// - Titles go into the pages escaped, so a title cannot add markup or links.
// - The view shows a quick page (no previews) at Activate and the full page at the next idle event.
// - A link "$N" opens child N of the shown folder; other links are first offered to the project
//   manager's HandleLink and then handed, without their "#..." part, to the desktop's opener.
#pragma once

#include "projects/document.h"
#include "projects/module.h"
#include "projects/noteview.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/html/htmlwin.h>

class pmHtmlContainerWindow;
class pmHTMLFolderTemplate;
class pmViewContainerWindow;

class pmFolderDocument : public pmDocument
{
public:
    explicit pmFolderDocument(const wxString& title = wxEmptyString);

    bool InitNew() override;
    pmDocument* Clone() override;
    // "<H2>", the title as HTML, "</H2>".
    bool WriteHtmlHeading(wxTextOutputStream& stream) override;
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    bool IsFolder() override { return true; }
    wxString GetHtmlIconFileName() override;
    // A folder has nothing to write.
    virtual bool SaveFile(const wxString& path) { return false; }

protected:
    // The new-folder steps without a payload: created now, project and folder modified, loaded.
    void PrepareNewFolder();

private:
    wxDECLARE_DYNAMIC_CLASS(pmFolderDocument);
};

class pmHTMLFolderDocument : public pmFolderDocument
{
public:
    explicit pmHTMLFolderDocument(const wxString& title = wxEmptyString);

    bool InitNew() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    long FindText(const wxString& text, int flags) override { return -1; }
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override;

    virtual wxString BuildPage(bool full);
    virtual wxString BuildHeading();
    virtual wxString BuildChildrenHtml(bool full);

    // The base attributes and the base folder of another HTML folder.
    void CopyPageFrom(const pmHTMLFolderDocument& other);
    const wxString& GetBaseFolder() const { return m_baseFolder; }
    void SetBaseFolder(const wxString& folder) { m_baseFolder = folder; }

private:
    // Made the current working folder while the page is shown, so relative image paths resolve.
    wxString m_baseFolder;

    wxDECLARE_DYNAMIC_CLASS(pmHTMLFolderDocument);
};

// Template of HTML folders: how their pages look. The host sets every member.
class pmHTMLFolderTemplate : public pmDocumentTemplate
{
public:
    pmHTMLFolderTemplate();
    // Bit 0 of flags: the user may create folders of the type.
    pmHTMLFolderTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                         const wxString& typeName, const wxString& defaultExtension, long flags);

    const wxSize& GetMaxPageSize() const { return m_maxPageSize; }
    void SetMaxPageSize(const wxSize& size) { m_maxPageSize = size; }
    int GetBorder() const { return m_border; }
    void SetBorder(int border) { m_border = border; }
    const wxBitmap& GetBackgroundBitmap() const { return m_backgroundBitmap; }
    void SetBackgroundBitmap(const wxBitmap& bitmap) { m_backgroundBitmap = bitmap; }
    // The system window colour until one is set.
    wxColour GetBackgroundColour() const;
    void SetBackgroundColour(const wxColour& colour) { m_backgroundColour = colour; }
    bool GetUseBackgroundBitmap() const { return m_useBackgroundBitmap; }
    void SetUseBackgroundBitmap(bool use) { m_useBackgroundBitmap = use; }
    // Bit 0 set: the page window takes the full height; clear: it fits the page and is centred.
    int GetLayoutFlags() const { return m_layoutFlags; }
    void SetLayoutFlags(int flags) { m_layoutFlags = flags; }
    const wxString& GetHtmlPageTemplate() const { return m_htmlPageTemplate; }
    void SetHtmlPageTemplate(const wxString& page) { m_htmlPageTemplate = page; }
    const wxString& GetBaseFolder() const { return m_baseFolder; }
    void SetBaseFolder(const wxString& folder) { m_baseFolder = folder; }

private:
    wxSize m_maxPageSize = wxSize(10000, 10000);
    int m_border = 0;
    wxBitmap m_backgroundBitmap;
    wxColour m_backgroundColour;
    bool m_useBackgroundBitmap = false;
    int m_layoutFlags = 2;
    wxString m_htmlPageTemplate;
    wxString m_baseFolder;

    wxDECLARE_DYNAMIC_CLASS(pmHTMLFolderTemplate);
};

// The HTML folder template of a document's class; null when its template is of another kind.
pmHTMLFolderTemplate* pmFindHTMLFolderTemplate(pmDocument* document);

// Where the page window goes in a client area: width min(max width, W - 2 border), centred; with bit
// 0 of layoutFlags clear, the page height + 18 when below min(max height, H - 2 border), else that
// limit, centred vertically; with bit 0 set the whole height from the top.
wxRect pmLayoutFolderPageRect(const wxSize& client, const wxSize& maxSize, int border, int layoutFlags,
                              int pageHeight);

class pmHTMLFolderView : public pmNoteView
{
public:
    pmHTMLFolderView() : pmNoteView("HTML Folder View") {}

    bool CreateWindows(wxWindow* parent) override;
    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    bool TransferToDocument(pmDocument* document) override;
    bool TransferFromDocument(pmDocument* document) override { return true; }
    bool Rename(const wxString& title) override;
    void RefreshView() override;
    // The page is built again, with its previews, at the next idle time: once however many children
    // changed meanwhile, and also while the page waits hidden behind other tabs.
    void ChildrenChanged() override { m_fullPageShown = false; }
    bool CanImport() override { return false; }

    // Builds the page (with previews when full) and shows it in the page window.
    virtual void RefreshPage(bool full);
    bool IsFullPageShown() const { return m_fullPageShown; }
    pmHtmlContainerWindow* GetHtmlContainer() const { return m_htmlContainer; }

protected:
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override { m_htmlContainer = nullptr; }

private:
    pmHtmlContainerWindow* m_htmlContainer = nullptr;
    bool m_fullPageShown = true;

    wxDECLARE_DYNAMIC_CLASS(pmHTMLFolderView);
};

// The page window of an HTML folder view.
class pmHTMLFolderHTMLWindow : public wxHtmlWindow
{
public:
    pmHTMLFolderHTMLWindow() = default;
    pmHTMLFolderHTMLWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxNO_BORDER);

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmHTMLFolderHTMLWindow);
};

// Hosts the page window over the template's background (tiled bitmap or colour).
class pmHtmlContainerWindow : public wxWindow
{
public:
    pmHtmlContainerWindow() = default;
    pmHtmlContainerWindow(pmHTMLFolderView* view, wxWindow* parent, wxWindowID id,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0);

    // The style given to the page windows made from now on (wxNO_BORDER at first).
    static long GetHtmlWindowStyle() { return ms_htmlWindowStyle; }
    static void SetHtmlWindowStyle(long style) { ms_htmlWindowStyle = style; }

    wxBitmap GetBackgroundBitmap() const;
    bool HasBackgroundBitmap() const { return GetBackgroundBitmap().IsOk(); }
    // The template's colour; an unset colour without an HTML folder template.
    wxColour GetPageBackgroundColour() const;
    void ApplyBackground();
    void LayoutHtmlWindow();

    pmHTMLFolderHTMLWindow* GetHtmlWindow() const { return m_htmlWindow; }
    pmHTMLFolderView* GetView() const { return m_view; }

private:
    pmHTMLFolderTemplate* GetFolderTemplate() const;
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event) {}
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);

    static long ms_htmlWindowStyle;
    pmHTMLFolderHTMLWindow* m_htmlWindow = nullptr;
    pmHTMLFolderView* m_view = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmHtmlContainerWindow);
    wxDECLARE_EVENT_TABLE();
};
