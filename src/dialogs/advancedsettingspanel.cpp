/*
 * Shows the settings of a document in a property editor, with a help text for the selected row and
 * a search over the labels. SetDocument connects a document to the editor; edits reach it when the
 * editor commits them, which happens on transfer, on reload and before a change of document. A
 * search gathers matching labels and selects the first, and the arrow buttons then step through
 * that list. Rows, help texts and search results are all tied together by the setting's label, not
 * by its name or index.
 */
#include "dialogs/advancedsettingspanel.h"

#include "controls/fixedsearchctrl.h"
#include "dialogs/advancedsettings.h"
#include "dialogs/smallarrowbitmap.h"
#include "foundation/text/stringlists.h"
#include "foundation/ui/displayscale.h"
#include "values/propertyeditorctrl.h"
#include "platform/multilinetext.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxAdvancedSettingsPanel, wxPanel);

// The grid sits inside the editor control and its events travel up to this panel, so they are
// caught under any id. Return and the search button share one handler.
wxBEGIN_EVENT_TABLE(wxAdvancedSettingsPanel, wxPanel)
    EVT_PG_SELECTED(wxID_ANY, wxAdvancedSettingsPanel::OnSettingSelected)
    EVT_PG_CHANGED(wxID_ANY, wxAdvancedSettingsPanel::OnSettingChanged)
    EVT_TEXT(ID_ADVANCED_SETTINGS_SEARCH, wxAdvancedSettingsPanel::OnSearchText)
    EVT_TEXT_ENTER(ID_ADVANCED_SETTINGS_SEARCH, wxAdvancedSettingsPanel::OnSearchEnter)
    EVT_SEARCH(ID_ADVANCED_SETTINGS_SEARCH, wxAdvancedSettingsPanel::OnSearchEnter)
    EVT_BUTTON(ID_ADVANCED_SETTINGS_PREVIOUS, wxAdvancedSettingsPanel::OnPreviousResult)
    EVT_BUTTON(ID_ADVANCED_SETTINGS_NEXT, wxAdvancedSettingsPanel::OnNextResult)
    EVT_UPDATE_UI(ID_ADVANCED_SETTINGS_PREVIOUS, wxAdvancedSettingsPanel::OnUpdatePreviousResult)
    EVT_UPDATE_UI(ID_ADVANCED_SETTINGS_NEXT, wxAdvancedSettingsPanel::OnUpdateNextResult)
wxEND_EVENT_TABLE()

void wxAdvancedSettingsPanel::Init()
{
    m_headerCtrl = nullptr;
    m_editor = nullptr;
    m_descriptionCtrl = nullptr;
    m_document = nullptr;
    m_searchCtrl = nullptr;
    // -1 means that there is no current result; otherwise this is an index into m_searchResults.
    m_searchPosition = -1;
    m_searchResults.clear();
    m_pendingSelection.clear();
}

bool wxAdvancedSettingsPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    // Recursive validation makes data transfer reach controls nested in child windows. Blocking
    // events keeps command events of the controls here from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    // Makes the size the sizer needs the panel's minimum size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

void wxAdvancedSettingsPanel::CreateControls()
{
    const int border = wxScaleForDPI(5, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    m_headerCtrl = new wxStaticText(this, wxID_STATIC, _(" "), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer->Add(m_headerCtrl, 0, wxEXPAND | wxALL, border);
    // A hidden control takes no room in the sizer. SetDocument changes only its text, not whether
    // it is shown.
    m_headerCtrl->Show(false);

    // Categories by name, so that a setting without one still gets a row (under "Miscellaneous").
    m_editor = new wxPropertyEditorCtrl(this, ID_ADVANCED_SETTINGS_EDITOR, wxDefaultPosition,
                                        wxScaleSizeForDPI(wxSize(250, 185), this),
                                        wxTAB_TRAVERSAL | wxPROPERTY_EDITOR_CATEGORIES);
    // The only item with a proportion, so it takes up the extra height when the panel grows.
    sizer->Add(m_editor, 1, wxEXPAND | wxALL, border);

    m_descriptionCtrl = new qmMultiLineTextCtrl(this, ID_ADVANCED_SETTINGS_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                       wxSize(-1, wxScaleForDPI(50, this)),
                                       wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2, wxDefaultValidator, "text");
    m_descriptionCtrl->SetHelpText(_("Shows a description for the selected property."));
    if (ShowToolTips())
        m_descriptionCtrl->SetToolTip(_("Shows a description for the selected property."));
    sizer->Add(m_descriptionCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT, border);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(searchRow, 0, wxEXPAND);

    // wxTE_PROCESS_ENTER is needed for the Return key to arrive as a text-enter event, which
    // OnSearchEnter waits for.
    m_searchCtrl = new wxFixedSearchCtrl(this, ID_ADVANCED_SETTINGS_SEARCH, wxEmptyString, wxDefaultPosition,
                                         wxSize(wxScaleForDPI(200, this), -1), wxTE_PROCESS_ENTER,
                                         wxDefaultValidator, "searchCtrl");
    m_searchCtrl->SetHelpText(_("Searches for a property."));
    if (ShowToolTips())
        m_searchCtrl->SetToolTip(_("Searches for a property."));
    searchRow->Add(m_searchCtrl, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);

    auto* previous = new wxBitmapButton(this, ID_ADVANCED_SETTINGS_PREVIOUS,
                                        GetBitmapResource("../bitmaps/smallarrowleft.xpm"), wxDefaultPosition,
                                        wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
    if (ShowToolTips())
        previous->SetToolTip(_("Shows the previous search result."));
    searchRow->Add(previous, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    auto* next = new wxBitmapButton(this, ID_ADVANCED_SETTINGS_NEXT, GetBitmapResource("../bitmaps/smallarrowright.xpm"),
                                    wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, "button");
    if (ShowToolTips())
        next->SetToolTip(_("Shows the next search result."));
    searchRow->Add(next, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
}


wxBitmap wxAdvancedSettingsPanel::GetBitmapResource(const wxString& name)
{
    // Art ids of providers that offer small arrows; wxWidgets' own providers have none by these names.
    const bool left = name == wxS("../bitmaps/smallarrowleft.xpm");
    // Any name but the two arrow names gives an empty bitmap.
    if (!left && name != wxS("../bitmaps/smallarrowright.xpm"))
        return wxNullBitmap;
    return wxGetSmallArrowBitmap(left, this);
}

void wxAdvancedSettingsPanel::SetDocument(wxAdvancedSettingsDocument* document)
{
    // A pending edit belongs to the document shown until now, so it is committed before anything
    // is switched. The previous document must therefore still exist at this call. The panel keeps
    // a plain pointer to the new one and doesn't take ownership.
    m_editor->CommitChanges();
    m_descriptionCtrl->Clear();
    if (document)
    {
        m_document = document;
        m_editor->SetEditorData(&document->GetData());
        // SetLabelText shows an "&" in the title as a letter, where SetLabel would take it for a
        // mnemonic.
        m_headerCtrl->SetLabelText(document->GetTitle());
    }
    else
    {
        m_document = nullptr;
        m_editor->Clear();
        m_headerCtrl->SetLabel(wxEmptyString);
    }
    m_descriptionCtrl->Clear();
}

void wxAdvancedSettingsPanel::Reload()
{
    if (!m_document)
        return;
    // Commits the edits first, then sets the same document again, so that the editor takes up its
    // data anew without losing what the user typed.
    TransferDataFromWindow();
    SetDocument(m_document);
}

void wxAdvancedSettingsPanel::SelectSetting(const wxString& label, bool focus)
{
    m_editor->SelectProperty(label, focus);
    // The grid sends no selection event for a selection made in code, and the description must
    // follow search results too.
    wxPGProperty* row = nullptr;
    // The selection is read back because the label may have no row to select. The help changes
    // only if the wanted row really is selected; otherwise the description stays with the row it
    // belongs to.
    m_editor->GetSelectedProperty(&row);
    if (row && row->GetLabel() == label)
        ShowSettingHelp(label);
}

void wxAdvancedSettingsPanel::ShowSettingHelp(const wxString& label)
{
    // Stays empty when there is no document, no setting with this label or no help text, so that
    // the help of an earlier row isn't left standing. An empty help is not looked up, since
    // gettext would return the catalogue header for it.
    wxString help;
    if (m_document)
    {
        const wbProperty* setting = m_document->GetSettings().FindPropertyByLabel(label);
        if (setting && !setting->GetHelp().empty())
            help = wxGetTranslation(setting->GetHelp());
    }
    m_descriptionCtrl->SetValue(help);
}

bool wxAdvancedSettingsPanel::TransferDataToWindow()
{
    m_editor->RefreshProperties();
    const bool ok = wxPanel::TransferDataToWindow();
    // A selection asked for in advance is made only after the editor has been refreshed, and then
    // forgotten, so that later transfers don't move the user's selection again.
    if (!m_pendingSelection.empty())
    {
        SelectSetting(m_pendingSelection, false);
        m_pendingSelection.clear();
    }
    return ok;
}

bool wxAdvancedSettingsPanel::TransferDataFromWindow()
{
    // The value still being typed is stored before the base class transfers the child controls.
    m_editor->CommitChanges();
    return wxPanel::TransferDataFromWindow();
}

void wxAdvancedSettingsPanel::Search()
{
    // The old results go first, so that an empty search text or a missing document leaves no
    // results, and both arrow buttons turn off.
    m_searchResults.clear();
    m_searchPosition = -1;
    const wxString text = m_searchCtrl->GetValue().Lower();
    if (text.empty() || !m_document)
        return;
    const wbProperties& settings = m_document->GetSettings();
    for (size_t i = 0; i < settings.GetCount(); ++i)
    {
        const wxString label = settings.GetNthProperty(static_cast<int>(i))->GetLabel();
        const wxString lower = label.Lower();
        // Both sides are in lower case, so case doesn't matter: "tab" finds "Table width". A text
        // that isn't simply contained in the label is also tried as a wildcard pattern. The label
        // is kept in its original case, because selection goes by the exact label.
        if (lower.Contains(text) || wxMatchWildEscaped(text, lower))
            m_searchResults.push_back(label);
    }
    if (!m_searchResults.empty())
    {
        m_searchPosition = 0;
        // The focus stays in the search field, since this runs with every letter typed.
        SelectSetting(m_searchResults[0], false);
    }
}

void wxAdvancedSettingsPanel::StepSearchResult(int step)
{
    const int position = m_searchPosition + step;
    // Steps don't wrap round: with three results and position 2, a step of 1 gives 3 and is
    // ignored. The test of the old position is needed as well, because -1 plus 1 would give 0 and
    // pass the range test on its own.
    if (m_searchPosition < 0 || position < 0 || position >= static_cast<int>(m_searchResults.size()))
        return;
    m_searchPosition = position;
    // Here the editor gets the focus, as the user has left the search field for the buttons.
    SelectSetting(m_searchResults[position], true);
}

void wxAdvancedSettingsPanel::OnSettingSelected(wxPropertyGridEvent& event)
{
    // The event can come without a property when the selection is removed; the empty label then
    // clears the description.
    ShowSettingHelp(event.GetProperty() ? event.GetProperty()->GetLabel() : wxString());
}

void wxAdvancedSettingsPanel::OnSettingChanged(wxPropertyGridEvent& event)
{
    // Does nothing itself and lets the event go on to further handlers.
    event.Skip();
}

void wxAdvancedSettingsPanel::OnSearchText(wxCommandEvent& WXUNUSED(event))
{
    Search();
}

void wxAdvancedSettingsPanel::OnSearchEnter(wxCommandEvent& WXUNUSED(event))
{
    // The search has already run while the text was typed, so Return only moves on to the rows: to
    // the grid if the editor has one, else to the editor itself.
    if (m_editor->GetGrid())
        m_editor->GetGrid()->SetFocus();
    else
        m_editor->SetFocus();
}

void wxAdvancedSettingsPanel::OnPreviousResult(wxCommandEvent& WXUNUSED(event))
{
    StepSearchResult(-1);
}

void wxAdvancedSettingsPanel::OnNextResult(wxCommandEvent& WXUNUSED(event))
{
    StepSearchResult(1);
}

void wxAdvancedSettingsPanel::OnUpdatePreviousResult(wxUpdateUIEvent& event)
{
    event.Enable(m_searchPosition > 0);
}

void wxAdvancedSettingsPanel::OnUpdateNextResult(wxUpdateUIEvent& event)
{
    // The cast comes before the subtraction on purpose. With no results the test is -1 < -1, which
    // disables the button; in unsigned arithmetic, 0 - 1 would wrap to a huge number. With one
    // result it is 0 < 0, disabled as well.
    event.Enable(m_searchPosition < static_cast<int>(m_searchResults.size()) - 1);
}
