/*
 * Keeps a journal or notebook as a header file plus a data folder of page files, and handles
 * creating, opening, saving and autosaving it. The folder is derived from the header's path each
 * time, so the document's file name decides where its pages are looked for. Opening reads the
 * header alone: fields, style sheet and properties. Saving asks its questions first, then writes
 * the modified pages in one batch, then the header, and clears the modified state only after the
 * header is written. A damaged header is remembered, so that the first save over it asks. The
 * document owns its entries, kept sorted by name, and its style sheet.
 */
#include "books/bookdocument.h"

#include "foundation/files/streamcopy.h"
#include "foundation/files/safedatafile.h"

#include "books/bookentry.h"
#include "books/bookrecords.h"
#include "books/bookview.h"
#include "dialogs/filesaveproblemdialog.h"
#include "foundation/files/autosave.h"
#include "foundation/files/datastreams.h"
#include "foundation/files/filebatch.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fsutil.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "foundation/kindcast.h"
#include "foundation/ui/documentsaveas.h"
#include "foundation/text/fontcolour.h"
#include "richtext/defaultstylesheet.h"
#include "richtext/stylerecords.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "values/binarystream.h"

#include <wx/config.h>
#include <wx/datstrm.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>


wxIMPLEMENT_DYNAMIC_CLASS(qmBookDocument, wxDocument);

namespace
{
const char* const BookHeaderTag = "qmjournal-utf8";
// Still accepted when reading, where it turns off the UTF-8 reading of strings; WriteHeader puts
// the other tag, so a saved book no longer carries this one.
const char* const BookHeaderLegacyTag = "qmjournal";
const double BookHeaderVersion = 2.43;
// One value for the whole program, shared by all book documents. It also chooses the folder in
// which MakeUniqueJournalFileName places the next book.
wxString& BookLastFile()
{
    static wxString lastFile;
    return lastFile;
}

wxWindow* BookDocumentDialogParent()
{
    return qmMainFrameWindow(GetMainFrame());
}

void BookDocumentAddToFavourites(const wxString& path)
{
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        frame->AddToFavourites(path);
}

// This and BookNameBeforeEntry must use the same comparison: AddEntry orders the list with one and
// FindEntry searches it with the other.
bool BookEntryNameLess(const qmBookEntry* entry, const wxString& name)
{
    return qmCompareBookEntryNames(entry->GetName(), name) < 0;
}

bool BookNameBeforeEntry(const wxString& name, const qmBookEntry* entry)
{
    return qmCompareBookEntryNames(name, entry->GetName()) < 0;
}

// Fills the document's fields from one header record; false for a record that spoils the block.
bool BookApplyHeaderRecord(qmBookDocument& document, const wxVariant& record, long& propertyCount)
{
    const wxString name = record.GetName();
    // A record of another type counts as empty text here, so a field with the wrong type is
    // blanked and does not stop the reading.
    const wxString text = record.GetType() == wxT("string") ? record.GetString() : wxString();
    if (name == wxT("name"))
        document.SetBookName(text);
    else if (name == wxT("description"))
        document.SetDescription(text);
    else if (name == wxT("copyright"))
        document.SetCopyright(text);
    else if (name == wxT("author"))
        document.SetAuthor(text);
    else if (name == wxT("address"))
        document.SetAddress(text);
    else if (name == wxT("background-style"))
        document.SetBackgroundStyle(text);
    else if (name == wxT("text"))
        document.SetText(text);
    else if (name == wxT("background-colour"))
        document.SetBackgroundColour(wxHexStringToColour(text));
    else if (name == wxT("background-filename"))
    {
        // The name is kept even when the picture is missing or cannot be loaded, so the next save
        // writes it back unchanged.
        document.SetBackgroundFilename(text);
        if (!text.empty() && wxFileExists(text))
        {
            wxBitmap bitmap;
            if (qmLoadBitmapFileChecked(text, bitmap))
                document.SetBackgroundBitmap(bitmap);
        }
    }
    else if (name == wxT("use-highlighting"))
        document.SetUseHighlighting(record.GetType() == wxT("bool") && record.GetBool());
    else if (name == wxT("property-count"))
        propertyCount = record.GetType() == wxT("long") ? record.GetLong() : 0;
    return true;
}
} // namespace

// Maps a header path to its page folder: "C:\Books\trip.qmj" gives "C:/Books/trip.dat". The path
// alone is used, nothing on disk is looked at, so it also works for a book that does not exist
// yet.
wxString qmBookDataFolderFor(const wxString& headerPath)
{
    wxString path = headerPath;
    path.Replace(wxT("\\"), wxT("/"));
    const size_t slash = path.find_last_of(wxT('/'));
    const wxString folder = slash == wxString::npos ? wxString() : path.Left(slash + 1);
    wxString name = slash == wxString::npos ? path : path.Mid(slash + 1);
    const size_t dot = name.find_last_of(wxT('.'));
    // A dot in first place belongs to the name and is not an extension: ".qmj" gives ".qmj.dat".
    if (dot != wxString::npos && dot > 0)
        name = name.Left(dot);
    // An auto-saved copy shows the book's own entries.
    const wxString autosave = wxT("-autosave");
    // "trip-autosave.qmj" gives "trip.dat", the same folder as "trip.qmj". A name that is nothing
    // but the suffix keeps it, as otherwise no name would be left.
    if (name.length() > autosave.length() && name.EndsWith(autosave))
        name.RemoveLast(autosave.length());
    return folder + name + wxT(".dat");
}

wxString MakeUniqueJournalFileName(const wxString& title)
{
    wxString folder;
    // The folder of the last book comes first, then the documents folder from the settings, then
    // the one from the user's profile.
    if (!BookLastFile().empty())
        folder = wxFileName(BookLastFile()).GetPath();
    if (folder.empty())
    {
        const qmSettings* settings = qmGetSettingsHost().GetSettings();
        folder = settings && !settings->m_documentDir.empty() ? settings->m_documentDir
                                                               : wxGetDocumentsFolderFromProfile();
    }
    if (!folder.empty() && !folder.EndsWith(wxT("/")))
        folder += wxT("/");
    wxString cleaned;
    const wxString removed = wxT("!`\"%^&*()_+={}[]:;@'~#<>,.?/|\\");
    // Punctuation is dropped rather than replaced: "Trip: day 1?" becomes "Trip day 1". Dots and
    // slashes go too, so a title can add neither an extension nor a folder.
    for (wxUniChar c : title)
        if (removed.find(c) == wxString::npos)
            cleaned += c;
    // With "Trip.qmj" and "Trip1.qmj" on disk the result is "Trip2.qmj"; the number is added only
    // when the plain name is taken.
    wxString candidate = folder + cleaned + wxT(".qmj");
    for (long n = 1; wxFileExists(candidate); ++n)
        candidate = folder + cleaned + wxString::Format(wxT("%ld"), n) + wxT(".qmj");
    // Recorded although the file does not exist yet, so the next name is made in the same folder.
    BookLastFile() = candidate;
    return candidate;
}

qmBookDocument::qmBookDocument()
{
    // Reseeds the generator that std::rand shares across the whole program, once for each document
    // constructed.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

qmBookDocument::~qmBookDocument()
{
    ClearEntries();
    delete m_styleSheet;
}

const wxString& qmBookDocument::GetLastBookFile()
{
    return BookLastFile();
}

void qmBookDocument::SetLastBookFile(const wxString& path)
{
    BookLastFile() = path;
}

// Takes ownership of the sheet and deletes the one before it, so pointers to the old sheet are
// dead after this call.
void qmBookDocument::SetStyleSheet(wxRichTextStyleSheet* sheet)
{
    // Without this test, setting the current sheet again would delete it and keep a dangling
    // pointer.
    if (sheet == m_styleSheet)
        return;
    delete m_styleSheet;
    m_styleSheet = sheet;
}

qmBookView* qmBookDocument::GetFirstBookView() const
{
    return qmDynamicCast<qmBookView>(GetFirstView());
}

// The kind of book is known from its first view alone; a document without a view counts as a
// notebook, which matters for the names used by autosave.
bool qmBookDocument::IsJournal() const
{
    const qmBookView* view = GetFirstBookView();
    return view && view->GetToolName() == wxT("Journal");
}

// ---- Creating, opening and closing ----

bool qmBookDocument::OnCreate(const wxString& path, long flags)
{
    // Done before wxDocument::OnCreate, which creates the view, so the view finds a document that
    // already has a sheet.
    if (!m_styleSheet)
    {
        m_styleSheet = new wxRichTextStyleSheet;
        CreateDefaultStyleSheet(m_styleSheet, 12);
    }
    if (flags & wxDOC_NEW)
    {
        // Marked modified so that the first Save really writes the header. The file name is set as
        // well, because Save turns to SaveAs when there is none.
        Modify(true);
        SetFilename(path, false);
        SetDocumentSaved(true);
        // Without a folder for its pages the new book is given up before a view exists.
        if (!MakeDataFolderFor(path, BookDocumentDialogParent()))
            return false;
    }

    const bool created = wxDocument::OnCreate(path, flags);
    // Fetched only now, since the base call above is what creates the view.
    qmBookView* view = GetFirstBookView();
    if (created)
    {
        UpdateAllViews();
        // The same name again, this time telling the views, which did not exist at the first call.
        SetFilename(path, true);
        if (view && !(flags & qmBOOK_DOC_SHOW_INITIAL_PAGE_LATER))
            view->ShowInitialPage();
    }
    // An existing book is the last book (and gets its data folder) once it has been read: a file that
    // turns out not to be a book must not be opened again at every start.
    if (created && (flags & wxDOC_NEW))
        RecordAsToolsLastFile(path);
    return created;
}

void qmBookDocument::RecordAsToolsLastFile(const wxString& path)
{
    const qmBookView* view = GetFirstBookView();
    wxString kind = view ? view->GetToolName() : wxString();
    // Without a view the key falls back to "Book/LastFile"; otherwise it is the tool's own, such
    // as "Journal/LastFile".
    if (kind.empty())
        kind = wxT("Book");
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Write(kind + wxT("/LastFile"), path);
}

// A folder that is already there counts as success. When it cannot be made, the writer has been
// told by the time this returns, so callers just stop.
bool qmBookDocument::MakeDataFolderFor(const wxString& path, wxWindow* parent)
{
    const wxString folder = qmBookDataFolderFor(path);
    bool made = wxDirExists(folder);
    if (!made)
    {
        // Silences the library's own error, since the message below reports the failure.
        wxLogNull quiet;
        made = wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    if (!made)
        wxMessageBox(wxString::Format(_("Sorry, could not create the folder %s."), folder),
                     _("Folder Creation Problem"), wxOK | wxICON_EXCLAMATION, parent);
    return made;
}

bool qmBookDocument::PrepareNewBook(const wxString& path, wxWindow* parent)
{
    const wxString folder = qmBookDataFolderFor(path);
    // Noted before the folder is made: only a folder that this call created may be removed further
    // down.
    const bool folderWasThere = wxDirExists(folder);
    if (!MakeDataFolderFor(path, parent))
        return false;
    if (qmCanCreateFileAt(path))
        return true;
    // A folder made for a book that cannot be written is taken away again (it is still empty).
    if (!folderWasThere)
    {
        wxLogNull quiet;
        wxRmdir(folder);
    }
    wxMessageBox(wxString::Format(_("Sorry, the book file %s could not be created. Please try another."), path),
                 _("Quillmere"), wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

// Reads no further than the tag, so true means that the file opens and starts like a book, not
// that the rest is sound. Each failure has its own message.
bool qmBookDocument::CheckBookFile(const wxString& path, wxWindow* parent)
{
    std::unique_ptr<wxFileInputStream> opened;
    if (wxFileExists(path))
    {
        wxLogNull quiet;
        opened.reset(new wxFileInputStream(path));
    }
    if (!opened || !opened->IsOk())
    {
        wxMessageBox(_("Sorry, cannot open this book file.") + wxT("\n") + path, _("Quillmere"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    wxDataInputStream dataStream(*opened, wxConvUTF8);
    wxString tag;
    if (!wxReadDataStreamStringChecked(dataStream, true, tag) ||
        (tag != BookHeaderTag && tag != BookHeaderLegacyTag))
    {
        wxMessageBox(_("Sorry, this is not a valid book file.") + wxT("\n") + path, _("Quillmere"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

bool qmBookDocument::OnNewDocument()
{
    // The base version would make up a name and clear the modified flag, undoing what OnCreate has
    // already set for a new book.
    return true;
}

bool qmBookDocument::OnOpenDocument(const wxString& path)
{
    wxBusyCursor busy;
    wxWindow* parent = BookDocumentDialogParent();
    if (!CheckBookFile(path, parent))
        return false;
    std::unique_ptr<wxFileInputStream> opened;
    {
        wxLogNull quiet;
        // Opened afresh, because CheckBookFile used a stream of its own and ReadHeader expects to
        // start at the tag.
        opened.reset(new wxFileInputStream(path));
    }
    if (!opened->IsOk())
    {
        wxMessageBox(_("Sorry, cannot open this book file.") + wxT("\n") + path, _("Quillmere"),
                     wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    wxFileInputStream& file = *opened;
    wxDataInputStream headerStream(file, wxConvUTF8);
    if (!ReadHeader(file, headerStream))
    {
        // What was read stays open; the first save asks before it replaces the file.
        wxMessageBox(wxString::Format(_("Sorry, the book file %s is damaged. What could be read has been opened."),
                                      path),
                     _("Quillmere"), wxOK | wxICON_EXCLAMATION, parent);
    }
    const wxString folder = qmBookDataFolderFor(path);
    if (!wxDirExists(folder))
    {
        wxLogNull quiet;
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    }
    // The book starts unmodified whatever reading it did to the flag, and a damaged one does too:
    // its state is kept in m_headerDamaged instead.
    Modify(false);
    SetDocumentSaved(true);
    // Reached only after the file has been recognised as a book, so a wrong file never becomes the
    // last book or a favourite.
    SetLastBookFile(path);
    RecordAsToolsLastFile(path);
    UpdateAllViews();
    BookDocumentAddToFavourites(path);
    return true;
}

bool qmBookDocument::OnCloseDocument()
{
    // The base call empties the document through DeleteContents; closing then counts as done
    // whatever it returns.
    wxDocument::OnCloseDocument();
    return true;
}

bool qmBookDocument::DeleteContents()
{
    // The style sheet is not touched here; it lives until it is replaced or the document is
    // destroyed.
    m_properties.Clear();
    ClearEntries();
    m_bookName.clear();
    m_description.clear();
    m_copyright.clear();
    m_author.clear();
    m_address.clear();
    return true;
}

// ---- The header stream ----

bool qmBookDocument::ReadHeader(wxInputStream& stream, wxDataInputStream& dataStream)
{
    // Set before the first read, so that each early return below leaves the book marked as
    // damaged; only the full read at the end clears it.
    m_headerDamaged = true;
    wxString tag;
    if (!wxReadDataStreamStringChecked(dataStream, true, tag))
        return false;
    const bool utf8 = tag == BookHeaderTag;
    double version = 0;
    if (!wxReadExtendedReal(dataStream, version))
        return false;

    long propertyCount = 0;
    // Records come in any order until the end mark. Each is applied as it is read, so when a later
    // one is damaged the earlier fields stay in the document.
    for (;;)
    {
        wxVariant record;
        wxNamedValueRead status = wxNAMEDVALUE_DAMAGED;
        wxReadVariantBinary(record, dataStream, utf8, &status);
        if (status == wxNAMEDVALUE_END)
            break;
        if (status == wxNAMEDVALUE_DAMAGED)
            return false;
        // This record only announces the sheet. The sheet itself follows in the stream and must be
        // read at once, or the next record would be looked for in the middle of it.
        if (record.GetName() == wxT("style-sheet"))
        {
            if (!m_styleSheet)
                m_styleSheet = new wxRichTextStyleSheet;
            if (!ReadStyleSheet(m_styleSheet, stream, dataStream, utf8))
                return false;
            continue;
        }
        BookApplyHeaderRecord(*this, record, propertyCount);
    }
    // Checked before the loop, so that a damaged count cannot send it through a huge number of
    // reads.
    if (!qmBookCountFits(stream, propertyCount, qmBOOK_MAX_HEADER_PROPERTIES))
        return false;
    for (long i = 0; i < propertyCount; ++i)
    {
        wxString name, value;
        if (!qmReadBookPropertyBlock(dataStream, utf8, name, value))
            return false;
        // Of two properties with one name the first wins.
        if (!m_properties.FindProperty(name))
            m_properties.SetPropertyString(name, value);
    }
    m_headerDamaged = false;
    return true;
}

// Must mirror ReadHeader: tag, version, named records, end mark, then the property blocks. After
// the first failure nothing more is written.
bool qmBookDocument::WriteHeader(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    dataStream.WriteString(BookHeaderTag);
    wxWriteExtendedReal(dataStream, BookHeaderVersion);
    bool ok = wxWriteStringBinary(m_bookName, wxT("name"), dataStream) &&
              wxWriteStringBinary(m_description, wxT("description"), dataStream) &&
              wxWriteStringBinary(m_copyright, wxT("copyright"), dataStream) &&
              wxWriteStringBinary(m_author, wxT("author"), dataStream) &&
              wxWriteStringBinary(m_address, wxT("address"), dataStream) &&
              wxWriteStringBinary(m_backgroundStyle, wxT("background-style"), dataStream);
    // A colour that was never set gets no record, so reading the file back leaves the colour
    // alone.
    if (ok && m_backgroundColour.IsOk())
        ok = wxWriteStringBinary(wxColourToHexString(m_backgroundColour), wxT("background-colour"), dataStream);
    ok = ok && wxWriteStringBinary(m_backgroundFilename, wxT("background-filename"), dataStream) &&
         wxWriteStringBinary(m_text, wxT("text"), dataStream) &&
         wxWriteBoolBinary(m_useHighlighting, wxT("use-highlighting"), dataStream) &&
         wxWriteLongBinary(long(m_properties.GetCount()), wxT("property-count"), dataStream);
    // The record goes directly before the sheet, because its name is what makes ReadHeader read
    // one.
    if (ok && m_styleSheet)
        ok = wxWriteStringBinary(wxEmptyString, wxT("style-sheet"), dataStream) &&
             WriteStyleSheet(m_styleSheet, stream, dataStream);
    ok = ok && wxWriteVariantBinaryEnd(dataStream);
    for (size_t i = 0; ok && i < m_properties.GetCount(); ++i)
    {
        const pvProperty* property = m_properties.GetProperty(i);
        ok = qmWriteBookPropertyBlock(dataStream, property->GetName(), property->GetValueString());
    }
    // Also looks at the stream itself, so a write error that no single call reported still fails
    // the save.
    return ok && stream.IsOk();
}

// ---- Saving ----

bool qmBookDocument::HasModifiedEntries() const
{
    // Entries carry their own flags, so a page can be waiting for a save while the document's flag
    // is clear.
    return std::any_of(m_entries.begin(), m_entries.end(), [](const qmBookEntry* e) { return e->IsModified(); });
}

bool qmBookDocument::SaveModifiedEntries()
{
    // The page open in the view comes first; if that is refused, no other page is written.
    if (qmBookView* view = GetFirstBookView())
        if (!view->SaveCurrentEntry())
            return false;
    // Every page goes into one batch that is synced to disk once, not once a page: a journal of
    // thousands of modified pages (an import, a Save As) took seconds of disk round trips.
    qmFileBatch batch;
    std::vector<qmBookEntry*> written;
    for (qmBookEntry* entry : m_entries)
    {
        bool added = false;
        // The result and the flag say different things: false means stop the whole save, while
        // added tells whether this entry now waits in the batch and needs MarkSaved later.
        const bool goOn = entry->SaveInto(this, batch, added);
        if (added)
            written.push_back(entry);
        if (!goOn)
        {
            // What was written before the cancel is kept, as when each page was saved at once.
            wxLogNull quiet;
            if (batch.Commit())
                for (qmBookEntry* done : written)
                    done->MarkSaved();
            return false;
        }
    }
    bool committed;
    {
        // A failure is put to the writer below, page by page, with the usual questions.
        wxLogNull quiet;
        committed = batch.Commit();
    }
    if (committed)
    {
        // Entries are marked only after the commit; marked any sooner, a failed batch would leave
        // unsaved pages looking saved.
        for (qmBookEntry* entry : written)
            entry->MarkSaved();
        return true;
    }
    // The batch could not be put in place: each page is saved on its own, with the usual questions.
    for (qmBookEntry* entry : written)
        if (!entry->Save(this))
            return false;
    return true;
}

bool qmBookDocument::WriteHeaderOnly(const wxString& path)
{
    // A read-only file already at the path is a failed save, and the writing is not even tried.
    if (wxFileExists(path) && !wxFileName::IsFileWritable(path))
        return false;
    // A failure is asked about once, by the save's file-saving problem dialog (an autosave's is silent).
    return qmSaveDataFileOnce(
        path, [this](wxOutputStream& output, wxDataOutputStream& dataStream) { return WriteHeader(output, dataStream); });
}

bool qmBookDocument::WriteHeaderFile(const wxString& path)
{
    // Pages first, so that the header is not written when a page was refused.
    return SaveModifiedEntries() && WriteHeaderOnly(path);
}

bool qmBookDocument::ConfirmReplacingDamagedHeader(const wxString& path)
{
    const wxString question = wxString::Format(
        _("The book file %s was damaged when it was opened.\nReplace it with what could be read?"), path);
    if (wxMessageBox(question, _("Quillmere"), wxYES_NO | wxICON_QUESTION, BookDocumentDialogParent()) != wxYES)
        return false;
    // Cleared on the writer's yes, before the file is written, so a retry or a later save does not
    // ask again.
    m_headerDamaged = false;
    return true;
}

bool qmBookDocument::ConfirmSaveOverOtherBook(const wxString& path)
{
    // Only a save to another path can meet another book's pages.
    if (GetFilename().empty() || path == GetFilename())
        return true;
    const wxString folder = qmBookDataFolderFor(path);
    // Different paths can share a folder: saving "trip.qmj" as "trip-autosave.qmj" stays in
    // "trip.dat", so there is nothing to ask.
    if (folder == GetDataFolder() || !wxDirExists(folder))
        return true;
    {
        wxLogNull quiet;
        wxDir dir(folder);
        // A folder that cannot be read, or that holds no page files, raises no question.
        if (!dir.IsOpened() || !dir.HasFiles(wxT("*.qmd")))
            return true;
    }
    const wxString question = wxString::Format(
        _("The folder %s already holds the pages of another book, and pages of the same name will be replaced.\n"
          "Save this book there anyway?"),
        folder);
    return wxMessageBox(question, _("Quillmere"), wxYES_NO | wxICON_QUESTION, BookDocumentDialogParent()) == wxYES;
}

void qmBookDocument::AfterSaved(const wxString& path)
{
    // Page temporaries that a killed save left go with the next save of the book, whichever pages it
    // writes, by the rule of every save (a running save's are held and left alone).
    qmfs::RemoveStaleSaveTemporariesIn(GetDataFolder(), [](const wxString& name) { return name.StartsWith(wxT("page-")); });
    SetDocumentSaved(true);
    // An entry the writer chose not to save ("Continue anyway") keeps the book modified.
    Modify(HasModifiedEntries());
    SetLastBookFile(path);
    BookDocumentAddToFavourites(path);
}

bool qmBookDocument::OnSaveDocument(const wxString& path)
{
    // Both questions come before anything is written, so a no leaves the disk as it was.
    if (!ConfirmSaveOverOtherBook(path))
        return false;
    // Asked only when the damaged file itself would be replaced; saving under another name leaves
    // that file alone.
    if (m_headerDamaged && path == GetFilename() && wxFileExists(path) && !ConfirmReplacingDamagedHeader(path))
        return false;
    if (!SaveModifiedEntries())
        return false;
    // Only the header is tried again after a failure; the pages were already saved in the step
    // before.
    const qmBookSaveResult result = qmSaveBookFileWithRetry(_("Book"), path, [&] { return WriteHeaderOnly(path); });
    if (result == qmBOOK_SAVE_WRITTEN)
        AfterSaved(path);
    // After "Continue anyway" nothing was written: the book stays modified, so its words are offered for
    // saving again.
    return result != qmBOOK_SAVE_CANCELLED;
}

bool qmBookDocument::Save()
{
    // Three conditions, because a changed page or a book that has never been saved needs writing
    // even when the document's own flag is clear.
    if (!IsModified() && !HasModifiedEntries() && GetDocumentSaved())
        return true;
    if (GetFilename().empty())
        return SaveAs();
    return OnSaveDocument(GetFilename());
}

bool qmBookDocument::SaveAs()
{
    // Taken before the save, which changes the file name and with it the result of GetDataFolder.
    const wxString oldName = GetFilename();
    const wxString oldFolder = GetDataFolder();
    if (!qmDocumentSaveAs(*this))
        return false;
    const wxString newFolder = GetDataFolder();
    // Saving writes modified pages only, so the others must be brought over from the old folder.
    // When both names lead to one folder there is nothing to copy.
    if (!oldName.empty() && GetFilename() != oldName && newFolder != oldFolder && wxDirExists(oldFolder))
    {
        if (!wxDirExists(newFolder))
            wxFileName::Mkdir(newFolder, 0777, wxPATH_MKDIR_FULL);
        // The writer agreed to replace same-named pages of another book: this book's own version wins.
        CopyFolderFiles(oldFolder, newFolder, false);
    }
    return true;
}

bool qmBookDocument::OnSaveModified()
{
    // Saves without the question that wxDocument would ask; a cancelled save returns false, which
    // stops the closing.
    if (IsModified() || HasModifiedEntries())
        return Save();
    return true;
}

// ---- Files and entries ----

wxString qmBookDocument::GetDataFolder() const
{
    return qmBookDataFolderFor(GetFilename());
}

// Lists the pages on disk, not the loaded entries. Names already in the array are kept and sorted
// in with them, duplicates included; on false the array is unchanged.
bool qmBookDocument::GetEntryNames(wxArrayString& names) const
{
    const wxString folder = GetDataFolder();
    if (!wxDirExists(folder))
        return false;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    std::vector<wxString> found(names.begin(), names.end());
    wxString file;
    for (bool more = dir.GetFirst(&file, wxT("*.qmd"), wxDIR_FILES); more; more = dir.GetNext(&file))
    {
        const size_t dash = file.find(wxT('-'));
        if (dash == wxString::npos)
            continue;
        // The name runs from the first dash to the last dot, so "page-2024-05-01.qmd" gives
        // "2024-05-01". Files without a dash, or with nothing after it, are passed over.
        wxString name = file.Mid(dash + 1);
        const size_t dot = name.find_last_of(wxT('.'));
        if (dot != wxString::npos)
            name.Truncate(dot);
        if (!name.empty())
            found.push_back(name);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const wxString& a, const wxString& b) { return qmCompareBookEntryNames(a, b) < 0; });
    names.clear();
    names.reserve(found.size());
    for (const wxString& name : found)
        names.push_back(name);
    return true;
}

// Takes ownership: ClearEntries deletes the entry. Its name must not change afterwards in a way
// that alters its place, since FindEntry relies on the order.
void qmBookDocument::AddEntry(qmBookEntry* entry)
{
    // The upper bound places an entry after those that compare equal, so they stay in the order
    // they were added.
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry->GetName(), BookNameBeforeEntry);
    m_entries.insert(place, entry);
}

qmBookEntry* qmBookDocument::FindEntry(const wxString& name) const
{
    const auto place = std::lower_bound(m_entries.begin(), m_entries.end(), name, BookEntryNameLess);
    // The lower bound may be the next larger name, or the end of the list, so the name itself is
    // compared as well.
    return place != m_entries.end() && (*place)->GetName() == name ? *place : nullptr;
}

// Pointers returned earlier by FindEntry are dead after this.
void qmBookDocument::ClearEntries()
{
    for (qmBookEntry* entry : m_entries)
        delete entry;
    m_entries.clear();
}

// Copies the pages of the loaded entries only, from the other folder into this book's, replacing
// files of the same name.
bool qmBookDocument::CopyEntryFiles(const wxString& otherDataFolder)
{
    const wxString folder = GetDataFolder();
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
        return false;
    bool ok = true;
    for (const qmBookEntry* entry : m_entries)
    {
        const wxString source = entry->GetFileName(otherDataFolder);
        // An entry without a file is not an error. The copy stands before "&& ok" so that it still
        // runs after an earlier one has failed.
        if (wxFileExists(source))
            ok = wxCopyFile(source, entry->GetFileName(folder), true) && ok;
    }
    return ok;
}

// ---- Autosave ----

wxString qmBookDocument::GetAutoSaveFileName() const
{
    // Beside a file of the copy's name that the program did not write (a book of the writer's), never over it.
    return AvoidWaitingAutosaveCopies(wxConfigBase::Get(false), IsJournal() ? wxT("Journal") : wxT("Notebook"),
                                      MakeAutosaveFileName(GetFilename()));
}

// Modified pages are saved as in a normal save; only the header goes to the copy's path. The
// book's modified flag is not cleared, as AfterSaved is not called.
bool qmBookDocument::AutoSave(bool recordIt)
{
    const wxString path = GetAutoSaveFileName();
    // Noted as the program's before it is written, so that it is removed later.
    NoteAutosaveCopyMade(wxConfigBase::Get(false), path);
    if (!WriteHeaderFile(path))
    {
        // The note is dropped only when no file is there; a copy left behind by a failed write
        // stays noted, so it can still be removed.
        if (!wxFileExists(path))
            ForgetAutosaveCopyMade(wxConfigBase::Get(false), path);
        return false;
    }
    if (recordIt)
        qmGetSettingsHost().SetAutoSaveRecord(false, path, GetFilename(),
                                              IsJournal() ? wxT("Journal") : wxT("Notebook"));
    return true;
}

bool qmBookDocument::DeleteAutoSaveFile()
{
    // The name is worked out afresh from the current file name, so this must run before the book
    // takes another name.
    return RemoveAutosaveCopy(GetAutoSaveFileName());
}
