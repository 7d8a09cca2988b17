/*
 * Carries a font size both ways between a combo box and the rich-text control of the container
 * around it. A choice or Return leads to ApplyText, which parses the text, may switch the list to
 * the other unit and then styles the selection or the default style. UpdateFromContainer goes the
 * other way and writes the selection's size into the box. The current unit decides both which
 * entries are listed and whether a size is applied at all.
 */
#include "richtext/editor/richtextfontsizebox.h"

#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"

#include <wx/time.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextFontSizeComboBox, wxComboBox);

wxBEGIN_EVENT_TABLE(wxRichTextFontSizeComboBox, wxComboBox)
    EVT_COMBOBOX(wxID_ANY, wxRichTextFontSizeComboBox::OnChoice)
    EVT_TEXT_ENTER(wxID_ANY, wxRichTextFontSizeComboBox::OnEnter)
wxEND_EVENT_TABLE()

wxRichTextFontSizeComboBox::wxRichTextFontSizeComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                       const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool wxRichTextFontSizeComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                        long style)
{
    if (!wxComboBox::Create(parent, id, wxEmptyString, pos, size, 0, nullptr, style, wxDefaultValidator,
                            wxS("comboBox")))
        return false;
    FillChoices();
    return true;
}

void wxRichTextFontSizeComboBox::FillChoices()
{
    // Changing the entries and text may raise events on some platforms; OnChoice ignores them
    // while this is set.
    m_updating = true;
    // Clear also empties the text field, so the text is saved here and put back after the refill.
    const wxString text = GetValue();
    wxArrayString choices;
    if (m_unit == wxRICHTEXT_FONT_SIZE_UNIT_PIXELS)
        for (int size = 10; size <= 200; size += 10)
            choices.Add(wxString::Format(wxS("%dpx"), size));
    else
        for (int size = 5; size <= 30; ++size)
            choices.Add(wxString::Format(wxS("%dpt"), size));
    Freeze();
    Clear();
    Append(choices);
    Thaw();
    SetValue(text);
    m_updating = false;
}

// "12pt" gives 12 and points, "14" gives 14 and no unit, "10.5pt" gives 10 as the digits end at
// the point. "abc" gives 0 but still returns true, so callers must check the size.
bool wxRichTextFontSizeComboBox::ParseSize(const wxString& text, int& size, int& unit)
{
    if (text.empty())
        return false;
    size = 0;
    for (wxUniChar c : text)
    {
        if (c < '0' || c > '9')
            break;
        size = size * 10 + int(c.GetValue() - '0');
        // Stops before the int can overflow: "9999999" ends at 999999, after six digits.
        if (size > 100000)
            break;
    }
    const wxString lower = text.Lower();
    if (lower.Contains(wxS("pt")))
        unit = wxRICHTEXT_FONT_SIZE_UNIT_POINTS;
    else if (lower.Contains(wxS("px")))
        unit = wxRICHTEXT_FONT_SIZE_UNIT_PIXELS;
    else
        unit = wxRICHTEXT_FONT_SIZE_UNIT_NONE;
    return true;
}

void wxRichTextFontSizeComboBox::SetUnit(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    FillChoices();
}

wxRichTextEditorContainerWindow* wxRichTextFontSizeComboBox::GetContainer() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (auto* container = dynamic_cast<wxRichTextEditorContainerWindow*>(window))
            return container;
    return nullptr;
}

void wxRichTextFontSizeComboBox::ApplyText(const wxString& text)
{
    int size = 0;
    int unit = wxRICHTEXT_FONT_SIZE_UNIT_NONE;
    if (!ParseSize(text, size, unit))
        return;
    // A bare number keeps the current unit. "20px" typed in a points list switches the list to
    // pixels, and the test below then stops before anything is applied.
    if (unit != wxRICHTEXT_FONT_SIZE_UNIT_NONE && unit != m_unit)
        SetUnit(unit);
    wxRichTextEditorContainerWindow* container = GetContainer();
    if (size <= 0 || m_unit != wxRICHTEXT_FONT_SIZE_UNIT_POINTS || !container || !container->GetRichTextCtrl())
        return;
    wxRichTextAttr attr;
    // The offset added here is taken off again in UpdateFromContainer: with an offset of 2, "12pt"
    // is stored as 14 and shown as 12.
    attr.SetFontPointSize(size + container->GetFontSizeOffset());
    if (container->GetRichTextCtrl()->HasSelection())
        container->ApplyStyleToSelection(attr, false, false);
    else
        container->SetAndShowDefaultStyle(attr);
}

void wxRichTextFontSizeComboBox::OnChoice(wxCommandEvent& WXUNUSED(event))
{
    if (!m_updating)
        ApplyText(GetValue());
}

void wxRichTextFontSizeComboBox::OnEnter(wxCommandEvent& WXUNUSED(event))
{
    // Return ends the pause, so the next update may follow the caret at once.
    m_lastUpdateTime = 0;
    ApplyText(GetValue());
    if (wxRichTextEditorContainerWindow* container = GetContainer())
        if (container->GetRichTextCtrl())
            container->GetRichTextCtrl()->SetFocus();
}

void wxRichTextFontSizeComboBox::RecordUpdateTime()
{
    m_lastUpdateTime = GetCurrentTime();
}

long wxRichTextFontSizeComboBox::GetCurrentTime() const
{
    return long(wxGetLocalTime());
}

void wxRichTextFontSizeComboBox::UpdateFromContainer(wxUpdateUIEvent& event)
{
    // With 100 recorded, an update at 102 is dropped and one at 103 goes through. A dropped update
    // leaves the enabled state alone too.
    if (m_lastUpdateTime != 0 && GetCurrentTime() - m_lastUpdateTime < 3)
        return;
    wxRichTextEditorContainerWindow* container = GetContainer();
    event.Enable(container && container->IsEditable() && container->GetRichTextCtrl());
    wxRichTextAttr attr;
    if (!container || !container->GetSelectionAttributes(attr))
        return;
    // A selection without one common size has no font size here, and the box is emptied unless it
    // has the focus.
    if (attr.HasFontSize())
    {
        if (m_unit != wxRICHTEXT_FONT_SIZE_UNIT_POINTS)
            SetUnit(wxRICHTEXT_FONT_SIZE_UNIT_POINTS);
        const wxString text = wxString::Format(wxS("%dpt"), attr.GetFontSize() - container->GetFontSizeOffset());
        // Setting an unchanged text at every update could disturb the cursor in the field.
        if (text != GetValue())
            SetValue(text);
    }
    else if (wxWindow::FindFocus() != this)
        SetValue(wxEmptyString);
}
