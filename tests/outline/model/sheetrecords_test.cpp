/*
 * Checks how cards, tracks and sheets are stored, by writing them to memory streams and reading
 * them back. Small helpers wrap the streams, so that a test deals in byte strings, either written
 * by the model or put together from the typed record builders. Some tests pin exact bytes or a
 * full round trip; others feed in old keys, values of unusual types, misleading counts and cut-off
 * input. The card id counter is static and shared by the whole test program, so a test that sets
 * it must not leave it below ids already given out.
 */
#include "modelfixtures.h"
#include "projectfixtures.h"

#include "images/imageblock.h"
#include "outline/model/projectrecords.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <climits>

namespace
{
// Copies out all that was written so far; an empty stream skips the copy and gives an empty
// string.
std::string SheetRecordsCollect(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The helper returns a value, so it has to use EXPECT: the fatal ASSERT macros return without one
// and would not compile here.
std::string WriteCardBytes(qmPlotweaveCard& card, qmPlotweaveDocument* document)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(card.WriteToStream(document, out, data));
    return SheetRecordsCollect(out);
}

// The input stream reads from the caller's string without copying it, so the string must live
// until the read is over. The result is passed on unchecked, as many tests expect a failure.
bool ReadCardBytes(const std::string& bytes, qmPlotweaveCard& card, qmPlotweaveDocument* document)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return card.ReadFromStream(document, in, data, true);
}

std::string WriteSheetBytes(qmPlotweaveDocument& document)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(document.WriteSheets(out, data));
    return SheetRecordsCollect(out);
}

// The number of sheets is an argument and not taken from the bytes, so a caller can claim more
// sheets than there are. The selected track is handed in the same way.
bool ReadSheetBytes(const std::string& bytes, qmPlotweaveDocument& document, int count, int selectedTrack = -1)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return document.ReadSheets(count, selectedTrack, in, data, true);
}

// Tracks are read into the level given, which has to belong to the document passed along with it.
bool ReadTrackBytes(const std::string& bytes, qmPlotweaveDocument& document, qmPlotweaveLevel* level, int count)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return document.ReadTracks(count, level, in, data, true);
}

// A card block of the records given, closed, with nothing after it.
std::string CardBlock(const std::string& records)
{
    return records + ProjectTypedEnd();
}

// The card count is a claim only: the card blocks themselves are to be added behind the end record
// by the caller, and a test may leave them out on purpose.
std::string TrackBlock(const std::string& records, int cards)
{
    return records + ProjectTypedLong("card-count", cards) + ProjectTypedEnd();
}
} // namespace

// Pins the record names, their order and their value types as one byte string. A change in any of
// them alters the stored form and fails here, even if reading and writing still agree with each
// other.
TEST(SheetRecords, CardRecordBytesAreExact)
{
    qmPlotweaveCard card;
    card.SetColumn(2);
    card.SetSubcolumn(1);
    card.SetCardId(7);
    card.SetLocation("Pub");
    card.SetSummary("Hi");
    card.SetTitle("T");
    // An empty text still gets its record, with length 0, as the expected bytes show for this
    // field and for the card type.
    card.SetLocationDetails("");
    card.SetTime("Noon");
    card.SetDuration(5);
    card.SetContent("x");
    card.SetCardType("");
    card.SetTags(wxSplit("a|b", '|'));
    // Set although the first comparison expects no trace of it: without a document the cached page
    // is left out.
    card.SetCachedContentHtml("<p>x</p>");

    // Tags are joined with '|' into one text, and the empty player and style lists become empty
    // texts. No cached counts appear, because the card has none yet.
    const std::string expected = ProjectTypedLong("column", 2) + ProjectTypedLong("subcolumn", 1) +
                                 ProjectTypedLong("card-id", 7) + ProjectTypedString("location", "Pub") +
                                 ProjectTypedString("text", "Hi") + ProjectTypedString("title", "T") +
                                 ProjectTypedString("location-details", "") + ProjectTypedString("time", "Noon") +
                                 ProjectTypedLong("duration", 5) + ProjectTypedString("dialogue", "x") +
                                 ProjectTypedString("card-type", "") +
                                 ProjectTypedLong("card-summary-cursor-position", 0) +
                                 ProjectTypedLong("card-content-cursor-position", 0) +
                                 ProjectTypedString("card-tags", "a|b") + ProjectTypedString("card-players", "") +
                                 ProjectTypedLong("card-note-count", 0) + ProjectTypedLong("card-link-count", 0) +
                                 ProjectTypedString("card-auto-paragraph-styles", "") +
                                 ProjectTypedString("card-auto-character-styles", "") + ProjectTypedEnd();
    EXPECT_EQ(WriteCardBytes(card, nullptr), expected);

    // A document whose cached texts are valid also stores the cached page; cached counts come as a pair.
    qmPlotweaveDocument document;
    document.SetCacheValid(true);
    card.SetCachedWordCount(3);
    card.SetCachedCharacterCount(9);
    // The searched piece includes the neighbouring records, so it pins the places too: the page
    // comes right after the content, and the two counts right after the card type.
    const std::string withCache = WriteCardBytes(card, &document);
    EXPECT_NE(withCache.find(ProjectTypedString("dialogue", "x") + ProjectTypedString("cached-content-html", "<p>x</p>") +
                             ProjectTypedString("card-type", "") + ProjectTypedLong("cached-word-count", 3) +
                             ProjectTypedLong("cached-char-count", 9)),
              std::string::npos);
    // The card still holds its cached page here; turning off the document's flag alone is enough
    // to keep it out.
    document.SetCacheValid(false);
    EXPECT_EQ(WriteCardBytes(card, &document).find("cached-content-html"), std::string::npos);
}

// A range is stored as two extra records in a column's block, and only for a column that has one,
// so a reader must take their absence as an unset range.
TEST(SheetRecords, ColumnBlocksWriteRangesOnlyWhenSet)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    level->GetColumns().SetCount(3);
    level->GetColumns().SetColumnLabel(0, "A");
    level->GetColumns().SetColumnLabel(1, "B");
    // A range with -1 at one end still counts as set, so both ends are written, the -1 included.
    level->GetColumns().SetColumnRange(1, qmColumnRange(3, -1));
    level->GetColumns().GetColumn(2)->SetExpanded(false);
    const std::string columns = ProjectTypedString("label", "A") + ProjectTypedBool("expanded", true) +
                                ProjectTypedEnd() + ProjectTypedString("label", "B") +
                                ProjectTypedBool("expanded", true) + ProjectTypedLong("column-range-low", 3) +
                                ProjectTypedLong("column-range-high", -1) + ProjectTypedEnd() +
                                ProjectTypedString("label", "") + ProjectTypedBool("expanded", false) +
                                ProjectTypedEnd();
    // The column blocks close this sheet entry, so comparing its tail leaves the sheet and level
    // records before them out of the test. The size check comes first because the unsigned
    // subtraction would wrap if the entry were shorter.
    const std::string bytes = WriteSheetBytes(document);
    ASSERT_GE(bytes.size(), columns.size());
    EXPECT_EQ(bytes.substr(bytes.size() - columns.size()), columns);

    qmPlotweaveDocument read;
    ASSERT_TRUE(ReadSheetBytes(bytes, read, 1));
    const qmPlotweaveColumns& readColumns = read.GetSheets().GetSheet(0)->GetFirstLevel()->GetColumns();
    ASSERT_EQ(readColumns.GetCount(), 3);
    // Column 0 had no range records, so reading must leave its range unset and not turn it into 0
    // to 0.
    EXPECT_TRUE(readColumns.GetColumnRange(0).IsUnset());
    EXPECT_TRUE(readColumns.GetColumnRange(1) == qmColumnRange(3, -1));
    EXPECT_FALSE(readColumns.GetColumn(2)->IsExpanded());
    EXPECT_TRUE(readColumns.GetColumnRange(2).IsUnset());
}

// Takes the full fixture through writing and reading twice. Both documents live in the same
// program, so the cards read carry the same ids as the cards still held by the first document.
TEST(SheetRecords, FixtureSheetsRoundTrip)
{
    qmPlotweaveDocument written;
    BuildProjectFixture(written);
    const std::string bytes = WriteSheetBytes(written);

    qmPlotweaveDocument read;
    ASSERT_TRUE(ReadSheetBytes(bytes, read, written.GetSheets().GetCount()));
    ExpectSameSheets(written, read);
    // The card ids read are free of the counter: new cards never take them.
    qmPlotweaveCard fresh;
    EXPECT_GT(fresh.GetCardId(), written.GetSheets().GetSheet(0)->GetLevel(1)->GetFocusCard()->GetCardId());
    // All five fixture cards have the details "Pier 3", yet the document lists the text once.
    EXPECT_EQ(read.GetUsedLocationDetails(), wxArrayString(1, "Pier 3"));
    // What was read writes and reads back the same again.
    qmPlotweaveDocument again;
    // The second result is compared with the first document, not with the one in between, so a
    // loss in either round shows.
    ASSERT_TRUE(ReadSheetBytes(WriteSheetBytes(read), again, written.GetSheets().GetCount()));
    ExpectSameSheets(written, again);
}

// Cards are stored in a track that holds them out of order and must come back sorted by column,
// with cards of equal column kept in their earlier order.
TEST(SheetRecords, CardsComeBackInColumnOrder)
{
    qmPlotweaveDocument written;
    qmPlotweaveLevel* level = written.GetSheets().GetSheet(0)->GetFirstLevel();
    AddTestTracks(level, 1);
    qmPlotweaveTrack* track = level->GetTrack(0);
    // Columns 4, 1, 4, 2 come back as 1, 2, 4, 4. The two cards in column 4 are what shows whether
    // the sorting is stable.
    const int columns[] = {4, 1, 4, 2};
    const char* names[] = {"first four", "one", "second four", "two"};
    for (int i = 0; i < 4; i++)
    {
        // Appended as they stand, so the track holds them out of order.
        qmPlotweaveCard* card = new qmPlotweaveCard;
        card->SetColumn(columns[i]);
        card->SetSummary(names[i]);
        track->GetCards().Append(card);
    }
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    // Writes one track without the sheet and level records around it, which is the form
    // ReadTrackBytes takes.
    ASSERT_TRUE(written.WriteTracks(1, level, out, data));

    qmPlotweaveDocument read;
    qmPlotweaveLevel* target = read.GetSheets().GetSheet(0)->GetFirstLevel();
    ASSERT_TRUE(ReadTrackBytes(SheetRecordsCollect(out), read, target, 1));
    wxArrayString order;
    for (qmPlotweaveCardList::compatibility_iterator node = target->GetTrack(0)->GetCards().GetFirst(); node;
         node = node->GetNext())
        order.Add(node->GetData()->GetSummary());
    EXPECT_EQ(order, wxArrayString(wxSplit("one,two,first four,second four", ',')));
}

// A stored id is kept when it is usable, and the counter then has to lie above it; otherwise the
// card gets a new id. Ids must differ because links and focus cards refer to cards by them.
TEST(SheetRecords, CardIdsRaiseTheCounterAndStayUnique)
{
    // The counter is shared with the other tests, so its value is kept here for the last line of
    // the test.
    const int savedCounter = qmPlotweaveCard::GetCardIdCounter();
    // With the counter at 20, a stored 500 moves it to 501, a stored 10 leaves it, and a stored 20
    // moves it to 21. A negative id is not kept, nor is INT_MAX, above which no further int exists
    // for the counter; in both cases the counter goes to 21.
    struct Case
    {
        long id;
        int counterBefore;
        int counterAfter;
        bool keepsId;
    } cases[] = {{500, 20, 501, true}, {10, 20, 20, true}, {20, 20, 21, true}, {-4, 20, 21, false},
                 {INT_MAX, 20, 21, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        qmPlotweaveCard card;
        // The counter is set after the card is made, since making a card can draw an id and would
        // shift the starting value.
        qmPlotweaveCard::SetCardIdCounter(c.counterBefore);
        ASSERT_TRUE(ReadCardBytes(CardBlock(ProjectTypedLong("card-id", c.id)), card, nullptr));
        EXPECT_EQ(qmPlotweaveCard::GetCardIdCounter(), c.counterAfter);
        // An id that is not kept is replaced by the counter's new value, so -4 with the counter at
        // 20 gives the card 21.
        EXPECT_EQ(card.GetCardId(), c.keepsId ? static_cast<int>(c.id) : c.counterAfter);
    }

    // Two cards of one track with the same id: the second gets one above the counter.
    qmPlotweaveCard::SetCardIdCounter(100);
    // The same bytes are used twice below, so both cards claim id 9 in the same column.
    const std::string card = CardBlock(ProjectTypedLong("column", 0) + ProjectTypedLong("card-id", 9));
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    // Taken after the document is built, so that only what the read itself does lies between this
    // value and the later checks.
    const int before = qmPlotweaveCard::GetCardIdCounter();
    ASSERT_TRUE(ReadTrackBytes(TrackBlock(ProjectTypedString("track-name", "A"), 2) + card + card, document, level, 1));
    const qmPlotweaveCardList& cards = level->GetTrack(0)->GetCards();
    ASSERT_EQ(cards.GetCount(), 2u);
    EXPECT_EQ(cards.GetFirst()->GetData()->GetCardId(), 9);
    // The exact new id is left open; it has to be above the earlier counter and equal to the
    // present one.
    EXPECT_GT(cards.GetLast()->GetData()->GetCardId(), before);
    EXPECT_EQ(cards.GetLast()->GetData()->GetCardId(), qmPlotweaveCard::GetCardIdCounter());
    // Takes the larger value, because going back to a smaller one would let later cards receive
    // ids that were already given out.
    qmPlotweaveCard::SetCardIdCounter(wxMax(savedCounter, qmPlotweaveCard::GetCardIdCounter()));
}

// The ids cover both ends of the int range. INT_MIN matters on its own, since its negation does
// not fit an int.
TEST(SheetRecords, CardIdSetTellsEachIdOnce)
{
    qmCardIdSet ids;
    // Small ids, far ones and negative ones, each twice: only the first insertion is new.
    for (int id : {1, 7, 0, 3000000, 1 << 24, INT_MAX, -5, INT_MIN})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.Insert(id));
        EXPECT_FALSE(ids.Insert(id));
    }
    // 2 lies between ids already inserted, so this shows that taking 1 and 7 did not mark their
    // neighbours.
    EXPECT_TRUE(ids.Insert(2));
}

TEST(SheetRecords, TrackNamesAndLevelFocusAndNumbers)
{
    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    // The first block stores an empty name, twice, and the second stores none at all. The first
    // track then reads as "Pocket" while the second keeps an empty name, so an empty record and a
    // missing one are different cases.
    const std::string tracks = TrackBlock(ProjectTypedString("track-name", "") + ProjectTypedString("track-name", ""), 0) +
                               TrackBlock(ProjectTypedString("track-description", "no name"), 0);
    ASSERT_TRUE(ReadTrackBytes(tracks, document, level, 2));
    EXPECT_EQ(level->GetTrack(0)->GetName(), "Pocket");
    EXPECT_EQ(level->GetTrack(1)->GetName(), "");
    EXPECT_EQ(level->GetTrack(1)->GetRow(), 1);

    // A sheet entry whose levels claim other numbers and whose focus ids match no card or one card.
    qmPlotweaveDocument written;
    qmPlotweaveSheet* sheet = written.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 1);
    qmPlotweaveCard* focus = AddTestCard(sheet->GetFirstLevel()->GetTrack(0), 0, "focus");
    sheet->GetFirstLevel()->SetFocusCard(focus);
    // The levels claim the numbers 5 and 9, but the reader numbers them by their place, so they
    // come back as 0 and 1.
    sheet->GetFirstLevel()->SetLevelNumber(5);
    qmPlotweaveLevel* second = new qmPlotweaveLevel(sheet, 9);
    sheet->AddLevel(second);
    std::string bytes = WriteSheetBytes(written);
    qmPlotweaveDocument read;
    // The 3 is passed in by the caller and must come back as the sheet's selected track.
    ASSERT_TRUE(ReadSheetBytes(bytes, read, 1, 3));
    const qmPlotweaveSheet* readSheet = read.GetSheets().GetSheet(0);
    EXPECT_EQ(readSheet->GetLevel(0)->GetLevelNumber(), 0);
    EXPECT_EQ(readSheet->GetLevel(1)->GetLevelNumber(), 1);
    ASSERT_NE(readSheet->GetLevel(0)->GetFocusCard(), nullptr);
    EXPECT_EQ(readSheet->GetLevel(0)->GetFocusCard()->GetSummary(), "focus");
    EXPECT_EQ(readSheet->GetSelectedTrack(), 3);

    // The focus card is stored by its id. A typed long has the same length for any value, so the
    // replacement below changes the id and leaves all other bytes where they were.
    const std::string focusRecord = ProjectTypedLong("level-focus-card", focus->GetCardId());
    const size_t at = bytes.find(focusRecord);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, focusRecord.size(), ProjectTypedLong("level-focus-card", 999999));
    qmPlotweaveDocument unmatched;
    ASSERT_TRUE(ReadSheetBytes(bytes, unmatched, 1));
    // A focus id that matches no card does not fail the read; the level simply has no focus card.
    EXPECT_EQ(unmatched.GetSheets().GetSheet(0)->GetFirstLevel()->GetFocusCard(), nullptr);
}

// Older records keep a single annotation, one picture and a list of icons in the card itself.
// Reading has to turn the first two into notes and the icons into tags of the document.
TEST(SheetRecords, LegacyCardKeysBecomeNotesAndTags)
{
    wxImage image(5, 4);
    image.SetRGB(wxRect(0, 0, 5, 4), 1, 2, 3);
    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlockFromConstImage(image, wxBITMAP_TYPE_PNG));
    wxMemoryOutputStream blockOut;
    wxDataOutputStream blockData(blockOut);
    ASSERT_TRUE(block.WriteToDataStream(blockOut, blockData));
    // The picture's bytes follow its "image-block" record directly, in the middle of the card's
    // records, so a reader that did not consume exactly those bytes would lose its place for all
    // that follows.
    const std::string legacy =
        ProjectTypedString("annotation", "one\n\ntwo") + ProjectTypedLong("image-width", 50) +
        ProjectTypedLong("image-height", 40) + ProjectTypedLong("zoom-level", 2) + ProjectTypedLong("image-block", 1) +
        SheetRecordsCollect(blockOut) + ProjectTypedString("card-icons", "<No type>|Villain") +
        ProjectTypedLong("card-note-count", 1) + ProjectTypedEnd();
    // The note count in the card announces one note, and its block has to follow after the card's
    // end record, so it is written separately and added behind.
    qmNotes noteBlocks;
    noteBlocks.AddTextNote("Research", "read up");
    wxMemoryOutputStream notesOut;
    wxDataOutputStream notesData(notesOut);
    ASSERT_TRUE(noteBlocks.WriteNotes(notesOut, notesData));
    const std::string bytes = legacy + SheetRecordsCollect(notesOut);

    qmPlotweaveDocument document;
    qmPlotweaveCard card;
    ASSERT_TRUE(ReadCardBytes(bytes, card, &document));
    // The old annotation comes first, then the stored note, and the picture last, whatever the
    // order of the records.
    EXPECT_EQ(card.GetNotes().GetNoteTitles(), wxArrayString(wxSplit("Notes,Research,Image", ',')));
    // The doubled line break of the stored annotation is reduced to a single one.
    EXPECT_EQ(card.GetNotes().GetNoteText(0), "one\ntwo");
    const qmNote* picture = card.GetNotes().GetNote(2);
    EXPECT_EQ(picture->GetKind(), qmNOTE_KIND_IMAGE);
    EXPECT_EQ(picture->GetZoom(), 2);
    EXPECT_EQ(picture->GetWidth(), 50);
    EXPECT_EQ(picture->GetHeight(), 40);
    ASSERT_NE(picture->GetImageBlock(), nullptr);
    EXPECT_TRUE(*picture->GetImageBlock() == block);
    // "<No type>" makes no tag, so the two icons leave one. Its style is 1, the same as the place
    // of "Villain" in the list counted from 0.
    ASSERT_EQ(document.GetCardTags().GetCount(), 1);
    EXPECT_EQ(document.GetCardTags().GetTag(0)->GetName(), "Villain");
    EXPECT_EQ(document.GetCardTags().GetTag(0)->GetStyle(), 1);
    // The icons fill the document's list of tags only; the card itself is given none.
    EXPECT_TRUE(card.GetTags().IsEmpty());

    // Without a document the record touches no document state.
    qmPlotweaveCard alone;
    // With a null document the icons have no tag list to go to, and the read must still succeed
    // and set the card's own field.
    ASSERT_TRUE(ReadCardBytes(CardBlock(ProjectTypedString("card-icons", "Hero") +
                                        ProjectTypedString("location-details", "Attic")),
                              alone, nullptr));
    EXPECT_EQ(alone.GetLocationDetails(), "Attic");
}

// Card fields are read straight from their records: a value stored as another type than the writer's
// (a number as text, text as a number) is taken as before, long and non-ASCII texts come back whole, and
// a record whose value is neither (a fraction) leaves a number field alone.
TEST(SheetRecords, CardFieldsTakeTheirValuesWhateverTheirStoredType)
{
    // The repeating alphabet over 2000 characters makes a missing or shifted piece show up in the
    // comparison.
    std::string longText;
    for (int i = 0; i < 2000; ++i)
        longText += static_cast<char>('a' + i % 26);
    wxMemoryOutputStream fractionOut;
    wxDataOutputStream fractionData(fractionOut);
    // The byte builders have no form for fractions, so this record is written by the value code
    // itself.
    ASSERT_TRUE(WriteVariantRecord(2.5, "duration", fractionOut, fractionData));
    const std::string fraction = SheetRecordsCollect(fractionOut);
    // The column is a number stored as text and the title a text stored as a number. The note
    // count is the text "0", so no notes are looked for after the end record.
    const std::string bytes = CardBlock(
        ProjectTypedString("column", "3") + ProjectTypedLong("title", 12) + ProjectTypedString("text", longText) +
        ProjectTypedString("location", "Caf\xc3\xa9 \xe2\x80\x93 Pier") + ProjectTypedString("dialogue", "") +
        ProjectTypedString("time", "ab\xff") + ProjectTypedString("card-tags", "a|b") + fraction +
        ProjectTypedString("card-note-count", "0"));

    qmPlotweaveCard card;
    // Both fields start with a value so that the outcomes differ: the fraction 2.5 must leave the
    // duration at 7, while the empty text record must replace "old".
    card.SetDuration(7);
    card.SetContent("old");
    ASSERT_TRUE(ReadCardBytes(bytes, card, nullptr));
    EXPECT_EQ(card.GetColumn(), 3);
    EXPECT_EQ(card.GetTitle(), "12");
    EXPECT_EQ(card.GetSummary(), wxString::FromAscii(longText.c_str()));
    EXPECT_EQ(card.GetLocation(), wxString::FromUTF8("Caf\xc3\xa9 \xe2\x80\x93 Pier"));
    EXPECT_EQ(card.GetContent(), "");
    // Bytes that are not UTF-8 are kept as ISO-8859-1, so they can be written back.
    EXPECT_EQ(card.GetTime(), wxString(L"ab\u00ff"));
    EXPECT_EQ(card.GetTags(), wxArrayString(wxSplit("a|b", '|')));
    EXPECT_EQ(card.GetDuration(), 7);
}

// The summary and the content are kept as their UTF-8 bytes where they are UTF-8 of characters; whatever
// the bytes, they read as every other text of the card decodes the same bytes, and are written back as
// that text is.
TEST(SheetRecords, SummaryAndContentReadAndWriteAsEveryOtherText)
{
    // The last entry gives its length of 10, because a string made from the bare literal would
    // stop at the zero byte after three characters.
    const std::string contents[] = {
        "plain words",
        "caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d \xe6\x9b\xb8 \xf0\x9f\x93\x9d",
        "<?xml version=\"1.0\"?><richtext/>",
        "ab\xff",               // not UTF-8 at all
        "\xc0\xaf",            // a longer form than UTF-8 allows
        "\xed\xa0\x80",        // a surrogate half
        "\xf4\x91\x90\x8b",    // beyond U+10FFFF
        "a\xe2\x80",           // cut short
        std::string("nul\0inside", 10),
    };
    for (const std::string& bytes : contents)
    {
        qmPlotweaveCard card;
        // The same bytes go into three fields. The time is the measure, and the summary and
        // content have to decode just as it does.
        ASSERT_TRUE(ReadCardBytes(CardBlock(ProjectTypedString("time", bytes) + ProjectTypedString("text", bytes) +
                                            ProjectTypedString("dialogue", bytes)),
                                  card, nullptr));
        EXPECT_EQ(card.GetTime(), card.GetContent()) << bytes;
        EXPECT_EQ(card.GetTime(), card.GetSummary()) << bytes;
        // The card's own test for XML content has to agree with the text it returns, for damaged
        // bytes as well.
        EXPECT_EQ(card.GetContent().StartsWith("<?xml"), card.IsContentXml()) << bytes;
        const std::string written = WriteCardBytes(card, nullptr);
        // What is written back is the decoded text as UTF-8, which need not be the bytes read:
        // "ab" with the byte FF reads as U+00FF and is written as C3 BF. Using the buffer's length
        // keeps a text with a zero byte whole.
        const wxScopedCharBuffer utf8 = card.GetTime().utf8_str();
        for (const char* name : {"dialogue", "text"})
        {
            const std::string expected = ProjectTypedString(name, std::string(utf8.data(), utf8.length()));
            EXPECT_NE(written.find(expected), std::string::npos) << name << ": " << bytes;
        }
    }
    // A content stored as a number reads as its digits.
    qmPlotweaveCard card;
    ASSERT_TRUE(ReadCardBytes(CardBlock(ProjectTypedLong("dialogue", 12)), card, nullptr));
    EXPECT_EQ("12", card.GetContent());
}

TEST(SheetRecords, DamagedRecordsAreReportedNotTakenAsWhole)
{
    // The entries hold columns out of range, counts that the input cannot back up or that are
    // negative, a picture said to have 1000000 bytes when two follow, and a card that stops before
    // its end record.
    const struct
    {
        const char* what;
        std::string bytes;
    } cards[] = {
        {"negative column", CardBlock(ProjectTypedLong("column", -1))},
        {"column far beyond every card", CardBlock(ProjectTypedLong("column", 100000))},
        {"notes that are not there", CardBlock(ProjectTypedLong("card-note-count", 2000000000))},
        {"links that are not there", CardBlock(ProjectTypedLong("card-link-count", 5))},
        {"negative link count", CardBlock(ProjectTypedLong("card-link-count", -1))},
        {"picture longer than the input",
         ProjectTypedLong("image-block", 1) + ProjectBytesU32(15) + ProjectBytesU32(1000000) + "xx"},
        {"no end record", ProjectTypedLong("column", 1)},
    };
    for (const auto& c : cards)
    {
        SCOPED_TRACE(c.what);
        qmPlotweaveCard card;
        EXPECT_FALSE(ReadCardBytes(c.bytes, card, nullptr));
        // Even after a failed read the card must not hold the refused column: neither -1 nor
        // 100000 may reach it.
        EXPECT_GE(card.GetColumn(), 0);
        EXPECT_LT(card.GetColumn(), 100000);
    }

    qmPlotweaveDocument document;
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    // The block claims two billion cards and none follow, so the read has to fail when the input
    // runs out instead of trusting the number.
    EXPECT_FALSE(ReadTrackBytes(TrackBlock("", 2000000000), document, level, 1));
    EXPECT_FALSE(ReadTrackBytes("", document, level, 2000000000));
    // A negative count is refused although a complete track block is there to be read.
    EXPECT_FALSE(ReadTrackBytes(TrackBlock("", 0), document, level, -3));
    qmPlotweaveDocument sheets;
    // The entry breaks off after its level count, with neither an end record nor the level it
    // promises.
    EXPECT_FALSE(ReadSheetBytes(ProjectTypedLong("sheet-level-count", 1), sheets, 1));
    EXPECT_FALSE(ReadSheetBytes("", sheets, 100000000));
}

// Cuts a valid sheet entry after each possible number of bytes. As each shorter piece must fail, a
// reader may not take the end of input as the end of a record, a list or a text.
TEST(SheetRecords, EveryShorterPrefixOfASheetEntryFails)
{
    qmPlotweaveDocument written;
    qmPlotweaveSheet* sheet = written.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 1);
    // Two columns are needed for the card below, which is put into column 1.
    sheet->GetFirstLevel()->GetColumns().SetCount(2);
    qmPlotweaveCard* card = AddTestCard(sheet->GetFirstLevel()->GetTrack(0), 1, "S");
    // The note and the link make the entry hold both kinds of attached block, so that cuts fall
    // inside them too.
    card->GetNotes().AddTextNote("N", "t");
    qmCardLink* link = new qmCardLink;
    link->SetKind(1);
    card->GetLinks(true)->AddLink(link);
    const std::string bytes = WriteSheetBytes(written);
    for (size_t length = 0; length < bytes.size(); length++)
    {
        // Each length gets its own document, so nothing left by one failed read can affect the
        // next.
        qmPlotweaveDocument read;
        EXPECT_FALSE(ReadSheetBytes(bytes.substr(0, length), read, 1)) << "prefix of " << length << " bytes";
    }
    qmPlotweaveDocument whole;
    // The full length is read last and must succeed, which shows that the failures above came from
    // the cut and not from the bytes themselves.
    EXPECT_TRUE(ReadSheetBytes(bytes, whole, 1));
}
