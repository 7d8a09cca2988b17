/*
 * Keeps an outline sheet's levels as an owned list of heap objects, carries them through a stream
 * of named records, and turns a level plus a number and title into label text. A stream holds one
 * header block with the name, description and level count, then one block per level, each closed
 * by an end record. Reading first clears the list, bounds the stored count by the bytes that
 * remain, then fills fresh levels by record name, so defaults stand where a record is absent. The
 * label functions are static below GetLevelLabel and accept a null level, so they work without a
 * definition. A level's stored number is separate from its list position until RenumberLevels
 * brings them together.
 */
#include "outline/model/structuredefinition.h"

#include "outline/model/outlinemodel.h"
#include "foundation/text/textescapes.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>
#include <wx/variant.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmLevelDefinition, wxObject);
// Creating an object through wxClassInfo needs a constructor callable without arguments; here the
// two defaulted strings provide it.
wxIMPLEMENT_DYNAMIC_CLASS(qmStructureDefinition, wxObject);

namespace
{
const char* const StructureDefaultSectionStyle = "PW Section Heading";
const char* const StructureDefaultSeparator = ": ";

// A header that names more levels than this is damaged: no sheet has that many, and the levels after
// a break in the stream are made from nothing.
const int StructureMaxLevels = 256;

// Reads the records of one block into fields by name; false when the input broke off before the end
// record.
template <typename Apply>
bool ReadStructureBlock(wxInputStream& stream, wxDataInputStream& dataStream, Apply apply)
{
    // Stops at the first failed read and tells the two reasons apart by status: an end record is
    // the normal close, anything else is a break. Since status starts as a plain record, a failure
    // that leaves it untouched counts as a break too. Fields applied before the break stay
    // applied.
    for (;;)
    {
        wxVariant record;
        wxNamedValueRead status = wxNAMEDVALUE_RECORD;
        if (!ReadVariantRecord(record, stream, dataStream, &status))
            return status == wxNAMEDVALUE_END;
        apply(record);
    }
}

// The bytes the stream still holds, or -1 when it cannot tell (a stream that is not seekable).
wxFileOffset StructureBytesLeft(wxInputStream& stream)
{
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset position = stream.TellI();
    // A position past the end would give a negative size, which callers would confuse with a real
    // answer, so it also counts as unknown.
    if (length == wxInvalidOffset || position == wxInvalidOffset || position > length)
        return -1;
    return length - position;
}

// The size of the smallest level group, the lone end record: no stored count may ask for more groups
// than the remaining bytes could hold.
wxFileOffset StructureSmallestGroupSize()
{
    // Measured once by writing a real end record to memory, so the size follows the writer if the
    // record format changes.
    static const wxFileOffset size = [] {
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        WriteVariantEndRecord(out, data);
        return static_cast<wxFileOffset>(out.GetLength());
    }();
    return size;
}

long StructureRecordLong(const wxVariant& record)
{
    // A value that does not convert to a number reads as 0, not as the field's default: a start
    // number stored as unusable text becomes 0, although a missing record leaves it at 1.
    long value = 0;
    return record.Convert(&value) ? value : 0;
}
} // namespace

long qmStructureDefinitionCountCap(wxInputStream& stream, long count, long hardCap)
{
    if (count <= 0)
        return 0;
    // The hard cap comes first and holds even when the stream cannot tell its length. With room
    // for 10 end records left, a count of 50 becomes 10 and a count of 4 stays 4.
    if (count > hardCap)
        count = hardCap;
    const wxFileOffset left = StructureBytesLeft(stream);
    if (left >= 0)
    {
        const wxFileOffset fit = left / StructureSmallestGroupSize();
        // The cast cannot overflow, because fit is below count here and count is already a long.
        if (count > fit)
            count = static_cast<long>(fit);
    }
    return count;
}

qmLevelDefinition::qmLevelDefinition()
{
    // The integer fields have no initialisers of their own, so a constructor must either reset or
    // copy before anything reads them.
    ResetToDefaults();
}

qmLevelDefinition::qmLevelDefinition(const qmLevelDefinition& level) : wxObject()
{
    Copy(level);
}

qmLevelDefinition::qmLevelDefinition(int levelNumber, const wxString& sectionName, int numberingFormat)
{
    ResetToDefaults();
    m_levelNumber = levelNumber;
    m_sectionName = sectionName;
    m_numberingFormat = numberingFormat;
}

void qmLevelDefinition::ResetToDefaults()
{
    m_numberingFormat = qmLEVEL_FORMAT_ARABIC | qmLEVEL_FORMAT_NEVER_RESTART;
    // 0x37 is 0x1 + 0x2 + 0x4 + 0x10 + 0x20: number, title and name on columns, number and title
    // on cards. The card name and the page break stay off.
    m_labelFlags = 0x37;
    m_separator = StructureDefaultSeparator;
    m_sectionStyle = StructureDefaultSectionStyle;
    m_levelNumber = 0;
    m_restartLevel = 0;
    m_startNumber = 1;
}

// A new field has to be added here, in IsEqual, in Write and in StructureReadLevelRecord;
// otherwise it is lost on copying or saving, or ignored in comparisons.
void qmLevelDefinition::Copy(const qmLevelDefinition& level)
{
    m_numberingFormat = level.m_numberingFormat;
    m_labelFlags = level.m_labelFlags;
    m_description = level.m_description;
    m_sectionName = level.m_sectionName;
    m_separator = level.m_separator;
    m_sectionStyle = level.m_sectionStyle;
    m_levelNumber = level.m_levelNumber;
    m_restartLevel = level.m_restartLevel;
    m_startNumber = level.m_startNumber;
}

bool qmLevelDefinition::IsEqual(const qmLevelDefinition& level) const
{
    return m_numberingFormat == level.m_numberingFormat && m_labelFlags == level.m_labelFlags &&
           m_description == level.m_description && m_sectionName == level.m_sectionName &&
           m_separator == level.m_separator && m_sectionStyle == level.m_sectionStyle &&
           m_levelNumber == level.m_levelNumber && m_restartLevel == level.m_restartLevel &&
           m_startNumber == level.m_startNumber;
}

qmStructureDefinition::qmStructureDefinition(const wxString& name, const wxString& description)
    : m_description(description), m_name(name)
{
}

qmStructureDefinition::qmStructureDefinition(const qmStructureDefinition& definition) : wxObject()
{
    Copy(definition);
}

qmStructureDefinition::~qmStructureDefinition()
{
    ClearLevels();
}

void qmStructureDefinition::Copy(const qmStructureDefinition& definition)
{
    // Without this test, copying a definition onto itself would delete the levels before they
    // could be read.
    if (&definition == this)
        return;
    ClearLevels();
    m_name = definition.m_name;
    m_description = definition.m_description;
    // Each level is cloned, because both definitions delete their own levels and must not share
    // pointers.
    for (wxList::compatibility_iterator node = definition.m_levels.GetFirst(); node; node = node->GetNext())
        m_levels.Append(new qmLevelDefinition(*static_cast<qmLevelDefinition*>(node->GetData())));
}

bool qmStructureDefinition::IsEqual(const qmStructureDefinition& definition) const
{
    // Comparing the counts first guarantees that GetLevel gives a level on both sides for each
    // index below.
    if (m_name != definition.m_name || m_description != definition.m_description ||
        GetLevelCount() != definition.GetLevelCount())
        return false;
    for (int i = 0; i < GetLevelCount(); i++)
        if (!GetLevel(i)->IsEqual(*definition.GetLevel(i)))
            return false;
    return true;
}

qmLevelDefinition* qmStructureDefinition::GetLevel(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return nullptr;
    // Item walks the linked list from node to node, so the cost grows with the index.
    return static_cast<qmLevelDefinition*>(m_levels.Item(index)->GetData());
}

qmLevelDefinition* qmStructureDefinition::FindLevelByName(const wxString& sectionName) const
{
    for (wxList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
    {
        qmLevelDefinition* level = static_cast<qmLevelDefinition*>(node->GetData());
        // The comparison is exact, case included, and the first of several equal names wins.
        if (level->GetSectionName() == sectionName)
            return level;
    }
    return nullptr;
}

void qmStructureDefinition::InsertLevel(qmLevelDefinition* level, qmLevelDefinition* before)
{
    wxList::compatibility_iterator node;
    if (before)
        node = m_levels.Find(before);
    // A before that is not in the list leaves node empty, so the level goes to the end.
    if (node)
        m_levels.Insert(node, level);
    else
        m_levels.Append(level);
}

bool qmStructureDefinition::RemoveLevel(qmLevelDefinition* level, bool deleteLevel)
{
    // The list holds bare pointers and drops only the node. With deleteLevel false the caller
    // therefore owns the level afterwards. The remaining levels keep their stored numbers.
    m_levels.DeleteObject(level);
    if (deleteLevel)
        delete level;
    return true;
}

void qmStructureDefinition::RenumberLevels()
{
    // Numbers start at 0, so afterwards a level's number equals its index.
    int i = 0;
    for (wxList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        static_cast<qmLevelDefinition*>(node->GetData())->SetLevelNumber(i++);
}

bool qmStructureDefinition::DeleteLevelByNumber(int levelNumber)
{
    for (wxList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
    {
        qmLevelDefinition* level = static_cast<qmLevelDefinition*>(node->GetData());
        // Matches the stored number, not the position, and removes only the first match. Deleting
        // 1 from levels 0, 1, 2 leaves two levels, renumbered 0 and 1.
        if (level->GetLevelNumber() == levelNumber)
        {
            m_levels.Erase(node);
            delete level;
            RenumberLevels();
            // The loop must end here, since its node has been erased.
            return true;
        }
    }
    return false;
}

void qmStructureDefinition::ClearLevels()
{
    // The objects go first, while the nodes still lead to them; Clear then drops the nodes.
    for (wxList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        delete static_cast<qmLevelDefinition*>(node->GetData());
    m_levels.Clear();
}

namespace
{
// Records are matched by name, so their order within a block is free and unknown names are passed
// over. The names are the stored format and must match those in Write; note that
// level-def-section-format carries the label flags and level-start-number has no def part.
void StructureReadLevelRecord(qmLevelDefinition& level, const wxVariant& record)
{
    const wxString& name = record.GetName();
    if (name == wxS("level-def-number"))
        level.SetLevelNumber(StructureRecordLong(record));
    else if (name == wxS("level-def-restart-level"))
        level.SetRestartLevel(StructureRecordLong(record));
    else if (name == wxS("level-def-section-name"))
        level.SetSectionName(record.MakeString());
    else if (name == wxS("level-def-section-style"))
        level.SetSectionStyle(record.MakeString());
    else if (name == wxS("level-def-description"))
        level.SetDescription(record.MakeString());
    else if (name == wxS("level-def-separator"))
        level.SetSeparator(record.MakeString());
    else if (name == wxS("level-def-format"))
        level.SetNumberingFormat(StructureRecordLong(record));
    else if (name == wxS("level-def-section-format"))
        level.SetLabelFlags(StructureRecordLong(record));
    else if (name == wxS("level-start-number"))
        level.SetStartNumber(StructureRecordLong(record));
}
} // namespace

bool qmStructureDefinition::Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const
{
    bool ok = WriteVariantRecord(m_name, "structure-def-name", stream, dataStream);
    ok &= WriteVariantRecord(m_description, "structure-def-description", stream, dataStream);
    // The count must precede the header's end record, because Read needs it before the first level
    // block.
    ok &= WriteVariantRecord(static_cast<long>(GetLevelCount()), "structure-def-levels", stream, dataStream);
    ok &= WriteVariantEndRecord(stream, dataStream);
    // A failed record does not stop the writing; ok keeps the failure until the end.
    for (int i = 0; i < GetLevelCount(); i++)
    {
        const qmLevelDefinition* level = GetLevel(i);
        ok &= WriteVariantRecord(static_cast<long>(level->GetLevelNumber()), "level-def-number", stream, dataStream);
        ok &= WriteVariantRecord(static_cast<long>(level->GetRestartLevel()), "level-def-restart-level", stream,
                                 dataStream);
        ok &= WriteVariantRecord(level->GetSectionName(), "level-def-section-name", stream, dataStream);
        ok &= WriteVariantRecord(level->GetSectionStyle(), "level-def-section-style", stream, dataStream);
        ok &= WriteVariantRecord(level->GetDescription(), "level-def-description", stream, dataStream);
        ok &= WriteVariantRecord(level->GetSeparator(), "level-def-separator", stream, dataStream);
        ok &= WriteVariantRecord(static_cast<long>(level->GetNumberingFormat()), "level-def-format", stream,
                                 dataStream);
        ok &= WriteVariantRecord(static_cast<long>(level->GetLabelFlags()), "level-def-section-format", stream,
                                 dataStream);
        ok &= WriteVariantRecord(static_cast<long>(level->GetStartNumber()), "level-start-number", stream,
                                 dataStream);
        ok &= WriteVariantEndRecord(stream, dataStream);
    }
    return ok && stream.IsOk();
}

bool qmStructureDefinition::Read(wxInputStream& stream, wxDataInputStream& dataStream, bool WXUNUSED(codePage))
{
    // Loading replaces the old levels even when the stream then proves damaged.
    ClearLevels();
    long count = 0;
    bool intact = ReadStructureBlock(stream, dataStream, [&](const wxVariant& record) {
        const wxString& name = record.GetName();
        if (name == wxS("structure-def-name"))
            m_name = record.MakeString();
        else if (name == wxS("structure-def-description"))
            m_description = record.MakeString();
        else if (name == wxS("structure-def-levels"))
            count = StructureRecordLong(record);
    });
    // Levels after a break keep their defaults, as older files that lack records read; the count is
    // bounded by what the rest of the stream could hold, so a damaged header allocates nothing more.
    const long bounded = qmStructureDefinitionCountCap(stream, count, StructureMaxLevels);
    // A negative count, or one the stream cannot hold, is damage: nothing after it can be trusted.
    if (count < 0 || bounded < count)
        intact = false;
    // With a count of 3 and a break inside the second block, the first level is complete, the
    // second keeps what was read before the break, and the third is all defaults. A count of 300
    // gives at most 256 levels, none of them read from the stream, since intact is already false.
    for (long i = 0; i < bounded; i++)
    {
        qmLevelDefinition* level = new qmLevelDefinition;
        if (intact)
            intact = ReadStructureBlock(stream, dataStream, [level](const wxVariant& record) {
                StructureReadLevelRecord(*level, record);
            });
        m_levels.Append(level);
    }
    return intact;
}

wxString qmStructureDefinition::GetLevelLabel(int levelIndex, int number, const qmPlotweaveColumn* section,
                                              bool card) const
{
    // An index out of range passes a null level on, which gives the standard label instead of
    // failing.
    return FormatLabel(GetLevel(levelIndex), number, section, card);
}

wxString qmStructureDefinition::FormatLabel(const qmLevelDefinition* level, int number,
                                            const qmPlotweaveColumn* section, bool card)
{
    return FormatLabelWithTitle(level, number, section ? section->GetLabel() : wxString(), card);
}

wxString qmStructureDefinition::FormatLabelWithTitle(const qmLevelDefinition* level, int number,
                                                     const wxString& title, bool card)
{
    // These values serve a null level: number 2 with the title Storm gives "Scene 2: Storm".
    wxString name = "Scene";
    bool includeName = true, includeNumber = true, includeTitle = true;
    int format = qmLEVEL_FORMAT_ARABIC | qmLEVEL_FORMAT_NEVER_RESTART;
    wxString separator = StructureDefaultSeparator;
    if (level)
    {
        name = level->GetSectionName();
        format = level->GetNumberingFormat();
        separator = level->GetSeparator();
        const int flags = level->GetLabelFlags();
        // Cards and columns have separate bits. A default level named Chapter, with number 3 and
        // title Storm, reads "Chapter 3: Storm" on a column and "3: Storm" on a card.
        includeNumber = (flags & (card ? qmLEVEL_LABEL_CARD_NUMBER : qmLEVEL_LABEL_COLUMN_NUMBER)) != 0;
        includeTitle = (flags & (card ? qmLEVEL_LABEL_CARD_TITLE : qmLEVEL_LABEL_COLUMN_TITLE)) != 0;
        includeName = (flags & (card ? qmLEVEL_LABEL_CARD_NAME : qmLEVEL_LABEL_COLUMN_NAME)) != 0;
    }
    wxString label = includeName ? name : wxString();
    if (includeNumber)
    {
        if (!label.empty())
            label += " ";
        if (format & qmLEVEL_FORMAT_LEFT_BRACKET)
            label += "(";
        wxString text;
        // Letters cover 1 to 26 only; 27 is shown as the digits 27.
        const bool letterRange = number >= 1 && number <= 26;
        // If several style bits are set, the first one tested wins. Arabic is the fallback and its
        // bit is never tested, so a format without a style bit also gives digits.
        if (format & qmLEVEL_FORMAT_UPPER_LETTERS)
            text = letterRange ? NumberToLetter(number).Upper() : wxString::Format("%d", number);
        else if (format & qmLEVEL_FORMAT_LOWER_LETTERS)
            text = letterRange ? NumberToLetter(number) : wxString::Format("%d", number);
        // Numbers below 1 have no numeral; -1 would also release the numeral tables.
        else if (format & qmLEVEL_FORMAT_UPPER_ROMAN)
            text = number < 1 ? wxString("0") : NumberToRoman(number);
        else if (format & qmLEVEL_FORMAT_LOWER_ROMAN)
            text = number < 1 ? wxString("0") : NumberToRoman(number).Lower();
        else
            text = wxString::Format("%d", number);
        label += text;
        if (format & qmLEVEL_FORMAT_RIGHT_BRACKET)
            label += ")";
        // Brackets and period are independent bits that belong to the number and vanish with it.
        // Both brackets and the period around 4 give "(4).".
        if (format & qmLEVEL_FORMAT_PERIOD)
            label += ".";
    }
    if (includeTitle && !title.empty())
    {
        // The separator stands only between two parts, so a label made of the title alone does not
        // begin with it.
        if (!label.empty())
            label += separator;
        label += title;
    }
    return label;
}

wxString qmStructureDefinition::GetSectionStyle(int levelIndex) const
{
    const qmLevelDefinition* level = GetLevel(levelIndex);
    // A missing level and an empty style name both fall back to the default style.
    if (level && !level->GetSectionStyle().empty())
        return level->GetSectionStyle();
    return StructureDefaultSectionStyle;
}
