/*
 * Keeps a list of owned components, each with its own selected flag, and answers whether a part is
 * selected by looking up a string key. A test builds its key with ComponentSelectionKey and hands
 * it to IsKeySelected, which lets EnsureIndex fill m_index from m_components when m_indexValid is
 * off. IndexComponent and the tests must use the same fields for a kind, or a listed component is
 * not found. The index holds plain pointers to the list's components, so Clear and RemoveComponent
 * turn m_indexValid off. Selected flags are read through those pointers at test time and are not
 * part of a key.
 */
#include "outline/model/componentselection.h"

#include "outline/model/document.h"

#include <algorithm>

namespace
{
// The index key of a test: the kind and the names and numbers that identify a component of that kind.
wxString ComponentSelectionKey(int kind, const wxString& sheet = wxEmptyString, const wxString& name = wxEmptyString,
                               int level = -1, int column = -1, int cardId = -1)
{
    // The separator keeps neighbouring fields apart: level 1 with column 12 and level 11 with
    // column 2 would otherwise both read "112". Fields a kind does not use keep their defaults, so
    // a test that leaves them out builds the same key as the component.
    wxString key;
    key << kind << '\x1f' << sheet << '\x1f' << name << '\x1f' << level << '\x1f' << column << '\x1f' << cardId;
    return key;
}

// A kind-7 test with an empty second name matches any second name.
const int ComponentSelectionAnyCardsKind = -7;
} // namespace

// ---------------------------------------------------------------------------------------------------
// Components

void qmPlotweaveDocumentComponent::Copy(const qmPlotweaveDocumentComponent& component)
{
    if (&component == this)
        return;
    m_kind = component.m_kind;
    m_sheetName = component.m_sheetName;
    m_trackName = component.m_trackName;
    m_tableName = component.m_tableName;
    m_level = component.m_level;
    m_selected = component.m_selected;
    m_column = component.m_column;
    m_cardId = component.m_cardId;
}

void qmPlotweaveDocumentComponent::Reset()
{
    m_kind = -1;
    m_level = -1;
    m_column = -1;
    m_cardId = -1;
    m_selected = false;
}

// ---------------------------------------------------------------------------------------------------
// The list

void qmPlotweaveComponentSelection::Clear()
{
    // The list owns its components, so pointers obtained earlier from GetComponents or
    // FindComponentOfKind dangle after this.
    for (qmPlotweaveDocumentComponent* component : m_components)
        delete component;
    m_components.clear();
    m_texts.Clear();
    m_allSelected = false;
    // m_index still holds pointers to the deleted components; with the flag off, EnsureIndex
    // empties it before the next lookup.
    m_indexValid = false;
}

void qmPlotweaveComponentSelection::Copy(const qmPlotweaveComponentSelection& selection)
{
    // Without this check Clear would delete the very components that are about to be copied.
    if (&selection == this)
        return;
    Clear();
    m_allSelected = selection.m_allSelected;
    m_texts = selection.m_texts;
    // Each component is duplicated, because both selections delete their own. The index is not
    // copied, since its pointers lead to the other selection's components; the first test here
    // builds a new one.
    for (const qmPlotweaveDocumentComponent* component : selection.m_components)
        m_components.push_back(new qmPlotweaveDocumentComponent(*component));
}

void qmPlotweaveComponentSelection::AddComponent(qmPlotweaveDocumentComponent* component)
{
    if (!component)
        return;
    m_components.push_back(component);
    // A valid index is extended instead of rebuilt. The new component is last in the list and
    // emplace keeps an existing entry, so the result is the same as a full rebuild would give.
    if (m_indexValid)
        IndexComponent(component);
}

// The returned pointer is for further setup only; the list owns the component.
qmPlotweaveDocumentComponent* qmPlotweaveComponentSelection::AddSelected(int kind, const wxString& sheetName, int level,
                                                                        int column, int cardId)
{
    qmPlotweaveDocumentComponent* component = new qmPlotweaveDocumentComponent(kind, sheetName, level, column, cardId);
    component->SetSelected(true);
    AddComponent(component);
    return component;
}

void qmPlotweaveComponentSelection::AddSheetComponent(const wxString& sheetName)
{
    AddSelected(qmCOMPONENT_SHEET, sheetName);
}

// Looks for the pointer itself, not for an equal component. One that is not in the list gives
// false and is not deleted. With deleteComponent false, ownership goes back to the caller.
bool qmPlotweaveComponentSelection::RemoveComponent(qmPlotweaveDocumentComponent* component, bool deleteComponent)
{
    auto found = std::find(m_components.begin(), m_components.end(), component);
    if (found == m_components.end())
        return false;
    m_components.erase(found);
    // Erasing single entries would not do: a later component with the same key may have to take
    // over, and a kind-7 component has two entries. The next test rebuilds from what is left.
    m_indexValid = false;
    if (deleteComponent)
        delete component;
    return true;
}

// Appends without clearing, so a component already in the list stays ahead of a new one with the
// same key and goes on deciding the test. Kinds such as qmCOMPONENT_DATA, qmCOMPONENT_STYLESHEET
// and qmCOMPONENT_CARDS are not added here; their tests stay false unless such a component comes
// from elsewhere or the all-selected flag is set.
void qmPlotweaveComponentSelection::AddAllComponents(const qmPlotweaveDocument* document)
{
    if (!document)
        return;
    const qmPlotweaveSheets& sheets = document->GetSheets();
    for (int s = 0; s < sheets.GetCount(); s++)
    {
        const qmPlotweaveSheet* sheet = sheets.GetSheet(s);
        const wxString& name = sheet->GetName();
        AddSelected(qmCOMPONENT_SHEET, name);
        AddSelected(qmCOMPONENT_LEVELS, name);
        // Level components follow the count in the structure definition, while the columns and
        // cards further down follow the levels the sheet actually holds.
        for (int l = 0; l < sheet->GetStructureDefinition().GetLevelCount(); l++)
            AddSelected(qmCOMPONENT_LEVEL, name, l);
        AddSelected(qmCOMPONENT_TRACKS, name);
        if (const qmPlotweaveLevel* first = sheet->GetFirstLevel())
            for (qmPlotweaveTrackList::compatibility_iterator t = first->GetTracks().GetFirst(); t; t = t->GetNext())
                AddSelected(qmCOMPONENT_TRACK, name)->SetTrackName(t->GetData()->GetName());
        AddSelected(qmCOMPONENT_CONTENT, name);
        for (int l = 0; l < sheet->GetLevelCount(); l++)
        {
            const qmPlotweaveLevel* level = sheet->GetLevel(l);
            for (int c = 0; c < level->GetColumns().GetCount(); c++)
            {
                AddSelected(qmCOMPONENT_COLUMN, name, l, c);
                qmPlotweaveCardList cards;
                document->GetReadingOrderCards(level, c, cards);
                // A card is recorded with its position as well as its id, so a test must later
                // name the same sheet, level and column.
                for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
                    AddSelected(qmCOMPONENT_CARD, name, l, c, node->GetData()->GetCardId());
            }
        }
    }
    // Tables belong to no sheet. Their components carry an empty sheet name, which also exempts
    // them from RestrictToSheet.
    wxArrayString tables;
    document->GetTableNames(tables, wxEmptyString);
    for (const wxString& table : tables)
        if (!table.empty())
            AddSelected(qmCOMPONENT_TABLE, wxEmptyString)->SetTableName(table);
}

// Counts deselected sheet components too.
int qmPlotweaveComponentSelection::CountSheetComponents() const
{
    return static_cast<int>(std::count_if(m_components.begin(), m_components.end(),
                                          [](const qmPlotweaveDocumentComponent* c) { return c->GetKind() == qmCOMPONENT_SHEET; }));
}

// Returns the first in list order whatever its selected flag, or null when there is none. It scans
// the list and does not need the index.
qmPlotweaveDocumentComponent* qmPlotweaveComponentSelection::FindComponentOfKind(int kind) const
{
    for (qmPlotweaveDocumentComponent* component : m_components)
        if (component->GetKind() == kind)
            return component;
    return nullptr;
}

// Only switches flags off. Level -1 means no limit by level. With sheet "A" and level 1, the level
// component for level 0 of "A" is deselected, but column and card components of "A" keep their
// flags whatever their level. The all-selected flag is not touched, and while it is set the tests
// still answer true.
void qmPlotweaveComponentSelection::RestrictToSheet(const wxString& sheetName, int level)
{
    for (qmPlotweaveDocumentComponent* component : m_components)
    {
        if (!component->GetSheetName().empty() && component->GetSheetName() != sheetName)
            component->SetSelected(false);
        if (level != -1 && component->GetKind() == qmCOMPONENT_LEVEL && component->GetLevel() != level)
            component->SetSelected(false);
    }
}

// Compares the card id alone and removes the first match only.
bool qmPlotweaveComponentSelection::RemoveCardComponent(int cardId)
{
    for (qmPlotweaveDocumentComponent* component : m_components)
        if (component->GetKind() == qmCOMPONENT_CARD && component->GetCardId() == cardId)
            return RemoveComponent(component, true);
    return false;
}

// Sheet, level and column must all match; as with cards, the loop ends with the first removal.
bool qmPlotweaveComponentSelection::RemoveColumnComponent(const wxString& sheetName, int level, int column)
{
    for (qmPlotweaveDocumentComponent* component : m_components)
        if (component->GetKind() == qmCOMPONENT_COLUMN && component->GetSheetName() == sheetName &&
            component->GetLevel() == level && component->GetColumn() == column)
            return RemoveComponent(component, true);
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Tests

void qmPlotweaveComponentSelection::IndexComponent(const qmPlotweaveDocumentComponent* c) const
{
    // emplace keeps the first component of a key: the first match decides.
    switch (c->GetKind())
    {
    // A sheet has one part of each of these kinds, so kind and sheet name are enough.
    case qmCOMPONENT_SHEET:
    case qmCOMPONENT_LEVELS:
    case qmCOMPONENT_TRACKS:
    case qmCOMPONENT_CONTENT:
        m_index.emplace(ComponentSelectionKey(c->GetKind(), c->GetSheetName()), c);
        break;
    case qmCOMPONENT_LEVEL:
        m_index.emplace(ComponentSelectionKey(c->GetKind(), c->GetSheetName(), wxEmptyString, c->GetLevel()), c);
        break;
    case qmCOMPONENT_TRACK:
        m_index.emplace(ComponentSelectionKey(c->GetKind(), c->GetSheetName(), c->GetTrackName()), c);
        break;
    // Filed twice: under its own second name and under the any-name key. With components ("A",
    // "x") and ("A", "y") in that order, a test of "A" with an empty second name is decided by
    // "x".
    case qmCOMPONENT_CARDS:
        m_index.emplace(ComponentSelectionKey(c->GetKind(), c->GetSheetName(), c->GetTrackName()), c);
        m_index.emplace(ComponentSelectionKey(ComponentSelectionAnyCardsKind, c->GetSheetName()), c);
        break;
    // The component's sheet name is left out on purpose, as IsTableSelected knows only the table
    // name.
    case qmCOMPONENT_TABLE:
        m_index.emplace(ComponentSelectionKey(c->GetKind(), wxEmptyString, c->GetTableName()), c);
        break;
    case qmCOMPONENT_COLUMN:
        m_index.emplace(
            ComponentSelectionKey(c->GetKind(), c->GetSheetName(), wxEmptyString, c->GetLevel(), c->GetColumn()), c);
        break;
    case qmCOMPONENT_CARD:
        m_index.emplace(ComponentSelectionKey(c->GetKind(), c->GetSheetName(), wxEmptyString, c->GetLevel(),
                                              c->GetColumn(), c->GetCardId()),
                        c);
        break;
    // Kinds that exist once per project, and unknown ones such as -1 after Reset, are filed by
    // number alone; their names are ignored.
    default:
        m_index.emplace(ComponentSelectionKey(c->GetKind()), c);
        break;
    }
}

// Runs from const tests, which is why the index and its flag are mutable. The list is walked in
// order, so that the earliest component of a key gets the entry.
void qmPlotweaveComponentSelection::EnsureIndex() const
{
    if (m_indexValid)
        return;
    m_index.clear();
    for (const qmPlotweaveDocumentComponent* component : m_components)
        IndexComponent(component);
    m_indexValid = true;
}

bool qmPlotweaveComponentSelection::IsKeySelected(const wxString& key) const
{
    // Comes before the lookup, so with the flag set even a name that no component carries answers
    // true.
    if (m_allSelected)
        return true;
    EnsureIndex();
    auto found = m_index.find(key);
    return found != m_index.end() && found->second->IsSelected();
}

// A project-wide part has no names, so the key is the bare kind, matching the default branch of
// IndexComponent.
bool qmPlotweaveComponentSelection::IsSheetsSelected() const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_SHEETS));
}

bool qmPlotweaveComponentSelection::IsDataSelected() const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_DATA));
}

bool qmPlotweaveComponentSelection::IsStyleSheetSelected() const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_STYLESHEET));
}

bool qmPlotweaveComponentSelection::IsProjectNotesSelected() const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_PROJECT_NOTES));
}

bool qmPlotweaveComponentSelection::IsAppearanceSelected() const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_APPEARANCE));
}

// Looks at the sheet's own component only. Levels, columns and cards are tested separately, so one
// of them can be selected while its sheet is not.
bool qmPlotweaveComponentSelection::IsSheetSelected(const wxString& sheetName) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_SHEET, sheetName));
}

bool qmPlotweaveComponentSelection::IsSheetContentSelected(const wxString& sheetName) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_CONTENT, sheetName));
}

bool qmPlotweaveComponentSelection::IsLevelSelected(const wxString& sheetName, int level) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_LEVEL, sheetName, wxEmptyString, level));
}

bool qmPlotweaveComponentSelection::IsTrackSelected(const wxString& sheetName, const wxString& trackName) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_TRACK, sheetName, trackName));
}

bool qmPlotweaveComponentSelection::IsSheetCardsSelected(const wxString& sheetName, const wxString& secondName) const
{
    if (secondName.empty())
        return IsKeySelected(ComponentSelectionKey(ComponentSelectionAnyCardsKind, sheetName));
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_CARDS, sheetName, secondName));
}

bool qmPlotweaveComponentSelection::IsTableSelected(const wxString& tableName) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_TABLE, wxEmptyString, tableName));
}

bool qmPlotweaveComponentSelection::IsColumnSelected(const wxString& sheetName, int level, int column) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_COLUMN, sheetName, wxEmptyString, level, column));
}

// All four values count: card 57 listed at level 1, column 3 is not found when asked for at column
// 4.
bool qmPlotweaveComponentSelection::IsCardSelected(const wxString& sheetName, int level, int column, int cardId) const
{
    return IsKeySelected(ComponentSelectionKey(qmCOMPONENT_CARD, sheetName, wxEmptyString, level, column, cardId));
}
