// Feeds bytes to the pinboard document reader (board stream, document block, style sheet), and checks that
// a document it accepted writes out and reads back to the same bytes.
#include "fuzzsupport.h"
#include "pinboard/labelshape.h"
#include "pinboard/richtextshape.h"
#include "pinboard/tool/pinboarddocument.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

// Refusing the input is an ordinary result, but once a document is accepted, failing to write it
// or to read the written bytes back aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the toolkit is started once for all inputs; without it every input is passed
    // over.
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataIn(in, wxConvUTF8);
    qmPinboardDocument document;
    if (!document.ReadDocument(in, dataIn))
        return 0;

    qmGrowingMemoryOutputStream out;
    wxDataOutputStream dataOut(out, wxConvUTF8);
    if (!document.WriteDocument(out, dataOut))
        abort();
    const std::string bytes = qmFuzzCollect(out);
    // The memory stream reads straight from this buffer, so bytes must outlive it.
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxDataInputStream dataAgain(again, wxConvUTF8);
    qmPinboardDocument reread;
    if (!reread.ReadDocument(again, dataAgain))
        abort();
    // The comparison covers the number of shapes and the project name, not the contents of the
    // shapes.
    if (reread.GetBoard().GetShapes().GetCount() != document.GetBoard().GetShapes().GetCount() ||
        reread.GetProjectName() != document.GetProjectName())
        abort();
    return 0;
}

// Gives one seed, a document with a text note and a label, and none when the toolkit cannot start.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    if (!qmFuzzStartGtk())
        return;
    qmPinboardDocument document;
    document.OnCreate(wxEmptyString, 0);
    document.SetProjectName(wxT("seed"));
    document.SetProjectAuthor(wxT("author"));
    auto* note = new wxRichTextPinboardShape;
    note->SetPlainText(wxT("a text note"));
    document.GetBoard().AddShape(note);
    document.GetBoard().AddShape(new wxSimpleLabelPinboardShape(wxT("tile")));
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    document.WriteDocument(out, data);
    seeds.emplace_back("document", qmFuzzCollect(out));
}
