// Readers that bring an existing e-book's page titles and navigation back into the generator's book:
// titles cut out of HTML source, the NCX's navPoints and the navigation document's lists as navigation
// maps, and the titles and levels those maps give the content files. They keep no state and report
// nothing; a document that does not load leaves the maps as they were.
#pragma once

#include <wx/string.h>

#include <memory>

class wxInputStream;
class wxXmlDocument;
class wxXmlNode;
class ebFileLocations;
class ebNavMap;
class ebNavMapArray;

// Loads XML from a stream of at most the readers' size limit whose elements nest at most a few hundred
// deep (a deeper tree would exhaust the stack when it is freed); null otherwise.
std::unique_ptr<wxXmlDocument> ebLoadBoundedXml(wxInputStream& stream);

// The text of the first element of the tag (start tag found ignoring case, its attributes skipped),
// markup removed; empty when there is none. found receives the start tag's index or -1.
wxString ebGetElementPlainText(const wxString& html, const wxString& tag, int* found = nullptr);
// The same with the markup kept.
wxString ebGetElementText(const wxString& html, const wxString& tag, int* found = nullptr);
// The page title as plain text: "title", or the first of h1 to h4 when that is empty or "$title" (the
// headings first with the flag); entities decoded, line breaks and non-breaking spaces as blanks, runs of
// blanks reduced. Empty for an unreadable file.
wxString ebGetHtmlTitle(const wxString& path, bool headingsFirst);

// Appends the entries of the lists under the node to the map; true.
bool ebReadNavList(const wxString& navPath, const wxString& packagePath, const wxXmlNode* node, int level,
                   ebNavMap& map);
// The first item whose target (without its fragment) names the file, or -1.
int ebFindNavItemByHref(const ebNavMap& map, const wxString& fileName);
// Titles and levels from the table of contents, else from the page list ("Page" and its title, or
// "Cover" for the cover image). True.
bool ebApplyNavigationLabels(ebFileLocations& locations, const ebNavMap& tableOfContents, const ebNavMap* pageList);
// A navPoint and its descendants in document order; true.
bool ebReadNavPoint(const wxString& ncxPath, const wxString& packagePath, const wxXmlNode* node, ebNavMap& map,
                    int level);
// The src relative to the package folder, with "/": only "." and ".." are resolved, never variables or
// "~" of the imported file.
wxString ebResolveNavHref(const wxString& src, const wxString& ncxFolder, const wxString& packageFolder);
// The NCX's navMap into the map; true.
bool ebLoadNcxNavMap(const wxString& ncxPath, const wxString& packagePath, ebNavMap& map);
// The nav elements of a navigation document, one map each; false when the file does not load.
bool ebLoadNavDocument(const wxString& path, const wxString& packagePath, ebNavMapArray& maps);
bool ebCollectNavElements(const wxString& path, const wxString& packagePath, const wxXmlNode* node,
                          ebNavMapArray& maps);
bool ebReadNavElement(const wxString& path, const wxString& packagePath, const wxXmlNode* nav, ebNavMap& map);
