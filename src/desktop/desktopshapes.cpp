/*
 * Supplies the desktop's icons, its plain buttons and the Start button with the menu behind it. An
 * icon carries a tool: its title serves as the caption, its location is what activation runs, and
 * its picture comes from a file, the program's archive, the file type or a built-in drawing. Icons
 * and buttons keep a scaled bitmap that Draw makes on demand, so whatever changes the picture or
 * the size limits has to clear it. The Start button rebuilds its menu each time it is shown and
 * afterwards runs any pending desktop reset, which may delete the button itself.
 */
#include "desktop/desktopshapes.h"

#include "desktop/desktopctrl.h"

#include "foundation/files/streamcopy.h"
#include "desktop/toolpropertiesdialog.h"
#include "desktop/toolsdb.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/fileops.h"
#include "foundation/kindcast.h"
#include "foundation/text/appresources.h"
#include "foundation/ui/helppopup.h"
#include "foundation/ui/menus.h"
#include "images/imageblock.h"
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "toolhost/accessors.h"
#include "toolhost/toolhooks.h"
#include "toolhost/userfolders.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(wxIconPinboardShape, wxImagePinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(wxButtonPinboardShape, wxImagePinboardShape);
wxIMPLEMENT_DYNAMIC_CLASS(qmStartButtonPinboardShape, wxButtonPinboardShape);

namespace
{
// A plain built-in picture: a filled body with a darker frame, used where no picture file answers.
wxImage MakeDesktopBuiltInPicture(int width, int height, unsigned char red, unsigned char green,
                                  unsigned char blue)
{
    // Each channel of the frame is halved with integer division, so a body of 230, 230, 240 gets a
    // frame of 115, 115, 120.
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            image.SetRGB(x, y, edge ? red / 2 : red, edge ? green / 2 : green, edge ? blue / 2 : blue);
        }
    return image;
}

// The shared scaling rule of icons and buttons: only pictures larger than the largest icon shrink,
// by the factor of their longer side.
bool MakeDesktopIconBitmap(wxImagePinboardShape& shape, bool highQuality, int maxWidth, int maxHeight,
                           wxBitmap& bitmap, bool& hasAlpha)
{
    // An existing bitmap is kept as it is, even if the limits have changed since; callers clear it
    // to have it made again.
    if (bitmap.IsOk())
        return true;
    wxImage image;
    {
        // Silences the toolkit's messages while loading, since a missing or unreadable picture
        // just means that there is no bitmap. The scope ends before the scaling, so later messages
        // are not swallowed.
        wxLogNull quiet;
        if (!shape.GetImageBlock().IsOk() || !shape.GetImageBlock().Load(image) || !image.IsOk())
            return false;
    }
    // Read from the loaded picture before it is scaled and converted; the caller's flag is left
    // untouched when loading fails.
    hasAlpha = image.HasAlpha();
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w <= 0 || h <= 0)
        return false;
    if (w > maxWidth || h > maxHeight)
    {
        // The longer side is brought to two pixels under its limit: a picture of 156 by 100 with
        // limits of 80 gets the factor 78 / 156 = 0.5 and becomes 78 by 50. A square picture is
        // scaled by its height.
        const double factor = h < w ? double(maxWidth - 2) / w : double(maxHeight - 2) / h;
        // A very long, thin picture could round down to zero on its short side, and an image
        // cannot be scaled to that, so at least one pixel is kept.
        const int newWidth = std::max(1, int(w * factor));
        const int newHeight = std::max(1, int(h * factor));
        image.Rescale(newWidth, newHeight, highQuality ? wxIMAGE_QUALITY_HIGH : wxIMAGE_QUALITY_NORMAL);
    }
    bitmap = wxBitmap(image);
    return true;
}

void DrawCentredDesktopBitmap(wxDC& dc, const wxBitmap& bitmap, const wxRect& content)
{
    if (!bitmap.IsOk())
        return;
    // A bitmap 32 wide in a content width of 80 starts 24 pixels in. One larger than the content
    // would get a negative offset; it is held at the content's top left corner instead.
    const int x = content.x + std::max(0, (content.width - bitmap.GetWidth()) / 2);
    const int y = content.y + std::max(0, (content.height - bitmap.GetHeight()) / 2);
    dc.DrawBitmap(bitmap, x, y, true);
}

// Marks a picture location inside the program's archive; the text that remains once this is taken
// out is the entry's name.
const char* const kDesktopArchivePrefix = "quillmere.bin#zip:";
} // namespace

// ---------------------------------------------------------------------------------------------
// Icon

wxIconPinboardShape::wxIconPinboardShape() : qmDesktopIconSizes(80) {}

// The base is default-constructed on purpose: CopyFrom then brings over the picture, the sizes and
// the tool in one place, for copying and assigning alike.
wxIconPinboardShape::wxIconPinboardShape(const wxIconPinboardShape& other)
    : wxImagePinboardShape(), qmDesktopIconSizes(80)
{
    CopyFrom(other);
}

wxPinboardShape* wxIconPinboardShape::Clone() const
{
    return new wxIconPinboardShape(*this);
}

// Accepts any pinboard shape. Sizes and tool are taken only when the other shape is an icon too;
// otherwise this icon keeps its own.
void wxIconPinboardShape::CopyFrom(const wxPinboardShape& other)
{
    wxImagePinboardShape::CopyFrom(other);
    if (const auto* icon = qmDynamicCast<wxIconPinboardShape>(&other))
    {
        CopyIconSizes(*icon);
        m_tool.Copy(icon->m_tool);
    }
}

bool wxIconPinboardShape::MakeBitmap(bool highQuality)
{
    return MakeDesktopIconBitmap(*this, highQuality, m_maxIconWidth, m_maxIconHeight, m_bitmap, m_hasAlpha);
}

// Makes the bitmap at the first drawing after it was cleared, so loading a picture costs nothing
// until the icon is visible. The icon draws no background of its own, only its caption and
// picture.
bool wxIconPinboardShape::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!IsShown())
        return true;
    if (!m_bitmap.IsOk())
        MakeBitmap(true);
    const wxRect content = GetContentRect(board, pos);
    DrawCaption(dc, board, drawFlags, pos);
    DrawCentredDesktopBitmap(dc, m_bitmap, content);
    return true;
}

void wxIconPinboardShape::ShowCaption(bool show, wxPinboardData* board)
{
    // An icon's caption stays where its style puts it (at the bottom) and the icon keeps its size:
    // switching the caption on only measures it.
    if (show && IsCaptionShown())
        CalculateCaptionHeight(board);
    else
        wxPinboardShape::ShowCaption(show, board);
}

// Edits a copy of the tool and applies the result through a board command, so that the change can
// be undone. Returns true only when a command was submitted; cancelling, confirming without a
// change or having no board gives false.
bool wxIconPinboardShape::EditProperties(wxWindow* window, wxWindow* WXUNUSED(parent))
{
    qmTool edited;
    // The dialog works on this copy, which leaves the icon untouched on Cancel and allows the
    // comparison with the old tool below.
    edited.Copy(m_tool);
    {
        qmToolPropertiesDialog dialog(&edited, GetTopLevelParentWindow(window), wxID_ANY, _("Tool Properties"),
                                      wxDefaultPosition, wxDefaultSize,
                                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        if (dialog.ShowModal() != wxID_OK || edited.IsSameAs(m_tool))
            return false;
    }
    wxPinboardData* board = m_board;
    if (!board)
        return false;
    // The clone carries the new state into the command while this shape is the one to be changed.
    // Changing this shape directly would leave undo without an old state to return to.
    auto* clone = qmDynamicCast<wxIconPinboardShape>(Clone());
    if (!clone)
        return false;
    clone->m_tool.Copy(edited);
    // The tool's own flag decides whether the icon is visible, and its title becomes the caption,
    // so shape and tool agree when the command is done.
    clone->SetShown(edited.m_showInQuill);
    clone->SetCaption(edited.m_title);
    wxPinboardSubmit(board, new wxPinboardCommand(_("Change Properties"), board,
                                                  new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE_CAPTION, clone, this)));
    return true;
}

wxMenu* wxIconPinboardShape::CreateContextMenu()
{
    auto* menu = new wxMenu;
    menu->Append(qmID_DESKTOP_OPEN_TOOL, _("&Open"));
    menu->AppendSeparator();
    menu->Append(wxID_DELETE, _("&Delete"));
    menu->AppendSeparator();
    menu->Append(qmID_DESKTOP_ADD_TO_FAVOURITES, _("Add to &Favourites"));
    menu->AppendSeparator();
    menu->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    menu->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    menu->AppendSeparator();
    qmAppendDesktopAlignMenu(menu);
    menu->AppendSeparator();
    menu->Append(wxID_PROPERTIES, _("&Properties"));
    return menu;
}

// Shared by the context menus of the icon, the picture note and the clock. The submenu belongs to
// the given menu once appended. No radio item is chosen here to match the shape's present
// alignment.
void qmAppendDesktopAlignMenu(wxMenu* menu)
{
    auto* align = new wxMenu;
    align->AppendRadioItem(qmID_DESKTOP_ALIGN_LEFT, _("&Left"));
    align->AppendRadioItem(qmID_DESKTOP_ALIGN_TOP, _("&Top"));
    align->AppendRadioItem(qmID_DESKTOP_ALIGN_RIGHT, _("&Right"));
    align->AppendRadioItem(qmID_DESKTOP_ALIGN_BOTTOM, _("&Bottom"));
    align->AppendRadioItem(qmID_DESKTOP_ALIGN_NONE, _("&None"));
    menu->AppendSubMenu(align, _("&Align"));
}

// Writes the four sizes as separate named records, which ReadIconSizeRecord recognises in whatever
// order they come back. Returns true only if all four were written.
bool qmDesktopIconSizes::WriteIconSizeRecords(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    bool written = WriteVariantRecord(long(m_maxIconWidth), wxT("icon-shape-max-icon-width"), stream, dataStream);
    // The write stands before the && so that it takes place even if an earlier record failed; the
    // other way round, one failure would skip all the records after it.
    written = WriteVariantRecord(long(m_maxIconHeight), wxT("icon-shape-max-icon-height"), stream, dataStream) &&
              written;
    written =
        WriteVariantRecord(long(m_contentWidth), wxT("icon-shape-content-width"), stream, dataStream) && written;
    written =
        WriteVariantRecord(long(m_contentHeight), wxT("icon-shape-content-height"), stream, dataStream) && written;
    return written;
}

// Returns false for a name that is not one of the four sizes, which tells the calling ReadRecord
// to pass the record on.
bool qmDesktopIconSizes::ReadIconSizeRecord(const wxVariant& record, wxDataInputStream& dataStream)
{
    const wxString& name = record.GetName();
    const wxStoredRecordValue value(record, dataStream);
    if (name == wxT("icon-shape-max-icon-width"))
        m_maxIconWidth = value.Int();
    else if (name == wxT("icon-shape-max-icon-height"))
        m_maxIconHeight = value.Int();
    else if (name == wxT("icon-shape-content-width"))
        m_contentWidth = value.Int();
    else if (name == wxT("icon-shape-content-height"))
        m_contentHeight = value.Int();
    else
        return false;
    return true;
}

// The record names here must match those in ReadRecord exactly, since a name that is not
// recognised there goes to the picture note part and the tool's field keeps its default.
bool wxIconPinboardShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    wxImagePinboardShape::Write(stream, dataStream);
    WriteVariantRecord(m_tool.m_title, wxT("tool-title"), stream, dataStream);
    WriteVariantRecord(m_tool.m_description, wxT("tool-description"), stream, dataStream);
    WriteVariantRecord(m_tool.m_location, wxT("tool-location"), stream, dataStream);
    WriteVariantRecord(m_tool.m_untranslatedLocation, wxT("tool-untranslated-location"), stream, dataStream);
    WriteVariantRecord(m_tool.m_smallIconLocation, wxT("tool-small-icon-location"), stream, dataStream);
    WriteVariantRecord(m_tool.m_largeIconLocation, wxT("tool-large-icon-location"), stream, dataStream);
    WriteVariantRecord(m_tool.m_showInQuill, wxT("tool-show-in-quill"), stream, dataStream);
    WriteVariantRecord(m_tool.m_showInToolbar, wxT("tool-show-in-toolbar"), stream, dataStream);
    WriteIconSizeRecords(stream, dataStream);
    // The stream's own state tells the caller whether the bytes went out.
    return true;
}

bool wxIconPinboardShape::ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                                     bool utf8)
{
    const wxString& name = record.GetName();
    const wxStoredRecordValue value(record, dataStream);
    if (name == wxT("tool-title"))
        m_tool.m_title = value.String();
    else if (name == wxT("tool-description"))
        m_tool.m_description = value.String();
    else if (name == wxT("tool-location"))
    {
        m_tool.m_location = value.String();
        // Data without an untranslated location uses the plain one for both. A separate
        // untranslated record wins in either order: read earlier it is not empty here, and read
        // later it overwrites this value.
        if (m_tool.m_untranslatedLocation.empty())
            m_tool.m_untranslatedLocation = m_tool.m_location;
    }
    else if (name == wxT("tool-untranslated-location"))
        m_tool.m_untranslatedLocation = value.String();
    else if (name == wxT("tool-small-icon-location"))
        m_tool.m_smallIconLocation = value.String();
    else if (name == wxT("tool-large-icon-location"))
        m_tool.m_largeIconLocation = value.String();
    else if (name == wxT("tool-show-in-quill"))
        m_tool.m_showInQuill = value.Bool();
    else if (name == wxT("tool-show-in-toolbar"))
        m_tool.m_showInToolbar = value.Bool();
    else if (ReadIconSizeRecord(record, dataStream))
    {
        // The picture's record comes first and made the bitmap for the default largest size: made again
        // for the size read, or a large file-type icon stood over the caption after a restart.
        ClearBitmap();
    }
    else
        return wxImagePinboardShape::ReadRecord(record, stream, dataStream, utf8);
    // One id per icon and read: a new id after every record would use up the Tools menu's range.
    if (!m_idAssignedOnRead)
    {
        // Reached only for tool and size records, because records handed to the picture note part
        // return before this. The flag stays set, so reading the same object again keeps its id.
        m_tool.AssignNewId();
        m_idAssignedOnRead = true;
    }
    return true;
}

// Runs the icon's tool and returns false only when nothing was done. A tip that is still showing
// is removed first, so it does not cover what the tool opens.
bool wxIconPinboardShape::Activate(wxPinboardCtrl* ctrl)
{
    if (ctrl)
        ctrl->HideToolTip();
    const int result = m_tool.RunAndReport(ctrl ? GetDialogParent(ctrl) : nullptr);
    if (result == qmTool::RunHandedOutside)
    {
        // An outside program can take a while to appear, so a notice beside the icon tells the
        // user that the start is under way. Without a control there is nowhere to show it, and the
        // result is still true.
        if (ctrl)
        {
            qmHelpPopupText popup(wxEmptyString, qmHELP_POPUP_CLOSE_BUTTON);
            popup.SetBody(_("Please wait while the external application launches."));
            ctrl->ShowToolTipBesideShape(this, popup.ToHtml());
        }
        return true;
    }
    return result != qmTool::RunNothingDone;
}

// The base has to finish first, because GetCaption gives the final text only after the edit has
// been taken over or cancelled. If the base refuses, the tool keeps its name and the menu is not
// rebuilt.
bool wxIconPinboardShape::EndEditCaption(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel)
{
    if (!wxImagePinboardShape::EndEditCaption(ctrl, board, cancel))
        return false;
    // The caption is the tool's name: renaming one renames the other (the kept version of the
    // caption command carries the old tool, so undo restores both).
    m_tool.m_title = GetCaption();
    // The Tools menu lists the tools by name; the edit's own notice came before the name changed.
    if (qmToolsDB* tools = qmGetToolsDB())
        tools->RebuildToolsMenu();
    return true;
}

void wxIconPinboardShape::UpdateLayout(wxPinboardCtrl* ctrl)
{
    // The caption is set before the size because its height is part of the sum: a content height
    // of 60 and a caption height of 15 give 60 + 15 + 3 = 78.
    SetCaption(m_tool.m_title, ctrl);
    SetSize(wxSize(m_contentWidth, m_contentHeight + GetCaptionHeight() + 3));
}

// Does more than the caption: it also loads the picture again, so a changed icon location or tool
// location shows up at once. The repaint is skipped without a control.
void wxIconPinboardShape::UpdateCaption(wxPinboardCtrl* ctrl)
{
    if (ctrl)
        CalculateCaptionHeight(ctrl->GetBoard());
    LoadIconPicture();
    if (ctrl)
        ctrl->Refresh(false);
}

wxString wxIconPinboardShape::GetToolTip() const
{
    qmHelpPopupText popup(m_tool.m_title, 0);
    popup.SetBody(m_tool.m_description);
    return popup.ToHtml();
}

// Tries the source that the large icon's location points to and falls back to a built-in picture,
// so it always sets an image and always returns true.
bool wxIconPinboardShape::LoadIconPicture()
{
    // Drops the bitmap of the former picture; MakeBitmap would otherwise find it valid and keep
    // showing it.
    ClearBitmap();
    const wxString location = m_tool.m_largeIconLocation;
    wxImage image;
    if (location.empty())
        GetFileTypeIcon(image);
    else if (location.Contains(kDesktopArchivePrefix))
    {
        // With the marker removed, "quillmere.bin#zip:icons/a.png" becomes "icons/a.png", the name
        // under which the resources are asked for the picture.
        wxString entry = location;
        entry.Replace(kDesktopArchivePrefix, wxEmptyString);
        wxBitmap bitmap;
        wxAppResources* resources = wxAppResources::Get();
        const int type = wxImageBlock::DetermineImageType(entry);
        wxLogNull quiet;
        // The type is worked out from the entry's name, and -1 means that it was not recognised,
        // so no load is tried with it.
        if (resources && type != -1 && resources->LoadBitmap(bitmap, entry, wxBitmapType(type)) && bitmap.IsOk())
            image = bitmap.ConvertToImage();
    }
    else if (wxFileExists(location))
    {
        wxLogNull quiet;
        wxLoadImageFileChecked(location, image);
    }
    // One test covers each way of failing: no file type icon, no such archive entry, a missing
    // file or a file that cannot be decoded.
    if (!image.IsOk())
        image = MakeDesktopBuiltInPicture(37, 32, 230, 230, 240);
    SetImage(image);
    return true;
}

// Gives a folder a built-in picture and any other location the icon that the system registers for
// its extension. Returns false when there is none, for example for a location without an
// extension, and the caller then uses its own fallback.
bool wxIconPinboardShape::GetFileTypeIcon(wxImage& image)
{
    const wxString location = m_tool.m_location;
    // Folders are handled before the extension is looked at, so a folder named "notes.txt" does
    // not get the icon of a text file.
    if (!location.empty() && wxDirExists(location))
    {
        image = MakeDesktopBuiltInPicture(32, 32, 250, 215, 100);
        return true;
    }
    const wxString extension = GetFilenameExtension(location);
    if (extension.empty())
        return false;
    wxLogNull quiet;
    wxMimeTypesManager* manager = wxTheMimeTypesManager;
    if (!manager)
        return false;
    // The manager hands over a new object that the caller must delete, hence the owning pointer.
    std::unique_ptr<wxFileType> type(manager->GetFileTypeFromExtension(extension));
    if (!type)
        return false;
    wxIconLocation iconLocation;
    if (!type->GetIcon(&iconLocation) || !iconLocation.IsOk())
        return false;
    wxIcon icon(iconLocation);
    if (!icon.IsOk())
        return false;
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    if (!bitmap.IsOk())
        return false;
    image = bitmap.ConvertToImage();
    return image.IsOk();
}

// ---------------------------------------------------------------------------------------------
// Button

wxButtonPinboardShape::wxButtonPinboardShape() : qmDesktopIconSizes(64) {}

// Only the picture note's part is copied: a copy keeps the defaults and has no menu.
wxButtonPinboardShape::wxButtonPinboardShape(const wxButtonPinboardShape& other)
    : wxImagePinboardShape(), qmDesktopIconSizes(64)
{
    CopyFrom(other);
}

wxButtonPinboardShape::~wxButtonPinboardShape()
{
    // The button owns its menu. Deleting a null pointer does nothing, so a button that never had a
    // menu needs no test.
    delete m_menu;
}

wxPinboardShape* wxButtonPinboardShape::Clone() const
{
    return new wxButtonPinboardShape(*this);
}

void wxButtonPinboardShape::CopyFrom(const wxPinboardShape& other)
{
    // Only the picture note's part: a copy keeps its own defaults and has no menu.
    wxImagePinboardShape::CopyFrom(other);
}

// Takes ownership of the menu and deletes the former one, so a caller must not keep a pointer to
// that. Passing null removes the menu.
void wxButtonPinboardShape::SetMenu(wxMenu* menu)
{
    // Setting the same menu again must not delete it, or the button would be left holding a dead
    // pointer.
    if (menu != m_menu)
        delete m_menu;
    m_menu = menu;
}

bool wxButtonPinboardShape::MakeBitmap(bool highQuality)
{
    return MakeDesktopIconBitmap(*this, highQuality, m_maxIconWidth, m_maxIconHeight, m_bitmap, m_hasAlpha);
}

bool wxButtonPinboardShape::Draw(wxDC& dc, wxPinboardData* board, int WXUNUSED(drawFlags), const wxPoint* pos)
{
    if (!IsShown())
        return true;
    if (!m_bitmap.IsOk())
        MakeBitmap(true);
    DrawCentredDesktopBitmap(dc, m_bitmap, GetContentRect(board, pos));
    return true;
}

// Reports the click as handled even when there is no menu. For the Start button this shows the
// menu built at the last click, if there has been one.
bool wxButtonPinboardShape::ShowContextMenu(wxMouseEvent& WXUNUSED(event), const wxPoint& WXUNUSED(pt),
                                            wxPinboardCtrl* ctrl)
{
    if (m_menu && ctrl)
        ctrl->PopupMenu(m_menu);
    return true;
}

// Saves the picture note part and the sizes only; the menu and the tooltip are not written and
// have to be set again after loading.
bool wxButtonPinboardShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    wxImagePinboardShape::Write(stream, dataStream);
    WriteIconSizeRecords(stream, dataStream);
    return true;
}

bool wxButtonPinboardShape::ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                                       bool utf8)
{
    if (ReadIconSizeRecord(record, dataStream))
    {
        ClearBitmap(); // made again for the size read, as an icon's
        return true;
    }
    return wxImagePinboardShape::ReadRecord(record, stream, dataStream, utf8);
}

void wxButtonPinboardShape::UpdateLayout(wxPinboardCtrl* WXUNUSED(ctrl))
{
    // The size follows the icon limits and not the content fields: the default limit of 64 gives a
    // square of 66, and a Start button with a 70 by 25 picture becomes 72 by 27.
    SetSize(wxSize(m_maxIconWidth + 2, m_maxIconHeight + 2));
}

wxString wxButtonPinboardShape::GetToolTip() const
{
    // An empty result means no tip; wrapping empty text in the popup's markup would give a string
    // that is no longer empty.
    if (m_toolTip.empty())
        return wxEmptyString;
    qmHelpPopupText popup(wxEmptyString, 0);
    popup.SetBody(m_toolTip);
    return popup.ToHtml();
}

// ---------------------------------------------------------------------------------------------
// Start button

wxPinboardShape* qmStartButtonPinboardShape::Clone() const
{
    return new qmStartButtonPinboardShape(*this);
}

bool qmStartButtonPinboardShape::Activate(wxPinboardCtrl* ctrl)
{
    ShowStartMenu(ctrl);
    return true;
}

// A click and an activation do the same, so the menu opens whichever way the button is used.
bool qmStartButtonPinboardShape::OnClick(wxPinboardCtrl* ctrl)
{
    ShowStartMenu(ctrl);
    return true;
}

namespace
{
// A count and not a flag, so that it remains right if a second menu is opened before the first one
// has closed.
int g_startMenusShown = 0;
}

bool qmStartButtonPinboardShape::IsStartMenuShown()
{
    return g_startMenusShown > 0;
}

// Builds the menu anew each time, so tools, workspaces and the main menu's items are up to date.
// Without a control the menu is built and kept but not shown.
void qmStartButtonPinboardShape::ShowStartMenu(wxPinboardCtrl* ctrl)
{
    auto* menu = new wxMenu;
    wxMenuBar* menuBar = nullptr;
    if (wxFrame* frame = qmMainFrameWindow(GetMainFrame()))
        menuBar = frame->GetMenuBar();
    qmBuildStartMenu(menu, qmGetToolsDB(), menuBar);
    // The button takes the menu over before it is shown and keeps it until the next one replaces
    // it, so it outlives the popup call.
    SetMenu(menu);
    if (ctrl)
    {
        // PopupMenu returns only when the menu has closed, so the count is above zero for exactly
        // as long as the menu is open, and IsStartMenuShown can answer code that runs meanwhile.
        ++g_startMenusShown;
        ctrl->PopupMenu(menu);
        --g_startMenusShown;
        // Last: the reset deletes this button.
        if (auto* desktop = qmDynamicCast<qmDesktopCtrl>(ctrl))
            desktop->RunPendingReset();
    }
}

// Looks for a picture in the user's data folder first, then in the program's resources, and last
// draws a plain one, so the button always has a picture.
qmStartButtonPinboardShape* qmCreateStartButton(wxPinboardCtrl* ctrl)
{
    auto* button = new qmStartButtonPinboardShape;
    wxImage picture;
    const wxString ownPicture = GetUserDataDir() + wxT("/Backgrounds/StartButton.png");
    {
        wxLogNull quiet;
        if (wxFileExists(ownPicture))
            wxLoadImageFileChecked(ownPicture, picture, wxBITMAP_TYPE_PNG);
        if (!picture.IsOk())
        {
            wxBitmap bitmap;
            if (wxAppResources* resources = wxAppResources::Get())
                if (resources->LoadBitmap(bitmap, wxT("Resources/startbutton.png"), wxBITMAP_TYPE_PNG) &&
                    bitmap.IsOk())
                    picture = bitmap.ConvertToImage();
        }
    }
    if (!picture.IsOk())
        picture = MakeDesktopBuiltInPicture(70, 25, 60, 140, 60);
    button->SetImage(picture);
    // With the limits equal to the picture's own size the picture is never scaled. This has to
    // come before UpdateLayout, which derives the button's size from the limits.
    button->SetMaxIconSize(picture.GetWidth(), picture.GetHeight());
    button->SetStyle(0);
    button->SetAlignment(0);
    button->UpdateLayout(ctrl);
    // The button is made by code and not loaded; saving it with the board would bring back a
    // second one next to the new one.
    button->SetSaveable(false);
    button->SetToolTip(_("Click here for help and tools."));
    button->SetPosition(wxPoint(5, 5));
    if (ctrl && ctrl->GetBoard())
        ctrl->GetBoard()->GetShapes().Add(button, ctrl->GetBoard());
    return button;
}

namespace
{
// A main-window command's item shows the key the main window's own menu gives that command, the key that
// works there. Without a key of its own, the toolkit would show its stock key for a standard command,
// one the main window does not answer (Ctrl+Q for Quit, where Exit is Alt+F4; F1 for the help).
wxString StartMenuLabelWithMainKey(const wxMenuBar* menuBar, int id, const wxString& label)
{
    const wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr;
    // The key is the part of the item's label after the tab, so "&Open\tCtrl+O" gives "Ctrl+O". A
    // missing item or a label without a tab gives an empty key.
    return AppendAcceleratorText(label, item ? item->GetItemLabel().AfterFirst(wxT('\t')) : wxString());
}
} // namespace

// Fills an empty menu from the top down, so the order of the calls is the order on screen. Both
// the database and the menu bar may be null: the Tools or More submenu is then still added, but
// without entries.
void qmBuildStartMenu(wxMenu* menu, qmToolsDB* db, wxMenuBar* menuBar)
{
    if (!menu)
        return;
    menu->Append(qmID_DESKTOP_GETTING_STARTED, _("&Getting Started"));
    menu->Append(5009, StartMenuLabelWithMainKey(menuBar, 5009, _("Online &Help")));
    menu->Append(4404, _("T&ips"));
    menu->Append(14005, _("Check for &Updates"));
    menu->Append(4609, _("&Visit Web Site"));
    menu->Append(15602, _("Browse &Samples"));
    menu->AppendSeparator();

    auto* tools = new wxMenu;
    if (db)
    {
        std::vector<qmTool*> sorted;
        db->GetToolsByCaption(sorted);
        // The tools stay the property of the database. Each item carries its tool's own command
        // id, which is how a choice is led back to that tool.
        for (qmTool* tool : sorted)
            tools->Append(tool->m_commandId, tool->m_title);
    }
    menu->AppendSubMenu(tools, _("&Tools"));

    auto* workspaces = new wxMenu;
    // The workspace items come from the tool window hooks, so this code needs no knowledge of the
    // workspaces themselves.
    qmGetToolWindowHooks().AppendWorkspaceMenuItems(GetMainFrame(), workspaces);
    menu->AppendSubMenu(workspaces, _("&Workspaces"));

    auto* newMenu = new wxMenu;
    newMenu->Append(5002, StartMenuLabelWithMainKey(menuBar, 5002, _("&Project")));
    newMenu->AppendSeparator();
    newMenu->Append(qmID_DESKTOP_NEW_TOOL, _("&Tool"));
    newMenu->Append(qmID_DESKTOP_NEW_SHORTCUT, _("&Shortcut"));
    newMenu->Append(qmID_DESKTOP_NEW_NOTE, _("Text &Note"));
    newMenu->Append(qmID_DESKTOP_NEW_PICTURE_NOTE, _("&Picture Note"));
    newMenu->Append(qmID_DESKTOP_NEW_SLIDESHOW, _("S&lideshow"));
    menu->AppendSubMenu(newMenu, _("&New"));
    menu->Append(wxID_OPEN, StartMenuLabelWithMainKey(menuBar, wxID_OPEN, _("&Open")));
    menu->AppendSeparator();

    auto* more = new wxMenu;
    // wxTRANSLATE only marks the titles for the translation catalogue; the translating is done in
    // the loop, at run time, so the table can be static.
    static const char* const kCopiedMenus[] = {wxTRANSLATE("&File"),     wxTRANSLATE("&Edit"),
                                               wxTRANSLATE("F&ormat"),   wxTRANSLATE("&Plotweave"),
                                               wxTRANSLATE("&Pinboard"), wxTRANSLATE("&Tools"),
                                               wxTRANSLATE("&View"),     wxTRANSLATE("&Help")};
    if (menuBar)
    {
        wxArrayInt leaveOut;
        // The full-screen command gets an item of its own further down, so it is left out of the
        // copied menus.
        leaveOut.Add(qmID_DESKTOP_FULL_SCREEN);
        for (const char* title : kCopiedMenus)
        {
            const wxString translated = wxGetTranslation(title);
            // The menu bar holds translated titles, so the search has to use the translated text;
            // the original title would be found only where no translation applies.
            const int index = menuBar->FindMenu(translated);
            if (index == wxNOT_FOUND)
            {
                // A title that is not found costs only its own submenu; the remaining menus are
                // still copied.
                wxLogError(wxT("No menu for %s"), title);
                continue;
            }
            // The menus are copied because one menu cannot belong to the menu bar and to this menu
            // at once. A null copy is left out.
            if (wxMenu* copy = CopyMenu(menuBar->GetMenu(size_t(index)), leaveOut))
                more->AppendSubMenu(copy, translated);
        }
    }
    menu->Append(qmID_DESKTOP_MORE, _("&More"), more);
    menu->AppendSeparator();
    menu->AppendCheckItem(qmID_DESKTOP_FULL_SCREEN, _("&Full Screen"));
    menu->Append(qmID_DESKTOP_PREFERENCES, _("Desktop &Preferences"));
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, StartMenuLabelWithMainKey(menuBar, wxID_EXIT, _("&Quit Quillmere")));
}
