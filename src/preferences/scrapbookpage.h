// The "Scrapbooks" preferences page: the current scrapbook's file name, its author and the clean-up of
// orphan files in its folder, and the scrapbook tool's switches, each bound straight to its key of the
// configuration store.
#pragma once

#include <wx/scrolwin.h>

class wxUpdateUIEvent;

class qmScrapbookSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmScrapbookSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2145,
        ID_FILENAME = 2146,
        ID_AUTHOR = 2147,
        ID_CLEAN = 2148,
        ID_VIEW_MULTIPLE = 2149,
        ID_MULTIPLE_DOCUMENTS = 2150,
        ID_PROMPT_FOR_TITLE = 2151,
        ID_AUTO_SAVE = 2152,
        ID_AUTO_SAVE_INTERVAL = 2153,
        ID_AUTO_PASTE = 2154,
        ID_AUTO_PASTE_LABEL = 2155,
        ID_AUTO_PASTE_INTERVAL = 2156,
        ID_GROUP_AUTO_PASTE = 2157
    };

    qmScrapbookSettingsPage() = default;
    qmScrapbookSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    // The stored values, then the current project's file name and author.
    bool TransferDataToWindow() override;
    // The stored values; a changed author marks the project modified; the tabbed mode takes effect.
    bool TransferDataFromWindow() override;

    void OnClean(wxCommandEvent& event);
    void OnUpdateProjectControls(wxUpdateUIEvent& event);

    static bool ShowToolTips();
};

wxWindow* qmMakeScrapbookSettingsPage(wxWindow* parent, wxWindowID id);
