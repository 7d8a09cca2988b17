/*
 * Turns the bytes of a metafile into a list of wxMetaRecord objects and can replay a few of them
 * on a device context. ReadFromFile loads the bytes and passes them to ReadFromMemory, which
 * stores the result of ReadRecords in `ok`. ReadRecords walks the data with one bounded cursor and
 * gives each record's body a second one, so a wrong read stays inside that record. Object records
 * sit in both `records` and `gdiObjects`; the first list is the one deleted through. Selections
 * refer to objects by their index in `gdiObjects`, which stays valid after the file reuses a
 * handle.
 */
#include "shapes/xmetafile.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/ffile.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// Gives both classes wxWidgets run-time type information without creation by name; it pairs with
// wxDECLARE_CLASS in the header.
wxIMPLEMENT_CLASS(wxMetaRecord, wxObject);
wxIMPLEMENT_CLASS(wxXMetaFile, wxObject);

namespace {

const uint32_t kWmfPlaceableKey = 0x9AC6CDD7u;

// Little-endian reads that never pass `end`: a read that would sets `failed` and answers 0, so a
// damaged record is found once, at the end of the record's handling.
class WmfByteCursor {
 public:
  // Borrows the range and copies nothing, so the bytes must outlive the cursor; `begin` must not
  // lie after `end`.
  WmfByteCursor(const unsigned char* begin, const unsigned char* end) : m_pos(begin), m_end(end) {}

  size_t Remaining() const { return static_cast<size_t>(m_end - m_pos); }
  bool Failed() const { return m_failed; }
  const unsigned char* Position() const { return m_pos; }

  // Low byte first: the bytes FE FF give 0xFFFE, which is 65534 here and -2 through SignedWord.
  unsigned Word() {
    if (!Need(2)) return 0;
    const unsigned v = m_pos[0] | (m_pos[1] << 8);
    m_pos += 2;
    return v;
  }
  // Coordinates of the format are signed 16-bit values.
  int SignedWord() { return static_cast<int16_t>(static_cast<uint16_t>(Word())); }
  uint32_t Long() {
    // The low half is read in a statement of its own because two Word calls inside one expression
    // could run in either order.
    const uint32_t low = Word();
    return low | (static_cast<uint32_t>(Word()) << 16);
  }
  unsigned Byte() {
    if (!Need(1)) return 0;
    return *m_pos++;
  }
  void Skip(size_t n) {
    if (Need(n)) m_pos += n;
  }

 private:
  // Failure is sticky: after one read that does not fit, smaller ones are refused too, so later
  // fields are not taken from the wrong offset. Comparing `n` with the remaining count, rather
  // than moving the pointer first, keeps a large `n` from forming a pointer beyond the data.
  bool Need(size_t n) {
    if (m_failed || Remaining() < n) {
      m_failed = true;
      return false;
    }
    return true;
  }
  const unsigned char* m_pos;
  const unsigned char* m_end;
  bool m_failed = false;
};

struct WmfColourBytes {
  unsigned red, green, blue;
};

// Takes four bytes. The separate statements fix the reading order, and the reserved byte must be
// consumed so that the fields after the colour line up.
WmfColourBytes ReadWmfColour(WmfByteCursor& in) {
  WmfColourBytes c;
  c.red = in.Byte();
  c.green = in.Byte();
  c.blue = in.Byte();
  in.Byte();  // reserved
  return c;
}

// Styles without a case of their own, the dash-dot ones among them, are drawn solid.
wxPenStyle WmfPenStyle(unsigned style) {
  switch (style) {
    case 1: return wxPENSTYLE_SHORT_DASH;
    case 2: return wxPENSTYLE_DOT;
    case 5: return wxPENSTYLE_TRANSPARENT;
    default: return wxPENSTYLE_SOLID;
  }
}

wxFontFamily WmfFontFamily(unsigned pitchAndFamily) {
  // The family is in the high four bits and the pitch in the low ones, so 0x22 is masked to 0x20
  // and gives the Swiss family.
  switch (pitchAndFamily & 0xF0) {
    case 0x10: return wxFONTFAMILY_ROMAN;
    case 0x20: return wxFONTFAMILY_SWISS;
    case 0x30: return wxFONTFAMILY_MODERN;
    case 0x50: return wxFONTFAMILY_DECORATIVE;
    default: return wxFONTFAMILY_DEFAULT;
  }
}

wxFontWeight WmfFontWeight(unsigned weight) {
  switch (weight) {
    case 300: return wxFONTWEIGHT_LIGHT;
    case 900: return wxFONTWEIGHT_BOLD;
    default: return wxFONTWEIGHT_NORMAL;
  }
}

// Heights are often negative (a character height rather than a cell height) and 0 means "the
// default size"; the toolkit takes neither, and a file can ask for absurd sizes.
int WmfFontPointSize(int height) {
  // Takes 72/100 of the height, rounded down: -20 gives 14. A height of 1 gives 0 and so becomes
  // 10, while 32767 gives 23592 and is cut to 1000.
  int points = static_cast<int>(static_cast<long>(height < 0 ? -height : height) * 72 / 100);
  if (points <= 0) points = 10;
  return std::min(points, 1000);
}

// The object-creating records other than pens, brushes and fonts: kept so that object numbers agree,
// with nothing to draw.
bool IsWmfOpaqueObject(unsigned function) {
  switch (function) {
    case wxMETA_CREATEPALETTE:
    case wxMETA_CREATEBRUSH:
    case wxMETA_DIBCREATEPATTERNBRUSH:
    case wxMETA_CREATEPATTERNBRUSH:
    case wxMETA_CREATEBITMAPINDIRECT:
    case wxMETA_CREATEBITMAP:
    case wxMETA_CREATEREGION: return true;
    default: return false;
  }
}

// Reads the points of a polygon or polyline record after checking that the count fits the record.
bool ReadWmfPoints(WmfByteCursor& body, wxMetaRecord& record) {
  const unsigned count = body.Word();
  // A point is two 16-bit words, hence 4 bytes. Checking before the allocation means that a false
  // count reserves no memory and that the loop below cannot run out of data.
  if (body.Failed() || static_cast<size_t>(count) * 4 > body.Remaining()) return false;
  record.param1 = count;
  // A count of 0 still allocates one element, so `points` is not null after success. The record
  // owns the array, and on failure the caller deletes the record.
  record.points = new wxRealPoint[count ? count : 1];
  for (unsigned i = 0; i < count; ++i) {
    record.points[i].x = body.SignedWord();
    record.points[i].y = body.SignedWord();
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// wxMetaRecord

wxMetaRecord::~wxMetaRecord() {
  // The text and points belong to the record; a pen, brush or font in param1 belongs to the
  // toolkit's lists and must not be deleted here.
  delete text;
  delete[] points;
}

wxPen* wxMetaRecord::GetPen() const {
  // The function code is tested first because param1 is a plain number, such as a coordinate, in
  // other kinds of record.
  return function == wxMETA_CREATEPENINDIRECT ? reinterpret_cast<wxPen*>(param1) : nullptr;
}

wxBrush* wxMetaRecord::GetBrush() const {
  return function == wxMETA_CREATEBRUSHINDIRECT ? reinterpret_cast<wxBrush*>(param1) : nullptr;
}

wxFont* wxMetaRecord::GetFont() const {
  return function == wxMETA_CREATEFONTINDIRECT ? reinterpret_cast<wxFont*>(param1) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// wxXMetaFile

wxXMetaFile::wxXMetaFile(const wxString& file) {
  // With an empty name nothing is read and `ok` stays false.
  if (!file.empty()) ReadFromFile(file);
}

wxXMetaFile::~wxXMetaFile() { ClearRecords(); }

void wxXMetaFile::ClearRecords() {
  // Deleting through `records` reaches the object records too, so `gdiObjects` is just emptied;
  // deleting through it as well would free them twice.
  for (wxNode* node = records.GetFirst(); node; node = node->GetNext())
    delete static_cast<wxMetaRecord*>(node->GetData());
  records.Clear();
  gdiObjects.Clear();
}

bool wxXMetaFile::ReadFromFile(const wxString& file) {
  // Silences the toolkit's log messages until the function returns, so a missing file is reported
  // through the result alone.
  wxLogNull quiet;
  wxFFile in(file, "rb");
  ok = false;
  if (!in.IsOpened()) return false;
  const wxFileOffset length = in.Length();
  // The size is checked before the buffer is allocated; a negative length means that it could not
  // be determined.
  if (length < 0 || static_cast<unsigned long long>(length) > kMaxFileBytes) return false;
  std::vector<unsigned char> bytes(static_cast<size_t>(length));
  if (!bytes.empty() && in.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
  return ReadFromMemory(bytes.data(), bytes.size());
}

bool wxXMetaFile::ReadFromMemory(const void* data, size_t size) {
  ok = ReadRecords(data, size);
  return ok;
}

bool wxXMetaFile::ReadRecords(const void* data, size_t size) {
  ClearRecords();
  left = top = right = bottom = 0.0;
  const auto* begin = static_cast<const unsigned char*>(data);
  // An empty vector may hand over a null pointer; size 0 then makes the header check fail without
  // touching memory.
  if (!begin) size = 0;
  WmfByteCursor in(begin, begin + size);

  // The placeable header takes 22 bytes: key 4, handle 2, box 8 and the remaining 8. Without the
  // key, these four bytes already belong to the standard header, so the cursor is rebuilt at the
  // start, which also clears a failure from too little data.
  if (in.Long() == kWmfPlaceableKey) {
    in.Skip(2);  // handle
    left = in.SignedWord();
    top = in.SignedWord();
    right = in.SignedWord();
    bottom = in.SignedWord();
    in.Skip(8);  // units per inch, reserved, checksum
  } else {
    in = WmfByteCursor(begin, begin + size);
  }

  const unsigned type = in.Word();
  in.Skip(2);  // header size
  const unsigned version = in.Word();
  in.Skip(12);  // file size, number of objects, largest record, reserved
  // One check covers all the header reads, since a failed read answers 0 and sets the flag. The
  // box is zeroed again because the placeable header may have filled it.
  if (in.Failed() || (type != 1 && type != 2) || (version != 0x300 && version != 0x100)) {
    left = top = right = bottom = 0.0;
    return false;
  }

  // Object handle numbers of the file map to the object records alive under them; a new object
  // takes the lowest free slot, as the format's writers number them.
  wxMetaRecord* handles[kMaxLiveObjects] = {};
  // Drops the records kept so far and answers false, so callers can return its result. The record
  // being read is not in the list yet and has to be deleted before the call.
  auto fail = [this](const char* why) {
    wxLogDebug("Windows metafile refused: %s", why);
    ClearRecords();
    left = top = right = bottom = 0.0;
    return false;
  };

  // Runs to the last byte; no function code ends it, and one to five leftover bytes refuse the
  // file.
  while (in.Remaining() > 0) {
    if (in.Remaining() < 6) return fail("a record header is cut short");
    // Sizes are in 16-bit words. 64 bits keep the doubling exact: 0x80000003 words would wrap to 6
    // bytes in 32 bits and pass as an empty record.
    const uint64_t words = in.Long();
    const unsigned function = in.Word();
    // The size counts the six header bytes; a smaller one would step backwards.
    if (words < 3 || (words * 2 - 6) > in.Remaining()) return fail("a record's size does not fit the file");
    const size_t bodySize = static_cast<size_t>(words * 2 - 6);
    WmfByteCursor body(in.Position(), in.Position() + bodySize);
    // The main cursor moves past the whole body now, so the next record starts in the right place
    // however little the case below reads.
    in.Skip(bodySize);

    // Until it is appended to `records`, this object has no other owner, so each early exit below
    // deletes it.
    auto* record = new wxMetaRecord(static_cast<int>(function));
    bool keep = true, isObject = false;
    switch (function) {
      case wxMETA_SETBKMODE: record->param1 = body.Word() == 2 ? wxBRUSHSTYLE_SOLID : wxBRUSHSTYLE_TRANSPARENT; break;
      case wxMETA_SETMAPMODE: record->param1 = body.Word(); break;
      case wxMETA_SELECTOBJECT: {
        const unsigned handle = body.Word();
        record->param1 = handle;
        record->param2 = -1;
        // Translates the reusable handle into a lasting index. If objects 0 and 1 exist, handle 0
        // is deleted and a new object takes it, selecting handle 0 gives index 2. An empty or
        // out-of-range handle leaves -1.
        if (handle < static_cast<unsigned>(kMaxLiveObjects) && handles[handle]) record->param2 = handles[handle]->param2;
        break;
      }
      case wxMETA_DELETEOBJECT: {
        const unsigned handle = body.Word();
        // Frees the slot alone. The object's record stays in both lists, because earlier
        // selections still refer to its index.
        if (handle < static_cast<unsigned>(kMaxLiveObjects)) handles[handle] = nullptr;
        keep = false;
        break;
      }
      case wxMETA_SETBKCOLOR:
      case wxMETA_SETTEXTCOLOR: {
        const WmfColourBytes c = ReadWmfColour(body);
        record->param1 = c.red;
        record->param2 = c.green;
        record->param3 = c.blue;
        break;
      }
      case wxMETA_SETWINDOWORG:
      case wxMETA_SETWINDOWEXT:
      case wxMETA_LINETO:
      case wxMETA_MOVETO:
        // The format stores the y value before the x value; param1 becomes x and param2 y.
        record->param2 = body.SignedWord();
        record->param1 = body.SignedWord();
        break;
      case wxMETA_CREATEPENINDIRECT: {
        const unsigned style = body.Word();
        const int width = body.SignedWord();
        // The pen width is stored as a point, and its second word is skipped to reach the colour.
        body.Word();
        const WmfColourBytes c = ReadWmfColour(body);
        // Keeps a cut-short record from adding a pen made of zeros to the shared list; the check
        // after the switch then refuses the file.
        if (!body.Failed()) {
          const wxColour colour(c.red, c.green, c.blue);
          record->param1 = reinterpret_cast<long>(
              wxThePenList->FindOrCreatePen(colour, std::max(0, std::min(width, 1000)), WmfPenStyle(style)));
        }
        isObject = true;
        break;
      }
      case wxMETA_CREATEFONTINDIRECT: {
        const int height = body.SignedWord();
        body.SignedWord();  // width
        body.SignedWord();  // escapement
        body.SignedWord();  // orientation
        const unsigned weight = body.Word();
        const unsigned italic = body.Byte();
        const unsigned underline = body.Byte();
        body.Byte();  // strike-out
        body.Byte();  // character set
        body.Byte();  // output precision
        body.Byte();  // clip precision
        body.Byte();  // quality
        const unsigned pitchAndFamily = body.Byte();
        // The face name that follows is not used: the family decides.
        if (!body.Failed()) {
          wxFont* font = wxTheFontList->FindOrCreateFont(
              WmfFontPointSize(height), WmfFontFamily(pitchAndFamily),
              italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL, WmfFontWeight(weight), underline != 0,
              wxEmptyString, wxFONTENCODING_DEFAULT);
          record->param1 = reinterpret_cast<long>(font);
        }
        isObject = true;
        break;
      }
      case wxMETA_CREATEBRUSHINDIRECT: {
        const unsigned style = body.Word();
        const WmfColourBytes c = ReadWmfColour(body);
        body.Word();  // hatch
        if (!body.Failed()) {
          const wxColour colour(c.red, c.green, c.blue);
          record->param1 = reinterpret_cast<long>(wxTheBrushList->FindOrCreateBrush(
              colour, style == 1 ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID));
        }
        isObject = true;
        break;
      }
      case wxMETA_POLYGON:
      case wxMETA_POLYLINE:
        // Needs its own failure path: a count that is too large is refused without setting the
        // cursor's failed flag.
        if (!ReadWmfPoints(body, *record)) {
          delete record;
          return fail("a point count does not fit its record");
        }
        break;
      case wxMETA_EXCLUDECLIPRECT:
      case wxMETA_INTERSECTCLIPRECT:
      case wxMETA_ELLIPSE:
      case wxMETA_RECTANGLE:
        // Stored from last to first: bottom, right, top, left. param1 and param2 end up as the top
        // left corner, param3 and param4 as the bottom right one.
        record->param4 = body.SignedWord();
        record->param3 = body.SignedWord();
        record->param2 = body.SignedWord();
        record->param1 = body.SignedWord();
        break;
      case wxMETA_SETPIXEL: {
        // The colour comes first and stays packed in one value, unlike the text and background
        // colours, which are split over three parameters.
        record->param3 = static_cast<long>(body.Long());
        record->param2 = body.SignedWord();
        record->param1 = body.SignedWord();
        break;
      }
      case wxMETA_TEXTOUT: {
        const unsigned length = body.Word();
        // Text is padded to whole words, so a length of 5 occupies 6 bytes; the position after it
        // would be misread if the padding were not counted.
        if (body.Failed() || length + (length & 1u) > body.Remaining()) {
          delete record;
          return fail("a text length does not fit its record");
        }
        // The format does not name the character set; one byte per character keeps every byte.
        record->text = new wxString(wxString::From8BitData(reinterpret_cast<const char*>(body.Position()), length));
        body.Skip(length + (length & 1u));
        record->param2 = body.SignedWord();
        record->param1 = body.SignedWord();
        break;
      }
      case wxMETA_ROUNDRECT:
        // The two corner values precede the box, which then follows in the same reversed order as
        // for a rectangle.
        record->param6 = body.SignedWord();
        record->param5 = body.SignedWord();
        record->param4 = body.SignedWord();
        record->param3 = body.SignedWord();
        record->param2 = body.SignedWord();
        record->param1 = body.SignedWord();
        break;
      default:
        if (IsWmfOpaqueObject(function))
          isObject = true;
        else
          keep = false;
        break;
    }
    // One test serves all the cases above because the flag is sticky. It comes before the `keep`
    // test, so even a record that would be dropped can refuse the file.
    if (body.Failed()) {
      delete record;
      return fail("a record is shorter than its content");
    }
    if (!keep) {
      delete record;
      continue;
    }
    // Tested before appending, so exactly kMaxRecords can be kept; dropped records do not count.
    if (records.GetCount() >= kMaxRecords) {
      delete record;
      return fail("too many records");
    }
    if (isObject) {
      int slot = 0;
      while (slot < kMaxLiveObjects && handles[slot]) ++slot;
      // Reaching the end of the table means that no slot was free; this must be tested before
      // `handles` is indexed.
      if (slot == kMaxLiveObjects) {
        delete record;
        return fail("more objects alive at once than the handle table holds");
      }
      handles[slot] = record;
      // Taken before the append, so the count equals the position the object is about to get.
      // Selections copy this value, so it must not change afterwards.
      record->param2 = static_cast<long>(gdiObjects.GetCount());
      gdiObjects.Append(record);
    }
    records.Append(record);
  }
  // A valid header with no records after it also succeeds, with empty lists.
  return true;
}

// Coordinates go to the device context as stored, without applying the window origin or extent
// records. currentX and currentY carry the position from one move or line record to the next.
bool wxXMetaFile::PlayBack(wxDC& dc) {
  for (wxNode* node = records.GetFirst(); node; node = node->GetNext()) {
    auto* record = static_cast<wxMetaRecord*>(node->GetData());
    switch (record->function) {
      case wxMETA_MOVETO:
        currentX = record->param1;
        currentY = record->param2;
        break;
      case wxMETA_LINETO:
        dc.DrawLine(static_cast<wxCoord>(currentX), static_cast<wxCoord>(currentY), record->param1, record->param2);
        // The end of the line becomes the start of the next one, so successive line records draw a
        // connected path.
        currentX = record->param1;
        currentY = record->param2;
        break;
      case wxMETA_RECTANGLE:
        // The record holds two corners while the device context wants a size: corners 10,20 and
        // 110,70 give a width of 100 and a height of 50.
        dc.DrawRectangle(record->param1, record->param2, record->param3 - record->param1,
                         record->param4 - record->param2);
        break;
      case wxMETA_ROUNDRECT:
        dc.DrawRoundedRectangle(record->param1, record->param2, record->param3 - record->param1,
                                record->param4 - record->param2, record->param5);
        break;
      case wxMETA_CREATEREGION: dc.DestroyClippingRegion(); break;
      default: break;
    }
  }
  return true;
}
