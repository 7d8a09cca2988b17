// Feeds bytes to the collage file reader, draws what it accepted as opening the collage does, and checks
// that it writes out and reads back whole with the same number of shapes.
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "fuzzsupport.h"
#include "shapes/shapeutils.h"

#include <wx/bitmap.h>
#include <wx/datstrm.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace
{
// Shapes use fonts, pens and bitmaps: the toolkit and the shape library must be up.
bool CollageFuzzStart()
{
    static const bool started = [] {
        if (!qmFuzzStartGtk())
            return false;
        // Outside an application nothing makes the toolkit's lists of pens, brushes and fonts.
        const bool madeStockLists = !wxTheBrushList;
        if (madeStockLists)
            wxInitializeStockLists();
        InitializeShapeLibrary();
        // Taken down again at exit, before the toolkit goes, so that the leak check sees only real leaks.
        static bool deleteStockLists = false;
        deleteStockLists = madeStockLists;
        atexit([] {
            CleanUpShapeLibrary();
            if (deleteStockLists)
                wxDeleteStockLists();
        });
        return true;
    }();
    return started;
}

std::string CollageFuzzWrite(qmCollageDocument& document)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    if (!document.WriteCollageFile(data, out))
        return std::string();
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!CollageFuzzStart())
        return 0;
    wxLogNull quiet;
    qmCollageDocument document;
    wxMemoryInputStream in(data, size);
    if (!document.LoadCollageStream(in))
        return 0;
    {
        wxBitmap bitmap(64, 64);
        wxMemoryDC dc(bitmap);
        document.GetDiagram()->ShowAllShapes(true);
        document.GetDiagram()->DrawShapes(dc);
    }
    const std::string written = CollageFuzzWrite(document);
    // A shape a file can describe but the writer cannot store again (a reference list of another
    // length after a resize, an id beyond 32 bits) makes the write fail, which is reported, not lost.
    if (written.empty())
        return 0;
    qmCollageDocument reread;
    wxMemoryInputStream again(written.data(), written.size());
    if (!reread.LoadCollageStream(again) || reread.GetDiagram()->GetCount() != document.GetDiagram()->GetCount())
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    if (!CollageFuzzStart())
        return;
    {
        qmCollageDocument empty;
        seeds.emplace_back("empty-collage", CollageFuzzWrite(empty));
    }
    qmCollageDocument document;
    auto add = [&document](wxShape* shape, double x, double y, const wxString& label) {
        shape->AssignNewIds();
        qmAttachShapeHandler(shape, label);
        shape->Move(x, y, false);
        document.GetDiagram()->AddShape(shape);
        shape->Show(true);
        return shape;
    };
    wxShape* box = add(new qmRectangleShape, 60, 40, wxT("Box"));
    box->AddText(wxT("Chapter one"));
    box->GetAttachments().Append(new wxAttachmentPoint(0, 10.0, 5.0));
    add(new qmRoundedRectangleShape, 200, 40, wxT("Rounded"));
    add(new qmTextBoxShape, 340, 40, wxString::FromUTF8("Caf\xC3\xA9"));
    wxShape* circle = add(new qmCircleShape, 60, 160, wxT("Circle"));
    add(new qmEllipseShape, 200, 160, wxEmptyString);
    add(new qmTriangleShape, 340, 160, wxEmptyString);
    add(new qmOctagonShape, 60, 260, wxEmptyString);
    add(new qmSemiCircleShape, 200, 260, wxEmptyString);
    add(new qmCircleShadowShape, 340, 260, wxEmptyString);
    add(new qmGroupShape, 200, 360, wxEmptyString);
    auto* picture = static_cast<qmBitmapShape*>(add(new qmBitmapShape, 340, 360, wxT("Picture")));
    wxImage image(6, 4);
    image.SetRGB(wxRect(0, 0, 6, 4), 200, 20, 20);
    wxImageBlock block;
    block.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    picture->SetImageBlock(block);
    picture->SetSize(12, 8);
    auto* line = static_cast<qmLineShape*>(add(new qmLineShape, 0, 0, wxT("Link")));
    line->CreateLinePoints(3);
    box->AddLine(line, circle);
    line->OnMoveLinks();
    line->AddArrowHead(ARROW_ARROW, ARROW_POSITION_END, 10.0, 0.0, wxT("Normal arrowhead"));
    seeds.emplace_back("every-kind", CollageFuzzWrite(document));
}
