// Feeds bytes to the diagram shapes' own Windows metafile reader, then turns what it accepted into a
// drawing and plays it, so every record kind the conversion knows meets hostile values.
#include "fuzzsupport.h"
#include "../tests/shapes/wmfbuilder.h"
#include "shapes/drawnshape.h"
#include "shapes/shapeutils.h"
#include "shapes/xmetafile.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pens, brushes and fonts come from the toolkit's lists.
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    // The program's application object makes the toolkit's pen, brush and font lists; here nothing has.
    static const bool library = [] {
        if (!wxThePenList)
        {
            wxInitializeStockLists();
            atexit(wxDeleteStockLists);
        }
        InitializeShapeLibrary();
        atexit(CleanUpShapeLibrary);
        return true;
    }();
    (void)library;
    wxLogNull quiet;
    wxXMetaFile metafile;
    if (!metafile.ReadFromMemory(data, size))
    {
        if (metafile.GetRecords().GetCount() != 0)
            abort();
        return 0;
    }
    wxPseudoMetaFile drawing;
    double height = 0;
    if (!drawing.LoadFromXMetaFile(metafile, 64, &height))
        abort();
    wxBitmap bitmap(32, 32);
    wxMemoryDC dc(bitmap);
    metafile.PlayBack(dc);
    drawing.Draw(dc, 16, 16);
    return 0;
}

// Seeds: a placeable drawing with every kept record kind, a plain one, and one that reuses handles.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmWmfBuilder placed(true, 0, 0, 200, 100);
    placed.Pen(1, 2, 10, 20, 30)
        .Brush(0, 200, 100, 50)
        .Record(wxMETA_CREATEFONTINDIRECT, {-24, 0, 0, 0, 700, 0x0001, 0, 0, 0x2200, 'S', 'a', 'n', 's'})
        .Record(wxMETA_SELECTOBJECT, {0})
        .Record(wxMETA_SELECTOBJECT, {1})
        .Record(wxMETA_SELECTOBJECT, {2})
        .Record(wxMETA_SETBKMODE, {2})
        .Record(wxMETA_SETBKCOLOR, {0x2010, 0x30})
        .Record(wxMETA_SETTEXTCOLOR, {0x0000, 0xFF})
        .Record(wxMETA_SETMAPMODE, {8})
        .Record(wxMETA_SETWINDOWORG, {0, 0})
        .Record(wxMETA_SETWINDOWEXT, {100, 200})
        .Record(wxMETA_MOVETO, {10, 10})
        .Record(wxMETA_LINETO, {90, 190})
        .Record(wxMETA_RECTANGLE, {50, 150, 10, 20})
        .Record(wxMETA_ELLIPSE, {90, 190, 60, 110})
        .Record(wxMETA_ROUNDRECT, {8, 8, 95, 195, 5, 5})
        .Record(wxMETA_SETPIXEL, {0x00FF, 0, 40, 40})
        .Record(wxMETA_POLYGON, {3, 0, 0, 100, 0, 50, 80})
        .Record(wxMETA_POLYLINE, {2, 0, 90, 200, 90})
        .Text("Quillmere", 20, 30)
        .Record(wxMETA_INTERSECTCLIPRECT, {100, 200, 0, 0})
        .Record(wxMETA_CREATEREGION, {0, 0, 0})
        .Record(wxMETA_DELETEOBJECT, {0})
        .End();
    seeds.emplace_back("placeable", placed.Bytes());

    qmWmfBuilder plain;
    plain.Record(wxMETA_MOVETO, {20, 10}).Record(wxMETA_LINETO, {40, 30}).Record(wxMETA_LINETO, {60, 50}).Text("ab", 1, 2).End();
    seeds.emplace_back("plain", plain.Bytes());

    qmWmfBuilder handles(false, 0, 0, 0, 0, 2, 0x100);
    for (int i = 0; i < 4; ++i)
        handles.Pen(i, i, 1, 2, 3).Record(wxMETA_SELECTOBJECT, {0}).Record(wxMETA_DELETEOBJECT, {0});
    handles.RawRecord(5, 0x0626, "skip").End();
    seeds.emplace_back("handles", handles.Bytes());
}
