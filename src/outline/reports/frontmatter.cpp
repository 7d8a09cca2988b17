// What a report writes before its first sheet: title page, project description, project notes, the story,
// character and location tables, the custom tables and the list of tracks.
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"

#include "outline/model/document.h"
#include "recorddb/database.h"
#include "recorddb/record.h"
#include "recorddb/schema.h"

namespace
{
// One of the three built-in tables of the front matter.
struct FrontMatterTable
{
    // Name of the element style that switches the table on and supplies its heading, subheading
    // and body styles.
    const wxChar* element;
    // Name used both to find the schema and to ask the selection whether the table is included.
    const wxChar* table;
    // Which record name heads a record; none for the story.
    wxString (*recordName)(const qmObjectWithProperties*);
    // Properties left out of the record's body. A null slot is unused, so FrontMatterIsSkipped
    // tests the pointer before comparing.
    const wxChar* skipped[2];
};
} // namespace

// Appends the parts in a fixed order. The title page, the description and the track list depend on
// their element switch alone, while the notes and the built-in tables go through ComponentCounts,
// which asks the component selection instead as soon as not everything is selected.
void qmPlotweaveReport::WriteFrontMatter(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    if (IsElementEnabled(wxS("Show Title Page")))
        WriteTitlePage(out, kind, flags, document);
    if (IsElementEnabled(wxS("Show Project Description")))
        WriteProjectDescription(out, kind, flags, document);
    const wxString notesElement = wxS("Show Project Notes");
    // The note count is tested as well as the selection, so a project without notes gets neither
    // the heading nor the page break.
    if (document->GetProjectNotes().GetCount() > 0 && ComponentCounts(document, notesElement, wxEmptyString, true))
    {
        WriteStyledParagraph(out, kind, flags, ElementHeadingStyle(notesElement), _("Project notes"));
        // The cast gives null when the element is missing or of another type. Both tests below
        // then come out true, so texts and pictures are shown by default.
        const auto* element = dynamic_cast<const qmAnnotationsElementStyle*>(FindElementStyle(notesElement));
        int characters = 0;
        WriteAnnotations(ElementSubheadingStyle(notesElement), document->GetProjectNotes(), nullptr, out, kind, flags,
                         characters, !element || element->GetShowText(), !element || element->GetShowImages(),
                         wxEmptyString, wxNullColour);
        PageBreak(out, kind, flags);
    }
    // The story and character tables ask for no page break of their own, so they run on into each
    // other. The location table asks for one when it was written, and the call after the custom
    // tables ends the whole group.
    WriteStoryDetails(out, kind, flags, document);
    WriteCharacterProfiles(out, kind, flags, document);
    WriteLocationProfiles(out, kind, flags, document);
    WriteCustomTables(out, kind, flags, document);
    PageBreak(out, kind, flags);
    if (IsElementEnabled(wxS("Show Rozudivid Descriptions")))
    {
        WriteTrackDescriptions(out, kind, flags, document);
        PageBreak(out, kind, flags);
    }
}

void qmPlotweaveReport::WriteTitlePage(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    // Each empty field is skipped rather than written as an empty paragraph. The page break
    // follows in any case, even when all three fields are empty.
    const wxString name = document->GetProjectName();
    if (!name.empty())
        WriteStyledParagraph(out, kind, flags, wxS("PW Title"), name);
    const wxString copyright = document->GetProjectCopyright();
    if (!copyright.empty())
        WriteStyledParagraph(out, kind, flags, wxS("PW Author"), copyright);
    const wxString address = document->GetProjectAuthorAddress();
    if (!address.empty())
        WriteStyledParagraph(out, kind, flags, wxS("PW Address"), address);
    PageBreak(out, kind, flags);
}

void qmPlotweaveReport::WriteProjectDescription(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    // An empty description writes no paragraph, but the page break is still requested.
    const wxString description = document->GetProjectDescription();
    if (!description.empty())
        WriteStyledParagraph(out, kind, flags, ElementBodyStyle(wxS("Show Project Description")), description);
    PageBreak(out, kind, flags);
}

// Lists the tracks of each selected sheet, taking them from the sheet's first level only.
// WriteTrackColumns likewise carries one track index down through the levels.
void qmPlotweaveReport::WriteTrackDescriptions(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    const wxString element = wxS("Show Rozudivid Descriptions");
    const wxString body = ElementBodyStyle(element);
    WriteStyledParagraph(out, kind, flags, ElementHeadingStyle(element), _("Rozudivids"));
    const qmPlotweaveSheets& sheets = document->GetSheets();
    for (qmPlotweaveSheetList::compatibility_iterator node = sheets.GetSheets().GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveSheet* sheet = node->GetData();
        if (!document->GetComponentSelection().IsSheetSelected(sheet->GetName()))
            continue;
        // The count covers all sheets of the document, not just the selected ones, so with two
        // sheets and one of them selected the subheading still names the sheet.
        if (sheets.GetCount() > 1)
            WriteStyledParagraph(out, kind, flags, ElementSubheadingStyle(element), _("Sheet ") + sheet->GetName());
        // A sheet without levels gives null here, and the loop condition tests it before asking
        // for the track count.
        qmPlotweaveLevel* first = sheet->GetFirstLevel();
        for (int t = 0; first && t < first->GetTrackCount(); t++)
        {
            qmPlotweaveTrack* track = first->GetTrack(t);
            if (!TrackCounts(document, sheet, track))
                continue;
            // Written piece by piece instead of with WriteStyledParagraph because a bold name and
            // a plain description share one paragraph, as in "Name: description". The End calls
            // mirror the Begin calls in reverse order and must get the same style name.
            BeginStyle(out, kind, flags, body);
            BeginParagraph(out, kind, flags);
            WriteBoldLabel(out, kind, flags, track->GetName());
            if (!track->GetDescription().empty())
                WriteText(out, kind, flags, wxS(": ") + track->GetDescription());
            EndParagraph(out, kind, flags);
            EndStyle(out, kind, flags, body);
        }
    }
}

namespace
{
// The null recordName does two things in FrontMatterWriteTable: no subheading is written, and the
// loop stops after the first record.
const FrontMatterTable FrontMatterStory = { wxS("Show Story Details"), wxS("Story"), nullptr,
                                            { wxS("story"), wxS("story-name") } };
const FrontMatterTable FrontMatterCharacters = { wxS("Show Character Profiles"), wxS("Characters"),
                                                 &qmPlotweaveDocument::GetCharacterName,
                                                 { wxS("character-name"), nullptr } };
const FrontMatterTable FrontMatterLocations = { wxS("Show Location Profiles"), wxS("Locations"),
                                                &qmPlotweaveDocument::GetLocationName,
                                                { wxS("location-name"), nullptr } };

bool FrontMatterIsSkipped(const FrontMatterTable& table, const wxString& name)
{
    // Compares text with text: name is a wxString, so == looks at the characters and not at the
    // pointer.
    for (const wxChar* skipped : table.skipped)
        if (skipped && name == skipped)
            return true;
    return false;
}
} // namespace

// The shared pattern of the three built-in tables; false when the table was not written.
static bool FrontMatterWriteTable(qmPlotweaveReport& report, wxString& out, int kind, int flags,
                                  qmPlotweaveDocument* document, const FrontMatterTable& table,
                                  const qmObjectsTable& records, const wxString& heading, const wxString& headingStyle,
                                  const wxString& subheadingStyle, const wxString& bodyStyle)
{
    // The schema is looked up before anything is written, so a false result means that out is
    // unchanged. A table with a schema but no records still gets its heading and answers true.
    const wbSchema* schema = document->FindSchema(table.table);
    if (!schema)
        return false;
    report.BeginStyle(out, kind, flags, headingStyle);
    report.BeginParagraph(out, kind, flags);
    report.WriteText(out, kind, flags, heading);
    report.EndParagraph(out, kind, flags);
    report.EndStyle(out, kind, flags, headingStyle);
    for (wxList::compatibility_iterator node = records.GetRecords().GetFirst(); node; node = node->GetNext())
    {
        // wxList hands back plain wxObject pointers and the cast is not checked, so the table
        // passed in must hold only qmObjectWithProperties records.
        const auto* record = static_cast<const qmObjectWithProperties*>(node->GetData());
        if (table.recordName)
        {
            report.BeginStyle(out, kind, flags, subheadingStyle);
            report.BeginParagraph(out, kind, flags);
            report.WriteText(out, kind, flags, table.recordName(record));
            report.EndParagraph(out, kind, flags);
            report.EndStyle(out, kind, flags, subheadingStyle);
        }
        const pvProperties& properties = record->GetProperties();
        for (size_t i = 0; i < properties.GetCount(); i++)
        {
            const pvProperty* property = properties.GetProperty(i);
            const wxString name = property->GetName();
            // Empty values are dropped so that a half-filled record does not leave labels with
            // nothing after them.
            if (FrontMatterIsSkipped(table, name) || property->GetValueString().empty())
                continue;
            // A property that has no column in the schema is still written; type 1 is then passed
            // for it.
            const wbColumnDefinition* column = schema->GetColumns().FindColumn(name);
            report.WriteProperty(out, kind, flags, table.table, schema->GetColumnDisplayName(name),
                                 property->GetVariant(), column ? column->GetType() : 1, bodyStyle);
        }
        // The story has one record that counts.
        if (!table.recordName)
            break;
    }
    return true;
}

void qmPlotweaveReport::WriteStoryDetails(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    // The selection is asked by table name here, because the last argument of ComponentCounts is
    // false.
    const FrontMatterTable& table = FrontMatterStory;
    if (!ComponentCounts(document, table.element, table.table, false))
        return;
    FrontMatterWriteTable(*this, out, kind, flags, document, table, document->GetStoryTable(), _("Story details"),
                          ElementHeadingStyle(table.element), ElementSubheadingStyle(table.element),
                          ElementBodyStyle(table.element));
}

void qmPlotweaveReport::WriteCharacterProfiles(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    const FrontMatterTable& table = FrontMatterCharacters;
    if (!ComponentCounts(document, table.element, table.table, false))
        return;
    FrontMatterWriteTable(*this, out, kind, flags, document, table, document->GetCharactersTable(),
                          _("Character profiles"), ElementHeadingStyle(table.element),
                          ElementSubheadingStyle(table.element), ElementBodyStyle(table.element));
}

void qmPlotweaveReport::WriteLocationProfiles(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    const FrontMatterTable& table = FrontMatterLocations;
    if (!ComponentCounts(document, table.element, table.table, false))
        return;
    // The break depends on the result, so a missing schema does not leave an empty page. The story
    // and character writers ignore the result because they request no break.
    if (FrontMatterWriteTable(*this, out, kind, flags, document, table, document->GetLocationsTable(), _("Locations"),
                              ElementHeadingStyle(table.element), ElementSubheadingStyle(table.element),
                              ElementBodyStyle(table.element)))
        PageBreak(out, kind, flags);
}

void qmPlotweaveReport::WriteCustomTables(wxString& out, int kind, int flags, qmPlotweaveDocument* document)
{
    // This switch applies even when only some components are selected, unlike for the built-in
    // tables, where the selection then decides alone. WriteCustomTable afterwards asks
    // ComponentCounts about each name.
    if (!IsElementEnabled(wxS("Show Custom Tables")))
        return;
    wxArrayString names;
    document->GetCustomTables().GetTableNames(names, wxEmptyString);
    for (const wxString& name : names)
        WriteCustomTable(out, kind, flags, document, name);
}

void qmPlotweaveReport::WriteCustomTable(wxString& out, int kind, int flags, qmPlotweaveDocument* document,
                                         const wxString& tableName)
{
    const wxString element = wxS("Show Custom Tables");
    if (!ComponentCounts(document, element, tableName, false))
        return;
    WriteStyledParagraph(out, kind, flags, ElementHeadingStyle(element), tableName + wxS(" ") + _("records"));
    wbDatabase& database = document->GetDatabase();
    const wbSchema* schema = database.GetTableSchema(tableName);
    if (!schema)
        return;
    // The key column titles each record: its display name and value become the subheading. Without
    // a key column the records follow one another with no subheading.
    const wxString titleColumn = schema->GetKeyColumn();
    const wxString subheading = ElementSubheadingStyle(element);
    const wxString body = ElementBodyStyle(element);
    wbRecordSet records(&database, wbQuery(tableName, wbQUERY_TYPE_ALL_IN_TABLE));
    if (!records.Open())
        return;
    while (!records.IsEof())
    {
        wxVariant title;
        // The null test comes before MakeString, so a record without a key value gets no
        // subheading rather than one with a label alone.
        if (!titleColumn.empty() && records.GetValue(titleColumn, title) && !title.IsNull())
            WriteStyledParagraph(out, kind, flags, subheading,
                                 schema->GetColumnDisplayName(titleColumn) + wxS(": ") + title.MakeString());
        const wbColumnDefinitions& columns = schema->GetColumns();
        for (size_t i = 0; i < columns.GetCount(); i++)
        {
            const wbColumnDefinition* column = columns.GetColumn(i);
            // The title column is already in the subheading, so it is not repeated among the
            // values.
            if (column->GetName() == titleColumn)
                continue;
            wxVariant value;
            // Only missing and null values are dropped here, while FrontMatterWriteTable also
            // leaves out empty texts.
            if (records.GetValue(column->GetName(), value) && !value.IsNull())
                WriteProperty(out, kind, flags, tableName, schema->GetColumnDisplayName(column->GetName()), value,
                              column->GetType(), body);
        }
        // A cursor that cannot move on ends the walk.
        if (!records.MoveNext())
            break;
    }
    // Both ways out of the loop, the end of the records and a failed move, arrive here, so a
    // record set that was opened is closed again.
    records.Close();
}
