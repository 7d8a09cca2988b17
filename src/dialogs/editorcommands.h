// File types and the viewer and editor commands that open them.
//
// A file type ("HTML files", with its extensions) keeps two lists of commands: the viewers that
// show a file and the editors that change it. A command is the system's open command for a chosen
// extension, a command the application handles itself, or a program the writer named. Everything
// here is plain data: the registry that finds types and runs commands is wxEditorCommandManager
// (editorcommandmanager.h), the dialogs that edit it are the command editor dialog and panel.
//
// Stored form: blocks of the binary named-value stream (values/binarystream.h), each closed by its
// own end record, strings always in UTF-8. Every hand-over between the registry, the dialogs and
// callers is by copy; the owning arrays below copy deeply.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class WXDLLIMPEXP_FWD_BASE wxVariant;

// Command kinds (wxEditorCommand::GetType).
enum
{
    wxEDITOR_COMMAND_DEFAULT = 0,  // the system's open command for the type's default extension
    wxEDITOR_COMMAND_INTERNAL = 1, // handled by the manager's internal-command hook
    wxEDITOR_COMMAND_PROGRAM = 2   // a program started with the file name as its argument
};

// Kinds of content (wxEditorCommands::GetMediaType); the type dialog lists them in this order.
enum
{
    wxEDITOR_MEDIA_UNKNOWN = 0,
    wxEDITOR_MEDIA_EBOOK = 1,
    wxEDITOR_MEDIA_AUDIO = 2,
    wxEDITOR_MEDIA_VIDEO = 3,
    wxEDITOR_MEDIA_IMAGE = 4,
    wxEDITOR_MEDIA_DOCUMENT = 5
};

// Most records a reader accepts for one count of "commands.dat": a registry holds a handful of
// types with a handful of commands each, so larger counts can only come from a damaged file.
constexpr long wxEDITOR_COMMANDS_MAX_FILE_TYPES = 10000;
constexpr long wxEDITOR_COMMANDS_MAX_COMMANDS = 10000;

// An array that owns heap copies of its elements: adding stores copies, removing deletes, copying
// the array copies every element.
template <class T>
class wxEditorOwningArray
{
public:
    wxEditorOwningArray() = default;
    wxEditorOwningArray(const wxEditorOwningArray& other) { *this = other; }
    wxEditorOwningArray& operator=(const wxEditorOwningArray& other)
    {
        if (this != &other)
        {
            m_items.clear();
            m_items.reserve(other.m_items.size());
            for (const auto& item : other.m_items)
                m_items.push_back(std::make_unique<T>(*item));
        }
        return *this;
    }
    wxEditorOwningArray(wxEditorOwningArray&&) = default;
    wxEditorOwningArray& operator=(wxEditorOwningArray&&) = default;

    void Add(const T& item, size_t copies = 1)
    {
        for (size_t i = 0; i < copies; ++i)
            m_items.push_back(std::make_unique<T>(item));
    }
    // Inserts before the index (at the end when the index is the count).
    void Insert(const T& item, size_t index, size_t copies = 1)
    {
        if (index > m_items.size())
            index = m_items.size();
        for (size_t i = 0; i < copies; ++i)
            m_items.insert(m_items.begin() + index + i, std::make_unique<T>(item));
    }
    // Deletes count elements from the index on; positions past the end are ignored.
    void RemoveAt(size_t index, size_t count = 1)
    {
        if (index >= m_items.size())
            return;
        if (count > m_items.size() - index)
            count = m_items.size() - index;
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }
    void Clear() { m_items.clear(); }
    void Empty() { m_items.clear(); }
    size_t GetCount() const { return m_items.size(); }
    size_t size() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    // The index must be below the count.
    T& Item(size_t index) const { return *m_items[index]; }
    T& operator[](size_t index) const { return *m_items[index]; }
    T& Last() const { return *m_items.back(); }
    void swap(wxEditorOwningArray& other) { m_items.swap(other.m_items); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

// One viewer or editor command.
class wxEditorCommand : public wxObject
{
public:
    wxEditorCommand() { Init(); }
    wxEditorCommand(const wxEditorCommand& other) : wxObject() { Copy(other); }
    wxEditorCommand& operator=(const wxEditorCommand& other)
    {
        Copy(other);
        return *this;
    }

    // Enabled, a program command; the title and command text are left as they are.
    void Init();
    void Copy(const wxEditorCommand& other);

    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    // For a program command, the program to start (normally a full path).
    const wxString& GetCommand() const { return m_command; }
    void SetCommand(const wxString& command) { m_command = command; }
    // Only enabled commands are offered when the writer chooses one.
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    // True makes a default command, false a program command.
    void SetIsDefault(bool isDefault) { m_type = isDefault ? wxEDITOR_COMMAND_DEFAULT : wxEDITOR_COMMAND_PROGRAM; }
    bool IsDefault() const { return m_type == wxEDITOR_COMMAND_DEFAULT; }

    // The command block; false only when the stream reported a write error.
    bool Write(wxDataOutputStream& stream) const;
    // Reads records up to the block's end record and applies them; records missing from the block
    // keep their current values. Always true: whether the input was whole shows in the stream
    // (wxIsDataStreamDamaged), which the registry's reader checks.
    bool Read(wxDataInputStream& stream);

private:
    // The command editor dialog binds its fields to the command with validators.
    friend class wxCommandEditorDialog;

    void ApplyRecord(const wxVariant& record);

    wxString m_title;
    wxString m_command;
    bool m_enabled;
    int m_type;
};

class wxEditorCommandArray : public wxEditorOwningArray<wxEditorCommand>
{
};

// One file type with its viewer and editor commands.
class wxEditorCommands : public wxObject
{
public:
    wxEditorCommands();
    wxEditorCommands(const wxString& name, const wxString& description, const wxString& extensions,
                     int mediaType = wxEDITOR_MEDIA_UNKNOWN);
    wxEditorCommands(const wxEditorCommands& other) : wxObject() { Copy(other); }
    wxEditorCommands& operator=(const wxEditorCommands& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    void Copy(const wxEditorCommands& other);

    // The first command of the list whose title equals the text exactly (with case), enabled or
    // not; none when there is no such command.
    wxEditorCommand* FindViewer(const wxString& title) const;
    wxEditorCommand* FindEditor(const wxString& title) const;
    wxEditorCommand* GetDefaultViewer() const { return FindViewer(m_defaultViewerName); }
    wxEditorCommand* GetDefaultEditor() const { return FindEditor(m_defaultEditorName); }

    // Replace the array's content by the titles in list order, only enabled ones when asked.
    void GetViewerTitles(wxArrayString& titles, bool enabledOnly) const;
    void GetEditorTitles(wxArrayString& titles, bool enabledOnly) const;

    // Gives the type one default viewer and one default editor ("Default", enabled) for the two
    // extensions, plus a disabled "Internal" command in each list when asked.
    void ResetCommands(const wxString& viewingExtension, const wxString& editingExtension, bool addInternal);
    void SetDefaultCommands(const wxString& viewingExtension, const wxString& editingExtension, bool addInternal)
    {
        ResetCommands(viewingExtension, editingExtension, addInternal);
    }

    // The file-type block with its command blocks; false only on a stream write error.
    bool Write(wxDataOutputStream& stream) const;
    // Deletes the commands, then reads the block; fields whose records are missing keep their
    // values. Always true; a broken input shows in the stream (wxIsDataStreamDamaged). Counts beyond
    // wxEDITOR_COMMANDS_MAX_COMMANDS mark the stream damaged and stop the reading.
    bool Read(wxDataInputStream& stream);

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    // Extensions without dots, separated by ";".
    const wxString& GetExtensions() const { return m_extensions; }
    void SetExtensions(const wxString& extensions) { m_extensions = extensions; }
    const wxString& GetExtensionForDefaultViewing() const { return m_extensionForDefaultViewing; }
    void SetExtensionForDefaultViewing(const wxString& ext) { m_extensionForDefaultViewing = ext; }
    const wxString& GetExtensionForDefaultEditing() const { return m_extensionForDefaultEditing; }
    void SetExtensionForDefaultEditing(const wxString& ext) { m_extensionForDefaultEditing = ext; }
    // ";"-separated extensions tried in order when the system knows no command for the default one.
    const wxString& GetFallbackEditorExtensions() const { return m_fallbackEditorExtensions; }
    void SetFallbackEditorExtensions(const wxString& exts) { m_fallbackEditorExtensions = exts; }
    const wxString& GetFallbackViewerExtensions() const { return m_fallbackViewerExtensions; }
    void SetFallbackViewerExtensions(const wxString& exts) { m_fallbackViewerExtensions = exts; }
    wxEditorCommandArray& GetViewers() { return m_viewers; }
    const wxEditorCommandArray& GetViewers() const { return m_viewers; }
    wxEditorCommandArray& GetEditors() { return m_editors; }
    const wxEditorCommandArray& GetEditors() const { return m_editors; }
    const wxString& GetDefaultViewerName() const { return m_defaultViewerName; }
    void SetDefaultViewerName(const wxString& name) { m_defaultViewerName = name; }
    const wxString& GetDefaultEditorName() const { return m_defaultEditorName; }
    void SetDefaultEditorName(const wxString& name) { m_defaultEditorName = name; }
    int GetMediaType() const { return m_mediaType; }
    void SetMediaType(int mediaType) { m_mediaType = mediaType; }

private:
    // The type dialog binds its fields to the file type with validators.
    friend class wxCommandEditorTypeDialog;

    void ApplyRecord(const wxVariant& record, wxDataInputStream& stream);

    wxString m_name;
    wxString m_description;
    wxString m_extensions;
    wxString m_extensionForDefaultViewing;
    wxString m_extensionForDefaultEditing;
    wxString m_fallbackEditorExtensions;
    wxString m_fallbackViewerExtensions;
    wxEditorCommandArray m_viewers;
    wxEditorCommandArray m_editors;
    wxString m_defaultViewerName;
    wxString m_defaultEditorName;
    int m_mediaType;
};

class wxEditorCommandsArray : public wxEditorOwningArray<wxEditorCommands>
{
};

// Reads the blocks announced by a count record (a long) into fresh elements appended to the list:
// the commands of a type's lists, and the registry's file types. A count of another type, below 0
// or above the cap marks the stream damaged; reading stops as soon as the stream is damaged, so a
// count never runs past the input. True when every announced block was read whole.
bool wxReadEditorCommandBlocks(wxDataInputStream& stream, const wxVariant& countRecord, wxEditorCommandArray& list);
bool wxReadEditorFileTypeBlocks(wxDataInputStream& stream, const wxVariant& countRecord,
                                wxEditorCommandsArray& list);
