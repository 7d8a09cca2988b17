/*
 * Checks the binary form of rich text buffers and the storage object that holds such bytes. Saved
 * output is compared with records written by hand, and those records are also loaded, so writer
 * and reader are each held to the format and not just to each other. Further tests load an older
 * layout, a large buffer, and damaged input that must be refused. The storage tests cover hex
 * text, length-prefixed bytes and the copying or moving of picture data. Style sheets lie on the
 * stack or are freed by the test, so buffers are detached from them before they go.
 */
#include "recordbytes.h"
#include "treehelpers.h"

#include "richtext/binaryio.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// The length is given by hand so that the closing zero of the literal is left out; the golden
// records state 16 as the picture size and depend on it.
const std::string kBinaryIOImageBytes = std::string("\x89PNG-not-decoded", 16);

// One paragraph holding a bold run "Hello" and a picture block of sixteen bytes.
void FillSmallBuffer(wxRichTextBuffer& buffer)
{
    auto* para = new wxRichTextParagraph(&buffer);
    buffer.AppendChild(para);
    auto* text = new wxRichTextPlainText("Hello", para);
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    text->SetAttributes(bold);
    para->AppendChild(text);
    auto* image = new wxRichTextImage(para);
    wxRichTextImageBlock& block = image->GetImageBlock();
    // The block frees its bytes itself, so it needs a new[] array of its own and cannot point into
    // the constant.
    auto* data = new unsigned char[kBinaryIOImageBytes.size()];
    memcpy(data, kBinaryIOImageBytes.data(), kBinaryIOImageBytes.size());
    block.SetData(data);
    block.SetDataSize(kBinaryIOImageBytes.size());
    block.SetImageType(wxBITMAP_TYPE_PNG);
    para->AppendChild(image);
}

// The same buffer as typed records, written out by hand from the stream layout.
std::vector<qmRecord> SmallBufferGoldenRecords()
{
    // For the paragraph, the first end closes the class and child count, the second the attributes
    // and the third the content. Its children follow after that instead of lying inside, so the
    // reader depends on the child count to know whose they are. The image-data record has an empty
    // string; the raw bytes come straight after it, and their number is known from
    // image-data-size.
    return {qmStr("richtext-object-class", "buffer"), qmLong("richtext-child-count", 1),
            qmBool("richtext-is-partial-paragraph", false), qmLong("binary-io-version", 1), qmEnd(), qmEnd(), qmEnd(),
            qmStr("richtext-object-class", "paragraph"), qmLong("richtext-child-count", 2), qmEnd(),
            qmLong("attr-flags", 0), qmEnd(), qmEnd(),
            qmStr("richtext-object-class", "text"), qmEnd(), qmLong("attr-flags", 0x10),
            qmLong("attr-font-weight", 92), qmEnd(), qmStr("text", "Hello"), qmEnd(),
            qmStr("richtext-object-class", "image"), qmEnd(), qmLong("attr-flags", 0), qmEnd(),
            qmLong("image-type", wxBITMAP_TYPE_PNG), qmLong("image-data-size", 16), qmStr("image-data", ""),
            qmRawBytes(kBinaryIOImageBytes), qmEnd()};
}

// A failed save is reported but does not stop the test; the bytes written so far are returned.
std::string SaveBufferBytes(wxRichTextBuffer& buffer, bool saveStyleSheet)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out);
    wxRichTextBinaryIO io(&buffer, saveStyleSheet);
    EXPECT_TRUE(io.SaveFile(out, data));
    return qmMemoryBytes(out);
}

// The result is returned and not checked here, because the damage tests expect false.
bool LoadBufferBytes(wxRichTextBuffer& buffer, const std::string& bytes, bool saveStyleSheet = false)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in);
    wxRichTextBinaryIO io(&buffer, saveStyleSheet);
    return io.LoadFile(in, data);
}

TEST(RichTextBinaryIO, SmallBufferMatchesGoldenRecordsBothWays)
{
    wxRichTextBuffer buffer;
    // Empties the buffer, so the paragraph added next is its single child, as the golden child
    // count of 1 requires.
    buffer.Clear();
    FillSmallBuffer(buffer);
    const std::string golden = qmEncodeRecords(SmallBufferGoldenRecords(), true);
    EXPECT_EQ(SaveBufferBytes(buffer, false), golden);

    wxRichTextBuffer read;
    // Loads the hand-written bytes and not the saved ones, so an error made alike in saving and
    // loading cannot hide.
    ASSERT_TRUE(LoadBufferBytes(read, golden));
    ASSERT_EQ(read.GetChildCount(), 1u);
    auto* para = dynamic_cast<wxRichTextParagraph*>(read.GetChild(0));
    // The pointer checks are assertions because the lines after them use the pointers.
    ASSERT_TRUE(para);
    ASSERT_EQ(para->GetChildCount(), 2u);
    auto* text = dynamic_cast<wxRichTextPlainText*>(para->GetChild(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->GetAttributes().GetFontWeight(), wxFONTWEIGHT_BOLD);
    auto* image = dynamic_cast<wxRichTextImage*>(para->GetChild(1));
    ASSERT_TRUE(image);
    EXPECT_TRUE(ImageBlocksEqual(image->GetImageBlock(),
                                 dynamic_cast<wxRichTextImage*>(qmChild(buffer.GetChild(0), 1))->GetImageBlock()));
}

TEST(RichTextBinaryIO, EmptyBufferAndEmptyPicture)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    EXPECT_EQ(SaveBufferBytes(buffer, false),
              qmEncodeRecords({qmStr("richtext-object-class", "buffer"), qmLong("richtext-child-count", 0),
                               qmBool("richtext-is-partial-paragraph", false), qmLong("binary-io-version", 1),
                               qmEnd(), qmEnd(), qmEnd()},
                              true));
    auto* para = new wxRichTextParagraph(&buffer);
    buffer.AppendChild(para);
    // A picture without data writes neither a type nor a size: after its attributes comes just the
    // closing end.
    para->AppendChild(new wxRichTextImage(para));
    const std::string bytes = SaveBufferBytes(buffer, false);
    // The picture is the last object in the buffer, so its records are the last bytes, and
    // comparing the tail is enough.
    const std::vector<qmRecord> imageTail = {qmStr("richtext-object-class", "image"), qmEnd(),
                                             qmLong("attr-flags", 0), qmEnd(), qmEnd()};
    const std::string tail = qmEncodeRecords(imageTail, true);
    // Without this test the subtraction below would wrap around when the output is too short.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(RichTextBinaryIO, StyleSheetTakenOverOnlyWithTheFlag)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    FillSmallBuffer(buffer);
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    // The sheet is a local that dies before the buffer, so it is detached as soon as the bytes are
    // made.
    buffer.SetStyleSheet(&sheet);
    const std::string bytes = SaveBufferBytes(buffer, true);
    buffer.SetStyleSheet(nullptr);

    wxRichTextBuffer without;
    // The sheet's records are in the input but not wanted; the reader must still get past them to
    // reach the paragraph.
    ASSERT_TRUE(LoadBufferBytes(without, bytes, false));
    EXPECT_EQ(without.GetStyleSheet(), nullptr);
    EXPECT_EQ(without.GetChildCount(), 1u);

    wxRichTextBuffer with;
    ASSERT_TRUE(LoadBufferBytes(with, bytes, true));
    // The buffer had no sheet, so the load made a new one, which the test must free. The owner is
    // destroyed before the buffer, hence the detaching below.
    std::unique_ptr<wxRichTextStyleSheet> owned(with.GetStyleSheet());
    ASSERT_TRUE(owned);
    EXPECT_TRUE(StyleSheetsEqual(owned.get(), &sheet));
    with.SetStyleSheet(nullptr);

    // A buffer that has a sheet keeps it: the same object is filled with the loaded styles, so
    // pointers to it held elsewhere stay good.
    wxRichTextBuffer existing;
    wxRichTextStyleSheet held;
    existing.SetStyleSheet(&held);
    ASSERT_TRUE(LoadBufferBytes(existing, bytes, true));
    EXPECT_EQ(existing.GetStyleSheet(), &held);
    EXPECT_TRUE(StyleSheetsEqual(&held, &sheet));
    existing.SetStyleSheet(nullptr);
}

TEST(RichTextBinaryIO, VersionZeroHasNoContentTerminators)
{
    // No version record means version zero. The buffer then has two ends where version 1 has
    // three, and the paragraph two where it has three, while the text keeps its closing end. A
    // reader that expected the extra end would take the next object's class record for it.
    const std::string bytes = qmEncodeRecords(
        {qmStr("richtext-object-class", "buffer"), qmLong("richtext-child-count", 1), qmEnd(), qmEnd(),
         qmStr("richtext-object-class", "paragraph"), qmLong("richtext-child-count", 1), qmEnd(),
         qmLong("attr-flags", 0), qmEnd(), qmStr("richtext-object-class", "text"), qmEnd(),
         qmLong("attr-flags", 0), qmEnd(), qmStr("text", "old"), qmEnd()},
        true);
    wxRichTextBuffer buffer;
    ASSERT_TRUE(LoadBufferBytes(buffer, bytes));
    ASSERT_EQ(buffer.GetChildCount(), 1u);
    EXPECT_EQ(qmRunText(qmChild(buffer.GetChild(0), 0)), "old");
}

TEST(RichTextBinaryIO, LargeBufferRoundTripsThroughStorage)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    wxRichTextStyleSheet sheet;
    CreateDefaultStyleSheet(&sheet, 12);
    buffer.SetStyleSheet(&sheet);
    for (int i = 0; i < 5000; ++i)
    {
        auto* para = new wxRichTextParagraph(&buffer);
        wxRichTextAttr paraAttr;
        // The style name repeats after 3 paragraphs, the spacing after 50 and the italic after 7,
        // so attributes that landed on a neighbouring paragraph would show up in the comparison.
        paraAttr.SetParagraphStyleName(i % 3 ? "Normal" : "Heading 1");
        paraAttr.SetParagraphSpacingAfter(i % 50);
        para->SetAttributes(paraAttr);
        buffer.AppendChild(para);
        auto* text = new wxRichTextPlainText(wxString::Format("Paragraph %d of the story, with some words.", i), para);
        if (i % 7 == 0)
        {
            wxRichTextAttr italic;
            italic.SetFontStyle(wxFONTSTYLE_ITALIC);
            text->SetAttributes(italic);
        }
        para->AppendChild(text);
    }

    const auto start = std::chrono::steady_clock::now();
    // Goes through the storage object instead of open streams, so its own save and load calls are
    // covered too.
    wxRichTextBinaryStorage storage;
    ASSERT_TRUE(storage.SaveBuffer(&buffer, true));
    const auto saved = std::chrono::steady_clock::now();
    wxRichTextBuffer read;
    // The sheet is supplied beforehand, so the load fills this local one and leaves nothing to
    // free.
    wxRichTextStyleSheet readSheet;
    read.SetStyleSheet(&readSheet);
    ASSERT_TRUE(storage.LoadBuffer(&read, true));
    const auto loaded = std::chrono::steady_clock::now();
    using ms = std::chrono::milliseconds;
    // The times are for information; the checks below concern content alone.
    printf("5,000-paragraph buffer, %zu bytes: save %lld ms, load %lld ms\n", storage.GetDataSize(),
           static_cast<long long>(std::chrono::duration_cast<ms>(saved - start).count()),
           static_cast<long long>(std::chrono::duration_cast<ms>(loaded - saved).count()));

    EXPECT_TRUE(StyleSheetsEqual(&sheet, &readSheet));
    // The loop uses the first buffer's count to index both, so the counts must agree before it
    // starts.
    ASSERT_EQ(read.GetChildCount(), buffer.GetChildCount());
    for (size_t i = 0; i < buffer.GetChildCount(); ++i)
    {
        wxRichTextObject* a = buffer.GetChild(i);
        wxRichTextObject* b = read.GetChild(i);
        ASSERT_TRUE(a->GetAttributes() == b->GetAttributes()) << i;
        // Checked before the first child is taken, as a paragraph read back without its text has
        // none.
        ASSERT_EQ(qmChildCount(b), 1u);
        ASSERT_TRUE(qmChild(a, 0)->GetAttributes() == qmChild(b, 0)->GetAttributes()) << i;
        ASSERT_EQ(qmRunText(qmChild(b, 0)), qmRunText(qmChild(a, 0)));
    }
    // Both sheets are destroyed before the buffers that point to them, so they are detached first.
    buffer.SetStyleSheet(nullptr);
    read.SetStyleSheet(nullptr);
}

// Every entry must be refused quickly, without a crash or an allocation by a count.
TEST(RichTextBinaryIO, DamagedInputFailsFast)
{
    wxRichTextBuffer buffer;
    buffer.Clear();
    FillSmallBuffer(buffer);
    const std::string whole = SaveBufferBytes(buffer, false);
    // Tries each proper prefix, from no bytes at all up to one byte short, so even a missing last
    // byte must be noticed.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        wxRichTextBuffer read;
        ASSERT_FALSE(LoadBufferBytes(read, whole.substr(0, cut))) << "cut at " << cut;
    }

    // A negative count leaves the record out, as text and pictures have none. The closing end is
    // left to the caller, which may want more records in the header.
    auto header = [](const char* cls, long children) {
        std::vector<qmRecord> r = {qmStr("richtext-object-class", cls)};
        if (children >= 0)
            r.push_back(qmLong("richtext-child-count", children));
        return r;
    };
    // Complete up to the end of the buffer's content, so whatever is appended next is read as its
    // first child.
    auto root = [&](long children) {
        std::vector<qmRecord> r = header("buffer", children);
        qmAppend(r, {qmLong("binary-io-version", 1), qmEnd(), qmEnd(), qmEnd()});
        return r;
    };
    const std::vector<qmRecord> emptyAttrs = {qmLong("attr-flags", 0), qmEnd()};
    struct DamagedCase
    {
        const char* what;
        std::vector<qmRecord> records;
    };
    std::vector<DamagedCase> cases;
    // The count promises over two thousand million children and none follow, so the reader has to
    // stop at the end of the data and not reserve room first.
    cases.push_back({"huge child count", root(0x7FFFFFFF)});
    {
        auto r = root(1);
        // The same count one level down, where the paragraph's own reader has to stop.
        qmAppend(r, header("paragraph", 0x7FFFFFFF));
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0), qmEnd(), qmEnd()});
        cases.push_back({"huge paragraph child count", r});
    }
    {
        // The counts and ends are all in order here; what must be refused is a paragraph as the
        // child of a paragraph.
        auto r = root(1);
        qmAppend(r, header("paragraph", 1));
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0), qmEnd(), qmEnd()});
        qmAppend(r, header("paragraph", 0));
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0), qmEnd(), qmEnd()});
        cases.push_back({"nested paragraph", r});
    }
    {
        // The records are well formed, but a buffer may hold paragraphs and not text.
        auto r = root(1);
        qmAppend(r, header("text", -1));
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0), qmEnd(), qmEnd()});
        cases.push_back({"text directly in the buffer", r});
    }
    {
        auto r = root(1);
        qmAppend(r, header("table", 0));
        qmAppend(r, {qmEnd()});
        cases.push_back({"unknown class", r});
    }
    {
        auto r = root(1);
        qmAppend(r, header("paragraph", 1));
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0), qmEnd(), qmEnd()});
        qmAppend(r, header("image", -1));
        // The size claims far more than the three bytes that follow, so it has to be checked
        // against the data before memory is taken for it.
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0), qmEnd(), qmLong("image-data-size", 0x7FFFFFFF),
                     qmStr("image-data", ""), qmRawBytes("abc"), qmEnd()});
        cases.push_back({"huge image size", r});
    }
    {
        auto r = root(1);
        qmAppend(r, header("paragraph", 0));
        // Here the count sits inside the attributes, so a failure there has to travel up through
        // the paragraph to the result of the load.
        qmAppend(r, {qmEnd(), qmLong("attr-flags", 0x400), qmLong("attr-tab-count", 0x7FFFFFFF), qmEnd(), qmEnd()});
        cases.push_back({"huge tab count", r});
    }
    {
        // Built from the header and not from root, because the sheet's records go before the ends
        // of the buffer. The first of the four ends belongs to the sheet.
        auto r = header("buffer", 0);
        qmAppend(r, {qmLong("binary-io-version", 1), qmStr("richtext-style-sheet", ""),
                     qmLong("sheet-style-count", 0x7FFFFFFF), qmEnd(), qmEnd(), qmEnd(), qmEnd()});
        cases.push_back({"huge style count", r});
    }
    for (const DamagedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        wxRichTextBuffer read;
        // The sheet flag is on so that the damaged style count is actually read.
        EXPECT_FALSE(LoadBufferBytes(read, qmEncodeRecords(c.records, true), true));
        // The limit also covers encoding the records, so one second is generous for input this
        // small; working through a huge count would exceed it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // A refused load may have left a new sheet on the buffer. Deleting null does nothing, and
        // the pointer is cleared so the buffer does not keep a dead one.
        delete read.GetStyleSheet();
        read.SetStyleSheet(nullptr);
    }
    // An unknown type name in the typed form.
    std::string unknown = qmEncodeRecords(header("buffer", 0), true);
    // Both lengths are right, 7 for the name and 1 for the value, so the type name is the one
    // thing to object to.
    unknown += qmEncodeRecords({qmRawInt(7), qmRawBytes("mystery"), qmRawInt(1), qmRawBytes("x")}, true);
    wxRichTextBuffer read;
    EXPECT_FALSE(LoadBufferBytes(read, unknown));
}

TEST(RichTextBinaryStorage, HexAndSizedForms)
{
    wxRichTextBinaryStorage storage;
    // Digits in either case are accepted, while the output is in capitals.
    EXPECT_TRUE(storage.FromHex("0A1b"));
    ASSERT_EQ(storage.GetDataSize(), 2u);
    EXPECT_EQ(storage.GetData()[0], 0x0A);
    EXPECT_EQ(storage.GetData()[1], 0x1B);
    EXPECT_EQ(storage.ToHex(), "0A1B");
    // Two digits make a byte, so the odd last digit is dropped: "00f" gives one byte and still
    // counts as success.
    EXPECT_TRUE(storage.FromHex("00f"));
    EXPECT_EQ(storage.GetDataSize(), 1u);
    ASSERT_TRUE(storage.FromHex("00FF"));
    EXPECT_EQ(storage.ToHex(), "00FF");
    // A wrong digit fails and also empties the storage, so the "00FF" from before does not linger.
    EXPECT_FALSE(storage.FromHex("0G"));
    EXPECT_TRUE(storage.IsEmpty());
    EXPECT_EQ(storage.ToHex(), "");

    storage.FromHex("DEADBEEF");
    wxMemoryOutputStream out;
    EXPECT_TRUE(storage.Write(out));
    const std::string bytes = qmMemoryBytes(out);
    // The written form is the length, here 4, followed by the bytes themselves.
    EXPECT_EQ(bytes, qmEncodeRecords({qmRawInt(4), qmRawBytes("\xDE\xAD\xBE\xEF")}, false));
    wxRichTextBinaryStorage read;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_TRUE(read.Read(in));
    EXPECT_EQ(read.ToHex(), "DEADBEEF");

    // The first input ends before the four promised bytes have come; the second gives a negative
    // length, which must not be turned into a huge size.
    for (const std::string& damaged : {bytes.substr(0, 6), qmEncodeRecords({qmRawInt(-1)}, false)})
    {
        wxMemoryInputStream bad(damaged.data(), damaged.size());
        EXPECT_FALSE(read.Read(bad));
        // The storage still held the bytes of the good read before the first failure, so this
        // shows that a failed read clears it.
        EXPECT_TRUE(read.IsEmpty());
    }
    wxRichTextBinaryStorage empty;
    wxMemoryOutputStream emptyOut;
    // The result is false because there was nothing to save, but a length of 0 is still written,
    // so a reader finds a complete entry.
    EXPECT_FALSE(empty.Write(emptyOut));
    EXPECT_EQ(qmMemoryBytes(emptyOut), qmEncodeRecords({qmRawInt(0)}, false));
}

TEST(RichTextBinaryStorage, AttributesAndStringsAsHex)
{
    // Attributes without flags become the empty string, and the empty string becomes attributes
    // without flags, so the two directions agree.
    EXPECT_EQ(AttributesToHex(wxRichTextAttr()), "");
    wxRichTextAttr attr;
    attr.SetTextColour(*wxRED);
    attr.SetParagraphStyleName("Quote");
    const wxString hex = AttributesToHex(attr);
    EXPECT_FALSE(hex.empty());
    EXPECT_TRUE(AttributesFromHex(hex) == attr);
    EXPECT_EQ(AttributesFromHex("").GetFlags(), 0);

    EXPECT_EQ(StringToHex("A"), "41");
    EXPECT_EQ(WideStringToHex("A"), "0041");
    EXPECT_EQ(StringToHex(wxString::FromUTF8("\xC3\xA9")), "E9");
    // The narrow form has one byte per character. U+00E9 fits and gives E9, but U+2022 does not
    // and becomes a question mark, 3F.
    EXPECT_EQ(StringToHex(wxString(wxUniChar(0x2022))), "3F");
    // The wide form writes 16-bit units, high byte first, so a character above U+FFFF takes two.
    // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    EXPECT_EQ(WideStringToHex(wxString(wxUniChar(0x1F600))), "D83DDE00");
    EXPECT_EQ(wxRichTextEncodeHexString4("AB"), "00410042");
}

TEST(RichTextBinaryStorage, ImageBlockHelpers)
{
    wxRichTextImageBlock source;
    InitImageBlock(source);
    // The type ANY together with no data marks an empty block; both copying and transferring
    // refuse such a source.
    EXPECT_EQ(source.GetImageType(), wxBITMAP_TYPE_ANY);
    wxRichTextImageBlock target;
    EXPECT_FALSE(CopyImageBlock(source, target));
    EXPECT_FALSE(TransferImageBlock(source, target, true));

    // The pointer is kept so that the move below can be shown to hand over this very array; the
    // block frees it, not the test.
    auto* data = new unsigned char[3]{1, 2, 3};
    source.SetData(data);
    source.SetDataSize(3);
    source.SetImageType(wxBITMAP_TYPE_JPEG);
    ASSERT_TRUE(CopyImageBlock(source, target));
    // Equal bytes at different addresses: sharing one array would have it freed twice.
    EXPECT_NE(target.GetData(), source.GetData());
    EXPECT_TRUE(ImageBlocksEqual(source, target));

    // Without release the target has its own bytes, so both blocks free their own.
    wxRichTextImageBlock copy;
    ASSERT_TRUE(TransferImageBlock(source, copy, false));
    EXPECT_NE(copy.GetData(), source.GetData());
    EXPECT_TRUE(ImageBlocksEqual(source, copy));

    wxRichTextImageBlock moved;
    // With release the array itself changes hands and nothing is copied. The source must give up
    // its pointer, or both blocks would free the same memory.
    ASSERT_TRUE(TransferImageBlock(source, moved, true));
    EXPECT_EQ(moved.GetData(), data);
    EXPECT_EQ(source.GetData(), nullptr);
    EXPECT_EQ(source.GetImageType(), wxBITMAP_TYPE_ANY);

    // One byte changed in the earlier copy must make the blocks unequal, though size and type
    // still agree.
    target.GetData()[2] = 9;
    EXPECT_FALSE(ImageBlocksEqual(moved, target));
    target.SetImageType(wxBITMAP_TYPE_PNG);
    EXPECT_FALSE(ImageBlocksEqual(moved, target));
}

} // namespace
