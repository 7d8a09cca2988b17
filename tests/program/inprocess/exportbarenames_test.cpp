// A writer types the export's file name into the wizard's File field without an extension and clicks
// Next: the file is written with the chosen format's extension, as the file chooser would give it, so
// that it opens as what it holds. Both export wizards: the outline's report export and the books'.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "books/bookselectionpanel.h"
#include "books/journalview.h"
#include "filesets/projectexportwizard.h"
#include "mainwindow/mainframe.h"
#include "outline/importexport/exportwizard.h"
#include "outline/model/document.h"
#include "outline/reports/exportkinds.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/wizard.h>

namespace
{
const int kExportBareNameCommand = 4613;

// Next pressed with the mouse until the page shows (a wizard has fewer pages than the bound).
void ExportBareNameNextTo(wxWizard& wizard, const std::function<wxWizardPage*()>& page)
{
    for (int step = 0; step < 6 && wizard.GetCurrentPage() != page(); ++step)
    {
        wxWizardPage* before = wizard.GetCurrentPage();
        qmClickWindow(wizard.FindWindow(wxID_FORWARD));
        qmProgramSettleUntil([&] { return wizard.GetCurrentPage() != before; });
    }
}

// The writer clicks into the File field, selects what it holds, types the name and clicks Next.
void ExportBareNameTypeAndGoOn(wxWizard& wizard, wxTextCtrl* field, const wxString& typed)
{
    ASSERT_TRUE(field);
    qmClickWindow(field);
    qmPressKey('A', wxMOD_CONTROL);
    qmTypeText(typed);
    qmProgramSettleUntil([&] { return field->GetValue() == typed; });
    ASSERT_EQ(typed, field->GetValue());
    wxWizardPage* before = wizard.GetCurrentPage();
    qmClickWindow(wizard.FindWindow(wxID_FORWARD));
    qmProgramSettleUntil([&] { return wizard.GetCurrentPage() != before; });
}

// The outline shown, the export wizard switched on and the report kind chosen, as a writer leaves them.
void ExportBareNameChooseReportKind(int kind)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->WriteKeyedString(wxT("Misc/ShowExportWizard"), wxT("1")));
    const int index = qmPlotweaveExportWizard::GetReportExport().FindKindIndex(kind);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(settings->WriteKeyedString(wxT("Misc/ExportFilterIndex"), wxString::Format(wxT("%d"), index)));
}

// The report wizard walked to its File page, the name typed, and finished; `finished` says whether
// Next after the name reached the last page, and the field must show `written`.
void ExportBareNameAnswerReportWizard(qmDialogAnswerer& answers, const wxString& typed, const wxString& written,
                                      bool& finished)
{
    finished = false;
    qmAnswerWithRealEvents(answers, [&, typed, written](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmPlotweaveExportWizard);
        ASSERT_TRUE(wizard);
        ExportBareNameNextTo(*wizard, [wizard] { return wizard->GetFilenamePage(); });
        ASSERT_EQ(wizard->GetFilenamePage(), wizard->GetCurrentPage());
        ExportBareNameTypeAndGoOn(*wizard, wizard->GetFilenamePage()->GetFileText(), typed);
        finished = wizard->GetCurrentPage() == wizard->GetFinishPage();
        EXPECT_EQ(written, wizard->GetFilenamePage()->GetFileText()->GetValue()) << "the field shows the name written";
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmSettleWindows();
    });
}

// The same for the books' export wizard.
void ExportBareNameAnswerBookWizard(qmDialogAnswerer& answers, const wxString& typed, const wxString& written)
{
    qmAnswerWithRealEvents(answers, [typed, written](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmProjectExportWizard);
        ASSERT_TRUE(wizard);
        ExportBareNameNextTo(*wizard, [wizard] { return wizard->GetFilenamePage(); });
        ASSERT_EQ(wizard->GetFilenamePage(), wizard->GetCurrentPage());
        ExportBareNameTypeAndGoOn(*wizard, wizard->GetFilenamePage()->GetFilenameCtrl(), typed);
        EXPECT_EQ(wizard->GetFinishPage(), wizard->GetCurrentPage());
        EXPECT_EQ(written, wizard->GetFilenamePage()->GetFilenameCtrl()->GetValue()) << "the field shows the name written";
        qmClickWindow(wizard->FindWindow(wxID_FORWARD));
        qmSettleWindows();
    });
}

// A journal opened in the program, a line typed on the given day and saved (Ctrl+S's command).
qmBookToolWindow* ExportBareNameJournalWith(const wxString& name, const wxDateTime& day, const wxString& line)
{
    qmMainFrame& frame = qmProgramMainFrame();
    auto* window = wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(frame.GetJournalContainer()), qmBookToolWindow);
    if (!window || !window->OpenBook(qmProgramHomeDir().File(name), true))
        return nullptr;
    auto* view = wxDynamicCast(window->GetView(), qmJournalView);
    if (!view || !view->GoToDate(day))
        return nullptr;
    window->GetRichTextEditor()->WriteText(line);
    qmProgramCommand(3503);
    return window;
}
} // namespace

// Export > Plain text, the File field typed over with a bare name: the report lands as "Harbour cut report.txt".
TEST_F(WriterFirstHour, TheReportExportWizardAddsTheFormatsExtensionToABareTypedName)
{
    ASSERT_NO_FATAL_FAILURE(ExportBareNameChooseReportKind(2));
    const wxString bare = qmProgramHomeDir().File(wxT("Harbour cut report"));
    const wxString expected = bare + wxT(".txt");
    ASSERT_FALSE(wxFileName::FileExists(expected));

    qmDialogAnswerer answers;
    bool finished = false;
    ExportBareNameAnswerReportWizard(answers, bare, expected, finished);
    EXPECT_TRUE(qmProgramCommand(kExportBareNameCommand));
    EXPECT_TRUE(finished);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_FALSE(wxFileName::FileExists(bare)) << "written under the bare name";
    ASSERT_TRUE(wxFileName::FileExists(expected));
    EXPECT_GT(wxFileName::GetSize(expected), 0u);
}

// The journal's Export, HTML, a bare name typed: the entries land as "Quay days.html". A name whose
// last dot is followed by words ("Act 2. Draft") is a bare name too.
TEST_F(WriterFirstHour, TheBookExportWizardAddsTheFormatsExtensionToABareTypedName)
{
    qmBookToolWindow* window =
        ExportBareNameJournalWith(wxT("Quay.qmj"), wxDateTime(7, wxDateTime::May, 2024), wxT("Nets drying on the wall."));
    ASSERT_TRUE(window);

    for (const wxString& typed : {wxString(wxT("Quay days")), wxString(wxT("Act 2. Draft"))})
    {
        SCOPED_TRACE(typed);
        const wxString bare = qmProgramHomeDir().File(typed);
        const wxString expected = bare + wxT(".html");
        qmDialogAnswerer answers;
        ExportBareNameAnswerBookWizard(answers, bare, expected);
        EXPECT_TRUE(qmProgramCommand(kExportBareNameCommand));
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_FALSE(wxFileName::FileExists(bare)) << "written under the bare name";
        ASSERT_TRUE(wxFileName::FileExists(expected));
        EXPECT_NE(std::string::npos, qmReadFileBytes(expected).find("Nets drying on the wall."));
    }
    EXPECT_TRUE(window->CloseBook(false));
}

namespace
{
// Whether the writer was told the name was changed.
bool ExportNamesToldOfTheChange(const qmDialogAnswerer& answers)
{
    for (const auto& shown : answers.GetShown())
        if (shown.message.Find(wxT("ends in the extension of another kind of file")) != wxNOT_FOUND)
            return true;
    return false;
}
} // namespace

// The report is written as the chosen format (HTML here) whatever the typed name ends in: a name ending
// in another kind's extension gets the format's in its place, and the writer is told; another spelling
// of the format's own extension is kept as typed.
TEST_F(WriterFirstHour, TheReportExportWizardCorrectsATypedNameEndingInAnotherKind)
{
    ASSERT_NO_FATAL_FAILURE(ExportBareNameChooseReportKind(1));

    const struct
    {
        const char* typed;
        const char* written;
        bool told;
    } cases[] = {
        {"Quay report.txt", "Quay report.htm", true},
        {"Quay list.ODT", "Quay list.htm", true},
        {"Quay notes.html", "Quay notes.html", false},
        {"Quay page.HTM", "Quay page.HTM", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const wxString typed = qmProgramHomeDir().File(c.typed);
        const wxString written = qmProgramHomeDir().File(c.written);
        qmDialogAnswerer answers;
        bool finished = false;
        ExportBareNameAnswerReportWizard(answers, typed, written, finished);
        if (c.told)
            answers.Answer(wxID_OK);
        EXPECT_TRUE(qmProgramCommand(kExportBareNameCommand));
        EXPECT_TRUE(finished);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_EQ(c.told, ExportNamesToldOfTheChange(answers));
        if (typed != written)
        {
            EXPECT_FALSE(wxFileName::FileExists(typed)) << "written under the typed name";
        }
        ASSERT_TRUE(wxFileName::FileExists(written));
        EXPECT_NE(std::string::npos, qmReadFileBytes(written).find("<")) << "an HTML page";
    }
}

// The journal's Export, HTML, "Slipway days.txt" typed: the entries land as "Slipway days.html", and the
// writer is told.
TEST_F(WriterFirstHour, TheBookExportWizardCorrectsATypedNameEndingInAnotherKind)
{
    qmBookToolWindow* window = ExportBareNameJournalWith(wxT("Quay names.qmj"), wxDateTime(8, wxDateTime::May, 2024),
                                                         wxT("Gulls on the slipway."));
    ASSERT_TRUE(window);

    const wxString typed = qmProgramHomeDir().File(wxT("Slipway days.txt"));
    const wxString written = qmProgramHomeDir().File(wxT("Slipway days.html"));
    qmDialogAnswerer answers;
    ExportBareNameAnswerBookWizard(answers, typed, written);
    answers.Answer(wxID_OK);
    EXPECT_TRUE(qmProgramCommand(kExportBareNameCommand));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_TRUE(ExportNamesToldOfTheChange(answers));
    EXPECT_FALSE(wxFileName::FileExists(typed)) << "written under the typed name";
    ASSERT_TRUE(wxFileName::FileExists(written));
    EXPECT_NE(std::string::npos, qmReadFileBytes(written).find("Gulls on the slipway."));
    EXPECT_TRUE(window->CloseBook(false));
}

// The journal's Export walked with the keys: on "Select Entries to Export" the entries panel has a
// "Select &None" button, and with the keys in its list Alt+N still presses the wizard's Next.
TEST_F(WriterFirstHour, AltNOnTheBooksEntriesPageGoesOnWithTheKeysInTheList)
{
    qmBookToolWindow* window =
        ExportBareNameJournalWith(wxT("Pier.qmj"), wxDateTime(9, wxDateTime::May, 2024), wxT("Gulls on the rail."));
    ASSERT_TRUE(window);
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [](wxDialog& dialog) {
        auto* wizard = wxDynamicCast(&dialog, qmProjectExportWizard);
        ASSERT_TRUE(wizard);
        qmSettleWindows();
        wxWizardPage* range = wizard->GetRangePage();
        ASSERT_TRUE(range);
        for (int step = 0; step < 4 && wizard->GetCurrentPage() != range; step++)
        {
            qmPressKey('n', wxMOD_ALT);
            qmSettleWindows();
        }
        ASSERT_EQ(range, wizard->GetCurrentPage());
        wxWindow* list = range->FindWindow(qmBookSelectionPanel::ID_BOOK_SELECTION_LIST);
        ASSERT_TRUE(list);
        qmClickWindow(list);
        qmSettleWindows();
        qmPressKey('n', wxMOD_ALT);
        EXPECT_TRUE(qmProgramSettleUntil([wizard, range] { return wizard->GetCurrentPage() != range; }))
            << "Alt+N with the keys in the entries list did not go on";
        qmPressKey(WXK_ESCAPE);
        EXPECT_TRUE(qmProgramSettleUntil([wizard] { return !wizard->IsModal(); })) << "Escape did not cancel";
    });
    EXPECT_TRUE(qmProgramCommand(kExportBareNameCommand));
    EXPECT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_TRUE(window->CloseBook(false));
}
