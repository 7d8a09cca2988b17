// The record bar of a table form: a choice of the key values of all records, sorted, buttons to step through
// them, and buttons to add, delete and rename records (each asked of the user and done as one undoable data
// command). The controller decides which record the form view shows; every change of the shown record goes
// through the view's SetCurrentRecord or ReleaseCurrentRecord, so the form's edits are written back first.
//
// wbTableViewContainerSimple stacks the bar above the scrolled form; wxTableViewContainerWindow puts such a
// panel into an editor container pane. The owner calls SetTable, DetachTable and RefreshRecordList of the
// container, and UpdateView to commit pending edits and refill the list.
#pragma once

#include "controls/editorcontainer.h"

#include <wx/event.h>
#include <wx/panel.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class wbDatabase;
class wbDataEvent;
class wbSchema;
class wbViewTableBase;
class wbViewTableScrolledFormWindow;

// Which controls and operations a controller has.
enum
{
    wbCONTROLLER_ADD = 0x01,
    wbCONTROLLER_DELETE = 0x02,
    wbCONTROLLER_RENAME = 0x04,
    wbCONTROLLER_FIRST = 0x08,
    wbCONTROLLER_LAST = 0x10,
    wbCONTROLLER_PREVIOUS = 0x20,
    wbCONTROLLER_NEXT = 0x40,
    wbCONTROLLER_CHOICE = 0x80,
    // Read by the container only: the bar starts hidden.
    wbCONTROLLER_HIDDEN = 0x100,
    wbCONTROLLER_ALL = 0xFF
};

enum
{
    wbID_ADD_RECORD = 20500,
    wbID_DELETE_RECORD = 20501,
    wbID_RENAME_RECORD = 20502,
    wbID_RECORD_CHOICE = 20503,
    wbID_PREVIOUS_RECORD = 20504,
    wbID_NEXT_RECORD = 20505,
    wbID_FIRST_RECORD = 20506,
    wbID_LAST_RECORD = 20507
};

class wbViewTableController : public wxEvtHandler
{
public:
    wbViewTableController();
    ~wbViewTableController() override;

    virtual wxChoice* GetChoice() const = 0;
    virtual bool CreateControls() = 0;
    virtual bool DestroyControls() = 0;
    virtual bool RefreshRecordList() = 0;
    virtual bool SelectRecord(int recordIndex) = 0;
    virtual bool Attach() = 0;
    virtual bool Detach() = 0;
    virtual bool AddRecord() = 0;
    virtual bool DeleteRecord() = 0;
    // Reserved; nothing asks it.
    virtual bool IsReserved() const = 0;
    virtual bool RenameRecord() = 0;

    void SetPrompts(const wxString& addPrompt, const wxString& deletePrompt, const wxString& renamePrompt);
    void GetPrompts(wxString& addPrompt, wxString& deletePrompt, wxString& renamePrompt) const;

    wxWindow* GetWindow() const { return m_window; }
    void SetWindow(wxWindow* window) { m_window = window; }
    wbDatabase* GetDatabase() const { return m_database; }
    void SetDatabase(wbDatabase* database) { m_database = database; }
    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }
    wbViewTableBase* GetView() const { return m_view; }
    void SetView(wbViewTableBase* view) { m_view = view; }
    int GetCurrentRecord() const { return m_currentRecord; }
    int GetFlags() const { return m_flags; }
    const wxString& GetRecordTerm() const { return m_recordTerm; }
    void SetRecordTerm(const wxString& term) { m_recordTerm = term; }

protected:
    wxWindow* m_window = nullptr;
    wbDatabase* m_database = nullptr;
    wxString m_tableName;
    int m_currentRecord = -1;
    int m_flags = 0;
    wbViewTableBase* m_view = nullptr;
    wxString m_recordTerm;
    wxString m_addPrompt;
    wxString m_deletePrompt;
    wxString m_renamePrompt;

private:
    wxDECLARE_ABSTRACT_CLASS(wbViewTableController);
};

class wbViewTableControllerBasic : public wbViewTableController
{
public:
    explicit wbViewTableControllerBasic(int flags = wbCONTROLLER_ALL);

    wxChoice* GetChoice() const override { return m_choice; }
    bool DestroyControls() override;
    bool RefreshRecordList() override;
    bool SelectRecord(int recordIndex) override;
    bool Attach() override;
    bool Detach() override;
    bool AddRecord() override;
    bool DeleteRecord() override;
    bool IsReserved() const override { return false; }
    bool RenameRecord() override;

    // Shows the record whose key is the choice's item at the position.
    bool SelectChoiceItem(int position);

    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnFirst(wxCommandEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnUpdateAdd(wxUpdateUIEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnUpdateRename(wxUpdateUIEvent& event);
    void OnUpdateChoice(wxUpdateUIEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);
    void OnUpdateFirst(wxUpdateUIEvent& event);
    void OnUpdateLast(wxUpdateUIEvent& event);
    void OnDataEvent(wbDataEvent& event);

protected:
    // A database and a view are set and the database is open.
    bool IsOpen() const;
    // The view's record count, 0 without a view.
    int GetRecordCount() const;
    wbSchema* GetSchema() const;
    // The position of the first record whose key is the name, the record set going back to where it was
    // (always, or only when the bookmark is not 0); -1 when none.
    int FindKeyPosition(const wxString& keyColumn, const wxString& name, bool alwaysGoBack);
    wxWindow* GetDialogParent() const;

    wxChoice* m_choice = nullptr;
    int m_controlsCreated = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(wbViewTableControllerBasic);
    wxDECLARE_EVENT_TABLE();
};

class wbViewTableControllerSimple : public wbViewTableControllerBasic
{
public:
    explicit wbViewTableControllerSimple(int flags = wbCONTROLLER_ALL) : wbViewTableControllerBasic(flags) {}

    bool CreateControls() override;
    bool DestroyControls() override { return wbViewTableControllerBasic::DestroyControls(); }

private:
    wxDECLARE_CLASS(wbViewTableControllerSimple);
};

// The bar's window: owns its controller (pushed as its event handler), and hides the buttons that do not fit,
// Rename first, at idle time after a resize.
class wbViewTableControllerWindow : public wxPanel
{
public:
    wbViewTableControllerWindow() = default;
    wbViewTableControllerWindow(wbViewTableController* controller, wxWindow* parent, wxWindowID id = wxID_ANY,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = 0)
    {
        Create(controller, parent, id, pos, size, style);
    }
    ~wbViewTableControllerWindow() override;

    bool Create(wbViewTableController* controller, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    wbViewTableController* GetController() const { return m_controller; }
    bool IsLayoutPending() const { return m_layoutPending; }

    // The narrowing rule run at idle time: shows every button again, then hides them one by one until the
    // choice is at least 60 pixels wide and every shown button fits.
    void FitButtons();

protected:
    // Every shown button lies inside the window and is at least 4 pixels wide.
    bool AllButtonsFit(const std::vector<wxWindow*>& buttons) const;
    int GetChoiceWidth() const;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);

    wbViewTableController* m_controller = nullptr;
    bool m_layoutPending = false;

private:
    wxDECLARE_CLASS(wbViewTableControllerWindow);
    wxDECLARE_EVENT_TABLE();
};

class wbTableViewContainerSimple : public wxPanel
{
public:
    wbTableViewContainerSimple() = default;
    wbTableViewContainerSimple(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = 0,
                               int controllerFlags = wbCONTROLLER_ALL, int viewStyle = 0)
    {
        Create(parent, id, pos, size, style, controllerFlags, viewStyle);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, int controllerFlags = wbCONTROLLER_ALL,
                int viewStyle = 0);

    virtual wbViewTableControllerWindow* CreateControllerWindow(wxWindow* parent, int controllerFlags);
    virtual wbViewTableScrolledFormWindow* CreateFormWindow(wxWindow* parent, int viewStyle);

    bool SetTable(wbDatabase* database, const wxString& tableName);
    bool DetachTable();
    bool RefreshRecordList();
    // Commits pending field edits, refills the record list and repaints.
    bool UpdateView();

    wbViewTableScrolledFormWindow* GetFormWindow() const { return m_formWindow; }
    wbViewTableControllerWindow* GetControllerWindow() const { return m_controllerWindow; }
    wbViewTableBase* GetView() const;
    wbViewTableController* GetController() const;

protected:
    wbViewTableScrolledFormWindow* m_formWindow = nullptr;
    wbViewTableControllerWindow* m_controllerWindow = nullptr;

private:
    wxDECLARE_CLASS(wbTableViewContainerSimple);
};

// The editor pane showing one table: a wbTableViewContainerSimple as its editor window.
class wxTableViewContainerWindow : public wxEditorContainerWindow
{
public:
    wxTableViewContainerWindow() = default;
    wxTableViewContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = 0,
                               int controllerFlags = wbCONTROLLER_ALL, int viewStyle = 0)
    {
        Create(parent, id, pos, size, style, controllerFlags, viewStyle);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, int controllerFlags = wbCONTROLLER_ALL,
                int viewStyle = 0);

    wbTableViewContainerSimple* GetContainer() const { return m_container; }
    const wxString& GetTableName() const { return m_tableName; }
    void SetTableName(const wxString& name) { m_tableName = name; }

protected:
    wbTableViewContainerSimple* m_container = nullptr;
    wxString m_tableName;

private:
    wxDECLARE_CLASS(wxTableViewContainerWindow);
};
