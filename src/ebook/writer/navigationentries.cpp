/*
 * Picks the book files that get an entry in a built contents list, and finds a file's position
 * from a link path. The entries point into the file list and the index stores positions in it, so
 * both hold only while that list stays unchanged.
 */
#include "ebook/writer/navigationentries.h"

#include "ebook/model/filelocations.h"
#include "ebook/model/htmlfile.h"
#include "foundation/files/paths.h"

std::vector<ebFileNavEntry> ebCollectFileNavEntries(const ebFileLocations& locations, const ebEpubOptions& options,
                                                    const wxArrayString& generatedSources)
{
    wxArrayString generatedNames;
    for (const wxString& source : generatedSources)
        generatedNames.Add(source.BeforeFirst('#'));
    std::vector<ebFileNavEntry> entries;
    const ebHtmlFileArray& files = locations.GetFiles();
    wxString nextSource;
    // Walking backwards gives every heading entry the next named file's source in one pass.
    std::vector<wxString> sources(files.GetCount());
    // For a heading, a.xhtml and a last heading, the first heading gets a.xhtml. The last has no
    // file after it, so its source stays empty and it is skipped below.
    for (size_t i = files.GetCount(); i-- > 0;)
    {
        if (!files[i].GetFileName().empty())
            nextSource = wxNormalisePath(files[i].GetOutputName(locations, options));
        sources[i] = nextSource;
    }
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const ebHtmlFile& file = files[i];
        const bool heading = file.GetFileName().empty();
        const wxString& source = sources[i];
        if (source.empty() || !(file.IsHtml() || file.IsText() || heading) || !file.GetShowInNavigation())
            continue;
        const wxString& type = file.GetGuideType();
        // Headings are exempt, so one may lead to a page that already has its own entry.
        if (!heading && (generatedNames.Index(source, true) != wxNOT_FOUND || type == wxS("cover") ||
                         type == wxS("title-page") || type == wxS("toc")))
            continue;
        entries.push_back({&file, source, heading});
    }
    return entries;
}

ebFileHrefIndex::ebFileHrefIndex(const ebFileLocations& locations) : m_locations(locations)
{
    const ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
        m_byPath.emplace(wxNormalisePath(files[i].GetRelativePath(locations)), static_cast<int>(i));
}

int ebFileHrefIndex::Find(const wxString& path) const
{
    // The path is brought into the form used for the keys before the search; -1 means that no file
    // matches.
    const auto found = m_byPath.find(m_locations.MakeOutputLookupName(path));
    return found == m_byPath.end() ? -1 : found->second;
}
