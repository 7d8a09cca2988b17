// The registry of file types with their viewer and editor commands, and what is done with it:
// finding a type by name or extension, picking a command (the default one, a named one, or one the
// writer chooses from a popup menu), running it on a file, and reading and writing "commands.dat".
//
// A base class: the owner supplies OpenWithSystem (open a file with the program the desktop
// associates with it) and may override RunInternalCommand and CanRunCommand. The application sets
// the popup menu's id range and routes those menu commands to OnMenuCommand; the menu is also
// bound to it directly, so a choice is taken whoever routes the command.
//
// Programs start from an argument list through the desktop launcher (platform/launcher.h), the file
// name always one argument; no command line is pasted together for a shell. CanRunCommand still sees
// the command line as the writer would read it, before anything starts.
#pragma once

#include "dialogs/editorcommands.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_CORE wxCommandEvent;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxWindow;

// How a key finds a file type; every value other than wxEDITOR_FIND_BY_EXTENSION finds by name.
enum
{
    wxEDITOR_FIND_BY_NAME = 1,
    wxEDITOR_FIND_BY_EXTENSION = 2
};

// What ChooseCommand picked, for RunChosenCommand. The two pointers point into the registry and
// are valid only while the registry is not changed.
struct wxEditorCommandChoice
{
    wxEditorCommand* m_command = nullptr;
    wxEditorCommands* m_fileType = nullptr;
    bool m_editing = false; // true for an editor, false for a viewer
    wxString m_fileName;
    wxString m_commandTitle;
    wxString m_fileTypeName;
};

class wxEditorCommandManager : public wxObject
{
public:
    wxEditorCommandManager();
    ~wxEditorCommandManager() override;
    wxEditorCommandManager(const wxEditorCommandManager&) = delete;
    wxEditorCommandManager& operator=(const wxEditorCommandManager&) = delete;

    // The first type, in registry order, whose name (ignoring case) or one of whose extensions
    // (lower-cased, blanks trimmed) equals the key; none for an empty key.
    virtual wxEditorCommands* FindFileType(const wxString& key, int findBy = wxEDITOR_FIND_BY_NAME);
    virtual wxEditorCommand* GetDefaultViewer(const wxString& key, int findBy = wxEDITOR_FIND_BY_NAME);
    virtual wxEditorCommand* GetDefaultEditor(const wxString& key, int findBy = wxEDITOR_FIND_BY_NAME);

    // Runs the viewer (editor) with the title, enabled or not, or without a title the type's
    // default command, else its first enabled one, else its disabled default. False when the type
    // or the command is not found, or the command did not start.
    virtual bool ViewFile(const wxString& fileName, const wxString& key, const wxString& commandTitle = wxEmptyString,
                          int findBy = wxEDITOR_FIND_BY_NAME);
    virtual bool EditFile(const wxString& fileName, const wxString& key, const wxString& commandTitle = wxEmptyString,
                          int findBy = wxEDITOR_FIND_BY_NAME);

    // ChooseCommand, then RunChosenCommand when a command was chosen.
    virtual bool ChooseAndRunCommand(wxWindow* parent, const wxString& fileName, const wxString& key, bool editing,
                                     int findBy = wxEDITOR_FIND_BY_NAME);
    virtual bool ChooseAndRunCommand(wxWindow* parent, const wxArrayString& fileNames, const wxArrayString& keys,
                                     bool editing, int findBy = wxEDITOR_FIND_BY_NAME);

    // Runs the chosen command on the chosen file with the type's default extension for the role.
    virtual bool RunChosenCommand(const wxEditorCommandChoice& choice);
    virtual bool RunCommand(const wxString& fileName, wxEditorCommand* command, bool editing,
                            const wxString& defaultExtension);
    // By the command's kind: the system's open command for the default extension (its fallbacks,
    // else OpenWithSystem), the internal-command hook, or the program with the file as argument.
    virtual bool DoRunCommand(const wxString& fileName, wxEditorCommand* command, bool editing,
                              const wxString& defaultExtension);
    // Override to handle internal commands; the base handles none.
    virtual bool RunInternalCommand(const wxString& fileName, wxEditorCommand* command, bool editing);

    // Offers the enabled viewers (editors) of each file's type. A single entry is taken without a
    // menu; two or more are offered in a popup menu over the parent. Answers 0 when nothing can be
    // offered or the chosen command is gone, 1 when the writer dismissed the menu, 2 when the choice
    // has been filled. keys[i] names the type of fileNames[i]; a key that finds no type falls back
    // to the file's own extension.
    virtual int ChooseCommand(wxWindow* parent, const wxString& fileName, const wxString& key, bool editing,
                              wxEditorCommandChoice& choice, int findBy = wxEDITOR_FIND_BY_NAME);
    virtual int ChooseCommand(wxWindow* parent, const wxArrayString& fileNames, const wxArrayString& keys,
                              bool editing, wxEditorCommandChoice& choice, int findBy = wxEDITOR_FIND_BY_NAME);
    // Takes the menu entry behind the command's id as the chosen one.
    virtual bool OnMenuCommand(wxCommandEvent& event);

    virtual void AddFileType(const wxEditorCommands& fileType);
    // Removes the first type named exactly (with case) so; false when there is none.
    virtual bool RemoveFileType(const wxString& name);
    // Removes the type at the index when there is one; true in every case.
    virtual bool RemoveFileType(size_t index);

    // Writes the registry through a temporary file that replaces the target only when it was
    // written whole; false (logged) when anything failed, the old file then unchanged. A file the
    // last LoadFile found damaged or unreadable is kept aside first (qmKeepDamagedFileBeforeSave),
    // never written over.
    virtual bool SaveFile(const wxString& path);
    // The registry block; false only on a stream write error.
    virtual bool Write(wxDataOutputStream& stream);
    // Replaces the registry by the file's content. False, with the registry as it was, when the
    // file cannot be opened or is damaged or cut short (such a file is then remembered for SaveFile).
    // An empty file gives an empty registry.
    virtual bool LoadFile(const wxString& path);
    // Deletes every type, then reads the registry block, keeping whatever could be read. Always
    // true; LoadFile and LoadFromStream are the readers that check the input was whole.
    virtual bool Read(wxDataInputStream& stream);
    // Deletes every file type and the popup menu.
    virtual void Clear();

    // Opens the file with the program the desktop associates with it.
    virtual bool OpenWithSystem(const wxString& fileName) = 0;
    // Asked before any program starts, with the command line as the writer would read it; false
    // stops the command.
    virtual bool CanRunCommand(wxEditorCommand* command, const wxString& commandLine, const wxString& fileName);

    // The registry from a byte stream, shown nowhere: replaced only when the input held a whole
    // registry block (an empty input is an empty registry); false, the registry unchanged, otherwise.
    bool LoadFromStream(wxInputStream& input);

    // The popup menu's command ids. Entries get ids from the first upward; when the range is set,
    // no more entries are offered than it holds.
    void SetMenuIdRange(int firstId, int lastId)
    {
        m_firstMenuId = firstId;
        m_lastMenuId = lastId;
    }
    int GetFirstMenuId() const { return m_firstMenuId; }
    int GetLastMenuId() const { return m_lastMenuId; }
    int GetChosenIndex() const { return m_chosenIndex; }
    void SetChosenIndex(int index) { m_chosenIndex = index; }

    // Replaces this registry by deep copies of the other's file types, in order.
    void CopyFileTypes(const wxEditorCommandManager& other);
    wxEditorCommandsArray& GetFileTypes() { return m_fileTypes; }
    const wxEditorCommandsArray& GetFileTypes() const { return m_fileTypes; }

protected:
    // Pops the menu up over the parent and returns when it has closed; a command chosen from it
    // reaches OnMenuCommand before then. Derived classes (and tests) may answer it themselves.
    virtual void PopupChoiceMenu(wxWindow* parent, wxMenu& menu);

private:
    bool RunViewerOrEditor(const wxString& fileName, const wxString& key, const wxString& commandTitle, int findBy,
                           bool editing);
    void CollectChoiceEntries(const wxArrayString& fileNames, const wxArrayString& keys, bool editing, int findBy);
    bool AskForChoiceEntry(wxWindow* parent, size_t& entry);
    bool RunSystemCommand(const wxString& fileName, wxEditorCommand* command, bool editing,
                          const wxString& defaultExtension);
    bool RunProgramCommand(const wxString& fileName, wxEditorCommand* command);
    size_t MaxMenuEntries(size_t wanted) const;
    int EffectiveFirstMenuId() const;

    wxEditorCommandsArray m_fileTypes;
    // The file the last load found but could not read.
    wxString m_damagedPath;
    bool m_editing;
    wxArrayString m_entryFileTypeNames;
    wxArrayString m_entryFileNames;
    wxArrayString m_entryCommandTitles;
    wxArrayString m_entryLabels;
    std::unique_ptr<wxMenu> m_menu;
    int m_firstMenuId;
    int m_lastMenuId;
    int m_chosenIndex;
};
