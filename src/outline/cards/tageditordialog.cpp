/*
 * Edits one tag: its name, colour, icon and virtual search term. TransferDataToWindow copies the
 * tag into members that validators tie to the controls, and TransferDataFromWindow goes the other
 * way and writes the tag. OnOK writes first and checks the tag afterwards, and search options are
 * written at once, so a caller who wants Cancel to undo everything must pass a copy of the tag.
 * The icon buttons change the shared icon manager directly, independently of how the dialog ends.
 */
#include "outline/cards/tageditordialog.h"

#include "toolhost/appcolourswatch.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "controls/colourswatch.h"
#include "controls/uitheme.h"
#include "outline/cards/carddialoglayout.h"
#include "foundation/files/paths.h"
#include "images/picturecheck.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/taglistboxes.h"
#include "outline/cards/tagsearchoptionsdialog.h"
#include "outline/model/cardtags.h"
#include "outline/structure/structurehelp.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace
{
// Caption, system menu, close box and a resizable border.
const long kTagEditorBrowserStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;

void TagEditorTellUser(const wxString& message, const wxString& caption, wxWindow* parent)
{
    qmMessageBox(message, caption, wxOK | wxICON_INFORMATION, parent);
}

qmSettings* TagEditorSettings()
{
    return qmGetSettingsHost().GetSettings();
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmTagEditorDialog, wxScrollingDialog);

// Cancel has no entry here and is left to the base class.
wxBEGIN_EVENT_TABLE(qmTagEditorDialog, wxScrollingDialog)
    EVT_BUTTON(ID_TAG_EDITOR_IMPORT_ICON, qmTagEditorDialog::OnImportIcon)
    EVT_BUTTON(ID_TAG_EDITOR_REMOVE_ICON, qmTagEditorDialog::OnRemoveIcon)
    EVT_UPDATE_UI(ID_TAG_EDITOR_REMOVE_ICON, qmTagEditorDialog::OnUpdateRemoveIcon)
    EVT_BUTTON(ID_TAG_EDITOR_SEARCH_OPTIONS, qmTagEditorDialog::OnSearchOptions)
    EVT_BUTTON(wxID_OK, qmTagEditorDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmTagEditorDialog::OnHelp)
wxEND_EVENT_TABLE()

void qmTagEditorDialog::Init()
{
    m_tagList = nullptr;
    m_tag = nullptr;
    // No list entry has index -1, so with this value the name check compares against the whole
    // list.
    m_index = -1;
    m_useColour = false;
    m_useIcon = false;
    m_virtual = false;
    m_colourSwatch = nullptr;
    m_iconList = nullptr;
}

bool qmTagEditorDialog::Create(qmCardTagList* tagList, int index, qmCardTag* tag, wxWindow* parent, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    m_tagList = tagList;
    m_tag = tag;
    m_index = index;
    // Recursive validation lets the data transfer reach controls that sit inside nested windows,
    // not just direct children. The context-help style has to be in place before Create.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, title, pos, size, style))
        return false;
    // The controls have to exist before the dialog can be fitted to them.
    CreateControls();
    qmFitStructureDialog(this);
    return true;
}

void qmTagEditorDialog::CreateControls()
{
    wxBoxSizer* column = qmStartCardDialogColumn(
        this, _("Tag Editor"),
        _("A tag can be used to mark a card, by displaying a different background colour and/or an icon."), 350);

    // Name.
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Tag name:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    // The validator keeps a pointer to m_name, and the base class transfers copy between that
    // member and the field. The other validators in this method tie their controls to members in
    // the same way.
    wxTextCtrl* name = new wxTextCtrl(this, ID_TAG_EDITOR_NAME, wxEmptyString, wxDefaultPosition,
                                      wxSize(FromDIP(160), -1), 0, wxTextValidator(wxFILTER_NONE, &m_name));
    qmSetStructureControlHelp(name, _("The tag name."));
    column->Add(name, 0, wxGROW | wxALL, 5);

    // Background colour.
    wxBoxSizer* colourRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(colourRow, 0, wxALIGN_LEFT | wxALL, 0);
    wxCheckBox* useColour = new wxCheckBox(this, ID_TAG_EDITOR_USE_COLOUR, _("Card background &colour:"),
                                           wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_useColour));
    qmSetStructureControlHelp(useColour, _("Check to specify a background colour."));
    colourRow->Add(useColour, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // White is only the starting colour; the first transfer replaces it with m_colour through the
    // validator.
    m_colourSwatch = new qmColourSwatch(this, ID_TAG_EDITOR_COLOUR, *wxWHITE, wxDefaultPosition,
                                        FromDIP(wxSize(100, 20)));
    m_colourSwatch->SetValidator(wxColourSwatchValidator(&m_colour));
    colourRow->Add(m_colourSwatch, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Icon.
    wxCheckBox* useIcon = new wxCheckBox(this, ID_TAG_EDITOR_USE_ICON, _("Tag &icon:"), wxDefaultPosition,
                                         wxDefaultSize, 0, wxGenericValidator(&m_useIcon));
    qmSetStructureControlHelp(useIcon, _("Check to specify an icon."));
    column->Add(useIcon, 0, wxALIGN_LEFT | wxALL, 5);
    wxBoxSizer* iconRow = new wxBoxSizer(wxHORIZONTAL);
    // Of the rows added in this method only this one has proportion 1, so extra height goes to the
    // icon list.
    column->Add(iconRow, 1, wxGROW | wxALL, 0);
    // The list has no validator. Its selection is set and read by hand in the two transfer
    // methods, which is why it is kept in a member.
    m_iconList = new qmIconHtmlListBox(this, ID_TAG_EDITOR_ICONS, wxDefaultPosition, FromDIP(wxSize(280, 120)),
                                       wxGetDefaultThemedBorder() | wxTAB_TRAVERSAL);
    qmSetStructureControlHelp(m_iconList, _("Lists the available icons."));
    iconRow->Add(m_iconList, 1, wxGROW | wxALL, 5);
    wxBoxSizer* iconButtons = new wxBoxSizer(wxVERTICAL);
    iconRow->Add(iconButtons, 0, wxALIGN_TOP | wxALL, 0);
    qmAddStructureButtons(
        this, iconButtons,
        {{ID_TAG_EDITOR_IMPORT_ICON, _("&Import Icon"), _("Import a custom icon for all your projects to use.")},
         {ID_TAG_EDITOR_REMOVE_ICON, _("&Remove Icon"), _("Permanently delete the selected icon from your disk.")},
         {ID_TAG_EDITOR_ICON_PATH, _("&Set Icon Path"), _("Set the path used for custom icons.")}},
        wxGROW | wxALL, 5);
    // The icon folder is fixed: the button is kept for its id and place only.
    FindWindow(ID_TAG_EDITOR_ICON_PATH)->Show(false);

    // Virtual tag.
    wxCheckBox* isVirtual = new wxCheckBox(this, ID_TAG_EDITOR_VIRTUAL, _("&Virtual tag search term:"),
                                           wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_virtual));
    qmSetStructureControlHelp(isVirtual, _("Check to specify a virtual search term."));
    column->Add(isVirtual, 0, wxALIGN_LEFT | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC,
                                 _("Note: virtual tags are for search only and cannot be associated with cards.")),
                0, wxALIGN_LEFT | wxLEFT | wxRIGHT, FromDIP(20));
    wxBoxSizer* searchRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(searchRow, 0, wxGROW | wxALL, 0);
    wxTextCtrl* searchText = new wxTextCtrl(this, ID_TAG_EDITOR_SEARCH_TEXT, wxEmptyString, wxDefaultPosition,
                                            wxDefaultSize, 0, wxTextValidator(wxFILTER_NONE, &m_searchText));
    qmSetStructureControlHelp(searchText, _("A search term."));
    searchRow->Add(searchText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    qmAddStructureButtons(this, searchRow,
                          {{ID_TAG_EDITOR_SEARCH_OPTIONS, _("&Options"), _("Set search options.")}},
                          wxALIGN_CENTER_VERTICAL | wxALL, 5);

    qmAddCardDialogButtons(this, column);
}

bool qmTagEditorDialog::TransferDataToWindow()
{
    if (m_tag)
    {
        // The members must be loaded before the base class transfer, which copies them into the
        // controls. Without a tag they keep the values they have.
        m_useIcon = (m_tag->GetStyle() & qmCARD_TAG_SHOW_ICON) != 0;
        m_useColour = (m_tag->GetStyle() & qmCARD_TAG_USE_COLOUR) != 0;
        m_virtual = (m_tag->GetStyle() & qmCARD_TAG_VIRTUAL) != 0;
        m_name = m_tag->GetName();
        m_colour = m_tag->GetColour();
        m_searchText = m_tag->GetSearchText();
    }
    if (!wxScrollingDialog::TransferDataToWindow())
        return false;
    qmIconManager& icons = qmGetIconManager();
    // The list is given the manager's own icon list rather than a copy. OnRemoveIcon relies on
    // this when it uses a row number as a manager index.
    m_iconList->SetIconList(&icons.GetIconList());
    m_iconList->RefreshList();
    if (m_tag && m_useIcon)
    {
        // The tag stores its icon by name, so the row has to be looked up each time. A name the
        // manager does not know selects nothing here.
        const int index = icons.IndexOf(m_tag->GetIconName());
        if (index != wxNOT_FOUND)
            m_iconList->SetSelection(index);
    }
    return true;
}

bool qmTagEditorDialog::TransferDataFromWindow()
{
    // The base class moves the controls' values into the members first. If a validator fails, the
    // tag is left untouched.
    if (!wxScrollingDialog::TransferDataFromWindow())
        return false;
    if (!m_tag)
        return true;
    m_tag->SetName(m_name);
    m_tag->SetColour(m_colour);
    m_tag->SetSearchText(m_searchText);
    // The style is rebuilt from these three flags alone. A further flag would have to be read in
    // TransferDataToWindow and added here, or it would be lost on OK.
    m_tag->SetStyle((m_useIcon ? qmCARD_TAG_SHOW_ICON : 0) | (m_useColour ? qmCARD_TAG_USE_COLOUR : 0) |
                    (m_virtual ? qmCARD_TAG_VIRTUAL : 0));
    // Cleared first, so that an unticked icon box or an empty selection leaves no old name behind.
    // A tag that had an icon and is confirmed with the box unticked ends with neither the flag nor
    // the name.
    m_tag->SetIconName(wxEmptyString);
    if (m_useIcon && m_iconList->GetSelection() != wxNOT_FOUND)
        if (const qmCardIcon* icon = m_iconList->GetIcon(m_iconList->GetSelection()))
            m_tag->SetIconName(icon->GetName());
    return true;
}

bool qmTagEditorDialog::IsNameTakenByAnotherTag(const wxString& name) const
{
    if (!m_tagList)
        return false;
    // The tag's own entry is skipped, so keeping its name is no clash. With Red at 0, Blue at 1
    // and m_index 1, the name Blue is free and Red is taken. The comparison is exact, so red and
    // Red count as different names.
    for (int i = 0; i < m_tagList->GetCount(); ++i)
    {
        const qmCardTag* tag = m_tagList->GetTag(i);
        if (i != m_index && tag && tag->GetName() == name)
            return true;
    }
    return false;
}

wxString qmTagEditorDialog::FindOkRefusal() const
{
    // Returns the first problem found, or an empty string when OK may go ahead. A missing tag is
    // answered like a missing name.
    if (!m_tag || m_tag->GetName().empty())
        return _("Please enter a tag name.");
    if ((m_tag->GetStyle() & qmCARD_TAG_VIRTUAL) && m_tag->GetSearchText().empty())
        return _("A virtual tag should have a valid search term.");
    if (IsNameTakenByAnotherTag(m_tag->GetName()))
        return _("Sorry, that name is already used.");
    return wxString();
}

void qmTagEditorDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // Has to come before the check, because FindOkRefusal looks at the tag and not at the
    // controls.
    TransferDataFromWindow();
    const wxString refusal = FindOkRefusal();
    if (!refusal.empty())
    {
        TagEditorTellUser(refusal, _("Tag Editor"), this);
        return;
    }
    SetReturnCode(wxID_OK); // a dialog shown without its own loop keeps the answer too
    EndDialog(wxID_OK);
}

void qmTagEditorDialog::OnSearchOptions(wxCommandEvent& WXUNUSED(event))
{
    if (!m_tag)
        return;
    // The options dialog starts from the tag's current flags, and its own OK stores the new ones
    // straight away, without waiting for OK here.
    qmTagSearchOptionsDialog options(m_tag->GetSearchOptions(), this);
    if (options.ShowModal() == wxID_OK)
        m_tag->SetSearchOptions(options.GetFlags());
}

void qmTagEditorDialog::OnImportIcon(wxCommandEvent& WXUNUSED(event))
{
    qmSettings* settings = TagEditorSettings();
    // The folder of the last import is preferred; the general image browser folder serves when
    // there are no settings or no import folder has been remembered.
    wxString startFolder = settings ? settings->m_lastIconImportFolder : wxString();
    if (startFolder.empty())
        startFolder = GetImageBrowserFolder();

    const wxRect geometry = LoadImageBrowserGeometry();
    wxCachedImageBrowserDialog browser(qmGetImageCache(), this, wxID_ANY, _("Add Icons"), geometry.GetPosition(),
                                       geometry.GetSize(), kTagEditorBrowserStyle);
    browser.SetSashPosition(LoadImageBrowserSashSize());
    browser.SelectFile(startFolder);
    const int answer = browser.ShowModal();

    // Remembered whatever the answer, so the next import starts where this one ended.
    SaveImageBrowserGeometry(browser.GetRect());
    SaveImageBrowserSashSize(browser.GetSashPosition());
    if (settings)
        settings->m_lastIconImportFolder = browser.GetFolder();

    // After Cancel, or when no file was imported, the list needs no refresh.
    if (answer == wxID_OK && ImportIconFiles(browser.GetSelectedFilenames()) > 0)
        m_iconList->RefreshList();
}

int qmTagEditorDialog::ImportIconFiles(const wxArrayString& files)
{
    // Each file is handled on its own, so a failure skips that file and the loop goes on. Given
    // one file that is no picture, one whose name is already known and one new icon, the result is
    // 1.
    qmIconManager& icons = qmGetIconManager();
    const wxString folder = qmIconManager::GetIconFolder();
    int imported = 0;
    // A file that is no picture would be listed as an icon that draws nothing: refused, and named once.
    qmPictureRefusals refused;
    for (const wxString& file : files)
    {
        // The name test comes first, so a file with an unsuitable name is passed over without
        // reaching the picture check or its report.
        if (!qmIsCardIconFileName(file) || !refused.Check(file))
            continue;
        const wxString fileName = wxFileNameFromPath(file);
        const wxString iconName = qmMakeCardIconName(fileName);
        // The icon name comes from the file name without its folder. Two files of the same name
        // from different folders therefore clash, even within one import, because the first has
        // been added by the time the second is looked up.
        if (icons.FindIcon(iconName))
        {
            TagEditorTellUser(
                wxString::Format(_("Sorry, %s already exists in the custom icon folder, not importing."), fileName),
                _("Import Icon"), this);
            continue;
        }
        const wxString target = wxJoinPath(folder, fileName);
        bool copied = false;
        {
            wxLogNull quiet; // the user is told below in the dialog's own words
            // The folder is tested first, so a missing one counts as a failed copy. The last
            // argument allows overwriting: a file of that name which the manager does not list is
            // replaced.
            copied = wxDirExists(folder) && wxCopyFile(file, target, true);
        }
        if (!copied)
        {
            TagEditorTellUser(wxString::Format(_("Sorry, could not copy %s to %s."), fileName, folder),
                              _("Import Icon"), this);
            continue;
        }
        // The icon refers to the copy in the icon folder, so the source file is not needed
        // afterwards.
        icons.AddIcon(new qmCardIcon(iconName, target));
        m_iconList->SetIconList(&icons.GetIconList());
        // The row count is raised before the last row is selected. Going from 12 icons to 13
        // selects row 12; after several imports the selection rests on the final one.
        m_iconList->SetItemCount(icons.GetCount());
        m_iconList->SetSelection(icons.GetCount() - 1);
        ++imported;
    }
    // Called once after the loop, so refused pictures share a single report, whereas clashes and
    // failed copies are announced as they happen.
    refused.Report(_("Import Icon"), this);
    return imported;
}

void qmTagEditorDialog::OnRemoveIcon(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_iconList->GetSelection();
    // GetIcon is asked only for a real row; with no selection the handler ends without a question.
    const qmCardIcon* icon = selection == wxNOT_FOUND ? nullptr : m_iconList->GetIcon(selection);
    if (!icon)
        return;
    const wxString question =
        wxString::Format(_("Delete icon %s?\nIt will be permanently removed from your disk."), icon->GetFileName());
    if (qmMessageBox(question, _("Delete Icon"), wxYES_NO, this) != wxYES)
        return;
    // Done while the icon still exists: its name is needed here, and the pointer must not be used
    // after DeleteIcon.
    m_iconList->SetChecked(icon->GetName(), false, false);
    // The list shows the icon manager's own list, so its rows are the manager's indexes.
    qmGetIconManager().DeleteIcon(selection, true);
    // The old row number no longer stands for the deleted icon. After removing row 4 of five, for
    // example, only rows 0 to 3 are left.
    m_iconList->SetSelection(wxNOT_FOUND);
    m_iconList->RefreshList();
}

void qmTagEditorDialog::OnUpdateRemoveIcon(wxUpdateUIEvent& event)
{
    // The null test covers update events that arrive before CreateControls has made the list.
    event.Enable(m_iconList && m_iconList->GetSelection() != wxNOT_FOUND);
}

void qmTagEditorDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
