/*
 * Turns an image into XPM source text and saves it. WriteToString numbers the colours with a
 * histogram, gives each number a text symbol, then emits the header, the colour lines and the
 * pixel rows in that order; SaveFile supplies the array name and writes the result to disk.
 * CountColours is a separate path that collects distinct colours in the object's own tables.
 */
#include "projects/xpmwriter.h"

#include "foundation/files/safesave.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(wxXPMWriter, wxObject);

namespace
{
// The digits of a colour symbol; digit 0 (the blank) also pads short symbols.
const char XpmWriterSymbolDigits[] = " .XoO+@#$%&*=-;:>,<1234567890qwertyuipasdfghjk"
                                     "lzxcvbnmMNBVCZASDFGHJKLPIUYTREWQ!~^/()_`'][{}|";
// Must equal the length of XpmWriterSymbolDigits, since digits are picked by remainder. The digits
// contain neither a double quote nor a backslash, so symbols fit in a C string without escapes.
const int XpmWriterDigitCount = 92;

// Finds the shortest symbol length that can tell all colours apart: 92 colours need 1 character,
// 93 need 2, and 8465 need 3, as 92 * 92 is 8464. The capacity is a long long because the fifth
// power of 92 no longer fits in 32 bits.
int XpmWriterCharsPerPixel(int colours)
{
    int chars = 1;
    for (long long capacity = XpmWriterDigitCount; colours > capacity; capacity *= XpmWriterDigitCount)
        ++chars;
    return chars;
}

// Least significant digit first, as readers of these files expect.
std::string XpmWriterSymbol(unsigned long index, int chars)
{
    std::string symbol;
    for (int i = 0; i < chars; ++i)
    {
        // With two characters, index 95 gives remainder 3, "o", then 95 / 92 = 1, ".", so the
        // symbol is "o."; index 2 gives "X" and a padding blank.
        symbol += XpmWriterSymbolDigits[index % XpmWriterDigitCount];
        index /= XpmWriterDigitCount;
    }
    return symbol;
}

std::string XpmWriterColourLine(const std::string& symbol, unsigned long key, const wxImage& image)
{
    // The key packs the colour as 0xRRGGBB, so 0xFF8000 is written as #FF8000. "None" is the XPM
    // word for transparent.
    const unsigned char r = (key >> 16) & 0xFF, g = (key >> 8) & 0xFF, b = key & 0xFF;
    char value[32];
    if (key == 0)
        snprintf(value, sizeof value, "Black");
    else if (image.HasMask() && r == image.GetMaskRed() && g == image.GetMaskGreen() && b == image.GetMaskBlue())
        snprintf(value, sizeof value, "None");
    else
        snprintf(value, sizeof value, "#%02X%02X%02X", r, g, b);
    return "\"" + symbol + " c " + value + "\",\n";
}

// The array's name as it appears in the text: the name's file part without extension, "_xpm" added.
wxString XpmWriterArrayIdentifier(const wxString& name)
{
    return wxFileName(name).GetName() + "_xpm";
}
} // namespace

// Only blanks and hyphens are replaced: "icons/new-file 2.png" becomes new_file_2.
wxString wxXPMWriter::MakeArrayName(const wxString& path)
{
    wxString name = wxFileName(path).GetName();
    name.Replace(" ", "_");
    name.Replace("-", "_");
    return name;
}

// Appends to output instead of replacing it, and changes the caller's image: alpha becomes a mask
// and the file name option is set.
bool wxXPMWriter::WriteToString(wxImage& image, const wxString& name, wxString& output)
{
    if (!image.IsOk())
        return false;
    // XPM pixels are either opaque or transparent, so alpha below 128 becomes the mask colour.
    // This must precede the histogram, which has to count that colour too.
    if (image.HasAlpha())
        image.ConvertAlphaToMask(128);

    wxString arrayName = name;
    // XpmWriterArrayIdentifier adds the suffix again, so "open_xpm" is cut to "open" here and does
    // not end as "open_xpm_xpm".
    if (arrayName.EndsWith("_xpm"))
        arrayName.RemoveLast(4);
    image.SetOption(wxIMAGE_OPTION_FILENAME, arrayName);

    wxImageHistogram histogram;
    const int colours = static_cast<int>(image.ComputeHistogram(histogram));
    const int chars = XpmWriterCharsPerPixel(colours);
    const int width = image.GetWidth(), height = image.GetHeight();

    // Histogram indexes run from 0 to colours - 1 without gaps, so every slot gets its symbol.
    std::vector<std::string> symbols(colours);
    for (const auto& entry : histogram)
        symbols[entry.second.index] = XpmWriterSymbol(entry.second.index, chars);

    const wxString head = "/* XPM */\nstatic const char *" + XpmWriterArrayIdentifier(arrayName) +
                          "[] = {\n/* columns rows colors chars-per-pixel */\n";
    std::string text;
    char values[80];
    snprintf(values, sizeof values, "\"%i %i %i %i\",\n", width, height, colours, chars);
    text += values;
    // Colour lines follow the histogram's own order; the symbols do not depend on it.
    for (const auto& entry : histogram)
        text += XpmWriterColourLine(symbols[entry.second.index], entry.first, image);
    text += "/* pixels */\n";

    const unsigned char* data = image.GetData();
    for (int y = 0; y < height; ++y)
    {
        text += '"';
        for (int x = 0; x < width; ++x, data += 3)
        {
            const unsigned long key = wxImageHistogram::MakeKey(data[0], data[1], data[2]);
            // The image has not changed since the histogram was made, so each key is present and
            // the lookup adds no entry.
            text += symbols[histogram[key].index];
        }
        text += y + 1 < height ? "\",\n" : "\"\n";
    }
    text += "};\n";
    // The body is pure ASCII, as FromAscii needs; the head is kept apart because the array name
    // may hold other characters.
    output += head + wxString::FromAscii(text.data(), text.size());
    return true;
}

bool wxXPMWriter::SaveFile(wxImage& image, const wxString& path, const wxString& name)
{
    const wxString arrayName = name.empty() ? MakeArrayName(path) : name;
    wxString text;
    // An invalid image fails without a message; only a failed save shows the box.
    if (!WriteToString(image, arrayName, text))
        return false;
    if (!wxSaveTextFileSafely(path, text, "ISO-8859-1"))
    {
        wxMessageBox(wxString::Format(_("Sorry, could not open file %s."), path), _("XPM Write Problem"),
                     wxOK | wxICON_EXCLAMATION);
        return false;
    }
    return true;
}

// Returns 0 for an invalid image, the exact count up to 256, or 257 for any larger number,
// stopping at the first colour too many.
int wxXPMWriter::CountColours(const wxImage& image)
{
    m_colourCount = 0;
    if (!image.IsOk())
        return 0;
    const unsigned char* data = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i, data += 3)
    {
        if (FindColour(data[0], data[1], data[2]) >= 0)
            continue;
        if (m_colourCount == 256)
            return 257;
        m_red[m_colourCount] = data[0];
        m_green[m_colourCount] = data[1];
        m_blue[m_colourCount] = data[2];
        ++m_colourCount;
    }
    return m_colourCount;
}

// Searches only the first m_colourCount slots, so entries left from an earlier count are ignored.
int wxXPMWriter::FindColour(unsigned char red, unsigned char green, unsigned char blue) const
{
    for (int i = 0; i < m_colourCount; ++i)
        if (m_red[i] == red && m_green[i] == green && m_blue[i] == blue)
            return i;
    return -1;
}
