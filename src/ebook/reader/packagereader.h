// Readers of an existing EPUB's package document (metadata, fixed-layout settings, content files in spine
// order, cover and guide) into the generator's book, also straight out of an archive through temporary
// files. They report nothing: a document that cannot be parsed gives false, anything missing is skipped.
#pragma once

#include <wx/string.h>

#include <vector>

class wxImage;
class wxInputStream;
class wxXmlNode;
class wxImageBlock;
class EpProperties;
class ebElementTemplates;
class ebEpubWriter;
class ebMetadataElement;
class ebMetadataElementArray;

bool ebReadPackageFile(const wxString& path, ebEpubWriter& writer, wxString& coverHref, wxString& guideCoverHref);
bool ebReadPackageDocument(wxInputStream& stream, ebEpubWriter& writer, wxString& coverHref,
                           wxString& guideCoverHref);
// Replaces the element's instances by the metadata node's children of the tag; true.
bool ebReadMetadataElement(ebMetadataElement& element, const wxString& tag, const wxXmlNode* metadata);
// The first instance, in element and instance order, whose attribute of that name has the value.
EpProperties* ebFindElementInstanceByAttribute(ebMetadataElement* const* elements, size_t count,
                                               const wxString& attributeName, const wxString& value, wxString& tag);
EpProperties* ebFindElementInstanceByAttribute(const std::vector<ebMetadataElement*>& elements,
                                               const wxString& attributeName, const wxString& value, wxString& tag);
EpProperties* ebFindElementInstanceByAttribute(ebMetadataElementArray& elements, const wxString& attributeName,
                                               const wxString& value, wxString& tag);

// The element templates whose attribute aliases refinements are mapped through (none by default).
void ebSetPackageReaderTemplates(const ebElementTemplates* templates);

// Archive readers. An entry is found by its exact name, or with byExtension by the name's extension
// (x.OPF finds OEBPS/content.opf); an empty output path gets a temporary file. Entries larger than the
// reader's limit are refused.
bool ebExtractArchiveEntry(const wxString& archivePath, const wxString& name, wxString& outputPath,
                           wxString& foundEntry, bool byExtension);
bool ebExtractPackageDocument(const wxString& archivePath, wxString& outputPath, wxString& foundEntry);
bool ebReadArchivePackage(const wxString& archivePath, ebEpubWriter& writer, wxString& coverEntry);
bool ebReadArchivePackageAndNcx(const wxString& archivePath, ebEpubWriter& writer, wxString& packageEntry,
                                wxString& coverHref, wxString& guideCoverHref);
bool ebLoadArchiveImage(const wxString& archivePath, const wxString& entryName, wxImageBlock& block, wxImage& image);
