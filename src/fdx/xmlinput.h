// Parsing Final Draft XML from a stream of untrusted bytes, within bounds.
//
// The input is read up to a size cap (far above any real script), its element nesting is checked before
// any tree is built (building and freeing the tree recurse), and documents that declare a DTD are refused,
// so neither external entities nor entity expansion come into play. White space between and inside
// elements is kept: runs holding only a space separate styled words, and the readers skip the white space
// between elements themselves.
#pragma once

#include <cstddef>

class wxInputStream;
class wxXmlDocument;

// Real feature scripts are under 2 MiB.
constexpr size_t FDX_MAX_INPUT_BYTES = 32u * 1024u * 1024u;
// Real files nest under 12 levels.
constexpr int FDX_MAX_ELEMENT_DEPTH = 64;

// Parses the stream into the document. False, with one line in the log, for input over the size cap,
// nested too deeply, declaring a DTD or not well-formed; the document then holds no tree.
bool FDXParseXml(wxInputStream& stream, wxXmlDocument& document);
// The same for bytes in memory.
bool FDXParseXmlBytes(const char* data, size_t size, wxXmlDocument& document);
