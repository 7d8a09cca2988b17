/*
 * Edits a private copy of an image's type, pixel size and aspect flag beside a preview. Create
 * collects the image types that have a handler, then builds the controls; validators tie the size
 * boxes and the aspect box to the copy, while the transfer methods move the type by hand. Once
 * shown, the dialog leaves the copy alone until OK, so its width and height give a fixed ratio
 * when one size box follows the other. A flag shared by all dialogs stops that following from
 * echoing back. OK checks the controls first, then lets wxDialog transfer and close.
 */
#include "outline/structure/imagepropertiesdialog.h"

#include "controls/spinwidth.h"
#include "outline/structure/imagewindow.h"

#include "images/imageblock.h"
#include "outline/structure/structurehelp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <algorithm>

// The copy constructor and the assignment both come through here, so a new field has to be added
// here and in operator==, or copies and comparisons would pass it over.
void qmImagePropertiesData::Copy(const qmImagePropertiesData& other)
{
    m_imageType = other.m_imageType;
    m_width = other.m_width;
    m_height = other.m_height;
    m_keepAspectRatio = other.m_keepAspectRatio;
}

bool qmImagePropertiesData::operator==(const qmImagePropertiesData& other) const
{
    return m_imageType == other.m_imageType && m_width == other.m_width && m_height == other.m_height &&
           m_keepAspectRatio == other.m_keepAspectRatio;
}

wxIMPLEMENT_CLASS(qmPlotweaveImagePropertiesDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmPlotweaveImagePropertiesDialog, wxDialog)
    EVT_CHOICE(qmPlotweaveImagePropertiesDialog::ID_IMAGE_TYPE, qmPlotweaveImagePropertiesDialog::OnTypeSelected)
    EVT_SPINCTRL(qmPlotweaveImagePropertiesDialog::ID_IMAGE_WIDTH, qmPlotweaveImagePropertiesDialog::OnWidthSpin)
    EVT_TEXT(qmPlotweaveImagePropertiesDialog::ID_IMAGE_WIDTH, qmPlotweaveImagePropertiesDialog::OnWidthChanged)
    EVT_SPINCTRL(qmPlotweaveImagePropertiesDialog::ID_IMAGE_HEIGHT, qmPlotweaveImagePropertiesDialog::OnHeightSpin)
    EVT_TEXT(qmPlotweaveImagePropertiesDialog::ID_IMAGE_HEIGHT, qmPlotweaveImagePropertiesDialog::OnHeightChanged)
    EVT_CHECKBOX(qmPlotweaveImagePropertiesDialog::ID_PRESERVE_ASPECT,
                 qmPlotweaveImagePropertiesDialog::OnAspectClicked)
    EVT_BUTTON(wxID_OK, qmPlotweaveImagePropertiesDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmPlotweaveImagePropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// One guard for both directions and every dialog: setting the other spin box raises its own change
// events, which must not adjust back.
bool ImagePropertiesAdjusting = false;

// The whole part of (numerator / denominator) x value; factor 1 when the denominator is 0.
int ImagePropertiesScaled(int numerator, int denominator, int value)
{
    // Cast before dividing: in whole numbers 300 / 400 would be 0. For a 400 x 300 picture a new
    // width of 102 gives 0.75 x 102 = 76.5, cut to a height of 76.
    const double factor = denominator == 0 ? 1.0 : double(numerator) / double(denominator);
    return int(factor * value);
}
} // namespace

qmPlotweaveImagePropertiesDialog::qmPlotweaveImagePropertiesDialog() = default;

// The data copy and the picture are set before Create runs, because CreateControls binds
// validators to the one and hands the other to the preview.
qmPlotweaveImagePropertiesDialog::qmPlotweaveImagePropertiesDialog(wxImageBlock* picture,
                                                                   const qmImagePropertiesData& data, wxWindow* parent,
                                                                   wxWindowID id, const wxString& caption,
                                                                   const wxPoint& pos, const wxSize& size, long style)
    : m_data(data), m_picture(picture)
{
    Create(parent, id, caption, pos, size, style);
}

bool qmPlotweaveImagePropertiesDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                              const wxPoint& pos, const wxSize& size, long style)
{
    // The types go in before CreateControls, which builds the choice from the collected names.
    AddImageType("JPG", wxBITMAP_TYPE_JPEG);
    AddImageType("PNG", wxBITMAP_TYPE_PNG);
    AddImageType("BMP", wxBITMAP_TYPE_BMP);
    AddImageType("TIFF", wxBITMAP_TYPE_TIFF);
    AddImageType("GIF", wxBITMAP_TYPE_GIF);
    AddImageType("PCX", wxBITMAP_TYPE_PCX);
    // Set before the window is created, since the context help button depends on the style at
    // creation. The size boxes and the check box are children of the static box, so validation and
    // transfer have to descend below the dialog's own children.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateControls();
    qmFitStructureDialog(this);
    return true;
}

void qmPlotweaveImagePropertiesDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    qmAddStructureHeading(this, top, _("Image Properties"), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    m_preview = new qmPlotweaveImageWindow(this, ID_IMAGE_PREVIEW, wxDefaultPosition, wxSize(250, 250),
                                           wxBORDER_NONE | wxTAB_TRAVERSAL);
    row->Add(m_preview, 0, wxALL, 5);

    wxBoxSizer* fields = new wxBoxSizer(wxVERTICAL);
    row->Add(fields, 0, wxALL, 5);
    fields->Add(new wxStaticText(this, wxID_STATIC, _("&Image type:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                5);
    m_typeChoice = new wxChoice(this, ID_IMAGE_TYPE, wxDefaultPosition, wxSize(80, -1), m_typeNames);
    qmSetStructureControlHelp(m_typeChoice, _("Click to change the image type."));
    fields->Add(m_typeChoice, 0, wxALIGN_LEFT | wxALL, 5);

    wxStaticBoxSizer* sizeGroup = new wxStaticBoxSizer(wxVERTICAL, this, _("Image size"));
    fields->Add(sizeGroup, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = sizeGroup->GetStaticBox();
    sizeGroup->Add(new wxStaticText(box, wxID_STATIC, _("&Width:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_widthBox = qmCreateSpinCtrl(box, ID_IMAGE_WIDTH, 80, 0, 10000, 0);
    m_widthBox->SetValidator(wxGenericValidator(&m_data.m_width));
    qmSetStructureControlHelp(m_widthBox, _("Change the width."));
    sizeGroup->Add(m_widthBox, 0, wxALIGN_LEFT | wxALL, 5);
    sizeGroup->Add(new wxStaticText(box, wxID_STATIC, _("&Height:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                   5);
    m_heightBox = qmCreateSpinCtrl(box, ID_IMAGE_HEIGHT, 80, 0, 10000, 0);
    m_heightBox->SetValidator(wxGenericValidator(&m_data.m_height));
    qmSetStructureControlHelp(m_heightBox, _("Click to change the height."));
    sizeGroup->Add(m_heightBox, 0, wxALIGN_LEFT | wxALL, 5);
    m_aspectBox = new wxCheckBox(box, ID_PRESERVE_ASPECT, _("&Preserve aspect ratio"));
    // Holds only until the first TransferDataToWindow, when the validator sets the box from
    // m_keepAspectRatio.
    m_aspectBox->SetValue(false);
    m_aspectBox->SetValidator(wxGenericValidator(&m_data.m_keepAspectRatio));
    qmSetStructureControlHelp(m_aspectBox, _("Check to preserve the relative width and height."));
    sizeGroup->Add(m_aspectBox, 0, wxALIGN_LEFT | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer();
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), _("Click to confirm the changes in this dialog.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel the changes in this dialog.")},
                           {wxID_HELP, _("&Help"), _("Click to get help on this dialog.")}},
                          wxALL, 5);

    m_preview->SetImageBlock(m_picture);
    m_preview->UpdateBitmap();
}

void qmPlotweaveImagePropertiesDialog::AddImageType(const wxString& name, int type)
{
    // A type without a registered handler is left out of both lists. Names and codes are added
    // together so that one index serves both.
    if (!wxImage::FindHandler(static_cast<wxBitmapType>(type)))
        return;
    m_typeNames.Add(name);
    m_typeCodes.Add(type);
}

wxString qmPlotweaveImagePropertiesDialog::GetTypeName(int type) const
{
    const int index = m_typeCodes.Index(type);
    return index == wxNOT_FOUND ? wxString() : m_typeNames[index];
}

int qmPlotweaveImagePropertiesDialog::GetTypeForName(const wxString& name) const
{
    const int index = m_typeNames.Index(name, true);
    return index == wxNOT_FOUND ? -1 : m_typeCodes[index];
}

bool qmPlotweaveImagePropertiesDialog::TransferDataToWindow()
{
    // The choice has no validator, so its selection is set here and read back in
    // TransferDataFromWindow. A type that is not offered gives an empty name and selects nothing;
    // OK is then refused until the user picks one.
    const wxString name = GetTypeName(m_data.m_imageType);
    if (m_typeChoice && !name.empty() && m_typeChoice->FindString(name, true) != wxNOT_FOUND)
        m_typeChoice->SetStringSelection(name);
    // The validators' filling of the spin boxes must not adjust one from the other.
    const bool adjusting = ImagePropertiesAdjusting;
    ImagePropertiesAdjusting = true;
    const bool done = wxDialog::TransferDataToWindow();
    // Put back to its former value and not to false, so a transfer started during an adjustment
    // does not lift that guard early.
    ImagePropertiesAdjusting = adjusting;
    return done;
}

bool qmPlotweaveImagePropertiesDialog::TransferDataFromWindow()
{
    // With nothing selected the name is empty and the code becomes -1. The base call then
    // overwrites the width, height and aspect flag, which also replaces the size the ratio is
    // taken from.
    if (m_typeChoice)
        m_data.m_imageType = GetTypeForName(m_typeChoice->GetStringSelection());
    return wxDialog::TransferDataFromWindow();
}

bool qmPlotweaveImagePropertiesDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmPlotweaveImagePropertiesDialog::UpdateHeightFromWidth()
{
    if (ImagePropertiesAdjusting || !m_widthBox || !m_heightBox || !m_aspectBox)
        return;
    // The ratio comes from m_data and not from the boxes, so rounding does not pile up over many
    // changes, and a text and a spin event for the same change give the same height. Without the
    // guard a 400 x 300 picture set to width 102 would get height 76, whose own event would turn
    // the width into 101.
    ImagePropertiesAdjusting = true;
    if (m_aspectBox->GetValue())
        m_heightBox->SetValue(ImagePropertiesScaled(m_data.m_height, m_data.m_width, m_widthBox->GetValue()));
    ImagePropertiesAdjusting = false;
}

void qmPlotweaveImagePropertiesDialog::UpdateWidthFromHeight()
{
    if (ImagePropertiesAdjusting || !m_widthBox || !m_heightBox || !m_aspectBox)
        return;
    ImagePropertiesAdjusting = true;
    // The same step with the ratio turned over: for a 400 x 200 picture a height of 75 gives 2 x
    // 75 = 150.
    if (m_aspectBox->GetValue())
        m_widthBox->SetValue(ImagePropertiesScaled(m_data.m_width, m_data.m_height, m_heightBox->GetValue()));
    ImagePropertiesAdjusting = false;
}

void qmPlotweaveImagePropertiesDialog::OnTypeSelected(wxCommandEvent& event)
{
    event.Skip();
}

void qmPlotweaveImagePropertiesDialog::OnWidthChanged(wxCommandEvent& WXUNUSED(event))
{
    UpdateHeightFromWidth();
}

void qmPlotweaveImagePropertiesDialog::OnHeightChanged(wxCommandEvent& WXUNUSED(event))
{
    UpdateWidthFromHeight();
}

void qmPlotweaveImagePropertiesDialog::OnWidthSpin(wxSpinEvent& WXUNUSED(event))
{
    UpdateHeightFromWidth();
}

void qmPlotweaveImagePropertiesDialog::OnHeightSpin(wxSpinEvent& WXUNUSED(event))
{
    UpdateWidthFromHeight();
}

void qmPlotweaveImagePropertiesDialog::OnAspectClicked(wxCommandEvent& event)
{
    // Ticking the box changes no size at once; the ratio takes effect with the next change of
    // width or height.
    event.Skip();
}

wxString qmPlotweaveImagePropertiesDialog::GetRefusal() const
{
    if (!m_typeChoice || GetTypeForName(m_typeChoice->GetStringSelection()) == -1)
        return _("Sorry, please choose an image type.");
    // Zero can come from the ratio as well as from typing: for a 1000 x 10 picture a width of 50
    // scales to a height of 0.5, cut to 0.
    if (!m_widthBox || !m_heightBox || m_widthBox->GetValue() < 1 || m_heightBox->GetValue() < 1)
        return _("Sorry, the width and height must be at least 1 pixel.");
    return wxString();
}

void qmPlotweaveImagePropertiesDialog::OnOK(wxCommandEvent& event)
{
    // Refused before the transfer, so the data keep the size the ratio is taken from.
    const wxString refusal = GetRefusal();
    if (!refusal.empty())
    {
        wxMessageBox(refusal, _("Image Properties"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Passes the click on to wxDialog, which validates, transfers the controls into m_data and
    // closes. The return above skips this, so the dialog stays open.
    event.Skip();
}

void qmPlotweaveImagePropertiesDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
