/*
 * Fills a tick tree with a project's parts and turns its ticks back into a component selection.
 * BuildTree walks the document and hangs a data object on each item, recording which part it
 * stands for; AddColumnItems recurses through the nested columns and their cards. OnItemChecked
 * carries a change of tick up and down the tree, and TransferDataFromWindow later walks it through
 * CollectCheckedItems. The data objects are the only link between an item and its part, so labels
 * can be translated or shortened freely. SetSelection and the template affect the tree only at the
 * next BuildTree.
 */
#include "outline/importexport/componentselectionpanel.h"

#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"
#include "outline/reports/report.h"
#include "recorddb/columneditorpanel.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include <vector>

// The component is reset before the kind is set, so the kind goes into a cleared component. Sheet,
// level, column, track or card are filled in by the code that creates the item.
qmTemplateOptionsTreeItemData::qmTemplateOptionsTreeItemData(int kind)
{
    SetChecked(false);
    SetEnabled(true);
    m_component.Reset();
    m_component.SetKind(kind);
}

namespace
{
// The item's data: a fresh one of the kind, its component given the sheet name.
qmTemplateOptionsTreeItemData* ComponentPanelItemData(int kind, const wxString& sheetName = wxEmptyString)
{
    // The new object passes to the tree with the item it is added to, and wxWidgets deletes it
    // with that item. Kinds that belong to no sheet, such as tables, leave the sheet name empty.
    auto* data = new qmTemplateOptionsTreeItemData(kind);
    data->GetComponent().SetSheetName(sheetName);
    return data;
}

// What a report template lets into an export; everything without one.
struct ComponentPanelOptions
{
    bool story = true;
    bool characters = true;
    bool locations = true;
    bool customTables = true;
    bool projectNotes = true;
};

// A null report enables each element, so callers need not test for a template first.
bool ComponentPanelElementEnabled(const qmPlotweaveReport* report, const char* element)
{
    return !report || report->IsElementEnabled(element);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmExportComponentSelectionPanel, wxPanel);

wxBEGIN_EVENT_TABLE(qmExportComponentSelectionPanel, wxPanel)
    EVT_CHECKTREE_ITEM_TOGGLED(wxID_ANY, qmExportComponentSelectionPanel::OnItemChecked)
wxEND_EVENT_TABLE()

qmExportComponentSelectionPanel::qmExportComponentSelectionPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
}

// Runs from both constructors, so the pointers are null before Create makes the tree. With
// two-step creation, Create must be called before BuildTree, which uses m_tree without a test.
void qmExportComponentSelectionPanel::Init()
{
    m_tree = nullptr;
    m_template = nullptr;
}

bool qmExportComponentSelectionPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                             long style)
{
    wxPanel::Create(parent, id, pos, size, style, wxS("panel"));
    CreateControls();
    return true;
}

void qmExportComponentSelectionPanel::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND);
    // The small fixed size is only a starting point: the sizer's proportion of 1 and wxEXPAND
    // stretch the tree over the panel.
    m_tree = new wxCheckTreeCtrl(this, ID_EXPORT_COMPONENT_TREE, wxDefaultPosition, wxSize(100, 100),
                                 wxTR_HAS_BUTTONS);
    wbSetControlHelp(m_tree, _("Check parts of the project you wish to include."), ShowToolTips());
    inner->Add(m_tree, 1, wxEXPAND);
}

bool qmExportComponentSelectionPanel::ShowToolTips()
{
    return qmGetPlotweaveServices().ReadSettingBool(wxS("Misc/ShowToolTips"), true);
}

void qmExportComponentSelectionPanel::SetSelection(const qmPlotweaveComponentSelection& selection)
{
    m_selection.Copy(selection);
}

// Makes the fixed top items first, then each sheet with its levels, tracks and content, then the
// tables. Sheets must exist before the document is walked because the sheet items hang below it,
// and likewise Data for the tables.
bool qmExportComponentSelectionPanel::BuildTree(qmPlotweaveDocument* document)
{
    // Deleting the items also deletes their data objects, so no pointer to an item's component may
    // be kept across a rebuild.
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddCheckRoot(_("All"), wxS("All"), true, ComponentPanelItemData(qmCOMPONENT_ALL));
    const wxTreeItemId sheets =
        m_tree->AppendCheckItem(root, _("Sheets"), wxS("Sheets"), true, ComponentPanelItemData(qmCOMPONENT_SHEETS));

    // The options start as all true and are then read from the template; with no template they
    // stay true.
    ComponentPanelOptions options;
    options.story = ComponentPanelElementEnabled(m_template, "Show Story Details");
    options.characters = ComponentPanelElementEnabled(m_template, "Show Character Profiles");
    options.locations = ComponentPanelElementEnabled(m_template, "Show Location Profiles");
    options.customTables = ComponentPanelElementEnabled(m_template, "Show Custom Tables");
    options.projectNotes = ComponentPanelElementEnabled(m_template, "Show Project Notes");
    // A standard table is ticked only when both the template and the selection allow it. If the
    // template shows characters but the selection lacks that table, charactersTick is false.
    const bool storyTick = options.story && m_selection.IsTableSelected(wxS("Story"));
    const bool charactersTick = options.characters && m_selection.IsTableSelected(wxS("Characters"));
    const bool locationsTick = options.locations && m_selection.IsTableSelected(wxS("Locations"));
    // Data is ticked as soon as one of its groups is. With all three standard tables off and
    // custom tables on, it is still ticked, so the parent agrees with its ticked children.
    const bool dataTick = storyTick || charactersTick || locationsTick || options.customTables;

    const wxTreeItemId data =
        m_tree->AppendCheckItem(root, _("Data"), wxS("Data"), dataTick, ComponentPanelItemData(qmCOMPONENT_DATA));
    m_tree->AppendCheckItem(root, _("Project Notes"), wxS("Project Notes"), options.projectNotes,
                            ComponentPanelItemData(qmCOMPONENT_PROJECT_NOTES));

    std::vector<wxTreeItemId> contentItems;
    if (document)
    {
        for (int s = 0; s < document->GetSheets().GetCount(); s++)
        {
            qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(s);
            if (!sheet)
                continue;
            const wxString& name = sheet->GetName();
            // The sheet's tick also serves its Levels and Tracks headings, while the single levels
            // and tracks below ask the selection for themselves.
            const bool sheetTick = m_selection.IsSheetSelected(name);
            const wxTreeItemId sheetItem =
                m_tree->AppendCheckItem(sheets, name, name, sheetTick, ComponentPanelItemData(qmCOMPONENT_SHEET, name));

            const wxTreeItemId levels = m_tree->AppendCheckItem(sheetItem, _("Levels"), wxS("Levels"), sheetTick,
                                                                ComponentPanelItemData(qmCOMPONENT_LEVELS, name));
            const qmStructureDefinition& structure = sheet->GetStructureDefinition();
            for (int l = 0; l < structure.GetLevelCount(); l++)
            {
                const wxString section = structure.GetLevel(l)->GetSectionName();
                auto* levelData = ComponentPanelItemData(qmCOMPONENT_LEVEL, name);
                // The level is recorded by its index; the section name is only the label. Two
                // levels with the same name therefore stay distinct.
                levelData->GetComponent().SetLevel(l);
                m_tree->AppendCheckItem(levels, section, section, m_selection.IsLevelSelected(name, l), levelData);
            }

            const wxTreeItemId tracks = m_tree->AppendCheckItem(sheetItem, _("Tracks"), wxS("Tracks"), sheetTick,
                                                                ComponentPanelItemData(qmCOMPONENT_TRACKS, name));
            // The tracks are read from the first level only and listed once for the whole sheet. A
            // sheet without a first level gets the headings but no tracks or columns, because both
            // loops test the pointer.
            qmPlotweaveLevel* first = sheet->GetFirstLevel();
            for (int t = 0; first && t < first->GetTrackCount(); t++)
            {
                const qmPlotweaveTrack* track = first->GetTrack(t);
                auto* trackData = ComponentPanelItemData(qmCOMPONENT_TRACK, name);
                trackData->GetComponent().SetTrackName(track->GetName());
                // A track hidden from reports starts unticked even if the selection contains it,
                // but it is still listed, so the user can tick it.
                m_tree->AppendCheckItem(tracks, track->GetName(), track->GetName(),
                                        track->GetShowInReport() && m_selection.IsTrackSelected(name, track->GetName()),
                                        trackData);
            }

            const wxTreeItemId content =
                m_tree->AppendCheckItem(sheetItem, _("Content"), wxS("Content"), m_selection.IsSheetContentSelected(name),
                                        ComponentPanelItemData(qmCOMPONENT_CONTENT, name));
            // Remembered so that these branches can be folded again once the whole tree has been
            // expanded.
            contentItems.push_back(content);
            // Only the columns of level 0 are added here; deeper ones come from the recursion in
            // AddColumnItems, each below the column that contains it.
            for (int c = 0; first && c < first->GetColumns().GetCount(); c++)
                AddColumnItems(content, document, sheet, 0, c);
        }

        wxArrayString tables;
        document->GetTableNames(tables, wxEmptyString);
        for (const wxString& table : tables)
        {
            bool tick = true;
            // Without a template each table starts ticked. With one, the three standard tables
            // take the ticks worked out above and any other name counts as a custom table. The
            // comparison uses the untranslated name, so it works in any language.
            if (m_template)
            {
                if (table == wxS("Story"))
                    tick = storyTick;
                else if (table == wxS("Characters"))
                    tick = charactersTick;
                else if (table == wxS("Locations"))
                    tick = locationsTick;
                else
                    tick = options.customTables;
            }
            auto* tableData = ComponentPanelItemData(qmCOMPONENT_TABLE);
            tableData->GetComponent().SetTableName(table);
            // Only the visible label is translated; the item's name and its component keep the
            // document's own table name.
            m_tree->AppendCheckItem(data, wxGetTranslation(table), table, tick, tableData);
        }
    }

    // The order matters: ExpandAll would open the Content branches again if they were folded
    // first. They are folded because they hold an item for each column and card.
    m_tree->ExpandAll();
    for (const wxTreeItemId& content : contentItems)
        m_tree->Collapse(content);
    m_tree->SelectItem(root);
    m_tree->EnsureVisible(root);
    return true;
}

// Adds one column, its cards in order, and then the columns it spans on the next level, by calling
// itself one level deeper. Cards therefore stand before the subsections of their column.
void qmExportComponentSelectionPanel::AddColumnItems(const wxTreeItemId& parent, qmPlotweaveDocument* document,
                                                     qmPlotweaveSheet* sheet, int levelIndex, int column)
{
    qmPlotweaveLevel* level = sheet->GetLevel(levelIndex);
    if (!level)
        return;
    const wxString& name = sheet->GetName();
    // Labels count from one: a section number of 0 is shown as 1.
    const int number = sheet->GetSectionNumber(levelIndex, column) + 1;
    const qmStructureDefinition& structure = sheet->GetStructureDefinition();
    const qmPlotweaveColumn* section = level->GetColumns().GetColumn(column);
    const wxString columnLabel = structure.GetLevelLabel(levelIndex, number, section, false);
    // The last argument asks for the label form used before a card's text, which may be empty.
    const wxString cardPrefix = structure.GetLevelLabel(levelIndex, number, section, true);

    auto* columnData = ComponentPanelItemData(qmCOMPONENT_COLUMN, name);
    columnData->GetComponent().SetLevel(levelIndex);
    columnData->GetComponent().SetColumn(column);
    const wxTreeItemId columnItem = m_tree->AppendCheckItem(
        parent, columnLabel, columnLabel, m_selection.IsColumnSelected(name, levelIndex, column), columnData);

    qmPlotweaveCardList cards;
    qmPlotweaveCardList ordered;
    document->GetColumnCards(level, column, cards);
    document->OrderColumnCards(cards, ordered);
    for (qmPlotweaveCard* card : ordered)
    {
        // The summary is cut to an excerpt of 80 so that a long card stays one readable line. The
        // card is identified by its id, so equal excerpts do no harm.
        wxString line = MakeTextExcerpt(card->GetSummary(), 80);
        if (!cardPrefix.empty())
            line = cardPrefix + wxS(": ") + line;
        auto* cardData = ComponentPanelItemData(qmCOMPONENT_CARD, name);
        cardData->GetComponent().SetLevel(levelIndex);
        cardData->GetComponent().SetColumn(column);
        cardData->GetComponent().SetCardId(card->GetId());
        m_tree->AppendCheckItem(columnItem, line, line,
                                m_selection.IsCardSelected(name, levelIndex, column, card->GetId()), cardData);
    }

    const qmColumnRange range = level->GetColumns().GetColumnRange(column);
    // Ends the recursion: a column may span nothing, or there may be no deeper level. With three
    // levels, levelIndex 2 gives 3 >= 3 and stops.
    if (range.IsUnset() || levelIndex + 1 >= sheet->GetLevelCount() || !sheet->GetLevel(levelIndex + 1))
        return;
    // Both ends of the range belong to the column: low 2 and high 4 add columns 2, 3 and 4 of the
    // next level.
    for (int child = range.GetLow(); child <= range.GetHigh(); child++)
        AddColumnItems(columnItem, document, sheet, levelIndex + 1, child);
}

void qmExportComponentSelectionPanel::OnItemChecked(wxCheckTreeEvent& event)
{
    // A change is passed to everything below the item. Only ticking also goes upwards: a ticked
    // card needs its column, content and sheet ticked too, whereas unticking it leaves them as
    // they are, since siblings may still be wanted.
    m_tree->CheckDescendants(event.GetItem(), event.GetChecked());
    if (event.GetChecked())
        m_tree->CheckAncestors(event.GetItem(), true);
}

bool qmExportComponentSelectionPanel::TransferDataFromWindow()
{
    wxPanel::TransferDataFromWindow();
    // The flag is saved first and set again after Clear, because no tree item stands for it and
    // the walk could not restore it.
    const bool all = m_selection.GetAllSelected();
    m_selection.Clear();
    m_selection.SetAllSelected(all);
    const wxTreeItemId root = m_tree->GetRootItem();
    if (root.IsOk())
        CollectCheckedItems(m_selection, root);
    return true;
}

void qmExportComponentSelectionPanel::CollectCheckedItems(qmPlotweaveComponentSelection& selection,
                                                          const wxTreeItemId& item)
{
    // An item that is unticked or has other data adds nothing, but its children are visited all
    // the same, so a ticked part below an unticked parent is still collected.
    auto* data = dynamic_cast<qmTemplateOptionsTreeItemData*>(m_tree->GetItemData(item));
    if (data && data->IsChecked())
    {
        // The selection gets its own copy, since the tree's component is deleted with its item at
        // the next rebuild.
        auto* component = new qmPlotweaveDocumentComponent(data->GetComponent());
        component->SetSelected(true);
        selection.AddComponent(component);
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(item, cookie); child.IsOk(); child = m_tree->GetNextChild(item, cookie))
        CollectCheckedItems(selection, child);
}
