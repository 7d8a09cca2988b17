// The exports of a journal or notebook: one HTML page, one text file or one OpenDocument text of the
// chosen entries, each headed by its title, in the order of the entry names.
#include "books/bookview.h"

#include "richtext/htmlwriter.h"
#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookwindow.h"
#include "foundation/encodings/accents.h"
#include "foundation/files/archives.h"
#include "foundation/files/helpcompiler.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/safesave.h"
#include "foundation/text/textescapes.h"
#include "foundation/encodings/charsets.h"
#include "richtext/textutilities.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "foundation/files/workfolder.h"
#include "projects/frameworkutils.h"
#include "richtext/autostyles.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/odt/odtlanguage.h"
#include "richtext/odt/odtwriter.h"
#include "richtext/xmltext.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/config.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
// ---- The print folder of this run ----
std::unique_ptr<qmReportWorkFolder>& BookPrintFolderHolder()
{
    static std::unique_ptr<qmReportWorkFolder> folder;
    return folder;
}

wxArrayString& BookPrintFileList()
{
    static wxArrayString files;
    return files;
}

// ---- Progress ----

// The progress window of one export, advanced per entry; it also answers the OpenDocument writer, which
// asks before each picture. Cancel makes every later question answer false.
class BookExportProgress : public wxRichTextODTProgress
{
public:
    BookExportProgress(const wxString& title, int count, wxWindow* parent)
    {
        if (count > 0)
            m_dialog = std::make_unique<wxProgressDialog>(title, _("Exporting..."), count, parent,
                                                          wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE);
    }
    // Moves to the entry; false once the writer cancelled.
    bool Step(int done)
    {
        if (m_dialog)
            m_done = std::min(done, m_dialog->GetRange());
        return Update(wxString());
    }
    // Also asked by the OpenDocument writer before each picture: the bar stays where the entries put it.
    bool Update(const wxString& /*message*/) override
    {
        if (m_dialog && !m_cancelled && !m_dialog->Update(m_done))
            m_cancelled = true;
        return !m_cancelled;
    }
    void Close() override { m_dialog.reset(); }
    bool IsCancelled() const { return m_cancelled; }

private:
    std::unique_ptr<wxProgressDialog> m_dialog;
    int m_done = 0;
    bool m_cancelled = false;
};

// ---- Entries ----

// The "page-value" of the named entry read from its file into the scratch entry; empty when unreadable.
wxString BookExportEntryText(const qmBookDocument* document, const wxString& name, qmBookEntry& scratch)
{
    scratch.ClearPages();
    scratch.ResetFlags();
    scratch.SetName(name);
    if (!scratch.Load(document))
        return wxString();
    const qmBookPage* page = scratch.GetPages().GetPage(0);
    return page ? page->GetProperties().GetPropertyString(wxT("page-value")) : wxString();
}

// The rendering buffer of one export: the system font in black, the book's sheet.
void BookExportPrepareBuffer(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet)
{
    wxRichTextAttr basic;
    basic.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    basic.SetTextColour(*wxBLACK);
    buffer.SetBasicStyle(basic);
    buffer.SetStyleSheet(sheet);
}

bool BookExportLoadXml(wxRichTextBuffer& buffer, wxRichTextXMLHandler& handler, const wxString& xml)
{
    buffer.ResetAndClearCommands();
    const wxScopedCharBuffer bytes = xml.utf8_str();
    wxMemoryInputStream input(bytes.data(), bytes.length());
    wxLogNull quiet;
    return wxLoadRichTextXmlChecked(handler, buffer, input);
}

wxString BookExportPlainText(wxRichTextBuffer& buffer)
{
    return buffer.GetText();
}

// The names to export: listed from disk after the book was saved. False when they cannot be listed.
bool BookExportListNames(qmBookView& view, wxArrayString& names)
{
    qmBookDocument* document = view.GetBookDocument();
    if (!document)
        return false;
    view.CommitPageInEdit();
    return document->GetEntryNames(names);
}

wxWindow* BookExportParent(qmBookView& view)
{
    if (wxWindow* window = view.GetBookWindow())
        return wxGetTopLevelParent(window);
    return qmMainFrameWindow(GetMainFrame());
}

void BookExportProblem(const wxString& message, wxWindow* parent)
{
    wxMessageBox(message, _("File Export Problem"), wxOK | wxICON_EXCLAMATION, parent);
}

// The references of an HTML text to a picture file, by path or file URL, made its bare file name.
void BookHelpBareReferences(wxString& html, const wxString& picture)
{
    const wxString bare = wxFileName(picture).GetFullName();
    html.Replace(wxFileSystem::FileNameToURL(wxFileName(picture)), bare);
    html.Replace(wxT("file:") + picture, bare);
    html.Replace(picture, bare);
}

wxString BookExportLanguageCode()
{
    if (const qmApplicationServices* app = qmFindApplicationServices())
        return app->GetLanguageCode();
    return wxT("en_GB");
}

// What the three exports share: the entry names listed after the book was saved, one scratch entry, one
// XML reader and rendering buffer over the book's sheet, and the progress window advanced per entry.
class BookExportRun
{
public:
    BookExportRun(qmBookView& view, wxRichTextStyleSheet* sheet) : m_view(view)
    {
        m_xmlHandler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
        BookExportPrepareBuffer(m_buffer, sheet);
    }
    ~BookExportRun() { m_buffer.SetStyleSheet(nullptr); }

    // False when the names cannot be listed.
    bool ListNames() { return BookExportListNames(m_view, m_names); }
    // Hands each admitted name to write, in order; false when the writer cancelled or write failed.
    bool ForEachAdmitted(const wxString& title, const wxArrayString& selectionNames, const wxArrayInt& selectionFlags,
                         const std::function<bool(const wxString& name)>& write)
    {
        m_progress = std::make_unique<BookExportProgress>(title, int(m_names.size()), BookExportParent(m_view));
        for (size_t i = 0; i < m_names.size(); ++i)
        {
            if (!m_progress->Step(int(i)))
                return false;
            if (qmBookSelectionAdmits(selectionNames, selectionFlags, m_names[i]) && !write(m_names[i]))
                return false;
        }
        return !m_progress->IsCancelled();
    }
    // The entry's text read from its file; empty when it has none or cannot be read.
    wxString ReadText(const wxString& name)
    {
        return BookExportEntryText(m_view.GetBookDocument(), name, m_scratch);
    }
    bool LoadXml(const wxString& xml) { return BookExportLoadXml(m_buffer, m_xmlHandler, xml); }
    // A page stored as plain text, a paragraph per line, so that it is written as the formatted ones are.
    void LoadPlainText(const wxString& text)
    {
        wxString lines = text;
        lines.Replace(wxT("\r\n"), wxT("\n"));
        lines.Replace(wxT("\r"), wxT("\n"));
        while (lines.EndsWith(wxT("\n")))
            lines.RemoveLast();
        m_buffer.ResetAndClearCommands();
        m_buffer.Clear();
        m_buffer.AddParagraphs(lines);
    }

    qmBookEntry& GetScratch() { return m_scratch; }
    wxRichTextXMLHandler& GetXmlHandler() { return m_xmlHandler; }
    wxRichTextBuffer& GetBuffer() { return m_buffer; }
    BookExportProgress* GetProgress() const { return m_progress.get(); }

private:
    qmBookView& m_view;
    wxArrayString m_names;
    qmBookEntry m_scratch;
    wxRichTextXMLHandler m_xmlHandler;
    wxRichTextBuffer m_buffer;
    std::unique_ptr<BookExportProgress> m_progress;
};
} // namespace

// ---- Selections and print files ----

bool qmBookSelectionAdmits(const wxArrayString& names, const wxArrayInt& flags, const wxString& name)
{
    if (names.empty())
        return true;
    // The names come in the book's order of entry names, so the search is a binary one.
    auto less = [](const wxString& a, const wxString& b) { return qmCompareBookEntryNames(a, b) < 0; };
    const auto found = std::lower_bound(names.begin(), names.end(), name, less);
    if (found == names.end() || *found != name)
        return false;
    const size_t index = size_t(found - names.begin());
    return index < flags.size() && flags[index] == 1;
}

wxString GetBookPrintFolder()
{
    std::unique_ptr<qmReportWorkFolder>& folder = BookPrintFolderHolder();
    if (!folder || !folder->IsOk())
        folder = std::make_unique<qmReportWorkFolder>(wxT("quill"));
    return folder->IsOk() ? folder->GetPath() : wxString();
}

void AddTemporaryPrintFile(const wxString& path)
{
    if (BookPrintFileList().Index(path) == wxNOT_FOUND)
        BookPrintFileList().Add(path);
}

void DeleteTemporaryPrintFiles()
{
    wxLogNull quiet;
    for (const wxString& path : BookPrintFileList())
        if (wxFileExists(path))
            wxRemoveFile(path);
    BookPrintFileList().Clear();
}

const wxArrayString& GetTemporaryPrintFiles()
{
    return BookPrintFileList();
}

wxString WrapTextAsHtml(const wxString& text)
{
    return wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/></HEAD><BODY><PRE>") +
           text + wxT("</PRE></BODY></HTML>");
}

// ---- HTML ----

bool qmBookView::WriteEntryHtml(wxTextOutputStream& stream, int flags, const wxString& entryName, qmBookEntry& scratch,
                                wxRichTextXMLHandler& xmlHandler, wxRichTextBuffer& buffer)
{
    const wxString text = BookExportEntryText(GetBookDocument(), entryName, scratch);
    if (text.empty())
        return true;
    wxString heading;
    wxAppendHtmlEscaped(heading, GetEntryTitle(entryName));
    stream.WriteString(wxT("<H3>") + heading + wxT("</H3>\n"));
    if (IsXmlText(text))
    {
        if (BookExportLoadXml(buffer, xmlHandler, text))
        {
            qmRichTextHtmlHandler html(wxT("html"), wxT("HTML"), wxRICHTEXT_TYPE_HTML);
            html.SetEncoding(wxT("UTF-8"));
            if (flags & qmBOOK_HTML_EMBED_PICTURES)
                html.SetFlags(wxRICHTEXT_HANDLER_USE_CSS | wxRICHTEXT_HANDLER_NO_HEADER_FOOTER |
                              wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_BASE64);
            else
            {
                html.SetFlags(wxRICHTEXT_HANDLER_NO_HEADER_FOOTER | wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
                // Picture files go to this run's private print folder (or the help export's work folder),
                // never to the shared one.
                html.SetTempDir(m_helpPictureFolder.empty() ? GetBookPrintFolder() : m_helpPictureFolder);
            }
            wxMemoryOutputStream bytes;
            bool saved = false;
            {
                wxLogNull quiet;
                saved = html.SaveFile(&buffer, bytes);
            }
            if (saved)
            {
                const size_t length = bytes.GetSize();
                std::string data(length, '\0');
                if (length)
                    bytes.CopyTo(&data[0], length);
                wxString body = wxString::FromUTF8(data.data(), data.size());
                for (const wxString& picture : html.GetTemporaryImageLocations())
                {
                    if (m_helpPictureFolder.empty())
                        AddTemporaryPrintFile(picture);
                    else
                    {
                        // Help pages travel with their pictures beside them: the references name the files
                        // alone, not the work folder, which is gone once the help is made.
                        BookHelpBareReferences(body, picture);
                        m_helpPictureFiles.Add(picture);
                    }
                }
                stream.WriteString(body);
            }
        }
    }
    else
        pmWriteTextAsHtml(stream, text);
    stream.WriteString(wxT("\n"));
    return true;
}

namespace
{
// The frame of the HTML and text exports: the run over the book, a safe output file of UTF-8 text with the
// platform's line ends, the head, each admitted entry, the tail. The target is replaced only when all of it
// was written; a cancel or a failure leaves it as it was. A failure (a file that cannot be created, above
// all) is told to the writer here, once, with the caller's message: the export wizard and the print and
// browser commands rely on it and add nothing. A cancel says nothing.
bool BookExportTextFile(qmBookView& view, const wxString& path, const wxString& progressTitle,
                        const wxArrayString& selectionNames, const wxArrayInt& selectionFlags, const wxString& head,
                        const std::function<bool(wxTextOutputStream&, BookExportRun&, const wxString&)>& writeEntry,
                        const wxString& tail, const wxString& failure)
{
    qmBookDocument* document = view.GetBookDocument();
    if (!document)
        return false;
    BookExportRun run(view, document->GetStyleSheet());
    auto fail = [&]() {
        BookExportProgress* progress = run.GetProgress();
        const bool cancelled = progress && progress->IsCancelled();
        // The progress box goes first: a message shown while it stood would open under it.
        if (progress)
            progress->Close();
        if (!cancelled)
            BookExportProblem(failure, BookExportParent(view));
        return false;
    };
    if (!run.ListNames())
        return fail();
    qmSafeOutputFile output(path);
    if (!output.IsOk())
        return fail();
    wxTextOutputStream stream(output.GetStream(), wxEOL_NATIVE, wxConvUTF8);
    stream.WriteString(head);
    if (!run.ForEachAdmitted(progressTitle, selectionNames, selectionFlags,
                             [&](const wxString& name) { return writeEntry(stream, run, name); }))
        return fail();
    stream.WriteString(tail);
    return output.Commit() || fail();
}
} // namespace

bool qmBookView::WriteBookHtml(const wxString& path, int flags, const wxArrayString& selectionNames,
                               const wxArrayInt& selectionFlags)
{
    wxString title;
    wxAppendHtmlEscaped(title, GetBookTitle());
    const wxString head =
        wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/><TITLE>") + title +
        wxT("</TITLE></HEAD>\n<BODY>\n<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n");
    return BookExportTextFile(
        *this, path, _("HTML Export"), selectionNames, selectionFlags, head,
        [&](wxTextOutputStream& stream, BookExportRun& run, const wxString& name) {
            return WriteEntryHtml(stream, flags, name, run.GetScratch(), run.GetXmlHandler(), run.GetBuffer());
        },
        wxT("</FONT></BODY></HTML>"),
        (flags & qmBOOK_HTML_EMBED_PICTURES) ? _("Sorry, could not export these pages to HTML.")
                                             : _("Sorry, could not prepare these pages for printing."));
}

// ---- Plain text ----

bool qmBookView::ExportText(const wxString& path, const wxArrayString& selectionNames, const wxArrayInt& selectionFlags)
{
    return BookExportTextFile(
        *this, path, _("Text Export"), selectionNames, selectionFlags, GetBookTitle() + wxT("\n\n"),
        [&](wxTextOutputStream& stream, BookExportRun& run, const wxString& name) {
            const wxString text = run.ReadText(name);
            if (text.empty())
                return true;
            stream.WriteString(GetEntryTitle(name) + wxT("\n\n"));
            if (!IsXmlText(text))
                stream.WriteString(text);
            else if (run.LoadXml(text))
            {
                const wxString plain = BookExportPlainText(run.GetBuffer());
                if (!plain.empty() && plain != wxT("\n"))
                    stream.WriteString(plain);
            }
            stream.WriteString(wxT("\n"));
            return true;
        },
        wxString(), _("Sorry, could not export these pages to text."));
}

// ---- OpenDocument text ----

bool qmBookView::ExportOdt(const wxString& path, int /*unused*/, const wxArrayString& selectionNames,
                           const wxArrayInt& selectionFlags)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    wxWindow* parent = BookExportParent(*this);
    // A fresh private folder per export, removed with its contents when the export ends, whatever way.
    qmReportWorkFolder work(wxT("quillmere"));
    if (!work.IsOk() || !wxFileName::Mkdir(work.File(wxT("META-INF")), 0700) ||
        !wxFileName::Mkdir(work.File(wxT("Pictures")), 0700))
    {
        BookExportProblem(_("Sorry, could not find a temporary directory."), parent);
        return false;
    }
    // The writer completes styles and adds automatic ones to the sheet it writes: a copy keeps the book's
    // own sheet as the writer left it.
    wxRichTextStyleSheet sheet;
    if (document->GetStyleSheet())
        sheet.Copy(*document->GetStyleSheet());

    wxGetODTAutomaticStyleRegistry().Clear();
    wxRichTextODTHandler handler(wxT("ODT"), wxT("odt"), wxRICHTEXT_TYPE_ODT);
    handler.SetPicturesFolder(work.File(wxT("Pictures")));
    wxRichTextODTHandler::SetPictureCounter(0);
    wxRichTextDocumentSettings properties;
    properties.m_generator = wxString::Format(wxT("Veltrane Quillmere %.2f"), 2.43);
    properties.m_language = qmOdtMetaLanguage(BookExportLanguageCode());
    properties.m_defaultStyle = wxT("Normal");
    handler.SetDocumentProperties(properties);

    bool ok = handler.WriteManifestXml(work.File(wxT("META-INF/manifest.xml"))) &&
              handler.WriteMetaXml(work.File(wxT("meta.xml")), properties) &&
              handler.WriteSettingsXml(work.File(wxT("settings.xml")));

    BookExportRun run(*this, &sheet);
    if (!ok || !run.ListNames())
    {
        BookExportProblem(_("Sorry, could not archive OpenDocument file."), parent);
        return false;
    }

    wxArrayString pictures;
    bool completed = false;
    {
        wxFileOutputStream body(work.File(wxT("content_body.xml")));
        wxTextOutputStream bodyText(body, wxEOL_UNIX, wxConvUTF8);
        completed = body.IsOk() && run.ForEachAdmitted(_("OpenDocument Export"), selectionNames, selectionFlags,
                                                        [&](const wxString& name) {
            const wxString text = run.ReadText(name);
            if (text.empty())
                return true;
            handler.BeginParagraph(bodyText, wxT("Normal"));
            pmWriteTextAsHtml(bodyText, GetEntryTitle(name));
            handler.EndParagraph(bodyText);
            bool loaded = true;
            if (IsXmlText(text))
                loaded = run.LoadXml(text);
            else
                run.LoadPlainText(text);
            if (loaded)
            {
                wxAutomaticStylesHelper styles(&run.GetBuffer());
                styles.ApplyStyleSheet(&sheet);
                // The writer asks the run's progress window before each picture.
                handler.SetProgress(run.GetProgress());
                const bool saved = handler.DoSaveFile(&run.GetBuffer(), body);
                handler.SetProgress(nullptr);
                if (!saved)
                    return false;
                for (const wxString& picture : handler.GetPictureFiles())
                    if (pictures.Index(picture) == wxNOT_FOUND)
                        pictures.Add(picture);
            }
            bodyText.WriteString(wxT("\n"));
            return true;
        });
        ok = completed && handler.WriteContentXmlFooter(bodyText) && body.Close();
    }
    // A cancelled export leaves the target as it was, without a word.
    if (!completed && run.GetProgress() && run.GetProgress()->IsCancelled())
        return false;
    if (ok)
    {
        wxFileOutputStream head(work.File(wxT("content_head.xml")));
        wxTextOutputStream headText(head, wxEOL_UNIX, wxConvUTF8);
        ok = head.IsOk() && handler.WriteContentXmlHeader(headText, &sheet, wxT("UTF-8")) && head.Close();
    }
    if (ok)
    {
        // content.xml is the head followed by the body.
        ok = qmJoinWorkFiles(work, wxT("content.xml"), wxSplit(wxT("content_head.xml,content_body.xml"), ','));
    }
    ok = ok && handler.WriteStylesXml(work.File(wxT("styles.xml")), &sheet, properties, true);
    RemoveAutomaticStyles(&sheet);

    ok = ok && handler.ZipPackageFolder(path, work.GetPath(), pictures);
    if (run.GetProgress())
        run.GetProgress()->Close();
    if (!ok)
        BookExportProblem(_("Sorry, could not archive OpenDocument file."), parent);
    return ok;
}

// ---- Help ----

namespace
{
// The settings object first: the encodings dialog changes these keys there, and the store has them only
// after the settings are saved at exit.
wxString BookHelpSettingString(const wxString& key, const wxString& defaultValue)
{
    wxString value = defaultValue;
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings(); settings && settings->ReadKeyedString(key, value))
        return value;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read(key, &value, defaultValue);
    return value;
}

long BookHelpSettingLong(const wxString& key, long defaultValue)
{
    long value = defaultValue;
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings(); settings && settings->ReadKeyedLong(key, value))
        return value;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read(key, &value, defaultValue);
    return value;
}

wxString BookHelpEncoding()
{
    return qmHtmlEncodingName(BookHelpSettingString(wxT("Misc/HtmlEncoding"), wxT("utf-8")));
}

// The default topic: the book's title and a link to each entry page under its heading.
wxString BookHelpTopicPage(const wxString& title, const wxArrayString& pages, const wxArrayString& headings)
{
    wxString html = wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/><TITLE>") +
                    EscapeHtmlText(title) + wxT("</TITLE></HEAD>\n<BODY>\n<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n");
    html << wxT("<H2>") << EscapeHtmlText(title) << wxT("</H2>\n<UL>\n");
    for (size_t i = 0; i < pages.size(); ++i)
        html << wxT("<LI><A HREF=\"") << EscapeHtmlText(pages[i]) << wxT("\">") << headings[i] << wxT("</A>\n");
    html << wxT("</UL>\n</FONT></BODY></HTML>\n");
    return html;
}
} // namespace

int qmBookView::WriteHelpPages(const wxString& basePath, wxWindow* parent, bool compiled, int htmlFlags,
                               const wxArrayString& selectionNames, const wxArrayInt& selectionFlags)
{
    m_helpCancelled = false;
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return 0;
    const wxString encoding = BookHelpEncoding();
    const long contentsCharset = BookHelpSettingLong(wxT("Misc/ChmContentsEncoding"), 0);
    const wxString name = wxFileName(basePath).GetFullName();
    const wxString folder = wxFileName(basePath).GetPath();
    wxString contents = qmHelpContentsHead(compiled, encoding, contentsCharset);

    BookExportRun run(*this, document->GetStyleSheet());
    if (!run.ListNames())
        return 0;
    int number = 1;
    wxArrayString pages, headings;
    const bool completed = run.ForEachAdmitted(_("Help Export"), selectionNames, selectionFlags,
                                               [&](const wxString& entryName) {
        wxString body;
        {
            wxStringOutputStream bodyStream(&body, wxConvUTF8);
            wxTextOutputStream text(bodyStream, wxEOL_NATIVE, wxConvUTF8);
            WriteEntryHtml(text, htmlFlags, entryName, run.GetScratch(), run.GetXmlHandler(), run.GetBuffer());
        }
        // An entry without text has no page.
        if (body.empty())
            return true;
        const wxString heading = EscapedXmlText(GetEntryTitle(entryName));
        const wxString page = qmHelpPageName(name, number);
        const wxString html =
            wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/><TITLE>") +
            heading + wxT("</TITLE></HEAD>\n") + wxT("<BODY>\n") +
            wxT("<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n") + body + wxT("</FONT></BODY></HTML>\n");
        // A page that cannot be written is left out without using up its number.
        if (!wxSaveWorkFileWithRetry(wxJoinPath(folder, page), html, parent, wxT("utf-8"), 0, false))
            return true;
        contents << wxT("<LI><OBJECT type=\"text/sitemap\">\n") << wxT("<param name=\"Local\" value=\"")
                 << EscapeHtmlText(page) << wxT("\">\n") << wxT("<param name=\"Name\" value=\"")
                 << EscapeHtmlText(GetEntryTitle(entryName)) << wxT("\">\n") << wxT("</OBJECT>\n");
        pages.Add(page);
        headings.Add(heading);
        ++number;
        return true;
    });
    if (run.GetProgress())
        run.GetProgress()->Close();
    if (!completed)
    {
        m_helpCancelled = true;
        return number - 1;
    }
    wxSaveWorkFileWithRetry(basePath + wxT(".htm"), BookHelpTopicPage(GetBookTitle(), pages, headings), parent,
                            wxT("utf-8"), 0, false);
    contents += qmHelpContentsTail();
    wxString contentsEncoding = encoding;
    if (compiled)
    {
        const wxString charset = GetCharsetNameFromFontCharset(int(contentsCharset));
        if (!charset.empty())
            contentsEncoding = charset;
    }
    wxSaveWorkFileWithRetry(basePath + wxT(".hhc"), contents, parent, contentsEncoding, 0, false);
    return number - 1;
}

bool qmBookView::WriteHelpProject(const wxString& projectPath, int pageCount, wxWindow* parent, bool compiled)
{
    const wxFileName file(projectPath);
    // The work files may carry a plain stand-in for the book's name; the help shows the name itself.
    const wxString text =
        qmHelpProjectText(file.GetName(), GetBookTitle(), file.GetPath(), pageCount, compiled,
                          BookHelpSettingLong(wxT("Misc/ChmContentsLanguage"), 0x409),
                          BookHelpSettingLong(wxT("Misc/ChmContentsEncoding"), 0), BookHelpEncoding());
    return qmSaveHelpProject(projectPath, text, parent, compiled, BookHelpEncoding());
}

bool qmBookView::ExportHelp(const wxString& path, bool compiled, int htmlFlags, const wxArrayString& selectionNames,
                            const wxArrayInt& selectionFlags)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    wxWindow* parent = BookExportParent(*this);
    document->Save();
    if (!qmCanReplaceFile(path))
    {
        BookExportProblem(_("Sorry, could not write to this file; you may be editing it."), parent);
        return false;
    }
    qmReportWorkFolder work(wxT("quillmere-help"));
    if (!work.IsOk())
    {
        BookExportProblem(_("Sorry, could not find a temporary directory."), parent);
        return false;
    }
    // The compiler reads the names its project file lists in a single-byte encoding: its work files take
    // plain names, and only the finished file the writer's own.
    const wxString name = compiled ? qmHelpWorkName(wxFileName(path).GetName()) : wxFileName(path).GetName();
    const wxString basePath = work.File(name);
    m_helpPictureFiles.Clear();
    m_helpPictureFolder = work.GetPath();
    const int pageCount = WriteHelpPages(basePath, parent, compiled, htmlFlags, selectionNames, selectionFlags);
    m_helpPictureFolder.clear();
    const wxArrayString pictures = m_helpPictureFiles;
    m_helpPictureFiles.Clear();
    // A cancelled export leaves the target as it was, without a word; the work folder goes with it.
    if (m_helpCancelled || !WriteHelpProject(basePath + wxT(".hhp"), pageCount, parent, compiled))
        return false;

    wxArrayString files, entries;
    auto ship = [&](const wxString& file) {
        if (wxFileExists(file) && files.Index(file) == wxNOT_FOUND)
        {
            files.Add(file);
            entries.Add(wxFileName(file).GetFullName());
        }
    };
    for (const wxChar* extension : {wxT(".htm"), wxT(".hhc"), wxT(".hhp")})
        ship(basePath + extension);
    for (int page = 1; page <= pageCount; ++page)
        ship(work.File(qmHelpPageName(name, page)));
    for (const wxString& picture : pictures)
        ship(picture);

    if (!compiled)
    {
        // Zipped beside the work files, then copied over the target in one step.
        const wxString zipped = work.File(name + wxT(".htb.zip"));
        if (!CreateZipArchive(zipped, files, entries) || !qmReplaceFileFromCopy(zipped, path))
        {
            BookExportProblem(_("Sorry, could not create HTB file."), parent);
            return false;
        }
        return true;
    }
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    const wxString compilerDir = settings ? settings->FindHtmlHelpWorkshopDir() : wxString();
    const wxString compiledFile = basePath + wxT(".chm");
    if (compilerDir.empty() || !wxDirExists(compilerDir))
    {
        BookExportProblem(_("Sorry, could not find the help compiler chmcmd.\nPlease install the package "
                            "fp-utils, which provides it."),
                          parent);
        return false;
    }
    // The work folder is new, so a compiled file in it can only be this run's.
    wxString problem;
    if (!qmRunHelpCompiler(compilerDir, work.GetPath(), name + wxT(".hhp"), &problem) || !wxFileExists(compiledFile))
    {
        if (problem.empty())
            problem = _("The help compiler chmcmd wrote no file.");
        BookExportProblem(_("Sorry, could not create Microsoft HTML Help file.") + wxT("\n\n") + problem, parent);
        return false;
    }
    if (!qmReplaceFileFromCopy(compiledFile, path))
    {
        BookExportProblem(_("Sorry, could not write to this file; you may be editing it."), parent);
        return false;
    }
    return true;
}
