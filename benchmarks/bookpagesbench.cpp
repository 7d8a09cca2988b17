// Turning the pages of a notebook in its window: page 1 holds one 400 x 300 picture, pasted as the writer
// pastes one (encoded as PNG); page 2 holds text only. It prints, as wall seconds (the best and the slowest
// of a few turns), the time from the turn to the page painted:
//   picture  turning to the page with the picture;
//   text     turning to the page of text.
//
// Usage: build/benchmarks/qm_book_pages_bench [TURNS] (default 5; needs a display, which ./bench pages
// gives it)
#include "bookbenchsupport.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/booktoolwindows.h"
#include "books/bookwindow.h"
#include "books/notebookview.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>

#include <cstdio>
#include <malloc.h>
#include <cstdlib>

class QmBookPagesBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(QmBookPagesBenchApp);

namespace
{
// A picture as a photograph is: every pixel different, so PNG cannot squeeze it much.
wxImage BookPagesBenchPicture()
{
    wxImage image(400, 300);
    unsigned seed = 12345;
    unsigned char* pixels = image.GetData();
    for (int i = 0; i < 400 * 300 * 3; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        pixels[i] = static_cast<unsigned char>((seed >> 16) & 0xFF);
    }
    return image;
}

void BookPagesBenchShow(qmNotebookWindow* window, qmNotebookView* view, int page)
{
    view->GoToPage(page);
    window->GetPageEditor()->Refresh();
    window->GetPageEditor()->Update();
}

void BookPagesBenchRun(int turns)
{
    const wxString folder = wxFileName::CreateTempFileName("qmbookpagesbench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    wxConfigBase* previous =
        wxConfigBase::Set(new wxFileConfig("", "", folder + "/settings.ini", "", wxCONFIG_USE_LOCAL_FILE));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(700, 700));
    auto* window = new qmNotebookWindow(nullptr, frame, wxID_ANY, wxPoint(0, 0), wxSize(680, 660));
    frame->Show();
    qmBookDocument* book = window->OpenBook(folder + "/Pages", true);
    auto* view = book ? wxDynamicCast(window->GetView(), qmNotebookView) : nullptr;
    if (!view)
    {
        std::fprintf(stderr, "the notebook did not open\n");
        std::exit(1);
    }
    view->GoToPage(1);
    wxRichTextImageBlock picture;
    wxImage image = BookPagesBenchPicture();
    if (!picture.MakeImageBlock(image, wxBITMAP_TYPE_PNG))
    {
        std::fprintf(stderr, "the picture could not be made\n");
        std::exit(1);
    }
    window->GetPageEditor()->WriteImage(picture);
    view->GetCurrentEntry()->SetModified(true);
    view->GoToPage(2);
    window->GetPageEditor()->WriteText(qmBookBenchText(2));
    view->GetCurrentEntry()->SetModified(true);
    view->GoToPage(1);
    wxTheApp->ProcessIdle();

    // Every turn is timed: the slowest is what a writer waits for, the best what the work itself costs.
    double pictureBest = 1e9, pictureWorst = 0, textBest = 1e9, textWorst = 0;
    for (int i = 0; i < turns; ++i)
    {
        const double text = qmBookBenchBest(1, [&] { BookPagesBenchShow(window, view, 2); });
        const double pictured = qmBookBenchBest(1, [&] { BookPagesBenchShow(window, view, 1); });
        textBest = std::min(textBest, text);
        textWorst = std::max(textWorst, text);
        pictureBest = std::min(pictureBest, pictured);
        pictureWorst = std::max(pictureWorst, pictured);
    }
    BookPagesBenchShow(window, view, 1);
    const qmBookPage* shown = view->GetCurrentEntry()->GetPages().GetPage(0);
    std::printf("picture of %zu bytes (PNG), its page %zu characters of XML, shown as %ld positions\n",
                picture.GetDataSize(), shown ? shown->GetProperties().GetPropertyString("page-value").length() : 0,
                window->GetPageEditor()->GetLastPosition());
    std::printf("           best       slowest  (of %d turns)\n", turns);
    std::printf("  picture  %8.3f s %8.3f s\n", pictureBest, pictureWorst);
    std::printf("  text     %8.3f s %8.3f s\n", textBest, textWorst);
    window->CloseBook(true);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    delete wxConfigBase::Set(previous);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

int main(int argc, char** argv)
{
    // In the running program a library fixes the allocator's threshold for mapping large blocks, which
    // keeps it from rising with the blocks freed: every large block is mapped afresh. A bench process left
    // to the default would soon stop mapping them and hide costs a writer meets.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv))
    {
        std::fprintf(stderr, "Could not start wxWidgets (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    wxLogNull quiet;
    BookPagesBenchRun(argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
    wxEntryCleanup();
    return 0;
}
