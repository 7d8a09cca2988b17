/*
 * Builds the schema details dialog and sends the Help buttons of the two schema editors to their
 * topics. In the details dialog, validators carry data between the controls and the schema's
 * facets, so Create has to store the schema before it builds the controls. wxWidgets fills the
 * controls through those validators when the dialog opens, and the OK handler runs the transfer
 * back.
 */
#include "outline/structure/schemadialogs.h"

#include "outline/structure/structurehelp.h"
#include "recorddb/schema.h"
#include "recorddb/validators.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmSchemaDetailsDlg, wxDialog);

wxBEGIN_EVENT_TABLE(qmSchemaDetailsDlg, wxDialog)
    EVT_BUTTON(wxID_OK, qmSchemaDetailsDlg::OnOK)
    EVT_BUTTON(wxID_HELP, qmSchemaDetailsDlg::OnHelp)
wxEND_EVENT_TABLE()

qmSchemaDetailsDlg::qmSchemaDetailsDlg(wbSchema* schema, wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    Create(schema, parent, id, caption, pos, size, style);
}

bool qmSchemaDetailsDlg::Create(wbSchema* schema, wxWindow* parent, wxWindowID id, const wxString& caption,
                                const wxPoint& pos, const wxSize& size, long style)
{
    m_schema = schema;
    // Set before the window is created, as the context help style requires. Recursive validation
    // takes the transfer into nested panels too, and blocking events keeps button clicks here from
    // reaching the parent, whose table may handle the same ids, such as wxID_HELP.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    qmFitStructureDialog(this);
    return true;
}

void qmSchemaDetailsDlg::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("Enter further schema details here."), GetFont());
    body->Add(new wxStaticText(this, wxID_STATIC, _("Terminology for records, for example 'object' or 'item':")), 0,
              wxALIGN_LEFT | wxALL, 5);

    // With no schema the validators are left off: the dialog still opens, but its fields start
    // empty and OK has nowhere to write them.
    wbFacets* facets = m_schema ? &m_schema->GetFacets() : nullptr;
    const struct
    {
        int id;
        wxString label;
        wxString help;
        const char* facet;
    } terms[] = {{ID_TERM_SINGULAR, _("Singular:"), _("Enter the name used for referring to a record."),
                  "record-term-singular"},
                 {ID_TERM_PLURAL, _("Plural:"), _("Enter the name used for referring to several records."),
                  "record-term-plural"}};
    wxFlexGridSizer* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    body->Add(grid, 0, wxEXPAND);
    for (const auto& term : terms)
    {
        grid->Add(new wxStaticText(this, wxID_STATIC, term.label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        wxTextCtrl* field = new wxTextCtrl(this, term.id);
        qmSetStructureControlHelp(field, term.help);
        // SetValidator keeps its own clone, so passing a temporary is enough; the facets pointer
        // inside must stay valid while the dialog lives.
        if (facets)
            field->SetValidator(wbGenericFacetValidator(facets, term.facet));
        grid->Add(field, 1, wxEXPAND | wxALL, 5);
    }

    wxBoxSizer* pictureRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(pictureRow, 0, wxALIGN_LEFT);
    pictureRow->Add(new wxStaticText(this, wxID_STATIC, _("Icon for table tabs (16x16):")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The labels share wxID_STATIC, so a search by id would not single out the picture; the member
    // pointer does.
    m_pictureCtrl = new wxStaticBitmap(this, wxID_STATIC, wxBitmap(16, 16), wxDefaultPosition, wxSize(16, 16));
    if (facets)
        m_pictureCtrl->SetValidator(wbImageFacetValidator(facets, "schema-icon-16x16"));
    pictureRow->Add(m_pictureCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    pictureRow->Add(new wxStaticText(this, wxID_STATIC, _("Click on the icon to choose a new image.")), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Cancel has no entry in the event table: wxDialog's own handling closes the dialog without
    // transferring the text fields.
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), _("Click to confirm your choices.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel this operation.")},
                           {wxID_HELP, _("&Help"), _("Click for more help.")}},
                          wxALL, 5);
}

bool qmSchemaDetailsDlg::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmSchemaDetailsDlg::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // This handler replaces wxDialog's default OK processing, so it has to start the transfer
    // itself; otherwise the two terms would never reach the facets.
    TransferDataFromWindow();
    EndDialog(wxID_OK);
}

void qmSchemaDetailsDlg::OnHelp(wxCommandEvent& event)
{
    event.Skip();
}

// The schemas editor hands this class's run-time information to SetSchemaEditorClass, so the class
// must stay dynamic and keep its default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(qmSchemaEditorDialog, wbSchemaEditorDialog);

wxBEGIN_EVENT_TABLE(qmSchemaEditorDialog, wbSchemaEditorDialog)
    EVT_BUTTON(wxID_HELP, qmSchemaEditorDialog::OnHelp)
wxEND_EVENT_TABLE()

bool qmSchemaEditorDialog::EditSchemaDetails(wxWindow* parent, int WXUNUSED(flags), wbSchema* schema)
{
    qmSchemaDetailsDlg dialog(schema, parent);
    // The modal result is dropped, so a caller cannot tell OK from Cancel by the return value.
    dialog.ShowModal();
    return true;
}

void qmSchemaEditorDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}

wxIMPLEMENT_DYNAMIC_CLASS(qmSchemasEditorDialog, wbSchemasEditorDialog);

wxBEGIN_EVENT_TABLE(qmSchemasEditorDialog, wbSchemasEditorDialog)
    EVT_BUTTON(wxID_HELP, qmSchemasEditorDialog::OnHelp)
wxEND_EVENT_TABLE()

void qmSchemasEditorDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    // HELP_TOPIC is looked up in this class and gives 1080; the same name in the single-schema
    // editor gives 1081.
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
