/*
 * Lets the writer look through a debug report, drop files from it and add notes before it goes on.
 * The dialog fills its list from the report when it opens and writes the choices back only on OK;
 * viewing and opening work on the selected file in the report's folder. The preview class wraps
 * this in a yes or no answer. For a crash report saved as a zip file, the functions at the end
 * unpack it, run the same preview and write the kept files back over the zip file.
 */
#include "updates/debugreportdialogs.h"

#include "foundation/encodings/unicodeforms.h"
#include "foundation/files/archives.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/files/workfolder.h"
#include "platform/launcher.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/ffile.h>
#include <wx/mimetype.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textwrapper.h>
#include <wx/valtext.h>

#include <memory>

// Both buttons share one update handler, so they are enabled and greyed together as the selection
// changes.
wxBEGIN_EVENT_TABLE(VeltraneDebugReportDialog, wxDialog)
    EVT_BUTTON(wxID_VIEW_DETAILS, VeltraneDebugReportDialog::OnView)
    EVT_UPDATE_UI(wxID_VIEW_DETAILS, VeltraneDebugReportDialog::OnViewUpdate)
    EVT_BUTTON(wxID_OPEN, VeltraneDebugReportDialog::OnOpen)
    EVT_UPDATE_UI(wxID_OPEN, VeltraneDebugReportDialog::OnViewUpdate)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(VeltraneDumpOpenExternalDlg, wxDialog)
    EVT_BUTTON(wxID_MORE, VeltraneDumpOpenExternalDlg::OnBrowse)
wxEND_EVENT_TABLE()

bool VeltraneDebugReportPreview::Show(wxDebugReport& dbgrpt) const
{
    if (!dbgrpt.GetFilesCount())
        return false;
    // Modal, so no other window of the program takes events while the writer decides.
    VeltraneDebugReportDialog dialog(dbgrpt);
    // The files are counted again because OK may have removed some. With every file unticked and
    // no note the count is 0 and the answer is false; a note alone adds notes.txt, which makes it
    // 1.
    return dialog.ShowModal() == wxID_OK && dbgrpt.GetFilesCount() > 0;
}

wxString VeltraneDebugReportDialog::BuildExplanation(const wxString& folder, int displayHeight)
{
    wxString text;
    text << _("Apologies - a problem has occurred, and a debug report has been generated in the directory\n")
         << wxT("\n") << wxT("             \"") << folder << wxT("\"\n") << wxT("\n")
         << _("The report contains the files listed below. Please uncheck those you do not wish to be sent.\n")
         << wxT("\n");
    // A display 768 pixels high gets the paragraph about Cancel; one of 600 or less goes without
    // it, which keeps the dialog shorter.
    if (displayHeight > 600)
    {
        text << _("To suppress this debug report completely, click ") << wxT("\"") << _("Cancel") << wxT("\"")
             << _(", but this will hinder improvements,\nso if at all possible please do continue with the report "
                  "generation.\n")
             << wxT("\n");
    }
    text << _("Thank you and we're sorry for the inconvenience!");
    return text;
}

// The dialog keeps a reference to the report and changes it in place, so the report must outlive
// the dialog.
VeltraneDebugReportDialog::VeltraneDebugReportDialog(wxDebugReport& dbgrpt)
    : wxDialog(nullptr, wxID_ANY, wxString::Format(_("Debug report \"%s\""), dbgrpt.GetReportName()),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_report(dbgrpt)
{
    // DirName takes the whole string as a folder; without it the last part would count as a file
    // name and be missing from GetPath. The absolute form is both shown in the explanation and
    // used to build the paths of the selected files.
    wxFileName dir = wxFileName::DirName(dbgrpt.GetDirectory());
    dir.Normalize(wxPATH_NORM_LONG | wxPATH_NORM_ABSOLUTE);
    m_folder = dir.GetPath(wxPATH_GET_VOLUME);

    const wxSizerFlags fixed = wxSizerFlags().Expand().Border(wxALL, 5);
    const wxSizerFlags expanding = wxSizerFlags(1).Expand().Border(wxALL, 5);
    const wxSizerFlags boxFixed = wxSizerFlags(0).Expand().Border(wxALL, 5);

    wxStaticBoxSizer* previewBox = new wxStaticBoxSizer(wxVERTICAL, this, _("&Debug report preview:"));
    // The lines of text belong to the boxes they sit in, as the boxes' other controls do.
    wxTextSizerWrapper previewLines(previewBox->GetStaticBox());
    previewBox->Add(previewLines.CreateSizer(BuildExplanation(m_folder, wxGetDisplaySize().y), -1), fixed);

    wxBoxSizer* fileRow = new wxBoxSizer(wxHORIZONTAL);
    // The list is created without a sorting style. Lines must stay in the order they are appended,
    // because a line number is also the index into m_files.
    m_fileList = new wxCheckListBox(previewBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                    nullptr, 0, wxDefaultValidator, wxT("listBox"));
    fileRow->Add(m_fileList, expanding);
    wxBoxSizer* buttonColumn = new wxBoxSizer(wxVERTICAL);
    buttonColumn->AddStretchSpacer();
    buttonColumn->Add(new wxButton(previewBox->GetStaticBox(), wxID_VIEW_DETAILS, _("&View...")),
                      wxSizerFlags().Border(wxBOTTOM, 5));
    buttonColumn->Add(new wxButton(previewBox->GetStaticBox(), wxID_OPEN, _("&Open...")),
                      wxSizerFlags().Border(wxTOP, 5));
    buttonColumn->AddStretchSpacer();
    fileRow->Add(buttonColumn, fixed);
    previewBox->Add(fileRow, boxFixed);

    wxStaticBoxSizer* notesBox = new wxStaticBoxSizer(wxVERTICAL, this, _("&Notes:"));
    wxTextSizerWrapper notesLines(notesBox->GetStaticBox());
    notesBox->Add(notesLines.CreateSizer(_("Please take a minute to tell us what you were doing at the time of the crash. "
                                    "This is often vital for identifying the problem.\nIf you find a way to "
                                    "reproduce the problem, please mail us about it in more detail so we can "
                                    "improve the next release."), -1),
                  fixed);
    m_notes = new qmMultiLineTextCtrl(notesBox->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 90),
                             wxTE_MULTILINE);
    notesBox->Add(m_notes, expanding);

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(previewBox, boxFixed);
    top->Add(notesBox, expanding);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), fixed);

    SetSizerAndFit(top);
    Layout();
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
    m_notes->SetFocus();
}

// Runs when the dialog is initialised for showing. Both the list and m_files are emptied first, so
// running it again does not double the entries.
bool VeltraneDebugReportDialog::TransferDataToWindow()
{
    m_fileList->Clear();
    m_files.clear();
    const size_t count = m_report.GetFilesCount();
    for (size_t n = 0; n < count; ++n)
    {
        wxString name, description;
        // A file the report cannot name is left out of both the list and m_files, which keeps
        // their indexes in step; n itself may then run ahead of the line number.
        if (!m_report.GetFile(n, &name, &description))
            continue;
        const int line = m_fileList->Append(name + wxT(" (") + description + wxT(")"));
        m_fileList->Check(line);
        m_files.Add(name);
    }
    return true;
}

// Runs on OK and not on Cancel, so cancelling leaves the report as it was.
bool VeltraneDebugReportDialog::TransferDataFromWindow()
{
    for (size_t n = 0; n < m_files.size(); ++n)
    {
        // Files are removed by name from the dialog's own copy of the names. Removing by index
        // would go wrong, as each removal moves the report's later files down by one.
        if (!m_fileList->IsChecked(static_cast<unsigned>(n)))
            m_report.RemoveFile(m_files[n]);
    }
    const wxString note = m_notes->GetValue();
    if (!note.empty())
        m_report.AddText(wxT("notes.txt"), note, _("user notes"));
    return true;
}

// The full path of the selected line's file, or an empty string when no line is selected. View,
// Open and the update handler all take the empty string to mean there is nothing to act on.
wxString VeltraneDebugReportDialog::SelectedPath() const
{
    const int line = m_fileList->GetSelection();
    if (line == wxNOT_FOUND || static_cast<size_t>(line) >= m_files.size())
        return wxString();
    return wxFileName(m_folder, m_files[line]).GetFullPath();
}

void VeltraneDebugReportDialog::OnViewUpdate(wxUpdateUIEvent& event)
{
    const wxString path = SelectedPath();
    // The file is looked for on disk as well, so a listed file that has gone missing cannot be
    // viewed or opened.
    event.Enable(!path.empty() && wxFileExists(path));
}

void VeltraneDebugReportDialog::OnView(wxCommandEvent&)
{
    const wxString path = SelectedPath();
    if (path.empty())
        return;
    // Opened as binary so that the bytes reach wxConvAuto unchanged; it picks the encoding from a
    // byte order mark if there is one. A file that cannot be read or converted opens no window.
    wxFFile file(path, wxT("rb"));
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvAuto()))
        return;
    // The report may hold text of any program's making; what names no character is shown as U+FFFD.
    qmReplaceNonCharacters(text);
    VeltraneDumpPreviewDlg dialog(this, wxFileName(path).GetFullName(), text);
    dialog.ShowModal();
}

// Turns a typed command into an argument list holding the path. "edit -w" has no percent sign, so
// the path is added as a third word. In "edit --file=%s" the second word becomes "--file="
// followed by the path, still one argument even if the path contains blanks.
wxArrayString VeltraneDebugReportDialog::BuildOpenCommand(const wxString& command, const wxString& path)
{
    wxArrayString words = wxSplitCommandLine(command);
    if (words.empty())
        return words;
    if (!command.Contains(wxT("%")))
    {
        words.Add(path);
        return words;
    }
    // Each word is expanded on its own with a stand-in for the path, and the path put in last, so that a
    // path with blanks or quotes stays one argument.
    const wxString standIn = wxT("\x01qm-report-file\x01");
    const wxFileType::MessageParameters params(standIn);
    for (wxString& word : words)
    {
        if (!word.Contains(wxT("%")))
            continue;
        wxString expanded = wxFileType::ExpandCommand(word, params);
        // The expansion may put quotes round the file name. Each word is already a separate
        // argument, so these quotes would become part of the name and have to go first.
        expanded.Replace(wxT("\"") + standIn + wxT("\""), standIn);
        expanded.Replace(standIn, path);
        word = expanded;
    }
    return words;
}

void VeltraneDebugReportDialog::OnOpen(wxCommandEvent&)
{
    const wxString path = SelectedPath();
    if (path.empty())
        return;
    const wxFileName name(path);
    // A type the desktop knows opens through the desktop's opener; its command text is never run here.
    std::unique_ptr<wxFileType> type(
        wxTheMimeTypesManager ? wxTheMimeTypesManager->GetFileTypeFromExtension(name.GetExt()) : nullptr);
    // A file without an extension has no type to look up and goes straight to the question below.
    if (type && !name.GetExt().empty())
    {
        wxString known;
        if (type->GetOpenCommand(&known, wxFileType::MessageParameters(path)) && !known.empty())
        {
            qmGetDesktopLauncher().OpenDocument(path);
            return;
        }
    }
    VeltraneDumpOpenExternalDlg ask(this, name);
    // Cancel and an empty command both end here without starting anything.
    if (ask.ShowModal() != wxID_OK || ask.GetCommand().empty())
        return;
    const wxArrayString argv = BuildOpenCommand(ask.GetCommand(), path);
    // A command of blanks only passes the check above but splits into no words, so there is no
    // program to run.
    if (!argv.empty())
        qmGetDesktopLauncher().RunProgram(argv);
}

VeltraneDumpPreviewDlg::VeltraneDumpPreviewDlg(wxWindow* parent, const wxString& title, const wxString& text)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_text = new qmMultiLineTextCtrl(this, wxID_ANY, wxString(), wxPoint(0, 0), wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_NOHIDESEL | wxTE_RICH2);
    m_text->SetValue(text);
    m_text->SetFont(wxFont(12, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_text->SetMinSize(wxSize(600, 300));

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    // With the wxID_CANCEL id the button closes the modal dialog without a handler, and Escape
    // does the same.
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Close")));

    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_text, wxSizerFlags(1).Expand());
    top->Add(buttons, wxSizerFlags().Right().Border(wxTOP | wxBOTTOM | wxRIGHT, 1));
    SetSizer(top);
    Layout();
    // Fit takes the text control's minimum size into account, so that has to be set before this
    // point.
    Fit();
    m_text->SetFocus();
}

VeltraneDumpOpenExternalDlg::VeltraneDumpOpenExternalDlg(wxWindow* parent, const wxFileName& filename)
    : wxDialog(parent, wxID_ANY, wxString::Format(_("Open file \"%s\""), filename.GetFullPath()))
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    // The name is escaped because a label takes a single "&" as a shortcut mark: "a&b.log" is
    // passed as "a&&b.log" and appears as written.
    top->Add(new wxStaticText(this, wxID_ANY,
                              wxString::Format(_("Enter command to open file \"%s\":"),
                                                               wxControl::EscapeMnemonics(filename.GetFullName()))),
             wxSizerFlags().Border(wxALL, 5));

    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    // The validator ties the field to m_command: the text is copied there on OK, and in either
    // direction by the transfer calls in OnBrowse.
    wxTextCtrl* command = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(250, -1), 0,
                                         wxTextValidator(wxFILTER_NONE, &m_command));
    row->Add(command, wxSizerFlags(1).CentreVertical());
    row->Add(new wxButton(this, wxID_MORE, wxT(">>"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
             wxSizerFlags().CentreVertical().Border(wxLEFT, 5));
    top->Add(row, wxSizerFlags().Expand().Border(wxALL, 5));
    top->Add(new wxStaticLine(this, wxID_ANY), wxSizerFlags().Expand().Border(wxALL, 5));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), wxSizerFlags().Right().Border(wxALL, 5));

    SetSizer(top);
    Layout();
    Fit();
    command->SetFocus();
}

void VeltraneDumpOpenExternalDlg::OnBrowse(wxCommandEvent&)
{
    // Fetches what has been typed so far, so the chooser can start from it: "/usr/bin/less" offers
    // the name "less". Cancelling the chooser leaves the field alone.
    TransferDataFromWindow();
    const wxFileName current(m_command);
    wxFileDialog chooser(this, wxT("Select a file"), qmChooserStartFolder(current.GetPathWithSep()),
                         current.GetFullName(),
                         _("All files (*)|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                         wxT("filedlg"));
    if (chooser.ShowModal() != wxID_OK)
        return;
    // The chosen path replaces the whole command, including any arguments typed before; the
    // transfer then shows it in the field.
    m_command = chooser.GetPath();
    TransferDataToWindow();
}

namespace
{
// What each kind of file in a saved crash report holds, for the writer's list.
wxString DebugReportFileDescription(const wxString& name)
{
    const wxFileName file(name);
    // This name is compared exactly, the extensions below without regard to case: "Context.XML"
    // counts as process context, while "Notes.txt" is just a report file.
    if (name == wxT("notes.txt"))
        return _("user notes");
    if (file.GetExt().IsSameAs(wxT("xml"), false))
        return _("process context description");
    if (file.GetExt().IsSameAs(wxT("log"), false))
        return _("log file");
    return _("report file");
}

// Every plain file directly inside the folder, sorted so the list has the same order each time.
wxArrayString DebugReportFolderFiles(const wxString& folder)
{
    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    // A folder that cannot be opened skips the loop and gives an empty list. Subfolders are left
    // out, as only wxDIR_FILES is asked for.
    for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    return names;
}
} // namespace

// Extracts the zip file into the work folder and adds each file found there to the report under
// its description. An archive without files still gives true; the preview then refuses the empty
// report.
bool qmUnpackSavedCrashReport(const wxString& reportFile, const qmReportWorkFolder& folder, wxDebugReport& report)
{
    if (!folder.IsOk() || !report.IsOk() || !wxExtractZipArchive(reportFile, folder.GetPath()))
        return false;
    // The names carry a full path, for which AddFile puts a copy into the report's own folder. The
    // preview therefore works on these copies and not on the unpacked files.
    for (const wxString& name : DebugReportFolderFiles(folder.GetPath()))
        report.AddFile(folder.File(name), DebugReportFileDescription(name));
    return true;
}

// True only when the writer confirmed, at least one file was kept and the new zip file was
// written. Until that last step the saved report is only read, so cancelling leaves it unchanged.
bool qmPreviewSavedCrashReport(const wxString& reportFile, wxWindow*)
{
    qmReportWorkFolder unpacked(wxT("quillmere-crash"));
    wxDebugReport report;
    if (!qmUnpackSavedCrashReport(reportFile, unpacked, report))
        return false;

    VeltraneDebugReportPreview preview;
    if (!preview.Show(report))
        return false;

    // Two lists in step: files[n] is the path to read and entries[n] the bare name it gets in the
    // zip file, so the temporary folder does not show up there.
    wxArrayString files, entries;
    for (size_t n = 0; n < report.GetFilesCount(); ++n)
    {
        wxString name, description;
        if (!report.GetFile(n, &name, &description))
            continue;
        // Paths are taken from the report's folder, where notes.txt is written too; the unpacked
        // folder does not hold the writer's new note.
        files.Add(wxFileName(report.GetDirectory(), name).GetFullPath());
        entries.Add(name);
    }
    // The zip file is replaced whole, so what leaves is exactly what the writer kept.
    return !files.empty() && wxCreateZipArchive(reportFile, files, entries);
}
