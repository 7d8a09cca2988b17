// The book tools over a large journal: N daily entries (default 3,000) of rich-text XML, about 150 words
// each. It prints, as wall seconds (best of a few runs):
//   html      the whole journal exported as one HTML page (pictures embedded, as the export wizard asks);
//   odt       the whole journal exported as an OpenDocument text;
//   index     the contents page of the journal's index window, and the whole journal as a help book;
//   calendar  one calendar repaint's questions (42 day cells) after the journal's day set was built,
//             beside the same questions answered by reading each day's entry file, and the one-off build.
//
// Needs a display (the rich-text buffer measures fonts): scripts/with-display build/benchmarks/qm_books_export_bench
#include "bookbenchsupport.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookkeys.h"
#include "books/journalview.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>

class QmBookExportBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxIMPLEMENT_APP_NO_MAIN(QmBookExportBenchApp);

namespace
{
wxString BookExportBenchXml(int seed)
{
    const wxString text = qmBookBenchText(seed);
    return wxT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
               "xmlns=\"http://www.wxwidgets.org\">\n  <paragraphlayout textcolor=\"#000000\">\n    <paragraph>\n"
               "      <text>") +
           text + wxT("</text>\n    </paragraph>\n  </paragraphlayout>\n</richtext>\n");
}

void BookExportBenchRun(long count)
{
    const wxString folder = wxFileName::CreateTempFileName("qmbookexportbench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    wxDocManager manager(0, true);
    new wxDocTemplate(&manager, "Journal", "*.qmj", "", "qmj", "Journal Doc", "Journal View",
                      CLASSINFO(qmBookDocument), CLASSINFO(qmJournalView));
    auto* book = wxDynamicCast(manager.CreateDocument(folder + "/Bench.qmj", wxDOC_NEW | wxDOC_SILENT), qmBookDocument);
    auto* view = book ? wxDynamicCast(book->GetFirstView(), qmJournalView) : nullptr;
    if (!view)
    {
        fprintf(stderr, "could not make the journal\n");
        exit(1);
    }
    const wxDateTime first(1, wxDateTime::Jan, 2000);
    wxDateTime day = first;
    for (long i = 0; i < count; ++i, day += wxDateSpan::Day())
    {
        qmBookEntry entry(qmFormatJournalKey(day));
        entry.AddDefaultPage();
        entry.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-value", BookExportBenchXml(int(i)));
        entry.GetPages().GetPage(0)->GetProperties().SetPropertyString("page-exists", "yes");
        if (!entry.SaveFile(entry.GetFilePath(book)))
        {
            fprintf(stderr, "could not write the journal\n");
            exit(1);
        }
    }

    const double html = qmBookBenchBest(1, [&] {
        if (!view->WriteBookHtml(folder + "/Bench.html", 2, wxArrayString(), wxArrayInt()))
            exit(1);
    });
    const double odt = qmBookBenchBest(1, [&] {
        if (!view->ExportOdt(folder + "/Bench.odt", 0, wxArrayString(), wxArrayInt()))
            exit(1);
    });
    const wxDateTime month = first + wxDateSpan::Days(int(count / 2));
    const double build = qmBookBenchBest(1, [&] { view->HasEntryForDate(month); });
    int marked = 0;
    const double repaint = qmBookBenchBest(5, [&] {
        marked = 0;
        for (int cell = 0; cell < 42; ++cell)
            marked += view->HasEntryForDate(month + wxDateSpan::Days(cell)) ? 1 : 0;
    });
    const double reading = qmBookBenchBest(5, [&] {
        for (int cell = 0; cell < 42; ++cell)
        {
            qmBookEntry entry(qmFormatJournalKey(month + wxDateSpan::Days(cell)));
            entry.Load(book);
            qmJournalView::EntryHasWriting(entry);
        }
    });
    size_t indexLength = 0;
    const double index = qmBookBenchBest(3, [&] { indexLength = view->GetContentsHtml().length(); });
    const double help = qmBookBenchBest(1, [&] {
        if (!view->ExportHelp(folder + "/Bench.htb", false, 0, wxArrayString(), wxArrayInt()))
            exit(1);
    });
    printf("%6ld entries: index page %.3f s (%zu characters)  help book %.3f s\n", count, index, indexLength, help);
    printf("%6ld entries: html %.3f s  odt %.3f s  calendar repaint %.6f s (%d marked; reading each day's file "
           "%.6f s; day set built once in %.3f s)\n",
           count, html, odt, repaint, marked, reading, build);
    manager.CloseDocuments(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
    {
        fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    {
        wxLogNull quiet;
        if (argc < 2)
            BookExportBenchRun(3000);
        for (int i = 1; i < argc; ++i)
            BookExportBenchRun(atol(argv[i]));
    }
    wxEntryCleanup();
    return 0;
}
