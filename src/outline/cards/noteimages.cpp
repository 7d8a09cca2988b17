// The picture side of the notes pane: the image viewer's geometry, cache and painting, the zoom list, the
// image toolbar's description, and the commands that change a picture note.
#include "outline/cards/notespane.h"

#include "images/picturecheck.h"
#include "foundation/files/paths.h"
#include "foundation/files/streamcopy.h"
#include "platform/clipboardstate.h"
#include "toolhost/accessors.h"
#include <wx/docview.h>
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/windowhelpers.h"
#include "controls/toolbarcustomisation.h"
#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/model/notes.h"
#include "outline/structure/imagepropertiesdialog.h"
#include "foundation/files/workfolder.h"
#include "projects/imagenote.h"
#include "values/picturevariant.h"
#include "foundation/ui/documentsaveas.h"
#include "controls/controlwidth.h"

#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <stdlib.h>

namespace
{
const int NoteImagesZoomListWidth = 110;

// The picture block of an image note, or null (a text note, or no note).
wxImageBlock* NoteImagesBlock(qmNote* note)
{
    return note && note->GetKind() == qmNOTE_KIND_IMAGE ? note->GetImageBlock() : nullptr;
}

bool NoteImagesHasData(qmNote* note)
{
    wxImageBlock* block = NoteImagesBlock(note);
    return block && block->Ok();
}

int NoteImagesWarn(const wxString& message, const wxString& caption, wxWindow* parent, long icon = wxICON_WARNING)
{
    return qmMessageBox(message, caption, wxOK | icon, parent);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The image toolbar's description

bool AddNotesImageEditorToolItems(wxToolBarCustomisationInfo& info)
{
    info.AddToolItem(qmID_NOTES_IMAGE_IMPORT, wxS("Import"), _("Import"),
                     wxMultiSizeBitmap(qmNotesToolPicture(wxART_FILE_OPEN, wxS("+"))), _("Import image from a file"));
    info.AddToolItem(qmID_NOTES_IMAGE_EXPORT, wxS("Save"), _("Save"),
                     wxMultiSizeBitmap(qmNotesToolPicture(wxART_FILE_SAVE, wxS("S"))),
                     TranslateWithAlternative(wxS("Save image to a file"), wxS("Save mage to a file")));
    // Copy, Paste and Clear have the standard ids that text notes use too, which is why
    // OnImageCommand looks at the kind of note before it acts.
    info.AddToolItem(wxID_COPY, wxS("Copy"), _("Copy"), wxMultiSizeBitmap(qmNotesToolPicture(wxART_COPY, wxS("C"))),
                     _("Copy to the clipboard"));
    info.AddToolItem(wxID_PASTE, wxS("Paste"), _("Paste"), wxMultiSizeBitmap(qmNotesToolPicture(wxART_PASTE, wxS("P"))),
                     _("Paste from the clipboard"));
    info.AddSeparatorItem();
    info.AddToolItem(wxID_CLEAR, wxS("Clear"), _("Clear"), wxMultiSizeBitmap(qmNotesToolPicture(wxART_DELETE, wxS("x"))),
                     _("Clear the image"));
    info.AddSeparatorItem();
    info.AddToolItem(qmID_NOTES_IMAGE_PROPERTIES, wxS("Properties"), _("Properties"),
                     wxMultiSizeBitmap(qmNotesToolPicture(wxART_REPORT_VIEW, wxS("i"))), _("Edit image properties"));
    info.AddSeparatorItem();
    // Only the place of the zoom list is described here; CreateZoomList makes the control under
    // the same id.
    info.AddControlItem(qmID_NOTES_IMAGE_ZOOM, wxS("Zoom"), _("Scale the image"));
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The viewer

bool qmNoteEditorImageViewer::ComputeImageRect(const wxSize& client, int width, int height, int zoom, wxRect& rect)
{
    if (width <= 0 || height <= 0)
        return false;
    double factor = 1.0;
    // A zoom of -1 fits the picture to the window, less 2 pixels for the frame. A picture of 796
    // by 398 in a client of 400 by 300 gives 398 / 796 = 0.5 across and 298 / 398, about 0.75,
    // down. The smaller factor keeps all of it in view, at 398 by 199.
    if (zoom == -1)
    {
        // Fitting only ever shrinks the picture.
        const double fx = client.x < width ? double(client.x - 2) / width : 1.0;
        const double fy = client.y < height ? double(client.y - 2) / height : 1.0;
        factor = std::min(fx, fy);
    }
    else
    {
        // A zoom outside 1 to 500, such as 0, is drawn at 100 percent; the note's own value does
        // not change.
        if (zoom < 1 || zoom > 500)
            zoom = 100;
        factor = zoom / 100.0;
    }
    // The note's size comes from its file and the picture is made at the drawn size: it stays within the
    // limits of a decoded picture. Two pixels more each way for the frame.
    const wxSize drawn = qmBoundPictureSize(factor * width, factor * height);
    const int drawnWidth = drawn.x + 2;
    const int drawnHeight = drawn.y + 2;
    // Centres the framed picture: 400 by 201 in a client of 400 by 300 lands at x 0 and y 99 / 2 =
    // 49. A picture larger than the client starts at 0, because scrolling cannot reach negative
    // positions.
    rect = wxRect(std::max(0, (client.x - drawnWidth) / 2), std::max(0, (client.y - drawnHeight) / 2), drawnWidth,
                  drawnHeight);
    return true;
}

// Works from the size stored in the note, so nothing is decoded to lay out the picture. Code that
// replaces the block must therefore set the note's width and height with it.
bool qmNoteEditorImageViewer::GetImageRect(wxRect& rect) const
{
    if (!NoteImagesHasData(m_note))
        return false;
    return ComputeImageRect(GetClientSize(), m_note->GetWidth(), m_note->GetHeight(), m_note->GetZoom(), rect);
}

// One scroll unit is one pixel, so the scroll range is the framed picture itself, and the call
// also returns the view to the top left. A fitted picture, a missing one or a zero size turns
// scrolling off.
void qmNoteEditorImageViewer::UpdateScrollbars()
{
    wxRect rect;
    if (NoteImagesHasData(m_note) && m_note->GetWidth() != 0 && m_note->GetHeight() != 0 && m_note->GetZoom() != -1 &&
        GetImageRect(rect))
        SetScrollbars(1, 1, rect.width, rect.height, 0, 0);
    else
        SetScrollbars(0, 0, 0, 0, 0, 0);
}

// The cache is matched by size alone. A changed picture drawn at the same size would go on showing
// the old bitmap unless the cache is dropped first, as RefreshImageViewer does, or force is set.
void qmNoteEditorImageViewer::UpdateCachedBitmap(const wxSize& size, bool force)
{
    wxImageBlock* block = NoteImagesBlock(m_note);
    if (!block || !block->Ok())
    {
        m_cachedBitmap = wxNullBitmap;
        return;
    }
    if (!force && m_cachedBitmap.IsOk() && m_cachedBitmap.GetSize() == size)
        return;
    if (size.x <= 0 || size.y <= 0)
    {
        m_cachedBitmap = wxNullBitmap;
        return;
    }
    wxImage image;
    // A picture that does not decode leaves the cache as it was.
    if (!block->Load(image) || !image.IsOk())
        return;
    m_cacheBuilds++;
    image.Rescale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
    m_cachedBitmap = wxBitmap(image);
}

void qmNoteEditorImageViewer::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Made before any return: a paint handler must create a wxPaintDC even when it draws nothing,
    // or on Windows the area stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    wxRect rect;
    if (!GetImageRect(rect))
        return;
    // Takes off the two frame pixels that ComputeImageRect added, so a rectangle of 400 by 201
    // holds a bitmap of 398 by 199, drawn one pixel in from the corner.
    UpdateCachedBitmap(wxSize(std::max(0, rect.width - 2), std::max(0, rect.height - 2)), false);
    if (!m_cachedBitmap.IsOk())
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    dc.DrawBitmap(m_cachedBitmap, rect.x + 1, rect.y + 1, true);
}

void qmNoteEditorImageViewer::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

void qmNoteEditorImageViewer::OnKey(wxKeyEvent& event)
{
    event.Skip();
}

// The document manager gets the command first. If there is none, or it does not handle the
// command, Skip lets the event go on to the usual handlers.
void qmNoteEditorImageViewer::OnDocumentCommand(wxCommandEvent& event)
{
    qmApplicationServices* app = qmFindApplicationServices();
    wxEvtHandler* manager = app ? app->GetPlotweaveDocManager() : nullptr;
    if (!manager || !manager->ProcessEvent(event))
        event.Skip();
}

// Takes the same route as OnDocumentCommand, so the manager that would carry out a command also
// decides whether it is enabled.
void qmNoteEditorImageViewer::OnDocumentUpdate(wxUpdateUIEvent& event)
{
    qmApplicationServices* app = qmFindApplicationServices();
    wxEvtHandler* manager = app ? app->GetPlotweaveDocManager() : nullptr;
    if (!manager || !manager->ProcessEvent(event))
        event.Skip();
}

bool qmNotesImageDropTarget::OnDropFiles(wxCoord WXUNUSED(x), wxCoord WXUNUSED(y), const wxArrayString& filenames)
{
    if (filenames.IsEmpty() || !m_pane)
        return false;
    // Only the first file: a note holds one picture.
    return m_pane->ImportImageFile(wxGetTopLevelParent(m_pane), filenames[0]);
}

// ---------------------------------------------------------------------------------------------------
// The zoom list

wxComboBox* qmNotesContainerWindow::CreateZoomList(wxToolBar* toolBar)
{
    // The entries are read back as text: OnZoomChanged takes the number from them and
    // UpdateZoomChoice finds an entry by comparing strings. All three must keep the same wording
    // and percent format.
    wxArrayString entries;
    entries.Add(_("Fit window"));
    for (int percent : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300})
        entries.Add(wxString::Format(wxS("%d%%"), percent));
    auto* list = new wxComboBox(toolBar, qmID_NOTES_IMAGE_ZOOM, entries[0], wxDefaultPosition, wxDefaultSize, entries,
                                wxCB_DROPDOWN | wxCB_READONLY);
    // Squeezed below its best width the toolkit cuts "Fit window" and the longer percentages.
    qmWidenToShowEntries(list, NoteImagesZoomListWidth);
    list->SetSelection(0);
    SetWindowHelpAndTip(list, qmID_NOTES_IMAGE_ZOOM, _("Scale the image"), wxEmptyString);
    return list;
}

// A zoom without an entry, such as 125, matches nothing and leaves the selection as it was.
// wxWidgets sends no event for SetSelection, so this does not come back through OnZoomChanged.
void qmNotesContainerWindow::UpdateZoomChoice()
{
    qmNote* note = GetCurrentNote();
    if (!m_zoomList || !note || note->GetKind() != qmNOTE_KIND_IMAGE)
        return;
    const wxString text =
        note->GetZoom() == -1 ? _("Fit window") : wxString::Format(wxS("%ld%%"), long(note->GetZoom()));
    for (unsigned int index = 0; index < m_zoomList->GetCount(); ++index)
    {
        if (m_zoomList->GetString(index).IsSameAs(text, false))
        {
            m_zoomList->SetSelection(int(index));
            return;
        }
    }
}

void qmNotesContainerWindow::OnZoomChanged(wxCommandEvent& WXUNUSED(event))
{
    qmNote* note = GetCurrentNote();
    if (!m_imageToolBar || !m_zoomList || !note || m_loading)
        return;
    const wxString text = m_zoomList->GetValue();
    int zoom = note->GetZoom();
    if (text == _("Fit window"))
        zoom = -1;
    else
    {
        // Takes the leading digits once the percent sign is gone: 150% gives 150. Text without
        // leading digits, a 0 or a value over 100000 leaves zoom at the note's own, and the
        // comparison below then returns with nothing done.
        wxString digits;
        wxString number = text;
        number.Replace(wxS("%"), wxEmptyString);
        for (wxUniChar character : number)
        {
            if (character < '0' || character > '9')
                break;
            digits += character;
        }
        long value = 0;
        if (!digits.empty() && digits.ToLong(&value) && value > 0 && value <= 100000)
            zoom = int(value);
    }
    if (zoom == note->GetZoom())
        return;
    // The zoom is how the writer looks at the picture, not a change of it: no hook, no modified mark.
    note->SetZoom(zoom);
    RefreshImageViewer();
}

// The scroll range and the next paint are worked out from the note's width, height and zoom, so
// callers set these before they call.
void qmNotesContainerWindow::RefreshImageViewer()
{
    if (!m_imageViewer)
        return;
    m_imageViewer->ResetCachedBitmap();
    m_imageViewer->UpdateScrollbars();
    m_imageViewer->Refresh();
}

// ---------------------------------------------------------------------------------------------------
// Picture changes

qmNote* qmNotesContainerWindow::GetCurrentImageNote() const
{
    qmNote* note = GetCurrentNote();
    return note && note->GetKind() == qmNOTE_KIND_IMAGE ? note : nullptr;
}

// Imported, pasted and externally edited pictures all arrive here. The order matters: the
// before-change hook runs while the value still holds the old picture, then the value is unshared
// and given the new block, then the size is stored, and the viewer is refreshed from it before the
// after-change hook.
bool qmNotesContainerWindow::SetNoteImage(qmNote* note, const wxImageBlock& picture, const wxSize& size)
{
    if (!note || note->GetKind() != qmNOTE_KIND_IMAGE)
        return false;
    note->SetBitmap(wxNullBitmap);
    const wxString action = _("Set Note Image");
    OnNotesChanging(action);
    // Copies of the notes (an undo snapshot) share the value until now; the new picture is this note's only.
    note->GetValue().Unshare();
    // With picture data present only the block inside it is replaced; a value without any gets a
    // new picture value made with the note's title.
    if (wxPictureVariantData* data = wxGetPictureVariantData(note->GetValue()))
        data->SetImageBlock(picture);
    else
    {
        wxVariant value;
        wxMakePictureVariant(value, picture, note->GetTitle());
        note->SetValue(value);
    }
    note->SetWidth(size.x);
    note->SetHeight(size.y);
    RefreshImageViewer();
    OnNotesChanged(action);
    return true;
}

// False means there is no image note or the name's extension gives no image type. A file that is
// refused or unreadable after that still returns true, so the drop target reports such a drop as
// handled.
bool qmNotesContainerWindow::ImportImageFile(wxWindow* parent, const wxString& fileName)
{
    qmNote* note = GetCurrentImageNote();
    if (!note)
        return false;
    const int type = GetImageTypeFromFilename(fileName);
    if (type <= 0)
    {
        NoteImagesWarn(_("Sorry, cannot open this type of image file."), _("Image Import"), parent);
        return false;
    }
    wxImageBlock block;
    wxImage image;
    // The one check of chosen pictures names a refused one and says why (too large, or unreadable).
    if (!qmReadChosenPicture(fileName, image, _("Image Import"), parent))
        return true;
    // The picture must decode before the note is touched, because its size goes into the note and
    // a failure has to leave the old picture in place. Load is tried only when the image is not
    // valid already.
    if (block.MakeImageBlockFromFile(fileName, type, image, false) && (image.IsOk() || block.Load(image)) &&
        image.IsOk())
        SetNoteImage(note, block, image.GetSize());
    else
        NoteImagesWarn(_("Sorry, could not read this image file."), _("Image Import"), parent);
    return true;
}

void qmNotesContainerWindow::ImportImage(wxWindow* parent)
{
    if (!GetCurrentImageNote())
        return;
    const wxRect geometry = GetImageBrowserGeometry();
    wxCachedImageBrowserDialog browser(qmGetImageCache(), parent, wxID_ANY, _("Insert Picture"),
                                       geometry.GetPosition(), geometry.GetSize());
    const int sash = GetImageBrowserSashSize();
    browser.SetSashPosition(sash > 0 ? sash : 180);
    browser.SelectFile(GetImageBrowserFolder());
    const int answer = browser.ShowModal();
    // Remembered whatever the answer, so the next import starts where this one ended.
    SetImageBrowserFolder(browser.GetFolder());
    SetImageBrowserGeometry(browser.GetRect());
    SetImageBrowserSashSize(browser.GetSashPosition());
    if (answer != wxID_OK)
        return;
    // The files go one after another into the current note, so if there are several the last one
    // that can be read remains.
    for (const wxString& file : browser.GetSelectedFilenames())
        ImportImageFile(parent, file);
}

// An extension without an image type is turned down before the picture is decoded. The file is
// written from the decoded pixels, not from the bytes the note stores.
bool qmNotesContainerWindow::ExportImageToFile(wxWindow* parent, const wxString& fileName)
{
    wxImageBlock* block = NoteImagesBlock(GetCurrentImageNote());
    if (!block || !block->Ok())
        return false;
    const wxString caption = _("Image Export");
    const int type = GetImageTypeFromFilename(fileName);
    if (type <= 0)
    {
        NoteImagesWarn(_("Sorry, cannot save this type of image file."), caption, parent);
        return false;
    }
    wxBusyCursor busy;
    wxImage image;
    if (!block->Load(image) || !image.IsOk())
    {
        NoteImagesWarn(_("Sorry, could not read the image file."), caption, parent);
        return false;
    }
    // Saved in the type the extension names, whatever type the note keeps.
    if (!wxSaveImageFileSafely(image, fileName, wxBitmapType(type)))
    {
        NoteImagesWarn(_("Sorry, could not save this image file."), caption, parent);
        return false;
    }
    return true;
}

void qmNotesContainerWindow::ExportImage(wxWindow* parent)
{
    if (!NoteImagesHasData(GetCurrentImageNote()))
        return;
    wxFileDialog dialog(parent, _("Export Image File"), qmChooserStartFolder(), wxEmptyString,
                        _("PNG files (*.png)|*.png|GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jpg;*.jpeg|TIFF files "
                          "(*.tif)|*.tif|BMP files (*.bmp)|*.bmp|XPM files (*.xpm)|*.xpm|All files (*.*)|*.*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The JPEG filter names two spellings: a bare name takes the first.
    wxString path = qmSaveChooserPath(dialog);
    // Filter indexes count from 0, so 2 is the JPEG entry after PNG and GIF. Moving entries in the
    // filter string means changing this number too.
    if (dialog.GetFilterIndex() == 2)
        path = qmChosenSavePath(path, wxT("jpg"), parent);
    if (!path.empty())
        ExportImageToFile(parent, path);
}

bool qmNotesContainerWindow::CopyImage()
{
    wxImageBlock* block = NoteImagesBlock(GetCurrentImageNote());
    if (!block || !block->Ok() || wxTheClipboard->IsOpened())
        return false;
    wxBusyCursor busy;
    wxImage image;
    // Decoded before the clipboard is opened, so a picture that cannot be read neither holds the
    // clipboard nor replaces what is on it.
    if (!block->Load(image) || !image.IsOk())
        return false;
    if (!wxTheClipboard->Open())
        return false;
    // The clipboard owns the data object once SetData has it, so it is not deleted here.
    const bool placed = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    wxTheClipboard->Close();
    return placed;
}

bool qmNotesContainerWindow::CanPasteImage()
{
    // Read by the update handler, which must not ask the clipboard itself.
    return qmClipboardOffersBitmap();
}

bool qmNotesContainerWindow::PasteImage()
{
    qmNote* note = GetCurrentImageNote();
    if (!note)
        return false;
    wxBusyCursor busy;
    wxBitmap bitmap;
    if (!pmReadClipboardBitmap(bitmap))
        return false;
    wxImage image = bitmap.ConvertToImage();
    wxImageBlock block;
    // The clipboard delivers pixels only, so the bytes to store are encoded here in the preferred
    // type. A failure up to this point leaves the note as it was.
    if (!image.IsOk() || !block.MakeImageBlock(image, GetPreferredPastedImageType(), 80))
        return false;
    return SetNoteImage(note, block, image.GetSize());
}

// The preference is a file extension, put behind a made-up name to reuse the lookup by file name:
// jpg becomes thing.jpg. When no image type comes out of it, PNG is used.
int qmNotesContainerWindow::GetPreferredPastedImageType()
{
    const qmSettings* settings = qmCardPaneSettings();
    const wxString preference = settings ? settings->m_imageTypePreference : wxString();
    const int type = GetImageTypeFromFilename(wxS("thing.") + preference);
    return type > 0 ? type : int(wxBITMAP_TYPE_PNG);
}

// Keeps the order of SetNoteImage, with an empty block as the picture. The note's width and height
// stay as they were; GetImageRect and UpdateScrollbars test for data before they use them.
bool qmNotesContainerWindow::ClearImage()
{
    qmNote* note = GetCurrentImageNote();
    if (!NoteImagesHasData(note))
        return false;
    const wxString action = _("Clear Note Image");
    OnNotesChanging(action);
    note->GetValue().Unshare();
    if (wxPictureVariantData* data = wxGetPictureVariantData(note->GetValue()))
        data->SetImageBlock(wxImageBlock());
    note->SetBitmap(wxNullBitmap);
    RefreshImageViewer();
    OnNotesChanged(action);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Image commands and their enabling

void qmNotesContainerWindow::OnImageCommand(wxCommandEvent& event)
{
    if (!GetCurrentImageNote())
    {
        // Text notes: the text control handles cut, copy, paste and clear.
        event.Skip();
        return;
    }
    wxWindow* top = wxGetTopLevelParent(this);
    switch (event.GetId())
    {
    case wxID_CUT:
        // Cleared only after a successful copy; otherwise a busy clipboard would cost the writer
        // the picture.
        if (CopyImage())
            ClearImage();
        break;
    case wxID_COPY: CopyImage(); break;
    case wxID_PASTE: PasteImage(); break;
    case wxID_CLEAR: ClearImage(); break;
    case qmID_NOTES_IMAGE_IMPORT: ImportImage(top); break;
    case qmID_NOTES_IMAGE_EXPORT: ExportImage(top); break;
    default: event.Skip(); break;
    }
}

void qmNotesContainerWindow::OnUpdateImageCommand(wxUpdateUIEvent& event)
{
    qmNote* note = GetCurrentImageNote();
    const int id = event.GetId();
    // Relies on wxWidgets numbering Cut, Copy, Paste and Clear consecutively. Without an image
    // note these four are passed on, as in OnImageCommand; other ids are decided below.
    if (!note && id >= wxID_CUT && id <= wxID_CLEAR)
    {
        event.Skip();
        return;
    }
    // False for a text note as well as for no note, so an id that falls to the default branch is
    // disabled in both cases.
    const bool hasData = NoteImagesHasData(GetCurrentNote());
    switch (id)
    {
    // Cut is Copy then Clear: it can act exactly when they can. Passed on, it would reach the outline
    // document, which greys it whenever no card is selected.
    case wxID_CUT:
    case wxID_COPY:
    case wxID_CLEAR: event.Enable(hasData); break;
    case wxID_PASTE: event.Enable(CanPasteImage()); break;
    case qmID_NOTES_IMAGE_IMPORT: event.Enable(GetCurrentNote() != nullptr); break;
    default: event.Enable(hasData); break;
    }
}

// ---------------------------------------------------------------------------------------------------
// External editing and properties

namespace
{
// A folder of its own under the user's temporary folder (mode 0700), so the picture's file name, with its
// extension from the start, is reserved for this edit alone. Removed with everything in it.

// The picture's file extension: the one its type names, else png.
wxString NoteImagesExtension(const wxImageBlock& block)
{
    const wxString extension = GetExtensionForImageType(block.GetImageType());
    return extension.empty() ? wxString(wxS("png")) : extension;
}
} // namespace

void qmNotesContainerWindow::OnEditImageExternally(wxCommandEvent& WXUNUSED(event))
{
    EditImageExternally(this);
}

void qmNotesContainerWindow::OnEditImageProperties(wxCommandEvent& WXUNUSED(event))
{
    EditImageProperties(this);
}

// Writes the picture to a work file, launches it, waits for the writer and reads the file back
// into the note. The work folder is a local object that has to last until the file has been read,
// so the whole exchange stays in one method.
void qmNotesContainerWindow::EditImageExternally(wxWindow* parent)
{
    qmNote* note = GetCurrentImageNote();
    wxImageBlock* block = NoteImagesBlock(note);
    if (!block || !block->Ok())
        return;
    const wxString caption = _("Edit Image");
    note->GetValue().Unshare();
    // Unsharing may give the value its own copy of the data, so the block found earlier may no
    // longer be this note's and is looked up again.
    block = NoteImagesBlock(note);
    qmReportWorkFolder folder(wxS("quillmere-image"));
    const wxString path = folder.IsOk() ? folder.File(_("image") + wxS(".") + NoteImagesExtension(*block))
                                        : wxString();
    if (path.empty() || !block->WriteDirect(path))
    {
        NoteImagesWarn(_("Sorry, could not write this image file."), caption, parent);
        return;
    }
    if (!LaunchFile(wxFileName(path).GetFullPath(), parent))
        return;
    // Nothing here learns when the external editor is done, so the writer has to say so. Cancel
    // leaves the note as it was. OK reads the file without comparing it, so it counts as a change
    // even if nothing was edited.
    if (qmMessageBox(_("Press OK when you have finished editing the image, or Cancel."), caption,
                     wxOK | wxCANCEL | wxICON_INFORMATION, parent) != wxOK)
        return;
    wxImageBlock edited;
    wxImage image;
    if (edited.MakeImageBlockFromFile(path, block->GetImageType(), image, false) &&
        (image.IsOk() || edited.Load(image)) && image.IsOk())
        SetNoteImage(note, edited, image.GetSize());
    else
        NoteImagesWarn(_("Sorry, could not read this image file."), caption, parent);
}

// Compares the data shown with the data chosen and applies the difference in two steps, size first
// and then type. Each step stores its own result, and one that fails leaves the note with the
// picture it had before that step.
void qmNotesContainerWindow::EditImageProperties(wxWindow* parent)
{
    qmNote* note = GetCurrentImageNote();
    if (!note)
        return;
    const wxString caption = _("Image Properties");
    wxImageBlock* block = NoteImagesBlock(note);
    if (!block || !block->Ok())
    {
        NoteImagesWarn(_("The properties can only be shown when a valid image has been imported or pasted."), caption,
                       parent);
        return;
    }
    qmImagePropertiesData shown;
    shown.SetImageType(block->GetImageType());
    shown.SetWidth(note->GetWidth());
    shown.SetHeight(note->GetHeight());
    qmImagePropertiesData chosen = shown;
    {
        // The inner scope destroys the dialog before the note changes, since the dialog was given
        // a pointer to the block that may be replaced below.
        qmPlotweaveImagePropertiesDialog dialog(block, shown, parent, wxID_ANY, _("Image properties"));
        if (dialog.ShowModal() != wxID_OK)
            return;
        chosen = dialog.GetData();
    }
    const bool changed = chosen != shown;
    const wxString action = _("Change Note Image Properties");
    // Set once OnNotesChanging has run, so that changing both size and type calls the
    // before-change hook a single time, ahead of the first change.
    bool hooked = false;

    // Resizes the stored pixels, not just the drawn size: going from 800 by 600 to 400 by 300
    // leaves a picture of 400 by 300 in the note. Sizes of 0 or less are ignored.
    if ((chosen.GetWidth() != shown.GetWidth() || chosen.GetHeight() != shown.GetHeight()) && chosen.GetWidth() > 0 &&
        chosen.GetHeight() > 0)
    {
        wxImage image;
        wxImageBlock scaled;
        if (block->Load(image) && image.IsOk())
        {
            image.Rescale(chosen.GetWidth(), chosen.GetHeight(), wxIMAGE_QUALITY_NORMAL);
            if (scaled.MakeImageBlock(image, chosen.GetImageType(), 80))
            {
                OnNotesChanging(action);
                hooked = true;
                note->GetValue().Unshare();
                if (wxPictureVariantData* data = wxGetPictureVariantData(note->GetValue()))
                    data->SetImageBlock(scaled);
                note->SetWidth(image.GetWidth());
                note->SetHeight(image.GetHeight());
                // The type step loads from this pointer, so it must lead to the resized picture in
                // the unshared value.
                block = NoteImagesBlock(note);
            }
        }
    }

    if (chosen.GetImageType() != shown.GetImageType())
    {
        // Converted through a file of the chosen type and read back, so the stored bytes are that type's own.
        bool converted = false;
        wxImage image;
        if (wxImage::FindHandler(wxBitmapType(chosen.GetImageType())) && block && block->Load(image) &&
            image.IsOk())
        {
            qmReportWorkFolder folder(wxS("quillmere-image"));
            wxImageBlock typed;
            wxImage check;
            const wxString path =
                folder.IsOk() ? folder.File(_("image") + wxS(".") +
                                                wxImageBlock::GetExtensionForType(chosen.GetImageType()))
                              : wxString();
            // The file has to be written, read into a new block and decoded again before the note
            // is touched, so a format that saves but cannot be read back leaves the picture alone.
            if (!path.empty() && image.SaveFile(path, wxBitmapType(chosen.GetImageType())) &&
                typed.MakeImageBlockFromFile(path, chosen.GetImageType(), check, false) &&
                (check.IsOk() || typed.Load(check)) && check.IsOk())
            {
                if (!hooked)
                    OnNotesChanging(action);
                hooked = true;
                note->GetValue().Unshare();
                if (wxPictureVariantData* data = wxGetPictureVariantData(note->GetValue()))
                    data->SetImageBlock(typed);
                note->SetWidth(check.GetWidth());
                note->SetHeight(check.GetHeight());
                converted = true;
            }
        }
        // A size change made above stays in the note even when the conversion fails.
        if (!converted)
            NoteImagesWarn(_("Sorry, could not save the file to this format."), caption, parent, wxICON_INFORMATION);
    }

    if (changed)
    {
        // A change of the keep-aspect setting alone comes here without the before-change hook.
        note->SetBitmap(wxNullBitmap);
        RefreshImageViewer();
        OnNotesChanged(action);
    }
}
