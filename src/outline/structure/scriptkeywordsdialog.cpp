/*
 * Edits keyword lists one category at a time, in three layers: the live lists, a working copy of
 * them, and the list box, which holds the newest edits of the category on show. Create copies the
 * live lists into the working copy, and StoreList and FillList move one category between that copy
 * and the box. StoreList therefore has to run before the current category changes and before
 * anything is copied back. OK passes the result on through ApplyChanges, while Cancel simply drops
 * the working copy.
 */
#include "outline/structure/scriptkeywordsdialog.h"

#include "outline/model/defaultschemas.h"
#include "outline/structure/keywords.h"
#include "outline/structure/structurehelp.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

namespace
{
// One handler serves the whole program, so installing another replaces it; the setter returns the
// old one so that a caller can put it back.
qmScriptKeywordsChangedHandler g_scriptKeywordsChangedHandler = nullptr;

// The application installs its keyword lists for the outline model at start-up; they are these.
qmPlotweaveKeywords* ScriptKeywordsDialogApplicationLists()
{
    // The cast gives null when no lists are installed or when they are of another type; the dialog
    // then opens on its initial working copy and ApplyChanges returns false.
    return dynamic_cast<qmPlotweaveKeywords*>(qmGetPlotweaveKeywordLists());
}
} // namespace

qmScriptKeywordsChangedHandler qmSetScriptKeywordsChangedHandler(qmScriptKeywordsChangedHandler handler)
{
    qmScriptKeywordsChangedHandler previous = g_scriptKeywordsChangedHandler;
    g_scriptKeywordsChangedHandler = handler;
    return previous;
}

void qmRunScriptKeywordsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size,
                               long style)
{
    // The modal result is not needed: by the time ShowModal returns, OK has already applied the
    // changes.
    qmScriptKeywordsDialog dialog(parent, id, title, wxDefaultPosition, size, style);
    dialog.ShowModal();
}

wxIMPLEMENT_DYNAMIC_CLASS(qmScriptKeywordsDialog, wxScrollingDialog);

// Cancel is missing here on purpose of the base class handling it: the dialog closes without
// ApplyChanges, so the live lists stay as they were. Edit and Delete share one update handler
// because both need a selected keyword.
wxBEGIN_EVENT_TABLE(qmScriptKeywordsDialog, wxScrollingDialog)
    EVT_COMBOBOX(qmScriptKeywordsDialog::ID_CATEGORY, qmScriptKeywordsDialog::OnCategorySelected)
    EVT_BUTTON(qmScriptKeywordsDialog::ID_ADD_KEYWORD, qmScriptKeywordsDialog::OnAdd)
    EVT_BUTTON(qmScriptKeywordsDialog::ID_EDIT_KEYWORD, qmScriptKeywordsDialog::OnEdit)
    EVT_UPDATE_UI(qmScriptKeywordsDialog::ID_EDIT_KEYWORD, qmScriptKeywordsDialog::OnUpdateNeedsSelection)
    EVT_BUTTON(qmScriptKeywordsDialog::ID_DELETE_KEYWORD, qmScriptKeywordsDialog::OnDelete)
    EVT_UPDATE_UI(qmScriptKeywordsDialog::ID_DELETE_KEYWORD, qmScriptKeywordsDialog::OnUpdateNeedsSelection)
    EVT_BUTTON(wxID_OK, qmScriptKeywordsDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmScriptKeywordsDialog::OnHelp)
wxEND_EVENT_TABLE()

qmScriptKeywordsDialog::qmScriptKeywordsDialog()
{
    // The other constructors delegate to this one, so the working copy is initialised before
    // Create copies any lists over it.
    m_workingCopy.Init();
}

qmScriptKeywordsDialog::qmScriptKeywordsDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : qmScriptKeywordsDialog(ScriptKeywordsDialogApplicationLists(), parent, id, caption, pos, size, style)
{
}

qmScriptKeywordsDialog::qmScriptKeywordsDialog(qmPlotweaveKeywords* keywords, wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                                               long style)
    : qmScriptKeywordsDialog()
{
    // Has to be set before Create, which falls back on the application's lists when the pointer is
    // null; passing null here therefore edits those lists.
    m_keywords = keywords;
    Create(parent, id, caption, pos, size, style);
}

bool qmScriptKeywordsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    if (!m_keywords)
        m_keywords = ScriptKeywordsDialogApplicationLists();
    if (m_keywords)
        m_workingCopy.Copy(*m_keywords);
    // Must agree with the entry CreateControls selects in the category box, or the first StoreList
    // would write into the wrong category.
    m_currentCategory = 0;
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    qmFitStructureDialog(this);
    return true;
}

void qmScriptKeywordsDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    qmAddStructureHeading(this, body, _("Keywords Editor"), GetFont());
    body->Add(new wxStaticText(this, wxID_STATIC, _("Add, edit and delete keywords for the Content editor.")), 0,
              wxALIGN_LEFT | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("&Categories:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_categoryBox = new wxComboBox(this, ID_CATEGORY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_READONLY);
    // Entries go in by category number, so a position in the box is the category index that
    // OnCategorySelected uses; a sorted box would break that. The names are translated at run time
    // because they come from the model, not from literals here.
    for (int category = 0; category < qmKEYWORDS_CATEGORY_COUNT; ++category)
        m_categoryBox->Append(wxGetTranslation(m_workingCopy.GetCategoryName(category)));
    // Selecting from code sends no combo box event, so the list box is filled by the explicit
    // FillList at the end.
    m_categoryBox->SetSelection(0);
    qmSetStructureControlHelp(m_categoryBox, _("Shows categories of keywords."));
    body->Add(m_categoryBox, 0, wxEXPAND | wxALL, 5);

    body->Add(new wxStaticText(this, wxID_STATIC, _("Key&words:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    wxBoxSizer* listRow = new wxBoxSizer(wxHORIZONTAL);
    body->Add(listRow, 1, wxEXPAND);
    m_keywordList = new wxListBox(this, ID_KEYWORD_LIST, wxDefaultPosition, wxSize(-1, 150), 0, nullptr, wxLB_SINGLE);
    qmSetStructureControlHelp(m_keywordList, _("Lists the keywords."));
    listRow->Add(m_keywordList, 1, wxEXPAND | wxALL, 5);
    wxBoxSizer* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxALIGN_TOP);
    qmAddStructureButtons(this, listButtons,
                          {{ID_ADD_KEYWORD, _("&Add"), _("Click to add a keyword.")},
                           {ID_EDIT_KEYWORD, _("&Edit"), _("Click to edit a keyword.")},
                           {ID_DELETE_KEYWORD, _("&Delete"), _("Click to delete a keyword.")}},
                          wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), _("Click to confirm your changes.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel any changes.")},
                           {wxID_HELP, _("&Help"), _("Click for more help.")}},
                          wxALL, 5);

    FillList();
}

bool qmScriptKeywordsDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmScriptKeywordsDialog::StoreList()
{
    // The list is rebuilt from the box as a whole, which carries over additions, renames and
    // deletions without tracking them one by one.
    wxArrayString& list = m_workingCopy.GetKeywords(m_currentCategory);
    list.Clear();
    for (unsigned int i = 0; i < m_keywordList->GetCount(); ++i)
        list.Add(m_keywordList->GetString(i));
}

void qmScriptKeywordsDialog::FillList()
{
    // Clearing also drops the selection, so Edit and Delete are disabled after a category switch
    // until a keyword is picked.
    m_keywordList->Clear();
    const wxArrayString& list = m_workingCopy.GetKeywords(m_currentCategory);
    if (!list.empty())
        m_keywordList->Append(list);
}

void qmScriptKeywordsDialog::OnCategorySelected(wxCommandEvent& WXUNUSED(event))
{
    const int category = m_categoryBox->GetSelection();
    // GetSelection gives -1 when nothing is chosen, which must not be used as a category index.
    if (category < 0 || category >= qmKEYWORDS_CATEGORY_COUNT)
        return;
    // The order matters. Going from category 0 to 2, the box is saved into list 0, the index
    // becomes 2, and list 2 is shown; with the index changed first, the keywords of category 0
    // would overwrite list 2.
    StoreList();
    m_currentCategory = category;
    FillList();
}

bool qmScriptKeywordsDialog::AskKeyword(const wxString& caption, const wxString& current, wxString& keyword)
{
    // The prompt returns an empty string on Cancel, so cancelling and entering nothing end the
    // same way, without a message.
    keyword = wxGetTextFromUser(_("Keyword name:"), caption, current, this);
    if (keyword.empty() || keyword == current)
        return false;
    // Searches the box rather than the working copy, because only the box has the edits made since
    // the last StoreList. With "Dawn" listed, adding "DAWN" is refused.
    for (unsigned int i = 0; i < m_keywordList->GetCount(); ++i)
        if (m_keywordList->GetString(i).IsSameAs(keyword, false))
        {
            wxMessageBox(_("Sorry, this keyword already exists."), caption, wxOK | wxICON_INFORMATION, this);
            return false;
        }
    return true;
}

void qmScriptKeywordsDialog::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    wxString keyword;
    if (!AskKeyword(_("New Keyword"), wxEmptyString, keyword))
        return;
    // The new keyword goes to the end and is selected, ready for Edit or Delete; sorting waits
    // until ApplyChanges.
    m_keywordList->SetSelection(m_keywordList->Append(keyword));
}

void qmScriptKeywordsDialog::OnEdit(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_keywordList->GetSelection();
    // Update events come at idle time, so the button's enabled state alone does not guarantee a
    // selection.
    if (selection == wxNOT_FOUND)
        return;
    wxString keyword;
    if (!AskKeyword(_("Edit Keyword"), m_keywordList->GetString(selection), keyword))
        return;
    // An edit renames the entry where it stands (appending would leave the old keyword behind).
    m_keywordList->SetString(selection, keyword);
    m_keywordList->SetSelection(selection);
}

void qmScriptKeywordsDialog::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_keywordList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const int answer = wxMessageBox(wxString::Format(_("Delete keyword %s?"), m_keywordList->GetString(selection)),
                                    _("Delete Keyword"), wxYES_NO | wxICON_QUESTION, this);
    // Only Yes deletes: Escape closes the question as Cancel, which is a No too.
    if (answer != wxYES)
        return;
    m_keywordList->Delete(selection);
    // Selection moves to the first remaining keyword; once the list is empty nothing is selected
    // and Edit and Delete go grey.
    if (m_keywordList->GetCount() > 0)
        m_keywordList->SetSelection(0);
}

void qmScriptKeywordsDialog::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    // The list box pointer is null until CreateControls has made the control.
    event.Enable(m_keywordList && m_keywordList->GetSelection() != wxNOT_FOUND);
}

bool qmScriptKeywordsDialog::ApplyChanges()
{
    // Saves the category on show, whose latest edits exist only in the list box; the other
    // categories were stored when the user switched away from them.
    StoreList();
    if (!m_keywords)
        return false;
    m_keywords->Copy(m_workingCopy);
    // Sorting comes before saving and before the handler, so both the saved lists and the card
    // editors get the sorted order. The handler runs whatever Save returns, since the lists in
    // memory have changed either way; the return value reports the save alone.
    m_keywords->SortLists();
    const bool saved = m_keywords->Save();
    if (g_scriptKeywordsChangedHandler)
        g_scriptKeywordsChangedHandler(*m_keywords);
    return saved;
}

void qmScriptKeywordsDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    ApplyChanges();
    EndDialog(wxID_OK);
}

void qmScriptKeywordsDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
