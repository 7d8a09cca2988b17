#include "smallproject.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"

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
