// The document's tables: finding them, the names of characters, the project's properties in the story
// record, the header of a record form and the running word totals of the card statistics.
#include "outline/model/document.h"

#include "foundation/text/fontcolour.h"
#include "foundation/text/textescapes.h"
#include "recorddb/tableview.h"

#include <wx/html/htmlwin.h>

#include <wx/intl.h>
#include <wx/window.h>

#include <unordered_set>

namespace
{
// GetTable compares with the same three names and returns the member for each, so a further
// built-in table needs an entry here and a branch there.
const char* const DocumentTablesBuiltIn[] = {"Characters", "Locations", "Story"};

// A null record reads as empty text, which lets the name getters below take the result of a failed
// search directly.
wxString DocumentTablesRecordText(const qmObjectWithProperties* record, const char* name)
{
    return record ? record->GetProperties().GetPropertyString(name) : wxString();
}

// A missing record set, a column that cannot be read and a null value all come out as empty text,
// so header titles can be put together without tests of their own.
wxString DocumentTablesRecordSetText(wbRecordSet* recordSet, const wxString& column)
{
    wxVariant value;
    if (!recordSet || !recordSet->GetValue(column, value) || value.IsNull())
        return wxString();
    return value.MakeString();
}
} // namespace

// Appends to the array without clearing it, built-in names first. An empty schema name lets
// everything through; otherwise a built-in table passes when its own name equals the schema name,
// so "Locations" adds that table and then whatever custom tables match.
void qmPlotweaveDocument::GetTableNames(wxArrayString& names, const wxString& schemaName) const
{
    for (const char* name : DocumentTablesBuiltIn)
        if (schemaName.empty() || schemaName == name)
            names.Add(name);
    m_customTables.GetTableNames(names, schemaName);
}

// The built-in names are tested first, so a custom table with one of them could not be reached
// from here. The result points into the document and must not be deleted by the caller; it can be
// null for an unknown name.
qmObjectsTable* qmPlotweaveDocument::GetTable(const wxString& name)
{
    if (name == wxS("Characters"))
        return &m_characters;
    if (name == wxS("Locations"))
        return &m_locations;
    if (name == wxS("Story"))
        return &m_story;
    return m_customTables.FindTable(name);
}

// The comparison is exact, case included: "story" is not a built-in name.
bool qmPlotweaveDocument::IsBuiltInTableName(const wxString& name)
{
    for (const char* builtIn : DocumentTablesBuiltIn)
        if (name == builtIn)
            return true;
    return false;
}

wxString qmPlotweaveDocument::GetCharacterName(const qmObjectWithProperties* record)
{
    return DocumentTablesRecordText(record, "character-name");
}

wxString qmPlotweaveDocument::GetCharacterLastName(const qmObjectWithProperties* record)
{
    return DocumentTablesRecordText(record, "character-name-last");
}

// The blank is added only between two non-empty parts, so a character with just one of the names
// gets no stray blank at either end.
wxString qmPlotweaveDocument::GetCharacterFullName(const qmObjectWithProperties* record)
{
    const wxString first = GetCharacterName(record);
    const wxString last = GetCharacterLastName(record);
    if (first.empty())
        return last;
    if (last.empty())
        return first;
    return first + " " + last;
}

wxString qmPlotweaveDocument::GetLocationName(const qmObjectWithProperties* record)
{
    return DocumentTablesRecordText(record, "location-name");
}

wxString qmPlotweaveDocument::GetStoryName(const qmObjectWithProperties* record)
{
    return DocumentTablesRecordText(record, "story-name");
}

// Splits at the first blank: "Anna Maria Bell" gives "Anna" and the last name "Maria Bell". The
// first name alone decides whether the character exists, so "Anna Bell" is refused with false
// while an "Anna Stone" is in the table.
bool qmPlotweaveDocument::AddCharacterByName(const wxString& fullName)
{
    const int blank = fullName.Find(' ');
    const wxString first = blank == wxNOT_FOUND ? fullName : fullName.Left(blank);
    if (m_characters.FindRecordByProperty("character-name", first))
        return false;
    qmObjectWithProperties* record = new qmObjectWithProperties;
    record->SetProperty("character-name", wxVariant(first));
    // Without a blank the last-name property is not set at all, and it reads back as empty text.
    if (blank != wxNOT_FOUND)
        record->SetProperty("character-name-last", wxVariant(fullName.Mid(blank + 1)));
    m_characters.AddRecord(record);
    return true;
}

// The three arrays run in parallel: the same index means the same person in each. Character
// records come first in table order, then players who are named on cards but match no record.
void qmPlotweaveDocument::GetCharacterNames(wxArrayString& names, wxArrayString& lastNames,
                                            wxArrayString& fullNames) const
{
    names.Clear();
    lastNames.Clear();
    fullNames.Clear();
    // Every text of the three arrays, so that a player is looked up once instead of by three scans.
    std::unordered_set<wxString> known;
    // The single place that adds a person, which keeps the arrays equally long and the set in step
    // with them.
    const auto add = [&](const wxString& name, const wxString& lastName, const wxString& fullName) {
        names.Add(name);
        lastNames.Add(lastName);
        fullNames.Add(fullName);
        known.insert(name);
        known.insert(lastName);
        known.insert(fullName);
    };
    for (wxList::compatibility_iterator node = m_characters.GetRecords().GetFirst(); node; node = node->GetNext())
    {
        const qmObjectWithProperties* record = static_cast<qmObjectWithProperties*>(node->GetData());
        add(GetCharacterName(record), GetCharacterLastName(record), GetCharacterFullName(record));
    }
    // A player matching any known first, last or full name is skipped: with a record for Anna
    // Bell, "Anna", "Bell" and "Anna Bell" add nothing. "Tom" without a record is added as name
    // and full name with an empty last name, and further cards naming Tom then find him in the
    // set.
    ForEachCard([&](qmPlotweaveSheet*, qmPlotweaveLevel*, qmPlotweaveTrack*, qmPlotweaveCard* card) {
        for (const wxString& player : card->GetPlayers())
            if (!known.count(player))
                add(player, wxString(), player);
    });
}

wxString qmPlotweaveDocument::GetStoryProperty(const wxString& name) const
{
    const qmObjectWithProperties* story = GetStoryRecord();
    return story ? story->GetProperties().GetPropertyString(name) : wxString();
}

void qmPlotweaveDocument::SetStoryProperty(const wxString& name, const wxString& text)
{
    // The story record is always there once a document is prepared; a setter never loses the value.
    if (!GetStoryRecord())
    {
        // The new record gets a story name first, then the property asked for; when that property
        // is the story name itself, the caller's text replaces the default.
        qmObjectWithProperties* story = new qmObjectWithProperties;
        story->SetProperty("story-name", wxVariant("story"));
        m_story.AddRecord(story);
    }
    GetStoryRecord()->SetProperty(name, wxVariant(text));
}

// Builds a small page with the record's title in the form's colour. When a custom table has no
// schema or its key value is empty, the method returns early and leaves html as the caller passed
// it.
void qmPlotweaveDocument::MakeRecordHeaderHtml(wxString& html, const wxString& tableName, wbRecordSet* recordSet,
                                               wxWindow* formWindow)
{
    wxString title;
    if (tableName == "Characters")
        title = DocumentTablesRecordSetText(recordSet, "character-name") + " " +
                DocumentTablesRecordSetText(recordSet, "character-name-last");
    else if (tableName == "Locations")
        title = DocumentTablesRecordSetText(recordSet, "location-name");
    else if (tableName == "Story")
        title = _("Story details");
    else
    {
        // An attached database is asked for the table's schema first; failing that, the document's
        // custom table of this name leads to it through its schema name.
        wbSchema* schema = m_database.IsAttached() ? m_database.GetTableSchema(tableName) : nullptr;
        if (!schema)
            if (const qmObjectsTable* table = m_customTables.FindTable(tableName))
                schema = FindSchema(table->GetSchemaName());
        if (!schema)
            return;
        // Tables other than the built-in ones have no known name column, so the value in the key
        // column serves as the title.
        title = DocumentTablesRecordSetText(recordSet, schema->GetKeyColumn());
        if (title.empty())
            return;
    }
    // Record text may contain characters such as & that have a meaning in HTML, so the title is
    // escaped before it goes into the page.
    EscapeXmlText(title);
    // Without a form window the page is white.
    const wxColour colour = formWindow ? formWindow->GetBackgroundColour() : *wxWHITE;
    html = wxString::Format("<HTML><BODY BGCOLOR=\"#%s\">", ColourToHexString(colour));
    html << "<FONT SIZE=+2><B>" << title << "</B><HR>" << "</FONT>" << "</BODY></HTML>";
}

void qmPlotweaveDocument::MakeRecordHeaderHtml(wbViewEvent& event)
{
    // The header window sits on the form window, whose colour the header takes.
    wxWindow* header = event.m_htmlWindow;
    // A header without a parent lends its own colour, and a null header stays null, which the
    // other overload accepts.
    wxWindow* form = header && header->GetParent() ? header->GetParent() : header;
    MakeRecordHeaderHtml(event.m_html, event.m_tableName, event.m_recordSet, form);
}

// Sums words and durations over the level from its start up to and including the card's column.
// With 100 words in row 0, column 0, 50 in row 0, column 3, 200 in row 1, column 1 and 80 in row
// 1, column 2, a card in column 2 and row 1 gives 380 for the level and 280 for the track.
void qmPlotweaveDocument::GetRunningTotals(qmPlotweaveLevel* level, qmPlotweaveCard* card, int row, int& levelWords,
                                           int& trackWords, int& levelDuration, int& trackDuration)
{
    // Cleared before the null test, so callers get zeros and not leftover values when there is no
    // level or card.
    levelWords = trackWords = levelDuration = trackDuration = 0;
    if (!level || !card)
        return;
    // Cards are walked track by track; each track's cards stand in ascending column, so a track ends its
    // contribution at the first card right of the given card's column.
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
        {
            qmPlotweaveCard* other = c->GetData();
            // Cards in the same column still count, the given card among them. The break leaves
            // only this track, and the walk goes on with the next one.
            if (other->GetColumn() > card->GetColumn())
                break;
            int words = 0;
            // Filled in by the count along with the words, but only the words enter the totals.
            int characters = 0;
            qmCountCardContent(*other, words, characters);
            levelWords += words;
            levelDuration += other->GetDuration();
            // The track totals go by the row passed in, not by the given card's own row, and these
            // cards have already been counted for the level.
            if (other->GetRow() == row)
            {
                trackWords += words;
                trackDuration += other->GetDuration();
            }
        }
}
