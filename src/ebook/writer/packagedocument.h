// Manifest ids and media types of the package document's items.
#pragma once

#include <wx/string.h>

// The id a file of the package gets in the manifest: "toc" for the semantic type "toc", else the file
// name without folders and without characters an XML id cannot hold, its extension appended
// ("Text/Chapter 1.xhtml" gives "Chapter1_xhtml"), "backcover" for the type "other.back-cover".
wxString ebMakeManifestId(const wxString& path, const wxString& semanticType);

// The media type of a package entry by its lower-cased extension; empty for a file that gets no item.
wxString ebGetManifestMediaType(const wxString& path);
