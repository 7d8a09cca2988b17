/*
 * Saves project documents to memory, loads the bytes into fresh documents and compares the two,
 * and also feeds the loader files put together by hand. Besides the full round trip, the tests
 * cover the header check, card ids that collide, conversion of a version 1.0 file, truncated
 * files, oversized counts and a background picture named by path. The helpers split the work: one
 * saves a document to a string, one loads a string into a document, and one fills a document with
 * data for many sections. Loading starts by creating the default schemas, so schema counts and
 * positions in the checks include them.
 */
#include "modelfixtures.h"
#include "projectfixtures.h"

#include "outline/model/projectfile.h"
#include "support/tempdir.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <climits>

namespace
{
// Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's fatal assertions only work in functions
// that return void. A failed save is therefore recorded and the bytes written so far are still
// returned.
std::string ProjectTestSave(qmPlotweaveDocument& document)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(document.SaveToStream(out, data));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    // Skips the copy when nothing was written, as there is no first byte to copy into.
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// A freshly prepared document reads the bytes: the default schemas come first, as when a file is opened.
bool ProjectTestLoad(const std::string& bytes, qmPlotweaveDocument& document, bool codePage = true)
{
    document.CreateDefaultSchemas();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    // The bytes start with the file header, yet the flag is not taken from it here: the caller has
    // to pass the one that fits the tag. The default, true, goes with "plotweave-utf8"; the
    // hand-made "cuetrail" file passes false.
    return document.LoadFromStream(in, data, codePage);
}

// Runs only the header check. The result code is returned, while the flag and version come back
// through the references, so the caller chooses their starting values.
int ProjectTestHeader(const std::string& bytes, bool& codePage, double& version)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return qmReadProjectFileHeader(in, codePage, version);
}

// Encodes a version number as the 10-byte extended float that follows the tag. 3.0 becomes 40 00
// C0 and seven zero bytes: exponent 0x4000 stands for 2 to the power 1, and the mantissa C0... for
// 1.5, and 1.5 times 2 is 3.
std::string ProjectTestExtended(double value)
{
    unsigned char bytes[10];
    wxDoubleToExtendedBytes(value, bytes);
    return std::string(reinterpret_cast<char*>(bytes), 10);
}

// Makes a record with a single string property. It is allocated with new and not deleted here; the
// callers hand it straight to a table's AddRecord.
qmObjectWithProperties* ProjectTestRecord(const char* name, const char* value)
{
    qmObjectWithProperties* record = new qmObjectWithProperties;
    record->SetProperty(name, wxVariant(value));
    return record;
}

// A document touching every section of the file.
void BuildWholeProject(qmPlotweaveDocument& document)
{
    // Must come first: further down the result of FindSchema("Characters") is used without a null
    // check, and the "Gadgets" schema is expected to land behind the defaults.
    document.CreateDefaultSchemas();
    BuildProjectFixture(document);
    document.SetProjectName("Tale");
    document.SetProjectAuthor("Ann Lee");
    // The L suffix makes this a long variant, so the round trip can check that the type survives
    // and not just the digits.
    document.GetStoryRecord()->SetProperty("word-goal", wxVariant(90000L));
    document.SetProjectNote("Notes", "Remember the storm");
    document.SetProjectNote("Research", "Harbours");
    document.AddCharacterByName("Ann Lee");
    document.AddCharacterByName("Bob");
    document.GetLocationsTable().AddRecord(ProjectTestRecord("location-name", "Pub"));

    qmCardTag* plain = new qmCardTag;
    plain->SetName("Night");
    plain->SetIconName("moon");
    plain->SetStyle(1);
    // This colour is set on a tag of style 1 on purpose: the round trip expects it to be gone
    // after reading, whereas the style 2 tag below keeps its colour.
    plain->SetColour(wxColour(1, 2, 3));
    document.GetCardTags().AddTag(plain);
    qmCardTag* coloured = new qmCardTag;
    coloured->SetName("Love");
    coloured->SetStyle(2);
    coloured->SetColour(wxColour(0xFF, 0x80, 0x00));
    document.GetCardTags().AddTag(coloured);
    qmCardTag* virtualTag = new qmCardTag;
    virtualTag->SetName("Storm");
    virtualTag->SetStyle(4);
    virtualTag->SetSearchText("storm");
    virtualTag->SetSearchOptions(3);
    document.GetCardTags().AddTag(virtualTag);

    qmPlotweaveTrack* pocket = new qmPlotweaveTrack;
    pocket->SetName("Ideas");
    document.GetPockets().AddTrack(pocket);
    AddTestCard(pocket, 0, "A pocketed idea");

    // The second argument names the same column that is added on the next line, and the table
    // below refers to this schema by its name, so these strings have to agree.
    wbSchema* gadgets = new wbSchema("Gadgets", "gadget-name");
    gadgets->AddStringColumn("gadget-name", "Name");
    document.GetSchemas().AddSchema(gadgets);
    qmObjectsTable* table = new qmObjectsTable;
    table->SetName("Gadgets");
    table->SetSchemaName("Gadgets");
    table->AddRecord(ProjectTestRecord("gadget-name", "Lamp"));
    document.GetCustomTables().AddTable(table);
    // The Characters schema gets a column of the writer's own.
    document.FindSchema("Characters")->AddStringColumn("character-nickname", "Nickname");

    document.SetUseHighlighting(true);
    document.SetAutoFormatScript(true);
    document.SetStyleDimensionScale(75);
    document.SetTagSearchMode(qmTAG_SEARCH_MATCH_ANY);
    document.SetTagSearchOptions(5);
    document.SetTagSearchText("storm");
    document.SetActiveTags(wxSplit("Love|Night", '|'));
    document.SetShowNavigator(true);
    document.SetCacheReport("Report");
    document.SetCacheValid(true);
    qmPlotweaveVisualProperties& props = document.GetVisualProperties();
    props.m_cardWidth = 180;
    props.m_cardHeight = 111;
    props.m_cardDisplayPolicy = 3;
    props.m_backgroundStyle = "Bitmap";
    props.m_backgroundColour = wxColour(0x20, 0x40, 0x60);
    // The picture is stored as PNG data in the image block. Only the block is set here, not
    // m_backgroundBitmap, which the reading document has to produce by itself.
    wxImage background(6, 5);
    background.SetRGB(wxRect(0, 0, 6, 5), 9, 99, 199);
    props.m_backgroundImage.MakeImageBlockFromConstImage(background, wxBITMAP_TYPE_PNG);
    props.m_cardLabelColour = wxColour(0x11, 0x22, 0x33);
    props.m_layoutMode = qmLAYOUT_WRAP;
    // The style sheet takes over the definition once it is added, so it must not be deleted here.
    wxRichTextParagraphStyleDefinition* style = new wxRichTextParagraphStyleDefinition("PW Action");
    style->GetStyle().SetFontPointSize(11);
    document.GetOwnStyleSheet()->AddParagraphStyle(style);
}
} // namespace

TEST(ProjectFile, HeaderBytesAndHeaderCheck)
{
    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    const std::string bytes = ProjectTestSave(document);
    // The length 10 is needed because the version bytes contain zeros: without it the string would
    // end after \x40 and the comparison would cover only one version byte.
    const std::string header = ProjectBytesString("plotweave-utf8") + std::string("\x40\x00\xC0\x00\x00\x00\x00\x00\x00\x00", 10);
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_EQ(bytes.substr(0, header.size()), header);

    // The flag column is true for "plotweave-utf8" and false for the two older tags. It is
    // compared only for the OK and NEWER results, so its value in the other rows has no effect.
    // Version 3.01 already counts as newer, while 1.0 and 2.5 are accepted. The overlong tag
    // claims 100,000,000 bytes but supplies nine, and the row without a version has one byte where
    // ten are due.
    const struct
    {
        const char* what;
        std::string bytes;
        int result;
        bool codePage;
    } cases[] = {
        {"ours", header, qmPROJECT_HEADER_OK, true},
        {"old tag", ProjectBytesString("plotweave") + ProjectTestExtended(2.5), qmPROJECT_HEADER_OK, false},
        {"cuetrail", ProjectBytesString("cuetrail") + ProjectTestExtended(1.0), qmPROJECT_HEADER_OK, false},
        {"newer", ProjectBytesString("plotweave-utf8") + ProjectTestExtended(3.01), qmPROJECT_HEADER_NEWER, true},
        {"another tag", ProjectBytesString("wordweave") + ProjectTestExtended(3.0), qmPROJECT_HEADER_NOT_OURS, false},
        {"tag longer than any of ours", ProjectBytesU32(100000000) + "plotweave", qmPROJECT_HEADER_NOT_OURS, false},
        {"no version", ProjectBytesString("plotweave-utf8") + "\x40", qmPROJECT_HEADER_NOT_OURS, true},
        {"empty", "", qmPROJECT_HEADER_UNREADABLE, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts as the opposite of the expected value, so a header check that leaves the flag
        // untouched fails instead of passing by luck.
        bool codePage = !c.codePage;
        double version = 0;
        EXPECT_EQ(ProjectTestHeader(c.bytes, codePage, version), c.result);
        if (c.result != qmPROJECT_HEADER_UNREADABLE && c.result != qmPROJECT_HEADER_NOT_OURS)
        {
            EXPECT_EQ(codePage, c.codePage);
        }
    }
}

TEST(ProjectFile, WholeProjectRoundTrips)
{
    qmPlotweaveDocument written;
    BuildWholeProject(written);
    const std::string bytes = ProjectTestSave(written);

    qmPlotweaveDocument read;
    ASSERT_TRUE(ProjectTestLoad(bytes, read));
    EXPECT_EQ(read.GetFileVersion(), 3.0);
    ExpectSameSheets(written, read);

    EXPECT_TRUE(read.GetStoryRecord()->GetProperties().IsEqual(written.GetStoryRecord()->GetProperties()));
    // Guards against the number coming back as text: a string variant "90000" would look the same
    // when printed but is a different type.
    EXPECT_EQ(read.GetStoryRecord()->GetProperties().FindProperty("word-goal")->GetVariant().GetType(), "long");
    EXPECT_TRUE(read.GetProjectNotes().IsEqual(written.GetProjectNotes()));
    // Titles are compared as a list, so the order of the notes, "Notes" before "Research", is
    // checked along with their names.
    EXPECT_EQ(read.GetProjectNotes().GetNoteTitles(), written.GetProjectNotes().GetNoteTitles());
    ASSERT_EQ(read.GetCharactersTable().GetRecordCount(), 2u);
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterFullName(read.GetCharactersTable().GetRecord(0)), "Ann Lee");
    EXPECT_EQ(qmPlotweaveDocument::GetLocationName(read.GetLocationsTable().GetRecord(0)), "Pub");

    ASSERT_EQ(read.GetCardTags().GetCount(), 3);
    const qmCardTagList& tags = read.GetCardTags();
    EXPECT_EQ(tags.GetTag(0)->GetIconName(), "moon");
    // BuildWholeProject did give this tag a colour, but its style is 1, and an unset colour is
    // what must come back. The next tag has style 2 and returns its colour intact.
    EXPECT_FALSE(tags.GetTag(0)->GetColour().IsOk());
    EXPECT_EQ(tags.GetTag(1)->GetColour(), wxColour(0xFF, 0x80, 0x00));
    EXPECT_EQ(tags.GetTag(2)->GetSearchText(), "storm");
    EXPECT_EQ(tags.GetTag(2)->GetSearchOptions(), 3);

    ASSERT_EQ(read.GetPockets().GetTrackCount(), 1);
    EXPECT_EQ(read.GetPockets().GetTrack(0)->GetName(), "Ideas");
    EXPECT_EQ(read.GetPockets().GetTrack(0)->GetCardCount(), 1);

    // Three default schemas plus "Gadgets" make four, which puts "Gadgets" at index 3. The loading
    // document had created its own defaults beforehand, so a count of 4 also shows that those were
    // not doubled by the ones in the file.
    ASSERT_EQ(read.GetSchemas().GetCount(), 4u);
    EXPECT_EQ(read.GetSchemas().GetSchema(0)->GetName(), "Characters");
    // The added column must be found in the default schema itself, so reading has to bring in the
    // file's columns and not just keep the freshly created schema.
    EXPECT_TRUE(read.GetSchemas().GetSchema(0)->GetColumns().FindColumn("character-nickname"));
    EXPECT_EQ(read.GetSchemas().GetSchema(3)->GetName(), "Gadgets");
    ASSERT_EQ(read.GetCustomTables().GetCount(), 1u);
    EXPECT_EQ(read.GetCustomTables().GetTable(0)->GetSchemaName(), "Gadgets");
    EXPECT_EQ(read.GetCustomTables().GetTable(0)->GetRecord(0)->GetProperties().GetPropertyString("gadget-name"),
              "Lamp");

    EXPECT_TRUE(read.GetUseHighlighting());
    EXPECT_TRUE(read.GetAutoFormatScript());
    EXPECT_EQ(read.GetStyleDimensionScale(), 75);
    EXPECT_EQ(read.GetTagSearchMode(), qmTAG_SEARCH_MATCH_ANY);
    EXPECT_EQ(read.GetTagSearchOptions(), 5);
    EXPECT_EQ(read.GetTagSearchText(), "storm");
    EXPECT_EQ(read.GetActiveTags(), written.GetActiveTags());
    EXPECT_TRUE(read.GetShowNavigator());
    EXPECT_EQ(read.GetCacheReport(), "Report");
    EXPECT_TRUE(read.IsCacheValid());
    EXPECT_TRUE(read.GetVisualProperties().IsEqual(written.GetVisualProperties()));
    // The image data gets a comparison of its own, and the bitmap check after it shows that the
    // data was also decoded into something drawable during loading.
    EXPECT_TRUE(read.GetVisualProperties().m_backgroundImage == written.GetVisualProperties().m_backgroundImage);
    EXPECT_TRUE(read.GetVisualProperties().m_backgroundBitmap.IsOk());
    ASSERT_NE(read.GetOwnStyleSheet()->FindParagraphStyle("PW Action"), nullptr);
    EXPECT_EQ(read.GetOwnStyleSheet()->FindParagraphStyle("PW Action")->GetStyle().GetFontSize(), 11);
}

// Gives one id to three cards, on two levels of a sheet and in a pocket, and expects three
// different ids after reading. The pocket card keeps the id, and both sheet cards are given new
// ones, so ids of sheet cards may change when a file with such clashes is loaded.
TEST(ProjectFile, CardIdsStayUniqueOverTheWholeFile)
{
    qmPlotweaveDocument written;
    written.CreateDefaultSchemas();
    qmPlotweaveSheet* sheet = written.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 1);
    qmPlotweaveCard* first = AddTestCard(sheet->GetFirstLevel()->GetTrack(0), 0, "first");
    qmPlotweaveLevel* second = new qmPlotweaveLevel(sheet, 1);
    sheet->AddLevel(second);
    AddTestTracks(second, 1);
    // Overrides the id that the new card got, since the clash has to be in the saved bytes for the
    // reader to resolve it.
    AddTestCard(second->GetTrack(0), 0, "second")->SetCardId(first->GetCardId());
    qmPlotweaveTrack* pocket = new qmPlotweaveTrack;
    written.GetPockets().AddTrack(pocket);
    AddTestCard(pocket, 0, "pocket")->SetCardId(first->GetCardId());

    qmPlotweaveDocument read;
    ASSERT_TRUE(ProjectTestLoad(ProjectTestSave(written), read));
    const int pocketId = read.GetPockets().GetTrack(0)->GetCards().GetFirst()->GetData()->GetCardId();
    const int a = read.GetSheets().GetSheet(0)->GetLevel(0)->GetTrack(0)->GetCards().GetFirst()->GetData()->GetCardId();
    const int b = read.GetSheets().GetSheet(0)->GetLevel(1)->GetTrack(0)->GetCards().GetFirst()->GetData()->GetCardId();
    EXPECT_EQ(pocketId, first->GetCardId());
    EXPECT_NE(a, pocketId);
    EXPECT_NE(b, pocketId);
    EXPECT_NE(a, b);
}

TEST(ProjectFile, VersionOneFilesAreConverted)
{
    // Each count here tells the reader how many records of that kind follow the block, so it has
    // to match the pieces built below: one track, ten columns, three sections, one property, one
    // character and two card types.
    const std::string block =
        ProjectBinaryLong("card-display-policy", 2) + ProjectBinaryBool("use-highlighting", true) +
        ProjectBinaryLong("track-count", 1) + ProjectBinaryLong("column-count", 10) +
        ProjectBinaryLong("section-count", 3) + ProjectBinaryLong("property-count", 1) +
        ProjectBinaryLong("character-count", 1) + ProjectBinaryLong("card-type-count", 2) +
        ProjectBinaryString("name", "Old Tale") + ProjectBinaryString("text", "one\n\ntwo") + ProjectBinaryEnd();
    // A track record is followed directly by its cards, here one at column 4. The bytes \xe9 and
    // \x80 are é and the euro sign in the Windows code page; neither is valid UTF-8 as it stands
    // here.
    const std::string track = ProjectBinaryString("track-name", "Main") + ProjectBinaryLong("card-count", 1) +
                              ProjectBinaryEnd() + ProjectBinaryLong("column", 4) +
                              ProjectBinaryString("text", "Caf\xe9 \x80") + ProjectBinaryString("card-icons", "Hero") +
                              ProjectBinaryEnd();
    std::string columns;
    for (int i = 0; i < 10; i++)
        columns += ProjectBinaryString("label", "C" + std::to_string(i)) + ProjectBinaryEnd();
    std::string sections;
    // Only the first column of each section is stored. Its end follows from the next start, or
    // from the last of the ten columns: 0-2, 3-6 and 7-9.
    const int starts[] = {0, 3, 7};
    for (int i = 0; i < 3; i++)
        sections += ProjectBinaryString("label", "Act " + std::to_string(i + 1)) +
                    ProjectBinaryLong("column", starts[i]) + ProjectBinaryEnd();
    const std::string property = ProjectBinaryString("property-name", "project-genre") +
                                 ProjectBinaryString("property-value-string", "Noir") + ProjectBinaryEnd();
    const std::string character = ProjectBinaryLong("character-property-count", 1) + ProjectBinaryEnd() +
                                  ProjectBinaryString("property-name", "character-name") +
                                  ProjectBinaryString("property-value-string", "Sam") + ProjectBinaryEnd();
    // The first type has one property, its colour, and the second has none, so the two lead to
    // different tag styles after conversion.
    const std::string cardTypes =
        ProjectBinaryLong("card-type-property-count", 1) + ProjectBinaryString("card-type-name", "Scene") +
        ProjectBinaryEnd() + ProjectBinaryString("property-name", "card-type-background-colour") +
        ProjectBinaryString("property-value-string", "FF0000") + ProjectBinaryEnd() +
        ProjectBinaryLong("card-type-property-count", 0) + ProjectBinaryString("card-type-name", "Plain") +
        ProjectBinaryEnd();
    // The pieces must be joined in this order, as the reader takes them one after another by
    // count; swapping two would make it read one kind of record as another.
    const std::string file = ProjectBytesString("cuetrail") + ProjectTestExtended(1.0) + block + track + columns +
                             sections + property + character + cardTypes;

    qmPlotweaveDocument document;
    ASSERT_TRUE(ProjectTestLoad(file, document, false));
    // The file says 2 for this policy, and the converted document must hold 0. Automatic
    // formatting is expected to be on although the block has no key of that name.
    EXPECT_EQ(document.GetVisualProperties().m_cardDisplayPolicy, 0);
    EXPECT_TRUE(document.GetAutoFormatScript());
    EXPECT_EQ(document.GetProjectName(), "Old Tale");
    EXPECT_EQ(document.GetStoryRecord()->GetProperties().GetPropertyString("project-genre"), "Noir");
    // The old document text becomes the project note "Notes", and its empty line is dropped:
    // "one\n\ntwo" turns into "one\ntwo".
    EXPECT_EQ(document.GetProjectNotes().GetNoteText(document.FindProjectNote("Notes")), "one\ntwo");
    EXPECT_EQ(qmPlotweaveDocument::GetCharacterName(document.GetCharactersTable().GetRecord(0)), "Sam");

    const qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    // The single level of the old file becomes two: the sections turn into the columns of a new
    // top level at index 0, and the original tracks, columns and cards move to index 1. The old
    // level therefore has no sections left.
    ASSERT_EQ(sheet->GetLevelCount(), 2);
    const qmPlotweaveLevel* top = sheet->GetLevel(0);
    const qmPlotweaveLevel* old = sheet->GetLevel(1);
    EXPECT_EQ(old->GetLevelNumber(), 1);
    EXPECT_EQ(old->GetScriptSections().GetCount(), 0);
    EXPECT_EQ(old->GetColumns().GetCount(), 10);
    EXPECT_EQ(old->GetColumns().GetColumnLabel(9), "C9");
    ASSERT_EQ(top->GetColumns().GetCount(), 3);
    const qmColumnRange ranges[] = {qmColumnRange(0, 2), qmColumnRange(3, 6), qmColumnRange(7, 9)};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_TRUE(top->GetColumns().GetColumnRange(i) == ranges[i]) << i;
        EXPECT_EQ(top->GetColumns().GetColumnLabel(i), wxString::Format("Act %d", i + 1));
    }
    ASSERT_EQ(top->GetTrackCount(), 1);
    EXPECT_EQ(top->GetTrack(0)->GetName(), "Main");
    // The top level repeats the track by name but gets no cards; the one card stays on the lower
    // level.
    EXPECT_EQ(top->GetTrack(0)->GetCardCount(), 0);
    ASSERT_EQ(old->GetTrack(0)->GetCardCount(), 1);
    // Texts of the older tags are in the Windows code page.
    EXPECT_EQ(old->GetTrack(0)->GetCards().GetFirst()->GetData()->GetSummary(), wxString::FromUTF8("Caf\xc3\xa9 \xe2\x82\xac"));
    EXPECT_EQ(sheet->GetStructureDefinition().GetLevelCount(), 2);
    EXPECT_EQ(sheet->GetStructureDefinition().GetName(), "Chapter/Scene");
    EXPECT_EQ(sheet->GetStructureDefinition().GetLevel(0)->GetSectionName(), "Chapter");

    // The card's icon tag went with the old tag list; the card types became tags.
    const qmCardTagList& tags = document.GetCardTags();
    ASSERT_EQ(tags.GetCount(), 2);
    EXPECT_EQ(tags.GetTag(0)->GetName(), "Scene");
    // The type with a background colour becomes a tag of style 2, with "FF0000" read as red,
    // green, blue. The type without properties ends up with style 0.
    EXPECT_EQ(tags.GetTag(0)->GetStyle(), 2);
    EXPECT_EQ(tags.GetTag(0)->GetColour(), wxColour(0xFF, 0, 0));
    EXPECT_EQ(tags.GetTag(1)->GetStyle(), 0);
    // The old file has no pocket data, so this pocket is made during conversion.
    ASSERT_EQ(document.GetPockets().GetTrackCount(), 1);
    EXPECT_EQ(document.GetPockets().GetTrack(0)->GetName(), "Scraps");
}

TEST(ProjectFile, DamagedFilesAreReportedAndNeverOverAllocate)
{
    qmPlotweaveDocument written;
    written.CreateDefaultSchemas();
    BuildProjectFixture(written);
    written.AddCharacterByName("Ann");
    qmObjectsTable* table = new qmObjectsTable;
    table->SetName("T");
    table->SetSchemaName("Characters");
    written.GetCustomTables().AddTable(table);
    const std::string bytes = ProjectTestSave(written);
    // Cuts the file at each length below 2,000 bytes and at every seventh beyond that, which keeps
    // the run short. The full length is excluded by the loop condition, so each of these loads
    // must fail, including the one of zero bytes.
    for (size_t length = 0; length < bytes.size(); length += (length < 2000 ? 1 : 7))
    {
        qmPlotweaveDocument read;
        EXPECT_FALSE(ProjectTestLoad(bytes.substr(0, length), read)) << "prefix of " << length << " bytes";
    }

    // A file that ends right after its document block is damaged too.
    qmPlotweaveDocument empty;
    empty.CreateDefaultSchemas();
    const std::string emptyBytes = ProjectTestSave(empty);
    // The cut falls just behind the first end marker, where the block itself is complete. Loading
    // the same bytes uncut succeeds below, so the failure is due to the lost rest and not to the
    // document being empty.
    const size_t blockEnd = emptyBytes.find(ProjectTypedEnd()) + ProjectTypedEnd().size();
    qmPlotweaveDocument cut;
    EXPECT_FALSE(ProjectTestLoad(emptyBytes.substr(0, blockEnd), cut));
    qmPlotweaveDocument whole;
    EXPECT_TRUE(ProjectTestLoad(emptyBytes, whole));

    // Counts far beyond the input are refused before anything is made for them.
    const std::string header = ProjectBytesString("plotweave-utf8") + ProjectTestExtended(3.0);
    // Each key is tried alone in an otherwise empty block. Two billion still fits a signed 32-bit
    // integer, so the count arrives as a large positive number and has to be refused for exceeding
    // what the input can hold.
    const char* counts[] = {"sheet-count", "pocket-count", "property-count", "character-count",
                            "table-schema-count", "custom-table-count", "card-tag-count", "column-count",
                            "project-notes-count"};
    for (const char* key : counts)
    {
        SCOPED_TRACE(key);
        qmPlotweaveDocument read;
        EXPECT_FALSE(ProjectTestLoad(header + ProjectTypedLong(key, 2000000000) + ProjectTypedEnd(), read));
    }
}

TEST(ProjectFile, BackgroundFileIsKeptOnlyWhenItIsAPicture)
{
    qmTempDir folder;
    // The name ends in .png but the content is plain text, so only looking at the content can tell
    // that this is no picture.
    const wxString notPicture = folder.Write("secret.png", "password=hunter2");
    qmPlotweaveDocument written;
    written.CreateDefaultSchemas();
    written.GetVisualProperties().m_backgroundStyle = "Bitmap";
    written.GetVisualProperties().m_backgroundFilename = notPicture;
    // With the image block empty, the file name is the only place a background could come from.
    written.GetVisualProperties().m_backgroundImage.Clear();
    qmPlotweaveDocument read;
    {
        // Keeps wxWidgets log messages quiet while the text file is tried as an image. The braces
        // end this right after the load, so later messages show again.
        wxLogNull quiet;
        ASSERT_TRUE(ProjectTestLoad(ProjectTestSave(written), read));
    }
    EXPECT_FALSE(read.GetVisualProperties().m_backgroundImage.Ok());
    // The style falls back from "Bitmap" to "Colour", since there is no image left to draw.
    EXPECT_EQ(read.GetVisualProperties().m_backgroundStyle, "Colour");
    // Saving the loaded document again shows that the file's text was not carried into the project
    // as image data.
    EXPECT_EQ(ProjectTestSave(read).find("hunter2"), std::string::npos);

    wxImage image(3, 3);
    ASSERT_TRUE(image.SaveFile(folder.File("real.png"), wxBITMAP_TYPE_PNG));
    // The same document is saved again with only the file name changed, so the different outcome,
    // a kept image and the style "Bitmap", comes from the file's content alone.
    written.GetVisualProperties().m_backgroundFilename = folder.File("real.png");
    qmPlotweaveDocument withPicture;
    ASSERT_TRUE(ProjectTestLoad(ProjectTestSave(written), withPicture));
    EXPECT_TRUE(withPicture.GetVisualProperties().m_backgroundImage.Ok());
    EXPECT_EQ(withPicture.GetVisualProperties().m_backgroundStyle, "Bitmap");
    EXPECT_EQ(withPicture.GetVisualProperties().m_backgroundFilename, folder.File("real.png"));
}
