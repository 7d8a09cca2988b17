// Help: the guide in the main window's bookshelf pane or, asked from a dialog, in a modal help viewer
// that remembers its geometry; the viewer for help books the program writes; the context title.
#include "app/quillmereapp.h"

#include "toolhost/accessors.h"
#include "app/helpcontrollers.h"
#include "foundation/kindcast.h"
#include "foundation/files/helpcompiler.h"
#include "foundation/ui/helpwindowlists.h"
#include "toolhost/toolhost.h"
#include "projects/projectmanager.h"
#include "platform/toplevelshow.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdlg.h>
#include <wx/html/helpwnd.h>
#include <wx/msgdlg.h>

namespace
{
// The keys of the help dialog's geometry, in the order the geometry is written back.
const wxChar* const kAppHelpDialogWidthKey = wxT("Windows/HelpDialogWidth");
const wxChar* const kAppHelpDialogHeightKey = wxT("Windows/HelpDialogHeight");
const wxChar* const kAppHelpDialogXKey = wxT("Windows/HelpDialogX");
const wxChar* const kAppHelpDialogYKey = wxT("Windows/HelpDialogY");

// The help viewer asked for from a dialog: flat toolbar, search, index and contents (dialog and modal
// are added by ShowDialogHelpSection).
const int kAppHelpDialogStyle = wxHF_FLAT_TOOLBAR | wxHF_SEARCH | wxHF_INDEX | wxHF_CONTENTS;

wxConfigBase* AppHelpStore()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetConfig() : nullptr;
}

// The window asks from inside a dialog: the main window's bookshelf is out of reach while it is modal.
bool AppHelpIsAskedFromDialog(wxWindow* window)
{
    return window && qmDynamicCast<wxDialog>(wxGetTopLevelParent(window));
}

// A Help button whose book is not installed says so, instead of opening nothing.
bool AppHelpBookIsThere(wxWindow* parent, const wxString& book)
{
    if (wxFileExists(book))
        return true;
    wxMessageBox(wxString::Format(_("Sorry, the help book %s could not be found."), book),
                 _("Quillmere"), wxOK | wxICON_INFORMATION, parent);
    return false;
}

// The bookshelf's table of books and pages, to ask whether a page is there before the pane opens on it;
// null while the shelf has no window of its own yet (then only the display itself can tell).
wxHtmlHelpData* AppHelpShelfData(wxHtmlHelpController* bookshelf)
{
    wxHtmlHelpWindow* window = bookshelf ? bookshelf->GetHelpWindow() : nullptr;
    return window ? window->GetData() : nullptr;
}

void AppHelpSectionMissing(const wxString& section, wxWindow* parent)
{
    wxMessageBox(wxString::Format(_("Sorry, the help section \"%s\" could not be found in the bookshelf."), section),
                 _("Quillmere"), wxOK | wxICON_INFORMATION, parent);
}

void AppHelpTopicMissing(wxWindow* parent)
{
    wxMessageBox(_("Sorry, the help book has no page on this subject."), _("Quillmere"), wxOK | wxICON_INFORMATION,
                 parent);
}

// The one-showing viewer for the book over the parent.
std::unique_ptr<qmDialogHtmlHelpController> AppHelpMakeDialogController(wxWindow* parent, const wxString& book,
                                                                        int style)
{
    std::unique_ptr<qmDialogHtmlHelpController> controller(
        new qmDialogHtmlHelpController(style | wxHF_DIALOG | wxHF_MODAL, parent));
    // Through the program's own reading of a book, as every other help window takes its books.
    qmAddHelpBook(*controller, wxFileName(book));
    controller->SetParentWindow(parent);
    return controller;
}
}

wxRect qmPlaceHelpDialog(const wxRect& stored, const wxPoint& toolkitPosition, const wxRect& workArea)
{
    wxRect placed = stored;
    if (placed.width < 100)
        placed.width = 700;
    if (placed.height < 100)
        placed.height = 440;
    if (placed.x == -1 || placed.y == -1)
        placed.SetPosition(toolkitPosition);
    // Only a corner at or beyond the edge (a display that went away) is pulled back; an overlap is the
    // writer's choice.
    if (placed.x >= workArea.x + workArea.width - 1)
        placed.x -= placed.width;
    if (placed.y >= workArea.y + workArea.height - 1)
        placed.y -= placed.height;
    return placed;
}

wxWindow* qmDialogHtmlHelpController::CreateHelpWindow()
{
    const bool madeBefore = m_helpWindow != nullptr;
    wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
    if (!madeBefore)
        qmKeepHelpListsDrawable(m_helpWindow);
    wxHtmlHelpDialog* dialog = GetDialog();
    if (madeBefore || !dialog)
        return window;
    m_shownDialog = dialog;

    wxRect stored;
    if (wxConfigBase* store = AppHelpStore())
        stored = wxRect(store->ReadLong(kAppHelpDialogXKey, 0), store->ReadLong(kAppHelpDialogYKey, 0),
                        store->ReadLong(kAppHelpDialogWidthKey, 0), store->ReadLong(kAppHelpDialogHeightKey, 0));
    const int display = wxDisplay::GetFromWindow(dialog);
    const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    const wxRect placed = qmPlaceHelpDialog(stored, dialog->GetPosition(), workArea);
    qmPlaceBeforeFirstShow(dialog, placed);

    if (wxFrame* main = qmMainFrameWindow(GetMainFrame()))
    {
        const wxIconBundle& icons = main->GetIcons();
        wxIcon icon = icons.GetIcon(wxDefaultSize);
        if (!icon.IsOk() && !icons.IsEmpty())
            icon = icons.GetIconByIndex(0);
        if (icon.IsOk())
            dialog->SetIcon(icon);
    }
    return window;
}

qmDialogHtmlHelpController::~qmDialogHtmlHelpController()
{
    wxHtmlHelpDialog* dialog = m_shownDialog;
    if (!dialog)
        return;
    if (wxConfigBase* store = AppHelpStore())
    {
        const wxRect rect = dialog->GetRect();
        store->Write(kAppHelpDialogWidthKey, long(rect.width));
        store->Write(kAppHelpDialogHeightKey, long(rect.height));
        store->Write(kAppHelpDialogXKey, long(rect.x));
        store->Write(kAppHelpDialogYKey, long(rect.y));
    }
    // The base destroys a dialog it still knows; one the writer closed is only hidden.
    if (!GetDialog())
        dialog->Destroy();
}

void qmQuillmereApp::ShowDialogHelpSection(wxWindow* parent, const wxString& bookFile, const wxString& section,
                                           int style)
{
    if (!AppHelpBookIsThere(parent, bookFile))
        return;
    std::unique_ptr<qmDialogHtmlHelpController> controller = AppHelpMakeDialogController(parent, bookFile, style);
    if (section.empty())
        controller->DisplayContents();
    else
        controller->DisplaySection(section);
}

void qmQuillmereApp::ShowDialogHelp(wxWindow* window, int topicId, const wxString& section)
{
    wxWindow* parent = wxGetTopLevelParent(window);
    const wxString book = GetLocalisedFilePath(GetAppDir(), wxT("quillmere.htb"));
    if (topicId < 0)
    {
        ShowDialogHelpSection(parent, book, section, kAppHelpDialogStyle);
        return;
    }
    if (!AppHelpBookIsThere(parent, book))
        return;
    std::unique_ptr<qmDialogHtmlHelpController> controller =
        AppHelpMakeDialogController(parent, book, kAppHelpDialogStyle);
    controller->DisplaySection(topicId);
}

void qmQuillmereApp::ShowHelpTopic(int topicId, wxWindow* window)
{
    if (AppHelpIsAskedFromDialog(window))
        ShowDialogHelp(window, topicId, wxEmptyString);
    else
        ShowBookshelfTopic(topicId, false);
}

void qmQuillmereApp::ShowHelpSection(const wxString& section, wxWindow* window)
{
    if (AppHelpIsAskedFromDialog(window))
        ShowDialogHelp(window, -1, section);
    else
        ShowBookshelfSection(section, false);
}

wxString qmQuillmereApp::GetHelpContextTitle(wxWindow* window)
{
    if (!window || !GetMainFrame())
        return wxEmptyString;
    return GetToolHost().GetToolTitleForWindow(window);
}

void qmQuillmereApp::ShowBookshelfTopic(int topicId, bool hideNavigation)
{
    wxHtmlHelpController* bookshelf = GetBookshelfHelpController();
    if (!bookshelf)
        return;
    // Topic numbers are the program's help book's: without the book the pane would open on nothing.
    wxWindow* parent = qmMainFrameWindow(GetMainFrame());
    if (!AppHelpBookIsThere(parent, GetLocalisedFilePath(GetAppDir(), wxT("quillmere.htb"))))
        return;
    wxHtmlHelpData* shelf = AppHelpShelfData(bookshelf);
    if (shelf && shelf->FindPageById(topicId).empty())
    {
        AppHelpTopicMissing(parent);
        return;
    }
    GetToolHost().ShowBookshelfPane();
    if (!bookshelf->DisplaySection(topicId))
    {
        AppHelpTopicMissing(parent);
        return;
    }
    if (hideNavigation)
        GetToolHost().HideBookshelfNavigation();
}

void qmQuillmereApp::ShowBookshelfSection(const wxString& section, bool hideNavigation)
{
    wxHtmlHelpController* bookshelf = GetBookshelfHelpController();
    if (!bookshelf)
        return;
    wxHtmlHelpData* shelf = AppHelpShelfData(bookshelf);
    // The section's book (the guide, or a book the writer removed) may not be on the shelf: the writer is
    // told, and no pane opens on nothing.
    if (!section.empty() && shelf && shelf->FindPageByName(section).empty())
    {
        AppHelpSectionMissing(section, qmMainFrameWindow(GetMainFrame()));
        return;
    }
    GetToolHost().ShowBookshelfPane();
    if (section.empty())
        bookshelf->DisplayContents();
    else if (!bookshelf->DisplaySection(section))
    {
        AppHelpSectionMissing(section, qmMainFrameWindow(GetMainFrame()));
        return;
    }
    if (hideNavigation)
        GetToolHost().HideBookshelfNavigation();
}

wxHtmlHelpController* qmQuillmereApp::CreateHelpBookController()
{
    m_helpController.reset(new wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr));
    return m_helpController.get();
}

wxHtmlHelpController* qmQuillmereApp::GetBookshelfHelpController()
{
    return GetMainFrame() ? GetToolHost().GetBookshelfHelpController() : nullptr;
}
