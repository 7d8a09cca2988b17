/*
 * Lets the writer add, rename, delete and reorder a list of annotation titles. The list box is the
 * only store for the edited titles: Create fills it once from the sheet, the button handlers
 * change it in place, and GetAnnotationTitles reads it back. Adding and renaming both ask for a
 * title and then pass it through the duplicate test, while both moves share one routine. The
 * update handlers work out the state of the buttons from the present selection, so the button
 * handlers need not enable or disable anything. Create has to succeed before any handler runs,
 * because they use the list box without testing it.
 */
#include "outline/cards/sheetannotations.h"

#include "toolhost/windowhelpers.h"
#include "outline/model/outlinemodel.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmDefaultAnnotationProperties, wxPanel);

// Edit and Delete share one update handler, as both need just a selection. Add has none and stays
// enabled.
wxBEGIN_EVENT_TABLE(qmDefaultAnnotationProperties, wxPanel)
    EVT_BUTTON(qmDefaultAnnotationProperties::ID_ADD_ANNOTATION, qmDefaultAnnotationProperties::OnAdd)
    EVT_BUTTON(qmDefaultAnnotationProperties::ID_EDIT_ANNOTATION, qmDefaultAnnotationProperties::OnEdit)
    EVT_UPDATE_UI(qmDefaultAnnotationProperties::ID_EDIT_ANNOTATION,
                  qmDefaultAnnotationProperties::OnUpdateNeedsSelection)
    EVT_BUTTON(qmDefaultAnnotationProperties::ID_DELETE_ANNOTATION, qmDefaultAnnotationProperties::OnDelete)
    EVT_UPDATE_UI(qmDefaultAnnotationProperties::ID_DELETE_ANNOTATION,
                  qmDefaultAnnotationProperties::OnUpdateNeedsSelection)
    EVT_BUTTON(qmDefaultAnnotationProperties::ID_MOVE_ANNOTATION_UP, qmDefaultAnnotationProperties::OnMoveUp)
    EVT_UPDATE_UI(qmDefaultAnnotationProperties::ID_MOVE_ANNOTATION_UP, qmDefaultAnnotationProperties::OnUpdateMoveUp)
    EVT_BUTTON(qmDefaultAnnotationProperties::ID_MOVE_ANNOTATION_DOWN, qmDefaultAnnotationProperties::OnMoveDown)
    EVT_UPDATE_UI(qmDefaultAnnotationProperties::ID_MOVE_ANNOTATION_DOWN,
                  qmDefaultAnnotationProperties::OnUpdateMoveDown)
wxEND_EVENT_TABLE()

namespace
{
// The help text is always set, the tooltip only if the setting is on at this moment; changing the
// setting later does not affect controls already built.
void SheetAnnotationsHelp(wxWindow* window, const wxString& help)
{
    window->SetHelpText(help);
    if (GetToolTipsSetting())
        window->SetToolTip(help);
}
} // namespace

// A constructor cannot report failure, so a caller who needs Create's result should use the
// default constructor and call Create itself.
qmDefaultAnnotationProperties::qmDefaultAnnotationProperties(qmPlotweaveSheet* sheet, wxWindow* parent, wxWindowID id,
                                                             const wxPoint& pos, const wxSize& size, long style)
{
    Create(sheet, parent, id, pos, size, style);
}

bool qmDefaultAnnotationProperties::Create(qmPlotweaveSheet* sheet, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    // Must be set before CreateControls, which fills the list from it.
    m_sheet = sheet;
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    CreateControls();
    // Needs the sizer that CreateControls installs. It fits the panel to its contents and makes
    // that its smallest size.
    GetSizer()->SetSizeHints(this);
    return true;
}

void qmDefaultAnnotationProperties::CreateControls()
{
    SheetAnnotationsHelp(this, _("Basic sheet properties."));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* content = new wxBoxSizer(wxVERTICAL);
    outer->Add(content, 1, wxEXPAND | wxALL, 5);

    auto* explanation = new wxStaticText(
        this, wxID_STATIC,
        _("Enter the titles of any text annotations that should always appear on a card in this sheet.\n\nYou will "
          "also be able to create further annotations for any card; these defaults are for convenience only."));
    // Without wrapping, the longest line of the explanation would set the panel's minimum width.
    explanation->Wrap(340);
    content->Add(explanation, 0, wxALIGN_LEFT | wxALL, 5);
    content->Add(5, 5, 0);
    content->Add(new wxStaticText(this, wxID_STATIC, _("A&nnotations:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP,
                 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    content->Add(row, 1, wxEXPAND);
    m_titleList = new wxListBox(this, ID_ANNOTATION_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    SheetAnnotationsHelp(m_titleList, _("The default annotations."));
    row->Add(m_titleList, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // wxTRANSLATE only marks the texts for the message catalogue; the translation itself takes
    // place in the loop below, when each button is made. The buttons appear in the order of this
    // table.
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } kButtons[] = {
        {ID_ADD_ANNOTATION, wxTRANSLATE("&Add"), wxTRANSLATE("Click to add a new default text annotation.")},
        {ID_EDIT_ANNOTATION, wxTRANSLATE("&Edit"), wxTRANSLATE("Click to rename the selected default text annotation.")},
        {ID_DELETE_ANNOTATION, wxTRANSLATE("&Delete"),
         wxTRANSLATE("Click to delete the selected default text annotation.")},
        {ID_MOVE_ANNOTATION_UP, wxTRANSLATE("Move &Up"),
         wxTRANSLATE("Click to move the selected annotation up in the list.")},
        {ID_MOVE_ANNOTATION_DOWN, wxTRANSLATE("Move D&own"),
         wxTRANSLATE("Click to move the selected annotation down in the list.")},
    };
    for (const auto& entry : kButtons)
    {
        auto* button = new wxButton(this, entry.id, wxGetTranslation(entry.label));
        SheetAnnotationsHelp(button, wxGetTranslation(entry.help));
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
    }

    // Without a sheet the list starts empty.
    if (m_sheet)
        m_titleList->Append(m_sheet->GetDefaultAnnotations());
}

// Before Create there is no list box, and the result is then an empty array.
wxArrayString qmDefaultAnnotationProperties::GetAnnotationTitles() const
{
    return m_titleList ? m_titleList->GetStrings() : wxArrayString();
}

wxString qmDefaultAnnotationProperties::AskTitle(const wxString& caption, const wxString& initial)
{
    return wxGetTextFromUser(_("Please enter a new annotation title"), caption, initial, this, wxDefaultCoord,
                             wxDefaultCoord, true);
}

bool qmDefaultAnnotationProperties::RefuseDuplicate(const wxString& title, const wxString& caption)
{
    // The list box's own search ignores letter case, as titles that differ only in case would confuse.
    if (m_titleList->FindString(title, false) == wxNOT_FOUND)
        return false;
    qmMessageBox(_("A default annotation with this title already exists. Please choose another."), caption,
                 wxOK | wxICON_WARNING, this);
    return true;
}

void qmDefaultAnnotationProperties::OnAdd(wxCommandEvent& WXUNUSED(event))
{
    const wxString caption = _("New Annotation");
    const wxString title = AskTitle(caption, wxEmptyString);
    // The empty test comes first, so that Cancel ends quietly and never reaches the duplicate
    // warning.
    if (title.empty() || RefuseDuplicate(title, caption))
        return;
    // Append returns the index of the new entry, which is selected so that the other buttons act
    // on it at once.
    m_titleList->SetSelection(m_titleList->Append(title));
}

void qmDefaultAnnotationProperties::OnEdit(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_titleList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString caption = _("Edit Annotation");
    const wxString old = m_titleList->GetString(selection);
    const wxString title = AskTitle(caption, old);
    // The edited entry itself takes part in the duplicate test, so a change of letter case alone is refused.
    if (title.empty() || title == old || RefuseDuplicate(title, caption))
        return;
    m_titleList->SetString(selection, title);
}

void qmDefaultAnnotationProperties::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_titleList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString question = wxString::Format(_("Delete default annotation %s?"), m_titleList->GetString(selection));
    if (qmMessageBox(question, _("Delete Annotation"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    m_titleList->Delete(selection);
    // Deleting the selected entry leaves none selected, so the first one is chosen and Edit and
    // Delete stay usable. An empty list has nothing to select.
    if (m_titleList->GetCount() > 0)
        m_titleList->SetSelection(0);
}

void qmDefaultAnnotationProperties::MoveSelection(int step)
{
    const int selection = m_titleList->GetSelection();
    const int target = selection + step;
    // The test for no selection is needed in its own right: wxNOT_FOUND is -1, so a step of +1
    // would give target 0, which looks valid.
    if (selection == wxNOT_FOUND || target < 0 || target >= int(m_titleList->GetCount()))
        return;
    const wxString title = m_titleList->GetString(selection);
    // Since the entry is removed first, target is its final index in both directions. In A, B, C,
    // moving A down leaves B, C and inserts at 1, giving B, A, C; moving C up leaves A, B and
    // inserts at 1, giving A, C, B.
    m_titleList->Delete(selection);
    m_titleList->Insert(title, target);
    m_titleList->SetSelection(target);
}

void qmDefaultAnnotationProperties::OnMoveUp(wxCommandEvent& WXUNUSED(event))
{
    MoveSelection(-1);
}

void qmDefaultAnnotationProperties::OnMoveDown(wxCommandEvent& WXUNUSED(event))
{
    MoveSelection(1);
}

void qmDefaultAnnotationProperties::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_titleList->GetSelection() != wxNOT_FOUND);
}

void qmDefaultAnnotationProperties::OnUpdateMoveUp(wxUpdateUIEvent& event)
{
    // Greater than 0 rules out both the first entry and no selection, which is -1.
    event.Enable(m_titleList->GetSelection() > 0);
}

void qmDefaultAnnotationProperties::OnUpdateMoveDown(wxUpdateUIEvent& event)
{
    const int selection = m_titleList->GetSelection();
    // With 3 entries, indexes 0 and 1 can move down and 2 cannot. No selection needs its own test,
    // because -1 + 1 is 0 and would pass the comparison.
    event.Enable(selection != wxNOT_FOUND && selection + 1 < int(m_titleList->GetCount()));
}
