/*
 * Checks how image sizes are parsed and how the extra properties of a picture are kept in its URL.
 * The record of properties is filled from a special object or directly from a picture, compared as
 * a whole, and written back into the picture's URL. Two sets of starting values matter: a new
 * record has defaults such as "none" for the float mode, while a record read from an object or
 * picture without that property holds an empty text. The last test looks at the image kind's own
 * list of defaults.
 */
#include "richtext/objects/imageinfo.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

#include <climits>

namespace {

// Adds a small picture to the paragraph, which owns it from then on, so the returned pointer lives
// only as long as the paragraph. An empty URL leaves the picture without any URL attribute.
wxRichTextImage* ImageTestPicture(wxRichTextParagraph& para, const wxString& url)
{
    auto* picture = new wxRichTextImage(wxImage(2, 2), &para);
    para.AppendChild(picture);
    if (!url.empty())
    {
        wxRichTextAttr attr;
        attr.SetURL(url);
        picture->SetAttributes(attr);
    }
    return picture;
}

} // namespace

// The result is the unit: 1 for lengths in tenths of a millimetre, 2 for percent, 3 for pixels. So
// 2.5cm is 250 and 1in is 254. A comma works as the decimal sign. Fractions are cut off, not
// rounded: 2.3 times 100 is slightly below 230 in floating point and gives 229. An unknown unit
// such as "em" counts as pixels.
TEST(ImageDimensions, TheSizeTable)
{
    const struct
    {
        const wchar_t* text;
        int unit;
        int value;
    } cases[] = {
        {L"90%", 2, 90},     {L"400px", 3, 400}, {L"400", 3, 400},   {L"2.5cm", 1, 250}, {L"10mm", 1, 100},
        {L"1in", 1, 254},    {L"12,5mm", 1, 125}, {L"5 CM", 1, 500}, {L"2.3cm", 1, 229}, {L"abc", 3, 0},
        {L"1.5em", 3, 1},    {L"2 inches", 1, 508},
        // A number from a document may be anything: it stays within the int range.
        {L"99999999999999in", 1, INT_MAX}, {L"99999999999999", 3, INT_MAX},
    };
    for (const auto& c : cases)
    {
        // Starts at -1, so that the 0 expected for "abc" must really have been written.
        int value = -1;
        EXPECT_EQ(c.unit, wxParseImageDimension(c.text, value)) << wxString(c.text).utf8_string();
        EXPECT_EQ(c.value, value) << wxString(c.text).utf8_string();
    }
    int untouched = 77;
    // Empty text is the one case here that reports 0, and it leaves the caller's value alone.
    EXPECT_EQ(0, wxParseImageDimension(wxString(), untouched));
    EXPECT_EQ(77, untouched);
}

TEST(ImageProperties, DefaultsAndReading)
{
    wxRichTextImageInfo defaults;
    EXPECT_EQ(wxS("none"), defaults.m_floatMode);
    EXPECT_FALSE(defaults.m_preserveOriginalFormat);
    EXPECT_TRUE(defaults.m_alt.empty());

    wxRichTextSpecialObject obj(wxS("object:Alt='A harbour';Title='Dawn';PreserveOriginalFormat='TRUE'"));
    wxRichTextImageInfo read(obj);
    EXPECT_EQ(wxS("A harbour"), read.m_alt);
    EXPECT_EQ(wxS("Dawn"), read.m_title);
    EXPECT_TRUE(read.m_floatMode.empty());
    // Only the exact lower-case "true" switches this on; "TRUE" reads as false.
    EXPECT_FALSE(read.m_preserveOriginalFormat);
    obj.SetPropertyString(wxS("PreserveOriginalFormat"), wxS("true"));
    obj.SetPropertyString(wxS("Alignment"), wxS("centre"));
    read.ReadFromSpecialObject(obj);
    EXPECT_TRUE(read.m_preserveOriginalFormat);
    // The float mode is stored under the property name "Alignment".
    EXPECT_EQ(wxS("centre"), read.m_floatMode);

    wxRichTextImageInfo copy;
    EXPECT_NE(copy, read);
    copy = read;
    EXPECT_EQ(copy, read);
    copy.SetName(wxS("harbour.jpg"));
    EXPECT_EQ(wxS("harbour.jpg"), copy.GetName());
    // The name takes part in the comparison, so changing it alone makes the records differ.
    EXPECT_NE(copy, read);
}

TEST(ImageProperties, WritingToAPictureWithoutPropertiesGivesAllSeventeenAndTheTypeLast)
{
    wxRichTextParagraph para;
    // An ordinary link, not an object URL. Writing the properties replaces it completely, and it
    // is not carried over into the "URL" property, which stays empty.
    wxRichTextImage* picture = ImageTestPicture(para, wxS("http://example.com/plain-link"));
    wxRichTextImageInfo info;
    // The quote and the backslash would break the quoted value, so each is written with a
    // backslash before it. Reading has to undo this for the comparison at the end to hold.
    info.m_alt = wxS("It's a \\ path");
    info.m_width = wxS("90%");
    info.m_preserveOriginalFormat = true;
    info.SetName(wxS("harbour.jpg"));
    info.WriteToObject(picture);
    EXPECT_EQ(wxS("object:LeftPadding='';RightPadding='';TopPadding='';BottomPadding='';Alt='It\\'s a \\\\ path';"
                  "Title='';Alignment='none';URL='';Id='';Width='90%';Height='';MaxWidth='';MaxHeight='';"
                  "PreserveOriginalFormat='true';Name='harbour.jpg';SVG='';Class='';type='image-properties'"),
              picture->GetAttributes().GetURL());
    EXPECT_TRUE(picture->GetAttributes().HasURL());

    // Read back through the object, with no registry.
    wxRichTextImageInfo reread(picture);
    EXPECT_EQ(info, reread);
}

TEST(ImageProperties, ExistingPropertiesKeepTheirPlace)
{
    wxRichTextParagraph para;
    wxRichTextImage* picture =
        ImageTestPicture(para, wxS("object:type='image-properties';Title='T';Extra='x';Alt='A'"));
    wxRichTextImageInfo info(picture);
    EXPECT_EQ(wxS("T"), info.m_title);
    EXPECT_EQ(wxS("A"), info.m_alt);
    info.m_alt = wxS("B");
    // Only the value of "Alt" changes in place. The unknown "Extra" survives, the type stays
    // first, and missing properties are appended in the record's order, with "Alignment" empty
    // because none was read.
    info.WriteToObject(picture);
    EXPECT_EQ(wxS("object:type='image-properties';Title='T';Extra='x';Alt='B';LeftPadding='';RightPadding='';"
                  "TopPadding='';BottomPadding='';Alignment='';URL='';Id='';Width='';Height='';MaxWidth='';"
                  "MaxHeight='';PreserveOriginalFormat='false';Name='';SVG='';Class=''"),
              picture->GetAttributes().GetURL());

    // A picture without a URL can still be read: the record is then empty rather than filled with
    // the defaults of a new one.
    wxRichTextImage* none = ImageTestPicture(para, wxString());
    wxRichTextImageInfo empty(none);
    EXPECT_TRUE(empty.m_floatMode.empty());
    EXPECT_FALSE(empty.m_preserveOriginalFormat);
}

TEST(ImageProperties, TheKindsDefaults)
{
    wxRichTextImageObjectTemplate kind;
    EXPECT_EQ(wxS("image-properties"), kind.GetName());
    EXPECT_EQ(wxS("Image properties"), kind.GetCaption());
    EXPECT_EQ(wxS("Enhanced properties for an image object."), kind.GetDescription());
    // This order differs from the one used for writing, and "Title" is not among the defaults
    // although the record writes it.
    EXPECT_EQ(wxS("LeftPadding,RightPadding,TopPadding,BottomPadding,Alt,Width,Height,MaxWidth,MaxHeight,"
                  "PreserveOriginalFormat,SVG,Id,Class,Alignment,URL,Name"),
              wxJoin(kind.GetDefaultProperties().GetPropertyNames(), ','));
    EXPECT_EQ(wxS("false"), kind.GetDefaultProperties().GetPropertyString(wxS("PreserveOriginalFormat")));
    EXPECT_EQ(wxS("none"), kind.GetDefaultProperties().GetPropertyString(wxS("Alignment")));
    EXPECT_EQ(3u, kind.GetDefaultProperties().FindProperty(wxS("Alignment"))->GetChoices().size());
    EXPECT_EQ(wxS("Optional width for this image, for example 90% or 400px."),
              kind.GetDefaultProperties().FindProperty(wxS("Width"))->GetHelp());

    // The caller owns the clone. It must be of the same class as the original and not just a copy
    // of the base part, which the cast below checks.
    std::unique_ptr<wxRichTextSpecialObjectTemplate> clone(kind.Clone());
    EXPECT_EQ(wxS("image-properties"), clone->GetName());
    EXPECT_NE(nullptr, wxDynamicCast(clone.get(), wxRichTextImageObjectTemplate));
}
