/*
 * Builds the project that the report tests run on and turns report output into text that can be
 * compared between runs. The constructor prepares the report and the test services first, then
 * fills the document with tables and a tag, then adds two sheets made by the same helper and puts
 * cards on them. The cards refer to tags, icons and styles by name, so the names used here must
 * agree with one another. Generate then runs the report over this document, and Normalised
 * replaces the parts that vary.
 */
#include "reportfixture.h"

#include "outline/reports/elementstyles.h"
#include "richtext/xmltext.h"

#include <wx/image.h>
#include <wx/regex.h>
#include <wx/richtext/richtextbuffer.h>

// The XML is fed back into the append call for each paragraph, so the result grows in the order
// given; an empty list gives an empty string.
wxString ReportTestXml(const std::vector<std::pair<wxString, wxString>>& paragraphs)
{
    wxString xml;
    for (const auto& paragraph : paragraphs)
        xml = AppendParagraphsToXML(xml, wxArrayString(1, &paragraph.second), paragraph.first, nullptr);
    return xml;
}

// The track number serves both as the card's row and as the index of the track that receives it,
// so the two cannot disagree. The track must already exist on the level. The returned pointer is
// for further set-up of the card.
qmPlotweaveCard* ReportTestCard(qmPlotweaveLevel* level, int track, int column, const wxString& summary)
{
    auto* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetRow(track);
    card->SetSummary(summary);
    level->GetTrack(track)->AddCard(card);
    return card;
}

// A sheet of two levels: acts (two columns) over scenes (three), two tracks on each level.
static qmPlotweaveSheet* ReportTestSheet(const wxString& name, bool pageBreakAfterActs)
{
    auto* sheet = new qmPlotweaveSheet(name);
    // Just the scenes level is added here; the loop below relies on the sheet having level 0 from
    // its construction.
    auto* scenes = new qmPlotweaveLevel(sheet, 1);
    sheet->AddLevel(scenes);
    qmStructureDefinition& structure = sheet->GetStructureDefinition();
    const int format = qmLEVEL_FORMAT_ARABIC | qmLEVEL_FORMAT_NEVER_RESTART;
    auto* acts = new qmLevelDefinition(0, wxS("Act"), format);
    // The page break flag is what sets the acts of the two sheets apart: the first sheet is built
    // with it, the second without.
    acts->SetLabelFlags(qmLEVEL_LABEL_COLUMN_NAME | qmLEVEL_LABEL_COLUMN_NUMBER |
                        (pageBreakAfterActs ? qmLEVEL_LABEL_PAGE_BREAK : 0));
    acts->SetSectionStyle(wxS("PW Heading 1"));
    structure.AddLevel(acts);
    auto* sceneDefinition = new qmLevelDefinition(1, wxS("Scene"), format);
    sceneDefinition->SetLabelFlags(qmLEVEL_LABEL_COLUMN_NAME | qmLEVEL_LABEL_COLUMN_NUMBER);
    structure.AddLevel(sceneDefinition);
    for (int l = 0; l < 2; l++)
    {
        qmPlotweaveLevel* level = sheet->GetLevel(l);
        for (const wxChar* trackName : { wxS("Plot"), wxS("Subplot") })
        {
            auto* track = new qmPlotweaveTrack;
            track->SetName(trackName);
            track->SetShowInReport(true);
            level->AddTrack(track);
        }
        // Done once both tracks are on the level.
        level->RenumberTracks();
    }
    sheet->GetLevel(0)->GetTrack(0)->SetDescription(wxS("The main line"));
    sheet->GetLevel(0)->GetColumns().SetCount(2);
    // Ranges are inclusive and count scene columns: act 0 spans scenes 0 and 1, act 1 spans scene
    // 2 alone, which together cover the three scene columns set below.
    sheet->GetLevel(0)->GetColumns().SetColumnRange(0, qmColumnRange(0, 1));
    sheet->GetLevel(0)->GetColumns().SetColumnRange(1, qmColumnRange(2, 2));
    sheet->GetLevel(1)->GetColumns().SetCount(3);
    // Only the last scene column gets a label of its own, so reports meet both labelled and
    // unlabelled columns.
    sheet->GetLevel(1)->GetColumns().SetColumnLabel(2, wxS("Finale"));
    return sheet;
}

// The members are built before this body runs, in the order of their declaration, so the private
// cache folder and the test services are in place before the report and the document are
// constructed.
ReportFixture::ReportFixture()
{
    // A fixed start gives the cards the same ids in each fixture, whatever tests ran before.
    qmPlotweaveCard::SetCardIdCounter(100);
    report.CreateDefaultParagraphStyles();
    report.CreateDefaultElementStyles();
    // The lookup result is used without a null check, so these names must be among the default
    // element styles created just above.
    for (const wxChar* name : { wxS("Show Players Table"), wxS("Show Locations Table"), wxS("Show Players"),
                                wxS("Show Locations"), wxS("Show Custom Tables"), wxS("Show Character Profiles"),
                                wxS("Show Location Profiles") })
        report.FindElementStyle(name)->Enable(true);
    // The style sheet belongs to the report; the services merely point to it.
    services.m_sheet = report.GetStyleSheet();
    wxImage icon(4, 4);
    icon.SetRGB(wxRect(0, 0, 4, 4), 200, 30, 30);
    // The services hand out this path for the icon name "star", which the tag below uses.
    services.m_iconFile = folder.File(wxS("star.png"));
    icon.SaveFile(services.m_iconFile, wxBITMAP_TYPE_PNG);

    // Drops the sheets a new document may hold, so the two added below are the whole project.
    document.GetSheets().DeleteAll();
    document.CreateDefaultSchemas();
    // The angle brackets here, and the ampersands further down, make the reports escape markup
    // characters.
    document.SetProjectName(wxS("The <Lost> Key"));
    document.SetProjectCopyright(wxS("A. Writer"));
    document.GetComponentSelection().SetAllSelected(true);
    document.AddCharacterByName(wxS("Mary Jones"));
    document.AddCharacterByName(wxS("Bob"));
    auto* kitchen = new qmObjectWithProperties;
    kitchen->SetProperty(wxS("location-name"), wxVariant(wxS("Kitchen")));
    kitchen->SetProperty(wxS("location-description"), wxVariant(wxS("Small & warm")));
    document.GetLocationsTable().AddRecord(kitchen);
    // Named but left without records.
    auto* props = new qmObjectsTable;
    props->SetName(wxS("Props"));
    document.GetCustomTables().AddTable(props);
    auto* tag = new qmCardTag;
    tag->SetName(wxS("Urgent"));
    tag->SetIconName(wxS("star"));
    tag->SetColour(wxColour(255, 0, 0));
    document.GetCardTags().AddTag(tag);

    first = ReportTestSheet(wxS("Main"), true);
    document.GetSheets().AddSheet(first);
    qmPlotweaveLevel* acts = first->GetLevel(0);
    qmPlotweaveLevel* scenes = first->GetLevel(1);
    ReportTestCard(acts, 0, 0, wxS("The beginning"));
    ReportTestCard(acts, 1, 1, wxS("The end"));
    script = ReportTestCard(scenes, 0, 0, wxS("Mary comes home"));
    script->SetContent(ReportTestXml({ { wxS("PW Scene Heading"), wxS("INT. KITCHEN - NIGHT") },
                                       { wxS("PW Cue"), wxS("MARY") },
                                       { wxS("PW Parenthetical"), wxS("quietly") },
                                       { wxS("PW Dialogue"), wxS("Anyone home?") },
                                       { wxS("PW Comment"), wxS("Cut if long") },
                                       { wxS("PW Cue"), wxS("BOB") },
                                       { wxS("PW Dialogue"), wxS("In here.") } }));
    script->SetLocation(wxS("Interior"));
    script->SetTime(wxS("Night"));
    // Matches the name of the tag added to the document above.
    script->GetTags().Add(wxS("Urgent"));
    script->GetPlayers().Add(wxS("Mary"));
    notes = ReportTestCard(scenes, 1, 1, wxS("Bob waits"));
    // Plain text instead of XML, with blank lines around it, to cover cards whose content is not
    // rich text.
    notes->SetContent(wxS("\n\nJust words\n"));
    notes->GetNotes().AddTextNote(wxS("Idea"), wxS("Rain & thunder"));
    wxImage picture(30, 10);
    picture.SetRGB(wxRect(0, 0, 30, 10), 10, 120, 200);
    notes->GetNotes().AddImageNoteFromImage(wxS("Sketch"), picture);
    ReportTestCard(scenes, 0, 2, wxS("They leave"));

    second = ReportTestSheet(wxS("Part: Two"), false);
    second->SetDescription(wxS("Later"));
    document.GetSheets().AddSheet(second);
    ReportTestCard(second->GetLevel(0), 0, 0, wxS("Second act"));
    ReportTestCard(second->GetLevel(1), 1, 2, wxS("Second scene"));

    // Run last, when the cards of both sheets are in place.
    first->FillColumnCardLists();
    second->FillColumnCardLists();
}


wxString ReportFixture::Generate(int kind, int flags, qmPlotweaveLevel* level)
{
    return report.Generate(wxEmptyString, &document, level ? level : first->GetLevel(1), wxS("Golden"), kind,
                           flags);
}

// Works on a copy. The folder path goes first, while it is still intact: a path that happened to
// contain something like "image-7" would no longer match after the patterns had run. As an
// example, "Graphic12" becomes "GraphicN" and "image-3" becomes "image-N".
wxString ReportFixture::Normalised(const wxString& text) const
{
    wxString result = text;
    result.Replace(folder.Path(), wxS("$TMP"));
    wxRegEx frames(wxS("Graphic[0-9]+"));
    frames.ReplaceAll(&result, wxS("GraphicN"));
    wxRegEx untitled(wxS("image-[0-9]+"));
    untitled.ReplaceAll(&result, wxS("image-N"));
    return result;
}

