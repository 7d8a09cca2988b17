/*
 * Checks which players and locations a report finds for a card whose content is either rich-text
 * XML or plain script text. The helpers build styled XML one paragraph list at a time. The test
 * then compares the names found with a document that knows two characters and two locations.
 */
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/cardscript.h"
#include "outline/reports/dialogue.h"
#include "outline/reports/report.h"
#include "richtext/xmltext.h"

#include <gtest/gtest.h>

namespace
{
wxArrayString Lines(std::initializer_list<const wxChar*> lines)
{
    wxArrayString result;
    for (const wxChar* line : lines)
        result.Add(line);
    return result;
}

// Rich-text XML content with paragraphs of the given styles.
wxString XmlContent()
{
    // Appending to an empty string yields a whole XML document, and each later call takes the
    // previous result, so paragraphs keep script order.
    wxString xml = AppendParagraphsToXML(wxString(), Lines({ wxS("INT. KITCHEN - NIGHT") }), wxS("PW Scene Heading"),
                                         nullptr);
    xml = AppendParagraphsToXML(xml, Lines({ wxS("MARY (V.O.)") }), wxS("PW Cue"), nullptr);
    xml = AppendParagraphsToXML(xml, Lines({ wxS("Who is there? Bob?") }), wxS("PW Dialogue"), nullptr);
    xml = AppendParagraphsToXML(xml, Lines({ wxS("BOB") }), wxS("PW Cue"), nullptr);
    return xml;
}
} // namespace

TEST(CardScriptTest, PlayersAndLocationsFromXmlAndPlainContent)
{
    qmPlotweaveDocument document;
    ASSERT_TRUE(document.AddCharacterByName(wxS("Mary Jones")));
    ASSERT_TRUE(document.AddCharacterByName(wxS("Bob")));
    document.AddUsedLocationDetail(wxS("Kitchen"));
    document.AddUsedLocationDetail(wxS("Garden"));

    const wxString xml = XmlContent();
    ASSERT_TRUE(xml.StartsWith(wxS("<?xml")));
    // Cue texts come back raw, with "(V.O.)" still attached; matching them to characters is left
    // to GetCardPlayers.
    EXPECT_EQ(GetCardScriptElementTexts(xml, qmSCRIPT_CUE), Lines({ wxS("MARY (V.O.)"), wxS("BOB") }));

    qmPlotweaveCard card;
    card.SetContent(xml);
    card.GetPlayers().Add(wxS("Mary"));
    // "Mary" is already there by her first name; Bob joins (matched by his first name, having no last).
    EXPECT_EQ(qmPlotweaveReport::GetCardPlayers(&card, &document), Lines({ wxS("Mary"), wxS("Bob") }));
    EXPECT_EQ(qmPlotweaveReport::GetCardLocations(&card, &document), Lines({ wxS("Kitchen") }));

    qmPlotweaveCard plain;
    // STRANGER has a cue but is no character of the document, so only Mary Jones is expected, in
    // the document's spelling.
    plain.SetContent(wxS("*EXT. GARDEN - DAY\nMARY JONES:\nHello.\nSTRANGER:\nWho?"));
    EXPECT_EQ(qmPlotweaveReport::GetCardPlayers(&plain, &document), Lines({ wxS("Mary Jones") }));
    EXPECT_EQ(qmPlotweaveReport::GetCardLocations(&plain, &document), Lines({ wxS("Garden") }));

    // A card without content gives empty lists.
    qmPlotweaveCard empty;
    EXPECT_TRUE(qmPlotweaveReport::GetCardPlayers(&empty, &document).IsEmpty());
    EXPECT_TRUE(qmPlotweaveReport::GetCardLocations(&empty, &document).IsEmpty());
}
