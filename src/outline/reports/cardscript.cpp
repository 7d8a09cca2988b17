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
    for (size_t i = 0; i < names.GetCount(); ++i)
        if (!names[i].empty() && lowerText.Contains(names[i].Lower()))
            return static_cast<int>(i);
    return -1;
}
} // namespace

wxArrayString GetCardScriptElementTexts(const wxString& content, int kind)
{
    wxArrayString texts;
    if (content.StartsWith(wxS("<?xml")))
    {
        // Current card content is rich-text XML: the elements are the paragraphs of the element's style.
        wxRichTextBuffer buffer;
        if (!LoadBufferFromXMLString(buffer, content))
            return texts;
        const wxString styleName = GetScriptElementStyleName(kind);
        for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
             node = node->GetNext())
        {
            auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
            if (paragraph && paragraph->GetAttributes().GetParagraphStyleName() == styleName)
                texts.Add(paragraph->GetTextForRange(paragraph->GetRange()));
        }
        return texts;
    }
    const qmDialogue dialogue(content);
    for (size_t i = 0; i < dialogue.GetCount(); ++i)
    {
        const qmDialogueElement* element = dialogue.GetElement(static_cast<int>(i));
        if (element->m_kind == kind)
            texts.Add(element->m_text);
    }
    return texts;
}

wxArrayString qmPlotweaveReport::GetCardPlayers(const qmPlotweaveCard* card, const qmPlotweaveDocument* document)
{
    wxArrayString players;
    if (!card)
        return players;
    players = card->GetPlayers();
    if (!document || card->GetContent().empty())
        return players;
    wxArrayString firstNames, lastNames, fullNames;
    document->GetCharacterNames(firstNames, lastNames, fullNames);
    if (fullNames.IsEmpty())
        return players;
    for (const wxString& cue : GetCardScriptElementTexts(card->GetContent(), qmSCRIPT_CUE))
    {
        const wxString lowerCue = cue.Lower();
        int found = CardScriptFindName(lowerCue, fullNames);
        if (found < 0)
            found = CardScriptFindName(lowerCue, lastNames);
        if (found < 0)
            found = CardScriptFindName(lowerCue, firstNames);
        if (found < 0)
            continue;
        const size_t at = static_cast<size_t>(found);
        if (players.Index(fullNames[at]) == wxNOT_FOUND && players.Index(firstNames[at]) == wxNOT_FOUND &&
            (lastNames[at].empty() || players.Index(lastNames[at]) == wxNOT_FOUND))
            players.Add(fullNames[at]);
    }
    return players;
}

wxArrayString qmPlotweaveReport::GetCardLocations(const qmPlotweaveCard* card, const qmPlotweaveDocument* document)
{
    wxArrayString locations;
    if (!card || !document || card->GetContent().empty())
        return locations;
    const wxArrayString& used = document->GetUsedLocationDetails();
    if (used.IsEmpty())
        return locations;
    for (const wxString& heading : GetCardScriptElementTexts(card->GetContent(), qmSCRIPT_SCENE_HEADING))
    {
        const int found = CardScriptFindName(heading.Lower(), used);
        if (found >= 0 && locations.Index(used[static_cast<size_t>(found)]) == wxNOT_FOUND)
            locations.Add(used[static_cast<size_t>(found)]);
    }
    return locations;
}
