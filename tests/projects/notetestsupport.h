// Stand-ins the note document tests share: a project whose data folder is a temporary folder, and a
// project manager that answers the save question from a queue and records what it was asked to open.
#pragma once

#include "projects/document.h"
#include "projects/projectmanager.h"

#include <wx/filename.h>

#include <deque>
#include <string>
#include <vector>

class NoteTestProjectServices : public pmProjectServices
{
public:
    explicit NoteTestProjectServices(const wxString& folder) : m_folder(folder) { pmSetProjectServices(this); }
    ~NoteTestProjectServices() override { pmSetProjectServices(nullptr); }
    wxString GetFullPath(pmProject*, const wxString& name) override { return wxFileName(m_folder, name).GetFullPath(); }
    wxString GetDataFolder(pmProject*) override { return m_folder; }
    wxString GetTitle(pmProject*) override { return "Notes"; }
    void Modify(pmProject*) override { ++m_modified; }
    void ScheduleFileDeletion(pmProject*, const wxString& path) override { m_scheduled.push_back(path); }
    void UnscheduleFileDeletion(pmProject*, const wxString& path) override { m_unscheduled.push_back(path); }
    wxString MakeUniqueFileName(pmProject*, const wxString& prefix, const wxString& extension) override
    {
        wxString name;
        do
            name = wxString::Format("%s%04d.%s", prefix, ++m_counter, extension);
        while (wxFileExists(wxFileName(m_folder, name).GetFullPath()));
        return name;
    }
    void AddNewFile(pmProject*, const wxString& path) override { m_added.push_back(path); }

    static pmProject* Project() { return reinterpret_cast<pmProject*>(0x2000); }

    wxString m_folder;
    int m_counter = 0;
    int m_modified = 0;
    std::vector<wxString> m_scheduled, m_unscheduled, m_added;
};

class NoteTestManager : public pmProjectManager
{
public:
    int AskDocumentSavingProblem(pmDocument*, const wxString& path) override
    {
        m_askedPaths.push_back(path);
        if (m_saveAnswers.empty())
            return 2;
        const int answer = m_saveAnswers.front();
        m_saveAnswers.pop_front();
        return answer;
    }
    bool ShellOpen(const wxString& path) override
    {
        m_opened.push_back(path);
        return true;
    }
    bool HandleLink(const wxString& link) override
    {
        m_offeredLinks.push_back(link);
        return link == m_handledLink;
    }
    bool ShowDocument(pmDocument* document, pmMultiDocumentContainerWindow*, bool, pmDocument*) override
    {
        m_shown.push_back(document);
        return true;
    }

    std::deque<int> m_saveAnswers;
    std::vector<wxString> m_askedPaths;
    std::vector<wxString> m_opened;
    std::vector<wxString> m_offeredLinks;
    wxString m_handledLink;
    std::vector<pmDocument*> m_shown;
};

// Record bytes of the binary named-value stream, spelled out independently of the writer: a 32-bit
// little-endian byte count and UTF-8 bytes for the name, the type code, then the value.
inline std::string NoteTestLittleEndian32(unsigned long value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}
inline std::string NoteTestStringRecord(const std::string& name, const std::string& utf8Value)
{
    return NoteTestLittleEndian32(name.size()) + name + NoteTestLittleEndian32(3) +
           NoteTestLittleEndian32(utf8Value.size()) + utf8Value;
}
inline std::string NoteTestLongRecord(const std::string& name, long value)
{
    return NoteTestLittleEndian32(name.size()) + name + NoteTestLittleEndian32(1) +
           NoteTestLittleEndian32(static_cast<unsigned long>(value));
}
inline std::string NoteTestEndRecord()
{
    return NoteTestStringRecord("END", "END");
}
