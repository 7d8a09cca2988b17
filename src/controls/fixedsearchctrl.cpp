/*
 * Makes Tab leave a search box instead of reaching its text field, and lets a fixed height
 * override the best size. Constructor and destructor attach and detach one key handler on
 * whichever window KeyTarget finds, and that handler turns Tab into a navigation event for the
 * parent.
 */
#include "controls/fixedsearchctrl.h"
#include "foundation/kindcast.h"

#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(wxBestToolBar, wxToolBar);

wxTextCtrl* FindChildTextCtrl(wxWindow* window)
{
    if (!window)
        return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (auto* text = qmDynamicCast<wxTextCtrl>(child))
            return text;
    return nullptr;
}

wxFixedSearchCtrl::wxFixedSearchCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                     const wxSize& size, long style, const wxValidator& validator,
                                     const wxString& name)
    : wxSearchCtrl(parent, id, value, pos, size, style, validator, name)
{
    wxWindow* target = KeyTarget();
    target->Bind(wxEVT_KEY_DOWN, &wxFixedSearchCtrl::OnTextKeyDown, this, target->GetId());
}

wxFixedSearchCtrl::~wxFixedSearchCtrl()
{
    // The inner field still exists here, because child windows go only in the base class
    // destructor that runs afterwards.
    wxWindow* target = KeyTarget();
    target->Unbind(wxEVT_KEY_DOWN, &wxFixedSearchCtrl::OnTextKeyDown, this, target->GetId());
}

wxWindow* wxFixedSearchCtrl::KeyTarget()
{
    wxTextCtrl* inner = FindChildTextCtrl(this);
    return inner ? static_cast<wxWindow*>(inner) : this;
}

void wxFixedSearchCtrl::SetFixedHeight(int height)
{
    m_fixedHeight = height;
    // Ancestors may have cached best sizes that include this control, so the whole chain up to the
    // top-level window is invalidated. No layout is run here.
    for (wxWindow* window = this; window; window = window->GetParent())
    {
        window->InvalidateBestSize();
        if (window->IsTopLevel())
            break;
    }
}

wxSize wxFixedSearchCtrl::DoGetBestSize() const
{
    wxSize best = wxSearchCtrl::DoGetBestSize();
    if (m_fixedHeight != -1)
        best.y = m_fixedHeight;
    return best;
}

void wxFixedSearchCtrl::OnTextKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB)
    {
        event.Skip();
        return;
    }
    wxNavigationKeyEvent navigation;
    navigation.SetFromTab(true);
    navigation.SetDirection(!event.ShiftDown());
    navigation.SetEventObject(this);
    navigation.SetCurrentFocus(this);
    // The event is handed straight to the parent below and must not climb to further ancestors
    // from there.
    navigation.StopPropagation();
    if (!GetParent())
        return;
    // GTK moves the focus natively and its containers leave navigation events unhandled.
    if (!GetParent()->GetEventHandler()->ProcessEvent(navigation))
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
}
