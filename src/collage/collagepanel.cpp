/*
 * Builds the window around a collage canvas: editing commands with two combo boxes on top, then
 * the shape palette, then the canvas. The constructor creates the palette first, and only when the
 * collage module exists, then the command bar, then the canvas; each size event runs
 * LayoutChildren, which stacks whichever children are there. Button pictures are drawn in code on
 * a magenta ground that a mask then removes, except that a symbol which already has its own bitmap
 * supplies it. The palette keeps one current tool id in step with its buttons, whether a click or
 * SelectTool changes it.
 */
#include "collage/collagepanel.h"

#include "collage/collagecanvas.h"
#include "collage/collagemodule.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "controls/fixedsearchctrl.h"
#include "foundation/ui/helppopup.h"
#include "platform/toolbarlayout.h"
#include "projects/frameworkutils.h"
#include "shapes/shape.h"
#include "controls/controlwidth.h"

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(qmCollagePalette, wxToolBar);

wxBEGIN_EVENT_TABLE(qmCollagePanel, wxPanel)
    EVT_SIZE(qmCollagePanel::OnSize)
wxEND_EVENT_TABLE()

namespace
{
// The palette counts as this high whatever its real height.
constexpr int kCollagePaletteHeight = 34;

// Small pictures for the tools, drawn on a magenta ground that the mask makes transparent.
class CollageToolPicture
{
public:
    // The DC selects the bitmap while it is being constructed, so m_bitmap must stay declared
    // before m_dc: members are built in declaration order, whatever the initialiser list says.
    CollageToolPicture(int width, int height) : m_bitmap(width, height), m_dc(m_bitmap)
    {
        m_dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        m_dc.Clear();
        // Smoothed edges would blend into the masked ground and show as a coloured fringe.
        if (wxGraphicsContext* context = m_dc.GetGraphicsContext())
            context->SetAntialiasMode(wxANTIALIAS_NONE);
        m_dc.SetPen(*wxBLACK_PEN);
        m_dc.SetBrush(*wxWHITE_BRUSH);
    }
    wxDC& DC() { return m_dc; }
    wxBitmap Finish()
    {
        // The bitmap has to leave the DC before the mask is built from it, because a bitmap still
        // selected into a memory DC may not be used elsewhere. Nothing can be drawn through DC()
        // after this.
        m_dc.SelectObject(wxNullBitmap);
        // The bitmap takes ownership of the mask. Pixels of exactly this magenta turn transparent,
        // so no picture may use that colour for its own parts.
        m_bitmap.SetMask(new wxMask(m_bitmap, wxColour(255, 0, 255)));
        return m_bitmap;
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

// Draws the three fixed palette tools; any id other than the pointer or text tool gets the
// landscape picture. Symbols do not come through here, since CreatePalette takes their pictures
// from the symbol database.
wxBitmap CollagePalettePicture(int id)
{
    CollageToolPicture picture(24, 24);
    wxDC& dc = picture.DC();
    if (id == qmID_COLLAGE_POINTER_TOOL)
    {
        dc.SetBrush(*wxBLACK_BRUSH);
        const wxPoint arrow[] = {{7, 3}, {7, 19}, {11, 15}, {14, 21}, {16, 20}, {13, 14}, {18, 14}};
        dc.DrawPolygon(7, arrow);
    }
    else if (id == qmID_COLLAGE_TEXT_TOOL)
    {
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(6, 5, 18, 5);
        dc.DrawLine(12, 5, 12, 20);
        dc.DrawLine(9, 20, 15, 20);
    }
    else
    {
        dc.SetBrush(wxBrush(wxColour(160, 200, 240)));
        dc.DrawRectangle(3, 5, 18, 14);
        dc.SetBrush(wxBrush(wxColour(60, 140, 60)));
        const wxPoint hill[] = {{4, 18}, {10, 10}, {15, 15}, {17, 13}, {20, 18}};
        dc.DrawPolygon(5, hill);
        dc.SetBrush(*wxYELLOW_BRUSH);
        dc.DrawCircle(16, 9, 2);
    }
    return picture.Finish();
}

// The toolbar's pictures, 16 x 15: simple signs for each command.
wxBitmap CollageCommandPicture(int id)
{
    // These two pictures are one row taller than the rest, 16 x 16 instead of 16 x 15. The
    // properties picture needs it: its sheet starts at row 1 and is 14 high, so it ends on row 14.
    const bool many = id == qmID_COLLAGE_BULK_ADD || id == wxID_PROPERTIES;
    CollageToolPicture picture(16, many ? 16 : 15);
    wxDC& dc = picture.DC();
    switch (id)
    {
    case qmID_COLLAGE_BULK_ADD:
        dc.SetBrush(wxBrush(wxColour(255, 230, 150)));
        dc.DrawRectangle(1, 1, 8, 5);
        dc.SetBrush(wxBrush(wxColour(170, 210, 255)));
        dc.DrawRectangle(7, 9, 8, 5);
        dc.DrawLine(5, 6, 10, 9);
        break;
    case qmID_COLLAGE_ALIGN_LEFT:
    case qmID_COLLAGE_ALIGN_RIGHT:
    {
        // The bars touch the edge line without covering it. For right alignment the line is at
        // column 14 and the bars end at column 13: 5 + 9 = 14 and 8 + 6 = 14 are the first columns
        // past them. For left alignment they start at column 2, beside the line at 1.
        const int edge = id == qmID_COLLAGE_ALIGN_LEFT ? 1 : 14;
        dc.DrawLine(edge, 0, edge, 15);
        dc.DrawRectangle(id == qmID_COLLAGE_ALIGN_LEFT ? 2 : 5, 2, 9, 4);
        dc.DrawRectangle(id == qmID_COLLAGE_ALIGN_LEFT ? 2 : 8, 9, 6, 4);
        break;
    }
    case qmID_COLLAGE_ALIGN_TOP:
    case qmID_COLLAGE_ALIGN_BOTTOM:
    {
        // The same scheme turned on its side: for bottom alignment the line is on row 13, and both
        // bars end on row 12, since 4 + 9 and 7 + 6 are both 13.
        const int edge = id == qmID_COLLAGE_ALIGN_TOP ? 1 : 13;
        dc.DrawLine(0, edge, 16, edge);
        dc.DrawRectangle(2, id == qmID_COLLAGE_ALIGN_TOP ? 2 : 4, 4, 9);
        dc.DrawRectangle(9, id == qmID_COLLAGE_ALIGN_TOP ? 2 : 7, 4, 6);
        break;
    }
    case qmID_COLLAGE_ALIGN_HORIZONTALLY:
        // The line goes first so that the white bars cover it. Both are centred on it: columns 3
        // to 13 and 5 to 11 have their middle at 8.
        dc.DrawLine(8, 0, 8, 15);
        dc.DrawRectangle(3, 2, 11, 4);
        dc.DrawRectangle(5, 9, 7, 4);
        break;
    case qmID_COLLAGE_ALIGN_VERTICALLY:
        dc.DrawLine(0, 7, 16, 7);
        dc.DrawRectangle(2, 2, 4, 11);
        dc.DrawRectangle(9, 4, 4, 7);
        break;
    case qmID_COLLAGE_COPY_SIZE:
        dc.DrawRectangle(1, 1, 7, 6);
        dc.DrawRectangle(8, 8, 7, 6);
        break;
    case wxID_CLEAR:
        dc.SetPen(wxPen(*wxRED, 2));
        dc.DrawLine(3, 2, 13, 12);
        dc.DrawLine(13, 2, 3, 12);
        break;
    case qmID_COLLAGE_BRING_TO_FRONT:
    case qmID_COLLAGE_SEND_TO_BACK:
    {
        const bool front = id == qmID_COLLAGE_BRING_TO_FRONT;
        dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        // The white box is drawn last in both pictures and overlaps the grey one; only the corners
        // they occupy are swapped.
        dc.DrawRectangle(front ? 1 : 6, front ? 1 : 6, 9, 8);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(front ? 6 : 1, front ? 6 : 1, 9, 8);
        break;
    }
    case qmID_COLLAGE_TOGGLE_ARROW:
        dc.DrawLine(1, 7, 14, 7);
        dc.SetBrush(*wxBLACK_BRUSH);
        {
            const wxPoint head[] = {{15, 7}, {10, 3}, {10, 11}};
            dc.DrawPolygon(3, head);
        }
        break;
    case qmID_COLLAGE_NEW_LINE:
        dc.DrawLine(1, 13, 7, 3);
        dc.DrawLine(7, 3, 14, 12);
        dc.SetBrush(*wxBLACK_BRUSH);
        // A 3 x 3 handle centred on the bend of the line at (7, 3).
        dc.DrawRectangle(6, 2, 3, 3);
        break;
    case qmID_COLLAGE_CUT_LINE_POINT:
        dc.DrawLine(1, 13, 14, 4);
        dc.SetPen(*wxRED_PEN);
        dc.DrawLine(5, 2, 10, 7);
        dc.DrawLine(10, 2, 5, 7);
        break;
    case qmID_COLLAGE_STRAIGHTEN:
        dc.DrawLine(1, 7, 15, 7);
        dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_DOT));
        dc.DrawLine(1, 7, 7, 2);
        dc.DrawLine(7, 2, 15, 7);
        break;
    default:
        dc.SetBrush(wxBrush(wxColour(255, 240, 180)));
        dc.DrawRectangle(2, 1, 12, 14);
        dc.SetPen(wxPen(wxColour(90, 90, 200)));
        // Three lines of mock text, at rows 4, 7 and 10; the next step, 13, is past the limit.
        for (int y = 4; y <= 12; y += 3)
            dc.DrawLine(4, y, 12, y);
        break;
    }
    return picture.Finish();
}
} // namespace

// ---- Palette ----

qmCollagePalette::qmCollagePalette(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style, wxT("toolbar"))
{
}

// Selects a tool from code. ToggleTool sends no click, so OnLeftClick does not run and
// m_currentTool has to be updated here as well. Selecting the tool that is already current just
// leaves it on.
void qmCollagePalette::SelectTool(int id)
{
    if (m_currentTool != -1 && m_currentTool != id)
        ToggleTool(m_currentTool, false);
    m_currentTool = id;
    ToggleTool(id, true);
}

// Called for a click on a tool, with toggleDown telling its new state. The buttons are independent
// check tools, so the previous one must be released by hand to keep at most one on. Clicking the
// current tool again releases it and leaves -1, meaning no tool.
bool qmCollagePalette::OnLeftClick(int id, bool toggleDown)
{
    if (toggleDown)
    {
        if (m_currentTool != -1 && m_currentTool != id)
            ToggleTool(m_currentTool, false);
        m_currentTool = id;
    }
    else if (m_currentTool == id)
        m_currentTool = -1;
    // True lets the toggle stand; false would refuse it and leave the button out of step with
    // m_currentTool.
    return true;
}

// ---- Panel ----

qmCollagePanel::qmCollagePanel(qmCollageView* view, wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxPoint(0, 0), wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER | wxCLIP_CHILDREN, wxT("panel")),
      m_view(view)
{
    // Without a module there are no symbols to offer, and CreatePalette uses the module unchecked.
    // m_palette then stays null, so users of GetPalette have to allow for that.
    if (qmCollageModule::Get())
        CreatePalette();
    CreateCommandToolBar();
    // The canvas, like both bars, is a child window: wxWidgets destroys it with the panel, so the
    // panel deletes none of them.
    m_canvas = new qmCollageCanvas(view, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, pmGetThemedBorderStyle());
    m_canvas->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    qmHelpPopupText popup(_("Collage Scrap"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("The collage can be used for simple diagrams with shapes and connecting lines."));
    popup.AddHelpLink(1009);
    const wxString help = popup.ToHtml();
    m_canvas->SetHelpText(help);
    SetHelpText(help);
    m_canvas->Show();
}

// Needs an existing collage module; the constructor checks for it. Adds the three fixed tools,
// then one tool per symbol in database order.
void qmCollagePanel::CreatePalette()
{
    m_palette = new qmCollagePalette(this, wxID_ANY, wxPoint(0, 0), wxSize(-1, kCollagePaletteHeight),
                                     wxTB_HORIZONTAL | wxNO_BORDER);
    m_palette->SetRows(1);
    m_palette->SetMargins(2, 2);
    m_palette->SetToolBitmapSize(wxSize(24, 24));
    const struct
    {
        int id;
        const char* help;
    } tools[] = {{qmID_COLLAGE_POINTER_TOOL, wxTRANSLATE("Pointer")},
                 {qmID_COLLAGE_TEXT_TOOL, wxTRANSLATE("Text")},
                 {qmID_COLLAGE_IMAGE_TOOL, wxTRANSLATE("Image")}};
    for (const auto& tool : tools)
        m_palette->AddCheckTool(tool.id, wxEmptyString, CollagePalettePicture(tool.id), wxNullBitmap,
                                wxGetTranslation(tool.help));
    qmCollageSymbolDatabase* symbols = qmCollageModule::Get()->GetSymbolDatabase();
    // With no symbol database the loop runs over an empty list, so symbols is never null inside
    // the body. The pointers still belong to the database.
    for (qmCollageSymbol* symbol : symbols ? symbols->GetSymbols() : std::vector<qmCollageSymbol*>())
    {
        wxBitmap picture = symbol->GetBitmap();
        if (!picture.IsOk())
        {
            // A symbol without a ready picture has one drawn from its shape. The caller owns the
            // returned bitmap, so the unique_ptr frees it once the handle has been copied; the
            // result may be null.
            std::unique_ptr<wxBitmap> drawn(symbols->MakeSymbolBitmap(symbol, wxSize(24, 24)));
            if (drawn)
                picture = *drawn;
        }
        // The tool id is the symbol's own id, so the palette's current tool can be passed straight
        // to FindSymbol.
        m_palette->AddCheckTool(symbol->GetId(), wxEmptyString, picture, wxNullBitmap, symbol->GetName());
    }
    m_palette->Realize();
    // Comes after Realize, when the tools are in place, so that the palette starts with the
    // pointer pressed.
    m_palette->SelectTool(qmID_COLLAGE_POINTER_TOOL);
}

void qmCollagePanel::CreateCommandToolBar()
{
    m_toolBar = new wxBestToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER);
    // Twenty tools and two boxes: with the theme's padding the zoom box would fall off the end of the
    // row in a window narrower than about 1,100 pixels.
    qmUseSlimToolButtons(m_toolBar);
    // An id of -1 stands for a separator. wxTRANSLATE only marks the text for the message
    // catalogue; the actual translation happens in the loop, in the language then active.
    const struct
    {
        int id;
        const char* help;
    } tools[] = {{qmID_COLLAGE_BULK_ADD, wxTRANSLATE("Bulk add")},
                 {-1, nullptr},
                 {qmID_COLLAGE_ALIGN_LEFT, wxTRANSLATE("Align left")},
                 {qmID_COLLAGE_ALIGN_RIGHT, wxTRANSLATE("Align right")},
                 {qmID_COLLAGE_ALIGN_TOP, wxTRANSLATE("Align top")},
                 {qmID_COLLAGE_ALIGN_BOTTOM, wxTRANSLATE("Align bottom")},
                 {qmID_COLLAGE_ALIGN_HORIZONTALLY, wxTRANSLATE("Align horizontally")},
                 {qmID_COLLAGE_ALIGN_VERTICALLY, wxTRANSLATE("Align vertically")},
                 {qmID_COLLAGE_COPY_SIZE, wxTRANSLATE("Copy size")},
                 {-1, nullptr},
                 {wxID_CLEAR, wxTRANSLATE("Delete")},
                 {-1, nullptr},
                 {qmID_COLLAGE_BRING_TO_FRONT, wxTRANSLATE("Bring to front")},
                 {qmID_COLLAGE_SEND_TO_BACK, wxTRANSLATE("Send to back")},
                 {-1, nullptr},
                 {qmID_COLLAGE_TOGGLE_ARROW, wxTRANSLATE("Toggle arrow")},
                 {qmID_COLLAGE_NEW_LINE, wxTRANSLATE("New line or line point")},
                 {qmID_COLLAGE_CUT_LINE_POINT, wxTRANSLATE("Cut line point")},
                 {qmID_COLLAGE_STRAIGHTEN, wxTRANSLATE("Straighten lines")},
                 {-1, nullptr},
                 {wxID_PROPERTIES, wxTRANSLATE("General collage properties")},
                 {-1, nullptr}};
    for (const auto& tool : tools)
    {
        if (tool.id == -1)
            m_toolBar->AddSeparator();
        else if (tool.id == qmID_COLLAGE_TOGGLE_ARROW)
            m_toolBar->AddCheckTool(tool.id, wxEmptyString, CollageCommandPicture(tool.id), wxNullBitmap,
                                    wxGetTranslation(tool.help));
        else
            m_toolBar->AddTool(tool.id, wxEmptyString, CollageCommandPicture(tool.id), wxGetTranslation(tool.help));
    }
    wxArrayString sizes;
    // Every size from 7 to 15, then even sizes from 18 to 38: 9 + 11 = 20 entries. The box is not
    // read-only, so other values can be typed.
    for (int size = 7; size <= 15; ++size)
        sizes.Add(wxString::Format(wxT("%d"), size));
    for (int size = 18; size <= 38; size += 2)
        sizes.Add(wxString::Format(wxT("%d"), size));
    m_pointSizeBox = new wxComboBox(m_toolBar, qmID_COLLAGE_POINT_SIZE, wxT("8"), wxPoint(260, 1), wxSize(40, -1),
                                    sizes, 0, wxDefaultValidator, wxT("comboBox"));
    // At 40 and 60 pixels GTK's drop-down button would leave no room for a digit.
    qmWidenToShowEntries(m_pointSizeBox, 40);
    m_toolBar->AddControl(m_pointSizeBox);
    m_toolBar->AddSeparator();
    wxArrayString zooms;
    // The half rounds to the nearest whole percent. Index 16 has the scale 1.15, and 1.15 * 100
    // falls just below 115 in floating point, so a plain cast would show 114%.
    for (int index = 0; index <= 38; ++index)
        zooms.Add(wxString::Format(wxT("%d%%"), static_cast<int>(ZoomScale(index) * 100.0 + 0.5)));
    m_zoomBox = new wxComboBox(m_toolBar, qmID_COLLAGE_ZOOM, wxEmptyString, wxPoint(310, 1), wxSize(60, -1), zooms, 0,
                               wxDefaultValidator, wxT("comboBox"));
    // Index 19 is 100 percent: (38 - 19) * 5 + 5 = 100. It must follow any change to ZoomScale.
    m_zoomBox->SetSelection(19);
    qmWidenToShowEntries(m_zoomBox, 60);
    m_toolBar->AddControl(m_zoomBox);
    m_toolBar->Realize();
}

void qmCollagePanel::OnSize(wxSizeEvent& event)
{
    LayoutChildren();
    // Lets the event go on to the default handling of the panel as well.
    event.Skip();
}

// Stacks the children from the top, with y as the next free row and height as what remains. Each
// pointer is tested because a size event can arrive before every child exists, and the palette may
// never be created.
void qmCollagePanel::LayoutChildren()
{
    const wxSize client = GetClientSize();
    int height = client.y;
    int y = 0;
    if (m_toolBar)
    {
        const int toolBarHeight = std::max(m_toolBar->GetSize().y, m_toolBar->GetBestSize().y);
        m_toolBar->SetSize(0, 0, client.x, toolBarHeight);
        height -= toolBarHeight;
        y = toolBarHeight;
    }
    if (m_palette)
    {
        m_palette->SetSize(0, y, client.x, std::max(m_palette->GetSize().y, m_palette->GetBestSize().y));
        // The fixed height is used here, not the one just set. With a client height of 600 and a
        // toolbar of 30, the canvas starts at row 64 and is 536 high.
        height -= kCollagePaletteHeight;
        y += kCollagePaletteHeight;
    }
    // In a very low window the remainder goes negative: 50 - 30 - 34 = -14. It is clamped because
    // SetSize gives -1 a special meaning.
    if (m_canvas)
        m_canvas->SetSize(0, y, client.x, std::max(height, 0));
}
