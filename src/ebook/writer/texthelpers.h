// Small text and path functions shared by the page, package and navigation writers of the e-book
// library, and the tables of EPUB 2 guide types and EPUB 3 semantic types.
//
// The model holds plain text; writers escape a text exactly once, when they put it into XML.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Escapes "&" (first), "<", ">" and the double quote in place; apostrophes stay. Every text is escaped,
// also one that already holds entities: "&lt;" becomes "&amp;lt;".
void ebEscapeXml(wxString& text);
// An escaped copy.
wxString ebEscapedXml(const wxString& text);
// "h3" for 3.
wxString ebHeadingTag(int level);
// The first position of part in text ignoring letter case, or -1 (also for an empty text).
int ebFindNoCase(const wxString& text, const wxString& part);
// The text without markup (from each "<" to the next ">"), then "&", "<" and ">" escaped.
wxString ebStripTags(const wxString& text);
// Without blanks, tabs, line feeds and carriage returns.
wxString ebRemoveWhitespace(const wxString& text);
// Each item without white space, the items joined with single blanks.
wxString ebJoinWithoutWhitespace(const wxArrayString& items);
// The text after count times width blanks (none for a count of 0 or less).
wxString ebIndent(const wxString& text, int count, int width);
// Hours, minutes and seconds with milliseconds: 3725.5 gives "1:02:05.500".
wxString ebFormatClockValue(double seconds);
// Family name first: "Jane Ann Doe" gives "Doe, Jane Ann"; a name without a blank gives "".
wxString ebMakeFileAsName(const wxString& name);
// The link target with its part after "#" made a valid identifier:
// "chapter1.xhtml#1 Intro & more" gives "chapter1.xhtml#a_1_Intro___more".
wxString ebMakeLinkFragmentId(const wxString& target);
wxString ebCopyString(const wxString& text);

// The semantic-type tables, filled once by ebBuildSemanticTypeTables (nothing happens when they are
// already filled) and emptied by ebClearSemanticTypeTables.
extern wxArrayString ebGuideTypes;
extern wxArrayString ebEpubTypes;
// Two parallel columns: an EPUB 2 guide type and its EPUB 3 name.
struct ebSemanticTypeEquivalentColumns
{
    wxArrayString guideTypes;
    wxArrayString epubTypes;
};
extern ebSemanticTypeEquivalentColumns ebSemanticTypeEquivalents;
void ebBuildSemanticTypeTables();
void ebClearSemanticTypeTables();
// The type in the vocabulary of that EPUB version (2, or 3 and later), or empty when it has none there.
wxString ebConvertSemanticType(const wxString& type, int epubVersion);

// The path relative to the folder with "/" ("\" reads as "/"): a relative path as it stands, a path
// outside the folder (or on another drive) only by its last component.
wxString ebMakeRelativePath(const wxString& path, const wxString& folder);
// True when the target holds a copy of the source afterwards, or both name the same file (the same path,
// or the same device and inode), in which case nothing is copied. Makes the target's folder when needed.
bool ebCopyFileIfDifferent(const wxString& source, const wxString& target);
// Appends the files directly in the folder whose lower-cased extension, between semicolons (";jpg;"),
// occurs in the extension text; with recurse, also those of every subfolder except the skipped folder
// (made absolute against the base folder when relative). Names come in sorted order per folder, and a
// folder reached twice through links is searched once. True.
bool ebFindFiles(wxArrayString& files, const wxString& baseFolder, const wxString& folder,
                 const wxString& skippedFolder, const wxString& extensions, bool recurse);
bool ebFindFilesInFolder(wxArrayString& files, const wxString& folder, const wxString& skippedFolder,
                         const wxString& extensions, bool recurse);
