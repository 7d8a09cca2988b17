#include "controls/spinwidth.h"

#include <algorithm>

wxSpinCtrl *qmCreateSpinCtrl(wxWindow *parent, wxWindowID id, int width,
                             int minimum, int maximum, int initial,
                             long style) {
  // Made at the default size first: a size given at creation would become the
  // box's best size and hide the room the toolkit needs.
  auto *spin = new wxSpinCtrl(parent, id, wxString::Format(wxS("%d"), initial),
                              wxDefaultPosition, wxDefaultSize, style, minimum,
                              maximum, initial);
  const wxSize best = spin->GetBestSize();
  spin->SetMinSize(wxSize(std::max(width, best.x), best.y));
  spin->SetSize(spin->GetMinSize());
  return spin;
}
