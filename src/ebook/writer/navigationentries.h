// The entries that the NCX and the navigation document make from the content files when the book has
// no navigation map of its own.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class ebEpubOptions;
class ebFileLocations;
class ebHtmlFile;

struct ebFileNavEntry
{
    const ebHtmlFile* file = nullptr;
    // The output name with "/"; a heading entry (a file without a name) takes the next named file's.
    wxString source;
    bool heading = false;
};

// The HTML and text files and heading entries shown in navigation, without the files that a generated
// entry already stands for (by name, or by the guide types "cover", "title-page" and "toc").
std::vector<ebFileNavEntry> ebCollectFileNavEntries(const ebFileLocations& locations, const ebEpubOptions& options,
                                                    const wxArrayString& generatedSources);

// Content files by their project-relative path with "/", built once per document so that looking up the
// file of every list item is not quadratic. Find answers as ebFileLocations::FindFileByHref.
class ebFileHrefIndex
{
public:
    explicit ebFileHrefIndex(const ebFileLocations& locations);
    int Find(const wxString& path) const;

private:
    const ebFileLocations& m_locations;
    std::unordered_map<wxString, int> m_byPath;
};
