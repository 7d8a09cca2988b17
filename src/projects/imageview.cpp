/*
 * Shows a project's image note in a panel and carries out its commands: import, export, paste,
 * zoom, rename and opening in an outside program. The view holds no picture itself: it asks the
 * document for the icon, bitmap, payload path and zoom level, and the viewer window reaches the
 * same document through the view. CreateWindows must run first, then Activate loads and shows the
 * picture, and Deactivate saves and releases it; only between those two does the viewer have a
 * view to ask. The viewer keeps a scaled bitmap that it matches by size alone, so code that
 * replaces the picture must clear that cache before the repaint.
 */
#include "projects/imageview.h"

#include "foundation/files/safeoutput.h"
#include "foundation/files/streamcopy.h"
#include "controls/fixedsearchctrl.h"
#include "foundation/encodings/accents.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "platform/clipboardstate.h"
#include "projects/frameworkutils.h"
#include "projects/headerwindow.h"
#include "projects/imagehelpers.h"
#include "projects/imagenote.h"
#include "projects/projectmanager.h"
#include "foundation/ui/documentsaveas.h"
#include "images/imageblock.h"
#include "images/picturecheck.h"
#include "controls/controlwidth.h"

#include <wx/artprov.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(pmImageNoteView, pmNoteView);
wxIMPLEMENT_DYNAMIC_CLASS(pmImageViewContainerWindow, pmViewContainerWindow);
wxIMPLEMENT_DYNAMIC_CLASS(pmImageViewerWindow, wxScrolledWindow);

namespace
{
// Import and Export each append their own entries after a bar, so the text must not end in one.
// The JPEG pattern is "*.jp*", so that both .jpg and .jpeg files are listed.
const char* const kImageViewImportWildcard =
    "PNG files (*.png)|*.png|GIF files (*.gif)|*.gif|JPEG files (*.jpg)|*.jp*|TIFF files (*.tif)|*.tif|"
    "BMP files (*.bmp)|*.bmp|XPM files (*.xpm)|*.xpm";

// A 16 x 15 tool picture: the theme's when it has one, else a plain square in the tool's colour.
wxBitmap ImageViewToolBitmap(const wxArtID& art, const wxColour& colour)
{
    const wxSize size(16, 15);
    wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, size);
    if (bitmap.IsOk() && bitmap.GetSize() == size)
        return bitmap;
    // The rescale ignores the aspect ratio: a 24 x 24 theme picture is squeezed to 16 x 15, so
    // that it gets the same size as the other tools.
    if (bitmap.IsOk())
        return wxBitmap(bitmap.ConvertToImage().Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    wxBitmap plain(size);
    wxMemoryDC dc(plain);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(2, 2, 12, 11);
    // The bitmap must leave the memory DC before it is handed on, as a bitmap still selected into
    // a DC must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return plain;
}

void ImageViewWarn(const wxString& message, const wxString& caption, wxWindow* parent)
{
    wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, parent);
}

// Whether a payload name stands for a file inside the data folder (a plain relative name).
bool ImageViewIsInsideFolder(const wxFileName& relative)
{
    // Expects a path already made relative to the data folder. "a.png" and "sub/a.png" pass;
    // "../a.png" lies above the folder, and a path that could not be made relative, such as one on
    // another drive, is still absolute.
    return !relative.IsAbsolute() && !relative.GetFullPath().StartsWith("..");
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// pmImageNoteView

wxBEGIN_EVENT_TABLE(pmImageNoteView, pmNoteView)
    EVT_MENU(pmID_IMAGE_CUT, pmImageNoteView::OnCut)
    EVT_UPDATE_UI(pmID_IMAGE_CUT, pmImageNoteView::OnUpdateCut)
    EVT_MENU(pmID_IMAGE_COPY, pmImageNoteView::OnCopy)
    EVT_UPDATE_UI(pmID_IMAGE_COPY, pmImageNoteView::OnUpdateCopy)
    EVT_MENU(pmID_IMAGE_PASTE, pmImageNoteView::OnPaste)
    EVT_UPDATE_UI(pmID_IMAGE_PASTE, pmImageNoteView::OnUpdatePaste)
    EVT_MENU(pmID_IMAGE_EXPORT, pmImageNoteView::OnExport)
    EVT_MENU(pmID_IMAGE_EDIT, pmImageNoteView::OnEditImage)
    EVT_MENU(pmID_IMAGE_UNUSED, pmImageNoteView::OnUnused)
    EVT_TEXT(pmID_IMAGE_ZOOM, pmImageNoteView::OnZoom)
    EVT_COMBOBOX(pmID_IMAGE_ZOOM, pmImageNoteView::OnZoom)
wxEND_EVENT_TABLE()

pmImageNoteDocument* pmImageNoteView::GetImageDocument() const
{
    return qmDynamicCast<pmImageNoteDocument>(GetDocument());
}

wxWindow* pmImageNoteView::GetEditorWindow() const
{
    return m_viewer;
}

wxComboBox* pmImageNoteView::GetZoomBox() const
{
    wxWindow* toolBar = GetToolBar();
    // The box is looked up by its id on each call instead of being stored, so the result is null
    // while there is no tool bar, and callers must test it.
    return toolBar ? qmDynamicCast<wxComboBox>(toolBar->FindWindow(pmID_IMAGE_ZOOM)) : nullptr;
}

wxStatusBar* pmImageNoteView::GetStatusBar() const
{
    auto* container = qmDynamicCast<pmImageViewContainerWindow>(GetPanel());
    return container ? container->GetStatusBar() : nullptr;
}

// The order matters: GetZoomBox finds nothing until the tool bar is set and filled, and the
// container needs its view to find the tool bar when it lays out its children. The container is
// created hidden and stays so until Activate shows it.
bool pmImageNoteView::CreateWindows(wxWindow* parent)
{
    auto* container = new pmImageViewContainerWindow(parent, wxID_ANY, wxPoint(-10, -10), wxSize(6, 6),
                                                     wxCLIP_CHILDREN | wxNO_BORDER);
    container->Hide();
    SetPanel(container);
    auto* toolBar = new wxBestToolBar(container, pmID_IMAGE_TOOLBAR, wxDefaultPosition, wxDefaultSize,
                                      wxNO_BORDER | wxTB_FLAT | wxTB_HORIZONTAL);
    SetToolBar(toolBar);
    CreateToolBar(toolBar);
    container->SetView(this);
    // The frame routes menu and tool commands to the shown view; the zoom box talks to it directly.
    if (wxComboBox* zoomBox = GetZoomBox())
    {
        zoomBox->Bind(wxEVT_TEXT, &pmImageNoteView::OnZoom, this);
        zoomBox->Bind(wxEVT_COMBOBOX, &pmImageNoteView::OnZoom, this);
    }

    m_viewer = new pmImageViewerWindow(container, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                       pmGetThemedBorderStyle() | wxCLIP_CHILDREN);
    m_viewer->SetHelpText(_("Displays an image."));
    // The window takes ownership of the drop target and deletes it, so nothing here keeps or frees
    // it.
    m_viewer->SetDropTarget(new pmImageNoteTarget(this));
    container->SetMainWindow(m_viewer);
    return true;
}

void pmImageNoteView::CreateToolBar(wxToolBar* toolBar)
{
    const struct
    {
        int id;
        wxArtID art;
        wxColour colour;
        wxString text;
    } tools[] = {
        {pmID_IMAGE_IMPORT, wxART_FILE_OPEN, *wxGREEN, _("Import an image into this document.")},
        {pmID_IMAGE_EXPORT, wxART_FILE_SAVE_AS, *wxBLUE, _("Save the image to a new location.")},
        {wxID_SEPARATOR, wxArtID(), wxColour(), wxString()},
        {pmID_IMAGE_COPY, wxART_COPY, *wxLIGHT_GREY, _("Copy the image to the clipboard.")},
        {pmID_IMAGE_PASTE, wxART_PASTE, *wxYELLOW, _("Paste an image from the clipboard.")},
        {wxID_SEPARATOR, wxArtID(), wxColour(), wxString()},
        {pmID_IMAGE_PROPERTIES, wxART_INFORMATION, *wxCYAN, _("Show the image properties.")},
        {wxID_SEPARATOR, wxArtID(), wxColour(), wxString()},
    };
    // A separator row has no art or colour, so its id must be tested before a bitmap is made for
    // it.
    for (const auto& tool : tools)
    {
        if (tool.id == wxID_SEPARATOR)
            toolBar->AddSeparator();
        else
            toolBar->AddTool(tool.id, tool.text, ImageViewToolBitmap(tool.art, tool.colour), tool.text);
    }
    pmAddImageZoomBox(toolBar);
    // Realize comes after the last tool and the zoom box, since a wxToolBar shows additions only
    // once it has been realized.
    toolBar->Realize();
}

// The entries are more than labels: OnZoom reads the number out of the text and
// TransferFromDocument searches for the text it builds, so a new entry must keep the form "75%".
// The box is not read-only, so other levels can be typed. The caller still has to realize the tool
// bar.
wxComboBox* pmAddImageZoomBox(wxToolBar* toolBar)
{
    wxArrayString zooms;
    zooms.Add(_("Fit window"));
    for (const char* zoom : {"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "150%", "200%",
                             "300%"})
        zooms.Add(zoom);
    auto* zoomBox = new wxComboBox(toolBar, pmID_IMAGE_ZOOM, zooms[0], wxDefaultPosition, wxSize(80, -1), zooms,
                                   wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
    zoomBox->SetSelection(0);
    // 80 pixels left "100%" cut to "100'": the widest entry sets the width.
    qmWidenToShowEntries(zoomBox, 80);
    toolBar->AddControl(zoomBox);
    return zoomBox;
}

// Nothing is touched when the panel, the viewer or the document is missing. The viewer gets its
// view before UpdateScrollbars, because it can reach the document only through that view, and the
// document is loaded before its size is measured and its details are shown.
bool pmImageNoteView::Activate()
{
    auto* container = qmDynamicCast<pmViewContainerWindow>(GetPanel());
    pmImageNoteDocument* document = GetImageDocument();
    if (!container || !m_viewer || !document)
        return false;
    container->SetHeaderText(document->GetTitle());
    m_viewer->SetView(this);
    document->Load();
    document->Modify(false);
    m_viewer->ClearCache();
    m_viewer->UpdateScrollbars();
    TransferFromDocument(document);
    container->Show();
    container->Layout();
    container->SetFocus();
    m_viewer->Refresh();
    return true;
}

bool pmImageNoteView::Deactivate(bool hidePanel)
{
    if (pmImageNoteDocument* document = GetImageDocument())
    {
        // A save the user cancelled or went on from keeps the picture in memory, so nothing is lost.
        if (document->IsModified())
            document->Save();
        // Save may leave the document modified, so the flag is read again here. Only a document
        // without pending changes may drop its picture; otherwise the memory copy is the sole
        // place that holds the edit.
        if (!document->IsModified())
        {
            // The icon is held across ReleaseImage and then put back. The copy shares the
            // reference-counted icon data, so it stays valid even if the document lets go of its
            // own.
            const wxIcon icon = document->GetIcon();
            document->ReleaseImage();
            document->SetIcon(icon);
        }
    }
    if (m_viewer)
    {
        m_viewer->ClearCache();
        // With no view the viewer finds no document: it paints plain grey, shows no scrollbars and
        // passes keys on, until Activate gives the view back.
        m_viewer->SetView(nullptr);
    }
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}

// Brings the status bar and the zoom box in line with the note, and skips either one if it does
// not exist. The icon is tried before the bitmap, the same order in which the viewer picks what to
// paint. Without either, the status bar shows the file name alone.
bool pmImageNoteView::TransferFromDocument(pmDocument* document)
{
    auto* note = qmDynamicCast<pmImageNoteDocument>(document);
    if (!note)
        return false;
    if (wxStatusBar* statusBar = GetStatusBar())
    {
        wxString text = note->GetFilename();
        if (note->GetIcon().IsOk())
            text = wxString::Format("%s %dx%d", note->GetFilename(), note->GetIcon().GetWidth(),
                                    note->GetIcon().GetHeight());
        else if (note->GetBitmap().IsOk())
            text = wxString::Format("%s %dx%d", note->GetFilename(), note->GetBitmap().GetWidth(),
                                    note->GetBitmap().GetHeight());
        statusBar->SetStatusText(text, 0);
    }
    if (wxComboBox* zoomBox = GetZoomBox())
    {
        const wxString text = note->GetZoomLevel() == -1 ? _("Fit window")
                                                          : wxString::Format("%ld%%", long(note->GetZoomLevel()));
        // ChangeValue sends no text event, where SetValue would run OnZoom in the middle of the
        // update. Level 150 becomes "150%" and is also selected as entry 11; level 75 has no
        // entry, so "75%" just stands in the box as text.
        zoomBox->ChangeValue(text);
        const int index = zoomBox->FindString(text);
        if (index != wxNOT_FOUND)
            zoomBox->SetSelection(index);
    }
    return true;
}

// Runs on each text change as well as on a choice from the list, so it sees half-typed input.
// "150%" loses its percent sign and gives 150. An empty text, letters, 0 or a negative number
// leave the level as it was, with no message, so that the user can go on typing.
void pmImageNoteView::OnZoom(wxCommandEvent&)
{
    wxComboBox* zoomBox = GetZoomBox();
    pmImageNoteDocument* document = GetImageDocument();
    if (!zoomBox || !m_viewer || !document)
        return;
    const wxString text = zoomBox->GetValue();
    int zoom = document->GetZoomLevel();
    if (text == _("Fit window"))
        zoom = -1;
    else
    {
        wxString digits = text;
        digits.Replace("%", "");
        long value = 0;
        if (digits.ToLong(&value) && value > 0 && value <= INT_MAX)
            zoom = static_cast<int>(value);
    }
    // One choice can arrive as both a text and a combo box event. The second finds the level
    // already set and stops here, which spares a repaint and keeps the scroll position from being
    // reset again.
    if (zoom == document->GetZoomLevel())
        return;
    document->SetZoomLevel(zoom);
    RefreshViewer();
}

void pmImageNoteView::RefreshViewer()
{
    if (!m_viewer)
        return;
    m_viewer->UpdateScrollbars();
    m_viewer->Refresh();
}

bool pmImageNoteView::Copy()
{
    pmImageNoteDocument* document = GetImageDocument();
    return document && document->CopyImageToClipboard();
}

// The cache is cleared even though the view repaints, because a pasted picture of the same size as
// the old one would otherwise be drawn from the old bitmap.
bool pmImageNoteView::Paste()
{
    pmImageNoteDocument* document = GetImageDocument();
    if (!document || !document->PasteFromClipboard())
        return false;
    TransferFromDocument(document);
    if (m_viewer)
        m_viewer->ClearCache();
    RefreshViewer();
    return true;
}

void pmImageNoteView::OnUpdateCopy(wxUpdateUIEvent& event)
{
    pmImageNoteDocument* document = GetImageDocument();
    // Only a bitmap counts here, so a note that shows nothing but an icon has the command
    // disabled.
    event.Enable(document && document->GetBitmap().IsOk());
}

void pmImageNoteView::OnUpdatePaste(wxUpdateUIEvent& event)
{
    event.Enable(qmClipboardOffersBitmap());
}

void pmImageNoteView::OnExport(wxCommandEvent&)
{
    Export(GetPanel());
}

void pmImageNoteView::OnEditImage(wxCommandEvent&)
{
    EditImage(GetPanel());
}

bool pmImageNoteView::Import(bool)
{
    pmImageNoteDocument* document = GetImageDocument();
    pmProjectServices* services = pmGetProjectServices();
    wxString folder;
    if (document && document->GetProject() && services)
        folder = services->GetDataFolder(document->GetProject());
    // The parent folder is taken if the data folder's path has no closing separator: wxFileName
    // reads "/p/data" as a file "data" in "/p", so GetPath gives "/p". With no project or services
    // the path is empty.
    wxFileDialog dialog(GetPanel(), _("Import image file"), qmChooserStartFolder(wxFileName(folder).GetPath()),
                        wxEmptyString,
                        wxString(kImageViewImportWildcard) + "|ICO files (*.ico)|*.ico|All files (*.*)|*.*",
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The chooser is opened without the flag that demands an existing file, so a typed name may
    // lead nowhere.
    if (!wxFileExists(dialog.GetPath()))
    {
        ImageViewWarn(
            wxString::Format(_("Sorry, could not import %s: %s."), dialog.GetPath(), _("the file does not exist")),
            _("Image Import"), GetPanel());
        return false;
    }
    return ImportFile(GetPanel(), dialog.GetPath());
}

// Works in two halves. The type check, the picture check and the questions come first, and a
// refusal there leaves the document and the project untouched. Then the file is copied or linked,
// the old payload is scheduled for deletion, and the document is pointed at the new file and
// loaded again. Both Import and a dropped file end up here.
bool pmImageNoteView::ImportFile(wxWindow* parent, const wxString& path)
{
    pmImageNoteDocument* document = GetImageDocument();
    pmProjectServices* services = pmGetProjectServices();
    if (!document)
        return false;
    const wxString caption = _("Image Import");
    if (pmGetImageNoteTypeFromFilename(path) == wxIMAGEBLOCK_TYPE_NONE)
    {
        ImageViewWarn(_("Sorry, cannot open this type of image file."), caption, parent);
        return false;
    }
    // Read first, as every other road for a chosen picture does: a damaged file must not be copied in and
    // the scrap renamed after it, to show an empty area.
    if (!qmCheckChosenPicture(path, caption, parent))
        return false;
    const int copyOrLink = wxMessageBox(
        wxString::Format(_("Importing %s.\nTake a copy of this image (Yes), or link to it (No)?\nIf you link, the "
                           "original file will be preserved\neven if you delete this document."),
                         path),
        caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent);
    if (copyOrLink != wxYES && copyOrLink != wxNO)
        return false;
    const bool copy = copyOrLink == wxYES;

    // The old path and ownership are read now, because SetOwnsFile and ChangeFilename below
    // overwrite what they are drawn from. Only a file the document owns and that exists is offered
    // for removal; a linked file is left alone.
    const wxString oldPath = document->GetFilename().empty() ? wxString() : document->GetFullPath();
    const bool replacesOwnFile = !oldPath.empty() && wxFileExists(oldPath) && document->OwnsFile();
    // Anything but Yes gives up the whole import, not just the removal of the old file.
    if (replacesOwnFile &&
        wxMessageBox(wxString::Format(_("Remove existing file for this document, %s?"), document->GetFilename()),
                     caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent) != wxYES)
        return false;

    pmProject* project = document->GetProject();
    const wxString folder = project && services ? services->GetDataFolder(project) : wxString();
    const wxFileName source(path);
    wxString newName;
    if (copy)
    {
        newName = source.GetFullName();
        // The file keeps its own name if that is free in the data folder. If "cat.png" is already
        // there, the project's services make a name from "image" and the extension "png", so the
        // file of that name is not written over.
        if (wxFileExists(wxFileName(folder, newName).GetFullPath()) && project && services)
            newName = services->MakeUniqueFileName(project, "image", source.GetExt());
        // The tests must stay in this order: a folder that is not empty means that both the
        // project and the services exist, so the calls after it have something to work on. The
        // data folder must also be there before the copy starts. On failure the document still has
        // its old payload.
        if (folder.empty() || !services->MakeDataFolder(project) ||
            !wxCopyFile(path, wxFileName(folder, newName).GetFullPath(), true))
        {
            ImageViewWarn(_("Sorry, could not copy this image file to the project folder."), caption, parent);
            return false;
        }
        document->SetOwnsFile(true);
    }
    else
    {
        // A link keeps a plain name only for a file inside the data folder; anything else is stored
        // whole, so that the project's payload rules treat it as someone else's file.
        wxFileName relative(source);
        relative.MakeAbsolute();
        newName = relative.GetFullPath();
        // MakeRelativeTo changes the path in place, so the absolute form was stored beforehand.
        // With the folder "/p/data", "/p/data/a.png" is kept as "a.png", while "/home/b.png" comes
        // out starting with ".." and stays whole.
        if (!folder.empty() && relative.MakeRelativeTo(folder) && ImageViewIsInsideFolder(relative))
            newName = relative.GetFullPath();
        document->SetOwnsFile(false);
    }

    // The old payload goes only when the project is saved, and only now that the new one is in place.
    if (replacesOwnFile && project && services)
        services->ScheduleFileDeletion(project, oldPath);
    document->ChangeFilename(newName);
    if (project && services)
    {
        services->Modify(project);
        const wxString newPath = document->GetFullPath();
        // This must follow both the scheduling and ChangeFilename. If the user links to the very
        // file the note already owned, that file was scheduled for deletion a moment ago, and this
        // takes it off the list again.
        services->UnscheduleFileDeletion(project, newPath);
        if (copy)
            services->AddNewFile(project, newPath);
    }
    // The old picture is dropped before Load, so that what is shown next comes from the new file.
    document->ReleaseImage();
    document->Load();
    if (m_viewer)
        m_viewer->ClearCache();
    // A title the user chose is kept; only one that follows the file name, or the translated
    // "Untitled", is replaced. GetFullName cuts a linked path such as "/home/b.png" down to
    // "b.png".
    if (document->TitleFollowsFilename() || document->GetTitle() == _("Untitled"))
    {
        document->ChangeTitle(wxFileName(newName).GetFullName());
        UpdateFrameTitle();
        RefreshTitleDisplays();
    }
    TransferFromDocument(document);
    RefreshViewer();
    return true;
}

// Cancelling the chooser, or ending up with an empty path, counts as success. False means that
// there is no document or that ExportTo has already shown its warning.
bool pmImageNoteView::Export(wxWindow* parent)
{
    pmImageNoteDocument* document = GetImageDocument();
    if (!document)
        return false;
    wxFileDialog dialog(parent, _("Export image file"), qmChooserStartFolder(), document->GetFilename(),
                        wxString(kImageViewImportWildcard) + "|All files (*.*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return true;
    const wxString path = qmSaveChooserPath(dialog);
    return path.empty() || ExportTo(parent, path);
}

// The extension of the target path picks the format. Exporting a PNG payload to "x.png" copies its
// bytes, while "x.jpg" decodes it and writes it anew as JPEG. No question is asked about a file
// already at that path; Export leaves this to its chooser.
bool pmImageNoteView::ExportTo(wxWindow* parent, const wxString& path)
{
    pmImageNoteDocument* document = GetImageDocument();
    if (!document)
        return false;
    const wxString caption = _("Image Export");
    const int type = pmGetImageNoteTypeFromFilename(path);
    if (type == wxIMAGEBLOCK_TYPE_NONE)
    {
        ImageViewWarn(_("Sorry, cannot save this type of image file."), caption, parent);
        return false;
    }
    wxBusyCursor busy;
    // The export reads the payload file and not the bitmap in memory, so pending changes are
    // written to it first.
    if (document->IsModified())
        document->Save();
    const wxString payload = document->GetFullPath();
    const int ownType = pmGetImageNoteTypeFromFilename(payload);
    // The file is written beside the chosen place and put there only once whole: a failed export leaves
    // no empty or half file, and a file it was to replace stays as it was.
    if (type == ownType && wxFileExists(payload))
    {
        qmSafeOutputFile out(path);
        if (!out.IsOk() || !wxCopyFileToStream(out.GetStream(), payload) || !out.Commit())
        {
            ImageViewWarn(_("Sorry, could not copy this image file."), caption, parent);
            return false;
        }
        return true;
    }
    wxImage image;
    {
        // The library's own error messages are held back while loading, so that the user gets one
        // warning and not two. The block ends the silence before the next step.
        wxLogNull quiet;
        if (ownType == wxIMAGEBLOCK_TYPE_NONE || !wxLoadImageFileChecked(payload, image, static_cast<wxBitmapType>(ownType)))
        {
            ImageViewWarn(_("Sorry, could not open this image file."), caption, parent);
            return false;
        }
    }
    bool saved = false;
    {
        wxLogNull quiet;
        saved = wxSaveImageFileSafely(image, path, static_cast<wxBitmapType>(type));
    }
    if (!saved)
    {
        ImageViewWarn(_("Sorry, could not save this image file."), caption, parent);
        return false;
    }
    return true;
}

// The outside program opens the file on disk, so unsaved changes are written there first. A note
// without a file name, or whose file is gone, gets the warning instead.
bool pmImageNoteView::EditImage(wxWindow* parent)
{
    pmImageNoteDocument* document = GetImageDocument();
    if (!document)
        return false;
    if (document->IsModified())
        document->Save();
    const wxString path = document->GetFilename().empty() ? wxString() : document->GetFullPath();
    if (!path.empty() && wxFileExists(path))
        return pmEditFileWithAssociatedApplication(path);
    wxMessageBox(_("Sorry, could not edit this image file."), _("Edit Image"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

bool pmImageNoteView::Rename(const wxString& title)
{
    pmImageNoteDocument* document = GetImageDocument();
    if (!document)
        return false;
    if (title == document->GetTitle())
        return true;
    // When the title follows the file name, a new title also means a new file name. A rename does
    // not convert the picture, so turning "a.png" into "a.jpg" is refused here, before anything
    // has changed.
    if (document->TitleFollowsFilename())
    {
        const wxString newName = wxMakeSafeFileName(title, true, true, true);
        if (pmGetBitmapTypeFromFilename(document->GetFilename()) != pmGetBitmapTypeFromFilename(newName))
        {
            wxMessageBox(_("Please change the image type using the Properties dialog."), _("Image title change"),
                         wxOK | wxICON_EXCLAMATION);
            return false;
        }
    }
    if (!pmView::Rename(title))
        return false;
    // The preview path is asked for after the rename has succeeded, and a file found there is
    // deleted.
    const wxString preview = document->GetPreviewFilePath();
    if (!preview.empty() && wxFileExists(preview))
        wxRemoveFile(preview);
    TransferFromDocument(document);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// pmImageViewContainerWindow

wxBEGIN_EVENT_TABLE(pmImageViewContainerWindow, pmViewContainerWindow)
    EVT_SIZE(pmImageViewContainerWindow::OnSize)
wxEND_EVENT_TABLE()

pmImageViewContainerWindow::pmImageViewContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : pmViewContainerWindow(parent, id, pos, size, style)
{
    m_statusBar = new wxStatusBarGeneric(this, wxID_ANY, wxSTB_SIZEGRIP, "statusBar");
    m_statusBar->SetFieldsCount(1);
}

pmImageViewContainerWindow::~pmImageViewContainerWindow()
{
    // Children go with the window; the pointer is only forgotten.
    m_statusBar = nullptr;
}

// Stacks header, tool bar, main window and status bar from the top, and the main window takes what
// is left. With a client height of 600, a header of 20, a tool bar of 30 and a status bar of 25,
// the main window gets 525 and the status bar starts at 575. A header of height 0 or a hidden tool
// bar takes no room, and the main window's height never falls below 0.
void pmImageViewContainerWindow::OnSize(wxSizeEvent&)
{
    const wxSize client = GetClientSize();
    int y = 0;
    if (const int headerHeight = GetHeaderLayoutHeight())
    {
        GetHeader()->SetSize(0, y, client.x, headerHeight);
        y += headerHeight;
    }
    wxWindow* toolBar = GetView() ? GetView()->GetToolBar() : nullptr;
    if (toolBar && toolBar->IsShown())
    {
        const int height = toolBar->GetBestSize().y;
        toolBar->SetSize(0, y, client.x, height);
        y += height;
    }
    const int statusHeight = m_statusBar ? m_statusBar->GetBestSize().y : 0;
    if (wxWindow* main = GetMainWindow(); main && main->IsShown())
    {
        const int height = std::max(0, client.y - y - statusHeight);
        main->SetSize(0, y, client.x, height);
        y += height;
    }
    if (m_statusBar)
        m_statusBar->SetSize(0, y, client.x, statusHeight);
}

// ---------------------------------------------------------------------------------------------------
// pmImageViewerWindow

wxBEGIN_EVENT_TABLE(pmImageViewerWindow, wxScrolledWindow)
    EVT_CHAR(pmImageViewerWindow::OnChar)
    EVT_PAINT(pmImageViewerWindow::OnPaint)
    EVT_ERASE_BACKGROUND(pmImageViewerWindow::OnEraseBackground)
    EVT_SIZE(pmImageViewerWindow::OnSize)
    EVT_LEFT_DOWN(pmImageViewerWindow::OnLeftDown)
wxEND_EVENT_TABLE()

pmImageViewerWindow::pmImageViewerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, "panel")
{
    // All drawing is left to OnPaint: the system does not erase the background first, which would
    // flicker, and wxBufferedPaintDC relies on this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

bool pmImageViewerWindow::GetImageRect(wxRect& rect) const
{
    return GetImageRect(GetClientSize(), rect);
}

// Gives the framed picture's place in unscrolled coordinates, one pixel larger on each side than
// the picture. For an 800 x 400 bitmap fitted into 402 x 302, the scales are 400/800 = 0.5 and
// 300/400 = 0.75; the smaller gives 400 x 200, so the rectangle is 402 x 202 at (0, 50). A picture
// larger than the window starts at 0. Returns false if there is nothing to show.
bool pmImageViewerWindow::GetImageRect(const wxSize& client, wxRect& rect) const
{
    pmImageNoteDocument* document = m_view ? m_view->GetImageDocument() : nullptr;
    if (!document)
        return false;
    const int cw = client.x, ch = client.y;
    wxSize shown;
    if (document->GetIcon().IsOk())
        shown = document->GetIcon().GetSize();
    else if (document->GetBitmap().IsOk())
    {
        const int bw = document->GetBitmap().GetWidth(), bh = document->GetBitmap().GetHeight();
        double scale = 1.0;
        int zoom = document->GetZoomLevel();
        if (zoom == -1)
        {
            // Fitting only shrinks: a side that already fits gets the scale 1.0. The 2 pixels
            // taken off leave room for the frame.
            const double sx = cw < bw ? double(cw - 2) / bw : 1.0;
            const double sy = ch < bh ? double(ch - 2) / bh : 1.0;
            scale = std::min(sx, sy);
        }
        else
        {
            // OnZoom stores larger numbers as typed, and the range is applied only here: 250 gives
            // 2.5, while a level outside 1 to 500 is drawn at 100%.
            if (zoom < 1 || zoom > 500)
                zoom = 100;
            scale = zoom / 100.0;
        }
        // The zoomed picture is made whole for painting: a large picture at 500% stays within the limits
        // of a decoded picture.
        shown = qmBoundPictureSize(scale * bw, scale * bh);
    }
    else
        return false;
    rect = wxRect(std::max(0, (cw - shown.x - 2) / 2), std::max(0, (ch - shown.y - 2) / 2), shown.x + 2,
                  shown.y + 2);
    return true;
}

void pmImageViewerWindow::UpdateScrollbars()
{
    pmImageNoteDocument* document = m_view ? m_view->GetImageDocument() : nullptr;
    wxRect rect;
    // Scroll units of one pixel make the scrollable area exactly as large as the framed picture. A
    // fitted picture or a lone icon gets no scrollbars. Each call also moves the view back to the
    // top left corner.
    if (document && document->GetBitmap().IsOk() && document->GetZoomLevel() != -1 && GetImageRect(rect))
        SetScrollbars(1, 1, rect.width, rect.height, 0, 0);
    else
        SetScrollbars(0, 0, 0, 0, 0, 0);
}

void pmImageViewerWindow::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    wxRect rect;
    if (!GetImageRect(rect))
        rect = wxRect();
    const wxColour grey(128, 128, 128);
    dc.SetBrush(wxBrush(grey));
    dc.SetPen(wxPen(grey));
    const wxSize client = GetClientSize();
    // The grey is drawn before DoPrepareDC, so it fills the visible area however far the window is
    // scrolled. Drawing after that call uses scrolled coordinates, which is what the picture's
    // rectangle needs.
    dc.DrawRectangle(0, 0, client.x, client.y);
    DoPrepareDC(dc);
    pmImageNoteDocument* document = m_view ? m_view->GetImageDocument() : nullptr;
    if (!document)
        return;
    auto drawFrame = [&] {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
    };
    if (document->GetIcon().IsOk())
    {
        drawFrame();
        dc.DrawIcon(document->GetIcon(), rect.x + 1, rect.y + 1);
        return;
    }
    const wxBitmap& bitmap = document->GetBitmap();
    if (!bitmap.IsOk())
        return;
    const wxSize inner(std::max(0, rect.width - 2), std::max(0, rect.height - 2));
    // Scaling is slow, so it is done only when the wanted size differs from the cached one, and
    // scrolling reuses the result. A picture replaced by another of the same size is not noticed
    // here; ClearCache has to be called for that.
    if ((!m_cache.IsOk() || m_cache.GetSize() != inner) && inner.x > 0 && inner.y > 0)
    {
        if (inner != bitmap.GetSize())
            m_cache = wxBitmap(bitmap.ConvertToImage().Scale(inner.x, inner.y, wxIMAGE_QUALITY_NORMAL));
        else
            m_cache = bitmap;
    }
    if (m_cache.IsOk())
    {
        drawFrame();
        dc.DrawBitmap(m_cache, rect.x + 1, rect.y + 1, true);
    }
}

// Copy and paste keys are used up here even if the command fails or has nothing to work on; other
// keys are passed on.
void pmImageViewerWindow::OnChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // With Control held, GTK reports letters as control codes (3 and 22) or as the letters.
    if (m_view && event.ControlDown() && (key == 'c' || key == 'C' || key == 3))
        m_view->Copy();
    else if (m_view && ((event.ControlDown() && (key == 'v' || key == 'V' || key == 22)) ||
                        (event.ShiftDown() && key == WXK_INSERT)))
        m_view->Paste();
    else
        event.Skip(); // the menus' shortcuts
}

void pmImageViewerWindow::OnLeftDown(wxMouseEvent& event)
{
    // The window must have the focus for its copy and paste keys to reach OnChar.
    SetFocus();
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// pmImageNoteTarget

bool pmImageNoteTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    // Only the first of several dropped files is imported. The drop is reported as accepted
    // whatever happens, since ImportFile shows its own warnings. The frame is raised beforehand
    // because ImportFile asks its questions on top of it.
    if (fileNames.empty() || !m_view)
        return true;
    wxFrame* frame = m_view->GetFrame();
    if (frame)
        frame->Raise();
    m_view->ImportFile(frame, fileNames[0]);
    return true;
}
