// The outline toolbar, its level control, the tags menu and the report template choice.
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweavewindow.h"

#include "toolhost/richtextpanes.h"
#include "outline/cards/reportpane.h"
#include "toolhost/settingshost.h"
#include "controls/customisabletoolbar.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/kindcast.h"
#include "outline/model/cardtags.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"
#include "outline/reports/report.h"
#include "controls/controlwidth.h"

#include <wx/control.h>
#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{
// The width the level combo starts with, before it knows its level names.
constexpr int kOutlineToolbarLevelChoiceWidth = 100;

// The kind picks the call that DescribePlotweaveToolbar makes for the row; only the tool and check
// kinds use the label, picture and help texts.
enum OutlineToolbarItemKind
{
    OutlineToolbarSeparator,
    OutlineToolbarTool,
    OutlineToolbarCheck,
    OutlineToolbarControl
};

// One row of the toolbar table. The texts are plain UTF-8 literals: wxTRANSLATE only marks them
// for the catalogue, and OutlineToolbarText looks up the translation when the toolbar is
// described, so the table can stay constant.
struct OutlineToolbarItem
{
    OutlineToolbarItemKind kind;
    // The command id the tool or control carries; separators have 0, which nothing reads.
    int id;
    // Handed to the customisation untranslated, unlike the label and help texts.
    const char* name;
    const char* label;
    const char* help;
    const char* longHelp;
    // An artwork id of the program's artwork, or a wxWidgets art id for the built-in pictures.
    const char* artwork;
    // True sends the artwork id to wxArtProvider, false to the program's own artwork; the id must
    // belong to the matching side.
    bool builtIn;
    // The enabled state the item starts with. An item with false here is still described, only
    // switched off.
    bool shown;
};

// The order here is the order in which the items are described. The separators' shown value has no
// effect, because they are added without reaching SetEnabled.
const OutlineToolbarItem kOutlineToolbarItems[] = {
    {OutlineToolbarTool, 5002, "New project", wxTRANSLATE("New"), wxTRANSLATE("Create a new project"), "",
     "qmART_NEW_SMALL", false, false},
    {OutlineToolbarTool, 5000, "Open project", wxTRANSLATE("Open"), wxTRANSLATE("Open a project"), "",
     "qmART_OPEN_SMALL", false, false},
    {OutlineToolbarTool, 5003, "Save project", wxTRANSLATE("Save"), wxTRANSLATE("Save the project"), "",
     "qmART_SAVE_SMALL", false, false},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarTool, 5007, "Undo", wxTRANSLATE("Undo"), wxTRANSLATE("Undo"), "", "qmART_UNDO_SMALL", false,
     false},
    {OutlineToolbarTool, 5008, "Redo", wxTRANSLATE("Redo"), wxTRANSLATE("Redo"), "", "qmART_REDO_SMALL", false,
     false},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarTool, 5032, "Copy", wxTRANSLATE("Copy"), wxTRANSLATE("Copy"), "", "qmART_COPY_SMALL", false,
     false},
    {OutlineToolbarTool, 5031, "Cut", wxTRANSLATE("Cut"), wxTRANSLATE("Cut"), "", "qmART_CUT_SMALL", false, false},
    {OutlineToolbarTool, 5033, "Paste", wxTRANSLATE("Paste"), wxTRANSLATE("Paste"), "", "qmART_PASTE_SMALL", false,
     false},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarTool, 5010, "Print", wxTRANSLATE("Print"), wxTRANSLATE("Print"), "", "qmART_PRINT_SMALL", false,
     false},
    {OutlineToolbarTool, 5013, "Print Preview", wxTRANSLATE("Preview"), wxTRANSLATE("Print preview"), "",
     "qmART_PREVIEW_SMALL", false, false},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarTool, 4650, "New card", wxTRANSLATE("New Card"), wxTRANSLATE("New card"), "", wxART_NEW, true,
     true},
    {OutlineToolbarTool, 4667, "Delete card", wxTRANSLATE("Delete Card"), wxTRANSLATE("Delete a card"),
     wxTRANSLATE("Deletes the focused card"), wxART_DELETE, true, true},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarTool, 4549, "Add tag", wxTRANSLATE("Tag"), wxTRANSLATE("Add or remove tags"), "", wxART_TIP,
     true, true},
    {OutlineToolbarTool, 4619, "Edit the sheet properties", wxTRANSLATE("Sheet"), wxTRANSLATE("Edit sheet properties"),
     "", wxART_REPORT_VIEW, true, true},
    {OutlineToolbarTool, 4604, "Edit the pockets", wxTRANSLATE("Pockets"), wxTRANSLATE("Edit the pockets"), "",
     wxART_FOLDER, true, true},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarCheck, 4403, "Wrap cards", wxTRANSLATE("Wrap"),
     wxTRANSLATE("Wrap the cards at the right-hand edge of the window"), "", wxART_GO_DOWN, true, true},
    {OutlineToolbarCheck, 4658, "Master Rozudivid", wxTRANSLATE("Master"), wxTRANSLATE("Toggle the Master Rozudivid"),
     "", wxART_LIST_VIEW, true, true},
    {OutlineToolbarCheck, 4830, "Toggle Floating Card Editor", wxTRANSLATE("Floating Card Editor"),
     wxTRANSLATE("Toggle the Floating Card Editor window"), "", wxART_NORMAL_FILE, true, true},
    {OutlineToolbarCheck, 14000, "Toggle navigator", wxTRANSLATE("Navigator"),
     wxTRANSLATE("Toggle the navigator window"), "", wxART_FIND, true, true},
    {OutlineToolbarCheck, 13200, "Full screen", wxTRANSLATE("Show full screen"), "", "", wxART_FULL_SCREEN, true,
     true},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarTool, 4602, "Preferences", wxTRANSLATE("Preferences"), wxTRANSLATE("Show preferences"),
     wxTRANSLATE("Shows the preferences dialog"), "qmART_PREFERENCES_SMALL", false, true},
    {OutlineToolbarSeparator, 0, "", "", "", "", "", false, true},
    {OutlineToolbarControl, qmID_PLOTWEAVE_LEVEL_CHOICE, "Level", "", "", "", "", false, true},
};

// Tries the program's artwork first for rows that are not built in, and falls through to
// wxArtProvider when that bitmap is not valid, so a tool gets a picture either way.
wxMultiSizeBitmap OutlineToolbarPicture(const OutlineToolbarItem& item)
{
    const wxString artwork = wxString::FromUTF8(item.artwork);
    if (!item.builtIn)
    {
        const wxBitmap bitmap = qmFindArtworkBitmap(artwork);
        if (bitmap.IsOk())
            return wxMultiSizeBitmap(bitmap);
    }
    // Built-in pictures, and a stand-in while the program's artwork is not loaded.
    const wxString art = item.builtIn ? artwork : wxString(wxART_MISSING_IMAGE);
    // 16 by 16 matches the bitmap size CreateToolbar sets on the toolbar; change both together.
    return wxMultiSizeBitmap(wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16)));
}

// An empty text is returned as it is and never looked up: gettext catalogues keep their header
// under the empty message, and a lookup could return that header as a label.
wxString OutlineToolbarText(const char* text)
{
    return *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString();
}
} // namespace

// Turns the table into the customisation's description, row by row. No toolbar is touched here;
// CreateToolbar later reads the description to fill the real one.
void DescribePlotweaveToolbar(wxToolBarCustomisationInfo& description)
{
    for (const OutlineToolbarItem& item : kOutlineToolbarItems)
    {
        const wxString name = wxString::FromUTF8(item.name);
        wxToolBarCustomisationInfoItem* added = nullptr;
        switch (item.kind)
        {
        case OutlineToolbarSeparator:
            description.AddSeparatorItem();
            // Goes on with the next table row, not just out of the switch, so a separator skips
            // SetEnabled below.
            continue;
        case OutlineToolbarControl:
            added = description.AddControlItem(item.id, name);
            break;
        case OutlineToolbarTool:
            added = description.AddToolItem(item.id, name, OutlineToolbarText(item.label), OutlineToolbarPicture(item),
                                            OutlineToolbarText(item.help), OutlineToolbarText(item.longHelp));
            break;
        case OutlineToolbarCheck:
            added = description.AddCheckToolItem(item.id, name, OutlineToolbarText(item.label),
                                                 OutlineToolbarPicture(item), OutlineToolbarText(item.help),
                                                 OutlineToolbarText(item.longHelp));
            break;
        }
        if (added)
            added->SetEnabled(item.shown);
    }
}

// Null when there is no customisation manager or nothing is registered under this name. The name
// must stay the same as the one CreateToolbar gives the toolbar.
wxToolBarCustomisationInfo* qmPlotweaveWindows::FindToolbarDescription() const
{
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    return manager ? manager->FindInfo(wxT("Plotweave")) : nullptr;
}

// Builds the toolbar on the first call and refills the same window on later ones, so it can be
// called again after the description changes. Without a description or an outline pane it does
// nothing. The level combo comes out empty and needs UpdateLevelChoice afterwards.
void qmPlotweaveWindows::CreateToolbar()
{
    wxToolBarCustomisationInfo* description = FindToolbarDescription();
    if (!description || !m_outlinePane)
        return;
    if (m_toolBar)
    {
        // Clearing the tools destroys the controls among them, the level combo included, so the
        // pointer is dropped at once. It stays null if the description no longer holds the combo,
        // which is why the level methods test it.
        m_toolBar->ClearTools();
        m_levelChoice = nullptr;
    }
    else
    {
        m_toolBar = new wxCustomisableToolBar(m_outlinePane, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxBORDER_NONE);
        m_toolBar->SetCustomisationName(wxT("Plotweave"));
        m_toolBar->SetHelpText(_("The toolbar gives you easy access to commonly used commands."));
        // Index 0 puts the toolbar ahead of what the pane's sizer already holds; the pane must
        // have its sizer by now.
        m_outlinePane->GetSizer()->Insert(0, m_toolBar, 0, wxEXPAND | wxBOTTOM, 1);
    }
    m_toolBar->SetToolBitmapSize(wxSize(16, 16));
    // StartFilling ties the description to this toolbar and begins the walk; NextItem then moves
    // the current item that the calls in the loop refer to.
    description->StartFilling(m_toolBar);
    while (description->NextItem())
    {
        // A control other than the level combo matches neither branch and is left out, since only
        // the combo is created here.
        if (description->IsCurrentTool())
            description->AddCurrentToolToToolBar();
        else if (description->IsCurrentControl() &&
                 description->GetCurrentItem()->GetId() == qmID_PLOTWEAVE_LEVEL_CHOICE)
        {
            m_levelChoice = new wxComboBox(m_toolBar, qmID_PLOTWEAVE_LEVEL_CHOICE, wxEmptyString, wxDefaultPosition,
                                           wxSize(kOutlineToolbarLevelChoiceWidth, -1), 0, nullptr, wxCB_READONLY, wxDefaultValidator,
                                           wxT("comboBox"));
            m_levelChoice->SetHelpText(_("Level"));
            if (qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/ShowToolTips"), true))
                m_levelChoice->SetToolTip(_("Level"));
            description->AddControlToToolBar(m_levelChoice);
        }
    }
    // Realize comes after the last item, as wxWidgets lays out added tools only then.
    m_toolBar->Realize();
    // A toolbar switched off is still built and merely hidden, so UpdateToolbarVisibility can show
    // it without filling it again.
    if (!description->IsShown())
        m_outlinePane->GetSizer()->Hide(m_toolBar);
}

// Applies the description's shown state to the existing toolbar. The pane is laid out afterwards
// so that the other windows take up or give back the room.
void qmPlotweaveWindows::UpdateToolbarVisibility()
{
    wxToolBarCustomisationInfo* description = FindToolbarDescription();
    if (!description || !m_toolBar || !m_outlinePane)
        return;
    m_outlinePane->GetSizer()->Show(m_toolBar, description->IsShown());
    m_outlinePane->Layout();
}

// Refills the combo from the sheet's structure definition, in level order, so entry 0 stands for
// level 0 as long as each level has a definition. A null sheet leaves the old names;
// ClearLevelChoice is there to remove them.
void qmPlotweaveWindows::UpdateLevelChoice(qmPlotweaveSheet* sheet)
{
    if (!m_levelChoice || !sheet)
        return;
    // This drops the selection too, so the caller has to set it again through
    // SetLevelChoiceSelection.
    m_levelChoice->Clear();
    const qmStructureDefinition& structure = sheet->GetStructureDefinition();
    for (int level = 0; level < structure.GetLevelCount(); ++level)
    {
        if (const qmLevelDefinition* definition = structure.GetLevel(level))
            m_levelChoice->Append(definition->GetSectionName());
    }
    FitLevelChoiceWidth();
}

// Expects the combo to exist, which UpdateLevelChoice has checked. The toolbar is realized again
// only when the helper reports a change, because the tools have to be placed anew around a wider
// combo.
void qmPlotweaveWindows::FitLevelChoiceWidth()
{
    // At its first width the combo cut a level name such as "Chapter" short ("Chapte"): it widens to show
    // its longest name whole, and never gets narrower than it starts.
    if (qmWidenToShowEntries(m_levelChoice, kOutlineToolbarLevelChoiceWidth) && m_toolBar)
        m_toolBar->Realize();
}

void qmPlotweaveWindows::ClearLevelChoice()
{
    if (m_levelChoice)
        m_levelChoice->Clear();
}

// An index outside the list leaves the selection alone: with three names 0 to 2 are taken, while
// -1 and 3 are ignored. An empty combo therefore ignores every index.
void qmPlotweaveWindows::SetLevelChoiceSelection(int index)
{
    if (m_levelChoice && index >= 0 && index < int(m_levelChoice->GetCount()))
        m_levelChoice->SetSelection(index);
}

// Builds a new menu on each call, and the caller owns it. A null document gives a menu with only
// "Clear Tags".
wxMenu* qmPlotweaveWindows::BuildTagMenu(qmPlotweaveDocument* document)
{
    auto* menu = new wxMenu;
    if (document)
    {
        const qmCardTagList& tags = document->GetCardTags();
        // Ids past 15499 belong to "Clear Tags" and beyond; further tags get no item.
        const int count = std::min(tags.GetCount(), qmID_PLOTWEAVE_TAG_LAST - qmID_PLOTWEAVE_TAG_FIRST + 1);
        for (int index = 0; index < count; ++index)
        {
            // The id comes from the tag's place in the list, not from its place in the menu, so a
            // null entry leaves a gap and the later ids still fit their tags. Escaping keeps a
            // name such as "R&D" from losing its ampersand to a menu mnemonic.
            if (const qmCardTag* tag = tags.GetTag(index))
                menu->Append(qmID_PLOTWEAVE_TAG_FIRST + index, wxControl::EscapeMnemonics(tag->GetName()));
        }
    }
    // The separator is added only below at least one tag, so the menu never starts with one.
    if (menu->GetMenuItemCount() > 0)
        menu->AppendSeparator();
    menu->Append(qmID_PLOTWEAVE_CLEAR_TAGS, _("Clear Tags"));
    return menu;
}

// Fills the template list and selects the stored template, then passes the stored scope to the
// report pane. Either control may be absent: without the choice nothing happens, without the pane
// only the scope is skipped.
void qmPlotweaveWindows::FillReportTemplateChoice()
{
    auto* choice = qmDynamicCast<wxChoice>(m_reportTemplateChoice);
    if (!choice)
        return;
    choice->Clear();
    const wxString current = qmGetPlotweaveServices().ReadSettingString(wxT("Misc/ReportStyle"), wxT("Default"));
    // Stays -1 when the stored name matches no template; the choice is then left without a
    // selection.
    int found = -1;
    for (size_t index = 0; index < qmPlotweaveReport::GetTemplateCount(); ++index)
    {
        // The untranslated name is compared with the setting and only the entry's text is
        // translated, so the stored choice still matches after the interface language changes.
        const wxString name = qmPlotweaveReport::GetTemplateName(int(index));
        choice->Append(wxGetTranslation(name));
        if (name == current)
            found = int(index);
    }
    if (found >= 0)
        choice->SetSelection(found);
    if (auto* panel = qmDynamicCast<qmPlotweaveReportPanel>(m_reportPane))
    {
        const long scope = qmGetPlotweaveServices().ReadSettingLong(wxT("Misc/ReportScope"), 0);
        // The panel gets only 0, 1 or 2; a stored 5 or -1 becomes 0.
        panel->SetScopeSelection(scope >= 0 && scope <= 2 ? int(scope) : 0);
    }
}
