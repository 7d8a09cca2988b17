// What the outliner keeps of the writer's choices and names, in the running program: the New Project
// wizard comes by File > New Project and by Ctrl+N while the preferences' box is ticked, and the sheet's
// properties while it is not; the template browser keeps the folder browsed to over Cancel and over an
// exit and a start; a project saved under a name with a version after a dot is saved as a project; and two
// projects whose names differ only after the last dot keep an autosave copy each, both offered after a
// kill. Each step goes through the keys and clicks a writer uses where the fault lay.
#include "inprocess/programsession.h"

#include "app/appmanagers.h"
#include "app/apptestaccess.h"
#include "app/quillmereapp.h"
#include "foundation/files/autosave.h"
#include "foundation/files/fileops.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/newfiledialog.h"
#include "outline/cards/cardlinkspanel.h"
#include "outline/cards/cardproperties.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/cards/sheetpropertiesdialog.h"
#include "controls/durationctrl.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/templatebrowser.h"
#include "outline/importexport/importchoicedialog.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "outline/structure/integrityproblemdialog.h"
#include "outline/structure/newprojectwizard.h"
#include "preferences/plotweavepage.h"
#include "preferences/preferencesdialog.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "smallproject.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/toolbar.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/region.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
const int kSettingsRoadPreferences = 4602;
const int kSettingsRoadNewCard = 4650;

// Preferences > Plotweave > General as the writer leaves it: what the box showed, the box set to `show`
// with the space bar where it differs, then OK clicked.
bool SettingsRoadSetPreferenceBox(int id, bool show)
{
    bool shownBefore = !show;
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&shownBefore, id, show](wxDialog& shown) {
        auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->SelectPage(_("Plotweave")));
        qmSettleWindows();
        auto* box = wxDynamicCast(dialog->FindWindow(id), wxCheckBox);
        ASSERT_TRUE(box);
        qmProgramBringToFront(box);
        shownBefore = box->GetValue();
        if (shownBefore != show)
        {
            box->SetFocus();
            qmSettleWindows();
            qmPressKey(WXK_SPACE);
            qmSettleWindows();
        }
        EXPECT_EQ(show, box->GetValue()) << "the space bar did not reach the box";
        qmClickWindow(dialog->FindWindow(wxID_OK));
        qmSettleWindows();
    });
    EXPECT_TRUE(qmProgramCommand(kSettingsRoadPreferences));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    return shownBefore;
}

bool SettingsRoadSetWizardBox(bool show)
{
    return SettingsRoadSetPreferenceBox(qmPlotweaveGeneralSettingsPage::ID_SHOW_NEW_PROJECT_WIZARD, show);
}

// The wizard filled in as a writer fills it: the project's name typed, Next through the template and
// structure pages, the first track's name typed, Finish; every step a real click or key.
void SettingsRoadRunWizard(wxDialog& shown, const wxString& projectName, const wxString& trackName)
{
    auto* wizard = wxDynamicCast(&shown, qmNewPlotweaveProjectWizard);
    ASSERT_TRUE(wizard) << "not the wizard: " << shown.GetClassInfo()->GetClassName();
    wxWindow* next = wizard->FindWindow(wxID_FORWARD);
    ASSERT_TRUE(next);
    auto typeInto = [wizard](int id, const wxString& text) {
        wxWindow* field = wizard->FindWindow(id);
        ASSERT_TRUE(field && field->IsShownOnScreen());
        qmClickWindow(field);
        qmSettleWindows();
        qmTypeText(text);
        qmSettleWindows();
    };
    auto nextPage = [wizard, next](wxWizardPage* expected) {
        qmClickWindow(next);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return wizard->GetCurrentPage() == expected; }))
            << "Next did not lead on";
    };
    EXPECT_EQ(static_cast<wxWizardPage*>(wizard->GetNamePage()), wizard->GetCurrentPage());
    typeInto(qmNewPlotweaveProjectWizard::ID_PROJECT_NAME, projectName);
    nextPage(wizard->GetTemplatePage());
    nextPage(wizard->GetStructurePage());
    nextPage(wizard->GetPlotweavePage());
    typeInto(qmNewPlotweaveProjectWizard::ID_FIRST_TRACK, trackName);
    nextPage(wizard->GetFinalPage());
    qmClickWindow(next);
    qmSettleWindows();
}

// The project the wizard made: its name, one track of the name typed on the first level, and its first card.
void SettingsRoadExpectWizardProject(const wxString& projectName, const wxString& trackName)
{
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_EQ(projectName, document->GetProjectName());
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_TRUE(sheet && sheet->GetLevelCount() >= 1);
    EXPECT_GE(sheet->GetStructureDefinition().GetLevelCount(), 1);
    qmPlotweaveLevel* level = sheet->GetLastLevel();
    ASSERT_EQ(1, sheet->GetFirstLevel()->GetTrackCount());
    EXPECT_EQ(trackName, sheet->GetFirstLevel()->GetTrack(0)->GetName());
    EXPECT_EQ(1u, qmProgramLevelCards(level).size()) << "the wizard's project has its first card";
}

void SettingsRoadCloseUnsaved()
{
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
    qmSettleWindows();
}
} // namespace

TEST_F(WriterFirstHour, TheNewProjectWizardComesWhileThePreferencesBoxIsTicked)
{
    // The box shows the one field the new project reads: off as this run's settings have it.
    EXPECT_FALSE(SettingsRoadSetWizardBox(true));

    // File > New Project... > Plotweave > OK: the wizard, not the sheet properties.
    {
        qmDialogAnswerer answers;
        answers.Answer(qmNewFileDialog::ID_PLOTWEAVE);
        qmAnswerWithRealEvents(answers, [](wxDialog& shown) { SettingsRoadRunWizard(shown, wxT("Harbour Lights"), wxT("Main")); });
        EXPECT_TRUE(qmProgramCommand(wxID_NEW));
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_EQ(wxT("qmNewPlotweaveProjectWizard"), answers.GetShown()[1].className);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    SettingsRoadExpectWizardProject(wxT("Harbour Lights"), wxT("Main"));
    SettingsRoadCloseUnsaved();

    // Ctrl+N pressed in the main window: the same.
    {
        qmDialogAnswerer answers;
        answers.Answer(qmNewFileDialog::ID_PLOTWEAVE);
        qmAnswerWithRealEvents(answers, [](wxDialog& shown) { SettingsRoadRunWizard(shown, wxT("Quay"), wxT("Gulls")); });
        qmMainFrame& frame = qmProgramMainFrame();
        frame.Raise();
        frame.SetFocus();
        qmSettleWindows();
        qmPressKey('N', wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&answers] { return answers.GetShownCount() >= 2 && qmProgramOutline(); }));
        ASSERT_EQ(2u, answers.GetShownCount()) << "Ctrl+N did not reach New Project";
        EXPECT_EQ(wxT("qmNewPlotweaveProjectWizard"), answers.GetShown()[1].className);
    }
    SettingsRoadExpectWizardProject(wxT("Quay"), wxT("Gulls"));
    SettingsRoadCloseUnsaved();

    // The box unticked: the sheet's properties instead, read from the same field.
    EXPECT_TRUE(SettingsRoadSetWizardBox(false));
    {
        qmDialogAnswerer answers;
        answers.Answer(qmNewFileDialog::ID_PLOTWEAVE);
        answers.Answer(wxID_CANCEL);
        qmProgramCommand(wxID_NEW);
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].title.Find(wxT("Sheet Properties"))) << answers.GetShown()[1].title;
    }
    EXPECT_EQ(nullptr, qmProgramOutline());
}

namespace
{
// The template browser opened by Import... > "From a Plotweave file", with the script run on it; a folder
// given is the folder chooser's answer should the script click Browse.... The number of dialogs shown.
size_t SettingsRoadWithTemplateBrowser(const std::function<void(qmPlotweaveTemplateDialog&)>& script,
                                       const wxString& browseTo = wxString())
{
    qmDialogAnswerer answers;
    answers.Answer([](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmPlotweaveImportChoiceDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        wxDynamicCast(dialog->FindWindow(qmPlotweaveImportChoiceDialog::ID_FROM_OUTLINE_FILE), wxRadioButton)
            ->SetValue(true);
        dialog->TransferDataFromWindow();
        return int(wxID_OK);
    });
    qmAnswerWithRealEvents(answers, [&script](wxDialog& shown) {
        auto* browser = wxDynamicCast(&shown, qmPlotweaveTemplateDialog);
        ASSERT_TRUE(browser);
        script(*browser);
    });
    if (!browseTo.empty())
        answers.Answer(qmAnswerFolderChooser(browseTo));
    EXPECT_TRUE(qmProgramCommand(qmID_PLOTWEAVE_IMPORT));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(0u, answers.GetPendingCount());
    return answers.GetShownCount();
}

// The "Custom location" page in front: its folder field and its list.
void SettingsRoadCustomPage(qmPlotweaveTemplateDialog& browser, wxTextCtrl*& field, wxListCtrl*& list)
{
    wxNotebook* book = browser.GetBook();
    const size_t last = book->GetPageCount() - 1;
    ASSERT_EQ(_("Custom location"), book->GetPageText(last));
    book->SetSelection(last);
    qmSettleWindows();
    field = wxDynamicCast(book->GetPage(last)->FindWindow(1206), wxTextCtrl);
    list = wxDynamicCast(book->GetPage(last)->FindWindow(1205), wxListCtrl);
    ASSERT_TRUE(field && list);
}

wxString SettingsRoadStoredSetting(const wxString& group, const wxString& key)
{
    wxString text = wxString::FromUTF8(qmReadFileBytes(qmProgramHomeDir().File(wxT("config/quillmere/settings.cnf"))));
    const int at = text.Find(wxT("[") + group + wxT("]"));
    if (at == wxNOT_FOUND)
        return wxT("(no group)");
    text = text.Mid(at);
    const size_t end = text.find(wxT("\n["), 1);
    if (end != wxString::npos)
        text = text.Left(end);
    for (const wxString& line : wxSplit(text, '\n', '\0'))
        if (line.StartsWith(key + wxT("=")))
            return line.Mid(key.length() + 1);
    return wxT("(no key)");
}
} // namespace

TEST_F(WriterFirstHour, TheTemplateBrowserKeepsItsFolderOverCancelAndARestart)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const wxString folder = qmProgramHomeDir().File(wxT("My templates"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(qmWriteSmallProject(folder + wxT("/Thriller.pvk"), {wxT("A body in the harbour")}));
    ASSERT_TRUE(qmWriteSmallProject(folder + wxT("/Romance.pvk"), {wxT("Two on the quay")}));

    // Browse... clicked, the folder chosen, its projects listed; then Cancel clicked.
    const size_t shown = SettingsRoadWithTemplateBrowser(
        [&folder](qmPlotweaveTemplateDialog& browser) {
            wxTextCtrl* field = nullptr;
            wxListCtrl* list = nullptr;
            SettingsRoadCustomPage(browser, field, list);
            EXPECT_EQ(0, list->GetItemCount());
            qmClickWindow(browser.GetBook()->GetCurrentPage()->FindWindow(1207));
            qmSettleWindows();
            EXPECT_EQ(folder, field->GetValue()) << "the click did not reach Browse...";
            EXPECT_EQ(2, list->GetItemCount());
            qmClickWindow(browser.FindWindow(qmPlotweaveTemplateDialog::ID_CANCEL));
            qmSettleWindows();
        },
        folder);
    EXPECT_EQ(3u, shown) << "the import choice, the browser and the folder chooser";

    // Opened again: the folder and its projects are there.
    auto expectKept = [&folder](const char* when) {
        SettingsRoadWithTemplateBrowser([&folder, when](qmPlotweaveTemplateDialog& browser) {
            wxTextCtrl* field = nullptr;
            wxListCtrl* list = nullptr;
            SettingsRoadCustomPage(browser, field, list);
            EXPECT_EQ(folder, field->GetValue()) << when;
            EXPECT_EQ(2, list->GetItemCount()) << when;
            qmClickWindow(browser.FindWindow(qmPlotweaveTemplateDialog::ID_CANCEL));
            qmSettleWindows();
        });
    };
    expectKept("after Cancel");

    // File > Exit writes it to the settings file, and the next start reads it back.
    qmProgramRestartPreferences();
    EXPECT_EQ(folder, SettingsRoadStoredSetting(wxT("Files"), wxT("CustomTemplateFolder")));
    expectKept("after a restart");
    SettingsRoadCloseUnsaved();
}

namespace
{
// A Chapter/Scene project as a writer leaves one to serve as a template: two chapters over four scenes,
// each chapter's column spanning two scene columns. False when it is not whole or could not be saved.
bool SettingsRoadWriteChapterTemplate(const wxString& path)
{
    qmPlotweaveDocument document;
    document.InitNewContents(wxDOC_NEW);
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, wxT("Chapter"), 0x101));
    sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(1, wxT("Scene"), 0x101));
    auto* track = new qmPlotweaveTrack;
    track->AssignNewId();
    track->SetName(wxT("Keeper"));
    sheet->GetFirstLevel()->AddTrack(track);
    sheet->AddLevel(new qmPlotweaveLevel(sheet, 1));
    sheet->GetLevel(1)->CopyTracks(*sheet->GetFirstLevel());
    qmPlotweaveColumns& chapters = sheet->GetLevel(0)->GetColumns();
    chapters.SetCount(2);
    chapters.SetColumnRange(0, qmColumnRange(0, 1));
    chapters.SetColumnRange(1, qmColumnRange(2, 3));
    sheet->GetLevel(1)->GetColumns().SetCount(4);
    const wxString chapterNames[] = {wxT("The storm"), wxT("The wreck")};
    const wxString sceneNames[] = {wxT("Lamp lit"), wxT("Wind rises"), wxT("Ship aground"), wxT("Dawn search")};
    for (int level = 0; level < 2; ++level)
        for (int column = 0; column < (level == 0 ? 2 : 4); ++column)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(column);
            card->SetRow(0);
            card->SetSummary(level == 0 ? chapterNames[column] : sceneNames[column]);
            sheet->GetLevel(level)->GetTrack(0)->AddCard(card);
        }
    document.RecalcAllLevels();
    wxString messages;
    return sheet->CheckIntegrity(messages) && document.SaveFileSafely(path, false);
}

// The wizard with "Use a template" ticked and the template chosen in the browser by clicks: Browse... to
// the folder, a click on its one project, OK; then Next leads straight to the last page, and Finish.
void SettingsRoadRunWizardFromTemplate(qmDialogAnswerer& answers, const wxString& projectName, const wxString& folder)
{
    qmAnswerWithRealEvents(answers, [projectName](wxDialog& shown) {
        auto* wizard = wxDynamicCast(&shown, qmNewPlotweaveProjectWizard);
        ASSERT_TRUE(wizard) << "not the wizard: " << shown.GetClassInfo()->GetClassName();
        wxWindow* next = wizard->FindWindow(wxID_FORWARD);
        ASSERT_TRUE(next);
        qmClickWindow(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_PROJECT_NAME));
        qmSettleWindows();
        qmTypeText(projectName);
        qmClickWindow(next);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return wizard->GetCurrentPage() == wizard->GetTemplatePage(); }));
        qmClickWindow(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_USE_TEMPLATE));
        qmSettleWindows();
        wxWindow* choose = wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_CHOOSE_TEMPLATE);
        ASSERT_TRUE(choose && choose->IsEnabled()) << "the template button is greyed";
        qmClickWindow(choose);
        qmSettleWindows();
        auto* path = wxDynamicCast(wizard->FindWindow(qmNewPlotweaveProjectWizard::ID_TEMPLATE_PATH), wxTextCtrl);
        ASSERT_TRUE(path && !path->GetValue().empty()) << "no template was chosen";
        qmClickWindow(next);
        ASSERT_TRUE(qmProgramSettleUntil([&] { return wizard->GetCurrentPage() == wizard->GetFinalPage(); }))
            << "Next did not lead to the last page";
        qmClickWindow(next);
        qmSettleWindows();
    });
    qmAnswerWithRealEvents(answers, [](wxDialog& shown) {
        auto* browser = wxDynamicCast(&shown, qmPlotweaveTemplateDialog);
        ASSERT_TRUE(browser);
        wxTextCtrl* field = nullptr;
        wxListCtrl* list = nullptr;
        SettingsRoadCustomPage(*browser, field, list);
        qmClickWindow(browser->GetBook()->GetCurrentPage()->FindWindow(1207));
        ASSERT_TRUE(qmProgramSettleUntil([&] { return list->GetItemCount() == 1; }));
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(0, row));
        qmClickWindow(list, wxPoint(row.x + row.width / 2, row.y + row.height / 2));
        ASSERT_TRUE(qmProgramSettleUntil([&] { return !browser->GetChosenPath().empty(); }))
            << "the click chose no template";
        qmClickWindow(browser->FindWindow(qmPlotweaveTemplateDialog::ID_OK));
        qmSettleWindows();
    });
    answers.Answer(qmAnswerFolderChooser(folder));
}
} // namespace

// A project made from a template keeps the template's chapters, scenes and columns, and takes its first
// edit: New Card no longer meets "Internal Integrity Problem" because the wizard cut the chapters down to
// one column over the template's four scenes.
TEST_F(WriterFirstHour, AProjectMadeFromATemplateKeepsItsColumnsAndTakesANewCard)
{
    const wxString folder = qmProgramHomeDir().File(wxT("Story templates"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(SettingsRoadWriteChapterTemplate(folder + wxT("/Lighthouse.pvk")));
    const bool wizardWasShown = SettingsRoadSetWizardBox(true);
    {
        qmDialogAnswerer answers;
        answers.Answer(qmNewFileDialog::ID_PLOTWEAVE);
        SettingsRoadRunWizardFromTemplate(answers, wxT("Storm Light"), folder);
        EXPECT_TRUE(qmProgramCommand(wxID_NEW));
        EXPECT_EQ(4u, answers.GetShownCount()) << "New Project, the wizard, the browser and the folder chooser";
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_EQ(0u, answers.GetPendingCount());
    }
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_EQ(wxT("Storm Light"), document->GetProjectName());
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(2, sheet->GetLevelCount());
    const qmPlotweaveColumns& chapters = sheet->GetLevel(0)->GetColumns();
    ASSERT_EQ(2, chapters.GetCount());
    EXPECT_EQ(qmColumnRange(0, 1), chapters.GetColumnRange(0));
    EXPECT_EQ(qmColumnRange(2, 3), chapters.GetColumnRange(1));
    EXPECT_EQ(4, sheet->GetLevel(1)->GetColumns().GetCount());
    EXPECT_EQ(2u, qmProgramLevelCards(sheet->GetLevel(0)).size());
    EXPECT_EQ(4u, qmProgramLevelCards(sheet->GetLevel(1)).size()) << "no empty first card was added";
    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;

    // Shift+Ctrl+C on the canvas, as the writer's first edit: a card more, and nothing asked.
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetCurrentEditorWindow());
    qmPlotweaveLevel* level = view->GetCurrentLevel();
    ASSERT_TRUE(level);
    const size_t before = qmProgramLevelCards(level).size();
    {
        qmDialogAnswerer answers;
        qmClickWindow(view->GetCurrentEditorWindow(), wxPoint(2, 2));
        qmPressKey('C', wxMOD_SHIFT | wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return qmProgramLevelCards(level).size() == before + 1; }))
            << "Shift+Ctrl+C made no card";
        qmSettleWindows();
        EXPECT_EQ(0u, answers.GetShownCount()) << "New Card asked: " << answers.GetShown()[0].title << " "
                                               << answers.GetShown()[0].message;
    }
    messages.clear();
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
    SettingsRoadCloseUnsaved();
    SettingsRoadSetWizardBox(wizardWasShown);
}

// The project saved last is the last file after an exit: the exit's save of the settings no longer puts
// the value it had at the start over it.
TEST_F(WriterFirstHour, TheProjectSavedLastIsTheLastFileAfterAnExit)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const wxString path = qmProgramHomeDir().File(wxT("Last of the day.pvk"));
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, path);
        qmProgramCommand(wxID_SAVEAS);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_TRUE(wxFileExists(path));
    qmProgramRestartPreferences();
    EXPECT_EQ(path, SettingsRoadStoredSetting(wxT("Files"), wxT("LastFile")));
    SettingsRoadCloseUnsaved();
}

// Save As with a version after a dot, as writers name their drafts: the file is a project that File > Open
// lists, named from the whole name.
TEST_F(WriterFirstHour, ANameWithAVersionAfterADotIsSavedAsAProject)
{
    ASSERT_TRUE(qmProgramShowOutline());
    const wxString typed = qmProgramHomeDir().File(wxT("Harbour.v3"));
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, typed, wxT("pvk"));
        qmProgramCommand(wxID_SAVEAS);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_TRUE(wxFileExists(typed + wxT(".pvk")));
    EXPECT_FALSE(wxFileExists(typed));
    ASSERT_TRUE(qmProgramOutline());
    EXPECT_EQ(typed + wxT(".pvk"), qmProgramOutline()->GetFilename());
    SettingsRoadCloseUnsaved();
}

namespace
{
wxLongLong g_settingsRoadNow = 0;
wxLongLong SettingsRoadClock()
{
    return g_settingsRoadNow;
}

// The words of every card of the project file, as read from disk.
std::vector<wxString> SettingsRoadSavedWords(const wxString& path)
{
    std::vector<wxString> words;
    qmPlotweaveDocument document;
    if (!document.LoadFile(path))
        return {wxT("(unreadable)")};
    qmPlotweaveCardList cards;
    document.GetSheets().GetSheet(0)->GetLastLevel()->GetAllCards(cards);
    for (qmPlotweaveCard* card : cards)
        words.push_back(card->GetSummary());
    std::sort(words.begin(), words.end());
    return words;
}
} // namespace

// Two drafts named "Harbour.v1" and "Harbour.v2" by an earlier version (its Save As kept a name's ending as
// typed), open side by side and changed:
// each gets an autosave copy of its own, and after a kill the start offers both and each comes back with
// its own words.
TEST_F(WriterFirstHour, TwoDraftsWhoseNamesDifferAfterTheLastDotAreEachRecoveredAfterAKill)
{
    const wxString folder = qmProgramHomeDir().File(wxT("Drafts"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString first = folder + wxT("/Harbour.v1");
    const wxString second = folder + wxT("/Harbour.v2");
    ASSERT_TRUE(qmWriteSmallProject(first, {wxT("Fog over the first harbour")}));
    ASSERT_TRUE(qmWriteSmallProject(second, {wxT("Sun over the second harbour")}));

    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    const bool autoSave = settings->m_autoSave;
    settings->m_autoSave = true;
    settings->m_useMultipleWindows = true;
    qmGetPreferencesHost().SetOutlineDocumentLimit(10000);
    g_settingsRoadNow = wxGetLocalTimeMillis();
    const qmCardCanvasClock previousClock = qmSetCardCanvasClock(&SettingsRoadClock);

    // Both open, each in its window, each given a new card whose summary the writer types.
    for (const wxString& path : {first, second})
        ASSERT_TRUE(qmProgramApp().GetDocManager()->CreateDocument(path, wxDOC_SILENT));
    qmSettleWindows();
    std::vector<qmMainFrame*> frames{&qmProgramMainFrame(), qmProgramFurtherFrame()};
    ASSERT_TRUE(frames[1]);
    const wxString added[] = {wxT("The first keeper's words"), wxT("The second keeper's words")};
    for (size_t i = 0; i < frames.size(); ++i)
    {
        qmPlotweaveDocument* document = frames[i]->GetPlotweaveDocument();
        ASSERT_TRUE(document);
        wxCommandEvent newCard(wxEVT_MENU, kSettingsRoadNewCard);
        frames[i]->GetEventHandler()->ProcessEvent(newCard);
        qmSettleWindows();
        std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
        ASSERT_EQ(2u, cards.size());
        // The panes let the new card go, so that what they hold is not written over the words below.
        auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
        ASSERT_TRUE(view && view->GetCurrentEditorWindow());
        view->GetCurrentEditorWindow()->CloseCardEditors();
        for (qmPlotweaveCard* card : cards)
            if (card->GetSummary().empty())
                card->SetSummary(added[i]);
        document->Modify(true);
    }

    // The autosave interval passes: each project's copy is written, under a name of its own.
    g_settingsRoadNow += wxLongLong(24 * 3600) * 1000;
    const wxString copies[] = {folder + wxT("/Harbour.v1.autosave.pvk"), folder + wxT("/Harbour.v2.autosave.pvk")};
    EXPECT_TRUE(qmProgramSettleUntil([&copies] { return wxFileExists(copies[0]) && wxFileExists(copies[1]); }, 500));
    EXPECT_FALSE(wxFileExists(folder + wxT("/Harbour-autosave.pvk")));
    EXPECT_EQ((std::vector<wxString>{wxT("Fog over the first harbour"), added[0]}), SettingsRoadSavedWords(copies[0]));
    EXPECT_EQ((std::vector<wxString>{wxT("Sun over the second harbour"), added[1]}), SettingsRoadSavedWords(copies[1]));

    // kill -9: what the run leaves on disk and in the store is kept; closing the windows here would retire
    // the copies, so they and the records are put back as the kill left them.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const std::string copyBytes[] = {qmReadFileBytes(copies[0]), qmReadFileBytes(copies[1])};
    const wxString recordCopy = manager->GetStringSetting(wxT("Files/AutoSaveFilePlotweave"), wxEmptyString);
    const wxString recordFor = manager->GetStringSetting(wxT("Files/AutoSaveForPlotweave"), wxEmptyString);
    {
        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        frames[1]->Close(true);
        qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
        qmProgramCommand(wxID_CLOSE);
    }
    for (size_t i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(qmWriteFileBytes(copies[i], copyBytes[i]));
        NoteAutosaveCopyMade(manager->GetConfig(), copies[i]);
    }
    qmProgramApp().SetAutoSaveRecord(false, recordCopy, recordFor, wxT("Plotweave"));
    wxArrayString open;
    open.Add(first);
    open.Add(second);
    qmWriteOpenDocumentsRecord(*manager->GetConfig(), wxT("Plotweave"), open);

    // The start offers both copies; Yes to each brings each project back with its own words.
    qmQuillmereApp& app = qmProgramApp();
    app.SetAbnormalLastExit(true);
    std::vector<wxString> offered;
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_YES);
        qmQuillmereAppTestAccess::OpenStartDocuments(app, wxEmptyString);
        for (const auto& shown : answers.GetShown())
            if (shown.title == wxT("Quillmere File Recovery"))
                offered.push_back(shown.message);
    }
    app.SetAbnormalLastExit(false);
    qmSettleWindows();
    ASSERT_EQ(2u, offered.size()) << "one project was not offered";
    std::vector<wxString> backWords;
    for (qmMainFrame* frame : {&qmProgramMainFrame(), qmProgramFurtherFrame()})
    {
        ASSERT_TRUE(frame && frame->GetPlotweaveDocument());
        for (qmPlotweaveCard* card : qmProgramLevelCards(frame->GetPlotweaveDocument()->GetCurrentLevel()))
            backWords.push_back(card->GetSummary());
    }
    std::sort(backWords.begin(), backWords.end());
    std::vector<wxString> expected{wxT("Fog over the first harbour"), wxT("Sun over the second harbour"), added[0],
                                   added[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, backWords);

    {
        qmDialogAnswerer closing;
        closing.SetFallback(wxID_NO);
        if (qmMainFrame* further = qmProgramFurtherFrame())
        {
            further->Close(true);
            qmProgramSettleUntil([] { return qmProgramFurtherFrame() == nullptr; });
        }
        qmProgramCommand(wxID_CLOSE);
    }
    qmSetCardCanvasClock(previousClock);
    settings->m_useMultipleWindows = false;
    settings->m_autoSave = autoSave;
    qmGetPreferencesHost().SetOutlineDocumentLimit(1);
}

namespace
{
// Whether the control is wide enough for the text whole, with the platform's borders and buttons.
bool SettingsRoadShowsWhole(wxControl* control, const wxString& text)
{
    return control->GetSize().x >= control->GetSizeFromTextSize(control->GetTextExtent(text).x).x;
}
} // namespace

// The card panes as the writer meets them: with no card the content pane and its toolbar are greyed and a
// click and typing there go nowhere; the screenplay row shows its choices and the duration whole, within
// the docked pane; the link description shows two lines.
TEST_F(WriterFirstHour, TheCardPanesShowTheirWholeTextAndTakeNoTypingWithoutACard)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    qmPlotweaveWindows* windows = view->GetWindows();
    ASSERT_EQ(nullptr, view->GetEditedCard());

    auto* content = wxDynamicCast(windows->GetContentPane(), qmCardEditorContentWindow);
    ASSERT_TRUE(content);
    qmProgramBringToFront(content);
    qmSettleWindows();
    EXPECT_FALSE(content->IsEnabled()) << "the content pane takes typing with no card to hold it";
    qmClickWindow(content->GetRichTextCtrl());
    qmTypeText(wxT("lost"));
    qmSettleWindows();
    EXPECT_TRUE(content->GetRichTextCtrl()->GetValue().empty());
    // Its tools look as dead as they are: every style tool of its toolbar is greyed one by one.
    wxToolBar* contentTools = content->GetToolBar();
    ASSERT_TRUE(contentTools);
    contentTools->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    int styleTools = 0;
    for (int id : {int(wxID_RICHTEXT_BOLD), int(wxID_RICHTEXT_ITALIC), int(wxID_RICHTEXT_UNDERLINE),
                   int(wxID_RICHTEXT_ALIGN_LEFT), int(wxID_RICHTEXT_ALIGN_CENTRE), int(wxID_RICHTEXT_TEXT_COLOUR),
                   int(qmID_CARD_CONTENT_BOLD), int(qmID_CARD_CONTENT_ITALIC), int(qmID_CARD_CONTENT_UNDERLINE)})
    {
        if (!contentTools->FindById(id))
            continue;
        ++styleTools;
        EXPECT_FALSE(contentTools->GetToolEnabled(id)) << "tool " << id << " looks live without a card";
    }
    EXPECT_GT(styleTools, 0);

    // Show screenplay controls above summary, ticked in the preferences.
    EXPECT_FALSE(SettingsRoadSetPreferenceBox(qmPlotweaveGeneralSettingsPage::ID_SHOW_SCREENPLAY_CONTROLS, true));
    qmProgramNewCards(1);
    qmPlotweaveCard* card = qmProgramLevelCards(document->GetCurrentLevel()).front();
    view->GetCurrentEditorWindow()->OpenCardInEditor(card, false);
    qmSettleWindows();
    EXPECT_TRUE(content->IsEnabled());
    auto* summary = wxDynamicCast(windows->GetSummaryPane(), qmCardEditorMainTab);
    ASSERT_TRUE(summary);
    qmProgramBringToFront(summary);
    qmSettleWindows();
    for (wxComboBox* combo : {summary->GetPlaceCombo(), summary->GetTimeCombo()})
    {
        ASSERT_GT(combo->GetCount(), 0u);
        for (const wxString& item : combo->GetStrings())
            EXPECT_TRUE(SettingsRoadShowsWhole(combo, item))
                << "cut: " << item << " in " << combo->GetSize().x << " of "
                << combo->GetSizeFromTextSize(combo->GetTextExtent(item).x).x;
    }
    EXPECT_TRUE(SettingsRoadShowsWhole(summary->GetDurationCtrl(), wxT("0:00:00.0")));
    EXPECT_TRUE(SettingsRoadShowsWhole(summary->GetLocationCombo(), wxT("Harbour")));
    const int paneWidth = summary->GetClientSize().x;
    for (wxWindow* control : {static_cast<wxWindow*>(summary->GetLocationCombo()),
                              static_cast<wxWindow*>(summary->GetPlaceCombo()),
                              static_cast<wxWindow*>(summary->GetTimeCombo()),
                              static_cast<wxWindow*>(summary->GetDurationCtrl())})
        EXPECT_LE(control->GetRect().GetRight(), paneWidth) << "beyond the pane's edge";

    auto* properties = wxDynamicCast(windows->GetPropertiesPane(), qmCardPropertiesTab);
    ASSERT_TRUE(properties && properties->GetLinksPage());
    wxTextCtrl* description = properties->GetLinksPage()->GetDescriptionCtrl();
    qmProgramBringToFront(description);
    qmSettleWindows();
    EXPECT_GE(description->GetClientSize().y, 2 * description->GetCharHeight()) << "the second line is cut";

    EXPECT_TRUE(SettingsRoadSetPreferenceBox(qmPlotweaveGeneralSettingsPage::ID_SHOW_SCREENPLAY_CONTROLS, false));
    SettingsRoadCloseUnsaved();
}

namespace
{
// A real click in the middle of the card on the canvas, as the writer's.
void SettingsRoadClickCard(qmPlotweaveDocument* document, qmPlotweaveCard* card)
{
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    const wxRect rect = card->GetRect(document, document->GetCurrentLevel(), false);
    qmClickWindow(canvas, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) - canvas->GetViewStartInPixels());
    qmSettleWindows();
}

// A name typed into the Summary page's Location field with real keys.
void SettingsRoadTypeLocation(qmCardEditorMainTab* summary, const wxString& name)
{
    qmProgramBringToFront(summary);
    qmClickWindow(summary->GetLocationCombo());
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(name);
    qmSettleWindows();
}
} // namespace

// A location typed for one card is offered by the Location list of every other card once the writer has
// left the card: by a click on an empty cell (the panes emptied) and by a click on another card. A
// duration typed loosely is tidied by Return as by leaving the field.
TEST_F(WriterFirstHour, TheScreenplayRowOffersTypedLocationsAndTidiesADurationOnReturn)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetWindows());
    EXPECT_FALSE(SettingsRoadSetPreferenceBox(qmPlotweaveGeneralSettingsPage::ID_SHOW_SCREENPLAY_CONTROLS, true));
    qmProgramNewCards(3);
    const std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
    ASSERT_GE(cards.size(), 3u);
    auto* summary = wxDynamicCast(view->GetWindows()->GetSummaryPane(), qmCardEditorMainTab);
    ASSERT_TRUE(summary);
    const auto offered = [summary](const wxString& name) {
        return summary->GetLocationCombo()->FindString(name, true) != wxNOT_FOUND;
    };

    // Typed for the first card, then a click on an empty cell and on the second card.
    SettingsRoadClickCard(document, cards[0]);
    ASSERT_EQ(cards[0], view->GetEditedCard());
    SettingsRoadTypeLocation(summary, wxT("ABOARD THE TUG"));
    EXPECT_EQ(wxT("ABOARD THE TUG"), cards[0]->GetLocationDetails());
    const wxPoint empty = qmProgramEmptyCell(view->GetCurrentEditorWindow(), document, document->GetCurrentLevel());
    ASSERT_NE(wxDefaultPosition, empty);
    qmClickWindow(view->GetCurrentEditorWindow(), empty);
    qmSettleWindows();
    EXPECT_EQ(nullptr, view->GetEditedCard());
    SettingsRoadClickCard(document, cards[1]);
    ASSERT_EQ(cards[1], view->GetEditedCard());
    EXPECT_TRUE(offered(wxT("ABOARD THE TUG"))) << "not offered after the panes were emptied";

    // Typed for the second card, then a click straight on the third.
    SettingsRoadTypeLocation(summary, wxT("FISH MARKET"));
    SettingsRoadClickCard(document, cards[2]);
    ASSERT_EQ(cards[2], view->GetEditedCard());
    EXPECT_TRUE(offered(wxT("FISH MARKET"))) << "not offered after a click on another card";
    EXPECT_TRUE(offered(wxT("ABOARD THE TUG")));
    EXPECT_TRUE(summary->GetLocationCombo()->GetValue().empty()) << "the third card took another's location";

    wxDurationCtrl* duration = summary->GetDurationCtrl();
    qmClickWindow(duration);
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(wxT("2:0:0"));
    qmPressKey(WXK_RETURN);
    qmSettleWindows();
    EXPECT_EQ(wxT("2:00:00"), duration->GetValue()) << "Return left the typed text as it was";
    EXPECT_EQ(72000, cards[2]->GetDuration());
    EXPECT_EQ(duration, wxWindow::FindFocus()) << "Return took the keys out of the field";

    EXPECT_TRUE(SettingsRoadSetPreferenceBox(qmPlotweaveGeneralSettingsPage::ID_SHOW_SCREENPLAY_CONTROLS, false));
    SettingsRoadCloseUnsaved();
}

// A writer's edit leaves the chapters' column ranges broken; the "Internal Integrity Problem" dialog
// shows, and Fix repairs them. The card sheet is drawn again at once, its chapter boundary where the
// repaired ranges put it, not where it stood before until the next click on the sheet.
TEST_F(WriterFirstHour, FixingABrokenStructureRedrawsTheCardSheet)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view && view->GetCurrentEditorWindow());
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    qmPlotweaveSheet* sheet = document->GetCurrentSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(2, sheet->GetLevelCount()) << "Chapter and Scene";
    qmProgramNewCards(5);
    const int scenes = sheet->GetLevel(1)->GetColumns().GetCount();
    ASSERT_GE(scenes, 5);

    // Two chapters whose ranges overlap at the third scene, as a damaged file or a faulty edit leaves them.
    qmPlotweaveColumns& chapters = sheet->GetLevel(0)->GetColumns();
    chapters.SetCount(2);
    chapters.SetColumnRange(0, qmColumnRange(0, 2));
    chapters.SetColumnRange(1, qmColumnRange(2, scenes - 1));
    canvas->Refresh();
    qmSettleWindows();

    // What the canvas repaints from the moment the writer presses Fix.
    wxRegion repainted;
    bool watching = false;
    const auto onPaint = [&](wxPaintEvent& event) {
        if (watching)
            repainted.Union(canvas->GetUpdateRegion());
        event.Skip();
    };
    canvas->Bind(wxEVT_PAINT, onPaint);
    {
        qmDialogAnswerer answers;
        qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
            ASSERT_TRUE(wxDynamicCast(&shown, qmIntegrityProblemDialog)) << shown.GetClassInfo()->GetClassName();
            EXPECT_EQ(_("Internal Integrity Problem"), shown.GetTitle());
            qmSettleWindows();
            watching = true;
            qmClickWindow(shown.FindWindow(wxID_OK));
            qmSettleWindows();
        });
        const wxPoint empty = qmProgramEmptyCell(canvas, document, document->GetCurrentLevel());
        ASSERT_NE(wxDefaultPosition, empty);
        qmClickWindow(canvas, empty);
        qmSettleWindows();
        qmPressKey('C', wxMOD_SHIFT | wxMOD_CONTROL);
        EXPECT_TRUE(qmProgramSettleUntil([&] { return answers.GetShownCount() == 1u; })) << "no dialog showed";
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }

    wxString messages;
    EXPECT_TRUE(sheet->CheckIntegrity(messages)) << messages;
    EXPECT_EQ(0, chapters.GetColumnRange(0).GetLow());
    EXPECT_EQ(chapters.GetColumnRange(0).GetHigh() + 1, chapters.GetColumnRange(1).GetLow())
        << "the second chapter begins after the first";
    // The whole sheet in view is drawn again, not only what the closing dialog uncovered.
    const wxRect client(canvas->GetClientSize());
    EXPECT_TRUE(qmProgramWaitUntil([&] { return repainted.Contains(client) == wxInRegion; }, 5000))
        << "the sheet kept the broken boundary on screen; repainted " << repainted.GetBox().x << ","
        << repainted.GetBox().y << " " << repainted.GetBox().width << "x" << repainted.GetBox().height << " of "
        << client.width << "x" << client.height;
    canvas->Unbind(wxEVT_PAINT, onPaint);
    SettingsRoadCloseUnsaved();
}
