// A one-line text field for a length of time held in tenths of a second and shown as hours,
// minutes and seconds ("1:01:01.5").
//
// The field keeps the last value it accepted: Enter (with wxTE_PROCESS_ENTER) and leaving the
// field rewrite the text in the canonical form, and an emptied field gets the stored value back.
// FormatDuration and ParseDuration need no control: reports and panes call them directly.
#pragma once

#include <wx/textctrl.h>

class wxDurationCtrl : public wxTextCtrl
{
public:
    wxDurationCtrl() { Init(); }
    wxDurationCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0)
    {
        Init();
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Stores the value (tenths of a second) and shows it formatted.
    void SetDuration(int tenths);
    // The text's value, which becomes the stored one; the stored value when the text is empty.
    int GetDuration();

    // "H:MM:SS", with ".t" only when the tenths are not zero; "0:00:00" for a negative value.
    static wxString FormatDuration(int tenths);
    // Seconds, "M:SS" or "H:MM:SS", each with optional tenths after a point (only the first
    // digit counts). -1 for an empty text; a text without digits reads as 0; never negative,
    // and clamped to the largest 32-bit value.
    static int ParseDuration(const wxString& text);

    // Shows the stored value for an empty text, else the canonical form of the text's value.
    void NormaliseText();

    void OnTextEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    void Init() { m_duration = 0; }

    int m_duration;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxDurationCtrl);
    wxDECLARE_EVENT_TABLE();
};
