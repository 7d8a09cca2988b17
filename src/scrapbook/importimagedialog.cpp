#include "scrapbook/importimagedialog.h"

#include "foundation/files/streamcopy.h"
#include "controls/sunkenedge.h"
#include "foundation/kindcast.h"
#include "images/filebrowser/filebrowser.h"
#include "images/filebrowser/imagepreview.h"
#include "projects/imagehelpers.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "toolhost/applicationservices.h"
#include "toolhost/windowhelpers.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(qmImagePreviewWindow, wxWindow);
wxIMPLEMENT_DYNAMIC_CLASS(qmProjectImageBrowserWindow, wxSplitterWindow);
wxIMPLEMENT_CLASS(qmImportImageDialog, wxDialog);

namespace
{
bool ImportImageIsPictureName(const wxString& path)
{
    return !path.empty() && pmGetBitmapTypeFromFilename(path) != -1;
}

// The picture file of an image note; empty for anything else.
wxString ImportImageDocumentPicture(pmDocument* document)
{
    if (!qmDynamicCast<pmImageNoteDocument>(document) || document->GetFilename().empty())
        return wxString();
    return document->GetFullPath();
}

// Every document at or above an image note, found in one walk.
bool ImportImageCollectPictureHolders(pmDocument* document, std::unordered_set<pmDocument*>& holders)
{
    bool holds = qmDynamicCast<pmImageNoteDocument>(document) != nullptr;
    for (pmDocument* child : document->GetChildren())
        holds = ImportImageCollectPictureHolders(child, holders) || holds;
    if (holds)
        holders.insert(document);
    return holds;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// qmImagePreviewWindow

wxBEGIN_EVENT_TABLE(qmImagePreviewWindow, wxWindow)
    EVT_PAINT(qmImagePreviewWindow::OnPaint)
wxEND_EVENT_TABLE()

qmImagePreviewWindow::qmImagePreviewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxSize qmImagePreviewWindow::ScaledSize(const wxSize& pictureSize, const wxSize& clientSize)
{
    const int availableWidth = std::max(1, clientSize.x - 4);
    const int availableHeight = std::max(1, clientSize.y - 4);
    if (pictureSize.x <= 0 || pictureSize.y <= 0 ||
        (pictureSize.x <= availableWidth && pictureSize.y <= availableHeight))
        return pictureSize;
    // The smaller ratio keeps the whole picture in view whichever way it is oriented.
    const double scale = std::min(double(availableWidth) / pictureSize.x, double(availableHeight) / pictureSize.y);
    return wxSize(std::max(1, int(pictureSize.x * scale)), std::max(1, int(pictureSize.y * scale)));
}

bool qmImagePreviewWindow::LoadImage(const wxString& path)
{
    wxBusyCursor busy;
    m_bitmap = wxNullBitmap;
    wxImage image;
    bool loaded = false;
    if (ImportImageIsPictureName(path) && wxFileExists(path))
    {
        wxLogNull quiet;
        loaded = wxLoadImageFileChecked(path, image);
    }
    if (loaded)
    {
        const wxSize scaled = ScaledSize(image.GetSize(), GetClientSize());
        if (scaled != image.GetSize())
            image.Rescale(scaled.x, scaled.y, wxIMAGE_QUALITY_NORMAL);
        m_bitmap = wxBitmap(image);
    }
    Refresh();
    return loaded;
}

void qmImagePreviewWindow::Clear()
{
    m_bitmap = wxNullBitmap;
    Refresh();
}

void qmImagePreviewWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetPen(wxPen(face));
    dc.SetBrush(wxBrush(face));
    const wxSize client = GetClientSize();
    dc.DrawRectangle(0, 0, client.x, client.y);
    if (!m_bitmap.IsOk())
        return;
    const wxSize available(client.x - 4, client.y - 4);
    int x = 2;
    int y = 2;
    if (m_bitmap.GetWidth() < available.x)
        x += (available.x - m_bitmap.GetWidth()) / 2;
    if (m_bitmap.GetHeight() < available.y)
        y += (available.y - m_bitmap.GetHeight()) / 2;
    dc.DrawBitmap(m_bitmap, x, y, true);
    // A sunken edge one pixel wide, two pixels outside the picture.
    const wxRect frame(x - 2, y - 2, m_bitmap.GetWidth() + 4, m_bitmap.GetHeight() + 4);
    qmDrawSunkenEdge(dc, frame);
}

// ---------------------------------------------------------------------------------------------------
// qmProjectImageBrowserWindow

wxBEGIN_EVENT_TABLE(qmProjectImageBrowserWindow, wxSplitterWindow)
    EVT_TREE_SEL_CHANGED(wxID_ANY, qmProjectImageBrowserWindow::OnSelectionChanged)
wxEND_EVENT_TABLE()

qmProjectImageBrowserWindow::qmProjectImageBrowserWindow(pmProject* project, bool thisProjectOnly, wxWindow* parent,
                                                         wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                         long style)
    : wxSplitterWindow(parent, id, pos, size, style, wxT("splitter")), m_project(project),
      m_thisProjectOnly(thisProjectOnly)
{
    m_treeCtrl = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxSUNKEN_BORDER, wxDefaultValidator,
                                wxT("treeCtrl"));
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        m_treeCtrl->SetImageList(&manager->GetImageList());
    m_preview = new qmImagePreviewWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100), wxNO_BORDER);
    const bool tips = GetToolTipsSetting();
    const wxString treeHelp = _("Select an image resource, which will be previewed in the right-hand window.");
    const wxString previewHelp = _("Previews an image resource.");
    m_treeCtrl->SetHelpText(treeHelp);
    m_preview->SetHelpText(previewHelp);
    if (tips)
    {
        m_treeCtrl->SetToolTip(treeHelp);
        m_preview->SetToolTip(previewHelp);
    }
    SplitVertically(m_treeCtrl, m_preview, 200);
    FillTree();
}

void qmProjectImageBrowserWindow::FillTree()
{
    m_treeCtrl->DeleteAllItems();
    m_selectedDocument = nullptr;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    std::unordered_set<pmDocument*> withPictures;
    if (m_thisProjectOnly)
    {
        if (!m_project || !m_project->GetRootNode())
            return;
        ImportImageCollectPictureHolders(m_project->GetRootNode(), withPictures);
        AddDocument(wxTreeItemId(), m_project->GetRootNode(), withPictures);
    }
    else
    {
        const int image = manager ? manager->GetImageIndex(wxT("toplevel")) : -1;
        const wxTreeItemId root =
            m_treeCtrl->AddRoot(_("Projects"), image, image, new qmImageSelectorData(nullptr));
        if (manager)
        {
            for (wxObject* object : manager->GetProjects())
            {
                auto* project = static_cast<pmProject*>(object);
                if (project == m_project || !project->GetRootNode())
                    continue;
                ImportImageCollectPictureHolders(project->GetRootNode(), withPictures);
                AddDocument(root, project->GetRootNode(), withPictures);
            }
        }
    }
    const wxTreeItemId root = m_treeCtrl->GetRootItem();
    if (root.IsOk() && m_treeCtrl->ItemHasChildren(root))
        m_treeCtrl->Expand(root);
}

void qmProjectImageBrowserWindow::AddDocument(const wxTreeItemId& parent, pmDocument* document,
                                              const std::unordered_set<pmDocument*>& withPictures)
{
    if (!document || withPictures.count(document) == 0)
        return;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString label = qmDynamicCast<pmProjectRootNode>(document) && document->GetProject()
                               ? document->GetProject()->GetTitle()
                               : document->GetTitle();
    const int image = manager ? manager->GetImageIndex(document->GetIconName()) : -1;
    const wxTreeItemId item = parent.IsOk()
                                  ? m_treeCtrl->AppendItem(parent, label, image, image, new qmImageSelectorData(document))
                                  : m_treeCtrl->AddRoot(label, image, image, new qmImageSelectorData(document));
    for (pmDocument* child : document->GetChildren())
        AddDocument(item, child, withPictures);
    // The documents keep no expansion of their own: an item opens as the writer left it in the
    // scrapbook tree.
    pmTreeCtrl* projectTree = manager ? manager->GetTreeCtrl() : nullptr;
    const wxTreeItemId shown = document->GetTreeItem();
    if (projectTree && shown.IsOk() && projectTree->IsExpanded(shown) && m_treeCtrl->ItemHasChildren(item))
        m_treeCtrl->Expand(item);
}

void qmProjectImageBrowserWindow::OnSelectionChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    auto* data = item.IsOk() ? static_cast<qmImageSelectorData*>(m_treeCtrl->GetItemData(item)) : nullptr;
    m_selectedDocument = data ? data->GetDocument() : nullptr;
    const wxString picture = ImportImageDocumentPicture(m_selectedDocument);
    if (picture.empty() || !wxFileExists(picture) || !m_preview->LoadImage(picture))
        m_preview->Clear();
}

// ---------------------------------------------------------------------------------------------------
// qmImportImageDialog

wxBEGIN_EVENT_TABLE(qmImportImageDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmImportImageDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmImportImageDialog::OnHelp)
    EVT_BUTTON(qmImportImageDialog::ID_ADD, qmImportImageDialog::OnAdd)
    EVT_UPDATE_UI(qmImportImageDialog::ID_ADD, qmImportImageDialog::OnUpdateAdd)
    EVT_BUTTON(qmImportImageDialog::ID_ADD_ALL, qmImportImageDialog::OnAddAll)
    EVT_UPDATE_UI(qmImportImageDialog::ID_ADD_ALL, qmImportImageDialog::OnUpdateAddAll)
    EVT_BUTTON(qmImportImageDialog::ID_REMOVE, qmImportImageDialog::OnRemove)
    EVT_UPDATE_UI(qmImportImageDialog::ID_REMOVE, qmImportImageDialog::OnUpdateRemove)
    EVT_BUTTON(qmImportImageDialog::ID_REMOVE_ALL, qmImportImageDialog::OnRemoveAll)
    EVT_UPDATE_UI(qmImportImageDialog::ID_REMOVE_ALL, qmImportImageDialog::OnUpdateRemoveAll)
wxEND_EVENT_TABLE()

qmImportImageDialog::qmImportImageDialog(pmProject* project, bool singlePicture, bool selectFilesPage,
                                         const wxString& prompt, wxWindow* parent, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : m_project(project), m_singlePicture(singlePicture), m_prompt(prompt)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, wxID_ANY, title, pos, size, style, wxT("dialog"));
    CreateControls(selectFilesPage);
    if (wxWindow* promptText = FindWindow(ID_PROMPT))
        promptText->SetLabel(prompt);
    Centre(wxBOTH);
}

void qmImportImageDialog::CreateControls(bool selectFilesPage)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The placeholder reserves the prompt's width before the real text is set.
    column->Add(new wxStaticText(this, ID_PROMPT, wxString(wxT('X'), 59)), 0, wxALL, 5);
    m_notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxSize(500, m_singlePicture ? 375 : 280), 0,
                                wxT("notebook"));
    column->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    m_fileBrowser = new wxFileBrowserWindow(m_notebook, ID_FILE_BROWSER, wxDefaultPosition, wxSize(500, 300),
                                            wxSP_3D | wxCLIP_CHILDREN, wxFILEBROWSER_DEFAULT_STYLE, wxT("*"), 0,
                                            nullptr, nullptr, wxT("fileBrowserWindow"));
    m_fileBrowser->AddPlugin(new wxFileBrowserPluginImage);
    m_fileBrowser->SetPath(wxGetHomeDir());
    if (wxSplitterWindow* splitter = qmDynamicCast<wxSplitterWindow>(m_fileBrowser))
        splitter->SetSashPosition(250);
    m_notebook->AddPage(m_fileBrowser, _("Files"), selectFilesPage);

    if (!m_singlePicture)
    {
        auto* listRow = new wxBoxSizer(wxHORIZONTAL);
        column->Add(listRow, 0, wxEXPAND);
        auto* listColumn = new wxBoxSizer(wxVERTICAL);
        listRow->Add(listColumn, 1, wxEXPAND);
        listColumn->Add(new wxStaticText(this, 5105, _("&Images to import:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
        m_listBox = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(500, 130), 0, nullptr,
                                  wxLB_SINGLE | wxLB_HSCROLL | wxSUNKEN_BORDER, wxDefaultValidator, wxT("listBox"));
        listColumn->Add(m_listBox, 1, wxEXPAND | wxALL, 5);
        auto* listButtons = new wxBoxSizer(wxVERTICAL);
        listRow->Add(listButtons, 0, wxALIGN_BOTTOM);
        listButtons->Add(new wxButton(this, ID_ADD, _("<< &Add")), 0, wxEXPAND | wxALL, 5);
        listButtons->Add(new wxButton(this, ID_ADD_ALL, _("<<< Add a&ll")), 0, wxEXPAND | wxALL, 5);
        listButtons->Add(new wxButton(this, ID_REMOVE, _("&Remove >>")), 0, wxEXPAND | wxALL, 5);
        listButtons->Add(new wxButton(this, ID_REMOVE_ALL, _("Remo&ve All >>>")), 0, wxEXPAND | wxALL, 5);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
    long extraSpace = 0;
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->ReadLong(wxT("General/ExtraButtonSpace"), extraSpace);
    buttons->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALL, 5 + int(std::max(0L, extraSpace)));

    const struct
    {
        int id;
        const char* help;
    } helps[] = {
        {ID_LIST, wxTRANSLATE("Shows all the images you have chosen.")},
        {ID_ADD, wxTRANSLATE("Adds the selected image to the list.")},
        {ID_ADD_ALL, wxTRANSLATE("Adds all images in the selected folder to the list.")},
        {ID_REMOVE, wxTRANSLATE("Removes the selected image from the list.")},
        {ID_REMOVE_ALL, wxTRANSLATE("Removes all images from the list.")},
        {wxID_OK, wxTRANSLATE("Confirms the choices you made in this dialog.")},
        {wxID_CANCEL, wxTRANSLATE("Cancels the operation.")},
        {wxID_HELP, wxTRANSLATE("Shows online help for this dialog.")},
    };
    for (const auto& help : helps)
        SetWindowHelpAndTip(this, help.id, wxGetTranslation(help.help), wxEmptyString);

    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    column->Fit(this);
    column->SetSizeHints(this);
}

qmProjectImageBrowserWindow* qmImportImageDialog::AddProjectImagePage(const wxString& title)
{
    auto* page = new qmProjectImageBrowserWindow(m_project, false, m_notebook);
    m_notebook->AddPage(page, title, false);
    return page;
}

bool qmImportImageDialog::IsFilesPageCurrent() const
{
    return m_notebook && m_notebook->GetCurrentPage() == m_fileBrowser;
}

qmProjectImageBrowserWindow* qmImportImageDialog::GetCurrentProjectPage() const
{
    return m_notebook ? qmDynamicCast<qmProjectImageBrowserWindow>(m_notebook->GetCurrentPage()) : nullptr;
}

void qmImportImageDialog::SetFolder(const wxString& path)
{
    if (m_fileBrowser)
        m_fileBrowser->SetPath(path);
}

wxString qmImportImageDialog::GetSelectedImageFile() const
{
    const wxString path = m_fileBrowser ? m_fileBrowser->GetFilePath() : wxString();
    return ImportImageIsPictureName(path) ? path : wxString();
}

wxString qmImportImageDialog::GetSelectedFolder() const
{
    if (!m_fileBrowser)
        return wxString();
    const wxString file = m_fileBrowser->GetFilePath();
    const wxString folder = file.empty() ? m_fileBrowser->GetPath() : wxPathOnly(file);
    return !folder.empty() && wxDirExists(folder) ? folder : wxString();
}

wxString qmImportImageDialog::GetSelectedFilename() const
{
    if (!m_singlePicture)
        return wxString();
    if (IsFilesPageCurrent())
        return GetSelectedImageFile();
    if (qmProjectImageBrowserWindow* page = GetCurrentProjectPage())
        return ImportImageDocumentPicture(page->GetSelectedDocument());
    return wxString();
}

void qmImportImageDialog::AddToList(const wxString& path)
{
    if (!m_listBox || path.empty() || m_listBox->FindString(path, true) != wxNOT_FOUND)
        return;
    m_listBox->Append(path);
}

void qmImportImageDialog::OnAdd(wxCommandEvent&)
{
    if (IsFilesPageCurrent())
        AddToList(GetSelectedImageFile());
    else if (qmProjectImageBrowserWindow* page = GetCurrentProjectPage())
        AddToList(ImportImageDocumentPicture(page->GetSelectedDocument()));
}

void qmImportImageDialog::OnAddAll(wxCommandEvent&)
{
    if (IsFilesPageCurrent())
    {
        const wxString folder = GetSelectedFolder();
        wxDir dir;
        if (folder.empty() || !dir.Open(folder))
            return;
        // Sorted, so the list reads as the folder shows in the browser.
        wxArrayString names;
        wxString name;
        for (bool found = dir.GetFirst(&name, wxT("*"), wxDIR_FILES); found; found = dir.GetNext(&name))
            names.Add(name);
        names.Sort();
        for (const wxString& each : names)
        {
            const wxString path = folder + wxT("/") + each;
            if (ImportImageIsPictureName(path))
                AddToList(path);
        }
    }
    else if (qmProjectImageBrowserWindow* page = GetCurrentProjectPage())
    {
        if (pmDocument* document = page->GetSelectedDocument())
            for (pmDocument* child : document->GetChildren())
                AddToList(ImportImageDocumentPicture(child));
    }
}

void qmImportImageDialog::OnRemove(wxCommandEvent&)
{
    const int selection = m_listBox ? m_listBox->GetSelection() : wxNOT_FOUND;
    if (selection != wxNOT_FOUND)
        m_listBox->Delete(unsigned(selection));
}

void qmImportImageDialog::OnRemoveAll(wxCommandEvent&)
{
    if (m_listBox)
        m_listBox->Clear();
}

void qmImportImageDialog::OnUpdateAdd(wxUpdateUIEvent& event)
{
    if (IsFilesPageCurrent())
        event.Enable(!GetSelectedImageFile().empty());
}

void qmImportImageDialog::OnUpdateAddAll(wxUpdateUIEvent& event)
{
    if (IsFilesPageCurrent())
        event.Enable(!GetSelectedFolder().empty());
}

void qmImportImageDialog::OnUpdateRemove(wxUpdateUIEvent& event)
{
    event.Enable(m_listBox && m_listBox->GetSelection() != wxNOT_FOUND);
}

void qmImportImageDialog::OnUpdateRemoveAll(wxUpdateUIEvent& event)
{
    event.Enable(m_listBox && m_listBox->GetCount() > 0);
}

void qmImportImageDialog::OnOK(wxCommandEvent& event)
{
    m_fileNames.Clear();
    if (m_listBox)
        for (unsigned i = 0; i < m_listBox->GetCount(); ++i)
            m_fileNames.Add(m_listBox->GetString(i));
    // The standard handling validates, transfers and ends the dialog with OK.
    SetReturnCode(wxID_OK);
    event.Skip();
}

void qmImportImageDialog::OnHelp(wxCommandEvent&)
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(1067, this);
}
