/*
 * Keeps a colour both as eight-bit channels, held by the wxColour base, and as whole-number hue
 * (degrees), saturation and lightness (percent), and converts between the two. Changes of
 * lightness work on the three fields and then call UpdateRGB, which derives the channels from
 * them. The fields are not recomputed from the rounded channels, so repeated changes do not pile
 * up rounding loss. A change made through the base class reaches the fields only when UpdateHSL is
 * called. LightenRGB and DarkenRGB take the same path for packed values, without an object.
 */
#include "foundation/text/hslcolour.h"

#include <algorithm>

namespace {
// The thirds are kept as the approximate constants stored colours were computed with.
const float kThird = 0.33333f;
const double kTwoThirds = 0.66666;

// One channel at position t of the hue circle (0 to 1): it climbs from p to q in the first sixth,
// stays at q up to one half, falls back to p by two thirds and stays there.
float HueChannel(float p, float q, float t)
{
    if (6.0f * t < 1.0f)
        return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f)
        return q;
    if (3.0f * t < 2.0f)
        return static_cast<float>(p + (q - p) * (kTwoThirds - t) * 6.0);
    return p;
}

// Lightness limits compare as unsigned, so a negative result counts as above 100.
unsigned LimitLightness(unsigned value)
{
    return value > 100 ? 100 : value;
}
} // namespace

wxUint32 wxMakeRGB(unsigned char red, unsigned char green, unsigned char blue)
{
    return (wxUint32(red) << 16) | (wxUint32(green) << 8) | wxUint32(blue);
}

unsigned char wxGetRGBRed(wxUint32 rgb)
{
    return static_cast<unsigned char>((rgb >> 16) & 0xFF);
}

unsigned char wxGetRGBGreen(wxUint32 rgb)
{
    return static_cast<unsigned char>((rgb >> 8) & 0xFF);
}

unsigned char wxGetRGBBlue(wxUint32 rgb)
{
    return static_cast<unsigned char>(rgb & 0xFF);
}

wxHSLColour::wxHSLColour(const wxColour& colour)
    : wxColour(colour), m_hue(0), m_saturation(0), m_lightness(0)
{
    UpdateHSL();
}

// The base starts as an invalid colour and becomes valid when UpdateRGB sets its channels.
wxHSLColour::wxHSLColour(unsigned hue, unsigned saturation, unsigned lightness)
    : m_hue(hue), m_saturation(saturation), m_lightness(lightness)
{
    UpdateRGB();
}

// All three results are cut down to whole numbers. 0xFF8000 has l = 0.5, s = 1 and h = 0.502, so
// it gives hue 30, saturation 100 and lightness 50.
void wxHSLColour::RGBToHSL(wxUint32 rgb, unsigned& hue, unsigned& saturation, unsigned& lightness)
{
    const float r = wxGetRGBRed(rgb) / 255.0f;
    const float g = wxGetRGBGreen(rgb) / 255.0f;
    const float b = wxGetRGBBlue(rgb) / 255.0f;
    const float maxc = std::max(r, std::max(g, b));
    const float minc = std::min(r, std::min(g, b));
    const float l = (maxc + minc) / 2.0f;
    float h = 0.0f, s = 0.0f;
    if (maxc != minc)
    {
        const float d = maxc - minc;
        s = l < 0.5f ? d / (maxc + minc) : d / (2.0f - maxc - minc);
        // The tests are not exclusive. When two channels share the maximum the later one
        // overwrites h, but both name the same hue: for yellow each gives 1, that is 60 degrees.
        if (r == maxc)
            h = (g - b) / d;
        if (g == maxc)
            h = 2.0f + (b - r) / d;
        if (b == maxc)
            h = 4.0f + (r - g) / d;
    }
    // Reds with more blue than green come out negative and are turned once round the circle:
    // 0xFF0080 gives -30.1, which becomes 329.
    float degrees = h * 60.0f;
    if (degrees < 0.0f)
        degrees += 360.0f;
    hue = static_cast<unsigned>(degrees);
    saturation = static_cast<unsigned>(s * 100.0f);
    lightness = static_cast<unsigned>(l * 100.0f);
}

// Expects a hue up to 360 and percentages up to 100. The channels are first cut to whole percents
// and then to bytes, so a round trip can lose a little: 0x808080 has lightness 50 and returns as
// 0x7F7F7F.
wxUint32 wxHSLColour::HSLToRGB(unsigned hue, unsigned saturation, unsigned lightness)
{
    unsigned channels[3];
    if (saturation == 0)
    {
        channels[0] = channels[1] = channels[2] = lightness;
    }
    else
    {
        const float l = lightness / 100.0f;
        const float s = saturation / 100.0f;
        const float h = hue / 360.0f;
        const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
        const float p = 2.0f * l - q;
        // Red and blue are read a third of a turn either side of the hue, each wrapped once to
        // stay within 0 to 1.
        float tr = h + kThird;
        if (tr > 1.0f)
            tr -= 1.0f;
        float tb = h - kThird;
        if (tb < 0.0f)
            tb += 1.0f;
        const float ts[3] = {tr, h, tb};
        for (int i = 0; i < 3; ++i)
            channels[i] = static_cast<unsigned>(HueChannel(p, q, ts[i]) * 100.0f);
    }
    unsigned char bytes[3];
    for (int i = 0; i < 3; ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<unsigned>(channels[i] / 100.0f * 255.0f));
    return wxMakeRGB(bytes[0], bytes[1], bytes[2]);
}

wxUint32 wxHSLColour::LightenRGB(wxUint32 rgb, int amount)
{
    unsigned h, s, l;
    RGBToHSL(rgb, h, s, l);
    return HSLToRGB(h, s, LimitLightness(l + static_cast<unsigned>(amount)));
}

wxUint32 wxHSLColour::DarkenRGB(wxUint32 rgb, int amount)
{
    unsigned h, s, l;
    RGBToHSL(rgb, h, s, l);
    // Compared before subtracting, since the unsigned difference would wrap below zero: 30
    // darkened by 50 gives 0.
    l = static_cast<unsigned>(amount) >= l ? 0 : l - static_cast<unsigned>(amount);
    return HSLToRGB(h, s, l);
}

bool wxHSLColour::UpdateHSL()
{
    // An invalid colour has no channels to read; the fields keep their former values.
    if (!IsOk())
        return false;
    RGBToHSL(wxMakeRGB(Red(), Green(), Blue()), m_hue, m_saturation, m_lightness);
    return true;
}

bool wxHSLColour::UpdateRGB()
{
    const wxUint32 rgb = HSLToRGB(m_hue, m_saturation, m_lightness);
    Set(wxGetRGBRed(rgb), wxGetRGBGreen(rgb), wxGetRGBBlue(rgb), wxALPHA_OPAQUE);
    return true;
}

bool wxHSLColour::SetHSL(unsigned hue, unsigned saturation, unsigned lightness)
{
    m_hue = hue;
    m_saturation = saturation;
    m_lightness = lightness;
    return UpdateRGB();
}

bool wxHSLColour::GetHSL(unsigned& hue, unsigned& saturation, unsigned& lightness) const
{
    hue = m_hue;
    saturation = m_saturation;
    lightness = m_lightness;
    return true;
}

bool wxHSLColour::Lighten(int amount)
{
    m_lightness = LimitLightness(m_lightness + static_cast<unsigned>(amount));
    return UpdateRGB();
}

bool wxHSLColour::Darken(int amount)
{
    m_lightness = amount >= 0 && static_cast<unsigned>(amount) >= m_lightness
                      ? 0
                      : m_lightness - static_cast<unsigned>(amount);
    return UpdateRGB();
}

// The distance to white shrinks to the given percentage: lightness 40 at 50 percent becomes 100 -
// 50 + 20 = 70.
bool wxHSLColour::Tint(float percentage)
{
    const float value = 100.0f - percentage + (percentage / 100.0f) * m_lightness;
    // A negative float has no defined conversion to unsigned, so 101 stands in for it and is
    // limited to 100.
    m_lightness = LimitLightness(value < 0.0f ? 101u : static_cast<unsigned>(value));
    return UpdateRGB();
}

bool wxHSLColour::Shade(float percentage)
{
    const float value = (percentage / 100.0f) * m_lightness;
    m_lightness = LimitLightness(value < 0.0f ? 101u : static_cast<unsigned>(value));
    return UpdateRGB();
}
