// The program's one card clipboard: a level without a sheet whose tracks are copies of the tracks of the
// level copied from (properties only) and whose cards are copies of the copied cards, each held by the track
// at the card's row, in column order. It remembers when it was last copied to, so that Paste can take
// whichever of it and the pinboard's clipboard was copied to last.
//
// The application owns the one instance (qmPlotweaveServices::GetCardClipboard); documents never own its
// cards. Pasting copies them again, so the clipboard can be pasted any number of times.
#pragma once

#include "outline/model/outlinemodel.h"

#include <wx/datetime.h>

class qmPlotweaveClipboard : public qmPlotweaveLevel
{
public:
    // Empty, no sheet, level number 0, copy time unset.
    qmPlotweaveClipboard();
    // A structure copy of the level (tracks without cards), copy time unset.
    explicit qmPlotweaveClipboard(const qmPlotweaveLevel& level);

    // Replaces the content by the level's tracks and copies of its selected cards (or of one card), and puts
    // the cards' plain text on the system clipboard when that can be opened.
    void CopyCards(qmPlotweaveDocument* document, qmPlotweaveLevel* level);
    void CopyCard(qmPlotweaveDocument* document, qmPlotweaveLevel* level, qmPlotweaveCard* card);
    // Replaces the content by a copy of the track with copies of all its cards.
    void CopyTrack(const qmPlotweaveTrack* track);
    // Replaces the content by a structure copy of the level.
    void AssignLevel(const qmPlotweaveLevel& level);

    // To the millisecond, as the pinboard stamps its notes clipboard: the newer of the two is pasted, and
    // copies a moment apart must not tie.
    void SetCopyTimeNow() { m_copyTime = wxDateTime::UNow(); }
    void SetCopyTime(const wxDateTime& time) { m_copyTime = time; }
    // Invalid until the first copy.
    const wxDateTime& GetCopyTime() const { return m_copyTime; }
    // Deletes all tracks and their cards.
    void Clear() { ClearTracks(); }
    bool IsEmpty() const { return GetTrackCount() == 0; }

private:
    // Clears, stamps the time and takes property copies of the level's tracks.
    void StartCopy(const qmPlotweaveLevel* level);
    // Copies the cards into the tracks at their rows and hands their plain text to the system clipboard.
    void CopyCardList(qmPlotweaveDocument* document, qmPlotweaveLevel* level, const qmPlotweaveCardList& cards);

    wxDateTime m_copyTime;
};
