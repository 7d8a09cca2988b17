// The "Appearance" preferences page: the width limits of the report window and of the other editor
// windows with the fill of the remaining space, the journal, notebook and scraps fonts, custom editor
// colours, the editor margin and the centred edit line.
//
// Contract: OK (the transfer from the window) stores the values, writes the fonts under
// "Aesthetics/JournalFont" (also as "Aesthetics/NotebookFont") and "Aesthetics/ScrapsFont", and
// re-applies to every main window exactly what changed since the page last transferred. "Restore
// Original Settings" puts the window appearance back to its built-in values in the page alone; they
// reach the windows at OK, and Cancel leaves the windows and the stored fonts as they were.
#pragma once

#include <wx/font.h>
#include <wx/scrolwin.h>

#include <memory>

class qmSettings;
class wxChoice;
class wxColourSwatch;

class qmGlobalAppearanceSettingsPage : public wxScrolledWindow
{
    wxDECLARE_DYNAMIC_CLASS(qmGlobalAppearanceSettingsPage);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_PAGE = 2023,
        ID_RESTRICT_REPORT_WIDTH = 2024,
        ID_MAX_REPORT_WIDTH = 2025,
        ID_RESTRICT_EDITOR_WIDTH = 2026,
        ID_MAX_EDITOR_WIDTH = 2027,
        ID_FILL_STYLE = 2028,
        ID_FILL_SWATCH = 2029,
        ID_RESTORE_ORIGINAL_SETTINGS = 2030,
        ID_JOURNAL_FONT = 2031,
        ID_SCRAPS_FONT = 2032,
        ID_USE_CUSTOM_FOREGROUND = 2033,
        ID_CUSTOM_FOREGROUND = 2034,
        ID_USE_CUSTOM_BACKGROUND = 2035,
        ID_CUSTOM_BACKGROUND = 2036,
        ID_EDITOR_MARGIN = 2037,
        ID_CENTRE_CARET = 2038
    };

    qmGlobalAppearanceSettingsPage();
    qmGlobalAppearanceSettingsPage(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                                   const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    ~qmGlobalAppearanceSettingsPage() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    void OnRestoreOriginalSettings(wxCommandEvent& event);

    static bool ShowToolTips();

    const wxFont& GetJournalFont() const { return m_journalFont; }
    const wxFont& GetScrapsFont() const { return m_scrapsFont; }

private:
    void Init();

    wxChoice* m_fillChoice;
    wxColourSwatch* m_fillSwatch;
    wxColourSwatch* m_foregroundSwatch;
    wxColourSwatch* m_backgroundSwatch;
    // What the running windows show: the live settings and fonts as of the last transfer.
    std::unique_ptr<qmSettings> m_snapshot;
    wxFont m_journalFont;
    wxFont m_previousJournalFont;
    wxFont m_scrapsFont;
    wxFont m_previousScrapsFont;
};
