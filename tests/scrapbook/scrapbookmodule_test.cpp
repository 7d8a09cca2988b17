/*
 * Checks what the scrapbook module does around the scraps themselves: the document kinds it
 * registers, the values and style sheet it stores in a project file, the data folder beside that
 * file, auto-save, the list of open projects and the files the clean-up may offer. Tests that need
 * a scrapbook work in a ScrapbookTestWorld, which holds the manager, the module and a temporary
 * folder. Where stored state matters they save, discard the open projects and open the file again,
 * so that nothing can come from memory. Saves are made to fail by a plain file in a folder's place
 * or by a module that refuses the write, and a dialog answerer made beforehand gathers the
 * messages.
 */
#include "scrapbooktestsupport.h"
#include "collage/collagedoc.h"
#include "projects/imagenote.h"

#include "projects/folderdocument.h"
#include "projects/module.h"
#include "projects/projectroots.h"
#include "richtext/defaultstylesheet.h"
#include "scrapbook/shortcutscrap.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/variant.h>

namespace
{
// Gives the names of a sheet's paragraph, character and list styles as one sorted array, so that
// two sheets can be compared whatever the order of their styles. The prefixes keep a paragraph
// style and a character style of the same name apart. Equal arrays speak for the names only; the
// attributes of a style need a check of their own.
wxArrayString ScrapbookSheetStyleNames(wxRichTextStyleSheet& sheet)
{
    wxArrayString names;
    for (size_t i = 0; i < sheet.GetParagraphStyleCount(); ++i)
        names.Add(wxT("p:") + sheet.GetParagraphStyle(i)->GetName());
    for (size_t i = 0; i < sheet.GetCharacterStyleCount(); ++i)
        names.Add(wxT("c:") + sheet.GetCharacterStyle(i)->GetName());
    for (size_t i = 0; i < sheet.GetListStyleCount(); ++i)
        names.Add(wxT("l:") + sheet.GetListStyle(i)->GetName());
    names.Sort();
    return names;
}

// The list is untyped, so the cast relies on every entry being a wxVariant. A missing name and an
// empty value both give an empty string, and a caller that has to tell them apart cannot do so
// here.
wxString ScrapbookHeaderValue(const wxList& values, const wxString& name)
{
    for (wxObject* object : values)
    {
        auto* value = static_cast<wxVariant*>(object);
        if (value->GetName() == name)
            return value->GetString();
    }
    return wxString();
}

// Binary mode and an explicit length put the bytes on disk as they are. The ASSERTs end only this
// function, so a test goes on after a failed write, marked as failed.
void ScrapbookWriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(bytes.size(), file.Write(bytes.data(), bytes.size()));
}
} // namespace

// The table is compared by position, so it fixes the order in which the kinds are registered as
// well as their extensions and whether they are offered for new scraps.
TEST(ScrapbookModule, RegistersTheScrapKindsInTheirOrder)
{
    ScrapbookTestWorld world;
    struct Row
    {
        const char* type;
        const char* extension;
        bool offered;
    };
    const Row expected[] = {{"data-document", "", false},         {"url-document", "url", true},
                            {"text-document", "txt", true},       {"image-document", "dim", true},
                            {"shortcut-document", "txt", true},   {"collage-document", "clg", true},
                            {"root-document", "", false},         {"project-root-document", "", false},
                            {"html-folder-document", "", true}};
    const wxList& templates = world.m_manager.GetTemplates();
    // Compared before the loop, because index runs along with the templates and would leave the
    // table if there were more of them than rows.
    ASSERT_EQ(WXSIZEOF(expected), templates.GetCount());
    size_t index = 0;
    for (wxObject* object : templates)
    {
        auto* docTemplate = static_cast<pmDocumentTemplate*>(object);
        SCOPED_TRACE(expected[index].type);
        EXPECT_EQ(expected[index].type, docTemplate->GetTypeName());
        EXPECT_EQ(expected[index].extension, docTemplate->GetDefaultExtension());
        EXPECT_EQ(expected[index].offered, docTemplate->IsOfferedForNew());
        ++index;
    }
    EXPECT_EQ("Data document", static_cast<pmDocumentTemplate*>(templates.GetFirst()->GetData())->GetDescription(0));
    EXPECT_EQ(world.m_module, qmModule::Get());
}

TEST(ScrapbookModule, ArchiveReferencesInPageTemplatesBecomeAbsolute)
{
    const wxString url = wxT("file:///opt/quillmere/en_GB/quillmere.bin");
    // The archive's name right after a quote gives way to the whole address, and the rest from
    // "#zip:" on stays as it is. Both references in the line are rewritten, not just the first.
    EXPECT_EQ("<img src=\"file:///opt/quillmere/en_GB/quillmere.bin#zip:a.png\"><a href=\"file:///opt/quillmere/en_GB/"
              "quillmere.bin#zip:b.htm\">",
              qmRewriteArchiveReferences("<img src=\"quillmere.bin#zip:a.png\"><a href=\"quillmere.bin#zip:b.htm\">", url));
    // Without a quote right before it the name is text, not a reference; a page without any is unchanged.
    EXPECT_EQ("see quillmere.bin", qmRewriteArchiveReferences("see quillmere.bin", url));
    EXPECT_EQ("<p>$DOCNAME$</p>", qmRewriteArchiveReferences("<p>$DOCNAME$</p>", url));
}

// The values are first written to a list, where the text of the style sheet can be looked at, and
// then go through a whole save, discard and reopen.
TEST(ScrapbookModule, HeaderValuesRoundTripWithTheStyleSheet)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, project);
    qmModuleClientData* data = world.m_module->GetProjectClientData(project);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("Ann", data->GetUserName());
    EXPECT_EQ("Notes", data->GetCopyright());
    auto* quote = new wxRichTextParagraphStyleDefinition(wxT("Quotation"));
    // The comparison of names would not notice a lost attribute, so this style carries one to look
    // for: 120 tenths of a millimetre, that is 12 mm.
    quote->GetStyle().SetLeftIndent(120);
    // The sheet owns the definition from here on.
    data->GetStyleSheet()->AddParagraphStyle(quote);
    const wxArrayString styles = ScrapbookSheetStyleNames(*data->GetStyleSheet());

    wxList values;
    // A wxList does not delete its objects unless told to, and the variants put into it by the
    // module have no other owner here.
    values.DeleteContents(true);
    ASSERT_TRUE(world.m_module->WriteProjectAttributes(project, values));
    const wxString hex = ScrapbookHeaderValue(values, wxT("style_sheet"));
    ASSERT_FALSE(hex.empty());
    // Two digits stand for one byte, so the length is even, and npos from the next search means
    // that nothing but digits and capital A to F was found.
    EXPECT_EQ(0u, hex.length() % 2);
    EXPECT_EQ(wxString::npos, hex.find_first_not_of(wxT("0123456789ABCDEF")));

    // The whole project file: a scrapbook opened from it has the same values and styles.
    ASSERT_TRUE(project->Save());
    const wxString path = project->GetFilename();
    world.DiscardAll();
    pmProject* reopened = world.m_manager.OpenProject(path, true);
    ASSERT_NE(nullptr, reopened);
    qmModuleClientData* read = world.m_module->GetProjectClientData(reopened);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ("Ann", read->GetUserName());
    EXPECT_EQ("Notes", read->GetCopyright());
    EXPECT_EQ(styles, ScrapbookSheetStyleNames(*read->GetStyleSheet()));
    wxRichTextParagraphStyleDefinition* readQuote = read->GetStyleSheet()->FindParagraphStyle(wxT("Quotation"));
    ASSERT_NE(nullptr, readQuote);
    EXPECT_EQ(120, readQuote->GetStyle().GetLeftIndent());
    // No folder was chosen for pictures, so after reading the place for them is the root node.
    EXPECT_EQ(reopened->GetRootNode(), read->GetDefaultImageParent());
}

// The result of ReadProjectAttribute tells whether the module knows the attribute, not whether its
// value could be used. A damaged style sheet therefore still returns true and leaves the sheet as
// it was, while a name the module does not know returns false.
TEST(ScrapbookModule, ADamagedOrEmptyStyleSheetValueKeepsTheSheet)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, project);
    qmModuleClientData* data = world.m_module->GetProjectClientData(project);
    // A style of the test's own makes the sheet differ from a new one, so a sheet that was reset
    // instead of kept would show in the names.
    data->GetStyleSheet()->AddCharacterStyle(new wxRichTextCharacterStyleDefinition(wxT("Marked")));
    const wxArrayString before = ScrapbookSheetStyleNames(*data->GetStyleSheet());
    wxString whole;
    ASSERT_TRUE(qmEncodeStyleSheetHex(*data->GetStyleSheet(), whole));

    const wxString damaged[] = {
        wxEmptyString,                         // nothing to read: the sheet stays
        wxT("ZZ") + whole.Mid(2),              // not hexadecimal
        whole.Left(whole.length() / 2),        // the block breaks off
        wxT("00"),                             // too short for any block
    };
    for (const wxString& text : damaged)
    {
        SCOPED_TRACE(text.Left(16));
        wxVariant value(text, wxT("style_sheet"));
        EXPECT_TRUE(world.m_module->ReadProjectAttribute(project, value));
        EXPECT_EQ(before, ScrapbookSheetStyleNames(*data->GetStyleSheet()));
    }
    // One character left over at the end is ignored.
    wxVariant trailing(whole + wxT("F"), wxT("style_sheet"));
    // The encoded sheet has two digits for each byte, so the added F is half a byte without a
    // partner, and all the bytes of the sheet stand before it.
    EXPECT_TRUE(world.m_module->ReadProjectAttribute(project, trailing));
    EXPECT_EQ(before, ScrapbookSheetStyleNames(*data->GetStyleSheet()));

    wxVariant unknown(wxT("x"), wxT("colour_scheme"));
    EXPECT_FALSE(world.m_module->ReadProjectAttribute(project, unknown));
    wxVariant name(wxT("Bea"), wxT("user_name"));
    EXPECT_TRUE(world.m_module->ReadProjectAttribute(project, name));
    EXPECT_EQ("Bea", data->GetUserName());
}

TEST(ScrapbookModule, APlainFileWhereTheDataFolderGoesStopsTheSave)
{
    ScrapbookTestWorld world;
    world.m_manager.WriteBool(wxT("General/ViewMultipleProjects"), true);
    pmProject* project = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, project);
    // The data folder is named after the project file, with .dat for .qms, so saving as My.qms
    // needs a folder where this file now stands.
    ScrapbookWriteFile(world.m_dir.File(wxT("My.dat")), "not a folder");

    qmDialogAnswerer answers;
    answers.Answer(wxID_OK);
    EXPECT_FALSE(project->SaveProjectFile(world.m_dir.File(wxT("My.qms")), false, true));
    ASSERT_EQ(1u, answers.GetShownCount());
    EXPECT_EQ("Project Save Problem", answers.GetShown()[0].title);
    EXPECT_EQ(wxString::Format("Sorry, could not create data folder %s.", world.m_dir.File(wxT("My.dat"))),
              answers.GetShown()[0].message);
    // The project file must not be there either, or a scrapbook would stand at the new place
    // without a folder for its scraps.
    EXPECT_FALSE(wxFileExists(world.m_dir.File(wxT("My.qms"))));

    // Another name gets its data folder made.
    EXPECT_TRUE(project->SaveProjectFile(world.m_dir.File(wxT("Other.qms")), false, true));
    EXPECT_TRUE(wxDirExists(world.m_dir.File(wxT("Other.dat"))));
}

namespace
{
// Refuses the scrapbook file's own write at one path, as a full disk or a lost folder would: the modules'
// look at the new place before anything changes passes, the save itself fails.
class ScrapbookRefusedWrite : public pmModule
{
public:
    // The refusal lasts from here to the destructor, so the object belongs in the same block as
    // the save it is meant to stop.
    explicit ScrapbookRefusedWrite(const wxString& path) : m_path(path) { pmModule::AddModule(this); }
    ~ScrapbookRefusedWrite() override { pmModule::RemoveModule(this); }
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    // Another path passes at once and is not counted, as the right side is then not evaluated. For
    // m_path the first question finds m_looks at 0, passes and makes it 1; the second finds 1 and
    // is refused, as is each later one.
    bool OnProjectSaving(pmProject*, const wxString& path) override { return path != m_path || m_looks++ == 0; }

private:
    wxString m_path;
    int m_looks = 0;
};

// A due auto-save check at the idle time of a question the Save As asks (the question is answered with
// the answer given).
std::function<int(wxDialog*)> ScrapbookAutoSaveWhileAsked(ScrapbookTestWorld& world, int answer)
{
    // The world is held by reference and has to outlive the returned function; the answer is
    // copied. The six minutes pass on the test world's clock, so nobody waits for them.
    return [&world, answer](wxDialog*) {
        world.Advance(std::chrono::minutes(6));
        world.m_module->AutoSaveIfDue();
        return answer;
    };
}
} // namespace

// Save As to a place where the scrapbook cannot go says why once, and the scrapbook keeps its name, its
// files and its words; no auto-save runs under a name it never got. A Save As that succeeds takes the words
// typed along to the new data folder.
TEST(ScrapbookModule, AFailedSaveAsChangesNothingAndSaysWhyOnce)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, project);
    const wxString ideas = project->GetFilename();
    qmRichTextScrap* scrap = world.AddTextScrap(project->GetRootNode(), wxT("Lights"), wxT("saved words"));
    ASSERT_NE(nullptr, scrap);
    // The new words are set and marked as modified but not saved, so at this point the payload
    // still has the old ones.
    ASSERT_TRUE(scrap->Load());
    scrap->SetText(wxT("typed words"));
    scrap->Modify(true);
    project->SetModified(true);
    const wxString payload = scrap->GetFullPath();
    // Used after both failures: there is no copy named after My.qms, no folder for one and no
    // setting that speaks of one, although an auto-save was due while the messages were up.
    const auto noCopies = [&world] {
        EXPECT_FALSE(wxFileExists(world.m_dir.File(wxT("My-autosave.qms"))));
        EXPECT_FALSE(wxDirExists(world.m_dir.File(wxT("My-autosave.dat"))));
        EXPECT_EQ("", world.m_manager.GetStringSetting(wxT("Files/AutoSaveFileForScrapbook"), wxEmptyString));
    };

    {
        SCOPED_TRACE("the data folder's place holds a plain file");
        ScrapbookWriteFile(world.m_dir.File(wxT("My.dat")), "not a folder");
        qmDialogAnswerer answers;
        // The auto-save check runs inside the Save As, while its message waits for an answer. That
        // is the moment at which a copy could be made under the new name.
        answers.Answer(ScrapbookAutoSaveWhileAsked(world, wxID_OK));
        EXPECT_FALSE(project->SaveAsTo(world.m_dir.File(wxT("My.qms"))));
        ASSERT_EQ(1u, answers.GetShownCount());
        EXPECT_EQ("Project Save Problem", answers.GetShown()[0].title);
        EXPECT_EQ(wxString::Format("Sorry, could not create data folder %s.", world.m_dir.File(wxT("My.dat"))),
                  answers.GetShown()[0].message);
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        EXPECT_FALSE(wxFileExists(world.m_dir.File(wxT("My.qms"))));
        // Out of the way again, so that the next block gets past the data folder and fails at the
        // project file.
        wxRemoveFile(world.m_dir.File(wxT("My.dat")));
    }
    {
        SCOPED_TRACE("the scrapbook's file cannot be written there");
        ScrapbookRefusedWrite refused(world.m_dir.File(wxT("My.qms")));
        qmDialogAnswerer answers;
        // Two dialogs are expected in this order: the question titled "Saving Problem", during
        // which the auto-save check runs and which is cancelled, then the message that the
        // scrapbook could not be saved there, closed with OK.
        answers.Answer(ScrapbookAutoSaveWhileAsked(world, wxID_CANCEL)).Answer(wxID_OK);
        EXPECT_FALSE(project->SaveAsTo(world.m_dir.File(wxT("My.qms"))));
        ASSERT_EQ(2u, answers.GetShownCount());
        EXPECT_EQ("Saving Problem", answers.GetShown()[0].title);
        EXPECT_TRUE(answers.GetShown()[1].message.StartsWith("Sorry, there was a problem saving the "))
            << answers.GetShown()[1].message;
        EXPECT_TRUE(answers.GetShown()[1].message.EndsWith(" to this location.")) << answers.GetShown()[1].message;
        EXPECT_EQ(0, answers.GetUnexpectedCount());
        // The data folder this Save As made is gone again, with what was copied into it.
        EXPECT_FALSE(wxDirExists(world.m_dir.File(wxT("My.dat"))));
        EXPECT_FALSE(wxFileExists(world.m_dir.File(wxT("My.qms"))));
    }
    noCopies();
    EXPECT_EQ(ideas, project->GetFilename());
    EXPECT_TRUE(project->IsModified());
    // FindText gives a position, and 0 is a hit at the very start, so the result is compared with
    // 0 and not taken as true or false.
    EXPECT_TRUE(scrap->FindText(wxT("typed words"), 0) >= 0);
    // The words typed are in the scrap's own file under the old name.
    EXPECT_NE(std::string::npos, qmReadFileBytes(payload).find("typed words"));

    // The auto-save left to the first check after the Save As copies the scrapbook under its own name.
    world.Advance(std::chrono::minutes(6));
    world.m_module->AutoSaveIfDue();
    // The copy of Ideas.qms is Ideas-autosave.qms. The setting names the scrapbook that was
    // copied, not the copy.
    EXPECT_TRUE(wxFileExists(world.m_dir.File(wxT("Ideas-autosave.qms"))));
    EXPECT_EQ(ideas, world.m_manager.GetStringSetting(wxT("Files/AutoSaveFileForScrapbook"), wxEmptyString));

    scrap->Load();
    scrap->SetText(wxT("newest words"));
    scrap->Modify(true);
    // No answers are set, so a dialog shown during this Save As would count as unexpected.
    qmDialogAnswerer answers;
    EXPECT_TRUE(project->SaveAsTo(world.m_dir.File(wxT("Moved.qms"))));
    EXPECT_EQ(0, answers.GetUnexpectedCount());
    EXPECT_EQ(world.m_dir.File(wxT("Moved.qms")), project->GetFilename());
    // The payload keeps its file name and changes only its folder, so it is looked for in
    // Moved.dat under the name it had before.
    const wxString moved = wxFileName(world.m_dir.File(wxT("Moved.dat")), wxFileName(payload).GetFullName()).GetFullPath();
    EXPECT_NE(std::string::npos, qmReadFileBytes(moved).find("newest words"));
}

// The search by title is exact, so "clips" does not find "Clips", and a null parent gives null.
// GetScrapTypeName takes null too and then returns a general name.
TEST(ScrapbookModule, ChildrenByTitleAndTheImportParent)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Ideas.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* root = project->GetRootNode();
    pmDocument* clips = world.m_module->NewFolderScrap(wxT("Clips"), root);
    ASSERT_NE(nullptr, clips);
    EXPECT_TRUE(clips->IsFolder());
    EXPECT_EQ(clips, world.m_module->FindChildByTitle(wxT("Clips"), root));
    EXPECT_EQ(nullptr, world.m_module->FindChildByTitle(wxT("clips"), root));
    EXPECT_EQ(nullptr, world.m_module->FindChildByTitle(wxT("Clips"), nullptr));
    // Nothing selected: the current project's root node.
    EXPECT_EQ(root, world.m_module->GetImportParent(project));
    EXPECT_EQ("Scrap types", world.m_module->GetScrapTypeName(nullptr));
}

TEST(ScrapbookModule, NewScrapbookSavesAndClosesTheOthersUnlessSeveralMayBeOpen)
{
    ScrapbookTestWorld world;
    pmProject* first = world.NewScrapbook(wxT("First.qms"));
    ASSERT_NE(nullptr, first);
    // Gives the first scrapbook something to save when the second takes its place. That call
    // closes it, so first must not be used afterwards.
    first->SetModified(true);
    // The extension becomes the manager's.
    pmProject* second = world.m_module->CreateNewScrapbook(world.m_dir.File(wxT("Second.txt")), wxT(""), wxT(""));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(world.m_dir.File(wxT("Second.qms")), second->GetFilename());
    // Only the second is open: the setting that allows several has not been turned on yet.
    EXPECT_EQ(1u, world.m_manager.GetProjects().GetCount());
    EXPECT_TRUE(wxFileExists(world.m_dir.File(wxT("First.qms"))));

    world.m_manager.WriteBool(wxT("General/ViewMultipleProjects"), true);
    // With several allowed, Second.qms stays open beside Third.qms, hence two projects below.
    ASSERT_NE(nullptr, world.m_module->CreateNewScrapbook(world.m_dir.File(wxT("Third.qms")), wxT(""), wxT("")));
    EXPECT_EQ(2u, world.m_manager.GetProjects().GetCount());
}

TEST(ScrapbookModule, TheOpenListRoundTripsAndIgnoresEntriesBeyondItsCount)
{
    ScrapbookTestWorld world;
    wxConfigBase& config = *world.m_manager.GetConfig();
    // The count decides how many entries are read, starting at 0: with 2, project0 and project1
    // are taken and project2 is passed over.
    config.Write(wxT("/ProjectFileHistory/noProjects"), 2L);
    config.Write(wxT("/ProjectFileHistory/project0"), wxT("/a/One.qms"));
    config.Write(wxT("/ProjectFileHistory/project1"), wxT("/a/Two.qms"));
    config.Write(wxT("/ProjectFileHistory/project2"), wxT("/a/Stale.qms"));
    ASSERT_TRUE(world.m_module->LoadSettings(config));
    const wxArrayString& listed = world.m_manager.GetRememberedProjects();
    ASSERT_EQ(2u, listed.GetCount());
    EXPECT_EQ("/a/One.qms", listed[0]);
    EXPECT_EQ("/a/Two.qms", listed[1]);
    EXPECT_TRUE(config.GetPath().empty()); // back at the root

    world.m_manager.SetRememberedProjects(wxArrayString(1, wxT("/b/Only.qms")));
    ASSERT_TRUE(world.m_module->SaveSettings(config));
    // The save writes the count and the one entry it needs and leaves the others as they were. The
    // old project1 and project2 stay in the settings, and the count of 1 keeps them from being
    // read.
    EXPECT_EQ(1L, config.ReadLong(wxT("/ProjectFileHistory/noProjects"), -1));
    EXPECT_EQ("/b/Only.qms", config.Read(wxT("/ProjectFileHistory/project0")));
    EXPECT_EQ("/a/Two.qms", config.Read(wxT("/ProjectFileHistory/project1")));
    EXPECT_EQ("/a/Stale.qms", config.Read(wxT("/ProjectFileHistory/project2")));

    // A listed file that is gone is skipped without a word; the existing ones open in order.
    pmProject* kept = world.NewScrapbook(wxT("Kept.qms"));
    ASSERT_NE(nullptr, kept);
    // Copied before DiscardAll, since the path is still needed once the project is gone.
    const wxString keptPath = kept->GetFilename();
    world.DiscardAll();
    wxArrayString reopen;
    reopen.Add(world.m_dir.File(wxT("Gone.qms")));
    reopen.Add(keptPath);
    world.m_manager.SetRememberedProjects(reopen);
    qmDialogAnswerer answers;
    EXPECT_TRUE(world.m_manager.ReopenProjects());
    EXPECT_EQ(0u, answers.GetShownCount());
    ASSERT_EQ(1u, world.m_manager.GetProjects().GetCount());
    EXPECT_EQ(keptPath, static_cast<pmProject*>(world.m_manager.GetProjects().GetFirst()->GetData())->GetFilename());
}

namespace
{
// Looks at the document itself and then at its children, depth first, and returns the first
// shortcut it meets, or null if there is none below. The document must not be null, as its
// children are asked for.
qmShortcutDocument* ScrapbookFindShortcut(pmDocument* document)
{
    if (auto* shortcut = wxDynamicCast(document, qmShortcutDocument))
        return shortcut;
    for (pmDocument* child : document->GetChildren())
        if (qmShortcutDocument* found = ScrapbookFindShortcut(child))
            return found;
    return nullptr;
}
} // namespace

TEST(ScrapbookModule, FilesThatAreNeitherTextNorPicturesBecomeShortcutScraps)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Links.qms"));
    ASSERT_NE(nullptr, project);
    const wxString path = world.m_dir.File(wxT("chapter one.odt"));
    wxFFile(path, "w").Write(wxT("x"));
    ASSERT_TRUE(world.m_module->ImportFile(path, project));
    qmShortcutDocument* scrap = ScrapbookFindShortcut(project->GetRootNode());
    ASSERT_NE(nullptr, scrap);
    // A shortcut's title keeps the extension, and its location is the whole path of the file that
    // was imported, spaces included.
    EXPECT_EQ(wxT("chapter one.odt"), scrap->GetTitle());
    EXPECT_EQ(path, scrap->GetLocation());
    // The location is in its payload, so it survives the scrap being released.
    EXPECT_FALSE(scrap->IsLoaded());
    // Emptied in memory only, so the path can come back from nowhere but the payload that Load
    // reads.
    scrap->SetLocation(wxEmptyString);
    ASSERT_TRUE(scrap->Load());
    EXPECT_EQ(path, scrap->GetLocation());
}

// The clean-up of the scrapbook's folder offers only files no scrap keeps: a collage's drawn picture and an
// image scrap's preview are their scraps' as the payloads are. A deleted or cut collage's picture goes with
// its file at the next save, and is not offered before.
TEST(ScrapbookModule, TheCleanUpNeverOffersTheFilesScrapsKeepBesideTheirPayloads)
{
    ScrapbookTestWorld world;
    pmProject* project = world.NewScrapbook(wxT("Kept.qms"));
    ASSERT_NE(nullptr, project);
    pmDocument* root = project->GetRootNode();
    auto* drawing = wxDynamicCast(world.CreateScrap(root, wxT("Drawing"), wxT("collage-document")), qmCollageDocument);
    auto* sketch = wxDynamicCast(world.CreateScrap(root, wxT("Sketch"), wxT("collage-document")), qmCollageDocument);
    ASSERT_NE(nullptr, drawing);
    ASSERT_NE(nullptr, sketch);
    // The pictures as a save of a drawn collage leaves them.
    for (qmCollageDocument* collage : {drawing, sketch})
        ASSERT_TRUE(wxImage(10, 10).SaveFile(collage->GetImageFilePath(), wxBITMAP_TYPE_JPEG));
    auto* photo = wxDynamicCast(world.AddImageScrap(project, root, wxT("photo.png")), pmImageNoteDocument);
    ASSERT_NE(nullptr, photo);
    // Written by the test at the path the scrap itself names for its preview, as the two collage
    // pictures above are.
    ASSERT_TRUE(wxImage(4, 4).SaveFile(photo->GetPreviewFilePath(), wxBITMAP_TYPE_JPEG));
    // The one file here that belongs to no scrap. It has to be offered at each of the three
    // checks, which shows that the clean-up does find files.
    const wxString stray = wxFileName(project->GetDataFolder(), wxT("stray.jpg")).GetFullPath();
    ASSERT_TRUE(wxImage(4, 4).SaveFile(stray, wxBITMAP_TYPE_JPEG));
    // Asks again at each call and joins the names, so one comparison shows both that the stray
    // file is offered and that nothing else is.
    auto orphans = [project] { return wxJoin(project->FindOrphanFiles(wxArrayString()), wxT(' ')).utf8_string(); };
    EXPECT_EQ("stray.jpg", orphans());
    // Nor may another scrap take a kept picture's name.
    EXPECT_TRUE(pmGetProjectServices()->IsFileNameInUse(project, wxFileName(drawing->GetImageFilePath()).GetFullName()));

    // Both paths are taken while the collages are still in the tree; after the delete and the cut
    // only these strings are used.
    const wxString drawingPicture = drawing->GetImageFilePath();
    const wxString sketchPicture = sketch->GetImageFilePath();
    // One collage is deleted and the other cut, as these are separate ways out of the tree and
    // both have to treat the picture alike.
    ASSERT_TRUE(world.m_manager.DeleteDocument(drawing));
    ASSERT_TRUE(world.m_manager.CutDocument(sketch));
    // The removal is not final before the project is saved. Until then the pictures count as kept,
    // so the clean-up must not offer them and they must still be on disk.
    EXPECT_EQ("stray.jpg", orphans());
    EXPECT_TRUE(wxFileExists(drawingPicture));
    ASSERT_TRUE(project->Save());
    // The save itself removes the two pictures, but not the stray file, which is left for the
    // clean-up to offer.
    EXPECT_FALSE(wxFileExists(drawingPicture));
    EXPECT_FALSE(wxFileExists(sketchPicture));
    EXPECT_EQ("stray.jpg", orphans());
}
