// The About box: the program's About page from the resource archive with the version, build date,
// year, system colours and the archive's location filled in, above a Close button.
//
// Contract: shown modally by the main window's About command; nothing is read back. A missing page
// never fails: a warning page says where the program looked.
#pragma once

#include <wx/dialog.h>

class qmAboutDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(qmAboutDialog);

public:
    enum
    {
        ID_HTML_WINDOW = 4400
    };

    qmAboutDialog() = default;
    qmAboutDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls();
};

// "2.43.2 (Unicode)".
wxString qmAboutVersionText();
// The page with every placeholder filled in, in this order: "$VERSION$", "$DATE$", "$BGCOLOR$",
// "$TEXTCOLOR$", "quillmere.bin#zip:" after a double quote (the archive's URL + "#zip:"),
// "$COPYRIGHTYEAR$".
wxString qmFillAboutPage(const wxString& page, const wxString& archiveUrl, int year, const wxString& background,
                         const wxString& text);
// The page area before layout: 420 x 290, times scale x 0.95 (truncated) off 96 dots per inch.
wxSize qmAboutPageArea(double dpiScale);
