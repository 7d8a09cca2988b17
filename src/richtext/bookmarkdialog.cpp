/*
 * Lays out a name field with Remove, OK and Cancel buttons and turns the presses into return
 * codes. Construction runs Init, then Create, which makes the window and calls CreateControls;
 * after the default constructor the caller still has to call Create. The three member pointers are
 * null until CreateControls has run, and the accessors test them. OnOK reads the field through
 * GetBookmark, has the name checked by the bookmark name rules, and either lets the dialog close
 * or writes a repaired name back through SetBookmark.
 */
#include "richtext/bookmarkdialog.h"

#include "richtext/bookmarks.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextBookmarkDialog, wxDialog);

wxBEGIN_EVENT_TABLE(wxRichTextBookmarkDialog, wxDialog)
    EVT_BUTTON(wxRichTextBookmarkDialog::ID_REMOVE_BOOKMARK, wxRichTextBookmarkDialog::OnRemoveBookmark)
    EVT_BUTTON(wxID_OK, wxRichTextBookmarkDialog::OnOK)
wxEND_EVENT_TABLE()

wxRichTextBookmarkDialog::wxRichTextBookmarkDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                   const wxPoint& pos, const wxSize& size, long style)
{
    // The pointers have no initial values of their own, so they are cleared before anything can
    // read them.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void wxRichTextBookmarkDialog::Init()
{
    m_bookmarkCtrl = nullptr;
    m_buttonSizer = nullptr;
    m_removeButton = nullptr;
}

bool wxRichTextBookmarkDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    // Context help has to be requested before the window exists to take effect on Windows.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog"));
    CreateControls();
    // Fits the window to its controls and makes that the minimum, which overrides the size passed
    // in; centring has to wait for the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxRichTextBookmarkDialog::CreateControls()
{
    // Dialog units follow the dialog's font, so this conversion needs the window to be created
    // already.
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    auto* itemSizer = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(itemSizer, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, border);

    itemSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Bookmark:")), 0, wxLEFT | wxRIGHT | wxTOP, border);

    m_bookmarkCtrl = new wxTextCtrl(this, ID_BOOKMARK_TEXT, wxEmptyString, wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1), 0);
    m_bookmarkCtrl->SetToolTip(_("The bookmark name."));
    m_bookmarkCtrl->SetHelpText(_("The bookmark name."));
    itemSizer->Add(m_bookmarkCtrl, 0, wxEXPAND | wxALL, border);

    m_buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    itemSizer->Add(m_buttonSizer, 0, wxEXPAND, border);

    m_removeButton = new wxButton(this, ID_REMOVE_BOOKMARK, _("&Remove Bookmark"));
    m_removeButton->SetToolTip(_("Removes the bookmark."));
    m_removeButton->SetHelpText(_("Removes the bookmark."));
    m_buttonSizer->Add(m_removeButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);

    const wxSize spacer = ConvertDialogToPixels(wxSize(3, 3));
    // Proportion 1 hands the spare width to this spacer, which keeps OK and Cancel at the right
    // edge even while the Remove button is hidden.
    m_buttonSizer->Add(spacer.x, spacer.y, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, border);

    auto* standardButtons = new wxStdDialogButtonSizer;
    m_buttonSizer->Add(standardButtons, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    ok->SetToolTip(_("Confirms your changes."));
    ok->SetHelpText(_("Confirms your changes."));
    standardButtons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    cancel->SetToolTip(_("Cancels your changes."));
    cancel->SetHelpText(_("Cancels your changes."));
    standardButtons->AddButton(cancel);
    // Puts the buttons in the platform's usual order, so it has to follow the last AddButton.
    standardButtons->Realize();

    m_bookmarkCtrl->SetFocus();
}

void wxRichTextBookmarkDialog::SetBookmark(const wxString& name)
{
    if (m_bookmarkCtrl)
        m_bookmarkCtrl->SetValue(name);
}

wxString wxRichTextBookmarkDialog::GetBookmark() const
{
    return m_bookmarkCtrl ? m_bookmarkCtrl->GetValue() : wxString();
}

void wxRichTextBookmarkDialog::ShowRemoveButton(bool show)
{
    if (m_buttonSizer && m_removeButton)
    {
        m_buttonSizer->Show(m_removeButton, show, false);
        // Showing or hiding through the sizer moves nothing by itself; Layout gives the freed room
        // to the spacer.
        m_buttonSizer->Layout();
    }
}

wxBitmap wxRichTextBookmarkDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon wxRichTextBookmarkDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

void wxRichTextBookmarkDialog::OnRemoveBookmark(wxCommandEvent&)
{
    // Ends the modal loop; shown without one, the dialog is hidden keeping the same return code.
    SetReturnCode(ID_REMOVE_BOOKMARK);
    EndDialog(ID_REMOVE_BOOKMARK);
}

void wxRichTextBookmarkDialog::OnOK(wxCommandEvent& event)
{
    const wxString name = GetBookmark();
    // An empty name needs its own test, because IsValidBookmarkName finds no bad character in it
    // and accepts it.
    if (name.empty())
    {
        wxMessageBox(_("Sorry, the bookmark cannot be empty."), _("Invalid Bookmark"), wxOK | wxICON_EXCLAMATION,
                     this);
        // Returning without Skip keeps the base class from closing the dialog.
        return;
    }
    wxString message;
    if (IsValidBookmarkName(name, message))
    {
        // The standard handling closes the dialog; the code is also kept when it was shown without a loop.
        SetReturnCode(wxID_OK);
        event.Skip();
        return;
    }
    wxMessageBox(message + _("\n\nOnly alphanumeric characters, plus - and _ are allowed."), _("Invalid Bookmark"),
                 wxOK | wxICON_EXCLAMATION, this);
    wxString repaired = name;
    // "my page" comes back as "my_page". The dialog stays open, so the writer sees the change and
    // must press OK again.
    MakeValidBookmarkName(repaired);
    SetBookmark(repaired);
}
