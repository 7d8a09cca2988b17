// The board stream: golden bytes both ways, what the reader does with odd but valid streams, and a
// table of damaged input that must be reported, never half loaded nor turned into objects.
#include "pinboard/boarddata.h"
#include "pinboard/labelshape.h"
#include "testnote.h"

#include "foundation/files/datastreams.h"
#include "support/tempdir.h"
#include "values/binarystream.h"
#include "values/typedstream.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <string>

namespace
{
// GetSize is taken first because CopyTo fills a buffer the caller provides and copies at most the
// size it is given. The result may hold zero bytes, so callers must use its size and never treat
// it as a C string.
std::string PinboardBytesOf(wxMemoryOutputStream& out)
{
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The data stream sits on top of the memory stream, so records written through one and raw bytes
// written through the other land in one sequence. A failed write is reported with EXPECT_TRUE,
// since the ASSERT macros cannot be used in a function that returns a value; the bytes written so
// far are still returned.
std::string WriteBoardBytes(wxPinboardData& board)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(board.Write(out, data));
    return PinboardBytesOf(out);
}

// The memory stream reads straight from the caller's string without copying it, so the string has
// to live until Read returns. The result is handed back unchecked because the damage tests expect
// false.
bool ReadBoardBytes(wxPinboardData& board, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvUTF8);
    return board.Read(in, data);
}

// Two test notes (one with a caption and a font of its own), a caption font and a background block.
void FillSmallBoard(wxPinboardData& board)
{
    // Image handlers have to be registered before the picture below can be encoded as PNG.
    wxInitAllImageHandlers();
    wxPinboardVisualProperties& look = board.GetVisualProperties();
    look.m_backgroundStyle = wxT("Bitmap");
    look.m_backgroundColour = wxColour(0x12, 0x34, 0x56);
    wxImage picture(2, 2);
    // This picture ends up as PNG data in the golden file, so another size or colour here means
    // other golden bytes.
    picture.SetRGB(wxRect(0, 0, 2, 2), 200, 10, 10);
    // A failing ASSERT leaves only this helper; the calling test goes on with a partly filled
    // board.
    ASSERT_TRUE(look.m_backgroundImageBlock.MakeImageBlock(picture, wxBITMAP_TYPE_PNG));
    look.m_captionFont = wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxT("Sans"));
    look.m_shapeFont = wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxT("Sans"));
    look.m_shapeSize = wxSize(180, 120);
    // The two bytes C3 A9 are one accented letter in UTF-8, so the text shows whether the streams
    // really convert with wxConvUTF8 in both directions.
    board.SetText(wxString::FromUTF8("Board text \xC3\xA9"));
    board.SetFontScaling(2);

    auto* first = new qmTestPinboardNote(wxT("first body"));
    first->SetPosition(wxPoint(10, 20));
    first->SetSize(wxSize(100, 80));
    first->SetStyle(wxPINBOARD_SHAPE_CAPTION_TOP | wxPINBOARD_SHAPE_CAPTION_WRAP);
    // The values on this note differ from those of the second one, so the golden test can tell a
    // value that was read from one that was left at its default.
    first->SetCaptionHeight(17);
    first->SetCaption(wxT("Chapter one"));
    first->SetBackgroundColour(wxColour(255, 255, 200));
    first->SetFont(wxFont(11, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, false, wxT("Serif")));
    board.AddShape(first);
    auto* second = new qmTestPinboardNote(wxT("second"));
    second->SetPosition(wxPoint(300, 40));
    second->SetSize(wxSize(60, 30));
    second->SetAlignment(2);
    board.AddShape(second);
    auto* transient = new qmTestPinboardNote(wxT("not kept"));
    // This third note must be left out by the writer: three notes go onto the board, but readers
    // of its bytes get two.
    transient->SetSaveable(false);
    board.AddShape(transient);
}

// Reading and regenerating the golden file both take the path from here, so they cannot drift
// apart.
wxString GoldenBoardPath()
{
    return qmTestDataDir() + wxT("/pinboard/small_board.bin");
}

// A file that cannot be opened gives an empty string, which the caller has to check before using
// the bytes. Binary mode matters, since a text mode could translate line ends inside the picture
// data.
std::string ReadGoldenBoard()
{
    std::string bytes;
    wxFFile file(GoldenBoardPath(), "rb");
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

// The bytes of one typed string record, and of the end record.
std::string StringRecordBytes(const wxString& name, const wxString& value)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    // The type of the value decides the type of the record: a wxString here, a long in
    // LongRecordBytes. Using the typed stream's own writer keeps the hand-built boards below in
    // its format without spelling out bytes.
    WriteVariantRecord(value, name, out, data);
    return PinboardBytesOf(out);
}

// An end record closes a section. A hand-built board needs one after the board's own records and
// one more after the records of each note; without it the next section would run into the previous
// one.
std::string EndRecordBytes()
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    WriteVariantEndRecord(out, data);
    return PinboardBytesOf(out);
}

// The value is passed on unchanged, so the damage cases can store counts such as -5 or 0x7fffffff.
std::string LongRecordBytes(const wxString& name, long value)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    WriteVariantRecord(value, name, out, data);
    return PinboardBytesOf(out);
}

// The default tag is the current one; passing "pinboard" gives the header of an old board. With
// its 4-byte count and the 10-byte number, the default header is 4 + 13 + 10 = 27 bytes long and
// the old one 4 + 8 + 10 = 22.
std::string BoardHeaderBytes(const wxString& tag = wxT("pinboard-utf8"))
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    data.WriteString(tag);
    wxWriteExtendedReal(data, 1.0);
    return PinboardBytesOf(out);
}
} // namespace

// The bytes on disk are compared with a fresh write, then read, then compared with a second write.
// A change made to writer and reader alike would survive a plain round trip but not the comparison
// with the stored file.
TEST(PinboardStreamTest, GoldenBytesRoundTripBothWays)
{
    wxPinboardData board;
    FillSmallBoard(board);
    const std::string written = WriteBoardBytes(board);
    // Passing a null pointer asks just whether the variable is set, whatever its value. In such a
    // run the golden file is replaced first, so the comparison below checks the writer against
    // itself. The inner block closes the file before it is opened again for reading.
    if (wxGetEnv("QM_WRITE_GOLDEN", nullptr))
    {
        wxFFile out(GoldenBoardPath(), "wb");
        out.Write(written.data(), written.size());
    }
    const std::string golden = ReadGoldenBoard();
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);

    // The header: the tag as a counted string, then 1.0 as a 10-byte extended real.
    const std::string header("\x0d\x00\x00\x00pinboard-utf8\x3f\xff\x80\x00\x00\x00\x00\x00\x00\x00", 27);
    // The explicit length 27 keeps the zero bytes of the literal, which would otherwise end it
    // after the first count byte. In the extended real, 3F FF is the exponent bias, so the power
    // is 0, and the 80 that follows is the leading one bit: 1 times 2 to the 0 is 1.0.
    EXPECT_EQ(golden.substr(0, header.size()), header);

    wxPinboardData read;
    ASSERT_TRUE(ReadBoardBytes(read, golden));
    // Later lines index items 0 and 1, so a wrong count has to end the test here.
    ASSERT_EQ(read.GetShapes().GetCount(), 2u);
    auto* first = wxDynamicCast(read.GetShapes().Item(0), qmTestPinboardNote);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_body, wxT("first body"));
    EXPECT_EQ(first->GetCaption(), wxT("Chapter one"));
    EXPECT_EQ(first->GetCaptionHeight(), 17);
    EXPECT_EQ(first->GetRect(&read), wxRect(10, 20, 100, 80));
    EXPECT_EQ(first->GetBoardData(), &read);
    EXPECT_TRUE(first->GetFont().IsOk());
    // The second note was given no font, and reading must leave it without one instead of filling
    // in the board's own.
    EXPECT_FALSE(read.GetShapes().Item(1)->GetFont().IsOk());
    EXPECT_EQ(read.GetShapes().Item(1)->GetAlignment(), 2);
    EXPECT_EQ(read.GetText(), wxString::FromUTF8("Board text \xC3\xA9"));
    EXPECT_EQ(read.GetFontScaling(), 2);
    // FillSmallBoard sets just the image block, so a usable bitmap here means that reading decoded
    // the block.
    EXPECT_TRUE(read.GetVisualProperties().m_backgroundBitmap.IsOk());
    EXPECT_EQ(read.GetVisualProperties().m_backgroundStyle, wxT("Bitmap"));
    EXPECT_EQ(read.GetVisualProperties().m_shapeSize, wxSize(180, 120));
    EXPECT_EQ(WriteBoardBytes(read), golden);
}

TEST(PinboardStreamTest, OddButValidStreamsRead)
{
    // Appending after the notes a board already holds, and no caption font record when none is set.
    wxPinboardData board;
    FillSmallBoard(board);
    board.GetVisualProperties().m_captionFont = wxNullFont;
    const std::string bytes = WriteBoardBytes(board);
    // Record names are stored as readable text, so a plain search of the bytes shows whether the
    // record was written.
    EXPECT_EQ(bytes.find("caption-font"), std::string::npos);
    wxPinboardData twice;
    // Seven points differs from the nine of FillSmallBoard. Finding it after two reads shows that
    // a missing record leaves the board's present font alone.
    twice.GetVisualProperties().m_captionFont = wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    ASSERT_TRUE(ReadBoardBytes(twice, bytes));
    // The second read adds its two saved notes to the two already there, which makes the four
    // expected below.
    ASSERT_TRUE(ReadBoardBytes(twice, bytes));
    EXPECT_EQ(twice.GetShapes().GetCount(), 4u);
    EXPECT_EQ(twice.GetVisualProperties().m_captionFont.GetPointSize(), 7);

    // An old "pinboard" tag, records in another order, "property-count", unknown names; a missing picture
    // file and no "background-image" record turn the style to "Colour".
    qmTempDir dir;
    std::string old = BoardHeaderBytes(wxT("pinboard"));
    old += StringRecordBytes(wxT("text"), wxT("old board"));
    // The count 99 is far more than the records that follow, so the reader must go by the end
    // record and not by this number.
    old += LongRecordBytes(wxT("property-count"), 99);
    old += StringRecordBytes(wxT("background-style"), wxT("Bitmap"));
    old += StringRecordBytes(wxT("background-filename"), dir.File("gone.jpg"));
    old += StringRecordBytes(wxT("who-knows"), wxT("?"));
    old += LongRecordBytes(wxT("shape-count"), 1);
    old += EndRecordBytes();
    old += StringRecordBytes(wxT("shape-class"), wxT("wxSimpleLabelPinboardShape"));
    old += StringRecordBytes(wxT("shape-text"), wxT("word"));
    old += LongRecordBytes(wxT("shape-x"), 42);
    old += EndRecordBytes();
    wxPinboardData oldBoard;
    ASSERT_TRUE(ReadBoardBytes(oldBoard, old));
    EXPECT_EQ(oldBoard.GetText(), wxT("old board"));
    EXPECT_EQ(oldBoard.GetVisualProperties().m_backgroundStyle, wxT("Colour"));
    ASSERT_EQ(oldBoard.GetShapes().GetCount(), 1u);
    auto* label = wxDynamicCast(oldBoard.GetShapes().Item(0), wxSimpleLabelPinboardShape);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabelText(), wxT("word"));
    EXPECT_EQ(label->GetPosition().x, 42);
}

TEST(PinboardStreamTest, AStreamPictureWinsOverTheFileAndOnlyPicturesAreTakenFromFiles)
{
    wxInitAllImageHandlers();
    qmTempDir dir;
    wxImage red(3, 3);
    red.SetRGB(wxRect(0, 0, 3, 3), 255, 0, 0);
    const wxString redFile = dir.File("red.png");
    ASSERT_TRUE(red.SaveFile(redFile, wxBITMAP_TYPE_PNG));
    // The name ends in .png but the content is text, so the file has to be judged by its bytes and
    // not by its extension.
    const wxString notAPicture = dir.Write("private.png", "these are no picture bytes");

    wxImageBlock streamBlock;
    wxImage green(2, 2);
    green.SetRGB(wxRect(0, 0, 2, 2), 0, 255, 0);
    ASSERT_TRUE(streamBlock.MakeImageBlock(green, wxBITMAP_TYPE_PNG));
    wxMemoryOutputStream blockOut;
    wxDataOutputStream blockData(blockOut, wxConvUTF8);
    streamBlock.WriteToDataStream(blockOut, blockData);

    std::string bytes = BoardHeaderBytes();
    bytes += StringRecordBytes(wxT("background-style"), wxT("Bitmap"));
    // The record itself has an empty value and the picture block follows it directly. A reader
    // that does not take the block at once would read picture bytes as the next record.
    bytes += StringRecordBytes(wxT("background-image"), wxEmptyString) + PinboardBytesOf(blockOut);
    // The file name comes after the picture, so this also shows that a later name does not replace
    // a picture already read. The widths tell them apart: 2 from the stream, 3 from the file.
    bytes += StringRecordBytes(wxT("background-filename"), redFile);
    bytes += StringRecordBytes(wxT("shape-background-style"), wxT("Bitmap"));
    bytes += StringRecordBytes(wxT("shape-background-filename"), notAPicture);
    bytes += LongRecordBytes(wxT("shape-count"), 0);
    bytes += EndRecordBytes();
    wxPinboardData board;
    ASSERT_TRUE(ReadBoardBytes(board, bytes));
    wxPinboardVisualProperties& look = board.GetVisualProperties();
    EXPECT_TRUE(look.m_backgroundImageBlock == streamBlock);
    EXPECT_EQ(look.m_backgroundBitmap.GetWidth(), 2);
    // The name is still kept, although its file was not used for the picture.
    EXPECT_EQ(look.m_backgroundFilename, redFile);
    EXPECT_FALSE(look.m_shapeBackgroundImageBlock.Ok());
    EXPECT_EQ(look.m_shapeBackgroundStyle, wxT("Colour"));
}

TEST(PinboardStreamTest, DamagedInputIsReportedAndCreatesNoStrangeObjects)
{
    wxPinboardData source;
    FillSmallBoard(source);
    const std::string golden = WriteBoardBytes(source);

    // Every truncation point of a whole board.
    for (size_t length = 0; length < golden.size(); ++length)
    {
        // A new board for each cut keeps notes from an earlier read out of the next one. Length 0
        // is an empty stream; the full length is not tried, as it is valid. Cuts that fall between
        // two whole records have to be refused too.
        wxPinboardData board;
        EXPECT_FALSE(ReadBoardBytes(board, golden.substr(0, length))) << "cut at " << length;
    }

    // The rest of a note section without its class record, so each case can put another class
    // name, or none, in front of it.
    const std::string noteRecords = StringRecordBytes(wxT("test-body"), wxT("x")) + EndRecordBytes();
    struct DamageCase
    {
        const char* what;
        std::string bytes;
        // The value Read has to return. A class that cannot be used is skipped and not treated as
        // damage, so several cases are readable and yet give fewer notes than they announce.
        bool readable;
        size_t notes;
    };
    std::string hugeBlock = BoardHeaderBytes() + StringRecordBytes(wxT("background-image"), wxEmptyString);
    // The length 8 is needed because the literal contains zero bytes. Just the four letters of
    // "tiny" stand where the block announces far more data.
    hugeBlock += std::string("\x0f\x00\x00\x00\xff\xff\xff\x7f", 8) + "tiny";
    // In the case with the unknown class, two notes are announced. The first section must be read
    // up to its end record and dropped, so that the second starts in the right place and gives the
    // one note expected. Without its class record a section cannot be placed at all, and the board
    // is refused.
    const DamageCase cases[] = {
        {"huge shape count", BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), 0x7fffffffL) + EndRecordBytes(),
         false, 0},
        {"negative shape count", BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), -5) + EndRecordBytes(),
         false, 0},
        {"huge image block", hugeBlock, false, 0},
        {"unknown class, skipped in step",
         BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), 2) + EndRecordBytes() +
             StringRecordBytes(wxT("shape-class"), wxT("qmNoSuchNoteClass")) + noteRecords +
             StringRecordBytes(wxT("shape-class"), wxT("qmTestPinboardNote")) + noteRecords,
         true, 1},
        {"a class that is no note",
         BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), 2) + EndRecordBytes() +
             StringRecordBytes(wxT("shape-class"), wxT("qmTestPinboardNotANote")) + noteRecords +
             StringRecordBytes(wxT("shape-class"), wxT("wxPinboardData")) + noteRecords,
         true, 0},
        {"the abstract base class",
         BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), 1) + EndRecordBytes() +
             StringRecordBytes(wxT("shape-class"), wxT("wxPinboardShape")) + noteRecords,
         true, 0},
        {"a note section without its class record",
         BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), 1) + EndRecordBytes() + noteRecords, false, 0},
        {"garbage after the header", BoardHeaderBytes() + std::string(40, '\xee'), false, 0},
    };
    for (const DamageCase& c : cases)
    {
        // The counter is static and would carry over from case to case. It has to stay 0, which
        // means the class is checked before an object is made, not after.
        qmTestPinboardNotANote::sm_created = 0;
        wxPinboardData board;
        EXPECT_EQ(ReadBoardBytes(board, c.bytes), c.readable) << c.what;
        EXPECT_EQ(board.GetShapes().GetCount(), c.notes) << c.what;
        EXPECT_EQ(qmTestPinboardNotANote::sm_created, 0) << c.what;
    }
}

namespace
{
// Takes a finished variant that carries its own name, for the decimals and yes/no values the
// string and long helpers cannot write.
std::string VariantRecordBytes(const wxVariant& record)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    EXPECT_TRUE(WriteVariantRecord(record, out, data));
    return PinboardBytesOf(out);
}
} // namespace

// A file may give any record any type and any number. A decimal where a whole number is kept, a text where
// a yes/no is kept (the toolkit asserts on converting it) or a number
// where a text is kept is damage: the board is reported damaged, never loaded with a value made up.
TEST(PinboardStreamTest, ARecordOfTheWrongTypeIsDamage)
{
    wxInitAllImageHandlers();
    // Builds a board with one note that holds a class record and the record under test, so a
    // refusal can be traced to that record.
    const auto note = [](const wxString& className, const std::string& record) {
        return BoardHeaderBytes() + LongRecordBytes(wxT("shape-count"), 1) + EndRecordBytes() +
               StringRecordBytes(wxT("shape-class"), className) + record + EndRecordBytes();
    };
    // Here the record under test belongs to the board itself, and the count of 0 means no note
    // section follows.
    const auto boardRecord = [](const std::string& record) {
        return BoardHeaderBytes() + record + LongRecordBytes(wxT("shape-count"), 0) + EndRecordBytes();
    };
    struct MistypedCase
    {
        const char* what;
        std::string bytes;
    };
    // 1.5e20 lies beyond the range of a 64-bit integer, while 12.5 would fit but lose its
    // fraction; both are refused. The note count case is spelled out because boardRecord would add
    // a second, valid count.
    const MistypedCase cases[] = {
        {"a decimal 1.5e20 as a note's left edge",
         note(wxT("qmTestPinboardNote"), VariantRecordBytes(wxVariant(1.5e20, wxT("shape-x"))))},
        {"a decimal 12.5 as a note's width",
         note(wxT("qmTestPinboardNote"), VariantRecordBytes(wxVariant(12.5, wxT("shape-width"))))},
        {"a text as whether the note is saved",
         note(wxT("qmTestPinboardNote"), StringRecordBytes(wxT("shape-saveable"), wxT("perhaps")))},
        {"a number as whether the note is shown",
         note(wxT("qmTestPinboardNote"), LongRecordBytes(wxT("shape-shown"), 1))},
        {"a number as the note's caption", note(wxT("qmTestPinboardNote"), LongRecordBytes(wxT("shape-caption"), 7))},
        {"a number as a label's text", note(wxT("wxSimpleLabelPinboardShape"), LongRecordBytes(wxT("shape-text"), 7))},
        {"a text as whether a picture note's slideshow runs",
         note(wxT("wxImagePinboardShape"), StringRecordBytes(wxT("shape-slideshow-active"), wxT("yes")))},
        {"a decimal as a picture note's stored width",
         note(wxT("wxImagePinboardShape"), VariantRecordBytes(wxVariant(1.5e20, wxT("shape-image-width"))))},
        {"a decimal as the board's font scaling", boardRecord(VariantRecordBytes(wxVariant(1.5e20, wxT("font-scaling"))))},
        {"a text as the board's note count", BoardHeaderBytes() + StringRecordBytes(wxT("shape-count"), wxT("1")) +
                                                  EndRecordBytes()},
        {"a number as the board's text", boardRecord(LongRecordBytes(wxT("text"), 3))},
    };
    for (const MistypedCase& c : cases)
    {
        wxPinboardData board;
        EXPECT_FALSE(ReadBoardBytes(board, c.bytes)) << c.what;
    }

    // The same records with their own types read.
    wxPinboardData whole;
    // The counterpart to the cases above: a negative left edge is a valid value, and a note marked
    // as not saved is still loaded, since that flag matters when writing.
    EXPECT_TRUE(ReadBoardBytes(whole, note(wxT("qmTestPinboardNote"),
                                           LongRecordBytes(wxT("shape-x"), -40) +
                                               VariantRecordBytes(wxVariant(false, wxT("shape-saveable"))))));
    ASSERT_EQ(whole.GetShapes().GetCount(), 1u);
    EXPECT_EQ(whole.GetShapes().Item(0)->GetPosition().x, -40);
    EXPECT_FALSE(whole.GetShapes().Item(0)->IsSaveable());
}
