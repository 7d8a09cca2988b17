// The small package parts (mimetype, manifest, meta, settings), the archive and whole packages.
#include "richtext/odt/odtwriter.h"

#include "foundation/files/fileops.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"
#include "foundation/files/fsutil.h"
#include "foundation/files/workfolder.h"
#include "images/imageblock.h"
#include "richtext/odt/odtparts.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <memory>

namespace {
// The array's size counts the closing NUL, so both places that write it pass sizeof minus one. A
// mimetype entry with a stray zero byte would no longer match the media type exactly.
const char kOdtPackageMimetype[] = "application/vnd.oasis.opendocument.text";
const wxChar* const kOdtPackageManifestName = wxS("META-INF/manifest.xml");

// Only the path is escaped; the media type goes out as given and must already be fit for an
// attribute.
void OdtPackageManifestEntry(wxTextOutputStream& stream, const wxString& mediaType, const wxString& path)
{
    stream << wxS("<manifest:file-entry manifest:media-type=\"") << mediaType << wxS("\" manifest:full-path=\"")
           << wxEscapeODTText(path) << wxS("\"/>\n");
}

// Leaves the manifest:manifest element open after the entry for the package root, "/". The caller
// adds its own entries and then the closing tag.
void OdtPackageManifestHead(wxTextOutputStream& stream)
{
    stream << wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    stream << wxS("<!DOCTYPE manifest:manifest PUBLIC \"-//OpenOffice.org//DTD Manifest 1.0//EN\" \"Manifest.dtd\">\n");
    stream << wxS("<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">\n");
    OdtPackageManifestEntry(stream, wxS("application/vnd.oasis.opendocument.text"), wxS("/"));
}

// Takes the path of the object's content part and writes two entries: the part as text/xml, and
// its folder as a formula. "Object1/content.xml" thus also yields "Object1/", which is the text
// before the last slash with the slash put back.
void OdtPackageManifestObject(wxTextOutputStream& stream, const wxString& entry)
{
    OdtPackageManifestEntry(stream, wxS("text/xml"), entry);
    stream << wxS("<manifest:file-entry manifest:media-type=\"application/vnd.oasis.opendocument.formula\" "
                  "manifest:full-path=\"")
           << wxEscapeODTText(entry.BeforeLast('/')) << wxS("/\" manifest:version=\"1.2\"/>\n");
}

// The manifest of exactly the entries an archive holds: every part and picture with its media type.
wxString OdtPackageManifestFor(const wxArrayString& names)
{
    wxODTPartText part;
    wxTextOutputStream& stream = part.Text();
    OdtPackageManifestHead(stream);
    for (const wxString& name : names)
    {
        // The manifest lists neither the mimetype entry nor itself, so callers may pass these
        // names without harm.
        if (name == wxS("mimetype") || name == kOdtPackageManifestName)
            continue;
        // Tested before the general ".xml" case, which "Object1/content.xml" would match too; the
        // folder's formula entry would then be missing.
        if (name.StartsWith(wxS("Object")) && name.EndsWith(wxS("/content.xml")))
            OdtPackageManifestObject(stream, name);
        else if (name.Lower().EndsWith(wxS(".xml")))
            OdtPackageManifestEntry(stream, wxS("text/xml"), name);
        else
        {
            // The type is judged from the name, not from the file's bytes. A name with no known
            // image type is listed as plain binary data.
            const int type = wxImageBlock::DetermineImageType(name);
            OdtPackageManifestEntry(stream, type > 0 ? GetImageMimeType(type) : wxString(wxS("application/octet-stream")),
                                    name);
        }
    }
    stream << wxS("</manifest:manifest>\n");
    // Text still held by the text stream must reach the memory before its buffer is read directly.
    stream.Flush();
    // The cast holds because the stream behind Bytes() is a wxMemoryOutputStream. The length is
    // passed on explicitly, since nothing ends the buffer with a NUL.
    wxMemoryOutputStream& memory = static_cast<wxMemoryOutputStream&>(part.Bytes());
    const wxStreamBuffer* buffer = memory.GetOutputStreamBuffer();
    return wxString::FromUTF8(static_cast<const char*>(buffer->GetBufferStart()), memory.GetLength());
}

// Adds an uncompressed entry from memory. It is true only if the entry opened, took all the bytes
// and closed.
bool OdtPackagePutStored(wxZipOutputStream& zip, const wxString& name, const char* bytes, size_t size)
{
    // The zip stream takes ownership of the entry in PutNextEntry, so it is not deleted here.
    wxZipEntry* entry = new wxZipEntry(name, wxDateTime::Now(), size);
    entry->SetMethod(wxZIP_METHOD_STORE);
    if (!zip.PutNextEntry(entry))
        return false;
    zip.Write(bytes, size);
    return zip.LastWrite() == size && zip.CloseEntry();
}

bool OdtPackagePutText(wxZipOutputStream& zip, const wxString& name, const wxString& text)
{
    // The write and its check count UTF-8 bytes, not characters: "é" is one character but two
    // bytes.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (!zip.PutNextEntry(name, wxDateTime::Now()))
        return false;
    zip.Write(utf8.data(), utf8.length());
    return zip.LastWrite() == utf8.length() && zip.CloseEntry();
}

} // namespace

// The caller owns the folder and has to remove it; SavePackage does so once the archive is
// written.
wxString wxODTMakePrivateFolder()
{
    const wxString folder = qmMakePrivateFolder(wxFileName::GetTempDir(), wxS("quillmere-odt-"));
    if (folder.empty())
        wxLogSysError(_("Could not create a temporary folder in %s."), wxFileName::GetTempDir());
    return folder;
}

// These are the same files that SavePackage copies into the archive, so they must stay until it
// has been written.
bool wxRichTextODTHandler::RemovePictureFiles()
{
    return wxRemoveFiles(m_pictureFiles);
}

bool wxRichTextODTHandler::WriteMimetypeFile(const wxString& path)
{
    wxODTPartText part;
    part.Bytes().Write(kOdtPackageMimetype, sizeof(kOdtPackageMimetype) - 1);
    return part.SaveTo(path);
}

// Lists the fixed parts, the Pictures folder and the objects known at the time of the call. An
// archive made by ZipFiles doesn't take this text: it gets a manifest worked out from the entries
// really listed.
bool wxRichTextODTHandler::WriteManifestXml(const wxString& path)
{
    wxODTPartText part;
    wxTextOutputStream& stream = part.Text();
    OdtPackageManifestHead(stream);
    OdtPackageManifestEntry(stream, wxEmptyString, wxS("Pictures/"));
    for (const wxChar* name : {wxS("content.xml"), wxS("styles.xml"), wxS("meta.xml"), wxS("settings.xml")})
        OdtPackageManifestEntry(stream, wxS("text/xml"), name);
    for (const wxString& entry : m_objectEntries)
        OdtPackageManifestObject(stream, entry);
    stream << wxS("</manifest:manifest>\n");
    return part.SaveTo(path);
}

bool wxRichTextODTHandler::WriteMetaXml(const wxString& path, const wxRichTextDocumentSettings& properties)
{
    wxODTPartText part;
    wxTextOutputStream& stream = part.Text();
    stream << wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    stream << wxS("<!DOCTYPE office:document-meta PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" "
                  "\"office.dtd\">\n");
    stream << wxS("<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                  "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
                  "xmlns:ooo=\"http://openoffice.org/2004/office\" office:version=\"1.0\">\n");
    stream << wxS(" <office:meta>\n");
    // Pairs each element name with a pointer into properties, in the order of output. A field
    // whose text is empty gets no element at all.
    const std::pair<const wxChar*, const wxString*> fields[] = {
        {wxS("meta:generator"), &properties.m_generator}, {wxS("dc:language"), &properties.m_language},
        {wxS("dc:title"), &properties.m_title},           {wxS("meta:initial-creator"), &properties.m_author},
        {wxS("dc:subject"), &properties.m_subject},       {wxS("dc:description"), &properties.m_description}};
    for (const auto& field : fields)
    {
        // The line-break character is no XML character; a line feed stands for it.
        wxString text = wxEscapeODTText(*field.second, true);
        // A title of "One", the 0x1D character and "Two" is therefore written on two lines.
        text.Replace(wxString(wxUniChar(0x1D)), wxS("\n"));
        if (!text.empty())
            stream << wxS("  <") << field.first << wxS(">") << text << wxS("</") << field.first << wxS(">\n");
    }
    stream << wxS(" </office:meta>\n");
    stream << wxS("</office:document-meta>\n");
    return part.SaveTo(path);
}

// The settings part is valid but empty: a root element with its namespaces and no settings inside.
bool wxRichTextODTHandler::WriteSettingsXml(const wxString& path)
{
    wxODTPartText part;
    wxTextOutputStream& stream = part.Text();
    stream << wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    stream << wxS("<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                  "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" "
                  "xmlns:ooo=\"http://openoffice.org/2004/office\" office:version=\"1.0\">\n");
    stream << wxS("</office:document-settings>\n");
    return part.SaveTo(path);
}

// Collects the fixed parts from a folder that already holds them, then the pictures, and leaves
// the archive to ZipFiles. The mimetype isn't listed because ZipFiles writes it by itself.
bool wxRichTextODTHandler::ZipPackageFolder(const wxString& archivePath, const wxString& folder,
                                            const wxArrayString& pictures)
{
    wxArrayString files, names;
    for (const wxChar* part : {wxS("content.xml"), wxS("meta.xml"), wxS("settings.xml"), wxS("styles.xml"),
                               wxS("META-INF/manifest.xml")})
    {
        // Treating the folder as a directory with an empty file name gives exactly one separator
        // before the part, whether or not the folder ends in one.
        files.Add(wxFileName(folder, wxEmptyString).GetPath(wxPATH_GET_SEPARATOR) + part);
        names.Add(part);
    }
    for (const wxString& picture : pictures)
    {
        files.Add(picture);
        // Only the file name is kept, so "/tmp/a/image1.png" becomes "Pictures/image1.png".
        // Pictures from different folders need different file names, or their entries would clash.
        names.Add(wxS("Pictures/") + wxFileName(picture).GetFullName());
    }
    return ZipFiles(archivePath, files, names);
}

// The two arrays run in parallel: files[i] is stored as names[i]. Where names is shorter, the part
// of the file's path after the last slash is used.
bool wxRichTextODTHandler::ZipFiles(const wxString& archivePath, const wxArrayString& files,
                                    const wxArrayString& names)
{
    // The entries in archive order: mimetype first, the manifest wherever it is listed (else last).
    wxArrayString entries;
    bool manifestListed = false;
    // This first pass gathers the names before anything is written, because the manifest may be
    // listed ahead of entries that it has to mention. SavePackage, for instance, lists it before
    // the pictures.
    for (size_t i = 0; i < files.size(); ++i)
    {
        const wxString name = i < names.size() ? names[i] : files[i].AfterLast('/');
        if (name == wxS("mimetype"))
            continue;
        manifestListed = manifestListed || name == kOdtPackageManifestName;
        entries.Add(name);
    }
    if (!manifestListed)
        entries.Add(kOdtPackageManifestName);

    qmSafeOutputFile file(archivePath);
    if (!file.IsOk())
        return false;
    bool ok = true;
    {
        // The zip stream never meets a failed write (one left in an entry by a full disk crashed in its
        // destructor): after one, the rest goes nowhere and nothing is committed.
        wxZipOutputStream zip(file.GetArchiveStream(), -1, wxConvUTF8);
        // OpenDocument wants this entry first and uncompressed, so that the file type can be read
        // near the start of the archive without unpacking.
        if (!OdtPackagePutStored(zip, wxS("mimetype"), kOdtPackageMimetype, sizeof(kOdtPackageMimetype) - 1))
            ok = false;
        const wxString manifest = OdtPackageManifestFor(entries);
        for (size_t i = 0; i < files.size() && ok && !file.WriteFailed(); ++i)
        {
            // Must follow the same naming rule as the first pass, or the manifest would name
            // entries that the archive doesn't hold.
            const wxString name = i < names.size() ? names[i] : files[i].AfterLast('/');
            if (name == wxS("mimetype"))
                continue;
            // The computed manifest is stored in the listed position; the file given for it is not
            // read.
            if (name == kOdtPackageManifestName)
            {
                ok = OdtPackagePutText(zip, name, manifest);
                continue;
            }
            // The source is checked before its entry is opened, so a missing file or a folder
            // leaves no empty entry. The error names the source only if the output is still sound;
            // a failed write to the archive is reported once, after the loop.
            if ((!qmfs::IsRegularFile(files[i]) || !zip.PutNextEntry(name, wxDateTime::Now()) ||
                 !wxCopyFileToStream(zip, files[i])) &&
                !file.WriteFailed())
            {
                wxLogError(_("Could not add %s to archive."), files[i]);
                ok = false;
            }
        }
        if (ok && !manifestListed)
            ok = OdtPackagePutText(zip, kOdtPackageManifestName, manifest);
        // Closing writes the archive's central directory, without which it can't be read, so a
        // failure here counts like a failed entry.
        if (!zip.Close())
            ok = false;
    }
    if (file.WriteFailed())
    {
        wxLogError(_("Could not write to %s: %s"), archivePath, file.GetWriteProblem());
        return false;
    }
    // Nothing replaces the old archive unless every entry went in.
    return ok && file.Commit();
}

// Builds the parts in a private folder, zips them and deletes the folder. The order matters: the
// body is saved first, and only then are the content header, the styles, and the lists of pictures
// and objects used. False means failure or a cancelled save, and the latter logs no error here.
bool wxRichTextODTHandler::SavePackage(wxRichTextBuffer* buffer, const wxString& archivePath)
{
    // Each save starts with no automatic styles and with the picture count at zero, so nothing
    // carries over from an earlier one.
    wxGetODTAutomaticStyleRegistry().Clear();
    SetPictureCounter(0);
    const wxString folder = wxODTMakePrivateFolder();
    if (folder.empty())
    {
        if (m_progress)
            m_progress->Close();
        wxLogError(_("Sorry, could not find a temporary directory for writing ODT file."));
        return false;
    }
    const wxString picturesFolder = qmfs::Join(folder, wxS("Pictures"));
    const wxString metaInf = qmfs::Join(folder, wxS("META-INF"));
    wxMkdir(picturesFolder, 0700);
    wxMkdir(metaInf, 0700);
    // A pictures folder set by the caller is used and kept. Otherwise the temporary one is used,
    // and the member is cleared again at the end, since that folder is deleted.
    const bool ownPicturesFolder = m_picturesFolder.empty();
    if (ownPicturesFolder)
        m_picturesFolder = picturesFolder;
    // Without this default the generator element would be left out, as WriteMetaXml skips empty
    // fields.
    if (m_documentProperties.m_generator.empty())
        m_documentProperties.m_generator = wxS("wxWidgets");

    // The package is written from copies, so that the document and its sheet stay as they were.
    std::unique_ptr<wxRichTextStyleSheet> sheet(buffer->GetStyleSheet() ? new wxRichTextStyleSheet(*buffer->GetStyleSheet())
                                                                       : nullptr);
    wxRichTextBuffer copy;
    copy.Copy(*buffer);
    // Replaces whatever sheet came over with Copy. The sheet is declared before the buffer and so
    // outlives it; it is null when the document has none.
    copy.SetStyleSheet(sheet.get());

    const wxString content = qmfs::Join(folder, wxS("content.xml"));
    const wxString styles = qmfs::Join(folder, wxS("styles.xml"));
    const wxString meta = qmfs::Join(folder, wxS("meta.xml"));
    const wxString settings = qmfs::Join(folder, wxS("settings.xml"));
    const wxString manifest = qmfs::Join(metaInf, wxS("manifest.xml"));
    const wxString mimetype = qmfs::Join(folder, wxS("mimetype"));

    bool ok = WriteMimetypeFile(mimetype) && WriteManifestXml(manifest) && WriteMetaXml(meta, m_documentProperties) &&
              WriteSettingsXml(settings);
    bool cancelled = false;
    if (ok)
    {
        wxODTPartText body;
        // A false result is treated as a cancel, not as an error.
        cancelled = !DoSaveFile(&copy, body.Bytes());
        if (!cancelled)
        {
            WriteContentXmlFooter(body.Text());
            wxODTPartText head;
            WriteContentXmlHeader(head.Text(), sheet.get(), wxS("UTF-8"));
            // The body's bytes are appended straight to the memory behind this text stream, so the
            // header text has to be there first.
            head.Text().Flush();
            ok = body.CopyTo(head.Bytes()) && head.SaveTo(content);
        }
    }
    ok = ok && !cancelled && WriteStylesXml(styles, sheet.get(), m_documentProperties, true);
    if (ok)
    {
        wxArrayString files, names;
        // The mimetype is listed for completeness only; ZipFiles passes over it and writes its own
        // entry.
        const std::pair<wxString, const wxChar*> parts[] = {
            {content, wxS("content.xml")}, {meta, wxS("meta.xml")}, {settings, wxS("settings.xml")},
            {styles, wxS("styles.xml")},   {manifest, wxS("META-INF/manifest.xml")}, {mimetype, wxS("mimetype")}};
        for (const auto& part : parts)
        {
            files.Add(part.first);
            names.Add(part.second);
        }
        for (const wxString& picture : m_pictureFiles)
        {
            files.Add(picture);
            names.Add(wxS("Pictures/") + wxFileName(picture).GetFullName());
        }
        for (size_t i = 0; i < m_objectFiles.size(); ++i)
        {
            files.Add(m_objectFiles[i]);
            // Objects are numbered from one: m_objectFiles[0] is stored as "Object1/content.xml",
            // the form that the manifest recognises as a formula.
            names.Add(wxString::Format(wxS("Object%d/content.xml"), static_cast<int>(i) + 1));
        }
        ok = ZipFiles(archivePath, files, names);
    }

    // From here on the clean-up runs on success, failure and cancel alike, so new early returns
    // belong after the folder has been removed.
    copy.SetStyleSheet(nullptr);
    RemoveAutomaticStyles(sheet.get());
    if (ownPicturesFolder)
        m_picturesFolder.clear();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    if (cancelled)
        return false;
    if (!ok)
    {
        // The progress window, if there is one, is closed before the error is logged.
        if (m_progress)
            m_progress->Close();
        wxLogError(_("Could not write to OpenDocument file."));
        return false;
    }
    return true;
}
