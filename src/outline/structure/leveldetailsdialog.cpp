/*
 * Edits one level definition through a layer of plain fields that validators tie to the controls.
 * On opening, TransferDataToWindow unpacks the level's format and label bits into the fields, and
 * the base class copies the fields to the controls; TransferDataFromWindow goes the opposite way
 * and packs the bits again. Init must run before Create, because the style list it builds fills
 * the combo box. The level is held by pointer and has to outlive the dialog's use of it.
 */
#include "outline/structure/leveldetailsdialog.h"
#include "controls/spinwidth.h"
#include "foundation/kindcast.h"

#include "outline/model/structuredefinition.h"
#include "outline/structure/structurehelp.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

// Run-time creation by name goes through the default constructor, which leaves m_level null until
// Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(qmLevelDetailsDialog, wxScrollingDialog);

wxBEGIN_EVENT_TABLE(qmLevelDetailsDialog, wxScrollingDialog)
    EVT_BUTTON(wxID_OK, qmLevelDetailsDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmLevelDetailsDialog::OnHelp)
    EVT_UPDATE_UI(qmLevelDetailsDialog::ID_START_NUMBER, qmLevelDetailsDialog::OnUpdateStartNumber)
wxEND_EVENT_TABLE()

namespace
{
// The numbering format bits the dialog edits besides the style; every other bit is dropped on OK.
const int LevelDetailsStyleMask = 0x1F;

// Gives every caption the same border, with none below, so that a caption sits close to the
// control under it.
wxStaticText* LevelDetailsLabel(wxWindow* parent, wxSizer* sizer, const wxString& text)
{
    wxStaticText* label = new wxStaticText(parent, wxID_STATIC, text);
    sizer->Add(label, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    return label;
}

// Ties the check box to a bool of the dialog. The validator stores the pointer and uses it at
// every transfer, so the value must be a member that lives as long as the box, not a local
// variable.
wxCheckBox* LevelDetailsCheckBox(wxWindow* parent, wxSizer* sizer, int id, const wxString& label,
                                 const wxString& help, bool* value)
{
    wxCheckBox* box = new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0,
                                     wxGenericValidator(value));
    qmSetStructureControlHelp(box, help);
    // Centring vertically has a meaning only across a horizontal row. The cast gives null for a
    // sizer that is not a box sizer, and the box is then added without the alignment flag.
    auto* boxSizer = qmDynamicCast<wxBoxSizer>(sizer);
    const bool inRow = boxSizer && boxSizer->GetOrientation() == wxHORIZONTAL;
    sizer->Add(box, 0, (inRow ? wxALIGN_CENTER_VERTICAL : 0) | wxALL, 5);
    return box;
}
} // namespace

qmLevelDetailsDialog::qmLevelDetailsDialog()
{
    Init();
}

qmLevelDetailsDialog::qmLevelDetailsDialog(qmLevelDefinition* level, wxWindow* parent, wxWindowID id,
                                           const wxString& caption, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    Init();
    Create(level, parent, id, caption, pos, size, style);
}

void qmLevelDetailsDialog::Init()
{
    // A null level makes both transfer methods skip the level and move data between fields and
    // controls only.
    m_level = nullptr;
    m_styleList = nullptr;
    m_startFromBox = nullptr;
    // The two arrays run in parallel: the combo box shows the names, and its selection indexes the
    // values. A new style needs an entry in the table below, which feeds both.
    m_styleValues.clear();
    m_styleNames.clear();
    const struct
    {
        int value;
        const char* name;
    } styles[] = {
        {qmLEVEL_FORMAT_ARABIC, wxTRANSLATE("Arabic numbers (1, 2, 3, ...)")},
        {qmLEVEL_FORMAT_UPPER_LETTERS, wxTRANSLATE("Upper case letters (A, B, C, ...)")},
        {qmLEVEL_FORMAT_LOWER_LETTERS, wxTRANSLATE("Lower case letters (a, b, c, ...)")},
        {qmLEVEL_FORMAT_UPPER_ROMAN, wxTRANSLATE("Upper case Roman numerals (I, II, III, ...)")},
        {qmLEVEL_FORMAT_LOWER_ROMAN, wxTRANSLATE("Lower case Roman numerals (i, ii, iii ...)")},
    };
    for (const auto& style : styles)
    {
        m_styleValues.Add(style.value);
        // Translated here, when the dialog object is made, so the names follow the language in
        // force at that moment.
        m_styleNames.Add(wxGetTranslation(style.name));
    }
    // These starting values are what the dialog shows when it has no level; with one,
    // ReadFieldsFromLevel replaces them before the controls are filled.
    m_styleIndex = 0;
    // The three restart flags drive one radio group, so exactly one of them is true here as well
    // as after reading a level.
    m_restartEverySection = true;
    m_neverRestart = false;
    m_restartAtLevel = false;
    // Counted from 1 as the user sees it, while the level stores the number counted from 0.
    m_restartLevelShown = 1;
    m_leftBracket = m_rightBracket = m_period = m_keptBit = false;
    m_columnSectionName = m_columnSectionTitle = m_columnSectionNumber = false;
    m_cardSectionName = m_cardSectionTitle = m_cardSectionNumber = false;
    m_startFrom = false;
    m_pageBreak = false;
    m_startNumber = 0;
}

bool qmLevelDetailsDialog::Create(qmLevelDefinition* level, wxWindow* parent, wxWindowID id,
                                  const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Only the pointer is stored; the level's values are read later, when the dialog is
    // initialised and calls TransferDataToWindow.
    m_level = level;
    // Has to precede the creation of the window for the context help style to work. The call
    // replaces all extra styles, which is why event blocking is listed although dialogs normally
    // have it.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    // The name is set separately because the Create call above does not pass one.
    SetName("dialog");
    CreateControls();
    // The fitted size also becomes the minimum, so the controls cannot be cut off by making the
    // dialog smaller; the size argument gives way to it.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmLevelDetailsDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("Level Properties"), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    LevelDetailsLabel(this, body, _("The level properties influence how a level's headings are numbered and presented."));

    LevelDetailsLabel(this, body, _("Section &name (for example Chapter or Scene):"));
    // Created empty like the other text fields; the validator fills it from m_sectionName when the
    // dialog opens.
    wxTextCtrl* name = new wxTextCtrl(this, ID_SECTION_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      wxGenericValidator(&m_sectionName));
    qmSetStructureControlHelp(name, _("The name for this level."));
    body->Add(name, 0, wxEXPAND | wxALL, 5);

    LevelDetailsLabel(this, body, _("Descr&iption:"));
    // A fixed height of 60 with a free width: the sizer stretches the box sideways, and proportion
    // 0 keeps it from growing in height.
    wxTextCtrl* description = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                             wxSize(-1, 60), wxTE_MULTILINE, wxGenericValidator(&m_description));
    qmSetStructureControlHelp(description, _("An optional description."));
    body->Add(description, 0, wxEXPAND | wxALL, 5);

    LevelDetailsLabel(this, body, _("Column &label style:"));
    LevelDetailsLabel(this, body, _("These options determine the appearance of column labels in the outline and report."));
    wxBoxSizer* columnRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(columnRow, 0, wxALIGN_LEFT);
    LevelDetailsLabel(this, columnRow, _("Include:"));
    LevelDetailsCheckBox(this, columnRow, ID_COLUMN_SECTION_NAME, _("sec&tion name"),
                         _("Check to include the section name in the level heading."), &m_columnSectionName);
    LevelDetailsCheckBox(this, columnRow, ID_COLUMN_SECTION_TITLE, _("section t&itle"),
                         _("Check to include the user-supplied section title in the level heading."),
                         &m_columnSectionTitle);
    LevelDetailsCheckBox(this, columnRow, ID_COLUMN_SECTION_TITLE, _("section n&umber"),
                         _("Check to include the section number in the level heading."), &m_columnSectionNumber);

    LevelDetailsLabel(this, body, _("Card &label style:"));
    LevelDetailsLabel(this, body, _("These options determine appearance of card labels in the outline only."));
    wxBoxSizer* cardRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(cardRow, 0, wxALIGN_LEFT);
    LevelDetailsLabel(this, cardRow, _("Include:"));
    LevelDetailsCheckBox(this, cardRow, ID_CARD_SECTION_NAME, _("sec&tion name"),
                         _("Check to include the section name in the outline card label."), &m_cardSectionName);
    LevelDetailsCheckBox(this, cardRow, ID_CARD_SECTION_TITLE, _("section t&itle"),
                         _("Check to include the user-supplied section title in the outline card label."),
                         &m_cardSectionTitle);
    LevelDetailsCheckBox(this, cardRow, ID_CARD_SECTION_TITLE, _("section n&umber"),
                         _("Check to include the section number in the outline card label."), &m_cardSectionNumber);

    // Two columns filled from left to right, so each caption must be added directly before its
    // control; one item too many or too few would shift all pairs after it.
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    // Column 1 is the second one, so the controls take up the spare width and the captions keep
    // theirs.
    grid->AddGrowableCol(1);
    body->Add(grid, 0, wxEXPAND);
    LevelDetailsLabel(this, grid, _("Section label &separator:"));
    wxTextCtrl* separator = new wxTextCtrl(this, ID_SEPARATOR, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                           wxGenericValidator(&m_separator));
    qmSetStructureControlHelp(separator, _("The label separator, for example a colon."));
    grid->Add(separator, 1, wxEXPAND | wxALL, 5);
    LevelDetailsLabel(this, grid, _("Section &heading style:"));
    wxTextCtrl* headingStyle = new wxTextCtrl(this, ID_SECTION_STYLE, wxEmptyString, wxDefaultPosition,
                                              wxDefaultSize, 0, wxGenericValidator(&m_sectionStyle));
    qmSetStructureControlHelp(headingStyle, _("A paragraph style name."));
    grid->Add(headingStyle, 1, wxEXPAND | wxALL, 5);
    LevelDetailsLabel(this, grid, _("Numbering st&yle:"));
    // Bound to an int, the validator transfers the selected position and not the text. Being
    // read-only, the box offers just the listed styles, and a position of -1 shows it without a
    // selection.
    m_styleList = new wxComboBox(this, ID_NUMBERING_STYLE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 m_styleNames, wxCB_READONLY, wxGenericValidator(&m_styleIndex));
    qmSetStructureControlHelp(m_styleList, _("Choose a numbering style."));
    grid->Add(m_styleList, 1, wxEXPAND | wxALL, 5);

    LevelDetailsLabel(this, body, _("&Restart numbering:"));
    wxBoxSizer* restartRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(restartRow, 0, wxALIGN_LEFT);
    // wxRB_GROUP opens a new group that the next two radio buttons join, which keeps the three
    // choices exclusive. Creating them in another order would change which button carries the
    // flag.
    wxRadioButton* never = new wxRadioButton(this, ID_NEVER_RESTART, _("Ne&ver"), wxDefaultPosition,
                                             wxDefaultSize, wxRB_GROUP, wxGenericValidator(&m_neverRestart));
    qmSetStructureControlHelp(never, _("Never restart numbering at section boundaries."));
    restartRow->Add(never, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxRadioButton* every = new wxRadioButton(this, ID_RESTART_EVERY_SECTION, _("At &every section"),
                                             wxDefaultPosition, wxDefaultSize, 0,
                                             wxGenericValidator(&m_restartEverySection));
    qmSetStructureControlHelp(every, _("Restart numbering at each new section."));
    restartRow->Add(every, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxRadioButton* atLevel = new wxRadioButton(this, ID_RESTART_AT_LEVEL, _("At &level"), wxDefaultPosition,
                                               wxDefaultSize, 0, wxGenericValidator(&m_restartAtLevel));
    qmSetStructureControlHelp(atLevel, _("Restart numbering only at this level."));
    restartRow->Add(atLevel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The user can enter 1 to 1000, which WriteFieldsToLevel stores as 0 to 999.
    wxSpinCtrl* restartLevel = qmCreateSpinCtrl(this, ID_RESTART_AT_LEVEL, 60, 1, 1000, 1);
    // Attached afterwards because the creating function is given no validator; without it the
    // number would not be transferred.
    restartLevel->SetValidator(wxGenericValidator(&m_restartLevelShown));
    qmSetStructureControlHelp(restartLevel, _("Enter the level for number restarting."));
    restartRow->Add(restartLevel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* startRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(startRow, 0, wxALIGN_LEFT);
    // Kept in a member, unlike the other check boxes, because OnUpdateStartNumber asks for its
    // state while the dialog is open.
    m_startFromBox = LevelDetailsCheckBox(this, startRow, ID_START_FROM, _("&Start numbering from:"),
                                          _("Check to start numbering from a specified column number."), &m_startFrom);
    wxSpinCtrl* startNumber = qmCreateSpinCtrl(this, ID_START_NUMBER, 70, 0, 1000000, 0);
    startNumber->SetValidator(wxGenericValidator(&m_startNumber));
    qmSetStructureControlHelp(startNumber, _("Enter a column starting number."));
    startRow->Add(startNumber, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    LevelDetailsLabel(this, body, _("&Page options:"));
    LevelDetailsCheckBox(this, body, ID_PAGE_BREAK, _("Pa&ge break after this section"),
                         _("Check to force a page break after this section."), &m_pageBreak);

    LevelDetailsLabel(this, body, _("&Cosmetic options:"));
    wxBoxSizer* cosmeticRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(cosmeticRow, 0, wxALIGN_LEFT);
    LevelDetailsCheckBox(this, cosmeticRow, ID_LEFT_BRACKET, _("Left &bracket"),
                         _("Add a left bracket before the number."), &m_leftBracket);
    LevelDetailsCheckBox(this, cosmeticRow, ID_RIGHT_BRACKET, _("Ri&ght bracket"),
                         _("Add a right bracket after the number."), &m_rightBracket);
    LevelDetailsCheckBox(this, cosmeticRow, ID_PERIOD, _("&Period"), _("Add a period after the number."), &m_period);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), _("Click to confirm the changes in this dialog.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel the changes in this dialog.")},
                           {wxID_HELP, _("&Help"), _("Click to get help on this dialog.")}},
                          wxALL, 5);
    // Makes Enter confirm the dialog. The button was made by the helper above, so it is looked up
    // by its identifier; the cast relies on that control being a wxButton.
    if (wxWindow* ok = FindWindow(wxID_OK))
        static_cast<wxButton*>(ok)->SetDefault();
}

bool qmLevelDetailsDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

// Unpacks the level into the fields. m_level must not be null; TransferDataToWindow checks that
// before calling.
void qmLevelDetailsDialog::ReadFieldsFromLevel()
{
    const int format = m_level->GetNumberingFormat();
    const int flags = m_level->GetLabelFlags();
    // Index gives -1 when none of the listed styles matches, which leaves the combo box without a
    // selection and makes WriteFieldsToLevel keep the stored style.
    m_styleIndex = m_styleValues.Index(format & LevelDetailsStyleMask);
    // If both restart bits are set, "every section" wins; if neither is set, the level counts as
    // never restarting. This way exactly one of the three flags comes out true, whatever the
    // stored bits are.
    m_restartEverySection = (format & qmLEVEL_FORMAT_RESTART_EVERY_SECTION) != 0;
    m_restartAtLevel = !m_restartEverySection && (format & qmLEVEL_FORMAT_RESTART_AT_LEVEL) != 0;
    m_neverRestart = !m_restartEverySection && !m_restartAtLevel;
    m_columnSectionName = (flags & qmLEVEL_LABEL_COLUMN_NAME) != 0;
    m_columnSectionTitle = (flags & qmLEVEL_LABEL_COLUMN_TITLE) != 0;
    m_columnSectionNumber = (flags & qmLEVEL_LABEL_COLUMN_NUMBER) != 0;
    m_cardSectionName = (flags & qmLEVEL_LABEL_CARD_NAME) != 0;
    m_cardSectionTitle = (flags & qmLEVEL_LABEL_CARD_TITLE) != 0;
    m_cardSectionNumber = (flags & qmLEVEL_LABEL_CARD_NUMBER) != 0;
    m_pageBreak = (flags & qmLEVEL_LABEL_PAGE_BREAK) != 0;
    m_leftBracket = (format & qmLEVEL_FORMAT_LEFT_BRACKET) != 0;
    m_rightBracket = (format & qmLEVEL_FORMAT_RIGHT_BRACKET) != 0;
    m_period = (format & qmLEVEL_FORMAT_PERIOD) != 0;
    // No control shows this bit. It is held here only so that WriteFieldsToLevel, which builds the
    // format anew, can put it back.
    m_keptBit = (format & qmLEVEL_FORMAT_RESERVED) != 0;
    m_startFrom = (format & qmLEVEL_FORMAT_START_NUMBER) != 0;
    // A stored restart level of 0 appears as 1; WriteFieldsToLevel subtracts the 1 again.
    m_restartLevelShown = m_level->GetRestartLevel() + 1;
    m_sectionName = m_level->GetSectionName();
    m_description = m_level->GetDescription();
    m_separator = m_level->GetSeparator();
    m_sectionStyle = m_level->GetSectionStyle();
    m_startNumber = m_level->GetStartNumber();
}

// Packs the fields back into the level and needs a level that is not null. The format starts from
// the style alone and the label flags from 0, so a bit that ReadFieldsFromLevel does not put into
// a field is lost here; a new bit needs a line in both methods.
void qmLevelDetailsDialog::WriteFieldsToLevel()
{
    // A style box left without a selection (a format none of the styles matched) keeps the old style.
    int format = m_styleIndex >= 0 && m_styleIndex < static_cast<int>(m_styleValues.size())
                     ? m_styleValues[m_styleIndex]
                     : (m_level->GetNumberingFormat() & LevelDetailsStyleMask);
    // The never choice is written as a bit of its own. A level that arrived with no restart bit at
    // all therefore leaves with this one set.
    if (m_neverRestart)
        format |= qmLEVEL_FORMAT_NEVER_RESTART;
    if (m_restartEverySection)
        format |= qmLEVEL_FORMAT_RESTART_EVERY_SECTION;
    if (m_restartAtLevel)
        format |= qmLEVEL_FORMAT_RESTART_AT_LEVEL;
    if (m_leftBracket)
        format |= qmLEVEL_FORMAT_LEFT_BRACKET;
    if (m_rightBracket)
        format |= qmLEVEL_FORMAT_RIGHT_BRACKET;
    if (m_period)
        format |= qmLEVEL_FORMAT_PERIOD;
    if (m_keptBit)
        format |= qmLEVEL_FORMAT_RESERVED;
    if (m_startFrom)
        format |= qmLEVEL_FORMAT_START_NUMBER;

    int flags = 0;
    flags |= m_columnSectionName ? qmLEVEL_LABEL_COLUMN_NAME : 0;
    flags |= m_columnSectionTitle ? qmLEVEL_LABEL_COLUMN_TITLE : 0;
    flags |= m_columnSectionNumber ? qmLEVEL_LABEL_COLUMN_NUMBER : 0;
    flags |= m_cardSectionName ? qmLEVEL_LABEL_CARD_NAME : 0;
    flags |= m_cardSectionTitle ? qmLEVEL_LABEL_CARD_TITLE : 0;
    flags |= m_cardSectionNumber ? qmLEVEL_LABEL_CARD_NUMBER : 0;
    flags |= m_pageBreak ? qmLEVEL_LABEL_PAGE_BREAK : 0;

    // All reads of the old format are finished by now; the fallback for an unmatched style above
    // depends on the level still holding it.
    m_level->SetNumberingFormat(format);
    m_level->SetLabelFlags(flags);
    m_level->SetRestartLevel(m_restartLevelShown - 1);
    m_level->SetSectionName(m_sectionName);
    m_level->SetDescription(m_description);
    m_level->SetSeparator(m_separator);
    m_level->SetSectionStyle(m_sectionStyle);
    // Stored even when the start option is off, so the number is still there if the option is
    // turned on later.
    m_level->SetStartNumber(m_startNumber);
}

bool qmLevelDetailsDialog::TransferDataToWindow()
{
    // Must come before the base call, which copies the fields to the controls; in the other order
    // the controls would show the values from Init.
    if (m_level)
        ReadFieldsFromLevel();
    return wxScrollingDialog::TransferDataToWindow();
}

bool qmLevelDetailsDialog::TransferDataFromWindow()
{
    // The reverse order of TransferDataToWindow: the base call brings the controls' contents into
    // the fields, and only then are they packed. A failing validator stops here and leaves the
    // level unchanged.
    if (!wxScrollingDialog::TransferDataFromWindow())
        return false;
    if (m_level)
        WriteFieldsToLevel();
    return true;
}

void qmLevelDetailsDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // Handles OK completely and does not skip the event, so the dialog closes only through
    // EndDialog below.
    if (!Validate() || !TransferDataFromWindow())
        return;
    // The name is asked of the level, which the transfer above has just written, so this test
    // cannot be moved ahead of it. A null level does not pass either, and the dialog then stays
    // open.
    if (m_level && !m_level->GetSectionName().empty())
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
        return;
    }
    wxMessageBox(_("Please enter a section name."), _("Level Properties"), wxOK | wxICON_EXCLAMATION, this);
}

void qmLevelDetailsDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}

void qmLevelDetailsDialog::OnUpdateStartNumber(wxUpdateUIEvent& event)
{
    // Runs whenever wxWidgets refreshes the interface state, so the number box follows the check
    // box without a click handler. The pointer test covers the time before CreateControls has made
    // the check box.
    event.Enable(m_startFromBox && m_startFromBox->GetValue());
}
