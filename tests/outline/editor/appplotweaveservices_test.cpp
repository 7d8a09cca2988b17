#include "outline/editor/appplotweaveservices.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/reports/report.h"
#include "projects/projectmanager.h"
#include "toolhost/settingsfixture.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/sstream.h>

namespace
{
// The settings host of a running program: it hands out one settings object.
class SettingsServicesHost : public SettingsTestHost
{
public:
    qmSettings* GetSettings() const override { return m_settings; }
    qmSettings* m_settings = nullptr;
};
} // namespace

// The outline libraries read the writer's preferences through the program's services: a member by its
// store key, an advanced setting by its name, a tool's own key from the settings store, else the
// caller's default. A change in memory (the preferences dialog) applies at once, before any save.
TEST_F(SettingsFixture, OutlineServicesReadTheLiveSettingsThenTheStore)
{
    auto store = Store("[General]\nWordsPerPage=250\n[Misc]\nShowMasterTrack=0\n");
    pmProjectManager manager;
    wxStringInputStream input(wxT("[General]\nWordsPerPage=250\n[Misc]\nShowMasterTrack=0\n"));
    manager.SetConfig(new wxFileConfig(input), true);
    std::unique_ptr<qmSettings> settings = LoadedSettings(*store);
    SettingsServicesHost host;
    host.m_settings = settings.get();
    qmSettingsHost* previous = qmSetSettingsHost(&host);
    qmAppPlotweaveServices services;

    settings->m_showMasterTrack = true;      // changed in memory, the store still says 0
    settings->m_reportStyle = wxT("Screenplay");
    settings->m_autoSaveDuration = 9;
    settings->SetAdvancedLong(wxT("Card update interval"), 250);
    const struct
    {
        const char* key;
        wxString expected;
    } rows[] = {
        {"Misc/ShowMasterTrack", wxT("1")},        // member, bool
        {"Misc/ReportStyle", wxT("Screenplay")},   // member, string
        {"Misc/AutoSaveDuration", wxT("9")},       // member, int
        {"Card update interval", wxT("250")},      // advanced setting
        {"General/WordsPerPage", wxT("250")},      // the store
        {"General/NoSuchKey", wxT("77")},          // the default
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.key);
        const wxString key = wxString::FromUTF8(row.key);
        if (row.expected == wxT("Screenplay"))
            EXPECT_EQ(row.expected, services.ReadSettingString(key, wxT("Default")));
        else
            EXPECT_EQ(row.expected, wxString::Format(wxT("%ld"), services.ReadSettingLong(key, 77)));
    }
    EXPECT_TRUE(services.ReadSettingBool(wxT("Misc/ShowMasterTrack"), false));
    // A key of another kind is not read as this one: the store or the default answers.
    EXPECT_EQ(wxT("fallback"), services.ReadSettingString(wxT("Misc/AutoSaveDuration"), wxT("fallback")));
    EXPECT_EQ(&settings->GetPlotweaveVisualProperties(), services.GetDefaultVisualProperties());

    qmSetSettingsHost(previous);
    // Without the program's settings every answer is the default.
    EXPECT_EQ(5, services.ReadSettingLong(wxT("Misc/AutoSaveDuration"), 5));
}

// Old plain contents become rich text through the report layer's parsers, and a copied card's text is
// the template's plain-text rendering of it; a card copied while a report run holds the templates gets
// no text rather than disturbing that run.
TEST(AppPlotweaveServicesTest, ConversionsAndCardTextGoThroughTheReportLayer)
{
    qmAppPlotweaveServices services;

    wxRichTextBuffer markup;
    EXPECT_TRUE(services.FormatToRichText(wxT("<b>Bold</b> words"), markup));
    EXPECT_EQ(wxT("Bold words"), markup.GetText());

    wxRichTextBuffer script;
    ASSERT_TRUE(services.ScreenplayToRichText(wxT("INT. LIGHTHOUSE - NIGHT\nAnna climbs the stairs.\n"), script));
    EXPECT_NE(wxNOT_FOUND, script.GetText().Find(wxT("Anna climbs the stairs.")));

    // The standard template, listed as "Default".
    qmPlotweaveReport::CreateStandardTemplate();
    qmPlotweaveDocument document;
    document.InitNewContents(0);
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetLevel(0);
    if (level->GetTrackCount() == 0)
    {
        level->AddTrack(new qmPlotweaveTrack);
        level->RenumberTracks();
    }
    qmPlotweaveTrack* track = level->GetTrack(0);
    auto* card = new qmPlotweaveCard;
    card->SetColumn(0);
    card->SetRow(track->GetRow());
    card->SetSummary(wxT("The keeper's last night"));
    card->SetContent(wxT("The lamp fails at midnight."));
    track->AddCard(card);

    const wxString text = services.GetCardReportText(wxT("Default"), &document, level, card);
    EXPECT_NE(wxNOT_FOUND, text.Find(wxT("The lamp fails at midnight."))) << text;
    EXPECT_TRUE(services.GetCardReportText(wxT("No Such Template"), &document, level, card).empty());
    {
        qmReportBusyHolder busy;
        EXPECT_TRUE(services.GetCardReportText(wxT("Default"), &document, level, card).empty());
    }
    qmPlotweaveReport::DeleteTemplates();
}
