/*
 * Turns lines of text into collage shapes, laid out in columns and linked by lines if wanted. The
 * dialog's validators copy its fields into members when it is confirmed, and OnBulkAdd passes
 * these to BulkAdd, which can also be called without the dialog. BulkAdd gathers the new shapes
 * and lines as states of a single command and submits it at the end, so the document gets the
 * whole addition or, after a cancel, none of it. Shape and linking choices travel as translated
 * text and are compared as such.
 */
#include "collage/bulkadd.h"

#include "collage/collagecommands.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "shapes/shapecanvas.h"
#include "toolhost/applicationservices.h"
#include "foundation/ui/labelfont.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <memory>

wxBEGIN_EVENT_TABLE(qmCollageBulkAddDialog, wxDialog)
    EVT_BUTTON(wxID_HELP, qmCollageBulkAddDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// More labels than this are added with a progress dialog that can cancel the whole addition.
constexpr size_t kCollageBulkAddQuietCount = 40;

// Answers the control it was given, so a control can be created, given its help and added to a
// sizer in one expression. The help text is always set, the tooltip only when the application's
// services ask for tooltips.
template <class Control>
Control* CollageBulkAddHelp(Control* control, const wxString& help)
{
    control->SetHelpText(help);
    if (qmCollageBulkAddDialog::ShowToolTips())
        control->SetToolTip(help);
    return control;
}

// Compares with translated names, because the choice control hands back the text it shows. A name
// not listed here, "Text" among them, gives a text box. The new shape has no owner until BulkAdd
// puts it into a command state.
wxShape* CollageBulkAddShapeOfKind(const wxString& kind)
{
    if (kind == _("Rectangle"))
        return new qmRectangleShape;
    if (kind == _("Rounded Rectangle"))
        return new qmRoundedRectangleShape;
    if (kind == _("Circle"))
        return new qmCircleShape;
    if (kind == _("Ellipse"))
        return new qmEllipseShape;
    if (kind == _("Triangle"))
        return new qmTriangleShape;
    return new qmTextBoxShape;
}
} // namespace

wxArrayString qmCollageBulkAddLabels(const wxString& text)
{
    // wxTOKEN_STRTOK drops empty tokens, so blank lines make no shapes: "a\n\nb\n" gives "a" and
    // "b". A line holding only spaces still counts as a label.
    return wxStringTokenize(text, wxT("\n"), wxTOKEN_STRTOK);
}

qmCollageBulkAddDialog::qmCollageBulkAddDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    // The context help style has to be set before the window is created, hence the separate Create
    // call.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

bool qmCollageBulkAddDialog::ShowToolTips()
{
    qmApplicationServices* services = qmFindApplicationServices();
    return services && services->UseToolTips();
}

wxArrayString qmCollageBulkAddDialog::GetLabels() const
{
    return qmCollageBulkAddLabels(m_labelsText);
}

void qmCollageBulkAddDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    auto* heading = new wxStaticText(this, wxID_STATIC, _("Bulk Add"));
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(heading, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    box->Add(heading, 0, wxALL, 5);
    box->Add(new wxStaticText(this, wxID_STATIC,
                              _("Enter a number of items, one per line. They will be placed on the collage for you.")),
             0, wxALL, 5);
    box->Add(new wxStaticText(this, wxID_STATIC, _("&Labels:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The validator writes the text to m_labelsText when the dialog is confirmed; until then
    // GetLabels does not see what was typed.
    box->Add(CollageBulkAddHelp(new qmMultiLineTextCtrl(this, ID_LABELS, wxEmptyString, wxDefaultPosition, wxSize(-1, 180),
                                               wxTE_MULTILINE | wxTE_RICH2, wxTextValidator(wxFILTER_NONE, &m_labelsText)),
                                _("Enter one item per line.")),
             1, wxEXPAND | wxALL, 5);
    auto* options = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Options")), wxHORIZONTAL);
    box->Add(options, 0, wxEXPAND | wxALL, 5);
    wxArrayString shapes;
    // wxTRANSLATE only marks the words for the catalogue; wxGetTranslation looks them up here. The
    // wording must stay the same as in CollageBulkAddShapeOfKind, or a choice would fall through
    // to the text box. The linking texts below are tied to BulkAdd in the same way.
    for (const char* shape : {wxTRANSLATE("Text"), wxTRANSLATE("Rectangle"), wxTRANSLATE("Rounded Rectangle"),
                              wxTRANSLATE("Ellipse"), wxTRANSLATE("Circle"), wxTRANSLATE("Triangle")})
        shapes.Add(wxGetTranslation(shape));
    wxArrayString linking;
    for (const char* link : {wxTRANSLATE("No linking"), wxTRANSLATE("Link first item to all the others"),
                             wxTRANSLATE("Link all to the current selection")})
        linking.Add(wxGetTranslation(link));
    // Set before the dialog is shown, since the validators select the entry that matches the
    // member's text. The first entries, "Text" and "No linking", are thus the defaults.
    m_shapeChoice = shapes[0];
    m_linkingChoice = linking[0];
    options->Add(new wxStaticText(this, wxID_STATIC, _("&Shape:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    options->Add(CollageBulkAddHelp(new wxChoice(this, ID_SHAPE, wxDefaultPosition, wxDefaultSize, shapes, 0,
                                                 wxGenericValidator(&m_shapeChoice)),
                                    _("Choose a shape for these items.")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    options->AddStretchSpacer();
    options->Add(new wxStaticText(this, wxID_STATIC, _("Lin&king:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    options->Add(CollageBulkAddHelp(new wxChoice(this, ID_LINKING, wxDefaultPosition, wxDefaultSize, linking, 0,
                                                 wxGenericValidator(&m_linkingChoice)),
                                    _("Choose how you want the items linked.")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    box->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer();
    auto* ok = CollageBulkAddHelp(new wxButton(this, wxID_OK, _("OK")), _("Click to confirm."));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(CollageBulkAddHelp(new wxButton(this, wxID_CANCEL, _("Cancel")), _("Click to cancel.")), 0, wxALL, 5);
    buttons->Add(CollageBulkAddHelp(new wxButton(this, wxID_HELP, _("&Help")), _("Click for more help.")), 0, wxALL, 5);
}

void qmCollageBulkAddDialog::OnHelp(wxCommandEvent&)
{
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(1061, this);
}

// ---- The view's operation ----

void qmCollageView::OnBulkAdd()
{
    if (!GetCollageDocument())
        return;
    qmCollageResetCanvasDrag(GetCanvas());
    qmCollageBulkAddDialog dialog(GetFrame(), wxID_ANY, _("Bulk Add"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    BulkAdd(dialog.GetLabels(), dialog.GetShapeChoice(), dialog.GetLinkingChoice());
}

bool qmCollageView::BulkAdd(const wxArrayString& labels, const wxString& shapeKind, const wxString& linking)
{
    qmCollageDocument* document = GetCollageDocument();
    if (!document)
        return false;
    const bool linkFirst = linking == _("Link first item to all the others");
    wxShape* linkTarget = nullptr;
    // Linking to the selection needs exactly one selected shape that is not a line. Otherwise the
    // user is told why, linkTarget stays null and the items are still added, without links.
    if (linking == _("Link all to the current selection"))
    {
        wxString problem;
        if (m_selection.IsEmpty())
            problem = _("No shape selected; no shapes will be linked.");
        else if (m_selection.GetCount() > 1)
            problem = _("More than one shape selected; no shapes will be linked.");
        else if (qmDynamicCast<wxLineShape>(static_cast<wxShape*>(m_selection.GetFirst()->GetData())))
            problem = _("A line shape was selected; no shapes will be linked.");
        else
            linkTarget = static_cast<wxShape*>(m_selection.GetFirst()->GetData());
        if (!problem.empty())
            wxMessageBox(problem, _("Add items"), wxOK | wxICON_INFORMATION, GetFrame());
    }
    if (labels.IsEmpty())
        return false;

    int scrollX = 0;
    int scrollY = 0;
    int windowHeight = 0;
    if (wxShapeCanvas* canvas = GetCanvas())
    {
        canvas->GetScrollPixelOffset(&scrollX, &scrollY);
        windowHeight = canvas->GetSize().y;
    }
    // Placing starts 100 pixels inside the visible part. Scrolled down by 200 in a canvas 600
    // high, y0 is 300 and bottom 799. Without a canvas bottom is -1, so every item starts a new
    // column and they form a row.
    double x = scrollX + 100;
    const double y0 = scrollY + 100;
    double y = y0;
    const double bottom = scrollY + windowHeight - 1;

    std::unique_ptr<wxProgressDialog> progress;
    // 40 labels are added without a dialog, 41 with one.
    if (labels.GetCount() > kCollageBulkAddQuietCount)
        progress = std::make_unique<wxProgressDialog>(_("Add items"), _("Adding the items to the collage..."),
                                                      static_cast<int>(labels.GetCount()), GetFrame(),
                                                      wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    auto command = std::make_unique<qmCollageCommand>(_("Add items"), document);
    wxShape* first = nullptr;
    for (size_t i = 0; i < labels.GetCount(); ++i)
    {
        // A cancelled addition adds nothing: the command is dropped with every shape it holds.
        if (progress && !progress->Update(static_cast<int>(i)))
            return false;
        wxShape* shape = CollageBulkAddShapeOfKind(shapeKind);
        shape->AssignNewIds();
        if (!first)
            first = shape;
        qmCollageShapeData data(document->GetDefaultShapeData());
        // Text boxes are centred and sized to their text. This has to be in the data before
        // ApplyToShape hands it to the shape.
        if (qmDynamicCast<qmTextBoxShape>(shape))
        {
            data.centreText = 1;
            data.fitToText = 1;
        }
        data.label = labels[i];
        qmAttachShapeHandler(shape, labels[i]);
        data.ApplyToShape(shape);
        shape->SetX(x);
        shape->SetY(y);
        // The label is formatted before the bounding box is read below, so the step to the next
        // item is taken from the formatted shape.
        qmCollageFormatLabel(shape);
        command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_ADD_SHAPE, shape, nullptr));
        double w = 0.0;
        double h = 0.0;
        shape->GetBoundingBoxSizeWithShadow(&w, &h);
        // When the first item is linked to the others it has the first column to itself; the rest
        // begin at the top of the next one.
        if (linkFirst && i == 0)
        {
            x += static_cast<int>(w + 10);
            y = y0;
        }
        else
            y += static_cast<int>(h + 10);
        // Tests where the next item would go. With y0 100, bottom 299 and items 40 high, y runs
        // 100, 150, 200, 250; the next value, 300, is past the bottom, so the fifth item starts a
        // new column at 100.
        if (y > bottom)
        {
            x += static_cast<int>(w + 10);
            y = y0;
        }
        wxShape* source = linkFirst ? first : linkTarget;
        // The first item is its own source under first-item linking and gets no line. Four labels
        // therefore make three lines that way, and four when linked to a selected shape.
        if (source && source != shape)
        {
            qmCollageShapeData lineData(document->GetDefaultShapeData());
            lineData.attachmentMode = 0;
            auto* line = new qmLineShape;
            line->CreateLinePoints(2);
            line->AssignNewIds();
            qmAttachShapeHandler(line);
            lineData.ApplyToShape(line);
            line->SetFrom(source);
            line->SetTo(shape);
            command->AddState(new qmCollageCommandState(qmCOLLAGE_STATE_ADD_LINE, line, nullptr));
        }
    }
    // release gives up ownership at the call, so the command must not be used here afterwards.
    return qmSubmitCollageCommand(document, command.release());
}
