// The Scrapbooks, Privacy, Helpers and Browser pages: what they show, write and clear, and what Cancel
// leaves.
#include "preferences/browserpage.h"
#include "preferences/helperspage.h"
#include "preferences/preferencesdialog.h"
#include "preferences/privacypage.h"
#include "preferences/scrapbookpage.h"

#include "preferences/preferencestesthost.h"
#include "dialogs/commandeditorpanel.h"
#include "projects/project.h"
#include "support/dialoganswerer.h"
#include "toolhost/addressbookaccess.h"
#include "toolhost/editorcommands.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// Looks the control up by id among the window's descendants and casts it. wxDynamicCast gives null
// when the id is absent or the control is not a T, and the callers use the result unchecked, so
// the id and the type must match what the page creates.
template <class T>
T* ToolPagesControl(wxWindow* window, int id)
{
    return wxDynamicCast(window->FindWindow(id), T);
}

// The update-UI handlers that enable and disable controls normally run in idle time, and these
// tests run no event loop between a change and its check. They are therefore run here first,
// recursing so that the page's children are reached. Without this the answer would be the state
// from before the change.
bool ToolPagesEnabled(wxWindow* page, int id)
{
    page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return page->FindWindow(id)->IsEnabled();
}

// The host with an application registry of file types.
class ToolPagesHost : public qmPreferencesTestHost
{
public:
    explicit ToolPagesHost(const char* store = "") : qmPreferencesTestHost(store) {}
    // Hands out the host's own registry by address, so a test can fill it before a dialog opens
    // and look at it after the dialog has closed. The host must outlive whatever holds the
    // pointer.
    wxEditorCommandManager* GetEditorCommandManager() override { return &registry; }
    qmEditorCommandManager registry;
};

// A book the page clears; it counts nothing else.
class ToolPagesAddressBook : public qmAddressBookAccess
{
public:
    // Takes over as the program-wide address book for as long as the object lives. The access it
    // replaced is remembered and put back by the destructor, so objects of this kind have to be
    // nested, the last made going first.
    ToolPagesAddressBook() { m_previous = qmSetAddressBookAccess(this); }
    ~ToolPagesAddressBook() override { qmSetAddressBookAccess(m_previous); }
    size_t GetCount() const override { return count; }
    void Clear() override { count = 0; }
    // Starts above zero so that a clear can be seen; the test sets it to 3 for its second round.
    size_t count = 2;

private:
    // Not owned, only kept to be put back.
    qmAddressBookAccess* m_previous = nullptr;
};

// The four pages are the real ones while the preferences are installed.
struct ToolPagesInstalled
{
    // Declare it before the dialog: locals are destroyed in reverse order, so the dialog is gone
    // before the pages are uninstalled.
    ToolPagesInstalled() { qmInstallPreferences(true); }
    ~ToolPagesInstalled() { qmInstallPreferences(false); }
};

// The group in brackets is the first part of the key the tests read: MultiDocumentMode under
// [View] is "View/MultiDocumentMode".
const char* const ToolPagesStore = "[General]\nViewMultipleProjects=1\nPromptForTitle=0\nUseAutoPaste=0\n"
                                   "GroupAutoPaste=0\nDoubleCopyInterval=300\nAutoSave=1\nAutoSaveInterval=5\n"
                                   "[View]\nMultiDocumentMode=0\n[Browser]\nUseInternalBrowser=1\n"
                                   "[URLDocument]\nShowPagesImmediately=1\n[Misc]\nSearchEngine=www.example.org\n";
} // namespace

TEST(ScrapbookPreferencesPage, ShowsTheStoredValuesAndTheProjectAndWritesAChangedAuthor)
{
    ToolPagesHost host(ToolPagesStore);
    // Not deleted by the test: a wxWidgets parent destroys its child windows.
    auto* page = new qmScrapbookSettingsPage(host.Parent());
    // The page stands alone here, with no dialog whose initialisation would fill its controls, so
    // the transfer is called by hand.
    page->TransferDataToWindow();
    // Without a scrapbook the project controls are off; the settings work.
    EXPECT_FALSE(ToolPagesEnabled(page, qmScrapbookSettingsPage::ID_AUTHOR));
    EXPECT_FALSE(ToolPagesEnabled(page, qmScrapbookSettingsPage::ID_CLEAN));
    EXPECT_FALSE(ToolPagesEnabled(page, qmScrapbookSettingsPage::ID_FILENAME));
    EXPECT_TRUE(ToolPagesControl<wxCheckBox>(page, qmScrapbookSettingsPage::ID_VIEW_MULTIPLE)->GetValue());
    EXPECT_FALSE(ToolPagesControl<wxCheckBox>(page, qmScrapbookSettingsPage::ID_AUTO_PASTE)->GetValue());
    EXPECT_EQ(300, ToolPagesControl<wxSpinCtrl>(page, qmScrapbookSettingsPage::ID_AUTO_PASTE_INTERVAL)->GetValue());
    EXPECT_EQ(5, ToolPagesControl<wxSpinCtrl>(page, qmScrapbookSettingsPage::ID_AUTO_SAVE_INTERVAL)->GetValue());
    // The limit counts as much as the value, since a spin control keeps its number within its
    // range and would not show a longer stored interval unchanged.
    EXPECT_EQ(10000, ToolPagesControl<wxSpinCtrl>(page, qmScrapbookSettingsPage::ID_AUTO_PASTE_INTERVAL)->GetMax());

    // The tabbed mode follows the box on OK.
    ToolPagesControl<wxCheckBox>(page, qmScrapbookSettingsPage::ID_MULTIPLE_DOCUMENTS)->SetValue(true);
    // 12 is neither the stored 5 nor the 0 used as fallback below, so reading 12 back proves the
    // page wrote it.
    ToolPagesControl<wxSpinCtrl>(page, qmScrapbookSettingsPage::ID_AUTO_SAVE_INTERVAL)->SetValue(12);
    // Set to the opposite of the ticked box just before the transfer, so that the true found
    // afterwards must come from the page.
    host.manager.SetMultiDocumentMode(false);
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_TRUE(host.manager.GetMultiDocumentMode());
    EXPECT_TRUE(host.Store().ReadBool("View/MultiDocumentMode", false));
    EXPECT_EQ(12, host.Store().ReadLong("General/AutoSaveInterval", 0));

    // With a scrapbook: its path and author; a change of case marks it modified, no change nothing.
    auto* project = new pmProject;
    project->SetFilename(wxT("/writing/Scraps.qms"));
    project->SetAuthor(wxT("ann writer"));
    // Nothing here adds the project to the manager. The asserts confirm that creating it was
    // enough and made it the current one, which the page's project controls depend on.
    ASSERT_TRUE(host.manager.HasProject(project));
    ASSERT_EQ(project, host.manager.GetCurrentProject());
    // The controls were last filled while there was no project, so they are filled again.
    page->TransferDataToWindow();
    EXPECT_TRUE(ToolPagesEnabled(page, qmScrapbookSettingsPage::ID_AUTHOR));
    EXPECT_EQ("/writing/Scraps.qms", ToolPagesControl<wxTextCtrl>(page, qmScrapbookSettingsPage::ID_FILENAME)->GetValue());
    auto* author = ToolPagesControl<wxTextCtrl>(page, qmScrapbookSettingsPage::ID_AUTHOR);
    EXPECT_EQ("ann writer", author->GetValue());
    // Starts from a clean flag: the field still equals the project's author, so the next transfer
    // must leave it false.
    project->SetModified(false);
    page->TransferDataFromWindow();
    EXPECT_FALSE(project->IsModified());
    // Only the case differs, "ann writer" against "Ann Writer", so a comparison that ignored case
    // would miss the change.
    author->SetValue(wxT("Ann Writer"));
    page->TransferDataFromWindow();
    EXPECT_TRUE(project->IsModified());
    EXPECT_EQ("Ann Writer", project->GetAuthor());
    // Deleted while the host, destroyed only at the closing brace, is still there.
    delete project;
}

TEST(PrivacyPreferencesPage, ClearNowClearsExactlyTheCheckedItems)
{
    ToolPagesHost host;
    host.settings.m_saveFileHistories = true;
    ToolPagesAddressBook book;
    auto* page = new qmPrivacySettingsPage(host.Parent());
    page->TransferDataToWindow();
    EXPECT_TRUE(ToolPagesControl<wxCheckBox>(page, qmPrivacySettingsPage::ID_SAVE_HISTORIES)->GetValue());
    for (int id : {qmPrivacySettingsPage::ID_CLEAR_HISTORIES, qmPrivacySettingsPage::ID_CLEAR_FAVOURITES,
                   qmPrivacySettingsPage::ID_CLEAR_IMAGE_CACHE, qmPrivacySettingsPage::ID_CLEAR_ADDRESSES})
        EXPECT_FALSE(ToolPagesControl<wxCheckBox>(page, id)->GetValue()) << id;
    // With none of the four boxes ticked there is nothing to clear, so the button is off; ticking
    // the addresses box alone turns it on.
    EXPECT_FALSE(ToolPagesEnabled(page, qmPrivacySettingsPage::ID_CLEAR_NOW));

    ToolPagesControl<wxCheckBox>(page, qmPrivacySettingsPage::ID_CLEAR_ADDRESSES)->SetValue(true);
    EXPECT_TRUE(ToolPagesEnabled(page, qmPrivacySettingsPage::ID_CLEAR_NOW));
    qmDialogAnswerer answers;
    // The answer is given before the click because the click itself brings up the completion
    // message.
    answers.Answer(wxID_OK);
    ASSERT_TRUE(qmClickButton(page, qmPrivacySettingsPage::ID_CLEAR_NOW));
    EXPECT_EQ(0u, book.count);
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Privacy Preferences", answers.GetShown()[0].title);
    EXPECT_EQ("Clear operation completed.", answers.GetShown()[0].message);

    // Unchecked, the book is left alone.
    book.count = 3;
    ToolPagesControl<wxCheckBox>(page, qmPrivacySettingsPage::ID_CLEAR_ADDRESSES)->SetValue(false);
    // Another box has to be ticked to keep Clear Now enabled; that way the clear really runs and
    // the count of 3 shows that it passed the addresses by.
    ToolPagesControl<wxCheckBox>(page, qmPrivacySettingsPage::ID_CLEAR_IMAGE_CACHE)->SetValue(true);
    answers.Answer(wxID_OK);
    ASSERT_TRUE(qmClickButton(page, qmPrivacySettingsPage::ID_CLEAR_NOW));
    EXPECT_EQ(3u, book.count);
}

TEST(HelpersPreferencesPage, ATypeAddedAndCancelledIsGoneAndOneAcceptedIsThereAtOnce)
{
    ToolPagesHost host;
    host.registry.AddFileType(wxEditorCommands(wxT("Text files"), wxT("Plain text"), wxT("txt")));
    ToolPagesInstalled installed;
    // Cancel has to come first. Each pass asserts that it starts with one type, and after an OK
    // the next dialog would start with two.
    for (int button : {int(wxID_CANCEL), int(wxID_OK)})
    {
        qmSettingsDialog dialog(nullptr, nullptr);
        dialog.InitDialog();
        auto* page = wxDynamicCast(dialog.FindWindow(qmHelperCommandsPage::ID_PAGE), qmHelperCommandsPage);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->GetEditorPanel());
        // The panel edits the page's own list and not the application registry, which is what lets
        // Cancel drop the edits.
        EXPECT_EQ(&page->GetFileTypes(), page->GetEditorPanel()->GetManager());
        ASSERT_EQ(1u, page->GetFileTypes().GetFileTypes().size());
        // Added straight to the list the panel works on, in place of driving the panel's controls.
        page->GetFileTypes().AddFileType(wxEditorCommands(wxT("Screenplays"), wxT("Scripts"), wxT("fdx")));
        ASSERT_TRUE(qmClickButton(&dialog, button));
        // The registry goes from 1 to 1 on Cancel and from 1 to 2 on OK.
        EXPECT_EQ(button == wxID_OK ? 2u : 1u, host.registry.GetFileTypes().size()) << button;
    }
    // Looked up after both dialogs are destroyed, so the accepted type must live in the registry
    // itself.
    EXPECT_NE(nullptr, host.registry.FindFileType(wxT("fdx"), wxEDITOR_FIND_BY_EXTENSION));
}

TEST(BrowserPreferencesPage, WritesItsKeysOnOkAndNothingOnCancel)
{
    ToolPagesHost host(ToolPagesStore);
    ToolPagesInstalled installed;
    {
        qmSettingsDialog dialog(nullptr, nullptr);
        dialog.InitDialog();
        auto* engine = wxDynamicCast(dialog.FindWindow(qmBrowserSettingsPage::ID_SEARCH_ENGINE), wxTextCtrl);
        auto* internal = wxDynamicCast(dialog.FindWindow(qmBrowserSettingsPage::ID_USE_INTERNAL_BROWSER), wxCheckBox);
        ASSERT_TRUE(engine && internal);
        EXPECT_EQ("www.example.org", engine->GetValue());
        EXPECT_TRUE(internal->GetValue());
        // Both controls are changed before Cancel, so the stored values checked below would differ
        // if anything had been written.
        engine->SetValue(wxEmptyString);
        internal->SetValue(false);
        ASSERT_TRUE(qmClickButton(&dialog, wxID_CANCEL));
    }
    // The fallbacks differ from the expected values, so a key that had been removed would fail
    // here as well.
    EXPECT_EQ("www.example.org", host.Store().Read("Misc/SearchEngine", "missing"));
    EXPECT_TRUE(host.Store().ReadBool("Browser/UseInternalBrowser", false));
    {
        qmSettingsDialog dialog(nullptr, nullptr);
        dialog.InitDialog();
        wxDynamicCast(dialog.FindWindow(qmBrowserSettingsPage::ID_SEARCH_ENGINE), wxTextCtrl)->SetValue(wxEmptyString);
        wxDynamicCast(dialog.FindWindow(qmBrowserSettingsPage::ID_SHOW_PAGES_IMMEDIATELY), wxCheckBox)->SetValue(false);
        ASSERT_TRUE(qmClickButton(&dialog, wxID_OK));
    }
    // An emptied field is a value to be stored. HasEntry tells an entry with empty text from no
    // entry, and the "missing" fallback does the same for the read.
    EXPECT_TRUE(host.Store().HasEntry("Misc/SearchEngine"));
    EXPECT_EQ("", host.Store().Read("Misc/SearchEngine", "missing"));
    EXPECT_FALSE(host.Store().ReadBool("URLDocument/ShowPagesImmediately", true));
}

TEST(PreferencesDialog, TheScrapbooksPrivacyHelpersAndBrowserPagesAreReal)
{
    ToolPagesHost host(ToolPagesStore);
    ToolPagesInstalled installed;
    // The dialog is neither initialised nor shown, as only the classes of its pages are examined.
    qmSettingsDialog dialog(nullptr, nullptr);
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    const struct
    {
        const char* title;
        wxClassInfo* kind;
    } pages[] = {{"Scrapbooks", CLASSINFO(qmScrapbookSettingsPage)},
                 {"Browser", CLASSINFO(qmBrowserSettingsPage)},
                 {"Privacy", CLASSINFO(qmPrivacySettingsPage)},
                 {"Helpers", CLASSINFO(qmHelperCommandsPage)}};
    for (const auto& p : pages)
    {
        // Stays null when no tab has the title, so a missing page fails by name instead of being
        // dereferenced.
        wxWindow* page = nullptr;
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == p.title)
                page = book->GetPage(i);
        ASSERT_TRUE(page) << p.title;
        EXPECT_TRUE(page->IsKindOf(p.kind)) << p.title;
    }
}
