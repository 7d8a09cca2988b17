// A writer's day of importing and exporting: an outline written out as a Final Draft script and opened
// again, a script from elsewhere opened as cards, a word-processor file offered to the text import, and a
// project with a non-ASCII name exported as a web page, a help book and compiled help. Every step goes
// through the main window's commands and the export wizard's pages, as the writer clicks them.
#include "inprocess/programsession.h"

#include "fdx/document.h"
#include "mainwindow/mainframe.h"
#include "outline/importexport/exportwizard.h"
#include "outline/importexport/importchoicedialog.h"
#include "outline/importexport/importdialog.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/exportkinds.h"
#include "richtext/xmltext.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <iostream>
#include <utility>
#include <vector>

namespace
{
const int kImportExportDayExport = 4613;
const int kImportExportDayImport = 4612; // the outline's Import command

void ImportExportDaySetting(const wxString& key, const wxString& value)
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings && settings->WriteKeyedString(key, value)) << key;
}

// Export > the kind of the id through the wizard's pages with their defaults, into the file. Answers
// what the wizard asks; the messages shown are left in the answerer.
void ImportExportDayExport(qmDialogAnswerer& answers, int kindId, const wxString& target)
{
    const qmPlotweaveReportExport& kinds = qmPlotweaveExportWizard::GetReportExport();
    int index = wxNOT_FOUND;
    for (int i = 0; i < kinds.GetKindCount(); i++)
        if (kinds.GetKindId(i) == kindId)
            index = i;
    ASSERT_NE(wxNOT_FOUND, index) << kindId;
    ImportExportDaySetting(wxT("Misc/ShowExportWizard"), wxT("1"));
    ImportExportDaySetting(wxT("Misc/ExportFilterIndex"), wxString::Format(wxT("%d"), index));
    if (wxFileExists(target))
        wxRemoveFile(target);
    answers.Answer([target](wxDialog* shown) {
        auto* wizard = wxDynamicCast(shown, qmPlotweaveExportWizard);
        if (!wizard)
            return int(wxID_CANCEL);
        for (int step = 0; step < 9 && wizard->GetCurrentPage() != wizard->GetFilenamePage(); step++)
            qmClickButton(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->GetFilenamePage());
        wizard->GetFilenamePage()->GetFileText()->SetValue(target);
        qmClickButton(wizard, wxID_FORWARD);
        if (wizard->GetCurrentPage() != wizard->GetFinishPage())
            return int(wxID_CANCEL);
        qmClickButton(wizard, wxID_FORWARD);
        return int(wxID_OK);
    });
    qmProgramCommand(kImportExportDayExport);
    qmSettleWindows();
}

// Closes the open project without saving, then opens the file as File > Recent opens it, through the
// program's document manager; the project it became, or null.
qmPlotweaveDocument* ImportExportDayOpen(const wxString& path)
{
    if (qmProgramOutline())
    {
        qmDialogAnswerer answers;
        answers.SetFallback(wxID_NO);
        qmProgramCommand(wxID_CLOSE);
        qmSettleWindows();
    }
    qmMainFrame& frame = qmProgramMainFrame();
    frame.GetFileHistory().AddFileToHistory(path);
    qmDialogAnswerer answers;
    qmProgramCommand(frame.GetFileHistory().GetBaseId());
    qmSettleWindows();
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        ADD_FAILURE() << "asked: " << shown.title << ": " << shown.message;
    return qmProgramOutline();
}

std::vector<qmPlotweaveCard*> ImportExportDayTrackCards(qmPlotweaveLevel* level, int track)
{
    std::vector<qmPlotweaveCard*> cards;
    if (level && track < level->GetTrackCount())
        for (qmPlotweaveCard* card : level->GetTrack(track)->GetCards())
            cards.push_back(card);
    return cards;
}

// The (paragraph style, text) of each paragraph of a card's content.
std::vector<std::pair<wxString, wxString>> ImportExportDayParagraphs(const wxString& xml)
{
    std::vector<std::pair<wxString, wxString>> paragraphs;
    wxRichTextBuffer buffer;
    if (xml.empty() || !LoadBufferFromXMLString(buffer, xml))
        return paragraphs;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
        if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph))
            paragraphs.emplace_back(paragraph->GetAttributes().GetParagraphStyleName(),
                                    paragraph->GetTextForRange(paragraph->GetRange()));
    return paragraphs;
}

wxString ImportExportDayContent(const std::vector<std::pair<wxString, wxString>>& paragraphs)
{
    wxString xml;
    for (const auto& paragraph : paragraphs)
        xml = AppendParagraphsToXML(xml, wxArrayString(1, &paragraph.second), paragraph.first, nullptr);
    return xml;
}
} // namespace

// Thirty scene cards on three tracks, two of them with content, exported as Final Draft XML with the
// wizard's defaults and opened again: every card comes back, in outline order, with its summary and its
// content, and the written script holds a numbered scene for each card.
TEST_F(WriterFirstHour, AnOutlineExportedAsFinalDraftOpensAgainCardByCard)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    qmPlotweaveLevel* scenes = sheet->GetLastLevel();
    ASSERT_TRUE(scenes);
    // Two more tracks, on every level as a sheet keeps its tracks.
    for (int l = 0; l < sheet->GetLevelCount(); l++)
    {
        qmPlotweaveLevel* level = sheet->GetLevel(l);
        for (const wxString& name : {wxString(wxT("Max")), wxString(wxT("Town"))})
        {
            auto* track = new qmPlotweaveTrack;
            track->SetName(name);
            track->AssignNewId();
            level->AddTrack(track);
        }
        level->RenumberTracks();
    }
    const int tracks = scenes->GetTrackCount();
    ASSERT_GE(tracks, 3);
    scenes->GetColumns().SetCount(10);
    for (int column = 0; column < 10; column++)
        for (int row = 0; row < 3; row++)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(column);
            card->SetRow(row);
            card->SetSummary(wxString::Format(wxT("Scene %d on track %d"), column + 1, row + 1));
            if (column == 2 && row == 0)
                card->SetContent(ImportExportDayContent({{wxT("PW Scene Heading"), wxT("INT. ZOË'S FLAT - NIGHT")},
                                                         {wxT("PW Action"), wxT("Rain on the window.")}}));
            if (column == 7 && row == 1)
                card->SetContent(ImportExportDayContent({{wxT("PW Action"), wxT("Max runs.")},
                                                         {wxT("PW Cue"), wxT("MAX")},
                                                         {wxT("PW Dialogue"), wxT("Wait!")}}));
            scenes->GetTrack(row)->AddCard(card);
        }
    // The ten scenes in the project's one chapter.
    if (sheet->GetFirstLevel() != scenes)
        sheet->GetFirstLevel()->GetColumns().SetColumnRange(0, qmColumnRange(0, 9));
    document->RecalcAllLevels();
    sheet->FillColumnCardLists();
    document->UpdateAllViews(nullptr, qmPlotweaveDocument::GetFullUpdateHint());
    ASSERT_EQ(10, scenes->GetColumns().GetCount());

    // The order the outline lists its cards in, column by column.
    std::vector<qmPlotweaveCard*> sent;
    for (int column = 0; column < scenes->GetColumns().GetCount(); column++)
    {
        qmPlotweaveCardList cards;
        document->GetColumnCards(scenes, column, cards);
        for (qmPlotweaveCard* card : cards)
            sent.push_back(card);
    }
    ASSERT_EQ(30u, sent.size());
    std::vector<std::pair<wxString, std::vector<std::pair<wxString, wxString>>>> expected;
    for (qmPlotweaveCard* card : sent)
        expected.emplace_back(card->GetSummary(), ImportExportDayParagraphs(card->GetContent()));

    const wxString script = qmProgramHomeDir().File("Thirty scenes.fdx");
    {
        qmDialogAnswerer answers;
        ImportExportDayExport(answers, 7, script);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        for (size_t shown = 1; shown < answers.GetShownCount(); shown++)
            ADD_FAILURE() << "asked: " << answers.GetShown()[shown].title << ": " << answers.GetShown()[shown].message;
    }
    ASSERT_TRUE(wxFileExists(script));
    FDXDocument written;
    ASSERT_TRUE(written.LoadFile(script));
    std::vector<int> numbers;
    for (size_t i = 0; i < written.Content.GetCount(); i++)
        if (written.Content.Item(i).Type == wxT("Scene Heading"))
            numbers.push_back(written.Content.Item(i).Number);
    ASSERT_EQ(30u, numbers.size()) << "not every card is a scene of the script";
    EXPECT_EQ(1, numbers.front());
    EXPECT_EQ(30, numbers.back());

    qmPlotweaveDocument* reopened = ImportExportDayOpen(script);
    ASSERT_TRUE(reopened) << "the script did not open";
    const std::vector<qmPlotweaveCard*> back =
        ImportExportDayTrackCards(reopened->GetSheets().GetSheet(0)->GetFirstLevel(), 0);
    ASSERT_EQ(expected.size(), back.size());
    for (size_t i = 0; i < back.size(); i++)
    {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(expected[i].first, back[i]->GetSummary());
        EXPECT_EQ(expected[i].second, ImportExportDayParagraphs(back[i]->GetContent()));
    }
}

// The sample script opens as three cards titled with their scene headings, and no line of their content
// starts left of the card's edge (where its first letters were cut off); a hand-made script without
// element settings keeps its paragraph types and scene numbers when saved again as a script.
TEST_F(WriterFirstHour, ScriptsFromElsewhereShowTheirScenesWhole)
{
    const wxString sample = qmProgramHomeDir().Write(
        "Sample.fdx", qmReadFileBytes(qmTestDataDir() + "/fdx/scripttool-sample-06.fdx"));
    qmPlotweaveDocument* document = ImportExportDayOpen(sample);
    ASSERT_TRUE(document);
    const std::vector<qmPlotweaveCard*> cards =
        ImportExportDayTrackCards(document->GetSheets().GetSheet(0)->GetFirstLevel(), 0);
    std::vector<wxString> titles;
    for (qmPlotweaveCard* card : cards)
        titles.push_back(card->GetSummary());
    EXPECT_EQ(titles, (std::vector<wxString>{wxT("INT. STUDIO APARTMENT - NIGHT"), wxT("EXT. PARK - DAY"),
                                             wxT("INT. STUDIO APARTMENT - NEXT DAY")}));
    for (qmPlotweaveCard* card : cards)
    {
        wxRichTextBuffer buffer;
        buffer.SetStyleSheet(document->GetStyleSheet());
        ASSERT_TRUE(LoadBufferFromXMLString(buffer, card->GetContent()));
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph);
            ASSERT_TRUE(paragraph);
            const wxRichTextAttr attr = paragraph->GetCombinedAttributes();
            const wxString text = paragraph->GetTextForRange(paragraph->GetRange());
            EXPECT_GE(attr.GetLeftIndent(), 0) << text;
            EXPECT_GE(attr.GetLeftIndent() + attr.GetLeftSubIndent(), 0) << text;
        }
        buffer.SetStyleSheet(nullptr);
    }

    const wxString handMade = qmProgramHomeDir().Write(
        "Mill.fdx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FinalDraft DocumentType=\"Script\" Version=\"1\">"
                    "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. MILL - DAY</Text></Paragraph>"
                    "<Paragraph Type=\"Action\"><Text>Dust.</Text></Paragraph>"
                    "<Paragraph Type=\"Scene Heading\"><Text>EXT. RIVER - NIGHT</Text></Paragraph>"
                    "<Paragraph Type=\"Action\"><Text>Fog.</Text></Paragraph></Content></FinalDraft>\n");
    document = ImportExportDayOpen(handMade);
    ASSERT_TRUE(document);
    const wxString again = qmProgramHomeDir().File("Mill again.fdx");
    {
        qmDialogAnswerer answers;
        ImportExportDayExport(answers, 7, again);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    FDXDocument written;
    ASSERT_TRUE(written.LoadFile(again));
    std::vector<std::pair<wxString, int>> typesAndNumbers;
    for (size_t i = 0; i < written.Content.GetCount(); i++)
        typesAndNumbers.emplace_back(written.Content.Item(i).Type, written.Content.Item(i).Number);
    EXPECT_EQ(typesAndNumbers, (std::vector<std::pair<wxString, int>>{
                                   {wxT("Scene Heading"), 1}, {wxT("Action"), -1}, {wxT("Scene Heading"), 2},
                                   {wxT("Action"), -1}}));
}

// Import > From a formatted text file with an .rtf a word processor wrote: the import dialog says what
// kind of file it is before any card is made, and the project is left as it was.
TEST_F(WriterFirstHour, AWordProcessorFileIsNotImportedAsCodes)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    const wxString rtf = qmProgramHomeDir().Write(
        "Chapter.rtf", "{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f0\\froman Times New Roman;}}\n"
                       "\\pard\\plain One morning.\\par\n\\pard\\plain Another day.\\par\n}\n");
    int cardsBefore = 0;
    for (int s = 0; s < document->GetSheets().GetCount(); s++)
        cardsBefore += document->GetSheets().GetSheet(s)->CountCards();

    qmDialogAnswerer answers;
    qmProgramAnswerImportFromText(answers);
    bool stayedOpen = false;
    answers.Answer([&](wxDialog* shown) {
        auto* dialog = wxDynamicCast(shown, qmPlotweaveImportDialog);
        if (!dialog)
            return int(wxID_CANCEL);
        dialog->TransferDataToWindow();
        wxDynamicCast(dialog->FindWindow(qmPlotweaveImportDialog::ID_FILE), wxTextCtrl)->SetValue(rtf);
        auto* list = wxDynamicCast(dialog->FindWindow(qmPlotweaveImportDialog::ID_PRESETS), wxListBox);
        if (list->GetSelection() == wxNOT_FOUND && list->GetCount() > 0)
        {
            list->SetSelection(0);
            wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
            chosen.SetEventObject(list);
            list->GetEventHandler()->ProcessEvent(chosen);
        }
        dialog->SetReturnCode(wxID_NONE);
        qmClickButton(dialog, wxID_OK);
        stayedOpen = dialog->GetReturnCode() != wxID_OK;
        return int(wxID_CANCEL);
    });
    answers.Answer(wxID_OK);
    qmProgramCommand(kImportExportDayImport);
    qmSettleWindows();

    EXPECT_TRUE(stayedOpen) << "the dialog closed on a file it cannot read";
    ASSERT_EQ(3u, answers.GetShownCount());
    const wxString told = answers.GetShown()[2].message;
    EXPECT_NE(wxNOT_FOUND, told.Find(wxT("Rich Text Format"))) << told;
    EXPECT_EQ(document, qmProgramOutline());
    int cardsAfter = 0;
    for (int s = 0; s < document->GetSheets().GetCount(); s++)
        cardsAfter += document->GetSheets().GetSheet(s)->CountCards();
    EXPECT_EQ(cardsBefore, cardsAfter);
}

// A project saved as "Zoë story.pvk" without a project name of its own: the web page is titled with its
// name; the help book is written straight away, without a page about a missing viewer; compiled help
// (where the help compiler is installed) is made under the writer's own file name.
TEST_F(WriterFirstHour, AProjectWithANonAsciiNameExportsAsPageHelpBookAndCompiledHelp)
{
    qmPlotweaveDocument* document = qmProgramShowOutline();
    ASSERT_TRUE(document);
    qmPlotweaveLevel* scenes = document->GetSheets().GetSheet(0)->GetLastLevel();
    ASSERT_TRUE(scenes && scenes->GetTrackCount() > 0);
    auto* card = new qmPlotweaveCard;
    card->SetColumn(0);
    card->SetSummary(wxT("Zoë meets the ferryman"));
    scenes->GetTrack(0)->AddCard(card);
    if (scenes->GetColumns().GetCount() < 1)
        scenes->GetColumns().SetCount(1);
    document->RecalcAllLevels();
    document->GetSheets().GetSheet(0)->FillColumnCardLists();
    document->SetProjectName(wxEmptyString);
    const wxString project = qmProgramHomeDir().File(wxT("Zoë story.pvk"));
    document->SetFilename(project, true);
    ASSERT_TRUE(document->OnSaveDocument(project));

    const wxString page = qmProgramHomeDir().File(wxT("Zoë story.htm"));
    {
        qmDialogAnswerer answers;
        ImportExportDayExport(answers, 1, page);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    const std::string html = qmReadFileBytes(page);
    EXPECT_NE(std::string::npos, html.find("<title>Zoë story</title>")) << html.substr(0, 400);

    const wxString book = qmProgramHomeDir().File(wxT("Zoë story.htb"));
    {
        qmDialogAnswerer answers;
        ImportExportDayExport(answers, 4, book);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        for (size_t shown = 1; shown < answers.GetShownCount(); shown++)
            ADD_FAILURE() << "asked: " << answers.GetShown()[shown].title << ": " << answers.GetShown()[shown].message;
    }
    EXPECT_TRUE(wxFileExists(book)) << "the help book was not written";

    wxString compiler;
    if (!wxFindFileInPath(&compiler, wxGetenv(wxT("PATH")), wxT("chmcmd")))
    {
        std::cout << "[  SKIPPED ] the compiled help part: chmcmd (package fp-utils) is not installed\n";
        return;
    }
    const wxString help = qmProgramHomeDir().File(wxT("Zoë story.chm"));
    {
        qmDialogAnswerer answers;
        ImportExportDayExport(answers, 5, help);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        for (size_t shown = 1; shown < answers.GetShownCount(); shown++)
            ADD_FAILURE() << "asked: " << answers.GetShown()[shown].title << ": " << answers.GetShown()[shown].message;
    }
    ASSERT_TRUE(wxFileExists(help)) << "no compiled help under the writer's name";
    EXPECT_EQ(0u, qmReadFileBytes(help).rfind("ITSF", 0));
}
