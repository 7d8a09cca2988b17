/*
 * Tests how a dictionary is imported and how the spelling page picks the one in use, with real
 * files in temporary folders. SpellingFolders points a qmPreferencesTestHost at those folders, and
 * SpellingWriteDictionary puts small dictionaries into them. An import copies the files into the
 * user's "Dictionaries" folder, adds that folder to the search path and makes the new dictionary
 * the chosen one. Because it reports through message boxes, the answers have to be queued in a
 * qmDialogAnswerer before the import starts. The page tests then move data between controls and
 * settings with the two transfer calls, as opening the page and pressing OK do.
 */
#include "preferences/adddictionarydialog.h"
#include "preferences/spellingpage.h"

#include "preferences/preferencestesthost.h"
#include "spelling/dictionarymanager.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

namespace
{
// Writes <stem>.dic (and <stem>.aff) into the folder: a dictionary of three words; returns the .dic path.
wxString SpellingWriteDictionary(const qmTempDir& folder, const wxString& fileName, bool withAffix = true)
{
    // Only the last extension is cut off, so "EN.DIC" gets "EN.aff" beside it. The .dic file keeps
    // the name exactly as given, capitals included.
    if (withAffix)
        folder.Write(fileName.BeforeLast('.') + ".aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    // The first line of a .dic file gives the number of words, here 3, and the words follow one to
    // a line.
    return folder.Write(fileName, "3\nplot\nweave\nscene\n");
}

// The user's folders (data folder with its "Dictionaries", an empty program folder) in a temporary home.
struct SpellingFolders
{
    // Setting a settings file makes the host report an external drive, which moves the user data
    // folder to the temporary one. The search path is emptied so that a test sees just the entries
    // it sets or an import adds.
    explicit SpellingFolders(qmPreferencesTestHost& host)
    {
        host.settingsFile = data.File("settings.ini");
        host.appDir = program.Path();
        host.settings.m_dictionarySearchPath.clear();
    }
    // Gives the path without creating the folder; it comes into being when a test writes into it
    // or an import copies a file there.
    wxString Dictionaries() const { return data.File("Dictionaries"); }

    qmTempDir data;
    qmTempDir program;
    qmTempDir downloads;
};
} // namespace

TEST(AddDictionaryDialog, ImportsCopyListAndChooseTheDictionary)
{
    // In the "$2" case the path holds a folder whose name merely begins with the dictionaries
    // folder, such as "/d/Dictionaries2" beside "/d/Dictionaries". A plain substring search would
    // take the folder as already listed; the entries have to be compared whole.
    struct Case
    {
        const char* name;
        const char* searchPath; // "$" stands for the user's dictionaries folder
        const char* file;
        bool withAffix;
        int answer; // to the missing-affix question; 0 when none is asked
        bool added;
        const char* expectedPath;
        bool affixCopied;
    } cases[] = {
        {"empty path", "", "tiny.dic", true, 0, true, "$", true},
        {"path already holds it", "/opt/dicts;$", "tiny.dic", true, 0, true, "/opt/dicts;$", true},
        {"a longer folder name is another folder", "$2", "tiny.dic", true, 0, true, "$2;$", true},
        {"capital extension", "", "EN.DIC", true, 0, true, "$", true},
        {"no affix, No", "", "bare.dic", false, wxID_NO, false, "", false},
        {"no affix, Yes", "", "bare.dic", false, wxID_YES, true, "$", false},
    };
    for (const Case& c : cases)
    {
        // A new host and new folders for each case, so no copied file or search path is left over
        // from the one before.
        qmPreferencesTestHost host;
        SpellingFolders folders(host);
        wxString path = wxString(c.searchPath);
        path.Replace("$", folders.Dictionaries());
        host.settings.m_dictionarySearchPath = path;
        const wxString source = SpellingWriteDictionary(folders.downloads, c.file, c.withAffix);

        qmDialogAnswerer answers;
        // Answers are queued in the order the dialogs appear: first the missing-affix question,
        // then the success message. "no affix, Yes" needs both, "no affix, No" just the first.
        if (c.answer)
            answers.Answer(c.answer);
        if (c.added)
            answers.Answer(wxID_OK);
        qmAddDictionaryDialog dialog(nullptr);
        EXPECT_EQ(c.added, dialog.ImportDictionary(source)) << c.name;
        EXPECT_EQ(c.added, dialog.WasDictionaryAdded()) << c.name;
        EXPECT_EQ(0, answers.GetUnexpectedCount()) << c.name;

        wxString expected = wxString(c.expectedPath);
        expected.Replace("$", folders.Dictionaries());
        if (c.added)
        {
            EXPECT_EQ(expected, host.settings.m_dictionarySearchPath) << c.name;
            // For "EN.DIC" the stem is "EN", and the copy is looked for as "EN.dic": the stem
            // keeps its capitals while the extension becomes lower case.
            const wxString stem = wxFileName(c.file).GetName();
            EXPECT_TRUE(wxFileExists(wxFileName(folders.Dictionaries(), stem + ".dic").GetFullPath())) << c.name;
            EXPECT_EQ(stem, dialog.GetAddedDictionaryName()) << c.name;
            EXPECT_EQ(stem, host.dictionaries.GetChosenDictionary()) << c.name;
            ASSERT_FALSE(answers.GetShown().empty());
            EXPECT_EQ("Successfully added the dictionary.", answers.GetShown().back().message) << c.name;
            EXPECT_EQ("Add Dictionary", answers.GetShown().back().title) << c.name;
            if (c.withAffix && c.affixCopied)
                EXPECT_TRUE(wxFileExists(wxFileName(folders.Dictionaries(), stem + ".aff").GetFullPath())) << c.name;
        }
        else
            EXPECT_FALSE(wxFileExists(wxFileName(folders.Dictionaries(), c.file).GetFullPath())) << c.name;
    }
}

TEST(AddDictionaryDialog, TheListReadAgainAfterAnImportStillHoldsTheSystemsDictionaries)
{
    // Depends on the machine: without an installed en_GB dictionary there is nothing that could
    // get lost from the list, so the test is skipped.
    if (!wxFileExists(wxFileName(pvDictionaryManager::SystemDictionaryFolder, "en_GB.dic").GetFullPath()))
        GTEST_SKIP() << "no system dictionary installed";
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    host.dictionaries.LoadDictionaries(pvDictionaryManager::SystemDictionaryFolder, folders.program.Path(),
                                       &host.engine, wxEmptyString);
    // Makes sure the system dictionary is listed before the import; otherwise the last check would
    // say nothing about the list being read again.
    ASSERT_NE(nullptr, host.dictionaries.FindDictionaryByFileStem("en_GB"));
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    qmAddDictionaryDialog dialog(nullptr);
    EXPECT_TRUE(dialog.ImportDictionary(SpellingWriteDictionary(folders.downloads, "zz_ZZ.dic")));
    EXPECT_NE(nullptr, host.dictionaries.FindDictionaryByFileStem("zz_ZZ"));
    EXPECT_NE(nullptr, host.dictionaries.FindDictionaryByFileStem("en_GB"));
}

TEST(AddDictionaryDialog, SecondImportAddsTheFolderOnceAndNamesComeFromTheNameFile)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    // Each line pairs a display name with a file stem. "weave" is therefore shown as "Weaver's
    // English", while "other" has no line and goes by its stem.
    folders.data.Write("Dictionaries/dictionaries.txt", "Weaver's English,weave\n");
    const wxString first = SpellingWriteDictionary(folders.downloads, "weave.dic");
    const wxString second = SpellingWriteDictionary(folders.downloads, "other.dic");
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK).Answer(wxID_OK);
    qmAddDictionaryDialog dialog(nullptr);
    EXPECT_TRUE(dialog.ImportDictionary(first));
    EXPECT_EQ("Weaver's English", dialog.GetAddedDictionaryName());
    EXPECT_TRUE(dialog.ImportDictionary(second));
    // Exactly one folder and no semicolon after two imports: the second one found the folder
    // already listed.
    EXPECT_EQ(folders.Dictionaries(), host.settings.m_dictionarySearchPath);
    EXPECT_EQ("other", dialog.GetAddedDictionaryName());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

TEST(AddDictionaryDialog, AnImportFromTheDictionariesFolderItselfKeepsTheFile)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    // Source and target are the same file here. A copy that opened the target for writing first
    // would empty the source, so the bytes are compared before and after.
    const wxString inPlace = SpellingWriteDictionary(folders.data, "Dictionaries/home.dic");
    const std::string before = qmReadFileBytes(inPlace);
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    qmAddDictionaryDialog dialog(nullptr);
    EXPECT_TRUE(dialog.ImportDictionary(inPlace));
    EXPECT_EQ(before, qmReadFileBytes(inPlace));
}

TEST(AddDictionaryDialog, WrongExtensionIsRefused)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    // The content would do for a dictionary, so the extension alone is the reason for the refusal.
    const wxString text = folders.downloads.Write("words.txt", "3\nplot\nweave\nscene\n");
    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    qmAddDictionaryDialog dialog(nullptr);
    EXPECT_FALSE(dialog.ImportDictionary(text));
    // Asserted rather than expected, because the next line takes the first element.
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("This is not a .dic file.", answers.GetShown()[0].message);
    EXPECT_TRUE(host.settings.m_dictionarySearchPath.empty());
}

TEST(SpellingPreferencesPage, LanguageListAndChoiceAtOk)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    {
        // Built before any dictionary is loaded, when "<None>" is the whole list. The scope ends
        // this page before the next one is made.
        qmSpellingSettingsPage empty(host.Parent());
        ASSERT_EQ(1u, empty.GetLanguageChoice()->GetCount());
        EXPECT_EQ("<None>", empty.GetLanguageChoice()->GetString(0));
    }
    SpellingWriteDictionary(folders.downloads, "alpha.dic");
    SpellingWriteDictionary(folders.downloads, "beta.dic");
    host.dictionaries.LoadDictionaries(folders.downloads.Path(), folders.program.Path(), &host.engine, "alpha");
    ASSERT_TRUE(host.engine.IsInitialized());

    qmSpellingSettingsPage page(host.Parent());
    wxChoice* choice = page.GetLanguageChoice();
    // At least "<None>", "alpha" and "beta"; the lower bound leaves room for further entries.
    ASSERT_GE(choice->GetCount(), 3u);
    EXPECT_EQ("<None>", choice->GetString(0));
    page.TransferDataToWindow();
    EXPECT_EQ("alpha", choice->GetStringSelection());

    // A choice takes effect only at OK (the transfer from the window).
    choice->SetStringSelection("beta");
    EXPECT_EQ("alpha", host.dictionaries.GetChosenDictionary());
    EXPECT_TRUE(page.TransferDataFromWindow());
    EXPECT_EQ("beta", host.dictionaries.GetChosenDictionary());
    EXPECT_TRUE(host.engine.IsInitialized());
    // The settings keep it for the next start and the spelling dialogs' titles.
    EXPECT_EQ("beta", host.GetDictionaryLanguage());

    // "<None>" leaves the engine without a dictionary, as a restart would.
    choice->SetStringSelection("<None>");
    EXPECT_TRUE(page.TransferDataFromWindow());
    EXPECT_EQ("<None>", host.dictionaries.GetChosenDictionary());
    EXPECT_FALSE(host.engine.IsInitialized());

    // A stored dictionary that is not installed just now shows no selection, and OK keeps it.
    host.dictionaries.SetChosenDictionary("Klingon");
    // The control doesn't follow the manager by itself, so the new name needs another transfer to
    // the window.
    page.TransferDataToWindow();
    EXPECT_EQ(wxNOT_FOUND, choice->GetSelection());
    // No selection has to be kept apart from "<None>": treating both alike would overwrite the
    // stored name whenever its dictionary is absent.
    EXPECT_TRUE(page.TransferDataFromWindow());
    EXPECT_EQ("Klingon", host.dictionaries.GetChosenDictionary());
}

TEST(SpellingPreferencesPage, ImportThroughThePageSelectsTheNewDictionaryAndKeepsTypedFolders)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    const wxString source = SpellingWriteDictionary(folders.downloads, "weave.dic");
    qmSpellingSettingsPage page(host.Parent());
    page.TransferDataToWindow();
    // Typed into the box but not yet transferred, so the settings don't know this folder. The
    // import has to add its own folder to the box's text instead of replacing that text with the
    // path from the settings.
    page.GetSearchPathCtrl()->SetValue("/opt/more");
    // Index 0 is "<None>", so "weave" showing up as the selection later must come from the import.
    page.GetLanguageChoice()->SetSelection(0);

    qmDialogAnswerer answers;
    // The import runs while the dialog is open, so its success message appears on top and takes
    // the second queued answer. The callback then closes the dialog with Cancel, which doesn't
    // undo the import.
    answers.Answer([&](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmAddDictionaryDialog);
        EXPECT_TRUE(dialog);
        if (dialog)
        {
            EXPECT_EQ("Add Dictionary", dialog->GetTitle());
            EXPECT_EQ(3300, dialog->GetId());
            dialog->ImportDictionary(source);
        }
        return int(wxID_CANCEL);
    });
    answers.Answer(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, qmSpellingSettingsPage::ID_IMPORT_DICTIONARY);
    // ProcessEvent calls the handler directly and returns after the dialog has closed, so the
    // checks can follow at once.
    page.GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ("/opt/more;" + folders.Dictionaries(), page.GetSearchPathCtrl()->GetValue());
    EXPECT_EQ("weave", page.GetLanguageChoice()->GetStringSelection());
    EXPECT_EQ("weave", host.dictionaries.GetChosenDictionary());
    EXPECT_TRUE(host.engine.IsInitialized());
    // One of the three words written to the file, which shows that the engine uses the imported
    // list and not just its name.
    EXPECT_TRUE(host.engine.IsWordInDictionary("scene"));
}

TEST(SpellingPreferencesPage, FlagsAndPathReachTheSettingsAtOk)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    qmSpellingSettingsPage page(host.Parent());
    page.TransferDataToWindow();
    wxDynamicCast(page.FindWindow(qmSpellingSettingsPage::ID_CHECK_CONTENT), wxCheckBox)->SetValue(false);
    wxDynamicCast(page.FindWindow(qmSpellingSettingsPage::ID_CHECK_ANNOTATIONS), wxCheckBox)->SetValue(true);
    page.GetSearchPathCtrl()->SetValue("/opt/a;/opt/b");
    // Still true although the box is already cleared: the controls don't touch the settings before
    // the transfer.
    EXPECT_TRUE(host.settings.m_checkContent);
    page.TransferDataFromWindow();
    EXPECT_FALSE(host.settings.m_checkContent);
    EXPECT_TRUE(host.settings.m_checkAnnotation);
    // Its box was left alone, so the transfer has to write back the value it had.
    EXPECT_TRUE(host.settings.m_checkDescription);
    EXPECT_EQ("/opt/a;/opt/b", host.settings.m_dictionarySearchPath);
}

// After an import the list shows the imported dictionary, which is loaded; choosing back the language the
// page opened with and pressing OK loads that one again (it was taken as no change, and the imported word
// list stayed in use under the other language's name).
TEST(SpellingPreferencesPage, TheLanguageChosenBackAfterAnImportIsAppliedAtOk)
{
    qmPreferencesTestHost host;
    SpellingFolders folders(host);
    // A dictionary the program already had, in its own dictionaries folder.
    folders.data.Write("Dictionaries/alpha.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    // Holds one word that the imported list lacks, so a lookup can tell which of the two is
    // loaded.
    folders.data.Write("Dictionaries/alpha.dic", "1\nharbour\n");
    host.dictionaries.LoadDictionaries(folders.Dictionaries(), folders.program.Path(), &host.engine, "alpha");
    ASSERT_TRUE(host.engine.IsInitialized());
    const wxString source = SpellingWriteDictionary(folders.downloads, "weave.dic");
    qmSpellingSettingsPage page(host.Parent());
    page.TransferDataToWindow();
    ASSERT_EQ("alpha", page.GetLanguageChoice()->GetStringSelection());

    qmDialogAnswerer answers;
    answers.Answer([&](wxDialog* shown) {
        if (auto* dialog = wxDynamicCast(shown, qmAddDictionaryDialog))
            dialog->ImportDictionary(source);
        return int(wxID_CANCEL);
    });
    answers.Answer(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, qmSpellingSettingsPage::ID_IMPORT_DICTIONARY);
    page.GetEventHandler()->ProcessEvent(click);
    // Confirms the starting point: the import has replaced "alpha" as the chosen dictionary,
    // though the page was opened with it.
    ASSERT_EQ("weave", host.dictionaries.GetChosenDictionary());

    ASSERT_TRUE(page.GetLanguageChoice()->SetStringSelection("alpha"));
    EXPECT_TRUE(page.TransferDataFromWindow());
    EXPECT_EQ("alpha", host.dictionaries.GetChosenDictionary());
    EXPECT_EQ("alpha", host.GetDictionaryLanguage());
    // The chosen name alone could be right while the old list is still loaded, so the words are
    // tested too: "harbour" is found in alpha.dic alone, "weave" in the imported list alone.
    EXPECT_TRUE(host.engine.IsWordInDictionary("harbour"));
    EXPECT_FALSE(host.engine.IsWordInDictionary("weave")) << "the imported word list is still in use";
}
