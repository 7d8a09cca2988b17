// The outline editor's answers to what other tools ask of an open outline: find and replace and the global
// search reach the card canvas, card editor panes and pages through qmFindOutlineHooks, and the card
// drawing gets its tag icons from the icon manager through the outline services.
//
// Contract: installed and removed by qmInstallPlotweaveEditor. Find hooks installed earlier are kept and
// restored on removal. The icon answer is installed only over the built-in outline services: services the
// application installed answer icons themselves.
#pragma once

void qmInstallPlotweaveEditorAnswers(bool install);
