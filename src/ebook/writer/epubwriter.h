// The e-book generator: a host fills it with one book (file locations, metadata, options, navigation
// maps, page map, converter commands) and the generator lays out a working folder that mirrors the EPUB
// package and writes the package files into it. Messages of a run are collected in a log text that the
// host shows afterwards; nothing here shows a message box.
//
// Every package file is written through a temporary file beside it and renamed into place, so a file of
// the working folder is either whole or absent.
#pragma once

#include "ebook/model/epuboptions.h"
#include "ebook/model/filelocations.h"
#include "ebook/model/metadata.h"
#include "ebook/model/navmap.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/module.h>
#include <wx/string.h>

#include <unordered_set>

class wxStringTable;
class ebFileHrefIndex;
class WXDLLIMPEXP_FWD_BASE wxTextOutputStream;

// Receives the progress of a run and can cancel it.
class ebProgressReporter
{
public:
    virtual ~ebProgressReporter() = default;
    // step: the number of messages accepted so far; skip, when given, may be set to pass over the
    // current item. False cancels the run.
    virtual bool Update(int step, const wxString& message, bool* skip = nullptr) = 0;
};

class ebEpubWriter
{
public:
    ebEpubWriter() { Init(); }
    ebEpubWriter(const ebEpubWriter& other) { Init(); Copy(other); }
    ebEpubWriter& operator=(const ebEpubWriter& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    virtual ~ebEpubWriter() = default;

    // Verbosity 2, no string table, no progress reporter, step counter 0.
    void Init();
    // The book, the log, the verbosity, the archive lists and the converter commands; not the converter
    // output, the outcome, the string table, the progress reporter or the step counter.
    void Copy(const ebEpubWriter& other);

    // Appends the message and a line feed when the verbosity is at least the level.
    void Log(const wxString& message, int level = 0);
    void AddConverterOutput(const wxString& line);
    // The string table's translation with the text itself as fallback; the text without a table.
    wxString Translate(const wxString& text) const;
    // Joins a folder and a name with one "/"; an empty side gives the other.
    static wxString JoinPath(const wxString& folder, const wxString& name);
    // The working folder joined with the content subfolder, or the working folder without a subfolder.
    wxString GetContentFolder() const;
    wxString GetDefaultCoverPageName() const;
    void ClearOutput();
    void ClearLog() { m_log.clear(); }
    void ClearConverterOutput() { m_converterOutput.clear(); }

    // Steps of a generation run; each returns false on failure, with the reason in the log.
    bool PrepareFolders();
    bool WriteMimetype();
    bool WriteContainer();
    bool WriteDisplayOptions();
    bool WritePackageDocument();
    bool WriteNcx();
    // EPUB 3: the navigation document with its toc, landmarks and page-list navs.
    bool WriteNavigationDocument();
    // One nested list of the map; counter numbers the list items across the document.
    bool WriteNavList(wxTextOutputStream& stream, const ebNavMap& map, int& counter, bool landmarks);
    // The items whose file carries an EPUB 3 structural type.
    int CountLandmarks(const ebNavMap& map) const;
    // EPUB 2: the page map file, listed as a content file of its own.
    bool WritePageMap();
    // The pages and the style sheet the generator makes itself; false only when a copy failed.
    bool WriteCoverPage();
    bool WriteTitlePage();
    bool WriteContentsPage();
    bool WriteStyleSheet();
    // Converts every plain-text content file to a page beside it; false when one failed or the progress
    // reporter ended the run.
    bool ConvertTextFiles(int flags, const wxString& encoding);
    // "META-INF/encryption.xml" naming the fonts flagged for obfuscation, when obfuscation is on. True.
    bool WriteEncryption();
    // Copies the content files into the content folder and lists them (leaveCopyOut: only lists what is
    // already there). Fonts flagged for obfuscation are written obfuscated. A missing source, a name
    // leading outside the book's folder or a failed copy is logged and ends the step with false.
    bool CopyContentFiles(bool leaveCopyOut);
    // The EPUB to write: the output file, its "_mobitemp.epub" form when the EPUB is only the Mobi input,
    // or empty.
    wxString GetEpubArchivePath() const;
    bool CreateEpubArchive();
    // The listed files as an EPUB ("mimetype" stored first as it comes, the rest deflated), written
    // beside the archive and put in its place only when complete. A listed file that is missing or has
    // an unsafe name fails the archive with a logged message.
    bool ZipFiles(const wxString& archivePath, const wxArrayString& sourcePaths, const wxArrayString& entryNames,
                  int compressionLevel);
    // The Mobi file through KindleGen or Calibre, run with an argument list.
    bool GenerateMobi();
    // The comic information of the page pictures.
    bool WriteComicInfo(const wxString& path);
    // Every step of a run in order; false at the first failure or when the progress reporter cancels.
    bool Generate();
    bool DoGenerate();
    // The file's name inside the content folder, with "/": the output name of a page or text file, else
    // the name relative to the project folder (the file name alone for an absolute path).
    wxString GetContentFileName(const ebHtmlFile& file) const;
    // Imports of an existing book into this one; problems are appended to the messages. ImportBook takes
    // an EPUB, hands comic (".cbz") and TextPack archives on, and converts other formats with Calibre's
    // ebook-convert found in the utility folder. Archives are unpacked into a private folder and only
    // accepted files are copied into the project folder.
    bool ImportBook(const wxString& path, const wxString& utilityFolder, wxArrayString& messages);
    bool ImportCbz(const wxString& path, const wxString& utilityFolder, wxArrayString& messages);
    bool ImportTextPack(const wxString& path, const wxString& utilityFolder, wxArrayString& messages);
    // Whether "epub-options-font-obfuscation" asks for obfuscated fonts.
    bool IsFontObfuscationOn() const;

    // True with the cover-page option, a named cover image and that file on disk.
    bool HasCoverImage() const;
    // The content files that have a source path and are plain text.
    int CountTextFiles() const;

    ebFileLocations& GetFileLocations() { return m_fileLocations; }
    const ebFileLocations& GetFileLocations() const { return m_fileLocations; }
    ebBasicInfo& GetBasicInfo() { return m_basicInfo; }
    const ebBasicInfo& GetBasicInfo() const { return m_basicInfo; }
    ebEpubOptions& GetOptions() { return m_options; }
    const ebEpubOptions& GetOptions() const { return m_options; }
    ebNavMap& GetTableOfContents() { return m_tableOfContents; }
    const ebNavMap& GetTableOfContents() const { return m_tableOfContents; }
    ebNavMapArray& GetNavMaps() { return m_navMaps; }
    const ebNavMapArray& GetNavMaps() const { return m_navMaps; }
    ebPageMap& GetPageMap() { return m_pageMap; }
    const ebPageMap& GetPageMap() const { return m_pageMap; }
    ebProgressReporter* GetProgressReporter() const { return m_progressReporter; }
    void SetProgressReporter(ebProgressReporter* reporter) { m_progressReporter = reporter; }
    const wxStringTable* GetStringTable() const { return m_stringTable; }
    void SetStringTable(const wxStringTable* table) { m_stringTable = table; }

    const wxString& GetLog() const { return m_log; }
    const wxString& GetConverterOutput() const { return m_converterOutput; }
    int GetVerbosity() const { return m_verbosity; }
    void SetVerbosity(int verbosity) { m_verbosity = verbosity; }
    int GetOutcome() const { return m_outcome; }
    void SetOutcome(int outcome) { m_outcome = outcome; }
    int GetStepCounter() const { return m_stepCounter; }

    // The names of the files written or copied into the package, as archive entries, and their full
    // paths, in parallel.
    const wxArrayString& GetArchiveNames() const { return m_archiveNames; }
    const wxArrayString& GetArchivePaths() const { return m_archivePaths; }
    void AddArchiveEntry(const wxString& name, const wxString& path);
    // Whether the entry name is listed (a set, so that books of thousands of files are not quadratic).
    bool HasArchiveEntry(const wxString& name) const;

    const wxString& GetKindleGenCommand() const { return m_kindleGenCommand; }
    void SetKindleGenCommand(const wxString& command) { m_kindleGenCommand = command; }
    const wxString& GetCalibreCommand() const { return m_calibreCommand; }
    void SetCalibreCommand(const wxString& command) { m_calibreCommand = command; }

    // The time the package documents are stamped with: the fixed time when one is set (tests), else now.
    wxDateTime GetCurrentTime() const;
    void SetFixedTime(const wxDateTime& time) { m_fixedTime = time; }

protected:
    // Writes text as UTF-8 to the full path through a temporary file; on failure logs "Could not create
    // %s." and returns false.
    bool WritePackageFile(const wxString& fullPath, const wxString& text);
    // The archive entry of a file in the content subfolder.
    wxString GetGeneratedEntry(const wxString& name) const;
    // The style sheet's archive entry: the content subfolder and its path in the project. Empty without
    // a sheet.
    wxString GetStyleSheetEntry() const;
    // The style sheet's link as written in a generated page of the archive entry: relative to that
    // page's folder, to where WriteStyleSheet puts the sheet. Empty without a sheet.
    wxString GetStyleSheetReference(const wxString& pageEntry) const;
    void AddArchiveEntryOnce(const wxString& name, const wxString& path);
    // A progress message counted as a step; false when the reporter cancelled.
    bool ReportProgress(const wxString& message);

private:
    ebFileLocations m_fileLocations;
    ebBasicInfo m_basicInfo;
    ebEpubOptions m_options;
    ebNavMap m_tableOfContents;
    ebNavMapArray m_navMaps;
    ebPageMap m_pageMap;
    wxString m_log;
    wxString m_converterOutput;
    int m_verbosity = 2;
    int m_outcome = 0;
    wxArrayString m_archiveNames;
    wxArrayString m_archivePaths;
    std::unordered_set<wxString> m_archiveNameSet;
    wxString m_kindleGenCommand;
    wxString m_calibreCommand;
    const wxStringTable* m_stringTable = nullptr;
    ebProgressReporter* m_progressReporter = nullptr;
    int m_stepCounter = 0;
    wxDateTime m_fixedTime;
    // While a navigation document is written: its content files by path.
    const ebFileHrefIndex* m_hrefIndex = nullptr;
};

// The font with its first 1040 bytes combined with the SHA-1 key of the identifier (the IDPF font
// obfuscation; applying it twice gives the font back). False when a file cannot be opened.
bool ebObfuscateFont(const wxString& sourcePath, const wxString& targetPath, const wxString& identifier);

// Builds the semantic-type tables at start-up and empties them at exit.
class ebEpubModule : public wxModule
{
public:
    bool OnInit() override;
    void OnExit() override;

private:
    wxDECLARE_DYNAMIC_CLASS(ebEpubModule);
};
