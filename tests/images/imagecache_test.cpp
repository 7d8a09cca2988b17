// The thumbnail cache: byte-exact index and cache files, cache file names, the folder cycle, pruning, and
// what a planted or damaged file can and cannot do.
#include "images/imagecache.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace {

std::string U32(wxUint32 v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
// The low half goes first. The value is made unsigned before shifting, so -1 gives eight FF bytes.
std::string I64(wxInt64 v)
{
    const wxUint64 u = static_cast<wxUint64>(v);
    return U32(wxUint32(u)) + U32(wxUint32(u >> 32));
}
// A length in bytes, not characters, then the text with no terminator: café.png has 8 characters
// but is stored as 9 followed by 9 bytes.
std::string Str(const std::string& s)
{
    return U32(wxUint32(s.size())) + s;
}

// An item whose thumbnail block holds the given bytes under type 17.
wxImageCacheItem* MakeItem(const wxString& name, const wxSize& size, wxInt64 seconds, const std::string& bytes)
{
    wxImageCacheItem* item = new wxImageCacheItem;
    item->m_imageName = name;
    item->m_width = size.x;
    item->m_height = size.y;
    // wxDateTime counts a wxLongLong in milliseconds, hence the factor 1000. A value of -1 stands
    // for an invalid time.
    item->m_time = seconds == -1 ? wxDateTime() : wxDateTime(wxLongLong(seconds * 1000));
    const std::string form = U32(17) + U32(wxUint32(bytes.size())) + bytes;
    wxMemoryInputStream in(form.data(), form.size());
    item->m_block.ReadFromStream(in);
    return item;
}

std::string WriteToBytes(wxImageCache& cache)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(cache.WriteCacheFile(out));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

wxImage Picture(int w, int h, unsigned char red)
{
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), red, 40, 40);
    return image;
}

// A cache in a private folder of the test.
struct CacheFixture
{
    qmTempDir cacheDir;
    qmTempDir pictures;
    // Declared last, so it is destroyed first, while both folders still exist.
    wxImageCache cache;
    CacheFixture()
    {
        cache.SetCacheFolder(cacheDir.Path());
        cache.SetIndexFileName("quillmere-image-cache-index.idx");
    }
};

} // namespace

TEST(ImageCacheFiles, IndexIsByteExactAndReadsBack)
{
    CacheFixture f;
    f.cache.RegisterFolder("/home/ann/Photos/Trip");
    f.cache.RegisterFolder("/media/usb/Trip"); // same last component, neither file written yet
    ASSERT_TRUE(f.cache.IsIndexModified());
    ASSERT_TRUE(f.cache.SaveIndex());
    EXPECT_FALSE(f.cache.IsIndexModified());

    // The index holds the entry count, then a folder key and a cache file name for each entry.
    // Names keep the folder's last component and number the clashes, so Trip-1 and Trip-2 part two
    // folders called Trip.
    const std::string expected = U32(2) + Str("/home/ann/Photos/Trip") + Str("images-Trip-1.cache") +
                                 Str("/media/usb/Trip") + Str("images-Trip-2.cache");
    EXPECT_EQ(expected, qmReadFileBytes(f.cache.GetIndexFilePath()));
    EXPECT_EQ(f.cacheDir.File("quillmere-image-cache-index.idx"), f.cache.GetIndexFilePath());

    // A second cache object on the same folder stands for the next run of the program, which knows
    // only what is on disk.
    wxImageCache again;
    again.SetCacheFolder(f.cacheDir.Path());
    again.SetIndexFileName("quillmere-image-cache-index.idx");
    ASSERT_TRUE(again.LoadIndex());
    ASSERT_EQ(2u, again.GetIndexFolders().size());
    EXPECT_EQ("/home/ann/Photos/Trip", again.GetIndexFolders()[0]);
    EXPECT_EQ("images-Trip-1.cache", again.GetIndexFiles()[0]);
    EXPECT_EQ("/media/usb/Trip", again.GetIndexFolders()[1]);
    EXPECT_EQ("images-Trip-2.cache", again.GetIndexFiles()[1]);

    // An entry with an empty key is read and skipped without disturbing those after it; non-ASCII
    // folder names travel as UTF-8.
    const std::string withEmpty = U32(3) + Str("/a/Été") + Str("images-Été-1.cache") + Str("") +
                                  Str("images-x-1.cache") + Str("/b/c") + Str("images-c-1.cache");
    qmWriteFileBytes(f.cache.GetIndexFilePath(), withEmpty);
    // Loading replaces the entries from before: the count of 3 takes in the empty key, and 2
    // entries remain rather than 2 + 2.
    ASSERT_TRUE(again.LoadIndex());
    ASSERT_EQ(2u, again.GetIndexFolders().size());
    EXPECT_EQ(wxString::FromUTF8("/a/Été"), again.GetIndexFolders()[0]);
    EXPECT_EQ("/b/c", again.GetIndexFolders()[1]);
    EXPECT_EQ("images-c-1.cache", again.GetIndexFiles()[1]);
}

TEST(ImageCacheFiles, CacheFileIsByteExactAndReadsBack)
{
    wxImageCache cache;
    cache.AddItem(MakeItem("IMG_0001.JPG", wxSize(160, 120), 1000000000, "\xAA\xBB\xCC"));
    cache.AddItem(MakeItem(wxString::FromUTF8("café.png"), wxSize(120, 90), -1, "\x01\x02"));
    // After the leading 1 and the item count, each item has a 1, its name, width, height, time and
    // block. The time is in whole seconds, so 1000000000000 milliseconds are stored as 1000000000,
    // and the block keeps its own form of type 17, size and bytes.
    const std::string expected = U32(1) + U32(2) +                                                    //
                                 U32(1) + Str("IMG_0001.JPG") + U32(160) + U32(120) + I64(1000000000) + //
                                 U32(17) + U32(3) + "\xAA\xBB\xCC" +                                 //
                                 U32(1) + Str("caf\xC3\xA9.png") + U32(120) + U32(90) + I64(-1) +       //
                                 U32(17) + U32(2) + "\x01\x02";
    EXPECT_EQ(expected, WriteToBytes(cache));

    wxImageCache read;
    wxMemoryInputStream in(expected.data(), expected.size());
    ASSERT_TRUE(read.ReadCacheFile(in));
    ASSERT_EQ(2u, read.GetCount());
    EXPECT_TRUE(read.IsModified()); // what was read is written again at the next save
    const wxImageCacheItem* first = read.FindItem("IMG_0001.JPG");
    ASSERT_TRUE(first);
    EXPECT_EQ(wxSize(160, 120), first->GetSize());
    EXPECT_EQ(wxLongLong(1000000000000LL), first->m_time.GetValue());
    EXPECT_EQ(3u, first->m_block.GetDataSize());
    EXPECT_EQ(17, first->m_block.GetImageType());
    // The invalid time was stored as -1 and comes back one second before 1970.
    const wxImageCacheItem* second = read.FindItem(wxString::FromUTF8("café.png"));
    ASSERT_TRUE(second);
    EXPECT_EQ(wxLongLong(-1000), second->m_time.GetValue());
    // The invalid time has become a valid one, but -1000 milliseconds are written as -1 again, so
    // repeated saving does not alter the file.
    EXPECT_EQ(expected, WriteToBytes(read));
}

TEST(ImageCacheFiles, DamagedFilesAreRefusedWhole)
{
    wxImageCache source;
    source.AddItem(MakeItem("a.jpg", wxSize(10, 10), 5, "abc"));
    source.AddItem(MakeItem("b.jpg", wxSize(10, 10), 6, "defg"));
    const std::string good = WriteToBytes(source);

    // In the good form the header takes 8 bytes, the first item 40 and the second 41, or 89 in
    // all. Cutting 35 leaves 54, which is the header, the whole first item and 6 bytes of the
    // second. The three huge cases announce far more than the stream holds.
    const struct
    {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"cut inside the last block", good.substr(0, good.size() - 1)},
        {"cut after the first item", good.substr(0, good.size() - 35)},
        {"header only", good.substr(0, 6)},
        {"huge item count", U32(1) + U32(0x7FFFFFFF) + good.substr(8)},
        {"huge name length", U32(1) + U32(1) + U32(1) + U32(0xFFFFFFF0) + std::string(40, 'x')},
        {"huge block size", U32(1) + U32(1) + U32(1) + Str("a") + U32(1) + U32(1) + I64(0) + U32(17) +
                                U32(0x7FFFFFFF) + "xyz"},
    };
    for (const auto& d : damaged)
    {
        SCOPED_TRACE(d.what);
        wxImageCache cache;
        // An item from before the read must go too, so a failed read leaves neither old items nor
        // the ones read before the damage.
        cache.AddItem(MakeItem("old.jpg", wxSize(1, 1), 1, "z"));
        wxMemoryInputStream in(d.bytes.data(), d.bytes.size());
        EXPECT_FALSE(cache.ReadCacheFile(in));
        EXPECT_EQ(0u, cache.GetCount());
    }

    // An empty file (a name claimed but not yet written) is an empty cache.
    wxImageCache cache;
    wxMemoryInputStream empty("", 0);
    EXPECT_TRUE(cache.ReadCacheFile(empty));
    EXPECT_EQ(0u, cache.GetCount());
}

TEST(ImageCacheNames, UniqueAndDerivedFromTheFolder)
{
    CacheFixture f;
    // Making a name also creates the file, which reserves the name; the number grows until no such
    // file exists.
    EXPECT_EQ("images-Trip-1.cache", f.cache.MakeCacheFileName("/home/ann/Trip"));
    // The first name was claimed on disk, so it is not handed out again, not even to another cache.
    EXPECT_TRUE(wxFileExists(f.cacheDir.File("images-Trip-1.cache")));
    wxImageCache other;
    other.SetCacheFolder(f.cacheDir.Path());
    EXPECT_EQ("images-Trip-2.cache", other.MakeCacheFileName("/media/Trip"));

    // A root has no last component, so top is used instead. Both spellings share it, and the drive
    // root therefore gets number 2. Backslashes count as separators even where the platform uses
    // slashes.
    EXPECT_EQ("images-top-1.cache", f.cache.MakeCacheFileName("/"));
    EXPECT_EQ("images-top-2.cache", f.cache.MakeCacheFileName("C:\\"));
    EXPECT_EQ("images-Old-1.cache", f.cache.MakeCacheFileName("D:\\Pictures\\Old"));

    // Folders registered one after another never share a file.
    f.cache.RegisterFolder("/x/Same");
    f.cache.RegisterFolder("/y/Same");
    f.cache.RegisterFolder("/x/Same"); // already known: nothing new
    ASSERT_EQ(2u, f.cache.GetIndexFiles().size());
    EXPECT_NE(f.cache.GetIndexFiles()[0], f.cache.GetIndexFiles()[1]);
}

TEST(ImageCacheNames, PlantedIndexCannotReachOtherFiles)
{
    CacheFixture f;
    qmTempDir elsewhere;
    const wxString victim = elsewhere.Write("precious.txt", "keep me");
    const wxString sibling = f.cacheDir.Write("notes.txt", "mine too");
    const wxString ours = f.cacheDir.Write("images-ok-1.cache", "");
    // The first four entries name an absolute path, a path climbing out of the folder, a file of
    // another naming pattern, and a name that starts and ends as expected but has a path inside.
    // Only the last entry is a plain name of the accepted kind.
    const std::string planted = U32(5) + Str("/a") + Str(victim.ToStdString()) + Str("/b") +
                                Str("../" + wxFileName(elsewhere.Path()).GetFullName().ToStdString() +
                                    "/precious.txt") +
                                Str("/c") + Str("notes.txt") + Str("/d") + Str("images-/../notes.cache") +
                                Str("/e") + Str("images-ok-1.cache");
    qmWriteFileBytes(f.cache.GetIndexFilePath(), planted);

    f.cache.LoadIndex();
    ASSERT_EQ(1u, f.cache.GetIndexFolders().size()); // only our own kind of name is taken
    EXPECT_EQ("/e", f.cache.GetIndexFolders()[0]);
    EXPECT_TRUE(f.cache.GetPathInCacheFolder("../precious.txt").empty());

    // Clearing deletes the cache files that the index lists. Since the refused entries did not
    // enter the list, only the one accepted file goes, and the index is written back with a count
    // of 0.
    EXPECT_TRUE(f.cache.ClearAll());
    EXPECT_EQ("keep me", qmReadFileBytes(victim));
    EXPECT_EQ("mine too", qmReadFileBytes(sibling));
    EXPECT_FALSE(wxFileExists(ours));
    EXPECT_EQ(U32(0), qmReadFileBytes(f.cache.GetIndexFilePath()));
}

TEST(ImageCacheFolders, ThumbnailsSurviveBetweenRunsAndKeysMatchExactly)
{
    CacheFixture f;
    const wxString folder = f.pictures.Path();
    // No index file exists yet, and that counts as an empty index, not as a failure.
    ASSERT_TRUE(f.cache.LoadIndex());
    ASSERT_TRUE(f.cache.SetFolder(folder));
    ASSERT_TRUE(f.cache.AddImage(Picture(160, 120, 200), "IMG_0001.JPG", wxSize(160, 160)));
    ASSERT_TRUE(f.cache.AddImage(Picture(90, 160, 10), "img_0001.jpg", wxSize(160, 160)));
    // Flush has to save both the items and the index, or the next cache could not find the file
    // that belongs to the folder.
    ASSERT_TRUE(f.cache.Flush());
    EXPECT_FALSE(f.cache.IsModified());
    EXPECT_FALSE(f.cache.IsIndexModified());

    wxImageCache next;
    next.SetCacheFolder(f.cacheDir.Path());
    next.SetIndexFileName("quillmere-image-cache-index.idx");
    ASSERT_TRUE(next.LoadIndex());
    ASSERT_TRUE(next.SetFolder(folder));
    ASSERT_EQ(2u, next.GetCount());
    // Two files whose names differ only in case are two pictures on Linux.
    const wxImageCacheItem* upper = next.FindItem("IMG_0001.JPG");
    const wxImageCacheItem* lower = next.FindItem("img_0001.jpg");
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(nullptr, next.FindItem("Img_0001.jpg"));
    EXPECT_EQ(nullptr, next.FindItem(folder + "/IMG_0001.JPG"));
    wxImage thumb;
    ASSERT_TRUE(upper->m_block.Load(thumb));
    // Pictures handed to AddImage are encoded as JPEG, type 17; the 160 by 120 picture already
    // fits the 160 by 160 box and keeps its size.
    EXPECT_EQ(wxSize(160, 120), thumb.GetSize());
    EXPECT_EQ(17, upper->m_block.GetImageType());
    ASSERT_TRUE(lower->m_block.Load(thumb));
    EXPECT_EQ(wxSize(90, 160), thumb.GetSize());

    // What was read is written again at the next flush even without additions.
    const wxString cacheFile = next.GetCurrentCacheFilePath();
    wxRemoveFile(cacheFile);
    EXPECT_TRUE(next.Flush());
    EXPECT_TRUE(wxFileExists(cacheFile));

    // Folder keys match with case: another spelling is another folder with a cache file of its own.
    wxString otherCase = folder;
    otherCase.MakeUpper();
    ASSERT_TRUE(next.SetFolder(otherCase));
    EXPECT_EQ(0u, next.GetCount());
    EXPECT_NE(cacheFile, next.GetCurrentCacheFilePath());
    EXPECT_EQ(2u, next.GetIndexFolders().size());
}

TEST(ImageCacheFolders, SwitchingFolderSavesThePreviousOne)
{
    CacheFixture f;
    // The path is only a key into the index, so the folder need not exist.
    ASSERT_TRUE(f.cache.SetFolder("/pictures/one"));
    ASSERT_TRUE(f.cache.AddImage(Picture(8, 8, 1), "a.png", wxSize(8, 8)));
    // SetFolder writes the changed items of the folder being left before it drops them, without a
    // Flush in between; otherwise a.png would be missing on return.
    ASSERT_TRUE(f.cache.SetFolder("/pictures/two"));
    EXPECT_EQ(0u, f.cache.GetCount());
    ASSERT_TRUE(f.cache.SetFolder("/pictures/one"));
    EXPECT_EQ(1u, f.cache.GetCount());
    EXPECT_TRUE(f.cache.FindItem("a.png"));

    // CloseFolder keeps the folder and writes what changed.
    ASSERT_TRUE(f.cache.AddImage(Picture(8, 8, 2), "b.png", wxSize(8, 8)));
    EXPECT_TRUE(f.cache.CloseFolder());
    EXPECT_EQ(0u, f.cache.GetCount());
    EXPECT_EQ("/pictures/one", f.cache.GetCurrentFolder());
    wxImageCache check;
    check.SetCacheFolder(f.cacheDir.Path());
    check.SetIndexFileName("quillmere-image-cache-index.idx");
    check.LoadIndex();
    check.SetFolder("/pictures/one");
    EXPECT_EQ(2u, check.GetCount());
}

TEST(ImageCacheFolders, PruneDropsStaleItems)
{
    CacheFixture f;
    const wxString kept = f.pictures.Write("kept.jpg", "x");
    const wxString changed = f.pictures.Write("changed.jpg", "x");
    ASSERT_TRUE(f.cache.SetFolder(f.pictures.Path()));
    // Ticks are whole seconds, so this can lie slightly before the moment the files were written.
    // The picture times are therefore set an hour to either side, which keeps the comparison clear
    // of rounding.
    const wxInt64 now = wxDateTime::Now().GetTicks();
    // One item for each outcome: kept.jpg is current, changed.jpg will get a later picture,
    // gone.jpg has no picture, small.jpg differs only in size, and never.jpg has no valid time.
    f.cache.AddItem(MakeItem("kept.jpg", wxSize(160, 120), now, "k"));
    f.cache.AddItem(MakeItem("changed.jpg", wxSize(160, 120), now, "c"));
    f.cache.AddItem(MakeItem("gone.jpg", wxSize(160, 120), now, "g"));
    f.cache.AddItem(MakeItem("small.jpg", wxSize(120, 90), now, "s"));
    f.cache.AddItem(MakeItem("never.jpg", wxSize(160, 120), -1, "n"));
    f.pictures.Write("small.jpg", "x");
    f.pictures.Write("never.jpg", "x");
    // Picture times: one an hour ago, one an hour ahead of its thumbnail.
    const wxDateTime past = wxDateTime::Now() - wxTimeSpan::Hour();
    const wxDateTime future = wxDateTime::Now() + wxTimeSpan::Hour();
    for (const wxString& name : {wxString("kept.jpg"), wxString("small.jpg"), wxString("never.jpg")})
        ASSERT_TRUE(wxFileName(f.pictures.File(name)).SetTimes(nullptr, &past, nullptr));
    ASSERT_TRUE(wxFileName(changed).SetTimes(nullptr, &future, nullptr));
    f.cache.SetModified(false);

    ASSERT_TRUE(f.cache.Prune(wxDefaultSize)); // any size: only gone, changed and never-stamped items go
    EXPECT_TRUE(f.cache.IsModified());
    EXPECT_TRUE(f.cache.FindItem("kept.jpg"));
    EXPECT_TRUE(f.cache.FindItem("small.jpg"));
    EXPECT_FALSE(f.cache.FindItem("changed.jpg"));
    EXPECT_FALSE(f.cache.FindItem("gone.jpg"));
    EXPECT_FALSE(f.cache.FindItem("never.jpg"));

    // With a box given, size counts too: 120 by 90 reaches neither side of a 160 by 120 box, while
    // kept.jpg fills it.
    ASSERT_TRUE(f.cache.Prune(wxSize(160, 120))); // made for another box
    EXPECT_FALSE(f.cache.FindItem("small.jpg"));
    EXPECT_EQ(1u, f.cache.GetCount());

    // The file is the one being asked about: true means the file in the second argument was
    // modified after the time in the first.
    EXPECT_TRUE(wxIsFileNewerThan(wxDateTime::Now(), changed));
    EXPECT_FALSE(wxIsFileNewerThan(wxDateTime::Now(), kept));
    EXPECT_FALSE(wxGetFileModificationTime(f.pictures.File("gone.jpg")).IsValid());
}

TEST(ImageCacheFolders, DisabledCacheTouchesNoFile)
{
    CacheFixture f;
    // While disabled, each call below returns false, and not even a reserved cache file name may
    // appear in the folder.
    f.cache.Enable(false);
    EXPECT_FALSE(f.cache.SetFolder("/pictures"));
    EXPECT_FALSE(f.cache.LoadIndex());
    EXPECT_FALSE(f.cache.SaveIndex());
    EXPECT_FALSE(f.cache.AddImage(Picture(4, 4, 1), "a.png", wxSize(4, 4)));
    EXPECT_FALSE(f.cache.Flush());
    wxArrayString files;
    wxDir::GetAllFiles(f.cacheDir.Path(), &files);
    EXPECT_EQ(0u, files.size());
}

TEST(ImageCacheFolders, WriteFailuresAreReported)
{
    qmTempDir dir;
    wxImageCache cache;
    // This folder does not exist. Setting a picture folder and adding an image still succeed
    // without it, and the failure shows once Flush or SaveIndex has to write.
    cache.SetCacheFolder(dir.File("missing/folder"));
    ASSERT_TRUE(cache.SetFolder("/pictures"));
    ASSERT_TRUE(cache.AddImage(Picture(4, 4, 1), "a.png", wxSize(4, 4)));
    {
        wxLogNull quiet;
        EXPECT_FALSE(cache.Flush());
        EXPECT_FALSE(cache.SaveIndex());
    }
    EXPECT_TRUE(cache.IsModified()); // nothing was written, so the changes are still pending
    EXPECT_TRUE(cache.IsIndexModified());

    // A damaged cache file on disk makes SetFolder fail with no thumbnails.
    CacheFixture f;
    ASSERT_TRUE(f.cache.SetFolder("/pictures"));
    // The file announces 3 items but has only 5 bytes after the header. No item was added, so the
    // Flush below writes the index for the reader and leaves these bytes alone.
    qmWriteFileBytes(f.cache.GetCurrentCacheFilePath(), U32(1) + U32(3) + "short");
    ASSERT_TRUE(f.cache.Flush());
    wxImageCache reader;
    reader.SetCacheFolder(f.cacheDir.Path());
    reader.SetIndexFileName("quillmere-image-cache-index.idx");
    reader.LoadIndex();
    EXPECT_FALSE(reader.SetFolder("/pictures"));
    EXPECT_EQ(0u, reader.GetCount());
}

TEST(ImageCacheFolders, DefaultFolderIsThePrivateUserCache)
{
    qmTempDir home;
    wxImageCache cache;
    {
        // The variable is set only within this scope, so the folder is worked out when
        // SetCacheFolderToTemporary is called and must stay the same afterwards.
        qmScopedEnv cacheHome("XDG_CACHE_HOME", home.Path());
        cache.SetCacheFolderToTemporary();
    }

    ASSERT_TRUE(cache.GetCacheFolder().StartsWith(home.Path() + "/"));
    struct stat st;
    ASSERT_EQ(0, stat(cache.GetCacheFolder().fn_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits; 0700 means that only the owner can list, enter or change
    // the folder.
    EXPECT_EQ(0700u, st.st_mode & 0777);
    EXPECT_EQ("imagecacheindex.idx", cache.GetIndexFileName());
}

TEST(ImageCacheItems, CopyAndRemove)
{
    wxImageCache a;
    a.AddItem(MakeItem("one.jpg", wxSize(4, 4), 10, "1"));
    a.AddItem(MakeItem("two.jpg", wxSize(4, 4), 20, "22"));
    a.RegisterFolder("/somewhere");
    wxImageCache b;
    b.Copy(a);
    EXPECT_EQ(2u, b.GetCount());
    EXPECT_FALSE(b.IsModified());
    EXPECT_TRUE(b.GetIndexFolders().empty()); // only the items are copied
    ASSERT_TRUE(b.FindItem("two.jpg"));
    EXPECT_EQ(2u, b.FindItem("two.jpg")->m_block.GetDataSize());
    // The items are duplicated, not shared, so removing one from b leaves a untouched.
    EXPECT_NE(a.FindItem("two.jpg"), b.FindItem("two.jpg"));

    b.RemoveItem(b.FindItem("one.jpg"));
    EXPECT_EQ(nullptr, b.FindItem("one.jpg"));
    EXPECT_EQ(1u, b.GetCount());
    EXPECT_TRUE(a.FindItem("one.jpg"));
}
