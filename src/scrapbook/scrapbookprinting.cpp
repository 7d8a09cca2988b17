// Printing and previewing chosen scraps as one HTML page, and the walk that writes them.
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/scrapprogress.h"

#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapexportsupport.h"
#include "scrapbook/scrapselectionpanel.h"
#include "toolhost/accessors.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>


namespace
{
qmScrapPrintSelectionsAsker g_scrapPrintSelectionsAsker = nullptr;

// The module's own print-selections dialog: the selection panel with OK and Cancel.
bool ScrapbookAskSelectionWithPanel(pmProject* project, const wxString& title, wxArrayInt& selection)
{
    wxDialog dialog(qmMainFrameWindow(GetMainFrame()), wxID_ANY, title, wxDefaultPosition, wxSize(400, 300),
                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* panel = new qmScrapSelectionPanel(&dialog, wxID_ANY);
    panel->SetProject(project);
    panel->LoadScraps();
    column->Add(panel, 1, wxEXPAND | wxALL, 5);
    column->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    dialog.SetSizer(column);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    selection = panel->GetSelection();
    return true;
}

// The per-project numbers of the document and everything below it.
void ScrapbookCollectSubtreeIds(pmDocument* document, wxArrayLong& ids)
{
    ids.Add(document->GetFileId());
    for (pmDocument* child : document->GetChildren())
        ScrapbookCollectSubtreeIds(child, ids);
}
} // namespace

qmScrapPrintSelectionsAsker qmSetScrapPrintSelectionsAsker(qmScrapPrintSelectionsAsker asker)
{
    qmScrapPrintSelectionsAsker previous = g_scrapPrintSelectionsAsker;
    g_scrapPrintSelectionsAsker = asker;
    return previous;
}

bool qmModule::WalkChosenScraps(pmDocument* document, const wxArrayInt& selection,
                                const std::function<bool(pmDocument*)>& write)
{
    if (!document)
        return true;
    const bool rootNode = document->IsProjectRootNode();
    if (!rootNode && !selection.IsEmpty() && selection.Index(int(document->GetFileId())) == wxNOT_FOUND)
        return true;
    if (!rootNode)
    {
        qmScrapProgress* progress = qmScrapProgress::GetCurrent();
        if (progress && !progress->Step(document->GetTitle()))
            return false;
        if (!write(document))
            return false;
    }
    for (pmDocument* child : document->GetChildren())
        if (!WalkChosenScraps(child, selection, write))
            return false;
    return true;
}

int qmModule::CountChosenScraps(pmDocument* document, const wxArrayInt& selection)
{
    int count = 0;
    WalkChosenScraps(document, selection, [&count](pmDocument*) {
        ++count;
        return true;
    });
    return count;
}

bool qmModule::WriteScrapsHtml(pmDocument* document, wxTextOutputStream& stream, const wxArrayInt& selection,
                               wxArrayString* leftOut)
{
    return WalkChosenScraps(document, selection, [&stream, leftOut](pmDocument* scrap) {
        // Each fragment is made apart first: one that fails has often written its heading already,
        // and a broken scrap must neither leave half of itself in the page nor end the others.
        wxString fragment;
        bool written = false;
        {
            wxStringOutputStream memory(&fragment, wxConvUTF8);
            wxTextOutputStream text(memory, wxEOL_UNIX, wxConvUTF8);
            written = scrap->WriteHtmlBody(text, 1);
            text.Flush();
        }
        if (!written)
        {
            if (leftOut)
                leftOut->Add(qmScrapLeftOutLine(scrap));
            return true;
        }
        stream.WriteString(fragment);
        stream.WriteString(wxT("<P>"));
        return true;
    });
}

bool qmModule::AskPrintSelection(pmProject* project, bool print, const wxString& title, wxArrayInt& selection)
{
    if (g_scrapPrintSelectionsAsker)
        return g_scrapPrintSelectionsAsker(project, print, title, selection);
    return ScrapbookAskSelectionWithPanel(project, title, selection);
}

void qmModule::PrintSelected(bool print, bool askSelection)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager || !manager->CanPrintDocument())
        return;
    pmDocument* document = manager->GetSelectedDocument();
    pmProject* project = document ? document->GetProject() : nullptr;
    if (!project)
        return;
    project->CommitEdits();
    // No prints or exports what is there and keeps the changes; only closing discards them.
    if (!project->OfferToSaveBeforeUse())
        return;
    project->NumberDocuments();

    wxArrayLong filter;
    if (!askSelection)
        filter.Add(document->GetFileId());
    else if (!manager->GetBoolSetting(wxT("General/ShowBookAndScrapbookPrintSelectionsDialog"), true))
        ScrapbookCollectSubtreeIds(document, filter);
    else
    {
        const wxString name = project->GetDisplayTitle();
        const wxString title = (print ? _("Print") : _("Preview")) + wxT(" ") + name;
        wxArrayInt selection;
        if (!AskPrintSelection(project, print, title, selection))
            return;
        for (int id : selection)
            filter.Add(id);
    }
    wxBusyCursor busy;
    manager->DeleteTempPrintFiles();
    // The walk starts at the scrapbook's top: the dialog offers every scrap of the scrapbook, and a
    // scrap ticked there is printed wherever it lies, not only below the scrap selected in the tree.
    // The filter alone says what is printed (the scrap itself for Print Scrap, its subtree without
    // the dialog).
    pmDocument* top = project->GetRootNode() ? project->GetRootNode() : document;
    manager->PrintOrPreview(top, print, true, 1, &filter);
}

void qmModule::OnPrint(wxCommandEvent&)
{
    PrintSelected(true, true);
}

void qmModule::OnPreview(wxCommandEvent&)
{
    PrintSelected(false, true);
}

void qmModule::OnPrintScrap(wxCommandEvent&)
{
    PrintSelected(true, false);
}

void qmModule::OnPreviewScrap(wxCommandEvent&)
{
    PrintSelected(false, false);
}

void qmModule::OnUpdatePrint(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->CanPrintDocument());
}

void qmModule::OnUpdatePrintScrap(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    event.Enable(manager && manager->GetSelectedDocument() != nullptr);
}
