/*
 * Builds and runs the dialog that asks what to do after a failed write: four radio buttons, a path
 * field with a chooser button, and a single OK button. Create stores the strings it is given
 * first, because building the controls reads them. The radio buttons themselves hold the choice
 * and GetChoice reads it from them, so there is no separate copy to keep in step. OK copies the
 * path field into m_newLocation and checks it, while the close box and Escape select Cancel before
 * the dialog ends.
 */
#include "dialogs/filesaveproblemdialog.h"

#include "foundation/files/paths.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxFileSaveProblemDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(wxFileSaveProblemDialog, wxScrollingDialog)
    EVT_BUTTON(wxID_OK, wxFileSaveProblemDialog::OnOK)
    EVT_TEXT_ENTER(wxFileSaveProblemDialog::ID_NEW_LOCATION, wxFileSaveProblemDialog::OnOK)
    EVT_BUTTON(wxFileSaveProblemDialog::ID_CHOOSE_LOCATION, wxFileSaveProblemDialog::OnChooseLocation)
    EVT_UPDATE_UI(wxFileSaveProblemDialog::ID_NEW_LOCATION, wxFileSaveProblemDialog::OnUpdateLocationControls)
    EVT_UPDATE_UI(wxFileSaveProblemDialog::ID_CHOOSE_LOCATION, wxFileSaveProblemDialog::OnUpdateLocationControls)
    EVT_CLOSE(wxFileSaveProblemDialog::OnClose)
    EVT_CHAR_HOOK(wxFileSaveProblemDialog::OnCharHook)
    EVT_INIT_DIALOG(wxFileSaveProblemDialog::OnInitDialog)
wxEND_EVENT_TABLE()

wxFileSaveProblemDialog::wxFileSaveProblemDialog()
{
    Init();
}

wxFileSaveProblemDialog::wxFileSaveProblemDialog(const wxString& heading, const wxString& wildcard,
                                                 const wxString& filePath, wxWindow* parent, wxWindowID id,
                                                 const wxString& caption, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    Init();
    Create(heading, wildcard, filePath, parent, id, caption, pos, size, style);
}

// Null marks a control that has not been built, which is what the checks in the other methods
// test. Running this after Create would lose the pointers to live controls.
void wxFileSaveProblemDialog::Init()
{
    m_headingLabel = nullptr;
    m_fileField = nullptr;
    m_tryAgain = nullptr;
    m_continue = nullptr;
    m_cancel = nullptr;
    m_saveElsewhere = nullptr;
    m_newLocationField = nullptr;
    m_saveElsewhereText = nullptr;
    m_chooseLocationButton = nullptr;
}

bool wxFileSaveProblemDialog::Create(const wxString& heading, const wxString& wildcard,
                                     const wxString& filePath, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    m_heading = heading;
    m_wildcard = wildcard;
    m_filePath = filePath;

    // Blocking events keeps the command events of these controls from travelling on to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_VALIDATE_RECURSIVELY);
    wxScrollingDialog::Create(parent, id, caption, pos, size, style);
    // Escape must not press OK (the only button): it means Cancel, handled below.
    SetEscapeId(wxID_NONE);

    CreateControls();
    // This fits the window to the sizer's minimum and allows it no smaller, so the centring has to
    // come afterwards to use the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void wxFileSaveProblemDialog::CreateControls()
{
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    const wxSize spacer = ConvertDialogToPixels(wxSize(3, 3));
    const int fieldWidth = ConvertDialogToPixels(wxSize(233, 0)).x;
    const int narrowWrap = ConvertDialogToPixels(wxSize(133, 0)).x;

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, border);

    // Made with its text, so that the bold face is measured by it before the dialog first shows.
    m_headingLabel = new wxStaticText(this, wxID_STATIC, wxControl::EscapeMnemonics(m_heading));
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(m_headingLabel, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD,
                                          false, wxEmptyString));
    column->Add(m_headingLabel, 0, wxALL, border);

    column->Add(new wxStaticText(this, wxID_STATIC, _("Sorry, there was a problem writing to this file:")), 0,
                wxALL, border);

    m_fileField = new wxTextCtrl(this, ID_FILE, wxEmptyString, wxDefaultPosition, wxSize(fieldWidth, -1),
                                 wxTE_READONLY, wxDefaultValidator, "text");
    column->Add(m_fileField, 0, wxEXPAND | wxALL, border);

    column->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    auto* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("This might be because the file is read-only, the disk is full, or the disk has been removed. "
          "Please select an option from the choices below, and then press OK."));
    explanation->Wrap(fieldWidth);
    column->Add(explanation, 0, wxALL, border);

    column->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    // Each addChoice call appends a radio button and then its explanation, so one call fills one
    // row of the two columns.
    auto* choices = new wxFlexGridSizer(2, 0, 0);
    column->Add(choices, 0, wxEXPAND | wxALL, border);
    wxStaticText* lastExplanation = nullptr;
    // wrap is a width in pixels, and 0 leaves the text unwrapped. lastExplanation is overwritten
    // at each call, so a label that is needed later must be taken before the next call.
    const auto addChoice = [&](int id, const wxString& label, const wxString& text, int wrap, long style) {
        auto* radio = new wxRadioButton(this, id, label, wxDefaultPosition, wxDefaultSize, style,
                                        wxDefaultValidator, "radioButton");
        choices->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        auto* explain = new wxStaticText(this, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        if (wrap > 0)
            explain->Wrap(wrap);
        choices->Add(explain, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
        lastExplanation = explain;
        return radio;
    };
    // wxRB_GROUP starts the group, and the three buttons made after it without the flag join it,
    // so selecting one clears the others. Creation order matters: another button with the flag
    // among them would split the group.
    m_tryAgain = addChoice(ID_TRY_AGAIN, _("Try again"), _("Try to write to this location again."), 0, wxRB_GROUP);
    m_tryAgain->SetValue(true);
    m_continue = addChoice(ID_CONTINUE, _("Continue anyway"), _("Continue as if the file had been saved."), 0, 0);
    m_cancel = addChoice(ID_CANCEL, _("Cancel"), _("Cancel the operation (this may prevent a close operation)."),
                         narrowWrap, 0);
    m_saveElsewhere = addChoice(ID_SAVE_ELSEWHERE, _("Save to a different location"),
                                _("Choose a new location by clicking '...' below."), 0, 0);
    // Still the label of the fourth call here; DisableSaveElsewhere needs it.
    m_saveElsewhereText = lastExplanation;

    auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(locationRow, 0, wxEXPAND, border);
    locationRow->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Enter here confirms, as OK does: GTK does not pass it on to the default button by itself.
    m_newLocationField = new wxTextCtrl(this, ID_NEW_LOCATION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    locationRow->Add(m_newLocationField, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_chooseLocationButton = new wxButton(this, ID_CHOOSE_LOCATION, "...", wxDefaultPosition, wxDefaultSize,
                                          wxBU_EXACTFIT, wxDefaultValidator, "button");
    locationRow->Add(m_chooseLocationButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);

    column->Add(spacer.x, spacer.y, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxEXPAND | wxALL, border);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->Realize();

    // The validator ties the field to m_newLocation: the member's text goes into the field when
    // the dialog is initialised and comes back with TransferDataFromWindow. Until then, what the
    // user types is in the field only.
    m_newLocationField->SetValidator(wxGenericValidator(&m_newLocation));
    m_fileField->SetValue(m_filePath);
}

int wxFileSaveProblemDialog::ShowModal()
{
    const int result = wxScrollingDialog::ShowModal();
    // However the dialog went away without OK (a hook's answer included), the user did not
    // confirm a choice: trying again could loop and continuing could lose work.
    if (result != wxID_OK && m_cancel)
        m_cancel->SetValue(true);
    return result;
}

// Asks the buttons in their order on screen and returns the first selected one. Before Create the
// pointers are null, so the answer is 0.
int wxFileSaveProblemDialog::GetChoice() const
{
    if (m_tryAgain && m_tryAgain->GetValue())
        return ID_TRY_AGAIN;
    if (m_continue && m_continue->GetValue())
        return ID_CONTINUE;
    if (m_cancel && m_cancel->GetValue())
        return ID_CANCEL;
    if (m_saveElsewhere && m_saveElsewhere->GetValue())
        return ID_SAVE_ELSEWHERE;
    return 0;
}

void wxFileSaveProblemDialog::DisableSaveElsewhere()
{
    if (m_saveElsewhere)
        m_saveElsewhere->Enable(false);
    // Without the choice, the invitation to click '...' and the location controls point at an action
    // that is not offered.
    if (m_saveElsewhereText)
        m_saveElsewhereText->Enable(false);
    if (m_newLocationField)
        m_newLocationField->Hide();
    if (m_chooseLocationButton)
        m_chooseLocationButton->Hide();
    // Hidden controls take no room in a sizer, so a new layout closes the gap they leave; the
    // window keeps its size.
    Layout();
}

void wxFileSaveProblemDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Lets the default handler run as well, which moves the validators' data into the controls.
    event.Skip();
    // The read-only file field comes first in the tab order, but the user's job here is to choose.
    if (wxRadioButton* choice = FirstEnabledChoice())
        choice->SetFocus();
}

wxRadioButton* wxFileSaveProblemDialog::FirstEnabledChoice() const
{
    for (wxRadioButton* choice : {m_tryAgain, m_continue, m_cancel, m_saveElsewhere})
        if (choice && choice->IsEnabled())
            return choice;
    return nullptr;
}

void wxFileSaveProblemDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // Has to come before the test, which reads m_newLocation rather than the field. The transfer
    // happens for every choice, so a location that is not empty does not mean that saving
    // elsewhere was chosen.
    TransferDataFromWindow();
    if (GetChoice() == ID_SAVE_ELSEWHERE && m_newLocation.empty())
    {
        wxMessageBox(_("Please specify an alternative location."), _("File Saving Problem"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void wxFileSaveProblemDialog::OnChooseLocation(wxCommandEvent& WXUNUSED(event))
{
    // Starts from the path already entered, or else from the file that failed. With
    // /docs/plan.txt, qmChooserStartFolder receives /docs and the chooser proposes plan.txt as the
    // name.
    wxString start = m_newLocationField ? m_newLocationField->GetValue() : wxString();
    if (start.empty())
        start = m_filePath;
    const wxFileName startName(start);
    wxFileDialog chooser(this, _("New Location"), qmChooserStartFolder(startName.GetPath()), startName.GetFullName(),
                         m_wildcard.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : m_wildcard,
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    // Leaving the chooser without OK keeps the text already in the field, as does an empty result
    // below.
    if (chooser.ShowModal() != wxID_OK || !m_newLocationField)
        return;
    const wxString chosen = qmSaveChooserPath(chooser);
    if (!chosen.empty())
        m_newLocationField->SetValue(chosen);
}

void wxFileSaveProblemDialog::OnUpdateLocationControls(wxUpdateUIEvent& event)
{
    // Evaluated again and again while the dialog is up, for both the field and the button, so a
    // change of radio button needs no handler of its own.
    event.Enable(GetChoice() == ID_SAVE_ELSEWHERE);
}

// The button is selected before the dialog ends, so GetChoice already answers ID_CANCEL at that
// moment. The correction in ShowModal covers endings that do not come through here.
void wxFileSaveProblemDialog::EndAsCancel()
{
    if (m_cancel)
        m_cancel->SetValue(true);
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void wxFileSaveProblemDialog::OnClose(wxCloseEvent& WXUNUSED(event))
{
    // The event is not skipped, so the toolkit's own close handling does not run in addition.
    EndAsCancel();
}

void wxFileSaveProblemDialog::OnCharHook(wxKeyEvent& event)
{
    // The hook sees the key before the focused control does, so Escape also works from the
    // location field. With a modifier held, as in Shift+Escape, the key passes on like any other.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        EndAsCancel();
        return;
    }
    event.Skip();
}
