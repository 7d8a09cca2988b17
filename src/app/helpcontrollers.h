// Help shown from a modal dialog. A modal dialog cannot use the main window's bookshelf pane, so the
// guide opens in the toolkit's HTML help viewer as a modal dialog of its own, which remembers its size
// and position between showings ("Windows/HelpDialogWidth", "...Height", "...X", "...Y" of the
// configuration store).
//
// Contract: one controller serves one modal showing (qmQuillmereApp::ShowDialogHelpSection makes it,
// displays and destroys it). Displaying returns when the writer closes the viewer; destroying the
// controller then stores the geometry and destroys the viewer.
#pragma once

#include <wx/gdicmn.h>
#include <wx/html/helpctrl.h>
#include <wx/weakref.h>

class wxHtmlHelpDialog;

class qmDialogHtmlHelpController : public wxHtmlHelpController
{
public:
    qmDialogHtmlHelpController(int style, wxWindow* parentWindow) : wxHtmlHelpController(style, parentWindow) {}
    // Writes the viewer's width, height, left and top (in this order) while the viewer is a dialog.
    ~qmDialogHtmlHelpController() override;

protected:
    // The base's help window; a viewer made as a dialog gets the stored size and position and the main
    // window's icon.
    wxWindow* CreateHelpWindow() override;

private:
    // The base forgets its dialog when the writer closes it; the geometry is still the dialog's.
    wxWeakRef<wxHtmlHelpDialog> m_shownDialog;
};

// Where the help dialog goes: a width or height below 100 becomes 700 or 440; a left or top of -1 takes
// the position the toolkit gave (both together); a left or top at or beyond the work area's right or
// bottom edge is pulled back by the width or height. The stored values come in as the rectangle.
wxRect qmPlaceHelpDialog(const wxRect& stored, const wxPoint& toolkitPosition, const wxRect& workArea);
