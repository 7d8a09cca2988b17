#include "desktop/home/explorer.h"
#include "foundation/ui/focuscontainer.h"

#include "desktop/home/organizer.h"

#include "foundation/files/appfunctions.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/writermessage.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace
{
const wxChar* const kExplorerGroup = wxT("DocumentExplorerFolders");

// The folder of a path: "/" for a file in the root folder.
wxString ExplorerFolderOf(const wxString& path)
{
    const int slash = path.Find(wxT('/'), true);
    if (slash == wxNOT_FOUND)
        return wxString();
    if (slash == 0)
        return wxT("/");
    return path.Left(size_t(slash));
}

// The documents folder of the settings ("Misc/DocumentDir"), else the desktop's documents folder.
wxString ExplorerDocumentsFolder()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (settings && !settings->m_documentDir.empty())
        return settings->m_documentDir;
    return wxStandardPaths::Get().GetDocumentsDir();
}
}

// ---------------------------------------------------------------------------------------------------
// The folder tree

bool qmDirCtrl::sm_holdBack = false;

wxIMPLEMENT_DYNAMIC_CLASS(qmDirCtrl, wxGenericDirCtrl);

qmDirCtrl::qmDirCtrl(wxWindow* parent, wxWindowID id, const wxString& dir, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& filter, int defaultFilter,
                     const wxString& name)
{
    // Made here rather than by the base constructor, so the creation's root expansion is this class's.
    Create(parent, id, dir, pos, size, style, filter, defaultFilter, name);
    qmFocusPassesToChildren(this);
}

void qmDirCtrl::ExpandRoot()
{
    if (sm_holdBack)
        return;
    wxGenericDirCtrl::ExpandRoot();
}

void qmDirCtrl::SetupSections()
{
    // The home folder comes first, so that a folder inside it opens below it rather than below the root.
    const wxString home = wxGetHomeDir();
    if (!home.empty() && home != wxT("/") && wxDirExists(home))
        AddSection(home, _("Home"), wxFileIconsTable::folder);
    AddSection(wxT("/"), wxT("/"), wxFileIconsTable::computer);
}

void qmDirCtrl::DoResize()
{
    // Before its page is laid out the control is tiny, and the base would give the tree a negative
    // height; the next size event lays it out.
    const wxWindow* filters = GetFilterListCtrl();
    const int needed = filters ? filters->GetSize().y + 4 : 1;
    if (GetClientSize().y < needed)
        return;
    wxGenericDirCtrl::DoResize();
}

// ---------------------------------------------------------------------------------------------------
// The page

wxIMPLEMENT_DYNAMIC_CLASS(qmDocumentExplorer, wxPanel);

wxBEGIN_EVENT_TABLE(qmDocumentExplorer, wxPanel)
    EVT_UPDATE_UI(wxID_FILTERLISTCTRL, qmDocumentExplorer::OnUpdateFilterList)
    EVT_TREE_SEL_CHANGED(wxID_TREECTRL, qmDocumentExplorer::OnTreeSelectionChanged)
    EVT_TREE_ITEM_ACTIVATED(wxID_TREECTRL, qmDocumentExplorer::OnTreeItemActivated)
    EVT_COMBOBOX(ID_EXPLORER_FOLDERS, qmDocumentExplorer::OnFolderSelected)
    EVT_TEXT_ENTER(ID_EXPLORER_FOLDERS, qmDocumentExplorer::OnFolderEntered)
    EVT_BUTTON(ID_EXPLORER_OPEN, qmDocumentExplorer::OnOpen)
    EVT_UPDATE_UI(ID_EXPLORER_OPEN, qmDocumentExplorer::OnUpdateNeedsFile)
    EVT_BUTTON(ID_EXPLORER_ADD, qmDocumentExplorer::OnAdd)
    EVT_UPDATE_UI(ID_EXPLORER_ADD, qmDocumentExplorer::OnUpdateNeedsFile)
    EVT_BUTTON(ID_EXPLORER_DELETE, qmDocumentExplorer::OnDelete)
    EVT_UPDATE_UI(ID_EXPLORER_DELETE, qmDocumentExplorer::OnUpdateNeedsFile)
wxEND_EVENT_TABLE()

qmDocumentExplorer::qmDocumentExplorer(qmDocumentOrganizer* organizer, wxWindow* parent, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(organizer, parent, id, pos, size, style);
}

bool qmDocumentExplorer::Create(qmDocumentOrganizer* organizer, wxWindow* parent, wxWindowID id,
                                const wxPoint& pos, const wxSize& size, long style)
{
    m_organizer = organizer;
    if (!wxPanel::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

bool qmDocumentExplorer::ShowToolTips()
{
    const qmApplicationServices* services = qmFindApplicationServices();
    return services ? services->UseToolTips() : GetToolTipsSetting();
}

void qmDocumentExplorer::CreateControls()
{
    qmDirCtrl::HoldBackExpandRoot(true);
    ApplyThemePanelColour(this);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 2);

    m_dirCtrl = new qmDirCtrl(this, ID_EXPLORER_TREE, wxEmptyString, wxDefaultPosition, wxSize(100, 100),
                              wxNO_BORDER | wxDIRCTRL_3D_INTERNAL | wxDIRCTRL_SHOW_FILTERS,
                              _("All files (*.*)|*.*"), 0, wxT("treeCtrl"));
    qmSetControlHelp(m_dirCtrl, _("A file browser."));
    inner->Add(m_dirCtrl, 1, wxEXPAND | wxALL, 5);
    inner->Add(5, 5, 0, 0, 0);

    auto* label = new wxStaticText(this, wxID_STATIC, _("Recently visited &folders:"), wxDefaultPosition,
                                   wxDefaultSize, 0, wxT("staticText"));
    inner->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    m_folderChoice = new wxComboBox(this, ID_EXPLORER_FOLDERS, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxArrayString(), wxCB_DROPDOWN | wxTE_PROCESS_ENTER, wxDefaultValidator,
                                    wxT("comboBox"));
    qmSetControlHelp(m_folderChoice, _("A list of visited folders."));
    inner->Add(m_folderChoice, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(row, 0, wxEXPAND | wxALL, 5);
    const auto addButton = [this, row](int id, const wxString& text, const wxString& help) {
        auto* button = new wxButton(this, id, text, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT,
                                    wxDefaultValidator, wxT("button"));
        qmSetControlHelp(button, help);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    };
    addButton(ID_EXPLORER_OPEN, _("Open"), _("Open the selected file."));
    row->AddStretchSpacer();
    addButton(ID_EXPLORER_ADD, _("Add"), _("Add the selected file to your Favourites."));
    addButton(ID_EXPLORER_DELETE, _("Delete"), _("Permanently deletes the selected file."));

    // The program's documents first, then each kind, then all files.
    m_dirCtrl->SetFilter(qmDocumentOrganizer::GetFileFilter(qmDocumentOrganizer::CATEGORY_ALL));

    qmHelpPopupText help(_("Explorer"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Browse documents on your computer here."));
    help.AddHelpLink(1129);
    SetHelpText(help.ToHtml());

    qmDirCtrl::HoldBackExpandRoot(false);
}

// ---- Recent folders and the stored form ----

void qmDocumentExplorer::AddRecentFolder(const wxString& folder)
{
    if (m_recentFolders.Index(folder, true) == wxNOT_FOUND)
        m_recentFolders.Add(folder);
    if (m_folderChoice && m_folderChoice->FindString(folder, false) == wxNOT_FOUND)
        m_folderChoice->Append(folder);
}

void qmDocumentExplorer::ClearRecentFolders()
{
    m_recentFolders.Clear();
    if (m_folderChoice)
        m_folderChoice->Clear();
}

bool qmDocumentExplorer::LoadSettings(wxConfigBase& config)
{
    // The group lies at the top level whatever path the caller left the store at.
    config.SetPath(wxT("/"));
    config.SetPath(kExplorerGroup);
    m_recentFolders.Clear();
    for (int number = 1;; ++number)
    {
        wxString folder;
        if (!config.Read(wxString::Format(wxT("Folder%d"), number), &folder) || folder.empty())
            break;
        m_recentFolders.Add(folder);
    }
    m_currentFolder = config.Read(wxT("CurrentFolder"), wxString());
    if (m_currentFolder.empty())
        m_currentFolder = ExplorerDocumentsFolder();
    config.SetPath(wxT("/"));

    if (m_folderChoice)
    {
        m_folderChoice->Clear();
        for (const wxString& folder : m_recentFolders)
            m_folderChoice->Append(folder);
    }
    return true;
}

bool qmDocumentExplorer::SaveSettings(wxConfigBase& config)
{
    // The saved list replaces the stored one, so a cleared or shortened list stays so.
    config.SetPath(wxT("/"));
    if (config.HasGroup(kExplorerGroup))
        config.DeleteGroup(kExplorerGroup);
    config.SetPath(kExplorerGroup);
    for (size_t index = 0; index < m_recentFolders.GetCount(); ++index)
        config.Write(wxString::Format(wxT("Folder%d"), int(index + 1)), m_recentFolders[index]);

    const wxString selected = GetSelectedPath();
    m_currentFolder = selected.empty() || wxDirExists(selected) ? selected : ExplorerFolderOf(selected);
    config.Write(wxT("CurrentFolder"), m_currentFolder);
    config.SetPath(wxT("/"));
    return true;
}

// ---- The tree ----

wxString qmDocumentExplorer::GetSelectedFile() const
{
    return m_dirCtrl ? m_dirCtrl->GetFilePath() : wxString();
}

wxString qmDocumentExplorer::GetSelectedPath() const
{
    return m_dirCtrl ? m_dirCtrl->GetPath() : wxString();
}

void qmDocumentExplorer::ShowCurrentFolder()
{
    if (!m_dirCtrl)
        return;
    // An empty or vanished current folder still gets the top level, so the page is never blank.
    if (GetSelectedPath().empty())
        m_dirCtrl->DoExpandRoot();
    if (!m_currentFolder.empty() && wxDirExists(m_currentFolder))
        m_dirCtrl->SetPath(m_currentFolder);
}

void qmDocumentExplorer::OnUpdateFilterList(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void qmDocumentExplorer::OnTreeSelectionChanged(wxTreeEvent& event)
{
    const wxString file = GetSelectedFile();
    if (!file.empty())
        AddRecentFolder(ExplorerFolderOf(file));
    event.Skip();
}

bool qmDocumentExplorer::OpenSelectedFile()
{
    const wxString path = GetSelectedFile();
    if (path.empty())
        return false;
    if (!wxFileExists(path))
    {
        // Gone since the tree was read: said, and the tree shows what is there now.
        qmTellWriterError(wxString::Format(_("The file '%s' doesn't exist and couldn't be opened."), path));
        m_dirCtrl->ReCreateTree();
        ShowFolderIfThere(ExplorerFolderOf(path));
        return true;
    }
    AddRecentFolder(ExplorerFolderOf(path));
    if (m_organizer)
        m_organizer->AddFavouriteIfWanted(path, true);
    // Opens only the program's own documents; any other file is left alone.
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->OpenOwnDocument(path);
    return true;
}

void qmDocumentExplorer::OnTreeItemActivated(wxTreeEvent& event)
{
    if (!OpenSelectedFile())
    {
        // A folder: the tree opens or closes it.
        event.Skip();
        return;
    }
    // Opening brings another tool forward; the main window gives the focus back once it is idle.
    if (qmMainFrameInterface* frame = qmMainFrameAccess(FindMainFrame(this)))
        frame->SetRefocusWindow(wxWindow::FindFocus());
}

void qmDocumentExplorer::OnOpen(wxCommandEvent& /*event*/)
{
    OpenSelectedFile();
}

void qmDocumentExplorer::OnUpdateNeedsFile(wxUpdateUIEvent& event)
{
    event.Enable(!GetSelectedFile().empty());
}

void qmDocumentExplorer::OnAdd(wxCommandEvent& /*event*/)
{
    const wxString path = GetSelectedFile();
    if (path.empty() || !wxFileExists(path))
        return;
    AddRecentFolder(ExplorerFolderOf(path));
    if (m_organizer)
        m_organizer->AddFavourite(path, true);
}

void qmDocumentExplorer::OnDelete(wxCommandEvent& /*event*/)
{
    const wxString path = GetSelectedFile();
    if (path.empty())
        return;
    const int answer = qmMessageBox(wxString::Format(_("Delete %s from the disk and favourites?"), path),
                                    _("Delete File"), wxYES_NO | wxICON_QUESTION, GetTopLevelParentWindow(this));
    if (answer != wxYES)
        return;
    AddRecentFolder(ExplorerFolderOf(path));
    if (m_organizer)
        m_organizer->RemoveFavourite(path);
    {
        // A failed deletion is not reported: the tree shows what is left.
        wxLogNull quiet;
        wxRemoveFile(path);
    }
    m_dirCtrl->ReCreateTree();
}

void qmDocumentExplorer::ShowFolderIfThere(const wxString& folder)
{
    if (!folder.empty() && wxDirExists(folder))
        ShowFolderInTree(folder);
}

void qmDocumentExplorer::OnFolderSelected(wxCommandEvent& event)
{
    const wxString folder = event.GetString().empty() ? m_folderChoice->GetValue() : event.GetString();
    if (folder.empty())
        return;
    if (!wxDirExists(folder))
    {
        // A recently visited folder that has gone leaves the list, as a gone recent file does.
        const int stored = m_recentFolders.Index(folder, true);
        if (stored != wxNOT_FOUND)
            m_recentFolders.RemoveAt(static_cast<size_t>(stored));
        const int at = m_folderChoice->FindString(folder, true);
        if (at != wxNOT_FOUND)
            m_folderChoice->Delete(static_cast<unsigned int>(at));
        m_folderChoice->ChangeValue(wxString());
        qmTellWriterError(wxString::Format(_("The folder '%s' doesn't exist and couldn't be opened."), folder) +
                          wxT("\n") + _("It has been removed from the recently visited folders."));
        return;
    }
    ShowFolderInTree(folder);
}

void qmDocumentExplorer::ShowFolderInTree(const wxString& folder)
{
    m_dirCtrl->SetPath(folder);
    // The tree reads a folder's subfolders once, when it is first opened: one made since then is not in it,
    // and the tree stopped at its parent. Read afresh, it holds the folder.
    if (wxFileName::DirName(m_dirCtrl->GetPath()) != wxFileName::DirName(folder))
    {
        m_dirCtrl->ReCreateTree();
        m_dirCtrl->SetPath(folder);
    }
}

void qmDocumentExplorer::OnFolderEntered(wxCommandEvent& /*event*/)
{
    const wxString folder = m_folderChoice->GetValue();
    if (folder.empty())
        return;
    if (!wxDirExists(folder))
    {
        qmTellWriterError(wxString::Format(_("The folder '%s' doesn't exist and couldn't be opened."), folder));
        return;
    }
    AddRecentFolder(folder);
    ShowFolderInTree(folder);
}
