// Drawing a card as the writer sees it: on the card canvas, in drag images and in previews. The steps and
// their order follow the card's layers: background, top strip and annotation corner, selection hatch,
// tag icons, body (summary text, pictures or content), link marker.
#include "outline/model/document.h"

#include "foundation/ui/drawtext.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>

#include <utility>

namespace
{
// The height takes in the black outline, so three rows of track colour show between its lines. The
// card body starts 8 pixels down, below the strip.
const int DrawStripHeight = 5;
// Must equal the length of the rows in DrawLinkMarkerRows, because the marker loop reads that many
// characters from each row.
const int DrawMarkerWidth = 12;
const int DrawMarkerHeight = 11;

// The link marker: a white arrow pointing right on blue; '#' blue, '.' white.
const char* const DrawLinkMarkerRows[DrawMarkerHeight] = {
    "############", "############", "######.#####", "######..####", "##.......###", "##........##",
    "##.......###", "######..####", "######.#####", "############", "############",
};

// Builds the marker from the character rows on the first call and keeps it in a function static,
// so later calls return the same bitmap. While the bitmap is not valid, the next call builds it
// again.
const wxBitmap& DrawLinkMarker()
{
    static wxBitmap marker;
    if (!marker.IsOk())
    {
        wxImage image(DrawMarkerWidth, DrawMarkerHeight);
        for (int y = 0; y < DrawMarkerHeight; y++)
            for (int x = 0; x < DrawMarkerWidth; x++)
            {
                if (DrawLinkMarkerRows[y][x] == '#')
                    image.SetRGB(x, y, 0x6B, 0x73, 0xEF);
                else
                    image.SetRGB(x, y, 0xFF, 0xFF, 0xFF);
            }
        marker = wxBitmap(image);
    }
    return marker;
}

// The card's outer rectangle in the coordinates of the dc. Draw and DrawTopStrip both get it from
// DrawFrameOf with the same arguments, so strip and background line up.
struct DrawCardFrame
{
    int x, y, w, h;
};

// Where and how large the card is drawn, from the Draw arguments.
DrawCardFrame DrawFrameOf(const qmPlotweaveCard& card, qmPlotweaveDocument* document, const qmPlotweaveLevel* level,
                          bool master, bool usePosition, const wxPoint& position, const wxSize& size)
{
    const wxPoint p = usePosition ? position : card.GetPosition(document, level, master);
    wxSize s = size;
    // The card size from the visual properties replaces the size only when both parts are -1; a
    // size with a single -1 is taken as given.
    if (s == wxDefaultSize)
        s = wxSize(document->GetVisualProperties().GetCardWidth(), document->GetVisualProperties().GetCardHeight());
    return DrawCardFrame{p.x, p.y, s.x, s.y};
}

// One picture's place in the layout. A size of 0 by 0 marks a picture that is not drawn; its entry
// stays in the vector so that pictures[i] still belongs to indexes[i].
struct DrawPicture
{
    qmNote* note;
    int width;
    int height;
};

// The annotation's kept bitmap at the computed size, decoded and scaled again when it differs.
const wxBitmap* DrawPictureBitmap(qmNotes& notes, int index, int width, int height)
{
    qmNote* note = notes.GetNote(index);
    const wxBitmap& kept = note->GetBitmap();
    // The bitmap is reused only at exactly this size. Drawing the same card alternately at two
    // sizes decodes and scales on every change.
    if (kept.IsOk() && kept.GetWidth() == width && kept.GetHeight() == height)
        return &kept;
    wxImage* image = notes.GetNoteImage(index);
    if (!image || !image->IsOk())
    {
        // Drops a bitmap kept from an earlier size, so the note does not hold on to a picture
        // whose image can no longer be read.
        note->SetBitmap(wxNullBitmap);
        return nullptr;
    }
    // The result points at the bitmap inside the note, so it holds until the note's bitmap is set
    // again.
    note->SetBitmap(wxBitmap(image->Scale(width, height, wxIMAGE_QUALITY_HIGH)));
    return note->GetBitmap().IsOk() ? &note->GetBitmap() : nullptr;
}

// Lays the pictures out in the area: sizes from the area height, scaled down together to the available
// width, spaced evenly. Pictures that get no room are not drawn; nothing is divided by 0.
void DrawPictures(wxDC& dc, qmNotes& notes, const std::vector<int>& indexes, const wxRect& area)
{
    const int count = static_cast<int>(indexes.size());
    const int A = area.height;
    std::vector<DrawPicture> pictures;
    long total = 0;
    for (int index : indexes)
    {
        qmNote* note = notes.GetNote(index);
        DrawPicture picture{note, 0, 0};
        // A note without a size, or an area 4 pixels high or less, leaves the picture at 0 by 0.
        // The height test also keeps the division below from meeting a zero.
        if (note->GetWidth() > 0 && note->GetHeight() > 0 && A - 4 > 0)
        {
            // Multiplied as long long so that large pictures do not overflow. A 400 by 300 picture
            // in an area 64 high becomes 400 * 64 / 300 = 85 wide and 60 high.
            picture.width = static_cast<int>(static_cast<long long>(note->GetWidth()) * A / note->GetHeight());
            picture.height = A - 4;
        }
        total += picture.width;
        pictures.push_back(picture);
    }
    // Two pixels are set aside per picture and two more for the area: three pictures in a width of
    // 114 leave 114 - 6 - 2 = 106.
    const int available = area.width - 2 * count - 2;
    if (available <= 0)
        return;
    if (total > available)
    {
        // One factor for the whole row keeps the pictures in proportion to each other. With a
        // total of 212 and 106 available it is 0.5, so 85 by 60 becomes 42 by 30. The casts round
        // down, so the new total cannot exceed the available width.
        const double scale = static_cast<double>(available) / total;
        total = 0;
        for (DrawPicture& picture : pictures)
        {
            picture.width = static_cast<int>(picture.width * scale);
            picture.height = static_cast<int>(picture.height * scale);
            if (picture.width < 1 || picture.height < 1)
                picture.width = picture.height = 0;
            total += picture.width;
        }
    }
    // The free width is split into one gap before, between and after the pictures: a single
    // picture 85 wide in 114 gets (114 - 85) / 2 = 14 on the left. Pictures sized 0 still count
    // here.
    const int gap = static_cast<int>(wxMax(0L, area.width - total) / (count + 1));
    int x = area.x + gap;
    for (size_t i = 0; i < pictures.size(); i++)
    {
        const DrawPicture& picture = pictures[i];
        if (picture.width <= 0 || picture.height <= 0)
            continue;
        const wxBitmap* bitmap = DrawPictureBitmap(notes, indexes[i], picture.width, picture.height);
        // A picture that cannot be decoded does not advance x, so the next one takes its place.
        if (!bitmap)
            continue;
        dc.DrawBitmap(*bitmap, x, area.y + 2, true);
        x += picture.width + gap;
    }
}
} // namespace

// Repeats Draw's visibility checks and works out the frame itself, so it can also be called alone
// to repaint just the strip and the corner. Unlike Draw it does not test the document, so the
// caller must pass one.
void qmPlotweaveCard::DrawTopStrip(wxDC& dc, qmPlotweaveDocument* document, qmPlotweaveLevel* level, bool master,
                                   bool usePosition, const wxPoint& position, bool isStatic, const wxSize& size)
{
    if (!m_drawn || !IsShown(level) || (master && !qmPlotweaveDocument::ShowMasterTrack()))
        return;
    const DrawCardFrame f = DrawFrameOf(*this, document, level, master, usePosition, position, size);
    const qmPlotweaveTrack* track = GetTrack(level);
    // A card whose row names no track gets a neutral grey strip.
    wxColour colour = track ? track->GetColour() : wxColour(128, 128, 128);
    // The focus card shows in the strip colour: black when the setting is not 0, otherwise white
    // during the blink phase. A static drawing ignores the blink and keeps the track colour.
    if (level && level->GetFocusCard() == this)
    {
        if (qmGetPlotweaveServices().ReadSettingLong("Misc/FocusDisplayMethod", 0) != 0)
            colour = *wxBLACK;
        else if (document->GetFocusBlink() && !isStatic)
            colour = *wxWHITE;
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(f.x, f.y, f.w, DrawStripHeight);
    dc.SetBrush(wxNullBrush);
    // Read through the const accessor: the mutable one counts as a change of the card's text.
    const qmNotes& notes = std::as_const(*this).GetNotes();
    // A yellow triangle in the top right corner tells that the card has annotations. It is drawn
    // after the strip because it overlaps it. The fill has no outline; just the slanted edge gets
    // a darker line.
    if (notes.HasTextContent() || notes.HasImageContent())
    {
        dc.SetBrush(wxBrush(wxColour(250, 250, 0), wxBRUSHSTYLE_SOLID));
        dc.SetPen(*wxTRANSPARENT_PEN);
        const wxPoint corner[3] = {wxPoint(f.x + f.w - 14, f.y + 1), wxPoint(f.x + f.w - 1, f.y + 1),
                                   wxPoint(f.x + f.w - 1, f.y + 14)};
        dc.DrawPolygon(3, corner);
        dc.SetPen(wxPen(wxColour(200, 200, 0), 1, wxPENSTYLE_SOLID));
        dc.DrawLine(f.x + f.w - 14, f.y + 1, f.x + f.w - 1, f.y + 14);
    }
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

// Paints from back to front while the body rectangle shrinks: tag icons take rows from its top,
// and the display policy decides what fills the rest.
void qmPlotweaveCard::Draw(wxDC& dc, qmPlotweaveDocument* document, qmPlotweaveLevel* level, bool master,
                           bool usePosition, const wxPoint& position, bool isStatic, const wxSize& size)
{
    if (!document || !m_drawn || !IsShown(level) || (master && !qmPlotweaveDocument::ShowMasterTrack()))
        return;
    const DrawCardFrame f = DrawFrameOf(*this, document, level, master, usePosition, position, size);
    const qmPlotweaveVisualProperties& props = document->GetVisualProperties();
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    const qmCardTagList& tagList = static_cast<const qmPlotweaveDocument*>(document)->GetCardTags();

    // Read through the const accessors: the mutable ones count as a change of the card's text.
    const wxArrayString& tags = std::as_const(*this).GetTags();
    // The first tag in the card's own order that has the colour flag and a valid colour wins. It
    // replaces the background colour and also suppresses the background bitmap.
    const qmCardTag* colourTag = nullptr;
    for (const wxString& name : tags)
    {
        const qmCardTag* tag = tagList.FindTag(name);
        if (tag && (tag->GetStyle() & qmCARD_TAG_USE_COLOUR) && tag->GetColour().IsOk())
        {
            colourTag = tag;
            break;
        }
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(colourTag ? colourTag->GetColour() : props.m_cardBackgroundColour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(f.x, f.y, f.w, f.h);
    if (!colourTag && props.m_cardBackgroundStyle == "Bitmap" && props.m_cardBackgroundBitmap.IsOk())
    {
        const wxBitmap& tile = props.m_cardBackgroundBitmap;
        // The clip leaves the black outline uncovered and cuts the last tiles. On a card 120 wide
        // at x 0, tiles 50 wide start at 1, 51 and 101, and the third is cut at the border.
        dc.SetClippingRegion(f.x + 1, f.y + 1, f.w - 2, f.h - 2);
        for (int ty = f.y + 1; ty < f.y + f.h - 1; ty += tile.GetHeight())
            for (int tx = f.x + 1; tx < f.x + f.w - 1; tx += tile.GetWidth())
                dc.DrawBitmap(tile, tx, ty, false);
        dc.DestroyClippingRegion();
    }

    DrawTopStrip(dc, document, level, master, usePosition, position, isStatic, size);

    if (m_selected)
    {
        dc.SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID));
        // Every second row inside the outline turns grey. The hatch crosses the strip and the
        // corner but lies under the icons and text, which are drawn later.
        for (int row = f.y + 1; row < f.y + f.h - 1; row += 2)
            dc.DrawLine(f.x + 1, row, f.x + f.w - 1, row);
        dc.SetPen(wxNullPen);
    }

    dc.SetFont(props.m_cardLabelFont);
    dc.SetTextForeground(props.m_cardLabelColour);
    // Margins are 3 pixels at the sides and bottom and 8 at the top: a 120 by 80 card at the
    // origin gets a body of 114 by 69 at (3, 8).
    wxRect body(f.x + 3, f.y + 8, f.w - 6, f.h - 11);

    // Tag icons, in rows from the top of the body, each row centred.
    std::vector<wxBitmap> icons;
    for (const wxString& name : tags)
    {
        const qmCardTag* tag = tagList.FindTag(name);
        if (!tag || !(tag->GetStyle() & qmCARD_TAG_SHOW_ICON) || tag->GetIconName().empty())
            continue;
        wxBitmap icon = services.GetIconBitmap(tag->GetIconName());
        if (icon.IsOk())
            icons.push_back(icon);
    }
    if (!icons.empty())
    {
        dc.SetClippingRegion(body);
        int top = body.y;
        for (size_t first = 0; first < icons.size();)
        {
            size_t last = first;
            int rowWidth = icons[first].GetWidth(), rowHeight = icons[first].GetHeight();
            // Fills a row as far as the width allows. In a body at x 3 and 114 wide the limit is
            // 115, so three icons of 32 fit (3 + 96 = 99) and a fourth does not (131). The first
            // icon is taken without a test, so even one wider than the body moves the loop on.
            while (last + 1 < icons.size() && body.x + rowWidth + icons[last + 1].GetWidth() <= body.GetRight() - 1)
            {
                last++;
                rowWidth += icons[last].GetWidth();
                rowHeight = wxMax(rowHeight, icons[last].GetHeight());
            }
            int x = body.x + (body.width - rowWidth) / 2;
            for (size_t i = first; i <= last; i++)
            {
                dc.DrawBitmap(icons[i], x, top + (rowHeight - icons[i].GetHeight()) / 2, true);
                x += icons[i].GetWidth();
            }
            top += rowHeight;
            first = last + 1;
        }
        dc.DestroyClippingRegion();
        // The height must be set before y, since GetBottom depends on both. With the body at y 8
        // and 69 high, one icon row of 32 gives top 40 and height 76 - 40 + 1 = 37. Icons that
        // fill the body leave 0 or less, and the body is then skipped.
        body.height = body.GetBottom() - top + 1;
        body.y = top;
    }

    const int policy = props.GetCardDisplayPolicy();
    // A range test, so it relies on the order of the policy constants: those from text to pictures
    // share this branch.
    if (policy >= qmCARD_DISPLAY_TEXT && policy <= qmCARD_DISPLAY_PICTURES && body.height > 0 && body.width > 0)
    {
        std::vector<int> pictures;
        // Reads m_notes directly, which may be null for a card without annotations; the list of
        // pictures then stays empty.
        if (policy != qmCARD_DISPLAY_TEXT)
            for (int i = 0; m_notes && i < m_notes->GetCount(); i++)
            {
                const qmNote* note = m_notes->GetNote(i);
                if (note->GetKind() == qmNOTE_KIND_IMAGE && note->HasImageData() &&
                    (!props.m_matchNames || props.m_matchingNames.Index(note->GetTitle()) != wxNOT_FOUND))
                    pictures.push_back(i);
            }
        const bool showText = policy != qmCARD_DISPLAY_PICTURES;
        const bool showPictures = !pictures.empty();
        const wxString summary = showText ? m_summary.Get() : wxString();
        wxRect textRect = body, pictureRect = body;
        if (showPictures && showText && !summary.empty())
        {
            int needed = 0;
            DrawTextInRect(dc, summary, body, wxDRAWTEXT_LEFT | wxDRAWTEXT_TOP, true, &needed);
            // Text gets the height it needs but at most half the body, and the pictures get the
            // rest. In a body 69 high, text needing 50 gets 34 and the pictures 35.
            const int textHeight = needed > body.height / 2 ? body.height / 2 : needed;
            textRect.height = textHeight;
            pictureRect.y = body.y + textHeight;
            pictureRect.height = body.height - textHeight;
        }
        if (showPictures)
            DrawPictures(dc, *m_notes, pictures, pictureRect);
        // An empty summary beside pictures draws nothing, and the pictures have the whole body.
        if (showText && (!showPictures || !summary.empty()) && textRect.height > 0)
        {
            dc.SetClippingRegion(textRect);
            DrawTextInRect(dc, summary, showPictures ? textRect : body, wxDRAWTEXT_LEFT | wxDRAWTEXT_TOP);
            dc.DestroyClippingRegion();
        }
    }
    else if (policy == qmCARD_DISPLAY_CONTENT && body.height > 0 && body.width > 0)
    {
        // The formatted content is kept between draws and prepared again once it is missing or
        // marked invalid. The canvas is passed along only when this card is the view's current
        // card.
        if (!m_contentBuffer || !m_contentBufferValid)
        {
            qmPlotweaveViewLink* view = document->GetViewLink();
            wxWindow* canvas = view && view->GetCurrentCard() == this ? view->GetCurrentCanvas() : nullptr;
            PrepareContentBuffer(document, canvas);
        }
        if (m_contentBuffer)
        {
            const wxPoint origin = dc.GetDeviceOrigin();
            // The buffer is drawn from (0, 0), so the origin moves to the body first and the clip
            // is given relative to it. The clip is removed before the old origin comes back.
            dc.SetDeviceOrigin(origin.x + body.x, origin.y + body.y);
            dc.SetClippingRegion(0, 0, body.width, body.height);
            wxRichTextDrawingContext context(m_contentBuffer);
            m_contentBuffer->Draw(dc, context, m_contentBuffer->GetOwnRange(), wxRichTextSelection(),
                                  wxRect(0, 0, body.width, body.height), 0, 0);
            dc.DestroyClippingRegion();
            dc.SetDeviceOrigin(origin.x, origin.y);
        }
    }

    // Drawn last so that body text and pictures do not cover it.
    if (HasLinks())
        dc.DrawBitmap(DrawLinkMarker(), f.x + f.w - DrawMarkerWidth, f.y + f.h - DrawMarkerWidth, true);
    dc.SetFont(wxNullFont);
    dc.SetPen(wxNullPen);
}
