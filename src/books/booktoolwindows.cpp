/*
 * Runs the journal and notebook tool windows, each with its own document manager, document
 * template, recent-books menu and stored file list, all set up from one qmBookToolInfo record. The
 * New and Open dialogs and the recent-books menu lead to CreateBook or OpenBook, which close the
 * open book, make or load the next one and update the history. Windows register themselves in a
 * shared list, through which they are found by manager or by kind, and one opening guard per kind
 * is shared by its windows. Making or deleting a tool's manager puts the global wxDocManager
 * pointer back afterwards.
 */
#include "books/booktoolwindows.h"
#include "toolhost/documentkinds.h"
#include "toolhost/openchooser.h"
#include "toolhost/tooldocuments.h"
#include "toolhost/keptfilehistory.h"

#include "books/bookdocument.h"
#include "books/bookview.h"
#include "books/journalview.h"
#include "books/notebookview.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <functional>
#include <utility>
#include <vector>

namespace
{
// A tool's own document manager: its history uses the tool's command ids, and the program's one
// document manager (the outline's) stays the global one while tool managers come and go.
class BookToolDocManager : public qmKeptHistoryDocManager
{
public:
    // The wxDocManager constructor makes the new object the global manager, so the pointer saved
    // beforehand is put back first. Initialize is called here because a virtual call reaches this
    // class's OnCreateFileHistory only once the base constructors are done; m_historyBaseId, which
    // that method reads, is set by then.
    BookToolDocManager(int historyBaseId, const wxString& listName)
        : qmKeptHistoryDocManager(listName), m_historyBaseId(historyBaseId)
    {
        sm_docManager = s_globalBefore;
        Initialize();
        SetMaxDocsOpen(1);
    }
    // Every entry shows its path (wxWidgets would show those in the latest file's folder by bare name).
    wxFileHistory* OnCreateFileHistory() override
    {
        // Nine entries take the command ids from the base up, 4300 to 4308 for the journal, well
        // inside the range the window binds to OnHistoryFile. The manager owns the returned
        // history and deletes it.
        auto* history = new wxFileHistory(9, m_historyBaseId);
        history->SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
        return history;
    }

    // The tool keeps one kind of document: a book kept under another ending ("Exhibits.2024", a notebook
    // saved as ".qmj") is still one, and opens under its own name.
    wxDocTemplate* FindTemplateForPath(const wxString& path) override
    {
        // With wxDOC_SILENT the manager's CreateDocument picks its template through this method
        // and gives up on null, so the fallback to the first template is what lets a book with a
        // foreign ending load. Null remains the answer while no template is registered.
        if (wxDocTemplate* byName = wxDocManager::FindTemplateForPath(path))
            return byName;
        return GetTemplates().IsEmpty() ? nullptr : static_cast<wxDocTemplate*>(GetTemplates().GetFirst()->GetData());
    }

    // New and Open of the tool go through its own flows (the dialog, then the tool's book), not through
    // the manager's, which know neither the tool's extension nor its initial page.
    void SetFileCommands(std::function<void()> newBook, std::function<void()> openBook)
    {
        m_newBook = std::move(newBook);
        m_openBook = std::move(openBook);
        // Handlers bound at run time are tried before wxDocManager's static event table, and these
        // do not skip the event, so the built-in New and Open handling does not run as well.
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_newBook(); }, wxID_NEW);
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_openBook(); }, wxID_OPEN);
    }

    // Carries the global manager from MakeBookToolDocManager into the constructor, which by then
    // can no longer read it from sm_docManager.
    static wxDocManager* s_globalBefore;
    // The wxDocManager destructor sets the global pointer to null whichever manager dies, so the
    // pointer is saved across the delete and put back. If the dying manager was itself the global
    // one, null stays, as the old value would dangle.
    static void DeleteKeepingGlobal(wxDocManager* manager)
    {
        wxDocManager* global = sm_docManager;
        delete manager;
        sm_docManager = global == manager ? nullptr : global;
    }

private:
    int m_historyBaseId;
    std::function<void()> m_newBook;
    std::function<void()> m_openBook;
};
wxDocManager* BookToolDocManager::s_globalBefore = nullptr;

// The global pointer has to be read before new runs, since the base constructor overwrites it.
// Make tool managers through this function, or the constructor restores an outdated pointer.
BookToolDocManager* MakeBookToolDocManager(int historyBaseId, const wxString& listName)
{
    BookToolDocManager::s_globalBefore = wxDocManager::GetDocumentManager();
    return new BookToolDocManager(historyBaseId, listName);
}

// Windows in the order they were made, not owned: the window constructor adds itself and the
// destructor takes itself out. The function-local static is built on first use, so it does not
// depend on start-up order.
std::vector<qmBookToolWindow*>& BookToolWindows()
{
    static std::vector<qmBookToolWindow*> windows;
    return windows;
}

// One flag per kind rather than per window: while one journal window is opening a book, OpenBook
// on another journal window also answers null, but a notebook can still open.
bool g_openingJournal = false;
bool g_openingNotebook = false;
} // namespace

const qmBookToolInfo& qmGetJournalToolInfo()
{
    // Built on the first call, so the translated texts keep the language active at that moment;
    // call it after the locale is set. Windows hold a reference to this record, which the static
    // lifetime keeps valid. The values are matched to the struct's fields by position, so a field
    // added or moved there must be added or moved here too.
    static const qmBookToolInfo info{true,
                                     4300,
                                     _("Journal document"),
                                     wxT("*.qmj"),
                                     wxT("qmj"),
                                     wxT("Journal Doc"),
                                     wxT("Journal View"),
                                     CLASSINFO(qmJournalView),
                                     6103,
                                     wxT("Journal"),
                                     _("The journal provides a place for writing down daily thoughts and ideas."),
                                     1025,
                                     wxT("Resources/journalbuttons.png"),
                                     _("New Journal"),
                                     _("Open Journal"),
                                     _("Sorry, could not open journal file %s."),
                                     _("Journal File Open"),
                                     _("Journal")};
    return info;
}

const qmBookToolInfo& qmGetNotebookToolInfo()
{
    // Same field order as the journal's record. The history base of 4100 gives the command range
    // 4100 to 4150, clear of the journal's 4300 to 4350. The file list name is left untranslated
    // because it is the key of the stored list, while the last value, the tool name given to
    // ShowTool, is translated.
    static const qmBookToolInfo info{false,
                                     4100,
                                     _("Notebook document"),
                                     wxT("*.qmn"),
                                     wxT("qmn"),
                                     wxT("Notebook Doc"),
                                     wxT("Notebook View"),
                                     CLASSINFO(qmNotebookView),
                                     6102,
                                     wxT("Notebook"),
                                     _("The notebook window gives you a space to type your story ideas and fragments."),
                                     1026,
                                     wxT("Resources/leftright.png"),
                                     _("New Notebook"),
                                     _("Open Notebook"),
                                     _("Sorry, could not open notebook file %s."),
                                     _("Notebook File Open"),
                                     _("Notebook")};
    return info;
}

// ---- The shared tool window ----

qmBookToolWindow::qmBookToolWindow(const qmBookToolInfo& info, qmBookView* view, wxWindow* parent, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style)
    : qmBookWindow(view, parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE), m_info(info)
{
    BookToolDocManager* manager = MakeBookToolDocManager(info.historyBaseId, info.fileListName);
    m_docManager = manager;
    // The lambdas look up the top window when the command runs, not now, so the dialog gets the
    // parent that is current then. They capture this, which holds because the window deletes the
    // manager in its own destructor.
    manager->SetFileCommands([this] { NewBook(wxTheApp ? wxTheApp->GetTopWindow() : nullptr); },
                             [this] { OpenBookFromDialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr); });
    // The template registers itself with the manager given to it, so the manager must exist first;
    // the manager also deletes it, in Clear.
    m_docTemplate = new wxDocTemplate(m_docManager, info.description, info.filter, wxEmptyString, info.extension,
                                      info.docTypeName, info.viewTypeName, CLASSINFO(qmBookDocument), info.viewClass,
                                      wxTEMPLATE_VISIBLE);
    // Each step of the search may come back empty, for instance without a menu bar. The submenu is
    // remembered only when the whole chain succeeds, and the destructor detaches the history only
    // from a remembered one.
    if (qmMainFrame* mainFrame = FindMainFrame(parent))
        if (wxFrame* frame = qmMainFrameWindow(mainFrame))
            if (wxMenuBar* menuBar = frame->GetMenuBar())
                if (wxMenuItem* item = menuBar->FindItem(info.recentMenuItem))
                    if (wxMenu* submenu = item->GetSubMenu())
                    {
                        m_recentFilesMenu = submenu;
                        m_docManager->FileHistoryUseMenu(submenu);
                    }
    manager->LoadKeptHistory();
    qmApplicationServices* app = qmFindApplicationServices();

    qmHelpPopupText help(info.toolName, 1);
    help.SetText(info.helpText);
    help.AddHelpLink(info.helpTopic, wxEmptyString);
    SetHelpText(help.ToHtml());

    if (app)
    {
        // One bitmap serves all three loads and is copied to a member only on success, so a
        // picture that cannot be loaded leaves that member as it was.
        wxBitmap picture;
        if (app->LoadToolBitmap(picture, wxT("Resources/holes02.png")))
            m_holeBitmap = picture;
        if (app->LoadToolBitmap(picture, info.navigationPicture))
            m_navigationBitmap = picture;
        if (app->LoadToolBitmap(picture, wxT("Resources/menubutton.png")))
            m_menuBitmap = picture;
    }
    Bind(wxEVT_MENU, &qmBookToolWindow::OnHistoryFile, this, info.historyBaseId, info.historyBaseId + 50);
    BookToolWindows().push_back(this);
}

// The order matters. The window leaves the list first, so FindForManager cannot return it while
// its documents close. The history lets go of the submenu, which belongs to the menu bar, before
// the manager deletes the history. Clear(true) then closes the documents even if one objects, and
// only after that is the manager deleted.
qmBookToolWindow::~qmBookToolWindow()
{
    auto& windows = BookToolWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    if (m_recentFilesMenu && m_docManager->GetFileHistory())
        m_docManager->FileHistoryRemoveMenu(m_recentFilesMenu);
    m_docManager->Clear(true);
    BookToolDocManager::DeleteKeepingGlobal(m_docManager);
    m_docManager = nullptr;
}

// Compares addresses and does not look inside the manager, so a manager that belongs to no tool
// window, such as the outline's, simply gives null.
qmBookToolWindow* qmBookToolWindow::FindForManager(const wxDocManager* manager)
{
    for (qmBookToolWindow* window : BookToolWindows())
        if (window->GetDocManager() == manager)
            return window;
    return nullptr;
}

qmBookToolWindow* qmBookToolWindow::FindTool(bool journal)
{
    for (qmBookToolWindow* window : BookToolWindows())
        if (window->GetToolInfo().journal == journal)
            return window;
    return nullptr;
}

// Returns a reference so that OpenBook tests, sets and resets the shared flag itself, not a copy.
bool& qmBookToolWindow::OpeningGuard() const
{
    return m_info.journal ? g_openingJournal : g_openingNotebook;
}

wxFileHistory* qmBookToolWindow::GetFileHistory() const
{
    return m_docManager ? m_docManager->GetFileHistory() : nullptr;
}

void qmBookToolWindow::ClearFileHistory()
{
    // Entry 0 is removed until none is left, because the later ones move up after each removal.
    // This works on the history directly instead of through the manager, so the stored list is
    // emptied by the explicit write below.
    if (wxFileHistory* history = GetFileHistory())
        while (history->GetCount() > 0)
            history->RemoveFileFromHistory(0);
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->WriteFileList(m_info.fileListName, wxArrayString());
}

qmBookDocument* qmBookToolWindow::NewBook(wxWindow* parent)
{
    wxString folder;
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        folder = settings->m_documentDir;
    wxFileDialog dialog(parent, m_info.newTitle, qmChooserStartFolder(folder), wxEmptyString, m_info.filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    return dialog.GetPath().empty() ? nullptr : CreateBook(dialog.GetPath());
}

qmBookDocument* qmBookToolWindow::CreateBook(const wxString& givenPath)
{
    // "Harbour.v1" becomes "Harbour.v1.qmj", not "Harbour.qmj": the name the writer typed stays whole.
    const wxString path = qmWithKindExtension(givenPath, m_info.extension);
    // A book that cannot be made there, or an open book the writer chose to keep (its save cancelled),
    // leaves the open book open as it was: it is closed only for a new book that can be made.
    if (!qmBookDocument::PrepareNewBook(path, GetDialogParent(this)))
        return nullptr;
    if (GetBookDocument() && !CloseBook(false))
        return nullptr;
    // Goes to the template directly, which does not check the manager's limit of one document; the
    // CloseBook above is what keeps a single book open. The template does not call OnNewDocument
    // either, unlike the manager's CreateDocument, hence the call below. A document without a view
    // counts as failed.
    auto* document = qmDynamicCast<qmBookDocument>(m_docTemplate->CreateDocument(path, wxDOC_NEW | wxDOC_SILENT));
    if (!document || !document->GetFirstView())
        return nullptr;
    document->Save();
    document->OnNewDocument();
    if (qmBookView* view = document->GetFirstBookView())
        view->ShowInitialPage();
    // The manager keeps its list in the store as it changes.
    m_docManager->AddFileToHistory(path);
    return document;
}

qmBookDocument* qmBookToolWindow::OpenBook(const wxString& givenPath, bool createWhenMissing)
{
    // A reference to the flag for this kind of tool. Every return after it is set puts it back to
    // false first; a return added below must do the same, or no book of this kind could be opened
    // again.
    bool& guard = OpeningGuard();
    if (guard)
        return nullptr;
    // A file that exists opens under its own name, whatever its ending ("Exhibits.2024", a notebook named
    // ".qmj"); only a name that is not there is given the tool's extension, as a new book is.
    const wxString path = wxFileExists(givenPath) ? givenPath : qmWithKindExtension(givenPath, m_info.extension);
    guard = true;
    qmBookDocument* result = nullptr;
    if (wxFileExists(path))
    {
        // A file that is no book leaves the open book open, and the page the writer was typing in.
        if (GetBookDocument() && !qmBookDocument::CheckBookFile(path, GetDialogParent(this)))
        {
            guard = false;
            return nullptr;
        }
        if (GetBookDocument())
            CloseBook(false);
        result = qmDynamicCast<qmBookDocument>(m_docManager->CreateDocument(path, wxDOC_SILENT | qmBOOK_DOC_SHOW_INITIAL_PAGE_LATER));
        if (result)
        {
            // The manager itself lists an opened file only if it matches the template's filter, so
            // a book named "Exhibits.2024" gets into the recent books through this call.
            m_docManager->AddFileToHistory(path);
            if (qmBookView* view = result->GetFirstBookView())
                view->ShowInitialPage();
        }
    }
    else if (createWhenMissing)
    {
        // The tests run from left to right and closing comes last, so a missing folder or a path
        // that cannot be prepared leaves the open book alone. A missing folder gives null without
        // a message.
        if (wxDirExists(wxFileName(path).GetPath()) && qmBookDocument::PrepareNewBook(path, GetDialogParent(this)) &&
            (!GetBookDocument() || CloseBook(false)))
        {
            // Made through the manager, which calls OnNewDocument itself. If the save fails, the
            // document is still returned but is not listed.
            result = qmDynamicCast<qmBookDocument>(m_docManager->CreateDocument(path, wxDOC_NEW | wxDOC_SILENT));
            // A book made here (the tool's default one) is in its recent books from the start.
            if (result && result->Save())
                m_docManager->AddFileToHistory(path);
        }
    }
    else
        qmMessageBox(wxString::Format(m_info.openFailure, path), m_info.openFailureCaption, wxOK | wxICON_INFORMATION,
                     GetDialogParent(this));
    guard = false;
    return result;
}

qmBookDocument* qmBookToolWindow::OpenBookFromDialog(wxWindow* parent)
{
    wxString folder;
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
        folder = settings->m_documentDir;
    // The tool's own files first; a book kept under another ending ("Exhibits.2024") can be chosen too.
    const wxString filter = m_info.description + wxT(" (") + m_info.filter + wxT(")|") + m_info.filter + wxT("|") +
                            _("All files (*.*)") + wxT("|*");
    // For the journal, untranslated, the filter reads "Journal document (*.qmj)|*.qmj|All files
    // (*.*)|*": pairs of label and pattern, the first being preselected.
    wxFileDialog dialog(parent, m_info.openTitle, qmChooserStartFolder(folder), wxEmptyString, filter,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty())
        return nullptr;
    // A name typed past the filter may be another tool's file: it opens there, not as a book. A book kept
    // under the other book tool's ending (a notebook saved as ".qmj") is still a book, and opens here under
    // its own name.
    const int chosenKind = qmDocumentKindOfFile(dialog.GetPath());
    // Both book kinds count, so a notebook chosen in the journal's dialog stays here. The other
    // tools are asked only when the kind is no book and the name misses the template's filter; if
    // they decline, OpenBook tries the file. A null result can therefore also mean that another
    // tool took it.
    const bool aBook = chosenKind == qmDOCUMENT_KIND_JOURNAL || chosenKind == qmDOCUMENT_KIND_NOTEBOOK;
    if (!aBook && (!m_docTemplate || !m_docTemplate->FileMatchesTemplate(dialog.GetPath())) &&
        qmOpenInItsOwnTool(dialog.GetPath(), qmDOCUMENT_KIND_NONE))
        return nullptr;
    qmBookDocument* document = OpenBook(dialog.GetPath(), false);
    if (document)
        if (qmApplicationServices* app = qmFindApplicationServices())
            app->ShowTool(m_info.toolName);
    return document;
}

// Writes the entries in menu order, newest first. An empty history stores an empty list, and the
// answer is true even when there are no application services to write with.
bool qmBookToolWindow::SaveFileHistory()
{
    wxArrayString files;
    if (wxFileHistory* history = GetFileHistory())
        for (size_t i = 0; i < history->GetCount(); ++i)
            files.Add(history->GetHistoryFile(i));
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->WriteFileList(m_info.fileListName, files);
    return true;
}

void qmBookToolWindow::OnHistoryFile(wxCommandEvent& event)
{
    wxFileHistory* history = GetFileHistory();
    // The entry's place is its command id less the base: 4302 in the journal gives 2, the third
    // entry. The negative check has to precede the cast to size_t, which would turn -1 into a huge
    // index.
    const int index = event.GetId() - m_info.historyBaseId;
    if (!history || index < 0)
        return;
    // Removal goes through the manager, not the bare history, so that the stored list changes too.
    // An empty path means there is nothing to open.
    const wxString path =
        qmTakeRecentFile(*history, size_t(index), [this](size_t gone) { m_docManager->RemoveFileFromHistory(gone); });
    if (path.empty())
        return;
    if (OpenBook(path, false))
        if (qmApplicationServices* app = qmFindApplicationServices())
            app->ShowTool(m_info.toolName);
}

// ---- The journal window ----

wxBEGIN_EVENT_TABLE(qmJournalWindow, qmBookToolWindow)
    EVT_IDLE(qmJournalWindow::OnJournalIdle)
wxEND_EVENT_TABLE()

qmJournalWindow::qmJournalWindow(qmBookView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : qmBookToolWindow(qmGetJournalToolInfo(), view, parent, id, pos, size, style)
{
}

int qmJournalWindow::HitTest(const wxPoint& point)
{
    const wxRect navigation = GetNavigationButtonsRect();
    if (!navigation.Contains(point))
        return qmBookWindow::HitTest(point);
    // Splits the button strip into four equal parts. Multiplying before dividing spreads the
    // remainder: with left 10 and width 30 the parts start at 10, 17, 25 and 32, so they are 7, 8,
    // 7 and 8 pixels wide.
    const int left = navigation.x;
    const int width = navigation.width;
    if (point.x < left + width / 4)
        return qmBOOK_HIT_CALENDAR;
    if (point.x < left + 2 * width / 4)
        return qmBOOK_HIT_INDEX;
    if (point.x < left + 3 * width / 4)
        return qmBOOK_HIT_PREVIOUS;
    return qmBOOK_HIT_NEXT;
}

bool qmJournalWindow::DoHitAction(int code, const wxPoint& point)
{
    if (code == qmBOOK_HIT_CALENDAR)
    {
        if (auto* view = qmDynamicCast<qmJournalView>(m_view))
        {
            // Whether the frame exists, not whether it is visible, decides between closing and
            // showing, because OnJournalIdle may have hidden a calendar that is still open. The
            // click counts as handled even if the view is no journal view.
            if (view->GetCalendarFrame())
                view->CloseCalendar();
            else
                view->ShowCalendar();
        }
        return true;
    }
    return qmBookToolWindow::DoHitAction(code, point);
}

void qmJournalWindow::OnJournalIdle(wxIdleEvent& event)
{
    // Skipping lets the other idle handlers run as well.
    event.Skip();
    auto* view = qmDynamicCast<qmJournalView>(m_view);
    wxWindow* calendar = view ? view->GetCalendarFrame() : nullptr;
    if (!calendar)
        return;
    // IsShownOnScreen is false as soon as a parent is hidden, such as the page of a tool that is
    // not in front. Both branches act only when calendar and window disagree, so repeated idle
    // events change nothing. A calendar the writer closed has no frame and is not brought back
    // here.
    if (IsShownOnScreen() && !calendar->IsShown())
        view->ShowCalendar();
    else if (!IsShownOnScreen() && calendar->IsShown())
        calendar->Hide();
}

// ---- The notebook window ----

qmNotebookWindow::qmNotebookWindow(qmBookView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : qmBookToolWindow(qmGetNotebookToolInfo(), view, parent, id, pos, size, style)
{
}
