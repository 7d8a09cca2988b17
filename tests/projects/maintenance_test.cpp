// A project's maintenance: payload files no document uses (listed, deleted or recovered), the project's
// HTML export, and the validator that binds dialog controls to configuration entries.
#include "projects/project.h"

#include "projects/configvalidator.h"
#include "projects/folderdocument.h"
#include "projects/imagenote.h"
#include "projects/imageview.h"
#include "projects/projectmanager.h"
#include "projects/projectroots.h"
#include "projects/textfolder.h"
#include "projects/textnote.h"

#include "platform/launcher.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// Stands in for the real tool: the constructor names the application and registers document
// templates, and the chosen kind set decides which template can claim a recovered file and which
// folder kind, if there is one, can hold it.
class MaintenanceTestManager : public pmProjectManager
{
public:
    // The scrapbook's kinds: pictures whose kind's default extension is none of theirs, and a folder kind
    // of its own in place of the text folder.
    enum Kinds
    {
        TextFolders,
        // Registers the note template alone, so recovery finds no folder kind to create and has to
        // put the files under the root node.
        NoFolders,
        ScrapbookKinds
    };
    explicit MaintenanceTestManager(Kinds kinds = TextFolders)
    {
        // This name comes back in the results: it forms the dialog title "Quill Maintenance" and
        // the "Generated by Quill, " line of the exported front page.
        SetAppName("Quill");
        SetProjectExtension("qms");
        SetWebAddress("https://example.org/quill");
        // Claims the extension "txt", which is why a stray lost.txt comes back as a
        // "text-document".
        AddTemplate(new pmTextNoteTemplate(wxCLASSINFO(pmTextNoteDocument), wxCLASSINFO(pmTextNoteView), "Note",
                                           "text-document", "txt"));
        if (kinds == ScrapbookKinds)
        {
            // The default extension "dim" matches no picture file used here, so recovering a png
            // shows that the kind is not found by comparing default extensions alone.
            AddTemplate(new pmImageNoteTemplate(wxCLASSINFO(pmImageNoteDocument), wxCLASSINFO(pmImageNoteView),
                                                "Picture", "image-document", "dim"));
            // The extension is empty because a folder has no payload. A stray file without an
            // extension must still not be taken for this kind.
            AddTemplate(new pmHTMLFolderTemplate(wxCLASSINFO(pmHTMLFolderDocument), wxCLASSINFO(pmHTMLFolderView),
                                                 "Folder scrap", "html-folder-document", wxEmptyString, 1));
        }
        if (kinds == TextFolders)
            AddTemplate(new pmTextFolderTemplate(wxCLASSINFO(pmTextFolderDocument), wxCLASSINFO(pmTextFolderView),
                                                 "Folder", "text-folder-document", "fol"));
    }
    // Answers with a fixed value and shows no dialog, so a saving problem could not disturb the
    // counts of shown dialogs.
    int AskProjectSavingProblem(pmProject*, const wxString&) override { return 2; }
};

// A project "Book.qms" whose data folder is the project's own folder (the framework's default).
struct MaintenanceFixture
{
    // The manager is a member and is complete before the body runs, so its templates are already
    // registered when the project is created.
    explicit MaintenanceFixture(MaintenanceTestManager::Kinds kinds = MaintenanceTestManager::TextFolders)
        : manager(kinds)
    {
        project = std::make_unique<pmProject>();
        // Only the name is set here and no Book.qms is written; a test that needs the file on disk
        // touches it. With no title set, messages call the project "Book", after this name.
        project->SetFilename(dir.File("Book.qms"));
        project->SetHasFile(true);
    }
    // Builds a note by hand instead of through its template, so the type name and the project must
    // be set explicitly. The payload is not created on disk: fileName is only recorded, and a test
    // that wants the file there has to touch it.
    pmDocument* AddNote(pmDocument* parent, const wxString& title, const wxString& fileName)
    {
        auto* note = new pmTextNoteDocument(title);
        note->SetTypeName("text-document");
        note->SetFilename(fileName);
        note->SetText("Text of " + title);
        // With the text set and the note marked as loaded, an export can use the text in memory;
        // the export tests never write the payload files.
        note->SetLoaded(true);
        note->SetProject(project.get());
        parent->AddChild(note);
        return note;
    }
    // Sets neither a type name nor a file name. The tests recognise such a folder by its title and
    // its place in the tree.
    pmDocument* AddFolder(pmDocument* parent, const wxString& title)
    {
        auto* folder = new pmTextFolderDocument(title);
        folder->SetProject(project.get());
        parent->AddChild(folder);
        return folder;
    }
    // Writes a single byte, because the orphan search is tested on names and not on content. A
    // failed ASSERT leaves only this helper, not the test that called it, though the test is still
    // marked as failed.
    void Touch(const wxString& name) { ASSERT_TRUE(qmWriteFileBytes(dir.File(name), "x")); }
    pmDocument* Root() { return project->GetRootNode(); }

    // The order of these members matters. They are destroyed in reverse, so the project goes while
    // the manager still exists, and the temporary folder goes last.
    qmTempDir dir;
    MaintenanceTestManager manager;
    std::unique_ptr<pmProject> project;
};

// Converts to UTF-8 standard strings so that a whole list can be compared in one expectation,
// order included, and printed when it differs.
std::vector<std::string> MaintenanceStrings(const wxArrayString& strings)
{
    std::vector<std::string> out;
    for (const wxString& s : strings)
        out.push_back(s.utf8_string());
    return out;
}

// Joins title and file name with a space, so a recovered lost.txt without a title of its own reads
// "Untitled lost.txt". Only direct children are listed, not deeper levels.
std::vector<std::string> MaintenanceTitles(pmDocument* parent)
{
    std::vector<std::string> titles;
    for (pmDocument* child : parent->GetChildren())
        titles.push_back((child->GetTitle() + " " + child->GetFilename()).utf8_string());
    return titles;
}

// Answers a multiple-choice dialog with the given selections (as indices) and OK.
std::function<int(wxDialog*)> MaintenanceChoose(std::vector<int> chosen, wxArrayInt* offered = nullptr)
{
    // The choices are captured by value because the function runs later, when the dialog appears.
    // offered is a plain pointer, so the array it points to must still exist at that time.
    return [chosen, offered](wxDialog* dialog) {
        auto* choice = wxDynamicCast(dialog, wxMultiChoiceDialog);
        if (!choice)
            return wxID_CANCEL;
        // The dialog takes its selections from the list when it is accepted.
        choice->TransferDataFromWindow();
        // Saves the preselection made by the code under test before it is overwritten below; this
        // is how a test sees what the user would have been offered as already ticked.
        if (offered)
            *offered = choice->GetSelections();
        wxArrayInt selections;
        for (int index : chosen)
            selections.Add(index);
        // Replaces the preselection completely, so an empty list of choices means accepting the
        // dialog with nothing selected.
        choice->SetSelections(selections);
        // SetSelections() changes only the list control. Without this second transfer,
        // GetSelections() would still return the preselection read above.
        choice->TransferDataFromWindow();
        return wxID_OK;
    };
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// Orphan files

TEST(PmOrphanFiles, OnlyUnusedPayloadsAreOffered)
{
    MaintenanceFixture f;
    // The note refers to doc-0001.txt by its bare name, while the removed file in the next line is
    // registered with its full path; both must keep a file out of the result.
    f.AddNote(f.Root(), "Used", "doc-0001.txt");
    f.project->AddRemovedFile(f.dir.File("doc-0009.txt"));
    const char* files[] = {
        "doc-0001.txt",   // a document's payload
        "DOC-0001.TXT",   // another file on this system: an orphan
        "doc-0009.txt",   // deleted since the last save, still on the disk: reserved
        "pic.prv.jpg",    // an image note's preview
        "session.log",    // an ignored extension
        "Book.qms",       // the project file itself ...
        "Book.qms.bak",   // ... its backup ...
        "Book.qms.tmp",   // ... its old temporary file ...
        ".Book.qms.tmp-a1B2c3", // ... and one a crashed save left
        "Other.qms",      // another project
        "stray.txt",      // an orphan
    };
    for (const char* name : files)
        f.Touch(name);
    // The ignored extension is passed without its dot. The result is sorted with capitals before
    // small letters, so DOC-0001.TXT precedes stray.txt whatever order the files were made in.
    EXPECT_EQ((std::vector<std::string>{ "DOC-0001.TXT", "stray.txt" }),
              MaintenanceStrings(f.project->FindOrphanFiles(wxArrayString(1, "log"))));
    // With nothing to ignore, session.log becomes an orphan like the others, so it was the
    // argument alone that held it back above.
    EXPECT_EQ((std::vector<std::string>{ "DOC-0001.TXT", "session.log", "stray.txt" }),
              MaintenanceStrings(f.project->FindOrphanFiles(wxArrayString())));
}

TEST(PmOrphanFiles, NothingToCleanUpIsSaid)
{
    MaintenanceFixture f;
    f.AddNote(f.Root(), "Used", "doc-0001.txt");
    f.Touch("doc-0001.txt");
    // A preview whose picture is gone does not count as an orphan, so even with this file present
    // there is nothing to offer.
    f.Touch("pic.prv.jpg");
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    // Finding nothing counts as success: the call returns true after one message, with no question
    // and no choice dialog.
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    // Stops the test before GetShown()[0] is read from an empty list.
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("Quill Maintenance", answerer.GetShown()[0].title);
    EXPECT_EQ("There were no files to clean up in Book.", answerer.GetShown()[0].message);
}

// A deleted picture takes its preview with it (the preview is never offered itself), unless a file of the
// same base name stays.
TEST(PmOrphanFiles, ADeletedPictureTakesItsPreviewAlong)
{
    MaintenanceFixture f;
    for (const char* name : {"gone.png", "gone.prv.jpg", "twin.png", "twin.jpg", "twin.prv.jpg"})
        f.Touch(name);
    qmDialogAnswerer answerer;
    // The indices refer to the sorted offer without the previews: gone.png is 0, twin.jpg is 1 and
    // twin.png is 2. Choosing 0 and 2 therefore deletes both png files and leaves twin.jpg.
    answerer.Answer(wxID_YES).Answer(MaintenanceChoose({ 0, 2 }));
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    EXPECT_FALSE(wxFileExists(f.dir.File("gone.png")));
    EXPECT_FALSE(wxFileExists(f.dir.File("gone.prv.jpg")));
    EXPECT_FALSE(wxFileExists(f.dir.File("twin.png")));
    EXPECT_TRUE(wxFileExists(f.dir.File("twin.jpg")));
    EXPECT_TRUE(wxFileExists(f.dir.File("twin.prv.jpg"))) << "twin.jpg still shows it";
}

TEST(PmOrphanFiles, DeletingOnlyWhatIsChosen)
{
    MaintenanceFixture f;
    f.Touch("a.txt");
    f.Touch("b.txt");
    f.Touch("Book.qms");
    qmDialogAnswerer answerer;
    wxArrayInt offered;
    // Yes, then OK without choosing: nothing goes.
    answerer.Answer(wxID_YES).Answer(MaintenanceChoose({}, &offered));
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    // Deleting starts with an empty selection, whereas recovery starts with every file selected,
    // so accepting the dialog unread cannot remove anything.
    EXPECT_TRUE(offered.empty()) << "nothing is preselected for deletion";
    EXPECT_TRUE(wxFileExists(f.dir.File("a.txt")));
    EXPECT_TRUE(wxFileExists(f.dir.File("b.txt")));
    // The message lists the orphans in sorted order with a space after each, including the last,
    // hence the space before the line break. Book.qms is on the disk too but is not listed.
    EXPECT_EQ("Orphan files were found in project Book:\n\na.txt b.txt \n\nDelete these files (Yes), add to project "
              "(No), or do nothing (Cancel)?\nYou will be prompted for which files to delete or add, with a chance "
              "to cancel.",
              answerer.GetShown()[0].message);
    // The shown dialogs accumulate over the whole test: entry 0 is the question, entry 1 the
    // choice that followed it.
    EXPECT_EQ("Project Cleanup", answerer.GetShown()[1].title);

    // Nothing was deleted in the first round, so the offer is again a.txt at 0 and b.txt at 1, and
    // index 1 removes only b.txt.
    answerer.Answer(wxID_YES).Answer(MaintenanceChoose({ 1 }));
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    EXPECT_TRUE(wxFileExists(f.dir.File("a.txt")));
    EXPECT_FALSE(wxFileExists(f.dir.File("b.txt")));
    EXPECT_TRUE(wxFileExists(f.dir.File("Book.qms"))) << "the project file is never offered";

    // Cancel does nothing.
    answerer.Answer(wxID_CANCEL);
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    EXPECT_TRUE(wxFileExists(f.dir.File("a.txt")));
    // No dialog came up beyond those with a prepared answer, so Cancel ends the cleanup without
    // opening the choice dialog.
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST(PmOrphanFiles, RecoveringIntoTheRecoveredFilesFolder)
{
    MaintenanceFixture f;
    pmDocument* deep = f.AddFolder(f.Root(), "Shelf");
    // A folder with the right title but two levels down. Only direct children of the root node may
    // serve as the recovery folder, so a new one has to be created beside "Shelf".
    f.AddFolder(deep, "Recovered Files"); // too deep to be the one
    f.Touch("lost.txt");
    f.Touch("odd.xyz");
    qmDialogAnswerer answerer;
    wxArrayInt offered;
    // Recovery shows three dialogs in this order: the question, answered No to add the files, the
    // choice of files, and the closing message.
    answerer.Answer(wxID_NO).Answer(MaintenanceChoose({ 0, 1 }, &offered)).Answer(wxID_OK);
    // Clears the flag first, because building the tree may have set it; the later check then
    // proves that the recovery itself modified the project.
    f.project->SetModified(false);
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    EXPECT_EQ(2u, offered.size()) << "every file is preselected for recovery";
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ("See the folder 'Recovered Files' for the recovered files.", answerer.GetShown()[2].message);
    EXPECT_TRUE(f.project->IsModified());
    // The root node held only "Shelf" before. The new folder is appended behind it, so it is child
    // 1, and the assertion guards that access.
    ASSERT_EQ(2u, f.Root()->GetChildren().size());
    pmDocument* recovered = f.Root()->GetChildren()[1];
    EXPECT_EQ("Recovered Files", recovered->GetTitle());
    EXPECT_EQ("text-folder-document", recovered->GetTypeName());
    // The unknown kind stays where it is, not in the project.
    EXPECT_EQ((std::vector<std::string>{ "Untitled lost.txt" }), MaintenanceTitles(recovered));
    // A recovered document must be as complete as one made in the usual way: tied to its project,
    // given a creation time and given the type name of its kind.
    pmDocument* note = recovered->GetChildren()[0];
    EXPECT_EQ(f.project.get(), note->GetProject());
    EXPECT_TRUE(note->GetCreated().IsValid());
    EXPECT_EQ("text-document", note->GetTypeName());
    // odd.xyz was chosen for recovery as well, but no template claims its extension. It is passed
    // over and its file is left untouched.
    EXPECT_TRUE(wxFileExists(f.dir.File("odd.xyz")));

    // A second recovery finds the folder again (by title, in any case).
    recovered->SetTitle("RECOVERED files");
    f.Touch("found.txt");
    // Called directly, the recovery takes bare file names relative to the data folder and needs no
    // prepared dialog answers.
    ASSERT_TRUE(f.project->RecoverFiles(wxArrayString(1, "found.txt")));
    // Still "Shelf" and one recovery folder: the changed title was matched and no second folder
    // was made. The folder now holds lost.txt and found.txt.
    EXPECT_EQ(2u, f.Root()->GetChildren().size());
    EXPECT_EQ(2u, recovered->GetChildren().size());
}

TEST(PmOrphanFiles, WithoutAFolderKindTheRootNodeHoldsTheRecoveredFiles)
{
    // With no folder template there is nothing to build "Recovered Files" from. The recovery still
    // succeeds and hangs the note directly under the root node.
    MaintenanceFixture f(MaintenanceTestManager::NoFolders);
    f.Touch("lost.txt");
    ASSERT_TRUE(f.project->RecoverFiles(wxArrayString(1, "lost.txt")));
    EXPECT_EQ((std::vector<std::string>{ "Untitled lost.txt" }), MaintenanceTitles(f.Root()));
}

// A scrapbook's lost picture (its payloads are png, jpg and the like, its kind's default extension none of
// them) comes back as a picture, and the folder the closing message names is there: the tool's own folder
// kind stands in for the text folder it does not have.
TEST(PmOrphanFiles, PicturesComeBackIntoAFolderOfTheToolsOwnKind)
{
    MaintenanceFixture f(MaintenanceTestManager::ScrapbookKinds);
    // Writes a real 6 by 4 picture, since the single byte Touch() writes would not be a readable
    // png. Saving needs the PNG image handler to be registered already.
    ASSERT_TRUE(wxImage(6, 4).SaveFile(f.dir.File("image0007.png"), wxBITMAP_TYPE_PNG));
    f.Touch("lost.txt");
    f.Touch("noextension");
    qmDialogAnswerer answerer;
    // All three files are chosen: in sorted order image0007.png, lost.txt and noextension. The
    // last one has no kind, so only two documents result.
    answerer.Answer(wxID_NO).Answer(MaintenanceChoose({ 0, 1, 2 })).Answer(wxID_OK);
    EXPECT_TRUE(f.project->CleanUpOrphanFiles(nullptr));
    ASSERT_EQ(3u, answerer.GetShownCount());
    EXPECT_EQ("See the folder 'Recovered Files' for the recovered files.", answerer.GetShown()[2].message);
    ASSERT_EQ(1u, f.Root()->GetChildren().size());
    pmDocument* recovered = f.Root()->GetChildren()[0];
    EXPECT_EQ("Recovered Files", recovered->GetTitle());
    // The folder takes the type name of the registered folder kind, not the "text-folder-document"
    // that the default kinds give.
    EXPECT_EQ("html-folder-document", recovered->GetTypeName());
    EXPECT_EQ((std::vector<std::string>{ "Untitled image0007.png", "Untitled lost.txt" }), MaintenanceTitles(recovered));
    EXPECT_EQ("image-document", recovered->GetChildren()[0]->GetTypeName());
    EXPECT_TRUE(wxFileExists(f.dir.File("noextension")));
}

TEST(PmOrphanFiles, TheFrameCommandReachesTheProject)
{
    MaintenanceFixture f;
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    // Enters through the project services with the project as an argument; it must end in the same
    // message as calling the project directly.
    EXPECT_TRUE(pmGetProjectServices()->CleanUpOrphanFiles(f.project.get(), nullptr));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("There were no files to clean up in Book.", answerer.GetShown()[0].message);
}

// ---------------------------------------------------------------------------------------------------
// HTML export

namespace
{
// Ends every line with CR LF, as the exported pages do, the last line included. An empty string in
// the list gives a blank line.
std::string MaintenanceLines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// The head shared by index.htm, toolbar.htm and front.htm. The project title "Tom & <Jerry>"
// appears in it with its markup characters escaped.
const char* const MaintenanceHead[] = {
    "<HTML>",
    "<HEAD>",
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">",
    "<TITLE>Tom &amp; &lt;Jerry&gt;</TITLE></HEAD>",
};

std::string MaintenanceHeadText()
{
    std::string text;
    for (const char* line : MaintenanceHead)
        text += std::string(line) + "\r\n";
    return text;
}
} // namespace

TEST(PmProjectExport, WritesTheSiteWithOnePagePerDocument)
{
    MaintenanceFixture f;
    f.project->SetTitle("Tom & <Jerry>");
    // Pages are numbered down the tree with a parent before its children: the folder gets
    // note0001, the note inside it note0002, and the second note of the root node note0003.
    pmDocument* folder = f.AddFolder(f.Root(), "Folder");
    pmDocument* inner = f.AddNote(folder, "Inner \"quoted\"", "doc-0001.txt");
    f.AddNote(f.Root(), "A <b> note", "doc-0002.txt");
    // The icon names are asked of the documents, so the expected toolbar follows whatever icon
    // each kind uses.
    const std::string folderIcon = folder->GetHtmlIconFileName().utf8_string();
    const std::string noteIcon = inner->GetHtmlIconFileName().utf8_string();
    // This folder does not exist yet; the export has to create it.
    const wxString out = f.dir.File("site");
    // Must exist before the export, which opens the finished index: the launcher records that
    // request so the test can check it.
    qmRecordingDesktopLauncher launcher;
    f.project->SetModified(false);
    ASSERT_TRUE(f.project->ExportHtmlToFolder(out));
    EXPECT_EQ(out, f.project->GetHtmlPath());
    EXPECT_TRUE(f.project->IsModified()) << "the chosen folder is stored in the project";

    EXPECT_EQ(MaintenanceHeadText() + MaintenanceLines({
                                          "<FRAMESET COLS=\"300,*\">",
                                          "<FRAME SRC=\"toolbar.htm\" NAME=\"toolbar\">",
                                          "<FRAME SRC=\"front.htm\" NAME=\"mainwindow\">",
                                          "</FRAMESET>",
                                          "<NOFRAMES>",
                                          "<BODY>",
                                          "Sorry, you need a browser that supports frames.<P>",
                                          "Please click <a href=\"toolbar.htm\">here</a> to view the project index.",
                                          "</BODY>",
                                          "</NOFRAMES>",
                                          "</HTML>",
                                      }),
              qmReadFileBytes(out + "/index.htm"));

    // Joins the pieces of a link: it begins with the quote that closes the href value and ends
    // with the quote that opens the TITLE value, so the page name goes before it and the escaped
    // title after it.
    const std::string linkStyle = "\" target=\"mainwindow\" style=\"text-decoration:none;\" TITLE=\"";
    // The whole toolbar is compared byte for byte. A document's children sit in a nested dl pair
    // after its own link. Quotes are escaped inside the TITLE attribute but stay plain in the
    // visible link text, while angle brackets are escaped in both.
    EXPECT_EQ(MaintenanceHeadText() +
                  MaintenanceLines({
                      "<BODY BACKGROUND=\"tbbkgrnd.gif\" LINK=\"#000000\" VLINK=\"#000000\" ALINK=\"#000000\">",
                      "<TABLE>",
                      "<FONT FACE=\"Arial, Lucida Sans, Helvetica\" SIZE=+1>",
                      "<B><A HREF=\"front.htm\" TARGET=\"mainwindow\" STYLE=\"text-decoration:none;\"><img "
                      "src=\"project.gif\" border=0> Tom &amp; &lt;Jerry&gt;</A></B>",
                      "<HR NOSHADE COLOR=\"#000000\">",
                      "</FONT>",
                      "<TR>",
                      "<TD NOWRAP>",
                      "<FONT FACE=\"Arial, Lucida Sans, Helvetica\" SIZE=-2>",
                      "<dl>",
                  }) +
                  "<a href=\"note0001.htm" + linkStyle + "Folder\"><img src=\"" + folderIcon + "\" border=0> Folder</a><BR>\r\n" +
                  "<dl>\r\n" + "<a href=\"note0002.htm" + linkStyle +
                  "Inner &quot;quoted&quot;\"><img src=\"" + noteIcon + "\" border=0> Inner \"quoted\"</a><BR>\r\n" +
                  "</dl>\r\n" + "<a href=\"note0003.htm" + linkStyle +
                  "A &lt;b&gt; note\"><img src=\"" + noteIcon + "\" border=0> A &lt;b&gt; note</a><BR>\r\n" +
                  MaintenanceLines({ "</dl>", "</FONT>", "</TD>", "</TR>", "</TABLE>", "</BODY>", "</HTML>" }),
              qmReadFileBytes(out + "/toolbar.htm"));

    const std::string front = qmReadFileBytes(out + "/front.htm");
    // The front page contains the time of the export, so it is checked in parts. A find position
    // of 0 means that the page starts with this text.
    EXPECT_EQ(0u, front.find(MaintenanceHeadText() + MaintenanceLines({
                                                         "<BODY>",
                                                         "<FONT FACE=\"Arial, Lucida Sans, Helvetica\">",
                                                         "<IMG SRC=\"logo.jpg\" ALIGN=RIGHT>",
                                                         "<H3>Tom &amp; &lt;Jerry&gt;</H3>",
                                                         "",
                                                     }) +
                             "Generated by Quill, "));
    const size_t generated = front.find("Generated by Quill, ");
    ASSERT_NE(std::string::npos, generated);
    const size_t dateEnd = front.find("<p>\r\n", generated);
    // The 20 is the length of "Generated by Quill, ", so the difference is the number of
    // characters between that text and the following paragraph tag.
    EXPECT_EQ(24u, dateEnd - generated - 20) << "the 24-character date form";
    EXPECT_NE(std::string::npos,
              front.find("<a href=\"https://example.org/quill\" target=_new>https://example.org/quill</a><P>\r\n\r\n"
                         "</FONT></BODY></HTML>\r\n"));

    const std::string page2 = qmReadFileBytes(out + "/note0002.htm");
    EXPECT_NE(std::string::npos, page2.find("<TITLE>Inner \"quoted\"</TITLE>"));
    // Looks only for the words before the quotation mark, so the check does not depend on how the
    // quotes in the text are written.
    EXPECT_NE(std::string::npos, page2.find("Text of Inner"));
    EXPECT_TRUE(wxFileExists(out + "/note0003.htm"));
    EXPECT_FALSE(wxFileExists(out + "/note0004.htm")) << "no page for the project's root node";
    // The last page is that of the last document in tree order, not the index or the front page,
    // although those belong to the export as well.
    EXPECT_EQ(out + "/note0003.htm", f.project->GetLastHtmlPage());
    ASSERT_EQ(1u, launcher.GetRequests().size());
    EXPECT_EQ(out + "/index.htm", launcher.GetRequests()[0].args[0]);

    // A second export numbers from note0001 again.
    f.project->GetRootNode()->RemoveChild(folder);
    // Removing the folder took its inner note out of the tree too. "A <b> note" is now the only
    // document, so its page moves from note0003 to note0001.
    ASSERT_TRUE(f.project->ExportHtmlToFolder(out));
    EXPECT_EQ(out + "/note0001.htm", f.project->GetLastHtmlPage());
    // RemoveChild() detached the folder, so the tree no longer disposes of it. The test deletes it
    // while the project it refers to still exists.
    folder->Delete(0);
}

TEST(PmProjectExport, AnEmptyProjectHasOnlyTheProjectLine)
{
    MaintenanceFixture f;
    qmRecordingDesktopLauncher launcher;
    ASSERT_TRUE(f.project->ExportHtmlToFolder(f.dir.File("empty")));
    const std::string toolbar = qmReadFileBytes(f.dir.File("empty/toolbar.htm"));
    // The search is case-sensitive: document links are written in small letters, while the
    // project's own line uses "<A HREF" and is not found here.
    EXPECT_EQ(std::string::npos, toolbar.find("<a href"));
    EXPECT_EQ(std::string::npos, toolbar.find("<dl>"));
    EXPECT_FALSE(wxFileExists(f.dir.File("empty/note0001.htm")));
}

TEST(PmProjectExport, FailuresAreReported)
{
    MaintenanceFixture f;
    f.AddNote(f.Root(), "Note", "doc-0001.txt");
    // Records requests so that the end of the test can show that neither failed export went on to
    // open its index.
    qmRecordingDesktopLauncher launcher;
    qmDialogAnswerer answerer;
    // A folder below a plain file cannot be made.
    f.Touch("plain");
    // "plain" is a file, so no folder can be created at plain/site. The failure is reported in one
    // message that needs only OK.
    answerer.Answer(wxID_OK);
    EXPECT_FALSE(f.project->ExportHtmlToFolder(f.dir.File("plain/site")));
    ASSERT_EQ(1u, answerer.GetShownCount());
    EXPECT_EQ("HTML Export Problem", answerer.GetShown()[0].title);
    EXPECT_EQ("Sorry, could not create this folder.", answerer.GetShown()[0].message);

    // A page that cannot be written asks to try again; giving up fails the export.
    const wxString out = f.dir.File("site");
    // A folder occupying the page's name makes writing that page fail, without relying on file
    // permissions. The full mode creates the missing parent "site" along with it.
    ASSERT_TRUE(wxFileName::Mkdir(out + "/note0001.htm", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // No declines another attempt. The export then returns false, and the message must name the
    // page that could not be written.
    answerer.Answer(wxID_NO);
    EXPECT_FALSE(f.project->ExportHtmlToFolder(out));
    ASSERT_EQ(2u, answerer.GetShownCount());
    EXPECT_NE(wxNOT_FOUND, answerer.GetShown()[1].message.Find("note0001.htm"));
    EXPECT_TRUE(launcher.GetRequests().empty()) << "nothing was opened";
}

// ---------------------------------------------------------------------------------------------------
// The configuration validator

namespace
{
struct ValidatorFixture
{
    ValidatorFixture()
        : config(wxEmptyString, wxEmptyString, dir.File("settings.cnf"), wxEmptyString, wxCONFIG_USE_LOCAL_FILE),
          dialog(new wxDialog(nullptr, wxID_ANY, "Settings"))
    {
    }
    // A dialog is a top-level window and is disposed of with Destroy() instead of delete; the
    // controls created as its children go with it.
    ~ValidatorFixture() { dialog->Destroy(); }
    // SetValidator() keeps a clone, so the temporary may end with the statement. The clone points
    // to the fixture's config, which must stay alive for as long as transfers run. Returning the
    // control in its own type lets creation and binding be one expression.
    template <typename Control> Control* Bind(Control* control, const wxString& key, int kind, int radioValue = 0)
    {
        control->SetValidator(wxConfigValidator(key, kind, radioValue, &config));
        return control;
    }
    // Asks the control's own validator, so the result belongs to that control alone; a transfer on
    // the dialog goes through all its children.
    bool ToWindow(wxWindow* control) { return control->GetValidator()->TransferToWindow(); }
    bool FromWindow(wxWindow* control) { return control->GetValidator()->TransferFromWindow(); }

    // Declared first because config takes its path from it. It also outlives config, whose
    // destructor writes unsaved entries into a file in this folder.
    qmTempDir dir;
    wxFileConfig config;
    wxDialog* dialog;
};
} // namespace

TEST(WxConfigValidator, RadioButtonsOnOneKey)
{
    ValidatorFixture f;
    wxRadioButton* buttons[3];
    // Only the first button carries wxRB_GROUP, which puts all three into one group. They share
    // one key, and each validator gets its own index as the value it stands for.
    for (int i = 0; i < 3; ++i)
        buttons[i] = f.Bind(new wxRadioButton(f.dialog, wxID_ANY, wxString::Format("R%d", i), wxDefaultPosition,
                                              wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                            "View/Mode", wxCONFIG_VALIDATOR_RADIO_VALUE, i);
    f.config.Write("View/Mode", 1L);
    // Each button compares the stored number with its own value: with 1 stored, button 1 is set
    // and the other two are cleared.
    ASSERT_TRUE(f.dialog->TransferDataToWindow());
    EXPECT_FALSE(buttons[0]->GetValue());
    EXPECT_TRUE(buttons[1]->GetValue());
    EXPECT_FALSE(buttons[2]->GetValue());
    buttons[2]->SetValue(true);
    // Button 2 is set, which clears the others in the group. All three validators run on the same
    // key, but only the set one stores its value, so the entry becomes 2.
    ASSERT_TRUE(f.dialog->TransferDataFromWindow());
    EXPECT_EQ(2L, f.config.ReadLong("View/Mode", -1));
    // An unset button writes nothing.
    f.config.Write("View/Mode", 7L);
    // The transfer counts as successful although nothing is stored. If an unset button wrote
    // something, it would overwrite what the set button of its group had stored.
    ASSERT_TRUE(f.FromWindow(buttons[0]));
    EXPECT_EQ(7L, f.config.ReadLong("View/Mode", -1));
}

TEST(WxConfigValidator, ControlAndKindPairs)
{
    ValidatorFixture f;
    wxDialog* d = f.dialog;
    const wxString items[] = { "red", "green", "blue" };
    auto* check = f.Bind(new wxCheckBox(d, wxID_ANY, "c"), "A/Check", wxCONFIG_VALIDATOR_YES_NO);
    auto* gauge = f.Bind(new wxGauge(d, wxID_ANY, 100), "A/Gauge", wxCONFIG_VALIDATOR_INTEGER);
    auto* radioBox = f.Bind(new wxRadioBox(d, wxID_ANY, "r", wxDefaultPosition, wxDefaultSize, 3, items), "A/Radio",
                            wxCONFIG_VALIDATOR_INTEGER);
    auto* spin = f.Bind(new wxSpinCtrl(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 50),
                        "A/Spin", wxCONFIG_VALIDATOR_INTEGER);
    auto* slider = f.Bind(new wxSlider(d, wxID_ANY, 0, 0, 100), "A/Slider", wxCONFIG_VALIDATOR_INTEGER);
    auto* button = f.Bind(new wxButton(d, wxID_ANY, "b"), "A/Button", wxCONFIG_VALIDATOR_TEXT);
    // The same kind of control is bound twice: as an integer it exchanges the index of the
    // selected item, as text the item's words. The choice controls below do the same.
    auto* comboIndex = f.Bind(new wxComboBox(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 3, items),
                              "A/ComboIndex", wxCONFIG_VALIDATOR_INTEGER);
    auto* comboText = f.Bind(new wxComboBox(d, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 3, items),
                             "A/ComboText", wxCONFIG_VALIDATOR_TEXT);
    auto* choiceIndex = f.Bind(new wxChoice(d, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, items), "A/ChoiceIndex",
                               wxCONFIG_VALIDATOR_INTEGER);
    auto* choiceText = f.Bind(new wxChoice(d, wxID_ANY, wxDefaultPosition, wxDefaultSize, 3, items), "A/ChoiceText",
                              wxCONFIG_VALIDATOR_TEXT);
    auto* label = f.Bind(new wxStaticText(d, wxID_ANY, "l"), "A/Label", wxCONFIG_VALIDATOR_TEXT);
    auto* text = f.Bind(new wxTextCtrl(d, wxID_ANY), "A/Text", wxCONFIG_VALIDATOR_TEXT);
    auto* number = f.Bind(new wxTextCtrl(d, wxID_ANY), "A/Number", wxCONFIG_VALIDATOR_INTEGER);

    // Missing keys: unset, 0 and empty.
    check->SetValue(true);
    // Puts old content into the controls, so that the empty values expected below can only come
    // from the transfer.
    text->SetValue("old");
    // A missing entry is not a failure; the controls receive the default of their kind.
    ASSERT_TRUE(d->TransferDataToWindow());
    EXPECT_FALSE(check->GetValue());
    EXPECT_EQ("", text->GetValue());
    EXPECT_EQ("0", number->GetValue());
    EXPECT_EQ(0, spin->GetValue());

    f.config.Write("A/Check", true);
    f.config.Write("A/Gauge", 40L);
    f.config.Write("A/Radio", 2L);
    f.config.Write("A/Spin", 12L);
    f.config.Write("A/Slider", 33L);
    f.config.Write("A/Button", "Press");
    f.config.Write("A/ComboIndex", 1L);
    f.config.Write("A/ComboText", "purple");
    f.config.Write("A/ChoiceIndex", 9L); // stale: no such item
    f.config.Write("A/ChoiceText", "purple");
    f.config.Write("A/Label", "Shown");
    f.config.Write("A/Text", "Words");
    f.config.Write("A/Number", 77L);
    // Selects items that differ from the stored values, so that a selection left alone can be told
    // from one that was changed or cleared.
    choiceIndex->SetSelection(2);
    choiceText->SetSelection(1);
    // The transfer succeeds as a whole even though index 9 and the text "purple" fit no item of
    // the two choice controls.
    ASSERT_TRUE(d->TransferDataToWindow());
    EXPECT_TRUE(check->GetValue());
    EXPECT_EQ(40, gauge->GetValue());
    EXPECT_EQ(2, radioBox->GetSelection());
    EXPECT_EQ(12, spin->GetValue());
    EXPECT_EQ(33, slider->GetValue());
    EXPECT_EQ("Press", button->GetLabel());
    EXPECT_EQ(1, comboIndex->GetSelection());
    EXPECT_EQ("purple", comboText->GetValue()) << "a text that is no item becomes the edit text";
    EXPECT_EQ(2, choiceIndex->GetSelection()) << "a stale index leaves the selection";
    EXPECT_EQ(1, choiceText->GetSelection()) << "an unknown text leaves the selection";
    EXPECT_EQ("Shown", label->GetLabel());
    EXPECT_EQ("Words", text->GetValue());
    EXPECT_EQ("77", number->GetValue());

    const struct
    {
        const char* typed;
        long stored;
    } numbers[] = { { "12abc", 12 }, { "abc", 0 }, { "-4", -4 } };
    // An integer entry takes the leading number of the typed text: "12abc" gives 12, and "abc",
    // which has none, gives 0. The fallback -99 is none of the expected values, so a missing entry
    // would show.
    for (const auto& c : numbers)
    {
        number->SetValue(c.typed);
        ASSERT_TRUE(f.FromWindow(number));
        EXPECT_EQ(c.stored, f.config.ReadLong("A/Number", -99)) << c.typed;
    }
    check->SetValue(false);
    comboText->SetValue("teal");
    slider->SetValue(5);
    // Stores every bound control, not just those changed above. The two choices therefore
    // overwrite the stale entries: index 9 becomes 2, and "purple" becomes "green", the item at
    // index 1.
    ASSERT_TRUE(d->TransferDataFromWindow());
    // The default is the opposite of the expected value, so the check fails if the entry was not
    // written.
    EXPECT_FALSE(f.config.ReadBool("A/Check", true));
    EXPECT_EQ("teal", f.config.Read("A/ComboText", ""));
    EXPECT_EQ("green", f.config.Read("A/ChoiceText", "")) << "the selected item's text";
    EXPECT_EQ(5L, f.config.ReadLong("A/Slider", -1));
    EXPECT_EQ(2L, f.config.ReadLong("A/ChoiceIndex", -1));
}

TEST(WxConfigValidator, UnsupportedPairsTransferNothing)
{
    ValidatorFixture f;
    auto* gauge = f.Bind(new wxGauge(f.dialog, wxID_ANY, 100), "B/Gauge", wxCONFIG_VALIDATOR_TEXT);
    // Unlike the gauge, this control has a usable kind; here it is the kind value 4 that the
    // validator turns down. The panel below is refused because of its class.
    auto* check = f.Bind(new wxCheckBox(f.dialog, wxID_ANY, "c"), "B/Check", 4);
    auto* panel = f.Bind(new wxPanel(f.dialog), "B/Panel", wxCONFIG_VALIDATOR_INTEGER);
    // The common pointer type is spelled out because the three controls have different classes.
    // Each is asked separately so that every refusal is seen.
    for (wxWindow* control : std::initializer_list<wxWindow*>{ gauge, check, panel })
    {
        EXPECT_FALSE(f.ToWindow(control));
        EXPECT_FALSE(f.FromWindow(control));
    }
    // A refused transfer leaves no trace in the configuration, not even an empty entry.
    EXPECT_FALSE(f.config.HasEntry("B/Gauge"));
    // Copying must carry over key, kind and the same config pointer, because a control works with
    // a clone of the validator it was given.
    wxConfigValidator copy(*static_cast<wxConfigValidator*>(gauge->GetValidator()));
    EXPECT_EQ("B/Gauge", copy.GetKey());
    EXPECT_EQ(wxCONFIG_VALIDATOR_TEXT, copy.GetKind());
    EXPECT_EQ(&f.config, copy.GetConfig());
    // Validation accepts even without a parent window, so it never stops a dialog from closing.
    EXPECT_TRUE(copy.Validate(nullptr));
    // Init() puts the copy back to the unbound state, with an empty key and no configuration.
    copy.Init();
    EXPECT_EQ("", copy.GetKey());
    EXPECT_EQ(nullptr, copy.GetConfig());
}
