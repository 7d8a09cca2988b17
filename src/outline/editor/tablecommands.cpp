// The outline view's commands on the project's tables and schemas: editing a table's schema, deleting a
// table or a schema, and the schema and table management dialog.
#include "outline/editor/plotweaveview.h"
#include "foundation/kindcast.h"

#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/sheetcommands.h"
#include "outline/model/document.h"
#include "outline/structure/schemadialogs.h"
#include "recorddb/schema.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <memory>

namespace
{
// The edit flags of the schema editor: everything, or for the built-in tables everything that keeps the
// columns the outliner itself reads.
constexpr int kTableCommandsAllEditFlags = 65535;
// 65535 less 65451 is 84, so this is the full mask with the bits 4, 16 and 64 cleared.
constexpr int kTableCommandsBuiltInEditFlags = 65451;

// The top-level window that questions and dialogs are raised over. The outline window is
// preferred; a view without one falls back to the main frame's window, and with neither the answer
// is null.
wxWindow* TableCommandsParent(const qmPlotweaveView& view)
{
    wxWindow* window = view.GetOutlineWindow();
    if (!window)
        window = qmMainFrameWindow(view.GetMainFrame());
    return window ? wxGetTopLevelParent(window) : nullptr;
}

// The table view container that the table pane's menu was raised from, or null.
wbTableViewContainerSimple* TableCommandsMenuContainer(wxCommandEvent& event)
{
    // The event's source is the menu, not the pane, so the pane is reached through the menu. A
    // submenu has no invoking window of its own; GetWindow climbs to the menu it hangs from.
    auto* menu = qmDynamicCast<wxMenu>(event.GetEventObject());
    wxWindow* window = menu ? menu->GetInvokingWindow() : nullptr;
    if (!window)
        window = menu ? menu->GetWindow() : nullptr;
    // Only a menu raised from the table form counts. From there the walk goes up the parents to
    // the nearest container; a form outside a container ends in null as well.
    if (!qmDynamicCast<wbViewTableScrolledFormWindow>(window))
        return nullptr;
    for (; window; window = window->GetParent())
        if (auto* container = qmDynamicCast<wbTableViewContainerSimple>(window))
            return container;
    return nullptr;
}

wxString TableCommandsTableName(wbTableViewContainerSimple* container)
{
    // A null container or one without a controller gives an empty name, which the callers take as
    // nothing to act on.
    wbViewTableController* controller = container ? container->GetController() : nullptr;
    return controller ? controller->GetTableName() : wxString();
}

// Lets the database bring every table of the schema to its columns, with the panes showing them frozen
// and pointed at their tables again afterwards.
void TableCommandsConformTables(qmPlotweaveDocument* document, qmPlotweaveWindows* windows,
                                const wxString& schemaName)
{
    wxArrayString tables;
    document->GetTableNames(tables, schemaName);
    wbDatabaseInterface* backEnd = document->GetDatabase().GetInterface();
    for (const wxString& table : tables)
    {
        // A table need not have a pane. The container is then null and only the back end's part
        // runs for it.
        wxTableViewContainerWindow* pane = windows ? windows->FindTablePane(table) : nullptr;
        wbTableViewContainerSimple* container = pane ? pane->GetContainer() : nullptr;
        if (container)
        {
            // Has to come before ConformTableToSchema, while the form still matches the old
            // columns. The Freeze is paired with the Thaw below by the same test of the container.
            container->UpdateView();
            container->Freeze();
        }
        if (backEnd)
            backEnd->ConformTableToSchema(table);
        if (container)
        {
            // The container is given the table afresh, since its view was set up for the columns
            // before the change. It is thawed only afterwards, so the steps in between are not
            // painted.
            container->SetTable(&document->GetDatabase(), table);
            container->Thaw();
            container->Refresh();
        }
    }
}

void TableCommandsRefreshGlobalSearch(qmMainFrame* frame)
{
    const qmPlotweaveViewCommandHooks& hooks = qmGetPlotweaveViewCommandHooks();
    if (frame && hooks.refreshGlobalSearch)
        hooks.refreshGlobalSearch(frame);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// One table

void qmPlotweaveView::EditTableSchema(wbTableViewContainerSimple* container)
{
    // The dialog works on a private copy, and the document's schema is overwritten only after OK
    // with a real difference. An empty table name stops here, which is also how a null container
    // from OnEditSchema is handled.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    const wxString tableName = TableCommandsTableName(container);
    if (!document || tableName.empty())
        return;
    wbSchema* schema = document->GetDatabase().GetTableSchema(tableName);
    if (!schema)
        return;
    std::unique_ptr<wbSchema> copy(new wbSchema);
    copy->Copy(*schema);
    const int flags =
        qmPlotweaveDocument::IsBuiltInTableName(tableName) ? kTableCommandsBuiltInEditFlags : kTableCommandsAllEditFlags;
    wbSchemaEditorDialog::SetShowToolTips(qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/ShowToolTips"), true));
    qmSchemaEditorDialog dialog(flags, copy.get(), TableCommandsParent(*this), wxID_ANY, _("Edit Schema"),
                                wxDefaultPosition, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // OK without a difference counts like Cancel, so an untouched schema neither conforms tables
    // nor marks the document modified.
    if (dialog.ShowModal() != wxID_OK || copy->IsEqual(*schema))
        return;
    container->UpdateView();
    // The schema object stays and only its contents change, so pointers to it remain valid.
    // Conforming follows the copy, and it covers every table that uses this schema name, not just
    // the one whose menu was used.
    schema->Copy(*copy);
    TableCommandsConformTables(document, GetWindows(), schema->GetName());
    if (qmPlotweaveWindows* windows = GetWindows())
        windows->UpdateSchemaIcons(schema->GetName());
    document->Modify(true);
}

// Deletes one custom table with its pane and tells whether it did. A name that is not among the
// custom tables returns false before any question. The container may be null: the management
// dialog passes null and turns both questions off, as its OK already confirmed the list.
bool qmPlotweaveView::DeleteTable(wbTableViewContainerSimple* container, const wxString& tableName, bool ask,
                                  bool askAboutSchema)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmObjectsTable* table = document ? document->GetCustomTables().FindTable(tableName) : nullptr;
    if (!table)
        return false;
    wxWindow* parent = TableCommandsParent(*this);
    if (ask && wxMessageBox(wxString::Format(_("Delete %s?"), tableName), _("Delete Table"),
                            wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return false;
    // Copied now, while the table object still exists; the deletions below can end it.
    const wxString schemaName = table->GetSchemaName();
    if (!schemaName.empty() && askAboutSchema)
    {
        // The schema is offered only when one custom table uses it. With two tables on it the
        // count is 2, no question comes and the schema stays for the other table.
        wxArrayString users;
        document->GetCustomTables().GetTableNames(users, schemaName);
        if (users.GetCount() == 1 &&
            wxMessageBox(wxString::Format(_("Delete schema %s as well?"), schemaName), _("Delete Table"),
                         wxYES_NO | wxICON_QUESTION, parent) == wxYES)
        {
            // Silent, because the writer has just agreed; otherwise DeleteSchema would ask again
            // about the same table.
            DeleteSchema(schemaName, true);
            document->Modify(true);
            return true;
        }
    }
    if (qmPlotweaveWindows* windows = GetWindows())
    {
        // The pane around the container is found by climbing its parents. With a null container
        // the loop does not run and the pane is looked up by name.
        wxTableViewContainerWindow* pane = nullptr;
        for (wxWindow* window = container; window && !pane; window = window->GetParent())
            pane = qmDynamicCast<wxTableViewContainerWindow>(window);
        if (pane)
            windows->RemoveTablePane(pane);
        else
            windows->RemoveTablePaneByName(tableName);
    }
    // The table goes whether or not a pane showed it: the management dialog deletes tables no pane shows.
    document->GetDatabase().DeleteTable(tableName);
    document->Modify(true);
    return true;
}

// Removes a schema and, when wanted, its custom tables. Silent mode deletes the tables without
// asking. Otherwise Yes deletes them, No keeps them and removes just the schema, and Cancel leaves
// everything as it was and returns false.
bool qmPlotweaveView::DeleteSchema(const wxString& schemaName, bool silent)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document || qmPlotweaveDocument::IsBuiltInTableName(schemaName))
        return false;
    wxArrayString tables;
    document->GetCustomTables().GetTableNames(tables, schemaName);
    bool deleteTables = true;
    if (!tables.IsEmpty() && !silent)
    {
        const int answer = wxMessageBox(wxString::Format(_("Delete all existing tables for schema %s?"), schemaName),
                                        _("Delete Tables"), wxYES_NO | wxCANCEL | wxICON_QUESTION,
                                        TableCommandsParent(*this));
        if (answer == wxCANCEL)
            return false;
        deleteTables = answer == wxYES;
    }
    // The names were gathered beforehand, so deleting tables does not disturb the list being
    // walked. Each pane goes before its table, so that no pane is left showing a table that is
    // gone.
    if (deleteTables)
        for (const wxString& table : tables)
        {
            if (qmPlotweaveWindows* windows = GetWindows())
                windows->RemoveTablePaneByName(table);
            document->GetDatabase().DeleteTable(table);
        }
    if (wbSchema* schema = document->FindSchema(schemaName))
        document->GetSchemas().DeleteSchema(schema);
    document->Modify(true);
    TableCommandsRefreshGlobalSearch(m_mainFrame);
    return true;
}

void qmPlotweaveView::OnEditSchema(wxCommandEvent& event)
{
    EditTableSchema(TableCommandsMenuContainer(event));
}

void qmPlotweaveView::OnDeleteTable(wxCommandEvent& event)
{
    wbTableViewContainerSimple* container = TableCommandsMenuContainer(event);
    // A copy of the name, taken before DeleteTable removes the pane that the container sits in.
    const wxString tableName = TableCommandsTableName(container);
    if (!tableName.empty() && GetPlotweaveDocument())
        DeleteTable(container, tableName, true, true);
}

// ---------------------------------------------------------------------------------------------------
// The management dialog

void qmPlotweaveView::ManageTablesAndSchemas()
{
    // Runs the dialog, then applies its edits in a fixed order: schemas changed, deleted and
    // added, then tables deleted and added. Tables come last because a new table may use a schema
    // that was added in the same session.
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    qmPlotweaveWindows* windows = GetWindows();
    wbSchemasEditorDialog::SetShowToolTips(qmGetPlotweaveServices().ReadSettingBool(wxT("Misc/ShowToolTips"), true));
    qmSchemasEditorDialog dialog;
    wxArrayString tables;
    document->GetTableNames(tables, wxEmptyString);
    for (const wxString& table : tables)
    {
        // A table without a schema is also entered as a taken name only. A built-in table that
        // uses a schema of another name does pass the test and is listed like the writer's own.
        wbSchema* schema = document->GetDatabase().GetTableSchema(table);
        // A built-in table under its own schema is not the writer's to manage, but its name stays taken and
        // its schema in use.
        if (!schema || (qmPlotweaveDocument::IsBuiltInTableName(table) && schema->GetName() == table))
        {
            dialog.AddTakenTableName(table, schema ? schema->GetName() : wxString());
            continue;
        }
        dialog.AddTable(table, schema->GetName());
    }
    dialog.Create(65535, document->GetSchemas(), TableCommandsParent(*this), wxID_ANY,
                  _("Schema and Table Management"), wxDefaultPosition, wxSize(400, 300),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;

    // Both refer into the dialog, a local that ends with this function, so whatever the document
    // is to keep has to be copied.
    const wbSchemaEdits& edits = dialog.GetSchemaEdits();
    const wbSchemas& edited = dialog.GetSchemas();
    bool changed = false;
    if (!edits.GetChangedSchemas().IsEmpty() || !edits.GetDeletedSchemas().IsEmpty() ||
        !edits.GetAddedSchemas().IsEmpty())
    {
        // Pending form edits go into the records before the tables change shape.
        for (const wxString& name : edits.GetChangedSchemas())
        {
            // A loop of its own over all changed schemas, because ApplyChangedSchemas below
            // changes them in a single call and no form may still hold edits by then.
            wxArrayString users;
            document->GetTableNames(users, name);
            for (const wxString& table : users)
            {
                wxTableViewContainerWindow* pane = windows ? windows->FindTablePane(table) : nullptr;
                if (pane && pane->GetContainer())
                    pane->GetContainer()->UpdateView();
            }
        }
        edits.ApplyChangedSchemas(document->GetSchemas(), edited);
        for (const wxString& name : edits.GetChangedSchemas())
            TableCommandsConformTables(document, windows, name);
        // From here on the call stands to the left of the "or". Written the other way round, a
        // flag that is already true would skip the deletion.
        changed = !edits.GetChangedSchemas().IsEmpty();
        // A schema the outline keeps (a built-in one) is not deleted, and its refusal changes nothing.
        for (const wxString& name : edits.GetDeletedSchemas())
            changed = DeleteSchema(name, false) || changed;
        for (const wxString& name : edits.GetAddedSchemas())
            if (const wbSchema* schema = edited.FindSchema(name))
            {
                // A heap copy for the document's list, since the edited set belongs to the dialog.
                auto* copy = new wbSchema;
                copy->Copy(*schema);
                document->GetSchemas().AddSchema(copy);
                changed = true;
            }
    }
    if (!edits.GetDeletedTables().IsEmpty() || !edits.GetAddedTables().IsEmpty())
    {
        // Deleted first: a table made again under another schema replaces the one of its name.
        for (const wxString& table : edits.GetDeletedTables())
            changed = DeleteTable(nullptr, table, false, false) || changed;
        for (const wxString& table : edits.GetAddedTables())
        {
            // Looked up among the document's schemas, not the dialog's, which works for a new
            // schema because it was added above.
            wbSchema* schema = document->FindSchema(dialog.GetTableSchema(table));
            if (!document->GetDatabase().CreateTable(table, schema))
            {
                wxMessageBox(wxString::Format(_("Sorry, the table %s could not be made: its name is already taken."),
                                              table),
                             _("Schema and Table Management"), wxOK | wxICON_INFORMATION, TableCommandsParent(*this));
                // A refused name costs only this table; the loop goes on with the next one.
                continue;
            }
            changed = true;
            wxTableViewContainerWindow* pane = windows ? windows->AddTablePane(table) : nullptr;
            if (wbTableViewContainerSimple* container = pane ? pane->GetContainer() : nullptr)
            {
                container->Freeze();
                container->SetTable(&document->GetDatabase(), table);
                container->Thaw();
                container->Refresh();
            }
        }
    }
    if (changed)
    {
        // DeleteSchema and DeleteTable mark the document themselves; this covers changed and added
        // schemas and new tables.
        document->Modify(true);
        if (windows)
            windows->UpdateSchemaIcons(wxEmptyString);
    }
    TableCommandsRefreshGlobalSearch(m_mainFrame);
}

void qmPlotweaveView::OnManageTables(wxCommandEvent& WXUNUSED(event))
{
    ManageTablesAndSchemas();
}
