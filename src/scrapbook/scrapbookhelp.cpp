// Chosen scraps as a help book (a zip of pages, contents and project file that the help viewer reads)
// or as compiled help made by the help compiler: one page per scrap, contents nested as the scrapbook.
#include "scrapbook/scrapbookmodule.h"

#include "foundation/files/archives.h"
#include "foundation/files/helpcompiler.h"
#include "foundation/files/safesave.h"
#include "foundation/files/workfolder.h"
#include "foundation/encodings/charsets.h"
#include "foundation/kindcast.h"
#include "foundation/text/textescapes.h"
#include "projects/document.h"
#include "projects/frameworkutils.h"
#include "projects/imagenote.h"
#include "projects/project.h"
#include "projects/projectroots.h"
#include "projects/projectmanager.h"
#include "scrapbook/scrapexportsupport.h"
#include "scrapbook/scrapprogress.h"
#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <unordered_set>

namespace
{
const wxChar* const kScrapHelpBaseName = wxT("project");

wxWindow* ScrapHelpParent()
{
    return qmMainFrameWindow(GetMainFrame());
}

void ScrapHelpProblem(const wxString& message)
{
    wxMessageBox(message, _("File Export Problem"), wxOK | wxICON_EXCLAMATION, ScrapHelpParent());
}

wxString ScrapHelpEncoding()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings && !settings->m_htmlEncoding.empty() ? settings->m_htmlEncoding : wxString(wxT("utf-8"));
}

long ScrapHelpContentsCharset()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? settings->m_chmContentsEncoding : 0;
}

long ScrapHelpLanguage()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? settings->m_chmContentsLanguage : 2057;
}

// The picture a scrap's page shows, shipped beside the pages: an image scrap's file, a collage's
// rendered picture when it has been made.
wxString ScrapHelpPictureOf(pmDocument* document)
{
    if (qmDynamicCast<pmImageNoteDocument>(document))
        return document->GetFilename().empty() ? wxString() : document->GetFullPath();
    if (document->GetClassInfo()->GetClassName() == wxString(wxT("qmCollageDocument")) && document->GetProject() &&
        !document->GetFilename().empty())
    {
        wxFileName picture(document->GetProject()->GetDocumentPath(document->GetFilename()));
        picture.SetName(picture.GetName() + wxT("-image"));
        picture.SetExt(wxT("jpg"));
        return picture.FileExists() ? picture.GetFullPath(wxPATH_UNIX) : wxString();
    }
    return wxString();
}
} // namespace

bool qmModule::WriteHelpPage(pmProject* project, const wxString& pagePrefix, int counter, wxString& contents,
                             wxRichTextStyleSheet* sheet, pmDocument* document)
{
    (void)project;
    (void)sheet;
    const wxString local = wxFileName(pagePrefix).GetFullName() + wxString::Format(wxT("%d.htm"), counter);
    const wxString file = pagePrefix + wxString::Format(wxT("%d.htm"), counter);
    wxString page;
    bool written = false;
    {
        wxStringOutputStream memory(&page, wxConvUTF8);
        wxTextOutputStream out(memory, wxEOL_UNIX, wxConvUTF8);
        // Written for export (flags 0): the fragment refers to pictures by file name alone, and the
        // pictures go beside the pages.
        document->WriteHtmlHeader(out);
        written = document->WriteHtmlBody(out, 0);
        document->WriteHtmlFooter(out);
        out.Flush();
    }
    if (!written)
    {
        m_helpLeftOut.Add(qmScrapLeftOutLine(document));
        return false;
    }
    contents += qmHelpContentsObject(wxT("<LI>"), local, document->GetTitle());
    m_helpHomeList += wxT("<LI><A HREF=\"") + local + wxT("\">") +
                      pmTextAsHtml(document->GetTitle()) + wxT("</A>\n");
    wxSaveWorkFileWithRetry(file, page, ScrapHelpParent(), ScrapHelpEncoding());
    const wxString picture = ScrapHelpPictureOf(document);
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager(); manager && !picture.empty())
        manager->AddExportedFile(picture);
    return true;
}

int qmModule::WriteHelpPages(pmProject* project, const wxString& pagePrefix, int counter, wxString& contents,
                             wxRichTextStyleSheet* sheet, pmDocument* document, const wxArrayInt& selection,
                             int flags)
{
    if (!document)
        return counter;
    const bool rootNode = document->IsProjectRootNode();
    // The root node is never a page of its own and never left out: its scraps are what is chosen.
    if (!rootNode && !selection.IsEmpty() && selection.Index(int(document->GetFileId())) == wxNOT_FOUND)
        return counter;
    qmScrapProgress* progress = qmScrapProgress::GetCurrent();
    bool paged = false;
    if (!rootNode)
    {
        if (progress && !progress->Step(document->GetTitle()))
            return counter;
        paged = WriteHelpPage(project, pagePrefix, counter, contents, sheet, document);
        if (paged)
            ++counter;
    }
    if (document->GetChildren().GetCount() > 0)
    {
        // The contents' head opens the list of the top scraps, and the scraps below one left out stand
        // in its place: a list with no entry above it would be a level the help viewer does not show.
        const bool nested = paged;
        if (nested)
            contents += wxT("<UL>\n");
        m_helpHomeList += wxT("<UL>\n");
        for (pmDocument* child : document->GetChildren())
        {
            if (progress && progress->WasCancelled())
                break;
            counter = WriteHelpPages(project, pagePrefix, counter, contents, sheet, child, selection, flags);
        }
        if (nested)
            contents += wxT("</UL>\n");
        m_helpHomeList += wxT("</UL>\n");
    }
    return counter;
}

bool qmModule::WriteHelpProject(pmProject* project, int pageCount, const wxString& projectFile, const wxString& title,
                                const wxString& defaultTopic, int flags)
{
    (void)project;
    const bool compiled = (flags & 1) != 0;
    const wxFileName file(projectFile);
    const wxString text =
        qmHelpProjectText(file.GetName(), title, file.GetPath(), pageCount, compiled, ScrapHelpLanguage(),
                          ScrapHelpContentsCharset(), ScrapHelpEncoding(), 0, defaultTopic);
    return qmSaveHelpProject(projectFile, text, ScrapHelpParent(), compiled, ScrapHelpEncoding());
}

bool qmModule::ExportScrapsToHelp(pmProject* project, const wxString& fileName, const wxArrayInt& selection, int flags)
{
    qmModuleClientData* data = GetProjectClientData(project);
    if (!data || !project->GetRootNode())
        return false;
    const bool compiled = (flags & 1) != 0;
    const wxString title = project->GetDisplayTitle();
    // A private folder of this run, removed with everything in it however the export ends.
    qmReportWorkFolder folder(wxT("quillmere-help"));
    if (!folder.IsOk())
    {
        ScrapHelpProblem(_("Sorry, could not find a temporary directory."));
        return false;
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    qmScrapHtmlRenderingMode byReference(manager, 0);
    if (manager)
        manager->ClearExportedFiles();
    const wxString encoding = ScrapHelpEncoding();
    const wxString prefix = folder.File(kScrapHelpBaseName);
    wxString contents = qmHelpContentsHead(compiled, encoding, ScrapHelpContentsCharset(), wxT("Quillmere"));
    m_helpHomeList.clear();
    m_helpLeftOut.clear();

    int pageCount = 0;
    {
        qmScrapProgress progress(compiled ? _("Compiled Help Export") : _("Help Book Export"),
                                 CountChosenScraps(project->GetRootNode(), selection), ScrapHelpParent());
        pageCount = WriteHelpPages(project, prefix, 0, contents, data->GetStyleSheet(), project->GetRootNode(),
                                   selection, flags);
        if (progress.WasCancelled())
        {
            if (manager)
                manager->ClearExportedFiles();
            return false;
        }
    }
    // A project file that could not be written was reported; nothing is made without it.
    if (!WriteHelpProject(project, pageCount, prefix + wxT(".hhp"), title,
                          qmHelpPageName(kScrapHelpBaseName, 0), flags))
    {
        if (manager)
            manager->ClearExportedFiles();
        return false;
    }
    contents += qmHelpContentsTail();
    wxString contentsEncoding = encoding;
    if (compiled && !GetCharsetNameFromFontCharset(int(ScrapHelpContentsCharset())).empty())
        contentsEncoding = GetCharsetNameFromFontCharset(int(ScrapHelpContentsCharset()));
    wxSaveWorkFileWithRetry(prefix + wxT(".hhc"), contents, ScrapHelpParent(), contentsEncoding);
    const wxString home = wxT("<HTML><HEAD>\n<TITLE>") + pmTextAsHtml(title) + wxT("</TITLE></HEAD>\n<BODY>\n<H1>") +
                          pmTextAsHtml(title) + wxT("</H1>\n") + m_helpHomeList + wxT("</BODY></HTML>\n");
    wxSaveWorkFileWithRetry(prefix + wxT(".htm"), home, ScrapHelpParent(), encoding);
    m_helpHomeList.clear();

    // What goes into the help: contents, project, home page, the pages, then the pictures under their
    // own names (each once; a page the writer gave up writing is not there).
    wxArrayString paths;
    paths.Add(prefix + wxT(".hhc"));
    paths.Add(prefix + wxT(".hhp"));
    paths.Add(prefix + wxT(".htm"));
    for (int page = 0; page < pageCount; ++page)
        paths.Add(folder.File(qmHelpPageName(kScrapHelpBaseName, page)));
    if (manager)
        for (const wxString& picture : manager->GetExportedFiles())
            paths.Add(picture);
    wxArrayString files, entries;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> entryNames;
    for (const wxString& path : paths)
        if (wxFileExists(path) && entryNames.insert(wxFileName(path).GetFullName()).second)
        {
            files.Add(path);
            entries.Add(wxFileName(path).GetFullName());
        }
    if (manager)
        manager->ClearExportedFiles();

    if (!compiled)
    {
        if (!CreateZipArchive(fileName, files, entries))
        {
            ScrapHelpProblem(_("Sorry, could not create HTB file."));
            return false;
        }
        ReportHelpLeftOut();
        return true;
    }
    // The compiler reads the pictures from the work folder.
    for (size_t i = 0; i < files.size(); ++i)
        if (wxFileName(files[i]).GetPath() != folder.GetPath())
            wxCopyFile(files[i], folder.File(entries[i]), true);
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    const wxString compilerDir = settings ? settings->FindHtmlHelpWorkshopDir() : wxString();
    const wxString compiledFile = prefix + wxT(".chm");
    if (compilerDir.empty() || !wxDirExists(compilerDir))
    {
        ScrapHelpProblem(_("Sorry, could not find the help compiler chmcmd.\nPlease install the package fp-utils, "
                           "which provides it."));
        return false;
    }
    // The work folder is new, so a compiled file in it can only be this run's.
    if (!qmRunHelpCompiler(compilerDir, folder.GetPath(), wxString(kScrapHelpBaseName) + wxT(".hhp")) ||
        !wxFileExists(compiledFile))
    {
        ScrapHelpProblem(_("Sorry, could not create Microsoft HTML Help file."));
        return false;
    }
    if (!qmReplaceFileFromCopy(compiledFile, fileName))
    {
        ScrapHelpProblem(_("Sorry, could not write to this file; you may be editing it."));
        return false;
    }
    ReportHelpLeftOut();
    return true;
}

void qmModule::ReportHelpLeftOut()
{
    if (!m_helpLeftOut.IsEmpty())
        ScrapHelpProblem(qmScrapLeftOutMessage(m_helpLeftOut));
    m_helpLeftOut.clear();
}
