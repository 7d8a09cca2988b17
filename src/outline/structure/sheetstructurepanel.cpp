/*
 * Offers two ways to fill the embedded level panel: a standard definition picked in the combo box,
 * or the structure of another sheet picked in a dialog. Both handlers end by handing a definition
 * to the level panel, where the user can go on editing. Create stores the document and the sheet
 * first and then builds the controls the handlers use. GetOtherSheetNames decides both whether the
 * Import button is enabled and what its dialog lists, so the two agree.
 */
#include "outline/structure/sheetstructurepanel.h"

#include "foundation/files/appfunctions.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/levelstructurepanel.h"
#include "outline/structure/structurehelp.h"
#include "outline/structure/structuretemplates.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmSheetStructurePanel, wxPanel);

wxBEGIN_EVENT_TABLE(qmSheetStructurePanel, wxPanel)
    EVT_COMBOBOX(qmSheetStructurePanel::ID_STANDARD_DEFINITIONS, qmSheetStructurePanel::OnStandardDefinitionSelected)
    EVT_BUTTON(qmSheetStructurePanel::ID_IMPORT, qmSheetStructurePanel::OnImport)
    EVT_UPDATE_UI(qmSheetStructurePanel::ID_IMPORT, qmSheetStructurePanel::OnUpdateImport)
wxEND_EVENT_TABLE()

qmSheetStructurePanel::qmSheetStructurePanel()
    : m_standardList(nullptr), m_levelPanel(nullptr), m_sheet(nullptr), m_document(nullptr)
{
}

qmSheetStructurePanel::qmSheetStructurePanel(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style)
    : qmSheetStructurePanel()
{
    // The result of Create is dropped here; code that must know whether the window was made uses
    // the default constructor and calls Create itself.
    Create(document, sheet, parent, id, pos, size, style);
}

bool qmSheetStructurePanel::Create(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    m_document = document;
    m_sheet = sheet;
    // Lets validation and data transfer started on this page reach the controls nested inside the
    // level panel, not just the page's direct children.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    Centre();
    return true;
}

void qmSheetStructurePanel::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    wxStaticText* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("Choose how many levels your story has. For example, you might have three levels: Part, Chapter and "
          "Scene. You can choose an existing definition, or edit the levels."));
    // Wrapped to 340 pixels before the sizer measures it; as one long line the text would set the
    // page's minimum width.
    explanation->Wrap(340);
    top->Add(explanation, 0, wxALIGN_LEFT | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("&Standard structure definitions:")), 0,
             wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND);
    wxArrayString names;
    // "<None>" takes entry 0, and GetNames appends after it, so entry n of the box is definition n
    // - 1 of the standard set. The names are copied here once; later changes to the set do not
    // reach the box.
    names.Add(_("<None>"));
    qmGetStandardStructureTemplates().GetNames(names);
    m_standardList = new wxComboBox(this, ID_STANDARD_DEFINITIONS, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, names, wxCB_READONLY);
    // Setting the selection in code sends no combo box event, so the handler does not run here,
    // where m_levelPanel is still null.
    m_standardList->SetSelection(0);
    qmSetStructureControlHelp(m_standardList, _("Choose from a list of known structure definitions."));
    row->Add(m_standardList, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* import = new wxButton(this, ID_IMPORT, _("&Import..."));
    qmSetStructureControlHelp(import, _("Click to import structure from another sheet."));
    row->Add(import, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_levelPanel = new qmLevelStructurePanel(qmLEVEL_STRUCTURE_SHOW_NAME | qmLEVEL_STRUCTURE_SHOW_DESCRIPTION, this,
                                             ID_LEVEL_STRUCTURE);
    top->Add(m_levelPanel, 1, wxEXPAND | wxALL, 5);
}

void qmSheetStructurePanel::OnStandardDefinitionSelected(wxCommandEvent& event)
{
    // "<None>" never undoes an earlier choice.
    const int index = event.GetSelection();
    if (index <= 0)
        return;
    // Undoes the shift made by "<None>": with Scene and Chapter/Scene as the first two
    // definitions, choosing entry 2 fetches definition 1, Chapter/Scene. The result is null if the
    // set has become shorter since the box was filled.
    const qmStructureDefinition* definition = qmGetStandardStructureTemplates().GetDefinition(index - 1);
    if (definition)
        m_levelPanel->SetDefinition(*definition, true);
}

// Returns an empty list without a document, which keeps Import disabled and makes OnImport stop
// early.
wxArrayString qmSheetStructurePanel::GetOtherSheetNames() const
{
    wxArrayString names;
    if (!m_document)
        return names;
    const qmPlotweaveSheets& sheets = m_document->GetSheets();
    // The edited sheet is left out by pointer, not by name, so another sheet that shares its name
    // is still listed.
    for (int i = 0; i < sheets.GetCount(); i++)
        if (sheets.GetSheet(i) != m_sheet)
            names.Add(sheets.GetSheet(i)->GetName());
    return names;
}

void qmSheetStructurePanel::OnImport(wxCommandEvent& WXUNUSED(event))
{
    // A non-empty list also proves that m_document is set, which the lookup below relies on.
    const wxArrayString names = GetOtherSheetNames();
    if (names.empty())
        return;
    wxSingleChoiceDialog dialog(GetTopLevelParentWindow(this), _("Please choose a sheet for structure import."),
                                _("Sheet Structure Import"), names);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int index = dialog.GetSelection();
    // The index is checked against the list before use; with no valid selection the string stays
    // empty and the import ends without touching the panel.
    const wxString chosen = index >= 0 && index < static_cast<int>(names.size()) ? names[index] : wxString();
    if (chosen.empty())
        return;
    // Two sheets of one name: the first in document order is meant.
    const qmPlotweaveSheet* source = m_document->GetSheets().FindSheetByName(chosen);
    if (source)
        m_levelPanel->SetDefinition(source->GetStructureDefinition(), true);
}

void qmSheetStructurePanel::OnUpdateImport(wxUpdateUIEvent& event)
{
    // Asked again at each UI update, so the button follows sheets being added or removed while the
    // page is open.
    event.Enable(!GetOtherSheetNames().empty());
}
