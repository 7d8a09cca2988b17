// Writing and reading a board of N label notes (each with a caption and a word) through the board
// stream in memory; prints the best wall time of five runs for each size and the growth between sizes.
//
// Usage: build/benchmarks/qm_pinboard_bench [NOTES...]   (default 500 5000 50000)
#include "bookbenchsupport.h"
#include "pinboardbenchsupport.h"
#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"

#include <wx/datstrm.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    wxInitializer init;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {500, 5000, 50000};
    double lastWrite = 0, lastRead = 0;
    for (int notes : sizes)
    {
        wxPinboardData board;
        qmFillPinboardBenchBoard(board, notes);
        std::string bytes;
        const double write = qmBookBenchBest(5, [&] {
            wxMemoryOutputStream out;
            wxDataOutputStream data(out, wxConvUTF8);
            board.Write(out, data);
            bytes.assign(static_cast<size_t>(out.GetSize()), '\0');
            out.CopyTo(bytes.data(), bytes.size());
        });
        const double read = qmBookBenchBest(5, [&] {
            wxMemoryInputStream in(bytes.data(), bytes.size());
            wxDataInputStream data(in, wxConvUTF8);
            wxPinboardData readBoard;
            readBoard.Read(in, data);
        });
        std::printf("%7d notes  %9zu bytes  write %8.4f s  read %8.4f s", notes, bytes.size(), write, read);
        if (lastWrite > 0)
            std::printf("  growth write x%.1f read x%.1f", write / lastWrite, read / lastRead);
        std::printf("\n");
        lastWrite = write;
        lastRead = read;
    }
    return 0;
}
