// Replays a fuzz corpus without libFuzzer: every file named on the command line, or found in a folder
// named there, is fed once to the target's entry point. A crash or hang fails the CTest entry.
#include <wx/init.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static int RunOne(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 1;
}

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    wxLog::EnableLogging(false);
    wxInitAllImageHandlers();
    int count = 0;
    for (int i = 1; i < argc; ++i)
    {
        std::filesystem::path p(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec))
        {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec))
                if (e.is_regular_file())
                    count += RunOne(e.path());
        }
        else if (std::filesystem::is_regular_file(p, ec))
            count += RunOne(p);
    }
    // An empty corpus still exercises the empty input.
    LLVMFuzzerTestOneInput(nullptr, 0);
    printf("replayed %d inputs\n", count);
    return 0;
}
