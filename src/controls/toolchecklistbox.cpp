/*
 * Draws the items of one toolbar description as HTML rows and flips an item's enabled flag when
 * its check zone is clicked. HTML can only name its pictures, so bitmaps are first stored as PNG
 * files in the wxWidgets memory file system, and the rows refer to them by memory: names. These
 * names are shared by the whole program, not kept per list. SetInfo swaps the tool pictures and
 * then the rows; a click changes the description directly, redraws and sends a check-list event
 * that a parent can handle.
 */
#include "controls/toolchecklistbox.h"

#include "controls/toolbarcustomisation.h"
#include "controls/uitheme.h"
#include "foundation/ui/displayscale.h"
#include "foundation/ui/multisizebitmap.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// The check zone of a row, in pixels at 96 dpi; scaled like the check cell it covers.
const int kToolCheckListToggleZone = 25;

// The test path needs no existing file, as the handler answers for the memory: protocol alone.
// Testing first keeps a second list from adding another handler; wxFileSystem owns the one added.
void ToolCheckListEnsureMemoryFileSystem()
{
    if (!wxFileSystem::HasHandlerForPath("memory:checked.png"))
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
}

// Replaces a memory file quietly: a name left by an earlier list is not an error.
void ToolCheckListStorePicture(const wxString& name, const wxBitmap& bitmap)
{
    wxLogNull quiet;
    wxMemoryFSHandler::RemoveFile(name);
    wxMemoryFSHandler::AddFile(name, bitmap, wxBITMAP_TYPE_PNG);
}

void ToolCheckListRemovePicture(const wxString& name)
{
    wxLogNull quiet;
    wxMemoryFSHandler::RemoveFile(name);
}

void ToolCheckListSetPixel(wxImage& image, int x, int y, const wxColour& colour)
{
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    image.SetAlpha(x, y, wxALPHA_OPAQUE);
}

// A 16 x 16 sunken check box drawn in four colours (transparent, mid grey, black and light
// grey), for when the art providers have no check-box pictures.
wxBitmap ToolCheckListBuiltInCheckBox(bool checked)
{
    wxImage image(16, 16);
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.SetAlpha(x, y, wxALPHA_TRANSPARENT);
    const wxColour midGrey(0x80, 0x80, 0x80), lightGrey(0xC0, 0xC0, 0xC0), black(0, 0, 0);
    // The frame's corners are drawn twice and the last write wins: (13, 1) is light grey at i = 1
    // and mid grey at i = 13, so the top-right and bottom-left corners end up mid grey.
    for (int i = 1; i <= 13; ++i)
    {
        ToolCheckListSetPixel(image, i, 1, midGrey);   // outer top
        ToolCheckListSetPixel(image, 1, i, midGrey);   // outer left
        ToolCheckListSetPixel(image, i, 13, lightGrey); // outer bottom
        ToolCheckListSetPixel(image, 13, i, lightGrey); // outer right
    }
    for (int i = 2; i <= 12; ++i)
    {
        ToolCheckListSetPixel(image, i, 2, black); // inner top
        ToolCheckListSetPixel(image, 2, i, black); // inner left
    }
    if (checked)
    {
        // A tick three pixels thick: down from (4, 6) to (6, 8), then up to (10, 4).
        static const int tickTop[] = {6, 7, 8, 7, 6, 5, 4};
        for (int i = 0; i < 7; ++i)
            for (int dy = 0; dy < 3; ++dy)
                ToolCheckListSetPixel(image, 4 + i, tickTop[i] + dy, black);
    }
    return wxBitmap(image);
}

} // namespace

wxIMPLEMENT_CLASS(wxToolCheckListBox, wxHtmlListBox);

wxBEGIN_EVENT_TABLE(wxToolCheckListBox, wxHtmlListBox)
    EVT_LEFT_DOWN(wxToolCheckListBox::OnLeftDown)
wxEND_EVENT_TABLE()

wxToolCheckListBox::wxToolCheckListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    if ((style & wxBORDER_MASK) == 0)
        style |= wxGetDefaultThemedBorder();
    wxHtmlListBox::Create(parent, id, pos, size, style, "htmlListBox");
    RegisterCheckPictures();
    SetSelectionBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

wxToolCheckListBox::~wxToolCheckListBox()
{
    {
        // Removing an absent name logs an error, and the @2x names are not among those
        // RegisterCheckPictures stores.
        wxLogNull quiet;
        for (const char* name : {"checked.png", "unchecked.png", "checked@2x.png", "unchecked@2x.png"})
            wxMemoryFSHandler::RemoveFile(name);
    }
    UnregisterToolPictures();
}

// Storing and drawing both go through this, so the name in a row matches the stored file: "Save
// As" gives "Save_As.png".
wxString wxToolCheckListBox::MakePictureFileName(const wxString& itemName)
{
    wxString name = itemName;
    name.Replace(" ", "_");
    return name + ".png";
}

void wxMakeCheckBoxPictures(wxWindow* window, wxBitmap& checked, wxBitmap& unchecked)
{
    wxMultiSizeBitmap checkedSet("wxART_CHECKBOX_CHECKED", wxMSB_SOURCE_ART, 16, 24, 32, 48, 64, 128);
    wxMultiSizeBitmap uncheckedSet("wxART_CHECKBOX_UNCHECKED", wxMSB_SOURCE_ART, 16, 24, 32, 48, 64, 128);
    {
        wxLogNull quiet; // a missing art id is expected: the built-in pictures stand in
        checked = checkedSet.GetBitmapForWindow(wxSize(16, 16), window);
        unchecked = uncheckedSet.GetBitmapForWindow(wxSize(16, 16), window);
    }
    if (!checked.IsOk() || !unchecked.IsOk())
    {
        // Replaces both even if only one is missing, so the two states keep one style.
        checked = ToolCheckListBuiltInCheckBox(true);
        unchecked = ToolCheckListBuiltInCheckBox(false);
    }
}

void wxToolCheckListBox::RegisterCheckPictures()
{
    ToolCheckListEnsureMemoryFileSystem();
    wxBitmap checked, unchecked;
    wxMakeCheckBoxPictures(this, checked, unchecked);
    ToolCheckListStorePicture("checked.png", checked);
    ToolCheckListStorePicture("unchecked.png", unchecked);
}

void wxToolCheckListBox::RegisterToolPictures()
{
    // Starts again from the minimum, so large pictures of the previous description leave no wide
    // cells behind. The largest picture then sets the cell for all rows, which aligns the labels:
    // pictures 24 and 48 pixels wide give 48.
    m_cellWidth = 32;
    m_cellHeight = 32;
    if (!m_info)
        return;
    for (auto* item : m_info->GetItems())
    {
        if (item->GetBitmaps().GetCount() == 0)
            continue;
        const wxBitmap picture = item->GetBitmaps().GetBitmapForWindow(wxSize(16, 16), this);
        if (!picture.IsOk())
            continue;
        const wxString fileName = MakePictureFileName(item->GetName());
        ToolCheckListStorePicture(fileName, picture);
        // Items with the same file name share one entry, and the later picture replaces the
        // earlier.
        if (m_pictureNames.Index(fileName) == wxNOT_FOUND)
            m_pictureNames.Add(fileName);
        m_cellWidth = std::max(m_cellWidth, picture.GetWidth());
        m_cellHeight = std::max(m_cellHeight, picture.GetHeight());
    }
}

void wxToolCheckListBox::UnregisterToolPictures()
{
    for (const wxString& name : m_pictureNames)
        ToolCheckListRemovePicture(name);
    m_pictureNames.Clear();
}

void wxToolCheckListBox::SetInfo(wxToolBarCustomisationInfo* info)
{
    // Must come before the new pictures are stored: a file name used by both descriptions would
    // otherwise be removed just after it was stored. A null description leaves the list empty.
    UnregisterToolPictures();
    m_info = info;
    RegisterToolPictures();
    UpdateList();
}

void wxToolCheckListBox::UpdateList()
{
    SetItemCount(m_info ? size_t(m_info->GetItemCount()) : 0);
    RefreshAll();
}

wxString wxToolCheckListBox::MakeItemRow(size_t n) const
{
    if (!m_info || n >= size_t(m_info->GetItemCount()))
        return wxString::Format("<b>Item %d</b>", int(n));
    const wxToolBarCustomisationInfoItem* item = m_info->GetItem(int(n));
    if (item->IsSeparator())
        return "<hr>";
    const wxString check =
        item->IsEnabled() ? "<img src=\"memory:checked.png\">" : "<img src=\"memory:unchecked.png\">";
    // An item without a picture gets an empty cell of the same width, so its label still lines up.
    const wxString picture =
        item->HasBitmap() ? wxString::Format("<img src=\"memory:%s\">", MakePictureFileName(item->GetName()))
                          : wxString();
    return wxString::Format("<table border=0><tr><td valign=center width=%d height=%d>%s</td>"
                            "<td valign=center width=%d height=%d>%s</td>"
                            "<td valign=center>%s</td></tr></table>",
                            wxScaleForDPI(16, this), wxScaleForDPI(32, this), check, m_cellWidth, m_cellHeight,
                            picture, wxGetTranslation(item->GetName()));
}

wxString wxToolCheckListBox::OnGetItem(size_t n) const
{
    return "<html><head><meta charset=\"UTF-8\"></head><body><p><font color=\"" + wxGetWindowTextColourHtml() +
           "\">" + MakeItemRow(n) + "</font></p></body></html>";
}

void wxToolCheckListBox::OnLeftDown(wxMouseEvent& event)
{
    // Only the height decides the row, and a click below the last one gives wxNOT_FOUND. The x
    // test then limits toggling to the left edge: at 96 dpi a click at x = 24 toggles and one at
    // 25 does not.
    const int row = VirtualHitTest(event.GetPosition().y);
    if (row != wxNOT_FOUND && m_info && row < m_info->GetItemCount() &&
        event.GetPosition().x < wxScaleForDPI(kToolCheckListToggleZone, this))
    {
        wxToolBarCustomisationInfoItem* item = m_info->GetItem(row);
        if (!item->IsSeparator())
        {
            item->SetEnabled(!item->IsEnabled());
            // Discards the cached rows as well as repainting, so the row is built again with the
            // other check picture.
            RefreshAll();
            // The event carries no row number: a handler learns which list changed and finds the
            // item's flag already flipped.
            wxCommandEvent toggled(wxEVT_CHECKLISTBOX, GetId());
            toggled.SetEventObject(this);
            GetEventHandler()->ProcessEvent(toggled);
        }
    }
    // Lets the base class handle the same click, so row selection still works.
    event.Skip();
}
