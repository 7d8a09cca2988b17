/*
 * Pins down the collage file format byte by byte and checks how a collage document loads, saves
 * and clones. The CollageBytes helpers build expected or deliberately damaged files from small
 * records, while CollageWrite and CollageRead pass a document through memory, so a test can
 * compare bytes or read them into a second document. CollageAdd and CollageConnect fill the
 * diagram directly, and CollageShapes returns its shapes in list order, which is also the order in
 * the file. The later tests work with payload files on disk, where a document has to be loaded or
 * newly initialised before Save will write its drawing.
 */
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "collagetestsupport.h"
#include "foundation/text/fontcolour.h"
#include "projects/notetestsupport.h"
#include "support/logcapture.h"
#include "support/tempdir.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <limits>
#include <memory>
#include <vector>

#include <wx/filefn.h>

namespace
{
// ---- The file's primitives, spelled out independently of the writer ----

std::string CollageBytesDouble(double value)
{
    // Doubles are stored in the ten-byte extended format, whatever the size of a double in memory.
    // The length is passed to the string explicitly because the bytes often contain zeros.
    unsigned char bytes[10];
    wxDoubleToExtendedBytes(value, bytes);
    return std::string(reinterpret_cast<char*>(bytes), 10);
}
std::string CollageBytesString(const std::string& utf8)
{
    // The length counts UTF-8 bytes, not characters, and no terminator follows: "Hé" is stored as
    // length 3 and three bytes. An empty string is just a length of zero.
    return NoteTestLittleEndian32(utf8.size()) + utf8;
}
std::string CollageBytesLong(const std::string& name, long value)
{
    return NoteTestLongRecord(name, value);
}
std::string CollageBytesText(const std::string& name, const std::string& value)
{
    return NoteTestStringRecord(name, value);
}
std::string CollageBytesBool(const std::string& name, bool value)
{
    // The value takes four bytes, as 1 or 0, rather than a single one.
    return CollageBytesString(name) + NoteTestLittleEndian32(4) + NoteTestLittleEndian32(value ? 1 : 0);
}
std::string CollageBytesDoubleEntry(const std::string& name, double value)
{
    // This is a double with its name in front, for single properties such as x or width. Values
    // inside lists and regions have no name and use CollageBytesDouble alone.
    return CollageBytesString(name) + NoteTestLittleEndian32(2) + CollageBytesDouble(value);
}

// The document group of a collage with default properties and fonts of these numbers.
std::string CollageBytesDocument(long shapeCount, const wxFont& font, bool withEncoding = true)
{
    // Entries must stand in exactly the order the document writes them, because the tests compare
    // the whole string. A changed default or a new entry in the writer has to be repeated here.
    std::string bytes = CollageBytesText("type", "collage-document");
    if (withEncoding)
        bytes += CollageBytesText("encoding", "utf8");
    bytes += CollageBytesLong("default-brush-style", 100) + CollageBytesText("default-brush-colour", "FFFFFF") +
             CollageBytesLong("default-pen-style", 100) + CollageBytesText("default-pen-colour", "000000") +
             CollageBytesLong("default-line-brush-style", 100) +
             CollageBytesText("default-line-brush-colour", "000000") + CollageBytesLong("default-line-pen-style", 100) +
             CollageBytesText("default-line-pen-colour", "000000");
    // Both font groups are built from the same font, so a document compared with these bytes needs
    // that font for its shape labels and its line labels. Size, family and face come from the
    // font, but style and weight are fixed and fit only fonts like the one from CollageTestFont.
    for (const char* prefix : {"default-font-", "default-line-font-"})
    {
        const std::string p(prefix);
        bytes += CollageBytesLong(p + "size", font.GetPointSize()) +
                 CollageBytesLong(p + "family", wxGetFontFamilyNumber(font)) + CollageBytesLong(p + "style", 90) +
                 CollageBytesLong(p + "weight", 92) +
                 CollageBytesText(p + "face", std::string(font.GetFaceName().utf8_str()));
    }
    // The number of shapes is the last entry before the group ends, and the shape records follow
    // directly after it.
    bytes += CollageBytesLong("default-alignment-mode", 1) + CollageBytesLong("default-attachment-mode", 0) +
             CollageBytesBool("default-fit-to-text", false) + CollageBytesBool("default-spline", false) +
             CollageBytesLong("default-width", 150) + CollageBytesLong("default-height", 70) +
             CollageBytesLong("default-arrow-position", 0) + CollageBytesLong("default-arrow-shape", 2) +
             CollageBytesLong("shape-count", shapeCount) + NoteTestEndRecord();
    return bytes;
}

wxFont CollageTestFont()
{
    // The font list keeps the font it finds or creates; the caller gets its own wxFont object.
    return *wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                            wxT("Sans"));
}

std::string CollageWrite(qmCollageDocument& document)
{
    wxMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    // A failed write marks the test as failed but does not stop it, and whatever was written is
    // still returned.
    EXPECT_TRUE(document.WriteCollageFile(data, out));
    std::string bytes(static_cast<size_t>(out.GetSize()), '\0');
    // An empty stream leaves nothing to copy, so the string's first element is not touched.
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

bool CollageRead(qmCollageDocument& document, const std::string& bytes, bool* unknown = nullptr)
{
    // The stream reads straight from the string's memory without copying, so the bytes have to
    // outlive it. The result goes back to the caller unchecked because many tests expect the load
    // to fail.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return document.LoadCollageStream(in, unknown);
}

std::vector<wxShape*> CollageShapes(qmCollageDocument& document)
{
    std::vector<wxShape*> shapes;
    // List order is what lets tests address a reread shape by the index at which it was added.
    for (wxNode* node = document.GetDiagram()->GetShapeList()->GetFirst(); node; node = node->GetNext())
        shapes.push_back(static_cast<wxShape*>(node->GetData()));
    return shapes;
}

template <typename T>
T* CollageAdd(qmCollageDocument& document, double x, double y, const wxString& label = wxEmptyString)
{
    // The shape gets its id, handler and position before it enters the diagram, so the diagram
    // receives it complete. The false passed to Move suppresses drawing, as there is no canvas
    // here.
    auto* shape = new T;
    shape->AssignNewIds();
    qmAttachShapeHandler(shape, label);
    shape->Move(x, y, false);
    document.GetDiagram()->AddShape(shape);
    shape->Show(true);
    return shape;
}

qmLineShape* CollageConnect(qmCollageDocument& document, wxShape* from, wxShape* to)
{
    // The order matters: the line needs its two control points before it is joined to the shapes,
    // and OnMoveLinks comes last because it places the ends from the shapes the line now connects.
    // The starting position (0, 0) is only provisional.
    auto* line = CollageAdd<qmLineShape>(document, 0, 0);
    line->CreateLinePoints(2);
    from->AddLine(line, to);
    line->OnMoveLinks();
    return line;
}

// A command that does nothing, for an undo history to copy or not.
class CollageIdleCommand : public wxCommand
{
public:
    // True makes the command undoable. Otherwise CanUndo would be false for the source document
    // too, and the clone test could not show that the history is left behind.
    CollageIdleCommand() : wxCommand(true, wxT("Something")) {}
    bool Do() override { return true; }
    bool Undo() override { return true; }
};

class CollageFileTest : public CollageLibraryTest
{
};
} // namespace

// First checks the double helper against fixed bytes, since the later comparisons rest on it. 100
// is 1.5625 times 2 to the 6th, so the exponent is 16383 + 6 = 0x4005 and the leading mantissa
// byte is 0xC8; for 1 they are 0x3FFF and 0x80.
TEST_F(CollageFileTest, EmptyCollageWritesOnlyTheDocumentGroup)
{
    EXPECT_EQ(CollageBytesDouble(100.0), std::string("\x40\x05\xC8\x00\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_EQ(CollageBytesDouble(1.0), std::string("\x3F\xFF\x80\x00\x00\x00\x00\x00\x00\x00", 10));
    qmCollageDocument document;
    // Both default fonts are replaced by the known one, because CollageBytesDocument describes a
    // single font for both groups.
    document.GetDefaultShapeData().labelFont = CollageTestFont();
    document.GetDefaultShapeData().lineLabelFont = CollageTestFont();
    EXPECT_EQ(CollageWrite(document), CollageBytesDocument(0, CollageTestFont()));
}

// Sets by hand whatever would otherwise vary, such as the id, the font and the laid-out text, so
// that the record can be predicted to the last byte.
TEST_F(CollageFileTest, OneRectangleIsWrittenByteForByte)
{
    qmCollageDocument document;
    document.GetDefaultShapeData().labelFont = CollageTestFont();
    document.GetDefaultShapeData().lineLabelFont = CollageTestFont();
    auto* box = CollageAdd<qmRectangleShape>(document, 100.0, 1.0, wxT("Ideas"));
    box->SetId(7);
    // Attaching the handler or creating the shape may have made regions already. Clearing them
    // leaves exactly one in the file, with known contents.
    box->ClearRegions();
    auto* region = new wxShapeRegion;
    region->SetName(wxT("0"));
    region->SetText(wxT("Hé"));
    region->SetFont(wxTheFontList->FindOrCreateFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                                                    false, wxT("Sans")));
    region->SetFormatMode(5);
    region->SetMinSize(0.0, 0.0);
    region->SetProportions(0.0, 0.0);
    region->SetActualColourObject(*wxRED);
    region->SetPenColour(wxT("BLACK"));
    region->SetPenStyle(wxPENSTYLE_SOLID);
    // The formatted line carries its own position and text, separate from the region's text, so
    // "Hé" appears twice in the record: once as the region text and once after the numbers 1 and
    // 100.
    region->GetFormattedText().Append(new wxShapeTextLine(1.0, 100.0, wxT("Hé")));
    box->AddRegion(region);

    // Named entries come first, then the region as bare values in a fixed order. Pen and brush
    // colours are six hex digits without a sign, while the region's colour below is written as
    // "#FF0000" and its pen colour keeps the name "BLACK".
    std::string shape = CollageBytesString("rectangle-shape") + CollageBytesLong("id", 7) +
                        CollageBytesText("label", "Ideas") + CollageBytesDoubleEntry("x", 100.0) +
                        CollageBytesDoubleEntry("y", 1.0) + CollageBytesText("pen", "pen") +
                        NoteTestLittleEndian32(1) + NoteTestLittleEndian32(wxPENSTYLE_SOLID) +
                        CollageBytesString("000000") + CollageBytesText("brush", "brush") +
                        NoteTestLittleEndian32(wxBRUSHSTYLE_SOLID) + CollageBytesString("FFFFFF") +
                        CollageBytesLong("attachment-mode", 2) + CollageBytesBool("centre-resize", false) +
                        CollageBytesBool("maintain-aspect-ratio", false) + CollageBytesLong("neck-length", 10) +
                        CollageBytesLong("stem-length", 10) + CollageBytesLong("branch-spacing", 10) +
                        CollageBytesLong("branch-style", 3) + CollageBytesLong("attachment-count", 0) +
                        CollageBytesLong("region-count", 1) + CollageBytesString("0") + CollageBytesString("H\xC3\xA9");
    // Eight bare doubles stand between the region's text and its format mode. They are zero here
    // because the sizes, proportions and position were set or left at zero.
    for (int i = 0; i < 8; ++i)
        shape += CollageBytesDouble(0.0);
    // After the format mode 5 come the font's size, family, style, weight and face, then the two
    // colours, the pen style and the number of formatted lines. The shape's own width, height and
    // corner radius follow the regions.
    shape += NoteTestLittleEndian32(5) + NoteTestLittleEndian32(12) +
             NoteTestLittleEndian32(wxGetFontFamilyNumber(*region->GetFont())) + NoteTestLittleEndian32(90) +
             NoteTestLittleEndian32(92) + CollageBytesString("Sans") + CollageBytesString("#FF0000") +
             CollageBytesString("BLACK") + NoteTestLittleEndian32(wxPENSTYLE_SOLID) + NoteTestLittleEndian32(1) +
             CollageBytesDouble(1.0) + CollageBytesDouble(100.0) + CollageBytesString("H\xC3\xA9") +
             CollageBytesDoubleEntry("width", 100.0) + CollageBytesDoubleEntry("height", 50.0) +
             CollageBytesDoubleEntry("corner-radius", 0.0) + NoteTestEndRecord();
    const std::string written = CollageWrite(document);
    const std::string expected = CollageBytesDocument(1, CollageTestFont()) + shape;
    // The lengths are compared first, so a missing or extra entry stops the test before the long
    // byte comparison.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(written, expected);
}

// Some classes exist only for creating a shape and come back as a more general one: the rounded
// rectangle and the text box as qmRectangleShape, the triangle as wxPolygonShape. What made them
// special has to survive as stored properties.
TEST_F(CollageFileTest, ShapesComeBackAsTheirStoredKinds)
{
    qmCollageDocument document;
    document.GetDefaultShapeData().labelFont = CollageTestFont();
    document.GetDefaultShapeData().width = 222;
    auto* rounded = CollageAdd<qmRoundedRectangleShape>(document, 50, 60, wxT("Round"));
    CollageAdd<qmTriangleShape>(document, 200, 60);
    CollageAdd<qmTextBoxShape>(document, 300, 60, wxT("Text"));
    auto* picture = CollageAdd<qmBitmapShape>(document, 400, 300);
    // The image is 40 by 20 but the shape is set to 80 by 40. The bitmap of the reread picture
    // must be 80 wide, so it is scaled to the shape and not simply decoded.
    wxImage image(40, 20);
    image.SetRGB(wxRect(0, 0, 40, 20), 10, 200, 30);
    wxImageBlock block;
    ASSERT_TRUE(block.MakeImageBlock(image, wxBITMAP_TYPE_PNG));
    picture->SetImageBlock(block);
    picture->SetSize(80, 40);
    auto* semicircle = CollageAdd<qmSemiCircleShape>(document, 500, 60);
    semicircle->SetCurrentAngle(2);
    CollageAdd<qmGroupShape>(document, 600, 60);
    CollageAdd<qmCircleShadowShape>(document, 700, 60);
    // The line is added last, which makes it shape 7, after the two shapes 0 and 3 that it joins.
    auto* line = CollageConnect(document, rounded, picture);
    line->AddArrowHead(ARROW_ARROW, ARROW_POSITION_END, 10.0, 0.0, wxT("Normal arrowhead"));
    const long lastId = line->GetId();
    const std::string bytes = CollageWrite(document);

    qmCollageDocument reread;
    // Starts as true so that finding it false proves the loader set it.
    bool unknown = true;
    ASSERT_TRUE(CollageRead(reread, bytes, &unknown));
    EXPECT_FALSE(unknown);
    EXPECT_EQ(reread.GetDefaultShapeData().width, 222);
    EXPECT_EQ(reread.GetDefaultShapeData().labelFont.GetPointSize(), 12);
    EXPECT_EQ(reread.GetDefaultShapeData().labelFont.GetWeight(), wxFONTWEIGHT_BOLD);
    const std::vector<wxShape*> shapes = CollageShapes(reread);
    ASSERT_EQ(shapes.size(), 8u);

    // Comparing class information demands exactly this class, where wxDynamicCast would also
    // accept a derived one.
    ASSERT_EQ(shapes[0]->GetClassInfo(), wxCLASSINFO(qmRectangleShape));
    // The negative radius is what keeps the corners round after the class itself has changed; OGL
    // takes a negative value as a proportion of the shape's size instead of a length.
    EXPECT_DOUBLE_EQ(static_cast<qmRectangleShape*>(shapes[0])->GetCornerRadius(), -0.3);
    EXPECT_EQ(qmShapeLabel(shapes[0]), wxT("Round"));
    EXPECT_DOUBLE_EQ(shapes[0]->GetX(), 50.0);

    auto* polygon = wxDynamicCast(shapes[1], wxPolygonShape);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetClassInfo(), wxCLASSINFO(wxPolygonShape));
    EXPECT_EQ(polygon->GetPoints()->GetCount(), 3u);
    // A polygon keeps its reference points and original size beside the current points, and both
    // lists must be restored.
    EXPECT_EQ(polygon->GetOriginalPoints()->GetCount(), 3u);
    EXPECT_DOUBLE_EQ(polygon->GetOriginalWidth(), 100.0);
    EXPECT_NEAR(polygon->GetOriginalHeight(), 200.0 / 3.0, 1e-12);

    ASSERT_EQ(shapes[2]->GetClassInfo(), wxCLASSINFO(qmRectangleShape));
    EXPECT_EQ(shapes[2]->GetPen()->GetStyle(), wxPENSTYLE_TRANSPARENT);
    EXPECT_EQ(shapes[2]->GetBrush()->GetStyle(), wxBRUSHSTYLE_TRANSPARENT);

    auto* picture2 = wxDynamicCast(shapes[3], qmBitmapShape);
    ASSERT_NE(picture2, nullptr);
    EXPECT_TRUE(picture2->GetImageBlock() == block);
    ASSERT_TRUE(picture2->GetBitmap().IsOk());
    EXPECT_EQ(picture2->GetBitmap().GetWidth(), 80);

    auto* semicircle2 = wxDynamicCast(shapes[4], qmSemiCircleShape);
    ASSERT_NE(semicircle2, nullptr);
    EXPECT_EQ(semicircle2->GetCurrentAngle(), 2);
    EXPECT_NE(wxDynamicCast(shapes[5], qmGroupShape), nullptr);
    ASSERT_NE(wxDynamicCast(shapes[6], qmCircleShadowShape), nullptr);
    EXPECT_EQ(shapes[6]->GetShadowMode(), SHADOW_RIGHT);

    auto* line2 = wxDynamicCast(shapes[7], qmLineShape);
    ASSERT_NE(line2, nullptr);
    // The ends must be the reread document's own shapes, and each of them must list the line once.
    // A line known to only one side would not follow when the other shape moves.
    EXPECT_EQ(line2->GetFrom(), shapes[0]);
    EXPECT_EQ(line2->GetTo(), shapes[3]);
    EXPECT_EQ(shapes[0]->GetLines().GetCount(), 1u);
    EXPECT_EQ(shapes[3]->GetLines().GetCount(), 1u);
    ASSERT_EQ(line2->GetArrows().GetCount(), 1u);
    EXPECT_NE(line2->FindArrowHeadAt(ARROW_POSITION_END, wxT("Normal arrowhead")), nullptr);
    for (wxShape* shape : shapes)
        EXPECT_NE(wxDynamicCast(shape->GetEventHandler(), qmShapeEvtHandler), nullptr);

    // Ids read are registered: a new shape's id lies above all of them, even above a large one.
    EXPECT_GT(NewShapeId(), lastId);
    // A record with nothing but an id is enough for a rectangle. The id 2000000000 still fits a
    // signed 32-bit number and leaves room for the next ids above it.
    std::string big = CollageBytesDocument(1, CollageTestFont()) + CollageBytesString("rectangle-shape") +
                      CollageBytesLong("id", 2000000000) + NoteTestEndRecord();
    qmCollageDocument bigIds;
    ASSERT_TRUE(CollageRead(bigIds, big));
    EXPECT_GT(NewShapeId(), 2000000000L);
}

// Builds the file by hand with only a few entries, to show that absent ones are tolerated and that
// the text encoding depends on the document group.
TEST_F(CollageFileTest, OlderFilesReadStringsAsLatin1AndKeepEveryMissingDefault)
{
    // No "encoding" entry and no "default-alignment-mode": values are Latin-1, the alignment is 0.
    std::string bytes = CollageBytesText("type", "collage-document") + CollageBytesLong("shape-count", 1) +
                        NoteTestEndRecord() + CollageBytesString("rectangle-shape") +
                        CollageBytesText("label", "caf\xE9") + CollageBytesLong("region-count", 2);
    // Each pass appends one region, and the two passes match the region count of 2 written above.
    // The first gives its colour as hex digits, the second as a name.
    for (const char* colour : {"#FF0000", "RED"})
    {
        bytes += CollageBytesString("0") + CollageBytesString("");
        for (int i = 0; i < 8; ++i)
            bytes += CollageBytesDouble(0.0);
        bytes += NoteTestLittleEndian32(0);
        // Font size, family, style and weight, in the same order as in a current file.
        for (long value : {10L, 70L, 70L, 90L})
            bytes += NoteTestLittleEndian32(value);
        bytes += CollageBytesString("") + CollageBytesString(colour) + CollageBytesString("BLACK") +
                 NoteTestLittleEndian32(wxPENSTYLE_SOLID) + NoteTestLittleEndian32(0);
    }
    // An entry with an unfamiliar name is passed over, and the load still succeeds.
    bytes += CollageBytesLong("unknown-entry", 3) + NoteTestEndRecord();
    qmCollageDocument document;
    ASSERT_TRUE(CollageRead(document, bytes));
    // A new document writes 1 for this setting, so 0 shows that a missing entry does not fall back
    // to the value for new collages.
    EXPECT_EQ(document.GetDefaultShapeData().centreText, 0);
    const std::vector<wxShape*> shapes = CollageShapes(document);
    ASSERT_EQ(shapes.size(), 1u);
    // The single byte E9 is é in Latin-1, which is the pair C3 A9 in UTF-8. Read as UTF-8, the
    // lone byte would be invalid.
    EXPECT_EQ(qmShapeLabel(shapes[0]), wxString::FromUTF8("caf\xC3\xA9"));
    ASSERT_EQ(shapes[0]->GetRegions().GetCount(), 2u);
    auto* red = static_cast<wxShapeRegion*>(shapes[0]->GetRegions().GetFirst()->GetData());
    auto* named = static_cast<wxShapeRegion*>(shapes[0]->GetRegions().GetLast()->GetData());
    EXPECT_EQ(red->GetActualColourObject(), *wxRED);
    EXPECT_EQ(named->GetColour(), wxT("RED"));
}

// An unfamiliar kind keeps its place and its readable properties: both shapes arrive as
// rectangles, and the width of 30 is taken over. The caller learns of it through one flag for the
// whole file.
TEST_F(CollageFileTest, UnknownKindsReadAsPlainRectanglesAndAreReportedOnce)
{
    std::string bytes = CollageBytesDocument(2, CollageTestFont());
    for (int i = 0; i < 2; ++i)
        bytes += CollageBytesString("future-shape") + CollageBytesDoubleEntry("width", 30.0) + NoteTestEndRecord();
    qmCollageDocument document;
    bool unknown = false;
    ASSERT_TRUE(CollageRead(document, bytes, &unknown));
    EXPECT_TRUE(unknown);
    const std::vector<wxShape*> shapes = CollageShapes(document);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->GetClassInfo(), wxCLASSINFO(wxRectangleShape));
    EXPECT_DOUBLE_EQ(static_cast<wxRectangleShape*>(shapes[0])->GetWidth(), 30.0);
}

TEST_F(CollageFileTest, DamagedFilesAreRefusedWithoutChangingTheDocument)
{
    // The source mixes a rectangle, a polygon, a joined line with an arrowhead and a picture, so
    // the cuts and flips below land in many kinds of record.
    qmCollageDocument source;
    auto* a = CollageAdd<qmRectangleShape>(source, 10, 10, wxT("A"));
    auto* b = CollageAdd<qmOctagonShape>(source, 200, 10, wxT("B"));
    CollageConnect(source, a, b)->AddArrowHead(ARROW_ARROW, ARROW_POSITION_END, 10.0, 0.0, wxT("x"));
    auto* picture = CollageAdd<qmBitmapShape>(source, 300, 300);
    wxImage image(8, 8);
    wxImageBlock block;
    block.MakeImageBlock(image, wxBITMAP_TYPE_PNG);
    picture->SetImageBlock(block);
    picture->SetSize(8, 8);
    const std::string whole = CollageWrite(source);

    qmCollageDocument target;
    CollageAdd<qmCircleShape>(target, 1, 1);
    // Tries every shorter length, from nothing up to one byte less than the whole file. The target
    // holds one circle beforehand, and it must still be alone after each refusal, so nothing read
    // may reach the diagram before the load has succeeded.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        ASSERT_FALSE(CollageRead(target, whole.substr(0, length))) << length;
        ASSERT_EQ(CollageShapes(target).size(), 1u);
    }
    // Flipped bytes may give another valid file, but never a crash or a half-loaded one.
    for (size_t at = 0; at < whole.size(); at += 3)
    {
        std::string flipped = whole;
        // Exclusive or with 0xFF inverts all eight bits, so the byte is sure to change.
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        qmCollageDocument reader;
        // The result is ignored on purpose, as a changed coordinate or letter can still make a
        // valid file. Each flip gets a fresh document, so one that loads does not affect the next.
        CollageRead(reader, flipped);
    }

    // Counts beyond what the rest of the file could hold are damage, found before anything is allocated.
    const struct
    {
        const char* name;
        std::string tail;
    } counts[] = {
        {"shape-count", ""},
        {"attachment-count", ""},
        {"region-count", ""},
    };
    for (const auto& entry : counts)
    {
        // For the shape count the huge number goes into the document group itself. The other
        // counts belong to a shape, so the group announces one shape and the record below carries
        // the number. The name is compared as a std::string because comparing the raw pointers
        // would not compare the text.
        std::string bytes = CollageBytesDocument(entry.name == std::string("shape-count") ? 0x7FFFFFFF : 1,
                                                 CollageTestFont());
        if (entry.name != std::string("shape-count"))
            bytes += CollageBytesString("rectangle-shape") + CollageBytesLong(entry.name, 0x7FFFFFFF) +
                     NoteTestEndRecord();
        qmCollageDocument reader;
        EXPECT_FALSE(CollageRead(reader, bytes)) << entry.name;
    }
    // Each entry is one shape record that must make the load fail by itself. For the polygon
    // point, -3e9 lies below the smallest 32-bit integer, -2147483648. In the last record 1e300 is
    // the first of the region's eight doubles; 7 * 10 zero bytes supply the other seven, and 40
    // more fill its ten remaining 32-bit fields, empty strings included, so only the one number is
    // at fault.
    const std::string refused[] = {
        // A polygon whose reference list is shorter than its point list.
        CollageBytesString("polygon-shape") + CollageBytesLong("point-count", 1) + CollageBytesDouble(1) +
            CollageBytesDouble(2) + CollageBytesLong("original-point-count", 0) + NoteTestEndRecord(),
        // A negative attachment point id.
        CollageBytesString("rectangle-shape") + CollageBytesLong("attachment-count", 1) +
            NoteTestLittleEndian32(0xFFFFFFFF) + CollageBytesDouble(1) + CollageBytesDouble(2) + NoteTestEndRecord(),
        // A coordinate that is not finite.
        CollageBytesString("rectangle-shape") + CollageBytesDoubleEntry("x", std::numeric_limits<double>::infinity()) +
            NoteTestEndRecord(),
        // Numbers no drawing could have stored, which drawing would turn into integers they do not fit:
        // a picture's height, a polygon's point and a text region's place.
        CollageBytesString("bitmap-shape") + CollageBytesDoubleEntry("width", 10) +
            CollageBytesDoubleEntry("height", 1.5e20) + NoteTestEndRecord(),
        CollageBytesString("polygon-shape") + CollageBytesLong("point-count", 1) + CollageBytesDouble(-3e9) +
            CollageBytesDouble(2) + NoteTestEndRecord(),
        CollageBytesString("rectangle-shape") + CollageBytesLong("region-count", 1) + CollageBytesString("0") +
            CollageBytesString("") + CollageBytesDouble(1e300) + std::string(7 * 10, '\0') + std::string(40, '\0') +
            NoteTestEndRecord(),
    };
    for (const std::string& shape : refused)
    {
        // The document group is valid and announces exactly one shape, so a refusal comes from the
        // shape record.
        qmCollageDocument reader;
        EXPECT_FALSE(CollageRead(reader, CollageBytesDocument(1, CollageTestFont()) + shape));
    }
}

// A clone has its own shapes, and its line must join those instead of the originals. The undo
// history stays with the source.
TEST_F(CollageFileTest, CloneCopiesShapesAndJoinsLinesToTheCopies)
{
    qmCollageDocument document(wxT("Board"));
    // This document was filled in memory without loading or initialising a payload, so it is
    // marked as loaded by hand.
    document.SetLoaded(true);
    auto* a = CollageAdd<qmRectangleShape>(document, 10, 10, wxT("A"));
    auto* b = CollageAdd<qmEllipseShape>(document, 200, 10, wxT("B"));
    CollageConnect(document, a, b);
    document.GetCommandProcessor().Submit(new CollageIdleCommand);
    // Clone hands over a new document that the caller has to delete, which the unique_ptr does.
    std::unique_ptr<pmDocument> cloned(document.Clone());
    auto* clone = wxDynamicCast(cloned.get(), qmCollageDocument);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTitle(), wxT("Board"));
    // The source has just received an undoable command, so an empty history here means that it was
    // not carried over.
    EXPECT_FALSE(clone->GetCommandProcessor().CanUndo());
    const std::vector<wxShape*> shapes = CollageShapes(*clone);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_NE(shapes[0], a);
    EXPECT_EQ(qmShapeLabel(shapes[1]), wxT("B"));
    auto* line = wxDynamicCast(shapes[2], wxLineShape);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFrom(), shapes[0]);
    EXPECT_EQ(line->GetTo(), shapes[1]);
    EXPECT_EQ(shapes[0]->GetLines().GetCount(), 1u);
    // The original shape still lists one line, so joining the copied line has not touched the
    // source.
    EXPECT_EQ(a->GetLines().GetCount(), 1u);
}

// ---- The document's payload ----


TEST_F(CollageDocumentFixture, NewScrapWritesAnEmptyCollageAtOnce)
{
    auto document = NewCollage();
    ASSERT_TRUE(document->InitNew());
    EXPECT_EQ(document->GetFilename(), wxT("collage0001.clg"));
    EXPECT_TRUE(document->IsLoaded());
    EXPECT_FALSE(document->IsModified());
    // Save has not been called; the file read here was written by InitNew.
    const std::string bytes = qmReadFileBytes(dir.File(wxT("collage0001.clg")));
    qmCollageDocument reread;
    EXPECT_TRUE(CollageRead(reread, bytes));
    EXPECT_EQ(document->GetSaveProblemKind(), wxT("Collage Scrap"));
    EXPECT_EQ(document->GetHtmlIconFileName(), wxT("Resources/collage.gif"));
    EXPECT_EQ(document->GetTypeName(), wxT("collage-document"));
    EXPECT_EQ(document->GetIconName(), wxT("collage"));
}

// Takes a drawing through a real file: the first document is destroyed before the second is
// created, so the shapes can only come from disk.
TEST_F(CollageDocumentFixture, SaveCloseReopenKeepsTheDrawing)
{
    auto document = NewCollage();
    ASSERT_TRUE(document->InitNew());
    auto* a = CollageAdd<qmRectangleShape>(*document, 40, 50, wxT("First"));
    auto* b = CollageAdd<qmCircleShape>(*document, 240, 50, wxT("Second"));
    CollageConnect(*document, a, b);
    document->Modify(true);
    ASSERT_TRUE(document->Save());
    EXPECT_FALSE(document->IsModified());
    // The name is copied before the document goes away, since it is how the second one finds the
    // payload.
    const wxString name = document->GetFilename();
    document.reset();

    auto reopened = NewCollage();
    reopened->SetFilename(name);
    ASSERT_TRUE(reopened->Load());
    EXPECT_TRUE(reopened->IsLoaded());
    const std::vector<wxShape*> shapes = CollageShapes(*reopened);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(qmShapeLabel(shapes[1]), wxT("Second"));
    EXPECT_EQ(static_cast<wxLineShape*>(shapes[2])->GetTo(), shapes[1]);
}

TEST_F(CollageDocumentFixture, UnloadedAndMissingPayloads)
{
    // An unopened scrap's file is never rewritten.
    const wxString path = dir.Write(wxT("collage0005.clg"), "whatever was there");
    auto unopened = NewCollage();
    unopened->SetFilename(wxT("collage0005.clg"));
    // Marking the document as modified gives Save a reason to write. It still leaves the file
    // alone, because the document was not loaded, and reports success.
    unopened->Modify(true);
    EXPECT_TRUE(unopened->Save());
    EXPECT_EQ(qmReadFileBytes(path), "whatever was there");

    // A missing payload is an empty collage that is loaded, so what is drawn on it is saved.
    auto missing = NewCollage();
    missing->SetFilename(wxT("collage0009.clg"));
    // Load succeeds even though no file of this name exists, and it marks the document as loaded;
    // without that mark the Save below would skip the new shape.
    ASSERT_TRUE(missing->Load());
    EXPECT_TRUE(missing->IsLoaded());
    CollageAdd<qmRectangleShape>(*missing, 10, 10);
    missing->Modify(true);
    ASSERT_TRUE(missing->Save());
    EXPECT_TRUE(wxFileExists(dir.File(wxT("collage0009.clg"))));
}

// A payload that cannot be read leaves the document unloaded, and this is what keeps a later Save
// from replacing the file with an empty drawing.
TEST_F(CollageDocumentFixture, DamagedPayloadIsReportedAndLeftOnDisk)
{
    qmCollageDocument source;
    CollageAdd<qmRectangleShape>(source, 10, 10);
    const std::string whole = CollageWrite(source);
    // Dropping the last five bytes cuts into the end of the final shape record, so the file starts
    // correctly but is incomplete.
    const std::string broken = whole.substr(0, whole.size() - 5);
    const wxString path = dir.Write(wxT("collage0003.clg"), broken);
    auto document = NewCollage();
    document->SetFilename(wxT("collage0003.clg"));
    {
        // The capture covers only the load, and its scope ends before the document is saved.
        qmLogCapture log;
        EXPECT_FALSE(document->Load());
        EXPECT_TRUE(log.Contains(wxT("damaged")));
    }
    EXPECT_FALSE(document->IsLoaded());
    EXPECT_TRUE(document->IsPayloadDamaged());
    document->Modify(true);
    // Save reports success although it writes nothing, and the next check finds the broken bytes
    // unchanged.
    EXPECT_TRUE(document->Save());
    EXPECT_EQ(qmReadFileBytes(path), broken);
}

TEST_F(CollageDocumentFixture, FailedWriteKeepsTheDrawingModified)
{
    auto document = NewCollage();
    document->SetFilename(wxT("collage0004.clg"));
    // The payload does not exist yet, so this gives an empty loaded collage. The folder has to be
    // made after this step, or Load would meet it instead of a missing file.
    ASSERT_TRUE(document->Load());
    CollageAdd<qmRectangleShape>(*document, 10, 10);
    document->Modify(true);
    // A folder in the payload's place cannot be replaced by the written file.
    const wxString path = document->GetFullPath();
    ASSERT_TRUE(wxMkdir(path));
    // The prepared answers are used up in order within one Save: after 1 the question comes again,
    // and 3 lets the call return true with the file unwritten. This is why two paths are recorded.
    manager->m_saveAnswers = {1, 3};
    EXPECT_TRUE(document->Save()) << "continued";
    EXPECT_EQ(manager->m_askedPaths.size(), 2u);
    // Returning true means only that the program may go on. The drawing is not on disk, so the
    // modified flag has to stay set for a later attempt.
    EXPECT_TRUE(document->IsModified());
    // The answer 2 makes Save return false, which tells the caller to stop, and the changes again
    // remain marked.
    manager->m_saveAnswers = {2};
    EXPECT_FALSE(document->Save()) << "cancelled";
    EXPECT_TRUE(document->IsModified());
    // With the folder gone the same document can be written without further questions, and only
    // now is the modified flag cleared. Reading the file back shows that the shape survived both
    // failed attempts.
    ASSERT_TRUE(wxRmdir(path));
    EXPECT_TRUE(document->Save());
    EXPECT_FALSE(document->IsModified());
    qmCollageDocument reread;
    EXPECT_TRUE(CollageRead(reread, qmReadFileBytes(path)));
    EXPECT_EQ(CollageShapes(reread).size(), 1u);
}
