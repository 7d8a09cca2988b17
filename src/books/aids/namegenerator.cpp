/*
 * Draws random names from three word lists in a zip archive and lets the user edit, copy and
 * collect them in a panel hosted by an editor container. The lists are read on first need: a
 * handler asks HasNamesOrSaySorry, which loads them through EnsureDataLoaded, and then a random
 * pick or a choice dialog fills the text fields. GetFullName joins those fields, and its result is
 * what gets copied or added to the candidates. Changes to the candidate list are written to the
 * project manager's settings at once and read back when the panel is created. The container sizes
 * its page from the finished panel, so the panel must be built first.
 */
#include "books/aids/namegenerator.h"

#include "books/aids/aidrandom.h"
#include "books/aids/aidwindows.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/streamcopy.h"
#include "foundation/text/appresources.h"
#include "foundation/text/stringlists.h"
#include "foundation/ui/helppopup.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

#include "books/aids/namegeneratorheading.xpm"
#include "foundation/ui/labelfont.h"

// The dynamic variant needs a default constructor, which the panel has; the container has none, so
// it uses the plain class macro.
wxIMPLEMENT_DYNAMIC_CLASS(qmNameGeneratorWindow, wxScrolledWindow);
wxIMPLEMENT_CLASS(qmNameGeneratorContainerWindow, wxEditorContainerWindow);

// Two update handlers cover four buttons: Copy and Add follow the composed name, Remove and Clear
// follow the candidate list.
wxBEGIN_EVENT_TABLE(qmNameGeneratorWindow, wxScrolledWindow)
    EVT_BUTTON(qmNameGeneratorWindow::ID_GENERATE, qmNameGeneratorWindow::OnGenerate)
    EVT_BUTTON(qmNameGeneratorWindow::ID_COPY, qmNameGeneratorWindow::OnCopyToClipboard)
    EVT_BUTTON(qmNameGeneratorWindow::ID_FORENAMES, qmNameGeneratorWindow::OnForenames)
    EVT_BUTTON(qmNameGeneratorWindow::ID_SURNAMES, qmNameGeneratorWindow::OnSurnames)
    EVT_BUTTON(qmNameGeneratorWindow::ID_ADD, qmNameGeneratorWindow::OnAddToList)
    EVT_BUTTON(qmNameGeneratorWindow::ID_REMOVE, qmNameGeneratorWindow::OnRemoveFromList)
    EVT_BUTTON(qmNameGeneratorWindow::ID_CLEAR, qmNameGeneratorWindow::OnClearList)
    EVT_LISTBOX(qmNameGeneratorWindow::ID_CANDIDATES, qmNameGeneratorWindow::OnCandidateSelected)
    EVT_UPDATE_UI(qmNameGeneratorWindow::ID_COPY, qmNameGeneratorWindow::OnUpdateNeedsName)
    EVT_UPDATE_UI(qmNameGeneratorWindow::ID_ADD, qmNameGeneratorWindow::OnUpdateNeedsName)
    EVT_UPDATE_UI(qmNameGeneratorWindow::ID_REMOVE, qmNameGeneratorWindow::OnUpdateNeedsList)
    EVT_UPDATE_UI(qmNameGeneratorWindow::ID_CLEAR, qmNameGeneratorWindow::OnUpdateNeedsList)
wxEND_EVENT_TABLE()

namespace
{
// Shared by LoadUserNames and SaveUserNames, so a new value here would leave the lists already
// stored under the old key unread.
const wxChar* const kNameGeneratorUserNamesKey = wxT("Names/UserNames");
const int kNameGeneratorHelpTopic = 1029;
// A name list is a few thousand lines; the cap keeps a damaged archive from filling the memory.
const size_t kNameGeneratorMaxBytes = 8 * 1024 * 1024;

// Asks the application services first and falls back to the global resources object. With neither,
// the path is empty, which Load answers with false.
wxString NameGeneratorArchivePath()
{
    if (const qmApplicationServices* app = qmFindApplicationServices())
        return app->GetResourceArchivePath();
    const wxAppResources* resources = wxAppResources::Get();
    return resources ? resources->GetArchivePath() : wxString();
}

wxString NameGeneratorPick(const wxArrayString& names)
{
    // The empty list is caught first because it has no element that an index could name.
    return names.empty() ? wxString() : names[qmWritingAidRandomIndex(names.size())];
}

// Names the damaged list when the data recorded one. Null data, or lists that are merely empty,
// get the general message.
void NameGeneratorSayNoData(wxWindow* window, const qmNameGeneratorData* data)
{
    const wxString message =
        data && !data->m_damagedList.empty()
            ? wxString::Format(_("Sorry, the name data could not be loaded: the name list %s is damaged."),
                               data->m_damagedList)
            : wxString(_("Sorry, the name data could not be loaded."));
    wxMessageBox(message, _("Name Generator"), wxOK | wxICON_INFORMATION, GetTopLevelParentWindow(window));
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The name lists

wxString qmNameGeneratorData::CapitaliseName(const wxString& name)
{
    wxString result = name.Lower();
    // An empty string has no first character to replace, so it is returned as it is.
    if (!result.empty())
        result[0] = wxToupper(result[0]);
    return result;
}

// Walks forward from the stream's current position and consumes the entries it passes, so a second
// search on the same stream would not see them again. The caller owns the entry returned.
wxZipEntry* qmNameGeneratorData::FindArchiveEntry(wxZipInputStream& zip, const wxString& name)
{
    for (;;)
    {
        // GetNextEntry hands over a new object each time; the smart pointer frees the entries that
        // don't match, and release passes the matching one on.
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            return nullptr;
        // The internal name uses forward slashes on every platform, so the names in Load's table
        // match without conversion.
        if (entry->GetInternalName() == name)
            return entry.release();
    }
}

bool qmNameGeneratorData::ReadNameList(wxZipInputStream& zip, wxZipEntry& entry, wxArrayString& list)
{
    // The lines are gathered here first, so a read that fails midway leaves the caller's list as
    // it was.
    wxArrayString lines;
    // Any end other than Whole counts as a failure, even if some lines had already arrived.
    if (!zip.OpenEntry(entry) || qmReadStreamLines(zip, kNameGeneratorMaxBytes, lines) != qmStreamReadEnd::Whole)
        return false;
    for (const wxString& line : lines)
        if (!line.empty())
            list.Add(CapitaliseName(line));
    return true;
}

bool qmNameGeneratorData::Load()
{
    return Load(NameGeneratorArchivePath());
}

// Fills the lists in table order and stops at the first failure, so the lists after it stay empty.
// Names are appended, so a second call on the same object would double the lists.
bool qmNameGeneratorData::Load(const wxString& archivePath)
{
    // Surnames come last: once they hold names, the two forename entries before them have been
    // passed without a failure. HasNamesOrSaySorry tests the surnames.
    const struct
    {
        const wxChar* entry;
        wxArrayString* list;
    } lists[] = {{wxT("Resources/malenames.txt"), &m_maleNames},
                 {wxT("Resources/femalenames.txt"), &m_femaleNames},
                 {wxT("Resources/surnames.txt"), &m_surnames}};
    for (const auto& list : lists)
    {
        if (archivePath.empty() || !wxFileExists(archivePath))
            return false;
        // The archive is opened afresh for each list, since a search only moves forward; the order
        // of the entries inside the archive therefore doesn't matter. The file stream is declared
        // before the zip stream that reads from it, so it is destroyed after it.
        wxFFileInputStream file(archivePath);
        if (!file.IsOk())
            return false;
        wxZipInputStream zip(file);
        std::unique_ptr<wxZipEntry> entry(FindArchiveEntry(zip, list.entry));
        // A missing entry skips the read and the loop goes on to the next list; only an entry that
        // is there but unreadable ends the load.
        if (entry && !ReadNameList(zip, *entry, *list.list))
        {
            // Entry and archive are kept together for the user's message, in the form
            // "Resources/surnames.txt (path of the archive)".
            m_damagedList = wxString::Format(wxT("%s (%s)"), list.entry, archivePath);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The panel

qmNameGeneratorWindow::qmNameGeneratorWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    // The pointer members have no initialisers of their own, so Init has to run before Create uses
    // them.
    Init();
    Create(parent, id, pos, size, style);
}

qmNameGeneratorWindow::~qmNameGeneratorWindow()
{
    // The panel owns its name data, whether EnsureDataLoaded made it or SetData handed it over.
    delete m_data;
}

// Also serves the default constructor, after which the controls don't exist until Create is
// called. GetFullName and OnUpdateNeedsList check for null controls for that state.
void qmNameGeneratorWindow::Init()
{
    m_data = nullptr;
    m_male = nullptr;
    m_female = nullptr;
    m_title = nullptr;
    m_useForename = nullptr;
    m_forename = nullptr;
    m_useSurname = nullptr;
    m_surname = nullptr;
    m_candidates = nullptr;
}

bool qmNameGeneratorWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    // The size asked for is the least the panel takes; GTK's controls may need more to be seen whole.
    if (GetSizer())
    {
        // Each axis takes the larger of the two sizes: a minimum of 400 by 300 and a sizer needing
        // 520 by 280 give 520 by 300. The container later reads this width for its page.
        SetMinSize(GetMinSize() == wxDefaultSize ? GetSizer()->CalcMin() : wxSize(wxMax(GetMinSize().x, GetSizer()->CalcMin().x), wxMax(GetMinSize().y, GetSizer()->CalcMin().y)));
        GetSizer()->Fit(this);
    }
    qmHelpPopupText help(_("Name Generator"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Generate names for your characters here."));
    help.AddHelpLink(kNameGeneratorHelpTopic);
    SetHelpText(help.ToHtml());
    // The parent gets the same text, so help asked for on the area around the panel finds it too.
    if (parent)
        parent->SetHelpText(help.ToHtml());
    // Comes after CreateControls because it appends to the candidate list box without a null
    // check.
    LoadUserNames();
    return true;
}

void qmNameGeneratorWindow::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    top->Add(heading, 0, wxGROW | wxALL, 5);
    heading->Add(new wxStaticBitmap(this, wxID_STATIC, GetBitmapResource(wxT("image0002.xpm")), wxDefaultPosition,
                                    wxSize(100, 89)),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* title = new wxStaticText(this, wxID_STATIC, _("Names"));
    qmSetLabelFont(title, wxFont(16, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxT("Tahoma")));
    heading->Add(title, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    heading->AddStretchSpacer();
    // wxRB_GROUP starts a new group, and the female button created next joins it, so choosing one
    // clears the other. The handlers therefore read only the male button.
    m_male = new wxRadioButton(this, ID_MALE, _("Male name"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_male->SetValue(true);
    qmWritingAidSetHelp(m_male, _("Check to generate male names."));
    heading->Add(m_male, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_female = new wxRadioButton(this, ID_FEMALE, _("Female name"));
    m_female->SetValue(false);
    qmWritingAidSetHelp(m_female, _("Check to generate female names."));
    heading->Add(m_female, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    top->Add(fields, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* titleColumn = new wxBoxSizer(wxVERTICAL);
    fields->Add(titleColumn, 0, wxALIGN_BOTTOM | wxALL, 5);
    titleColumn->Add(new wxStaticText(this, wxID_STATIC, _("Name Title")), 0, wxALIGN_LEFT | wxALL, 5);
    m_title = new wxTextCtrl(this, ID_TITLE, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    qmWritingAidSetHelp(m_title, _("An optional title."));
    titleColumn->Add(m_title, 0, wxGROW | wxALL, 5);
    auto* forenameColumn = new wxBoxSizer(wxVERTICAL);
    fields->Add(forenameColumn, 0, wxALIGN_BOTTOM | wxALL, 5);
    m_useForename = new wxCheckBox(this, ID_USE_FORENAME, _("Forename"));
    m_useForename->SetValue(true);
    qmWritingAidSetHelp(m_useForename, _("Check to replace the first name."));
    forenameColumn->Add(m_useForename, 0, wxALIGN_LEFT | wxALL, 5);
    m_forename = new wxTextCtrl(this, ID_FORENAME, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
    qmWritingAidSetHelp(m_forename, _("The character's first name."));
    forenameColumn->Add(m_forename, 0, wxGROW | wxALL, 5);
    auto* surnameColumn = new wxBoxSizer(wxVERTICAL);
    fields->Add(surnameColumn, 0, wxALIGN_BOTTOM | wxALL, 5);
    m_useSurname = new wxCheckBox(this, ID_USE_SURNAME, _("Surname"));
    m_useSurname->SetValue(true);
    qmWritingAidSetHelp(m_useSurname, _("Check to replace the last name."));
    surnameColumn->Add(m_useSurname, 0, wxALIGN_LEFT | wxALL, 5);
    m_surname = new wxTextCtrl(this, ID_SURNAME, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
    qmWritingAidSetHelp(m_surname, _("The character's last name."));
    surnameColumn->Add(m_surname, 0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // wxTRANSLATE only marks the texts for the message catalogue; the translation itself happens
    // in the loop below, in the language then in use.
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } rowButtons[] = {
        {ID_GENERATE, wxTRANSLATE("Generate"), wxTRANSLATE("Generates a new name.")},
        {ID_COPY, wxTRANSLATE("Copy to Clipboard"), wxTRANSLATE("Copies the name to the clipboard.")},
        {ID_FORENAMES, wxTRANSLATE("Forenames..."), wxTRANSLATE("Click to choose a first name from a list.")},
        {ID_SURNAMES, wxTRANSLATE("Surnames..."), wxTRANSLATE("Click to choose a last name from a list.")}};
    for (const auto& entry : rowButtons)
    {
        auto* button = new wxButton(this, entry.id, wxGetTranslation(entry.label));
        qmWritingAidSetHelp(button, wxGetTranslation(entry.help));
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    top->Add(new wxStaticText(this, wxID_STATIC, _("Candidate Names:")), 0, wxALIGN_LEFT | wxALL, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    // This row has the only non-zero proportion in the top sizer, so extra height goes to the
    // candidate list.
    top->Add(listRow, 1, wxGROW | wxALL, 5);
    m_candidates = new wxListBox(this, ID_CANDIDATES, wxDefaultPosition, wxSize(-1, 100), 0, nullptr, wxLB_SINGLE);
    qmWritingAidSetHelp(m_candidates, _("A list of candidate names."));
    listRow->Add(m_candidates, 1, wxGROW | wxALL, 5);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(listButtons, 0, wxALIGN_TOP | wxALL, 5);
    const struct
    {
        int id;
        const char* label;
        const char* help;
    } listEntries[] = {
        {ID_ADD, wxTRANSLATE("Add to List"), wxTRANSLATE("Adds the generated name to the list.")},
        {ID_REMOVE, wxTRANSLATE("Remove from List"), wxTRANSLATE("Removes the selected name from the list.")},
        {ID_CLEAR, wxTRANSLATE("Clear List"), wxTRANSLATE("Clears the list.")}};
    for (const auto& entry : listEntries)
    {
        auto* button = new wxButton(this, entry.id, wxGetTranslation(entry.label));
        qmWritingAidSetHelp(button, wxGetTranslation(entry.help));
        listButtons->Add(button, 0, wxGROW | wxALL, 5);
    }
}

// The result of Load is ignored on purpose of the check that follows elsewhere: failure shows as
// empty lists or a damaged list name. The data object is kept even then, so later calls don't read
// the archive again.
bool qmNameGeneratorWindow::EnsureDataLoaded()
{
    if (m_data)
        return true;
    wxBusyCursor busy;
    m_data = new qmNameGeneratorData;
    m_data->Load();
    return true;
}

// Takes ownership and frees the previous data. With data set, EnsureDataLoaded leaves the archive
// alone; after null, the next call loads it.
void qmNameGeneratorWindow::SetData(qmNameGeneratorData* data)
{
    delete m_data;
    m_data = data;
}

// Doesn't load anything itself, which lets it stay const: before the data is loaded it returns an
// empty string.
wxString qmNameGeneratorWindow::GetRandomForename(bool male) const
{
    return m_data ? NameGeneratorPick(male ? m_data->m_maleNames : m_data->m_femaleNames) : wxString();
}

wxString qmNameGeneratorWindow::GetRandomSurname() const
{
    return m_data ? NameGeneratorPick(m_data->m_surnames) : wxString();
}

wxString qmNameGeneratorWindow::GetFullName() const
{
    wxArrayString parts;
    // The order here is the order in the name. A title "Dr", no forename and the surname "Reed"
    // give "Dr Reed", with no double space for the empty field.
    for (const wxTextCtrl* field : {m_title, m_forename, m_surname})
        if (field && !field->GetValue().empty())
            parts.Add(field->GetValue());
    return JoinStrings(parts, wxT(" "));
}

// Without a project manager the stored text is empty. The separator must be the one SaveUserNames
// joins with.
void qmNameGeneratorWindow::LoadUserNames()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString stored = manager ? manager->GetStringSetting(kNameGeneratorUserNamesKey, wxString()) : wxString();
    const wxArrayString names = StringToArray(stored, wxT("|"));
    for (const wxString& name : names)
        m_candidates->Append(name);
}

// Writes the whole list as one string, so two candidates become "Ann Reed|Tom Hale". Without a
// project manager the change lives only in the list box.
void qmNameGeneratorWindow::SaveUserNames()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    manager->WriteString(kNameGeneratorUserNamesKey, JoinStrings(m_candidates->GetStrings(), wxT("|")));
    // The list is the writer's work: it reaches the settings file now, not only at a clean exit.
    if (manager->GetConfig())
        manager->GetConfig()->Flush();
}

bool qmNameGeneratorWindow::ShowToolTips()
{
    return qmWritingAidUseToolTips();
}

// Knows the heading picture's name alone; another name gives the null bitmap.
wxBitmap qmNameGeneratorWindow::GetBitmapResource(const wxString& name)
{
    if (name == wxT("image0002.xpm"))
        return wxBitmap(qm_name_generator_heading_xpm);
    return wxNullBitmap;
}

wxIcon qmNameGeneratorWindow::GetIconResource(const wxString& WXUNUSED(name))
{
    return wxNullIcon;
}

// The gate for the handlers that use the name lists. After true, m_data is not null, which
// OnForenames and OnSurnames rely on when they dereference it.
bool qmNameGeneratorWindow::HasNamesOrSaySorry()
{
    EnsureDataLoaded();
    // A damaged list is named rather than drawn from in part.
    if (m_data && !m_data->m_surnames.empty() && m_data->m_damagedList.empty())
        return true;
    NameGeneratorSayNoData(this, m_data);
    return false;
}

void qmNameGeneratorWindow::OnGenerate(wxCommandEvent& WXUNUSED(event))
{
    if (!HasNamesOrSaySorry())
        return;
    // An unticked box leaves its field alone, so a writer can keep a surname and draw new
    // forenames for it. The title is not touched in either case.
    if (m_useSurname->GetValue())
        m_surname->SetValue(GetRandomSurname());
    if (m_useForename->GetValue())
        m_forename->SetValue(GetRandomForename(m_male->GetValue()));
}

// The title doubles as the dialog's message. Cancelling, or choosing an empty entry, leaves the
// target field unchanged.
void qmNameGeneratorWindow::ChooseFromList(const wxString& title, const wxArrayString& names, wxTextCtrl* target)
{
    wxSingleChoiceDialog dialog(GetTopLevelParentWindow(this), title, title, names);
    dialog.SetSize(400, dialog.GetSize().y);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int chosen = dialog.GetSelection();
    // The selection is a position in the array the dialog was given, so it indexes names directly
    // once it is known to be in range.
    if (chosen >= 0 && size_t(chosen) < names.size() && !names[size_t(chosen)].empty())
        target->SetValue(names[size_t(chosen)]);
}

void qmNameGeneratorWindow::OnForenames(wxCommandEvent& WXUNUSED(event))
{
    if (HasNamesOrSaySorry())
        ChooseFromList(_("Forenames"), m_male->GetValue() ? m_data->m_maleNames : m_data->m_femaleNames, m_forename);
}

void qmNameGeneratorWindow::OnSurnames(wxCommandEvent& WXUNUSED(event))
{
    if (HasNamesOrSaySorry())
        ChooseFromList(_("Surnames"), m_data->m_surnames, m_surname);
}

void qmNameGeneratorWindow::OnCopyToClipboard(wxCommandEvent& WXUNUSED(event))
{
    const wxString name = GetFullName();
    // The name is tested first, so the clipboard isn't opened when there is nothing to copy.
    if (name.empty() || !wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    if (!wxTheClipboard->SetData(new wxTextDataObject(name)))
        wxMessageBox(wxT("Sorry, could not add the name to the clipboard."), wxT("Message"), wxOK | wxCENTRE);
    // Reached after a failed SetData as well, because every successful Open needs its Close.
    wxTheClipboard->Close();
}

void qmNameGeneratorWindow::OnAddToList(wxCommandEvent& WXUNUSED(event))
{
    // Duplicates are not filtered: adding the same name twice gives two entries.
    m_candidates->Append(GetFullName());
    SaveUserNames();
}

void qmNameGeneratorWindow::OnRemoveFromList(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_candidates->GetSelection();
    // The Remove button is enabled whenever the list has entries, even with none selected, so this
    // case does occur.
    if (selection == wxNOT_FOUND)
        return;
    m_candidates->Delete(unsigned(selection));
    SaveUserNames();
}

void qmNameGeneratorWindow::OnClearList(wxCommandEvent& WXUNUSED(event))
{
    m_candidates->Clear();
    SaveUserNames();
}

// Splits the candidate at its spaces and puts the parts back into the fields. "Dr Ann Reed" fills
// title, forename and surname, "Ann Reed" forename and surname, and "Ann" the forename alone.
void qmNameGeneratorWindow::OnCandidateSelected(wxCommandEvent& WXUNUSED(event))
{
    const int selection = m_candidates->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxArrayString pieces = StringToArray(m_candidates->GetString(unsigned(selection)), wxT(" "));
    if (pieces.empty())
        return;
    // All three fields are cleared first, so a shorter candidate doesn't keep a title or surname
    // from the one shown before.
    m_forename->Clear();
    m_surname->Clear();
    m_title->Clear();
    if (pieces.size() >= 3)
    {
        m_title->SetValue(pieces[0]);
        m_forename->SetValue(pieces[1]);
        m_surname->SetValue(pieces[2]);
    }
    else if (pieces.size() == 2)
    {
        m_forename->SetValue(pieces[0]);
        m_surname->SetValue(pieces[1]);
    }
    else
        m_forename->SetValue(pieces[0]);
}

void qmNameGeneratorWindow::OnUpdateNeedsName(wxUpdateUIEvent& event)
{
    // Uses the same test as the copy handler, so a name made of a single field is enough to enable
    // the buttons.
    event.Enable(!GetFullName().empty());
}

void qmNameGeneratorWindow::OnUpdateNeedsList(wxUpdateUIEvent& event)
{
    event.Enable(m_candidates && !m_candidates->IsEmpty());
}

// ---------------------------------------------------------------------------------------------------
// The container

qmNameGeneratorContainerWindow::qmNameGeneratorContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                               const wxSize& size, long style, int containerFlags)
{
    Create(parent, id, pos, size, style, containerFlags);
}

bool qmNameGeneratorContainerWindow::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                            long style, int containerFlags)
{
    SetBorderStyle(wxEDITOR_CONTAINER_BORDER_SIMPLE);
    wxEditorContainerWindow::Create(parent, id, pos, size, style, containerFlags);
    // The panel is a child of the container, which destroys it along with itself; m_panel is just
    // a reference for later calls.
    m_panel = new qmNameGeneratorWindow(this, qmNameGeneratorWindow::ID_NAME_GENERATOR_PANEL, wxDefaultPosition,
                                        wxSize(400, 300), wxTAB_TRAVERSAL);
    m_panel->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetNeverCentre(false);
    SetUseBestSize(true);
    const wxSize minimum = m_panel->GetMinSize();
    // The panel's own Create has set its minimum size by now, so the page becomes as wide as its
    // controls need. The best size stands in when either axis is unspecified, which wxWidgets
    // marks with -1.
    SetMaxPageWidth(minimum.x > 0 && minimum.y > 0 ? minimum.x : m_panel->GetBestSize().x);
    m_panel->SetScrollRate(10, 10);
    SetEditorWindow(m_panel);
    // No repaint is asked for, as the window is still being built.
    ApplyBackgroundSettings(false);
    return true;
}

// Without application services, or when they supply no look, the colours and picture stay as they
// are; the repaint still happens if asked for.
void qmNameGeneratorContainerWindow::ApplyBackgroundSettings(bool refresh)
{
    qmEditorLook look;
    const qmApplicationServices* app = qmFindApplicationServices();
    if (app && app->GetEditorLook(look))
    {
        SetSurroundColour(look.backgroundColour);
        // A picture is used only if the style asks for one and its bitmap is valid. A picture
        // style whose bitmap isn't usable falls back to the colour set above.
        const bool picture = look.backgroundStyle != wxT("Colour") && look.backgroundBitmap.IsOk();
        SetUseBackgroundColour(!picture);
        if (picture)
            SetBackgroundBitmap(look.backgroundBitmap);
    }
    if (refresh)
        Refresh();
}
