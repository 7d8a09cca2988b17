// The sheet, level, column, track, card and link records of the outline project file. The card record
// also stands alone: the pinboard stores the card a note carries with it, written and read without a
// document.
#include "outline/model/document.h"
#include "outline/model/projectrecords.h"

#include "foundation/files/datastreams.h"
#include "foundation/text/fontcolour.h"
#include "images/imageblock.h"
#include "values/picturevariant.h"

#include <wx/datstrm.h>
#include <wx/intl.h>

#include <climits>
#include <utility>

namespace
{
// The legacy picture a card of an older file kept of its own.
struct SheetRecordsLegacyPicture
{
    wxImageBlock block;
    // Set when the picture's bytes were read as a picture; width, height or zoom records alone
    // make no image note.
    bool read = false;
    long width = 0;
    long height = 0;
    // Stays -1 when the file has no zoom-level record, and goes into the image note like that.
    long zoom = -1;
};

// Defaults read back ("Unknown") point at the one shared copy instead of keeping a string per card.
void SheetRecordsTakeShared(qmProjectRecord& record, qmSharedText& into)
{
    wxString text;
    // Taking the text empties the record, so a record can be taken once only.
    record.TakeString(text);
    into.Set(std::move(text));
}

// A card's texts, which come as their UTF-8 bytes where those are characters only: kept as they are,
// without a wide copy on the way.
const char* const kSheetRecordsUtf8Fields[] = {"text", "dialogue", nullptr};

void SheetRecordsTakeCompact(qmProjectRecord& record, qmCompactText& into)
{
    std::string utf8;
    // Tried first, since either way of taking hands the text over. When this answers false the
    // record still holds its value, and the decoded text is taken below instead.
    if (record.TakeUtf8(utf8))
    {
        into.SetUtf8(std::move(utf8));
        return;
    }
    wxString text;
    record.TakeString(text);
    into.Set(text);
}

bool SheetRecordsWriteLink(const qmCardLink& link, qmProjectRecordWriter& writer)
{
    // Each link is a block of its own, closed by an end record. The writer remembers the first
    // failure and skips the records after it, so one check at the end covers the chain.
    return writer.Write("link-kind", link.GetKind())
        .WriteString("link-name", link.GetName())
        .WriteString("link-type", link.GetType())
        .WriteString("link-description", link.GetDescription())
        .Write("link-card-id", link.GetCardId())
        .WriteString("link-sheet-name", link.GetSheetName())
        .WriteString("link-filename", link.GetFilename())
        .End()
        .IsOk();
}

bool SheetRecordsReadLink(qmCardLink& link, qmProjectRecordReader& reader)
{
    return reader.ReadBlock([&link](const wxVariant& record) {
        const wxString& name = record.GetName();
        long value = 0;
        // The number is tested as part of the condition: a kind that is no number matches none of
        // the names below and the link keeps the kind it had.
        if (name == wxS("link-kind") && qmProjectRecordLong(record, value))
            link.SetKind(value);
        else if (name == wxS("link-name"))
            link.SetName(qmProjectRecordString(record));
        else if (name == wxS("link-type"))
            link.SetType(qmProjectRecordString(record));
        else if (name == wxS("link-description"))
            link.SetDescription(qmProjectRecordString(record));
        else if (name == wxS("link-card-id") && qmProjectRecordLong(record, value))
            link.SetCardId(value);
        else if (name == wxS("link-sheet-name"))
            link.SetSheetName(qmProjectRecordString(record));
        else if (name == wxS("link-filename"))
            link.SetFilename(qmProjectRecordString(record));
        // Names not listed above are passed over, so the result is false only when the block
        // itself broke off.
        return true;
    });
}

// The "card-icons" of an older file: each name but "<No type>" that the document has no tag for becomes a
// tag with an icon (style 1).
void SheetRecordsAddIconTags(qmPlotweaveDocument* document, const wxArrayString& names)
{
    // A card can be read without a document, and then there is no tag list to add to.
    if (!document)
        return;
    qmCardTagList& tags = document->GetCardTags();
    for (const wxString& name : names)
    {
        // The list is searched again for each name, so a name that occurs twice adds one tag:
        // "Star", "<No type>", "Star" gives a single "Star".
        if (name == wxS("<No type>") || tags.FindTag(name))
            continue;
        qmCardTag* tag = new qmCardTag;
        tag->SetName(name);
        tag->SetStyle(1);
        tags.AddTag(tag);
    }
}

// A card id read from a file. Ids that leave the counter no room above them, and negative ones, are
// replaced by fresh ids.
void SheetRecordsTakeCardId(qmPlotweaveCard& card, long id)
{
    // INT_MAX itself is refused because the counter could not go past it: 2147483646 is kept,
    // 2147483647 is replaced.
    if (id < 0 || id >= INT_MAX)
    {
        card.SetCardId(qmPlotweaveCard::NextCardId());
        return;
    }
    card.SetCardId(static_cast<int>(id));
    // Without this a card made later could be given an id that was just read.
    qmPlotweaveCard::RaiseCardIdCounter(static_cast<int>(id));
}

bool SheetRecordsWriteColumn(const qmPlotweaveColumn* column, qmProjectRecordWriter& writer)
{
    const qmPlotweaveColumn defaults;
    // A missing column is written as a default one. Leaving it out would make the blocks fewer
    // than the level-column-count written before them, and the reader would take the data that
    // follows for a column.
    const qmPlotweaveColumn& source = column ? *column : defaults;
    writer.WriteString("label", source.GetLabel()).Write("expanded", source.IsExpanded());
    // The range goes out as a pair or not at all; the reader takes the absence of both records as
    // no range.
    if (!source.GetRange().IsUnset())
        writer.Write("column-range-low", source.GetRange().GetLow()).Write("column-range-high", source.GetRange().GetHigh());
    return writer.End().IsOk();
}

bool SheetRecordsReadColumn(qmPlotweaveColumns& columns, int index, qmProjectRecordReader& reader)
{
    // The two ends come in separate records, so they are collected here and set together after the
    // block; -1 in both means the block had no range.
    long low = -1;
    long high = -1;
    const bool whole = reader.ReadBlock([&](const wxVariant& record) {
        const wxString& name = record.GetName();
        if (name == wxS("label"))
            columns.SetColumnLabel(index, qmProjectRecordString(record));
        else if (name == wxS("expanded"))
        {
            // GetColumn's result is used without a test, so the column must exist first; the block
            // may hold this record before its label or without one.
            columns.EnsureColumn(index);
            columns.GetColumn(index)->SetExpanded(qmProjectRecordBool(record));
        }
        else if (name == wxS("column-range-low"))
            qmProjectRecordLong(record, low);
        else if (name == wxS("column-range-high"))
            qmProjectRecordLong(record, high);
        return true;
    });
    // Also done when the block broke off. The caller learns of that from the result and gives up
    // the read.
    if (low != -1 || high != -1)
        columns.SetColumnRange(index, qmColumnRange(static_cast<int>(low), static_cast<int>(high)));
    return whole;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Cards

bool qmPlotweaveCard::WriteToStream(qmPlotweaveDocument* document, wxOutputStream& stream,
                                    wxDataOutputStream& dataStream)
{
    qmProjectRecordWriter writer(stream, dataStream);
    // A card without links may have no link list at all; that is written as a count of 0.
    const int linkCount = m_links ? m_links->GetCount() : 0;
    // Read through the const accessors: the mutable ones count as a change of the text.
    const qmPlotweaveCard& self = *this;
    const qmNotes& notes = self.GetNotes();
    // The layout is one block of fields, then the notes, then one block per link. ReadFromStream
    // takes them in that order, and the two counts in the first block tell it how many of each
    // follow, so a change here needs the same change there.
    writer.Write("column", m_column)
        .Write("subcolumn", m_subcolumn)
        .Write("card-id", m_cardId)
        .WriteString("location", m_location)
        .WriteText("text", m_summary)
        .WriteString("title", GetTitle())
        .WriteString("location-details", m_locationDetails)
        .WriteString("time", m_time)
        .Write("duration", m_duration)
        .WriteText("dialogue", m_content);
    // The cached text goes out only when the document calls its cache valid; a card written
    // without a document leaves it out.
    if (document && document->IsCacheValid())
        writer.WriteString("cached-content-html", GetCachedContentHtml());
    writer.WriteString("card-type", m_cardType);
    // A word count of -1 means not counted yet. Both records are then left out, and a card read
    // back keeps its own starting values for them.
    if (m_cachedWordCount != -1)
        writer.Write("cached-word-count", m_cachedWordCount).Write("cached-char-count", m_cachedCharacterCount);
    writer.Write("card-summary-cursor-position", m_summaryCursorPosition)
        .Write("card-content-cursor-position", m_contentCursorPosition)
        .WriteList("card-tags", self.GetTags())
        .WriteList("card-players", self.GetPlayers())
        .Write("card-note-count", notes.GetCount())
        .Write("card-link-count", linkCount)
        .WriteList("card-auto-paragraph-styles", GetAutoParagraphStyles())
        .WriteList("card-auto-character-styles", GetAutoCharacterStyles())
        .End();
    // The notes write to the stream past this writer, so its failure is looked at first and their
    // result is taken straight from the call.
    if (!writer.IsOk() || !notes.WriteNotes(stream, dataStream))
        return false;
    for (int i = 0; i < linkCount; i++)
        if (!SheetRecordsWriteLink(*m_links->GetLink(i), writer))
            return false;
    return writer.IsOk();
}

bool qmPlotweaveCard::ReadFromStream(qmPlotweaveDocument* document, wxInputStream& stream,
                                     wxDataInputStream& dataStream, bool codePage)
{
    // A card read without a document is taken in the typed form, as is one read while no project
    // file is being read.
    qmProjectRecordReader reader(stream, dataStream, document && document->IsReadingBinaryRecords(), codePage);
    SheetRecordsLegacyPicture picture;
    // Filled by the first block and used after it, because the notes and links follow that block's
    // end record.
    long noteCount = 0;
    long linkCount = 0;
    // A project holds many cards: their records are read straight into the fields, each text handed over
    // as it was decoded, rather than copied through a variant and a temporary on the way.
    bool whole = reader.ReadFields([&](qmProjectRecord& record) {
        // Shared by the conditions below. A record whose value is no number fails its condition,
        // matches nothing further down and is skipped with the field unchanged; a bad column, by
        // contrast, ends the read.
        long value = 0;
        if (record.Is("column"))
        {
            // A column beyond every card would make the level's column count grow to it.
            if (!record.GetLong(value) || value < 0 || value >= qmPROJECT_MAX_COLUMN)
                return false;
            // Here the value is from 0 to 99999; 100000 was already refused as damage.
            m_column = static_cast<int>(value);
        }
        else if (record.Is("subcolumn") && record.GetLong(value))
            m_subcolumn = static_cast<int>(value);
        else if (record.Is("card-id") && record.GetLong(value))
            SheetRecordsTakeCardId(*this, value);
        else if (record.Is("location"))
        {
            SheetRecordsTakeShared(record, m_location);
            // The field was filled directly and not through a setter, so the card has to be told
            // of the change here. The same holds for the other texts read this way.
            TextChanged();
        }
        else if (record.Is("text"))
        {
            SheetRecordsTakeCompact(record, m_summary);
            WordsChanged();
        }
        else if (record.Is("title"))
        {
            wxString title;
            record.TakeString(title);
            SetTitle(title);
        }
        else if (record.Is("location-details"))
        {
            SheetRecordsTakeShared(record, m_locationDetails);
            TextChanged();
            // Details in use are gathered by the document as the cards come in; an empty one is
            // not worth an entry.
            if (document && !m_locationDetails.empty())
                document->AddUsedLocationDetail(m_locationDetails);
        }
        else if (record.Is("time"))
        {
            SheetRecordsTakeShared(record, m_time);
            TextChanged();
        }
        else if (record.Is("duration") && record.GetLong(value))
            m_duration = static_cast<int>(value);
        else if (record.Is("dialogue"))
        {
            SheetRecordsTakeCompact(record, m_content);
            WordsChanged();
        }
        else if (record.Is("cached-content-html"))
        {
            wxString html;
            record.TakeString(html);
            SetCachedContentHtml(html);
        }
        else if (record.Is("card-type"))
            SheetRecordsTakeShared(record, m_cardType);
        else if (record.Is("cached-word-count") && record.GetLong(value))
            m_cachedWordCount = static_cast<int>(value);
        else if (record.Is("cached-char-count") && record.GetLong(value))
            m_cachedCharacterCount = static_cast<int>(value);
        else if (record.Is("card-summary-cursor-position") && record.GetLong(value))
            m_summaryCursorPosition = static_cast<int>(value);
        else if (record.Is("card-content-cursor-position") && record.GetLong(value))
            m_contentCursorPosition = static_cast<int>(value);
        else if (record.Is("card-tags"))
            SetTags(record.TakeList());
        else if (record.Is("card-players"))
            SetPlayers(record.TakeList());
        else if (record.Is("card-note-count"))
            record.GetLong(noteCount);
        else if (record.Is("card-link-count"))
            record.GetLong(linkCount);
        else if (record.Is("card-auto-paragraph-styles"))
            SetAutoParagraphStyles(record.TakeList());
        else if (record.Is("card-auto-character-styles"))
            SetAutoCharacterStyles(record.TakeList());
        else if (record.Is("image-width"))
            record.GetLong(picture.width);
        else if (record.Is("image-height"))
            record.GetLong(picture.height);
        else if (record.Is("zoom-level"))
            record.GetLong(picture.zoom);
        else if (record.Is("image-block") && record.GetLong(value) && value > 0)
        {
            // The picture's bytes follow the record at once; their count is checked against the input.
            picture.read = picture.block.ReadFromDataStream(stream, dataStream);
            // Only a damaged stream ends the card. Bytes that were read but made no picture leave
            // the flag false, and the card goes on without an image note.
            return !wxIsDataStreamDamaged(dataStream);
        }
        else if (record.Is("annotation"))
        {
            wxString text = record.TakeString();
            // An empty annotation makes no note.
            if (!text.empty())
            {
                // Each pair of line ends becomes one, so "a\n\nb" becomes "a\nb".
                text.Replace("\n\n", "\n");
                GetNotes().AddTextNote("Notes", text);
            }
        }
        else if (record.Is("card-icons"))
            SheetRecordsAddIconTags(document, record.TakeList());
        // Records of other names are passed over and do not count as damage.
        return true;
    }, kSheetRecordsUtf8Fields);
    // The note count must fit an int, as ReadNotes takes one; the link count is used as a long and
    // needs only the lower bound.
    if (noteCount < 0 || linkCount < 0 || noteCount > INT_MAX)
        whole = false;
    // Tried only when everything before was whole: after a failure the stream no longer stands at
    // the start of a note.
    if (whole && noteCount > 0)
        whole = reader.CountFits(noteCount) && GetNotes().ReadNotes(stream, dataStream, static_cast<int>(noteCount));
    if (whole && linkCount > 0)
    {
        // Checked before the first link is made, so a garbled count of a million with few bytes
        // left makes no links at all.
        whole = reader.CountFits(linkCount);
        for (long i = 0; whole && i < linkCount; i++)
        {
            qmCardLink* link = new qmCardLink;
            whole = SheetRecordsReadLink(*link, reader);
            // The link joins the card even when its block broke off, so the new object is not left
            // without a holder. The list is asked for with true because the card may not have one
            // yet.
            GetLinks(true)->AddLink(link);
        }
    }
    // Done after the file's own notes are read, so the old picture joins them. It does not depend
    // on the rest of the card being whole.
    if (picture.read)
    {
        wxVariant value;
        wxMakePictureVariant(value, picture.block, "Image");
        qmNotes& notes = GetNotes();
        // SetNote's answer is used as the index of the note to look up; the test below covers the
        // case that there is none.
        qmNote* note = notes.GetNote(notes.SetNote(value, qmNOTE_KIND_IMAGE));
        if (note)
        {
            note->SetKind(qmNOTE_KIND_IMAGE);
            note->SetZoom(static_cast<int>(picture.zoom));
            note->SetWidth(static_cast<int>(picture.width));
            note->SetHeight(static_cast<int>(picture.height));
        }
    }
    return whole;
}

// ---------------------------------------------------------------------------------------------------
// Tracks

bool qmPlotweaveDocument::WriteTracks(int count, qmPlotweaveLevel* level, wxOutputStream& stream,
                                      wxDataOutputStream& dataStream)
{
    // Without a level there is nothing to write, which is a success only when no tracks were asked
    // for.
    if (!level)
        return count <= 0;
    qmProjectRecordWriter writer(stream, dataStream);
    for (int i = 0; i < count; i++)
    {
        qmPlotweaveTrack* track = level->GetTrack(i);
        // The count was promised to the reader in the level's block, so a gap in the tracks fails
        // the write instead of shortening it.
        if (!track)
            return false;
        // The card count goes ahead of the cards, since the reader has no other way to know how
        // many card blocks follow. It must agree with the list walked below.
        writer.WriteString("track-name", track->GetName())
            .WriteString("track-description", track->GetDescription())
            .WriteString("track-name", track->GetName())
            .WriteString("track-colour", ColourToHexString(track->GetColour()))
            .Write("show-in-report", track->GetShowInReport())
            .Write("show-in-window", track->GetShowInWindow())
            .Write("card-count", track->GetCardCount())
            .End();
        // Each card writes through a writer of its own, which knows nothing of a failure here, so
        // this one is checked before the cards start.
        if (!writer.IsOk())
            return false;
        for (qmPlotweaveCardList::compatibility_iterator node = track->GetCards().GetFirst(); node;
             node = node->GetNext())
            if (!node->GetData()->WriteToStream(this, stream, dataStream))
                return false;
    }
    return writer.IsOk();
}

bool qmPlotweaveDocument::ReadTracks(int count, qmPlotweaveLevel* level, wxInputStream& stream,
                                     wxDataInputStream& dataStream, bool codePage)
{
    qmProjectRecordReader reader(stream, dataStream, IsReadingBinaryRecords(), codePage);
    // Refuses a negative count too, which is why ReadLevel can pass one on.
    if (!level || !reader.CountFits(count))
        return false;
    // Outside a project file read the ids are kept unique among the cards of this call.
    qmCardIdSet callIds;
    qmCardIdSet& ids = m_reading ? m_reading->GetCardIds() : callIds;
    for (int i = 0; i < count; i++)
    {
        qmPlotweaveTrack* track = new qmPlotweaveTrack;
        // The row is the track's position in the file; no record holds it.
        track->SetRow(i);
        track->AssignNewId();
        // Added before its records are read, so that a track whose block breaks off already
        // belongs to the level when the method returns.
        level->AddTrack(track);
        long cardCount = 0;
        const bool whole = reader.ReadBlock([&](const wxVariant& record) {
            const wxString& name = record.GetName();
            if (name == wxS("track-name"))
            {
                const wxString text = qmProjectRecordString(record);
                // An empty name in the file is replaced, so a track read with a name record has
                // some text to show.
                track->SetName(text.empty() ? wxString("Pocket") : text);
            }
            else if (name == wxS("track-description"))
                track->SetDescription(qmProjectRecordString(record));
            else if (name == wxS("track-colour"))
                track->SetColour(HexStringToColour(qmProjectRecordString(record)));
            else if (name == wxS("show-in-report"))
                track->SetShowInReport(qmProjectRecordBool(record));
            else if (name == wxS("show-in-window"))
                track->SetShowInWindow(qmProjectRecordBool(record));
            else if (name == wxS("card-count"))
                qmProjectRecordLong(record, cardCount);
            return true;
        });
        // The end of the block only shows that the track's fields are whole; the count they gave
        // is checked against the input before any card is made.
        if (!whole || !reader.CountFits(cardCount))
            return false;
        for (long c = 0; c < cardCount; c++)
        {
            qmPlotweaveCard* card = new qmPlotweaveCard;
            const bool cardWhole = card->ReadFromStream(this, stream, dataStream, codePage);
            // Like the track's row, the card's row is not among its records and comes from the
            // track it is read under.
            card->SetRow(i);
            // The first card with an id keeps it. A later one with the same id gets a fresh
            // number, and anything that refers to the id then means the first.
            if (!ids.Insert(card->GetCardId()))
            {
                card->SetCardId(qmPlotweaveCard::NextCardId());
                // The fresh id is entered as well, so that a card further on in the file carrying
                // that same number is noticed and renumbered in its turn.
                ids.Insert(card->GetCardId());
            }
            // Comes before the test for damage, so that a card cut off half way is held by the
            // track and not lost.
            track->AddCard(card);
            if (!cardWhole)
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Sheets and levels

bool qmPlotweaveDocument::WriteSheets(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    qmProjectRecordWriter writer(stream, dataStream);
    for (qmPlotweaveSheetList::compatibility_iterator s = m_sheets.GetSheets().GetFirst(); s; s = s->GetNext())
    {
        qmPlotweaveSheet* sheet = s->GetData();
        // Must come before the record is written, as it may change the selected track that goes
        // into it. Saving can thus change the sheet.
        sheet->FixSelectedTrack();
        writer.WriteString("sheet-name", sheet->GetName())
            .WriteString("sheet-description", sheet->GetDescription())
            .Write("sheet-level-count", sheet->GetLevelCount())
            .WriteList("sheet-default-annotations", sheet->GetDefaultAnnotations())
            .Write("sheet-selected-track", sheet->GetSelectedTrack())
            .End();
        // The structure definition sits between the sheet's block and its levels, where ReadSheets
        // expects it. Check brings its result into the writer's, so one test covers both.
        if (!writer.Check(sheet->GetStructureDefinition().Write(stream, dataStream)).IsOk())
            return false;
        for (qmPlotweaveLevelList::compatibility_iterator l = sheet->GetLevels().GetFirst(); l; l = l->GetNext())
        {
            qmPlotweaveLevel* level = l->GetData();
            const qmPlotweaveColumns& columns = level->GetColumns();
            // The track and column counts are written first because ReadLevel needs them to know
            // how many blocks follow.
            writer.Write("level-track-count", level->GetTrackCount())
                .Write("level-column-count", columns.GetCount())
                .Write("level-section-count", level->GetScriptSections().GetCount())
                .Write("level-last-edited-row", level->GetLastEditedRow())
                .Write("level-last-edited-column", level->GetLastEditedColumn())
                .Write("level-number", level->GetLevelNumber());
            // The focus card is stored by id. A level without one writes no record, and the reader
            // then leaves the focus alone.
            if (level->GetFocusCard())
                writer.Write("level-focus-card", level->GetFocusCard()->GetCardId());
            writer.End();
            // All tracks with their cards come before the columns; the reader depends on this
            // order.
            if (!writer.Check(WriteTracks(level->GetTrackCount(), level, stream, dataStream)).IsOk())
                return false;
            for (int i = 0; i < columns.GetCount(); i++)
                if (!SheetRecordsWriteColumn(columns.GetColumn(i), writer))
                    return false;
        }
    }
    return writer.IsOk();
}

bool qmPlotweaveDocument::ReadSheets(int count, int selectedTrack, wxInputStream& stream,
                                     wxDataInputStream& dataStream, bool codePage)
{
    qmProjectRecordReader reader(stream, dataStream, IsReadingBinaryRecords(), codePage);
    if (!reader.CountFits(count))
        return false;
    for (int s = 0; s < count; s++)
    {
        // A sheet the document already has is filled first, and new ones are added from there on.
        // Without this, a document that starts with a sheet would end with one more than the file
        // holds.
        qmPlotweaveSheet* sheet = s == 0 ? m_sheets.GetSheet(0) : nullptr;
        if (!sheet)
        {
            sheet = new qmPlotweaveSheet;
            m_sheets.AddSheet(sheet);
        }
        long levelCount = 0;
        bool whole = reader.ReadBlock([&](const wxVariant& record) {
            const wxString& name = record.GetName();
            long value = 0;
            if (name == wxS("sheet-name"))
                sheet->SetName(qmProjectRecordString(record));
            else if (name == wxS("sheet-description"))
                sheet->SetDescription(qmProjectRecordString(record));
            else if (name == wxS("sheet-level-count"))
                qmProjectRecordLong(record, levelCount);
            else if (name == wxS("sheet-default-annotations"))
                sheet->SetDefaultAnnotations(qmProjectRecordList(record));
            else if (name == wxS("sheet-selected-track") && qmProjectRecordLong(record, value))
                sheet->SetSelectedTrack(static_cast<int>(value));
            return true;
        });
        // The caller's choice wins over the sheet's own record, and for each sheet read; -1 leaves
        // the record's value in place.
        if (selectedTrack != -1)
            sheet->SetSelectedTrack(selectedTrack);
        if (!whole)
            return false;
        sheet->GetStructureDefinition().Read(stream, dataStream, codePage);
        // The result of reading the structure is judged by the state of the stream, which has to
        // be whole before the level count is trusted to fit the bytes left.
        if (wxIsDataStreamDamaged(dataStream) || !reader.CountFits(levelCount))
            return false;
        for (long l = 0; l < levelCount; l++)
        {
            // As with the sheets, a first level the sheet already has is filled before new ones
            // are added.
            qmPlotweaveLevel* level = l == 0 ? sheet->GetFirstLevel() : nullptr;
            if (!level)
            {
                level = new qmPlotweaveLevel(sheet, static_cast<int>(l));
                sheet->AddLevel(level);
            }
            whole = ReadLevel(level, reader);
            // Leaves the loop without returning, so that the levels read so far are still
            // renumbered below.
            if (!whole)
                break;
        }
        // The structure rules require each level's number to be its position, whatever the file says.
        sheet->RenumberLevels();
        if (!whole)
            return false;
    }
    return true;
}

bool qmPlotweaveDocument::ReadLevel(qmPlotweaveLevel* level, qmProjectRecordReader& reader)
{
    long trackCount = 0;
    long columnCount = 0;
    long focusId = -1;
    // True only when the record was there and held a number, which keeps "no focus record" apart
    // from "a focus id that names no card".
    bool hasFocus = false;
    const bool whole = reader.ReadBlock([&](const wxVariant& record) {
        const wxString& name = record.GetName();
        long value = 0;
        if (name == wxS("level-track-count"))
            qmProjectRecordLong(record, trackCount);
        else if (name == wxS("level-column-count"))
            qmProjectRecordLong(record, columnCount);
        else if (name == wxS("level-last-edited-row") && qmProjectRecordLong(record, value))
            level->SetLastEditedRow(static_cast<int>(value));
        else if (name == wxS("level-last-edited-column") && qmProjectRecordLong(record, value))
            level->SetLastEditedColumn(static_cast<int>(value));
        else if (name == wxS("level-number") && qmProjectRecordLong(record, value))
            level->SetLevelNumber(static_cast<int>(value));
        else if (name == wxS("level-focus-card"))
            hasFocus = qmProjectRecordLong(record, focusId);
        return true;
    });
    // The upper bound protects the cast to int; a negative count gets through here and is refused
    // by ReadTracks.
    if (!whole || trackCount > INT_MAX ||
        !ReadTracks(static_cast<int>(trackCount), level, reader.GetStream(), reader.GetDataStream(),
                    reader.GetCodePage()))
        return false;
    // The cards exist only once the tracks have been read, so the id cannot be looked up while the
    // block is read. An id outside the range of int clears the focus.
    if (hasFocus)
        level->SetFocusCard(focusId >= 0 && focusId <= INT_MAX ? level->FindCardById(static_cast<int>(focusId)) : nullptr);
    // Exactly 100000 columns are allowed, because the highest column a card may have is 99999. A
    // negative count is refused by CountFits.
    if (columnCount > qmPROJECT_MAX_COLUMN || !reader.CountFits(columnCount))
        return false;
    qmPlotweaveColumns& columns = level->GetColumns();
    for (long i = 0; i < columnCount; i++)
        if (!SheetRecordsReadColumn(columns, static_cast<int>(i), reader))
            return false;
    // The blocks alone do not settle the number of columns: one with no known record makes none,
    // and a level that was already there may have had more. With 5 columns before and 3 in the
    // file, the count is set to 3.
    columns.SetCount(static_cast<int>(columnCount));
    return true;
}

bool qmPlotweaveDocument::IsReadingBinaryRecords() const
{
    // False when no project file is being read, so tracks and cards read at other times are taken
    // in the typed form.
    return m_reading && m_reading->IsBinary();
}
