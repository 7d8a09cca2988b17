// Structure definitions: the named levels of an outline sheet (for example Part, Chapter, Scene), top
// level first, each saying how its sections are numbered and how their labels read.
//
// Every sheet embeds one definition; the number of its levels is the number of levels the sheet must
// have. Definitions are plain values: copy them with Copy, compare them with IsEqual. They live in the
// outline model's library because the model embeds them; the structure editors build on this class.
#pragma once

#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class qmPlotweaveColumn;

// Numbering format bits of a level definition.
enum
{
    qmLEVEL_FORMAT_ARABIC = 0x1,
    qmLEVEL_FORMAT_UPPER_LETTERS = 0x2,
    qmLEVEL_FORMAT_LOWER_LETTERS = 0x4,
    qmLEVEL_FORMAT_UPPER_ROMAN = 0x8,
    qmLEVEL_FORMAT_LOWER_ROMAN = 0x10,
    qmLEVEL_FORMAT_LEFT_BRACKET = 0x20,
    qmLEVEL_FORMAT_RIGHT_BRACKET = 0x40,
    qmLEVEL_FORMAT_RESTART_EVERY_SECTION = 0x80,
    qmLEVEL_FORMAT_NEVER_RESTART = 0x100,
    qmLEVEL_FORMAT_RESTART_AT_LEVEL = 0x200,
    qmLEVEL_FORMAT_PERIOD = 0x400,
    qmLEVEL_FORMAT_RESERVED = 0x800,
    qmLEVEL_FORMAT_START_NUMBER = 0x1000
};

// Label flag bits of a level definition.
enum
{
    qmLEVEL_LABEL_COLUMN_NUMBER = 0x1,
    qmLEVEL_LABEL_COLUMN_TITLE = 0x2,
    qmLEVEL_LABEL_COLUMN_NAME = 0x4,
    qmLEVEL_LABEL_PAGE_BREAK = 0x8,
    qmLEVEL_LABEL_CARD_NUMBER = 0x10,
    qmLEVEL_LABEL_CARD_TITLE = 0x20,
    qmLEVEL_LABEL_CARD_NAME = 0x40
};

// A count read from a stream, bounded for reading: 0 when not positive, at most hardCap, and no more than
// the stream's remaining bytes could hold when each item takes at least an end record.
long qmStructureDefinitionCountCap(wxInputStream& stream, long count, long hardCap);

class qmLevelDefinition : public wxObject
{
public:
    qmLevelDefinition();
    qmLevelDefinition(const qmLevelDefinition& level);
    qmLevelDefinition(int levelNumber, const wxString& sectionName, int numberingFormat);
    qmLevelDefinition& operator=(const qmLevelDefinition& level)
    {
        Copy(level);
        return *this;
    }

    // Every field but the section name and the description back to its default.
    void ResetToDefaults();
    void Copy(const qmLevelDefinition& level);
    bool IsEqual(const qmLevelDefinition& level) const;

    int GetNumberingFormat() const { return m_numberingFormat; }
    void SetNumberingFormat(int format) { m_numberingFormat = format; }
    // The numbering format's name for the bits that numbering reads.
    int GetFormat() const { return m_numberingFormat; }
    void SetFormat(int format) { m_numberingFormat = format; }
    int GetLabelFlags() const { return m_labelFlags; }
    void SetLabelFlags(int flags) { m_labelFlags = flags; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetSectionName() const { return m_sectionName; }
    void SetSectionName(const wxString& name) { m_sectionName = name; }
    const wxString& GetSeparator() const { return m_separator; }
    void SetSeparator(const wxString& separator) { m_separator = separator; }
    const wxString& GetSectionStyle() const { return m_sectionStyle; }
    void SetSectionStyle(const wxString& style) { m_sectionStyle = style; }
    int GetLevelNumber() const { return m_levelNumber; }
    void SetLevelNumber(int number) { m_levelNumber = number; }
    int GetRestartLevel() const { return m_restartLevel; }
    void SetRestartLevel(int level) { m_restartLevel = level; }
    int GetStartNumber() const { return m_startNumber; }
    void SetStartNumber(int number) { m_startNumber = number; }

private:
    int m_numberingFormat;
    int m_labelFlags;
    wxString m_description;
    wxString m_sectionName;
    wxString m_separator;
    wxString m_sectionStyle;
    int m_levelNumber;
    int m_restartLevel;
    int m_startNumber;

    wxDECLARE_DYNAMIC_CLASS(qmLevelDefinition);
};

class qmStructureDefinition : public wxObject
{
public:
    qmStructureDefinition(const wxString& name = wxEmptyString, const wxString& description = wxEmptyString);
    qmStructureDefinition(const qmStructureDefinition& definition);
    ~qmStructureDefinition() override;
    qmStructureDefinition& operator=(const qmStructureDefinition& definition)
    {
        Copy(definition);
        return *this;
    }

    void Copy(const qmStructureDefinition& definition);
    bool IsEqual(const qmStructureDefinition& definition) const;

    // The caller keeps 0 <= index < GetLevelCount(); an index outside gives null.
    qmLevelDefinition* GetLevel(int index) const;
    int GetLevelCount() const { return static_cast<int>(m_levels.GetCount()); }
    qmLevelDefinition* FindLevelByName(const wxString& sectionName) const;
    // Takes ownership; inserts before `before` when that is one of the levels, else appends. No renumbering.
    void InsertLevel(qmLevelDefinition* level, qmLevelDefinition* before = nullptr);
    // Appends, taking ownership.
    void AddLevel(qmLevelDefinition* level) { InsertLevel(level, nullptr); }
    bool RemoveLevel(qmLevelDefinition* level, bool deleteLevel = true);
    void RenumberLevels();
    bool DeleteLevelByNumber(int levelNumber);
    void ClearLevels();

    // The records of the typed named-value stream. Write answers whether every record reached the
    // stream. Read replaces the levels: records missing from a group keep their defaults, and it
    // answers false when the stream broke off before an end record (the caller reports the damage).
    // A stored level count is bounded by the bytes left in the stream, so nothing is allocated for
    // levels the input cannot hold.
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) const;
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream, bool codePage = false);

    // The label of a section: number is the number to show (1 for the first section); section is the
    // column whose label is the section title, or null.
    wxString GetLevelLabel(int levelIndex, int number, const qmPlotweaveColumn* section, bool card) const;
    wxString GetCardLabel(int levelIndex, int number, const qmPlotweaveColumn* section) const
    {
        return GetLevelLabel(levelIndex, number, section, true);
    }
    static wxString FormatLabel(const qmLevelDefinition* level, int number, const qmPlotweaveColumn* section,
                                bool card);
    // The same with the section title given as text.
    static wxString FormatLabelWithTitle(const qmLevelDefinition* level, int number, const wxString& title,
                                         bool card);
    wxString GetSectionStyle(int levelIndex) const;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxList& GetLevels() const { return m_levels; }

private:
    wxList m_levels;
    wxString m_description;
    wxString m_name;

    wxDECLARE_DYNAMIC_CLASS(qmStructureDefinition);
};
