/*
 * Checks the settings of a rich text document, from page measures to stored forms. The first tests
 * work on the settings object itself: page and printable size, copying and resetting, and the
 * import of core properties from an XML tree into text fields and named property fields. A
 * property field is then tested alone as a list of entries whose values can be joined into one
 * phrase. The line numbering tests write settings as named records into a memory stream, read them
 * back into another object, and match style names against pattern lists.
 */
#include "values/richtextdocsettings.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

TEST(wxRichTextDocumentSettings, PageAndPrintableSizes)
{
    wxRichTextDocumentSettings settings;
    EXPECT_EQ("en-GB", settings.m_language);
    float width = 0, height = 0;
    EXPECT_TRUE(settings.GetPageSize(width, height));
    EXPECT_FLOAT_EQ(21.0f, width);
    EXPECT_FLOAT_EQ(29.7f, height);
    // Without custom margins the exporters' 2 cm count, not the 2 mm of the margin fields.
    EXPECT_TRUE(settings.GetPrintableSize(width, height));
    // The 2 cm come off both sides: 21.0 - 4.0 = 17.0 and 29.7 - 4.0 = 25.7.
    EXPECT_NEAR(17.0f, width, 1e-4);
    EXPECT_NEAR(25.7f, height, 1e-4);

    // The margin fields count in millimetres, the results in centimetres. Left and right add up to
    // 25 + 15 = 40 mm, so 21.0 - 4.0 = 17.0; top and bottom to 10 + 30 = 40 mm, so 29.7 - 4.0 =
    // 25.7.
    settings.m_customMargins = true;
    settings.m_leftMargin = 25;
    settings.m_rightMargin = 15;
    settings.m_topMargin = 10;
    settings.m_bottomMargin = 30;
    EXPECT_TRUE(settings.GetPrintableSize(width, height));
    EXPECT_NEAR(17.0f, width, 1e-4);
    EXPECT_NEAR(25.7f, height, 1e-4);

    // Custom page sizes are in tenths of a millimetre, so 2100 means 21.0 cm. They count only when
    // both width and height are set; otherwise the paper id decides. With neither, the result is
    // false but the A4 size is still filled in.
    struct Case
    {
        int paper, pageWidth, pageHeight;
        bool result;
        float width, height;
    } cases[] = {
        {wxPAPER_A4, 2100, 2970, true, 21.0f, 29.7f},
        {wxPAPER_A4, 1480, 0, true, 21.0f, 29.7f}, // a custom width alone falls back to the paper
        {wxPAPER_A5, 0, 0, true, 14.8f, 21.0f},
        {0, 0, 0, false, 21.0f, 29.7f},
        {0, 1000, 500, true, 10.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        // Fresh settings for every row, so that only the three fields set here differ from the
        // defaults.
        wxRichTextDocumentSettings s;
        s.m_paper = c.paper;
        s.m_pageWidth = c.pageWidth;
        s.m_pageHeight = c.pageHeight;
        EXPECT_EQ(c.result, s.GetPageSize(width, height)) << c.paper << " " << c.pageWidth;
        // Also checked when the result is false. The outputs are shared by the rows, and the row
        // before the failing one leaves 14.8 x 21.0, so the expected 21.0 x 29.7 cannot be a
        // leftover.
        EXPECT_NEAR(c.width, width, 1e-4);
        EXPECT_NEAR(c.height, height, 1e-4);
    }
}

TEST(wxRichTextDocumentSettings, InitKeepsTextsAndAssignCopiesDeeply)
{
    wxRichTextDocumentSettings settings;
    settings.m_customMargins = true;
    settings.m_leftMargin = 9;
    settings.m_language = "de-DE";
    settings.m_title = "Title";
    settings.m_headerText = "Page $PAGENUM$";
    settings.m_paper = 0;
    settings.m_mirroredPages = true;
    settings.m_detailedProperties.SetFieldProperty("dc:title", "Value", "T");

    wxRichTextDocumentSettings copy(settings);
    // Changed only after the copy was made: if both objects shared the field, the copy would now
    // read "changed" instead of "T".
    settings.m_detailedProperties.SetFieldProperty("dc:title", "Value", "changed");
    EXPECT_EQ("T", copy.m_detailedProperties.GetFieldValue("dc:title", "Value"));
    EXPECT_EQ("Title", copy.m_title);
    EXPECT_EQ(9, copy.m_leftMargin);

    // Init resets the layout side (margins, language, paper, mirroring) to its defaults but leaves
    // the title, the header text and the detailed properties alone, so it does not give an empty
    // object.
    copy.Init();
    EXPECT_FALSE(copy.m_customMargins);
    EXPECT_EQ(2, copy.m_leftMargin);
    EXPECT_EQ("en-GB", copy.m_language);
    EXPECT_EQ(wxPAPER_A4, copy.m_paper);
    EXPECT_FALSE(copy.m_mirroredPages);
    EXPECT_EQ("Title", copy.m_title);
    EXPECT_EQ("Page $PAGENUM$", copy.m_headerText);
    EXPECT_EQ(1u, copy.m_detailedProperties.GetCount());
}

TEST(wxRichTextDocumentSettings, ReadsCoreProperties)
{
    // Names are looked up later with their prefixes exactly as written here. The sample also has
    // an empty creator, a subject split into plain text and CDATA, and a title that occurs twice.
    const char* xml =
        "<?xml version=\"1.0\"?>"
        "<cp:coreProperties xmlns:cp=\"c\" xmlns:dc=\"d\">"
        "<dc:title>Old title</dc:title>"
        "<dc:creator></dc:creator>"
        "<cp:lastModifiedBy>Editor</cp:lastModifiedBy>"
        "<dc:subject>Sub<![CDATA[ & more]]></dc:subject>"
        "<cp:keywords>one, two</cp:keywords>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2020-01-01</dcterms:created>"
        "<dc:title>New title</dc:title>"
        "</cp:coreProperties>";
    wxStringInputStream input(xml);
    wxXmlDocument document;
    ASSERT_TRUE(document.Load(input));

    wxRichTextDocumentSettings settings;
    // A field from before the import must vanish: reading replaces the detailed properties instead
    // of adding to them.
    settings.m_detailedProperties.SetFieldProperty("stale", "Value", "x");
    EXPECT_TRUE(settings.ReadCoreProperties(document.GetRoot()));
    const wxRichTextDocumentDetailedProperties& fields = settings.m_detailedProperties;
    EXPECT_EQ(nullptr, fields.FindField("stale"));
    // The creator element is empty, so the author comes from the last modifier.
    EXPECT_EQ("Editor", settings.m_author);
    // Of two elements with the same name the later one wins.
    EXPECT_EQ("New title", settings.m_title);
    EXPECT_EQ("Sub & more", settings.m_subject);
    EXPECT_EQ("one, two", settings.m_keywords);
    // An element's text is kept under "Value", its attributes under their own names in the same
    // field.
    EXPECT_EQ("2020-01-01", fields.GetFieldValue("dcterms:created", "Value"));
    EXPECT_EQ("dcterms:W3CDTF", fields.GetFieldValue("dcterms:created", "xsi:type"));
    EXPECT_EQ(6u, fields.GetCount()); // the repeated title fills one field
    EXPECT_EQ("", fields.GetFieldValue("missing", "Value"));
}

TEST(wxRichTextDocumentProperty, EntriesAndJoinedValues)
{
    wxRichTextDocumentProperty field("dc:creator");
    // A new property already holds one empty entry, so the first AddEmptyEntry below creates index
    // 1, and SetValue fills index 0.
    EXPECT_EQ(1u, field.GetEntryCount());
    EXPECT_EQ("", field.GetValue());
    EXPECT_EQ("", field.JoinValues(",", true));

    field.SetValue("Ann");
    EXPECT_EQ("Ann", field.JoinValues(",", true));
    field.AddEmptyEntry();
    field.GetEntry(1)->SetPropertyString("Value", "Bob");
    // With the last argument true, "and" stands before the last value in place of the separator. A
    // comma gets a space after it, a line break does not.
    EXPECT_EQ("Ann and Bob", field.JoinValues(",", true));
    EXPECT_EQ("Ann, Bob", field.JoinValues(",", false));
    EXPECT_EQ("Ann\nBob", field.JoinValues("\n", false));
    field.AddEmptyEntry(); // empty values are left out
    field.AddEmptyEntry();
    field.GetEntry(3)->SetPropertyString("Value", "Cy");
    field.GetEntry(3)->SetPropertyString("role", "editor");
    // Entry 2 is empty and leaves no gap: entries 0, 1 and 3 give "Ann, Bob and Cy".
    EXPECT_EQ("Ann, Bob and Cy", field.JoinValues(",", true));
    EXPECT_EQ("editor", field.GetFirstNonEmpty("role"));

    wxRichTextDocumentProperty copy(field);
    // The variant is returned by reference, so assigning to it changes the first entry in place.
    // The copy must not notice.
    field.GetValueVariant() = wxString("Zed");
    EXPECT_EQ("Zed", field.GetValue());
    EXPECT_EQ("Ann", copy.GetValue());
    EXPECT_EQ(4u, copy.GetEntryCount());
}

TEST(wxRichTextLineNumberingSettings, StreamRoundTripKeepsRestartStyles)
{
    wxRichTextLineNumberingSettings written;
    EXPECT_TRUE(written.IsDefault());
    written.m_enabled = true;
    written.m_characterStyle = "Numbers";
    written.m_numberingStyle = 0x8;
    written.m_position = 3;
    written.m_spacing = "1cm";
    written.m_interval = 10;
    written.m_separator = "--";
    written.m_separatorInterval = 4;
    written.m_countBlankLines = false;
    written.m_countLinesInTextFrames = true;
    written.m_includeHeaderAndFooter = true;
    written.m_restartEveryPage = true;
    written.m_stylesToExclude = "Heading*, Title";
    written.m_restartStyles = "Chapter*";
    EXPECT_FALSE(written.IsDefault());

    wxMemoryOutputStream out;
    {
        wxDataOutputStream data(out);
        ASSERT_TRUE(written.Write(out, data));
    }
    wxMemoryInputStream in(out);
    wxDataInputStream data(in);
    wxRichTextLineNumberingSettings read;
    EXPECT_TRUE(read.Read(in, data));
    EXPECT_TRUE(read == written);
    EXPECT_EQ(in.GetSize(), static_cast<size_t>(in.TellI())); // the end record was consumed

    // Records of other names are skipped, missing ones keep their values, and a stream that breaks off
    // keeps what was read but says so.
    wxMemoryOutputStream partial;
    {
        wxDataOutputStream pdata(partial);
        // The value comes before the record name in these writers. No end record follows the three
        // records, which is why Read has to return false below.
        wxWriteLongVariant(7, "interval", partial, pdata);
        wxWriteStringVariant("x", "unknown-setting", partial, pdata);
        wxWriteStringVariant("Body", "styles-to-exclude", partial, pdata);
    }
    wxMemoryInputStream pin(partial);
    wxDataInputStream pdata(pin);
    wxRichTextLineNumberingSettings target;
    EXPECT_FALSE(target.Read(pin, pdata));
    EXPECT_EQ(7, target.m_interval);
    EXPECT_EQ("Body", target.m_stylesToExclude);
    EXPECT_EQ("0.5cm", target.m_spacing);
}

TEST(wxRichTextLineNumberingSettings, ExcludedAndRestartStyles)
{
    wxRichTextLineNumberingSettings settings;
    settings.m_stylesToExclude = "Heading*, Title";
    settings.m_restartStyles = "Chapter*|Part";
    // While numbering is disabled both questions are answered with false, even for names that are
    // in the lists.
    EXPECT_FALSE(settings.ExcludesStyle("Title"));
    EXPECT_FALSE(settings.RestartsAtStyle("Part"));
    settings.m_enabled = true;
    // Both comma and bar separate patterns, blanks around a pattern do not count, and a star
    // matches the rest of the name: "Heading*" covers "Heading 1".
    EXPECT_TRUE(settings.ExcludesStyle("Heading 1"));
    EXPECT_TRUE(settings.IsStyleExcluded("Title"));
    EXPECT_FALSE(settings.ExcludesStyle("Body"));
    EXPECT_TRUE(settings.RestartsAtStyle("Chapter One"));
    EXPECT_TRUE(settings.IsRestartStyle("Part"));
    // The two lists are independent: an excluded style does not restart the numbering.
    EXPECT_FALSE(settings.RestartsAtStyle("Heading 1"));
}
