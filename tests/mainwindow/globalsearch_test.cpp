/*
 * Checks the search core from single items up to the manager, using a fake handler that serves
 * fixed strings. A search runs from the manager's Search to BeginSearch and repeated FindNext
 * calls, and the hits end up in the manager's result list; GoToItem takes a hit back to the
 * handler that owns its category. A handler's enabled flags come into being in InitCategories, so
 * the option tests run it before they load or save. The last tests cover the static helpers for
 * matching, context, locations and text selection, the final one with a real text control.
 */
#include "mainwindow/globalsearch.h"
#include "mainwindow/searchhandler.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <clocale>
#include <string>
#include <vector>

namespace
{
// A handler over fixed texts: each text of an enabled category gives one hit per call.
class GlobalSearchFakeHandler : public qmSearchHandler
{
public:
    // With begins false, BeginSearch refuses and the manager is expected to pass over this
    // handler. A handler given hits also needs at least one category, because FindNext reads
    // m_categories[0].
    GlobalSearchFakeHandler(const wxString& name, const wxArrayString& categories, std::vector<wxString> hits,
                            bool begins = true)
        : qmSearchHandler(name), m_categories(categories), m_hits(std::move(hits)), m_begins(begins)
    {
    }

    // Appends to names without clearing it, so the caller has to pass an empty array to get just
    // these names.
    bool GetCategories(wxArrayString& names) const override
    {
        for (const wxString& name : m_categories)
            names.Add(name);
        return true;
    }
    // Both subcategories exist under each category the handler knows. An unknown category returns
    // false and leaves names untouched.
    bool GetSubcategories(const wxString& category, wxArrayString& names) const override
    {
        if (!HasCategory(category))
            return false;
        names.Add(wxT("Title"));
        names.Add(wxT("Text"));
        return true;
    }
    // Rewinding here lets the same handler give its full list again when the manager searches a
    // second time.
    bool BeginSearch() override
    {
        m_next = 0;
        return m_begins;
    }
    // The search text and the flags are ignored, so the hits depend on m_next alone. The tags are
    // recorded before the end check, so even a handler without hits shows what it was passed.
    bool FindNext(const wxString&, const wxArrayString& tags, int, wxGlobalSearchItem& item) override
    {
        m_seenTags = tags;
        if (m_next >= m_hits.size())
            return false;
        // Hits carry the first category even when the handler has several.
        item.SetCategory(m_categories[0]);
        // Only the first hit sets a context: the working item keeps it for the later hits.
        if (m_next == 0)
            item.SetContext(wxT("first context"));
        // The increment has to come after the test for the first hit above, or no hit would set
        // the context.
        item.SetLocation(m_hits[m_next++]);
        return true;
    }
    // Keeps the location so that a test can tell which handler was asked, and for which hit.
    bool GoToItem(const wxGlobalSearchItem& item) override
    {
        m_shown = item.GetLocation();
        return true;
    }

    wxArrayString m_categories;
    std::vector<wxString> m_hits;
    bool m_begins;
    size_t m_next = 0;
    wxArrayString m_seenTags;
    wxString m_shown;
};

wxArrayString GlobalSearchTestNames(std::initializer_list<const wchar_t*> names)
{
    wxArrayString result;
    for (const wchar_t* name : names)
        result.Add(name);
    return result;
}

// The pointers are borrowed from the manager's own list, so they are good only until the next
// Search or ClearResults.
std::vector<const wxGlobalSearchItem*> GlobalSearchTestResults(const wxGlobalSearchManager& manager)
{
    std::vector<const wxGlobalSearchItem*> items;
    for (auto node = manager.GetResults().GetFirst(); node; node = node->GetNext())
        items.push_back(static_cast<const wxGlobalSearchItem*>(node->GetData()));
    return items;
}
} // namespace

TEST(GlobalSearchItem, CopyAndCloneKeepEveryField)
{
    wxGlobalSearchItem item;
    // A new item has row -1 and an invalid date, so "not set" can be told apart from row 0 and
    // from a real day.
    EXPECT_EQ(-1, item.GetRow());
    EXPECT_FALSE(item.GetDate().IsValid());
    item.SetLocation(wxT("loc"));
    item.SetContext(wxT("ctx"));
    item.SetCategory(wxT("cat"));
    item.SetSubcategory(wxT("sub"));
    item.SetSearchText(wxT("find"));
    item.SetDate(wxDateTime(1, wxDateTime::Feb, 2020));
    item.SetUserValue(7);
    item.SetRow(3);
    item.SetFlags(wxGLOBAL_SEARCH_MATCH_CASE);
    item.SetNumber(12);
    // Clone returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<wxGlobalSearchItem> clone(item.Clone());
    for (const wxGlobalSearchItem* copy : {clone.get()})
    {
        EXPECT_EQ(wxT("loc"), copy->GetLocation());
        EXPECT_EQ(wxT("ctx"), copy->GetContext());
        EXPECT_EQ(wxT("cat"), copy->GetCategory());
        EXPECT_EQ(wxT("sub"), copy->GetSubcategory());
        EXPECT_EQ(wxT("find"), copy->GetSearchText());
        // IsSameDate compares the calendar day and ignores the time of day.
        EXPECT_TRUE(copy->GetDate().IsSameDate(wxDateTime(1, wxDateTime::Feb, 2020)));
        EXPECT_EQ(7, copy->GetUserValue());
        EXPECT_EQ(3, copy->GetRow());
        EXPECT_EQ(wxGLOBAL_SEARCH_MATCH_CASE, copy->GetFlags());
        EXPECT_EQ(12, copy->GetNumber());
    }
}

TEST(GlobalSearchCategory, SubcategoriesAndEquality)
{
    wxGlobalSearchCategory category(wxT("Cards"));
    EXPECT_TRUE(category.IsEnabled());
    category.AddSubcategory(wxT("Title"));
    category.AddSubcategory(wxT("Text"), false);
    // The index follows the order of adding: Title is 0 and Text is 1. The lookup is
    // case-sensitive, so "text" is not found.
    EXPECT_EQ(1, category.FindSubcategory(wxT("Text")));
    EXPECT_EQ(-1, category.FindSubcategory(wxT("text")));
    EXPECT_TRUE(category.IsSubcategoryEnabled(wxT("Title")));
    EXPECT_FALSE(category.IsSubcategoryEnabled(wxT("Text")));
    // An unknown subcategory reads as disabled; it is not an error.
    EXPECT_FALSE(category.IsSubcategoryEnabled(wxT("Absent")));

    wxGlobalSearchCategory copy(category);
    EXPECT_TRUE(copy == category);
    // The names still agree, so the comparison must include the flags. It also shows that the copy
    // has flags of its own: shared ones would have changed in both objects and left them equal.
    copy.SetSubcategoryEnabled(wxT("Text"), true);
    EXPECT_FALSE(copy == category);

    // Names and flags are parallel arrays and must shrink together. Text moves from index 1 to 0;
    // had Title's flag stayed behind, Text would now read as enabled.
    category.RemoveSubcategory(wxT("Title"));
    EXPECT_EQ(0, category.FindSubcategory(wxT("Text")));
    EXPECT_FALSE(category.IsSubcategoryEnabled(wxT("Text")));
    category.ClearSubcategories();
    EXPECT_TRUE(category.GetSubcategories().IsEmpty());
    EXPECT_TRUE(category.GetSubcategoryFlags().IsEmpty());
}

TEST(GlobalSearchHandler, FlagsExistOnlyAfterInitCategories)
{
    GlobalSearchFakeHandler handler(wxT("Fake"), GlobalSearchTestNames({L"Cards", L"Notes"}), {});
    // The handler already lists "Cards", but there is no category object to hold a flag yet, so
    // the answer is false.
    EXPECT_FALSE(handler.IsCategoryEnabled(wxT("Cards")));
    handler.InitCategories();
    EXPECT_TRUE(handler.IsCategoryEnabled(wxT("Notes")));
    EXPECT_TRUE(handler.IsSubcategoryEnabled(wxT("Notes"), wxT("Text")));
    EXPECT_TRUE(handler.SetSubcategoryEnabled(wxT("Notes"), wxT("Text"), false));
    EXPECT_TRUE(handler.SetCategoryEnabled(wxT("Cards"), false));
    // The setters return whether the name was found, so an unknown category or subcategory gives
    // false and adds nothing.
    EXPECT_FALSE(handler.SetCategoryEnabled(wxT("Other"), false));
    EXPECT_FALSE(handler.SetSubcategoryEnabled(wxT("Notes"), wxT("Other"), false));
    EXPECT_FALSE(handler.IsSubcategoryEnabled(wxT("Notes"), wxT("Text")));
    EXPECT_FALSE(handler.GetSizedCategoryIcon(wxT("Cards"), 16).IsOk());

    // Running it again rebuilds the category objects: the two flags switched off above are on
    // again, and there are 2 objects, not 4.
    handler.InitCategories();
    EXPECT_TRUE(handler.IsCategoryEnabled(wxT("Cards")));
    EXPECT_TRUE(handler.IsSubcategoryEnabled(wxT("Notes"), wxT("Text")));
    EXPECT_EQ(2u, handler.GetCategoryObjects().GetCount());
}

TEST(GlobalSearchManager, SearchWithoutHandlersIsTrueAndEmpty)
{
    wxGlobalSearchManager manager;
    // Having nothing to search counts as success with zero results, not as failure.
    EXPECT_TRUE(manager.Search(wxT("x"), wxArrayString(), 0, nullptr));
    EXPECT_EQ(0u, manager.GetResultCount());
    EXPECT_EQ(nullptr, manager.GetTagTypes());
    EXPECT_FALSE(manager.UsesTags());
}

TEST(GlobalSearchManager, NumbersHitsAcrossHandlersAndShowsThemThroughTheirHandler)
{
    wxGlobalSearchManager manager;
    auto* first = new GlobalSearchFakeHandler(wxT("A"), GlobalSearchTestNames({L"Alpha"}), {wxT("a1"), wxT("a2")});
    // This handler has a hit ready but its BeginSearch returns false, so "s1" must not turn up
    // among the results.
    auto* skipped = new GlobalSearchFakeHandler(wxT("S"), GlobalSearchTestNames({L"Skip"}), {wxT("s1")}, false);
    auto* second = new GlobalSearchFakeHandler(wxT("B"), GlobalSearchTestNames({L"Beta"}), {wxT("b1"), wxT("b2")});
    manager.AddHandler(first);
    manager.AddHandler(skipped);
    manager.AddHandler(second);
    EXPECT_EQ(second, manager.FindHandler(wxT("B")));
    // Category lookup is case-sensitive: "Alpha" finds the handler, "alpha" gives null.
    EXPECT_EQ(first, manager.FindHandlerForCategory(wxT("Alpha")));
    EXPECT_EQ(nullptr, manager.FindHandlerForCategory(wxT("alpha")));

    const wxArrayString tags = GlobalSearchTestNames({L"t"});
    const int flags = wxGLOBAL_SEARCH_WHOLE_WORD;
    ASSERT_TRUE(manager.Search(wxT("needle"), tags, flags, nullptr));
    const auto results = GlobalSearchTestResults(manager);
    // Two hits from A and two from B, in the order the handlers were added.
    ASSERT_EQ(4u, results.size());
    const wxString locations[] = {wxT("a1"), wxT("a2"), wxT("b1"), wxT("b2")};
    for (size_t i = 0; i < results.size(); ++i)
    {
        // Numbers start at 1 and run on from one handler to the next: b1, at index 2, has number
        // 3.
        EXPECT_EQ(int(i) + 1, results[i]->GetNumber());
        EXPECT_EQ(locations[i], results[i]->GetLocation());
        EXPECT_EQ(wxT("needle"), results[i]->GetSearchText());
        EXPECT_EQ(flags, results[i]->GetFlags());
        // The handler sets a context on its first hit only. For a2 and b2 it comes from the
        // working item, which is not reset between calls of FindNext.
        EXPECT_EQ(wxT("first context"), results[i]->GetContext());
    }
    EXPECT_EQ(tags, second->m_seenTags);

    // Index 2 is b1 with category "Beta", which leads to the second handler.
    EXPECT_TRUE(manager.GoToItem(*results[2]));
    EXPECT_EQ(wxT("b1"), second->m_shown);
    wxGlobalSearchItem orphan;
    orphan.SetCategory(wxT("Nobody"));
    EXPECT_FALSE(manager.GoToItem(orphan));

    // A second search replaces the results.
    ASSERT_TRUE(manager.Search(wxT("needle"), tags, flags, nullptr));
    // The count is 4 and not 8, so the old results were dropped, and both handlers had been
    // rewound by BeginSearch.
    EXPECT_EQ(4u, manager.GetResultCount());
    manager.ClearResults();
    EXPECT_EQ(0u, manager.GetResultCount());
    manager.ClearHandlers();
    EXPECT_EQ(nullptr, manager.FindHandler(wxT("A")));
}

TEST(GlobalSearchManager, OptionsRoundTripThroughTheConfig)
{
    qmTempDir dir;
    const wxString path = dir.File(wxT("options.ini"));
    // The flags must exist before options are saved or loaded, so the categories are initialised
    // here. One name holds a space and the other a "/", the separator in config paths.
    auto makeManager = [](wxGlobalSearchManager& manager) {
        auto* handler = new GlobalSearchFakeHandler(wxT("Plotweave"),
                                                    GlobalSearchTestNames({L"Plotweave Cards", L"Schema/One"}), {});
        handler->InitCategories();
        manager.AddHandler(handler);
        return handler;
    };

    // Without a config, loading and saving both report failure and leave options and flags as they
    // were.
    wxGlobalSearchManager noConfig;
    GlobalSearchFakeHandler* untouched = makeManager(noConfig);
    noConfig.SetOptions(wxGLOBAL_SEARCH_MATCH_CASE);
    EXPECT_FALSE(noConfig.LoadOptions());
    EXPECT_FALSE(noConfig.SaveOptions());
    EXPECT_EQ(wxGLOBAL_SEARCH_MATCH_CASE, noConfig.GetOptions());
    EXPECT_TRUE(untouched->IsCategoryEnabled(wxT("Plotweave Cards")));

    {
        // Declared before the manager that points to it, so it is destroyed after it. The block
        // ends before the same file is opened again below.
        wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        wxGlobalSearchManager manager;
        manager.SetConfig(&config);
        GlobalSearchFakeHandler* handler = makeManager(manager);
        manager.SetOptions(wxGLOBAL_SEARCH_MATCH_CASE | wxGLOBAL_SEARCH_WHOLE_WORD);
        handler->SetSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Title"), false);
        handler->SetCategoryEnabled(wxT("Schema/One"), false);
        ASSERT_TRUE(manager.SaveOptions());
        // Saving must put the config's current path back, since other users of the same config may
        // rely on it.
        EXPECT_EQ(wxString(), config.GetPath());
        // A "/" in a name stays inside one entry instead of opening a subgroup.
        EXPECT_TRUE(config.HasEntry(wxT("GlobalSearchOptions/Schema%2FOne")));
        EXPECT_FALSE(config.HasGroup(wxT("GlobalSearchOptions/Schema")));
        // A subcategory's entry name is the category and the subcategory joined by an underscore.
        EXPECT_TRUE(config.HasEntry(wxT("GlobalSearchOptions/Plotweave Cards_Title")));
        // Writes the entries to disk, where the second config finds them.
        config.Flush();
    }

    // A new config, manager and handler, so that the values checked below can have come only from
    // the file.
    wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    wxGlobalSearchManager manager;
    manager.SetConfig(&config);
    GlobalSearchFakeHandler* handler = makeManager(manager);
    ASSERT_TRUE(manager.LoadOptions());
    EXPECT_EQ(wxGLOBAL_SEARCH_MATCH_CASE | wxGLOBAL_SEARCH_WHOLE_WORD, manager.GetOptions());
    EXPECT_FALSE(handler->IsSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Title")));
    EXPECT_TRUE(handler->IsSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Text")));
    EXPECT_FALSE(handler->IsCategoryEnabled(wxT("Schema/One")));
    EXPECT_TRUE(handler->IsCategoryEnabled(wxT("Plotweave Cards")));
    EXPECT_EQ(wxString(), config.GetPath());

    // An absent "MatchCase" clears match case; absent category entries leave their flags alone.
    config.DeleteEntry(wxT("GlobalSearchOptions/MatchCase"));
    config.DeleteEntry(wxT("GlobalSearchOptions/Schema%2FOne"));
    ASSERT_TRUE(manager.LoadOptions());
    EXPECT_EQ(wxGLOBAL_SEARCH_WHOLE_WORD, manager.GetOptions());
    // The flag was cleared by the first load and the second one has no entry to change it. A
    // missing entry therefore does not mean "enabled".
    EXPECT_FALSE(handler->IsCategoryEnabled(wxT("Schema/One")));
}

TEST(GlobalSearchManager, SubcategoryEntryDisablesOnlyThatSubcategory)
{
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // This is the sole entry, so the other flags must keep the enabled state that InitCategories
    // gives them.
    config.Write(wxT("GlobalSearchOptions/Plotweave Cards_Title"), false);
    wxGlobalSearchManager manager;
    manager.SetConfig(&config);
    auto* handler = new GlobalSearchFakeHandler(wxT("P"), GlobalSearchTestNames({L"Plotweave Cards", L"Notes"}), {});
    manager.AddHandler(handler);
    // Here the categories are initialised after the handler is added; what matters is that this
    // happens before LoadOptions.
    handler->InitCategories();
    ASSERT_TRUE(manager.LoadOptions());
    EXPECT_FALSE(manager.SetSubcategoryEnabled(wxT("Nobody"), wxT("Title"), true));
    EXPECT_FALSE(handler->IsSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Title")));
    EXPECT_TRUE(handler->IsSubcategoryEnabled(wxT("Plotweave Cards"), wxT("Text")));
    EXPECT_TRUE(handler->IsSubcategoryEnabled(wxT("Notes"), wxT("Title")));
    // Switching off one subcategory leaves the category itself on.
    EXPECT_TRUE(handler->IsCategoryEnabled(wxT("Plotweave Cards")));
}

TEST(GlobalSearchMatchTags, AnyOrAllOfTheSearchTags)
{
    const wxArrayString search = GlobalSearchTestNames({L"a", L"b"});
    const wxArrayString object = GlobalSearchTestNames({L"b"});
    // One shared tag is enough: "b" is in both lists.
    EXPECT_TRUE(wxGlobalSearchMatchTags(search, object, wxGLOBAL_SEARCH_MATCH_TAGS));
    // With the all-tags flag the object would need "a" as well.
    EXPECT_FALSE(wxGlobalSearchMatchTags(search, object, wxGLOBAL_SEARCH_MATCH_TAGS | wxGLOBAL_SEARCH_ALL_TAGS));
    // Without the match-tags flag no tags are compared, so an object with no tags passes and the
    // all-tags flag has no effect.
    EXPECT_TRUE(wxGlobalSearchMatchTags(search, wxArrayString(), wxGLOBAL_SEARCH_ALL_TAGS));
    EXPECT_FALSE(wxGlobalSearchMatchTags(search, GlobalSearchTestNames({L"B"}), wxGLOBAL_SEARCH_MATCH_TAGS));
}

TEST(SearchHandlerConventions, FindFromAndContext)
{
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    // Case folding beyond ASCII depends on LC_CTYPE; the case with "Ä" and "ä" needs a UTF-8
    // locale.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    struct Case
    {
        const wchar_t* text;
        const wchar_t* search;
        int flags;
        // Start positions in characters, not bytes, in the order they are found.
        std::vector<int> hits;
    };
    // In "aaa" the matches of "aa" overlap, at 0 and 1. In "cathedral cat" the whole-word search
    // rejects position 0, where "cat" runs on into a longer word, and accepts 10.
    const Case cases[] = {
        {L"dog and Dog", L"dog", 0, {0, 8}},
        {L"dog and Dog", L"dog", wxGLOBAL_SEARCH_MATCH_CASE, {0}},
        {L"aaa", L"aa", 0, {0, 1}},
        {L"cathedral cat", L"cat", wxGLOBAL_SEARCH_WHOLE_WORD, {10}},
        {L"Ängste ängste", L"äng", 0, {0, 7}},
        {L"", L"x", 0, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> hits;
        // Going on from pos + 1, not from the end of the match, is what finds overlapping matches.
        // A result of -1 ends the loop.
        for (int pos = qmSearchHandler::FindFrom(c.search, c.flags, c.text, 0); pos >= 0;
             pos = qmSearchHandler::FindFrom(c.search, c.flags, c.text, pos + 1))
            hits.push_back(pos);
        EXPECT_EQ(c.hits, hits) << wxString(c.text) << " / " << wxString(c.search);
    }
    // A start equal to the text's length is allowed and finds nothing.
    EXPECT_EQ(-1, qmSearchHandler::FindFrom(wxT("a"), 0, wxT("abc"), 3));

    // Position 14 is the "l" of "line". The context begins after the full stop before it, and the
    // line break turns into a space.
    EXPECT_EQ(wxT("Second line third"), qmSearchHandler::MakeContext(wxT("First. Second line\nthird"), 14));
    // Leading blanks are dropped, and the context runs on past the end of the first sentence.
    EXPECT_EQ(wxT("Why? Because"), qmSearchHandler::MakeContext(wxT("  Why? Because"), 0));
    EXPECT_EQ(wxT("Because"), qmSearchHandler::MakeContext(wxT("Why?  Because"), 6));
    // With no sentence end to start from, the context is cut to 50 of the 80 characters.
    const wxString longSentence(wxT('x'), 80);
    EXPECT_EQ(50u, qmSearchHandler::MakeContext(longSentence, 70).length());
    // The locale belongs to the whole process, so later tests would inherit the change.
    std::setlocale(LC_CTYPE, previous.c_str());
}

TEST(SearchHandlerConventions, LocationsKeepTheirFields)
{
    struct Case
    {
        std::vector<const wchar_t*> fields;
    };
    // The awkward fields are a "|" inside a path, which is also the separator, a backslash right
    // before a separator, an empty field at the end, and a lone empty field that must come back as
    // one field and not as none.
    const Case cases[] = {
        {{L"/home/w/book.qmo", L"Description", L"12", L"0", L"0", L""}},
        {{L"/tmp/a|b.qmo", L"Annotation", L"3", L"1", L"2", L"Text"}},
        {{L"C:\\x\\", L"", L"-1"}},
        {{L""}},
    };
    for (const Case& c : cases)
    {
        wxArrayString fields;
        for (const wchar_t* field : c.fields)
            fields.Add(field);
        EXPECT_EQ(fields, qmSearchHandler::ParseItemLocation(qmSearchHandler::MakeItemLocation(fields)));
    }
    EXPECT_EQ(wxT("p|Tags|4|0|0|"), qmSearchHandler::MakeItemLocation(
                                          GlobalSearchTestNames({L"p", L"Tags", L"4", L"0", L"0", L""})));
    // Two separators make three fields; the empty ones at the end are kept.
    EXPECT_EQ(GlobalSearchTestNames({L"a", L"", L""}), qmSearchHandler::ParseItemLocation(wxT("a||")));
}

TEST(SearchHandlerConventions, SelectTextOccurrenceSelectsTheCountedMatch)
{
    wxFrame frame(nullptr, wxID_ANY, wxT("search"));
    // Ignoring case, "cat" starts at 0, 4, 14 and 18; as a whole word at 0, 14 and 18; as a whole
    // word with exact case at 14 alone.
    wxTextCtrl* text = new wxTextCtrl(&frame, wxID_ANY, wxT("Cat cathedral cat CAT"), wxDefaultPosition,
                                      wxDefaultSize, wxTE_MULTILINE);
    long from = 0, to = 0;
    // Occurrences count from 0, so index 2 is the match at 14. The selection's end, 17, is
    // exclusive.
    EXPECT_TRUE(qmSearchHandler::SelectTextOccurrence(text, wxT("cat"), 2, false, false));
    text->GetSelection(&from, &to);
    EXPECT_EQ(14, from);
    EXPECT_EQ(17, to);
    EXPECT_TRUE(qmSearchHandler::SelectTextOccurrence(text, wxT("cat"), 1, false, true));
    text->GetSelection(&from, &to);
    EXPECT_EQ(14, from);
    EXPECT_TRUE(qmSearchHandler::SelectTextOccurrence(text, wxT("cat"), 0, true, true));
    text->GetSelection(&from, &to);
    EXPECT_EQ(14, from);
    // There are three whole-word matches, so index 3 is past the last one and the call fails.
    EXPECT_FALSE(qmSearchHandler::SelectTextOccurrence(text, wxT("cat"), 3, false, true));
}
