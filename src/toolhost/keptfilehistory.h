// A tool's document manager whose recent-file list is kept in the settings store as it changes (a file
// opened, made or saved under a new name, one taken off the list), not only at a normal end: after an
// abnormal end the tool's File menu list still names what the writer had open, as the restart's notice
// says.
//
// Contract: the list's name is the store's ("Files/<list>/..."); LoadKeptHistory fills the history from
// it once the history exists (most recent first, as it was kept), without writing it back.
#pragma once

#include <wx/docview.h>
#include <wx/string.h>

class qmKeptHistoryDocManager : public wxDocManager
{
public:
    explicit qmKeptHistoryDocManager(const wxString& listName) : wxDocManager(0, false), m_listName(listName) {}

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    // Open's chooser: a file of another tool opens in that tool (toolhost/openchooser.h).
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path, long flags,
                                      bool save = false) override;
    void LoadKeptHistory();
    // Writes the list as the history holds it now.
    void KeepHistory();
    const wxString& GetListName() const { return m_listName; }

private:
    wxString m_listName;
    bool m_loading = false;
};
