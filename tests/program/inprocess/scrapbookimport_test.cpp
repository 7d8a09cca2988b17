// File > Import with the scrapbook in front brings a file into the scrap shown: a text file into a text scrap
// (its words as written, whatever encoding it was saved in), a picture into an image scrap through the
// picture chooser; greyed where the scrap shown takes nothing. A file that cannot be read is named with the
// reason, and the scrap keeps its words.
#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "projects/document.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/projecttree.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/xmltext.h"
#include "scrapbook/textscrapview.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "support/unreadablefile.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

namespace
{
const int kScrapbookImportFileImport = 4612;
const int kScrapbookImportAddTextScrap = 1223;
const int kScrapbookImportAddImageScrap = 1224;

// A scrap of the kind added by the command on the scrapbook's top, shown; null when any step failed.
pmDocument* ScrapbookImportAddScrap(pmProject* project, int command)
{
    pmProjectManager::GetProjectManager()->GetTreeCtrl()->SelectItem(project->GetRootNode()->GetTreeItem());
    qmSettleWindows();
    if (!qmProgramCommand(command))
        return nullptr;
    qmSettleWindows();
    pmDocument* scrap = project->GetRootNode()->GetChildren().GetLast()->GetData();
    return scrap && scrap->GetView() ? scrap : nullptr;
}

// Whether File > Import is enabled as the menu bar shows it now.
bool ScrapbookImportMenuEnabled()
{
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    wxMenuItem* item = qmProgramMainFrame().GetMenuBar()->FindItem(kScrapbookImportFileImport);
    return item && item->IsEnabled();
}

// Whether Edit > Undo is enabled as the menu bar shows it now.
bool ScrapbookImportUndoOffered()
{
    qmProgramUpdateWindowUI(&qmProgramMainFrame());
    wxMenuItem* item = qmProgramMainFrame().GetMenuBar()->FindItem(wxID_UNDO);
    return item && item->IsEnabled();
}

wxRichTextCtrlEx* ScrapbookImportEditor(pmDocument* scrap)
{
    auto* view = wxDynamicCast(scrap->GetView(), qmRichTextScrapView);
    return view ? view->GetEditor() : nullptr;
}
} // namespace

// The writer's road: words typed in a text scrap, then Shift+Ctrl+O (File > Import) and a text file chosen.
// The file's words, accents and all, take the place of the typed ones and are saved with the scrap. A file
// the writer may not read is named with the reason, and the scrap keeps what it had.
TEST_F(WriterFirstHour, FileImportBringsATextFileIntoTheTextScrapShown)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Imports.qms"));
    ASSERT_NE(nullptr, project);
    EXPECT_FALSE(ScrapbookImportMenuEnabled()) << "the scrapbook's top takes no file, yet Import is offered";
    pmDocument* scrap = ScrapbookImportAddScrap(project, kScrapbookImportAddTextScrap);
    ASSERT_NE(nullptr, scrap);
    wxRichTextCtrlEx* editor = ScrapbookImportEditor(scrap);
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(ScrapbookImportMenuEnabled());
    qmClickWindow(editor);
    qmTypeText(wxT("draft"));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return editor->GetValue() == wxT("draft"); }));

    // Saved as UTF-8 with Windows line ends, as many editors save.
    const wxString words = wxString::FromUTF8("Caf\xC3\xA9 by the quay\nNa\xC3\xAFve r\xC3\xAAverie");
    const wxString notes = qmProgramHomeDir().File(wxT("harbour notes.txt"));
    ASSERT_TRUE(qmWriteFileBytes(notes, "Caf\xC3\xA9 by the quay\r\nNa\xC3\xAFve r\xC3\xAAverie"));
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, notes);
        qmPressKey('O', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qmProgramWaitUntil([&] { return editor->GetValue() == words; }))
            << "the scrap shows \"" << editor->GetValue() << "\"";
        EXPECT_EQ(1u, answers.GetShown().size()) << "the file chooser was not shown, or more than it";
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_TRUE(scrap->IsModified());
    // The import is one step of the scrap's history, as typing is: Edit > Undo is offered, and Ctrl+Z brings
    // the typed words back, Ctrl+Y the file's again.
    EXPECT_TRUE(ScrapbookImportUndoOffered());
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramWaitUntil([&] { return editor->GetValue() == wxT("draft"); }))
        << "Undo left \"" << editor->GetValue() << "\"";
    qmPressKey('Y', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramWaitUntil([&] { return editor->GetValue() == words; }))
        << "Redo left \"" << editor->GetValue() << "\"";
    // File > Save, as the writer keeps it.
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    const wxString stored = GetPlainTextFromXML(wxString::FromUTF8(qmReadFileBytes(scrap->GetFullPath())));
    EXPECT_NE(wxNOT_FOUND, stored.Find(words)) << stored;

    const wxString locked = qmProgramHomeDir().File(wxT("locked.txt"));
    ASSERT_TRUE(qmWriteFileBytes(locked, "not for your eyes"));
    {
        qmScopedUnreadableFile unreadable(locked);
        ASSERT_TRUE(unreadable.IsUnreadable());
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, locked);
        answers.Answer(wxID_OK);
        qmClickWindow(editor);
        qmPressKey('O', wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(qmProgramWaitUntil([&] { return answers.GetShown().size() >= 2; }))
            << "nothing was said about the file that could not be read";
        const wxString said = answers.GetShown()[1].message;
        EXPECT_NE(wxNOT_FOUND, said.Find(locked)) << said;
        EXPECT_NE(wxNOT_FOUND, said.Lower().Find(wxT("permission denied"))) << said;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(words, editor->GetValue());
    qmProgramSaveAndCloseAll();
}

// Text files saved by other programs in UTF-16 or UTF-32 that hold what names no character (two UTF-16 low
// surrogates in a row, a UTF-32 number beyond U+10FFFF) come into the text scrap with U+FFFD in its place:
// the words around it show, the toolkit does not assert, and the saved scrap holds no such number.
TEST_F(WriterFirstHour, FileImportOfATextNamingNoCharacterShowsTheReplacementCharacter)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Damaged imports.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* scrap = ScrapbookImportAddScrap(project, kScrapbookImportAddTextScrap);
    ASSERT_NE(nullptr, scrap);
    wxRichTextCtrlEx* editor = ScrapbookImportEditor(scrap);
    ASSERT_NE(nullptr, editor);
    const wxString r(wxUniChar(0xFFFD));
    const struct
    {
        const char* file;
        wxString shown;
    } cases[] = {
        {"chosen-text-utf16le-two-low-surrogates-scrap-import.txt", wxT("Before ") + r + r + wxT(" after")},
        {"chosen-text-utf16be-two-low-surrogates.txt", wxT("Hi") + r + r},
        {"chosen-text-utf32-code-point-beyond-unicode.txt", wxT("a") + r},
    };
    for (const auto& c : cases)
    {
        const wxString path = qmProgramHomeDir().Write(
            wxString::FromUTF8(c.file), qmReadFileBytes(qmTestDataDir() + wxT("/chosentext/") + c.file));
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, path);
        qmClickWindow(editor);
        qmPressKey('O', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qmProgramWaitUntil([&] { return editor->GetValue() == c.shown; }))
            << c.file << ": the scrap shows \"" << editor->GetValue() << "\"";
        EXPECT_EQ(1u, answers.GetShown().size()) << c.file;
        EXPECT_EQ(0, answers.GetUnexpectedCount()) << c.file;
    }
    ASSERT_TRUE(qmProgramCommand(wxID_SAVE));
    const wxString stored = GetPlainTextFromXML(wxString::FromUTF8(qmReadFileBytes(scrap->GetFullPath())));
    EXPECT_NE(wxNOT_FOUND, stored.Find(wxT("a") + r)) << stored;
    qmProgramSaveAndCloseAll();
}

// File > Import on an image scrap opens the picture chooser of the image scraps (cancelled here, which
// leaves the scrap as it was).
TEST_F(WriterFirstHour, FileImportOnAnImageScrapOpensThePictureChooser)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Pictures.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* scrap = ScrapbookImportAddScrap(project, kScrapbookImportAddImageScrap);
    ASSERT_NE(nullptr, scrap);
    ASSERT_TRUE(ScrapbookImportMenuEnabled());
    qmDialogAnswerer answers;
    answers.Answer(wxID_CANCEL);
    EXPECT_TRUE(qmProgramCommand(kScrapbookImportFileImport));
    ASSERT_EQ(1u, answers.GetShown().size());
    EXPECT_EQ(wxT("wxCachedImageBrowserDialog"), answers.GetShown()[0].className);
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    qmProgramSaveAndCloseAll();
}

// A rich text file (the program's own XML) imported over typed words is one undoable step too.
TEST_F(WriterFirstHour, FileImportOfARichTextFileCanBeUndone)
{
    pmProject* project = qmProgramNewScrapbook(wxT("Rich imports.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* scrap = ScrapbookImportAddScrap(project, kScrapbookImportAddTextScrap);
    ASSERT_NE(nullptr, scrap);
    wxRichTextCtrlEx* editor = ScrapbookImportEditor(scrap);
    ASSERT_NE(nullptr, editor);
    qmClickWindow(editor);
    qmTypeText(wxT("typed first"));
    ASSERT_TRUE(qmProgramSettleUntil([&] { return editor->GetValue() == wxT("typed first"); }));

    const wxString rich = qmProgramHomeDir().File(wxT("harbour.xml"));
    {
        wxRichTextBuffer buffer;
        wxRichTextAttr centred;
        centred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        buffer.AddParagraph(wxT("Rich words from the quay"), &centred);
        buffer.AddParagraph(wxT("and the tide"));
        wxRichTextXMLHandler handler;
        ASSERT_TRUE(handler.SaveFile(&buffer, rich));
    }
    {
        qmDialogAnswerer answers;
        qmProgramChooseFile(answers, rich);
        qmPressKey('O', wxMOD_CONTROL | wxMOD_SHIFT);
        EXPECT_TRUE(qmProgramWaitUntil([&] { return editor->GetValue().Contains(wxT("Rich words from the quay")); }))
            << "the scrap shows \"" << editor->GetValue() << "\"";
        EXPECT_EQ(0, answers.GetUnexpectedCount());
    }
    EXPECT_EQ(wxT("Rich words from the quay\nand the tide"), editor->GetValue()) << "the scrap holds more than the file";
    wxRichTextAttr first;
    ASSERT_TRUE(editor->GetStyle(0, first));
    EXPECT_EQ(wxTEXT_ALIGNMENT_CENTRE, first.GetAlignment()) << "the file's first paragraph lost its style";
    EXPECT_TRUE(ScrapbookImportUndoOffered());
    qmPressKey('Z', wxMOD_CONTROL);
    EXPECT_TRUE(qmProgramWaitUntil([&] { return editor->GetValue() == wxT("typed first"); }))
        << "Undo left \"" << editor->GetValue() << "\"";
    qmProgramSaveAndCloseAll();
}
