// A private folder for targets whose readers take file names, and whole-file helpers.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

// One folder per name and process, in memory where the system offers it, removed at a normal exit.
inline std::string qmFuzzWorkFolder(const std::string& name)
{
    static std::map<std::string, std::string>* folders = [] {
        auto* made = new std::map<std::string, std::string>;
        atexit([] {
            std::error_code ec;
            for (const auto& entry : *folders)
                std::filesystem::remove_all(entry.second, ec);
        });
        return made;
    }();
    auto found = folders->find(name);
    if (found != folders->end())
        return found->second;
    const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/qm-fuzz-" + name + "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        abort();
    return (*folders)[name] = buf.data();
}

inline bool qmFuzzWriteFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

inline bool qmFuzzWriteFile(const std::string& path, const std::string& bytes)
{
    return qmFuzzWriteFile(path, bytes.data(), bytes.size());
}

inline std::string qmFuzzReadFile(const std::string& path)
{
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    fclose(f);
    return bytes;
}
