// A writer opens a pinboard whose note keeps a value of the wrong type (a decimal far beyond any number where
// the note's left edge is kept, a text where whether it is saved is kept), as a damaged or crafted file
// holds: the program says the file is damaged in its own words, shows no toolkit assertion, and leaves the
// file as it was.
#include "inprocess/programsession.h"

#include "pinboard/labelshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "support/memoryoutputstream.h"
#include "support/tempdir.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>

namespace
{
std::string MistypedRecordBytes(const wxVariant& record)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(WriteVariantRecord(record, out, data));
    return out.GetBytes();
}
} // namespace

TEST_F(WriterFirstHour, APinboardNoteKeepingAValueOfTheWrongTypeIsReportedDamaged)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const struct
    {
        const char* what;
        wxVariant stored;
        wxVariant damaged;
    } cases[] = {
        {"a decimal 1.5e20 as the note's left edge", wxVariant(37L, wxT("shape-x")),
         wxVariant(1.5e20, wxT("shape-x"))},
        {"a text as whether the note is saved", wxVariant(true, wxT("shape-saveable")),
         wxVariant(wxT("yes"), wxT("shape-saveable"))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = qmProgramHomeDir().File(wxT("Mistyped.qmp"));
        wxRemoveFile(path);
        qmPinboardDocument* document = qmProgramNewPinboard(window, path);
        ASSERT_TRUE(document);
        auto* label = new wxSimpleLabelPinboardShape(wxT("the storm"));
        label->SetPosition(wxPoint(37, 12));
        document->GetBoard().AddShape(label);
        ASSERT_TRUE(document->OnSaveDocument(path));
        ASSERT_TRUE(window->CloseCurrentDocument());

        qmProgramExpectPinboardRefusedAsDamaged(window, path, MistypedRecordBytes(c.stored),
                                                MistypedRecordBytes(c.damaged));
    }
}
