/*
 * Holds one picture in memory and moves it between its payload file, the clipboard, a small JPEG
 * preview and exported HTML. Load fills either the bitmap or, for an ICO file, the icon, and the
 * code that saves, resizes or copies works on the bitmap alone, so an icon passes through it
 * untouched. A paste replaces the bitmap and marks the note modified; Save later hands
 * WriteImageFile to the payload helpers, which supply the path. Paths for payload and preview are
 * both worked out from the note's current file name, so a name must be set before either is used.
 */
#include "projects/imagenote.h"

#include "foundation/files/streamcopy.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"
#include "projects/frameworkutils.h"
#include "projects/imagehelpers.h"
#include "projects/notepayload.h"
#include "projects/projectmanager.h"
#include "projects/xpmwriter.h"

#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/list.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>
#include <wx/variant.h>

#include <algorithm>
#include <memory>

// Both classes can be made through wx class information, which needs a constructor callable
// without arguments; keep one in each.
wxIMPLEMENT_DYNAMIC_CLASS(pmImageNoteDocument, pmDocument);
wxIMPLEMENT_DYNAMIC_CLASS(pmImageNoteTemplate, pmDocumentTemplate);

namespace
{
// Pictures wider or taller than this are shown smaller in exported pages.
constexpr int ImageNoteHtmlMaxSide = 500;

// Saves image as a JPEG at path through a temporary file; quiet, because a preview that cannot be made
// costs nothing but the preview.
void ImageNoteWriteJpegQuietly(const wxImage& image, const wxString& path)
{
    wxLogNull quiet;
    wxSaveImageFileSafely(image, path, wxBITMAP_TYPE_JPEG);
}

// True when the file at older was last changed before the file at newer.
bool ImageNoteFileIsOlder(const wxString& older, const wxString& newer)
{
    // Asking for the time of a missing file makes wxWidgets log an error, which is hushed here.
    wxLogNull quiet;
    const wxDateTime olderTime = wxFileName(older).GetModificationTime();
    const wxDateTime newerTime = wxFileName(newer).GetModificationTime();
    // A time that cannot be read counts as older, so MakePreview rebuilds in doubt. Equal times
    // count as not older and keep the preview.
    return !olderTime.IsValid() || !newerTime.IsValid() || olderTime.IsEarlierThan(newerTime);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// pmImageNoteDocument

pmImageNoteDocument::pmImageNoteDocument(const wxString& title) : pmDocument(title)
{
    SetIconName("image");
    SetTypeName("image-document");
}

// The setting is asked for at each call, so a change takes effect from the next load or paste.
// Without a manager the answer is no.
bool pmImageNoteDocument::UsePreviews()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager && manager->GetBoolSetting("General/UseImagePreviews", false);
}

bool pmImageNoteDocument::InitNew()
{
    wxString extension = pmGetImageExtension(pmGetBitmapTypeFromFilename(GetSourcePath()));
    if (extension.empty())
        extension = pmGetImageExtension(wxBITMAP_TYPE_PNG);
    // The extension follows the source file's type, or PNG when the source path gives none. This
    // step comes before the ones below because they read the note's file name.
    pmPrepareNewNotePayload(*this, "image", extension);
    // The new name may match that of a note removed earlier, whose preview is still waiting for
    // deletion; without this the new note's preview would go with it.
    if (pmProjectServices* services = pmGetProjectServices(); services && GetProject() && UsePreviews())
        services->UnscheduleFileDeletion(GetProject(), GetPreviewFilePath());
    if (TitleFollowsFilename())
        ChangeTitle(GetFilename());
    ImportSourceFile();
    return true;
}

bool pmImageNoteDocument::DeleteFile()
{
    pmScheduleNotePayloadDeletion(*this);
    pmProjectServices* services = pmGetProjectServices();
    // The preview goes only with an owned payload; for a linked file it is left where it is.
    if (OwnsFile() && !GetFilename().empty() && GetProject() && services && UsePreviews())
        services->ScheduleFileDeletion(GetProject(), GetPreviewFilePath());
    return true;
}

// For "image3.png" this gives "image3.prv.jpg" in the same folder. The path changes with the file
// name, so code that renames the note must take the old preview path first.
wxString pmImageNoteDocument::GetPreviewFilePath() const
{
    if (GetFilename().empty())
        return wxString();
    wxFileName path(GetFullPath());
    path.ClearExt();
    return path.GetFullPath() + ".prv.jpg";
}

// The preview is listed whenever the note has a file name, even if it was not made or previews are
// off; callers must expect a path without a file.
wxArrayString pmImageNoteDocument::GetSideFiles() const
{
    wxArrayString files;
    const wxString preview = GetPreviewFilePath();
    if (!preview.empty())
        files.Add(preview);
    return files;
}

bool pmImageNoteDocument::Load()
{
    // A note without a name or without a file yet is no error, but it is not marked loaded either.
    // Callers must test the bitmap or icon, not just the result.
    if (GetFilename().empty())
        return true;
    const wxString path = GetFullPath();
    if (!wxFileExists(path))
        return true;
    wxBusyCursor busy;
    bool loaded = false;
    {
        // Hushes the decoder's own messages. The inner block ends before the wxLogError below,
        // which would otherwise be swallowed too.
        wxLogNull quiet;
        if (pmGetBitmapTypeFromFilename(path) == wxBITMAP_TYPE_ICO)
        {
            // The icon is decoded into a local bitmap so that m_bitmap stays empty; Save and
            // WriteImageFile test m_bitmap and so leave an icon payload alone.
            wxBitmap icon;
            loaded = qmLoadBitmapFileChecked(path, icon, wxBITMAP_TYPE_ICO);
            if (loaded)
                m_icon.CopyFromBitmap(icon);
        }
        else
            loaded = qmLoadBitmapFileChecked(path, m_bitmap,
                                             wxImageBlock::GetLoadableType(pmGetBitmapTypeFromFilename(path)));
    }
    if (!loaded)
    {
        wxLogError(_("Could not load the picture %s (%s)."), path, GetTitle());
        return false;
    }
    Modify(false);
    // Must come before MakePreview, which calls Load for a note not yet loaded; the other way
    // round the two would call each other without end.
    SetLoaded(true);
    if (UsePreviews())
        MakePreview(false);
    return true;
}

// Does not save: changes not yet written are lost, so Save has to come first. Clearing the loaded
// mark lets the next Load read the file again.
void pmImageNoteDocument::ReleaseImage()
{
    m_bitmap = wxNullBitmap;
    m_icon = wxNullIcon;
    SetLoaded(false);
}

bool pmImageNoteDocument::Save()
{
    // An icon or a released picture leaves the bitmap empty, and then there is nothing to write,
    // which counts as success.
    if (GetFilename().empty() || !m_bitmap.IsOk())
        return true;
    bool payloadDamaged = false;
    const pmNoteSaveResult result =
        pmSaveNotePayload(*this, payloadDamaged, [this](const wxString& path) { return WriteImageFile(path); });
    if (result == pmNOTE_SAVE_CANCELLED)
        return false;
    // Going on without saving keeps the picture modified, so that a later save still writes it.
    if (result == pmNOTE_SAVE_WRITTEN)
        Modify(false);
    return true;
}

bool pmImageNoteDocument::WriteImageFile(const wxString& path)
{
    wxBusyCursor busy;
    // The type comes from the path given, not from the note's own file name, which is what lets a
    // conversion write the picture in another type.
    const int type = pmGetBitmapTypeFromFilename(path);
    if (type == wxIMAGEBLOCK_TYPE_NONE || !m_bitmap.IsOk())
    {
        wxLogError(_("Could not save %s (%s)."), path, GetTitle());
        return false;
    }
    wxImage image = m_bitmap.ConvertToImage();
    if (type == wxBITMAP_TYPE_XPM)
    {
        // The XPM text is built whole in memory first, so a picture the writer refuses fails
        // before any file is touched.
        wxString text;
        wxXPMWriter writer;
        if (!writer.WriteToString(image, wxXPMWriter::MakeArrayName(path), text))
            return false;
        // The buffer may just point into text, and the lambda reads it by reference, so both must
        // live until pmWriteNotePayload returns.
        const wxScopedCharBuffer utf8 = text.utf8_str();
        return pmWriteNotePayload(*this, path, true, [&utf8](wxOutputStream& stream) {
            return stream.WriteAll(utf8.data(), utf8.length());
        });
    }
    // The quality matters for JPEG; formats without such a setting ignore it.
    image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    return pmWriteNotePayload(*this, path, true, [&image, type](wxOutputStream& stream) {
        // Covers the encoding alone; messages from pmWriteNotePayload outside the lambda still
        // appear.
        wxLogNull quiet;
        return image.SaveFile(stream, static_cast<wxBitmapType>(type));
    });
}

pmDocument* pmImageNoteDocument::Clone()
{
    auto* clone = new pmImageNoteDocument(GetTitle());
    clone->CopyFrom(*this);
    // wxBitmap and wxIcon share their data by reference counting, so this does not duplicate the
    // pixels. The caller owns the clone.
    clone->m_bitmap = m_bitmap;
    clone->m_icon = m_icon;
    pmCloneKeepsFileWhileMoving(*this, *clone);
    return clone;
}

bool pmImageNoteDocument::WriteAttributes(wxList& attributes)
{
    pmDocument::WriteAttributes(attributes);
    // The name and the type "long" are what ReadAttributes looks for; change them in both places.
    // The list receives a heap object that its user must free.
    attributes.Append(new wxVariant(static_cast<long>(m_zoomLevel), "zoom-level"));
    return true;
}

bool pmImageNoteDocument::ReadAttributes(wxVariant& value)
{
    if (pmDocument::ReadAttributes(value))
        return true;
    if (value.GetName() != "zoom-level")
        return false;
    // A value of another type is passed over and the current zoom kept, yet the attribute still
    // counts as known.
    if (value.GetType() == "long")
        m_zoomLevel = static_cast<int>(value.GetLong());
    return true;
}

bool pmImageNoteDocument::MakePreview(bool force)
{
    if (GetFilename().empty())
        return false;
    const wxString previewPath = GetPreviewFilePath();
    const wxString path = GetFullPath();
    if (!force && wxFileExists(previewPath) && !ImageNoteFileIsOlder(previewPath, path))
        return true;
    // Works for a note whose view is not open; the picture then stays in memory until
    // ReleaseImage.
    if (!IsLoaded())
        Load();
    if (!m_bitmap.IsOk())
        return false;
    wxImage image = m_bitmap.ConvertToImage();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const int thumbWidth = manager ? manager->GetThumbnailWidth() : 128;
    const int thumbHeight = manager ? manager->GetThumbnailHeight() : 128;
    // The tighter side decides and 1.0 stops enlargement: 800 by 600 into 128 by 128 takes min(1,
    // 0.16, 0.213) = 0.16 and gives 128 by 96. A picture of 4000 by 10 would come out 0.32 high,
    // so each side is lifted to at least one pixel.
    const double scale = std::min({1.0, double(thumbWidth) / width, double(thumbHeight) / height});
    const int previewWidth = std::max(1, static_cast<int>(width * scale));
    const int previewHeight = std::max(1, static_cast<int>(height * scale));
    wxImage preview = image.Scale(previewWidth, previewHeight, wxIMAGE_QUALITY_NORMAL);
    preview.SetOption(wxIMAGE_OPTION_QUALITY, 60);
    ImageNoteWriteJpegQuietly(preview, previewPath);
    return true;
}

wxString pmImageNoteDocument::GetHtmlThumbnail(const wxString& linkTarget)
{
    const wxString previewPath = GetPreviewFilePath();
    // MakePreview returns true even when the quiet write failed, so the file itself is checked
    // before a link to it is made.
    if (previewPath.empty() || !MakePreview(false) || !wxFileExists(previewPath))
        return wxString();
    return "<a href=\"" + linkTarget + "\"><img border=0 src=\"" + pmFileNameToURL(previewPath) + "\"></a>\n";
}

namespace
{
// The size of the picture the file holds, read through the checked decoding; false for a file that is
// missing, of no picture type, or that the decoding refuses.
bool ImageNoteFileSize(const wxString& path, wxSize& size)
{
    const int type = pmGetImageNoteTypeFromFilename(path);
    wxImage image;
    wxLogNull quiet;
    if (type == wxIMAGEBLOCK_TYPE_NONE || !wxFileExists(path) ||
        !wxLoadImageFileChecked(path, image, static_cast<wxBitmapType>(type)))
        return false;
    size = image.GetSize();
    return true;
}
} // namespace

bool pmImageNoteDocument::GetPictureSize(wxSize& size)
{
    // After a resize not yet saved this gives the new size, while the file would still give the
    // old one.
    if (IsLoaded() && m_bitmap.IsOk())
    {
        size = m_bitmap.GetSize();
        return true;
    }
    return ImageNoteFileSize(GetFullPath(), size);
}

bool pmImageNoteDocument::WriteHtmlBody(wxTextOutputStream& stream, int flags)
{
    // The heading is written even when the picture is then left out and the result is false.
    WriteHtmlHeading(stream);
    if (GetFilename().empty())
        return false;
    // The page shows the file, not the picture in memory: a file damaged or taken away since the scrap
    // was shown is not written as a picture that none can show; the caller names the scrap as left out.
    const wxString path = GetFullPath();
    wxSize size;
    if (!ImageNoteFileSize(path, size))
        return false;
    std::unique_ptr<char[]> encoded;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const bool embedded = manager && (manager->GetHtmlRenderingFlags() & 2);
    // Encoding comes before the first picture tag, so a failure leaves no half-written tag in the
    // page.
    if (embedded && !(encoded = std::unique_ptr<char[]>(pmEncodeImageFileAsBase64(path))))
        return false;
    stream << "<center>\n" << "<img src=\"";
    if (embedded)
        stream << "data:" << pmGetImageMimeType(pmGetImageNoteTypeFromFilename(path)) << ";base64," << encoded.get();
    // Printing (rendering flag 1) writes its page into a temporary folder: the picture is named by
    // its whole address there, or the printed page would show none.
    else if (flags || (manager && (manager->GetHtmlRenderingFlags() & 1)))
        stream << pmFileNameToURL(path);
    else
        stream << GetFilename();
    stream << "\"";
    const int larger = std::max(size.x, size.y);
    if (larger > ImageNoteHtmlMaxSide)
    {
        // Only the displayed size shrinks, the file stays whole: 1000 by 400 has scale 0.5 and is
        // shown at 500 by 200.
        const double scale = double(ImageNoteHtmlMaxSide) / larger;
        stream << " width=" << static_cast<int>(scale * size.x) << " height=" << static_cast<int>(scale * size.y);
    }
    stream << ">\n" << "</center><P>\n";
    return true;
}

wxString pmImageNoteDocument::GetHtmlIconFileName()
{
    return GetArtImageFileName("ArtImage");
}

bool pmImageNoteDocument::CopyImageToClipboard()
{
    wxBusyCursor busy;
    if (!m_bitmap.IsOk() || wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    const bool placed = wxTheClipboard->SetData(new wxBitmapDataObject(m_bitmap));
    wxTheClipboard->Close();
    return placed;
}

bool pmReadClipboardBitmap(wxBitmap& bitmap)
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    wxBitmapDataObject data;
    // The result is kept in a variable so that the clipboard is closed on success and failure
    // alike; left open, it would block other programs. The data object keeps the picture after
    // closing.
    const bool read = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!read || !data.GetBitmap().IsOk())
        return false;
    bitmap = data.GetBitmap();
    return true;
}

bool pmImageNoteDocument::PasteFromClipboard()
{
    wxBusyCursor busy;
    // Reading into a local first means a failed paste leaves the old picture in place.
    wxBitmap bitmap;
    if (!pmReadClipboardBitmap(bitmap))
        return false;
    TakeNewPicture(bitmap);
    return true;
}

void pmImageNoteDocument::TakeNewPicture(const wxBitmap& bitmap)
{
    m_bitmap = bitmap;
    // An icon left behind would still be taken for the content, since ShowProperties asks for the
    // icon first.
    m_icon = wxNullIcon;
    Modify(true);
    if (pmView* view = GetView())
        view->RefreshView();
    // Forced, because the payload on disk is not written yet and by file times the old preview
    // would pass for current.
    if (UsePreviews())
        MakePreview(true);
    // A folder page showing this picture's preview shows the new one.
    TellParentChildChanged();
}

// ---------------------------------------------------------------------------------------------------
// pmImageNoteTemplate

pmImageNoteTemplate::pmImageNoteTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass,
                                         const wxString& description, const wxString& typeName,
                                         const wxString& defaultExtension)
    : pmDocumentTemplate(documentClass, viewClass, description, typeName, defaultExtension, true)
{
}

bool pmClipboardHasBitmap()
{
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return false;
    const bool offered = wxTheClipboard->IsSupported(wxDF_BITMAP);
    wxTheClipboard->Close();
    return offered;
}

bool pmImageNoteTemplate::CanCreateFromClipboard()
{
    return pmClipboardHasBitmap();
}

pmDocument* pmImageNoteTemplate::CreateFromClipboard()
{
    if (!pmClipboardHasBitmap())
        return nullptr;
    pmDocument* document = CreateDocument();
    // The template makes whatever class it was given; an object that is no image note is deleted
    // here, as nobody else owns it yet.
    auto* note = qmDynamicCast<pmImageNoteDocument>(document);
    if (!note)
    {
        delete document;
        return nullptr;
    }
    note->ChangeTitle(_("Untitled"));
    note->PasteFromClipboard();
    return note;
}

pmDocument* pmImageNoteTemplate::CreateForExtension(const wxString& extension)
{
    for (const char* known : {"BMP", "JPG", "PNG", "GIF", "ICO", "TIF"})
    {
        // Letter case is ignored, but the extension must come without its dot.
        if (extension.IsSameAs(known, false))
            return CreateDocument();
    }
    return nullptr;
}
