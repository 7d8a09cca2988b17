// Helpers shared by the OpenDocument writer's source files: a part written into memory and then saved
// whole, and the number formats of the package's XML.
#pragma once

#include <wx/mstream.h>
#include <wx/string.h>
#include <wx/txtstrm.h>

#include <vector>

// One package part built in memory through a text stream (LF line ends, UTF-8), saved in one go through a
// temporary file beside the target, so that a failed write never leaves a cut-short part.
class wxODTPartText
{
public:
    wxODTPartText() : m_text(m_memory, wxEOL_UNIX, wxConvUTF8) {}
    wxODTPartText(const wxODTPartText&) = delete;
    wxODTPartText& operator=(const wxODTPartText&) = delete;

    wxTextOutputStream& Text() { return m_text; }
    wxOutputStream& Bytes() { return m_memory; }
    // False (logged) when the file could not be written whole.
    bool SaveTo(const wxString& path);
    // Appends the bytes written so far to another stream; false when the stream failed.
    bool CopyTo(wxOutputStream& stream);

private:
    wxMemoryOutputStream m_memory;
    wxTextOutputStream m_text;
};

// `name="value"` preceded by one space; the value as given.
wxString wxODTAttribute(const wxString& name, const wxString& value);
// Tenths of a millimetre as "%.1f" millimetres with "mm".
wxString wxODTTenthsMmToMm(int tenths);
// List-level lengths: "%.2g" millimetres, or "%.1f" where "%.2g" would write an exponent.
wxString wxODTListLengthMm(int tenths);
// "%.2f" with a decimal point whatever the locale.
wxString wxODTFormatCm(double value);
// "#RRGGBB" in upper case.
wxString wxODTColour(const wxColour& colour);

class wxRichTextODTImageInfo;
// The process-wide list of stored pictures, for the picture writer.
std::vector<wxRichTextODTImageInfo>& wxODTStoredPicturesForWriting();
// A picture's "Name" property as a file name: spaces and dots kept, accents folded.
wxString wxODTPictureSourceName(const wxString& name);
// A new folder only the user can enter, under the system's temporary folder; empty (logged) on failure.
wxString wxODTMakePrivateFolder();
