// Writing and reading a board of N label notes (each with a caption and a word) through the board
// stream in memory; prints the best wall time of five runs for each size and the growth between sizes.
// Then the board is read from a file: as the pinboard's open reads it (the whole file into memory, then
// the board stream) and, for comparison, through a buffered file stream, whose length and position the
// readers' bounds checks ask the system for at every record.
//
// Usage: build/benchmarks/qm_pinboard_bench [NOTES...]   (default 100 1000 10000 50000)
#include "bookbenchsupport.h"
#include "pinboardbenchsupport.h"
#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"
#include "foundation/files/fileops.h"

#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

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
        sizes = {100, 1000, 10000, 50000};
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

        const wxString path = wxFileName::CreateTempFileName("qm-pinboard-bench");
        {
            wxFileOutputStream out(path);
            out.WriteAll(bytes.data(), bytes.size());
        }
        bool ok = true;
        const double open = qmBookBenchBest(5, [&] {
            std::string file;
            ok = qmReadWholeFile(path, file) && ok;
            wxMemoryInputStream in(file.data(), file.size());
            wxDataInputStream data(in, wxConvUTF8);
            wxPinboardData readBoard;
            ok = readBoard.Read(in, data) && ok;
        });
        const double streamed = qmBookBenchBest(notes > 10000 ? 1 : 3, [&] {
            wxFileInputStream file(path);
            wxBufferedInputStream in(file);
            wxDataInputStream data(in, wxConvUTF8);
            wxPinboardData readBoard;
            readBoard.Read(in, data);
        });
        wxRemoveFile(path);
        std::printf("%7d notes  from a file: as the open reads %8.4f s%s  (through a buffered file stream %8.4f s)\n",
                    notes, open, ok ? "" : " FAILED", streamed);
        std::fflush(stdout);
        lastWrite = write;
        lastRead = read;
    }
    return 0;
}
