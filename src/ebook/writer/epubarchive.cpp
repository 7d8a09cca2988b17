#include "ebook/writer/epubwriter.h"
#include "ebook/writer/packagemetadata.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/safesave.h"
#include "foundation/files/streamcopy.h"
#include "images/imageblock.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/tokenzr.h>
#include <wx/zipstrm.h>

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// A remote resource is named by its address and never copied or zipped.
bool EpubArchiveIsRemote(const wxString& name)
{
    return name.Contains(wxS("://"));
}

// An entry name that a reader's extraction (or our own working folder) would put outside its folder:
// absolute, a drive, or holding a ".." component.
bool EpubArchiveLeavesFolder(const wxString& name)
{
    wxString path = name;
    path.Replace(wxS("\\"), wxS("/"));
    if (path.empty() || wxIsAbsolutePathNormalised(path))
        return true;
    wxStringTokenizer parts(path, wxS("/"));
    while (parts.HasMoreTokens())
        if (parts.GetNextToken() == wxS(".."))
            return true;
    return false;
}

// The whole file; false when it cannot be read.
bool EpubArchiveReadBytes(const wxString& path, std::string& bytes)
{
    wxLogNull quiet;
    wxFFile file(path, wxS("rb"));
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.assign(static_cast<size_t>(length), '\0');
    return length == 0 || file.Read(&bytes[0], bytes.size()) == bytes.size();
}

// An entry whose sizes and CRC are known before its data is written.
class EpubArchiveKnownEntry : public wxZipEntry
{
public:
    EpubArchiveKnownEntry(const wxString& name, const wxDateTime& time) : wxZipEntry(name, time) {}
    void SetStoredBytes(const std::string& bytes)
    {
        SetMethod(wxZIP_METHOD_STORE);
        SetSize(static_cast<wxFileOffset>(bytes.size()));
        SetCompressedSize(static_cast<wxFileOffset>(bytes.size()));
        SetCrc(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                     static_cast<uInt>(bytes.size())));
    }
};

wxString EpubArchiveNow()
{
    return wxDateTime::Now().Format();
}
} // namespace

wxString ebEpubWriter::GetContentFileName(const ebHtmlFile& file) const
{
    const ebFileLocations& locations = GetFileLocations();
    wxString name;
    if (file.IsHtml() || file.IsText())
        name = file.GetOutputName(locations, GetOptions());
    else if (wxIsAbsolutePathNormalised(wxNormalisePath(file.GetFileName())))
        name = wxNormalisePath(file.GetFileName()).AfterLast('/');
    else
        name = file.GetRelativePath(locations);
    name.Replace(wxS("\\"), wxS("/"));
    return name;
}

bool ebEpubWriter::CopyContentFiles(bool leaveCopyOut)
{
    const ebFileLocations& locations = GetFileLocations();
    const ebEpubOptions& options = GetOptions();
    const wxString& sub = locations.GetContentFolder();
    wxString identifier;
    bool identifierKnown = false;
    const ebHtmlFileArray& files = locations.GetFiles();
    // Entries already listed when this step starts were written into the working folder by the steps
    // before it (the page map, for one): they have no source in the project folder and are not copied.
    const size_t generatedCount = GetArchiveNames().GetCount();
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const ebHtmlFile& file = files[i];
        if (file.GetFileName().empty() || EpubArchiveIsRemote(file.GetFileName()))
            continue;
        const wxString source = file.IsHtml() || file.IsText() ? file.GetOutputPath(locations, options)
                                                               : file.GetFullPath(locations);
        const wxString name = GetContentFileName(file);
        // A name from a host or an imported book could climb out of the working folder and out of a
        // reader's extraction of the book: refused before anything is written.
        if (EpubArchiveLeavesFolder(name))
        {
            Log(wxString::Format(_("The content file %s has a name that leads outside the book's folder."), name), 0);
            return false;
        }
        const wxString entry = sub.empty() ? name : sub + wxS("/") + name;
        const wxString destination = JoinPath(locations.GetWorkingFolder(), entry);
        const int listed = GetArchiveNames().Index(entry);
        if (listed != wxNOT_FOUND && static_cast<size_t>(listed) < generatedCount &&
            GetArchivePaths()[static_cast<size_t>(listed)] == destination && !wxFileExists(source))
            continue;
        // The book's copy of the style sheet already holds the generated rules after the author's: the
        // author's file copied over it would drop them.
        if (options.GetGenerateCss() && !leaveCopyOut && listed != wxNOT_FOUND &&
            static_cast<size_t>(listed) < generatedCount && entry == GetStyleSheetEntry())
            continue;
        if (leaveCopyOut)
        {
            if (wxFileExists(destination))
                AddArchiveEntryOnce(entry, destination);
            continue;
        }
        if (!wxFileExists(source))
        {
            // Listing an old copy left in the working folder would ship what the writer deleted.
            Log(wxString::Format(_("Could not find the content file %s."), source), 0);
            return false;
        }
        bool copied;
        if (file.GetObfuscation() && IsFontObfuscationOn())
        {
            // Declared obfuscated by the encryption document, so stored obfuscated, with the key of the
            // identifier the package document names as unique.
            if (!identifierKnown)
            {
                identifier = ebRemoveWhitespace(ebGetPackageUniqueIdentifier(GetBasicInfo(), options, GetCurrentTime()));
                identifierKnown = true;
            }
            {
                wxLogNull quiet;
                wxFileName::Mkdir(wxPathOnly(destination), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            }
            copied = ebObfuscateFont(source, destination, identifier);
        }
        else
            copied = ebCopyFileIfDifferent(source, destination);
        if (!copied)
        {
            Log(wxString::Format(_("Could not copy %s to %s."), source, destination), 0);
            return false;
        }
        AddArchiveEntryOnce(entry, destination);
    }
    return true;
}

wxString ebEpubWriter::GetEpubArchivePath() const
{
    const ebEpubOptions& options = GetOptions();
    const wxString output = GetFileLocations().GetOutputFile();
    if (options.GetGenerateEpub())
        return output;
    if (!options.GetGenerateEpubForMobipocket())
        return wxString();
    wxString path = output;
    const int slash = std::max(path.Find('/', true), path.Find('\\', true));
    const int dot = path.Find('.', true);
    if (dot != wxNOT_FOUND && dot > slash)
    {
        const wxString extension = path.Mid(static_cast<size_t>(dot) + 1).Lower();
        if (extension == wxS("epub") || extension == wxS("mobi"))
            path.Truncate(static_cast<size_t>(dot));
    }
    return path + wxS("_mobitemp.epub");
}

bool ebEpubWriter::CreateEpubArchive()
{
    const ebEpubOptions& options = GetOptions();
    if (!options.GetGenerateEpub() && !options.GetGenerateEpubForMobipocket())
        return true;
    const wxString path = GetEpubArchivePath();
    if (!ZipFiles(path, GetArchivePaths(), GetArchiveNames(), options.GetCompressionLevel()))
    {
        Log(_("Could not create epub zip file."), 0);
        return false;
    }
    Log(wxString::Format(_("Epub compilation successful at %s."), EpubArchiveNow()), 0);
    Log(wxString::Format(_("Created %s."), path), 0);
    return true;
}

bool ebEpubWriter::ZipFiles(const wxString& archivePath, const wxArrayString& sourcePaths,
                            const wxArrayString& entryNames, int compressionLevel)
{
    // The new book goes to a temporary file beside the old one and replaces it only when complete, so
    // a failed run keeps the last good book.
    wxLogNull quiet;
    qmSafeOutputFile file(archivePath);
    if (!file.IsOk())
        return false;
    bool ok = true;
    {
        // The archive's headers are written field by field: buffered, they reach the file in large
        // writes instead of dozens of small ones per page. The buffer still seeks, so the archive's bytes
        // are the same.
        // The zip stream never meets a failed write (one left in an entry by a full disk crashed in its
        // destructor): after one, the rest goes nowhere and the book is not committed.
        wxBufferedOutputStream buffered(file.GetArchiveStream(), 1 << 16);
        wxZipOutputStream zip(buffered, compressionLevel, wxConvUTF8);
        const size_t count = std::min(sourcePaths.GetCount(), entryNames.GetCount());
        for (size_t i = 0; i < count && !file.WriteFailed(); ++i)
        {
            const wxString& path = sourcePaths[i];
            const wxString& name = entryNames[i];
            if (EpubArchiveIsRemote(path))
                continue;
            if (EpubArchiveLeavesFolder(name) || !wxFileExists(path))
            {
                Log(wxString::Format(_("Could not add %s to epub archive."), path), 0);
                ok = false;
                continue;
            }
            bool added;
            if (name == wxS("mimetype"))
            {
                // Readers find the type at offset 30: stored, with size and CRC in the local header and
                // no data descriptor.
                std::string bytes;
                added = EpubArchiveReadBytes(path, bytes);
                if (added)
                {
                    auto* entry = new EpubArchiveKnownEntry(name, wxDateTime::Now());
                    entry->SetStoredBytes(bytes);
                    added = zip.PutNextEntry(entry) && zip.Write(bytes.data(), bytes.size()).IsOk();
                }
            }
            else
            {
                auto* entry = new wxZipEntry(name, wxDateTime::Now());
                entry->SetMethod(wxZIP_METHOD_DEFLATE);
                added = zip.PutNextEntry(entry) && wxCopyFileToStream(zip, path);
            }
            if (!added)
            {
                Log(wxString::Format(_("Could not add %s to epub archive."), path), 0);
                ok = false;
            }
        }
        ok = zip.Close() && ok;
        buffered.Sync();
        ok = ok && buffered.IsOk() && file.GetStream().IsOk();
    }
    if (file.WriteFailed())
    {
        Log(wxString::Format(_("Could not write to %s: %s"), archivePath, file.GetWriteProblem()), 0);
        return false;
    }
    return ok && file.Commit();
}

bool ebEpubWriter::WriteComicInfo(const wxString& path)
{
    const ebBasicInfo& info = GetBasicInfo();
    const ebFileLocations& locations = GetFileLocations();
    wxString text = wxS("<?xml version=\"1.0\"?>\n");
    text << wxS("<ComicInfo xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n");
    if (!info.GetAuthor().empty())
        text << wxS("  <Writer>") << ebEscapedXml(info.GetAuthor()) << wxS("</Writer>\n");
    if (!info.GetDescription().empty())
        text << wxS("  <Summary>") << ebEscapedXml(info.GetDescription()) << wxS("</Summary>\n");
    if (!info.GetPublisher().empty())
        text << wxS("  <Publisher>") << ebEscapedXml(info.GetPublisher()) << wxS("</Publisher>\n");
    wxString pages;
    int count = 0;
    const ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const ebHtmlFile& file = files[i];
        if (file.GetFileName().empty() || wxImageBlock::DetermineImageType(file.GetFileName()) == -1)
            continue;
        pages << wxS("    <Page Image=\"") << count << wxS("\"");
        if (file.GetGuideType() == wxS("cover"))
            pages << wxS(" Type=\"FrontCover\"");
        if (!file.GetTitle().empty())
            pages << wxS(" Bookmark=\"") << ebEscapedXml(file.GetTitle()) << wxS("\"");
        pages << wxS("/>\n");
        ++count;
    }
    text << wxS("  <PageCount>") << count << wxS("</PageCount>\n");
    text << wxS("  <Pages>\n") << pages << wxS("  </Pages>\n");
    text << wxS("</ComicInfo>\n");
    wxLogNull quiet;
    return wxSaveTextFileSafely(path, text, wxS("UTF-8"), 0, false);
}
