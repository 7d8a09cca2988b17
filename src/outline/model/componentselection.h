// Which parts of an outline project an operation covers: reports, printing, exports, the templates of the
// new-project wizard and the import from another project build a list of selectable parts (components), let
// the user tick them, and then ask the selection whether a part is selected.
//
// A test answers true when the all-selected flag is set; otherwise the selected flag of the first component of
// the test's kind whose names (and numbers) match decides, false when none matches. Names compare exactly.
// The tests go through an index built on first use after the list changed, so asking once per card stays
// linear. Set a component's kind, names and numbers before adding it; its selected flag may change at any time.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class qmPlotweaveDocument;

// Component kinds.
enum
{
    qmCOMPONENT_ALL = 0,
    qmCOMPONENT_SHEETS = 1,
    qmCOMPONENT_SHEET = 2,
    qmCOMPONENT_LEVELS = 3,
    qmCOMPONENT_LEVEL = 4,
    qmCOMPONENT_TRACKS = 5,
    qmCOMPONENT_TRACK = 6,
    qmCOMPONENT_CARDS = 7,
    qmCOMPONENT_DATA = 8,
    qmCOMPONENT_TABLE = 9,
    qmCOMPONENT_STYLESHEET = 10,
    qmCOMPONENT_PROJECT_NOTES = 11,
    qmCOMPONENT_APPEARANCE = 12,
    qmCOMPONENT_CONTENT = 13,
    qmCOMPONENT_COLUMN = 14,
    qmCOMPONENT_CARD = 15
};

class qmPlotweaveDocumentComponent : public wxObject
{
public:
    qmPlotweaveDocumentComponent(int kind = -1, const wxString& sheetName = wxEmptyString, int level = -1,
                                 int column = -1, int cardId = -1)
        : m_kind(kind), m_sheetName(sheetName), m_level(level), m_column(column), m_cardId(cardId)
    {
    }
    qmPlotweaveDocumentComponent(const qmPlotweaveDocumentComponent& component) : wxObject() { Copy(component); }
    qmPlotweaveDocumentComponent& operator=(const qmPlotweaveDocumentComponent& component)
    {
        Copy(component);
        return *this;
    }

    void Copy(const qmPlotweaveDocumentComponent& component);
    // Kind, level, column and card id to -1, selected off; the names stay.
    void Reset();

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    const wxString& GetSheetName() const { return m_sheetName; }
    void SetSheetName(const wxString& name) { m_sheetName = name; }
    // A track's name; for kind 7 the optional second name.
    const wxString& GetTrackName() const { return m_trackName; }
    void SetTrackName(const wxString& name) { m_trackName = name; }
    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    int GetColumn() const { return m_column; }
    void SetColumn(int column) { m_column = column; }
    int GetCardId() const { return m_cardId; }
    void SetCardId(int id) { m_cardId = id; }

private:
    int m_kind;
    wxString m_sheetName;
    wxString m_trackName;
    wxString m_tableName;
    int m_level;
    bool m_selected = false;
    int m_column;
    int m_cardId;
};

class qmPlotweaveComponentSelection
{
public:
    qmPlotweaveComponentSelection() = default;
    qmPlotweaveComponentSelection(const qmPlotweaveComponentSelection& selection) { Copy(selection); }
    qmPlotweaveComponentSelection& operator=(const qmPlotweaveComponentSelection& selection)
    {
        Copy(selection);
        return *this;
    }
    ~qmPlotweaveComponentSelection() { Clear(); }

    // Deletes every component, empties the texts and clears the all-selected flag.
    void Clear();
    void Copy(const qmPlotweaveComponentSelection& selection);

    // Ownership passes to the selection.
    void AddComponent(qmPlotweaveDocumentComponent* component);
    // A new selected sheet component.
    void AddSheetComponent(const wxString& sheetName);
    bool RemoveComponent(qmPlotweaveDocumentComponent* component, bool deleteComponent = true);
    // A selected component for every part of the document: per sheet the sheet, its levels, tracks, content,
    // columns and cards in reading order; then every table.
    void AddAllComponents(const qmPlotweaveDocument* document);

    bool GetAllSelected() const { return m_allSelected; }
    void SetAllSelected(bool all) { m_allSelected = all; }
    int CountSheetComponents() const;
    qmPlotweaveDocumentComponent* FindComponentOfKind(int kind) const;
    // Deselects every component naming another sheet (and, with a level, every level component of another
    // level); components without a sheet name stay as they are.
    void RestrictToSheet(const wxString& sheetName, int level);
    bool RemoveCardComponent(int cardId);
    bool RemoveColumnComponent(const wxString& sheetName, int level, int column);

    bool IsSheetsSelected() const;
    bool AreSheetsSelected() const { return IsSheetsSelected(); }
    bool IsDataSelected() const;
    bool IsStyleSheetSelected() const;
    bool IsProjectNotesSelected() const;
    bool IsAppearanceSelected() const;
    bool IsSheetSelected(const wxString& sheetName) const;
    bool IsSheetContentSelected(const wxString& sheetName) const;
    bool IsLevelSelected(const wxString& sheetName, int level) const;
    bool IsTrackSelected(const wxString& sheetName, const wxString& trackName) const;
    // An empty second name matches the sheet's cards component whatever its second name.
    bool IsSheetCardsSelected(const wxString& sheetName, const wxString& secondName) const;
    bool IsTableSelected(const wxString& tableName) const;
    bool IsColumnSelected(const wxString& sheetName, int level, int column) const;
    bool IsCardSelected(const wxString& sheetName, int level, int column, int cardId) const;

    const std::vector<qmPlotweaveDocumentComponent*>& GetComponents() const { return m_components; }
    // Texts the selection's users keep with it; copied and cleared with the components.
    wxArrayString& GetTexts() { return m_texts; }
    const wxArrayString& GetTexts() const { return m_texts; }

private:
    // The selected flag of the first component under the key; false when none.
    bool IsKeySelected(const wxString& key) const;
    void EnsureIndex() const;
    void IndexComponent(const qmPlotweaveDocumentComponent* component) const;
    qmPlotweaveDocumentComponent* AddSelected(int kind, const wxString& sheetName, int level = -1, int column = -1,
                                              int cardId = -1);

    std::vector<qmPlotweaveDocumentComponent*> m_components;
    wxArrayString m_texts;
    bool m_allSelected = false;
    mutable std::unordered_map<wxString, const qmPlotweaveDocumentComponent*> m_index;
    mutable bool m_indexValid = false;
};
