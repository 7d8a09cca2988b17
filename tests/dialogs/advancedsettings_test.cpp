/*
 * Exercises a document that holds named, typed settings and the panel that shows them in a
 * property grid. The document tests call the hooks through the document's data object, then copy
 * the settings and send them through a wxFileConfig or a memory stream. The panel tests show the
 * panel in a real frame, type into its search box, click its buttons and compare the selected row,
 * the description text and the enabled buttons. Both groups use TestSettingsDocument, whose five
 * settings, their defaults and their order are what the expected values refer to.
 */
#include "dialogs/advancedsettings.h"
#include "dialogs/advancedsettingspanel.h"

#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/propgrid/propgrid.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>
#include <wx/datstrm.h>

#include "values/propertyeditorctrl.h"
#include "values/typedstream.h"

#include <memory>
#include <vector>

namespace {

// The variant carries both the default value and the name, so the label is taken from the variant
// and the tests later find the setting by that name. The returned property lets a caller go on
// configuring it, as the "Mode" setting does with its choices.
wbProperty* AddAdvancedSetting(wbProperties& settings, const wxVariant& value, const wxString& category,
                               const wxString& help, const wxString& editorKind = wxEmptyString)
{
    auto* setting = new wbProperty(help, value, editorKind);
    setting->SetLabel(value.GetName());
    setting->SetCategory(category);
    return settings.AddProperty(setting);
}

// The five settings that the application registers, with a record of the hooks the data forwards.
class TestSettingsDocument : public wxAdvancedSettingsDocument
{
public:
    // The registration order is the order in which search results are expected, and the defaults
    // (empty text, 1 and 100) are what the loading tests expect where nothing was read. "Card
    // label text colour" has no help text, which the stepping test needs to see the description go
    // empty.
    TestSettingsDocument()
    {
        wbProperties& settings = GetSettings();
        AddAdvancedSetting(settings, wxVariant(wxString(), "Project outline background colour"), "Colours",
                           "The background colour of project outlines.", "colour");
        AddAdvancedSetting(settings, wxVariant(wxString(), "Project outline text colour"), "Colours",
                           "The text colour of project outlines.", "colour");
        AddAdvancedSetting(settings, wxVariant(wxString(), "Card label text colour"), "Colours", "", "colour");
        AddAdvancedSetting(settings, wxVariant(1L, "Pixels per scroll increment"), "Scrolling",
                           "How far one scroll step moves.");
        AddAdvancedSetting(settings, wxVariant(100L, "Card update interval"), "Options",
                           "Milliseconds between card updates.");
    }

    // Writes the arguments into one line of text, with the flag as 0 or 1: the pixels setting with
    // an old value of 3 and false gives "changed Pixels per scroll increment 3 0".
    bool OnSettingChanged(wxAdvancedSettingsData* data, wbProperty* setting, const wxVariant& oldValue,
                          bool direct) override
    {
        calls.push_back(wxString::Format("changed %s %s %d", setting->GetName(), oldValue.MakeString(), direct));
        lastData = data;
        return true;
    }
    // Refuses just the interval setting, so a test can see both a false and a true answer come
    // back through the data object.
    bool IsSettingEnabled(wxAdvancedSettingsData* data, wbProperty* setting) override
    {
        calls.push_back("enabled " + setting->GetName());
        lastData = data;
        return setting->GetName() != "Card update interval";
    }
    // Leaves no entry in the record, only the data pointer; the returned name is itself the proof
    // that the call arrived.
    wxString GetInitialSelection(wxAdvancedSettingsData* data) override
    {
        lastData = data;
        return "Card update interval";
    }
    void OnSettingsChanged(wxAdvancedSettingsData* data) override
    {
        calls.push_back("settings changed");
        lastData = data;
    }
    // Builds the choice from the setting's name, so the answer shows which setting was handed
    // over.
    wxArrayString GetSettingChoices(wxAdvancedSettingsData* data, wbProperty* setting) override
    {
        lastData = data;
        wxArrayString choices;
        choices.push_back("from " + setting->GetName());
        return choices;
    }

    // Entries stand in the order of the calls. The hooks for the initial selection and for the
    // choices add none.
    std::vector<wxString> calls;
    // Overwritten by each hook, so it tells only about the latest call. It is not owned here.
    wxAdvancedSettingsData* lastData = nullptr;
};

// Returns a reference to the stored variant, so an assignment through it writes straight into the
// document. The result of FindValue is dereferenced unchecked, so the name has to be one that the
// document holds.
wxVariant& AdvancedSettingValue(wxAdvancedSettingsDocument& document, const wxString& name)
{
    return *document.GetSettings().FindValue(name);
}

} // namespace

TEST(AdvancedSettingsDocument, DataForwardsItsHooksToTheDocument)
{
    TestSettingsDocument document;
    wxAdvancedSettingsData& data = document.GetData();
    EXPECT_EQ(data.GetDocument(), &document);
    wbProperty* interval = document.GetSettings().FindProperty("Card update interval");
    wbProperty* pixels = document.GetSettings().FindProperty("Pixels per scroll increment");

    // The old value and the flag come back as "3 0" in the record below, so their order and values
    // are checked along with the call.
    data.PropertyChanged(pixels, wxVariant(3L), false);
    EXPECT_FALSE(data.IsPropertyEnabled(interval));
    EXPECT_TRUE(data.IsPropertyEnabled(pixels));
    EXPECT_EQ(data.GetPropertyToEdit(), "Card update interval");
    data.PropertiesChanged();
    EXPECT_EQ(data.GetChoices(interval), wxArrayString(1, wxString("from Card update interval")));
    // The latest hook to run is the one for the choices, so this compares the pointer passed by
    // that call.
    EXPECT_EQ(document.lastData, &data);
    // Six calls went through the data object but four entries are expected, because the initial
    // selection and the choices are not recorded.
    EXPECT_EQ(document.calls,
              (std::vector<wxString>{"changed Pixels per scroll increment 3 0", "enabled Card update interval",
                                     "enabled Pixels per scroll increment", "settings changed"}));

    // The base document permits everything and offers the setting's own choices.
    wxAdvancedSettingsDocument plain;
    AddAdvancedSetting(plain.GetSettings(), wxVariant(wxString("a"), "Mode"), "", "")
        ->SetChoices(wxArrayString(1, wxString("a")));
    wbProperty* mode = plain.GetSettings().FindProperty("Mode");
    EXPECT_TRUE(plain.GetData().PropertyChanged(mode, wxVariant(), true));
    EXPECT_TRUE(plain.GetData().IsPropertyEnabled(mode));
    EXPECT_EQ(plain.GetData().GetPropertyToEdit(), "");
    EXPECT_EQ(plain.GetData().GetChoices(mode), wxArrayString(1, wxString("a")));
}

// A copy has to duplicate the values but not the link from the data object back to its document.
// If that link were copied too, the hooks of the copy would end up in the original.
TEST(AdvancedSettingsDocument, CopiesSettingsAndStaysLinkedToItself)
{
    TestSettingsDocument original;
    original.SetName("app");
    original.SetTitle("Advanced");
    wxAdvancedSettingsDocument copy;
    copy.CopyFrom(original);
    EXPECT_EQ(copy.GetName(), "app");
    EXPECT_EQ(copy.GetTitle(), "Advanced");
    EXPECT_EQ(copy.GetSettings().GetCount(), 5u);
    EXPECT_EQ(copy.GetData().GetDocument(), &copy);
    // Writing 5 into the copy while the original still reads 100 shows that the two do not share
    // their values.
    AdvancedSettingValue(copy, "Card update interval") = 5L;
    EXPECT_EQ(AdvancedSettingValue(original, "Card update interval").GetLong(), 100);

    // This copies a derived object into the base class: the five settings come along, but the
    // hooks overridden in TestSettingsDocument do not.
    wxAdvancedSettingsDocument constructed(original);
    EXPECT_EQ(constructed.GetData().GetDocument(), &constructed);
    EXPECT_EQ(constructed.GetSettings().GetCount(), 5u);
}

// Saves in an inner scope and loads through a second wxFileConfig on the same path, so the values
// read back come from the file and not from the memory of the first object.
TEST(AdvancedSettingsDocument, SavesAndLoadsTheStoredTypesThroughTheConfiguration)
{
    // Declared first and therefore destroyed last, after the config objects that work on a file in
    // this folder.
    qmTempDir folder;
    const wxString path = folder.File("settings.cnf");
    {
        TestSettingsDocument document;
        AdvancedSettingValue(document, "Card label text colour") = wxString("FF0000");
        AdvancedSettingValue(document, "Card update interval") = 250L;
        AddAdvancedSetting(document.GetSettings(), wxVariant(true, "Flag"), "", "");
        AddAdvancedSetting(document.GetSettings(), wxVariant(0.25, "Ratio"), "", "");
        AddAdvancedSetting(document.GetSettings(), wxVariant(wxArrayString(1, wxString("x")), "List"), "", "");
        // Only a local file is named and only the local flag is set, so no global configuration of
        // the machine takes part.
        wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // The same document is saved twice into one config, under a group here and at the root
        // with an empty path next. The two reads of 250 further down check one place each.
        EXPECT_TRUE(document.SaveToConfig(config, "AdvancedSettings"));
        EXPECT_TRUE(document.Save(config, ""));
        // The second wxFileConfig reads the file when it is constructed, so the first one has to
        // have written its entries by then.
        EXPECT_TRUE(config.Flush());
    }

    wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(config.Read("AdvancedSettings/Card update interval", 0L), 250);
    EXPECT_EQ(config.Read("Card update interval", 0L), 250);
    // String lists are not stored. No key is written for "List", and after loading it still has
    // its list type and stays empty.
    EXPECT_FALSE(config.Exists("AdvancedSettings/List"));

    // This document starts with other values than the saved ones (100 against 250, false against
    // true, 0.0 against 0.25), so a load that did nothing would fail the checks.
    TestSettingsDocument loaded;
    AddAdvancedSetting(loaded.GetSettings(), wxVariant(false, "Flag"), "", "");
    AddAdvancedSetting(loaded.GetSettings(), wxVariant(0.0, "Ratio"), "", "");
    AddAdvancedSetting(loaded.GetSettings(), wxVariant(wxArrayString(), "List"), "", "");
    EXPECT_TRUE(loaded.LoadFromConfig(config, "AdvancedSettings"));
    EXPECT_EQ(AdvancedSettingValue(loaded, "Card label text colour").GetString(), "FF0000");
    EXPECT_EQ(AdvancedSettingValue(loaded, "Card update interval").GetLong(), 250);
    // Loading has to replace the value without losing the name that the variant carries.
    EXPECT_EQ(AdvancedSettingValue(loaded, "Card update interval").GetName(), "Card update interval");
    EXPECT_TRUE(AdvancedSettingValue(loaded, "Flag").GetBool());
    EXPECT_DOUBLE_EQ(AdvancedSettingValue(loaded, "Ratio").GetDouble(), 0.25);
    EXPECT_EQ(AdvancedSettingValue(loaded, "List").GetType(), "arrstring");
    EXPECT_TRUE(AdvancedSettingValue(loaded, "List").GetArrayString().empty());
}

// The keys are written as raw text to see how each one is parsed. The doubles start at 9.0, so
// "2,5" has to become 2.5 while "about half" leaves 9.0. In the same way "many" leaves the long at
// 1, and " 40 " is read as 40 despite its spaces.
TEST(AdvancedSettingsDocument, ReadsCommaDecimalsAndKeepsDefaultsForMissingOrUnreadableKeys)
{
    qmTempDir folder;
    // This object is both written and read, so the test needs no flush and no second config.
    wxFileConfig config(wxEmptyString, wxEmptyString, folder.File("settings.cnf"), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("A/Ratio", wxString("2,5"));
    config.Write("A/Negative", wxString("-0.75"));
    config.Write("A/Tiny", wxString("1e-07"));
    config.Write("A/Broken ratio", wxString("about half"));
    config.Write("A/Pixels per scroll increment", wxString("many"));
    config.Write("A/Card update interval", wxString(" 40 "));

    TestSettingsDocument document;
    for (const char* name : {"Ratio", "Negative", "Tiny", "Broken ratio"})
        AddAdvancedSetting(document.GetSettings(), wxVariant(9.0, name), "", "");
    // Loading counts as successful although two values cannot be parsed and the three colours have
    // no key at all. Such settings simply keep their defaults.
    EXPECT_TRUE(document.Load(config, "A"));
    EXPECT_DOUBLE_EQ(AdvancedSettingValue(document, "Ratio").GetDouble(), 2.5);
    EXPECT_DOUBLE_EQ(AdvancedSettingValue(document, "Negative").GetDouble(), -0.75);
    EXPECT_DOUBLE_EQ(AdvancedSettingValue(document, "Tiny").GetDouble(), 1e-07);
    EXPECT_DOUBLE_EQ(AdvancedSettingValue(document, "Broken ratio").GetDouble(), 9.0);
    EXPECT_EQ(AdvancedSettingValue(document, "Pixels per scroll increment").GetLong(), 1);
    EXPECT_EQ(AdvancedSettingValue(document, "Card update interval").GetLong(), 40);
    EXPECT_EQ(AdvancedSettingValue(document, "Project outline text colour").GetString(), "");
}

// Writes typed records to memory and reads them into a fresh document, once complete and once cut
// short.
TEST(AdvancedSettingsDocument, WritesAndReadsTypedRecordsSkippingUnknownSettings)
{
    wxMemoryOutputStream out;
    {
        wxDataOutputStream data(out, wxConvAuto());
        // This record names a setting that the document does not have and stands before the
        // document's own records. Read must step over it without losing its place in the stream
        // and without adding the setting.
        EXPECT_TRUE(wxWriteLongVariant(7, "Removed setting", out, data));
    }
    TestSettingsDocument written;
    AdvancedSettingValue(written, "Card update interval") = 300L;
    AdvancedSettingValue(written, "Project outline text colour") = wxString("00FF00");
    ASSERT_TRUE(written.Write(out));

    const size_t size = out.GetSize();
    // wxMemoryInputStream reads from the buffer it is given without copying it, so this vector has
    // to outlive both input streams.
    std::vector<char> bytes(size);
    out.CopyTo(bytes.data(), size);

    TestSettingsDocument read;
    wxMemoryInputStream in(bytes.data(), size);
    EXPECT_TRUE(read.Read(in));
    EXPECT_EQ(AdvancedSettingValue(read, "Card update interval").GetLong(), 300);
    EXPECT_EQ(AdvancedSettingValue(read, "Project outline text colour").GetString(), "00FF00");
    EXPECT_EQ(read.GetSettings().FindProperty("Removed setting"), nullptr);

    // A block cut short changes nothing and reports the damage.
    TestSettingsDocument damaged;
    // Without the last five bytes the data ends too early. The interval must then still read its
    // default of 100 and not the 300 that was written.
    wxMemoryInputStream cut(bytes.data(), size - 5);
    EXPECT_FALSE(damaged.Read(cut));
    EXPECT_EQ(AdvancedSettingValue(damaged, "Card update interval").GetLong(), 100);
}

namespace {

// Holds a shown frame with the panel attached to a document of its own. Every panel test creates
// one first.
struct AdvancedSettingsPanelFixture
{
    AdvancedSettingsPanelFixture()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "preferences", wxDefaultPosition, wxSize(500, 500));
        panel = new wxAdvancedSettingsPanel(frame, wxID_ANY);
        panel->SetDocument(&document);
        frame->Show();
    }
    ~AdvancedSettingsPanelFixture()
    {
        // Destroy on a top-level window puts off the deletion until idle time, so the panel can
        // outlive this fixture. The document is a member and dies with the fixture, so the panel
        // has to let go of it first.
        panel->SetDocument(nullptr);
        frame->Destroy();
    }

    // Gives null if no child has the id or if it is another kind of control, which the test of the
    // controls checks before the others rely on it.
    wxSearchCtrl* SearchBox() const
    {
        return wxDynamicCast(panel->FindWindow(wxAdvancedSettingsPanel::ID_ADVANCED_SETTINGS_SEARCH), wxSearchCtrl);
    }
    wxTextCtrl* Description() const
    {
        return wxDynamicCast(panel->FindWindow(wxAdvancedSettingsPanel::ID_ADVANCED_SETTINGS_DESCRIPTION),
                             wxTextCtrl);
    }
    // The enabled state is set by update handlers that otherwise run in idle time. Running them
    // here makes the answer current; without it the test would read the state from before the last
    // action.
    bool Enabled(int id) const
    {
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return panel->FindWindow(id)->IsEnabled();
    }
    // Having nothing selected gives an empty string, so a lost selection shows up as a failed
    // comparison instead of a null access.
    wxString SelectedLabel() const
    {
        wbProperty* selected = panel->GetPropertyEditor()->GetSelectedProperty();
        return selected ? selected->GetLabel() : wxString();
    }

    // Owned by the fixture, whereas the frame is deleted by wxWidgets and takes the panel with it
    // as its child.
    TestSettingsDocument document;
    wxFrame* frame;
    wxAdvancedSettingsPanel* panel;
};

} // namespace

TEST(AdvancedSettingsPanel, BuildsItsControlsWithTheirIdsAndTexts)
{
    AdvancedSettingsPanelFixture fixture;
    wxAdvancedSettingsPanel* panel = fixture.panel;
    EXPECT_EQ(panel->GetName(), "panel");
    // With this style command events from the controls stop at the panel and do not travel on to
    // the frame around it.
    EXPECT_TRUE(panel->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    // The ids are written as numbers here, so a changed constant fails this test, while the
    // fixture's helpers use the named constants and would follow the change.
    EXPECT_EQ(panel->FindWindow(26801), panel->GetPropertyEditor());
    ASSERT_NE(fixture.Description(), nullptr);
    EXPECT_EQ(fixture.Description()->GetName(), "text");
    EXPECT_EQ(fixture.Description()->GetToolTipText(), "Shows a description for the selected property.");
    ASSERT_NE(fixture.SearchBox(), nullptr);
    EXPECT_EQ(fixture.SearchBox()->GetName(), "searchCtrl");
    EXPECT_EQ(fixture.SearchBox()->GetToolTipText(), "Searches for a property.");
    auto* previous = wxDynamicCast(panel->FindWindow(26804), wxBitmapButton);
    auto* next = wxDynamicCast(panel->FindWindow(26805), wxBitmapButton);
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(previous->GetToolTipText(), "Shows the previous search result.");
    EXPECT_EQ(next->GetToolTipText(), "Shows the next search result.");
    EXPECT_TRUE(previous->GetBitmapLabel().IsOk());

    // Bitmaps are looked up by name; an unknown name gives an invalid bitmap and not a substitute
    // picture.
    EXPECT_TRUE(panel->GetBitmapResource("../bitmaps/smallarrowright.xpm").IsOk());
    EXPECT_FALSE(panel->GetBitmapResource("../bitmaps/other.xpm").IsOk());

    // Creating the panel by class name needs its runtime class information and a default
    // constructor. The object gets no parent here, so it is deleted directly.
    auto* created = wxDynamicCast(wxCreateDynamicObject("wxAdvancedSettingsPanel"), wxAdvancedSettingsPanel);
    ASSERT_NE(created, nullptr);
    delete created;
}

// Plain text is found inside a label, so "update" finds "Card update interval", and case is
// ignored. With * or ? the text acts as a pattern: in "pixels?per*" the question mark stands for
// the space. Results keep the registration order, and empty text finds nothing rather than
// everything.
TEST(AdvancedSettingsPanel, SearchesLabelsByContainmentOrWildcard)
{
    struct Row
    {
        const char* text;
        std::vector<wxString> expected;
    };
    const Row rows[] = {
        {"update", {"Card update interval"}},
        {"UPDATE", {"Card update interval"}},
        {"card*", {"Card label text colour", "Card update interval"}},
        {"*colour", {"Project outline background colour", "Project outline text colour", "Card label text colour"}},
        {"pixels?per*", {"Pixels per scroll increment"}},
        {"nothing like it", {}},
        {"", {}},
    };
    // One fixture serves all rows, so each search also has to replace the results of the row
    // before it.
    AdvancedSettingsPanelFixture fixture;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        // SetValue sends a text event, and that event must run the whole search, since the results
        // are read immediately afterwards.
        fixture.SearchBox()->SetValue(row.text);
        const wxArrayString& results = fixture.panel->GetSearchResults();
        EXPECT_EQ(std::vector<wxString>(results.begin(), results.end()), row.expected);
        // The position counts from zero, and -1 means that there is no result to stand on.
        EXPECT_EQ(fixture.panel->GetSearchPosition(), row.expected.empty() ? -1 : 0);
        if (!row.expected.empty())
        {
            EXPECT_EQ(fixture.SelectedLabel(), row.expected[0]);
        }
        // A new search starts on its first result, so there is never a previous one. A next one
        // exists only from two results on: "card*" enables the button, "update" does not.
        EXPECT_FALSE(fixture.Enabled(26804));
        EXPECT_EQ(fixture.Enabled(26805), row.expected.size() > 1);
    }
}

// The search gives three results, so the positions run from 0 to 2. The test walks to the end,
// tries to go further and walks back.
TEST(AdvancedSettingsPanel, StepsThroughResultsAndDescribesTheSelection)
{
    AdvancedSettingsPanelFixture fixture;
    fixture.SearchBox()->SetValue("*colour");
    EXPECT_EQ(fixture.Description()->GetValue(), "The background colour of project outlines.");

    ASSERT_TRUE(qmClickButton(fixture.panel, 26805));
    EXPECT_EQ(fixture.SelectedLabel(), "Project outline text colour");
    EXPECT_EQ(fixture.Description()->GetValue(), "The text colour of project outlines.");
    EXPECT_TRUE(fixture.Enabled(26804));
    EXPECT_TRUE(fixture.Enabled(26805));

    ASSERT_TRUE(qmClickButton(fixture.panel, 26805));
    EXPECT_EQ(fixture.SelectedLabel(), "Card label text colour");
    EXPECT_EQ(fixture.Description()->GetValue(), ""); // its help text is empty
    EXPECT_FALSE(fixture.Enabled(26805));
    // At the last result another step must neither wrap round to 0 nor run past the end, so the
    // position stays at 2.
    ASSERT_TRUE(qmClickButton(fixture.panel, 26805));
    EXPECT_EQ(fixture.panel->GetSearchPosition(), 2);

    ASSERT_TRUE(qmClickButton(fixture.panel, 26804));
    ASSERT_TRUE(qmClickButton(fixture.panel, 26804));
    EXPECT_EQ(fixture.SelectedLabel(), "Project outline background colour");
    EXPECT_FALSE(fixture.Enabled(26804));

    // A selection made in the grid shows that setting's help.
    wxPropertyGrid* grid = fixture.panel->GetPropertyEditor()->GetGrid();
    wxPGProperty* row = grid->GetPropertyByName("Pixels per scroll increment");
    ASSERT_NE(row, nullptr);
    // The event is built by hand and given to the handler directly, so this covers what the
    // handler does with the row and not how it is connected to the grid.
    wxPropertyGridEvent selected(wxEVT_PG_SELECTED, grid->GetId());
    selected.SetProperty(row);
    selected.SetEventObject(grid);
    fixture.panel->OnSettingSelected(selected);
    EXPECT_EQ(fixture.Description()->GetValue(), "How far one scroll step moves.");
}

TEST(AdvancedSettingsPanel, DocumentTransfersAndPendingSelection)
{
    AdvancedSettingsPanelFixture fixture;
    fixture.document.SetTitle("Expert settings");
    // The title was changed after the fixture had attached the document, so the document is set
    // once more before the header is compared.
    fixture.panel->SetDocument(&fixture.document);
    auto* header = wxDynamicCast(fixture.panel->FindWindow(wxID_STATIC), wxStaticText);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetLabel(), "Expert settings");
    EXPECT_EQ(fixture.panel->GetPropertyEditor()->GetEditorData(), &fixture.document.GetData());

    // Values changed behind the panel's back show after the next transfer to the window.
    AdvancedSettingValue(fixture.document, "Pixels per scroll increment") = 6L;
    // The name is kept until the next transfer to the window, which selects that setting and then
    // clears the name, as the checks below expect.
    fixture.panel->SetPendingSelection("Pixels per scroll increment");
    EXPECT_TRUE(fixture.panel->TransferDataToWindow());
    wxPGProperty* row = fixture.panel->GetPropertyEditor()->GetGrid()->GetPropertyByName("Pixels per scroll increment");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetValue().GetLong(), 6);
    EXPECT_EQ(fixture.SelectedLabel(), "Pixels per scroll increment");
    EXPECT_TRUE(fixture.panel->GetPendingSelection().empty());

    // Reload commits the current edit and shows the same document again.
    fixture.panel->Reload();
    EXPECT_EQ(fixture.panel->GetDocument(), &fixture.document);
    // The setting selected before the reload has a help text, so an empty description means that
    // it is no longer the one being described.
    EXPECT_TRUE(fixture.Description()->GetValue().empty());

    // The fixture's destructor passes null again at the end of this test, so the panel has to
    // accept null when no document is attached.
    fixture.panel->SetDocument(nullptr);
    EXPECT_EQ(fixture.panel->GetDocument(), nullptr);
    EXPECT_EQ(header->GetLabel(), "");
    EXPECT_EQ(fixture.panel->GetPropertyEditor()->GetEditorData(), nullptr);
    // "card" occurs in two labels of the document, but with none attached the search has to finish
    // quietly with no results.
    fixture.SearchBox()->SetValue("card");
    EXPECT_TRUE(fixture.panel->GetSearchResults().empty());
}
