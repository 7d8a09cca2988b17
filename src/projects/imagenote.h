// The project's image note: one picture kept in a payload file ("image" + counter + extension in the
// project's data folder, or a linked file elsewhere), loaded while its view shows it, written back in
// the payload's own type after a paste, a resize or a conversion, with an optional small JPEG preview
// (".prv.jpg" beside the payload) for HTML index pages.
//
// Contract:
// - The payload is replaced only through a temporary file beside it, and only once the new picture is
//   whole; a failed write leaves the old file as it was.
// - Nothing is deleted at once: removed payloads and previews go to the project's deletion schedule.
// - An icon payload is shown at its own size and never written back.
#pragma once

#include "projects/document.h"
#include "projects/module.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

class pmImageNoteDocument : public pmDocument
{
public:
    explicit pmImageNoteDocument(const wxString& title = wxEmptyString);

    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    bool WriteAttributes(wxList& attributes) override;
    bool ReadAttributes(wxVariant& value) override;
    int GetDropMode(pmDocument*) override { return 0; }
    bool HasHtmlThumbnail() override { return true; }
    wxString GetHtmlThumbnail(const wxString& linkTarget) override;
    // Heading, then the picture centred: embedded as base64 when the manager's HTML rendering flags hold
    // 2, else a "file:" URL when flags is non-zero, else the stored name; shrunk to 500 pixels.
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override;
    // The preview picture (GetPreviewFilePath).
    wxArrayString GetSideFiles() const override;
    // Writes the bitmap to path in the type of its extension (XPM through wxXPMWriter, others at
    // quality 90). A read-only file is first offered to the modules.
    virtual bool WriteImageFile(const wxString& path);

    // The preview beside the payload: rebuilt when forced, missing or older than the payload.
    bool MakePreview(bool force);
    // The payload's full path without its extension, plus ".prv.jpg"; empty without a file name.
    wxString GetPreviewFilePath() const;
    // Whether the setting "General/UseImagePreviews" is on (default off).
    static bool UsePreviews();

    bool CopyImageToClipboard();
    bool PasteFromClipboard();

    int GetZoomLevel() const { return m_zoomLevel; }
    void SetZoomLevel(int zoom) { m_zoomLevel = zoom; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const wxBitmap& bitmap) { m_bitmap = bitmap; }
    const wxIcon& GetIcon() const { return m_icon; }
    void SetIcon(const wxIcon& icon) { m_icon = icon; }
    // Drops the picture from memory (the view does it when it is deactivated).
    void ReleaseImage();

private:
    // The picture's size from memory when loaded, else from the payload file; false when unknown.
    bool GetPictureSize(wxSize& size);
    // Takes a picture as the note's new content: modified, shown, previewed.
    void TakeNewPicture(const wxBitmap& bitmap);

    int m_zoomLevel = 100;
    wxBitmap m_bitmap;
    wxIcon m_icon;

    wxDECLARE_DYNAMIC_CLASS(pmImageNoteDocument);
};

class pmImageNoteTemplate : public pmDocumentTemplate
{
public:
    pmImageNoteTemplate() = default;
    pmImageNoteTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                        const wxString& typeName, const wxString& defaultExtension);

    pmDocument* CreateFromClipboard() override;
    bool CanCreateFromClipboard() override;
    // An image note for "BMP", "JPG", "PNG", "GIF", "ICO" or "TIF" (any case); null otherwise.
    pmDocument* CreateForExtension(const wxString& extension) override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmImageNoteTemplate);
};

// Whether the clipboard offers a picture; false when it is open elsewhere or cannot be opened.
bool pmClipboardHasBitmap();
// The clipboard's picture; false when the clipboard is busy or holds no valid picture.
bool pmReadClipboardBitmap(wxBitmap& bitmap);
