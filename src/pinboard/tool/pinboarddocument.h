// The pinboard document: a ".qmp" file holding the board stream, five descriptive texts and the style sheet
// of its text notes. Saving goes through a temporary file beside the target that replaces it only when
// everything was written (the old file kept as ".bak"); an auto-save copy beside the file, recorded for
// recovery after a crash, lives as long as the document. A file that ends early or holds garbage fails to
// open rather than being shown (or saved over) half read.
#pragma once

#include "pinboard/boarddata.h"

#include <wx/docview.h>

class wxRichTextStyleSheet;
class qmPinboardDocument;

// The board of a pinboard document: every command marks the document modified.
class qmPinboardData : public wxPinboardData
{
public:
    explicit qmPinboardData(qmPinboardDocument* document = nullptr) : m_document(document) {}
    void OnBoardModified() override;
    qmPinboardDocument* GetDocument() const { return m_document; }

private:
    qmPinboardDocument* m_document;
};

class qmPinboardDocument : public wxDocument
{
public:
    qmPinboardDocument();
    ~qmPinboardDocument() override;

    bool OnSaveDocument(const wxString& path) override;
    // The chooser's name gets ".qmp" when the writer typed none.
    bool SaveAs() override;
    bool OnOpenDocument(const wxString& path) override;
    // Whether the file reads as a pinboard, tried in a document of its own that nothing shows: an Open
    // asks before the board on screen closes, so a refused file leaves it open. With tell, the writer
    // hears why a file does not read.
    static bool FileReads(const wxString& path, bool tell);
    bool OnNewDocument() override { return true; }
    bool OnCloseDocument() override;
    bool OnCreate(const wxString& path, long flags) override;
    bool DeleteContents() override;
    // Modified when either the document or its board says so (a cancelled drag or the board's default
    // look marks only the board).
    bool IsModified() const override;
    void Modify(bool modified) override;

    // The file body: board stream, document block, style sheet, end record. False when a write failed.
    bool WriteDocument(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Reads a file body from untrusted bytes, showing nothing; false when the board stream or the
    // document block is damaged.
    bool ReadDocument(wxInputStream& stream, wxDataInputStream& dataStream);
    // Reads the file into this document; empty, or what tells the writer why it does not read.
    wxString ReadPinboardFile(const wxString& path);
    bool SaveToFile(const wxString& path, bool keepBackup);
    wxString GetAutoSavePath() const;
    bool AutoSave(bool notify);
    // The auto-save copy outlives the close: it is then the only copy of the work, kept for recovery.
    void KeepAutoSaveOnClose() { m_keepAutoSaveOnClose = true; }
    // The tool's default board, made at a start because its file was missing: written under its own
    // name at once, then not modified, saved, without undo history, the last pinboard and in the recent
    // pinboards. False (nothing changed) when it could not be written.
    bool SaveAsNewDefaultBoard();
    void DeleteAutoSaveFile();
    // After the auto-save copy was opened for recovery: the document stands for its own file (named so,
    // never saved, modified; the last file and the recent files name that file, not the copy), and the
    // copy is its auto-save, which the next save removes.
    void TakeOverFromAutoSaveCopy(const wxString& copy, const wxString& path);
    // One label per entry of the word list as one "Add Word Tiles"; the new labels are appended to notes.
    bool AddWordTiles(const wxString& listName, wxPinboardShapes& notes);
    wxView* GetPinboardView() const { return GetFirstView(); }
    // A new pinboard the writer has not changed yet (never saved, no command, board unchanged): there is
    // nothing in it to save or recover, so it closes without a question.
    bool IsUntouched() const;

    qmPinboardData& GetBoard() { return m_board; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }
    wxRichTextStyleSheet* GetDisplayStyleSheet() const { return m_displayStyleSheet; }
    long GetLastSaveTime() const { return m_lastSaveTime; }
    void SetLastSaveTime(long time) { m_lastSaveTime = time; }
    const wxString& GetAutoSaveFilePath() const { return m_autoSavePath; }

    const wxString& GetProjectName() const { return m_name; }
    const wxString& GetProjectDescription() const { return m_description; }
    const wxString& GetProjectCopyright() const { return m_copyright; }
    const wxString& GetProjectAuthor() const { return m_author; }
    const wxString& GetProjectAddress() const { return m_address; }
    void SetProjectName(const wxString& text) { m_name = text; }
    void SetProjectDescription(const wxString& text) { m_description = text; }
    void SetProjectCopyright(const wxString& text) { m_copyright = text; }
    void SetProjectAuthor(const wxString& text) { m_author = text; }
    void SetProjectAddress(const wxString& text) { m_address = text; }

    // The sheets after a load or a change of the note font: a default sheet when there is none, the
    // display sheet the document sheet shifted by the board's font scaling, and every text note restyled
    // and shifted by the change of the scaling since previousScaling.
    void RebuildStyleSheets(int previousScaling);

    // The name for a new pinboard in the folder: "unnamed.qmp", else the first free "unnamed%d.qmp".
    static wxString MakeNewPinboardName(const wxString& folder);

private:
    // Writes the file body through a temporary file; false when anything failed (nothing replaced).
    bool WriteFileSafely(const wxString& path, bool keepBackup);
    wxWindow* PrepareSaveParent();

    qmPinboardData m_board;
    long m_lastSaveTime;
    wxString m_autoSavePath;
    wxString m_name;
    wxString m_description;
    wxString m_copyright;
    wxString m_author;
    wxString m_address;
    wxRichTextStyleSheet* m_styleSheet = nullptr;
    wxRichTextStyleSheet* m_displayStyleSheet = nullptr;
    // Set when the writer went on after a failed save: the auto-save copy is then the only copy of the
    // work and outlives the close.
    bool m_keepAutoSaveOnClose = false;

    wxDECLARE_DYNAMIC_CLASS(qmPinboardDocument);
};
