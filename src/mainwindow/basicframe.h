// A small top-level frame without tools: File (new project, open, exit) and Help (writing guide,
// contents, home page, About). Closing it closes every main window first when several are in use and
// ends the main loop. The start-up makes main windows instead; this frame is there for programs that
// want the menus without the tools.
//
// Contract: a main window that refuses to close (its writer cancelled a save) keeps the basic frame
// open; the close event is not vetoed then, and the windows asked before it stay closed.
#pragma once
#include <wx/frame.h>

class wxCloseEvent;
class wxMenuBar;
class wxUpdateUIEvent;

class qmBasicFrame : public wxFrame
{
public:
    qmBasicFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);

    // The File and Help menus; the writing guide's item only when its book is in the program folder.
    static wxMenuBar* CreateMenuBar(const wxString& programFolder, const wxString& languageCode);

    void OnCloseWindow(wxCloseEvent& event);

private:
    void OnOpen(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelpContents(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnHomePage(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnUpdatePreferences(wxUpdateUIEvent& event);
    void OnUpdateAlwaysEnabled(wxUpdateUIEvent& event);

    wxDECLARE_CLASS(qmBasicFrame);
    wxDECLARE_EVENT_TABLE();
};

// The product's home page, opened by "Quillmere Home Page".
wxString qmGetProductHomePage();
