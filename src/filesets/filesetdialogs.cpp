/*
 * Builds two dialogs from sizers in code and moves their values through wxWidgets validators. In
 * both, the constructor or Create stores the value to edit, creates the window, calls
 * CreateControls and then finishes the layout; that order matters because the validators point at
 * the stored value. The file set dialog edits the caller's object directly and leaves OK to
 * wxDialog. The filter dialog edits its own copy, handles OK itself to refuse an empty filter, and
 * changes the text between times with three static helpers that touch no control.
 */
#include "filesets/filesetdialogs.h"
#include "foundation/files/paths.h"
#include "toolhost/windowhelpers.h"

#include "filesets/fileset.h"
#include "filesets/filesetsui.h"
#include "images/chosenpathfiledialog.h"
#include "foundation/files/fileops.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
const int kFileSetPropertiesHelpTopic = 1056;
const int kFilterPropertiesHelpTopic = 1057;

wxStaticText* FileSetDialogsHeading(wxWindow* parent, const wxString& text)
{
    auto* heading = new wxStaticText(parent, wxID_STATIC, text);
    // Starts from the system's default GUI font and changes only the weight, so the heading keeps
    // the user's face and size.
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, font);
    return heading;
}

// OK, Cancel and Help behind a stretching space, as both dialogs have them.
wxSizer* FileSetDialogsButtonRow(wxWindow* parent)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } buttons[] = {{wxID_OK, _("OK"), _("Click to confirm changes on this dialog.")},
                   {wxID_CANCEL, _("Cancel"), _("Click to cancel changes to this dialog.")},
                   {wxID_HELP, _("&Help"), _("Click to show help on this dialog.")}};
    for (const auto& b : buttons)
    {
        // The stock ids matter: wxDialog closes itself on wxID_OK and wxID_CANCEL unless an event
        // table takes them, and both tables here route wxID_HELP.
        auto* button = new wxButton(parent, b.id, b.label);
        qmSetControlHelp(button, b.help);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        if (b.id == wxID_OK)
            button->SetDefault();
    }
    return row;
}

// What both dialogs do after building their controls: context help, size hints from the layout, centring.
void FileSetDialogsFinish(wxDialog* dialog)
{
    // Call this only after CreateControls. The size hints are worked out from what the sizer holds
    // at that moment, and centring has to follow them because they can change the dialog's size.
    qmFileSetsAddContextHelp(dialog);
    if (dialog->GetSizer())
        dialog->GetSizer()->SetSizeHints(dialog);
    dialog->Centre(wxBOTH);
}

// The text after the first ":" is the pattern that AppendPatternToFilter uses, so an entry's
// description must hold no colon of its own. The first entry has none and therefore changes
// nothing; it has to stay at index 0, which the code selects as the prompt.
const char* const kFilterExtensionEntries[] = {
    "Choose an extension to append to the filter",
    "Quillmere Scrapbook Index: *.qms",
    "Quillmere Notebook Index: *.qmn",
    "Quillmere Journal Index: *.qmj",
    "Quillmere Scrapbook/Journal/Notebook Data: *.dat",
    "Plotweave project: *.pvk",
    "Quillmere Pinboard: *.qmp",
    "All files in the folder: *.*",
};
}

// ---- qmFileSetPropertiesDialog ----

wxIMPLEMENT_DYNAMIC_CLASS(qmFileSetPropertiesDialog, wxDialog);

// OK and Cancel are not listed, so wxDialog's own handlers run: OK validates, copies the controls
// into the file set and closes, while Cancel closes without copying.
wxBEGIN_EVENT_TABLE(qmFileSetPropertiesDialog, wxDialog)
    EVT_BUTTON(ID_FILESET_BROWSE, qmFileSetPropertiesDialog::OnBrowse)
    EVT_BUTTON(wxID_HELP, qmFileSetPropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

qmFileSetPropertiesDialog::qmFileSetPropertiesDialog(qmFileSet* fileSet, wxWindow* parent, wxWindowID id,
                                                     const wxString& title, const wxPoint& pos, const wxSize& size,
                                                     long style)
{
    Create(fileSet, parent, id, title, pos, size, style);
}

bool qmFileSetPropertiesDialog::Create(qmFileSet* fileSet, wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    // Has to be set before CreateControls, which ties the validators to this set's fields only if
    // the pointer is there.
    m_fileSet = fileSet;
    // Set before the window is created, since the context help style takes effect at creation.
    // Recursive validation lets validators on nested child windows take part as well.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, title, pos, size, style))
        return false;
    CreateControls();
    FileSetDialogsFinish(this);
    return true;
}

void qmFileSetPropertiesDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    // The window owns its sizer from here on, and FileSetDialogsFinish finds it again through
    // GetSizer.
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);

    column->Add(FileSetDialogsHeading(this, _("File Set Properties")), 0, wxALIGN_LEFT | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&File set name:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* nameCtrl = new wxTextCtrl(this, ID_FILESET_NAME, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    qmSetControlHelp(nameCtrl, _("The name of the file set."));
    column->Add(nameCtrl, 0, wxEXPAND | wxALL, 5);

    // Created ahead of the controls it frames, which are its siblings here, as their parent is the
    // dialog.
    auto* box = new wxStaticBox(this, wxID_ANY, _("Backup Properties"));
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    column->Add(group, 0, wxEXPAND | wxALL, 5);
    auto* text = new wxStaticText(this, wxID_STATIC,
                                  _("These properties are optional, but if defined, allow you to make a backup "
                                    "with one click on the File Sets page."));
    // Without a wrap width the sentence would stay on one line and its width would set the
    // dialog's minimum size.
    text->Wrap(350);
    group->Add(text, 0, wxALIGN_LEFT | wxALL, 5);
    group->Add(new wxStaticText(this, wxID_STATIC, _("&Destination archive file:")), 0,
               wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* destinationRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(destinationRow, 0, wxEXPAND);
    // Kept in a member because OnBrowse reads and replaces its text; the other controls are
    // reached only through their validators.
    m_destinationCtrl = new wxTextCtrl(this, ID_FILESET_DESTINATION);
    qmSetControlHelp(m_destinationCtrl, _("The location of the backup archive."));
    destinationRow->Add(m_destinationCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_FILESET_BROWSE, _("Browse..."));
    qmSetControlHelp(browse, _("Click to browse for an archive file."));
    destinationRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(checkRow, 0, wxEXPAND);
    auto* addDate = new wxCheckBox(this, ID_FILESET_ADD_DATE, _("Add &date to name"));
    qmSetControlHelp(addDate, _("Check to add today's date to the archive file."));
    checkRow->Add(addDate, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* prompt = new wxCheckBox(this, ID_FILESET_PROMPT, _("&Prompt before overwriting"));
    qmSetControlHelp(prompt, _("Check to prompt before overwriting an existing archive."));
    checkRow->Add(prompt, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column->Add(FileSetDialogsButtonRow(this), 0, wxEXPAND);

    // Each validator holds the address of a field in the set: the value is copied into the control
    // when the dialog initialises and back when OK transfers the data. The set must therefore
    // outlive the dialog. With a null set the controls start blank and what is typed goes nowhere.
    if (m_fileSet)
    {
        nameCtrl->SetValidator(wxGenericValidator(&m_fileSet->m_name));
        m_destinationCtrl->SetValidator(wxGenericValidator(&m_fileSet->m_destination));
        addDate->SetValidator(wxGenericValidator(&m_fileSet->m_addDate));
        prompt->SetValidator(wxGenericValidator(&m_fileSet->m_overwritePrompt));
    }
    nameCtrl->SetFocus();
}

void qmFileSetPropertiesDialog::OnBrowse(wxCommandEvent& /*event*/)
{
    // Reads the control and not the set, so text typed but not yet accepted is the starting point.
    // "/home/me/set.zip" gives the folder "/home/me" and the name "set.zip"; an empty field leaves
    // both empty. The choice goes back into the control only, so Cancel in the properties dialog
    // still drops it.
    const wxString current = m_destinationCtrl->GetValue();
    wxString folder, name;
    if (!current.empty())
    {
        folder = wxPathOnly(current);
        name = wxFileNameFromPath(current);
    }
    wxChosenPathFileDialog dialog(this, _("Choose an archive filename"), qmChooserStartFolder(folder), name,
                                  _("Zip file (*.zip)|*.zip"), wxFD_SAVE);
    // The set's own overwrite question is asked when the archive is written.
    if (dialog.ShowModal() == wxID_OK)
        m_destinationCtrl->SetValue(qmAddDefaultExtension(dialog.GetChosenPath(), wxT("zip")));
}

void qmFileSetPropertiesDialog::OnHelp(wxCommandEvent& /*event*/)
{
    qmFileSetsShowHelp(kFileSetPropertiesHelpTopic, this);
}

// ---- qmFilterPropertiesDialog ----

wxIMPLEMENT_DYNAMIC_CLASS(qmFilterPropertiesDialog, wxDialog);

// Listing wxID_OK takes it away from wxDialog's default handler, so OnOK has to validate, transfer
// and close by itself. Cancel keeps the default behaviour.
wxBEGIN_EVENT_TABLE(qmFilterPropertiesDialog, wxDialog)
    EVT_BUTTON(ID_FILTER_BROWSE, qmFilterPropertiesDialog::OnBrowse)
    EVT_COMBOBOX(ID_FILTER_EXTENSIONS, qmFilterPropertiesDialog::OnExtensionChosen)
    EVT_BUTTON(wxID_OK, qmFilterPropertiesDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmFilterPropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

qmFilterPropertiesDialog::qmFilterPropertiesDialog(const wxString& filter, wxWindow* parent, wxWindowID id,
                                                   const wxString& title, const wxPoint& pos, const wxSize& size,
                                                   long style)
{
    Create(filter, parent, id, title, pos, size, style);
}

bool qmFilterPropertiesDialog::Create(const wxString& filter, wxWindow* parent, wxWindowID id,
                                      const wxString& title, const wxPoint& pos, const wxSize& size, long style)
{
    // Two copies are kept: the validator writes the first, and OnOK puts the second back when the
    // entered filter is refused.
    m_filter = filter;
    m_givenFilter = filter;
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, title, pos, size, style))
        return false;
    CreateControls();
    FileSetDialogsFinish(this);
    return true;
}

void qmFilterPropertiesDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);

    column->Add(FileSetDialogsHeading(this, _("Specify Filter Properties")), 0, wxALIGN_LEFT | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC,
                                 _("A filter specifies the location of a set of files. Here are some examples.\n\n"
                                   "All files in /home/me/Documents:\n    /home/me/Documents/*.*\n\n"
                                   "Notebook files on an external drive:\n    /media/me/stick/*.qmn")),
                0, wxALIGN_LEFT | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Filter:")), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(filterRow, 0, wxEXPAND);
    // The one suggestion is the documents folder, even when none is set.
    const wxString suggestions[] = {qmFileSetsDocumentDir()};
    // Editable, unlike the extension list below: the suggestion is a shortcut and any filter can
    // be typed. The text starts empty here and is filled from m_filter by the validator set at the
    // end.
    m_filterCtrl = new wxComboBox(this, ID_FILTER_TEXT, wxEmptyString, wxDefaultPosition, wxSize(340, -1), 1,
                                  suggestions, wxCB_DROPDOWN);
    qmSetControlHelp(m_filterCtrl, _("The filter."));
    filterRow->Add(m_filterCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_FILTER_BROWSE, _("&Browse..."));
    qmSetControlHelp(browse, _("Click to browse for a folder."));
    filterRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("Common file &extensions:")), 0,
                wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    wxArrayString entries;
    for (const char* entry : kFilterExtensionEntries)
        entries.Add(wxString::FromUTF8(entry));
    // Read-only, so the selection is one of the entries and its index can be trusted to find the
    // text in OnExtensionChosen.
    m_extensionCtrl = new wxComboBox(this, ID_FILTER_EXTENSIONS, entries[0], wxDefaultPosition, wxDefaultSize,
                                     entries, wxCB_READONLY);
    m_extensionCtrl->SetSelection(0);
    qmSetControlHelp(m_extensionCtrl, _("Choose a file extension."));
    column->Add(m_extensionCtrl, 0, wxEXPAND | wxALL, 5);

    column->Add(FileSetDialogsButtonRow(this), 0, wxEXPAND);

    // Points at the dialog's own member, so the string passed to Create may go away while the
    // dialog is open.
    m_filterCtrl->SetValidator(wxGenericValidator(&m_filter));
    m_filterCtrl->SetFocus();
}

wxString qmFilterPropertiesDialog::AppendPatternToFilter(const wxString& filter, const wxString& entry)
{
    if (entry.empty() || !entry.Contains(wxT(":")) || filter.empty())
        return filter;
    wxString pattern = entry.AfterFirst(wxT(':'));
    pattern.Trim(true).Trim(false);
    wxString text = filter;
    // Only the last component's extension goes; a dot in a folder name above it stays.
    const size_t lastSeparator = text.find_last_of(wxT("/\\"));
    const wxString leaf = lastSeparator == wxString::npos ? text : text.Mid(lastSeparator + 1);
    if (leaf.Contains(wxT(".")))
        RemoveFileExtension(text);
    text.Replace(wxT("*"), wxEmptyString);
    if (text.EndsWith(wxT("/")) || text.EndsWith(wxT("\\")))
        text.RemoveLast();
    return text + wxT("/") + pattern;
}

void qmFilterPropertiesDialog::SplitFilterForBrowse(const wxString& filter, wxString& startFolder,
                                                    wxString& lastComponent)
{
    lastComponent.clear();
    startFolder = filter;
    // Text with a wildcard, or naming a file that exists, ends in something that is not a folder,
    // so that part is split off. Other text is taken as a folder whole and the last component
    // stays empty.
    if (filter.find_first_of(wxT("*?")) != wxString::npos || wxFileExists(filter))
    {
        const size_t separator = filter.find_last_of(wxT('/'));
        // Without a slash there is no folder to start from: "*.qmn" becomes the last component and
        // the start folder is empty.
        if (separator == wxString::npos)
        {
            lastComponent = filter;
            startFolder.clear();
        }
        else
        {
            lastComponent = filter.Mid(separator + 1);
            startFolder = separator == 0 ? wxString(wxT("/")) : filter.Left(separator);
        }
    }
}

wxString qmFilterPropertiesDialog::JoinBrowsedFilter(const wxString& folder, const wxString& lastComponent)
{
    if (folder.EndsWith(wxT("/")))
        return folder + lastComponent;
    return folder + wxT("/") + lastComponent;
}

void qmFilterPropertiesDialog::OnBrowse(wxCommandEvent& /*event*/)
{
    wxString start, last;
    SplitFilterForBrowse(m_filterCtrl->GetValue(), start, last);
    // An empty result means the folder dialog was cancelled, and the filter text then stays as it
    // was.
    const wxString folder = qmFileSetsChooseFolder(this, _("Choose a location"), start);
    if (!folder.empty())
        m_filterCtrl->SetValue(JoinBrowsedFilter(folder, last));
}

void qmFilterPropertiesDialog::OnExtensionChosen(wxCommandEvent& /*event*/)
{
    const int selection = m_extensionCtrl->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString text = m_filterCtrl->GetValue();
    // Picking the prompt, or picking a pattern while the filter is empty, returns the text
    // unchanged, and the control is then left alone.
    const wxString changed = AppendPatternToFilter(text, m_extensionCtrl->GetString(selection));
    if (changed != text)
        m_filterCtrl->SetValue(changed);
    // Back on its prompt, so that every pick is a change: GTK reports no pick of the entry already shown,
    // and the writer picking the same pattern again for another folder got nothing.
    m_extensionCtrl->SetSelection(0);
}

void qmFilterPropertiesDialog::OnOK(wxCommandEvent& /*event*/)
{
    // The transfer writes the typed text into m_filter, which is why the emptiness test comes
    // after it and reads the member.
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (m_filter.empty())
    {
        // A later Cancel hands back what the dialog was given.
        m_filter = m_givenFilter;
        wxMessageBox(_("Please enter a filter, or click on Cancel."), wxT("Filter Properties"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    // EndModal is valid only for a dialog shown with ShowModal. Shown modelessly, the dialog
    // records the result and hides; it is not destroyed here, so GetFilter still works.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void qmFilterPropertiesDialog::OnHelp(wxCommandEvent& /*event*/)
{
    qmFileSetsShowHelp(kFilterPropertiesHelpTopic, this);
}
