#pragma once
#include <wx/object.h>
#include <wx/string.h>

class wxWindow;

// One launcher of the desktop: one of the program's own tools (a "tool:" command), a web page, an
// HTML file, a document or a program. The category and the command id live only for one run; the
// rest is what the desktop stores of a tool.
class qmTool : public wxObject
{
public:
    // What Run did.
    enum RunResult
    {
        RunOpenedOwnDocument = 0, // opened in one of the program's own tools
        RunNothingDone = 1,       // empty location, or nothing could be started
        RunShownInside = 2,       // shown inside the program (a tool page)
        RunHandedOutside = 3      // handed to an outside program (viewer, browser, the program itself)
    };

    qmTool() = default;

    // All ten fields, the command id included.
    void Copy(const qmTool& other);
    // Equal in everything but the untranslated location, which only identifies a default tool.
    bool IsSameAs(const qmTool& other) const;

    // Stores text as the untranslated location and its translation as the location.
    void SetUntranslatedLocation(const wxString& text);
    // The untranslated location, or the location when there is none.
    wxString GetUntranslatedLocation() const;
    // The location, or the untranslated location when the location is empty.
    wxString GetEffectiveLocation() const;

    // Gives the tool the next command id of the run (from 3000, only ever growing).
    void AssignNewId();

    // Runs the tool; parent may be null. One of RunResult.
    int Run(wxWindow* parent);
    // Runs the tool as the writer's command does (an icon, the Tools menu, the desktop's Open): when
    // nothing could be started, the "Tool Problem" message says so. Run's result.
    int RunAndReport(wxWindow* parent);

    // An HTML page that shows the title and the description as plain text.
    wxString GetDescriptionPage() const;

    wxString m_title;
    wxString m_description;
    wxString m_location;
    wxString m_untranslatedLocation;
    wxString m_smallIconLocation;
    wxString m_largeIconLocation;
    wxString m_category; // "Document", "Tool" or empty
    bool m_showInQuill = true;
    bool m_showInToolbar = false;
    int m_commandId = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(qmTool);
};

// Test-only: starts the run's command ids at 3000 again.
void qmResetToolIdCounterForTesting();
