// The "Privacy" preferences page: whether file histories are kept between sessions, and a clean-up of
// histories, favourites, the image cache and the mail wizard's addresses that acts at once ("Clear Now")
// and is not undone by Cancel.
#pragma once

#include <wx/scrolwin.h>

class wxCheckBox;
class wxUpdateUIEvent;

class qmPrivacySettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmPrivacySettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2198,
        ID_SAVE_HISTORIES = 2199,
        ID_CLEAR_HISTORIES = 2200,
        ID_CLEAR_FAVOURITES = 2201,
        ID_CLEAR_IMAGE_CACHE = 2202,
        ID_CLEAR_ADDRESSES = 2203,
        ID_CLEAR_NOW = 2204
    };

    qmPrivacySettingsPage() = default;
    qmPrivacySettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    void OnClearNow(wxCommandEvent& event);
    void OnUpdateClearNow(wxUpdateUIEvent& event);

    static bool ShowToolTips();

private:
    wxCheckBox* m_clearHistoriesBox = nullptr;
    wxCheckBox* m_clearFavouritesBox = nullptr;
    wxCheckBox* m_clearImageCacheBox = nullptr;
    wxCheckBox* m_clearAddressesBox = nullptr;
    bool m_clearAddresses = false;
    bool m_clearFavourites = false;
    bool m_clearHistories = false;
    bool m_clearImageCache = false;
};

wxWindow* qmMakePrivacySettingsPage(wxWindow* parent, wxWindowID id);
