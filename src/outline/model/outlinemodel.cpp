/*
 * Builds and edits an in-memory outline in which sheets own levels, levels own tracks and tracks
 * own cards, held as raw pointers in wxWidgets lists and freed explicitly. Removing an object only
 * detaches it, while deleting it also frees it. A level also keeps pointers it does not own to its
 * cards, in its selection, its focus card and its columns, and these have to be dropped before a
 * card is freed. Structural edits raise a global generation number, and the sheet collection
 * compares that number to decide when its card index must be rebuilt.
 */
#include "outline/model/outlinemodel.h"

#include "outline/model/cardlinks.h"

#include <wx/listimpl.cpp>
#include <wx/richtext/richtextbuffer.h>
#include <wx/translation.h>

#include <utility>

WX_DEFINE_LIST(qmPlotweaveCardList);
WX_DEFINE_LIST(qmPlotweaveTrackList);
WX_DEFINE_LIST(qmPlotweaveLevelList);
WX_DEFINE_LIST(qmPlotweaveSheetList);
WX_DEFINE_LIST(qmScriptSectionList);

// The dynamic variant lets wxWidgets create an object from its class name and so requires a
// default constructor. The plain variant provides run-time type information only.
wxIMPLEMENT_CLASS(qmPlotweaveColumns, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmScriptSection, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmScriptSections, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveCard, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveTrack, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveLevel, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveSheet, wxObject);
wxIMPLEMENT_CLASS(qmPlotweaveSheets, wxObject);

namespace
{
// Three separate counters, so that a reader can follow one kind of change without being disturbed
// by the others. The card index of qmPlotweaveSheets follows the model counter.
unsigned long g_outlineModelGeneration = 1;
unsigned long g_outlineTextGeneration = 1;
unsigned long g_outlinePlaceGeneration = 1;
// The two id counters are read differently: the card counter holds the last id handed out, the
// track counter holds the next one. Starting from 0, the first card gets id 1 and the first track
// that asks gets id 0.
int g_cardIdCounter = 0;
int g_trackIdCounter = 0;
} // namespace

unsigned long qmGetOutlineModelGeneration()
{
    return g_outlineModelGeneration;
}

// Has to follow every edit that adds, removes or frees a card, track, level or sheet, or that
// changes a card id, because the card index stores raw pointers and ids. Raising it several times
// for one edit does no harm, since the index only tests whether the number differs.
void qmOutlineModelChanged()
{
    g_outlineModelGeneration++;
}

unsigned long qmGetOutlineTextGeneration()
{
    return g_outlineTextGeneration;
}

void qmOutlineTextChanged()
{
    g_outlineTextGeneration++;
}

unsigned long qmGetOutlinePlaceGeneration()
{
    return g_outlinePlaceGeneration;
}

void qmOutlinePlaceChanged()
{
    g_outlinePlaceGeneration++;
}

// ---------------------------------------------------------------------------------------------------
// Columns

void qmPlotweaveColumn::Copy(const qmPlotweaveColumn& column)
{
    if (&column == this)
        return;
    // The list behind GetCards is not carried over: its pointers refer to cards of the level that
    // the source column belongs to.
    m_label = column.m_label;
    m_subcolumns = column.m_subcolumns;
    m_reserved = column.m_reserved;
    m_expanded = column.m_expanded;
    m_treeExpanded = column.m_treeExpanded;
    m_range = column.m_range;
    m_treeItem = column.m_treeItem;
    m_note = column.m_note;
    m_layoutRow = column.m_layoutRow;
    m_x = column.m_x;
    m_yOffset = column.m_yOffset;
    m_shown = column.m_shown;
    m_collapsedMarker = column.m_collapsedMarker;
}

// Puts back the layout and tree state only. The label, the child range and the note are content
// and survive the reset.
void qmPlotweaveColumn::ResetLayout()
{
    m_subcolumns = 0;
    m_reserved = false;
    m_expanded = true;
    m_treeExpanded = true;
    m_treeItem = 0;
    m_layoutRow = 0;
    m_x = 0;
    m_yOffset = 0;
    m_shown = true;
    m_collapsedMarker = -1;
}

// Leaves m_count as it was, so the caller has to set it afterwards, as Copy does.
void qmPlotweaveColumns::DeleteColumns()
{
    for (qmPlotweaveColumn* column : m_columns)
        delete column;
    m_columns.clear();
}

// The count and the number of column objects are separate. Lowering the count frees nothing: with
// five objects, SetCount(3) leaves all five in place, and a later SetCount(5) brings the last two
// back with their contents. A negative count is taken as 0.
void qmPlotweaveColumns::SetCount(int count)
{
    if (count < 0)
        count = 0;
    if (count > 0)
        EnsureColumn(count - 1);
    m_count = count;
}

// Appends default columns until the index exists, without touching m_count. With two objects,
// index 4 adds columns 2, 3 and 4. A negative index adds nothing.
void qmPlotweaveColumns::EnsureColumn(int index)
{
    while (index >= 0 && GetObjectCount() <= index)
        m_columns.push_back(new qmPlotweaveColumn);
}

// The limit is the number of objects, not m_count, so spare columns beyond the count can be
// reached as well.
qmPlotweaveColumn* qmPlotweaveColumns::GetColumn(int index) const
{
    if (index < 0 || index >= GetObjectCount())
        return nullptr;
    return m_columns[index];
}

// This getter and the two below answer for a missing column with an empty value and do not create
// it, unlike the setters.
wxString qmPlotweaveColumns::GetColumnLabel(int index) const
{
    const qmPlotweaveColumn* column = GetColumn(index);
    return column ? column->GetLabel() : wxString();
}

qmColumnRange qmPlotweaveColumns::GetColumnRange(int index) const
{
    const qmPlotweaveColumn* column = GetColumn(index);
    return column ? column->GetRange() : qmColumnRange();
}

int qmPlotweaveColumns::GetSubcolumnCount(int index) const
{
    const qmPlotweaveColumn* column = GetColumn(index);
    return column ? column->GetSubcolumns() : 0;
}

// This setter and the ones below first create the columns up to the index, yet leave m_count
// alone. A negative index creates nothing, GetColumn then returns null, and the call has no
// effect.
void qmPlotweaveColumns::SetColumnLabel(int index, const wxString& label)
{
    EnsureColumn(index);
    if (qmPlotweaveColumn* column = GetColumn(index))
        column->SetLabel(label);
}

void qmPlotweaveColumns::SetColumnRange(int index, const qmColumnRange& range)
{
    EnsureColumn(index);
    if (qmPlotweaveColumn* column = GetColumn(index))
        column->SetRange(range);
}

void qmPlotweaveColumns::SetSubcolumnCount(int index, int count)
{
    EnsureColumn(index);
    if (qmPlotweaveColumn* column = GetColumn(index))
        column->SetSubcolumns(count);
}

void qmPlotweaveColumns::SetColumn(int index, const qmPlotweaveColumn& column)
{
    EnsureColumn(index);
    if (qmPlotweaveColumn* target = GetColumn(index))
        target->Copy(column);
}

void qmPlotweaveColumns::RemoveColumn(int index)
{
    if (index < 0 || index >= GetObjectCount())
        return;
    delete m_columns[index];
    m_columns.erase(m_columns.begin() + index);
    // Only a column inside the count lowers it. With a count of 3 and five objects, removing
    // column 4 leaves the count at 3, while removing column 1 makes it 2.
    if (index < m_count)
        m_count--;
}

qmPlotweaveColumn* qmPlotweaveColumns::InsertColumn(int index)
{
    if (index < 0)
        index = 0;
    // Pads the list so that begin() + index is a valid insertion point; for index 0 the argument
    // is -1 and nothing is added.
    EnsureColumn(index - 1);
    qmPlotweaveColumn* column = new qmPlotweaveColumn;
    m_columns.insert(m_columns.begin() + index, column);
    // An insertion right at the end of the count still belongs to it. With three columns and a
    // count of 3, inserting at 3 makes the count 4, while inserting at 6 first pads columns 3 to 5
    // and leaves the count at 3.
    if (index <= m_count)
        m_count++;
    return column;
}

void qmPlotweaveColumns::Copy(const qmPlotweaveColumns& columns)
{
    if (&columns == this)
        return;
    // The test above has to come first: copying an object onto itself would delete the columns
    // about to be read.
    DeleteColumns();
    for (const qmPlotweaveColumn* column : columns.m_columns)
        m_columns.push_back(new qmPlotweaveColumn(*column));
    // Spare columns beyond the count were copied too, so the count cannot be derived from the list
    // and is taken over separately.
    m_count = columns.m_count;
}

// Finds the column whose range contains the child or, with startOnly, the column whose range
// begins exactly there. With ranges 0-2 and 3-5, child 4 gives column 1 normally and -1 with
// startOnly, while child 3 gives column 1 either way. Columns with an unset range are passed over.
int qmPlotweaveColumns::FindColumnForChild(int child, bool startOnly) const
{
    for (int i = 0; i < m_count && i < GetObjectCount(); i++)
    {
        const qmColumnRange& range = m_columns[i]->GetRange();
        if (range.IsUnset())
            continue;
        if (!startOnly)
        {
            if (range.GetLow() <= child && child <= range.GetHigh())
                return i;
        }
        else
        {
            if (range.GetLow() == child)
                return i;
            // Relies on ranges that ascend from column to column: once one ends past the child
            // without starting at it, no later range can start there.
            if (range.GetHigh() > child)
                return -1;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------
// Script sections

void qmScriptSections::AddSection(qmScriptSection* section)
{
    // Keeps the sections in ascending column order, which the searches depend on to stop early. A
    // section whose column is already present goes after the existing one.
    for (qmScriptSectionList::compatibility_iterator node = m_sections.GetFirst(); node; node = node->GetNext())
    {
        if (node->GetData()->GetColumn() > section->GetColumn())
        {
            m_sections.Insert(node, section);
            return;
        }
    }
    m_sections.Append(section);
}

// The position handed back counts from 1. When nothing is found it is left untouched, so the
// caller should test the returned pointer first.
qmScriptSection* qmScriptSections::FindSectionAtColumn(int column, int* position) const
{
    int i = 1;
    for (qmScriptSectionList::compatibility_iterator node = m_sections.GetFirst(); node; node = node->GetNext(), i++)
    {
        if (node->GetData()->GetColumn() == column)
        {
            if (position)
                *position = i;
            return node->GetData();
        }
    }
    return nullptr;
}

// Returns the last section that starts at or before the column, with its position counted from 1.
// For sections at columns 0, 5 and 9, column 7 gives the one at 5 and position 2. A negative
// column, or one before the first section, gives null and leaves the position untouched.
qmScriptSection* qmScriptSections::FindSectionAtOrBefore(int column, int* position) const
{
    qmScriptSection* found = nullptr;
    int foundPosition = 0;
    int i = 1;
    for (qmScriptSectionList::compatibility_iterator node = m_sections.GetFirst(); node && column >= 0;
         node = node->GetNext(), i++)
    {
        if (node->GetData()->GetColumn() > column)
            break;
        found = node->GetData();
        foundPosition = i;
    }
    if (found && position)
        *position = foundPosition;
    return found;
}

// Appends in the order of the source without sorting, so the column order holds when the target is
// empty, as it is when called from Assign.
void qmScriptSections::AppendCopies(const qmScriptSections& sections)
{
    for (qmScriptSectionList::compatibility_iterator node = sections.m_sections.GetFirst(); node;
         node = node->GetNext())
        m_sections.Append(new qmScriptSection(*node->GetData()));
}

void qmScriptSections::Assign(const qmScriptSections& sections)
{
    // Without this test, Clear would delete the very sections that are to be copied.
    if (&sections == this)
        return;
    Clear();
    AppendCopies(sections);
}

// The list holds plain pointers, so each section is deleted before the nodes are dropped. Pointers
// obtained from the find methods are invalid afterwards.
void qmScriptSections::Clear()
{
    for (qmScriptSectionList::compatibility_iterator node = m_sections.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
    m_sections.Clear();
}

// ---------------------------------------------------------------------------------------------------
// Card

qmPlotweaveCard::qmPlotweaveCard()
{
    Init();
}

qmPlotweaveCard::qmPlotweaveCard(const qmPlotweaveCard& card) : wxObject()
{
    // Init has to come first: it sets m_links to null, and Copy tests and deletes that pointer. It
    // also draws an id from the counter, which Copy then replaces with the source's id, so every
    // copy uses up one number.
    Init();
    Copy(card);
}

qmPlotweaveCard::~qmPlotweaveCard()
{
    // The parts held by unique_ptr free themselves; only the raw pointers need this call. Raising
    // the generation afterwards makes an index that still lists this card rebuild before its next
    // answer.
    DeleteOwned();
    qmOutlineModelChanged();
}

void qmPlotweaveCard::DeleteOwned()
{
    delete m_links;
    m_links = nullptr;
    ClearContentBuffer();
}

// Pointer and flag are reset together, so that the flag cannot claim a valid buffer when there is
// none.
void qmPlotweaveCard::ClearContentBuffer()
{
    delete m_contentBuffer;
    m_contentBuffer = nullptr;
    m_contentBufferValid = false;
}

namespace
{
// The part a card keeps apart, made the first time it is needed.
template <typename T>
T& OutlineModelMade(std::unique_ptr<T>& part)
{
    if (!part)
        part.reset(new T);
    return *part;
}
} // namespace

// Creates the part even though the method is const. Code that only reads goes through GetRare
// instead, which allocates nothing.
qmPlotweaveCard::RareFields& qmPlotweaveCard::Rare() const
{
    return OutlineModelMade(m_rare);
}

namespace
{
// An empty value of the field's type, for a card that has none of the rare fields.
template <typename T>
const T& OutlineModelNone()
{
    // One object per type, shared by all cards and alive until the program ends, so a reference to
    // it does not depend on the card it was asked from.
    static const T none;
    return none;
}

// The overloads let SetRare ask the same question of a text and of a list of names.
bool OutlineModelIsEmpty(const wxString& text)
{
    return text.empty();
}

bool OutlineModelIsEmpty(const wxArrayString& names)
{
    return names.IsEmpty();
}
} // namespace

namespace
{
// The texts a new card starts from, in the language of the program's translations: asked of the
// translations for every card, they took a lookup and temporary strings three times per card while a large
// outline was read.
struct OutlineModelCardDefaults
{
    const wxTranslations* translations = nullptr;
    // A separate flag is needed because wxTranslations::Get can return null: a null pointer above
    // would not tell texts that were never made from texts made without translations.
    bool made = false;
    qmSharedText unknown;
    qmSharedText noType;
};

// Fills the texts on first use and again whenever a different wxTranslations object is installed,
// which it notices by comparing the address. Cards that already exist keep the texts they were
// given.
const OutlineModelCardDefaults& OutlineModelDefaults()
{
    static OutlineModelCardDefaults defaults;
    const wxTranslations* translations = wxTranslations::Get();
    if (!defaults.made || defaults.translations != translations)
    {
        defaults.unknown.SetCommon(_("Unknown"));
        defaults.noType.SetCommon(_("<No type>"));
        defaults.translations = translations;
        defaults.made = true;
    }
    return defaults;
}
} // namespace

// The member pointer selects the field, so one function serves all rare fields. For a card without
// the part, the reference leads to the shared empty value and will not show a value set later; ask
// again after a SetRare.
template <typename T>
const T& qmPlotweaveCard::GetRare(T RareFields::*field) const
{
    return m_rare ? (*m_rare).*field : OutlineModelNone<T>();
}

template <typename T>
void qmPlotweaveCard::SetRare(T RareFields::*field, const T& value)
{
    // An empty value makes nothing: only a card that holds one of the fields has them.
    if (m_rare || !OutlineModelIsEmpty(value))
        Rare().*field = value;
}

const wxArrayString& qmPlotweaveCard::GetAutoParagraphStyles() const
{
    return GetRare(&RareFields::autoParagraphStyles);
}

void qmPlotweaveCard::SetAutoParagraphStyles(const wxArrayString& names)
{
    SetRare(&RareFields::autoParagraphStyles, names);
}

const wxArrayString& qmPlotweaveCard::GetAutoCharacterStyles() const
{
    return GetRare(&RareFields::autoCharacterStyles);
}

void qmPlotweaveCard::SetAutoCharacterStyles(const wxArrayString& names)
{
    SetRare(&RareFields::autoCharacterStyles, names);
}

const wxString& qmPlotweaveCard::GetTitle() const
{
    return GetRare(&RareFields::title);
}

void qmPlotweaveCard::SetTitle(const wxString& title)
{
    SetRare(&RareFields::title, title);
}

const wxArrayString& qmPlotweaveCard::GetReservedTexts() const
{
    return GetRare(&RareFields::reservedTexts);
}

void qmPlotweaveCard::SetReservedTexts(const wxArrayString& texts)
{
    SetRare(&RareFields::reservedTexts, texts);
}

qmPlotweaveCard::Names& qmPlotweaveCard::MakeNames()
{
    return OutlineModelMade(m_names);
}

// The member pointer chooses between tags and players. TextChanged runs even when nothing was
// stored, so copying a card calls it at least twice, once for the tags and once for the players.
void qmPlotweaveCard::SetNames(wxArrayString Names::*field, const wxArrayString& names)
{
    // An empty list makes nothing: only a card that holds tags or players has them.
    if (m_names || !names.IsEmpty())
        MakeNames().*field = names;
    TextChanged();
}

const wxArrayString& qmPlotweaveCard::GetTags() const
{
    return m_names ? m_names->tags : OutlineModelNone<wxArrayString>();
}

void qmPlotweaveCard::SetTags(const wxArrayString& tags)
{
    SetNames(&Names::tags, tags);
}

const wxArrayString& qmPlotweaveCard::GetPlayers() const
{
    return m_names ? m_names->players : OutlineModelNone<wxArrayString>();
}

void qmPlotweaveCard::SetPlayers(const wxArrayString& players)
{
    SetNames(&Names::players, players);
}

qmNotes& qmPlotweaveCard::MakeNotes()
{
    return OutlineModelMade(m_notes);
}

// Gives the shared empty notes when the card has none, so reading does not create a notes object.
const qmNotes& qmPlotweaveCard::GetNotes() const
{
    return m_notes ? *m_notes : OutlineModelNone<qmNotes>();
}

qmPlotweaveCard::SearchCache& qmPlotweaveCard::GetSearchCache() const
{
    return OutlineModelMade(m_searchCache);
}

const wxString& qmPlotweaveCard::GetCachedContentHtml() const
{
    return GetRare(&RareFields::cachedContentHtml);
}

void qmPlotweaveCard::SetCachedContentHtml(const wxString& html)
{
    SetRare(&RareFields::cachedContentHtml, html);
}

// Sets m_links and m_contentBuffer to null without freeing them, so it may only run on a card that
// owns neither, as in the constructors. It also takes a new id from the counter each time.
void qmPlotweaveCard::Init()
{
    m_summary.clear();
    m_content.clear();
    if (m_rare)
        m_rare->title.clear();
    const OutlineModelCardDefaults& defaults = OutlineModelDefaults();
    m_location = defaults.unknown;
    m_time = defaults.unknown;
    m_duration = 0;
    m_locationDetails.clear();
    m_cardType = defaults.noType;
    m_reserved = 0;
    m_column = 0;
    m_subcolumn = 0;
    m_row = 0;
    m_selected = false;
    m_shown = true;
    m_treeItem = 0;
    m_links = nullptr;
    m_cachedWordCount = -1;
    m_cachedCharacterCount = 0;
    m_summaryCursorPosition = 0;
    m_contentCursorPosition = 0;
    m_contentBuffer = nullptr;
    m_contentBufferValid = false;
    WordsChanged();
    SetCardId(NextCardId());
}

// Takes over the id too, so source and copy share it until the caller assigns a new one, as the
// sheet's Copy does on request. The content buffer, the cached HTML and the search cache are not
// copied.
void qmPlotweaveCard::Copy(const qmPlotweaveCard& card)
{
    if (&card == this)
        return;
    m_summary = card.m_summary;
    m_content = card.m_content;
    // Going through the setters here and below means that a source without rare fields, tags or
    // players does not make this card allocate them, while values it already holds are still
    // overwritten with empty ones.
    SetTitle(card.GetTitle());
    m_location = card.m_location;
    m_locationDetails = card.m_locationDetails;
    m_time = card.m_time;
    m_duration = card.m_duration;
    m_cardType = card.m_cardType;
    m_reserved = card.m_reserved;
    m_column = card.m_column;
    m_subcolumn = card.m_subcolumn;
    m_row = card.m_row;
    SetCardId(card.m_cardId);
    m_selected = card.m_selected;
    m_shown = card.m_shown;
    m_treeItem = card.m_treeItem;
    SetReservedTexts(card.GetReservedTexts());
    SetTags(card.GetTags());
    SetPlayers(card.GetPlayers());
    // Emptied rather than dropped: a caller may hold this card's notes.
    if (card.m_notes || m_notes)
        MakeNotes().Copy(card.GetNotes());
    SetAutoParagraphStyles(card.GetAutoParagraphStyles());
    SetAutoCharacterStyles(card.GetAutoCharacterStyles());
    m_summaryCursorPosition = card.m_summaryCursorPosition;
    m_contentCursorPosition = card.m_contentCursorPosition;
    m_cachedWordCount = card.m_cachedWordCount;
    m_cachedCharacterCount = card.m_cachedCharacterCount;
    // The links are copied into an object of this card's own, reusing the present one if there is
    // one, because each card deletes its links itself.
    if (card.m_links)
        GetLinks(true)->Copy(*card.m_links);
    else
    {
        delete m_links;
        m_links = nullptr;
    }
    WordsChanged();
}

int qmPlotweaveCard::NextCardId()
{
    return ++g_cardIdCounter;
}

int qmPlotweaveCard::GetCardIdCounter()
{
    return g_cardIdCounter;
}

void qmPlotweaveCard::SetCardIdCounter(int counter)
{
    g_cardIdCounter = counter;
}

// Lifts the counter past an id that is already in use and never lowers it. With the counter at 10,
// id 41 raises it to 42 and the next new card gets 43. The INT_MAX test keeps id + 1 from
// overflowing.
void qmPlotweaveCard::RaiseCardIdCounter(int id)
{
    if (id < INT_MAX && g_cardIdCounter < id + 1)
        g_cardIdCounter = id + 1;
}

// The card index is keyed by id, so a new id has to make it stale.
void qmPlotweaveCard::SetCardId(int id)
{
    m_cardId = id;
    qmOutlineModelChanged();
}

// Without create the result may be null. The card keeps ownership of the returned object and
// deletes it.
qmCardLinks* qmPlotweaveCard::GetLinks(bool create)
{
    if (!m_links && create)
        m_links = new qmCardLinks;
    return m_links;
}

bool qmPlotweaveCard::HasLinks() const
{
    return m_links && m_links->GetCount() > 0;
}

// Uses the stored row as the track's position in the level, so the row must agree with the list
// order. RenumberTracks restores that after tracks have been inserted or removed.
qmPlotweaveTrack* qmPlotweaveCard::GetTrack(const qmPlotweaveLevel* level) const
{
    return level ? level->GetTrack(m_row) : nullptr;
}

// Joins the tags with commas and no spaces: "red" and "blue" give "red,blue", and no tags give an
// empty text.
wxString qmPlotweaveCard::GetTagsText() const
{
    wxString text;
    const wxArrayString& tags = GetTags();
    for (size_t i = 0; i < tags.GetCount(); i++)
    {
        if (i > 0)
            text += ",";
        text += tags[i];
    }
    return text;
}

// Adds a blank note for each title the card lacks and leaves existing notes as they are. The test
// goes through the const GetNotes, so a card that lacks no title gets no notes object, and a title
// repeated in the list is added once.
void qmPlotweaveCard::AddNotesWithTitles(const wxArrayString& titles)
{
    for (const wxString& title : titles)
        if (!std::as_const(*this).GetNotes().HasNote(title))
            MakeNotes().AddNote(new qmNote(title, wxEmptyString));
}

void qmPlotweaveCard::ApplyDefaultAnnotations(const qmPlotweaveSheet* sheet)
{
    if (sheet)
        AddNotesWithTitles(sheet->GetDefaultAnnotations());
}

wxString qmPlotweaveCard::MakeImageFileName(int annotationIndex, const wxString& folder) const
{
    // Row and column are stored from 0 and written from 1, padded with zeros: row 0 and column 4
    // give "CardImage-01-005".
    const wxString prefix = wxString::Format("CardImage-%02d-%03d", m_row + 1, m_column + 1);
    return GetNotes().MakeImageFileName(annotationIndex, prefix, folder);
}

// ---------------------------------------------------------------------------------------------------
// Track

qmPlotweaveTrack::qmPlotweaveTrack()
    : m_row(0), m_colour(255, 0, 0), m_trackId(0), m_showInReport(true), m_showInWindow(true)
{
    qmOutlineModelChanged();
}

// Copies the properties, including the track id, but not the cards. A caller that wants the cards
// has to copy them itself, as qmPlotweaveSheet::Copy does.
qmPlotweaveTrack::qmPlotweaveTrack(const qmPlotweaveTrack& track) : wxObject()
{
    CopyProperties(track);
    qmOutlineModelChanged();
}

// Cards still in the track are freed with it. Any that should survive must be taken out first with
// RemoveCard or MoveCardsTo.
qmPlotweaveTrack::~qmPlotweaveTrack()
{
    DeleteAllCards();
}

void qmPlotweaveTrack::CopyProperties(const qmPlotweaveTrack& track)
{
    m_name = track.m_name;
    m_description = track.m_description;
    m_row = track.m_row;
    m_colour = track.m_colour;
    m_trackId = track.m_trackId;
    m_showInReport = track.m_showInReport;
    m_showInWindow = track.m_showInWindow;
}

void qmPlotweaveTrack::AssignNewId()
{
    m_trackId = g_trackIdCounter++;
}

int qmPlotweaveTrack::GetTrackIdCounter()
{
    return g_trackIdCounter;
}

void qmPlotweaveTrack::SetTrackIdCounter(int counter)
{
    g_trackIdCounter = counter;
}

// Keeps the cards in ascending column order and takes ownership. With cards at columns 1, 3 and 5,
// another one for column 3 lands behind the first 3. The column has to be set before the call,
// since nothing here sorts the list again when it changes.
void qmPlotweaveTrack::AddCard(qmPlotweaveCard* card)
{
    qmOutlineModelChanged();
    // Cards mostly arrive in column order (reading, copying), so the tail answers at once.
    qmPlotweaveCardList::compatibility_iterator last = m_cards.GetLast();
    if (!last || last->GetData()->GetColumn() <= card->GetColumn())
    {
        m_cards.Append(card);
        return;
    }
    for (qmPlotweaveCardList::compatibility_iterator node = m_cards.GetFirst(); node; node = node->GetNext())
    {
        if (node->GetData()->GetColumn() > card->GetColumn())
        {
            m_cards.Insert(node, card);
            return;
        }
    }
    m_cards.Append(card);
}

// Detaches the card without freeing it, so the caller owns it when the result is true. The level's
// selection, focus and column lists are not touched here; qmPlotweaveLevel::DeleteCard takes care
// of those.
bool qmPlotweaveTrack::RemoveCard(qmPlotweaveCard* card)
{
    qmOutlineModelChanged();
    return m_cards.DeleteObject(card);
}

bool qmPlotweaveTrack::DeleteCard(qmPlotweaveCard* card)
{
    if (!RemoveCard(card))
        return false;
    delete card;
    return true;
}

void qmPlotweaveTrack::DeleteAllCards()
{
    for (qmPlotweaveCardList::compatibility_iterator node = m_cards.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
    m_cards.Clear();
    qmOutlineModelChanged();
}

// Merges the cards into the other track by column and hands over ownership; clearing the list then
// drops only the nodes. The cards keep their old row number until it is set again, for instance by
// RenumberTracks.
void qmPlotweaveTrack::MoveCardsTo(qmPlotweaveTrack* track)
{
    if (!track || track == this)
        return;
    for (qmPlotweaveCardList::compatibility_iterator node = m_cards.GetFirst(); node; node = node->GetNext())
        track->AddCard(node->GetData());
    m_cards.Clear();
    qmOutlineModelChanged();
}

qmPlotweaveCard* qmPlotweaveTrack::FindCardInColumn(int column) const
{
    for (qmPlotweaveCardList::compatibility_iterator node = m_cards.GetFirst(); node; node = node->GetNext())
    {
        const int cardColumn = node->GetData()->GetColumn();
        if (cardColumn == column)
            return node->GetData();
        // The ascending order means that no later card can be in the wanted column.
        if (cardColumn > column)
            break;
    }
    return nullptr;
}

qmPlotweaveCard* qmPlotweaveTrack::FindCardById(int id) const
{
    for (qmPlotweaveCardList::compatibility_iterator node = m_cards.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetCardId() == id)
            return node->GetData();
    return nullptr;
}

bool qmPlotweaveTrack::ContainsCard(const qmPlotweaveCard* card) const
{
    for (qmPlotweaveCardList::compatibility_iterator node = m_cards.GetFirst(); node; node = node->GetNext())
        if (node->GetData() == card)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Level

qmPlotweaveLevel::qmPlotweaveLevel(qmPlotweaveSheet* sheet, int levelNumber)
    : m_levelNumber(levelNumber), m_lastEditedColumn(-1), m_lastEditedRow(-1), m_layoutRows(1), m_reserved(0),
      m_sheet(sheet), m_focusCard(nullptr)
{
    qmOutlineModelChanged();
}

qmPlotweaveLevel::qmPlotweaveLevel(const qmPlotweaveLevel& level)
    : wxObject(), m_scriptSections(level.m_scriptSections), m_columns(level.m_columns),
      m_levelNumber(level.m_levelNumber), m_lastEditedColumn(level.m_lastEditedColumn),
      m_lastEditedRow(level.m_lastEditedRow), m_layoutRows(level.m_layoutRows), m_reserved(level.m_reserved),
      m_sheet(level.m_sheet), m_focusCard(nullptr)
{
    // The tracks arrive without cards, since the track's copy constructor leaves them out. That is
    // why the focus card starts as null. CopyTracks begins with ClearTracks, which also empties
    // the card lists of the columns just copied.
    CopyTracks(level);
}

qmPlotweaveLevel::~qmPlotweaveLevel()
{
    ClearTracks();
}

// Drops the selection and the focus before the tracks free their cards, so neither is left
// pointing at a deleted card. The loop over the columns runs to GetObjectCount because spare
// columns beyond the count have card lists as well.
void qmPlotweaveLevel::ClearTracks()
{
    ClearSelection();
    m_focusCard = nullptr;
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
    m_tracks.Clear();
    m_trackIndex.clear();
    // The columns' card lists refer to the cards just deleted.
    for (int i = 0; i < m_columns.GetObjectCount(); i++)
        m_columns.GetColumn(i)->GetCards().Clear();
    qmOutlineModelChanged();
}

void qmPlotweaveLevel::CopyTracks(const qmPlotweaveLevel& level)
{
    if (&level == this)
        return;
    ClearTracks();
    for (qmPlotweaveTrackList::compatibility_iterator node = level.m_tracks.GetFirst(); node; node = node->GetNext())
        m_tracks.Append(new qmPlotweaveTrack(*node->GetData()));
}

qmPlotweaveTrack* qmPlotweaveLevel::GetTrack(int index) const
{
    if (index < 0 || index >= GetTrackCount())
        return nullptr;
    // The vector mirrors the list to give access by position without walking it. The size test
    // notices an index that was cleared or fell behind, but not a change of order at the same
    // length, so edits that shift tracks have to clear it, as InsertTrack and RemoveTrack do.
    if (m_trackIndex.size() != m_tracks.GetCount())
    {
        m_trackIndex.clear();
        m_trackIndex.reserve(m_tracks.GetCount());
        for (qmPlotweaveTrack* track : m_tracks)
            m_trackIndex.push_back(track);
    }
    return m_trackIndex[static_cast<size_t>(index)];
}

qmPlotweaveTrack* qmPlotweaveLevel::FindTrackByName(const wxString& name) const
{
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetName() == name)
            return node->GetData();
    return nullptr;
}

void qmPlotweaveLevel::AddTrack(qmPlotweaveTrack* track)
{
    // An index that is up to date stays so; any other is rebuilt by the next GetTrack.
    if (m_trackIndex.size() == m_tracks.GetCount())
        m_trackIndex.push_back(track);
    m_tracks.Append(track);
    qmOutlineModelChanged();
}

// A negative position, or one at or past the end, appends. Rows are not adjusted here, so
// RenumberTracks has to follow when the track lands before others.
void qmPlotweaveLevel::InsertTrack(qmPlotweaveTrack* track, int position)
{
    if (position < 0 || position >= GetTrackCount())
        m_tracks.Append(track);
    else
        m_tracks.Insert(static_cast<size_t>(position), track);
    m_trackIndex.clear();
    qmOutlineModelChanged();
}

// Only detaches the track: the caller then owns it along with its cards, which may still be in the
// selection or the column lists.
bool qmPlotweaveLevel::RemoveTrack(qmPlotweaveTrack* track)
{
    qmOutlineModelChanged();
    m_trackIndex.clear();
    return m_tracks.DeleteObject(track);
}

bool qmPlotweaveLevel::DeleteTrack(qmPlotweaveTrack* track)
{
    if (!RemoveTrack(track))
        return false;
    // Every card must be forgotten while it still exists, because deleting the track frees its
    // cards.
    for (qmPlotweaveCardList::compatibility_iterator node = track->GetCards().GetFirst(); node; node = node->GetNext())
        ForgetCard(node->GetData());
    delete track;
    return true;
}

// Makes the stored rows match the list order again, for the tracks and for their cards, which look
// up their track by row. After the first of three tracks is removed, rows 1 and 2 become 0 and 1.
void qmPlotweaveLevel::RenumberTracks()
{
    int row = 0;
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext(), row++)
    {
        qmPlotweaveTrack* track = node->GetData();
        track->SetRow(row);
        for (qmPlotweaveCardList::compatibility_iterator card = track->GetCards().GetFirst(); card;
             card = card->GetNext())
            card->GetData()->SetRow(row);
    }
}

int qmPlotweaveLevel::CountShownTracks() const
{
    int count = 0;
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetShowInWindow())
            count++;
    return count;
}

int qmPlotweaveLevel::GetLastShownTrackRow() const
{
    // Asked for by every paint of the canvas and its labels: the shown tracks are kept with the visual rows.
    EnsureVisualRows();
    // GetTrack returns null for an index out of range, and the result is then 0, the same as when
    // the last shown track is in row 0.
    const qmPlotweaveTrack* last = GetTrack(m_lastShownTrackIndex);
    return last ? last->GetRow() : 0;
}

void qmPlotweaveLevel::GetTrackNames(wxArrayString& names) const
{
    names.Clear();
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        names.Add(node->GetData()->GetName());
}

qmPlotweaveCard* qmPlotweaveLevel::FindCardById(int id) const
{
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        if (qmPlotweaveCard* card = node->GetData()->FindCardById(id))
            return card;
    return nullptr;
}

bool qmPlotweaveLevel::ContainsCard(const qmPlotweaveCard* card) const
{
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->ContainsCard(card))
            return true;
    return false;
}

// Appends to the list without clearing it, unlike GetTrackNames. The cards come track by track
// and, within a track, in column order; they still belong to their tracks.
void qmPlotweaveLevel::GetAllCards(qmPlotweaveCardList& cards) const
{
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        for (qmPlotweaveCardList::compatibility_iterator card = node->GetData()->GetCards().GetFirst(); card;
             card = card->GetNext())
            cards.Append(card->GetData());
}

int qmPlotweaveLevel::CountCards() const
{
    int count = 0;
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
        count += node->GetData()->GetCardCount();
    return count;
}

// Reads the card lists kept in the columns instead of walking the tracks. It appends to the
// caller's list and returns that list's whole length, so pass an empty one to get the number of
// cards in this column.
int qmPlotweaveLevel::GetColumnCards(int column, qmPlotweaveCardList& cards) const
{
    if (column >= 0 && column < m_columns.GetCount())
    {
        const qmPlotweaveColumn* col = m_columns.GetColumn(column);
        for (qmPlotweaveCardList::compatibility_iterator node = col->GetCards().GetFirst(); node;
             node = node->GetNext())
            cards.Append(node->GetData());
    }
    return static_cast<int>(cards.GetCount());
}

// Drops the level's own references to a card. The card must still exist, because its column is
// read to find the right list, and only the list of its current column is searched.
void qmPlotweaveLevel::ForgetCard(const qmPlotweaveCard* card)
{
    if (IsCardInSelection(card))
        RemoveFromSelection(const_cast<qmPlotweaveCard*>(card));
    if (m_focusCard == card)
        m_focusCard = nullptr;
    const int column = card->GetColumn();
    if (qmPlotweaveColumn* col = m_columns.GetColumn(column))
        col->GetCards().DeleteObject(const_cast<qmPlotweaveCard*>(card));
}

bool qmPlotweaveLevel::DeleteCard(qmPlotweaveCard* card)
{
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node; node = node->GetNext())
    {
        if (node->GetData()->RemoveCard(card))
        {
            // The order matters: the card is taken out of its track, then forgotten, which still
            // reads it, and freed last. A card found in no track of this level is not freed, and
            // the result is false.
            ForgetCard(card);
            delete card;
            return true;
        }
    }
    return false;
}

// Returns the section at the card's column or else the nearest one before it. With sections at 2
// and 6, a card in column 4 gets the one at 2 and a card in column 1 gets null. This needs the
// ascending order that AddSection keeps.
qmScriptSection* qmPlotweaveLevel::FindSectionForCard(const qmPlotweaveCard* card) const
{
    qmScriptSection* previous = nullptr;
    for (qmScriptSectionList::compatibility_iterator node = m_scriptSections.GetSections().GetFirst(); node;
         node = node->GetNext())
    {
        qmScriptSection* section = node->GetData();
        if (section->GetColumn() == card->GetColumn())
            return section;
        if (section->GetColumn() > card->GetColumn())
            return previous;
        previous = section;
    }
    return previous;
}

// Compares the level number and the properties of the tracks, position by position. Cards, columns
// and script sections are not looked at.
bool qmPlotweaveLevel::IsEqual(const qmPlotweaveLevel& level) const
{
    // Equal track counts are what allow both lists to be walked in step below without testing the
    // second node.
    if (m_levelNumber != level.m_levelNumber || GetTrackCount() != level.GetTrackCount())
        return false;
    qmPlotweaveTrackList::compatibility_iterator other = level.m_tracks.GetFirst();
    for (qmPlotweaveTrackList::compatibility_iterator node = m_tracks.GetFirst(); node;
         node = node->GetNext(), other = other->GetNext())
    {
        const qmPlotweaveTrack* a = node->GetData();
        const qmPlotweaveTrack* b = other->GetData();
        if (a->GetName() != b->GetName() || a->GetDescription() != b->GetDescription() ||
            a->GetRow() != b->GetRow() || a->GetColour() != b->GetColour() || a->GetTrackId() != b->GetTrackId() ||
            a->GetShowInReport() != b->GetShowInReport() || a->GetShowInWindow() != b->GetShowInWindow())
            return false;
    }
    return true;
}

void qmPlotweaveLevel::AddToSelection(qmPlotweaveCard* card)
{
    // The set answers whether a card is selected and the list keeps the order of selection. Both
    // must change together; insert reports false for a card already present, so the list never
    // holds it twice.
    if (m_selectedSet.insert(card).second)
        m_selectedCards.Append(card);
}

void qmPlotweaveLevel::RemoveFromSelection(qmPlotweaveCard* card)
{
    if (m_selectedSet.erase(card))
        m_selectedCards.DeleteObject(card);
}

void qmPlotweaveLevel::ClearSelection()
{
    m_selectedCards.Clear();
    m_selectedSet.clear();
}

// ---------------------------------------------------------------------------------------------------
// Sheet

qmPlotweaveSheet::qmPlotweaveSheet(const wxString& name)
    : m_name(name), m_pageWindow(nullptr), m_selectedTrack(0)
{
    // A new sheet starts with one level, numbered 0.
    m_levels.Append(new qmPlotweaveLevel(this, 0));
    qmOutlineModelChanged();
}

qmPlotweaveSheet::qmPlotweaveSheet(const qmPlotweaveSheet& sheet)
    : wxObject(), m_pageWindow(nullptr), m_selectedTrack(0)
{
    // Gives levels and tracks but no cards, and no page window, since that stays with the source.
    // Use Copy to duplicate the cards as well.
    Assign(sheet);
}

qmPlotweaveSheet::~qmPlotweaveSheet()
{
    DeleteLevels();
}

void qmPlotweaveSheet::DeleteLevels()
{
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
    m_levels.Clear();
    qmOutlineModelChanged();
}

void qmPlotweaveSheet::CopyFields(const qmPlotweaveSheet& sheet)
{
    m_name = sheet.m_name;
    m_description = sheet.m_description;
    m_structureDefinition.Copy(sheet.m_structureDefinition);
    m_defaultAnnotations = sheet.m_defaultAnnotations;
    m_selectedTrack = sheet.m_selectedTrack;
}

// Rebuilds the levels through their copy constructor, so the tracks arrive without cards. The test
// against itself is needed because DeleteLevels would destroy the source.
void qmPlotweaveSheet::Assign(const qmPlotweaveSheet& sheet)
{
    if (&sheet == this)
        return;
    DeleteLevels();
    for (qmPlotweaveLevelList::compatibility_iterator node = sheet.m_levels.GetFirst(); node; node = node->GetNext())
        m_levels.Append(new qmPlotweaveLevel(*node->GetData()));
    CopyFields(sheet);
    qmOutlineModelChanged();
}

// Makes a full duplicate, cards included, by walking levels, tracks and cards and building new
// objects owned by this sheet. With newCardIds each copy gets an id of its own and no focus card
// is set; otherwise ids are kept and the focus moves to the copy of the focused card.
void qmPlotweaveSheet::Copy(const qmPlotweaveSheet& sheet, bool newCardIds)
{
    if (&sheet == this)
        return;
    DeleteLevels();
    for (qmPlotweaveLevelList::compatibility_iterator node = sheet.m_levels.GetFirst(); node; node = node->GetNext())
    {
        const qmPlotweaveLevel* source = node->GetData();
        qmPlotweaveLevel* level = new qmPlotweaveLevel(this, 0);
        qmPlotweaveCard* focus = nullptr;
        for (qmPlotweaveTrackList::compatibility_iterator t = source->GetTracks().GetFirst(); t; t = t->GetNext())
        {
            // The new track has the properties but no cards, so the loop below adds them one at a
            // time.
            qmPlotweaveTrack* track = new qmPlotweaveTrack(*t->GetData());
            for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                 c = c->GetNext())
            {
                // The constructor draws an id that Copy then overwrites, so new ids leave gaps.
                // With the counter at 10, the card is made with 11, takes over the source's id,
                // say 3, and finally gets 12.
                qmPlotweaveCard* card = new qmPlotweaveCard;
                card->Copy(*c->GetData());
                if (newCardIds)
                    card->SetCardId(qmPlotweaveCard::NextCardId());
                else if (c->GetData() == source->GetFocusCard())
                    focus = card;
                track->AddCard(card);
            }
            level->AddTrack(track);
        }
        level->SetLevelNumber(source->GetLevelNumber());
        level->GetColumns().Copy(source->GetColumns());
        level->GetScriptSections().Assign(source->GetScriptSections());
        level->SetLastEditedRow(source->GetLastEditedRow());
        level->SetLastEditedColumn(source->GetLastEditedColumn());
        level->SetLayoutRows(source->GetLayoutRows());
        level->SetFocusCard(focus);
        level->SetReserved(0);
        m_levels.Append(level);
    }
    // The cards took over the tree item ids of their sources, which refer to entries made for the
    // source sheet. This has to run after the levels are filled.
    ClearTreeItemIds();
    CopyFields(sheet);
    qmOutlineModelChanged();
}

qmPlotweaveLevel* qmPlotweaveSheet::GetLevel(int index) const
{
    if (index < 0 || index >= GetLevelCount())
        return nullptr;
    return m_levels.Item(index)->GetData();
}

void qmPlotweaveSheet::AddLevel(qmPlotweaveLevel* level)
{
    m_levels.Append(level);
    qmOutlineModelChanged();
}

// A position outside the list appends. Level numbers stay as they are until RenumberLevels is
// called.
void qmPlotweaveSheet::InsertLevel(qmPlotweaveLevel* level, int position)
{
    if (position < 0 || position >= GetLevelCount())
        m_levels.Append(level);
    else
        m_levels.Insert(static_cast<size_t>(position), level);
    qmOutlineModelChanged();
}

// Detaches the level without freeing it, so the caller owns it when the result is true.
bool qmPlotweaveSheet::RemoveLevel(qmPlotweaveLevel* level)
{
    qmOutlineModelChanged();
    return m_levels.DeleteObject(level);
}

bool qmPlotweaveSheet::DeleteLevel(qmPlotweaveLevel* level)
{
    if (!RemoveLevel(level))
        return false;
    delete level;
    return true;
}

void qmPlotweaveSheet::RenumberLevels()
{
    int number = 0;
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        node->GetData()->SetLevelNumber(number++);
}

qmPlotweaveCard* qmPlotweaveSheet::FindCardById(int id) const
{
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        if (qmPlotweaveCard* card = node->GetData()->FindCardById(id))
            return card;
    return nullptr;
}

int qmPlotweaveSheet::CountCards() const
{
    int count = 0;
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        count += node->GetData()->CountCards();
    return count;
}

qmPlotweaveLevel* qmPlotweaveSheet::FindLevelOfCard(const qmPlotweaveCard* card) const
{
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->ContainsCard(card))
            return node->GetData();
    return nullptr;
}

// Makes the selected track one that is shown in the report, judged by the first level only. With
// three tracks of which just track 2 is shown, a selection of 5 is first set to 0 and then moved
// to 2. If no track is shown, the selection stays at the valid index.
void qmPlotweaveSheet::FixSelectedTrack()
{
    const qmPlotweaveLevel* level = GetFirstLevel();
    if (!level)
        return;
    if (m_selectedTrack < 0 || m_selectedTrack >= level->GetTrackCount())
        m_selectedTrack = 0;
    const qmPlotweaveTrack* selected = level->GetTrack(m_selectedTrack);
    if (!selected || selected->GetShowInReport())
        return;
    int row = 0;
    for (qmPlotweaveTrackList::compatibility_iterator node = level->GetTracks().GetFirst(); node;
         node = node->GetNext(), row++)
    {
        if (node->GetData()->GetShowInReport())
        {
            m_selectedTrack = row;
            return;
        }
    }
}

void qmPlotweaveSheet::ClearTreeItemIds()
{
    for (qmPlotweaveLevelList::compatibility_iterator node = m_levels.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveLevel* level = node->GetData();
        if (level->GetTrackCount() == 0)
            continue;
        for (int i = 0; i < level->GetColumns().GetObjectCount(); i++)
            level->GetColumns().GetColumn(i)->SetTreeItem(0);
        for (qmPlotweaveTrackList::compatibility_iterator t = level->GetTracks().GetFirst(); t; t = t->GetNext())
            for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                 c = c->GetNext())
                c->GetData()->SetTreeItem(0);
    }
}

// ---------------------------------------------------------------------------------------------------
// Sheets

void qmPlotweaveSheets::AddSheet(qmPlotweaveSheet* sheet)
{
    m_sheets.Append(sheet);
    qmOutlineModelChanged();
}

void qmPlotweaveSheets::InsertSheet(qmPlotweaveSheet* sheet, int position)
{
    if (position < 0 || position >= GetCount())
        m_sheets.Append(sheet);
    else
        m_sheets.Insert(static_cast<size_t>(position), sheet);
    qmOutlineModelChanged();
}

// With deleteSheet false the sheet passes to the caller. A sheet that is not in the list is not
// freed, even with deleteSheet true, and the result is false.
bool qmPlotweaveSheets::RemoveSheet(qmPlotweaveSheet* sheet, bool deleteSheet)
{
    if (!m_sheets.DeleteObject(sheet))
        return false;
    qmOutlineModelChanged();
    if (deleteSheet)
        delete sheet;
    return true;
}

qmPlotweaveSheet* qmPlotweaveSheets::GetSheet(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_sheets.Item(index)->GetData();
}

qmPlotweaveSheet* qmPlotweaveSheets::FindSheetByName(const wxString& name) const
{
    for (qmPlotweaveSheetList::compatibility_iterator node = m_sheets.GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetName() == name)
            return node->GetData();
    return nullptr;
}

// Builds both maps in one walk when the model generation has moved on since the last build, so a
// series of lookups without edits pays for one walk. The generation is global, so an edit
// anywhere, even outside these sheets, causes a rebuild. The maps hold raw pointers and stay valid
// only because edits raise the generation.
void qmPlotweaveSheets::EnsureIndex() const
{
    if (m_indexBuilt && m_indexGeneration == qmGetOutlineModelGeneration())
        return;
    m_cardsById.clear();
    m_cardPlaces.clear();
    for (qmPlotweaveSheetList::compatibility_iterator s = m_sheets.GetFirst(); s; s = s->GetNext())
        for (qmPlotweaveLevelList::compatibility_iterator l = s->GetData()->GetLevels().GetFirst(); l; l = l->GetNext())
            for (qmPlotweaveTrackList::compatibility_iterator t = l->GetData()->GetTracks().GetFirst(); t;
                 t = t->GetNext())
                for (qmPlotweaveCardList::compatibility_iterator c = t->GetData()->GetCards().GetFirst(); c;
                     c = c->GetNext())
                {
                    // emplace keeps the first card of an id, as a walk in this order would find it.
                    m_cardsById.emplace(c->GetData()->GetCardId(), c->GetData());
                    // Keyed by the card's address, so cards that share an id still each have their
                    // own sheet and level.
                    m_cardPlaces.emplace(c->GetData(), CardPlace{s->GetData(), l->GetData()});
                }
    m_indexGeneration = qmGetOutlineModelGeneration();
    m_indexBuilt = true;
}

// The card serves only as a key and is not dereferenced, so null or a card outside these sheets
// gives null.
qmPlotweaveSheet* qmPlotweaveSheets::FindSheetOfCard(const qmPlotweaveCard* card) const
{
    EnsureIndex();
    auto found = m_cardPlaces.find(card);
    return found == m_cardPlaces.end() ? nullptr : found->second.sheet;
}

qmPlotweaveLevel* qmPlotweaveSheets::FindLevelOfCard(const qmPlotweaveCard* card) const
{
    EnsureIndex();
    auto found = m_cardPlaces.find(card);
    return found == m_cardPlaces.end() ? nullptr : found->second.level;
}

qmPlotweaveCard* qmPlotweaveSheets::FindCardById(int id) const
{
    EnsureIndex();
    auto found = m_cardsById.find(id);
    return found == m_cardsById.end() ? nullptr : found->second;
}

void qmPlotweaveSheets::DeleteAll()
{
    for (qmPlotweaveSheetList::compatibility_iterator node = m_sheets.GetFirst(); node; node = node->GetNext())
        delete node->GetData();
    m_sheets.Clear();
    qmOutlineModelChanged();
}

// Copies each sheet through its copy constructor, so the result has levels and tracks but no
// cards. AddSheet raises the generation for each one and takes ownership.
void qmPlotweaveSheets::Assign(const qmPlotweaveSheets& sheets)
{
    if (&sheets == this)
        return;
    DeleteAll();
    for (qmPlotweaveSheetList::compatibility_iterator node = sheets.m_sheets.GetFirst(); node; node = node->GetNext())
        AddSheet(new qmPlotweaveSheet(*node->GetData()));
}
