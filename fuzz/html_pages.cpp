// Feeds bytes as HTML that a document holds or a file brings (an HTML note, a page of a help book, a file
// printed) along the road every such page takes to the toolkit: the check, then the toolkit's HTML parser
// laying the page out and drawing it, measuring every word as an HTML window and a printout do. The check
// leaves nothing that it would change again.
#include "fuzzsupport.h"
#include "foundation/ui/htmlcheck.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>

#include <cstdlib>

namespace
{
bool HtmlPagesFuzzStart()
{
    static const bool started = [] {
        if (!qmFuzzStartGtk())
            return false;
        // Outside an application nothing makes the toolkit's lists of pens, brushes and fonts.
        const bool madeStockLists = !wxTheBrushList;
        if (madeStockLists)
            wxInitializeStockLists();
        static bool deleteStockLists = false;
        deleteStockLists = madeStockLists;
        atexit([] {
            if (deleteStockLists)
                wxDeleteStockLists();
        });
        return true;
    }();
    return started;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    wxString text = wxString::FromUTF8(bytes, size);
    if (text.empty() && size > 0)
        text = wxString(bytes, wxConvISO8859_1, size);
    const wxString checked = qmCheckedHtml(text);
    if (qmCheckedHtml(checked) != checked)
        abort();
    if (!HtmlPagesFuzzStart())
        return 0;
    wxLogNull quiet;
    wxBitmap bitmap(120, 120);
    wxMemoryDC dc(bitmap);
    wxHtmlDCRenderer renderer;
    renderer.SetDC(&dc);
    renderer.SetSize(120, 400);
    renderer.SetHtmlText(checked, wxEmptyString, false);
    renderer.Render(0, 0, 0);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("note", "<html><body><h1>Bergen</h1><p>Rain &amp; <b>salt</b> &#233; &#x41; &eacute;</p>"
                               "<table border=1><tr><td colspan=2>a</td></tr><tr><td>b</td><td>c</td></tr></table>"
                               "<ul><li>one</li><li>two</li></ul><font size=+2 color=#FF0000>big</font></body></html>");
    seeds.emplace_back("references", "&#x10FFFF;&#1114111;&#65&#x42;&#xD7FF;&#xE000;&#;&#x;&unknown;");
}
