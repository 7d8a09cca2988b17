// A tool bar whose width follows its parent's client width: any size given with a width other than -1
// takes the parent's client width instead. The framework declares it for applications; it makes none.
#pragma once
#include <wx/toolbar.h>

class pmToolBar : public wxToolBar
{
public:
    pmToolBar() = default;
    pmToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL, const wxString& name = wxT("toolbar"))
        : wxToolBar(parent, id, pos, size, style, name)
    {
    }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags = wxSIZE_AUTO) override;

private:
    wxDECLARE_DYNAMIC_CLASS(pmToolBar);
};
