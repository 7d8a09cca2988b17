/*
 * Builds the dialog that asks what to paste and carries out the collage view's Paste. OnPaste gets
 * a bit mask from GetPasteValue, opens the dialog only when both bits are set, then goes to
 * PasteSystemPicture or to PasteShapes at the distance found by FreePasteOffset. The dialog's
 * validators move the choices between its controls and its public members, which OnPaste reads
 * once the dialog has closed with OK. GetPasteValue also refreshes m_systemClipboardHasBitmap, and
 * clearing the clipboards resets it.
 */
#include "collage/pastedialog.h"
#include "foundation/kindcast.h"
#include "toolhost/windowhelpers.h"

#include "collage/collageclipboard.h"
#include "collage/collagecanvas.h"
#include "collage/collagecommands.h"
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collagemodule.h"
#include "collage/collageshapes.h"
#include "collage/collageview.h"
#include "collage/shapedata.h"
#include "collage/shapehandler.h"
#include "platform/clipboardstate.h"
#include "projects/imagenote.h"
#include "shapes/lineshape.h"
#include "shapes/shapecanvas.h"
#include "toolhost/applicationservices.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <cmath>

wxBEGIN_EVENT_TABLE(qmCollagePasteDialog, wxDialog)
    EVT_BUTTON(wxID_HELP, qmCollagePasteDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// Hands the control back with its own type, so that a call can be nested inside a sizer's Add or
// assigned to a typed pointer.
template <class Control>
Control* CollagePasteHelp(Control* control, const wxString& help)
{
    qmSetControlHelp(control, help);
    return control;
}
} // namespace

qmCollagePasteDialog::qmCollagePasteDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    // The context help style has to be set before the window is created, which is why the base
    // class is default-constructed and Create is called separately afterwards.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    // SetSizeHints fits the window to its contents and makes that the minimum, so the size passed
    // in gives way to what the controls need. It must come before Centre, which works from the
    // final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// Without application services the answer is no.
bool qmCollagePasteDialog::ShowToolTips()
{
    qmApplicationServices* services = qmFindApplicationServices();
    return services && services->UseToolTips();
}

void qmCollagePasteDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxBoxSizer(wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    auto* heading = new wxStaticText(this, wxID_STATIC, _("Paste Data"));
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(heading, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    box->Add(heading, 0, wxALL, 5);
    box->Add(new wxStaticText(this, wxID_STATIC,
                              _("There are currently several data types on the clipboard.\nPlease choose a data type "
                                "to paste into this collage.")),
             0, wxALL, 5);
    // wxRB_GROUP starts a new radio group and the next button joins it, so choosing one clears the
    // other. The validators hold the addresses of the members, whose initial values therefore
    // preselect Image when the dialog is shown.
    box->Add(CollagePasteHelp(new wxRadioButton(this, ID_IMAGE, _("&Image"), wxDefaultPosition, wxDefaultSize,
                                                wxRB_GROUP, wxGenericValidator(&pasteImage)),
                              _("Click to paste an image from the clipboard.")),
             0, wxALL, 5);
    box->Add(CollagePasteHelp(new wxRadioButton(this, ID_SHAPES, _("C&ollage shape(s)"), wxDefaultPosition,
                                                wxDefaultSize, 0, wxGenericValidator(&pasteShapes)),
                              _("Click to paste one or more collage shapes from the clipboard.")),
             0, wxALL, 5);
    box->Add(CollagePasteHelp(new wxCheckBox(this, ID_CLEAR, _("C&lear clipboard after pasting"), wxDefaultPosition,
                                             wxDefaultSize, 0, wxGenericValidator(&clearAfterPaste)),
                              _("Check to clear the clipboard items after pasting.")),
             0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* ok = CollagePasteHelp(new wxButton(this, wxID_OK, _("OK")), _("Click to confirm your choice."));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(CollagePasteHelp(new wxButton(this, wxID_CANCEL, _("Cancel")), _("Click to cancel this paste.")), 0,
                 wxALL, 5);
    buttons->Add(CollagePasteHelp(new wxButton(this, wxID_HELP, _("&Help")),
                                  _("Click to find out more about this dialog.")),
                 0, wxALL, 5);
}

void qmCollagePasteDialog::OnHelp(wxCommandEvent&)
{
    // Without application services the Help button does nothing and the dialog stays open.
    if (qmApplicationServices* services = qmFindApplicationServices())
        services->ShowHelpTopic(1066, this);
}

// ---- The view's Paste ----

int qmCollageView::GetPasteValue()
{
    // The clipboard is asked afresh on each call, and the answer is also kept in the member.
    m_systemClipboardHasBitmap = pmClipboardHasBitmap();
    // The two sources are separate bits: a picture alone gives 1, shapes alone 2, both 3 and
    // neither 0.
    int value = m_systemClipboardHasBitmap ? qmCOLLAGE_PASTE_IMAGE : 0;
    qmCollageModule* module = qmCollageModule::Get();
    if (module && module->GetClipboard() && module->GetClipboard()->HasShapes())
        value |= qmCOLLAGE_PASTE_SHAPES;
    return value;
}

void qmCollageView::OnPaste()
{
    qmCollageModule* module = qmCollageModule::Get();
    if (!module)
        return;
    const int value = GetPasteValue();
    bool image = false;
    bool clear = false;
    // Only the value 3 needs a question. A single source is taken without asking, and 0 ends the
    // paste.
    if (value == (qmCOLLAGE_PASTE_IMAGE | qmCOLLAGE_PASTE_SHAPES))
    {
        qmCollageResetCanvasDrag(GetCanvas());
        qmCollagePasteDialog dialog(GetFrame(), wxID_ANY, _("Collage Paste Dialog"));
        // Cancelling or closing the dialog leaves the collage and both clipboards as they were.
        if (dialog.ShowModal() != wxID_OK)
            return;
        // Only the image choice is read: the radio buttons exclude each other, so false here means
        // shapes.
        image = dialog.GetPasteImage();
        clear = dialog.GetClearAfterPaste();
    }
    else if (value == qmCOLLAGE_PASTE_IMAGE)
        image = true;
    else if (value != qmCOLLAGE_PASTE_SHAPES)
        return;

    if (image)
        PasteSystemPicture();
    else
    {
        // The same distance is used across and down, so the pasted group moves diagonally as a
        // whole.
        const double offset = FreePasteOffset();
        PasteShapes(offset, offset);
    }

    // The flag can only come from the dialog, so a paste from a single source never empties
    // anything. When set, it empties both clipboards, not just the one pasted from.
    if (clear)
    {
        // Each successful Open needs its own Close, so a clipboard that is already open is left
        // alone here rather than closed under its user. The collage clipboard below is emptied
        // either way.
        if (!wxTheClipboard->IsOpened() && wxTheClipboard->Open())
        {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
            qmForgetClipboardContent();
        }
        if (module->GetClipboard())
            module->GetClipboard()->DeleteAllShapes();
        m_systemClipboardHasBitmap = false;
    }
}

namespace
{
// Whether the diagram shows a shape of this kind and size centred at this point: a pasted copy there
// would hide behind it, or hide it, and the paste would look as if nothing had happened.
bool CollagePasteCovers(wxDiagram* diagram, wxShape* copy, double x, double y)
{
    double width = 0.0;
    double height = 0.0;
    copy->GetBoundingBoxSize(&width, &height);
    for (wxNode* node = diagram->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        // Only top-level drawing shapes of exactly the same class can count as a match. Children
        // of a composite are passed over, since their parent stands for them.
        if (!qmIsCollageDrawingShape(shape) || shape->GetParent() || shape->GetClassInfo() != copy->GetClassInfo())
            continue;
        double w = 0.0;
        double h = 0.0;
        shape->GetBoundingBoxSize(&w, &h);
        // Centre and size must all agree to within half a unit, which absorbs rounding: centres at
        // 100 and 100.4 count as the same place, 100 and 100.5 do not.
        if (std::fabs(shape->GetX() - x) < 0.5 && std::fabs(shape->GetY() - y) < 0.5 && std::fabs(w - width) < 0.5 &&
            std::fabs(h - height) < 0.5)
            return true;
    }
    return false;
}
} // namespace

double qmCollageView::FreePasteOffset()
{
    qmCollageModule* module = qmCollageModule::Get();
    qmCollageDocument* document = GetCollageDocument();
    wxDiagram* clipboard = module ? module->GetClipboard() : nullptr;
    // With no document or no collage clipboard there is nothing to compare, so the shapes keep
    // their own positions.
    if (!document || !clipboard)
        return 0.0;
    // Shapes go back where they were copied from; when that place still shows the very shapes (a paste
    // into the collage they were copied from), they step down and to the right as a duplicate does,
    // until they are seen.
    const double step = 20.0;
    // Tries 0, 20, 40 and so on up to 980. If all fifty places are taken, the function falls back
    // to 0 and the copy lands on its original position.
    for (int steps = 0; steps < 50; ++steps)
    {
        const double offset = step * steps;
        bool covered = false;
        // One covered shape is enough to reject an offset for the whole group, which keeps the
        // shapes' positions relative to each other. With the original at (100, 100) and an earlier
        // copy at (120, 120), offsets 0 and 20 are rejected and 40 is returned.
        for (wxNode* node = clipboard->GetShapeList()->GetFirst(); node && !covered; node = node->GetNext())
        {
            auto* shape = static_cast<wxShape*>(node->GetData());
            // Lines and child shapes have no say in the offset, so a clipboard with nothing else
            // is pasted at 0.
            if (qmIsCollageDrawingShape(shape) && !qmDynamicCast<wxLineShape>(shape) && !shape->GetParent())
                covered = CollagePasteCovers(document->GetDiagram(), shape, shape->GetX() + offset,
                                             shape->GetY() + offset);
        }
        if (!covered)
            return offset;
    }
    return 0.0;
}

bool qmCollageView::PasteSystemPicture()
{
    qmCollageDocument* document = GetCollageDocument();
    wxBitmap bitmap;
    if (!document || !pmReadClipboardBitmap(bitmap))
        return false;
    wxImage image = bitmap.ConvertToImage();
    auto* picture = new qmBitmapShape;
    {
        // Silences wx log messages until the end of this block, so a picture that cannot be
        // encoded shows no error box; the caller learns of it from the return value.
        wxLogNull quiet;
        if (!image.IsOk() || !picture->GetImageBlock().MakeImageBlock(image, wxBITMAP_TYPE_PNG, 80))
        {
            // Nothing else holds the shape yet, so it has to be deleted here.
            delete picture;
            return false;
        }
    }
    const wxSize fitted = qmCollageFitPicture(image.GetSize());
    picture->AssignNewIds();
    qmAttachShapeHandler(picture);
    // Works on a local copy, so the fitted width and height do not become the document's defaults
    // for later shapes.
    qmCollageShapeData defaults(document->GetDefaultShapeData());
    defaults.width = fitted.x;
    defaults.height = fitted.y;
    defaults.ApplyToShape(picture);
    picture->RenderBitmap(fitted.x, fitted.y);
    int scrollX = 0;
    int scrollY = 0;
    // Without a canvas both scroll offsets stay 0.
    if (wxShapeCanvas* canvas = GetCanvas())
        canvas->GetScrollPixelOffset(&scrollX, &scrollY);
    // Placed by the size it is shown at, so a large picture lands in view near the top left.
    picture->SetX(fitted.x / 2 + scrollX + 50);
    // A shape's position is its centre, hence the half size. A picture fitted to 200 by 100 on an
    // unscrolled canvas is centred at (150, 100), which puts its top left corner at (50, 50).
    picture->SetY(fitted.y / 2 + scrollY + 50);
    // The picture is not added to the diagram here: it travels in the state of an add-shape
    // command, and the outcome of submitting that command is the return value.
    return qmSubmitCollageCommand(document, new qmCollageCommand(_("Paste Image"), document,
                                                                 new qmCollageCommandState(qmCOLLAGE_STATE_ADD_SHAPE,
                                                                                           picture, nullptr)));
}
