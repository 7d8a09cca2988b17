/*
 * Adapts the rich-text formatting dialog to two uses. The font dialog turns font data into text
 * attributes, runs the formatting dialog on them and turns the result back. The other dialog
 * copies attributes from a style definition, if it has one, and writes them back when the data is
 * taken from the window.
 */
#include "richtext/editor/richtextformatdialogs.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextFontDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextFormattingDialogEx, wxRichTextFormattingDialog);

wxRichTextFontDialog::wxRichTextFontDialog() : m_title(_("Font"))
{
}

wxRichTextFontDialog::wxRichTextFontDialog(wxWindow* parent, const wxFontData& data)
    : wxFontDialogBase(parent, data), m_title(_("Font"))
{
}

int wxRichTextFontDialog::ShowModal()
{
    wxRichTextAttr attr;
    const wxFont initial = m_fontData.GetInitialFont();
    // An invalid font or colour is left out of the attributes, so the page starts without a value
    // for it.
    if (initial.IsOk())
        attr.SetFont(initial, wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_SIZE | wxTEXT_ATTR_FONT_WEIGHT |
                                  wxTEXT_ATTR_FONT_ITALIC | wxTEXT_ATTR_FONT_UNDERLINE);
    if (m_fontData.GetColour().IsOk())
        attr.SetTextColour(m_fontData.GetColour());

    wxRichTextFormattingDialog dialog(wxRICHTEXT_FORMAT_FONT, GetParent(), GetTitle(), wxID_ANY,
                                      wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    dialog.SetAttributes(attr);
    if (dialog.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    // Refers to data inside the dialog, so it must be read before the dialog goes out of scope.
    const wxRichTextAttr& chosen = dialog.GetAttributes();
    m_fontData.SetChosenFont(chosen.GetFont());
    m_fontData.SetColour(chosen.GetTextColour());
    return wxID_OK;
}

bool wxRichTextFormattingDialogEx::TransferDataToWindow()
{
    if (m_styleDefinition)
        m_attributes = wxRichTextAttr(m_styleDefinition->GetStyle());
    return wxDialog::TransferDataToWindow();
}

bool wxRichTextFormattingDialogEx::TransferDataFromWindow()
{
    // If a page refuses its data, the definition stays unchanged.
    if (!wxDialog::TransferDataFromWindow())
        return false;
    if (m_styleDefinition)
        m_styleDefinition->GetStyle() = m_attributes;
    return true;
}

bool wxRichTextFormattingDialogEx::GetStyle(wxRichTextCtrl* ctrl, const wxRichTextRange& range)
{
    return wxRichTextFormattingDialog::GetStyle(ctrl, range);
}

bool wxRichTextFormattingDialogEx::ApplyStyle(wxRichTextCtrl* ctrl, const wxRichTextRange& range, int flags)
{
    // A null control gives false instead of a call.
    return ctrl && ctrl->SetStyleEx(range, m_attributes, flags);
}
