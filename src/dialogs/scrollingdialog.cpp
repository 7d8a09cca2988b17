#include "dialogs/scrollingdialog.h"
#include "foundation/kindcast.h"
#include "platform/windowfocus.h"
#include "platform/windowframe.h"

#include <algorithm>
#include <memory>

#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/module.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

wxDialogHelper::wxDialogHelper(wxDialog* dialog)
    : m_dialog(nullptr),
      m_detachedLevel(wxDIALOG_ADAPTATION_LOOSE_BUTTONS),
      m_detachedMode(wxDIALOG_HELPER_ADAPT_DEFAULT),
      m_detachedDone(false)
{
    Init();
    SetDialog(dialog);
}

wxDialogHelper::~wxDialogHelper() = default;

void wxDialogHelper::Init()
{
    SetAdaptationLevel(wxDIALOG_ADAPTATION_LOOSE_BUTTONS);
    SetAdaptationDone(false);
    SetAdaptationMode(wxDIALOG_HELPER_ADAPT_DEFAULT);
}

void wxDialogHelper::SetDialog(wxDialog* dialog)
{
    if (dialog == m_dialog)
        return;
    // The settings stay with the helper: they move out of the dialog it leaves and into the one it
    // joins.
    const int level = GetAdaptationLevel();
    const int mode = GetAdaptationMode();
    const bool done = IsAdaptationDone();
    const wxArrayInt ids = GetMainButtonIds();
    m_dialog = dialog;
    SetAdaptationLevel(level);
    SetAdaptationMode(mode);
    SetAdaptationDone(done);
    wxArrayInt& target = GetMainButtonIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (target.Index(ids[i]) == wxNOT_FOUND)
            target.Add(ids[i]);
}

void wxDialogHelper::SetAdaptationDone(bool done)
{
    if (m_dialog)
        m_dialog->SetLayoutAdaptationDone(done);
    else
        m_detachedDone = done;
}

bool wxDialogHelper::IsAdaptationDone() const
{
    return m_dialog ? m_dialog->GetLayoutAdaptationDone() : m_detachedDone;
}

void wxDialogHelper::SetAdaptationLevel(int level)
{
    if (m_dialog)
        m_dialog->SetLayoutAdaptationLevel(level);
    else
        m_detachedLevel = level;
}

int wxDialogHelper::GetAdaptationLevel() const
{
    return m_dialog ? m_dialog->GetLayoutAdaptationLevel() : m_detachedLevel;
}

void wxDialogHelper::SetAdaptationMode(int mode)
{
    if (m_dialog)
        m_dialog->SetLayoutAdaptationMode(static_cast<wxDialogLayoutAdaptationMode>(mode));
    else
        m_detachedMode = mode;
}

int wxDialogHelper::GetAdaptationMode() const
{
    return m_dialog ? int(m_dialog->GetLayoutAdaptationMode()) : m_detachedMode;
}

wxArrayInt& wxDialogHelper::GetMainButtonIds()
{
    return m_dialog ? m_dialog->GetMainButtonIds() : m_detachedIds;
}

bool wxDialogHelper::IsMainButtonId(int id) const
{
    if (m_dialog)
        return m_dialog->IsMainButtonId(id);
    return m_detachedIds.Index(id) != wxNOT_FOUND;
}

namespace
{
// Whether the window and every window between it and the dialog are shown: a control on a book page
// that is not the current one is not, though its own flag says it is.
bool ScrollingDialogShownWithin(wxWindow* window, wxWindow* dialog)
{
    for (; window && window != dialog; window = window->GetParent())
        if (!window->IsShown())
            return false;
    return window == dialog;
}

// The first shown, enabled control under the window that takes keys, in the order the window holds them.
wxWindow* ScrollingDialogFirstKeyTaker(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        if (wxWindow* inner = ScrollingDialogFirstKeyTaker(child))
            return inner;
        if (child->AcceptsFocus() && child->GetChildren().empty())
            return child;
    }
    return nullptr;
}
} // namespace

bool wxDialogHelper::AdaptLayout()
{
    wxDialogLayoutAdapter* adapter = wxDialog::GetLayoutAdapter();
    if (!adapter || !m_dialog)
        return false;
    // Adaptation moves the controls to a new parent; the focused one would lose its focus. A control on
    // a hidden page (a page's own book gives its first control the focus while the dialog is built)
    // does not get it back: GTK would send every key to that unrealised control and the dialog would
    // take none until clicked. The dialog then gives the focus to its first visible control as it shows.
    wxWindow* focus = wxFindFocusDescendant(m_dialog);
    const bool adapted = adapter->DoLayoutAdaptation(m_dialog);
    if (adapted && focus && ScrollingDialogShownWithin(focus, m_dialog))
        focus->SetFocus();
    else if (adapted)
    {
        // The toolkit's own choice of a first control at the show can fail for controls moved into the
        // scrolled page (a dialog opened from another dialog then took no keys, not even Escape, until
        // clicked). Once shown, a dialog that nothing in takes the keys gives them to its first control.
        wxWeakRef<wxDialog> shown(m_dialog);
        m_dialog->CallAfter([shown] {
            if (!shown || !shown->IsShown() || qmTopLevelTakesKeys(shown.get()))
                return;
            // The dialog's own fields first, as the toolkit chooses on a large screen; its buttons after.
            wxWindow* first = nullptr;
            for (wxWindow* child : shown->GetChildren())
                if (!first && wxDynamicCast(child, wxScrolledWindow) && child->IsShown())
                    first = ScrollingDialogFirstKeyTaker(child);
            if (!first)
                first = ScrollingDialogFirstKeyTaker(shown.get());
            if (first)
                first->SetFocus();
        });
    }
    return adapted;
}

bool wxDialogHelper::CanAdaptLayout()
{
    if (!m_dialog)
        return false;
    const int mode = GetAdaptationMode();
    const bool allowed = mode == wxDIALOG_HELPER_ADAPT_ALWAYS
                         || (wxDialog::IsLayoutAdaptationEnabled() && mode != wxDIALOG_HELPER_ADAPT_NEVER);
    if (!allowed || IsAdaptationDone() || GetAdaptationLevel() == wxDIALOG_ADAPTATION_NONE)
        return false;
    wxDialogLayoutAdapter* adapter = wxDialog::GetLayoutAdapter();
    return adapter && adapter->CanDoLayoutAdaptation(m_dialog);
}

wxIMPLEMENT_CLASS(wxScrollingDialog, wxDialog);

wxScrollingDialog::~wxScrollingDialog() = default;

void wxScrollingDialog::Init()
{
    SetDialog(this);
}

bool wxScrollingDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
{
    return wxDialog::Create(parent, id, title, pos, size, style, wxDialogNameStr);
}

bool wxScrollingDialog::Show(bool show)
{
    if (show && CanAdaptLayout())
        AdaptLayout();
    return wxDialog::Show(show);
}

int wxScrollingDialog::ShowModal()
{
    // Before the modal loop, so that the adapted dialog is what a modal-dialog hook sees too.
    if (CanAdaptLayout())
        AdaptLayout();
    return wxDialog::ShowModal();
}

wxIMPLEMENT_CLASS(wxScrollingDialogLayoutAdapter, wxStandardDialogLayoutAdapter);

namespace
{
// Title bar and lower border when the window manager has not told yet (no window shown so far).
const int kScrollingDialogCaptionAllowance = 40;
const int kScrollingDialogBorderAllowance = 8;
// Pixels a scrolled page moves for one step of its scroll bar.
const int kScrollingDialogScrollStep = 10;
}

wxSize wxScrollingDialogLayoutAdapter::GetUncountedDecorations(wxDialog* dialog)
{
    if (!dialog)
        return wxSize();
    // Once the window manager has framed the dialog the toolkit counts the frame in its size.
    const wxSize outer = dialog->GetSize();
    const wxSize client = dialog->GetClientSize();
    if (outer.y > client.y)
        return wxSize();
    wxWindow* measured = dialog->GetParent() ? wxGetTopLevelParent(dialog->GetParent()) : nullptr;
    const int caption = wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, measured);
    const int borderY = wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_Y, measured);
    const int borderX = wxSystemSettings::GetMetric(wxSYS_FRAMESIZE_X, measured);
    return wxSize(2 * (borderX > 0 ? borderX : kScrollingDialogBorderAllowance / 2),
                  (caption > 0 ? caption : kScrollingDialogCaptionAllowance) +
                      (borderY > 0 ? borderY : kScrollingDialogBorderAllowance));
}

wxRect wxScrollingDialogLayoutAdapter::GetWorkAreaFor(wxDialog* dialog)
{
    int index = dialog ? wxDisplay::GetFromWindow(dialog) : wxNOT_FOUND;
    if (index == wxNOT_FOUND && dialog && dialog->GetParent())
        index = wxDisplay::GetFromWindow(wxGetTopLevelParent(dialog->GetParent()));
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

bool wxScrollingDialogLayoutAdapter::FitWholeWindowInWorkArea(wxDialog* dialog)
{
    // The toolkit's fit measures the dialog before it is shown, when GTK does not count the title bar
    // and borders yet: a dialog as tall as the work area would have its buttons pushed off the screen.
    const wxRect area = GetWorkAreaFor(dialog);
    const wxSize decorations = GetUncountedDecorations(dialog);
    const wxSize most(area.width - decorations.x, area.height - decorations.y);
    const wxSize size = dialog->GetSize();
    if (size.x <= most.x && size.y <= most.y)
        return false;
    const wxSize fitted(std::min(size.x, most.x), std::min(size.y, most.y));
    const wxSize minimum = dialog->GetMinSize();
    dialog->SetSizeHints(std::min(minimum.x, fitted.x), std::min(minimum.y, fitted.y), dialog->GetMaxWidth(),
                         dialog->GetMaxHeight());
    dialog->SetSize(fitted);
    // A position chosen for the taller dialog may still carry the smaller one past the bottom.
    wxPoint position = dialog->GetPosition();
    const wxPoint before = position;
    if (position.y + fitted.y + decorations.y > area.GetBottom() + 1)
        position.y = std::max(area.y, area.GetBottom() + 1 - fitted.y - decorations.y);
    if (position.x + fitted.x + decorations.x > area.GetRight() + 1)
        position.x = std::max(area.x, area.GetRight() + 1 - fitted.x - decorations.x);
    if (position != before)
        dialog->Move(position);
    return true;
}

namespace
{
// Refits after the window manager's answers; a window manager that keeps growing the dialog again is
// not fought for ever.
const int kScrollingDialogMostRefits = 8;
}

void wxScrollingDialogLayoutAdapter::KeepWholeWindowInWorkArea(wxDialog* dialog)
{
    if (!dialog)
        return;
    // A dialog that may not be resized would come out as tall as its content again at the show.
    qmAllowWindowResize(dialog);
    FitWholeWindowInWorkArea(dialog);
    auto refits = std::make_shared<int>(0);
    dialog->Bind(wxEVT_SIZE, [dialog, refits](wxSizeEvent& event) {
        event.Skip();
        if (!dialog->IsShown() || *refits >= kScrollingDialogMostRefits)
            return;
        // After the toolkit has finished with the new size, not inside its notice of it.
        dialog->CallAfter([dialog, refits] {
            if (FitWholeWindowInWorkArea(dialog))
                ++*refits;
        });
    });
}

namespace
{
// The book among the window's own children, or none.
wxBookCtrlBase* ScrollingDialogInnerBook(wxWindow* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* book = qmDynamicCast<wxBookCtrlBase>(child))
            return book;
    return nullptr;
}

// Scrolls the window so that the control inside it lies whole in its shown part, as far as it fits.
void ScrollingDialogShowControl(wxScrolledWindow* window, wxWindow* control)
{
    int stepX = 0;
    int stepY = 0;
    window->GetScrollPixelsPerUnit(&stepX, &stepY);
    if (stepX <= 0 || stepY <= 0)
        return;
    const wxRect rect(window->ScreenToClient(control->GetScreenPosition()), control->GetSize());
    const wxSize shown = window->GetClientSize();
    // How far the view moves, in pixels: down (right) until the control's end shows, then back up (left)
    // as far as needed for its start to show too.
    auto move = [](int start, int length, int room) {
        int by = 0;
        if (start + length > room)
            by = start + length - room;
        if (start - by < 0)
            by = start;
        return by;
    };
    const int byX = move(rect.x, rect.width, shown.x);
    const int byY = move(rect.y, rect.height, shown.y);
    if (byX == 0 && byY == 0)
        return;
    const wxPoint view = window->GetViewStart();
    auto units = [](int pixels, int step) {
        return pixels >= 0 ? (pixels + step - 1) / step : -((-pixels + step - 1) / step);
    };
    window->Scroll(view.x + units(byX, stepX), view.y + units(byY, stepY));
}
} // namespace

void wxScrollingDialogLayoutAdapter::KeepFocusInSight(wxScrolledWindow* window)
{
    // The writer's Tab into a control outside the shown part of a page scrolls it into sight. The toolkit's
    // own scrolling to the focus left the tabs of a page of tabs where they were, so every scrolled page
    // does it here, once the focus has settled.
    wxWeakRef<wxScrolledWindow> page(window);
    window->Bind(wxEVT_CHILD_FOCUS, [page](wxChildFocusEvent& event) {
        event.Skip();
        if (!page)
            return;
        page->CallAfter([page] {
            wxWindow* focus = wxWindow::FindFocus();
            if (page && focus && focus != page.get() && page->IsDescendant(focus))
                ScrollingDialogShowControl(page.get(), focus);
        });
    });
}

void wxScrollingDialogLayoutAdapter::RefitBookPages(wxBookCtrlBase* book)
{
    const size_t count = book->GetPageCount();
    for (size_t i = 0; i < count; ++i)
    {
        wxWindow* page = book->GetPage(i);
        wxBookCtrlBase* inner = ScrollingDialogInnerBook(page);
        // The inner book would go on asking for the room its tabs needed whole (GTK measures a tab at
        // the size it was last given); it takes what its page has.
        if (inner)
            inner->SetMinSize(wxSize(kScrollingDialogScrollStep, kScrollingDialogScrollStep));
        if (auto* window = qmDynamicCast<wxScrolledWindow>(page))
            window->FitInside();
        page->Layout();
        if (inner)
        {
            // GTK sizes a book's pages from the size each last asked for: a tab made at its whole height
            // would keep the book at that height. Asking for little, each gets the room the book has.
            for (size_t tab = 0; tab < inner->GetPageCount(); ++tab)
                inner->GetPage(tab)->SetSize(wxSize(kScrollingDialogScrollStep, kScrollingDialogScrollStep));
            RefitBookPages(inner);
        }
    }
}

void wxScrollingDialogLayoutAdapter::MakeBookPagesScroll(wxBookCtrlBase* book, wxWindowList& scrolled)
{
    const size_t count = book->GetPageCount();
    for (size_t i = 0; i < count; ++i)
    {
        wxWindow* page = book->GetPage(i);
        // A page of tabs scrolls in its tabs, so that the tab row stays in sight; the page itself keeps
        // the size the book gives it.
        if (wxBookCtrlBase* inner = ScrollingDialogInnerBook(page))
        {
            MakeBookPagesScroll(inner, scrolled);
            continue;
        }
        if (auto* already = qmDynamicCast<wxScrolledWindow>(page))
        {
            scrolled.Append(already);
            continue;
        }
        wxSizer* oldSizer = page->GetSizer();
        if (!oldSizer)
            continue;
        wxScrolledWindow* window = CreateScrolledWindow(page);
        page->SetSizer(nullptr, false);
        // The controls move first, so that the old sizer finds them children of its new window.
        ReparentControls(page, window);
        auto* pageSizer = new wxBoxSizer(wxVERTICAL);
        pageSizer->Add(window, 1, wxEXPAND, 0);
        page->SetSizer(pageSizer);
        window->SetSizer(oldSizer);
        scrolled.Append(window);
    }
}

bool wxScrollingDialogLayoutAdapter::DoLayoutAdaptation(wxDialog* dialog)
{
    // Before any size is given for the screen (see KeepWholeWindowInWorkArea).
    if (dialog && dialog->GetSizer())
        qmAllowWindowResize(dialog);
    auto* book = dialog ? qmDynamicCast<wxBookCtrlBase>(dialog->GetContentWindow()) : nullptr;
    if (!book || !dialog->GetSizer())
    {
        if (!wxStandardDialogLayoutAdapter::DoLayoutAdaptation(dialog))
            return false;
        KeepWholeWindowInWorkArea(dialog);
        return true;
    }

    wxWindowList scrolled;
    MakeBookPagesScroll(book, scrolled);
    FitWithScrolling(dialog, scrolled);
    // Each page scrolls in both directions whatever the fit above chose from the dialog's first size: the
    // work area left beside the book's page list may be narrower than a page as well as lower.
    // A scrolling page asks for little room, but the books (and a page of tabs) still ask for what they
    // measured before: told to measure again, a page of tabs keeps the size its book gives it and the
    // tabs scroll inside it, instead of being laid out at their whole height and cut off.
    for (wxWindowList::compatibility_iterator node = scrolled.GetFirst(); node; node = node->GetNext())
        if (auto* window = qmDynamicCast<wxScrolledWindow>(node->GetData()))
        {
            // A page that scrolls already keeps its own step; one made scrollable here has none yet.
            int stepX = 0, stepY = 0;
            window->GetScrollPixelsPerUnit(&stepX, &stepY);
            if (stepX == 0 || stepY == 0)
                window->SetScrollRate(kScrollingDialogScrollStep, kScrollingDialogScrollStep);
            window->InvalidateBestSize();
            KeepFocusInSight(window);
        }
    dialog->Layout();
    RefitBookPages(book);
    KeepWholeWindowInWorkArea(dialog);
    dialog->SetLayoutAdaptationDone(true);
    return true;
}

wxDialogLayoutAdapter* wxSetDialogLayoutAdapter(wxDialogLayoutAdapter* adapter)
{
    return wxDialog::SetLayoutAdapter(adapter);
}

wxDialogLayoutAdapter* wxGetDialogLayoutAdapter()
{
    return wxDialog::GetLayoutAdapter();
}

bool wxGetDialogLayoutAdaptation()
{
    return wxDialog::IsLayoutAdaptationEnabled();
}

namespace {
// wxWidgets installs its standard adapter itself but leaves adaptation switched off; every dialog
// of the suite relies on it being on, and book pages need the adapter above.
class wxScrollingDialogModule : public wxModule
{
public:
    wxScrollingDialogModule() { AddDependency("wxDialogLayoutAdapterModule"); }
    bool OnInit() override
    {
        // The module that installed the standard adapter deletes whatever is installed at its
        // exit; ours is swapped back out first, so each module deletes only its own.
        m_standard = wxDialog::SetLayoutAdapter(new wxScrollingDialogLayoutAdapter);
        wxDialog::EnableLayoutAdaptation(true);
        return true;
    }
    void OnExit() override
    {
        wxDialog::EnableLayoutAdaptation(false);
        delete wxDialog::SetLayoutAdapter(m_standard);
        m_standard = nullptr;
    }

private:
    wxDialogLayoutAdapter* m_standard = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxScrollingDialogModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingDialogModule, wxModule);
} // namespace
