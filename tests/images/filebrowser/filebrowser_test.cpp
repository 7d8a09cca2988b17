// The file browser under Xvfb: the plug-in chain, selection events and the preview cache, the image
// plug-in's scaling and framing, and the file browser dialog.
#include "images/filebrowser/filebrowser.h"
#include "images/filebrowser/filebrowserdialog.h"
#include "images/filebrowser/imagepreview.h"

#include "images/thumbnails/picturefiles.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/statline.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the browser asks of it; accepts files with one extension.
class RecordingPlugin : public wxFileBrowserPlugin
{
public:
    // The log is borrowed from the test and has to be alive whenever a recorded call arrives.
    RecordingPlugin(const wxString& ext, std::vector<std::string>* log) : m_ext(ext), m_log(log) {}
    // Not logged, so the browser may ask any number of times without disturbing the expected log.
    // The comparison is case-sensitive and looks at the name only, not at the file.
    bool CanPreview(wxFileBrowserWindow*, const wxString& filename) override
    {
        return wxFileName(filename).GetExt() == m_ext;
    }
    // Reports success without drawing anything and leaves the cache item unset, so a file handled
    // here adds no entry of its own.
    bool DrawPreview(wxFileBrowserWindow*, const wxString& path, wxDC&, const wxRect&, wxFileBrowserCacheItem**) override
    {
        m_log->push_back("draw " + m_ext.ToStdString() + " " + wxFileNameFromPath(path).ToStdString());
        return true;
    }
    // Only the file name is logged, here and in the other calls, which keeps the temporary
    // directory out of the expectations.
    bool OnSelect(wxFileBrowserWindow*, const wxString& path) override
    {
        m_log->push_back("select " + wxFileNameFromPath(path).ToStdString());
        return true;
    }
    bool OnDeselect(wxFileBrowserWindow*, const wxString& path) override
    {
        m_log->push_back("deselect " + wxFileNameFromPath(path).ToStdString());
        return true;
    }
    bool OnRightDown(wxFileBrowserWindow*, const wxString& path, const wxPoint&) override
    {
        m_log->push_back("right " + wxFileNameFromPath(path).ToStdString());
        return true;
    }

private:
    wxString m_ext;
    std::vector<std::string>* m_log;
};

// Overrides nothing but the destructor, so the browser is built with the stock windows, and the
// flag tells when the factory is deleted.
class CountingFactory : public wxFileBrowserWindowFactory
{
public:
    explicit CountingFactory(bool* deleted) : m_deleted(deleted) {}
    ~CountingFactory() override { *m_deleted = true; }

private:
    // Points to a variable of the test, which must outlive the factory because the destructor
    // writes to it.
    bool* m_deleted;
};

// What one selection event carried, copied out because the event is gone once its handler returns.
struct Selection
{
    wxString path;
    bool folder;
    // Borrowed, not owned: valid only as long as the cache keeps the entry.
    wxFileBrowserCacheItem* entry;
};

// Builds a browser in a frame of its own and records its selection events, so a test can change
// the path and then look at the last record. TearDown runs before the members are destroyed, so
// the temporary files outlast the windows that show them.
class FileBrowserTest : public ::testing::Test
{
protected:
    // Overwrites m_frame without deleting the frame it held. A test that calls this twice must
    // delete the first frame itself.
    wxFileBrowserWindow* Make(long browserStyle = wxFILEBROWSER_DEFAULT_STYLE, wxFileBrowserCacheBase* cache = nullptr,
                              wxFileBrowserWindowFactory* factory = nullptr)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("browser"));
        auto* browser = new wxFileBrowserWindow(m_frame, wxID_FILEBROWSER_WINDOW, wxDefaultPosition, wxSize(600, 400),
                                                wxSP_3D, browserStyle, wxT("*"), 0, cache, factory);
        // Gives the browser its full 600 x 400, whatever size the frame was created with.
        m_frame->SetClientSize(600, 400);
        m_frame->Show();
        // Bound after construction, so selections made while the browser is being built are not
        // recorded. Capturing this is fine, as the fixture outlives the frame.
        browser->Bind(wxEVT_COMMAND_FILEBROWSER_SEL_CHANGED, [this](wxFileBrowserEvent& e) {
            m_selections.push_back({e.GetString(), e.IsFolder(), e.GetCacheItem()});
        });
        return browser;
    }
    // Plain delete takes the frame and its children down at once, without waiting for idle time. A
    // test that has deleted the frame itself must set m_frame to null or make a new one, or it
    // would be deleted twice; null does no harm.
    void TearDown() override { delete m_frame; }

    qmTempDir m_files;
    wxFrame* m_frame = nullptr;
    std::vector<Selection> m_selections;
};

TEST_F(FileBrowserTest, CreationMakesTreePreviewAndCacheByStyle)
{
    wxFileBrowserWindow* browser = Make();
    ASSERT_NE(browser->GetDirCtrl(), nullptr);
    EXPECT_EQ(browser->GetDirCtrl()->GetId(), wxID_FILEBROWSER_DIRCTRL);
    EXPECT_EQ(browser->GetDirCtrl()->GetName(), wxT("treeCtrl"));
    EXPECT_TRUE(wxDynamicCast(browser->GetDirCtrl(), wxFileBrowserDirCtrl));
    // The default style lists files as well as folders and shows no choice of filters.
    EXPECT_FALSE(browser->GetDirCtrl()->HasFlag(wxDIRCTRL_DIR_ONLY));
    EXPECT_FALSE(browser->GetDirCtrl()->HasFlag(wxDIRCTRL_SHOW_FILTERS));
    ASSERT_NE(browser->GetPreviewWindow(), nullptr);
    EXPECT_EQ(browser->GetPreviewWindow()->GetId(), wxID_FILEBROWSER_PREVIEW);
    EXPECT_EQ(browser->GetPreviewPane(), browser->GetPreviewWindow());
    // The tree is the first pane, and the vertical split puts it beside the preview.
    EXPECT_EQ(browser->GetWindow1(), browser->GetDirCtrl());
    EXPECT_EQ(browser->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_TRUE(wxDynamicCast(browser->GetCache(), wxFileBrowserCache));
    // The later tests rely on this size when they work out positions in the preview.
    EXPECT_EQ(browser->GetPreviewSize(), wxSize(200, 200));
    // The next Make() replaces the pointer, so this frame has to go first.
    delete m_frame;

    Make(0);
    wxFileBrowserWindow* foldersOnly = wxDynamicCast(m_frame->FindWindow(wxID_FILEBROWSER_WINDOW), wxFileBrowserWindow);
    // Without any style bits the tree lists folders only.
    EXPECT_TRUE(foldersOnly->GetDirCtrl()->HasFlag(wxDIRCTRL_DIR_ONLY));
    delete m_frame;

    // With this style files are listed and the choice of filters is shown as well.
    browser = Make(0x4100);
    EXPECT_FALSE(browser->GetDirCtrl()->HasFlag(wxDIRCTRL_DIR_ONLY));
    EXPECT_TRUE(browser->GetDirCtrl()->HasFlag(wxDIRCTRL_SHOW_FILTERS));
}

TEST_F(FileBrowserTest, AllFilesIsStarAndFilesWithoutExtensionAreListed)
{
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"*.*", "*"},
        {"*", "*"},
        {"*.png;*.*", "*.png;*"},
        {"All files (*.*)|*.*|Pictures (*.png)|*.png", "All files (*)|*|Pictures (*.png)|*.png"},
    };
    // The replacement covers the whole string: the label "All files (*.*)" changes along with its
    // pattern, while "*.png" stays as it is.
    for (const Case& c : cases)
        EXPECT_EQ(wxFileBrowserNormaliseFilter(c.in), c.out) << c.in;

    // Has no dot in its name, so "*.*" taken as a plain wildcard would leave it out.
    m_files.Write("README", "x");
    m_files.Write("Photo.JPG", "x");
    // Built by hand because Make() passes a fixed filter. The frame still goes into m_frame so
    // that TearDown deletes it.
    m_frame = new wxFrame(nullptr, wxID_ANY, wxT("browser"));
    auto* browser = new wxFileBrowserWindow(m_frame, wxID_FILEBROWSER_WINDOW, wxDefaultPosition, wxSize(600, 400),
                                            wxSP_3D, wxFILEBROWSER_DEFAULT_STYLE, wxT("*.*"));
    // The filter given to the constructor is normalised too, not only one that is set later.
    EXPECT_EQ(browser->GetFilter(), wxT("*"));
    browser->SetPath(m_files.File("README"));
    EXPECT_EQ(browser->GetFilePath(), m_files.File("README"));
    browser->SetPath(m_files.File("Photo.JPG"));
    EXPECT_EQ(browser->GetFilePath(), m_files.File("Photo.JPG"));
    browser->SetFilter(wxT("*.*"));
    // The tree has to receive the normalised filter, since it does the listing.
    EXPECT_EQ(browser->GetDirCtrl()->GetFilter(), wxT("*"));
}

TEST_F(FileBrowserTest, TheLastAddedPluginThatAcceptsAFileWins)
{
    std::vector<std::string> log;
    wxFileBrowserWindow* browser = Make();
    // With no plug-in added, the default one answers for every file.
    EXPECT_TRUE(wxDynamicCast(browser->FindPlugin(wxT("x.txt")), wxFileBrowserPluginDefault));
    // The raw pointers are kept only to compare them with what FindPlugin returns.
    auto* first = new RecordingPlugin(wxT("png"), &log);
    auto* second = new RecordingPlugin(wxT("png"), &log);
    browser->AddPlugin(first);
    // The file does not exist: these plug-ins decide by name alone.
    EXPECT_EQ(browser->FindPlugin(wxT("/a/b.png")), first);
    browser->AddPlugin(second);
    // Both accept png, so only the order of adding can decide.
    EXPECT_EQ(browser->FindPlugin(wxT("/a/b.png")), second);
    // Neither accepts jpg, so the search falls through to the default plug-in.
    EXPECT_TRUE(wxDynamicCast(browser->FindPlugin(wxT("b.jpg")), wxFileBrowserPluginDefault));
}

TEST_F(FileBrowserTest, SelectionsSendEventsCallPluginsAndFillTheCache)
{
    ASSERT_TRUE(qmWritePicture(m_files.File("photo.png"), 400, 300));
    m_files.Write("notes.txt", "x");
    wxFileName::Mkdir(m_files.File("sub"));
    std::vector<std::string> log;
    wxFileBrowserWindow* browser = Make();
    browser->AddPlugin(new wxFileBrowserPluginImage);
    // Added last and therefore asked first, but it accepts txt only, so the png goes on to the
    // image plug-in.
    browser->AddPlugin(new RecordingPlugin(wxT("txt"), &log));

    browser->SetPath(m_files.File("photo.png"));
    ASSERT_FALSE(m_selections.empty());
    // Only the last record counts; events for other items on the way to the path would not matter.
    Selection s = m_selections.back();
    EXPECT_EQ(s.path, m_files.File("photo.png"));
    EXPECT_FALSE(s.folder);
    ASSERT_NE(s.entry, nullptr);
    // The event carries the very entry that the cache holds, not a copy.
    EXPECT_EQ(browser->GetCache()->Find(m_files.File("photo.png")), s.entry);
    EXPECT_EQ(browser->GetCache()->GetCount(), 1);
    EXPECT_EQ(browser->GetFilePath(), m_files.File("photo.png"));
    EXPECT_EQ(browser->GetPreviewWindow()->GetFilename(), wxT("photo.png"));
    // The preview bitmap keeps its fixed size; the 400 x 300 picture is scaled inside it.
    EXPECT_EQ(browser->GetPreviewWindow()->GetPreviewBitmap().GetSize(), wxSize(200, 200));

    browser->SetPath(m_files.File("notes.txt"));
    s = m_selections.back();
    EXPECT_EQ(s.path, m_files.File("notes.txt"));
    // The plug-in hears of the selection before it is asked to draw. The photo left no trace
    // because the image plug-in does not log.
    EXPECT_EQ(log, (std::vector<std::string>{"select notes.txt", "draw txt notes.txt"}));

    // A folder: the preview is cleared, the file is remembered and deselected again on the next change.
    browser->SetPath(m_files.File("sub"));
    s = m_selections.back();
    EXPECT_TRUE(s.folder);
    EXPECT_EQ(s.entry, nullptr);
    EXPECT_EQ(s.path, m_files.File("sub"));
    // The two getters differ while a folder is selected: GetSelectedFile() still gives the last
    // file, GetFilePath() is empty.
    EXPECT_EQ(browser->GetSelectedFile(), m_files.File("notes.txt"));
    EXPECT_EQ(browser->GetPreviewWindow()->GetFilename(), wxString());
    EXPECT_EQ(browser->GetFilePath(), wxString());
    browser->SetPath(m_files.File("photo.png"));
    // The remembered file is deselected twice, once on moving to the folder and once on leaving
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"select notes.txt", "draw txt notes.txt", "deselect notes.txt",
                                             "deselect notes.txt"}));
    // The picture came from the cache: still one entry.
    EXPECT_EQ(browser->GetCache()->GetCount(), 1);

    // Mouse on the preview reaches the selected file's plug-in, not while a folder is selected.
    browser->SetPath(m_files.File("notes.txt"));
    // Handed straight to the window's handler, so no real pointer has to be over the preview.
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    browser->GetPreviewWindow()->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(log.back(), "right notes.txt");
    browser->SetPath(m_files.File("sub"));
    // Counted after the folder was selected, because that change may itself log a deselect.
    const size_t before = log.size();
    browser->GetPreviewWindow()->GetEventHandler()->ProcessEvent(right);
    EXPECT_EQ(log.size(), before);
}

TEST_F(FileBrowserTest, WithOnlyTheDefaultPluginNoCacheEntryIsMade)
{
    // A real picture, so a missing cache entry cannot be put down to an unreadable file.
    ASSERT_TRUE(qmWritePicture(m_files.File("photo.png"), 40, 30));
    wxFileBrowserWindow* browser = Make();
    browser->SetPath(m_files.File("photo.png"));
    ASSERT_FALSE(m_selections.empty());
    EXPECT_EQ(m_selections.back().entry, nullptr);
    EXPECT_EQ(browser->GetCache()->GetCount(), 0);
    // The default picture: a face-coloured panel crossed corner to corner.
    const wxImage preview = browser->GetPreviewWindow()->GetPreviewBitmap().ConvertToImage();
    // The diagonal may be drawn smoothed: it only has to differ from the panel.
    EXPECT_NE(wxColour(preview.GetRed(100, 100), preview.GetGreen(100, 100), preview.GetBlue(100, 100)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Off both diagonals: at y = 20 they pass near x = 20 and x = 180, well away from x = 100.
    EXPECT_EQ(wxColour(preview.GetRed(100, 20), preview.GetGreen(100, 20), preview.GetBlue(100, 20)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

TEST_F(FileBrowserTest, FactoryIsAlwaysDeletedAndASuppliedCacheNever)
{
    bool factoryDeleted = false;
    // Lives on the stack, so if the browser deleted a cache that was handed to it, the test would
    // crash.
    wxFileBrowserCache cache;
    Make(wxFILEBROWSER_DEFAULT_STYLE, &cache, new CountingFactory(&factoryDeleted));
    wxFileBrowserWindow* browser = wxDynamicCast(m_frame->FindWindow(wxID_FILEBROWSER_WINDOW), wxFileBrowserWindow);
    EXPECT_EQ(browser->GetCache(), &cache);
    // Deleted here and not in TearDown, because the cache and the flag are locals and would be
    // gone by then.
    delete m_frame;
    // Keeps TearDown from deleting the frame a second time.
    m_frame = nullptr;
    EXPECT_TRUE(factoryDeleted);
    EXPECT_EQ(cache.GetCount(), 0); // still usable
}

TEST_F(FileBrowserTest, PropertiesAreKeptByExactName)
{
    wxFileBrowserWindow* browser = Make();
    browser->SetProperty(wxT("Folder"), wxVariant(wxT("/x")));
    // Differs from the first name only in case and is a property of its own, here even with
    // another type.
    browser->SetProperty(wxT("folder"), wxVariant(3L));
    EXPECT_EQ(browser->GetProperty(wxT("Folder")).GetString(), wxT("/x"));
    EXPECT_EQ(browser->GetProperty(wxT("folder")).GetLong(), 3);
    // The variant brings a name of its own, "other", but the property stays filed under the name
    // passed to SetProperty.
    browser->SetProperty(wxT("Folder"), wxVariant(wxT("/y"), wxT("other")));
    EXPECT_EQ(browser->FindProperty(wxT("Folder"))->GetName(), wxT("Folder"));
    EXPECT_EQ(browser->GetProperty(wxT("Folder")).GetString(), wxT("/y"));
    browser->AddProperty(wxT("empty"));
    // Adding the same name again must do no harm.
    browser->AddProperty(wxT("empty"));
    EXPECT_TRUE(browser->HasProperty(wxT("empty")));
    // An empty property and a missing one both read as null; only HasProperty() tells them apart.
    EXPECT_TRUE(browser->GetProperty(wxT("empty")).IsNull());
    EXPECT_TRUE(browser->GetProperty(wxT("missing")).IsNull());
    browser->ClearProperties();
    EXPECT_FALSE(browser->HasProperty(wxT("Folder")));
}

// --------------------------------------------------------------------------------------------------
// The image plug-in and the preview cache

namespace {
// Lets a whole pixel be compared in one expectation. Alpha is left out, and x and y must lie
// inside the image.
wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
} // namespace

TEST_F(FileBrowserTest, PicturesAreScaledDownCentredAndFramedButNeverEnlarged)
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    struct Case
    {
        const char* name;
        int w, h;
        // A frame of 2 pixels leaves 196 x 196. 400 x 300 shrinks to 196 x 147 and is centred with
        // (196 - 147) / 2 = 24.5, cut to 24. 100 x 50 keeps its size, with margins of 48 and 73.
        wxRect drawn; // in the 200 x 200 preview
    } cases[] = {
        {"wide.png", 400, 300, {2, 2 + 24, 196, 147}},
        {"small.png", 100, 50, {2 + 48, 2 + 73, 100, 50}},
        {"square.png", 300, 300, {2, 2, 196, 196}},
    };
    // Works without a browser: DrawImage() gets null for the window below.
    wxFileBrowserPluginImage plugin;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(qmWritePicture(m_files.File(c.name), c.w, c.h, *wxRED));
        wxBitmap bitmap(200, 200);
        wxFileBrowserCacheItem* entry = nullptr;
        {
            // The inner block ends the DC before the bitmap is read, since a bitmap should not be
            // converted while it is still selected into a DC.
            wxMemoryDC dc(bitmap);
            ASSERT_TRUE(plugin.DrawImage(nullptr, m_files.File(c.name), m_files.File(c.name), dc,
                                         wxRect(0, 0, 200, 200), &entry));
        }
        // No cache is involved here, so the test has to delete the entry.
        std::unique_ptr<wxFileBrowserCacheItem> owned(entry);
        const wxImage out = bitmap.ConvertToImage();
        const wxRect& r = c.drawn;
        // The first and last pixel of the expected rectangle are red and the pixels just outside
        // it are not, which pins down both position and size.
        EXPECT_EQ(Pixel(out, r.x, r.y), *wxRED) << c.name;
        EXPECT_EQ(Pixel(out, r.GetRight(), r.GetBottom()), *wxRED) << c.name;
        EXPECT_NE(Pixel(out, r.x - 1, r.y + 5), *wxRED) << c.name;
        EXPECT_NE(Pixel(out, r.x + 5, r.GetBottom() + 1), *wxRED) << c.name;
        // Tests the face colour only where the picture starts well inside the frame: small.png
        // begins at x = 50. The other two begin at x = 2 and compare the pixel with itself.
        EXPECT_EQ(Pixel(out, 199, 0), r.x > 4 ? face : Pixel(out, 199, 0)) << c.name;
        wxFileBrowserCacheItemImage* image = wxDynamicCast(entry, wxFileBrowserCacheItemImage);
        ASSERT_NE(image, nullptr);
        // The entry keeps the picture as drawn, already scaled, and the original size separately.
        EXPECT_EQ(image->GetImage().GetSize(), r.GetSize()) << c.name;
        EXPECT_EQ(image->GetUnscaledSize(), wxSize(c.w, c.h)) << c.name;
        EXPECT_EQ(image->GetFilename(), m_files.File(c.name));
        EXPECT_TRUE(image->IsUpToDate());
    }
}

TEST_F(FileBrowserTest, UndecodablePicturesShowThePlaceholderAndOtherFilesNothing)
{
    m_files.Write("broken.png", "not a picture");
    m_files.Write("broken.ico", "not an icon");
    m_files.Write("text.txt", "x");
    wxFileBrowserPluginImage plugin;
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    wxFileBrowserCacheItem* entry = nullptr;
    // The extension is accepted but decoding fails. The call still succeeds and makes an entry,
    // which holds the 32 x 32 placeholder.
    EXPECT_TRUE(plugin.DrawImage(nullptr, m_files.File("broken.png"), m_files.File("broken.png"), dc,
                                 wxRect(0, 0, 200, 200), &entry));
    std::unique_ptr<wxFileBrowserCacheItem> owned(entry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(wxDynamicCast(entry, wxFileBrowserCacheItemImage)->GetImage().GetSize(), wxSize(32, 32));
    // Shared by both refusals below: neither may leave an entry behind.
    wxFileBrowserCacheItem* none = nullptr;
    // A broken icon is refused outright, unlike the broken png above, which gets the placeholder.
    EXPECT_FALSE(plugin.DrawImage(nullptr, m_files.File("broken.ico"), m_files.File("broken.ico"), dc,
                                  wxRect(0, 0, 200, 200), &none));
    EXPECT_FALSE(plugin.DrawImage(nullptr, m_files.File("text.txt"), m_files.File("text.txt"), dc,
                                  wxRect(0, 0, 200, 200), &none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(FileBrowserTest, PictureTypesByExtensionInAnyCase)
{
    struct Case
    {
        const char* name;
        int type;
    } cases[] = {{"a.jpg", 17}, {"a.JPG", 17}, {"a.jpeg", 17}, {"a.tif", 11}, {"a.TIFF", 11}, {"a.gif", 13},
                 {"a.bmp", 1},  {"a.png", 15}, {"a.pnm", 19},  {"a.pcx", 21}, {"a.xpm", 9},   {"a.ico", 3},
                 {"a.txt", -1}, {"noext", -1}};
    // The extension alone decides: no file with these names is created. Upper and lower case give
    // the same type, and an unknown or missing extension gives -1.
    for (const Case& c : cases)
        EXPECT_EQ(wxFileBrowserGetBitmapType(c.name), c.type) << c.name;
}

TEST_F(FileBrowserTest, CacheKeepsAtMost51EntriesAndKeysPathsExactly)
{
    wxFileBrowserCache cache;
    // 52 entries, f00 to f51, are one more than the cache keeps, so the last Add() has to push one
    // out.
    for (int i = 0; i < 52; i++)
        cache.Add(new wxFileBrowserCacheItem(wxString::Format(wxT("/p/f%02d.png"), i)));
    EXPECT_EQ(cache.GetCount(), 51);
    EXPECT_EQ(cache.GetEntryCount(), 51u);
    // The entry added first is the one that went; f01, the next oldest, is still there.
    EXPECT_EQ(cache.Find(wxT("/p/f00.png")), nullptr);
    EXPECT_NE(cache.Find(wxT("/p/f01.png")), nullptr);
    EXPECT_NE(cache.Find(wxT("/p/f51.png")), nullptr);

    // Two files whose names differ in case are two files with two entries.
    auto* upper = new wxFileBrowserCacheItem(wxT("/p/photo.JPG"));
    auto* lower = new wxFileBrowserCacheItem(wxT("/p/photo.jpg"));
    wxFileBrowserCache small;
    small.Add(upper);
    small.Add(lower);
    EXPECT_EQ(small.Find(wxT("/p/photo.JPG")), upper);
    EXPECT_EQ(small.Find(wxT("/p/photo.jpg")), lower);
    // Remove() goes by the entry, so the one whose path differs only in case stays.
    EXPECT_TRUE(small.Remove(upper));
    EXPECT_EQ(small.Find(wxT("/p/photo.jpg")), lower);
    EXPECT_EQ(small.GetCount(), 1);
    // Never added to the cache, so removing it must fail. It is on the stack and must not be
    // deleted by the cache.
    wxFileBrowserCacheItem stray(wxT("/p/none.png"));
    EXPECT_FALSE(small.Remove(&stray));
}

TEST_F(FileBrowserTest, CacheEntriesGoStaleWhenTheFileTimeChanges)
{
    const wxString path = m_files.File("p.png");
    ASSERT_TRUE(qmWritePicture(path, 40, 30));
    wxFileBrowserCacheItem entry(path);
    EXPECT_TRUE(entry.IsUpToDate()); // nothing recorded yet
    // From here on the entry is compared with the recorded file time; before this call there was
    // nothing to compare with.
    entry.UpdateTime();
    EXPECT_TRUE(entry.IsUpToDate());
    wxDateTime later = wxDateTime::Now();
    // The three arguments are access, modification and creation time; only the modification time
    // is changed.
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &later, nullptr));
    EXPECT_FALSE(entry.IsUpToDate());

    // Recorded while unreadable, it stays up to date while the file stays unreadable.
    wxFileBrowserCacheItem gone(m_files.File("gone.png"));
    gone.UpdateTime();
    // A file that cannot be read is recorded as -1. The check then finds -1 again and sees no
    // change.
    EXPECT_EQ(gone.GetModificationTime(), -1);
    EXPECT_TRUE(gone.IsUpToDate());
}

TEST_F(FileBrowserTest, AStaleEntryIsRefreshedInPlace)
{
    const wxString path = m_files.File("p.png");
    ASSERT_TRUE(qmWritePicture(path, 40, 30, *wxRED));
    wxFileBrowserPluginImage plugin;
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    wxFileBrowserCacheItem* entry = nullptr;
    ASSERT_TRUE(plugin.DrawImage(nullptr, path, path, dc, wxRect(0, 0, 200, 200), &entry));
    std::unique_ptr<wxFileBrowserCacheItem> owned(entry);
    // Kept so that the object can be compared after the redraw.
    wxFileBrowserCacheItem* first = entry;

    // Another size and colour under the same path, so old content could not pass for new.
    ASSERT_TRUE(qmWritePicture(path, 60, 20, *wxBLUE));
    wxDateTime later = wxDateTime::Now();
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &later, nullptr));
    // The entry goes in filled this time: the plug-in finds it out of date and loads the file
    // again into the same object.
    ASSERT_TRUE(plugin.DrawImage(nullptr, path, path, dc, wxRect(0, 0, 200, 200), &entry));
    // Also keeps the smart pointer above valid, as it still owns this object.
    EXPECT_EQ(entry, first);
    // 60 x 20 fits into the preview, so it is stored unscaled.
    EXPECT_EQ(wxDynamicCast(entry, wxFileBrowserCacheItemImage)->GetImage().GetSize(), wxSize(60, 20));
    EXPECT_TRUE(entry->IsUpToDate());
}

TEST_F(FileBrowserTest, PreviewLayoutAndPaintingBeforeAnySelection)
{
    wxFileBrowserWindow* browser = Make();
    wxFileBrowserPreviewWindow* preview = browser->GetPreviewWindow();
    preview->SetSize(100, 150); // smaller than the picture
    wxRect picture, label, area;
    ASSERT_TRUE(preview->GetLayoutRects(picture, label, area));
    const wxSize client = preview->GetClientSize();
    // The picture keeps its full size although the window is smaller.
    EXPECT_EQ(picture, wxRect(0, 0, 200, 200));
    // Begins 5 below the picture and 5 from the left. Its width follows the window, less 5 on
    // either side.
    EXPECT_EQ(label, wxRect(5, 205, client.x - 10, 30));
    // The area depends on the picture and not on the window: 200 + 10 wide, and 10 more than the
    // label's lower edge at 205 + 30 = 235.
    EXPECT_EQ(area, wxRect(0, 0, 210, 245));

    // Nothing rendered yet: the face colour only.
    wxBitmap bitmap(client.x, client.y);
    {
        // As above, the DC has to end before the bitmap is converted.
        wxMemoryDC dc(bitmap);
        preview->PaintPreview(dc);
    }
    const wxImage out = bitmap.ConvertToImage();
    EXPECT_EQ(Pixel(out, client.x / 2, client.y / 2), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

// --------------------------------------------------------------------------------------------------
// The dialog

namespace {
// Counts direct children only; lines inside nested panels are not seen.
int CountStaticLines(wxWindow* window)
{
    int count = 0;
    for (wxWindow* child : window->GetChildren())
        if (wxDynamicCast(child, wxStaticLine))
            count++;
    return count;
}
} // namespace

TEST_F(FileBrowserTest, DialogLayoutWithAndWithoutMessage)
{
    wxFileBrowserDialog plain(nullptr, wxT("Pick"));
    EXPECT_EQ(plain.GetId(), wxID_FILEBROWSER_DIALOG);
    ASSERT_NE(plain.GetBrowserWindow(), nullptr);
    EXPECT_EQ(plain.GetBrowserWindow()->GetId(), wxID_FILEBROWSER_WINDOW);
    // One line without a message; a message brings a second one.
    EXPECT_EQ(CountStaticLines(&plain), 1);
    EXPECT_TRUE(plain.HasFlag(wxRESIZE_BORDER));

    wxFileBrowserDialog withMessage(nullptr, wxT("Pick"), wxT("Choose a picture"));
    EXPECT_EQ(CountStaticLines(&withMessage), 2);

    wxFileBrowserDialog sized;
    // Has to come before Create(), which builds the browser; hence the default constructor and
    // creation in two steps.
    sized.SetBrowserSize(wxSize(300, 180));
    ASSERT_TRUE(sized.Create(nullptr, wxT("Pick")));
    // A range, not an exact width, because the layout may stretch the browser beyond the size
    // asked for.
    EXPECT_GE(sized.GetBrowserWindow()->GetSize().x, 300);
    EXPECT_LT(sized.GetBrowserWindow()->GetSize().x, 450);

    sized.SetProperty(wxT("Kind"), wxVariant(wxT("image")));
    // The dialog passes the property on to its browser.
    EXPECT_EQ(sized.GetBrowserWindow()->GetProperty(wxT("Kind")).GetString(), wxT("image"));
}

TEST_F(FileBrowserTest, OkNeedsASelectedFile)
{
    ASSERT_TRUE(qmWritePicture(m_files.File("photo.png"), 40, 30));
    ASSERT_TRUE(wxFileName::Mkdir(m_files.File("empty")));
    wxFileBrowserDialog dialog(nullptr, wxT("Pick"));
    // A folder without files: the tree's select-the-first-file rule finds nothing to select.
    dialog.SetPath(m_files.File("empty"));
    // A known starting value, so that a refused OK can be seen to leave the return code alone.
    dialog.SetReturnCode(0);
    qmDialogAnswerer answers;
    // Supplies the answer to the message box expected below, which would otherwise wait for a
    // person.
    answers.Answer(wxID_OK);
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // The dialog is never shown modally here; its handler gets the button event directly.
    dialog.GetEventHandler()->ProcessEvent(ok); // a folder is selected: refused
    ASSERT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(answers.GetShown()[0].message, wxT("Please select a file."));
    EXPECT_EQ(answers.GetShown()[0].title, wxT("File Browser"));
    EXPECT_EQ(dialog.GetReturnCode(), 0);

    dialog.SetPath(m_files.File("photo.png"));
    dialog.GetEventHandler()->ProcessEvent(ok);
    // Still one message: this time OK went through without complaint.
    EXPECT_EQ(answers.GetShownCount(), 1u);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetFilePath(), m_files.File("photo.png"));
}

TEST_F(FileBrowserTest, DoubleClickOnAPicturePreviewConfirmsTheDialog)
{
    ASSERT_TRUE(qmWritePicture(m_files.File("photo.png"), 40, 30));
    wxFileBrowserDialog dialog(nullptr, wxT("Pick"));
    dialog.GetBrowserWindow()->AddPlugin(new wxFileBrowserPluginImage);
    dialog.SetPath(m_files.File("photo.png"));
    // Queued before ShowModal(), which blocks. The call runs inside the modal loop, so the double
    // click finds the dialog modal. The dialog outlives the loop, so capturing it by reference is
    // fine.
    dialog.CallAfter([&] {
        wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
        dialog.GetBrowserWindow()->GetPreviewWindow()->GetEventHandler()->ProcessEvent(dclick);
    });
    // Returning at all shows that the double click ended the loop; nothing else here closes the
    // dialog.
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);

    // Outside a modal dialog the double click does nothing.
    wxFileBrowserWindow* browser = Make();
    browser->AddPlugin(new wxFileBrowserPluginImage);
    browser->SetPath(m_files.File("photo.png"));
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    browser->GetPreviewWindow()->GetEventHandler()->ProcessEvent(dclick);
    // The frame around the browser must be neither closed nor hidden by the double click.
    EXPECT_TRUE(m_frame->IsShown());
}

} // namespace
