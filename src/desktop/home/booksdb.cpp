/*
 * Keeps the list of the writer's books, stores it in a binary record file and turns it into help
 * books and bookshelf HTML. A location that is not an ".htb" gets a folder of generated files, and
 * the book file then names the project in that folder. Loading runs from Load through both
 * ReadBooks to the record readers near the top; saving runs from Save through SaveBooks to
 * WriteBooks, which has to write what those readers expect. Load and Save share m_damagedPath, so
 * that an unreadable file is set aside before a save writes a new one.
 */
#include "desktop/home/booksdb.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/helpcompiler.h"

#include "foundation/files/datastreams.h"
#include "foundation/files/safesave.h"
#include "foundation/text/textescapes.h"
#include "foundation/ui/shellopen.h"
#include "toolhost/applicationservices.h"
#include "toolhost/userfolders.h"
#include "values/binarystream.h"
#include "foundation/files/fileops.h"
#include "foundation/ui/writermessage.h"

#include <wx/artprov.h>
#include <wx/datstrm.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/iconloc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/variant.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

#include <wx/listimpl.cpp>
// The macro needs wx/listimpl.cpp included before it and the full qmBook type. The list holds bare
// pointers and does not delete them by itself; Clear does that.
WX_DEFINE_LIST(qmBookList);

namespace
{
// ReadBooks compares a file's tag with this text to choose how strings are decoded. Changing it
// would make files already written with it be read as not UTF-8.
const char* const kBooksFileTag = "quillbooks-utf8";
// Written after the tag. ReadBooks has to read the number to get past it, but makes no choice by
// its value.
const double kBooksFileVersion = 2.43;
// The smallest record set: an "END" record with a 32-bit value.
const wxFileOffset kBooksSmallestRecordSet = 4 + 3 + 4 + 4;

void BooksCreationProblem(const wxString& path)
{
    wxMessageBox(wxString::Format(_("Sorry, could not open %s"), path), _("Book Creation Problem"),
                 wxOK | wxICON_EXCLAMATION);
}

// For text inside an attribute value or a page title: the quote is escaped too.
wxString BooksAttributeText(const wxString& text)
{
    // The general escaping comes first. If the quote were replaced before it, the "&" of the new
    // entity would go through the escaping as well.
    wxString escaped = EscapedXmlText(text);
    escaped.Replace(wxT("\""), wxT("&quot;"));
    return escaped;
}

// Writes text as UTF-8 without a byte-order mark and with the line ends as they are.
bool BooksWriteGeneratedFile(const wxString& path, const wxString& text)
{
    if (wxSaveTextFileSafely(path, text, wxT("UTF-8"), 0, false))
        return true;
    // The failure is reported here, so callers just pass the false on and must not show a second
    // message.
    BooksCreationProblem(path);
    return false;
}

// A contents tree with a single entry, "Contents", that leads to the book's one page. The bare
// file name is enough because CreateHelpBook puts the page in the same folder.
wxString BooksContentsText(const wxString& pageName)
{
    return wxString(wxT("<meta name=\"GENERATOR\" content=\"Quillmere\">\n<!-- Sitemap 1.0 -->\n</HEAD><BODY>\n"
                        "<OBJECT type=\"text/site properties\">\n <param name=\"ImageType\" value=\"Folder\">\n"
                        "</OBJECT>\n<UL>\n")) +
           wxT("    <LI><OBJECT type=\"text/sitemap\">\n") + wxT("        <param name=\"Name\" value=\"Contents\">\n") +
           wxT("        <param name=\"Local\" value=\"") + pageName + wxT("\">\n") + wxT("        </OBJECT>\n") +
           wxT("</UL>\n</BODY></HTML>\n");
}

// The project names the other files by bare name, so these names must match what CreateHelpBook
// writes: for the name "notes" they are "notes.hhc" and "notes.htm".
wxString BooksProjectText(const wxString& name, const wxString& pageName, const wxString& title)
{
    // The title stays unescaped, but a line break in it would end the line and start a bogus option.
    wxString oneLine = title;
    oneLine.Replace(wxT("\r"), wxT(" "));
    oneLine.Replace(wxT("\n"), wxT(" "));
    return wxString(wxT("[OPTIONS]\nCompatibility=1.1\nFull-text search=Yes\n")) + wxT("Contents file=") + name +
           wxT(".hhc\n") + wxT("Default topic=") + pageName + wxT("\n") + wxT("Charset=UTF-8\n") + wxT("Title=") +
           oneLine + wxT("\n\n") + wxT("[FILES]\n") + pageName + wxT("\n");
}

// The document type's icon, at most 32 x 32, else the art provider's normal-file picture at 32 x 32.
wxBitmap BooksDocumentPicture(const wxString& location)
{
    const wxString extension = wxFileName(location).GetExt();
    if (!extension.empty() && wxTheMimeTypesManager)
    {
        // The MIME manager hands over a new object that the caller must delete, or null for an
        // extension it does not know; the pointer takes care of both.
        std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
        wxIconLocation where;
        if (type && type->GetIcon(&where) && where.IsOk())
        {
            // An icon that cannot be loaded is no error for the writer: its log messages are
            // dropped and the standard picture is used instead.
            wxLogNull quiet;
            wxIcon icon(where);
            if (icon.IsOk())
            {
                // An icon theme may give its large scalable picture, which would fill the page: the
                // page shows the icon at the size of the standard picture.
                wxImage image = wxBitmap(icon).ConvertToImage();
                // Both sides shrink by the longer one, which keeps the proportions: 256 x 128
                // becomes 32 x 16. For a very thin picture the whole-number division can give 0,
                // as in 400 x 8 (8 * 32 / 400), and the lower limit of 1 keeps the size valid for
                // Rescale.
                const int side = std::max(image.GetWidth(), image.GetHeight());
                if (side > 32)
                    image.Rescale(std::max(1, image.GetWidth() * 32 / side), std::max(1, image.GetHeight() * 32 / side),
                                  wxIMAGE_QUALITY_HIGH);
                return wxBitmap(image);
            }
        }
    }
    return wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_CMN_DIALOG, wxSize(32, 32));
}

// Reads the first record set, up to its end record. Records with another name or type are passed
// over, and without a "book-count" the count stays 0, which gives an empty list rather than an
// error.
bool BooksReadCount(wxDataInputStream& data, bool utf8, long& count)
{
    wxVariant record;
    // The loop also stops on bad data, so the status tells a proper end from damage. It starts as
    // damaged: success needs the reader to report the end record.
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    count = 0;
    while (wxReadVariantBinary(record, data, utf8, &status))
        if (record.GetName() == wxT("book-count") && record.GetType() == wxT("long"))
            count = record.GetLong();
    return status == wxNAMEDVALUE_END;
}

// Fills the book from one record set. Records are recognised by name and type, so their order does
// not matter and unknown ones are skipped. A missing record leaves the field as the new book had
// it; without "book-show-in-bookshelf" the book is shown.
bool BooksReadBook(wxDataInputStream& data, bool utf8, qmBook& book)
{
    wxVariant record;
    wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
    while (wxReadVariantBinary(record, data, utf8, &status))
    {
        const wxString name = record.GetName();
        const bool isString = record.GetType() == wxT("string");
        if (name == wxT("book-title") && isString)
            book.SetTitle(record.GetString());
        else if (name == wxT("book-description") && isString)
            book.SetDescription(record.GetString());
        else if (name == wxT("book-location") && isString)
            book.SetBookFile(record.GetString());
        else if (name == wxT("book-document-location") && isString)
            book.SetLocation(record.GetString());
        else if (name == wxT("book-show-in-bookshelf") && record.GetType() == wxT("bool"))
            book.SetShowInBookshelf(record.GetBool());
    }
    return status == wxNAMEDVALUE_END;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// A book

bool qmBook::CreateHelpBook()
{
    const wxFileName location(m_location);
    if (location.GetExt().Lower() == wxT("htb"))
    {
        // A help book is used where it lies: nothing is generated, and the book file equals the
        // location. DeleteGeneratedFiles relies on this equality.
        m_bookFile = m_location;
        return true;
    }
    // The books live in the program's own folder; a folder that cannot be made is named, never
    // replaced by one elsewhere.
    const wxString booksFolder = GetUserDataDir() + wxT("/Books");
    if (!wxDirExists(booksFolder) && !wxFileName::Mkdir(booksFolder, 0777, wxPATH_MKDIR_FULL))
    {
        BooksCreationProblem(booksFolder);
        return false;
    }

    const wxString name = location.GetName();
    const wxString basePath = booksFolder + wxT("/") + name;
    wxString folder = basePath;
    // Looks for a name that neither a folder nor a file has taken: with "notes" and "notes1"
    // there, the new folder is "notes2". The files inside are still called "notes", since
    // filesBase is built from the plain name.
    for (int number = 1; wxDirExists(folder) || wxFileExists(folder); ++number)
        folder = wxString::Format(wxT("%s%d"), basePath, number);
    if (!wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
    {
        BooksCreationProblem(folder);
        return false;
    }
    const wxString filesBase = folder + wxT("/") + name;
    const wxString pageName = name + wxT(".htm");
    // Set before the files are written, so that after a failure halfway DeleteGeneratedFiles can
    // still find and remove those already made.
    m_bookFile = filesBase + wxT(".hhp");
    if (!BooksWriteGeneratedFile(filesBase + wxT(".hhc"), BooksContentsText(pageName)))
        return false;
    if (!BooksWriteGeneratedFile(m_bookFile, BooksProjectText(name, pageName, m_title)))
        return false;
    // The picture has to be saved before the page is made: MakeBookPageHtml looks for the ".png"
    // on disk and leaves the image out when it is not there.
    const wxBitmap picture = BooksDocumentPicture(m_location);
    if (picture.IsOk())
    {
        // The picture is optional. If it cannot be saved, nothing is said and the result of
        // CreateHelpBook does not change.
        wxLogNull quiet;
        picture.ConvertToImage().SaveFile(filesBase + wxT(".png"), wxBITMAP_TYPE_PNG);
    }
    return BooksWriteGeneratedFile(filesBase + wxT(".htm"), MakeBookPageHtml(wxT("UTF-8"), filesBase));
}

bool qmBook::DeleteGeneratedFiles()
{
    // Nothing was generated for a book that is its own book file, or for one that has no book file
    // yet.
    if (m_bookFile == m_location || m_bookFile.empty())
        return true;
    // Only a generated project goes. An edit has already changed the location when it comes here, so a
    // help book the writer chose differs from it too, and the files beside it are the writer's own.
    const wxFileName file(m_bookFile);
    if (file.GetExt() != wxT("hhp"))
        return true;
    // The generated files differ just in their extension, so the project's path without it leads
    // to the others: ".../notes2/notes.hhp" gives ".../notes2/notes".
    const wxString base = file.GetPathWithSep() + file.GetName();
    for (const wxChar* extension : {wxT(".hhp"), wxT(".hhc"), wxT(".htm")})
        if (wxFileExists(base + extension))
            wxRemoveFile(base + extension);
    // Only an empty folder goes: a picture left in it keeps it, and the next book takes a new folder.
    if (wxDirExists(file.GetPath()))
    {
        // Rmdir fails on a folder that still holds something; that is expected here, so its log
        // message is suppressed.
        wxLogNull quiet;
        wxFileName::Rmdir(file.GetPath());
    }
    return true;
}

// The two failures found here, no file and no controller, leave *problem as it was. A caller can
// thus tell them from a refused book, which comes with a reason.
bool qmBook::AddToBookshelf(wxString* problem)
{
    if (m_bookFile.empty() || !wxFileExists(m_bookFile))
        return false;
    qmApplicationServices* app = qmFindApplicationServices();
    wxHtmlHelpController* controller = app ? app->GetBookshelfHelpController() : nullptr;
    return controller && qmAddHelpBook(*controller, wxFileName(m_bookFile), false, problem);
}

wxString qmBook::MakeBookPageHtml(const wxString& charset, const wxString& basePath) const
{
    const wxString heading = EscapedXmlText(m_title);
    // The text is escaped before the breaks go in, or the break tags would be escaped too. Blank
    // lines are replaced before single line ends, so "a", an empty line and "b" give one paragraph
    // break and not two line breaks.
    wxString description = EscapedXmlText(m_description);
    description.Replace(wxT("\r\n\r\n"), wxT("<P>"));
    description.Replace(wxT("\n\n"), wxT("<P>"));
    description.Replace(wxT("\n"), wxT("<BR>\n"));
    // The location goes into attributes and the link text escaped, so a quote or "<" in a path cannot
    // end the attribute or start a tag.
    const wxString address = wxT("launch://") + BooksAttributeText(m_location);

    // The charset named here must be the one the page is saved in: CreateHelpBook passes UTF-8,
    // and BooksWriteGeneratedFile writes UTF-8.
    wxString page = wxT("<HTML><HEAD>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset +
                    wxT("\">\n");
    page += wxT("<TITLE>") + BooksAttributeText(m_title) + wxT("</TITLE></HEAD>\n<BODY LEFTMARGIN=10 RIGHTMARGIN=10>\n");
    if (!heading.empty())
        page += wxT("<H3>") + heading + wxT("</H3>\n");
    page += wxT("<table><tr><td valign=center>");
    const wxString picture = basePath + wxT(".png");
    if (wxFileExists(picture))
        page += wxT("<a href=\"") + address + wxT("\"><img border=0 src=\"") +
                BooksAttributeText(wxFilenameToFileURL(picture)) + wxT("\"></a>");
    page += wxT("</td><td><a href=\"") + address + wxT("\">") + EscapedXmlText(m_location) + wxT("</a>\n") +
            wxT("</td></tr></table><p>");
    page += description + wxT("</BODY></HTML>\n");
    return page;
}

bool qmBook::OpenLocation() const
{
    if (m_location.empty())
        return false;
    // Opened with its program; the process's current folder is left alone.
    wxOpenFileWithAssociatedApp(m_location, wxEmptyString);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The list

qmBook* qmBooksDB::GetBook(size_t index) const
{
    // Null for an index past the end, so callers may pass a stale one. Item walks the linked list
    // from its start, which takes longer the higher the index.
    if (index >= m_books.GetCount())
        return nullptr;
    return m_books.Item(index)->GetData();
}

qmBook* qmBooksDB::FindBookByTitle(const wxString& title) const
{
    for (qmBook* book : m_books)
        if (book->GetTitle() == title)
            return book;
    return nullptr;
}

// Deletes the books before dropping the list's pointers to them. A qmBook pointer taken from
// GetBook or FindBookByTitle earlier must not be used afterwards.
void qmBooksDB::Clear()
{
    for (qmBook* book : m_books)
        delete book;
    m_books.Clear();
}

wxString qmBooksDB::GetBooksFilePath()
{
    return GetUserDataDir() + wxT("/quillbooks.db");
}

bool qmBooksDB::Load()
{
    const wxString path = GetBooksFilePath();
    // A missing file, as before the first save, gives false without a message. A file that exists
    // but cannot be opened takes the same way as a damaged one.
    if (!wxFileExists(path))
        return false;
    if (ReadBooks(path))
        return true;
    qmTellWriterWarning(wxString::Format(_("The list of your books in %s is damaged; the file was left as it is."), path) +
                        wxT("\n\n") + _("The file is not written over: it is kept beside the new one with \".damaged\" added to its name."));
    // Remembered for Save, which has the file set aside before it writes the new list.
    m_damagedPath = path;
    return false;
}

bool qmBooksDB::Save()
{
    const wxString path = GetBooksFilePath();
    // Comes before any writing: if the damaged file cannot be kept, the save is given up and the
    // file stays in its place.
    if (!qmKeepDamagedFileBeforeSave(m_damagedPath, path))
        return false;
    return SaveBooks(path);
}

bool qmBooksDB::ReadBooks(const wxString& path)
{
    Clear();
    if (!wxFileExists(path))
        return false;
    wxFFileInputStream input(path, wxT("rb"));
    if (!input.IsOk())
        return false;
    return ReadBooks(input);
}

// The layout is the tag string, the version number, a record set with the count, then one record
// set for each book, each set closed by an end record. There are no lengths to skip by, so the
// first set that cannot be read ends the whole reading.
bool qmBooksDB::ReadBooks(wxInputStream& input)
{
    Clear();
    wxDataInputStream data(input);
    wxString tag;
    double version = 0;
    if (!wxReadDataStreamStringChecked(data, true, tag) || !wxReadExtendedReal(data, version))
        return false;
    // Another tag is not refused; its strings are read with the UTF-8 flag off.
    const bool utf8 = tag == wxString::FromAscii(kBooksFileTag);
    long count = 0;
    if (!BooksReadCount(data, utf8, count))
        return false;
    // Every book needs at least its end record: a count beyond what the input can hold is damage, not
    // a request to make that many books.
    const wxFileOffset length = input.GetLength();
    // The smallest set takes 15 bytes, so with 150 bytes left a count of 10 passes and 11 is
    // refused. A stream that does not know its length skips this test, and damage then shows when
    // a book cannot be read.
    if (count > 0 && length != wxInvalidOffset && count > (length - input.TellI()) / kBooksSmallestRecordSet)
        return false;
    for (long i = 0; i < count; ++i)
    {
        auto* book = new qmBook;
        if (!BooksReadBook(data, utf8, *book))
        {
            // This book is not in the list yet, so Clear would miss it; Clear then deletes those
            // read before it.
            delete book;
            Clear();
            return false;
        }
        m_books.Append(book);
    }
    return true;
}

bool qmBooksDB::WriteBooks(wxDataOutputStream& stream) const
{
    stream.WriteString(wxString::FromAscii(kBooksFileTag));
    wxWriteExtendedReal(stream, kBooksFileVersion);
    // The count has to equal the number of sets that follow, as the reader takes exactly that
    // many. After a first failure ok stays false and the remaining writes are skipped.
    bool ok = wxWriteLongBinary(long(m_books.GetCount()), wxT("book-count"), stream) && wxWriteVariantBinaryEnd(stream);
    for (const qmBook* book : m_books)
        ok = ok && wxWriteStringBinary(book->GetTitle(), wxT("book-title"), stream) &&
             wxWriteStringBinary(book->GetDescription(), wxT("book-description"), stream) &&
             wxWriteStringBinary(book->GetBookFile(), wxT("book-location"), stream) &&
             wxWriteStringBinary(book->GetLocation(), wxT("book-document-location"), stream) &&
             wxWriteBoolBinary(book->GetShowInBookshelf(), wxT("book-show-in-bookshelf"), stream) &&
             wxWriteVariantBinaryEnd(stream);
    // WriteString and wxWriteExtendedReal above are not checked one by one; an error in them shows
    // in the state of the stream.
    return ok && stream.IsOk();
}

bool qmBooksDB::SaveBooks(const wxString& path) const
{
    const wxString temp = wxMakeSaveTemporaryFile(path);
    if (temp.empty())
        return false;
    bool written = false;
    {
        wxFile file(temp, wxFile::write);
        if (file.IsOpened())
        {
            // This stream uses the wxFile without owning it, so closing the stream leaves the file
            // open for the flush and fsync that follow.
            wxFileOutputStream output(file);
            wxDataOutputStream data(output);
            // The data must have reached the disk before the temporary file replaces the old one;
            // otherwise a crash just after the swap could leave a list with missing content.
            written = WriteBooks(data) && output.Close() && file.Flush() && fsync(file.fd()) == 0;
            // Close stands first so that it runs even when writing failed; its own failure also
            // counts as a failed save.
            written = file.Close() && written;
        }
    }
    if (!written)
    {
        wxDiscardSaveTemporaryFile(temp);
        return false;
    }
    return wxReplaceFileSafely(temp, path, path + wxT(".bak"), true);
}

bool qmBooksDB::AddBooksToHelpController(wxHtmlHelpController& controller)
{
    wxArrayString refused;
    for (qmBook* book : m_books)
    {
        if (!book->GetShowInBookshelf())
            continue;
        const wxString extension = wxFileName(book->GetBookFile()).GetExt().Lower();
        if (extension != wxT("htb") && extension != wxT("hhp"))
            continue;
        // A new, empty reason for each book: one left over from an earlier book would make a later
        // failure without a reason look like a refusal.
        wxString problem;
        // A book on a drive not there now is tried again at the next start; a damaged one is not.
        if (!qmAddHelpBook(controller, wxFileName(book->GetBookFile()), false, &problem) && !problem.empty() &&
            wxFileExists(book->GetBookFile()))
        {
            book->SetShowInBookshelf(false);
            refused.Add(wxString::Format(_("Sorry, the book \"%s\" (%s) could not be put on the bookshelf: %s."),
                                         book->GetTitle(), book->GetBookFile(), problem));
        }
    }
    // Saving and telling wait until the loop is done, so several refused books cost one save and
    // one message. A failed save adds its line to that same message.
    if (!refused.empty())
    {
        if (!Save())
            refused.Add(wxString::Format(_("Sorry, could not save the list of books to %s."), GetBooksFilePath()));
        refused.Add(_("It is no longer shown on the bookshelf; Preferences > Books can show it again."));
        // The null escape character makes wxJoin leave line breaks inside the texts as they are.
        qmTellWriterWarning(wxJoin(refused, '\n', '\0'));
    }
    return true;
}

wxString qmBooksDB::GetBookshelfTableHtml() const
{
    wxString html = wxT("<font size=-1><table>\n");
    // Counts the books in the open row, 0 or 1 between passes. Three shown books give a full row
    // and a second row with one book.
    int inRow = 0;
    for (const qmBook* book : m_books)
    {
        if (!book->GetShowInBookshelf())
            continue;
        if (inRow == 0)
            html += wxT("<---- ROW ----->\n<tr>\n");
        // Each book takes two cells, an empty one and its text. The link's address is the title,
        // not a path, so whoever follows it has to find the book by title.
        html += wxT("<td width=54 valign=center align=center>\n</td><td width=") + wxString::Format(wxT("%d"), 150) +
                wxT(" align=left valign=center>\n<a href=\"") + BooksAttributeText(book->GetTitle()) + wxT("\">") +
                EscapedXmlText(book->GetTitle()) + wxT("</a>. ") + book->GetDescription() +
                wxT("\n</td>\n");
        if (++inRow == 2)
        {
            html += wxT("</tr>\n");
            inRow = 0;
        }
    }
    // A book left alone in the last row gets two empty cells in place of the missing book, and its
    // row is closed here.
    if (inRow == 1)
        html += wxT("<td></td><td></td>\n</tr>\n");
    html += wxT("</table></font>\n");
    return html;
}

qmBooksDB& qmGetBooksDB()
{
    static qmBooksDB books;
    static bool loaded = false;
    if (!loaded)
    {
        // Set before Load, so that a call arriving while Load is still busy gets the list instead
        // of loading again. A failed load is not repeated either.
        loaded = true;
        books.Load();
    }
    return books;
}
