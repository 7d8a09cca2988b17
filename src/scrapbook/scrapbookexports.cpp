// Chosen scraps written as one HTML page or as plain text, and the scraps below the selection shown in
// the browser.
#include "scrapbook/scrapbookmodule.h"
#include "foundation/files/fileops.h"

#include "foundation/files/safesave.h"
#include "foundation/files/workfolder.h"
#include "foundation/kindcast.h"
#include "foundation/text/textescapes.h"
#include "projects/document.h"
#include "projects/frameworkutils.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/projectmanager.h"
#include "projects/textnote.h"
#include "projects/urldocument.h"
#include "richtext/odt/odtlanguage.h"
#include "richtext/odt/odtwriter.h"
#include "richtext/xmltext.h"
#include "toolhost/applicationservices.h"
#include "richtext/objects/richtexthelpers.h"
#include "scrapbook/scrapexportsupport.h"
#include "scrapbook/scrapprogress.h"
#include "scrapbook/textscrap.h"
#include "toolhost/accessors.h"
#include "toolhost/fileopening.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>

namespace
{
// Opens the page for both the HTML export and the browser view. BODY and FONT are left open, so
// the caller must end the page: BuildScrapsHtmlPage writes the closing tags itself,
// ShowScrapsInBrowser calls the document's WriteHtmlFooter. The head declares utf-8, so the
// callers have to keep to that encoding, as they do with wxConvUTF8. The title is turned into HTML
// text first, since it may hold markup characters.
void ScrapbookWritePageHead(wxTextOutputStream& out, const wxString& title)
{
    out << wxT("<HTML><HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/><TITLE>")
        << pmTextAsHtml(title) << wxT("</TITLE></HEAD>\r\n");
    out << wxT("<BODY>\r\n");
    out << wxT("<FONT FACE=\"Arial, Lucida Sans, Helvetica\">\r\n");
}

// The box is modal, so the caller goes on once the writer has closed it. The caption is the
// application's name followed by the given words.
void ScrapbookExportProblem(const wxString& message, const wxString& what)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const wxString caption = (manager ? manager->GetAppName() : wxString()) + wxT(" ") + what;
    wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, qmMainFrameWindow(GetMainFrame()));
}

// Keeps the folder of the last page shown in the browser until the next page or the end of the run.
std::unique_ptr<qmReportWorkFolder>& ScrapbookBrowserFolder()
{
    // Made on first use. Moving a new folder in destroys the one held before, so the page shown
    // last is the one whose folder is kept.
    static std::unique_ptr<qmReportWorkFolder> folder;
    return folder;
}
} // namespace

// Names the scraps an export had to leave out, one a line, so that the writer knows what is missing.
wxString qmScrapLeftOutMessage(const wxArrayString& lines)
{
    wxString message = _("The other scraps were exported, but these could not be and were left out:");
    message << wxT("\n");
    for (const wxString& line : lines)
        message << wxT("\n") << line;
    return message;
}

// Where the scrap is in the tree, as the writer finds it there: its folders and its title, and where
// scraps beside it share that title, its place among them ("Ideas/Harbour/Untitled (2 of 3 so named)").
wxString qmScrapPlaceInTree(pmDocument* scrap)
{
    // The slash is added just when there is a path before it, so a scrap without one shows as its
    // bare title.
    wxString place = scrap->GetParentPath();
    place << (place.empty() ? wxT("") : wxT("/")) << scrap->GetTitle();
    pmDocument* parent = scrap->GetParent();
    if (!parent)
        return place;
    // Namesake counts the children with the same title, the scrap included, and index notes the
    // count on reaching the scrap itself. For the children Untitled, Map, Untitled, Untitled and
    // the third of them, this gives 2 of 3. A title used once counts 1 and gets no suffix.
    int namesake = 0;
    int index = 0;
    for (auto node = parent->GetChildren().GetFirst(); node; node = node->GetNext())
        if (node->GetData()->GetTitle() == scrap->GetTitle())
        {
            ++namesake;
            if (node->GetData() == scrap)
                index = namesake;
        }
    if (namesake > 1)
        place << wxT(" ") << wxString::Format(_("(%d of %d so named)"), index, namesake);
    return place;
}

// Works out the reason afterwards from the scrap's kind and from whether its picture file exists
// now; the failure itself is not passed in. A new kind of scrap gets the general sentence at the
// end until it has a case here.
wxString qmScrapLeftOutLine(pmDocument* scrap)
{
    const wxString place = qmScrapPlaceInTree(scrap);
    if (qmDynamicCast<pmImageNoteDocument>(scrap) && !scrap->GetFilename().empty())
    {
        const wxString picture = wxFileName(scrap->GetFullPath()).GetFullName();
        if (!wxFileExists(scrap->GetFullPath()))
            return wxString::Format(_("%s: it has no picture (%s is missing)."), place, picture);
        return wxString::Format(_("%s: the picture %s could not be read."), place, picture);
    }
    if (scrap->GetClassInfo()->GetClassName() == wxString(wxT("qmCollageDocument")))
        return wxString::Format(_("%s: its picture could not be drawn or read."), place);
    return wxString::Format(_("%s: its page could not be written."), place);
}

// Expects a project with a root node, which ExportScrapsToHtml has checked. The page is written
// straight into the caller's string, so after a false result it may hold a part of the page and
// must not be saved.
bool qmModule::BuildScrapsHtmlPage(pmProject* project, const wxArrayInt& selection, wxString& page,
                                   wxArrayString* leftOut)
{
    page.clear();
    wxStringOutputStream memory(&page, wxConvUTF8);
    // Every line feed goes out as CR LF, the fragments' too.
    wxTextOutputStream out(memory, wxEOL_DOS, wxConvUTF8);
    ScrapbookWritePageHead(out, project->GetDisplayTitle());
    if (!WriteScrapsHtml(project->GetRootNode(), out, selection, leftOut))
        return false;
    out << wxT("</FONT></BODY></HTML>\n");
    out.Flush();
    return true;
}

bool qmModule::ExportScrapsToHtml(pmProject* project, const wxString& fileName, const wxArrayInt& selection)
{
    if (!project || !project->GetRootNode())
        return false;
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxString page;
    wxArrayString leftOut;
    bool written = false;
    qmScrapProgress progress(_("HTML Export"), CountChosenScraps(project->GetRootNode(), selection),
                             qmMainFrameWindow(GetMainFrame()));
    {
        qmScrapHtmlRenderingMode embedded(manager, 2);
        project->SetHtmlPath(fileName);
        // The whole page is built in memory first, and the file is written just when that
        // succeeded, so a stopped or failed walk does not reach the target.
        written = BuildScrapsHtmlPage(project, selection, page, &leftOut) && wxSaveTextFileSafely(fileName, page);
    }
    // Cancelled: the target was not touched.
    if (progress.WasCancelled())
        return false;
    // Leaving scraps out does not count as failure: the file is there and the result is true, but
    // the writer is told what is missing. Cancelling has returned above without a message.
    if (!written)
        ScrapbookExportProblem(_("Sorry, could not export these scraps to HTML."), _("HTML export problem"));
    else if (!leftOut.IsEmpty())
        ScrapbookExportProblem(qmScrapLeftOutMessage(leftOut), _("HTML export problem"));
    return written;
}

// Writes the title and then what the kind has as text. It returns true on every path, so no scrap
// ends the walk. Kinds not named here, such as folders and shortcuts, write nothing.
bool qmModule::WriteScrapText(pmDocument* document, wxTextOutputStream& stream)
{
    if (auto* scrap = qmDynamicCast<qmRichTextScrap>(document))
    {
        stream << scrap->GetTitle() << wxT("\n");
        wxString text;
        // Remembered so that text brought in for the export alone can be let go again below.
        const bool wasLoaded = scrap->IsLoaded();
        if (!wasLoaded)
            scrap->Load();
        text = scrap->GetText();
        // Rich text is held as XML and is reduced to its plain text; other text goes out as it is.
        // XML without any plain text leaves just the title line.
        if (IsXmlText(text))
        {
            const wxString plain = GetPlainTextFromXML(text);
            if (!plain.empty())
                stream << plain << wxT("\n");
        }
        else if (!text.empty())
            // The text ends with a line end so that the next title starts a line of its own.
            stream << text << (text.EndsWith(wxT("\n")) ? wxT("") : wxT("\n"));
        // The text is dropped just when this export loaded it, nothing has changed it and no view
        // shows it. Without those tests unsaved changes or the content of an open view could be
        // lost. Clearing the loaded flag makes the next reader load it again.
        if (!wasLoaded && !scrap->IsModified() && scrap->GetView() == nullptr)
        {
            scrap->SetText(wxEmptyString);
            scrap->SetLoaded(false);
        }
        return true;
    }
    if (auto* note = qmDynamicCast<pmTextNoteDocument>(document))
    {
        stream << note->GetTitle() << wxT("\n");
        if (!note->IsLoaded())
            note->Load();
        // A note's text is set off from its title by an empty line, which the rich text scraps
        // above do not have.
        if (!note->GetText().empty())
            stream << wxT("\n") << note->GetText() << wxT("\n");
        return true;
    }
    if (auto* link = qmDynamicCast<pmURLDocument>(document))
    {
        stream << link->GetTitle() << wxT("\n");
        if (!link->IsLoaded())
            link->Load();
        stream << _("URL:") << wxT(" ") << link->GetAddress() << wxT("\n");
        if (!link->GetDescription().empty())
            stream << link->GetDescription() << wxT("\n");
        return true;
    }
    // These kinds have no text to give, so their title alone marks their place in the file.
    if (qmDynamicCast<pmImageNoteDocument>(document) || document->GetClassInfo()->GetClassName() == wxString(wxT("qmCollageDocument")) ||
        document->GetClassInfo()->GetClassName() == wxString(wxT("pmHTMLDocument")))
        stream << document->GetTitle() << wxT("\n");
    return true;
}

bool qmModule::WriteScrapsText(pmDocument* document, wxTextOutputStream& stream, const wxArrayInt& selection)
{
    return WalkChosenScraps(document, selection, [this, &stream](pmDocument* scrap) { return WriteScrapText(scrap, stream); });
}

bool qmModule::ExportScrapsToText(pmProject* project, const wxString& fileName, const wxArrayInt& selection)
{
    if (!project || !project->GetRootNode())
        return false;
    wxString text;
    qmScrapProgress progress(_("Text Export"), CountChosenScraps(project->GetRootNode(), selection),
                             qmMainFrameWindow(GetMainFrame()));
    {
        wxStringOutputStream memory(&text, wxConvUTF8);
        // Line feeds become the platform's own line end here, while the HTML page uses CR LF
        // everywhere.
        wxTextOutputStream out(memory, wxEOL_NATIVE, wxConvUTF8);
        // The result is not used: WriteScrapText does not fail, and whether the walk was stopped
        // is read from the progress box below, before the file is written.
        WriteScrapsText(project->GetRootNode(), out, selection);
        out.Flush();
    }
    if (progress.WasCancelled())
        return false;
    if (wxSaveTextFileSafely(fileName, text))
        return true;
    ScrapbookExportProblem(_("Sorry, could not export these scraps to text."), _("text export problem"));
    return false;
}

// Writes the page to a temporary folder and opens it. A null result at any step of the chain from
// manager to selection to project ends the command quietly.
void qmModule::ShowScrapsInBrowser(wxCommandEvent&)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    pmProject* project = selected ? selected->GetProject() : nullptr;
    if (!project)
        return;
    // A private folder, not a file beside the scrapbook that might be the writer's own export.
    auto folder = std::make_unique<qmReportWorkFolder>();
    if (!folder->IsOk())
        return;
    wxFileName name(qmDocumentStem(project->GetFilename(), wxT("qms")) + wxT(".htm"));
    // Replaces whatever folder the stem brings along, so the page lands in the work folder and not
    // beside the scrapbook.
    name.SetPath(folder->GetPath());
    const wxString path = name.GetFullPath(wxPATH_UNIX);
    wxString page;
    wxArrayString leftOut;
    bool written = false;
    {
        wxStringOutputStream memory(&page, wxConvUTF8);
        wxTextOutputStream out(memory, wxEOL_DOS, wxConvUTF8);
        ScrapbookWritePageHead(out, project->GetDisplayTitle());
        // The scraps' walk of the exports: a scrap that cannot be written is named, not the end of the page;
        // pictures by their whole address, as the page lies in a folder of its own.
        written = WriteScrapsHtml(selected, out, wxArrayInt(), &leftOut) && selected->WriteHtmlFooter(out);
        out.Flush();
    }
    project->SetHtmlPath(path);
    // On failure the new folder goes with its local pointer, and the folder of the page shown
    // before stays held.
    if (!written || !wxSaveTextFileSafely(path, page))
    {
        ScrapbookExportProblem(_("Sorry, could not export these scraps to HTML."), _("HTML export problem"));
        return;
    }
    // Must happen before the function ends: the browser reads the page on its own time, and a
    // folder owned by the local pointer would be destroyed on return.
    ScrapbookBrowserFolder() = std::move(folder);
    ViewHtmlFile(path, GetDialogParent(qmMainFrameWindow(GetMainFrame())));
    if (!leftOut.IsEmpty())
        ScrapbookExportProblem(qmScrapLeftOutMessage(leftOut), _("HTML export problem"));
}

void qmModule::OnUpdateShowScrapsInBrowser(wxUpdateUIEvent& event)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    pmDocument* selected = manager ? manager->GetSelectedDocument() : nullptr;
    event.Enable(selected && selected->GetProject());
}

namespace
{
// A "Normal" paragraph with the text at the end of the buffer.
void ScrapbookAddNormalParagraph(wxRichTextBuffer& buffer, const wxString& text)
{
    // The paragraph carries just the style's name. Its look comes from the style sheet, and
    // ExportScrapsToOdt names the same style as the document's default.
    wxRichTextAttr style;
    style.SetParagraphStyleName(wxT("Normal"));
    buffer.AddParagraph(text, &style);
}

// The paragraphs of the rich text appended to the buffer; false when the XML does not read.
bool ScrapbookAppendRichText(wxRichTextBuffer& buffer, const wxString& xml, wxRichTextStyleSheet* sheet)
{
    // The XML is read into a buffer of its own, so text that does not read adds nothing to the
    // target. The sheet is set before loading, and the children are cloned because the originals
    // belong to this buffer and end with it.
    wxRichTextBuffer scrap;
    scrap.SetStyleSheet(sheet);
    const bool loaded = LoadBufferFromXMLString(scrap, xml);
    if (loaded)
        for (wxRichTextObject* child : scrap.GetChildren())
            buffer.AppendChild(child->Clone());
    scrap.SetStyleSheet(nullptr);
    return loaded;
}
} // namespace

// Fills the buffer with a title paragraph for each scrap walked, followed by the content of notes
// and links. The callback returns true throughout, so XML that does not read costs that scrap its
// content but not the export. The result comes from the walk alone.
bool qmModule::BuildScrapsOdtBuffer(pmProject* project, const wxArrayInt& selection, wxRichTextBuffer& buffer)
{
    qmModuleClientData* data = GetProjectClientData(project);
    wxRichTextStyleSheet* sheet = data ? data->GetStyleSheet() : nullptr;
    buffer.Clear();
    const bool complete = WalkChosenScraps(project->GetRootNode(), selection, [&](pmDocument* document) {
        auto* link = qmDynamicCast<pmURLDocument>(document);
        // Every scrap written has its title, folders and shortcuts too: a folder's title heads the scraps
        // below it in the document as in the scrapbook.
        ScrapbookAddNormalParagraph(buffer, document->GetTitle());
        if (auto* note = qmDynamicCast<pmTextNoteDocument>(document))
        {
            wxString content;
            const bool wasLoaded = note->IsLoaded();
            if (!wasLoaded)
                note->Load();
            content = note->GetText();
            if (IsXmlText(content))
                ScrapbookAppendRichText(buffer, content, sheet);
            else if (!content.empty())
                ScrapbookAddNormalParagraph(buffer, content);
            // The same conditions as in WriteScrapText: changed or displayed text must stay in
            // memory.
            if (!wasLoaded && !note->IsModified() && !note->GetView())
            {
                note->SetText(wxEmptyString);
                note->SetLoaded(false);
            }
        }
        else if (link)
        {
            if (!link->IsLoaded())
                link->Load();
            ScrapbookAddNormalParagraph(buffer, _("URL:") + wxT(" ") + link->GetAddress());
            if (!link->GetDescription().empty())
                ScrapbookAddNormalParagraph(buffer, link->GetDescription());
        }
        return true;
    });
    // Children added with AppendChild get no text positions of their own in the buffer, so the
    // ranges are computed once, after the last one.
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    return complete;
}

bool qmModule::ExportScrapsToOdt(pmProject* project, const wxString& fileName, const wxArrayInt& selection)
{
    if (!project || !project->GetRootNode())
        return false;
    qmModuleClientData* data = GetProjectClientData(project);
    // The writer adds its automatic styles to the sheet it writes: it writes a copy of the scrapbook's.
    wxRichTextStyleSheet sheet;
    if (data && data->GetStyleSheet())
        sheet = *data->GetStyleSheet();
    // Declared after the sheet and so destroyed before it, as it holds a bare pointer to it. Both
    // ways out also detach the sheet.
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(&sheet);
    {
        // The inner block closes the progress box before the package is written, so cancelling is
        // possible while the buffer is being filled and not afterwards. At that point the target
        // file has not been touched.
        qmScrapProgress progress(_("OpenDocument Export"), CountChosenScraps(project->GetRootNode(), selection),
                                 qmMainFrameWindow(GetMainFrame()));
        BuildScrapsOdtBuffer(project, selection, buffer);
        if (progress.WasCancelled())
        {
            buffer.SetStyleSheet(nullptr);
            return false;
        }
    }

    wxRichTextODTHandler handler(wxT("ODT"), wxT("odt"), wxRICHTEXT_TYPE_ODT);
    wxRichTextDocumentSettings properties;
    properties.m_generator = wxString::Format(wxT("Veltrane Quillmere %.2f"), 2.43);
    qmApplicationServices* app = qmFindApplicationServices();
    // Without the application's services the language code falls back to en_GB.
    properties.m_language = qmOdtMetaLanguage(app ? app->GetLanguageCode() : wxString(wxT("en_GB")));
    properties.m_defaultStyle = wxT("Normal");
    handler.SetDocumentProperties(properties);
    const bool written = handler.SavePackage(&buffer, fileName);
    buffer.SetStyleSheet(nullptr);
    if (!written)
        wxMessageBox(_("Sorry, could not archive OpenDocument file."), _("File Export Problem"),
                     wxOK | wxICON_EXCLAMATION, qmMainFrameWindow(GetMainFrame()));
    return written;
}
