// The project as help: an index page, a page per sheet (when there are several), per section and per card,
// a contents file that nests as the outline does, and a help project file. The pages are written into a
// private work folder and then zipped into a help book or compiled by "chmcmd" into compiled help; the
// target is replaced only once the new file is whole, so a failure at any step keeps the old one. Only the
// finished target is synced to the disk: the work files are read back at once and then thrown away.
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "foundation/files/workfolder.h"

#include "foundation/encodings/charsets.h"
#include "foundation/files/archives.h"
#include "foundation/files/helpcompiler.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"
#include "outline/model/document.h"
#include "outline/model/services.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <unordered_set>
#include <vector>

namespace
{
void HelpOutputProblem(const wxString& message, wxWindow* parent)
{
    wxMessageBox(message, _("File Export Problem"), wxOK | wxICON_EXCLAMATION, parent);
}

// Read from the settings again at each call. The pages and the help project file both take their
// encoding from here, so they agree as long as the setting stays the same during a run.
wxString HelpEncoding()
{
    return qmHtmlEncodingName(qmGetPlotweaveServices().ReadSettingString(wxS("Misc/HtmlEncoding"), wxS("utf-8")));
}

// Links, contents entries, the saved files and the list of files to zip all get their page names
// here, so a change to the naming reaches them together.
wxString HelpPageName(const wxString& name, int number)
{
    return qmHelpPageName(name, number);
}


// The contents title of a card: the start of its summary on one line.
wxString HelpCardTitle(const wxString& summary)
{
    // The cut comes before the line breaks are replaced. A Windows line break ends up as one
    // space, since the newline turns into the space and the carriage return is dropped:
    // "Storm\r\nat sea" becomes "Storm at sea".
    wxString title = summary.Left(80);
    title.Replace(wxS("\n"), wxS(" "));
    title.Replace(wxS("\r"), wxS(""));
    title.Replace(wxS("\t"), wxS(""));
    return title;
}

} // namespace

// Checks the target, fills a work folder with pictures, pages and project file, then builds the
// list of files that exist and zips or compiles them. Once the work folder is there, later
// failures only clear the result instead of returning, so that the clean-up at the end still runs.
bool qmPlotweaveReport::GenerateHtmlHelp(const wxString& outputPath, qmPlotweaveDocument* document, wxWindow* parent,
                                         bool compile, int flags)
{
    if (!document)
        return false;
    // Held for the whole run: the idle refresh of the report pane must not start a run of its own while a
    // question of this one is open.
    qmReportBusyHolder busy;
    // Asked before any work is done, so that the user does not sit through a whole run whose
    // result has nowhere to go.
    if (!qmCanReplaceFile(outputPath))
    {
        HelpOutputProblem(_("Sorry, could not write to this file; you may be editing it."), parent);
        return false;
    }
    qmReportWorkFolder work(wxS("plotweave-help"));
    if (!work.IsOk())
    {
        HelpOutputProblem(_("Sorry, could not find a temporary directory."), parent);
        return false;
    }

    // The compiler reads the names its project file lists in a single-byte encoding: its work files take
    // plain names, and only the finished file the writer's own.
    const wxString name = compile ? qmHelpWorkName(wxFileName(outputPath).GetName()) : wxFileName(outputPath).GetName();
    const wxString helpFolder = work.GetPath();
    // Carries no extension: the code below appends .htm, .hhc, .hhp and .chm to it. For a zipped
    // book saved as "novel.htb" the index page is "novel.htm" in the work folder.
    const wxString basePath = wxJoinPath(helpFolder, name);
    SetReportFile(basePath + wxS(".htm"));

    // These three answers are kept because they are used twice: here to write the pictures, and
    // further down to list their names. Both places must go by the same test, or pictures would be
    // missing from the book.
    const bool cardPictures = IsElementEnabled(wxS("Show Card Summary")) ||
                              IsElementEnabled(wxS("Show Card Content")) ||
                              IsElementEnabled(wxS("Show Card Annotations"));
    const bool tagIcons = IsElementEnabled(wxS("Show Card Tags"), wxS("Show icons"));
    const bool notePictures = IsElementEnabled(wxS("Show Project Notes"));
    if (cardPictures)
        document->SaveCardImages(helpFolder);
    if (tagIcons)
        document->CopyTagIconFiles(helpFolder);
    if (notePictures)
        document->SaveProjectNoteImages(helpFolder);

    // The pages come first because the project file needs their number. The index page is not part
    // of that count.
    const int pageCount = WriteHelpPages(basePath, document, parent, compile, flags);
    WriteHelpProject(basePath + wxS(".hhp"), document, pageCount, parent, compile);

    wxArrayString paths;
    paths.Add(basePath + wxS(".htm"));
    paths.Add(basePath + wxS(".hhc"));
    paths.Add(basePath + wxS(".hhp"));
    // Page numbers start at 1, so a count of 3 adds pages 1, 2 and 3, and a count of 0 adds none.
    for (int page = 1; page <= pageCount; page++)
        paths.Add(wxJoinPath(helpFolder, HelpPageName(name, page)));
    if (cardPictures)
        document->GetCardImageFileNames(helpFolder, paths);
    if (tagIcons)
        document->GetTagIconFileNames(helpFolder, paths);
    if (notePictures)
        document->GetProjectNoteImageFileNames(helpFolder, paths);
    for (const wxString& picture : GetImageFiles())
        paths.Add(picture);
    // Pages the user gave up writing are not there to be zipped; a picture listed twice goes in once.
    wxArrayString files, entries;
    std::unordered_set<wxString, wxStringHash, wxStringEqual> zipped;
    // The test for the file comes first, so a path that does not exist is not entered in the set.
    // The second half is false when the path is already there.
    for (const wxString& path : paths)
        if (wxFileExists(path) && zipped.insert(path).second)
        {
            files.Add(path);
            // Added in step with the path above, so both arrays keep the same order and length.
            // The entry is the bare file name, which leaves the archive without folders and
            // matches the page links, which are bare names too.
            entries.Add(wxFileName(path).GetFullName());
        }

    bool ok = true;
    if (!compile)
    {
        if (!CreateZipArchive(outputPath, files, entries))
        {
            HelpOutputProblem(_("Sorry, could not create HTB file."), parent);
            ok = false;
        }
    }
    else
    {
        const wxString compilerDir = qmGetReportServices().FindHtmlHelpWorkshopDir();
        const wxString compiled = basePath + wxS(".chm");
        wxString problem;
        // The branches run in order: find the compiler, compile, then copy over the target. A
        // failure in one skips the rest, so the old target is not touched until a compiled file
        // exists.
        if (compilerDir.empty() || !wxDirExists(compilerDir))
        {
            HelpOutputProblem(_("Sorry, could not find the help compiler chmcmd.\nPlease install the package "
                                "fp-utils, which provides it."),
                              parent);
            ok = false;
        }
        // The work folder is new, so a compiled file in it can only be this run's.
        else if (!qmRunHelpCompiler(compilerDir, helpFolder, name + wxS(".hhp"), &problem) || !wxFileExists(compiled))
        {
            // The compiler may fail without a message, or report success and still leave no file;
            // the user gets a reason in both cases.
            if (problem.empty())
                problem = _("The help compiler chmcmd wrote no file.");
            HelpOutputProblem(_("Sorry, could not create Microsoft HTML Help file.") + wxS("\n\n") + problem, parent);
            ok = false;
        }
        else if (!qmReplaceFileFromCopy(compiled, outputPath))
        {
            HelpOutputProblem(_("Sorry, could not write to this file; you may be editing it."), parent);
            ok = false;
        }
    }

    // Pictures of an images folder outside the work folder (a run with separate picture files).
    const wxString imagesFolder = GetImagesFolder(flags);
    // Pictures inside the work folder need no removal of their own. Elsewhere, just the files
    // listed by this run are deleted and the folder stays. The list may name a picture twice, so
    // its existence is tested again before each removal.
    if (imagesFolder != helpFolder)
        for (const wxString& path : paths)
            if (wxFileName(path).GetPath() == imagesFolder && wxFileExists(path))
                wxRemoveFile(path);
    // Closes the generation that WriteHelpPages began; it stays open until here, past the listing
    // of pictures and the clean-up.
    EndGeneration();
    m_imageFiles.Clear();
    return ok;
}

// Writes the index, the pages and the contents file in one pass over the sheets. The counter holds
// the number of the next page and is handed down by reference, as is the contents text, so
// numbering and nesting carry on across levels. Returns the number of pages besides the index.
int qmPlotweaveReport::WriteHelpPages(const wxString& basePath, qmPlotweaveDocument* document, wxWindow* parent,
                                      bool compile, int flags)
{
    BeginGeneration(document, false);
    // A page still held from an earlier run would otherwise be written by the first SaveHelpPage
    // of this one, to that run's path.
    m_helpPendingPage = HelpPendingPage();
    const int pageFlags = flags | qmREPORT_FLAG_NO_PAGE_BREAKS;
    const wxString encoding = HelpEncoding();
    // The full name is right here because the base path has no extension. With a base name of
    // "vol.2", GetName would take ".2" for an extension and give "vol".
    const wxString name = wxFileName(basePath).GetFullName();
    const wxString indexPage = name + wxS(".htm");
    int counter = 1;

    const long contentsCharset = qmGetPlotweaveServices().ReadSettingLong(wxS("Misc/ChmContentsEncoding"), 0);
    wxString contents = qmHelpContentsHead(compile, encoding, contentsCharset);

    wxString index;
    WriteDocumentHeader(index, qmREPORT_KIND_HTML, pageFlags, document);
    WriteFrontMatter(index, qmREPORT_KIND_HTML, pageFlags, document);
    index += wxS("<P><CENTER>\n<a href=\"") + qmEscapeHtmlAttribute(HelpPageName(name, 1)) + wxS("\">") +
             _("Read on...") + wxS("</a>\n</CENTER>\n");
    EndDocument(index, qmREPORT_KIND_HTML, pageFlags);
    // Saved at once and not through SaveHelpPage: the index has no navigation links that depend on
    // whether another page follows.
    wxSaveWorkFileWithRetry(basePath + wxS(".htm"), index, parent, encoding, 0, false);

    // With a single sheet there is no title page and no extra contents level, so the sections
    // stand at the top of the contents.
    const bool severalSheets = document->GetSheets().GetCount() > 1;
    for (qmPlotweaveSheetList::compatibility_iterator node = document->GetSheets().GetSheets().GetFirst(); node;
         node = node->GetNext())
    {
        qmPlotweaveSheet* sheet = node->GetData();
        if (severalSheets)
        {
            const wxString page = HelpPageName(name, counter);
            const wxString previous = counter == 1 ? indexPage : HelpPageName(name, counter - 1);
            wxString navigation, lastNavigation;
            // Whether another page follows is not known yet, so the links are made in two forms,
            // with and without "Next". The page is written with the first, and FlushHelpPage swaps
            // in the second if it turns out to be the last.
            WriteHelpNavigation(navigation, document, previous, HelpPageName(name, counter + 1), indexPage);
            WriteHelpNavigation(lastNavigation, document, previous, wxEmptyString, indexPage);
            wxString text;
            WriteDocumentHeader(text, qmREPORT_KIND_HTML, pageFlags, document);
            if (!(flags & qmREPORT_FLAG_NO_HELP_NAVIGATION))
                text += navigation;
            text += wxS("<P>");
            WriteStyledParagraph(text, qmREPORT_KIND_HTML, pageFlags, wxS("PW Title"), sheet->GetName());
            if (!(flags & qmREPORT_FLAG_NO_HELP_NAVIGATION))
                text += navigation;
            EndDocument(text, qmREPORT_KIND_HTML, pageFlags);
            SaveHelpPage(wxJoinPath(wxFileName(basePath).GetPath(), page), text, parent, encoding, navigation,
                         lastNavigation);
            // The list opened here is closed after the sheet's levels are written, under the same
            // condition; the two must stay paired.
            contents += qmHelpContentsObject(wxS("<LI>"), page, sheet->GetName()) + wxS("<UL>\n");
            counter++;
        }
        // Starts with the whole first level: 4 columns give the range 0 to 3. A level without
        // columns gives 0 to -1, and the loop over columns does not run.
        if (qmPlotweaveLevel* first = sheet->GetFirstLevel())
            WriteHelpLevelPages(basePath, indexPage, document, sheet, first,
                                std::make_pair(0, first->GetColumns().GetCount() - 1), qmREPORT_KIND_HTML, flags,
                                compile, counter, contents, parent, encoding);
        if (severalSheets)
            contents += wxS("</UL>\n");
    }
    // The last page is still held at this point. Only after all sheets is it certain that nothing
    // follows it, and without this call it would not be written.
    FlushHelpPage(parent, true);

    contents += qmHelpContentsTail();
    wxString contentsEncoding = encoding;
    // The contents file of compiled help follows the contents charset setting. If that charset has
    // no known name, the encoding of the pages is kept.
    if (compile)
    {
        const wxString charset = GetCharsetNameFromFontCharset(static_cast<int>(contentsCharset));
        if (!charset.empty())
            contentsEncoding = charset;
    }
    wxSaveWorkFileWithRetry(basePath + wxS(".hhc"), contents, parent, contentsEncoding, 0, false);
    // The counter is one past the last page used: after 7 pages it stands at 8.
    return counter - 1;
}

// Goes depth first: a column's own page, its cards, then the columns below it on the next level. A
// first section with two cards takes pages 1, 2 and 3, and the cards beneath its child columns go
// on from page 4 if those are on the last level.
void qmPlotweaveReport::WriteHelpLevelPages(const wxString& basePath, const wxString& indexPage,
                                            qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                                            qmPlotweaveLevel* level, const std::pair<int, int>& columnRange,
                                            int kind, int flags, bool compile, int& pageCounter, wxString& contents,
                                            wxWindow* parent, const wxString& encoding)
{
    if (!document || !sheet || !level)
        return;
    // Columns of the last level get no page or contents entry of their own; their label goes into
    // the titles of their cards instead.
    const bool last = level == sheet->GetLastLevel();
    const int pageFlags = flags | qmREPORT_FLAG_NO_PAGE_BREAKS;
    const bool navigationShown = !(flags & qmREPORT_FLAG_NO_HELP_NAVIGATION);
    const wxString folder = wxFileName(basePath).GetPath();
    const wxString name = wxFileName(basePath).GetFullName();
    const qmPlotweaveComponentSelection& selection = document->GetComponentSelection();
    const int levelIndex = sheet->GetLevels().IndexOf(level);
    qmPlotweaveLevel* next = last ? nullptr : sheet->GetLevel(levelIndex + 1);

    // Each page's links: the one before, the one after (left out on the last page of all) and the index.
    auto navigationFor = [&](bool withNext) {
        // The counter is read at the time of the call, so this must be used before the counter
        // moves on. At page 5 it links to pages 4 and 6.
        wxString navigation;
        const wxString previous = pageCounter == 1 ? indexPage : HelpPageName(name, pageCounter - 1);
        WriteHelpNavigation(navigation, document, previous,
                            withNext ? HelpPageName(name, pageCounter + 1) : wxString(), indexPage);
        return navigation;
    };

    // The test for zero or more stops a range that begins below zero: -1 to -1 would otherwise
    // pass the first test and run for column -1.
    for (int column = columnRange.first; column <= columnRange.second && column >= 0; column++)
    {
        wxString sectionLabel;
        if (!last)
        {
            const wxString navigation = navigationFor(true);
            wxString text;
            WriteDocumentHeader(text, kind, pageFlags, document);
            if (navigationShown)
                text += navigation;
            text += wxS("<P>");
            WriteColumnHeading(document, sheet, level, column, text, kind, pageFlags, &sectionLabel, true);
            if (navigationShown)
                text += navigation;
            EndDocument(text, kind, pageFlags);
            const wxString page = HelpPageName(name, pageCounter);
            SaveHelpPage(wxJoinPath(folder, page), text, parent, encoding, navigation, navigationFor(false));
            pageCounter++;
            // Opened even if no cards or child columns follow, and closed at the end of this
            // column's turn, after the recursion, so that deeper sections nest inside it.
            contents += qmHelpContentsObject(wxS("<LI>"), page, sectionLabel) + wxS("<UL>\n");
        }
        else
        {
            wxString unused;
            // Called for the section label alone; the heading text is thrown away.
            WriteColumnHeading(document, sheet, level, column, unused, kind, pageFlags, &sectionLabel, true);
        }

        qmPlotweaveCardList cards;
        document->GetColumnCards(level, column, cards);
        for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
        {
            qmPlotweaveCard* card = node->GetData();
            // Cards are filtered only when not all are selected and the list of ids is not empty.
            // The ids are compared as decimal text. A skipped card takes no number, so the pages
            // stay without gaps and the previous and next links hold.
            if (!selection.GetAllSelected() && !selection.GetTexts().empty() &&
                selection.GetTexts().Index(wxString::Format(wxS("%d"), card->GetCardId())) == wxNOT_FOUND)
                continue;
            const wxString navigation = navigationFor(true);
            wxString text;
            WriteDocumentHeader(text, kind, pageFlags, document);
            if (navigationShown)
                text += navigation;
            if (IsElementEnabled(wxS("Show Card Heading")))
                WriteCardHeading(document, sheet, level, text, kind, pageFlags, column, card, card->GetTrack(level));
            WriteCard(document, sheet, level, text, kind, pageFlags, column, card, card->GetTrack(level));
            text += wxS("<P>");
            if (navigationShown)
                text += navigation;
            EndDocument(text, kind, pageFlags);
            const wxString page = HelpPageName(name, pageCounter);
            // Both forms of the links must be made before the counter goes up, or they would
            // belong to the following page.
            SaveHelpPage(wxJoinPath(folder, page), text, parent, encoding, navigation, navigationFor(false));
            wxString title = HelpCardTitle(card->GetSummary());
            // With no contents entry for the section, its label goes in front: a card "Storm at
            // sea" in a section labelled "Chapter 2" is listed as "Chapter 2: Storm at sea".
            if (last && IsElementEnabled(wxS("Show Section Heading")))
                title = sectionLabel + wxS(": ") + title;
            contents += qmHelpContentsObject(wxS("<LI> "), page, title);
            pageCounter++;
        }

        if (next)
        {
            // The columns of the next level that belong to this one. If they are columns 2 to 4,
            // the call below handles just those three; an unset range means there are none.
            const qmColumnRange children = level->GetColumns().GetColumnRange(column);
            if (!children.IsUnset())
                WriteHelpLevelPages(basePath, indexPage, document, sheet, next,
                                    std::make_pair(children.GetLow(), children.GetHigh()), kind, flags, compile,
                                    pageCounter, contents, parent, encoding);
        }
        if (!last)
            contents += wxS("</UL>\n");
    }
}

// An empty next page drops the "Next" link together with its bar, leaving "Previous | Top".
// FlushHelpPage looks for this exact text in the finished page, so it must go into the page
// unchanged.
void qmPlotweaveReport::WriteHelpNavigation(wxString& page, qmPlotweaveDocument* WXUNUSED(document),
                                            const wxString& previousPage, const wxString& nextPage,
                                            const wxString& topPage)
{
    page += wxS("<CENTER>\n");
    page += wxS("<a href=\"") + qmEscapeHtmlAttribute(previousPage) + wxS("\">Previous</a> | ");
    if (!nextPage.empty())
        page += wxS("<a href=\"") + qmEscapeHtmlAttribute(nextPage) + wxS("\">Next</a> | ");
    page += wxS("<a href=\"") + qmEscapeHtmlAttribute(topPage) + wxS("\">Top</a>");
    page += wxS("</CENTER>\n");
}

bool qmPlotweaveReport::WriteHelpProject(const wxString& projectPath, qmPlotweaveDocument* document, int pageCount,
                                         wxWindow* parent, bool compile)
{
    const wxFileName file(projectPath);
    // Here the path ends in .hhp, so GetName is the right call: it takes off that extension alone
    // and keeps earlier dots, giving the same name the pages use.
    const wxString name = file.GetName();
    auto& settings = qmGetPlotweaveServices();
    const wxString title = qmReportProjectTitle(document);

    const wxString text =
        qmHelpProjectText(name, title, file.GetPath(), pageCount, compile,
                          settings.ReadSettingLong(wxS("Misc/ChmContentsLanguage"), 0x409),
                          settings.ReadSettingLong(wxS("Misc/ChmContentsEncoding"), 0), HelpEncoding());
    return qmSaveHelpProject(projectPath, text, parent, compile, HelpEncoding());
}

// Holds a page back instead of writing it, so saving runs one page behind. The arrival of a new
// page proves that the held one is not the last, and its "Next" link can stand.
void qmPlotweaveReport::SaveHelpPage(const wxString& path, const wxString& text, wxWindow* parent,
                                     const wxString& encoding, const wxString& navigation,
                                     const wxString& lastNavigation)
{
    FlushHelpPage(parent, false);
    m_helpPendingPage.path = path;
    m_helpPendingPage.text = text;
    m_helpPendingPage.navigation = navigation;
    m_helpPendingPage.lastNavigation = lastNavigation;
    m_helpPendingPage.encoding = encoding;
}

void qmPlotweaveReport::FlushHelpPage(wxWindow* parent, bool last)
{
    HelpPendingPage page;
    // The held page is taken out before it is saved, which leaves the member empty, so a further
    // flush does not write it again.
    std::swap(page, m_helpPendingPage);
    // Nothing is held at the first page of a run, or at the end of a run that made no pages.
    if (page.path.empty())
        return;
    // Replace changes all places where the links occur, so those at the top and the bottom both
    // lose "Next". When the links are switched off the text does not contain them, and nothing
    // changes.
    if (last && !page.navigation.empty())
        page.text.Replace(page.navigation, page.lastNavigation);
    wxSaveWorkFileWithRetry(page.path, page.text, parent, page.encoding, 0, false);
}
