// A writer opens files that were damaged or made to harm: a pinboard whose text note names a colour that
// is no colour is refused with the program's own words (no toolkit assertion reaches the writer), and a
// pinboard saved after a save was killed leaves no temporary file beside it.
#include "inprocess/programsession.h"

#include "foundation/kindcast.h"
#include "mainwindow/mainframe.h"
#include "pinboard/richtextshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "support/tempdir.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/mstream.h>

#include <sys/time.h>

namespace
{
std::string HostileFilesRecord(const wxString& name, const wxString& value)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    WriteVariantRecord(value, name, out, data);
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}
} // namespace

TEST_F(WriterFirstHour, APinboardNoteWithAColourThatIsNoColourIsRefusedInPlainWords)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Coloured.qmp"));
    qmPinboardDocument* document = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(document);
    auto* note = new wxRichTextPinboardShape;
    note->SetPlainText(wxT("a red herring"));
    document->GetBoard().AddShape(note);
    ASSERT_TRUE(document->OnSaveDocument(path));
    note->StoreContent();
    const wxString xml = note->GetContent();
    ASSERT_TRUE(window->CloseCurrentDocument());

    // The note's colour becomes six letters beyond ASCII, as a damaged or crafted file may hold.
    const size_t colourAt = xml.find(wxS("textcolor=\"#"));
    ASSERT_NE(colourAt, wxString::npos) << xml;
    wxString damagedXml = xml;
    damagedXml.replace(colourAt + 12, 6, wxString::FromUTF8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
    qmProgramExpectPinboardRefusedAsDamaged(window, path, HostileFilesRecord(wxT("shape-content"), xml),
                                            HostileFilesRecord(wxT("shape-content"), damagedXml));
}

TEST_F(WriterFirstHour, SavingAPinboardClearsTheTemporaryFileAKilledSaveLeft)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    ASSERT_TRUE(window);
    const wxString path = qmProgramHomeDir().File(wxT("Saved.qmp"));
    qmPinboardDocument* document = qmProgramNewPinboard(window, path);
    ASSERT_TRUE(document);
    // What a save killed half-way leaves: its temporary file, an hour old.
    const wxString left = qmProgramHomeDir().Write(wxT(".Saved.qmp.tmp-k1Lled"), "half a pinboard");
    const timeval hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimes(left.fn_str(), hourAgo), 0);

    document->GetBoard().AddShape(new wxRichTextPinboardShape);
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_FALSE(wxFileExists(left));
    wxDir home(qmProgramHomeDir().Path());
    wxString name;
    for (bool more = home.GetFirst(&name, wxT("*Saved.qmp*"), wxDIR_FILES | wxDIR_HIDDEN); more; more = home.GetNext(&name))
        EXPECT_TRUE(name == wxT("Saved.qmp") || name == wxT("Saved.qmp.bak")) << name;
    ASSERT_TRUE(window->CloseCurrentDocument());
}
