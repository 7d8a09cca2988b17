/*
 * Builds a dialog around one rich-text pane and passes text in and out of it. Create sizes the
 * window and calls CreateControls, which makes the label and buttons first and then asks
 * CreateEditorWindow for the pane. The label text, source container and factory are read during
 * that build, so they have to be set earlier. SetContent, GetContent and GetRichTextCtrl all go
 * through m_containerWindow; until there is a pane they return false or null. The remembered size
 * and the help object are static, so every dialog shares them.
 */
#include "richtext/editor/richtexteditordialog.h"

#include "foundation/ui/displayscale.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/editor/richtexteditorcontainer.h"
#include "richtext/objects/dialoghelp.h"

#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/intl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextEditorDialog, wxDialog);

// Cancel has no entry here, so wxDialog's own handling closes the dialog for it.
wxBEGIN_EVENT_TABLE(wxRichTextEditorDialog, wxDialog)
    EVT_BUTTON(wxID_OK, wxRichTextEditorDialog::OnOK)
    EVT_BUTTON(wxID_HELP, wxRichTextEditorDialog::OnHelp)
    EVT_UPDATE_UI(wxID_HELP, wxRichTextEditorDialog::OnUpdateHelp)
wxEND_EVENT_TABLE()

wxRect wxRichTextEditorDialog::sm_rememberedRect(-1, -1, -1, -1);
// -1 stands for no help topic; OnUpdateHelp keeps the Help button disabled while it is set.
int wxRichTextEditorDialog::sm_helpId = -1;
wxRichTextObjectDialogHelp* wxRichTextEditorDialog::sm_helpInfo = nullptr;

namespace
{
// Multi-line rich text with a vertical scroll bar that takes Tab and every other key.
const long RichTextEditorDialogCtrlStyle = 0x800400e0;
} // namespace

// Overwrites the pointers without freeing anything, so it suits only a freshly constructed object;
// on a live dialog it would leak the factory.
void wxRichTextEditorDialog::Init()
{
    m_label = nullptr;
    m_containerWindow = nullptr;
    m_labelText = _("Text:");
    m_sourceContainer = nullptr;
    m_editorFactory = nullptr;
    m_labelSizer = nullptr;
    m_editorSizer = nullptr;
    m_buttonRowSizer = nullptr;
    m_buttonSizer = nullptr;
}

// Create may never have run or may have failed, so the pane, its source container and the control
// are each checked before use.
wxRichTextEditorDialog::~wxRichTextEditorDialog()
{
    delete m_editorFactory;
    m_editorFactory = nullptr;
    if (m_containerWindow && m_containerWindow->GetSourceContainer())
        m_containerWindow->GetSourceContainer()->SetFootnoteWindowOpen(0);
    // The control outlives this body (children go with the base window): let it forget the sheet first.
    if (m_ownStyleSheet)
    {
        // The buffer is cleared only if it still points at the dialog's own sheet; a sheet
        // somebody else installed since then stays in place.
        wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
        if (ctrl && ctrl->GetBuffer().GetStyleSheet() == m_ownStyleSheet.get())
            ctrl->GetBuffer().SetStyleSheet(nullptr);
    }
}

// The constructor with arguments calls this at once, which leaves no time to set a factory, source
// container or label text. Callers that need those use the default constructor, the setters and
// then Create.
bool wxRichTextEditorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    wxSize dialogSize = size;
    if (size == wxDefaultSize)
    {
        // A negative width or height means that no size has been remembered yet. Only the size of
        // the rectangle is used, because Centre below decides the position.
        if (sm_rememberedRect.width < 0 || sm_rememberedRect.height < 0)
            sm_rememberedRect.SetSize(wxScaleSizeForDPI(wxSize(600, 500), parent));
        dialogSize = sm_rememberedRect.GetSize();
    }
    // Set before the window exists, since the context help style has to be known at creation.
    // Blocking events keeps the dialog's command events from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, dialogSize, style, wxS("dialog")))
        return false;
    CreateControls();
    Centre(wxBOTH);
    return true;
}

// The tooltip choice is made once, at creation: a help object installed later does not change
// buttons that already exist.
wxButton* wxRichTextEditorDialog::AddDialogButton(wxStdDialogButtonSizer* sizer, wxWindowID id,
                                                  const wxString& label, const wxString& help)
{
    auto* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                wxS("button"));
    button->SetHelpText(help);
    if (ShouldShowToolTips())
        button->SetToolTip(help);
    sizer->AddButton(button);
    return button;
}

void wxRichTextEditorDialog::CreateControls()
{
    const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(innerSizer, 1, wxEXPAND | wxALL, border);

    m_labelSizer = new wxBoxSizer(wxVERTICAL);
    innerSizer->Add(m_labelSizer, 0, wxEXPAND);
    m_label = new wxStaticText(this, wxID_STATIC, _("Edit text here."), wxDefaultPosition, wxDefaultSize, 0,
                               wxS("staticText"));
    m_label->Wrap(ConvertDialogToPixels(wxSize(267, 0)).x);
    m_labelSizer->Add(m_label, 0, wxALL, border);

    m_editorSizer = new wxBoxSizer(wxVERTICAL);
    innerSizer->Add(m_editorSizer, 1, wxEXPAND);

    auto* line = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                  wxS("staticLine"));
    innerSizer->Add(line, 0, wxEXPAND | wxALL, border);

    m_buttonRowSizer = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(m_buttonRowSizer, 0, wxEXPAND);
    m_buttonSizer = new wxStdDialogButtonSizer;
    m_buttonRowSizer->Add(m_buttonSizer, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    AddDialogButton(m_buttonSizer, wxID_OK, _("OK"), _("Confirms your changes."))->SetDefault();
    AddDialogButton(m_buttonSizer, wxID_CANCEL, _("Cancel"), _("Cancels your changes."));
    AddDialogButton(m_buttonSizer, wxID_HELP, _("&Help"), _("Shows help on this dialog."));
    // Realize puts the buttons into the platform's usual order, so it has to follow the last
    // AddDialogButton call.
    m_buttonSizer->Realize();

    // Wrap works by putting line breaks into the label, and SetLabel replaces them along with the
    // text, so the new text has to be wrapped again.
    m_label->SetLabel(m_labelText);
    m_label->Wrap(400);

    m_containerWindow = CreateEditorWindow(this);
    if (m_containerWindow)
        m_editorSizer->Add(m_containerWindow, 1, wxEXPAND | wxALL, 5);
    // The buttons were created before the pane, so the focus is moved to the text explicitly and
    // the user can type straight away.
    if (wxRichTextCtrlEx* ctrl = GetRichTextCtrl())
        ctrl->SetFocus();
}

// The factory's answer is final: if it returns null there is no fallback, and the dialog opens
// without a pane. A source container that returns null does fall through to the dialog's own pane.
wxRichTextEditorContainerWindow* wxRichTextEditorDialog::CreateEditorWindow(wxWindow* parent)
{
    if (m_editorFactory)
        return m_editorFactory->CreateEditorWindow(this, parent);
    if (m_sourceContainer)
    {
        // A source container that offers no pane of its own leaves the dialog to make one, so the dialog always
        // has an editor.
        if (wxRichTextEditorContainerWindow* container = m_sourceContainer->CreateDialogContainer(this))
        {
            // The source's pane may arrive with its tool bar hidden. It is shown before
            // LayoutWindows so that the layout leaves room for it.
            wxToolBar* toolBar = container->GetToolBar();
            if (toolBar && !toolBar->IsShown())
                toolBar->Show();
            container->LayoutWindows();
            return container;
        }
    }
    return CreateOwnEditorWindow(parent);
}

wxRichTextEditorContainerWindow* wxRichTextEditorDialog::CreateOwnEditorWindow(wxWindow* parent)
{
    auto* container =
        new wxRichTextEditorContainerWindow(nullptr, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), 0);
    container->SetNeverCentre(true);
    container->SetContainerFlags(container->GetContainerFlags() & ~wxEDITOR_CONTAINER_SEPARATOR);
    wxRichTextCtrlEx* ctrl = CreateEditorCtrl(container);
    if (ctrl)
    {
        ctrl->SetDefaultParagraphStyleName(wxS("Normal"));
        // The sheet starts empty but has to exist: DoApplyStyleSheet copies a document's styles
        // into the control's sheet and gives up when there is none. The buffer only borrows the
        // pointer, which is why the destructor detaches it.
        m_ownStyleSheet = std::make_unique<wxRichTextStyleSheet>();
        ctrl->GetBuffer().SetStyleSheet(m_ownStyleSheet.get());
        container->SetRichTextCtrl(ctrl);
    }
    container->LayoutWindows();
    return container;
}

wxRichTextCtrlEx* wxRichTextEditorDialog::CreateEditorCtrl(wxRichTextEditorContainerWindow* container)
{
    if (m_editorFactory)
        return m_editorFactory->CreateEditorCtrl(this, container);
    return new wxRichTextCtrlEx(container, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, 90),
                                RichTextEditorDialogCtrlStyle, wxDefaultValidator, wxS("text"));
}

wxRichTextCtrlEx* wxRichTextEditorDialog::GetRichTextCtrl() const
{
    return m_containerWindow ? m_containerWindow->GetRichTextCtrl() : nullptr;
}

bool wxRichTextEditorDialog::SetContent(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet)
{
    return m_containerWindow && m_containerWindow->SetContent(buffer, sheet);
}

bool wxRichTextEditorDialog::GetContent(wxRichTextBuffer& buffer)
{
    return m_containerWindow && m_containerWindow->GetContent(buffer);
}

void wxRichTextEditorDialog::SetEditorFactory(wxRichTextEditorDialogFactory* factory)
{
    // Setting the same factory again must do nothing, or the delete below would leave
    // m_editorFactory pointing at a destroyed object. Passing null simply removes the factory.
    if (factory == m_editorFactory)
        return;
    delete m_editorFactory;
    m_editorFactory = factory;
}

bool wxRichTextEditorDialog::ShouldShowToolTips()
{
    return !sm_helpInfo || sm_helpInfo->ShowToolTips();
}

// Ends the modal loop directly, skipping wxDialog's validation and data transfer, so the dialog
// has to be run with ShowModal.
void wxRichTextEditorDialog::OnOK(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void wxRichTextEditorDialog::OnHelp(wxCommandEvent&)
{
    if (sm_helpInfo)
        sm_helpInfo->ShowHelp(sm_helpId, this);
}

void wxRichTextEditorDialog::OnUpdateHelp(wxUpdateUIEvent& event)
{
    event.Enable(sm_helpInfo && sm_helpId != -1);
}
