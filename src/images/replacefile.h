// Writing a file of this library beside its target and putting it in place only once every byte has
// been written and synced, so a failed or interrupted write leaves the old file whole. Built on the
// foundation's safe saving (a temporary file made beside the target, then wxReplaceFileSafely).
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdio>

class qmReplacingFile
{
public:
    qmReplacingFile() = default;
    ~qmReplacingFile(); // removes a temporary file that was never committed
    qmReplacingFile(const qmReplacingFile&) = delete;
    qmReplacingFile& operator=(const qmReplacingFile&) = delete;

    // Creates the temporary file in the target's folder; false when it cannot be made.
    bool Open(const wxString& target);
    FILE* GetFile() const { return m_file; }
    // Checks the writes, syncs and closes the temporary file and moves it over the target.
    bool Commit();

private:
    void Discard();

    wxString m_target;
    wxString m_temp;
    FILE* m_file = nullptr;
};

// Saves bytes to a file through a qmReplacingFile.
bool qmSaveBytesReplacing(const wxString& target, const void* data, size_t size);
