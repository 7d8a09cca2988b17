/*
 * Builds the Spelling page and moves its values between the controls, the settings and the
 * dictionary manager. The search path and the three check boxes have validators bound to settings
 * fields, so the base class transfers them; the language list has none and is handled by the two
 * transfer overrides. These share m_languageAtLoad, the language last loaded or applied: OK loads
 * a dictionary only when the list shows a different text, and an import clears the member to force
 * that. Create must have built the controls before a transfer or FillLanguages runs.
 */
#include "preferences/spellingpage.h"

#include "preferences/adddictionarydialog.h"
#include "preferences/preferencespage.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "spelling/dictionarymanager.h"
#include "spelling/personaldictionarydialog.h"
#include "spelling/spellcheckengineinterface.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// The validator holds the address of the bool, not a copy, so the settings object must outlive the
// page's transfers. With a null field the box has no validator: it shows unchecked and OK stores
// nothing from it.
wxCheckBox* SpellingPageCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                                 bool* field)
{
    auto* box = new wxCheckBox(parent, id, label);
    box->SetValue(false);
    qmPreferencesSetHelp(box, help);
    if (field)
        box->SetValidator(wxGenericValidator(field));
    return box;
}
} // namespace

// Creation by class name goes through the default constructor, which builds no controls; Create
// has to follow it.
wxIMPLEMENT_DYNAMIC_CLASS(qmSpellingSettingsPage, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmSpellingSettingsPage, wxScrolledWindow)
    EVT_BUTTON(qmSpellingSettingsPage::ID_EDIT_PERSONAL_DICTIONARY, qmSpellingSettingsPage::OnEditPersonalDictionary)
    EVT_BUTTON(qmSpellingSettingsPage::ID_IMPORT_DICTIONARY, qmSpellingSettingsPage::OnImportDictionary)
wxEND_EVENT_TABLE()

qmSpellingSettingsPage::qmSpellingSettingsPage()
{
    Init();
}

qmSpellingSettingsPage::qmSpellingSettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// The pointers have no initialisers in the class, so both constructors call this first. Create
// fills them in through CreateControls.
void qmSpellingSettingsPage::Init()
{
    m_languageChoice = nullptr;
    m_searchPathCtrl = nullptr;
    m_checkSummary = nullptr;
    m_checkContent = nullptr;
    m_checkAnnotations = nullptr;
}

bool qmSpellingSettingsPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // Runs after CreateControls because that is where the sizer is set and filled; the page then
    // takes the size its contents need.
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmSpellingSettingsPage::CreateControls()
{
    qmSettings* settings = qmPreferencesSettings();
    const int border = qmPREFERENCES_BORDER;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* sections = new wxBoxSizer(wxVERTICAL);
    outer->Add(sections, 1, wxEXPAND | wxALL, qmPREFERENCES_OUTER_BORDER);

    qmPreferencesAddHeading(this, sections, _("Language"));
    auto* language = new wxBoxSizer(wxHORIZONTAL);
    sections->Add(language, 0, wxEXPAND);
    language->Add(new wxStaticText(this, wxID_STATIC, _("Check &spelling in:")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                  border);
    m_languageChoice = new wxChoice(this, ID_LANGUAGE, wxDefaultPosition, wxSize(200, -1));
    qmPreferencesSetHelp(m_languageChoice, _("Select a language for checking spelling."));
    language->Add(m_languageChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Options"));
    sections->Add(new wxStaticText(this, wxID_STATIC, _("Custom dictionary search &path:")), 0, wxALL, border);
    m_searchPathCtrl = new wxTextCtrl(this, ID_SEARCH_PATH, wxEmptyString);
    qmPreferencesSetHelp(m_searchPathCtrl, _("Semi-colon separated folder names used when searching for dictionaries."));
    // Without settings the field stays usable but is bound to nothing, so no transfer fills or
    // stores it.
    if (settings)
        m_searchPathCtrl->SetValidator(wxGenericValidator(&settings->m_dictionarySearchPath));
    sections->Add(m_searchPathCtrl, 0, wxEXPAND | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("Maintenance"));
    auto* edit = new wxButton(this, ID_EDIT_PERSONAL_DICTIONARY, _("Edit &Personal Dictionary..."));
    qmPreferencesSetHelp(edit, _("Click to edit your personal dictionary."));
    sections->Add(edit, 0, wxEXPAND | wxALL, border);
    auto* import = new wxButton(this, ID_IMPORT_DICTIONARY, _("&Import Dictionary..."));
    qmPreferencesSetHelp(import, _("Click to download and import a dictionary."));
    sections->Add(import, 0, wxEXPAND | wxALL, border);

    qmPreferencesAddHeading(this, sections, _("In Plotweave:"));
    m_checkSummary = SpellingPageCheckBox(this, ID_CHECK_SUMMARY, _("Check &Summary"),
                                          _("Check to incorporate card summary in spelling check."),
                                          settings ? &settings->m_checkDescription : nullptr);
    sections->Add(m_checkSummary, 0, wxALL, border);
    m_checkContent = SpellingPageCheckBox(this, ID_CHECK_CONTENT, _("Check &Content"),
                                          _("Check to incorporate card content in spelling check."),
                                          settings ? &settings->m_checkContent : nullptr);
    sections->Add(m_checkContent, 0, wxALL, border);
    m_checkAnnotations = SpellingPageCheckBox(this, ID_CHECK_ANNOTATIONS, _("Check &Annotations"),
                                              _("Check to incorporate card annotations in spelling check."),
                                              settings ? &settings->m_checkAnnotation : nullptr);
    sections->Add(m_checkAnnotations, 0, wxALL, border);

    // Only lists the names. The stored language is selected later, by TransferDataToWindow.
    FillLanguages(false);
}

void qmSpellingSettingsPage::FillLanguages(bool keepSelection)
{
    // The text has to be read before Clear, which drops the selection with the items. The text is
    // kept rather than the index, as an added dictionary can shift the positions.
    const wxString selected = keepSelection ? m_languageChoice->GetStringSelection() : wxString();
    m_languageChoice->Clear();
    m_languageChoice->Append(pvDictionaryManager::NoDictionaryName);
    // With no manager the list holds just the entry for no dictionary.
    if (pvDictionaryManager* manager = qmGetPreferencesHost().GetDictionaryManager())
        for (const pvDictionary* dictionary : manager->GetDictionaries())
            m_languageChoice->Append(dictionary->GetName());
    if (keepSelection && !selected.empty())
        m_languageChoice->SetStringSelection(selected);
}

bool qmSpellingSettingsPage::SelectLanguage(const wxString& name)
{
    for (unsigned int i = 0; i < m_languageChoice->GetCount(); ++i)
        if (m_languageChoice->GetString(i).IsSameAs(name, false))
        {
            m_languageChoice->SetSelection(int(i));
            return true;
        }
    return false;
}

bool qmSpellingSettingsPage::TransferDataToWindow()
{
    pvDictionaryManager* manager = qmGetPreferencesHost().GetDictionaryManager();
    m_languageAtLoad = manager ? manager->GetChosenDictionary() : wxString();
    // SelectLanguage leaves the selection alone when it finds no match. Without this reset, an
    // earlier selection would stay visible for a language that is not listed, and OK would take it
    // for the writer's choice.
    m_languageChoice->SetSelection(wxNOT_FOUND);
    SelectLanguage(m_languageAtLoad);
    return wxScrolledWindow::TransferDataToWindow();
}

bool qmSpellingSettingsPage::TransferDataFromWindow()
{
    // Comes before the early returns below, so the search path and the check boxes are stored even
    // when the language stays as it was.
    wxScrolledWindow::TransferDataFromWindow();
    pvDictionaryManager* manager = qmGetPreferencesHost().GetDictionaryManager();
    // Nothing selected: the stored dictionary is not installed just now (a folder on a drive that is not
    // mounted); keep the writer's choice for when it is back.
    if (!manager || m_languageChoice->GetSelection() == wxNOT_FOUND)
        return true;
    const wxString chosen = m_languageChoice->GetStringSelection();
    // This comparison is exact, while SelectLanguage ignores case: a stored "english" selects the
    // entry "English", differs from it here and is applied once more under the listed spelling.
    if (chosen == m_languageAtLoad)
        return true;
    wxSpellCheckEngineInterface* engine = qmGetPreferencesHost().GetSpellCheckEngine();
    manager->SetChosenDictionary(chosen);
    manager->ChooseDictionary(engine, chosen);
    // The settings keep the language for the next start and name it in the spelling dialogs' titles.
    qmGetSettingsHost().SetDictionaryLanguage(chosen);
    // The engine checks without a dictionary from now on, as it will after a restart.
    if (chosen == pvDictionaryManager::NoDictionaryName && engine)
        engine->UninitializeEngine();
    // A second transfer with the same selection now ends at the comparison above and does not load
    // the dictionary again.
    m_languageAtLoad = chosen;
    return true;
}

void qmSpellingSettingsPage::OnEditPersonalDictionary(wxCommandEvent&)
{
    pvPersonalDictionaryDialog dialog(this, qmGetPreferencesHost().GetSpellCheckEngine());
    dialog.ShowModal();
}

void qmSpellingSettingsPage::OnImportDictionary(wxCommandEvent&)
{
    qmSettings* settings = qmPreferencesSettings();
    // Puts the path as typed into the settings before the dialog opens, so that an import reading
    // the setting works with what the field shows and not with the value of the last OK.
    if (settings)
        settings->m_dictionarySearchPath = m_searchPathCtrl->GetValue();
    qmAddDictionaryDialog dialog(this, qmAddDictionaryDialog::ID_ADD_DICTIONARY_DIALOG, _("Add Dictionary"),
                                 wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.ShowModal();
    // Without an added dictionary the list and m_languageAtLoad stay as they are, so OK does not
    // reload an unchanged language.
    if (!dialog.WasDictionaryAdded())
        return;
    // The import loaded its word list into the checker: whatever the list shows at OK is applied then,
    // even the language the page opened with, or the imported list would stay under that language's name.
    m_languageAtLoad.clear();
    FillLanguages(true);
    // The field is bound to this same setting and would write its old text over it at OK, so a
    // path changed during the import has to be shown here first.
    if (settings)
        m_searchPathCtrl->SetValue(settings->m_dictionarySearchPath);
    // Runs after the refill, since the new name can only be found once it is listed. If it is not
    // listed, the selection FillLanguages restored remains.
    if (!dialog.GetAddedDictionaryName().empty())
        SelectLanguage(dialog.GetAddedDictionaryName());
}

bool qmSpellingSettingsPage::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
