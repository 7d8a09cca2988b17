/*
 * Fills, copies and hands out the colours and fonts the record forms are drawn with, setting the
 * shared instance's defaults on first request if nothing has done so before.
 */
#include "recorddb/art.h"

#include <wx/gdicmn.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(wbArt, wxObject);

wbArt wbDefaultArt;

void wbArt::Copy(const wbArt& other)
{
    m_colour0 = other.m_colour0;
    m_labelBackgroundColour = other.m_labelBackgroundColour;
    m_labelTextColour = other.m_labelTextColour;
    m_lineColour = other.m_lineColour;
    m_panelColour = other.m_panelColour;
    m_colour5 = other.m_colour5;
    m_colour6 = other.m_colour6;
    m_labelFont = other.m_labelFont;
    m_font1 = other.m_font1;
    m_flags = other.m_flags;
}

void wbArt::SetDefaults()
{
    const wxColour grey(124, 124, 124);
    m_colour0 = grey;
    m_labelBackgroundColour = wxColour(236, 236, 250);
    m_labelTextColour = grey;
    m_lineColour = grey;
    m_panelColour = wxColour(224, 224, 248);
    m_colour5 = *wxBLACK;
    m_colour6 = *wxWHITE;
    m_labelFont = *wxNORMAL_FONT;
    m_font1 = *wxNORMAL_FONT;
    m_flags = 1;
}

void InitRecordDatabaseLook()
{
    wbDefaultArt.SetDefaults();
}

wbArt& wbGetDefaultArt()
{
    // HasDefaults looks only at the panel colour, so SetDefaults must keep giving m_panelColour a
    // valid value, or this would overwrite the shared art on each call.
    if (!wbDefaultArt.HasDefaults())
        wbDefaultArt.SetDefaults();
    return wbDefaultArt;
}
