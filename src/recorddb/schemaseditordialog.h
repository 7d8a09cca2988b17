// The schemas editor dialog: the schemas of a database and the tables that use them, with commands to add,
// edit and delete schemas and to add and delete tables.
//
// The dialog never touches a database. It works on a copy of the schemas it is given and on a list of table
// names with their schema names (filled by the owner with AddTable before Create). After OK the owner reads
// GetSchemaEdits (what changed), GetSchemas (the working schemas) and GetTableSchema (the schema of an added
// table) and applies them; after Cancel it reads nothing.
#pragma once

#include "recorddb/schema.h"

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

class WXDLLIMPEXP_FWD_CORE wxListBox;
class wbSchemaEditorDialog;

// The HTML view of a schema description. Descriptions come from project files that writers exchange, so
// the view loads nothing that is not inside the text: every URL other than an anchor within the page is
// refused.
class wbCommonHtmlWindow : public wxHtmlWindow
{
public:
    wbCommonHtmlWindow() = default;
    // Adds the themed border (sunken where themes are not active) when the style names no border.
    wbCommonHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE);

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wbCommonHtmlWindow);
};

class wbSchemasEditorDialog : public wxDialog
{
public:
    enum
    {
        ID_ADD_SCHEMA = 20001,
        ID_SCHEMA_LIST = 20002,
        ID_EDIT_SCHEMA = 20003,
        ID_DELETE_SCHEMA = 20004,
        ID_DESCRIPTION = 20005,
        ID_ADD_TABLE = 20006,
        ID_TABLE_LIST = 20007,
        ID_DELETE_TABLE = 20008
    };

    wbSchemasEditorDialog() { Init(); }
    wbSchemasEditorDialog(int flags, const wbSchemas& schemas, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxString& caption = _("Schema and Table Management"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
    {
        Init();
        Create(flags, schemas, parent, id, caption, pos, size, style);
    }

    void Init();
    bool Create(int flags, const wbSchemas& schemas, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Schema and Table Management"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    void CreateControls();

    // The owner lists every existing table before Create.
    void AddTable(const wxString& tableName, const wxString& schemaName);
    // A name held by a table the owner does not list (one not the writer's to manage): a new table may
    // not take it either, and its schema, when named, may not be deleted while the table uses it.
    void AddTakenTableName(const wxString& tableName, const wxString& schemaName = wxString())
    {
        m_takenTableNames.Add(tableName);
        m_takenTableSchemaNames.Add(schemaName);
    }
    void RemoveTable(int index);
    // The schema name of the first table of that exact name, or an empty text.
    wxString GetTableSchema(const wxString& tableName) const;
    wbSchema* GetSelectedSchema() const;
    wbSchemas& GetSchemas() { return m_workingSchemas; }
    const wbSchemas& GetInitialSchemas() const { return m_initialSchemas; }
    const wxArrayString& GetTableNames() const { return m_tableNames; }
    // The class of the editor that Add and Edit open: wbSchemaEditorDialog or a class derived from it.
    void SetSchemaEditorClass(wxClassInfo* classInfo) { m_schemaEditorClass = classInfo; }
    // Refills and returns the differences between the initial and the working state.
    wbSchemaEdits& GetSchemaEdits();
    virtual int GetFlags() const { return m_flags; }

    static bool ShowToolTips() { return sm_showToolTips; }
    static void SetShowToolTips(bool show) { sm_showToolTips = show; }

    void RefreshSchemaList();
    void RefreshTableList();
    void ShowSchemaDescription(int index);

    wxListBox* GetSchemaList() const { return m_schemaList; }
    wxListBox* GetTableList() const { return m_tableList; }
    wbCommonHtmlWindow* GetDescriptionView() const { return m_descriptionView; }

protected:
    void OnSchemaSelected(wxCommandEvent& event);
    void OnNewSchema(wxCommandEvent& event);
    void OnEditSchema(wxCommandEvent& event);
    void OnDeleteSchema(wxCommandEvent& event);
    void OnNewTable(wxCommandEvent& event);
    void OnDeleteTable(wxCommandEvent& event);
    void OnUpdateAddSchema(wxUpdateUIEvent& event);
    void OnUpdateEditSchema(wxUpdateUIEvent& event);
    void OnUpdateDeleteSchema(wxUpdateUIEvent& event);
    void OnUpdateAddTable(wxUpdateUIEvent& event);
    void OnUpdateDeleteTable(wxUpdateUIEvent& event);

private:
    // Makes the editor from the configured class and creates it over the schema; null when the class makes
    // no schema editor.
    wbSchemaEditorDialog* MakeSchemaEditor(int flags, wbSchema* schema);
    // The name of the first table that uses the schema, a working one or one the owner does not list; an
    // empty text when none does.
    wxString FindTableUsingSchema(const wxString& schemaName) const;
    // The schema name an initial table had, or an empty text.
    wxString InitialTableSchema(const wxString& tableName) const;

    wxListBox* m_schemaList;
    wbCommonHtmlWindow* m_descriptionView;
    wxListBox* m_tableList;
    wbSchemas m_initialSchemas;
    wbSchemas m_workingSchemas;
    wbSchemaEdits m_schemaEdits;
    int m_flags;
    wxClassInfo* m_schemaEditorClass;
    wxArrayString m_tableNames;
    wxArrayString m_tableSchemaNames;
    wxArrayString m_initialTableNames;
    wxArrayString m_initialTableSchemaNames;
    wxArrayString m_takenTableNames;
    wxArrayString m_takenTableSchemaNames;

    static bool sm_showToolTips;

    wxDECLARE_DYNAMIC_CLASS(wbSchemasEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
