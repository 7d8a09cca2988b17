// What the tools ask of the running application object: its language, theme, spelling engine, keyword
// lists, report export, writing timer and outline document manager, its help, and how an editor window
// takes the appearance settings.
//
// The application object implements this interface; a tool finds it through qmFindApplicationServices,
// which answers null under any other application (a test program), so tools keep working without it.
// Everything here runs on the user-interface thread.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxBitmap;
class qmMySpellInterface;
struct qmWorkspaceFiles;
class qmPlotweaveKeywords;
class qmPlotweaveReportExport;
class wxCountdownTimer;
class wxDocManager;
class wxEditorContainerWindow;
class wxHtmlHelpController;
class wxUITheme;
class wxWindow;

// A tip book the start-up found: what the tip provider of the writing aids needs to show its pages.
struct qmTipBookRecord
{
    int id = 0;
    wxString path;
    // The name stem of the book's numbered pages ("cookie", "recipe", "techtip").
    wxString kindName;
    // The book's label in menus and the tip dialog (translated).
    wxString menuLabel;
    // The digits of a page number in a page name.
    int type = 4;
    // The lines between these markers (the guide's navigation buttons) are dropped from each page.
    wxString navigationStart;
    wxString navigationEnd;
};

// The editors' look that pages of tools (the scrapbook's folder pages) copy: background colour, bitmap
// and style name ("Bitmap" when the bitmap is tiled), the largest page size, the margin and the program
// folder, where page references are resolved.
struct qmEditorLook
{
    wxColour backgroundColour;
    wxBitmap backgroundBitmap;
    wxString backgroundStyle;
    wxSize maxPageSize;
    int margin = 4;
    wxString appFolder;
};

class qmApplicationServices
{
public:
    virtual ~qmApplicationServices() = default;

    // The interface language's code ("en_GB").
    virtual wxString GetLanguageCode() const = 0;
    // Whether the application is still starting (its windows not all made yet).
    virtual bool IsInitialising() const = 0;
    virtual bool UseToolTips() const = 0;
    virtual wxUITheme& GetTheme() = 0;
    virtual qmMySpellInterface* GetSpellChecker() const = 0;
    virtual qmPlotweaveKeywords& GetKeywords() = 0;
    virtual qmPlotweaveReportExport* GetReportExport() const = 0;
    virtual wxCountdownTimer* GetCountdownTimer() const = 0;
    // The document manager of the outline documents, which takes the edit commands of windows that
    // have no document of their own; null before it is made.
    virtual wxDocManager* GetPlotweaveDocManager() const = 0;
    // How the idle wake-up timer runs (the application's wake-up modes).
    virtual void SetWakeUpMode(int mode) = 0;
    virtual void ShowHelpTopic(int topicId, wxWindow* window) = 0;
    virtual void ShowBookshelfTopic(int topicId, bool hideNavigation) = 0;
    // The bookshelf pane's help controller; null without a main window or a bookshelf.
    virtual wxHtmlHelpController* GetBookshelfHelpController() { return nullptr; }
    // Applies the editor appearance settings to the window; with limit its text is at most width wide.
    virtual int ApplyEditorWindowSettings(wxEditorContainerWindow* window, bool limit, int width) = 0;
    // Brings the tool page holding the window to the front, in the tool book or on the home window's
    // desktop; false when there is none.
    virtual bool ShowToolWindow(wxWindow* /*window*/) { return false; }

    // ---- What the book tools (journal, notebook) ask; the defaults stand for a program without them ----
    // The widest editor page ("Windows/MaxEditorWidth") by 10000.
    virtual wxSize GetMaxEditorSize() const { return wxSize(500, 10000); }
    // Gives an editor window the user's editor background colour.
    virtual void ApplyEditorBackgroundColour(wxWindow* /*window*/) {}
    // A PNG picture of the resource archive ("Resources/holes02.png"); false when it is not there.
    virtual bool LoadToolBitmap(wxBitmap& /*bitmap*/, const wxString& /*name*/) { return false; }
    // The named lists of recent files ("Files/<list>/..."): reading appends the existing files.
    virtual void ReadFileList(const wxString& /*list*/, wxArrayString& /*files*/) {}
    virtual void WriteFileList(const wxString& /*list*/, const wxArrayString& /*files*/) {}
    virtual void AddToFileList(const wxString& /*list*/, const wxString& /*path*/) {}
    // Brings the tool page with the (translated) caption forward; false when no page has it.
    virtual bool ShowTool(const wxString& /*name*/) { return false; }
    // Fills look; false when the application has none to give.
    virtual bool GetEditorLook(qmEditorLook& /*look*/) const { return false; }
    // Closes what the settings ask and opens the workspace's files, relative paths on the external
    // drive; each missing file is reported. False when there is no application to open them.
    virtual bool OpenWorkspace(const qmWorkspaceFiles& /*workspace*/) { return false; }

    // ---- What the writing aids ask ----
    // The resource archive of the interface language (word and name lists); empty without one.
    virtual wxString GetResourceArchivePath() const { return wxString(); }
    // The tip books the start-up found, in the order they were registered.
    virtual const std::vector<qmTipBookRecord>& GetTipBooks() const
    {
        static const std::vector<qmTipBookRecord> none;
        return none;
    }

    // ---- What the desktop's tools ask ----
    // A "tool:" command: 1 not handled or failed, 2 handled inside the program, 3 handed to an
    // outside program.
    virtual int RunToolCommand(const wxString& /*command*/) { return 1; }
    // The same, and a command that failed is said on screen, naming the shipped file that is missing.
    virtual int RunToolCommandAndReport(const wxString& command, wxWindow* /*parent*/ = nullptr)
    {
        return RunToolCommand(command);
    }
    // Opens a file of one of the program's own tools there; false for a file no tool opens, so that
    // the caller can hand it to the desktop.
    virtual bool OpenOwnDocument(const wxString& /*path*/) { return false; }
    // A file that no tool keeps, chosen in an Open: text goes on into the outliner's text import, as a
    // ".txt" does; any other file is named on screen with what the writer can do to bring it in. False
    // where the program has no such way (the caller says what it says of a file it cannot open).
    virtual bool OpenFileOfNoTool(const wxString& /*path*/) { return false; }
    // A support file of the program (help book, game, data file) by name; path is set on a hit.
    virtual bool FindDataFile(const wxString& /*name*/, wxString& /*path*/, bool /*localisedOnly*/) { return false; }

    // ---- What the privacy preferences clear ----
    // Every tool's recent-files history, the home window's favourites (all five lists) and the picture
    // cache; each does nothing where the program has no such thing.
    virtual void ClearFileHistories() {}
    virtual void ClearFavourites() {}
    virtual void ClearImageCache() {}
};

// The running application object, or null when the running application is another.
qmApplicationServices* qmFindApplicationServices();
