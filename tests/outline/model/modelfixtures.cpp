#include "modelfixtures.h"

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
