// The pinboard's exports and printing: an HTML page (pictures as files or embedded), plain text, and the
// HTML print of the whole board or of the notes to act on. Files are written through a temporary file
// beside the target; picture files go to a private folder of each run, deleted with the program's other
// temporary print files.
#include "pinboard/tool/pinboardview.h"

#include "foundation/encodings/accents.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/safeoutput.h"
#include "foundation/files/workfolder.h"
#include "pinboard/imageshape.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "projects/frameworkutils.h"
#include "projects/projectmanager.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/odt/odtwriter.h"
#include "toolhost/settingshost.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include <cstdlib>

namespace
{
// The note's text as the export writes it: the document's sheet applied and the board's font scaling
// taken off, so that the page shows the sizes the writer chose.
void PinboardExportPrepareText(wxRichTextBuffer& copy, const wxRichTextPinboardShape& note,
                               wxRichTextStyleSheet* sheet, int fontScaling)
{
    copy.Copy(note.GetBuffer());
    copy.SetStyleSheet(sheet);
    if (sheet)
        wxAutomaticStylesHelper(&copy).ApplyStyleSheet(sheet);
    if (fontScaling != 0)
        AdjustBufferFontSizes(copy, -fontScaling);
}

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

wxString PinboardExportExtension(int imageType)
{
    wxString extension = wxImageBlock::GetExtensionForType(imageType);
    return extension.empty() ? wxString(wxT("png")) : extension;
}
} // namespace

void qmPinboardView::DeleteTemporaryExportFiles()
{
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->DeleteTemporaryFiles();
}

wxString qmPinboardView::GetExportTitle() const
{
    qmPinboardDocument* document = GetPinboardDocument();
    return document ? wxFileName(document->GetFilename()).GetName() : wxString();
}

wxString qmPinboardView::MakeExportFolder()
{
    qmReportWorkFolder folder(wxT("quillmere-pinboard"));
    if (!folder.IsOk())
        return wxString();
    const wxString path = folder.Release();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddTemporaryFile(path);
    return path;
}

bool qmPinboardView::WriteHtmlBody(wxTextOutputStream& text, int flags, const wxPinboardShapes* notes,
                                   const wxString& pictures)
{
    qmPinboardDocument* document = GetPinboardDocument();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    int counter = 1;
    for (wxPinboardShape* shape : document->GetBoard().GetShapes())
    {
        if (notes && !notes->Contains(shape))
            continue;
        auto* note = wxDynamicCast(shape, wxRichTextPinboardShape);
        auto* picture = wxDynamicCast(shape, wxImagePinboardShape);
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
            if (PinboardExportHasText(note->GetPlainText()))
            {
                wxRichTextHTMLHandler html(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML);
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
                    wxLogNull quiet;
                    saved = html.SaveFile(&copy, bytes);
                }
                copy.SetStyleSheet(nullptr);
                if (saved)
                {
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

bool qmPinboardView::ExportHtml(const wxString& path, int flags, const wxPinboardShapes* notes)
{
    qmPinboardDocument* document = GetPinboardDocument();
    if (!document)
        return false;
    if (wxPinboardCtrl* ctrl = GetCtrl())
        ctrl->EndEdits();
    DeleteTemporaryExportFiles();
    const wxString pictures = (flags & 2) ? wxString() : MakeExportFolder();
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
        text.Flush();
    }
    return out.Commit();
}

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
            auto* note = wxDynamicCast(shape, wxRichTextPinboardShape);
            if (!note)
                continue;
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
    wxFileDialog dialog(wxGetTopLevelParent(m_pinboardWindow), _("Export Pinboard"), wxEmptyString, GetExportTitle(),
                        _("HTML files (*.html)|*.html|Text files (*.txt)|*.txt"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString path = dialog.GetPath();
    const bool text = dialog.GetFilterIndex() == 1;
    if (wxFileName(path).GetExt().empty())
        path += text ? wxT(".txt") : wxT(".html");
    const bool written = text ? ExportText(path) : ExportHtml(path, 2);
    if (!written)
        wxMessageBox(wxString::Format(_("Sorry, could not write %s."), path), _("File Export Problem"),
                     wxOK | wxICON_EXCLAMATION, wxGetTopLevelParent(m_pinboardWindow));
}

bool qmPinboardView::PrintOrPreview(bool preview, const wxPinboardShapes* notes)
{
    qmPinboardDocument* document = GetPinboardDocument();
    wxHtmlEasyPrinting* printing = qmGetSettingsHost().GetHtmlPrinting();
    if (!document || !printing)
        return false;
    // The print page lives in a private folder of its own, kept until the temporary files go.
    const wxString folder = MakeExportFolder();
    if (folder.empty())
        return false;
    m_printFile = folder + wxT("/quill.htm");
    if (!ExportHtml(m_printFile, 1, notes))
        return false;
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        manager->AddTemporaryFile(folder);
    printing->SetHeader(wxFileNameFromPath(document->GetFilename()) + wxT(" (@PAGENUM@/@PAGESCNT@)<hr>"),
                        wxPAGE_ALL);
    if (preview)
        printing->PreviewFile(m_printFile);
    else
        printing->PrintFile(m_printFile);
    return false;
}
