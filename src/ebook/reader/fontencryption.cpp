#include "ebook/reader/fontencryption.h"

#include "ebook/model/filelocations.h"
#include "ebook/reader/navreaders.h"
#include "ebook/writer/sha1.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

const char* const ebIdpfFontObfuscation = "http://www.idpf.org/2008/embedding";
const char* const ebAdobeFontObfuscation = "http://ns.adobe.com/pdf/enc#RC";

namespace
{
// Fonts are read whole; no font of a book comes near this.
const size_t kFontEncryptionMaxBytes = 64 * 1024 * 1024;

// The name without its namespace prefix: documents bind the encryption namespace to any prefix.
wxString FontEncryptionLocalName(const wxXmlNode* node)
{
    // AfterLast gives the whole name when it has no colon, so "enc:CipherData" and "CipherData"
    // compare equal.
    return node->GetName().AfterLast(':');
}

// A null parent gives null, which lets lookups be chained without testing each step.
const wxXmlNode* FontEncryptionChild(const wxXmlNode* node, const wxString& localName)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && FontEncryptionLocalName(child) == localName)
            return child;
    return nullptr;
}

std::unique_ptr<wxXmlDocument> FontEncryptionLoad(const wxString& path)
{
    wxLogNull quiet;
    if (!wxFileExists(path))
        return nullptr;
    wxFFileInputStream in(path);
    return in.IsOk() ? ebLoadBoundedXml(in) : nullptr;
}

bool FontEncryptionIsFont(const std::string& bytes)
{
    // The comparison below reads four bytes, so anything shorter must be turned away first.
    if (bytes.size() < 4)
        return false;
    // The entries have no terminating zero and the first one contains zeros, so they can only be
    // compared with memcmp, not as C strings.
    static const char signatures[][4] = {{'\0', '\x01', '\0', '\0'}, {'O', 'T', 'T', 'O'}, {'t', 'r', 'u', 'e'},
                                         {'t', 'y', 'p', '1'},       {'t', 't', 'c', 'f'}, {'w', 'O', 'F', 'F'},
                                         {'w', 'O', 'F', '2'}};
    for (const auto& signature : signatures)
        if (std::memcmp(bytes.data(), signature, 4) == 0)
            return true;
    return false;
}

// The 16 bytes of a UUID written as text ("urn:uuid:" in front and hyphens allowed); empty when the text
// is no UUID.
std::string FontEncryptionUuidBytes(const wxString& identifier)
{
    wxString text = ebRemoveWhitespace(identifier).Lower();
    // The text is already lower case here, so "URN:UUID:" matches too; 9 is the length of the
    // prefix.
    if (text.StartsWith(wxS("urn:uuid:")))
        text = text.Mid(9);
    text.Replace(wxS("-"), wxEmptyString);
    // Two hex digits make one byte, so 16 bytes need exactly 32 digits once the hyphens are gone.
    if (text.length() != 32)
        return std::string();
    std::string bytes;
    for (size_t i = 0; i < 32; i += 2)
    {
        long value = 0;
        // ToLong alone would accept a sign, as in "+5", so both characters are also tested as hex
        // digits.
        if (!text.Mid(i, 2).ToLong(&value, 16) || !wxIsxdigit(text[i]) || !wxIsxdigit(text[i + 1]))
            return std::string();
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The key the algorithm derives from the identifier, and how many leading bytes it covers; an empty
// key when the identifier gives none.
std::string FontEncryptionKey(const wxString& algorithm, const wxString& identifier, size_t& covered)
{
    if (algorithm == ebIdpfFontObfuscation)
    {
        covered = 1040;
        // The digest is taken over the UTF-8 bytes, so a blank or line end left inside the
        // identifier would change the whole key.
        const std::string utf8 = ebRemoveWhitespace(identifier).utf8_string();
        unsigned char digest[21];
        ebSha1Digest(digest, reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
        // A SHA-1 digest is 20 bytes long, so the last byte of the buffer stays out of the key.
        // This branch always returns a key, whatever the identifier looks like.
        return std::string(reinterpret_cast<const char*>(digest), 20);
    }
    covered = 1024;
    return FontEncryptionUuidBytes(identifier);
}

// XOR with the repeating key undoes itself, so the same step scrambles and restores. With a
// 16-byte key, byte 17 is combined with key[1]. The key must not be empty, since its size is the
// divisor; a font shorter than the covered range is processed to its end.
std::string FontEncryptionApply(std::string bytes, const std::string& key, size_t covered)
{
    for (size_t i = 0; i < covered && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    return bytes;
}
} // namespace

bool ebReadEncryptionDocument(const wxString& path, std::map<wxString, wxString>& algorithms)
{
    const std::unique_ptr<wxXmlDocument> document = FontEncryptionLoad(path);
    if (!document || !document->GetRoot())
        return false;
    for (const wxXmlNode* data = document->GetRoot()->GetChildren(); data; data = data->GetNext())
    {
        if (data->GetType() != wxXML_ELEMENT_NODE || FontEncryptionLocalName(data) != wxS("EncryptedData"))
            continue;
        const wxXmlNode* method = FontEncryptionChild(data, wxS("EncryptionMethod"));
        const wxXmlNode* reference = FontEncryptionChild(FontEncryptionChild(data, wxS("CipherData")),
                                                         wxS("CipherReference"));
        if (!reference)
            continue;
        const wxString uri = reference->GetAttribute(wxS("URI"), wxEmptyString);
        // The URI as written and with its escapes resolved: a package names the file either way.
        for (const wxString& form : {uri, wxUnescapeFileUrl(uri)})
        {
            // "fonts/a%20b.otf" is entered under that name and as "fonts/a b.otf". A later entry
            // for the same path replaces the earlier one.
            const wxString inside = ebBookInsideName(form);
            if (!inside.empty())
                algorithms[inside] = method ? method->GetAttribute(wxS("Algorithm"), wxEmptyString) : wxString();
        }
    }
    return true;
}

wxArrayString ebReadPackageIdentifiers(const wxString& packagePath)
{
    wxArrayString identifiers;
    const std::unique_ptr<wxXmlDocument> document = FontEncryptionLoad(packagePath);
    if (!document || !document->GetRoot())
        return identifiers;
    const wxXmlNode* root = document->GetRoot();
    const wxString unique = root->GetAttribute(wxS("unique-identifier"), wxEmptyString);
    const wxXmlNode* metadata = FontEncryptionChild(root, wxS("metadata"));
    // Metadata of old packages may stand in a dc-metadata block.
    std::vector<const wxXmlNode*> blocks = {metadata, FontEncryptionChild(metadata, wxS("dc-metadata"))};
    wxString first;
    wxArrayString others;
    for (const wxXmlNode* block : blocks)
        for (const wxXmlNode* child = block ? block->GetChildren() : nullptr; child; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE || FontEncryptionLocalName(child).Lower() != wxS("identifier"))
                continue;
            const wxString text = child->GetNodeContent().Trim(true).Trim(false);
            // Only one identifier can take the first place; a second element with the same id
            // joins the others.
            if (first.empty() && !unique.empty() && child->GetAttribute(wxS("id"), wxEmptyString) == unique)
                first = text;
            else
                others.Add(text);
        }
    if (!first.empty())
        identifiers.Add(first);
    WX_APPEND_ARRAY(identifiers, others);
    return identifiers;
}

ebFontUnobfuscation ebUnobfuscateFont(const wxString& sourcePath, const wxString& targetPath,
                                      const wxString& algorithm, const wxArrayString& identifiers)
{
    if (algorithm != ebIdpfFontObfuscation && algorithm != ebAdobeFontObfuscation)
        return ebFontUnobfuscation::Unknown;
    std::string bytes;
    if (!qmReadWholeFile(sourcePath, bytes, kFontEncryptionMaxBytes))
        return ebFontUnobfuscation::Failed;

    // The rule's key first; the book's other identifiers only where it gives no font (a producer that
    // keyed with another one). A result that is no font is never taken: it would only look restored.
    std::string restored;
    ebFontUnobfuscation outcome = ebFontUnobfuscation::Failed;
    for (const wxString& identifier : identifiers)
    {
        size_t covered = 0;
        const std::string key = FontEncryptionKey(algorithm, identifier, covered);
        // For the Adobe scheme this passes over identifiers that are no UUID, such as an ISBN.
        if (key.empty())
            continue;
        // The function works on its own copy, so bytes stays as read for the next key and for the
        // check after the loop.
        std::string candidate = FontEncryptionApply(bytes, key, covered);
        if (FontEncryptionIsFont(candidate))
        {
            restored.swap(candidate);
            outcome = ebFontUnobfuscation::Restored;
            break;
        }
    }
    if (outcome != ebFontUnobfuscation::Restored)
    {
        // Declared, yet readable as it is: it was never obfuscated.
        if (!FontEncryptionIsFont(bytes))
            return ebFontUnobfuscation::Failed;
        restored = bytes;
        outcome = ebFontUnobfuscation::NotObfuscated;
    }
    wxLogNull quiet;
    // The result is not looked at here: if the folder cannot be made, opening the file below
    // fails.
    if (!wxDirExists(wxPathOnly(targetPath)))
        wxMakeFolderPath(wxPathOnly(targetPath));
    wxFFile out(targetPath, wxS("wb"));
    // Close belongs to the test because buffered data may reach the disk only then, and a full
    // disk would show up there.
    if (!out.IsOpened() || out.Write(restored.data(), restored.size()) != restored.size() || !out.Close())
        return ebFontUnobfuscation::Failed;
    return outcome;
}

wxString ebBookInsideName(const wxString& name)
{
    wxString path = name;
    // Done first, so that the tests and the tokenizer below have a single separator to deal with.
    path.Replace(wxS("\\"), wxS("/"));
    if (path.empty() || path.Contains(wxS("://")) || wxIsAbsolutePathNormalised(path))
        return wxString();
    wxArrayString parts;
    wxStringTokenizer tokens(path, wxS("/"));
    while (tokens.HasMoreTokens())
    {
        const wxString part = tokens.GetNextToken();
        // Doubled slashes yield empty parts, so "a//./b" becomes "a/b".
        if (part.empty() || part == wxS("."))
            continue;
        if (part == wxS(".."))
        {
            // There is no folder left to leave: "a/../../b" is refused, while "a/../b" gives "b".
            if (parts.empty())
                return wxString();
            parts.RemoveAt(parts.GetCount() - 1);
            continue;
        }
        parts.Add(part);
    }
    // The 0 turns off wxJoin's escape character. A path that resolves to nothing, such as "a/..",
    // gives the same empty string as a refused one.
    return wxJoin(parts, '/', 0);
}
