#pragma once
#include <wx/string.h>
#include <wx/arrstr.h>

#include <functional>
#include <vector>

// Starts documents, folders, web addresses and programs through the desktop.
// Documents, folders and URLs go to xdg-open (through wxLaunchDefaultApplication and
// wxLaunchDefaultBrowser), so their content never decides which program runs. Programs start
// from an argument list, never from a command line pasted together from paths.
//
// The launcher in use can be replaced, so that tests record what would have been opened
// instead of opening windows.
class qmDesktopLauncher
{
public:
    virtual ~qmDesktopLauncher() = default;

    // A document or folder, opened with the program the desktop associates with it.
    // True when the opener started; when it then finds no program, that is reported later.
    virtual bool OpenDocument(const wxString& path);
    // A web address (or any URL) in the default browser. True when the browser started.
    virtual bool OpenUrl(const wxString& url);
    // A program with its arguments (argv[0] is the program), not waited for. A non-empty folder
    // becomes the started process's working folder (this process's own stays as it is).
    // The process id, 0 when it could not be started.
    virtual long RunProgram(const wxArrayString& argv, const wxString& workingFolder = wxString());
    // The same, and once the program has ended, its exit status goes to the callback (from the event
    // loop, as the end is noticed). The callback is not called when the program could not be started.
    virtual long RunProgramThen(const wxArrayString& argv, const std::function<void(int status)>& ended);

private:
    // xdg-open with the target; its answer comes later, and one that says nothing opened is reported
    // (see qmSetDesktopOpenFailureReporter). The name shown is the one the caller gave.
    bool OpenThroughDesktop(const wxString& target, const wxString& shownName, bool isAddress);
};

// Who tells the writer that the desktop opened nothing for a document, folder or address: xdg-open
// answers after the call has returned, so the failure arrives later, from the event loop. The message is
// ready to show. Without a reporter it goes to the log alone; an empty function removes the reporter.
void qmSetDesktopOpenFailureReporter(const std::function<void(const wxString& message)>& reporter);

// The launcher in use (the xdg-open one unless replaced).
qmDesktopLauncher& qmGetDesktopLauncher();
// Puts a launcher in place and returns the previous one; nullptr puts the xdg-open one back.
// The caller keeps ownership of the launcher it passes.
qmDesktopLauncher* qmSetDesktopLauncher(qmDesktopLauncher* launcher);

// A stand-in that records every request and starts nothing. While it lives it is the launcher
// in use; the previous one comes back when it is destroyed.
class qmRecordingDesktopLauncher : public qmDesktopLauncher
{
public:
    enum class Kind { Document, Url, Program };
    struct Request
    {
        Kind kind;
        wxArrayString args; // the path or URL alone, or the program's argument list
        wxString workingFolder; // a program's working folder, empty when none was given
    };

    qmRecordingDesktopLauncher();
    ~qmRecordingDesktopLauncher() override;
    qmRecordingDesktopLauncher(const qmRecordingDesktopLauncher&) = delete;
    qmRecordingDesktopLauncher& operator=(const qmRecordingDesktopLauncher&) = delete;

    bool OpenDocument(const wxString& path) override;
    bool OpenUrl(const wxString& url) override;
    long RunProgram(const wxArrayString& argv, const wxString& workingFolder = wxString()) override;
    // Recorded as a program; a started one "ends" at once with the status set below.
    long RunProgramThen(const wxArrayString& argv, const std::function<void(int status)>& ended) override;

    // What the stand-in answers: false (or process id 0) imitates an opener that did not start.
    void SetSucceeds(bool succeeds) { m_succeeds = succeeds; }
    // The exit status of the programs that RunProgramThen "runs" (0 unless set).
    void SetEndStatus(int status) { m_endStatus = status; }

    const std::vector<Request>& GetRequests() const { return m_requests; }
    void Clear() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
    qmDesktopLauncher* m_previous;
    bool m_succeeds = true;
    int m_endStatus = 0;
};
