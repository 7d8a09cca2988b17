// The screenplay elements of a card's stored content, as the players and locations of reports need them.
#include "outline/reports/cardscript.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/dialogue.h"
#include "outline/reports/report.h"
#include "outline/reports/scriptstyles.h"
#include "richtext/xmltext.h"

#include <wx/richtext/richtextbuffer.h>

namespace
{
// The index of the first non-empty name that occurs in the text, ignoring case; -1 when none. An empty
// name (a character without a last name) would otherwise match every cue.
int CardScriptFindName(const wxString& lowerText, const wxArrayString& names)
{
    // The search compares lower case with lower case: names are lowered here, but the text has to
    // arrive lowered already. The order of the names decides between several matches, and the
    // index returned is good for lists parallel to this one. For example, "mary (v.o.)" searched
    // for "John", "Mary" gives 1.
    for (size_t i = 0; i < names.GetCount(); ++i)
        if (!names[i].empty() && lowerText.Contains(names[i].Lower()))
            return static_cast<int>(i);
    return -1;
}
} // namespace

namespace
{
// Appends the texts of the elements of the two kinds (0 for none) to the two lists, reading the content
// once.
void CardScriptCollect(const wxString& content, int firstKind, wxArrayString& first, int secondKind,
                       wxArrayString& second)
{
    if (content.StartsWith(wxS("<?xml")))
    {
        // Current card content is rich-text XML: the elements are the paragraphs of the element's style.
        wxRichTextBuffer buffer;
        // XML that cannot be loaded leaves both lists as they were; it is not tried again as plain
        // text.
        if (!LoadBufferFromXMLString(buffer, content))
            return;
        const wxString firstStyle = GetScriptElementStyleName(firstKind);
        // With no second kind the style stays empty, and so does the style name of an unstyled
        // paragraph. That is why secondKind is tested again before the comparison below, or
        // unstyled paragraphs would land in the second list.
        const wxString secondStyle = secondKind ? GetScriptElementStyleName(secondKind) : wxString();
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
            if (!paragraph)
                continue;
            // Just the paragraph's own style name counts here; the buffer's basic and default
            // styles are not consulted.
            const wxString& style = paragraph->GetAttributes().GetParagraphStyleName();
            if (style == firstStyle)
                first.Add(paragraph->GetTextForRange(paragraph->GetRange()));
            else if (secondKind && style == secondStyle)
                second.Add(paragraph->GetTextForRange(paragraph->GetRange()));
        }
        return;
    }
    const qmDialogue dialogue(content);
    for (size_t i = 0; i < dialogue.GetCount(); ++i)
    {
        // The elements belong to the local dialogue object, so their texts are copied into the
        // lists before it goes out of scope.
        const qmDialogueElement* element = dialogue.GetElement(static_cast<int>(i));
        if (element->m_kind == firstKind)
            first.Add(element->m_text);
        else if (secondKind && element->m_kind == secondKind)
            second.Add(element->m_text);
    }
}
} // namespace

wxArrayString GetCardScriptElementTexts(const wxString& content, int kind)
{
    wxArrayString texts, unused;
    CardScriptCollect(content, kind, texts, 0, unused);
    return texts;
}

void GetCardCuesAndSceneHeadings(const wxString& content, wxArrayString& cues, wxArrayString& sceneHeadings)
{
    CardScriptCollect(content, qmSCRIPT_CUE, cues, qmSCRIPT_SCENE_HEADING, sceneHeadings);
}

wxArrayString GetCardPlayersFromCues(const qmPlotweaveCard* card, const wxArrayString& cues,
                                     const wxArrayString& firstNames, const wxArrayString& lastNames,
                                     const wxArrayString& fullNames)
{
    // The card's own players come first in the result, and they are the whole result when the
    // document has no characters.
    wxArrayString players = card->GetPlayers();
    if (fullNames.IsEmpty())
        return players;
    for (const wxString& cue : cues)
    {
        const wxString lowerCue = cue.Lower();
        // Full names of all characters are tried before any last name, and last names before first
        // names. With Ann Lee and Bob Stone, the cue "BOB" fails on the full and last names and
        // matches the first name at index 1, which adds "Bob Stone".
        int found = CardScriptFindName(lowerCue, fullNames);
        if (found < 0)
            found = CardScriptFindName(lowerCue, lastNames);
        if (found < 0)
            found = CardScriptFindName(lowerCue, firstNames);
        if (found < 0)
            continue;
        // The index found in one list is used in all three, so the lists must have the same length
        // and order.
        const size_t at = static_cast<size_t>(found);
        // A character the card already lists under the full, first or last name is not added
        // again. This comparison is case-sensitive, unlike the search in the cue. An empty last
        // name is left out of it.
        if (players.Index(fullNames[at]) == wxNOT_FOUND && players.Index(firstNames[at]) == wxNOT_FOUND &&
            (lastNames[at].empty() || players.Index(lastNames[at]) == wxNOT_FOUND))
            players.Add(fullNames[at]);
    }
    return players;
}

wxArrayString GetCardLocationsFromSceneHeadings(const wxArrayString& sceneHeadings, const wxArrayString& used)
{
    wxArrayString locations;
    for (const wxString& heading : sceneHeadings)
    {
        // One heading yields at most one location, the earliest in the used list: with "Kitchen",
        // "Garden" used, "INT. GARDEN/KITCHEN" gives "Kitchen".
        const int found = CardScriptFindName(heading.Lower(), used);
        if (found >= 0 && locations.Index(used[static_cast<size_t>(found)]) == wxNOT_FOUND)
            locations.Add(used[static_cast<size_t>(found)]);
    }
    return locations;
}

wxArrayString qmPlotweaveReport::GetCardPlayers(const qmPlotweaveCard* card, const qmPlotweaveDocument* document)
{
    if (!card)
        return wxArrayString();
    // Without a document there are no names to search for, and without content no cues, so the
    // card's own players stand alone.
    if (!document || card->GetContent().empty())
        return card->GetPlayers();
    wxArrayString firstNames, lastNames, fullNames;
    document->GetCharacterNames(firstNames, lastNames, fullNames);
    return GetCardPlayersFromCues(card, GetCardScriptElementTexts(card->GetContent(), qmSCRIPT_CUE), firstNames,
                                  lastNames, fullNames);
}

wxArrayString qmPlotweaveReport::GetCardLocations(const qmPlotweaveCard* card, const qmPlotweaveDocument* document)
{
    if (!card || !document || card->GetContent().empty() || document->GetUsedLocationDetails().IsEmpty())
        return wxArrayString();
    return GetCardLocationsFromSceneHeadings(
        GetCardScriptElementTexts(card->GetContent(), qmSCRIPT_SCENE_HEADING), document->GetUsedLocationDetails());
}
