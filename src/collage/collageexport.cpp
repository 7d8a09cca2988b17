// The collage as a picture: the JPEG beside its file, written after every save, and its part of an HTML
// export.
#include "collage/collageclipboard.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"
#include "projects/imagehelpers.h"
#include "projects/projectmanager.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <memory>

namespace
{
// The pictures of an HTML export are at most this wide or high.
constexpr int kCollageHtmlMaxSide = 500;

bool CollageExportIsOlder(const wxString& older, const wxString& newer)
{
    wxLogNull quiet;
    const wxDateTime olderTime = wxFileName(older).GetModificationTime();
    const wxDateTime newerTime = wxFileName(newer).GetModificationTime();
    return !olderTime.IsValid() || !newerTime.IsValid() || olderTime.IsEarlierThan(newerTime);
}
} // namespace

wxString qmCollageDocument::GetImageFilePath() const
{
    if (GetFilename().empty())
        return wxString();
    wxFileName path(GetFullPath());
    path.ClearExt();
    return path.GetFullPath() + wxT("-image.jpg");
}

wxArrayString qmCollageDocument::GetSideFiles() const
{
    wxArrayString files;
    const wxString picture = GetImageFilePath();
    if (!picture.empty())
        files.Add(picture);
    return files;
}

bool qmCollageDocument::WriteImageFile()
{
    const wxString path = GetImageFilePath();
    // A collage emptied since its picture was drawn has nothing to show: the old picture would show
    // what is no longer there.
    if (m_diagram && m_diagram->GetCount() == 0 && !path.empty() && wxFileExists(path))
        wxRemoveFile(path);
    wxBitmap bitmap;
    if (!m_diagram || path.empty() || m_diagram->GetCount() == 0 || !RenderDiagramToBitmap(m_diagram, bitmap, 1.0))
        return false;
    wxImage image = bitmap.ConvertToImage();
    image.SetOption(wxIMAGE_OPTION_QUALITY, 100);
    // Written beside the picture and put in its place only when whole, like the collage's own file.
    qmSafeOutputFile output(path);
    if (!output.IsOk())
        return false;
    {
        wxLogNull quiet;
        if (!image.SaveFile(output.GetStream(), wxBITMAP_TYPE_JPEG))
            return false;
    }
    return output.Commit();
}

namespace
{
bool CollageExportPictureReads(const wxString& picture)
{
    wxImage image;
    wxLogNull quiet;
    return wxFileExists(picture) && wxLoadImageFileChecked(picture, image);
}
} // namespace

bool qmCollageDocument::WriteHtmlBody(wxTextOutputStream& stream, int flags)
{
    if (!IsLoaded())
        Load();
    wxRect bounds;
    if (IsLoaded() && m_diagram)
        qmCollageUniteShapeRects(m_diagram, bounds);
    else
        bounds = wxRect(0, 0, -1, -1);
    WriteHtmlHeading(stream);
    // An empty collage is its heading alone: there is no picture to show, and nothing is wrong with it.
    if (IsLoaded() && m_diagram && m_diagram->GetCount() == 0)
    {
        WriteImageFile();
        return true;
    }
    const wxString picture = GetImageFilePath();
    // A collage changed since its last save is exported as it stands on screen: its picture, drawn at the
    // save, shows shapes it no longer has, at the size of the shapes it has now.
    if (!picture.empty() && (IsModified() || !wxFileExists(picture) || CollageExportIsOlder(picture, GetFullPath())))
        WriteImageFile();
    // A picture file damaged since it was drawn is drawn again; one that still cannot be read leaves the
    // collage out (the caller names it) rather than showing a picture none can show.
    if (!picture.empty() && !CollageExportPictureReads(picture) &&
        (!WriteImageFile() || !CollageExportPictureReads(picture)))
        return false;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    std::unique_ptr<char[]> encoded;
    const bool embedded = manager && (manager->GetHtmlRenderingFlags() & 2);
    if (embedded && !picture.empty() && !(encoded = std::unique_ptr<char[]>(pmEncodeImageFileAsBase64(picture))))
        return false;
    stream << wxT("<center>\r\n") << wxT("<img src=\"");
    if (embedded)
    {
        stream << wxT("data:") << pmGetImageMimeType(pmGetBitmapTypeFromFilename(picture)) << wxT(";base64,");
        if (encoded)
            stream << encoded.get();
    }
    else if (flags != 0 || (manager && (manager->GetHtmlRenderingFlags() & 1)))
        stream << wxFilenameToFileURL(picture);
    else
        // A page written for an export (a help book) names the picture alone, as image scraps do: the
        // export ships it beside the pages, and a path of this machine would not show anywhere else.
        stream << wxFileName(picture).GetFullName();
    stream << wxT("\"");
    if (bounds.width > kCollageHtmlMaxSide || bounds.height > kCollageHtmlMaxSide)
    {
        const double scale = static_cast<double>(kCollageHtmlMaxSide) / std::max(bounds.width, bounds.height);
        stream << wxT(" width=") << static_cast<int>(bounds.width * scale) << wxT(" height=")
               << static_cast<int>(bounds.height * scale);
    }
    stream << wxT(">\r\n") << wxT("</center><P>\r\n");
    return true;
}
