#include "cardfixtures.h"

#include "outline/cards/cardtextctrl.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/editwindows.h"

#include <gtest/gtest.h>

TEST(CardContentPane, LoadingACardLeavesAnUnmodifiedDocumentUnmodified)
{
    CardPaneFixture fixture;
    fixture.first->SetContent(CardTestRichTextXml({{"PW Action", "He walks in."}}));
    fixture.OpenCard(fixture.first);
    EXPECT_FALSE(fixture.document->IsModified());
    EXPECT_EQ("He walks in.", fixture.content->GetContentCtrl()->GetValue());
}
