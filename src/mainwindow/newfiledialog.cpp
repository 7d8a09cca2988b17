/*
 * Builds a dialog that asks for one of five project kinds, and a panel with a row of toggle
 * buttons. In the dialog each radio button carries its kind's id as its window id, so the same
 * number finds the button in EnableKind and becomes the modal result in OnOK. Init clears the
 * button pointers and has to run before Create, whose CreateControls fills them in. Both classes
 * can also be made empty and given their window later through Create.
 */
#include "mainwindow/newfiledialog.h"

#include "app/veltraneapp.h"
#include "foundation/kindcast.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmNewFileDialog, wxDialog);
wxIMPLEMENT_DYNAMIC_CLASS(qmNavigationBar, wxPanel);

// OK alone needs a handler here: wxDialog itself ends the modal loop with wxID_CANCEL for the
// Cancel button and Escape.
wxBEGIN_EVENT_TABLE(qmNewFileDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmNewFileDialog::OnOK)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmNavigationBar, wxPanel)
wxEND_EVENT_TABLE()

namespace
{
// wxWS_EX_VALIDATE_RECURSIVELY and wxWS_EX_BLOCK_EVENTS, plus 128.
const long kNewFileExtraStyle = 131;
const int kNewFileBorder = 5;
} // namespace

qmNewFileDialog::qmNewFileDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Touches no window, so the default constructor can call it before Create; the loops over the five
// buttons test for these nulls.
void qmNewFileDialog::Init()
{
    m_plotweaveRadio = nullptr;
    m_scrapbookRadio = nullptr;
    m_notebookRadio = nullptr;
    m_journalRadio = nullptr;
    m_pinboardRadio = nullptr;
}

bool qmNewFileDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Some extra styles count only when they are set before the window is created, so this stays
    // ahead of Create.
    SetExtraStyle(kNewFileExtraStyle);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    // SetSizeHints fits the dialog to its controls and makes that its minimum size, so it must
    // follow CreateControls and overrides the size passed in. Centring comes last because it needs
    // the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmNewFileDialog::CreateControls()
{
    const int all = wxALL;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | all, kNewFileBorder);

    // The picture's size is stated here instead of being taken from the bitmap, which is null when
    // the application object is not a VeltraneApp.
    row->Add(new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource(wxT("image0003.xpm")), wxDefaultPosition,
                                wxSize(300, 174), 0, wxT("staticBitmap")),
             0, all, kNewFileBorder);
    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL, kNewFileBorder);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALIGN_CENTER_VERTICAL, kNewFileBorder);

    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | all, kNewFileBorder);
    column->Add(new wxStaticText(this, wxID_STATIC, _("Please choose the type of project to create."),
                                 wxDefaultPosition, wxDefaultSize, 0, wxT("staticText")),
                0, all, kNewFileBorder);
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | all, kNewFileBorder);
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(choiceRow, 0, wxEXPAND, kNewFileBorder);
    choiceRow->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | all, kNewFileBorder);
    auto* choiceColumn = new wxBoxSizer(wxVERTICAL);
    choiceRow->Add(choiceColumn, 1, wxALIGN_CENTER_VERTICAL, kNewFileBorder);
    // Five rows of two: the rows grow with the cells (a sizer fixed at two rows takes only four).
    auto* grid = new wxFlexGridSizer(0, 2, 0, 15);
    choiceColumn->Add(grid, 0, wxEXPAND | all, kNewFileBorder);

    // One row per kind: the pointer to member tells the loop which field receives the new button.
    // Row order is the order on screen, and the first row is the one selected at the start.
    // wxTRANSLATE only marks the texts; wxGetTranslation looks them up in the loop, in the
    // language then in use.
    const struct
    {
        wxRadioButton* qmNewFileDialog::*member;
        int id;
        const char* label;
        const char* description;
    } kinds[] = {
        {&qmNewFileDialog::m_plotweaveRadio, ID_PLOTWEAVE, wxTRANSLATE("&Plotweave"),
         wxTRANSLATE("for planning and developing your stories")},
        {&qmNewFileDialog::m_scrapbookRadio, ID_SCRAPBOOK, wxTRANSLATE("S&crapbook"),
         wxTRANSLATE("for organizing your research")},
        {&qmNewFileDialog::m_notebookRadio, ID_NOTEBOOK, wxTRANSLATE("&Notebook"),
         wxTRANSLATE("to store your writing notes")},
        {&qmNewFileDialog::m_journalRadio, ID_JOURNAL, wxTRANSLATE("&Journal"), wxTRANSLATE("for your daily thoughts")},
        {&qmNewFileDialog::m_pinboardRadio, ID_PINBOARD, wxTRANSLATE("&Pinboard"),
         wxTRANSLATE("for unstructured notes and pictures")},
    };
    bool first = true;
    for (const auto& kind : kinds)
    {
        // wxRB_GROUP on the first button opens a group that the following buttons join by lacking
        // the style. With the style on each one, choosing a kind would no longer clear the others.
        auto* radio = new wxRadioButton(this, kind.id, wxGetTranslation(kind.label), wxDefaultPosition, wxDefaultSize,
                                        first ? wxRB_GROUP : 0, wxDefaultValidator, wxT("radioButton"));
        radio->SetValue(first);
        this->*kind.member = radio;
        grid->Add(radio, 0, wxALIGN_CENTER_VERTICAL | all, kNewFileBorder);
        grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(kind.description)), 0,
                  wxALIGN_CENTER_VERTICAL | all, kNewFileBorder);
        first = false;
    }

    column->Add(5, 10, 0, wxALIGN_CENTER_HORIZONTAL | all, kNewFileBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND, kNewFileBorder);
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | all, kNewFileBorder);
    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            wxT("button"));
    ok->SetDefault();
    ok->SetHelpText(_("Click to create a project."));
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | all, kNewFileBorder);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxT("button"));
    cancel->SetHelpText(_("Click to cancel."));
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | all, kNewFileBorder);
}

// An id that matches no radio button is ignored. Greying the selected kind moves the selection:
// with Plotweave selected and Scrapbook already greyed, greying Plotweave selects Notebook.
// Enabling a kind again does not bring the selection back to it. When no kind is left, the greyed
// button keeps its mark and OnOK has to reject it.
void qmNewFileDialog::EnableKind(int kindId, bool enable)
{
    auto* radio = qmDynamicCast<wxRadioButton>(FindWindow(kindId));
    if (!radio)
        return;
    radio->Enable(enable);
    if (enable || !radio->GetValue())
        return;
    // The selection moves to the first kind still offered.
    for (wxRadioButton* other : {m_plotweaveRadio, m_scrapbookRadio, m_notebookRadio, m_journalRadio, m_pinboardRadio})
        if (other && other->IsEnabled())
        {
            other->SetValue(true);
            return;
        }
}

void qmNewFileDialog::OnOK(wxCommandEvent&)
{
    for (wxRadioButton* radio : {m_plotweaveRadio, m_scrapbookRadio, m_notebookRadio, m_journalRadio, m_pinboardRadio})
        if (radio && radio->IsEnabled() && radio->GetValue())
        {
            // The button's id is the answer, so a selected Journal ends the dialog with 8844.
            EndModal(radio->GetId());
            return;
        }
    // Reached when no enabled kind is selected, for example after all five were greyed; the caller
    // sees the same result as for Cancel.
    EndModal(wxID_CANCEL);
}

// The name is a key, not a path: the one known name is mapped to a PNG among the application's
// resources.
wxBitmap qmNewFileDialog::GetBitmapResource(const wxString& name)
{
    wxBitmap bitmap;
    auto* app = dynamic_cast<VeltraneApp*>(wxTheApp);
    if (name == wxT("image0003.xpm") && app)
        app->LoadResourceBitmap(bitmap, wxT("Resources/newfilelogo.png"), wxBITMAP_TYPE_PNG);
    return bitmap;
}

wxIcon qmNewFileDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

bool qmNavigationBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(kNewFileExtraStyle);
    wxPanel::Create(parent, id, pos, size, style | wxBORDER_NONE, wxT("panel"));
    CreateControls();
    return true;
}

void qmNavigationBar::CreateControls()
{
    // The smaller font is set on the panel before the buttons exist, because children take over
    // their parent's font when created and wxBU_EXACTFIT then measures the captions with it.
    wxFont font = GetFont();
    font.SetPointSize(font.GetPointSize() - 1);
    SetFont(font);
    const char* const captions[] = {wxTRANSLATE("Home"),     wxTRANSLATE("Plotweave"), wxTRANSLATE("Scrapbook"),
                                    wxTRANSLATE("Journal"),  wxTRANSLATE("Notebook"),  wxTRANSLATE("Pinboard"),
                                    wxTRANSLATE("Names"),    wxTRANSLATE("Cookies"),   wxTRANSLATE("Web")};
    const int top = 4;
    int x = 2;
    int height = 0;
    for (const char* caption : captions)
    {
        auto* button = new wxToggleButton(this, wxID_ANY, wxGetTranslation(caption), wxPoint(x, top), wxDefaultSize,
                                          wxBU_EXACTFIT, wxDefaultValidator, wxT("check"));
        // There is no sizer: each button starts 4 pixels after the end of the one before. With a
        // first button 50 wide at x = 2, the second starts at 56.
        const wxSize size = button->GetSize();
        x += size.x + 4;
        height = size.y;
    }
    // The 4 added here equals the buttons' top offset, so a button 23 high gives a client height
    // of 27 and ends at the lower edge.
    SetClientSize(100, height + 4);
}
