#pragma once

// Enhanced metafiles on Linux. wxWidgets has no wxEnhMetaFile outside Windows, and nothing on Linux
// can play one (libwmf reads only Windows metafiles), so this class only opens the file and reads
// its header: that is enough to tell an enhanced metafile apart and to measure it. Playing it
// fails.

#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/string.h>

class wxDC;

// The parts of the header that callers use. Rectangles are inclusive, as the file stores them:
// bounds in device pixels, frame in hundredths of a millimetre.
struct wxEnhMetaFileHeader
{
    int boundsLeft = 0, boundsTop = 0, boundsRight = 0, boundsBottom = 0;
    int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
};

class wxEnhMetaFile : public wxObject
{
public:
    explicit wxEnhMetaFile(const wxString& file = wxString());

    // True when the file was read and starts with an enhanced-metafile header.
    bool IsOk() const { return m_ok; }
    const wxString& GetFileName() const { return m_fileName; }
    bool GetHeader(wxEnhMetaFileHeader& header) const;
    // The bounds' size in device pixels; wxDefaultSize when not ok.
    wxSize GetSize() const;
    int GetWidth() const { return GetSize().x; }
    int GetHeight() const { return GetSize().y; }

    // Always false on Linux: there is no player for enhanced metafiles.
    bool Play(wxDC* dc, wxRect* rect = nullptr);

private:
    wxString m_fileName;
    wxEnhMetaFileHeader m_header;
    bool m_ok = false;

    wxDECLARE_DYNAMIC_CLASS(wxEnhMetaFile);
};

// True when the bytes begin with an enhanced-metafile header (record 1 with the " EMF" signature).
bool qmLooksLikeEnhancedMetafile(const unsigned char* bytes, size_t size);
