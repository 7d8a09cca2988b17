/*
 * Provides the bytes, the sample outline and the checks that the outline project tests share. The
 * byte builders stack up: a 32-bit number is the base, a string is its length and bytes, and a
 * record joins such pieces, so a test makes a block by adding records together.
 * BuildProjectFixture fills a document with values that mostly differ from the defaults, so that a
 * dropped field shows. ExpectSameSheets walks two documents in step from sheets down to cards and
 * leaves the card fields to ExpectSameCard.
 */
#include "projectfixtures.h"

#include "modelfixtures.h"

#include <gtest/gtest.h>
#include <wx/image.h>

// Shifts and masks fix the byte order whatever the host's own order is: 1000000 is 0x000F4240 and
// becomes 40 42 0F 00.
std::string ProjectBytesU32(uint32_t value)
{
    return std::string{char(value & 0xFF), char((value >> 8) & 0xFF), char((value >> 16) & 0xFF),
                       char((value >> 24) & 0xFF)};
}

// The prefix counts bytes, not characters, and no terminator follows, so a text with a zero byte
// inside keeps its full length. "T" becomes 01 00 00 00 54.
std::string ProjectBytesString(const std::string& utf8)
{
    return ProjectBytesU32(static_cast<uint32_t>(utf8.size())) + utf8;
}

std::string ProjectTypedString(const std::string& name, const std::string& value)
{
    return ProjectBytesString("string") + ProjectBytesString(name) + ProjectBytesString(value);
}

std::string ProjectTypedLong(const std::string& name, int64_t value)
{
    // The shift below works on an unsigned value, so a negative number gives its two's complement
    // bytes: -1 becomes eight FF bytes, low half first.
    const uint64_t raw = static_cast<uint64_t>(value);
    return ProjectBytesString("long") + ProjectBytesString(name) + ProjectBytesU32(uint32_t(raw & 0xFFFFFFFFu)) +
           ProjectBytesU32(uint32_t(raw >> 32));
}

std::string ProjectTypedBool(const std::string& name, bool value)
{
    // The count-and-character constructor keeps the zero byte for false; a string made from the
    // literal "\0" would be empty and the record one byte short.
    return ProjectBytesString("bool") + ProjectBytesString(name) + std::string(1, value ? '\1' : '\0');
}

std::string ProjectTypedEnd()
{
    // The end mark is an ordinary string record whose name and value are both the mark, so it has
    // a type name and two lengths like its neighbours.
    return ProjectTypedString("*END*", "*END*");
}

std::string ProjectBinaryString(const std::string& name, const std::string& value)
{
    // The type code stands between name and value here, where a typed record starts with its type
    // name.
    return ProjectBytesString(name) + ProjectBytesU32(3) + ProjectBytesString(value);
}

std::string ProjectBinaryLong(const std::string& name, int32_t value)
{
    // The value takes four bytes, half of what a typed long takes; a negative one keeps its two's
    // complement bits.
    return ProjectBytesString(name) + ProjectBytesU32(1) + ProjectBytesU32(static_cast<uint32_t>(value));
}

std::string ProjectBinaryBool(const std::string& name, bool value)
{
    // A bool fills a whole 32-bit number in this form, against the single byte of the typed form.
    return ProjectBytesString(name) + ProjectBytesU32(4) + ProjectBytesU32(value ? 1 : 0);
}

std::string ProjectBinaryEnd()
{
    // The mark has no asterisks in this form, so the two end records cannot stand in for each
    // other.
    return ProjectBinaryString("END", "END");
}

namespace
{
// Title and content are derived from the summary, so cards mixed up on reading differ in several
// fields. The location details are the same on each fixture card, which lets a test check that the
// document lists "Pier 3" once.
qmPlotweaveCard* ProjectFixtureCard(qmPlotweaveTrack* track, int column, const wxString& summary)
{
    qmPlotweaveCard* card = AddTestCard(track, column, summary);
    card->SetTitle(summary + " title");
    card->SetContent("Content of " + summary);
    card->SetLocation("Harbour");
    card->SetTime("Dawn");
    card->SetDuration(42);
    card->SetLocationDetails("Pier 3");
    return card;
}
} // namespace

void BuildProjectFixture(qmPlotweaveDocument& document)
{
    // The document must already hold a sheet with a first level, as a newly made one does; the
    // fixture fills that sheet instead of adding one.
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    sheet->SetName("Plot");
    sheet->SetDescription("The main plot");
    sheet->SetDefaultAnnotations(wxSplit("Notes|Research", '|'));
    qmPlotweaveLevel* acts = sheet->GetFirstLevel();
    AddTestTracks(acts, 1);
    acts->GetColumns().SetCount(2);
    acts->GetColumns().SetColumnLabel(0, "Act I");
    // The two ranges, 0 to 1 and 2 to 2, together span the indices of the three columns given to
    // the second level below.
    acts->GetColumns().SetColumnRange(0, qmColumnRange(0, 1));
    acts->GetColumns().SetColumnLabel(1, "Act II");
    acts->GetColumns().SetColumnRange(1, qmColumnRange(2, 2));
    // Columns start out expanded, so one has to be collapsed for a lost flag to be noticed.
    acts->GetColumns().GetColumn(1)->SetExpanded(false);
    ProjectFixtureCard(acts->GetTrack(0), 0, "Setup");

    qmPlotweaveLevel* scenes = new qmPlotweaveLevel(sheet, 1);
    sheet->AddLevel(scenes);
    AddTestTracks(scenes, 2);
    // Track 0 keeps its defaults for colour, report flag and description, so both set and
    // untouched tracks are compared.
    scenes->GetTrack(1)->SetColour(wxColour(0x10, 0x20, 0x30));
    scenes->GetTrack(1)->SetShowInReport(false);
    scenes->GetTrack(1)->SetDescription("Subplot");
    scenes->GetColumns().SetCount(3);
    scenes->GetColumns().SetColumnLabel(2, "Finale");
    scenes->SetLastEditedRow(1);
    scenes->SetLastEditedColumn(2);
    qmPlotweaveCard* meet = ProjectFixtureCard(scenes->GetTrack(0), 0, "Meet");
    meet->SetTags(wxSplit("Love|Night", '|'));
    meet->SetPlayers(wxSplit("Ann|Bob", '|'));
    meet->GetNotes().AddTextNote("Notes", "First line\nSecond line");
    wxImage picture(4, 3);
    picture.SetRGB(wxRect(0, 0, 4, 3), 200, 10, 10);
    meet->GetNotes().AddImageNoteFromImage("Sketch", picture);
    // Both counts are set by hand, not counted: "Content of Meet" has 15 characters, not 17.
    meet->SetCachedWordCount(3);
    meet->SetCachedCharacterCount(17);
    meet->SetAutoParagraphStyles(wxSplit("P+1|P+2", '|'));
    qmPlotweaveCard* fight = ProjectFixtureCard(scenes->GetTrack(1), 2, "Fight");
    qmCardLink* link = new qmCardLink;
    link->SetKind(1);
    link->SetName("cause");
    // The link refers to the other card by id, so that card has to exist first, and the link stays
    // meaningful after reading only if ids are kept.
    link->SetCardId(meet->GetCardId());
    // Passing true asks for a link list on a card that has none yet; the plain GetLinks() for the
    // second link relies on this call having come first.
    fight->GetLinks(true)->AddLink(link);
    qmCardLink* sheetLink = new qmCardLink;
    sheetLink->SetKind(2);
    sheetLink->SetSheetName("Backstory");
    sheetLink->SetFilename("notes.txt");
    fight->GetLinks()->AddLink(sheetLink);
    // This card shares track 1 and column 2 with "Fight"; the subcolumn tells the two apart.
    ProjectFixtureCard(scenes->GetTrack(1), 2, "Aftermath")->SetSubcolumn(1);
    scenes->SetFocusCard(fight);

    qmPlotweaveSheet* backstory = new qmPlotweaveSheet("Backstory");
    document.GetSheets().AddSheet(backstory);
    AddTestTracks(backstory->GetFirstLevel(), 1);
    backstory->GetFirstLevel()->GetColumns().SetCount(1);
    ProjectFixtureCard(backstory->GetFirstLevel()->GetTrack(0), 0, "Childhood");
    backstory->SetSelectedTrack(0);
}

// Uses EXPECT checks throughout, so one run reports every differing field, and the trace names the
// card by its summary.
void ExpectSameCard(const qmPlotweaveCard& expected, const qmPlotweaveCard& actual)
{
    SCOPED_TRACE(expected.GetSummary());
    EXPECT_EQ(actual.GetCardId(), expected.GetCardId());
    EXPECT_EQ(actual.GetColumn(), expected.GetColumn());
    EXPECT_EQ(actual.GetSubcolumn(), expected.GetSubcolumn());
    EXPECT_EQ(actual.GetRow(), expected.GetRow());
    EXPECT_EQ(actual.GetSummary(), expected.GetSummary());
    EXPECT_EQ(actual.GetContent(), expected.GetContent());
    EXPECT_EQ(actual.GetTitle(), expected.GetTitle());
    EXPECT_EQ(actual.GetLocation(), expected.GetLocation());
    EXPECT_EQ(actual.GetLocationDetails(), expected.GetLocationDetails());
    EXPECT_EQ(actual.GetTime(), expected.GetTime());
    EXPECT_EQ(actual.GetDuration(), expected.GetDuration());
    EXPECT_EQ(actual.GetCardType(), expected.GetCardType());
    EXPECT_EQ(actual.GetCachedWordCount(), expected.GetCachedWordCount());
    EXPECT_EQ(actual.GetCachedCharacterCount(), expected.GetCachedCharacterCount());
    EXPECT_EQ(actual.GetTags(), expected.GetTags());
    EXPECT_EQ(actual.GetPlayers(), expected.GetPlayers());
    EXPECT_EQ(actual.GetAutoParagraphStyles(), expected.GetAutoParagraphStyles());
    EXPECT_EQ(actual.GetAutoCharacterStyles(), expected.GetAutoCharacterStyles());
    EXPECT_TRUE(actual.GetNotes().IsEqual(expected.GetNotes()));
    EXPECT_EQ(actual.GetNotes().GetNoteTitles(), expected.GetNotes().GetNoteTitles());
    EXPECT_EQ(actual.HasLinks(), expected.HasLinks());
    // The list pointer can be null, so the contents are compared only when both sides have one;
    // links on one side only are left to the HasLinks check.
    if (expected.GetLinks() && actual.GetLinks())
    {
        EXPECT_TRUE(actual.GetLinks()->IsEqual(*expected.GetLinks()));
    }
}

void ExpectSameSheets(const qmPlotweaveDocument& expected, const qmPlotweaveDocument& actual)
{
    // A differing count has to stop the walk, because the loop bound comes from the expected side
    // and would index past a shorter actual one. The fatal check leaves only this function; the
    // calling test goes on.
    ASSERT_EQ(actual.GetSheets().GetCount(), expected.GetSheets().GetCount());
    for (int s = 0; s < expected.GetSheets().GetCount(); s++)
    {
        const qmPlotweaveSheet* e = expected.GetSheets().GetSheet(s);
        const qmPlotweaveSheet* a = actual.GetSheets().GetSheet(s);
        SCOPED_TRACE(e->GetName());
        EXPECT_EQ(a->GetName(), e->GetName());
        EXPECT_EQ(a->GetDescription(), e->GetDescription());
        EXPECT_EQ(a->GetDefaultAnnotations(), e->GetDefaultAnnotations());
        EXPECT_EQ(a->GetSelectedTrack(), e->GetSelectedTrack());
        EXPECT_TRUE(a->GetStructureDefinition().IsEqual(e->GetStructureDefinition()));
        ASSERT_EQ(a->GetLevelCount(), e->GetLevelCount());
        for (int l = 0; l < e->GetLevelCount(); l++)
        {
            const qmPlotweaveLevel* el = e->GetLevel(l);
            const qmPlotweaveLevel* al = a->GetLevel(l);
            EXPECT_EQ(al->GetLevelNumber(), el->GetLevelNumber());
            EXPECT_EQ(al->GetLastEditedRow(), el->GetLastEditedRow());
            EXPECT_EQ(al->GetLastEditedColumn(), el->GetLastEditedColumn());
            ASSERT_EQ(al->GetColumns().GetCount(), el->GetColumns().GetCount());
            for (int c = 0; c < el->GetColumns().GetCount(); c++)
            {
                EXPECT_EQ(al->GetColumns().GetColumnLabel(c), el->GetColumns().GetColumnLabel(c));
                EXPECT_TRUE(al->GetColumns().GetColumnRange(c) == el->GetColumns().GetColumnRange(c));
                EXPECT_EQ(al->GetColumns().GetColumn(c)->IsExpanded(), el->GetColumns().GetColumn(c)->IsExpanded());
            }
            // The documents hold separate card objects, so focus cards are matched by id and not
            // by pointer, with -1 standing for no focus card.
            EXPECT_EQ(al->GetFocusCard() ? al->GetFocusCard()->GetCardId() : -1,
                      el->GetFocusCard() ? el->GetFocusCard()->GetCardId() : -1);
            ASSERT_EQ(al->GetTrackCount(), el->GetTrackCount());
            for (int t = 0; t < el->GetTrackCount(); t++)
            {
                const qmPlotweaveTrack* et = el->GetTrack(t);
                const qmPlotweaveTrack* at = al->GetTrack(t);
                EXPECT_EQ(at->GetName(), et->GetName());
                EXPECT_EQ(at->GetDescription(), et->GetDescription());
                EXPECT_EQ(at->GetColour(), et->GetColour());
                EXPECT_EQ(at->GetShowInReport(), et->GetShowInReport());
                EXPECT_EQ(at->GetShowInWindow(), et->GetShowInWindow());
                // The row is checked against the track's position, not against the other
                // document's row.
                EXPECT_EQ(at->GetRow(), t);
                // Equal counts let the loop below test one iterator only, since both then run out
                // together.
                ASSERT_EQ(at->GetCardCount(), et->GetCardCount());
                qmPlotweaveCardList::compatibility_iterator ec = et->GetCards().GetFirst();
                for (qmPlotweaveCardList::compatibility_iterator ac = at->GetCards().GetFirst(); ac;
                     ac = ac->GetNext(), ec = ec->GetNext())
                    ExpectSameCard(*ec->GetData(), *ac->GetData());
            }
        }
    }
}
