// A table view shows the current record of one table as a form: one control per visible column, each bound
// to its column by a record validator. Every control edit becomes one undoable data command; the view
// listens to the database's data events and refreshes its controls from the record.
//
// A view is detached (no database), attached (SetTable: database, table, open record set, registered for
// data events) and, while attached, has a current record or none; SetTable ends with none and a controller
// picks one. Leaving a record always writes the controls back first, so that the commands address the record
// that was edited. Before a view lets its record set go (ClearTable, destruction) it drops the undo history
// that refers to it (wbDatabase::ForgetRecordSetCommands).
//
// wbViewTableScrolledForm lays the controls out in a wbViewTableScrolledFormWindow, which owns the view and
// paints the rounded panel and label tabs with wbDefaultArt.
#pragma once

#include "recorddb/database.h"

#include <wx/event.h>
#include <wx/scrolwin.h>

class WXDLLIMPEXP_FWD_CORE wxHtmlWindow;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class wbDataEvent;

// View style: a header window above the form, filled by the answer to wbEVT_VIEW_HEADER_HTML.
#define wbVIEW_TABLE_HTML_HEADER 0x0001

// The request for a table view's header text, processed at once (never queued): a handler sets the HTML.
class wbViewEvent : public wxNotifyEvent
{
public:
    wbViewEvent(wxEventType eventType = wxEVT_NULL, int id = 0) : wxNotifyEvent(eventType, id) {}
    wbViewEvent(const wbViewEvent& other) = default;
    wxEvent* Clone() const override { return new wbViewEvent(*this); }

    const wxString& GetHtml() const { return m_html; }
    void SetHtml(const wxString& html) { m_html = html; }
    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }
    wbRecordSet* GetRecordSet() const { return m_recordSet; }
    void SetRecordSet(wbRecordSet* recordSet) { m_recordSet = recordSet; }
    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }
    void SetHtmlWindow(wxHtmlWindow* window) { m_htmlWindow = window; }

    wxString m_html;
    wxString m_tableName;
    wbRecordSet* m_recordSet = nullptr;
    wxHtmlWindow* m_htmlWindow = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wbViewEvent);
};

wxDECLARE_EVENT(wbEVT_VIEW_HEADER_HTML, wbViewEvent);
typedef void (wxEvtHandler::*wbViewEventFunction)(wbViewEvent&);
#define wbViewEventHandler(func) wxEVENT_HANDLER_CAST(wbViewEventFunction, func)
#define EVT_WB_VIEW_HEADER_HTML(id, func) wx__DECLARE_EVT1(wbEVT_VIEW_HEADER_HTML, id, wbViewEventHandler(func))

// An optional hook asked first to make each column's control; null lets the view make its own.
class wbViewTableLayoutPlugin : public wxObject
{
public:
    virtual wxWindow* CreateColumnControl(wxWindow* parent, wxSizer* sizer, wbDatabase* database, wbSchema* schema,
                                          const wxString& tableName, const wxString& columnName) = 0;
};

class wbViewTableBase : public wxEvtHandler
{
public:
    explicit wbViewTableBase(int style = 0);
    ~wbViewTableBase() override;

    // Null without a database.
    virtual wxWindow* CreateColumnControl(wbSchema* schema, wxWindow* parent, wxSizer* sizer,
                                          const wxString& columnName);
    // Writes back every control holding an edit not yet written (a pending typed text).
    virtual void TransferModified();
    virtual void TransferModified(wxWindow* window);
    virtual wxWindow* DoCreateColumnControl(wxWindow* parent, wxSizer* sizer, wbDatabase* database,
                                            wbSchema* schema, const wxString& tableName,
                                            const wxString& columnName);
    // Empties every bound control.
    virtual void ResetControls();
    virtual void ResetControls(wxWindow* window);
    virtual bool SetTable(wbDatabase* database, const wxString& tableName) = 0;
    virtual bool ClearTable() = 0;
    virtual bool BuildForm(wbDatabase* database, const wxString& tableName) = 0;
    virtual bool DestroyControls() = 0;
    virtual bool SetCurrentRecord(const wxString& tableName, int index) = 0;
    virtual bool ReleaseCurrentRecord() = 0;
    // Writes one value of the current record as one undoable command named "Edit" and the column's display
    // name. A key another record already has is refused with a message and the field shows the stored key
    // again (false).
    virtual bool SetValue(const wxString& columnName, const wxVariant& value);
    virtual bool GetValue(const wxString& columnName, wxVariant& value);

    wxWindow* GetWindow() const { return m_window; }
    void SetWindow(wxWindow* window) { m_window = window; }
    wbDatabase* GetDatabase() const { return m_database; }
    const wxString& GetTableName() const { return m_tableName; }
    int GetCurrentRecord() const { return m_currentRecord; }
    wbRecordSet& GetRecordSet() { return m_recordSet; }
    int GetStyle() const { return m_style; }
    // Deletes the previous plug-in and keeps the new one.
    void SetLayoutPlugin(wbViewTableLayoutPlugin* plugin);
    wbViewTableLayoutPlugin* GetLayoutPlugin() const { return m_layoutPlugin; }

protected:
    // The table's schema through the facade, or null.
    wbSchema* GetSchema() const;
    // Transfers every stored value into the controls (stopping at the first that fails).
    bool TransferAllToWindow();
    // True when another record of the table holds the key; the user is told so.
    bool RefuseKeyInUse(const wxString& columnName, const wxVariant& value);
    // Drops the undo history that refers to the record set and stops hearing the database.
    void LetRecordSetGo();
    // Lets Undo and Redo reach the record history from the control's text fields.
    // Over a form's choices, combo boxes and number fields the wheel scrolls the form, never the value.
    void KeepWheelForTheForm(wxWindow* control);
    void RouteFieldUndo(wxWindow* control);
    void OnFieldUpdateUndo(wxWindow* control, wxUpdateUIEvent& event, bool undo);
    void OnFieldUndo(wxWindow* control, wxCommandEvent& event, bool undo);

    wxWindow* m_window = nullptr;
    wbDatabase* m_database = nullptr;
    wbViewTableLayoutPlugin* m_layoutPlugin = nullptr;
    wxString m_tableName;
    int m_currentRecord = -1;
    wbRecordSet m_recordSet;
    int m_style = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(wbViewTableBase);
};

class wbViewTableScrolledForm : public wbViewTableBase
{
public:
    explicit wbViewTableScrolledForm(int style = 0) : wbViewTableBase(style) {}

    bool SetTable(wbDatabase* database, const wxString& tableName) override;
    bool ClearTable() override;
    bool BuildForm(wbDatabase* database, const wxString& tableName) override;
    bool DestroyControls() override;
    bool SetCurrentRecord(const wxString& tableName, int index) override;
    bool ReleaseCurrentRecord() override;
    // Asks for the header text and shows it; only with a header window.
    void UpdateHeader();

    wxHtmlWindow* GetHtmlWindow() const { return m_htmlWindow; }

    // The size of every header window made from now on, shared by the class: width -1 (default) and height 70
    // at first; every wxTableViewContainerWindow sets -1 by 50.
    static void SetHtmlWindowSize(const wxSize& size) { sm_htmlWindowSize = size; }
    static void SetHtmlWindowSize(int width, int height) { sm_htmlWindowSize = wxSize(width, height); }
    static const wxSize& GetHtmlWindowSize() { return sm_htmlWindowSize; }

    void OnDataEvent(wbDataEvent& event);

protected:
    wxHtmlWindow* m_htmlWindow = nullptr;
    static wxSize sm_htmlWindowSize;

private:
    wxDECLARE_CLASS(wbViewTableScrolledForm);
    wxDECLARE_EVENT_TABLE();
};

// The scrolled window a form lives in: owns its view (pushed as its event handler) and an optional context
// menu, and paints the panel and label tabs around the bound controls.
class wbViewTableScrolledFormWindow : public wxScrolledWindow
{
public:
    wbViewTableScrolledFormWindow() = default;
    wbViewTableScrolledFormWindow(wbViewTableBase* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                  long style = wxTAB_TRAVERSAL)
    {
        Create(view, parent, id, pos, size, style);
    }
    ~wbViewTableScrolledFormWindow() override;

    bool Create(wbViewTableBase* view, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL);

    wbViewTableBase* GetView() const { return m_view; }
    // Deletes the previous menu and keeps the new one.
    void SetContextMenu(wxMenu* menu);
    wxMenu* GetContextMenu() const { return m_contextMenu; }

    // Paints the panel and the label tabs of the bound controls on the device context.
    void PaintForm(wxDC& dc);

protected:
    void OnRightDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);

    wbViewTableBase* m_view = nullptr;
    wxMenu* m_contextMenu = nullptr;

private:
    wxDECLARE_CLASS(wbViewTableScrolledFormWindow);
    wxDECLARE_EVENT_TABLE();
};
