// The collage file: a group of document entries, then per shape its kind string, its entries and END.
// Entries are the project framework's named values; some are followed by unnamed data of their own.
#include "collage/collagediagram.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/shapehandler.h"
#include "foundation/files/datastreams.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "projects/namedvaluestream.h"
#include "shapes/shapeutils.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/variant.h>

#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// ---- Kinds ----

enum CollageFileKind
{
    // The result for a class or kind string that has no match. It has no row in the name table, so
    // CollageKindString returns an empty string for it and CollageCreateShapeOfKind falls through
    // to a plain rectangle.
    kCollageKindNone,
    kCollageKindRectangle,
    kCollageKindCircle,
    kCollageKindEllipse,
    kCollageKindPolygon,
    kCollageKindBitmap,
    kCollageKindLine,
    kCollageKindSemiCircle,
    kCollageKindCircleShadow,
    kCollageKindGroup
};

// One row of the table that both lookups share, so a kind is written and recognised under the same
// string. The file holds the string and not the enum's number: the enumerators may be reordered,
// but a changed string turns the shapes of existing files into unknown rectangles.
struct CollageKindName
{
    CollageFileKind kind;
    const char* name;
};

// The last three have no kind string in older files, which could not read them back; an older reader
// takes them for unknown rectangles and skips their entries.
const CollageKindName kCollageKindNames[] = {
    {kCollageKindRectangle, "rectangle-shape"},  {kCollageKindCircle, "circle-shape"},
    {kCollageKindEllipse, "ellipse-shape"},      {kCollageKindPolygon, "polygon-shape"},
    {kCollageKindBitmap, "bitmap-shape"},        {kCollageKindLine, "line-shape"},
    {kCollageKindSemiCircle, "semicircle-shape"}, {kCollageKindCircleShadow, "circle-shadow-shape"},
    {kCollageKindGroup, "group-shape"},
};

// The writer's choice: by exact class, except that every polygon is a polygon.
CollageFileKind CollageKindOfShape(wxShape* shape)
{
    // Rounded rectangles and text boxes share the rectangle kind and are read back as
    // qmRectangleShape. Their corner radius is kept by the corner-radius entry; their class is
    // not.
    const wxClassInfo* info = shape->GetClassInfo();
    if (info == wxCLASSINFO(qmRectangleShape) || info == wxCLASSINFO(qmRoundedRectangleShape) ||
        info == wxCLASSINFO(qmTextBoxShape))
        return kCollageKindRectangle;
    if (info == wxCLASSINFO(qmCircleShape))
        return kCollageKindCircle;
    if (info == wxCLASSINFO(qmEllipseShape))
        return kCollageKindEllipse;
    // A cast instead of a class comparison, so a class derived from wxPolygonShape is stored by
    // its points and read back as wxPolygonShape itself. A class derived from one of the other
    // kinds needs a test of its own here, or it is written as kCollageKindNone, without its size.
    if (qmDynamicCast<wxPolygonShape>(shape))
        return kCollageKindPolygon;
    if (info == wxCLASSINFO(qmBitmapShape))
        return kCollageKindBitmap;
    if (info == wxCLASSINFO(qmLineShape))
        return kCollageKindLine;
    if (info == wxCLASSINFO(qmSemiCircleShape))
        return kCollageKindSemiCircle;
    if (info == wxCLASSINFO(qmCircleShadowShape))
        return kCollageKindCircleShadow;
    if (info == wxCLASSINFO(qmGroupShape))
        return kCollageKindGroup;
    return kCollageKindNone;
}

wxString CollageKindString(CollageFileKind kind)
{
    for (const CollageKindName& entry : kCollageKindNames)
        if (entry.kind == kind)
            return wxString::FromUTF8(entry.name);
    return wxString();
}

// A string without a match is no error: ReadShape notes the unknown kind, makes a rectangle and
// goes on reading. The comparison is exact, including case.
CollageFileKind CollageKindFromString(const wxString& text)
{
    for (const CollageKindName& entry : kCollageKindNames)
        if (text == wxString::FromUTF8(entry.name))
            return entry.kind;
    return kCollageKindNone;
}

// The caller owns the new shape. The classes made here must agree with the static casts in
// KindEntry and ReadShape: the kinds grouped with rectangles there, and the fallback, must derive
// from wxRectangleShape, and the line kind must make a qmLineShape, because that class holds the
// ids of the two ends until the lines are joined.
wxShape* CollageCreateShapeOfKind(CollageFileKind kind)
{
    switch (kind)
    {
    case kCollageKindRectangle: return new qmRectangleShape;
    case kCollageKindCircle: return new qmCircleShape;
    case kCollageKindEllipse: return new qmEllipseShape;
    case kCollageKindPolygon: return new wxPolygonShape;
    case kCollageKindBitmap: return new qmBitmapShape;
    case kCollageKindLine: return new qmLineShape;
    case kCollageKindSemiCircle: return new qmSemiCircleShape;
    case kCollageKindCircleShadow: return new qmCircleShadowShape;
    case kCollageKindGroup: return new qmGroupShape;
    case kCollageKindNone: break;
    }
    return new wxRectangleShape(0.0, 0.0);
}

// ---- Fonts ----

int CollageFontStyleNumber(const wxFont& font)
{
    // The file stores these fixed numbers instead of the toolkit's enum values, so they must stay
    // as they are for existing files. CollageFontFromNumbers turns them back through
    // wxFontStyleFromNumber.
    switch (font.GetStyle())
    {
    case wxFONTSTYLE_ITALIC: return 93;
    case wxFONTSTYLE_SLANT: return 94;
    default: return 90;
    }
}

wxFont* CollageFontFromNumbers(long size, long family, long style, long weight, const wxString& face)
{
    // A file can give any 32-bit size, so it is brought into the range the toolkit accepts before
    // a font is asked for: 0 or -5 becomes 1, and a size above wxMAX_FONT_POINT_SIZE becomes that
    // maximum. The font belongs to wxTheFontList, so callers must not delete it.
    const int pointSize = static_cast<int>(std::min<long>(std::max<long>(size, 1), wxMAX_FONT_POINT_SIZE));
    return wxTheFontList->FindOrCreateFont(pointSize, wxFontFamilyFromNumber(static_cast<int>(family)),
                                           wxFontStyleFromNumber(static_cast<int>(style)),
                                           wxFontWeightFromNumber(static_cast<int>(weight)), false, face);
}

// ---- Pens and brushes from files: styles the toolkit knows, widths a screen can draw ----

wxPenStyle CollageCheckedPenStyle(long style)
{
    // Casting an arbitrary number to the enum could hand the toolkit a style it cannot draw, so
    // the listed values pass and others become solid. Solid is also what a pen that was not OK
    // reads back as, since CommonEntries stores style 0 for it.
    switch (style)
    {
    case wxPENSTYLE_SOLID:
    case wxPENSTYLE_DOT:
    case wxPENSTYLE_LONG_DASH:
    case wxPENSTYLE_SHORT_DASH:
    case wxPENSTYLE_DOT_DASH:
    case wxPENSTYLE_TRANSPARENT:
    case wxPENSTYLE_BDIAGONAL_HATCH:
    case wxPENSTYLE_CROSSDIAG_HATCH:
    case wxPENSTYLE_FDIAGONAL_HATCH:
    case wxPENSTYLE_CROSS_HATCH:
    case wxPENSTYLE_HORIZONTAL_HATCH:
    case wxPENSTYLE_VERTICAL_HATCH: return static_cast<wxPenStyle>(style);
    default: return wxPENSTYLE_SOLID;
    }
}

wxBrushStyle CollageCheckedBrushStyle(long style)
{
    // Works like the pen check. Stipple styles are not listed because a brush entry stores a style
    // and a colour but no bitmap; such a brush comes back solid in its colour.
    switch (style)
    {
    case wxBRUSHSTYLE_SOLID:
    case wxBRUSHSTYLE_TRANSPARENT:
    case wxBRUSHSTYLE_BDIAGONAL_HATCH:
    case wxBRUSHSTYLE_CROSSDIAG_HATCH:
    case wxBRUSHSTYLE_FDIAGONAL_HATCH:
    case wxBRUSHSTYLE_CROSS_HATCH:
    case wxBRUSHSTYLE_HORIZONTAL_HATCH:
    case wxBRUSHSTYLE_VERTICAL_HATCH: return static_cast<wxBrushStyle>(style);
    default: return wxBRUSHSTYLE_SOLID;
    }
}

// ---- Writing ----

class CollageFileWriter
{
public:
    // Keeps references, so both streams must outlive the writer. Nearly everything goes through
    // data; the image block is given both, so data must write into this same stream or the picture
    // would land outside the sequence of entries.
    CollageFileWriter(wxDataOutputStream& data, wxOutputStream& stream) : m_data(data), m_stream(stream) {}

    // A failure is remembered in m_ok and never cleared. The helpers below can therefore drop the
    // result, and a long run of entries needs a single look at IsOk at its end.
    bool Entry(const wxVariant& value)
    {
        if (!pmWriteVariant(value, m_data))
            m_ok = false;
        return m_ok;
    }
    void Long(const wxString& name, long value) { Entry(wxVariant(value, name)); }
    void Double(const wxString& name, double value) { Entry(wxVariant(value, name)); }
    void String(const wxString& name, const wxString& value) { Entry(wxVariant(value, name)); }
    void Bool(const wxString& name, bool value) { Entry(wxVariant(value, name)); }
    void End()
    {
        if (!pmWriteVariantEnd(m_data))
            m_ok = false;
    }
    // Writes a number without a name, for data that follows a named entry. A long may have 64 bits
    // while the file holds 32: a value such as 3000000000 marks the writer as failed instead of
    // being stored silently as a negative number. The four bytes are written even then.
    void Raw32(long value)
    {
        if (!wxFitsStoredLong(value))
            m_ok = false;
        m_data.Write32(static_cast<wxUint32>(static_cast<wxInt32>(value)));
    }
    void RawDouble(double value) { wxWriteExtendedReal(m_data, value); }
    void RawString(const wxString& text) { m_data.WriteString(text); }
    // Joins the two ways to fail: a value with no stored form (m_ok) and an error of the stream
    // beneath.
    bool IsOk() const { return m_ok && m_data.IsOk(); }
    wxDataOutputStream& Data() { return m_data; }

    void Document(qmCollageShapeData& defaults, long shapeCount);
    void Shape(wxShape* shape, CollageFileKind kind);

private:
    void CommonEntries(wxShape* shape);
    void Region(wxShapeRegion* region);
    void RectangleEntries(wxRectangleShape* shape);
    void PolygonEntries(wxPolygonShape* shape);
    void LineEntries(wxLineShape* line);
    void PointList(wxRealPointList* points);

    wxDataOutputStream& m_data;
    wxOutputStream& m_stream;
    bool m_ok = true;
};

void CollageFileWriter::Document(qmCollageShapeData& defaults, long shapeCount)
{
    // The encoding entry stands ahead of the font faces and labels because the reader changes its
    // decoding when it meets that entry and does not go back. Text placed before it could be
    // decoded wrongly.
    String(wxT("type"), wxT("collage-document"));
    String(wxT("encoding"), wxT("utf8"));
    Long(wxT("default-brush-style"), wxBRUSHSTYLE_SOLID);
    String(wxT("default-brush-colour"), qmshapes::ColourToHexString(defaults.backgroundColour));
    Long(wxT("default-pen-style"), wxPENSTYLE_SOLID);
    String(wxT("default-pen-colour"), qmshapes::ColourToHexString(defaults.outlineColour));
    Long(wxT("default-line-brush-style"), wxBRUSHSTYLE_SOLID);
    String(wxT("default-line-brush-colour"), qmshapes::ColourToHexString(defaults.arrowColour));
    Long(wxT("default-line-pen-style"), wxPENSTYLE_SOLID);
    String(wxT("default-line-pen-colour"), qmshapes::ColourToHexString(defaults.lineColour));
    // Labels and line labels store the same five font entries under two prefixes. ReadDocument
    // lists the full names, such as default-line-font-size, so a changed prefix or suffix has to
    // be changed there too.
    const struct
    {
        const wxChar* prefix;
        const wxFont& font;
    } fonts[] = {{wxT("default-font-"), defaults.labelFont}, {wxT("default-line-font-"), defaults.lineLabelFont}};
    for (const auto& entry : fonts)
    {
        const wxString prefix(entry.prefix);
        // A font that is not OK cannot be asked for its properties, so each entry has a fixed
        // substitute. The five entries are written in either case.
        Long(prefix + wxT("size"), entry.font.IsOk() ? entry.font.GetPointSize() : 10);
        Long(prefix + wxT("family"), entry.font.IsOk() ? wxGetFontFamilyNumber(entry.font) : 70);
        Long(prefix + wxT("style"), entry.font.IsOk() ? CollageFontStyleNumber(entry.font) : 90);
        Long(prefix + wxT("weight"), entry.font.IsOk() ? wxGetFontWeightNumber(entry.font) : 90);
        String(prefix + wxT("face"), entry.font.IsOk() ? entry.font.GetFaceName() : wxString());
    }
    Long(wxT("default-alignment-mode"), defaults.centreText);
    Long(wxT("default-attachment-mode"), defaults.attachmentMode);
    Bool(wxT("default-fit-to-text"), defaults.fitToText != 0);
    Bool(wxT("default-spline"), defaults.curve);
    Long(wxT("default-width"), defaults.width);
    Long(wxT("default-height"), defaults.height);
    Long(wxT("default-arrow-position"), defaults.arrowPosition);
    Long(wxT("default-arrow-shape"), defaults.arrowShape);
    // Tells the loader how often to call ReadShape, so it must equal the number of Shape calls
    // that follow this group. Too high a count makes the loader look for shapes past the end; too
    // low a count leaves the last ones unread.
    Long(wxT("shape-count"), shapeCount);
    End();
}

// The kind must be the one CollageKindOfShape gave for this very shape, because the static casts
// below rest on it without a check.
void CollageFileWriter::Shape(wxShape* shape, CollageFileKind kind)
{
    // The kind string is raw, not an entry: the reader needs it to create the object before it can
    // apply the first named value.
    RawString(CollageKindString(kind));
    CommonEntries(shape);
    switch (kind)
    {
    case kCollageKindRectangle:
    case kCollageKindGroup: RectangleEntries(static_cast<wxRectangleShape*>(shape)); break;
    case kCollageKindSemiCircle:
        RectangleEntries(static_cast<wxRectangleShape*>(shape));
        Long(wxT("orientation"), static_cast<wxDrawnShape*>(shape)->GetCurrentAngle());
        break;
    case kCollageKindCircle:
    case kCollageKindEllipse:
    case kCollageKindCircleShadow:
        Double(wxT("width"), static_cast<wxEllipseShape*>(shape)->GetWidth());
        Double(wxT("height"), static_cast<wxEllipseShape*>(shape)->GetHeight());
        break;
    case kCollageKindBitmap:
    {
        auto* bitmap = static_cast<qmBitmapShape*>(shape);
        RectangleEntries(bitmap);
        // The entry is a marker: the reader looks at its name and type, not its value, and then
        // takes the image block from the stream. Unnamed data must directly follow its marker,
        // since a reader that passed over the marker would take those bytes for the next entry.
        String(wxT("shape-image"), wxT("shape-image"));
        // An empty block still writes its type and a zero count, which keeps the file in step.
        bitmap->GetImageBlock().WriteToDataStream(m_stream, m_data);
        break;
    }
    case kCollageKindPolygon: PolygonEntries(static_cast<wxPolygonShape*>(shape)); break;
    case kCollageKindLine: LineEntries(static_cast<wxLineShape*>(shape)); break;
    case kCollageKindNone: break;
    }
    // Ends the shape for every kind, including kCollageKindNone, which has the common entries
    // alone. Without it the next shape's kind string would be read as an entry of this one.
    End();
}

void CollageFileWriter::CommonEntries(wxShape* shape)
{
    Long(wxT("id"), shape->GetId());
    // The label lives in the event handler and not in the shape, so a shape with another handler
    // gets no label entry.
    if (auto* handler = qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()))
        String(wxT("label"), handler->GetLabel());
    Double(wxT("x"), shape->GetX());
    Double(wxT("y"), shape->GetY());
    if (wxPen* pen = shape->GetPen())
    {
        // Announces three unnamed values: width, style and colour, in that order. CommonEntry
        // reads exactly these back, so a change here must be made there as well.
        String(wxT("pen"), wxT("pen"));
        const bool ok = pen->IsOk();
        Raw32(ok ? pen->GetWidth() : 0);
        Raw32(ok ? pen->GetStyle() : 0);
        RawString(qmshapes::ColourToHexString(ok ? pen->GetColour() : wxColour()));
    }
    if (wxBrush* brush = shape->GetBrush())
    {
        String(wxT("brush"), wxT("brush"));
        const bool ok = brush->IsOk();
        Raw32(ok ? brush->GetStyle() : 0);
        RawString(qmshapes::ColourToHexString(ok ? brush->GetColour() : wxColour()));
    }
    // Several of the following entries are written only when the value differs from what a new
    // shape has, for example a sensitivity filter other than OP_ALL. Reading relies on this: an
    // absent entry leaves the value the constructor set, so a changed constructor default changes
    // how existing files load.
    Long(wxT("attachment-mode"), shape->GetAttachmentMode());
    if (shape->GetSensitivityFilter() != OP_ALL)
        Long(wxT("sensitivity-filter"), shape->GetSensitivityFilter());
    if (!shape->GetSpaceAttachments())
        Bool(wxT("space-attachments"), false);
    if (shape->GetFixedWidth())
        Bool(wxT("fixed-width"), true);
    if (shape->GetFixedHeight())
        Bool(wxT("fixed-height"), true);
    if (shape->GetShadowMode() != SHADOW_NONE)
        Long(wxT("shadow-mode"), shape->GetShadowMode());
    if (!shape->GetCentreResize())
        Bool(wxT("centre-resize"), false);
    Bool(wxT("maintain-aspect-ratio"), shape->GetMaintainAspectRatio());
    if (shape->IsHighlighted())
        Bool(wxT("highlighted"), true);
    if (shape->GetParent())
        Long(wxT("parent"), shape->GetParent()->GetId());
    if (shape->GetRotation() != 0.0)
        Double(wxT("rotation"), shape->GetRotation());
    // Branch settings describe how lines leave a shape at its attachment points, so lines
    // themselves do not store them.
    if (!qmDynamicCast<wxLineShape>(shape))
    {
        Long(wxT("neck-length"), shape->GetBranchNeckLength());
        Long(wxT("stem-length"), shape->GetBranchStemLength());
        Long(wxT("branch-spacing"), shape->GetBranchSpacing());
        Long(wxT("branch-style"), shape->GetBranchStyle());
    }
    wxList& attachments = shape->GetAttachments();
    // The count is written even when it is 0. Each point that follows takes 4 + 10 + 10 = 24
    // bytes, the figure the reader uses to judge whether the count can be true.
    Long(wxT("attachment-count"), static_cast<long>(attachments.GetCount()));
    for (wxNode* node = attachments.GetFirst(); node; node = node->GetNext())
    {
        auto* point = static_cast<wxAttachmentPoint*>(node->GetData());
        Raw32(point->m_id);
        RawDouble(point->m_x);
        RawDouble(point->m_y);
    }
    wxList& regions = shape->GetRegions();
    Long(wxT("region-count"), static_cast<long>(regions.GetCount()));
    for (wxNode* node = regions.GetFirst(); node; node = node->GetNext())
        Region(static_cast<wxShapeRegion*>(node->GetData()));
}

// Writes one region as raw values without names, so nothing in it can be left out or reordered
// unless ReadRegion changes in the same way. A region without text still takes 128 bytes, which
// kCollageMinRegionBytes repeats; a field added here belongs in that sum too.
void CollageFileWriter::Region(wxShapeRegion* region)
{
    RawString(region->GetName());
    RawString(region->GetText());
    double x, y, w, h, minW, minH, propX, propY;
    region->GetPosition(&x, &y);
    region->GetSize(&w, &h);
    region->GetMinSize(&minW, &minH);
    region->GetProportion(&propX, &propY);
    for (double value : {x, y, w, h, minW, minH, propX, propY})
        RawDouble(value);
    Raw32(region->GetFormatMode());
    wxFont* font = region->GetFont();
    if (font && font->IsOk())
    {
        Raw32(font->GetPointSize());
        Raw32(wxGetFontFamilyNumber(*font));
        Raw32(CollageFontStyleNumber(*font));
        Raw32(wxGetFontWeightNumber(*font));
        RawString(font->GetFaceName());
    }
    else
    {
        for (long value : {10L, 70L, 70L, 90L})
            Raw32(value);
        RawString(wxString());
    }
    // The number sign tells the reader that hexadecimal digits follow. A colour string without it
    // is handed to the region as a colour name.
    RawString(wxT("#") + qmshapes::ColourToHexString(region->GetActualColourObject()));
    RawString(region->GetPenColour());
    Raw32(region->GetPenStyle());
    wxList& lines = region->GetFormattedText();
    // The formatted lines are stored with their positions, so the loaded region has its laid-out
    // text without being formatted again.
    Raw32(static_cast<long>(lines.GetCount()));
    for (wxNode* node = lines.GetFirst(); node; node = node->GetNext())
    {
        auto* line = static_cast<wxShapeTextLine*>(node->GetData());
        RawDouble(line->GetX());
        RawDouble(line->GetY());
        RawString(line->GetText());
    }
}

void CollageFileWriter::RectangleEntries(wxRectangleShape* shape)
{
    Double(wxT("width"), shape->GetWidth());
    Double(wxT("height"), shape->GetHeight());
    Double(wxT("corner-radius"), shape->GetCornerRadius());
}

void CollageFileWriter::PointList(wxRealPointList* points)
{
    // A missing list writes nothing, which agrees with the count of 0 the callers store for it.
    for (wxRealPointList::Node* node = points ? points->GetFirst() : nullptr; node; node = node->GetNext())
    {
        RawDouble(node->GetData()->x);
        RawDouble(node->GetData()->y);
    }
}

void CollageFileWriter::PolygonEntries(wxPolygonShape* shape)
{
    // A polygon has two lists: the current points and the original ones that serve as reference
    // when it is resized. Both are stored, the current points first, because the reader compares
    // the second count with the points it already holds.
    wxRealPointList* points = shape->GetPoints();
    const long count = points ? static_cast<long>(points->GetCount()) : 0;
    Long(wxT("point-count"), count);
    PointList(points);
    // Both counts are the point list's: a reference list of another length cannot be written in step.
    wxRealPointList* reference = shape->GetOriginalPoints();
    if (!reference || static_cast<long>(reference->GetCount()) != count)
    {
        // Makes WriteCollageFile answer false, so the whole save fails rather than leaving a
        // polygon the reader would reject as damaged.
        m_ok = false;
        return;
    }
    Long(wxT("original-point-count"), count);
    PointList(reference);
}

void CollageFileWriter::LineEntries(wxLineShape* line)
{
    // The ends are stored as shape ids, since a line may stand in the list before the shapes it
    // joins. LoadCollageFile looks the ids up once all the shapes exist. An end that is not joined
    // has no entry.
    if (line->GetFrom())
        Long(wxT("from-id"), line->GetFrom()->GetId());
    if (line->GetTo())
        Long(wxT("to-id"), line->GetTo()->GetId());
    if (line->GetAttachmentFrom() != 0)
        Long(wxT("attachment-from"), line->GetAttachmentFrom());
    if (line->GetAttachmentTo() != 0)
        Long(wxT("attachment-to"), line->GetAttachmentTo());
    if (line->GetAlignmentStart() != 0)
        Long(wxT("alignment-start"), line->GetAlignmentStart());
    if (line->GetAlignmentEnd() != 0)
        Long(wxT("alignment-end"), line->GetAlignmentEnd());
    Bool(wxT("is-spline"), line->IsSpline());
    Bool(wxT("maintain-straight-lines"), line->GetMaintainStraightLines());
    wxRealPointList* points = line->GetLineControlPoints();
    Long(wxT("control-point-count"), points ? static_cast<long>(points->GetCount()) : 0);
    PointList(points);
    wxList& arrows = line->GetArrows();
    Long(wxT("arrow-count"), static_cast<long>(arrows.GetCount()));
    for (wxNode* node = arrows.GetFirst(); node; node = node->GetNext())
    {
        auto* arrow = static_cast<wxArrowHead*>(node->GetData());
        // Eight values per arrow, with the offset ahead of the size and the id between name and
        // vertical offset. ReadArrows must take them in this order.
        Raw32(static_cast<long>(arrow->GetType()));
        Raw32(arrow->GetPosition());
        RawDouble(arrow->GetXOffset());
        RawDouble(arrow->GetSize());
        RawString(arrow->GetName());
        Raw32(arrow->GetId());
        RawDouble(arrow->GetYOffset());
        RawDouble(arrow->GetSpacing());
    }
}

// ---- Reading ----

// Upper bounds on the counts a file may give; each is also checked against the bytes that remain.
constexpr long kCollageMaxShapes = 1000000;
// The caps keep a damaged count from causing huge allocations even when the length of the stream
// is unknown and the comparison with the remaining bytes cannot help.
constexpr long kCollageMaxAttachments = 10000;
constexpr long kCollageMaxRegions = 1000;
constexpr long kCollageMaxTextLines = 100000;
constexpr long kCollageMaxPoints = 100000;
constexpr long kCollageMaxArrows = 1000;
// Every number a file stores as a double (places, sizes, offsets, angles, proportions) lies within this
// bound: the canvas spans a few thousand units, and drawing turns these numbers into integers, which a
// number beyond their range cannot become. A file holding a larger one is damaged.
constexpr double kCollageLargestStoredNumber = 1.0e6;
// The fewest bytes one counted item can take in the file.
constexpr long kCollageMinShapeBytes = 4 + 18;
constexpr long kCollageMinAttachmentBytes = 4 + 10 + 10;
// The sum follows the order in Region: name and text (4 each when empty), eight numbers of 10
// bytes, format mode, four font numbers, face, two colours, pen style and line count, together
// 128. A minimum set too high would reject good files; one too low merely weakens the check.
constexpr long kCollageMinRegionBytes = 4 + 4 + 8 * 10 + 4 + 16 + 4 + 4 + 4 + 4 + 4;
constexpr long kCollageMinTextLineBytes = 10 + 10 + 4;
constexpr long kCollageMinPointBytes = 10 + 10;
constexpr long kCollageMinArrowBytes = 4 + 4 + 10 + 10 + 4 + 4 + 10 + 10;

// Tested for each double as it is read, named or raw, so no later step meets a NaN or an infinity.
// 1000000 and -1000000 still pass; 1000000.5 does not.
bool CollageStoredNumberFits(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kCollageLargestStoredNumber;
}

// What the document group gives, applied to the document only when the whole file was read.
struct CollageDocumentValues
{
    wxColour backgroundColour = *wxWHITE;
    wxColour outlineColour = *wxBLACK;
    wxColour arrowColour = *wxBLACK;
    wxColour lineColour = *wxBLACK;
    // The first index is 0 for labels and 1 for line labels; the second is size, family, style,
    // weight. These have no initial values: ReadDocument fills them from the normal font before it
    // reads the first entry.
    long fontValues[2][4];
    wxString faces[2];
    long centreText = 0;
    long attachmentMode = 0;
    bool fitToText = false;
    bool curve = false;
    long width = 150;
    long height = 70;
    long arrowPosition = 0;
    long arrowShape = 2;
    long shapeCount = 0;
};

// Builds shapes from the stream without touching a document. Damage is remembered in m_damaged as
// well as returned, since some helpers return false merely to say that an entry has another type.
// After damage the position in the stream means nothing, so the reader must not be used further.
class CollageFileReader
{
public:
    CollageFileReader(wxDataInputStream& data, wxInputStream& source) : m_data(data), m_source(source)
    {
        // Both the length and the position are needed to tell how many bytes are left. When the
        // stream cannot give one of them, m_end stays invalid and counts are held against their
        // caps alone.
        const wxFileOffset length = source.GetLength();
        const wxFileOffset position = source.TellI();
        m_end = (length != wxInvalidOffset && position != wxInvalidOffset) ? length : wxInvalidOffset;
    }

    bool ReadDocument(CollageDocumentValues& values);
    // The shape, or null when the file is damaged.
    std::unique_ptr<wxShape> ReadShape();
    bool SawUnknownKinds() const { return m_unknownKinds; }

private:
    bool Damaged()
    {
        m_damaged = true;
        return false;
    }
    wxFileOffset Remaining() const
    {
        if (m_end == wxInvalidOffset)
            return std::numeric_limits<wxFileOffset>::max();
        // A position that can no longer be told counts as nothing left, so a count above 0 is then
        // refused.
        const wxFileOffset position = m_source.TellI();
        return position == wxInvalidOffset ? 0 : m_end - position;
    }
    // A count that the remaining bytes and the cap can hold.
    bool CheckCount(long count, long cap, long minBytes)
    {
        // The cap is tested before the product, and the product is formed in wxFileOffset, so it
        // cannot overflow. Example: 300 points need at least 300 * 20 = 6000 bytes; with 5000 left
        // the file is found damaged before a single point is allocated. A count of 0 passes.
        if (count < 0 || count > cap || static_cast<wxFileOffset>(count) * minBytes > Remaining())
            return Damaged();
        return true;
    }
    // The next entry; false at END (ended set) or on damage.
    bool NextEntry(wxVariant& value, bool& ended);
    bool Raw32(long& value);
    bool RawDouble(double& value);
    bool RawString(wxString& text);
    bool EntryLong(const wxVariant& value, long& out);
    bool EntryDouble(const wxVariant& value, double& out);
    bool EntryBool(const wxVariant& value, bool& out);
    bool EntryString(const wxVariant& value, wxString& out);

    bool CommonEntry(wxShape* shape, const wxVariant& value, bool& handled);
    bool KindEntry(wxShape* shape, CollageFileKind kind, const wxVariant& value);
    bool ReadRegion(wxShape* shape);
    bool ReadPoints(long count, wxRealPointList& points);
    bool ReadArrows(wxLineShape* line, long count);

    wxDataInputStream& m_data;
    wxInputStream& m_source;
    wxFileOffset m_end;
    // Off until an encoding entry says utf8, so a file without that entry has its named values
    // read the other way.
    bool m_utf8 = false;
    bool m_damaged = false;
    bool m_unknownKinds = false;
    // A picture's size is known only when its entries are through.
    double m_pendingWidth = -1.0;
    double m_pendingHeight = -1.0;
    // With the two sizes above, collected while a semicircle's entries arrive and applied by
    // ReadShape at their end. ReadShape resets all three for each shape, or one shape would
    // inherit the numbers of the last.
    long m_pendingOrientation = 0;
};

bool CollageFileReader::NextEntry(wxVariant& value, bool& ended)
{
    ended = false;
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    if (pmReadVariant(value, m_data, m_utf8, &status))
    {
        // Takes effect from the next entry on. The entry is still handed to the caller, which has
        // no use for the name and passes over it.
        if (value.GetName() == wxT("encoding") && value.GetType() == wxT("string"))
            m_utf8 = value.GetString() == wxT("utf8");
        return true;
    }
    // Two reasons to stop, one return value: callers loop while this is true and must then look at
    // ended. Treating a plain false as the end would accept a file that was cut short.
    if (status == wxNAMEDVALUE_END)
        ended = true;
    else
        Damaged();
    return false;
}

bool CollageFileReader::Raw32(long& value)
{
    wxUint64 raw = 0;
    if (!wxReadDataStreamUInt(m_data, 4, raw))
        return Damaged();
    // The step through wxInt32 restores the sign: the bytes of 0xFFFFFFFF give -1, not 4294967295,
    // where long has 64 bits.
    value = static_cast<wxInt32>(static_cast<wxUint32>(raw));
    return true;
}

bool CollageFileReader::RawDouble(double& value)
{
    if (!wxReadExtendedReal(m_data, value) || !CollageStoredNumberFits(value))
        return Damaged();
    return true;
}

bool CollageFileReader::RawString(wxString& text)
{
    if (!wxReadDataStreamStringChecked(m_data, true, text))
        return Damaged();
    return true;
}

// False means the entry holds another type, which is not damage. The caller's chain of conditions
// then finds no match and the entry is skipped, leaving the default in place.
bool CollageFileReader::EntryLong(const wxVariant& value, long& out)
{
    if (value.GetType() != wxT("long"))
        return false;
    out = value.GetLong();
    return true;
}

bool CollageFileReader::EntryDouble(const wxVariant& value, double& out)
{
    if (value.GetType() != wxT("double"))
        return false;
    // Unlike a wrong type, a number out of bounds condemns the file. The false result looks the
    // same to the caller's chain of conditions, which is why CommonEntry and KindEntry finish by
    // testing m_damaged.
    if (!CollageStoredNumberFits(value.GetDouble()))
        return Damaged();
    out = value.GetDouble();
    return true;
}

bool CollageFileReader::EntryBool(const wxVariant& value, bool& out)
{
    if (value.GetType() != wxT("bool"))
        return false;
    out = value.GetBool();
    return true;
}

bool CollageFileReader::EntryString(const wxVariant& value, wxString& out)
{
    if (value.GetType() != wxT("string"))
        return false;
    out = value.GetString();
    return true;
}

bool CollageFileReader::ReadDocument(CollageDocumentValues& values)
{
    // Files need not name every font property, so both fonts start as the toolkit's normal font
    // and entries replace single properties of it.
    const wxFont& normal = *wxNORMAL_FONT;
    for (int which = 0; which < 2; ++which)
    {
        values.fontValues[which][0] = normal.GetPointSize();
        values.fontValues[which][1] = wxGetFontFamilyNumber(normal);
        values.fontValues[which][2] = CollageFontStyleNumber(normal);
        values.fontValues[which][3] = wxGetFontWeightNumber(normal);
        values.faces[which] = normal.GetFaceName();
    }
    const struct
    {
        const wxChar* name;
        wxColour* colour;
    } colours[] = {{wxT("default-brush-colour"), &values.backgroundColour},
                   {wxT("default-pen-colour"), &values.outlineColour},
                   {wxT("default-line-brush-colour"), &values.arrowColour},
                   {wxT("default-line-pen-colour"), &values.lineColour}};
    const struct
    {
        const wxChar* name;
        long* target;
    } longs[] = {{wxT("default-font-size"), &values.fontValues[0][0]},
                 {wxT("default-font-family"), &values.fontValues[0][1]},
                 {wxT("default-font-style"), &values.fontValues[0][2]},
                 {wxT("default-font-weight"), &values.fontValues[0][3]},
                 {wxT("default-line-font-size"), &values.fontValues[1][0]},
                 {wxT("default-line-font-family"), &values.fontValues[1][1]},
                 {wxT("default-line-font-style"), &values.fontValues[1][2]},
                 {wxT("default-line-font-weight"), &values.fontValues[1][3]},
                 {wxT("default-alignment-mode"), &values.centreText},
                 {wxT("default-attachment-mode"), &values.attachmentMode},
                 {wxT("default-width"), &values.width},
                 {wxT("default-height"), &values.height},
                 {wxT("default-arrow-position"), &values.arrowPosition},
                 {wxT("default-arrow-shape"), &values.arrowShape},
                 {wxT("shape-count"), &values.shapeCount}};
    wxVariant value;
    bool ended = false;
    while (NextEntry(value, ended))
    {
        // Entries may come in any order and names not listed are passed over, among them the
        // default style entries the writer adds. When a name comes twice the later value stays.
        const wxString name = value.GetName();
        wxString text;
        for (const auto& entry : colours)
            if (name == entry.name && EntryString(value, text))
                *entry.colour = qmshapes::HexStringToColour(text);
        for (const auto& entry : longs)
            if (name == entry.name)
                EntryLong(value, *entry.target);
        if (name == wxT("default-font-face"))
            EntryString(value, values.faces[0]);
        else if (name == wxT("default-line-font-face"))
            EntryString(value, values.faces[1]);
        else if (name == wxT("default-fit-to-text"))
            EntryBool(value, values.fitToText);
        else if (name == wxT("default-spline"))
            EntryBool(value, values.curve);
    }
    if (!ended)
        return false;
    // Checked only after END, when the bytes that remain are those of the shapes. Example: a count
    // of 1000 needs 1000 * 22 = 22000 bytes; with 5000 left the file is damaged. A missing entry
    // leaves 0, an empty collage.
    return CheckCount(values.shapeCount, kCollageMaxShapes, kCollageMinShapeBytes);
}

std::unique_ptr<wxShape> CollageFileReader::ReadShape()
{
    wxString kindText;
    if (!RawString(kindText))
        return nullptr;
    const CollageFileKind kind = CollageKindFromString(kindText);
    if (kind == kCollageKindNone)
        m_unknownKinds = true;
    // Owned here until the shape is returned, so each early return below frees the half-read
    // shape.
    std::unique_ptr<wxShape> shape(CollageCreateShapeOfKind(kind));
    // A new shape brings a default region of its own. The regions of the file are appended, so
    // without this the shape would have one more than was stored.
    shape->ClearRegions();
    // Must come before the entries are read: the label entry is stored in this handler and would
    // be lost without it.
    qmAttachShapeHandler(shape.get());
    m_pendingWidth = -1.0;
    m_pendingHeight = -1.0;
    m_pendingOrientation = 0;
    wxVariant value;
    bool ended = false;
    while (NextEntry(value, ended))
    {
        bool handled = false;
        // Common names are tried first and the kind's own second. A name neither knows is ignored,
        // which lets files carry entries this reader has no use for, as long as no unnamed data
        // follows them.
        if (!CommonEntry(shape.get(), value, handled))
            return nullptr;
        if (!handled && !KindEntry(shape.get(), kind, value))
            return nullptr;
    }
    if (!ended)
        return nullptr;
    if (kind == kCollageKindBitmap)
    {
        // Rendering waits until here because it needs both the image block and the final width and
        // height, and their entries may come in any order. A block that is empty or not OK leaves
        // the shape without a rendered picture.
        auto* bitmap = static_cast<qmBitmapShape*>(shape.get());
        if (bitmap->GetImageBlock().Ok())
            bitmap->RenderBitmap(qmCollagePictureSide(bitmap->GetWidth()), qmCollagePictureSide(bitmap->GetHeight()));
    }
    else if (kind == kCollageKindSemiCircle)
    {
        auto* drawn = static_cast<wxDrawnShape*>(shape.get());
        // The angle is set before the size so that the size applies to the drawing for that
        // orientation. A width or height that is missing, 0 or negative leaves the size alone.
        drawn->SetCurrentAngle(static_cast<int>(m_pendingOrientation));
        if (m_pendingWidth > 0.0 && m_pendingHeight > 0.0)
            drawn->SetSize(m_pendingWidth, m_pendingHeight);
    }
    return shape;
}

bool CollageFileReader::CommonEntry(wxShape* shape, const wxVariant& value, bool& handled)
{
    // Assumed handled until the last branch says otherwise. Each condition tests name and type
    // together, so a known name with the wrong type also ends there. The two fixed-size entries
    // each set one direction and pass the current value of the other, so their order does not
    // matter.
    handled = true;
    const wxString name = value.GetName();
    long number = 0;
    double real = 0.0;
    bool flag = false;
    wxString text;
    if (name == wxT("id") && EntryLong(value, number))
    {
        shape->SetId(number);
        RegisterShapeId(number);
    }
    else if (name == wxT("label") && EntryString(value, text))
    {
        if (auto* handler = qmDynamicCast<qmShapeEvtHandler>(shape->GetEventHandler()))
            handler->SetLabel(text);
    }
    else if (name == wxT("x") && EntryDouble(value, real))
        shape->SetX(real);
    else if (name == wxT("y") && EntryDouble(value, real))
        shape->SetY(real);
    else if (name == wxT("pen") && value.GetType() == wxT("string"))
    {
        // The marker's value is not looked at; the three raw values after it must be consumed even
        // if they were not wanted, or the next entry would start in the middle of them.
        long width = 0;
        long style = 0;
        wxString colour;
        if (!Raw32(width) || !Raw32(style) || !RawString(colour))
            return false;
        // Examples: -3 becomes 0, 250 becomes 100. The pen comes from wxThePenList, which owns it
        // and may share it between shapes, so it must not be changed in place or deleted.
        width = std::min<long>(std::max<long>(width, 0), 100);
        shape->SetPen(wxThePenList->FindOrCreatePen(qmshapes::HexStringToColour(colour), static_cast<int>(width),
                                                    CollageCheckedPenStyle(style)));
    }
    else if (name == wxT("brush") && value.GetType() == wxT("string"))
    {
        long style = 0;
        wxString colour;
        if (!Raw32(style) || !RawString(colour))
            return false;
        shape->SetBrush(
            wxTheBrushList->FindOrCreateBrush(qmshapes::HexStringToColour(colour), CollageCheckedBrushStyle(style)));
    }
    else if (name == wxT("attachment-mode") && EntryLong(value, number))
        shape->SetAttachmentMode(static_cast<int>(number));
    else if (name == wxT("sensitivity-filter") && EntryLong(value, number))
        shape->SetSensitivityFilter(static_cast<int>(number), false);
    else if (name == wxT("space-attachments") && EntryBool(value, flag))
        shape->SetSpaceAttachments(flag);
    else if (name == wxT("fixed-width") && EntryBool(value, flag))
        shape->SetFixedSize(flag, shape->GetFixedHeight());
    else if (name == wxT("fixed-height") && EntryBool(value, flag))
        shape->SetFixedSize(shape->GetFixedWidth(), flag);
    else if (name == wxT("shadow-mode") && EntryLong(value, number))
        shape->SetShadowMode(static_cast<int>(number), false);
    else if (name == wxT("centre-resize") && EntryBool(value, flag))
        shape->SetCentreResize(flag);
    else if (name == wxT("maintain-aspect-ratio") && EntryBool(value, flag))
        shape->SetMaintainAspectRatio(flag);
    else if (name == wxT("highlighted") && EntryBool(value, flag))
        shape->SetHighlight(flag, false);
    else if (name == wxT("rotation") && EntryDouble(value, real))
        shape->SetRotation(real);
    else if (name == wxT("neck-length") && EntryLong(value, number))
        shape->SetBranchNeckLength(static_cast<int>(number));
    else if (name == wxT("stem-length") && EntryLong(value, number))
        shape->SetBranchStemLength(static_cast<int>(number));
    else if (name == wxT("branch-spacing") && EntryLong(value, number))
        shape->SetBranchSpacing(static_cast<int>(number));
    else if (name == wxT("branch-style") && EntryLong(value, number))
        shape->SetBranchStyle(number);
    else if (name == wxT("region-name") && EntryString(value, text))
        shape->SetRegionName(text, 0);
    else if (name == wxT("attachment-count") && EntryLong(value, number))
    {
        // Comes before the loop so that a false count is refused before the first point is
        // allocated.
        if (!CheckCount(number, kCollageMaxAttachments, kCollageMinAttachmentBytes))
            return false;
        for (long i = 0; i < number; ++i)
        {
            long id = 0;
            double x = 0.0;
            double y = 0.0;
            if (!Raw32(id) || !RawDouble(x) || !RawDouble(y))
                return false;
            if (id < 0)
                return Damaged();
            shape->GetAttachments().Append(new wxAttachmentPoint(static_cast<int>(id), x, y));
        }
    }
    else if (name == wxT("region-count") && EntryLong(value, number))
    {
        if (!CheckCount(number, kCollageMaxRegions, kCollageMinRegionBytes))
            return false;
        for (long i = 0; i < number; ++i)
            if (!ReadRegion(shape))
                return false;
    }
    else
        handled = false;
    // An x of 5000000 makes EntryDouble record damage and return false; no later branch matches
    // and the entry would pass as merely unknown. This test turns it into a failure.
    return !m_damaged;
}

bool CollageFileReader::ReadRegion(wxShape* shape)
{
    wxString regionName, regionText;
    if (!RawString(regionName) || !RawString(regionText))
        return false;
    // In the writer's order: position, size, minimum size, proportions, two numbers each.
    double values[8];
    for (double& value : values)
        if (!RawDouble(value))
            return false;
    long formatMode = 0, size = 0, family = 0, style = 0, weight = 0;
    wxString face, colour, penColour;
    long penStyle = 0, lineCount = 0;
    if (!Raw32(formatMode) || !Raw32(size) || !Raw32(family) || !Raw32(style) || !Raw32(weight) ||
        !RawString(face) || !RawString(colour) || !RawString(penColour) || !Raw32(penStyle) || !Raw32(lineCount))
        return false;
    if (!CheckCount(lineCount, kCollageMaxTextLines, kCollageMinTextLineBytes))
        return false;
    // Created only after the fixed fields were read and the line count checked, so a failure up to
    // here has nothing to free. Once added, the region belongs to the shape, and a failure among
    // the text lines below frees it together with the shape.
    auto* region = new wxShapeRegion;
    shape->AddRegion(region);
    region->SetName(regionName);
    region->SetText(regionText);
    region->SetPosition(values[0], values[1]);
    region->SetSize(values[2], values[3]);
    region->SetMinSize(values[4], values[5]);
    region->SetProportions(values[6], values[7]);
    region->SetFormatMode(static_cast<int>(formatMode));
    region->SetFont(CollageFontFromNumbers(size, family, style, weight, face));
    wxString hex;
    // The number sign is cut off and the digits become a colour object; any other text is passed
    // on as a colour name.
    if (colour.StartsWith(wxT("#"), &hex))
        region->SetActualColourObject(qmshapes::HexStringToColour(hex));
    else
        region->SetColour(colour);
    region->SetPenColour(penColour);
    region->SetPenStyle(static_cast<int>(penStyle));
    for (long i = 0; i < lineCount; ++i)
    {
        // A line is appended only when all its values were read, so the list holds no half-filled
        // line.
        double x = 0.0, y = 0.0;
        wxString text;
        if (!RawDouble(x) || !RawDouble(y) || !RawString(text))
            return false;
        region->GetFormattedText().Append(new wxShapeTextLine(x, y, text));
    }
    return true;
}

bool CollageFileReader::ReadPoints(long count, wxRealPointList& points)
{
    // The caller must have checked the count. On failure the points already read stay in the list,
    // which belongs to the shape and is freed with it.
    for (long i = 0; i < count; ++i)
    {
        double x = 0.0, y = 0.0;
        if (!RawDouble(x) || !RawDouble(y))
            return false;
        points.Append(new wxRealPoint(x, y));
    }
    return true;
}

bool CollageFileReader::ReadArrows(wxLineShape* line, long count)
{
    for (long i = 0; i < count; ++i)
    {
        long kind = 0, position = 0, id = 0;
        double xOffset = 0.0, size = 0.0, yOffset = 0.0, spacing = 0.0;
        wxString name;
        if (!Raw32(kind) || !Raw32(position) || !RawDouble(xOffset) || !RawDouble(size) || !RawString(name) ||
            !Raw32(id) || !RawDouble(yOffset) || !RawDouble(spacing))
            return false;
        // WXTYPE is a 16-bit signed type, so a larger kind would be changed by the cast below:
        // 70000 would turn into 4464, a different arrow. Such a number is taken as damage instead.
        if (position < ARROW_POSITION_START || position > ARROW_POSITION_MIDDLE || kind < -32768 || kind > 32767)
            return Damaged();
        RegisterShapeId(id);
        // AddArrowHead takes the size before the offset, the reverse of their order in the file.
        wxArrowHead* arrow =
            line->AddArrowHead(static_cast<WXTYPE>(kind), static_cast<int>(position), size, xOffset, name, nullptr, id);
        // An arrow that was not added is passed over. Its values have been read already, so the
        // next one still starts at the right byte.
        if (arrow)
        {
            arrow->SetYOffset(yOffset);
            arrow->SetSpacing(spacing);
        }
    }
    return true;
}

bool CollageFileReader::KindEntry(wxShape* shape, CollageFileKind kind, const wxVariant& value)
{
    const wxString name = value.GetName();
    double real = 0.0;
    long number = 0;
    bool flag = false;
    switch (kind)
    {
    case kCollageKindNone:
    case kCollageKindRectangle:
    case kCollageKindGroup:
    case kCollageKindBitmap:
    case kCollageKindSemiCircle:
    {
        // Valid for the five kinds above because CollageCreateShapeOfKind makes rectangle-based
        // classes for them. An unknown kind is included so that its width and height, when
        // present, give the substitute its size.
        auto* rectangle = static_cast<wxRectangleShape*>(shape);
        if (name == wxT("width") && EntryDouble(value, real))
        {
            rectangle->SetWidth(real);
            m_pendingWidth = real;
        }
        else if (name == wxT("height") && EntryDouble(value, real))
        {
            rectangle->SetHeight(real);
            m_pendingHeight = real;
        }
        else if (name == wxT("corner-radius") && EntryDouble(value, real))
            rectangle->SetCornerRadius(real);
        else if (name == wxT("orientation") && EntryLong(value, number))
            m_pendingOrientation = number;
        else if (kind == kCollageKindBitmap && name == wxT("shape-image") && value.GetType() == wxT("string"))
        {
            auto* bitmap = static_cast<qmBitmapShape*>(shape);
            // The block reads its own type, count and bytes, so the entry loop has to wait until
            // it is through. The result is judged by the state of the streams, not by whether the
            // block is OK.
            bitmap->GetImageBlock().ReadFromDataStream(m_source, m_data);
            // An empty block is no damage; a count beyond the input or the cap is.
            if (wxIsDataStreamDamaged(m_data) || !m_source.IsOk() && !m_source.Eof())
                return Damaged();
        }
        break;
    }
    case kCollageKindCircle:
    case kCollageKindEllipse:
    case kCollageKindCircleShadow:
    {
        auto* ellipse = static_cast<wxEllipseShape*>(shape);
        if (name == wxT("width") && EntryDouble(value, real))
            ellipse->SetWidth(real);
        else if (name == wxT("height") && EntryDouble(value, real))
            ellipse->SetHeight(real);
        break;
    }
    case kCollageKindPolygon:
    {
        auto* polygon = static_cast<wxPolygonShape*>(shape);
        if (name == wxT("point-count") && EntryLong(value, number))
        {
            if (!CheckCount(number, kCollageMaxPoints, kCollageMinPointBytes))
                return false;
            // Starts the polygon with empty lists, dropping points from an earlier entry of the
            // same name. ReadPoints then needs a list to exist, and the reference list must be
            // empty for the next branch.
            polygon->Create(nullptr);
            if (!ReadPoints(number, *polygon->GetPoints()))
                return false;
        }
        else if (name == wxT("original-point-count") && EntryLong(value, number))
        {
            // Depends on point-count having come first. A reference list that is already filled (a
            // repeated entry) or a count other than the number of current points is damage: 5
            // points with 4 originals could not be matched one to one when the polygon is resized.
            wxRealPointList* points = polygon->GetPoints();
            wxRealPointList* reference = polygon->GetOriginalPoints();
            if (!points || !reference || reference->GetCount() != 0 ||
                number != static_cast<long>(points->GetCount()))
                return Damaged();
            if (!CheckCount(number, kCollageMaxPoints, kCollageMinPointBytes) || !ReadPoints(number, *reference))
                return false;
            double minX = 1000.0, minY = 1000.0, maxX = -1000.0, maxY = -1000.0;
            for (wxRealPointList::Node* node = reference->GetFirst(); node; node = node->GetNext())
            {
                const wxRealPoint* point = node->GetData();
                minX = std::min(minX, point->x);
                minY = std::min(minY, point->y);
                maxX = std::max(maxX, point->x);
                maxY = std::max(maxY, point->y);
            }
            polygon->SetOriginalWidth(maxX - minX);
            polygon->SetOriginalHeight(maxY - minY);
            polygon->CalculateBoundingBox();
        }
        break;
    }
    case kCollageKindLine:
    {
        auto* line = static_cast<qmLineShape*>(shape);
        if (name == wxT("from-id") && EntryLong(value, number))
            line->SetFromShapeId(number);
        else if (name == wxT("to-id") && EntryLong(value, number))
            line->SetToShapeId(number);
        else if ((name == wxT("attachment-from") || name == wxT("attachment-to")) && EntryLong(value, number))
        {
            // Attachments are numbered from 0, so a negative number cannot name one.
            if (number < 0)
                return Damaged();
            if (name == wxT("attachment-from"))
                line->SetAttachmentFrom(static_cast<int>(number));
            else
                line->SetAttachmentTo(static_cast<int>(number));
        }
        else if (name == wxT("alignment-start") && EntryLong(value, number))
            line->SetAlignmentStart(static_cast<int>(number));
        else if (name == wxT("alignment-end") && EntryLong(value, number))
            line->SetAlignmentEnd(static_cast<int>(number));
        else if (name == wxT("is-spline") && EntryBool(value, flag))
            line->SetSpline(flag);
        else if (name == wxT("maintain-straight-lines") && EntryBool(value, flag))
            line->SetMaintainStraightLines(flag);
        else if (name == wxT("control-point-count") && EntryLong(value, number))
        {
            // A single point makes no line, so 1 is damage, while 0 stands for a line that has no
            // control points.
            if (number == 1 || !CheckCount(number, kCollageMaxPoints, kCollageMinPointBytes))
                return Damaged();
            // Clears the way for the stored points: the ones read are appended, so points left in
            // the list would become part of the line.
            line->CreateLinePoints(0);
            if (!ReadPoints(number, *line->GetLineControlPoints()))
                return false;
        }
        else if (name == wxT("arrow-count") && EntryLong(value, number))
        {
            if (!CheckCount(number, kCollageMaxArrows, kCollageMinArrowBytes) || !ReadArrows(line, number))
                return false;
        }
        break;
    }
    }
    // Catches a width or another number out of bounds, which the chains above would otherwise pass
    // over as an entry of no interest.
    return !m_damaged;
}
} // namespace

bool qmCollageDocument::WriteCollageFile(wxDataOutputStream& stream, wxOutputStream& fileStream)
{
    // The drawing's shapes are collected first because their number is written ahead of them.
    // Using the same list for the count and for the writing keeps the two equal while handles and
    // line labels are in the diagram. The order of the diagram's list is kept.
    std::vector<wxShape*> shapes;
    for (wxNode* node = m_diagram->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* shape = static_cast<wxShape*>(node->GetData());
        if (qmIsCollageDrawingShape(shape))
            shapes.push_back(shape);
    }
    CollageFileWriter writer(stream, fileStream);
    writer.Document(m_defaultShapeData, static_cast<long>(shapes.size()));
    for (wxShape* shape : shapes)
    {
        // Stops at the first failure, since the file is useless from there on. The answer below is
        // false in that case.
        if (!writer.IsOk())
            break;
        // A shape of a class the file has no kind for is written as an unknown kind: readers take it
        // for a plain rectangle and stay in step.
        writer.Shape(shape, CollageKindOfShape(shape));
    }
    return writer.IsOk() && fileStream.IsOk();
}

bool qmCollageDocument::LoadCollageFile(wxDataInputStream& stream, wxInputStream& fileStream, bool* unknownKinds)
{
    if (unknownKinds)
        *unknownKinds = false;
    // Load runs in two stages: the whole file is read into values and shapes, and only then is the
    // document changed. The early returns in the first stage free what was read and leave the
    // current drawing, defaults and undo history alone.
    CollageFileReader reader(stream, fileStream);
    CollageDocumentValues values;
    if (!reader.ReadDocument(values))
        return false;
    std::vector<std::unique_ptr<wxShape>> shapes;
    for (long i = 0; i < values.shapeCount; ++i)
    {
        std::unique_ptr<wxShape> shape = reader.ReadShape();
        if (!shape)
            return false;
        shapes.push_back(std::move(shape));
    }

    // Nothing from here on reports failure, so the document may now change. A new check that can
    // return false belongs above this line.
    qmCollageShapeData& defaults = m_defaultShapeData;
    defaults.backgroundColour = values.backgroundColour;
    defaults.outlineColour = values.outlineColour;
    defaults.arrowColour = values.arrowColour;
    defaults.lineColour = values.lineColour;
    // CollageFontFromNumbers is called here rather than during reading because its five arguments
    // may come from entries in any order.
    wxFont* fonts[2];
    for (int which = 0; which < 2; ++which)
        fonts[which] = CollageFontFromNumbers(values.fontValues[which][0], values.fontValues[which][1],
                                              values.fontValues[which][2], values.fontValues[which][3],
                                              values.faces[which]);
    if (defaults.labelFont != *fonts[0])
        defaults.labelFont = *fonts[0];
    if (defaults.lineLabelFont != *fonts[1])
        defaults.lineLabelFont = *fonts[1];
    defaults.fitToText = values.fitToText ? 1 : 0;
    defaults.centreText = static_cast<int>(values.centreText);
    defaults.attachmentMode = static_cast<int>(values.attachmentMode);
    defaults.curve = values.curve;
    defaults.width = static_cast<int>(values.width);
    defaults.height = static_cast<int>(values.height);
    defaults.arrowPosition = static_cast<int>(values.arrowPosition);
    defaults.arrowShape = static_cast<int>(values.arrowShape);

    // Frees the old shapes before the new ones are added, so the two sets never share the diagram.
    m_diagram->DeleteAllShapes();
    // The undo commands were made for the drawing that has just gone, so undoing one against the
    // new shapes would make no sense.
    m_commandProcessor.ClearCommands();
    // Lines are joined by the ids read; a map keeps that linear in the number of shapes.
    std::unordered_map<long, wxShape*> byId;
    for (std::unique_ptr<wxShape>& owned : shapes)
    {
        // Ownership moves to the diagram, which frees its shapes in DeleteAllShapes. The pointers
        // in byId are borrowed and last only for this call.
        wxShape* shape = owned.release();
        m_diagram->AddShape(shape);
        shape->Show(true);
        // When two shapes carry the same id, emplace keeps the first and lines are joined to that
        // one.
        byId.emplace(shape->GetId(), shape);
    }
    // A second pass, because a line can precede its ends in the file: joining inside the loop
    // above would miss an end that had not been added yet.
    for (wxNode* node = m_diagram->GetShapeList()->GetFirst(); node; node = node->GetNext())
    {
        auto* line = qmDynamicCast<qmLineShape>(static_cast<wxShape*>(node->GetData()));
        if (!line)
            continue;
        const auto from = byId.find(line->GetFromShapeId());
        const auto to = byId.find(line->GetToShapeId());
        // A line is joined only when both ids are found and neither names another line. Otherwise
        // it stays in the diagram as a loose line with the control points it was read with.
        if (from == byId.end() || to == byId.end() || qmDynamicCast<wxLineShape>(from->second) ||
            qmDynamicCast<wxLineShape>(to->second))
            continue;
        // The two -1 values are positions in the shapes' own lists of lines and mean the end of
        // the list, so lines are attached in the order the diagram holds them.
        from->second->AddLine(line, to->second, line->GetAttachmentFrom(), line->GetAttachmentTo(), -1, -1);
    }
    // Set only on success; a caller that gets false finds the flag false as well, as it was reset
    // at the start.
    if (unknownKinds)
        *unknownKinds = reader.SawUnknownKinds();
    return true;
}

bool qmCollageDocument::LoadCollageStream(wxInputStream& stream, bool* unknownKinds)
{
    // The data reader draws from the same stream that is passed on beside it, which
    // LoadCollageFile needs for positions and image blocks. Its strings are converted as UTF-8.
    wxDataInputStream data(stream, wxConvUTF8);
    return LoadCollageFile(data, stream, unknownKinds);
}
