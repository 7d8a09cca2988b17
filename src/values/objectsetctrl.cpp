/*
 * Shows one object of a set at a time and lets the user step between objects, add or delete them,
 * and edit the text of their properties. The control holds a private copy of the set and the index
 * of the current object; the editor panel inside it keeps no data and reads and writes through its
 * owner. Choosing an object runs through SelectObject, which refills the property list and then
 * shows a default property. Typed text goes straight into the owner's copy and marks it modified.
 * Flags keep refills from being taken for user input.
 */
#include "values/objectsetctrl.h"
#include "foundation/ui/focuscontainer.h"

#include "values/clonablevariant.h"
#include "values/objectset.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/toplevel.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxObjectSetCtrl, wxControl);
wxIMPLEMENT_DYNAMIC_CLASS(wxVariantPropertyEditorWindow, wxPanel);

// The range entry matches numerically from the add id to the last-object id, so the lower bound
// must stay the smaller one. The property, copy and paste ids appear in both tables: the popup
// menu reports them to the control, which hands them on to the editor window.
wxBEGIN_EVENT_TABLE(wxObjectSetCtrl, wxControl)
    EVT_SIZE(wxObjectSetCtrl::OnSize)
    EVT_BUTTON(wxID_OBJECTSET_ADD, wxObjectSetCtrl::OnButton)
    EVT_BUTTON(wxID_OBJECTSET_DELETE, wxObjectSetCtrl::OnButton)
    EVT_BUTTON(wxID_OBJECTSET_PREVIOUS, wxObjectSetCtrl::OnButton)
    EVT_BUTTON(wxID_OBJECTSET_NEXT, wxObjectSetCtrl::OnButton)
    EVT_BUTTON(wxID_OBJECTSET_FIRST, wxObjectSetCtrl::OnButton)
    EVT_BUTTON(wxID_OBJECTSET_LAST, wxObjectSetCtrl::OnButton)
    EVT_BUTTON(wxID_OBJECTSET_MENU, wxObjectSetCtrl::OnButton)
    EVT_UPDATE_UI_RANGE(wxID_OBJECTSET_ADD, wxID_OBJECTSET_LAST, wxObjectSetCtrl::OnUpdateUI)
    EVT_UPDATE_UI(wxID_OBJECTSET_DELETE_PROPERTY, wxObjectSetCtrl::OnUpdateUI)
    EVT_UPDATE_UI(wxID_OBJECTSET_ADD_PROPERTY, wxObjectSetCtrl::OnUpdateUI)
    EVT_UPDATE_UI(wxID_COPY, wxObjectSetCtrl::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PASTE, wxObjectSetCtrl::OnUpdateUI)
    EVT_CHOICE(wxID_OBJECTSET_CHOICE, wxObjectSetCtrl::OnChoice)
    EVT_MENU(wxID_OBJECTSET_ADD_PROPERTY, wxObjectSetCtrl::OnPropertyMenu)
    EVT_MENU(wxID_OBJECTSET_DELETE_PROPERTY, wxObjectSetCtrl::OnPropertyMenu)
    EVT_MENU(wxID_COPY, wxObjectSetCtrl::OnPropertyMenu)
    EVT_MENU(wxID_PASTE, wxObjectSetCtrl::OnPropertyMenu)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(wxVariantPropertyEditorWindow, wxPanel)
    EVT_MENU(wxID_COPY, wxVariantPropertyEditorWindow::OnMenu)
    EVT_MENU(wxID_PASTE, wxVariantPropertyEditorWindow::OnMenu)
    EVT_MENU(wxID_OBJECTSET_ADD_PROPERTY, wxVariantPropertyEditorWindow::OnMenu)
    EVT_MENU(wxID_OBJECTSET_DELETE_PROPERTY, wxVariantPropertyEditorWindow::OnMenu)
    EVT_UPDATE_UI(wxID_COPY, wxVariantPropertyEditorWindow::OnUpdateUI)
    EVT_UPDATE_UI(wxID_PASTE, wxVariantPropertyEditorWindow::OnUpdateUI)
    EVT_UPDATE_UI(wxID_OBJECTSET_ADD_PROPERTY, wxVariantPropertyEditorWindow::OnUpdateUI)
    EVT_UPDATE_UI(wxID_OBJECTSET_DELETE_PROPERTY, wxVariantPropertyEditorWindow::OnUpdateUI)
    EVT_UPDATE_UI(wxID_OBJECTSET_VALUE_TEXT, wxVariantPropertyEditorWindow::OnUpdateUI)
    EVT_LISTBOX(wxID_OBJECTSET_PROPERTY_LIST, wxVariantPropertyEditorWindow::OnListSelected)
    EVT_TEXT(wxID_OBJECTSET_VALUE_TEXT, wxVariantPropertyEditorWindow::OnTextChanged)
wxEND_EVENT_TABLE()

namespace
{
// Shared by all controls: a selection made while another is being handled is not acted on.
bool s_handlingChoice = false;
bool s_handlingList = false;
// A text change that arrives while another is being stored is dropped, not queued, whichever
// control it comes from.
bool s_handlingText = false;

// An exact fit keeps the buttons as narrow as their short labels, which leaves the rest of the row
// to the choice.
wxButton* MakeButton(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
                        wxS("button"));
}

// Size hints from the sizer; the minimum is the larger of the requested and the fitted size.
void FitMinimum(wxWindow* window, const wxSize& requested)
{
    // The window must already have its sizer, with the children added, because the pointer is used
    // without a test.
    wxSizer* sizer = window->GetSizer();
    sizer->SetSizeHints(window);
    const wxSize fitted = sizer->GetMinSize();
    // This comes after SetSizeHints, which sets a minimum of its own and would overwrite an
    // earlier one. A default size of -1 by -1 always loses to the fitted size; a request of 300 by
    // 100 against a fitted 180 by 160 gives 300 by 160.
    window->SetMinSize(wxSize(wxMax(requested.x, fitted.x), wxMax(requested.y, fitted.y)));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

void wxObjectSetCtrl::Init()
{
    // -1 stands for no current object. Together with the null pointers below it describes a
    // control whose windows do not exist yet, and this is why many methods test a child pointer
    // before using it.
    m_selection = -1;
    m_modified = false;
    // The property that gives an object its label in the choice and that receives the name typed
    // for a new object.
    m_namePropertyName = wxS("Name");
    m_firstButton = m_previousButton = m_nextButton = m_lastButton = nullptr;
    m_addButton = m_deleteButton = m_menuButton = nullptr;
    m_choice = nullptr;
    m_editorWindow = nullptr;
    m_menu = nullptr;
    m_refreshing = false;
}

// PopupMenu does not take the menu over, so the control has to delete it. The buttons, the choice
// and the editor window are child windows and are destroyed by wxWidgets. Without the menu style
// the pointer is null and the delete does nothing.
wxObjectSetCtrl::~wxObjectSetCtrl()
{
    delete m_menu;
}

// Builds the row of choice and buttons above the editor window. Style bits decide which buttons
// exist; the pointers of those left out stay null, and the event handlers rely on that. The menu
// needs the menu button style, and its two property items need a further bit as well.
bool wxObjectSetCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxS("control")))
        return false;
    qmFocusPassesToChildren(this);
    // The control is drawn a tenth darker than its parent. The product is cut to a whole number: a
    // channel of 255 becomes 229.
    const wxColour back = parent->GetBackgroundColour();
    if (back.IsOk())
        SetBackgroundColour(wxColour(static_cast<unsigned char>(back.Red() * 0.9),
                                     static_cast<unsigned char>(back.Green() * 0.9),
                                     static_cast<unsigned char>(back.Blue() * 0.9), 255));

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxEXPAND);

    m_choice = new wxChoice(this, wxID_OBJECTSET_CHOICE, wxDefaultPosition, wxDefaultSize, wxArrayString(), 0,
                            wxDefaultValidator, wxS("choice"));
    row->Add(m_choice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_previousButton = MakeButton(this, wxID_OBJECTSET_PREVIOUS, _("<"));
    row->Add(m_previousButton, 0, wxALIGN_CENTER_VERTICAL);
    m_nextButton = MakeButton(this, wxID_OBJECTSET_NEXT, _(">"));
    row->Add(m_nextButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    if (style & wxOBJECTSET_ADD_DELETE_BUTTONS)
    {
        m_addButton = MakeButton(this, wxID_OBJECTSET_ADD, _("+"));
        row->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL);
        m_deleteButton = MakeButton(this, wxID_OBJECTSET_DELETE, _("X"));
        row->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL);
    }
    if (style & wxOBJECTSET_MENU_BUTTON)
    {
        m_menuButton = MakeButton(this, wxID_OBJECTSET_MENU, _("..."));
        row->Add(m_menuButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    // The control is both owner and parent. The editor reads the owner's window style while it is
    // being created, so the control itself must have been created with its style before this
    // point.
    m_editorWindow = new wxVariantPropertyEditorWindow(this, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    sizer->Add(m_editorWindow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    // Runs once all children are in the sizer, so that the minimum also covers the editor window,
    // which has already set its own.
    FitMinimum(this, size);

    if (style & wxOBJECTSET_MENU_BUTTON)
    {
        m_menu = new wxMenu;
        if (style & wxOBJECTSET_PROPERTY_MENU_ITEMS)
        {
            m_menu->Append(wxID_OBJECTSET_ADD_PROPERTY, wxS("Add Property"));
            m_menu->Append(wxID_OBJECTSET_DELETE_PROPERTY, wxS("Delete Property"));
            m_menu->AppendSeparator();
        }
        m_menu->Append(wxID_COPY, wxS("Copy"));
        m_menu->Append(wxID_PASTE, wxS("Paste"));
    }
    return true;
}

// The helper class takes a pointer to a changeable variant. Casting the const away is acceptable
// here because only a reading call follows; a changing call made this way would alter the value
// behind a const method.
int wxObjectSetCtrl::GetObjectCount() const
{
    return wxObjectSetVariant(const_cast<wxVariant*>(&m_value)).GetCount();
}

// An index out of range, including the -1 of an empty selection, gives null. The pointer leads
// into the control's own set and must not be deleted by the caller.
wxVariant* wxObjectSetCtrl::GetObject(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    return wxObjectSetVariant(const_cast<wxVariant*>(&m_value)).GetObject(index);
}

// Gives -1 when there is no current object, no editor window or no selected row.
int wxObjectSetCtrl::GetSelectedPropertyIndex() const
{
    if (!GetCurrentObject() || !m_editorWindow)
        return -1;
    return m_editorWindow->GetSelectedPropertyIndex();
}

void wxObjectSetCtrl::SetValue(const wxVariant& value)
{
    // The control works on a copy of its own: cancelling the dialog around it must leave the caller's
    // set as it was, and the owner takes the edited set back from GetValue when the user confirms.
    m_value = wxDeepCopyVariant(value);
    // Lists, selection and text still describe the former value, so they are emptied before
    // anything is selected in the new one. An empty set stops at this state, with nothing
    // selected.
    ClearLists();
    m_selection = -1;
    if (m_editorWindow)
        m_editorWindow->ClearValue();
    // A value just set counts as unmodified. Selecting the first object below does not change
    // that, since showing a property is kept apart from typing.
    m_modified = false;
    if (m_value.IsNull())
        SetSelection(-1);
    else if (GetObjectCount() > 0)
    {
        // The choice has to be filled before SelectObject, which can mark an entry only if it
        // exists.
        RefreshObjectList();
        SelectObject(0);
    }
}

void wxObjectSetCtrl::SetSelection(int index)
{
    m_selection = index;
    SelectObject(index);
}

wxVariant wxObjectSetCtrl::CreateObject(const wxString& name)
{
    wxVariant object;
    // A fresh variant is null and no list. NullList turns it into an empty list, the form in which
    // an object holds its properties.
    object.NullList();
    wxSetVariantListPropertyString(object, GetNamePropertyName(), name);
    return object;
}

// The value is an empty text carrying the given name. Its type is "string", so the editor's text
// box accepts it for typing.
wxVariant wxObjectSetCtrl::CreatePropertyValue(const wxString& name)
{
    return wxVariant(wxString(), name);
}

void wxObjectSetCtrl::OnAddObject()
{
    if (!CanAddObject())
        return;
    wxVariantAllocExclusive(m_value);
    wxWindow* top = wxGetTopLevelParent(this);
    const wxString name = wxGetTextFromUser(_("Please enter a name for the new object."), _("New Object"),
                                            wxString(), top, wxDefaultCoord, wxDefaultCoord, true);
    // Cancelling the prompt and confirming an empty text both give an empty string, and both end
    // here without a change.
    if (name.empty())
        return;
    if (!IsValidNewObjectName(name))
    {
        wxMessageBox(_("Sorry, invalid or existing name."), _("New Object"), wxOK | wxICON_INFORMATION, top);
        return;
    }
    const wxVariant object = CreateObject(name);
    if (object.IsNull())
        return;
    wxObjectSetVariant set(&m_value);
    // The set takes over the heap copy, so it must not be deleted here; the local object remains
    // separate.
    set.AddObject(new wxVariant(object));
    m_modified = true;
    RefreshObjectList();
    // New objects go to the end: after a fourth one is added the count is 4 and index 3 is
    // selected. The choice was refilled first, as it had no entry for that index.
    SelectObject(set.GetCount() - 1);
}

void wxObjectSetCtrl::OnDeleteObject()
{
    if (!CanDeleteObject())
        return;
    // Dereferencing is possible because CanDeleteObject has just confirmed that there is a current
    // object.
    wxString label = wxGetVariantListPropertyString(*GetCurrentObject(), GetNamePropertyName());
    if (label.empty())
        label = _("object");
    const int answer = wxMessageBox(wxString::Format(_("Delete %s?"), label), _("Delete Object"),
                                    wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this));
    // Closing the question is no consent.
    if (answer != wxYES)
        return;
    wxObjectSetVariant set(&m_value);
    if (!set.RemoveObject(m_selection))
        return;
    m_modified = true;
    // The choice still listed the deleted object.
    RefreshObjectList();
    // The old index may now be past the end or name a different object, so selection restarts at
    // the first one, or at -1 when the set has become empty.
    SelectObject(set.GetCount() > 0 ? 0 : -1);
}

void wxObjectSetCtrl::OnPreviousObject()
{
    if (CanPreviousObject())
        SelectObject(m_selection - 1);
}

void wxObjectSetCtrl::OnNextObject()
{
    if (CanNextObject())
        SelectObject(m_selection + 1);
}

void wxObjectSetCtrl::OnFirstObject()
{
    if (CanFirstObject())
        SelectObject(0);
}

void wxObjectSetCtrl::OnLastObject()
{
    if (CanLastObject())
        SelectObject(GetObjectCount() - 1);
}

void wxObjectSetCtrl::OnShowMenu()
{
    if (m_menu && m_menuButton)
    {
        // The button's rectangle is relative to this control, as are the coordinates PopupMenu
        // expects. The extra pixel puts the menu just below the button instead of over its last
        // row.
        const wxRect rect = m_menuButton->GetRect();
        PopupMenu(m_menu, rect.GetLeft(), rect.GetBottom() + 1);
    }
}

bool wxObjectSetCtrl::CanPreviousObject() const
{
    return GetObjectCount() > 0 && m_selection > 0;
}

// With nothing selected but objects present, -1 is below the last index, so the next button leads
// to object 0. With three objects it is available up to index 1.
bool wxObjectSetCtrl::CanNextObject() const
{
    return GetObjectCount() > 0 && m_selection < GetObjectCount() - 1;
}

bool wxObjectSetCtrl::CanFirstObject() const
{
    return GetObjectCount() > 0;
}

bool wxObjectSetCtrl::CanLastObject() const
{
    return GetObjectCount() > 0;
}

bool wxObjectSetCtrl::CanDeleteObject()
{
    return HasCurrentObject() && AllowDeleteObject();
}

// A value of another type takes no additions, while an empty object set can, if AllowAddObject
// agrees.
bool wxObjectSetCtrl::CanAddObject()
{
    return wxIsObjectSetVariant(m_value) && AllowAddObject();
}

bool wxObjectSetCtrl::HasCurrentObject() const
{
    return GetCurrentObject() != nullptr;
}

bool wxObjectSetCtrl::CanAddProperty()
{
    return HasCurrentObject() && AllowEdit(m_selection);
}

bool wxObjectSetCtrl::CanDeleteProperty()
{
    const int property = GetSelectedPropertyIndex();
    return HasCurrentObject() && property >= 0 && AllowEdit(property);
}

// Tries the name property, then the first property turned into text, and last a number counted
// from 1, so index 2 without any text reads "Object 3". The type and count are tested before the
// first element is read because indexing needs a list that has one.
wxString wxObjectSetCtrl::GetObjectLabel(int index) const
{
    const wxVariant* object = GetObject(index);
    wxString label;
    if (object)
    {
        label = wxGetVariantListPropertyString(*object, GetNamePropertyName());
        if (label.empty() && object->GetType() == wxS("list") && object->GetCount() > 0)
            label = (*object)[0].MakeString();
    }
    if (label.empty())
        label = wxString::Format(_("Object %d"), index + 1);
    return label;
}

// Entries are added in set order, so a position in the choice equals an object index. Clearing
// also drops the choice's selection while m_selection stays as it was; callers therefore follow
// this with SelectObject.
void wxObjectSetCtrl::RefreshObjectList()
{
    if (!m_choice)
        return;
    m_refreshing = true;
    m_choice->Clear();
    const int count = GetObjectCount();
    wxArrayString labels;
    labels.reserve(count);
    for (int i = 0; i < count; ++i)
        labels.push_back(GetObjectLabel(i));
    m_choice->Append(labels);
    m_refreshing = false;
}

void wxObjectSetCtrl::RefreshPropertyList()
{
    if (m_editorWindow)
        m_editorWindow->FillPropertyList();
}

void wxObjectSetCtrl::ClearLists()
{
    m_refreshing = true;
    if (m_choice)
        m_choice->Clear();
    if (m_editorWindow && m_editorWindow->GetPropertyList())
        m_editorWindow->GetPropertyList()->Clear();
    m_refreshing = false;
}

// Makes the index current and brings choice, property list and text into line with it. It does not
// mark the set as modified.
void wxObjectSetCtrl::SelectObject(int index)
{
    // ShowProperty returns early when there is no object, so without this the text of the previous
    // object would remain visible.
    if (m_editorWindow)
        m_editorWindow->ClearValue();
    m_selection = index;
    if (m_choice)
    {
        // An index with no matching entry, such as -1, clears the choice's selection.
        const int wanted = (index >= 0 && index < static_cast<int>(m_choice->GetCount())) ? index : wxNOT_FOUND;
        if (m_choice->GetSelection() != wanted)
            m_choice->SetSelection(wanted);
    }
    // The former state is put back instead of plain false, so that a call made during an outer
    // refresh does not end that refresh early.
    const bool wasRefreshing = m_refreshing;
    m_refreshing = true;
    RefreshPropertyList();
    // Must follow the refill: ShowProperty marks a row in the list, and before the refill the rows
    // belong to the previous object.
    SelectProperty(GetDefaultPropertyIndex());
    m_refreshing = wasRefreshing;
}

void wxObjectSetCtrl::SelectProperty(int index)
{
    if (m_editorWindow)
        m_editorWindow->ShowProperty(index);
}

bool wxObjectSetCtrl::IsStringProperty(int index) const
{
    return m_editorWindow && m_editorWindow->IsStringProperty(index);
}

// Falls back to 0, the first property, when no default name is set, the object is no list or it
// has no property of that name. With properties "Name", "Text" and "Icon" and the default name
// "Text" the result is 1.
int wxObjectSetCtrl::GetDefaultPropertyIndex() const
{
    const wxString name = GetDefaultPropertyName();
    const wxVariant* object = GetCurrentObject();
    if (name.empty() || !object || object->GetType() != wxS("list"))
        return 0;
    for (size_t i = 0; i < object->GetCount(); ++i)
        if ((*object)[i].GetName() == name)
            return static_cast<int>(i);
    return 0;
}

void wxObjectSetCtrl::OnSize(wxSizeEvent& event)
{
    // Auto layout is switched on by SetSizer, so a size event that arrives earlier during creation
    // is passed over.
    if (GetAutoLayout())
        Layout();
    event.Skip();
}

void wxObjectSetCtrl::OnButton(wxCommandEvent& event)
{
    wxObject* sender = event.GetEventObject();
    // A null sender has to be sorted out first, since it would otherwise compare equal to the
    // pointer of a button that was not created.
    if (sender == nullptr)
        event.Skip();
    else if (sender == m_firstButton)
        OnFirstObject();
    else if (sender == m_previousButton)
        OnPreviousObject();
    else if (sender == m_nextButton)
        OnNextObject();
    else if (sender == m_lastButton)
        OnLastObject();
    else if (sender == m_addButton)
        OnAddObject();
    else if (sender == m_deleteButton)
        OnDeleteObject();
    else if (sender == m_menuButton)
        OnShowMenu();
    else
        event.Skip();
}

// Buttons are told apart by sender, menu items by id. Each button comparison also tests the sender
// for null, so that an event without one does not match a button that does not exist.
void wxObjectSetCtrl::OnUpdateUI(wxUpdateUIEvent& event)
{
    wxObject* sender = event.GetEventObject();
    if (sender && sender == m_firstButton)
        event.Enable(CanFirstObject());
    else if (sender && sender == m_previousButton)
        event.Enable(CanPreviousObject());
    else if (sender && sender == m_nextButton)
        event.Enable(CanNextObject());
    else if (sender && sender == m_lastButton)
        event.Enable(CanLastObject());
    else if (sender && sender == m_addButton)
        event.Enable(CanAddObject());
    else if (sender && sender == m_deleteButton)
        event.Enable(CanDeleteObject());
    else if (m_editorWindow && (event.GetId() == wxID_OBJECTSET_ADD_PROPERTY ||
                                event.GetId() == wxID_OBJECTSET_DELETE_PROPERTY || event.GetId() == wxID_COPY ||
                                event.GetId() == wxID_PASTE))
    {
        // The popup menu reports to this control; its property items belong to the editor window.
        if (!m_editorWindow->ProcessWindowEventLocally(event))
            event.Skip();
    }
    else
        event.Skip();
}

void wxObjectSetCtrl::OnChoice(wxCommandEvent& event)
{
    if (m_refreshing || s_handlingChoice)
        return;
    s_handlingChoice = true;
    // The choice already shows the picked entry, so SelectObject leaves it alone and brings the
    // editor window into line.
    SelectObject(event.GetSelection());
    s_handlingChoice = false;
}

void wxObjectSetCtrl::OnPropertyMenu(wxCommandEvent& event)
{
    // Local processing stops at the editor window. Normal processing would send an unhandled event
    // up to its parent, which is this control, and so back into this handler.
    if (!m_editorWindow || !m_editorWindow->ProcessWindowEventLocally(event))
        event.Skip();
}

// ---------------------------------------------------------------------------------------------------------

void wxVariantPropertyEditorWindow::Init()
{
    m_owner = nullptr;
    m_propertyList = nullptr;
    m_valueText = nullptr;
    m_suppress = false;
}

bool wxVariantPropertyEditorWindow::Create(wxObjectSetCtrl* owner, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    // Set before any child window exists, because the owner's style is needed further down.
    m_owner = owner;
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    SetFont(parent->GetFont());
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_propertyList = new wxListBox(this, wxID_OBJECTSET_PROPERTY_LIST, wxDefaultPosition, wxSize(-1, 70),
                                   wxArrayString(), wxLB_SINGLE, wxDefaultValidator, wxS("listBox"));
    sizer->Add(m_propertyList, 0, wxEXPAND | wxBOTTOM, 5);
    long textStyle = wxTE_MULTILINE | wxTE_RICH2;
    if (style & wxVARIANT_PROPERTY_EDITOR_READONLY)
        textStyle |= wxTE_READONLY;
    m_valueText = new qmMultiLineTextCtrl(this, wxID_OBJECTSET_VALUE_TEXT, wxString(), wxDefaultPosition, wxSize(-1, 60),
                                 textStyle, wxDefaultValidator, wxS("text"));
    sizer->Add(m_valueText, 1, wxEXPAND);
    // The hidden list still holds the selected row, which is how the editor knows the property its
    // text belongs to. Hiding comes before the fitting because sizers ignore hidden windows: going
    // by the requested heights, the minimum then counts 60 for the text instead of 70 + 5 + 60.
    if (!owner || !(owner->GetWindowStyle() & wxOBJECTSET_PROPERTY_LIST))
        m_propertyList->Hide();

    FitMinimum(this, size);
    return true;
}

int wxVariantPropertyEditorWindow::GetSelectedPropertyIndex() const
{
    if (!GetCurrentObject() || !m_propertyList)
        return -1;
    const int selection = m_propertyList->GetSelection();
    return selection == wxNOT_FOUND ? -1 : selection;
}

// One row is added per property in list order, unnamed ones included, so that a row number can be
// used directly as a property index. Skipping or sorting entries would make edits reach the wrong
// property.
void wxVariantPropertyEditorWindow::FillPropertyList()
{
    if (!m_propertyList)
        return;
    m_propertyList->Clear();
    const wxVariant* object = GetCurrentObject();
    if (!object || object->GetType() != wxS("list"))
        return;
    wxArrayString names;
    names.reserve(object->GetCount());
    for (size_t i = 0; i < object->GetCount(); ++i)
        names.push_back((*object)[i].GetName());
    m_propertyList->Append(names);
}

void wxVariantPropertyEditorWindow::ShowProperty(int index)
{
    const wxVariant* object = GetCurrentObject();
    if (!object || !m_propertyList)
        return;
    // The range test covers an object without properties, for which the default index 0 has no
    // row.
    if (index >= 0 && index < static_cast<int>(m_propertyList->GetCount()) && m_propertyList->GetSelection() != index)
        m_propertyList->SetSelection(index);
    // Text put in by the program must not pass for typing; OnTextChanged would store it back and
    // mark the set as modified. ChangeValue sends no text event itself, and the flag also covers
    // any other report made meanwhile.
    m_suppress = true;
    const wxVariant* property = wxGetVariantListItemPtr(*object, index);
    if (property && property->GetType() == wxS("string"))
        m_valueText->ChangeValue(property->GetString());
    m_suppress = false;
}

void wxVariantPropertyEditorWindow::ClearValue()
{
    if (!m_valueText)
        return;
    m_suppress = true;
    m_valueText->ChangeValue(wxString());
    m_suppress = false;
}

bool wxVariantPropertyEditorWindow::CanAddProperty()
{
    return GetCurrentObject() && m_owner->AllowEdit(m_owner->GetSelection());
}

bool wxVariantPropertyEditorWindow::CanDeleteProperty()
{
    const int property = GetSelectedPropertyIndex();
    return GetCurrentObject() && property >= 0 && m_owner->AllowEdit(property);
}

// Compares the exact type name, so numbers and pictures do not count as text even where they could
// be converted to it.
bool wxVariantPropertyEditorWindow::IsStringProperty(int index) const
{
    const wxVariant* object = GetCurrentObject();
    if (!object)
        return false;
    const wxVariant* property = wxGetVariantListItemPtr(*object, index);
    return property && property->GetType() == wxS("string");
}

// Commands come from this window or are handed on by the owner. Skipping an unknown id makes local
// processing report it as unhandled, and the owner then skips it too.
void wxVariantPropertyEditorWindow::OnMenu(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case wxID_COPY:
        OnCopyProperty();
        break;
    case wxID_PASTE:
        OnPasteProperty();
        break;
    case wxID_OBJECTSET_ADD_PROPERTY:
        OnAddProperty();
        break;
    case wxID_OBJECTSET_DELETE_PROPERTY:
        OnDeleteProperty();
        break;
    default:
        event.Skip();
    }
}

void wxVariantPropertyEditorWindow::OnUpdateUI(wxUpdateUIEvent& event)
{
    switch (event.GetId())
    {
    case wxID_COPY:
        event.Enable(CanCopyProperty());
        break;
    case wxID_PASTE:
        event.Enable(CanPasteProperty());
        break;
    case wxID_OBJECTSET_ADD_PROPERTY:
        event.Enable(CanAddProperty());
        break;
    case wxID_OBJECTSET_DELETE_PROPERTY:
        event.Enable(CanDeleteProperty());
        break;
    case wxID_OBJECTSET_VALUE_TEXT:
        // The text box is enabled only while a text property is selected, which keeps the user
        // from typing over a picture.
        event.Enable(IsStringProperty(GetSelectedPropertyIndex()));
        break;
    default:
        event.Skip();
    }
}

void wxVariantPropertyEditorWindow::OnListSelected(wxCommandEvent& event)
{
    if (m_suppress || s_handlingList)
        return;
    s_handlingList = true;
    ShowProperty(event.GetSelection());
    s_handlingList = false;
}

// Stores the whole text at each change, with no separate step to confirm it. The object is
// addressed by index and not by a pointer fetched earlier, because the change may first give the
// set its own copy of the object.
void wxVariantPropertyEditorWindow::OnTextChanged(wxCommandEvent& event)
{
    if (m_suppress || s_handlingText || !m_owner)
        return;
    const int property = GetSelectedPropertyIndex();
    // Only text values take the typed text: a picture must not turn into a string.
    if (!GetCurrentObject() || property < 0 || !IsStringProperty(property))
        return;
    s_handlingText = true;
    // The wrapper works directly on the owner's value and does not own it, so this temporary
    // leaves nothing to write back.
    wxObjectSetVariant(&m_owner->GetValue())
        .SetObjectPropertyStringAt(m_owner->GetSelection(), property, m_valueText->GetValue());
    m_owner->SetModified(true);
    s_handlingText = false;
}
