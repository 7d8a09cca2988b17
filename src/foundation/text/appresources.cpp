/*
 * Finds named pictures, texts and line lists in a zip archive and hands them out decoded. Init
 * fixes the archive's path and makes the file system that reads it, so it has to run before
 * anything is loaded. The loaders get an entry's bytes through ReadEntry and decode them in
 * memory; those for pictures and whole texts can turn to a loose file in the resource folder,
 * while LoadLines and ExtractToFile read the archive alone. On request a loaded item is also put
 * into wxWidgets' memory file system under its own name. One instance at a time can be shared
 * through Set and Get.
 */
#include "foundation/text/appresources.h"
#include "foundation/files/fileurl.h"

#include "foundation/files/archivefs.h"
#include "foundation/files/streamcopy.h"
#include "foundation/ui/displayscale.h"
#include "platform/programpath.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <memory>
#include <string>

wxIMPLEMENT_CLASS(wxAppResources, wxObject);

namespace {
// No shipped resource comes near this; a larger entry is refused rather than held in memory.
const size_t kMaxEntryBytes = 256 * 1024 * 1024;

// Not owned: Set only stores the pointer, and the destructor clears it when the object that goes
// is the one stored here.
wxAppResources* g_instance = nullptr;

const char* const kFallbackLanguage = "en_GB";

// Reads a stream to its end, not trusting the size it reports. False on a read error or when
// the data passes the cap.
bool ReadWhole(wxInputStream& in, std::string& bytes)
{
    bytes.clear();
    return wxReadStreamToEnd(in, kMaxEntryBytes, bytes) == qmStreamReadEnd::Whole;
}

// Gives an invalid image for empty or undecodable bytes, with the decoder's log messages silenced,
// so callers test IsOk. The stream reads straight from the caller's bytes, which must stay
// unchanged until decoding is done.
wxImage DecodeImage(const std::string& bytes, wxBitmapType type)
{
    wxImage image;
    if (bytes.empty())
        return image;
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxLoadImageChecked(in, image, type);
    return image;
}

void RegisterImage(const wxString& name, const wxImage& image, wxBitmapType type)
{
    // A name registered before keeps its first picture; the memory file system would only
    // complain about the second.
    wxLogNull quiet;
    wxMemoryFSHandler::AddFile(name, image, type);
}
} // namespace

wxAppResources::wxAppResources() = default;

wxAppResources::~wxAppResources()
{
    delete m_fileSystem;
    // Another instance may have been set meanwhile; that one has to stay reachable through Get.
    if (g_instance == this)
        g_instance = nullptr;
}

bool wxAppResources::Init(const wxString& resourceFolder, const wxString& archiveName)
{
    m_resourceFolder = resourceFolder;
    m_archiveName = archiveName;
    // Settings written on Windows name the archive as "en_GB\quillmere.bin".
    m_archiveName.Replace("\\", "/");
    // Needs both members set and the slashes already turned, since it looks for the archive on
    // disk and takes the name apart by folder.
    UseFallbackLanguageIfMissing();
    delete m_fileSystem;
    m_fileSystem = new wxFileSystem;
    // One archive handler, the checked one, serves every instance and every other reader of archives.
    qmProgramArchiveHandler();
    // A missing archive does not make Init fail; it shows later, when ReadEntry finds no entry.
    return true;
}

void wxAppResources::UseFallbackLanguageIfMissing()
{
    // A language without its own archive ("fr_FR/quillmere.bin") takes the British English one
    // beside it ("en_GB/quillmere.bin").
    if (m_archiveName.empty() || wxFileName::FileExists(GetArchivePath()))
        return;
    wxFileName name(m_archiveName);
    // A bare file name has no language folder to swap, and one already in the fallback folder has
    // nothing further to fall back to.
    if (name.GetDirCount() == 0 || name.GetDirs().Last() == kFallbackLanguage)
        return;
    // Only the innermost folder is exchanged: "lang/fr_FR/quillmere.bin" becomes
    // "lang/en_GB/quillmere.bin".
    name.RemoveLastDir();
    name.AppendDir(kFallbackLanguage);
    const wxString original = m_archiveName;
    // GetArchivePath works from m_archiveName, so the new name must be in place before the check,
    // and the old one is put back if that file is absent too.
    m_archiveName = name.GetFullPath();
    if (wxFileName::FileExists(GetArchivePath()))
        wxLogVerbose("Resource archive %s not found; using %s", original, m_archiveName);
    else
        m_archiveName = original;
}

wxString wxAppResources::GetLooseFilePath(const wxString& name) const
{
    const bool folderEnds = !m_resourceFolder.empty() && m_resourceFolder.Last() == '/';
    const bool nameBegins = !name.empty() && name[0] == '/';
    // A slash on either side is enough: "res/" with "a.png" and "res" with "/a.png" both give
    // "res/a.png".
    if (folderEnds || nameBegins)
        return m_resourceFolder + name;
    return m_resourceFolder + "/" + name;
}

wxString wxAppResources::GetArchivePath() const
{
    if (wxFileName(m_archiveName).IsAbsolute())
        return m_archiveName;
    return GetLooseFilePath(m_archiveName);
}

wxString wxAppResources::GetArchiveURL() const
{
    return wxFilenameToFileURL(GetArchivePath());
}

wxString wxAppResources::GetResourceLocation(const wxString& name) const
{
    // "#zip:" is the wxFileSystem notation for an entry within an archive: the part before it
    // locates the archive, the part after it names the entry.
    return GetArchiveURL() + "#zip:" + name;
}

// The result tells whether the entry was found, readOk whether its bytes arrived whole. Callers
// need both, as an entry that is present but unreadable is handled differently from one that is
// absent.
bool wxAppResources::ReadEntry(const wxString& name, std::string& bytes, bool& readOk) const
{
    readOk = false;
    if (!m_fileSystem)
        return false;
    std::unique_ptr<wxFSFile> file;
    {
        // Silences only the opening, because a missing entry is an ordinary case that callers
        // answer with a loose file.
        wxLogNull quiet;
        file.reset(m_fileSystem->OpenFile(GetResourceLocation(name), wxFS_READ));
    }
    if (!file || !file->GetStream())
        return false;
    readOk = ReadWhole(*file->GetStream(), bytes);
    return true;
}

bool wxAppResources::LooseFileExists(const wxString& name) const
{
    return wxFileName::FileExists(GetLooseFilePath(name));
}

void wxAppResources::DecodeBitmapEntry(wxBitmap& bitmap, const wxString& name, wxBitmapType type, bool scale,
                                       double scaleThreshold) const
{
    std::string bytes;
    bool readOk;
    if (ReadEntry(name, bytes, readOk))
    {
        wxImage image = readOk ? DecodeImage(bytes, type) : wxImage();
        // The comparison is strict: with a threshold of 1.5, a display factor of 1.5 keeps the
        // picture's own size and 2.0 rescales it.
        if (scale && image.IsOk() && wxGetDisplayScaleFactor() > scaleThreshold)
            image.Rescale(wxScaleForDPI(image.GetWidth()), wxScaleForDPI(image.GetHeight()), wxIMAGE_QUALITY_HIGH);
        bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    }
    if (!bitmap.IsOk())
    {
        wxLogError(_("Failed to load bitmap from resources: %s"), GetResourceLocation(name));
        if (LooseFileExists(name))
            qmLoadBitmapFileChecked(GetLooseFilePath(name), bitmap, type);
    }
}

bool wxAppResources::LoadBitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type, bool registerInMemory)
{
    DecodeBitmapEntry(bitmap, name, type, false, 0.0);
    if (bitmap.IsOk() && registerInMemory)
        RegisterImage(name, bitmap.ConvertToImage(), type);
    return bitmap.IsOk();
}

bool wxAppResources::LoadScaledBitmap(wxBitmap& bitmap, const wxString& name, wxBitmapType type,
                                      double scaleThreshold, bool registerInMemory)
{
    // A bitmap that is already valid is kept, so a repeated call neither decodes nor scales it
    // again.
    if (!bitmap.IsOk())
        DecodeBitmapEntry(bitmap, name, type, true, scaleThreshold);
    if (bitmap.IsOk() && registerInMemory)
        RegisterImage(name, bitmap.ConvertToImage(), type);
    return bitmap.IsOk();
}

bool wxAppResources::LoadIcon(wxIcon& icon, const wxString& name, wxBitmapType type, bool registerInMemory)
{
    std::string bytes;
    bool readOk;
    if (ReadEntry(name, bytes, readOk))
    {
        const wxImage image = readOk ? DecodeImage(bytes, type) : wxImage();
        wxIcon loaded;
        if (image.IsOk())
            loaded.CopyFromBitmap(wxBitmap(image));
        // Assigned even when decoding failed: the icon is then invalid, which opens the way to the
        // loose file below.
        icon = loaded;
    }
    if (!icon.IsOk() && LooseFileExists(name))
    {
        wxBitmap loose;
        if (qmLoadBitmapFileChecked(GetLooseFilePath(name), loose, type))
            icon.CopyFromBitmap(loose);
    }
    if (icon.IsOk() && registerInMemory)
    {
        // The memory file system takes images, and an icon reaches that form only by way of a
        // bitmap.
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        RegisterImage(name, bitmap.ConvertToImage(), type);
    }
    return icon.IsOk();
}

bool wxAppResources::LoadImage(wxImage& image, const wxString& name, wxBitmapType type, bool registerInMemory)
{
    std::string bytes;
    bool readOk;
    if (ReadEntry(name, bytes, readOk))
        image = readOk ? DecodeImage(bytes, type) : wxImage();
    if (!image.IsOk() && LooseFileExists(name))
    {
        wxLoadImageFileChecked(GetLooseFilePath(name), image, type);
    }
    if (image.IsOk() && registerInMemory)
        RegisterImage(name, image, type);
    return image.IsOk();
}

bool wxAppResources::LoadText(wxString& text, const wxString& name, bool registerInMemory)
{
    std::string bytes;
    bool readOk;
    if (ReadEntry(name, bytes, readOk))
    {
        // An entry that exists but cannot be read ends the call with text untouched; the loose
        // file stands in only for an absent entry.
        if (!readOk)
            return false;
        wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
        // FromUTF8 returns an empty string for invalid input, so empty text from non-empty bytes
        // means the entry is not UTF-8. Latin-1 accepts any byte: 63 61 66 E9 becomes "café".
        if (decoded.empty() && !bytes.empty())
            decoded = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        text = decoded;
    }
    else
    {
        if (!LooseFileExists(name))
            return false;
        wxFileInputStream in(GetLooseFilePath(name));
        if (!in.IsOk() || !ReadWhole(in, bytes))
            return false;
        text = wxString::FromUTF8(bytes.data(), bytes.size());
    }
    if (registerInMemory)
    {
        wxLogNull quiet;
        wxMemoryFSHandler::AddFile(name, text);
    }
    return true;
}

// Copies in pieces of 64 KiB instead of holding the entry in memory, so the kMaxEntryBytes limit
// does not apply here.
bool wxAppResources::ExtractToFile(const wxString& name, const wxString& targetPath)
{
    if (!m_fileSystem || targetPath.empty())
        return false;
    std::unique_ptr<wxFSFile> file;
    {
        wxLogNull quiet;
        file.reset(m_fileSystem->OpenFile(GetResourceLocation(name), wxFS_READ));
    }
    if (!file || !file->GetStream())
        return false;
    wxInputStream& in = *file->GetStream();

    // The bytes go to a temporary file beside the target, renamed over it only when whole.
    wxTempFileOutputStream out(qmResolveLinks(targetPath));
    if (!out.IsOk())
        return false;
    char buffer[64 * 1024];
    for (;;)
    {
        in.Read(buffer, sizeof buffer);
        const size_t n = in.LastRead();
        // Written before the stream's state is looked at, since the read that meets the end can
        // still deliver bytes. An entry of 100 KiB comes as 65536 and then 36864 bytes.
        if (n > 0)
        {
            out.Write(buffer, n);
            if (out.LastWrite() != n)
            {
                out.Discard();
                return false;
            }
        }
        if (n == 0 || !in.IsOk())
            break;
    }
    // The loop stops alike at the end and on a read error. Only a clean end may reach Commit;
    // otherwise the temporary file is dropped and the old target stays.
    if (in.GetLastError() != wxSTREAM_NO_ERROR && in.GetLastError() != wxSTREAM_EOF)
    {
        out.Discard();
        return false;
    }
    return out.Commit();
}

bool wxAppResources::LoadLines(const wxString& name, wxArrayString& lines)
{
    lines.Clear();
    std::string bytes;
    bool readOk;
    if (!ReadEntry(name, bytes, readOk))
        return false;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxArrayString all;
    if (qmReadStreamLines(in, bytes.size(), all) != qmStreamReadEnd::Whole)
        return false;
    // Blank lines are left out, so an index in lines need not match the line number in the entry.
    // Nothing is added until the whole entry has been split, so a failed call leaves lines empty.
    for (const wxString& line : all)
        if (!line.empty())
            lines.Add(line);
    return true;
}

wxAppResources* wxAppResources::Get()
{
    return g_instance;
}

// Returns the instance set before without deleting it, so a caller can put it back later.
wxAppResources* wxAppResources::Set(wxAppResources* resources)
{
    wxAppResources* previous = g_instance;
    g_instance = resources;
    return previous;
}
