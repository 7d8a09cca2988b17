// One click on a picture in a journal or notebook page, as a writer clicks to put the caret by it. A picture
// with picture properties carries the program's own description of it ("object:...") where a link carries
// its address; that description was handed to the desktop's opener, and the writer got "Sorry, no program
// on this computer opens "object:Alt=...". Now only a link the picture carries is followed: a web address
// opens in the browser, a bookmark leads to its place in the page, and a picture without a link opens
// nothing. Plain links keep opening as they did.
#include "inprocess/programsession.h"

#include "books/booktoolwindows.h"
#include "mainwindow/mainframe.h"
#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "toolhost/toolhooks.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/arrstr.h>
#include <wx/richtext/richtextctrl.h>

namespace
{
qmBookToolWindow* ObjectLinksBookWindow(bool journal)
{
    qmMainFrame& frame = qmProgramMainFrame();
    wxWindow* container = journal ? frame.GetJournalContainer() : frame.GetNotebookContainer();
    return container ? wxDynamicCast(qmGetToolWindowHooks().GetBookWindow(container), qmBookToolWindow) : nullptr;
}

// The middle of what stands at the position (a picture, or a paragraph's one run of text), in the editor's
// client coordinates.
wxPoint ObjectLinksPointOf(wxRichTextCtrl* editor, long position)
{
    editor->LayoutContent();
    wxRichTextObject* object = editor->GetBuffer().GetLeafObjectAtPosition(position);
    if (!object)
        return wxDefaultPosition;
    return editor->GetPhysicalPoint(object->GetPosition() + object->GetCachedSize() / 2);
}
} // namespace

TEST_F(WriterFirstHour, AClickOnAPictureFollowsOnlyTheLinkItCarries)
{
    const wxString ownDescription = wxT("object:Alt='Alt text';Title='My title';Width='50%';Name='sun.png';")
                                    wxT("PreserveOriginalFormat='true';type='image-properties'");
    struct Case
    {
        const char* name;
        wxString url;       // the URL attribute of what is clicked
        bool picture;       // a picture, or a run of text
        wxString opened;    // what reaches the desktop's opener, empty for nothing
        bool goesToAnchor;  // the caret goes to the bookmark at the start of the page
    };
    const Case cases[] = {
        {"a picture with properties and no link", ownDescription, true, wxString(), false},
        {"a picture that links to a web page",
         wxT("object:Alt='Sun';URL='http://example.com/sun';type='image-properties'"), true,
         wxT("http://example.com/sun"), false},
        {"a picture that links to a bookmark", wxT("object:Alt='Sun';URL='bookmark:harbour';type='image-properties'"),
         true, wxString(), true},
        {"a plain web link", wxT("http://example.com/plain"), false, wxT("http://example.com/plain"), false},
    };
    for (const bool journal : {true, false})
    {
        SCOPED_TRACE(journal ? "journal" : "notebook");
        qmBookToolWindow* window = ObjectLinksBookWindow(journal);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->OpenBook(qmProgramHomeDir().File(journal ? wxT("Links.qmj") : wxT("Links.qmn")), true));
        ASSERT_TRUE(qmProgramCommand(journal ? 3503 : 3504));
        qmSettleWindows();
        wxRichTextCtrl* editor = window->GetRichTextEditor();
        ASSERT_TRUE(editor && editor->IsShownOnScreen());

        for (const Case& each : cases)
        {
            SCOPED_TRACE(each.name);
            // The page: the bookmark "harbour" on the first line, then the picture or the link on the third.
            editor->Clear();
            editor->WriteText(wxT("Harbour"));
            wxRichTextAttr anchor;
            anchor.SetURL(wxT("object:URL='bookmark:harbour';type='bookmark'"));
            editor->SetStyle(0, 7, anchor);
            editor->Newline();
            editor->WriteText(wxT("Second line"));
            editor->Newline();
            const long at = editor->GetInsertionPoint();
            if (each.picture)
            {
                wxImage sun(80, 60);
                sun.SetRGB(wxRect(0, 0, 80, 60), 250, 200, 40);
                editor->WriteImage(sun, wxBITMAP_TYPE_PNG);
            }
            else
                editor->WriteText(wxT("Plain"));
            wxRichTextAttr link;
            link.SetURL(each.url);
            editor->SetStyle(at, editor->GetLastPosition(), link);
            editor->SetInsertionPoint(at);
            qmSettleWindows();

            // A click elsewhere first: two clicks on one spot in a row would be a double click.
            qmClickWindow(editor, ObjectLinksPointOf(editor, 9));
            qmRecordingDesktopLauncher opener;
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_OK);
            qmClickWindow(editor, ObjectLinksPointOf(editor, at));
            qmSettleWindows();

            EXPECT_EQ(0u, answers.GetShownCount()) << "a message box came up";
            wxArrayString opened;
            for (const qmRecordingDesktopLauncher::Request& request : opener.GetRequests())
                opened.Add(request.args.IsEmpty() ? wxString() : request.args[0]);
            EXPECT_EQ(each.opened.empty() ? wxString() : each.opened, wxJoin(opened, ' '));
            if (each.goesToAnchor)
            {
                EXPECT_EQ(0, editor->GetSelectionRange().GetStart()) << "the bookmark's place was not shown";
            }
        }
        editor->Clear();
        EXPECT_TRUE(window->CloseBook(true));
    }
}
