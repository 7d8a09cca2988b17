/*
 * Builds a tabbed dialog that edits the fields of m_shapeData, with pages for content, shape
 * appearance and line appearance. Editing controls are bound by validators to the addresses of
 * those fields, so wx loads them when the dialog is initialised and stores them when it is
 * accepted, and no code here copies values. m_shapeData therefore has to be filled before the
 * dialog is shown. Create makes all three pages; DeletePage can then drop one, and the page
 * pointers it clears also steer GetPage and the choice of help topic.
 */
#include "collage/propertiesdialog.h"

#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "foundation/kindcast.h"
#include "toolhost/appcolourswatch.h"
#include "toolhost/applicationservices.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <algorithm>

// Lets wx make the dialog from its class name through the default constructor, in which case
// Create must be called afterwards to build the window.
wxIMPLEMENT_DYNAMIC_CLASS(qmCollageShapePropertiesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmCollageShapePropertiesDialog, wxDialog)
    EVT_BUTTON(wxID_HELP, qmCollageShapePropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// The control's help text, also its tool tip when the writer wants tool tips.
template <class Control>
Control* CollagePropertiesHelp(Control* control, const wxString& help)
{
    control->SetHelpText(help);
    // The setting is read while the control is being built, so changing it later affects only
    // dialogs made afterwards. Without application services there is no tool tip, only the help
    // text.
    qmApplicationServices* services = qmFindApplicationServices();
    if (services && services->UseToolTips())
        control->SetToolTip(help);
    return control;
}

// A labelled control in a row or grid.
void CollagePropertiesAddLabelled(wxSizer* sizer, wxWindow* parent, const wxString& label, wxWindow* control)
{
    // The label sits above its control in a column of its own, so several calls on a horizontal
    // sizer line up side by side.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(control, 0, wxALL, 5);
    sizer->Add(column, 0, wxALIGN_TOP);
}

// A check box bound to an integer used as a flag (the generic validator binds check boxes to bools only).
class CollageFlagValidator : public wxValidator
{
public:
    // The validator only borrows the integer, which must outlive the control.
    explicit CollageFlagValidator(int* flag) : m_flag(flag) {}
    // The base is started afresh rather than copied, so the clone is tied to no window until wx
    // attaches it to one.
    CollageFlagValidator(const CollageFlagValidator& other) : wxValidator(), m_flag(other.m_flag) {}
    // wx keeps a clone of the validator it is given, so callers can pass a temporary. The clone
    // points to the same integer as the original.
    wxObject* Clone() const override { return new CollageFlagValidator(*this); }
    // Both states of a check box are acceptable, so there is nothing to reject.
    bool Validate(wxWindow*) override { return true; }
    // Any non-zero flag ticks the box. False is returned only when the validator sits on something
    // other than a check box, which makes wx report the transfer as failed.
    bool TransferToWindow() override
    {
        auto* box = qmDynamicCast<wxCheckBox>(GetWindow());
        if (box && m_flag)
            box->SetValue(*m_flag != 0);
        return box != nullptr;
    }
    bool TransferFromWindow() override
    {
        auto* box = qmDynamicCast<wxCheckBox>(GetWindow());
        // The flag is normalised to 0 or 1 on the way back: a 5 shows as ticked and is stored as
        // 1.
        if (box && m_flag)
            *m_flag = box->GetValue() ? 1 : 0;
        return box != nullptr;
    }

private:
    int* m_flag;
};

// A control is never narrower than its entries and buttons need: a fixed width that suits another
// toolkit's controls would cut GTK's (a spin control's buttons, a choice's entries) and make GTK
// complain that it has no room to lay them out.
void CollagePropertiesAtLeast(wxWindow* control, int width)
{
    // The best size reflects the current contents, so a choice must have its entries before this
    // is called.
    const wxSize best = control->GetBestSize();
    // Takes the larger width: a request for 80 with a best width of 112 gives 112, and a request
    // of -1 always yields the best width. The height of -1 is left to the control.
    control->SetInitialSize(wxSize(std::max(width, best.x), -1));
}

// The generic validator stores the selected index in the integer, so the order of the entries
// fixes what the stored numbers mean. Reordering them, or inserting one before the end, would
// change the meaning of values already held in the shape data.
wxChoice* CollagePropertiesChoice(wxWindow* parent, int id, std::initializer_list<const char*> entries, int* value,
                                  const wxString& help, int width = -1)
{
    wxArrayString strings;
    // Callers mark the entries with wxTRANSLATE, which only makes them visible to the string
    // extraction; the translation itself is looked up here, at run time.
    for (const char* entry : entries)
        strings.Add(wxGetTranslation(entry));
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, strings, 0, wxGenericValidator(value));
    CollagePropertiesAtLeast(choice, width);
    return CollagePropertiesHelp(choice, help);
}
} // namespace

qmCollageShapePropertiesDialog::qmCollageShapePropertiesDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool qmCollageShapePropertiesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                            const wxSize& size, long style)
{
    // Has to precede wxDialog::Create for the context help button to appear. The recursive flag is
    // essential too: the bound controls are children of the notebook pages, not of the dialog, and
    // would otherwise never be loaded or stored.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    // If the window cannot be created, no controls are made and the caller gets false.
    if (!wxDialog::Create(parent, id, title, pos, size, style, wxT("dialog")))
        return false;
    CreateControls();
    if (GetSizer())
    {
        // The dialog takes the size its pages need, whatever size was passed in, and cannot be
        // made smaller than that. Centring comes last because it depends on the result.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre();
    return true;
}

void qmCollageShapePropertiesDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // The notebook must exist before the pages are made, since each page takes it as its parent
    // window.
    m_notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP, wxT("notebook"));
    m_contentPage = CreateContentPage();
    m_appearancePage = CreateAppearancePage();
    m_linePage = CreateLinePage();
    // The order of these calls is the order of the tabs, with Content shown first.
    m_notebook->AddPage(m_contentPage, _("Content"));
    m_notebook->AddPage(m_appearancePage, _("Shape appearance"));
    m_notebook->AddPage(m_linePage, _("Line appearance"));
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // The stretching space takes up the spare width and pushes the buttons to the right.
    buttons->AddStretchSpacer();
    auto* ok = CollagePropertiesHelp(new wxButton(this, wxID_OK, _("OK")), _("Click to confirm changes to properties."));
    // Makes OK the button that Enter activates.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(CollagePropertiesHelp(new wxButton(this, wxID_CANCEL, _("Cancel")),
                                       _("Click to cancel editing shape properties.")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(CollagePropertiesHelp(new wxButton(this, wxID_HELP, _("&Help")), _("Click to show help on this dialog.")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

wxPanel* qmCollageShapePropertiesDialog::CreateContentPage()
{
    auto* page = new wxPanel(m_notebook, ID_CONTENT_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    // wxFILTER_NONE means any text is accepted; the validator serves only to carry the label to
    // and from m_shapeData.
    auto* text = new qmMultiLineTextCtrl(page, ID_LABEL, wxEmptyString, wxDefaultPosition, wxSize(300, -1),
                                wxTE_MULTILINE | wxTE_RICH2, wxTextValidator(wxFILTER_NONE, &m_shapeData.label));
    CollagePropertiesAddLabelled(sizer, page, _("&Label:"), CollagePropertiesHelp(text, _("Edit the shape label here.")));
    // CollagePropertiesAddLabelled adds its column with no share of spare height and with top
    // alignment. Both are replaced here so that the column, the page's only item, takes the whole
    // page. The size_t cast is needed because a plain 0 could also be read as a null window or
    // sizer pointer, making the call ambiguous.
    sizer->GetItem(size_t(0))->SetProportion(1);
    sizer->GetItem(size_t(0))->SetFlag(wxEXPAND);
    return page;
}

wxPanel* qmCollageShapePropertiesDialog::CreateAppearancePage()
{
    auto* page =
        new wxPanel(m_notebook, ID_APPEARANCE_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(colours, 0, wxALL, 0);
    // Black is only a starting colour; the validator replaces it with the shape's outline colour
    // when the dialog is initialised.
    auto* outline = new qmColourSwatch(page, ID_OUTLINE_COLOUR, *wxBLACK, wxDefaultPosition, wxSize(100, 20));
    outline->SetValidator(wxColourSwatchValidator(&m_shapeData.outlineColour));
    CollagePropertiesAddLabelled(colours, page, _("&Outline colour:"),
                                 CollagePropertiesHelp(outline, _("Click to change the shape outline colour.")));
    auto* background = new qmColourSwatch(page, ID_BACKGROUND_COLOUR, *wxWHITE, wxDefaultPosition, wxSize(100, 20));
    background->SetValidator(wxColourSwatchValidator(&m_shapeData.backgroundColour));
    CollagePropertiesAddLabelled(colours, page, _("&Background colour:"),
                                 CollagePropertiesHelp(background, _("Click to change the shape background colour.")));
    // One selector edits two fields, the label font and the text colour. The selector on the line
    // page has its own font field but uses the same textColour.
    auto* font = new wxFontSelectorCtrl(page, ID_LABEL_FONT, wxDefaultPosition, wxSize(100, 30), 0,
                                        wxFontSelectorValidator(&m_shapeData.labelFont, &m_shapeData.textColour));
    CollagePropertiesAddLabelled(colours, page, _("&Font:"),
                                 CollagePropertiesHelp(font, _("Click to change the shape label font.")));

    // Two rows of four cells hold four label and control pairs: width and height in the first row,
    // formatting and line attachment in the second. The grid fills in the order of the Add calls.
    auto* grid = new wxFlexGridSizer(2, 4, 0, 0);
    sizer->Add(grid, 0, wxALL, 0);
    // The texts are only marked for translation in the table and are translated in the loop below,
    // where each row becomes a label and a spin control.
    const struct
    {
        int id;
        const char* label;
        int* value;
        const char* help;
    } spins[] = {{ID_WIDTH, wxTRANSLATE("&Width:"), &m_shapeData.width, wxTRANSLATE("Specify the shape's initial width.")},
                 {ID_HEIGHT, wxTRANSLATE("&Height:"), &m_shapeData.height,
                  wxTRANSLATE("Specify the shape's initial height.")}};
    for (const auto& spin : spins)
    {
        // Sizes can be set from 5 to 1000. The initial 5 lasts only until the validator loads the
        // shape's own value.
        auto* control = new wxSpinCtrl(page, spin.id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxSP_ARROW_KEYS, 5, 1000, 5);
        CollagePropertiesAtLeast(control, 80);
        // The spin control's constructor takes no validator, so it is attached afterwards.
        control->SetValidator(wxGenericValidator(spin.value));
        grid->Add(new wxStaticText(page, wxID_STATIC, wxGetTranslation(spin.label)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(CollagePropertiesHelp(control, wxGetTranslation(spin.help)), 0, wxALL, 5);
    }
    grid->Add(new wxStaticText(page, wxID_STATIC, _("F&ormatting:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The stored index is 0 for left aligned and 1 for centred, so centreText also reads as a yes
    // or no value.
    grid->Add(CollagePropertiesChoice(page, ID_FORMATTING, {wxTRANSLATE("Left align"), wxTRANSLATE("Centre")},
                                      &m_shapeData.centreText, _("Specify how the text will be formatted."), 80),
              0, wxALL, 5);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("&Line attachment:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Stores 0 for edge and 1 for branched in attachmentMode.
    grid->Add(CollagePropertiesChoice(page, ID_ATTACHMENT, {wxTRANSLATE("Edge"), wxTRANSLATE("Branched")},
                                      &m_shapeData.attachmentMode, _("Specify how lines will be attached to the shape."),
                                      80),
              0, wxALL, 5);
    // fitToText is an integer, hence the flag validator in place of the generic one.
    auto* fit = new wxCheckBox(page, ID_FIT_TO_TEXT, _("&Fit to text"), wxDefaultPosition, wxDefaultSize, 0,
                               CollageFlagValidator(&m_shapeData.fitToText));
    fit->SetValue(false);
    sizer->Add(CollagePropertiesHelp(fit, _("Check to fit the shape to the text size.")), 0, wxALL, 5);
    return page;
}

wxPanel* qmCollageShapePropertiesDialog::CreateLinePage()
{
    auto* page = new wxPanel(m_notebook, ID_LINE_PAGE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxT("panel"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(colours, 0, wxALL, 0);
    // As on the appearance page, the colours given to the swatches here are placeholders until the
    // validators load the real ones.
    auto* arrow = new qmColourSwatch(page, ID_ARROW_COLOUR, *wxBLACK, wxDefaultPosition, wxSize(100, 20));
    arrow->SetValidator(wxColourSwatchValidator(&m_shapeData.arrowColour));
    CollagePropertiesAddLabelled(colours, page, _("&Arrow colour:"),
                                 CollagePropertiesHelp(arrow, _("Click to change the arrow fill colour.")));
    auto* line = new qmColourSwatch(page, ID_LINE_COLOUR, *wxBLACK, wxDefaultPosition, wxSize(100, 20));
    line->SetValidator(wxColourSwatchValidator(&m_shapeData.lineColour));
    CollagePropertiesAddLabelled(colours, page, _("&Line colour:"),
                                 CollagePropertiesHelp(line, _("Click to change the line colour.")));
    auto* font = new wxFontSelectorCtrl(page, ID_LINE_FONT, wxDefaultPosition, wxSize(100, 30), 0,
                                        wxFontSelectorValidator(&m_shapeData.lineLabelFont, &m_shapeData.textColour));
    CollagePropertiesAddLabelled(colours, page, _("&Font:"),
                                 CollagePropertiesHelp(font, _("Click to change the line label font.")));

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALL, 0);
    // arrowPosition takes the index of the entry: 0 for none, 1 for start, 2 for end and 3 for
    // middle. No width is given, so the choice is as wide as its entries need.
    CollagePropertiesAddLabelled(
        row, page, _("Arrow &position:"),
        CollagePropertiesChoice(page, ID_ARROW_POSITION,
                                {wxTRANSLATE("None"), wxTRANSLATE("Start"), wxTRANSLATE("End"), wxTRANSLATE("Middle")},
                                &m_shapeData.arrowPosition, _("Choose an arrow position.")));
    // arrowShape is stored the same way: 0 for the hollow circle, 1 for the filled circle and 2
    // for the arrow.
    CollagePropertiesAddLabelled(
        row, page, _("Arrow &shape:"),
        CollagePropertiesChoice(page, ID_ARROW_SHAPE,
                                {wxTRANSLATE("Hollow circle"), wxTRANSLATE("Filled circle"), wxTRANSLATE("Arrow")},
                                &m_shapeData.arrowShape, _("Choose an arrow shape.")));
    // curve is a bool, so the generic validator can bind it directly, unlike fitToText.
    auto* curve = new wxCheckBox(page, ID_CURVE, _("Cur&ve"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxGenericValidator(&m_shapeData.curve));
    curve->SetValue(false);
    // Bottom alignment places the box level with the choices beside it rather than with the labels
    // above them.
    row->Add(CollagePropertiesHelp(curve, _("Check to show as a curve.")), 0, wxALIGN_BOTTOM | wxALL, 10);
    return page;
}

// The result is null for a page that has been deleted, so callers have to test it before use.
wxPanel* qmCollageShapePropertiesDialog::GetPage(Page page) const
{
    switch (page)
    {
    case kContentPage: return m_contentPage;
    case kAppearancePage: return m_appearancePage;
    case kLinePage: return m_linePage;
    }
    return nullptr;
}

void qmCollageShapePropertiesDialog::DeletePage(Page page)
{
    // Asking for a page that is already gone, or before the notebook exists, does nothing, so
    // repeated calls are harmless.
    wxPanel* panel = GetPage(page);
    if (!panel || !m_notebook)
        return;
    // The index is looked up each time because it shifts as pages go: once Content is deleted, the
    // line page moves from index 2 to 1.
    const int index = m_notebook->FindPage(panel);
    // This destroys the panel with its controls and their validators, so fields bound only on that
    // page keep the values they had in m_shapeData.
    if (index != wxNOT_FOUND)
        m_notebook->DeletePage(static_cast<size_t>(index));
    // The panel no longer exists, so its pointer is cleared to keep GetPage and GetHelpTopic from
    // working with a dangling one.
    switch (page)
    {
    case kContentPage: m_contentPage = nullptr; break;
    case kAppearancePage: m_appearancePage = nullptr; break;
    case kLinePage: m_linePage = nullptr; break;
    }
}

int qmCollageShapePropertiesDialog::GetHelpTopic() const
{
    // The current page is compared by pointer, not by tab index, so the topic stays right after
    // pages have been deleted. Returning early on null also keeps a missing page from matching a
    // cleared member.
    wxWindow* current = m_notebook ? m_notebook->GetCurrentPage() : nullptr;
    if (!current)
        return 0;
    if (current == m_contentPage)
        return 1063;
    if (current == m_appearancePage)
        return 1064;
    if (current == m_linePage)
        return 1065;
    return 0;
}

void qmCollageShapePropertiesDialog::OnHelp(wxCommandEvent&)
{
    const int topic = GetHelpTopic();
    qmApplicationServices* services = qmFindApplicationServices();
    // Topic 0 means that no known page is showing; in that case, or without application services,
    // the button does nothing.
    if (topic != 0 && services)
        services->ShowHelpTopic(topic, this);
}
