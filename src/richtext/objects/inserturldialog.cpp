/*
 * Asks for a link target, a web address or a local file, and optionally for a character style to
 * give the link. Create builds the controls once from the extra style flags, the address and the
 * style sheet held at that moment, so these are set first. While the dialog is open the address
 * lives in the text control, whereas the style choice and the check box reach their members
 * through validators. The dialog changes no document: ShowModal's result tells the caller whether
 * to apply, remove or open the link.
 */
#include "richtext/objects/inserturldialog.h"

#include "foundation/files/paths.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxInsertURLDialog, wxDialog);

// OK and Cancel need no entries, as wxDialog handles them itself: OK validates and transfers the
// controls to the members before closing.
wxBEGIN_EVENT_TABLE(wxInsertURLDialog, wxDialog)
    EVT_BUTTON(wxInsertURLDialog::ID_INSERT_URL_BROWSE, wxInsertURLDialog::OnBrowse)
    EVT_BUTTON(wxInsertURLDialog::wxINSERT_URL_REMOVE, wxInsertURLDialog::OnRemove)
    EVT_BUTTON(wxInsertURLDialog::wxINSERT_URL_OPEN, wxInsertURLDialog::OnOpen)
    EVT_UPDATE_UI(wxInsertURLDialog::wxINSERT_URL_REMOVE, wxInsertURLDialog::OnUpdateRemove)
    EVT_UPDATE_UI(wxInsertURLDialog::wxINSERT_URL_OPEN, wxInsertURLDialog::OnUpdateOpen)
wxEND_EVENT_TABLE()

wxInsertURLDialog::wxInsertURLDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // Creates the window at once, leaving no chance to set the wxINSERT_URL_SHOW_ flags first; a
    // caller wanting those parts uses the default constructor, then SetExtraStyle, then Create.
    Create(parent, id, caption, pos, size, style);
}

bool wxInsertURLDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Added to the present flags rather than replacing them, because CreateControls still has to
    // find the caller's wxINSERT_URL_SHOW_ bits. Set before the window exists, since the context
    // help style affects its creation.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog")))
        return false;
    CreateControls();
    // Done after CreateControls has hidden the unwanted parts, so that the minimum size counts
    // only what is shown.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxInsertURLDialog::CreateControls()
{
    const long extraStyle = GetExtraStyle();
    // Dialog units follow the font size, which keeps the spacing in proportion to the text.
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    const int smallBorder = ConvertDialogToPixels(wxSize(2, 0)).x;

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_mainSizer, 1, wxEXPAND | wxALL, border);

    auto* heading = new wxStaticText(this, wxID_STATIC, _("Insert Link"));
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    m_mainSizer->Add(heading, 0, wxALL, border);
    // A hidden window gets no room from its sizer, so the heading leaves no gap.
    heading->Show(false);

    m_mainSizer->Add(new wxStaticText(this, wxID_STATIC,
                                      _("Type a web address or browse for a file on a local disk.")),
                     0, wxALL, border);
    m_mainSizer->Add(ConvertDialogToPixels(wxSize(3, 3)).x, ConvertDialogToPixels(wxSize(3, 3)).y, 0,
                     wxALIGN_CENTER_HORIZONTAL);
    m_mainSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Address:")), 0, wxLEFT | wxRIGHT | wxTOP, border);
    m_addressCtrl = new wxTextCtrl(this, ID_INSERT_URL_ADDRESS, _("http://"), wxDefaultPosition,
                                   wxSize(ConvertDialogToPixels(wxSize(267, -1)).x, -1));
    m_addressCtrl->SetHelpText(_("The web address or file name."));
    m_mainSizer->Add(m_addressCtrl, 0, wxEXPAND | wxALL, border);

    m_styleRowSizer = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(m_styleRowSizer, 0);
    auto* styleGroup = new wxBoxSizer(wxVERTICAL);
    m_styleRowSizer->Add(styleGroup, 0, wxALIGN_CENTER_VERTICAL);
    styleGroup->Add(5, 5, 0);
    styleGroup->Add(new wxStaticText(this, wxID_STATIC, _("&Style to apply:")), 0, wxLEFT | wxRIGHT | wxTOP,
                    border);
    auto* stylePair = new wxBoxSizer(wxHORIZONTAL);
    styleGroup->Add(stylePair, 0, wxALIGN_CENTER_HORIZONTAL);
    m_styleCtrl = new wxComboBox(this, ID_INSERT_URL_STYLE, wxEmptyString, wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(147, -1)).x, -1), 0, nullptr, wxCB_READONLY);
    m_styleCtrl->SetHelpText(_("The style to apply to the link."));
    stylePair->Add(m_styleCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    auto* alwaysUse = new wxCheckBox(this, ID_INSERT_URL_ALWAYS_USE, _("Always &use"));
    alwaysUse->SetValue(false);
    alwaysUse->SetHelpText(_("Check to always use this style."));
    stylePair->Add(alwaysUse, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    m_mainSizer->AddStretchSpacer();
    m_mainSizer->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                     wxEXPAND | wxALL, border);

    m_buttonRowSizer = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(m_buttonRowSizer, 0, wxEXPAND);
    auto* browse = new wxButton(this, ID_INSERT_URL_BROWSE, _("&Browse for File..."));
    browse->SetHelpText(_("Click to browse for a local file."));
    m_buttonRowSizer->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, smallBorder);
    m_removeButton = new wxButton(this, wxINSERT_URL_REMOVE, _("&Remove"));
    m_removeButton->SetHelpText(_("Removes the URL."));
    m_buttonRowSizer->Add(m_removeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, smallBorder);
    m_openButton = new wxButton(this, wxINSERT_URL_OPEN, _("&Open"));
    m_openButton->SetHelpText(_("Opens the URL."));
    m_buttonRowSizer->Add(m_openButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, smallBorder);
    m_buttonRowSizer->AddStretchSpacer();
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    ok->SetHelpText(_("Confirms your changes."));
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    cancel->SetHelpText(_("Cancels your changes."));
    buttons->AddButton(cancel);
    buttons->Realize();
    m_buttonRowSizer->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, smallBorder);

    // The validators keep pointers to the members, which are copied to the controls when the
    // dialog is initialised and back on OK. The list can therefore be filled further down, as long
    // as that happens before the dialog is shown.
    m_styleCtrl->SetValidator(wxGenericValidator(&m_styleName));
    alwaysUse->SetValidator(wxGenericValidator(&m_alwaysUse));

    if (!m_url.empty())
        m_addressCtrl->SetValue(m_url);
    // Optional parts are always created and then hidden, so their member pointers are valid
    // whichever flags are set.
    if (!(extraStyle & wxINSERT_URL_SHOW_REMOVE))
        m_buttonRowSizer->Hide(m_removeButton);
    if (!(extraStyle & wxINSERT_URL_SHOW_OPEN))
        m_buttonRowSizer->Hide(m_openButton);
    if (extraStyle & wxINSERT_URL_SHOW_STYLE)
    {
        // Without a style sheet the row still appears, but with an empty list.
        if (m_styleSheet)
        {
            wxArrayString names;
            // The two fixed entries come first, so character style i sits at index i + 2: three
            // styles give five entries, the first style at 2. They are not translated, and
            // m_styleName receives the chosen text itself, so code reading it must tell them from
            // real style names.
            names.Add(wxS("(none)"));
            names.Add(wxS("(existing)"));
            for (size_t i = 0; i < m_styleSheet->GetCharacterStyleCount(); ++i)
                names.Add(m_styleSheet->GetCharacterStyle(i)->GetName());
            m_styleCtrl->Freeze();
            m_styleCtrl->Set(names);
            m_styleCtrl->Thaw();
        }
    }
    else
        m_mainSizer->Hide(m_styleRowSizer, true);
    m_addressCtrl->SetFocus();
}

void wxInsertURLDialog::SetURL(const wxString& url)
{
    m_url = url;
    if (m_addressCtrl)
        m_addressCtrl->SetValue(url);
}

wxString wxInsertURLDialog::GetURL() const
{
    // Typing and browsing change only the control, so m_url may be out of date once the control
    // exists.
    return m_addressCtrl ? m_addressCtrl->GetValue() : m_url;
}

void wxInsertURLDialog::GetBrowseStart(const wxString& text, wxString& folder, wxString& file)
{
    folder.clear();
    file.clear();
    if (text.empty() || text.Left(4) == wxS("http") || text.Left(3) == wxS("www"))
        return;
    const wxFileName name(text);
    folder = name.GetPath();
    file = name.GetFullName();
}

void wxInsertURLDialog::OnBrowse(wxCommandEvent& WXUNUSED(event))
{
    wxString folder, file;
    GetBrowseStart(m_addressCtrl->GetValue(), folder, file);
    // GTK hides names without a dot behind "*.*"; the label stays, the pattern matches every name.
    wxFileDialog dialog(this, _("Choose File"), qmChooserStartFolder(folder), file, _("All Files (*.*)") + wxS("|") +
                        wxFileSelectorDefaultWildcardStr, wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                        wxDefaultSize, wxS("filedlg"));
    // Cancelling the chooser leaves the typed address as it was.
    if (dialog.ShowModal() == wxID_OK)
        m_addressCtrl->SetValue(dialog.GetPath());
}

void wxInsertURLDialog::OnRemove(wxCommandEvent& WXUNUSED(event))
{
    // Ends with the button's own id, which ShowModal returns to the caller. Unlike OK, this runs
    // no validators, so m_styleName and m_alwaysUse keep their earlier values.
    EndModal(wxINSERT_URL_REMOVE);
}

void wxInsertURLDialog::OnOpen(wxCommandEvent& WXUNUSED(event))
{
    // The caller opens the address; GetURL still returns the edited text, since it reads the
    // control.
    EndModal(wxINSERT_URL_OPEN);
}

void wxInsertURLDialog::OnUpdateRemove(wxUpdateUIEvent& event)
{
    // Sets no state, so the button's enabling is left to other handlers.
    event.Skip();
}

void wxInsertURLDialog::OnUpdateOpen(wxUpdateUIEvent& event)
{
    event.Skip();
}
