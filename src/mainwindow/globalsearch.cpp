/*
 * Runs one search text through a list of handlers and collects copies of their hits, numbered in
 * one sequence. Names tie the parts together: a category name leads the manager to the first
 * handler that claims it, and that handler to its own category object, where the enable flags
 * live. InitCategories has to run before flags can be set or read, and LoadOptions after it,
 * because InitCategories switches everything on again. The manager deletes its handlers and
 * results, so pointers to results are good only until the next Search or ClearResults.
 */
#include "mainwindow/globalsearch.h"

#include <wx/arrimpl.cpp>
#include <wx/config.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxGlobalSearchItem, wxObject);

WX_DEFINE_OBJARRAY(wxGlobalSearchCategoryArray);
WX_DEFINE_OBJARRAY(wxGlobalSearchItemArray);

bool wxGlobalSearchCategory::operator==(const wxGlobalSearchCategory& other) const
{
    // The subcategory names are compared in order, so two categories with the same names added in
    // a different order are unequal.
    if (m_name != other.m_name || m_enabled != other.m_enabled || m_subcategories != other.m_subcategories)
        return false;
    if (m_subcategoryFlags.GetCount() != other.m_subcategoryFlags.GetCount())
        return false;
    for (size_t i = 0; i < m_subcategoryFlags.GetCount(); ++i)
        if (m_subcategoryFlags[i] != other.m_subcategoryFlags[i])
            return false;
    return true;
}

void wxGlobalSearchCategory::AddSubcategory(const wxString& name, bool enabled)
{
    // Names and flags are parallel arrays: index i in one belongs to index i in the other, so each
    // change to one needs its match in the other. Duplicates are not refused, but lookups by name
    // reach only the first.
    m_subcategories.Add(name);
    m_subcategoryFlags.Add(enabled ? 1 : 0);
}

int wxGlobalSearchCategory::FindSubcategory(const wxString& name) const
{
    for (size_t i = 0; i < m_subcategories.GetCount(); ++i)
        if (m_subcategories[i] == name)
            return int(i);
    return -1;
}

bool wxGlobalSearchCategory::IsSubcategoryEnabled(const wxString& name) const
{
    const int index = FindSubcategory(name);
    // This is the subcategory's own flag; it can be true while the category itself is switched
    // off. An unknown name counts as disabled.
    return index >= 0 && m_subcategoryFlags[index] != 0;
}

bool wxGlobalSearchCategory::SetSubcategoryEnabled(const wxString& name, bool enabled)
{
    const int index = FindSubcategory(name);
    if (index < 0)
        return false;
    m_subcategoryFlags[index] = enabled ? 1 : 0;
    return true;
}

void wxGlobalSearchCategory::RemoveSubcategory(const wxString& name)
{
    const int index = FindSubcategory(name);
    if (index < 0)
        return;
    m_subcategories.RemoveAt(index);
    m_subcategoryFlags.RemoveAt(index);
}

void wxGlobalSearchCategory::ClearSubcategories()
{
    m_subcategories.Clear();
    m_subcategoryFlags.Clear();
}

void wxGlobalSearchHandler::InitCategories()
{
    // The names come from the handler's overrides, so this cannot run from the base constructor,
    // where they are still pure virtual. Until it has run there are no category objects, and the
    // flag setters and getters below return false. Running it again discards the user's choices,
    // so they must be saved first and loaded afterwards.
    m_categories.Clear();
    wxArrayString names;
    GetCategories(names);
    for (const wxString& name : names)
    {
        wxGlobalSearchCategory category(name, true);
        wxArrayString subcategories;
        GetSubcategories(name, subcategories);
        for (const wxString& subcategory : subcategories)
            category.AddSubcategory(subcategory, true);
        AddCategory(category);
    }
}

bool wxGlobalSearchHandler::SetCategoryEnabled(const wxString& category, bool enabled)
{
    wxGlobalSearchCategory* found = FindCategory(category);
    if (!found)
        return false;
    // Only the category's own flag changes. Carrying the change to its subcategories is left to
    // the caller, which also keeps loading simple: each stored flag is applied by itself.
    found->SetEnabled(enabled);
    return true;
}

bool wxGlobalSearchHandler::SetSubcategoryEnabled(const wxString& category, const wxString& subcategory, bool enabled)
{
    wxGlobalSearchCategory* found = FindCategory(category);
    return found && found->SetSubcategoryEnabled(subcategory, enabled);
}

bool wxGlobalSearchHandler::IsCategoryEnabled(const wxString& category) const
{
    const wxGlobalSearchCategory* found = FindCategory(category);
    return found && found->IsEnabled();
}

bool wxGlobalSearchHandler::IsSubcategoryEnabled(const wxString& category, const wxString& subcategory) const
{
    const wxGlobalSearchCategory* found = FindCategory(category);
    return found && found->IsSubcategoryEnabled(subcategory);
}

wxGlobalSearchCategory* wxGlobalSearchHandler::FindCategory(const wxString& name) const
{
    // The pointer leads into the handler's own array, so changes through it take effect at once.
    // InitCategories clears that array, so the pointer must not be kept across it.
    for (size_t i = 0; i < m_categories.GetCount(); ++i)
        if (m_categories[i].GetName() == name)
            return &m_categories[i];
    return nullptr;
}

void wxGlobalSearchHandler::AddCategory(const wxGlobalSearchCategory& category)
{
    m_categories.Add(category);
}

wxGlobalSearchManager::~wxGlobalSearchManager()
{
    ClearResults();
    ClearHandlers();
}

bool wxGlobalSearchManager::Search(const wxString& text, const wxArrayString& tags, int flags, wxWindow* window)
{
    // The old hits are deleted here, before the handlers run; whoever holds pointers to them must
    // let go before calling Search.
    ClearResults();
    int number = 1;
    for (wxObjectList::compatibility_iterator node = m_handlers.GetFirst(); node; node = node->GetNext())
    {
        wxGlobalSearchHandler* handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
        handler->SetWindow(window);
        // One working item per handler: a field a handler leaves alone keeps its value from the last hit.
        wxGlobalSearchItem* working = handler->CreateItem();
        working->SetSearchText(text);
        working->SetFlags(flags);
        if (handler->BeginSearch())
        {
            while (handler->FindNext(text, tags, flags, *working))
            {
                // The number runs on across handlers: three hits from the first and two from the
                // second are numbered 1 to 5. It is set before Clone so that the stored copy
                // carries it.
                working->SetNumber(number++);
                // Clone is virtual, so a handler whose CreateItem returns a derived item gets
                // copies of that type, provided the type overrides Clone.
                m_results.Append(working->Clone());
            }
        }
        delete working;
    }
    return true;
}

bool wxGlobalSearchManager::GoToItem(const wxGlobalSearchItem& item)
{
    // The item keeps no link to its handler, only the category name. If two handlers claim the
    // same category, the one added first is asked.
    wxGlobalSearchHandler* handler = FindHandlerForCategory(item.GetCategory());
    return handler && handler->GoToItem(item);
}

void wxGlobalSearchManager::AddHandler(wxGlobalSearchHandler* handler)
{
    // Null is ignored. A handler must be added only once, because ClearHandlers deletes every
    // entry in the list.
    if (handler)
        m_handlers.Append(handler);
}

wxGlobalSearchHandler* wxGlobalSearchManager::FindHandler(const wxString& name) const
{
    for (wxObjectList::compatibility_iterator node = m_handlers.GetFirst(); node; node = node->GetNext())
    {
        wxGlobalSearchHandler* handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
        if (handler->GetName() == name)
            return handler;
    }
    return nullptr;
}

wxGlobalSearchHandler* wxGlobalSearchManager::FindHandlerForCategory(const wxString& category) const
{
    for (wxObjectList::compatibility_iterator node = m_handlers.GetFirst(); node; node = node->GetNext())
    {
        wxGlobalSearchHandler* handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
        if (handler->HasCategory(category))
            return handler;
    }
    return nullptr;
}

bool wxGlobalSearchManager::SetCategoryEnabled(const wxString& category, bool enabled)
{
    wxGlobalSearchHandler* handler = FindHandlerForCategory(category);
    return handler && handler->SetCategoryEnabled(category, enabled);
}

bool wxGlobalSearchManager::SetSubcategoryEnabled(const wxString& category, const wxString& subcategory, bool enabled)
{
    wxGlobalSearchHandler* handler = FindHandlerForCategory(category);
    return handler && handler->SetSubcategoryEnabled(category, subcategory, enabled);
}

bool wxGlobalSearchManager::LoadOptions()
{
    if (!m_config)
        return false;
    const wxString oldPath = m_config->GetPath();
    m_config->SetPath(m_configGroup);
    // Options start from zero, so entries missing from the configuration mean off. The two tag
    // options are not stored and come out cleared.
    m_options = 0;
    bool flag = false;
    if (m_config->Read(wxT("MatchWholeWord"), &flag) && flag)
        m_options |= wxGLOBAL_SEARCH_WHOLE_WORD;
    flag = false;
    if (m_config->Read(wxT("MatchCase"), &flag) && flag)
        m_options |= wxGLOBAL_SEARCH_MATCH_CASE;
    for (wxObjectList::compatibility_iterator node = m_handlers.GetFirst(); node; node = node->GetNext())
    {
        wxGlobalSearchHandler* handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
        wxArrayString categories;
        handler->GetCategories(categories);
        for (const wxString& category : categories)
        {
            // An absent entry leaves the flag as it is.
            if (m_config->Read(wxGlobalSearchOptionEntryName(category), &flag))
                handler->SetCategoryEnabled(category, flag);
            wxArrayString subcategories;
            handler->GetSubcategories(category, subcategories);
            for (const wxString& subcategory : subcategories)
                if (m_config->Read(wxGlobalSearchOptionEntryName(category, subcategory), &flag))
                    handler->SetSubcategoryEnabled(category, subcategory, flag);
        }
    }
    m_config->SetPath(wxT(".."));
    return true;
}

bool wxGlobalSearchManager::SaveOptions()
{
    if (!m_config)
        return false;
    m_config->SetPath(m_configGroup);
    m_config->Write(wxT("MatchWholeWord"), (m_options & wxGLOBAL_SEARCH_WHOLE_WORD) != 0);
    m_config->Write(wxT("MatchCase"), (m_options & wxGLOBAL_SEARCH_MATCH_CASE) != 0);
    for (wxObjectList::compatibility_iterator node = m_handlers.GetFirst(); node; node = node->GetNext())
    {
        wxGlobalSearchHandler* handler = static_cast<wxGlobalSearchHandler*>(node->GetData());
        wxArrayString categories;
        handler->GetCategories(categories);
        for (const wxString& category : categories)
        {
            m_config->Write(wxGlobalSearchOptionEntryName(category), handler->IsCategoryEnabled(category));
            wxArrayString subcategories;
            handler->GetSubcategories(category, subcategories);
            for (const wxString& subcategory : subcategories)
                m_config->Write(wxGlobalSearchOptionEntryName(category, subcategory),
                                handler->IsSubcategoryEnabled(category, subcategory));
        }
    }
    // The group is a single relative level, so one step up returns to the starting path: from /App
    // into /App/GlobalSearchOptions and back to /App.
    m_config->SetPath(wxT(".."));
    return true;
}

void wxGlobalSearchManager::ClearHandlers()
{
    for (wxObjectList::compatibility_iterator node = m_handlers.GetFirst(); node; node = node->GetNext())
        delete static_cast<wxGlobalSearchHandler*>(node->GetData());
    // The list holds plain pointers and does not delete what they point to, so the objects go
    // first and the entries after them.
    m_handlers.Clear();
}

void wxGlobalSearchManager::ClearResults()
{
    for (wxObjectList::compatibility_iterator node = m_results.GetFirst(); node; node = node->GetNext())
        delete static_cast<wxGlobalSearchItem*>(node->GetData());
    m_results.Clear();
}

wxString wxGlobalSearchOptionEntryName(const wxString& category, const wxString& subcategory)
{
    wxString name = subcategory.empty() ? category : category + wxT("_") + subcategory;
    // Replacing after joining escapes both parts at once: category "Notes/Ideas" with subcategory
    // "Red" gives "Notes%2FIdeas_Red". Loading and saving must both use this function, or they
    // would miss each other's entries.
    name.Replace(wxT("/"), wxT("%2F"));
    return name;
}

bool wxGlobalSearchMatchTags(const wxArrayString& searchTags, const wxArrayString& objectTags, int flags)
{
    if (!(flags & wxGLOBAL_SEARCH_MATCH_TAGS))
        return true;
    size_t found = 0;
    // Counts search tags, not object tags, and compares case. A tag given twice counts twice, so
    // searching for "red, red" against an object tagged "red" finds 2 of 2.
    for (const wxString& tag : searchTags)
        if (objectTags.Index(tag, true) != wxNOT_FOUND)
            ++found;
    // With no search tags this is 0 of 0 and true, while the at-least-one rule below gives false.
    if (flags & wxGLOBAL_SEARCH_ALL_TAGS)
        return found == searchTags.GetCount();
    return found >= 1;
}
