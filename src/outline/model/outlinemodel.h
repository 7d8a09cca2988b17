// The in-memory outline: sheets hold levels (acts, chapters, scenes), a level holds tracks (rows, one
// thread of the story each), columns and script sections, a track holds its cards, and a card sits in
// one track at one column and subcolumn.
//
// Ownership: the owning lists (a sheets list's sheets, a sheet's levels, a level's tracks and column
// objects and sections, a track's cards, a card's notes and links) delete their objects when cleared or
// destroyed; the referring lists (a level's selected cards and focus card, a column's cards, a level's
// sheet pointer) never delete. Change the owning lists through the member functions (AddCard,
// RemoveCard, AddTrack, InsertLevel, ...), not through the lists themselves: the document's id index
// notices changes through them.
//
// Identifiers: card ids and track ids come from two program-wide counters shared by all documents. A
// new card takes the incremented card counter (the first card has id 1); a track takes the track
// counter's value when asked (the first track id is 0). A copied card keeps the source's id unless the
// copying operation asks for new ids.
#pragma once

#include "foundation/text/compacttext.h"
#include "foundation/text/sharedtext.h"
#include "outline/model/cardsearchindex.h"
#include "outline/model/notes.h"
#include "outline/model/structuredefinition.h"

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class WXDLLIMPEXP_FWD_CORE wxDC;
class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class WXDLLIMPEXP_FWD_BASE wxInputStream;
class WXDLLIMPEXP_FWD_BASE wxOutputStream;
class WXDLLIMPEXP_FWD_BASE wxDataInputStream;
class WXDLLIMPEXP_FWD_BASE wxDataOutputStream;
class qmCardLinks;
class qmPlotweaveCard;
class qmPlotweaveTrack;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class qmPlotweaveDocument;
class qmPlotweaveContainerWindow;
class qmScriptSection;
class qmCardTag;

// Hit codes of qmPlotweaveCard::HitTest.
enum
{
    qmCARD_HIT_NONE = 0,
    qmCARD_HIT_BODY = 1,
    qmCARD_HIT_TOP = 2,
    qmCARD_HIT_LINK = 7
};

// Bits of qmPlotweaveDocument::HitTest's result.
enum
{
    qmGRID_HIT_NOTHING = 1,
    qmGRID_HIT_COLUMN = 2,
    qmGRID_HIT_RIGHT = 4,
    qmGRID_HIT_BELOW = 8
};

// Option bits of qmPlotweaveCard::ContainsText: the fields searched, then how.
enum
{
    qmCARD_TEXT_SUMMARY = 0x01,
    qmCARD_TEXT_CONTENT = 0x02,
    qmCARD_TEXT_SETTING = 0x04,
    qmCARD_TEXT_ANNOTATIONS = 0x08,
    qmCARD_TEXT_PLAYERS = 0x10,
    qmCARD_TEXT_TAGS = 0x20,
    qmCARD_TEXT_MATCH_CASE = 0x40,
    qmCARD_TEXT_WHOLE_WORDS = 0x80
};

WX_DECLARE_LIST(qmPlotweaveCard, qmPlotweaveCardList);
WX_DECLARE_LIST(qmPlotweaveTrack, qmPlotweaveTrackList);
WX_DECLARE_LIST(qmPlotweaveLevel, qmPlotweaveLevelList);
WX_DECLARE_LIST(qmPlotweaveSheet, qmPlotweaveSheetList);
WX_DECLARE_LIST(qmScriptSection, qmScriptSectionList);

// Every change to which cards the model holds, or to a card's id, advances this number; indexes built
// over the model are rebuilt when it has moved.
unsigned long qmGetOutlineModelGeneration();
void qmOutlineModelChanged();
// Every change of a card's searched text, or a look at it through a mutable accessor (which may change
// it), advances this number; indexes of the cards' text are rebuilt when it has moved.
unsigned long qmGetOutlineTextGeneration();
void qmOutlineTextChanged();
// Every change of a card's column through SetColumn advances this number (a card copied over, which takes
// the other card's column, advances the text's).
unsigned long qmGetOutlinePlaceGeneration();
void qmOutlinePlaceChanged();

// ---------------------------------------------------------------------------------------------------
// Column range: the run (low, high) of next-level columns that a column spans; (-1, -1) is unset.

class qmColumnRange
{
public:
    qmColumnRange(int low = -1, int high = -1) : m_low(low), m_high(high) {}
    void Set(int low, int high)
    {
        m_low = low;
        m_high = high;
    }
    void Unset() { Set(-1, -1); }
    bool IsUnset() const { return m_low == -1 && m_high == -1; }
    int GetSize() const { return m_high - m_low + 1; }
    int GetLow() const { return m_low; }
    int GetHigh() const { return m_high; }
    void SetLow(int low) { m_low = low; }
    void SetHigh(int high) { m_high = high; }
    bool operator==(const qmColumnRange& range) const { return m_low == range.m_low && m_high == range.m_high; }
    bool operator!=(const qmColumnRange& range) const { return !(*this == range); }

private:
    int m_low;
    int m_high;
};

// ---------------------------------------------------------------------------------------------------
// One column of a level.

class qmPlotweaveColumn
{
public:
    qmPlotweaveColumn() = default;
    qmPlotweaveColumn(const qmPlotweaveColumn& column) { Copy(column); }
    virtual ~qmPlotweaveColumn() = default;
    qmPlotweaveColumn& operator=(const qmPlotweaveColumn& column)
    {
        Copy(column);
        return *this;
    }

    // Every field but the card list.
    void Copy(const qmPlotweaveColumn& column);
    void ResetLayout();

    const wxString& GetLabel() const { return m_label; }
    void SetLabel(const wxString& label) { m_label = label; }
    int GetSubcolumns() const { return m_subcolumns; }
    void SetSubcolumns(int count) { m_subcolumns = count; }
    bool GetReserved() const { return m_reserved; }
    void SetReserved(bool reserved) { m_reserved = reserved; }
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsTreeExpanded() const { return m_treeExpanded; }
    void SetTreeExpanded(bool expanded) { m_treeExpanded = expanded; }
    const qmColumnRange& GetRange() const { return m_range; }
    qmColumnRange& GetRange() { return m_range; }
    void SetRange(const qmColumnRange& range) { m_range = range; }
    void SetRange(int low, int high) { m_range.Set(low, high); }
    long GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(long item) { m_treeItem = item; }
    const wxString& GetNote() const { return m_note; }
    void SetNote(const wxString& note) { m_note = note; }
    int GetLayoutRow() const { return m_layoutRow; }
    void SetLayoutRow(int row) { m_layoutRow = row; }
    int GetX() const { return m_x; }
    void SetX(int x) { m_x = x; }
    int GetYOffset() const { return m_yOffset; }
    void SetYOffset(int y) { m_yOffset = y; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    int GetCollapsedMarker() const { return m_collapsedMarker; }
    void SetCollapsedMarker(int marker) { m_collapsedMarker = marker; }
    const qmPlotweaveCardList& GetCards() const { return m_cards; }
    qmPlotweaveCardList& GetCards() { return m_cards; }

private:
    wxString m_label;
    int m_subcolumns = 0;
    bool m_reserved = false;
    bool m_expanded = true;
    bool m_treeExpanded = true;
    qmColumnRange m_range;
    long m_treeItem = 0;
    wxString m_note;
    int m_layoutRow = 0;
    int m_x = 0;
    int m_yOffset = 0;
    bool m_shown = true;
    int m_collapsedMarker = -1;
    qmPlotweaveCardList m_cards;
};

// ---------------------------------------------------------------------------------------------------
// The columns of a level: a count of columns in use and an owning array of column objects, which can
// hold more objects than the count (spare objects keep their labels, ranges and flags and are reused
// when the count grows again). Iteration over a level's columns stops at the count.

class qmPlotweaveColumns : public wxObject
{
public:
    qmPlotweaveColumns() = default;
    qmPlotweaveColumns(const qmPlotweaveColumns& columns) : wxObject() { Copy(columns); }
    ~qmPlotweaveColumns() override { DeleteColumns(); }
    qmPlotweaveColumns& operator=(const qmPlotweaveColumns& columns)
    {
        Copy(columns);
        return *this;
    }

    int GetCount() const { return m_count; }
    // Ensures an object at count - 1 and sets the count (0 or more).
    void SetCount(int count);
    // Appends new column objects until one exists at the index; never changes the count.
    void EnsureColumn(int index);
    // The number of column objects, spare ones included.
    int GetObjectCount() const { return static_cast<int>(m_columns.size()); }

    // By index; null, an empty text or an unset range for an index with no column object.
    qmPlotweaveColumn* GetColumn(int index) const;
    wxString GetColumnLabel(int index) const;
    qmColumnRange GetColumnRange(int index) const;
    int GetSubcolumnCount(int index) const;
    // These ensure the column object first.
    void SetColumnLabel(int index, const wxString& label);
    void SetColumnRange(int index, const qmColumnRange& range);
    void SetSubcolumnCount(int index, int count);
    void SetColumn(int index, const qmPlotweaveColumn& column);

    // Removes the column object at the index (deleting it); the count drops by one when the object was
    // in use.
    void RemoveColumn(int index);
    // Inserts a new column object at the index (count grows by one when the index is within the count).
    qmPlotweaveColumn* InsertColumn(int index);

    void Copy(const qmPlotweaveColumns& columns);

    // The column whose range contains the child (or, with startOnly, starts at it); -1 when none.
    int FindColumnForChild(int child, bool startOnly = false) const;
    // Empties every column object's card list, then lists each card of the level (track order, then card
    // order) in its column when that column is in use.
    void FillCardLists(qmPlotweaveLevel* level);

private:
    void DeleteColumns();

    int m_count = 0;
    std::vector<qmPlotweaveColumn*> m_columns;

    wxDECLARE_CLASS(qmPlotweaveColumns);
};

// ---------------------------------------------------------------------------------------------------
// Script sections: labelled sections starting at columns, kept in ascending column.

class qmScriptSection : public wxObject
{
public:
    qmScriptSection(const wxString& name = wxEmptyString, int column = 0)
        : m_column(column), m_name(name), m_flag(true), m_value(0)
    {
    }
    qmScriptSection(const qmScriptSection& section)
        : wxObject(), m_column(section.m_column), m_name(section.m_name), m_flag(section.m_flag),
          m_value(section.m_value)
    {
    }

    int GetColumn() const { return m_column; }
    void SetColumn(int column) { m_column = column; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }

private:
    int m_column;
    wxString m_name;
    bool m_flag;
    int m_value;

    wxDECLARE_DYNAMIC_CLASS(qmScriptSection);
};

class qmScriptSections : public wxObject
{
public:
    qmScriptSections() = default;
    qmScriptSections(const qmScriptSections& sections) : wxObject() { Assign(sections); }
    ~qmScriptSections() override { Clear(); }
    qmScriptSections& operator=(const qmScriptSections& sections)
    {
        Assign(sections);
        return *this;
    }

    // Inserts before the first section with a greater column (ownership passes).
    void AddSection(qmScriptSection* section);
    // The section at exactly that column, with its 1-based position; null when none.
    qmScriptSection* FindSectionAtColumn(int column, int* position = nullptr) const;
    // The section at that column or the nearest smaller one, with its 1-based position; null for a
    // negative column or when none.
    qmScriptSection* FindSectionAtOrBefore(int column, int* position = nullptr) const;
    void AppendCopies(const qmScriptSections& sections);
    void Assign(const qmScriptSections& sections);
    void Clear();
    int GetCount() const { return static_cast<int>(m_sections.GetCount()); }
    const qmScriptSectionList& GetSections() const { return m_sections; }

private:
    qmScriptSectionList m_sections;

    wxDECLARE_DYNAMIC_CLASS(qmScriptSections);
};

// ---------------------------------------------------------------------------------------------------
// A card.

class qmPlotweaveCard : public wxObject
{
public:
    // Initial values and a new id.
    qmPlotweaveCard();
    // Initialised (taking a new id from the counter), then a copy, so it ends with the source's id.
    qmPlotweaveCard(const qmPlotweaveCard& card);
    ~qmPlotweaveCard() override;
    qmPlotweaveCard& operator=(const qmPlotweaveCard& card)
    {
        Copy(card);
        return *this;
    }

    // Resets texts, defaults and positions, sets the links and content buffer pointers to null without
    // deleting anything (for freshly constructed cards) and gives the card a new id.
    void Init();
    // Copies everything but the cached content HTML and the content buffer; the links are replaced by
    // copies (or deleted when the source has none); the annotations by renumbered copies.
    void Copy(const qmPlotweaveCard& card);
    void Assign(const qmPlotweaveCard& card) { Copy(card); }

    // The program-wide card id counter.
    static int NextCardId();
    static int GetCardIdCounter();
    static void SetCardIdCounter(int counter);
    // After reading a stored id: the counter becomes id + 1 unless it is already greater.
    static void RaiseCardIdCounter(int id);

    // The link list; created empty when absent and create is true, else null when absent.
    qmCardLinks* GetLinks(bool create = false);
    qmCardLinks* GetLinks() const { return m_links; }
    // True when the card has a link list with at least one link.
    bool HasLinks() const;
    // The level's track at the card's row, or null.
    qmPlotweaveTrack* GetTrack(const qmPlotweaveLevel* level) const;
    // The tag names joined with ",".
    wxString GetTagsText() const;
    bool HasTag(const wxString& tagName) const { return GetTags().Index(tagName) != wxNOT_FOUND; }

    // Adds, for each title the annotations lack, an empty text note with the next note id.
    void AddNotesWithTitles(const wxArrayString& titles);
    void ApplyDefaultAnnotations(const qmPlotweaveSheet* sheet);
    // The file name of a picture annotation: CardImage-RR-CCC-N.ext in the folder (row and column 1-based,
    // at least two and three digits).
    wxString MakeImageFileName(int annotationIndex, const wxString& folder) const;

    // Grid geometry (for cards whose column is in use).
    // False when the tag search hides the card or its column is hidden.
    bool IsShown(const qmPlotweaveLevel* level) const;
    wxPoint GetPosition(qmPlotweaveDocument* document, const qmPlotweaveLevel* level, bool master) const;
    wxRect GetRect(qmPlotweaveDocument* document, const qmPlotweaveLevel* level, bool master) const;
    // qmCARD_HIT_NONE, _BODY, _TOP (the top strip) or _LINK (the link corner of a card with links).
    int HitTest(const wxPoint& point, qmPlotweaveDocument* document, const qmPlotweaveLevel* level, bool master) const;
    // Repaints the card's area on its sheet's canvas (the level is found when not given).
    void Refresh(qmPlotweaveDocument* document, qmPlotweaveLevel* level, bool erase);
    // Searches the fields the option bits choose (qmCARD_TEXT_...); 127 searches all six, matching case.
    bool ContainsText(const wxString& text, int options = 127) const;
    // The content's plain text (that of rich content is kept until the content changes).
    wxString GetPlainContent() const;
    // The summary and the plain content lowered into one compact text (wxAppendLowerSearchForm), kept until
    // the card's text changes: searches over many cards read this first and look into the fields only of
    // cards it may hold the search text for.
    const std::string& GetLowerSearchText() const;
    // Appends that lower text to the given one, without keeping it in the card.
    void AppendLowerSearchText(std::string& text) const;
    // Appends the summary's part of it alone.
    void AppendLowerSummary(std::string& text) const;
    // The content's bytes when it is plain text kept as UTF-8 (wxIsUtf8OfCharacters); null for rich content
    // and for text UTF-8 cannot hold. They stay where they are for the card's life, changing with the
    // content (and with the text revision).
    const std::string* GetPlainContentUtf8() const;
    // False when neither the summary nor the content can hold a text of that lower form (wxLowerSearchNeedle),
    // whether the search matches case or whole words or not.
    bool MayHoldInSummaryOrContent(const std::string& lowerForm) const;
    // Advances at every change of the text a search reads (and at every use of a mutable accessor of it).
    unsigned long GetTextRevision() const { return m_textRevision; }

    // Content and drawing.
    // Builds the content buffer laid out for the card's size with the display style sheet; the canvas,
    // when given, lets the card take the live editor buffer while it is the view's current card.
    void PrepareContentBuffer(qmPlotweaveDocument* document, wxWindow* canvas);
    void EnsureContentBuffer(qmPlotweaveDocument* document, wxWindow* canvas);
    // Draws the card. master: on the master track; usePosition: at position instead of its own; isStatic:
    // drag images and previews (the focus card does not blink); a size other than wxDefaultSize replaces the
    // document's card size.
    void Draw(wxDC& dc, qmPlotweaveDocument* document, qmPlotweaveLevel* level, bool master, bool usePosition,
              const wxPoint& position, bool isStatic, const wxSize& size = wxDefaultSize);
    void DrawTopStrip(wxDC& dc, qmPlotweaveDocument* document, qmPlotweaveLevel* level, bool master,
                      bool usePosition, const wxPoint& position, bool isStatic, const wxSize& size = wxDefaultSize);
    // The card as plain text through the report template named by "Misc/ReportStyle"; empty without one.
    wxString GetReportText(qmPlotweaveDocument* document, qmPlotweaveLevel* level);

    // The card record of the project file: the card block, its annotations and its links. Without a
    // document the record touches no document state and reads the typed stream. Reading answers false at
    // the first record that cannot be read and for a column below 0 or at 100000 and above (the card keeps
    // what was read before).
    bool WriteToStream(qmPlotweaveDocument* document, wxOutputStream& stream, wxDataOutputStream& dataStream);
    bool ReadFromStream(qmPlotweaveDocument* document, wxInputStream& stream, wxDataInputStream& dataStream,
                        bool codePage);

    // Fields.
    wxString GetSummary() const { return m_summary.Get(); }
    void SetSummary(const wxString& text)
    {
        m_summary.Set(text);
        WordsChanged();
    }
    wxString GetContent() const { return m_content.Get(); }
    void SetContent(const wxString& text)
    {
        m_content.Set(text);
        WordsChanged();
    }
    // The same, leaving the caller's string empty: a card's content is its largest field, and the file
    // reader has no further use for the text it read.
    void SetContent(wxString&& text)
    {
        m_content.Set(text);
        wxString().swap(text);
        WordsChanged();
    }
    // Whether the content is rich text (stored as the rich-text XML).
    bool IsContentXml() const { return m_content.StartsWithAscii("<?xml"); }
    // Whether the rich content nests deeper than the checked XML reader takes (a damaged or hostile
    // file): it is kept as read, but shown and searched as empty.
    bool IsContentTooDeep() const;
    const wxArrayString& GetAutoParagraphStyles() const;
    void SetAutoParagraphStyles(const wxArrayString& names);
    const wxArrayString& GetAutoCharacterStyles() const;
    void SetAutoCharacterStyles(const wxArrayString& names);
    const wxString& GetTitle() const;
    void SetTitle(const wxString& title);
    const wxString& GetLocation() const { return m_location; }
    void SetLocation(const wxString& location)
    {
        m_location = location;
        TextChanged();
    }
    const wxString& GetTime() const { return m_time; }
    void SetTime(const wxString& time)
    {
        m_time = time;
        TextChanged();
    }
    int GetDuration() const { return m_duration; }
    void SetDuration(int tenths) { m_duration = tenths; }
    const wxString& GetLocationDetails() const { return m_locationDetails; }
    void SetLocationDetails(const wxString& details)
    {
        m_locationDetails = details;
        TextChanged();
    }
    const wxString& GetCardType() const { return m_cardType; }
    void SetCardType(const wxString& type) { m_cardType = type; }
    int GetReserved() const { return m_reserved; }
    void SetReserved(int value) { m_reserved = value; }
    int GetColumn() const { return m_column; }
    void SetColumn(int column)
    {
        m_column = column;
        qmOutlinePlaceChanged();
    }
    int GetSubcolumn() const { return m_subcolumn; }
    void SetSubcolumn(int subcolumn) { m_subcolumn = subcolumn; }
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    int GetCardId() const { return m_cardId; }
    void SetCardId(int id);
    int GetId() const { return m_cardId; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    // The tag search's flag (IsShown(level) also asks the column).
    bool GetShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // Off while the card is dragged, so that only the drag image shows it; Draw draws nothing meanwhile.
    // Not copied: a copy is drawn.
    bool IsDrawn() const { return m_drawn; }
    void SetDrawn(bool drawn) { m_drawn = drawn; }
    long GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(long item) { m_treeItem = item; }
    const wxArrayString& GetReservedTexts() const;
    void SetReservedTexts(const wxArrayString& texts);
    const wxArrayString& GetTags() const;
    wxArrayString& GetTags()
    {
        TextChanged();
        return MakeNames().tags;
    }
    void SetTags(const wxArrayString& tags);
    const wxArrayString& GetPlayers() const;
    wxArrayString& GetPlayers()
    {
        TextChanged();
        return MakeNames().players;
    }
    void SetPlayers(const wxArrayString& players);
    const qmNotes& GetNotes() const;
    qmNotes& GetNotes()
    {
        TextChanged();
        return MakeNotes();
    }
    const qmNotes& GetAnnotations() const { return GetNotes(); }
    qmNotes& GetAnnotations() { return GetNotes(); }
    const wxString& GetCachedContentHtml() const;
    void SetCachedContentHtml(const wxString& html);
    int GetCachedWordCount() const { return m_cachedWordCount; }
    void SetCachedWordCount(int count) { m_cachedWordCount = count; }
    int GetCachedCharacterCount() const { return m_cachedCharacterCount; }
    void SetCachedCharacterCount(int count) { m_cachedCharacterCount = count; }
    int GetSummaryCursorPosition() const { return m_summaryCursorPosition; }
    void SetSummaryCursorPosition(int position) { m_summaryCursorPosition = position; }
    int GetContentCursorPosition() const { return m_contentCursorPosition; }
    void SetContentCursorPosition(int position) { m_contentCursorPosition = position; }
    wxRichTextBuffer* GetContentBuffer() const { return m_contentBuffer; }
    bool IsContentBufferValid() const { return m_contentBufferValid; }
    void SetContentBufferValid(bool valid) { m_contentBufferValid = valid; }
    // Deletes the content buffer.
    void ClearContentBuffer();

private:
    friend class qmPlotweaveLevel;

    void DeleteOwned();
    // Text the search reads has changed (or may change through a mutable accessor).
    void TextChanged()
    {
        m_textRevision++;
        qmOutlineTextChanged();
    }
    // The summary or the content has changed: what is kept of them (plain content, lower search text)
    // follows this count alone, since merely reading tags or notes through a mutable accessor counts as a
    // change of the text.
    void WordsChanged()
    {
        m_wordsRevision++;
        TextChanged();
    }
    // How many of the active tags (or, in text mode, whether the search text) the card matches; kept
    // until the card's text or the document's search changes.
    int CountMatchingTags(qmPlotweaveDocument* document, const std::vector<const qmCardTag*>& tags) const;

    // The card's texts, kept as UTF-8: in the toolkit's wide characters a 100,000-card outline's contents
    // took 240 MB, a quarter of that as UTF-8, and its short summaries a tenth of the memory it opened in.
    qmCompactText m_summary;
    qmCompactText m_content;
    // Mostly empty or a default ("Unknown"): shared, not a string in every card.
    qmSharedText m_location;
    qmSharedText m_time;
    qmSharedText m_locationDetails;
    qmSharedText m_cardType;
    // The small fields side by side, with no padding between them.
    int m_duration;
    int m_reserved;
    int m_column;
    int m_subcolumn;
    int m_row;
    int m_cardId;
    bool m_selected;
    bool m_shown;
    bool m_drawn = true;
    bool m_contentBufferValid;
    long m_treeItem;
    // Tags, players and annotations, made when first set or asked for through a mutable accessor: many
    // cards have none, and every byte of a large outline is memory the system must clear and hand over
    // while it opens.
    struct Names
    {
        wxArrayString tags;
        wxArrayString players;
    };
    std::unique_ptr<Names> m_names;
    Names& MakeNames();
    void SetNames(wxArrayString Names::*field, const wxArrayString& names);
    qmCardLinks* m_links;
    std::unique_ptr<qmNotes> m_notes;
    qmNotes& MakeNotes();
    int m_cachedWordCount;
    int m_cachedCharacterCount;
    int m_summaryCursorPosition;
    int m_contentCursorPosition;
    wxRichTextBuffer* m_contentBuffer;

    // What few cards hold, kept apart and made when first needed: in a large outline every card carried
    // these empty fields, a sixth of its memory, and every byte of a new outline is memory the system
    // must clear and hand over while it opens.
    struct RareFields
    {
        wxString title;
        wxString cachedContentHtml;
        wxArrayString autoParagraphStyles;
        wxArrayString autoCharacterStyles;
        wxArrayString reservedTexts;
        // The plain text of rich content, kept until the summary or content changes.
        unsigned long plainContentRevision = 0;
        wxString plainContent;
        bool plainContentValid = false;
    };
    mutable std::unique_ptr<RareFields> m_rare;
    RareFields& Rare() const;
    template <typename T>
    const T& GetRare(T RareFields::*field) const;
    template <typename T>
    void SetRare(T RareFields::*field, const T& value);

    unsigned long m_textRevision = 0;
    unsigned long m_wordsRevision = 0;
    // What searches keep of the card, made by the first search that asks the card.
    struct SearchCache
    {
        unsigned long lowerSearchRevision = 0;
        std::string lowerSearchText;
        bool lowerSearchValid = false;
        const qmPlotweaveDocument* matchDocument = nullptr;
        unsigned long matchSearchRevision = 0;
        unsigned long matchTextRevision = 0;
        int matchCount = 0;
    };
    mutable std::unique_ptr<SearchCache> m_searchCache;
    SearchCache& GetSearchCache() const;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveCard);
};

// ---------------------------------------------------------------------------------------------------
// A track: one row of a level, owning its cards in ascending column.

class qmPlotweaveTrack : public wxObject
{
public:
    qmPlotweaveTrack();
    // Properties only (name, description, row, colour, id, show flags), never the cards.
    qmPlotweaveTrack(const qmPlotweaveTrack& track);
    ~qmPlotweaveTrack() override;
    qmPlotweaveTrack& operator=(const qmPlotweaveTrack& track) = delete;

    void CopyProperties(const qmPlotweaveTrack& track);
    // Takes the counter's value as the id, then advances the counter.
    void AssignNewId();
    static int GetTrackIdCounter();
    static void SetTrackIdCounter(int counter);

    // Inserts before the first card with a greater column (ownership passes); cards of one column keep
    // the order in which they were added. The tail is checked first, so adding sorted cards is linear.
    void AddCard(qmPlotweaveCard* card);
    // Takes the card out of the track without deleting it; false when the track does not hold it.
    bool RemoveCard(qmPlotweaveCard* card);
    // Removes and deletes the card.
    bool DeleteCard(qmPlotweaveCard* card);
    void DeleteAllCards();
    // Moves every card, in order, into the other track by the AddCard rule.
    void MoveCardsTo(qmPlotweaveTrack* track);
    qmPlotweaveCard* FindCardInColumn(int column) const;
    qmPlotweaveCard* FindCardById(int id) const;
    bool ContainsCard(const qmPlotweaveCard* card) const;
    // The centre line of the track's row.
    int CalcY(qmPlotweaveDocument* document, const qmPlotweaveLevel* level) const;

    const qmPlotweaveCardList& GetCards() const { return m_cards; }
    qmPlotweaveCardList& GetCards() { return m_cards; }
    int GetCardCount() const { return static_cast<int>(m_cards.GetCount()); }

    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    const wxColour& GetColour() const { return m_colour; }
    void SetColour(const wxColour& colour) { m_colour = colour; }
    int GetTrackId() const { return m_trackId; }
    void SetTrackId(int id) { m_trackId = id; }
    bool GetShowInReport() const { return m_showInReport; }
    void SetShowInReport(bool show) { m_showInReport = show; }
    bool GetShowInWindow() const { return m_showInWindow; }
    // Hidden tracks take no row, so the change is one of the model's.
    void SetShowInWindow(bool show)
    {
        m_showInWindow = show;
        qmOutlineModelChanged();
    }
    bool IsShownInWindow() const { return m_showInWindow; }

private:
    wxString m_description;
    wxString m_name;
    int m_row;
    qmPlotweaveCardList m_cards;
    wxColour m_colour;
    int m_trackId;
    bool m_showInReport;
    bool m_showInWindow;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveTrack);
};

// ---------------------------------------------------------------------------------------------------
// A level of a sheet.

class qmPlotweaveLevel : public wxObject
{
public:
    qmPlotweaveLevel(qmPlotweaveSheet* sheet = nullptr, int levelNumber = 0);
    // A structure copy: tracks (properties only), columns, sections, level number, last edited row and
    // column, reserved integer, layout rows and the sheet pointer; no cards, no selection, no focus card.
    qmPlotweaveLevel(const qmPlotweaveLevel& level);
    ~qmPlotweaveLevel() override;
    qmPlotweaveLevel& operator=(const qmPlotweaveLevel& level) = delete;

    // Deletes this level's tracks, then appends property copies of the other level's tracks.
    void CopyTracks(const qmPlotweaveLevel& level);
    // Deletes this level's tracks (and their cards).
    void ClearTracks();

    // Tracks. Change them only through the functions below (never through GetTracks()), which keep the
    // index by position that makes GetTrack cheap for drawing code that asks for every track.
    qmPlotweaveTrack* GetTrack(int index) const;
    int GetTrackCount() const { return static_cast<int>(m_tracks.GetCount()); }
    qmPlotweaveTrack* FindTrackByName(const wxString& name) const;
    // Appends or inserts at a position (ownership passes); the caller renumbers.
    void AddTrack(qmPlotweaveTrack* track);
    void InsertTrack(qmPlotweaveTrack* track, int position);
    // Takes the track out without deleting it.
    bool RemoveTrack(qmPlotweaveTrack* track);
    bool DeleteTrack(qmPlotweaveTrack* track);
    // Sets each track's row, and the row of each of its cards, to the track's position.
    void RenumberTracks();
    int CountShownTracks() const;
    // The row of the last track shown in the window; 0 when none.
    int GetLastShownTrackRow() const;
    void GetTrackNames(wxArrayString& names) const;
    const qmPlotweaveTrackList& GetTracks() const { return m_tracks; }
    qmPlotweaveTrackList& GetTracks() { return m_tracks; }

    // Cards.
    qmPlotweaveCard* FindCardById(int id) const;
    bool ContainsCard(const qmPlotweaveCard* card) const;
    // Appends all cards, track by track.
    void GetAllCards(qmPlotweaveCardList& cards) const;
    int CountCards() const;
    // Appends the cards of the column's card list when the column is in use; the list's count.
    int GetColumnCards(int column, qmPlotweaveCardList& cards) const;
    // Drops the card from the selection and as the focus card (before the card goes away).
    void ForgetCard(const qmPlotweaveCard* card);
    // Removes the card from its track, forgets it and deletes it.
    bool DeleteCard(qmPlotweaveCard* card);
    // The card's script section (see the sections' order rules), or null.
    qmScriptSection* FindSectionForCard(const qmPlotweaveCard* card) const;

    // Same level number, track count and pairwise equal track properties.
    bool IsEqual(const qmPlotweaveLevel& level) const;

    // Grid geometry.
    // Columns grow to hold the cards of shown tracks (at least one subcolumn each, one per card with the
    // master track); then the tag search and the columns' card lists.
    void RecalcColumns(qmPlotweaveDocument* document);
    // Recalculates, then places the columns (plain, or wrapped at the window's client width); without a
    // window only the recalculation is done.
    bool LayoutColumns(qmPlotweaveDocument* document, wxWindow* window, bool refresh);
    int CalcTracksHeight(qmPlotweaveDocument* document) const;
    void ApplyTagSearch(qmPlotweaveDocument* document);
    wxRect GetColumnRect(int column, qmPlotweaveDocument* document) const;
    // The visual row of a track (shown tracks among 0..row, minus one) and the number of shown tracks,
    // kept until the tracks change.
    int GetVisualRow(int row) const;
    int GetShownTrackCount() const;
    // The level's cards side by side with their searched text, the cards brought up to date first.
    const qmCardSearchIndex& GetSearchIndex() const;

    // Selection: kept with each card's selected flag by qmPlotweaveDocument::SetCardSelected.
    const qmPlotweaveCardList& GetSelectedCards() const { return m_selectedCards; }
    bool IsCardInSelection(const qmPlotweaveCard* card) const { return m_selectedSet.count(card) != 0; }
    void AddToSelection(qmPlotweaveCard* card);
    void RemoveFromSelection(qmPlotweaveCard* card);
    void ClearSelection();

    // Fields.
    qmScriptSections& GetScriptSections() { return m_scriptSections; }
    const qmScriptSections& GetScriptSections() const { return m_scriptSections; }
    qmPlotweaveColumns& GetColumns() { return m_columns; }
    const qmPlotweaveColumns& GetColumns() const { return m_columns; }
    int GetLevelNumber() const { return m_levelNumber; }
    void SetLevelNumber(int number) { m_levelNumber = number; }
    int GetLastEditedColumn() const { return m_lastEditedColumn; }
    void SetLastEditedColumn(int column) { m_lastEditedColumn = column; }
    int GetLastEditedRow() const { return m_lastEditedRow; }
    void SetLastEditedRow(int row) { m_lastEditedRow = row; }
    int GetLayoutRows() const { return m_layoutRows; }
    void SetLayoutRows(int rows) { m_layoutRows = rows; }
    int GetReserved() const { return m_reserved; }
    void SetReserved(int value) { m_reserved = value; }
    qmPlotweaveSheet* GetSheet() const { return m_sheet; }
    void SetSheet(qmPlotweaveSheet* sheet) { m_sheet = sheet; }
    qmPlotweaveCard* GetFocusCard() const { return m_focusCard; }
    void SetFocusCard(qmPlotweaveCard* card) { m_focusCard = card; }

private:
    qmPlotweaveTrackList m_tracks;
    qmScriptSections m_scriptSections;
    qmPlotweaveColumns m_columns;
    qmPlotweaveCardList m_selectedCards;
    std::unordered_set<const qmPlotweaveCard*> m_selectedSet;
    int m_levelNumber;
    int m_lastEditedColumn;
    int m_lastEditedRow;
    int m_layoutRows;
    int m_reserved;
    qmPlotweaveSheet* m_sheet;
    qmPlotweaveCard* m_focusCard;

    void EnsureVisualRows() const;
    mutable std::vector<int> m_visualRows;
    // The tracks by position, the same as m_tracks; rebuilt when their counts differ.
    mutable std::vector<qmPlotweaveTrack*> m_trackIndex;
    mutable int m_shownTrackCount = 0;
    // The position of the last track shown in the window, -1 when none is.
    mutable int m_lastShownTrackIndex = -1;
    mutable unsigned long m_visualRowsGeneration = 0;
    mutable qmCardSearchIndex m_searchIndex;

    wxDECLARE_CLASS(qmPlotweaveLevel);
};

// ---------------------------------------------------------------------------------------------------
// A sheet: its levels, top level first, and its structure definition.

class qmPlotweaveSheet : public wxObject
{
public:
    // One level numbered 0 whose sheet is this sheet.
    qmPlotweaveSheet(const wxString& name = wxEmptyString);
    // A structure copy (levels, tracks and columns without cards).
    qmPlotweaveSheet(const qmPlotweaveSheet& sheet);
    ~qmPlotweaveSheet() override;
    qmPlotweaveSheet& operator=(const qmPlotweaveSheet& sheet)
    {
        Assign(sheet);
        return *this;
    }

    // A structure copy: the levels are structure copies that still name the other sheet.
    void Assign(const qmPlotweaveSheet& sheet);
    // A full copy with copies of every card; with newCardIds every copied card gets a fresh id.
    void Copy(const qmPlotweaveSheet& sheet, bool newCardIds);

    // Levels.
    qmPlotweaveLevel* GetLevel(int index) const;
    int GetLevelCount() const { return static_cast<int>(m_levels.GetCount()); }
    qmPlotweaveLevel* GetFirstLevel() const { return GetLevel(0); }
    qmPlotweaveLevel* GetLastLevel() const { return GetLevel(GetLevelCount() - 1); }
    void AddLevel(qmPlotweaveLevel* level);
    void InsertLevel(qmPlotweaveLevel* level, int position);
    bool RemoveLevel(qmPlotweaveLevel* level);
    bool DeleteLevel(qmPlotweaveLevel* level);
    void DeleteLevels();
    // Sets each level's number to its position.
    void RenumberLevels();
    const qmPlotweaveLevelList& GetLevels() const { return m_levels; }

    qmPlotweaveCard* FindCardById(int id) const;
    int CountCards() const;
    qmPlotweaveLevel* FindLevelOfCard(const qmPlotweaveCard* card) const;
    void FixSelectedTrack();
    void ClearTreeItemIds();

    // Column structure and integrity.
    // Appends one line per violated invariant; true when there is none.
    bool CheckIntegrity(wxString& messages) const;
    // Makes the sheet consistent; the number of changes made.
    int RepairStructure(qmPlotweaveDocument* document);
    // Makes a sheet that a damaged file gave only in part consistent without moving what was read: the
    // levels and level definitions that never came are added below, every level gets columns for the
    // cards that came back and for what the level above spans, and what still breaks a rule is repaired.
    void MakeConsistentAfterPartialRead(qmPlotweaveDocument* document);
    // Inserts or removes levels at the position so the sheet has as many as the definition, rebuilding
    // the ranges, and takes the definition over.
    bool ApplyStructureDefinition(int at, const qmStructureDefinition& definition, qmPlotweaveDocument* document);
    // Creates the levels the definition has and the sheet lacks (with copies of the first level's tracks)
    // and gives columns to levels without any; levels that have columns keep them and their ranges. With
    // addFirstCard, an empty card goes on the last level's first track when that track has none.
    bool SyncLevelsWithStructure(bool addFirstCard);
    // The column's 0-based section number by its level definition's numbering.
    int GetSectionNumber(const qmPlotweaveLevel* level, int column) const;
    int GetSectionNumber(int level, int column) const;
    // Expanding also expands the parent columns on the levels above.
    void SetColumnExpanded(qmPlotweaveLevel* level, int column, bool expanded);
    void SetColumnExpanded(int level, int column, bool expanded);
    void RecalcLevels(qmPlotweaveDocument* document);
    void FillColumnCardLists();

    // Fields.
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    qmPlotweaveContainerWindow* GetPageWindow() const { return m_pageWindow; }
    void SetPageWindow(qmPlotweaveContainerWindow* window) { m_pageWindow = window; }
    qmStructureDefinition& GetStructureDefinition() { return m_structureDefinition; }
    const qmStructureDefinition& GetStructureDefinition() const { return m_structureDefinition; }
    const wxArrayString& GetDefaultAnnotations() const { return m_defaultAnnotations; }
    wxArrayString& GetDefaultAnnotations() { return m_defaultAnnotations; }
    void SetDefaultAnnotations(const wxArrayString& titles) { m_defaultAnnotations = titles; }
    int GetSelectedTrack() const { return m_selectedTrack; }
    void SetSelectedTrack(int track) { m_selectedTrack = track; }

private:
    void CopyFields(const qmPlotweaveSheet& sheet);

    qmPlotweaveLevelList m_levels;
    wxString m_name;
    wxString m_description;
    qmPlotweaveContainerWindow* m_pageWindow;
    qmStructureDefinition m_structureDefinition;
    wxArrayString m_defaultAnnotations;
    int m_selectedTrack;

    wxDECLARE_CLASS(qmPlotweaveSheet);
};

// ---------------------------------------------------------------------------------------------------
// The sheets of a document, owning them. Lookups by card id and by card object go through an index
// rebuilt whenever the model has changed since it was built, so looking up every card is linear.

class qmPlotweaveSheets : public wxObject
{
public:
    qmPlotweaveSheets() = default;
    // Structure copies of the other list's sheets.
    qmPlotweaveSheets(const qmPlotweaveSheets& sheets) : wxObject() { Assign(sheets); }
    ~qmPlotweaveSheets() override { DeleteAll(); }
    qmPlotweaveSheets& operator=(const qmPlotweaveSheets& sheets)
    {
        Assign(sheets);
        return *this;
    }

    void AddSheet(qmPlotweaveSheet* sheet);
    void InsertSheet(qmPlotweaveSheet* sheet, int position);
    // Removes the sheet, deleting it when asked; false when the list does not hold it.
    bool RemoveSheet(qmPlotweaveSheet* sheet, bool deleteSheet);
    qmPlotweaveSheet* GetSheet(int index) const;
    int GetCount() const { return static_cast<int>(m_sheets.GetCount()); }
    qmPlotweaveSheet* FindSheetByName(const wxString& name) const;
    qmPlotweaveSheet* FindSheetOfCard(const qmPlotweaveCard* card) const;
    qmPlotweaveLevel* FindLevelOfCard(const qmPlotweaveCard* card) const;
    // The first card with the id, sheet by sheet, level by level, track by track.
    qmPlotweaveCard* FindCardById(int id) const;
    void DeleteAll();
    void Assign(const qmPlotweaveSheets& sheets);
    const qmPlotweaveSheetList& GetSheets() const { return m_sheets; }

private:
    struct CardPlace
    {
        qmPlotweaveSheet* sheet;
        qmPlotweaveLevel* level;
    };
    void EnsureIndex() const;

    qmPlotweaveSheetList m_sheets;
    mutable unsigned long m_indexGeneration = 0;
    mutable bool m_indexBuilt = false;
    mutable std::unordered_map<int, qmPlotweaveCard*> m_cardsById;
    mutable std::unordered_map<const qmPlotweaveCard*, CardPlace> m_cardPlaces;

    wxDECLARE_CLASS(qmPlotweaveSheets);
};
