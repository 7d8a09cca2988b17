// The large-journal benchmark: a journal of N daily entries (default 5,000, about 150 words each) written
// through the entry's own save path. It prints, as wall seconds (best of a few runs):
//   list   listing the entry names of the data folder (what the calendar and the index do);
//   open   reading the header into a fresh document (headless, as the open does after its checks);
//   visit  loading every entry into the document's sorted list, as visiting every day would;
//   find   looking up every entry by name in that list;
//   save   saving the whole journal with every entry modified (what an import or a Save As meets), each
//          entry of about 300 words, through the book's own save (entries and header);
//   load   loading every entry of that saved journal in a fresh document (what a search or an export
//          over the journal reads).
//
// Usage: build/benchmarks/qm_books_bench [ENTRIES...] (default 3650 and a tenth of it; needs a display,
// which ./bench books gives it)
#include "bookbenchsupport.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"

#include <wx/datetime.h>
#include <wx/datstrm.h>
#include <wx/wfstream.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/app.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

class QmBookBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(QmBookBenchApp);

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
            entry->SetModified(true);
            book.AddEntry(entry);
        }
        if (!book.WriteHeaderFile(header))
        {
            fprintf(stderr, "could not write the journal\n");
            exit(1);
        }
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
    fflush(stdout);

    // The whole journal saved with every entry modified, each of about 300 words.
    const wxString saved = folder + "/Saved.qmj";
    double save = 1e9;
    for (int run = 0; run < 3; ++run)
    {
        qmBookDocument book;
        book.SetFilename(saved, false);
        book.SetBookName("Saved");
        wxDateTime day(1, wxDateTime::Jan, 2000);
        for (long i = 0; i < count; ++i, day += wxDateSpan::Day())
        {
            qmBookEntry* entry = new qmBookEntry(day.Format("%Y-%m-%d"));
            entry->AddDefaultPage();
            entry->GetPages().GetPage(0)->GetProperties().SetPropertyString(
                "page-value", qmBookBenchText(int(i)) + qmBookBenchText(int(i) + 1));
            entry->SetModified(true);
            book.AddEntry(entry);
        }
        save = std::min(save, qmBookBenchBest(1, [&] {
                            if (!book.WriteHeaderFile(saved))
                                exit(1);
                        }));
    }
    wxArrayString savedNames;
    const double load = qmBookBenchBest(3, [&] {
        qmBookDocument book;
        book.SetFilename(saved, false);
        savedNames.clear();
        book.GetEntryNames(savedNames);
        for (const wxString& name : savedNames)
        {
            qmBookEntry* entry = new qmBookEntry(name);
            if (!entry->Load(&book))
                exit(1);
            book.AddEntry(entry);
        }
    });
    printf("%7ld entries of 300 words: save every entry %.4f s  load every entry %.4f s (%zu entries)\n", count,
           save, load, savedNames.size());
    fflush(stdout);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

int main(int argc, char** argv)
{
    // The book's save shows a busy cursor, so the toolkit runs on a display.
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
    {
        fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    wxLogNull quiet;
    if (argc < 2)
    {
        BookBenchRun(365);
        BookBenchRun(3650);
    }
    for (int i = 1; i < argc; ++i)
        BookBenchRun(atol(argv[i]));
    wxEntryCleanup();
    return 0;
}
