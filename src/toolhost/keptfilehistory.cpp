/*
 * Mirrors a document manager's recent-file list into the settings store. A change goes through
 * wxDocManager first, and KeepHistory then writes the resulting list whole, so the store gets the
 * history's own order and limit. Loading runs the other way and has to come before the first
 * change, since a write hands over just what the history holds then.
 */
#include "toolhost/keptfilehistory.h"

#include "toolhost/applicationservices.h"
#include "toolhost/openchooser.h"

#include <wx/arrstr.h>
#include <wx/filehistory.h>

void qmKeptHistoryDocManager::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    KeepHistory();
}

void qmKeptHistoryDocManager::RemoveFileFromHistory(size_t i)
{
    wxDocManager::RemoveFileFromHistory(i);
    KeepHistory();
}

void qmKeptHistoryDocManager::LoadKeptHistory()
{
    qmApplicationServices* services = qmFindApplicationServices();
    if (!services || !GetFileHistory())
        return;
    wxArrayString files;
    services->ReadFileList(m_listName, files);
    // The flag makes KeepHistory return early, so a half-filled history cannot replace the stored
    // list. Stored A, B, C goes in as C, B, A.
    m_loading = true;
    // The list holds the most recent first; adding in reverse keeps that order in the history.
    for (size_t i = files.size(); i-- > 0;)
        wxDocManager::AddFileToHistory(files[i]);
    m_loading = false;
}

void qmKeptHistoryDocManager::KeepHistory()
{
    wxFileHistory* history = GetFileHistory();
    qmApplicationServices* services = qmFindApplicationServices();
    if (m_loading || !history || !services)
        return;
    wxArrayString files;
    for (size_t i = 0; i < history->GetCount(); ++i)
        files.Add(history->GetHistoryFile(i));
    services->WriteFileList(m_listName, files);
}

wxDocTemplate* qmKeptHistoryDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                                           long flags, bool save)
{
    if (save)
        return wxDocManager::SelectDocumentPath(templates, noTemplates, path, flags, save);
    return qmChooseDocumentToOpen(*this, templates, noTemplates, path);
}
