#include "dialogs/scrollingwizard.h"
#include "foundation/kindcast.h"

#include "foundation/ui/displayscale.h"
#include "platform/windowfocus.h"
#include "platform/windowframe.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include <cmath>
#include <set>

wxDEFINE_EVENT(wxEVT_WIZARD_BEFORE_PAGE_CHANGE, wxWizardEvent);

// ---------------------------------------------------------------------------------------------
// Page-area sizer

wxScrollingWizardSizer::wxScrollingWizardSizer(wxScrollingWizard* owner)
    : m_owner(owner), m_rememberedPageSize(wxDefaultCoord, wxDefaultCoord)
{
}

wxSizerItem* wxScrollingWizardSizer::Insert(size_t index, wxSizerItem* item)
{
    m_owner->m_usingPageSizer = true;
    // A hidden window would not count in the layout; set its flag without putting it on screen.
    if (item->IsWindow())
        item->GetWindow()->wxWindowBase::Show(true);
    return wxSizer::Insert(index, item);
}

void wxScrollingWizardSizer::HideAllPages()
{
    for (wxSizerItem* item : GetChildren())
        if (item->IsWindow())
            item->GetWindow()->wxWindowBase::Show(false);
}

void wxScrollingWizardSizer::RecalcSizes()
{
    if (m_owner->m_currentPage)
        m_owner->m_currentPage->SetSize(wxRect(m_position, m_size));
}

wxSize wxScrollingWizardSizer::CalcMin()
{
    return m_owner->GetPageSize();
}

wxSize wxScrollingWizardSizer::GetLargestPageSize()
{
    if (m_rememberedPageSize.IsFullySpecified())
        return m_rememberedPageSize;
    wxSize largest;
    for (wxSizerItem* item : GetChildren())
    {
        largest.IncTo(item->CalcMin());
        largest.IncTo(GetFollowingPagesSize(item));
    }
    if (m_owner->m_hasStarted)
        m_rememberedPageSize = largest;
    return largest;
}

wxSize wxScrollingWizardSizer::GetFollowingPagesSize(wxSizerItem* item) const
{
    wxSize largest;
    auto* page = item->IsWindow() ? qmDynamicCast<wxWizardPage>(item->GetWindow()) : nullptr;
    if (!page)
        return largest;
    // Next links may lead back to an earlier page; each page counts once.
    std::set<const wxWizardPage*> seen{page};
    for (wxWizardPage* next = page->GetNext(); next && seen.insert(next).second; next = next->GetNext())
        if (wxSizer* sizer = next->GetSizer())
            largest.IncTo(sizer->GetMinSize());
    return largest;
}

int wxScrollingWizardSizer::GetBorder() const
{
    return m_owner->m_pageBorder;
}

// ---------------------------------------------------------------------------------------------
// Wizard

wxIMPLEMENT_DYNAMIC_CLASS(wxScrollingWizard, wxDialog);

// Chained to wxDialog's table, not wxWizard's: wxWizard's handlers work on wxWizard's own state,
// which this class never fills in, so no event may fall through to them.
wxBEGIN_EVENT_TABLE(wxScrollingWizard, wxDialog)
    EVT_BUTTON(wxID_BACKWARD, wxScrollingWizard::OnBackOrNextButton)
    EVT_BUTTON(wxID_FORWARD, wxScrollingWizard::OnBackOrNextButton)
    EVT_BUTTON(wxID_CANCEL, wxScrollingWizard::OnCancelButton)
    EVT_BUTTON(wxID_HELP, wxScrollingWizard::OnHelpButton)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, wxScrollingWizard::OnWizardPageEvent)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, wxScrollingWizard::OnWizardPageEvent)
    EVT_WIZARD_CANCEL(wxID_ANY, wxScrollingWizard::OnWizardPageEvent)
    EVT_WIZARD_FINISHED(wxID_ANY, wxScrollingWizard::OnWizardPageEvent)
    EVT_WIZARD_HELP(wxID_ANY, wxScrollingWizard::OnWizardPageEvent)
    EVT_CHAR_HOOK(wxScrollingWizard::OnCharHook)
    EVT_SHOW(wxScrollingWizard::OnShow)
    EVT_ACTIVATE(wxScrollingWizard::OnActivate)
    EVT_IDLE(wxScrollingWizard::OnIdle)
wxEND_EVENT_TABLE()

wxScrollingWizard::wxScrollingWizard()
    : wxDialogHelper(nullptr)
{
    Init();
}

wxScrollingWizard::wxScrollingWizard(wxWindow* parent, int id, const wxString& title, const wxBitmap& bitmap,
                                     const wxPoint& pos, long style)
    : wxDialogHelper(nullptr)
{
    Init();
    Create(parent, id, title, bitmap, pos, style);
}

wxScrollingWizard::~wxScrollingWizard()
{
    // Once placed into the layout the window's sizers own the page-area sizer.
    if (!IsPageAreaSizerPlaced())
        delete m_pageAreaSizer;
}

void wxScrollingWizard::Init()
{
    SetDialog(this);
    m_wizardPosition = wxDefaultPosition;
    m_currentPage = nullptr;
    m_backButton = nullptr;
    m_nextButton = nullptr;
    m_pictureCtrl = nullptr;
    m_pictureAndPageSizer = nullptr;
    m_pageAreaSizer = nullptr;
    m_pageBorder = 5;
    m_hasStarted = false;
    m_runModally = false;
    m_usingPageSizer = false;
    m_focusPageOnActivation = false;
    m_refocusPageWhenIdle = false;
    m_pictureBackground = *wxWHITE;
    m_picturePlacement = 0;
    m_minimumPictureWidth = wxScaleForDPI(115);
}

bool wxScrollingWizard::Create(wxWindow* parent, int id, const wxString& title, const wxBitmap& bitmap,
                               const wxPoint& pos, long style)
{
    const bool created = wxDialog::Create(parent, id, title, pos, wxDefaultSize, style, wxDialogNameStr);
    m_wizardPosition = pos;
    m_picture = bitmap;
    DoCreateControls();
    return created;
}

bool wxScrollingWizard::IsPageAreaSizerPlaced() const
{
    return m_pageAreaSizer && m_pictureAndPageSizer && m_pictureAndPageSizer->GetItem(m_pageAreaSizer);
}

bool wxScrollingWizard::IsSmallScreen() const
{
    return wxSystemSettings::GetScreenType() < wxSYS_SCREEN_SMALL;
}

int wxScrollingWizard::Scaled(int pixels) const
{
    return wxScaleForDPI(pixels, this);
}

void wxScrollingWizard::DoCreateControls()
{
    if (m_backButton)
        return;
    const bool small = IsSmallScreen();
    auto* windowSizer = new wxBoxSizer(wxVERTICAL);
    auto* mainColumn = new wxBoxSizer(wxVERTICAL);
    windowSizer->Add(mainColumn, 1, wxEXPAND | (small ? 0 : wxALL), Scaled(5));
    BuildPictureRow(mainColumn);
    if (!small)
        BuildSeparatorLine(mainColumn);
    BuildButtonRow(mainColumn);
    SetSizer(windowSizer);
}

void wxScrollingWizard::BuildPictureRow(wxBoxSizer* mainColumn)
{
    m_pictureAndPageSizer = new wxBoxSizer(wxHORIZONTAL);
    mainColumn->Add(m_pictureAndPageSizer, 1, wxEXPAND, 0);
    mainColumn->Add(0, Scaled(5), 0, wxEXPAND);
    if (m_picture.IsOk())
    {
        wxSize size = wxDefaultSize;
        if (m_picturePlacement)
            size.x = m_minimumPictureWidth;
        m_pictureCtrl = new wxStaticBitmap(this, wxID_ANY, m_picture, wxDefaultPosition, size, 0, "staticBitmap");
        m_pictureAndPageSizer->Add(m_pictureCtrl, 0, wxALL, Scaled(5));
        m_pictureAndPageSizer->Add(Scaled(5), 0, 0, wxEXPAND);
    }
    m_pageAreaSizer = new wxScrollingWizardSizer(this);
}

void wxScrollingWizard::BuildSeparatorLine(wxBoxSizer* mainColumn)
{
    auto* line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine");
    mainColumn->Add(line, 0, wxEXPAND | wxALL, Scaled(5));
    mainColumn->Add(0, Scaled(5), 0, wxEXPAND);
}

void wxScrollingWizard::BuildButtonRow(wxBoxSizer* mainColumn)
{
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    mainColumn->Add(buttonRow, 0, wxALIGN_RIGHT, 0);

    // Created in tab order; placed differently below.
    const long smallStyle = IsSmallScreen() ? wxBU_EXACTFIT : 0;
    m_nextButton = new wxButton(this, wxID_FORWARD, _("&Next >"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    // A row of wizards' buttons shows no accelerator for Cancel, which Escape already gives.
    wxString cancelLabel = _("&Cancel");
    cancelLabel.Replace("&", wxEmptyString);
    auto* cancel = new wxButton(this, wxID_CANCEL, cancelLabel, wxDefaultPosition, wxDefaultSize, smallStyle,
                                wxDefaultValidator, "button");
    wxButton* help = nullptr;
    if (GetExtraStyle() & wxWIZARD_EX_HELPBUTTON)
        help = new wxButton(this, wxID_HELP, _("&Help"), wxDefaultPosition, wxDefaultSize, smallStyle,
                            wxDefaultValidator, "button");
    m_backButton = new wxButton(this, wxID_BACKWARD, _("< &Back"), wxDefaultPosition, wxDefaultSize, smallStyle,
                                wxDefaultValidator, "button");

    if (help)
        buttonRow->Add(help, 0, wxALL, Scaled(5));
    BuildBackNextPair(buttonRow);
    buttonRow->Add(cancel, 0, wxALL, Scaled(5));
}

void wxScrollingWizard::BuildBackNextPair(wxBoxSizer* buttonRow)
{
    auto* pair = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(pair, 0, wxALL, Scaled(5));
    pair->Add(m_backButton);
    pair->Add(0, 0, 0, wxEXPAND);
    pair->Add(m_nextButton);
}

bool wxScrollingWizard::RunWizard(wxWizardPage* firstPage)
{
    if (!firstPage)
        return false;
    SwitchToPage(firstPage, true);
    m_runModally = true;
    return ShowModal() == wxID_OK;
}

wxWizardPage* wxScrollingWizard::GetCurrentPage() const
{
    return m_currentPage;
}

void wxScrollingWizard::SetPageSize(const wxSize& size)
{
    if (!m_hasStarted)
        m_requestedPageSize = size;
}

void wxScrollingWizard::SetBorder(int border)
{
    if (!m_hasStarted)
        m_pageBorder = border;
}

wxSizer* wxScrollingWizard::GetPageAreaSizer() const
{
    return m_pageAreaSizer;
}

void wxScrollingWizard::FitToPage(const wxWizardPage* firstPage)
{
    if (m_hasStarted)
        return;
    std::set<const wxWizardPage*> seen;
    for (const wxWizardPage* page = firstPage; page && seen.insert(page).second; page = page->GetNext())
    {
        const wxSize minimum = page->GetMinSize();
        m_requestedPageSize.IncTo(minimum.IsFullySpecified() ? minimum : page->GetBestSize());
    }
}

wxSize wxScrollingWizard::GetPageSize() const
{
    wxSize size = wxScaleSizeForDPI(wxSize(270, 270), this);
    if (IsSmallScreen())
    {
        const wxSize screen = wxGetDisplaySize();
        size = wxSize(screen.x / 2, screen.y / 2);
    }
    size.IncTo(m_requestedPageSize);
    if (m_pictureCtrl)
        size.IncTo(wxSize(0, m_picture.GetHeight()));
    if (m_usingPageSizer && m_pageAreaSizer)
        size.IncTo(m_pageAreaSizer->GetLargestPageSize());
    return size;
}

bool wxScrollingWizard::SwitchToPage(wxWizardPage* page, bool forward)
{
    const wxSizerFlags pageFlags = wxSizerFlags(1).Expand().Border(wxALL, m_pageBorder);
    if (!m_hasStarted && m_usingPageSizer && !IsPageAreaSizerPlaced())
    {
        m_pictureAndPageSizer->Add(m_pageAreaSizer, pageFlags);
        m_pageAreaSizer->HideAllPages();
    }

    bool labelWasNext = true;
    wxBitmap previousPicture;
    if (m_currentPage)
    {
        wxWizardEvent changing(wxEVT_WIZARD_PAGE_CHANGING, GetId(), forward, m_currentPage);
        changing.SetEventObject(this);
        if (m_currentPage->GetEventHandler()->ProcessEvent(changing) && !changing.IsAllowed())
            return false;
        MoveFocusOffPage(m_currentPage);
        m_currentPage->Hide();
        labelWasNext = HasNextPage(m_currentPage);
        previousPicture = m_currentPage->GetBitmap();
        if (!m_usingPageSizer)
            m_pictureAndPageSizer->Detach(m_currentPage);
    }

    m_currentPage = page;
    if (!page)
    {
        if (IsModal())
            EndModal(wxID_OK);
        else
        {
            SetReturnCode(wxID_OK);
            Hide();
        }
        wxWizardEvent finished(wxEVT_WIZARD_FINISHED, GetId(), false, nullptr);
        finished.SetEventObject(this);
        GetEventHandler()->ProcessEvent(finished);
        return true;
    }

    page->TransferDataToWindow();
    if (m_usingPageSizer)
        m_pageAreaSizer->RecalcSizes();
    else
    {
        m_pictureAndPageSizer->Add(page, pageFlags);
        m_pictureAndPageSizer->SetItemMinSize(page, GetPageSize());
    }

    wxBitmap picture;
    if (m_pictureCtrl)
    {
        picture = page->GetBitmap();
        if (!picture.IsOk())
            picture = m_picture;
        if (!previousPicture.IsOk())
            previousPicture = m_picture;
        if (!m_picturePlacement && !picture.IsSameAs(previousPicture))
            m_pictureCtrl->SetBitmap(picture);
    }

    m_backButton->Enable(HasPrevPage(page));
    const bool hasNext = HasNextPage(page);
    if (hasNext != labelWasNext)
        m_nextButton->SetLabel(hasNext ? _("&Next >") : _("&Finish"));
    m_nextButton->SetDefault();

    wxWizardEvent changed(wxEVT_WIZARD_PAGE_CHANGED, GetId(), forward, page);
    changed.SetEventObject(this);
    page->GetEventHandler()->ProcessEvent(changed);
    page->Show();
    FocusShownPage(page);
    if (!m_usingPageSizer)
        m_pictureAndPageSizer->Layout();

    if (!m_hasStarted)
    {
        m_hasStarted = true;
        LayoutPageArea();
    }

    if (m_picturePlacement && m_pictureCtrl)
    {
        FitPictureToPageArea(picture);
        if (!picture.IsSameAs(previousPicture))
            m_pictureCtrl->SetBitmap(picture);
        if (m_usingPageSizer)
            m_pageAreaSizer->RecalcSizes();
    }

    wxWizardEvent shown(wxEVT_WIZARD_PAGE_SHOWN, GetId(), forward, page);
    shown.SetEventObject(this);
    page->GetEventHandler()->ProcessEvent(shown);
    // A handler of the events above may have shown or hidden controls of the page.
    FocusShownPage(page);
    return true;
}

namespace
{
bool ScrollingWizardIsWithin(const wxWindow* window, const wxWindow* container)
{
    for (; window; window = window->GetParent())
        if (window == container)
            return true;
    return false;
}

// Shown as far as the page: the wizard itself may not be on screen yet when its first page is set.
bool ScrollingWizardIsShownWithin(const wxWindow* window, const wxWindow* page)
{
    for (; window && window != page; window = window->GetParent())
        if (!window->IsShown() || !window->IsEnabled())
            return false;
    return window == page;
}

// The first control of the page in tab order that takes the focus from the keyboard; of a group of radio
// buttons the one chosen, as Tab reaches it.
wxWindow* ScrollingWizardFirstField(wxWindow* container)
{
    for (wxWindow* child : container->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        if (auto* radio = qmDynamicCast<wxRadioButton>(child))
        {
            for (wxRadioButton* member = radio->GetFirstInGroup(); member; member = member->GetNextInGroup())
                if (member->GetValue() && member->IsShown() && member->IsEnabled())
                    return member;
            return radio;
        }
        if (child->AcceptsFocusFromKeyboard() && child->GetChildren().empty())
            return child;
        if (wxWindow* inner = ScrollingWizardFirstField(child))
            return inner;
        if (child->AcceptsFocusFromKeyboard())
            return child;
    }
    return nullptr;
}
// A radio box's buttons are native parts of one window, which its own SetFocus does not reach on GTK
// once the box has been moved into a scrolled window: the chosen button is given the keys natively.
void ScrollingWizardGiveFocus(wxWindow* field)
{
    if (!qmDynamicCast<wxRadioBox>(field) || !qmFocusFirstNativePart(field))
        field->SetFocus();
}
} // namespace

void wxScrollingWizard::MoveFocusOffPage(wxWizardPage* page)
{
    if (ScrollingWizardIsWithin(wxWindow::FindFocus(), page))
        m_nextButton->SetFocus();
}

void wxScrollingWizard::FocusShownPage(wxWizardPage* page)
{
    // A page that placed the focus on a field of its own (in TransferDataToWindow or a page event) keeps it.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus != page && ScrollingWizardIsWithin(focus, page) && ScrollingWizardIsShownWithin(focus, page))
        return;
    if (wxWindow* field = ScrollingWizardFirstField(page))
        ScrollingWizardGiveFocus(field);
    else
        m_nextButton->SetFocus();
}

wxButton* wxScrollingWizard::FindButtonForMnemonic(int keyCode) const
{
    if (keyCode <= 0 || keyCode > 0xFFFF)
        return nullptr;
    const wxString key = wxString(wxUniChar(keyCode)).Lower();
    wxButton* buttons[] = {m_backButton, m_nextButton, qmDynamicCast<wxButton>(FindWindow(wxID_HELP))};
    for (wxButton* button : buttons)
    {
        if (!button || !button->IsShown() || !button->IsEnabled())
            continue;
        // The index is one into the label without its ampersands.
        wxString shown;
        const int index = wxControl::FindAccelIndex(button->GetLabel(), &shown);
        if (index != wxNOT_FOUND && size_t(index) < shown.length() && wxString(shown[index]).Lower() == key)
            return button;
    }
    return nullptr;
}

void wxScrollingWizard::ClickButton(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void wxScrollingWizard::OnCharHook(wxKeyEvent& event)
{
    // The toolkit would click a button of the row only after showing it pressed for a while, holding the
    // keyboard meanwhile, and would only move the focus when a control of a page shares the letter: keys
    // typed quickly after Alt+N or Return were lost or went to the page being left. The wizard's own keys
    // act here at once instead.
    // Keys the writer already sends say where the focus is meant to be.
    m_refocusPageWhenIdle = false;
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_ALT)
    {
        if (wxButton* button = FindButtonForMnemonic(event.GetUnicodeKey() != WXK_NONE ? int(event.GetUnicodeKey()) : key))
        {
            ClickButton(button);
            return;
        }
    }
    else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE && m_currentPage)
    {
        // Return goes to the default button from the fields whose Return the toolkit passes on to it;
        // lists, trees, other buttons and fields that handle Return themselves keep it.
        wxWindow* focus = wxWindow::FindFocus();
        auto* text = qmDynamicCast<wxTextCtrl>(focus);
        auto* combo = qmDynamicCast<wxComboBox>(focus);
        const bool passesReturn = focus == m_nextButton || focus == this || focus == m_currentPage
                                  || (text && !text->IsMultiLine() && !text->HasFlag(wxTE_PROCESS_ENTER))
                                  || (combo && !combo->HasFlag(wxTE_PROCESS_ENTER))
                                  || qmDynamicCast<wxCheckBox>(focus) || qmDynamicCast<wxRadioButton>(focus)
                                  || qmDynamicCast<wxChoice>(focus) || qmDynamicCast<wxSpinCtrl>(focus);
        const bool ownReturn = !passesReturn;
        if (!ownReturn && m_nextButton->IsEnabled() && ScrollingWizardIsWithin(focus, this))
        {
            ClickButton(m_nextButton);
            return;
        }
    }
    event.Skip();
}

void wxScrollingWizard::OnShow(wxShowEvent& event)
{
    m_focusPageOnActivation = event.IsShown();
    event.Skip();
}

void wxScrollingWizard::OnActivate(wxActivateEvent& event)
{
    // A field given the focus while the wizard was still hidden does not always keep it through the
    // showing: after the adaptation for a small screen GTK gave it to the button row, and the writer's
    // first keys pressed Help. Once the wizard is active the shown page's field is given the keys again,
    // as soon as its native parts are on screen (a moment after the activation).
    if (event.GetActive() && m_focusPageOnActivation)
    {
        m_focusPageOnActivation = false;
        m_refocusPageWhenIdle = true;
    }
    event.Skip();
}

void wxScrollingWizard::OnIdle(wxIdleEvent& event)
{
    if (m_refocusPageWhenIdle && RefocusShownPage())
        m_refocusPageWhenIdle = false;
    event.Skip();
}

bool wxScrollingWizard::RefocusShownPage()
{
    if (!m_currentPage)
        return true;
    wxWindow* field = wxWindow::FindFocus();
    if (!field || field == m_currentPage || !ScrollingWizardIsWithin(field, m_currentPage) ||
        !ScrollingWizardIsShownWithin(field, m_currentPage))
        field = ScrollingWizardFirstField(m_currentPage);
    if (!field)
    {
        m_nextButton->SetFocus();
        return true;
    }
    // The field named as focused may have lost the keys natively: it is given them again.
    if (qmDynamicCast<wxRadioBox>(field))
        return qmFocusFirstNativePart(field);
    field->SetFocus();
    return true;
}

void wxScrollingWizard::LayoutPageArea()
{
    if (!IsSmallScreen())
    {
        if (CanAdaptLayout())
            AdaptLayout();
        else
            GetSizer()->SetSizeHints(this);
        if (m_wizardPosition == wxDefaultPosition)
            CentreOnScreen(wxBOTH);
    }
    SetAdaptationDone(true);
}

wxScrolledWindow* wxScrollingWizard::MakePageScrollable(wxWizardPage* page)
{
    wxSizer* oldSizer = page->GetSizer();
    if (!oldSizer)
        return nullptr;
    auto* window = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxVSCROLL | wxHSCROLL | wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
    page->SetSizer(nullptr, false);
    // The controls move first, so that the old sizer finds them children of its new window.
    wxScrollingDialogLayoutAdapter::DoMoveControls(page, window);
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(window, 1, wxEXPAND, 0);
    page->SetSizer(pageSizer);
    window->SetSizer(oldSizer);
    return window;
}

bool wxScrollingWizard::AdaptLayout()
{
    // Adaptation moves the page's controls into a scrolled window, and the focused field loses the focus
    // on the way (GTK hands it to the button row): it is given back, or the page's first field takes it.
    // This runs from the first page's layout and from the modal showing alike.
    wxWindow* focus = wxWindow::FindFocus();
    wxWindowList scrolled;
    std::set<wxWizardPage*> handled;
    if (m_pageAreaSizer)
    {
        for (wxSizerItem* item : m_pageAreaSizer->GetChildren())
        {
            auto* first = item->IsWindow() ? qmDynamicCast<wxWizardPage>(item->GetWindow()) : nullptr;
            // A page handled before was walked from already, and so were the pages after it.
            for (wxWizardPage* page = first; page && handled.insert(page).second; page = page->GetNext())
                if (wxScrolledWindow* window = MakePageScrollable(page))
                    scrolled.Append(window);
        }
    }
    qmAllowWindowResize(this);
    wxScrollingDialogLayoutAdapter::DoFitToDisplay(this, scrolled);
    // As the adapted dialogs: the whole wizard, frame included, stays on the screen.
    wxScrollingDialogLayoutAdapter::KeepWholeWindowInWorkArea(this);
    Layout();
    SetAdaptationDone(true);
    if (wxWizardPage* page = GetCurrentPage())
    {
        if (focus && focus != page && ScrollingWizardIsWithin(focus, page) && ScrollingWizardIsShownWithin(focus, page))
            ScrollingWizardGiveFocus(focus);
        else
            FocusShownPage(page);
    }
    return true;
}

bool wxScrollingWizard::TilePicture(const wxRect& rect, wxDC& dc, const wxBitmap& picture)
{
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (w <= 0 || h <= 0)
        return false;
    for (int x = rect.x; x < rect.GetRight() + 1; x += w)
        for (int y = rect.y; y < rect.GetBottom() + 1; y += h)
            dc.DrawBitmap(picture, x, y, true);
    return true;
}

bool wxScrollingWizard::FitPictureToPageArea(wxBitmap& picture)
{
    if (!m_picturePlacement)
        return false;
    if (!picture.IsOk())
        return true;

    wxSize area = m_pageAreaSizer ? m_pageAreaSizer->GetSize() : wxSize();
    if (area == wxSize(0, 0))
        area = GetPageSize();
    const int width = std::max(picture.GetWidth(), m_minimumPictureWidth);
    const int height = area.y;
    const bool shownFits = m_pictureCtrl && m_pictureCtrl->GetBitmap().IsOk()
                           && m_pictureCtrl->GetBitmap().GetHeight() == height;
    if (shownFits || width <= 0 || height <= 0)
        return true;

    wxBitmap fitted(width, height);
    wxMemoryDC dc(fitted);
    dc.SetBackground(wxBrush(m_pictureBackground));
    dc.Clear();
    if (m_picturePlacement & wxWIZARD_TILE)
        TilePicture(wxRect(0, 0, width, height), dc, picture);
    else
    {
        wxBitmap drawn = picture;
        if (picture.GetWidth() < width)
        {
            const int scaledHeight =
                int(std::lround(double(width) / picture.GetWidth() * picture.GetHeight()));
            drawn = wxBitmap(picture.ConvertToImage().Scale(width, scaledHeight, wxIMAGE_QUALITY_HIGH));
        }
        int x = (width - drawn.GetWidth()) / 2;
        if (m_picturePlacement & wxWIZARD_HALIGN_LEFT)
            x = 0;
        else if (m_picturePlacement & wxWIZARD_HALIGN_RIGHT)
            x = width - drawn.GetWidth();
        int y = (height - drawn.GetHeight()) / 2;
        if (m_picturePlacement & wxWIZARD_VALIGN_TOP)
            y = 0;
        else if (m_picturePlacement & wxWIZARD_VALIGN_BOTTOM)
            y = height - drawn.GetHeight();
        dc.DrawBitmap(drawn, x, y, true);
    }
    dc.SelectObject(wxNullBitmap);
    picture = fitted;
    return true;
}

void wxScrollingWizard::OnBackOrNextButton(wxCommandEvent& event)
{
    wxWizardPage* page = m_currentPage;
    if (!page || !page->Validate() || !page->TransferDataFromWindow())
        return;
    const bool forward = event.GetId() == wxID_FORWARD;
    wxWizardEvent before(wxEVT_WIZARD_BEFORE_PAGE_CHANGE, GetId(), forward, page);
    before.SetEventObject(this);
    page->GetEventHandler()->ProcessEvent(before);
    if (!before.IsAllowed())
        return;
    SwitchToPage(forward ? page->GetNext() : page->GetPrev(), forward);
}

void wxScrollingWizard::OnCancelButton(wxCommandEvent& WXUNUSED(event))
{
    wxWizardEvent cancel(wxEVT_WIZARD_CANCEL, GetId(), false, m_currentPage);
    cancel.SetEventObject(this);
    wxEvtHandler* handler = m_currentPage ? m_currentPage->GetEventHandler() : GetEventHandler();
    if (handler->ProcessEvent(cancel) && !cancel.IsAllowed())
        return;
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
    {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

void wxScrollingWizard::OnHelpButton(wxCommandEvent& WXUNUSED(event))
{
    if (!m_currentPage)
        return;
    wxWizardEvent help(wxEVT_WIZARD_HELP, GetId(), true, m_currentPage);
    help.SetEventObject(this);
    m_currentPage->GetEventHandler()->ProcessEvent(help);
}

void wxScrollingWizard::OnWizardPageEvent(wxWizardEvent& event)
{
    // Dialogs block the propagation of events to their parent; wizard events are meant for it, so
    // they are passed on by hand then.
    if (!(GetExtraStyle() & wxWS_EX_BLOCK_EVENTS))
        event.Skip();
    else
    {
        wxWindow* parent = GetParent();
        if (!parent || !parent->GetEventHandler()->ProcessEvent(event))
            event.Skip();
    }

    const wxEventType type = event.GetEventType();
    if (!m_runModally && event.IsAllowed() && (type == wxEVT_WIZARD_FINISHED || type == wxEVT_WIZARD_CANCEL))
        Destroy();
}
