// An outline open in a main window for the tests of the outliner's answers to the main window: the
// outline editor tests use the test main window, the main window's tests the program's own.
#pragma once

#include "outline/editor/editorfixtures.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"

#include <wx/richtext/richtextctrl.h>

#include <string>

// An open outline of two levels whose first-level card "Act.1" holds "The cat sat" and is not the card
// the view opens on (the view starts on the last level).
template <class MainWindow>
struct OutlineAnswersFixture
{
    OutlineAnswersFixture()
    {
        document = new qmPlotweaveDocument;
        document->InitNewContents(0);
        document->SetFilename(wxT("/answers/harbour.pvk"));
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        BuildEditorTestSheet(sheet, {2, 4}, 1);
        document->RecalcAllLevels();
        level = sheet->GetLevel(0);
        card = level->GetTrack(0)->GetCards()[1];
        card->SetSummary(wxT("The cat sat"));
        view = main.Open(document);
    }

    // The summary pane's selection as "from-to".
    std::string SummarySelection()
    {
        wxRichTextCtrl* summary = main.Windows().GetSummaryTextCtrl(main.Windows().GetEditWindows());
        if (!summary)
            return "no pane";
        long from = 0, to = 0;
        summary->GetSelection(&from, &to);
        return std::to_string(from) + "-" + std::to_string(to);
    }

    MainWindow main;
    qmPlotweaveDocument* document;
    qmPlotweaveLevel* level;
    qmPlotweaveCard* card;
    qmPlotweaveView* view;
};
