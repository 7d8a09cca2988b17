/*
 * Shows the list of helper applications in an editor panel that works on m_fileTypes, a private
 * copy of the host's registry. The constructors fill the copy, CreateControls hands it to the
 * panel, and TransferDataFromWindow copies it back.
 */
#include "preferences/helperspage.h"

#include "preferences/preferencespage.h"
#include "toolhost/settingshost.h"
#include "dialogs/commandeditorpanel.h"

#include <wx/sizer.h>

namespace
{
// May return null. Each caller checks for that, and the page then starts with an empty copy and
// stores nothing.
wxEditorCommandManager* HelpersPageRegistry()
{
    return qmGetSettingsHost().GetEditorCommandManager();
}
}

wxIMPLEMENT_DYNAMIC_CLASS(qmHelperCommandsPage, wxPanel);

qmHelperCommandsPage::qmHelperCommandsPage()
{
    if (wxEditorCommandManager* registry = HelpersPageRegistry())
        m_fileTypes.CopyFileTypes(*registry);
}

qmHelperCommandsPage::qmHelperCommandsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                           long style)
{
    // Copied before Create, so that the panel is given a filled list when CreateControls calls
    // SetManager.
    if (wxEditorCommandManager* registry = HelpersPageRegistry())
        m_fileTypes.CopyFileTypes(*registry);
    Create(parent, id, pos, size, style);
}

bool qmHelperCommandsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxPanel::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmHelperCommandsPage::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    qmPreferencesAddHeading(this, inner, _("Helper applications"));
    inner->Add(5, 5);
    m_editorPanel = new wxCommandEditorPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                             wxCOMMAND_EDITOR_VIEWERS_ONLY | wxTAB_TRAVERSAL | wxNO_BORDER);
    // The panel gets the address of the member, so its edits land in the copy that
    // TransferDataFromWindow stores.
    m_editorPanel->SetManager(&m_fileTypes);
    inner->Add(m_editorPanel, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
}

bool qmHelperCommandsPage::TransferDataToWindow()
{
    wxPanel::TransferDataToWindow();
    // The panel is null on a page made by the default constructor until Create has run.
    if (m_editorPanel)
        m_editorPanel->RefreshTypes(-1);
    return true;
}

bool qmHelperCommandsPage::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    // The whole copy replaces the registry's types, without a check for changes.
    if (wxEditorCommandManager* registry = HelpersPageRegistry())
        registry->CopyFileTypes(m_fileTypes);
    return true;
}

wxWindow* qmMakeHelperCommandsPage(wxWindow* parent, wxWindowID id)
{
    return new qmHelperCommandsPage(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}
