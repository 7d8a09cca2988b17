/*
 * Lets the user view and edit a set of pictures held in a variant, one picture at a time. The
 * control owns the value and the selection; a display window paints the current picture and a
 * control window below it shows the label and optional buttons. Both children turn clicks and
 * commands into calls on the control and keep no picture data except the display window's scaled
 * bitmap. An edit changes the value, goes through SetSelection or a refresh to update the
 * children, and ends in NoteEdited, which hands the value to the validator.
 */
#include "recorddb/mediasetctrl.h"
#include "foundation/files/fileops.h"

#include "images/picturecheck.h"
#include "controls/sunkenedge.h"
#include "platform/clipboardstate.h"
#include "recorddb/mediasetbrowser.h"

#include "foundation/files/paths.h"
#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "values/objectset.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

// Only the control can be created by class name; its two child windows are made by Create, which
// gives them their owner.
wxIMPLEMENT_DYNAMIC_CLASS(wxMediaSetCtrl, wxObjectSetCtrl);
wxIMPLEMENT_CLASS(wxMediaSetDisplayWindow, wxScrolledWindow);
wxIMPLEMENT_CLASS(wxMediaSetControlWindow, wxPanel);

wxBEGIN_EVENT_TABLE(wxMediaSetCtrl, wxObjectSetCtrl)
    EVT_SIZE(wxMediaSetCtrl::OnSize)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxMediaSetDisplayWindow, wxScrolledWindow)
    EVT_PAINT(wxMediaSetDisplayWindow::OnPaint)
    EVT_ERASE_BACKGROUND(wxMediaSetDisplayWindow::OnEraseBackground)
    EVT_CHAR(wxMediaSetDisplayWindow::OnChar)
    EVT_SIZE(wxMediaSetDisplayWindow::OnSize)
    EVT_LEFT_DOWN(wxMediaSetDisplayWindow::OnLeftDown)
    EVT_LEFT_DCLICK(wxMediaSetDisplayWindow::OnLeftDClick)
    EVT_CONTEXT_MENU(wxMediaSetDisplayWindow::OnContextMenu)
    EVT_MENU(ID_MEDIASET_OPEN_IMAGE, wxMediaSetDisplayWindow::OnCommand)
    EVT_MENU(ID_MEDIASET_ADD_IMAGE, wxMediaSetDisplayWindow::OnCommand)
    EVT_MENU(ID_MEDIASET_DELETE_IMAGE, wxMediaSetDisplayWindow::OnCommand)
    EVT_MENU(ID_MEDIASET_VIEW_IMAGES, wxMediaSetDisplayWindow::OnCommand)
    EVT_MENU(wxID_COPY, wxMediaSetDisplayWindow::OnCommand)
    EVT_MENU(wxID_PASTE, wxMediaSetDisplayWindow::OnCommand)
    EVT_UPDATE_UI(ID_MEDIASET_OPEN_IMAGE, wxMediaSetDisplayWindow::OnUpdateUI)
    EVT_UPDATE_UI(ID_MEDIASET_ADD_IMAGE, wxMediaSetDisplayWindow::OnUpdateUI)
    EVT_UPDATE_UI(ID_MEDIASET_DELETE_IMAGE, wxMediaSetDisplayWindow::OnUpdateUI)
    EVT_UPDATE_UI(ID_MEDIASET_VIEW_IMAGES, wxMediaSetDisplayWindow::OnUpdateUI)
    EVT_UPDATE_UI(wxID_COPY, wxMediaSetDisplayWindow::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PASTE, wxMediaSetDisplayWindow::OnUpdateUI)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxMediaSetControlWindow, wxPanel)
    EVT_BUTTON(wxID_ANY, wxMediaSetControlWindow::OnButton)
    EVT_UPDATE_UI(wxID_ANY, wxMediaSetControlWindow::OnUpdateUI)
wxEND_EVENT_TABLE()

wxString wxMediaSetCtrl::sm_lastImageFile;

namespace
{
// The picture browser looks up the same "image" property by its own literal, so the two must stay
// equal.
const wxString MediaSetImageProperty = wxS("image");
const wxString MediaSetNameProperty = wxS("name");
const int MediaSetJpegQuality = 80;
} // namespace

// ---------------------------------------------------------------------------------------------------------

void wxMediaSetCtrl::InitMediaSet()
{
    // SetValue, SetSelection and OnPasteObject test these pointers, so a value can be set before
    // Create has made the children.
    m_displayWindow = nullptr;
    m_controlWindow = nullptr;
    m_namePropertyName = MediaSetNameProperty;
}

wxMediaSetCtrl::~wxMediaSetCtrl() = default;

bool wxMediaSetCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The object-set control's own children (choice, property list) are not wanted here, so the window is
    // made directly rather than through the base's Create.
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxS("control")))
        return false;
    SetBackgroundColour(wxColour(224, 224, 248));
    SetInitialSize(size);

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // The control is both owner and parent of its children. The single-picture flag is passed on
    // because the display window decides by its own style whether the menu offers adding and
    // deleting.
    m_displayWindow = new wxMediaSetDisplayWindow(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                  wxHSCROLL | wxVSCROLL | (style & wxMEDIASET_SINGLE));
    sizer->Add(m_displayWindow, 1, wxEXPAND);
    // The button flag goes to this child alone, which builds its button row only when it finds the
    // flag in its style.
    m_controlWindow = new wxMediaSetControlWindow(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                  wxTAB_TRAVERSAL | (style & (wxMEDIASET_BUTTONS | wxMEDIASET_SINGLE)));
    sizer->Add(m_controlWindow, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    Layout();

    // The index is loaded from the cache folder, so the folder has to be set first.
    // ChooseImageFile later lends this cache to the image chooser.
    m_imageCache.SetCacheFolderToTemporary();
    m_imageCache.LoadIndex();
    return true;
}

void wxMediaSetCtrl::SetValue(const wxVariant& value)
{
    // Edits go to a copy of our own until the validator writes it back, as in the base.
    m_value = wxDeepCopyVariant(value);
    m_modified = false;
    if (m_displayWindow)
        m_displayWindow->ClearCachedBitmap();
    // Starts at the first picture, or at -1 when there is none; -1 means "no selection" throughout
    // the control.
    SetSelection(!m_value.IsNull() && GetObjectCount() > 0 ? 0 : -1);
}

// Builds the text under the picture. For index 0 of 3 named "a.jpg" it gives "a.jpg - 1 of 3", and
// without a name "1 of 3". A single-picture control shows the name alone, which may be empty.
wxString wxMediaSetCtrl::MakeLabel(int index) const
{
    if (index == -1)
        return wxString();
    wxObjectSetVariant set(const_cast<wxVariant*>(&m_value));
    const wxVariant* nameValue = set.GetObjectProperty(index, MediaSetNameProperty);
    const wxString name = nameValue ? nameValue->MakeString() : wxString();
    if (HasFlag(wxMEDIASET_SINGLE))
        return name;
    if (!name.empty())
        return wxString::Format(_("%s - %d of %d"), name, index + 1, set.GetCount());
    return wxString::Format(wxS("%d of %d"), index + 1, set.GetCount());
}

// Makes the index current and brings both children up to date. The index is not checked, so
// callers pass -1 or one within the set. Calling it with the unchanged index is useful too:
// ReplaceImage does so to renew the label and the picture.
void wxMediaSetCtrl::SetSelection(int index)
{
    m_selection = index;
    if (m_controlWindow)
        m_controlWindow->SetLabelText(MakeLabel(index));
    Layout();
    if (m_displayWindow)
    {
        // The display window recognises a stale bitmap only by its size, so a different picture of
        // equal size would not be noticed without this.
        m_displayWindow->ClearCachedBitmap();
        m_displayWindow->Refresh(false);
    }
}

// The upper bound matters as well as -1, because the selection is a plain number that does not
// follow changes to the set by itself.
bool wxMediaSetCtrl::HasCurrentObject() const
{
    return wxIsObjectSetVariant(m_value) && m_selection != -1 && m_selection < GetObjectCount();
}

bool wxMediaSetCtrl::CanAddObject()
{
    return wxIsObjectSetVariant(m_value);
}

bool wxMediaSetCtrl::CanPreviousObject() const
{
    return wxIsObjectSetVariant(m_value) && GetObjectCount() > 0 && m_selection > 0;
}

bool wxMediaSetCtrl::CanNextObject() const
{
    // With 3 objects there is a next one from 0 and 1 but not from 2. From -1 the step leads to
    // object 0.
    return wxIsObjectSetVariant(m_value) && GetObjectCount() > 0 && m_selection < GetObjectCount() - 1;
}

bool wxMediaSetCtrl::CanFirstObject() const
{
    // Does not look at the selection, so going to the first object stays possible when it is
    // already current.
    return wxIsObjectSetVariant(m_value) && GetObjectCount() > 0;
}

bool wxMediaSetCtrl::CanLastObject() const
{
    return CanFirstObject();
}

void wxMediaSetCtrl::OnPreviousObject()
{
    if (m_selection > 0)
        SetSelection(m_selection - 1);
}

void wxMediaSetCtrl::OnNextObject()
{
    if (CanNextObject())
        SetSelection(m_selection + 1);
}

void wxMediaSetCtrl::OnFirstObject()
{
    if (CanFirstObject())
        SetSelection(0);
}

void wxMediaSetCtrl::OnLastObject()
{
    if (CanLastObject() && GetObjectCount() > 0)
        SetSelection(GetObjectCount() - 1);
}

// Asks the user for a file and returns false when the dialog is cancelled or yields no name. The
// starting point is static, so every media set control in the program shares it. Nothing is
// remembered here; AcceptImageFile does that once the file has passed its checks.
bool wxMediaSetCtrl::ChooseImageFile(wxString& filename)
{
    // There is no drive to start from: the chooser's first folder is the user's documents folder.
    if (sm_lastImageFile.empty())
        sm_lastImageFile = wxGetDocumentsFolderFromProfile();
    wxCachedImageBrowserDialog dialog;
    // Selected before Create, so the dialog already knows its starting point when it is built.
    dialog.SelectFile(sm_lastImageFile);
    if (!dialog.Create(&m_imageCache, this, wxID_ANY, _("Image Browser"), wxPoint(0, 0), wxSize(400, 300),
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER))
        return false;
    if (dialog.ShowModal() != wxID_OK)
        return false;
    filename = dialog.GetSelectedFilename();
    return !filename.empty();
}

// Decides whether a chosen file may be stored, telling the user when its type is unknown. Callers
// run it before touching the value, so a refusal leaves the set as it was.
bool wxMediaSetCtrl::AcceptImageFile(const wxString& filename)
{
    if (wxImageBlock::DetermineImageType(filename) == -1)
    {
        wxMessageBox(_("Unknown image type."), _("Image Selection"), wxOK | wxICON_INFORMATION, this);
        return false;
    }
    // Stored only when it can be read, as every chosen picture; a refused one is named with the reason.
    if (!qmCheckChosenPicture(filename, _("Image Selection"), this))
        return false;
    // Only an accepted file becomes the next starting point of the chooser.
    sm_lastImageFile = filename;
    return true;
}

// Writes the picture and its name into an object that must already exist at the index. It neither
// marks the value modified nor refreshes anything; OnAddObject and ReplaceImage do that
// afterwards.
void wxMediaSetCtrl::StorePictureFile(int index, const wxString& filename)
{
    wxObjectSetVariant set(&m_value);
    // Decoded by content whatever the extension says, and kept as JPEG like every stored picture.
    set.SetObjectPropertyImage(index, MediaSetImageProperty, filename, wxBITMAP_TYPE_JPEG);
    // MakeLabel reads this property, so the label must be rebuilt after it changes.
    set.SetObjectPropertyString(index, MediaSetNameProperty, qmShownFileName(filename));
}

// Last step of every edit. The validator transfers the value at once instead of waiting for the
// surrounding dialog to close, so the value must be complete by then.
void wxMediaSetCtrl::NoteEdited()
{
    m_modified = true;
    if (GetValidator())
        GetValidator()->TransferFromWindow();
}

// Appends a new object for a chosen file and selects it. The file is chosen and checked first, so
// cancelling leaves no empty object behind.
void wxMediaSetCtrl::OnAddObject()
{
    if (!CanAddObject())
        return;
    wxString filename;
    if (!ChooseImageFile(filename) || !AcceptImageFile(filename))
        return;
    wxObjectSetVariant set(&m_value);
    set.EnsureObjectSet();
    wxVariant* object = new wxVariant;
    // Turns the null variant into an empty list, which wxVariant requires before items can be
    // appended to it.
    object->NullList();
    set.AddObject(object);
    // The new object is taken to be the last one: with 2 objects before, the count is now 3 and
    // the index 2.
    const int index = set.GetCount() - 1;
    StorePictureFile(index, filename);
    m_modified = true;
    SetSelection(index);
    NoteEdited();
}

// Gives the current object another picture and name while it keeps its place in the set.
void wxMediaSetCtrl::ReplaceImage()
{
    if (!CanReplaceImage())
        return;
    wxString filename;
    if (!ChooseImageFile(filename) || !AcceptImageFile(filename))
        return;
    wxObjectSetVariant(&m_value).EnsureObjectSet();
    StorePictureFile(m_selection, filename);
    m_modified = true;
    // The label shows the new name.
    SetSelection(m_selection);
    NoteEdited();
}

void wxMediaSetCtrl::OnDeleteObject()
{
    if (!HasCurrentObject())
        return;
    wxObjectSetVariant set(&m_value);
    set.RemoveObject(m_selection);
    m_modified = true;
    // The selection returns to the first object, not to a neighbour: deleting number 2 of 4
    // selects 0. Deleting the last remaining one gives -1, and the display window then paints its
    // hint.
    SetSelection(set.GetCount() > 0 ? 0 : -1);
    NoteEdited();
}

// Returns the selected picture, decoding it first where needed, or null when there is none. The
// image belongs to the value, so callers must not delete it or keep the pointer across an edit.
wxImage* wxMediaSetCtrl::GetCurrentImage()
{
    if (m_selection == -1)
        return nullptr;
    wxObjectSetVariant set(&m_value);
    set.GetObjectPropertyImage(m_selection, MediaSetImageProperty, false);
    return set.GetObjectPropertyPicture(m_selection, MediaSetImageProperty);
}

// Looks the picture up without the decoding step that GetCurrentImage makes first, which lets it
// stay const.
wxImage* wxMediaSetCtrl::GetPictureImage(int index) const
{
    return wxObjectSetVariant(const_cast<wxVariant*>(&m_value)).GetObjectPropertyPicture(index,
                                                                                       MediaSetImageProperty);
}

bool wxMediaSetCtrl::CanCopy()
{
    // Asking may decode the picture, since GetCurrentImage does so; the menu's update handler
    // comes through here.
    return GetCurrentImage() != nullptr;
}

void wxMediaSetCtrl::OnCopyObject()
{
    if (!wxIsObjectSetVariant(m_value) || m_selection == -1)
        return;
    wxBusyCursor busy;
    const wxImage* image = GetPictureImage(m_selection);
    // Someone else's open clipboard is theirs to close: only what was opened here is closed here.
    if (!image || !image->IsOk() || wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return;
    // The clipboard is given a bitmap, so the image is converted first.
    const wxBitmap bitmap(*image);
    // The clipboard takes ownership of the data object, so it is not deleted here.
    if (bitmap.IsOk())
        wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
    wxTheClipboard->Close();
}

void wxMediaSetCtrl::OnPasteObject()
{
    if (!wxIsObjectSetVariant(m_value) || m_selection == -1)
        return;
    wxBusyCursor busy;
    if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return;
    // GetData fills this object with its own copy, which allows the clipboard to be closed before
    // the bitmap is converted and stored.
    wxBitmapDataObject data;
    const bool haveBitmap = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    if (!haveBitmap)
        return;
    const wxBitmap bitmap = data.GetBitmap();
    if (bitmap.IsOk())
        wxObjectSetVariant(&m_value).SetObjectPropertyFromImageAt(m_selection, 0, bitmap.ConvertToImage(),
                                                                 wxBITMAP_TYPE_JPEG);
    m_modified = true;
    // Selection and label stay as they are, so dropping the scaled bitmap and repainting is enough
    // here.
    if (m_displayWindow)
    {
        m_displayWindow->ClearCachedBitmap();
        m_displayWindow->Refresh(false);
    }
    NoteEdited();
}

bool wxMediaSetCtrl::CanPaste()
{
    if (!wxIsObjectSetVariant(m_value) || m_selection == -1)
        return false;
    // Read by the update handlers, which must not ask the clipboard itself; Paste reads it. A clipboard
    // someone else holds open cannot be read, so Paste is not offered meanwhile.
    return !wxTheClipboard->IsOpened() && qmClipboardOffersBitmap();
}

void wxMediaSetCtrl::ViewImages()
{
    if (m_value.IsNull())
        return;
    // The browser is modal, so it gets the whole top-level window as its parent and not this
    // control.
    wxWindow* top = wxGetTopLevelParent(this);
    // The browser decodes pictures inside the value it is given. Working on a deep copy keeps that
    // away from the value being edited.
    RunPictureBrowser(top, wxDeepCopyVariant(m_value));
}

void wxMediaSetCtrl::OnSize(wxSizeEvent& event)
{
    if (GetAutoLayout())
        Layout();
    // Skipped so that other size handlers, such as those of the base class, still see the event.
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------------

bool wxMediaSetDisplayWindow::Create(wxMediaSetCtrl* owner, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // Set before the window is created, so handlers that run during creation already find the
    // owner.
    m_owner = owner;
    // Painted whole on every paint; nothing erases it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The picture is centred and scaled to the window, so any change of size affects the whole
    // area and not just the newly exposed strip.
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, wxS("panel")))
        return false;
    SetBackgroundColour(parent->GetBackgroundColour());
    // Comes after Create because the menu's content depends on HasFlag, which reads the style of
    // the created window.
    BuildContextMenu();
    return true;
}

wxMediaSetDisplayWindow::~wxMediaSetDisplayWindow()
{
    // PopupMenu does not take ownership of the menu, so the window deletes it.
    delete m_contextMenu;
}

// Builds the menu once for the life of the window. The ids are those the event table routes to
// OnCommand and OnUpdateUI, so a new entry needs a line in the table and a case in both.
void wxMediaSetDisplayWindow::BuildContextMenu()
{
    m_contextMenu = new wxMenu;
    m_contextMenu->Append(ID_MEDIASET_OPEN_IMAGE, _("Open Image"));
    if (!HasFlag(wxMEDIASET_SINGLE))
    {
        m_contextMenu->Append(ID_MEDIASET_ADD_IMAGE, _("Add Image"));
        m_contextMenu->Append(ID_MEDIASET_DELETE_IMAGE, _("Delete Image"));
    }
    m_contextMenu->Append(ID_MEDIASET_VIEW_IMAGES, _("View Images"));
    m_contextMenu->AppendSeparator();
    m_contextMenu->Append(wxID_COPY, _("Copy"));
    m_contextMenu->Append(wxID_PASTE, _("Paste"));
}

// Computes the frame around the picture, 2 pixels wider than the picture on each side, centred in
// the client area. For a 200 x 100 area and a 392 x 100 picture, sx is 196 / 392 = 0.5 and sy is
// 1. The picture becomes 196 x 50 and the frame 200 x 54 at (0, 23).
wxRect wxMediaSetDisplayWindow::FitPictureRect(const wxSize& clientSize, const wxSize& imageSize)
{
    const int cw = clientSize.x, ch = clientSize.y;
    const int iw = imageSize.x, ih = imageSize.y;
    // Scaling starts only when the picture is larger than the whole area, then leaves room for the frame.
    const double sx = iw > cw ? static_cast<double>(cw - 4) / iw : 1.0;
    const double sy = ih > ch ? static_cast<double>(ch - 4) / ih : 1.0;
    // The smaller factor is used for both directions, which keeps the proportions. Neither factor
    // exceeds 1, so a small picture is never enlarged.
    const double scale = wxMin(sx, sy);
    const int w = static_cast<int>(iw * scale);
    const int h = static_cast<int>(ih * scale);
    // The clamp keeps the top left corner visible when the frame is larger than the area.
    const int x = wxMax(0, (cw - (w + 4)) / 2);
    const int y = wxMax(0, (ch - (h + 4)) / 2);
    return wxRect(x, y, w + 4, h + 4);
}

// Gives the frame of the current picture. Without a usable picture it returns false and sets the
// rectangle to the whole client area.
bool wxMediaSetDisplayWindow::GetPictureRect(wxRect& rect)
{
    const wxSize client = GetClientSize();
    const wxImage* image = m_owner ? m_owner->GetCurrentImage() : nullptr;
    if (!image || !image->IsOk() || image->GetWidth() <= 0 || image->GetHeight() <= 0)
    {
        rect = wxRect(0, 0, client.x, client.y);
        return false;
    }
    rect = FitPictureRect(client, image->GetSize());
    return true;
}

// Paints the current picture with its frame. False means there is no usable picture; true is also
// returned when the window is too small for anything to be drawn.
bool wxMediaSetDisplayWindow::DrawPicture(wxDC& dc)
{
    wxRect frame;
    if (!GetPictureRect(frame))
        return false;
    // Owner and image need no check of their own, because GetPictureRect has just succeeded with
    // both.
    const wxImage* image = m_owner->GetCurrentImage();
    // Takes the 4 frame pixels off again. In an area less than 4 pixels wide or high the scaled
    // size can fall below zero, which the clamp turns into 0.
    const wxSize target(wxMax(0, frame.width - 4), wxMax(0, frame.height - 4));
    // Scaling is done once per size and the result kept for later paints. Only the size is
    // compared, so code that changes the picture must call ClearCachedBitmap.
    if (!m_cachedBitmap.IsOk() || m_cachedBitmap.GetSize() != target)
    {
        // Emptied first, so that a target without width or height leaves no bitmap of the former
        // size to be drawn.
        m_cachedBitmap = wxBitmap();
        if (target.x > 0 && target.y > 0)
        {
            if (image->GetSize() == target)
                m_cachedBitmap = wxBitmap(*image);
            else
                m_cachedBitmap = wxBitmap(image->Scale(target.x, target.y, wxIMAGE_QUALITY_NORMAL));
        }
    }
    if (!m_cachedBitmap.IsOk())
        return true;
    qmDrawSunkenEdge(dc, frame);
    // The offset of 2 places the picture inside the frame: a frame at (0, 23) puts the bitmap at
    // (2, 25).
    dc.DrawBitmap(m_cachedBitmap, frame.x + 2, frame.y + 2, true);
    return true;
}

// Centres a short prompt in the client area. The text is translatable, so its extent is measured
// on each paint.
void wxMediaSetDisplayWindow::DrawHint(wxDC& dc)
{
    const wxString hint = _("Click to add picture");
    dc.SetFont(*wxSMALL_FONT);
    dc.SetTextForeground(GetForegroundColour());
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(hint, &w, &h);
    const wxSize client = GetClientSize();
    dc.DrawText(hint, (client.x - w) / 2, (client.y - h) / 2);
}

void wxMediaSetDisplayWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Drawing goes to a buffer that is copied to the screen at the end, which avoids flicker. This
    // class relies on the wxBG_STYLE_PAINT set in Create.
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxColour back = GetBackgroundColour();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(back));
    // Filled before DoPrepareDC shifts the origin by the scroll position, so the rectangle covers
    // the visible area however far the window is scrolled.
    dc.DrawRectangle(0, 0, client.x, client.y);
    DoPrepareDC(dc);
    const wxImage* image = m_owner ? m_owner->GetCurrentImage() : nullptr;
    if (image && image->IsOk())
        DrawPicture(dc);
    else
        DrawHint(dc);
}

void wxMediaSetDisplayWindow::OnLeftDown(wxMouseEvent& WXUNUSED(event))
{
    // The event is not skipped, so the default handling that might set the focus does not run. The
    // focus is needed for key events to arrive.
    SetFocus();
    // A click adds a picture only while none is shown; otherwise it just takes the focus.
    if (m_owner && !m_owner->GetCurrentImage())
        m_owner->AddObject();
}

void wxMediaSetDisplayWindow::OnLeftDClick(wxMouseEvent& WXUNUSED(event))
{
    if (m_owner)
        m_owner->ViewImages();
}

void wxMediaSetDisplayWindow::OnContextMenu(wxContextMenuEvent& event)
{
    // The event reports screen coordinates, while PopupMenu expects them relative to this window.
    if (m_contextMenu)
        PopupMenu(m_contextMenu, ScreenToClient(event.GetPosition()));
}

// Passes menu commands on to the control. The owner's edit methods test their own preconditions,
// so correctness does not depend on the entries having been disabled in time.
void wxMediaSetDisplayWindow::OnCommand(wxCommandEvent& event)
{
    if (!m_owner)
        return;
    switch (event.GetId())
    {
    case ID_MEDIASET_OPEN_IMAGE: m_owner->ReplaceImage(); break;
    case ID_MEDIASET_ADD_IMAGE: m_owner->AddObject(); break;
    case ID_MEDIASET_DELETE_IMAGE: m_owner->DeleteObject(); break;
    case ID_MEDIASET_VIEW_IMAGES: m_owner->ViewImages(); break;
    case wxID_COPY: m_owner->Copy(); break;
    case wxID_PASTE: m_owner->Paste(); break;
    default: event.Skip(); break;
    }
}

// Enables each menu entry by the matching question to the control. Viewing is always offered, and
// ViewImages returns quietly when the value is null.
void wxMediaSetDisplayWindow::OnUpdateUI(wxUpdateUIEvent& event)
{
    if (!m_owner)
        return;
    switch (event.GetId())
    {
    case ID_MEDIASET_OPEN_IMAGE: event.Enable(m_owner->CanReplaceImage()); break;
    case ID_MEDIASET_ADD_IMAGE: event.Enable(m_owner->CanAddObject()); break;
    case ID_MEDIASET_DELETE_IMAGE: event.Enable(m_owner->HasSelection()); break;
    case ID_MEDIASET_VIEW_IMAGES: event.Enable(true); break;
    case wxID_COPY: event.Enable(m_owner->CanCopy()); break;
    case wxID_PASTE: event.Enable(m_owner->CanPaste()); break;
    default: event.Skip(); break;
    }
}

// ---------------------------------------------------------------------------------------------------------

bool wxMediaSetControlWindow::Create(wxMediaSetCtrl* owner, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    m_owner = owner;
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    wxFont font = GetFont();
    font.SetPointSize(font.GetPointSize() - 1);
    // Set before the label and buttons are created, because children take over their parent's font
    // at creation.
    SetFont(font);
    SetBackgroundColour(parent->GetBackgroundColour());

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_label = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxS("staticText"));
    sizer->Add(m_label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    if (HasFlag(wxMEDIASET_BUTTONS))
    {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(row, 0, wxEXPAND);
        CreateButtons(row);
    }
    // Makes the size the sizer needs the minimum size of this window, so the label and buttons are
    // not squeezed by the layout of the control.
    sizer->SetSizeHints(this);
    return true;
}

// Creates one button and adds it to the row. The buttons have no ids of their own, so the returned
// pointer must be stored: OnButton and OnUpdateUI recognise a button by it alone.
wxButton* wxMediaSetControlWindow::AddButton(wxSizer* sizer, const wxString& label, const wxString& tip)
{
    wxButton* button =
        new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
                     wxS("button"));
    button->SetToolTip(tip);
    button->SetHelpText(tip);
    sizer->Add(button, 0);
    return button;
}

void wxMediaSetControlWindow::CreateButtons(wxSizer* sizer)
{
    // Fixed texts of the row, as the buttons have always read.
    m_openButton = AddButton(sizer, wxS("Open"), wxS("Replace this image"));
    m_firstButton = AddButton(sizer, wxS("|<"), wxS("Go to first"));
    m_previousButton = AddButton(sizer, wxS("<"), wxS("Go to previous"));
    m_nextButton = AddButton(sizer, wxS(">"), wxS("Go to next"));
    m_lastButton = AddButton(sizer, wxS(">|"), wxS("Go to last"));
    m_addButton = AddButton(sizer, wxS("+"), wxS("Add an image"));
    m_deleteButton = AddButton(sizer, wxS("X"), wxS("Delete the image"));
}

void wxMediaSetControlWindow::SetLabelText(const wxString& text)
{
    // Leaving an unchanged label alone saves a repaint and a layout.
    if (m_label && m_label->GetLabel() != text)
    {
        // This call shows an ampersand literally, where SetLabel would read one in a file name as
        // a keyboard shortcut marker.
        m_label->SetLabelText(text);
        // The label is centred, so a text of another width needs a new position.
        Layout();
    }
}

// Finds the pressed button by comparing pointers. A null sender is turned away first, since it
// would match the pointer of a button that was not created. Unknown senders are skipped and travel
// on to the parent windows.
void wxMediaSetControlWindow::OnButton(wxCommandEvent& event)
{
    const wxObject* sender = event.GetEventObject();
    if (!m_owner || !sender)
        event.Skip();
    else if (sender == m_openButton)
        m_owner->ReplaceImage();
    else if (sender == m_firstButton)
        m_owner->GoFirst();
    else if (sender == m_previousButton)
        m_owner->GoPrevious();
    else if (sender == m_nextButton)
        m_owner->GoNext();
    else if (sender == m_lastButton)
        m_owner->GoLast();
    else if (sender == m_addButton)
        m_owner->AddObject();
    else if (sender == m_deleteButton)
        m_owner->DeleteObject();
    else
        event.Skip();
}

// Receives the update events of the child windows under any id, so it identifies the sender as
// OnButton does. A new button needs a branch in both handlers, or it stays enabled regardless of
// the control's state.
void wxMediaSetControlWindow::OnUpdateUI(wxUpdateUIEvent& event)
{
    const wxObject* sender = event.GetEventObject();
    if (!m_owner || !sender)
        event.Skip();
    else if (sender == m_openButton)
        event.Enable(m_owner->CanReplaceImage());
    else if (sender == m_firstButton)
        event.Enable(m_owner->CanGoFirst());
    else if (sender == m_previousButton)
        event.Enable(m_owner->CanGoPrevious());
    else if (sender == m_nextButton)
        event.Enable(m_owner->CanGoNext());
    else if (sender == m_lastButton)
        event.Enable(m_owner->CanGoLast());
    else if (sender == m_addButton)
        event.Enable(m_owner->CanAddObject());
    else if (sender == m_deleteButton)
        event.Enable(m_owner->HasSelection());
    else
        event.Skip();
}

// Shows the browser and returns once it is closed. The value goes in as given; ViewImages has
// already made the copy.
void wxMediaSetCtrl::RunPictureBrowser(wxWindow* parent, const wxVariant& value)
{
    wxShowMediaSetPictureBrowser(parent, _("Image Browser"), value);
}
