// Fonts that an EPUB stores obfuscated, as its "META-INF/encryption.xml" declares them, and the way back
// to the real font, so that an imported book holds fonts a reader and the generator can use.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>

// A name inside the book taken lexically ("\\" read as "/", "." and ".." resolved within it); empty when
// the name is absolute, a URL, or climbs out of the folder it is relative to.
wxString ebBookInsideName(const wxString& name);

// The algorithm identifiers of the two font obfuscations in use.
extern const char* const ebIdpfFontObfuscation;
extern const char* const ebAdobeFontObfuscation;

// The algorithm of every file the encryption document names, by the file's path inside the container
// ("/" separated, percent escapes resolved, "." and ".." taken lexically; a path that climbs out is left
// out). False, with nothing added, when the document cannot be read.
bool ebReadEncryptionDocument(const wxString& path, std::map<wxString, wxString>& algorithms);

// The identifier texts of the package document: the one its unique-identifier attribute names first,
// then the others in document order. Empty when the document cannot be read.
wxArrayString ebReadPackageIdentifiers(const wxString& packagePath);

// Outcome of undoing a font's obfuscation.
enum class ebFontUnobfuscation
{
    Restored,     // the target holds the real font
    NotObfuscated, // the source already was a readable font; the target holds it unchanged
    Unknown,      // an algorithm this reader does not undo (real encryption); nothing written
    Failed        // no key gives a font, the source could not be read or the target not written
};

// Writes the font of the source to the target with the obfuscation of the algorithm undone. IDPF: the
// first 1040 bytes combined with the SHA-1 digest of the unique identifier (the first identifier) less
// its blanks, tabs and line ends; Adobe: the first 1024 bytes combined with the 16 bytes of the first
// identifier that is a UUID. Where another identifier of the book gives a font and the rule's one does
// not (a producer that keyed with it), that one is taken. A result that does not begin as a font does
// (TrueType, OpenType, collection, WOFF) is refused: Failed, nothing written.
ebFontUnobfuscation ebUnobfuscateFont(const wxString& sourcePath, const wxString& targetPath,
                                      const wxString& algorithm, const wxArrayString& identifiers);
