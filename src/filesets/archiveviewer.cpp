/*
 * Shows what a zip archive holds in a dialog, and lets the user inspect, open or extract its
 * entries. LoadArchive lists the archive through qmListArchiveStream and fills the list control,
 * where each row carries its entry's index into m_entryNames as item data; the handlers go from a
 * row back to its entry through that index, so sorting does not disturb them. Text moves between
 * controls and members through validators, so a handler that reloads the archive first transfers
 * the controls into the members. Each later operation opens the archive file afresh by its path.
 * The folder for viewed files is shared by the whole program, and past destinations are kept in
 * the settings.
 */
#include "filesets/archiveviewer.h"
#include "foundation/ui/plainlabelvalidator.h"
#include "foundation/files/paths.h"
#include "foundation/files/streamcopy.h"
#include "toolhost/windowhelpers.h"

#include "dialogs/messagedialogex.h"
#include "filesets/filesetsui.h"
#include "images/chosenpathfiledialog.h"
#include "filesets/zipfilemaker.h"
#include "foundation/encodings/accents.h"
#include "foundation/files/configfile.h"
#include "foundation/files/workfolder.h"
#include "toolhost/fileopening.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/generic/msgdlgg.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/valgen.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace
{
const int kArchiveViewerHelpTopic = 1058;
// An index is a few lines; anything much larger is not one this program wrote.
const size_t kArchiveIndexMaxBytes = 1024 * 1024;
// The width the date and root labels keep; they show nothing until an archive has been read.
const wxString kArchiveViewerPlaceholder = wxT("XXXXXXXXXXXXXXXXXXX");

// A label as wide as the placeholder, empty: the layout has room for what a read archive puts there.
wxStaticText* ArchiveViewerMakeListingLabel(wxWindow* parent, int id)
{
    // The label is measured while it still holds the placeholder, since an empty label would have
    // next to no width. The -1 leaves the height to the toolkit.
    auto* label = new wxStaticText(parent, id, kArchiveViewerPlaceholder);
    label->SetMinSize(wxSize(label->GetBestSize().x, -1));
    label->SetLabel(wxEmptyString);
    return label;
}

// Made by qmArchiveViewFolder at the first use and kept beyond the dialog's life, because a viewed
// file may still be open in another program. qmDiscardArchiveViewFolder lets it go.
std::unique_ptr<qmReportWorkFolder> g_archiveViewFolder;

// The index's root from its bytes; empty when the index is damaged or has no root.
wxString ArchiveViewerReadIndexRoot(wxZipInputStream& zip, const wxZipEntry& entry)
{
    // The entry must be the one the zip stream has open. A negative size means the archive does
    // not tell it, and such an index is not read.
    if (entry.GetSize() < 0 || size_t(entry.GetSize()) > kArchiveIndexMaxBytes)
        return wxString();
    std::string bytes;
    // The read has its own cap, because the size tested above is only what the entry states about
    // itself.
    if (wxReadStreamToEnd(zip, kArchiveIndexMaxBytes, bytes) != qmStreamReadEnd::Whole)
        return wxString();
    wxMemoryInputStream in(bytes.data(), bytes.size());
    std::unique_ptr<wxFileConfig> config = qmReadConfigStream(in, cnZipFileMaker::INDEX_ENTRY_NAME);
    if (!config)
        return wxString();
    // wxFileConfig by default replaces text such as $HOME in the values it reads, which would
    // alter a root path that contains a dollar sign.
    config->SetExpandEnvVars(false);
    wxString root;
    config->Read(wxT("Index/RootPath"), &root);
    return root;
}

// The type in lower case, for comparing with literals. It works on the last part of the name only
// and also for folders: "Work/Diary.DAT" gives "dat".
wxString ArchiveViewerLeafExtension(const wxString& entryName)
{
    wxString name, type, folder;
    qmSplitArchiveEntryName(entryName, name, type, folder);
    return type.Lower();
}

// What CompareItems needs besides the two items. It travels through SortItems as an integer and
// lives on the stack of OnColumnClick, which is enough because the sort is finished when SortItems
// returns.
struct ArchiveViewerSortData
{
    const qmArchiveViewerDialog* dialog;
    int column;
};

wxString ArchiveViewerColumnText(const wxString& entryName, int column)
{
    wxString name, type, folder;
    qmSplitArchiveEntryName(entryName, name, type, folder);
    // The numbers follow the order in which CreateControls inserts the columns: name, type, path.
    return column == 0 ? name : column == 1 ? type : folder;
}

// Whether the entry was stored as a program: the execute bits of an entry made on Unix.
bool ArchiveViewerEntryIsExecutable(const wxString& archivePath, const wxString& entryName)
{
    wxFFileInputStream in(archivePath);
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in, wxConvUTF8);
    cnZipFileMaker maker;
    std::unique_ptr<wxZipEntry> entry(maker.FindEntry(zip, entryName));
    // 0111 covers the execute bits of owner, group and others, and one of them is enough: mode
    // 0755 counts, 0644 does not. Folders are left out because on Unix the same bits mean that a
    // folder may be entered.
    return entry && entry->GetSystemMadeBy() == wxZIP_SYSTEM_UNIX && (entry->GetMode() & 0111) != 0 &&
           !entry->IsDir();
}
}

// Reads the entries in sequence and fills entryNames and isFolder in step, so that one index
// serves both. The index entry is kept out of them and reported through hasIndex and rootPath
// instead. On failure the listing is left empty.
bool qmListArchiveStream(wxInputStream& in, qmArchiveListing& listing)
{
    listing = qmArchiveListing();
    // Silences the toolkit's own log messages for the rest of the function; callers report a
    // failure from the result.
    wxLogNull quiet;
    wxZipInputStream zip(in, wxConvUTF8);
    if (!zip.IsOk())
        return false;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
    {
        const wxString name = entry->GetInternalName();
        if (name == cnZipFileMaker::INDEX_ENTRY_NAME)
        {
            // Set before the index is read, so an archive whose index is damaged still counts as
            // having one, with an empty root.
            listing.hasIndex = true;
            if (zip.OpenEntry(*entry))
                listing.rootPath = ArchiveViewerReadIndexRoot(zip, *entry);
            continue;
        }
        listing.entryNames.Add(name);
        listing.isFolder.push_back(entry->IsDir());
    }
    // GetNextEntry returns null both at the end of the archive and on an error, and only the
    // stream's state tells them apart. After a read error the entries gathered so far are dropped,
    // so that a partial list is not taken for the whole.
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
    {
        listing = qmArchiveListing();
        return false;
    }
    return true;
}

// Splits at the last slash and takes the type from the last dot of the name: "docs/a/notes.txt"
// gives name "notes.txt", type "TXT" and folder "docs/a". The name keeps its extension. Without a
// slash the folder is empty, and without a dot the type is.
void qmSplitArchiveEntryName(const wxString& entryName, wxString& name, wxString& type, wxString& folder)
{
    wxString path = entryName;
    // Slashes at the end would leave the name empty: "docs/" has to give the name "docs". The
    // length test keeps a lone "/" from being emptied.
    while (path.length() > 1 && path.EndsWith(wxT("/")))
        path.RemoveLast();
    const size_t separator = path.find_last_of(wxT('/'));
    if (separator == wxString::npos)
    {
        name = path;
        folder.clear();
    }
    else
    {
        name = path.Mid(separator + 1);
        folder = path.Left(separator);
    }
    const size_t dot = name.find_last_of(wxT('.'));
    type = dot == wxString::npos ? wxString() : name.Mid(dot + 1).Upper();
}

// Appends the text unless it is empty or already listed in any mix of upper and lower case. True
// only when an entry was added.
bool qmAddArchiveChoice(wxComboBox* combo, const wxString& text)
{
    if (text.empty())
        return false;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        if (combo->GetString(i).IsSameAs(text, false))
            return false;
    combo->Append(text);
    return true;
}

wxString qmArchiveViewFolder()
{
    // A folder that could not be made is tried again at the next call, so one failure does not
    // last for the whole run. The result is empty while there is none, and OnViewFile then stops.
    if (!g_archiveViewFolder || !g_archiveViewFolder->IsOk())
        g_archiveViewFolder = std::make_unique<qmReportWorkFolder>(wxT("quillmere-archive-view"));
    return g_archiveViewFolder->IsOk() ? g_archiveViewFolder->GetPath() : wxString();
}

void qmDiscardArchiveViewFolder()
{
    g_archiveViewFolder.reset();
}

wxIMPLEMENT_DYNAMIC_CLASS(qmArchiveViewerDialog, wxDialog);

// The Close button has the id wxID_CANCEL and is routed to OnClose, so that leaving the dialog by
// it saves the destination history. The update handlers run as the toolkit polls them and keep the
// buttons in step with the selection and the destination.
wxBEGIN_EVENT_TABLE(qmArchiveViewerDialog, wxDialog)
    EVT_BUTTON(ID_ARCHIVE_BROWSE, qmArchiveViewerDialog::OnBrowseArchive)
    EVT_TEXT_ENTER(ID_ARCHIVE_PATH, qmArchiveViewerDialog::OnArchivePathEntered)
    EVT_LIST_COL_CLICK(ID_ARCHIVE_FILES, qmArchiveViewerDialog::OnColumnClick)
    EVT_LIST_ITEM_ACTIVATED(ID_ARCHIVE_FILES, qmArchiveViewerDialog::OnItemActivated)
    EVT_BUTTON(ID_ARCHIVE_ABOUT_FILE, qmArchiveViewerDialog::OnAboutFile)
    EVT_UPDATE_UI(ID_ARCHIVE_ABOUT_FILE, qmArchiveViewerDialog::OnUpdateAboutFile)
    EVT_BUTTON(ID_ARCHIVE_VIEW_FILE, qmArchiveViewerDialog::OnViewFile)
    EVT_UPDATE_UI(ID_ARCHIVE_VIEW_FILE, qmArchiveViewerDialog::OnUpdateViewFile)
    EVT_BUTTON(ID_ARCHIVE_BROWSE_DESTINATION, qmArchiveViewerDialog::OnBrowseDestination)
    EVT_BUTTON(ID_ARCHIVE_EXTRACT, qmArchiveViewerDialog::OnExtract)
    EVT_UPDATE_UI(ID_ARCHIVE_EXTRACT, qmArchiveViewerDialog::OnUpdateExtract)
    EVT_BUTTON(wxID_CANCEL, qmArchiveViewerDialog::OnClose)
    EVT_BUTTON(wxID_HELP, qmArchiveViewerDialog::OnHelp)
wxEND_EVENT_TABLE()

qmArchiveViewerDialog::qmArchiveViewerDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool qmArchiveViewerDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    // Set before the window is created, as the context help style requires. Blocking events keeps
    // the dialog's command events from travelling on to the parent's handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    // The controls must exist before the help is attached to them and before the sizer can measure
    // them. Fit then sets the first size, SetSizeHints makes it the minimum, and only the final
    // size can be centred.
    CreateControls();
    qmFileSetsAddContextHelp(this);
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre();
    return true;
}

// Builds the layout, binds the fields to the members and loads the archive if a path was set
// beforehand. Loading has to wait until the end, since LoadArchive uses the list and the
// destination box and measures the finished layout.
void qmArchiveViewerDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);

    // Two columns, labels and fields; the second takes up the extra width when the dialog grows.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    column->Add(grid, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Archive:")), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* archiveRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(archiveRow, 1, wxEXPAND);
    // Enter in the path loads the archive typed; without this the dialog took Enter as its Close.
    auto* archiveCtrl = new wxTextCtrl(this, ID_ARCHIVE_PATH, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       wxTE_PROCESS_ENTER);
    qmSetControlHelp(archiveCtrl, _("The archive file name."));
    archiveRow->Add(archiveCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_ARCHIVE_BROWSE, _("&Browse..."));
    qmSetControlHelp(browse, _("Click to choose an archive."));
    archiveRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("&Created:")), 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* dateCtrl = ArchiveViewerMakeListingLabel(this, ID_ARCHIVE_DATE);
    qmSetControlHelp(dateCtrl, _("The date the archive was created or modified."));
    grid->Add(dateCtrl, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Original &root:")), 0,
              wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* rootCtrl = ArchiveViewerMakeListingLabel(this, ID_ARCHIVE_ROOT);
    qmSetControlHelp(rootCtrl, _("The path the archive was created in."));
    grid->Add(rootCtrl, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Files:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(listRow, 1, wxEXPAND);
    m_listCtrl = new wxListCtrl(this, ID_ARCHIVE_FILES, wxDefaultPosition, wxSize(500, 170),
                                wxLC_REPORT | wxSUNKEN_BORDER);
    qmSetControlHelp(m_listCtrl, _("Shows the files in the current archive."));
    m_listCtrl->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 150);
    m_listCtrl->InsertColumn(1, _("Type"), wxLIST_FORMAT_LEFT, 50);
    m_listCtrl->InsertColumn(2, _("Path"), wxLIST_FORMAT_LEFT, 400);
    listRow->Add(m_listCtrl, 1, wxEXPAND | wxALL, 5);
    auto* fileButtons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(fileButtons, 0, wxALIGN_TOP);
    auto* about = new wxButton(this, ID_ARCHIVE_ABOUT_FILE, _("About &File"));
    qmSetControlHelp(about, _("Click to show information about the selected file."));
    fileButtons->Add(about, 0, wxEXPAND | wxALL, 5);
    auto* view = new wxButton(this, ID_ARCHIVE_VIEW_FILE, _("&View File"));
    qmSetControlHelp(view, _("Click to view the selected file."));
    fileButtons->Add(view, 0, wxEXPAND | wxALL, 5);

    auto* destinationRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(destinationRow, 0, wxEXPAND);
    destinationRow->Add(new wxStaticText(this, wxID_STATIC, _("&Extract to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_destinationCtrl = new wxComboBox(this, ID_ARCHIVE_DESTINATION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                       0, nullptr, wxCB_DROPDOWN);
    qmSetControlHelp(m_destinationCtrl, _("The path the files will be extracted to."));
    destinationRow->Add(m_destinationCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browseDestination = new wxButton(this, ID_ARCHIVE_BROWSE_DESTINATION, _("&Browse..."));
    qmSetControlHelp(browseDestination, _("Click to browse for a path."));
    destinationRow->Add(browseDestination, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(bottomRow, 0, wxEXPAND);
    auto* extract = new wxButton(this, ID_ARCHIVE_EXTRACT, _("&Extract"));
    qmSetControlHelp(extract, _("Click to extract all or selected files."));
    bottomRow->Add(extract, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_selectionOnlyCtrl = new wxCheckBox(this, ID_ARCHIVE_SELECTION_ONLY, _("Extract &selection only"));
    m_selectionOnlyCtrl->SetValue(false);
    qmSetControlHelp(m_selectionOnlyCtrl, _("Check to extract selected files only."));
    bottomRow->Add(m_selectionOnlyCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottomRow->AddStretchSpacer();
    auto* close = new wxButton(this, wxID_CANCEL, _("Close"));
    close->SetDefault();
    qmSetControlHelp(close, _("Click to close this window."));
    bottomRow->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmSetControlHelp(help, _("Click to get help on this window."));
    bottomRow->Add(help, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The validators keep pointers to the members, so each transfer reads or writes these members
    // directly. LoadArchive relies on that to show new values.
    archiveCtrl->SetValidator(wxGenericValidator(&m_archivePath));
    // The date and root labels are bound at the first listing (LoadArchive): the dialog's first transfer
    // at showing would otherwise blank their placeholder before any archive was read.
    m_destinationCtrl->SetValidator(wxGenericValidator(&m_destination));
    m_selectionOnlyCtrl->SetValidator(wxGenericValidator(&m_selectionOnly));

    if (!m_archivePath.empty())
        LoadArchive();
    // Filled after the archive is loaded, so that the archive's own root stands first in the list
    // and a history entry equal to it is not added again.
    FillHistory();
}

// Replaces everything shown with the contents of m_archivePath. It ends by writing the members to
// the controls, so callers must first transfer what was typed or it is lost. A path with no file
// behind it gives an empty list and true; false means that a file is there but could not be read
// as an archive.
bool qmArchiveViewerDialog::LoadArchive()
{
    m_listCtrl->DeleteAllItems();
    m_entryNames.clear();
    m_entryIsFolder.clear();
    m_archiveRoot.clear();
    m_created.clear();

    qmArchiveListing listing;
    bool ok = true;
    if (wxFileExists(m_archivePath))
    {
        wxFFileInputStream in(m_archivePath);
        if (!in.IsOk())
            return false;
        ok = qmListArchiveStream(in, listing);
        // The date shown is the modification time of the archive file itself, not something stored
        // inside it.
        const time_t modified = wxFileModificationTime(m_archivePath);
        if (modified != time_t(-1))
            m_created = wxDateTime(modified).Format();
    }
    m_entryNames = listing.entryNames;
    m_entryIsFolder = listing.isFolder;
    m_archiveRoot = listing.rootPath;
    // Only an archive with a recorded root changes the destination; otherwise the one already
    // entered stays.
    if (!m_archiveRoot.empty())
    {
        qmAddArchiveChoice(m_destinationCtrl, m_archiveRoot);
        m_destination = m_archiveRoot;
    }
    // The order matters: the labels need their validators before the transfer can put text in
    // them, and they can be measured only once that text is there.
    BindListingLabels();
    TransferDataToWindow();
    FitListingLabels();

    for (size_t i = 0; i < m_entryNames.size(); ++i)
    {
        wxString name, type, folder;
        qmSplitArchiveEntryName(m_entryNames[i], name, type, folder);
        const long row = m_listCtrl->InsertItem(long(i), name);
        m_listCtrl->SetItem(row, 1, type);
        m_listCtrl->SetItem(row, 2, folder);
        // The link from row to entry. Rows move when the list is sorted, but the item data moves
        // with them, so it has to be used in place of the row number to find an entry.
        m_listCtrl->SetItemData(row, long(i));
    }
    return ok;
}

// Runs at each listing but binds only once, as a label that already has a validator is skipped.
// Later listings just change the two members the validators point to.
void qmArchiveViewerDialog::BindListingLabels()
{
    wxWindow* date = FindWindow(ID_ARCHIVE_DATE);
    wxWindow* root = FindWindow(ID_ARCHIVE_ROOT);
    if (date && !date->GetValidator())
        date->SetValidator(qmPlainLabelValidator(&m_created));
    if (root && !root->GetValidator())
        root->SetValidator(qmPlainLabelValidator(&m_archiveRoot));
}

void qmArchiveViewerDialog::FitListingLabels()
{
    // A label's minimum was the placeholder's width, which the layout keeps to: the first listing, made
    // before the dialog is fitted, had its root cut at that width. Each label takes the width of what it
    // shows now, never less than the placeholder's.
    for (const int id : {int(ID_ARCHIVE_DATE), int(ID_ARCHIVE_ROOT)})
    {
        auto* label = wxDynamicCast(FindWindow(id), wxStaticText);
        if (!label)
            continue;
        // The toolkit remembers the best size, so it is dropped here to have the new text
        // measured.
        label->InvalidateBestSize();
        const int placeholder = label->GetTextExtent(kArchiveViewerPlaceholder).x;
        // With a placeholder 150 wide, a root that needs 420 gets 420. If the next archive's root
        // needs only 90, the minimum falls back to 150.
        label->SetMinSize(wxSize(std::max(placeholder, label->GetBestSize().x), -1));
    }
    if (!GetSizer())
        return;
    // The dialog grows to hold them, within the screen; a size the writer gave it that is larger stays.
    wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    // The dialog may lie on no known display, and the first one is then used.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect workArea = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    // A very long root must not push the dialog past the screen: a fitting width of 2400 in a work
    // area of 1920 is cut to 1920.
    fitting.x = std::min(fitting.x, workArea.width);
    SetMinSize(fitting);
    const wxSize size = GetSize();
    // Each direction is compared by itself, so a dialog that is too narrow but taller than needed
    // is widened and keeps its height.
    if (size.x < fitting.x || size.y < fitting.y)
        SetSize(wxSize(std::max(size.x, fitting.x), std::max(size.y, fitting.y)));
    Layout();
}

// Adds saving the history to the normal transfer. Handlers that only want the controls' values
// call wxDialog::TransferDataFromWindow by its full name, which leaves the settings alone.
bool qmArchiveViewerDialog::TransferDataFromWindow()
{
    if (!wxDialog::TransferDataFromWindow())
        return false;
    SaveHistory();
    return true;
}

bool qmArchiveViewerDialog::ExtractFileFromArchive(const wxString& archivePath, const wxString& entryName,
                                                   const wxString& filePath)
{
    cnZipFileMaker maker;
    return maker.ExtractArchiveFileEntry(archivePath, entryName, filePath);
}

void qmArchiveViewerDialog::FillHistory()
{
    // In this mode the tokenizer skips empty pieces, so an empty setting or a doubled semicolon
    // adds nothing.
    wxStringTokenizer pieces(qmFileSetsReadString(wxT("Files/ArchivePathHistory")), wxT(";"), wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens())
        qmAddArchiveChoice(m_destinationCtrl, pieces.GetNextToken());
}

// Writes the box's entries in their order, joined by semicolons as FillHistory expects, and puts
// the current text last if it is not among them. With "/a" and "/b" listed and "/c" typed, the
// setting becomes "/a;/b;/c".
void qmArchiveViewerDialog::SaveHistory()
{
    wxString history;
    bool found = false;
    const wxString current = m_destinationCtrl->GetValue();
    for (unsigned i = 0; i < m_destinationCtrl->GetCount(); ++i)
    {
        const wxString choice = m_destinationCtrl->GetString(i);
        if (!history.empty())
            history += wxT(";");
        history += choice;
        // Ignores case like qmAddArchiveChoice, so the history and the box agree on what counts as
        // a duplicate.
        if (choice.IsSameAs(current, false))
            found = true;
    }
    if (!found && !current.empty())
    {
        if (!history.empty())
            history += wxT(";");
        history += current;
    }
    qmFileSetsWriteString(wxT("Files/ArchivePathHistory"), history);
}

// The index into m_entryNames of the first selected row, or -1 when nothing is selected. The range
// test keeps the result usable as an index without further checks.
long qmArchiveViewerDialog::FirstSelectedEntry() const
{
    const long row = m_listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0)
        return -1;
    const long index = long(m_listCtrl->GetItemData(row));
    return index >= 0 && size_t(index) < m_entryNames.size() ? index : -1;
}

// The list control passes the item data of two rows, not their positions, so both values are
// indexes into m_entryNames. Values outside the array compare as equal instead of being looked up.
int wxCALLBACK qmArchiveViewerDialog::CompareItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData)
{
    const auto* sort = reinterpret_cast<const ArchiveViewerSortData*>(sortData);
    const wxArrayString& names = sort->dialog->m_entryNames;
    if (data1 < 0 || data2 < 0 || size_t(data1) >= names.size() || size_t(data2) >= names.size())
        return 0;
    return ArchiveViewerColumnText(names[data1], sort->column)
        .CmpNoCase(ArchiveViewerColumnText(names[data2], sort->column));
}

void qmArchiveViewerDialog::OnBrowseArchive(wxCommandEvent& /*event*/)
{
    // Taken from the control because the path typed there may not have reached m_archivePath yet.
    const wxString current = static_cast<wxTextCtrl*>(FindWindow(ID_ARCHIVE_PATH))->GetValue();
    wxChosenPathFileDialog dialog(this, _("Choose an archive"), qmChooserStartFolder(wxPathOnly(current)),
                                  wxFileNameFromPath(current),
                        _("Zip files (*.zip)|*.zip|All files (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The other fields keep what the writer typed; only the archive changes.
    wxDialog::TransferDataFromWindow();
    // Assigned after the transfer, which would otherwise put the text of the path box back over
    // the choice. LoadArchive then shows the new path in the box.
    m_archivePath = dialog.GetChosenPath();
    if (!LoadArchive())
        wxMessageBox(wxString::Format(_("Sorry, %s could not be read as an archive."), m_archivePath),
                     _("Archive Viewer"), wxOK | wxICON_EXCLAMATION, this);
}

void qmArchiveViewerDialog::OnArchivePathEntered(wxCommandEvent& /*event*/)
{
    // The other fields keep what the writer typed; the archive is the one in the path now.
    wxDialog::TransferDataFromWindow();
    // Blanks at either end, such as those from pasted text, would make the file test below fail.
    m_archivePath.Trim().Trim(false);
    if (m_archivePath.empty())
        return;
    // Tested here because LoadArchive takes a missing file for an empty archive and reports no
    // failure.
    if (!wxFileExists(m_archivePath))
    {
        wxMessageBox(wxString::Format(_("Sorry, could not find the archive %s."), m_archivePath),
                     _("Archive Viewer"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!LoadArchive())
        wxMessageBox(wxString::Format(_("Sorry, %s could not be read as an archive."), m_archivePath),
                     _("Archive Viewer"), wxOK | wxICON_EXCLAMATION, this);
}

void qmArchiveViewerDialog::OnColumnClick(wxListEvent& event)
{
    ArchiveViewerSortData sort{this, event.GetColumn()};
    // A click beside the columns arrives as -1, and there is nothing to sort by then.
    if (sort.column < 0 || sort.column > 2)
        return;
    m_sortColumn = sort.column;
    // Sorts in ascending order at each click. Only the rows move; m_entryNames keeps the order of
    // the archive.
    m_listCtrl->SortItems(&qmArchiveViewerDialog::CompareItems, reinterpret_cast<wxIntPtr>(&sort));
}

void qmArchiveViewerDialog::OnItemActivated(wxListEvent& event)
{
    // Activating a row opens nothing here; Skip lets the event go on to other handlers.
    event.Skip();
}

void qmArchiveViewerDialog::OnAboutFile(wxCommandEvent& /*event*/)
{
    const long index = FirstSelectedEntry();
    if (index < 0)
        return;
    const wxString entryName = m_entryNames[index];
    wxFFileInputStream in(m_archivePath);
    if (!in.IsOk())
        return;
    wxLogNull quiet;
    wxZipInputStream zip(in, wxConvUTF8);
    cnZipFileMaker maker;
    // The entry is looked up again by name, as the listing keeps only names and folder flags. If
    // the archive can no longer be read or the entry is gone, no box is shown.
    std::unique_ptr<wxZipEntry> entry(maker.FindEntry(zip, entryName));
    if (!entry)
        return;
    const wxDateTime when = entry->GetDateTime();
    const wxString date = when.IsValid() ? when.Format() : wxString();
    wxString text;
    if (entry->IsDir())
        text = wxString::Format(_("Directory: %s\nModification date: %s"), entryName, date);
    else
    {
        // The size may exceed what "%d" takes; the translated text keeps its "%d".
        wxString format = _("File: %s\nModification date: %s\nSize: %d bytes");
        format.Replace(wxT("%d"), wxT("%lld"));
        text = wxString::Format(format, entryName, date, static_cast<long long>(entry->GetSize()));
    }
    const wxString extension = ArchiveViewerLeafExtension(entryName);
    wxString sentence;
    if (extension == wxT("qmj"))
        sentence = _("This is a Quillmere Journal file.");
    else if (extension == wxT("qmn"))
        sentence = _("This is a Quillmere Notebook file.");
    else if (extension == wxT("qms"))
        sentence = _("This is a Quillmere Scrapbook file.");
    else if (extension == wxT("dat") && entry->IsDir())
        sentence = _("This is a Quillmere data folder.");
    else if (extension == wxT("pvk"))
        sentence = _("This is a Plotweave file.");
    else if (extension == wxT("qmp"))
        sentence = _("This is a Quillmere Pinboard file.");
    if (!sentence.empty())
        text += wxT("\n\n") + sentence;
    wxMessageBox(text, _("About This File"), wxOK | wxICON_INFORMATION, this);
}

// Enabled for exactly one row, since the handler looks at the first selected entry only.
void qmArchiveViewerDialog::OnUpdateAboutFile(wxUpdateUIEvent& event)
{
    event.Enable(m_listCtrl->GetSelectedItemCount() == 1);
}

// Extracts the selected entry into the view folder and opens it from there. What can be judged
// from the name and the archive's own record is turned away before anything is written; the
// content can be checked only after extraction, and that check must stay ahead of LaunchFile.
void qmArchiveViewerDialog::OnViewFile(wxCommandEvent& /*event*/)
{
    const long index = FirstSelectedEntry();
    if (index < 0)
        return;
    const wxString entryName = m_entryNames[index];
    const wxString extension = ArchiveViewerLeafExtension(entryName);
    if (extension == wxT("dat"))
    {
        wxMessageBox(_("Sorry, cannot view a Quillmere data folder."), _("View File"), wxOK | wxICON_EXCLAMATION,
                     this);
        return;
    }
    // These types are refused with advice to extract them first, so they never get as far as the
    // view folder.
    if (extension == wxT("qmj") || extension == wxT("qmn") || extension == wxT("qms"))
    {
        wxMessageBox(_("Sorry, cannot view a Quillmere journal, notebook or scrapbook.\nTry extracting to a "
                       "temporary directory first"),
                     _("View File"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    wxString name, type, folder;
    qmSplitArchiveEntryName(entryName, name, type, folder);
    const wxString programMessage =
        wxString::Format(_("Sorry, %s is a program; programs in an archive are not opened."), name);
    if (qmFileSetsIsProgramName(name) || ArchiveViewerEntryIsExecutable(m_archivePath, entryName))
    {
        wxMessageBox(programMessage, _("View File"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    const wxString viewFolder = qmArchiveViewFolder();
    if (viewFolder.empty())
        return;
    // Only the last part of the entry's name is used, so folders inside the archive do not appear
    // in the path: "docs/a/notes.txt" lands directly in the view folder.
    const wxString path = viewFolder + wxT("/") + wxMakeSafeFileName(name, true, true, true);
    {
        // The block ends the silence right after the extraction, so that messages logged while the
        // file is being opened are still seen.
        wxLogNull quiet;
        if (!ExtractFileFromArchive(m_archivePath, entryName, path))
            return;
    }
    // 0600 lets only the owner read and write the file and gives nobody the right to execute it. A
    // folder is left out because without its execute bit it could not be entered.
    if (!wxDirExists(path))
        chmod(path.fn_str(), 0600);
    // Its bytes may still say "program" whatever the name.
    if (qmFileSetsIsProgramFile(path))
    {
        // Deleted before the message appears, so the program does not lie in the view folder while
        // the box is open.
        wxRemoveFile(path);
        wxMessageBox(programMessage, _("View File"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    LaunchFile(path, this);
}

void qmArchiveViewerDialog::OnUpdateViewFile(wxUpdateUIEvent& event)
{
    event.Enable(m_listCtrl->GetSelectedItemCount() == 1);
}

void qmArchiveViewerDialog::OnBrowseDestination(wxCommandEvent& /*event*/)
{
    const wxString folder =
        qmFileSetsChooseFolder(this, _("Choose a destination folder."), m_destinationCtrl->GetValue());
    if (folder.empty())
        return;
    qmAddArchiveChoice(m_destinationCtrl, folder);
    m_destinationCtrl->SetValue(folder);
    // Finds the folder whether it was just added or already listed, by the same caseless
    // comparison as qmAddArchiveChoice, and marks it in the drop-down.
    for (unsigned i = 0; i < m_destinationCtrl->GetCount(); ++i)
        if (m_destinationCtrl->GetString(i).IsSameAs(folder, false))
        {
            m_destinationCtrl->SetSelection(int(i));
            break;
        }
}

namespace
{
// The outcome of an extraction in a box as wide as its caption. The toolkit's box is as narrow as a
// short message ("Extraction successful."), and the window manager then cuts the caption in the middle
// ("Archive...raction"); this one widens itself once it is laid out.
void ArchiveViewerTellOutcome(wxWindow* parent, const wxString& message, const wxString& caption)
{
    wxGenericMessageDialog box(parent, message, caption, wxOK | wxICON_INFORMATION);
    // The box is captured by reference, which holds because the handler runs inside ShowModal,
    // while the box still exists. Skip lets the toolkit do its own setup for the same event.
    box.Bind(wxEVT_INIT_DIALOG, [&box, caption](wxInitDialogEvent& event) {
        event.Skip();
        wxFont font = box.GetFont();
        font.MakeBold();
        int captionWidth = 0;
        box.GetTextExtent(caption, &captionWidth, nullptr, nullptr, nullptr, &font);
        // Room for the title bar's icon and buttons beside the caption.
        const int wanted = captionWidth + box.FromDIP(150);
        // With a caption 130 wide at normal scaling the box needs 280: one of 220 is widened to
        // 280, and one of 300 is left as it is.
        if (box.GetSize().x >= wanted)
            return;
        box.SetMinSize(wxSize(wanted, box.GetMinSize().y));
        box.SetSize(wxSize(wanted, box.GetSize().y));
        box.Layout();
        box.CentreOnParent();
    });
    box.ShowModal();
}
} // namespace

// Checks the input, asks for confirmation if the setting says so, and then hands the work to
// cnZipFileMaker. Each early return comes before the archive is touched.
void qmArchiveViewerDialog::OnExtract(wxCommandEvent& /*event*/)
{
    // Read straight from the controls, so extraction uses what is shown now without a full
    // transfer and without saving the history.
    m_destination = m_destinationCtrl->GetValue();
    m_selectionOnly = m_selectionOnlyCtrl->GetValue();
    const wxString caption = _("Archive Extraction");
    if (m_destination.empty())
    {
        wxMessageBox(_("Please enter a path to extract the files into."), caption, wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Gathered whether or not the box is ticked, but used only for a selection. The names come
    // through the item data, so they are right in any sort order.
    wxArrayString selected;
    for (long row = m_listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = m_listCtrl->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    {
        const long index = long(m_listCtrl->GetItemData(row));
        if (index >= 0 && size_t(index) < m_entryNames.size())
            selected.Add(m_entryNames[index]);
    }
    if (m_selectionOnly && selected.empty())
    {
        wxMessageBox(_("Please select some items."), caption, wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Shown unless the setting says otherwise, and a missing setting counts as yes.
    if (qmFileSetsReadBool(wxT("General/ShowArchiveCautionMessage"), true))
    {
        wxMessageDialogEx caution(this,
                                  _("Caution: extracting files from an archive is a potentially dangerous\n"
                                    "operation, since it may overwrite existing files.\n"
                                    "Also, you may wish to close any open scrapbook or Plotweave files first.\n\n"
                                    "Continue?"),
                                  caption, wxYES_NO | wxICON_INFORMATION | wxDISPLAY_NEXT_TIME);
        if (caution.ShowModal() != wxID_YES)
            return;
        // Reached only after a Yes, so answering No does not turn the caution off, whatever its
        // check box says.
        if (!caution.m_displayNextTime)
            qmFileSetsWriteBool(wxT("General/ShowArchiveCautionMessage"), false);
    }
    cnZipFileMaker maker;
    // The index needs excluding only when everything is extracted: the listing leaves it out, so
    // it cannot be among the selected names.
    if (m_selectionOnly)
        maker.SetSelectedNames(selected);
    else
        maker.AddExcludedName(cnZipFileMaker::INDEX_ENTRY_NAME);
    if (maker.ExtractArchiveFile(m_archivePath, m_destination, this))
        ArchiveViewerTellOutcome(this, _("Extraction successful."), caption);
    else
        ArchiveViewerTellOutcome(this, _("Sorry, there was a problem extracting from this archive.\nExtraction aborted."),
                                 caption);
}

// Needs at least one listed entry and some destination text. A missing selection does not disable
// the button; OnExtract explains that case in a message.
void qmArchiveViewerDialog::OnUpdateExtract(wxUpdateUIEvent& event)
{
    event.Enable(m_listCtrl->GetItemCount() > 0 && !m_destinationCtrl->GetValue().empty());
}

void qmArchiveViewerDialog::OnClose(wxCommandEvent& /*event*/)
{
    // This is the dialog's own version, so the history is saved here. Its result is not used: the
    // dialog closes even when a field fails to transfer, though the history is then not written.
    TransferDataFromWindow();
    // EndModal is valid only for a dialog shown with ShowModal. One shown without it is hidden,
    // not destroyed, and keeps its contents.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

void qmArchiveViewerDialog::OnHelp(wxCommandEvent& /*event*/)
{
    qmFileSetsShowHelp(kArchiveViewerHelpTopic, this);
}
