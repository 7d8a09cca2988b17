/*
 * Gives a test a folder of its own on disk, with helpers that write, read, backdate and unpack
 * files. The constructor makes the folder and the destructor removes it; Write goes through File
 * and qmWriteFileBytes. Write returns its path even when writing failed, so a test that depends on
 * the file has to look for itself.
 */
#include "tempdir.h"

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <sys/time.h>

qmTempDir::qmTempDir()
{
    // mkdtemp fills in the six X's in place, so it needs a writable copy with a closing null. If
    // it fails, m_path stays empty and the destructor leaves the disk alone.
    std::string base = std::filesystem::temp_directory_path().string() + "/qmtest-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()))
        m_path = wxString::FromUTF8(buf.data());
}

qmTempDir::~qmTempDir()
{
    if (!m_path.empty())
    {
        std::error_code ec;
        // Tests may leave read-only files or folders behind; make them removable first.
        for (auto it = std::filesystem::recursive_directory_iterator(m_path.utf8_string(), ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        {
            // Changing permissions follows links, so a link is skipped to spare its target, which
            // may lie outside the folder. A folder gets its rights back before increment steps
            // into it.
            if (!it->is_symlink())
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(m_path.utf8_string(), ec);
    }
}

wxString qmTempDir::File(const wxString& name) const
{
    return m_path + "/" + name;
}

wxString qmTempDir::Write(const wxString& name, const std::string& bytes) const
{
    const wxString path = File(name);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path.utf8_string()).parent_path(), ec);
    qmWriteFileBytes(path, bytes);
    return path;
}

std::string qmReadFileBytes(const wxString& path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool qmWriteFileBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_string(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool qmBackdateFile(const wxString& path)
{
    const timeval past[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    return utimes(path.fn_str(), past) == 0;
}

wxString qmTestDataDir()
{
    wxString dir;
    if (wxGetEnv("QM_TEST_DATA", &dir))
        return dir;
    return wxFileName(__FILE__).GetPath() + "/../data";
}

std::map<wxString, std::string> qmReadZipEntries(const wxString& path, wxArrayString* names)
{
    std::map<wxString, std::string> entries;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return entries;
    wxZipInputStream zip(file, wxConvUTF8);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
    {
        wxMemoryOutputStream out;
        zip.Read(out);
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (names)
            names->Add(name);
        // When an archive repeats a name, the last entry's bytes stay here, while names lists
        // both.
        entries[name] = bytes;
    }
    return entries;
}
