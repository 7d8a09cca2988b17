// The outline project file from its first byte to its end: the header, the document block, the story
// properties, project notes, characters, locations, tags, pockets, sheets, schemas and custom tables, and
// the older layouts the reader still takes.
#include "outline/model/projectfile.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/paths.h"
#include "foundation/text/fontcolour.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/projectrecords.h"
#include "richtext/stylerecords.h"

#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/richtext/richtextstyles.h>

#include <climits>
#include <memory>

namespace
{
// The header reader answers codePage true for this tag and false for the two other tags it takes.
// SaveToStream writes this one alone, as a four-byte length of 14 followed by the 14 characters
// with no terminator.
const char* const ProjectFileTag = "plotweave-utf8";
// Written into the header and also the limit for reading: qmReadProjectFileHeader answers "newer"
// for a version above it, so 3.0 passes and 3.1 does not. Raising it makes new files unreadable to
// a program that still holds the lower number.
const double ProjectFileVersion = 3.0;
// Goes into the document block as a record. ReadDocumentBlock has no case for that record and
// passes over it, so the layout is chosen by the header's version and not by this number.
const double ProjectFileApplicationVersion = 2.43;

} // namespace

// The counts and old-layout values the document block carries for the sections after it.
struct qmProjectFileCounts
{
    long trackCount = 0;
    // Stays at 1 when the block has no sheet-count record, so ReadSheets is then asked for one
    // sheet.
    long sheetCount = 1;
    long pocketCount = 0;
    long propertyCount = 0;
    long characterCount = 0;
    long locationCount = 0;
    long schemaCount = 0;
    long customTableCount = 0;
    long tagCount = 0;
    // This count, sectionCount and cardTypeCount are not written by WriteDocumentBlock. They stay
    // 0 for a file saved here, which turns the old-layout loops that use them into no-ops.
    long columnCount = 0;
    long sectionCount = 0;
    long cardTypeCount = 0;
    // Not a count but a value handed on to ReadSheets. WriteDocumentBlock does not write it
    // either, so a file saved here arrives with -1.
    long selectedTrack = -1;
    long projectNotesCount = 0;
};

namespace
{
// An empty path stays empty, and without a base the path is stored just as it is, not even
// normalised. ProjectFileAbsolutePath turns the stored form back on loading.
wxString ProjectFileRelativePath(const wxString& path, const wxString& base)
{
    return path.empty() || base.empty() ? path : MakeRelativePath(wxNormalisePath(path), base);
}

wxString ProjectFileAbsolutePath(const wxString& path, const wxString& base)
{
    // Normalising comes before the test for a base, so a path read without a base is still
    // normalised, which the writing side does not do in that case.
    const wxString normalised = wxNormalisePath(path);
    return normalised.empty() || base.empty() ? normalised : MakeAbsolutePath(normalised, base);
}

// A property of a record as one block: its own value record, then the end record.
bool ProjectFileWriteProperty(const pvProperty& property, qmProjectRecordWriter& writer)
{
    // The name is set on a copy of the value, because the record's own name is what the reader
    // later uses to find or create the property.
    wxVariant value = property.GetVariant();
    value.SetName(property.GetName());
    return writer.Check(WriteVariantRecord(value, writer.GetStream(), writer.GetDataStream())).End().IsOk();
}

// The number of properties is not written here. The caller must have put it in an earlier block,
// since the reader has to know how many blocks to expect before it meets the first.
bool ProjectFileWriteProperties(const pvProperties& properties, qmProjectRecordWriter& writer)
{
    for (size_t i = 0; i < properties.GetCount(); i++)
        if (!ProjectFileWriteProperty(*properties.GetProperty(i), writer))
            return false;
    return true;
}

// Reads one property block into value: the last record before the end record (version 2 and above), or a
// "property-name" and "property-value-string" pair as text (older files). False when the block broke off.
bool ProjectFileReadProperty(qmProjectRecordReader& reader, wxVariant& value, bool& found)
{
    // Cleared first so that a block without a value record is told apart from one whose value is
    // merely empty.
    found = false;
    if (!reader.IsBinary())
        return reader.ReadBlock([&](const wxVariant& record) {
            // A later record overwrites an earlier one, so the last one counts. An empty block
            // leaves found false, and the caller stores nothing for it although the block still
            // counts towards the total.
            value = record;
            found = true;
            return true;
        });
    wxString name;
    wxString text;
    const bool whole = reader.ReadBlock([&](const wxVariant& record) {
        if (record.GetName() == wxS("property-name"))
            name = qmProjectRecordString(record);
        else if (record.GetName() == wxS("property-value-string"))
            text = qmProjectRecordString(record);
        return true;
    });
    // The value comes first and the name second in this constructor. A pair that lacked its name
    // record still sets found, and the caller then drops it because its name is empty.
    value = wxVariant(text, name);
    found = true;
    return whole;
}

// count property blocks added to the set: replacing (the story record) or only when absent (table records).
bool ProjectFileReadProperties(qmProjectRecordReader& reader, long count, pvProperties& properties, bool replace)
{
    // Asked before the loop, so that a count the reader refuses fails at once and no block is read
    // for it.
    if (!reader.CountFits(count))
        return false;
    for (long i = 0; i < count; i++)
    {
        wxVariant value;
        bool found = false;
        const bool whole = ProjectFileReadProperty(reader, value, found);
        // The value is stored before the block's own result is looked at, so a property whose
        // record arrived is kept even if the block then broke off. The loading still ends with
        // false.
        if (found && !value.GetName().empty())
        {
            if (replace)
                properties.SetVariant(value);
            else
            {
                // AddProperty answers false when it does not take the property, which then has to
                // be deleted here. With two blocks of the same name the first therefore wins in a
                // table record, while in the replacing mode above the last one wins.
                pvProperty* property = new pvProperty(value);
                if (!properties.AddProperty(property))
                    delete property;
            }
        }
        if (!whole)
            return false;
    }
    return true;
}

// Writes a record as a block with its property count and then that many property blocks. How many
// records there are is left to the caller to write beforehand: in the document block for
// characters and locations, in the table's own block for custom tables.
bool ProjectFileWriteTableRecords(const qmObjectsTable& table, const char* countKey, qmProjectRecordWriter& writer)
{
    for (wxList::compatibility_iterator node = table.GetRecords().GetFirst(); node; node = node->GetNext())
    {
        // The list holds untyped objects, so this cast relies on a table containing nothing but
        // qmObjectWithProperties.
        const pvProperties& properties = static_cast<qmObjectWithProperties*>(node->GetData())->GetProperties();
        writer.Write(countKey, static_cast<long>(properties.GetCount())).End();
        if (!writer.IsOk() || !ProjectFileWriteProperties(properties, writer))
            return false;
    }
    return writer.IsOk();
}

// The counterpart of ProjectFileWriteTableRecords. It must be given the same countKey: under
// another key the count would stay 0, the property blocks would be left in the stream, and the
// next read would take them for something else.
bool ProjectFileReadTableRecords(qmProjectRecordReader& reader, long count, const char* countKey,
                                 qmObjectsTable& table)
{
    if (!reader.CountFits(count))
        return false;
    for (long i = 0; i < count; i++)
    {
        long propertyCount = 0;
        if (!reader.ReadBlock([&](const wxVariant& record) {
                if (record.GetName() == countKey)
                    qmProjectRecordLong(record, propertyCount);
                return true;
            }))
            return false;
        qmObjectWithProperties* record = new qmObjectWithProperties;
        // The record joins the table before its properties are read, so when the stream breaks off
        // the early return leaves a partly filled record in the table and not a loose object.
        table.AddRecord(record);
        if (!ProjectFileReadProperties(reader, propertyCount, record->GetProperties(), false))
            return false;
    }
    return true;
}

bool ProjectFileWriteTag(const qmCardTag& tag, qmProjectRecordWriter& writer)
{
    writer.WriteString("tag-name", tag.GetName())
        .WriteString("tag-icon-name", tag.GetIconName())
        .Write("tag-style", tag.GetStyle())
        .WriteString("tag-search-text", tag.GetSearchText())
        .Write("tag-search-options", tag.GetSearchOptions());
    // Bit 2 of the style says that the tag has a colour of its own. Style 3 has the bit and gets
    // the colour record, style 1 does not and the record is left out.
    if (tag.GetStyle() & 2)
        writer.WriteString("tag-background-colour", ColourToHexString(tag.GetColour()));
    return writer.End().IsOk();
}

// Records may come in any order, and names not listed here are passed over. A style or search
// option that is not a number matches no case and leaves the tag's present value as it was.
bool ProjectFileReadTag(qmProjectRecordReader& reader, qmCardTag& tag)
{
    return reader.ReadBlock([&tag](const wxVariant& record) {
        const wxString& name = record.GetName();
        long value = 0;
        if (name == wxS("tag-name"))
            tag.SetName(qmProjectRecordString(record));
        else if (name == wxS("tag-icon-name"))
            tag.SetIconName(qmProjectRecordString(record));
        else if (name == wxS("tag-style") && qmProjectRecordLong(record, value))
            tag.SetStyle(static_cast<int>(value));
        else if (name == wxS("tag-search-text"))
            tag.SetSearchText(qmProjectRecordString(record));
        else if (name == wxS("tag-search-options") && qmProjectRecordLong(record, value))
            tag.SetSearchOptions(static_cast<int>(value));
        else if (name == wxS("tag-background-colour"))
            tag.SetColour(HexStringToColour(qmProjectRecordString(record)));
        return true;
    });
}

// A card type of an older file becomes a tag of its name, coloured unless its colour is "default".
bool ProjectFileReadCardType(qmProjectRecordReader& reader, qmCardTagList& tags)
{
    long propertyCount = 0;
    wxString name;
    if (!reader.ReadBlock([&](const wxVariant& record) {
            if (record.GetName() == wxS("card-type-property-count"))
                qmProjectRecordLong(record, propertyCount);
            else if (record.GetName() == wxS("card-type-name"))
                name = qmProjectRecordString(record);
            return true;
        }))
        return false;
    // A temporary object that holds the properties just long enough to work out the background
    // colour. The tag made below is what stays in the document.
    qmCardType type(name);
    // The result is kept and returned at the end, so a named type still becomes a tag when its
    // property blocks break off. Reading them before the name is tested also matters: a type
    // without a name makes no tag, but its blocks must be consumed for the next type to start in
    // the right place.
    const bool whole = ProjectFileReadProperties(reader, propertyCount, type.GetProperties(), true);
    if (!name.empty())
    {
        qmCardTag* tag = new qmCardTag;
        tag->SetName(name);
        const wxString colour = type.GetBackgroundColourText();
        if (colour != "default")
        {
            // Style 2 is the bit that ProjectFileWriteTag tests, so the colour set on the next
            // line is written again when the project is saved.
            tag->SetStyle(2);
            tag->SetColour(HexStringToColour(colour));
        }
        tags.AddTag(tag);
    }
    return whole;
}

// Old card display policies: 0 and 1 show text and pictures, 2 text, 3 pictures.
long ProjectFileOldDisplayPolicy(long policy)
{
    // The results are in the present numbering, where 1 shows both, 0 text and 2 pictures. Old 3
    // thus becomes 2 and old 2 becomes 0. An unknown value such as 7 ends as text. It must be
    // applied to files below version 2.0 alone, as a present value would be changed into another
    // policy.
    switch (policy)
    {
    case 0:
    case 1:
        return 1;
    case 2:
        return 0;
    case 3:
        return 2;
    default:
        return 0;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The header

int qmReadProjectFileHeader(wxInputStream& stream, bool& codePage, double& version)
{
    // The header is consumed from the stream here, and LoadFromStream reads it again from its
    // first byte. The caller therefore has to give LoadFromStream a stream that stands at the
    // beginning.
    wxDataInputStream data(stream, wxConvUTF8);
    wxUint64 length = 0;
    // Only a file too short for the four length bytes, an empty one for example, counts as
    // unreadable. A failure after this point is answered as "not ours".
    if (!wxReadDataStreamUInt(data, 4, length))
        return qmPROJECT_HEADER_UNREADABLE;
    // The tag is read before the file is known to be ours: a long one is refused unread.
    if (length > qmPROJECT_MAX_TAG_BYTES)
        return qmPROJECT_HEADER_NOT_OURS;
    std::string bytes;
    if (!wxReadDataStreamBytes(data, static_cast<size_t>(length), bytes))
        return qmPROJECT_HEADER_NOT_OURS;
    // codePage is set once the tag is recognised, so on the other results that come before this
    // point the caller's value is untouched.
    if (bytes == ProjectFileTag)
        codePage = true;
    else if (bytes == "plotweave" || bytes == "cuetrail")
        codePage = false;
    else
        return qmPROJECT_HEADER_NOT_OURS;
    if (!wxReadExtendedReal(data, version))
        return qmPROJECT_HEADER_NOT_OURS;
    // The version has been filled in by now even when the answer is "newer", so the caller can use
    // it in either case.
    return version > ProjectFileVersion ? qmPROJECT_HEADER_NEWER : qmPROJECT_HEADER_OK;
}

// ---------------------------------------------------------------------------------------------------
// Writing

bool qmPlotweaveDocument::SaveToStream(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    // The tag is ASCII, so its UTF-8 bytes are its characters.
    const std::string tag(ProjectFileTag);
    dataStream.Write32(static_cast<wxUint32>(tag.size()));
    stream.Write(tag.data(), tag.size());
    wxWriteExtendedReal(dataStream, ProjectFileVersion);
    qmProjectRecordWriter writer(stream, dataStream);
    if (!writer.IsOk() || !WriteDocumentBlock(writer))
        return false;

    const qmObjectWithProperties* story = GetStoryRecord();
    // The tests run from left to right and stop at the first failure, so their order is the file's
    // order. Without a story record nothing is written for it, which agrees with the
    // property-count of 0 that the document block then carries.
    if ((story && !ProjectFileWriteProperties(story->GetProperties(), writer)) ||
        !m_projectNotes.WriteNotes(stream, dataStream) ||
        !ProjectFileWriteTableRecords(m_characters, "character-property-count", writer) ||
        !ProjectFileWriteTableRecords(m_locations, "location-property-count", writer))
        return false;
    for (int i = 0; i < m_cardTags.GetCount(); i++)
        if (!ProjectFileWriteTag(*m_cardTags.GetTag(i), writer))
            return false;
    if (!WriteTracks(m_pockets.GetTrackCount(), &m_pockets, stream, dataStream) || !WriteSheets(stream, dataStream))
        return false;

    wxArrayString schemaNames;
    // WriteDocumentBlock fetched the same list to write table-schema-count. Both calls have to
    // give the same names, or the reader would expect more or fewer schemas than follow.
    GetStoredSchemaNames(schemaNames);
    for (const wxString& name : schemaNames)
    {
        // An attached back end is asked first and the document's own schemas second. A name that
        // neither knows fails the saving, because the count already written promises a schema for
        // it.
        wbSchema* schema = m_database.IsAttached() ? m_database.GetSchema(name) : nullptr;
        if (!schema)
            schema = FindSchema(name);
        if (!schema || !schema->Write(stream, dataStream))
            return false;
    }
    for (wxList::compatibility_iterator node = m_customTables.GetTables().GetFirst(); node; node = node->GetNext())
    {
        const qmObjectsTable* table = static_cast<qmObjectsTable*>(node->GetData());
        // The table's heading is a block of its own, closed before the records, so the reader has
        // the record count in hand when the first record starts.
        writer.WriteString("table-name", table->GetName())
            .WriteString("table-schema-name", table->GetSchemaName())
            .Write("table-record-count", static_cast<long>(table->GetRecordCount()))
            .End();
        if (!ProjectFileWriteTableRecords(*table, "record-property-count", writer))
            return false;
    }
    return writer.IsOk() && stream.IsOk();
}

void qmPlotweaveDocument::GetStoredSchemaNames(wxArrayString& names) const
{
    // The back end lists the document's schemas, each once; without one the document lists them itself.
    wbDatabase& database = const_cast<wbDatabase&>(m_database);
    // An attached back end that cannot list its schemas is not the end of it: the document's own
    // list is then used as if none were attached.
    if (database.IsAttached() && database.GetSchemaNames(names))
        return;
    // Drops whatever a failed listing may have left in the array, so that the names below start
    // from nothing.
    names.clear();
    for (size_t i = 0; i < m_schemas.GetCount(); i++)
        if (names.Index(m_schemas.GetSchema(i)->GetName(), true) == wxNOT_FOUND)
            names.Add(m_schemas.GetSchema(i)->GetName());
}

// Collects the settings and the counts of the sections to come in a single block. A count must be
// taken from the same source that SaveToStream later loops over, as the reader relies on these
// numbers to know where a section ends.
bool qmPlotweaveDocument::WriteDocumentBlock(qmProjectRecordWriter& writer)
{
    const qmPlotweaveVisualProperties& props = m_visualProperties;
    const wxString dataDir = qmGetPlotweaveDocumentServices().GetUserDataDir();
    wxArrayString schemaNames;
    GetStoredSchemaNames(schemaNames);
    const qmObjectWithProperties* story = GetStoryRecord();

    writer.Write("application-version", ProjectFileApplicationVersion)
        .Write("card-width", props.m_cardWidth)
        .Write("card-height", props.m_cardHeight)
        .Write("card-display-policy", props.m_cardDisplayPolicy)
        .Write("card-display-match-names", props.m_matchNames)
        .WriteString("card-display-matching-names", props.GetMatchingNamesText())
        .Write("card-order-policy", props.m_cardOrderPolicy)
        .WriteString("background-style", props.m_backgroundStyle)
        .WriteString("background-colour", ColourToHexString(props.m_backgroundColour));
    // The record is an empty marker, and the picture's data follows it directly in the stream. It
    // has to come before background-filename: the reader notes that the picture was in the file
    // and then leaves the named file on disk alone.
    if (props.m_backgroundImage.Ok())
        writer.WriteString("background-image", wxEmptyString)
            .Check(props.m_backgroundImage.WriteToDataStream(writer.GetStream(), writer.GetDataStream()));
    // Stored relative to the user data directory, so that on loading it is resolved against the
    // data directory in use at that time.
    writer.WriteString("background-filename", ProjectFileRelativePath(props.m_backgroundFilename, dataDir))
        .WriteString("card-background-style", props.m_cardBackgroundStyle)
        .WriteString("card-background-colour", ColourToHexString(props.m_cardBackgroundColour));
    if (props.m_cardBackgroundImage.Ok())
        writer.WriteString("card-background-image", wxEmptyString)
            .Check(props.m_cardBackgroundImage.WriteToDataStream(writer.GetStream(), writer.GetDataStream()));
    // This run also carries the section counts. The track-count is that of the first level of the
    // first sheet, or 0 without one, and the reader acts on it for files below version 2.0 only. A
    // missing story gives a property-count of 0.
    writer.WriteString("card-background-filename", ProjectFileRelativePath(props.m_cardBackgroundFilename, dataDir))
        .WriteString("card-label-font", FontToString(props.m_cardLabelFont))
        .WriteString("track-label-font", FontToString(props.m_trackLabelFont))
        .WriteString("column-label-font", FontToString(props.m_columnLabelFont))
        .WriteString("summary-window-font", FontToString(props.m_summaryWindowFont))
        .WriteString("content-window-font", FontToString(props.m_contentWindowFont))
        .WriteString("annotation-window-font", FontToString(props.m_annotationWindowFont))
        .WriteString("card-label-colour", ColourToHexString(props.m_cardLabelColour))
        .WriteString("track-label-colour", ColourToHexString(props.m_trackLabelColour))
        .WriteString("column-label-colour", ColourToHexString(props.m_columnLabelColour))
        .Write("layout-mode", props.m_layoutMode)
        .Write("project-notes-count", m_projectNotes.GetCount())
        .Write("use-highlighting", m_useHighlighting)
        .WriteString("cache-report", m_cachedReport)
        .Write("cache-valid", m_cacheValid)
        .Write("use-html-in-content", m_useHtmlInContent)
        .Write("auto-format-script", m_autoFormatScript)
        .Write("reduce-style-dimensions", m_reduceStyleDimensions)
        .Write("style-dimension-scale", m_styleDimensionScale)
        .Write("track-count", m_sheets.GetSheet(0) && m_sheets.GetSheet(0)->GetFirstLevel()
                                  ? m_sheets.GetSheet(0)->GetFirstLevel()->GetTrackCount()
                                  : 0)
        .Write("sheet-count", m_sheets.GetCount())
        .Write("pocket-count", m_pockets.GetTrackCount())
        .Write("property-count", story ? static_cast<long>(story->GetProperties().GetCount()) : 0L)
        .Write("character-count", static_cast<long>(m_characters.GetRecordCount()))
        .Write("location-count", static_cast<long>(m_locations.GetRecordCount()))
        .Write("table-schema-count", static_cast<long>(schemaNames.size()))
        .Write("custom-table-count", static_cast<long>(m_customTables.GetCount()))
        .Write("card-tag-count", m_cardTags.GetCount())
        .Write("tag-search-mode", m_tagSearchMode)
        .Write("tag-search-options", m_tagSearchOptions)
        .WriteString("tag-search-text", m_tagSearchText)
        .WriteList("tag-search-active-tags", m_activeTags)
        .Write("show-navigator", m_showNavigator);
    // As with the pictures, a marker record is followed at once by the data. A document without a
    // style sheet writes no marker, and the reader then leaves its own sheet as it is.
    if (m_styleSheet)
        writer.WriteString("style-sheet", wxEmptyString)
            .Check(WriteStyleSheet(m_styleSheet, writer.GetStream(), writer.GetDataStream()));
    // None of the writes above is tested on its own. The outcome of the whole block is judged
    // here, once, after the end record.
    return writer.End().IsOk();
}

// ---------------------------------------------------------------------------------------------------
// Reading

bool qmPlotweaveDocument::LoadFromStream(wxInputStream& stream, wxDataInputStream& dataStream, bool codePage)
{
    m_projectNotes.Clear();
    wxUint64 tagLength = 0;
    std::string tag;
    double version = 0.0;
    // The tag is read to get past it and is not compared again. Which tag it was reaches this
    // method as codePage, and the length limit is repeated so that a wrong length is not used to
    // read a huge tag.
    if (!wxReadDataStreamUInt(dataStream, 4, tagLength) || tagLength > qmPROJECT_MAX_TAG_BYTES ||
        !wxReadDataStreamBytes(dataStream, static_cast<size_t>(tagLength), tag) ||
        !wxReadExtendedReal(dataStream, version))
        return false;
    m_fileVersion = version;
    // Decides between the two layouts for everything that follows: 1.9 is read as the old one, 2.0
    // already as the present one.
    const bool binary = version < 2.0;
    qmProjectFileReading reading(binary, codePage);
    // Published for the time of the reading alone. The object lives on this method's stack, so the
    // member must be null again before the method returns, on failure as well as on success. That
    // is why the result is held in a variable.
    m_reading = &reading;
    qmProjectRecordReader reader(stream, dataStream, binary, codePage);
    const bool whole = ReadProjectSections(reader);
    m_reading = nullptr;
    return whole;
}

// Walks through the sections in file order, steered by the counts from the document block. A false
// result stops at once and undoes nothing: what was read up to there stays in the document.
bool qmPlotweaveDocument::ReadProjectSections(qmProjectRecordReader& reader)
{
    qmProjectFileCounts counts;
    if (!ReadDocumentBlock(reader, counts))
        return false;
    wxInputStream& stream = reader.GetStream();
    wxDataInputStream& data = reader.GetDataStream();
    const bool codePage = reader.GetCodePage();
    // The document must already have a first sheet with a first level before loading starts, since
    // old tracks, columns and sections are put straight into that level.
    qmPlotweaveLevel* firstLevel = m_sheets.GetSheet(0)->GetFirstLevel();

    // In the old layout the tracks follow the document block directly. The count is held against
    // INT_MAX before the cast, because where long is wider than int a larger number would turn
    // into a different one.
    if (reader.IsBinary() && (counts.trackCount > INT_MAX ||
                              !ReadTracks(static_cast<int>(counts.trackCount), firstLevel, stream, data, codePage)))
        return false;
    // Called for both layouts. With both counts at 0 it reads nothing and leaves the level's
    // columns alone.
    if (!ReadOldColumns(reader, counts.columnCount, counts.sectionCount))
        return false;
    // The properties read next need a record to go into. One made here starts with a default name,
    // which a story-name property from the file replaces, and it remains even when the file has no
    // story properties at all.
    if (!GetStoryRecord())
    {
        qmObjectWithProperties* story = new qmObjectWithProperties;
        story->SetProperty("story-name", wxVariant("story"));
        m_story.AddRecord(story);
    }
    if (!ProjectFileReadProperties(reader, counts.propertyCount, GetStoryRecord()->GetProperties(), true))
        return false;
    // The count is cut to INT_MAX before the cast so that it cannot change its value or sign on
    // the way to ReadNotes.
    if (!reader.CountFits(counts.projectNotesCount) ||
        !m_projectNotes.ReadNotes(stream, data, static_cast<int>(wxMin(counts.projectNotesCount, long(INT_MAX)))))
        return false;
    if (!ProjectFileReadTableRecords(reader, counts.characterCount, "character-property-count", m_characters) ||
        !ProjectFileReadTableRecords(reader, counts.locationCount, "location-property-count", m_locations))
        return false;

    // Tags that cards of an older file made from their icons go too: the file's own list replaces them.
    m_cardTags.Clear();
    m_searchRevision++;
    // An old file lists card types where a present one lists tags, at the same place in the
    // stream. Either way the result ends up in m_cardTags.
    const long tagCount = reader.IsBinary() ? counts.cardTypeCount : counts.tagCount;
    if (!reader.CountFits(tagCount))
        return false;
    for (long i = 0; i < tagCount; i++)
    {
        if (reader.IsBinary())
        {
            if (!ProjectFileReadCardType(reader, m_cardTags))
                return false;
            continue;
        }
        qmCardTag* tag = new qmCardTag;
        // Added before it is read, like the table records, so the early return below does not
        // leave the tag without an owner.
        m_cardTags.AddTag(tag);
        if (!ProjectFileReadTag(reader, *tag))
            return false;
    }

    // Pockets are stored as tracks and go through the same reader as the tracks of a level, with
    // the pockets object in the level's place.
    if (counts.pocketCount > INT_MAX ||
        !ReadTracks(static_cast<int>(counts.pocketCount), &m_pockets, stream, data, codePage))
        return false;
    // A file without pockets still gives the document one to put cards in. Its name is translated
    // for the present user, and it needs a new id because none came from a file.
    if (counts.pocketCount == 0)
    {
        qmPlotweaveTrack* scraps = new qmPlotweaveTrack;
        scraps->SetName(_("Scraps"));
        scraps->AssignNewId();
        m_pockets.AddTrack(scraps);
    }

    // An old file ends after the pockets. It has no sheets, schemas or custom tables to read, so
    // its single level is rebuilt into the present structure and the loading is complete.
    if (reader.IsBinary())
    {
        ConvertOldLayout();
        return true;
    }
    // The order of these tests is the reading order as well, and each later section is tried only
    // when the earlier ones succeeded.
    return counts.sheetCount <= INT_MAX &&
           ReadSheets(static_cast<int>(counts.sheetCount), static_cast<int>(counts.selectedTrack), stream, data,
                      codePage) &&
           ReadStoredSchemas(reader, counts.schemaCount) && ReadCustomTables(reader, counts.customTableCount);
}

// Takes the records in whatever order they come, with one exception: a picture must precede its
// filename. Settings go straight into the document, while the counts go to the caller for the
// later sections. Returning false from the callback makes the block fail.
bool qmPlotweaveDocument::ReadDocumentBlock(qmProjectRecordReader& reader, qmProjectFileCounts& counts)
{
    qmPlotweaveVisualProperties& props = m_visualProperties;
    const wxString dataDir = qmGetPlotweaveDocumentServices().GetUserDataDir();
    const bool binary = reader.IsBinary();
    // These remember, from one record to the next, whether a picture came inside the file. If it
    // did, the filename record just stores the path and does not load the picture from disk.
    bool backgroundRead = false;
    bool cardBackgroundRead = false;
    return reader.ReadBlock([&](const wxVariant& record) {
        const wxString& name = record.GetName();
        const wxString text = qmProjectRecordString(record);
        long value = 0;
        const bool isLong = qmProjectRecordLong(record, value);
        // Counts and old-layout values.
        struct
        {
            const char* key;
            long* target;
        } const countKeys[] = {{"track-count", &counts.trackCount},
                               {"sheet-count", &counts.sheetCount},
                               {"pocket-count", &counts.pocketCount},
                               {"property-count", &counts.propertyCount},
                               {"character-count", &counts.characterCount},
                               {"location-count", &counts.locationCount},
                               {"table-schema-count", &counts.schemaCount},
                               {"custom-table-count", &counts.customTableCount},
                               {"card-tag-count", &counts.tagCount},
                               {"column-count", &counts.columnCount},
                               {"section-count", &counts.sectionCount},
                               {"card-type-count", &counts.cardTypeCount},
                               {"selected-track", &counts.selectedTrack},
                               {"project-notes-count", &counts.projectNotesCount}};
        // A count key ends the callback here whether or not its value is a number. A track-count
        // that came as text therefore leaves the default 0 in place and is not tried against the
        // settings below.
        for (const auto& key : countKeys)
            if (name == key.key)
            {
                if (isLong)
                    *key.target = value;
                return true;
            }

        // Number settings are tested together with isLong, so a record of the wrong type falls
        // through to the end and the present value stays. The display policy depends on the layout
        // too: a stored 3 becomes 2 from an old file and stays 3 from a present one.
        if (name == wxS("card-width") && isLong)
            props.m_cardWidth = static_cast<int>(value);
        else if (name == wxS("card-height") && isLong)
            props.m_cardHeight = static_cast<int>(value);
        else if (name == wxS("card-display-policy") && isLong)
            props.m_cardDisplayPolicy = static_cast<int>(binary ? ProjectFileOldDisplayPolicy(value) : value);
        else if (name == wxS("card-display-match-names"))
            props.m_matchNames = qmProjectRecordBool(record);
        else if (name == wxS("card-display-matching-names"))
            props.SetMatchingNamesText(text);
        else if (name == wxS("card-order-policy") && isLong)
            props.m_cardOrderPolicy = static_cast<int>(value);
        else if (name == wxS("background-style"))
            props.m_backgroundStyle = text;
        else if (name == wxS("background-colour"))
            props.m_backgroundColour = HexStringToColour(text);
        else if (name == wxS("background-image"))
        {
            backgroundRead = true;
            // The picture's data stands right behind the marker, so it has to be taken out now, or
            // the next record would be read from the middle of it.
            props.m_backgroundImage.ReadFromDataStream(reader.GetStream(), reader.GetDataStream());
            // A damaged stream ends the loading, as the place of the next record is lost. Data
            // that was read whole but is not a picture is merely dropped by the test below, and
            // the rest of the block goes on.
            if (wxIsDataStreamDamaged(reader.GetDataStream()))
                return false;
            if (!props.LoadBackgroundFromBlock(false))
                props.m_backgroundImage.Clear();
        }
        else if (name == wxS("background-filename"))
        {
            props.m_backgroundFilename = ProjectFileAbsolutePath(text, dataDir);
            // The file's bytes go into the project only when they are a picture.
            if (!backgroundRead && !props.LoadBackgroundImage(false))
                props.m_backgroundImage.Clear();
        }
        else if (name == wxS("card-background-style"))
            props.m_cardBackgroundStyle = text;
        else if (name == wxS("card-background-colour"))
            props.m_cardBackgroundColour = HexStringToColour(text);
        else if (name == wxS("card-background-image"))
        {
            // Has its own flag, so a background picture inside the file does not keep the card
            // background from being loaded by its filename, or the other way round.
            cardBackgroundRead = true;
            props.m_cardBackgroundImage.ReadFromDataStream(reader.GetStream(), reader.GetDataStream());
            if (wxIsDataStreamDamaged(reader.GetDataStream()))
                return false;
            if (!props.LoadCardBackgroundFromBlock(false))
                props.m_cardBackgroundImage.Clear();
        }
        else if (name == wxS("card-background-filename"))
        {
            props.m_cardBackgroundFilename = ProjectFileAbsolutePath(text, dataDir);
            if (!cardBackgroundRead && !props.LoadCardBackgroundImage(false))
                props.m_cardBackgroundImage.Clear();
        }
        else if (name == wxS("card-label-font"))
            props.m_cardLabelFont = StringToFont(text);
        else if (name == wxS("track-label-font"))
            props.m_trackLabelFont = StringToFont(text);
        else if (name == wxS("column-label-font"))
            props.m_columnLabelFont = StringToFont(text);
        else if (name == wxS("summary-window-font"))
            props.m_summaryWindowFont = StringToFont(text);
        else if (name == wxS("content-window-font"))
            props.m_contentWindowFont = StringToFont(text);
        else if (name == wxS("annotation-window-font"))
            props.m_annotationWindowFont = StringToFont(text);
        else if (name == wxS("edit-window-font"))
            props.m_summaryWindowFont = props.m_contentWindowFont = props.m_annotationWindowFont = StringToFont(text);
        else if (name == wxS("card-label-colour"))
            props.m_cardLabelColour = HexStringToColour(text);
        else if (name == wxS("track-label-colour"))
            props.m_trackLabelColour = HexStringToColour(text);
        else if (name == wxS("column-label-colour"))
            props.m_columnLabelColour = HexStringToColour(text);
        else if (name == wxS("layout-mode") && isLong)
            props.m_layoutMode = static_cast<int>(value);
        else if (name == wxS("use-highlighting"))
        {
            m_useHighlighting = qmProjectRecordBool(record);
            // In an old file this one record sets both options. An auto-format-script record that
            // comes after it would still have the last word.
            if (binary)
                m_autoFormatScript = m_useHighlighting;
        }
        else if (name == wxS("cache-report"))
            m_cachedReport = text;
        else if (name == wxS("cache-valid"))
            m_cacheValid = qmProjectRecordBool(record);
        else if (name == wxS("use-html-in-content"))
            m_useHtmlInContent = qmProjectRecordBool(record);
        else if (name == wxS("auto-format-script"))
            m_autoFormatScript = qmProjectRecordBool(record);
        else if (name == wxS("reduce-style-dimensions"))
            m_reduceStyleDimensions = qmProjectRecordBool(record);
        else if (name == wxS("style-dimension-scale") && isLong)
            m_styleDimensionScale = static_cast<int>(value);
        else if (name == wxS("tag-search-mode") && isLong)
            SetTagSearchMode(static_cast<int>(value));
        else if (name == wxS("tag-search-options") && isLong)
            SetTagSearchOptions(static_cast<int>(value));
        else if (name == wxS("tag-search-text"))
            SetTagSearchText(text);
        else if (name == wxS("tag-search-active-tags"))
            SetActiveTags(qmProjectRecordList(record));
        else if (name == wxS("show-navigator"))
            m_showNavigator = qmProjectRecordBool(record);
        else if (name == wxS("style-sheet"))
        {
            // A sheet that already exists is emptied and filled again instead of being replaced,
            // so pointers to it held elsewhere stay valid.
            if (!m_styleSheet)
                m_styleSheet = new wxRichTextStyleSheet;
            m_styleSheet->DeleteStyles();
            // The result is returned directly, because after a style sheet that broke off the
            // stream no longer stands at a record.
            return ReadStyleSheet(m_styleSheet, reader.GetStream(), reader.GetBinaryDataStream(), true);
        }
        else if (name == wxS("name"))
            SetProjectName(text);
        else if (name == wxS("description"))
            SetProjectDescription(text);
        else if (name == wxS("copyright"))
            SetProjectCopyright(text);
        else if (name == wxS("author"))
            SetProjectAuthor(text);
        else if (name == wxS("address"))
            SetProjectAuthorAddress(text);
        else if (name == wxS("current-column") && isLong)
            m_currentColumn = static_cast<int>(value);
        else if (name == wxS("text"))
        {
            // The old single text becomes the project note called "Notes". Pairs of line breaks
            // are halved, so two in a row become one and four become two.
            wxString note = text;
            note.Replace("\n\n", "\n");
            SetProjectNote("Notes", note);
        }
        // Names without a case above end here too and are passed over, which lets a file carry
        // records this reader does not know.
        return true;
    });
}

bool qmPlotweaveDocument::ReadOldColumns(qmProjectRecordReader& reader, long columnCount, long sectionCount)
{
    qmPlotweaveLevel* level = m_sheets.GetSheet(0)->GetFirstLevel();
    // This is a number of columns, so the maximum itself is allowed. The column of a section
    // further down is an index and must stay below it.
    if (columnCount > qmPROJECT_MAX_COLUMN || !reader.CountFits(columnCount))
        return false;
    qmPlotweaveColumns& columns = level->GetColumns();
    for (long i = 0; i < columnCount; i++)
        if (!reader.ReadBlock([&](const wxVariant& record) {
                if (record.GetName() == wxS("label"))
                    columns.SetColumnLabel(static_cast<int>(i), qmProjectRecordString(record));
                return true;
            }))
            return false;
    // Left out for 0, so that a file without a column list keeps the number of columns the level
    // already has.
    if (columnCount > 0)
        columns.SetCount(static_cast<int>(columnCount));
    if (!reader.CountFits(sectionCount))
        return false;
    for (long i = 0; i < sectionCount; i++)
    {
        wxString label;
        // A section whose block names no column starts at the first one.
        long column = 0;
        if (!reader.ReadBlock([&](const wxVariant& record) {
                if (record.GetName() == wxS("label"))
                    label = qmProjectRecordString(record);
                else if (record.GetName() == wxS("column"))
                    qmProjectRecordLong(record, column);
                return true;
            }))
            return false;
        if (column < 0 || column >= qmPROJECT_MAX_COLUMN)
            return false;
        level->GetScriptSections().AddSection(new qmScriptSection(label, static_cast<int>(column)));
    }
    return true;
}

// Turns the single level of an old file into what the present structure expects. Without script
// sections the level stays as it is and just gets the one-level definition. With them a second
// level is put above it, whose columns span the old columns.
void qmPlotweaveDocument::ConvertOldLayout()
{
    qmPlotweaveSheet* sheet = m_sheets.GetSheet(0);
    qmPlotweaveLevel* old = sheet->GetFirstLevel();
    const qmScriptSections& sections = old->GetScriptSections();
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    if (sections.GetCount() == 0)
    {
        services.GetStandardStructureDefinition(0, sheet->GetStructureDefinition());
        return;
    }
    services.GetStandardStructureDefinition(1, sheet->GetStructureDefinition());
    // The script sections become the columns of a new top level above the old one.
    qmPlotweaveLevel* top = new qmPlotweaveLevel(sheet, 0);
    // The new level gets the old one's tracks, while its columns are made from the sections below.
    top->CopyTracks(*old);
    const int oldColumns = old->GetColumns().GetCount();
    int index = 0;
    for (qmScriptSectionList::compatibility_iterator node = sections.GetSections().GetFirst(); node;
         node = node->GetNext(), index++)
    {
        const qmScriptSection* section = node->GetData();
        // A section reaches to the column before the next one starts, and the last to the end of
        // the level. Sections at 0, 4 and 9 over 12 columns give 0 to 3, 4 to 8 and 9 to 11. This
        // relies on the sections being in column order. Columns before the first section belong to
        // no range.
        const int high = node->GetNext() ? node->GetNext()->GetData()->GetColumn() - 1 : oldColumns - 1;
        top->GetColumns().SetColumnLabel(index, section->GetName());
        top->GetColumns().SetColumnRange(index, qmColumnRange(section->GetColumn(), high));
    }
    // After the loop index equals the number of sections, which is the number of columns labelled
    // above.
    top->GetColumns().SetCount(index);
    // Must wait until the loop is done, because sections refers to this very list. The sections
    // now live on as columns of the top level.
    old->GetScriptSections().Clear();
    // The old level takes number 1 before the new one, made with number 0, is inserted in front,
    // so the numbers agree with the positions.
    old->SetLevelNumber(1);
    sheet->InsertLevel(top, 0);
    // Loading may happen before a view exists, and then there is no current level to move.
    if (GetFirstView())
        services.SetViewCurrentLevel(this, top);
}

bool qmPlotweaveDocument::ReadStoredSchemas(qmProjectRecordReader& reader, long count)
{
    if (!reader.CountFits(count))
        return false;
    for (long i = 0; i < count; i++)
    {
        // Held by the smart pointer so that it is freed after a failed read and after being copied
        // into a schema already present. It is released only when the document's list takes it
        // over.
        std::unique_ptr<wbSchema> schema(new wbSchema);
        if (!schema->Read(reader.GetStream(), reader.GetDataStream()))
            return false;
        // A stored schema of a built-in's name replaces its definition where the built-in stands.
        if (wbSchema* present = m_schemas.FindSchema(schema->GetName()))
            present->Copy(*schema);
        else
            m_schemas.AddSchema(schema.release());
    }
    return true;
}

bool qmPlotweaveDocument::ReadCustomTables(qmProjectRecordReader& reader, long count)
{
    // Cleared before the count is checked, so tables from an earlier state do not remain even when
    // the count is refused.
    m_customTables.Clear();
    if (!reader.CountFits(count))
        return false;
    for (long i = 0; i < count; i++)
    {
        qmObjectsTable* table = new qmObjectsTable;
        // In the document's list from the start, so a table whose heading or records break off is
        // left there partly read, as with the records in ProjectFileReadTableRecords.
        m_customTables.AddTable(table);
        // Stays 0 when the heading has no record count, and the table is then read as empty.
        long recordCount = 0;
        if (!reader.ReadBlock([&](const wxVariant& record) {
                if (record.GetName() == wxS("table-name"))
                    table->SetName(qmProjectRecordString(record));
                else if (record.GetName() == wxS("table-schema-name"))
                    table->SetSchemaName(qmProjectRecordString(record));
                else if (record.GetName() == wxS("table-record-count"))
                    qmProjectRecordLong(record, recordCount);
                return true;
            }))
            return false;
        if (!ProjectFileReadTableRecords(reader, recordCount, "record-property-count", *table))
            return false;
    }
    return true;
}
