// Shared helpers of the outline editor tests: settings the tests choose, sheets built in memory, and a
// test main window that the outline window fills.
#pragma once

#include <functional>

#include "outline/model/document.h"
#include "outline/model/services.h"
#include "toolhost/settingshost.h"
#include "toolhost/testmainwindow.h"
#include "controls/toolbarcustomisation.h"

#include <wx/docview.h>

#include <map>
#include <ostream>
#include <vector>

class qmMainFrame;
class wxDialog;
class qmPlotweaveView;
class qmPlotweaveWindow;
class qmPlotweaveWindows;

// Both the card pane and the outline editor fixtures print wxString; a test binary may hold both.
#ifndef QM_TEST_PRINTS_WXSTRING
#define QM_TEST_PRINTS_WXSTRING
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.ToStdString(wxConvUTF8) << '"';
}
#endif

// Settings by key for the lifetime of the object.
class EditorTestSettings : public qmPlotweaveServices
{
public:
    EditorTestSettings() { m_previous = qmSetPlotweaveServices(this); }
    ~EditorTestSettings() override { qmSetPlotweaveServices(m_previous); }

    bool ReadSettingBool(const wxString& key, bool defaultValue) const override;
    long ReadSettingLong(const wxString& key, long defaultValue) const override;
    wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const override;

    std::map<wxString, bool> bools;
    std::map<wxString, long> longs;
    std::map<wxString, wxString> strings;

private:
    qmPlotweaveServices* m_previous;
};

// The toolbar description "Plotweave" as the application registers it, answered through the settings
// host for the lifetime of the object.
class EditorTestToolbarHost : public qmSettingsHost
{
public:
    EditorTestToolbarHost();
    ~EditorTestToolbarHost() override;
    wxToolBarCustomisationManager* GetToolBarCustomisationManager() override { return &manager; }

    wxToolBarCustomisationManager manager;

private:
    qmSettingsHost* m_previous;
};

// Fills a sheet with levels named "Act", "Scene", ...: columns[i] columns on level i, the columns of each
// level spread evenly over the next level's, the given number of tracks, and one card per column on
// track 0 whose summary is "<level>.<column>".
void BuildEditorTestSheet(qmPlotweaveSheet* sheet, const std::vector<int>& columns, int tracks);
// A card put straight into the model (no command), with the level's column lists and subcolumns renewed.
qmPlotweaveCard* AddEditorTestCard(qmPlotweaveDocument* document, qmPlotweaveLevel* level, int track, int column,
                                   const wxString& summary);
// The cards of the level in sequence, each once.
std::vector<qmPlotweaveCard*> EditorTestLevelCards(qmPlotweaveDocument* document, qmPlotweaveLevel* level);
// The benchmarks' document: one level of 100 columns and 50 tracks with a card in every cell (5,000 cards).
qmPlotweaveDocument* MakeFiveThousandCardTestDocument();
// Selects the pages that hold the window in every notebook above it (the outline tool's page among them),
// so that the window is shown on screen.
void SelectEditorTestPagesAbove(wxWindow* window);
// For a look by eye: lets the window settle, then writes what the screen shows of it as a PNG file.
bool WriteWindowPicture(wxWindow* window, const wxString& file);
// A dialog answer that writes the name into the tag editor and closes it with OK.
std::function<int(wxDialog*)> NameTheTagInTheEditor(const wxString& name);

// What the outline editor tests do in a main window, whichever it is: the outline editor's hooks added
// while it lives, outlines opened and closed through its document manager (with the outline templates),
// its outline window and status bar.
class EditorTestOutlineHost
{
public:
    EditorTestOutlineHost(const EditorTestOutlineHost&) = delete;
    EditorTestOutlineHost& operator=(const EditorTestOutlineHost&) = delete;

    qmPlotweaveWindow* Outline() const;
    qmPlotweaveWindows& Windows() const;
    // Registers the document as opened (the view is made and brought up to date); the view, or null.
    qmPlotweaveView* Open(qmPlotweaveDocument* document);
    // Closes the document as the framework does, without asking to save.
    void Close(qmPlotweaveDocument* document);
    wxString StatusText(int field) const;

    wxDocManager manager;

protected:
    EditorTestOutlineHost();
    // Closes the open outlines and destroys the main window.
    ~EditorTestOutlineHost();
    // The main window, made by the derived fixture over the manager: shown as the application's top window.
    void ShowMainWindow(wxFrame* window);

private:
    wxFrame* m_window = nullptr;
};

// A test main window with the outliner in it.
class EditorTestMainWindow : public EditorTestOutlineHost
{
public:
    EditorTestMainWindow();
    // The main window as the tools name it.
    qmMainFrame* MainFrame() const;

    qmTestMainWindow* frame = nullptr;
};
