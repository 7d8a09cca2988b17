/*
 * Breaks text into lines that fit a width, then draws or only measures them inside a rectangle.
 * The text is first cut into words and line-break markers, the words are gathered into lines as
 * full as the width allows, and the lines are then placed by the alignment bits. All widths come
 * from the device context, so its font must be set beforehand and stay the same between a
 * measuring call and the drawing one.
 */
#include "foundation/ui/drawtext.h"

#include <wx/arrstr.h>
#include <wx/dc.h>

#include <algorithm>

namespace {

// Words in order; an empty entry stands for a line break.
wxArrayString SplitWords(const wxString& input)
{
    wxString text(input);
    // Done before the scan, where each of the two characters would otherwise end a line of its
    // own.
    text.Replace(wxT("\r\n"), wxT("\n"));

    wxArrayString words;
    wxString word;
    auto endWord = [&](bool lineBreak) {
        // A pending empty word is dropped, so several spaces in a row count as one and an empty
        // entry can only come from a line break.
        if (!word.empty())
            words.Add(word);
        word.clear();
        if (lineBreak)
            words.Add(wxString());
    };

    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar ch = text[i];
        if (ch == wxT('\n') || ch == wxT('\r'))
        {
            // A lone carriage return ends the line like a line feed; the character after it is kept.
            endWord(true);
        }
        else if (ch == wxT('%') && i + 1 < length)
        {
            const wxUniChar next = text[i + 1];
            ++i;
            if (next == wxT('n'))
                endWord(true);
            else
            {
                // The pair is consumed whole, so in "%%n" the second percent sign is already used
                // up and the "n" is plain text, not a break.
                word += ch;
                word += next;
            }
        }
        else if (ch == wxT(' '))
            endWord(false);
        else
            word += ch;
    }
    endWord(false);
    return words;
}

int TextWidth(wxDC& dc, const wxString& text)
{
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

} // namespace

wxArrayString wxBreakTextIntoLines(wxDC& dc, const wxString& text, int width)
{
    const wxArrayString words = SplitWords(text);
    wxArrayString lines;
    wxString line;
    for (const wxString& word : words)
    {
        if (word.empty())
        {
            // Added even when empty, which keeps blank lines: "a\n\nb" gives "a", "" and "b". A
            // break at the very end adds no further line.
            lines.Add(line);
            line.clear();
            continue;
        }
        const wxString candidate = line.empty() ? word : line + wxT(" ") + word;
        if (TextWidth(dc, candidate) <= width)
        {
            line = candidate;
            continue;
        }
        if (TextWidth(dc, word) <= width)
        {
            if (!line.empty())
                lines.Add(line);
            line = word;
            continue;
        }
        // Even the word alone is too wide: run it on from the current line, breaking wherever the
        // width is reached.
        if (!line.empty())
            line += wxT(" ");
        for (wxString::const_iterator it = word.begin(); it != word.end(); ++it)
        {
            // With room for four equal characters, "ab cdefgh" becomes "ab c", "defg" and "h"; the
            // "h" stays in the current line, where the next word may join it.
            if (TextWidth(dc, line + *it) > width)
            {
                lines.Add(line);
                line.clear();
            }
            line += *it;
        }
    }
    if (!line.empty())
        lines.Add(line);
    return lines;
}

bool wxDrawTextInRect(wxDC& dc, const wxString& text, const wxRect& rect, int alignment, bool measureOnly,
                      int* heightUsed)
{
    const wxArrayString lines = wxBreakTextIntoLines(dc, text, rect.width);

    wxCoord unused = 0, lineHeight = 0;
    dc.GetTextExtent(wxT("X"), &unused, &lineHeight);

    int y = rect.y;
    // Negative when the lines are taller than the rectangle. Three lines of 20 in a height of 50
    // give -10: bottom alignment starts 10 above the top and shows the end of the text, while
    // middle alignment starts at the top.
    const int spare = rect.height - static_cast<int>(lines.size()) * lineHeight;
    if (alignment & wxDRAWTEXT_BOTTOM)
        y += spare;
    else if ((alignment & wxDRAWTEXT_MIDDLE) && spare >= 0)
        y += spare / 2;

    if (!measureOnly)
        dc.SetClippingRegion(rect);

    for (const wxString& line : lines)
    {
        int x = rect.x;
        if (alignment & wxDRAWTEXT_RIGHT)
            x = std::max(rect.x, rect.x + rect.width - TextWidth(dc, line));
        else if (alignment & wxDRAWTEXT_CENTRE)
            x = std::max(rect.x, rect.x + (rect.width - TextWidth(dc, line)) / 2);
        if (!measureOnly)
            dc.DrawText(line, x, y);
        y += lineHeight;
    }

    if (!measureOnly)
        dc.DestroyClippingRegion();

    // Includes the alignment offset: bottom alignment always yields the rectangle's height, and
    // three lines of 20 centred in 100 yield 80.
    if (heightUsed)
        *heightUsed = y - rect.y;
    return true;
}
