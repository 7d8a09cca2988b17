// The bookshelf: the help-book reader that the main window docks as its "Bookshelf" pane, with a
// navigation panel (contents, index, search, bookmarks) beside the page. The window makes and owns the
// help controller that fills it: books are added and topics shown through GetController().
#pragma once

#include <wx/html/helpwnd.h>

class wxHtmlHelpController;

class qmBookshelfWindow : public wxHtmlHelpWindow
{
public:
    // The window's layout (navigation panel shown, sash position) is kept in the project manager's
    // configuration under "EmbeddedHelp", read here and written when the window goes.
    qmBookshelfWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, int style = wxTAB_TRAVERSAL,
                      int helpStyle = wxHF_DEFAULT_STYLE);
    ~qmBookshelfWindow() override;

    // Shows or hides the navigation panel beside the page and records the choice in the window's
    // settings, as the toolbar's panel button does. Nothing without a splitter and a panel.
    void ShowNavigationPanel(bool show);
    bool IsNavigationPanelShown() const { return m_Splitter && m_Splitter->IsSplit(); }

private:
    wxHtmlHelpController* m_bookshelfController = nullptr;

    wxDECLARE_CLASS(qmBookshelfWindow);
};
