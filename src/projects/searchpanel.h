// The search user interface: the result list (one row per found document; choosing a row shows it), the
// one-off search field, and the search strip (field plus go/first/last/previous/next/settings buttons).
// The search itself, its results and the current position belong to the project manager.
#pragma once
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/window.h>

class pmDocument;
class wxButton;

// One search result: its texts for the list and the found document (not owned).
class pmSearchData : public wxObject
{
public:
    pmSearchData(const wxString& title = wxEmptyString, const wxString& created = wxEmptyString,
                 const wxString& parent = wxEmptyString, const wxString& iconName = wxEmptyString,
                 pmDocument* document = nullptr)
    {
        Set(title, created, parent, iconName, document);
    }
    pmSearchData(const pmSearchData& other) : wxObject() { Copy(other); }
    pmSearchData& operator=(const pmSearchData& other)
    {
        Copy(other);
        return *this;
    }
    void Copy(const pmSearchData& other)
    {
        Set(other.m_title, other.m_created, other.m_parent, other.m_iconName, other.m_document);
    }
    void Set(const wxString& title, const wxString& created, const wxString& parent, const wxString& iconName,
             pmDocument* document)
    {
        m_title = title;
        m_created = created;
        m_parent = parent;
        m_iconName = iconName;
        m_document = document;
    }

    wxString m_title;
    wxString m_created;
    wxString m_parent;
    wxString m_iconName;
    pmDocument* m_document = nullptr;

private:
    wxDECLARE_CLASS(pmSearchData);
};

// Orders two result rows for a column: the manager compares documents; other rows by title, ignoring case.
int pmCompareSearchRows(const pmSearchData* first, const pmSearchData* second, int column);

// The one-off search field: Enter searches for its text.
class pmSearchTextCtrl : public wxTextCtrl
{
public:
    pmSearchTextCtrl() = default;
    pmSearchTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTE_PROCESS_ENTER);

private:
    void OnEnter(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(pmSearchTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The result list (id 615 in the workspace). Row data are the manager's pmSearchData pointers.
class pmSearchReportCtrl : public wxListCtrl
{
public:
    pmSearchReportCtrl() = default;
    pmSearchReportCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);
    ~pmSearchReportCtrl() override;

    // Makes the given row the only selected row.
    void SelectRow(long index);

    // Sorts the rows by a column (0 title, 1 created, 2 parent).
    void SortByColumn(int column);

private:
    void OnItemSelected(wxListEvent& event);
    void OnColumnClick(wxListEvent& event);

    wxDECLARE_DYNAMIC_CLASS(pmSearchReportCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The search strip: a field and a row of small buttons, laid out on every size change.
class pmSearchContainerWindow : public wxWindow
{
public:
    pmSearchContainerWindow() = default;
    pmSearchContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = 0);

    pmSearchTextCtrl* GetTextCtrl() const { return m_text; }
    // Places the controls for the current client size.
    void LayoutControls();

private:
    void OnSize(wxSizeEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnFirst(wxCommandEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnUpdateHasResults(wxUpdateUIEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);

    pmSearchTextCtrl* m_text = nullptr;
    wxButton* m_goButton = nullptr;
    wxButton* m_firstButton = nullptr;
    wxButton* m_lastButton = nullptr;
    wxButton* m_previousButton = nullptr;
    wxButton* m_nextButton = nullptr;
    wxButton* m_settingsButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmSearchContainerWindow);
    wxDECLARE_EVENT_TABLE();
};
