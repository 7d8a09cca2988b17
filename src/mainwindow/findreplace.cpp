/*
 * Runs the find and replace commands of one dialog against either a rich-text editor or the cards
 * of an outline. Dialog events store the match options, then go by target kind to a text routine
 * or an outline routine; both find through FindInTextCtrl, which selects a match and records its
 * start in the shared search position. Replacing one match acts on the selection that a find has
 * left, and then finds again. Replace All in an editor repeats that pair of steps, while in the
 * outline it rewrites the stored text of the cards directly and submits a single edit. The frame's
 * two methods at the end create, reuse and close the dialog, and both sides keep their pointers to
 * each other in step.
 */
#include "mainwindow/findreplace.h"
#include "foundation/kindcast.h"
#include "foundation/ui/findwindowfocus.h"

#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "mainwindow/mainframe.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "richtext/xmltext.h"

#include <wx/msgdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <string>
#include <vector>

namespace
{
// The control's text with one character per position. Plain text maps one to one; rich text holding
// objects may not, and then each position's range is read instead.
std::wstring FindReplaceControlText(wxTextEntryBase* control)
{
    const long last = control->GetLastPosition();
    const wxString whole = control->GetRange(0, last);
    // Equal lengths are taken to mean that index and position agree, which spares the slow reading
    // of one position at a time.
    if (long(whole.length()) == last)
        return whole.ToStdWstring();
    std::wstring text;
    text.reserve(size_t(last));
    for (long position = 0; position < last; position++)
    {
        const wxString one = control->GetRange(position, position + 1);
        // A position that yields no text, such as a picture, still takes one character. Otherwise
        // every match after it would be selected too far to the left.
        text += one.empty() ? L'\1' : wchar_t(one[0]);
    }
    return text;
}

// Folds one character to one character, so the length stays the same and an offset found in the
// folded text is valid in the original too.
std::wstring FindReplaceFolded(std::wstring text, bool matchCase)
{
    if (!matchCase)
        for (wchar_t& c : text)
            c = wchar_t(std::towlower(c));
    return text;
}

// Whole-word edges: the characters either side of [start, start + length) are not letters or digits.
bool FindReplaceIsWholeWord(const std::wstring& text, size_t start, size_t length)
{
    if (start > 0 && std::iswalnum(text[start - 1]))
        return false;
    // The end of the text counts as an edge, and the length test must come first because it guards
    // the index. An underscore is no letter or digit, so "cat" in "cat_1" passes as a whole word.
    return start + length >= text.length() || !std::iswalnum(text[start + length]);
}

void FindReplaceStoreOptions(int flags)
{
    // Kept in the settings so that ShowFindReplaceDialog can preset the same options in the next
    // dialog; without settings they are simply not remembered.
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
    {
        settings->m_matchCase = (flags & wxFR_MATCHCASE) != 0;
        settings->m_matchWholeWord = (flags & wxFR_WHOLEWORD) != 0;
    }
}

bool FindReplaceMatchCase(const wxFindDialogEvent& event)
{
    return (event.GetFlags() & wxFR_MATCHCASE) != 0;
}

bool FindReplaceWholeWord(const wxFindDialogEvent& event)
{
    return (event.GetFlags() & wxFR_WHOLEWORD) != 0;
}

wxWindow* FindReplaceControlWindow(wxTextEntryBase* control)
{
    // A text entry interface is not itself a window, so this casts across to the window side of
    // the same object; null when there is none.
    return dynamic_cast<wxWindow*>(control);
}

// The starts of the matches in the text, left to right and not overlapping.
std::vector<size_t> FindReplaceMatches(const std::wstring& text, const std::wstring& find, bool matchCase,
                                       bool wholeWord)
{
    std::vector<size_t> matches;
    const std::wstring pattern = FindReplaceFolded(find, matchCase);
    const std::wstring searched = FindReplaceFolded(text, matchCase);
    // An empty pattern would match at the same offset for ever, since the search below moves on by
    // the pattern's length.
    if (pattern.empty())
        return matches;
    size_t found = searched.find(pattern);
    while (found != std::wstring::npos)
    {
        if (wholeWord && !FindReplaceIsWholeWord(text, found, pattern.length()))
        {
            // A rejected match moves the search on by one character only, because a whole word may
            // begin inside the span just refused.
            found = searched.find(pattern, found + 1);
            continue;
        }
        matches.push_back(found);
        // Going on after the match keeps the matches apart: "aa" in "aaa" gives offset 0 only, as
        // the next search starts at 2.
        found = searched.find(pattern, found + pattern.length());
    }
    return matches;
}

bool FindReplaceIsRichText(const wxString& text)
{
    // Stored text carries no separate format mark; the XML declaration at its very start is what
    // tells rich text from plain.
    return text.StartsWith(wxT("<?xml"));
}

// The words of one paragraph replaced inside its text runs, so that each run keeps its formatting: a
// match within one run is replaced there; a match across runs goes into its first run and leaves the
// others. Pictures and other objects stand as one character that no search text holds.
// Returns how many matches were replaced.
size_t FindReplaceInParagraph(wxRichTextParagraph& paragraph, const std::wstring& find, const wxString& replacement,
                              bool matchCase, bool wholeWord)
{
    struct Run
    {
        // Null for a child that is not plain text; such a run only holds its place in the offsets
        // and is never written to.
        wxRichTextPlainText* text;
        std::wstring words;
    };
    std::vector<Run> runs;
    std::wstring whole;
    for (wxRichTextObjectList::compatibility_iterator node = paragraph.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* text = qmDynamicCast<wxRichTextPlainText>(node->GetData());
        // The words are a working copy. The paragraph itself stays unchanged until all matches
        // have been worked through.
        runs.push_back({text, text ? text->GetText().ToStdWstring() : std::wstring(1, L'\1')});
        whole += runs.back().words;
    }
    const std::vector<size_t> matches = FindReplaceMatches(whole, find, matchCase, wholeWord);
    if (matches.empty())
        return 0;
    const std::wstring with = replacement.ToStdWstring();
    // From the last match back: the runs before a match keep their offsets.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match)
    {
        // The find text's own length serves for the match, since folding the case does not change
        // it.
        const size_t end = *match + find.length();
        bool first = true;
        size_t offset = 0;
        for (Run& run : runs)
        {
            // Taken before the run is altered, so that offset goes on counting in the text as it
            // stood before this match.
            const size_t runEnd = offset + run.words.length();
            // True when the run and the match overlap. With "Hel" and "lo" as runs, "hello"
            // replaced by "Bye" without matching case covers 0 to 3 of the first run and 0 to 2 of
            // the second, leaving "Bye" and an empty run.
            if (run.text && runEnd > *match && offset < end)
            {
                const size_t from = std::max(*match, offset) - offset;
                const size_t to = std::min(end, runEnd) - offset;
                run.words.replace(from, to - from, first ? with : std::wstring());
                first = false;
            }
            offset = runEnd;
            if (offset >= end)
                break;
        }
    }
    // Written back once after the last match, and only to text runs; a run emptied by a match
    // stays in the paragraph with no words.
    for (const Run& run : runs)
        if (run.text)
            run.text->SetText(wxString(run.words));
    return matches.size();
}

// The words of one card replaced in place: the summary as plain text, the content and the text
// annotations inside their rich-text runs when they are stored as rich text.
class FindReplaceCardWords
{
public:
    FindReplaceCardWords(const wxString& find, const wxString& replacement, bool matchCase, bool wholeWord)
        : m_find(find.ToStdWstring()), m_replacement(replacement), m_matchCase(matchCase), m_wholeWord(wholeWord)
    {
    }

    // How many matches the card held, all replaced now; the edit remembers the card before the change.
    size_t ReplaceInCard(qmPlotweaveCard* card, qmCardTextEdit& edit)
    {
        wxString summary = card->GetSummary();
        wxString content = card->GetContent();
        // All replacing is done on copies first, so a card without a match is left untouched and
        // does not enter the edit.
        size_t replaced = ReplacePlain(summary);
        replaced += ReplaceStored(content);
        qmNotes& notes = card->GetAnnotations();
        std::vector<std::pair<int, wxString>> noteTexts;
        for (int index = 0; index < notes.GetCount(); ++index)
        {
            wxString text = notes.GetNoteText(index);
            // Annotations that are not text are passed over, and their index is kept out of the
            // list to be written back.
            const size_t inNote = notes.IsTextNote(index) ? ReplaceStored(text) : 0;
            if (inNote > 0)
                noteTexts.emplace_back(index, text);
            replaced += inNote;
        }
        if (replaced == 0)
            return 0;
        // Must come before the first setter: the edit has to see the old texts for undo to bring
        // them back.
        edit.Remember(card);
        card->SetSummary(summary);
        card->SetContent(content);
        for (const auto& note : noteTexts)
            notes.SetNoteText(note.first, note.second);
        return replaced;
    }

private:
    size_t ReplacePlain(wxString& text)
    {
        const std::wstring original = text.ToStdWstring();
        const std::vector<size_t> matches = FindReplaceMatches(original, m_find, m_matchCase, m_wholeWord);
        if (matches.empty())
            return 0;
        wxString result;
        size_t from = 0;
        for (size_t match : matches)
        {
            // Copies the text between two matches, then the replacement. For "a cat, a cat" with
            // "cat" to "dog" the matches are 2 and 9: "a " and "dog", then ", a " and "dog", with
            // nothing left for the tail.
            result << wxString(original.substr(from, match - from)) << m_replacement;
            from = match + m_find.length();
        }
        result << wxString(original.substr(from));
        // The caller's text is assigned only here, so it is unchanged whenever the count returned
        // is 0.
        text = result;
        return matches.size();
    }

    size_t ReplaceStored(wxString& text)
    {
        if (!FindReplaceIsRichText(text))
            return ReplacePlain(text);
        // Most cards do not hold the words at all: their plain text tells without a buffer.
        if (FindReplaceMatches(GetPlainTextFromXML(text).ToStdWstring(), m_find, m_matchCase, m_wholeWord).empty())
            return 0;
        wxRichTextBuffer buffer;
        // Text that cannot be loaded counts as holding no match and stays as it was stored.
        if (!LoadBufferFromXMLString(buffer, text))
            return 0;
        size_t replaced = 0;
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
            if (auto* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData()))
                replaced += FindReplaceInParagraph(*paragraph, m_find, m_replacement, m_matchCase, m_wholeWord);
        // The plain text tested above can match where no single paragraph does; the stored text is
        // then kept as it is.
        if (replaced == 0)
            return 0;
        // The runs have changed length, so the character ranges of the buffer's objects must be
        // worked out anew before it is saved.
        buffer.UpdateRanges();
        wxString xml;
        // A failed save reports 0 although the buffer was changed: the buffer is a local copy, and
        // the stored text has not been touched.
        if (!SaveBufferToXMLString(buffer, xml))
            return 0;
        text = xml;
        return replaced;
    }

    // Held as a wide string because matching works on wide characters; its length is also the
    // length of each match to be cut out.
    std::wstring m_find;
    wxString m_replacement;
    bool m_matchCase;
    bool m_wholeWord;
};
} // namespace

// Find and Find Next share one handler, because the search position alone decides whether a search
// begins or goes on.
wxBEGIN_EVENT_TABLE(qmFindReplaceDialog, wxFindReplaceDialog)
    EVT_FIND(wxID_ANY, qmFindReplaceDialog::OnFind)
    EVT_FIND_NEXT(wxID_ANY, qmFindReplaceDialog::OnFind)
    EVT_FIND_REPLACE(wxID_ANY, qmFindReplaceDialog::OnReplace)
    EVT_FIND_REPLACE_ALL(wxID_ANY, qmFindReplaceDialog::OnReplaceAll)
    EVT_FIND_CLOSE(wxID_ANY, qmFindReplaceDialog::OnCloseDialog)
wxEND_EVENT_TABLE()

qmFindReplaceDialog::qmFindReplaceDialog(qmMainFrame* owner, wxWindow* parent, wxFindReplaceData* data,
                                         const wxString& title, int style)
    : wxFindReplaceDialog(parent, data, title, style), m_replaceMode((style & wxFR_REPLACEDIALOG) != 0),
      m_owner(owner)
{
    // The position is static and outlives the dialog before this one, whose offsets and card would
    // otherwise steer the first search.
    GetSearchPosition().Reset();
    if (m_owner)
        m_owner->m_findReplaceDialog = this;
}

qmFindReplaceDialog::~qmFindReplaceDialog()
{
    // The comparison matters because a window may be deleted some time after Destroy: by then the
    // frame may point to a newer dialog, which must stay registered.
    if (m_owner && m_owner->m_findReplaceDialog == this)
        m_owner->m_findReplaceDialog = nullptr;
}

void qmFindReplaceDialog::SetTarget(int kind, wxRichTextCtrl* control)
{
    m_targetKind = kind;
    m_targetControl = control;
}

wxFindReplaceData& qmFindReplaceDialog::GetFindData()
{
    // The base dialog keeps a pointer to this data, so it has to outlive each dialog; being
    // static, it also carries the last texts over to the next one.
    static wxFindReplaceData data(wxFR_DOWN);
    return data;
}

qmFindSearchPosition& qmFindReplaceDialog::GetSearchPosition()
{
    static qmFindSearchPosition position;
    return position;
}

bool qmFindReplaceDialog::FindInTextCtrl(wxTextEntryBase* control, const wxString& text, bool matchCase,
                                         bool wholeWord, bool resetAtEnd)
{
    qmFindSearchPosition& search = GetSearchPosition();
    if (!control || text.empty())
        return false;
    const std::wstring pattern = FindReplaceFolded(text.ToStdWstring(), matchCase);
    const std::wstring original = FindReplaceControlText(control);
    const std::wstring searched = FindReplaceFolded(original, matchCase);
    // With the position at 0, "cat" in "cat cat" is found at 0. FindNext then moves the position
    // to 1, so the next search finds the match at 4 and the one after that fails.
    size_t start = size_t(wxMax(search.position, 0));
    for (;;)
    {
        // The text may have become shorter since the last search, so a start beyond its end counts
        // as no match.
        const size_t found = start <= searched.length() ? searched.find(pattern, start) : std::wstring::npos;
        if (found == std::wstring::npos)
        {
            // Going back to 0 lets the search after a failed one begin at the top again. Replace
            // All asks for no reset, as it only needs to know that it has reached the end.
            if (resetAtEnd)
                search.position = 0;
            return false;
        }
        // Edges are tested in the unfolded text, which works because folding keeps each character
        // at its place.
        if (!wholeWord || FindReplaceIsWholeWord(original, found, pattern.length()))
        {
            search.position = int(found);
            // The insertion point goes first: setting it after the selection would drop the
            // selection, which the replace step relies on.
            control->SetInsertionPoint(long(found));
            control->SetSelection(long(found), long(found + pattern.length()));
            qmFocusFoundText(FindReplaceControlWindow(control));
            return true;
        }
        // Overlapping matches count: the next try starts one character on.
        start = found + 1;
    }
}

qmPlotweaveCard* qmFindReplaceDialog::FindNextCard(qmPlotweaveDocument* document, qmPlotweaveCard* start,
                                                   const wxString& text, bool matchCase, bool wholeWord, bool wrap)
{
    qmPlotweaveLevel* level = document ? document->GetCurrentLevel() : nullptr;
    // Walking on from a card of another level would mean nothing here, so this ends the search
    // instead of starting at the first card.
    if (!level || (start && !level->ContainsCard(start)))
        return nullptr;
    const int options = qmCARD_TEXT_SUMMARY | qmCARD_TEXT_CONTENT | qmCARD_TEXT_ANNOTATIONS |
                        (matchCase ? qmCARD_TEXT_MATCH_CASE : 0) | (wholeWord ? qmCARD_TEXT_WHOLE_WORDS : 0);
    // Steps to the card after this one; past the last card it gives the level's first card when
    // wrapping, and null otherwise.
    auto next = [&](qmPlotweaveCard* card) {
        qmPlotweaveCard* following = document->FindAdjacentCard(level, card, 8, false);
        return following || !wrap ? following : document->GetFirstCardOfLevel(level);
    };
    qmPlotweaveCard* first = start ? nullptr : document->GetFirstCardOfLevel(level);
    // Without a start card the first card is itself a candidate, and it must be tested here
    // because the walk below ends on reaching it.
    if (first && first->ContainsText(text, options))
        return first;
    qmPlotweaveCard* stop = start ? start : first;
    // Every card once at most, even when the walk would never come back to where it began.
    int steps = level->CountCards();
    // On a level with cards A, B and C and start B, wrapping tests C, then A, and ends at B
    // untested. Without wrapping it tests C only. An empty level leaves stop null and the walk
    // does not begin.
    for (qmPlotweaveCard* card = stop ? next(stop) : nullptr; card && card != stop && steps > 0;
         card = next(card), steps--)
        if (card->ContainsText(text, options))
            return card;
    return nullptr;
}

bool qmFindReplaceDialog::FindInCardPanes(qmPlotweaveCard* card, const wxString& text, bool matchCase,
                                          bool wholeWord)
{
    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    qmFindSearchPosition& search = GetSearchPosition();
    // The loop has no start of its own, so it resumes in the pane where the last match was.
    // Position and annotation go back to 0 only on moving to another pane. After a failure the
    // pane is 4, which is why the callers reset the search position.
    for (; search.pane <= 3; search.pane++, search.position = 0, search.annotation = 0)
    {
        wxTextEntryBase* control = hooks.ShowCardInPane(m_owner, card, search.pane);
        if (search.pane < 3)
        {
            if (control && FindInTextCtrl(control, text, matchCase, wholeWord, true))
                return true;
            continue;
        }
        const qmNotes& notes = card->GetAnnotations();
        for (; search.annotation < int(notes.GetCount()); search.annotation++, search.position = 0)
        {
            // Picture annotations hold no text to search.
            if (!notes.IsTextNote(search.annotation))
                continue;
            // One control serves all annotations, so each has to be shown before the control's
            // text is read.
            hooks.ShowAnnotation(m_owner, search.annotation);
            if (control && FindInTextCtrl(control, text, matchCase, wholeWord, true))
                return true;
        }
    }
    return false;
}

bool qmFindReplaceDialog::FindInOutline(const wxString& text, bool matchCase, bool wholeWord, bool wrap)
{
    qmPlotweaveDocument* document = m_owner ? FindPlotweaveDocument(m_owner) : nullptr;
    if (!document)
        return false;
    qmFindSearchPosition& search = GetSearchPosition();
    qmPlotweaveLevel* level = document->GetCurrentLevel();
    qmPlotweaveCard* current = level ? level->GetFocusCard() : nullptr;
    qmPlotweaveCard* card = nullptr;
    // A search that begins afresh finds a first card anywhere on the level; one that lost its card keeps to
    // the caller's wrap.
    bool startWrap = true;
    if (search.cardId != 0)
    {
        qmPlotweaveSheet* sheet = document->GetCurrentSheet();
        card = sheet ? sheet->FindCardById(search.cardId) : nullptr;
        // Only while the remembered card still has the focus does the old offset apply; one
        // character on from the last match keeps that match from being found again.
        if (card && card == current)
            search.position++;
        else
        {
            // The writer moved to another card: start again there.
            search.Reset();
            card = nullptr;
            startWrap = wrap;
        }
    }
    if (!card)
        card = current ? current : FindNextCard(document, nullptr, text, matchCase, wholeWord, startWrap);
    if (!card)
        return false;
    // Recorded before the panes are searched, so that the next Find Next can tell whether it is
    // still on the same card.
    search.cardId = card->GetId();
    bool found = FindInCardPanes(card, text, matchCase, wholeWord);
    if (!found)
    {
        // Clears the pane and offset used up in the first card, so the next card is searched from
        // its summary. If no other card holds the text the search fails here even with wrapping,
        // and the following one begins again in the focus card.
        search.Reset();
        card = FindNextCard(document, card, text, matchCase, wholeWord, wrap);
        if (!card)
            return false;
        search.cardId = card->GetId();
        found = FindInCardPanes(card, text, matchCase, wholeWord);
        // ContainsText chose this card, but only a match in a pane can be selected; without one
        // the search gives up rather than trying further cards.
        if (!found)
        {
            search.Reset();
            return false;
        }
    }
    qmGetFindOutlineHooks().ShowCard(m_owner, card, search.pane);
    return true;
}

bool qmFindReplaceDialog::FindNext(const wxString& text, bool matchCase, bool wholeWord, bool wrap)
{
    if (m_targetKind == TargetOutline)
        return FindInOutline(text, matchCase, wholeWord, wrap);
    if (!m_targetControl || !FindInTextCtrl(m_targetControl, text, matchCase, wholeWord, true))
        return false;
    // Moves past the start of the match just found. The outline takes this step at the beginning
    // of its next search instead, once it knows that the card is still the same.
    GetSearchPosition().position++;
    return true;
}

bool qmFindReplaceDialog::ReplaceQualifyingSelection(wxTextEntryBase* control, const wxFindDialogEvent& event)
{
    long from = -1, to = -1;
    control->GetSelection(&from, &to);
    // Equal ends mean that nothing is selected, so there is nothing to replace.
    if (from < 0 || to < 0 || from == to)
        return false;
    if (from > to)
        std::swap(from, to);
    // Only a selection that is the find text itself is replaced: a longer selection holding the word would
    // lose the rest of its text.
    const bool matchCase = FindReplaceMatchCase(event);
    const std::wstring pattern = FindReplaceFolded(event.GetFindString().ToStdWstring(), matchCase);
    if (FindReplaceFolded(control->GetRange(from, to).ToStdWstring(), matchCase) != pattern)
        return false;
    // The selection may have been made by hand, so its neighbours are tested here too: "cat"
    // selected inside "cats" is refused because of the "s".
    if (FindReplaceWholeWord(event))
    {
        const long last = control->GetLastPosition();
        const std::wstring before = from > 0 ? control->GetRange(from - 1, from).ToStdWstring() : std::wstring();
        const std::wstring after = to < last ? control->GetRange(to, to + 1).ToStdWstring() : std::wstring();
        if ((!before.empty() && std::iswalnum(before[0])) || (!after.empty() && std::iswalnum(after[0])))
            return false;
    }
    const wxString replacement = event.GetReplaceString();
    control->Replace(from, to, replacement);
    // Lies behind the new text so that it is not searched itself: replacing at 4 with "bird" gives
    // 8.
    GetSearchPosition().position = int(from + long(replacement.length()));
    return true;
}

void qmFindReplaceDialog::ReplaceInTextCtrl(const wxFindDialogEvent& event)
{
    // A selection that does not qualify ends the command silently, without a search; the outline's
    // version searches on in that case.
    if (!m_targetControl || !ReplaceQualifyingSelection(m_targetControl, event))
        return;
    if (!FindNext(event.GetFindString(), FindReplaceMatchCase(event), FindReplaceWholeWord(event), true))
        TellNoMoreMatches(false);
}

qmPlotweaveCard* qmFindReplaceDialog::GetOpenCard() const
{
    qmPlotweaveDocument* document = m_owner ? FindPlotweaveDocument(m_owner) : nullptr;
    qmPlotweaveViewLink* view = document ? document->GetViewLink() : nullptr;
    // Each link of the chain may be missing, and the result is then null, which ReplaceInOutline
    // takes as nothing to do.
    return view ? view->GetCurrentCard() : nullptr;
}

void qmFindReplaceDialog::ReplaceInOutline(const wxFindDialogEvent& event)
{
    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    qmPlotweaveCard* open = GetOpenCard();
    if (!open || hooks.IsEditingInPlace(m_owner))
        return;
    int pane = 0;
    wxTextEntryBase* control = hooks.GetActivePane(m_owner, pane);
    if (!control)
        return;
    if (ReplaceQualifyingSelection(control, event))
    {
        qmFindSearchPosition& search = GetSearchPosition();
        // Pane and card are recorded so that FindInOutline takes this card as the one under
        // search, provided it has the focus, and does not start afresh in its summary.
        search.pane = pane;
        search.cardId = open->GetId();
    }
    // Runs even when nothing was replaced, so pressing Replace with no match selected moves to one
    // first.
    if (!FindNext(event.GetFindString(), FindReplaceMatchCase(event), FindReplaceWholeWord(event), true))
        TellNoMoreMatches(true);
}

void qmFindReplaceDialog::ReplaceAllInTextCtrl(const wxFindDialogEvent& event)
{
    if (!m_targetControl)
        return;
    qmFindSearchPosition& search = GetSearchPosition();
    search.position = 0;
    // Every replacement of the run is one undo step of the editor.
    m_targetControl->BeginBatchUndo(_("Replace All"));
    // Each turn selects a match, and the replace step acts on that selection and moves the
    // position behind the new text. Replacing "a" by "aa" therefore ends, since the inserted
    // letters are not searched again.
    while (FindInTextCtrl(m_targetControl, event.GetFindString(), FindReplaceMatchCase(event),
                          FindReplaceWholeWord(event), false))
        if (!ReplaceQualifyingSelection(m_targetControl, event))
            search.position++;
    m_targetControl->EndBatchUndo();
    TellReplaceAllCompleted();
}

void qmFindReplaceDialog::ReplaceAllInOutline(const wxFindDialogEvent& event)
{
    qmFindOutlineHooks& hooks = qmGetFindOutlineHooks();
    qmPlotweaveDocument* document = m_owner ? FindPlotweaveDocument(m_owner) : nullptr;
    if (!document || !document->GetCurrentLevel() || hooks.IsEditingInPlace(m_owner) || event.GetFindString().empty())
        return;
    // The words are replaced in the cards themselves, not through the card editor's panes: which pane
    // has the focus is no matter then. The panes write what they hold into their card and close first,
    // and show the card again after. "All" means the whole project: every card of every track, level and
    // sheet, wherever the current card is and wherever a card was moved to.
    qmPlotweaveViewLink* view = document->GetViewLink();
    qmPlotweaveCard* edited = view ? view->GetCurrentCard() : nullptr;
    // Stays null when no card is open, so the editors are released and opened again only if one
    // was being edited.
    qmPlotweaveCanvasLink* canvas = view && edited ? qmGetCanvasLink(view->GetCurrentCanvas()) : nullptr;
    if (canvas)
        canvas->ReleaseCardEditors();
    FindReplaceCardWords words(event.GetFindString(), event.GetReplaceString(), FindReplaceMatchCase(event),
                               FindReplaceWholeWord(event));
    // One edit gathers the changed cards of every sheet; a separate one for each card would need
    // as many undo steps.
    qmCardTextEdit edit(document);
    // The level is kept beside its card because Refresh needs both, once the walk through the
    // sheets is over.
    std::vector<std::pair<qmPlotweaveCard*, qmPlotweaveLevel*>> changed;
    size_t replaced = 0;
    const qmPlotweaveSheets& sheets = document->GetSheets();
    for (int sheetIndex = 0; sheetIndex < sheets.GetCount(); ++sheetIndex)
    {
        qmPlotweaveSheet* sheet = sheets.GetSheet(sheetIndex);
        for (int levelIndex = 0; sheet && levelIndex < sheet->GetLevelCount(); ++levelIndex)
        {
            qmPlotweaveLevel* level = sheet->GetLevel(levelIndex);
            qmPlotweaveCardList cards;
            if (level)
                level->GetAllCards(cards);
            for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
            {
                const size_t inCard = words.ReplaceInCard(node->GetData(), edit);
                if (inCard == 0)
                    continue;
                replaced += inCard;
                changed.emplace_back(node->GetData(), level);
            }
        }
    }
    // The remembered offsets belong to the old texts, so the next search has to start anew.
    GetSearchPosition().Reset();
    // One undo step for the whole replacement.
    edit.Submit(_("Replace All"));
    // The views are brought up to date only after the edit has been submitted, and only for cards
    // that changed.
    for (const auto& card : changed)
    {
        qmCardViewUpdateCardTreeItem(document, card.first);
        card.first->Refresh(document, card.second, true);
    }
    // Comes after all replacing, so that the editors open on the new text rather than on what they
    // held before.
    if (canvas)
        canvas->EditCard(edited);
    TellReplaceAllCompleted(replaced, changed.size());
}

void qmFindReplaceDialog::TellNoMoreMatches(bool translated)
{
    if (translated)
        wxMessageBox(_("No more matches."), _("Search"), wxOK | wxICON_INFORMATION, this);
    else
        wxMessageBox(wxT("No more matches."), wxT("Search"), wxOK | wxICON_INFORMATION, this);
}

void qmFindReplaceDialog::TellReplaceAllCompleted()
{
    wxMessageBox(_("Completed Replace All."), _("Replace All"), wxOK | wxICON_INFORMATION, this);
}

void qmFindReplaceDialog::TellReplaceAllCompleted(size_t replacements, size_t cards)
{
    wxMessageBox(FormatReplaceAllResult(replacements, cards), _("Replace All"), wxOK | wxICON_INFORMATION, this);
}

wxString qmFindReplaceDialog::FormatReplaceAllResult(size_t replacements, size_t cards)
{
    wxString text = _("Completed Replace All.");
    text << wxT("\n\n");
    if (replacements == 0)
        return text << _("Nothing was replaced.");
    // Each count is formatted on its own, so that each takes its own plural form.
    const int replacementCount = int(std::min<size_t>(replacements, INT_MAX));
    // The format takes an int, so a larger count is cut to INT_MAX. For example, 3 replacements in
    // 1 card read "3 replacements in 1 card."
    const int cardCount = int(std::min<size_t>(cards, INT_MAX));
    text << wxString::Format(wxPLURAL("%d replacement", "%d replacements", replacementCount), replacementCount)
         << wxT(" ") << wxString::Format(wxPLURAL("in %d card.", "in %d cards.", cardCount), cardCount);
    return text;
}

void qmFindReplaceDialog::OnFind(wxFindDialogEvent& event)
{
    // The object lives until the handler returns, so it spans both the search and the message box.
    qmFindWindowKeepsKeys keys(this);
    FindReplaceStoreOptions(event.GetFlags());
    if (!FindNext(event.GetFindString(), FindReplaceMatchCase(event), FindReplaceWholeWord(event), true))
        TellNoMoreMatches(true);
}

void qmFindReplaceDialog::OnReplace(wxFindDialogEvent& event)
{
    qmFindWindowKeepsKeys keys(this);
    FindReplaceStoreOptions(event.GetFlags());
    if (m_targetKind == TargetOutline)
        ReplaceInOutline(event);
    else
        ReplaceInTextCtrl(event);
}

void qmFindReplaceDialog::OnReplaceAll(wxFindDialogEvent& event)
{
    qmFindWindowKeepsKeys keys(this);
    FindReplaceStoreOptions(event.GetFlags());
    if (m_targetKind == TargetOutline)
        ReplaceAllInOutline(event);
    else
        ReplaceAllInTextCtrl(event);
}

void qmFindReplaceDialog::OnCloseDialog(wxFindDialogEvent& event)
{
    FindReplaceStoreOptions(event.GetFlags());
    // Without an owner the dialog has already been detached by CloseFindReplaceDialog, which
    // destroys it itself.
    if (!m_owner)
        return;
    // Cleared at once and not left to the destructor, which may run later: until then the frame
    // would offer a closing dialog for reuse.
    m_owner->m_findReplaceDialog = nullptr;
    m_owner = nullptr;
    Destroy();
}

void qmMainFrame::ShowFindReplaceDialog(wxWindow* parent, bool replace, int targetKind, wxRichTextCtrl* control)
{
    if (m_findReplaceDialog)
    {
        // An open dialog takes the new target even if only its target differs, so it never goes on
        // working on the control given before.
        m_findReplaceDialog->SetTarget(targetKind, control);
        if (m_findReplaceDialog->IsReplaceMode() == replace)
        {
            m_findReplaceDialog->Show();
            m_findReplaceDialog->Raise();
            return;
        }
        // The mode is fixed by the style at construction, so changing between find and replace
        // needs a new dialog. The texts typed so far survive in the shared find data.
        CloseFindReplaceDialog();
    }
    const wxString title = replace ? _("Find and Replace") : _("Find Text");
    const int style = replace ? wxFR_REPLACEDIALOG : wxFR_NOUPDOWN;
    wxFindReplaceData& data = qmFindReplaceDialog::GetFindData();
    // The flags are built afresh from the stored options, with the direction always down; only the
    // texts are taken over from the last dialog.
    int flags = wxFR_DOWN;
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        flags |= (settings->m_matchCase ? wxFR_MATCHCASE : 0) | (settings->m_matchWholeWord ? wxFR_WHOLEWORD : 0);
    data.SetFlags(flags);
    qmFindReplaceDialog* dialog = new qmFindReplaceDialog(this, parent, &data, title, style);
    // The constructor has already registered the dialog with this frame; its target must be set
    // before the user can press a button.
    dialog->SetTarget(targetKind, control);
    dialog->Show();
}

void qmMainFrame::CloseFindReplaceDialog()
{
    if (!m_findReplaceDialog)
        return;
    // Detaching comes first, so that the destructor, whenever it runs, leaves this frame alone.
    // The frame's own pointer must then be cleared here, as the dialog no longer does it.
    m_findReplaceDialog->SetOwner(nullptr);
    m_findReplaceDialog->Destroy();
    m_findReplaceDialog = nullptr;
}
