/*
 * Drives the outliner's appearance and formatting pages inside a complete preferences dialog and
 * checks what reaches the settings, the open project and its windows. A project fixture supplies a
 * document with a view, canvas and frame that count what they are told, while a hooks object
 * records calls made through the global tool window hooks. Tests set control values in code, send
 * an event by hand where a page must react at once, and call TransferDataFromWindow in place of
 * pressing OK. Each test makes the host first and the dialog after any project, so destruction
 * removes the dialog before the document it was given.
 */
#include "preferences/formattingpage.h"
#include "preferences/plotweaveappearancepage.h"
#include "preferences/plotweavepage.h"
#include "preferences/preferencesdialog.h"

#include "preferences/preferencestesthost.h"
#include "toolhost/paragraphstyle.h"
#include "toolhost/toolhooks.h"
#include "controls/colourswatch.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "support/dialoganswerer.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
// Gives null when no child has the id or when the child is of another class. Callers use the
// result unchecked, so the id and T must match.
template <class T>
T* LookControl(wxWindow* window, int id)
{
    return wxDynamicCast(window->FindWindow(id), T);
}

// The card canvas as the model sees it: it counts scroll bar updates.
class LookTestCanvas : public wxWindow, public qmPlotweaveCanvasLink
{
public:
    // The parent window owns the canvas and deletes it with its other children, which is why
    // LookProject never deletes it.
    explicit LookTestCanvas(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(600, 400)) {}
    void UpdateScrollbars() override { ++scrollbarUpdates; }
    // Serves as the sign that the level was laid out again.
    int scrollbarUpdates = 0;
};

// Answers the model's questions from plain fields that LookProject fills in. They are null until
// then, and there is never a current card or a view frame.
class LookTestView : public wxView, public qmPlotweaveViewLink
{
public:
    void OnDraw(wxDC*) override {}
    qmPlotweaveSheet* GetCurrentSheet() const override { return sheet; }
    qmPlotweaveLevel* GetCurrentLevel() const override { return level; }
    qmPlotweaveCard* GetCurrentCard() const override { return nullptr; }
    wxWindow* GetViewFrame() const override { return nullptr; }
    wxWindow* GetCurrentCanvas() const override { return canvas; }
    qmPlotweaveSheet* sheet = nullptr;
    qmPlotweaveLevel* level = nullptr;
    wxWindow* canvas = nullptr;
};

// A main window that shows the document.
class LookTestFrame : public qmPreferencesTestFrame
{
public:
    // Borrows the document; its lifetime is tied to the view that LookProject holds.
    explicit LookTestFrame(qmPlotweaveDocument* shown) : m_shown(shown) {}
    qmPlotweaveDocument* GetPlotweaveDocument() override { return m_shown; }

private:
    qmPlotweaveDocument* m_shown;
};

// Installs itself for its own lifetime and leaves no hooks behind, so one instance at a time may
// exist. The vectors keep call order and repeats, letting a test check both who was told and how
// often.
class LookTestHooks : public qmToolWindowHooks
{
public:
    LookTestHooks() { qmSetToolWindowHooks(this); }
    ~LookTestHooks() override { qmSetToolWindowHooks(nullptr); }
    void ApplyOutlineBackground(qmMainFrame* frame) override { backgrounds.push_back(frame); }
    void ApplyOutlineStyleSheet(wxView* view) override { styleSheets.push_back(view); }
    std::vector<qmMainFrame*> backgrounds;
    std::vector<wxView*> styleSheets;
};

// A one-level outline project shown by a view on a card canvas, in a main window of its own.
struct LookProject
{
    explicit LookProject(qmPreferencesTestHost& host)
    {
        document = new qmPlotweaveDocument;
        qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
        // A level is added only when the sheet has none, so GetLevel(0) below has something to
        // return in either case.
        if (sheet->GetLevelCount() == 0)
            sheet->AddLevel(new qmPlotweaveLevel(sheet, 0));
        canvas = new LookTestCanvas(host.Parent());
        view = new LookTestView;
        view->sheet = sheet;
        view->level = sheet->GetLevel(0);
        view->canvas = canvas;
        // Also enters the view in the document's own list of views, which ties the document's life
        // to it.
        view->SetDocument(document);
        // Clears whatever the setup marked, so that a later IsModified reports only what a page
        // did.
        document->Modify(false);
        frame = new LookTestFrame(document);
    }
    ~LookProject()
    {
        // The frame goes first because it still points at the document, which disappears with the
        // view below.
        delete frame;
        // An unmodified document closes without asking whether to save, a question that would
        // block a test run.
        document->Modify(false);
        // In wxWidgets a document deletes itself when its last view is removed, so there is no
        // separate delete for it.
        delete view;
    }
    qmPlotweaveDocument* document;
    LookTestCanvas* canvas;
    LookTestView* view;
    LookTestFrame* frame;
};

// Holds one open dialog and its page registration. Two of these must not overlap, because the
// destructor of either clears the registration both depend on.
struct LookDialog
{
    explicit LookDialog(qmPlotweaveDocument* document)
    {
        // The factory has to be registered before the dialog is built, or the page looked up below
        // would not be there.
        qmRegisterPreferencesPage(wxT("Plotweave"), &qmMakePlotweaveSettingsPage);
        dialog = new qmSettingsDialog(document, nullptr);
        // Loads the controls from the settings or the project without a modal loop, so values a
        // test wants shown must be in place before this.
        dialog->InitDialog();
        page = wxDynamicCast(dialog->FindWindow(qmPlotweaveSettingsPage::ID_PAGE), qmPlotweaveSettingsPage);
    }
    ~LookDialog()
    {
        // The page is destroyed with the dialog while its factory is still registered; only then
        // is the entry cleared.
        delete dialog;
        qmRegisterPreferencesPage(wxT("Plotweave"), nullptr);
    }
    qmPlotweaveAppearanceSettingsPage* Appearance() const { return page->GetAppearancePage(); }
    qmFormattingSettingsPage* Formatting() const { return page->GetFormattingPage(); }
    qmSettingsDialog* dialog;
    qmPlotweaveSettingsPage* page;
};

// Setting a radio button in code sends no event, so the page would not notice the new target. The
// click is therefore imitated with an event that carries the button as its source.
void LookSelectRadio(wxWindow* page, int id)
{
    auto* radio = LookControl<wxRadioButton>(page, id);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// Selects first and sends the event second, because the event carries the index that the selection
// has just produced. The name must be one of the translated names in the list, since that is what
// the control shows.
void LookSelectElement(wxWindow* page, const wxString& translatedName)
{
    auto* choice = LookControl<wxChoice>(page, qmFormattingSettingsPage::ID_ELEMENT);
    choice->SetStringSelection(translatedName);
    wxCommandEvent event(wxEVT_CHOICE, qmFormattingSettingsPage::ID_ELEMENT);
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    choice->GetEventHandler()->ProcessEvent(event);
}

// Enabled states are refreshed by update events that normally arrive in idle time. No event loop
// runs here, so they are forced through the page and its children before the state is read.
bool LookEnabled(wxWindow* page, int id)
{
    page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return page->FindWindow(id)->IsEnabled();
}

// Writes a 4 by 4 single-colour PNG and returns its path. wxImage can write the format only once
// its PNG handler is registered.
wxString LookPicture(const qmTempDir& dir, const wxString& name)
{
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), 10, 200, 10);
    const wxString path = dir.File(name);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}
} // namespace

TEST(PlotweaveAppearancePage, TheTargetIsTheOpenProjectElseNewProjects)
{
    qmPreferencesTestHost host;
    // The defaults get 120 and the project later gets 222, so the number in the width control
    // tells which of the two sets is on show.
    host.settings.GetPlotweaveVisualProperties().SetCardWidth(120);
    {
        // The block closes this dialog before the next one opens, since its end also removes the
        // page registration.
        LookDialog dialog(nullptr);
        qmPlotweaveAppearanceSettingsPage* page = dialog.Appearance();
        EXPECT_TRUE(page->AppliesToNewProjects());
        EXPECT_TRUE(LookControl<wxRadioButton>(page, qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_NEW_PROJECTS)->GetValue());
        EXPECT_FALSE(LookEnabled(page, qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT));
        EXPECT_EQ(120, LookControl<wxSpinCtrl>(page, qmPlotweaveAppearanceSettingsPage::ID_CARD_WIDTH)->GetValue());
        EXPECT_EQ(4u, LookControl<wxChoice>(page, qmPlotweaveAppearanceSettingsPage::ID_DISPLAY_POLICY)->GetCount());
    }

    LookProject project(host);
    // Written past the page and after the fixture cleared the modified flag. The last check of the
    // test relies on this call leaving that flag alone.
    project.document->GetVisualProperties().SetCardWidth(222);
    LookDialog dialog(project.document);
    qmPlotweaveAppearanceSettingsPage* page = dialog.Appearance();
    EXPECT_TRUE(page->AppliesToCurrentProject());
    EXPECT_TRUE(LookControl<wxRadioButton>(page, qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT)->GetValue());
    EXPECT_TRUE(LookEnabled(page, qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT));
    auto* width = LookControl<wxSpinCtrl>(page, qmPlotweaveAppearanceSettingsPage::ID_CARD_WIDTH);
    EXPECT_EQ(222, width->GetValue());

    // Switching the target discards the edits and shows the other set; nothing is written.
    width->SetValue(333);
    // The typed 333 is lost here: the control goes to 120, and the switch back reads 222 from the
    // project again.
    LookSelectRadio(page, qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_NEW_PROJECTS);
    EXPECT_EQ(120, width->GetValue());
    LookSelectRadio(page, qmPlotweaveAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT);
    EXPECT_EQ(222, width->GetValue());
    EXPECT_EQ(222, project.document->GetVisualProperties().GetCardWidth());
    EXPECT_EQ(120, host.settings.GetPlotweaveVisualProperties().GetCardWidth());
    EXPECT_FALSE(project.document->IsModified());
}

TEST(PlotweaveAppearancePage, OkWritesTheProjectOnlyWhenItChangedAndLaysOutForASizeChange)
{
    qmPreferencesTestHost host;
    LookTestHooks hooks;
    LookProject project(host);
    // A window that was not given the project, there to show that it is left alone.
    qmPreferencesTestFrame otherFrame;
    LookDialog dialog(project.document);
    qmPlotweaveAppearanceSettingsPage* page = dialog.Appearance();
    // A copy, not a reference, so the comparison further down is against the values from before
    // any OK.
    const qmPlotweaveVisualProperties defaults(host.settings.GetPlotweaveVisualProperties());

    // OK with nothing touched must be without effect: no mark on the project, no window told and
    // no new layout.
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_FALSE(project.document->IsModified());
    EXPECT_EQ(0, project.frame->plotweaveFonts);
    EXPECT_TRUE(hooks.backgrounds.empty());
    EXPECT_EQ(0, project.canvas->scrollbarUpdates);

    LookControl<wxSpinCtrl>(page, qmPlotweaveAppearanceSettingsPage::ID_CARD_WIDTH)->SetValue(180);
    // The field holds the names as one comma-separated text, which OK splits, so "a,b" becomes two
    // entries.
    LookControl<wxTextCtrl>(page, qmPlotweaveAppearanceSettingsPage::ID_MATCHING_NAMES)->SetValue("a,b");
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_TRUE(project.document->IsModified());
    EXPECT_EQ(180, project.document->GetVisualProperties().GetCardWidth());
    const wxArrayString& names = project.document->GetVisualProperties().m_matchingNames;
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ("a", names[0]);
    EXPECT_EQ("b", names[1]);
    // The exact number of updates per layout is left open. It only has to be above zero, and is
    // kept as the baseline for the second OK.
    const int updates = project.canvas->scrollbarUpdates;
    EXPECT_GT(updates, 0);
    // Only the project's own window takes the change; the defaults stay.
    EXPECT_EQ(1, project.frame->plotweaveFonts);
    EXPECT_EQ(0, otherFrame.plotweaveFonts);
    EXPECT_EQ(std::vector<qmMainFrame*>{project.frame->AsMainFrame()}, hooks.backgrounds);
    EXPECT_TRUE(host.settings.GetPlotweaveVisualProperties().IsEqual(defaults));

    // The names come back joined; a font alone does not lay the level out again.
    EXPECT_TRUE(page->TransferDataToWindow());
    EXPECT_EQ("a,b", LookControl<wxTextCtrl>(page, qmPlotweaveAppearanceSettingsPage::ID_MATCHING_NAMES)->GetValue());
    // Cleared again so that the next check can be met only by the second change.
    project.document->Modify(false);
    LookControl<wxCheckBox>(page, qmPlotweaveAppearanceSettingsPage::ID_MATCH_NAMES)->SetValue(true);
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_TRUE(project.document->IsModified());
    // Name matching changes no size, so the count stays at the baseline, while the project's
    // window is told a second time.
    EXPECT_EQ(updates, project.canvas->scrollbarUpdates);
    EXPECT_EQ(2, project.frame->plotweaveFonts);
}

TEST(PlotweaveAppearancePage, DefaultsReachEveryWindowAndReloadOnlyAChangedPicture)
{
    qmPreferencesTestHost host;
    LookTestHooks hooks;
    qmTempDir dir;
    const wxString first = LookPicture(dir, "first.png");
    const wxString second = LookPicture(dir, "second.png");
    qmPlotweaveVisualProperties& defaults = host.settings.GetPlotweaveVisualProperties();
    defaults.m_backgroundStyle = "Bitmap";
    defaults.m_backgroundFilename = first;
    // An empty bitmap beside a valid file name acts as a probe: reading first.png would fill it,
    // so IsOk shows whether the file was loaded.
    defaults.m_backgroundBitmap = wxBitmap();
    qmPreferencesTestFrame one;
    qmPreferencesTestFrame two;
    LookDialog dialog(nullptr);
    qmPlotweaveAppearanceSettingsPage* page = dialog.Appearance();

    // The same picture file is not read again, even with the rest of the look changed.
    LookControl<wxSpinCtrl>(page, qmPlotweaveAppearanceSettingsPage::ID_CARD_HEIGHT)->SetValue(77);
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_EQ(77, defaults.GetCardHeight());
    EXPECT_FALSE(defaults.m_backgroundBitmap.IsOk());
    EXPECT_EQ(1, one.plotweaveFonts);
    EXPECT_EQ(1, two.plotweaveFonts);
    // One background call for each of the two windows, although neither has a project.
    EXPECT_EQ(2u, hooks.backgrounds.size());

    // The swatch gets the new file name with an empty bitmap, so a valid bitmap after OK must have
    // been read from second.png.
    LookControl<wxColourSwatch>(page, qmPlotweaveAppearanceSettingsPage::ID_BACKGROUND_SWATCH)->SetBitmap(second, wxBitmap());
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_EQ(second, defaults.m_backgroundFilename);
    EXPECT_TRUE(defaults.m_backgroundBitmap.IsOk());
}

TEST(PlotweaveAppearancePage, FocusDisplayIsLiveAndCancelRestoresIt)
{
    qmPreferencesTestHost host;
    host.settings.m_focusDisplayMethod = 0;
    LookDialog dialog(nullptr);
    qmPlotweaveAppearanceSettingsPage* page = dialog.Appearance();
    LookControl<wxChoice>(page, qmPlotweaveAppearanceSettingsPage::ID_FOCUS_DISPLAY)->SetSelection(1);
    // This writes 1 to the live settings while the dialog stays open, so Cancel has something to
    // undo.
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_EQ(1, host.settings.m_focusDisplayMethod);
    // Cancel must go through the button, because the earlier 0 is put back by the dialog and not
    // by destroying it.
    qmClickButton(dialog.dialog, wxID_CANCEL);
    EXPECT_EQ(0, host.settings.m_focusDisplayMethod);
}

TEST(FormattingPage, ScreenplayOptionsNeedAProjectAndTheAdvancedEditor)
{
    qmPreferencesTestHost host;
    // These five are expected to be enabled and disabled together, except for the scale and its
    // label, which also depend on the box for reducing dimensions.
    const int options[] = {qmFormattingSettingsPage::ID_AUTO_FORMAT_SCRIPT, qmFormattingSettingsPage::ID_USE_HIGHLIGHTING,
                           qmFormattingSettingsPage::ID_REDUCE_DIMENSIONS, qmFormattingSettingsPage::ID_SCALE_LABEL,
                           qmFormattingSettingsPage::ID_SCALE};
    {
        LookDialog dialog(nullptr);
        qmFormattingSettingsPage* page = dialog.Formatting();
        // The id is streamed into the message because a failure inside the loop would not
        // otherwise say which control it was.
        for (int id : options)
            EXPECT_FALSE(LookEnabled(page, id)) << id;
        EXPECT_TRUE(LookEnabled(page, qmFormattingSettingsPage::ID_ELEMENT));
        EXPECT_TRUE(LookEnabled(page, qmFormattingSettingsPage::ID_EDIT_KEYWORDS));
        EXPECT_FALSE(page->FindWindow(qmFormattingSettingsPage::ID_ADVANCED_EDITOR)->IsShown());
        EXPECT_FALSE(page->FindWindow(qmFormattingSettingsPage::ID_BASIC_EDITOR)->IsShown());
        EXPECT_EQ("Check to apply underlining.", page->FindWindow(qmFormattingSettingsPage::ID_UNDERLINED)->GetToolTipText());
        EXPECT_EQ(9u, page->GetElementNames().size());
        EXPECT_EQ("Annotation link", page->GetElementNames().Last());
    }

    LookProject project(host);
    // Set before the dialog opens, since it reads them then. Reducing must be on for the scale
    // controls to count as enabled in the loop below.
    project.document->SetStyleDimensionScale(80);
    project.document->SetReduceStyleDimensions(true);
    project.document->SetUseHighlighting(true);
    host.settings.m_useRichText = true;
    {
        LookDialog dialog(project.document);
        qmFormattingSettingsPage* page = dialog.Formatting();
        EXPECT_EQ(80, LookControl<wxSpinCtrl>(page, qmFormattingSettingsPage::ID_SCALE)->GetValue());
        for (int id : options)
            EXPECT_TRUE(LookEnabled(page, id)) << id;
        LookControl<wxCheckBox>(page, qmFormattingSettingsPage::ID_REDUCE_DIMENSIONS)->SetValue(false);
        // The box was changed without an event, yet the scale follows, because the update handlers
        // look at the box's present state.
        EXPECT_FALSE(LookEnabled(page, qmFormattingSettingsPage::ID_SCALE));
        EXPECT_FALSE(LookEnabled(page, qmFormattingSettingsPage::ID_SCALE_LABEL));
    }

    // The basic editor keeps the project's highlighting whatever the box says.
    host.settings.m_useRichText = false;
    LookDialog dialog(project.document);
    qmFormattingSettingsPage* page = dialog.Formatting();
    for (int id : options)
        EXPECT_FALSE(LookEnabled(page, id)) << id;
    // A disabled box can still be changed in code. This makes box and project disagree, false
    // against true, and OK must leave the project at true.
    LookControl<wxCheckBox>(page, qmFormattingSettingsPage::ID_USE_HIGHLIGHTING)->SetValue(false);
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_TRUE(project.document->GetUseHighlighting());
    EXPECT_FALSE(host.settings.m_useRichText);
}

TEST(FormattingPage, ElementStylesFollowTheSwitchAndCancel)
{
    qmPreferencesTestHost host;
    host.settings.Init();
    qmParagraphStyle* dialogue = host.settings.FindParagraphStyle("Dialogue");
    ASSERT_TRUE(dialogue);
    ASSERT_TRUE(host.settings.FindParagraphStyle("Action"));
    // Copied by value, because the style behind the pointer is about to change.
    const wxColour before = dialogue->m_textColour;
    // Picks a colour that surely differs: green if the style is already red, otherwise red.
    // Without this the test could pass with nothing written.
    const wxColour changed = before == *wxRED ? *wxGREEN : *wxRED;
    LookDialog dialog(nullptr);
    qmFormattingSettingsPage* page = dialog.Formatting();
    auto* swatch = LookControl<wxColourSwatch>(page, qmFormattingSettingsPage::ID_TEXT_COLOUR);

    LookSelectElement(page, "Dialogue");
    swatch->SetColour(changed);
    // Moving to another element is what stores the colour of the one being left, without any OK.
    LookSelectElement(page, "Action");
    // Looked up again by name, so the check holds even if the page has replaced the style object.
    EXPECT_EQ(changed, host.settings.FindParagraphStyle("Dialogue")->m_textColour);
    LookSelectElement(page, "Dialogue");
    EXPECT_EQ(changed, swatch->GetColour());

    qmClickButton(dialog.dialog, wxID_CANCEL);
    EXPECT_EQ(before, host.settings.FindParagraphStyle("Dialogue")->m_textColour);
}

TEST(FormattingPage, ProjectValuesReachTheProjectAndMarkIt)
{
    qmPreferencesTestHost host;
    LookTestHooks hooks;
    host.settings.m_useRichText = true;
    LookProject project(host);
    // Both values go straight to the document and must not mark it, as the unmodified check after
    // the first OK requires.
    project.document->SetUseHighlighting(false);
    project.document->SetStyleDimensionScale(50);
    LookDialog dialog(project.document);
    qmFormattingSettingsPage* page = dialog.Formatting();

    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_FALSE(project.document->IsModified());
    EXPECT_TRUE(hooks.styleSheets.empty());

    // An element switch writes the project at once, and marks it, so the change is saved with it.
    LookControl<wxCheckBox>(page, qmFormattingSettingsPage::ID_USE_HIGHLIGHTING)->SetValue(true);
    // No OK is pressed here: leaving the current element carries the highlighting box to the
    // project along with the style.
    LookSelectElement(page, "Action");
    EXPECT_TRUE(project.document->GetUseHighlighting());
    EXPECT_TRUE(project.document->IsModified());
    EXPECT_EQ(1, project.frame->plotweaveFonts);
    EXPECT_EQ(std::vector<wxView*>{project.view}, hooks.styleSheets);

    project.document->Modify(false);
    LookControl<wxSpinCtrl>(page, qmFormattingSettingsPage::ID_SCALE)->SetValue(70);
    EXPECT_TRUE(page->TransferDataFromWindow());
    EXPECT_EQ(70, project.document->GetStyleDimensionScale());
    EXPECT_TRUE(project.document->IsModified());
    // The counters run on from the element switch, so 2 means that this OK added exactly one
    // notification.
    EXPECT_EQ(2, project.frame->plotweaveFonts);
    EXPECT_EQ(2u, hooks.styleSheets.size());
}
