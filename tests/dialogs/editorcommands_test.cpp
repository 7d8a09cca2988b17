/*
 * Checks the command and file-type values and their stored form. The helpers build records by hand
 * from a name, a type code and a value, and each nested block closes with an END record.
 * CmdHtmlFileType is the sample for many of the tests and CmdHtmlRegistryBytes spells out the
 * bytes it must give, so the two have to change together. Writing is compared with those bytes,
 * and reading and the cut-short inputs start from them.
 */
#include "dialogs/editorcommandmanager.h"
#include "dialogs/editorcommands.h"

#include "support/logcapture.h"
#include "support/tempdir.h"
#include "values/streambytes.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

// Records of the stored form, written out from the record layout rather than by the code under
// test, so the golden bytes check the writer and the reader independently.
std::string CmdFileU32(uint32_t v)
{
    // Lowest byte first, whatever the machine: 300 gives 2C 01 00 00.
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
// The length counts bytes, not characters, and no terminator follows: "END" is 03 00 00 00 and
// then three bytes.
std::string CmdFileStr(const std::string& s) { return CmdFileU32(static_cast<uint32_t>(s.size())) + s; }
// Code 3 marks text. The code sits between name and value, so a reader knows how to take the value
// before reaching it.
std::string CmdTextRec(const std::string& name, const std::string& value) { return CmdFileStr(name) + CmdFileU32(3) + CmdFileStr(value); }
// Code 1 marks a number. A negative value keeps its bits through the unsigned cast, so -1 is
// stored as FF FF FF FF.
std::string CmdLongRec(const std::string& name, int32_t value)
{
    return CmdFileStr(name) + CmdFileU32(1) + CmdFileU32(static_cast<uint32_t>(value));
}
// Code 4 marks a truth value, which still takes four bytes.
std::string CmdBoolRec(const std::string& name, bool value) { return CmdFileStr(name) + CmdFileU32(4) + CmdFileU32(value ? 1 : 0); }
std::string CmdEndRec() { return CmdTextRec("END", "END"); }

std::string CmdBlock(const std::string& title, const std::string& command, bool enabled, int type)
{
    return CmdTextRec("command-title", title) + CmdTextRec("command-command", command) + CmdBoolRec("command-enabled", enabled) +
           CmdLongRec("command-type", type) + CmdEndRec();
}

// A manager that opens nothing, for the file tests.
class FileTestEditorCommandManager : public wxEditorCommandManager
{
public:
    bool OpenWithSystem(const wxString&) override { return false; }
};

std::string WriteCmdRegistry(wxEditorCommandManager& manager)
{
    ByteWriter writer;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so compiles
    // only in void functions.
    EXPECT_TRUE(manager.Write(writer.data));
    return writer.Bytes();
}

bool LoadCmdRegistry(wxEditorCommandManager& manager, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return manager.LoadFromStream(in);
}

wxEditorCommands CmdHtmlFileType()
{
    wxEditorCommands html("HTML files", "Web pages", "html;htm;xhtml", wxEDITOR_MEDIA_EBOOK);
    // Must come before SetDefaultEditorName, as resetting puts both default names back to
    // "Default". It leaves one Default command in each list.
    html.ResetCommands("html", "htm", false);
    wxEditorCommand browser;
    browser.SetTitle("Browser");
    browser.SetCommand("/usr/bin/firefox");
    browser.SetEnabled(false);
    html.GetViewers().Add(browser);
    // Browser is added to the viewers only, so this names no editor. GetDefaultEditor is then
    // null, yet the name has to survive storing.
    html.SetDefaultEditorName("Browser");
    html.SetFallbackViewerExtensions("xhtml; htm");
    html.SetFallbackEditorExtensions("txt");
    return html;
}

// The registry of HTML files above, byte for byte as the three block tables give it.
std::string CmdHtmlRegistryBytes()
{
    // Each list is stored as a count followed by that many blocks: 2 viewers, then 1 editor. The
    // two end records at the close belong to the file type and then to the registry.
    return CmdLongRec("file-type-count", 1) + CmdTextRec("file-type-name", "HTML files") +
           CmdTextRec("file-type-description", "Web pages") + CmdTextRec("file-type-extensions", "html;htm;xhtml") +
           CmdTextRec("file-type-default-viewer-name", "Default") + CmdTextRec("file-type-default-editor-name", "Browser") +
           CmdTextRec("file-type-extension-for-default-viewing", "html") +
           CmdTextRec("file-type-extension-for-default-editing", "htm") + CmdLongRec("file-type-media-type", 1) +
           CmdTextRec("file-type-fallback-viewer-extensions", "xhtml; htm") +
           CmdTextRec("file-type-fallback-editor-extensions", "txt") + CmdLongRec("file-type-viewers-count", 2) +
           CmdBlock("Default", "", true, 0) + CmdBlock("Browser", "/usr/bin/firefox", false, 2) +
           CmdLongRec("file-type-editors-count", 1) + CmdBlock("Default", "", true, 0) + CmdEndRec() + CmdEndRec();
}

wxEditorCommand ReadCmdBlock(const std::string& bytes)
{
    ByteReader reader(bytes);
    wxEditorCommand command;
    EXPECT_TRUE(command.Read(reader.data));
    return command;
}

} // namespace

TEST(EditorCommands, DefaultsOfCommandsAndFileTypes)
{
    wxEditorCommand command;
    EXPECT_EQ(command.GetTitle(), "");
    EXPECT_EQ(command.GetCommand(), "");
    EXPECT_TRUE(command.GetEnabled());
    EXPECT_EQ(command.GetType(), wxEDITOR_COMMAND_PROGRAM);
    // The flag is another view of the type: setting it gives the default type, clearing it here
    // gives program.
    command.SetIsDefault(true);
    EXPECT_EQ(command.GetType(), wxEDITOR_COMMAND_DEFAULT);
    command.SetIsDefault(false);
    EXPECT_EQ(command.GetType(), wxEDITOR_COMMAND_PROGRAM);

    wxEditorCommands type;
    EXPECT_EQ(type.GetDefaultViewerName(), "Default");
    EXPECT_EQ(type.GetDefaultEditorName(), "Default");
    EXPECT_EQ(type.GetMediaType(), wxEDITOR_MEDIA_UNKNOWN);
    EXPECT_TRUE(type.GetViewers().IsEmpty());

    wxEditorCommands pdf("PDF files", "Portable documents", "pdf", wxEDITOR_MEDIA_DOCUMENT);
    EXPECT_EQ(pdf.GetName(), "PDF files");
    EXPECT_EQ(pdf.GetDescription(), "Portable documents");
    EXPECT_EQ(pdf.GetExtensions(), "pdf");
    // Compared with the number itself, because the file stores the number, and renumbering the
    // constants would change the meaning of saved files.
    EXPECT_EQ(pdf.GetMediaType(), 5);
    EXPECT_EQ(pdf.GetDefaultViewerName(), "Default");
}

// Each copy is changed and the original looked at afterwards; a command list shared at either
// level would show the change.
TEST(EditorCommands, CopiesAreDeep)
{
    wxEditorCommands original = CmdHtmlFileType();
    wxEditorCommands copy(original);
    copy.GetViewers()[0].SetTitle("Changed");
    copy.GetEditors().Clear();
    EXPECT_EQ(original.GetViewers()[0].GetTitle(), "Default");
    EXPECT_EQ(original.GetEditors().GetCount(), 1u);

    wxEditorCommandsArray types;
    types.Add(original, 2);
    wxEditorCommandsArray assigned;
    assigned.Add(wxEditorCommands("Old", "", "old"));
    // Assigning replaces the old content rather than adding to it, so two types remain and not
    // three.
    assigned = types;
    ASSERT_EQ(assigned.GetCount(), 2u);
    assigned[0].SetName("Renamed");
    assigned[1].GetViewers().RemoveAt(0);
    EXPECT_EQ(types[0].GetName(), "HTML files");
    EXPECT_EQ(types[1].GetViewers().GetCount(), 2u);

    FileTestEditorCommandManager source, target;
    source.AddFileType(original);
    target.AddFileType(wxEditorCommands("Gone", "", "x"));
    target.CopyFileTypes(source);
    ASSERT_EQ(target.GetFileTypes().GetCount(), 1u);
    target.GetFileTypes()[0].GetViewers()[0].SetCommand("changed");
    EXPECT_EQ(source.GetFileTypes()[0].GetViewers()[0].GetCommand(), "");
}

// Resetting throws away the commands and default names there were before. The last argument adds a
// second command, Internal, which starts out disabled.
TEST(EditorCommands, ResetCommandsGivesDefaultAndInternalCommands)
{
    wxEditorCommands type = CmdHtmlFileType();
    type.SetDefaultViewerName("Browser");
    type.ResetCommands("html", "txt", true);
    EXPECT_EQ(type.GetDefaultViewerName(), "Default");
    EXPECT_EQ(type.GetDefaultEditorName(), "Default");
    EXPECT_EQ(type.GetExtensionForDefaultViewing(), "html");
    EXPECT_EQ(type.GetExtensionForDefaultEditing(), "txt");
    for (const wxEditorCommandArray* list : {&type.GetViewers(), &type.GetEditors()})
    {
        ASSERT_EQ(list->GetCount(), 2u);
        EXPECT_EQ((*list)[0].GetTitle(), "Default");
        EXPECT_TRUE((*list)[0].GetEnabled());
        EXPECT_EQ((*list)[0].GetType(), wxEDITOR_COMMAND_DEFAULT);
        EXPECT_EQ((*list)[1].GetTitle(), "Internal");
        EXPECT_FALSE((*list)[1].GetEnabled());
        EXPECT_EQ((*list)[1].GetType(), wxEDITOR_COMMAND_INTERNAL);
    }
    type.SetDefaultCommands("htm", "htm", false);
    EXPECT_EQ(type.GetViewers().GetCount(), 1u);
    EXPECT_EQ(type.GetEditors().GetCount(), 1u);
}

TEST(EditorCommands, FindsCommandsByExactTitleAndListsTitles)
{
    const wxEditorCommands type = CmdHtmlFileType();
    // Command titles are compared with case, unlike the names of file types when the manager
    // searches for them.
    EXPECT_EQ(type.FindViewer("default"), nullptr);
    ASSERT_NE(type.FindViewer("Browser"), nullptr);
    EXPECT_EQ(type.FindViewer("Browser")->GetCommand(), "/usr/bin/firefox");
    EXPECT_EQ(type.FindEditor("Browser"), nullptr);
    EXPECT_EQ(type.GetDefaultViewer(), &type.GetViewers()[0]);
    EXPECT_EQ(type.GetDefaultEditor(), nullptr); // the default editor name names no editor

    wxArrayString titles;
    // The array is cleared before it is filled, or "stale" would come first in the result.
    titles.Add("stale");
    type.GetViewerTitles(titles, false);
    EXPECT_EQ(wxJoin(titles, ','), "Default,Browser");
    // True asks for enabled commands only, which leaves out Browser.
    type.GetViewerTitles(titles, true);
    EXPECT_EQ(wxJoin(titles, ','), "Default");
}

TEST(EditorCommandsFile, EmptyRegistryIsTheDocumentedBytes)
{
    FileTestEditorCommandManager manager;
    // 0F is 15, the length of the name; 01 is the code for a number, and the four zero bytes after
    // it are the count. The end record follows at once.
    const std::string expected =
        Bytes("0F 00 00 00 'file-type-count' 01 00 00 00 00 00 00 00 "
              "03 00 00 00 'END' 03 00 00 00 03 00 00 00 'END'");
    EXPECT_EQ(Hex(WriteCmdRegistry(manager)), Hex(expected));

    manager.AddFileType(CmdHtmlFileType());
    EXPECT_TRUE(LoadCmdRegistry(manager, expected));
    EXPECT_TRUE(manager.GetFileTypes().IsEmpty());
}

TEST(EditorCommandsFile, FullRegistryIsGoldenAndReadsBackFieldByField)
{
    FileTestEditorCommandManager manager;
    manager.AddFileType(CmdHtmlFileType());
    const std::string golden = CmdHtmlRegistryBytes();
    EXPECT_EQ(Hex(WriteCmdRegistry(manager)), Hex(golden));

    FileTestEditorCommandManager reader;
    reader.AddFileType(wxEditorCommands("Replaced", "", "x"));
    // Reading from the golden bytes, not from the written ones, keeps an error made alike in
    // writer and reader from cancelling out.
    ASSERT_TRUE(LoadCmdRegistry(reader, golden));
    ASSERT_EQ(reader.GetFileTypes().GetCount(), 1u);
    const wxEditorCommands& type = reader.GetFileTypes()[0];
    EXPECT_EQ(type.GetName(), "HTML files");
    EXPECT_EQ(type.GetDescription(), "Web pages");
    EXPECT_EQ(type.GetExtensions(), "html;htm;xhtml");
    EXPECT_EQ(type.GetDefaultViewerName(), "Default");
    EXPECT_EQ(type.GetDefaultEditorName(), "Browser");
    EXPECT_EQ(type.GetExtensionForDefaultViewing(), "html");
    EXPECT_EQ(type.GetExtensionForDefaultEditing(), "htm");
    EXPECT_EQ(type.GetMediaType(), wxEDITOR_MEDIA_EBOOK);
    EXPECT_EQ(type.GetFallbackViewerExtensions(), "xhtml; htm");
    EXPECT_EQ(type.GetFallbackEditorExtensions(), "txt");
    ASSERT_EQ(type.GetViewers().GetCount(), 2u);
    const wxEditorCommand& browser = type.GetViewers()[1];
    EXPECT_EQ(browser.GetTitle(), "Browser");
    EXPECT_EQ(browser.GetCommand(), "/usr/bin/firefox");
    EXPECT_FALSE(browser.GetEnabled());
    EXPECT_EQ(browser.GetType(), wxEDITOR_COMMAND_PROGRAM);
    ASSERT_EQ(type.GetEditors().GetCount(), 1u);
    EXPECT_EQ(type.GetEditors()[0].GetType(), wxEDITOR_COMMAND_DEFAULT);

    // Strings are UTF-8 whatever the text.
    FileTestEditorCommandManager accented;
    // Each accented letter takes two bytes, so this name of 12 characters is stored with the
    // length 14.
    accented.AddFileType(wxEditorCommands(wxString::FromUTF8("Fichiers \xC3\xA9t\xC3\xA9"), "", "ete"));
    const std::string bytes = WriteCmdRegistry(accented);
    EXPECT_NE(bytes.find(CmdTextRec("file-type-name", "Fichiers \xC3\xA9t\xC3\xA9")), std::string::npos);
    ASSERT_TRUE(LoadCmdRegistry(reader, bytes));
    EXPECT_EQ(reader.GetFileTypes()[0].GetName(), wxString::FromUTF8("Fichiers \xC3\xA9t\xC3\xA9"));
}

// Records take effect in the order they are read, so the later of type and a true is-default wins.
TEST(EditorCommandsFile, OlderCommandRecordsAndRecordOrder)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* title;
        int type;
    };
    // With the type first, a true is-default turns 2 into 0; with is-default first, 0 becomes 2. A
    // false one leaves the type at 1. The title <default> sets both the title Default and type 0.
    // Records with an unknown name or the wrong code are skipped, and the fields keep their
    // defaults.
    const Case cases[] = {
        {"legacy default title", CmdTextRec("command-title", "<default>") + CmdEndRec(), "Default", 0},
        {"is-default then type", CmdTextRec("command-title", "A") + CmdBoolRec("command-is-default", true) +
                                     CmdLongRec("command-type", 2) + CmdEndRec(),
         "A", 2},
        {"type then is-default", CmdLongRec("command-type", 2) + CmdBoolRec("command-is-default", true) + CmdEndRec(), "", 0},
        {"is-default false changes nothing", CmdLongRec("command-type", 1) + CmdBoolRec("command-is-default", false) + CmdEndRec(),
         "", 1},
        {"unknown records ignored", CmdTextRec("command-colour", "red") + CmdTextRec("command-title", "B") + CmdEndRec(), "B", 2},
        {"wrongly typed records ignored", CmdLongRec("command-title", 7) + CmdTextRec("command-type", "x") + CmdEndRec(), "", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxEditorCommand command = ReadCmdBlock(c.bytes);
        EXPECT_EQ(command.GetTitle(), c.title);
        EXPECT_EQ(command.GetType(), c.type);
        EXPECT_TRUE(command.GetEnabled());
        EXPECT_EQ(command.GetCommand(), "");
    }
}

// Reading into a filled type treats its fields in two ways: a text without a record keeps its
// value, but the command lists start over, so the editors disappear though the block does not
// mention them.
TEST(EditorCommandsFile, ReadingATypeKeepsOnlyTheCommandsRead)
{
    wxEditorCommands type = CmdHtmlFileType();
    const std::string block = CmdTextRec("file-type-name", "Text files") + CmdLongRec("file-type-viewers-count", 1) +
                              CmdBlock("Pager", "less", true, 2) + CmdEndRec();
    ByteReader reader(block);
    EXPECT_TRUE(type.Read(reader.data));
    EXPECT_EQ(type.GetName(), "Text files");
    EXPECT_EQ(type.GetDescription(), "Web pages"); // no record: kept
    ASSERT_EQ(type.GetViewers().GetCount(), 1u);
    EXPECT_EQ(type.GetViewers()[0].GetTitle(), "Pager");
    EXPECT_TRUE(type.GetEditors().IsEmpty());
    // The read must stop right after its own end record, as in a registry the next type or the
    // closing record follows directly.
    EXPECT_TRUE(reader.AtEnd());
}

// A failed load must change nothing, even if whole types were read before the damage, so new types
// may be taken over only once the last end record is in.
TEST(EditorCommandsFile, DamagedInputIsReportedAndLeavesTheRegistryAlone)
{
    const std::string golden = CmdHtmlRegistryBytes();
    // The cut lengths run from 1 to one less than the full size: the whole form is valid, and no
    // bytes at all load as an empty registry.
    std::vector<std::pair<std::string, std::string>> damaged;
    // Every cut-short form of a good file.
    for (size_t length = 1; length < golden.size(); ++length)
        damaged.emplace_back("cut at " + std::to_string(length), golden.substr(0, length));
    // The count fits a signed 32-bit number and so does not turn negative; the load has to fail
    // because the types are not there.
    const std::string endless = CmdLongRec("file-type-count", 2000000000);
    damaged.emplace_back("huge type count", endless + CmdEndRec());
    damaged.emplace_back("negative type count", CmdLongRec("file-type-count", -1) + CmdEndRec());
    // A wrongly typed record is skipped in a command block, but here it makes the load fail.
    damaged.emplace_back("count of the wrong type", CmdTextRec("file-type-count", "1") + CmdEndRec());
    damaged.emplace_back("more types announced than present",
                         CmdLongRec("file-type-count", 3) + CmdTextRec("file-type-name", "A") + CmdEndRec() + CmdEndRec());
    damaged.emplace_back("huge viewer count", CmdLongRec("file-type-count", 1) +
                                                  CmdLongRec("file-type-viewers-count", 2000000000) + CmdEndRec() +
                                                  CmdEndRec());
    // An unknown name can be skipped but not an unknown code, since without the code a reader
    // cannot tell where the value ends.
    damaged.emplace_back("unknown type code", CmdLongRec("file-type-count", 0) + CmdFileStr("x") + CmdFileU32(9) + CmdEndRec());
    // The first four bytes read as a name length of 2147483647, far beyond the 8 bytes that
    // follow.
    damaged.emplace_back("garbage", std::string("\xFF\xFF\xFF\x7F garbage", 12));

    for (const auto& [what, bytes] : damaged)
    {
        SCOPED_TRACE(what);
        FileTestEditorCommandManager manager;
        manager.AddFileType(wxEditorCommands("Kept", "", "kept"));
        EXPECT_FALSE(LoadCmdRegistry(manager, bytes));
        ASSERT_EQ(manager.GetFileTypes().GetCount(), 1u);
        EXPECT_EQ(manager.GetFileTypes()[0].GetName(), "Kept");
    }
}

TEST(EditorCommandsFile, SavesThroughATemporaryFileAndLoadsBack)
{
    qmTempDir dir;
    const wxString path = dir.File("commands.dat");
    FileTestEditorCommandManager manager;
    manager.AddFileType(CmdHtmlFileType());
    ASSERT_TRUE(manager.SaveFile(path));
    EXPECT_EQ(Hex(qmReadFileBytes(path)), Hex(CmdHtmlRegistryBytes()));
    wxArrayString left;
    // Hidden files are listed too, so a temporary file left behind would make the count 2.
    wxDir::GetAllFiles(dir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u);

    FileTestEditorCommandManager loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    ASSERT_EQ(loaded.GetFileTypes().GetCount(), 1u);
    EXPECT_EQ(loaded.GetFileTypes()[0].GetViewers()[1].GetCommand(), "/usr/bin/firefox");

    // A failed save answers false and leaves the old file whole.
    qmLogCapture log;
    EXPECT_FALSE(manager.SaveFile(dir.File("missing-folder/commands.dat")));

    // Missing, empty and cut-short files.
    EXPECT_FALSE(loaded.LoadFile(dir.File("absent.dat")));
    EXPECT_EQ(loaded.GetFileTypes().GetCount(), 1u);
    // The first 100 bytes hold the count record (27), the name record (36) and the description
    // record up to "Web ", so the cut falls inside a text.
    const wxString cut = dir.Write("cut.dat", CmdHtmlRegistryBytes().substr(0, 100));
    EXPECT_FALSE(loaded.LoadFile(cut));
    EXPECT_EQ(loaded.GetFileTypes().GetCount(), 1u);
    // An empty file counts as an empty registry and loads with success, unlike a missing one, so
    // the type held until now goes.
    const wxString empty = dir.Write("empty.dat", "");
    EXPECT_TRUE(loaded.LoadFile(empty));
    EXPECT_TRUE(loaded.GetFileTypes().IsEmpty());
}
