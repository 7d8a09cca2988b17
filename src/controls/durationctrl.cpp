/*
 * Converts between tenths of a second and text, and uses both directions to tidy a text field.
 * Parsing splits the text at its last colons, adds up in 64 bits and clamps only the final sum to
 * an int. Enter and loss of focus go through NormaliseText, which shows what FormatDuration makes
 * of the parsed value. The result -1 is kept for empty text alone, and callers then fall back on
 * the stored value.
 */
#include "controls/durationctrl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Even this many hours times 36000 stay below 2^56, so the sums in ParseDuration cannot overflow
// an int64_t.
const int64_t kDurationFieldCap = int64_t(1) << 40; // far above any 32-bit duration

// Reads a field the way the C library reads an integer (leading blanks, then digits up to the
// first other character), except that a sign is not a number: "-5" reads as 0, so no field is
// ever negative. The value saturates instead of overflowing.
int64_t DurationReadField(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.length() && text[i] == '+')
        ++i;
    int64_t value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(kDurationFieldCap, value * 10 + (text[i].GetValue() - '0'));
    return value;
}

// Seconds and tenths from "S" or "S.t"; only the first digit after the point is a tenth.
int64_t DurationReadSeconds(const wxString& text)
{
    const int point = text.Find('.');
    if (point == wxNOT_FOUND)
        return DurationReadField(text) * 10;
    const wxString fraction = text.Mid(point + 1);
    // "5.37" gives 50 + 3 = 53, and ".5" gives 5, because the empty part before the point reads as
    // 0.
    const int64_t tenths = !fraction.empty() && fraction[0] >= '0' && fraction[0] <= '9' ? fraction[0].GetValue() - '0' : 0;
    return DurationReadField(text.Left(point)) * 10 + tenths;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxDurationCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(wxDurationCtrl, wxTextCtrl)
    EVT_TEXT_ENTER(wxID_ANY, wxDurationCtrl::OnTextEnter)
    EVT_KILL_FOCUS(wxDurationCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

bool wxDurationCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, wxEmptyString, pos, size, style, wxDefaultValidator, "text"))
        return false;
    // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
    // typing.
    ChangeValue(FormatDuration(m_duration));
    return true;
}

void wxDurationCtrl::SetDuration(int tenths)
{
    m_duration = tenths;
    ChangeValue(FormatDuration(tenths));
}

int wxDurationCtrl::GetDuration()
{
    const int parsed = ParseDuration(GetValue());
    if (parsed == -1)
        return m_duration;
    m_duration = parsed;
    return parsed;
}

wxString wxDurationCtrl::FormatDuration(int tenths)
{
    if (tenths < 0)
        tenths = 0;
    // 36615 gives 1 hour, leaving 615, then 1 minute, leaving 15, then 1 second and 5 tenths:
    // "1:01:01.5". The hours have no upper limit of their own.
    const int hours = tenths / 36000;
    const int minutes = (tenths % 36000) / 600;
    const int seconds = (tenths % 36000 % 600) / 10;
    wxString text = wxString::Format("%d:%02d:%02d", hours, minutes, seconds);
    if (tenths % 10 != 0)
        text += wxString::Format(".%d", tenths % 10);
    return text;
}

int wxDurationCtrl::ParseDuration(const wxString& text)
{
    if (text.empty())
        return -1;
    const int lastColon = text.Find(':', true);
    if (lastColon == wxNOT_FOUND)
        return int(std::min<int64_t>(DurationReadSeconds(text), std::numeric_limits<int>::max()));

    // "1:02:03.5" gives 35 for the seconds, 2 * 600 for the minutes and 1 * 36000 for the hours,
    // 37235 in all. No field is held to 59: "1:75" gives 750 + 600 = 1350, shown as "0:02:15".
    int64_t total = DurationReadSeconds(text.Mid(lastColon + 1));
    const wxString before = text.Left(lastColon);
    const int middleColon = before.Find(':', true);
    if (middleColon == wxNOT_FOUND)
        total += DurationReadField(before) * 600;
    else
        total += DurationReadField(before.Mid(middleColon + 1)) * 600 + DurationReadField(before.Left(middleColon)) * 36000;
    return int(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

void wxDurationCtrl::NormaliseText()
{
    const wxString text = GetValue();
    const int parsed = ParseDuration(text);
    if (parsed == -1)
    {
        ChangeValue(FormatDuration(m_duration));
        return;
    }
    const wxString canonical = FormatDuration(parsed);
    if (text != canonical)
    {
        m_duration = parsed;
        ChangeValue(canonical);
    }
}

void wxDurationCtrl::OnTextEnter(wxCommandEvent& WXUNUSED(event))
{
    NormaliseText();
}

void wxDurationCtrl::OnKillFocus(wxFocusEvent& event)
{
    if (event.GetEventObject() == this)
        NormaliseText();
    // Skipped so that the native control also gets to handle the loss of focus.
    event.Skip();
}
