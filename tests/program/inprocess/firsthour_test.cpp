// A writer's first hour with the program: a new project with a two-level structure, its first card,
// typing, saving, closing and opening it again; an open that fails. Each step goes through the main
// window as the writer's clicks and keys do, and every question the program asks is answered here.
#include "inprocess/programsession.h"

#include "app/quillmereapp.h"
#include "fdx/document.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/newfiledialog.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/maintab.h"
#include "outline/cards/sheetidentification.h"
#include "outline/cards/sheetpropertiesdialog.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/trackspanel.h"
#include "outline/importexport/importchoicedialog.h"
#include "outline/importexport/importdialog.h"
#include "outline/model/cardtags.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/levelchangedialog.h"
#include "outline/structure/sheetstructurepanel.h"
#include "projects/projectmanager.h"
#include "richtext/xmltext.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/statbmp.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/textdlg.h>

#include <set>

#include <sys/stat.h>

#include <vector>

#include <gtk/gtk.h>

namespace
{
// Menu and pane commands of the main window, as its menus send them.
const int kFirstHourShowOutliner = 3501;
const int kFirstHourNewCard = 4650;
const int kFirstHourSummaryPane = 4803;
const int kFirstHourContentPane = 4804;
const int kFirstHourExport = 4613;

// Gives the pane's editor the focus through its command, then types into it as the writer does.
void FirstHourTypeIntoPane(int paneCommand, const wxString& text)
{
    qmProgramCommand(paneCommand);
    qmSettleWindows();
    wxWindow* editor = wxWindow::FindFocus();
    ASSERT_TRUE(editor) << "the pane command gave no editor the focus";
    qmClickWindow(editor);
    qmTypeText(text);
}

// Types into the Summary pane's Tags field as the writer does (a click into it, the keys, Enter), and
// waits until the card has the tag, so that no key of it reaches a window that opens later.
void FirstHourTypeTag(qmPlotweaveView* view, qmPlotweaveCard* card, const wxString& tag)
{
    qmProgramCommand(kFirstHourSummaryPane);
    qmPlotweaveWindows* windows = view->GetWindows();
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    qmCardEditorMainTab* tab = panes ? panes->GetMainTab() : nullptr;
    ASSERT_TRUE(tab && tab->GetTagsText());
    qmSettleWindows();
    qmClickWindow(tab->GetTagsText());
    qmTypeText(tag);
    qmPressKey(WXK_RETURN);
    qmProgramSettleUntil(
        [card, tag] { return static_cast<const qmPlotweaveCard*>(card)->GetTags().Index(tag) != wxNOT_FOUND; });
    qmSettleWindows();
}

mode_t FirstHourFileMode(const wxString& path)
{
    struct stat st;
    return stat(path.fn_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

mode_t FirstHourNewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

qmPlotweaveView* FirstHourView(qmPlotweaveDocument* document)
{
    return document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
}

// The plain text of every card of the first sheet's first track, card by card.
std::vector<wxString> FirstHourCardContents(qmPlotweaveDocument* document)
{
    std::vector<wxString> texts;
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    if (!level || level->GetTrackCount() < 1)
        return texts;
    for (qmPlotweaveCard* card : level->GetTrack(0)->GetCards())
    {
        wxRichTextBuffer buffer;
        LoadBufferFromXMLString(buffer, card->GetContent());
        texts.push_back(card->GetSummary() + wxS("|") + buffer.GetText());
    }
    return texts;
}

// The sample Final Draft script written under the name into the home folder and opened through File > Open
// as the writer opens it; nothing but the chooser may ask. Its path.
wxString FirstHourOpenSampleScript(const wxString& name)
{
    const wxString sample =
        qmProgramHomeDir().Write(name, qmReadFileBytes(qmTestDataDir() + "/fdx/scripttool-sample-06.fdx"));
    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, sample);
    qmProgramCommand(wxID_OPEN);
    qmSettleWindows();
    for (size_t shown = 1; shown < answers.GetShownCount(); shown++)
        ADD_FAILURE() << "asked: " << answers.GetShown()[shown].title << ": " << answers.GetShown()[shown].message;
    return sample;
}

std::vector<wxString> FirstHourSceneHeadings(const FDXDocument& script)
{
    std::vector<wxString> headings;
    for (size_t i = 0; i < script.Content.GetCount(); i++)
        if (script.Content.Item(i).Type == wxS("Scene Heading"))
            headings.push_back(script.Content.Item(i).GetPlainText());
    return headings;
}

qmPlotweaveCard* FirstHourOnlyCard(qmPlotweaveLevel* level)
{
    if (!level || level->GetTrackCount() < 1 || level->GetTrack(0)->GetCardCount() != 1)
        return nullptr;
    return level->GetTrack(0)->GetCards().GetFirst()->GetData();
}

// File > Save As under a new name chosen in the file chooser. A new name: the chooser's own question about
// replacing a file is not the program's to answer.
void FirstHourSaveAs(const wxString& path)
{
    if (wxFileExists(path))
        wxRemoveFile(path);
    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, path);
    qmProgramCommand(wxID_SAVEAS);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
}

// The text import dialog filled in as the writer fills it: the file typed, the preset chosen in the list,
// this project or a new one, a new sheet or not; then OK.
void FirstHourAnswerTextImport(qmDialogAnswerer& answers, const wxString& path, const wxString& preset,
                               bool newProject, bool newSheet)
{
    answers.Answer([=](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmPlotweaveImportDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        wxDynamicCast(dialog->FindWindow(qmPlotweaveImportDialog::ID_FILE), wxTextCtrl)->SetValue(path);
        auto* list = wxDynamicCast(dialog->FindWindow(qmPlotweaveImportDialog::ID_PRESETS), wxListBox);
        const int row = list->FindString(preset, true);
        EXPECT_NE(wxNOT_FOUND, row) << "no preset " << preset;
        list->SetSelection(row);
        wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(row);
        list->GetEventHandler()->ProcessEvent(chosen);
        if (wxWindow* target = dialog->FindWindow(newProject ? qmPlotweaveImportDialog::ID_NEW_PROJECT
                                                             : qmPlotweaveImportDialog::ID_THIS_PROJECT))
            wxDynamicCast(target, wxRadioButton)->SetValue(true);
        wxDynamicCast(dialog->FindWindow(newSheet ? qmPlotweaveImportDialog::ID_NEW_SHEET
                                                  : qmPlotweaveImportDialog::ID_EXISTING_SHEET),
                      wxRadioButton)
            ->SetValue(true);
        qmClickButton(dialog, wxID_OK);
        return dialog->GetReturnCode();
    });
}

} // namespace

void qmProgramAnswerImportFromText(qmDialogAnswerer& answers)
{
    answers.Answer([](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmPlotweaveImportChoiceDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        wxDynamicCast(dialog->FindWindow(qmPlotweaveImportChoiceDialog::ID_FROM_TEXT_FILE), wxRadioButton)
            ->SetValue(true);
        dialog->TransferDataFromWindow();
        return int(wxID_OK);
    });
}

// The answers a new project asks for: Plotweave in "New Project"; in the sheet properties a track
// added ("New Rozudivid") and the Chapter/Scene structure chosen, then OK; OK in "Level Structure Change".
qmPlotweaveDocument* qmProgramShowOutline()
{
    qmProgramCommand(kFirstHourShowOutliner);
    if (!qmProgramOutline())
    {
        qmDialogAnswerer answers;
        qmProgramAnswerNewProject(answers, wxT("Main"));
        qmProgramCommand(wxID_NEW);
    }
    return qmProgramOutline();
}

void qmProgramNewCards(int count)
{
    for (int i = 0; i < count; ++i)
    {
        qmDialogAnswerer answers;
        qmProgramCommand(kFirstHourNewCard);
        qmSettleWindows();
        EXPECT_EQ(0u, answers.GetShownCount()) << "New Card asked: " << answers.GetShown()[0].message;
    }
}

std::vector<qmPlotweaveCard*> qmProgramLevelCards(qmPlotweaveLevel* level)
{
    std::vector<qmPlotweaveCard*> cards;
    for (int t = 0; level && t < level->GetTrackCount(); ++t)
        for (qmPlotweaveCard* card : level->GetTrack(t)->GetCards())
            cards.push_back(card);
    return cards;
}

wxPoint qmProgramEmptyCell(qmPlotweaveEditorWindow* canvas, qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    const wxSize size = canvas->GetClientSize();
    for (int y = 4; y < size.y; y += 6)
        for (int x = 4; x < size.x; x += 6)
        {
            const wxPoint point = wxPoint(x, y) + canvas->GetViewStartInPixels();
            int column = -1;
            if (canvas->HitTestRegion(point, column) != 0)
                continue;
            bool inMasterRow = false;
            if (canvas->GetCardAtPoint(point, inMasterRow))
                continue;
            int track = 0;
            int cell = 0;
            if (document->HitTest(level, point, track, cell, false, 0) == qmGRID_HIT_COLUMN)
                return wxPoint(x, y);
        }
    return wxDefaultPosition;
}

void qmProgramAnswerNewProject(qmDialogAnswerer& answers, const wxString& trackName)
{
    answers.Answer(qmNewFileDialog::ID_PLOTWEAVE);
    qmProgramAnswerSheetProperties(answers, trackName);
}

void qmProgramAnswerSheetProperties(qmDialogAnswerer& answers, const wxString& trackName, const wxString& sheetName)
{
    answers.Answer([sheetName](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmSheetPropertiesDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        if (!sheetName.empty())
            dialog->GetIdentificationPage()->GetNameCtrl()->SetValue(sheetName);
        qmClickButton(dialog->GetTracksPage(), qmPlotweaveTracksPanel::ID_TRACKS_ADD);
        wxComboBox* structures = dialog->GetStructurePage()->GetStandardDefinitionList();
        int chapterScene = wxNOT_FOUND;
        for (unsigned int i = 0; i < structures->GetCount(); ++i)
            if (structures->GetString(i) == wxT("Chapter/Scene"))
                chapterScene = int(i);
        EXPECT_NE(wxNOT_FOUND, chapterScene) << "no Chapter/Scene structure offered";
        structures->SetSelection(chapterScene);
        wxCommandEvent chosen(wxEVT_COMBOBOX, structures->GetId());
        chosen.SetEventObject(structures);
        chosen.SetInt(chapterScene);
        structures->GetEventHandler()->ProcessEvent(chosen);
        qmClickButton(dialog, qmSheetPropertiesDialog::ID_SHEET_OK);
        return dialog->GetReturnCode();
    });
    answers.Answer([trackName](wxDialog* shown) {
        auto* entry = wxDynamicCast(shown, wxTextEntryDialog);
        if (!entry)
            return int(wxID_CANCEL);
        entry->SetValue(trackName);
        return int(wxID_OK);
    });
    // OK with the dialog's own choice (the new level goes first), as the writer leaves it.
    answers.Answer([](wxDialog* shown) {
        shown->TransferDataToWindow();
        shown->TransferDataFromWindow();
        return int(wxID_OK);
    });
}

TEST_F(WriterFirstHour, AChapterSceneProjectKeepsItsFirstCardThroughSaveCloseAndOpen)
{
    qmProgramCommand(kFirstHourShowOutliner);

    // New Project -> Plotweave -> a track -> Structure: Chapter/Scene -> OK -> OK.
    {
        qmDialogAnswerer answers;
        qmProgramAnswerNewProject(answers, wxT("Main"));
        qmProgramCommand(wxID_NEW);
        EXPECT_EQ(4u, answers.GetShownCount());
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_TRUE(document);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_EQ(wxT("Chapter"), sheet->GetStructureDefinition().GetLevel(0)->GetSectionName());
    EXPECT_EQ(wxT("Scene"), sheet->GetStructureDefinition().GetLevel(1)->GetSectionName());

    // The first card: a double click on an empty cell of the Scene level.
    qmPlotweaveView* view = FirstHourView(document);
    ASSERT_TRUE(view);
    qmPlotweaveLevel* scenes = sheet->GetLevel(1);
    view->SetCurrentLevel(scenes, false, true);
    qmSettleWindows();
    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    ASSERT_TRUE(canvas);
    const wxPoint cell = qmProgramEmptyCell(canvas, document, scenes);
    ASSERT_NE(wxDefaultPosition, cell) << "no empty cell on the Scene level";
    {
        // An integrity problem would ask here; nothing may.
        qmDialogAnswerer answers;
        qmDoubleClickWindow(canvas, cell);
        qmProgramSettleUntil([&] { return FirstHourOnlyCard(scenes) != nullptr; });
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            ADD_FAILURE() << "asked: " << shown.title << ": " << shown.message;
    }
    qmPlotweaveCard* card = FirstHourOnlyCard(scenes);
    ASSERT_TRUE(card) << "the double click made no card";
    wxString integrity;
    EXPECT_TRUE(sheet->CheckIntegrity(integrity)) << integrity;
    EXPECT_NE(0, card->GetTreeItem()) << "the card is missing from the outline tree";

    // Its summary and content typed into their panes.
    FirstHourTypeIntoPane(kFirstHourSummaryPane, wxT("A storm breaks"));
    FirstHourTypeIntoPane(kFirstHourContentPane, wxT("Rain on the glass"));
    // A tag typed into the Summary pane's Tags field, and Enter.
    FirstHourTypeTag(view, card, wxT("storm"));
    EXPECT_EQ(wxArrayString(1, wxT("storm")), static_cast<const qmPlotweaveCard*>(card)->GetTags());

    // File > Save As names the new project in the file chooser.
    const wxString path = qmProgramHomeDir().File("Story.pvk");
    FirstHourSaveAs(path);
    ASSERT_TRUE(wxFileExists(path));
    // File > Open starts in the folder the project was just saved to, not in the samples folder (empty when
    // no samples are installed) it started from.
    {
        qmDialogAnswerer answers;
        wxString startFolder;
        qmAnswerWithRealEvents(answers, [&startFolder](wxDialog& dialog) {
            GtkWidget* chooser = dialog.GetHandle();
            ASSERT_TRUE(chooser && GTK_IS_FILE_CHOOSER(chooser));
            gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser));
            startFolder = wxString::FromUTF8(folder ? folder : "");
            g_free(folder);
            GtkWidget* cancel = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
            ASSERT_TRUE(cancel);
            gtk_button_clicked(GTK_BUTTON(cancel));
        });
        qmProgramCommand(wxID_OPEN);
        EXPECT_EQ(wxFileName(path).GetPath(), startFolder);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    // A new project gets the mode the writer's umask gives a new file, like every other file they save.
    EXPECT_EQ(FirstHourNewFileMode(), FirstHourFileMode(path));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(wxT("A storm breaks"), card->GetSummary());
    EXPECT_NE(wxNOT_FOUND, card->GetContent().Find(wxT("Rain on the glass"))) << card->GetContent();

    // File > Close, then the project again from the recent files.
    {
        qmDialogAnswerer answers;
        qmProgramCommand(wxID_CLOSE);
        EXPECT_EQ(0u, answers.GetShownCount()) << "a saved project closes without a question";
    }
    EXPECT_EQ(nullptr, qmProgramOutline());
    ASSERT_GT(qmProgramMainFrame().GetFileHistory().GetCount(), 0u);
    EXPECT_EQ(path, qmProgramMainFrame().GetFileHistory().GetHistoryFile(0));
    qmProgramCommand(qmProgramMainFrame().GetFileHistory().GetBaseId());
    document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_EQ(path, document->GetFilename());
    sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_EQ(wxT("Chapter"), sheet->GetStructureDefinition().GetLevel(0)->GetSectionName());
    scenes = sheet->GetLevel(1);
    ASSERT_EQ(1, scenes->GetTrackCount());
    EXPECT_EQ(wxT("Main"), scenes->GetTrack(0)->GetName());
    card = FirstHourOnlyCard(scenes);
    ASSERT_TRUE(card);
    EXPECT_EQ(wxT("A storm breaks"), card->GetSummary());
    EXPECT_NE(wxNOT_FOUND, card->GetContent().Find(wxT("Rain on the glass")));
    EXPECT_EQ(wxArrayString(1, wxT("storm")), static_cast<const qmPlotweaveCard*>(card)->GetTags());
    EXPECT_TRUE(static_cast<const qmPlotweaveDocument*>(document)->GetCardTags().FindTag(wxT("storm")));
    integrity.clear();
    EXPECT_TRUE(sheet->CheckIntegrity(integrity)) << integrity;
}

// File > Open of a Final Draft file that cannot be converted (it breaks off in the middle), or of another
// program's XML under the ending: the writer is told why, and the project that was open stays open,
// unchanged.
TEST_F(WriterFirstHour, AFailedOpenSaysWhyAndLeavesTheOpenProject)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString title = document->GetTitle();
    const int trackCount = document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrackCount();

    const struct
    {
        const char* name;
        const char* bytes;
    } files[] = {
        {"Night.fdx", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
                      "<FinalDraft DocumentType=\"Script\" Template=\"No\" Version=\"1\">\n"
                      "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. KITCHEN - NIGHT</Text>"},
        {"Page.fdx", "<html>not a script</html>\n"},
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.name);
        const wxString script = qmProgramHomeDir().Write(file.name, file.bytes);
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, script);
        qmProgramCommand(wxID_OPEN);
        qmSettleWindows();

        EXPECT_EQ(document, qmProgramOutline()) << "the open project was closed";
        EXPECT_EQ(title, document->GetTitle());
        EXPECT_EQ(trackCount, document->GetSheets().GetSheet(0)->GetFirstLevel()->GetTrackCount());
        ASSERT_EQ(2u, answers.GetShownCount()) << "the writer was not told why the file did not open";
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(wxT("Final Draft"))) << answers.GetShown()[1].message;
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[1].message.Find(wxString(file.name))) << answers.GetShown()[1].message;
    }
}

// File > Open of a text file whose import the writer does not complete: the project that was open stays
// open, and the writer is told why nothing opened.
TEST_F(WriterFirstHour, ATextFileThatIsNotImportedLeavesTheOpenProject)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString title = document->GetTitle();
    const wxString text = qmProgramHomeDir().Write("Notes.txt", "A line of prose.\n");
    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, text);
    answers.SetFallback(wxID_CANCEL);
    qmProgramCommand(wxID_OPEN);
    qmSettleWindows();

    EXPECT_EQ(document, qmProgramOutline()) << "the open project was closed";
    EXPECT_EQ(title, document->GetTitle());
    bool told = false;
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        told = told || shown.message == wxT("Sorry, could not import from this text file.");
    EXPECT_TRUE(told) << "the writer was not told why the file did not open";
}

// Ctrl+O in the outliner and a three-paragraph story.txt chosen, read one paragraph per card, with a
// project open and with none: the new project is changed and never saved (the title says so, Save asks
// where), and neither the text file nor a project that does not exist yet becomes the last project or a
// recent one. A Final Draft file opened with no project open stays unsaved as well.
TEST_F(WriterFirstHour, AnOpenedTextOrScreenplayIsANewProjectWaitingToBeSaved)
{
    const wxString text = qmProgramHomeDir().Write("story.txt", "The boat came in.\n\nNobody met it.\n\nThe lamp went out.\n");
    const wxString script = qmProgramHomeDir().Write(
        "Weir.fdx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\">"
                    "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. MILL - DAY</Text></Paragraph>"
                    "<Paragraph Type=\"Action\"><Text>Dust.</Text></Paragraph></Content></FinalDraft>\n");
    const struct
    {
        const char* road;
        bool projectOpen;
        wxString path;
        const char* title;
    } roads[] = {{"a text file, no project open", false, text, "[story.pvk*]"},
                 {"a text file over an open project", true, text, "[story.pvk*]"},
                 {"a screenplay, no project open", false, script, "[Weir.fdx*]"}};
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.road);
        ASSERT_TRUE(qmProgramShowOutline());
        qmProgramOutline()->Modify(false);
        if (!road.projectOpen)
        {
            qmProgramCommand(wxID_CLOSE);
            ASSERT_EQ(nullptr, qmProgramOutline());
        }
        wxWindow* page = qmProgramMainFrame().GetCurrentToolWindow();
        ASSERT_TRUE(page);
        page->SetFocus();
        qmSettleWindows();
        {
            qmDialogAnswerer answers;
            qmProgramChooseFile(answers, road.path);
            qmProgramChooseImportPreset(answers, wxT("One paragraph per card"));
            answers.SetFallback(wxID_CANCEL);
            qmPressKey('O', wxMOD_CONTROL);
            qmProgramWaitUntil([&] {
                return qmProgramOutline() && qmProgramOutline()->GetFilename() != text &&
                       wxFileName(qmProgramOutline()->GetFilename()).GetName() ==
                           wxFileName(road.path).GetName();
            });
        }
        qmPlotweaveDocument* document = qmProgramOutline();
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->IsModified());
        EXPECT_FALSE(document->GetDocumentSaved());
        qmSettleWindows();
        EXPECT_NE(wxNOT_FOUND, qmProgramMainFrame().GetTitle().Find(road.title)) << qmProgramMainFrame().GetTitle();
        wxFileHistory& recent = qmProgramMainFrame().GetFileHistory();
        for (size_t i = 0; i < recent.GetCount(); ++i)
            EXPECT_NE(wxFileName(road.path).GetName(), wxFileName(recent.GetHistoryFile(i)).GetName())
                << recent.GetHistoryFile(i);
        const wxString last = pmProjectManager::GetProjectManager()->GetStringSetting(wxT("Files/LastFile"), wxEmptyString);
        EXPECT_NE(wxFileName(road.path).GetName(), wxFileName(last).GetName()) << last;
        // Save asks where, starting from the project's name; cancelled, the project stays changed.
        {
            qmDialogAnswerer answers;
            wxString proposed;
            answers.Answer([&proposed](wxDialog* shown) {
                if (auto* chooser = dynamic_cast<wxFileDialog*>(shown))
                    proposed = chooser->GetFilename();
                return int(wxID_CANCEL);
            });
            answers.SetFallback(wxID_CANCEL);
            qmProgramCommand(wxID_SAVE);
            EXPECT_FALSE(proposed.empty()) << "Save wrote without asking where";
        }
        EXPECT_TRUE(document->IsModified());
        document->Modify(false);
    }
}

// Outline > Import of a screenplay saved as text into a new project, then of a manuscript into a new
// sheet of that project; saved, closed and opened again, the cards are there.
TEST_F(WriterFirstHour, ImportedScreenplayAndManuscriptKeepTheirCardsThroughSaveAndOpen)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    document->Modify(false);
    const wxString script = qmProgramHomeDir().Write("Harbour.txt", qmReadFileBytes(qmTestDataDir() + "/import/harbour.txt"));
    const wxString prose =
        qmProgramHomeDir().Write("Manuscript.txt", qmReadFileBytes(qmTestDataDir() + "/import/manuscript.txt"));
    {
        qmDialogAnswerer answers;
        qmProgramAnswerImportFromText(answers);
        FirstHourAnswerTextImport(answers, script, wxT("Script"), true, false);
        qmProgramCommand(qmID_PLOTWEAVE_IMPORT);
        qmProgramSettleUntil([&] { return qmProgramOutline() && qmProgramOutline() != document; });
        for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
            if (!shown.message.empty())
                ADD_FAILURE() << "told: " << shown.message;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_EQ(wxT("The Harbour"), document->GetProjectName());
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    ASSERT_EQ(2, sheet->GetLevelCount());
    EXPECT_EQ(wxT("Act"), sheet->GetStructureDefinition().GetLevel(0)->GetSectionName());
    ASSERT_EQ(3u, qmProgramLevelCards(sheet->GetLevel(1)).size());

    // The manuscript into a new sheet of this project, one card per paragraph.
    {
        qmDialogAnswerer answers;
        qmProgramAnswerImportFromText(answers);
        FirstHourAnswerTextImport(answers, prose, wxT("One paragraph per card"), false, true);
        qmProgramCommand(qmID_PLOTWEAVE_IMPORT);
        qmSettleWindows();
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    ASSERT_EQ(document, qmProgramOutline());
    ASSERT_EQ(2, document->GetSheets().GetCount());
    qmPlotweaveSheet* imported = document->GetSheets().FindSheetByName(wxT("Imported Sheet"));
    ASSERT_TRUE(imported);
    ASSERT_EQ(2, imported->GetLevelCount());
    EXPECT_EQ(4u, qmProgramLevelCards(imported->GetLevel(1)).size());

    const wxString path = qmProgramHomeDir().File("Harbour.pvk");
    FirstHourSaveAs(path);
    ASSERT_TRUE(wxFileExists(path));
    {
        qmDialogAnswerer answers;
        qmProgramCommand(wxID_CLOSE);
        EXPECT_EQ(0u, answers.GetShownCount()) << "a saved project closes without a question";
    }
    EXPECT_EQ(nullptr, qmProgramOutline());
    qmProgramCommand(qmProgramMainFrame().GetFileHistory().GetBaseId());
    document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_EQ(path, document->GetFilename());
    EXPECT_EQ(wxT("The Harbour"), document->GetProjectName());
    const std::vector<qmPlotweaveCard*> scenes = qmProgramLevelCards(document->GetSheets().GetSheet(0)->GetLevel(1));
    ASSERT_EQ(3u, scenes.size());
    EXPECT_NE(wxNOT_FOUND, scenes[2]->GetContent().Find(wxT("They drive off."))) << scenes[2]->GetContent();
    imported = document->GetSheets().FindSheetByName(wxT("Imported Sheet"));
    ASSERT_TRUE(imported);
    const std::vector<qmPlotweaveCard*> paragraphs = qmProgramLevelCards(imported->GetLevel(1));
    ASSERT_EQ(4u, paragraphs.size());
    EXPECT_EQ(wxT("1984"), paragraphs[2]->GetSummary());
}

// File > Export with the HTML filter showing and "story.txt" typed: the typed extension chooses plain text,
// and no question about "story.htm" comes up.
TEST_F(WriterFirstHour, ExportWithATypedExtensionWritesThatKind)
{
    ASSERT_TRUE(qmProgramShowOutline());
    // The file dialog, not the wizard: the writer switched the wizard off.
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings && settings->WriteKeyedString(wxT("Misc/ShowExportWizard"), wxT("0")));
    struct WizardBackOn
    {
        qmSettings* settings;
        ~WizardBackOn() { settings->WriteKeyedString(wxT("Misc/ShowExportWizard"), wxT("1")); }
    } wizardBackOn{ settings };
    const wxString folder = qmProgramHomeDir().File("exports");
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString text = folder + "/story.txt";
    const wxString page = folder + "/story.htm";
    qmWriteFileBytes(page, "an older page");

    qmDialogAnswerer answers;
    qmProgramChooseFile(answers, text, wxT("htm"));
    qmProgramCommand(kFirstHourExport);
    qmSettleWindows();
    EXPECT_EQ(1u, answers.GetShownCount()) << "only the file chooser may ask";
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    ASSERT_TRUE(wxFileExists(text)) << "the export was abandoned";
    EXPECT_EQ(std::string::npos, qmReadFileBytes(text).find("<html")) << "an HTML page under a text name";
    EXPECT_EQ("an older page", qmReadFileBytes(page));
    EXPECT_EQ(FirstHourNewFileMode(), FirstHourFileMode(text));
}

// The tip books the build stages are found by the start-up (start-up tips and quotations draw from them).
TEST_F(WriterFirstHour, TheStartUpFindsTheThreeTipBooks)
{
    const auto& books = qmProgramApp().GetTipBooks();
    ASSERT_EQ(3u, books.size());
    EXPECT_EQ(wxT("cookie"), books[0].kindName);
    EXPECT_EQ(wxT("recipe"), books[1].kindName);
    EXPECT_EQ(wxT("techtip"), books[2].kindName);
}

// A Final Draft script opened, saved again under a ".fdx" name, closed and opened from that file: the
// written file is a whole screenplay with the script's own title page, and the same scenes come back.
TEST_F(WriterFirstHour, AFinalDraftScriptSurvivesOpenSaveAsAndOpenAgain)
{
    const wxString sample = FirstHourOpenSampleScript(wxT("Sample.fdx"));
    qmPlotweaveDocument* document = qmProgramOutline();
    ASSERT_TRUE(document);
    const std::vector<wxString> scenes = FirstHourCardContents(document);
    ASSERT_FALSE(scenes.empty());

    const wxString script = qmProgramHomeDir().File("Draft.fdx");
    if (wxFileExists(script))
        wxRemoveFile(script);
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, script);
        qmProgramCommand(wxID_SAVEAS);
        EXPECT_EQ(1u, answers.GetShownCount()) << "only the file chooser may ask";
    }
    ASSERT_TRUE(wxFileExists(script));
    FDXDocument original;
    ASSERT_TRUE(original.LoadFile(sample));
    FDXDocument written;
    ASSERT_TRUE(written.LoadFile(script)) << "the written script cannot be read back";
    EXPECT_TRUE(written.TitlePage == original.TitlePage);
    EXPECT_EQ(FirstHourSceneHeadings(written), FirstHourSceneHeadings(original));
    EXPECT_EQ(FirstHourNewFileMode(), FirstHourFileMode(script));

    {
        qmDialogAnswerer answers;
        qmProgramCommand(wxID_CLOSE);
        EXPECT_EQ(0u, answers.GetShownCount()) << "a saved project closes without a question";
    }
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, script);
        qmProgramCommand(wxID_OPEN);
        qmSettleWindows();
    }
    document = qmProgramOutline();
    ASSERT_TRUE(document);
    EXPECT_EQ(FirstHourCardContents(document), scenes);
}

// Ctrl+S on a script opened from a Final Draft file, after the writer tagged a card: the screenplay cannot keep
// the tag, so the writer is asked before anything is written. Cancel writes nothing; Yes saves a Plotweave
// project under the name chosen, with the tag, and leaves the script as it was; No writes the script and is
// not asked again for the same project.
TEST_F(WriterFirstHour, SavingATaggedScriptAsFinalDraftAsksFirst)
{
    const wxString sample = FirstHourOpenSampleScript(wxT("Tagged.fdx"));
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->GetWhatScreenplayCannotKeep().empty()) << "a script just opened loses nothing";
    auto* view = wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
    ASSERT_TRUE(view);
    qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel();
    ASSERT_TRUE(level && level->GetTrackCount() > 0 && !level->GetTrack(0)->GetCards().empty());
    qmPlotweaveCard* card = level->GetTrack(0)->GetCards().front();
    card->GetTags().Add(wxT("Climax"));
    document->Modify(true);
    const std::string original = qmReadFileBytes(sample);

    wxWindow* canvas = view->GetCurrentEditorWindow();
    ASSERT_TRUE(canvas);
    const auto pressSave = [&] {
        qmClickWindow(canvas, wxPoint(2, 2));
        qmSettleWindows();
        qmPressKey('S', wxMOD_CONTROL);
        qmSettleWindows();
    };
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_CANCEL);
        pressSave();
        ASSERT_EQ(1u, answers.GetShownCount()) << "Ctrl+S asks before the tag is lost";
        EXPECT_NE(wxNOT_FOUND, answers.GetShown()[0].message.Find(wxT("the tags of 1 card")))
            << answers.GetShown()[0].message;
    }
    EXPECT_EQ(original, qmReadFileBytes(sample)) << "Cancel wrote nothing";
    EXPECT_TRUE(document->IsModified());

    const wxString project = qmProgramHomeDir().File("Tagged.pvk");
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_YES);
        qmProgramChooseFile(answers, project);
        pressSave();
        EXPECT_EQ(2u, answers.GetShownCount()) << "the question, then the chooser";
    }
    EXPECT_EQ(original, qmReadFileBytes(sample)) << "the script is left as it was";
    ASSERT_TRUE(wxFileExists(project));
    EXPECT_EQ(project, document->GetFilename());
    EXPECT_FALSE(document->IsModified());
    {
        qmPlotweaveDocument reread;
        ASSERT_TRUE(reread.LoadFile(project));
        qmPlotweaveLevel* first = reread.GetSheets().GetSheet(0)->GetFirstLevel();
        ASSERT_TRUE(first && first->GetTrackCount() > 0 && !first->GetTrack(0)->GetCards().empty());
        EXPECT_TRUE(first->GetTrack(0)->GetCards().front()->HasTag(wxT("Climax"))) << "the project keeps the tag";
    }

    // Named as a script again, the writer keeps the script: written once asked, then without a question.
    const wxString script = qmProgramHomeDir().File("Tagged again.fdx");
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, script);
        qmProgramCommand(wxID_SAVEAS);
    }
    ASSERT_TRUE(wxFileExists(script));
    card->GetTags().Add(wxT("Turn"));
    document->Modify(true);
    {
        qmDialogAnswerer answers;
        answers.Answer(wxID_NO);
        pressSave();
        EXPECT_EQ(1u, answers.GetShownCount());
    }
    EXPECT_FALSE(document->IsModified()) << "No saved the script";
    document->Modify(true);
    {
        qmDialogAnswerer answers;
        pressSave();
        EXPECT_EQ(0u, answers.GetShownCount()) << "the answer holds for the project";
    }
    EXPECT_FALSE(document->IsModified());
}

// The New dialog shows the program's picture from the resource archive, not an empty space.
TEST_F(WriterFirstHour, TheNewDialogShowsItsPicture)
{
    bool pictureShown = false;
    qmDialogAnswerer answers;
    answers.Answer([&pictureShown](wxDialog* shown) {
        if (auto* picture = wxDynamicCast(shown->FindWindow(wxT("staticBitmap")), wxStaticBitmap))
            pictureShown = picture->GetBitmap().IsOk() && picture->GetBitmap().GetWidth() > 0;
        return int(wxID_CANCEL);
    });
    qmProgramCommand(wxID_NEW);
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_TRUE(pictureShown);
}

// A card of an opened script edited in its Content pane keeps the look its script gave it: the pane's own look
// for screenplays (its colours, narrower indents and display size) is the pane's, and never goes into the card,
// which would carry it to reports and to a Final Draft export.
TEST_F(WriterFirstHour, AScriptCardEditedInItsContentKeepsItsOwnLook)
{
    FirstHourOpenSampleScript(wxT("Looks.fdx"));
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveView* view = FirstHourView(document);
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(level);
    ASSERT_GE(cards.size(), 3u);
    qmPlotweaveCard* card = cards[1];
    const wxString before = card->GetContent();

    qmPlotweaveEditorWindow* canvas = view->GetCurrentEditorWindow();
    const auto clickCard = [&](qmPlotweaveCard* clicked) {
        const wxRect rect = clicked->GetRect(document, level, false);
        qmClickWindow(canvas,
                      rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2) - canvas->GetViewStartInPixels());
    };
    clickCard(card);
    ASSERT_EQ(card, view->GetEditedCard());
    qmProgramCommand(4804); // View > Content pane
    wxRichTextCtrl* text = view->GetWindows()->GetEditWindows()->GetContentCtrl();
    ASSERT_TRUE(text);
    qmClickWindow(text);
    qmPressKey(WXK_HOME, wxMOD_CONTROL);
    qmTypeText(wxT("x"));
    clickCard(cards[2]);
    ASSERT_NE(card, view->GetEditedCard());

    const wxString after = card->GetContent();
    ASSERT_NE(before, after) << "the typing did not reach the card";
    // The opening tags of the paragraphs (their whole look) and the sizes of their words.
    const auto look = [](const wxString& xml) {
        std::vector<wxString> tags;
        for (size_t at = xml.find(wxT("<paragraph ")); at != wxString::npos; at = xml.find(wxT("<paragraph "), at + 1))
            tags.push_back(xml.Mid(at, xml.find('>', at) - at));
        std::set<wxString> sizes;
        const wxString size = wxT("<text fontpointsize=\"");
        for (size_t at = xml.find(size); at != wxString::npos; at = xml.find(size, at + 1))
            sizes.insert(xml.Mid(at + size.length(), xml.find('"', at + size.length()) - at - size.length()));
        return std::make_pair(tags, sizes);
    };
    EXPECT_EQ(look(before), look(after)) << "the pane's own look went into the card";
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
