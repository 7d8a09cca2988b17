/*
 * Resolves the paths of one book project and finds its content files by guide type, output name or
 * relative path. Both path searches bring the wanted path and each file's own name into the same
 * normalised form before comparing. The first match wins, and a miss gives -1 or null. Absolute
 * paths are cut down against the project folder, so it has to be set before they are looked up.
 */
#include "ebook/model/filelocations.h"

#include "ebook/model/epuboptions.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/paths.h"

void ebFileLocations::CopyFrom(const ebFileLocations& other, bool leaveOutFiles)
{
    if (this == &other)
        return;
    m_projectFolder = other.m_projectFolder;
    m_workingFolder = other.m_workingFolder;
    m_contentFolder = other.m_contentFolder;
    m_outputFile = other.m_outputFile;
    m_styleSheet = other.m_styleSheet;
    m_coverImage = other.m_coverImage;
    m_packageFile = other.m_packageFile;
    // When the files are left out, the record keeps its own list, which from now on is resolved
    // against the folders just copied.
    if (!leaveOutFiles)
        m_files = other.m_files;
}

bool ebFileLocations::operator==(const ebFileLocations& other) const
{
    return m_projectFolder == other.m_projectFolder && m_workingFolder == other.m_workingFolder &&
           m_contentFolder == other.m_contentFolder && m_outputFile == other.m_outputFile &&
           m_styleSheet == other.m_styleSheet && m_coverImage == other.m_coverImage &&
           m_packageFile == other.m_packageFile && m_files.ElementsEqual(other.m_files);
}

wxString ebFileLocations::MakeAbsolute(const wxString& path) const
{
    const wxString normalised = wxNormalisePath(path);
    // An empty path leaves here too, so "no file" isn't joined to the project folder.
    if (normalised.empty() || wxIsAbsolutePathNormalised(normalised))
        return normalised;
    return wxJoinPath(wxNormalisePath(m_projectFolder), normalised, wxS("/"));
}

ebHtmlFile* ebFileLocations::FindFileByGuideType(const wxString& guideType)
{
    for (size_t i = 0; i < m_files.GetCount(); ++i)
        if (m_files[i].GetGuideType() == guideType)
            return &m_files[i];
    return nullptr;
}

const ebHtmlFile* ebFileLocations::FindFileByGuideType(const wxString& guideType) const
{
    // The cast only shares the search loop; the other overload changes nothing, and the result
    // becomes const again on return.
    return const_cast<ebFileLocations*>(this)->FindFileByGuideType(guideType);
}

wxString ebFileLocations::MakeOutputLookupName(const wxString& path) const
{
    wxString name = wxNormalisePath(path);
    // The files' names are relative, so an absolute path could not match before this step.
    if (wxIsAbsolutePathNormalised(name))
        name = ebMakeRelativePath(name, m_projectFolder);
    return name;
}

int ebFileLocations::FindFileByOutputName(const wxString& path, const ebEpubOptions& options) const
{
    const wxString name = MakeOutputLookupName(path);
    for (size_t i = 0; i < m_files.GetCount(); ++i)
        if (wxNormalisePath(m_files[i].GetOutputName(*this, options)) == name)
            return static_cast<int>(i);
    return -1;
}

int ebFileLocations::FindFileByHref(const wxString& path) const
{
    const wxString name = MakeOutputLookupName(path);
    for (size_t i = 0; i < m_files.GetCount(); ++i)
        if (wxNormalisePath(m_files[i].GetRelativePath(*this)) == name)
            return static_cast<int>(i);
    return -1;
}

ebGeneratedContentInfo::ebGeneratedContentInfo(const ebEpubOptions& options)
{
    wxString extension = options.GetHtmlFileExtension().Lower();
    // The default extension gives "TableOfContents.xhtml"; a cleared one gives
    // "TableOfContents.html".
    if (extension.empty())
        extension = wxS("html");
    m_contentsPageFileName = wxS("TableOfContents.") + extension;
    m_contentsPageTitle = wxS("Table of Contents");
    m_coverPageFileName = wxS("CoverPage.") + extension;
    m_coverPageTitle = wxS("Cover Page");
    m_titlePageFileName = wxS("TitlePage.") + extension;
    // Always XML, so the HTML extension doesn't apply.
    m_pageMapFileName = wxS("pageMap.xml");
}
