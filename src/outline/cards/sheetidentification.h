// The "Identification" page of the sheet properties dialog: the sheet's name and description.
//
// Contract: the page only builds its two fields. The dialog fills them, validates the name, writes the
// values back and gives the name field the focus; it reaches the fields through the accessors. Of the two,
// only the description grows when the page is made taller.
#pragma once

#include <wx/scrolwin.h>

class WXDLLIMPEXP_FWD_CORE wxTextCtrl;

class qmBasicSheetProperties : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmBasicSheetProperties);

public:
    enum
    {
        ID_SHEET_IDENTIFICATION_PAGE = 8300,
        ID_SHEET_NAME = 8301,
        ID_SHEET_DESCRIPTION = 8302
    };

    qmBasicSheetProperties() = default;
    qmBasicSheetProperties(wxWindow* parent, wxWindowID id = ID_SHEET_IDENTIFICATION_PAGE,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_SHEET_IDENTIFICATION_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    wxTextCtrl* GetNameCtrl() const { return m_nameCtrl; }
    wxTextCtrl* GetDescriptionCtrl() const { return m_descriptionCtrl; }

private:
    wxTextCtrl* m_nameCtrl = nullptr;
    wxTextCtrl* m_descriptionCtrl = nullptr;
};
