// The framework's settings dialog: a tree of items on the left, the selected item's page on the
// right, OK, Cancel and Help below.
//
// Modules add pages from their AddSettingsPages(dialog, pageParent) hook, creating each page as a
// child of pageParent and handing it to AddPage with a path of item names ("Notebook/Fonts"); missing
// items on the way are made. An item without a page of its own shows its HTML text (or, without one,
// its name) in one shared HTML page. OK validates every page and transfers its data out; only when all
// succeed is each pmSettingsPage asked to ApplySettings, in order, and the dialog ends with wxID_OK.
// The path of the item last selected in any settings dialog of the run is selected again by the next.
#pragma once

#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/treectrl.h>

class wxHtmlWindow;
class pmSettingsDialog;

// Base of the pages; both scroll bar styles are always added to the style given.
class pmSettingsPage : public wxScrolledWindow
{
    wxDECLARE_CLASS(pmSettingsPage);

public:
    pmSettingsPage() = default;
    pmSettingsPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // Called after OK, once every page has validated and transferred its data.
    virtual void ApplySettings(pmSettingsDialog* WXUNUSED(dialog)) {}
};

// The page of every item that has none of its own: an HTML window filling it.
class pmHtmlSettingsPage : public pmSettingsPage
{
    wxDECLARE_CLASS(pmHtmlSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    using pmSettingsPage::pmSettingsPage;

    void SetHtmlWindow(wxHtmlWindow* window) { m_htmlWindow = window; }
    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

private:
    void OnSize(wxSizeEvent& event);

    wxHtmlWindow* m_htmlWindow = nullptr;
};

class pmSettingsTreeCtrl : public wxTreeCtrl
{
    wxDECLARE_CLASS(pmSettingsTreeCtrl);

public:
    pmSettingsTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
};

// What an item carries: its page (none until it is first shown, then the HTML page when it had none),
// its own name ("/" for the root) and its HTML text.
class pmSettingsTreeData : public wxTreeItemData
{
public:
    explicit pmSettingsTreeData(const wxString& name, wxWindow* page = nullptr) : m_page(page), m_name(name) {}

    wxWindow* m_page;
    wxString m_name;
    wxString m_htmlText;
};

// The parent of every page; the shown page fills it.
class pmSettingsContainerWindow : public wxWindow
{
    wxDECLARE_CLASS(pmSettingsContainerWindow);
    wxDECLARE_EVENT_TABLE();

public:
    pmSettingsContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

protected:
    // The largest page, by its minimum size when it has one, at least 100 x 100.
    wxSize DoGetBestSize() const override;

private:
    void OnSize(wxSizeEvent& event);
};

class pmSettingsDialog : public wxDialog
{
    wxDECLARE_CLASS(pmSettingsDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_TREE = 670,
        ID_CONTAINER = 672
    };

    pmSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // Paths name items below the root by their names joined with "/"; "/" alone is the root.
    // False when the tree has no root. A final item that exists keeps its page (or HTML text).
    bool AddPage(const wxString& path, wxWindow* page);
    bool AddHtmlPage(const wxString& path, const wxString& htmlText);
    // Selects and shows the item; false, changing nothing, when there is no such item.
    bool SelectPage(const wxString& path);
    bool ShowPage(pmSettingsTreeData* data);
    // The first child with item data of exactly this name; children without data are passed over.
    wxTreeItemId FindChildItem(const wxTreeItemId& parent, const wxString& name) const;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // 4 when the needed width reaches the available width, plus 8 when the needed height reaches the
    // available height; 0 when both fit. The needed size is the larger of the sizer's minimum and the
    // dialog's size. Without an argument the client area of the dialog's display is available.
    int CheckFitsDisplay() const;
    int CheckFitsDisplay(const wxSize& available) const;
    // Shrinks an axis that does not fit to the available size and lets the pages scroll on it.
    void FitToDisplay();
    void FitToDisplay(const wxSize& available);
    // The room the tree's labels need, plus 5 in width.
    wxSize GetTreeContentSize() const;

    pmSettingsTreeCtrl* GetTreeCtrl() const { return m_treeCtrl; }
    pmSettingsContainerWindow* GetContainer() const { return m_container; }
    pmHtmlSettingsPage* GetHtmlPage() const { return m_htmlPage; }
    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }
    wxWindow* GetCurrentPage() const { return m_currentPage; }
    // The path of the item last selected in any settings dialog of the run.
    static const wxString& GetLastSelectedPath();

private:
    void CreateControls();
    void FillTree();
    // The root's data, made when it has none.
    pmSettingsTreeData* RootData();
    // Walks the path from the root, making missing items; the final item, and whether it is new.
    wxTreeItemId MakePath(const wxString& path, bool& created);
    wxString PathOf(const wxTreeItemId& item) const;
    wxSize NeededSize() const;
    wxSize DisplayClientSize() const;

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnExpandOrCollapse(wxTreeEvent& event);

    pmSettingsTreeCtrl* m_treeCtrl = nullptr;
    wxHtmlWindow* m_htmlWindow = nullptr;
    pmHtmlSettingsPage* m_htmlPage = nullptr;
    pmSettingsContainerWindow* m_container = nullptr;
    wxWindow* m_currentPage = nullptr;
    bool m_ready = false;
};
