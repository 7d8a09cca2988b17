/*
 * Turns straight quotes into the configured opening and closing ones and swaps auto-replace
 * targets for their replacements. While typing, ProcessTypedCharacter is called once the character
 * is in the document; it passes a quote to a Choose function and ReplaceTypedQuote, and whitespace
 * to ApplyAutoReplace, each edit forming one undo step in the control. ConvertQuotesInParagraph
 * instead goes over the text of a whole paragraph and changes characters in place, without a
 * control. Both paths take their quotes from m_properties.
 */
#include "richtext/objects/autoreplace.h"

#include "richtext/contenthelpers.h"

#include <wx/intl.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

namespace {

const wxChar AutoReplaceTypingApostrophe = wxS('\'');
const wxChar AutoReplaceTypingStraightDouble = wxS('"');
const wxChar AutoReplaceTypingLeftDouble = 0x201C;

bool AutoReplaceTypingIsWhitespace(wxChar ch)
{
    return ch == wxS(' ') || ch == wxS('\t') || ch == wxS('\n');
}

bool AutoReplaceTypingIsOpeningBracket(wxChar ch)
{
    return ch == wxS('(') || ch == wxS('[') || ch == wxS('{');
}

bool AutoReplaceTypingIsTrailingPunctuation(wxChar ch)
{
    // Skipped between the typed whitespace and the word, so "teh, " still finds "teh"; further
    // left the same characters end the word.
    return ch == wxS(',') || ch == wxS('.') || ch == wxS(';') || ch == wxS('!') || ch == wxS('?');
}

// The paragraph's text from its first position up to position - 1; empty at the paragraph's start.
wxString AutoReplaceTypingTextBefore(wxRichTextParagraph* paragraph, long position)
{
    const long start = paragraph->GetRange().GetStart();
    if (position <= start)
        return wxString();
    // Paragraph ranges include their end, so position - 1 leaves out the typed quote, which would
    // otherwise count as the character before itself.
    return paragraph->GetTextForRange(wxRichTextRange(start, position - 1));
}

} // namespace

// The character just before decides first: after a letter the answer is the closing quote,
// whatever the balance. After whitespace, an opening bracket or a double quote, the balance of
// earlier quotes decides: an opening quote followed by "a " gives 1 and so the closing quote,
// while plain "a " gives 0 and the opening one.
wxChar wxRichTextAutoReplaceDatabase::ChooseSingleQuote(const wxString& textBefore) const
{
    const wxChar start = m_properties.GetSingleQuoteStart();
    const wxChar end = m_properties.GetSingleQuoteEnd();
    int balance = 0;
    for (wxChar ch : textBefore)
    {
        if (ch == start)
            ++balance;
        else if (ch == end)
            --balance;
    }
    if (!textBefore.empty())
    {
        const wxChar last = textBefore.Last();
        if (!AutoReplaceTypingIsWhitespace(last) && !AutoReplaceTypingIsOpeningBracket(last) &&
            last != AutoReplaceTypingStraightDouble && last != AutoReplaceTypingLeftDouble)
            return end;
    }
    return balance > 0 ? end : start;
}

wxChar wxRichTextAutoReplaceDatabase::ChooseDoubleQuote(const wxString& textBefore) const
{
    const wxChar start = m_properties.GetDoubleQuoteStart();
    const wxChar end = m_properties.GetDoubleQuoteEnd();
    int balance = 0;
    int straight = 0;
    for (wxChar ch : textBefore)
    {
        if (ch == start)
            ++balance;
        else if (ch == end)
            --balance;
        else if (ch == AutoReplaceTypingStraightDouble)
            straight = 1 - straight;
    }
    // An odd number of straight quotes means one is still open, and a straight one is returned to
    // match it. This is tested before the last character, so it holds after a letter too.
    if (straight == 1)
        return AutoReplaceTypingStraightDouble;
    if (!textBefore.empty())
    {
        const wxChar last = textBefore.Last();
        if (!AutoReplaceTypingIsWhitespace(last) && !AutoReplaceTypingIsOpeningBracket(last))
            return end;
    }
    return balance > 0 ? end : start;
}

void wxRichTextAutoReplaceDatabase::ReplaceTypedQuote(wxRichTextCtrl* control, long position, wxChar chosen)
{
    if (chosen == 0)
        return;
    control->BeginBatchUndo(_("Quote Replacement"));
    // The control's ranges exclude their end, unlike the paragraph's, so this removes only the
    // typed quote.
    control->Delete(wxRichTextRange(position, position + 1));
    control->SetInsertionPoint(position);
    control->WriteText(wxString(chosen));
    control->SetInsertionPoint(position + 1);
    control->EndBatchUndo();
}

// The whitespace at position stays; the scan runs backwards from the character before it. After
// the scan n is one position before the candidate, so the text to delete starts at n + 1. The
// longest match wins and its enabled flag is tested only afterwards, so a disabled longer item
// keeps a shorter one from being used.
void wxRichTextAutoReplaceDatabase::ApplyAutoReplace(wxRichTextCtrl* control, wxRichTextParagraph* paragraph,
                                                      long position)
{
    const long first = paragraph->GetRange().GetStart();
    // One read of the paragraph, with a placeholder for each object that is not text, so offsets
    // are positions; such an object cannot be read as a character and ends a word.
    const wxString text = GetParagraphTextWithPlaceholders(paragraph);
    auto charAt = [&](long pos, wxChar& ch) {
        const long offset = pos - first;
        if (offset < 0 || offset >= static_cast<long>(text.length()))
            return false;
        ch = text[static_cast<size_t>(offset)];
        return ch != wxRICHTEXT_PLACEHOLDER_CHAR;
    };

    wxString candidate;
    long n = position - 1;
    wxChar ch = 0;
    int dots = 0;
    while (n >= first && charAt(n, ch) && ch == wxS('.'))
    {
        candidate.Prepend(ch);
        ++dots;
        --n;
    }
    // A run of dots such as "..." can itself be a target, so it is tried before dots are skipped
    // as punctuation. The whole run must match; otherwise the scan restarts at position - 1.
    if (dots < 2 || !FindItem(candidate))
    {
        candidate.clear();
        n = position - 1;
        while (n >= first && charAt(n, ch) && AutoReplaceTypingIsTrailingPunctuation(ch))
            --n;
        // A candidate longer than every target can name no item, so growing further changes nothing.
        const size_t longest = GetLongestTargetLength();
        wxString best;
        long bestPosition = n;
        while (n >= first && candidate.length() < longest)
        {
            if (!charAt(n, ch) || ch == 0 || AutoReplaceTypingIsWhitespace(ch) ||
                AutoReplaceTypingIsTrailingPunctuation(ch))
                break;
            candidate.Prepend(ch);
            const wxRichTextAutoReplaceItem* item = FindItem(candidate);
            // The scan goes on after a hit: with targets "b" and "ab", the text "ab" ends with the
            // longer one. Items that would replace a text by itself are passed over and leave a
            // shorter match standing.
            if (item && item->GetReplacement() != item->GetTarget())
            {
                best = candidate;
                bestPosition = n - 1;
            }
            --n;
        }
        if (!best.empty())
        {
            candidate = best;
            n = bestPosition;
        }
    }
    // Nothing was collected, for example after a second space in a row.
    if (candidate.empty())
        return;
    const wxRichTextAutoReplaceItem* item = FindItem(candidate);
    if (!item || !item->GetEnabled() || item->GetReplacement() == item->GetTarget())
        return;
    const long targetLength = static_cast<long>(item->GetTarget().length());
    const wxString replacement = item->GetReplacement();
    control->BeginBatchUndo(_("Auto Replace"));
    control->Delete(wxRichTextRange(n + 1, n + 1 + targetLength));
    control->SetInsertionPoint(n + 1);
    control->WriteText(replacement);
    // Puts the caret after the typed whitespace. With "teh," at 0 to 3 and the space at 4, "the"
    // gives 4 - 3 + 3 + 1 = 5; a five-letter replacement would give 7.
    control->SetInsertionPoint(position - targetLength + static_cast<long>(replacement.length()) + 1);
    control->EndBatchUndo();
}

// At most one branch runs, and the result is true in every case, also without a control or
// paragraph.
bool wxRichTextAutoReplaceDatabase::ProcessTypedCharacter(wxRichTextCtrl* control, long position, wxChar ch)
{
    if (!control)
        return true;
    wxRichTextParagraph* paragraph = control->GetBuffer().GetParagraphAtPosition(position);
    if (!paragraph)
        return true;
    if (ch == AutoReplaceTypingApostrophe && m_properties.GetSingleQuoteReplacementEnabled())
        ReplaceTypedQuote(control, position, ChooseSingleQuote(AutoReplaceTypingTextBefore(paragraph, position)));
    else if (ch == AutoReplaceTypingStraightDouble && m_properties.GetDoubleQuoteReplacementEnabled())
        ReplaceTypedQuote(control, position, ChooseDoubleQuote(AutoReplaceTypingTextBefore(paragraph, position)));
    else if (AutoReplaceTypingIsWhitespace(ch) && m_properties.GetAutoReplaceEnabled())
        ApplyAutoReplace(control, paragraph, position);
    return true;
}

// Works from one snapshot of the text; each change swaps one character for one, so i stays valid
// as an offset. A double quote already converted still reads as straight in the snapshot, so a
// single quote right after it can open.
int wxRichTextAutoReplaceDatabase::ConvertQuotesInParagraph(wxRichTextParagraph* paragraph)
{
    if (!paragraph)
        return 0;
    const wxChar singleStart = m_properties.GetSingleQuoteStart();
    const wxChar singleEnd = m_properties.GetSingleQuoteEnd();
    const wxChar doubleStart = m_properties.GetDoubleQuoteStart();
    const wxChar doubleEnd = m_properties.GetDoubleQuoteEnd();
    const wxString text = wxRichTextGetParagraphText(paragraph, wxRICHTEXT_PLACEHOLDER_CHAR);
    int singleBalance = 0;
    int doubleBalance = 0;
    int count = 0;
    auto closeOrOpen = [](int& balance, wxChar open, wxChar close) {
        if (balance > 0)
        {
            --balance;
            return close;
        }
        ++balance;
        return open;
    };
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxChar ch = text[i];
        const wxChar before = i > 0 ? static_cast<wxChar>(text[i - 1]) : 0;
        const bool afterWord = i > 0 && !AutoReplaceTypingIsWhitespace(before) &&
                               !AutoReplaceTypingIsOpeningBracket(before);
        wxChar converted = 0;
        // Configured quotes already in the text take part, so a straight quote can close one of
        // them. A closing quote with none open is ignored, which keeps the balance from falling
        // below 0.
        if (ch == singleStart)
            ++singleBalance;
        else if (ch == singleEnd && singleBalance > 0)
            --singleBalance;
        if (ch == doubleStart)
            ++doubleBalance;
        else if (ch == doubleEnd && doubleBalance > 0)
            --doubleBalance;
        if (ch == AutoReplaceTypingApostrophe)
        {
            if (afterWord && before != AutoReplaceTypingStraightDouble && before != AutoReplaceTypingLeftDouble)
            {
                converted = singleEnd;
                if (singleBalance > 0)
                    --singleBalance;
            }
            else
                converted = closeOrOpen(singleBalance, singleStart, singleEnd);
        }
        else if (ch == AutoReplaceTypingStraightDouble)
        {
            if (afterWord)
            {
                converted = doubleEnd;
                if (doubleBalance > 0)
                    --doubleBalance;
            }
            else
                converted = closeOrOpen(doubleBalance, doubleStart, doubleEnd);
        }
        // A configured quote of 0 leaves the character as it is.
        if (converted != 0 && wxRichTextSetParagraphCharacter(paragraph, static_cast<long>(i), converted))
            ++count;
    }
    return count;
}
