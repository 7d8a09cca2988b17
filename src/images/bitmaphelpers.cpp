/*
 * Recolours, flattens, crops and scales pictures in memory, and finds the size an SVG file states
 * for itself. The picture functions work on the RGB bytes of a wxImage, three per pixel and row by
 * row, with alpha in a separate plane and an optional mask colour; bitmaps are converted to an
 * image and back. The SVG part needs no XML parser: it reads the start of the file, cuts out the
 * root start tag, picks width and height from its attributes and splits each into number and unit.
 */
#include "images/bitmaphelpers.h"

#include "foundation/text/textclean.h"

#include <wx/ffile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Limits a computed channel to 0..255 and drops the fraction, so 127.9 becomes 127. Checking the
// range first matters, as converting an out-of-range double to a byte is undefined.
unsigned char ClampToByte(double v)
{
    if (!(v > 0.0)) // also NaN
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<unsigned char>(v);
}

bool IsWhite(const unsigned char* p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// SVG files are XML; UTF-8 unless they say otherwise, which for the few characters of a start tag
// makes no difference: anything that is not UTF-8 is read as Latin-1.
bool ReadTextFile(const wxString& filename, wxString& text)
{
    wxFFile file(filename, wxT("rb"));
    if (!file.IsOpened())
        return false;
    // A size attribute sits in the first element; no sane SVG needs more than this to reach it.
    const size_t kMaxRead = 4 * 1024 * 1024;
    const wxFileOffset length = file.Length();
    // Covers an empty file as well as a length that could not be found out, which wxFFile reports
    // as a negative number.
    if (length <= 0)
        return false;
    std::vector<char> bytes(std::min<size_t>(size_t(length), kMaxRead));
    const size_t got = file.Read(bytes.data(), bytes.size());
    if (got == 0)
        return false;
    bytes.resize(got);
    size_t start = 0;
    // Skips a UTF-8 byte order mark, which would otherwise become the first character of the text.
    if (got >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF && static_cast<unsigned char>(bytes[1]) == 0xBB &&
        static_cast<unsigned char>(bytes[2]) == 0xBF)
        start = 3;
    text = wxString::FromUTF8(bytes.data() + start, got - start);
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so emptiness is the
    // signal to read them as Latin-1.
    if (text.empty())
        text = wxString(bytes.data() + start, wxConvISO8859_1, got - start);
    return !text.empty();
}

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Finds the first element's start tag and hands back its name and the text of its attributes.
bool FindRootStartTag(const wxString& text, wxString& name, wxString& attributes)
{
    size_t pos = 0;
    const size_t n = text.length();
    // Each turn either steps past a comment, a processing instruction or a declaration, or
    // returns. One of these that is never closed ends the search with false.
    while (pos < n)
    {
        pos = text.find('<', pos);
        if (pos == wxString::npos)
            return false;
        // Has to be tested before the plain "<!" below, which a comment also matches: a '>' inside
        // the comment would then end it too early.
        if (text.compare(pos, 4, wxT("<!--")) == 0)
        {
            const size_t end = text.find(wxT("-->"), pos + 4);
            if (end == wxString::npos)
                return false;
            pos = end + 3;
            continue;
        }
        if (text.compare(pos, 2, wxT("<?")) == 0)
        {
            const size_t end = text.find(wxT("?>"), pos + 2);
            if (end == wxString::npos)
                return false;
            pos = end + 2;
            continue;
        }
        if (text.compare(pos, 2, wxT("<!")) == 0)
        {
            // A document type declaration, perhaps with an internal subset in brackets.
            size_t end = text.find('>', pos);
            // A bracket counts only when it comes before the first '>'. In <!DOCTYPE svg [<!ENTITY
            // a "b">]> that first '>' belongs to the entity, so the end is searched for again from
            // the ']'.
            const size_t bracket = text.find('[', pos);
            if (bracket != wxString::npos && (end == wxString::npos || bracket < end))
            {
                const size_t close = text.find(']', bracket);
                end = close == wxString::npos ? wxString::npos : text.find('>', close);
            }
            if (end == wxString::npos)
                return false;
            pos = end + 1;
            continue;
        }
        size_t p = pos + 1;
        // Stops at '/' too, so <svg/> gives the name "svg" and leaves "/" in the attributes.
        while (p < n && !IsSpace(text[p]) && text[p] != '>' && text[p] != '/')
            ++p;
        name = text.substr(pos + 1, p - pos - 1);
        // Attribute values may hold '>' inside quotes.
        size_t q = p;
        wxUniChar quote = 0;
        // Remembers which quote is open, so the other kind may appear inside the value. When the
        // text ends before a closing '>', the attributes run to the end of the text.
        while (q < n)
        {
            const wxUniChar c = text[q];
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                break;
            ++q;
        }
        attributes = text.substr(p, q - p);
        return true;
    }
    return false;
}

// The value of an attribute in the attribute text of a start tag; names are matched whole.
wxString AttributeValue(const wxString& attributes, const wxString& wanted)
{
    size_t p = 0;
    const size_t n = attributes.length();
    // Reads the attributes in order and consumes each value whole, so a "width=" inside another
    // attribute's value is not taken for a name, and "stroke-width" does not match "width".
    while (p < n)
    {
        // The slash of a self-closing tag is skipped like a space.
        while (p < n && (IsSpace(attributes[p]) || attributes[p] == '/'))
            ++p;
        const size_t nameStart = p;
        while (p < n && !IsSpace(attributes[p]) && attributes[p] != '=')
            ++p;
        const wxString name = attributes.substr(nameStart, p - nameStart);
        while (p < n && IsSpace(attributes[p]))
            ++p;
        if (p >= n || attributes[p] != '=')
        {
            if (p == nameStart)
                ++p;
            continue; // an attribute without a value (not XML, but harmless)
        }
        ++p;
        while (p < n && IsSpace(attributes[p]))
            ++p;
        wxString value;
        if (p < n && (attributes[p] == '"' || attributes[p] == '\''))
        {
            const wxUniChar quote = attributes[p];
            const size_t end = attributes.find(quote, p + 1);
            // Without a closing quote the value takes the rest of the text.
            const size_t stop = end == wxString::npos ? n : end;
            value = attributes.substr(p + 1, stop - p - 1);
            p = stop == n ? n : stop + 1;
        }
        else
        {
            const size_t valueStart = p;
            while (p < n && !IsSpace(attributes[p]))
                ++p;
            value = attributes.substr(valueStart, p - valueStart);
        }
        // The first match wins. An attribute with an empty value gives the same result as a
        // missing one.
        if (name == wanted)
            return value;
    }
    return wxString();
}

} // namespace

// Keeps 40 percent of each channel's distance from the grey, in place. With grey 128, a channel of
// 228 becomes 168 and one of 28 becomes 88, so contrast shrinks from both sides.
void BlendTowardsGrey(unsigned char& red, unsigned char& green, unsigned char& blue, unsigned char grey)
{
    red = ClampToByte(grey + (red - grey) * 0.4);
    green = ClampToByte(grey + (green - grey) * 0.4);
    blue = ClampToByte(grey + (blue - grey) * 0.4);
}

unsigned char BlendChannel(unsigned char a, unsigned char b, double t)
{
    return ClampToByte(b + (a - b) * t);
}

wxBitmap MakeGreyedBitmap(const wxBitmap& bitmap, unsigned char grey)
{
    if (!bitmap.IsOk())
        return wxNullBitmap;
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return wxNullBitmap;
    const int w = image.GetWidth(), h = image.GetHeight();
    // Left uncleared, since the loop below writes every pixel.
    wxImage result(w, h, false);
    if (image.HasAlpha())
    {
        result.SetAlpha();
        // Alpha is copied as it is; only the colours are greyed.
        memcpy(result.GetAlpha(), image.GetAlpha(), size_t(w) * h);
    }
    const bool hasMask = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    if (hasMask)
        result.SetMaskColour(mr, mg, mb);
    const unsigned char* in = image.GetData();
    unsigned char* out = result.GetData();
    for (size_t i = 0, count = size_t(w) * h; i < count; ++i, in += 3, out += 3)
    {
        unsigned char r = in[0], g = in[1], b = in[2];
        // Pixels of the mask colour stay exactly as they are, because a blended one would no
        // longer match the mask and would become visible.
        if (!(hasMask && r == mr && g == mg && b == mb))
            BlendTowardsGrey(r, g, b, grey);
        out[0] = r;
        out[1] = g;
        out[2] = b;
    }
    return wxBitmap(result);
}

bool FlattenBitmapOnColour(wxBitmap& bitmap, const wxColour& colour)
{
    // False also means there was nothing to flatten. The caller's bitmap is replaced only at the
    // very end, so it is unchanged whenever the answer is false.
    if (!bitmap.IsOk() || !(bitmap.HasAlpha() || bitmap.GetMask()))
        return false;
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return false;
    // Composed in memory: the same as drawing onto a cleared memory context, without depending on how a
    // display's drawing context treats alpha.
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char bg[3] = {colour.Red(), colour.Green(), colour.Blue()};
    const bool hasMask = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
    unsigned char* data = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (size_t i = 0, count = size_t(w) * h; i < count; ++i)
    {
        unsigned char* p = data + 3 * i;
        // The mask goes before alpha: a masked pixel takes the background whole, whatever its
        // alpha says.
        if (hasMask && p[0] == mr && p[1] == mg && p[2] == mb)
        {
            p[0] = bg[0];
            p[1] = bg[1];
            p[2] = bg[2];
        }
        else if (alpha)
        {
            const unsigned a = alpha[i];
            // Integer blend, where adding 127 before the division rounds to the nearest value.
            // Channel 200 on background 100 with alpha 128 gives (25600 + 12700 + 127) / 255 =
            // 150; alpha 255 gives 200 again.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<unsigned char>((p[c] * a + bg[c] * (255 - a) + 127) / 255);
        }
    }
    // The background is now part of the colours, so alpha and mask must both go, or the result
    // would still be drawn see-through.
    if (image.HasAlpha())
        image.ClearAlpha();
    image.SetMask(false);
    wxBitmap flat(image);
    if (!flat.IsOk())
        return false;
    bitmap = flat;
    return true;
}

bool CropImageToContent(const wxImage& image, wxImage& result)
{
    if (!image.IsOk())
        return false;
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* data = image.GetData();
    auto px = [&](int x, int y) { return data + (size_t(y) * w + x) * 3; };

    // Starts as an inside-out box that the first pixel other than pure white turns into a real
    // one. Rows run downwards, so top is set once and bottom simply takes the latest row; left and
    // right need min and max.
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (!IsWhite(px(x, y)))
            {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (top < 0)
        return false; // nothing but white
    // Leaves a margin of one pixel around the content where the image has room for it. In an image
    // 10 wide with content in columns 3 to 6, columns 2 to 7 are kept.
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    right = std::min(right + 1, w - 1);
    bottom = std::min(bottom + 1, h - 1);
    // The box is the whole image, so there is nothing to cut and result stays untouched.
    if (left == 0 && top == 0 && right == w - 1 && bottom == h - 1)
        return false;
    result = image.GetSubImage(wxRect(left, top, right - left + 1, bottom - top + 1));
    return result.IsOk();
}

wxImage ResampleImageBilinear(const wxImage& source, int width, int height)
{
    if (!source.IsOk() || width < 1 || height < 1)
        return wxImage();
    const int W = source.GetWidth(), H = source.GetHeight();
    wxImage out(width, height, false);
    if (!out.IsOk())
        return wxImage();
    const bool hasAlpha = source.HasAlpha();
    if (hasAlpha)
        out.SetAlpha();
    const unsigned char* in = source.GetData();
    const unsigned char* inAlpha = hasAlpha ? source.GetAlpha() : nullptr;
    unsigned char* o = out.GetData();
    unsigned char* oAlpha = hasAlpha ? out.GetAlpha() : nullptr;
    for (int j = 0; j < height; ++j)
    {
        // Maps the target row to a fractional source row, counted from the top edge: y0 is the row
        // above, fy the share of the row below. When shrinking, rows between the sampled ones are
        // skipped, not averaged.
        const double y = double(j) * H / height;
        const int y0 = std::min(int(y), H - 1);
        const double fy = y - y0;
        const int y1 = y0 >= H - 1 ? y0 : y0 + 1;
        for (int i = 0; i < width; ++i)
        {
            // The same for columns. Two pixels of 0 and 100 widened to four are sampled at 0, 0.5,
            // 1 and 1.5 and give 0, 50, 100, 100, as the last column has no right neighbour and
            // stands in for it.
            const double x = double(i) * W / width;
            const int x0 = std::min(int(x), W - 1);
            const double fx = x - x0;
            const int x1 = x0 >= W - 1 ? x0 : x0 + 1;
            const size_t p00 = size_t(y0) * W + x0, p10 = size_t(y0) * W + x1;
            const size_t p01 = size_t(y1) * W + x0, p11 = size_t(y1) * W + x1;
            // Takes the upper left, upper right, lower left and lower right samples: blends each
            // pair across by fx, then the two results down by fy.
            auto mix = [&](double a, double b, double c, double d) {
                return ClampToByte((1 - fy) * ((1 - fx) * a + fx * b) + fy * ((1 - fx) * c + fx * d));
            };
            const size_t op = size_t(j) * width + i;
            for (int c = 0; c < 3; ++c)
                o[op * 3 + c] = mix(in[p00 * 3 + c], in[p10 * 3 + c], in[p01 * 3 + c], in[p11 * 3 + c]);
            if (hasAlpha)
                oAlpha[op] = mix(inAlpha[p00], inAlpha[p10], inAlpha[p01], inAlpha[p11]);
        }
    }
    return out;
}

wxImage FitImageInSquare(const wxImage& image, int side)
{
    if (!image.IsOk() || side < 1)
        return wxImage();
    const int W = image.GetWidth(), H = image.GetHeight();
    // An image that already has the size comes back as it is, with its mask rather than converted
    // to alpha.
    if (W == side && H == side)
        return image;
    // Never above 1, so a small picture is centred and not enlarged. A picture of 100 by 50 in a
    // square of 32 is scaled by 0.32 to 32 by 16 and sits 8 pixels from the top.
    const double scale = std::min(1.0, std::min(double(side) / W, double(side) / H));
    // At least one pixel is kept: 1000 by 2 in a square of 32 would round to a height of 0.
    const int width = std::max(1, std::min(side, int(std::lround(W * scale))));
    const int height = std::max(1, std::min(side, int(std::lround(H * scale))));
    wxImage scaled = width == W && height == H ? image : image.Scale(width, height, wxIMAGE_QUALITY_HIGH);
    wxImage out(side, side, true);
    if (!scaled.IsOk() || !out.IsOk())
        return wxImage();
    out.SetAlpha();
    // Everything starts transparent, so the border around the picture needs no further work.
    std::fill_n(out.GetAlpha(), size_t(side) * side, static_cast<unsigned char>(0));
    // A mask colour becomes transparency, so the picture's own cut-outs stay see-through in the square.
    const bool hasAlpha = scaled.HasAlpha();
    // The mask is looked at only when there is no alpha, which otherwise decides alone.
    const bool hasMask = !hasAlpha && scaled.HasMask();
    const int left = (side - width) / 2, top = (side - height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned char r = scaled.GetRed(x, y), g = scaled.GetGreen(x, y), b = scaled.GetBlue(x, y);
            unsigned char alpha = hasAlpha ? scaled.GetAlpha(x, y) : 255;
            if (hasMask && r == scaled.GetMaskRed() && g == scaled.GetMaskGreen() && b == scaled.GetMaskBlue())
                alpha = 0;
            out.SetRGB(left + x, top + y, r, g, b);
            out.SetAlpha(left + x, top + y, alpha);
        }
    return out;
}

bool ReadSvgSizeAttributes(const wxString& filename, wxString& width, wxString& height)
{
    // Cleared first, so a failure before the attributes are read leaves both empty and no earlier
    // values.
    width.clear();
    height.clear();
    wxString text;
    if (!ReadTextFile(filename, text))
        return false;
    // Only the <svg> element's own attributes give the picture's size; a stroke-width or the width of
    // some inner element does not.
    wxString name, attributes;
    if (!FindRootStartTag(text, name, attributes))
        return false;
    // The second test accepts a namespace prefix, as in "svg:svg".
    if (name != wxT("svg") && !name.EndsWith(wxT(":svg")))
        return false;
    width = AttributeValue(attributes, wxT("width"));
    height = AttributeValue(attributes, wxT("height"));
    return !width.empty() && !height.empty();
}

// Looks for each unit in table order and reads the number from the text before it: "12.5mm" gives
// 12.5 and "mm". A text without a known unit counts as pixels. The answer is always true, so it
// says nothing about whether a number was there.
bool ParseLengthWithUnit(const wxString& text, double& value, wxString& unit)
{
    static const char* const units[] = {"px", "mm", "cm", "in", "em", "pt", "%"};
    for (const char* u : units)
    {
        const size_t at = text.find(u);
        if (at != wxString::npos)
        {
            value = wxParseDecimalNumber(text.substr(0, at));
            unit = u;
            return true;
        }
    }
    value = wxParseDecimalNumber(text);
    unit = wxT("px");
    return true;
}

bool GetSvgSize(const wxString& filename, double& width, double& height, wxString& widthUnit,
                wxString& heightUnit)
{
    wxString w, h;
    // On failure the four results keep whatever the caller had in them.
    if (!ReadSvgSizeAttributes(filename, w, h))
        return false;
    ParseLengthWithUnit(w, width, widthUnit);
    ParseLengthWithUnit(h, height, heightUnit);
    return true;
}
