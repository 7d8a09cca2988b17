/*
 * Shows a form for editing one desktop tool and writes the result straight into the caller's
 * object. Create keeps the tool pointer, builds the controls and ties five of them to the tool's
 * fields through validators, which copy the fields in when the dialog is initialised and back when
 * OK is pressed. The browse buttons change only the text entries, so a chosen path reaches the
 * tool with that same transfer. The dialog does not own the tool, which must outlive it.
 */
#include "desktop/toolpropertiesdialog.h"
#include "foundation/files/paths.h"
#include "toolhost/windowhelpers.h"

#include "desktop/tool.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "toolhost/applicationservices.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "foundation/ui/labelfont.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmToolPropertiesDialog, wxDialog);

// Cancel has no entry because wxDialog closes on it by itself. OK is caught here first, so that
// the dialog can stay open when something is missing.
wxBEGIN_EVENT_TABLE(qmToolPropertiesDialog, wxDialog)
    EVT_BUTTON(qmToolPropertiesDialog::ID_BROWSE_LOCATION, qmToolPropertiesDialog::OnBrowseLocation)
    EVT_BUTTON(qmToolPropertiesDialog::ID_BROWSE_ICON, qmToolPropertiesDialog::OnBrowseIcon)
    EVT_BUTTON(wxID_OK, qmToolPropertiesDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmToolPropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
const int kToolPropertiesHelpTopic = 1035;

// A text entry with a "&Browse..." button beside it, the entry taking the row's spare width.
wxTextCtrl* AddToolPropertiesBrowseRow(wxWindow* parent, wxSizer* column, int entryId, const wxString& entryHelp,
                                       int buttonId, const wxString& buttonHelp)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, 5);
    auto* entry = new wxTextCtrl(parent, entryId);
    qmSetControlHelp(entry, entryHelp);
    row->Add(entry, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(parent, buttonId, _("&Browse..."));
    qmSetControlHelp(browse, buttonHelp);
    row->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Only the entry is returned, for the caller to bind and read; the button is reached through
    // its id in the event table.
    return entry;
}

void ShowToolPropertiesProblem(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _("Tool Properties"), wxOK | wxICON_INFORMATION, parent);
}
} // namespace

qmToolPropertiesDialog::qmToolPropertiesDialog(qmTool* tool, wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(tool, parent, id, caption, pos, size, style);
}

bool qmToolPropertiesDialog::Create(qmTool* tool, wxWindow* parent, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    // Must be set before CreateControls, which binds the controls to this tool's fields.
    m_tool = tool;
    m_titleCtrl = m_locationCtrl = m_descriptionCtrl = m_iconCtrl = nullptr;
    m_showCtrl = nullptr;
    // The extra styles go in before wxDialog::Create because the context help button is decided
    // when the window is made. Blocking events keeps the dialog's command events from travelling
    // on to the parent window's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    // Fits the dialog to its controls and makes that its smallest size. Centring comes afterwards
    // because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmToolPropertiesDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);

    auto* heading = new wxStaticText(this, wxID_STATIC, _("Tool Properties"));
    wxFont headingFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    headingFont.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, headingFont);
    column->Add(heading, 0, wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Title:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_titleCtrl = new wxTextCtrl(this, ID_TITLE);
    qmSetControlHelp(m_titleCtrl, _("Give the tool a helpful, unique title."));
    column->Add(m_titleCtrl, 0, wxEXPAND | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Location:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_locationCtrl = AddToolPropertiesBrowseRow(this, column, ID_LOCATION, _("The location of the application."),
                                                ID_BROWSE_LOCATION, _("Click to browse for an application."));

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Description:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The 400 by 70 size serves as the entry's minimum in the sizer. It is the only item in the
    // column with a proportion above 0, so it takes the extra height when the dialog grows.
    m_descriptionCtrl = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(400, 70),
                                       wxTE_MULTILINE | wxTE_RICH2);
    qmSetControlHelp(m_descriptionCtrl, _("A description, optionally with HTML tags."));
    column->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Icon:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_iconCtrl = AddToolPropertiesBrowseRow(this, column, ID_ICON, _("The location of an image about 100 pixels wide."),
                                            ID_BROWSE_ICON, _("Click to browse for a large icon."));

    m_showCtrl = new wxCheckBox(this, ID_SHOW, _("&Show on Desktop"));
    m_showCtrl->SetValue(false);
    qmSetControlHelp(m_showCtrl, _("Check to show the tool on the desktop."));
    column->Add(m_showCtrl, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer();
    // Built anew on each call rather than kept static, so the labels and help texts follow the
    // language in use at that moment.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } buttonRows[] = {{wxID_OK, _("OK"), _("Click to confirm your changes.")},
                      {wxID_CANCEL, _("Cancel"), _("Click to cancel your changes.")},
                      {wxID_HELP, _("&Help"), _("Click to get more help on this dialog.")}};
    for (const auto& row : buttonRows)
    {
        auto* button = new wxButton(this, row.id, row.label);
        qmSetControlHelp(button, row.help);
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        if (row.id == wxID_OK)
            button->SetDefault();
    }

    // Each validator keeps a pointer to the field, not a copy of its value. The controls therefore
    // stay empty until the dialog is initialised, and without a tool they are bound to nothing.
    if (m_tool)
    {
        m_titleCtrl->SetValidator(wxGenericValidator(&m_tool->m_title));
        // Binds the translated location, the one that Run uses; the untranslated one is dealt with
        // in OnOK.
        m_locationCtrl->SetValidator(wxGenericValidator(&m_tool->m_location));
        m_descriptionCtrl->SetValidator(wxGenericValidator(&m_tool->m_description));
        m_iconCtrl->SetValidator(wxGenericValidator(&m_tool->m_largeIconLocation));
        m_showCtrl->SetValidator(wxGenericValidator(&m_tool->m_showInQuill));
    }
    m_titleCtrl->SetFocus();
}

bool qmToolPropertiesDialog::ShowToolTips()
{
    const qmApplicationServices* services = qmFindApplicationServices();
    return services && services->UseToolTips();
}

// Starts from the path already entered: "/opt/tools/draw" proposes the file "draw" and passes
// "/opt/tools" on as the folder. Cancelling leaves the entry as it was.
void qmToolPropertiesDialog::OnBrowseLocation(wxCommandEvent& /*event*/)
{
    const wxString current = m_locationCtrl->GetValue();
    // Programs carry no extension here, so the first choice shows every file.
    wxFileDialog dialog(this, _("Choose an application or document"), qmChooserStartFolder(wxPathOnly(current)),
                        wxFileNameFromPath(current), _("All files (*)|*"), wxFD_OPEN, wxDefaultPosition,
                        wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        m_locationCtrl->SetValue(dialog.GetPath());
}

void qmToolPropertiesDialog::OnBrowseIcon(wxCommandEvent& /*event*/)
{
    const wxString current = m_iconCtrl->GetValue();
    const wxRect geometry = LoadImageBrowserGeometry();
    wxCachedImageBrowserDialog browser;
    browser.SetSashPosition(LoadImageBrowserSashSize());
    browser.Create(qmGetImageCache(), this, wxID_ANY, _("Select Picture"), geometry.GetPosition(),
                   geometry.GetSize(), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    // With an icon already named the browser opens on that file, otherwise on the folder given by
    // GetImageBrowserFolder.
    browser.SelectFile(current.empty() ? GetImageBrowserFolder() : current);
    const int answer = browser.ShowModal();
    // Saved whatever the answer, so the browser's state is kept even after Cancel.
    SaveImageBrowserState(&browser);
    if (answer == wxID_OK)
        m_iconCtrl->SetValue(browser.GetSelectedFilename());
}

// Every return before event.Skip() leaves the dialog open, because wxDialog's own handling of OK
// is then not reached.
void qmToolPropertiesDialog::OnOK(wxCommandEvent& event)
{
    // The transfer comes first, so the steps below can rely on the tool's fields holding what was
    // typed.
    if (!TransferDataFromWindow() || !m_tool)
        return;
    if (m_titleCtrl->GetValue().empty())
    {
        const wxString location = m_locationCtrl->GetValue();
        if (location.empty())
        {
            ShowToolPropertiesProblem(this, _("Please enter a title."));
            return;
        }
        // A missing title is taken from the location: "/opt/tools/draw" gives "draw". A location
        // ending in a separator, such as "/opt/tools/", has no file name, so the whole text
        // becomes the title.
        wxString title = wxFileNameFromPath(location);
        if (title.empty())
            title = location;
        m_titleCtrl->SetValue(title);
        // The transfer above ran while the title was still empty, so the tool is given it
        // directly. The control needs it too, since wxDialog transfers once more when it accepts
        // OK.
        m_tool->m_title = title;
    }
    // Reached with an empty location only when a title was typed; with both empty the title
    // message has already returned.
    if (m_locationCtrl->GetValue().empty())
    {
        ShowToolPropertiesProblem(this, _("Please enter a location."));
        return;
    }
    // Filled only when empty, as for a new tool. A tool that already has an untranslated location
    // keeps it even if the writer changes the location, since that text identifies a default tool.
    if (m_tool->m_untranslatedLocation.empty())
        m_tool->m_untranslatedLocation = m_tool->m_location;
    // Hands OK on to wxDialog, which closes the dialog.
    event.Skip();
}

void qmToolPropertiesDialog::OnHelp(wxCommandEvent& /*event*/)
{
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(kToolPropertiesHelpTopic, this);
}
