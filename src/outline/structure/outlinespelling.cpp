/*
 * Decides whether a word counts as correct and walks a text to have wrong words replaced.
 * CheckSpelling sends plain text to the base class and XML to CheckRichTextSpelling, which loads
 * it into a buffer, takes it word by word, and lets ReplaceRichTextWord edit the buffer in place.
 * Words are tested through IsWordInDictionary, which falls back on the name list, so BuildNameList
 * has to run first for a document's names to be accepted.
 */
#include "outline/structure/outlinespelling.h"

#include "foundation/encodings/encodingdetect.h"
#include "outline/model/document.h"
#include "richtext/textutilities.h"
#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/tokenzr.h>

bool qmMySpellInterface::IsWordInDictionary(const wxString& word)
{
    if (MySpellInterface::IsWordInDictionary(word))
        return true;
    // The lookup is case-sensitive, which works because both the entries and the word looked up
    // are in lower case.
    if (m_nameList.Index(NameListForm(word), true, false) != wxNOT_FOUND)
        return true;
    // A name that holds an apostrophe itself ("O'Hara", "O'Hara's") is in the list whole.
    const wxString whole = qmStraightApostrophes(word.Lower());
    if (whole.Find(wxS('\'')) == wxNOT_FOUND)
        return false;
    wxString withoutPossessive;
    // Traced for "O'Hara's": the name-list form is just "o", the whole word "o'hara's" is not
    // listed, but without its "'s" it gives "o'hara", which AddNameWords stored.
    return m_nameList.Index(whole, true, false) != wxNOT_FOUND ||
           (whole.EndsWith(wxS("'s"), &withoutPossessive) && m_nameList.Index(withoutPossessive, true, false) != wxNOT_FOUND);
}

wxString qmMySpellInterface::NameListForm(const wxString& word)
{
    // BeforeFirst returns the whole string when there is no apostrophe. Straightening comes first,
    // so one search covers the typographic form too.
    return qmStraightApostrophes(word.Lower()).BeforeFirst(wxS('\''));
}

void qmMySpellInterface::AddNameWords(const wxString& text)
{
    // This mode yields no empty tokens, so repeated or leading blanks add nothing. A hyphenated
    // name stays one entry.
    wxStringTokenizer words(text, wxS(" "), wxTOKEN_STRTOK);
    while (words.HasMoreTokens())
    {
        const wxString word = qmStraightApostrophes(words.GetNextToken().Lower());
        if (m_nameList.Index(word, true, false) == wxNOT_FOUND)
            m_nameList.Add(word);
    }
}

void qmMySpellInterface::BuildNameList(qmPlotweaveDocument* document)
{
    // Starting empty keeps the names of a previously checked document from being accepted in this
    // one. With a null document just the fixed words below remain.
    m_nameList.Clear();
    if (document)
    {
        const wxList& characters = document->GetCharactersTable().GetRecords();
        for (wxList::compatibility_iterator node = characters.GetFirst(); node; node = node->GetNext())
        {
            const qmObjectWithProperties* record = static_cast<qmObjectWithProperties*>(node->GetData());
            AddNameWords(qmPlotweaveDocument::GetCharacterName(record));
            const wxString lastName = qmPlotweaveDocument::GetCharacterLastName(record);
            if (!lastName.empty())
                AddNameWords(lastName);
        }
        const wxList& locations = document->GetLocationsTable().GetRecords();
        for (wxList::compatibility_iterator node = locations.GetFirst(); node; node = node->GetNext())
            AddNameWords(qmPlotweaveDocument::GetLocationName(static_cast<qmObjectWithProperties*>(node->GetData())));
    }
    AddNameWords(wxS("int ext internal external etc"));
}

wxString qmMySpellInterface::CheckSpelling(const wxString& text)
{
    if (!IsXmlString(text))
        return MySpellInterface::CheckSpelling(text);
    return CheckRichTextSpelling(text);
}

void qmMySpellInterface::ReplaceRichTextWord(wxRichTextBuffer& buffer, const wxRichTextRange& range,
                                             const wxString& replacement)
{
    // The run holding the word's first character gives the style; the paragraph's own style stays.
    wxRichTextAttr style;
    // The style is copied before the deletion, which may remove the run it comes from.
    if (wxRichTextObject* leaf = buffer.GetLeafObjectAtPosition(range.GetStart()))
        style = leaf->GetAttributes();
    buffer.DeleteRange(range);
    // Positions are cached in the buffer's objects, so they are recomputed after the deletion,
    // before the insertion looks up its place, and again after it.
    buffer.UpdateRanges();
    // An empty replacement simply deletes the word.
    if (replacement.empty())
        return;

    wxRichTextParagraphLayoutBox fragment;
    // Marks the fragment as part of a paragraph, so the word joins the surrounding text instead of
    // bringing a paragraph break with it.
    fragment.SetPartialParagraph(true);
    wxRichTextParagraph* paragraph = new wxRichTextParagraph(&fragment);
    paragraph->AppendChild(new wxRichTextPlainText(replacement, paragraph, &style));
    fragment.AppendChild(paragraph);
    fragment.UpdateRanges();
    buffer.InsertFragment(range.GetStart(), fragment);
    buffer.UpdateRanges();
}

wxString qmMySpellInterface::CheckRichTextSpelling(const wxString& xml)
{
    wxRichTextBuffer buffer;
    if (!LoadBufferFromXMLString(buffer, xml))
        return xml;

    bool replaced = false;
    long position = 0;
    // The last position to examine; it has to follow each change of length made below.
    long last = buffer.GetOwnRange().GetEnd();
    while (position <= last)
    {
        wxRichTextRange range;
        const long from = position;
        // Moves position past the word it returns, so every continue below goes on with the next
        // word.
        const wxString word = GetNextRichTextWord(&buffer, position, range, last);
        // A lone apostrophe (after "dogs'") is no word, but the text goes on after it: only a step that
        // moved nowhere ends the check.
        if (word.empty())
        {
            if (position <= from)
                break;
            continue;
        }
        if (IsWordInDictionary(word) || IsWordAlwaysIgnored(word))
            continue;

        wxString replacement;
        // A replacement already chosen for all occurrences is applied without asking.
        if (!FindAlwaysReplacement(word, replacement))
        {
            wxString context;
            // Saved anew for each question, so the context contains the replacements made so far
            // and agrees with the word's position in the buffer.
            SaveBufferToXMLString(buffer, context);
            // Whole: a window cut out of the XML text would no longer load, and the dialog would show
            // nothing around the word.
            SetWholeContext(context, static_cast<int>(range.GetStart()), static_cast<int>(word.length()));
            const int action = HandleMisspelledWord(word);
            // Closing ends the walk but keeps earlier replacements, which are still written out
            // below.
            if (action == SpellActionClose)
                break;
            if (action != SpellActionReplace || !GetUserInterface())
                continue;
            replacement = GetUserInterface()->GetReplacementText();
        }
        ReplaceRichTextWord(buffer, range, replacement);
        // Example: a three-letter word at 10 to 12 replaced by five letters gives a change of 2,
        // so last grows by 2 and position becomes 15, just after the new word. The replacement
        // itself is therefore not checked again.
        const long change = static_cast<long>(replacement.length()) - range.GetLength();
        last += change;
        position = range.GetStart() + static_cast<long>(replacement.length());
        replaced = true;
    }

    // Returns the given text itself, since saving an unchanged buffer could still write the XML
    // differently.
    if (!replaced)
        return xml;
    wxString result;
    if (!SaveBufferToXMLString(buffer, result))
        return xml;
    return result;
}
