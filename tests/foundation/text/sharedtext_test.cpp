// Common values are kept once and pointed at; every other value belongs to its holder alone, so changing
// one holder never changes another.
#include "foundation/text/sharedtext.h"

#include <gtest/gtest.h>

#include <utility>

TEST(SharedText, CommonValuesAreSharedAndOthersHeldAlone)
{
    const wxString common = wxString::FromUTF8("Unbekannt \xE2\x80\x94 shared");
    qmSharedText first;
    EXPECT_TRUE(first.empty());
    first.SetCommon(common);
    // A value equal to a common one, set by any means, points at the one copy.
    qmSharedText second(common);
    qmSharedText third;
    third.Set(wxString(common));
    EXPECT_EQ(common, second.Get());
    EXPECT_EQ(&first.Get(), &second.Get());
    EXPECT_EQ(&first.Get(), &third.Get());

    // Values of their own: copies are apart, a change of one leaves the others as they were.
    qmSharedText own(wxString("Kitchen"));
    qmSharedText copy(own);
    EXPECT_NE(&own.Get(), &copy.Get());
    copy = wxString("Garden");
    EXPECT_EQ("Kitchen", own.Get());
    EXPECT_EQ("Garden", copy.Get());
    own = copy;
    EXPECT_EQ("Garden", own.Get());
    EXPECT_NE(&own.Get(), &copy.Get());
    own = own;
    EXPECT_EQ("Garden", own.Get());

    // From a value of its own to a common one and back.
    own.Set(common);
    EXPECT_EQ(&first.Get(), &own.Get());
    own.Set(wxString("Attic"));
    EXPECT_EQ("Attic", own.Get());
    EXPECT_EQ(common, first.Get());

    // A moved-from holder is empty; the value moves with its storage.
    const wxString* storage = &copy.Get();
    qmSharedText moved(std::move(copy));
    EXPECT_EQ(storage, &moved.Get());
    EXPECT_TRUE(copy.empty());
    qmSharedText target(wxString("Cellar"));
    target = std::move(moved);
    EXPECT_EQ("Garden", target.Get());
    EXPECT_TRUE(moved.empty());

    target.clear();
    EXPECT_TRUE(target.empty());
    EXPECT_EQ(wxString(), target.Get());
}
