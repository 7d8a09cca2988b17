/*
 * Searches the records of the outline's database and leads back to the one chosen. Three indices,
 * for schema, table and record, hold the place between calls: BeginSearch sets them to 0, and
 * FindNext goes on from them until FindInRecord fills the item. GoToItem checks that the same
 * outline is shown before ShowTableRecord asks the outliner for the record. Schemas also serve as
 * the subcategories, with their own picture or the category's tile as icon.
 */
#include "mainwindow/tablesearch.h"

#include "images/bitmaphelpers.h"
#include "images/imageblock.h"
#include "mainwindow/findreplace.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "recorddb/database.h"
#include "recorddb/record.h"
#include "recorddb/schema.h"
#include "values/picturevariant.h"

namespace
{
const wxChar* const kTableSearchCategory = wxT("Plotweave Tables");
const wxChar* const kTableSearchIconFacet = wxT("schema-icon-16x16");
} // namespace

qmTablesSearchHandler::qmTablesSearchHandler() : qmSearchHandler(wxT("Tables")) {}

bool qmTablesSearchHandler::GetCategories(wxArrayString& names) const
{
    names.Add(kTableSearchCategory);
    return true;
}

// Names are added to those already in the array, so FindNext passes an empty one. The result is
// false for another category or without an outline.
bool qmTablesSearchHandler::GetSubcategories(const wxString& category, wxArrayString& names) const
{
    qmPlotweaveDocument* document = GetSearchDocument();
    if (category != kTableSearchCategory || !document)
        return false;
    wxArrayString schemas;
    document->GetSchemas().GetSchemaNames(schemas);
    for (const wxString& schema : schemas)
        names.Add(schema);
    return true;
}

qmPlotweaveDocument* qmTablesSearchHandler::GetSearchDocument() const
{
    return GetDialogPlotweaveDocument();
}

// Pending edits are written to the outline before the first record is read, so words still in a
// form can be found. The result is true even without an outline; FindNext then finds nothing.
bool qmTablesSearchHandler::BeginSearch()
{
    m_schemaIndex = m_tableIndex = m_recordIndex = 0;
    m_document = GetSearchDocument();
    CommitPaneEdits(m_document);
    return true;
}

bool qmTablesSearchHandler::FindNext(const wxString& text, const wxArrayString&, int flags, wxGlobalSearchItem& item)
{
    if (!m_document || !IsCategoryEnabled(kTableSearchCategory))
        return false;
    wbDatabase& database = m_document->GetDatabase();
    // The schema and table names are listed afresh on every call and only the indices are kept, so
    // the outline's schemas and tables must not change during a search.
    wxArrayString schemas;
    GetSubcategories(kTableSearchCategory, schemas);
    // The inner index goes back to 0 only when the outer one moves on, not when a loop is entered.
    // After a hit in schema 1, table 2, record 4 the next call therefore resumes at schema 1,
    // table 2, record 5.
    for (; m_schemaIndex < int(schemas.GetCount()); m_schemaIndex++, m_tableIndex = 0)
    {
        wxArrayString tables;
        database.GetTableNamesForSchema(schemas[m_schemaIndex], tables);
        for (; m_tableIndex < int(tables.GetCount()); m_tableIndex++, m_recordIndex = 0)
        {
            const wxString& table = tables[m_tableIndex];
            // A listed table that does not exist counts as -1 records, so the loop below is not
            // entered and the search goes on with the next table.
            const int records = database.TableExists(table) ? database.GetTableRecordCount(table) : -1;
            while (m_recordIndex < records)
            {
                wbRecord record;
                const bool read = database.GetRecordValues(table, m_recordIndex, record);
                // Moved on before the record is tested, so a record that cannot be read is passed
                // over instead of being tried again.
                m_recordIndex++;
                // One hit per record: the next search goes on with the next record.
                if (read && FindInRecord(record, schemas[m_schemaIndex], table, text, flags, item))
                    return true;
            }
        }
    }
    return false;
}

bool qmTablesSearchHandler::FindInRecord(const wbRecord& record, const wxString& schema, const wxString& table,
                                         const wxString& text, int flags, wxGlobalSearchItem& item) const
{
    for (size_t i = 0; i < record.GetCount(); i++)
    {
        // A missing value is searched as empty text, in which FindFrom finds nothing. Past the
        // position test value is therefore never null, and its name can be read.
        const wxVariant* value = record.GetValueAt(i);
        const wxString valueText = value ? value->MakeString() : wxString();
        const int position = FindFrom(text, flags, valueText, 0);
        if (position < 0)
            continue;
        wxArrayString fields;
        fields.Add(m_document->GetFilename());
        fields.Add(kTableSearchCategory);
        fields.Add(table);
        // FindNext has already moved m_recordIndex on, so the record in hand is one less.
        fields.Add(wxString::Format(wxT("%d"), m_recordIndex - 1));
        fields.Add(value->GetName());
        item.SetLocation(MakeItemLocation(fields));
        item.SetCategory(kTableSearchCategory);
        item.SetSubcategory(schema);
        item.SetSearchText(text);
        item.SetContext(MakeContext(valueText, position));
        return true;
    }
    return false;
}

bool qmTablesSearchHandler::GoToItem(const wxGlobalSearchItem& item)
{
    if (item.GetCategory() != kTableSearchCategory)
        return false;
    const wxArrayString fields = ParseItemLocation(item.GetLocation());
    long record = -1;
    // All five fields must be there, though only the table and the record index decide what is
    // shown; the value name is not used for it.
    if (fields.GetCount() < 5 || !fields[3].ToLong(&record))
        return false;
    // The record index means a record of the outline it was found in, not of one opened since.
    qmPlotweaveDocument* document = GetSearchDocument();
    if (!document || document->GetFilename() != fields[0])
        return false;
    return ShowTableRecord(fields[2], int(record));
}

// The outliner comes to the front only after it has accepted the record, so a failed attempt
// leaves the windows as they are.
bool qmTablesSearchHandler::ShowTableRecord(const wxString& table, int record)
{
    qmMainFrame* frame = GetDialogMainFrame();
    if (!frame || !qmGetFindOutlineHooks().ShowTableRecord(frame, table, record))
        return false;
    ShowOutliner(frame);
    return true;
}

// True for every name, because GetSizedSubcategoryIcon falls back to the category's tile.
bool qmTablesSearchHandler::HasSubcategoryIcon(const wxString&, const wxString&) const
{
    return true;
}

bool qmTablesSearchHandler::HasCategoryIcon(const wxString&) const
{
    return true;
}

wxIcon qmTablesSearchHandler::GetSubcategoryIcon(const wxString& category, const wxString& subcategory) const
{
    return GetSizedSubcategoryIcon(category, subcategory, 16);
}

// Looks for a picture in the schema's icon facet and falls through to the category's tile at the
// first step that fails: other category, no outline, no such schema, no facet, not a picture, or
// an image that does not load. The size applies to the schema's picture only; the tile is 16
// pixels whatever was asked for.
wxIcon qmTablesSearchHandler::GetSizedSubcategoryIcon(const wxString& category, const wxString& subcategory,
                                                      int size) const
{
    qmPlotweaveDocument* document = category == kTableSearchCategory ? GetSearchDocument() : nullptr;
    wbSchema* schema = document ? document->GetDatabase().GetSchema(subcategory) : nullptr;
    const wxVariant* facet = schema ? schema->GetFacets().FindFacet(kTableSearchIconFacet) : nullptr;
    if (facet && wxIsPictureVariant(*facet))
        if (wxPictureVariantData* picture = wxGetPictureVariantData(*facet))
        {
            // The results list holds pictures of one size only; the schema's may be any.
            wxImage image;
            if (picture->GetImageBlock().Load(image) && image.IsOk())
            {
                // A size of 0 or less is taken as 16.
                const wxImage fitted = FitImageInSquare(image, size > 0 ? size : 16);
                if (fitted.IsOk())
                {
                    wxIcon icon;
                    icon.CopyFromBitmap(wxBitmap(fitted));
                    return icon;
                }
            }
        }
    return GetCategoryIcon(kTableSearchCategory);
}

wxIcon qmTablesSearchHandler::GetCategoryIcon(const wxString&) const
{
    return MakeTileIcon(wxColour(0x4B, 0x6E, 0x3A), wxT("T"));
}
