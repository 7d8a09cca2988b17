/*
 * Exercises the note lists that cards and the document keep: numbering, copying, lookup by title,
 * text search, the binary form and picture file names. The helpers turn a list into bytes and back
 * through memory streams, and hand-written blocks let a test reorder or damage what the reader
 * gets. The bytes are a plain run of blocks, so the caller passes the number of notes it expects,
 * and some tests pass a number the data cannot meet.
 */
#include "modelfixtures.h"
#include "outline/model/cardlinks.h"
#include "images/imageblock.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/datstrm.h>

namespace
{
wxImage NotesTestImage(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 120, 200);
    return image;
}

std::string WriteNotesToBytes(const qmNotes& notes)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(notes.WriteNotes(out, data));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

bool ReadNotesFromBytes(const std::string& bytes, qmNotes& notes, int count)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return notes.ReadNotes(in, data, count);
}

// One hand-written note block: the records given, then the end record.
std::string NoteBlock(const std::vector<wxVariant>& records)
{
    // Each variant's name becomes the field name, and the end record closes the block, so blocks
    // can be joined by appending their strings.
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    for (const wxVariant& record : records)
        WriteVariantRecord(record, out, data);
    WriteVariantEndRecord(out, data);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}
} // namespace

TEST(OutlineNotes, NextNoteId)
{
    // The next id is one above the largest and not below 1: {3, 7} gives 8, {0, -1} gives 1. The
    // largest int has no successor, so then the lowest free id is taken: beside 1 and 3 that is 2,
    // and alone it is 1.
    const std::pair<std::vector<int>, int> cases[] = {{{3, 7}, 8}, {{}, 1}, {{-1}, 1}, {{0, -1}, 1}, {{2}, 3},
                                                         {{2147483647, 1, 3}, 2}, {{2147483647}, 1}};
    for (const auto& c : cases)
    {
        qmNotes notes;
        for (int id : c.first)
        {
            qmNote* note = new qmNote("t", "x");
            note->SetId(id);
            // AddNote only numbers notes without an id, so -1 is set afterwards.
            notes.AddNote(note);
            note->SetId(id);
        }
        EXPECT_EQ(c.second, notes.NextNoteId());
    }
}

TEST(OutlineNotes, CopyRenumbersAndDropsAutomaticStyleNames)
{
    qmNotes notes;
    for (int id : {4, 9, 2})
    {
        qmNote* note = new qmNote(wxString::Format("n%d", id), "text");
        note->SetId(id);
        note->SetAutoParagraphStyles(wxArrayString(1, "Body+1"));
        note->SetCursorPosition(id);
        notes.AddNote(note);
    }
    qmNotes copy(notes);
    ASSERT_EQ(3, copy.GetCount());
    for (int i = 0; i < 3; i++)
    {
        // Ids 4, 9 and 2 become 1, 2 and 3 by position in the list, not by size, so the titles
        // stay in the same order.
        EXPECT_EQ(i + 1, copy.GetNote(i)->GetId());
        EXPECT_TRUE(copy.GetNote(i)->GetAutoParagraphStyles().IsEmpty());
        EXPECT_EQ(notes.GetNote(i)->GetTitle(), copy.GetNote(i)->GetTitle());
    }
    // Equal although ids and automatic style names now differ: IsEqual ignores both.
    EXPECT_TRUE(copy.IsEqual(notes));
    copy.SetNoteText(1, "changed");
    EXPECT_FALSE(copy.IsEqual(notes));
    EXPECT_EQ("text", notes.GetNoteText(1));
}

TEST(OutlineNotes, SetNoteReplacesTheValueAndKeepsTheKind)
{
    qmNotes notes;
    EXPECT_EQ(0, notes.AddImageNote("Photo"));
    EXPECT_EQ(-1, notes.GetNote(0)->GetId());
    // The title is already taken by the picture note, so the call returns index 0 and adds
    // nothing. The note stays a picture, which is why GetNoteText(0) is empty below.
    EXPECT_EQ(0, notes.AddTextNote("Photo", "now text"));
    EXPECT_EQ(1, notes.GetCount());
    EXPECT_EQ(qmNOTE_KIND_IMAGE, notes.GetNoteKind(0));
    EXPECT_EQ("Photo", notes.GetNoteTitle(0));
    EXPECT_EQ(1, notes.AddTextNote("Idea", "plot twist"));
    EXPECT_EQ(qmNOTE_KIND_TEXT, notes.GetNoteKindByTitle("Idea"));
    // Titles match by exact case, and 0 is the answer for no such note.
    EXPECT_EQ(0, notes.GetNoteKindByTitle("idea"));
    EXPECT_EQ("", notes.GetNoteText(0));
    EXPECT_EQ("plot twist", notes.GetNoteText(1));

    // Index accessors outside the list answer empty values.
    EXPECT_EQ(nullptr, notes.GetNote(2));
    EXPECT_EQ(nullptr, notes.GetNote(-1));
    EXPECT_EQ(0, notes.GetNoteKind(5));
    EXPECT_EQ("", notes.GetNoteText(5));
    EXPECT_FALSE(notes.IsTextNote(5));
    EXPECT_TRUE(notes.GetNoteValue(5).IsNull());
    EXPECT_FALSE(notes.DeleteNote(5));
    EXPECT_TRUE(notes.DeleteNoteByTitle("Idea"));
    EXPECT_FALSE(notes.DeleteNoteByTitle("Idea"));
}

TEST(OutlineNotes, TextSearchAndContentTests)
{
    qmNotes notes;
    notes.AddTextNote("Weather", "A storm rolls in");
    notes.AddImageNote("Map");
    EXPECT_TRUE(notes.HasTextContent());
    EXPECT_FALSE(notes.HasImageContent());
    EXPECT_EQ(0, notes.FindNoteContainingText("storm", false, false));
    EXPECT_EQ(0, notes.FindNoteContainingText("STORM", false, false));
    EXPECT_EQ(-1, notes.FindNoteContainingText("STORM", false, true));
    // Titles are searched too: this note has no text, and "map" finds its title "Map".
    EXPECT_EQ(1, notes.FindNoteContainingText("map", false, false));
    // The second argument asks for whole words, so "stor" misses "storm"; the third makes case
    // matter.
    EXPECT_EQ(-1, notes.FindNoteContainingText("stor", true, false));

    notes.SetNoteImage(1, NotesTestImage(8, 4));
    EXPECT_TRUE(notes.HasImageContent());
    wxImage* image = notes.GetNoteImage(1);
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(8, image->GetWidth());
    EXPECT_EQ(nullptr, notes.GetNoteImage(0));
}

TEST(OutlineNotes, BlocksRoundTripAndReadInAnyOrder)
{
    qmNotes notes;
    notes.AddTextNote("Idea", "plot twist");
    notes.GetNote(0)->SetCursorPosition(5);
    wxArrayString styles;
    styles.Add("Body+1");
    styles.Add("Quote+2");
    notes.GetNote(0)->SetAutoParagraphStyles(styles);
    notes.AddImageNoteFromImage("Photo", NotesTestImage(6, 3));
    notes.GetNote(1)->SetZoom(150);
    notes.GetNote(1)->SetWidth(6);
    notes.GetNote(1)->SetHeight(3);
    // AddNote gives this one id 1, because the two before it still hold -1.
    notes.AddNote(new qmNote("Later", ""));

    qmNotes read;
    ASSERT_TRUE(ReadNotesFromBytes(WriteNotesToBytes(notes), read, 3));
    ASSERT_EQ(3, read.GetCount());
    EXPECT_TRUE(read.IsEqual(notes));
    EXPECT_EQ("Photo", read.GetNoteTitle(1));
    EXPECT_EQ(read.GetNote(0)->GetAutoParagraphStyles(), styles);
    // Notes added through SetNote have no id until read back; a stored id is kept as it was.
    EXPECT_EQ(1, read.GetNote(0)->GetId());
    // The first two are numbered 1 and 2 as they are read, and the third brings its stored 1, so
    // ids can repeat within a list.
    EXPECT_EQ(2, read.GetNote(1)->GetId());
    EXPECT_EQ(1, read.GetNote(2)->GetId());

    // Records in another order, with a name the reader does not know, give the same note; kind 3 adds
    // nothing.
    std::string bytes = NoteBlock({wxVariant("Quiet", "title"), wxVariant(7L, "id"), wxVariant(1L, "unknown"),
                                   wxVariant(1L, "type"), wxVariant("hush", "value")});
    bytes += NoteBlock({wxVariant(3L, "type"), wxVariant("odd", "value"), wxVariant("Odd", "title")});
    qmNotes mixed;
    // Two blocks are read without failure but only one note results, so the list can be shorter
    // than the count passed in even on success.
    ASSERT_TRUE(ReadNotesFromBytes(bytes, mixed, 2));
    ASSERT_EQ(1, mixed.GetCount());
    EXPECT_EQ("Quiet", mixed.GetNoteTitle(0));
    EXPECT_EQ("hush", mixed.GetNoteText(0));
    EXPECT_EQ(7, mixed.GetNote(0)->GetId());
}

TEST(OutlineNotes, CutInputStopsReadingWithoutTrustingTheCount)
{
    qmNotes notes;
    notes.AddTextNote("One", "first");
    notes.AddTextNote("Two", "second");
    const std::string bytes = WriteNotesToBytes(notes);

    qmNotes huge;
    // The data ends after two blocks: the call fails, yet the notes read so far stay in the list.
    EXPECT_FALSE(ReadNotesFromBytes(bytes, huge, 50000000));
    EXPECT_EQ(2, huge.GetCount());

    qmNotes cut;
    // Losing the last five bytes damages only the second block, so the first note is kept and the
    // partial one is not added.
    EXPECT_FALSE(ReadNotesFromBytes(bytes.substr(0, bytes.size() - 5), cut, 2));
    EXPECT_EQ(1, cut.GetCount());
}

// A numeric field holding words marks the block damaged; a number stored as text still reads.
TEST(OutlineNotes, ANumericFieldThatHoldsNoNumberIsDamage)
{
    for (const char* field : {"type", "id", "zoom", "width", "height", "cursor-position"})
    {
        qmNotes notes;
        EXPECT_FALSE(ReadNotesFromBytes(NoteBlock({wxVariant("Idea", "title"), wxVariant("storm", field)}), notes, 1))
            << field;
        EXPECT_EQ(0, notes.GetCount()) << field;
    }
    qmNotes asText;
    // No type record is given, and the note is still added.
    ASSERT_TRUE(ReadNotesFromBytes(NoteBlock({wxVariant("Idea", "title"), wxVariant("12", "id"),
                                              wxVariant("words", "value")}),
                                   asText, 1));
    ASSERT_EQ(1, asText.GetCount());
    EXPECT_EQ(12, asText.GetNote(0)->GetId());
}

TEST(OutlineNotes, PictureFileNames)
{
    qmNotes notes;
    notes.AddTextNote("Text", "t");
    notes.AddImageNoteFromImage("Photo", NotesTestImage(4, 4));
    notes.AddImageNote("Empty");
    wxImageBlock png;
    wxImage image = NotesTestImage(2, 2);
    png.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    notes.AddImageNoteFromBlock("Png", png);

    EXPECT_EQ("", notes.MakeImageFileName(0, "ProjectNotes", ""));
    // The number is the note's index plus one over all notes, so Photo at index 1 gives 2 and Png
    // at index 3 gives 4. The extension follows the stored picture's type; a text note, an empty
    // picture note and an index past the end give an empty name.
    EXPECT_EQ("ProjectNotes-2.jpg", notes.MakeImageFileName(1, "ProjectNotes", ""));
    EXPECT_EQ("Image-2.jpg", notes.MakeImageFileName(1, "", ""));
    EXPECT_EQ("/out/ProjectNotes-2.jpg", notes.MakeImageFileName(1, "ProjectNotes", "/out"));
    EXPECT_EQ("/out/ProjectNotes-2.jpg", notes.MakeImageFileName(1, "ProjectNotes", "\\out"));
    EXPECT_EQ("", notes.MakeImageFileName(2, "ProjectNotes", ""));
    EXPECT_EQ("Pics-4.png", notes.MakeImageFileName(3, "Pics", ""));
    EXPECT_EQ("", notes.MakeImageFileName(9, "Pics", ""));

    qmPlotweaveCard card;
    card.GetNotes().AddImageNoteFromImage("Photo", NotesTestImage(4, 4));
    const struct
    {
        // Row and column are counted from 1 and padded to two and three digits: row 11, column 139
        // give 12-140. Row 119 gives 120, so a longer number is not cut. The last 1 is the note's
        // index plus one.
        int row, column;
        const char* expected;
    } cases[] = {{0, 0, "CardImage-01-001-1.jpg"}, {11, 139, "CardImage-12-140-1.jpg"}, {119, 4, "CardImage-120-005-1.jpg"}};
    for (const auto& c : cases)
    {
        card.SetRow(c.row);
        card.SetColumn(c.column);
        EXPECT_EQ(c.expected, card.MakeImageFileName(0, ""));
    }
}

TEST(OutlineNotes, DefaultAnnotationsAddMissingTitles)
{
    qmPlotweaveSheet sheet("S");
    sheet.GetDefaultAnnotations().Add("Goal");
    sheet.GetDefaultAnnotations().Add("Conflict");
    qmPlotweaveCard card;
    card.GetNotes().AddNote(new qmNote("Goal", "win"));
    // Goal is present and keeps its text "win"; only Conflict is added, with the next id, 2.
    card.ApplyDefaultAnnotations(&sheet);
    ASSERT_EQ(2, card.GetNotes().GetCount());
    EXPECT_EQ("win", card.GetNotes().GetNoteText(0));
    EXPECT_EQ("Conflict", card.GetNotes().GetNoteTitle(1));
    EXPECT_EQ(2, card.GetNotes().GetNote(1)->GetId());
}

TEST(OutlineNotes, ProjectNotesAndPictureFiles)
{
    qmPlotweaveDocument document;
    document.SetProjectNote("Plan", "one");
    document.SetProjectNote("Plan", "two");
    EXPECT_EQ(1, document.GetProjectNotes().GetCount());
    EXPECT_EQ("two", document.GetProjectNotes().GetNoteText(0));
    EXPECT_EQ(0, document.FindProjectNote("Plan"));
    EXPECT_EQ(-1, document.FindProjectNote("plan"));
    document.GetProjectNotes().AddImageNoteFromImage("Cover", NotesTestImage(4, 4));

    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 1);
    qmPlotweaveCard* card = AddTestCard(sheet->GetFirstLevel()->GetTrack(0), 2);
    card->GetNotes().AddImageNoteFromImage("Scene", NotesTestImage(4, 4));
    card->GetNotes().GetNote(0)->SetBitmap(wxBitmap(4, 4));

    wxArrayString names;
    document.GetProjectNoteImageFileNames("/x", names);
    // Appends to the same array, so project pictures come before card pictures. The card sits in
    // row 0, column 2, hence 01-003.
    document.GetCardImageFileNames("/x", names);
    ASSERT_EQ(2u, names.GetCount());
    EXPECT_EQ("/x/ProjectNotes-2.jpg", names[0]);
    EXPECT_EQ("/x/CardImage-01-003-1.jpg", names[1]);

    document.ClearNoteBitmaps();
    EXPECT_FALSE(card->GetNotes().GetNote(0)->GetBitmap().IsOk());
    // Index 7 does not exist and the answer is true all the same; the count shows that nothing was
    // deleted.
    EXPECT_TRUE(document.DeleteProjectNote(7));
    EXPECT_EQ(2, document.GetProjectNotes().GetCount());
}
