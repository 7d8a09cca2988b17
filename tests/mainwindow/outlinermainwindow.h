// The program's main window with the outliner in it, for the tests of what the main window does with the
// outliner (its commands, find and replace, the global search).
#pragma once

#include "outline/editor/editorfixtures.h"

class qmMainFrame;

class MainWindowWithOutliner : public EditorTestOutlineHost
{
public:
    MainWindowWithOutliner();

    qmMainFrame* frame = nullptr;
};
