// What the scrapbook tests share: a project manager with a settings file in a temporary folder and the
// scrapbook module in the framework's module list, with a clock the test moves.
#pragma once

#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "scrapbook/scrapbookmodule.h"
#include "support/tempdir.h"

#include "scrapbook/scrapprogress.h"
#include "scrapbook/textscrap.h"
#include "support/dialoganswerer.h"

#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/progdlg.h>

#include <chrono>
#include <memory>
#include <string>

// How many times what stands in text (overlaps counted).
inline size_t ScrapbookTestCount(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class qmScrapbookModuleTestAccess
{
public:
    static void SetClock(qmModule& module, std::function<std::chrono::steady_clock::time_point()> clock)
    {
        module.m_clock = std::move(clock);
        module.m_lastAutoSave = module.m_clock();
    }
    // The module as a new start finds it after a kill: the record on disk is an earlier run's.
    static void ForgetThisRunsRecord(qmModule& module) { module.m_recordedAutoSave = false; }
};

// Shows the progress dialog at the first step and lets a test act at every step.
class qmScrapProgressTestAccess
{
public:
    explicit qmScrapProgressTestAccess(std::function<void(wxProgressDialog*, int)> onStep)
        : m_showAfter(qmScrapProgress::s_showAfter)
    {
        qmScrapProgress::s_showAfter = 0;
        qmScrapProgress::s_onStep = std::move(onStep);
    }
    ~qmScrapProgressTestAccess()
    {
        qmScrapProgress::s_showAfter = m_showAfter;
        qmScrapProgress::s_onStep = nullptr;
    }
    // Presses Cancel on the dialog when the step with that number comes.
    static qmScrapProgressTestAccess CancelAt(int step)
    {
        return qmScrapProgressTestAccess([step](wxProgressDialog* dialog, int done) {
            if (done == step)
                qmClickButton(dialog, wxID_CANCEL);
        });
    }

private:
    long m_showAfter;
};

// The manager answers the save-problem question from a queue (cancel when empty).
class ScrapbookTestManager : public pmProjectManager
{
public:
    int AskDocumentSavingProblem(pmDocument*, const wxString&) override
    {
        ++m_saveQuestions;
        if (m_saveAnswers.empty())
            return 2;
        const int answer = m_saveAnswers.front();
        m_saveAnswers.erase(m_saveAnswers.begin());
        return answer;
    }
    // Nothing is handed to the desktop from a test.
    bool ShellOpen(const wxString& path) override
    {
        m_opened.push_back(path);
        return true;
    }
    std::vector<int> m_saveAnswers;
    int m_saveQuestions = 0;
    std::vector<wxString> m_opened;
};

class ScrapbookTestWorld
{
public:
    ScrapbookTestWorld()
    {
        wxString settings = m_dir.File(wxT("settings.ini"));
        m_manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, settings, wxEmptyString,
                                             wxCONFIG_USE_LOCAL_FILE),
                            true);
        m_manager.SetProjectExtension(wxT("qms"));
        m_manager.SetPerProjectDataFolder(true);
        m_module = new qmModule;
        pmModule::AddModule(m_module);
        m_module->RegisterDocumentTemplates();
        qmScrapbookModuleTestAccess::SetClock(*m_module, [this] { return m_now; });
    }
    ~ScrapbookTestWorld()
    {
        DiscardAll();
        pmModule::RemoveModule(m_module);
        delete m_module;
    }

    // A new scrapbook at the file name inside the temporary folder, saved once.
    pmProject* NewScrapbook(const wxString& name)
    {
        pmProject* project = m_module->CreateNewScrapbook(m_dir.File(name), wxT("Notes"), wxT("Ann"));
        if (project)
            project->SaveWithRetry(project->GetFilename());
        return project;
    }
    // Closes every scrapbook without saving it.
    void DiscardAll()
    {
        for (wxObject* object : m_manager.GetProjects())
            static_cast<pmProject*>(object)->SetModified(false);
        m_manager.CloseAllProjects();
    }
    void Advance(std::chrono::seconds seconds) { m_now += seconds; }
    // A scrap of the kind (template type name) under parent, as the add-scrap commands make it.
    pmDocument* CreateScrap(pmDocument* parent, const wxString& title, const wxString& type)
    {
        return m_manager.CreateDocument(title, m_manager.FindTemplateByTypeName(type), parent, nullptr, 0);
    }
    // A text scrap holding the text, saved.
    qmRichTextScrap* AddTextScrap(pmDocument* parent, const wxString& title, const wxString& text)
    {
        auto* scrap = wxDynamicCast(CreateScrap(parent, title, wxT("text-document")), qmRichTextScrap);
        scrap->Load();
        scrap->SetText(text);
        scrap->Modify(true);
        scrap->Save();
        return scrap;
    }

    // An image scrap of a small picture file of that name in the temporary folder, moved under parent
    // (the import puts it at the top).
    pmDocument* AddImageScrap(pmProject* project, pmDocument* parent, const wxString& name)
    {
        const wxString picture = m_dir.File(name);
        wxImage image(12, 9);
        image.SetRGB(wxRect(0, 0, 12, 9), 200, 90, 30);
        if (!image.SaveFile(picture, wxBITMAP_TYPE_PNG) || !m_module->AddImageFileScrap(picture, project))
            return nullptr;
        pmDocument* root = project->GetRootNode();
        pmDocument* scrap = root->GetChildren().GetLast()->GetData();
        if (parent != root)
        {
            root->RemoveChild(scrap);
            parent->AddChild(scrap);
        }
        return scrap;
    }

    qmTempDir m_dir;
    ScrapbookTestManager m_manager;
    qmModule* m_module = nullptr;
    std::chrono::steady_clock::time_point m_now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
};
