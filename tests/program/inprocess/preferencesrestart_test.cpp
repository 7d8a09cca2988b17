// Every preference a writer sets is there at the next start: every control of every page of the
// preferences dialog is changed as a writer changes it, OK, the program's exit and start as far as the
// preferences go, and the dialog opened again shows each control as it was left; changed and cancelled,
// each shows what it showed before, in the same run and after the start. The controls are found by
// walking the pages, so a control added to a page is covered without a word here. Every other dialog with
// OK and Cancel that the menus open is swept for Cancel the same way.
#include "inprocess/programsession.h"
#include "inprocess/menudialogs.h"

#include "app/quillmereapp.h"
#include "controls/colourswatch.h"
#include "controls/fontselector.h"
#include "dialogs/advancedsettingspanel.h"
#include "dialogs/commandeditorpanel.h"
#include "pinboard/tool/pinboardpreferences.h"
#include "preferences/formattingpage.h"
#include "preferences/preferencesdialog.h"
#include "preferences/privacypage.h"
#include "preferences/reportpage.h"
#include "support/dialoganswerer.h"
#include "updates/mobilepreferencesdialog.h"
#include "support/realevents.h"
#include "support/tempdir.h"
#include "values/propertyeditorctrl.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/image.h>
#include <wx/propgrid/propgrid.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace
{
// A control that holds a preference, by its place in the dialog: the page (and tab) that shows it and
// its rank among the dialog's controls, which the same dialog built again gives it again.
struct PreferenceControlRecord
{
    wxString page;
    wxString label;
    wxString before;
    wxString after;
};

// Controls that hold no preference of their own: the ones that choose what the controls beside them
// show or edit, and the clean-up's one-shot choices, which are meant to be forgotten.
const int kPreferencesRestartNotKept[] = {
    qmFormattingSettingsPage::ID_ELEMENT,
    wxCommandEditorPanel::ID_FILE_TYPES,
    qmPinboardAppearanceSettingsPage::ID_APPLY_TO_NEW_PROJECTS,
    qmPinboardAppearanceSettingsPage::ID_APPLY_TO_CURRENT_PROJECT,
    qmPrivacySettingsPage::ID_CLEAR_HISTORIES,
    qmPrivacySettingsPage::ID_CLEAR_FAVOURITES,
    qmPrivacySettingsPage::ID_CLEAR_IMAGE_CACHE,
    qmPrivacySettingsPage::ID_CLEAR_ADDRESSES,
    // Mobile Preferences: whether this OK writes the drive into the start-up file, a one-shot choice that
    // opens unticked; and where the settings live, which the start-up file changes for the next real start
    // (from the program's folder, not the settings read again here).
    qmMobilePreferencesDialog::ID_REMEMBER_DRIVE,
    qmMobilePreferencesDialog::ID_ALL_SETTINGS,
};
// Of those, the choices a writer makes before editing what they choose: the pinboard look kept for new
// pinboards rather than the open board's, which its own file keeps.
const int kPreferencesRestartTargets[] = {qmPinboardAppearanceSettingsPage::ID_APPLY_TO_NEW_PROJECTS};

bool PreferencesRestartSkipsSubtree(wxWindow* window)
{
    // The advanced settings are a grid of rows, visited row by row.
    return wxDynamicCast(window, wxAdvancedSettingsPanel) != nullptr || wxDynamicCast(window, wxBookCtrlBase);
}

bool PreferencesRestartHoldsValue(wxWindow* window)
{
    for (int id : kPreferencesRestartNotKept)
        if (window->GetId() == id)
            return false;
    if (wxDynamicCast(window, wxSearchCtrl))
        return false;
    if (auto* text = wxDynamicCast(window, wxTextCtrl))
        return text->IsEditable() && !text->IsMultiLine();
    return wxDynamicCast(window, wxCheckBox) || wxDynamicCast(window, wxRadioButton) ||
           wxDynamicCast(window, wxSpinCtrl) || wxDynamicCast(window, wxChoice) || wxDynamicCast(window, wxComboBox) ||
           wxDynamicCast(window, wxCheckListBox) || wxDynamicCast(window, wxColourSwatch) ||
           wxDynamicCast(window, wxFontSelectorCtrl);
}

// Every control below the window that holds a value, in creation order; notebooks are walked by the
// caller page by page.
void PreferencesRestartCollect(wxWindow* window, std::vector<wxWindow*>& controls)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel())
            continue;
        if (PreferencesRestartHoldsValue(child))
            controls.push_back(child);
        else if (!PreferencesRestartSkipsSubtree(child))
            PreferencesRestartCollect(child, controls);
    }
}

// The pages of a book and of every book inside them, depth first, each shown in turn: the title path and
// the controls of the page itself.
struct PreferencesRestartPage
{
    wxBookCtrlBase* book;
    size_t index;
    wxString title;
    std::vector<wxWindow*> controls;
};

void PreferencesRestartPages(wxBookCtrlBase* book, const wxString& prefix, std::vector<PreferencesRestartPage>& pages)
{
    for (size_t i = 0; i < book->GetPageCount(); ++i)
    {
        wxWindow* page = book->GetPage(i);
        if (!page)
            continue;
        const wxString title = prefix + book->GetPageText(i);
        PreferencesRestartPage entry{book, i, title, {}};
        PreferencesRestartCollect(page, entry.controls);
        pages.push_back(entry);
        std::vector<wxBookCtrlBase*> inner;
        std::function<void(wxWindow*)> findBooks = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
            {
                if (auto* found = wxDynamicCast(child, wxBookCtrlBase))
                    inner.push_back(found);
                else if (!child->IsTopLevel())
                    findBooks(child);
            }
        };
        findBooks(page);
        for (wxBookCtrlBase* tabs : inner)
            PreferencesRestartPages(tabs, title + wxT(" > "), pages);
    }
}

void PreferencesRestartShow(const PreferencesRestartPage& page)
{
    // A page inside a tab is shown with the tree page that holds it.
    if (wxWindow* parent = page.book->GetParent())
        for (wxWindow* up = parent; up; up = up->GetParent())
            if (auto* outer = wxDynamicCast(up->GetParent(), wxBookCtrlBase))
            {
                const int index = outer->FindPage(up);
                if (index != wxNOT_FOUND && outer->GetSelection() != index)
                    outer->SetSelection(size_t(index));
            }
    if (page.book->GetSelection() != int(page.index))
        page.book->SetSelection(page.index);
    qmSettleWindows();
}

wxString PreferencesRestartLabel(wxWindow* control)
{
    wxString label = control->GetLabel();
    if (label.empty())
        label = control->GetName();
    return wxString::Format(wxT("%s #%d \"%s\""), control->GetClassInfo()->GetClassName(), control->GetId(), label);
}

wxString PreferencesRestartFontText(const wxFont& font)
{
    return font.IsOk() ? wxString::Format(wxT("%s %d %d"), font.GetFaceName(), font.GetPointSize(), int(font.GetWeight()))
                       : wxString(wxT("(none)"));
}

wxString PreferencesRestartValue(wxWindow* control)
{
    if (auto* box = wxDynamicCast(control, wxCheckBox))
        return box->GetValue() ? wxT("on") : wxT("off");
    if (auto* radio = wxDynamicCast(control, wxRadioButton))
        return radio->GetValue() ? wxT("on") : wxT("off");
    if (auto* spin = wxDynamicCast(control, wxSpinCtrl))
        return wxString::Format(wxT("%d"), spin->GetValue());
    if (auto* combo = wxDynamicCast(control, wxComboBox))
        return combo->GetValue();
    if (auto* list = wxDynamicCast(control, wxCheckListBox))
    {
        wxString ticks;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            ticks += list->IsChecked(i) ? wxT("1") : wxT("0");
        return ticks;
    }
    if (auto* choice = wxDynamicCast(control, wxChoice))
        return choice->GetStringSelection();
    if (auto* text = wxDynamicCast(control, wxTextCtrl))
        return text->GetValue();
    if (auto* swatch = wxDynamicCast(control, wxColourSwatch))
        return swatch->GetKind() == wxCOLOUR_SWATCH_BITMAP ? swatch->GetBitmapName()
                                                           : swatch->GetColour().GetAsString(wxC2S_HTML_SYNTAX);
    if (auto* font = wxDynamicCast(control, wxFontSelectorCtrl))
        return PreferencesRestartFontText(font->GetFontData().GetChosenFont());
    return wxString();
}

// The button that starts the radio button's group: a group runs among the siblings from a button that
// starts one to the next, whatever other controls stand between.
wxWindow* PreferencesRestartGroupStart(wxRadioButton* radio)
{
    wxWindow* start = radio;
    for (wxWindowList::compatibility_iterator node = radio->GetParent()->GetChildren().Find(radio); node;
         node = node->GetPrevious())
        if (auto* member = wxDynamicCast(node->GetData(), wxRadioButton))
        {
            start = member;
            if (member->HasFlag(wxRB_GROUP))
                break;
        }
    return start;
}

// A picture file as a writer picks one for a swatch that shows a picture.
wxString PreferencesRestartPicture()
{
    const wxString path = qmProgramHomeDir().File(wxT("Swatch picture.png"));
    if (!wxFileExists(path))
    {
        wxImage image(24, 24);
        image.SetRGB(wxRect(0, 0, 24, 24), 200, 120, 40);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
    return path;
}

void PreferencesRestartNotify(wxWindow* control, wxEventType type, int value)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->ProcessWindowEvent(event);
}

// Changes the control as a writer would, its handlers told as the toolkit tells them; false when it
// offers no other value. Boxes and buttons first (onlyToggles), as they enable the rest.
bool PreferencesRestartChange(wxWindow* control, bool onlyToggles)
{
    if (auto* box = wxDynamicCast(control, wxCheckBox))
    {
        box->SetValue(!box->GetValue());
        PreferencesRestartNotify(box, wxEVT_CHECKBOX, box->GetValue());
        return true;
    }
    if (auto* radio = wxDynamicCast(control, wxRadioButton))
    {
        if (radio->GetValue())
            return false;
        radio->SetValue(true);
        PreferencesRestartNotify(radio, wxEVT_RADIOBUTTON, 1);
        return true;
    }
    if (auto* list = wxDynamicCast(control, wxCheckListBox))
    {
        if (list->GetCount() == 0)
            return false;
        list->Check(0, !list->IsChecked(0));
        PreferencesRestartNotify(list, wxEVT_CHECKLISTBOX, 0);
        return true;
    }
    if (onlyToggles)
        return false;
    if (auto* spin = wxDynamicCast(control, wxSpinCtrl))
    {
        if (spin->GetMin() == spin->GetMax())
            return false;
        spin->SetValue(spin->GetValue() < spin->GetMax() ? spin->GetValue() + 1 : spin->GetValue() - 1);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(spin->GetValue());
        spin->ProcessWindowEvent(event);
        return true;
    }
    if (auto* combo = wxDynamicCast(control, wxComboBox))
    {
        if (combo->HasFlag(wxCB_READONLY))
        {
            if (combo->GetCount() < 2)
                return false;
            combo->SetSelection((combo->GetSelection() + 1) % int(combo->GetCount()));
            PreferencesRestartNotify(combo, wxEVT_COMBOBOX, combo->GetSelection());
        }
        else
            combo->SetValue(combo->GetValue() + wxT("7"));
        return true;
    }
    if (auto* choice = wxDynamicCast(control, wxChoice))
    {
        if (choice->GetCount() < 2)
            return false;
        choice->SetSelection((choice->GetSelection() + 1) % int(choice->GetCount()));
        PreferencesRestartNotify(choice, wxEVT_CHOICE, choice->GetSelection());
        return true;
    }
    if (auto* text = wxDynamicCast(control, wxTextCtrl))
    {
        long number = 0;
        const wxString value = text->GetValue();
        // An empty field may be a folder: it gets a whole path, as a writer's browsing gives it.
        text->SetValue(value.ToLong(&number) ? wxString::Format(wxT("%ld"), number + 1)
                                             : value.empty() ? qmProgramHomeDir().File(wxT("Salt"))
                                                             : value + wxT("7"));
        return true;
    }
    if (auto* swatch = wxDynamicCast(control, wxColourSwatch))
    {
        if (swatch->GetKind() == wxCOLOUR_SWATCH_BITMAP)
        {
            const wxString picture = PreferencesRestartPicture();
            swatch->SetBitmap(picture, wxBitmap(wxImage(picture)));
            return true;
        }
        const wxColour colour = swatch->GetColour().IsOk() ? swatch->GetColour() : *wxBLACK;
        swatch->SetColour(wxColour((colour.Red() + 37) % 256, colour.Green(), colour.Blue()));
        return true;
    }
    if (auto* selector = wxDynamicCast(control, wxFontSelectorCtrl))
    {
        wxFont font = selector->GetFontData().GetChosenFont();
        if (!font.IsOk())
            font = *wxNORMAL_FONT;
        font.SetPointSize(font.GetPointSize() + 1);
        selector->GetFontData().SetChosenFont(font);
        return true;
    }
    return false;
}

// Sets the value the control showed before (the record's text form) back.
void PreferencesRestartSetBack(wxWindow* control, const wxString& value)
{
    if (PreferencesRestartValue(control) == value)
        return;
    if (wxDynamicCast(control, wxCheckBox) || wxDynamicCast(control, wxCheckListBox))
        PreferencesRestartChange(control, true);
    else if (auto* radio = wxDynamicCast(control, wxRadioButton))
    {
        if (value == wxT("on"))
            PreferencesRestartChange(radio, true);
    }
    else if (auto* spin = wxDynamicCast(control, wxSpinCtrl))
        spin->SetValue(wxAtoi(value));
    else if (auto* combo = wxDynamicCast(control, wxComboBox))
        combo->SetValue(value);
    else if (auto* choice = wxDynamicCast(control, wxChoice))
    {
        choice->SetStringSelection(value);
        PreferencesRestartNotify(choice, wxEVT_CHOICE, choice->GetSelection());
    }
    else if (auto* text = wxDynamicCast(control, wxTextCtrl))
        text->SetValue(value);
    else if (auto* swatch = wxDynamicCast(control, wxColourSwatch))
    {
        // A picture of the program's own (not a file the writer picked) stays as the test left it.
        if (swatch->GetKind() == wxCOLOUR_SWATCH_BITMAP)
        {
            if (wxFileExists(value))
                swatch->SetBitmap(value, wxBitmap(wxImage(value)));
        }
        else
            swatch->SetColour(wxColour(value));
    }
    else if (auto* selector = wxDynamicCast(control, wxFontSelectorCtrl))
    {
        wxFont font = selector->GetFontData().GetChosenFont();
        if (font.IsOk())
        {
            font.SetPointSize(font.GetPointSize() - 1);
            selector->GetFontData().SetChosenFont(font);
        }
    }
}

using PreferenceControls = std::map<int, PreferenceControlRecord>;

// What a visit does to each control: changes it as a writer would and notes it, compares it with
// the note, reads what it shows, or sets the value it had before back.
enum PreferencesRestartMode
{
    PreferencesRestartChangeAll,
    PreferencesRestartCompare,
    PreferencesRestartRead,
    PreferencesRestartSetBackAll
};

// What each noted control showed, by its rank.
using PreferencesRestartShown = std::map<int, wxString>;

struct PreferencesRestartVisitState
{
    qmDialogAnswerer& answers;
    PreferenceControls& records;
    PreferencesRestartMode mode;
    PreferencesRestartShown* read = nullptr;
    int rank = 0;
    std::set<wxWindow*> radioGroups;
};

void PreferencesRestartVisitControls(PreferencesRestartVisitState& state, const wxString& title,
                                     const std::vector<wxWindow*>& controls)
{
    PreferenceControls& records = state.records;
    std::vector<int> ranks;
    // What each control showed before any of the page was changed: a choice changed first may switch
    // what the control beside it shows (a swatch's colour or picture), and Cancel must bring back this.
    std::vector<wxString> shownFirst;
    for (size_t i = 0; i < controls.size(); ++i)
    {
        ranks.push_back(state.rank++);
        shownFirst.push_back(PreferencesRestartValue(controls[i]));
    }
    for (bool toggles : {true, false})
    {
        for (size_t i = 0; i < controls.size(); ++i)
        {
            wxWindow* control = controls[i];
            const auto found = records.find(ranks[i]);
            if (state.mode == PreferencesRestartSetBackAll)
            {
                if (found != records.end() && toggles == (wxDynamicCast(control, wxCheckBox) != nullptr ||
                                                          wxDynamicCast(control, wxRadioButton) != nullptr))
                    PreferencesRestartSetBack(control, found->second.before);
                continue;
            }
            if (state.mode == PreferencesRestartRead)
            {
                if (found != records.end() && toggles)
                    (*state.read)[ranks[i]] = PreferencesRestartValue(control);
                continue;
            }
            if (state.mode == PreferencesRestartCompare)
            {
                if (found != records.end() && toggles)
                    EXPECT_EQ(found->second.after.ToStdString(), PreferencesRestartValue(control).ToStdString())
                        << found->second.page << ": " << found->second.label << " (before " << found->second.before
                        << ")";
                continue;
            }
            if (!control->IsShownOnScreen() || !control->IsEnabled() || found != records.end())
                continue;
            // One other choice in each group of radio buttons.
            if (auto* radio = wxDynamicCast(control, wxRadioButton))
                if (radio->GetValue() || !state.radioGroups.insert(PreferencesRestartGroupStart(radio)).second)
                    continue;
            if (PreferencesRestartChange(control, toggles))
                records[ranks[i]] = {title, PreferencesRestartLabel(control), shownFirst[i], wxString()};
        }
        qmSettleWindows();
    }
    // A box's handler may change other controls of the page: what counts is what OK finds.
    if (state.mode == PreferencesRestartChangeAll)
        for (size_t i = 0; i < controls.size(); ++i)
        {
            const auto found = records.find(ranks[i]);
            if (found != records.end())
                found->second.after = PreferencesRestartValue(controls[i]);
        }
}

// The dialogs a page's button opens that keep preferences of their own: the page (tab) title, the
// button, and the dialog's title.
struct PreferencesRestartSubDialog
{
    const char* page;
    int button;
    const char* title;
};
const PreferencesRestartSubDialog kPreferencesRestartSubDialogs[] = {
    {"Plotweave > Report", qmPlotweaveReportSettingsPage::ID_EDIT_ENCODINGS, "File Encodings"},
};

// The dialog the button opens, visited as a page is and left with its OK, all by clicks.
void PreferencesRestartVisitSubDialog(PreferencesRestartVisitState& state, wxWindow* button, const wxString& title)
{
    const size_t shownBefore = state.answers.GetShownCount();
    qmAnswerWithRealEvents(state.answers, [&state, &title](wxDialog& shown) {
        std::vector<wxWindow*> controls;
        PreferencesRestartCollect(&shown, controls);
        PreferencesRestartVisitControls(state, title, controls);
        qmClickWindow(shown.FindWindow(wxID_OK));
        qmSettleWindows();
    });
    qmClickWindow(button);
    qmSettleWindows();
    EXPECT_EQ(shownBefore + 1, state.answers.GetShownCount()) << title;
    EXPECT_EQ(0u, state.answers.GetPendingCount()) << title;
}

// The advanced settings' grid: each row changed as the grid changes it when the writer edits the row
// (the colours are six hexadecimal digits, the numbers whole numbers).
void PreferencesRestartVisitAdvanced(PreferencesRestartVisitState& state, wxAdvancedSettingsPanel* panel)
{
    wxPropertyGrid* grid = panel->GetPropertyEditor() ? panel->GetPropertyEditor()->GetGrid() : nullptr;
    ASSERT_TRUE(grid);
    std::vector<wxPGProperty*> rows;
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_NORMAL); !it.AtEnd(); ++it)
        if (!(*it)->IsCategory() && !(*it)->HasFlag(wxPG_PROP_READONLY))
            rows.push_back(*it);
    for (wxPGProperty* row : rows)
    {
        const int rank = state.rank++;
        const auto found = state.records.find(rank);
        const wxString value = row->GetValueAsString();
        if (state.mode == PreferencesRestartRead)
        {
            if (found != state.records.end())
                (*state.read)[rank] = value;
            continue;
        }
        if (state.mode == PreferencesRestartCompare)
        {
            if (found != state.records.end())
                EXPECT_EQ(found->second.after.ToStdString(), value.ToStdString())
                    << found->second.page << ": " << found->second.label << " (before " << found->second.before << ")";
            continue;
        }
        wxVariant changed = row->GetValue();
        if (state.mode == PreferencesRestartSetBackAll)
        {
            if (found == state.records.end() || found->second.before == value)
                continue;
            if (changed.GetType() == wxT("long"))
                changed = wxVariant(wxAtol(found->second.before));
            else
                changed = wxVariant(found->second.before);
        }
        else if (changed.GetType() == wxT("long"))
            changed = wxVariant(changed.GetLong() + 1);
        else if (changed.GetType() == wxT("string"))
            changed = wxVariant(wxString(value == wxT("102030") ? wxT("203040") : wxT("102030")));
        else
            continue;
        grid->ChangePropertyValue(row, changed);
        qmSettleWindows();
        if (state.mode == PreferencesRestartChangeAll)
            state.records[rank] = {wxT("Advanced"), row->GetLabel(), value, row->GetValueAsString()};
    }
}

// Inside the dialog: every page shown in turn, its controls visited, then the dialogs its buttons open
// for preferences of their own; the button (OK or Cancel) by a click.
void PreferencesRestartVisit(wxDialog& shown, qmDialogAnswerer& answers, PreferenceControls& records,
                             PreferencesRestartMode mode, int button, PreferencesRestartShown* read)
{
    auto* dialog = wxDynamicCast(&shown, qmSettingsDialog);
    ASSERT_TRUE(dialog);
    std::vector<PreferencesRestartPage> pages;
    PreferencesRestartPages(dialog->GetBookCtrl(), wxEmptyString, pages);
    PreferencesRestartVisitState state{answers, records, mode, read};
    for (const PreferencesRestartPage& page : pages)
    {
        if (auto* advanced = wxDynamicCast(page.book->GetPage(page.index)->FindWindow(
                                               qmSettingsDialog::ID_ADVANCED_SETTINGS_PANEL),
                                           wxAdvancedSettingsPanel))
        {
            PreferencesRestartShow(page);
            PreferencesRestartVisitAdvanced(state, advanced);
            continue;
        }
        PreferencesRestartShow(page);
        for (int target : kPreferencesRestartTargets)
            if (auto* radio = wxDynamicCast(page.book->GetPage(page.index)->FindWindow(target), wxRadioButton))
                if (radio->IsShownOnScreen() && !radio->GetValue())
                {
                    radio->SetValue(true);
                    PreferencesRestartNotify(radio, wxEVT_RADIOBUTTON, 1);
                    qmSettleWindows();
                }
        PreferencesRestartVisitControls(state, page.title, page.controls);
        for (const PreferencesRestartSubDialog& sub : kPreferencesRestartSubDialogs)
            if (page.title == sub.page)
            {
                wxWindow* button = page.book->GetPage(page.index)->FindWindow(sub.button);
                ASSERT_TRUE(button) << sub.title;
                PreferencesRestartVisitSubDialog(state, button, page.title + wxT(" > ") + sub.title);
            }
    }
    qmClickWindow(dialog->FindWindow(button));
    qmSettleWindows();
}

void PreferencesRestartRun(PreferenceControls& records, PreferencesRestartMode mode, int button = wxID_OK,
                           PreferencesRestartShown* read = nullptr)
{
    qmDialogAnswerer answers;
    qmAnswerWithRealEvents(answers, [&](wxDialog& shown) {
        PreferencesRestartVisit(shown, answers, records, mode, button, read);
    });
    // "The application will need to be restarted ..." after the language and the Plotweave-only choice.
    answers.SetFallback(wxID_OK);
    EXPECT_TRUE(qmProgramCommand(4602));
    for (const qmDialogAnswerer::Shown& shown : answers.GetShown())
        EXPECT_TRUE(shown.className == wxT("qmSettingsDialog") || shown.message.Contains(wxT("restarted")) ||
                    std::any_of(std::begin(kPreferencesRestartSubDialogs), std::end(kPreferencesRestartSubDialogs),
                                [&shown](const PreferencesRestartSubDialog& sub) { return shown.title == sub.title; }))
            << shown.className << ": " << shown.title << ": " << shown.message;
}
} // namespace

TEST_F(WriterFirstHour, EveryPreferenceIsKeptOverARestart)
{
    PreferenceControls records;
    PreferencesRestartRun(records, PreferencesRestartChangeAll);
    ASSERT_FALSE(records.empty());
    std::set<wxString> pagesChanged;
    for (const auto& record : records)
    {
        EXPECT_NE(record.second.before, record.second.after) << record.second.page << ": " << record.second.label;
        pagesChanged.insert(record.second.page.BeforeFirst(wxT(' ')));
    }
    for (const wxChar* page : {wxT("General"), wxT("Appearance"), wxT("Desktop"), wxT("Plotweave"), wxT("Scrapbooks"),
                               wxT("Pinboards"), wxT("Spelling"), wxT("Browser"), wxT("Privacy"), wxT("Advanced")})
        EXPECT_TRUE(pagesChanged.count(page)) << page << " had no control changed";
    for (const PreferencesRestartSubDialog& sub : kPreferencesRestartSubDialogs)
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&sub](const PreferenceControls::value_type& record) {
            return record.second.page.EndsWith(wxString(wxT(" > ")) + sub.title);
        })) << sub.title << " had no control changed";

    qmProgramRestartPreferences();
    PreferencesRestartRun(records, PreferencesRestartCompare);

    // The next scenarios find the preferences as they were.
    PreferencesRestartRun(records, PreferencesRestartSetBackAll);
    qmProgramRestartPreferences();
}

// The same changes left with Cancel: the dialog opened again shows every control as it was before, and the
// next start shows what the dialog showed then. A dialog of a page's button left with its own OK may keep
// what it set, but then for good: never shown for the rest of the run and lost at the next start.
TEST_F(WriterFirstHour, EveryPreferenceChangedThenCancelledIsAsBeforeNowAndAfterARestart)
{
    PreferenceControls records;
    PreferencesRestartRun(records, PreferencesRestartChangeAll, wxID_CANCEL);
    ASSERT_FALSE(records.empty());
    PreferencesRestartShown now, restarted;
    PreferencesRestartRun(records, PreferencesRestartRead, wxID_CANCEL, &now);
    qmProgramRestartPreferences();
    PreferencesRestartRun(records, PreferencesRestartRead, wxID_CANCEL, &restarted);
    for (const auto& record : records)
    {
        const PreferenceControlRecord& control = record.second;
        EXPECT_EQ(now[record.first].ToStdString(), restarted[record.first].ToStdString())
            << control.page << ": " << control.label << ": shown after Cancel, lost at the next start";
        const bool ownDialog = std::any_of(std::begin(kPreferencesRestartSubDialogs),
                                           std::end(kPreferencesRestartSubDialogs),
                                           [&control](const PreferencesRestartSubDialog& sub) {
                                               return control.page.EndsWith(wxString(wxT(" > ")) + sub.title);
                                           });
        if (!ownDialog)
            EXPECT_EQ(control.before.ToStdString(), now[record.first].ToStdString())
                << control.page << ": " << control.label << ": Cancel kept the change (" << control.after << ")";
    }

    // The next scenarios find the preferences as they were, whatever Cancel left.
    PreferencesRestartRun(records, PreferencesRestartSetBackAll);
    qmProgramRestartPreferences();
}

namespace
{
// The dialog's controls outside its notebooks, then each page of its notebooks shown in turn.
void MenuDialogsRestartVisit(PreferencesRestartVisitState& state, wxDialog& dialog, const wxString& key)
{
    std::vector<wxWindow*> controls;
    PreferencesRestartCollect(&dialog, controls);
    PreferencesRestartVisitControls(state, key, controls);
    std::vector<wxBookCtrlBase*> books;
    std::function<void(wxWindow*)> findBooks = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren())
        {
            if (auto* book = wxDynamicCast(child, wxBookCtrlBase))
                books.push_back(book);
            else if (!child->IsTopLevel())
                findBooks(child);
        }
    };
    findBooks(&dialog);
    for (wxBookCtrlBase* book : books)
    {
        std::vector<PreferencesRestartPage> pages;
        PreferencesRestartPages(book, key + wxT(" > "), pages);
        for (const PreferencesRestartPage& page : pages)
        {
            PreferencesRestartShow(page);
            PreferencesRestartVisitControls(state, page.title, page.controls);
        }
    }
}

// The outliner's menus with the outline project of one card open, then the commands only the other
// tools' menus add (the journal's and the notebook's Format menu, the scrapbook's, the pinboard's, the
// desktop's and the web page's). The preferences dialog has its own sweep above.
const int kMenuDialogsRestartTools[] = {3501, 3503, 3504, 3502, 3510, 3500, 3507};

// The commands the first run opened, by the tool in front then; those whose dialog it changed.
struct MenuDialogsRestartCommands
{
    std::set<int> opened;
    std::map<int, int> swept;
};

// Each menu command that opens a dialog, as the sweep over every dialog finds it (or only those of the
// menu paths given), run once: its first dialog with OK and the button is visited in the mode (its
// controls changed as a writer changes them, read, or set back) and left with that button by a click; every other dialog it shows is cancelled and any window it left
// open closed. The records are kept by the command's menu path and the dialog's title.
void MenuDialogsRestartRun(std::map<wxString, PreferenceControls>& records, PreferencesRestartMode mode,
                           std::map<wxString, PreferencesRestartShown>* read, MenuDialogsRestartCommands& commands,
                           int button = wxID_CANCEL, const std::vector<wxString>& only = {})
{
    for (int tool : kMenuDialogsRestartTools)
    {
        qmProgramCommand(tool);
        qmSettleWindows();
        for (const EveryDialogItem& item : EveryDialogCommands())
        {
            // Each command once, in the first tool that offers it; read again only where the first run
            // changed a dialog.
            if (mode == PreferencesRestartChangeAll ? !commands.opened.insert(item.id).second
                                                    : commands.swept.count(item.id) == 0 ||
                                                          commands.swept[item.id] != tool)
                continue;
            if (!only.empty() && std::find(only.begin(), only.end(), item.path) == only.end())
                continue;

            const EveryDialogOpenBefore before = EveryDialogNoteOpenWindows();
            {
                qmDialogAnswerer answers;
                bool visited = false;
                for (int i = 0; i < 12; i++)
                    answers.Answer([&](wxDialog* dialog) {
                        if (EveryDialogIsNative(dialog))
                            return int(wxID_CANCEL);
                        dialog->CallAfter([&, dialog] {
                            qmSettleWindows();
                            wxWindow* leave = dialog->FindWindow(button);
                            if (!visited && dialog->FindWindow(wxID_OK) && leave &&
                                !wxDynamicCast(dialog, qmSettingsDialog))
                            {
                                visited = true;
                                const wxString key = item.path + wxT(" > ") + dialog->GetTitle();
                                PreferencesRestartVisitState state{answers, records[key], mode,
                                                                   read ? &(*read)[key] : nullptr};
                                MenuDialogsRestartVisit(state, *dialog, key);
                                if (!records[key].empty())
                                    commands.swept[item.id] = tool;
                                qmClickWindow(leave);
                                qmSettleWindows();
                            }
                            if (dialog->IsModal())
                                dialog->EndModal(wxID_CANCEL);
                        });
                        return qmDialogAnswerer::SHOW_DIALOG;
                    });
                qmProgramCommand(item.id);
                qmSettleWindows();
            }
            EveryDialogCloseWhatTheCommandLeft(item, before);
        }
    }
    qmProgramCommand(3501);
    qmSettleWindows();
}
} // namespace

// Every dialog with OK and Cancel that the menus open: each control changed, Cancel; the dialog opened
// again shows what it showed before, and after the next start it still shows that.
TEST_F(WriterFirstHour, EveryMenuDialogChangedThenCancelledIsAsBeforeNowAndAfterARestart)
{
    ASSERT_TRUE(qmProgramShowOutline());
    qmProgramNewCards(1);
    qmSettleWindows();
    std::map<wxString, PreferenceControls> records;
    MenuDialogsRestartCommands commands;
    MenuDialogsRestartRun(records, PreferencesRestartChangeAll, nullptr, commands);
    size_t controls = 0;
    for (const auto& dialog : records)
        controls += dialog.second.size();
    EXPECT_GT(commands.swept.size(), 8u) << "the sweep reached the dialogs";
    std::map<wxString, PreferencesRestartShown> now, restarted;
    MenuDialogsRestartRun(records, PreferencesRestartRead, &now, commands);
    qmProgramRestartPreferences();
    MenuDialogsRestartRun(records, PreferencesRestartRead, &restarted, commands);
    for (const auto& dialog : records)
        for (const auto& record : dialog.second)
        {
            const PreferenceControlRecord& control = record.second;
            const wxString shownNow = now[dialog.first][record.first];
            EXPECT_EQ(control.before.ToStdString(), shownNow.ToStdString())
                << control.page << ": " << control.label << ": Cancel kept the change (" << control.after << ")";
            EXPECT_EQ(shownNow.ToStdString(), restarted[dialog.first][record.first].ToStdString())
                << control.page << ": " << control.label << ": shown after Cancel, lost at the next start";
        }
    EXPECT_GT(controls, 20u) << "the sweep changed the dialogs' controls";

    // The project closes as the writer closes it.
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}

// The menus' dialogs that keep preferences of their own: each control changed, OK, and after the next
// start the dialog shows what OK set. (Auto-Replace Preferences has OK alone: what it edits is kept.)
const wxString kMenuDialogsRestartPreferences[] = {wxT("View > Mobile Preferences..."),
                                                    wxT("View > Auto-Replace Preferences...")};

TEST_F(WriterFirstHour, EveryMenuPreferencesDialogKeepsWhatOkSetOverARestart)
{
    const std::vector<wxString> only(std::begin(kMenuDialogsRestartPreferences),
                                     std::end(kMenuDialogsRestartPreferences));
    std::map<wxString, PreferenceControls> records;
    MenuDialogsRestartCommands commands;
    MenuDialogsRestartRun(records, PreferencesRestartChangeAll, nullptr, commands, wxID_OK, only);
    EXPECT_EQ(only.size(), commands.swept.size()) << "a dialog of the table was not reached";
    qmProgramRestartPreferences();
    std::map<wxString, PreferencesRestartShown> restarted;
    MenuDialogsRestartRun(records, PreferencesRestartRead, &restarted, commands, wxID_OK, only);
    for (const auto& dialog : records)
        for (const auto& record : dialog.second)
        {
            const PreferenceControlRecord& control = record.second;
            EXPECT_NE(control.before, control.after) << control.page << ": " << control.label;
            EXPECT_EQ(control.after.ToStdString(), restarted[dialog.first][record.first].ToStdString())
                << control.page << ": " << control.label << " (before " << control.before << ")";
        }

    // The next scenarios find them as they were.
    MenuDialogsRestartRun(records, PreferencesRestartSetBackAll, nullptr, commands, wxID_OK, only);
    qmProgramRestartPreferences();
}
