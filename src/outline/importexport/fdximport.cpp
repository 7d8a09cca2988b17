#include "outline/importexport/fdximport.h"

#include "fdx/conversion/richtextconversion.h"
#include "fdx/document.h"
#include "foundation/files/fileops.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "outline/structure/dbinterface.h"
#include "recorddb/record.h"
#include "recorddb/schema.h"
#include "richtext/xmltext.h"

#include <wx/intl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The project name from a file name: without folder and extension.
wxString FDXImportProjectName(const wxString& sourceName)
{
    wxString name = sourceName.AfterLast('/').AfterLast('\\');
    RemoveFileExtension(name);
    return name;
}

// The "Story" track and the one-level "Screenplay" structure on the first sheet; the track cards go to.
qmPlotweaveTrack* FDXImportPrepareSheet(qmPlotweaveDocument& document)
{
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    if (!sheet || !sheet->GetFirstLevel())
        return nullptr;
    qmPlotweaveTrack* track = new qmPlotweaveTrack;
    track->SetName(wxS("Story"));
    track->AssignNewId();
    track->SetColour(wxColour(0, 0, 255, 255));
    track->SetRow(0);
    sheet->GetFirstLevel()->AddTrack(track);

    qmStructureDefinition definition(wxS("Screenplay"), wxEmptyString);
    definition.AddLevel(new qmLevelDefinition(0, wxS("Scene"), 1));
    sheet->ApplyStructureDefinition(0, definition, &document);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    return level ? level->GetTrack(0) : nullptr;
}

// The note's text: each of its paragraphs a rich-text paragraph of its own, untyped ones as "General".
wxString FDXImportNoteText(const FDXScriptNote& note, const FDXPageMargins& margins, wxRichTextStyleSheet* sheet)
{
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(sheet);
    for (size_t i = 0; i < note.Content.GetCount(); i++)
    {
        FDXParagraph paragraph = note.Content.Item(i);
        if (paragraph.Type.empty())
            paragraph.Type = wxS("General");
        auto* converted = new wxRichTextParagraph(&buffer);
        FDXToRichText(paragraph, *converted, margins, sheet);
        buffer.AppendChild(converted);
    }
    buffer.UpdateRanges();
    wxString xml;
    SaveBufferToXMLString(buffer, xml);
    buffer.SetStyleSheet(nullptr);
    return xml;
}

bool FDXImportIsSceneHeading(const FDXParagraph& paragraph)
{
    return paragraph.Type.Contains(wxS("Scene Heading"));
}

// What the card shows as its title: the scene's own summary, else its heading, as a writer reads a
// script's scenes.
wxString FDXImportSummary(const FDXParagraph& first)
{
    const FDXSceneProperties& properties = first.SceneProperties;
    if (properties.Summary)
    {
        wxArrayString lines;
        for (size_t i = 0; i < properties.Summary->GetCount(); i++)
            lines.Add(properties.Summary->Item(i).GetPlainText());
        const wxString summary = wxJoin(lines, '\n', '\0');
        if (!summary.empty())
            return summary;
    }
    if (!FDXImportIsSceneHeading(first))
        return wxString();
    // As a scene from a text script is titled: a trailing note in brackets with a colon is not the place.
    wxString heading = first.GetPlainText();
    if (heading.Matches(wxS("*(*:*)")))
        heading = heading.BeforeLast('(');
    return heading.Trim(true).Trim(false);
}

// A scene heading without any text or note: the export writes one before each card that has no heading of
// its own, so that every card is a scene; the card's content never held it.
bool FDXImportIsPlaceholderHeading(const FDXParagraph& paragraph)
{
    if (!FDXImportIsSceneHeading(paragraph))
        return false;
    for (size_t i = 0; i < paragraph.Texts.GetCount(); i++)
        if (paragraph.Texts.Item(i).Kind != FDX_TEXT_PLAIN || !paragraph.Texts.Item(i).Text.empty())
            return false;
    return true;
}

// Rich text measures indents from the left page margin, so text the file places further left would start
// outside the card and lose its first letters. The margin comes down to the leftmost text of the file's
// elements and paragraphs (never below the page edge); a file within the usual margin keeps it.
void FDXImportFitLeftMargin(FDXDocument& screenplay)
{
    double leftmost = screenplay.PageMargins.Left / 254.0;
    const auto consider = [&leftmost](const FDXParagraphStyle& spec) {
        leftmost = std::min(leftmost, std::min(spec.LeftIndent, spec.LeftIndent + spec.FirstIndent));
    };
    for (size_t i = 0; i < screenplay.ElementSettings.GetCount(); i++)
        consider(screenplay.ElementSettings.Item(i).ParagraphSpec);
    for (size_t i = 0; i < screenplay.Content.GetCount(); i++)
    {
        const FDXParagraph& paragraph = screenplay.Content.Item(i);
        if (paragraph.Type.empty() || (paragraph.SpecAttributes & (FDX_SPEC_FIRST_INDENT | FDX_SPEC_LEFT_INDENT)))
            consider(paragraph.ParagraphSpec);
    }
    const int tenths = static_cast<int>(std::floor(std::max(0.0, leftmost) * 254.0 + 0.5));
    screenplay.PageMargins.Left = std::min(screenplay.PageMargins.Left, tenths);
}

// One card being filled with a scene's paragraphs.
struct FDXImportCard
{
    std::unique_ptr<qmPlotweaveCard> card;
    std::unique_ptr<wxRichTextBuffer> buffer;
};

void FDXImportAppendRecords(qmPlotweaveDocument& document, const wxString& table, const wxString& column,
                            const wxArrayString& names)
{
    wbSchema* schema = document.FindSchema(table);
    if (!schema)
        return;
    qmPlotweaveDBInterface database(&document);
    for (const wxString& name : names)
    {
        wbRecord record;
        schema->InitRecord(record);
        record.SetStringValue(column, name);
        database.AppendRecord(table, record);
    }
}

bool FDXImportContent(qmPlotweaveDocument* document, const wxString& sourceName,
                      const std::function<bool(FDXDocument&)>& load, const qmImportProgress& progress)
{
    if (!document)
        return false;
    if (!sourceName.empty())
        document->SetProjectName(FDXImportProjectName(sourceName));
    qmPlotweaveTrack* track = FDXImportPrepareSheet(*document);
    FDXDocument& screenplay = document->GetScreenplayDocument();
    if (!track || !load(screenplay))
        return false;
    // Any well-formed XML parses; a file that is no screenplay at all (another program's XML under the
    // ending) is refused as unreadable rather than opened as an empty project the next save would write
    // a script over.
    if (screenplay.RootName != wxS("FinalDraft") && screenplay.Content.GetCount() == 0)
        return false;

    // Typed paragraphs of a file without element settings (hand-made ones, some other programs') take the
    // standard elements, so that they keep their types and scene numbers.
    if (screenplay.ElementSettings.IsEmpty())
        FDXCreateDefaultElementSettings(screenplay.ElementSettings);
    FDXImportFitLeftMargin(screenplay);
    if (!document->GetOwnStyleSheet())
        document->SetOwnStyleSheet(new wxRichTextStyleSheet);
    wxRichTextStyleSheet* ownSheet = document->GetOwnStyleSheet();
    FDXStyleSheetFromElementSettings(screenplay.ElementSettings, ownSheet, screenplay.PageMargins);
    wxRichTextStyleSheet* effectiveSheet = document->GetStyleSheet();

    std::vector<wxString> labels;
    FDXImportCard open;
    int noteCounter = 1;
    const FDXContent& content = screenplay.Content;
    // The cards join the track only once all are made, so a cancelled import leaves it as it was.
    std::vector<std::unique_ptr<qmPlotweaveCard>> made;
    bool stopped = false;
    const auto closeCard = [&]() {
        open.buffer->UpdateRanges();
        wxString xml;
        // A card that held no paragraph of its own (only a placeholder heading) stays without content.
        if (open.buffer->GetChildCount() > 0 && SaveBufferToXMLString(*open.buffer, xml))
            open.card->SetContent(xml);
        open.buffer->SetStyleSheet(nullptr);
        open.buffer.reset();
        made.push_back(std::move(open.card));
        if (progress && made.size() % qmIMPORT_PROGRESS_STEP == 0 && !progress(int(made.size())))
            stopped = true;
    };
    for (size_t i = 0; i < content.GetCount() && !stopped; i++)
    {
        const FDXParagraph& paragraph = content.Item(i);
        const bool first = !open.card;
        if (first)
        {
            open.card.reset(new qmPlotweaveCard);
            open.card->SetColumn(int(labels.size()));
            open.card->SetRow(0);
            open.buffer.reset(new wxRichTextBuffer);
            open.buffer->SetStyleSheet(ownSheet);
            labels.push_back(paragraph.SceneProperties.Title);
            open.card->SetSummary(FDXImportSummary(paragraph));
        }
        if (!first || !FDXImportIsPlaceholderHeading(paragraph))
        {
            FDXScriptNoteList notes;
            auto* converted = new wxRichTextParagraph(open.buffer.get());
            FDXToRichText(paragraph, *converted, screenplay.PageMargins, ownSheet, &notes, &noteCounter);
            open.buffer->AppendChild(converted);
            for (size_t n = 0; n < notes.GetCount(); n++)
            {
                const FDXScriptNote& note = notes.Item(n);
                const wxString number = note.ID.StartsWith(wxS("#note")) ? note.ID.Mid(5) : note.ID;
                qmNote* annotation = new qmNote(wxS("Annotation #") + number,
                                                FDXImportNoteText(note, screenplay.PageMargins, effectiveSheet));
                long id = 0;
                if (number.ToLong(&id) && id > 0 && id <= INT_MAX)
                    annotation->SetId(int(id));
                open.card->GetNotes().AddNote(annotation);
            }
        }
        if (i + 1 < content.GetCount() && FDXImportIsSceneHeading(content.Item(i + 1)))
            closeCard();
    }
    if (open.card && !stopped)
        closeCard();
    if (stopped)
        return false;
    // Cards arrive in column order, which the track appends at its tail.
    for (std::unique_ptr<qmPlotweaveCard>& card : made)
        track->AddCard(card.release());

    document->RecalcAllLevels();
    if (qmPlotweaveLevel* level = document->GetSheets().GetSheet(0)->GetFirstLevel())
        for (size_t column = 0; column < labels.size(); column++)
            level->GetColumns().SetColumnLabel(int(column), labels[column]);

    // The rest of the screenplay stays for a later export, which fills the content again.
    screenplay.Content.Clear();
    FDXImportAppendRecords(*document, wxS("Characters"), wxS("character-name"), screenplay.SmartType.Characters);
    FDXImportAppendRecords(*document, wxS("Locations"), wxS("location-name"), screenplay.SmartType.Locations);
    // The cards now hold a screenplay, as after the screenplay text import: it is shown highlighted and its
    // elements are formatted as the writer types.
    document->SetUseHighlighting(true);
    document->SetAutoFormatScript(true);
    return true;
}
} // namespace

bool ImportFDXToOutline(const wxString& path, qmPlotweaveDocument* document, wxWindow* parent, bool* cancelled)
{
    qmImportProgressDialog progress(parent, _("File Import"));
    const bool imported = FDXImportContent(
        document, path, [&path](FDXDocument& screenplay) { return screenplay.LoadFile(path); }, progress.GetCallback());
    if (cancelled)
        *cancelled = progress.WasCancelled();
    return imported;
}

bool ImportFDXToOutline(wxInputStream& stream, const wxString& sourceName, qmPlotweaveDocument* document,
                        const qmImportProgress& progress)
{
    return FDXImportContent(
        document, sourceName, [&stream](FDXDocument& screenplay) { return screenplay.Load(stream); }, progress);
}
