// The report generator: the order in which a project's parts are written, the scope and selection rules,
// the card walks (chronological, by track, tabular) and the document header.
#include "outline/reports/elementstyles.h"
#include "foundation/files/safesave.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/textformatter.h"
#include "richtext/textutilities.h"

#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/text/fontcolour.h"
#include "images/imageblock.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "richtext/odt/odtwriter.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <vector>

namespace
{
// A count and not a flag, because holders can overlap: when an inner one ends, the outer run must
// still read as busy.
int g_reportBusyCount = 0;
// Never reset: two untitled reports of one program run never share a pictures folder.
int g_untitledReportCounter = 0;

// The tag is left open so that the caller can add a width attribute before closing it, as the
// heading row of WriteTabular does.
const wxChar* const GeneratorTopCell = wxS("<td valign=\"top\" align=\"center\"");
const wxChar* const GeneratorOdtCell =
    wxS("<table:table-cell table:style-name=\"Table1.A2\" table:value-type=\"string\">");

// The bold, italic and underlined spans the primitives write name these text styles; the content header
// must define them or the formatting does not show.
wxString GeneratorWithSpanStyles(const wxString& header)
{
    // The marker includes its line feed, so the header has to be written with Unix line ends for
    // it to be found. When it is not found, the header comes back unchanged.
    const wxString marker = wxS("<office:automatic-styles>\n");
    const size_t at = header.find(marker);
    // A header that already defines T3 is left alone, because a second definition would give two
    // styles the same name.
    if (at == wxString::npos || header.Contains(wxS("style:name=\"T3\"")))
        return header;
    // The weight and slant are repeated for Asian and complex scripts because OpenDocument keeps
    // separate properties for them; without these, such text would stay plain inside a bold or
    // italic span.
    const wxString styles =
        wxS("<style:style style:name=\"T3\" style:family=\"text\"><style:text-properties fo:font-weight=\"bold\" "
            "style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"/></style:style>\n"
            "<style:style style:name=\"T4\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\" "
            "style:font-style-asian=\"italic\" style:font-style-complex=\"italic\"/></style:style>\n"
            "<style:style style:name=\"T5\" style:family=\"text\"><style:text-properties "
            "style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
            "style:text-underline-color=\"font-color\"/></style:style>\n");
    wxString result = header;
    // Inserting just after the marker makes the new styles the first children of the automatic
    // styles element, ahead of those the handler wrote.
    result.insert(at + marker.length(), styles);
    return result;
}

// The report pane regenerates often: a picture file that already holds the note's bytes is left alone.
void GeneratorWritePictureIfChanged(const wxString& path, const qmNote* note)
{
    // A note without a picture, or with picture data that is not valid, ends here without touching
    // the disk.
    const wxImageBlock* block = note ? note->GetImageBlock() : nullptr;
    if (path.empty() || !block || !block->IsOk())
        return;
    // Comparing sizes first avoids reading a file that cannot match: one of a different length
    // goes straight to the rewrite.
    if (wxFileExists(path) && wxFileName::GetSize(path) == wxULongLong(block->GetDataSize()))
    {
        // The file object lives only in this block, so its destructor has closed the file before
        // Write opens the same path below.
        wxFile file(path);
        std::vector<unsigned char> bytes(block->GetDataSize());
        // A short or failed read counts as a difference, so the picture is then written again
        // instead of being trusted.
        if (file.IsOpened() && file.Read(bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            std::equal(bytes.begin(), bytes.end(), block->GetData()))
            return;
    }
    block->Write(path);
}

// The folder of the program's own report files: private to the user.
wxString GeneratorPrivateReportFolder()
{
    // The folder is created on each request, so callers can use the path without checking it
    // first.
    const wxString folder = wxJoinPath(wxGetUserCacheFolder(), wxS("reports"));
    wxMakeFolderPath(folder);
    return folder;
}

// Writes nothing for plain text. The align and extra arguments affect HTML only; extra lands
// inside the tag unescaped, so it has to begin with a space, as widthAttribute in WriteTabular
// does.
void GeneratorOpenCell(wxString& out, int kind, const wxChar* align, const wxString& extra)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxString(wxS("<td valign=\"top\" align=\"")) + align + wxS("\"") + extra + wxS(">\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += GeneratorOdtCell;
}

// Takes the same kind as the matching open call, otherwise the table markup does not balance.
void GeneratorCloseCell(wxString& out, int kind)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</td>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</table:table-cell>");
}

void GeneratorOpenRow(wxString& out, int kind)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<tr>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("<table:table-row>");
}

void GeneratorCloseRow(wxString& out, int kind)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</tr>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</table:table-row>");
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The busy count

int qmGetReportBusyCount()
{
    return g_reportBusyCount;
}

bool qmIsReportBusy()
{
    return g_reportBusyCount > 0;
}

// Raises the count for the lifetime of the object. Held as a local variable, it lowers the count
// again on whichever path leaves the scope, as Generate relies on.
qmReportBusyHolder::qmReportBusyHolder()
{
    ++g_reportBusyCount;
}

qmReportBusyHolder::~qmReportBusyHolder()
{
    --g_reportBusyCount;
}

// ---------------------------------------------------------------------------------------------------------
// Selection and element styles

bool qmPlotweaveReport::TrackCounts(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                    qmPlotweaveTrack* track) const
{
    // A null track counts, because there is nothing that could exclude it. CardCounts depends on
    // this when a card has no track on the level.
    if (!track)
        return true;
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    // With everything selected the track's own report setting decides. With a partial selection
    // that setting is not looked at, and the pair of sheet name and track name decides.
    if (selection.GetAllSelected())
        return track->GetShowInReport();
    return selection.IsTrackSelected(sheet->GetName(), track->GetName());
}

bool qmPlotweaveReport::CardCounts(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                   int column, qmPlotweaveCard* card) const
{
    // The null test comes first because the track is fetched from the card.
    if (!card || !TrackCounts(document, sheet, card->GetTrack(level)))
        return false;
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    // The card filter: the ids the selection keeps as its texts.
    if (!selection.GetAllSelected() && !selection.GetTexts().empty() &&
        selection.GetTexts().Index(wxString::Format(wxS("%d"), card->GetCardId())) == wxNOT_FOUND)
        return false;
    // The last word on a card that passed its track and the id filter. An empty filter list lets
    // every id through to here; otherwise card 42 passes only if the list holds the text "42".
    return selection.IsCardSelected(sheet->GetName(), level->GetLevelNumber(), column, card->GetCardId());
}

bool qmPlotweaveReport::ComponentCounts(qmPlotweaveDocument* document, const wxString& elementName,
                                        const wxString& tableName, bool projectNotes) const
{
    // The element switch matters only while everything is selected. Under a partial selection a
    // switched-off element can still be written. The table name is not used when projectNotes is
    // true, which is why WriteFrontMatter passes an empty one.
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    if (selection.GetAllSelected())
        return IsElementEnabled(elementName);
    return projectNotes ? selection.IsProjectNotesSelected() : selection.IsTableSelected(tableName);
}

wxString qmPlotweaveReport::ElementHeadingStyle(const wxString& elementName) const
{
    // The cast gives null both for a missing element and for one that is not a paragraph element,
    // so either case falls back to the fixed style name. The next two methods work the same way.
    const auto* style = dynamic_cast<const qmParagraphElementStyle*>(FindElementStyle(elementName));
    return style ? style->GetHeadingStyle() : wxString(wxS("PW Heading 2"));
}

wxString qmPlotweaveReport::ElementSubheadingStyle(const wxString& elementName) const
{
    const auto* style = dynamic_cast<const qmParagraphElementStyle*>(FindElementStyle(elementName));
    return style ? style->GetSubheadingStyle() : wxString(wxS("PW Heading 4"));
}

wxString qmPlotweaveReport::ElementBodyStyle(const wxString& elementName) const
{
    const auto* style = dynamic_cast<const qmParagraphElementStyle*>(FindElementStyle(elementName));
    return style ? style->GetBodyStyle() : wxString(wxS("PW Normal"));
}

void qmPlotweaveReport::WriteStyledParagraph(wxString& out, int kind, int flags, const wxString& styleName,
                                             const wxString& text, bool compareWithNormal)
{
    // compareWithNormal goes to both BeginStyle and EndStyle, so that the end is written on the
    // same terms as the beginning.
    BeginStyle(out, kind, flags, styleName, compareWithNormal);
    BeginParagraph(out, kind, flags);
    WriteText(out, kind, flags, text);
    EndParagraph(out, kind, flags);
    EndStyle(out, kind, flags, styleName, compareWithNormal);
}

// Writes inline markup only, so the caller must have a paragraph open. Plain text gets the label
// without emphasis, and the OpenDocument span relies on the T3 style that GeneratorWithSpanStyles
// adds to the header.
void qmPlotweaveReport::WriteBoldLabel(wxString& out, int kind, int flags, const wxString& label)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<b>");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("<text:span text:style-name=\"T3\">");
    WriteText(out, kind, flags, label);
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</b>");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</text:span>");
}

// ---------------------------------------------------------------------------------------------------------
// Generate

wxString qmPlotweaveReport::GenerateWithTemplate(const wxString& templateName, const wxString& reportFile,
                                                 qmPlotweaveDocument* document, qmPlotweaveLevel* level, int kind,
                                                 int flags)
{
    // The run uses the state of the template found by name, not that of the object this is called
    // on. An unknown name gives an empty text, the same result as a run that Generate refuses.
    qmPlotweaveReport* report = FindTemplate(templateName);
    if (!report)
        return wxString();
    return report->Generate(reportFile, document, level, templateName, kind, flags);
}

wxString qmPlotweaveReport::GenerateWithCurrentTemplate(const wxString& reportFile, qmPlotweaveDocument* document,
                                                        qmPlotweaveLevel* level, int kind, int flags)
{
    return GenerateWithTemplate(qmGetReportServices().GetCurrentReportTemplateName(), reportFile, document, level,
                                kind, flags);
}

wxString qmPlotweaveReport::GetOdtPicturesFolder() const
{
    // Depends on m_reportFile, which Generate sets before it saves pictures. A report in folder
    // a/b gets its pictures in a/b/Pictures.
    return wxJoinPath(wxFileName(m_reportFile).GetPath(), wxS("Pictures"));
}

// Prepares the picture folder and fills it before the body is written. HTML without the picture
// files flag stops once the folder exists, OpenDocument goes on with or without the flag, and
// plain text does nothing.
void qmPlotweaveReport::SavePicturesForRun(qmPlotweaveDocument* document, int kind, int flags)
{
    wxString folder;
    if (kind == qmREPORT_KIND_HTML)
    {
        folder = GetImagesFolder(flags);
        if (!wxDirExists(folder))
            CreateFolderPath(folder);
        // The handler numbers the picture files it writes with a counter shared by the whole
        // program. Starting again from 1 gives each run the same names instead of an ever longer
        // series.
        wxRichTextHTMLHandler::SetFileCounter(1);
        if (!(flags & qmREPORT_FLAG_PICTURE_FILES))
            return;
    }
    else if (kind == qmREPORT_KIND_ODT)
    {
        folder = GetOdtPicturesFolder();
        if (!wxDirExists(folder))
            CreateFolderPath(folder);
    }
    else
        return;
    // For HTML this is true whenever the line is reached, so the branches for false serve
    // OpenDocument runs only.
    const bool preview = (flags & qmREPORT_FLAG_PICTURE_FILES) != 0;
    // Any one of these three elements is enough, since each is a reason to have the cards'
    // pictures at hand.
    if (IsElementEnabled(wxS("Show Card Summary")) || IsElementEnabled(wxS("Show Card Content")) ||
        IsElementEnabled(wxS("Show Card Annotations")))
    {
        if (preview)
            SaveChangedCardPictures(document, folder);
        else
            document->SaveCardImages(folder);
    }
    if (!preview && IsElementEnabled(wxS("Show Card Tags"), wxS("Show icons")))
        document->CopyTagIconFiles(folder);
    if (IsElementEnabled(wxS("Show Project Notes")))
    {
        if (preview)
        {
            // Notes are numbered from 0, and the index is part of what the file name is made from,
            // so the loop has to use the same numbering for the name and for the note.
            qmNotes& notes = document->GetProjectNotes();
            for (int i = 0; i < notes.GetCount(); i++)
                GeneratorWritePictureIfChanged(notes.MakeImageFileName(i, wxS("ProjectNotes"), folder),
                                               notes.GetNote(i));
        }
        else
            document->SaveProjectNoteImages(folder);
    }
}

void qmPlotweaveReport::SaveChangedCardPictures(qmPlotweaveDocument* document, const wxString& folder)
{
    // Visits sheets, levels, tracks, cards and then each card's notes. The component selection is
    // not asked, so pictures of cards left out of the report are written too.
    for (qmPlotweaveSheetList::compatibility_iterator s = document->GetSheets().GetSheets().GetFirst(); s;
         s = s->GetNext())
        for (qmPlotweaveLevelList::compatibility_iterator l = s->GetData()->GetLevels().GetFirst(); l; l = l->GetNext())
            for (qmPlotweaveTrackList::compatibility_iterator t = l->GetData()->GetTracks().GetFirst(); t;
                 t = t->GetNext())
                for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                     c = c->GetNext())
                {
                    const qmPlotweaveCard* card = c->GetData();
                    for (int i = 0; i < card->GetNotes().GetCount(); i++)
                        GeneratorWritePictureIfChanged(card->MakeImageFileName(i, folder), card->GetNotes().GetNote(i));
                }
}

// Runs one report and returns its whole text; it does not write the report file itself. The order
// matters: the report path is set first, then the pictures are saved beside it, then the body is
// written, and the header is made last but placed in front. A refused run returns an empty text.
wxString qmPlotweaveReport::Generate(const wxString& reportFile, qmPlotweaveDocument* document,
                                     qmPlotweaveLevel* level, const wxString& WXUNUSED(templateName), int kind,
                                     int flags)
{
    // The primitives keep their state in the template: a second run inside a first one (an idle refresh
    // inside a question the first run asked) would corrupt both.
    if (m_generating || !document)
        return wxString();
    // Created after the guard, so a refused run does not touch the busy count.
    qmReportBusyHolder busy;
    m_generating = true;

    // The path stays in the template after the run. It is needed even when the caller names no
    // file, because the OpenDocument pictures folder is derived from it.
    if (!reportFile.empty())
        m_reportFile = reportFile;
    else
    {
        wxString name = wxFileName(document->GetFilename()).GetFullName();
        // A document without a file name gets a numbered one, "image-1" for the first in this
        // program run.
        if (name.empty())
            name = wxString::Format(wxS("image-%d"), ++g_untitledReportCounter);
        m_reportFile = wxJoinPath(GeneratorPrivateReportFolder(), name);
    }
    // Comes before the pictures and the body, so that the state it prepares is there for both of
    // them.
    BeginGeneration(document, (flags & qmREPORT_FLAG_PICTURE_FILES) != 0);
    SavePicturesForRun(document, kind, flags);

    wxString body;
    WriteReportBody(body, document, level, kind, flags);
    EndDocument(body, kind, flags);

    // The OpenDocument header carries the automatic styles that writing the body made.
    wxString header;
    WriteDocumentHeader(header, kind, flags, document);

    // Called only after the header, which still needs the styles collected during the body.
    EndGeneration();
    // The scripts and character names are kept for one run only. Dropping them here makes the next
    // run read the document afresh instead of showing values from before an edit.
    m_runCardScripts.clear();
    m_runCharacterNames = CharacterNames();
    m_generating = false;
    header += body;
    return header;
}

void qmPlotweaveReport::WriteReportBody(wxString& out, qmPlotweaveDocument* document, qmPlotweaveLevel* level,
                                        int kind, int flags)
{
    // The front matter goes ahead of the scope rules below, so it is written even when the
    // selection then leaves out the requested level.
    if (!(flags & qmREPORT_FLAG_NO_FRONT_MATTER))
        WriteFrontMatter(out, kind, flags, document);

    // Without a card ordering element byTrack is false, and the cards are written column by
    // column.
    const auto* ordering = dynamic_cast<const qmCardOrderingElementStyle*>(FindElementStyle(wxS("Specify Card Layout")));
    const bool byTrack = ordering && ordering->IsByTrack();
    const bool tabular = IsElementEnabled(wxS("Show in Tabular Format"));
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();

    // All three conditions are needed: with the flag set but no level, or a level without a sheet,
    // the walk over the sheets below is used instead.
    if ((flags & qmREPORT_FLAG_CURRENT_LEVEL) && level && level->GetSheet())
    {
        qmPlotweaveSheet* sheet = level->GetSheet();
        if (!selection.IsSheetSelected(sheet->GetName()) ||
            !selection.IsLevelSelected(sheet->GetName(), level->GetLevelNumber()))
            return;
        // Numbering is started before any card of the level is written. WriteSheetBody does the
        // same before each of its walks.
        StartSceneNumbering(sheet, level);
        if (IsElementEnabled(wxS("Show Sheet Headings")))
        {
            WriteStyledParagraph(out, kind, flags, ElementHeadingStyle(wxS("Show Sheet Headings")), sheet->GetName());
            if (!sheet->GetDescription().empty())
                WriteStyledParagraph(out, kind, flags, ElementBodyStyle(wxS("Show Sheet Headings")),
                                     sheet->GetDescription());
        }
        WriteLevelInOrder(document, sheet, level, out, kind, flags, tabular, byTrack);
        if (!(flags & qmREPORT_FLAG_NO_TABLES))
        {
            WriteLevelTables(out, document, sheet, level, kind, flags);
            WriteCollatedNotesSection(out, document, sheet, level, kind, flags);
        }
        return;
    }

    // Null when no level was given. With the current sheet flag set no sheet then equals it, so
    // none is written.
    const qmPlotweaveSheet* scopeSheet = level ? level->GetSheet() : nullptr;
    for (qmPlotweaveSheetList::compatibility_iterator node = document->GetSheets().GetSheets().GetFirst(); node;
         node = node->GetNext())
    {
        qmPlotweaveSheet* sheet = node->GetData();
        const bool inScope = !(flags & qmREPORT_FLAG_CURRENT_SHEET) || sheet == scopeSheet;
        // Other sheets' notes do not belong in a report of one sheet, nor in one that leaves the sheet out.
        if (!inScope || !selection.IsSheetSelected(sheet->GetName()))
            continue;
        // The notes section after this gets a null level, which makes it cover every selected
        // level of the sheet.
        WriteSheetBody(out, document, sheet, kind, flags, tabular, byTrack);
        if (!(flags & qmREPORT_FLAG_NO_TABLES))
            WriteCollatedNotesSection(out, document, sheet, nullptr, kind, flags);
    }
}

void qmPlotweaveReport::WriteSheetBody(wxString& out, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                       int kind, int flags, bool tabular, bool byTrack)
{
    if (IsElementEnabled(wxS("Show Sheet Headings")))
    {
        WriteStyledParagraph(out, kind, flags, wxS("PW Section Heading"), sheet->GetName());
        if (!sheet->GetDescription().empty())
            WriteStyledParagraph(out, kind, flags, wxS("PW Normal"), sheet->GetDescription());
    }
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    // A tabular report goes level by level even when that element is off, because one table can
    // show the columns of one level only.
    if (IsElementEnabled(wxS("Show Level by Level")) || tabular)
    {
        for (int i = 0; i < sheet->GetLevelCount(); i++)
        {
            qmPlotweaveLevel* level = sheet->GetLevel(i);
            if (!selection.IsLevelSelected(sheet->GetName(), level->GetLevelNumber()))
                continue;
            StartSceneNumbering(sheet, level);
            // The added flag keeps the walk on this level. The loop reaches the other levels by
            // itself, so a descent from here would write their cards more than once.
            WriteLevelInOrder(document, sheet, level, out, kind, flags | qmREPORT_FLAG_CURRENT_LEVEL, tabular,
                              byTrack);
            if (!(flags & qmREPORT_FLAG_NO_TABLES))
                WriteLevelTables(out, document, sheet, level, kind, flags);
        }
        return;
    }
    // The interleaved walk starts at the first level and descends from there; a sheet with no
    // levels ends after its heading.
    qmPlotweaveLevel* first = sheet->GetFirstLevel();
    if (!first)
        return;
    // The interleaved walk is one pass through all levels, so numbering starts once, for the last
    // level, and not again at each level.
    StartSceneNumbering(sheet, sheet->GetLastLevel());
    // Levels interleaved are never tabular.
    WriteLevelInOrder(document, sheet, first, out, kind, flags, false, byTrack);
    if (!(flags & qmREPORT_FLAG_NO_TABLES))
        for (int i = 0; i < sheet->GetLevelCount(); i++)
            WriteLevelTables(out, document, sheet, sheet->GetLevel(i), kind, flags);
}

void qmPlotweaveReport::WriteLevelInOrder(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                          qmPlotweaveLevel* level, wxString& out, int kind, int flags, bool tabular,
                                          bool byTrack)
{
    // Tabular layout wins over ordering by track. The plain walk takes an inclusive range of
    // columns: ten columns give 0 to 9, and a level without columns gives 0 to -1, for which its
    // loop does not run.
    if (tabular)
        WriteTabular(document, sheet, level, out, kind, flags);
    else if (byTrack)
        WriteLevelByTrack(document, sheet, level, out, kind, flags);
    else
        WriteLevelColumns(document, sheet, level, out, kind, flags,
                          std::make_pair(0, level->GetColumns().GetCount() - 1));
}

void qmPlotweaveReport::WriteLevelTables(wxString& out, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                         qmPlotweaveLevel* level, int kind, int flags)
{
    WritePresenceTable(document, sheet, level, out, kind, flags, true);
    WritePresenceTable(document, sheet, level, out, kind, flags, false);
}

void qmPlotweaveReport::WriteCollatedNotesSection(wxString& out, qmPlotweaveDocument* document,
                                                  qmPlotweaveSheet* sheet, qmPlotweaveLevel* onlyLevel, int kind,
                                                  int flags)
{
    // Notes are gathered here only when the annotations element is set to collate them, and a run
    // for card content alone leaves them out.
    if ((flags & qmREPORT_FLAG_CONTENT_ONLY) || !IsElementEnabled(wxS("Show Card Annotations"), wxS("Collate")))
        return;
    const wxString element = wxS("Show Card Annotations");
    WriteStyledParagraph(out, kind, flags, ElementHeadingStyle(element), _("Notes for ") + sheet->GetName());
    const wxString subheading = ElementSubheadingStyle(element);
    // WriteReportBody has already checked that this level is selected, so it is not asked again.
    // Without a level, the loop below checks each one.
    if (onlyLevel)
    {
        WriteCollatedAnnotations(subheading, document, sheet, onlyLevel, out, kind, flags);
        return;
    }
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    for (int i = 0; i < sheet->GetLevelCount(); i++)
        if (selection.IsLevelSelected(sheet->GetName(), sheet->GetLevel(i)->GetLevelNumber()))
            WriteCollatedAnnotations(subheading, document, sheet, sheet->GetLevel(i), out, kind, flags);
}

// ---------------------------------------------------------------------------------------------------------
// The document header

wxString qmReportProjectTitle(const qmPlotweaveDocument* document)
{
    // Used for the page title. The project name comes first, then the shown file name, then a
    // fixed word; a null document goes straight to the fixed word.
    wxString title = document ? document->GetProjectName() : wxString();
    // Strip returns a trimmed copy, so a name of blanks alone counts as empty, while a usable name
    // keeps its own spaces in the result.
    if (document && title.Strip(wxString::both).empty())
        title = qmShownFileName(document->GetFilename(), wxS("pvk"));
    // The help compiler stops on a page whose title is empty, and a browser tab shows the file name instead.
    if (title.Strip(wxString::both).empty())
        title = _("Untitled");
    return title;
}

// Writes nothing for plain text. For OpenDocument it must run after the body, which is why
// Generate builds the two texts separately and joins them.
void qmPlotweaveReport::WriteDocumentHeader(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    if (kind == qmREPORT_KIND_HTML)
    {
        const wxString encoding = qmHtmlEncodingName(qmGetPlotweaveServices().ReadSettingString(wxS("Misc/HtmlEncoding"), wxS("utf-8")));
        // Title and encoding are escaped by different functions because they land in different
        // places: the title between tags, the encoding inside quoted attributes.
        const wxString title = EscapeHtmlText(qmReportProjectTitle(document));
        const wxString charset = qmEscapeHtmlAttribute(encoding);
        if (flags & qmREPORT_FLAG_XHTML)
        {
            // XML accepts its declaration only at the very start of a document, so nothing may be
            // written to out before this line.
            out += wxS("<?xml version=\"1.0\" encoding=\"") + charset + wxS("\" ?>\n");
            out += wxS("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                       "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n");
            out += wxS("<html xmlns=\"http://www.w3.org/1999/xhtml\">\n");
            out += wxS("<head>\n");
            out += wxS("<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=") + charset +
                   wxS("\" />\n");
            out += wxS("<title>") + title + wxS("</title>\n");
            out += wxS("</head>\n");
        }
        else
            out += wxS("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset +
                   wxS("\">\n<title>") + title + wxS("</title></head>\n");
        out += wxS("<body");
        // The margin attributes are not part of XHTML, so a strict page leaves them out.
        if (!(flags & qmREPORT_FLAG_XHTML))
            out += wxS(" leftmargin=\"10\" rightmargin=\"10\"");
        if (flags & qmREPORT_FLAG_PICTURE_FILES)
            out += wxS(" ") + GetHtmlBodyColourAttributes();
        out += wxS(">\n");
        BeginDocumentFont(out, kind, flags);
    }
    else if (kind == qmREPORT_KIND_ODT)
    {
        // The handler writes to a stream, so the header is collected in a string first. Unix line
        // ends are requested because GeneratorWithSpanStyles looks for a marker ending in a single
        // line feed; with Windows line ends it would not find it and the span styles would be
        // missing.
        wxStringOutputStream text;
        wxTextOutputStream stream(text, wxEOL_UNIX);
        wxRichTextODTPieceHandler handler;
        const wxString encoding =
            qmGetPlotweaveServices().ReadSettingString(wxS("Misc/OpenOfficeEncoding"), wxS("utf-8"));
        // The document's own style sheet is preferred; the template's serves when there is no
        // document.
        handler.WriteContentXmlHeader(stream, document ? document->GetStyleSheet() : m_styleSheet, encoding);
        // Flushed before the string is read, so that nothing still held by the stream is lost.
        stream.Flush();
        out += GeneratorWithSpanStyles(text.GetString());
    }
}

// ---------------------------------------------------------------------------------------------------------
// The walks

void qmPlotweaveReport::WriteWalkCard(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                      wxString& out, int kind, int flags, int column, qmPlotweaveCard* card,
                                      bool anchorWithoutHeading)
{
    qmPlotweaveTrack* track = card->GetTrack(level);
    // When headings are off, an HTML card can still get a link name made from its id, "card12" for
    // card 12, so that other places can point to it.
    if (IsElementEnabled(wxS("Show Card Heading")))
        WriteCardHeading(document, sheet, level, out, kind, flags, column, card, track);
    else if (anchorWithoutHeading && kind == qmREPORT_KIND_HTML)
        BeginLink(out, kind, flags, wxEmptyString, wxString::Format(wxS("card%d"), card->GetCardId()));
    WriteCard(document, sheet, level, out, kind, flags, column, card, track);
}

void qmPlotweaveReport::WritePageBreakAfterSection(qmPlotweaveSheet* sheet, qmPlotweaveLevel* level, int column,
                                                   wxString& out, int kind, int flags)
{
    // No break after the level's last column, where no further section of this level follows: with
    // five columns, index 4 returns here.
    if (column >= level->GetColumns().GetCount() - 1)
        return;
    const qmLevelDefinition* definition = sheet->GetStructureDefinition().GetLevel(level->GetLevelNumber());
    if (definition && (definition->GetLabelFlags() & qmLEVEL_LABEL_PAGE_BREAK))
        PageBreak(out, kind, flags);
}

// Writes a range of columns and, after each column, the columns of the next level that belong to
// it, by calling itself. If column 1 covers columns 3 to 5 below, the output is column 1, then 3,
// 4 and 5 with their own children, then column 2.
void qmPlotweaveReport::WriteLevelColumns(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                          qmPlotweaveLevel* level, wxString& out, int kind, int flags,
                                          const std::pair<int, int>& columnRange)
{
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    const bool levelSelected = selection.IsLevelSelected(sheet->GetName(), level->GetLevelNumber());
    // Descending stops at the last level. It is also off for a run limited to one level and for
    // level by level reports, where WriteSheetBody loops over the levels itself.
    const bool descend = !(flags & qmREPORT_FLAG_CURRENT_LEVEL) && !IsElementEnabled(wxS("Show Level by Level")) &&
                         level != sheet->GetLastLevel();
    // The test for c >= 0 ends the loop at once when a range begins below zero, before such an
    // index can reach the columns.
    for (int c = columnRange.first; c >= 0 && c <= columnRange.second; c++)
    {
        qmPlotweaveCardList cards, ordered;
        document->GetColumnCards(level, c, cards);
        // The second list receives the cards in the order they are to be written, and only that
        // list is walked below.
        document->OrderColumnCards(cards, ordered);
        const bool columnSelected =
            levelSelected && selection.IsColumnSelected(sheet->GetName(), level->GetLevelNumber(), c);
        if (columnSelected)
        {
            WriteColumnHeading(document, sheet, level, c, out, kind, flags);
            for (qmPlotweaveCardList::compatibility_iterator node = ordered.GetFirst(); node; node = node->GetNext())
                if (CardCounts(document, sheet, level, c, node->GetData()))
                    WriteWalkCard(document, sheet, level, out, kind, flags, c, node->GetData(), true);
        }
        // Not tied to columnSelected: a column left out of the report must not hide selected
        // columns on the levels beneath it. Each level checks its own selection.
        if (descend)
        {
            const qmColumnRange range = level->GetColumns().GetColumnRange(c);
            qmPlotweaveLevel* next = sheet->GetLevel(sheet->GetLevels().IndexOf(level) + 1);
            // An unset range means that the column has nothing assigned below it, and the walk
            // simply moves on to the next column.
            if (next && !range.IsUnset())
                WriteLevelColumns(document, sheet, next, out, kind, flags,
                                  std::make_pair(range.GetLow(), range.GetHigh()));
        }
        // Placed after the descent so that the break follows the column's children and does not
        // part them from it.
        if (columnSelected)
            WritePageBreakAfterSection(sheet, level, c, out, kind, flags);
    }
}

// Goes through the tracks one at a time and writes every column for a track before starting the
// next. Tracks that do not count are skipped together with their cards on the lower levels.
void qmPlotweaveReport::WriteLevelByTrack(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                          qmPlotweaveLevel* level, wxString& out, int kind, int flags)
{
    const bool levelSelected =
        document->GetComponentSelection().IsLevelSelected(sheet->GetName(), level->GetLevelNumber());
    for (int t = 0; t < level->GetTrackCount(); t++)
    {
        qmPlotweaveTrack* track = level->GetTrack(t);
        if (!TrackCounts(document, sheet, track))
            continue;
        // Only the track's name and description depend on the level being selected. The column
        // walk below runs regardless, because it may reach lower levels that are selected.
        if (levelSelected)
        {
            if (IsElementEnabled(wxS("Show Rozudivid Name")))
                WriteStyledParagraph(out, kind, flags, ElementHeadingStyle(wxS("Show Rozudivid Name")),
                                     track->GetName());
            if (!track->GetDescription().empty() && IsElementEnabled(wxS("Show Rozudivid Description By Rozudivid")))
                WriteStyledParagraph(out, kind, flags, ElementBodyStyle(wxS("Show Rozudivid Description By Rozudivid")),
                                     track->GetDescription());
        }
        WriteTrackColumns(document, sheet, level, out, kind, flags,
                          std::make_pair(0, level->GetColumns().GetCount() - 1), t);
    }
}

// The counterpart of WriteLevelColumns for one track. It descends in the same way and passes the
// same track index to each level.
void qmPlotweaveReport::WriteTrackColumns(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                          qmPlotweaveLevel* level, wxString& out, int kind, int flags,
                                          const std::pair<int, int>& columnRange, int trackIndex)
{
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    const bool levelSelected = selection.IsLevelSelected(sheet->GetName(), level->GetLevelNumber());
    const bool descend = !(flags & qmREPORT_FLAG_CURRENT_LEVEL) && !IsElementEnabled(wxS("Show Level by Level")) &&
                         level != sheet->GetLastLevel();
    // A null track is allowed for: no card is found on this level, but the descent to the next one
    // goes on.
    qmPlotweaveTrack* track = level->GetTrack(trackIndex);
    for (int c = columnRange.first; c >= 0 && c <= columnRange.second; c++)
    {
        const bool columnSelected =
            levelSelected && selection.IsColumnSelected(sheet->GetName(), level->GetLevelNumber(), c);
        qmPlotweaveCard* card = track ? track->FindCardInColumn(c) : nullptr;
        // The column heading is written only together with a card, so columns where this track has
        // nothing leave no bare headings, unlike in WriteLevelColumns.
        if (columnSelected && card && CardCounts(document, sheet, level, c, card))
        {
            WriteColumnHeading(document, sheet, level, c, out, kind, flags);
            // The anchor lets the report pane scroll to the card whether or not headings are shown.
            WriteWalkCard(document, sheet, level, out, kind, flags, c, card, true);
        }
        if (descend)
        {
            const qmColumnRange range = level->GetColumns().GetColumnRange(c);
            qmPlotweaveLevel* next = sheet->GetLevel(sheet->GetLevels().IndexOf(level) + 1);
            if (next && !range.IsUnset())
                WriteTrackColumns(document, sheet, next, out, kind, flags,
                                  std::make_pair(range.GetLow(), range.GetHigh()), trackIndex);
        }
        if (columnSelected)
            WritePageBreakAfterSection(sheet, level, c, out, kind, flags);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tabular layout

void qmPlotweaveReport::WriteTabular(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                                     wxString& out, int kind, int flags)
{
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("<table border=1 width=\"99%\">\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("<table:table table:name=\"Table1\" table:style-name=\"Table1\">");

    // Keeps the original track indices rather than new positions, because cards are matched by row
    // below. If track 1 of three is left out, the list holds 0 and 2.
    std::vector<int> tracks;
    for (int t = 0; t < level->GetTrackCount(); t++)
        if (TrackCounts(document, sheet, level->GetTrack(t)))
            tracks.push_back(t);

    const auto* content = dynamic_cast<const qmDisplayContentElementStyle*>(FindElementStyle(wxS("Show Card Content")));
    const auto* format =
        dynamic_cast<const qmTabularFormatElementStyle*>(FindElementStyle(wxS("Show in Tabular Format")));
    // Each track gets a second cell only when card content is enabled and the format asks for a
    // separate column.
    const int cellsPerTrack = content && content->IsEnabled() && format && format->GetDisplayContentInSeparateColumn() ? 2 : 1;
    const bool showNumber = format && format->GetShowColumnNumber();
    const bool showLabel = format && format->GetShowColumnLabel();
    const bool numberColumn = format && (showNumber || showLabel || format->GetShowDefaultColumnLabel());
    // Only a plain number fits a narrow column; labels get no fixed width.
    const wxString widthAttribute = showNumber ? wxString(wxS(" width=\"5\"")) : wxString();
    // The number of cells in a full row: three tracks with two cells each and a number column make
    // 7. The column declaration and the spanning rows use it, so it has to agree with the cells
    // the loops below write.
    const int count = cellsPerTrack * static_cast<int>(tracks.size()) + (numberColumn ? 1 : 0);
    if (kind == qmREPORT_KIND_ODT)
        out += wxString::Format(
            wxS("<table:table-column table:style-name=\"Table1.A\" table:number-columns-repeated=\"%d\"/>"), count);

    if (IsElementEnabled(wxS("Show Rozudivid Name")))
    {
        GeneratorOpenRow(out, kind);
        if (numberColumn)
        {
            if (kind == qmREPORT_KIND_HTML)
                out += GeneratorTopCell + widthAttribute + wxS(">&nbsp;</td>\n");
            else if (kind == qmREPORT_KIND_ODT)
                out += wxString(GeneratorOdtCell) + wxS("</table:table-cell>");
        }
        for (int t : tracks)
            for (int n = 1; n <= cellsPerTrack; n++)
            {
                GeneratorOpenCell(out, kind, wxS("center"), wxEmptyString);
                // The name goes into the first cell of a pair, and the second stays empty but is
                // still written, so that the heading row has as many cells as the others.
                const wxString text = n == 1 ? level->GetTrack(t)->GetName() : wxString();
                BeginStyle(out, kind, flags, wxS("PW Heading 3"));
                // Plain text ends each cell's paragraph too, or the cell texts run into one line.
                BeginParagraph(out, kind, flags);
                WriteText(out, kind, flags, text);
                // Browsers may draw an empty cell without its border, so an empty one gets a
                // non-breaking space.
                if (kind == qmREPORT_KIND_HTML && text.empty())
                    out += wxS("&nbsp;");
                EndParagraph(out, kind, flags);
                EndStyle(out, kind, flags, wxS("PW Heading 3"));
                GeneratorCloseCell(out, kind);
            }
        GeneratorCloseRow(out, kind);
    }

    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    const int levelIndex = sheet->GetLevels().IndexOf(level);
    // Null for the first level, which has no level above it and so no parent columns to look up.
    const qmPlotweaveLevel* above = levelIndex > 0 ? sheet->GetLevel(levelIndex - 1) : nullptr;
    const qmStructureDefinition& structure = sheet->GetStructureDefinition();
    for (int c = 0; c < level->GetColumns().GetCount(); c++)
    {
        // Only columns are checked here; the callers have already checked that the level itself is
        // selected.
        if (!selection.IsColumnSelected(sheet->GetName(), level->GetLevelNumber(), c))
            continue;
        qmPlotweaveCardList cards, ordered;
        document->GetColumnCards(level, c, cards);
        document->OrderColumnCards(cards, ordered);

        // Stays -1 when there is no level above or when no column there covers c.
        const int parent = above ? above->GetColumns().FindColumnForChild(c, true) : -1;
        // On the last level the heading row appears only for a column that has a parent.
        if (IsElementEnabled(wxS("Show Section Heading")) && (level != sheet->GetLastLevel() || parent != -1))
        {
            if (kind == qmREPORT_KIND_HTML)
                out += wxString::Format(wxS("<tr><td valign=\"top\" align=\"center\" colspan=\"%d\">\n"), count);
            else if (kind == qmREPORT_KIND_ODT)
                out += wxString::Format(wxS("<table:table-row><table:table-cell table:style-name=\"Table1.A2\" "
                                            "table:number-columns-spanned=\"%d\" table:value-type=\"string\">"),
                                        count);
            if (above && parent != -1)
            {
                // Section numbers count from 0 and labels from 1, so the first section, number 0,
                // is labelled as 1.
                const wxString label = structure.GetLevelLabel(
                    levelIndex - 1, sheet->GetSectionNumber(levelIndex - 1, parent) + 1, above->GetColumns().GetColumn(parent),
                    false);
                WriteLinkedHeading(out, kind, flags, structure.GetSectionStyle(level->GetLevelNumber()),
                                   ColumnAnchor(sheet, level->GetLevelNumber(), parent), label, false);
            }
            if (kind == qmREPORT_KIND_HTML)
                out += wxS("</td></tr>\n");
            else if (kind == qmREPORT_KIND_ODT)
            {
                out += wxS("</table:table-cell>");
                // OpenDocument wants a covered cell for each further column under a span: with a
                // count of 7, one spanning cell and 6 covered ones fill the row.
                for (int i = 1; i < count; i++)
                    out += wxS("<table:covered-table-cell/>");
                out += wxS("</table:table-row>");
            }
        }

        GeneratorOpenRow(out, kind);
        if (numberColumn)
        {
            GeneratorOpenCell(out, kind, wxS("left"), widthAttribute);
            const int number = sheet->GetSectionNumber(level, c) + 1;
            wxString text;
            // An order of preference: the number wins over the column's own label, and the
            // structure's default label is used when neither is asked for.
            if (showNumber)
                text = wxString::Format(wxS("%d."), number);
            else if (showLabel)
                text = level->GetColumns().GetColumnLabel(c);
            else
                text = structure.GetLevelLabel(levelIndex, number, level->GetColumns().GetColumn(c), false);
            BeginStyle(out, kind, flags, wxS("PW Scene Heading"));
            BeginParagraph(out, kind, flags);
            WriteText(out, kind, flags, text);
            EndParagraph(out, kind, flags);
            EndStyle(out, kind, flags, wxS("PW Scene Heading"));
            GeneratorCloseCell(out, kind);
        }
        for (int t : tracks)
        {
            // Takes the first card in written order whose row equals the track index; the loop
            // condition stops as soon as one is found.
            qmPlotweaveCard* card = nullptr;
            for (qmPlotweaveCardList::compatibility_iterator node = ordered.GetFirst(); node && !card;
                 node = node->GetNext())
                if (node->GetData()->GetRow() == t)
                    card = node->GetData();
            // False also when the track has no card here. The cells are opened and closed either
            // way, so later tracks stay under their own headings.
            const bool counts = card && CardCounts(document, sheet, level, c, card);
            for (int n = 1; n <= cellsPerTrack; n++)
            {
                GeneratorOpenCell(out, kind, wxS("left"), wxEmptyString);
                if (counts)
                {
                    // A fresh copy for each cell, so that the flag added for the first cell does
                    // not reach the second. With two cells the first shows the card without its
                    // content and the second shows the content alone.
                    int cardFlags = flags;
                    if (cellsPerTrack == 2)
                        cardFlags |= n == 1 ? qmREPORT_FLAG_NO_CARD_CONTENT : qmREPORT_FLAG_CONTENT_ONLY;
                    WriteCard(document, sheet, level, out, kind, cardFlags, c, card, level->GetTrack(t));
                }
                else if (kind == qmREPORT_KIND_HTML)
                    out += wxS("&nbsp;");
                GeneratorCloseCell(out, kind);
            }
        }
        GeneratorCloseRow(out, kind);
    }

    // Closes the table opened at the top of the method. Plain text wrote no opening, so it has
    // nothing to close.
    if (kind == qmREPORT_KIND_HTML)
        out += wxS("</table>\n");
    else if (kind == qmREPORT_KIND_ODT)
        out += wxS("</table:table>");
}
