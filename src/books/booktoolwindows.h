// The journal's and the notebook's tool windows: each a book window that owns its tool's document
// manager (at most one open book), the document template of its file kind and the recent-books history,
// shown in the main window's "Recent Journals" or "Recent Notebooks" submenu and kept in the file list
// "Journal" or "Notebook".
//
// Contract:
// - NewBook asks for a file with the save dialog, closes the open book, creates, saves and shows the new
//   one at its initial page, and puts it at the front of the tool's file list. A book that cannot be made
//   at the path (its data folder or its file cannot be written) is refused before the open book closes,
//   and an open book whose closing the writer cancelled stays open: a failed New changes nothing.
// - OpenBook gives the path the tool's extension. An existing file replaces the open book; a missing one
//   is created with the flag (when its folder exists, silently) or reported without it. An open started
//   while another runs (re-entry through events) answers none.
// - Books are opened with wxDOC_SILENT | qmBOOK_DOC_SHOW_INITIAL_PAGE_LATER and created with
//   wxDOC_NEW | wxDOC_SILENT.
#pragma once
#include "books/bookwindow.h"

#include <wx/docview.h>

// The values that tell the two tools apart.
struct qmBookToolInfo
{
    bool journal;
    int historyBaseId;           // 4300 or 4100; commands base to base + 50
    wxString description;        // "Journal document" (translated)
    wxString filter;             // "*.qmj"
    wxString extension;          // "qmj"
    wxString docTypeName;        // "Journal Doc"
    wxString viewTypeName;       // "Journal View"
    wxClassInfo* viewClass;
    int recentMenuItem;          // 6103 or 6102
    wxString fileListName;       // "Journal"
    wxString helpText;
    int helpTopic;               // 1025 or 1026
    wxString navigationPicture;  // "Resources/journalbuttons.png"
    wxString newTitle;           // "New Journal"
    wxString openTitle;          // "Open Journal"
    wxString openFailure;        // "Sorry, could not open journal file %s."
    wxString openFailureCaption; // "Journal File Open"
    wxString toolName;           // "Journal" (translated: the tool page's caption)
};
const qmBookToolInfo& qmGetJournalToolInfo();
const qmBookToolInfo& qmGetNotebookToolInfo();

// What the two tool windows share: set-up from the tool's values, new, open, history.
class qmBookToolWindow : public qmBookWindow
{
public:
    qmBookToolWindow(const qmBookToolInfo& info, qmBookView* view, wxWindow* parent, wxWindowID id,
                     const wxPoint& pos, const wxSize& size, long style);
    ~qmBookToolWindow() override;

    qmBookDocument* NewBook(wxWindow* parent) override;
    // What NewBook does with the chosen path: the open book closed, the new one made, saved, shown at its
    // initial page and put at the front of the tool's file list. Null, with the open book untouched, when
    // the new book cannot be made there.
    qmBookDocument* CreateBook(const wxString& path);
    qmBookDocument* OpenBook(const wxString& path, bool createWhenMissing) override;
    bool SaveFileHistory() override;
    // The open dialog of the tool's books, then OpenBook (without creating) and the tool brought forward.
    qmBookDocument* OpenBookFromDialog(wxWindow* parent);
    bool IsNotebookWindow() const override { return !m_info.journal; }

    const qmBookToolInfo& GetToolInfo() const { return m_info; }
    wxFileHistory* GetFileHistory() const;
    // Empties the recent books and the tool's file list.
    void ClearFileHistory();

    void OnHistoryFile(wxCommandEvent& event);

    // The tool window whose document manager keeps the document, or null.
    static qmBookToolWindow* FindForManager(const wxDocManager* manager);
    // The first journal (or notebook) tool window made, or null.
    static qmBookToolWindow* FindTool(bool journal);

private:
    const qmBookToolInfo& m_info;
    bool& OpeningGuard() const;
};

class qmJournalWindow : public qmBookToolWindow
{
public:
    qmJournalWindow(qmBookView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // The journal's four navigation buttons: calendar, index, previous, next.
    int HitTest(const wxPoint& point) override;
    bool DoHitAction(int code, const wxPoint& point) override;
    // The calendar follows the journal page: hidden while another tool is in front.
    void OnJournalIdle(wxIdleEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

class qmNotebookWindow : public qmBookToolWindow
{
public:
    qmNotebookWindow(qmBookView* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
};
