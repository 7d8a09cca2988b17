/*
 * Builds small outlines and rich-text XML for the model tests. AddTestTracks has to run before
 * AddTestCard, which needs a track and copies its row into the card; the final renumbering is what
 * makes that row right.
 */
#include "modelfixtures.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

qmPlotweaveCard* AddTestCard(qmPlotweaveTrack* track, int column, const wxString& summary)
{
    qmPlotweaveCard* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetRow(track->GetRow());
    card->SetSummary(summary);
    track->AddCard(card);
    return card;
}

void AddTestTracks(qmPlotweaveLevel* level, int count)
{
    for (int i = 0; i < count; i++)
    {
        qmPlotweaveTrack* track = new qmPlotweaveTrack;
        track->SetName(wxString::Format("T%d", i));
        level->AddTrack(track);
    }
    level->RenumberTracks();
}

wxString TestRichTextXml(const std::vector<std::pair<wxString, wxString>>& paragraphs)
{
    wxRichTextBuffer buffer;
    for (const auto& paragraph : paragraphs)
        buffer.AddParagraph(paragraph.second);
    // Style names go on in a second pass, pair i to child i; the size check ends it if the buffer
    // holds more children than pairs.
    size_t i = 0;
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst();
         node && i < paragraphs.size(); node = node->GetNext(), i++)
        static_cast<wxRichTextParagraph*>(node->GetData())->GetAttributes().SetParagraphStyleName(paragraphs[i].first);
    wxRichTextXMLHandler handler;
    wxString xml;
    wxStringOutputStream stream(&xml, wxConvUTF8);
    handler.SaveFile(&buffer, stream);
    return xml;
}
