// A bitmap button drawn without a border: only its picture shows.
#pragma once

#include <wx/bmpbuttn.h>

// Both ways of making the button end in its own Create, which adds the border flag and passes the
// other arguments on unchanged. The flag is combined with the caller's style, so alignment and
// similar bits survive.
class wxBitmapButtonMinimal : public wxBitmapButton
{
public:
    // No window exists after this constructor; the caller has to call Create before using the
    // button.
    wxBitmapButtonMinimal() = default;
    wxBitmapButtonMinimal(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                          const wxValidator& validator = wxDefaultValidator)
    {
        Create(parent, id, bitmap, pos, size, style, validator);
    }

    // Adds wxBORDER_NONE to the style.
    bool Create(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator)
    {
        return wxBitmapButton::Create(parent, id, bitmap, pos, size, style | wxBORDER_NONE, validator, "button");
    }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(wxBitmapButtonMinimal);
};
