// File > Open of a file no tool of the program keeps (notes in Markdown, a manuscript saved by a word
// processor), from the Home page or with a project in front: one answer on every road. A plain text goes on
// into the text import, as a ".txt" does; a word processor's file is named, with the import's own words on
// how to bring it in. Before, the outliner said only "Sorry, the format for this file is unknown." and Home
// "Sorry, this is not a Quillmere file.", neither saying what to do.
#include "inprocess/programsession.h"

#include "outline/model/document.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace
{
bool OtherFormatsWriteZip(const wxString& path, const char* entry, const char* content)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    zip.PutNextEntry(wxString::FromUTF8(entry));
    zip.Write(content, strlen(content));
    return zip.Close() && file.Close();
}
} // namespace

TEST_F(WriterFirstHour, FileOpenOfMarkdownOrAWordProcessorFileNamesItAndTheWayOn)
{
    const wxString markdown = qmProgramHomeDir().File(wxT("harbour-notes.md"));
    {
        wxFFile file(markdown, wxT("w"));
        ASSERT_TRUE(file.IsOpened());
        file.Write(wxT("# The harbour\n\nThe ferry leaves at dawn.\n"));
    }
    const wxString word = qmProgramHomeDir().File(wxT("Manuscript.docx"));
    ASSERT_TRUE(OtherFormatsWriteZip(word, "word/document.xml", "<w:document/>"));
    const wxString office = qmProgramHomeDir().File(wxT("Manuscript.odt"));
    ASSERT_TRUE(OtherFormatsWriteZip(office, "mimetype", "application/vnd.oasis.opendocument.text"));

    const struct
    {
        const char* road;
        bool project;
        int page;
    } roads[] = {{"Home in front", false, 3500}, {"a project in front", true, 3501}};
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.road);
        if (road.project)
            ASSERT_TRUE(qmProgramShowOutline());
        qmProgramCommand(road.page);
        qmSettleWindows();
        for (const wxString& path : {markdown, word, office})
        {
            SCOPED_TRACE(path.ToStdString());
            qmDialogAnswerer answers;
            qmProgramChooseFile(answers, path);
            answers.SetFallback(wxID_CANCEL);
            qmProgramCommand(wxID_OPEN);
            qmProgramWaitUntil([&answers] { return answers.GetShownCount() >= 2; }, 5000);
            qmSettleWindows();
            ASSERT_GE(answers.GetShownCount(), 2u) << "the Open said nothing";
            const qmDialogAnswerer::Shown& told = answers.GetShown()[1];
            if (path == markdown)
            {
                // The text import asks how to read the text, as for a ".txt".
                EXPECT_EQ(wxT("qmPlotweaveImportDialog"), told.className) << told.title << ": " << told.message;
            }
            else
            {
                EXPECT_TRUE(told.message.Contains(wxFileNameFromPath(path))) << told.message;
                EXPECT_TRUE(told.message.Contains(wxT("text import"))) << told.message;
                EXPECT_EQ(2u, answers.GetShownCount()) << "more than one box for one file";
            }
        }
    }
    qmDialogAnswerer closing;
    closing.SetFallback(wxID_NO);
    qmProgramCommand(3501);
    qmProgramCommand(wxID_CLOSE);
}
