// The font and formatting dialogs of the editors, both built on wxWidgets' rich-text formatting dialog.
//
// wxRichTextFontDialog has a standard font dialog's interface (font data in, font data out) and shows the
// formatting dialog's Font page; cancelling leaves the font data as it was.
// wxRichTextFormattingDialogEx is the formatting dialog the editor pane opens for paragraphs: it behaves as
// its base, and applies through the control's SetStyleEx, so a wxRichTextCtrlEx stores the result as
// automatic styles.
#pragma once

#include <wx/fontdlg.h>
#include <wx/richtext/richtextformatdlg.h>

class wxRichTextFontDialog : public wxFontDialogBase
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextFontDialog);

public:
    wxRichTextFontDialog();
    wxRichTextFontDialog(wxWindow* parent, const wxFontData& data);

    void SetTitle(const wxString& title) override { m_title = title; }
    wxString GetTitle() const override { return m_title; }
    // wxID_OK with the chosen font and colour in the font data, or wxID_CANCEL.
    int ShowModal() override;

private:
    wxString m_title;
};

class wxRichTextFormattingDialogEx : public wxRichTextFormattingDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextFormattingDialogEx);

public:
    wxRichTextFormattingDialogEx() = default;
    wxRichTextFormattingDialogEx(long flags, wxWindow* parent, const wxString& title = _("Formatting"),
                                 wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                 const wxSize& size = wxDefaultSize,
                                 long style = wxDEFAULT_DIALOG_STYLE)
        : wxRichTextFormattingDialog(flags, parent, title, id, pos, size, style)
    {
    }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    bool GetStyle(wxRichTextCtrl* ctrl, const wxRichTextRange& range) override;
    bool ApplyStyle(wxRichTextCtrl* ctrl, const wxRichTextRange& range,
                    int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE) override;
};
