/*
 * Shows the writer's books on a preferences page with a list, a preview of the description and
 * buttons to add, delete and edit, together with the dialog that edits one book. The button
 * handlers lead to AddBook, DeleteBook and EditBook, which change the books database, refill the
 * list box and save at once; there is no later step that applies or undoes the changes. Positions
 * in the list box serve as indexes into the database, so the box has to be refilled after every
 * change to the list. The dialog works on copies of the fields and writes to the book when it ends
 * with OK.
 */
#include "desktop/home/booksettings.h"
#include "foundation/files/paths.h"
#include "foundation/ui/listsearch.h"
#include "toolhost/windowhelpers.h"

#include "controls/uitheme.h"
#include "desktop/home/booksdb.h"
#include "toolhost/applicationservices.h"
#include "foundation/ui/writermessage.h"
#include "foundation/ui/labelfont.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
// The writer's change to the list is shown but not kept: said at once, not only in the log.
void BookSettingsTellListNotSaved()
{
    qmTellWriterError(wxString::Format(_("Sorry, could not save the list of books to %s."),
                                       qmBooksDB::GetBooksFilePath()));
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The page

wxIMPLEMENT_CLASS(qmBookSettings, wxScrolledWindow);

qmBookSettings::qmBookSettings(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               qmBooksDB* books)
    : m_books(books)
{
    // The window is made in a second step, after m_books is set. The controls need it as their
    // parent, so CreateControls has to follow.
    wxScrolledWindow::Create(parent, id, pos, size, style, wxT("panel"));
    CreateControls();
    GetSizer()->Fit(this);
    Bind(wxEVT_BUTTON, &qmBookSettings::OnAdd, this, ID_BOOKS_ADD);
    Bind(wxEVT_BUTTON, &qmBookSettings::OnDelete, this, ID_BOOKS_DELETE);
    Bind(wxEVT_BUTTON, &qmBookSettings::OnEdit, this, ID_BOOKS_EDIT);
    Bind(wxEVT_LISTBOX, &qmBookSettings::OnSelect, this, ID_BOOKS_LIST);
    // The preview is in this list too: with no book selected it is disabled along with Delete and
    // Edit.
    for (int id2 : {ID_BOOKS_DELETE, ID_BOOKS_EDIT, ID_BOOKS_DESCRIPTION})
        Bind(wxEVT_UPDATE_UI, &qmBookSettings::OnUpdateNeedsSelection, this, id2);
}

// Without a list of its own the page works on the running program's database. The first call may
// load the books file and show its warning.
qmBooksDB& qmBookSettings::Books() const
{
    return m_books ? *m_books : qmGetBooksDB();
}

void qmBookSettings::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND);
    column->Add(5, 5, 0);
    // Made just before the list box, because the label's mnemonic moves the focus to the control
    // created after it. The other labels follow the same order.
    column->Add(new wxStaticText(this, wxID_STATIC, _("Custom &books:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxEXPAND);
    // Must stay unsorted: entry n of the box stands for book n of the database, and wxLB_SORT
    // would make Delete and Edit act on the wrong book.
    m_listBox = new wxListBox(this, ID_BOOKS_LIST, wxDefaultPosition, wxSize(200, 120), 0, nullptr, wxLB_SINGLE);
    qmSetControlHelp(m_listBox, _("The list of custom books for the bookshelf."));
    KeepListBoxSelectionInSight(m_listBox);
    row->Add(m_listBox, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    // The ids must be those bound in the constructor; a new button needs a row here and a Bind
    // there.
    const struct
    {
        int id;
        wxString label;
        wxString help;
    } buttonRows[] = {
        {ID_BOOKS_ADD, _("&Add..."), _("Click to add a new book.")},
        {ID_BOOKS_DELETE, _("&Delete"), _("Click to delete the selected book.")},
        {ID_BOOKS_EDIT, _("&Edit..."), _("Click to edit the selected book.")},
    };
    for (const auto& b : buttonRows)
    {
        auto* button = new wxButton(this, b.id, b.label);
        qmSetControlHelp(button, b.help);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 5);
    }
    column->Add(5, 5, 0);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Description:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_preview = new wxHtmlWindow(this, ID_BOOKS_DESCRIPTION, wxDefaultPosition, wxSize(200, 100),
                                 GetThemedBorderStyle() | wxHW_SCROLLBAR_AUTO);
    qmSetControlHelp(m_preview, _("A preview of the selected book's description."));
    column->Add(m_preview, 1, wxEXPAND | wxALL, 5);
}

bool qmBookSettings::TransferDataToWindow()
{
    // The list box has no validator, so it is filled by hand before the base class handles the
    // other controls.
    RefillList();
    return wxScrolledWindow::TransferDataToWindow();
}

// Rebuilds the box from the database in the same order. The selection goes back to the first book,
// whichever was selected before.
void qmBookSettings::RefillList()
{
    m_listBox->Clear();
    const qmBooksDB& books = Books();
    for (size_t i = 0; i < books.GetCount(); ++i)
        m_listBox->Append(books.GetBook(i)->GetTitle());
    if (!m_listBox->IsEmpty())
        m_listBox->SetSelection(0);
    // SetSelection sends no list box event, so OnSelect does not run and the preview has to be
    // updated here. With an empty list this blanks it.
    ShowBookDescription(-1);
}

void qmBookSettings::ShowBookDescription(int index)
{
    // A negative index asks for the current selection. If nothing is selected the result is
    // wxNOT_FOUND, which is negative too, and the next test empties the preview.
    if (index < 0)
        index = m_listBox->GetSelection();
    if (index < 0)
    {
        m_preview->SetPage(wxEmptyString);
        return;
    }
    if (const qmBook* book = Books().GetBook(size_t(index)))
        m_preview->SetPage(book->GetDescription());
}

void qmBookSettings::AddBook()
{
    // The book belongs to this method until the list takes it, so each return before that point
    // has to delete it.
    auto* book = new qmBook;
    qmBookPropertiesDialog dialog(book, this, wxID_ANY, _("Book Properties"));
    if (dialog.ShowModal() != wxID_OK)
    {
        delete book;
        return;
    }
    qmBooksDB& books = Books();
    // Checked before CreateHelpBook, so a refused title leaves no generated files behind. The new
    // book is not in the list yet and cannot match itself.
    if (books.FindBookByTitle(book->GetTitle()))
    {
        wxMessageBox(_("Sorry, that title is already taken."), _("New Book"), wxOK | wxICON_INFORMATION, this);
        delete book;
        return;
    }
    // A help book that could not be generated was reported; the book is kept all the same.
    book->CreateHelpBook();
    // From here on the list owns the book. The pointer stays valid below because RefillList
    // rebuilds the box and not the database.
    books.AddBook(book);
    RefillList();
    // Saved before the bookshelf is tried, so the book is on file whatever comes of that; a
    // refusal changes the shown flag and needs the second save.
    if (!books.Save())
        BookSettingsTellListNotSaved();
    wxString problem;
    // An error needs all three: the file is there, adding it failed and a reason was given. A
    // missing bookshelf gives no reason and is passed over without a message.
    if (wxFileExists(book->GetBookFile()) && !book->AddToBookshelf(&problem) && !problem.empty())
    {
        // Refused now, it would be refused again at every start: it stays in the list, off the bookshelf.
        book->SetShowInBookshelf(false);
        if (!books.Save())
            BookSettingsTellListNotSaved();
        qmTellWriterError(wxString::Format(_("Sorry, the book \"%s\" could not be put on the bookshelf: %s.\n\n"
                                             "It is kept in the list of books, not shown on the bookshelf."),
                                           book->GetTitle(), problem));
    }
}

void qmBookSettings::DeleteBook()
{
    const int index = m_listBox->GetSelection();
    qmBooksDB& books = Books();
    // The button is normally disabled without a selection, but that state is updated with a delay,
    // so the index is tested here as well.
    qmBook* book = index < 0 ? nullptr : books.GetBook(size_t(index));
    if (!book)
        return;
    // The running help controller is not told about the deletion, which is why the question speaks
    // of a restart.
    if (wxMessageBox(wxString::Format(_("Really remove link to %s?\nThe book will be removed from the bookshelf when "
                                        "the application is restarted."),
                                      book->GetTitle()),
                     _("Delete a book entry"), wxYES_NO, this) != wxYES)
        return;
    // The generated files go first, as their path is known from the book alone. RemoveBook takes
    // out just the pointer, so the delete is needed, and it must come after it or the list would
    // hold a dead pointer.
    book->DeleteGeneratedFiles();
    books.RemoveBook(book);
    delete book;
    // Later books have moved up: after deleting entry 1 of three, the former entry 2 is entry 1.
    // The box must follow before an index from it is used again.
    RefillList();
    if (!books.Save())
        BookSettingsTellListNotSaved();
}

void qmBookSettings::EditBook()
{
    const int index = m_listBox->GetSelection();
    qmBooksDB& books = Books();
    qmBook* book = index < 0 ? nullptr : books.GetBook(size_t(index));
    if (!book)
        return;
    // The dialog gets the book that is in the list, not a copy. Cancel still leaves it unchanged,
    // because the dialog writes its fields back when it ends with OK.
    qmBookPropertiesDialog dialog(book, this, wxID_ANY, _("Book Properties"));
    if (dialog.ShowModal() == wxID_OK)
    {
        // The old files are removed while m_bookFile still points to them; CreateHelpBook then
        // sets it anew from the location, which the dialog has already changed. The other way
        // round the new files would be deleted.
        book->DeleteGeneratedFiles();
        book->CreateHelpBook();
        if (!books.Save())
            BookSettingsTellListNotSaved();
    }
    // Runs after Cancel too, so the selection returns to the first book in both cases.
    RefillList();
}

void qmBookSettings::OnAdd(wxCommandEvent& /*event*/)
{
    AddBook();
}

void qmBookSettings::OnDelete(wxCommandEvent& /*event*/)
{
    DeleteBook();
}

void qmBookSettings::OnEdit(wxCommandEvent& /*event*/)
{
    EditBook();
}

void qmBookSettings::OnSelect(wxCommandEvent& /*event*/)
{
    ShowBookDescription(-1);
}

// wxWidgets sends this event again and again while the program is idle, so the controls follow the
// selection without any code that switches them on or off.
void qmBookSettings::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(m_listBox->GetSelection() != wxNOT_FOUND);
}

wxWindow* qmMakeBookSettingsPage(wxWindow* parent, wxWindowID id)
{
    // The parent window owns the page and destroys it; the caller must not delete it.
    return new qmBookSettings(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL);
}

// ---------------------------------------------------------------------------------------------------
// The dialog

wxIMPLEMENT_CLASS(qmBookPropertiesDialog, wxDialog);

// Cancel needs no entry: CreateControls makes it the escape button, and wxDialog ends the dialog
// for that one itself.
wxBEGIN_EVENT_TABLE(qmBookPropertiesDialog, wxDialog)
    EVT_BUTTON(qmBookPropertiesDialog::ID_BOOK_OK, qmBookPropertiesDialog::OnOK)
    EVT_BUTTON(qmBookPropertiesDialog::ID_BOOK_BROWSE, qmBookPropertiesDialog::OnBrowse)
    EVT_BUTTON(qmBookPropertiesDialog::ID_BOOK_HELP, qmBookPropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

qmBookPropertiesDialog::qmBookPropertiesDialog(qmBook* book, wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : m_book(book)
{
    // Set before Create, as the context help style has an effect only when the window is made.
    // Blocking events keeps the dialog's command events from reaching the parent page.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, caption, pos, size, style, wxT("dialog"));
    CreateControls();
    GetSizer()->Fit(this);
    Centre(wxBOTH);
}

void qmBookPropertiesDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);
    auto* heading = new wxStaticText(this, wxID_STATIC, _("Book Properties"));
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    qmSetLabelFont(heading, wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_BOLD));
    column->Add(heading, 0, wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Title:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_titleCtrl = new wxTextCtrl(this, ID_BOOK_TITLE, wxEmptyString);
    qmSetControlHelp(m_titleCtrl, _("Give the book a helpful title."));
    column->Add(m_titleCtrl, 0, wxEXPAND | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Location:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(locationRow, 0, wxEXPAND);
    m_locationCtrl = new wxTextCtrl(this, ID_BOOK_LOCATION, wxEmptyString);
    qmSetControlHelp(m_locationCtrl, _("The location of the book."));
    locationRow->Add(m_locationCtrl, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* browse = new wxButton(this, ID_BOOK_BROWSE, _("&Browse..."));
    qmSetControlHelp(browse, _("Click to browse for an application."));
    locationRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Description:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_descriptionCtrl = new qmMultiLineTextCtrl(this, ID_BOOK_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(400, 80),
                                       wxTE_MULTILINE | wxTE_RICH);
    qmSetControlHelp(m_descriptionCtrl, _("A description, optionally with HTML tags."));
    column->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 5);

    auto* showRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(showRow, 0, wxEXPAND);
    m_showCtrl = new wxCheckBox(this, ID_BOOK_SHOW, _("Show in bookshelf"));
    // Just a starting state: TransferDataToWindow sets the box from the book. A new qmBook is
    // shown by default, so the box comes up checked for it.
    m_showCtrl->SetValue(false);
    qmSetControlHelp(m_showCtrl, _("Check to show the book in the bookshelf."));
    showRow->Add(m_showCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttonRow, 0, wxEXPAND);
    // The spacer takes all the spare width and so pushes the three buttons to the right.
    buttonRow->Add(5, 5, 1, wxALL, 5);
    auto* ok = new wxButton(this, ID_BOOK_OK, _("OK"));
    ok->SetDefault();
    qmSetControlHelp(ok, _("Click to confirm your changes."));
    buttonRow->Add(ok, 0, wxALL, 5);
    auto* cancel = new wxButton(this, ID_BOOK_CANCEL, _("Cancel"));
    qmSetControlHelp(cancel, _("Click to cancel your changes."));
    buttonRow->Add(cancel, 0, wxALL, 5);
    auto* help = new wxButton(this, ID_BOOK_HELP, _("&Help"));
    qmSetControlHelp(help, _("Click to get more help on this dialog."));
    buttonRow->Add(help, 0, wxALL, 5);
    // The buttons have ids of their own; these make them the dialog's OK and Cancel.
    SetAffirmativeId(ID_BOOK_OK);
    SetEscapeId(ID_BOOK_CANCEL);

    // Each validator copies between its control and a member of the dialog, in both directions. It
    // keeps the member's address, so the members must live as long as the controls.
    m_titleCtrl->SetValidator(wxGenericValidator(&m_title));
    m_locationCtrl->SetValidator(wxGenericValidator(&m_location));
    m_descriptionCtrl->SetValidator(wxGenericValidator(&m_description));
    m_showCtrl->SetValidator(wxGenericValidator(&m_show));
}

bool qmBookPropertiesDialog::TransferDataToWindow()
{
    if (m_book)
    {
        // The members are filled before the base class runs, since its validators copy from them
        // into the controls. In the other order the dialog would show empty fields.
        m_title = m_book->GetTitle();
        m_location = m_book->GetLocation();
        m_description = m_book->GetDescription();
        m_show = m_book->GetShowInBookshelf();
    }
    return wxDialog::TransferDataToWindow();
}

bool qmBookPropertiesDialog::TransferDataFromWindow()
{
    // Two steps: the validators bring the controls' values into the members, then the members go
    // to the book. If the first step fails the book stays untouched.
    if (!wxDialog::TransferDataFromWindow())
        return false;
    if (m_book)
    {
        m_book->SetTitle(m_title);
        m_book->SetLocation(m_location);
        m_book->SetDescription(m_description);
        m_book->SetShowInBookshelf(m_show);
    }
    return true;
}

void qmBookPropertiesDialog::OnOK(wxCommandEvent& event)
{
    // Into the validators' copies only: the book takes the fields when the dialog ends with OK, so a
    // refused OK followed by Cancel leaves it as it was.
    if (!wxDialog::TransferDataFromWindow())
        return;
    wxString missing;
    // The first empty field is the one named, so with all three empty the writer is asked for the
    // title. A field with just spaces counts as filled.
    if (m_titleCtrl->GetValue().empty())
        missing = _("Please enter a title.");
    else if (m_locationCtrl->GetValue().empty())
        missing = _("Please enter a location.");
    else if (m_descriptionCtrl->GetValue().empty())
        missing = _("Please enter a description.");
    if (!missing.empty())
    {
        wxMessageBox(missing, _("Book Properties"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The standard OK would end the dialog with the button's own id; callers look for wxID_OK.
    event.Skip(false);
    // This call goes to the dialog's own override and writes to the book, unlike the base class
    // call at the top. Nothing after it can refuse the OK any more.
    if (Validate() && TransferDataFromWindow())
    {
        SetReturnCode(wxID_OK);
        EndDialog(wxID_OK);
    }
}

void qmBookPropertiesDialog::OnBrowse(wxCommandEvent& /*event*/)
{
    // What is typed in the field is split into folder and name, so that browsing starts from
    // there. Leaving the chooser with Cancel keeps the field as it is.
    const wxFileName current(m_locationCtrl->GetValue());
    wxFileDialog dialog(this, _("Choose an HTB file or other document name"), qmChooserStartFolder(current.GetPath()),
                        current.GetFullName(), _("Book files (*.htb)|*.htb|All files (*.*)|*.*"), wxFD_OPEN,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        m_locationCtrl->SetValue(dialog.GetPath());
}

void qmBookPropertiesDialog::OnHelp(wxCommandEvent& /*event*/)
{
    // Without application services the button does nothing.
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(1048, this);
}
