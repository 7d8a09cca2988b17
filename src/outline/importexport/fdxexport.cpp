/*
 * Builds a screenplay from the selected cards of an outline and writes it to a file or a stream.
 * Both entry points run the same fill step on the screenplay object that the document itself
 * holds, and save only if that step succeeds. The script content is rebuilt on each run, while the
 * title page, the page header and the word lists are filled only where they are still empty, so
 * what is already there is kept. Cards are gathered sheet by sheet first, then converted one at a
 * time into paragraphs appended to the shared content.
 */
#include "outline/importexport/fdxexport.h"

#include "fdx/conversion/richtextconversion.h"
#include "fdx/document.h"
#include "foundation/kindcast.h"
#include "outline/editor/plotweaveview.h"
#include "outline/model/componentselection.h"
#include "outline/model/document.h"
#include "outline/model/objectstables.h"
#include "outline/model/outlinemodel.h"
#include "richtext/xmltext.h"

#include <wx/datetime.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <vector>

namespace
{
const char* const kFDXExportFont = "Courier Final Draft";
const int kFDXExportSize = 12;

// A fixed run: the screenplay font and size, no style words.
void FDXExportAddRun(FDXParagraph& paragraph, const wxString& text)
{
    paragraph.AddText(text, kFDXExportFont, wxEmptyString, kFDXExportSize);
}

// Empty text still yields a paragraph with one run, so blank lines carry the screenplay font and
// size too. Empty alignment leaves the paragraph's own default in place.
FDXParagraph FDXExportRunParagraph(const wxString& text, const wxString& alignment = wxEmptyString)
{
    FDXParagraph paragraph;
    if (!alignment.empty())
        paragraph.ParagraphSpec.Alignment = alignment;
    FDXExportAddRun(paragraph, text);
    return paragraph;
}

// The title page and the script pages both take their flags from here, so a change affects the two
// alike.
void FDXExportSetHeaderFooterFlags(FDXHeaderAndFooter& headerAndFooter)
{
    headerAndFooter.HeaderFirstPage = false;
    headerAndFooter.HeaderVisible = true;
    headerAndFooter.FooterFirstPage = true;
    headerAndFooter.FooterVisible = false;
    headerAndFooter.StartingPage = 1;
}

// Works in one of two directions. With reset, or when settings already exist, the style sheet is
// the source and the settings are rewritten from it. Otherwise the defaults are the source and the
// document's style sheet is written from them, so a plain export can change the document's styles.
void FDXExportElementSettings(qmPlotweaveDocument& document, FDXDocument& screenplay, bool reset)
{
    if (reset || !screenplay.ElementSettings.IsEmpty())
    {
        // The current settings are an input to the conversion, so the result goes to a separate
        // list and replaces them only afterwards.
        FDXElementSettingsList derived;
        FDXElementSettingsFromStyleSheet(document.GetStyleSheet(), derived, screenplay.ElementSettings,
                                         screenplay.PageMargins);
        screenplay.ElementSettings.Assign(derived);
        // Here the defaults are applied to the list just derived from the style sheet, not to an
        // empty list as in the path below.
        if (reset)
            FDXCreateDefaultElementSettings(screenplay.ElementSettings);
        return;
    }
    FDXCreateDefaultElementSettings(screenplay.ElementSettings);
    // The conversion below needs a sheet to write into, so a document without its own gets an
    // empty one first.
    if (!document.GetOwnStyleSheet())
        document.SetOwnStyleSheet(new wxRichTextStyleSheet);
    FDXStyleSheetFromElementSettings(screenplay.ElementSettings, document.GetOwnStyleSheet(), screenplay.PageMargins);
    if (auto* view = qmDynamicCast<qmPlotweaveView>(document.GetFirstView()))
        view->ApplyTemplateStyleSheet();
}

void FDXExportTitlePage(const qmPlotweaveDocument& document, FDXTitlePage& titlePage)
{
    // Existing content keeps the whole title page as it is, its header and footer included.
    if (titlePage.Content.GetCount() > 0)
        return;
    FDXHeaderAndFooter& headerAndFooter = titlePage.HeaderAndFooter;
    FDXExportSetHeaderFooterFlags(headerAndFooter);
    headerAndFooter.Header.Clear();
    FDXParagraph pageNumber;
    pageNumber.ParagraphSpec.Alignment = wxS("Right");
    pageNumber.AddDynamicLabel(wxS("Page #"));
    headerAndFooter.Header.AddParagraph(pageNumber);
    headerAndFooter.Footer.Clear();
    headerAndFooter.Footer.AddParagraph(FDXExportRunParagraph(wxEmptyString));

    FDXContent& content = titlePage.Content;
    // Seven blank paragraphs put the title in the eighth; "by" and the author follow, then four
    // more blanks, and the date comes fifteenth.
    for (int i = 0; i < 7; i++)
        content.AddParagraph(FDXExportRunParagraph(wxEmptyString));
    content.AddParagraph(FDXExportRunParagraph(document.GetProjectName(), wxS("Center")));
    content.AddParagraph(FDXExportRunParagraph(wxS("by"), wxS("Center")));
    content.AddParagraph(FDXExportRunParagraph(document.GetProjectAuthor(), wxS("Center")));
    for (int i = 0; i < 4; i++)
        content.AddParagraph(FDXExportRunParagraph(wxEmptyString));
    // %x gives the day of the export in the date format of the current locale.
    content.AddParagraph(FDXExportRunParagraph(wxDateTime::Today().Format(wxS("%x")), wxS("Center")));
}

void FDXExportDocumentHeader(const qmPlotweaveDocument& document, FDXHeaderAndFooter& headerAndFooter)
{
    // Only the header is tested: if it is empty, an existing footer is replaced as well.
    if (headerAndFooter.Header.GetCount() > 0)
        return;
    FDXExportSetHeaderFooterFlags(headerAndFooter);
    headerAndFooter.Header.Clear();
    headerAndFooter.Footer.Clear();

    FDXParagraph header;
    header.ParagraphSpec.Alignment = wxS("Full");
    header.ParagraphSpec.LeftIndent = 1.25;
    header.ParagraphSpec.RightIndent = -0.5;
    // The two stops match the two tab characters added below: the project name starts at the
    // indent, the revision label at 4.0, and the page number with its period ends at 7.38.
    header.ParagraphSpec.AddTabStop(FDXTabStop(4.0, wxS("Left")));
    header.ParagraphSpec.AddTabStop(FDXTabStop(7.38, wxS("Right")));
    FDXExportAddRun(header, document.GetProjectName());
    FDXExportAddRun(header, wxS("\t"));
    header.AddDynamicLabel(wxS("Last Revised"));
    FDXExportAddRun(header, wxS("\t"));
    header.AddDynamicLabel(wxS("Page #"));
    FDXExportAddRun(header, wxS("."));
    headerAndFooter.Header.AddParagraph(header);

    FDXParagraph footer;
    footer.ParagraphSpec.LeftIndent = 1.25;
    footer.ParagraphSpec.RightIndent = -0.5;
    FDXExportAddRun(footer, wxS(" "));
    headerAndFooter.Footer.AddParagraph(footer);
}

void FDXExportFillList(wxArrayString& list, std::initializer_list<const char*> entries)
{
    if (!list.IsEmpty())
        return;
    for (const char* entry : entries)
        list.Add(entry);
}

void FDXExportFillTableList(wxArrayString& list, const qmObjectsTable& table,
                            wxString (*name)(const qmObjectWithProperties*))
{
    // The names are taken in record order, with no check for empty or repeated ones.
    if (!list.IsEmpty())
        return;
    for (wxList::compatibility_iterator node = table.GetRecords().GetFirst(); node; node = node->GetNext())
        list.Add(name(static_cast<const qmObjectWithProperties*>(node->GetData())));
}

// Each list is judged by itself: with locations present but no characters, only the characters are
// taken from the document.
void FDXExportSmartType(const qmPlotweaveDocument& document, FDXSmartType& smartType)
{
    FDXExportFillList(smartType.Extensions, { "(V.O.)", "(O.S.)", "(O.C.)", "(SUBTITLE)" });
    FDXExportFillList(smartType.SceneIntros, { "INT", "EXT", "I/E" });
    FDXExportFillList(smartType.TimesOfDay, { "DAY", "NIGHT", "MAGIC HOUR" });
    FDXExportFillList(smartType.Transitions, { "CUT TO:", "FADE IN:", "FADE OUT:", "FADE TO:", "DISSOLVE TO:",
                                               "BACK TO:", "MATCH CUT TO:", "JUMP CUT TO:", "FADE TO BLACK:" });
    FDXExportFillTableList(smartType.Locations, document.GetLocationsTable(), &qmPlotweaveDocument::GetLocationName);
    FDXExportFillTableList(smartType.Characters, document.GetCharactersTable(), &qmPlotweaveDocument::GetCharacterName);
}

// Numbers a scene heading from the sheet's counter.
void FDXExportNumberScene(FDXParagraph& paragraph, int& sceneCounter)
{
    // The counter moves only on headings, so a card with three of them starting at 4 takes 4, 5
    // and 6, and the next card starts at 7.
    if (paragraph.Type == wxS("Scene Heading"))
        paragraph.Number = sceneCounter++;
}

// One card's paragraphs. Every card is a scene of its own: one whose content does not start with a scene
// heading gets an empty heading first, which the import takes for the card's start and leaves out of its
// content (only the script's opening before its first scene, with neither summary nor label, goes
// without). The first paragraph carries the column label and the summary when either is not empty; a
// summary that only repeats the heading is left to the heading, which the import reads it from.
void FDXExportCard(qmPlotweaveDocument& document, qmPlotweaveCard* card, const wxString& label, FDXDocument& screenplay,
                   int& sceneCounter, bool opening)
{
    // The pointers gathered below refer to paragraphs inside this buffer, so it has to live until
    // they are converted.
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(document.GetStyleSheet());
    // Content that cannot be read as rich text contributes nothing but the scene's heading.
    std::vector<wxRichTextParagraph*> paragraphs;
    if (!card->GetContent().empty() && LoadBufferFromXMLString(buffer, card->GetContent()))
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
            if (auto* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData()))
                paragraphs.push_back(paragraph);

    std::vector<FDXParagraph> converted(paragraphs.size());
    for (size_t i = 0; i < paragraphs.size(); i++)
        FDXFromRichText(*paragraphs[i], converted[i], screenplay.PageMargins, &card->GetNotes());

    const wxString& summary = card->GetSummary();
    const bool startsWithHeading = !converted.empty() && converted[0].Type == wxS("Scene Heading");
    // An opening card that starts with action text and has no label or summary stays without a
    // heading. Give it a label and it gets an empty heading to carry that label. A card with no
    // paragraphs always gets one.
    const bool scriptOpening = opening && !converted.empty() && label.empty() && summary.empty();
    if (!startsWithHeading && !scriptOpening)
    {
        FDXParagraph heading;
        heading.Type = wxS("Scene Heading");
        FDXExportAddRun(heading, wxEmptyString);
        converted.insert(converted.begin(), heading);
    }
    // By now there is at least one paragraph, and if a heading was inserted it is the first, so it
    // receives the label and summary.
    if (!converted.empty())
    {
        FDXParagraph& first = converted[0];
        first.SceneProperties.Title = label;
        wxString heading = first.Type == wxS("Scene Heading") ? first.GetPlainText() : wxString();
        // Trim changes the local copy of the heading, first at its right end and then at its left.
        // The summary is compared untrimmed and with case: heading " INT. HOUSE " matches summary
        // "INT. HOUSE", but not "Int. House".
        if (!summary.empty() && summary != heading.Trim(true).Trim(false))
        {
            FDXParagraph summaryParagraph;
            FDXText run;
            run.Text = summary;
            summaryParagraph.Texts.Add(run);
            first.SceneProperties.GetOrCreateSummary().AddParagraph(summaryParagraph);
        }
    }
    for (FDXParagraph& paragraph : converted)
    {
        FDXExportNumberScene(paragraph, sceneCounter);
        screenplay.Content.AddParagraph(paragraph);
    }
    // The style sheet is only borrowed from the document, so the buffer lets go of it before being
    // destroyed.
    buffer.SetStyleSheet(nullptr);
}

// The cards of the sheet's last level that the selection lets through, in column and document order.
void FDXExportSheetCards(qmPlotweaveDocument& document, qmPlotweaveSheet* sheet,
                         std::vector<std::pair<qmPlotweaveCard*, int>>& cards)
{
    const qmPlotweaveComponentSelection& selection = document.GetComponentSelection();
    const wxString& sheetName = sheet->GetName();
    qmPlotweaveLevel* level = sheet->GetLastLevel();
    // Selection is asked by zero-based level index, so with three levels the last is 2.
    const int levelIndex = sheet->GetLevelCount() - 1;
    if (!level || !selection.IsLevelSelected(sheetName, levelIndex))
        return;
    for (int column = 0; column < level->GetColumns().GetCount(); column++)
    {
        if (!selection.IsColumnSelected(sheetName, levelIndex, column))
            continue;
        qmPlotweaveCardList columnCards;
        document.GetColumnCards(level, column, columnCards);
        for (qmPlotweaveCard* card : columnCards)
        {
            if (!selection.IsCardSelected(sheetName, levelIndex, column, card->GetId()))
                continue;
            // A card without a track on this level is asked about under an empty track name.
            qmPlotweaveTrack* track = card->GetTrack(level);
            if (!selection.IsTrackSelected(sheetName, track ? track->GetName() : wxString()))
                continue;
            // The column index stays with the card because its label is looked up later, during
            // conversion.
            cards.emplace_back(card, column);
        }
    }
}

// Returns false for a null document or when the progress callback asks to stop, and true
// otherwise, even if no card was selected. A stopped run leaves partial content in the screenplay,
// which the next run clears.
bool FDXExportFill(qmPlotweaveDocument* document, bool reset, const qmFDXExportProgress& progress)
{
    if (!document)
        return false;
    FDXDocument& screenplay = document->GetScreenplayDocument();
    screenplay.Content.Clear();
    FDXExportElementSettings(*document, screenplay, reset);
    FDXExportTitlePage(*document, screenplay.TitlePage);
    FDXExportDocumentHeader(*document, screenplay.HeaderAndFooter);
    FDXExportSmartType(*document, screenplay.SmartType);

    // Gathered first so that progress can tell the whole.
    std::vector<std::pair<qmPlotweaveSheet*, std::vector<std::pair<qmPlotweaveCard*, int>>>> sheets;
    int total = 0;
    for (int s = 0; s < document->GetSheets().GetCount(); s++)
    {
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(s);
        if (!sheet || !document->GetComponentSelection().IsSheetSelected(sheet->GetName()))
            continue;
        sheets.emplace_back(sheet, std::vector<std::pair<qmPlotweaveCard*, int>>());
        FDXExportSheetCards(*document, sheet, sheets.back().second);
        total += static_cast<int>(sheets.back().second.size());
    }
    int done = 0;
    for (auto& entry : sheets)
    {
        // Scene numbers start again at 1 for every sheet.
        int sceneCounter = 1;
        const qmPlotweaveColumns& columns = entry.first->GetLastLevel()->GetColumns();
        for (const auto& cardAndColumn : entry.second)
        {
            // Each card adds at least one paragraph, so the content is empty only for the first
            // card exported. The first card of a second sheet therefore does not count as the
            // opening once an earlier sheet has added cards.
            FDXExportCard(*document, cardAndColumn.first, columns.GetColumnLabel(cardAndColumn.second), screenplay,
                          sceneCounter, screenplay.Content.GetCount() == 0);
            // Called after each card, so three cards report 1, 2 and 3 of 3. The callback may be
            // empty; a false answer stops the export, even after the last card.
            if (progress && !progress(++done, total))
                return false;
        }
    }
    return true;
}
} // namespace

bool ExportOutlineToFDX(const wxString& path, qmPlotweaveDocument* document, wxWindow* WXUNUSED(parent), bool reset,
                        const qmFDXExportProgress& progress)
{
    // The path is not touched until the fill has finished, so a stopped export leaves an existing
    // file as it was.
    if (!FDXExportFill(document, reset, progress))
        return false;
    return document->GetScreenplayDocument().SaveFile(path);
}

bool ExportOutlineToFDX(wxOutputStream& stream, qmPlotweaveDocument* document, bool reset,
                        const qmFDXExportProgress& progress)
{
    // As with the file version, nothing reaches the stream if the fill is stopped.
    if (!FDXExportFill(document, reset, progress))
        return false;
    return document->GetScreenplayDocument().Save(stream);
}
