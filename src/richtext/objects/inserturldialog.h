// The "Insert Link" dialog of the rich-text editors: the user types a web address or browses for a local
// file. Optional parts, each switched on by an extra-style bit set before Create, offer removing or opening
// the link and choosing the link's character style.
//
// Modal results: wxID_OK (the address in GetURL; with the style row, the style name and the always-use flag
// transferred), wxID_CANCEL, wxINSERT_URL_REMOVE or wxINSERT_URL_OPEN (nothing transferred).
#pragma once

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;

// Extra-style bits.
#define wxINSERT_URL_SHOW_REMOVE 0x10000000
#define wxINSERT_URL_SHOW_OPEN 0x20000000
#define wxINSERT_URL_SHOW_STYLE 0x40000000

class wxInsertURLDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxInsertURLDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_INSERT_URL_DIALOG = 10023,
        ID_INSERT_URL_ADDRESS = 10024,
        ID_INSERT_URL_STYLE = 10025,
        ID_INSERT_URL_BROWSE = 10026,
        wxINSERT_URL_REMOVE = 10027,
        wxINSERT_URL_OPEN = 10028,
        ID_INSERT_URL_ALWAYS_USE = 10034
    };

    wxInsertURLDialog() = default;
    wxInsertURLDialog(wxWindow* parent, wxWindowID id = ID_INSERT_URL_DIALOG, const wxString& caption = _("Insert Link"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id = ID_INSERT_URL_DIALOG, const wxString& caption = _("Insert Link"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    // Sets the address and, once the controls exist, the address field.
    void SetURL(const wxString& url);
    // The address field's current text.
    wxString GetURL() const;
    // An empty name becomes "(none)", which stands for no style.
    void SetStyleName(const wxString& name) { m_styleName = name.empty() ? wxString(wxS("(none)")) : name; }
    const wxString& GetStyleName() const { return m_styleName; }
    // The sheet whose character styles the style row offers; not owned. Null after construction.
    void SetStyleSheet(wxRichTextStyleSheet* sheet) { m_styleSheet = sheet; }
    wxRichTextStyleSheet* GetStyleSheet() const { return m_styleSheet; }
    bool GetAlwaysUse() const { return m_alwaysUse; }
    void SetAlwaysUse(bool alwaysUse) { m_alwaysUse = alwaysUse; }

    wxTextCtrl* GetAddressCtrl() const { return m_addressCtrl; }
    wxComboBox* GetStyleCtrl() const { return m_styleCtrl; }
    wxButton* GetRemoveButton() const { return m_removeButton; }
    wxButton* GetOpenButton() const { return m_openButton; }

    void OnBrowse(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnUpdateRemove(wxUpdateUIEvent& event);
    void OnUpdateOpen(wxUpdateUIEvent& event);

    // Where the browse dialog starts for the field's text: no folder or file for a web address or an empty
    // text, else the text's folder and file name.
    static void GetBrowseStart(const wxString& text, wxString& folder, wxString& file);

private:
    wxBoxSizer* m_mainSizer = nullptr;
    wxTextCtrl* m_addressCtrl = nullptr;
    wxBoxSizer* m_styleRowSizer = nullptr;
    wxComboBox* m_styleCtrl = nullptr;
    wxBoxSizer* m_buttonRowSizer = nullptr;
    wxButton* m_removeButton = nullptr;
    wxButton* m_openButton = nullptr;
    bool m_alwaysUse = false;
    wxString m_url;
    wxRichTextStyleSheet* m_styleSheet = nullptr;
    wxString m_styleName = wxS("URL");
};
