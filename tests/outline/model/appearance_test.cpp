/*
 * Checks how a document's look is put together: visual properties with pictures and fonts, style
 * sheets built from a template and the document's own styles, and card tags with their icons.
 * Where a test needs outside values, it plants a folder, template, icon or settings record in a
 * fake services object. The properties or the document then pick these up without being handed the
 * fake, so it has to exist and be filled before they read it.
 */
#include "modelfixtures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/richtext/richtextstyles.h>

namespace
{
// The definition is allocated here, and AddParagraphStyle hands it to the style sheet, which then
// owns and deletes it. A caller that adds it nowhere has to delete it. One indent value goes to
// both sides, in tenths of a millimetre.
wxRichTextParagraphStyleDefinition* AppearanceParagraphStyle(const wxString& name, int size, int indent)
{
    wxRichTextParagraphStyleDefinition* def = new wxRichTextParagraphStyleDefinition(name);
    wxRichTextAttr attr;
    attr.SetFontPointSize(size);
    attr.SetLeftIndent(indent);
    attr.SetRightIndent(indent);
    def->SetStyle(attr);
    return def;
}

wxRichTextCharacterStyleDefinition* AppearanceCharacterStyle(const wxString& name, int size)
{
    wxRichTextCharacterStyleDefinition* def = new wxRichTextCharacterStyleDefinition(name);
    wxRichTextAttr attr;
    attr.SetFontPointSize(size);
    def->SetStyle(attr);
    return def;
}

// Writes a real 4 x 4 picture that tests can load, decode or copy. SaveFile needs the JPEG image
// handler, and its result is not looked at: the path comes back even when nothing was written.
wxString AppearanceJpeg(const qmTempDir& dir, const wxString& name)
{
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 200, 10, 10);
    const wxString path = dir.File(name);
    image.SaveFile(path, wxBITMAP_TYPE_JPEG);
    return path;
}
} // namespace

TEST(OutlineAppearance, DefaultsComeFromTheBackgroundsFolder)
{
    FakePlotweaveServices services;
    services.m_backgrounds = "C:\\Data\\Backgrounds";
    qmPlotweaveVisualProperties props;
    EXPECT_EQ("C:/Data/Backgrounds/DefaultPlotweave.jpg", props.m_backgroundFilename);
    EXPECT_EQ("C:/Data/Backgrounds/170x104.jpg", props.m_cardBackgroundFilename);
    EXPECT_EQ("Bitmap", props.m_backgroundStyle);
    EXPECT_EQ("Colour", props.m_cardBackgroundStyle);
    EXPECT_EQ(wxColour(140, 172, 179), props.m_backgroundColour);
    EXPECT_EQ(*wxWHITE, props.m_cardBackgroundColour);
    EXPECT_EQ(100, props.GetCardWidth());
    EXPECT_EQ(50, props.GetCardHeight());
    const std::pair<const wxFont*, int> fonts[] = {
        {&props.m_trackLabelFont, 8},     {&props.m_cardLabelFont, 7},     {&props.m_columnLabelFont, 7},
        {&props.m_summaryWindowFont, 10}, {&props.m_contentWindowFont, 10}, {&props.m_annotationWindowFont, 10}};
    for (const auto& f : fonts)
    {
        EXPECT_EQ(f.second, f.first->GetPointSize());
        EXPECT_EQ(wxFONTWEIGHT_NORMAL, f.first->GetWeight());
        EXPECT_EQ(wxFONTSTYLE_NORMAL, f.first->GetStyle());
    }
}

TEST(OutlineAppearance, EqualityIgnoresPicturesAndMatchingNamesSplitUntrimmed)
{
    qmPlotweaveVisualProperties a, b;
    // Both pictures are given to b alone. Equality still has to hold, which shows that the bitmap
    // and the stored block take no part in it; the height of 51 against the default 50 then breaks
    // it.
    b.m_backgroundBitmap = wxBitmap(3, 3);
    wxImage image(2, 2);
    b.m_cardBackgroundImage.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(a.IsEqual(b));
    b.m_cardHeight = 51;
    EXPECT_FALSE(a.IsEqual(b));

    // The text is cut at the comma and nothing is trimmed, so the second name keeps its leading
    // space. That is also what lets joining with a bare comma give back exactly the text that was
    // set.
    a.SetMatchingNamesText("Map, Photo");
    ASSERT_EQ(2u, a.m_matchingNames.GetCount());
    EXPECT_EQ("Map", a.m_matchingNames[0]);
    EXPECT_EQ(" Photo", a.m_matchingNames[1]);
    EXPECT_EQ("Map, Photo", a.GetMatchingNamesText());

    qmPlotweaveVisualProperties copy(b);
    EXPECT_TRUE(copy.IsEqual(b));
    EXPECT_TRUE(copy.m_cardBackgroundImage.Ok());
}

TEST(OutlineAppearance, BackgroundLoadingRules)
{
    qmTempDir dir;
    FakePlotweaveServices services;
    services.m_backgrounds = dir.Path();
    qmPlotweaveVisualProperties props;

    // A missing file falls back to the default picture; a picture that loads gives a bitmap and keeps
    // its bytes in the block.
    props.m_backgroundFilename = dir.File("gone.jpg");
    props.m_cardBackgroundFilename = "";
    // The default picture has not been written yet, so replacing the missing name does not depend
    // on the default file existing. An empty name is left empty.
    props.CheckBackgroundFile();
    EXPECT_EQ(qmPlotweaveVisualProperties::GetDefaultBackgroundFile(), props.m_backgroundFilename);
    EXPECT_EQ("", props.m_cardBackgroundFilename);

    AppearanceJpeg(dir, "DefaultPlotweave.jpg");
    EXPECT_TRUE(props.LoadBackgroundImage(false));
    EXPECT_TRUE(props.m_backgroundBitmap.IsOk());
    EXPECT_TRUE(props.m_backgroundImage.Ok());
    EXPECT_EQ(wxBITMAP_TYPE_JPEG, props.m_backgroundImage.GetImageType());

    // A colour style is left alone unless forced; forced with no file it stays a colour.
    EXPECT_TRUE(props.LoadCardBackgroundImage(false));
    EXPECT_FALSE(props.LoadCardBackgroundImage(true));
    EXPECT_EQ("Colour", props.m_cardBackgroundStyle);

    // From the block: data decodes; an empty block turns the style to "Colour".
    props.m_backgroundBitmap = wxNullBitmap;
    // The bitmap was dropped first, so a valid one can now come only from the bytes that the
    // earlier load kept in the block.
    EXPECT_TRUE(props.LoadBackgroundFromBlock(false));
    EXPECT_TRUE(props.m_backgroundBitmap.IsOk());
    props.m_cardBackgroundStyle = "Bitmap";
    EXPECT_FALSE(props.LoadCardBackgroundFromBlock(false));
    EXPECT_EQ("Colour", props.m_cardBackgroundStyle);

    // A file deleted after it was chosen, with no stored picture, leaves the style "Colour".
    qmPlotweaveVisualProperties other;
    other.m_backgroundFilename = dir.File("deleted.jpg");
    EXPECT_FALSE(other.LoadBackgroundImage(false));
    EXPECT_EQ("Colour", other.m_backgroundStyle);
}

TEST(OutlineAppearance, DocumentsCopyTheSettingsRecord)
{
    FakePlotweaveServices services;
    qmPlotweaveVisualProperties settingsRecord;
    settingsRecord.SetCardWidth(140);
    // This second fake is created after the first and is the one the document consults. The width
    // of 140 differs from the default 100, so a document that kept its defaults would fail.
    struct WithDefaults : FakePlotweaveServices
    {
        const qmPlotweaveVisualProperties* record = nullptr;
        const qmPlotweaveVisualProperties* GetDefaultVisualProperties() const override { return record; }
    } withDefaults;
    withDefaults.record = &settingsRecord;
    qmPlotweaveDocument document;
    EXPECT_EQ(140, document.GetVisualProperties().GetCardWidth());
}

TEST(OutlineStyleSheets, OwnStylesWinOverTheTemplate)
{
    FakePlotweaveServices services;
    wxRichTextStyleSheet reportTemplate;
    reportTemplate.AddParagraphStyle(AppearanceParagraphStyle("Body", 20, 0));
    reportTemplate.AddParagraphStyle(AppearanceParagraphStyle("Heading", 18, 0));
    reportTemplate.AddCharacterStyle(AppearanceCharacterStyle("Body", 9));
    services.m_templates["Screenplay"] = &reportTemplate;
    services.m_strings["Misc/ReportStyle"] = "Screenplay";

    qmPlotweaveDocument document;
    document.GetOwnStyleSheet()->AddParagraphStyle(AppearanceParagraphStyle("Body", 11, 0));
    wxRichTextStyleSheet* effective = document.GetStyleSheet();
    ASSERT_NE(nullptr, effective);
    EXPECT_EQ(2u, effective->GetParagraphStyleCount());
    EXPECT_EQ(11, effective->FindParagraphStyle("Body")->GetStyle().GetFontSize());
    EXPECT_NE(nullptr, effective->FindParagraphStyle("Heading"));
    // The same name in another category is not a clash.
    EXPECT_NE(nullptr, effective->FindCharacterStyle("Body"));

    // An unknown template builds from the own styles alone.
    document.BuildStyleSheet(nullptr);
    EXPECT_EQ(1u, document.GetStyleSheet()->GetParagraphStyleCount());
}

TEST(OutlineStyleSheets, DisplaySheetScalesByTheCardLabelFont)
{
    FakePlotweaveServices services;
    struct Case
    {
        int labelSize;
        int expectedFont;
        int expectedIndent;
    };
    // Sizes 24 pt and indents 120 tenths-mm: d = label size - 12, indents times |d| / 12, never below 1 pt.
    const Case cases[] = {{12, 24, 120}, {14, 26, 20}, {7, 19, 50}, {2, 14, 100}};
    for (const Case& c : cases)
    {
        qmPlotweaveDocument document;
        document.GetOwnStyleSheet()->AddParagraphStyle(AppearanceParagraphStyle("Body", 24, 120));
        document.GetVisualProperties().m_cardLabelFont.SetPointSize(c.labelSize);
        const wxRichTextAttr& attr = document.GetDisplayStyleSheet()->FindParagraphStyle("Body")->GetStyle();
        EXPECT_EQ(c.expectedFont, attr.GetFontSize()) << c.labelSize;
        EXPECT_EQ(c.expectedIndent, attr.GetLeftIndent()) << c.labelSize;
        // The effective sheet is untouched.
        EXPECT_EQ(24, document.GetStyleSheet()->FindParagraphStyle("Body")->GetStyle().GetFontSize());
    }
    // Here d = 1 - 12 = -11, and 3 - 11 = -8 is no usable size, so the lower limit of 1 pt takes
    // effect.
    qmPlotweaveDocument small;
    small.GetOwnStyleSheet()->AddParagraphStyle(AppearanceParagraphStyle("Tiny", 3, 0));
    small.GetVisualProperties().m_cardLabelFont.SetPointSize(1);
    EXPECT_EQ(1, small.GetDisplayStyleSheet()->FindParagraphStyle("Tiny")->GetStyle().GetFontSize());
}

TEST(OutlineStyleSheets, PurgeRemovesOnlyUnusedAutomaticStyles)
{
    qmPlotweaveDocument document;
    wxRichTextStyleSheet* own = document.GetOwnStyleSheet();
    // A plus sign and a number at the end mark a style as automatic. "Body" and "Emphasis" have no
    // such ending and are used by no card or note here, yet they must survive.
    for (const char* name : {"Body", "Body+1", "Body+2", "Body+3", "Unused+9"})
        own->AddParagraphStyle(AppearanceParagraphStyle(name, 10, 0));
    for (const char* name : {"Strong+1", "Strong+2", "Emphasis"})
        own->AddCharacterStyle(AppearanceCharacterStyle(name, 10));

    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 1);
    qmPlotweaveCard* card = AddTestCard(sheet->GetFirstLevel()->GetTrack(0), 0);
    // Use is recorded on the card, on a note of the card and on a note of the project. Each place
    // gets a paragraph style of its own, so a purge that skipped one of them would fail.
    card->SetAutoParagraphStyles(wxArrayString(1, "Body+1"));
    card->SetAutoCharacterStyles(wxArrayString(1, "Strong+2"));
    card->GetNotes().AddNote(new qmNote("n", "text"));
    card->GetNotes().GetNote(0)->SetAutoParagraphStyles(wxArrayString(1, "Body+2"));
    document.GetProjectNotes().AddNote(new qmNote("p", "text"));
    document.GetProjectNotes().GetNote(0)->SetAutoParagraphStyles(wxArrayString(1, "Body+3"));

    document.PurgeUnusedAutomaticStyles();
    EXPECT_NE(nullptr, own->FindParagraphStyle("Body"));
    EXPECT_NE(nullptr, own->FindParagraphStyle("Body+1"));
    EXPECT_NE(nullptr, own->FindParagraphStyle("Body+2"));
    EXPECT_NE(nullptr, own->FindParagraphStyle("Body+3"));
    EXPECT_EQ(nullptr, own->FindParagraphStyle("Unused+9"));
    EXPECT_EQ(nullptr, own->FindCharacterStyle("Strong+1"));
    EXPECT_NE(nullptr, own->FindCharacterStyle("Strong+2"));
    EXPECT_NE(nullptr, own->FindCharacterStyle("Emphasis"));
}

TEST(OutlineTags, IconFilesInUseAreListedAndCopiedOnce)
{
    qmTempDir dir;
    FakePlotweaveServices services;
    const wxString star = AppearanceJpeg(dir, "star.jpg");
    services.m_icons["Star"] = star;
    // This icon is registered although no file was written for it; it has to drop out of the list
    // without making the copy fail.
    services.m_icons["Ghost"] = dir.File("ghost.png");

    qmPlotweaveDocument document;
    for (const char* name : {"Draft", "Haunted", "Plain"})
    {
        qmCardTag* tag = new qmCardTag;
        tag->SetName(name);
        document.GetCardTags().AddTag(tag);
    }
    document.GetCardTags().FindTag("Draft")->SetIconName("Star");
    document.GetCardTags().FindTag("Haunted")->SetIconName("Ghost");
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    AddTestTracks(sheet->GetFirstLevel(), 1);
    // Three cards with the same tags give one entry, since the list holds distinct files. "Unknown
    // tag" has no tag in the document and is passed over.
    for (int i = 0; i < 3; i++)
    {
        qmPlotweaveCard* card = AddTestCard(sheet->GetFirstLevel()->GetTrack(0), i);
        card->GetTags().Add("Draft");
        card->GetTags().Add("Haunted");
        card->GetTags().Add("Unknown tag");
    }
    // The folder is made beforehand because copying a file does not create directories. Asking for
    // the names merely works out target paths, so the file must still be absent until the copy.
    wxMkdir(dir.File("export"));
    wxArrayString names;
    document.GetTagIconFileNames(dir.File("export"), names);
    ASSERT_EQ(1u, names.GetCount());
    EXPECT_EQ(dir.File("export/star.jpg"), names[0]);
    EXPECT_FALSE(wxFileExists(names[0]));
    EXPECT_TRUE(document.CopyTagIconFiles(dir.File("export")));
    EXPECT_TRUE(wxFileExists(names[0]));
}

TEST(OutlineTags, TagListFindsMergesAndCopies)
{
    qmCardTagList list;
    qmCardTag* draft = new qmCardTag;
    draft->SetName("Draft");
    draft->SetColour(*wxRED);
    list.AddTag(draft);
    EXPECT_EQ(127, draft->GetSearchOptions());
    EXPECT_FALSE(qmCardTag().GetColour().IsOk());

    qmCardTagList other;
    for (const char* name : {"draft", "Draft", "Final"})
    {
        qmCardTag* tag = new qmCardTag;
        tag->SetName(name);
        tag->SetColour(*wxGREEN);
        other.AddTag(tag);
    }
    // Merging compares names with case: "draft" is new and goes to index 1, "Draft" is already
    // there and keeps its red, and "Final" goes to index 2, giving 1 + 2 = 3 tags.
    list.Merge(other);
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(*wxRED, list.FindTag("Draft")->GetColour());
    EXPECT_EQ(1, list.IndexOf("draft"));
    EXPECT_EQ(2, list.FindTagIndex("Final"));
    EXPECT_EQ(-1, list.IndexOf("final"));
    EXPECT_EQ(nullptr, list.GetTag(3));
    EXPECT_EQ(nullptr, list.GetTag(-1));
    qmCardTagList copy(list);
    EXPECT_EQ(3, copy.GetCount());
    // Different addresses mean that the copy made tags of its own, so neither list depends on the
    // other's lifetime.
    EXPECT_NE(list.GetTag(0), copy.GetTag(0));
}
