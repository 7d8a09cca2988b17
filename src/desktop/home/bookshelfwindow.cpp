#include "desktop/home/bookshelfwindow.h"
#include "foundation/ui/focuscontainer.h"

#include "foundation/ui/helppopup.h"
#include "foundation/ui/helpwindowlists.h"
#include "projects/projectmanager.h"

#include <wx/config.h>
#include <wx/html/helpctrl.h>
#include <wx/splitter.h>

wxIMPLEMENT_CLASS(qmBookshelfWindow, wxHtmlHelpWindow);

namespace
{
// The toolkit's contents command always unfolds the navigation panel; a panel the writer folded away (a
// choice the bookshelf keeps from run to run) stays folded, whoever asks for the contents.
class BookshelfHelpController : public wxHtmlHelpController
{
public:
    using wxHtmlHelpController::wxHtmlHelpController;

    bool DisplayContents() override
    {
        auto* window = dynamic_cast<qmBookshelfWindow*>(GetHelpWindow());
        const bool folded = window && !window->IsNavigationPanelShown();
        const bool shown = wxHtmlHelpController::DisplayContents();
        if (folded)
            window->ShowNavigationPanel(false);
        return shown;
    }
};
} // namespace

qmBookshelfWindow::qmBookshelfWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     int style, int helpStyle)
{
    // Embedded: a controller that is not embedded closes its help window's top-level parent when it
    // ends or quits, and that parent is the main window.
    m_bookshelfController = new BookshelfHelpController(wxHF_DEFAULT_STYLE | wxHF_EMBEDDED, nullptr);
    m_bookshelfController->SetHelpWindow(this);
    // Before Create, which lays the window out from the settings read here.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        m_bookshelfController->UseConfig(manager->GetConfig(), wxT("EmbeddedHelp"));
    Create(parent, id, pos, size, style, helpStyle);
    qmFocusPassesToChildren(this);
    qmKeepHelpListsDrawable(this);

    qmHelpPopupText help(_("Bookshelf"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Read the Quillmere manual and e-books here. You can show the Bookshelf at any time using the "
                   "<b>Bookshelf</b> toolbar icon or <b>Help | Contents</b> menu command. Use the icon group at the "
                   "top-right-hand corner to expand the Bookshelf to fit the whole window, or to hide the "
                   "Bookshelf. Make more space for reading, or view the Bookshelf contents, by toggling the "
                   "navigation panel button in the Bookshelf toolbar."));
    help.AddHelpLink(1031);
    SetHelpText(help.ToHtml());
}

qmBookshelfWindow::~qmBookshelfWindow()
{
    // The layout is written while the window still has it; then the controller lets go of the window
    // (so it neither writes through it nor closes anything) and goes with it.
    // Only into the settings it read, should they have gone before the window.
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (m_Config && manager && manager->GetConfig() == m_Config)
        WriteCustomization(m_Config, m_ConfigRoot);
    m_bookshelfController->SetHelpWindow(nullptr);
    m_helpController = nullptr;
    delete m_bookshelfController;
    m_bookshelfController = nullptr;
}

void qmBookshelfWindow::ShowNavigationPanel(bool show)
{
    if (!m_Splitter || !m_NavigPan)
        return;
    if (show)
    {
        if (m_Splitter->IsSplit())
            return;
        m_NavigPan->Show();
        m_HtmlWin->Show();
        m_Splitter->SplitVertically(m_NavigPan, m_HtmlWin, m_Cfg.sashpos);
        m_Cfg.navig_on = true;
    }
    else if (m_Splitter->IsSplit())
    {
        m_Cfg.sashpos = m_Splitter->GetSashPosition();
        m_Splitter->Unsplit(m_NavigPan);
        m_Cfg.navig_on = false;
    }
}
