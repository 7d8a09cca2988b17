// What the board benchmarks share: a board of N label notes, each with a caption and a word, 40 to a row.
#pragma once

#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"

inline void qmFillPinboardBenchBoard(wxPinboardData& board, int notes)
{
    board.GetVisualProperties().m_backgroundStyle = wxT("Colour");
    for (int i = 0; i < notes; ++i)
    {
        auto* label = new wxSimpleLabelPinboardShape(wxString::Format(wxT("word%d"), i));
        label->SetPosition(wxPoint((i % 40) * 60, (i / 40) * 30));
        label->SetSize(wxSize(56, 24));
        label->SetCaption(wxString::Format(wxT("Note %d"), i));
        board.AddShape(label);
    }
}
