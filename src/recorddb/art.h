// The colours and fonts of the record forms. The form window paints with the shared `wbDefaultArt`; every
// media-set control made by a form keeps a copy of it.
//
// The shared instance is a static object whose colours and fonts stay unset until `SetDefaults` runs, which
// needs the GUI: start-up calls `InitRecordDatabaseLook`, and the form window sets the defaults itself when it
// paints before that has happened.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>

class wbArt : public wxObject
{
public:
    wbArt() { Init(); }
    wbArt(const wbArt& other) : wxObject() { Copy(other); }
    wbArt& operator=(const wbArt& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~wbArt() override = default;

    // Flags 1; colours and fonts are left unset.
    void Init() { m_flags = 1; }
    void Copy(const wbArt& other);
    // The look of the forms: grey lines and label text, pale label tabs on a lavender panel.
    void SetDefaults();
    // True once SetDefaults (or a copy of a set art) has given the panel its colour.
    bool HasDefaults() const { return m_panelColour.IsOk(); }

    wxColour m_colour0;
    wxColour m_labelBackgroundColour;
    wxColour m_labelTextColour;
    wxColour m_lineColour;
    wxColour m_panelColour;
    wxColour m_colour5;
    wxColour m_colour6;
    wxFont m_labelFont;
    wxFont m_font1;
    int m_flags = 1;

private:
    wxDECLARE_DYNAMIC_CLASS(wbArt);
};

// The art every form paints with.
extern wbArt wbDefaultArt;

// Sets the shared art's defaults; application start-up calls it once the GUI runs.
void InitRecordDatabaseLook();
// The shared art with its defaults set (setting them first when start-up has not yet done so).
wbArt& wbGetDefaultArt();
