// How the application makes its main window. The main-window library installs the maker before the
// start; without one the start shows a plain frame with the same id, title and geometry.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDocManager;
class wxFrame;

using qmMainWindowMaker = wxFrame* (*)(bool primary, bool plotweaveOnly, wxDocManager* docManager, wxFrame* parent,
                                       int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                                       long style);

void qmSetMainWindowMaker(qmMainWindowMaker maker);
qmMainWindowMaker qmGetMainWindowMaker();
