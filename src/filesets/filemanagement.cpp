/*
 * Lets the user manage file sets in a dialog: choose a set, edit its filters, see the files they
 * find, and archive, copy, open, rename or delete those files. The dialog holds the pointer to the
 * sets and saves them when it closes; the panel inside reaches them by walking up its parent
 * windows and works on m_currentFileSet. Archive commands first gather paths and their common
 * root, then write, then build the closing message from the left-out lists filled on the way.
 * Positions in the chooser and the filter list double as indices into the sets and filters, so
 * both sides must change together.
 */
#include "filesets/filemanagement.h"
#include "toolhost/windowhelpers.h"

#include "dialogs/messagedialogex.h"
#include "filesets/archiveviewer.h"
#include "filesets/fileset.h"
#include "filesets/filesetdialogs.h"
#include "filesets/filesetsinstall.h"
#include "filesets/filesetsui.h"
#include "filesets/listfile.h"
#include "filesets/zipfilemaker.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "images/chosenpathfiledialog.h"
#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/fileopening.h"
#include "foundation/ui/comboentry.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/ui/writermessage.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <climits>
#include <initializer_list>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
const int kFileManagementHelpTopic = 1055;
// Shared by the set and filter property dialogs opened from the panel, so that they look and
// resize alike.
const long kFileSetsChildDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

// The path with links and "." and ".." resolved where it exists, so that two spellings compare equal.
wxString FileSetsPanelRealPath(const wxString& path)
{
    // realpath writes at most PATH_MAX bytes, its ending null included, so the buffer must keep
    // this size. It succeeds only when every part of the path exists.
    char resolved[PATH_MAX];
    if (realpath(path.fn_str(), resolved))
        return wxString(resolved, *wxConvFileName);
    // Reached when realpath fails, for example for a destination that has not been made yet. The
    // path is then tidied as text alone: "." and ".." are removed, "~" is expanded and a relative
    // path is made absolute.
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// Why a folder could not be made, from the nearest part of its path that is there.
wxString FileSetsFolderFailure(const wxString& folder)
{
    // Climbs one level at a time until something exists. For /home/me/a/b/c with only /home/me
    // there, it tries /home/me/a/b, then /home/me/a, and stops at /home/me. The comparison with
    // its own parent ends the loop at the top of the path, where wxPathOnly gives no shorter
    // result.
    wxString existing = wxPathOnly(folder);
    while (!existing.empty() && !wxFileExists(existing) && !wxDirExists(existing) && existing != wxPathOnly(existing))
        existing = wxPathOnly(existing);
    // The tests run from the most exact reason to the vaguest, and the first that holds is
    // reported: the name itself is taken by a file.
    if (wxFileExists(folder))
        return wxString::Format(_("The folder %s could not be made: a file of that name is in its place"),
                                folder);
    // A file higher up blocks the whole path: with a file /home/me/a, the folder /home/me/a/b/c
    // cannot be made, and the message names /home/me/a.
    if (wxFileExists(existing))
        return wxString::Format(_("The folder %s could not be made: %s is a file"), folder, existing);
    // The nearest folder is there but refuses new entries. Writability is asked only of a folder,
    // so an empty path falls through to the general message.
    if (wxDirExists(existing) && !wxFileName::IsDirWritable(existing))
        return wxString::Format(_("The folder %s could not be made: the folder %s cannot be written"),
                                folder, existing);
    // No cause could be told from the path, so only the folder is named.
    return wxString::Format(_("The folder %s could not be made"), folder);
}

// Whether path is the folder or lies inside it.
bool FileSetsPanelIsInside(const wxString& path, const wxString& folder)
{
    // Both paths go through the same resolving, as the comparison below is plain text and would
    // miss a second spelling of the same place.
    const wxString inner = FileSetsPanelRealPath(path);
    wxString outer = FileSetsPanelRealPath(folder);
    // The folder counts as inside itself. OnCopyFile relies on this when a folder is copied into
    // its own parent, which gives back the same path.
    if (inner == outer)
        return true;
    // The slash keeps a mere common beginning from matching: /home/me/ab starts with /home/me/a
    // but not with /home/me/a/. The root "/" ends in a slash already and must not get a second
    // one.
    if (!outer.EndsWith(wxT("/")))
        outer += wxT("/");
    return inner.StartsWith(outer);
}

// A destination typed as a bare file name goes into the documents folder (the home folder without one),
// never into whatever folder the program happens to run in.
wxString FileSetsPanelAnchorPath(const wxString& path)
{
    // One slash anywhere is enough for the path to be taken as the user gave it; "set.zip" has
    // none and is joined to a folder below.
    if (path.Contains(wxT("/")))
        return path;
    // The documents folder is checked on disk as well as for an empty name, since a configured
    // folder may have been removed.
    wxString folder = qmFileSetsDocumentDir();
    if (folder.empty() || !wxDirExists(folder))
        folder = wxGetHomeDir();
    return AppendPathComponent(folder, path);
}

// Cuts a path into the three columns of the file list. /home/me/plan.qms gives name plan.qms, type
// QMS and folder /home/me, without the slash at the end; GetSelectedFilePath puts that slash back
// when it joins the columns again. A path without a slash has an empty folder.
void FileSetsPanelSplitRow(const wxString& path, wxString& name, wxString& type, wxString& folder)
{
    const size_t separator = path.find_last_of(wxT('/'));
    name = separator == wxString::npos ? path : path.Mid(separator + 1);
    folder = separator == wxString::npos ? wxString() : path.Left(separator);
    // The dot is looked for in the name only, so a folder such as /home/me.old/readme does not
    // lend its dot to the type. With several dots the last one counts: a.b.zip gives ZIP.
    const size_t dot = name.find_last_of(wxT('.'));
    type = dot == wxString::npos ? wxString() : name.Mid(dot + 1).Upper();
}

// Compares two rows by the texts OnColumnClick collected. data1 and data2 are the item data of the
// rows, used as indices into the vector that sortData points to, so the vector must live until the
// sort has ended. Case is ignored, so "Plan" and "plan" are equal.
int wxCALLBACK FileSetsPanelCompareRows(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData)
{
    const auto* texts = reinterpret_cast<const std::vector<wxString>*>(sortData);
    // An index outside the vector counts as equal instead of being read. The sign is tested first,
    // because a negative value turned into size_t would become a huge one.
    if (data1 < 0 || data2 < 0 || size_t(data1) >= texts->size() || size_t(data2) >= texts->size())
        return 0;
    return (*texts)[data1].CmpNoCase((*texts)[data2]);
}

// Makes a button with its help text in one go. The parent window owns the button; the caller still
// has to put it in a sizer.
wxButton* FileSetsPanelButton(wxWindow* parent, int id, const wxString& label, const wxString& help)
{
    auto* button = new wxButton(parent, id, label);
    qmSetControlHelp(button, help);
    return button;
}

// One button of a row or column as data: the id that the event table binds to a handler, its label
// and its help text.
struct FileSetsPanelCommand
{
    int id;
    wxString label;
    wxString help;
};

// Adds the buttons in the order of the list, each at its natural size with a border of 5. The
// flags are the caller's, since a column of buttons wants wxEXPAND for equal widths and a row
// wants centring. The buttons become children of parent, not of the sizer.
void FileSetsPanelAddButtons(wxWindow* parent, wxSizer* sizer, std::initializer_list<FileSetsPanelCommand> commands,
                             int flags)
{
    for (const FileSetsPanelCommand& c : commands)
        sizer->Add(FileSetsPanelButton(parent, c.id, c.label, c.help), 0, flags, 5);
}
}

// ---- qmFileManagementDialog ----

wxIMPLEMENT_DYNAMIC_CLASS(qmFileManagementDialog, wxScrollingDialog);

// The Close button and the window's own close box end up in the same place: OnClose only raises
// the close event, and OnCloseWindow does the saving and destroying.
wxBEGIN_EVENT_TABLE(qmFileManagementDialog, wxScrollingDialog)
    EVT_BUTTON(ID_FILE_MANAGEMENT_CLOSE, qmFileManagementDialog::OnClose)
    EVT_CLOSE(qmFileManagementDialog::OnCloseWindow)
    EVT_BUTTON(ID_FILE_MANAGEMENT_HELP, qmFileManagementDialog::OnHelp)
wxEND_EVENT_TABLE()

qmFileManagementDialog::qmFileManagementDialog(qmFileSets* fileSets, wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    Create(fileSets, parent, id, caption, pos, size, style);
}

qmFileManagementDialog::~qmFileManagementDialog()
{
    // SaveFileSets sets m_saved even when its save fails, so a dialog closed in the usual way is
    // not saved a second time here. No message box is shown at this point, as the window is
    // already being torn down.
    if (!m_saved && m_fileSets)
    {
        // Quitting with the dialog open: the edits are written now, failures go to the log.
        if (m_fileSets == qmGetProgramFileSets())
            qmSaveFileSetLists();
        else if (!m_fileSets->Save())
            wxLogError(_("Sorry, the file sets could not be saved."));
    }
}

bool qmFileManagementDialog::Create(qmFileSets* fileSets, wxWindow* parent, wxWindowID id, const wxString& caption,
                                    const wxPoint& pos, const wxSize& size, long style)
{
    // Must be set before CreateControls: the panel made there asks this dialog for the sets while
    // it is being constructed, and would start empty without them.
    m_fileSets = fileSets;
    // The extra styles go in before the window is created, since wxWidgets reads the context help
    // style at creation. Validation is made recursive so that it reaches controls inside the
    // panel.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    qmFileSetsAddContextHelp(this);
    // Fits the dialog to its contents and makes that its smallest size, so it cannot be shrunk
    // until controls are cut off.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Takes the larger value for each side. A request of 400 by 300 with contents needing 620 by
    // 280 gives 620 by 300; a default size of -1 leaves the fitted size.
    const wxSize fitted = GetSize();
    SetSize(wxSize(wxMax(fitted.x, size.x), wxMax(fitted.y, size.y)));
    Centre(wxBOTH);
    // Comes last because it may add a set through the panel, whose controls must be there, and may
    // wait on a question to the user.
    OfferStandardSet();
    return true;
}

void qmFileManagementDialog::CreateControls()
{
    SetHelpText(_("Manage backups from this dialog."));
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The panel's constructor fills its chooser and lists at once, from the sets this dialog
    // already holds. It gets all the spare height, while the button row below keeps its own.
    m_fileSetsPanel = new qmFileSetsPanel(this, ID_FILE_MANAGEMENT_PANEL, wxDefaultPosition, wxDefaultSize,
                                          wxTAB_TRAVERSAL | wxNO_BORDER);
    column->Add(m_fileSetsPanel, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND | wxALL, 5);
    // Takes up the free width, which pushes Close and Help to the right edge.
    buttons->AddStretchSpacer();
    buttons->Add(FileSetsPanelButton(this, ID_FILE_MANAGEMENT_CLOSE, _("Close"), _("Click to close this dialog.")), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(FileSetsPanelButton(this, ID_FILE_MANAGEMENT_HELP, _("&Help"), _("Click to show help on this dialog.")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Gives a user without any file set a first one. With the setting on, the user is asked, and any
// answer but Yes leaves the list empty; with it off, the set is added without a question. An
// existing set, even one, ends the method at the start.
void qmFileManagementDialog::OfferStandardSet()
{
    if (!m_fileSets || m_fileSets->GetCount() > 0 || !m_fileSetsPanel)
        return;
    if (qmFileSetsReadBool(wxT("General/ShowDefaultFileSetMessage"), true))
    {
        // The question belongs to the parent window, because this dialog is still being created
        // and is not yet on the screen.
        wxMessageDialogEx offer(GetParent(),
                                _("There are currently no file sets defined for making backups.\n"
                                  "Would you like to define a standard one?"),
                                _("Default File Set"), wxYES_NO | wxICON_INFORMATION | wxDISPLAY_NEXT_TIME);
        if (offer.ShowModal() != wxID_YES)
            return;
        // Stored only after a Yes. From then on an empty list gets the standard set without
        // asking; after a No the question comes up again next time.
        if (!offer.m_displayNextTime)
            qmFileSetsWriteBool(wxT("General/ShowDefaultFileSetMessage"), false);
    }
    // False takes the documents folder without asking for one, and the null pointer asks for a new
    // set to be made.
    m_fileSetsPanel->AddStandardFilters(false, nullptr);
}

// Saves the sets and tells the user when that fails. The program's own sets go through
// qmSaveFileSetLists; any other list saves itself. False also means that there were no sets to
// save.
bool qmFileManagementDialog::SaveFileSets()
{
    if (!m_fileSets)
        return false;
    // Marks the attempt, not its success: the destructor would otherwise repeat a save whose
    // failure the user has already been told of.
    m_saved = true;
    const bool saved = m_fileSets == qmGetProgramFileSets() ? qmSaveFileSetLists() : m_fileSets->Save();
    if (saved)
        return true;
    wxMessageBox(_("Sorry, the file sets could not be saved."), _("Backup Manager"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void qmFileManagementDialog::OnClose(wxCommandEvent& /*event*/)
{
    // Through the close event, which waits while a dialog shown from here is still open.
    Close();
}

// Saves, then lets the window go. The result of the save does not stop the closing; a failure has
// been shown by then. Destroy hands the dialog to wxWidgets for deletion, so it has to be made
// with new and must not be used after closing.
void qmFileManagementDialog::OnCloseWindow(wxCloseEvent& /*event*/)
{
    SaveFileSets();
    Destroy();
}

void qmFileManagementDialog::OnHelp(wxCommandEvent& /*event*/)
{
    qmFileSetsShowHelp(kFileManagementHelpTopic, this);
}

// ---- qmFileSetsPanel ----

bool qmFileSetsPanel::sm_changingSet = false;

wxIMPLEMENT_DYNAMIC_CLASS(qmFileSetsPanel, wxPanel);

// Buttons that act on a set, filter or file have an update handler that greys them out when there
// is nothing to act on. Add Set and Restore From Archive have none, as they work without a current
// set. The handlers still test their own preconditions.
wxBEGIN_EVENT_TABLE(qmFileSetsPanel, wxPanel)
    EVT_COMBOBOX(ID_FILESETS_CHOOSER, qmFileSetsPanel::OnSetSelected)
    EVT_BUTTON(ID_FILESETS_ADD_SET, qmFileSetsPanel::OnAddSet)
    EVT_BUTTON(ID_FILESETS_DELETE_SET, qmFileSetsPanel::OnDeleteSet)
    EVT_BUTTON(ID_FILESETS_PROPERTIES, qmFileSetsPanel::OnSetProperties)
    EVT_BUTTON(ID_FILESETS_ADD_FILTER, qmFileSetsPanel::OnAddFilter)
    EVT_BUTTON(ID_FILESETS_STANDARD_FILTERS, qmFileSetsPanel::OnStandardFilters)
    EVT_BUTTON(ID_FILESETS_EDIT_FILTER, qmFileSetsPanel::OnEditFilter)
    EVT_BUTTON(ID_FILESETS_DELETE_FILTER, qmFileSetsPanel::OnDeleteFilter)
    EVT_BUTTON(ID_FILESETS_BACK_UP, qmFileSetsPanel::OnBackUp)
    EVT_BUTTON(ID_FILESETS_MAKE_ARCHIVE, qmFileSetsPanel::OnMakeArchive)
    EVT_BUTTON(ID_FILESETS_COPY_SET, qmFileSetsPanel::OnCopySet)
    EVT_BUTTON(ID_FILESETS_RESTORE, qmFileSetsPanel::OnRestoreFromArchive)
    EVT_LIST_COL_CLICK(ID_FILESETS_FILES, qmFileSetsPanel::OnColumnClick)
    EVT_BUTTON(ID_FILESETS_REFRESH, qmFileSetsPanel::OnRefresh)
    EVT_BUTTON(ID_FILESETS_OPEN_FILE, qmFileSetsPanel::OnOpenFile)
    EVT_BUTTON(ID_FILESETS_COPY_FILE, qmFileSetsPanel::OnCopyFile)
    EVT_BUTTON(ID_FILESETS_RENAME_FILE, qmFileSetsPanel::OnRenameFile)
    EVT_BUTTON(ID_FILESETS_DELETE_FILE, qmFileSetsPanel::OnDeleteFile)
    EVT_UPDATE_UI(ID_FILESETS_DELETE_SET, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_PROPERTIES, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_ADD_FILTER, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_STANDARD_FILTERS, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_BACK_UP, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_MAKE_ARCHIVE, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_COPY_SET, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_REFRESH, qmFileSetsPanel::OnUpdateNeedsSet)
    EVT_UPDATE_UI(ID_FILESETS_EDIT_FILTER, qmFileSetsPanel::OnUpdateNeedsFilter)
    EVT_UPDATE_UI(ID_FILESETS_DELETE_FILTER, qmFileSetsPanel::OnUpdateNeedsFilter)
    EVT_UPDATE_UI(ID_FILESETS_OPEN_FILE, qmFileSetsPanel::OnUpdateNeedsFile)
    EVT_UPDATE_UI(ID_FILESETS_COPY_FILE, qmFileSetsPanel::OnUpdateNeedsFile)
    EVT_UPDATE_UI(ID_FILESETS_RENAME_FILE, qmFileSetsPanel::OnUpdateNeedsFile)
    EVT_UPDATE_UI(ID_FILESETS_DELETE_FILE, qmFileSetsPanel::OnUpdateNeedsFile)
wxEND_EVENT_TABLE()

qmFileSetsPanel::qmFileSetsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// Builds the controls before filling them, since FillSetChooser writes to the chooser and both
// lists. The first set, if any, becomes the current one. Outside a qmFileManagementDialog there
// are no sets and the panel stays empty.
bool qmFileSetsPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    qmFileSets* sets = GetFileSets();
    FillSetChooser(sets && sets->GetCount() > 0 ? sets->Item(0) : nullptr);
    return true;
}

// Lays out the set controls above and the file list below. The controls are children of the panel
// itself, not of the static boxes, and the ids given here are those in the event table.
void qmFileSetsPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* setsBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("File Sets")), wxVERTICAL);
    column->Add(setsBox, 0, wxEXPAND | wxALL, 5);
    auto* intro = new wxStaticText(this, wxID_STATIC,
                                   _("File sets let you easily manage and back up your Quillmere files. A file set "
                                     "represents the set of Quillmere-related files in the given locations, "
                                     "specified by filters."));
    // Without a wrap the text would be one long line and set the least width of the whole dialog.
    intro->Wrap(400);
    setsBox->Add(intro, 0, wxALIGN_LEFT | wxALL, 5);

    auto* setRow = new wxBoxSizer(wxHORIZONTAL);
    setsBox->Add(setRow, 0, wxEXPAND);
    setRow->Add(new wxStaticText(this, wxID_STATIC, _("&Set:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Read-only, so a selection is one of the listed names and not typed text. The chooser is not
    // sorted either: OnSetSelected uses the position as the index of the set, and wxCB_SORT would
    // break that.
    m_setChooser = new wxComboBox(this, ID_FILESETS_CHOOSER, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0,
                                  nullptr, wxCB_READONLY);
    m_setChooser->SetMinSize(wxSize(100, -1));
    qmSetControlHelp(m_setChooser, _("The name of the current file set."));
    setRow->Add(m_setChooser, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    setRow->Add(FileSetsPanelButton(this, ID_FILESETS_ADD_SET, _("&Add Set"), _("Click to create a new set.")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 5);
    setRow->Add(FileSetsPanelButton(this, ID_FILESETS_DELETE_SET, _("&Delete Set"), _("Click to delete this set.")),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    setRow->Add(FileSetsPanelButton(this, ID_FILESETS_PROPERTIES, _("&Properties"), _("Click to change set options.")),
                0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    setsBox->Add(filterRow, 1, wxEXPAND);
    auto* filterColumn = new wxBoxSizer(wxVERTICAL);
    filterRow->Add(filterColumn, 1, wxEXPAND);
    filterColumn->Add(new wxStaticText(this, wxID_STATIC, _("&Filters for the current set:")), 0,
                      wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    // Left unsorted for the same reason: the position of a filter here is its index in m_filters,
    // which Edit Filter and Delete Filter rely on.
    m_filterList = new wxListBox(this, ID_FILESETS_FILTERS, wxDefaultPosition, wxSize(100, 70), 0, nullptr,
                                 wxLB_SINGLE);
    m_filterList->SetMinSize(wxSize(100, 70));
    qmSetControlHelp(m_filterList, _("A list of the filters comprising this set."));
    filterColumn->Add(m_filterList, 1, wxEXPAND | wxALL, 5);
    auto* filterButtons = new wxBoxSizer(wxVERTICAL);
    filterRow->Add(filterButtons, 0, wxEXPAND);
    filterButtons->AddStretchSpacer();
    // These buttons stand in a column beside the filter list and are stretched to one width.
    FileSetsPanelAddButtons(this, filterButtons, {
        {ID_FILESETS_ADD_FILTER, _("Add &Filter"), _("Click to add a filter to this set.")},
        {ID_FILESETS_STANDARD_FILTERS, _("&Standard Filters"), _("Click to add standard filters for a specific folder.")},
        {ID_FILESETS_EDIT_FILTER, _("&Edit Filter"), _("Click to edit the selected filter.")},
        {ID_FILESETS_DELETE_FILTER, _("De&lete Filter"), _("Click to delete the selected filter.")},
    }, wxEXPAND | wxALL);

    auto* setCommands = new wxBoxSizer(wxHORIZONTAL);
    setsBox->Add(setCommands, 0, wxALIGN_CENTER_HORIZONTAL);
    FileSetsPanelAddButtons(this, setCommands, {
        {ID_FILESETS_BACK_UP, _("&Back Up"), _("Click to back up the files in the current set.")},
        {ID_FILESETS_MAKE_ARCHIVE, _("&Make Archive"), _("Click to create an archive of the files in the current set.")},
        {ID_FILESETS_COPY_SET, _("C&opy Set"), _("Click to copy the files in the current set to a new location.")},
        {ID_FILESETS_RESTORE, _("Restore &From Archive"), _("Click to restore files from an archive.")},
    }, wxALIGN_CENTER_VERTICAL | wxALL);

    auto* filesBox = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Files")), wxVERTICAL);
    column->Add(filesBox, 1, wxEXPAND | wxALL, 5);
    filesBox->Add(new wxStaticText(this, wxID_STATIC, _("These are the files found in the current set.")), 0,
                  wxALIGN_LEFT | wxALL, 5);
    // The list allows several selected rows, but the file commands act on the first one only, as
    // GetSelectedFilePath returns a single path.
    m_fileList = new wxListCtrl(this, ID_FILESETS_FILES, wxDefaultPosition, wxSize(100, 100),
                                wxLC_REPORT | wxSUNKEN_BORDER);
    m_fileList->SetMinSize(wxSize(100, 100));
    qmSetControlHelp(m_fileList, _("Lists the files in the current set."));
    // The column order is relied on elsewhere: GetSelectedFilePath joins column 2 and column 0,
    // and OnColumnClick accepts columns 0 to 2. A new or moved column needs changes in both.
    m_fileList->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 150);
    m_fileList->InsertColumn(1, _("Type"), wxLIST_FORMAT_LEFT, 50);
    m_fileList->InsertColumn(2, _("Path"), wxLIST_FORMAT_LEFT, 400);
    filesBox->Add(m_fileList, 1, wxEXPAND | wxALL, 5);
    auto* fileCommands = new wxBoxSizer(wxHORIZONTAL);
    filesBox->Add(fileCommands, 0, wxALIGN_CENTER_HORIZONTAL);
    FileSetsPanelAddButtons(this, fileCommands, {
        {ID_FILESETS_REFRESH, _("&Refresh"), _("Click to refresh the file list.")},
        {ID_FILESETS_OPEN_FILE, _("&Open File"), _("Click to open the selected file.")},
        {ID_FILESETS_COPY_FILE, _("Co&py File"), _("Click to copy the selected file to a new location.")},
        {ID_FILESETS_RENAME_FILE, _("Re&name File"), _("Click to rename the selected file.")},
        {ID_FILESETS_DELETE_FILE, _("Dele&te File"), _("Click to permanently delete the selected file.")},
    }, wxALIGN_CENTER_VERTICAL | wxALL);
}

// Climbs through the parents until one is the dialog, so the panel may sit at any depth inside it.
// Null when no parent is one; callers have to allow for that.
qmFileManagementDialog* qmFileSetsPanel::GetFileManagementDialog() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (auto* dialog = qmDynamicCast<qmFileManagementDialog>(window))
            return dialog;
    return nullptr;
}

qmFileSets* qmFileSetsPanel::GetFileSets() const
{
    qmFileManagementDialog* dialog = GetFileManagementDialog();
    return dialog ? dialog->GetFileSets() : nullptr;
}

// The dialog where there is one, otherwise the panel, so a message or child dialog has an owner in
// either case.
wxWindow* qmFileSetsPanel::MessageParent()
{
    qmFileManagementDialog* dialog = GetFileManagementDialog();
    return dialog ? static_cast<wxWindow*>(dialog) : this;
}

// Rebuilds the chooser from the list of sets and makes fileSet the current one, filling both lists
// for it. Null empties the lists but leaves m_currentFileSet as it is, which is why OnDeleteSet
// clears that pointer before calling. A set that is not in the list becomes current without a
// selection in the chooser.
void qmFileSetsPanel::FillSetChooser(qmFileSet* fileSet)
{
    m_setChooser->Clear();
    qmFileSets* sets = GetFileSets();
    int selection = wxNOT_FOUND;
    for (size_t i = 0; sets && i < sets->GetCount(); ++i)
    {
        m_setChooser->Append(sets->Item(i)->m_name);
        if (sets->Item(i) == fileSet)
            selection = int(i);
    }
    // A switch of sets is already under way, so only the names are renewed. The flag is static and
    // therefore shared by every panel.
    if (sm_changingSet)
        return;
    // While the flag is up, OnSetSelected ignores the chooser, so filling it cannot start a second
    // switch. It must come down again at the end, or no later choice would have an effect.
    sm_changingSet = true;
    if (fileSet)
    {
        // Set before the two refreshes, which read the set from this member.
        m_currentFileSet = fileSet;
        if (selection != wxNOT_FOUND)
            m_setChooser->SetSelection(selection);
        RefreshFilterList();
        RefreshFileList();
    }
    else
    {
        m_filterList->Clear();
        m_fileList->DeleteAllItems();
    }
    sm_changingSet = false;
}

// Shows the current set's filters in their own order and selects the first, so Edit Filter and
// Delete Filter have something to act on. Callers that want to keep another selection change the
// single entry instead.
void qmFileSetsPanel::RefreshFilterList()
{
    m_filterList->Clear();
    if (!m_currentFileSet)
        return;
    for (const wxString& filter : m_currentFileSet->m_filters)
        m_filterList->Append(filter);
    if (m_filterList->GetCount() > 0)
        m_filterList->SetSelection(0);
}

void qmFileSetsPanel::RefreshFileList()
{
    wxBusyCursor busy;
    // The old rows go before the test below, so without a current set the list ends up empty and
    // not stale.
    m_fileList->DeleteAllItems();
    if (!m_currentFileSet)
        return;
    wxArrayString paths;
    // Asks for the files recursively, as the archive commands do, so the rows match what goes into
    // an archive rather than what Copy Set receives.
    m_currentFileSet->GetFiles(paths, true);
    for (size_t i = 0; i < paths.size(); ++i)
    {
        wxString name, type, folder;
        FileSetsPanelSplitRow(paths[i], name, type, folder);
        // Rows are added at the end one by one; the other two columns are set through the row
        // number that InsertItem returns.
        const long row = m_fileList->InsertItem(long(i), name);
        m_fileList->SetItem(row, 1, type);
        m_fileList->SetItem(row, 2, folder);
    }
}

// Rebuilds the path from the row's texts: folder /home/me and name plan.qms give
// /home/me/plan.qms, and the empty folder of a file directly under the root gives /plan.qms. As no
// index into a path list is kept, it still holds after a sort or a rename. Empty when no set or
// row is selected; with several rows the first counts.
wxString qmFileSetsPanel::GetSelectedFilePath() const
{
    if (!m_currentFileSet)
        return wxString();
    const long row = m_fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        return wxString();
    return m_fileList->GetItemText(row, 2) + wxT("/") + m_fileList->GetItemText(row, 0);
}

qmFileSet* qmFileSetsPanel::AddStandardFilters(bool askForFolder, qmFileSet* fileSet)
{
    const wxString folder = askForFolder
                                ? qmFileSetsChooseFolder(this, _("Choose a folder containing project files."), wxEmptyString)
                                : qmFileSetsDocumentDir();
    qmFileSets* sets = GetFileSets();
    if (folder.empty() || !sets)
        return nullptr;
    if (!fileSet)
    {
        // The name is not passed through CheckSetName. It cannot clash as long as null is passed
        // only for an empty list, as OfferStandardSet does.
        fileSet = new qmFileSet(wxT("Default"));
        sets->Append(fileSet);
    }
    for (const char* pattern : {"*.qms", "*.dat", "*.qmn", "*.qmj", "*.pvk", "*.qmp"})
        fileSet->m_filters.Add(AppendPathComponent(folder, wxString(pattern)));
    // Needed for an existing set too: it refreshes the filter and file lists after the additions.
    FillSetChooser(fileSet);
    return fileSet;
}

// Puts the time between name and extension: /b/set.zip becomes /b/set- followed by year, month,
// day, hour and minute joined by hyphens, then .zip. The fixed order and leading zeros make the
// names sort by time. Two calls within one minute give the same path.
wxString qmFileSetsPanel::MakeDatedArchivePath(const wxString& path, const wxDateTime& when)
{
    const size_t separator = path.find_last_of(wxT('/'));
    // The folder keeps its slash here, so the parts can be joined below without adding one, and a
    // bare file name simply has an empty folder.
    const wxString folder = separator == wxString::npos ? wxString() : path.Left(separator + 1);
    const wxString leaf = separator == wxString::npos ? path : path.Mid(separator + 1);
    // Looked for in the last part only, so a dot in a folder name is not taken for an extension.
    // Of several dots the last counts: a.b.zip is split into a.b and zip.
    const size_t dot = leaf.find_last_of(wxT('.'));
    const wxString name = dot == wxString::npos ? leaf : leaf.Left(dot);
    const wxString extension = dot == wxString::npos ? wxString() : leaf.Mid(dot + 1);
    wxString dated = folder + name + wxT("-") + when.Format(wxT("%Y-%m-%d-%H-%M"));
    if (!extension.empty())
        dated += wxT(".") + extension;
    return dated;
}

// Returns the message to show, or an empty string when the name may be used. Names that differ
// only in case clash, so "Notes" is refused beside "notes". except is the set being edited, which
// may keep its own name; null compares with every set.
wxString qmFileSetsPanel::CheckSetName(const wxString& name, const qmFileSet* except) const
{
    // A set is kept as a group of the list file: an empty name or one with "/" would not come back.
    if (!qmIsStorableListName(name))
        return _("Sorry, a file set needs a name, and the name cannot contain \"/\".");
    qmFileSets* sets = GetFileSets();
    for (size_t i = 0; sets && i < sets->GetCount(); ++i)
        if (sets->Item(i) != except && sets->Item(i)->m_name.IsSameAs(name, false))
            return _("This name has already been used; please choose another.");
    return wxString();
}

// Makes the chosen set current and refills both lists. The chooser's position serves as the index
// into the sets, checked against their count before use.
void qmFileSetsPanel::OnSetSelected(wxCommandEvent& /*event*/)
{
    qmFileSets* sets = GetFileSets();
    const int selection = m_setChooser->GetSelection();
    if (!sets || selection < 0 || size_t(selection) >= sets->GetCount() || sm_changingSet)
        return;
    sm_changingSet = true;
    m_currentFileSet = sets->Item(size_t(selection));
    RefreshFilterList();
    RefreshFileList();
    sm_changingSet = false;
}

void qmFileSetsPanel::OnAddSet(wxCommandEvent& /*event*/)
{
    qmFileSets* sets = GetFileSets();
    if (!sets)
        return;
    // The new set stays owned here while its dialog is open, so a cancel or a refused name frees
    // it and the list of sets never sees it.
    auto fileSet = std::make_unique<qmFileSet>();
    qmFileSetPropertiesDialog dialog(fileSet.get(), this, qmFileSetPropertiesDialog::ID_FILESET_PROPERTIES_DIALOG,
                                     _("File Set Properties"), wxDefaultPosition, wxSize(400, 300),
                                     kFileSetsChildDialogStyle);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Checked after the dialog has been confirmed; a refused name discards the whole entry, and
    // the user starts again with Add Set.
    const wxString problem = CheckSetName(fileSet->m_name, nullptr);
    if (!problem.empty())
    {
        wxMessageBox(problem, _("Add File Set"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // Ownership passes to the list of sets. The plain pointer is kept only to select the new set.
    qmFileSet* added = fileSet.release();
    sets->Append(added);
    FillSetChooser(added);
}

// Removes the current set at once, without a question, and moves on to the first set left. With
// none left the lists are emptied.
void qmFileSetsPanel::OnDeleteSet(wxCommandEvent& /*event*/)
{
    qmFileSets* sets = GetFileSets();
    if (!sets || !m_currentFileSet)
        return;
    sets->Delete(m_currentFileSet);
    // Cleared right after the deletion so that nothing reads the removed set, above all when no
    // set is left and FillSetChooser does not give the member a new value.
    m_currentFileSet = nullptr;
    FillSetChooser(sets->GetCount() > 0 ? sets->Item(0) : nullptr);
}

void qmFileSetsPanel::OnSetProperties(wxCommandEvent& /*event*/)
{
    if (!m_currentFileSet)
        return;
    // The dialog edits a copy. A cancel or a refused name then leaves the real set untouched.
    qmFileSet copy(*m_currentFileSet);
    qmFileSetPropertiesDialog dialog(&copy, this, qmFileSetPropertiesDialog::ID_FILESET_PROPERTIES_DIALOG,
                                     _("File Set Properties"), wxDefaultPosition, wxSize(400, 300),
                                     kFileSetsChildDialogStyle);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The current set is left out of the comparison; otherwise saving its properties under an
    // unchanged name would clash with itself.
    const wxString problem = CheckSetName(copy.m_name, m_currentFileSet);
    if (!problem.empty())
    {
        wxMessageBox(problem, _("File Set Properties"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // Only the one entry is renamed, which spares refilling the chooser and both lists. Compared
    // before the copy back, after which the two names would be equal.
    if (copy.m_name != m_currentFileSet->m_name)
    {
        const int selection = m_setChooser->GetSelection();
        if (selection != wxNOT_FOUND)
            qmRenameComboEntry(m_setChooser, selection, copy.m_name);
    }
    // Written into the existing object rather than replacing it, so the pointers in the list of
    // sets and in m_currentFileSet stay valid.
    m_currentFileSet->Copy(copy);
}

void qmFileSetsPanel::OnAddFilter(wxCommandEvent& /*event*/)
{
    if (!m_currentFileSet)
        return;
    qmFilterPropertiesDialog dialog(wxEmptyString, MessageParent(), qmFilterPropertiesDialog::ID_FILTER_PROPERTIES_DIALOG,
                                    _("Filter Properties"), wxDefaultPosition, wxSize(400, 300),
                                    kFileSetsChildDialogStyle);
    // An empty filter is treated like a cancel and nothing is added.
    if (dialog.ShowModal() != wxID_OK || dialog.GetFilter().empty())
        return;
    m_currentFileSet->m_filters.Add(dialog.GetFilter());
    RefreshFilterList();
    RefreshFileList();
}

void qmFileSetsPanel::OnStandardFilters(wxCommandEvent& /*event*/)
{
    // Passing the current set adds to its filters; a null pointer here would make a new set
    // instead.
    if (m_currentFileSet)
        AddStandardFilters(true, m_currentFileSet);
}

void qmFileSetsPanel::OnEditFilter(wxCommandEvent& /*event*/)
{
    const int index = m_filterList->GetSelection();
    // The position in the list box is the index into m_filters, so it is checked against that
    // array; no selection gives a negative index.
    if (!m_currentFileSet || index < 0 || size_t(index) >= m_currentFileSet->m_filters.size())
        return;
    qmFilterPropertiesDialog dialog(m_currentFileSet->m_filters[index], MessageParent(),
                                    qmFilterPropertiesDialog::ID_FILTER_PROPERTIES_DIALOG, _("Filter Properties"),
                                    wxDefaultPosition, wxSize(400, 300), kFileSetsChildDialogStyle);
    if (dialog.ShowModal() != wxID_OK || dialog.GetFilter().empty())
        return;
    // The list box and the set are changed at the same index, which keeps them in step.
    // RefreshFilterList would do so too but would move the selection to the first filter.
    m_filterList->SetString(index, dialog.GetFilter());
    m_currentFileSet->m_filters[index] = dialog.GetFilter();
    RefreshFileList();
}

void qmFileSetsPanel::OnDeleteFilter(wxCommandEvent& /*event*/)
{
    const int index = m_filterList->GetSelection();
    if (!m_currentFileSet || index < 0 || size_t(index) >= m_currentFileSet->m_filters.size())
        return;
    // The same index is removed from both sides, so the later filters move up together and the
    // positions keep matching.
    m_filterList->Delete(index);
    m_currentFileSet->m_filters.RemoveAt(index);
    RefreshFileList();
}

// Writes the paths into a zip archive and returns whether that worked. It also records which files
// were left out, for LeftOutFilesNote, and sets problem, when given, to a text that can be
// appended to a message as it is.
bool qmFileSetsPanel::WriteArchive(const wxString& archivePath, const wxArrayString& paths, const wxString& root,
                                   wxString* problem)
{
    wxBusyCursor busy;
    cnZipFileMaker maker;
    // The index entry records the root, from which the archive viewer can tell where the files
    // came from. It is set before the archive is written.
    maker.SetIndex(cnZipFileMaker::INDEX_ENTRY_NAME, qmFileSet::MakeArchiveIndexText(root));
    // The progress range is the number of paths, but at least 1, so that an empty list does not
    // give a range of zero.
    wxProgressDialog progress(_("Create Archive"), wxString::Format(_("Writing %s..."), archivePath),
                              int(wxMax(paths.size(), size_t(1))), MessageParent(),
                              wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    const bool written = maker.CreateBackupArchive(archivePath, root, paths, &progress);
    // Replaced on each run, and emptied after a failure, so that a later message does not name
    // files from an earlier archive.
    m_leftOutFiles = written ? maker.GetLeftOutFiles() : wxArrayString();
    if (problem)
    {
        // The blank line at the front sets the reason off from the caller's sentence. An
        // unreadable source file is named before a write problem; when the maker reports neither,
        // the text stays empty and the caller's sentence stands alone.
        problem->clear();
        if (!maker.GetFailedFile().empty())
            *problem = wxT("\n\n") + wxString::Format(_("This file could not be read to the end: %s"), maker.GetFailedFile());
        else if (!maker.GetWriteProblem().empty())
            *problem = wxT("\n\n") + wxString::Format(_("The archive could not be written: %s"), maker.GetWriteProblem());
    }
    return written;
}

void qmFileSetsPanel::ShowArchiveViewer(const wxString& archivePath)
{
    // Built in two steps, as the path has to be set before Create. The viewer is modal, so it can
    // live on the stack: ShowModal returns before it goes out of scope.
    qmArchiveViewerDialog viewer;
    viewer.SetArchivePath(archivePath);
    viewer.Create(MessageParent(), qmArchiveViewerDialog::ID_ARCHIVE_VIEWER_DIALOG, _("Archive Viewer"),
                  wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    viewer.ShowModal();
}

// Gathers what the archive and copy commands need: the paths of the current set and the root
// common to them. False, without a message, when there is no set or it finds nothing. With recurse
// off, a folder may come as one path, which OnCopySet copies as a whole. It also fills the lists
// behind the links and folders notes.
bool qmFileSetsPanel::GetCurrentSetFiles(wxArrayString& paths, wxString& root, bool recurse)
{
    // The notes describe one run, so what an earlier one left out is dropped first. WriteArchive
    // fills m_leftOutFiles later.
    m_leftOutLinks.clear();
    m_leftOutFiles.clear();
    if (!m_currentFileSet)
        return false;
    m_currentFileSet->GetFiles(paths, recurse, &m_leftOutLinks);
    // Worked out only for a recursive run, as its note speaks of subfolders missing from an
    // archive; otherwise the list is left empty.
    m_foldersNotEntered.clear();
    if (recurse)
        m_currentFileSet->GetFoldersNotEntered(paths, m_foldersNotEntered);
    if (paths.empty())
        return false;
    // Comes after the test for an empty list, so a root is asked for only when there are paths to
    // share one.
    qmFileSet::GetCommonRoot(root, paths);
    return true;
}

// Names the folder links that GetCurrentSetFiles left out. Like the other two notes it begins with
// a blank line and is empty when there is nothing to tell, so the callers append all three without
// testing them.
wxString qmFileSetsPanel::LeftOutLinksNote() const
{
    if (m_leftOutLinks.empty())
        return wxString();
    wxString note = wxT("\n\n");
    note << _("These links to folders were left out; the folders they lead to are kept under their own names "
              "where the set reaches them:");
    for (const wxString& link : m_leftOutLinks)
        note << wxT("\n") << link;
    return note;
}

// Explains why subfolders are missing and which filters would take them, so the user can change
// the set. Its list comes from GetCurrentSetFiles.
wxString qmFileSetsPanel::FoldersNotEnteredNote() const
{
    if (m_foldersNotEntered.empty())
        return wxString();
    wxString note = wxT("\n\n");
    note << _("The subfolders of these folders are not in the archive, as the set's filters take only the "
              "files directly in them (a filter such as /home/me/Documents/*.* or the folder alone takes "
              "its subfolders too):");
    for (const wxString& folder : m_foldersNotEntered)
        note << wxT("\n") << folder;
    return note;
}

// Lists files skipped in an archive that was otherwise written. WriteArchive has to run first, as
// it fills the list.
wxString qmFileSetsPanel::LeftOutFilesNote() const
{
    if (m_leftOutFiles.empty())
        return wxString();
    wxString note = wxT("\n\n");
    note << _("These files could not be read and are not in the archive:");
    for (const wxString& file : m_leftOutFiles)
        note << wxT("\n") << file;
    return note;
}

// A warning when files or subfolders are missing from the archive. Links left out do not count, as
// the folders behind them are kept under their own names where the set reaches them.
long qmFileSetsPanel::FinishedArchiveIcon() const
{
    return m_leftOutFiles.empty() && m_foldersNotEntered.empty() ? wxICON_INFORMATION : wxICON_WARNING;
}

// Writes the set to its stored destination, or to a path asked for when it has none, and offers to
// open the result in the viewer. The name is settled in a fixed order, anchored, then dated, then
// checked for an existing file, so that the question is about the file that will really be
// written.
void qmFileSetsPanel::OnBackUp(wxCommandEvent& /*event*/)
{
    wxArrayString paths;
    wxString root;
    if (!GetCurrentSetFiles(paths, root, true))
        return;
    wxString archive = m_currentFileSet->m_destination;
    if (archive.empty())
    {
        // The chooser does not ask about overwriting, as the date may still change the name; the
        // test further down does that with the final one.
        wxChosenPathFileDialog dialog(this, _("Archive Filename"), qmChooserStartFolder(root), wxEmptyString,
                                      _("Archive file (*.zip)|*.zip|All files (*.*)|*.*"), wxFD_SAVE);
        if (dialog.ShowModal() != wxID_OK || dialog.GetChosenPath().empty())
            return;
        // The extension is taken from the filter picked in the chooser.
        archive = qmAddDefaultExtension(dialog.GetChosenPath(),
                                        qmFilterExtension(dialog.GetWildcard(), dialog.GetFilterIndex()));
    }
    // Applies to a stored destination as well as a chosen one, since a set may hold a bare file
    // name.
    archive = FileSetsPanelAnchorPath(archive);
    if (m_currentFileSet->m_addDate)
        archive = MakeDatedArchivePath(archive, wxDateTime::Now());
    // The question depends on the set's own option. With the option off an existing archive is
    // written over without asking; with it on, any answer but Yes ends the backup.
    if (m_currentFileSet->m_overwritePrompt && wxFileExists(archive) &&
        wxMessageBox(wxString::Format(_("Overwrite existing file %s?"), archive), _("Backup"), wxYES_NO | wxICON_QUESTION,
                     this) != wxYES)
        return;
    wxString problem;
    if (!WriteArchive(archive, paths, root, &problem))
    {
        wxMessageBox(wxString::Format(_("Sorry, could not create backup %s."), archive) + problem, _("Create Archive"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // OK opens the archive in the viewer and Cancel only closes the message; the backup is
    // complete in both cases.
    if (wxMessageBox(wxString::Format(_("Successfully created backup %s. Press OK to view the archive."), archive) +
                         LeftOutFilesNote() + LeftOutLinksNote() + FoldersNotEnteredNote(),
                     _("Create Archive"), wxOK | wxCANCEL | FinishedArchiveIcon(), this) == wxOK)
        ShowArchiveViewer(archive);
}

// Unlike Back Up, asks for the file every time and ignores the set's destination, date and
// overwrite options. The viewer is not offered afterwards.
void qmFileSetsPanel::OnMakeArchive(wxCommandEvent& /*event*/)
{
    wxArrayString paths;
    wxString root;
    if (!GetCurrentSetFiles(paths, root, true))
        return;
    // The path gets no date here, so the chooser itself may ask about overwriting.
    wxChosenPathFileDialog dialog(this, _("Archive Filename"), qmChooserStartFolder(root), wxEmptyString,
                                  _("Archive file (*.zip)|*.zip|All files (*.*)|*.*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK || dialog.GetChosenPath().empty())
        return;
    // Settles the final path from the chooser's answer; an empty result ends the command as a
    // cancel does.
    const wxString chosen = qmSaveChooserPath(dialog, dialog.GetChosenPath());
    if (chosen.empty())
        return;
    const wxString archive = FileSetsPanelAnchorPath(chosen);
    wxString problem;
    if (WriteArchive(archive, paths, root, &problem))
        wxMessageBox(wxString::Format(_("Successfully created archive %s."), archive) + LeftOutFilesNote() +
                         LeftOutLinksNote() + FoldersNotEnteredNote(),
                     _("Create Archive"), wxOK | FinishedArchiveIcon(), this);
    else
        wxMessageBox(wxString::Format(_("Sorry, could not create archive %s."), archive) + problem,
                     _("Create Archive"), wxOK | wxICON_EXCLAMATION, this);
}

// Copies the set's files and folders below a chosen folder, keeping their places relative to the
// common root. A failure on one path does not stop the rest; it is noted and the loop goes on.
// Files already there are overwritten without a question.
void qmFileSetsPanel::OnCopySet(wxCommandEvent& /*event*/)
{
    wxArrayString paths;
    wxString root;
    // Without recursion, so folders can be copied as whole trees below instead of file by file.
    if (!GetCurrentSetFiles(paths, root, false))
        return;
    const wxString target = qmFileSetsChooseFolder(this, _("Destination Folder."), wxEmptyString);
    if (target.empty())
        return;
    // A copy into a folder it copies would copy its own copy.
    for (const wxString& path : paths)
        if (wxDirExists(path) && FileSetsPanelIsInside(target, path))
        {
            wxMessageBox(wxString::Format(_("Sorry, cannot copy %s into a folder inside it."), path), _("File Copy"),
                         wxOK | wxICON_EXCLAMATION, this);
            return;
        }
    wxBusyCursor busy;
    // Each file that could not be copied is named, in one box once the copying has stopped.
    qmWriterMessageBatch failures;
    wxProgressDialog progress(_("File Copy"), wxString::Format(_("Copying to %s..."), target), int(paths.size()),
                              MessageParent(), wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    // Turns false on a cancel or any failure and stays so, which holds back the success message at
    // the end.
    bool ok = true;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const wxString& path = paths[i];
        // False means the user pressed Cancel. The loop stops there, and what has been copied so
        // far stays in place.
        if (!progress.Update(int(i), wxString::Format(_("Copying %s..."), path)))
        {
            ok = false;
            break;
        }
        // The root itself (a folder that is the set's only place) goes into the chosen folder as it is.
        const wxString relative = path == root ? wxString() : cnZipFileMaker::MakeEntryName(path, root);
        // With target /mnt/copy, a relative part a/plan.qms gives /mnt/copy/a/plan.qms; an empty
        // one gives the target itself.
        const wxString destination = relative.empty() ? target : AppendPathComponent(target, relative);
        // What was not copied is named with why, once, in the box shown when the copying has stopped;
        // a failed folder is not tried further, so it is not named twice.
        auto notCopied = [&](const wxString& why) {
            qmTellWriterError(wxString::Format(_("%s was not copied. %s."), path, why));
            ok = false;
        };
        if (wxDirExists(path))
        {
            // Once the folder cannot be made, copying its tree is skipped, as every file in it
            // would fail for the same reason.
            if (!wxMakeFolderPath(destination))
            {
                notCopied(FileSetsFolderFailure(destination));
                continue;
            }
            wxString error;
            if (!wxCopyFolderTree(path, destination, &error))
                notCopied(error);
            continue;
        }
        // A file may lie several levels below the root, so the folders above it are made first;
        // wxCopyFile does not make them.
        const wxString folder = wxPathOnly(destination);
        if (!wxMakeFolderPath(folder))
        {
            notCopied(FileSetsFolderFailure(folder));
            continue;
        }
        // Tested before the copy, which opens its destination for writing: a file copied onto
        // itself would lose its contents.
        if (qmFileSetsSameFile(path, destination))
            notCopied(_("It is the very file it would be copied to"));
        else if (!wxCopyFile(path, destination, true))
            notCopied(wxString::Format(_("It could not be written to %s"), destination));
    }
    // Hidden before the result is shown, so the progress window does not stand in front of the
    // message.
    progress.Hide();
    if (ok)
        wxMessageBox(wxString::Format(_("Successfully copied files to %s."), target), _("File Copy"),
                     wxOK | wxICON_INFORMATION, this);
}

void qmFileSetsPanel::OnRestoreFromArchive(wxCommandEvent& /*event*/)
{
    // An empty path opens the viewer without an archive; the user picks one there.
    ShowArchiveViewer(wxEmptyString);
}

// Sorts the file list by the clicked column, in rising order. Each row gets its present number as
// item data, and texts holds the column's text under that number, which FileSetsPanelCompareRows
// looks up. With rows "b" and "a", the data are 0 and 1, texts[0] sorts after texts[1], and the
// rows change places.
void qmFileSetsPanel::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    if (!m_currentFileSet || column < 0 || column > 2)
        return;
    std::vector<wxString> texts;
    for (long row = 0; row < m_fileList->GetItemCount(); ++row)
    {
        // Renewed on each click, because after a sort the old numbers no longer match the rows and
        // would point to the wrong texts.
        m_fileList->SetItemData(row, row);
        texts.push_back(m_fileList->GetItemText(row, column));
    }
    // The vector is local and passed by address; that holds because SortItems finishes before it
    // returns.
    m_fileList->SortItems(&FileSetsPanelCompareRows, reinterpret_cast<wxIntPtr>(&texts));
}

void qmFileSetsPanel::OnRefresh(wxCommandEvent& /*event*/)
{
    RefreshFileList();
}

// Chooses how to open the selected path by its extension, compared in small letters. Projects go
// to the project manager, the program's other documents to the application services, web pages to
// the HTML viewer and the rest to LaunchFile. The test for programs has to stay ahead of those
// last two.
void qmFileSetsPanel::OnOpenFile(wxCommandEvent& /*event*/)
{
    const wxString path = GetSelectedFilePath();
    if (path.empty())
        return;
    wxString name, type, folder;
    FileSetsPanelSplitRow(path, name, type, folder);
    const wxString extension = type.Lower();
    if (extension == wxT("qms"))
    {
        pmProjectManager* manager = pmProjectManager::GetProjectManager();
        // A project that is already open is not opened again, and the command then does nothing.
        if (manager && !manager->IsProjectOpen(path))
            manager->OpenProject(path, true);
        return;
    }
    if (extension == wxT("qmn") || extension == wxT("qmj") || extension == wxT("pvk") || extension == wxT("qmp"))
    {
        qmApplicationServices* services = qmFindApplicationServices();
        // Missing services and a failed opening are told to the user in the same way.
        if (!services || !services->OpenOwnDocument(path))
            wxMessageBox(wxString::Format(_("Sorry, %s could not be opened."), path), _("Open File"),
                         wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // A set's files come from anywhere, restored archives included: documents never start programs.
    if (qmFileSetsIsProgramFile(path))
    {
        wxMessageBox(wxString::Format(_("Sorry, %s is a program; programs are not started from a file set."), path),
                     _("Open File"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (extension == wxT("htm") || extension == wxT("html"))
        ViewHtmlFile(path, this);
    else
        LaunchFile(path, this);
}

// Copies the selected file, or a whole folder, to a place the user picks. For a project or
// document file the data folder beside it can be taken along. A path that is no longer on disk
// does nothing.
void qmFileSetsPanel::OnCopyFile(wxCommandEvent& /*event*/)
{
    const wxString path = GetSelectedFilePath();
    if (path.empty())
        return;
    if (wxFileExists(path))
    {
        wxString folder, name, extension;
        wxFileName::SplitPath(path, &folder, &name, &extension);
        // Small letters, so that PLAN.QMS is also recognised by the test for the types that have a
        // data folder.
        extension.MakeLower();
        wxString wildcard;
        // For qms the wildcard becomes "qms files (*.qms)|*.qms|", followed by the entry for all
        // files. A file without an extension gets that last entry only.
        if (!extension.empty())
            wildcard = extension + wxT(" files (*.") + extension + wxT(")|*.") + extension + wxT("|");
        wildcard += _("All files (*.*)|*.*");
        wxChosenPathFileDialog dialog(this, _("Destination File"), qmChooserStartFolder(folder),
                                      wxFileNameFromPath(path), wildcard,
                                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK || dialog.GetChosenPath().empty())
            return;
        const wxString destination = qmSaveChooserPath(dialog, dialog.GetChosenPath());
        if (destination.empty())
            return;
        // Another spelling of the same file, or a link to it, would be emptied by the copy.
        if (destination == path || qmFileSetsSameFile(path, destination))
        {
            wxMessageBox(_("Source and destination files must be different."), _("Copy File"), wxOK | wxICON_INFORMATION,
                         this);
            return;
        }
        if (!wxCopyFile(path, destination, true))
        {
            wxMessageBox(_("Sorry, copy was not successful."), _("Copy File"), wxOK | wxICON_INFORMATION, this);
            return;
        }
        // Only these three types can have a data folder; for the others the copy is finished here.
        if (extension != wxT("qms") && extension != wxT("qmn") && extension != wxT("qmj"))
            return;
        // The data folder has the file's own name with .dat: beside /h/plan.qms it is /h/plan.dat.
        // For a copy named /k/new.qms it becomes /k/new.dat, so the copied pair still matches.
        const wxString sourceData = AppendPathComponent(folder, name + wxT(".dat"));
        wxString destinationData = destination;
        RemoveFileExtension(destinationData);
        destinationData += wxT(".dat");
        // The question comes only when the folder exists. A refusal leaves the copied file without
        // its data.
        if (!wxDirExists(sourceData) ||
            wxMessageBox(_("Copy corresponding .dat folder too?"), _("Data folder detected"), wxYES_NO | wxICON_QUESTION,
                         this) != wxYES)
            return;
        wxString error;
        if (!wxCopyFolderTree(sourceData, destinationData, &error))
            wxMessageBox(wxString::Format(_("Sorry, copy was not successful. %s."), error), _("Copy File"),
                         wxOK | wxICON_INFORMATION, this);
        return;
    }
    if (!wxDirExists(path))
        return;
    const wxString target = qmFileSetsChooseFolder(this, _("Destination Folder."), wxEmptyString);
    if (target.empty())
        return;
    // The folder keeps its name below the target: /h/plan.dat copied to /k becomes /k/plan.dat.
    const wxString destination = AppendPathComponent(target, wxFileNameFromPath(path));
    wxString error;
    // Also catches the choice of the folder's own parent, as the destination is then the folder
    // itself.
    if (FileSetsPanelIsInside(destination, path))
        error = wxString::Format(_("%s cannot be copied into a folder inside it"), path);
    else if (!wxCopyFolderTree(path, destination, &error) && error.empty())
        error = path;
    // error is empty only after a copy that worked: a failure without a text of its own was given
    // the path above, so it is still reported.
    if (!error.empty())
        wxMessageBox(wxString::Format(_("Sorry, copy was not successful. %s."), error), _("Copy File"),
                     wxOK | wxICON_INFORMATION, this);
}

// Renames a file within its own folder; a selected folder is left alone. Each refused name ends
// the command with a message, and the row changes only after the file has been renamed.
void qmFileSetsPanel::OnRenameFile(wxCommandEvent& /*event*/)
{
    const wxString path = GetSelectedFilePath();
    if (path.empty() || !wxFileExists(path))
        return;
    const wxString oldName = wxFileNameFromPath(path);
    wxTextEntryDialog dialog(this, _("New name"), _("Rename File"), oldName, wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString newName = dialog.GetValue();
    // An unchanged name ends here; further on it would be reported as taken, by the file itself.
    if (newName == oldName)
        return;
    // The name is joined to the file's own folder: a path in it would move the file elsewhere.
    if (newName.empty() || newName == wxT(".") || newName == wxT("..") || newName.Contains(wxT("/")))
    {
        wxMessageBox(_("Sorry, a file name cannot be empty, \".\" or \"..\", or contain \"/\"."), _("Rename File"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const wxString target = AppendPathComponent(wxPathOnly(path), newName);
    // Looks for a folder as well as a file, so the message fits either. The rename below is also
    // told not to overwrite, in case a file appears in between.
    if (wxFileExists(target) || wxDirExists(target))
    {
        wxMessageBox(_("Sorry, a file with this name already exists."), _("Rename File"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    if (!wxRenameFile(path, target, false))
    {
        wxMessageBox(_("Sorry, this file could not be renamed."), _("Rename File"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The row is changed in place, which spares a new search of the disk. GetSelectedFilePath
    // reads this text, so the next command already uses the new name.
    const long row = m_fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0)
        m_fileList->SetItemText(row, newName);
}

// Deletes the selected file for good after a question; folders are not deleted here. The path is
// named in the question, as several rows may be selected and only the first is meant.
void qmFileSetsPanel::OnDeleteFile(wxCommandEvent& /*event*/)
{
    const wxString path = GetSelectedFilePath();
    if (path.empty() || !wxFileExists(path))
        return;
    if (wxMessageBox(wxString::Format(_("Are you sure you want to delete %s?"), path), _("Delete File"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (!wxRemoveFile(path))
    {
        wxMessageBox(_("Sorry, this file could not be deleted."), _("Delete File"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Only a file that is really gone loses its row, and the rest of the list is left as it was,
    // order included.
    const long row = m_fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0)
        m_fileList->DeleteItem(row);
}

void qmFileSetsPanel::OnUpdateNeedsSet(wxUpdateUIEvent& event)
{
    // Asked again whenever wxWidgets updates the controls, so the buttons follow m_currentFileSet
    // without being told of a change.
    event.Enable(m_currentFileSet != nullptr);
}

void qmFileSetsPanel::OnUpdateNeedsFilter(wxUpdateUIEvent& event)
{
    // The set is tested first, and a filter must be selected as well, which matches what Edit
    // Filter and Delete Filter check for themselves.
    event.Enable(m_currentFileSet != nullptr && m_filterList->GetSelection() != wxNOT_FOUND);
}

void qmFileSetsPanel::OnUpdateNeedsFile(wxUpdateUIEvent& event)
{
    // Asked of the rows themselves: the list's own count of selected rows still counts a selected row that
    // Delete File has taken away, and the buttons then stayed live with nothing selected.
    event.Enable(m_currentFileSet != nullptr &&
                 m_fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != -1);
}
