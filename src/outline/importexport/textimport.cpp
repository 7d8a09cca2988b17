/*
 * Turns a plain text, a screenplay or prose, into cards on one level of an outline, with acts,
 * chapters or a single section above them. The lines are read into a buffer and parsed into a
 * result that owns its cards; then the target sheet is given its structure, the cards move to a
 * rozudivid and script notes are attached by scene number. Parsing comes before the sheet is
 * changed, so a cancel or an empty result ends early. An existing sheet is changed through a copy
 * that a command hands over; a project's first sheet is changed directly. The last functions add
 * files, dialogs and messages around this.
 */
#include "outline/importexport/textimport.h"

#include "foundation/encodings/accents.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "outline/importexport/importpresets.h"
#include "outline/importexport/richtextparagraphs.h"
#include "outline/importexport/scripttextparser.h"
#include "outline/importexport/textlines.h"
#include "outline/model/commands.h"
#include "outline/model/componentselection.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/notes.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"
#include "outline/reports/report.h"
#include "richtext/xmltext.h"
#include "foundation/ui/writermessage.h"

#include <wx/busyinfo.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/memtext.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <climits>
#include <map>
#include <memory>

// ---------------------------------------------------------------------------------------------------
// Free-form text

qmFreeFormTextParser::qmFreeFormTextParser(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset)
    : m_lines(lines), m_preset(preset)
{
}

void qmFreeFormTextParser::PrepareLines()
{
    // Only the byte-order mark goes. Prose keeps its lines: a line of blanks is a blank line here (it
    // separates paragraphs), and a line of digits ("1984") is text, not a page number.
    if (m_lines.GetLineCount() > 0 && m_lines[0].StartsWith(wxString(wxUniChar(0xFEFF))))
        m_lines[0].erase(0, 1);
}

// A line past the end counts as blank, so look-ahead needs no bounds check of its own. A line that
// starts with a form feed is blank whatever follows the form feed.
bool qmFreeFormTextParser::IsBlankLine(size_t line) const
{
    if (line >= m_lines.GetLineCount())
        return true;
    const wxString& text = m_lines[line];
    if (!text.empty() && text[0] == '\f')
        return true;
    for (wxUniChar c : text)
        if (!wxIsspace(c))
            return false;
    return true;
}

// The comparison is exact: with the delimiter "***", the line "*** " with a blank at its end is
// ordinary text. An empty delimiter never matches, otherwise empty lines would end cards.
bool qmFreeFormTextParser::IsDelimiterLine(size_t line) const
{
    return line < m_lines.GetLineCount() && m_preset.m_useCardDelimiter && !m_preset.m_cardDelimiter.empty() &&
           m_lines[line] == m_preset.m_cardDelimiter;
}

bool qmFreeFormTextParser::IsSummaryLine(size_t line) const
{
    const wxString& match = m_preset.m_summaryMatchText;
    if (line >= m_lines.GetLineCount() || match.empty())
        return false;
    const wxString& text = m_lines[line];
    // The line must hold something beyond the match text. With the match text "Scene", the line
    // "Scene 4" opens a card and a bare "Scene" does not.
    return text.length() > match.length() && text.StartsWith(match);
}

// Skips blank and delimiter lines, then takes one paragraph and leaves the line just past it. The
// lines "One", "two" and an empty one give the first line "One" and the text "One two", with the
// line left on the empty one. On false the line stands at the end of the buffer.
bool qmFreeFormTextParser::ReadParagraph(size_t& line, Paragraph& paragraph) const
{
    const size_t count = m_lines.GetLineCount();
    while (line < count && (IsBlankLine(line) || IsDelimiterLine(line)))
        line++;
    if (line >= count)
        return false;
    paragraph.firstLine = m_lines[line];
    paragraph.text = paragraph.firstLine;
    line++;
    // Without blank-line separation each line that is neither blank nor a delimiter is a paragraph
    // by itself, so text and first line are equal.
    if (!m_preset.m_blankLineSeparatesParagraph)
        return true;
    while (line < count && !IsBlankLine(line) && !IsDelimiterLine(line))
    {
        paragraph.text << ' ' << m_lines[line];
        line++;
    }
    return true;
}

// Looks ahead on its own copy of the line number, so the caller's position stays. It must be asked
// before each further paragraph of a card, because ReadParagraph skips delimiters and would run on
// into the next card. The end of the text also ends the card.
bool qmFreeFormTextParser::CardEndsBefore(size_t line) const
{
    const size_t count = m_lines.GetLineCount();
    while (line < count && IsBlankLine(line))
        line++;
    if (line >= count)
        return true;
    return IsDelimiterLine(line) ||
           (m_preset.m_summaryContentInterpretation == qmIMPORT_SUMMARY_BY_MATCH_TEXT && IsSummaryLine(line));
}

// Makes nothing when summary and content are both empty. The new card belongs to the list only by
// pointer: whoever takes the list must pass the cards on or delete them.
void qmFreeFormTextParser::MakeCard(const wxString& summary, const std::vector<wxString>& content)
{
    if (summary.empty() && content.empty())
        return;
    auto* card = new qmPlotweaveCard;
    // The column is the number of cards made before this one, so columns run 0, 1, 2 without gaps.
    // AddImportedCards finds cards for the script notes by this number. The row is provisional and
    // is replaced by that of the receiving rozudivid.
    card->SetColumn(int(m_cards.GetCount()));
    card->SetRow(0);
    card->SetSummary(summary);
    if (!content.empty())
    {
        qmStyledParagraphs paragraphs;
        paragraphs.reserve(content.size());
        for (const wxString& text : content)
            paragraphs.emplace_back(wxS("PW Normal"), text);
        wxString xml;
        // If the paragraphs cannot be written as XML the card is still kept, with its summary and
        // no content.
        if (qmSaveStyledParagraphsAsXml(paragraphs, xml))
            card->SetContent(std::move(xml));
    }
    m_cards.Append(card);
    // The card is already in the list when the progress function is asked, so a cancelled parse
    // still holds it and it must be disposed of with the others.
    if (m_progress && m_cards.GetCount() % qmIMPORT_PROGRESS_STEP == 0 && !m_progress(int(m_cards.GetCount())))
        m_cancelled = true;
}

// Reads the paragraphs of one card, then shares them out between summary and content as the preset
// says. It moves the line past what it used, also when no card results.
void qmFreeFormTextParser::ReadCard(size_t& line)
{
    const int interpretation = m_preset.m_summaryContentInterpretation;
    const size_t count = m_lines.GetLineCount();
    if (interpretation == qmIMPORT_SUMMARY_BY_MATCH_TEXT)
    {
        // Lines before the next summary line belong to no card and are dropped, such as a preface
        // ahead of the first one. When no summary line is left, the line reaches the end and the
        // outer loop stops.
        while (line < count && !IsSummaryLine(line))
            line++;
        if (line >= count)
            return;
    }

    std::vector<Paragraph> paragraphs;
    Paragraph paragraph;
    if (!ReadParagraph(line, paragraph))
        return;
    paragraphs.push_back(paragraph);
    // A card can take any number of paragraphs only when something marks its end, a delimiter or
    // the next summary line. Otherwise it takes one, or two when a summary is followed by content:
    // paragraphs A, B and C then give a card A with content B and a card C without content.
    const bool severalPerCard = m_preset.m_useCardDelimiter || interpretation == qmIMPORT_SUMMARY_BY_MATCH_TEXT;
    if (severalPerCard)
    {
        // The order of the two tests matters: ReadParagraph moves the line, so it may run only
        // once the card is known to go on.
        while (!CardEndsBefore(line) && ReadParagraph(line, paragraph))
            paragraphs.push_back(paragraph);
    }
    else if (interpretation == qmIMPORT_SUMMARY_THEN_CONTENT && ReadParagraph(line, paragraph))
        paragraphs.push_back(paragraph);

    wxString summary;
    std::vector<wxString> content;
    switch (interpretation)
    {
    case qmIMPORT_SUMMARY_ONLY:
        for (const Paragraph& each : paragraphs)
        {
            if (!summary.empty())
                summary << '\n';
            summary << each.text;
        }
        break;
    case qmIMPORT_CONTENT_ONLY:
    case qmIMPORT_SUMMARY_FROM_FIRST_LINE:
        for (const Paragraph& each : paragraphs)
            content.push_back(each.text);
        // The first line serves as summary and also stays in the content, since the content holds
        // the whole paragraphs.
        if (interpretation == qmIMPORT_SUMMARY_FROM_FIRST_LINE)
            summary = paragraphs.front().firstLine;
        break;
    case qmIMPORT_SUMMARY_THEN_CONTENT:
    case qmIMPORT_SUMMARY_BY_MATCH_TEXT:
        // The whole first paragraph becomes the summary, not just its first line. When cards are
        // found by match text, the match text stays in it.
        summary = paragraphs.front().text;
        for (size_t i = 1; i < paragraphs.size(); i++)
            content.push_back(paragraphs[i].text);
        break;
    default:
        // No card for an interpretation this reader does not know; the lines are used all the same.
        return;
    }
    MakeCard(summary, content);
}

// Clears the earlier results, then reads card after card until the text ends or the progress
// function says stop. False means no card was made or the parse was cancelled; WasCancelled tells
// the two apart.
bool qmFreeFormTextParser::ParseFreeFormText()
{
    // The cards of an earlier parse belong to whoever took them.
    m_cards.Clear();
    m_sections.clear();
    m_sectionNames.Clear();
    m_cancelled = false;
    PrepareLines();

    size_t line = 0;
    const size_t count = m_lines.GetLineCount();
    while (line < count && !m_cancelled)
    {
        if (IsDelimiterLine(line) || IsBlankLine(line))
        {
            line++;
            continue;
        }
        // Every read takes at least the line it starts at, so the loop always moves on.
        const size_t before = line;
        ReadCard(line);
        if (line == before)
            line++;
    }
    // Free-form text has no divisions of its own, so one section spans the cards: 12 cards give
    // the range 0 to 11. Without cards the range is 0 to -1, so callers must check for an empty
    // list before using it.
    m_sections.emplace_back(0, int(m_cards.GetCount()) - 1);
    m_sectionNames.Add(wxS("Cards"));
    return !m_cards.IsEmpty() && !m_cancelled;
}

// ---------------------------------------------------------------------------------------------------
// Script notes

qmScriptNotesReader::qmScriptNotesReader(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset)
    : m_lines(lines), m_preset(preset)
{
}

namespace
{
bool TextImportIsEmptyAtEnd(const wxString& line)
{
    // Trim changes the string it is called on, hence the copy. A line of white space alone counts
    // as empty.
    wxString copy(line);
    return copy.Trim(true).empty();
}
} // namespace

// Splits the notes into blocks. A line starting with "Scene", in this case exactly, opens a block
// and is kept whole as its key; the lines up to the next such line become its text, joined by line
// feeds. Anything before the first block is skipped, and false means there is no block at all.
bool qmScriptNotesReader::Read()
{
    m_keys.Clear();
    m_texts.Clear();
    const size_t count = m_lines.GetLineCount();
    size_t line = 0;
    while (line < count && !m_lines[line].StartsWith(wxS("Scene")))
        line++;
    if (line >= count)
        return false;
    while (line < count)
    {
        while (line < count && TextImportIsEmptyAtEnd(m_lines[line]))
            line++;
        if (line >= count)
            break;
        const wxString key = m_lines[line++];
        wxString text;
        while (line < count && !m_lines[line].StartsWith(wxS("Scene")))
        {
            wxString note = m_lines[line++];
            if (TextImportIsEmptyAtEnd(note))
                continue;
            // Removes a mark of one character followed by " - ": "A - Check the lamp" becomes
            // "Check the lamp". A longer mark stays, as in "10 - Check the lamp", where the three
            // characters after the first are "0 -".
            if (note.length() >= 4 && note.Mid(1, 3) == wxS(" - "))
                note.erase(0, 4);
            if (!text.empty())
                text << '\n';
            text << note;
        }
        m_keys.Add(key);
        m_texts.Add(text);
    }
    return true;
}

// Answers the number between "Scene" and the first colon: "Scene 12: Kitchen" gives 12 and "Scene
// 7a: Yard" gives 7. A key without a colon, without digits at that place or with a number above
// INT_MAX gives -1, which cannot be a parsed number since no sign is read.
int ParseSceneNoteKey(const wxString& key)
{
    if (!key.StartsWith(wxS("Scene")))
        return -1;
    const int colon = key.Find(':');
    if (colon == wxNOT_FOUND)
        return -1;
    const wxString head = key.Left(size_t(colon));
    if (head == wxS("Scene"))
        return -1;
    // Starts after the five letters of "Scene" and the one character that follows them. The head
    // is longer than "Scene" here, because it starts with that word and is not equal to it, so the
    // index is at most its length.
    size_t at = 6;
    while (at < head.length() && (head[at] == ' ' || head[at] == '\t'))
        at++;
    long long value = 0;
    size_t digits = 0;
    for (; at < head.length() && head[at] >= '0' && head[at] <= '9'; at++, digits++)
    {
        // Checking after each digit keeps the sum far inside the range of long long, however many
        // digits the key has.
        value = value * 10 + (head[at] - '0');
        if (value > INT_MAX)
            return -1;
    }
    return digits > 0 ? int(value) : -1;
}

// ---------------------------------------------------------------------------------------------------
// Cards into the outline

namespace
{
wxRichTextStyleSheet* TextImportNotesStyleSheet()
{
    // The notes take the styles of the report template named in the settings. With no name set, or
    // no template of that name, the style sheet is null.
    const wxString name = qmGetPlotweaveServices().ReadSettingString(wxS("Misc/ReportStyle"), wxEmptyString);
    if (name.empty())
        return nullptr;
    qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(name);
    return report ? report->GetStyleSheet() : nullptr;
}

// The card's "Script Notes" annotation receives the lines; a picture of that title is left alone.
void TextImportAddScriptNotes(qmPlotweaveCard* card, const wxArrayString& lines, wxRichTextStyleSheet* styleSheet)
{
    qmNotes& notes = card->GetNotes();
    const wxString title = _("Script Notes");
    int index = notes.FindNoteIndexByTitle(title);
    if (index != wxNOT_FOUND && !notes.IsTextNote(index))
        return;
    if (index == wxNOT_FOUND)
        index = notes.AddNote(new qmNote(title, wxEmptyString));
    // The lines are appended to the text the annotation already has, so notes present on the card
    // from its default annotations are kept.
    notes.SetNoteText(index, AppendParagraphsToXML(notes.GetNoteText(index), lines, wxS("PW Normal"), styleSheet));
}
} // namespace

// Moves the cards to the rozudivid, attaches the notes, widens the columns and divides the level
// above into the sections. The cards' column numbers must be set beforehand, and section ranges
// are in those same numbers. The scene offset is the scene number of column 0.
void AddImportedCards(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, qmPlotweaveLevel* level,
                      qmPlotweaveTrack* rozudivid, qmPlotweaveCardList& cards, const qmImportSections& sections,
                      const wxArrayString& sectionNames, const wxArrayString& noteKeys,
                      const wxArrayString& noteTexts, int sceneOffset)
{
    // Leaves before the list is touched, so the cards still belong to the caller.
    if (!sheet || !level || !rozudivid)
        return;
    // The cards by column, for the notes: asking the track for each would scan it once per block.
    std::map<int, qmPlotweaveCard*> byColumn;
    int highestColumn = -1;
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveCard* card = node->GetData();
        card->ApplyDefaultAnnotations(sheet);
        card->SetRow(rozudivid->GetRow());
        // Cards come in column order, which the track appends at its tail.
        rozudivid->AddCard(card);
        byColumn.emplace(card->GetColumn(), card);
        highestColumn = std::max(highestColumn, card->GetColumn());
    }
    // The track holds the cards from here on. If the list kept them, its owner would delete them a
    // second time.
    cards.Clear();

    // All blocks of one card are gathered first, so that its annotation is rebuilt once.
    std::map<qmPlotweaveCard*, wxArrayString> notesByCard;
    for (size_t i = 0; i < noteKeys.GetCount() && i < noteTexts.GetCount(); i++)
    {
        const int scene = ParseSceneNoteKey(noteKeys[i]);
        if (scene < 0)
            continue;
        // With offset 1, scene 3 is column 2; with a script that starts at scene 40, scene 42 is
        // column 2 as well. A note for a scene that has no card is passed over.
        const auto found = byColumn.find(int((long long)scene - sceneOffset));
        if (found == byColumn.end())
            continue;
        wxArrayString& lines = notesByCard[found->second];
        // The escape character '\0' switches escaping off in wxSplit, so a backslash in a note
        // stays as it is and does not join two lines.
        for (const wxString& line : wxSplit(noteTexts[i], '\n', '\0'))
            lines.Add(line);
    }
    if (!notesByCard.empty())
    {
        wxRichTextStyleSheet* styleSheet = TextImportNotesStyleSheet();
        for (const auto& entry : notesByCard)
            TextImportAddScriptNotes(entry.first, entry.second, styleSheet);
    }

    qmPlotweaveColumns& columns = level->GetColumns();
    // The count is only ever raised: a sheet that already has more columns than the import needs
    // keeps them.
    if (columns.GetCount() < highestColumn + 1)
        columns.SetCount(highestColumn + 1);

    const int levelNumber = level->GetLevelNumber();
    // Level 0 has nothing above it, so there the sections are not used and the work ends with the
    // columns.
    qmPlotweaveLevel* upper = levelNumber > 0 ? sheet->GetLevel(levelNumber - 1) : nullptr;
    if (!upper)
        return;
    qmPlotweaveColumns& upperColumns = upper->GetColumns();
    upperColumns.SetCount(int(sections.size()));
    qmPlotweaveRangeSnapshot snapshot;
    snapshot.SetLevelNumber(upper->GetLevelNumber());
    for (const auto& section : sections)
        snapshot.GetRanges().emplace_back(section.first, section.second);
    // The last section is stretched to the last column, so that columns beyond the imported cards
    // also fall under a section. With sections 0-9 and 10-19 over 25 columns, the last one becomes
    // 10-24.
    if (!snapshot.GetRanges().empty() && snapshot.GetRanges().back().GetHigh() < columns.GetCount() - 1)
        snapshot.GetRanges().back().SetHigh(columns.GetCount() - 1);
    snapshot.Restore(upperColumns);
    for (size_t i = 0; i < sectionNames.GetCount() && i < sections.size(); i++)
        upperColumns.SetColumnLabel(int(i), sectionNames[i]);
    (void)document;
}

// ---------------------------------------------------------------------------------------------------
// The import

namespace
{
// Where the cards go. A sheet of the document is changed either directly (a project being made or
// opened) or through a copy that one command then swaps in, so that undo takes the import back whole.
struct TextImportTarget
{
    // The sheet in the document that is changed or replaced; null when a new sheet is made.
    qmPlotweaveSheet* live = nullptr;
    // The new sheet or the working copy, deleted with the target unless a command takes it over.
    // Empty when the live sheet is changed directly.
    std::unique_ptr<qmPlotweaveSheet> owned;
    // The sheet the import writes to, either the live or the owned one; it owns nothing itself.
    qmPlotweaveSheet* sheet = nullptr;
    bool newSheet = false;
    // Numbers and not pointers, because the level and track are looked up in the live sheet and
    // then used in its copy. While the level is -1 the sheet counts as fresh and still needs a
    // track and a structure.
    int levelIndex = -1;
    int trackIndex = -1;
};

wxString TextImportNewSheetName(const qmPlotweaveDocument& document, const qmPlotweaveImportPreset& preset)
{
    // For the base "Draft" the names tried are "Draft", "Draft 1", "Draft 2" and so on, until one
    // is not yet used.
    const wxString base = preset.m_sheet.empty() ? _("Imported Sheet") : preset.m_sheet;
    if (!document.GetSheets().FindSheetByName(base))
        return base;
    for (int n = 1;; n++)
    {
        const wxString name = wxString::Format(wxS("%s %d"), base, n);
        if (!document.GetSheets().FindSheetByName(name))
            return name;
    }
}

// The level and rozudivid of an existing sheet whose first level has rozudivids: the last level, its
// rozudivid of the preset's name or else its first. False, with the reason, when there is none or it
// holds cards.
bool TextImportFindTrack(const qmPlotweaveSheet& sheet, const qmPlotweaveImportPreset& preset,
                         TextImportTarget& target, wxString& message)
{
    qmPlotweaveLevel* level = sheet.GetLastLevel();
    qmPlotweaveTrack* track = nullptr;
    if (level && !preset.m_rozudivid.empty())
        track = level->FindTrackByName(preset.m_rozudivid);
    if (level && !track)
        track = level->GetTrack(0);
    if (!track)
    {
        message = _("Sorry, the last level of this sheet has no track to import into.");
        return false;
    }
    // Imported cards are numbered from the first column, so the import only goes into a track
    // without cards; otherwise the writer is asked to clear it or choose another.
    if (track->GetCardCount() > 0)
    {
        message = _("Please delete all cards from this track or specify a different track or sheet.");
        return false;
    }
    target.levelIndex = level->GetLevelNumber();
    for (int i = 0; i < level->GetTrackCount(); i++)
        if (level->GetTrack(i) == track)
            target.trackIndex = i;
    return true;
}

// Chooses among three targets: the first sheet, changed directly, for a new project or on request;
// a new sheet held outside the document; or an existing sheet, worked on as a copy. False leaves
// the reason in the message.
bool TextImportChooseTarget(qmPlotweaveDocument& document, bool newProject, bool firstSheet,
                            const qmPlotweaveImportPreset& preset, TextImportTarget& target, wxString& message)
{
    if (newProject || firstSheet)
    {
        if (document.GetSheets().GetCount() == 0)
            document.EnsureMainSheet();
        target.live = document.GetSheets().GetSheet(0);
        target.sheet = target.live;
    }
    else if (preset.m_createNewSheet)
    {
        target.owned.reset(new qmPlotweaveSheet(TextImportNewSheetName(document, preset)));
        target.sheet = target.owned.get();
        target.newSheet = true;
        return true;
    }
    else
    {
        // A preset without a sheet name, or with one the project does not have, falls back to the
        // first sheet.
        target.live = preset.m_sheet.empty() ? nullptr : document.GetSheets().FindSheetByName(preset.m_sheet);
        if (!target.live)
            target.live = document.GetSheets().GetSheet(0);
        if (!target.live)
        {
            message = _("Sorry, this project has no sheet to import into.");
            return false;
        }
    }
    // A sheet whose first level has no tracks is accepted without a search. The level index then
    // stays -1, which makes TextImportRun build the structure.
    const qmPlotweaveLevel* first = target.live->GetFirstLevel();
    if (first && first->GetTrackCount() > 0 && !TextImportFindTrack(*target.live, preset, target, message))
        return false;
    // The sheet is still unset only for an existing sheet. The copy is made after the refusals
    // above, so a refused import copies nothing.
    if (!target.sheet)
    {
        target.owned.reset(new qmPlotweaveSheet(wxEmptyString));
        target.owned->Copy(*target.live, false);
        target.sheet = target.owned.get();
    }
    return true;
}

// A fresh sheet gets its rozudivid and the two-level structure; answers the level the cards go to.
qmPlotweaveLevel* TextImportPrepareFreshSheet(qmPlotweaveDocument& document, qmPlotweaveSheet& sheet,
                                              const qmPlotweaveImportPreset& preset)
{
    if (!sheet.GetFirstLevel())
        return nullptr;
    auto* track = new qmPlotweaveTrack;
    track->SetName(preset.m_rozudivid.empty() ? _("Story") : preset.m_rozudivid);
    track->AssignNewId();
    track->SetColour(wxColour(0, 0, 255, 255));
    track->SetRow(0);
    sheet.GetFirstLevel()->AddTrack(track);

    // Level 0 holds the acts or chapters and level 1 the scenes. The cards go to level 1, so that
    // AddImportedCards finds a level above it to divide into sections.
    qmStructureDefinition definition(wxS("Screenplay"), wxEmptyString);
    definition.AddLevel(new qmLevelDefinition(0, preset.IsScreenplay() ? wxS("Act") : wxS("Chapter"), 1));
    definition.AddLevel(new qmLevelDefinition(1, wxS("Scene"), 1));
    sheet.ApplyStructureDefinition(0, definition, &document);
    return sheet.GetLevel(1);
}

void TextImportDeleteCards(qmPlotweaveCardList& cards)
{
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
    cards.Clear();
}

// Hands over the pointers and empties the source, so that each card has one list answering for it.
void TextImportTakeCards(qmPlotweaveCardList& from, qmPlotweaveCardList& to)
{
    for (qmPlotweaveCardList::compatibility_iterator node = from.GetFirst(); node; node = node->GetNext())
        to.Append(node->GetData());
    from.Clear();
}

// The parse of either kind, touching no document.
struct TextImportParse
{
    // The parse owns these cards until AddImportedCards empties the list.
    qmPlotweaveCardList cards;
    qmImportSections sections;
    wxArrayString sectionNames;
    wxArrayString characters;
    wxString title;
    wxString description;
    int firstSceneNumber = -1;
    bool cancelled = false;

    // Deletes whatever was not handed on, which covers every early return of the import: a cancel,
    // a refusal or a structure that could not be made.
    ~TextImportParse() { TextImportDeleteCards(cards); }
};

// Runs the parser the preset asks for and copies its results out before the parser goes. The
// parsers edit the lines in place, so a buffer serves for one parse.
void TextImportParseLines(wxTextBuffer& lines, const qmPlotweaveImportPreset& preset,
                          const qmImportProgress& progress, TextImportParse& parse)
{
    if (preset.IsScreenplay())
    {
        qmScriptTextParser parser(lines, preset);
        parser.SetProgress(progress);
        parser.ParseScriptText();
        parse.cancelled = parser.WasCancelled();
        // Taken after a cancel too: the parser never deletes its cards, but the parse result does.
        TextImportTakeCards(parser.GetCards(), parse.cards);
        parse.sections = parser.GetActs();
        parse.sectionNames = parser.GetActNames();
        parse.characters = parser.GetCharacters();
        parse.title = parser.GetTitle();
        parse.description = parser.GetDescription();
        parse.firstSceneNumber = parser.GetFirstSceneNumber();
        return;
    }
    qmFreeFormTextParser parser(lines, preset);
    parser.SetProgress(progress);
    parser.ParseFreeFormText();
    parse.cancelled = parser.WasCancelled();
    TextImportTakeCards(parser.GetCards(), parse.cards);
    parse.sections = parser.GetSections();
    parse.sectionNames = parser.GetSectionNames();
}

void TextImportReadNotes(wxInputStream* notes, const wxString& notesName, const qmPlotweaveImportPreset& preset,
                         wxArrayString& keys, wxArrayString& texts)
{
    if (!notes)
        return;
    wxMemoryText lines;
    // Unreadable notes do not stop the import. The writer is told, keys and texts stay empty, and
    // the cards come in without notes.
    if (!qmReadTextLines(*notes, preset.m_encoding, lines))
    {
        qmTellWriterError(
            wxString::Format(_("Sorry, could not read script file %s in encoding %s"), notesName, preset.m_encoding));
        return;
    }
    qmScriptNotesReader reader(lines, preset);
    if (reader.Read())
    {
        keys = reader.GetKeys();
        texts = reader.GetTexts();
    }
}

// The project's name from the script's title, else the file's name; a document never saved also takes a
// file name beside the text, made of that name as one safe file-name component.
void TextImportNameProject(qmPlotweaveDocument& document, bool newProject, const wxString& sourceName,
                           const TextImportParse& parse)
{
    // The description is set even when the project keeps its name, since the test for the name
    // comes after it.
    if (!parse.description.empty())
        document.SetProjectDescription(parse.description);
    if (!newProject && !document.GetProjectName().empty())
        return;
    wxString title = parse.title;
    if (title.empty())
    {
        // Cuts at both kinds of separator, whatever the platform: "texts\harbour.txt" and
        // "texts/harbour.txt" both leave "harbour" once the extension is gone.
        title = sourceName.AfterLast('/').AfterLast('\\');
        RemoveFileExtension(title);
    }
    if (title.empty())
        return;
    document.SetProjectName(title);
    // A project already saved keeps its file even if it has just received a name. Without a source
    // name there is no folder to put a new file in.
    if (sourceName.empty() || (!newProject && document.GetDocumentSaved()))
        return;
    // Starting from the source path keeps its folder; only name and extension are replaced. A text
    // "work/draft.txt" titled "Harbour" gives "work/Harbour.pvk".
    wxFileName file(sourceName);
    file.SetName(wxMakeSafeFileName(title, true));
    file.SetExt(wxS("pvk"));
    document.SetFilename(file.GetFullPath(), false);
    document.SetTitle(file.GetFullName());
}

// Always answers false, so a caller can set the reason and leave in one statement; the message may
// be null.
bool TextImportFail(wxString* message, const wxString& text)
{
    if (message)
        *message = text;
    return false;
}

// Carries out the import in a fixed order: refuse unsuitable input, choose the target, parse,
// prepare the structure, add the cards, then record the change as a command where a sheet is
// owned. False with an empty message means the writer cancelled, and callers rely on that to stay
// silent.
bool TextImportRun(wxInputStream& stream, const wxString& sourceName, wxInputStream* notes,
                   const wxString& notesName, bool intoExistingDocument, bool firstSheet,
                   qmPlotweaveDocument* document, const qmPlotweaveImportPreset& preset, wxString* message,
                   const qmImportProgress& progress, qmPlotweaveLevel** targetLevel)
{
    if (message)
        message->clear();
    if (!document)
        return TextImportFail(message, _("Sorry, there is no project to import into."));
    // Markup read as plain text would become cards of codes: such a document is refused by its kind.
    const wxString kind = qmPeekNonTextDocument(stream);
    if (!kind.empty())
        return TextImportFail(message, qmNonTextDocumentMessage(kind));
    wxMemoryText lines;
    if (!qmReadTextLines(stream, preset.m_encoding, lines))
        return TextImportFail(message, wxString::Format(_("Sorry, could not read this file in encoding %s"),
                                                        preset.m_encoding.empty() ? wxString(wxS("UTF-8"))
                                                                                  : preset.m_encoding));
    const bool newProject = !intoExistingDocument;
    TextImportTarget target;
    wxString refusal;
    if (!TextImportChooseTarget(*document, newProject, firstSheet, preset, target, refusal))
        return TextImportFail(message, refusal);

    // The whole text is read before the outline is touched, so a cancel leaves it as it was.
    TextImportParse parse;
    TextImportParseLines(lines, preset, progress, parse);
    if (parse.cancelled)
        return false;
    // A text the preset finds nothing in (a script whose scene headings the preset does not recognise, an
    // empty file) would give an outline without a card: the writer is told instead, and nothing changes.
    if (parse.cards.empty())
        return TextImportFail(message, preset.IsScreenplay()
                                           ? wxString::Format(_("Sorry, no scenes were found in this file with the "
                                                                "preset %s.\nCheck the preset's script settings "
                                                                "(More >>) against the file's layout."),
                                                              preset.GetName())
                                           : wxString::Format(_("Sorry, no cards could be made from this file with "
                                                                "the preset %s."),
                                                              preset.GetName()));

    qmPlotweaveSheet& sheet = *target.sheet;
    qmPlotweaveLevel* level = nullptr;
    qmPlotweaveTrack* track = nullptr;
    if (target.levelIndex >= 0)
    {
        // The indexes were found in the live sheet and are applied here to its copy.
        level = sheet.GetLevel(target.levelIndex);
        track = level ? level->GetTrack(target.trackIndex) : nullptr;
    }
    else
    {
        level = TextImportPrepareFreshSheet(*document, sheet, preset);
        track = level ? level->GetTrack(0) : nullptr;
    }
    if (!level || !track)
        return TextImportFail(message, _("Sorry, the outline structure for the import could not be made."));

    // Unless the script says otherwise, scene 1 is the card in column 0.
    int sceneOffset = 1;
    wxArrayString noteKeys;
    wxArrayString noteTexts;
    if (preset.IsScreenplay())
    {
        // A script that starts at scene 40 has its scene level numbered from 40, and the same
        // number becomes the offset, so that "Scene 42" in the notes still finds the third card.
        // Numbers -1 (none found) and 1 need no change.
        if (parse.firstSceneNumber != -1 && parse.firstSceneNumber != 1)
        {
            if (qmLevelDefinition* definition = sheet.GetStructureDefinition().GetLevel(level->GetLevelNumber()))
            {
                definition->SetStartNumber(parse.firstSceneNumber);
                definition->SetNumberingFormat(definition->GetNumberingFormat() | qmLEVEL_FORMAT_START_NUMBER);
            }
            sceneOffset = parse.firstSceneNumber;
        }
        for (const wxString& name : parse.characters)
            document->AddCharacterByName(name);
        if (preset.m_loadScriptNotes)
            TextImportReadNotes(notes, notesName, preset, noteKeys, noteTexts);
    }
    // Empties the list of the parse, whose destructor then has nothing to delete.
    AddImportedCards(document, &sheet, level, track, parse.cards, parse.sections, parse.sectionNames, noteKeys,
                     noteTexts, sceneOffset);
    if (preset.IsScreenplay())
    {
        document->SetUseHighlighting(true);
        document->SetAutoFormatScript(true);
    }
    document->ApplyTagSearch(level);
    if (level->GetLevelNumber() > 0)
        document->ApplyTagSearch(sheet.GetLevel(level->GetLevelNumber() - 1));
    // The work on the sheet is completed before the commands below, since release() then gives the
    // owned sheet away.
    sheet.RecalcLevels(document);
    sheet.FillColumnCardLists();
    TextImportNameProject(*document, newProject, sourceName, parse);

    // Three endings: a new sheet is added by a command, a copy is exchanged for the live sheet by
    // a command, and a sheet changed directly needs neither.
    if (target.newSheet)
    {
        auto* command = new qmPlotweaveCommand(_("Import New Sheet"), document, nullptr, nullptr);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_ADDED, target.owned.release(), nullptr));
        document->SubmitCommand(command);
    }
    else if (target.owned)
    {
        // The copy's levels move into the live sheet; the record keeps the sheet as it was for undo.
        auto* command = new qmPlotweaveCommand(_("Import Text File"), document, target.live, nullptr);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_CONTENTS, target.owned.release(), target.live));
        document->SubmitCommand(command);
    }
    document->Modify(true);
    if (targetLevel)
        *targetLevel = level;
    return true;
}
} // namespace

// The form for callers that hold streams. It has no file name for the notes, so a general phrase
// stands in for it in messages.
bool ImportTextToOutline(wxInputStream& stream, const wxString& sourceName, wxInputStream* notes,
                         bool intoExistingDocument, bool firstSheet, qmPlotweaveDocument* document,
                         const qmPlotweaveImportPreset& preset, wxString* message, const qmImportProgress& progress,
                         qmPlotweaveLevel** targetLevel)
{
    return TextImportRun(stream, sourceName, notes, _("the script notes"), intoExistingDocument, firstSheet,
                         document, preset, message, progress, targetLevel);
}

// ---------------------------------------------------------------------------------------------------
// With files, dialogs and messages

qmPlotweaveDocument* CreateImportDocument(const qmPlotweaveImportPreset& preset, wxWindow* parent)
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(wxDOC_NEW);
    const wxString& path = preset.m_templateFilename;
    // A template that is switched off, not named or not found gives a blank project without a
    // message. Null is answered only when an existing template cannot be imported; otherwise the
    // caller owns the document.
    if (!preset.m_initialiseWithTemplate || path.empty() || !wxFileExists(path))
        return document;
    qmPlotweaveComponentSelection selection;
    selection.SetAllSelected(true);
    if (document->ImportCardsFromFile(path, selection, true))
        return document;
    delete document;
    qmGetPlotweaveDocumentServices().ShowMessage(
        wxString::Format(_("Sorry, there was a problem creating a document from\nthe template %s."), path),
        _("File Import"), wxOK | wxICON_INFORMATION, parent);
    return nullptr;
}

namespace
{
wxDocTemplate* TextImportOutlineTemplate()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // The path only serves to find the template by its extension; no such file has to exist. Null
    // when the application has no document manager or no template for it.
    return manager ? manager->FindTemplateForPath(wxS("project.pvk")) : nullptr;
}

wxString TextImportNotesPath(const wxString& path, const qmPlotweaveImportPreset& preset, wxWindow* parent)
{
    wxString notesPath = preset.GetScriptNotesFilename(path);
    if (!notesPath.empty())
        return notesPath;
    // Asked only when the preset yields no notes file. Cancelling gives an empty path, and the
    // import goes on without notes.
    wxFileDialog dialog(parent, _("Script Notes File"), qmChooserStartFolder(wxFileName(path).GetPath()), wxEmptyString,
                        _("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}
} // namespace

bool ImportTextToOutline(const wxString& path, bool intoExistingDocument, bool firstSheet,
                         qmPlotweaveDocument* document, const qmPlotweaveImportPreset& preset, wxWindow* parent)
{
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    const wxString caption = _("File Import");
    std::unique_ptr<wxFileInputStream> in;
    {
        // Silences the library's own error messages while the file is opened, so that the writer
        // sees just the one below. Normal logging returns at the end of the block.
        wxLogNull quiet;
        if (wxFileExists(path))
            in.reset(new wxFileInputStream(path));
    }
    if (!in || !in->IsOk())
    {
        services.ShowMessage(wxString::Format(_("Sorry, could not read this file in encoding %s"),
                                              preset.m_encoding.empty() ? wxString(wxS("UTF-8")) : preset.m_encoding),
                             caption, wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    // Holds a newly made project until it is registered, so that each early return below deletes
    // it. It stays empty when importing into a document the caller already has.
    std::unique_ptr<qmPlotweaveDocument> created;
    if (!intoExistingDocument)
    {
        created.reset(CreateImportDocument(preset, parent));
        if (!created)
            return false;
        document = created.get();
    }

    wxString notesPath;
    std::unique_ptr<wxFileInputStream> notes;
    if (preset.IsScreenplay() && preset.m_loadScriptNotes)
    {
        notesPath = TextImportNotesPath(path, preset, parent);
        wxLogNull quiet;
        if (!notesPath.empty() && wxFileExists(notesPath))
            notes.reset(new wxFileInputStream(notesPath));
        // A notes file that cannot be opened is reported and dropped; the null stream makes the
        // import skip the notes.
        if (notes && !notes->IsOk())
        {
            notes.reset();
            qmTellWriterError(wxString::Format(_("Sorry, could not read script file %s in encoding %s"), notesPath,
                                               preset.m_encoding));
        }
    }

    wxBusyCursor busy;
    qmImportProgressDialog progress(parent, caption);
    wxString message;
    qmPlotweaveLevel* level = nullptr;
    if (!TextImportRun(*in, path, notes.get(), notesPath, intoExistingDocument, firstSheet, document, preset,
                       &message, progress.GetCallback(), &level))
    {
        // An empty message stands for a cancel, which the writer chose and need not be told about.
        if (!message.empty())
            services.ShowMessage(message, caption, wxOK | wxICON_INFORMATION, parent);
        return false;
    }

    if (created)
    {
        // Ownership is given up before registering, because a failed registration deletes the
        // document itself and the pointer would otherwise delete it again.
        qmPlotweaveDocument* project = created.release();
        // A failed registration has already deleted the document.
        if (!project->RegisterNewDocument(TextImportOutlineTemplate()))
            return false;
        if (qmPlotweaveViewLink* view = project->GetViewLink())
            view->SetCurrentLevel(level, true, true);
        return true;
    }
    // A document without a view is imported into all the same; there is just nothing to refresh or
    // to turn to the level with the new cards.
    if (qmPlotweaveViewLink* view = document->GetViewLink())
    {
        view->UpdateProjectNotesPane();
        view->SetCurrentLevel(level, true, true);
    }
    return true;
}
