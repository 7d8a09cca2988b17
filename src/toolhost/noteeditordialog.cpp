/*
 * Builds the note dialog, moves text and styles in and out of it, and routes keyboard shortcuts.
 * Create makes the window, then the accelerator table, then the controls, and only then fixes the
 * size, since each step relies on the one before. SetContent copies the caller's text into the
 * control but keeps the buffer on the dialog's own style sheet, into which ApplyStyleSheet brings
 * the definitions. Accelerator commands arrive at the dialog, which either answers OK or passes
 * them to the focused child.
 */
#include "toolhost/noteeditordialog.h"

#include "toolhost/editorpanes.h"
#include "toolhost/richtextpanes.h"
#include "richtext/editor/richtextctrlex.h"
#include "foundation/ui/menus.h"

#include <wx/button.h>
#include <wx/accel.h>
#include <wx/intl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(qmRichTextEditorDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmRichTextEditorDialog, wxDialog)
    EVT_MENU(wxID_OK, qmRichTextEditorDialog::OnAcceleratorOK)
wxEND_EVENT_TABLE()

namespace
{
// Multi-line rich text with a vertical scroll bar that takes Tab and every other key.
const long NoteEditorDialogCtrlStyle = 0x800400E0;
} // namespace

// Leaves every control pointer null until Create runs; GetRichTextCtrl, SetContent and
// ApplyStyleSheet cope with that state.
qmRichTextEditorDialog::qmRichTextEditorDialog() = default;

qmRichTextEditorDialog::qmRichTextEditorDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

qmRichTextEditorDialog::~qmRichTextEditorDialog()
{
    // The control outlives this body (children go with the base window): it must forget the sheet first. A
    // sheet the caller put on the buffer instead is left alone.
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (ctrl && ctrl->GetBuffer().GetStyleSheet() == m_styleSheet.get())
        ctrl->GetBuffer().SetStyleSheet(nullptr);
}

bool qmRichTextEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // Set before the window exists because the context-help style only takes effect at creation.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxS("dialog")))
        return false;
    AddShortcutsOfMenus(nullptr, wxArrayString());
    CreateControls();
    // Fits the window to its contents and makes that the minimum size, so it must follow
    // CreateControls, which may have hidden the title row. Centring needs the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void qmRichTextEditorDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_mainBox = new wxBoxSizer(wxVERTICAL);
    top->Add(m_mainBox, 1, wxEXPAND | wxALL, 5);

    m_titleRow = new wxBoxSizer(wxHORIZONTAL);
    m_mainBox->Add(m_titleRow, 0, wxEXPAND);
    m_titleRow->Add(new wxStaticText(this, wxID_STATIC, _("&Title:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator copies m_title into the box when the dialog is initialised and back when OK is
    // accepted, so Cancel leaves m_title as it was.
    m_titleCtrl = new wxTextCtrl(this, ID_QM_RICHTEXT_EDITOR_DIALOG_TITLE, wxEmptyString, wxDefaultPosition,
                                 wxDefaultSize, 0, wxGenericValidator(&m_title), wxS("text"));
    m_titleRow->Add(m_titleCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_pane = new qmRichTextEditorContainerWindow(wxEmptyString, qmGetImageCache(), this,
                                                 ID_QM_RICHTEXT_EDITOR_DIALOG_PANE, wxDefaultPosition,
                                                 wxSize(400, 250), 0, 0);
    m_pane->SetContainerFlags(m_pane->GetContainerFlags() & ~wxEDITOR_CONTAINER_SEPARATOR);
    m_mainBox->Add(m_pane, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();
    m_mainBox->Add(buttons, 0, wxEXPAND | wxALL, 5);

    auto* ctrl = new wxRichTextCtrlEx(m_pane, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, 90),
                                      NoteEditorDialogCtrlStyle, wxDefaultValidator, wxS("text"));
    ctrl->SetDefaultParagraphStyleName(wxS("PW Normal"));
    // ApplyStyleSheet refuses to work on a buffer without a sheet, so an empty one goes in now.
    // The buffer holds only a plain pointer; m_styleSheet keeps the ownership.
    m_styleSheet = std::make_unique<wxRichTextStyleSheet>();
    ctrl->GetBuffer().SetStyleSheet(m_styleSheet.get());

    m_pane->SetRichTextCtrl(ctrl);
    m_pane->SetUpDropTarget();
    m_pane->LayoutWindows();

    // The row is built in either case, so m_titleCtrl is valid even when hidden.
    if (!HasFlag(qmRICHTEXT_EDITOR_DIALOG_SHOW_TITLE))
        m_mainBox->Hide(m_titleRow);
    ctrl->SetFocus();
}

void qmRichTextEditorDialog::AddShortcutsOfMenus(wxMenuBar* menuBar, const wxArrayString& titles)
{
    // The table replaces the one before, so it always holds Ctrl+Return; first, so that it wins.
    std::vector<wxAcceleratorEntry> entries(1, wxAcceleratorEntry(wxACCEL_CTRL, WXK_RETURN, wxID_OK));
    wxCollectMenusAccelerators(entries, menuBar, titles);
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
    // Unbinding first keeps repeated calls from stacking handlers. One entry means that no menu
    // shortcut was collected, and the handler is not needed.
    Unbind(wxEVT_MENU, &qmRichTextEditorDialog::OnMenuShortcut, this);
    if (entries.size() > 1)
        Bind(wxEVT_MENU, &qmRichTextEditorDialog::OnMenuShortcut, this);
}

void qmRichTextEditorDialog::OnMenuShortcut(wxCommandEvent& event)
{
    // The table's command comes to the dialog that holds it, not to the control the writer types in.
    wxWindow* focus = FindFocus();
    // IsDescendant also accepts the dialog itself, hence the separate test. OK is skipped because
    // this bound handler runs before the event table, where OnAcceleratorOK waits.
    if (m_passingShortcut || event.GetId() == wxID_OK || !focus || focus == this || !IsDescendant(focus))
    {
        event.Skip();
        return;
    }
    // An unhandled command climbs from the control back to this dialog; the flag makes that second
    // arrival skip instead of being forwarded again without end.
    m_passingShortcut = true;
    const bool handled = focus->GetEventHandler()->ProcessEvent(event);
    m_passingShortcut = false;
    if (!handled)
        event.Skip();
}

wxRichTextCtrlEx* qmRichTextEditorDialog::GetRichTextCtrl() const
{
    return m_pane ? m_pane->GetRichTextCtrl() : nullptr;
}

void qmRichTextEditorDialog::SetContent(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (!ctrl)
        return;
    if (!buffer.IsEmpty())
    {
        // Copy also takes over the source buffer's sheet pointer, so the dialog's own sheet is
        // remembered and put back before any styles are applied.
        wxRichTextStyleSheet* ownSheet = ctrl->GetBuffer().GetStyleSheet();
        ctrl->GetBuffer().Copy(buffer);
        ctrl->GetBuffer().SetStyleSheet(ownSheet);
        ctrl->GetBuffer().Invalidate(wxRICHTEXT_ALL);
        ApplyStyleSheet(sheet);
        ctrl->LayoutContent();
        ctrl->Refresh();
    }
    else
    {
        // An empty source still brings its styles; Clear then drops text left by an earlier call.
        ApplyStyleSheet(sheet);
        ctrl->Clear();
    }
    ctrl->SetInsertionPointEnd();
}

bool qmRichTextEditorDialog::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (!sheet || !ctrl || !ctrl->GetBuffer().GetStyleSheet())
        return false;
    return m_pane->DoApplyStyleSheet(sheet, wxS("PW Normal"), 1.0);
}

void qmRichTextEditorDialog::OnAcceleratorOK(wxCommandEvent& event)
{
    // The menu event of the accelerator: answer as the OK button does, validators included.
    if (event.GetEventType() == wxEVT_MENU && !EmulateButtonClickIfPresent(wxID_OK))
        event.Skip();
}
