/*
 * Turns wxRichText style sheets, style definitions and attributes into streams of named records
 * and back. A sheet block holds its definitions, a definition block holds an attribute block and,
 * for lists, level blocks, and a terminator closes each of these. Writers go through
 * wxRichTextRecordWriter; readers share one loop that hands over record after record until the
 * terminator, the end of usable data or a mark of damage on the data stream. The attribute flags
 * have to come before the values they cover, and a definition's type before its other fields,
 * since the readers drop values that arrive too early. Face names can be mapped to installed fonts
 * while reading, and sheets can be compared or searched for accented names.
 */
#include "richtext/stylerecords.h"

#include "richtext/recordio.h"
#include "richtext/sheetlists.h"

#include "foundation/encodings/accents.h"
#include "foundation/files/datastreams.h"
#include "foundation/text/fontcolour.h"
#include "foundation/text/stringlists.h"
#include "values/stringtable.h"

#include <wx/datstrm.h>
#include <wx/fontenum.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/stream.h>

#include <algorithm>
#include <vector>

namespace {

// The smallest record of either form (a binary terminator is 18 bytes): a lower bound for checking a
// count against the bytes left.
constexpr long kStyleRecordsMinRecordBytes = 8;

// The leading "#" is what lets wxColour::Set parse the text again in StyleRecordsApplyColour.
wxString StyleRecordsColourText(const wxColour& colour)
{
    return wxS("#") + wxColourToHexString(colour);
}

// The definition kind as the "style-type" record names it; a list definition is also a paragraph
// definition, so it is tested first.
wxString StyleRecordsTypeName(const wxRichTextStyleDefinition* def)
{
    if (dynamic_cast<const wxRichTextListStyleDefinition*>(def))
        return wxS("list");
    if (dynamic_cast<const wxRichTextParagraphStyleDefinition*>(def))
        return wxS("paragraph");
    if (dynamic_cast<const wxRichTextCharacterStyleDefinition*>(def))
        return wxS("character");
    // An empty name makes StyleRecordsCreateDefinition answer null, so such a definition is read
    // through and left out of the sheet.
    return wxEmptyString;
}

// Writes one record for each attribute whose flag bit is set and leaves the closing terminator to
// the caller. A new attribute needs its bit in wxRICHTEXT_STORED_ATTR_FLAGS, a record here and a
// branch under the same name in the matching apply function, or it is lost on the way.
void StyleRecordsWriteAttributes(wxRichTextRecordWriter& out, const wxRichTextAttr& attr)
{
    // The flags go out first because the apply functions test each value against the bits already
    // set on the attribute. A value written ahead of them would be read and thrown away.
    const long flags = attr.GetFlags() & wxRICHTEXT_STORED_ATTR_FLAGS;
    out.WriteLong(wxS("attr-flags"), flags);
    // The bit is stored even when the colour is not valid, but no colour record follows, so
    // reading gives an attribute with the bit set and the colour it was constructed with.
    if ((flags & wxTEXT_ATTR_TEXT_COLOUR) && attr.GetTextColour().IsOk())
        out.WriteString(wxS("attr-text-colour"), StyleRecordsColourText(attr.GetTextColour()));
    if ((flags & wxTEXT_ATTR_BACKGROUND_COLOUR) && attr.GetBackgroundColour().IsOk())
        out.WriteString(wxS("attr-background-colour"), StyleRecordsColourText(attr.GetBackgroundColour()));
    if (flags & wxTEXT_ATTR_FONT_WEIGHT)
        out.WriteLong(wxS("attr-font-weight"), wxGetFontWeightNumber(static_cast<int>(attr.GetFontWeight())));
    if (flags & wxTEXT_ATTR_FONT_ITALIC)
        out.WriteLong(wxS("attr-font-style"), attr.GetFontStyle());
    if (flags & wxTEXT_ATTR_FONT_UNDERLINE)
        out.WriteBool(wxS("attr-font-underlined"), attr.GetFontUnderlined());
    if (flags & wxTEXT_ATTR_FONT_FACE)
        out.WriteString(wxS("attr-font-facename"), attr.GetFontFaceName());
    if (flags & wxTEXT_ATTR_FONT_POINT_SIZE)
        out.WriteLong(wxS("attr-font-size"), attr.GetFontSize());
    if ((flags & wxTEXT_ATTR_CHARACTER_STYLE_NAME) && !attr.GetCharacterStyleName().empty())
        out.WriteString(wxS("attr-character-style-name"), attr.GetCharacterStyleName());
    if ((flags & wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) && !attr.GetParagraphStyleName().empty())
        out.WriteString(wxS("attr-paragraph-style-name"), attr.GetParagraphStyleName());
    if ((flags & wxTEXT_ATTR_LIST_STYLE_NAME) || !attr.GetListStyleName().empty())
        out.WriteString(wxS("attr-list-style-name"), attr.GetListStyleName());
    // One bit covers two records: which effects are specified, and which of those are on. The
    // reader applies them one by one under the same bit.
    if (flags & wxTEXT_ATTR_EFFECTS)
    {
        out.WriteLong(wxS("attr-text-effect-flags"), attr.GetTextEffectFlags());
        out.WriteLong(wxS("attr-text-effects"), attr.GetTextEffects());
    }
    // Zero is the default alignment, which a fresh attribute already has, so the flag bit alone is
    // enough to restore it.
    if ((flags & wxTEXT_ATTR_ALIGNMENT) && attr.GetAlignment() != 0)
        out.WriteLong(wxS("attr-alignment"), attr.GetAlignment());
    if (flags & wxTEXT_ATTR_LEFT_INDENT)
    {
        out.WriteLong(wxS("attr-left-indent"), attr.GetLeftIndent());
        out.WriteLong(wxS("attr-left-subindent"), attr.GetLeftSubIndent());
    }
    if (flags & wxTEXT_ATTR_RIGHT_INDENT)
        out.WriteLong(wxS("attr-right-indent"), attr.GetRightIndent());
    if (flags & wxTEXT_ATTR_PARA_SPACING_BEFORE)
        out.WriteLong(wxS("attr-para-spacing-before"), attr.GetParagraphSpacingBefore());
    if (flags & wxTEXT_ATTR_PARA_SPACING_AFTER)
        out.WriteLong(wxS("attr-para-spacing-after"), attr.GetParagraphSpacingAfter());
    if (flags & wxTEXT_ATTR_LINE_SPACING)
        out.WriteLong(wxS("attr-line-spacing"), attr.GetLineSpacing());
    // The bullet font has no test of its own: it travels under the bullet style bit, and the
    // reader applies it under that same bit.
    if (flags & wxTEXT_ATTR_BULLET_STYLE)
    {
        out.WriteLong(wxS("attr-bullet-style"), attr.GetBulletStyle());
        out.WriteString(wxS("attr-bullet-font"), attr.GetBulletFont());
    }
    if (flags & wxTEXT_ATTR_BULLET_NUMBER)
        out.WriteLong(wxS("attr-bullet-number"), attr.GetBulletNumber());
    if (flags & wxTEXT_ATTR_BULLET_TEXT)
        out.WriteString(wxS("attr-bullet-text"), attr.GetBulletText());
    if (flags & wxTEXT_ATTR_BULLET_NAME)
        out.WriteString(wxS("attr-bullet-name"), attr.GetBulletName());
    if (flags & wxTEXT_ATTR_OUTLINE_LEVEL)
        out.WriteLong(wxS("attr-outline-level"), attr.GetOutlineLevel());
    if (flags & wxTEXT_ATTR_URL)
        out.WriteString(wxS("attr-url"), attr.GetURL());
    // The tab positions follow their count as bare 32-bit numbers with no record names. For three
    // tabs that is one count record and then 12 bytes, which StyleRecordsReadTabs has to take off
    // the stream before the next record can be read.
    if (flags & wxTEXT_ATTR_TABS)
    {
        const wxArrayInt& tabs = attr.GetTabs();
        out.WriteLong(wxS("attr-tab-count"), static_cast<long>(tabs.size()));
        for (int tab : tabs)
            out.WriteRawInt32(tab);
    }
}

// Lays out one definition as its own records, the attribute block with its terminator, for a list
// the level count and ten terminated level blocks, and a last terminator for the definition
// itself. A list therefore ends in twelve terminators in all: one for the attributes, ten for the
// levels, one for the whole.
bool StyleRecordsWriteDefinition(wxRichTextRecordWriter& out, wxRichTextStyleDefinition* def)
{
    const wxString typeName = StyleRecordsTypeName(def);
    // The type has to lead, because ReadStyleDefinition creates the object on this record and has
    // nowhere to put a name or base that comes earlier.
    out.WriteString(wxS("style-type"), typeName);
    out.WriteString(wxS("style-name"), def->GetName());
    out.WriteString(wxS("style-description"), def->GetDescription());
    out.WriteString(wxS("style-based-on"), def->GetBaseStyle());
    // A list definition passes this cast too, so it also gets a next-style record; a character
    // definition does not.
    if (auto* para = dynamic_cast<wxRichTextParagraphStyleDefinition*>(def))
        out.WriteString(wxS("style-next-style"), para->GetNextStyle());
    // The empty value carries nothing; the record only tells the reader that an attribute block
    // starts right after it.
    out.WriteString(wxS("style-attributes"), wxEmptyString);
    StyleRecordsWriteAttributes(out, def->GetStyle());
    out.WriteTerminator();
    if (auto* list = dynamic_cast<wxRichTextListStyleDefinition*>(def))
    {
        // The number has to match the loop below, since the reader takes exactly that many blocks
        // off the stream.
        out.WriteLong(wxS("style-level-count"), 10);
        for (int level = 0; level < 10; ++level)
        {
            StyleRecordsWriteAttributes(out, *list->GetLevelAttributes(level));
            out.WriteTerminator();
        }
    }
    out.WriteTerminator();
    return out.IsOk();
}

// Reads a tab count's raw values; they are always consumed so that the stream stays in step.
bool StyleRecordsReadTabs(wxRichTextAttr& attr, long count, wxInputStream& stream, wxDataInputStream& dataStream)
{
    // Each tab takes 4 bytes, so the count is checked against both the limit and the bytes left
    // before anything is read.
    if (!wxRichTextCountIsPlausible(count, wxRICHTEXT_MAX_STORED_TABS, 4, stream))
    {
        // ReadAttributeRecords ignores the result of ApplyAttributeRecord, so the mark on the
        // stream is what carries this failure to StyleRecordsReadBlock and ends the reading.
        wxMarkDataStreamDamaged(dataStream);
        return false;
    }
    wxArrayInt tabs;
    for (long i = 0; i < count; ++i)
    {
        wxUint64 value = 0;
        if (!wxReadDataStreamUInt(dataStream, 4, value))
            return false;
        // Going through the unsigned and then the signed 32-bit type brings negative positions
        // back: 0xFFFFFFFF becomes -1 and not 4294967295.
        tabs.Add(static_cast<wxInt32>(static_cast<wxUint32>(value)));
    }
    // Tested only after the values are off the stream, so an attribute without the tabs bit drops
    // them without upsetting the records that follow.
    if (attr.GetFlags() & wxTEXT_ATTR_TABS)
        attr.SetTabs(tabs);
    return true;
}

// Text that is empty or that wxColour cannot parse leaves the attribute's colour as it was; a bad
// colour does not stop the reading.
void StyleRecordsApplyColour(wxRichTextAttr& attr, const wxString& text, bool background)
{
    if (text.empty())
        return;
    wxColour colour;
    if (!colour.Set(text) || !colour.IsOk())
        return;
    if (background)
        attr.SetBackgroundColour(colour);
    else
        attr.SetTextColour(colour);
}

// A stored alignment as wxWidgets knows it; a number outside the enumeration reads as the default.
wxTextAttrAlignment StyleRecordsAlignment(long value)
{
    return value >= wxTEXT_ALIGNMENT_DEFAULT && value <= wxTEXT_ALIGNMENT_JUSTIFIED
               ? static_cast<wxTextAttrAlignment>(value)
               : wxTEXT_ALIGNMENT_DEFAULT;
}

// The fields of the records that hold one number or text, keyed by the flag bit they are applied under.
bool StyleRecordsApplyLong(wxRichTextAttr& attr, const wxString& name, long value)
{
    // Taken from the attribute as the flags record left it. Values whose bit is missing are
    // skipped, which also keeps the setters from switching on attributes that the stored flags do
    // not name.
    const long flags = attr.GetFlags();
    auto has = [flags](long bit) { return (flags & bit) != 0; };
    if (name == wxS("attr-font-weight"))
    {
        if (has(wxTEXT_ATTR_FONT_WEIGHT))
            attr.SetFontWeight(wxFontWeightFromNumber(static_cast<int>(value)));
    }
    else if (name == wxS("attr-font-style"))
    {
        if (has(wxTEXT_ATTR_FONT_ITALIC))
            attr.SetFontStyle(wxFontStyleFromNumber(static_cast<int>(value)));
    }
    else if (name == wxS("attr-font-size") || name == wxS("attr-font-point-size"))
    {
        // Sizes below 2 are raised to 2, so a stored 0 or -5 gives a 2 point font. The second
        // record name is accepted here though the writer uses only "attr-font-size".
        if (has(wxTEXT_ATTR_FONT_POINT_SIZE))
            attr.SetFontPointSize(static_cast<int>(std::max(value, 2L)));
    }
    else if (name == wxS("attr-text-effect-flags"))
    {
        if (has(wxTEXT_ATTR_EFFECTS))
            attr.SetTextEffectFlags(static_cast<int>(value));
    }
    else if (name == wxS("attr-text-effects"))
    {
        if (has(wxTEXT_ATTR_EFFECTS))
            attr.SetTextEffects(static_cast<int>(value));
    }
    else if (name == wxS("attr-alignment"))
    {
        if (has(wxTEXT_ATTR_ALIGNMENT))
            attr.SetAlignment(StyleRecordsAlignment(value));
    }
    else if (name == wxS("attr-left-indent"))
    {
        // SetLeftIndent sets both halves at once, so each of the two records passes the other
        // half's current value back in. With 100 and then 50 stored, the first gives (100, 0) on a
        // fresh attribute and the second (100, 50), and the reverse order ends the same.
        if (has(wxTEXT_ATTR_LEFT_INDENT))
            attr.SetLeftIndent(static_cast<int>(value), attr.GetLeftSubIndent());
    }
    else if (name == wxS("attr-left-subindent"))
    {
        if (has(wxTEXT_ATTR_LEFT_INDENT))
            attr.SetLeftIndent(attr.GetLeftIndent(), static_cast<int>(value));
    }
    else if (name == wxS("attr-right-indent"))
    {
        if (has(wxTEXT_ATTR_RIGHT_INDENT))
            attr.SetRightIndent(static_cast<int>(value));
    }
    else if (name == wxS("attr-para-spacing-before"))
    {
        if (has(wxTEXT_ATTR_PARA_SPACING_BEFORE))
            attr.SetParagraphSpacingBefore(static_cast<int>(value));
    }
    else if (name == wxS("attr-para-spacing-after"))
    {
        if (has(wxTEXT_ATTR_PARA_SPACING_AFTER))
            attr.SetParagraphSpacingAfter(static_cast<int>(value));
    }
    else if (name == wxS("attr-line-spacing"))
    {
        if (has(wxTEXT_ATTR_LINE_SPACING))
            attr.SetLineSpacing(static_cast<int>(value));
    }
    else if (name == wxS("attr-bullet-style"))
    {
        if (has(wxTEXT_ATTR_BULLET_STYLE))
            attr.SetBulletStyle(static_cast<int>(value));
    }
    else if (name == wxS("attr-bullet-number"))
    {
        if (has(wxTEXT_ATTR_BULLET_NUMBER))
            attr.SetBulletNumber(static_cast<int>(value));
    }
    else if (name == wxS("attr-outline-level"))
    {
        if (has(wxTEXT_ATTR_OUTLINE_LEVEL))
            attr.SetOutlineLevel(static_cast<int>(value));
    }
    else
        return false;
    // True means that the name is known, even if a missing flag bit kept the value from being
    // applied.
    return true;
}

// The counterpart of StyleRecordsApplyLong for text values, with the same rule that the flag bit
// must already be set. Only the face name uses fontTable, which may be null.
bool StyleRecordsApplyString(wxRichTextAttr& attr, const wxString& name, const wxString& value,
                             const wxStringTable* fontTable)
{
    const long flags = attr.GetFlags();
    auto has = [flags](long bit) { return (flags & bit) != 0; };
    if (name == wxS("attr-text-colour") || name == wxS("attr-background-colour"))
    {
        const bool background = name == wxS("attr-background-colour");
        if (has(background ? wxTEXT_ATTR_BACKGROUND_COLOUR : wxTEXT_ATTR_TEXT_COLOUR))
            StyleRecordsApplyColour(attr, value, background);
    }
    else if (name == wxS("attr-font-facename"))
    {
        // Without a table the stored face is kept as it is, installed or not.
        if (has(wxTEXT_ATTR_FONT_FACE))
            attr.SetFontFaceName(fontTable ? MapFontName(fontTable, value) : value);
    }
    else if (name == wxS("attr-character-style-name"))
    {
        if (has(wxTEXT_ATTR_CHARACTER_STYLE_NAME))
            attr.SetCharacterStyleName(value);
    }
    else if (name == wxS("attr-paragraph-style-name"))
    {
        if (has(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME))
            attr.SetParagraphStyleName(value);
    }
    else if (name == wxS("attr-list-style-name"))
    {
        if (has(wxTEXT_ATTR_LIST_STYLE_NAME))
            attr.SetListStyleName(value);
    }
    else if (name == wxS("attr-bullet-font"))
    {
        if (has(wxTEXT_ATTR_BULLET_STYLE))
            attr.SetBulletFont(value);
    }
    else if (name == wxS("attr-bullet-text"))
    {
        if (has(wxTEXT_ATTR_BULLET_TEXT))
            attr.SetBulletText(value);
    }
    else if (name == wxS("attr-bullet-name"))
    {
        if (has(wxTEXT_ATTR_BULLET_NAME))
            attr.SetBulletName(value);
    }
    else if (name == wxS("attr-url"))
    {
        if (has(wxTEXT_ATTR_URL))
            attr.SetURL(value);
    }
    else
        return false;
    return true;
}

// Reads records up to the terminator, handing each to apply; false when the block broke off or apply
// found the stream damaged.
template <typename ApplyRecord>
bool StyleRecordsReadBlock(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8, bool typed,
                           ApplyRecord apply)
{
    for (;;)
    {
        // A fresh variant for each turn, so nothing of the previous record can show through in the
        // next.
        wxVariant record;
        const wxNamedValueRead status = wxRichTextReadRecord(record, stream, dataStream, utf8, typed);
        if (status == wxNAMEDVALUE_END)
            return true;
        if (status == wxNAMEDVALUE_DAMAGED)
            return false;
        // The stream is tested as well as the result because apply may itself read raw values or
        // nested blocks, and some callers' functions return true whatever happened inside.
        if (!apply(record) || wxIsDataStreamDamaged(dataStream))
            return false;
    }
}

// The caller owns the new definition. An unknown type name gives null, which callers take as a
// definition to skip and not as damage.
wxRichTextStyleDefinition* StyleRecordsCreateDefinition(const wxString& typeName)
{
    if (typeName == wxS("character"))
        return new wxRichTextCharacterStyleDefinition;
    if (typeName == wxS("paragraph"))
        return new wxRichTextParagraphStyleDefinition;
    if (typeName == wxS("list"))
        return new wxRichTextListStyleDefinition;
    return nullptr;
}

// Reads the level blocks of a list definition; levels beyond 9, and every level of another kind of
// definition, are read and dropped.
bool StyleRecordsReadLevels(wxRichTextStyleDefinition* def, long count, wxInputStream& stream,
                            wxDataInputStream& dataStream, bool utf8, bool typed)
{
    // Checked before the loop so that a huge or negative count fails at once; the false travels up
    // through the definition's block and makes the whole definition count as broken.
    if (!wxRichTextCountIsPlausible(count, wxRICHTEXT_MAX_STORED_LEVELS, kStyleRecordsMinRecordBytes, stream))
        return false;
    auto* list = dynamic_cast<wxRichTextListStyleDefinition*>(def);
    for (long level = 0; level < count; ++level)
    {
        // Each level starts from a fresh attribute, so a level with few records does not inherit
        // values from the one before. With a count of 3, levels 3 to 9 stay as the definition was
        // constructed; with 12, the last two blocks are read and dropped.
        wxRichTextAttr attr;
        if (!ReadAttributeRecords(attr, stream, dataStream, utf8, typed, nullptr))
            return false;
        if (list && level < 10)
            list->SetLevelAttributes(static_cast<int>(level), attr);
    }
    return true;
}

// Hands ownership of the definition to the sheet, or deletes it when it is of none of the three
// kinds, so the caller must not use it as its own afterwards. The list test comes first because a
// list would also pass as a paragraph style and land in the wrong collection.
void StyleRecordsAddToSheet(wxRichTextStyleSheet* sheet, wxRichTextStyleDefinition* def)
{
    if (auto* list = dynamic_cast<wxRichTextListStyleDefinition*>(def))
        sheet->AddListStyle(list);
    else if (auto* para = dynamic_cast<wxRichTextParagraphStyleDefinition*>(def))
        sheet->AddParagraphStyle(para);
    else if (auto* character = dynamic_cast<wxRichTextCharacterStyleDefinition*>(def))
        sheet->AddCharacterStyle(character);
    else
        delete def;
}

// The installed face names, sorted, listed once for the process.
const wxArrayString& StyleRecordsInstalledFaces()
{
    // Kept until the process ends, so a font installed while the program runs is not noticed until
    // it is started again.
    static wxArrayString faces;
    static bool listed = false;
    if (!listed)
    {
        faces = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false);
        // StyleRecordsIsInstalled does a binary search, which gives wrong answers on an unsorted
        // array.
        faces.Sort();
        listed = true;
    }
    return faces;
}

// Matches the whole name with its case: a face that differs only in capitals counts as not
// installed.
bool StyleRecordsIsInstalled(const wxString& face)
{
    const wxArrayString& faces = StyleRecordsInstalledFaces();
    return std::binary_search(faces.begin(), faces.end(), face);
}

// Definitions position by position, each compared as its own kind (wxWidgets compares list levels only
// through the list definition's own operator).
template <typename Definition>
bool StyleRecordsListsEqual(const wxRichTextStyleSheet* sheet1, const wxRichTextStyleSheet* sheet2, int kind)
{
    // The Definition type has to fit the kind passed in, since the list entries are cast to it
    // without a check.
    wxList::compatibility_iterator a = wxGetStyleSheetList(sheet1, kind).GetFirst();
    wxList::compatibility_iterator b = wxGetStyleSheetList(sheet2, kind).GetFirst();
    for (; a && b; a = a->GetNext(), b = b->GetNext())
    {
        const auto* defA = static_cast<const Definition*>(a->GetData());
        const auto* defB = static_cast<const Definition*>(b->GetData());
        // The description is compared on its own beside the operator, so two definitions that
        // differ only there make the sheets unequal.
        if (!(*defA == *defB) || defA->GetDescription() != defB->GetDescription())
            return false;
    }
    // Both walks must end together; a longer list on either side makes the answer false. Order
    // counts too: the same styles as A, B in one sheet and B, A in the other are not equal.
    return !a && !b;
}

} // namespace

bool WriteStyleSheet(wxRichTextStyleSheet* sheet, wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    return WriteStyleSheetRecords(sheet, stream, dataStream, false);
}

bool ReadStyleSheet(wxRichTextStyleSheet* sheet, wxInputStream& stream, wxDataInputStream& dataStream, bool utf8,
                    const wxStringTable* fontTable)
{
    return ReadStyleSheetRecords(sheet, stream, dataStream, utf8, false, fontTable);
}

// Writes the sheet's own fields, the number of definitions, the definitions as nested blocks and a
// closing terminator. A null sheet writes nothing and answers false.
bool WriteStyleSheetRecords(wxRichTextStyleSheet* sheet, wxOutputStream& stream, wxDataOutputStream& dataStream,
                            bool typed)
{
    if (!sheet)
        return false;
    wxRichTextRecordWriter out(stream, dataStream, typed);
    out.WriteString(wxS("sheet-name"), sheet->GetName());
    out.WriteString(wxS("sheet-description"), sheet->GetDescription());
    const size_t count =
        sheet->GetCharacterStyleCount() + sheet->GetParagraphStyleCount() + sheet->GetListStyleCount();
    // Has to be the sum of exactly the kinds walked below. With 2 character, 3 paragraph and 1
    // list style it says 6, and the reader then takes six blocks before it looks for the next
    // sheet record.
    out.WriteLong(wxS("sheet-style-count"), static_cast<long>(count));
    for (int kind : {wxRICHTEXT_STYLE_KIND_CHARACTER, wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_LIST})
        wxForEachStyleDefinition<wxRichTextStyleDefinition>(sheet, kind, [&out](wxRichTextStyleDefinition* def) {
            // The result is not looked at here; the writer is asked once at the end whether
            // everything went well.
            StyleRecordsWriteDefinition(out, def);
            return true;
        });
    out.WriteTerminator();
    return out.IsOk();
}

// The old styles, name and description go before the first record is read, so a failed read does
// not bring them back: the sheet is left with whatever was read up to the break.
bool ReadStyleSheetRecords(wxRichTextStyleSheet* sheet, wxInputStream& stream, wxDataInputStream& dataStream,
                           bool utf8, bool typed, const wxStringTable* fontTable)
{
    if (!sheet)
        return false;
    // Tools reload sheets into the sheet they already hold; reading must replace, not add to, its styles.
    sheet->DeleteStyles();
    sheet->SetName(wxEmptyString);
    sheet->SetDescription(wxEmptyString);
    return StyleRecordsReadBlock(stream, dataStream, utf8, typed, [&](const wxVariant& record) {
        const wxString& name = record.GetName();
        if (name == wxS("sheet-name"))
            sheet->SetName(wxRichTextRecordString(record));
        else if (name == wxS("sheet-description"))
            sheet->SetDescription(wxRichTextRecordString(record));
        else if (name == wxS("sheet-style-count"))
        {
            const long count = wxRichTextRecordLong(record);
            // A refused count stops the reading, because without a usable number there is no
            // telling where the definitions end and the sheet's own records go on.
            if (!wxRichTextCountIsPlausible(count, wxRICHTEXT_MAX_STORED_STYLES, kStyleRecordsMinRecordBytes,
                                            stream))
                return false;
            for (long i = 0; i < count; ++i)
            {
                bool damaged = false;
                wxRichTextStyleDefinition* def =
                    ReadStyleDefinition(stream, dataStream, utf8, typed, fontTable, &damaged);
                if (damaged)
                {
                    delete def;
                    return false;
                }
                // Null without damage is a definition of unknown or missing type. Its block has
                // been read to the end, so the next one starts at the right place and only this
                // style is left out.
                if (def)
                    StyleRecordsAddToSheet(sheet, def);
            }
        }
        return true;
    });
}

bool WriteStyleDefinition(wxRichTextStyleDefinition* def, wxOutputStream& stream, wxDataOutputStream& dataStream,
                          bool typed)
{
    if (!def)
        return false;
    wxRichTextRecordWriter out(stream, dataStream, typed);
    return StyleRecordsWriteDefinition(out, def);
}

// Answers a new definition that the caller owns, or null. Null has two causes, which only damaged
// tells apart: false for a type that was unknown or missing, true for a block that broke off.
// Unknown records inside the block are passed over.
wxRichTextStyleDefinition* ReadStyleDefinition(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8,
                                               bool typed, const wxStringTable* fontTable, bool* damaged)
{
    wxRichTextStyleDefinition* def = nullptr;
    const bool whole = StyleRecordsReadBlock(stream, dataStream, utf8, typed, [&](const wxVariant& record) {
        const wxString& name = record.GetName();
        if (name == wxS("style-type"))
        {
            // A second type record starts a new definition; the one before it is dropped.
            delete def;
            def = StyleRecordsCreateDefinition(wxRichTextRecordString(record));
        }
        else if (name == wxS("style-name"))
        {
            // Fields that come before a type record, or after one with an unknown type, are
            // dropped here.
            if (def)
                def->SetName(wxRichTextRecordString(record));
        }
        else if (name == wxS("style-description"))
        {
            if (def)
                def->SetDescription(wxRichTextRecordString(record));
        }
        else if (name == wxS("style-based-on"))
        {
            if (def)
                def->SetBaseStyle(wxRichTextRecordString(record));
        }
        else if (name == wxS("style-next-style"))
        {
            if (auto* para = dynamic_cast<wxRichTextParagraphStyleDefinition*>(def))
                para->SetNextStyle(wxRichTextRecordString(record));
        }
        else if (name == wxS("style-attributes"))
        {
            // The block is read even when there is no definition to receive it, since its records
            // and terminator would otherwise be taken for the definition's own.
            wxRichTextAttr attr;
            if (!ReadAttributeRecords(attr, stream, dataStream, utf8, typed, fontTable))
                return false;
            if (def)
                def->SetStyle(attr);
        }
        else if (name == wxS("box-attributes"))
        {
            // These attributes are not kept, but their block has a terminator of its own that
            // would end the definition too early if it were left on the stream.
            return StyleRecordsReadBlock(stream, dataStream, utf8, typed, [](const wxVariant&) { return true; });
        }
        else if (name == wxS("style-level-count"))
        {
            return StyleRecordsReadLevels(def, wxRichTextRecordLong(record), stream, dataStream, utf8, typed);
        }
        return true;
    });
    if (damaged)
        *damaged = !whole;
    // A half-read definition is not handed out; it is freed here, so the caller has nothing to
    // clean up.
    if (!whole)
    {
        delete def;
        return nullptr;
    }
    return def;
}

// Writes no terminator, so a block that ReadAttributeRecords is to read back needs one written
// after it.
bool WriteAttributeRecords(const wxRichTextAttr& attr, wxOutputStream& stream, wxDataOutputStream& dataStream,
                           bool typed)
{
    wxRichTextRecordWriter out(stream, dataStream, typed);
    StyleRecordsWriteAttributes(out, attr);
    return out.IsOk();
}

// Adds to the attribute it is given and does not reset it first. Records that ApplyAttributeRecord
// does not know are skipped, so only a broken-off block or a damaged stream makes this false.
bool ReadAttributeRecords(wxRichTextAttr& attr, wxInputStream& stream, wxDataInputStream& dataStream, bool utf8,
                          bool typed, const wxStringTable* fontTable)
{
    return StyleRecordsReadBlock(stream, dataStream, utf8, typed, [&](const wxVariant& record) {
        ApplyAttributeRecord(attr, record, stream, dataStream, fontTable);
        return true;
    });
}

// Applies one record that has already been read, and takes further bytes from the stream only for
// tabs. False stands for an unknown name or a value of the wrong type, and also for tabs that
// could not be read.
bool ApplyAttributeRecord(wxRichTextAttr& attr, const wxVariant& record, wxInputStream& stream,
                          wxDataInputStream& dataStream, const wxStringTable* fontTable)
{
    const wxString& name = record.GetName();
    const wxString type = record.GetType();
    if (name == wxS("attr-flags"))
    {
        if (type != wxS("long"))
            return false;
        // Bits outside the stored set are cleared, as they are in writing, so a stream cannot
        // switch on attributes that have no record here.
        const long flags = wxRichTextRecordLong(record) & wxRICHTEXT_STORED_ATTR_FLAGS;
        // A list style name read before a later flags record without its bit is dropped, as one read after
        // it is: kept, it would be written again (the writer writes any name an attribute holds) and read
        // back as nothing, so that what was read would not write out the same twice.
        if (!(flags & wxTEXT_ATTR_LIST_STYLE_NAME) && !attr.GetListStyleName().empty())
            attr.SetListStyleName(wxEmptyString);
        // Replaces the whole set of bits and does not add to it; a second flags record overrules
        // the first for the values that follow.
        attr.SetFlags(flags);
        return true;
    }
    if (name == wxS("attr-tab-count"))
        return type == wxS("long") && StyleRecordsReadTabs(attr, wxRichTextRecordLong(record), stream, dataStream);
    if (name == wxS("attr-font-underlined"))
    {
        if (type != wxS("bool") && type != wxS("long"))
            return false;
        // Either type of value is accepted: a bool is taken directly, and of the numbers 0 means
        // not underlined and any other underlined.
        if (attr.GetFlags() & wxTEXT_ATTR_FONT_UNDERLINE)
            attr.SetFontUnderlined(type == wxS("bool") ? record.GetBool() : wxRichTextRecordLong(record) != 0);
        return true;
    }
    if (type == wxS("long"))
        return StyleRecordsApplyLong(attr, name, wxRichTextRecordLong(record));
    if (type == wxS("string"))
        return StyleRecordsApplyString(attr, name, wxRichTextRecordString(record), fontTable);
    return false;
}

bool WriteStyleDefinitionBinary(wxRichTextStyleDefinition* def, wxOutputStream& stream,
                                wxDataOutputStream& dataStream)
{
    return WriteStyleDefinition(def, stream, dataStream, false);
}

// Gives no way to tell an unknown type from a broken block, as both come back as null; use
// ReadStyleDefinition with damaged where that matters. Text is read as UTF-8 and face names are
// not mapped.
wxRichTextStyleDefinition* ReadStyleDefinitionBinary(wxInputStream& stream, wxDataInputStream& dataStream)
{
    return ReadStyleDefinition(stream, dataStream, true, false, nullptr);
}

bool WriteAttributeRecordsBinary(const wxRichTextAttr& attr, wxOutputStream& stream,
                                 wxDataOutputStream& dataStream)
{
    return WriteAttributeRecords(attr, stream, dataStream, false);
}

bool ReadAttributeRecordsBinary(wxRichTextAttr& attr, wxInputStream& stream, wxDataInputStream& dataStream)
{
    return ReadAttributeRecords(attr, stream, dataStream, true, false, nullptr);
}

// Reads and drops records up to the first terminator. That fits a flat block: one with nested
// blocks would end at the inner terminator, and raw tab values are not stepped over.
bool SkipRecordsBinary(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8)
{
    return StyleRecordsReadBlock(stream, dataStream, utf8, false, [](const wxVariant&) { return true; });
}

// Finds an installed replacement for a face by way of the table, whose values are lists of
// candidates split at commas. If "FaceA" is missing and its entry reads "FaceB, FaceC" with only
// FaceC installed, the answer is "FaceC". An installed face is returned without a look at the
// table, and so is the given name when no candidate is installed.
wxString MapFontName(const wxStringTable* fontTable, const wxString& faceName)
{
    if (!fontTable || StyleRecordsIsInstalled(faceName))
        return faceName;
    for (size_t i = 0; i < fontTable->GetCount(); ++i)
    {
        if (fontTable->GetName(i) != faceName)
            continue;
        // The first installed candidate wins, so the order within the entry is the order of
        // preference. If none fits, the search goes on to later entries of the same name.
        for (const wxString& candidate : wxStringToArrayTrimmed(fontTable->GetValue(i), wxS(",")))
        {
            if (!candidate.empty() && StyleRecordsIsInstalled(candidate))
                return candidate;
        }
    }
    return faceName;
}

bool StyleSheetsEqual(const wxRichTextStyleSheet* sheet1, const wxRichTextStyleSheet* sheet2)
{
    // Two null sheets are equal; one null sheet is not equal to any real one.
    if (!sheet1 || !sheet2)
        return sheet1 == sheet2;
    // The cheap comparisons come first, so the definitions are walked only when names,
    // descriptions and counts already agree.
    if (sheet1->GetName() != sheet2->GetName() || sheet1->GetDescription() != sheet2->GetDescription() ||
        sheet1->GetParagraphStyleCount() != sheet2->GetParagraphStyleCount() ||
        sheet1->GetCharacterStyleCount() != sheet2->GetCharacterStyleCount() ||
        sheet1->GetListStyleCount() != sheet2->GetListStyleCount())
        return false;
    return StyleRecordsListsEqual<wxRichTextParagraphStyleDefinition>(sheet1, sheet2, wxRICHTEXT_STYLE_KIND_PARAGRAPH) &&
           StyleRecordsListsEqual<wxRichTextCharacterStyleDefinition>(sheet1, sheet2, wxRICHTEXT_STYLE_KIND_CHARACTER) &&
           StyleRecordsListsEqual<wxRichTextListStyleDefinition>(sheet1, sheet2, wxRICHTEXT_STYLE_KIND_LIST);
}

// A name counts as accented when stripping its accents changes it. Only the style names are
// tested, not the name of the sheet or the base styles, and a null sheet has none.
bool StyleSheetHasAccentedNames(const wxRichTextStyleSheet* sheet)
{
    if (!sheet)
        return false;
    for (int kind : {wxRICHTEXT_STYLE_KIND_PARAGRAPH, wxRICHTEXT_STYLE_KIND_LIST, wxRICHTEXT_STYLE_KIND_CHARACTER})
    {
        // The callback answers false at the first accented name, which ends the walk and makes
        // none false; a kind without styles leaves it true.
        const bool none = wxForEachStyleDefinition<wxRichTextStyleDefinition>(
            sheet, kind, [](wxRichTextStyleDefinition* def) { return wxStripAccents(def->GetName()) == def->GetName(); });
        if (!none)
            return true;
    }
    return false;
}
