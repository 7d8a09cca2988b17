/*
 * Tests the set of structure definitions without any window: its built-in list, its binary form,
 * its list operations, and how it is loaded and saved. Small helpers put together the expected
 * bytes field by field, so a change in the stored form shows up even if reading and writing
 * changed alike. Two more helpers run the set through memory streams, which lets the tests cut or
 * alter the bytes freely. The tests that use the disk redirect the user data folder before they
 * ask for the file's path.
 */
#include "outline/structure/structuretemplates.h"

#include "support/logcapture.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/filename.h>
#include <wx/mstream.h>


namespace
{
// Shifts the bytes out lowest first, so the result does not depend on the machine's byte order:
// 0x37 becomes 37 00 00 00.
std::string TemplatesLe32(wxUint32 value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; i++)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A four-byte length goes before the characters, with no terminator: "Scene" takes 4 + 5 = 9
// bytes, and an empty text is just four zero bytes.
std::string TemplatesText(const std::string& text)
{
    return TemplatesLe32(static_cast<wxUint32>(text.size())) + text;
}

// A record names its type, then its field, then the value, each as a text with its length.
std::string TemplatesStringRecord(const std::string& name, const std::string& value)
{
    return TemplatesText("string") + TemplatesText(name) + TemplatesText(value);
}

// The upper four bytes are fixed at 0, so this can describe values from 0 to 2^32 - 1 but no
// negative ones.
std::string TemplatesLongRecord(const std::string& name, wxUint32 value)
{
    // Longs are stored in 64 bits.
    return TemplatesText("long") + TemplatesText(name) + TemplatesLe32(value) + TemplatesLe32(0);
}

// The end mark is an ordinary string record. One closes a definition's own fields and another
// closes each level's.
std::string TemplatesEndRecord()
{
    return TemplatesStringRecord("*END*", "*END*");
}

std::string TemplatesBytes(const qmStructureTemplates& templates)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    EXPECT_TRUE(templates.Write(out, data));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Hands back the result of Read unchecked, because some tests expect it to fail. The stream reads
// the caller's bytes in place, which is fine as it ends with this call.
bool TemplatesRead(const std::string& bytes, qmStructureTemplates& templates)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    return templates.Read(in, data);
}

wxArrayString TemplatesNames(const qmStructureTemplates& templates)
{
    wxArrayString names;
    templates.GetNames(names);
    return names;
}

// Points the user data folder at a private temporary folder for one test.
struct TemplatesDataFolder
{
    // Declared before env, which needs the folder's path when it is initialized.
    qmTempDir folder;
    qmScopedEnv env{"XDG_DATA_HOME", folder.Path()};
};
} // namespace

TEST(StructureTemplates, BuiltInDefinitions)
{
    qmStructureTemplates templates;
    templates.CreateStandardDefinitions();
    const wxArrayString names = TemplatesNames(templates);
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ("Scene", names[0]);
    EXPECT_EQ("Chapter/Scene", names[1]);
    EXPECT_EQ("Part/Chapter/Scene", names[2]);

    const qmStructureDefinition* parts = templates.GetDefinition(2);
    ASSERT_EQ(3, parts->GetLevelCount());
    const char* sections[] = {"Part", "Chapter", "Scene"};
    const int formats[] = {0x8, 0x1, 0x1};
    for (int i = 0; i < 3; i++)
    {
        const qmLevelDefinition* level = parts->GetLevel(i);
        EXPECT_EQ(sections[i], level->GetSectionName());
        EXPECT_EQ(i, level->GetLevelNumber());
        EXPECT_EQ(formats[i], level->GetNumberingFormat());
        EXPECT_EQ(0x37, level->GetLabelFlags());
        EXPECT_EQ(": ", level->GetSeparator());
        EXPECT_EQ(1, level->GetStartNumber());
    }
    EXPECT_TRUE(parts->GetDescription().empty());

    EXPECT_EQ("Chapter/Scene", templates.GetStandardDefinition(1).GetName());
    EXPECT_EQ("Scene", templates.GetStandardDefinition(0).GetName());
    // An index past the end, here 5 with three built-in definitions, falls back to the first one.
    EXPECT_EQ("Scene", templates.GetStandardDefinition(5).GetName());
    EXPECT_EQ(1, templates.GetStandardDefinition(0).GetLevelCount());

    // The built-in copies do not follow edits of the list.
    templates.GetDefinition(1)->SetName("Edited");
    EXPECT_EQ("Chapter/Scene", templates.GetStandardDefinition(1).GetName());
}

TEST(StructureTemplates, GoldenBytesAndRoundTrip)
{
    qmStructureTemplates templates;
    qmStructureDefinition* definition = new qmStructureDefinition("Scene", "");
    // Number, name and format are all that is given; the other values in the expected bytes, such
    // as the separator ": " and the start number 1, come from the constructor.
    definition->InsertLevel(new qmLevelDefinition(0, "Scene", 0x1));
    templates.AddDefinition(definition);

    // The stream begins with the number of definitions. A definition's fields include its number
    // of levels, and the levels follow after its end record, each closed by its own.
    const std::string expected =
        TemplatesLe32(1) + TemplatesStringRecord("structure-def-name", "Scene") +
        TemplatesStringRecord("structure-def-description", "") + TemplatesLongRecord("structure-def-levels", 1) +
        TemplatesEndRecord() + TemplatesLongRecord("level-def-number", 0) +
        TemplatesLongRecord("level-def-restart-level", 0) + TemplatesStringRecord("level-def-section-name", "Scene") +
        TemplatesStringRecord("level-def-section-style", "PW Section Heading") +
        TemplatesStringRecord("level-def-description", "") + TemplatesStringRecord("level-def-separator", ": ") +
        TemplatesLongRecord("level-def-format", 1) + TemplatesLongRecord("level-def-section-format", 0x37) +
        TemplatesLongRecord("level-start-number", 1) + TemplatesEndRecord();
    const std::string bytes = TemplatesBytes(templates);
    EXPECT_EQ(expected, bytes);

    qmStructureTemplates read;
    // Filled beforehand to show that reading replaces the list: appending would leave four
    // definitions instead of one.
    read.CreateStandardDefinitions();
    EXPECT_TRUE(TemplatesRead(bytes, read));
    EXPECT_TRUE(read.IsEqual(templates));

    qmStructureTemplates all;
    all.CreateStandardDefinitions();
    qmStructureTemplates allRead;
    EXPECT_TRUE(TemplatesRead(TemplatesBytes(all), allRead));
    EXPECT_TRUE(allRead.IsEqual(all));
}

TEST(StructureTemplates, DamagedFilesStopAtTheirEnd)
{
    qmStructureTemplates all;
    all.CreateStandardDefinitions();
    const std::string bytes = TemplatesBytes(all);
    // Steps of 7 make the cuts fall in lengths, names and values alike, beginning with no bytes at
    // all. The full length is left out, as that read would succeed.
    for (size_t length = 0; length < bytes.size(); length += 7)
    {
        qmStructureTemplates read;
        EXPECT_FALSE(TemplatesRead(bytes.substr(0, length), read)) << length;
        EXPECT_LE(read.GetCount(), 3) << length;
    }

    // A count of 2^31 - 1 over one definition, and a count that is negative as stored.
    const std::string body = bytes.substr(4);
    // The last count, 4, is one more than the definitions in the body, so the data runs out just
    // when the fourth is due.
    for (wxUint32 count : {0x7FFFFFFFu, 0xFFFFFFFFu, 4u})
    {
        qmStructureTemplates read;
        const bool ok = TemplatesRead(TemplatesLe32(count) + body, read);
        // An end record takes 28 bytes, 10 for "string" and 9 for each "*END*". Each definition
        // has at least one, so the body cannot yield more definitions than its size divided by 28,
        // whatever the count claims.
        EXPECT_LE(read.GetCount(), static_cast<int>(body.size() / 28)) << count;
        EXPECT_FALSE(ok) << count;
        if (count == 0xFFFFFFFFu)
        {
            // Read as a signed 32-bit number this count is -1, and nothing is taken from the body.
            EXPECT_EQ(0, read.GetCount());
        }
    }
}

TEST(StructureTemplates, ListOperations)
{
    qmStructureTemplates templates;
    templates.CreateStandardDefinitions();
    EXPECT_EQ(nullptr, templates.FindDefinitionByName("scene"));
    EXPECT_NE(nullptr, templates.FindDefinitionByName("Scene"));

    qmStructureTemplates other;
    qmStructureDefinition* scene = new qmStructureDefinition("Scene", "different");
    other.AddDefinition(scene);
    other.AddDefinition(new qmStructureDefinition("Act/Scene", ""));
    // Merge adds only definitions whose names are not there yet: "Scene" keeps its own empty
    // description, and "Act/Scene" brings the count from 3 to 4.
    templates.Merge(other);
    EXPECT_EQ(4, templates.GetCount());
    EXPECT_TRUE(templates.FindDefinitionByName("Scene")->GetDescription().empty());
    EXPECT_EQ("Act/Scene", templates.GetDefinition(3)->GetName());

    qmStructureTemplates copy(templates);
    EXPECT_TRUE(copy.IsEqual(templates));
    // The two sides match only if the copy's built-in name is empty: copying takes over the list
    // but not the built-in definitions.
    EXPECT_EQ("Scene", copy.GetStandardDefinition(0).GetName() + "Scene");
    // The copy has definitions of its own, so this change does not reach the original.
    copy.GetDefinition(0)->SetDescription("x");
    EXPECT_FALSE(copy.IsEqual(templates));

    EXPECT_TRUE(templates.DeleteDefinitionByName("Act/Scene"));
    EXPECT_FALSE(templates.DeleteDefinitionByName("Act/Scene"));
    templates.Assign(other);
    EXPECT_TRUE(templates.IsEqual(other));
    // Assign replaces the list but leaves the built-in definitions of the target alone.
    EXPECT_EQ("Chapter/Scene", templates.GetStandardDefinition(1).GetName());
}

TEST(StructureTemplates, StartUp)
{
    struct Case
    {
        const char* name;
        std::function<void(const wxString& path)> prepare;
        std::vector<wxString> names; // the list after start-up
        bool fileRewritten;           // the file then holds the built-in list
    };
    qmStructureTemplates user;
    user.AddDefinition(new qmStructureDefinition("Act/Beat", "mine"));
    const std::string userBytes = TemplatesBytes(user);
    qmStructureTemplates builtIn;
    builtIn.CreateStandardDefinitions();
    const std::string builtInBytes = TemplatesBytes(builtIn);
    // The last five bytes are the closing "*END*" value, so its length is still there but its
    // characters are missing.
    const std::string damaged = userBytes.substr(0, userBytes.size() - 5);

    // A missing file and an empty list both lead to the built-in list being written out. A damaged
    // file also gives the built-in list, but stays on disk as it was, so the user's data is not
    // overwritten.
    const std::vector<Case> cases = {
        {"no file", [](const wxString&) {}, {"Scene", "Chapter/Scene", "Part/Chapter/Scene"}, true},
        {"count 0", [](const wxString& path) { qmWriteFileBytes(path, TemplatesLe32(0)); },
         {"Scene", "Chapter/Scene", "Part/Chapter/Scene"}, true},
        {"user list", [&](const wxString& path) { qmWriteFileBytes(path, userBytes); }, {"Act/Beat"}, false},
        {"damaged", [&](const wxString& path) { qmWriteFileBytes(path, damaged); },
         {"Scene", "Chapter/Scene", "Part/Chapter/Scene"}, false},
    };
    for (const Case& c : cases)
    {
        TemplatesDataFolder folder;
        // Asked for inside the loop, after the data folder has been redirected, since the path
        // depends on it.
        const wxString path = qmStructureTemplates::GetFilePath();
        EXPECT_TRUE(path.StartsWith(folder.folder.Path())) << c.name;
        // The case may write its file directly, so the parent folder has to exist by then.
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        c.prepare(path);
        const std::string before = qmReadFileBytes(path);

        qmLogCapture log;
        qmStructureTemplates templates;
        templates.LoadAtStartUp();
        EXPECT_EQ(c.names.size(), TemplatesNames(templates).size()) << c.name;
        for (size_t i = 0; i < c.names.size() && i < TemplatesNames(templates).size(); i++)
            EXPECT_EQ(c.names[i], TemplatesNames(templates)[i]) << c.name;
        EXPECT_EQ("Scene", templates.GetStandardDefinition(0).GetName()) << c.name;
        EXPECT_EQ("Chapter/Scene", templates.GetStandardDefinition(1).GetName()) << c.name;
        if (c.fileRewritten)
            EXPECT_EQ(builtInBytes, qmReadFileBytes(path)) << c.name;
        else
            EXPECT_EQ(before, qmReadFileBytes(path)) << c.name;
        // Compares two conditions, so the message must appear for the damaged file and must be
        // absent in the other cases.
        EXPECT_EQ(std::string(c.name) == "damaged", log.Contains("damaged")) << c.name;
    }
}

TEST(StructureTemplates, SaveReportsFailureAndKeepsTheFile)
{
    TemplatesDataFolder folder;
    qmStructureTemplates templates;
    templates.CreateStandardDefinitions();
    ASSERT_TRUE(templates.Save());
    const wxString path = qmStructureTemplates::GetFilePath();

    qmStructureTemplates loaded;
    EXPECT_TRUE(loaded.Load());
    EXPECT_TRUE(loaded.IsEqual(templates));

    // A folder in the file's place cannot be replaced: Save fails and the folder stays.
    ASSERT_TRUE(wxRemoveFile(path));
    ASSERT_TRUE(wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL));
    qmLogCapture log;
    templates.AddDefinition(new qmStructureDefinition("Extra", ""));
    EXPECT_FALSE(templates.Save());
    EXPECT_TRUE(wxFileName::DirExists(path));
    // This is the system's own text for the error, so the log carries the reason for the failure
    // and not just the fact.
    EXPECT_TRUE(log.Contains("Is a directory"));
}
