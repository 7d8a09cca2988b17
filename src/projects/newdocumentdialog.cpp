/*
 * Asks for the kind, title and place of a new document and then has the project manager create it.
 * The constructor builds the controls, fills the kind list from the templates and derives the
 * check box from the current selection. Each list row has an entry at the same position in
 * m_kinds, which OnOK uses to remember the chosen template and description. Creation happens after
 * the modal loop has ended, while the dialog object and its controls still exist, because
 * CreateDocument reads the title and the check box from them.
 */
#include "projects/newdocumentdialog.h"
#include "foundation/kindcast.h"

#include "projects/document.h"
#include "projects/module.h"
#include "projects/projectmanager.h"
#include "platform/listboxrows.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(pmNewDocumentDialog, wxDialog);

wxBEGIN_EVENT_TABLE(pmNewDocumentDialog, wxDialog)
    EVT_BUTTON(wxID_OK, pmNewDocumentDialog::OnOK)
    // The kind list takes Return (Ctrl+Return too) to itself and reports it as a double click, so the
    // accelerator table's Ctrl+Return never comes from there: the list's report is the same OK.
    EVT_LISTBOX_DCLICK(pmID_NEW_DOCUMENT_KINDS, pmNewDocumentDialog::OnOK)
    EVT_TEXT_ENTER(pmID_NEW_DOCUMENT_TITLE, pmNewDocumentDialog::OnOK)
    EVT_BUTTON(wxID_HELP, pmNewDocumentDialog::OnHelp)
    EVT_CHECKBOX(pmID_NEW_DOCUMENT_AS_CHILD, pmNewDocumentDialog::OnCheckBox)
wxEND_EVENT_TABLE()

namespace
{
// The manager supplies the word for a document; the plain English word stands in when there is no
// manager.
wxString NewDocumentTerm(bool capitalise)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetTerm(pmTERM_DOCUMENT, capitalise) : wxString(capitalise ? "Document" : "document");
}
} // namespace

pmNewDocumentDialog::pmNewDocumentDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _("New ") + NewDocumentTerm(true), wxDefaultPosition, wxSize(400, 300),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxT("dialog"))
{
    // The order matters: FillKinds and FitKindList use the list made by CreateControls, and the
    // height can be measured only once the rows are in.
    CreateControls();
    FillKinds();
    FitKindList();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (pmDocument* selection = manager ? manager->GetSelectedDocument() : nullptr)
        m_asChildCheck->SetValue(selection->IsProjectRootNode() || selection->IsFolder());
    // SetValue on a check box sends no event, so OnCheckBox does not run and the text has to be
    // set here. This also replaces the placeholder.
    UpdateInfoText();

    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_CTRL, WXK_RETURN, wxID_OK);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));

    m_titleText->SetFocus();
    if (wxWindow* ok = FindWindow(wxID_OK))
        SetDefaultItem(ok);
    Centre();
}

void pmNewDocumentDialog::CreateControls()
{
    const wxString term = NewDocumentTerm(false);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBox(this, wxID_ANY, _("New ") + term, wxDefaultPosition, wxDefaultSize, 0,
                                wxT("groupBox"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    topSizer->Add(boxSizer, 1, wxEXPAND | wxALL, 5);

    boxSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Type of ") + term), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The list must stay unsorted: OnOK uses the row number as an index into m_kinds, and
    // wxLB_SORT would break that match.
    m_kindList = new wxListBox(this, pmID_NEW_DOCUMENT_KINDS, wxDefaultPosition, wxSize(290, 100), 0, nullptr,
                               wxLB_SINGLE | wxBORDER_SUNKEN);
    // Proportion 1 gives the list the spare height, while the other rows keep their own.
    boxSizer->Add(m_kindList, 1, wxEXPAND | wxALL, 5);
    boxSizer->Add(new wxStaticText(this, wxID_STATIC, _("&Title:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // Return in the title is OK, as for the default button: the toolkit's field keeps Return to itself otherwise.
    m_titleText = new wxTextCtrl(this, pmID_NEW_DOCUMENT_TITLE, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                                 wxTE_PROCESS_ENTER, wxDefaultValidator, wxT("text"));
    boxSizer->Add(m_titleText, 0, wxEXPAND | wxALL, 5);
    // The placeholder reserves the width of a long info line in the layout.
    m_infoText = new wxStaticText(this, pmID_NEW_DOCUMENT_INFO, wxString(wxT('x'), 45));
    boxSizer->Add(m_infoText, 0, wxEXPAND | wxALL, 5);
    m_asChildCheck = new wxCheckBox(this, pmID_NEW_DOCUMENT_AS_CHILD, _("Create as child of &selected ") + term,
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxT("check"));
    boxSizer->Add(m_asChildCheck, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("&OK")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("&Cancel")), 0,
                 wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, wxID_HELP, _("&Help")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM,
                 5);
    boxSizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);

    SetSizer(topSizer);
    // The size is taken while the 45-character placeholder is still in the info line, since the
    // constructor sets the real text later.
    topSizer->Fit(this);
    topSizer->SetSizeHints(this);
}

void pmNewDocumentDialog::FillKinds()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    // Every offered kind gets a row, however many the templates offer.
    for (wxObject* object : manager->GetTemplates())
    {
        auto* docTemplate = qmDynamicCast<pmDocumentTemplate>(object);
        if (!docTemplate || !docTemplate->IsOfferedForNew())
            continue;
        // A template with three descriptions gives three rows that share the template and differ
        // in the index 0, 1 or 2. Row and entry are added together to keep both sequences equally
        // long.
        for (int index = 0; index < docTemplate->GetDescriptionCount(); ++index)
        {
            m_kindList->Append(docTemplate->GetDescription(index));
            m_kinds.push_back(Kind{docTemplate, index});
        }
    }
    // The first kind is chosen in advance, so OK works without touching the list. With no kinds
    // there is no row to select.
    if (!m_kinds.empty())
        m_kindList->SetSelection(0);
}

void pmNewDocumentDialog::FitKindList()
{
    // The list keeps its designed size as a least size and grows until every kind is in sight without
    // scrolling, up to half the screen.
    const int needed = std::min(qmListBoxHeightForAllRows(m_kindList), wxGetDisplaySize().y / 2);
    const wxSize designed(290, 100);
    // On a screen 1080 pixels high the limit is 540: a list that needs 180 gets 180, one that
    // needs 700 gets 540 and scrolls, and one that needs 80 keeps the designed 100.
    if (needed <= designed.y)
        return;
    m_kindList->SetMinSize(wxSize(designed.x, needed));
    // The dialog's least size was worked out for the smaller list, so it is computed again from
    // the new minimum before the dialog is fitted.
    GetSizer()->SetSizeHints(this);
    GetSizer()->Fit(this);
}

// Finds the document the new one goes under, from the selection and the check box as they are at
// the time of the call. UpdateInfoText and CreateDocument both use it, so the place announced and
// the place used follow the same rule.
pmDocument* pmNewDocumentDialog::GetParentDocument()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return nullptr;
    pmDocument* parent = manager->GetSelectedDocument();
    // With page A selected inside folder F, a ticked box gives A and a clear one gives F. A root
    // node is kept even when the box is clear, because a new document has to go below it.
    if (parent && !m_asChildCheck->GetValue() && !parent->IsProjectRootNode())
        parent = parent->GetParent();
    if (parent)
        return parent;
    // Reached when nothing is selected or the selection has no parent; the current project's root
    // node then serves, and without a project the answer is null.
    pmProjectServices* services = pmGetProjectServices();
    pmProject* project = manager->GetCurrentProject();
    return services && project ? services->GetRootNode(project) : nullptr;
}

void pmNewDocumentDialog::UpdateInfoText()
{
    if (pmDocument* parent = GetParentDocument())
        m_infoText->SetLabelText(wxString::Format(_("%s will be created as a child of %s"), NewDocumentTerm(true),
                                              parent->GetDisplayTitle()));
    else
        m_infoText->SetLabelText(_("Could not find a suitable parent."));
}

pmDocument* pmNewDocumentDialog::CreateDocument(pmMultiDocumentContainerWindow* container)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* parent = GetParentDocument();
    if (!manager || !parent)
    {
        const wxString term = NewDocumentTerm(false);
        wxMessageBox(wxString::Format(_("Please select a parent %s first."), term),
                     wxString::Format(_("New %s"), term), wxOK | wxCENTRE, this);
        return nullptr;
    }
    wxString title = m_titleText->GetValue();
    if (title.empty())
        title = _("Untitled");
    // Null when OK was given with no row selected, for instance because no template offers a kind.
    if (!m_chosenTemplate)
        return nullptr;
    // The template is passed on as its document class; the description index goes along so that
    // kinds sharing one class can be told apart.
    return manager->CreateDocumentOfClass(title, m_chosenTemplate->GetDocumentClass(), parent, container,
                                          m_chosenDescription);
}

void pmNewDocumentDialog::OnOK(wxCommandEvent& event)
{
    const int row = m_kindList->GetSelection();
    // Cleared first so that a missing selection cannot leave an earlier choice in force.
    m_chosenTemplate = nullptr;
    if (row != wxNOT_FOUND && static_cast<size_t>(row) < m_kinds.size())
    {
        // The template is borrowed from the project manager, which owns it, so the dialog must not
        // delete it.
        m_chosenTemplate = m_kinds[row].docTemplate;
        m_chosenDescription = m_kinds[row].descriptionIndex;
    }
    TransferDataFromWindow();
    SetReturnCode(wxID_OK);
    // Ends the modal loop; NewDocumentWithDialog compares this code with wxID_OK before it creates
    // anything.
    EndDialog(wxID_OK);
}

void pmNewDocumentDialog::OnHelp(wxCommandEvent& event)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->ShowHelp(_("New ") + NewDocumentTerm(false), this);
}

void pmNewDocumentDialog::OnCheckBox(wxCommandEvent& event)
{
    // The box decides between the selection and its parent, so the parent named in the text may
    // have changed.
    UpdateInfoText();
}

pmDocument* pmProjectManager::NewDocumentWithDialog(wxWindow* parent, pmMultiDocumentContainerWindow* container)
{
    pmNewDocumentDialog dialog(parent);
    // Cancelling or closing the dialog ends here with null and nothing created.
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    return dialog.CreateDocument(container);
}
