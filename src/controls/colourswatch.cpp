/*
 * Shows a colour or a tiled picture, changes it through a chooser or a popup menu, and moves the
 * result to and from dialog variables. A left click goes through OnMouseEvent to ChooseForKind,
 * which goes by m_kind, and then the clicked event is sent. The colour is held twice, in m_colour
 * and as the window's background, and painting uses the latter. The background menu, its names and
 * its first id belong together, because an item's id is turned back into a file name by
 * subtraction. The validators hold bare pointers to the caller's variables, which must outlive
 * them.
 */
#include "controls/colourswatch.h"

#include "images/picturecheck.h"
#include "foundation/files/streamcopy.h"
#include "controls/chooserparent.h"
#include "controls/uitheme.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "images/chosenpathfiledialog.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

namespace {

// More pictures than this in one menu help nobody, and each item holds a window id of its own.
constexpr size_t ColourSwatchMaxMenuPictures = 1000;

// Ignores case, so "PNG" matches; the extension must come without its dot, as wxFileName gives it.
// The list decides what the menu offers, not what LoadBackgroundImage accepts.
bool ColourSwatchIsPictureExtension(const wxString& extension)
{
    static const char* const known[] = {"jpg", "tif", "tiff", "png", "pcx", "gif", "xpm"};
    const wxString lower = extension.Lower();
    for (const char* name : known)
    {
        if (lower == name)
            return true;
    }
    return false;
}

} // namespace

wxDEFINE_EVENT(wxEVT_COLOUR_SWATCH_CLICKED, wxColourSwatchEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxColourSwatchEvent, wxNotifyEvent);
wxIMPLEMENT_CLASS(wxColourSwatch, wxControl);

wxBEGIN_EVENT_TABLE(wxColourSwatch, wxControl)
    EVT_PAINT(wxColourSwatch::OnPaint)
    EVT_MOUSE_EVENTS(wxColourSwatch::OnMouseEvent)
wxEND_EVENT_TABLE()

void wxColourSwatch::Init()
{
    m_kind = wxCOLOUR_SWATCH_COLOUR;
    // Must be null before Create, since the destructor tests it even when no window was ever made.
    m_backgroundMenu = nullptr;
    m_backgroundMenuFirstId = wxID_NONE;
}

wxColourSwatch::~wxColourSwatch()
{
    DropBackgroundMenu();
}

bool wxColourSwatch::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                            const wxValidator& validator)
{
    // The default border is zero bits, so it is replaced here, while an explicit wxBORDER_NONE has
    // a bit of its own and is kept.
    if ((style & wxBORDER_MASK) == 0)
        style |= wxGetDefaultThemedBorder();
    if (!wxControl::Create(parent, id, pos, size, style, validator, wxS("control")))
        return false;
    m_kind = wxCOLOUR_SWATCH_COLOUR;
    SetColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetInitialSize(size);
    return true;
}

void wxColourSwatch::SetColour(const wxColour& colour)
{
    m_colour = colour;
    // Keeps the window's background equal to m_colour: colour kind shows nothing else, and
    // PaintSwatch lays it under the picture.
    SetBackgroundColour(colour);
    Refresh();
}

void wxColourSwatch::SetColourHex(const wxString& text)
{
    // The "#" makes wxColour read the text as hexadecimal: "FF8000" becomes "#FF8000", which is
    // red 255, green 128, blue 0.
    wxColour colour;
    // An invalid colour has no text form, so it would poison every later GetColourHex.
    if (colour.Set(wxS("#") + text) && colour.IsOk())
        SetColour(colour);
}

wxString wxColourSwatch::GetColourHex() const
{
    if (!m_colour.IsOk())
        return wxString();
    // The HTML form starts with "#", which Mid(1) cuts off: "#FF8000" gives "FF8000".
    return m_colour.GetAsString(wxC2S_HTML_SYNTAX).Mid(1);
}

// Only stores the two values; a caller who wants them on screen follows with Refresh, as the
// validator does.
void wxColourSwatch::SetBitmap(const wxString& name, const wxBitmap& bitmap)
{
    m_bitmapName = name;
    m_bitmap = bitmap;
}

void wxColourSwatch::PaintSwatch(wxDC& dc, const wxSize& area)
{
    if (m_kind != wxCOLOUR_SWATCH_BITMAP)
        return;
    // The background goes down first, so that it shows through a masked picture and fills the area
    // alone when there is no valid bitmap.
    const wxColour background = GetBackgroundColour();
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, area.x, area.y);
    if (!m_bitmap.IsOk())
        return;
    wxMemoryDC source;
    source.SelectObjectAsSource(m_bitmap);
    const int width = m_bitmap.GetWidth();
    const int height = m_bitmap.GetHeight();
    // Tiles start at multiples of the bitmap's size, and the last ones may run over the edge,
    // where they are clipped. An area of 100 by 50 with a 40 by 40 bitmap gets x 0, 40, 80 and y
    // 0, 40, six copies in all. The last argument of Blit makes it respect the bitmap's mask.
    for (int y = 0; y < area.y; y += height)
    {
        for (int x = 0; x < area.x; x += width)
            dc.Blit(x, y, width, height, &source, 0, 0, wxCOPY, true);
    }
}

void wxColourSwatch::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // wxWidgets requires a wxPaintDC in a paint handler even when nothing is then drawn, as in
    // colour kind.
    wxPaintDC dc(this);
    PaintSwatch(dc, GetClientSize());
}

void wxColourSwatch::OnMouseEvent(wxMouseEvent& event)
{
    // The event table sends movement, releases and the other buttons here too, so all but the left
    // press are dropped.
    if (!event.LeftDown())
        return;
    // The dialogs are modal, so a choice made in one is already in the swatch when the handlers of
    // the clicked event run.
    if (!ChooseForKind(wxFindChooserParent(this)))
        return;
    wxColourSwatchEvent clicked(wxEVT_COLOUR_SWATCH_CLICKED, GetId());
    clicked.SetEventObject(this);
    GetEventHandler()->ProcessEvent(clicked);
}

bool wxColourSwatch::ChooseForKind(wxWindow* parent)
{
    if (m_kind != wxCOLOUR_SWATCH_BITMAP)
    {
        wxColourData data;
        data.SetChooseFull(true);
        data.SetColour(m_colour);
        wxColourDialog dialog(parent, &data);
        dialog.SetTitle(_("Colour"));
        const bool chosen = dialog.ShowModal() == wxID_OK;
        if (chosen)
        {
            // These two lines do the work of SetColour and must keep both copies of the colour
            // equal; the Refresh below serves OK and Cancel alike.
            m_colour = dialog.GetColourData().GetColour();
            SetBackgroundColour(m_colour);
        }
        Refresh();
        return chosen;
    }
    if (HasFlag(wxCOLOUR_SWATCH_BACKGROUND_MENU))
    {
        ShowBackgroundMenu();
        return true;
    }
    const wxString path = ChooseBackgroundImage(parent);
    if (!path.empty())
        LoadBackgroundImage(path);
    return true;
}

wxArrayString wxColourSwatch::ListBackgroundPictures() const
{
    wxArrayString names;
    // Testing first avoids the error wxDir would log for a missing folder, so an unset or deleted
    // folder just gives an empty list.
    if (m_backgroundFolder.empty() || !wxDirExists(m_backgroundFolder))
        return names;
    wxDir folder(m_backgroundFolder);
    if (!folder.IsOpened())
        return names;
    wxString name;
    // wxDIR_FILES without wxDIR_HIDDEN leaves out subfolders and hidden files.
    for (bool found = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES); found; found = folder.GetNext(&name))
    {
        if (ColourSwatchIsPictureExtension(wxFileName(name).GetExt()))
            names.Add(name);
    }
    // wxDir promises no order. Sorting here, before MakeBackgroundMenu cuts the list, means that
    // the first names are the ones kept. The comparison respects case, so "Zoo.png" comes before
    // "apple.png".
    names.Sort();
    return names;
}

wxMenu* wxColourSwatch::MakeBackgroundMenu()
{
    wxArrayString names = ListBackgroundPictures();
    // Returns before touching the previous menu, which then lives on until the next rebuild or the
    // destructor.
    if (names.empty())
        return nullptr;
    if (names.size() > ColourSwatchMaxMenuPictures)
        names.resize(ColourSwatchMaxMenuPictures);
    // Must run while m_backgroundMenuNames still holds the old names, because their count gives
    // the id range to unbind.
    DropBackgroundMenu();
    const int count = static_cast<int>(names.size());
    // Reserves consecutive ids, so that item i has the id first + i. With first at -5000 and three
    // pictures the items have -5000, -4999 and -4998, and the range bound below ends at first + 3
    // - 1.
    const wxWindowID first = NewControlId(count);
    if (first == wxID_NONE)
        return nullptr;
    m_backgroundMenu = new wxMenu;
    // The items hold the reserved ids from here on and give them back when the menu is deleted.
    for (int i = 0; i < count; ++i)
        m_backgroundMenu->Append(first + i, wxControl::EscapeMnemonics(names[i]));
    // Keeps the real file names, since the labels cannot serve as paths: "a&b.png" is escaped to
    // "a&&b.png" in its item.
    m_backgroundMenuNames = names;
    m_backgroundMenuFirstId = first;
    Bind(wxEVT_MENU, &wxColourSwatch::OnBackgroundMenu, this, first, first + count - 1);
    return m_backgroundMenu;
}

void wxColourSwatch::DropBackgroundMenu()
{
    if (!m_backgroundMenu)
        return;
    const int count = static_cast<int>(m_backgroundMenuNames.size());
    // Unbind finds the entry only when given the same range as Bind, so the names and the first id
    // are cleared after it and not before.
    Unbind(wxEVT_MENU, &wxColourSwatch::OnBackgroundMenu, this, m_backgroundMenuFirstId,
           m_backgroundMenuFirstId + count - 1);
    delete m_backgroundMenu;
    m_backgroundMenu = nullptr;
    m_backgroundMenuNames.clear();
    m_backgroundMenuFirstId = wxID_NONE;
}

void wxColourSwatch::ShowBackgroundMenu()
{
    if (wxMenu* menu = MakeBackgroundMenu())
    {
        const wxSize size = GetClientSize();
        // Opens at the middle of the swatch: a client area of 60 by 40 puts the menu at 30, 20.
        PopupMenu(menu, size.x / 2, size.y / 2);
    }
}

void wxColourSwatch::OnBackgroundMenu(wxCommandEvent& event)
{
    if (!HasFlag(wxCOLOUR_SWATCH_BACKGROUND_MENU))
        return;
    // Reverses the numbering of MakeBackgroundMenu: with a first id of -5000, the id -4998 gives
    // index 2. The range test below guards the array access.
    const int index = event.GetId() - m_backgroundMenuFirstId;
    if (index < 0 || index >= static_cast<int>(m_backgroundMenuNames.size()))
        return;
    // The names were listed without their folder, so it is joined on again from the current
    // m_backgroundFolder.
    LoadBackgroundImage(wxFileName(m_backgroundFolder, m_backgroundMenuNames[index]).GetFullPath());
}

wxString wxColourSwatch::ChooseBackgroundImage(wxWindow* parent)
{
    // The present picture supplies the start folder and the proposed file: "/art/sky.png" gives
    // "/art" and "sky.png". The background folder steps in when the name has no path.
    const wxFileName current(m_bitmapName);
    wxString folder = current.GetPath();
    if (folder.empty())
        folder = m_backgroundFolder;
    wxChosenPathFileDialog dialog(parent, _("Please choose an image."), qmChooserStartFolder(folder),
                                  current.GetFullName(),
                                  _("JPEG files (*.jpg)|*.jp*|PNG files (*.png)|*.png|GIF files (*.gif)|*.gif|"
                                    "BMP files (*.bmp)|*.bmp|All files (*)|*"),
                                  wxFD_OPEN, wxDefaultPosition, wxDefaultSize, wxS("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    const wxString path = dialog.GetChosenPath();
    // Remembered before the picture is loaded, so the menu will list this folder even if the
    // chosen file then cannot be decoded.
    if (!path.empty())
        m_backgroundFolder = wxFileName(path).GetPath();
    return path;
}

bool wxColourSwatch::LoadBackgroundImage(const wxString& path)
{
    if (path.empty() || !wxFileExists(path))
        return false;
    const int type = wxImageBlock::DetermineImageType(path);
    if (type == wxIMAGEBLOCK_TYPE_NONE)
        return false;
    // Decodes into a local image, so a failure leaves the bitmap, its name and the image block as
    // they were.
    wxImage image;
    if (!qmReadChosenPicture(path, image, _("Message"), this, wxImageBlock::GetLoadableType(type)))
        return false;
    // Without this style the block stays untouched, and UpdateBitmapFromImageBlock ignores it as
    // well.
    if (HasFlag(wxCOLOUR_SWATCH_KEEP_IMAGE_BLOCK))
        m_imageBlock.MakeImageBlockFromFile(path, type, image, false);
    m_bitmap = wxBitmap(image);
    m_bitmapName = path;
    Refresh();
    return true;
}

bool wxColourSwatch::UpdateBitmapFromImageBlock()
{
    if (!HasFlag(wxCOLOUR_SWATCH_KEEP_IMAGE_BLOCK) || !m_imageBlock.Ok())
        return false;
    wxImage image;
    {
        // Silences the log for the loading alone; a block that cannot be decoded gives false and
        // the old bitmap stays.
        wxLogNull quiet;
        if (!m_imageBlock.Load(image))
            return false;
    }
    m_bitmap = wxBitmap(image);
    Refresh();
    return true;
}

int wxColourSwatchTypeFromString(const wxString& text)
{
    return text == wxS("Bitmap") ? wxCOLOUR_SWATCH_BITMAP : wxCOLOUR_SWATCH_COLOUR;
}

wxString wxColourSwatchTypeToString(int kind)
{
    return kind == wxCOLOUR_SWATCH_BITMAP ? wxS("Bitmap") : wxS("Colour");
}

// ---------------------------------------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(wxColourSwatchValidator, wxValidator);

// Pointers that a constructor does not take stay null, and both transfers skip them.
wxColourSwatchValidator::wxColourSwatchValidator(wxColour* colour, wxBitmap* bitmap, wxString* bitmapName)
    : m_colour(colour), m_bitmap(bitmap), m_bitmapName(bitmapName)
{
}

wxColourSwatchValidator::wxColourSwatchValidator(wxColour* colour, wxImageBlock* imageBlock)
    : m_colour(colour), m_imageBlock(imageBlock)
{
}

wxColourSwatchValidator::wxColourSwatchValidator(wxString* colourHex) : m_colourHex(colourHex) {}

wxColourSwatchValidator::wxColourSwatchValidator(const wxColourSwatchValidator& validator) : wxValidator()
{
    // The copy shares the caller's variables. This matters because wxWindow::SetValidator keeps a
    // clone, and it is the clone that does the transfers.
    Copy(validator);
}

bool wxColourSwatchValidator::Copy(const wxColourSwatchValidator& validator)
{
    wxValidator::Copy(validator);
    m_colour = validator.m_colour;
    m_bitmap = validator.m_bitmap;
    m_bitmapName = validator.m_bitmapName;
    m_imageBlock = validator.m_imageBlock;
    m_colourHex = validator.m_colourHex;
    return true;
}

wxColourSwatch* wxColourSwatchValidator::GetBoundSwatch() const
{
    // With nothing bound the validator counts as unattached, so Validate and both transfers answer
    // false.
    if (!m_colour && !m_bitmap && !m_bitmapName && !m_imageBlock && !m_colourHex)
        return nullptr;
    return qmDynamicCast<wxColourSwatch>(GetWindow());
}

bool wxColourSwatchValidator::Validate(wxWindow* WXUNUSED(parent))
{
    return GetBoundSwatch() != nullptr;
}

bool wxColourSwatchValidator::TransferToWindow()
{
    wxColourSwatch* swatch = GetBoundSwatch();
    if (!swatch)
        return false;
    // An invalid colour, and likewise an invalid bitmap below, leaves the swatch's own value in
    // place.
    if (m_colour && m_colour->IsOk())
        swatch->SetColour(*m_colour);
    // SetBitmap takes name and bitmap together, so each is passed with the swatch's present other
    // half. With both bound, the two calls end with both set.
    if (m_bitmap && m_bitmap->IsOk())
        swatch->SetBitmap(swatch->GetBitmapName(), *m_bitmap);
    if (m_bitmapName)
        swatch->SetBitmap(*m_bitmapName, swatch->GetBitmap());
    if (m_imageBlock)
    {
        // The block is handed over even if its picture fails to load; in that case only the bitmap
        // stays as it was.
        swatch->SetImageBlock(*m_imageBlock);
        wxImage image;
        wxLogNull quiet;
        if (m_imageBlock->Load(image))
            swatch->SetBitmap(swatch->GetBitmapName(), wxBitmap(image));
    }
    if (m_colourHex && !m_colourHex->empty())
        swatch->SetColour(wxHexStringToColour(*m_colourHex));
    // SetBitmap does not repaint, so the new picture needs this Refresh to appear.
    swatch->Refresh();
    return true;
}

bool wxColourSwatchValidator::TransferFromWindow()
{
    wxColourSwatch* swatch = GetBoundSwatch();
    if (!swatch)
        return false;
    // Nothing is tested for validity in this direction: a swatch without a bitmap leaves an
    // invalid wxBitmap in the variable.
    if (m_colour)
        *m_colour = swatch->GetColour();
    if (m_bitmap)
        *m_bitmap = swatch->GetBitmap();
    if (m_bitmapName)
        *m_bitmapName = swatch->GetBitmapName();
    if (m_imageBlock)
        *m_imageBlock = swatch->GetImageBlock();
    if (m_colourHex)
        *m_colourHex = wxColourToHexString(swatch->GetColour());
    return true;
}

// ---------------------------------------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(wxColourSwatchTypeValidator, wxValidator);

// A window offers its events to its validator first, which is how the choice's event arrives here
// without a handler in the dialog.
wxBEGIN_EVENT_TABLE(wxColourSwatchTypeValidator, wxValidator)
    EVT_CHOICE(wxID_ANY, wxColourSwatchTypeValidator::OnChoice)
wxEND_EVENT_TABLE()

wxColourSwatchTypeValidator::wxColourSwatchTypeValidator(wxString* typeName, wxColourSwatch* swatch)
    : wxColourSwatchTypeValidator()
{
    m_typeName = typeName;
    m_swatch = swatch;
}

wxColourSwatchTypeValidator::wxColourSwatchTypeValidator()
{
    // The order must match the choice's entries, since ValueAt uses the position as index. The
    // words are those wxColourSwatchTypeFromString compares with, and they stay untranslated so
    // that stored names do not depend on the language.
    m_values.Add(wxS("Colour"));
    m_values.Add(wxS("Bitmap"));
}

wxColourSwatchTypeValidator::wxColourSwatchTypeValidator(const wxColourSwatchTypeValidator& validator)
    : wxValidator()
{
    Copy(validator);
}

bool wxColourSwatchTypeValidator::Copy(const wxColourSwatchTypeValidator& validator)
{
    wxValidator::Copy(validator);
    m_typeName = validator.m_typeName;
    m_swatch = validator.m_swatch;
    m_values = validator.m_values;
    return true;
}

wxString wxColourSwatchTypeValidator::ValueAt(int selection) const
{
    // Position 1 gives "Bitmap" whatever label the dialog shows there. A third entry, position 2,
    // gives its own text, and -1 for no selection fails both range tests and gives an empty
    // string.
    if (selection >= 0 && selection < static_cast<int>(m_values.size()))
        return m_values[selection];
    wxChoice* choice = qmDynamicCast<wxChoice>(GetWindow());
    if (choice && selection >= 0 && selection < static_cast<int>(choice->GetCount()))
        return choice->GetString(selection);
    return wxString();
}

bool wxColourSwatchTypeValidator::Validate(wxWindow* WXUNUSED(parent))
{
    return qmDynamicCast<wxChoice>(GetWindow()) && m_typeName && m_swatch;
}

bool wxColourSwatchTypeValidator::TransferToWindow()
{
    wxChoice* choice = qmDynamicCast<wxChoice>(GetWindow());
    if (!choice || !m_typeName || !m_swatch)
        return false;
    // The match respects case: "Bitmap" is found at 1, while "bitmap" is not found and is looked
    // up among the entries' texts instead.
    const int position = m_values.Index(*m_typeName, true);
    if (position != wxNOT_FOUND && position < static_cast<int>(choice->GetCount()))
        choice->SetSelection(position);
    else
        choice->SetStringSelection(*m_typeName);
    // Selecting an entry from code sends no choice event, so OnChoice does not run and the kind
    // has to be set here.
    m_swatch->SetKind(wxColourSwatchTypeFromString(*m_typeName));
    m_swatch->Refresh();
    return true;
}

bool wxColourSwatchTypeValidator::TransferFromWindow()
{
    wxChoice* choice = qmDynamicCast<wxChoice>(GetWindow());
    if (!choice || !m_typeName || !m_swatch)
        return false;
    *m_typeName = ValueAt(choice->GetSelection());
    // The swatch's kind needs no update, as OnChoice switched it when the user changed the entry.
    return true;
}

void wxColourSwatchTypeValidator::OnChoice(wxCommandEvent& event)
{
    // The dialog may want the selection too.
    event.Skip();
    if (!m_swatch)
        return;
    // Only the swatch changes now. The type-name variable waits for TransferFromWindow, so a
    // cancelled dialog leaves it alone.
    m_swatch->SetKind(wxColourSwatchTypeFromString(ValueAt(event.GetSelection())));
    m_swatch->Refresh();
}
