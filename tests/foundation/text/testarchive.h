#pragma once
// Builds small resource archives for tests, with wxWidgets' own zip writer.
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <string>

// The bytes of a PNG picture of one colour.
inline std::string qmTestPng(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Writes a zip archive holding the entries (name to bytes); true when it was written whole.
inline bool qmWriteTestArchive(const wxString& path, const std::map<std::string, std::string>& entries)
{
    wxFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries)
    {
        if (!zip.PutNextEntry(wxString::FromUTF8(name.c_str())))
            return false;
        zip.Write(bytes.data(), bytes.size());
    }
    return zip.Close() && file.Close();
}
