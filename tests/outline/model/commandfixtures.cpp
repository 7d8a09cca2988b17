/*
 * Builds a document whose first sheet has one level for each entry in columns, and ties it to a
 * recording view and canvas so that commands can run against it. The helpers turn ranges, cards
 * and integrity messages into text that a test can compare in one line.
 */
#include "commandfixtures.h"

CommandFixture::CommandFixture(const std::vector<int>& columns, int tracks)
{
    document = new qmPlotweaveDocument;
    sheet = document->GetSheets().GetSheet(0);
    sheet->SetName("Plot");
    // A new document's sheet already has levels, so this adds just what is lacking.
    while (sheet->GetLevelCount() < static_cast<int>(columns.size()))
        sheet->AddLevel(new qmPlotweaveLevel(sheet, sheet->GetLevelCount()));
    for (size_t i = 0; i < columns.size(); i++)
    {
        sheet->GetStructureDefinition().InsertLevel(new qmLevelDefinition(static_cast<int>(i), "L", 0x101));
        qmPlotweaveLevel* level = sheet->GetLevel(static_cast<int>(i));
        level->GetColumns().SetCount(columns[i]);
        AddTestTracks(level, tracks);
        if (i + 1 == columns.size())
            continue;
        const int n = columns[i];
        const int next = columns[i + 1];
        // Shares the next level's columns out evenly by integer division, without gaps. With 2
        // over 3 columns the ranges are (0,0) and (1,2). A next level with fewer columns than this
        // one would leave some ranges empty, such as (0,-1).
        for (int c = 0; c < n; c++)
            level->GetColumns().SetColumnRange(c, qmColumnRange(c * next / n, (c + 1) * next / n - 1));
    }
    // Recalculation waits until the levels have their columns, tracks and ranges.
    for (size_t i = 0; i < columns.size(); i++)
        document->RecalcLevel(sheet->GetLevel(static_cast<int>(i)));

    frame = new wxFrame(nullptr, wxID_ANY, "commands");
    canvas = new RecordingCanvas;
    canvas->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 400));
    canvas->m_document = document;
    view = new RecordingView;
    view->m_canvas = canvas;
    view->m_pageSheet = sheet;
    view->m_sheet = sheet;
    view->m_level = sheet->GetLastLevel();
    view->SetDocument(document);
}

CommandFixture::~CommandFixture()
{
    // The document goes with its last view, without asking to save its changes.
    document->Modify(false);
    // The view points at the canvas, a child of the frame, so it goes before the frame, which
    // takes the canvas with it.
    delete view;
    frame->Destroy();
}

wxString CommandFixture::Integrity() const
{
    wxString messages;
    sheet->CheckIntegrity(messages);
    return messages;
}

wxString CommandFixture::Ranges(int level) const
{
    wxString text;
    const qmPlotweaveColumns& columns = Level(level)->GetColumns();
    for (int c = 0; c < columns.GetCount(); c++)
    {
        if (c > 0)
            text += " ";
        text += wxString::Format("(%d,%d)", columns.GetColumnRange(c).GetLow(), columns.GetColumnRange(c).GetHigh());
    }
    return text;
}

qmPlotweaveCommandProcessor* CommandFixture::Processor() const
{
    // The processor is made on first use and then kept, so later calls reach the same undo
    // history.
    if (!document->GetCommandProcessor())
        document->SetCommandProcessor(document->OnCreateCommandProcessor());
    return static_cast<qmPlotweaveCommandProcessor*>(document->GetCommandProcessor());
}

void CommandFixture::Select(qmPlotweaveLevel* level, const std::vector<qmPlotweaveCard*>& cards)
{
    // Deselecting a card removes it from the level's selection list, so the loop walks a copy of
    // that list instead of the one being changed.
    qmPlotweaveCardList selected;
    for (qmPlotweaveCardList::compatibility_iterator node = level->GetSelectedCards().GetFirst(); node;
         node = node->GetNext())
        selected.Append(node->GetData());
    for (qmPlotweaveCardList::compatibility_iterator node = selected.GetFirst(); node; node = node->GetNext())
        document->SetCardSelected(level, node->GetData(), false);
    for (qmPlotweaveCard* card : cards)
        document->SetCardSelected(level, card, true);
}

// Gives "summary@row:column" for each card, track by track and within a track in list order, so
// "later@0:2" is in row 0, column 2. A level without cards gives an empty string.
wxString DescribeLevelCards(const qmPlotweaveLevel* level)
{
    wxString text;
    for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c; c = c->GetNext())
        {
            if (!text.empty())
                text += " ";
            text += wxString::Format("%s@%d:%d", c->GetData()->GetSummary(), c->GetData()->GetRow(),
                                     c->GetData()->GetColumn());
        }
    return text;
}
