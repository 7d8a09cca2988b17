#include "foundation/ui/labelfont.h"

#include <wx/control.h>
#include <wx/font.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <algorithm>

namespace
{

// The extent of the label's text (without mnemonic markers) in the window's current font, line by line.
wxSize LabelFontTextExtent(const wxWindow& label)
{
    const auto* control = dynamic_cast<const wxControl*>(&label);
    const wxString text = control ? control->GetLabelText() : label.GetLabel();
    wxSize extent;
    wxStringTokenizer lines(text, wxS("\n"), wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens())
    {
        wxString line = lines.GetNextToken();
        if (line.empty())
            line = wxS(" ");
        const wxSize lineExtent = label.GetTextExtent(line);
        extent.x = std::max(extent.x, lineExtent.x);
        extent.y += lineExtent.y;
    }
    return extent;
}

} // namespace

void qmSetLabelFont(wxWindow* label, const wxFont& font)
{
    if (!label || !font.IsOk())
        return;
    // What the control adds around its text (padding, a check box's box) stays as it is with the new font.
    const wxSize oldBest = label->GetBestSize();
    const wxSize oldText = LabelFontTextExtent(*label);
    const wxSize frame(std::max(0, oldBest.x - oldText.x), std::max(0, oldBest.y - oldText.y));

    label->SetFont(font);
    label->InvalidateBestSize();
    const wxSize newText = LabelFontTextExtent(*label);
    const wxSize measured = label->GetBestSize();
    label->CacheBestSize(wxSize(std::max(measured.x, newText.x + frame.x), std::max(measured.y, newText.y + frame.y)));
}
