/*
 * Keeps thumbnails for one picture folder at a time, in memory as JPEG blocks and on disk as one
 * cache file per folder. An index file ties each folder to its cache file name through two arrays
 * that share positions. SetFolder saves pending changes, drops the items, registers the new folder
 * and reads its cache file; Prune then removes stale items, and Flush writes whichever of the two
 * files its modified flag marks. LoadIndex belongs before SetFolder, because it replaces the whole
 * index, including folders registered so far. The item list owns the items, and the name map
 * merely points at them.
 */
#include "images/imagecache.h"

#include "foundation/files/paths.h"
#include "foundation/files/streamcopy.h"
#include "images/replacefile.h"

#include <wx/datstrm.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

wxIMPLEMENT_CLASS(wxImageCache, wxObject);

namespace {

const char* const kDefaultIndexFileName = "imagecacheindex.idx";
const wxUint32 kCacheFileVersion = 1;
const wxUint32 kItemMarker = 1;
const int kThumbnailQuality = 80;

// Sanity limits for reading: a cache file of tens of thousands of thumbnails stays far below them.
const size_t kMaxIndexFileBytes = 16 * 1024 * 1024;
// A cache file is read into memory in one go, so this also bounds the memory a damaged or foreign
// file can take.
const size_t kMaxCacheFileBytes = 512 * 1024 * 1024;
const wxUint32 kMaxStringBytes = 64 * 1024;

// Cache file times are whole seconds in this range; anything else is stored as -1.
const wxInt64 kMaxStoredSeconds = 2147483646;

// Reads a whole stream into memory, refusing more than the limit.
bool ReadAll(wxInputStream& stream, size_t limit, std::string& bytes)
{
    bytes.clear();
    return wxReadStreamToEnd(stream, limit, bytes) == qmStreamReadEnd::Whole;
}

// Little-endian fields from a byte buffer; every read checks what remains.
class ByteReader
{
public:
    // Borrows the buffer: it must outlive the reader and every pointer taken from Here.
    ByteReader(const unsigned char* data, size_t size) : m_p(data), m_left(size) {}

    size_t Left() const { return m_left; }
    const unsigned char* Here() const { return m_p; }

    bool U32(wxUint32& value)
    {
        if (m_left < 4)
            return false;
        // Lowest byte first: 02 01 00 00 gives 2 + 1 * 256 = 258. Each byte is widened to unsigned
        // 32 bits before the shift, so a high top byte does not run into a sign bit.
        value = wxUint32(m_p[0]) | wxUint32(m_p[1]) << 8 | wxUint32(m_p[2]) << 16 | wxUint32(m_p[3]) << 24;
        Skip(4);
        return true;
    }
    bool I32(wxInt32& value)
    {
        wxUint32 u;
        if (!U32(u))
            return false;
        value = static_cast<wxInt32>(u);
        return true;
    }
    bool I64(wxInt64& value)
    {
        wxUint32 lo, hi;
        // All 8 bytes are required up front; otherwise a short remainder could lose its low half
        // before the high half failed.
        if (m_left < 8 || !U32(lo) || !U32(hi))
            return false;
        value = static_cast<wxInt64>(wxUint64(hi) << 32 | lo);
        return true;
    }
    // A 32-bit byte count and UTF-8 bytes. Bytes that are not UTF-8 give an empty text.
    bool String(wxString& text)
    {
        wxUint32 length;
        // The length comes from the file, so it is compared with what remains before any byte is
        // touched. After a failure the position stands behind the count, and callers here give up
        // at that point.
        if (!U32(length) || length > m_left || length > kMaxStringBytes)
            return false;
        text = wxString::FromUTF8(reinterpret_cast<const char*>(m_p), length);
        Skip(length);
        return true;
    }
    // Does no check of its own: n must already have been compared with Left, or m_left would wrap
    // to a huge number.
    void Skip(size_t n)
    {
        m_p += n;
        m_left -= n;
    }

private:
    const unsigned char* m_p;
    size_t m_left;
};

void WriteU32(wxOutputStream& out, wxUint32 v)
{
    // Split by shifts and not copied from memory, so the layout matches ByteReader::U32 whatever
    // the machine's byte order.
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.Write(b, 4);
}

void WriteI64(wxOutputStream& out, wxInt64 v)
{
    const wxUint64 u = static_cast<wxUint64>(v);
    // Low half first, as I64 reads it. The value -1 becomes eight bytes of 0xFF and comes back as
    // -1.
    WriteU32(out, static_cast<wxUint32>(u));
    WriteU32(out, static_cast<wxUint32>(u >> 32));
}

void WriteString(wxOutputStream& out, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Counts bytes, not characters: a single "é" is stored with length 2.
    WriteU32(out, static_cast<wxUint32>(utf8.length()));
    if (utf8.length())
        out.Write(utf8.data(), utf8.length());
}

wxInt64 StoredSeconds(const wxDateTime& time)
{
    if (!time.IsValid())
        return -1;
    const wxInt64 ms = time.GetValue().GetValue();
    // Tested before the division, which rounds toward zero: -500 ms would otherwise become 0 and
    // pass for a valid time.
    if (ms < 0)
        return -1;
    const wxInt64 seconds = ms / 1000;
    return seconds > kMaxStoredSeconds ? -1 : seconds;
}

wxInt64 Milliseconds(const wxDateTime& time)
{
    // An invalid time is the smallest value, so any readable file time is later.
    return time.IsValid() ? time.GetValue().GetValue() : wxINT64_MIN;
}

wxString LastPathComponent(const wxString& folder)
{
    const size_t sep = folder.find_last_of(wxT("/\\"));
    // A folder ending in a separator gives an empty text, which MakeCacheFileName replaces with
    // "top".
    return sep == wxString::npos ? folder : folder.substr(sep + 1);
}

wxString JoinInFolder(const wxString& folder, const wxString& name)
{
    // An empty folder gives the bare name, and a slash already at the end is not doubled.
    if (folder.empty() || folder.EndsWith(wxT("/")))
        return folder + name;
    return folder + wxT("/") + name;
}

} // namespace

// -------------------------------------------------------------------------------------------------------

wxImageCacheItem::wxImageCacheItem() : m_width(0), m_height(0) {}

wxImageCacheItem::wxImageCacheItem(const wxImageCacheItem& item) : wxObject(), m_width(0), m_height(0)
{
    Copy(item);
}

wxImageCacheItem::~wxImageCacheItem() = default;

void wxImageCacheItem::Copy(const wxImageCacheItem& item)
{
    if (&item == this)
        return;
    // Copies the encoded bytes into an array of their own, so either item can be deleted without
    // touching the other.
    m_block.Copy(item.m_block);
    m_imageName = item.m_imageName;
    m_time = item.m_time;
    m_width = item.m_width;
    m_height = item.m_height;
}

bool wxImageCacheItem::SetImage(const wxImage& image, const wxString& filename, const wxSize& size)
{
    // The size is the one the caller asked for, not measured from the image. Prune compares
    // against it, so both calls must use the same size.
    m_width = size.x;
    m_height = size.y;
    m_imageName = filename;
    m_time = wxDateTime::Now();
    // The cache file stores whole seconds, so dropping the rest makes the time in memory equal to
    // the one read back. It also leans toward renewal: a thumbnail made at 10.7 s counts as 10.0,
    // so a picture changed at 10.8 is seen as newer.
    m_time.SetMillisecond(0);
    wxImage copy(image);
    return m_block.MakeImageBlock(copy, wxBITMAP_TYPE_JPEG, kThumbnailQuality) && m_block.GetDataSize() > 0;
}

// -------------------------------------------------------------------------------------------------------

wxImageCache::wxImageCache()
{
    Init();
}

wxImageCache::~wxImageCache()
{
    // Frees memory without saving. Call Flush or CloseFolder first to keep changes.
    Clear();
}

void wxImageCache::Init()
{
    // The cache folder is not set here. While it is empty no disk path can be built, and the
    // thumbnails live in memory alone.
    m_enabled = true;
    m_modified = false;
    m_indexModified = false;
    m_indexFileName = kDefaultIndexFileName;
}

wxString wxImageCache::GetDefaultCacheFolder()
{
    return wxGetUserCacheFolder();
}

void wxImageCache::SetCacheFolderToTemporary()
{
    m_cacheFolder = GetDefaultCacheFolder();
}

wxString wxImageCache::GetIndexFilePath() const
{
    if (m_cacheFolder.empty())
        return wxString();
    return m_cacheFolder + wxT("/") + m_indexFileName;
}

bool wxImageCache::IsCacheFileName(const wxString& name)
{
    // At least one character must stand between prefix and suffix: "images-.cache" has 13 and
    // fails, "images-a.cache" has 14 and passes. Separators are refused so that the name stays
    // inside the cache folder, and a null character because a C path would end there.
    return name.length() > wxStrlen(wxT("images-.cache")) && name.StartsWith(wxT("images-")) &&
           name.EndsWith(wxT(".cache")) && name.find_first_of(wxT("/\\")) == wxString::npos &&
           name.find(wxUniChar(0)) == wxString::npos;
}

wxString wxImageCache::GetPathInCacheFolder(const wxString& name) const
{
    // Names come from an index file on disk: only our own cache file names may become paths, so a
    // planted index cannot point ClearAll at other files.
    if (m_cacheFolder.empty() || !IsCacheFileName(name))
        return wxString();
    return JoinInFolder(m_cacheFolder, name);
}

wxString wxImageCache::GetPathInCurrentFolder(const wxString& name) const
{
    return JoinInFolder(m_imageFolder, name);
}

wxString wxImageCache::GetCurrentCacheFilePath() const
{
    // The match is case-sensitive, and the position found serves both arrays.
    const int at = m_indexFolders.Index(m_imageFolder, true);
    if (at == wxNOT_FOUND)
        return wxString();
    return GetPathInCacheFolder(m_indexFiles[at]);
}

bool wxImageCache::SaveBytes(const wxString& path, const void* data, size_t size)
{
    // The path builders give an empty text when there is no place to save, and that becomes a
    // failure here.
    if (path.empty())
        return false;
    return qmSaveBytesReplacing(path, data, size);
}

// ---- index ------------------------------------------------------------------------------------------

void wxImageCache::ClearIndex()
{
    m_indexFolders.Clear();
    m_indexFiles.Clear();
    m_indexModified = false;
}

bool wxImageCache::LoadIndex()
{
    if (!m_enabled)
        return false;
    ClearIndex();
    const wxString path = GetIndexFilePath();
    // A missing index is normal before the first save, so it counts as success with an empty
    // index.
    if (path.empty() || !wxFileName::FileExists(path))
        return true;
    wxFileInputStream file(path);
    if (!file.IsOk())
    {
        wxLogError(_("Could not read the image cache index %s."), path);
        return false;
    }
    if (!ReadIndex(file))
    {
        wxLogWarning(_("The image cache index %s is damaged; only part of it was read."), path);
        return false;
    }
    return true;
}

bool wxImageCache::ReadIndex(wxInputStream& stream)
{
    ClearIndex();
    std::string bytes;
    if (!ReadAll(stream, kMaxIndexFileBytes, bytes))
        return false;
    ByteReader in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    wxUint32 count = 0;
    if (!in.U32(count))
        return false;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> known;
    // The count is not used to reserve memory. Each round must find two texts, so a false count
    // ends at the first missing one.
    for (wxUint32 i = 0; i < count; ++i)
    {
        wxString folder, file;
        // Pairs accepted before the damage stay in the index; LoadIndex warns about this partial
        // result.
        if (!in.String(folder) || !in.String(file))
            return false;
        // Only our own cache file names are taken, and each folder once.
        if (!folder.empty() && IsCacheFileName(file) && known.insert(folder).second)
        {
            m_indexFolders.Add(folder);
            m_indexFiles.Add(file);
        }
    }
    return true;
}

bool wxImageCache::WriteIndex(wxOutputStream& stream)
{
    // Layout: the number of pairs, then folder and cache file name in turn. ReadIndex expects
    // exactly this order.
    WriteU32(stream, static_cast<wxUint32>(m_indexFolders.size()));
    for (size_t i = 0; i < m_indexFolders.size(); ++i)
    {
        WriteString(stream, m_indexFolders[i]);
        WriteString(stream, m_indexFiles[i]);
    }
    return stream.IsOk();
}

bool wxImageCache::SaveIndex()
{
    if (!m_enabled)
        return false;
    wxMemoryOutputStream out;
    if (!WriteIndex(out))
        return false;
    // The pointer belongs to out, so the bytes must be saved before out goes away.
    const wxStreamBuffer* buffer = out.GetOutputStreamBuffer();
    if (!SaveBytes(GetIndexFilePath(), buffer->GetBufferStart(), out.GetSize()))
        return false;
    // Cleared only after the file is saved, so a later Flush tries a failed save again.
    m_indexModified = false;
    return true;
}

// ---- folders ----------------------------------------------------------------------------------------

wxString wxImageCache::MakeCacheFileName(const wxString& folder)
{
    // Folders with the same last part share a stem and differ by number: "/a/pics" gets
    // images-pics-1.cache and "/b/pics" then gets images-pics-2.cache.
    wxString stem = LastPathComponent(folder);
    if (stem.empty())
        stem = wxT("top");
    std::unordered_set<wxString, wxStringHash, wxStringEqual> registered(m_indexFiles.begin(), m_indexFiles.end());
    for (int n = 1;; ++n)
    {
        const wxString name = wxString::Format(wxT("images-%s-%d.cache"), stem, n);
        if (registered.count(name))
            continue;
        const wxString path = GetPathInCacheFolder(name);
        // Without a cache folder there is no file to create, so a name unused in the index is
        // enough.
        if (path.empty())
            return name;
        // Claim the name by making its file: a name is handed out once, even to another cache.
        const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // O_CREAT with O_EXCL checks and creates in one step, so two processes cannot both get the
        // name. Only the file's existence matters, hence the immediate close; it stays empty until
        // the folder is saved.
        if (fd >= 0)
        {
            close(fd);
            return name;
        }
        if (errno != EEXIST)
            return name; // no cache folder to claim it in; the first free name will do
    }
}

void wxImageCache::RegisterFolder(const wxString& folder)
{
    // A known folder keeps its name, which is how a later visit finds the same cache file.
    if (m_indexFolders.Index(folder, true) != wxNOT_FOUND)
        return;
    const wxString name = MakeCacheFileName(folder);
    // Both arrays grow together; a position in one without its partner would tie folders to the
    // wrong files.
    m_indexFolders.Add(folder);
    m_indexFiles.Add(name);
    m_indexModified = true;
}

void wxImageCache::SetCurrentFolder(const wxString& folder)
{
    // Changes just the folder and its registration. Items already loaded stay, so switching
    // folders with saving and loading goes through SetFolder.
    m_imageFolder = folder;
    RegisterFolder(folder);
}

bool wxImageCache::SetFolder(const wxString& folder)
{
    if (!m_enabled)
        return false;
    if (m_modified)
    {
        // Has to run before SetCurrentFolder: the path to save to is looked up from m_imageFolder,
        // and the old items would otherwise land in the new folder's file.
        bool ok = SaveCurrentFolder();
        if (ok && m_indexModified)
            ok = SaveIndex();
        if (ok)
        {
            m_modified = false;
            m_indexModified = false;
        }
    }
    ClearItems();
    SetCurrentFolder(folder);
    const wxString path = GetCurrentCacheFilePath();
    // No cache folder or no file yet means no thumbnails, not an error. For a newly registered
    // folder the file may exist but be empty, and ReadCacheFile accepts that.
    if (path.empty() || !wxFileName::FileExists(path))
        return true;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    return ReadCacheFile(in);
}

bool wxImageCache::CloseFolder()
{
    bool ok = true;
    // A folder that was merely registered has no changed items, but its index entry still needs
    // saving.
    if (m_enabled && (m_modified || m_indexModified))
        ok = Flush();
    ClearItems();
    return ok;
}

// ---- cache files ------------------------------------------------------------------------------------

bool wxImageCache::ReadCacheFile(wxInputStream& stream)
{
    ClearItems();
    std::string bytes;
    if (!ReadAll(stream, kMaxCacheFileBytes, bytes))
        return false;
    // A freshly claimed cache file is empty: no thumbnails yet.
    if (bytes.empty())
        return true;

    ByteReader in(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    wxUint32 version, count;
    // The 32 bytes per item used below are marker 4, name length 4, width 4, height 4, time 8,
    // block type 4 and block size 4, with an empty name and no picture bytes.
    if (!in.U32(version) || !in.U32(count))
        return false;
    // Each item takes at least 32 bytes, so the count cannot promise more than the file holds.
    if (count > in.Left() / 32)
        return false;
    bool whole = true;
    for (wxUint32 i = 0; i < count && whole; ++i)
    {
        wxUint32 marker, blockSize;
        wxInt32 width, height, blockType;
        wxInt64 seconds;
        wxString name;
        if (!in.U32(marker) || !in.String(name) || !in.I32(width) || !in.I32(height) || !in.I64(seconds))
        {
            whole = false;
            break;
        }
        // Remembered before the block's type and size are read, because ReadFromStream reads those
        // 8 bytes itself. They are parsed here as well to find where the block ends.
        const unsigned char* blockStart = in.Here();
        if (!in.I32(blockType) || !in.U32(blockSize) || blockSize > in.Left())
        {
            whole = false;
            break;
        }
        in.Skip(blockSize);

        wxImageCacheItem* item = new wxImageCacheItem;
        item->m_imageName = name;
        item->m_width = width;
        item->m_height = height;
        // Only the stored range comes back as a time; anything else reads as -1 (before 1970, so stale).
        if (seconds < -1 || seconds > kMaxStoredSeconds)
            seconds = -1;
        // The wxLongLong form takes milliseconds: 90 seconds becomes 90000. The range check above
        // keeps the product well within 64 bits.
        item->m_time = wxDateTime(wxLongLong(seconds * 1000));
        // The stream covers this one block: 100 picture bytes give a window of 108, so a block
        // cannot read into the next item.
        wxMemoryInputStream blockStream(blockStart, 8 + size_t(blockSize));
        item->m_block.ReadFromStream(blockStream);
        // The read's own result is no guide, since it is false for an empty block, which is valid
        // here. Equal sizes mean that everything promised has arrived.
        if (item->m_block.GetDataSize() != blockSize)
        {
            // Not in the list yet, so ClearItems would not free it.
            delete item;
            whole = false;
            break;
        }
        AddItem(item);
    }
    if (whole)
        return true;
    // Damaged: keep nothing of it rather than a part that looks whole.
    ClearItems();
    return false;
}

bool wxImageCache::WriteCacheFile(wxOutputStream& stream)
{
    // ReadCacheFile takes the fields in this same order, so a change to the layout has to be made
    // in both methods.
    WriteU32(stream, kCacheFileVersion);
    WriteU32(stream, static_cast<wxUint32>(m_cacheItems.size()));
    for (const wxImageCacheItem* item : m_cacheItems)
    {
        WriteU32(stream, kItemMarker);
        WriteString(stream, item->m_imageName);
        WriteU32(stream, static_cast<wxUint32>(item->m_width));
        WriteU32(stream, static_cast<wxUint32>(item->m_height));
        WriteI64(stream, StoredSeconds(item->m_time));
        // An empty block writes its type and a zero count and reports false; the stream tells the truth.
        const_cast<wxImageCacheItem*>(item)->m_block.WriteToStream(stream);
        if (!stream.IsOk())
            return false;
    }
    return stream.IsOk();
}

bool wxImageCache::SaveCurrentFolder()
{
    if (!m_enabled)
        return false;
    if (!m_modified)
        return true;
    const wxString path = GetCurrentCacheFilePath();
    // There is nowhere to save, so this counts as done, and the flag is cleared to stop further
    // attempts.
    if (path.empty())
    {
        m_modified = false;
        return true;
    }
    // Built in memory first, so a failure while writing the items leaves the cache file on disk as
    // it was.
    wxMemoryOutputStream out;
    if (!WriteCacheFile(out))
        return false;
    if (!SaveBytes(path, out.GetOutputStreamBuffer()->GetBufferStart(), out.GetSize()))
        return false;
    m_modified = false;
    return true;
}

bool wxImageCache::Flush()
{
    if (!m_enabled)
        return false;
    bool ok = true;
    // The call stands left of && so that it runs whatever ok is; below, the index is saved even
    // when the items could not be.
    if (m_modified)
        ok = SaveCurrentFolder() && ok;
    if (m_indexModified)
        ok = SaveIndex() && ok;
    return ok;
}

// ---- items ------------------------------------------------------------------------------------------

void wxImageCache::IndexItem(wxImageCacheItem* item)
{
    // Several items may share a name; they stay in the order they were added.
    m_itemsByName[item->m_imageName].push_back(item);
}

void wxImageCache::UnindexItem(wxImageCacheItem* item)
{
    // Finds the entry by the item's name, so call it before the item is deleted or renamed.
    auto it = m_itemsByName.find(item->m_imageName);
    if (it == m_itemsByName.end())
        return;
    std::vector<wxImageCacheItem*>& same = it->second;
    // Removes this one pointer and keeps other items of the same name. An emptied entry is erased
    // below.
    same.erase(std::remove(same.begin(), same.end(), item), same.end());
    if (same.empty())
        m_itemsByName.erase(it);
}

bool wxImageCache::AddImage(const wxImage& image, const wxString& filename, const wxSize& size)
{
    if (!m_enabled)
        return false;
    // An earlier item with the same filename is not replaced, and FindItem goes on giving the
    // older one; remove it first when renewing a thumbnail.
    wxImageCacheItem* item = new wxImageCacheItem;
    if (!item->SetImage(image, filename, size))
    {
        delete item;
        return false;
    }
    return AddItem(item);
}

bool wxImageCache::AddItem(wxImageCacheItem* item)
{
    // The cache owns the item only when the result is true. After false the caller still has to
    // delete it.
    if (!m_enabled || !item)
        return false;
    m_cacheItems.push_back(item);
    IndexItem(item);
    m_modified = true;
    return true;
}

void wxImageCache::RemoveItem(wxImageCacheItem* item)
{
    auto it = std::find(m_cacheItems.begin(), m_cacheItems.end(), item);
    // A pointer that is not in the list is ignored and not deleted.
    if (it == m_cacheItems.end())
        return;
    UnindexItem(item);
    m_cacheItems.erase(it);
    delete item;
}

wxImageCacheItem* wxImageCache::FindItem(const wxString& filename) const
{
    auto it = m_itemsByName.find(filename);
    // Gives the oldest item of that name. The cache still owns it, and the pointer ends with the
    // item's removal, pruning or clearing.
    return it == m_itemsByName.end() || it->second.empty() ? nullptr : it->second.front();
}

void wxImageCache::ClearItems()
{
    for (wxImageCacheItem* item : m_cacheItems)
        delete item;
    // The map holds the same pointers, so both are emptied together. Resetting the flag below
    // forgets unsaved changes, which is why SetFolder and CloseFolder save first.
    m_cacheItems.clear();
    m_itemsByName.clear();
    m_modified = false;
}

void wxImageCache::Clear()
{
    ClearItems();
    ClearIndex();
}

bool wxImageCache::ClearAll()
{
    ClearItems();
    // The files go first, because their names are known only from this array.
    for (const wxString& name : m_indexFiles)
    {
        const wxString path = GetPathInCacheFolder(name);
        if (!path.empty() && wxFileName::FileExists(path))
            wxRemoveFile(path);
    }
    m_indexFolders.Clear();
    m_indexFiles.Clear();
    // ClearIndex would reset this flag. It is set so that, if SaveIndex fails, a later Flush still
    // writes the empty index.
    m_indexModified = true;
    return SaveIndex();
}

bool wxImageCache::Prune(const wxSize& size)
{
    // wxDefaultSize turns the size test off, leaving the file's existence and time to decide.
    const bool anySize = size == wxDefaultSize;
    for (auto it = m_cacheItems.begin(); it != m_cacheItems.end();)
    {
        wxImageCacheItem* item = *it;
        const wxString path = GetPathInCurrentFolder(item->m_imageName);
        bool stale = !anySize && (item->m_width != size.x || item->m_height != size.y);
        // The disk is asked only while the item still looks good: first whether the picture
        // exists, then its time.
        if (!stale)
            stale = !wxFileName::FileExists(path);
        if (!stale)
        {
            const wxDateTime modified = wxGetFileModificationTime(path);
            const wxInt64 modifiedMs = modified.IsValid() ? modified.GetValue().GetValue() : -1;
            // Strictly later: times of 5000 and 5000 keep the item, 5001 against 5000 drops it. An
            // unreadable file time counts as -1, so an item dated 1970 or later stays.
            stale = modifiedMs > Milliseconds(item->m_time);
        }
        if (stale)
        {
            // The name is needed to leave the map, so this comes before delete. The iterator then
            // moves on through erase, and only the other branch increments it.
            UnindexItem(item);
            delete item;
            it = m_cacheItems.erase(it);
            m_modified = true;
        }
        else
            ++it;
    }
    return true;
}

void wxImageCache::Copy(const wxImageCache& cache)
{
    if (&cache == this)
        return;
    // Only the items are copied, each with its own bytes. The other cache's folder and index are
    // not taken over, and this cache's index is emptied.
    Clear();
    for (const wxImageCacheItem* item : cache.m_cacheItems)
    {
        wxImageCacheItem* copy = new wxImageCacheItem(*item);
        // Added directly, because AddItem refuses while the cache is disabled.
        m_cacheItems.push_back(copy);
        IndexItem(copy);
    }
    m_modified = false;
    m_indexModified = false;
}

// -------------------------------------------------------------------------------------------------------

wxDateTime wxGetFileModificationTime(const wxString& path)
{
    // A missing or unreadable file shows as an invalid date, without a log message.
    wxLogNull quiet;
    wxDateTime modified;
    if (!wxFileName(path).GetTimes(nullptr, &modified, nullptr))
        return wxDateTime();
    return modified;
}

bool wxIsFileNewerThan(const wxDateTime& time, const wxString& path)
{
    const wxDateTime modified = wxGetFileModificationTime(path);
    const wxInt64 modifiedMs = modified.IsValid() ? modified.GetValue().GetValue() : -1;
    // The same comparison as in Prune. A missing file counts as -1 and so is not newer than a time
    // from 1970 on, while an invalid time makes the answer true even for a missing file.
    return modifiedMs > Milliseconds(time);
}
