/*
 * Asks at which level a document's levels are removed or inserted and reduces the three radio
 * choices to one 1-based number. The sign of the level difference picks the wording, the visible
 * choices and the spin range in ApplyLevelDifference, which CreateControls calls last because it
 * changes controls made before it. Validators carry the values between the controls and the
 * members; TransferDataFromWindow then turns the chosen button into m_level. OnOK checks that
 * number before it lets the dialog end.
 */
#include "outline/structure/levelchangedialog.h"
#include "foundation/kindcast.h"

#include "outline/structure/structurehelp.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(qmLevelChangeDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmLevelChangeDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmLevelChangeDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmLevelChangeDialog::OnHelp)
wxEND_EVENT_TABLE()

qmLevelChangeDialog::qmLevelChangeDialog()
{
    Init();
}

qmLevelChangeDialog::qmLevelChangeDialog(int levelDifference, int levelCount, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Must come before Create: it clears the difference and the count that Create stores.
    Init();
    Create(levelDifference, levelCount, parent, id, caption, pos, size, style);
}

void qmLevelChangeDialog::Init()
{
    m_messageText = nullptr;
    m_choiceSizer = nullptr;
    m_firstChoice = m_secondChoice = m_thirdChoice = nullptr;
    m_levelBox = nullptr;
    m_thirdChosen = false;
    // The validators copy these flags to the radio buttons when the dialog opens, so exactly one
    // may be true; this one makes the first choice the preselected one.
    m_firstChosen = true;
    m_secondChosen = false;
    m_level = 0;
    m_levelDifference = 0;
    m_levelCount = 0;
}

bool qmLevelChangeDialog::Create(int levelDifference, int levelCount, wxWindow* parent, wxWindowID id,
                                 const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before the controls are made, since CreateControls already reads both numbers through
    // ApplyLevelDifference.
    m_levelDifference = levelDifference;
    m_levelCount = levelCount;
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmLevelChangeDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("Level Change"), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));

    m_messageText = new wxStaticText(this, ID_MESSAGE,
                                     _("Levels have been deleted from the structure definition, so levels must be "
                                       "deleted from your document.\n\nWhere would you like to delete them from?"));
    body->Add(m_messageText, 0, wxALIGN_LEFT | wxALL, 5);

    m_choiceSizer = new wxBoxSizer(wxVERTICAL);
    body->Add(m_choiceSizer, 0, wxALIGN_LEFT | wxALL, 5);
    // wxRB_GROUP starts the group, and the two buttons created after it join it; a button of
    // another group must not be created in between.
    m_firstChoice = new wxRadioButton(this, ID_FIRST_CHOICE, _("From the first level"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP, wxGenericValidator(&m_firstChosen));
    m_choiceSizer->Add(m_firstChoice, 0, wxALIGN_LEFT | wxALL, 5);
    m_secondChoice = new wxRadioButton(this, ID_SECOND_CHOICE, _("After the last level"), wxDefaultPosition,
                                       wxDefaultSize, 0, wxGenericValidator(&m_secondChosen));
    m_choiceSizer->Add(m_secondChoice, 0, wxALIGN_LEFT | wxALL, 5);
    wxBoxSizer* thirdRow = new wxBoxSizer(wxHORIZONTAL);
    m_choiceSizer->Add(thirdRow, 0, wxALIGN_LEFT);
    m_thirdChoice = new wxRadioButton(this, ID_THIRD_CHOICE, _("Starting from level"), wxDefaultPosition,
                                      wxDefaultSize, 0, wxGenericValidator(&m_thirdChosen));
    thirdRow->Add(m_thirdChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The range is provisional; ApplyLevelDifference sets the real one.
    m_levelBox = new wxSpinCtrl(this, ID_LEVEL, "1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 1000, 1);
    m_levelBox->SetValidator(wxGenericValidator(&m_level));
    thirdRow->Add(m_levelBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), _("Click to confirm the changes in this dialog.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel the changes in this dialog.")},
                           {wxID_HELP, _("&Help"), _("Click to get help on this dialog.")}},
                          wxALL, 5);
    ApplyLevelDifference();
}

void qmLevelChangeDialog::ApplyLevelDifference()
{
    // A difference of 0 takes the deleting branch as well.
    const bool deleting = m_levelDifference < 1;
    if (deleting)
    {
        m_messageText->SetLabel(_("Levels have been deleted from the structure definition,\nso levels must be "
                                  "deleted from your document.\n\nWhere would you like to delete them from?"));
        m_firstChoice->SetLabel(_("From the first level"));
        m_thirdChoice->SetLabel(_("From level"));
        // Works because the button sits directly in m_choiceSizer; Show does not search nested
        // sizers unless told to.
        m_choiceSizer->Show(m_secondChoice, false);
        // The highest level from which the whole deletion still fits. With 5 levels and a
        // difference of -2 it is 5 - 2 + 1 = 4, which deletes levels 4 and 5. The lower bound of 1
        // keeps the range valid when more levels are to go than exist.
        m_levelBox->SetRange(1, std::max(1, m_levelCount + m_levelDifference + 1));
    }
    else
    {
        m_messageText->SetLabel(_("Levels have been added to the structure definition,\nso levels must be added "
                                  "to your document.\n\nWhere would you like to add them?"));
        m_firstChoice->SetLabel(_("Before the first level"));
        m_secondChoice->SetLabel(_("After the last level"));
        m_thirdChoice->SetLabel(_("Before level"));
        m_levelBox->SetRange(1, std::max(1, m_levelCount));
    }
    // The texts carry their own line breaks, so the label stays the message as written.
    Layout();
}

bool qmLevelChangeDialog::TransferDataFromWindow()
{
    // The base call has to run first: it fills the three flags and puts the spin box's value into
    // m_level, which stands for the third choice.
    if (!wxDialog::TransferDataFromWindow())
        return false;
    // Adding after the last level means adding before the one that would follow it: with 5 levels,
    // m_level becomes 6.
    if (m_firstChosen)
        m_level = 1;
    else if (m_secondChosen)
        m_level = m_levelCount + 1;
    return true;
}

bool qmLevelChangeDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmLevelChangeDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // The event is not skipped, so wxDialog's own OK handling does not close the dialog after a
    // refusal.
    if (!Validate() || !TransferDataFromWindow())
        return;
    // The deleted levels, counted from the chosen one, must all exist.
    if (m_levelDifference >= 0 || m_levelCount >= m_level - m_levelDifference - 1)
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
        return;
    }
    // The dialog stays open, and the next OK reads the controls afresh.
    wxMessageBox(wxString::Format(_("Sorry, you can't delete %d levels from level %d"), -m_levelDifference, m_level),
                 _("Level Deletion"), wxOK | wxICON_INFORMATION, this);
}

void qmLevelChangeDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
