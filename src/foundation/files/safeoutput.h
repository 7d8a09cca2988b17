// An output file that replaces its target only when everything was written: the bytes go to a
// new temporary file beside the target, which is synced and renamed over the target on Commit.
#pragma once

#include <wx/file.h>
#include <wx/string.h>

#include <memory>

class wxOutputStream;
class wxFileOutputStream;
class qmSafeOutputSink;

class qmSafeOutputFile
{
public:
    // Creates the temporary file; IsOk tells whether that worked (the failure is logged).
    explicit qmSafeOutputFile(const wxString& target);
    // Removes the temporary file unless Commit put it in place.
    ~qmSafeOutputFile();
    qmSafeOutputFile(const qmSafeOutputFile&) = delete;
    qmSafeOutputFile& operator=(const qmSafeOutputFile&) = delete;

    bool IsOk() const { return m_stream != nullptr; }
    wxOutputStream& GetStream();
    // The stream for a writer that must never meet a failed write: the toolkit's zip stream, left in
    // the middle of an entry by a write that failed (a full disk), crashes in its destructor. After the
    // first failed write this stream takes the rest without writing it, as a sink, with no error; the
    // writer asks WriteFailed() to stop early, and Commit fails as it does for GetStream().
    wxOutputStream& GetArchiveStream();
    // Whether a write through GetArchiveStream() failed, and the system's words for why.
    bool WriteFailed() const;
    wxString GetWriteProblem() const;
    // Closes the temporary file and puts it in place of the target; false (logged) when a write,
    // the close or the replacement failed, in which case the target is unchanged.
    bool Commit();

private:
    wxString m_target;
    wxString m_resolved;
    wxString m_temp;
    wxFile m_file;
    std::unique_ptr<wxFileOutputStream> m_stream;
    std::unique_ptr<qmSafeOutputSink> m_sink;
    bool m_committed;
};
