/*
 * Turns a level's tracks and chosen cards into the copies that Paste later reads. Copying cards
 * takes two steps: StartCopy lays down tracks without cards, then CopyCardList looks up each
 * card's track by row and adds the copy, so the tracks must be there first. CopyTrack and
 * AssignLevel fill the level in one go instead. Each of these paths also renews the copy time.
 */
#include "outline/model/clipboard.h"

#include "outline/model/document.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

qmPlotweaveClipboard::qmPlotweaveClipboard() : qmPlotweaveLevel(nullptr, 0) {}

qmPlotweaveClipboard::qmPlotweaveClipboard(const qmPlotweaveLevel& level) : qmPlotweaveLevel(level) {}

void qmPlotweaveClipboard::StartCopy(const qmPlotweaveLevel* level)
{
    ClearTracks();
    // Stamped before the null test, so copying from no level still empties the clipboard and
    // counts as the latest copy.
    SetCopyTimeNow();
    if (!level)
        return;
    for (qmPlotweaveTrackList::compatibility_iterator node = level->GetTracks().GetFirst(); node; node = node->GetNext())
        AddTrack(new qmPlotweaveTrack(*node->GetData()));
}

void qmPlotweaveClipboard::CopyCardList(qmPlotweaveDocument* document, qmPlotweaveLevel* level,
                                        const qmPlotweaveCardList& cards)
{
    wxString text;
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveCard* card = node->GetData();
        if (document)
            text += card->GetReportText(document, level);
        // A row without a track gives null; the card is then left out, although its text has
        // already been collected.
        qmPlotweaveTrack* track = GetTrack(card->GetRow());
        if (track)
            track->AddCard(new qmPlotweaveCard(*card));
    }
    // The card clipboard holds the cards whatever becomes of the system clipboard.
    if (text.empty() || !wxTheClipboard || wxTheClipboard->IsOpened() || !wxTheClipboard->Open())
        return;
    // The system clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void qmPlotweaveClipboard::CopyCards(qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    StartCopy(level);
    if (level)
        CopyCardList(document, level, level->GetSelectedCards());
}

void qmPlotweaveClipboard::CopyCard(qmPlotweaveDocument* document, qmPlotweaveLevel* level, qmPlotweaveCard* card)
{
    StartCopy(level);
    if (!card)
        return;
    qmPlotweaveCardList cards;
    cards.Append(card);
    CopyCardList(document, level, cards);
}

void qmPlotweaveClipboard::CopyTrack(const qmPlotweaveTrack* track)
{
    StartCopy(nullptr);
    if (!track)
        return;
    // The copy starts without cards; the loop fills it before the clipboard takes it over.
    qmPlotweaveTrack* copy = new qmPlotweaveTrack(*track);
    for (qmPlotweaveCardList::compatibility_iterator node = track->GetCards().GetFirst(); node; node = node->GetNext())
        copy->AddCard(new qmPlotweaveCard(*node->GetData()));
    AddTrack(copy);
}

void qmPlotweaveClipboard::AssignLevel(const qmPlotweaveLevel& level)
{
    SetCopyTimeNow();
    // Assigning the clipboard to itself renews only the time.
    if (&level == this)
        return;
    CopyTracks(level);
    GetColumns().Copy(level.GetColumns());
    GetScriptSections().Assign(level.GetScriptSections());
    SetLevelNumber(level.GetLevelNumber());
    SetLastEditedColumn(level.GetLastEditedColumn());
    SetLastEditedRow(level.GetLastEditedRow());
    SetLayoutRows(level.GetLayoutRows());
    SetReserved(level.GetReserved());
    SetSheet(level.GetSheet());
}
