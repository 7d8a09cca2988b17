/*
 * Exercises picture notes from the encoded block up to the view and the properties dialog. The
 * block tests encode, stream and refuse damaged bytes; the document tests name, import, load and
 * save payload files in a temporary data folder; the view tests drive a real frame through its
 * zoom box, keys, drop target and dialogs. Types appear as plain numbers, and pictures are mostly
 * told apart by their size. Answers to dialogs are queued before the call that opens them. A
 * replaced payload is scheduled for removal and stays on disk, which the view tests check by
 * finding the old file still there.
 */
#include "projects/frameworkutils.h"
#include "projects/imagehelpers.h"
#include "projects/imagenote.h"
#include "projects/imageproperties.h"
#include "projects/imageview.h"

#include "notetestsupport.h"
#include "support/dialoganswerer.h"
#include "support/logcapture.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/datstrm.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>

namespace
{
// A picture of the given size with a gradient, so that encoders have something to encode.
wxImage ImageNoteTestPicture(int width, int height)
{
    wxImage image(width, height);
    // x runs to width - 1, so x * 255 / width stays below 255 and the cast loses nothing; the same
    // holds for y.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 255 / width), static_cast<unsigned char>(y * 255 / height),
                         90);
    return image;
}

// The ASSERT leaves just this helper, not the calling test, and needs a void return type. After a
// failed save the test goes on and fails where it uses the file.
void ImageNoteTestWritePicture(const wxString& path, int width, int height, wxBitmapType type)
{
    wxImage image = ImageNoteTestPicture(width, height);
    ASSERT_TRUE(image.SaveFile(path, type)) << path;
}

// Returns the stream form: four bytes of type, four bytes of size, then the picture's bytes. Even
// an empty block gives eight, so there is a first byte to copy to.
std::string ImageNoteTestStreamBytes(const pmImageBlock& block)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(block.WriteToDataStream(out, data));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

bool ImageNoteTestReadBlock(const std::string& bytes, pmImageBlock& block)
{
    // The stream reads from the caller's bytes without copying them, so they have to outlive the
    // read.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return block.ReadFromDataStream(in, data);
}

struct ImageNoteFixture
{
    // Comes first because services needs its path while being built, and is therefore removed
    // last.
    qmTempDir dir;
    NoteTestProjectServices services{dir.Path()};
    NoteTestManager manager;

    // Puts the configuration file into the temporary folder, so no real user settings are touched.
    // Load and DeleteFile depend on the setting, so call this before them.
    void UsePreviews(bool use)
    {
        manager.SetConfig(new wxFileConfig(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString,
                                           wxCONFIG_USE_LOCAL_FILE),
                          true);
        manager.WriteBool("General/UseImagePreviews", use);
    }

    // A note whose payload is an existing picture file in the data folder.
    std::unique_ptr<pmImageNoteDocument> NoteFor(const wxString& name)
    {
        // Some callers pass a name with no file behind it and save a picture there, so the file
        // need not exist; this sets the name and loads nothing.
        auto note = std::make_unique<pmImageNoteDocument>("Picture");
        note->SetProject(NoteTestProjectServices::Project());
        note->SetFilename(name);
        return note;
    }

    // Hands back the text and drops WriteHtmlBody's result, so a test of a refusal has to call
    // WriteHtmlBody itself.
    wxString Body(pmImageNoteDocument& note, int flags)
    {
        wxStringOutputStream out;
        wxTextOutputStream text(out);
        note.WriteHtmlBody(text, flags);
        return out.GetString();
    }
};
} // namespace

// ---- Blocks ----

TEST(PmImageBlock, EmptyBlockStreamFormReadsBackWhole)
{
    pmImageBlock empty;
    const std::string bytes = ImageNoteTestStreamBytes(empty);
    // Type -1 as FF FF FF FF, then size 0, both as 32-bit little-endian numbers.
    EXPECT_EQ(std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 8), bytes);
    pmImageBlock reread;
    EXPECT_TRUE(ImageNoteTestReadBlock(bytes, reread));
    EXPECT_EQ(0u, reread.GetDataSize());
    EXPECT_EQ(nullptr, reread.GetData());
}

TEST(PmImageBlock, PngFileKeepsItsBytesOrBecomesJpeg)
{
    qmTempDir dir;
    const wxString path = dir.File("Picture.PNG");
    ImageNoteTestWritePicture(path, 40, 30, wxBITMAP_TYPE_PNG);
    const std::string fileBytes = qmReadFileBytes(path);

    pmImageBlock kept;
    wxImage image;
    // With false the file's bytes go into the block as they are; with true, further down, the
    // picture is decoded and encoded again as JPEG, type 17.
    ASSERT_TRUE(kept.MakeImageBlock(path, pmGetBitmapTypeFromFilename(path), image, false));
    EXPECT_EQ(15, kept.GetImageType());
    EXPECT_EQ(fileBytes, std::string(reinterpret_cast<const char*>(kept.GetData()), kept.GetDataSize()));

    // The stream form carries the same bytes through a round trip.
    pmImageBlock reread;
    ASSERT_TRUE(ImageNoteTestReadBlock(ImageNoteTestStreamBytes(kept), reread));
    EXPECT_EQ(15, reread.GetImageType());
    EXPECT_TRUE(reread == kept);

    pmImageBlock converted;
    wxImage none;
    ASSERT_TRUE(converted.MakeImageBlock(path, 15, none, true));
    EXPECT_EQ(17, converted.GetImageType());
    // Stops the test if the block is too short for the two bytes read next; FF D8 is the marker
    // that opens a JPEG.
    ASSERT_GT(converted.GetDataSize(), 2u);
    EXPECT_EQ(0xFF, converted.GetData()[0]);
    EXPECT_EQ(0xD8, converted.GetData()[1]);
    wxImage decoded;
    ASSERT_TRUE(converted.Load(decoded));
    EXPECT_EQ(wxSize(40, 30), decoded.GetSize());

    pmImageBlock unknown;
    // The file does not exist and its ending maps to -1, so both calls have to refuse. The encoded
    // text is an array that the caller must delete, hence the unique_ptr around the second call.
    EXPECT_FALSE(unknown.MakeImageBlock(dir.File("notes.txt"), pmGetBitmapTypeFromFilename("notes.txt"), none, false));
    EXPECT_EQ(nullptr, std::unique_ptr<char[]>(pmEncodeImageFileAsBase64(dir.File("notes.txt"))).get());
}

TEST(PmImageBlock, DamagedStreamsAreRefusedAndLeaveNothing)
{
    pmImageBlock block;
    block.SetImageType(15);
    // The block takes over the array, so the test does not delete it.
    block.SetData(new unsigned char[5]{1, 2, 3, 4, 5}, 5);
    const std::string whole = ImageNoteTestStreamBytes(block);
    // Four bytes of type, four of size and five of data make 13.
    ASSERT_EQ(13u, whole.size());
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        if (cut == 8)
            continue; // type and a size: not a cut at all for an empty block, but this one says 5
        pmImageBlock reread;
        // A cut from 9 to 12 leaves some of the five bytes in place; the block must not keep that
        // part.
        EXPECT_FALSE(ImageNoteTestReadBlock(whole.substr(0, cut), reread)) << "cut at " << cut;
        EXPECT_EQ(nullptr, reread.GetData()) << "cut at " << cut;
    }
    pmImageBlock header;
    EXPECT_FALSE(ImageNoteTestReadBlock(whole.substr(0, 8), header)) << "five bytes announced, none given";
    // A size beyond the cap is refused before anything is allocated.
    const std::string huge("\x0F\x00\x00\x00\xFF\xFF\xFF\x7F", 8);
    pmImageBlock damaged;
    // The size field reads 0x7FFFFFFF, which is 2147483647 bytes, while three bytes follow.
    EXPECT_FALSE(ImageNoteTestReadBlock(huge + "abc", damaged));
    EXPECT_EQ(0u, damaged.GetDataSize());
}

TEST(PmImageHelpers, TypeTablesMimeTypesAndExtensions)
{
    const struct
    {
        const char* name;
        // There are two mappings, and they differ at the edges: xbm is bitmap type 7 but no note
        // type, and pnm is note type 19 but no bitmap type. -1 means no type.
        int bitmapType;
        int noteType;
    } cases[] = {
        {"a.jpg", 17, 17}, {"a.JPEG", 17, 17}, {"a.gif", 13, 13}, {"a.bmp", 1, 1},   {"a.Png", 15, 15},
        {"a.xpm", 9, 9},   {"a.pcx", 21, 21},  {"a.tif", 11, 11}, {"a.TIFF", 11, 11}, {"a.ico", 3, 3},
        {"a.xbm", 7, -1},  {"a.pnm", -1, 19},  {"a.cur", -1, -1}, {"a.txt", -1, -1}, {"noextension", -1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.bitmapType, pmGetBitmapTypeFromFilename(c.name)) << c.name;
        EXPECT_EQ(c.noteType, pmGetImageNoteTypeFromFilename(c.name)) << c.name;
    }
    // The way back knows fewer types: 3 is found from an ico name but has no MIME type or
    // extension of its own, so callers must cope with an empty extension.
    const struct
    {
        int type;
        const char* mime;
        const char* extension;
    } types[] = {
        {1, "image/bmp", "bmp"},   {9, "image/xpm", "xpm"},   {11, "image/tiff", "tif"},
        {13, "image/gif", "gif"},  {15, "image/png", "png"},  {17, "image/jpeg", "jpg"},
        {21, "image/pcx", "pcx"},  {3, "image/unknown", ""},  {-1, "image/unknown", ""},
    };
    for (const auto& t : types)
    {
        EXPECT_EQ(t.mime, pmGetImageMimeType(t.type)) << t.type;
        EXPECT_EQ(t.extension, pmGetImageExtension(t.type)) << t.type;
    }
}

TEST(PmImageHelpers, Base64FollowsTheStandardVectors)
{
    // Lengths 1 to 6 go through the three padding forms twice: two signs, one and none. Empty
    // input gives an empty text, not null.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& v : vectors)
    {
        std::unique_ptr<char[]> text(
            pmBase64Encode(reinterpret_cast<const unsigned char*>(v.first), strlen(v.first)));
        EXPECT_STREQ(v.second, text.get()) << v.first;
    }
    // The bits split into 62, 63, 62 and 63, the two alphabet characters that the vectors above do
    // not reach.
    const unsigned char high[] = {0xFB, 0xFF, 0xBF};
    EXPECT_STREQ("+/+/", std::unique_ptr<char[]>(pmBase64Encode(high, 3)).get());
}

// ---- The document ----

TEST(PmImageNoteDocument, NewNotesNameRegisterAndImportTheirPayload)
{
    ImageNoteFixture f;
    pmImageNoteDocument blank;
    EXPECT_EQ("image-document", blank.GetTypeName());
    EXPECT_EQ("image", blank.GetIconName());
    EXPECT_EQ(100, blank.GetZoomLevel());

    blank.SetProject(NoteTestProjectServices::Project());
    // Without a source path InitNew picks a numbered name with the png ending and registers the
    // full path with the project.
    ASSERT_TRUE(blank.InitNew());
    EXPECT_EQ("image0001.png", blank.GetFilename());
    ASSERT_EQ(1u, f.services.m_added.size());
    EXPECT_EQ(f.dir.File("image0001.png"), f.services.m_added[0]);

    qmTempDir elsewhere;
    const wxString source = elsewhere.File("holiday.jpeg");
    ImageNoteTestWritePicture(source, 30, 20, wxBITMAP_TYPE_JPEG);
    pmImageNoteDocument imported("Holiday");
    imported.SetProject(NoteTestProjectServices::Project());
    // Has to be set before InitNew, which then copies that file into the data folder under a new
    // name. The ending becomes jpg, the one used for type 17.
    imported.SetSourcePath(source);
    ASSERT_TRUE(imported.InitNew());
    EXPECT_EQ("image0002.jpg", imported.GetFilename());
    EXPECT_EQ(qmReadFileBytes(source), qmReadFileBytes(f.dir.File("image0002.jpg")));
    EXPECT_EQ(wxSize(30, 20), imported.GetBitmap().GetSize()) << "the imported picture is loaded";
    EXPECT_FALSE(imported.IsModified());

    // The zoom level travels through the attributes; other names are left to the caller.
    imported.SetZoomLevel(-1);
    wxList attributes;
    // WriteAttributes appends variants made on the heap, so the list has to free them.
    attributes.DeleteContents(true);
    imported.WriteAttributes(attributes);
    pmImageNoteDocument reread;
    for (wxObject* object : attributes)
        reread.ReadAttributes(*static_cast<wxVariant*>(object));
    EXPECT_EQ(-1, reread.GetZoomLevel());
    wxVariant other(5L, "something-else");
    EXPECT_FALSE(reread.ReadAttributes(other));

    // Deleting schedules the payload (and, with previews on, the preview); nothing goes at once.
    f.UsePreviews(true);
    imported.DeleteFile();
    EXPECT_TRUE(wxFileExists(f.dir.File("image0002.jpg")));
    // Payload first, then its preview, whose name is the payload's with .prv.jpg in place of the
    // ending.
    ASSERT_EQ(2u, f.services.m_scheduled.size());
    EXPECT_EQ(f.dir.File("image0002.jpg"), f.services.m_scheduled[0]);
    EXPECT_EQ(f.dir.File("image0002.prv.jpg"), f.services.m_scheduled[1]);
}

TEST(PmImageNoteDocument, PreviewsShrinkOnlyAndAreRebuiltWhenOlder)
{
    ImageNoteFixture f;
    f.UsePreviews(true);
    ImageNoteTestWritePicture(f.dir.File("wide.png"), 1024, 512, wxBITMAP_TYPE_PNG);
    ImageNoteTestWritePicture(f.dir.File("small.png"), 100, 80, wxBITMAP_TYPE_PNG);

    auto wide = f.NoteFor("wide.png");
    // Loading with previews on also writes the preview file, which is a JPEG even for a PNG
    // picture.
    ASSERT_TRUE(wide->Load());
    const wxString preview = f.dir.File("wide.prv.jpg");
    EXPECT_EQ(preview, wide->GetPreviewFilePath());
    wxImage written;
    ASSERT_TRUE(written.LoadFile(preview, wxBITMAP_TYPE_JPEG));
    // The longer side goes down to 128, so 1024 by 512 becomes 128 by 64.
    EXPECT_EQ(wxSize(128, 64), written.GetSize());

    auto small = f.NoteFor("small.png");
    ASSERT_TRUE(small->Load());
    ASSERT_TRUE(written.LoadFile(f.dir.File("small.prv.jpg"), wxBITMAP_TYPE_JPEG));
    // Already within 128, so it keeps its size.
    EXPECT_EQ(wxSize(100, 80), written.GetSize());

    // A preview newer than the picture is kept as it is; one older than the picture is rebuilt.
    const wxDateTime now = wxDateTime::Now();
    // Text that is no picture: if the preview were rebuilt, these bytes would be gone.
    ASSERT_TRUE(qmWriteFileBytes(preview, "kept"));
    // The times are set outright, since files written in quick succession can carry the same one.
    wxFileName(preview).SetTimes(nullptr, &now, nullptr);
    const wxDateTime before = now - wxTimeSpan::Hours(1);
    wxFileName(f.dir.File("wide.png")).SetTimes(nullptr, &before, nullptr);
    // Dropped from memory so that the next Load goes to the file again and compares the times.
    wide->ReleaseImage();
    ASSERT_TRUE(wide->Load());
    EXPECT_EQ("kept", qmReadFileBytes(preview));

    const wxDateTime later = now + wxTimeSpan::Hours(1);
    wxFileName(f.dir.File("wide.png")).SetTimes(nullptr, &later, nullptr);
    wide->ReleaseImage();
    ASSERT_TRUE(wide->Load());
    ASSERT_TRUE(written.LoadFile(preview, wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(wxSize(128, 64), written.GetSize());

    // The index page's thumbnail links to the preview.
    EXPECT_EQ("<a href=\"page.html\"><img border=0 src=\"" + pmFileNameToURL(preview) + "\"></a>\n",
              wide->GetHtmlThumbnail("page.html"));
    // No file name, so there is no preview to link to.
    pmImageNoteDocument unnamed;
    EXPECT_EQ("", unnamed.GetHtmlThumbnail("page.html"));
}

TEST(PmImageNoteDocument, HtmlBodyEmbedsLinksOrNamesAndShrinksLargePictures)
{
    ImageNoteFixture f;
    ImageNoteTestWritePicture(f.dir.File("large.png"), 1000, 800, wxBITMAP_TYPE_PNG);
    ImageNoteTestWritePicture(f.dir.File("medium.jpg"), 400, 300, wxBITMAP_TYPE_JPEG);

    auto large = f.NoteFor("large.png");
    // 0 writes the bare file name and 1 the file's URL. The 1000 by 800 picture is announced at
    // half its size, 500 by 400.
    const wxString byName = f.Body(*large, 0);
    EXPECT_TRUE(byName.EndsWith("<center>\n<img src=\"large.png\" width=500 height=400>\n</center><P>\n")) << byName;
    const wxString byUrl = f.Body(*large, 1);
    EXPECT_TRUE(byUrl.Contains("<img src=\"" + pmFileNameToURL(f.dir.File("large.png")) + "\" width=500")) << byUrl;

    auto medium = f.NoteFor("medium.jpg");
    // Set only now, because from here on the manager's value wins: Body still asks for 1, yet the
    // data goes into the page and no URL is written. At 400 by 300 no width or height is added.
    f.manager.SetHtmlRenderingFlags(2);
    std::unique_ptr<char[]> base64(pmEncodeImageFileAsBase64(f.dir.File("medium.jpg")));
    ASSERT_NE(nullptr, base64.get());
    const wxString embedded = f.Body(*medium, 1);
    EXPECT_TRUE(embedded.EndsWith(wxString("<img src=\"data:image/jpeg;base64,") + base64.get() +
                                  "\">\n</center><P>\n"))
        << embedded.Left(200);

    pmImageNoteDocument unnamed;
    wxStringOutputStream out;
    wxTextOutputStream text(out);
    // No payload name, so there is no picture to write and the result is false.
    EXPECT_FALSE(unnamed.WriteHtmlBody(text, 0));
}

TEST(PmImageNoteDocument, SavingWritesThePayloadTypeAndNeverTheIcon)
{
    ImageNoteFixture f;
    ImageNoteTestWritePicture(f.dir.File("picture.png"), 20, 10, wxBITMAP_TYPE_PNG);
    auto note = f.NoteFor("picture.png");
    ASSERT_TRUE(note->Load());
    note->SetBitmap(wxBitmap(ImageNoteTestPicture(64, 48)));
    note->Modify(true);
    ASSERT_TRUE(note->Save());
    EXPECT_FALSE(note->IsModified());
    wxImage reread;
    ASSERT_TRUE(reread.LoadFile(f.dir.File("picture.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(wxSize(64, 48), reread.GetSize());

    // XPM goes through the framework's own writer.
    auto xpm = f.NoteFor("drawing.xpm");
    xpm->SetBitmap(wxBitmap(ImageNoteTestPicture(4, 4)));
    ASSERT_TRUE(xpm->Save());
    EXPECT_EQ(0u, qmReadFileBytes(f.dir.File("drawing.xpm")).find("/* XPM */"));

    // An icon is shown but never written back.
    wxImage iconImage = ImageNoteTestPicture(16, 16);
    ASSERT_TRUE(iconImage.SaveFile(f.dir.File("small.ico"), wxBITMAP_TYPE_ICO));
    const std::string iconBytes = qmReadFileBytes(f.dir.File("small.ico"));
    auto icon = f.NoteFor("small.ico");
    ASSERT_TRUE(icon->Load());
    EXPECT_TRUE(icon->GetIcon().IsOk());
    // Marked modified so that Save has a reason to write; the bytes must still be the ones taken
    // above.
    icon->Modify(true);
    ASSERT_TRUE(icon->Save());
    EXPECT_EQ(iconBytes, qmReadFileBytes(f.dir.File("small.ico")));
}

TEST(PmImageNoteDocument, FailedSavesAskAndKeepThePicture)
{
    ImageNoteFixture f;
    // A payload name without a picture type cannot be written.
    auto note = f.NoteFor("picture.unknown");
    note->SetBitmap(wxBitmap(ImageNoteTestPicture(8, 8)));
    note->Modify(true);
    qmLogCapture log;
    f.manager.m_saveAnswers = {2};
    EXPECT_FALSE(note->Save()) << "cancelled";
    EXPECT_TRUE(note->IsModified());
    f.manager.m_saveAnswers = {1, 3};
    EXPECT_TRUE(note->Save()) << "retried once, then carried on";
    // One question from the cancelled save and two from the one that was retried.
    EXPECT_EQ(3u, f.manager.m_askedPaths.size());
    EXPECT_TRUE(note->IsModified()) << "going on without saving keeps the picture to be written later";
    EXPECT_TRUE(note->GetBitmap().IsOk());
    EXPECT_FALSE(wxFileExists(f.dir.File("picture.unknown")));
}

TEST(PmImageNoteTemplate, CreatesNotesForPictureExtensionsOnly)
{
    pmImageNoteTemplate tmpl(CLASSINFO(pmImageNoteDocument), nullptr, "Image", "image-document", "png");
    // Just one ending per type is accepted here, so tiff and jpeg are refused although the file
    // name tables know them. Case makes no difference.
    const std::pair<const char*, bool> cases[] = {
        {"BMP", true}, {"jpg", true}, {"Png", true}, {"GIF", true}, {"ico", true},
        {"tif", true}, {"tiff", false}, {"txt", false}, {"jpeg", false}, {"", false},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<pmDocument> document(tmpl.CreateForExtension(c.first));
        EXPECT_EQ(c.second, document != nullptr) << c.first;
        if (document)
        {
            EXPECT_TRUE(document->IsKindOf(CLASSINFO(pmImageNoteDocument)));
            EXPECT_EQ("", document->GetTitle());
        }
    }
}

TEST(PmImageNoteDocument, ClipboardCarriesThePicture)
{
    ImageNoteFixture f;
    auto source = f.NoteFor("source.png");
    source->SetBitmap(wxBitmap(ImageNoteTestPicture(12, 9)));
    ASSERT_TRUE(source->CopyImageToClipboard());

    pmImageNoteTemplate tmpl(CLASSINFO(pmImageNoteDocument), nullptr, "Image", "image-document", "png");
    ASSERT_TRUE(tmpl.CanCreateFromClipboard());
    std::unique_ptr<pmDocument> created(tmpl.CreateFromClipboard());
    auto* pasted = wxDynamicCast(created.get(), pmImageNoteDocument);
    ASSERT_NE(nullptr, pasted);
    EXPECT_EQ("Untitled", pasted->GetTitle());
    EXPECT_EQ(wxSize(12, 9), pasted->GetBitmap().GetSize());
    // The pasted picture has no payload on disk yet, so it starts out modified to be saved later.
    EXPECT_TRUE(pasted->IsModified());
}

// ---- The view ----

namespace
{
// Services that also know which payload names other documents of the project hold.
class ImageNoteTestServices : public NoteTestProjectServices
{
public:
    using NoteTestProjectServices::NoteTestProjectServices;
    // Ignores the project and looks in m_used, which a test fills to make a name count as taken.
    bool IsFileNameInUse(pmProject*, const wxString& name) override
    {
        return std::find(m_used.begin(), m_used.end(), name) != m_used.end();
    }
    std::vector<wxString> m_used;
};

// An image note shown by its view in a frame.
struct ImageViewFixture
{
    // The order matters: the view is declared after the note and the frame, so it is destroyed
    // ahead of both.
    qmTempDir dir;
    ImageNoteTestServices services{dir.Path()};
    NoteTestManager manager;
    wxFrame frame{nullptr, wxID_ANY, "pictures", wxDefaultPosition, wxSize(600, 500)};
    pmImageNoteDocument note{"Picture"};
    pmImageNoteView view;

    explicit ImageViewFixture(const wxString& name = "picture.png", int width = 400, int height = 300)
    {
        // Written before the note is shown, so Activate finds a file to load. The note type number
        // serves as the bitmap type, with icons named outright.
        ImageNoteTestWritePicture(dir.File(name), width, height, pmGetImageNoteTypeFromFilename(name) == 3
                                                                      ? wxBITMAP_TYPE_ICO
                                                                      : static_cast<wxBitmapType>(
                                                                            pmGetImageNoteTypeFromFilename(name)));
        manager.AddTemplate(new pmImageNoteTemplate(CLASSINFO(pmImageNoteDocument), CLASSINFO(pmImageNoteView),
                                                    "Image", "image-document", "png"));
        note.SetProject(NoteTestProjectServices::Project());
        note.SetFilename(name);
        // Marks the payload as the note's own, the state that a later link to an outside file
        // switches off.
        note.SetOwnsFile(true);
        view.SetDocument(&note);
        note.SetView(&view);
        EXPECT_TRUE(view.CreateWindows(&frame));
        EXPECT_TRUE(view.Activate());
    }
    // Deactivate may still save and release the note, so it runs while the windows and the link
    // exist; the note then forgets the view before its windows go. A test may already have
    // deactivated the view, so a second call has to be tolerated.
    ~ImageViewFixture()
    {
        view.Deactivate(true);
        note.SetView(nullptr);
        view.DestroyWindows();
    }
    // Calls the handler directly, without the keyboard or the event queue, so the effect is there
    // on return.
    void SendChar(int key, bool control, bool shift)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_controlDown = control;
        event.m_shiftDown = shift;
        event.SetEventObject(view.GetViewer());
        view.GetViewer()->GetEventHandler()->ProcessEvent(event);
    }
    void TypeZoom(const wxString& text)
    {
        // Setting the value raises the text event, as typing does, so the view takes the zoom
        // without a press of Enter.
        view.GetZoomBox()->SetValue(text);
    }
};
} // namespace

TEST(PmImageNoteView, WindowsToolsAndStatus)
{
    ImageViewFixture f;
    auto* toolBar = wxDynamicCast(f.view.GetToolBar(), wxToolBar);
    ASSERT_NE(nullptr, toolBar);
    EXPECT_EQ(pmID_IMAGE_TOOLBAR, toolBar->GetId());
    for (int id : {pmID_IMAGE_IMPORT, pmID_IMAGE_EXPORT, pmID_IMAGE_COPY, pmID_IMAGE_PASTE, pmID_IMAGE_PROPERTIES})
        EXPECT_NE(nullptr, toolBar->FindById(id)) << id;
    wxComboBox* zoom = f.view.GetZoomBox();
    ASSERT_NE(nullptr, zoom);
    EXPECT_EQ(14u, zoom->GetCount());
    EXPECT_EQ("Fit window", zoom->GetString(0));
    EXPECT_EQ("300%", zoom->GetString(13));
    EXPECT_EQ("100%", zoom->GetValue()) << "a new note shows its own size";
    EXPECT_EQ("picture.png 400x300", f.view.GetStatusBar()->GetStatusText(0));
    EXPECT_EQ(f.view.GetViewer(), wxDynamicCast(f.view.GetPanel(), pmViewContainerWindow)->GetMainWindow());
}

TEST(PmImageNoteView, ViewerGeometryFitsZoomsAndNeverEnlargesIcons)
{
    ImageViewFixture f;
    pmImageViewerWindow* viewer = f.view.GetViewer();
    // The rectangle includes a border of one pixel on each side. 400 by 300 at 150 is 600 by 450,
    // with the border 602 by 452, and starts at 0, 0 because it overflows the window. 1000 by 500
    // fitted to 502 has 500 inside, so it becomes 500 by 250 and its top is (502 - 252) / 2 = 125.
    // 100 by 100 fitted to 800 by 600 is not enlarged: it is 102 wide, with its left at (800 -
    // 102) / 2 = 349. A level of 1000 gives that same rectangle.
    const struct
    {
        wxSize picture;
        int zoom;
        wxSize client;
        wxRect expected;
    } cases[] = {
        {{400, 300}, 150, {300, 200}, {0, 0, 602, 452}},
        {{1000, 500}, -1, {502, 502}, {0, 125, 502, 252}},
        {{100, 100}, -1, {800, 600}, {349, 249, 102, 102}},
        {{100, 100}, 1000, {800, 600}, {349, 249, 102, 102}},
        {{100, 100}, 50, {800, 600}, {374, 274, 52, 52}},
    };
    for (const auto& c : cases)
    {
        f.note.SetBitmap(wxBitmap(ImageNoteTestPicture(c.picture.x, c.picture.y)));
        f.note.SetZoomLevel(c.zoom);
        wxRect rect;
        ASSERT_TRUE(viewer->GetImageRect(c.client, rect));
        EXPECT_EQ(c.expected, rect) << c.picture.x << "x" << c.picture.y << " at " << c.zoom;
    }

    f.note.SetBitmap(wxBitmap(ImageNoteTestPicture(400, 300)));
    f.note.SetZoomLevel(150);
    // Smaller than the 602 by 452 rectangle, so scrolling is needed.
    viewer->SetClientSize(300, 200);
    viewer->UpdateScrollbars();
    int unitX = 0, unitY = 0;
    viewer->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(1, unitX);
    wxRect rect;
    ASSERT_TRUE(viewer->GetImageRect(rect));
    EXPECT_EQ(wxSize(rect.width, rect.height), viewer->GetVirtualSize());
    f.note.SetZoomLevel(-1);
    viewer->UpdateScrollbars();
    viewer->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(0, unitX) << "fitting never scrolls";

    // The icon stays 32 by 32 at 300 percent: 34 with the border, centred at (200 - 34) / 2 = 83.
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(ImageNoteTestPicture(32, 32)));
    f.note.SetIcon(icon);
    f.note.SetZoomLevel(300);
    ASSERT_TRUE(viewer->GetImageRect(wxSize(200, 200), rect));
    EXPECT_EQ(wxRect(83, 83, 34, 34), rect);
    f.note.SetIcon(wxNullIcon);
    viewer->Update(); // paints through the cache without trouble
}

TEST(PmImageNoteView, ZoomBoxStoresWholeNumbersAndIgnoresLetters)
{
    ImageViewFixture f;
    f.TypeZoom("1000%");
    // Levels outside the list are accepted; its last entry is 300%.
    EXPECT_EQ(1000, f.note.GetZoomLevel());
    f.TypeZoom("letters");
    EXPECT_EQ(1000, f.note.GetZoomLevel());
    f.TypeZoom("0%");
    // Zero, like letters, leaves the last good level in place.
    EXPECT_EQ(1000, f.note.GetZoomLevel());
    f.TypeZoom("Fit window");
    EXPECT_EQ(-1, f.note.GetZoomLevel());
    EXPECT_FALSE(f.note.IsModified()) << "zooming does not change the note";
    f.note.SetZoomLevel(150);
    f.view.TransferFromDocument(&f.note);
    EXPECT_EQ("150%", f.view.GetZoomBox()->GetValue());
    // A level that is in the list also selects its entry.
    EXPECT_EQ(11, f.view.GetZoomBox()->GetSelection());
}

TEST(PmImageNoteView, KeysCopyAndPasteThroughTheClipboard)
{
    ImageViewFixture f;
    // Emptied first, so that a bitmap found later can come only from the key press.
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    f.SendChar('c', true, false);
    // Lives outside the block because the data object ends with it; the clipboard is closed again
    // so that the view can open it for the paste.
    wxBitmap copied;
    {
        wxBitmapDataObject data;
        ASSERT_TRUE(wxTheClipboard->Open());
        EXPECT_TRUE(wxTheClipboard->GetData(data));
        wxTheClipboard->Close();
        copied = data.GetBitmap();
    }
    EXPECT_EQ(wxSize(400, 300), copied.GetSize());

    // A different size, so the paste can be told from the picture that was there; the mark is then
    // taken off so that what sets it next is the paste.
    f.note.SetBitmap(wxBitmap(ImageNoteTestPicture(5, 5)));
    f.note.Modify(false);
    f.SendChar('x', false, false);
    EXPECT_FALSE(f.note.IsModified()) << "other keys are swallowed";
    f.SendChar(WXK_INSERT, false, true);
    EXPECT_EQ(wxSize(400, 300), f.note.GetBitmap().GetSize());
    EXPECT_TRUE(f.note.IsModified());
    EXPECT_EQ("picture.png 400x300", f.view.GetStatusBar()->GetStatusText(0));

    // The pasted picture is written in the payload's type when the view lets it go.
    f.view.Deactivate(true);
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(f.dir.File("picture.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(wxSize(400, 300), saved.GetSize());
    EXPECT_FALSE(f.note.GetBitmap().IsOk()) << "released once saved";
}

TEST(PmImageNoteView, ImportCopiesOrLinksAndNeverDeletesTheOldPayloadAtOnce)
{
    ImageViewFixture f;
    qmTempDir outside;
    // Has the same name as the note's own payload, which forces a new name in the data folder.
    ImageNoteTestWritePicture(outside.File("picture.png"), 50, 40, wxBITMAP_TYPE_PNG);
    ImageNoteTestWritePicture(outside.File("second.jpg"), 20, 10, wxBITMAP_TYPE_JPEG);
    // Untitled gives way to the file name during the import, as checked further down.
    f.note.SetTitle("Untitled", true);
    {
        // Dropping several files imports the first: copied (Yes), replacing the note's own file (Yes).
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_YES).Answer(wxID_YES);
        pmImageNoteTarget target(&f.view);
        wxArrayString files;
        files.Add(outside.File("picture.png"));
        files.Add(outside.File("second.jpg"));
        // This file does not exist, which goes unnoticed because the drop takes the first one.
        files.Add(outside.File("third.png"));
        EXPECT_TRUE(target.OnDropFiles(0, 0, files));
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
    }
    EXPECT_EQ("image0001.png", f.note.GetFilename()) << "a name taken in the data folder gets the next free one";
    EXPECT_EQ(wxSize(50, 40), f.note.GetBitmap().GetSize());
    EXPECT_TRUE(wxFileExists(f.dir.File("picture.png"))) << "the old payload waits for the project's save";
    ASSERT_EQ(1u, f.services.m_scheduled.size());
    EXPECT_EQ(f.dir.File("picture.png"), f.services.m_scheduled[0]);
    EXPECT_NE(f.services.m_added.end(),
              std::find(f.services.m_added.begin(), f.services.m_added.end(), f.dir.File("image0001.png")));
    EXPECT_EQ("image0001.png", f.note.GetTitle()) << "the title followed the file name";

    {
        // Linking keeps the file where it is; the note does not own it.
        qmDialogAnswerer answerer;
        // No links the file instead of copying it, and Yes agrees to replace the present one.
        answerer.Answer(wxID_NO).Answer(wxID_YES);
        EXPECT_TRUE(f.view.ImportFile(nullptr, outside.File("second.jpg")));
    }
    EXPECT_EQ(outside.File("second.jpg"), f.note.GetFullPath());
    EXPECT_FALSE(f.note.OwnsFile());
    EXPECT_TRUE(wxFileExists(f.dir.File("image0001.png")));

    {
        qmDialogAnswerer answerer;
        // Just the message box has to be answered, since the type is refused before any question
        // about copying.
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(f.view.ImportFile(nullptr, outside.File("notes.txt")));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Sorry, cannot open this type of image file.", answerer.GetShown()[0].message);
        answerer.Answer(wxID_CANCEL);
        EXPECT_FALSE(f.view.ImportFile(nullptr, outside.File("picture.png"))) << "cancelled";
    }
    EXPECT_EQ(outside.File("second.jpg"), f.note.GetFullPath());
}

TEST(PmImageNoteView, ExportCopiesOrConvertsAndRenameKeepsTheType)
{
    ImageViewFixture f;
    qmTempDir outside;
    // The same ending means the same type, so the file is copied byte for byte; bmp and gif below
    // go through the decoded picture.
    ASSERT_TRUE(f.view.ExportTo(nullptr, outside.File("same.png")));
    EXPECT_EQ(qmReadFileBytes(f.dir.File("picture.png")), qmReadFileBytes(outside.File("same.png")));
    ASSERT_TRUE(f.view.ExportTo(nullptr, outside.File("other.bmp")));
    wxImage converted;
    ASSERT_TRUE(converted.LoadFile(outside.File("other.bmp"), wxBITMAP_TYPE_BMP));
    EXPECT_EQ(wxSize(400, 300), converted.GetSize());
    // GIF, offered in the chooser, needs a palette, which a photograph has not: one is made for it.
    ASSERT_TRUE(f.view.ExportTo(nullptr, outside.File("other.gif")));
    wxImage gif;
    ASSERT_TRUE(gif.LoadFile(outside.File("other.gif"), wxBITMAP_TYPE_GIF));
    EXPECT_EQ(wxSize(400, 300), gif.GetSize());
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(f.view.ExportTo(nullptr, outside.File("other.doc")));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Sorry, cannot save this type of image file.", answerer.GetShown()[0].message);
    }
    {
        // An icon holds at most 256 by 256 pixels: a failed export leaves no empty file behind, and a file
        // it was to replace stays as it was.
        SCOPED_TRACE("a picture too large for an icon");
        outside.Write("kept.ico", "kept");
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK).Answer(wxID_OK);
        EXPECT_FALSE(f.view.ExportTo(nullptr, outside.File("new.ico")));
        EXPECT_FALSE(f.view.ExportTo(nullptr, outside.File("kept.ico")));
        ASSERT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ("Sorry, could not save this image file.", answerer.GetShown()[0].message);
        EXPECT_FALSE(wxFileExists(outside.File("new.ico")));
        EXPECT_EQ("kept", qmReadFileBytes(outside.File("kept.ico")));
    }

    f.note.SetTitleFollowsFilename(true);
    f.note.SetTitle("picture.png", true);
    {
        qmDialogAnswerer answerer;
        answerer.Answer(wxID_OK);
        // A new ending would mean another type, and a rename does not convert, so it is refused
        // with a message.
        EXPECT_FALSE(f.view.Rename("picture.jpg"));
        ASSERT_EQ(1u, answerer.GetShownCount());
        EXPECT_EQ("Image title change", answerer.GetShown()[0].title);
        EXPECT_EQ("Please change the image type using the Properties dialog.", answerer.GetShown()[0].message);
    }
    // The separator has to be gone from the name, or the file would land in the parent folder.
    EXPECT_TRUE(f.view.Rename("../holiday.png"));
    EXPECT_FALSE(f.note.GetFilename().Contains("/")) << f.note.GetFilename();
    EXPECT_TRUE(wxFileExists(f.note.GetFullPath()));
    EXPECT_EQ(f.dir.Path(), wxFileName(f.note.GetFullPath()).GetPath()) << "the name stays in the data folder";
}

// ---- Properties ----

TEST(PmImagePropertiesDialog, SidesFollowEachOtherAndTypesRenameTheFile)
{
    NoteTestManager manager;
    pmImageData data;
    data.m_filename = "picture.png";
    data.m_title = "picture.png";
    data.m_titleFollowsFilename = true;
    data.m_imageType = 15;
    // A 4 to 3 picture, the ratio the two sides are checked against.
    data.m_width = 400;
    data.m_height = 300;
    pmImagePropertiesDialog dialog(data, nullptr);
    // Called by hand, because it normally runs when a dialog is shown and this one is not.
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ("ICO", dialog.GetTypeNames()[dialog.GetTypeNames().size() - 2]);
    EXPECT_EQ("CUR", dialog.GetTypeNames().Last());
    EXPECT_EQ("JPG", dialog.GetTypeNames()[0]);

    auto* width = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_WIDTH), wxTextCtrl);
    auto* height = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_HEIGHT), wxTextCtrl);
    auto* filename = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_FILENAME), wxTextCtrl);
    auto* title = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_TITLE), wxTextCtrl);
    auto* type = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_TYPE), wxChoice);
    auto* keep = wxDynamicCast(dialog.FindWindow(pmID_IMAGE_PROPS_KEEP_RATIO), wxCheckBox);
    ASSERT_TRUE(width && height && filename && title && type && keep);
    EXPECT_EQ("PNG", type->GetStringSelection());

    // 200 * 300 / 400 is 150, and below 600 * 400 / 300 is 800. The side filled in by the dialog
    // must not set off a change of the typed one in turn.
    width->SetValue("200");
    EXPECT_EQ("150", height->GetValue());
    height->SetValue("600");
    EXPECT_EQ("800", width->GetValue());
    // With the ratio off, the other side stays at the 600 typed before.
    keep->SetValue(false);
    width->SetValue("10");
    EXPECT_EQ("600", height->GetValue());

    // Choosing from code raises no event, so the test sends the one a user's choice would raise.
    type->SetStringSelection("JPG");
    wxCommandEvent chosen(wxEVT_CHOICE, pmID_IMAGE_PROPS_TYPE);
    chosen.SetEventObject(type);
    type->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ("picture.jpg", filename->GetValue());
    EXPECT_EQ("picture.jpg", title->GetValue()) << "the title follows the file name";

    qmDialogAnswerer answerer;
    // One answer for the bad name and one for the zero height. The name is put right between the
    // two clicks, so the second gets as far as the size.
    answerer.Answer(wxID_OK).Answer(wxID_OK);
    filename->SetValue("picture.txt");
    qmClickButton(&dialog, pmID_IMAGE_PROPS_OK);
    filename->SetValue("picture.jpg");
    height->SetValue("0");
    qmClickButton(&dialog, pmID_IMAGE_PROPS_OK);
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("Please choose a valid image filename.", answerer.GetShown()[0].message);
    EXPECT_EQ("Image properties", answerer.GetShown()[0].title);
    EXPECT_EQ("Please enter a width and a height of at least one pixel.", answerer.GetShown()[1].message);
}

namespace
{
// Answers the properties dialog: changes its fields, takes them over as OK would, and confirms.
std::function<int(wxDialog*)> ImageNoteTestConfirmProperties(const wxString& filename, const wxString& width)
{
    // Captured by value, because the returned function runs after the arguments are gone.
    return [filename, width](wxDialog* dialog) {
        wxDynamicCast(dialog->FindWindow(pmID_IMAGE_PROPS_FILENAME), wxTextCtrl)->SetValue(filename);
        // An empty width leaves both sides as they are.
        if (!width.empty())
            wxDynamicCast(dialog->FindWindow(pmID_IMAGE_PROPS_WIDTH), wxTextCtrl)->SetValue(width);
        // Returning the id ends the dialog without its OK button being pressed, so the fields are
        // read here.
        dialog->TransferDataFromWindow();
        return static_cast<int>(pmID_IMAGE_PROPS_OK);
    };
}
} // namespace

TEST(PmImageNoteView, PropertiesConvertResizeAndScheduleTheOldPayload)
{
    ImageViewFixture f;
    {
        qmDialogAnswerer answerer;
        // Fills the fields first; done later, this would overwrite the values the helper types in.
        answerer.Answer([](wxDialog* dialog) {
            dialog->TransferDataToWindow();
            return ImageNoteTestConfirmProperties("picture.jpg", "200")(dialog);
        });
        ASSERT_TRUE(f.view.ShowProperties());
        EXPECT_EQ(0, answerer.GetUnexpectedCount());
    }
    EXPECT_EQ("picture.jpg", f.note.GetFilename());
    wxImage written;
    ASSERT_TRUE(written.LoadFile(f.dir.File("picture.jpg"), wxBITMAP_TYPE_JPEG));
    // A width of 200 brings the height to 150 by the kept ratio, and the jpg name has the picture
    // stored as a JPEG.
    EXPECT_EQ(wxSize(200, 150), written.GetSize());
    EXPECT_TRUE(wxFileExists(f.dir.File("picture.png"))) << "the old payload goes at the project's save";
    EXPECT_NE(f.services.m_scheduled.end(),
              std::find(f.services.m_scheduled.begin(), f.services.m_scheduled.end(), f.dir.File("picture.png")));
    EXPECT_NE(f.services.m_added.end(),
              std::find(f.services.m_added.begin(), f.services.m_added.end(), f.dir.File("picture.jpg")));
    // The rename wrote the picture at once, so nothing is left to save.
    EXPECT_FALSE(f.note.IsModified());
    EXPECT_EQ("picture.jpg 200x150", f.view.GetStatusBar()->GetStatusText(0));

    // A name another document uses is refused, and nothing is written over.
    f.services.m_used.push_back("other.jpg");
    // A 7 by 7 picture, so an overwrite would show in the bytes.
    ImageNoteTestWritePicture(f.dir.File("other.jpg"), 7, 7, wxBITMAP_TYPE_JPEG);
    const std::string otherBytes = qmReadFileBytes(f.dir.File("other.jpg"));
    {
        qmDialogAnswerer answerer;
        answerer.Answer([](wxDialog* dialog) {
            dialog->TransferDataToWindow();
            return ImageNoteTestConfirmProperties("other.jpg", "")(dialog);
        });
        answerer.Answer(wxID_OK);
        EXPECT_FALSE(f.view.ShowProperties());
        ASSERT_EQ(2u, answerer.GetShownCount());
        EXPECT_EQ("The file name other.jpg is used by another document.", answerer.GetShown()[1].message);
    }
    EXPECT_EQ(otherBytes, qmReadFileBytes(f.dir.File("other.jpg")));
    EXPECT_EQ("picture.jpg", f.note.GetFilename());

    // Renaming onto an unused file asks; No keeps the name but still resizes.
    ImageNoteTestWritePicture(f.dir.File("spare.jpg"), 7, 7, wxBITMAP_TYPE_JPEG);
    {
        qmDialogAnswerer answerer;
        answerer.Answer([](wxDialog* dialog) {
            dialog->TransferDataToWindow();
            return ImageNoteTestConfirmProperties("spare.jpg", "100")(dialog);
        });
        answerer.Answer(wxID_NO);
        ASSERT_TRUE(f.view.ShowProperties());
        EXPECT_EQ("File rename", answerer.GetShown()[1].title);
    }
    EXPECT_EQ("picture.jpg", f.note.GetFilename());
    EXPECT_EQ(wxSize(100, 75), f.note.GetBitmap().GetSize());
    // With the rename declined the resized picture is not written yet, so the new size waits for
    // the next save.
    EXPECT_TRUE(f.note.IsModified());
}

TEST(PmImageNoteView, IconPropertiesRenameButNeverResize)
{
    ImageViewFixture f("small.ico", 16, 16);
    ASSERT_TRUE(f.note.GetIcon().IsOk());
    {
        qmDialogAnswerer answerer;
        answerer.Answer([](wxDialog* dialog) {
            dialog->TransferDataToWindow();
            // The 32 typed as width has to be ignored: an icon is not written back, so another
            // size could not be stored.
            return ImageNoteTestConfirmProperties("renamed.ico", "32")(dialog);
        });
        ASSERT_TRUE(f.view.ShowProperties());
    }
    EXPECT_EQ("renamed.ico", f.note.GetFilename());
    // The renamed file is a plain copy of the old one, which is still on disk.
    EXPECT_EQ(qmReadFileBytes(f.dir.File("small.ico")), qmReadFileBytes(f.dir.File("renamed.ico")));
    EXPECT_EQ(16, f.note.GetIcon().GetWidth());
}

// The title box shows the note's own title (not the file name it follows only when the writer edits the
// file name), and what the writer leaves in it becomes the title, also for a kind whose titles follow file
// names; an emptied box is refused.
TEST(PmImageNoteView, PropertiesKeepOrTakeTheTitleTheWriterLeavesInTheBox)
{
    ImageViewFixture f;
    f.note.SetTitleFollowsFilename(true);
    const struct
    {
        const char* typed;    // into the title box; null leaves it
        const char* filename; // into the file name box; null leaves it
        const char* title;    // the note's title afterwards
        // Counts the marks the services receive during one row, after the reset below.
        int projectMarked;    // how often the project is marked modified
    } cases[] = {
        {nullptr, nullptr, "harbour", 0},
        {"Harbour at dusk", nullptr, "Harbour at dusk", 1},
        {nullptr, "quay.png", "quay.png", 1}, // the box follows the new file name, which the rename marks
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // The title is set back for each row, while the file name carries over: the third row
        // leaves quay.png behind.
        f.note.SetTitle("harbour", true);
        f.services.m_modified = 0;
        wxString shown;
        qmDialogAnswerer answerer;
        // Capturing by reference works because the dialog opens and closes inside ShowProperties,
        // while shown and c are still alive.
        answerer.Answer([&](wxDialog* dialog) {
            dialog->TransferDataToWindow();
            auto* title = wxDynamicCast(dialog->FindWindow(pmID_IMAGE_PROPS_TITLE), wxTextCtrl);
            shown = title->GetValue();
            EXPECT_TRUE(title->IsEditable());
            if (c.typed)
                title->SetValue(c.typed);
            if (c.filename)
                wxDynamicCast(dialog->FindWindow(pmID_IMAGE_PROPS_FILENAME), wxTextCtrl)->SetValue(c.filename);
            dialog->TransferDataFromWindow();
            return static_cast<int>(pmID_IMAGE_PROPS_OK);
        });
        ASSERT_TRUE(f.view.ShowProperties());
        EXPECT_EQ("harbour", shown) << "the box opens with the note's title";
        EXPECT_EQ(c.title, f.note.GetTitle());
        EXPECT_EQ(c.projectMarked, f.services.m_modified);
    }

    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        dialog->TransferDataToWindow();
        // Blanks alone count as an empty title.
        wxDynamicCast(dialog->FindWindow(pmID_IMAGE_PROPS_TITLE), wxTextCtrl)->SetValue("  ");
        // The refusal opens its message box during this click, which takes the second answer; the
        // callback then ends the dialog with Cancel, so ShowProperties reports false.
        qmClickButton(dialog, pmID_IMAGE_PROPS_OK);
        return static_cast<int>(pmID_IMAGE_PROPS_CANCEL);
    });
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(f.view.ShowProperties());
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_EQ("Please enter a title for the image.", answerer.GetShown()[1].message);
    EXPECT_EQ("quay.png", f.note.GetTitle());
}
