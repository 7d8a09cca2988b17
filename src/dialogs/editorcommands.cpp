/*
 * Holds the data of viewer and editor commands and of the file types that own them, and turns both
 * into named records and back. Writing and reading mirror each other: a type writes its own
 * fields, then for each list a count record followed at once by that many command blocks. Reading
 * goes record by record, the name deciding which field is set, and a count record makes the reader
 * descend into the nested blocks on the same stream. Failure while reading is kept in the stream's
 * damaged state, not in the results of the Read methods.
 */
#include "dialogs/editorcommands.h"

#include "foundation/files/datastreams.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/variant.h>

namespace {

// This one text is both the title of the system's command and the initial default viewer and
// editor name. Defaults are found by comparing titles exactly, so the two uses must stay equal.
const char* const EditorCommandDefaultTitle = "Default";

// Record values of the expected type only: a hostile file may give any name any type, and the
// variant's own conversions assert on what they cannot convert. Other records are ignored.
bool EditorRecordText(const wxVariant& record, wxString& value)
{
    // On a mismatch the value is left untouched, so a field whose record has the wrong type keeps
    // what it held before.
    if (record.GetType() != "string")
        return false;
    value = record.GetString();
    return true;
}

bool EditorRecordLong(const wxVariant& record, long& value)
{
    if (record.GetType() != "long")
        return false;
    value = record.GetLong();
    return true;
}

bool EditorRecordBool(const wxVariant& record, bool& value)
{
    if (record.GetType() != "bool")
        return false;
    value = record.GetBool();
    return true;
}

// Reads the announced blocks into fresh elements appended to the list. A damaged stream stops the
// loop, since every further block would read nothing.
template <class T, class Array>
bool ReadCountedEditorBlocks(wxDataInputStream& stream, const wxVariant& countRecord, long cap, Array& list)
{
    // A count of 0 or 10000 passes with the present caps; -1 or 10001 does not. A refused count
    // marks the stream damaged because the blocks behind it stay unread, and the enclosing block
    // would otherwise take their records for its own.
    long count = 0;
    if (!EditorRecordLong(countRecord, count) || count < 0 || count > cap)
    {
        wxMarkDataStreamDamaged(stream);
        return false;
    }
    for (long i = 0; i < count && !wxIsDataStreamDamaged(stream); ++i)
    {
        // A new element for each block, so that a record missing from one block leaves the
        // constructor's value and not the value of the block before. The element in which damage
        // appears is still added: with a count of 3 and damage inside the second block, the list
        // gains two elements and the result is false.
        T item;
        item.Read(stream);
        list.Add(item);
    }
    return !wxIsDataStreamDamaged(stream);
}

} // namespace

bool wxReadEditorCommandBlocks(wxDataInputStream& stream, const wxVariant& countRecord, wxEditorCommandArray& list)
{
    return ReadCountedEditorBlocks<wxEditorCommand>(stream, countRecord, wxEDITOR_COMMANDS_MAX_COMMANDS, list);
}

bool wxReadEditorFileTypeBlocks(wxDataInputStream& stream, const wxVariant& countRecord,
                                wxEditorCommandsArray& list)
{
    return ReadCountedEditorBlocks<wxEditorCommands>(stream, countRecord, wxEDITOR_COMMANDS_MAX_FILE_TYPES, list);
}

// ---------------------------------------------------------------------------------------------
// wxEditorCommand

void wxEditorCommand::Init()
{
    // These two fields have no initialisers in the class, so they hold no defined value until this
    // has run; the strings start empty by themselves.
    m_enabled = true;
    m_type = wxEDITOR_COMMAND_PROGRAM;
}

// The copy constructor and the assignment both come through here, and so does every element stored
// in an owning array. A new field must be added here too, or it is lost at the first hand-over.
void wxEditorCommand::Copy(const wxEditorCommand& other)
{
    m_title = other.m_title;
    m_command = other.m_command;
    m_enabled = other.m_enabled;
    m_type = other.m_type;
}

bool wxEditorCommand::Write(wxDataOutputStream& stream) const
{
    bool ok = wxWriteStringBinary(m_title, "command-title", stream);
    // The call stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, one failed record would skip all later ones.
    ok = wxWriteStringBinary(m_command, "command-command", stream) && ok;
    ok = wxWriteBoolBinary(m_enabled, "command-enabled", stream) && ok;
    ok = wxWriteLongBinary(m_type, "command-type", stream) && ok;
    return wxWriteVariantBinaryEnd(stream) && ok;
}

bool wxEditorCommand::Read(wxDataInputStream& stream)
{
    wxVariant record;
    // The end record that stops this loop is consumed here, which leaves the stream at the next
    // block of the enclosing list.
    while (wxReadVariantBinary(record, stream, true))
        ApplyRecord(record);
    return true;
}

void wxEditorCommand::ApplyRecord(const wxVariant& record)
{
    const wxString& name = record.GetName();
    long number = 0;
    bool flag = false;
    if (name == "command-title" && EditorRecordText(record, m_title))
    {
        // Older files marked the system's command by this title alone.
        if (m_title == "<default>")
        {
            // The kind set here can still be changed by a later "command-type" record. Write puts
            // that record last, so a stored kind wins; a block holding only the title "<default>"
            // ends up as "Default" with kind 0.
            m_title = EditorCommandDefaultTitle;
            m_type = wxEDITOR_COMMAND_DEFAULT;
        }
    }
    else if (name == "command-command")
        EditorRecordText(record, m_command);
    else if (name == "command-enabled")
        EditorRecordBool(record, m_enabled);
    else if (name == "command-is-default")
    {
        // Only a true flag changes the kind; false leaves it alone. Write does not produce this
        // record, it is only understood when read.
        if (EditorRecordBool(record, flag) && flag)
            m_type = wxEDITOR_COMMAND_DEFAULT;
    }
    else if (name == "command-type" && EditorRecordLong(record, number))
        m_type = static_cast<int>(number);
}

// ---------------------------------------------------------------------------------------------
// wxEditorCommands

wxEditorCommands::wxEditorCommands()
    : m_defaultViewerName(EditorCommandDefaultTitle), m_defaultEditorName(EditorCommandDefaultTitle),
      m_mediaType(wxEDITOR_MEDIA_UNKNOWN)
{
}

// The default names are set while both lists are still empty, so GetDefaultViewer and
// GetDefaultEditor return null until a command titled "Default" is added, for instance by
// ResetCommands.
wxEditorCommands::wxEditorCommands(const wxString& name, const wxString& description, const wxString& extensions,
                                   int mediaType)
    : m_name(name), m_description(description), m_extensions(extensions),
      m_defaultViewerName(EditorCommandDefaultTitle), m_defaultEditorName(EditorCommandDefaultTitle),
      m_mediaType(mediaType)
{
}

void wxEditorCommands::Copy(const wxEditorCommands& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_extensions = other.m_extensions;
    m_extensionForDefaultViewing = other.m_extensionForDefaultViewing;
    m_extensionForDefaultEditing = other.m_extensionForDefaultEditing;
    m_fallbackEditorExtensions = other.m_fallbackEditorExtensions;
    m_fallbackViewerExtensions = other.m_fallbackViewerExtensions;
    // Assigning the lists deletes the target's old commands, so pointers obtained earlier from its
    // FindViewer or FindEditor are no longer valid.
    m_viewers = other.m_viewers;
    m_editors = other.m_editors;
    m_defaultViewerName = other.m_defaultViewerName;
    m_defaultEditorName = other.m_defaultEditorName;
    m_mediaType = other.m_mediaType;
}

namespace {

// The pointer leads to the list's own element, so changes made through it change the list.
// Elements live on the heap and do not move when others are added; the pointer lasts until its
// element is removed or the list is cleared or reassigned.
wxEditorCommand* FindEditorCommandByTitle(const wxEditorCommandArray& list, const wxString& title)
{
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list[i].GetTitle() == title)
            return &list[i];
    return nullptr;
}

void CollectEditorCommandTitles(const wxEditorCommandArray& list, wxArrayString& titles, bool enabledOnly)
{
    titles.Clear();
    // With enabledOnly, a position in the titles need not match the position in the list: if the
    // second of three commands is disabled, the third gets index 1.
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (!enabledOnly || list[i].GetEnabled())
            titles.Add(list[i].GetTitle());
}

wxEditorCommand MakeEditorCommand(const wxString& title, bool enabled, int type)
{
    wxEditorCommand command;
    command.SetTitle(title);
    command.SetEnabled(enabled);
    command.SetType(type);
    return command;
}

} // namespace

wxEditorCommand* wxEditorCommands::FindViewer(const wxString& title) const
{
    return FindEditorCommandByTitle(m_viewers, title);
}

wxEditorCommand* wxEditorCommands::FindEditor(const wxString& title) const
{
    return FindEditorCommandByTitle(m_editors, title);
}

void wxEditorCommands::GetViewerTitles(wxArrayString& titles, bool enabledOnly) const
{
    CollectEditorCommandTitles(m_viewers, titles, enabledOnly);
}

void wxEditorCommands::GetEditorTitles(wxArrayString& titles, bool enabledOnly) const
{
    CollectEditorCommandTitles(m_editors, titles, enabledOnly);
}

void wxEditorCommands::ResetCommands(const wxString& viewingExtension, const wxString& editingExtension,
                                     bool addInternal)
{
    m_viewers.Clear();
    m_editors.Clear();
    // The old names may belong to commands just deleted, and the lookup of the default would then
    // find nothing. Name, description, extensions, fallback extensions and media type are not
    // touched.
    m_defaultViewerName = EditorCommandDefaultTitle;
    m_defaultEditorName = EditorCommandDefaultTitle;
    m_extensionForDefaultViewing = viewingExtension;
    m_extensionForDefaultEditing = editingExtension;

    // Add stores a copy, so the viewer and the editor made from this object can later be changed
    // independently.
    const wxEditorCommand systemCommand = MakeEditorCommand(EditorCommandDefaultTitle, true, wxEDITOR_COMMAND_DEFAULT);
    m_viewers.Add(systemCommand);
    m_editors.Add(systemCommand);
    if (addInternal)
    {
        // Being disabled, it is left out of the enabled titles, yet FindViewer and FindEditor
        // still find it by title.
        const wxEditorCommand internal = MakeEditorCommand("Internal", false, wxEDITOR_COMMAND_INTERNAL);
        m_viewers.Add(internal);
        m_editors.Add(internal);
    }
}

bool wxEditorCommands::Write(wxDataOutputStream& stream) const
{
    bool ok = wxWriteStringBinary(m_name, "file-type-name", stream);
    ok = wxWriteStringBinary(m_description, "file-type-description", stream) && ok;
    ok = wxWriteStringBinary(m_extensions, "file-type-extensions", stream) && ok;
    ok = wxWriteStringBinary(m_defaultViewerName, "file-type-default-viewer-name", stream) && ok;
    ok = wxWriteStringBinary(m_defaultEditorName, "file-type-default-editor-name", stream) && ok;
    ok = wxWriteStringBinary(m_extensionForDefaultViewing, "file-type-extension-for-default-viewing", stream) && ok;
    ok = wxWriteStringBinary(m_extensionForDefaultEditing, "file-type-extension-for-default-editing", stream) && ok;
    ok = wxWriteLongBinary(m_mediaType, "file-type-media-type", stream) && ok;
    ok = wxWriteStringBinary(m_fallbackViewerExtensions, "file-type-fallback-viewer-extensions", stream) && ok;
    ok = wxWriteStringBinary(m_fallbackEditorExtensions, "file-type-fallback-editor-extensions", stream) && ok;

    // The blocks must follow their count directly, with no other record between, because the
    // reader starts on them as soon as it meets the count.
    ok = wxWriteLongBinary(static_cast<long>(m_viewers.GetCount()), "file-type-viewers-count", stream) && ok;
    for (size_t i = 0; i < m_viewers.GetCount(); ++i)
        ok = m_viewers[i].Write(stream) && ok;
    ok = wxWriteLongBinary(static_cast<long>(m_editors.GetCount()), "file-type-editors-count", stream) && ok;
    for (size_t i = 0; i < m_editors.GetCount(); ++i)
        ok = m_editors[i].Write(stream) && ok;
    return wxWriteVariantBinaryEnd(stream) && ok;
}

bool wxEditorCommands::Read(wxDataInputStream& stream)
{
    // The block readers append, so without clearing, reading into a type already in use would add
    // the stored commands to the old ones.
    m_viewers.Clear();
    m_editors.Clear();
    wxVariant record;
    // Each nested command consumes its own end record inside ApplyRecord, so the end record seen
    // here is the file type's own.
    while (wxReadVariantBinary(record, stream, true))
        ApplyRecord(record, stream);
    return true;
}

// Takes the stream as well as the record because a count record is only the head of the blocks
// behind it. The block readers' results can be ignored, since damage stays marked in the stream.
void wxEditorCommands::ApplyRecord(const wxVariant& record, wxDataInputStream& stream)
{
    const wxString& name = record.GetName();
    long number = 0;
    if (name == "file-type-viewers-count")
        wxReadEditorCommandBlocks(stream, record, m_viewers);
    else if (name == "file-type-editors-count")
        wxReadEditorCommandBlocks(stream, record, m_editors);
    else if (name == "file-type-media-type")
    {
        if (EditorRecordLong(record, number))
            m_mediaType = static_cast<int>(number);
    }
    else
    {
        struct TextField
        {
            const char* name;
            wxString wxEditorCommands::*field;
        };
        // Maps each text record to its member. A new text field needs a line here with the same
        // name that Write uses; a name found nowhere is skipped without an error.
        static const TextField textFields[] = {
            {"file-type-name", &wxEditorCommands::m_name},
            {"file-type-description", &wxEditorCommands::m_description},
            {"file-type-extensions", &wxEditorCommands::m_extensions},
            {"file-type-default-viewer-name", &wxEditorCommands::m_defaultViewerName},
            {"file-type-default-editor-name", &wxEditorCommands::m_defaultEditorName},
            {"file-type-extension-for-default-viewing", &wxEditorCommands::m_extensionForDefaultViewing},
            {"file-type-extension-for-default-editing", &wxEditorCommands::m_extensionForDefaultEditing},
            {"file-type-fallback-viewer-extensions", &wxEditorCommands::m_fallbackViewerExtensions},
            {"file-type-fallback-editor-extensions", &wxEditorCommands::m_fallbackEditorExtensions},
        };
        for (const TextField& f : textFields)
            if (name == f.name)
            {
                EditorRecordText(record, this->*f.field);
                return;
            }
    }
}
