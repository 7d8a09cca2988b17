// The desktop's board and everything stored with it in "Desktop.db": the tools (each one held by an
// icon note), the other desktop notes, the style sheets of the text notes and the desktop's look; the
// default tools a new or emptied desktop receives.
//
// "Desktop.db" is read as hostile input: a file the board reader or the style-sheet reader rejects is
// kept beside it (as "Desktop.db.damaged") before the defaults are saved in its place, and the writer
// is told once. Saving writes a temporary file beside the target and puts it in place in one step.
#pragma once

#include "pinboard/boarddata.h"

#include <wx/object.h>

#include <vector>

class wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class qmTool;
class wxIconPinboardShape;
class wxClockShape;

class qmToolsDB : public wxObject
{
public:
    qmToolsDB();
    ~qmToolsDB() override;

    // ---- Lookups (icon notes only, in board order) ----
    void GetToolShapes(wxPinboardShapes& shapes);
    int GetToolCount();
    qmTool* GetTool(int index);
    qmTool* FindToolById(int id);
    qmTool* FindTool(int id) { return FindToolById(id); }
    qmTool* FindToolByTitle(const wxString& title);
    qmTool* FindToolByUntranslatedLocation(const wxString& location);
    wxIconPinboardShape* FindShapeForTool(const qmTool* tool);
    wxClockShape* FindClockShape();
    // The tools in caption order (the Tools menu's and the start menu's order).
    void GetToolsByCaption(std::vector<qmTool*>& tools);

    // ---- Changes ----
    wxIconPinboardShape* CreateToolShape(const qmTool& tool);
    // The shape keeps its own copy; the given tool is deleted.
    void AddTool(qmTool* tool);
    void RemoveTool(qmTool* tool);
    void DeleteTool(qmTool* tool);
    void ClearBoard();
    void ResetAppearance();
    void ResetTools();
    void EnsureDefaultTools();
    void RetranslateDefaultTools();
    bool ApplyLookToNotes(bool applyFontAndTextColour, bool applyShapeBackgroundColour);
    // The Tools menu: the tool pages' entries, then the tools by caption (without the pages' tools).
    void AppendToolsMenu(wxMenu* menu);
    // Builds the main window's Tools menu again after the tools changed; nothing without one.
    void RebuildToolsMenu();
    // An HTML table of the tools shown on the desktop, in board order.
    wxString GetToolsTablePage();
    // New tools of the default table, each with a new command id; the caller owns them.
    void GetDefaultTools(std::vector<qmTool*>& tools);

    // ---- Files ----
    virtual wxString GetFilename() const;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // The board stream and the records after it, appended to what the board holds; false when the
    // input is damaged (the board may then hold part of it: LoadFile clears it again).
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);
    bool SaveFile(const wxString& filename);
    bool SaveIfModified();
    // While the program runs: once the interval has passed since the last save, the note being edited
    // keeps what was typed so far and the changed desktop goes to its file, so an abnormal end loses at
    // most one interval of desktop work. True when nothing needed saving or the save worked.
    bool SaveIfDue(long now, long intervalSeconds);
    bool LoadFile(const wxString& filename);
    bool LoadUserFile();
    void Load();

    wxPinboardData& GetBoard() { return m_board; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }
    wxRichTextStyleSheet* GetScaledStyleSheet() const { return m_scaledStyleSheet; }
    // Where the last damaged "Desktop.db" was kept; empty when none was found in this run.
    const wxString& GetKeptDamagedFile() const { return m_keptDamagedFile; }

    // ---- What the database asks of the running program (tests stand in for it) ----
    // A support file of the program (the help book, a game), by name.
    virtual bool FindDataFile(const wxString& name, wxString& path);
    // The desktop's open command for word-processor files ("sxw"); empty when none.
    virtual wxString GetWordProcessorCommand();
    // A display at most 600 pixels high.
    virtual bool IsSmallDisplay();
    // The interface language in use, and the one of the previous run (-1 when none is recorded).
    virtual int GetCurrentLanguage();
    virtual int GetPreviousLanguage();
    // A text of the default tool table in the interface language.
    virtual wxString TranslateText(const wxString& text);
    // Tells the writer that the desktop file was damaged and where it was kept.
    virtual void ReportDamagedFile(const wxString& filename, const wxString& keptAs);

    // The command-line form of the word-processor row's location: only an argument that is exactly
    // "-o" and the file placeholder are taken out, then "-writer" is added.
    static wxString MakeWordProcessorLocation(const wxString& openCommand);

private:
    bool ReadTrailingRecords(wxInputStream& stream, wxDataInputStream& dataStream);
    void RestyleRichTextNotes(int oldScaling, int newScaling);
    void KeepDamagedFile(const wxString& filename);

    wxPinboardData m_board;
    wxRichTextStyleSheet* m_styleSheet = nullptr;
    wxRichTextStyleSheet* m_scaledStyleSheet = nullptr;
    wxString m_keptDamagedFile;
    bool m_damageReported = false;
    // When SaveIfDue last looked at the desktop (seconds, local clock); 0 before its first call.
    long m_lastSaveTime = 0;

    wxDECLARE_CLASS(qmToolsDB);
};

// The program's one desktop database, made and loaded on first use while the desktop is installed;
// null when it is not.
qmToolsDB* qmGetToolsDB();
// Installs the database (not owned); null removes it. Returns the previous one.
qmToolsDB* qmSetToolsDB(qmToolsDB* db);
