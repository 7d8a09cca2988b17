// Taking over parts of another outline project: its style sheet, project notes, tags, appearance, sheets (with
// or without cards), schemas and table records and some options. The new-project wizard starts a project from a
// template this way (with the replace flag), and an open project can pull parts in from another one.
#include "outline/model/document.h"

#include "recorddb/schema.h"

#include <wx/filefn.h>
#include <wx/richtext/richtextstyles.h>

#include <unordered_map>

namespace
{
// Old card ids and sheet names of the source, and what they became here.
struct ImportRenames
{
    std::unordered_map<int, int> cardIds;
    std::unordered_map<wxString, wxString> sheetNames;
};

// Records the new ids of a copy made with new ids: the copy holds its cards in the source's order.
void ImportRecordCardIds(const qmPlotweaveSheet& source, const qmPlotweaveSheet& copy, ImportRenames& renames)
{
    for (int l = 0; l < source.GetLevelCount() && l < copy.GetLevelCount(); l++)
    {
        qmPlotweaveCardList from, to;
        source.GetLevel(l)->GetAllCards(from);
        copy.GetLevel(l)->GetAllCards(to);
        qmPlotweaveCardList::compatibility_iterator b = to.GetFirst();
        for (qmPlotweaveCardList::compatibility_iterator a = from.GetFirst(); a && b; a = a->GetNext(), b = b->GetNext())
            renames.cardIds[a->GetData()->GetCardId()] = b->GetData()->GetCardId();
    }
}

// Points the links of the imported cards at the imported cards and sheets; a link whose target did not come
// along would name an unrelated card or nothing here, so the imported copy drops it.
void ImportRemapLinks(qmPlotweaveSheet* sheet, const ImportRenames& renames)
{
    for (int l = 0; l < sheet->GetLevelCount(); l++)
    {
        qmPlotweaveCardList cards;
        sheet->GetLevel(l)->GetAllCards(cards);
        for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        {
            qmCardLinks* links = node->GetData()->GetLinks();
            if (!links)
                continue;
            for (int i = links->GetCount() - 1; i >= 0; i--)
            {
                qmCardLink* link = links->GetLink(i);
                const auto sheetName = renames.sheetNames.find(link->GetSheetName());
                if (link->GetKind() == qmCARD_LINK_CARD)
                {
                    const auto id = renames.cardIds.find(link->GetCardId());
                    if (id == renames.cardIds.end())
                    {
                        links->RemoveLink(link);
                        continue;
                    }
                    link->SetCardId(id->second);
                }
                else if (link->GetKind() != qmCARD_LINK_SHEET)
                    continue;
                if (sheetName != renames.sheetNames.end())
                    link->SetSheetName(sheetName->second);
                else if (link->GetKind() == qmCARD_LINK_SHEET)
                    links->RemoveLink(link);
            }
        }
    }
}

// The levels of a structure copy still name the source sheet.
void ImportAdoptLevels(qmPlotweaveSheet* sheet)
{
    for (int l = 0; l < sheet->GetLevelCount(); l++)
        sheet->GetLevel(l)->SetSheet(sheet);
}

// Makes the target a copy of the source sheet: with its cards under new ids, or its structure only.
void ImportFillSheet(qmPlotweaveSheet* target, const qmPlotweaveSheet& source, bool withCards, ImportRenames& renames)
{
    if (withCards)
    {
        target->Copy(source, true);
        ImportRecordCardIds(source, *target, renames);
    }
    else
        target->Assign(source);
    ImportAdoptLevels(target);
}
} // namespace

bool qmPlotweaveDocument::ImportCards(qmPlotweaveDocument* source, const qmPlotweaveComponentSelection& selection,
                                      bool replace)
{
    if (!source || source == this)
        return true;
    if (selection.IsStyleSheetSelected())
        ImportStyleSheet(source, replace);
    if (selection.IsProjectNotesSelected())
    {
        if (replace)
            m_projectNotes.Copy(source->GetProjectNotes());
        else
            m_projectNotes.Merge(source->GetProjectNotes());
    }
    GetCardTags().Merge(source->GetCardTags());
    wxArrayString activeTags = m_activeTags;
    for (const wxString& tag : source->GetActiveTags())
        if (activeTags.Index(tag, true) == wxNOT_FOUND)
            activeTags.Add(tag);
    SetActiveTags(activeTags);
    if (selection.IsAppearanceSelected())
    {
        m_visualProperties.SetDefaults();
        m_visualProperties.Copy(source->GetVisualProperties());
    }
    if (selection.IsSheetsSelected())
        ImportSheets(source, selection, replace);
    if (selection.IsDataSelected())
        ImportTables(source, selection, replace);
    if (m_pockets.GetTrackCount() == 0)
    {
        qmPlotweaveTrack* pocket = new qmPlotweaveTrack;
        pocket->SetName(_("Pocket"));
        pocket->AssignNewId();
        m_pockets.AddTrack(pocket);
        m_pockets.RenumberTracks();
    }
    m_useHighlighting = source->GetUseHighlighting();
    m_autoFormatScript = source->GetAutoFormatScript();
    m_reduceStyleDimensions = source->GetReduceStyleDimensions();
    m_styleDimensionScale = source->GetStyleDimensionScale();
    m_useHtmlInContent = source->GetUseHtmlInContent();
    // The import changed the document outside any command: the stored commands no longer fit it.
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    Modify(true);
    return true;
}

bool qmPlotweaveDocument::ImportCardsFromFile(const wxString& path, const qmPlotweaveComponentSelection& selection,
                                              bool replace)
{
    if (path.empty() || !wxFileExists(path))
        return false;
    // A document of its own, prepared as opening a file prepares one, never registered with the document
    // manager and without a view; it goes when the import is done.
    qmPlotweaveDocument source;
    source.InitNewContents(0);
    if (!source.LoadFile(path))
        return false;
    return ImportCards(&source, selection, replace);
}

void qmPlotweaveDocument::ImportStyleSheet(const qmPlotweaveDocument* source, bool replace)
{
    wxRichTextStyleSheet* from = source->GetOwnStyleSheet();
    if (!from)
        return;
    if (!m_styleSheet)
        SetOwnStyleSheet(new wxRichTextStyleSheet(*from));
    else if (replace)
        m_styleSheet->Copy(*from);
    else
        AddMissingStyles(*m_styleSheet, *from);
    // The effective and display sheets are built from the own sheet: build them again.
    delete m_effectiveStyleSheet;
    m_effectiveStyleSheet = nullptr;
    InvalidateCardStyles();
}

void qmPlotweaveDocument::ImportSheets(const qmPlotweaveDocument* source, const qmPlotweaveComponentSelection& selection,
                                       bool replace)
{
    std::vector<const qmPlotweaveSheet*> selected;
    const qmPlotweaveSheets& sheets = source->GetSheets();
    for (int i = 0; i < sheets.GetCount(); i++)
        if (selection.IsSheetSelected(sheets.GetSheet(i)->GetName()))
            selected.push_back(sheets.GetSheet(i));
    if (selected.empty())
        return;
    ImportRenames renames;
    std::vector<qmPlotweaveSheet*> imported;
    size_t next = 0;
    if (replace)
    {
        // The source's first sheet when it is selected, else the first selected one (the first collected).
        const qmPlotweaveSheet* first = selected[0];
        qmPlotweaveSheet* target = m_sheets.GetSheet(0);
        if (!target)
        {
            target = new qmPlotweaveSheet;
            m_sheets.AddSheet(target);
        }
        ImportFillSheet(target, *first, selection.IsSheetCardsSelected(first->GetName(), wxEmptyString), renames);
        renames.sheetNames[first->GetName()] = target->GetName();
        imported.push_back(target);
        next = 1;
    }
    for (; next < selected.size(); next++)
    {
        const qmPlotweaveSheet* from = selected[next];
        const wxString base = from->GetName() + " - " + _("Imported");
        wxString name = base;
        for (int n = 1; m_sheets.FindSheetByName(name); n++)
            name = wxString::Format("%s %d", base, n);
        qmPlotweaveSheet* sheet = new qmPlotweaveSheet;
        ImportFillSheet(sheet, *from, selection.IsSheetCardsSelected(from->GetName(), wxEmptyString), renames);
        sheet->SetName(name);
        m_sheets.AddSheet(sheet);
        renames.sheetNames[from->GetName()] = name;
        imported.push_back(sheet);
    }
    for (qmPlotweaveSheet* sheet : imported)
    {
        ImportRemapLinks(sheet, renames);
        sheet->FillColumnCardLists();
    }
}

void qmPlotweaveDocument::ImportTables(qmPlotweaveDocument* source, const qmPlotweaveComponentSelection& selection,
                                       bool replace)
{
    const wbSchemas& schemas = source->GetSchemas();
    for (size_t i = 0; i < schemas.GetCount(); i++)
    {
        const wbSchema* from = schemas.GetSchema(i);
        wbSchema* own = FindSchema(from->GetName());
        if (!own)
            m_schemas.AddSchema(new wbSchema(*from));
        else if (replace)
            own->Copy(*from);
        else
            // The writer's own columns stay; the source's missing ones join them.
            own->GetColumns().MergeColumns(from->GetColumns());
    }
    wxArrayString names;
    source->GetTableNames(names, wxEmptyString);
    for (const wxString& name : names)
    {
        if (!selection.IsTableSelected(name))
            continue;
        const qmObjectsTable* table = source->GetTable(name);
        if (!table)
            continue;
        // The built-in tables keep no schema name: their schemas are named like them.
        const wxString schemaName = table->GetSchemaName().empty() ? name : table->GetSchemaName();
        const wbSchema* schema = FindSchema(schemaName);
        if (!schema)
            continue;
        qmObjectsTable* own = GetTable(name);
        if (!own)
        {
            m_customTables.AddTable(new qmObjectsTable(*table));
            continue;
        }
        const wxString key = schema->GetKeyColumn();
        if (key.empty())
            continue;
        // Records already present by their key are neither added again nor updated.
        for (wxList::compatibility_iterator node = table->GetRecords().GetFirst(); node; node = node->GetNext())
        {
            const qmObjectWithProperties* record = static_cast<const qmObjectWithProperties*>(node->GetData());
            if (!own->FindRecordByProperty(key, record->GetProperty(key).GetString()))
                own->AddRecord(record->Clone());
        }
    }
}
