// The one road for picture files a writer chooses (from a picture chooser, a file dialog, a drop, a
// properties dialog): each is read through the checked reading, and what it refuses is told to the
// writer in the same words on every road, one message for all the files of one command. A picture
// beyond the largest the reading takes is named as too large, with its size and the largest size taken;
// only a file that is missing, damaged or no picture is named as unreadable.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxImage;
class wxWindow;

class qmPictureRefusals
{
public:
    // Reads the picture (as the type, or any kind); false, with the file noted and why, when refused.
    bool Read(const wxString& path, wxImage& image, wxBitmapType type = wxBITMAP_TYPE_ANY);
    // The same when the picture itself is not wanted.
    bool Check(const wxString& path, wxBitmapType type = wxBITMAP_TYPE_ANY);
    // Notes a file that a road could not take after all, reading it again to tell why.
    void Add(const wxString& path);

    bool IsEmpty() const { return m_unreadable.empty() && m_tooLarge.empty(); }
    // Every noted file, in the order noted.
    wxArrayString GetPaths() const;
    // The words for every noted file: the unreadable ones, then the ones too large; empty when none.
    wxString GetMessage() const;
    // Shows that message once in a warning box; nothing when no file was noted.
    void Report(const wxString& caption, wxWindow* parent) const;

private:
    struct TooLarge
    {
        wxString path;
        wxSize size;
    };
    wxArrayString m_unreadable;
    std::vector<TooLarge> m_tooLarge;
    wxArrayString m_order;
};

// Reads one chosen picture; when refused, tells the writer why under the caption and returns false.
bool qmReadChosenPicture(const wxString& path, wxImage& image, const wxString& caption, wxWindow* parent,
                         wxBitmapType type = wxBITMAP_TYPE_ANY);
// The same when the picture itself is not wanted.
bool qmCheckChosenPicture(const wxString& path, const wxString& caption, wxWindow* parent,
                          wxBitmapType type = wxBITMAP_TYPE_ANY);
