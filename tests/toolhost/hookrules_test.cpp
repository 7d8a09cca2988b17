// The rule for hooks with many installers, checked once for every kind of hook that the tools add to: two
// tools add their hooks, the first that answers wins, a call the first does not answer reaches the second,
// and removing one leaves the other.
#include "toolhost/booksearchhooks.h"
#include "toolhost/findoutlinehooks.h"
#include "toolhost/toolhooks.h"
#include "toolhost/writingaidhooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace
{
// Stand-ins for the windows and main windows a tool owns: only their addresses are compared.
int g_hookRuleTargets[4];
wxWindow* HookRuleWindow(int key)
{
    return reinterpret_cast<wxWindow*>(&g_hookRuleTargets[key]);
}
qmMainFrame* HookRuleFrame(int key)
{
    return reinterpret_cast<qmMainFrame*>(&g_hookRuleTargets[key]);
}

// What each tool of a test owns and the log of which tool answered a call.
struct HookRuleTool
{
    virtual ~HookRuleTool() = default;
    void Set(const wxString& toolLabel, std::set<int> toolKeys, wxString* toolLog)
    {
        label = toolLabel;
        keys = std::move(toolKeys);
        log = toolLog;
    }

    wxString label;
    std::set<int> keys;
    wxString* log = nullptr;
    bool Owns(int key) const { return keys.count(key) != 0; }
    void Answered() const { *log += label; }
};

class HookRuleToolWindows : public qmToolWindowHooks, public HookRuleTool
{
public:
    wxString GetToolDocumentTitle(wxWindow* window) override
    {
        for (int key : keys)
            if (window == HookRuleWindow(key))
                return label;
        return qmToolWindowHooks::GetToolDocumentTitle(window);
    }
    // A notification: every tool takes its part and hands it on.
    void ApplyEditorSettings(wxWindow* window) override
    {
        Answered();
        qmToolWindowHooks::ApplyEditorSettings(window);
    }
};

class HookRuleFindOutline : public qmFindOutlineHooks, public HookRuleTool
{
public:
    bool IsEditingInPlace(qmMainFrame* frame) override
    {
        for (int key : keys)
            if (frame == HookRuleFrame(key))
            {
                Answered();
                return true;
            }
        return qmFindOutlineHooks::IsEditingInPlace(frame);
    }
};

class HookRuleWritingAids : public qmWritingAidHooks, public HookRuleTool
{
public:
    bool HasTipFile(int number) override
    {
        if (!Owns(number))
            return qmWritingAidHooks::HasTipFile(number);
        Answered();
        return true;
    }
};

class HookRuleBookSearch : public qmBookSearchHooks, public HookRuleTool
{
public:
    wxString GetOpenBookPath(qmMainFrame* frame, bool journal) override
    {
        for (int key : keys)
            if (frame == HookRuleFrame(key))
                return label;
        return qmBookSearchHooks::GetOpenBookPath(frame, journal);
    }
};

// One kind of hook: makes a tool, adds and removes it, and asks which tool answers for a key ("" for the
// defaults).
struct HookRuleKind
{
    const char* name;
    std::function<std::shared_ptr<HookRuleTool>()> make;
    std::function<void(HookRuleTool&, bool add)> install;
    std::function<wxString(int key, wxString& log)> ask;
};

template <class Tool>
std::function<std::shared_ptr<HookRuleTool>()> HookRuleMaker()
{
    return [] { return std::make_shared<Tool>(); };
}
} // namespace

TEST(HookRules, FirstAddedAnswersTheRestIsHandedOnAndRemovingOneLeavesTheOther)
{
    const HookRuleKind kinds[] = {
        {"tool windows", HookRuleMaker<HookRuleToolWindows>(),
         [](HookRuleTool& tool, bool add) {
             auto& hooks = dynamic_cast<HookRuleToolWindows&>(tool);
             add ? qmAddToolWindowHooks(&hooks) : qmRemoveToolWindowHooks(&hooks);
         },
         [](int key, wxString&) { return qmGetToolWindowHooks().GetToolDocumentTitle(HookRuleWindow(key)); }},
        {"find outline", HookRuleMaker<HookRuleFindOutline>(),
         [](HookRuleTool& tool, bool add) {
             auto& hooks = dynamic_cast<HookRuleFindOutline&>(tool);
             add ? qmAddFindOutlineHooks(&hooks) : qmRemoveFindOutlineHooks(&hooks);
         },
         [](int key, wxString& log) {
             log.clear();
             return qmGetFindOutlineHooks().IsEditingInPlace(HookRuleFrame(key)) ? log : wxString();
         }},
        {"writing aids", HookRuleMaker<HookRuleWritingAids>(),
         [](HookRuleTool& tool, bool add) {
             auto& hooks = dynamic_cast<HookRuleWritingAids&>(tool);
             add ? qmAddWritingAidHooks(&hooks) : qmRemoveWritingAidHooks(&hooks);
         },
         [](int key, wxString& log) {
             log.clear();
             return qmGetWritingAidHooks().HasTipFile(key) ? log : wxString();
         }},
        {"book search", HookRuleMaker<HookRuleBookSearch>(),
         [](HookRuleTool& tool, bool add) {
             auto& hooks = dynamic_cast<HookRuleBookSearch&>(tool);
             add ? qmAddBookSearchHooks(&hooks) : qmRemoveBookSearchHooks(&hooks);
         },
         [](int key, wxString&) { return qmGetBookSearchHooks().GetOpenBookPath(HookRuleFrame(key), true); }},
    };
    for (const HookRuleKind& kind : kinds)
    {
        SCOPED_TRACE(kind.name);
        wxString log;
        // The first tool owns key 1; the second owns keys 1 and 2; nobody owns key 3.
        std::shared_ptr<HookRuleTool> first = kind.make(), second = kind.make();
        first->Set("first", {1}, &log);
        second->Set("second", {1, 2}, &log);
        kind.install(*first, true);
        kind.install(*second, true);
        EXPECT_EQ("first", kind.ask(1, log));
        EXPECT_EQ("second", kind.ask(2, log));
        EXPECT_EQ("", kind.ask(3, log));

        kind.install(*first, false);
        EXPECT_EQ("second", kind.ask(1, log));
        kind.install(*second, false);
        EXPECT_EQ("", kind.ask(1, log));
        EXPECT_EQ("", kind.ask(2, log));
    }
}

TEST(HookRules, ANotificationReachesEveryToolInTheOrderOfAdding)
{
    wxString log;
    HookRuleToolWindows first, second;
    first.Set("1", {}, &log);
    second.Set("2", {}, &log);
    qmAddToolWindowHooks(&first);
    qmAddToolWindowHooks(&second);
    qmGetToolWindowHooks().ApplyEditorSettings(nullptr);
    EXPECT_EQ("12", log);

    // Setting makes one the only hooks, as a test standing in for every tool does; null leaves none.
    qmSetToolWindowHooks(&second);
    log.clear();
    qmGetToolWindowHooks().ApplyEditorSettings(nullptr);
    EXPECT_EQ("2", log);
    qmSetToolWindowHooks(nullptr);
    log.clear();
    qmGetToolWindowHooks().ApplyEditorSettings(nullptr);
    EXPECT_EQ("", log);
}
