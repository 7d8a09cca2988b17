/*
 * Shows the search window: a list of hits, a tree of searchable areas, the search text with its
 * options, and buttons to step through the hits. DoSearch moves the options from the controls to
 * the manager, runs the search and fills the list, and choosing a row sends its item back through
 * the manager to a handler. The rows hold bare pointers to items the manager owns, so the list is
 * emptied before those items are deleted. Ticks in the area tree reach the manager at once, the
 * option boxes only when a search starts. Closing just hides the window, so results and choices
 * survive until it is shown again.
 */
#include "mainwindow/globalsearchdialog.h"

#include "controls/checktreectrl.h"
#include "controls/tagtypes.h"
#include "foundation/text/stringlists.h"
#include "foundation/ui/displayscale.h"
#include "foundation/ui/findwindowfocus.h"
#include "foundation/ui/multisizebitmap.h"
#include "mainwindow/globalsearch.h"
#include "projects/projectmanager.h"

#include <wx/control.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <algorithm>
#include <vector>

namespace
{
// One id shared by the labels and the separator line; no event table entry here refers to them.
const int kGlobalSearchDialogStaticId = 5105;

// The same text as tool tip and as context help.
void GlobalSearchDialogSetTip(wxWindow* window, const wxString& tip)
{
    window->SetToolTip(tip);
    window->SetHelpText(tip);
}

wxArrayString GlobalSearchDialogTagNames(const wxTagTypeList& tags)
{
    // The order matters: a tag's position in this array becomes its menu id in OnTagsButton and is
    // turned back into a name in OnToggleTag.
    wxArrayString names;
    for (size_t i = 0; i < tags.GetCount(); i++)
        names.Add(tags.GetTagType(i)->GetName());
    return names;
}

wxGlobalSearchItem* GlobalSearchDialogRowItem(const wxListCtrl* list, long row)
{
    // The pointer was stored by FillResults or SortResults and is borrowed from the manager; it is
    // good only while the manager's results stand.
    return reinterpret_cast<wxGlobalSearchItem*>(list->GetItemData(row));
}

// The order of two results by a column: 0 by number, the others by their text without regard to case.
bool GlobalSearchDialogComesBefore(const wxGlobalSearchItem* a, const wxGlobalSearchItem* b, int column)
{
    // The comparison is strict, so "Apple" and "apple" come before each other in neither
    // direction. The stable sort in SortResults relies on this to leave such rows in their present
    // order.
    switch (column)
    {
    case 1:
        return a->GetContext().CmpNoCase(b->GetContext()) < 0;
    case 2:
        return a->GetCategory().CmpNoCase(b->GetCategory()) < 0;
    case 3:
        return a->GetSubcategory().CmpNoCase(b->GetSubcategory()) < 0;
    default:
        return a->GetNumber() < b->GetNumber();
    }
}
} // namespace

// Creation by class name uses the default constructor, so an object made that way still needs a
// call to Create.
wxIMPLEMENT_DYNAMIC_CLASS(wxGlobalSearchDialog, wxDialog);

// Button states are asked for, not pushed: the update entries look at the list and fields when the
// interface is refreshed, so no code has to enable or disable buttons after a search or a change
// of selection.
wxBEGIN_EVENT_TABLE(wxGlobalSearchDialog, wxDialog)
    EVT_MENU_RANGE(wxGlobalSearchDialog::ID_FIRST_TAG, wxGlobalSearchDialog::ID_LAST_TAG,
                   wxGlobalSearchDialog::OnToggleTag)
    EVT_MENU(wxGlobalSearchDialog::ID_CLEAR_TAGS, wxGlobalSearchDialog::OnClearTags)
    EVT_MENU(wxGlobalSearchDialog::ID_REQUIRE_ALL_TAGS, wxGlobalSearchDialog::OnRequireAllTags)
    EVT_CLOSE(wxGlobalSearchDialog::OnCloseWindow)
    EVT_LIST_ITEM_ACTIVATED(wxGlobalSearchDialog::ID_RESULTS, wxGlobalSearchDialog::OnResultActivated)
    EVT_LIST_COL_CLICK(wxGlobalSearchDialog::ID_RESULTS, wxGlobalSearchDialog::OnColumnClick)
    EVT_CHECKBOX(wxGlobalSearchDialog::ID_MATCH_CASE, wxGlobalSearchDialog::OnOptionBox)
    EVT_CHECKBOX(wxGlobalSearchDialog::ID_WHOLE_WORD, wxGlobalSearchDialog::OnOptionBox)
    // Enter in the search field: the GTK search entry reports it as a search, a plain entry as Enter.
    EVT_TEXT_ENTER(wxGlobalSearchDialog::ID_SEARCH_TEXT, wxGlobalSearchDialog::OnSearch)
    EVT_SEARCH(wxGlobalSearchDialog::ID_SEARCH_TEXT, wxGlobalSearchDialog::OnSearch)
    EVT_CHAR_HOOK(wxGlobalSearchDialog::OnCharHook)
    EVT_BUTTON(wxGlobalSearchDialog::ID_SEARCH, wxGlobalSearchDialog::OnSearch)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_SEARCH, wxGlobalSearchDialog::OnUpdateSearch)
    EVT_BUTTON(wxGlobalSearchDialog::ID_TAGS, wxGlobalSearchDialog::OnTagsButton)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_TAGS, wxGlobalSearchDialog::OnUpdateTagsButton)
    EVT_BUTTON(wxGlobalSearchDialog::ID_FIRST, wxGlobalSearchDialog::OnFirst)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_FIRST, wxGlobalSearchDialog::OnUpdateHasRows)
    EVT_BUTTON(wxGlobalSearchDialog::ID_PREVIOUS, wxGlobalSearchDialog::OnPrevious)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_PREVIOUS, wxGlobalSearchDialog::OnUpdatePrevious)
    EVT_BUTTON(wxGlobalSearchDialog::ID_NEXT, wxGlobalSearchDialog::OnNext)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_NEXT, wxGlobalSearchDialog::OnUpdateNext)
    EVT_BUTTON(wxGlobalSearchDialog::ID_LAST, wxGlobalSearchDialog::OnLast)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_LAST, wxGlobalSearchDialog::OnUpdateHasRows)
    EVT_BUTTON(wxGlobalSearchDialog::ID_GO, wxGlobalSearchDialog::OnGo)
    EVT_UPDATE_UI(wxGlobalSearchDialog::ID_GO, wxGlobalSearchDialog::OnUpdateGo)
    EVT_BUTTON(wxID_CANCEL, wxGlobalSearchDialog::OnClose)
    EVT_BUTTON(wxID_HELP, wxGlobalSearchDialog::OnHelp)
    EVT_CHECKTREE_ITEM_TOGGLED(wxGlobalSearchDialog::ID_AREAS, wxGlobalSearchDialog::OnAreaChecked)
wxEND_EVENT_TABLE()

wxGlobalSearchDialog::wxGlobalSearchDialog()
{
    // Leaves a window without controls. Handlers, configuration and search text can be set in this
    // state, and Create then builds the tree and fields from them.
    Init();
}

wxGlobalSearchDialog::wxGlobalSearchDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    // While this constructor runs the object is not yet a derived dialog, so a derived class's
    // CreateManager would not be used here. A class that needs its own manager should take the
    // default constructor and call Create later.
    Create(parent, id, caption, pos, size, style);
}

wxGlobalSearchDialog::~wxGlobalSearchDialog()
{
    // The rows point into the manager's results.
    if (m_resultsList)
        m_resultsList->DeleteAllItems();
    // The list control outlives this line, since the base destructor destroys child windows, which
    // is why its rows had to be emptied first. Deleting the manager also deletes its handlers.
    delete m_manager;
}

void wxGlobalSearchDialog::Init()
{
    // Several methods test these pointers for null to tell whether the controls or the manager
    // exist yet, so they must be cleared before anything else runs.
    m_statusText = nullptr;
    m_resultsList = nullptr;
    m_areasTree = nullptr;
    m_matchCaseBox = m_wholeWordBox = nullptr;
    m_searchRow = nullptr;
    m_searchField = nullptr;
    m_tagsField = nullptr;
    m_searchButton = m_tagsButton = nullptr;
    m_matchCase = m_wholeWord = m_requireAllTags = false;
    m_manager = nullptr;
    m_sortColumn = 0;
    m_rememberedX = m_rememberedY = m_rememberedWidth = m_rememberedHeight = 0;
    m_optionsChanged = false;
    m_searching = false;
}

bool wxGlobalSearchDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // Keeps command events from climbing out of the dialog to its parent, where a menu or button
    // id could mean something else.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    // Needs the sizer that CreateControls installs; it fits the window to its contents and makes
    // that the smallest size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    // Taken after centring, so there is a valid position and size even if the user never moves the
    // window.
    RememberGeometry();
    return true;
}

wxGlobalSearchManager* wxGlobalSearchDialog::CreateManager()
{
    return new wxGlobalSearchManager;
}

wxGlobalSearchManager* wxGlobalSearchDialog::GetManager()
{
    // Created on first request, so AddHandler and SetConfig work before Create as well as after
    // it.
    if (!m_manager)
        m_manager = CreateManager();
    return m_manager;
}

void wxGlobalSearchDialog::CreateControls()
{
    // Makes sure the manager exists, because the code further down reads m_manager directly.
    GetManager();
    // Dialog units follow the font, so the spacing grows with the text.
    const int border = ConvertDialogToPixels(wxSize(3, 3)).x;
    wxBoxSizer* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);

    wxBoxSizer* upperRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(upperRow, 1, wxEXPAND | wxALL, border);
    wxBoxSizer* resultsColumn = new wxBoxSizer(wxVERTICAL);
    upperRow->Add(resultsColumn, 1, wxEXPAND | wxALL, border);
    wxBoxSizer* resultsLine = new wxBoxSizer(wxHORIZONTAL);
    resultsColumn->Add(resultsLine, 0, wxEXPAND);
    resultsLine->Add(new wxStaticText(this, kGlobalSearchDialogStaticId, _("&Results:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, border);
    resultsLine->AddStretchSpacer();
    m_statusText = new wxStaticText(this, kGlobalSearchDialogStaticId, wxString());
    resultsLine->Add(m_statusText, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_resultsList = new wxListCtrl(this, ID_RESULTS, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 135)),
                                   wxLC_REPORT | wxSUNKEN_BORDER, wxDefaultValidator, wxT("listCtrl"));
    GlobalSearchDialogSetTip(m_resultsList, _("Search results."));
    resultsColumn->Add(m_resultsList, 1, wxEXPAND | wxALL, border);

    wxBoxSizer* areasColumn = new wxBoxSizer(wxVERTICAL);
    upperRow->Add(areasColumn, 0, wxEXPAND | wxALL, border);
    areasColumn->Add(new wxStaticText(this, kGlobalSearchDialogStaticId, _("Search &in:")), 0, wxALL, border);
    m_areasTree = new wxCheckTreeCtrl(this, ID_AREAS, wxDefaultPosition,
                                      wxSize(-1, ConvertDialogToPixels(wxSize(0, 92)).y),
                                      wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT);
    m_areasTree->SetName(wxT("treeCtrl"));
    GlobalSearchDialogSetTip(m_areasTree, _("Check the areas to search."));
    areasColumn->Add(m_areasTree, 1, wxEXPAND | wxALL, border);
    wxBoxSizer* boxesRow = new wxBoxSizer(wxHORIZONTAL);
    areasColumn->Add(boxesRow, 0, wxALIGN_CENTER_HORIZONTAL);
    // The validator copies between the box and m_matchCase only when data is transferred to or
    // from the window; a click alone leaves the member unchanged.
    m_matchCaseBox = new wxCheckBox(this, ID_MATCH_CASE, _("&Match case"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxGenericValidator(&m_matchCase));
    m_matchCaseBox->SetValue(false);
    GlobalSearchDialogSetTip(m_matchCaseBox, _("Check to match case."));
    boxesRow->Add(m_matchCaseBox, 0, wxALL, border);
    m_wholeWordBox = new wxCheckBox(this, ID_WHOLE_WORD, _("Match &whole word"), wxDefaultPosition, wxDefaultSize,
                                    0, wxGenericValidator(&m_wholeWord));
    m_wholeWordBox->SetValue(false);
    GlobalSearchDialogSetTip(m_wholeWordBox, _("Check to match whole words."));
    boxesRow->Add(m_wholeWordBox, 0, wxALL, border);

    m_searchRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(m_searchRow, 0, wxEXPAND | wxALL, border);
    // Without wxTE_PROCESS_ENTER the field would not report the Enter key as an event, and Enter
    // would not start a search.
    m_searchField = new wxSearchCtrl(this, ID_SEARCH_TEXT, m_initialSearchText, wxDefaultPosition,
                                     wxSize(ConvertDialogToPixels(wxSize(100, 0)).x, -1), wxTE_PROCESS_ENTER,
                                     wxDefaultValidator, wxT("searchCtrl"));
    GlobalSearchDialogSetTip(m_searchField, _("The search text."));
    m_searchRow->Add(m_searchField, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_tagsField = new wxTextCtrl(this, ID_TAGS_TEXT, wxString(), wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(33, 0)).x, -1), 0, wxDefaultValidator, wxT("text"));
    GlobalSearchDialogSetTip(m_tagsField, _("The tags to search for."));
    m_searchRow->Add(m_tagsField, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    struct ButtonRow
    {
        int id;
        wxString label;
        wxString tip;
    } const buttons[] = {
        {ID_SEARCH, _("&Search"), _("Click to search.")},
        {ID_TAGS, _("T&ags"), wxString()},
        {ID_FIRST, wxT("|<"), _("Go to the first match.")},
        {ID_PREVIOUS, wxT("<<"), _("Go to the previous match.")},
        {ID_NEXT, wxT(">>"), _("Go to the next match.")},
        {ID_LAST, wxT(">|"), _("Go to the last match.")},
        {ID_GO, _("&Go"), _("Show the selected match.")},
    };
    for (const ButtonRow& row : buttons)
    {
        wxButton* button = new wxButton(this, row.id, row.label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        // The tags button has an empty tip in the table and so gets neither tool tip nor help
        // text.
        if (!row.tip.empty())
            GlobalSearchDialogSetTip(button, row.tip);
        m_searchRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        // Only these two buttons are kept in members; the others are reached through their ids in
        // the event table.
        if (row.id == ID_SEARCH)
            m_searchButton = button;
        else if (row.id == ID_TAGS)
            m_tagsButton = button;
    }

    mainSizer->Add(new wxStaticLine(this, kGlobalSearchDialogStaticId, wxDefaultPosition, wxDefaultSize,
                                    wxLI_HORIZONTAL),
                   0, wxEXPAND | wxALL, border);
    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(buttonRow, 0, wxEXPAND | wxALL, border);
    buttonRow->AddStretchSpacer();
    // The id matters beyond the table: OnCharHook looks this button up by wxID_CANCEL when Escape
    // is pressed.
    wxButton* close = new wxButton(this, wxID_CANCEL, _("Close"));
    GlobalSearchDialogSetTip(close, _("Click to close this dialog."));
    buttonRow->Add(close, 0, wxALL, border);
    wxButton* help = new wxButton(this, wxID_HELP, _("&Help"));
    GlobalSearchDialogSetTip(help, _("Click for more help."));
    buttonRow->Add(help, 0, wxALL, border);

    CreateResultsImages();
    // These column indexes are used again in GlobalSearchDialogComesBefore, FillResults and
    // SortResults; a column added or moved here has to change there too.
    m_resultsList->InsertColumn(0, _("Result"), wxLIST_FORMAT_RIGHT, wxScaleForDPI(60, this));
    m_resultsList->InsertColumn(1, _("Context"), wxLIST_FORMAT_LEFT, wxScaleForDPI(250, this));
    m_resultsList->InsertColumn(2, _("Category"), wxLIST_FORMAT_LEFT, wxScaleForDPI(100, this));
    m_resultsList->InsertColumn(3, _("Subcategory"), wxLIST_FORMAT_LEFT, wxScaleForDPI(100, this));
    // Runs only now because it fills the area tree, which has to exist by then.
    SetupCategories();
    if (!m_initialSearchText.empty())
        m_searchField->SetValue(m_initialSearchText);
    // The tags field starts hidden and appears once a tag is chosen. The tags button is hidden
    // altogether when the manager does not use tags.
    m_searchRow->Hide(m_tagsField);
    if (!m_manager || !m_manager->UsesTags())
        m_searchRow->Hide(m_tagsButton);
}

void wxGlobalSearchDialog::CreateResultsImages()
{
    const wxSize size = wxGetBestIconSize(wxScaleSizeForDPI(wxSize(16, 16), this));
    m_images.Create(size);
    wxMultiSizeBitmap art(wxART_NORMAL_FILE, wxMSB_SOURCE_ART, 16, 24, 32, 48, 64, 128);
    wxIcon icon = art.GetIconForWindow(wxSize(16, 16), this);
    // Row pictures count from index 0, so the default picture must hold it even when the art is missing.
    if (!icon.IsOk())
    {
        wxBitmap blank(size.x, size.y);
        icon.CopyFromBitmap(blank);
    }
    // This must be the first picture added, since GetResultImage returns 0 for hits that have no
    // icon of their own.
    m_images.AddIcon(wxT("notebook"), icon);
    // SetImageList leaves ownership of the image list with m_images, whereas AssignImageList would
    // hand it to the control.
    m_resultsList->SetImageList(m_images.GetImageList(), wxIMAGE_LIST_SMALL);
}

void wxGlobalSearchDialog::AddHandler(wxGlobalSearchHandler* handler)
{
    // The handler is not shown in the area tree by this call; if the window is already created,
    // SetupCategories has to run again.
    if (wxGlobalSearchManager* manager = GetManager())
        manager->AddHandler(handler);
}

void wxGlobalSearchDialog::SetConfig(wxConfigBase* config)
{
    if (wxGlobalSearchManager* manager = GetManager())
        manager->SetConfig(config);
}

void wxGlobalSearchDialog::SetSearchText(const wxString& text)
{
    // The text is kept as well as shown, so that a call before Create still reaches the field.
    m_initialSearchText = text;
    if (m_searchField)
        m_searchField->SetValue(text);
}

void wxGlobalSearchDialog::SetupCategories()
{
    wxGlobalSearchManager* manager = GetManager();
    if (!manager)
        return;
    const wxList& handlers = manager->GetHandlers();
    for (wxList::compatibility_iterator node = handlers.GetFirst(); node; node = node->GetNext())
        static_cast<wxGlobalSearchHandler*>(node->GetData())->SetWindow(this);
    // InitCategories below switches every area back on, so changes the user has made must be in
    // the configuration first; LoadOptions then brings them back. Without a configuration neither
    // call does anything, and all areas end up enabled.
    if (m_optionsChanged)
        manager->SaveOptions();
    for (wxList::compatibility_iterator node = handlers.GetFirst(); node; node = node->GetNext())
        static_cast<wxGlobalSearchHandler*>(node->GetData())->InitCategories();
    manager->LoadOptions();
    if (!m_areasTree)
        return;

    m_areasTree->DeleteAllItems();
    const wxTreeItemId root = m_areasTree->AddCheckRoot(_("Categories"), false);
    for (wxList::compatibility_iterator node = handlers.GetFirst(); node; node = node->GetNext())
    {
        wxGlobalSearchHandler* handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
        wxArrayString categories;
        handler->GetCategories(categories);
        for (const wxString& category : categories)
        {
            // The tree shows the translated name but carries the untranslated one as extra text.
            // Handlers and configuration entries are matched by that untranslated name, so it is
            // the one to pass on.
            const wxTreeItemId item = m_areasTree->AppendCheckItem(root, wxGetTranslation(category), category,
                                                                   handler->IsCategoryEnabled(category));
            wxArrayString subcategories;
            handler->GetSubcategories(category, subcategories);
            for (const wxString& subcategory : subcategories)
                m_areasTree->AppendCheckItem(item, wxGetTranslation(subcategory), subcategory,
                                             handler->IsSubcategoryEnabled(category, subcategory));
            if (!subcategories.IsEmpty())
                m_areasTree->Expand(item);
        }
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_areasTree->GetFirstChild(root, cookie); child.IsOk();
         child = m_areasTree->GetNextChild(root, cookie))
        m_areasTree->Expand(child);
}

void wxGlobalSearchDialog::OnAreaChecked(wxCheckTreeEvent& event)
{
    m_optionsChanged = true;
    wxCheckTreeItemData* data = m_areasTree->GetCheckItemData(event.GetItem());
    wxGlobalSearchManager* manager = GetManager();
    if (!data || !manager)
        return;
    // The tick already has its new value when this event arrives, so it is read and not inverted.
    const bool checked = data->IsChecked();
    const wxTreeItemId parent = m_areasTree->GetItemParent(event.GetItem());
    // An item directly under the hidden root is a category, and its tick is copied to all its
    // subcategories. Anything deeper is handled below as a subcategory.
    if (parent == m_areasTree->GetRootItem())
    {
        const wxString& category = data->GetExtraText();
        manager->SetCategoryEnabled(category, checked);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = m_areasTree->GetFirstChild(event.GetItem(), cookie); child.IsOk();
             child = m_areasTree->GetNextChild(event.GetItem(), cookie))
        {
            wxCheckTreeItemData* childData = m_areasTree->GetCheckItemData(child);
            // A child that already agrees is skipped. For the others the tree and the manager are
            // changed together, as the search follows the manager's flags and the user sees the
            // tree's.
            if (!childData || childData->IsChecked() == checked)
                continue;
            m_areasTree->SetChecked(child, checked);
            manager->SetSubcategoryEnabled(category, childData->GetExtraText(), checked);
        }
        return;
    }
    wxCheckTreeItemData* parentData = m_areasTree->GetCheckItemData(parent);
    if (!parentData)
        return;
    manager->SetSubcategoryEnabled(parentData->GetExtraText(), data->GetExtraText(), checked);
    // A ticked subcategory needs its category on as well. With a category and its areas A and B
    // all off, ticking A turns on A and the category and leaves B off. The reverse does not
    // happen: clearing the last subcategory leaves the category ticked.
    if (checked && !parentData->IsChecked())
    {
        m_areasTree->SetChecked(parent, true);
        manager->SetCategoryEnabled(parentData->GetExtraText(), true);
    }
}

bool wxGlobalSearchDialog::TransferDataToWindow()
{
    if (m_manager)
    {
        // The members must be set before the base call, because its validators copy them into the
        // boxes.
        const int options = m_manager->GetOptions();
        m_matchCase = (options & wxGLOBAL_SEARCH_MATCH_CASE) != 0;
        m_wholeWord = (options & wxGLOBAL_SEARCH_WHOLE_WORD) != 0;
        m_requireAllTags = (options & wxGLOBAL_SEARCH_ALL_TAGS) != 0;
    }
    return wxDialog::TransferDataToWindow();
}

bool wxGlobalSearchDialog::TransferDataFromWindow()
{
    // The base call comes first here, since its validators fill m_matchCase and m_wholeWord from
    // the boxes.
    const bool transferred = wxDialog::TransferDataFromWindow();
    if (m_manager)
        m_manager->SetOptions((m_matchCase ? wxGLOBAL_SEARCH_MATCH_CASE : 0) |
                              (m_wholeWord ? wxGLOBAL_SEARCH_WHOLE_WORD : 0) |
                              (m_tagsField && !m_tagsField->GetValue().empty() ? wxGLOBAL_SEARCH_MATCH_TAGS : 0) |
                              (m_requireAllTags ? wxGLOBAL_SEARCH_ALL_TAGS : 0));
    return transferred;
}

bool wxGlobalSearchDialog::DoSearch()
{
    // Handling pending events below can bring in another search request while this one is under
    // way; it is refused here.
    if (m_searching)
        return false;
    m_searching = true;
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    // Repaints now, because the search runs on this same thread and nothing is redrawn until it
    // returns.
    Update();
    wxBusyCursor busy;
    // Brings the boxes and tags into the manager's options; without it the search would run with
    // the options of the last transfer.
    TransferDataFromWindow();
    const wxString text = m_searchField ? m_searchField->GetValue() : wxString();
    const wxArrayString tags = GetTags();
    bool found = false;
    // An empty text starts no search: the old rows and the old status line stay and the result is
    // false.
    if (!text.empty() && m_manager)
    {
        // The rows point at the results the search is about to delete.
        m_resultsList->DeleteAllItems();
        found = m_manager->Search(text, tags, m_manager->GetOptions(), this);
        // True means that the search ran, not that it found something; a search without hits also
        // gets here and reports "No results found."
        if (found)
        {
            FillResults();
            // The rows were filled in the order of their numbers, so the column the user last
            // sorted by is applied again.
            SortResults();
            const size_t count = m_manager->GetResultCount();
            m_statusText->SetLabel(count == 0   ? _("No results found.")
                                   : count == 1 ? _("1 result found.")
                                                : wxString::Format(_("%d results found."), int(count)));
            // The status line changes its width with its text and has to be placed anew.
            Layout();
        }
    }
    // Every path after the flag was set must come through here, or later searches would be
    // refused.
    m_searching = false;
    return found;
}

void wxGlobalSearchDialog::FillResults()
{
    m_resultsList->DeleteAllItems();
    long row = 0;
    const wxList& results = m_manager->GetResults();
    for (wxList::compatibility_iterator node = results.GetFirst(); node; node = node->GetNext(), row++)
    {
        wxGlobalSearchItem* item = static_cast<wxGlobalSearchItem*>(node->GetData());
        // Inserting sets the first column and the picture; the further columns can be set only
        // once the row exists.
        m_resultsList->InsertItem(row, wxString::Format(wxT("%d"), item->GetNumber()), GetResultImage(*item));
        // This pointer is how the row leads back to its hit. The row number would not do, because
        // sorting puts other hits in the same row.
        m_resultsList->SetItemPtrData(row, wxUIntPtr(item));
        m_resultsList->SetItem(row, 1, item->GetContext());
        m_resultsList->SetItem(row, 2, item->GetCategory());
        m_resultsList->SetItem(row, 3, item->GetSubcategory());
        item->SetRow(int(row));
    }
}

int wxGlobalSearchDialog::GetResultImage(const wxGlobalSearchItem& item)
{
    const wxString& category = item.GetCategory();
    const wxString& subcategory = item.GetSubcategory();
    wxGlobalSearchHandler* handler = nullptr;
    // The loop stops at the first handler that claims the category, the same choice the manager
    // makes when it shows a hit.
    for (wxList::compatibility_iterator node = m_manager->GetHandlers().GetFirst(); node && !handler;
         node = node->GetNext())
        if (static_cast<wxGlobalSearchHandler*>(node->GetData())->HasCategory(category))
            handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
    if (!handler)
        return 0;
    const int size = m_images.GetImageSize().x;
    wxString name;
    // A subcategory's icon takes precedence over its category's. Icons are fetched on first use
    // and kept by name: the first hit in "Notes/Ideas" adds the picture, later ones find its
    // index.
    if (handler->HasSubcategoryIcon(category, subcategory))
    {
        name = category + wxT("/") + subcategory;
        if (m_images.GetImageIndex(name) < 0)
            m_images.AddIcon(name, handler->GetSizedSubcategoryIcon(category, subcategory, size));
    }
    else if (handler->HasCategoryIcon(category))
    {
        name = category;
        if (m_images.GetImageIndex(name) < 0)
            m_images.AddIcon(name, handler->GetSizedCategoryIcon(category, size));
    }
    else
        return 0;
    // An empty picture leaves the row without one.
    return m_images.GetImageIndex(name);
}

void wxGlobalSearchDialog::SortResults()
{
    // Reads the hits back from the rows and not from the manager, so the order now on screen is
    // the starting point.
    const int count = m_resultsList->GetItemCount();
    std::vector<wxGlobalSearchItem*> items;
    items.reserve(size_t(count));
    for (int row = 0; row < count; row++)
        items.push_back(GlobalSearchDialogRowItem(m_resultsList, row));
    const int column = m_sortColumn;
    // Being stable, the sort keeps the present order among equals: sorting by context and then by
    // category gives categories with their hits still in context order.
    std::stable_sort(items.begin(), items.end(), [column](const wxGlobalSearchItem* a, const wxGlobalSearchItem* b) {
        return GlobalSearchDialogComesBefore(a, b, column);
    });
    // Writes the rows again in the new order; the pictures follow their items.
    for (int row = 0; row < count; row++)
    {
        wxGlobalSearchItem* item = items[size_t(row)];
        m_resultsList->SetItem(row, 0, wxString::Format(wxT("%d"), item->GetNumber()), GetResultImage(*item));
        m_resultsList->SetItemPtrData(row, wxUIntPtr(item));
        m_resultsList->SetItem(row, 1, item->GetContext());
        m_resultsList->SetItem(row, 2, item->GetCategory());
        m_resultsList->SetItem(row, 3, item->GetSubcategory());
        // Keeps the row stored in the item in step with where the hit is now shown.
        item->SetRow(row);
    }
}

void wxGlobalSearchDialog::FocusSearchText()
{
    if (!m_searchField)
        return;
    m_searchField->SetFocus();
    // With the old text selected, typing replaces it.
    m_searchField->SelectAll();
}

void wxGlobalSearchDialog::LoadOptions()
{
    if (m_manager)
        m_manager->LoadOptions();
}

void wxGlobalSearchDialog::SaveOptionsIfChanged()
{
    // Nothing is written until the user has changed an area or an option box.
    if (m_manager && m_optionsChanged)
        m_manager->SaveOptions();
}

wxArrayString wxGlobalSearchDialog::GetTags() const
{
    // The text field is the only record of the chosen tags; they are read from it each time, so
    // typing in the field and using the menu have the same effect.
    return m_tagsField ? wxStringToArrayTrimmed(m_tagsField->GetValue(), wxT(",")) : wxArrayString();
}

void wxGlobalSearchDialog::SetTags(const wxArrayString& tags)
{
    if (m_tagsField)
        m_tagsField->SetValue(wxJoinStrings(tags, wxT(",")));
}

void wxGlobalSearchDialog::RememberGeometry()
{
    GetPosition(&m_rememberedX, &m_rememberedY);
    GetSize(&m_rememberedWidth, &m_rememberedHeight);
}

int wxGlobalSearchDialog::GetFirstSelectedRow() const
{
    // Gives -1 when nothing is selected. The list allows several selected rows, and the topmost
    // one counts.
    return int(m_resultsList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void wxGlobalSearchDialog::SelectAndShowRow(int row)
{
    // Clears every selected row first, because ShowSelectedResult takes the topmost. With rows 2
    // and 5 selected, Next goes to row 3; if row 2 stayed selected, it would be shown again
    // instead.
    for (long selected = m_resultsList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected != -1;
         selected = m_resultsList->GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        m_resultsList->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    // The last argument is the mask: only the selected state is touched, not the row's other
    // states.
    m_resultsList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ShowSelectedResult();
}

void wxGlobalSearchDialog::ShowSelectedResult()
{
    const int row = GetFirstSelectedRow();
    if (row < 0 || !m_manager)
        return;
    // The hit is shown and selected where it lies; the keys stay with this window while it is in front.
    qmFindWindowKeepsKeys keys(this);
    // The guard object above has to live until GoToItem returns, so it is a named local; a
    // temporary would already be gone by this call.
    if (wxGlobalSearchItem* item = GlobalSearchDialogRowItem(m_resultsList, row))
        m_manager->GoToItem(*item);
}

void wxGlobalSearchDialog::HideByUser()
{
    // Geometry is recorded only from a visible window, so hiding it a second time does not
    // overwrite the remembered values.
    if (IsShown())
        RememberGeometry();
    Hide();
}

void wxGlobalSearchDialog::OnCloseWindow(wxCloseEvent&)
{
    // The event is not skipped, so the default close handling does not follow: the window is only
    // hidden and keeps its rows.
    HideByUser();
}

void wxGlobalSearchDialog::OnClose(wxCommandEvent&)
{
    if (IsShown())
    {
        RememberGeometry();
        SetFocus();
    }
    Hide();
}

void wxGlobalSearchDialog::OnCharHook(wxKeyEvent& event)
{
    // The search entry takes Escape for itself (it clears the text), and a modeless dialog has no
    // default answer to Escape: the window closes as its Close button would close it.
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
    {
        // Other keys, and Escape with a modifier, must be skipped here, or they would never reach
        // the control that has the focus.
        event.Skip();
        return;
    }
    // Sent as a click on the Close button through the normal event chain, so a derived dialog that
    // handles wxID_CANCEL itself sees Escape as well.
    wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
    close.SetEventObject(FindWindow(wxID_CANCEL));
    GetEventHandler()->ProcessEvent(close);
}

void wxGlobalSearchDialog::OnHelp(wxCommandEvent& event)
{
    event.Skip();
}

void wxGlobalSearchDialog::OnResultActivated(wxListEvent&)
{
    ShowSelectedResult();
}

void wxGlobalSearchDialog::OnColumnClick(wxListEvent& event)
{
    // A negative column falls back to sorting by number. Clicking the same heading again does not
    // reverse the order.
    m_sortColumn = event.GetColumn() < 0 ? 0 : event.GetColumn();
    wxBusyCursor busy;
    SortResults();
}

void wxGlobalSearchDialog::OnOptionBox(wxCommandEvent&)
{
    // Only marks that there is something to save; the new value is read from the box when data is
    // transferred.
    m_optionsChanged = true;
}

void wxGlobalSearchDialog::OnSearch(wxCommandEvent&)
{
    DoSearch();
}

void wxGlobalSearchDialog::OnUpdateSearch(wxUpdateUIEvent& event)
{
    event.Enable(m_searchField && !m_searchField->GetValue().empty());
}

void wxGlobalSearchDialog::OnTagsButton(wxCommandEvent&)
{
    wxTagTypeList* tags = m_manager ? m_manager->GetTagTypes() : nullptr;
    if (!tags || !m_manager->UsesTags())
        return;
    // Sorts the manager's own list, not a copy, so OnToggleTag later finds the tags in the order
    // shown in the menu.
    tags->SortByName();
    wxMenu menu;
    menu.Append(ID_CLEAR_TAGS, _("&Clear All Tags"));
    menu.AppendCheckItem(ID_REQUIRE_ALL_TAGS, _("&Require All Tags"));
    menu.Check(ID_REQUIRE_ALL_TAGS, m_requireAllTags);
    const wxArrayString names = GlobalSearchDialogTagNames(*tags);
    if (!names.IsEmpty())
        menu.AppendSeparator();
    // The id encodes the position: the third tag gets ID_FIRST_TAG + 2, and OnToggleTag subtracts
    // ID_FIRST_TAG to get 2 back.
    for (size_t i = 0; i < names.GetCount(); i++)
        menu.Append(ID_FIRST_TAG + int(i), wxControl::EscapeMnemonics(names[i])); // a tag's name as it stands
    // GetRect is relative to the dialog, which is also what PopupMenu expects, so the menu opens
    // just below the button. The call returns once the menu is closed, so the menu can live on the
    // stack.
    const wxRect button = m_tagsButton->GetRect();
    PopupMenu(&menu, button.GetLeft(), button.GetBottom() + 2);
}

void wxGlobalSearchDialog::OnUpdateTagsButton(wxUpdateUIEvent& event)
{
    event.Enable(m_manager && m_manager->GetTagTypes());
}

void wxGlobalSearchDialog::OnFirst(wxCommandEvent&)
{
    if (m_resultsList->GetItemCount() > 0)
        SelectAndShowRow(0);
}

void wxGlobalSearchDialog::OnUpdateHasRows(wxUpdateUIEvent& event)
{
    event.Enable(m_resultsList->GetItemCount() > 0);
}

void wxGlobalSearchDialog::OnPrevious(wxCommandEvent&)
{
    const int row = GetFirstSelectedRow();
    // Row 0 has nothing before it, and with no selection the row is -1, so both cases do nothing.
    if (row >= 1)
        SelectAndShowRow(row - 1);
}

void wxGlobalSearchDialog::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    event.Enable(GetFirstSelectedRow() > 0);
}

void wxGlobalSearchDialog::OnNext(wxCommandEvent&)
{
    const int row = GetFirstSelectedRow();
    // With five rows the last is row 4, and 4 < 4 fails, so Next stops there and does not wrap.
    // Without a selection it does nothing; First and Last work without one.
    if (row >= 0 && row < m_resultsList->GetItemCount() - 1)
        SelectAndShowRow(row + 1);
}

void wxGlobalSearchDialog::OnUpdateNext(wxUpdateUIEvent& event)
{
    const int row = GetFirstSelectedRow();
    event.Enable(row >= 0 && row < m_resultsList->GetItemCount() - 1);
}

void wxGlobalSearchDialog::OnLast(wxCommandEvent&)
{
    if (m_resultsList->GetItemCount() > 0)
        SelectAndShowRow(m_resultsList->GetItemCount() - 1);
}

void wxGlobalSearchDialog::OnGo(wxCommandEvent&)
{
    ShowSelectedResult();
}

void wxGlobalSearchDialog::OnUpdateGo(wxUpdateUIEvent& event)
{
    event.Enable(GetFirstSelectedRow() >= 0);
}

void wxGlobalSearchDialog::OnClearTags(wxCommandEvent&)
{
    // An empty field also switches tag matching off at the next search, through
    // TransferDataFromWindow.
    m_tagsField->Clear();
    UpdateTagsFieldShown();
}

void wxGlobalSearchDialog::OnRequireAllTags(wxCommandEvent&)
{
    // No control holds this choice: the menu shows the member's value when it opens, and the
    // manager learns of it at the next transfer.
    m_requireAllTags = !m_requireAllTags;
}

void wxGlobalSearchDialog::OnToggleTag(wxCommandEvent& event)
{
    wxTagTypeList* tags = m_manager ? m_manager->GetTagTypes() : nullptr;
    if (!tags)
        return;
    const wxArrayString names = GlobalSearchDialogTagNames(*tags);
    const int index = event.GetId() - ID_FIRST_TAG;
    // Guards the lookup in case the tag list has become shorter than the id suggests.
    if (index < 0 || size_t(index) >= names.GetCount())
        return;
    wxArrayString chosen = GetTags();
    // Choosing a tag again takes it out. With red and blue in the field, choosing red leaves blue,
    // and choosing green then gives blue and green. Case is compared, so "Red" typed by hand is
    // not the tag "red".
    const int found = chosen.Index(names[size_t(index)], true);
    if (found != wxNOT_FOUND)
        chosen.RemoveAt(size_t(found));
    else
        chosen.Add(names[size_t(index)]);
    SetTags(chosen);
    UpdateTagsFieldShown();
}

void wxGlobalSearchDialog::UpdateTagsFieldShown()
{
    const bool hasTags = !GetTags().IsEmpty();
    // The layout is redone only when the field has to appear or disappear, not at every change of
    // tags.
    if (hasTags != m_tagsField->IsShown())
    {
        m_searchRow->Show(m_tagsField, hasTags);
        Layout();
    }
}

wxIMPLEMENT_DYNAMIC_CLASS(qmGlobalSearchDialog, wxGlobalSearchDialog);

wxBEGIN_EVENT_TABLE(qmGlobalSearchDialog, wxGlobalSearchDialog)
    EVT_BUTTON(wxID_HELP, qmGlobalSearchDialog::OnHelpButton)
wxEND_EVENT_TABLE()

void qmGlobalSearchDialog::OnHelpButton(wxCommandEvent&)
{
    // This class's event table is searched before the base's, and the event is not skipped, so
    // OnHelp in the base does not run. Without a project manager the button does nothing.
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->ShowHelpTopic(wxT("1111"), this);
}
