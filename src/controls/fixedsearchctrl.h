// Small window classes: a toolbar with its own run-time class, a search box in which Tab and
// Shift+Tab move the focus on instead of typing, and the look-up of a composite control's
// inner text field.
#pragma once

#include <wx/srchctrl.h>
#include <wx/toolbar.h>

class wxTextCtrl;

class wxBestToolBar : public wxToolBar
{
public:
    wxBestToolBar() = default;
    wxBestToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxNO_BORDER)
    {
        Create(parent, id, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxNO_BORDER)
    {
        return wxToolBar::Create(parent, id, pos, size, style, "toolbar");
    }

private:
    wxDECLARE_CLASS(wxBestToolBar);
    wxDECLARE_NO_COPY_CLASS(wxBestToolBar);
};

// The first direct child that is a wxTextCtrl (or derives from one); null when none. On GTK a
// wxSearchCtrl is one native entry with no such child: use its own text-entry interface then.
wxTextCtrl* FindChildTextCtrl(wxWindow* window);
inline wxTextCtrl* FindToolBarControlOfClass(wxWindow* window) { return FindChildTextCtrl(window); }

// A search box from which Tab moves the focus to the next control and Shift+Tab to the
// previous one (whatever Ctrl or Alt say), without typing a tab. A fixed height, when set,
// replaces the height of the best size.
class wxFixedSearchCtrl : public wxSearchCtrl
{
public:
    wxFixedSearchCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                      const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = wxSearchCtrlNameStr);
    ~wxFixedSearchCtrl() override;

    // -1 gives the ordinary height back.
    void SetFixedHeight(int height);
    int GetFixedHeight() const { return m_fixedHeight; }

    void OnTextKeyDown(wxKeyEvent& event);

protected:
    wxSize DoGetBestSize() const override;

private:
    // Where key presses arrive: the inner text field, or the control itself when it has none.
    wxWindow* KeyTarget();

    int m_fixedHeight = -1;

    wxDECLARE_NO_COPY_CLASS(wxFixedSearchCtrl);
};
