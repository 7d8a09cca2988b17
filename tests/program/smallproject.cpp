/*
 * Builds a one-sheet outline document in memory and saves it, or loads one and counts its cards,
 * going through the program's own outline model both ways.
 */
#include "smallproject.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"

#include <wx/filefn.h>

bool qmWriteSmallProject(const wxString& path, const std::vector<wxString>& summaries)
{
    qmPlotweaveDocument document;
    document.InitNewContents(wxDOC_NEW);
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(0, wxT("Scene"), 0x101));
    auto* track = new qmPlotweaveTrack;
    track->AssignNewId();
    track->SetName(wxT("Main"));
    sheet->GetFirstLevel()->AddTrack(track);
    int column = 0;
    // The cards take columns 0, 1, 2 in the order given and share the track's row; an empty list
    // leaves the track bare.
    for (const wxString& summary : summaries)
    {
        auto* card = new qmPlotweaveCard;
        card->SetColumn(column++);
        card->SetRow(track->GetRow());
        card->SetSummary(summary);
        track->AddCard(card);
    }
    document.SyncFirstSheet(true);
    document.RecalcAllLevels();
    return document.SaveFileSafely(path, false);
}

int qmSmallProjectCards(const wxString& path)
{
    qmPlotweaveDocument document;
    // The existence check comes first, so a missing path never reaches LoadFile. Failure gives -1,
    // apart from the 0 of a project without cards.
    if (!wxFileExists(path) || !document.LoadFile(path) || document.IsLoadedDamaged())
        return -1;
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    qmPlotweaveLevel* level = sheet ? sheet->GetFirstLevel() : nullptr;
    if (!level)
        return -1;
    qmPlotweaveCardList cards;
    level->GetAllCards(cards);
    return static_cast<int>(cards.GetCount());
}
