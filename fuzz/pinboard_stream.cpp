// Feeds bytes to the board stream reader, and checks that a board it accepted writes out and reads back
// whole with the same notes.
#include "fuzzsupport.h"
#include "../tests/pinboard/mistypednote.h"
#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pictures in a board become bitmaps, which need the toolkit.
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataIn(in, wxConvUTF8);
    wxPinboardData board;
    if (!board.Read(in, dataIn))
        return 0;

    qmGrowingMemoryOutputStream out;
    wxDataOutputStream dataOut(out, wxConvUTF8);
    if (!board.Write(out, dataOut))
        return 0;
    const std::string bytes = qmFuzzCollect(out);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxDataInputStream dataAgain(again, wxConvUTF8);
    wxPinboardData reread;
    size_t saveable = 0;
    for (wxPinboardShape* shape : board.GetShapes())
        if (shape->IsSaveable())
            ++saveable;
    if (!reread.Read(again, dataAgain) || reread.GetShapes().GetCount() != saveable)
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmFuzzStartGtk();
    {
        wxPinboardData board;
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        board.GetVisualProperties().m_captionFont = wxNullFont;
        board.Write(out, data);
        seeds.emplace_back("empty-board", qmFuzzCollect(out));
    }
    {
        // Labels with captions, a caption font and a background picture carried in the stream.
        wxPinboardData board;
        wxPinboardVisualProperties& look = board.GetVisualProperties();
        look.m_backgroundStyle = wxT("Bitmap");
        wxImage picture(2, 2);
        picture.SetRGB(wxRect(0, 0, 2, 2), 10, 200, 30);
        look.m_backgroundImageBlock.MakeImageBlock(picture, wxBITMAP_TYPE_PNG);
        look.m_shapeBackgroundStyle = wxT("Bitmap");
        look.m_shapeBackgroundImageBlock.MakeImageBlock(picture, wxBITMAP_TYPE_PNG);
        look.m_captionFont = wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxT("Sans"));
        board.SetText(wxT("seed"));
        for (int i = 0; i < 3; ++i)
        {
            auto* label = new wxSimpleLabelPinboardShape(wxString::Format(wxT("word%d"), i));
            label->SetPosition(wxPoint(10 + 60 * i, 10));
            label->SetSize(wxSize(50, 20));
            label->SetCaption(wxT("caption"));
            label->SetStyle(i);
            board.AddShape(label);
        }
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        board.Write(out, data);
        seeds.emplace_back("labels-and-pictures", qmFuzzCollect(out));
    }
    // Damaged boards: a decimal far beyond any number in a whole-number field, a text in a yes/no field.
    const std::pair<const char*, wxVariant> mistyped[] = {
        {"label-left-edge-1.5e20", wxVariant(1.5e20, wxT("shape-x"))},
        {"label-saveable-as-text", wxVariant(wxT("yes"), wxT("shape-saveable"))},
    };
    for (const auto& [name, extra] : mistyped)
    {
        wxPinboardData board;
        board.AddShape(new qmTestMistypedNote<wxSimpleLabelPinboardShape>(extra));
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvUTF8);
        board.Write(out, data);
        seeds.emplace_back(name, qmFuzzCollect(out));
    }
}
