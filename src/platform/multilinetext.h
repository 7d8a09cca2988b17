#pragma once

#include <wx/textctrl.h>

// A text control for more than one line of text, to use for every wxTE_MULTILINE control of the program.
// When the toolkit's own control is frozen (a Freeze of any window above it, or its making inside a frozen
// window), it swaps its text for an empty one until the thaw, to fill faster; the text view then keeps a
// cursor position of the swapped text, and the next time the view loses its sensitivity (a progress window
// disabling the main window, a modal box) the toolkit aborts the program on it. This one only holds back
// the drawing while frozen.
class qmMultiLineTextCtrl : public wxTextCtrl
{
public:
    qmMultiLineTextCtrl() = default;
    qmMultiLineTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTE_MULTILINE, const wxValidator& validator = wxDefaultValidator,
                        const wxString& name = wxASCII_STR(wxTextCtrlNameStr));

    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTE_MULTILINE, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR(wxTextCtrlNameStr));
    ~qmMultiLineTextCtrl() override;

protected:
    void DoFreeze() override;
    void DoThaw() override;

private:
    // Whether the current freeze is this class's own (the text kept in the view) rather than the toolkit's.
    bool m_keptTextFrozen = false;
};
