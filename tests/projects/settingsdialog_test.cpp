// The settings dialog: the tree of pages built by the modules, page paths, the shared HTML page, OK and
// Help through real clicks, the remembered item, and fitting a dialog larger than the display.
#include "projects/settingsdialog.h"

#include "projects/module.h"
#include "projects/projectmanager.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cshelp.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

#include <functional>
#include <memory>

namespace {

// A module whose settings pages the test chooses.
class SettingsPagesModule : public pmModule
{
public:
    // May stay empty, in which case the module contributes no pages. Otherwise it runs while a
    // dialog is being built.
    std::function<void(pmSettingsDialog*, wxWindow*)> addPages;
    bool OnInit() override { return true; }
    bool OnExit() override { return true; }
    bool AddSettingsPages(wxWindow* dialog, wxWindow* pageParent) override
    {
        // Calling an empty std::function throws std::bad_function_call, so a module without a
        // callback is skipped here.
        if (addPages)
            addPages(wxDynamicCast(dialog, pmSettingsDialog), pageParent);
        return true;
    }
};

// Registered for the length of one test.
struct ScopedSettingsModule
{
    // The address of the member is registered, so this object must stay in place until its
    // destructor has run. The callback is stored first, so the module is complete by the time it
    // can be found.
    explicit ScopedSettingsModule(std::function<void(pmSettingsDialog*, wxWindow*)> pages)
    {
        module.addPages = std::move(pages);
        pmModule::AddModule(&module);
    }
    // Runs also when an ASSERT_ macro leaves the test early, so later tests do not meet this
    // module's pages.
    ~ScopedSettingsModule() { pmModule::RemoveModule(&module); }
    SettingsPagesModule module;
};

// Stores the topics instead of opening a help viewer. The test creates one without handing it to
// the dialog, so constructing it has to be enough for the dialog's Help button to reach it.
class RecordingHelpManager : public pmProjectManager
{
public:
    std::vector<wxString> topics;
    bool ShowHelp(const wxString& topic, wxWindow*) override
    {
        topics.push_back(topic);
        return true;
    }
};

// Refuses an empty field without a message box; transfers the text both ways.
class NonEmptyTextValidator : public wxValidator
{
public:
    // Keeps the pointer without owning the string, so the string must outlive the control that
    // carries the validator.
    explicit NonEmptyTextValidator(wxString* value) : m_value(value) {}
    // A wxWidgets control clones the validator it is given, which is why a temporary can be passed
    // in. The clone points at the same string as the original.
    wxObject* Clone() const override { return new NonEmptyTextValidator(m_value); }
    bool Validate(wxWindow*) override { return !Text()->IsEmpty(); }
    bool TransferToWindow() override
    {
        // ChangeValue() sends no text event, unlike SetValue(), so filling the field does not look
        // like typing.
        Text()->ChangeValue(*m_value);
        return true;
    }
    bool TransferFromWindow() override
    {
        *m_value = Text()->GetValue();
        return true;
    }

private:
    // The cast is unchecked: this validator may be attached to a wxTextCtrl and to no other kind
    // of control.
    wxTextCtrl* Text() const { return static_cast<wxTextCtrl*>(GetWindow()); }
    wxString* m_value;
};

// A page with one text field that must not be empty, and a count of the applies it received.
class CountingPage : public pmSettingsPage
{
public:
    // The default member initialisers run before this body, so value is already constructed when
    // its address goes to the validator, although it is declared further down.
    explicit CountingPage(wxWindow* parent, const wxSize& minSize = wxDefaultSize) : pmSettingsPage(parent)
    {
        field = new wxTextCtrl(this, wxID_ANY, "kept", wxPoint(0, 0), wxDefaultSize, 0,
                               NonEmptyTextValidator(&value));
        if (minSize != wxDefaultSize)
            SetMinSize(minSize);
    }
    // Counts instead of storing anything, so a test can tell a refused OK (0) from one apply (1)
    // or a repeated one (2).
    void ApplySettings(pmSettingsDialog*) override { ++applied; }
    wxTextCtrl* field;
    wxString value{"kept"};
    int applied = 0;
};

// Lets a unique_ptr hold a dialog. A wxWidgets top-level window is ended with Destroy() and not
// delete, because events for it may still be pending.
struct DialogCloser
{
    void operator()(pmSettingsDialog* d) const { d->Destroy(); }
};
using DialogPtr = std::unique_ptr<pmSettingsDialog, DialogCloser>;

DialogPtr MakeSettingsDialog()
{
    return DialogPtr(new pmSettingsDialog(nullptr, wxID_ANY, "Settings"));
}

// The cast is unchecked and relies on the items carrying pmSettingsTreeData. The data still
// belongs to the tree, so the pointer is valid no longer than the item.
pmSettingsTreeData* DataOf(pmSettingsDialog& d, const wxTreeItemId& item)
{
    return static_cast<pmSettingsTreeData*>(d.GetTreeCtrl()->GetItemData(item));
}

// ToText() drops the markup, so a page given as "<b>Colours</b>" compares equal to "Colours".
wxString HtmlText(pmSettingsDialog& d)
{
    return d.GetHtmlWindow()->ToText();
}

} // namespace

TEST(SettingsDialog, WithoutModulePagesOnlyTheRootShowsItsText)
{
    // Help texts are kept by the help provider the application installs.
    wxSimpleHelpProvider provider;
    // Has to happen before the dialog is made, because help texts set on its windows go to the
    // provider installed at that moment.
    wxHelpProvider* previous = wxHelpProvider::Set(&provider);
    auto d = MakeSettingsDialog();
    EXPECT_EQ(d->GetName(), "dialog");
    EXPECT_TRUE(d->GetExtraStyle() & wxDIALOG_EX_CONTEXTHELP);
    pmSettingsTreeCtrl* tree = d->GetTreeCtrl();
    EXPECT_EQ(tree->GetId(), 670);
    EXPECT_EQ(tree->GetName(), "treeCtrl");
    EXPECT_EQ(d->GetContainer()->GetId(), 672);
    EXPECT_EQ(tree->GetCount(), 1u);
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Settings");
    // The root is labelled with the dialog's title but stored under the name "/", the path that
    // AddPage() and SelectPage() use for it.
    EXPECT_EQ(DataOf(*d, tree->GetRootItem())->m_name, "/");
    EXPECT_EQ(d->GetCurrentPage(), d->GetHtmlPage());
    EXPECT_EQ(HtmlText(*d), "Settings");
    EXPECT_FALSE(d->SelectPage("Notebook"));
    EXPECT_EQ(d->GetCurrentPage(), d->GetHtmlPage());
    EXPECT_EQ(wxDynamicCast(d->FindWindow(wxID_OK), wxButton)->GetLabel(), "&OK");
    EXPECT_EQ(d->FindWindow(wxID_HELP)->GetHelpText(), "Shows online help for this dialog.");
    EXPECT_EQ(tree->GetHelpText(), "Click on an item to show a settings page.");
    d.reset();
    // The provider is a local variable, so the global pointer must be put back before the test
    // returns.
    wxHelpProvider::Set(previous);
}

TEST(SettingsDialog, PagePaths)
{
    CountingPage* bPage = nullptr;
    CountingPage* rootPage = nullptr;
    // The callback runs inside MakeSettingsDialog(), so bPage and rootPage are null until that
    // call returns.
    ScopedSettingsModule module([&](pmSettingsDialog* d, wxWindow* parent) {
        bPage = new CountingPage(parent);
        // Adding "A/B" also creates the item "A". It has no page of its own, and selecting it
        // shows its name on the shared HTML page.
        EXPECT_TRUE(d->AddPage("A/B", bPage));
        EXPECT_FALSE(bPage->IsShown());
        // An existing final item keeps what it has.
        EXPECT_TRUE(d->AddPage("A/B", new CountingPage(parent)));
        EXPECT_TRUE(d->AddHtmlPage("C", "<b>Colours</b>"));
        // Succeeds without effect: the item already has bPage, so the text is dropped.
        EXPECT_TRUE(d->AddHtmlPage("A/B", "ignored"));
        rootPage = new CountingPage(parent);
        EXPECT_TRUE(d->AddPage("/", rootPage));
    });
    // Declared after the module, so the dialog is released before the module is unregistered.
    auto d = MakeSettingsDialog();
    pmSettingsTreeCtrl* tree = d->GetTreeCtrl();
    const wxTreeItemId a = d->FindChildItem(tree->GetRootItem(), "A");
    ASSERT_TRUE(a.IsOk());
    const wxTreeItemId b = d->FindChildItem(a, "B");
    ASSERT_TRUE(b.IsOk());
    EXPECT_FALSE(d->FindChildItem(tree->GetRootItem(), "a").IsOk()) << "names are case-sensitive";
    EXPECT_EQ(DataOf(*d, b)->m_page, bPage);
    EXPECT_TRUE(tree->IsExpanded(a));

    // Paths start at the root, so "B" alone fails although "A/B" exists, and "A/C" fails at its
    // second part although "A" exists. The failing rows come last and must leave the page of the
    // "/" row showing.
    const struct
    {
        const char* path;
        bool found;
        const char* html; // the shared page's text, or null for a page of its own
    } cases[] = {
        {"A", true, "A"},        {"A/B", true, nullptr},   {"C", true, "Colours"}, {"/", true, nullptr},
        {"B", false, nullptr},   {"A/C", false, nullptr},  {"Notebook", false, nullptr},
    };
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.path);
        wxWindow* before = d->GetCurrentPage();
        ASSERT_EQ(d->SelectPage(t.path), t.found);
        if (!t.found)
        {
            EXPECT_EQ(d->GetCurrentPage(), before);
            continue;
        }
        if (t.html)
        {
            EXPECT_EQ(d->GetCurrentPage(), d->GetHtmlPage());
            EXPECT_EQ(HtmlText(*d), t.html);
        }
        else
            EXPECT_EQ(d->GetCurrentPage(), wxString(t.path) == "/" ? rootPage : bPage);
        EXPECT_TRUE(d->GetCurrentPage()->IsShown());
        EXPECT_EQ(d->GetCurrentPage()->GetSize(), d->GetContainer()->GetClientSize());
    }
}

// Reopening selects the item chosen last, a nested one too.
TEST(SettingsDialog, TheNextDialogSelectsTheLastItemAgain)
{
    // Stays registered for both dialogs of a row, so the second one builds the same tree with new
    // pages.
    ScopedSettingsModule module([&](pmSettingsDialog* d, wxWindow* parent) {
        d->AddPage("Notebook/Fonts", new CountingPage(parent));
        d->AddPage("Outline", new CountingPage(parent));
    });
    const struct
    {
        const char* path;
    } cases[] = {{"Notebook/Fonts"}, {"Outline"}, {"Notebook"}, {"/"}};
    for (const auto& t : cases)
    {
        SCOPED_TRACE(t.path);
        {
            // The inner block releases the first dialog before the second is made, so the path can
            // only survive in static state.
            auto first = MakeSettingsDialog();
            ASSERT_TRUE(first->SelectPage(t.path));
        }
        EXPECT_EQ(pmSettingsDialog::GetLastSelectedPath(), t.path);
        auto second = MakeSettingsDialog();
        const wxTreeItemId selected = second->GetTreeCtrl()->GetSelection();
        ASSERT_TRUE(selected.IsOk());
        // An item stores the last part of its path: "Notebook/Fonts" gives "Fonts". "Outline" has
        // no slash and AfterLast() returns it whole. "/" leaves nothing, so the root's own name is
        // expected.
        EXPECT_EQ(DataOf(*second, selected)->m_name, wxString(t.path).AfterLast('/').empty()
                                                         ? wxString("/")
                                                         : wxString(t.path).AfterLast('/'));
        EXPECT_NE(second->GetCurrentPage(), nullptr);
    }
}

TEST(SettingsDialog, OkAppliesOnlyWhenEveryPageValidatesAndHelpNamesTheItem)
{
    CountingPage* first = nullptr;
    CountingPage* second = nullptr;
    ScopedSettingsModule module([&](pmSettingsDialog* d, wxWindow* parent) {
        first = new CountingPage(parent);
        second = new CountingPage(parent);
        d->AddPage("Notebook", first);
        d->AddPage("Outline", second);
    });
    RecordingHelpManager manager;
    auto d = MakeSettingsDialog();
    ASSERT_TRUE(d->SelectPage("Notebook"));
    const int result = qmRunModalWithRealEvents(*d, [&](wxDialog&) {
        qmClickWindow(d->FindWindow(wxID_HELP));
        // The Notebook item is selected, so this empties a field on a page that is not showing. OK
        // must validate hidden pages too.
        second->field->ChangeValue(wxEmptyString);
        qmClickWindow(d->FindWindow(wxID_OK)); // refused: a page does not validate
        EXPECT_TRUE(d->IsModal());
        second->field->ChangeValue("typed");
        qmClickWindow(d->FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // OK was clicked twice, yet the count is 1: the refused click applied nothing, not even to
    // this page, whose own field was valid.
    EXPECT_EQ(first->applied, 1);
    EXPECT_EQ(second->applied, 1);
    // Nothing but TransferFromWindow() writes this string, so it shows that OK moved the text out
    // of the control.
    EXPECT_EQ(second->value, "typed");
    ASSERT_EQ(manager.topics.size(), 1u);
    EXPECT_EQ(manager.topics[0], "Notebook Settings");
}

TEST(SettingsDialog, FittingToASmallDisplay)
{
    CountingPage* page = nullptr;
    ScopedSettingsModule module([&](pmSettingsDialog* d, wxWindow* parent) {
        // The page's minimum height of 900 is what pushes the dialog's minimum size beyond a 600
        // pixel display.
        page = new CountingPage(parent, wxSize(300, 900));
        d->AddPage("Tall", page);
    });
    auto d = MakeSettingsDialog();
    const wxSize needed = d->GetSizer()->GetMinSize();
    ASSERT_GE(needed.y, 900);
    // The result adds 4 when the width does not fit and 8 when the height does not, so both give
    // 12. A display exactly as wide as needed already counts as too small. The sizes are relative
    // to the measured minimum, so fonts do not matter.
    const struct
    {
        const char* what;
        wxSize display;
        int fits;
    } checks[] = {
        {"both fit", {needed.x + 100, needed.y + 100}, 0},
        {"width reached", {needed.x, needed.y + 100}, 4},
        {"height too large", {needed.x + 100, needed.y - 1}, 8},
        {"neither", {needed.x - 1, needed.y - 1}, 12},
    };
    for (const auto& t : checks)
    {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(d->CheckFitsDisplay(t.display), t.fits);
    }

    // Too tall, with room beside it: as tall as the display, 20 wider for the scroll bar, pages
    // scrolling vertically by 10.
    const wxSize display(needed.x + 200, 600);
    const wxSize before = d->GetSize();
    d->FitToDisplay(display);
    // For example, a dialog 400 wide that needs 380 becomes 420 wide.
    EXPECT_EQ(d->GetSize(), wxSize(std::max(before.x, needed.x) + 20, 600));
    EXPECT_EQ(d->GetMinSize(), d->GetSize());
    // Start at -1 so that the 0 expected for the horizontal rate must really have been written.
    int rateX = -1, rateY = -1;
    page->GetScrollPixelsPerUnit(&rateX, &rateY);
    EXPECT_EQ(rateX, 0);
    EXPECT_EQ(rateY, 10);
}
