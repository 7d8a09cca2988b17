/*
 * Ties the controls of the tag search pane to the search settings and tags of the document behind
 * m_view. TransferDataToWindow loads the mode, the text and m_tags, the pane's own copy of the
 * document's tags, which the list box shows. User actions go the other way: a handler stores what
 * changed in the document and, where the result may differ, calls ApplySearch to lay out the
 * current level again. Tag edits reload the copy, change it and write it back whole through
 * StoreTagList. The free functions serve callers outside the pane and keep the active tag names in
 * step with renames and removals.
 */
#include "outline/cards/tagsearchpane.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/windowhelpers.h"
#include "controls/uitheme.h"
#include "foundation/files/appfunctions.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/tageditordialog.h"
#include "outline/cards/taglistboxes.h"
#include "outline/cards/tagsearchoptionsdialog.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <memory>

namespace
{
// The mode values in the order of the pane's booleans; the first set boolean names the mode.
const int kTagSearchPaneModes[5] = {qmTAG_SEARCH_ALL, qmTAG_SEARCH_MATCH_ALL, qmTAG_SEARCH_MATCH_ANY,
                                    qmTAG_SEARCH_MATCH_NONE, qmTAG_SEARCH_TEXT};
// The radio button of each mode, in the same order.
const int kTagSearchPaneModeIds[5] = {qmTagSearchPanel::ID_TAG_SEARCH_ALL_CARDS, qmTagSearchPanel::ID_TAG_SEARCH_MATCH_ALL,
                                      qmTagSearchPanel::ID_TAG_SEARCH_MATCH_ANY, qmTagSearchPanel::ID_TAG_SEARCH_MATCH_NONE,
                                      qmTagSearchPanel::ID_TAG_SEARCH_MATCH_TEXT};

// Stays null until qmSetTagsPageRefresher is called, so StoreTagList tests it before each use.
qmTagsPageRefresher gTagSearchPaneTagsPageRefresher = nullptr;
} // namespace

// Goes from the document to its first view, that view's windows and the pane in them; a missing
// link, or a pane without a view, ends it quietly. Panes of further views are not reached.
void qmShowChangedTagList(qmPlotweaveDocument* document, bool applySearch)
{
    auto* view = document ? dynamic_cast<qmPlotweaveView*>(document->GetFirstView()) : nullptr;
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    auto* search = windows ? qmDynamicCast<qmTagSearchPanel>(windows->GetTagSearchPane()) : nullptr;
    if (!search || !search->GetView())
        return;
    // The controls take the document's new state before the results are refreshed.
    search->TransferDataToWindow();
    if (applySearch)
        search->RefreshResults();
}

// There is one slot: a later call replaces the earlier function, and null switches the refresh
// off.
void qmSetTagsPageRefresher(qmTagsPageRefresher refresher)
{
    gTagSearchPaneTagsPageRefresher = refresher;
}

// Keeps the checked names valid after a rename; the tag itself must be renamed separately. Case
// counts. With "a" and "b" active, renaming "a" to "c" gives "c", "b" with the place kept, while
// renaming "a" to "b" leaves "b" once.
void qmRenameActiveTag(qmPlotweaveDocument* document, const wxString& oldName, const wxString& newName)
{
    if (!document || oldName == newName)
        return;
    // A copy is changed and set back as a whole, so the document hears of the change through
    // SetActiveTags.
    wxArrayString active = document->GetActiveTags();
    const int index = active.Index(oldName, true);
    if (index == wxNOT_FOUND)
        return;
    // A renamed tag that takes a name already checked would otherwise stand twice in the list.
    if (active.Index(newName, true) != wxNOT_FOUND)
        active.RemoveAt(index);
    else
        active[index] = newName;
    document->SetActiveTags(active);
}

void qmRemoveActiveTag(qmPlotweaveDocument* document, const wxString& name)
{
    if (!document)
        return;
    wxArrayString active = document->GetActiveTags();
    // Saves a needless write to the document, and wxArrayString asserts when asked to remove a
    // string it does not hold.
    if (active.Index(name, true) == wxNOT_FOUND)
        return;
    active.Remove(name);
    document->SetActiveTags(active);
}

wxIMPLEMENT_DYNAMIC_CLASS(qmTagSearchPanel, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmTagSearchPanel, wxScrolledWindow)
    EVT_CHECKLISTBOX(qmTagSearchPanel::ID_TAG_SEARCH_TAGS, qmTagSearchPanel::OnTagToggled)
    EVT_BUTTON(qmTagSearchPanel::ID_TAG_SEARCH_NEW_TAG, qmTagSearchPanel::OnNewTag)
    EVT_BUTTON(qmTagSearchPanel::ID_TAG_SEARCH_EDIT_TAG, qmTagSearchPanel::OnEditTag)
    EVT_BUTTON(qmTagSearchPanel::ID_TAG_SEARCH_REMOVE_TAG, qmTagSearchPanel::OnRemoveTag)
    EVT_RADIOBUTTON(qmTagSearchPanel::ID_TAG_SEARCH_ALL_CARDS, qmTagSearchPanel::OnModeSelected)
    EVT_RADIOBUTTON(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_ALL, qmTagSearchPanel::OnModeSelected)
    EVT_RADIOBUTTON(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_ANY, qmTagSearchPanel::OnModeSelected)
    EVT_RADIOBUTTON(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_NONE, qmTagSearchPanel::OnModeSelected)
    EVT_RADIOBUTTON(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_TEXT, qmTagSearchPanel::OnModeSelected)
    EVT_TEXT(qmTagSearchPanel::ID_TAG_SEARCH_TEXT, qmTagSearchPanel::OnSearchTextChanged)
    EVT_TEXT_ENTER(qmTagSearchPanel::ID_TAG_SEARCH_TEXT, qmTagSearchPanel::OnSearchTextEnter)
    EVT_BUTTON(qmTagSearchPanel::ID_TAG_SEARCH_OPTIONS, qmTagSearchPanel::OnSearchOptions)
    EVT_BUTTON(qmTagSearchPanel::ID_TAG_SEARCH_HELP, qmTagSearchPanel::OnHelp)
    EVT_BUTTON(qmTagSearchPanel::ID_TAG_SEARCH_UPDATE, qmTagSearchPanel::OnUpdate)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_TAGS, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_NEW_TAG, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_EDIT_TAG, qmTagSearchPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_REMOVE_TAG, qmTagSearchPanel::OnUpdateNeedsSelection)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_ALL_CARDS, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_ALL, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_ANY, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_NONE, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_MATCH_TEXT, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_UPDATE, qmTagSearchPanel::OnUpdateNeedsLevel)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_TEXT, qmTagSearchPanel::OnUpdateNeedsTextMode)
    EVT_UPDATE_UI(qmTagSearchPanel::ID_TAG_SEARCH_OPTIONS, qmTagSearchPanel::OnUpdateNeedsTextMode)
wxEND_EVENT_TABLE()

qmTagSearchPanel::~qmTagSearchPanel()
{
    // The list control may paint once more while the window goes; it must not reach the copy.
    if (m_tagList)
        m_tagList->SetTagList(nullptr);
}

void qmTagSearchPanel::Init()
{
    m_view = nullptr;
    m_tagList = nullptr;
    m_textModeButton = nullptr;
    m_searchCtrl = nullptr;
    for (bool& mode : m_modes)
        mode = false;
    // One mode is set from the start, the same one whose radio button CreateControls switches on.
    m_modes[0] = true;
    m_updating = false;
}

bool qmTagSearchPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel")))
        return false;
    // The controls come first, because CreateControls also sets the sizer that Fit measures below.
    CreateControls();
    SetScrollRate(10, 10);
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

void qmTagSearchPanel::SetControlHelp(wxWindow* control, const wxString& help)
{
    control->SetHelpText(help);
    // The setting is read once, while the control is being made; a later change of it does not
    // reach this control from here.
    if (GetToolTipsSetting())
        control->SetToolTip(help);
}

// Builds two parts: the tag list with its buttons, which takes the spare height, and below it the
// modes with the search field. The members that point to controls are set here, so the transfer
// methods must not run earlier.
void qmTagSearchPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Tags:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* tagRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(tagRow, 1, wxEXPAND | wxALL, 5);
    m_tagList = new qmPlotweaveTagHtmlListBox(this, ID_TAG_SEARCH_TAGS, wxDefaultPosition, wxSize(100, 80),
                                              GetThemedBorderStyle());
    SetControlHelp(m_tagList, _("Check the tags you wish to search for."));
    tagRow->Add(m_tagList, 1, wxEXPAND | wxRIGHT, 5);
    auto* tagButtons = new wxBoxSizer(wxVERTICAL);
    tagRow->Add(tagButtons, 0, wxALIGN_TOP);
    // Local and not static, so the labels are translated afresh for each pane that is made.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } kTagButtons[] = {
        {ID_TAG_SEARCH_NEW_TAG, _("&New Tag"), _("Click to create a new tag.")},
        {ID_TAG_SEARCH_EDIT_TAG, _("&Edit Tag"), _("Click to edit the selected tag.")},
        {ID_TAG_SEARCH_REMOVE_TAG, _("&Remove Tag"), _("Click to delete the selected tag from the project.")},
    };
    for (const auto& button : kTagButtons)
    {
        auto* control = new wxButton(this, button.id, button.label);
        SetControlHelp(control, button.help);
        tagButtons->Add(control, 0, wxEXPAND | wxBOTTOM, 5);
    }

    top->Add(new wxStaticText(this, wxID_STATIC, _("Show:")), 0, wxLEFT | wxRIGHT, 5);
    auto* showRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(showRow, 0, wxEXPAND | wxALL, 5);
    auto* modeGrid = new wxFlexGridSizer(2, 5, 5);
    modeGrid->AddGrowableCol(1);
    showRow->Add(modeGrid, 1, wxEXPAND | wxRIGHT, 5);
    // The order must match kTagSearchPaneModes and kTagSearchPaneModeIds, because the index also
    // picks the boolean in m_modes.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } kModeButtons[5] = {
        {ID_TAG_SEARCH_ALL_CARDS, _("&All cards"), _("Show all cards.")},
        {ID_TAG_SEARCH_MATCH_ALL, _("Cards &matching all"), _("Show cards matching all checked tags.")},
        {ID_TAG_SEARCH_MATCH_ANY, _("Cards matching an&y"), _("Show cards matching any checked tag.")},
        {ID_TAG_SEARCH_MATCH_NONE, _("Cards matching &none"), _("Show cards matching no checked tag.")},
        {ID_TAG_SEARCH_MATCH_TEXT, _("Cards ma&tching:"), _("Show cards matching the search text.")},
    };
    for (int index = 0; index < 5; ++index)
    {
        // The first button alone opens a group; the four made after it join it, so choosing one
        // clears the others.
        auto* radio = new wxRadioButton(this, kModeButtons[index].id, kModeButtons[index].label, wxDefaultPosition,
                                        wxDefaultSize, index == 0 ? wxRB_GROUP : 0);
        // The button keeps a clone of the validator that points at m_modes[index], a member that
        // stays in place as long as the pane.
        radio->SetValidator(wxGenericValidator(&m_modes[index]));
        SetControlHelp(radio, kModeButtons[index].help);
        if (index == 0)
            radio->SetValue(true);
        // The grid has two columns, so these four fill two rows: all cards beside matching all,
        // matching any beside matching none. The text button then starts the third row, with the
        // search field in the column that grows.
        if (index < 4)
        {
            modeGrid->Add(radio, 0, wxALIGN_CENTER_VERTICAL);
            continue;
        }
        // The text mode's button shares its row with the search field and its options button.
        m_textModeButton = radio;
        modeGrid->Add(radio, 0, wxALIGN_CENTER_VERTICAL);
        auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
        modeGrid->Add(searchRow, 1, wxEXPAND);
        // Without wxTE_PROCESS_ENTER the field would send no EVT_TEXT_ENTER, and Enter could not
        // start the search.
        m_searchCtrl = new wxTextCtrl(this, ID_TAG_SEARCH_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_PROCESS_ENTER, wxGenericValidator(&m_searchText));
        SetControlHelp(m_searchCtrl, _("Type search text here."));
        searchRow->Add(m_searchCtrl, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
        auto* options =
            new wxButton(this, ID_TAG_SEARCH_OPTIONS, wxT("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        SetControlHelp(options, _("Choose the text search options."));
        searchRow->Add(options, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* sideButtons = new wxBoxSizer(wxVERTICAL);
    showRow->Add(sideButtons, 0, wxALIGN_TOP);
    auto* help = new wxButton(this, ID_TAG_SEARCH_HELP, _("&Help"));
    SetControlHelp(help, _("Shows further help on the tag panel."));
    sideButtons->Add(help, 0, wxEXPAND | wxBOTTOM, 5);
    auto* update = new wxButton(this, ID_TAG_SEARCH_UPDATE, _("&Update"));
    SetControlHelp(update, _("Searches using the chosen criteria."));
    sideButtons->Add(update, 0, wxEXPAND);

    qmHelpPopupText popup(_("Search Tags"), qmHELP_POPUP_CLOSE_BUTTON);
    popup.SetBody(_("If you have created tags and marked cards with them, you can find all the cards matching one or "
                    "more tags. Or, you can search cards by entering search text (click on <b>Cards Matching</b>). "
                    "Only cards matching the search criteria will then be shown.<p>You can also define <i>virtual "
                    "tags</i>, so selecting a tag actually searches through card fields."));
    popup.AddHelpLink(HELP_TOPIC, wxString());
    SetHelpText(popup.ToHtml());
    // Replaces the one-line help text given to the list above; its tooltip, where one was set, is
    // left alone.
    m_tagList->SetHelpText(popup.ToHtml());
}

qmPlotweaveDocument* qmTagSearchPanel::GetBoundDocument() const
{
    return m_view ? m_view->GetPlotweaveDocument() : nullptr;
}

bool qmTagSearchPanel::HasCurrentLevel() const
{
    return m_view && m_view->GetCurrentLevel();
}

// Passing null detaches the pane: the transfer then empties the tag list, while the mode and the
// search text keep their last values.
void qmTagSearchPanel::SetView(qmPlotweaveView* view)
{
    m_view = view;
    TransferDataToWindow();
}

bool qmTagSearchPanel::TransferDataToWindow()
{
    // Filling the text field raises EVT_TEXT. Without this flag OnSearchTextChanged would read the
    // half-filled controls back and store them in the document.
    m_updating = true;
    if (qmPlotweaveDocument* document = GetBoundDocument())
    {
        // At most one boolean becomes true. A document mode outside the table sets none of them,
        // and StoreSearch then leaves the document's mode alone.
        for (int index = 0; index < 5; ++index)
            m_modes[index] = document->GetTagSearchMode() == kTagSearchPaneModes[index];
        m_searchText = document->GetTagSearchText();
        // The pane works on a copy, so the tag dialogs can be cancelled without touching the
        // document. The cast reads the tags through const access; writing back uses the other
        // kind.
        m_tags.Copy(static_cast<const qmPlotweaveDocument*>(document)->GetCardTags());
        m_tagList->SetIconList(&qmGetIconManager().GetIconList());
        m_tagList->SetTagList(&m_tags);
        // Names are checked against the list's tag list, so this has to follow the filling of
        // m_tags and SetTagList. An active name without a tag is left out.
        m_tagList->SetCheckedTags(document->GetActiveTags());
    }
    else
    {
        // The list lets go of the copy before the copy is emptied, so it can't draw a tag that is
        // gone.
        m_tagList->SetTagList(nullptr);
        m_tags.Clear();
    }
    // Serves both branches; without a tag list it brings the list down to no rows.
    m_tagList->RefreshList();
    const bool transferred = wxScrolledWindow::TransferDataToWindow();
    // The validators only ever switch a radio button on; each button is set from its own boolean instead.
    for (int index = 0; index < 5; ++index)
    {
        if (auto* radio = qmDynamicCast<wxRadioButton>(FindWindow(kTagSearchPaneModeIds[index])))
            radio->SetValue(m_modes[index]);
    }
    m_updating = false;
    return transferred;
}

bool qmTagSearchPanel::TransferDataFromWindow()
{
    // The validators put the controls into m_modes and m_searchText, from which StoreSearch reads.
    if (!wxScrolledWindow::TransferDataFromWindow())
        return false;
    if (GetBoundDocument())
        StoreSearch(true);
    return true;
}

// Writes the pane's members to the document. With withTags the whole tag copy replaces the
// document's tags, so the copy must be current; mode and text changes pass false to leave the tags
// alone.
void qmTagSearchPanel::StoreSearch(bool withTags)
{
    qmPlotweaveDocument* document = GetBoundDocument();
    if (!document)
        return;
    for (int index = 0; index < 5; ++index)
    {
        // The first set boolean decides: when index 2 is the first one set, the mode becomes
        // qmTAG_SEARCH_MATCH_ANY. The setters are called just when the value differs.
        if (m_modes[index])
        {
            if (document->GetTagSearchMode() != kTagSearchPaneModes[index])
                document->SetTagSearchMode(kTagSearchPaneModes[index]);
            break;
        }
    }
    if (document->GetTagSearchText() != m_searchText)
        document->SetTagSearchText(m_searchText);
    if (withTags)
    {
        document->GetCardTags().Copy(m_tags);
        document->SetActiveTags(m_tagList->GetCheckedTags());
    }
}

// Works from what the document holds, not from the controls, so callers have to store their change
// first.
void qmTagSearchPanel::ApplySearch()
{
    if (!m_view)
        return;
    qmPlotweaveDocument* document = m_view->GetPlotweaveDocument();
    qmPlotweaveLevel* level = m_view->GetCurrentLevel();
    if (document && level)
    {
        // Comes before the layout, so that the columns are laid out from committed cards.
        m_view->CommitCardEdits(false);
        if (qmPlotweaveEditorWindow* canvas = m_view->GetCurrentEditorWindow())
            level->LayoutColumns(document, canvas, true);
    }
    // Runs even when there is no level to lay out, so the status text does not lag behind.
    m_view->UpdateStatusText();
}

// Brings m_tags up to date before a tag is added, edited or removed. StoreTagList later writes the
// copy over the document's tags, and a stale copy would undo changes made elsewhere.
void qmTagSearchPanel::ReloadTagCopy(qmPlotweaveDocument* document)
{
    // Must be a copy and not a reference: SetCheckedTags empties the list's own array before it
    // reads the names it is given.
    const wxArrayString checked = m_tagList->GetCheckedTags();
    m_tags.Copy(static_cast<const qmPlotweaveDocument*>(document)->GetCardTags());
    m_tagList->SetTagList(&m_tags);
    // Checks are carried over by name, so a tag that moved to another row stays checked and one
    // that has gone loses its check.
    m_tagList->SetCheckedTags(checked);
    m_tagList->RefreshList();
}

// Call it after ReloadTagCopy and the change to m_tags: the copy replaces the document's whole tag
// list.
void qmTagSearchPanel::StoreTagList(qmPlotweaveDocument* document)
{
    m_tagList->RefreshList();
    document->Modify(true);
    document->GetCardTags().Copy(m_tags);
    qmPlotweaveWindows* windows = m_view ? m_view->GetWindows() : nullptr;
    // Called after the document has the new tags, so a page that reads them from there shows the
    // present state.
    if (gTagSearchPaneTagsPageRefresher && windows)
        gTagSearchPaneTagsPageRefresher(windows->GetEditWindows());
}

// Empty when no row is selected or the row has no tag; the edit and remove handlers take an empty
// name as nothing to do.
wxString qmTagSearchPanel::GetSelectedTagName() const
{
    const int selection = m_tagList->GetSelection();
    const qmCardTag* tag = selection == wxNOT_FOUND ? nullptr : m_tagList->GetTag(selection);
    return tag ? tag->GetName() : wxString();
}

void qmTagSearchPanel::OnTagToggled(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetBoundDocument();
    if (m_updating || !document)
        return;
    // The layout reads the search from the document, so the checked names have to be there before
    // ApplySearch.
    document->SetActiveTags(m_tagList->GetCheckedTags());
    ApplySearch();
}

void qmTagSearchPanel::OnNewTag(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetBoundDocument();
    if (!document)
        return;
    // The editor checks the new name against the document's tags as they are now.
    ReloadTagCopy(document);
    // Until OK the pointer owns the tag and frees it when the dialog is cancelled; release then
    // hands it to m_tags.
    auto tag = std::make_unique<qmCardTag>();
    // Index -1 stands for no tag of the list, so the name check exempts none of them.
    qmTagEditorDialog dialog(&m_tags, -1, tag.get(), GetTopLevelParentWindow(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_tags.AddTag(tag.release());
    StoreTagList(document);
}

void qmTagSearchPanel::OnEditTag(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetBoundDocument();
    // Taken before the reload, because the selection is a row number in the old copy and may point
    // at another tag afterwards. From here on the tag is found by name.
    const wxString name = GetSelectedTagName();
    if (!document || name.empty())
        return;
    ReloadTagCopy(document);
    const int index = m_tags.IndexOf(name);
    qmCardTag* original = m_tags.GetTag(index);
    // Null when the tag has left the document since the row was drawn.
    if (!original)
        return;
    // The dialog writes into this copy even when it refuses OK, so the listed tag stays as it was
    // until the dialog is accepted. The index lets the tag keep its own name without counting as a
    // duplicate.
    qmCardTag edited(*original);
    qmTagEditorDialog dialog(&m_tags, index, &edited, GetTopLevelParentWindow(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog may have run while the document changed; the tag is found again by its name.
    original = m_tags.GetTag(m_tags.IndexOf(name));
    if (!original)
        return;
    // Has to precede the check marks below: SetChecked accepts the new name just when a tag
    // already bears it.
    original->Copy(edited);
    const bool renamed = edited.GetName() != name;
    if (renamed)
    {
        // The checked set holds names and not tags, so a rename has to move the check by hand. The
        // old state is read before the old name is taken out.
        const bool wasChecked = m_tagList->IsChecked(name);
        m_tagList->SetChecked(name, false, false);
        if (wasChecked)
            m_tagList->SetChecked(edited.GetName(), true, false);
    }
    StoreTagList(document);
    if (renamed)
    {
        // Follows StoreTagList, so the document already has a tag of the new name when its active
        // list starts to use it.
        qmRenameActiveTag(document, name, edited.GetName());
        ApplySearch();
    }
}

void qmTagSearchPanel::OnRemoveTag(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetBoundDocument();
    const wxString name = GetSelectedTagName();
    if (!document || name.empty())
        return;
    if (wxMessageBox(wxString::Format(_("Delete tag %s?"), name), _("Delete Tag"), wxYES_NO | wxICON_QUESTION,
                     GetTopLevelParentWindow(this)) != wxYES)
        return;
    // Reloaded after the question, since the document may have changed while the message box was
    // open; the tag is then looked up in the fresh copy.
    ReloadTagCopy(document);
    qmCardTag* tag = m_tags.FindTag(name);
    if (!tag)
        return;
    // The tag pointer must not be used after this; the steps below work with the name.
    m_tags.RemoveTag(tag, true);
    m_tagList->SetChecked(name, false, false);
    // The rows below move up: with A, B, C listed and B removed, the selected row 1 would now be
    // C, and a second click on Remove would ask for a tag nobody picked.
    m_tagList->SetSelection(wxNOT_FOUND);
    StoreTagList(document);
    // The document's active names are a separate list and would go on naming the removed tag. They
    // are corrected before the search runs again.
    qmRemoveActiveTag(document, name);
    ApplySearch();
}

void qmTagSearchPanel::OnModeSelected(wxCommandEvent& WXUNUSED(event))
{
    // Calls the base class on purpose: the pane's own override would also write the tag copy back,
    // and that copy may be older than the document's tags.
    wxScrolledWindow::TransferDataFromWindow();
    StoreSearch(false);
    ApplySearch();
}

// Each keystroke stores the text, but the cards are laid out again on Enter or Update.
void qmTagSearchPanel::OnSearchTextChanged(wxCommandEvent& WXUNUSED(event))
{
    // Text set by TransferDataToWindow arrives here as well and must not be stored as if it had
    // been typed.
    if (m_updating)
        return;
    wxScrolledWindow::TransferDataFromWindow();
    StoreSearch(false);
}

void qmTagSearchPanel::OnSearchTextEnter(wxCommandEvent& event)
{
    OnModeSelected(event);
}

void qmTagSearchPanel::OnSearchOptions(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetBoundDocument();
    if (!document)
        return;
    qmTagSearchOptionsDialog dialog(document->GetTagSearchOptions(), GetTopLevelParentWindow(this));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The options have no member in the pane, so they go straight to the document and not through
    // StoreSearch; Cancel returns before this.
    document->SetTagSearchOptions(dialog.GetFlags());
    document->Modify(true);
    ApplySearch();
}

void qmTagSearchPanel::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    // Without application services the button does nothing.
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowBookshelfTopic(HELP_TOPIC, true);
}

void qmTagSearchPanel::OnUpdate(wxCommandEvent& WXUNUSED(event))
{
    // No transfer is needed, as the mode, the text and the checks were stored when they changed.
    ApplySearch();
}

void qmTagSearchPanel::OnUpdateNeedsLevel(wxUpdateUIEvent& event)
{
    event.Enable(HasCurrentLevel());
}

void qmTagSearchPanel::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    // The item count is tested too, so an emptied list disables Edit and Remove even if a
    // selection is still reported.
    event.Enable(m_view && m_tagList->GetSelection() != wxNOT_FOUND && m_tagList->GetItemCount() > 0);
}

void qmTagSearchPanel::OnUpdateNeedsTextMode(wxUpdateUIEvent& event)
{
    // Asks the radio button itself and not m_modes, so the search field and its options button
    // follow what is shown on screen.
    event.Enable(m_view && m_textModeButton && m_textModeButton->GetValue());
}
