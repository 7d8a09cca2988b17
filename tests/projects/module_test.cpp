/*
 * These tests drive the module list of pmModule and the document templates through their public
 * calls. The module tests add small recording modules, run start-up and shut-down, and compare a
 * shared call log or the list of priorities with the expected order. The list is static state of
 * pmModule, so the fixture empties it after each test. The template tests need no fixture: one
 * asks a template for documents directly, the other looks one up through a manager.
 */
#include "projects/module.h"

#include "projects/document.h"
#include "projects/projectmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Kept outside the modules so the calls can still be checked after CleanUpModules has emptied the
// list.
std::vector<std::string> g_moduleTestCalls;

// A module whose OnInit answer and priority the test sets; it records its calls by name.
class ModuleTestBase : public pmModule
{
public:
    explicit ModuleTestBase(const std::string& name = "base", int priority = 50, bool initResult = true)
        : m_name(name), m_initResult(initResult)
    {
        // Must be set before AddModule, which places the module by its priority.
        SetPriority(priority);
    }
    bool OnInit() override
    {
        g_moduleTestCalls.push_back("init " + m_name);
        return m_initResult;
    }
    bool OnExit() override
    {
        g_moduleTestCalls.push_back("exit " + m_name);
        return true;
    }
    std::string m_name;
    bool m_initResult;
};

class ModuleTestRegistered : public ModuleTestBase
{
public:
    ModuleTestRegistered() : ModuleTestBase("registered", 70) {}
    wxDECLARE_DYNAMIC_CLASS(ModuleTestRegistered);
};
// The base named here is pmModule because ModuleTestBase declares no wx class info of its own.
// IsKindOf therefore steps straight from this class to pmModule. Dynamic creation also relies on
// the default constructor above.
wxIMPLEMENT_DYNAMIC_CLASS(ModuleTestRegistered, pmModule);

class ModuleTestReadOnly : public ModuleTestBase
{
public:
    ModuleTestReadOnly() : ModuleTestBase("readonly", 40) {}
    bool HandleReadOnlyFile(pmProject*, const wxString& path) override { return path == "handled"; }
    wxDECLARE_DYNAMIC_CLASS(ModuleTestReadOnly);
};
wxIMPLEMENT_DYNAMIC_CLASS(ModuleTestReadOnly, pmModule);

class ModuleTestDocument : public pmDocument
{
public:
    ModuleTestDocument() = default;
    bool WriteHtmlBody(wxTextOutputStream&, int) override { return true; }
    wxDECLARE_DYNAMIC_CLASS(ModuleTestDocument);
};
wxIMPLEMENT_DYNAMIC_CLASS(ModuleTestDocument, pmDocument);

// Clears the global module list around each test.
class PmModules : public ::testing::Test
{
protected:
    void SetUp() override { g_moduleTestCalls.clear(); }
    void TearDown() override
    {
        // Runs before the log is cleared, since modules still initialised add their "exit" entries
        // here.
        pmModule::CleanUpModules();
        g_moduleTestCalls.clear();
    }
    // Reads the priorities in list order, so a single comparison checks both which modules are
    // present and how they are sorted.
    std::vector<int> Priorities()
    {
        std::vector<int> result;
        for (pmModule* module : pmModule::GetModules())
            result.push_back(module->GetPriority());
        return result;
    }
};
} // namespace

TEST_F(PmModules, InsertionByPriorityLatestEqualFirst)
{
    auto* fifty = new ModuleTestBase("fifty", 50);
    auto* sixty = new ModuleTestBase("sixty", 60);
    auto* secondSixty = new ModuleTestBase("sixty2", 60);
    pmModule::AddModule(fifty);
    pmModule::AddModule(sixty);
    EXPECT_EQ((std::vector<int>{60, 50}), Priorities());
    // An equal priority goes in front of the earlier one: the list 60, 50 becomes sixty2, sixty,
    // fifty.
    pmModule::AddModule(secondSixty);
    EXPECT_EQ(secondSixty, pmModule::GetModules().GetFirst()->GetData());
    EXPECT_EQ(sixty, pmModule::GetModules().Item(1)->GetData());
    pmModule::RemoveModule(fifty);
    EXPECT_EQ(2u, pmModule::GetModules().size());
    // RemoveModule only unlinks the module, so the test has to delete it. The two still listed are
    // left to TearDown.
    delete fifty;
}

TEST_F(PmModules, FailedInitialisationRollsBackAndExitRunsOnce)
{
    pmModule::AddModule(new ModuleTestBase("first", 90));
    pmModule::AddModule(new ModuleTestBase("second", 80));
    pmModule::AddModule(new ModuleTestBase("third", 70, false));
    pmModule::AddModule(new ModuleTestBase("fourth", 60));
    EXPECT_FALSE(pmModule::InitializeModules());
    // "third" logs its init and then returns false, so it gets no exit, and "fourth" is never
    // reached. The two that succeeded are exited in reverse order.
    EXPECT_EQ((std::vector<std::string>{"init first", "init second", "init third", "exit second", "exit first"}),
              g_moduleTestCalls);

    // Shut-down must not exit the rolled-back or never-initialised modules a second time.
    g_moduleTestCalls.clear();
    pmModule::CleanUpModules();
    EXPECT_TRUE(g_moduleTestCalls.empty());
    EXPECT_TRUE(pmModule::GetModules().empty());

    pmModule::AddModule(new ModuleTestBase("only", 50));
    EXPECT_TRUE(pmModule::InitializeModules());
    pmModule::CleanUpModules();
    EXPECT_EQ((std::vector<std::string>{"init only", "exit only"}), g_moduleTestCalls);
}

TEST_F(PmModules, RegistrationTableFindAndReadOnlyHook)
{
    pmModule::RegisterModuleClass(wxCLASSINFO(ModuleTestRegistered));
    pmModule::RegisterModuleClass(wxCLASSINFO(ModuleTestReadOnly));
    pmModule::RegisterModuleClass(wxCLASSINFO(pmModule));
    pmModule::RegisterModuleClass(wxCLASSINFO(ModuleTestDocument));
    pmModule::CreateModules();
    // The created modules stay listed after their classes are unregistered. This is done before
    // the ASSERT, which would leave the test early on failure, and TearDown does not unregister
    // classes.
    pmModule::UnregisterModuleClass(wxCLASSINFO(ModuleTestRegistered));
    pmModule::UnregisterModuleClass(wxCLASSINFO(ModuleTestReadOnly));
    pmModule::UnregisterModuleClass(wxCLASSINFO(pmModule));
    pmModule::UnregisterModuleClass(wxCLASSINFO(ModuleTestDocument));
    // Four classes were registered but only two modules result: pmModule itself and the document
    // class yield none.
    ASSERT_EQ((std::vector<int>{70, 40}), Priorities());

    EXPECT_TRUE(pmModule::FindModule(wxCLASSINFO(ModuleTestReadOnly))->IsKindOf(wxCLASSINFO(ModuleTestReadOnly)));
    // By a base class: the first in list order.
    EXPECT_EQ(pmModule::GetModules().GetFirst()->GetData(), pmModule::FindModule(wxCLASSINFO(pmModule)));
    EXPECT_EQ(nullptr, pmModule::FindModule(wxCLASSINFO(ModuleTestDocument)));

    EXPECT_TRUE(pmModule::AnyModuleHandlesReadOnlyFile(nullptr, "handled"));
    EXPECT_FALSE(pmModule::AnyModuleHandlesReadOnlyFile(nullptr, "other"));

    // Veto steps stop at the first refusal; notices reach everyone.
    int asked = 0;
    // The first call raises asked to 1, and 1 > 5 is false, so the second module is not asked. The
    // notice below then visits both modules, giving 1 + 2 = 3.
    EXPECT_FALSE(pmModule::AllModulesAgree([&asked](pmModule*) { return ++asked > 5; }));
    EXPECT_EQ(1, asked);
    pmModule::NotifyModules([&asked](pmModule*) { ++asked; });
    EXPECT_EQ(3, asked);
}

TEST(PmDocumentTemplates, CreationDescriptionsAndFlags)
{
    pmDocumentTemplate docTemplate(wxCLASSINFO(ModuleTestDocument), nullptr, "Text note", "text-note", "txt", true);
    EXPECT_EQ(1, docTemplate.GetDescriptionCount());
    EXPECT_EQ("Text note", docTemplate.GetDescription(0));
    EXPECT_EQ("", docTemplate.GetDescription(1));
    // Writing index 3 directly raises the count from 1 to 4, because the count covers the gap at 1
    // and 2.
    docTemplate.SetDescription("Plain text", 3);
    EXPECT_EQ(4, docTemplate.GetDescriptionCount());
    EXPECT_EQ("", docTemplate.GetDescription(4));
    // Valid indexes end at MaxDescriptions - 1, so this call changes nothing.
    docTemplate.SetDescription("ignored", pmDocumentTemplate::MaxDescriptions);
    EXPECT_EQ(4, docTemplate.GetDescriptionCount());
    EXPECT_FALSE(docTemplate.TitleFollowsFilename());

    // Extensions match without regard to case, but the whole extension must match: "text" is
    // refused below. The caller owns the returned document.
    pmDocument* byExtension = docTemplate.CreateForExtension("TXT");
    ASSERT_NE(nullptr, byExtension);
    EXPECT_EQ("", byExtension->GetTypeName());
    delete byExtension;
    EXPECT_EQ(nullptr, docTemplate.CreateForExtension("text"));

    pmDocument* made = docTemplate.CreateDocumentWith(7);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("text-note", made->GetTypeName());
    // The template was given a null view class, so there is nothing to create.
    EXPECT_EQ(nullptr, docTemplate.CreateView());
    delete made;

    pmDocumentTemplate noFactory(wxCLASSINFO(pmDocument), nullptr, "x", "x", "x", false);
    EXPECT_EQ(nullptr, noFactory.CreateDocument());
}

TEST(PmDocumentTemplates, ManagerKeepsAndFindsTemplates)
{
    pmProjectManager manager;
    auto* text = new pmDocumentTemplate(wxCLASSINFO(ModuleTestDocument), nullptr, "Text note", "text-note", "txt", true);
    ASSERT_TRUE(manager.AddTemplate(text));
    // Adding the same pointer twice is refused, which keeps a template from being listed twice.
    EXPECT_FALSE(manager.AddTemplate(text));
    EXPECT_EQ(text, manager.FindTemplateByTypeName("text-note"));
    EXPECT_EQ(text, manager.FindTemplateByExtension("Txt"));
    EXPECT_EQ(text, manager.FindTemplateForClass(wxCLASSINFO(ModuleTestDocument)));
    EXPECT_EQ(text, manager.FindTemplateByDescription("Text note"));
    EXPECT_EQ(nullptr, manager.FindTemplateByTypeName(""));
}
