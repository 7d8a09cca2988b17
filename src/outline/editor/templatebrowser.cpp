/*
 * Lets the writer pick an existing project file as the template for a new project and tick the
 * parts to take over. The dialog shows one page per templates folder and one for a folder of the
 * writer's choice. A page reaches the dialog through a file-wide pointer to the open browser,
 * which therefore has to be set before the pages are filled. Selecting a file loads it as a
 * preview document, from which the description and the tree of parts are made. On OK the ticked
 * parts are gathered into a selection, and the chooser function copies it and the path out to the
 * wizard.
 */
#include "outline/editor/templatebrowser.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/checktreectrl.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/reports/templatereport.h"
#include "outline/structure/newprojectwizard.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>

namespace
{
// The pages find their dialog through this pointer instead of their window parents. It does not
// own the dialog, and it is null while no browser exists.
qmPlotweaveTemplateDialog* g_openTemplateBrowser = nullptr;

// A parts-tree item's component; items without one add nothing to the selection.
class TemplateBrowserPartData : public wxCheckTreeItemData
{
public:
    explicit TemplateBrowserPartData(const qmPlotweaveDocumentComponent& component) : m_component(component) {}
    const qmPlotweaveDocumentComponent& GetComponent() const { return m_component; }

private:
    // Held by value, because the component passed in is a local of TemplateBrowserAddPart.
    qmPlotweaveDocumentComponent m_component;
};

wxTreeItemId TemplateBrowserAddPart(wxCheckTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label,
                                    int kind, const wxString& sheetName = wxEmptyString,
                                    const wxString& tableName = wxEmptyString)
{
    qmPlotweaveDocumentComponent component(kind, sheetName);
    component.SetTableName(tableName);
    auto* data = new TemplateBrowserPartData(component);
    // An invalid parent makes the item the root of the tree, which BuildPartsTree uses for "All".
    // The tree owns the item data from here on, so nothing in this code deletes it.
    if (!parent.IsOk())
        return tree->AddCheckRoot(label, true, data);
    return tree->AppendCheckItem(parent, label, true, data);
}

void TemplateBrowserCollectChecked(wxCheckTreeCtrl* tree, const wxTreeItemId& item,
                                   qmPlotweaveComponentSelection& selection)
{
    // Goes depth first and visits the children whatever the state of the item itself, so a ticked
    // part below an unticked one is still collected.
    auto* data = dynamic_cast<TemplateBrowserPartData*>(tree->GetItemData(item));
    if (data && data->IsChecked())
    {
        // The selection gets a component of its own, since the one in the tree goes away with its
        // item.
        auto* component = new qmPlotweaveDocumentComponent(data->GetComponent());
        component->SetSelected(true);
        selection.AddComponent(component);
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        TemplateBrowserCollectChecked(tree, child, selection);
}

bool TemplateBrowserShowToolTips()
{
    return qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/ShowToolTips"), true);
}

// The wizard's chooser: the browser over the wizard, starting at the path given.
bool TemplateBrowserChoose(wxWindow* parent, wxString& path, qmPlotweaveComponentSelection& selection)
{
    // The path works both ways: it comes in as the file to preselect and is overwritten only on
    // OK. After Cancel both the path and the selection are as the caller passed them.
    qmPlotweaveTemplateDialog dialog(path, parent, wxID_ANY, _("Plotweave Template"), wxDefaultPosition,
                                     wxSize(800, 500), wxDEFAULT_DIALOG_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetChosenPath();
    selection.Copy(dialog.GetSelection());
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The dialog

wxBEGIN_EVENT_TABLE(qmPlotweaveTemplateDialog, wxDialog)
    EVT_CHECKTREE_ITEM_TOGGLED(wxID_ANY, qmPlotweaveTemplateDialog::OnPartChecked)
    EVT_BUTTON(qmPlotweaveTemplateDialog::ID_HELP, qmPlotweaveTemplateDialog::OnHelp)
wxEND_EVENT_TABLE()

qmPlotweaveTemplateDialog::qmPlotweaveTemplateDialog(const wxString& chosenPath, wxWindow* parent, wxWindowID id,
                                                     const wxString& title, const wxPoint& pos, const wxSize& size,
                                                     long style)
    : m_chosenPath(chosenPath)
{
    // Has to precede AddTemplatePages: while this constructor is still running, FillTemplateList
    // asks the pointer for the chosen path and calls LoadTemplate through it.
    g_openTemplateBrowser = this;
    // The extra styles are set before Create, because the context help button has to be known when
    // the window is made.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, title, pos, size, style | wxRESIZE_BORDER, wxT("dialog"));
    CreateControls();
    AddTemplatePages();
    Centre(wxBOTH);
}

qmPlotweaveTemplateDialog::~qmPlotweaveTemplateDialog()
{
    // A browser made later may have taken over the pointer, and its entry must survive the end of
    // this one.
    if (g_openTemplateBrowser == this)
        g_openTemplateBrowser = nullptr;
    // The dialog owns the preview document; without a loaded template the pointer is null and the
    // delete does nothing.
    delete m_previewDocument;
    m_selection.Clear();
}

qmPlotweaveTemplateDialog* qmPlotweaveTemplateDialog::GetOpenBrowser()
{
    return g_openTemplateBrowser;
}

void qmPlotweaveTemplateDialog::SetHelpTexts(wxWindow* window, const wxString& text)
{
    // The help text serves the context help and is set in either case; the tooltip depends on the
    // user's setting.
    window->SetHelpText(text);
    if (TemplateBrowserShowToolTips())
        window->SetToolTip(text);
}

void qmPlotweaveTemplateDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);

    m_book = new wxNotebook(this, ID_BOOK, wxDefaultPosition, wxDefaultSize);
    m_book->SetMinSize(wxSize(300, 300));
    SetHelpTexts(m_book, _("Allows selection from groups of templates or arbitrary files."));
    row->Add(m_book, 1, wxEXPAND | wxALL, 5);

    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxEXPAND | wxALL, 0);
    m_descriptionWindow = new wxHtmlWindow(this, ID_DESCRIPTION, wxDefaultPosition, wxSize(200, 150), wxBORDER_THEME);
    m_descriptionWindow->SetBorders(5);
    SetHelpTexts(m_descriptionWindow, _("Shows a description of the selected template."));
    column->Add(m_descriptionWindow, 1, wxEXPAND | wxALL, 5);
    m_partsTree = new wxCheckTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(200, 150), wxTR_HAS_BUTTONS);
    column->Add(m_partsTree, 1, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    SetHelpTexts(ok, _("Confirms the changes on this dialog."));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    SetHelpTexts(cancel, _("Cancels the changes on this dialog"));
    buttons->Add(cancel, 0, wxALL, 5);
    auto* help = new wxButton(this, ID_HELP, _("&Help"));
    SetHelpTexts(help, _("Shows online help for this dialog."));
    buttons->Add(help, 0, wxALL, 5);

    SetSizer(top);
    // No template is loaded yet, so the help page is shown and the tree gets just the general
    // parts. AddTemplatePages may replace both right afterwards, when a page finds the path the
    // dialog was opened with.
    m_descriptionWindow->SetPage(GetHelpPage());
    BuildPartsTree();
}

wxString qmPlotweaveTemplateDialog::GetHelpPage()
{
    return _("<H3>Template browser</H3><br>"
             "Please select a template group, and a template. The <b>General</b> group contains files in the "
             "Templates folder,<br>"
             "and any folders under Templates are shown as further groups.<p><br>"
             "The <b>Custom location</b> group allows you to use arbitrary<br>"
             "Plotweave files as templates, at arbitrary locations.<br>");
}

wxString qmPlotweaveTemplateDialog::GetTemplatesFolder()
{
    // With settings present their folder is returned as it stands, even if empty; AddTemplatePages
    // checks for that. The folder under the user data is used only when there are no settings.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        return settings->GetProjectTemplateDir();
    wxString folder;
    wxGetUserDataFolder(folder, wxEmptyString, false, false);
    return folder + wxT("/Templates");
}

void qmPlotweaveTemplateDialog::AddTemplatePages()
{
    // The root becomes "General" and each direct subfolder a page of its own. A root with the
    // folders Poems and Drama gives General, Drama, Poems and finally Custom location. Without a
    // usable root only the last page is made.
    const wxString root = GetTemplatesFolder();
    std::vector<std::pair<wxString, wxString>> groups; // label, folder
    if (!root.empty() && wxDirExists(root))
    {
        groups.emplace_back(_("General"), root);
        // The listing of a folder comes in no defined order here: sorted names keep the pages stable.
        wxArrayString names;
        wxDir dir(root);
        wxString name;
        // A folder that cannot be opened makes the condition false at once, which leaves the names
        // empty. Hidden folders are listed too.
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            names.Add(name);
        names.Sort();
        for (const wxString& sub : names)
            groups.emplace_back(sub, root + wxT("/") + sub);
    }

    // Stays -1 until a page reports that it holds the chosen file. The page is added before it is
    // filled, so its index is the page count less one: 2 for the third page. If several pages show
    // the same folder, the last one wins.
    int chosenPage = -1;
    for (const auto& group : groups)
    {
        auto* panel = new qmPlotweaveTemplatePanel(false, group.second, m_book);
        m_book->AddPage(panel, group.first, m_book->GetPageCount() == 0);
        if (panel->FillTemplateList())
            chosenPage = static_cast<int>(m_book->GetPageCount()) - 1;
    }
    const wxString customFolder = qmGetPlotweaveServices().ReadSettingString(wxT("Files/CustomTemplateFolder"),
                                                                             wxEmptyString);
    auto* custom = new qmPlotweaveTemplatePanel(true, customFolder, m_book);
    m_book->AddPage(custom, _("Custom location"), false);
    if (custom->FillTemplateList())
        chosenPage = static_cast<int>(m_book->GetPageCount()) - 1;
    // The custom page is added in every case, so there is a page 0 to fall back on.
    m_book->SetSelection(chosenPage >= 0 ? chosenPage : 0);
}

void qmPlotweaveTemplateDialog::BuildPartsTree()
{
    // Built anew for each loaded template, so ticks made for the previous one are not carried
    // over.
    m_partsTree->DeleteAllItems();
    const wxTreeItemId all = TemplateBrowserAddPart(m_partsTree, wxTreeItemId(), _("All"), qmCOMPONENT_ALL);
    const wxTreeItemId sheets = TemplateBrowserAddPart(m_partsTree, all, _("Sheets"), qmCOMPONENT_SHEETS);
    const wxTreeItemId data = TemplateBrowserAddPart(m_partsTree, all, _("Data"), qmCOMPONENT_DATA);
    TemplateBrowserAddPart(m_partsTree, all, _("Stylesheet"), qmCOMPONENT_STYLESHEET);
    TemplateBrowserAddPart(m_partsTree, all, _("Project Notes"), qmCOMPONENT_PROJECT_NOTES);
    TemplateBrowserAddPart(m_partsTree, all, _("Appearance"), qmCOMPONENT_APPEARANCE);
    if (m_previewDocument)
    {
        const qmPlotweaveSheets& list = m_previewDocument->GetSheets();
        for (int i = 0; i < list.GetCount(); i++)
        {
            const wxString name = list.GetSheet(i)->GetName();
            // The cards are an item below their sheet, so that a sheet can be taken with its cards
            // unticked. The sheet's name goes into both components, as the label "Cards" does not
            // tell which sheet is meant.
            const wxTreeItemId sheet = TemplateBrowserAddPart(m_partsTree, sheets, name, qmCOMPONENT_SHEET, name);
            TemplateBrowserAddPart(m_partsTree, sheet, _("Cards"), qmCOMPONENT_CARDS, name);
        }
        wxArrayString tables;
        m_previewDocument->GetTableNames(tables, wxEmptyString);
        for (const wxString& table : tables)
            TemplateBrowserAddPart(m_partsTree, data, table, qmCOMPONENT_TABLE, wxEmptyString, table);
    }
    m_partsTree->ExpandAll();
}

wxString qmPlotweaveTemplateDialog::DescribeTemplate(qmPlotweaveDocument* document)
{
    qmPlotweaveTemplateReport report(wxEmptyString, wxEmptyString);
    wxString text;
    // HTML, because the text goes straight into the wxHtmlWindow.
    report.DescribeProject(text, document, qmREPORT_KIND_HTML, 0);
    return text;
}

void qmPlotweaveTemplateDialog::LoadTemplate(const wxString& path)
{
    // The file is read into a fresh document, so the current preview stays usable until the load
    // has succeeded.
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    document->SetFilename(path, false);
    if (document->LoadFile(path))
    {
        m_descriptionWindow->SetPage(DescribeTemplate(document));
        // The old preview is freed before the pointer moves on. BuildPartsTree comes last, because
        // it reads the sheets and tables from m_previewDocument.
        delete m_previewDocument;
        m_previewDocument = document;
        BuildPartsTree();
    }
    else
        delete document;
    m_chosenPath = path;
}

void qmPlotweaveTemplateDialog::ClearTemplate()
{
    m_descriptionWindow->SetPage(GetHelpPage());
    m_chosenPath.clear();
}

bool qmPlotweaveTemplateDialog::TransferDataFromWindow()
{
    // wxDialog calls this when OK is pressed, before ShowModal returns, so the selection is ready
    // when TemplateBrowserChoose copies it. It is cleared first, or a second call would add the
    // same parts again.
    m_selection.Clear();
    const wxTreeItemId root = m_partsTree->GetRootItem();
    if (root.IsOk())
        TemplateBrowserCollectChecked(m_partsTree, root, m_selection);
    return true;
}

void qmPlotweaveTemplateDialog::OnPartChecked(wxCheckTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    // A tick or its removal spreads to everything below the item, but only a tick spreads upwards.
    // Ticking "Cards" also ticks its sheet, "Sheets" and "All"; unticking it leaves those three
    // alone, since other parts below them may still be wanted.
    const bool checked = event.GetChecked();
    m_partsTree->CheckDescendants(item, checked);
    if (checked)
        m_partsTree->CheckAncestors(item, true);
}

void qmPlotweaveTemplateDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    // The browser's help is its own page; it is shown until a template is chosen again.
    m_descriptionWindow->SetPage(GetHelpPage());
}

// ---------------------------------------------------------------------------------------------------
// The pages

wxBEGIN_EVENT_TABLE(qmPlotweaveTemplatePanel, wxPanel)
    EVT_BUTTON(qmPlotweaveTemplatePanel::ID_BROWSE, qmPlotweaveTemplatePanel::OnBrowseClick)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, qmPlotweaveTemplatePanel::OnTemplateSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, qmPlotweaveTemplatePanel::OnTemplateDeselected)
wxEND_EVENT_TABLE()

qmPlotweaveTemplatePanel::qmPlotweaveTemplatePanel(bool custom, const wxString& folder, wxWindow* parent,
                                                   wxWindowID id)
    : m_folder(folder), m_custom(custom)
{
    wxPanel::Create(parent, id, wxDefaultPosition, wxSize(200, -1), wxTAB_TRAVERSAL | wxBORDER_NONE, wxT("panel"));
    // The images have to exist before CreateControls hands them to the list.
    m_images = new wxImageList(32, 32, true);
    m_images->Add(MakeTemplateImage());
    CreateControls();
}

qmPlotweaveTemplatePanel::~qmPlotweaveTemplatePanel()
{
    // SetImageList only lends the images to the list, so this class deletes them. The list is a
    // child window and is destroyed after this body has run; it is detached first so that it does
    // not keep a dangling pointer.
    if (m_list)
        m_list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete m_images;
}

wxBitmap qmPlotweaveTemplatePanel::MakeTemplateImage()
{
    // A sheet of paper with a folded corner and three lines of text, on a masked background.
    wxBitmap bitmap(32, 32);
    {
        // The inner block ends the device context, which releases the bitmap before the mask is
        // made from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const wxPoint page[] = {{5, 1}, {21, 1}, {27, 7}, {27, 30}, {5, 30}};
        dc.SetPen(wxPen(wxColour(60, 60, 90)));
        dc.SetBrush(wxBrush(wxColour(250, 250, 235)));
        dc.DrawPolygon(5, page);
        dc.DrawLine(21, 1, 21, 7);
        dc.DrawLine(21, 7, 27, 7);
        dc.SetPen(wxPen(wxColour(90, 148, 222)));
        // Three lines, at y = 12, 18 and 24.
        for (int y = 12; y <= 24; y += 6)
            dc.DrawLine(9, y, 23, y);
    }
    // Pure white turns transparent. The page is filled with 250, 250, 235, which is not pure
    // white, so it stays visible on the background. The bitmap takes over the mask.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

void qmPlotweaveTemplatePanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (m_custom)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        top->Add(row, 0, wxEXPAND | wxALL, 5);
        row->Add(new wxStaticText(this, ID_FOLDER_LABEL, _("&Folder:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The validator ties the field to m_folder, so TransferDataToWindow shows the member's
        // current value. The field is read-only: the folder is changed through the Browse button.
        auto* folder = new wxTextCtrl(this, ID_FOLDER, wxEmptyString, wxDefaultPosition, wxSize(80, -1), wxTE_READONLY,
                                      wxGenericValidator(&m_folder));
        row->Add(folder, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(new wxButton(this, ID_BROWSE, _("&Browse...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    m_list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(200, -1),
                            wxLC_ICON | wxLC_SORT_ASCENDING | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_list->SetImageList(m_images, wxIMAGE_LIST_NORMAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 5);
    SetSizer(top);
    TransferDataToWindow();
}

// Lists the folder's template files and, when the browser's chosen path is among them, selects
// that entry and has it loaded. The result tells AddTemplatePages whether this page should be in
// front. An empty or missing folder leaves the list empty and returns false.
bool qmPlotweaveTemplatePanel::FillTemplateList()
{
    m_list->DeleteAllItems();
    if (m_folder.empty() || !wxDirExists(m_folder))
        return false;
    wxArrayString paths;
    for (const wxString& pattern : {wxString(wxT("*.pvk")), wxString(wxT("*.xml"))})
    {
        wxDir dir(m_folder);
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name))
            paths.Add(m_folder + wxT("/") + name);
    }
    paths.Sort();

    const qmPlotweaveTemplateDialog* browser = qmPlotweaveTemplateDialog::GetOpenBrowser();
    const wxString chosen = browser ? browser->GetChosenPath() : wxString();
    wxString chosenLabel;
    bool found = false;
    // While this flag is set the selection handlers return at once, so changes made to the list by
    // code are not taken for the user's.
    m_filling = true;
    for (const wxString& path : paths)
    {
        wxString label = wxFileName(path).GetFullName();
        RemoveFileExtension(label);
        m_list->InsertItem(m_list->GetItemCount(), label, 0);
        // A plain text comparison. It matches paths spelled as folder, slash and name, the form
        // that FindTemplateFile builds as well.
        if (!chosen.empty() && path == chosen)
        {
            found = true;
            chosenLabel = label;
        }
    }
    m_filling = false;
    if (found)
    {
        // The chosen file may share its label with the other kind of file; the chosen one is kept.
        const long index = m_list->FindItem(-1, chosenLabel);
        if (index != wxNOT_FOUND)
        {
            // Muted so that OnTemplateSelected does not load by label. With a.pvk and a.xml in the
            // folder, the label "a" would lead to a.pvk even when a.xml was chosen; the exact path
            // is loaded below instead.
            m_filling = true;
            m_list->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            m_filling = false;
        }
        if (qmPlotweaveTemplateDialog* open = qmPlotweaveTemplateDialog::GetOpenBrowser())
            open->LoadTemplate(chosen);
    }
    return found;
}

wxString qmPlotweaveTemplatePanel::FindTemplateFile(const wxString& label) const
{
    // The label has lost its extension, so both kinds are tried in turn, and a.pvk is found before
    // a.xml. An empty result means that neither file exists.
    for (const wxChar* extension : {wxT(".pvk"), wxT(".xml")})
    {
        const wxString path = m_folder + wxT("/") + label + extension;
        if (wxFileExists(path))
            return path;
    }
    return wxString();
}

void qmPlotweaveTemplatePanel::SelectTemplateLabel(const wxString& label)
{
    const wxString path = FindTemplateFile(label);
    qmPlotweaveTemplateDialog* browser = qmPlotweaveTemplateDialog::GetOpenBrowser();
    // The file may have gone since the list was filled; the browser then keeps what it shows.
    if (path.empty() || !browser)
        return;
    browser->LoadTemplate(path);
}

void qmPlotweaveTemplatePanel::OnTemplateSelected(wxListEvent& event)
{
    if (m_filling)
        return;
    const long index = event.GetIndex();
    if (index < 0 || index >= m_list->GetItemCount())
        return;
    SelectTemplateLabel(m_list->GetItemText(index));
}

void qmPlotweaveTemplatePanel::OnTemplateDeselected(wxListEvent& WXUNUSED(event))
{
    if (m_filling)
        return;
    if (qmPlotweaveTemplateDialog* browser = qmPlotweaveTemplateDialog::GetOpenBrowser())
        browser->ClearTemplate();
}

void qmPlotweaveTemplatePanel::OnBrowseClick(wxCommandEvent& WXUNUSED(event))
{
    wxWindow* parent = GetTopLevelParentWindow(qmPlotweaveTemplateDialog::GetOpenBrowser());
    wxDirDialog dialog(parent, _("Folder"), qmChooserStartFolder(m_folder));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The member comes first, since the field and the list are both refreshed from it. The setting
    // is the one AddTemplatePages reads, so the next browser opens its custom page on this folder.
    m_folder = dialog.GetPath();
    TransferDataToWindow();
    qmGetPlotweaveDocumentServices().WriteSettingString(wxT("Files/CustomTemplateFolder"), m_folder);
    FillTemplateList();
}

void qmInstallPlotweaveTemplateBrowser(bool install)
{
    // Registers the browser as the new project wizard's template chooser; passing false takes it
    // out again by setting null.
    qmSetPlotweaveTemplateChooser(install ? &TemplateBrowserChoose : nullptr);
}
