// The large-journal benchmark: a journal of N daily entries (default 5,000, about 150 words each) written
// through the entry's own save path. It prints, as wall seconds (best of a few runs):
//   list   listing the entry names of the data folder (what the calendar and the index do);
//   open   reading the header into a fresh document (headless, as the open does after its checks);
//   visit  loading every entry into the document's sorted list, as visiting every day would;
//   find   looking up every entry by name in that list.
//
// Usage: build/benchmarks/qm_books_bench [ENTRIES...]
#include "bookbenchsupport.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"

#include <wx/datetime.h>
#include <wx/datstrm.h>
#include <wx/wfstream.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace
{
void BookBenchRun(long count)
{
    const wxString folder = wxFileName::CreateTempFileName("qmbookbench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    const wxString header = folder + "/Bench.qmj";
    {
        qmBookDocument book;
        book.SetFilename(header, false);
        book.SetBookName("Bench");
        wxFileName::Mkdir(book.GetDataFolder(), 0700, wxPATH_MKDIR_FULL);
        wxDateTime day(1, wxDateTime::Jan, 2000);
        for (long i = 0; i < count; ++i, day += wxDateSpan::Day())
        {
            qmBookEntry* entry = new qmBookEntry(day.Format("%Y-%m-%d"));
            entry->AddDefaultPage();
            entry->GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", qmBookBenchText(int(i)));
            if (!entry->SaveFile(entry->GetFilePath(&book)))
            {
                fprintf(stderr, "could not write the journal\n");
                exit(1);
            }
            book.AddEntry(entry);
        }
        wxFileOutputStream out(header);
        wxDataOutputStream data(out, wxConvUTF8);
        book.WriteHeader(out, data);
    }

    wxArrayString names;
    const double list = qmBookBenchBest(3, [&] {
        qmBookDocument book;
        book.SetFilename(header, false);
        names.clear();
        book.GetEntryNames(names);
    });
    const double open = qmBookBenchBest(3, [&] {
        qmBookDocument book;
        wxFileInputStream in(header);
        wxDataInputStream data(in, wxConvUTF8);
        if (!book.ReadHeader(in, data))
            exit(1);
    });
    qmBookDocument visited;
    visited.SetFilename(header, false);
    const double visit = qmBookBenchBest(1, [&] {
        // In a scrambled order, as a writer jumps about the calendar.
        for (size_t i = 0; i < names.size(); ++i)
        {
            qmBookEntry* entry = new qmBookEntry(names[(i * 7919) % names.size()]);
            entry->Load(&visited);
            visited.AddEntry(entry);
        }
    });
    const double find = qmBookBenchBest(3, [&] {
        for (const wxString& name : names)
            if (!visited.FindEntry(name))
                exit(1);
    });
    printf("%7ld entries: list %.4f s (%zu names)  open %.4f s  visit %.4f s  find %.5f s\n", count, list,
           names.size(), open, visit, find);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    wxLogNull quiet;
    if (argc < 2)
        BookBenchRun(5000);
    for (int i = 1; i < argc; ++i)
        BookBenchRun(atol(argv[i]));
    return 0;
}
