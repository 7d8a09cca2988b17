/*
 * Provides what note kinds share: geometry, painting, a caption bar, hit testing and storage, plus
 * the lists that hold notes. GetRect gives the outer rectangle in board coordinates, from which
 * caption, content, drawing and hit areas are derived; code that places or refreshes windows
 * subtracts the control's scroll origin. The caption height is a stored measurement, so
 * CalculateCaptionHeight has to run again when the caption font, the wrap style or, with wrapping,
 * the text or width changes. Caption editing uses one text control kept by the board control and
 * ends in a command holding a clone of the former state.
 */
#include "pinboard/shape.h"

#include "foundation/text/fontcolour.h"
#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/pinboardctrl.h"
#include "projects/frameworkutils.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>
#include <utility>

wxIMPLEMENT_ABSTRACT_CLASS(wxPinboardShape, wxEvtHandler);
wxIMPLEMENT_DYNAMIC_CLASS(wxPinboardShapes, wxObject);

namespace
{
// The menu that a note popped up last; kept alive until the next popup or the control's end.
std::unique_ptr<wxMenu>& PinboardLastShapeMenu()
{
    // Built on first use and shared by all notes, so at most one popup menu is held at a time.
    static std::unique_ptr<wxMenu> menu;
    return menu;
}

// Left and top edges count as inside, right and bottom do not: x = 10 with width 5 covers 10 to
// 14. A rectangle of zero width or height therefore contains no point, which suits a caption bar
// of height 0.
bool PinboardPointInRect(const wxPoint& pt, const wxRect& rect)
{
    return pt.x >= rect.x && pt.y >= rect.y && pt.x < rect.x + rect.width && pt.y < rect.y + rect.height;
}

const wxColour& PinboardFrameGrey()
{
    static const wxColour grey(100, 100, 100);
    return grey;
}

// The caption font: the board's when set, else the control's.
wxFont PinboardCaptionFont(wxPinboardData* board, wxWindow* ctrl)
{
    // The result may be an invalid font when there is neither a board font nor a control, so code
    // that can get here without a control has to test IsOk.
    if (board && board->GetVisualProperties().m_captionFont.IsOk())
        return board->GetVisualProperties().m_captionFont;
    return ctrl ? ctrl->GetFont() : wxNullFont;
}
} // namespace

wxPinboardShape::wxPinboardShape()
{
    Init();
}

// Also clears the owning board, so calling it on a note that sits in a list would cut the note's
// link to its board while the list still holds it.
void wxPinboardShape::Init()
{
    m_position = wxPoint(0, 0);
    m_dragStartPosition = wxPoint(0, 0);
    m_size = wxSize(0, 0);
    m_shown = true;
    m_selected = false;
    m_saveable = true;
    m_style = 0;
    m_captionHeight = 0;
    m_caption.clear();
    m_toolTip.clear();
    m_backgroundColour = *wxWHITE;
    m_textColour = *wxBLACK;
    m_font = wxNullFont;
    m_alignment = 0;
    m_board = nullptr;
}

// Assigns the fields directly and not through the virtual setters, so overrides in a note kind do
// not run during a copy. A field added to this class has to be added here too, or clones, and with
// them the old states kept for undo, lose it.
void wxPinboardShape::CopyBaseFrom(const wxPinboardShape& other)
{
    m_position = other.m_position;
    m_shown = other.m_shown;
    m_size = other.m_size;
    m_style = other.m_style;
    m_captionHeight = other.m_captionHeight;
    m_caption = other.m_caption;
    m_backgroundColour = other.m_backgroundColour;
    m_font = other.m_font;
    m_textColour = other.m_textColour;
    m_alignment = other.m_alignment;
    m_saveable = other.m_saveable;
    m_selected = false;
}

// A hidden note draws nothing and still reports true. The plain colour is painted first, with the
// frame as its outline, and a tiled bitmap may then cover the inside.
bool wxPinboardShape::DrawBackground(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!m_shown)
        return true;
    const wxRect rect = GetRect(board, pos);
    const bool marked = (drawFlags & (wxPINBOARD_DRAW_CURRENT | wxPINBOARD_DRAW_SELECTED)) != 0;
    dc.SetPen(wxPen(marked ? GetSelectionColour(board) : PinboardFrameGrey(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(m_backgroundColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
    if (board)
    {
        wxPinboardVisualProperties& look = board->GetVisualProperties();
        if (look.m_shapeBackgroundStyle == wxT("Bitmap") && look.m_shapeBackgroundBitmap.IsOk())
        {
            // Two pixels are left free on each side, so the frame and a one-pixel line of
            // background colour stay visible: a 100 by 50 note tiles 96 by 46. Notes of 4 pixels
            // or less in either direction leave nothing to tile.
            const wxRect inner(rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4);
            if (inner.width > 0 && inner.height > 0)
            {
                // Tiles at the right and bottom edge can be larger than the space left; the clip
                // keeps them off the frame.
                dc.SetClippingRegion(inner);
                pmTileBitmap(inner, dc, look.m_shapeBackgroundBitmap);
                dc.DestroyClippingRegion();
            }
        }
    }
    return true;
}

// Paints gradient, frame, focus rectangle and text in that order, each over the one before. The
// bar's colours follow drawFlags while the text colour follows m_selected, so a caller passing the
// selected flag should have the note's own flag set as well to get a matching pair.
bool wxPinboardShape::DrawCaption(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!m_shown || !IsCaptionShown())
        return true;
    const wxRect rect = GetCaptionRect(board, pos);
    const wxColour textColour = GetCaptionTextColour(board);
    wxColour top, bottom;
    GetCaptionGradientColours(drawFlags, top, bottom);
    DrawVerticalGradient(dc, wxRect(rect).Deflate(1), top, bottom);
    dc.SetPen(wxPen(PinboardFrameGrey(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    wxPinboardCtrl* ctrl = board ? board->GetCtrl() : nullptr;
    if ((drawFlags & wxPINBOARD_DRAW_CURRENT) && ctrl)
        wxRendererNative::Get().DrawFocusRect(ctrl, dc, rect);
    // Leaves before the clipping region is set, so no clip stays behind on the device context.
    // Without a control the bar is drawn but not its text.
    if (m_caption.empty() || !ctrl)
        return true;
    dc.SetFont(PinboardCaptionFont(board, ctrl));
    dc.SetClippingRegion(rect);
    dc.SetTextForeground(textColour);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The width less 4 and the caption font are the same as in CalculateCaptionHeight; if they
    // differed, the lines drawn would not match the height reserved for them.
    if (m_style & wxPINBOARD_SHAPE_CAPTION_WRAP)
        DrawTextLines(dc, rect, WrapText(dc, m_caption, rect.width - 4));
    else
    {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(m_caption, &w, &h);
        // Text too wide to centre starts 2 pixels from the left, so its beginning stays readable
        // and the clip cuts its end. In a bar 100 wide, text of 60 starts at 20, while text of 98
        // or 120 starts at 2.
        const int centred = (rect.width - w) / 2;
        dc.DrawText(m_caption, rect.x + (centred > 1 ? centred : 2), rect.y + (rect.height - h) / 2);
    }
    dc.DestroyClippingRegion();
    return true;
}

// Neither the shown flag nor wxPINBOARD_DRAW_NO_GRIP is tested here; the caller decides whether a
// grip is wanted.
bool wxPinboardShape::DrawSizeHandle(wxDC& dc, wxPinboardData* board, int WXUNUSED(drawFlags), const wxPoint* pos)
{
    const wxRect rect = GetRect(board, pos);
    // The last pixel inside the note, hence the minus 1. A 100 by 50 note at the origin gets the
    // triangle (99, 43), (93, 49), (99, 49).
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    const wxPoint points[3] = {wxPoint(right, bottom - 6), wxPoint(right - 6, bottom), wxPoint(right, bottom)};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, points);
    return true;
}

// The clip is in board coordinates with no scroll offset, so the device context must already map
// board coordinates to the window.
bool wxPinboardShape::Erase(wxDC& dc, wxPinboardData* board)
{
    wxPinboardCtrl* ctrl = board ? board->GetCtrl() : nullptr;
    if (!ctrl)
        return true;
    dc.SetClippingRegion(GetRect(board));
    ctrl->DrawBackground(dc, true);
    dc.DestroyClippingRegion();
    return true;
}

bool wxPinboardShape::Refresh(wxPinboardData* board, bool WXUNUSED(erase))
{
    wxPinboardCtrl* ctrl = board ? board->GetCtrl() : nullptr;
    if (!ctrl)
        return true;
    wxRect rect = GetRect(board);
    // RefreshRect expects window coordinates: with the view scrolled down by 300, a note at y =
    // 500 is refreshed at y = 200.
    rect.Offset(-ctrl->GetViewStartInPixels());
    ctrl->RefreshRect(rect, false);
    return true;
}

void wxPinboardShape::ShowCaption(bool show, wxPinboardData* board)
{
    if (show)
    {
        // A bottom bit already set is kept, and since GetCaptionRect and GetContentRect test that
        // bit first, such a caption stays at the bottom.
        m_style |= wxPINBOARD_SHAPE_CAPTION_TOP;
        CalculateCaptionHeight(board);
    }
    else
    {
        // The wrap bit survives, so a caption shown again later wraps as before. The height must
        // drop to 0 along with the bits, because SetSizeForContent adds it without looking at the
        // style.
        m_style &= ~(wxPINBOARD_SHAPE_CAPTION_TOP | wxPINBOARD_SHAPE_CAPTION_BOTTOM);
        m_captionHeight = 0;
    }
}

// Tests from the most specific area to the least, in board coordinates. The shown flag is not
// consulted, so callers have to pass over hidden notes themselves.
int wxPinboardShape::HitTest(const wxPoint& pt, wxPinboardData* board)
{
    const wxRect rect = GetRect(board);
    if (!PinboardPointInRect(pt, rect))
        return wxPINBOARD_HIT_NONE;
    // The grip comes first, so a caption bar at the bottom loses its last corner to it.
    if (PinboardPointInRect(pt, wxRect(rect.x + rect.width - 5, rect.y + rect.height - 5, 5, 5)))
        return wxPINBOARD_HIT_GRIP;
    if (IsCaptionShown() && PinboardPointInRect(pt, GetCaptionRect(board)))
        return wxPINBOARD_HIT_CAPTION;
    return wxPINBOARD_HIT_BODY;
}

bool wxPinboardShape::ShowContextMenu(wxMouseEvent& event, const wxPoint& pt, wxPinboardCtrl* ctrl)
{
    // The former menu goes first, even when this note turns out to offer none.
    DeleteShapeContextMenu();
    wxMenu* menu = CreateContextMenu();
    if (!menu)
        return false;
    // PopupMenu does not take ownership, so the shared slot has to hold the menu before it is
    // shown.
    PinboardLastShapeMenu().reset(menu);
    if (ctrl)
    {
        // The point is set only while the menu is up, so that code run from it can ask where it
        // was opened; (-1, -1) afterwards marks that there is none.
        ctrl->SetMenuPoint(pt);
        ctrl->PopupMenu(menu, event.GetPosition());
        ctrl->SetMenuPoint(wxPoint(-1, -1));
    }
    return true;
}

// Each record is written only if those before it succeeded, so the first failure stops the output
// and is what the caller sees. The names must stay the same as in ReadRecord.
bool wxPinboardShape::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    bool ok = WriteVariantRecord(static_cast<long>(m_position.x), wxT("shape-x"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_position.y), wxT("shape-y"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_size.x), wxT("shape-width"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_size.y), wxT("shape-height"), stream, data);
    ok = ok && WriteVariantRecord(m_saveable, wxT("shape-saveable"), stream, data);
    ok = ok && WriteVariantRecord(m_shown, wxT("shape-shown"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_style), wxT("shape-style"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_captionHeight), wxT("shape-caption-height"), stream, data);
    ok = ok && WriteVariantRecord(m_caption, wxT("shape-caption"), stream, data);
    ok = ok && WriteVariantRecord(static_cast<long>(m_alignment), wxT("shape-alignment"), stream, data);
    ok = ok && WriteVariantRecord(ColourToHexString(m_backgroundColour), wxT("shape-background-colour"), stream, data);
    ok = ok && WriteVariantRecord(ColourToHexString(m_textColour), wxT("shape-text-colour"), stream, data);
    // An invalid font gets no record; on reading, the note then simply keeps the font it had from
    // Init.
    if (m_font.IsOk())
        ok = ok && WriteVariantRecord(FontToString(m_font), wxT("shape-font"), stream, data);
    return ok;
}

// Takes one record per call and returns false for a name it does not know, which lets a note kind
// try its own names.
bool wxPinboardShape::ReadRecord(const wxVariant& record, wxInputStream& WXUNUSED(stream),
                                 wxDataInputStream& dataStream, bool WXUNUSED(utf8))
{
    const wxString& name = record.GetName();
    const wxStoredRecordValue value(record, dataStream);
    // Each coordinate is merged with the current value of the other, so the x and y records may
    // arrive in either order; width and height work the same way.
    if (name == wxT("shape-x"))
        SetPosition(wxPoint(value.Int(), GetPosition().y));
    else if (name == wxT("shape-y"))
        SetPosition(wxPoint(GetPosition().x, value.Int()));
    else if (name == wxT("shape-width"))
        SetSize(wxSize(value.Int(), GetSize().y));
    else if (name == wxT("shape-height"))
        SetSize(wxSize(GetSize().x, value.Int()));
    else if (name == wxT("shape-style"))
        m_style = value.Int();
    else if (name == wxT("shape-caption-height"))
        m_captionHeight = value.Int();
    else if (name == wxT("shape-caption"))
        m_caption = value.String();
    else if (name == wxT("shape-background-colour"))
        SetBackgroundColour(HexStringToColour(value.String()));
    else if (name == wxT("shape-text-colour"))
        SetTextColour(HexStringToColour(value.String()));
    else if (name == wxT("shape-font"))
        SetFont(StringToFont(value.String()));
    else if (name == wxT("shape-alignment"))
        SetAlignment(value.Int());
    else if (name == wxT("shape-saveable"))
        m_saveable = value.Bool();
    else if (name == wxT("shape-shown"))
        SetShown(value.Bool());
    else
        return false;
    return true;
}

// Opens the control's caption editor over this note's caption bar. The editor is created at the
// first edit and then reused for other notes, so its text, place, board and note are set anew each
// time.
bool wxPinboardShape::BeginEditCaption(wxPinboardCtrl* ctrl, wxPinboardData* board)
{
    if (!ctrl)
        return false;
    wxPinboardCaptionTextCtrl* editor = ctrl->GetCaptionEditor();
    if (!editor)
    {
        editor = new wxPinboardCaptionTextCtrl(ctrl, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                               wxBORDER_NONE | wxWANTS_CHARS | wxTE_PROCESS_ENTER | wxTE_CENTRE);
        const wxFont font = PinboardCaptionFont(board, ctrl);
        if (font.IsOk())
            editor->SetFont(font);
        editor->Hide();
        ctrl->SetCaptionEditor(editor);
    }
    editor->Clear();
    // Without a visible caption the bar has no height, and the editor placed on it would have none
    // either.
    if (!IsCaptionShown())
        ShowCaption(true, board);
    wxRect rect = GetCaptionRect(board);
    rect = wxRect(rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4);
    // The editor is a child window placed in client coordinates, so the scroll origin has to come
    // off.
    rect.Offset(-ctrl->GetViewStartInPixels());
    editor->SetSize(rect);
    // ChangeValue, unlike SetValue, sends no text event, so filling the editor does not look like
    // typing.
    editor->ChangeValue(m_caption);
    editor->SetModified(false);
    editor->SetBoardData(board);
    editor->SetShape(this);
    editor->Show();
    editor->SetFocus();
    return true;
}

bool wxPinboardShape::EndEditCaption(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel)
{
    wxPinboardCaptionTextCtrl* editor = ctrl ? ctrl->GetCaptionEditor() : nullptr;
    if (!editor)
        return false;
    // Unlinked before anything else, so the editor no longer points at this note while focus moves
    // further down.
    editor->SetShape(nullptr);
    if (!cancel && board)
    {
        // The clone must be taken before m_caption changes, or the state kept for undo would
        // already hold the new text.
        wxPinboardShape* oldVersion = Clone();
        auto* command = new wxPinboardCommand(_("Edit Caption"), board, nullptr, true);
        m_caption = editor->GetValue();
        if (m_style & wxPINBOARD_SHAPE_CAPTION_WRAP)
            CalculateCaptionHeight(ctrl->GetBoard());
        ctrl->Refresh(false);
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE_CAPTION, oldVersion, this));
        // Submit takes over the command. With no processor it has to be deleted here, and the new
        // caption stays in the note without an undo step.
        if (board->GetCommandProcessor())
            board->GetCommandProcessor()->Submit(command);
        else
            delete command;
    }
    // Read before Hide, which can itself move the focus. Only an editor that had the focus hands
    // it to the board; if the user has gone to another window, the focus stays there.
    const bool hadFocus = wxWindow::FindFocus() == editor;
    editor->Hide();
    editor->SetBoardData(nullptr);
    if (hadFocus)
        ctrl->SetFocus();
    return true;
}

// Measures with the control's font metrics. Without a control nothing can be measured, and the
// previous height is kept.
bool wxPinboardShape::CalculateCaptionHeight(wxPinboardData* board)
{
    if (!IsCaptionShown())
    {
        m_captionHeight = 0;
        return true;
    }
    wxPinboardCtrl* ctrl = board ? board->GetCtrl() : nullptr;
    if (!ctrl)
        return true;
    wxClientDC dc(ctrl);
    const wxFont font = PinboardCaptionFont(board, ctrl);
    if (font.IsOk())
        dc.SetFont(font);
    wxCoord w = 0, lineHeight = 0;
    dc.GetTextExtent(wxT("X"), &w, &lineHeight);
    if (m_style & wxPINBOARD_SHAPE_CAPTION_WRAP)
    {
        // Only the width of the caption rectangle is used, so the old height in it does no harm.
        // Empty text wraps to no lines, hence the minimum of one. With a line height of 16, three
        // lines give 3 × 16 + 4 = 52.
        const size_t lines = std::max<size_t>(1, WrapText(dc, m_caption, GetCaptionRect(board).width - 4).size());
        m_captionHeight = static_cast<int>(lines) * lineHeight + 4;
    }
    else
        m_captionHeight = lineHeight + 4;
    return true;
}

namespace
{
// Either a word or a forced line break; the text of a break is empty and ignored.
struct PinboardWrapToken
{
    wxString text;
    bool lineBreak = false;
};

// Splits at spaces and line ends. Two spaces in a row give an empty word between them, which
// WrapText joins back with its own space, so "a  b" keeps both spaces when it fits on one line.
std::vector<PinboardWrapToken> PinboardSplitWrapTokens(const wxString& text)
{
    std::vector<PinboardWrapToken> tokens;
    wxString word;
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar c = text[i];
        const bool last = i + 1 == length;
        if (c == wxT(' ') || c == wxT('\n') || c == wxT('\r'))
        {
            tokens.push_back({word, false});
            word.clear();
            if (c != wxT(' '))
                tokens.push_back({wxString(), true});
            // Steps over the '\n' of a "\r\n" pair, which would otherwise count as a second break.
            if (c == wxT('\r'))
                ++i;
            continue;
        }
        word += c;
        if (last)
        {
            tokens.push_back({word, false});
            word.clear();
        }
    }
    return tokens;
}

wxCoord PinboardTextWidth(wxDC& dc, const wxString& text)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    return w;
}
} // namespace

// Fills lines greedily and cuts words that are wider than a whole line. With characters 10 wide
// and maxWidth 50, "ab cdefghij" becomes "ab cd", "efghi" and "j".
wxArrayString wxPinboardShape::WrapText(wxDC& dc, const wxString& text, double maxWidth)
{
    wxArrayString lines;
    std::vector<PinboardWrapToken> tokens = PinboardSplitWrapTokens(text);
    wxString line;
    // Index walk: a token split over the line end puts its cut-off rest back in its own slot.
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        if (tokens[i].lineBreak)
        {
            // Pushed even when empty, so a blank line between two breaks is kept.
            lines.push_back(line);
            line.clear();
            continue;
        }
        const wxString token = tokens[i].text;
        const wxString before = line;
        wxString joined = line.empty() ? token : line + wxT(" ") + token;
        if (PinboardTextWidth(dc, joined) <= maxWidth)
        {
            line = joined;
            continue;
        }
        if (PinboardTextWidth(dc, token) <= maxWidth)
        {
            lines.push_back(before);
            line = token;
            continue;
        }
        // The token alone is too wide: keep what fits of the line, the rest goes on as the next token.
        wxString fitting = joined;
        while (!fitting.empty() && PinboardTextWidth(dc, fitting) > maxWidth)
            fitting.RemoveLast();
        if (fitting.empty())
        {
            // Not even one character fits. The text goes out whole, as trying again could never
            // make it shorter and the loop would not end.
            lines.push_back(joined);
            line.clear();
            continue;
        }
        // Where the token begins within joined, after the line and its space. For "ab cdefghij"
        // that is 3; "ab cd" has length 5, so 2 characters of the token are used up and "efghij"
        // remains.
        const size_t tokenStart = joined.length() - token.length();
        wxString rest = fitting.length() <= tokenStart ? token : token.Mid(fitting.length() - tokenStart);
        // The cut took the whole token, perhaps part of the line too. The earlier line is then
        // sent out complete and without a trailing space, and the token is tried again on an empty
        // line.
        if (fitting.length() <= tokenStart)
            fitting = before;
        lines.push_back(fitting);
        line.clear();
        tokens[i].text = rest;
        // Makes the loop visit the same slot again. At i = 0 the unsigned index wraps round and
        // the loop's increment brings it back to 0.
        --i;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Centres the block of lines both ways. Font, text colour and clipping are the caller's job; lines
// that do not fit run past the rectangle.
void wxPinboardShape::DrawTextLines(wxDC& dc, const wxRect& rect, const wxArrayString& lines)
{
    const wxCoord lineHeight = dc.GetCharHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    const int spare = rect.height - total;
    // A negative spare is halved away from zero, so an overflowing block starts at the higher
    // pixel: spare 15 moves it down 7, spare -15 moves it up 8, where plain division would give 7.
    int y = rect.y + (spare >= 0 ? spare / 2 : -((-spare + 1) / 2));
    for (const wxString& line : lines)
    {
        const wxCoord w = PinboardTextWidth(dc, line);
        dc.DrawText(line, rect.x + std::max((rect.width - w) / 2, 2), y);
        y += lineHeight;
    }
}

void wxPinboardShape::UpdateLayout(wxPinboardCtrl* ctrl)
{
    if (ctrl)
        CalculateCaptionHeight(ctrl->GetBoard());
}

// Needs a current caption height, so measure the caption first. Two pixels allow for the frame,
// and a caption shares one line with it: content 100 by 40 gives 102 by 42 without a caption and
// 102 by 61 with one of height 20.
void wxPinboardShape::SetSizeForContent(const wxSize& contentSize)
{
    m_size.x = contentSize.x + 2;
    m_size.y = contentSize.y + m_captionHeight + 2 - (m_captionHeight > 0 ? 1 : 0);
}

// A given position replaces the note's own, so the note can be drawn elsewhere without being
// moved.
wxRect wxPinboardShape::GetRect(wxPinboardData* WXUNUSED(board), const wxPoint* pos) const
{
    return wxRect(pos ? *pos : GetPosition(), GetSize());
}

// The bottom bit wins if both are set. For a note at y = 10, 100 high with a caption of 20, the
// bar starts at 90 at the bottom or at 10 at the top.
wxRect wxPinboardShape::GetCaptionRect(wxPinboardData* board, const wxPoint* pos) const
{
    const wxRect rect = GetRect(board, pos);
    if (m_style & wxPINBOARD_SHAPE_CAPTION_BOTTOM)
        return wxRect(rect.x, rect.y + rect.height - m_captionHeight, rect.width, m_captionHeight);
    return wxRect(rect.x, rect.y, rect.width, m_captionHeight);
}

// Must test the style bits in the same order as GetCaptionRect, or content and caption would
// overlap when both bits are set.
wxRect wxPinboardShape::GetContentRect(wxPinboardData* board, const wxPoint* pos) const
{
    const wxRect rect = GetRect(board, pos);
    if (m_style & wxPINBOARD_SHAPE_CAPTION_BOTTOM)
        return wxRect(rect.x, rect.y, rect.width, rect.height - m_captionHeight);
    if (m_style & wxPINBOARD_SHAPE_CAPTION_TOP)
        return wxRect(rect.x, rect.y + m_captionHeight, rect.width, rect.height - m_captionHeight);
    return rect;
}

wxColour wxPinboardShape::GetCaptionTextColour(wxPinboardData* WXUNUSED(board)) const
{
    return wxSystemSettings::GetColour(m_selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT);
}

wxColour wxPinboardShape::GetCaptionBackgroundColour(wxPinboardData* WXUNUSED(board)) const
{
    return wxSystemSettings::GetColour(m_selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNFACE);
}

wxColour wxPinboardShape::GetSelectionColour(wxPinboardData* WXUNUSED(board)) const
{
    return wxColour(0, 0, 255, 255);
}

void wxPinboardShape::SetCaption(const wxString& caption, wxPinboardCtrl* ctrl)
{
    m_caption = caption;
    // Unwrapped captions are one line high whatever their text, so only wrapping calls for a new
    // measurement.
    if (ctrl && (m_style & wxPINBOARD_SHAPE_CAPTION_WRAP))
        CalculateCaptionHeight(ctrl->GetBoard());
}

wxPoint wxPinboardShape::GetPositionInCtrl(wxPinboardCtrl* ctrl) const
{
    return ctrl ? GetPosition() - ctrl->GetViewStartInPixels() : GetPosition();
}

// ---- Lists of notes ----

void wxPinboardShapes::Add(wxPinboardShape* shape, wxPinboardData* board)
{
    // Duplicates are not checked. A note must be added only once, because Clear deletes each
    // entry.
    m_items.push_back(shape);
    shape->SetBoardData(board);
}

int wxPinboardShapes::IndexOf(const wxPinboardShape* shape) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), shape);
    return found == m_items.end() ? wxNOT_FOUND : static_cast<int>(found - m_items.begin());
}

bool wxPinboardShapes::Remove(wxPinboardShape* shape)
{
    const auto found = std::find(m_items.begin(), m_items.end(), shape);
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    shape->SetBoardData(nullptr);
    return true;
}

// For owning lists only; a list filled with Append for a selection or a sort has to use Empty
// instead.
void wxPinboardShapes::Clear()
{
    Items items;
    // The list is already empty while the notes are destroyed, so code reached from a destructor
    // finds no half-deleted entries in it.
    items.swap(m_items);
    for (wxPinboardShape* shape : items)
        delete shape;
}

// The output list is not emptied first, so notes already in it count towards the result.
bool wxPinboardShapes::GetShapesWithAlignment(int alignment, wxPinboardShapes& shapes) const
{
    for (wxPinboardShape* shape : m_items)
        if (shape->IsShown() && shape->GetAlignment() == alignment)
            shapes.Append(shape);
    return !shapes.IsEmpty();
}

void wxPinboardShapes::SortByCaption(const wxPinboardShapes& input, wxPinboardShapes& output)
{
    // The index in the key keeps keys apart for equal captions; being compared as text, it keeps list
    // order among equal captions only up to index 9, which is how lists were always sorted.
    std::vector<std::pair<wxString, wxPinboardShape*>> keyed;
    keyed.reserve(input.GetCount());
    for (size_t i = 0; i < input.GetCount(); ++i)
        keyed.emplace_back(wxString::Format(wxT("%s-%d"), input.Item(i)->GetCaption(), static_cast<int>(i)),
                           input.Item(i));
    // A plain case-sensitive comparison that includes the "-index" tail: "a-10" comes before
    // "a-2", and caption "a b" before caption "a", since a space sorts before '-'.
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    // Emptied only after the keys are built, so input and output may be the same list.
    output.Empty();
    for (const auto& entry : keyed)
        output.Append(entry.second);
}

// ---- Free helpers ----

void DeleteShapeContextMenu()
{
    PinboardLastShapeMenu().reset();
}

// t = 1 gives a and t = 0 gives b; for a = 200, b = 100, t = 0.25 the result is 125.
double BlendColourComponent(double a, double b, double t)
{
    return std::min(255.0, std::max(0.0, b + (a - b) * t));
}

wxColour ShadeColour(const wxColour& colour, int percent)
{
    percent = std::min(200, std::max(0, percent));
    // Returns the colour untouched, alpha included; other percentages give a fully opaque colour.
    if (percent == 100)
        return colour;
    auto shade = [percent](int component) {
        // Fractions are cut off: a component of 200 becomes 100 at 50 percent and 227 (from 227.5)
        // at 150 percent.
        const double value = percent <= 100 ? component * percent / 100.0
                                            : 255.0 + (component - 255) * (200 - percent) / 100.0;
        return static_cast<unsigned char>(std::min(255.0, std::max(0.0, value)));
    };
    return wxColour(shade(colour.Red()), shade(colour.Green()), shade(colour.Blue()), 255);
}

void GetCaptionGradientColours(int drawFlags, wxColour& top, wxColour& bottom)
{
    wxColour base = wxSystemSettings::GetColour((drawFlags & wxPINBOARD_DRAW_SELECTED) ? wxSYS_COLOUR_HIGHLIGHT
                                                                                      : wxSYS_COLOUR_BTNFACE);
    // Very light colours, whose components sum to more than 705, are darkened first so the bar
    // stands out. For 240, 240, 240 the base becomes 220, with 213 at the top and 187 at the
    // bottom.
    if (base.Red() + base.Green() + base.Blue() > 765 - 60)
        base = ShadeColour(base, 92);
    bottom = ShadeColour(base, 85);
    top = ShadeColour(base, 97);
}

void DrawVerticalGradient(wxDC& dc, const wxRect& rect, const wxColour& top, const wxColour& bottom)
{
    const int rows = rect.height;
    const int n = rows - 1;
    // A single row gives n = 0 and takes the top colour, avoiding a division by zero. From 200 to
    // 100 over 5 rows, row 1 is 200 - 25 = 175 and the last row reaches 100 exactly.
    auto step = [n](int from, int to, int i) { return n <= 0 ? from : from + ((to - from) * 100 * i / n) / 100; };
    for (int i = 0; i < rows; ++i)
    {
        const wxColour colour(step(top.Red(), bottom.Red(), i), step(top.Green(), bottom.Green(), i),
                              step(top.Blue(), bottom.Blue(), i));
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        // DrawLine leaves out its end point, so ending at x + width fills exactly the rectangle's
        // width. The last row's pen stays selected, so callers set their own afterwards.
        dc.DrawLine(rect.x, rect.y + i, rect.x + rect.width, rect.y + i);
    }
}
