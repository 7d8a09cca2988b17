#include "books/aids/cookies.h"
#include "foundation/ui/focuscontainer.h"

#include "books/aids/tipfile.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "platform/launcher.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/html/htmlcell.h>
#include <wx/log.h>
#include <wx/settings.h>

wxDEFINE_EVENT(qmEVT_QUOTATION_SHOWN, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(qmCookieHtmlWindow, wxHtmlWindow);
wxIMPLEMENT_CLASS(qmCookieContainerWindow, wxWindow);

wxBEGIN_EVENT_TABLE(qmCookieHtmlWindow, wxHtmlWindow)
    EVT_CHAR(qmCookieHtmlWindow::OnChar)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmCookieContainerWindow, wxWindow)
    EVT_SIZE(qmCookieContainerWindow::OnSize)
    EVT_LEFT_DOWN(qmCookieContainerWindow::OnLeftDown)
    EVT_CHAR(qmCookieContainerWindow::OnChar)
    EVT_RIGHT_DOWN(qmCookieContainerWindow::OnIgnoredMouse)
    EVT_LEFT_DCLICK(qmCookieContainerWindow::OnIgnoredMouse)
wxEND_EVENT_TABLE()

namespace
{
// The quotations page's number in the help.
const int kCookiesHelpTopic = 1028;
// The card's padding below and above the laid-out text.
const int kCookieCardPadding = 14;

bool CookieIsNewQuotationKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN;
}

int CookieMaxEditorWidth()
{
    if (const qmApplicationServices* app = qmFindApplicationServices())
        return app->GetMaxEditorSize().GetWidth();
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? settings->m_maxEditorWidth : qmSettings().m_maxEditorWidth;
}

int CookieEditorMargin()
{
    qmEditorLook look;
    const qmApplicationServices* app = qmFindApplicationServices();
    return app && app->GetEditorLook(look) ? look.margin : 4;
}

wxString CookieHelpText()
{
    qmHelpPopupText help(_("Cookies"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("These quotations on writing and the writing life were gathered by the Quillmere team from "
                   "authors whose words belong to everyone. Press space for a new cookie."));
    help.AddHelpLink(kCookiesHelpTopic);
    return help.ToHtml();
}
} // namespace

qmCookieHtmlWindow::qmCookieHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxHtmlWindow(parent, id, pos, size, style, wxT("htmlWindow"))
{
    SetBorders(20);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER);
}

void qmCookieHtmlWindow::OnChar(wxKeyEvent& event)
{
    auto* container = qmDynamicCast<qmCookieContainerWindow>(GetParent());
    if (container && CookieIsNewQuotationKey(event))
        container->ShowNewQuotation();
    else
        event.Skip();
}

void qmCookieHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    // A help book's page is content, not a program: only web and mail links leave the window, and only to
    // the browser or the mail program.
    const wxString target = link.GetHref().BeforeFirst(wxT('#'));
    const wxString scheme = target.BeforeFirst(wxT(':')).Lower();
    if (target.Find(wxT(':')) != wxNOT_FOUND && (scheme == wxT("http") || scheme == wxT("https") || scheme == wxT("mailto")))
        qmGetDesktopLauncher().OpenUrl(target);
    else
        wxLogMessage(wxT("A quotation's link to \"%s\" was not opened: only web and mail links are."), target);
}

qmCookieContainerWindow::qmCookieContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : wxWindow(parent, id, pos, size, style, wxT("panel"))
{
    qmFocusPassesToChildren(this);
    m_htmlWindow = new qmCookieHtmlWindow(this, wxID_ANY);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    const wxString help = CookieHelpText();
    SetHelpText(help);
    m_htmlWindow->SetHelpText(help);
    ShowNewQuotation();
}

void qmCookieContainerWindow::ShowNewQuotation()
{
    // The page shows even when empty, so a missing book leaves a blank card rather than the last one.
    // A new quotation is another one: a draw that gives the one shown is drawn again (a book of one
    // quotation gives it back after a few tries).
    wxString page = qmGetTipProvider().GetRandomTip(1);
    for (int tries = 0; tries < 8 && !page.empty() && page == m_shownQuotation; ++tries)
        page = qmGetTipProvider().GetRandomTip(1);
    m_shownQuotation = page;
    m_htmlWindow->SetPage(page);
    LayoutQuotation();
    wxCommandEvent shown(qmEVT_QUOTATION_SHOWN, GetId());
    shown.SetEventObject(this);
    ProcessWindowEvent(shown);
}

wxRect qmCookieContainerWindow::CalculateQuotationRect(const wxSize& client, int maxWidth, int margin,
                                                      int contentHeight)
{
    int width = maxWidth;
    if (client.x - 2 * margin < width)
        width = client.x - 2 * margin;
    int height = 10000;
    if (client.y - 2 * margin < height)
        height = client.y - 2 * margin;
    const int x = (client.x - width) / 2;
    int y = (client.y - height) / 2;
    const int card = contentHeight + kCookieCardPadding;
    if (card < height)
    {
        height = card;
        y = (client.y - card) / 2;
    }
    return wxRect(x, y, width, height);
}

int qmCookieContainerWindow::GetContentHeight() const
{
    const wxHtmlContainerCell* cell = m_htmlWindow->GetInternalRepresentation();
    return cell ? cell->GetHeight() : 0;
}

void qmCookieContainerWindow::LayoutQuotation()
{
    const wxSize client = GetClientSize();
    const int margin = CookieEditorMargin();
    const wxRect full = CalculateQuotationRect(client, CookieMaxEditorWidth(), margin, 10000);
    // The text is laid out again at the card's width before its height is taken.
    if (m_htmlWindow->GetSize().x != full.width)
        m_htmlWindow->SetSize(full.width, full.height);
    // The toolkit may tell the view of its new size only later: lay the page out at that width now.
    wxHtmlContainerCell* cell = m_htmlWindow->GetInternalRepresentation();
    if (cell && full.width > 0)
        cell->Layout(full.width);
    m_htmlWindow->SetSize(CalculateQuotationRect(client, CookieMaxEditorWidth(), margin, GetContentHeight()));
}

void qmCookieContainerWindow::OnSize(wxSizeEvent& WXUNUSED(event))
{
    LayoutQuotation();
}

void qmCookieContainerWindow::OnLeftDown(wxMouseEvent& WXUNUSED(event))
{
    ShowNewQuotation();
}

void qmCookieContainerWindow::OnChar(wxKeyEvent& event)
{
    // Other keys are swallowed: the field has nothing else to do with them.
    if (CookieIsNewQuotationKey(event))
        ShowNewQuotation();
}

void qmCookieContainerWindow::OnIgnoredMouse(wxMouseEvent& WXUNUSED(event)) {}
