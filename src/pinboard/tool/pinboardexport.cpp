// The pinboard's exports and printing: an HTML page (pictures as files or embedded), plain text, and the
// HTML print of the whole board or of the notes to act on. Files are written through a temporary file
// beside the target; picture files go to a private folder of each run, deleted with the program's other
// temporary print files.
#include "pinboard/tool/pinboardview.h"

#include "richtext/htmlwriter.h"
#include "foundation/encodings/accents.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/paths.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/workfolder.h"
#include "foundation/kindcast.h"
#include "pinboard/imageshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/frameworkutils.h"
#include "projects/htmlprinting.h"
#include "projects/projectmanager.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/odt/odtwriter.h"
#include "toolhost/applicationservices.h"
#include "toolhost/fileopening.h"
#include "toolhost/settingshost.h"
#include "richtext/odt/odtlanguage.h"
#include "values/richtextdocsettings.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/utils.h>

#include <cstdlib>

namespace
{
// The note's text as the export writes it: the document's sheet applied and the board's font scaling
// taken off, so that the page shows the sizes the writer chose.
void PinboardExportPrepareText(wxRichTextBuffer& copy, const wxRichTextPinboardShape& note,
                               wxRichTextStyleSheet* sheet, int fontScaling)
{
    // Works on a copy, so the restyling and size changes below never reach the note on the board.
    copy.Copy(note.GetBuffer());
    // The sheet stays the document's property; both callers detach it from the copy once the copy
    // is written.
    copy.SetStyleSheet(sheet);
    if (sheet)
        wxAutomaticStylesHelper(&copy).ApplyStyleSheet(sheet);
    // The shift runs opposite to the one RebuildStyleSheets gives the notes: with a board scaling
    // of 3, the copy is shifted by -3.
    if (fontScaling != 0)
        AdjustBufferFontSizes(copy, -fontScaling);
}

// A buffer holding just one line break counts as empty. Two line breaks or a single space still
// count as text.
bool PinboardExportHasText(const wxString& text)
{
    return !text.empty() && text != wxT("\n");
}

wxString PinboardExportSizeAttributes(const wxSize& size)
{
    if (size.x <= 500)
        return wxString();
    return wxString::Format(wxT(" width=500 height=%d"), static_cast<int>(500.0 / size.x * size.y));
}

// The fallback only names the file when the type has no known extension; nothing is converted to
// PNG.
wxString PinboardExportExtension(int imageType)
{
    wxString extension = wxImageBlock::GetExtensionForType(imageType);
    return extension.empty() ? wxString(wxT("png")) : extension;
}
} // namespace

// Acts on the project manager's one list, which other print files share, so a call removes more
// than this view's own files. Without a manager it does nothing.
void qmPinboardView::DeleteTemporaryExportFiles()
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->DeleteTemporaryFiles();
}

void qmPinboardView::AddTemporaryExportFile(const wxString& path)
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddTemporaryFile(path);
}

void qmPinboardView::ClearTemporaryExportFiles()
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->ForgetTemporaryFiles();
}

// The page goes beside the board's file, "Harbour.qmp" giving "Harbour.htm", so the document needs
// a file name first.
bool qmPinboardView::ViewAsHtml()
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document || document->GetFilename().empty())
        return false;
    // From the whole name: "Harbour.v1" and "Harbour.v2" must not write one "Harbour.htm".
    const wxString target = qmDocumentStem(document->GetFilename(), wxT("qmp")) + wxT(".htm");
    // Flag 2 embeds the pictures, so the page needs no folder that a later export would delete.
    // The viewer starts only after the page was written in full.
    return ExportHtml(target, 2) && ViewHtmlFile(target, m_pinboardWindow);
}

// Serves as the page title, as the first line of a text export and as the name suggested in the
// export chooser.
wxString qmPinboardView::GetExportTitle() const
{
    qmPinboardDocument* document = GetPinboardDocument();
    return document ? qmShownFileName(document->GetFilename(), wxT("qmp")) : wxString();
}

// Returns an empty string when the folder cannot be made, which PrintOrPreview takes as a failure.
wxString qmPinboardView::MakeExportFolder()
{
    qmReportWorkFolder folder(wxT("quillmere-pinboard"));
    if (!folder.IsOk())
        return wxString();
    // Release ends the guard's hold on the folder, which would otherwise be removed on return.
    // From then on the manager's list is what gets it deleted.
    const wxString path = folder.Release();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddTemporaryFile(path);
    return path;
}

// Writes the inside of the page, shape by shape in board order; a null notes means the whole
// board. Flag 2 embeds pictures as base64 and leaves the pictures folder unused. Without it they
// become files in that folder, and flag 1 makes the references to image shapes file URLs instead
// of plain paths. The document must exist: it is used without a check, and the callers have made
// one.
bool qmPinboardView::WriteHtmlBody(wxTextOutputStream& text, int flags, const wxPinboardShapes* notes,
                                   const wxString& pictures)
{
    qmPinboardDocument* document = GetPinboardDocument();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    // Advances only for image shapes saved as files, so their names run pinboardimage1,
    // pinboardimage2 and so on. Starting at 1 on each run is possible because each run has a
    // folder of its own.
    int counter = 1;
    for (wxPinboardShape* shape : document->GetBoard().GetShapes())
    {
        // The notes act as a filter only: their own order does not matter, the board's does.
        if (notes && !notes->Contains(shape))
            continue;
        auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape);
        auto* picture = qmDynamicCast<wxImagePinboardShape>(shape);
        // Other kinds of shape leave no trace in the page, not even their caption or a rule.
        if (!note && !picture)
            continue;
        if (!shape->GetCaption().empty())
        {
            text << wxT("<b>");
            pmWriteTextAsHtml(text, shape->GetCaption());
            text << wxT("</b><p>\n");
        }
        if (note)
        {
            // A note without text still gets its caption above and the rule below.
            if (PinboardExportHasText(note->GetPlainText()))
            {
                // The handler makes a fragment without header and footer, since WriteHtmlPage
                // supplies the HTML frame around it.
                qmRichTextHtmlHandler html(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML);
                html.SetEncoding(wxT("UTF-8"));
                if (flags & 2)
                    html.SetFlags(wxRICHTEXT_HANDLER_NO_HEADER_FOOTER | wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_BASE64);
                else
                {
                    html.SetFlags(wxRICHTEXT_HANDLER_NO_HEADER_FOOTER | wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
                    html.SetTempDir(pictures);
                }
                wxRichTextBuffer copy;
                PinboardExportPrepareText(copy, *note, document->GetStyleSheet(), document->GetBoard().GetFontScaling());
                wxMemoryOutputStream bytes;
                bool saved = false;
                {
                    // A note that cannot be converted is left out without a log message, and the
                    // page goes on with the next shape.
                    wxLogNull quiet;
                    saved = html.SaveFile(&copy, bytes);
                }
                copy.SetStyleSheet(nullptr);
                if (saved)
                {
                    // The handler delivers UTF-8 bytes, but the text stream encodes whatever it is
                    // given. The bytes are therefore decoded to a string first, or they would be
                    // encoded twice.
                    std::string data(static_cast<size_t>(bytes.GetSize()), '\0');
                    bytes.CopyTo(data.data(), data.size());
                    text << wxString::FromUTF8(data.data(), data.size());
                    if (manager)
                        for (const wxString& file : html.GetTemporaryImageLocations())
                            manager->AddTemporaryFile(file);
                }
            }
            text << wxT("\n<hr>\n");
            continue;
        }
        const wxImageBlock& block = picture->GetImageBlock();
        const wxString size = PinboardExportSizeAttributes(picture->GetImageSize());
        if (!(flags & 2))
        {
            const wxString name =
                wxString::Format(wxT("pinboardimage%d.%s"), counter++, PinboardExportExtension(block.GetImageType()));
            const wxString file = pictures + wxT("/") + name;
            if (block.IsOk() && block.Write(file) && manager)
                manager->AddTemporaryFile(file);
            const wxString reference = (flags & 1) ? wxFilenameToFileURL(file) : file;
            text << wxT("<center><img src=\"") << reference << wxT("\"") << size << wxT("></center>\n");
        }
        else if (block.IsOk())
        {
            // The encoded text is an array this method owns and must free with delete[]. A null
            // result writes no picture, but the rule below still follows.
            wxChar* base64 = EncodeBytesAsBase64(block.GetData(), block.GetDataSize());
            if (base64)
            {
                text << wxT("<center>") << wxT("<img src=\"data:") << GetImageMimeType(block.GetImageType())
                     << wxT(";base64,") << base64 << wxT("\"") << size << wxT("/>\n") << wxT("</center>");
                delete[] base64;
            }
        }
        text << wxT("<br clear=all><p>\n<hr>\n");
    }
    return true;
}

// Ends any edit under way first, so that the text being typed is in the note when it is copied.
// The old temporary files must go before MakeExportFolder puts the new folder on the same list.
bool qmPinboardView::ExportHtml(const wxString& path, int flags, const wxPinboardShapes* notes)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document)
        return false;
    if (wxPinboardCtrl* ctrl = GetCtrl())
        ctrl->EndEdits();
    DeleteTemporaryExportFiles();
    const wxString pictures = (flags & 2) ? wxString() : MakeExportFolder();
    return WriteHtmlPage(path, flags, notes, pictures);
}

// Expects edits ended and old temporary files gone, and does neither itself. PrintOrPreview
// depends on that: its page lies inside the pictures folder, which the clean-up in ExportHtml
// would delete before the page is written.
bool qmPinboardView::WriteHtmlPage(const wxString& path, int flags, const wxPinboardShapes* notes,
                                   const wxString& pictures)
{
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    {
        wxTextOutputStream text(out.GetStream(), wxEOL_NATIVE, wxConvUTF8);
        wxString title;
        // The title is document text like every other in the page.
        wxAppendHtmlEscaped(title, GetExportTitle());
        text << wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/><TITLE>")
             << title << wxT("</TITLE></HEAD>\n") << wxT("<BODY>\n")
             << wxT("<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\n");
        WriteHtmlBody(text, flags, notes, pictures);
        text << wxT("</FONT></BODY></HTML>");
        // The text must have reached the output, and the text stream be gone, before Commit puts
        // the new file in the target's place.
        text.Flush();
    }
    return out.Commit();
}

// Writes text notes only; image shapes are left out together with their captions. The target is
// replaced at Commit, so an earlier return leaves an existing file as it was.
bool qmPinboardView::ExportText(const wxString& path)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document)
        return false;
    if (wxPinboardCtrl* ctrl = GetCtrl())
        ctrl->EndEdits();
    qmSafeOutputFile out(path);
    if (!out.IsOk())
        return false;
    {
        wxTextOutputStream text(out.GetStream(), wxEOL_NATIVE, wxConvUTF8);
        text << GetExportTitle() << wxT("\n\n");
        for (wxPinboardShape* shape : document->GetBoard().GetShapes())
        {
            auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape);
            if (!note)
                continue;
            // The caption is written even when the note has no text below it.
            if (!note->GetCaption().empty())
                text << note->GetCaption() << wxT("\n\n");
            const wxString plain = note->GetPlainText();
            if (PinboardExportHasText(plain))
                text << plain << wxT("\n");
        }
        text.Flush();
    }
    return out.Commit();
}

void qmPinboardView::Export()
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document || !m_pinboardWindow)
        return;
    // The export starts beside the board, or among the writer's documents for a board not yet saved.
    wxFileDialog dialog(wxGetTopLevelParent(m_pinboardWindow), _("Export Pinboard"),
                        qmChooserStartFolder(wxPathOnly(document->GetFilename())), GetExportTitle(),
                        _("HTML files (*.html)|*.html|Text files (*.txt)|*.txt|OpenDocument files (*.odt)|*.odt"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    // The index follows the order of the filters in the dialog: 0 is HTML, 1 is text, 2 is
    // OpenDocument. A filter added or moved there must be matched here.
    const int kind = dialog.GetFilterIndex();
    // Whatever follows the last dot counts as an extension: "Harbour.v2" is kept as typed, while
    // "Harbour" gets one. The format comes from the chosen filter, not from the typed extension.
    const bool noExtension = wxFileName(path).GetExt().empty();
    if (kind == 2)
    {
        // The OpenDocument export says itself what went wrong.
        ExportOdt(noExtension ? path + wxT(".odt") : path);
        return;
    }
    if (noExtension)
        path += kind == 1 ? wxT(".txt") : wxT(".html");
    const bool written = kind == 1 ? ExportText(path) : ExportHtml(path, 2);
    if (!written)
        wxMessageBox(wxString::Format(_("Sorry, could not write %s."), path), _("File Export Problem"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(m_pinboardWindow));
}

// Returns true only when the page was printed or previewed. Failures show a message; an outcome
// that is neither Done nor Failed returns false silently.
bool qmPinboardView::PrintOrPreview(bool preview, const wxPinboardShapes* notes)
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting();
    if (!document || !printing)
        return false;
    if (wxPinboardCtrl* ctrl = GetCtrl())
        ctrl->EndEdits();
    // The print page and its pictures live in a private folder of their own, kept until the temporary
    // files go. The files of the last export or print go first: going after the folder is made, they
    // would take the new folder with them.
    DeleteTemporaryExportFiles();
    const wxString folder = MakeExportFolder();
    // Without a folder the name stays empty, as joining the two would otherwise point at
    // "/quill.htm" in the root folder.
    m_printFile = folder.empty() ? wxString() : folder + wxT("/quill.htm");
    // Flag 1 without 2: pictures are files in the folder, and image shapes are referred to by file
    // URL.
    if (m_printFile.empty() || !WriteHtmlPage(m_printFile, 1, notes, folder))
    {
        wxMessageBox(_("Sorry, could not prepare the pinboard for printing."), _("Print Problem"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(m_pinboardWindow));
        return false;
    }
    // The printing code replaces the two marks with page numbers, so the second of five pages is
    // headed "Harbour.qmp (2/5)".
    printing->SetHeader(wxFileNameFromPath(document->GetFilename()) + wxT(" (@PAGENUM@/@PAGESCNT@)<hr>"),
                        wxPAGE_ALL);
    // The last argument asks for printing, hence the inverted preview.
    const pmPrintOutcome outcome = pmSendHtmlFile(*printing, m_printFile, !preview);
    if (outcome == pmPrintOutcome::Failed)
        wxMessageBox(pmPrintFailureText(!preview), pmPrintProblemCaption(), wxOK | wxICON_EXCLAMATION,
                     wxGetTopLevelParent(m_pinboardWindow));
    return outcome == pmPrintOutcome::Done;
}

// ---- OpenDocument ----

namespace
{
// Falls back to British English when no application services are found, so the document always
// names a language.
wxString PinboardExportLanguageCode()
{
    if (const qmApplicationServices* app = qmFindApplicationServices())
        return app->GetLanguageCode();
    return wxT("en_GB");
}

void PinboardExportProblem(const wxString& message, wxWindow* parent)
{
    wxMessageBox(message, _("File Export Problem"), wxOK | wxICON_EXCLAMATION, parent);
}

} // namespace

// Builds the package as loose files in the work folder and zips them at the end. One handler
// serves all the parts, because what it gathers while writing the body is needed for the head. The
// ok flag carries the first failure through, skipping the later writing steps and ending in a
// single message.
bool qmPinboardView::ExportOdt(const wxString& path)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document)
        return false;
    if (wxPinboardCtrl* ctrl = GetCtrl())
        ctrl->EndEdits();
    DeleteTemporaryExportFiles();
    wxWindow* parent = m_pinboardWindow ? wxGetTopLevelParent(m_pinboardWindow) : nullptr;
    // A fresh private folder per export, removed with its contents when the export ends, whatever way;
    // the process's current folder is never changed.
    qmReportWorkFolder work(wxT("quillmere"));
    // The folder is tested first, so no subfolder is made under an invalid path. Mode 0700 keeps
    // the subfolders to the current user.
    if (!work.IsOk() || !wxFileName::Mkdir(work.File(wxT("META-INF")), 0700) ||
        !wxFileName::Mkdir(work.File(wxT("Pictures")), 0700))
    {
        PinboardExportProblem(_("Sorry, could not find a temporary directory."), parent);
        return false;
    }
    wxRichTextStyleSheet* sheet = document->GetStyleSheet();
    // The registry and the picture counter are shared by all exports in the process. Both are
    // reset so that styles and numbers of an earlier export do not run into this one.
    wxGetODTAutomaticStyleRegistry().Clear();
    wxRichTextODTHandler handler(wxT("ODT"), wxT("odt"), wxRICHTEXT_TYPE_ODT);
    handler.SetPicturesFolder(work.File(wxT("Pictures")));
    wxRichTextODTHandler::SetPictureCounter(0);
    wxRichTextDocumentSettings properties;
    properties.m_generator = wxString::Format(wxT("Veltrane Quillmere %.2f"), 2.43);
    properties.m_language = qmOdtMetaLanguage(PinboardExportLanguageCode());
    properties.m_defaultStyle = wxT("Normal");
    handler.SetDocumentProperties(properties);
    bool ok = handler.WriteManifestXml(work.File(wxT("META-INF/manifest.xml"))) &&
              handler.WriteMetaXml(work.File(wxT("meta.xml")), properties) &&
              handler.WriteSettingsXml(work.File(wxT("settings.xml")));

    // Collects the picture files that ZipPackageFolder is to pack: those inside notes and those of
    // image shapes.
    wxArrayString pictures;
    if (ok)
    {
        wxFileOutputStream body(work.File(wxT("content_body.xml")));
        wxTextOutputStream bodyText(body, wxEOL_UNIX, wxConvUTF8);
        ok = body.IsOk();
        int counter = 1;
        for (wxPinboardShape* shape : document->GetBoard().GetShapes())
        {
            auto* note = qmDynamicCast<wxRichTextPinboardShape>(shape);
            auto* picture = qmDynamicCast<wxImagePinboardShape>(shape);
            // After a failed note the loop only runs out, writing nothing more.
            if (!ok || (!note && !picture))
                continue;
            if (!shape->GetCaption().empty())
            {
                handler.BeginParagraph(bodyText, wxT("Normal"));
                pmWriteTextAsHtml(bodyText, shape->GetCaption());
                handler.EndParagraph(bodyText);
            }
            if (note)
            {
                if (PinboardExportHasText(note->GetPlainText()))
                {
                    wxRichTextBuffer copy;
                    PinboardExportPrepareText(copy, *note, sheet, document->GetBoard().GetFontScaling());
                    // Goes straight to the file stream that bodyText also wraps, so captions,
                    // notes and picture frames land in the file in board order.
                    ok = handler.DoSaveFile(&copy, body);
                    copy.SetStyleSheet(nullptr);
                    // The check for duplicates keeps a file that the handler reports again after a
                    // later note from being listed twice.
                    for (const wxString& file : handler.GetPictureFiles())
                        if (pictures.Index(file) == wxNOT_FOUND)
                            pictures.Add(file);
                }
                bodyText << wxT("\n");
                continue;
            }
            const wxImageBlock& block = picture->GetImageBlock();
            const wxString fileName =
                wxString::Format(wxT("pinboardimage%d.%s"), counter, PinboardExportExtension(block.GetImageType()));
            // The file name above and the frame name share a number, so the counter steps only
            // here. It steps before the picture is written: if the second of three fails, the
            // names used are 1 and 3.
            const wxString frameName = wxString::Format(wxT("pinboardimage%d"), counter++);
            const wxString file = work.File(wxT("Pictures/") + fileName);
            // A picture that cannot be written is left out without failing the export; its caption
            // is already in the body.
            if (!block.IsOk() || !block.Write(file))
                continue;
            pictures.Add(file);
            double width = PixelsToCentimetres(picture->GetImageSize().x);
            double height = PixelsToCentimetres(picture->GetImageSize().y);
            // Limits the width to 15 cm in proportion: 20 by 10 cm becomes 15 by 7.5. The height
            // must be changed first, as it needs the old width.
            if (width > 15.0)
            {
                height *= 15.0 / width;
                width = 15.0;
            }
            wxRichTextODTPieceHandler frames;
            frames.BeginParagraph(bodyText, wxT("PW Normal"));
            frames.WriteImageFrame(bodyText, wxT("fr1"), frameName, wxT("Pictures/") + fileName, width, height, 0, 0,
                                   0, -1);
            frames.EndParagraph(bodyText);
        }
        // Closing here makes a late write error count, and completes the file before it is joined
        // to the head.
        ok = ok && handler.WriteContentXmlFooter(bodyText) && body.Close();
    }
    if (ok)
    {
        // The head comes after the body, which declared the automatic styles it uses.
        wxFileOutputStream head(work.File(wxT("content_head.xml")));
        wxTextOutputStream headText(head, wxEOL_UNIX, wxConvUTF8);
        ok = head.IsOk() && handler.WriteContentXmlHeader(headText, sheet, wxT("UTF-8")) && head.Close();
    }
    // The list sets the order in content.xml: the head comes first although it was written second.
    ok = ok && qmJoinWorkFiles(work, wxT("content.xml"), wxSplit(wxT("content_head.xml,content_body.xml"), ','));
    ok = ok && handler.WriteStylesXml(work.File(wxT("styles.xml")), sheet, properties, true);
    // Runs after a failure too, because the sheet is the document's own: automatic styles left in
    // it would be saved with the board. It must follow the writing of the head and styles.xml,
    // which are given the same sheet.
    RemoveAutomaticStyles(sheet);
    // The archive has to be finished before this method returns, as the work folder is removed
    // then.
    ok = ok && handler.ZipPackageFolder(path, work.GetPath(), pictures);
    if (!ok)
        PinboardExportProblem(_("Sorry, could not archive OpenDocument file."), parent);
    return ok;
}
