/*
 * Builds and runs a settings dialog with a tree of paths on the left and one page at a time on the
 * right. During construction each module adds its pages to the tree, after which the dialog is
 * measured, fitted to the display and opened at the last selected path. Selecting a tree item
 * leads through OnSelectionChanged to ShowPage, which swaps the visible page and records the path.
 * Items without a window of their own share a single HTML page whose text is replaced on each
 * showing. OK first validates and transfers the pages and only then applies them, so a refusing
 * page keeps the dialog open with nothing applied.
 */
#include "projects/settingsdialog.h"
#include "foundation/ui/focuscontainer.h"
#include "foundation/kindcast.h"

#include "projects/module.h"
#include "projects/projectmanager.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace {

// The remembered item is kept as its path, so that a nested item is found again as well.
wxString& SettingsDialogLastPath()
{
    // Shared by all settings dialogs until the program ends. It is returned by reference so that
    // OnSelectionChanged can assign to it.
    static wxString path = "/";
    return path;
}

// Empty parts are dropped, so "/Editor//Fonts/" and "Editor/Fonts" both give Editor and Fonts,
// while "/" gives no names at all. Callers therefore treat "/" separately.
wxArrayString SettingsPathComponents(const wxString& path)
{
    return wxStringTokenize(path, "/", wxTOKEN_STRTOK);
}

} // namespace

// ---- pages ----

wxIMPLEMENT_CLASS(pmSettingsPage, wxScrolledWindow);

// The base is default constructed first and the window made by Create, which adds the scroll
// styles to whatever style the caller passes.
pmSettingsPage::pmSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool pmSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxScrolledWindow::Create(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL, "panel");
}

wxIMPLEMENT_CLASS(pmHtmlSettingsPage, pmSettingsPage);

wxBEGIN_EVENT_TABLE(pmHtmlSettingsPage, pmSettingsPage)
    EVT_SIZE(pmHtmlSettingsPage::OnSize)
wxEND_EVENT_TABLE()

void pmHtmlSettingsPage::OnSize(wxSizeEvent& event)
{
    // The HTML window is handed over after the page exists, so a size event may arrive before
    // there is anything to resize.
    if (m_htmlWindow)
        m_htmlWindow->SetSize(0, 0, GetClientSize().x, GetClientSize().y);
    // Skipping lets the scrolled window base do its own size handling too.
    event.Skip();
}

wxIMPLEMENT_CLASS(pmSettingsTreeCtrl, wxTreeCtrl);

pmSettingsTreeCtrl::pmSettingsTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxTreeCtrl(parent, id, pos, size, style, wxDefaultValidator, "treeCtrl")
{
    SetHelpText(_("Click on an item to show a settings page."));
}

wxIMPLEMENT_CLASS(pmSettingsContainerWindow, wxWindow);

wxBEGIN_EVENT_TABLE(pmSettingsContainerWindow, wxWindow)
    EVT_SIZE(pmSettingsContainerWindow::OnSize)
wxEND_EVENT_TABLE()

pmSettingsContainerWindow::pmSettingsContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, "panel")
{
    qmFocusPassesToChildren(this);
}

// Takes the largest width and the largest height over all pages, hidden ones included, so that
// changing pages needs no resizing of the dialog. Pages of 300x200 and 250x400 give 300x400; the
// result is never below 100x100.
wxSize pmSettingsContainerWindow::DoGetBestSize() const
{
    wxSize best(100, 100);
    for (wxWindow* child : GetChildren())
    {
        if (!qmDynamicCast<pmSettingsPage>(child))
            continue;
        // The minimum size counts only when both of its axes are set; otherwise the page's best
        // size is used.
        const wxSize min = child->GetMinSize();
        const wxSize size = (min.x != -1 && min.y != -1) ? min : child->GetBestSize();
        best.IncTo(size);
    }
    return best;
}

// Resizes just the visible page. The hidden ones catch up in ShowPage, which sizes a page before
// showing it.
void pmSettingsContainerWindow::OnSize(wxSizeEvent& event)
{
    if (auto* dialog = qmDynamicCast<pmSettingsDialog>(GetParent()))
        if (wxWindow* page = dialog->GetCurrentPage())
            page->SetSize(0, 0, GetClientSize().x, GetClientSize().y);
    event.Skip();
}

// ---- the dialog ----

wxIMPLEMENT_CLASS(pmSettingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(pmSettingsDialog, wxDialog)
    EVT_BUTTON(wxID_OK, pmSettingsDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, pmSettingsDialog::OnCancel)
    EVT_BUTTON(wxID_HELP, pmSettingsDialog::OnHelp)
    EVT_TREE_SEL_CHANGED(pmSettingsDialog::ID_TREE, pmSettingsDialog::OnSelectionChanged)
    EVT_TREE_ITEM_EXPANDED(pmSettingsDialog::ID_TREE, pmSettingsDialog::OnExpandOrCollapse)
    EVT_TREE_ITEM_COLLAPSED(pmSettingsDialog::ID_TREE, pmSettingsDialog::OnExpandOrCollapse)
wxEND_EVENT_TABLE()

pmSettingsDialog::pmSettingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // The context help style takes effect only if it is set before the window is created, hence
    // the separate Create call. Recursive validation is needed because the pages are children of
    // the container, not of the dialog.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, title, pos, size, style | wxTAB_TRAVERSAL, "dialog");
    CreateControls();
    // Until here selection events are ignored. A tree that selects an item while it is being
    // filled would otherwise overwrite the remembered path before the next line reads it.
    m_ready = true;
    SelectPage(SettingsDialogLastPath());
    Centre(wxBOTH);
}

const wxString& pmSettingsDialog::GetLastSelectedPath()
{
    return SettingsDialogLastPath();
}

// The order matters: the HTML page must exist before it can be shown, and the tree must be filled
// and expanded before sizes are taken, because the pages determine the container's size and the
// labels the tree's width.
void pmSettingsDialog::CreateControls()
{
    m_treeCtrl = new pmSettingsTreeCtrl(this, ID_TREE, wxDefaultPosition, wxDefaultSize,
                                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_THEME);
    m_container = new pmSettingsContainerWindow(this, ID_CONTAINER, wxDefaultPosition, wxDefaultSize,
                                                wxNO_BORDER | wxTAB_TRAVERSAL);
    m_htmlPage = new pmHtmlSettingsPage(m_container, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxNO_BORDER | wxTAB_TRAVERSAL);
    m_htmlWindow = new wxHtmlWindow(m_htmlPage, wxID_ANY, wxDefaultPosition, wxSize(100, -1), wxHW_SCROLLBAR_AUTO,
                                    "htmlWindow");
    m_htmlPage->SetHtmlWindow(m_htmlWindow);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_treeCtrl, 0, wxEXPAND | wxRIGHT, 5);
    row->Add(m_container, 1, wxEXPAND, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 1, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND, 0);
    buttons->AddStretchSpacer(1);
    const auto addButton = [&](wxWindowID buttonId, const wxString& label, const wxString& help) {
        auto* button = new wxButton(this, buttonId, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                    "button");
        button->SetHelpText(help);
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return button;
    };
    wxButton* ok = addButton(wxID_OK, _("&OK"), _("Confirms the choices you made in this dialog."));
    addButton(wxID_CANCEL, _("&Cancel"), _("Cancels the operation."));
    addButton(wxID_HELP, _("&Help"), _("Shows online help for this dialog."));
    ok->SetDefault();
    // ShowPage shows it again when an item needs it.
    m_htmlPage->Hide();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);

    FillTree();
    // Items under a collapsed parent have no bounding rectangle and would be missing from the
    // measured width.
    m_treeCtrl->ExpandAll();
    // The height of 50 is only a lower limit, as the sizer stretches the tree to the height of the
    // row.
    m_treeCtrl->SetInitialSize(wxSize(GetTreeContentSize().x, 50));
    top->Fit(this);
    if (CheckFitsDisplay() != 0)
        FitToDisplay();
    else
        top->SetSizeHints(this);
}

// The root starts with a plain heading that a module can replace by adding a page for "/". Modules
// are asked in list order, which sets the order of new items and which module gets a path first.
void pmSettingsDialog::FillTree()
{
    auto* rootData = new pmSettingsTreeData("/");
    rootData->m_htmlText = _("Settings");
    m_treeCtrl->AddRoot(_("Settings"), -1, -1, rootData);
    for (pmModule* module : pmModule::GetModules())
        module->AddSettingsPages(this, m_container);
}

// Visits the tree with an explicit stack and keeps the outermost right and bottom edges of the
// labels. GetRight is inclusive, so a label at 20 that is 80 wide ends at 99 and counts as 100;
// with the final margin of 5 the width becomes 105.
wxSize pmSettingsDialog::GetTreeContentSize() const
{
    int right = 0, bottom = 0;
    std::vector<wxTreeItemId> pending;
    if (m_treeCtrl->GetRootItem().IsOk())
        pending.push_back(m_treeCtrl->GetRootItem());
    while (!pending.empty())
    {
        const wxTreeItemId item = pending.back();
        pending.pop_back();
        wxRect rect;
        if (m_treeCtrl->GetBoundingRect(item, rect, true))
        {
            right = std::max(right, rect.GetRight() + 1);
            bottom = std::max(bottom, rect.GetBottom() + 1);
        }
        // Children pushed last first, so that they are visited in order.
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_treeCtrl->GetFirstChild(item, cookie); child.IsOk();
             child = m_treeCtrl->GetNextChild(item, cookie))
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    wxSize size(right, bottom);
    // Nothing could be measured, so the control's own minimum or best size stands in.
    if (right == 0 || bottom == 0)
    {
        const wxSize min = m_treeCtrl->GetMinSize();
        size = (min.x != -1 && min.y != -1) ? min : m_treeCtrl->GetBestSize();
    }
    size.x += 5;
    return size;
}

// Takes the larger of the current size and the sizer's minimum on each axis separately.
wxSize pmSettingsDialog::NeededSize() const
{
    wxSize needed = GetSize();
    if (GetSizer())
        needed.IncTo(GetSizer()->GetMinSize());
    return needed;
}

wxSize pmSettingsDialog::DisplayClientSize() const
{
    // A window that is on no display is measured against the first one.
    const int index = wxDisplay::GetFromWindow(this);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea().GetSize();
}

int pmSettingsDialog::CheckFitsDisplay() const
{
    return CheckFitsDisplay(DisplayClientSize());
}

// Answers 0 when the dialog fits, 4 when the width does not, 8 when the height does not, and 12
// for both. Equality counts as not fitting: 1024x700 needed on 1024x768 gives 4.
int pmSettingsDialog::CheckFitsDisplay(const wxSize& available) const
{
    const wxSize needed = NeededSize();
    int result = 0;
    if (needed.x >= available.x)
        result += 4;
    if (needed.y >= available.y)
        result += 8;
    return result;
}

void pmSettingsDialog::FitToDisplay()
{
    FitToDisplay(DisplayClientSize());
}

// Cuts each axis that is too large down to the display and turns on scrolling for it in the pages.
// With 600x900 needed and 1000x700 available, only the height is too large, so the width gains 20
// for the vertical scroll bar and the dialog becomes 620x700.
void pmSettingsDialog::FitToDisplay(const wxSize& available)
{
    if (!GetSizer())
        return;
    GetSizer()->SetSizeHints(this);
    const int fits = CheckFitsDisplay(available);
    if (fits == 0)
        return;
    const bool widthTooLarge = (fits & 4) != 0;
    const bool heightTooLarge = (fits & 8) != 0;
    const wxSize needed = NeededSize();
    wxSize extra;
    bool hasPages = false;
    for (wxWindow* child : m_container->GetChildren())
        hasPages = hasPages || qmDynamicCast<pmSettingsPage>(child) != nullptr;
    // Room for the scroll bar that the axis which does not fit brings, when the display has it.
    if (hasPages)
    {
        if (heightTooLarge && !widthTooLarge && needed.x < available.x - 20)
            extra.x = 20;
        if (widthTooLarge && !heightTooLarge && needed.y < available.y - 20)
            extra.y = 20;
    }
    for (wxWindow* child : m_container->GetChildren())
    {
        auto* scrolled = qmDynamicCast<wxScrolledWindow>(child);
        if (!scrolled)
            continue;
        // A rate of 0 switches scrolling off on an axis that fits; the other scrolls in steps of
        // 10 pixels.
        scrolled->SetScrollRate(widthTooLarge ? 10 : 0, heightTooLarge ? 10 : 0);
        if (scrolled->GetSizer())
            scrolled->GetSizer()->Fit(scrolled);
    }
    wxSize size = needed + extra;
    if (widthTooLarge)
        size.x = available.x;
    if (heightTooLarge)
        size.y = available.y;
    // The earlier SetSizeHints call made the full needed size the minimum, so the minimum has to
    // be lowered before the dialog can shrink.
    SetMinSize(size);
    SetSize(size);
    SetSizeHints(size, GetMaxSize());
}

// Gives the root item data if it has none; the tree then owns and deletes it.
pmSettingsTreeData* pmSettingsDialog::RootData()
{
    const wxTreeItemId root = m_treeCtrl->GetRootItem();
    auto* data = static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(root));
    if (!data)
    {
        data = new pmSettingsTreeData("/");
        m_treeCtrl->SetItemData(root, data);
    }
    return data;
}

// Walks down from the root and adds whatever is missing. The flag is reset for each name, so at
// the end it speaks for the last one only: "Editor/Fonts" sets it when Fonts is new, even if
// Editor was there already. Parents made on the way have no page or text of their own.
wxTreeItemId pmSettingsDialog::MakePath(const wxString& path, bool& created)
{
    created = false;
    wxTreeItemId item = m_treeCtrl->GetRootItem();
    for (const wxString& name : SettingsPathComponents(path))
    {
        wxTreeItemId child = FindChildItem(item, name);
        created = !child.IsOk();
        if (created)
            child = m_treeCtrl->AppendItem(item, name, -1, -1, new pmSettingsTreeData(name));
        item = child;
    }
    return item;
}

bool pmSettingsDialog::AddPage(const wxString& path, wxWindow* page)
{
    // The page stays a child of the container while hidden, so it still takes part in measuring,
    // transfer and applying.
    if (page)
        page->Hide();
    if (!m_treeCtrl->GetRootItem().IsOk())
        return false;
    if (path == "/")
    {
        // The root takes the latest page given to it, unlike other items, which take one only when
        // newly made.
        RootData()->m_page = page;
        return true;
    }
    bool created = false;
    const wxTreeItemId item = MakePath(path, created);
    // An item that was already there keeps what it has, even if it was made only as the parent of
    // another path; the answer is true all the same.
    if (created)
        static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(item))->m_page = page;
    return true;
}

// Stores only the text and leaves the item without a window, which makes ShowPage use the shared
// HTML page for it.
bool pmSettingsDialog::AddHtmlPage(const wxString& path, const wxString& htmlText)
{
    if (!m_treeCtrl->GetRootItem().IsOk())
        return false;
    if (path == "/")
    {
        RootData()->m_htmlText = htmlText;
        return true;
    }
    bool created = false;
    const wxTreeItemId item = MakePath(path, created);
    if (created)
        static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(item))->m_htmlText = htmlText;
    return true;
}

// Looks at direct children only and compares the stored name exactly, not the label shown. An
// invalid item means not found.
wxTreeItemId pmSettingsDialog::FindChildItem(const wxTreeItemId& parent, const wxString& name) const
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_treeCtrl->GetFirstChild(parent, cookie); child.IsOk();
         child = m_treeCtrl->GetNextChild(parent, cookie))
    {
        auto* data = static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(child));
        if (data && data->m_name == name)
            return child;
    }
    return wxTreeItemId();
}

// The path may be the remembered string itself, which selecting an item rewrites, so it must not
// be read after SelectItem.
bool pmSettingsDialog::SelectPage(const wxString& path)
{
    const wxTreeItemId root = m_treeCtrl->GetRootItem();
    if (!root.IsOk())
        return false;
    if (path == "/")
    {
        auto* data = static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(root));
        if (!data)
            return false;
        m_treeCtrl->SelectItem(root);
        m_treeCtrl->Expand(root);
        // Selecting an item that is already selected need not raise an event, so the root's page
        // is shown directly. If the event did come, this second call finds the page current and
        // does not swap it.
        ShowPage(data);
        return true;
    }
    wxTreeItemId item = root;
    for (const wxString& name : SettingsPathComponents(path))
    {
        // Parents are opened on the way down and stay open even if a later name is not found; the
        // selection is then unchanged.
        m_treeCtrl->Expand(item);
        item = FindChildItem(item, name);
        if (!item.IsOk())
            return false;
    }
    // A path without names, such as an empty one, ends at the root and is refused.
    if (item == root || !m_treeCtrl->GetItemData(item))
        return false;
    // The selection event does the rest: OnSelectionChanged shows the page and remembers the path.
    m_treeCtrl->SelectItem(item);
    return true;
}

bool pmSettingsDialog::ShowPage(pmSettingsTreeData* data)
{
    if (!data->m_page)
        data->m_page = m_htmlPage;
    // Several items share this page, so its text is set on every showing, even when the page
    // itself does not change. An item without text shows its name.
    if (data->m_page == m_htmlPage)
        m_htmlWindow->SetPage(data->m_htmlText.empty() ? data->m_name : data->m_htmlText);
    // Going from one HTML item to another skips the swap, so the page is not hidden and shown
    // again.
    if (data->m_page != m_currentPage)
    {
        if (m_currentPage)
            m_currentPage->Hide();
        data->m_page->SetSize(0, 0, m_container->GetClientSize().x, m_container->GetClientSize().y);
        data->m_page->Show();
    }
    m_currentPage = data->m_page;
    return true;
}

// Climbs from the item to the root, putting each name in front: Fonts, then Editor/Fonts. The
// result has no leading slash, which SelectPage accepts; the root itself gives "/".
wxString pmSettingsDialog::PathOf(const wxTreeItemId& item) const
{
    wxString path;
    for (wxTreeItemId at = item; at.IsOk() && at != m_treeCtrl->GetRootItem(); at = m_treeCtrl->GetItemParent(at))
    {
        auto* data = static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(at));
        const wxString name = data ? data->m_name : m_treeCtrl->GetItemText(at);
        path = path.empty() ? name : name + "/" + path;
    }
    return path.empty() ? wxString("/") : path;
}

// Fills all pages, not just the visible one, and goes on if one of them fails.
bool pmSettingsDialog::TransferDataToWindow()
{
    for (wxWindow* child : m_container->GetChildren())
        if (qmDynamicCast<pmSettingsPage>(child))
            child->TransferDataToWindow();
    return true;
}

// Stops at the first page that refuses its data; pages before it have already transferred theirs.
bool pmSettingsDialog::TransferDataFromWindow()
{
    for (wxWindow* child : m_container->GetChildren())
        if (qmDynamicCast<pmSettingsPage>(child) && !child->TransferDataFromWindow())
            return false;
    return true;
}

void pmSettingsDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    // Applying waits until every page has accepted its data, so settings are not applied for some
    // pages while another is still in error.
    for (wxWindow* child : m_container->GetChildren())
        if (auto* page = qmDynamicCast<pmSettingsPage>(child))
            page->ApplySettings(this);
    EndModal(wxID_OK);
}

// Leaves without transferring or applying anything from the pages.
void pmSettingsDialog::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    EndModal(wxID_CANCEL);
}

void pmSettingsDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    const wxTreeItemId item = m_treeCtrl->GetSelection();
    auto* data = item.IsOk() ? static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(item)) : nullptr;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // The topic is made from the item's stored name: with untranslated text, Fonts asks for "Fonts
    // Settings".
    if (data && manager)
        manager->ShowHelpTopic(data->m_name + " " + _("Settings"), this);
}

void pmSettingsDialog::OnSelectionChanged(wxTreeEvent& event)
{
    if (!m_ready || !event.GetItem().IsOk())
        return;
    auto* data = static_cast<pmSettingsTreeData*>(m_treeCtrl->GetItemData(event.GetItem()));
    if (!data)
        return;
    ShowPage(data);
    // Remembered on selection rather than on OK, so the dialog reopens at this item after Cancel
    // too.
    SettingsDialogLastPath() = PathOf(event.GetItem());
}

// Handles both events without skipping them, so they go no further.
void pmSettingsDialog::OnExpandOrCollapse(wxTreeEvent& WXUNUSED(event)) {}
