/*
 * Runs the parts of a report that write one card or one table: headings, presence tables,
 * pictures, script paragraphs, object properties and card bodies. Writer calls sit between
 * BeginGeneration and EndGeneration, and the text they append is compared with the expected
 * output. The kind argument selects the format: 1 gives HTML, 2 plain text and 3 OpenDocument
 * paragraphs. Options live in element styles found by name and persist in the fixture, so tests
 * that loop over option cases set them again on each pass.
 */
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "richtext/xmltext.h"
#include "values/objectset.h"
#include "values/picturevariant.h"

#include "reportfixture.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>

#include <sys/stat.h>

namespace
{
// The texts of the OpenDocument paragraphs in the output, in order.
wxArrayString ContentBlocksOdtParagraphs(const wxString& out)
{
    // Works by cutting the string from the front. For "<text:p x>A</text:p>" the first cut leaves
    // "A</text:p>", "A" is stored, and the rest becomes "/text:p>", which holds no further
    // paragraph and ends the loop. An empty paragraph is stored as an empty string, so it still
    // counts.
    wxArrayString texts;
    wxString rest = out;
    while (rest.Contains(wxS("<text:p ")))
    {
        rest = rest.AfterFirst('<').AfterFirst('>');
        // Another tag came before this paragraph, so nothing is stored yet; the next pass strips
        // the paragraph's own tag.
        if (rest.StartsWith(wxS("<text:p ")))
            continue;
        texts.Add(rest.BeforeFirst('<'));
        rest = rest.AfterFirst('<');
    }
    return texts;
}

// Reads the text back from the buffer's top-level children. The cast gives null for a child that
// is not a paragraph, and such children are skipped.
wxArrayString ContentBlocksParagraphTexts(wxRichTextBuffer& buffer)
{
    wxArrayString texts;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
        if (auto* paragraph = wxDynamicCast(node->GetData(), wxRichTextParagraph))
            texts.Add(paragraph->GetTextForRange(paragraph->GetRange()));
    return texts;
}

wxArrayString ContentBlocksLines(std::initializer_list<const wxChar*> lines)
{
    wxArrayString result;
    for (const wxChar* line : lines)
        result.Add(line);
    return result;
}

// Changes just the listed options and leaves the others as they were, so a caller that needs a
// known state must reset them first.
void ContentBlocksSetOptions(qmElementStyle* element, std::initializer_list<std::pair<const wxChar*, bool>> options)
{
    for (const auto& option : options)
        element->GetOptions().SetPropertyBool(option.first, option.second);
}
} // namespace

TEST(ReportContentBlocksTest, CardHeadingsFromTheCardAndTheOptions)
{
    ReportFixture fixture;
    qmElementStyle* element = fixture.report.FindElementStyle(wxS("Show Card Heading"));
    element->Enable(true);
    qmPlotweaveLevel* scenes = fixture.first->GetLevel(1);
    // With "Auto heading" on, an empty location and time are written as "Int." and "Day"; with it
    // off, "Unknown" values add nothing to the heading. The space after the time belongs to the
    // expected text. Durations count tenths of a second: 750 is 75 seconds, shown as 0:01:15.
    const struct
    {
        const char* what;
        std::initializer_list<std::pair<const wxChar*, bool>> options;
        const wxChar* location;
        const wxChar* details;
        const wxChar* time;
        int duration;
        // Counted from zero, while the heading counts from one: column 2 is written as "3.".
        int column;
        wxString expected;
    } cases[] = {
        { "auto heading on an empty card",
          { { wxS("Show interior/exterior"), true }, { wxS("Show time"), true }, { wxS("Auto heading"), true } },
          wxS(""), wxS(""), wxS(""), 0, 0, wxS("Int. - Day ") },
        { "nothing set, no auto heading",
          { { wxS("Show interior/exterior"), true }, { wxS("Show time"), true } }, wxS("Unknown"), wxS(""),
          wxS("Unknown"), 0, 0, wxS("") },
        { "exterior and place",
          { { wxS("Show interior/exterior"), true }, { wxS("Show location name"), true }, { wxS("Show time"), true } },
          wxS("EXT."), wxS("Garden"), wxS("Dawn"), 0, 0, wxS("Ext. Garden - Dawn ") },
        { "other location kept", { { wxS("Show interior/exterior"), true } }, wxS("Inside-out"), wxS(""), wxS(""), 0,
          0, wxS("Inside-out") },
        { "number, name, duration, track",
          { { wxS("Show column number"), true },
            { wxS("Show column name"), true },
            { wxS("Show duration"), true },
            { wxS("Show rozudivid"), true } },
          wxS(""), wxS(""), wxS(""), 750, 2, wxS("3. Finale (0:01:15) (Plot)") },
    };
    for (const auto& c : cases)
    {
        // All cases share one element style, so an option switched on by an earlier case would
        // otherwise show up in the headings of later ones.
        ContentBlocksSetOptions(element, { { wxS("Show column number"), false },
                                           { wxS("Show column name"), false },
                                           { wxS("Show interior/exterior"), false },
                                           { wxS("Show location name"), false },
                                           { wxS("Show time"), false },
                                           { wxS("Auto heading"), false },
                                           { wxS("Show duration"), false },
                                           { wxS("Show rozudivid"), false } });
        ContentBlocksSetOptions(element, c.options);
        qmPlotweaveCard card;
        card.SetLocation(c.location);
        card.SetLocationDetails(c.details);
        card.SetTime(c.time);
        card.SetDuration(c.duration);
        fixture.report.BeginGeneration(&fixture.document, true);
        wxString out;
        fixture.report.WriteCardHeading(&fixture.document, fixture.first, scenes, out, 3, 0, c.column, &card,
                                        scenes->GetTrack(0));
        fixture.report.EndGeneration();
        // Expects exactly one paragraph, even where the heading is empty; c.what names the failing
        // case.
        EXPECT_EQ(ContentBlocksOdtParagraphs(out), ContentBlocksLines({ c.expected.wc_str() })) << c.what;
    }

    // Links and anchors name the card in HTML.
    qmPlotweaveCard card;
    fixture.report.BeginGeneration(&fixture.document, true);
    wxString html;
    fixture.report.WriteCardHeading(&fixture.document, fixture.first, scenes, html, 1, 0x10, 0, &card, nullptr);
    // The id is read from the card because the test does not choose it. The same id must appear in
    // both the anchor name and the link target.
    EXPECT_TRUE(html.Contains(wxString::Format(wxS("<a name=\"card%d\"></a><a href=\"card:%d\">"), card.GetCardId(),
                                               card.GetCardId())))
        << html;
    fixture.report.EndGeneration();
}

TEST(ReportContentBlocksTest, PresenceTablesInPlainText)
{
    ReportFixture fixture;
    // A character without a last name must not match every cue.
    fixture.document.AddCharacterByName(wxS("Eve"));
    // This card falls under Scene 3 in the expected tables. Its cue puts Eve there and must not
    // put her under the other scenes.
    qmPlotweaveCard* later = ReportTestCard(fixture.first->GetLevel(1), 1, 2, wxS(""));
    later->SetContent(wxS("*EXT. GARDEN - DAY\nEVE:\nHello."));
    // The Kitchen row is marked for Scene 3 because of this text: the place is found inside a
    // longer phrase and in a different case. The heading in the content names only the garden.
    later->SetLocationDetails(wxS("The kitchen door"));
    // Has to follow the changes to the card and precede the tables, which are written by column.
    fixture.first->FillColumnCardLists();
    // Cells are separated by tabs, and an empty cell keeps its tab: "Mary\tyes\t\t" is present in
    // the first of three scenes and absent from the other two.
    const struct
    {
        bool players;
        wxString expected;
    } cases[] = {
        { true, wxS("\tScene 1\tScene 2\tScene 3\nMary\tyes\t\t\nBob\tyes\t\t\nEve\t\t\tyes\n") },
        { false, wxS("\tScene 1\tScene 2\tScene 3\nKitchen\tyes\t\tyes\n") },
    };
    for (const auto& c : cases)
    {
        fixture.report.BeginGeneration(&fixture.document, true);
        wxString out;
        fixture.report.WritePresenceTable(&fixture.document, fixture.first, fixture.first->GetLevel(1), out, 2, 0,
                                          c.players);
        fixture.report.EndGeneration();
        // Only the end is compared, so text written ahead of the table does not matter here, but
        // nothing may follow its last row.
        EXPECT_TRUE(out.EndsWith(c.expected)) << out;
    }
}

TEST(ReportContentBlocksTest, PicturesAndPlainContent)
{
    ReportFixture fixture;
    fixture.report.BeginGeneration(&fixture.document, true);
    wxString out;
    // Backslashes become slashes and quotes are escaped, so the path stays one valid attribute
    // value. The 1000 by 600 size is halved to 500 by 300, which keeps the proportions.
    fixture.report.WritePicture(out, wxS("a\\b \"c\".png"), wxSize(1000, 600), 1, 0);
    EXPECT_EQ(out, wxS("<center><img src=\"a/b &quot;c&quot;.png\" width=500 height=300></center>\n<br clear=all><p>"));
    out.clear();
    // With 0x20 an absolute path is written as a file URL. This 40 by 30 picture gets no size
    // attributes.
    fixture.report.WritePicture(out, wxS("/p/x.png"), wxSize(40, 30), 1, 0x20);
    EXPECT_EQ(out, wxS("<center><img src=\"file:///p/x.png\"></center>\n<br clear=all><p>"));
    out.clear();
    // Plain text has no place for a picture, so nothing is appended, not even a line break.
    fixture.report.WritePicture(out, wxS("/p/x.png"), wxSize(40, 30), 2, 0);
    EXPECT_EQ(out, wxS(""));

    out.clear();
    // Blank lines before and after the word must not turn into empty paragraphs; a single one is
    // expected.
    fixture.report.ConvertCardContent(out, wxS("\n\nword\n"), 3, 0, nullptr, nullptr, nullptr, nullptr, false,
                                      wxNullColour);
    EXPECT_EQ(out, wxS("<text:p text:style-name=\"PW_20_Normal\">word</text:p>"));
    out.clear();
    // Silences wxWidgets log messages until the end of the test, since the next call is given
    // broken XML on purpose.
    wxLogNull quiet;
    // The content starts like XML but cannot be parsed. The expected result is no output, rather
    // than the raw markup shown as text.
    fixture.report.ConvertCardContent(out, wxS("<?xml garbage"), 1, 0, nullptr, nullptr, nullptr, nullptr, false,
                                      wxNullColour);
    EXPECT_EQ(out, wxS(""));
    fixture.report.EndGeneration();
}

TEST(ReportContentBlocksTest, ScriptAdjustmentNumbersCompletesAndFilters)
{
    ReportFixture fixture;
    qmElementStyle* content = fixture.report.FindElementStyle(wxS("Show Card Content"));
    // Two scene headings let the cases show what restarts or repeats per scene. The two comment
    // styles differ after "PW Comment", and hiding comments must drop both.
    const wxString xml = ReportTestXml({ { wxS("PW Scene Heading"), wxS("INT. HALL") },
                                         { wxS("PW Cue"), wxS("MARY") },
                                         { wxS("PW Parenthetical"), wxS("softly") },
                                         { wxS("PW Comment"), wxS("note") },
                                         { wxS("PW Comment Extra"), wxS("more") },
                                         { wxS("PW Cue"), wxS("BOB") },
                                         { wxS("PW Scene Heading"), wxS("EXT. YARD") },
                                         { wxS("PW Cue"), wxS("MARY") } });
    // Appears as 0:01:00 in the headings that show a duration: 600 tenths are 60 seconds.
    fixture.script->SetDuration(600);
    // Unique numbers on the last level run on from the start value, giving 5 and 6, while on the
    // upper level both headings carry the column's number 1. The suffix "Interior/Night" follows
    // EXT. YARD too, so it does not come from the heading text. Likewise the added player line is
    // Mary alone, although the script also has a cue for BOB.
    const struct
    {
        const char* what;
        std::initializer_list<std::pair<const wxChar*, bool>> options;
        int kind;
        // Drops cue numbers in the second case although "Number cues" is switched on there.
        bool finalDraft;
        qmPlotweaveLevel* level;
        wxArrayString expected;
    } cases[] = {
        { "cues restart after each scene heading; comments dropped",
          { { wxS("Number cues"), true }, { wxS("Show comments"), false } }, 1, false, fixture.first->GetLevel(1),
          ContentBlocksLines({ wxS("INT. HALL"), wxS("1. MARY"), wxS("softly"), wxS("2. BOB"), wxS("EXT. YARD"),
                               wxS("1. MARY") }) },
        { "final draft plain text has no cue numbers",
          { { wxS("Number cues"), true }, { wxS("Show comments"), false } }, 2, true, fixture.first->GetLevel(1),
          ContentBlocksLines({ wxS("INT. HALL"), wxS("MARY"), wxS("softly"), wxS("BOB"), wxS("EXT. YARD"),
                               wxS("MARY") }) },
        { "unique numbers on the last level, suffixes, players and parentheses",
          { { wxS("Number scene headings"), true },
            { wxS("Number scene headings uniquely"), true },
            { wxS("Show location/time in scene headings"), true },
            { wxS("Show duration in scene headings"), true },
            { wxS("Show rozudivid in scene headings"), true },
            { wxS("Add players after scene headings"), true },
            { wxS("Add parentheses"), true } },
          1, false, fixture.first->GetLevel(1),
          ContentBlocksLines({ wxS("5. INT. HALL (Plot) - Interior/Night (0:01:00)"), wxS("Mary"), wxS("MARY"),
                               wxS("(softly)"), wxS("note"), wxS("more"), wxS("BOB"),
                               wxS("6. EXT. YARD (Plot) - Interior/Night (0:01:00)"), wxS("Mary"), wxS("MARY") }) },
        { "uniquely on an upper level numbers by the column's section",
          { { wxS("Number scene headings"), true }, { wxS("Number scene headings uniquely"), true } }, 1, false,
          fixture.first->GetLevel(0),
          ContentBlocksLines({ wxS("1. INT. HALL"), wxS("MARY"), wxS("softly"), wxS("note"), wxS("more"), wxS("BOB"),
                               wxS("1. EXT. YARD"), wxS("MARY") }) },
    };
    for (const auto& c : cases)
    {
        // Clears what earlier cases switched on. Comments are the exception and default to shown,
        // so only the cases that turn them off lose "note" and "more".
        for (const wxChar* option : { wxS("Number cues"), wxS("Number scene headings"),
                                      wxS("Number scene headings uniquely"), wxS("Show location/time in scene headings"),
                                      wxS("Show duration in scene headings"), wxS("Show rozudivid in scene headings"),
                                      wxS("Add players after scene headings"), wxS("Add parentheses") })
            content->GetOptions().SetPropertyBool(option, false);
        content->GetOptions().SetPropertyBool(wxS("Show comments"), true);
        // Matters only to unique numbering on the last level; the case on the upper level ignores
        // it and writes 1.
        content->GetOptions().SetPropertyLong(wxS("Scene numbering start"), 5);
        ContentBlocksSetOptions(content, c.options);
        // Written on every pass, also when false, so the setting of the second case does not reach
        // the third.
        fixture.report.FindElementStyle(wxS("Formatting Options"))
            ->GetOptions()
            .SetPropertyBool(wxS("Optimize for Final Draft"), c.finalDraft);
        fixture.report.BeginGeneration(&fixture.document, true);
        // Numbering is set up for the level under test, after generation begins and before the
        // buffer is adjusted, because the scene numbers depend on it.
        fixture.report.StartSceneNumbering(fixture.first, c.level);
        // AdjustScriptContent edits the buffer in place, so each case loads a fresh copy of the
        // script.
        wxRichTextBuffer buffer;
        // Stops the test on a failed load, as comparing an empty buffer would only hide the cause.
        ASSERT_TRUE(LoadBufferFromXMLString(buffer, xml));
        fixture.report.AdjustScriptContent(buffer, c.kind, 0, fixture.first, c.level, fixture.first->GetLevel(1)->GetTrack(0),
                                           fixture.script);
        fixture.report.EndGeneration();
        EXPECT_EQ(ContentBlocksParagraphTexts(buffer), c.expected) << c.what;
    }
}

// The element name "../../Props" and the property name "a/b c" contain path separators. Used
// unchanged in a file name, they could place the picture outside the images folder, so the test
// looks for where it really lands.
TEST(ReportContentBlocksTest, PropertyPicturesStayInsideTheImagesFolder)
{
    ReportFixture fixture;
    wxVariant set;
    // The variant must hold an object set before its data can be fetched below to add the object.
    wxMakeObjectSetVariant(set);
    auto* object = new wxVariant(wxVariantList(), wxS("object"));
    wxImage image(20, 10);
    wxVariant picture;
    wxMakePictureVariantFromImage(picture, image, wxS("image"), wxBITMAP_TYPE_PNG);
    wxSetVariantListProperty(*object, wxS("image"), picture);
    wxSetVariantListPropertyString(*object, wxS("name"), wxS("Key"));
    wxGetObjectSetVariantData(set)->AddObject(object);

    // The images folder takes its name from the report: out/report.htm goes with
    // out/report_Images.
    fixture.report.SetReportFile(fixture.folder.File(wxS("out/report.htm")));
    fixture.report.BeginGeneration(&fixture.document, true);
    wxString out;
    fixture.report.WriteProperty(out, 1, 0x20, wxS("../../Props"), wxS("a/b c"), set, 10, wxS("PW Normal"));
    fixture.report.EndGeneration();
    const wxString images = fixture.folder.File(wxS("out/report_Images"));
    wxArrayString files;
    // Searches the fixture folder with its subfolders. From out/report_Images, "../../Props" would
    // lead back to the top of that folder, so a misplaced picture would still be found here.
    wxDir::GetAllFiles(fixture.folder.Path(), &files);
    size_t pictures = 0;
    for (const wxString& file : files)
        if (file.EndsWith(wxS(".png")) && !file.EndsWith(wxS("star.png")))
        {
            pictures++;
            EXPECT_EQ(wxFileName(file).GetPath(), images) << file;
        }
    // Without this count the test would pass when no picture was written at all, since the check
    // in the loop would never run.
    EXPECT_EQ(pictures, 1u);
    EXPECT_TRUE(out.Contains(wxS("Key"))) << out;
}

TEST(ReportContentBlocksTest, CardBodyTagsSummaryAndCache)
{
    ReportFixture fixture;
    qmElementStyle* tags = fixture.report.FindElementStyle(wxS("Show Card Tags"));
    tags->GetOptions().SetPropertyBool(wxS("Colour summary"), true);
    // The tag is expected in the written list, after "Urgent".
    fixture.script->GetTags().Add(wxS("Undefined"));
    qmPlotweaveLevel* scenes = fixture.first->GetLevel(1);
    // Writes the same card afresh on each call. It refers to the fixture directly, so changes made
    // between calls, such as another icon file or cached text, affect the next result. The second
    // argument of BeginGeneration is true only when 0x20 is set.
    auto body = [&](int kind, int flags) {
        fixture.report.BeginGeneration(&fixture.document, (flags & 0x20) != 0);
        wxString out;
        fixture.report.WriteCard(&fixture.document, fixture.first, scenes, out, kind, flags, 0, fixture.script,
                                 scenes->GetTrack(0));
        fixture.report.EndGeneration();
        return out;
    };
    const wxString preview = body(1, 0x20);
    EXPECT_TRUE(preview.Contains(wxS("<img src=\"file://") + fixture.services.m_iconFile + wxS("\">"))) << preview;
    EXPECT_TRUE(preview.Contains(wxS("Urgent, Undefined"))) << preview;
    EXPECT_TRUE(preview.Contains(wxS("<font color=\"#FF0000\">Mary comes home</font>"))) << preview;
    // Writing with 0x20 also fills the card's cache, which the next call is expected to empty.
    EXPECT_FALSE(fixture.script->GetCachedContentHtml().empty());

    // Without 0x20 the icon is embedded as base64 data instead of being linked as a file, and no
    // cached text remains on the card afterwards.
    const wxString embedded = body(1, 0);
    EXPECT_TRUE(embedded.Contains(wxS("<img src=\"data:image/png;base64,"))) << embedded;
    EXPECT_TRUE(fixture.script->GetCachedContentHtml().empty());
    EXPECT_FALSE(body(3, 0).Contains(wxS("<font color"))) << "colour summary is for HTML only";

    // An icon that cannot be read is left out.
    fixture.services.m_iconFile = fixture.folder.File(wxS("missing.png"));
    EXPECT_FALSE(body(1, 0).Contains(wxS("<img src=\"data:")));

    // The cache serves previews while it is valid and holds no picture.
    fixture.document.SetCacheValid(true);
    // This text occurs nowhere in the card, so finding it in the output proves that the cache was
    // used.
    fixture.script->SetCachedContentHtml(wxS("<p>cached</p>"));
    EXPECT_TRUE(body(1, 0x20).Contains(wxS("<p>cached</p>")));
    // Cached text with a picture must be passed over even while the cache is valid. The body is
    // then built from the script again, which brings back "Anyone home?".
    fixture.script->SetCachedContentHtml(wxS("<p><img src=\"old.png\"></p>"));
    const wxString regenerated = body(1, 0x20);
    EXPECT_FALSE(regenerated.Contains(wxS("old.png")));
    EXPECT_TRUE(regenerated.Contains(wxS("Anyone home?")));
}

TEST(ReportContentBlocksTest, PlainScriptTextByElementKind)
{
    ReportFixture fixture;
    fixture.document.SetUseHighlighting(true);
    // One line for each kind of element: "*" starts a scene heading, a closing colon marks a cue,
    // and braces enclose a comment. The bold tag must become a text span within the dialogue.
    const wxString text = wxS("*INT. HALL\nMARY:\n(softly)\nHello <b>there</b>.\n{a comment}\n>She leaves.");
    // Headings, cues and dialogue must come out the same either way; only the comment paragraph
    // depends on the option.
    for (bool comments : { true, false })
    {
        fixture.report.FindElementStyle(wxS("Show Card Content"))
            ->GetOptions()
            .SetPropertyBool(wxS("Show comments"), comments);
        fixture.report.BeginGeneration(&fixture.document, true);
        wxString out;
        fixture.report.WriteScriptText(out, text, 3, 0, nullptr, &fixture.document);
        fixture.report.EndGeneration();
        // Spaces in style names are written as "_20_", so "PW Cue" appears as "PW_20_Cue".
        EXPECT_TRUE(out.Contains(wxS("<text:p text:style-name=\"PW_20_Scene_20_Heading\">INT. HALL</text:p>"))) << out;
        EXPECT_TRUE(out.Contains(wxS("<text:p text:style-name=\"PW_20_Cue\">MARY</text:p>"))) << out;
        EXPECT_TRUE(out.Contains(wxS("<text:p text:style-name=\"PW_20_Dialogue\">Hello <text:span"))) << out;
        // Comparing the two booleans covers both passes: the comment style must be present when
        // comments are on and absent when they are off.
        EXPECT_EQ(out.Contains(wxS("PW_20_Comment")), comments) << out;
    }
    // With rich text on, the whole text is one paragraph.
    fixture.services.m_useRichText = true;
    fixture.report.BeginGeneration(&fixture.document, true);
    wxString out;
    fixture.report.WriteScriptText(out, wxS("*INT. HALL\nMARY:"), 3, 0, nullptr, &fixture.document);
    fixture.report.EndGeneration();
    EXPECT_TRUE(out.StartsWith(wxS("<text:p text:style-name=\"PW_20_Normal\">"))) << out;
    // "MARY:" would be a cue if the text were split by element, as in the loop above, so a missing
    // cue style shows that no splitting took place.
    EXPECT_FALSE(out.Contains(wxS("PW_20_Cue"))) << out;
}
