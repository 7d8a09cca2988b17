/*
 * Exports small rich-text buffers to ODT and reads the results back, from the XML frame of one
 * picture up to a finished zip package. The picture tests share a helper that writes a single
 * picture and returns its frame text and stored file. The package tests produce an archive in a
 * temporary folder, and those that should succeed mostly pass it to one common check of entries,
 * manifest and picture links. The picture counter and the automatic style registry outlive a
 * handler, so they are reset where a test depends on them. The failure tests compare the previous
 * archive's bytes and count the files left beside it.
 */
#include "odttesthelpers.h"

#include "foundation/files/archives.h"
#include "richtext/objects/imageinfo.h"
#include "support/fulldisk.h"
#include "support/logcapture.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <set>

namespace {
// Encodes a picture of one flat colour in the given format. The 90 is the encoder's quality, which
// matters for JPEG.
wxRichTextImageBlock OdtPackageTestBlock(int width, int height, wxBitmapType type)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 40, 120, 200);
    wxRichTextImageBlock block;
    block.MakeImageBlock(image, type, 90);
    return block;
}

// Result of writing one picture. When the handler stores no file, file stays empty, and when the
// stored file cannot be decoded, stored stays 0 by 0.
struct OdtPackageTestPicture
{
    wxString frame;
    wxString file;
    wxSize stored;
};

// Writes one picture through the writer and reads back the frame and the stored file.
OdtPackageTestPicture OdtPackageTestWritePicture(wxRichTextODTHandler& handler, const wxRichTextImageBlock& block,
                                                 const wxRichTextImageInfo* properties = nullptr)
{
    // The buffer owns the paragraph and the paragraph owns the picture, so the whole tree goes
    // when the buffer leaves scope.
    wxRichTextBuffer buffer;
    auto* para = new wxRichTextParagraph(&buffer);
    buffer.AppendChild(para);
    auto* picture = new wxRichTextImage(block, para);
    para->AppendChild(picture);
    if (properties)
        properties->WriteToObject(picture);
    // One handler serves many calls. Resetting it drops the pictures of earlier calls, so index 0
    // below is this picture, and the counter set to 0 makes its name Image0 each time.
    handler.ResetState();
    wxRichTextODTHandler::SetPictureCounter(0);
    OdtPackageTestPicture result;
    result.frame = qmOdtWriteToString([&](wxTextOutputStream& out) { handler.WritePicture(out, picture, nullptr); });
    if (!handler.GetPictureFiles().empty())
    {
        result.file = handler.GetPictureFiles()[0];
        wxImage stored;
        // Some tests store bytes that are no picture. Loading them fails as intended, and the log
        // message about it is kept quiet.
        wxLogNull quiet;
        if (stored.LoadFile(result.file))
            result.stored = stored.GetSize();
    }
    return result;
}

// Returns one entry's text as UTF-8 bytes. A missing entry gives an empty string, so callers see
// it as failed content and not as a separate error.
std::string OdtPackageTestEntryText(const wxString& archive, const wxString& name)
{
    wxFFileInputStream in(archive);
    wxZipInputStream zip(in);
    std::unique_ptr<wxZipEntry> entry(wxFindZipEntry(zip, name));
    if (!entry)
        return std::string();
    wxString text;
    wxReadZipEntryText(zip, &text, entry.get());
    return std::string(text.utf8_str());
}

// The checks every package must pass: mimetype first and stored, a manifest of exactly the archive's
// entries, well-formed XML parts and pictures that exist.
void OdtPackageTestCheck(const wxString& archive, size_t expectedPictures)
{
    const std::string bytes = qmReadFileBytes(archive);
    // 77 is the 30-byte local header plus the 8 letters of the name and the 39 of the media type.
    // The strict comparison makes sure substr has its full range. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_GT(bytes.size(), 77u);
    // A zip entry's name starts at byte 30, and its data follows at once if there is no extra
    // field. Name and media type therefore read as one run of 8 + 39 = 47 characters, which also
    // proves that the data is not compressed.
    EXPECT_EQ("mimetypeapplication/vnd.oasis.opendocument.text", bytes.substr(30, 47));

    std::vector<wxString> names;
    {
        wxFFileInputStream in(archive);
        wxZipInputStream zip(in);
        // GetNextEntry hands over a new entry each time, and null at the end of the archive. The
        // unique_ptr frees each one before the next is looked at.
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        {
            if (names.empty())
            {
                EXPECT_EQ(wxS("mimetype"), entry->GetName());
                EXPECT_EQ(wxZIP_METHOD_STORE, entry->GetMethod());
            }
            // The internal name uses forward slashes on every platform, as the manifest paths do,
            // so the two can be compared directly.
            names.push_back(entry->GetInternalName());
        }
    }
    // The set drops duplicates, so a smaller size than the list means that some name occurs twice.
    const std::set<wxString> inArchive(names.begin(), names.end());
    EXPECT_EQ(names.size(), inArchive.size()) << "an entry is written twice";

    const std::string manifest = OdtPackageTestEntryText(archive, wxS("META-INF/manifest.xml"));
    ASSERT_TRUE(qmOdtIsWellFormed(manifest));
    wxMemoryInputStream manifestIn(manifest.data(), manifest.size());
    wxXmlDocument doc(manifestIn);
    std::map<wxString, wxString> listed;
    // Whitespace between the elements can appear as text nodes, so only element nodes are read.
    // The map goes from the full path to the media type.
    for (wxXmlNode* node = doc.GetRoot()->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE)
            listed[node->GetAttribute(wxS("manifest:full-path"))] = node->GetAttribute(wxS("manifest:media-type"));
    // The path "/" stands for the package itself and must carry the document's media type. If it
    // is not listed, the lookup adds an empty value and the comparison fails.
    EXPECT_EQ(wxS("application/vnd.oasis.opendocument.text"), listed[wxS("/")]);
    size_t pictures = 0;
    for (const wxString& name : names)
    {
        // These two describe the package and are not expected in its manifest. Any other entry
        // must be listed.
        if (name == wxS("mimetype") || name == wxS("META-INF/manifest.xml"))
            continue;
        // This has to stop the check on failure: the lookups below use operator[], which would add
        // the missing name to the map and hide it from the reverse comparison.
        ASSERT_TRUE(listed.count(name)) << name << " is not in the manifest";
        if (name.StartsWith(wxS("Pictures/")))
        {
            ++pictures;
            EXPECT_TRUE(listed[name].StartsWith(wxS("image/"))) << name;
            EXPECT_NE(wxS("image/unknown"), listed[name]);
        }
        else
            EXPECT_TRUE(qmOdtIsWellFormed(OdtPackageTestEntryText(archive, name))) << name;
    }
    // The opposite direction: each listed path must exist as an entry, except "/", which has none
    // of its own.
    for (const auto& entry : listed)
        EXPECT_TRUE(entry.first == wxS("/") || inArchive.count(entry.first)) << entry.first << " is listed but missing";
    EXPECT_EQ(expectedPictures, pictures);

    const wxString content = wxString::FromUTF8(OdtPackageTestEntryText(archive, wxS("content.xml")));
    // Follows each picture link in the content to an entry. The search text is 24 characters long,
    // so the address starts at position + 24 and runs to the next quote.
    for (size_t at = content.find(wxS("<draw:image xlink:href=\"")); at != wxString::npos;
         at = content.find(wxS("<draw:image xlink:href=\""), at + 1))
    {
        const wxString href = content.Mid(at + 24).BeforeFirst('"');
        EXPECT_TRUE(inArchive.count(href)) << href;
    }
}

// Builds a first line with a bold run, one paragraph for each picture and a closing line. The
// caller owns the buffer, while the sheet stays the caller's and is only referred to, so tests
// detach it when they are done.
wxRichTextBuffer* OdtPackageTestBuffer(wxRichTextStyleSheet& sheet, int pictures)
{
    auto* buffer = new wxRichTextBuffer;
    buffer->SetStyleSheet(&sheet);
    auto* para = new wxRichTextParagraph(wxS("Opening line"), buffer);
    buffer->AppendChild(para);
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    para->AppendChild(new wxRichTextPlainText(wxS(" in bold"), para, &bold));
    for (int i = 0; i < pictures; ++i)
    {
        auto* holder = new wxRichTextParagraph(wxEmptyString, buffer);
        buffer->AppendChild(holder);
        // The first picture is a PNG of 30 by 20 and later ones are JPEG, 31 by 20 and up. Two
        // pictures therefore cover both formats and differ in size.
        holder->AppendChild(new wxRichTextImage(OdtPackageTestBlock(30 + i, 20, i ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG),
                                                holder));
    }
    buffer->AppendChild(new wxRichTextParagraph(wxS("Closing line"), buffer));
    // The objects were appended directly, without the buffer's editing calls, so their text ranges
    // have to be worked out before anything relies on them.
    buffer->UpdateRanges();
    return buffer;
}

// Compares only the number of files, not their content. Hidden files count, but without wxDIR_DIRS
// the search does not go down into subfolders.
bool OdtPackageTestSameFolderContent(const wxString& folder, size_t expected)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files.size() == expected;
}
} // namespace

// Runs one handler through a series of settings, each put back before the next group. The expected
// lengths follow from 96 pixels to the inch: 400 pixels are 400 / 96 * 2.54 = 10.58 cm, and 300
// are 7.94 cm.
TEST(OdtPictures, SizingAndFormatCases)
{
    qmTempDir dir;
    wxRichTextODTHandler handler;
    handler.SetPicturesFolder(dir.Path());
    const wxRichTextImageBlock png = OdtPackageTestBlock(400, 300, wxBITMAP_TYPE_PNG);

    OdtPackageTestPicture plain = OdtPackageTestWritePicture(handler, png);
    EXPECT_TRUE(plain.file.EndsWith(wxS("/Image0.png")));
    EXPECT_EQ(wxSize(400, 300), plain.stored);
    EXPECT_NE(wxNOT_FOUND, plain.frame.Find(wxS("svg:width=\"10.58cm\" svg:height=\"7.94cm\">")));
    EXPECT_NE(wxNOT_FOUND, plain.frame.Find(wxS("<draw:image xlink:href=\"Pictures/Image0.png\" xlink:type=\"simple\" "
                                                "xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>")));

    handler.GetDocumentProperties().m_pageWidth = 1200; // 12 cm less 2 cm margins: 8 cm of content
    handler.GetDocumentProperties().m_pageHeight = 2970;
    // The natural 10.58 cm is wider than the 8 cm of content, so the frame shrinks to 8 cm and the
    // height follows in proportion: 8 * 300 / 400 = 6 cm.
    EXPECT_NE(wxNOT_FOUND, OdtPackageTestWritePicture(handler, png).frame.Find(wxS("svg:width=\"8.00cm\" svg:height=\"6.00cm\"")));
    handler.GetDocumentProperties() = wxRichTextDocumentSettings();

    handler.SetMaxPictureWidth(200);
    OdtPackageTestPicture fitted = OdtPackageTestWritePicture(handler, png);
    // The limit changes the stored pixels as well as the frame: 400 by 300 becomes 200 by 150,
    // which is 5.29 by 3.97 cm.
    EXPECT_EQ(wxSize(200, 150), fitted.stored);
    EXPECT_NE(wxNOT_FOUND, fitted.frame.Find(wxS("svg:width=\"5.29cm\" svg:height=\"3.97cm\"")));
    handler.SetMaxPictureWidth(2);
    // A limit of 2 pixels does not shrink the 5 by 5 picture, which is stored at its own size.
    EXPECT_EQ(wxSize(5, 5), OdtPackageTestWritePicture(handler, OdtPackageTestBlock(5, 5, wxBITMAP_TYPE_PNG)).stored);
    handler.SetMaxPictureWidth(-1);

    wxRichTextImageInfo half;
    half.m_width = wxS("50%");
    half.m_alt = wxS("Harbour & boats");
    const wxString relative = OdtPackageTestWritePicture(handler, png, &half).frame;
    // Half of a 17 cm content width is 8.5 cm. The absolute width is written along with the
    // relative one, and the relative height is left to scale with it.
    EXPECT_NE(wxNOT_FOUND, relative.Find(wxS("svg:width=\"8.50cm\"")));
    EXPECT_NE(wxNOT_FOUND, relative.Find(wxS(" style:rel-width=\"50%\" style:rel-height=\"scale\">")));
    // With no title set, the alternative text takes its place. The frame closes right after it, so
    // the text is not repeated as a description.
    EXPECT_NE(wxNOT_FOUND, relative.Find(wxS("<svg:title>Harbour &amp; boats</svg:title></draw:frame>")));

    handler.SetFlags(wxRICHTEXT_HANDLER_ODT_JPEG_PICTURES);
    EXPECT_TRUE(OdtPackageTestWritePicture(handler, png).file.EndsWith(wxS("/Image0.jpg")));
    const wxRichTextImageBlock jpeg = OdtPackageTestBlock(40, 30, wxBITMAP_TYPE_JPEG);
    const OdtPackageTestPicture copied = OdtPackageTestWritePicture(handler, jpeg);
    // A picture that is already JPEG is copied byte for byte, which avoids a second lossy
    // encoding. Only the conversion setting below makes the handler encode it again.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(jpeg.GetData()), jpeg.GetDataSize()), qmReadFileBytes(copied.file));
    handler.SetConvertJpegPictures(true);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(jpeg.GetData()), jpeg.GetDataSize()),
              qmReadFileBytes(OdtPackageTestWritePicture(handler, jpeg).file));
    wxRichTextImageInfo keep;
    keep.m_preserveOriginalFormat = true;
    // The picture's own wish to keep its format wins over the handler's JPEG flag, so the PNG
    // keeps its extension.
    EXPECT_TRUE(OdtPackageTestWritePicture(handler, png, &keep).file.EndsWith(wxS("/Image0.png")));
    handler.SetFlags(0);

    // Without a pictures folder nothing is written at all.
    handler.SetPicturesFolder(wxEmptyString);
    EXPECT_TRUE(OdtPackageTestWritePicture(handler, png).frame.empty());
}

// Covers pictures that must be changed before storing and pictures that cannot be. In both cases a
// file and a frame have to come out.
TEST(OdtPictures, FlatteningAndFailures)
{
    qmTempDir dir;
    wxRichTextODTHandler handler;
    handler.SetPicturesFolder(dir.Path());
    wxImage transparent(4 + 6, 10);
    transparent.SetAlpha();
    // The alpha channel has one byte per pixel, so 100 bytes cover the 10 by 10 image and make it
    // fully transparent. After flattening, only the background colour can be left.
    memset(transparent.GetAlpha(), 0, 100);
    wxRichTextImageBlock block;
    block.MakeImageBlock(transparent, wxBITMAP_TYPE_PNG);
    handler.SetFlattenTransparency(true);
    handler.SetTransparencyBackground(wxS("#336699"));
    const OdtPackageTestPicture flat = OdtPackageTestWritePicture(handler, block);
    wxImage stored(flat.file);
    ASSERT_TRUE(stored.IsOk());
    EXPECT_FALSE(stored.HasAlpha());
    // The background #336699 has red 0x33 and blue 0x99. Testing both ends also catches swapped
    // channels.
    EXPECT_EQ(0x33, stored.GetRed(5, 5));
    EXPECT_EQ(0x99, stored.GetBlue(5, 5));

    // A picture whose bytes are no picture cannot be re-encoded: its own bytes are stored.
    wxRichTextImageBlock broken;
    wxMemoryInputStream junk("not a picture at all", 20);
    // ReadBlock allocates the 20 bytes and the block takes them over, so nothing is freed here.
    // The type is set to PNG by hand, because no encoder has been involved.
    broken.SetData(wxRichTextImageBlock::ReadBlock(junk, 20));
    broken.SetDataSize(20);
    broken.SetImageType(wxBITMAP_TYPE_PNG);
    handler.SetFlags(wxRICHTEXT_HANDLER_ODT_JPEG_PICTURES);
    const OdtPackageTestPicture kept = OdtPackageTestWritePicture(handler, broken);
    handler.SetFlags(0);
    // The JPEG flag is on, yet the name must stay .png: the extension follows what was really
    // stored, not what was asked for.
    EXPECT_TRUE(kept.file.EndsWith(wxS("/Image0.png")));
    EXPECT_EQ("not a picture at all", qmReadFileBytes(kept.file));
    EXPECT_NE(wxNOT_FOUND, kept.frame.Find(wxS("Pictures/Image0.png")));
}

// Checks the exact text of a frame with every optional part in use, then the small helpers for
// base64, media types and fitting sizes.
TEST(OdtPictures, FrameTextAndHelpers)
{
    wxRichTextODTHandler handler;
    wxRichTextImageInfo properties;
    properties.m_title = wxS("T");
    properties.m_alt = wxS("D");
    properties.m_url = wxS("https://example.org/?a&b");
    // The style name is encoded, with the space in "fr 1" becoming _20_, and the blanks around the
    // picture path are trimmed. Zero lengths are left out, so there is no svg:height, and with
    // only a 40 percent height given the width is written as "scale".
    const wxString frame = qmOdtWriteToString([&](wxTextOutputStream& out) {
        handler.WriteFrame(out, properties, wxS("fr 1"), wxS("label"), wxS(" Pictures/a&b.png "), wxS("alt.svg"),
                           wxS("Object1"), 2.5, 0, 0, 40, 0, 3);
    });
    // The order matters as well: the link wraps the frame, the main picture comes before the
    // alternative one, then the object, the title and the description. Ampersands are escaped in
    // both addresses.
    EXPECT_EQ(wxS("<draw:a xlink:type=\"simple\" xlink:href=\"https://example.org/?a&amp;b\">"
                  "<draw:frame draw:style-name=\"fr_20_1\" draw:name=\"drawFrame1\" text:anchor-type=\"as-char\" "
                  "svg:width=\"2.50cm\" style:rel-height=\"40%\" style:rel-width=\"scale\" draw:z-index=\"3\">"
                  "<draw:image xlink:href=\"Pictures/a&amp;b.png\" xlink:type=\"simple\" xlink:show=\"embed\" "
                  "xlink:actuate=\"onLoad\"/>"
                  "<draw:image xlink:href=\"alt.svg\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
                  "<draw:object xlink:href=\"./Object1\" xlink:type=\"simple\" xlink:show=\"embed\" "
                  "xlink:actuate=\"onLoad\"/><svg:title>T</svg:title><svg:desc>D</svg:desc></draw:frame></draw:a>"),
              frame);

    // Covers each padding length: three bytes need none, two need one "=" and one needs two. The
    // row of high bytes would come out wrong if they were treated as signed.
    const struct
    {
        const char* bytes;
        const char* base64;
    } codes[] = {{"abc", "YWJj"}, {"a", "YQ=="}, {"ab", "YWI="}, {"", ""}, {"\xff\xfe\xfd\xfc", "//79/A=="}};
    for (const auto& c : codes)
    {
        // The encoder returns an array that the caller must release with delete[], which
        // unique_ptr<wxChar[]> does.
        std::unique_ptr<wxChar[]> text(
            EncodeBytesAsBase64(reinterpret_cast<const unsigned char*>(c.bytes), strlen(c.bytes)));
        EXPECT_EQ(wxString(c.base64), wxString(text.get())) << c.bytes;
    }
    EXPECT_EQ(wxS("image/png"), GetImageMimeType(wxBITMAP_TYPE_PNG));
    EXPECT_EQ(wxS("image/jpeg"), GetImageMimeType(wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(wxS("image/unknown"), GetImageMimeType(wxBITMAP_TYPE_ANY));

    // A limit of 0 means no limit on that side. With limits of 200 by 100, 400 by 300 first
    // becomes 200 by 150, is still too high, and ends at 133 by 100. Sizes are never enlarged
    // here, so a limit of 500 changes nothing.
    const struct
    {
        int maxWidth, maxHeight, width, height;
        bool changed;
        int newWidth, newHeight;
    } fits[] = {{200, 0, 400, 300, true, 200, 150},  {0, 150, 400, 300, true, 200, 150},
                {200, 100, 400, 300, true, 133, 100}, {500, 0, 400, 300, false, 400, 300},
                {0, 0, 400, 300, false, 400, 300},    {2, 2, 5, 5, false, 5, 5}};
    for (const auto& c : fits)
    {
        int width = c.width, height = c.height;
        // Width and height are changed in place, and the return value tells whether they were.
        EXPECT_EQ(c.changed, wxFitImageSize(c.maxWidth, c.maxHeight, width, height)) << c.maxWidth << "x" << c.maxHeight;
        EXPECT_EQ(wxSize(c.newWidth, c.newHeight), wxSize(width, height));
    }
}

// Saves a whole package in one call and checks that it leaves no traces: the style sheet has as
// many styles as before, the handler has no pictures folder set, and only the archive is in the
// folder.
TEST(OdtPackage, SavePackageWritesAValidPackageAndLeavesTheDocumentAlone)
{
    // The registry is global, so automatic styles collected by an earlier test could otherwise
    // turn up in this export.
    wxGetODTAutomaticStyleRegistry().Clear();
    qmTempDir dir;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    const size_t stylesBefore = sheet.GetParagraphStyleCount() + sheet.GetCharacterStyleCount();
    std::unique_ptr<wxRichTextBuffer> buffer(OdtPackageTestBuffer(sheet, 2));
    wxRichTextODTHandler handler;
    handler.GetDocumentProperties().m_title = wxS("Ünïcode & title");
    const wxString archive = dir.File(wxS("story.odt"));
    ASSERT_TRUE(handler.SavePackage(buffer.get(), archive));
    OdtPackageTestCheck(archive, 2);
    EXPECT_EQ(stylesBefore, sheet.GetParagraphStyleCount() + sheet.GetCharacterStyleCount());
    EXPECT_TRUE(handler.GetPicturesFolder().empty());
    EXPECT_NE(std::string::npos,
              OdtPackageTestEntryText(archive, wxS("meta.xml")).find("<dc:title>Ünïcode &amp; title</dc:title>"));
    EXPECT_NE(std::string::npos,
              OdtPackageTestEntryText(archive, wxS("meta.xml")).find("<meta:generator>wxWidgets</meta:generator>"));
    EXPECT_TRUE(OdtPackageTestSameFolderContent(dir.Path(), 1)) << "temporary files were left beside the package";
    // The sheet belongs to this test and not to the buffer, so the buffer lets go of it before
    // either is destroyed.
    buffer->SetStyleSheet(nullptr);
}

// Drives the separate export steps by hand, in the order they depend on. The manifest is written
// first, before any picture exists, yet the final check wants both pictures listed, so the zip
// step has to bring it up to date.
TEST(OdtPackage, ExportStepOrderWithTwoPictures)
{
    wxGetODTAutomaticStyleRegistry().Clear();
    qmTempDir dir;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    std::unique_ptr<wxRichTextBuffer> buffer(OdtPackageTestBuffer(sheet, 2));
    const wxString work = dir.File(wxS("work"));
    wxMkdir(work);
    wxMkdir(work + wxS("/META-INF"));
    wxMkdir(work + wxS("/Pictures"));

    wxRichTextODTHandler handler;
    handler.SetPicturesFolder(work + wxS("/Pictures"));
    wxRichTextODTHandler::SetPictureCounter(0);
    ASSERT_TRUE(handler.WriteManifestXml(work + wxS("/META-INF/manifest.xml")));
    ASSERT_TRUE(handler.WriteMetaXml(work + wxS("/meta.xml"), handler.GetDocumentProperties()));
    ASSERT_TRUE(handler.WriteSettingsXml(work + wxS("/settings.xml")));
    wxArrayString pictures;
    {
        // The body goes to a file of its own, because saving it is what brings up the pictures and
        // automatic styles. The enclosing scope closes the file before it is read back below.
        wxFFileOutputStream body(work + wxS("/body.xml"));
        wxTextOutputStream text(body, wxEOL_UNIX, wxConvUTF8);
        handler.BeginParagraph(text, wxS("Heading_20_1"));
        text << wxEscapeODTText(wxS("Part & parcel"));
        handler.EndParagraph(text);
        ASSERT_TRUE(handler.DoSaveFile(buffer.get(), body));
        for (const wxString& file : handler.GetPictureFiles())
            pictures.Add(file);
        handler.WriteContentXmlFooter(text);
    }
    {
        wxFFileOutputStream head(work + wxS("/content.xml"));
        wxTextOutputStream text(head, wxEOL_UNIX, wxConvUTF8);
        // The header is written after the body has been saved but stands before it in content.xml,
        // where the automatic styles must be declared ahead of the text that uses them.
        handler.WriteContentXmlHeader(text, &sheet, wxS("UTF-8"));
        // The body is copied straight into the file stream, past the text stream, so whatever that
        // still holds has to be written out first.
        text.Flush();
        wxFFileInputStream body(work + wxS("/body.xml"));
        head.Write(body);
    }
    ASSERT_TRUE(handler.WriteStylesXml(work + wxS("/styles.xml"), &sheet, handler.GetDocumentProperties(), true));
    // The automatic styles may leave the sheet only now, after both content.xml and styles.xml
    // have been written from it.
    RemoveAutomaticStyles(&sheet);

    // The two lists run in parallel: files holds the path on disk and names the path inside the
    // archive at the same index.
    wxArrayString files, names;
    for (const char* name : {"content.xml", "meta.xml", "settings.xml", "styles.xml", "META-INF/manifest.xml"})
    {
        files.Add(work + wxS("/") + name);
        names.Add(name);
    }
    for (const wxString& picture : pictures)
    {
        files.Add(picture);
        names.Add(wxS("Pictures/") + wxFileName(picture).GetFullName());
    }
    ASSERT_EQ(2u, pictures.size());
    const wxString archive = dir.File(wxS("export.odt"));
    ASSERT_TRUE(handler.ZipFiles(archive, files, names));
    OdtPackageTestCheck(archive, 2);
    buffer->SetStyleSheet(nullptr);
}

// The second listed file does not exist, so the zip fails after the first has been taken. The old
// archive must keep its bytes, and the folder must still hold just old.odt and content.xml.
TEST(OdtPackage, FailedZipKeepsThePreviousFile)
{
    qmTempDir dir;
    const wxString archive = dir.Write(wxS("old.odt"), "previous package");
    const wxString part = dir.Write(wxS("content.xml"), "<x/>");
    wxRichTextODTHandler handler;
    wxArrayString files, names;
    files.Add(part);
    names.Add(wxS("content.xml"));
    files.Add(dir.File(wxS("missing.xml")));
    names.Add(wxS("styles.xml"));
    qmLogCapture log;
    EXPECT_FALSE(handler.ZipFiles(archive, files, names));
    EXPECT_TRUE(log.Contains(wxS("Could not add")));
    EXPECT_EQ("previous package", qmReadFileBytes(archive));
    EXPECT_TRUE(OdtPackageTestSameFolderContent(dir.Path(), 2)) << "a temporary file was left behind";

    // A listed mimetype is written once, first and stored.
    files.RemoveAt(1);
    names.RemoveAt(1);
    // The listed file has the wrong content on purpose. The check below accepts only the proper
    // media type, so this text must not reach the archive. No manifest is listed either, and the
    // zip step has to supply one.
    files.Add(dir.Write(wxS("mimetype"), "something else\n"));
    names.Add(wxS("mimetype"));
    ASSERT_TRUE(handler.ZipFiles(archive, files, names));
    OdtPackageTestCheck(archive, 0);
}

// A package written to a disk that fills part-way: it fails saying why, the previous file stays, no
// temporary file is left, and the program goes on (the zip stream, left in an entry by the failed write,
// crashed in its destructor).
TEST(OdtPackage, APackageOnADiskThatFillsPartWayKeepsThePreviousFile)
{
    qmTempDir dir;
    std::string picture(80000, '\0');
    unsigned state = 9;
    for (char& byte : picture)
    {
        // Pseudo-random bytes hardly compress, so the archive really grows past the 40000-byte
        // limit. The unsigned arithmetic wraps by definition, and the higher bits are taken
        // because the low bits of such a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    wxArrayString files, names;
    files.Add(dir.Write(wxS("parts/content.xml"), "<x/>"));
    names.Add(wxS("content.xml"));
    files.Add(dir.Write(wxS("parts/picture.png"), picture));
    names.Add(wxS("Pictures/picture.png"));
    // The archive gets a folder apart from its parts, so that the old package is the only file
    // expected there afterwards.
    qmTempDir out;
    const wxString archive = out.Write(wxS("old.odt"), "previous package");
    // The limit of 40000 falls inside the 80000 bytes of the picture, so writing breaks off in the
    // middle of an entry. The callback's result comes back as run.status: 0 for a failure with the
    // right message.
    const qmFullDiskRun run = qmRunWithFullDiskAfter(40000, [&] {
        qmLogCapture log;
        wxRichTextODTHandler handler;
        if (handler.ZipFiles(archive, files, names))
            return 1;
        return log.Contains(wxS("Could not write to ") + archive + wxS(": ")) ? 0 : 2;
    });
    ASSERT_FALSE(run.Crashed()) << run.Describe();
    EXPECT_EQ(0, run.status) << "1: reported as made, 2: no message";
    EXPECT_EQ("previous package", qmReadFileBytes(archive));
    EXPECT_TRUE(OdtPackageTestSameFolderContent(out.Path(), 1)) << "a temporary file was left behind";
}

// Refuses to go on at the first progress report. Saving must then return false, keep the old
// file's bytes and leave nothing else in the folder.
TEST(OdtPackage, CancelledPackageLeavesNothing)
{
    struct Cancel : wxRichTextODTProgress
    {
        bool closed = false;
        bool Update(const wxString&) override { return false; }
        void Close() override { closed = true; }
    } cancel;
    qmTempDir dir;
    const wxString archive = dir.Write(wxS("story.odt"), "previous");
    wxRichTextStyleSheet sheet;
    std::unique_ptr<wxRichTextBuffer> buffer(OdtPackageTestBuffer(sheet, 0));
    wxRichTextODTHandler handler;
    handler.SetProgress(&cancel);
    EXPECT_FALSE(handler.SavePackage(buffer.get(), archive));
    EXPECT_EQ("previous", qmReadFileBytes(archive));
    EXPECT_TRUE(OdtPackageTestSameFolderContent(dir.Path(), 1));
    buffer->SetStyleSheet(nullptr);
}

// Writes the small parts one at a time, and the manifest twice, before and after embedded objects
// are stored.
TEST(OdtPackage, SmallPartsAndManifestOfObjects)
{
    qmTempDir dir;
    wxRichTextODTHandler handler;
    ASSERT_TRUE(handler.WriteMimetypeFile(dir.File(wxS("mimetype"))));
    // The comparison is exact, so even a line break at the end of the file would fail.
    EXPECT_EQ("application/vnd.oasis.opendocument.text", qmReadFileBytes(dir.File(wxS("mimetype"))));
    ASSERT_TRUE(handler.WriteMetaXml(dir.File(wxS("meta.xml")), wxRichTextDocumentSettings()));
    const std::string meta = qmReadFileBytes(dir.File(wxS("meta.xml")));
    EXPECT_TRUE(qmOdtIsWellFormed(meta));
    // Default settings give the language alone. Unset fields such as the title must not leave
    // empty elements behind.
    EXPECT_NE(std::string::npos, meta.find(" <office:meta>\n  <dc:language>en-GB</dc:language>\n </office:meta>"));
    ASSERT_TRUE(handler.WriteSettingsXml(dir.File(wxS("settings.xml"))));
    EXPECT_TRUE(qmOdtIsWellFormed(qmReadFileBytes(dir.File(wxS("settings.xml")))));

    ASSERT_TRUE(handler.WriteManifestXml(dir.File(wxS("manifest.xml"))));
    const std::string plain = qmReadFileBytes(dir.File(wxS("manifest.xml")));
    EXPECT_TRUE(qmOdtIsWellFormed(plain));
    // The manifest reflects the handler's state at the moment of writing, so it has to be written
    // again once objects have been added.
    EXPECT_EQ(std::string::npos, plain.find("Object"));
    EXPECT_EQ("Object1", handler.StoreEmbeddedObject(wxS("<office:document-content/>")));
    EXPECT_EQ("Object2", handler.StoreEmbeddedObject(wxS("<office:document-content/>")));
    ASSERT_EQ(2u, handler.GetObjectFiles().size());
    EXPECT_TRUE(wxFileExists(handler.GetObjectFiles()[1]));
    ASSERT_TRUE(handler.WriteManifestXml(dir.File(wxS("manifest.xml"))));
    // Each object needs two entries, one for its content.xml and one for its folder. The folder's
    // entry carries the formula media type.
    EXPECT_NE(std::string::npos, qmReadFileBytes(dir.File(wxS("manifest.xml")))
                                     .find("manifest:full-path=\"Object2/content.xml\"/>\n<manifest:file-entry "
                                           "manifest:media-type=\"application/vnd.oasis.opendocument.formula\" "
                                           "manifest:full-path=\"Object2/\" manifest:version=\"1.2\"/>"));
    // The folders in this path do not exist, so the file cannot be opened, and the failure has to
    // reach the caller.
    EXPECT_FALSE(handler.WriteMetaXml(dir.File(wxS("no/such/meta.xml")), wxRichTextDocumentSettings()));
}

// Where an office suite is installed, the package must open in it and show the buffer's text.
TEST(OdtPackage, OfficeSuiteReadsThePackage)
{
    wxString soffice;
    wxPathList path;
    path.AddEnvList(wxS("PATH"));
    soffice = path.FindAbsoluteValidPath(wxS("soffice"));
    if (soffice.empty())
        GTEST_SKIP() << "soffice is not on PATH";
    qmTempDir dir;
    wxRichTextStyleSheet sheet;
    qmOdtFillSmallSheet(sheet);
    std::unique_ptr<wxRichTextBuffer> buffer(OdtPackageTestBuffer(sheet, 1));
    wxRichTextODTHandler handler;
    const wxString archive = dir.File(wxS("check.odt"));
    ASSERT_TRUE(handler.SavePackage(buffer.get(), archive));
    buffer->SetStyleSheet(nullptr);
    // A private profile, so that no running office and no profile of the machine's user takes part; the
    // conversion reads and writes local files only. A hung office ends by timeout instead of hanging the test.
    const wxString profile = wxS("-env:UserInstallation=file://") + dir.File(wxS("profile"));
    const wxString out = dir.File(wxS("out"));
    // timeout asks the office to end after 240 seconds and kills it 10 seconds later if it is
    // still there. It then exits with a non-zero status, which fails the test below.
    const wxString args[] = {wxS("timeout"), wxS("-k"), wxS("10"), wxS("240"), soffice, wxS("--headless"),
                             wxS("--norestore"), wxS("--nologo"), profile, wxS("--convert-to"), wxS("txt:Text"),
                             wxS("--outdir"), out, archive};
    // The list holds pointers into args, so args must stay unchanged until the call is over. The
    // null at the end marks where the arguments stop, as wxExecute requires.
    std::vector<const wchar_t*> list;
    for (const wxString& arg : args)
        list.push_back(arg.wc_str());
    list.push_back(nullptr);
    // A synchronous call returns the exit status, or -1 if the program could not be started, so 0
    // means the conversion ran to its end.
    ASSERT_EQ(0, wxExecute(const_cast<wchar_t**>(list.data()), wxEXEC_SYNC | wxEXEC_NODISABLE));
    wxString text = wxString::FromUTF8(qmReadFileBytes(out + wxS("/check.txt")));
    // The text filter of LibreOffice 7.4 starts its output with a byte-order mark.
    if (text.StartsWith(wxString(wxUniChar(0xFEFF))))
        text.Remove(0, 1);
    text.Replace(wxS("\r"), wxS(""));
    // The suite's text export may start with a byte-order mark.
    if (text.StartsWith(wxString(wxUniChar(0xFEFF))))
        text.erase(0, 1);
    // Blank lines are dropped and the others trimmed, so the result does not depend on how the
    // export shows the picture's paragraph. Each line is a copy, which Trim may change in place.
    wxString words;
    for (wxString line : wxSplit(text, '\n'))
        if (!line.Trim().Trim(false).empty())
            words += line + wxS("\n");
    EXPECT_EQ(wxS("Opening line in bold\nClosing line\n"), words);
}
