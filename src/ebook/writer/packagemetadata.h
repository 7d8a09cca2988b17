// The Dublin Core section of the package document: the defaults an element falls back on, the
// preparation of the package writer's metadata copy for EPUB 2, EPUB 3 or a talking book, and the
// rendering of one element as package-document XML.
//
// Defaults and metadata hold plain text; the formatter escapes every text once, where it writes it.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class ebBasicInfo;
class ebEpubOptions;
class ebMetadataElement;

// The texts used where an instance's own text is empty (plain, not escaped).
struct ebMetadataDefaults
{
    wxString title;
    wxString creator;
    wxString contributor;
    wxString language;
    wxString identifier;
    wxString subject;
    wxString description;
    wxString source;
    wxString relation;
    wxString publisher;
    wxString date;
    wxString rights;
    wxString format;
};

// Read before the metadata is prepared; today is the date a book without one is given.
ebMetadataDefaults ebComputeMetadataDefaults(const ebBasicInfo& info, const wxDateTime& today);

// Prepares the package writer's copy of the metadata for the form the options choose and returns the
// id of the unique identifier ("BookId" when no identifier instance has one).
wxString ebPrepareMetadataForPackage(ebBasicInfo& info, const ebEpubOptions& options,
                                     const ebMetadataDefaults& defaults);

// The text of the identifier that the package document names as its unique identifier, as that
// document writes it (prepared for the options' form, placeholders resolved, the default when empty).
wxString ebGetPackageUniqueIdentifier(const ebBasicInfo& info, const ebEpubOptions& options,
                                      const wxDateTime& today);

// Identifier instances with an "opf:scheme" lose it; ISBN, EAN and UUID texts become URNs with an
// "identifier-type" refinement. A second run changes nothing.
void ebConvertIdentifiersForEpub3(ebMetadataElement& identifier);

// One line per written instance, each followed for EPUB 3 by its refinement lines; empty for an element
// without a tag. Without options the EPUB 2 form is written.
wxString ebFormatMetadataElement(const ebMetadataElement& element, const wxString& indent,
                                 const wxString& defaultValue, const ebBasicInfo* metadata,
                                 const ebEpubOptions* options);

// The Dublin Core elements in the order of the options' form, each at an indent of eight blanks.
wxString ebFormatDublinCoreSection(const ebBasicInfo& info, const ebEpubOptions& options,
                                   const ebMetadataDefaults& defaults);
