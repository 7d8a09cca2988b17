// Plain text into cards of an outline project under an import preset: a screenplay saved as text becomes
// one card per scene with acts, characters and script notes; any other text is read as free-form prose,
// one card per paragraph or per delimited block, with summaries and content as the preset says.
//
// The stream form is the import itself: it shows nothing and answers with a message when it fails. The
// file form opens the files, asks for a missing script notes file, creates and registers a new project
// when asked to, shows progress and messages (captioned "File Import") and brings the view up to date.
#pragma once

#include "outline/importexport/importprogress.h"
#include "outline/model/outlinemodel.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxTextBuffer;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class qmPlotweaveDocument;
class qmPlotweaveImportPreset;

// (first card index, last card index) of each act or section.
using qmImportSections = std::vector<std::pair<int, int>>;

// Free-form prose into cards. Lines in, cards out; it touches no document.
class qmFreeFormTextParser
{
public:
    // The lines are edited in place by the preparation; both must outlive the parser.
    qmFreeFormTextParser(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset);
    qmFreeFormTextParser(const qmFreeFormTextParser&) = delete;
    qmFreeFormTextParser& operator=(const qmFreeFormTextParser&) = delete;

    // Called every 100 cards; false stops the parse (then WasCancelled).
    void SetProgress(const qmImportProgress& progress) { m_progress = progress; }

    // Starts from empty results; true when at least one card was made.
    bool ParseFreeFormText();

    // The cards made, in column order. The parser never deletes them: the caller takes every one.
    qmPlotweaveCardList& GetCards() { return m_cards; }
    const qmPlotweaveCardList& GetCards() const { return m_cards; }
    // Exactly one section after a parse, "Cards", over all cards ((0, -1) when there is none).
    const qmImportSections& GetSections() const { return m_sections; }
    const wxArrayString& GetSectionNames() const { return m_sectionNames; }
    bool WasCancelled() const { return m_cancelled; }

private:
    struct Paragraph
    {
        wxString text;
        wxString firstLine;
    };

    void PrepareLines();
    // Past the end, empty once leading white space is gone, or starting with a form feed.
    bool IsBlankLine(size_t line) const;
    bool IsDelimiterLine(size_t line) const;
    bool IsSummaryLine(size_t line) const;
    // The next paragraph from the line on, skipping blank and delimiter lines before it; false (and the
    // line at the end) when only such lines are left.
    bool ReadParagraph(size_t& line, Paragraph& paragraph) const;
    // Whether the next paragraph after the line would start a new card.
    bool CardEndsBefore(size_t line) const;
    void ReadCard(size_t& line);
    void MakeCard(const wxString& summary, const std::vector<wxString>& content);

    wxTextBuffer& m_lines;
    const qmPlotweaveImportPreset& m_preset;
    qmImportProgress m_progress;
    qmPlotweaveCardList m_cards;
    qmImportSections m_sections;
    wxArrayString m_sectionNames;
    bool m_cancelled = false;
};

// A script notes file as a screenplay program exports it: blocks headed by a line starting with "Scene",
// each holding the notes of that scene.
class qmScriptNotesReader
{
public:
    qmScriptNotesReader(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset);
    qmScriptNotesReader(const qmScriptNotesReader&) = delete;
    qmScriptNotesReader& operator=(const qmScriptNotesReader&) = delete;

    // True when a block was found. Keys are the heading lines; texts the block's lines joined by line
    // ends, empty lines dropped and a leading note number ("1 - ") cut.
    bool Read();
    const wxArrayString& GetKeys() const { return m_keys; }
    const wxArrayString& GetTexts() const { return m_texts; }

private:
    wxTextBuffer& m_lines;
    const qmPlotweaveImportPreset& m_preset;
    wxArrayString m_keys;
    wxArrayString m_texts;
};

// The scene number of a notes block's key: "Scene 12: INT. HOUSE" gives 12. -1 when the key does not
// begin with "Scene", has no ":", has only "Scene" before it, has no digits where the number stands or a
// number that does not fit in 32 bits.
int ParseSceneNoteKey(const wxString& key);

// Moves the cards into the rozudivid (the list is emptied), gives them the sheet's default annotations,
// puts each notes block into the "Script Notes" annotation of the card of its scene (scene N in column
// N minus the scene offset), widens the level to the cards and, below the first level, makes the level
// above hold one column per section with its range and label.
void AddImportedCards(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                      qmPlotweaveTrack* rozudivid, qmPlotweaveCardList& cards, const qmImportSections& sections,
                      const wxArrayString& sectionNames, const wxArrayString& noteKeys,
                      const wxArrayString& noteTexts, int sceneOffset);

// A new outline document prepared as new, its contents taken from the preset's template when the preset
// asks for one and the file exists; null (after telling the writer) when the template cannot be read.
qmPlotweaveDocument* CreateImportDocument(const qmPlotweaveImportPreset& preset, wxWindow* parent);

// The import itself. Reads the text in the preset's character set; notes (may be null) is the script
// notes file of a screenplay preset that loads notes, read in the same character set. With
// intoExistingDocument false the document is a new project that nothing has registered yet (its first
// sheet takes the cards and it is named after the text); with firstSheet the cards go to the first sheet
// whatever the preset says. An import into a sheet of an existing project is one undoable command. On
// failure (message set when given) or cancel the document is as it was.
bool ImportTextToOutline(wxInputStream& stream, const wxString& sourceName, wxInputStream* notes,
                         bool intoExistingDocument, bool firstSheet, qmPlotweaveDocument* document,
                         const qmPlotweaveImportPreset& preset, wxString* message = nullptr,
                         const qmImportProgress& progress = qmImportProgress(),
                         qmPlotweaveLevel** targetLevel = nullptr);

// The file form. With intoExistingDocument false a new project is made and registered (the document
// argument is ignored). Shows its messages over the parent; false when nothing was imported.
bool ImportTextToOutline(const wxString& path, bool intoExistingDocument, bool firstSheet,
                         qmPlotweaveDocument* document, const qmPlotweaveImportPreset& preset, wxWindow* parent);
