// The exports of a journal or notebook: one HTML page, one text file or one OpenDocument text of the
// chosen entries, each headed by its title, in the order of the entry names.
#include "books/bookview.h"

#include "books/bookdocument.h"
#include "books/bookentry.h"
#include "books/bookwindow.h"
#include "foundation/encodings/accents.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/workfolder.h"
#include "projects/frameworkutils.h"
#include "richtext/autostyles.h"
#include "richtext/objects/richtexthelpers.h"
#include "richtext/odt/odtlanguage.h"
#include "richtext/odt/odtwriter.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"

#include <wx/filename.h>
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
        if (m_dialog && !m_cancelled && !m_dialog->Update(std::min(done, m_dialog->GetRange())))
            m_cancelled = true;
        return !m_cancelled;
    }
    bool Update(const wxString& /*message*/) override
    {
        if (m_dialog && !m_cancelled && !m_dialog->Pulse())
            m_cancelled = true;
        return !m_cancelled;
    }
    void Close() override { m_dialog.reset(); }
    bool IsCancelled() const { return m_cancelled; }

private:
    std::unique_ptr<wxProgressDialog> m_dialog;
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
    return handler.LoadFile(&buffer, input);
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
    document->Save();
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

wxString BookExportLanguageCode()
{
    if (const qmApplicationServices* app = qmFindApplicationServices())
        return app->GetLanguageCode();
    return wxT("en_GB");
}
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
            wxRichTextHTMLHandler html(wxT("html"), wxT("HTML"), wxRICHTEXT_TYPE_HTML);
            html.SetEncoding(wxT("UTF-8"));
            if (flags & qmBOOK_HTML_EMBED_PICTURES)
                html.SetFlags(wxRICHTEXT_HANDLER_USE_CSS | wxRICHTEXT_HANDLER_NO_HEADER_FOOTER |
                              wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_BASE64);
            else
            {
                html.SetFlags(wxRICHTEXT_HANDLER_NO_HEADER_FOOTER | wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
                // Picture files go to this run's private print folder, never to the shared one.
                html.SetTempDir(GetBookPrintFolder());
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
                stream.WriteString(wxString::FromUTF8(data.data(), data.size()));
                for (const wxString& picture : html.GetTemporaryImageLocations())
                    AddTemporaryPrintFile(picture);
            }
        }
    }
    else
        pmWriteTextAsHtml(stream, text);
    stream.WriteString(wxT("\n"));
    return true;
}

bool qmBookView::WriteBookHtml(const wxString& path, int flags, const wxArrayString& selectionNames,
                               const wxArrayInt& selectionFlags)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    wxArrayString names;
    if (!BookExportListNames(*this, names))
        return false;
    qmSafeOutputFile output(path);
    if (!output.IsOk())
        return false;
    wxTextOutputStream stream(output.GetStream(), wxEOL_NATIVE, wxConvUTF8);
    wxString title;
    wxAppendHtmlEscaped(title, GetBookTitle());
    stream.WriteString(wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/><TITLE>") +
                       title + wxT("</TITLE></HEAD>\n"));
    stream.WriteString(wxT("<BODY>\n"));
    stream.WriteString(wxT("<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n"));

    qmBookEntry scratch;
    wxRichTextXMLHandler xmlHandler;
    xmlHandler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
    wxRichTextBuffer buffer;
    BookExportPrepareBuffer(buffer, document->GetStyleSheet());
    BookExportProgress progress(_("HTML Export"), int(names.size()), BookExportParent(*this));
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!progress.Step(int(i)))
            break;
        if (qmBookSelectionAdmits(selectionNames, selectionFlags, names[i]))
            WriteEntryHtml(stream, flags, names[i], scratch, xmlHandler, buffer);
    }
    buffer.SetStyleSheet(nullptr);
    if (progress.IsCancelled())
        return false;
    stream.WriteString(wxT("</FONT></BODY></HTML>"));
    return output.Commit();
}

// ---- Plain text ----

bool qmBookView::ExportText(const wxString& path, const wxArrayString& selectionNames, const wxArrayInt& selectionFlags)
{
    qmBookDocument* document = GetBookDocument();
    if (!document)
        return false;
    wxArrayString names;
    if (!BookExportListNames(*this, names))
        return false;
    qmSafeOutputFile output(path);
    if (!output.IsOk())
        return false;
    wxTextOutputStream stream(output.GetStream(), wxEOL_NATIVE, wxConvUTF8);
    stream.WriteString(GetBookTitle() + wxT("\n\n"));

    qmBookEntry scratch;
    wxRichTextXMLHandler xmlHandler;
    xmlHandler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
    wxRichTextBuffer buffer;
    BookExportPrepareBuffer(buffer, document->GetStyleSheet());
    BookExportProgress progress(_("Text Export"), int(names.size()), BookExportParent(*this));
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!progress.Step(int(i)))
            break;
        if (!qmBookSelectionAdmits(selectionNames, selectionFlags, names[i]))
            continue;
        const wxString text = BookExportEntryText(document, names[i], scratch);
        if (text.empty())
            continue;
        stream.WriteString(GetEntryTitle(names[i]) + wxT("\n\n"));
        if (IsXmlText(text))
        {
            if (BookExportLoadXml(buffer, xmlHandler, text))
            {
                const wxString plain = BookExportPlainText(buffer);
                if (!plain.empty() && plain != wxT("\n"))
                    stream.WriteString(plain);
            }
        }
        else
            stream.WriteString(text);
        stream.WriteString(wxT("\n"));
    }
    buffer.SetStyleSheet(nullptr);
    if (progress.IsCancelled())
        return false;
    return output.Commit();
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

    wxArrayString names;
    if (!ok || !BookExportListNames(*this, names))
        return false;

    wxArrayString pictures;
    BookExportProgress progress(_("OpenDocument Export"), int(names.size()), parent);
    handler.SetProgress(&progress);
    {
        wxFileOutputStream body(work.File(wxT("content_body.xml")));
        ok = body.IsOk();
        wxTextOutputStream bodyText(body, wxEOL_UNIX, wxConvUTF8);
        qmBookEntry scratch;
        wxRichTextXMLHandler xmlHandler;
        xmlHandler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
        wxRichTextBuffer buffer;
        BookExportPrepareBuffer(buffer, &sheet);
        for (size_t i = 0; ok && i < names.size(); ++i)
        {
            if (!progress.Step(int(i)))
                break;
            if (!qmBookSelectionAdmits(selectionNames, selectionFlags, names[i]))
                continue;
            const wxString text = BookExportEntryText(document, names[i], scratch);
            if (text.empty())
                continue;
            handler.BeginParagraph(bodyText, wxT("Normal"));
            pmWriteTextAsHtml(bodyText, GetEntryTitle(names[i]));
            handler.EndParagraph(bodyText);
            if (IsXmlText(text) && BookExportLoadXml(buffer, xmlHandler, text))
            {
                wxAutomaticStylesHelper styles(&buffer);
                styles.ApplyStyleSheet(&sheet);
                if (!handler.DoSaveFile(&buffer, body))
                    break;
                for (const wxString& picture : handler.GetPictureFiles())
                    if (pictures.Index(picture) == wxNOT_FOUND)
                        pictures.Add(picture);
            }
            bodyText.WriteString(wxT("\n"));
        }
        buffer.SetStyleSheet(nullptr);
        ok = ok && !progress.IsCancelled() && handler.WriteContentXmlFooter(bodyText) && body.Close();
    }
    handler.SetProgress(nullptr);
    if (progress.IsCancelled())
        return false;
    if (ok)
    {
        wxFileOutputStream head(work.File(wxT("content_head.xml")));
        wxTextOutputStream headText(head, wxEOL_UNIX, wxConvUTF8);
        ok = head.IsOk() && handler.WriteContentXmlHeader(headText, &sheet, wxT("UTF-8")) && head.Close();
    }
    if (ok)
    {
        // content.xml is the head followed by the body, byte for byte.
        wxFileOutputStream content(work.File(wxT("content.xml")));
        for (const wxChar* part : {wxT("content_head.xml"), wxT("content_body.xml")})
        {
            wxFileInputStream input(work.File(part));
            ok = ok && input.IsOk() && content.IsOk();
            if (ok)
                content.Write(input);
            ok = ok && content.IsOk();
        }
        ok = ok && content.Close();
        wxRemoveFile(work.File(wxT("content_head.xml")));
        wxRemoveFile(work.File(wxT("content_body.xml")));
    }
    ok = ok && handler.WriteStylesXml(work.File(wxT("styles.xml")), &sheet, properties, true);
    RemoveAutomaticStyles(&sheet);

    if (ok)
    {
        wxArrayString files, archiveNames;
        for (const wxChar* part : {wxT("content.xml"), wxT("meta.xml"), wxT("settings.xml"), wxT("styles.xml")})
        {
            files.Add(work.File(part));
            archiveNames.Add(part);
        }
        files.Add(work.File(wxT("META-INF/manifest.xml")));
        archiveNames.Add(wxT("META-INF/manifest.xml"));
        for (const wxString& picture : pictures)
        {
            files.Add(picture);
            archiveNames.Add(wxT("Pictures/") + wxFileName(picture).GetFullName());
        }
        ok = handler.ZipFiles(path, files, archiveNames);
    }
    progress.Close();
    if (!ok)
        BookExportProblem(_("Sorry, could not archive OpenDocument file."), parent);
    return ok;
}
