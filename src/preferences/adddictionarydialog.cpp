#include "preferences/adddictionarydialog.h"

#include "foundation/files/paths.h"
#include "preferences/preferencespage.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "controls/uitheme.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safesave.h"
#include "foundation/text/appresources.h"
#include "outline/reports/reportwindow.h"
#include "spelling/dictionarymanager.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>
#include <wx/tokenzr.h>

#include <sys/stat.h>

namespace
{
int AddDictionaryMessage(const wxString& text, long style, wxWindow* parent)
{
    return qmMessageBox(text, _("Add Dictionary"), style, parent);
}

// Whether the folder is one of the ";"-separated entries of the search path, compared whole and exactly.
bool AddDictionaryPathHasFolder(const wxString& searchPath, const wxString& folder)
{
    wxStringTokenizer entries(searchPath, wxT(";"), wxTOKEN_RET_EMPTY_ALL);
    while (entries.HasMoreTokens())
        if (entries.GetNextToken() == folder)
            return true;
    return false;
}

// Whether both paths name one existing file (a copy onto itself would empty it).
bool AddDictionarySameFile(const wxString& first, const wxString& second)
{
    struct stat a, b;
    return stat(first.fn_str(), &a) == 0 && stat(second.fn_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool AddDictionaryCopy(const wxString& source, const wxString& target)
{
    return AddDictionarySameFile(source, target) || wxCopyFileLogged(source, target, true);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmAddDictionaryDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmAddDictionaryDialog, wxDialog)
    EVT_BUTTON(qmAddDictionaryDialog::ID_ADD_DICTIONARY, qmAddDictionaryDialog::OnAddDictionary)
wxEND_EVENT_TABLE()

qmAddDictionaryDialog::qmAddDictionaryDialog()
{
    Init();
}

qmAddDictionaryDialog::qmAddDictionaryDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
}

void qmAddDictionaryDialog::Init()
{
    m_helpWindow = nullptr;
    m_dictionaryAdded = false;
}

bool qmAddDictionaryDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title.empty() ? _("Add Dictionary") : title, pos, size, style, wxT("dialog"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmAddDictionaryDialog::CreateControls()
{
    const int border = qmPREFERENCES_BORDER;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    m_helpWindow = new qmPlotweaveReportWindow(this, ID_HELP_WINDOW, wxDefaultPosition, wxSize(420, 150),
                                               wxHW_SCROLLBAR_AUTO | GetThemedBorderStyle() | wxHSCROLL | wxVSCROLL);
    qmPreferencesSetHelp(m_helpWindow, _("Describes how to import a dictionary."));
    inner->Add(m_helpWindow, 1, wxEXPAND | wxALL, border);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    auto* add = new wxButton(this, ID_ADD_DICTIONARY, _("&Add Dictionary..."));
    qmPreferencesSetHelp(add, _("Click to select a dictionary to import."));
    buttons->Add(add, 0, wxALL, border);
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
    qmPreferencesSetHelp(close, _("Close this dialog."));
    buttons->Add(close, 0, wxALL, border);

    wxString page;
    if (wxAppResources* resources = wxAppResources::Get())
        resources->LoadText(page, wxT("Resources/dictionary.htm"));
    if (page.empty())
        page = _("<html><head><title>Warning</title></head><body><P>Sorry, could not find resource for Add "
                 "Dictionary dialog.<P></body></html>");
    m_helpWindow->SetPage(page);
    // The pane as tall as the laid-out page, so the writer reads it without scrolling.
    if (wxHtmlContainerCell* cell = m_helpWindow->GetInternalRepresentation())
        m_helpWindow->SetSize(m_helpWindow->GetSize().x, cell->GetHeight());
    m_helpWindow->SetMinSize(m_helpWindow->GetSize());
}

void qmAddDictionaryDialog::OnAddDictionary(wxCommandEvent&)
{
    wxFileDialog chooser(this, _("Choose a dictionary"), qmChooserStartFolder(), wxEmptyString,
                         _("Dictionary files (*.dic)|*.dic"), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                         wxDefaultSize, wxT("filedlg"));
    if (chooser.ShowModal() != wxID_OK)
        return;
    ImportDictionary(chooser.GetPath());
}

bool qmAddDictionaryDialog::ImportDictionary(const wxString& path)
{
    if (!wxFileExists(path))
        return false;
    const wxFileName chosen(path);
    if (chosen.GetExt().Lower() != wxT("dic"))
    {
        AddDictionaryMessage(_("This is not a .dic file."), wxOK | wxICON_ERROR, this);
        return false;
    }
    wxFileName affix(chosen);
    affix.SetExt(wxT("aff"));
    const bool hasAffix = affix.FileExists();
    if (!hasAffix && AddDictionaryMessage(_("No affix file (extension .aff) was found. Continue?"),
                                          wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return false;

    qmSettings* settings = qmPreferencesSettings();
    if (!settings)
        return false;
    const wxString folder = settings->GetDictionariesDir();
    if (!wxDirExists(folder))
        wxMakeFolderPath(folder);
    // An import is done when it is done: the folder stays on the search path whatever the preferences
    // end with, or the next start would not find the dictionary the writer chose.
    qmPreferencesChangeForGood([&folder](qmSettings& changed) {
        if (changed.m_dictionarySearchPath.empty())
            changed.m_dictionarySearchPath = folder;
        else if (!AddDictionaryPathHasFolder(changed.m_dictionarySearchPath, folder))
            changed.m_dictionarySearchPath += wxT(";") + folder;
    });

    // The dictionary list takes ".dic" files only, in lower case as the file system tells them apart.
    if (!AddDictionaryCopy(path, wxFileName(folder, chosen.GetName() + wxT(".dic")).GetFullPath()))
    {
        AddDictionaryMessage(_("There was a problem copying the file to the Plotweave dictionary folder.\nPlease "
                               "copy the dictionary files manually to a suitable folder\nand add it to the "
                               "dictionary search path."),
                             wxOK | wxICON_QUESTION, this);
        return false;
    }
    if (hasAffix)
        AddDictionaryCopy(affix.GetFullPath(), wxFileName(folder, affix.GetFullName()).GetFullPath());

    pvDictionaryManager* manager = qmGetPreferencesHost().GetDictionaryManager();
    wxSpellCheckEngineInterface* engine = qmGetPreferencesHost().GetSpellCheckEngine();
    pvDictionary* added = nullptr;
    if (manager)
    {
        // The same folders as at the start, the system's last: the list read again must still show every
        // dictionary it showed before.
        manager->LoadDictionaries(settings->GetDictionarySearchPath() + wxT(";") +
                                      pvDictionaryManager::SystemDictionaryFolder,
                                  qmGetSettingsHost().GetAppDir(), engine, wxEmptyString);
        added = manager->FindDictionaryByFileStem(chosen.GetName());
    }
    // A copy that the list does not show would be a dictionary the writer cannot choose.
    if (!added)
    {
        AddDictionaryMessage(_("Sorry, the dictionary was copied but could not be found on the dictionary search "
                               "path."),
                             wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    manager->ChooseDictionary(engine, added->GetName());
    // The checker spells with the imported dictionary from now on; the settings keep it as the language
    // for the next start, as a choice made with OK would (Cancel of the preferences does not reach it).
    qmGetSettingsHost().SetDictionaryLanguage(added->GetName());
    m_addedDictionaryName = added->GetName();
    m_dictionaryAdded = true;
    AddDictionaryMessage(_("Successfully added the dictionary."), wxOK | wxICON_INFORMATION, nullptr);
    return true;
}

bool qmAddDictionaryDialog::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
