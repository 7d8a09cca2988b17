#include "dialogs/htmlhelptips.h"
#include "foundation/kindcast.h"

#include "foundation/ui/displayscale.h"
#include "foundation/ui/windowlookup.h"
#include "platform/tooltipswitch.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/html/htmlcell.h>
#include <wx/tipwin.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

// At most one of each kind of help tip is on screen; showing help replaces it.
wxHtmlToolTip* s_htmlHelpTipsCurrent = nullptr;
wxTipWindow* s_htmlHelpTipsPlain = nullptr;

// Under GTK a popup never has the keyboard focus, so neither kind of tip sees Escape by itself.
void HtmlHelpTipsCloseOnEscape(wxWindow* tip);

// The work area of the display that holds the window (the first display when it lies on none).
wxRect HtmlHelpTipsWorkArea(const wxWindow* window)
{
    int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        index = 0;
    return wxDisplay(unsigned(index)).GetClientArea();
}

// Moves the tip up and left into the work area when its bottom or right edge lies outside it.
void HtmlHelpTipsKeepInsideWorkArea(wxHtmlToolTip* tip)
{
    const wxRect area = HtmlHelpTipsWorkArea(tip);
    // A pop-up's position is in screen coordinates already (and GTK has no screen rectangle for
    // it before it is shown).
    const wxRect rect(tip->GetPosition(), tip->GetSize());
    wxPoint pos = rect.GetPosition();
    if (rect.y + rect.height > area.y + area.height)
        pos.y = area.y + area.height - rect.height - 1;
    if (rect.x + rect.width > area.x + area.width)
        pos.x = area.x + area.width - rect.width - 1;
    if (pos != rect.GetPosition())
        tip->Move(pos);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// wxHtmlToolTip

wxIMPLEMENT_CLASS(wxHtmlToolTip, wxPopupWindow);

wxBEGIN_EVENT_TABLE(wxHtmlToolTip, wxPopupWindow)
    EVT_CLOSE(wxHtmlToolTip::OnClose)
    EVT_TIMER(wxID_ANY, wxHtmlToolTip::OnTimer)
    EVT_CHAR(wxHtmlToolTip::OnChar)
wxEND_EVENT_TABLE()

wxHtmlToolTip::wxHtmlToolTip(wxWindow* owner)
{
    Init();
    m_owner = owner;
    CreatePopup(owner);
    CreateHtmlWindow();
}

wxHtmlToolTip::~wxHtmlToolTip()
{
    m_timer.Stop();
    UnreserveControlId(m_timer.GetId());
    if (s_htmlHelpTipsCurrent == this)
        s_htmlHelpTipsCurrent = nullptr;
}

void wxHtmlToolTip::Init()
{
    m_htmlWindow = nullptr;
    m_owner = nullptr;
    m_maxWidth = 150;
    m_gap = 10;
    m_timer.SetOwner(this, NewControlId());
    m_timeout = 5000;
    m_destroyOnHide = false;
}

bool wxHtmlToolTip::CreatePopup(wxWindow* owner)
{
    if (!wxPopupWindow::Create(owner ? wxGetTopLevelParent(owner) : nullptr, wxBORDER_SIMPLE))
        return false;
    HtmlHelpTipsCloseOnEscape(this);
    return true;
}

void wxHtmlToolTip::SetUpHtmlWindow(wxHtmlWindow* window)
{
    window->SetBorders(4);
    m_htmlWindow = window;
}

void wxHtmlToolTip::CreateHtmlWindow()
{
    SetUpHtmlWindow(new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(wxScaleForDPI(m_maxWidth, this), 100),
                                     wxHW_SCROLLBAR_NEVER | wxBORDER_NONE, "htmlWindow"));
}

void wxHtmlToolTip::SetHTML(const wxString& text)
{
    if (!m_htmlWindow)
        return;
    m_htmlWindow->SetPage(text);
    const int fullWidth = wxScaleForDPI(m_maxWidth, this);
    m_htmlWindow->SetSize(wxSize(fullWidth, wxScaleForDPI(100, this)));
    wxHtmlContainerCell* content = m_htmlWindow->GetInternalRepresentation();
    if (!content)
        return;
    // The content is laid out here at each trial width, as the window would lay it out at that
    // width, so that no size event has to arrive first.
    auto heightAt = [content](int width) {
        content->Layout(width);
        return content->GetHeight();
    };

    // The narrowest width (in steps of 5) whose text is at most 6 pixels higher than at full width;
    // text that never grows (a line or two) keeps the full width.
    const int fullHeight = heightAt(fullWidth);
    int chosen = fullWidth;
    bool grew = false;
    for (int width = fullWidth; width > 40; width -= 5)
    {
        if (heightAt(width) > fullHeight + 6)
        {
            grew = true;
            break;
        }
        chosen = width;
    }
    if (!grew)
        chosen = fullWidth;

    const int height = heightAt(chosen);
    // Content that cannot be narrowed (a wide picture or table) keeps its own width.
    const int width = content->GetWidth() > m_maxWidth ? std::max(content->GetWidth(), chosen) : chosen;
    const wxSize size(width, height + 4);
    m_htmlWindow->SetSize(size);
    m_htmlWindow->SetInitialSize(size);
    SetClientSize(size);
}

void wxHtmlToolTip::PlaceNextTo(const wxRect& rect)
{
    const wxRect bounds = m_owner ? m_owner->GetScreenRect() : HtmlHelpTipsWorkArea(this);
    const wxSize tip = GetSize();
    const int boundsRight = bounds.x + bounds.width;
    int x = rect.x + rect.width + m_gap;
    if (x + tip.x > boundsRight)
        x = rect.x - m_gap - tip.x;
    int y = rect.y;
    if (y + tip.y > bounds.y + bounds.height)
        y = bounds.y + bounds.height - tip.y - 1;
    if (x + tip.x > boundsRight)
        x = boundsRight - tip.x - 1;
    Move(x, y);
}

void wxHtmlToolTip::Popup()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    m_timer.StartOnce(m_timeout);
    Show(true);
}

bool wxHtmlToolTip::Hide()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    const bool changed = wxPopupWindow::Show(false);
    if (m_destroyOnHide)
        DestroyLater();
    return changed;
}

void wxHtmlToolTip::DestroyLater()
{
    if (s_htmlHelpTipsCurrent == this)
        s_htmlHelpTipsCurrent = nullptr;
    m_timer.Stop();
    wxPopupWindow::Show(false);
    // Hiding may happen inside a handler of this tip or of its HTML window; deleting them there
    // would pull the window out from under that handler. A pending call is dropped if the tip
    // goes first (with its parent, say).
    CallAfter([this] { Destroy(); });
}

void wxHtmlToolTip::OnClose(wxCloseEvent& WXUNUSED(event))
{
    Hide();
}

void wxHtmlToolTip::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    if (IsShown())
        Hide();
}

void wxHtmlToolTip::OnChar(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
        Hide();
    else
        event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Help tip and its window

wxIMPLEMENT_CLASS(wxHtmlContextHelpToolTip, wxHtmlToolTip);

wxHtmlContextHelpToolTip::wxHtmlContextHelpToolTip(wxHtmlHelpProvider* provider, wxWindow* window)
    : m_provider(provider)
{
    m_owner = window;
    CreatePopup(window);
    CreateHtmlWindow();
}

wxHtmlContextHelpToolTip::~wxHtmlContextHelpToolTip()
{
    if (s_htmlHelpTipsCurrent == this)
        s_htmlHelpTipsCurrent = nullptr;
}

void wxHtmlContextHelpToolTip::CreateHtmlWindow()
{
    SetUpHtmlWindow(new wxHtmlContextHelpWindow(this, wxID_ANY, wxDefaultPosition, wxSize(m_maxWidth, 100),
                                                wxHW_SCROLLBAR_NEVER | wxBORDER_NONE));
}

wxIMPLEMENT_CLASS(wxHtmlContextHelpWindow, wxHtmlWindow);

wxBEGIN_EVENT_TABLE(wxHtmlContextHelpWindow, wxHtmlWindow)
    EVT_CHAR(wxHtmlContextHelpWindow::OnChar)
wxEND_EVENT_TABLE()

void wxHtmlContextHelpWindow::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    auto* tip = qmDynamicCast<wxHtmlContextHelpToolTip>(GetParent());
    if (tip && tip->GetProvider())
        tip->GetProvider()->OnLinkClicked(tip, link);
}

void wxHtmlContextHelpWindow::OnChar(wxKeyEvent& WXUNUSED(event))
{
    if (wxWindow* tip = GetParent())
        tip->Close(false);
}

namespace
{
// Escape closes a tip while it is up, and goes no further: the key may reach the tip's window (GTK grabs
// the keys for a popup) or, when the context help that showed it has the pointer, the dialog under it,
// which would close. The toolkit's tip would otherwise close on a click only, and the HTML tip's own key
// handlers never run while the focus stays in the window under it.
class HtmlHelpTipsEscapeFilter : public wxEventFilter
{
public:
    explicit HtmlHelpTipsEscapeFilter(wxWindow* tip) : m_tip(tip) {}

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_CHAR_HOOK && type != wxEVT_KEY_DOWN)
            return Event_Skip;
        const auto& key = static_cast<wxKeyEvent&>(event);
        if (key.GetKeyCode() != WXK_ESCAPE || key.HasAnyModifiers() || !m_tip || !m_tip->IsShownOnScreen())
            return Event_Skip;
        // Closing deletes the tip, which must not happen under a handler of its own.
        wxTheApp->CallAfter([shown = m_tip] {
            if (!shown || !shown->IsShown())
                return;
            // The toolkit's tip closes through its own Close, which is no override of the window's.
            if (auto* plain = wxDynamicCast(shown.get(), wxTipWindow))
                plain->Close();
            else
                shown->Close();
        });
        return Event_Processed;
    }

private:
    wxWeakRef<wxWindow> m_tip;
};

void HtmlHelpTipsCloseOnEscape(wxWindow* tip)
{
    auto* filter = new HtmlHelpTipsEscapeFilter(tip);
    wxEvtHandler::AddFilter(filter);
    tip->Bind(wxEVT_DESTROY, [tip, filter](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == tip)
        {
            wxEvtHandler::RemoveFilter(filter);
            delete filter;
        }
        event.Skip();
    });
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Provider

wxHtmlHelpProvider::~wxHtmlHelpProvider()
{
    if (wxHtmlToolTip* tip = s_htmlHelpTipsCurrent)
    {
        s_htmlHelpTipsCurrent = nullptr;
        tip->Destroy();
    }
}

wxString wxHtmlHelpProvider::GetHelp(const wxWindowBase* window)
{
    if (m_helptextAtPoint != wxDefaultPosition)
    {
        const wxPoint point = m_helptextAtPoint;
        m_helptextAtPoint = wxDefaultPosition;
        for (wxWindow* found = wxFindWindowAtPointEx(point, false, -1); found; found = found->GetParent())
        {
            const wxString text = wxSimpleHelpProvider::GetHelp(found);
            if (!text.empty())
                return text;
            if (found->IsTopLevel())
                break;
        }
    }
    return window ? wxSimpleHelpProvider::GetHelp(window) : wxString();
}

bool wxHtmlHelpProvider::ShowHelp(wxWindowBase* windowBase)
{
    auto* window = static_cast<wxWindow*>(windowBase);
    if (!window)
        return false;
    wxToolTipSuspender suspender(this);
    const wxString text = GetHelp(window);

    if (!text.Contains("<html"))
    {
        if (text.empty())
            return false;
        if (wxTipWindow* previous = s_htmlHelpTipsPlain)
        {
            s_htmlHelpTipsPlain = nullptr;
            previous->SetTipWindowPtr(nullptr);
            previous->Close();
        }
        s_htmlHelpTipsPlain = new wxTipWindow(window, text, 150, &s_htmlHelpTipsPlain);
        HtmlHelpTipsCloseOnEscape(s_htmlHelpTipsPlain);
        return true;
    }

    if (wxHtmlToolTip* previous = s_htmlHelpTipsCurrent)
    {
        // Help asked on the tip itself is help for the window it stands over.
        if (window == previous || window->GetParent() == previous)
            window = previous->GetParent();
        previous->DestroyLater();
    }
    auto* tip = new wxHtmlContextHelpToolTip(this, window);
    tip->SetMaxWidth(200);
    tip->SetHTML(text);
    tip->SetDestroyOnHide(true);
    tip->SetTimeout(10000);
    s_htmlHelpTipsCurrent = tip;
    tip->Move(wxGetMousePosition() - wxPoint(50, 50));
    HtmlHelpTipsKeepInsideWorkArea(tip);
    tip->Popup();
    return true;
}

wxToolTipSuspender::wxToolTipSuspender(wxHtmlHelpProvider* provider)
    : m_suspended(provider && provider->UseToolTips())
{
    if (m_suspended)
        qmShowToolTips(false);
}

wxToolTipSuspender::~wxToolTipSuspender()
{
    if (m_suspended)
        qmShowToolTips(true);
}

wxHtmlToolTip* wxGetCurrentHelpTip()
{
    return s_htmlHelpTipsCurrent;
}

void wxSetCurrentHelpTip(wxHtmlToolTip* tip)
{
    s_htmlHelpTipsCurrent = tip;
}

void wxDismissCurrentHelpTip()
{
    if (wxHtmlToolTip* tip = s_htmlHelpTipsCurrent)
        tip->DestroyLater();
}

wxWindow* wxGetCurrentPlainHelpTip()
{
    return s_htmlHelpTipsPlain;
}
