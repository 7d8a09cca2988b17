/*
 * Builds Windows metafiles byte by byte with qmWmfBuilder and checks what the library makes of
 * them. Bytes go into wxXMetaFile, from memory or through a file in the fixture's folder, and come
 * out as a list of records and a list of GDI objects. Some tests carry the result on, either into
 * the drawing operations of wxPseudoMetaFile or by playing the records back on a bitmap.
 * Coordinates in most drawing records are written last parameter first, y before x, so {20, 10}
 * means the point (10, 20).
 */
#include "shapetestsupport.h"
#include "wmfbuilder.h"

#include "foundation/ui/metafile.h"
#include "shapes/drawnshape.h"
#include "shapes/xmetafile.h"
#include "support/tempdir.h"

#include <wx/filefn.h>
#include <wx/pen.h>

namespace {

// Each test gets a fresh fixture, so files written to the folder belong to one test alone.
class MetafileReaderTest : public ShapeLibraryTest {
 protected:
  // Passing the size with the pointer keeps zero bytes inside the data, which a C string would end
  // at.
  bool Read(wxXMetaFile& metafile, const std::string& bytes) { return metafile.ReadFromMemory(bytes.data(), bytes.size()); }
  // The reference points into the metafile's own list, so it lasts only as long as the metafile.
  // The index must exist, since the node is dereferenced unchecked.
  wxMetaRecord& RecordAt(wxXMetaFile& metafile, size_t i) {
    return *static_cast<wxMetaRecord*>(metafile.GetRecords().Item(i)->GetData());
  }
  qmTempDir folder;
};

// Gives the codes in list order, so a single comparison shows both which records were kept and
// that their order held.
std::vector<int> MetafileRecordCodes(wxXMetaFile& metafile) {
  std::vector<int> codes;
  for (wxNode* node = metafile.GetRecords().GetFirst(); node; node = node->GetNext())
    codes.push_back(static_cast<wxMetaRecord*>(node->GetData())->function);
  return codes;
}

// The cast is unchecked: use it only where the operation at this index is a drawing one.
// Selections of pens and brushes are wxOpSetGDI instead.
wxOpDraw* LoadedDrawOp(wxPseudoMetaFile& metafile, size_t i) {
  return static_cast<wxOpDraw*>(metafile.GetOps().Item(i)->GetData());
}

TEST_F(MetafileReaderTest, PlaceableBoxIsCentredAndScaledToTheWantedWidth) {
  qmWmfBuilder wmf(true, 0, 0, 200, 100);
  // The order is bottom, right, top, left, so this is the rectangle from (0, 0) to (200, 100), the
  // same as the placeable box.
  wmf.Record(wxMETA_RECTANGLE, {100, 200, 0, 0}).End();
  const wxString path = folder.Write("box.wmf", wmf.Bytes());

  wxPseudoMetaFile drawing;
  double height = -1;
  // The wanted width of 100 against a box 200 wide gives the scale 0.5, and the height of 100
  // comes back as 50.
  ASSERT_TRUE(drawing.LoadWindowsMetafile(path, 100, &height));
  EXPECT_DOUBLE_EQ(height, 50);
  EXPECT_DOUBLE_EQ(drawing.GetWidth(), 100);
  EXPECT_DOUBLE_EQ(drawing.GetHeight(), 50);
  ASSERT_EQ(drawing.GetOps().GetCount(), 1u);
  wxOpDraw* rect = LoadedDrawOp(drawing, 0);
  EXPECT_EQ(rect->GetOp(), DRAWOP_DRAW_RECT);
  // (0, 0, 200, 100) moved by (-100, -50) and halved.
  EXPECT_DOUBLE_EQ(rect->m_x1, -50);
  EXPECT_DOUBLE_EQ(rect->m_y1, -25);
  // For a rectangle the second pair holds width and height, not a corner: 200 and 100 halved. A
  // corner would have given 50 and 25.
  EXPECT_DOUBLE_EQ(rect->m_x2, 100);
  EXPECT_DOUBLE_EQ(rect->m_y2, 50);

  // The drawn shape asks for its own width and takes the height.
  wxDrawnShape shape;
  // The height of 10 is only a starting value that the load must replace, while the width of 100
  // decides the scale.
  shape.SetSize(100, 10);
  ASSERT_TRUE(shape.LoadWindowsMetafile(path));
  EXPECT_DOUBLE_EQ(shape.GetHeight(), 50);
  EXPECT_EQ(shape.GetMetaFile(0).GetOps().GetCount(), 1u);
}

TEST_F(MetafileReaderTest, WithoutPlaceableHeaderNothingMovesOrScales) {
  qmWmfBuilder wmf;
  wmf.Record(wxMETA_MOVETO, {20, 10}).Record(wxMETA_LINETO, {40, 30}).Record(wxMETA_LINETO, {60, 50}).End();
  const wxString path = folder.Write("plain.wmf", wmf.Bytes());

  wxPseudoMetaFile drawing;
  // Sizes other than zero show which values the load touches: the width is reset to 0 and the
  // height of 9 stays.
  drawing.SetSize(7, 9);
  double height = -1;
  ASSERT_TRUE(drawing.LoadWindowsMetafile(path, 100, &height));
  // Without a box there is nothing to work a height out from, so the caller's variable keeps its
  // value even though the load succeeds.
  EXPECT_DOUBLE_EQ(height, -1);
  EXPECT_DOUBLE_EQ(drawing.GetWidth(), 0);
  EXPECT_DOUBLE_EQ(drawing.GetHeight(), 9);
  // MOVETO (10, 20), LINETO (30, 40), LINETO (50, 60): two lines joined end to start.
  ASSERT_EQ(drawing.GetOps().GetCount(), 2u);
  // Three records make two operations: MOVETO only sets the current point, and each LINETO starts
  // where the one before it ended.
  const double expected[2][4] = {{10, 20, 30, 40}, {30, 40, 50, 60}};
  for (size_t i = 0; i < 2; ++i) {
    wxOpDraw* line = LoadedDrawOp(drawing, i);
    EXPECT_EQ(line->GetOp(), DRAWOP_DRAW_LINE);
    EXPECT_DOUBLE_EQ(line->m_x1, expected[i][0]);
    EXPECT_DOUBLE_EQ(line->m_y1, expected[i][1]);
    EXPECT_DOUBLE_EQ(line->m_x2, expected[i][2]);
    EXPECT_DOUBLE_EQ(line->m_y2, expected[i][3]);
  }
  EXPECT_FALSE(drawing.LoadWindowsMetafile(folder.File("missing.wmf"), 100, &height));
}

TEST_F(MetafileReaderTest, HeaderTypeAndVersionAreChecked) {
  // Types 1 and 2 and versions 0x300 and 0x100 pass. Each refused row has one wrong field beside a
  // valid one, so neither check can hide behind the other.
  struct Case {
    unsigned type, version;
    bool accepted;
  } cases[] = {{1, 0x300, true}, {2, 0x100, true}, {3, 0x300, false}, {1, 0x200, false}, {0, 0x300, false}};
  for (const Case& c : cases) {
    qmWmfBuilder wmf(false, 0, 0, 0, 0, c.type, c.version);
    wmf.Record(wxMETA_MOVETO, {1, 2}).End();
    wxXMetaFile metafile;
    EXPECT_EQ(Read(metafile, wmf.Bytes()), c.accepted) << c.type << " " << c.version;
  }
}

TEST_F(MetafileReaderTest, RecordsAreReadSignedAndUnknownOnesSkippedBySize) {
  qmWmfBuilder wmf(true, -10, -20, 30, 40);
  // Record sizes count 16-bit words and include the header of three words. Size 6 therefore covers
  // 6 header bytes and the 6 data bytes given here.
  wmf.RawRecord(6, 0x0999, std::string(6, '\x7F'))  // unknown: skipped by its size
      .Record(wxMETA_MOVETO, {-5, -7})
      .Record(wxMETA_ROUNDRECT, {3, 4, 50, 60, -1, -2})
      .Record(wxMETA_SETPIXEL, {0x2211, 0x0033, 8, 9})
      .Record(wxMETA_POLYLINE, {2, -1, -2, 3, 4})
      .Record(wxMETA_SETBKMODE, {2})
      .End();
  wxXMetaFile metafile;
  ASSERT_TRUE(Read(metafile, wmf.Bytes()));
  EXPECT_DOUBLE_EQ(metafile.left, -10);
  EXPECT_DOUBLE_EQ(metafile.top, -20);
  EXPECT_DOUBLE_EQ(metafile.right, 30);
  EXPECT_DOUBLE_EQ(metafile.bottom, 40);
  // Six records come before the end record and five are listed: the unknown one leaves no trace,
  // and the reader is still in step after it.
  EXPECT_EQ(MetafileRecordCodes(metafile), (std::vector<int>{wxMETA_MOVETO, wxMETA_ROUNDRECT, wxMETA_SETPIXEL,
                                                             wxMETA_POLYLINE, wxMETA_SETBKMODE}));
  EXPECT_EQ(RecordAt(metafile, 0).param1, -7);
  EXPECT_EQ(RecordAt(metafile, 0).param2, -5);
  const wxMetaRecord& round = RecordAt(metafile, 1);
  // The six values come out in reverse of the order written, with -1 and -2 still negative, which
  // an unsigned reading would turn into 65535 and 65534.
  EXPECT_EQ((std::vector<long>{round.param1, round.param2, round.param3, round.param4, round.param5, round.param6}),
            (std::vector<long>{-2, -1, 60, 50, 4, 3}));
  EXPECT_EQ(RecordAt(metafile, 2).param1, 9);
  EXPECT_EQ(RecordAt(metafile, 2).param2, 8);
  // The colour takes two words, low word first: 0x2211 and 0x0033 join to 0x00332211. The y and x
  // that follow end up in param2 and param1.
  EXPECT_EQ(RecordAt(metafile, 2).param3, 0x00332211);
  const wxMetaRecord& poly = RecordAt(metafile, 3);
  // A polyline starts with its point count, and its points follow as x, y pairs in natural order,
  // unlike the reversed parameters of the other records.
  ASSERT_EQ(poly.param1, 2);
  EXPECT_DOUBLE_EQ(poly.points[0].x, -1);
  EXPECT_DOUBLE_EQ(poly.points[0].y, -2);
  EXPECT_DOUBLE_EQ(poly.points[1].x, 3);
  EXPECT_EQ(RecordAt(metafile, 4).param1, wxBRUSHSTYLE_SOLID);
}

TEST_F(MetafileReaderTest, DeletedHandleSlotIsReusedWhileObjectNumbersGrow) {
  qmWmfBuilder wmf;
  wmf.Pen(2, 3, 255, 0, 0)           // slot 0, object 0
      .Brush(1, 0, 255, 0)           // slot 1, object 1
      .Record(wxMETA_DELETEOBJECT, {0})
      .Brush(0, 0, 0, 255)           // slot 0 again, object 2
      .Record(wxMETA_SELECTOBJECT, {0})
      .Record(wxMETA_SELECTOBJECT, {1})
      .Record(wxMETA_SELECTOBJECT, {7})  // empty slot: selects nothing
      .End();
  wxXMetaFile metafile;
  ASSERT_TRUE(Read(metafile, wmf.Bytes()));
  // The deleted pen still counts. Object numbers are never reused, so a record that refers to an
  // earlier object keeps its meaning after the slot is taken again.
  ASSERT_EQ(metafile.GetGdiObjects().GetCount(), 3u);
  // DELETEOBJECT is not kept as a record, so the three creations are records 0 to 2 and the
  // selections 3 to 5. Slot 0 now leads to object 2, slot 1 still to object 1, and the empty slot
  // 7 gives -1.
  EXPECT_EQ(RecordAt(metafile, 3).param2, 2);
  EXPECT_EQ(RecordAt(metafile, 4).param2, 1);
  EXPECT_EQ(RecordAt(metafile, 5).param2, -1);
  wxPen* pen = RecordAt(metafile, 0).GetPen();
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->GetStyle(), wxPENSTYLE_DOT);
  EXPECT_EQ(pen->GetWidth(), 3);
  EXPECT_EQ(pen->GetColour(), wxColour(255, 0, 0));
  EXPECT_EQ(RecordAt(metafile, 1).GetBrush()->GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
  EXPECT_EQ(RecordAt(metafile, 2).GetBrush()->GetColour(), wxColour(0, 0, 255));

  // Converted, the selections give a brush and a brush; the empty one gives nothing.
  wxPseudoMetaFile drawing;
  double height = 0;
  ASSERT_TRUE(drawing.LoadFromXMetaFile(metafile, 10, &height));
  EXPECT_EQ(drawing.GetGDIObjects().GetCount(), 3u);
  // Creations fill only the object list. Of the three selections, the one holding -1 is dropped,
  // which leaves two operations.
  ASSERT_EQ(drawing.GetOps().GetCount(), 2u);
  auto* select = static_cast<wxOpSetGDI*>(drawing.GetOps().Item(0)->GetData());
  EXPECT_EQ(select->GetOp(), DRAWOP_SET_BRUSH);
  EXPECT_EQ(select->m_gdiIndex, 2);
}

TEST_F(MetafileReaderTest, OddLengthTextIsFollowedByAFillerByte) {
  qmWmfBuilder wmf;
  // Records start on word boundaries, so the three bytes of "abc" need a fourth, while "de" needs
  // none. Having both lengths shows that the filler is skipped only when it is there.
  wmf.Text("abc", 12, -34).Text("de", 5, 6).Record(wxMETA_MOVETO, {1, 2}).End();
  wxXMetaFile metafile;
  ASSERT_TRUE(Read(metafile, wmf.Bytes()));
  ASSERT_EQ(metafile.GetRecords().GetCount(), 3u);
  EXPECT_EQ(*RecordAt(metafile, 0).text, "abc");
  EXPECT_EQ(RecordAt(metafile, 0).param1, 12);
  EXPECT_EQ(RecordAt(metafile, 0).param2, -34);
  EXPECT_EQ(*RecordAt(metafile, 1).text, "de");
  // The MOVETO after the texts reads correctly only if both of them were stepped over by the right
  // number of bytes.
  EXPECT_EQ(RecordAt(metafile, 2).param1, 2);
}

TEST_F(MetafileReaderTest, DamagedFilesAreRefusedWhole) {
  // Serves as the sound file that the cut cases shorten. The end record is 6 bytes long, so
  // cutting 8 reaches into LINETO, and cutting 3 leaves half of a record header.
  const std::string good = qmWmfBuilder().Record(wxMETA_MOVETO, {1, 2}).Record(wxMETA_LINETO, {3, 4}).End().Bytes();
  std::string countTooLarge;
  {
    qmWmfBuilder wmf;
    // The explicit length of 4 is needed because the data holds zero bytes, at which a plain
    // literal would stop.
    wmf.RawRecord(5, wxMETA_POLYGON, std::string("\x10\x00\x01\x00", 4));  // 16 points in 4 bytes
    countTooLarge = wmf.End().Bytes();
  }
  std::string tooManyObjects;
  {
    qmWmfBuilder wmf;
    // The <= makes one brush more than the limit, and none is deleted in between.
    for (int i = 0; i <= wxXMetaFile::kMaxLiveObjects; ++i) wmf.Brush(0, 1, 2, 3);
    tooManyObjects = wmf.End().Bytes();
  }
  // A size below three words cannot even cover the record header, and a size of zero would never
  // move the reader forward. The other sizes are consistent but leave too little data for the
  // record's type, or claim more than the file holds.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header cut", good.substr(0, 10)},
      {"record cut", good.substr(0, good.size() - 8)},
      {"record header cut", good.substr(0, good.size() - 3)},
      {"size zero", qmWmfBuilder().RawRecord(0, 0x0999, "").Bytes()},
      {"size two", qmWmfBuilder().RawRecord(2, 0x0999, "ab").Bytes()},
      {"size past the end", qmWmfBuilder().RawRecord(0xFFFFFFFFu, 0x0999, "abcd").Bytes()},
      {"short line record", qmWmfBuilder().RawRecord(4, wxMETA_LINETO, "ab").Bytes()},
      {"short font record", qmWmfBuilder().RawRecord(6, wxMETA_CREATEFONTINDIRECT, "abcdef").Bytes()},
      {"text longer than record", qmWmfBuilder().RawRecord(5, wxMETA_TEXTOUT, std::string("\x09\x00xy", 4)).Bytes()},
      {"point count past record", countTooLarge},
      {"101 live objects", tooManyObjects},
      {"garbage", std::string(64, '\xA5')},
  };
  // Some of these files begin with sound records, such as the MOVETO before the cut. The empty
  // lists show that what was already read is thrown away too.
  for (const Case& c : cases) {
    wxXMetaFile metafile;
    EXPECT_FALSE(Read(metafile, c.bytes)) << c.name;
    EXPECT_FALSE(metafile.IsOk()) << c.name;
    EXPECT_EQ(metafile.GetRecords().GetCount(), 0u) << c.name;
    EXPECT_EQ(metafile.GetGdiObjects().GetCount(), 0u) << c.name;
  }
  // One hundred objects alive, then one deleted and another made: accepted.
  qmWmfBuilder hundred;
  for (int i = 0; i < wxXMetaFile::kMaxLiveObjects; ++i) hundred.Brush(0, 1, 2, 3);
  // Deleting slot 42 brings the live count down to 99, so the new brush fits. The limit is on live
  // slots, not on objects ever made, hence the 101 objects below.
  hundred.Record(wxMETA_DELETEOBJECT, {42}).Brush(0, 4, 5, 6).End();
  wxXMetaFile metafile;
  EXPECT_TRUE(Read(metafile, hundred.Bytes()));
  EXPECT_EQ(metafile.GetGdiObjects().GetCount(), 101u);

  // A refused file adds nothing to a drawing.
  const wxString path = folder.Write("bad.wmf", cases[2].bytes);
  wxPseudoMetaFile drawing;
  double height = 0;
  EXPECT_FALSE(drawing.LoadWindowsMetafile(path, 100, &height));
  EXPECT_FALSE(drawing.HasOperations());
}

TEST_F(MetafileReaderTest, FontsTakeSizeFamilyWeightAndStyle) {
  // height 200, width, escapement, orientation, weight 900, italic 1 + underline 1, four bytes, then
  // pitch and family 0x12 (roman), and a face name that is not used.
  qmWmfBuilder wmf;
  // Words are stored low byte first, so one word can carry two single-byte fields: 0x0101 sets
  // italic and underline, and 0x1200 is a zero byte followed by 0x12.
  wmf.Record(wxMETA_CREATEFONTINDIRECT, {200, 0, 0, 0, 900, 0x0101, 0, 0, 0x1200, 'A', 0}).End();
  wxXMetaFile metafile;
  ASSERT_TRUE(Read(metafile, wmf.Bytes()));
  wxFont* font = RecordAt(metafile, 0).GetFont();
  ASSERT_TRUE(font);
  // The height of 200 is scaled by 0.72 to get the point size.
  EXPECT_EQ(font->GetPointSize(), 144);
  EXPECT_EQ(font->GetFamily(), wxFONTFAMILY_ROMAN);
  EXPECT_EQ(font->GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(font->GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_TRUE(font->GetUnderlined());
}

TEST_F(MetafileReaderTest, PlacementBoxAgreesWithTheFoundationHeaderReader) {
  // Both take the same four corners; the foundation's box counts the right and bottom edges in
  // (right - left + 1), the shapes' width is |right - left|.
  const int corners[][4] = {{0, 0, 200, 100}, {-30, -40, 70, 20}, {500, 400, 100, 50}};
  for (const auto& c : corners) {
    qmWmfBuilder wmf(true, c[0], c[1], c[2], c[3]);
    const wxString path = folder.Write("placed.wmf", wmf.Record(wxMETA_MOVETO, {0, 0}).End().Bytes());
    wxXMetaFile metafile(path);
    ASSERT_TRUE(metafile.IsOk());
    wxRect box;
    int unitsPerInch = 0;
    wxString plain;
    ASSERT_TRUE(ReadPlaceableMetafileHeader(path, box, unitsPerInch, plain));
    // The header reader returns the name of a further file in plain, and removing that file is
    // left to the caller.
    wxRemoveFile(plain);
    EXPECT_EQ(box.x, metafile.left);
    EXPECT_EQ(box.y, metafile.top);
    EXPECT_EQ(box.width, metafile.right - metafile.left + 1);
    EXPECT_EQ(box.height, metafile.bottom - metafile.top + 1);
  }
}

TEST_F(MetafileReaderTest, PlayBackDrawsLinesAndRectangles) {
  qmWmfBuilder wmf;
  // The line runs from (10, 10) to (90, 10), and the rectangle from (50, 50) to (80, 80).
  wmf.Record(wxMETA_MOVETO, {10, 10}).Record(wxMETA_LINETO, {10, 90}).Record(wxMETA_RECTANGLE, {80, 80, 50, 50}).End();
  wxXMetaFile metafile;
  ASSERT_TRUE(Read(metafile, wmf.Bytes()));
  ShapeTestCanvasBitmap canvas(100, 100);
  // The metafile creates no pen or brush of its own, so the drawing uses the ones set here.
  canvas.dc.SetPen(*wxBLACK_PEN);
  canvas.dc.SetBrush(*wxTRANSPARENT_BRUSH);
  EXPECT_TRUE(metafile.PlayBack(canvas.dc));
  EXPECT_TRUE(canvas.DarkNear(50, 10));
  // A rectangle of 30 units from 50 covers pixels 50 to 79, so its lower edge is at 79 and not 80.
  EXPECT_TRUE(canvas.DarkNear(50, 79));
  EXPECT_FALSE(canvas.DarkNear(30, 30, 2));
  // The current point stays where LINETO left it, as a rectangle does not move it.
  EXPECT_DOUBLE_EQ(metafile.currentX, 90);
}

}  // namespace
