#include "ebook/writer/epubwriter.h"
#include "ebook/writer/sha1.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/safesave.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstring>

bool ebObfuscateFont(const wxString& sourcePath, const wxString& targetPath, const wxString& identifier)
{
    const wxScopedCharBuffer utf8 = identifier.utf8_str();
    // The loop below uses key[0] to key[19], the 20 bytes of a SHA-1 digest.
    unsigned char key[21];
    // The key is the digest of the identifier's bytes up to the first zero byte.
    ebSha1Digest(key, reinterpret_cast<const unsigned char*>(utf8.data()), strlen(utf8.data()));

    wxLogNull quiet;
    if (!wxFileExists(sourcePath))
        return false;
    wxFileInputStream in(sourcePath);
    if (!in.IsOk())
        return false;
    // Opening the target empties it, so the source and the target must be different files.
    wxFileOutputStream out(targetPath);
    if (!out.IsOk())
        return false;
    const wxFileOffset length = in.GetLength();
    wxFileOffset written = 0;
    // 52 passes over the 20 key bytes cover 1040 bytes. A shorter font ends the loops early: 50
    // bytes take two full passes and key[0] to key[9] of the third.
    for (int pass = 0; pass < 52 && written < length; ++pass)
        for (int i = 0; i < 20 && written < length; ++i)
        {
            // Kept as an int so that the byte 0xFF, a valid part of a font, is not taken for
            // wxEOF.
            const int byte = in.GetC();
            if (byte == wxEOF)
                return false;
            out.PutC(static_cast<char>(static_cast<unsigned char>(byte) ^ key[i]));
            ++written;
        }
    char buffer[1024];
    // The rest is copied unchanged in blocks: a font of 3000 bytes has 1040 combined with the key,
    // then 1024 and 936 copied.
    while (written < length)
    {
        const size_t wanted = static_cast<size_t>(std::min<wxFileOffset>(sizeof buffer, length - written));
        in.Read(buffer, wanted);
        const size_t got = in.LastRead();
        // The file gave less than its stated length; without this test the loop would never end.
        if (got == 0)
            return false;
        out.Write(buffer, got);
        if (out.LastWrite() != got)
            return false;
        written += static_cast<wxFileOffset>(got);
    }
    // Closed here and not by the destructor, so that a failure to close reaches the caller.
    return out.Close();
}

bool ebEpubWriter::IsFontObfuscationOn() const
{
    const wxString& option = GetOptions().GetFontObfuscation();
    return !option.empty() && option != wxS("(none)");
}

bool ebEpubWriter::WriteEncryption()
{
    const ebFileLocations& locations = GetFileLocations();
    const ebHtmlFileArray& files = locations.GetFiles();
    if (!IsFontObfuscationOn() || files.GetCount() == 0)
        return true;
    bool flagged = false;
    for (size_t i = 0; i < files.GetCount() && !flagged; ++i)
        flagged = files[i].GetObfuscation();
    // Without a flagged file the document would list nothing, so the package goes without one.
    if (!flagged)
        return true;

    const wxString metaInf = JoinPath(locations.GetWorkingFolder(), wxS("META-INF"));
    {
        wxLogNull quiet;
        if (!wxDirExists(metaInf))
            wxMkdir(metaInf, 0777);
    }
    if (!wxDirExists(metaInf))
        Log(_("Could not create META-INF folder."), 0);

    const wxString& sub = locations.GetContentFolder();
    wxString text = wxS("<?xml version=\"1.0\" ?>\n");
    text << wxS("<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
                "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\">\n");
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        if (!files[i].GetObfuscation())
            continue;
        // The name the copy step stores the font under: a font's output name would carry the page
        // extension and point at no file of the package.
        wxString uri = GetContentFileName(files[i]);
        // The URI counts from the root of the package, not from the content folder: "fonts/a.otf"
        // in the subfolder "OEBPS" becomes "OEBPS/fonts/a.otf".
        if (!sub.empty())
            uri = sub + wxS("/") + uri;
        text << wxS("    <enc:EncryptedData>\n");
        text << wxS("        <enc:EncryptionMethod Algorithm=\"http://www.idpf.org/2008/embedding\"/>\n");
        text << wxS("        <enc:CipherData>\n");
        // Escaped: a file name may hold "&".
        text << wxS("            <enc:CipherReference URI=\"") << ebEscapedXml(uri) << wxS("\"/>\n");
        text << wxS("        </enc:CipherData>\n");
        text << wxS("    </enc:EncryptedData>\n");
    }
    text << wxS("</encryption>\n");
    const wxString path = JoinPath(metaInf, wxS("encryption.xml"));
    {
        // A document that cannot be written is left out without a word.
        wxLogNull quiet;
        if (!wxSaveTextFileSafely(path, text, wxS("UTF-8"), 0, false))
            return true;
    }
    AddArchiveEntryOnce(wxS("META-INF/encryption.xml"), path);
    return true;
}
