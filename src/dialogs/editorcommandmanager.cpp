/*
 * Finds the registered file type for a key, picks one of its viewers or editors and starts it on a
 * file, and reads and writes the registry of types. ViewFile and EditFile go from FindFileType
 * straight to RunCommand, while ChooseAndRunCommand first gathers entries and shows a popup menu
 * if there are several. DoRunCommand then branches on the command's type: the system's handler, a
 * hook for internal commands, or a program with the file as its last argument. Types and commands
 * are handed out as pointers into m_fileTypes, so look them up again after the registry changes.
 * LoadFile notes a path it could not read in m_damagedPath, which SaveFile passes on before it
 * writes there.
 */
#include "dialogs/editorcommandmanager.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/fileops.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/shell.h"
#include "foundation/text/stringlists.h"
#include "platform/launcher.h"
#include "values/binarystream.h"

#include <wx/control.h>
#include <wx/app.h>
#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/variant.h>
#include <wx/wfstream.h>
#include <wx/window.h>

namespace {

// Stands for the file name while the system's open command is obtained and split into arguments,
// so that no character of the real name (a quote, a blank) can change how the command is split.
const char* const EditorCommandFilePlaceholder = "QUILLMERE-FILE-ARGUMENT-7F3A9C";

// The registry block: "file-type-count" records with their file-type blocks, up to the end record.
// True only when the block ended with its end record and nothing on the way was damaged.
bool ReadEditorRegistryRecords(wxDataInputStream& stream, wxEditorCommandsArray& types)
{
    wxVariant record;
    // Starts as damaged, so the function can return true only if the reader itself reports the end
    // record.
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    while (wxReadVariantBinary(record, stream, true, &status))
    {
        // The type blocks follow the count record in the same stream and have to be consumed here,
        // before the loop asks for the next record. Records with other names are passed over
        // without failing the read.
        if (record.GetName() == "file-type-count")
            wxReadEditorFileTypeBlocks(stream, record, types);
    }
    return status == wxNAMEDVALUE_END && !wxIsDataStreamDamaged(stream);
}

// The arguments of a system open command obtained with the placeholder: the file name replaces the
// placeholder inside whichever single argument holds it. A command without a file argument is
// written by wxWidgets as input redirection ("< file"), which needs a shell: the file becomes an
// ordinary argument instead.
wxArrayString SplitSystemOpenCommand(const wxString& openCommand, const wxString& fileName)
{
    // Splitting comes before the real name is put in. With the file a "b" c.txt, the command view
    // PLACEHOLDER gives two arguments, view and the whole name; replacing first would let the
    // quotes and blanks break the name up.
    wxArrayString argv = wxSplitCommandLine(openCommand);
    const size_t count = argv.size();
    // For lpr < PLACEHOLDER the count is 3, so the element at index 1, the "<", is removed and lpr
    // and the file remain.
    if (count >= 2 && argv[count - 2] == "<" && argv[count - 1] == EditorCommandFilePlaceholder)
        argv.RemoveAt(count - 2);
    // Replacing inside the argument keeps text around the placeholder, so --file=PLACEHOLDER
    // becomes --file= followed by the name.
    for (wxString& arg : argv)
        arg.Replace(EditorCommandFilePlaceholder, fileName);
    return argv;
}

// The result points into the list passed in, or is null when the list is empty or has no enabled
// command.
wxEditorCommand* FirstEnabledEditorCommand(const wxEditorCommandArray& list)
{
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list[i].GetEnabled())
            return &list[i];
    return nullptr;
}

} // namespace

// A first menu id of -1 means that no id range has been set, and a chosen index of -1 that nothing
// has been picked.
wxEditorCommandManager::wxEditorCommandManager()
    : m_editing(false), m_firstMenuId(-1), m_lastMenuId(-1), m_chosenIndex(-1)
{
}

wxEditorCommandManager::~wxEditorCommandManager() = default;

// ---------------------------------------------------------------------------------------------
// Finding

wxEditorCommands* wxEditorCommandManager::FindFileType(const wxString& key, int findBy)
{
    // An empty key matches nothing, so a file without an extension cannot hit an empty item in
    // some type's extension list.
    if (key.empty())
        return nullptr;
    const wxString lowerKey = key.Lower();
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
    {
        wxEditorCommands& type = m_fileTypes[i];
        if (findBy == wxEDITOR_FIND_BY_EXTENSION)
        {
            // Each item must match whole and without regard to case: for the list "HTM;html" the
            // key "HTML" matches the second item, while "ht" matches none. When two types list the
            // same extension, the one earlier in the registry wins.
            for (const wxString& ext : wxStringToArrayTrimmed(type.GetExtensions().Lower(), ";"))
                if (ext == lowerKey)
                    return &type;
        }
        else if (type.GetName().Lower() == lowerKey)
            return &type;
    }
    return nullptr;
}

wxEditorCommand* wxEditorCommandManager::GetDefaultViewer(const wxString& key, int findBy)
{
    wxEditorCommands* type = FindFileType(key, findBy);
    return type ? type->GetDefaultViewer() : nullptr;
}

wxEditorCommand* wxEditorCommandManager::GetDefaultEditor(const wxString& key, int findBy)
{
    wxEditorCommands* type = FindFileType(key, findBy);
    return type ? type->GetDefaultEditor() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Running

bool wxEditorCommandManager::ViewFile(const wxString& fileName, const wxString& key, const wxString& commandTitle,
                                      int findBy)
{
    return RunViewerOrEditor(fileName, key, commandTitle, findBy, false);
}

bool wxEditorCommandManager::EditFile(const wxString& fileName, const wxString& key, const wxString& commandTitle,
                                      int findBy)
{
    return RunViewerOrEditor(fileName, key, commandTitle, findBy, true);
}

bool wxEditorCommandManager::RunViewerOrEditor(const wxString& fileName, const wxString& key,
                                               const wxString& commandTitle, int findBy, bool editing)
{
    wxEditorCommands* type = FindFileType(key, findBy);
    if (!type)
        return false;

    wxEditorCommand* command = nullptr;
    // A title that is not found ends in false below instead of falling back to the default, and
    // whether the named command is enabled is not checked here.
    if (!commandTitle.empty())
        command = editing ? type->FindEditor(commandTitle) : type->FindViewer(commandTitle);
    else
    {
        // The default when it is enabled, else the first enabled command; a disabled default is
        // still better than nothing when no command is enabled.
        wxEditorCommand* byDefault = editing ? type->GetDefaultEditor() : type->GetDefaultViewer();
        command = byDefault;
        // With A as a disabled default and B and C enabled, B runs; with all three disabled, A
        // does.
        if (!byDefault || !byDefault->GetEnabled())
        {
            command = FirstEnabledEditorCommand(editing ? type->GetEditors() : type->GetViewers());
            if (!command)
                command = byDefault;
        }
    }
    if (!command)
        return false;
    return RunCommand(fileName, command, editing,
                      editing ? type->GetExtensionForDefaultEditing() : type->GetExtensionForDefaultViewing());
}

bool wxEditorCommandManager::RunChosenCommand(const wxEditorCommandChoice& choice)
{
    // ChooseCommand sets both pointers only when it returns 2, so a choice left from a dismissed
    // menu is refused here if it started out empty.
    if (!choice.m_command || !choice.m_fileType)
        return false;
    const wxEditorCommands& type = *choice.m_fileType;
    return RunCommand(choice.m_fileName, choice.m_command, choice.m_editing,
                      choice.m_editing ? type.GetExtensionForDefaultEditing() : type.GetExtensionForDefaultViewing());
}

bool wxEditorCommandManager::RunCommand(const wxString& fileName, wxEditorCommand* command, bool editing,
                                        const wxString& defaultExtension)
{
    return DoRunCommand(fileName, command, editing, defaultExtension);
}

// The default extension matters only to the system branch; a program command takes everything it
// needs from its own command text.
bool wxEditorCommandManager::DoRunCommand(const wxString& fileName, wxEditorCommand* command, bool editing,
                                          const wxString& defaultExtension)
{
    if (!command)
        return false;
    switch (command->GetType())
    {
    case wxEDITOR_COMMAND_DEFAULT:
        return RunSystemCommand(fileName, command, editing, defaultExtension);
    case wxEDITOR_COMMAND_INTERNAL:
        // A derived manager that handles internal commands overrides RunInternalCommand and
        // returns true; false brings up the message and fails the run.
        if (RunInternalCommand(fileName, command, editing))
            return true;
        // Not translated: a message for the developer of a derived manager, not for the writer.
        wxMessageBox("Internal commands currently unimplemented.", "Message", wxOK | wxCENTRE);
        return false;
    default:
        return RunProgramCommand(fileName, command);
    }
}

bool wxEditorCommandManager::RunSystemCommand(const wxString& fileName, wxEditorCommand* command, bool editing,
                                              const wxString& defaultExtension)
{
    if (defaultExtension.empty())
        return OpenWithSystem(fileName);

    // The MIME manager hands over ownership of the object, or returns null when the system does
    // not know the extension.
    std::unique_ptr<wxFileType> systemType(wxTheMimeTypesManager->GetFileTypeFromExtension(defaultExtension));
    if (!systemType)
    {
        // The unknown extension is looked up in this registry to get at the fallback list of the
        // type that has it. With the fallbacks "odt;rtf" and a system that knows only rtf, the
        // loop below ends with the rtf handler.
        wxEditorCommands* type = FindFileType(defaultExtension, wxEDITOR_FIND_BY_EXTENSION);
        if (!type)
            return OpenWithSystem(fileName);
        const wxString& fallbacks =
            editing ? type->GetFallbackEditorExtensions() : type->GetFallbackViewerExtensions();
        for (const wxString& ext : wxStringToArrayTrimmed(fallbacks, ";"))
        {
            if (ext.empty())
                continue;
            systemType.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(ext));
            if (systemType)
                break;
        }
        if (!systemType)
            return OpenWithSystem(fileName);
    }

    wxString openCommand;
    const wxFileType::MessageParameters params(EditorCommandFilePlaceholder, wxEmptyString);
    if (systemType->GetOpenCommand(&openCommand, params) && !openCommand.empty())
    {
        // This joined text exists for CanRunCommand to inspect; what is started is the argument
        // list built after it.
        wxString commandLine = openCommand;
        commandLine.Replace(EditorCommandFilePlaceholder, fileName);
        // A refusal ends the run here and does not go on to OpenWithSystem, unlike a missing open
        // command or a program that fails to start.
        if (!CanRunCommand(command, commandLine, fileName))
            return false;
        const wxArrayString argv = SplitSystemOpenCommand(openCommand, fileName);
        if (!argv.empty() && qmGetDesktopLauncher().RunProgram(argv) != 0)
            return true;
    }
    return OpenWithSystem(fileName);
}

bool wxEditorCommandManager::RunProgramCommand(const wxString& fileName, wxEditorCommand* command)
{
    const wxString& program = command->GetCommand();
    // The quoted form serves the check alone. The file name is later passed as an argument of its
    // own, without quotes.
    const wxString commandLine = program + " \"" + fileName + "\"";
    if (!CanRunCommand(command, commandLine, fileName))
        return false;

    // An existing file is the program itself, blanks in its path and all; any other text may be
    // a command line naming the program and its own arguments.
    wxArrayString argv;
    if (wxFileName::FileExists(program))
        argv.Add(program);
    else
        argv = wxSplitCommandLine(program);
    if (argv.empty() || argv[0].empty())
        return false;
    // Added after the split, so blanks in the name do no harm: the program text view -r and the
    // file a b.txt give the three arguments view, -r and a b.txt.
    argv.Add(fileName);
    return qmGetDesktopLauncher().RunProgram(argv) != 0;
}

bool wxEditorCommandManager::RunInternalCommand(const wxString& /*fileName*/, wxEditorCommand* /*command*/,
                                                bool /*editing*/)
{
    return false;
}

// Hook for a derived manager to veto a command before it starts; returning false makes the run
// fail without starting anything.
bool wxEditorCommandManager::CanRunCommand(wxEditorCommand* /*command*/, const wxString& /*commandLine*/,
                                           const wxString& /*fileName*/)
{
    return true;
}

// ---------------------------------------------------------------------------------------------
// Choosing

bool wxEditorCommandManager::ChooseAndRunCommand(wxWindow* parent, const wxString& fileName, const wxString& key,
                                                 bool editing, int findBy)
{
    return ChooseAndRunCommand(parent, wxArrayString(1, &fileName), wxArrayString(1, &key), editing, findBy);
}

bool wxEditorCommandManager::ChooseAndRunCommand(wxWindow* parent, const wxArrayString& fileNames,
                                                 const wxArrayString& keys, bool editing, int findBy)
{
    wxEditorCommandChoice choice;
    // ChooseCommand returns 0 when there is no command to offer or it cannot be found, 1 when the
    // menu was left without a choice, and 2 when the choice is complete.
    if (ChooseCommand(parent, fileNames, keys, editing, choice, findBy) != 2)
        return false;
    return RunChosenCommand(choice);
}

int wxEditorCommandManager::ChooseCommand(wxWindow* parent, const wxString& fileName, const wxString& key,
                                          bool editing, wxEditorCommandChoice& choice, int findBy)
{
    return ChooseCommand(parent, wxArrayString(1, &fileName), wxArrayString(1, &key), editing, choice, findBy);
}

int wxEditorCommandManager::ChooseCommand(wxWindow* parent, const wxArrayString& fileNames,
                                          const wxArrayString& keys, bool editing, wxEditorCommandChoice& choice,
                                          int findBy)
{
    CollectChoiceEntries(fileNames, keys, editing, findBy);
    if (m_entryCommandTitles.empty())
        return 0;

    size_t entry = 0;
    // A single entry is taken without showing a menu.
    if (m_entryCommandTitles.size() > 1 && !AskForChoiceEntry(parent, entry))
        return 1;
    choice.m_commandTitle = m_entryCommandTitles[entry];
    choice.m_fileName = m_entryFileNames[entry];
    choice.m_fileTypeName = m_entryFileTypeNames[entry];
    choice.m_editing = editing;

    // The entries hold names, not pointers, so type and command are looked up after the menu has
    // closed, in the registry as it is then.
    wxEditorCommands* type = FindFileType(choice.m_fileTypeName, wxEDITOR_FIND_BY_NAME);
    if (!type)
        return 0;
    wxString title = choice.m_commandTitle;
    // An empty title stands for the type's default command. It can get here only as the sole
    // entry, since AskForChoiceEntry turns an empty title down.
    if (title.empty())
        title = editing ? type->GetDefaultEditorName() : type->GetDefaultViewerName();
    wxEditorCommand* command = editing ? type->FindEditor(title) : type->FindViewer(title);
    if (!command)
        return 0;
    choice.m_command = command;
    choice.m_fileType = type;
    return 2;
}

void wxEditorCommandManager::CollectChoiceEntries(const wxArrayString& fileNames, const wxArrayString& keys,
                                                  bool editing, int findBy)
{
    // These four arrays run in parallel, one element of each per menu entry, so they must be
    // cleared and filled together.
    m_entryFileTypeNames.Clear();
    m_entryFileNames.Clear();
    m_entryCommandTitles.Clear();
    m_entryLabels.Clear();
    m_editing = editing;

    for (size_t i = 0; i < keys.size(); ++i)
    {
        const wxString fileName = i < fileNames.size() ? fileNames[i] : wxString();
        wxEditorCommands* type = FindFileType(keys[i], findBy);
        // A key that names no type falls back to the file's own extension: an unknown key with
        // notes.txt finds the type that lists txt.
        if (!type)
            type = FindFileType(wxFileName(fileName).GetExt(), wxEDITOR_FIND_BY_EXTENSION);
        if (!type)
            continue;

        wxArrayString titles;
        if (editing)
            type->GetEditorTitles(titles, true);
        else
            type->GetViewerTitles(titles, true);
        // With several keys the label names the file, as in "a.txt: View"; with one key it is just
        // "View".
        const wxString labelPrefix = keys.size() > 1 ? wxFileName(fileName).GetFullName() + ": " : wxString();
        for (const wxString& title : titles)
        {
            m_entryCommandTitles.Add(title);
            m_entryFileNames.Add(fileName);
            m_entryFileTypeNames.Add(type->GetName());
            m_entryLabels.Add(labelPrefix + title);
        }
    }
}

bool wxEditorCommandManager::AskForChoiceEntry(wxWindow* parent, size_t& entry)
{
    // Entries beyond the id range are left out of the menu.
    const size_t count = MaxMenuEntries(m_entryLabels.size());
    const int firstId = EffectiveFirstMenuId();
    m_menu = std::make_unique<wxMenu>();
    for (size_t i = 0; i < count; ++i)
        m_menu->Append(firstId + static_cast<int>(i), wxControl::EscapeMnemonics(m_entryLabels[i]));
    // The last id is inclusive, hence the -1: a first id of 100 and three entries bind 100 to 102.
    m_menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnMenuCommand(event); }, firstId,
                 firstId + static_cast<int>(count) - 1);

    m_chosenIndex = -1;
    // The index is read right after this call, so an override must not return before the menu has
    // closed and its command has been handled.
    PopupChoiceMenu(parent, *m_menu);
    if (m_chosenIndex < 0 || static_cast<size_t>(m_chosenIndex) >= count)
        return false;
    entry = static_cast<size_t>(m_chosenIndex);
    if (m_entryCommandTitles[entry].empty())
        return false;
    m_chosenIndex = -1;
    return true;
}

void wxEditorCommandManager::PopupChoiceMenu(wxWindow* parent, wxMenu& menu)
{
    wxWindow* window = parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (window)
        window->PopupMenu(&menu);
}

bool wxEditorCommandManager::OnMenuCommand(wxCommandEvent& event)
{
    // Undoes the numbering used when the menu was filled: id 102 with a first id of 100 is entry
    // 2.
    m_chosenIndex = event.GetId() - EffectiveFirstMenuId();
    return true;
}

size_t wxEditorCommandManager::MaxMenuEntries(size_t wanted) const
{
    if (m_firstMenuId < 0 || m_lastMenuId < m_firstMenuId)
        return wanted;
    // Both ends count: the range 100 to 104 has room for 5, so 8 wanted entries become 5 and 3
    // stay 3.
    const size_t room = static_cast<size_t>(m_lastMenuId - m_firstMenuId) + 1;
    return wanted < room ? wanted : room;
}

int wxEditorCommandManager::EffectiveFirstMenuId() const
{
    // Without a range the menu still needs real ids: -1 would be wxID_ANY.
    return m_firstMenuId >= 0 ? m_firstMenuId : wxID_HIGHEST + 1;
}

// ---------------------------------------------------------------------------------------------
// The registry

void wxEditorCommandManager::AddFileType(const wxEditorCommands& fileType)
{
    m_fileTypes.Add(fileType);
}

bool wxEditorCommandManager::RemoveFileType(const wxString& name)
{
    // The name must match exactly, case included, unlike in FindFileType, and only the first match
    // is removed.
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
        if (m_fileTypes[i].GetName() == name)
        {
            m_fileTypes.RemoveAt(i);
            return true;
        }
    return false;
}

bool wxEditorCommandManager::RemoveFileType(size_t index)
{
    if (index < m_fileTypes.GetCount())
        m_fileTypes.RemoveAt(index);
    return true;
}

void wxEditorCommandManager::CopyFileTypes(const wxEditorCommandManager& other)
{
    // Replaces the whole list rather than merging; the menu id range and m_damagedPath stay as
    // they were.
    if (&other != this)
        m_fileTypes = other.m_fileTypes;
}

void wxEditorCommandManager::Clear()
{
    m_fileTypes.Clear();
    // Destroys the menu, so this must not be called while PopupChoiceMenu is showing it.
    m_menu.reset();
}

bool wxEditorCommandManager::Write(wxDataOutputStream& stream)
{
    bool ok = wxWriteLongBinary(static_cast<long>(m_fileTypes.GetCount()), "file-type-count", stream);
    // Write stands before ok in the condition, so the remaining types and the end record are still
    // written after one has failed.
    for (size_t i = 0; i < m_fileTypes.GetCount(); ++i)
        ok = m_fileTypes[i].Write(stream) && ok;
    return wxWriteVariantBinaryEnd(stream) && ok;
}

bool wxEditorCommandManager::Read(wxDataInputStream& stream)
{
    m_fileTypes.Clear();
    ReadEditorRegistryRecords(stream, m_fileTypes);
    return true;
}

bool wxEditorCommandManager::SaveFile(const wxString& path)
{
    // The path noted by the last LoadFile is dealt with before the output is opened; if that
    // fails, nothing is written.
    if (!qmKeepDamagedFileBeforeSave(m_damagedPath, path))
        return false;
    qmSafeOutputFile file(path);
    if (!file.IsOk())
        return false;
    wxDataOutputStream data(file.GetStream(), wxConvAuto());
    if (!Write(data))
    {
        wxLogError(_("Could not write to %s."), path);
        return false;
    }
    // Reached only when every record was written; a failed Write returns above without a commit.
    return file.Commit();
}

bool wxEditorCommandManager::LoadFile(const wxString& path)
{
    // A missing file returns false with this left empty, so a first save has no damaged file to
    // deal with. A file that exists but cannot be read or parsed sets it below.
    m_damagedPath.clear();
    if (!wxFileExists(path))
        return false;
    bool read = false;
    if (wxFileName::IsFileReadable(path))
    {
        wxFileInputStream input(path);
        read = input.IsOk() && LoadFromStream(input);
    }
    if (!read)
        m_damagedPath = path;
    return read;
}

bool wxEditorCommandManager::LoadFromStream(wxInputStream& input)
{
    // An empty input is an empty registry, not a damaged one.
    input.Peek();
    // The stream reports its end only after a read attempt, which is why Peek comes first.
    if (input.GetLastError() == wxSTREAM_EOF)
    {
        m_fileTypes.Clear();
        return true;
    }
    if (!input.IsOk())
        return false;

    wxDataInputStream data(input, wxConvAuto());
    // Reading goes into a local list that is swapped in only after success, so a damaged file
    // leaves the current registry untouched.
    wxEditorCommandsArray types;
    if (!ReadEditorRegistryRecords(data, types))
        return false;
    m_fileTypes.swap(types);
    return true;
}
