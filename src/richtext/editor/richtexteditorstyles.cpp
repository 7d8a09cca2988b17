// Style sheets of the container: the copy in the control scaled to the control's font (the font-size offset),
// the style box, the style manager and browser, the font and size boxes following the text, and the shared
// list of installed font faces.
#include "richtext/editor/richtexteditorcontainer.h"

#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/settings.h>

namespace
{
// The list is created on first use and shared by all containers. References to it stay valid, and
// they see the new contents when FillFontFaceNames refills it.
wxArrayString& RichTextEditorStylesFontFaces()
{
    static wxArrayString faces;
    return faces;
}

// The font size of the named paragraph style (looked up through the sheet and the sheets after it), or 12.
int RichTextEditorStylesBaseSize(wxRichTextStyleSheet* sheet, const wxString& baseStyleName)
{
    // Falls back to 12 when no name is given, when the style is not found, or when the style sets
    // no font size.
    if (baseStyleName.empty())
        return 12;
    wxRichTextParagraphStyleDefinition* base = sheet->FindParagraphStyle(baseStyleName, true);
    if (base && base->GetStyle().HasFontSize())
        return base->GetStyle().GetFontSize();
    return 12;
}

constexpr long richTextEditorStylesDialogStyle = wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

} // namespace

// The style box is optional. It is given its control and sheet before UpdateStyles, which rebuilds
// the list from them.
void wxRichTextEditorContainerWindow::DoSetStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!m_styleBox)
        return;
    m_styleBox->SetRichTextCtrl(m_richTextCtrl);
    m_styleBox->SetStyleSheet(sheet);
    m_styleBox->UpdateStyles();
}

// Uses the control's default paragraph style as the base for the font-size offset, and applies no
// extra scale.
bool wxRichTextEditorContainerWindow::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!sheet || !m_richTextCtrl || !m_richTextCtrl->GetBuffer().GetStyleSheet())
        return false;
    DoApplyStyleSheet(sheet, m_richTextCtrl->GetDefaultParagraphStyleName(), 1.0);
    return true;
}

// Brings a document's sheet into the control in a fixed order: copy it, let the hook see the copy,
// scale the copy, restyle the text, then refresh the style box. Returns false, with nothing
// changed, if the control, the sheet or the control's own sheet is missing.
bool wxRichTextEditorContainerWindow::DoApplyStyleSheet(wxRichTextStyleSheet* sheet, const wxString& baseStyleName,
                                                        double scale)
{
    if (!m_richTextCtrl || !sheet)
        return false;
    wxRichTextStyleSheet* controlSheet = m_richTextCtrl->GetBuffer().GetStyleSheet();
    if (!controlSheet)
        return false;
    // The copy goes into the existing object, so the pointer held by the buffer stays valid. A
    // shared sheet is not copied onto itself.
    if (controlSheet != sheet)
        controlSheet->Copy(*sheet);
    // The hook runs before scaling, so styles it adds to the copy are scaled along with the rest.
    OnStyleSheetCopied(controlSheet);

    const int baseSize = RichTextEditorStylesBaseSize(sheet, baseStyleName);
    // With a control font of 10 points and a base style of 12, the offset is 10 - 12 = -2. The
    // base size is read from the document's sheet, so changes the hook makes to a separate copy do
    // not shift it.
    const int offset = m_richTextCtrl->GetFont().GetPointSize() - baseSize;
    // A control that shares the document's sheet must not scale it: the document's sizes are what it stores.
    if ((scale != 1.0 || offset != 0) && controlSheet != sheet)
        ScaleStyleSheet(controlSheet, scale, offset);

    // Restyling is not an edit by the user, so it is kept out of the undo history, and freezing
    // avoids repainting halfway. Both calls need their counterparts below, so no early return may
    // be placed in between.
    m_richTextCtrl->BeginSuppressUndo();
    m_richTextCtrl->Freeze();
    wxAutomaticStylesHelper(m_richTextCtrl).ApplyStyleSheet(controlSheet);
    m_fontSizeOffset = offset;
    m_richTextCtrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
    m_richTextCtrl->Thaw();
    m_richTextCtrl->EndSuppressUndo();
    ForgetSelectionAttributes();

    // The style box gets the document's sheet and not the scaled copy, so it works with the sizes
    // the document stores.
    DoSetStyleSheet(sheet);
    return true;
}

// Empty hook, called by DoApplyStyleSheet with the control's sheet after the copy and before any
// scaling.
void wxRichTextEditorContainerWindow::OnStyleSheetCopied(wxRichTextStyleSheet* WXUNUSED(sheet))
{
}

// Fills the basic style, which text falls back on wherever it has no attribute of its own, from
// the control's font and the system's text colour.
void wxRichTextEditorContainerWindow::SetDefaultBasicStyle(wxRichTextCtrl* ctrl, const wxString& paragraphStyleName)
{
    if (!ctrl)
        return;
    const wxFont font = ctrl->GetFont();
    wxRichTextAttr attr;
    attr.SetFontFaceName(font.GetFaceName());
    attr.SetFontPointSize(font.GetPointSize());
    attr.SetFontWeight(font.GetWeight());
    attr.SetFontStyle(font.GetStyle());
    attr.SetFontUnderlined(font.GetUnderlined());
    attr.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    attr.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    // Paragraph spacing is in tenths of a millimetre, so 10 leaves 1 mm after each paragraph.
    attr.SetParagraphSpacingAfter(10);
    attr.SetParagraphSpacingBefore(0);
    attr.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_NORMAL);
    // The flags name the effects that this style defines, and the value 0 turns them off. Without
    // the flags the effects would count as unspecified, not as off.
    attr.SetTextEffects(0);
    attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_SMALL_CAPITALS |
                            wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_SUPERSCRIPT |
                            wxTEXT_ATTR_EFFECT_SUBSCRIPT);
    if (!paragraphStyleName.empty())
        attr.SetParagraphStyleName(paragraphStyleName);
    ctrl->SetBasicStyle(attr);
}

// Edits the document's sheet itself, not the control's copy. No control is passed to the dialog,
// so it can create and edit styles but has no text to apply them to.
void wxRichTextEditorContainerWindow::ShowStyleManager()
{
    if (!CanEdit())
        return;
    wxRichTextStyleSheet* sheet = GetDocumentStyleSheet();
    if (!sheet)
        return;
    {
        wxRichTextStyleOrganiserDialog dialog(wxRICHTEXT_ORGANISER_CREATE_STYLES | wxRICHTEXT_ORGANISER_EDIT_STYLES,
                                              sheet, nullptr, GetTopLevelDialogParent(), wxID_ANY,
                                              _("Style Manager"), wxDefaultPosition, wxSize(400, 300),
                                              richTextEditorStylesDialogStyle);
        // The result is not used: the dialog has no OK and Cancel pair and changes the sheet as
        // the user works. The inner block destroys the dialog before the edited sheet is passed
        // on.
        dialog.ShowModal();
    }
    OnStyleSheetEdited(sheet);
    DoSetStyleSheet(sheet);
    m_richTextCtrl->SetFocus();
}

void wxRichTextEditorContainerWindow::OnStyleManager(wxCommandEvent& WXUNUSED(event))
{
    ShowStyleManager();
}

// Opens on the control's own sheet, and in a read-only pane too; there the user can look through
// the styles, but m_editable keeps the choice from being applied.
void wxRichTextEditorContainerWindow::OnStyleBrowser(wxCommandEvent& WXUNUSED(event))
{
    if (!m_richTextCtrl || !m_richTextCtrl->GetBuffer().GetStyleSheet())
        return;
    wxRichTextStyleOrganiserDialog dialog(wxRICHTEXT_ORGANISER_SHOW_ALL | wxRICHTEXT_ORGANISER_OK_CANCEL |
                                              wxRICHTEXT_ORGANISER_APPLY_STYLES,
                                          m_richTextCtrl->GetBuffer().GetStyleSheet(), m_richTextCtrl,
                                          GetTopLevelDialogParent(), wxID_ANY, _("Text Style"), wxDefaultPosition,
                                          wxSize(400, 300), richTextEditorStylesDialogStyle);
    if (dialog.ShowModal() == wxID_OK && m_editable && !dialog.GetSelectedStyle().empty())
        dialog.ApplyStyle(m_richTextCtrl);
    m_richTextCtrl->SetFocus();
}

// Update events arrive again and again, so the box is written only when its value differs. A face
// missing from the list is appended first, because SetStringSelection can select only an existing
// item. Without a common face the box is cleared, unless it has the focus and the user may be
// choosing there.
void wxRichTextEditorContainerWindow::OnUpdateFontBox(wxUpdateUIEvent& event)
{
    event.Enable(CanEdit() && m_fontBox);
    wxRichTextAttr attr;
    if (!m_fontBox || !GetSelectionAttributes(attr))
        return;
    if (attr.HasFontFaceName() && !attr.GetFontFaceName().empty())
    {
        const wxString& face = attr.GetFontFaceName();
        if (face != m_fontBox->GetValue())
        {
            if (m_fontBox->FindString(face, true) == wxNOT_FOUND)
                m_fontBox->Append(face);
            m_fontBox->SetStringSelection(face);
        }
    }
    else if (wxWindow::FindFocus() != m_fontBox)
        m_fontBox->SetSelection(wxNOT_FOUND);
}

void wxRichTextEditorContainerWindow::OnUpdateSizeBox(wxUpdateUIEvent& event)
{
    event.Enable(CanEdit() && m_sizeBox);
    wxRichTextAttr attr;
    if (!m_sizeBox || !GetSelectionAttributes(attr))
        return;
    if (attr.HasFontSize())
    {
        // Takes the offset back out, so the box shows the document's size: with an offset of -2,
        // text at 10 points in the control reads 10 - (-2) = 12.
        const wxString text = wxString::Format(wxS("%d"), attr.GetFontSize() - m_fontSizeOffset);
        if (text != m_sizeBox->GetValue())
            m_sizeBox->SetValue(text);
    }
    else if (wxWindow::FindFocus() != m_sizeBox)
        m_sizeBox->SetSelection(wxNOT_FOUND);
}

// Enumerating fonts is done once and the result is reused; force refills the list, for example
// after fonts were installed. A list that came out empty is tried again on the next call.
bool wxRichTextEditorContainerWindow::FillFontFaceNames(bool force)
{
    wxArrayString& faces = RichTextEditorStylesFontFaces();
    if (!force && !faces.empty())
        return true;
    faces.clear();
    const wxArrayString installed = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
    // On Windows, names starting with @ are the rotated variants for vertical writing and would
    // only duplicate the normal faces.
    for (const wxString& face : installed)
        if (!face.StartsWith(wxS("@")))
            faces.Add(face);
    faces.Sort();
    return true;
}

// Does not fill the list itself; it is empty until FillFontFaceNames has run.
const wxArrayString& wxRichTextEditorContainerWindow::GetFontFaceNames()
{
    return RichTextEditorStylesFontFaces();
}
