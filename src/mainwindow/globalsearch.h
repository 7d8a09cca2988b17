// The global search framework: one manager runs a search over every searchable area of the program through
// its handlers, keeps a copy of each hit as a result item, and hands a chosen result back to the handler
// that made it. Handlers name the categories (and subcategories) they search; the manager keeps the match
// options and every category's enable flag, and stores them in the configuration.
//
// Contract: the framework knows nothing of the tools. A handler is an iterator: BeginSearch resets it,
// every FindNext fills the working item with the next hit. The manager owns its handlers (from AddHandler)
// and its result items (from Search until the next Search). Everything runs on the user-interface thread.
#pragma once

#include "controls/tagtypes.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dynarray.h>
#include <wx/icon.h>
#include <wx/list.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxConfigBase;
class wxWindow;

enum
{
    wxGLOBAL_SEARCH_MATCH_CASE = 1,
    wxGLOBAL_SEARCH_WHOLE_WORD = 2,
    wxGLOBAL_SEARCH_MATCH_TAGS = 4,
    wxGLOBAL_SEARCH_ALL_TAGS = 8
};

// One result of a search. The location is the handler's own text; only the handler that made the item
// reads it back.
class wxGlobalSearchItem : public wxObject
{
public:
    wxGlobalSearchItem() = default;
    wxGlobalSearchItem(const wxGlobalSearchItem& other) = default;
    wxGlobalSearchItem& operator=(const wxGlobalSearchItem& other) = default;

    virtual wxGlobalSearchItem* Clone() const { return new wxGlobalSearchItem(*this); }

    void SetLocation(const wxString& location) { m_location = location; }
    const wxString& GetLocation() const { return m_location; }
    void SetContext(const wxString& context) { m_context = context; }
    const wxString& GetContext() const { return m_context; }
    void SetCategory(const wxString& category) { m_category = category; }
    const wxString& GetCategory() const { return m_category; }
    void SetSubcategory(const wxString& subcategory) { m_subcategory = subcategory; }
    const wxString& GetSubcategory() const { return m_subcategory; }
    void SetSearchText(const wxString& text) { m_searchText = text; }
    const wxString& GetSearchText() const { return m_searchText; }
    void SetDate(const wxDateTime& date) { m_date = date; }
    const wxDateTime& GetDate() const { return m_date; }
    void SetUserValue(int value) { m_userValue = value; }
    int GetUserValue() const { return m_userValue; }
    void SetRow(int row) { m_row = row; }
    int GetRow() const { return m_row; }
    void SetFlags(int flags) { m_flags = flags; }
    int GetFlags() const { return m_flags; }
    void SetNumber(int number) { m_number = number; }
    int GetNumber() const { return m_number; }

private:
    wxString m_location;
    wxString m_context;
    wxString m_category;
    wxString m_subcategory;
    wxString m_searchText;
    wxDateTime m_date;
    int m_userValue = 0;
    int m_row = -1;
    int m_flags = 0;
    int m_number = 0;

    wxDECLARE_DYNAMIC_CLASS(wxGlobalSearchItem);
};

// One category of a handler with its subcategories; everything enabled unless told otherwise.
class wxGlobalSearchCategory : public wxObject
{
public:
    explicit wxGlobalSearchCategory(const wxString& name = wxString(), bool enabled = true)
        : m_name(name), m_enabled(enabled)
    {
    }
    wxGlobalSearchCategory(const wxGlobalSearchCategory& other) = default;
    wxGlobalSearchCategory& operator=(const wxGlobalSearchCategory& other) = default;
    bool operator==(const wxGlobalSearchCategory& other) const;
    bool operator!=(const wxGlobalSearchCategory& other) const { return !(*this == other); }

    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetName() const { return m_name; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    void AddSubcategory(const wxString& name, bool enabled = true);
    // Exact, case-sensitive comparison; -1 when absent.
    int FindSubcategory(const wxString& name) const;
    bool IsSubcategoryEnabled(const wxString& name) const;
    // False when the name is absent.
    bool SetSubcategoryEnabled(const wxString& name, bool enabled);
    void RemoveSubcategory(const wxString& name);
    void ClearSubcategories();
    const wxArrayString& GetSubcategories() const { return m_subcategories; }
    const wxArrayInt& GetSubcategoryFlags() const { return m_subcategoryFlags; }

private:
    wxString m_name;
    bool m_enabled;
    wxArrayString m_subcategories;
    wxArrayInt m_subcategoryFlags;
};

// Owning arrays: copies copy every element, removal and destruction delete them.
WX_DECLARE_OBJARRAY(wxGlobalSearchCategory, wxGlobalSearchCategoryArray);
WX_DECLARE_OBJARRAY(wxGlobalSearchItem, wxGlobalSearchItemArray);

// One searchable area. Implementations keep their own search position between FindNext calls, search only
// enabled categories and subcategories, and honour match case and whole word.
class wxGlobalSearchHandler : public wxObject
{
public:
    explicit wxGlobalSearchHandler(const wxString& name = wxString()) : m_name(name) {}
    ~wxGlobalSearchHandler() override = default;

    virtual bool HasCategory(const wxString& category) const = 0;
    virtual bool GetCategories(wxArrayString& names) const = 0;
    virtual bool GetSubcategories(const wxString& category, wxArrayString& names) const = 0;
    // Rebuilds every category object, all enabled; implementations call the base.
    virtual void InitCategories();
    virtual bool BeginSearch() = 0;
    virtual bool FindNext(const wxString& text, const wxArrayString& tags, int flags, wxGlobalSearchItem& item) = 0;
    virtual bool GoToItem(const wxGlobalSearchItem& item) = 0;
    virtual bool SetCategoryEnabled(const wxString& category, bool enabled);
    virtual bool SetSubcategoryEnabled(const wxString& category, const wxString& subcategory, bool enabled);
    virtual bool IsCategoryEnabled(const wxString& category) const;
    virtual bool IsSubcategoryEnabled(const wxString& category, const wxString& subcategory) const;
    // The caller owns the item.
    virtual wxGlobalSearchItem* CreateItem() const { return new wxGlobalSearchItem; }
    virtual bool HasSubcategoryIcon(const wxString& category, const wxString& subcategory) const { return false; }
    virtual bool HasCategoryIcon(const wxString& category) const { return false; }
    virtual wxIcon GetSubcategoryIcon(const wxString& category, const wxString& subcategory) const { return wxIcon(); }
    virtual wxIcon GetCategoryIcon(const wxString& category) const { return wxIcon(); }
    virtual wxIcon GetSizedSubcategoryIcon(const wxString& category, const wxString& subcategory, int size) const
    {
        return GetSubcategoryIcon(category, subcategory);
    }
    virtual wxIcon GetSizedCategoryIcon(const wxString& category, int size) const { return GetCategoryIcon(category); }

    // Exact, case-sensitive comparison, first match; null when absent.
    wxGlobalSearchCategory* FindCategory(const wxString& name) const;
    // Appends a copy.
    void AddCategory(const wxGlobalSearchCategory& category);
    const wxGlobalSearchCategoryArray& GetCategoryObjects() const { return m_categories; }

    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetName() const { return m_name; }
    // Not owned: the window that runs the search.
    void SetWindow(wxWindow* window) { m_window = window; }
    wxWindow* GetWindow() const { return m_window; }

private:
    wxString m_name;
    wxGlobalSearchCategoryArray m_categories;
    wxWindow* m_window = nullptr;
};

// Runs searches over its handlers and keeps the options. The configuration is not owned.
class wxGlobalSearchManager : public wxObject
{
public:
    wxGlobalSearchManager() = default;
    ~wxGlobalSearchManager() override;
    wxGlobalSearchManager(const wxGlobalSearchManager&) = delete;
    wxGlobalSearchManager& operator=(const wxGlobalSearchManager&) = delete;

    // The tag types offered for a search, or null when tags are not used.
    virtual wxTagTypeList* GetTagTypes() const { return nullptr; }
    virtual bool UsesTags() const { return false; }
    // Replaces the results with the hits of every handler in order, numbered from 1; true also when
    // there are no handlers.
    virtual bool Search(const wxString& text, const wxArrayString& tags, int flags, wxWindow* window);
    // Shows a result through the handler of its category; false when no handler claims it.
    virtual bool GoToItem(const wxGlobalSearchItem& item);

    // Takes ownership.
    void AddHandler(wxGlobalSearchHandler* handler);
    wxGlobalSearchHandler* FindHandler(const wxString& name) const;
    wxGlobalSearchHandler* FindHandlerForCategory(const wxString& category) const;
    bool SetCategoryEnabled(const wxString& category, bool enabled);
    bool SetSubcategoryEnabled(const wxString& category, const wxString& subcategory, bool enabled);

    // Read and write match case, whole word and every category's flag in the config group; false,
    // touching nothing, without a config.
    bool LoadOptions();
    bool SaveOptions();

    void ClearHandlers();
    void ClearResults();
    const wxList& GetHandlers() const { return m_handlers; }
    const wxList& GetResults() const { return m_results; }
    size_t GetResultCount() const { return m_results.GetCount(); }
    void SetOptions(int options) { m_options = options; }
    int GetOptions() const { return m_options; }
    void SetConfig(wxConfigBase* config) { m_config = config; }
    wxConfigBase* GetConfig() const { return m_config; }
    const wxString& GetConfigGroup() const { return m_configGroup; }

private:
    wxList m_handlers;
    wxList m_results;
    int m_options = 0;
    wxConfigBase* m_config = nullptr;
    wxString m_configGroup = wxT("GlobalSearchOptions");
};

// The config entry name for a category, or for one of its subcategories (category "_" subcategory). A "/"
// in a name would open a config subgroup, so it is escaped; names without one are used as they stand.
wxString wxGlobalSearchOptionEntryName(const wxString& category, const wxString& subcategory = wxString());

// True without wxGLOBAL_SEARCH_MATCH_TAGS; otherwise whether all (wxGLOBAL_SEARCH_ALL_TAGS) or at least one
// of the search tags occur among the object's tags.
bool wxGlobalSearchMatchTags(const wxArrayString& searchTags, const wxArrayString& objectTags, int flags);
