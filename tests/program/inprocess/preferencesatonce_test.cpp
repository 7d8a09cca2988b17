// What a button of the preferences does at once, before OK or Cancel (a dictionary imported, a word list
// made, opened or dropped, a tool added to the desktop or removed), is what the program shows after Cancel and what it shows after the next
// start: nothing is shown for the rest of the run and then lost. Each action is done by clicks as a
// writer does it, the preferences left with Cancel, the dialog opened again, then the program's exit and
// start as far as the preferences go, and the dialog opened once more.
#include "inprocess/programsession.h"

#include "desktop/toolpropertiesdialog.h"
#include "desktop/toolsettings.h"
#include "pinboard/tool/pinboardpreferences.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordlistpage.h"
#include "preferences/adddictionarydialog.h"
#include "preferences/preferencesdialog.h"
#include "preferences/spellingpage.h"
#include "spelling/dictionarymanager.h"
#include "app/quillmereapp.h"
#include "projects/projectmanager.h"
#include <wx/config.h>
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

namespace
{
const int kAtOncePreferencesCommand = 4602;

// One action of a page: the page (and tab) it is on, what the writer does there (the entry of a list
// chosen first, the answers for the dialogs it opens queued before the click), and what the page shows
// of its outcome.
struct PreferencesAtOnceCase
{
    const char* name;
    std::function<wxWindow*(qmSettingsDialog&)> showPage;
    // The list and the entry chosen in it before the button (none for -1; the last entry for -2).
    int list;
    int entry;
    // Queues the answers of the dialogs the button opens.
    std::function<void(qmDialogAnswerer&)> queueAnswers;
    int button;
    std::function<wxString(wxWindow* page)> shown;
};

// The entry chosen as a writer's click chooses it: the list's selection event told.
void PreferencesAtOnceChoose(wxWindow* page, int list, int entry)
{
    auto* box = wxDynamicCast(page->FindWindow(list), wxListBox);
    ASSERT_TRUE(box && box->GetCount() > 0);
    box->SetSelection(entry == -2 ? int(box->GetCount()) - 1 : entry);
    wxCommandEvent select(wxEVT_LISTBOX, box->GetId());
    select.SetEventObject(box);
    select.SetInt(box->GetSelection());
    box->ProcessWindowEvent(select);
    qmSettleWindows();
    qmProgramUpdateWindowUI(page);
}

wxWindow* PreferencesAtOnceSpelling(qmSettingsDialog& dialog)
{
    dialog.SelectPage(_("Spelling"));
    qmSettleWindows();
    return dialog.GetBookCtrl()->GetCurrentPage();
}

wxWindow* PreferencesAtOnceWordLists(qmSettingsDialog& dialog)
{
    dialog.SelectPage(_("Pinboards"));
    auto* pinboards = wxDynamicCast(dialog.GetBookCtrl()->GetCurrentPage(), qmPinboardSettingsPage);
    if (!pinboards || !pinboards->GetWordListsPage())
        return nullptr;
    const int tab = pinboards->GetNotebook()->FindPage(pinboards->GetWordListsPage());
    pinboards->GetNotebook()->SetSelection(size_t(tab));
    qmSettleWindows();
    return pinboards->GetWordListsPage();
}

// The language chosen and the folders searched for dictionaries.
wxString PreferencesAtOnceLanguage(wxWindow* page)
{
    auto* choice = wxDynamicCast(page ? page->FindWindow(qmSpellingSettingsPage::ID_LANGUAGE) : nullptr, wxChoice);
    auto* path = wxDynamicCast(page ? page->FindWindow(qmSpellingSettingsPage::ID_SEARCH_PATH) : nullptr, wxTextCtrl);
    if (!choice || !path)
        return wxT("(no language choice)");
    return choice->GetStringSelection() + wxT(" in ") + path->GetValue();
}

wxString PreferencesAtOnceListed(wxWindow* page, int id)
{
    auto* list = wxDynamicCast(page ? page->FindWindow(id) : nullptr, wxListBox);
    if (!list)
        return wxT("(no list)");
    wxString names;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        names += list->GetString(i) + wxT("|");
    return names;
}

wxString PreferencesAtOnceWordListFiles(wxWindow* page)
{
    return PreferencesAtOnceListed(page, wtWordListSettingsDialog::ID_WORD_LIST_FILES);
}

wxWindow* PreferencesAtOnceDesktop(qmSettingsDialog& dialog)
{
    dialog.SelectPage(_("Desktop"));
    qmSettleWindows();
    return dialog.GetBookCtrl()->GetCurrentPage();
}

wxString PreferencesAtOnceTools(wxWindow* page)
{
    return PreferencesAtOnceListed(page, qmToolSettings::ID_TOOL_LIST);
}

// The dictionary a writer has downloaded: a word list and its affix file, in a folder of her own.
wxString PreferencesAtOnceDownloadedDictionary()
{
    const wxString folder = qmProgramHomeDir().File(wxT("Downloads"));
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString dic = wxFileName(folder, wxT("xx_WEAVE.dic")).GetFullPath();
    wxFFile(dic, wxT("w")).Write(wxT("3\nloom\nweft\nwarp\n"));
    wxFFile(wxFileName(folder, wxT("xx_WEAVE.aff")).GetFullPath(), wxT("w")).Write(wxT("SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n"));
    return dic;
}

// A word list the writer keeps outside the program's folder.
wxString PreferencesAtOnceOwls()
{
    const wxString path = qmProgramHomeDir().File(wxT("owls.txt"));
    wxFFile(path, wxT("w")).Write(wxT("barn\r\ntawny\r\nlittle\r\n"));
    return path;
}

// The preferences opened from the menu, the case's page shown and read, then the script, then Cancel.
wxString PreferencesAtOnceOpen(const PreferencesAtOnceCase& c,
                               const std::function<void(wxWindow*, qmDialogAnswerer&)>& script)
{
    wxString shown;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& dialog) {
        auto* settings = wxDynamicCast(&dialog, qmSettingsDialog);
        ASSERT_TRUE(settings);
        wxWindow* page = c.showPage(*settings);
        ASSERT_TRUE(page) << c.name;
        if (script)
            script(page, answers);
        shown = c.shown(page);
        qmClickWindow(settings->FindWindow(wxID_CANCEL));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kAtOncePreferencesCommand));
    EXPECT_EQ(0, answers.GetUnexpectedCount()) << c.name;
    return shown;
}
} // namespace

TEST_F(WriterFirstHour, WhatAPreferencesButtonDidAtOnceIsKeptOverCancelAndARestart)
{
    qmPinboardWindow* pinboard = qmProgramPinboardWindow();
    ASSERT_TRUE(pinboard) << "the pinboard tool is there";
    const wxArrayString listsBefore = pinboard->GetWordListNames();
    const wxString languageBefore = qmGetSettingsHost().GetDictionaryLanguage();
    const wxString dictionary = PreferencesAtOnceDownloadedDictionary();
    const wxString owls = PreferencesAtOnceOwls();
    const wxString birds = qmProgramHomeDir().File(wxT("birds.txt"));
    // The writer keeps dictionaries in a folder of her own: the import adds the program's folder after it.
    qmSettings* settings = qmProgramApp().GetSettings();
    ASSERT_TRUE(settings);
    const wxString searchPathBefore = settings->m_dictionarySearchPath;
    settings->m_dictionarySearchPath = qmProgramHomeDir().File(wxT("Shared dictionaries"));

    const PreferencesAtOnceCase cases[] = {
        {"Spelling > Import Dictionary... > Add Dictionary...", PreferencesAtOnceSpelling, -1, -1,
         [dictionary](qmDialogAnswerer& answers) {
             qmAnswerWithRealEvents(answers, [](wxDialog& add) {
                 qmClickWindow(add.FindWindow(qmAddDictionaryDialog::ID_ADD_DICTIONARY));
                 qmSettleWindows();
                 qmClickWindow(add.FindWindow(wxID_CANCEL));
                 qmSettleWindows();
             });
             qmProgramChooseFile(answers, dictionary);
             answers.Answer(wxID_OK); // "Successfully added the dictionary."
         },
         qmSpellingSettingsPage::ID_IMPORT_DICTIONARY, PreferencesAtOnceLanguage},
        {"Pinboards > Word Lists > New", PreferencesAtOnceWordLists, -1, -1,
         [birds](qmDialogAnswerer& answers) { qmProgramChooseFile(answers, birds); }, wtWordListSettingsDialog::ID_NEW,
         PreferencesAtOnceWordListFiles},
        {"Pinboards > Word Lists > Open", PreferencesAtOnceWordLists, -1, -1,
         [owls](qmDialogAnswerer& answers) { qmProgramChooseFile(answers, owls); }, wtWordListSettingsDialog::ID_OPEN,
         PreferencesAtOnceWordListFiles},
        // The list opened last dropped again.
        {"Pinboards > Word Lists > Delete", PreferencesAtOnceWordLists, wtWordListSettingsDialog::ID_WORD_LIST_FILES,
         -2, {}, wtWordListSettingsDialog::ID_DELETE_LIST, PreferencesAtOnceWordListFiles},
        {"Desktop > Add", PreferencesAtOnceDesktop, -1, -1,
         [owls](qmDialogAnswerer& answers) {
             qmAnswerWithRealEvents(answers, [owls](wxDialog& properties) {
                 auto* title = wxDynamicCast(properties.FindWindow(qmToolPropertiesDialog::ID_TITLE), wxTextCtrl);
                 auto* location = wxDynamicCast(properties.FindWindow(qmToolPropertiesDialog::ID_LOCATION), wxTextCtrl);
                 ASSERT_TRUE(title && location);
                 title->SetValue(wxT("Owl notes"));
                 location->SetValue(owls);
                 qmClickWindow(properties.FindWindow(wxID_OK));
                 qmSettleWindows();
             });
         },
         qmToolSettings::ID_ADD_TOOL, PreferencesAtOnceTools},
        // The tool just added dropped again.
        {"Desktop > Delete", PreferencesAtOnceDesktop, qmToolSettings::ID_TOOL_LIST, -2,
         [](qmDialogAnswerer& answers) { answers.Answer(wxID_YES); }, qmToolSettings::ID_DELETE_TOOL,
         PreferencesAtOnceTools},
    };
    for (const PreferencesAtOnceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString before;
        const wxString done = PreferencesAtOnceOpen(c, [&](wxWindow* page, qmDialogAnswerer& answers) {
            before = c.shown(page);
            const size_t shownBefore = answers.GetShownCount();
            if (c.queueAnswers)
                c.queueAnswers(answers);
            wxWindow* button = page->FindWindow(c.button);
            ASSERT_TRUE(button);
            if (c.list != -1)
                PreferencesAtOnceChoose(page, c.list, c.entry);
            ASSERT_TRUE(button->IsEnabled());
            qmClickWindow(button);
            qmSettleWindows();
            EXPECT_EQ(0u, answers.GetPendingCount());
            for (size_t i = shownBefore; i < answers.GetShownCount(); ++i)
                EXPECT_FALSE(answers.GetShown()[i].message.StartsWith(wxT("Sorry"))) << answers.GetShown()[i].message;
        });
        EXPECT_NE(before.ToStdString(), done.ToStdString()) << "the action showed nothing";
        EXPECT_EQ(done.ToStdString(), PreferencesAtOnceOpen(c, {}).ToStdString())
            << "Cancel took back what the page showed";
        qmProgramRestartPreferences();
        EXPECT_EQ(done.ToStdString(), PreferencesAtOnceOpen(c, {}).ToStdString())
            << "the next start lost what the page showed";
    }
    // The files the next start reads hold it.
    // The settings store was read again from its file by the restart.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    ASSERT_TRUE(manager && manager->GetConfig());
    EXPECT_EQ("xx_WEAVE", manager->GetConfig()->Read(wxT("Spelling/DictionaryLanguage"), wxString()).ToStdString());
    wxString listsText;
    wxFFile(qmPinboardWindow::GetWordListsFile()).ReadAll(&listsText);
    EXPECT_TRUE(listsText.Contains(birds)) << listsText;
    EXPECT_FALSE(listsText.Contains(owls)) << listsText;

    // The next scenarios find the language and the lists as they were.
    qmGetSettingsHost().SetDictionaryLanguage(languageBefore);
    settings->m_dictionarySearchPath = searchPathBefore;
    wxRemoveFile(wxFileName(qmProgramApp().GetSettings()->GetDictionariesDir(), wxT("xx_WEAVE.dic")).GetFullPath());
    wxRemoveFile(wxFileName(qmProgramApp().GetSettings()->GetDictionariesDir(), wxT("xx_WEAVE.aff")).GetFullPath());
    pinboard->GetWordListNames() = listsBefore;
    pinboard->SaveWordListFileNames();
    qmProgramRestartPreferences();
}
