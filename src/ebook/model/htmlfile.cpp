/*
 * Sorts a book's files by extension and works out the path and name each page is written under.
 * The answers are computed on each call from the stored file name, the resource flag and the
 * options, and nothing is cached. GetOutputPath and GetOutputName follow the same rule, replacing
 * the extension with GetPageExtension unless IsHtml accepts the file, so a page's path and its
 * name in the package stay in step.
 */
#include "ebook/model/htmlfile.h"

#include "ebook/model/epuboptions.h"
#include "ebook/model/filelocations.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "images/imageblock.h"

namespace
{
wxString HtmlFileExtensionLower(const wxString& path)
{
    return wxGetFileExtension(wxNormalisePath(path)).Lower();
}

// Cuts the extension with its dot (nothing when there is none) and appends the new one.
wxString HtmlFileWithExtension(const wxString& path, const wxString& extension)
{
    wxString result = path;
    // Works on its argument in place, which is why the path is copied first.
    wxRemoveFileExtension(result);
    return result + wxS(".") + extension;
}
} // namespace

bool ebHtmlFile::operator==(const ebHtmlFile& other) const
{
    // A new field has to be added here as well, or two files that differ in it alone compare
    // equal.
    return m_fileName == other.m_fileName && m_guideType == other.m_guideType &&
           m_manifestProperties == other.m_manifestProperties && m_title == other.m_title &&
           m_spareText == other.m_spareText && m_mediaType == other.m_mediaType &&
           m_spineProperties == other.m_spineProperties && m_mediaOverlay == other.m_mediaOverlay &&
           m_manifestId == other.m_manifestId && m_duration == other.m_duration &&
           m_showInContentsPage == other.m_showInContentsPage && m_showInNavigation == other.m_showInNavigation &&
           m_linear == other.m_linear && m_scripted == other.m_scripted && m_svg == other.m_svg &&
           m_mathml == other.m_mathml && m_remoteResources == other.m_remoteResources &&
           m_fixedLayoutPage == other.m_fixedLayoutPage && m_resource == other.m_resource &&
           m_level == other.m_level && m_obfuscation == other.m_obfuscation;
}

bool ebHtmlFile::IsHtml() const
{
    // The output methods build on this answer, so a resource named "notes.xhtml" gets the page
    // extension too, "notes.html" when that is "html".
    if (m_resource)
        return false;
    const wxString extension = HtmlFileExtensionLower(m_fileName);
    return extension == wxS("html") || extension == wxS("htm") || extension == wxS("xml") ||
           extension == wxS("xhtml");
}

bool ebHtmlFile::IsText() const
{
    return !m_resource && HtmlFileExtensionLower(m_fileName) == wxS("txt");
}

bool ebHtmlFile::IsXpgtFile() const
{
    // The resource flag plays no part here or in IsImage, unlike in IsHtml and IsText.
    return HtmlFileExtensionLower(m_fileName) == wxS("xpgt");
}

bool ebHtmlFile::IsImage() const
{
    return wxImageBlock::DetermineImageType(wxNormalisePath(m_fileName)) != -1;
}

wxString ebHtmlFile::GetPageExtension(const ebEpubOptions& options)
{
    const wxString extension = options.GetHtmlFileExtension().Lower();
    if (extension.empty() || extension == wxS("txt"))
        return wxS("html");
    return extension;
}

wxString ebHtmlFile::GetFullPath(const ebFileLocations& locations) const
{
    return locations.MakeAbsolute(m_fileName);
}

wxString ebHtmlFile::GetOutputPath(const ebFileLocations& locations, const ebEpubOptions& options) const
{
    wxString path = wxNormalisePath(m_fileName);
    // An HTML file keeps the extension it has, even when the options name another one; "ch1.txt"
    // becomes "ch1.html" when the page extension is "html".
    if (!IsHtml())
        path = HtmlFileWithExtension(path, GetPageExtension(options));
    return locations.MakeAbsolute(path);
}

wxString ebHtmlFile::GetRelativePath(const ebFileLocations& locations) const
{
    return ebMakeRelativePath(m_fileName, locations.GetProjectFolder());
}

wxString ebHtmlFile::GetOutputName(const ebFileLocations& locations, const ebEpubOptions& options) const
{
    wxString name = GetRelativePath(locations);
    if (!IsHtml())
        name = HtmlFileWithExtension(name, GetPageExtension(options));
    return name;
}
