// Progress of a long scrapbook run (an export scrap by scrap, an import file by file) with a Cancel
// button. The dialog appears only once the run has taken a moment, so short runs show nothing.
//
// Contract:
// - Step answers false once the writer pressed Cancel; the caller stops at once and leaves what it
//   writes as it was (an export does not touch its target; an import keeps the scraps already added).
// - A walk of chosen scraps (qmModule::WalkChosenScraps) made while a progress object lives steps it
//   once per scrap and stops when it answers false, so every export gets Cancel through one place.
#pragma once

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxProgressDialog;
class wxWindow;

// Tells the writer that a cancelled import kept the scraps it had added, and how many.
void qmReportCancelledImport(int added, const wxString& caption, wxWindow* parent);

class qmScrapProgress
{
public:
    // total: the number of steps; 0 when it is not known beforehand.
    qmScrapProgress(const wxString& title, int total, wxWindow* parent);
    ~qmScrapProgress();
    qmScrapProgress(const qmScrapProgress&) = delete;
    qmScrapProgress& operator=(const qmScrapProgress&) = delete;

    // One step done, named by what (a scrap's title, a file's name); false when cancelled.
    bool Step(const wxString& what);
    bool WasCancelled() const { return m_cancelled; }
    int GetDone() const { return m_done; }

    // The object the walk of chosen scraps steps now; null when none lives.
    static qmScrapProgress* GetCurrent();

private:
    friend class qmScrapProgressTestAccess;

    wxString m_title;
    int m_total;
    int m_done = 0;
    bool m_cancelled = false;
    wxWindow* m_parent;
    wxStopWatch m_clock;
    std::unique_ptr<wxProgressDialog> m_dialog;
    qmScrapProgress* m_outer;

    // How long a run goes before the dialog appears (milliseconds), and what tests do at every step.
    static long s_showAfter;
    static std::function<void(wxProgressDialog*, int)> s_onStep;
};
