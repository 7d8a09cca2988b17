#include "app/appmanagers.h"
#include "toolhost/accessors.h"
#include "app/quillmereapp.h"

#include "dialogs/filesaveproblemdialog.h"

#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>

namespace
{
std::vector<wxFileHistory*>& AppManagersHistoryList()
{
    static std::vector<wxFileHistory*> histories;
    return histories;
}

void (*g_appManagersBeforeMessageBox)() = nullptr;
}

void qmSetBeforeMessageBoxHook(void (*hook)())
{
    g_appManagersBeforeMessageBox = hook;
}

void qmMainWindowHistories::Add(wxFileHistory* history)
{
    std::vector<wxFileHistory*>& list = AppManagersHistoryList();
    if (history && std::find(list.begin(), list.end(), history) == list.end())
        list.push_back(history);
}

void qmMainWindowHistories::Remove(wxFileHistory* history)
{
    std::vector<wxFileHistory*>& list = AppManagersHistoryList();
    list.erase(std::remove(list.begin(), list.end(), history), list.end());
}

const std::vector<wxFileHistory*>& qmMainWindowHistories::GetAll()
{
    return AppManagersHistoryList();
}

// ---- Outline document manager ----

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveDocManager, wxDocManager);

wxBEGIN_EVENT_TABLE(qmPlotweaveDocManager, wxDocManager)
    EVT_UPDATE_UI(wxID_OPEN, qmPlotweaveDocManager::OnUpdateFileOpen)
wxEND_EVENT_TABLE()

void qmPlotweaveDocManager::AddFileToHistory(const wxString& file)
{
    for (wxFileHistory* history : qmMainWindowHistories::GetAll())
        history->AddFileToHistory(file);
}

void qmPlotweaveDocManager::OnUpdateFileOpen(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

// ---- Scrapbook project manager ----

wxIMPLEMENT_DYNAMIC_CLASS(qmProjectManager, pmProjectManager);

pmMultiDocumentContainerWindow* qmProjectManager::GetContainerWindow(wxWindow*)
{
    // The scrapbook tool's container comes with the main window; until then no frame has one.
    return nullptr;
}

wxFrame* qmProjectManager::CreateFrame(wxWindowID, const wxString&, const wxIcon&, long)
{
    return nullptr;
}

wxString qmProjectManager::GetHelpSectionForTopic(const wxString& topic)
{
    if (topic == _("New scrap"))
        return _("New scrap dialog");
    return topic;
}

bool qmProjectManager::ShowHelp(const wxString& topic, wxWindow* window)
{
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->ShowHelpSection(GetHelpSectionForTopic(topic), window);
    return true;
}

bool qmProjectManager::HandleLink(const wxString& link)
{
    if (link.BeforeFirst(wxT(':')) != wxT("tool"))
        return false;
    if (qmQuillmereApp* app = qmFindQuillmereApp())
        app->RunToolCommand(link);
    return true;
}

wxString qmProjectManager::GetArtFileName(const wxString& artId)
{
    // The framework's file names, in the archive's "Resources" folder; shortcut scraps bring their own
    // picture, so their art id has none here.
    const wxString file = artId == wxT("ArtShortcut") ? wxString(wxT("none.gif")) : pmProjectManager::GetArtFileName(artId);
    return wxT("Resources/") + file;
}

int qmProjectManager::SaveFailureChoiceToCode(int choice)
{
    switch (choice)
    {
    case wxFileSaveProblemDialog::ID_TRY_AGAIN: return 1;
    case wxFileSaveProblemDialog::ID_CANCEL: return 2;
    case wxFileSaveProblemDialog::ID_CONTINUE: return 3;
    default: return 4;
    }
}

int qmProjectManager::ShowSaveFailureDialog(const wxString& kind, const wxString& fileName, wxWindow* parent)
{
    wxFileSaveProblemDialog dialog(kind, wxEmptyString, fileName, parent, SAVE_FAILURE_DIALOG_ID,
                                   _("File Saving Problem"), wxDefaultPosition, wxSize(267, 185),
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.DisableSaveElsewhere();
    dialog.ShowModal();
    return SaveFailureChoiceToCode(dialog.GetChoice());
}

int qmProjectManager::AskDocumentSavingProblem(pmDocument*, const wxString& fileName)
{
    // The top-level window of the scrap's view becomes the parent once documents have views.
    return ShowSaveFailureDialog(_("Scrap"), fileName, GetFrame());
}

int qmProjectManager::AskProjectSavingProblem(pmProject*, const wxString& fileName)
{
    return ShowSaveFailureDialog(_("Scrapbook"), fileName, GetFrame());
}

int qmProjectManager::MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent,
                                 int x, int y)
{
    if (g_appManagersBeforeMessageBox)
        g_appManagersBeforeMessageBox();
    return wxMessageBox(message, caption, style, parent, x, y);
}

wxFont qmProjectManager::GetDefaultFont()
{
    return pmProjectManager::GetDefaultFont();
}

wxColour qmProjectManager::GetColour(int kind)
{
    return pmProjectManager::GetColour(kind);
}

wxString qmProjectManager::GetTerm(int kind, bool capitalise)
{
    wxString term;
    switch (kind)
    {
    case pmTERM_PROJECTS: term = _("scrapbooks"); break;
    case pmTERM_PROJECT: term = _("scrapbook"); break;
    case pmTERM_DOCUMENTS: term = _("scraps"); break;
    case pmTERM_DOCUMENT: term = _("scrap"); break;
    default: break;
    }
    return CapitaliseTerm(term, capitalise);
}
