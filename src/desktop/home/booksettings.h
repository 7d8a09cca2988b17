// The "Books" page of the preferences, where the writer adds, edits and removes the books of the
// bookshelf, and the dialog that edits one book. Every accepted change is saved to the books file at once;
// the bookshelf shows a new book at once, a deleted or changed one only from the next start.
#pragma once

#include <wx/dialog.h>
#include <wx/scrolwin.h>

class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wxHtmlWindow;
class qmBook;
class qmBooksDB;

class qmBookSettings : public wxScrolledWindow
{
public:
    enum
    {
        ID_BOOKS_PAGE = 2180,
        ID_BOOKS_LIST = 2181,
        ID_BOOKS_ADD = 2182,
        ID_BOOKS_DELETE = 2183,
        ID_BOOKS_EDIT = 2184,
        ID_BOOKS_DESCRIPTION = 2185
    };

    // The page edits the program's books (qmGetBooksDB) unless given another list.
    qmBookSettings(wxWindow* parent, wxWindowID id = ID_BOOKS_PAGE, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL,
                   qmBooksDB* books = nullptr);

    bool TransferDataToWindow() override;
    void RefillList();
    // The description of the book at index (-1: the selected one; nothing selected empties the preview).
    void ShowBookDescription(int index = -1);

    void AddBook();
    void DeleteBook();
    void EditBook();

    wxListBox* GetListBox() const { return m_listBox; }
    wxHtmlWindow* GetPreview() const { return m_preview; }

private:
    void CreateControls();
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnSelect(wxCommandEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    qmBooksDB& Books() const;

    wxListBox* m_listBox = nullptr;
    wxHtmlWindow* m_preview = nullptr;
    qmBooksDB* m_books = nullptr;
    wxString m_previewText;

    wxDECLARE_CLASS(qmBookSettings);
};

class qmBookPropertiesDialog : public wxDialog
{
public:
    enum
    {
        ID_BOOK_TITLE = 4501,
        ID_BOOK_LOCATION = 4502,
        ID_BOOK_BROWSE = 4503,
        ID_BOOK_DESCRIPTION = 4504,
        ID_BOOK_SHOW = 4507,
        ID_BOOK_OK = 5100,
        ID_BOOK_CANCEL = 5101,
        ID_BOOK_HELP = 5009
    };

    // Edits the book's fields; they change only when the dialog ends with OK.
    qmBookPropertiesDialog(qmBook* book, wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxString& caption = _("Book Properties"), const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    void OnOK(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    void CreateControls();

    wxTextCtrl* m_titleCtrl = nullptr;
    wxTextCtrl* m_locationCtrl = nullptr;
    wxTextCtrl* m_descriptionCtrl = nullptr;
    wxCheckBox* m_showCtrl = nullptr;
    qmBook* m_book;
    // The validators' copies of the book's fields.
    wxString m_title;
    wxString m_location;
    wxString m_description;
    bool m_show = true;

    wxDECLARE_CLASS(qmBookPropertiesDialog);
    wxDECLARE_EVENT_TABLE();
};

// The maker of the page for the preferences dialog.
wxWindow* qmMakeBookSettingsPage(wxWindow* parent, wxWindowID id);
