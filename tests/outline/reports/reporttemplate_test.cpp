/*
 * Checks how report templates are stored, loaded, merged with the program's defaults, and looked
 * up in the shared template list. Small byte builders compose files by hand, so the loader and the
 * writer are each held against a form that neither produced itself. Tests of the format work on
 * memory streams, while tests of the folder write real files into a temporary directory reached
 * through the report services. The template list and the services pointer are static state shared
 * by the tests, so the fixture installs its own services and afterwards empties the list before
 * putting the old ones back. The last two tests cover the property names and export kinds and need
 * no fixture.
 */
#include "reportfixture.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/exportkinds.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"

#include "support/logcapture.h"
#include "support/tempdir.h"
#include "values/binarystream.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>

#include <sys/stat.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Byte builders for the stored forms, written out independently of the template writer.
std::string U32(uint32_t v)
{
    // Low byte first whatever the machine's own order: 258 (0x0102) becomes 02 01 00 00.
    return std::string{ char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF) };
}
// A text is its length in bytes, not characters, followed by the bytes without a closing zero.
// Str("END") is 03 00 00 00 and three letters, 7 bytes in all.
std::string Str(const std::string& s)
{
    return U32(static_cast<uint32_t>(s.size())) + s;
}
// In the typed form, used from version 2.03 in these tests, the kind of value comes first as a
// word, then the name, then the value.
std::string TypedString(const std::string& name, const std::string& value)
{
    return Str("string") + Str(name) + Str(value);
}
std::string TypedLong(const std::string& name, int64_t value)
{
    // A typed long takes eight bytes, low byte first, so 2 is stored as 02 and seven zeros. The
    // cast to unsigned below keeps the shifts well defined for negative values.
    std::string bytes = Str("long") + Str(name);
    for (int i = 0; i < 8; ++i)
        bytes += char((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}
std::string TypedBool(const std::string& name, bool value)
{
    return Str("bool") + Str(name) + std::string(1, value ? '\1' : '\0');
}
// The end mark is an ordinary string record whose name and value are both "*END*". It closes an
// element as well as the whole template.
std::string TypedEnd()
{
    return TypedString("*END*", "*END*");
}
// The binary form turns the order round: the name comes first, then a 32-bit kind code, here 3 for
// a string, 1 for a long and 4 for a bool.
std::string BinString(const std::string& name, const std::string& value)
{
    return Str(name) + U32(3) + Str(value);
}
// Four bytes of value here, against eight in TypedLong, so the two builders cannot be swapped.
std::string BinLong(const std::string& name, int32_t value)
{
    return Str(name) + U32(1) + U32(static_cast<uint32_t>(value));
}
// The flag fills a whole 32-bit word, where TypedBool stores a single byte.
std::string BinBool(const std::string& name, bool value)
{
    return Str(name) + U32(4) + U32(value ? 1 : 0);
}
std::string BinEnd()
{
    return BinString("END", "END");
}
std::string Real(double value)
{
    // wxWidgets writes the 80-bit extended format, sign and exponent first. A double has fewer
    // mantissa bits than that format, which is why 2.03 ends in a zero byte.
    unsigned char bytes[10];
    wxDoubleToExtendedBytes(value, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 10);
}
// An empty style sheet in the binary form.
std::string EmptySheet()
{
    // The sheet keeps binary records even inside a typed 2.03 file, so SmallTemplateBytes switches
    // form twice.
    return BinString("sheet-name", "") + BinString("sheet-description", "") + BinLong("sheet-style-count", 0) +
           BinEnd();
}
// The header text selects the character encoding and the version selects the record form. The
// default text has 27 letters, so the version starts at byte 4 + 27 = 31.
std::string FileHeader(double version, const std::string& header = "plotweave-utf8 report style")
{
    return Str(header) + Real(version);
}

std::string SaveToBytes(qmPlotweaveReport& report)
{
    wxMemoryOutputStream out;
    // EXPECT and not ASSERT, because ASSERT needs a function returning void.
    EXPECT_TRUE(report.SaveToStream(out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// The memory stream reads straight from the string without copying it. A temporary passed as the
// argument is fine, since it lives until the call has returned.
bool LoadFromBytes(qmPlotweaveReport& report, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return report.LoadFromStream(in);
}

// Tests compare this number before and after an action to see whether a file was replaced.
// Comparing contents would miss a rewrite that yields the same bytes. A file that cannot be read
// gives 0.
ino_t InodeOf(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 ? info.st_ino : 0;
}

// Gives a test its own template folder. The services object is a member, so the global pointer to
// it has to be taken back before the fixture is destroyed.
class ReportTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folders start out equal, which makes this the program's own folder.
        // MissingFoldersAreCreatedOnlyWhenTheyAreTheProgramsOwn separates them.
        m_services.m_folder = m_services.m_defaultFolder = m_dir.File(wxS("Templates"));
        wxFileName::Mkdir(m_services.m_folder);
        m_previous = qmSetReportServices(&m_services);
    }
    void TearDown() override
    {
        // The list outlives the test, so templates left in it would turn up in the next one. It is
        // emptied while the test's services are still installed.
        qmPlotweaveReport::DeleteTemplates();
        qmSetReportServices(m_previous);
    }
    // A plain join with no check of the name, unlike GetTemplateFilePath, which gives an empty
    // path for names it refuses.
    wxString TemplatePath(const wxString& name) const { return m_services.m_folder + wxS("/") + name + wxS(".pvt"); }
    // A template with the defaults, saved under its name.
    void WriteDefaultTemplate(const wxString& name, const std::function<void(qmPlotweaveReport&)>& change = nullptr)
    {
        qmPlotweaveReport report(name, wxS("about ") + name);
        report.CreateDefaultParagraphStyles();
        report.CreateDefaultElementStyles();
        // The change runs after the defaults are in and before the save. The path below comes from
        // the name argument, so a change that renames the report gives a file whose stored name
        // differs from its file name.
        if (change)
            change(report);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(report.SaveToFile(TemplatePath(name)));
    }

    // Declared before the services, so the directory is removed after they are gone.
    qmTempDir m_dir;
    TemplateFolderServices m_services;
    qmReportServices* m_previous = nullptr;
};

// A template of two elements and an empty sheet.
std::unique_ptr<qmPlotweaveReport> MakeSmallTemplate()
{
    // Must stay in step with SmallTemplateBytes: same names, same order of elements, and the
    // header element switched off.
    auto report = std::make_unique<qmPlotweaveReport>(wxS("Small"), wxS("Two elements"));
    qmElementStyle* title = qmPlotweaveReport::CreateElementStyleForName(wxS("Show Title Page"));
    title->m_name = wxS("Show Title Page");
    report->AddElementStyle(title);
    auto* header = new qmHeaderFooterElementStyle;
    header->m_name = wxS("Use Header");
    // The options are defined before the text is set; the text is stored as the option "Page
    // header".
    header->DefineOptions();
    header->SetText(wxS("$PROJECT$"));
    header->m_enabled = false;
    report->AddElementStyle(header);
    return report;
}

std::string SmallTemplateBytes()
{
    // The order is fixed: names, sheet, element count, then the elements in the order they were
    // added. Of the three end marks the first two close the elements and the last closes the
    // template.
    return FileHeader(2.03) + TypedString("name", "Small") + TypedString("description", "Two elements") +
           TypedString("style-sheet", "") + EmptySheet() + TypedLong("element-style-count", 2) +
           TypedString("element-style-name", "Show Title Page") + TypedBool("element-style-enable", true) + TypedEnd() +
           TypedString("element-style-name", "Use Header") + TypedBool("element-style-enable", false) +
           TypedString("Page header", "$PROJECT$") + TypedEnd() + TypedEnd();
}
} // namespace

TEST_F(ReportTemplateTest, SmallTemplateWritesTheGoldenBytesAndReadsThemBack)
{
    auto report = MakeSmallTemplate();
    // Offset 31 below is the 4-byte length plus the 27 letters of the header. The expected text is
    // built with an explicit length because it contains a zero byte.
    const std::string bytes = SaveToBytes(*report);
    // The version real is the extended form of 2.03 as stored by every template file.
    EXPECT_EQ(bytes.substr(31, 10), std::string("\x40\x00\x81\xEB\x85\x1E\xB8\x51\xE8\x00", 10));
    EXPECT_EQ(bytes, SmallTemplateBytes());

    auto loaded = MakeSmallTemplate();
    // The name and the header text are blanked so that the checks on them can pass only with
    // values that came from the bytes.
    loaded->SetName(wxEmptyString);
    wxDynamicCast(loaded->FindElementStyle(wxS("Use Header")), qmHeaderFooterElementStyle)->SetText(wxEmptyString);
    ASSERT_TRUE(LoadFromBytes(*loaded, SmallTemplateBytes()));
    EXPECT_EQ(loaded->GetName(), wxS("Small"));
    EXPECT_EQ(loaded->GetDescription(), wxS("Two elements"));
    // Looked up again after loading, so the check holds whether loading fills the present element
    // or puts a new one in its place.
    auto* header = wxDynamicCast(loaded->FindElementStyle(wxS("Use Header")), qmHeaderFooterElementStyle);
    EXPECT_FALSE(header->m_enabled);
    EXPECT_EQ(header->GetText(), wxS("$PROJECT$"));
}

TEST_F(ReportTemplateTest, DefaultTemplateRoundTripsThroughItsFile)
{
    qmPlotweaveReport source(wxS("Round"), wxS("trip"));
    source.CreateDefaultParagraphStyles();
    source.CreateDefaultElementStyles();
    // Players are off in the defaults, so finding them on after loading proves that the flag
    // travelled. The top margin below does the same for an option.
    source.FindElementStyle(wxS("Show Players"))->m_enabled = true;
    wxDynamicCast(source.FindElementStyle(wxS("Use Page Margins")), qmPageMarginsElementStyle)->SetTopMargin(20);
    const std::string bytes = SaveToBytes(source);

    qmPlotweaveReport loaded;
    // Only the elements get defaults here. The 22 paragraph styles and 3 list styles counted below
    // must therefore come out of the stream.
    loaded.CreateDefaultElementStyles();
    ASSERT_TRUE(LoadFromBytes(loaded, bytes));
    EXPECT_EQ(loaded.GetName(), wxS("Round"));
    EXPECT_EQ(loaded.GetStyleSheet()->GetParagraphStyleCount(), 22u);
    EXPECT_EQ(loaded.GetStyleSheet()->GetListStyleCount(), 3u);
    EXPECT_TRUE(loaded.IsElementEnabled(wxS("Show Players")));
    EXPECT_EQ(wxDynamicCast(loaded.FindElementStyle(wxS("Use Page Margins")), qmPageMarginsElementStyle)->GetTopMargin(),
              20);
    // Saving once more and comparing all bytes also covers fields and orderings that no getter
    // above looks at.
    EXPECT_EQ(SaveToBytes(loaded), bytes);
}

TEST_F(ReportTemplateTest, Version202FileReadsBinaryRecordsAndRenamesLegacyElements)
{
    // At 2.02 the template's own records are binary too, not just the sheet. Both element names
    // are old ones that the loader has to translate.
    const std::string bytes = FileHeader(2.02) + BinString("name", "Older") + BinString("description", "d") +
                              BinString("style-sheet", "") + EmptySheet() + BinLong("element-style-count", 2) +
                              BinString("element-style-name", "Show Card Description") +
                              BinBool("element-style-enable", false) + BinString("Body style", "PW Heading 1") +
                              BinEnd() + BinString("element-style-name", "Show Card Annotation") +
                              BinBool("Collate", true) + BinEnd() + BinEnd();
    qmPlotweaveReport report;
    report.CreateDefaultElementStyles();
    ASSERT_TRUE(LoadFromBytes(report, bytes));
    EXPECT_EQ(report.GetName(), wxS("Older"));
    auto* summary = wxDynamicCast(report.FindElementStyle(wxS("Show Card Summary")), qmParagraphElementStyle);
    // Stops here on null, because the next lines use the pointer.
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->m_enabled);
    EXPECT_EQ(summary->GetBodyStyle(), wxS("PW Heading 1"));
    // The file set this option under "Show Card Annotation", without the final s, so the options
    // follow the element to its new name.
    EXPECT_TRUE(report.IsElementEnabled(wxS("Show Card Annotations"), wxS("Collate")));
    EXPECT_EQ(report.FindElementStyle(wxS("Show Card Description")), nullptr);

    // The next save writes the new names.
    const std::string saved = SaveToBytes(report);
    // The other old name cannot be checked this way: "Show Card Annotation" is the beginning of
    // its new name and would be found inside it.
    EXPECT_EQ(saved.find("Show Card Description"), std::string::npos);
    EXPECT_NE(saved.find("Show Card Summary"), std::string::npos);
}

TEST_F(ReportTemplateTest, Version1FileWithTwoLegacyParagraphStyles)
{
    // Version 1 puts both counts into one leading block. After its end mark come two blocks of
    // paragraph styles and one of elements, in that order. The record "unknown" must be skipped,
    // and the element is named by the value of its block's first record, whatever that record is
    // called.
    const std::string bytes = FileHeader(1.5) + BinString("name", "Ancient") + BinLong("paragraph-style-count", 2) +
                              BinLong("element-style-count", 1) + BinString("unknown", "skipped") + BinEnd() +
                              BinString("paragraph-style-name", "Legacy A") +
                              BinBool("paragraph-style-bold", true) + BinLong("paragraph-style-left-indent", 5) +
                              BinEnd() + BinString("paragraph-style-name", "Legacy B") +
                              BinString("paragraph-style-alignment", "Centred") +
                              BinString("paragraph-style-next-style", "Legacy A") + BinEnd() +
                              BinString("any-name", "Use Page Margins") +
                              BinLong("element-style-left-margin", 25) + BinEnd();
    qmPlotweaveReport report;
    report.CreateDefaultElementStyles();
    ASSERT_TRUE(LoadFromBytes(report, bytes));
    EXPECT_EQ(report.GetName(), wxS("Ancient"));
    wxRichTextStyleSheet* sheet = report.GetStyleSheet();
    // Exactly the two styles of the file; loading adds none of the defaults.
    ASSERT_EQ(sheet->GetParagraphStyleCount(), 2u);
    const wxRichTextParagraphStyleDefinition* a = report.FindParagraphStyle(wxS("Legacy A"));
    const wxRichTextParagraphStyleDefinition* b = report.FindParagraphStyle(wxS("Legacy B"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetStyle().GetFontWeight(), wxFONTWEIGHT_BOLD);
    // The stored 5 comes back as 50, because wxRichTextAttr counts indents in tenths of a
    // millimetre. The page margin of 25 checked at the end is not scaled.
    EXPECT_EQ(a->GetStyle().GetLeftIndent(), 50);
    EXPECT_TRUE(a->GetBaseStyle().empty());
    EXPECT_EQ(b->GetStyle().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(b->GetNextStyle(), wxS("Legacy A"));
    EXPECT_EQ(wxDynamicCast(report.FindElementStyle(wxS("Use Page Margins")), qmPageMarginsElementStyle)->GetLeftMargin(),
              25);
}

TEST_F(ReportTemplateTest, AnotherHeaderSelectsTheLegacyEightBitEncoding)
{
    // The lone byte E9 is not valid UTF-8 but is an accented e in the eight-bit encoding. The file
    // has no sheet or elements either, so a template may end after any record as long as the end
    // mark is there.
    const std::string bytes = FileHeader(2.02, "plotweave report style") + BinString("name", "Caf\xE9") +
                              BinEnd();
    qmPlotweaveReport report;
    ASSERT_TRUE(LoadFromBytes(report, bytes));
    // C3 A9 is the UTF-8 form of the same letter.
    EXPECT_EQ(report.GetName(), wxString::FromUTF8("Caf\xC3\xA9"));
}

TEST_F(ReportTemplateTest, TruncatedAndGarbledFilesAreReportedAsDamaged)
{
    const std::string golden = SmallTemplateBytes();
    // Tries each proper prefix, from nothing up to one byte short. All must fail, since even the
    // longest lacks part of the final end mark.
    for (size_t length = 0; length < golden.size(); ++length)
    {
        auto report = MakeSmallTemplate();
        EXPECT_FALSE(LoadFromBytes(*report, golden.substr(0, length))) << "length " << length;
    }
    // Every byte flipped in turn: never a crash or a hang, whatever the answer.
    for (size_t at = 0; at < golden.size(); ++at)
    {
        // Flipping can turn a length into nonsense: the 5 before "Small" becomes 0xFF000005, over
        // four billion, when its top byte is hit. The answer is ignored because a flip inside
        // plain text still leaves a readable file.
        std::string garbled = golden;
        garbled[at] = static_cast<char>(garbled[at] ^ 0xFF);
        auto report = MakeSmallTemplate();
        LoadFromBytes(*report, garbled);
    }
    // Counts the rest of the input cannot hold stop at the first failed read.
    const std::string hugeCount = FileHeader(2.03) + TypedLong("element-style-count", 0x7FFFFFFF) +
                                  TypedString("element-style-name", "Use Header") + TypedEnd();
    // One element follows where 2147483647 are announced, so the load has to give up at the end of
    // the input and not run through the count. The same report is then used for the second load,
    // after the failed first one.
    qmPlotweaveReport counted;
    EXPECT_FALSE(LoadFromBytes(counted, hugeCount));
    const std::string hugeLegacy = FileHeader(1.0) + BinLong("paragraph-style-count", 0x7FFFFFFF) + BinEnd() + BinEnd();
    EXPECT_FALSE(LoadFromBytes(counted, hugeLegacy));
}

TEST_F(ReportTemplateTest, ListLookupsByKeyAndByCurrentName)
{
    // Both templates are handed to the list under the same name, to show which of them a lookup
    // prefers.
    auto* first = new qmPlotweaveReport(wxS("Same"), wxS("one"));
    auto* second = new qmPlotweaveReport(wxS("Same"), wxS("two"));
    qmPlotweaveReport::AddTemplate(first);
    qmPlotweaveReport::AddTemplate(second);
    // The first one added wins among equal names, and the lookup minds upper and lower case.
    EXPECT_EQ(qmPlotweaveReport::FindTemplate(wxS("Same")), first);
    EXPECT_EQ(qmPlotweaveReport::FindTemplate(wxS("same")), nullptr);
    // Renaming does not touch the key a template was added under. FindTemplate goes by that key,
    // while FindTemplateIndex and GetTemplateName see the current name.
    second->SetName(wxS("Renamed"));
    EXPECT_EQ(qmPlotweaveReport::FindTemplate(wxS("Renamed")), nullptr);
    EXPECT_EQ(qmPlotweaveReport::FindTemplateIndex(wxS("Renamed")), 1);
    EXPECT_EQ(qmPlotweaveReport::GetTemplateName(1), wxS("Renamed"));
    // With two templates the valid indexes are 0 and 1. Just outside them the answer is null or an
    // empty name.
    EXPECT_EQ(qmPlotweaveReport::GetTemplate(-1), nullptr);
    EXPECT_EQ(qmPlotweaveReport::GetTemplate(2), nullptr);
    EXPECT_TRUE(qmPlotweaveReport::GetTemplateName(-1).empty());
    EXPECT_TRUE(qmPlotweaveReport::GetTemplateName(2).empty());
    EXPECT_EQ(qmPlotweaveReport::FindTemplateIndex(wxS("Nothing")), -1);
    qmPlotweaveReport::ClearTemplates();
    EXPECT_EQ(qmPlotweaveReport::GetTemplateCount(), 0u);
}

TEST_F(ReportTemplateTest, EmptyFolderGivesASavedDefaultTemplate)
{
    // The setting names a template that does not exist, so the load also has to move it to the one
    // it creates.
    m_services.m_current = wxS("Missing");
    ASSERT_TRUE(qmPlotweaveReport::LoadTemplates());
    ASSERT_EQ(qmPlotweaveReport::GetTemplateCount(), 1u);
    qmPlotweaveReport* standard = qmPlotweaveReport::GetTemplate(0);
    EXPECT_EQ(standard->GetName(), wxS("Default"));
    EXPECT_TRUE(standard->GetDescription().empty());
    EXPECT_EQ(standard->GetElementStyles().size(), 29u);
    EXPECT_TRUE(wxFileName::FileExists(TemplatePath(wxS("Default"))));
    EXPECT_EQ(m_services.m_current, wxS("Default"));
}

TEST_F(ReportTemplateTest, LoadingSkipsFoldersAndDamagedFilesAndKeepsAMatchingSetting)
{
    WriteDefaultTemplate(wxS("Alpha"));
    WriteDefaultTemplate(wxS("Beta"));
    // A folder whose name ends like a template's must not be taken for one.
    wxFileName::Mkdir(m_services.m_folder + wxS("/Folder.pvt"));
    const std::string whole = qmReadFileBytes(TemplatePath(wxS("Beta")));
    // Half a file has no closing end mark and so cannot load, as the truncation test shows.
    const wxString damaged = m_dir.Write(wxS("Templates/Damaged.pvt"), whole.substr(0, whole.size() / 2));
    const ino_t damagedInode = InodeOf(damaged);
    // Beta is second in the list, so a load that reset the setting to the first template would be
    // noticed.
    m_services.m_current = wxS("Beta");

    qmLogCapture log;
    ASSERT_TRUE(qmPlotweaveReport::LoadTemplates());
    ASSERT_EQ(qmPlotweaveReport::GetTemplateCount(), 2u);
    EXPECT_EQ(qmPlotweaveReport::GetTemplateName(0), wxS("Alpha"));
    EXPECT_EQ(qmPlotweaveReport::GetTemplateName(1), wxS("Beta"));
    EXPECT_EQ(m_services.m_current, wxS("Beta"));
    EXPECT_TRUE(log.Contains(wxS("Damaged.pvt")));
    // The same inode and the same bytes show that a file that failed to load is neither replaced
    // nor altered, so its content can still be rescued.
    EXPECT_EQ(InodeOf(damaged), damagedInode);
    EXPECT_EQ(qmReadFileBytes(damaged), whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(wxFileName::FileExists(TemplatePath(wxS("Default"))));
}

// Four files differ from the defaults in one way each, or not at all. Loading must bring them all
// to the same state yet write back just those it changed.
TEST_F(ReportTemplateTest, StartUpMergeRewritesOnlyChangedTemplates)
{
    WriteDefaultTemplate(wxS("Matching"));
    WriteDefaultTemplate(wxS("Lacking"), [](qmPlotweaveReport& report) {
        // The elements are copied aside first, because DeleteElementStyles empties the report they
        // come from. Going back they are cloned, since the copy takes its own elements with it
        // when it ends. 28 of the 29 remain.
        qmPlotweaveReport trimmed(report.GetName(), report.GetDescription());
        trimmed.CopyStyles(report);
        report.DeleteElementStyles();
        for (qmElementStyle* style : trimmed.GetElementStyles())
            if (style->m_name != wxS("Show Players"))
                report.AddElementStyle(style->Clone());
    });
    WriteDefaultTemplate(wxS("Extra"), [](qmPlotweaveReport& report) {
        // An element the program has no default for, the 30th in this file; the merge has to drop
        // it.
        qmElementStyle* old = new qmElementStyle;
        old->m_name = wxS("Show Obsolete Thing");
        report.AddElementStyle(old);
    });
    WriteDefaultTemplate(wxS("NoCentre"), [](qmPlotweaveReport& report) {
        wxRichTextStyleSheet* sheet = report.GetStyleSheet();
        // The true also deletes the definition, which the sheet no longer owns once it is removed.
        sheet->RemoveParagraphStyle(sheet->FindParagraphStyle(wxS("PW Centre")), true);
    });
    const struct
    {
        const wxChar* name;
        bool rewritten;
    } cases[] = { { wxS("Matching"), false }, { wxS("Lacking"), true }, { wxS("Extra"), true }, { wxS("NoCentre"), true } };
    // The inodes have to be noted before loading, and stand in the same order as the cases.
    std::vector<ino_t> before;
    for (const auto& c : cases)
        before.push_back(InodeOf(TemplatePath(c.name)));

    ASSERT_TRUE(qmPlotweaveReport::LoadTemplates());
    ASSERT_EQ(qmPlotweaveReport::GetTemplateCount(), 4u);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        // A changed inode means the file was written again, and this must agree with the table in
        // both directions.
        EXPECT_EQ(InodeOf(TemplatePath(cases[i].name)) != before[i], cases[i].rewritten);
        qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(cases[i].name);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->GetElementStyles().size(), 29u);
        EXPECT_NE(report->FindElementStyle(wxS("Show Players")), nullptr);
        EXPECT_EQ(report->FindElementStyle(wxS("Show Obsolete Thing")), nullptr);
        EXPECT_NE(report->FindParagraphStyle(wxS("PW Centre")), nullptr);
    }
    // The setting named no loaded template: it takes the first one's name.
    EXPECT_EQ(m_services.m_current, qmPlotweaveReport::GetTemplateName(0));

    // Forced, every template is written again.
    const ino_t matching = InodeOf(TemplatePath(wxS("Matching")));
    // Without force the matching template would be left alone, as the loop above has shown.
    qmPlotweaveReport::UpgradeTemplates(true);
    EXPECT_NE(InodeOf(TemplatePath(wxS("Matching"))), matching);
}

TEST_F(ReportTemplateTest, NamesThatAreNotPlainFileNamesAreNeverWritten)
{
    // Empty, the two dot names, both kinds of path separator and a control character.
    const wxChar* names[] = { wxS(""), wxS("."), wxS(".."), wxS("../escape"), wxS("a/b"), wxS("a\\b"),
                              wxS("tab\there") };
    qmLogCapture log;
    for (const wxChar* name : names)
    {
        SCOPED_TRACE(name);
        qmPlotweaveReport report(name);
        // The path is empty as well as the save refused, so code that asks for the path on its own
        // gets nothing to write to.
        EXPECT_FALSE(report.SaveTemplate());
        EXPECT_TRUE(report.GetTemplateFilePath().empty());
    }
    // From the Templates folder "../escape" leads to the directory above it, which is where this
    // looks.
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File(wxS("escape.pvt"))));
    EXPECT_FALSE(log.All().empty());

    // A shared file whose stored name climbs out of the folder is loaded, merged, and not written anywhere.
    WriteDefaultTemplate(wxS("Shared"), [](qmPlotweaveReport& report) {
        // The file itself is Shared.pvt, only the name inside climbs out. Taking away a default
        // style makes the merge want to save, so the refusal is really put to the test.
        report.SetName(wxS("../escape"));
        wxRichTextStyleSheet* sheet = report.GetStyleSheet();
        sheet->RemoveParagraphStyle(sheet->FindParagraphStyle(wxS("PW Centre")), true);
    });
    ASSERT_TRUE(qmPlotweaveReport::LoadTemplates());
    EXPECT_NE(qmPlotweaveReport::FindTemplate(wxS("../escape")), nullptr);
    EXPECT_FALSE(wxFileName::FileExists(m_dir.File(wxS("escape.pvt"))));
    // Spaces and brackets are ordinary in a file name and must not be refused.
    qmPlotweaveReport plain(wxS("My report (2)"));
    EXPECT_TRUE(plain.SaveTemplate());
}

TEST_F(ReportTemplateTest, MissingFoldersAreCreatedOnlyWhenTheyAreTheProgramsOwn)
{
    qmPlotweaveReport report(wxS("Fresh"));
    // Two levels are absent, New and Templates inside it. The folder equals the default one, so
    // the save may create both.
    m_services.m_folder = m_services.m_defaultFolder = m_dir.File(wxS("New/Templates"));
    EXPECT_TRUE(report.SaveTemplate());
    EXPECT_TRUE(wxFileName::FileExists(m_dir.File(wxS("New/Templates/Fresh.pvt"))));

    // Now the folder differs from the default, so the save must fail and leave it absent.
    m_services.m_folder = m_dir.File(wxS("Gone"));
    qmLogCapture log;
    EXPECT_FALSE(report.SaveTemplate());
    EXPECT_FALSE(wxFileName::DirExists(m_dir.File(wxS("Gone"))));
}

TEST_F(ReportTemplateTest, CopyStylesReplacesStylesAndElementsButKeepsTheName)
{
    qmPlotweaveReport source(wxS("Source"), wxS("s"));
    source.CreateDefaultParagraphStyles();
    source.CreateDefaultElementStyles();
    auto target = MakeSmallTemplate();
    target->CopyStyles(source);
    EXPECT_EQ(target->GetName(), wxS("Small"));
    EXPECT_EQ(target->GetStyleSheet()->GetParagraphStyleCount(), 22u);
    ASSERT_EQ(target->GetElementStyles().size(), 29u);
    // Different pointers: the elements are copies, so the two templates can be destroyed
    // independently.
    EXPECT_NE(target->GetElementStyles()[0], source.GetElementStyles()[0]);
    // Index 28 is the last of 29, so the order is kept and the two elements the target had before
    // are gone.
    EXPECT_EQ(target->GetElementStyles()[28]->m_name, wxS("Show Locations Table"));
}

TEST_F(ReportTemplateTest, ElementEnabledAndOptions)
{
    qmPlotweaveReport report;
    report.CreateDefaultElementStyles();
    EXPECT_TRUE(report.IsElementEnabled(wxS("Show Card Content")));
    EXPECT_TRUE(report.IsElementEnabled(wxS("Show Card Content"), wxS("Show comments")));
    // The element is on but this option is off, and the answer is for the option.
    EXPECT_FALSE(report.IsElementEnabled(wxS("Show Card Content"), wxS("Number cues")));
    EXPECT_FALSE(report.IsElementEnabled(wxS("Show Players")));
    // An unknown element counts as switched off.
    EXPECT_FALSE(report.IsElementEnabled(wxS("No Such Element")));
}

TEST_F(ReportTemplateTest, StyleCacheAnswersDuringARun)
{
    qmPlotweaveReport report;
    report.CreateDefaultParagraphStyles();
    wxRichTextParagraphStyleDefinition* cue = report.FindParagraphStyle(wxS("PW Cue"));
    ASSERT_NE(cue, nullptr);
    // Between Build and EndGeneration the lookups can be answered from the cache, and must give
    // the same pointer and mind case just as the sheet does.
    report.GetStyleCache().Build(report.GetStyleSheet());
    EXPECT_EQ(report.FindParagraphStyle(wxS("PW Cue")), cue);
    EXPECT_EQ(report.FindParagraphStyle(wxS("pw cue")), nullptr);
    report.EndGeneration();
    EXPECT_FALSE(report.GetStyleCache().IsValid());
    report.ClearStyleSheet();
    // The old definition is gone with the sheet, so a stale pointer from the cache would show
    // here.
    EXPECT_EQ(report.FindParagraphStyle(wxS("PW Cue")), nullptr);
}

TEST_F(ReportTemplateTest, ImagesFolderFollowsTheReportFile)
{
    qmPlotweaveReport report(wxS("T"));
    // With the flag the folder is named after the report file; without it, pictures go beside the
    // report. The HTML file name below comes from the template's name, T, instead.
    report.SetReportFile(wxS("/out/Plot.htm"));
    EXPECT_EQ(report.GetImagesFolder(qmREPORT_FLAG_PICTURE_FILES), wxS("/out/Plot_Images"));
    EXPECT_EQ(report.GetImagesFolder(0), wxS("/out"));
    EXPECT_EQ(report.GetHtmlFileName(), wxS("T.htm"));
}

TEST(ReportPropertyNamesTest, RegisteredOnceSortedAndFreed)
{
    // The second call must add nothing: 10 entries, not 20.
    RegisterReportPropertyNames();
    RegisterReportPropertyNames();
    const wxArrayString& keys = GetReportPropertyKeys();
    const wxArrayString& names = GetReportPropertyNames();
    EXPECT_EQ(keys.GetCount(), 10u);
    EXPECT_EQ(names.GetCount(), 10u);
    EXPECT_EQ(keys[0], wxS("property-audience"));
    EXPECT_NE(keys.Index(wxS("property-format")), wxNOT_FOUND);
    EXPECT_NE(names.Index(wxS("Genre")), wxNOT_FOUND);
    // Strictly less, so this rules out duplicates as well as a wrong order.
    for (size_t i = 1; i < names.GetCount(); ++i)
        EXPECT_LT(names[i - 1].Cmp(names[i]), 0);
    FreeReportPropertyNames();
    EXPECT_TRUE(GetReportPropertyKeys().IsEmpty());
    EXPECT_TRUE(GetReportPropertyNames().IsEmpty());
}

TEST(ReportExportKindsTest, SixKindsWithWildcardsAndExtensions)
{
    qmPlotweaveReportExport kinds;
    kinds.CreateKinds();
    ASSERT_EQ(kinds.GetKindCount(), 6);
    // The ids skip 6, so an id is not simply its index plus one: id 7 sits at index 5.
    const int ids[] = { 1, 2, 3, 4, 5, 7 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kinds.GetKindId(i), ids[i]);
    EXPECT_EQ(kinds.FindKindIndex(6), -1);
    EXPECT_EQ(kinds.FindKindIndex(7), 5);
    // Index 6 is one past the end and gives 0, null or an empty name.
    EXPECT_EQ(kinds.GetKindId(6), 0);
    EXPECT_EQ(kinds.GetKind(6), nullptr);
    EXPECT_TRUE(kinds.GetKindName(6).empty());
    EXPECT_EQ(kinds.GetKindExtension(2), wxS("odt"));
    EXPECT_EQ(kinds.GetKindName(0), wxS("A single page of HTML (.htm)"));
    // wxWidgets expects pairs of description and pattern joined by bars. The text must not end in
    // a bar, which the second check covers.
    const wxString wildcards = kinds.GetWildcards();
    EXPECT_TRUE(wildcards.StartsWith(wxS("HTML files (*.htm)|*.htm|Text files (*.txt)|*.txt|")));
    EXPECT_TRUE(wildcards.EndsWith(wxS("|Final Draft XML files (*.fdx)|*.fdx")));

    // In turn: a right extension is kept whatever its case, an absent one is added, one of another
    // kind is replaced, and just the part after the last dot counts.
    const struct
    {
        const wxChar* path;
        int index;
        const wxChar* expected;
    } cases[] = {
        { wxS("Plot.HTM"), 0, wxS("Plot.HTM") },
        { wxS("Plot"), 0, wxS("Plot.htm") },
        { wxS("Plot.txt"), 2, wxS("Plot.odt") },
        { wxS("/out/my.plot.txt"), 1, wxS("/out/my.plot.txt") },
    };
    for (const auto& c : cases)
    {
        // A copy, because SetKindExtension changes the path in place.
        wxString path = c.path;
        kinds.SetKindExtension(path, c.index);
        EXPECT_EQ(path, c.expected) << c.path;
    }
    kinds.ClearKinds();
    EXPECT_EQ(kinds.GetKindCount(), 0);
}
