#include "archiveextract.h"
#include "pathguard.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

void qmFuzzExtractChecked(const uint8_t* data, size_t size, const char* archiveName,
                          const std::function<bool(const wxString&, const wxString&)>& extract)
{
    std::string base = (fs::temp_directory_path() / "qm-fuzz-extract-XXXXXX").string();
    if (!mkdtemp(&base[0]))
        abort();
    const fs::path root(base);
    // Entries that climb a few levels out of the target still land inside root, where they are seen.
    const fs::path target = root / "a" / "b" / "target";
    fs::create_directories(target);
    const fs::path archive = root / archiveName;
    {
        std::ofstream out(archive, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // The guard stops the run at the first write outside the target, before it happens (the fuzzer may
    // run as root); the look afterwards also catches links made inside it.
    if (!qmFuzzGuardArm(target.string()))
        abort();
    extract(wxString(archive.string()), wxString(target.string()));
    qmFuzzGuardDisarm();

    bool escaped = false;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
    {
        const fs::path path = it->path();
        const fs::path relative = fs::relative(path, root);
        const std::string rel = relative.string();
        const bool expected = rel == archiveName || rel == "a" || rel == "a/b" ||
                              rel.rfind("a/b/target", 0) == 0;
        if (!expected || fs::is_symlink(fs::symlink_status(path)))
        {
            fprintf(stderr, "extraction wrote outside its folder or made a link: %s\n", path.c_str());
            escaped = true;
        }
    }
    fs::remove_all(root, ec);
    if (escaped)
        abort();
}
