/*
 * Builds a form over one rule record, m_rule, and moves the values between the two. CreateControls
 * binds the fields to members of the record through validators, so the base class's transfer calls
 * carry the values and only the colours are handled here. On the way in, TransferDataToWindow
 * strips the '#' and sets the two check boxes; on the way out, TransferDataFromWindow lets the
 * validators fill the record, then restores the '#' or empties the colour. Create must have run
 * before either transfer, because both use the check boxes without a null test.
 */
#include "richtext/objects/hruledialog.h"

#include "controls/colourswatch.h"
#include "richtext/objects/dialoghelp.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cshelp.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextHRuleDialog, wxDialog);

wxBEGIN_EVENT_TABLE(wxRichTextHRuleDialog, wxDialog)
    EVT_BUTTON(wxID_HELP, wxRichTextHRuleDialog::OnHelp)
    EVT_UPDATE_UI(wxID_HELP, wxRichTextHRuleDialog::OnUpdateHelp)
    EVT_COLOUR_SWATCH_CLICKED(wxRichTextHRuleDialog::ID_COLOUR, wxRichTextHRuleDialog::OnColourChosen)
    EVT_COLOUR_SWATCH_CLICKED(wxRichTextHRuleDialog::ID_BACKGROUND, wxRichTextHRuleDialog::OnBackgroundChosen)
wxEND_EVENT_TABLE()

int wxRichTextHRuleDialog::sm_helpTopic = -1;
// Not deleted by this class, so the object has to outlive the dialogs that use it. Null leaves
// tool tips on and the Help button disabled.
wxRichTextObjectDialogHelp* wxRichTextHRuleDialog::sm_helpInfo = nullptr;

namespace {

// The swatches work with the six digits alone.
void RuleDialogDropHash(wxString& colour)
{
    if (colour.StartsWith(wxS("#")))
        colour.Remove(0, 1);
}

// Gives a colour its stored form. Unticked empties it; ticked puts '#' in front unless it is there
// already, so "FF8000" becomes "#FF8000" and a second call changes nothing. A ticked box without a
// colour stays empty rather than becoming a lone "#".
void RuleDialogStoreColour(wxString& colour, bool ticked)
{
    if (!ticked)
        colour.clear();
    else if (!colour.empty() && !colour.StartsWith(wxS("#")))
        colour = wxS("#") + colour;
}

// Ticks the box once the swatch holds a valid colour, and never unticks it. Without this, a colour
// picked while the box is clear would be emptied by RuleDialogStoreColour on OK.
void RuleDialogTickOnColour(wxCheckBox* check, wxColourSwatch* swatch)
{
    if (check && swatch && !check->GetValue() && swatch->GetColour().IsOk())
        check->SetValue(true);
}

// A heading followed by a line filling the rest of its row.
wxSizer* RuleDialogHeading(wxWindow* parent, const wxString& label)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(new wxStaticLine(parent, wxID_STATIC), 1, wxALIGN_CENTER_VERTICAL);
    return row;
}

} // namespace

bool wxRichTextHRuleDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // SetExtraStyle replaces the whole extra style, so wxWS_EX_BLOCK_EVENTS, which dialogs have by
    // default to keep command events from reaching the parent, is named again. The call precedes
    // wxDialog::Create because the context help button is settled when the window is created.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog")))
        return false;
    CreateControls();
    // Fits the window to the sizer's minimum, which overrides the size passed in and becomes the
    // smallest size allowed. It needs the finished controls, and centring follows because it
    // depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

// Asked while the controls are being built, so a help object has to be set before Create for its
// answer to count.
bool wxRichTextHRuleDialog::ShowToolTips()
{
    return !sm_helpInfo || sm_helpInfo->ShowToolTips();
}

void wxRichTextHRuleDialog::SetRuleDialogHelp(wxWindow* window, const wxString& help)
{
    window->SetHelpText(help);
    if (ShowToolTips())
        window->SetToolTip(help);
}

// The windows are direct children of the dialog, so the base class's transfer reaches their
// validators without the recursive flag, and their creation order is also the Tab order. The
// validators keep the addresses of m_rule's members; SetRule assigns over the record in place, so
// those addresses stay good.
void wxRichTextHRuleDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    auto* note = new wxStaticText(this, wxID_STATIC,
                                  _("Support for horizontal rule properties is dependent on export format and "
                                    "properties will not show in the editor."));
    note->Wrap(ConvertDialogToPixels(wxSize(233, -1)).x);
    body->Add(note, 0, wxEXPAND | wxALL, 5);
    body->Add(RuleDialogHeading(this, _("Basic properties")), 0, wxEXPAND | wxALL, 5);

    auto* basic = new wxFlexGridSizer(2, 5, 5);
    basic->AddGrowableCol(1);
    body->Add(basic, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    const wxSize choiceSize = ConvertDialogToPixels(wxSize(53, -1));
    const wxSize fieldSize = ConvertDialogToPixels(wxSize(47, -1));

    // The label is created directly before its field because on Windows the access key of a static
    // text moves the focus to the next control in creation order. The labelled rows below keep to
    // this.
    basic->Add(new wxStaticText(this, wxID_STATIC, _("&Style:")), 0, wxALIGN_CENTER_VERTICAL);
    const wxString styles[] = {_("Solid"), _("Shaded"), _("Default"), _("No Border"), _("Dotted"), _("Dashed"),
                               _("Double"), _("Groove"), _("Ridge"), _("Inset"), _("Outset")};
    m_styleChoice = new wxChoice(this, ID_STYLE, wxDefaultPosition, choiceSize, WXSIZEOF(styles), styles);
    // Entry 2 is "Default". It is a starting selection; the validator transfers the record's style
    // when the dialog is initialised.
    m_styleChoice->SetSelection(2);
    m_styleChoice->SetValidator(wxGenericValidator(&m_rule.m_style));
    SetRuleDialogHelp(m_styleChoice, _("The style of rule."));
    basic->Add(m_styleChoice, 0, wxALIGN_CENTER_VERTICAL);

    basic->Add(new wxStaticText(this, wxID_STATIC, _("&Alignment:")), 0, wxALIGN_CENTER_VERTICAL);
    const wxString alignments[] = {_("Left"), _("Centre"), _("Right")};
    m_alignmentChoice = new wxChoice(this, ID_ALIGNMENT, wxDefaultPosition, choiceSize, WXSIZEOF(alignments), alignments);
    m_alignmentChoice->SetSelection(0);
    m_alignmentChoice->SetValidator(wxGenericValidator(&m_rule.m_alignment));
    SetRuleDialogHelp(m_alignmentChoice, _("The rule alignment."));
    basic->Add(m_alignmentChoice, 0, wxALIGN_CENTER_VERTICAL);

    basic->Add(new wxStaticText(this, wxID_STATIC, _("&Width:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* sizes = new wxBoxSizer(wxHORIZONTAL);
    basic->Add(sizes, 0, wxEXPAND);
    m_widthField = new wxTextCtrl(this, ID_WIDTH, wxString(), wxDefaultPosition, fieldSize, 0,
                                  wxGenericValidator(&m_rule.m_width));
    SetRuleDialogHelp(m_widthField, _("Line width in percentage, cm, in, or px."));
    sizes->Add(m_widthField, 0, wxALIGN_CENTER_VERTICAL);
    sizes->AddStretchSpacer();
    sizes->Add(new wxStaticText(this, wxID_STATIC, _("&Height:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    m_heightField = new wxTextCtrl(this, ID_HEIGHT, wxString(), wxDefaultPosition, fieldSize, 0,
                                   wxGenericValidator(&m_rule.m_height));
    SetRuleDialogHelp(m_heightField, _("Line height in cm, in or px."));
    sizes->Add(m_heightField, 0, wxALIGN_CENTER_VERTICAL);

    const wxSize swatchSize(-1, ConvertDialogToPixels(wxSize(-1, 12)).y);
    m_colourCheck = new wxCheckBox(this, ID_COLOUR_CHECK, _("&Colour:"));
    SetRuleDialogHelp(m_colourCheck, _("Check to include a rule border colour."));
    basic->Add(m_colourCheck, 0, wxALIGN_CENTER_VERTICAL);
    m_colourSwatch = new wxColourSwatch(this, ID_COLOUR, wxDefaultPosition, swatchSize, wxBORDER_THEME,
                                        wxColourSwatchValidator(&m_rule.m_colour));
    SetRuleDialogHelp(m_colourSwatch, _("The rule border colour."));
    basic->Add(m_colourSwatch, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);

    body->Add(RuleDialogHeading(this, _("Advanced properties")), 0, wxEXPAND | wxALL, 5);
    auto* advanced = new wxFlexGridSizer(2, 5, 5);
    advanced->AddGrowableCol(1);
    body->Add(advanced, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    advanced->Add(new wxStaticText(this, wxID_STATIC, _("B&ox height:")), 0, wxALIGN_CENTER_VERTICAL);
    m_boxHeightField = new wxTextCtrl(this, ID_BOX_HEIGHT, wxString(), wxDefaultPosition, fieldSize, 0,
                                      wxGenericValidator(&m_rule.m_boxHeight));
    SetRuleDialogHelp(m_boxHeightField, _("The height of the rule box. Leave blank for simple rules."));
    advanced->Add(m_boxHeightField, 0, wxALIGN_CENTER_VERTICAL);

    m_backgroundCheck = new wxCheckBox(this, ID_BACKGROUND_CHECK, _("&Background colour:"));
    SetRuleDialogHelp(m_backgroundCheck, _("Check to include a background colour."));
    advanced->Add(m_backgroundCheck, 0, wxALIGN_CENTER_VERTICAL);
    m_backgroundSwatch = new wxColourSwatch(this, ID_BACKGROUND, wxDefaultPosition, swatchSize, wxBORDER_THEME,
                                            wxColourSwatchValidator(&m_rule.m_backgroundColour));
    SetRuleDialogHelp(m_backgroundSwatch, _("The rule background colour. Only used if the box height is specified."));
    advanced->Add(m_backgroundSwatch, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);

    advanced->Add(new wxStaticText(this, wxID_STATIC, _("&Class:")), 0, wxALIGN_CENTER_VERTICAL);
    auto* classField = new wxTextCtrl(this, ID_CLASS, wxString(), wxDefaultPosition,
                                      ConvertDialogToPixels(wxSize(133, -1)), 0, wxGenericValidator(&m_rule.m_class));
    SetRuleDialogHelp(classField, _("Optional CSS class."));
    advanced->Add(classField, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);

    advanced->Add(new wxStaticText(this, wxID_STATIC, _("C&ustom CSS:")), 0, wxALIGN_TOP);
    m_customCSSField = new qmMultiLineTextCtrl(this, ID_CUSTOM_CSS, wxString(), wxDefaultPosition,
                                      ConvertDialogToPixels(wxSize(133, 37)), wxTE_MULTILINE | wxTE_RICH2,
                                      wxGenericValidator(&m_rule.m_customCSS));
    SetRuleDialogHelp(m_customCSSField,
                      _("For HTML formats, CSS entered here will be used in place of specified properties."));
    advanced->Add(m_customCSSField, 1, wxEXPAND);
    // Rows count from 0: box height, background, class, then custom CSS as row 3, which takes the
    // spare height. Inserting a row above it means changing this number.
    advanced->AddGrowableRow(3);

    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    SetRuleDialogHelp(ok, _("Confirms your changes."));
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    SetRuleDialogHelp(cancel, _("Cancels your changes."));
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    SetRuleDialogHelp(help, _("Shows help on this dialog."));
    buttons->AddButton(help);
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    m_styleChoice->SetFocus();
}

// Changes the record before showing it: "#00FF00" becomes "00FF00" with its box ticked, and an
// empty colour leaves the box clear. The stripping has to precede the base call, which hands the
// colours to the swatches. From here until TransferDataFromWindow runs, GetRule returns colours
// without the '#'.
bool wxRichTextHRuleDialog::TransferDataToWindow()
{
    RuleDialogDropHash(m_rule.m_colour);
    RuleDialogDropHash(m_rule.m_backgroundColour);
    m_colourCheck->SetValue(!m_rule.m_colour.empty());
    m_backgroundCheck->SetValue(!m_rule.m_backgroundColour.empty());
    return wxDialog::TransferDataToWindow();
}

// The base call comes first because its validators write into the record. Applying the check boxes
// before it would let the swatch put an unticked colour back.
bool wxRichTextHRuleDialog::TransferDataFromWindow()
{
    wxDialog::TransferDataFromWindow();
    RuleDialogStoreColour(m_rule.m_colour, m_colourCheck->GetValue());
    RuleDialogStoreColour(m_rule.m_backgroundColour, m_backgroundCheck->GetValue());
    return true;
}

void wxRichTextHRuleDialog::OnHelp(wxCommandEvent& event)
{
    if (sm_helpInfo && sm_helpTopic != -1)
        sm_helpInfo->ShowHelp(sm_helpTopic, this);
}

// Uses the same test as OnHelp, so the button is enabled exactly when a click would show a topic.
void wxRichTextHRuleDialog::OnUpdateHelp(wxUpdateUIEvent& event)
{
    event.Enable(sm_helpInfo && sm_helpTopic != -1);
}

void wxRichTextHRuleDialog::OnColourChosen(wxColourSwatchEvent& event)
{
    RuleDialogTickOnColour(m_colourCheck, m_colourSwatch);
    event.Skip();
}

void wxRichTextHRuleDialog::OnBackgroundChosen(wxColourSwatchEvent& event)
{
    RuleDialogTickOnColour(m_backgroundCheck, m_backgroundSwatch);
    event.Skip();
}
