#include "toolhost/servicehooks.h"

#include <gtest/gtest.h>

namespace
{
// One program part: it has the services it was made with and counts the calls that reach it.
class ServiceHooksTestPart : public qmMainWindowServiceHooks
{
public:
    ServiceHooksTestPart(bool updates, bool slideshow) : m_updates(updates), m_slideshow(slideshow) {}
    bool HasUpdateCheck() override { return m_updates; }
    bool CheckForUpdate(wxWindow*) override
    {
        ++m_checks;
        return true;
    }
    bool HasSlideshow() override { return m_slideshow; }
    void RunSlideshow(wxWindow*) override { ++m_slideshows; }

    bool m_updates, m_slideshow;
    int m_checks = 0, m_slideshows = 0;
};
} // namespace

TEST(MainWindowServiceHooks, EachServiceComesFromTheFirstPartThatHasIt)
{
    ServiceHooksTestPart updates(true, false), slideshow(false, true), both(true, true);
    qmAddMainWindowServiceHooks(&updates);
    qmAddMainWindowServiceHooks(&slideshow);
    qmAddMainWindowServiceHooks(&both);
    qmMainWindowServiceHooks& hooks = qmGetMainWindowServiceHooks();
    EXPECT_FALSE(hooks.HasBackupManager());
    EXPECT_EQ(nullptr, hooks.CreateBackupManager(nullptr, 1, "", wxDefaultSize, 0));
    EXPECT_TRUE(hooks.HasUpdateCheck());
    EXPECT_TRUE(hooks.CheckForUpdate(nullptr));
    hooks.RunSlideshow(nullptr);
    EXPECT_EQ(1, updates.m_checks);
    EXPECT_EQ(1, slideshow.m_slideshows);
    EXPECT_EQ(0, both.m_checks + both.m_slideshows);

    // Removing one part leaves the others: the next that has the service takes it.
    qmRemoveMainWindowServiceHooks(&updates);
    EXPECT_TRUE(hooks.CheckForUpdate(nullptr));
    EXPECT_EQ(1, both.m_checks);
    qmRemoveMainWindowServiceHooks(&both);
    EXPECT_FALSE(hooks.HasUpdateCheck());
    EXPECT_FALSE(hooks.CheckForUpdate(nullptr));
    EXPECT_TRUE(hooks.HasSlideshow());

    // Setting makes one handler the only one; null leaves none.
    qmSetMainWindowServiceHooks(&updates);
    EXPECT_FALSE(hooks.HasSlideshow());
    EXPECT_TRUE(hooks.HasUpdateCheck());
    qmSetMainWindowServiceHooks(nullptr);
    EXPECT_FALSE(hooks.HasUpdateCheck());
}
