// A reader of 16-bit Windows metafiles (WMF), with or without the placeable header, for drawn shapes
// and metafile arrowheads: the file becomes a list of records that wxPseudoMetaFile::LoadWindowsMetafile
// turns into drawing operations. The reader parses the bytes itself and treats them as hostile: every
// record is checked against the file and every count against its record, and a file that breaks a
// rule is refused as a whole (false), never half read.
#pragma once

#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class wxDC;
class wxPen;
class wxBrush;
class wxFont;

// Function codes of the records the reader understands.
enum {
  wxMETA_SETBKMODE = 0x0102,
  wxMETA_SETMAPMODE = 0x0103,
  wxMETA_SELECTOBJECT = 0x012D,
  wxMETA_DELETEOBJECT = 0x01F0,
  wxMETA_SETBKCOLOR = 0x0201,
  wxMETA_SETTEXTCOLOR = 0x0209,
  wxMETA_SETWINDOWORG = 0x020B,
  wxMETA_SETWINDOWEXT = 0x020C,
  wxMETA_LINETO = 0x0213,
  wxMETA_MOVETO = 0x0214,
  wxMETA_CREATEPENINDIRECT = 0x02FA,
  wxMETA_CREATEFONTINDIRECT = 0x02FB,
  wxMETA_CREATEBRUSHINDIRECT = 0x02FC,
  wxMETA_CREATEPALETTE = 0x00F7,
  wxMETA_CREATEBRUSH = 0x00F8,
  wxMETA_DIBCREATEPATTERNBRUSH = 0x0142,
  wxMETA_CREATEPATTERNBRUSH = 0x01F9,
  wxMETA_CREATEBITMAPINDIRECT = 0x02FD,
  wxMETA_CREATEBITMAP = 0x06FE,
  wxMETA_CREATEREGION = 0x06FF,
  wxMETA_POLYGON = 0x0324,
  wxMETA_POLYLINE = 0x0325,
  wxMETA_EXCLUDECLIPRECT = 0x0415,
  wxMETA_INTERSECTCLIPRECT = 0x0416,
  wxMETA_ELLIPSE = 0x0418,
  wxMETA_RECTANGLE = 0x041B,
  wxMETA_SETPIXEL = 0x041F,
  wxMETA_TEXTOUT = 0x0521,
  wxMETA_ROUNDRECT = 0x061C
};

// One record as read. Pens, brushes and fonts of object records come from the toolkit's pen, brush
// and font lists (which own them); param1 holds that object, reached through GetPen, GetBrush and
// GetFont.
class wxMetaRecord : public wxObject {
  wxDECLARE_CLASS(wxMetaRecord);

 public:
  explicit wxMetaRecord(int fun = 0) : function(fun) {}
  ~wxMetaRecord() override;
  wxMetaRecord(const wxMetaRecord&) = delete;
  wxMetaRecord& operator=(const wxMetaRecord&) = delete;

  // The drawing object of a pen, brush or font record; null for any other record.
  wxPen* GetPen() const;
  wxBrush* GetBrush() const;
  wxFont* GetFont() const;

  int function;
  long param1 = 0, param2 = 0, param3 = 0, param4 = 0, param5 = 0, param6 = 0, param7 = 0, param8 = 0;
  // The string of a text record; may be absent.
  wxString* text = nullptr;
  // The points of a polygon or polyline record (param1 of them); may be absent.
  wxRealPoint* points = nullptr;
};

class wxXMetaFile : public wxObject {
  wxDECLARE_CLASS(wxXMetaFile);

 public:
  // Reads the file when one is given; IsOk tells how that went.
  explicit wxXMetaFile(const wxString& file = wxEmptyString);
  ~wxXMetaFile() override;
  wxXMetaFile(const wxXMetaFile&) = delete;
  wxXMetaFile& operator=(const wxXMetaFile&) = delete;

  // False when the file cannot be opened, is larger than kMaxFileBytes or is not a whole metafile
  // (see ReadFromMemory).
  bool ReadFromFile(const wxString& file);
  // The same from bytes in memory, the reader's entry point from data: false for a header of another
  // type or version, a record that does not fit in the data or whose counts do not fit in the record,
  // more than kMaxLiveObjects objects alive at once, or more than kMaxRecords records kept. A failed
  // read leaves no records.
  bool ReadFromMemory(const void* data, size_t size);
  // Plays the line, rectangle and region records on the device context; true.
  bool PlayBack(wxDC& dc);

  // The result of the last read.
  bool IsOk() const { return ok; }
  // The records in file order, and the object records in creation order.
  wxList& GetRecords() { return records; }
  wxList& GetGdiObjects() { return gdiObjects; }

  static constexpr int kMaxLiveObjects = 100;
  static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;
  static constexpr size_t kMaxRecords = 500000;

  double currentX = 0.0, currentY = 0.0;
  bool ok = false;
  // The placeable header's box, 0 without one.
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  wxList records;
  wxList gdiObjects;

 private:
  bool ReadRecords(const void* data, size_t size);
  void ClearRecords();
};
