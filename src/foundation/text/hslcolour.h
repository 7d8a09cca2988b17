// A colour that also keeps its hue, saturation and lightness, so that it can be lightened,
// darkened, tinted or shaded keeping its hue; and helpers on colours packed as 0x00RRGGBB.
#pragma once

#include <wx/colour.h>

wxUint32 wxMakeRGB(unsigned char red, unsigned char green, unsigned char blue);
unsigned char wxGetRGBRed(wxUint32 rgb);
unsigned char wxGetRGBGreen(wxUint32 rgb);
unsigned char wxGetRGBBlue(wxUint32 rgb);

class wxHSLColour : public wxColour
{
public:
    wxHSLColour() : m_hue(0), m_saturation(0), m_lightness(0) {}
    wxHSLColour(const wxColour& colour);
    wxHSLColour(unsigned hue, unsigned saturation, unsigned lightness);

    // Hue, saturation and lightness from the colour's channels; false for an invalid colour.
    bool UpdateHSL();
    // The colour's channels from the three fields, alpha 255.
    bool UpdateRGB();

    bool SetHSL(unsigned hue, unsigned saturation, unsigned lightness);
    bool GetHSL(unsigned& hue, unsigned& saturation, unsigned& lightness) const;
    unsigned GetHue() const { return m_hue; }
    unsigned GetSaturation() const { return m_saturation; }
    unsigned GetLightness() const { return m_lightness; }

    bool Lighten(int amount);
    bool Darken(int amount);
    // Towards white: p = 100 keeps the lightness, p = 0 gives white.
    bool Tint(float percentage);
    // Towards black: p = 100 keeps the lightness, p = 0 gives black.
    bool Shade(float percentage);

    static void RGBToHSL(wxUint32 rgb, unsigned& hue, unsigned& saturation, unsigned& lightness);
    static wxUint32 HSLToRGB(unsigned hue, unsigned saturation, unsigned lightness);
    static wxUint32 LightenRGB(wxUint32 rgb, int amount);
    static wxUint32 DarkenRGB(wxUint32 rgb, int amount);

private:
    unsigned m_hue;
    unsigned m_saturation;
    unsigned m_lightness;
};
