// The application's two document managers: the toolkit document manager of the outliner, which
// sends recently used outline files to every main window's history, and the project manager of the
// scrapbook, which speaks of scrapbooks and scraps, uses the program's pictures and its file-saving
// dialog, and treats the main window as its frame.
#pragma once

#include "projects/projectmanager.h"

#include <wx/docview.h>

#include <vector>

class wxFileHistory;

// The outline file histories of the open main windows. A main window registers its history when it
// is created and removes it when it is destroyed.
class qmMainWindowHistories
{
public:
    static void Add(wxFileHistory* history);
    static void Remove(wxFileHistory* history);
    static const std::vector<wxFileHistory*>& GetAll();
};

class qmPlotweaveDocManager : public wxDocManager
{
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveDocManager);
    wxDECLARE_EVENT_TABLE();

public:
    qmPlotweaveDocManager() : wxDocManager(0, true) {}

    // Goes to every main window's history; the manager's own history is not used.
    void AddFileToHistory(const wxString& file) override;
    // Opening a file while a project is open closes that project first (one outline at a time). A
    // project file or a Final Draft file is first read on trial, without showing it: a file that will not
    // open is reported (its reader says why) and the open project stays as it was. A text file is
    // imported into a project of its own first, asking the writer how to read it; the open project closes
    // only when that import has succeeded.
    wxDocument* CreateDocument(const wxString& path, long flags) override;
    // A project saved under a name without ".pvk" is known by its content and opens as a project.
    wxDocTemplate* FindTemplateForPath(const wxString& path) override;
    // Open's chooser: a file of another tool opens in that tool (toolhost/openchooser.h).
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path, long flags,
                                      bool save = false) override;

private:
    wxDocument* ImportTextBeforeClosing(const wxString& path);
    // The file the writer chooses in the open dialog (templates' filters); false when cancelled.
    bool ChooseFileToOpen(wxString& path, long flags);

    void OnUpdateFileOpen(wxUpdateUIEvent& event);
};

class qmProjectManager : public pmProjectManager
{
    wxDECLARE_DYNAMIC_CLASS(qmProjectManager);

public:
    // Ids of the save-failure dialog's answers, and the codes the framework expects.
    enum
    {
        SAVE_FAILURE_DIALOG_ID = 25800
    };

    qmProjectManager() = default;

    pmMultiDocumentContainerWindow* GetContainerWindow(wxWindow* frame) override;
    wxFrame* CreateFrame(wxWindowID id, const wxString& title, const wxIcon& icon, long style) override;
    bool ShowHelp(const wxString& topic, wxWindow* window) override;
    // A link whose text before the first ":" is "tool" runs as a tool command and counts as handled;
    // any other is not handled.
    bool HandleLink(const wxString& link) override;
    wxString GetArtFileName(const wxString& artId) override;
    int AskDocumentSavingProblem(pmDocument* document, const wxString& fileName) override;
    // Another tool's file chosen in the scrapbook's Open opens in that tool.
    bool OpenChosenFileElsewhere(const wxString& path) override;
    int AskProjectSavingProblem(pmProject* project, const wxString& fileName) override;
    int MessageBox(const wxString& message, const wxString& caption = wxEmptyString, long style = wxOK | wxCENTRE,
                   wxWindow* parent = nullptr, int x = wxDefaultCoord, int y = wxDefaultCoord) override;
    wxFont GetDefaultFont() override;
    wxColour GetColour(int kind) override;
    wxString GetTerm(int kind, bool capitalise = false) override;

    // The help section shown for a topic: "New scrap" is shown as "New scrap dialog".
    static wxString GetHelpSectionForTopic(const wxString& topic);
    // 25802 (try again) 1, 25804 (cancel) 2, 25803 (continue anyway) 3, anything else 4.
    static int SaveFailureChoiceToCode(int choice);

private:
    // Runs the file-saving problem dialog for a scrap or the scrapbook itself.
    int ShowSaveFailureDialog(const wxString& kind, const wxString& fileName, wxWindow* parent);
};

// Closes the splash screen and any tip window of the application before a message box shows.
// The application sets it; without one nothing is closed.
void qmSetBeforeMessageBoxHook(void (*hook)());
