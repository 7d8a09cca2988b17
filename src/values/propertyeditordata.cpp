/*
 * Supplies the default behaviour behind a property editor: lookups and counts go to m_properties,
 * and the overridable hooks answer neutrally. EditProperty picks a modal dialog by the property's
 * editor kind, feeds it the current value as text and hands a confirmed result back as a string
 * variant in newValue. It does not store that value in the property, which is left to the caller.
 * Long texts go through wxUnescapeLineBreaks into wxMultiLineTextEditor and return through
 * wxEscapeLineBreaks, so the value stays on one line.
 */
#include "values/propertyeditordata.h"

#include "foundation/files/paths.h"
#include "foundation/text/fontcolour.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valgen.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxPropertyEditorData, wxEvtHandler);

wxString wxEscapeLineBreaks(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar ch : text)
    {
        if (ch == '\n' || ch == '\r')
            result += wxS("\\n");
        else
            result += ch;
    }
    return result;
}

wxString wxUnescapeLineBreaks(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        auto next = it + 1;
        // The end test must come before the dereference; a text that ends in a backslash keeps it
        // as an ordinary character.
        if (*it == '\\' && next != text.end() && *next == 'n')
        {
            result += '\n';
            // Moves onto the 'n', which the loop's own step then passes, so the four characters a,
            // backslash, n, b give three: a, line feed, b.
            it = next;
        }
        else
            result += *it;
    }
    return result;
}

wxString wxMapStringByIndex(const wxString& text, const wxArrayString& translated, const wxArrayString& original)
{
    const int index = translated.Index(text, true);
    // The arrays may differ in length, so a match past the end of original returns the text
    // unchanged: index 2 with two originals takes this path.
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= original.size())
        return text;
    return original[index];
}

wxPropertyEditorData::~wxPropertyEditorData()
{
    m_properties.Clear();
}

bool wxPropertyEditorData::PropertyChanging(wbProperty*, const wxVariant&, const wxVariant&)
{
    return true;
}

wbProperty* wxPropertyEditorData::GetNthProperty(int index)
{
    return m_properties.GetNthProperty(index);
}

bool wxPropertyEditorData::IsPropertyEnabled(wbProperty*)
{
    return true;
}

bool wxPropertyEditorData::HasEditButton(wbProperty* property)
{
    if (!property)
        return false;
    const wxString& kind = property->GetEditorKind();
    return kind != wxS("choice") && kind != wxS("editablechoice");
}

namespace
{
// RRGGBB exactly, with nothing that a number parser would let pass besides the six digits.
bool ReadHexColour(const wxString& text, wxColour& colour)
{
    // Six digits also bound value to 24 bits, so the sum below cannot overflow. On every false
    // return colour is left untouched.
    if (text.length() != 6)
        return false;
    unsigned long value = 0;
    for (wxUniChar ch : text)
    {
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    // The first pair of digits is red: "1A2B3C" gives 0x1A2B3C, which splits into 26, 43 and 60.
    colour.Set((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}
} // namespace

bool wxPropertyEditorData::EditProperty(wxWindow* parent, wbProperty* property, const wxVariant& currentValue,
                                        wxVariant& newValue)
{
    if (!property)
        return false;
    wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
    const wxString& kind = property->GetEditorKind();
    const wxString current = currentValue.IsNull() ? wxString() : currentValue.MakeString();

    if (kind == wxS("multiline") || kind == wxS("multilinechoice") || kind == wxS("stringlist"))
    {
        wxMultiLineTextEditor dialog(owner, wxID_ANY, _("Edit Text Property"),
                                     wxString::Format(_("Edit %s:"), property->GetLabel()),
                                     wxUnescapeLineBreaks(current), wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The new variant takes over the name of currentValue, because a variant built from text
        // alone has none.
        newValue = wxVariant(wxEscapeLineBreaks(dialog.GetText()), currentValue.GetName());
        return true;
    }
    if (kind == wxS("filename") || kind == wxS("editablechoicefilename"))
    {
        // Only the last part of the current value is proposed as the name: "docs/a.txt" offers
        // "a.txt".
        wxFileDialog dialog(owner, _("Choose a filename"), qmChooserStartFolder(),
                            wxFileName(current).GetFullName(), wxS("*.*"), wxFD_OPEN, wxDefaultPosition,
                            wxDefaultSize, wxS("filedlg"));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        newValue = wxVariant(dialog.GetPath(), currentValue.GetName());
        return true;
    }
    if (kind == wxS("path"))
    {
        wxDirDialog dialog(owner, _("Choose a path"), qmChooserStartFolder(current),
                           wxDD_DEFAULT_STYLE | wxRESIZE_BORDER, wxDefaultPosition, wxDefaultSize,
                           wxS("wxDirCtrl"));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        newValue = wxVariant(dialog.GetPath(), currentValue.GetName());
        return true;
    }
    if (kind == wxS("colour"))
    {
        wxColourData data;
        data.SetChooseFull(true);
        wxColour initial;
        // Text that is not six hex digits sets no colour here, so the dialog opens with its own
        // default selection.
        if (ReadHexColour(current, initial))
            data.SetColour(initial);
        wxColourDialog dialog(owner, &data);
        dialog.SetTitle(_("Please choose a colour"));
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxColour chosen = dialog.GetColourData().GetColour();
        if (!chosen.IsOk())
            return false;
        // Two uppercase digits per channel, a form ReadHexColour accepts: 26, 43 and 60 become
        // "1A2B3C". Alpha is not kept.
        newValue = wxVariant(wxString::Format(wxS("%02X%02X%02X"), chosen.Red(), chosen.Green(), chosen.Blue()),
                             currentValue.GetName());
        return true;
    }
    if (kind == wxS("font"))
    {
        // The system font is the starting point, and the result of wxDescriptionToFont is ignored,
        // so an empty or unreadable description does not stop the user from choosing a font.
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        wxDescriptionToFont(current, font);
        wxFontData data;
        data.SetInitialFont(font);
        wxFontDialog dialog(owner, data);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        const wxFont chosen = dialog.GetFontData().GetChosenFont();
        wxString description;
        // A font that cannot be written as text counts as no edit, since newValue could not carry
        // it.
        if (!chosen.IsOk() || !wxFontToDescription(chosen, description))
            return false;
        newValue = wxVariant(description, currentValue.GetName());
        return true;
    }
    return false;
}

wxString wxPropertyEditorData::GetPropertyToEdit()
{
    return wxString();
}

int wxPropertyEditorData::GetPropertyCount()
{
    return static_cast<int>(m_properties.GetCount());
}

bool wxPropertyEditorData::GetImageNames(wxArrayString&)
{
    return false;
}

void wxPropertyEditorData::PropertiesChanged() {}

wbProperty* wxPropertyEditorData::FindProperty(const wxString& name)
{
    return m_properties.FindProperty(name);
}

wbProperty* wxPropertyEditorData::FindPropertyByLabel(const wxString& label)
{
    return m_properties.FindPropertyByLabel(label);
}

wxColour wxPropertyEditorData::GetPropertyColour(const wxString&)
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

wxArrayString wxPropertyEditorData::GetChoices(wbProperty* property)
{
    return property ? property->GetChoices() : wxArrayString();
}

int wxPropertyEditorData::GetPropertyIndex(const wbProperty* property) const
{
    int index = 0;
    for (auto node = m_properties.GetList().GetFirst(); node; node = node->GetNext(), ++index)
        if (node->GetData() == property)
            return index;
    return -1;
}

// ---------------------------------------------------------------------------------------------------------

wxMultiLineTextEditor::wxMultiLineTextEditor(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxString& caption, const wxString& text, const wxPoint& pos,
                                             const wxSize& size, long style)
    : m_text(text)
{
    // m_text is already set by the initialiser, before the controls bind to it. Centring comes
    // last because CreateControls fits the dialog to its final size.
    wxDialog::Create(parent, id, title, pos, size, style, wxS("dialog"));
    CreateControls(caption);
    Centre(wxBOTH);
}

void wxMultiLineTextEditor::CreateControls(const wxString& caption)
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    wxStaticText* label = new wxStaticText(this, wxID_STATIC, caption, wxDefaultPosition, wxDefaultSize, 0,
                                           wxS("staticText"));
    inner->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    // The control starts empty: the validator holds a pointer to m_text, fills the control when
    // the dialog is initialised and writes back when OK is accepted. After Cancel m_text therefore
    // still has the original text.
    wxTextCtrl* text = new qmMultiLineTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(330, 180),
                                      wxTE_MULTILINE | wxTE_RICH, wxGenericValidator(&m_text), wxS("text"));
    inner->Add(text, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxEXPAND);
    buttons->Add(5, 5, 1);
    // wxDialog handles the two standard identifiers itself; OK runs the validator before ShowModal
    // returns wxID_OK, the result EditProperty tests.
    wxButton* ok = new wxButton(this, wxID_OK, _("&OK"));
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ok->SetDefault();

    text->SetFocus();
    // Must follow the creation of all controls, as the fit measures them. It also sets the minimum
    // size, so that shrinking the dialog cannot hide them.
    SetSizerAndFit(outer);
}
