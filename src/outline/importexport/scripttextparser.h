// Reading a screenplay kept as plain text. Such a text keeps its structure only in its layout: scene
// headings, action, cues, parentheticals, dialogue and transitions stand at different indentations and
// in capitals or not. The parser turns the lines into a title and description for the project, one card
// per scene whose content is rich text in the outline's screenplay paragraph styles ("PW Scene Heading",
// "PW Action", "PW Cue", "PW Parenthetical", "PW Dialogue", "PW Transition In", "PW Transition Out",
// "PW Normal"), the division of the scenes into acts, the character names met in cues and the number of
// the first scene.
//
// It touches no document and shows nothing: lines in, results out. Any text yields a result (possibly
// only a title) and the parse always ends, in time linear in the number of lines.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "outline/model/outlinemodel.h"

class WXDLLIMPEXP_FWD_BASE wxTextBuffer;
class qmPlotweaveImportPreset;

// One paragraph as the parser reads it: the text of its lines joined by blanks, the indentation of its
// last line, the scene number it carries (-1 when none) and the last line it took.
struct qmScriptParagraph
{
    wxString text;
    int indentation = 0;
    int sceneNumber = -1;
    size_t lastLine = 0;
};

class qmScriptTextParser
{
public:
    // The lines are edited in place by the preparation; both must outlive the parser.
    qmScriptTextParser(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset);
    qmScriptTextParser(const qmScriptTextParser&) = delete;
    qmScriptTextParser& operator=(const qmScriptTextParser&) = delete;

    // The location keywords that scene headings may hold ("int.", "ext."); by default those of the
    // installed script keywords, else the built-in ones.
    void SetLocationKeywords(const wxArrayString& keywords) { m_locationKeywords = keywords; }
    const wxArrayString& GetLocationKeywords() const { return m_locationKeywords; }

    // Called every 100 cards; false stops the parse at that card (then WasCancelled).
    void SetProgress(const std::function<bool(int)>& progress) { m_progress = progress; }

    // Starts from empty results, prepares the lines, measures the margins and parses; true unless the
    // progress function stopped it.
    bool ParseScriptText();
    bool WasCancelled() const { return m_cancelled; }

    // Results.
    const wxString& GetTitle() const { return m_title; }
    const wxString& GetDescription() const { return m_description; }
    // The cards made, in order. The parser never deletes them: the caller takes every one (into the
    // outline, or deletes it). A new parse forgets them.
    const qmPlotweaveCardList& GetCards() const { return m_cards; }
    qmPlotweaveCardList& GetCards() { return m_cards; }
    // (first card index, last card index) of each act that made cards, and the acts' names.
    const std::vector<std::pair<int, int>>& GetActs() const { return m_acts; }
    const wxArrayString& GetActNames() const { return m_actNames; }
    // Character names from the cues, without duplicates (case-sensitive).
    const wxArrayString& GetCharacters() const { return m_characters; }
    // -1 unless the first scene's heading carries a number.
    int GetFirstSceneNumber() const { return m_firstSceneNumber; }
    int GetTextMargin() const { return m_textMargin; }
    int GetHeadingIndentation() const { return m_headingIndentation; }

    // Helpers, in the order the parse uses them.

    // Removes a leading byte-order mark, then every non-empty line that starts with a form feed or is
    // a page line; empty lines stay, they separate paragraphs.
    void RemovePageLines();
    // The text margin (smallest positive indentation) and heading indentation (smallest positive
    // indentation of a numbered line, else the text margin); indentations of 1000 or more never count.
    void MeasureMargins();
    // Indentation (leading blanks; a tab is text), the rest of the line and its scene number: leading
    // digits followed by ". " or two blanks, which with the dots and blanks after them add to the
    // indentation. A number that does not fit in 32 bits is text, and the scene number is then -1.
    static void ParseLine(const wxString& line, int& indentation, wxString& rest, int& sceneNumber);
    // The paragraph from the start line; false when no text is left.
    bool ReadParagraph(size_t startLine, qmScriptParagraph& paragraph) const;
    bool IsSceneHeading(const qmScriptParagraph& paragraph) const;
    // Splits "PLACE - TIME", "INT. PLACE - TIME" or "PLACE - INT/TIME"; false when there is no "-" after
    // the first character.
    bool SplitSceneHeading(const wxString& text, wxString& place, wxString& locationKeyword, wxString& time) const;

private:
    enum class SceneEnd
    {
        NextScene,
        ActEnd,
        ShowEnd,
        LinesEnd
    };
    struct SceneState;

    void ResetResults();
    // Reads the title page and answers the line the script starts at.
    size_t ParseTitlePage();
    void ParseActs(size_t line);
    // Parses one scene from the line, always making its card, and moves the line past what it used.
    SceneEnd ParseScene(size_t& line);
    // Styles the paragraph, appends it to the scene and answers its style.
    wxString StyleParagraph(const qmScriptParagraph& paragraph, const wxString& text, SceneState& scene);
    void ReadActors(size_t& line, SceneState& scene) const;
    void MakeCard(SceneState& scene);

    bool IsMarginTransition(const qmScriptParagraph& paragraph) const;
    bool IsRightTransition(const qmScriptParagraph& paragraph) const;
    bool IsNearHeadingIndentation(int indentation) const;
    // Past the end, or empty or a form feed once leading white space is gone.
    bool IsBlankLine(size_t line) const;
    wxString TitleCase(const wxString& text) const;
    void AddCharacter(const wxString& name);

    wxTextBuffer& m_lines;
    const qmPlotweaveImportPreset& m_preset;
    wxArrayString m_locationKeywords;
    int m_textMargin;
    int m_headingIndentation;
    int m_tolerance;

    wxString m_title;
    wxString m_description;
    qmPlotweaveCardList m_cards;
    std::vector<std::pair<int, int>> m_acts;
    wxArrayString m_actNames;
    wxArrayString m_characters;
    std::set<wxString> m_characterSet;
    int m_firstSceneNumber;
    std::function<bool(int)> m_progress;
    bool m_cancelled = false;
};

// More upper-case letters than half the length (rounded down), every character counting for the length.
bool IsMostlyCapitals(const wxString& text);
// Cuts decimal digits at the end when a blank that is not the first character stands before them, then
// trims the end.
wxString StripTrailingNumber(const wxString& text);
// Empty, or only decimal digits, once trimmed at both ends.
bool IsPageLine(const wxString& line);
// Looks for the keyword, as given, in a lower-case copy of the place; when found, the keyword as the
// place writes it becomes the location keyword and leaves the place, with the blank after it, and the
// place is trimmed and loses a leading "-". False when the keyword is not in the place.
bool ExtractLocationKeyword(wxString& place, const wxString& keyword, wxString& locationKeyword);
