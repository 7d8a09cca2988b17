/*
 * Brings an existing book, comic archive or text pack into the writer's project folder and file
 * list. The file extension picks the route, and each route unpacks into a private work folder that
 * lasts only as long as the call, so whatever is kept must be copied out before returning. A book
 * that is no EPUB first goes through an external converter that makes one. The package document
 * then fills the file list, a walk over that list copies, keeps or drops each entry, and
 * navigation is read last so that its labels meet the entries that remain. Failures add a message
 * for the user.
 */
#include "ebook/model/filelocations.h"
#include "ebook/model/htmlfile.h"
#include "ebook/reader/fontencryption.h"
#include "ebook/reader/navreaders.h"
#include "ebook/reader/packagereader.h"
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/archives.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/workfolder.h"
#include "foundation/text/stringlists.h"
#include "foundation/text/textclean.h"
#include "foundation/ui/metafile.h"
#include "images/imageblock.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <map>
#include <set>

namespace
{
// Unpacks quietly: the import reports through its messages, not through the log.
bool BookImportExtract(const wxString& archive, const wxString& folder)
{
    wxLogNull quiet;
    return wxExtractZipArchive(archive, folder);
}

// The program's file sort is switched to names only for an import and switched back afterwards.
class BookImportNamesOnlySort
{
public:
    BookImportNamesOnlySort() : m_was(wxGetSortNamesArePaths()) {}
    // Runs on every way out of the import; when SwitchOn was never called it just writes the
    // earlier setting back.
    ~BookImportNamesOnlySort() { wxSetFileSortNamesOnly(m_was); }
    void SwitchOn() { wxSetFileSortNamesOnly(true); }

private:
    bool m_was;
};

// Collects full paths from the folder and its subfolders, hidden ones included, in the order the
// directory gives them; callers that need a fixed order must sort. A missing folder gives an empty
// list.
wxArrayString BookImportListFiles(const wxString& folder, const wxString& pattern)
{
    wxArrayString files;
    wxLogNull quiet;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, pattern, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return files;
}

// Declares the page an XHTML document when its first line is no XML declaration; the text is written
// back as UTF-8, so that is what the declaration says.
void BookImportFixPage(const wxString& path)
{
    wxLogNull quiet;
    // The text must be decoded in its own encoding before it can be written back as UTF-8; when
    // none is detected it is read as UTF-8.
    wxString encoding = wxDetectFileEncoding(path);
    if (encoding.empty())
        encoding = wxS("utf-8");
    wxTextFile file;
    const wxCSConv conv(encoding);
    // A page that cannot be opened or decoded, has no lines, or already carries a declaration in
    // its first line is left untouched.
    if (!file.Open(path, conv) || file.GetLineCount() == 0 || file.GetFirstLine().Contains(wxS("<?xml")))
        return;
    file.InsertLine(wxS("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                        "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">"),
                    0);
    // Both lines go in at index 0, so the one inserted last comes out on top: the XML declaration
    // has to precede the document type.
    file.InsertLine(wxS("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"), 0);
    file.Write(wxTextFileType_None, wxConvUTF8);
}

// The name with "-2", "-3" ... before its extension until nothing of that name is in the folder or
// already taken by this import.
wxString BookImportFreeName(const wxString& folder, const wxString& name, const std::set<wxString>& taken)
{
    // The set also covers names handed out whose copy never reached the folder; the file test
    // covers what the project held before the import.
    auto isFree = [&](const wxString& candidate) {
        return !taken.count(candidate) && !wxFileExists(wxJoinPath(folder, candidate, wxS("/")));
    };
    if (isFree(name))
        return name;
    wxString stem = name, extension;
    const int dot = name.Find('.', true);
    // Splits at the last dot, so "page.a.png" becomes "page.a-2.png". A dot in first place starts
    // no extension: ".cover" becomes ".cover-2".
    if (dot > 0)
    {
        stem = name.Left(static_cast<size_t>(dot));
        extension = name.Mid(static_cast<size_t>(dot));
    }
    for (int n = 2;; ++n)
    {
        const wxString candidate = wxString::Format(wxS("%s-%d%s"), stem, n, extension);
        if (isFree(candidate))
            return candidate;
    }
}
} // namespace

bool ebEpubWriter::ImportBook(const wxString& path, const wxString& utilityFolder, wxArrayString& messages)
{
    if (!wxFileExists(path))
    {
        messages.Add(wxString::Format(_("Sorry, %s\ncould not be found."), path));
        return false;
    }
    // Lower case lets "NOVEL.EPUB" take the same route as "novel.epub". Only the name decides; the
    // content is not looked at here.
    const wxString extension = wxFileName(path).GetExt().Lower();
    // These two kinds return before the work folder below is made, because each of their methods
    // makes its own.
    if (extension == wxS("cbz"))
        return ImportCbz(path, utilityFolder, messages);
    if (extension == wxS("textpack"))
        return ImportTextPack(path, utilityFolder, messages);

    // A fresh private folder per import, removed with everything in it (never following links) at the end.
    qmReportWorkFolder unpack(wxS("quillmere-import"));
    if (!unpack.IsOk())
    {
        messages.Add(_("Sorry, there was a problem unarchiving the epub file."));
        return false;
    }
    const wxString folder = unpack.GetPath();
    if (extension == wxS("epub"))
    {
        if (!BookImportExtract(path, folder))
        {
            messages.Add(_("Sorry, there was a problem unarchiving the epub file."));
            return false;
        }
    }
    else
    {
        // The converted book is written beside the source, so that folder has to be writable:
        // "/books/novel.mobi" gives "/books/novel_temp.epub".
        wxString converted = path;
        wxRemoveFileExtension(converted);
        converted += wxS("_temp.epub");
        if (!wxDirExists(utilityFolder))
        {
            messages.Add(wxString::Format(_("Sorry, the utility directory %s\ncould not be found."), utilityFolder));
            return false;
        }
        const wxString converter = wxJoinPath(utilityFolder, wxS("ebook-convert"), wxS("/"));
        if (!wxFileExists(converter))
        {
            messages.Add(_("Sorry, Calibre could not be found."));
            return false;
        }
        wxArrayString arguments, output, errors;
        arguments.Add(converter);
        arguments.Add(path);
        arguments.Add(converted);
        const bool started = RunCommandCapturingLines(arguments, output, errors);
        if (!started || !output.empty())
        {
            WX_APPEND_ARRAY(messages, errors);
            WX_APPEND_ARRAY(messages, output);
        }
        // Whether the converted file exists decides success; lines the converter printed are only
        // passed on as messages and do not stop the import by themselves.
        if (!wxFileExists(converted))
        {
            messages.Add(wxString::Format(_("Sorry, %s was not generated."), converted));
            return false;
        }
        // The result is kept in a variable so that the temporary EPUB is deleted whether or not
        // unpacking worked.
        const bool extracted = BookImportExtract(converted, folder);
        wxRemoveFile(converted);
        if (!extracted)
        {
            messages.Add(_("Sorry, there was a problem unarchiving the epub file."));
            return false;
        }
    }

    const wxArrayString packages = BookImportListFiles(folder, wxS("*.opf"));
    if (packages.IsEmpty())
        return true;
    // The first package document found is the one used. Its folder matters as well, since the
    // names in the file list are resolved against it.
    const wxString package = packages[0];
    const wxString packageFolder = wxPathOnly(package);
    ebFileLocations& locations = GetFileLocations();
    const wxString project = locations.GetProjectFolder();
    wxString cover, guideCover;
    // When the package cannot be read, the file walk is skipped but the navigation steps after it
    // still run.
    if (ebReadPackageFile(package, *this, cover, guideCover))
    {
        // A book without a title is named after its file: "/books/novel.epub" gives "novel".
        if (GetBasicInfo().GetTitle().empty())
        {
            wxString title = wxFileNameFromPath(path);
            wxRemoveFileExtension(title);
            GetBasicInfo().m_title.SetValue(title);
        }
        if (!cover.empty())
        {
            // An empty result means the path does not lie inside the book; the cover setting then
            // stays as it was.
            const wxString inside = ebBookInsideName(cover);
            if (!inside.empty())
                locations.SetCoverImage(inside);
        }
        // Fonts the book stores obfuscated come into the project as the real fonts: the generator
        // obfuscates them again with its own book's key and declares them.
        std::map<wxString, wxString> obfuscated;
        ebReadEncryptionDocument(wxJoinPath(folder, wxS("META-INF/encryption.xml"), wxS("/")), obfuscated);
        const wxArrayString identifiers = obfuscated.empty() ? wxArrayString() : ebReadPackageIdentifiers(package);
        // The package folder's path inside the container, which the encryption document's paths start from.
        wxString packageInside;
        {
            // The closing slash keeps a neighbour such as "/tmp/w2" from passing for a folder
            // inside "/tmp/w". A package in "/tmp/w/OEBPS" gives "OEBPS"; one directly in "/tmp/w"
            // leaves packageInside empty.
            const wxString root = wxNormalisePath(folder) + wxS("/");
            const wxString packageAt = wxNormalisePath(packageFolder);
            if (packageAt.StartsWith(root))
                packageInside = packageAt.Mid(root.length());
        }
        // Copies one file of the book into the project; true when it was stored obfuscated and now is not.
        auto copyIn = [&](const wxString& name, const wxString& source, const wxString& target) {
            // Builds the key from the container's root: with packageInside "OEBPS", the name
            // "fonts/a.ttf" is looked up as "OEBPS/fonts/a.ttf", with forward slashes on every
            // platform.
            wxString inside = packageInside.empty() ? name : packageInside + wxS("/") + name;
            inside.Replace(wxS("\\"), wxS("/"));
            inside = ebBookInsideName(inside);
            const auto declared = obfuscated.find(inside);
            if (declared == obfuscated.end())
            {
                ebCopyFileIfDifferent(source, target);
                return false;
            }
            switch (ebUnobfuscateFont(source, target, declared->second, identifiers))
            {
            case ebFontUnobfuscation::Restored:
                return true;
            case ebFontUnobfuscation::NotObfuscated:
                return false;
            case ebFontUnobfuscation::Unknown:
                messages.Add(wxString::Format(_("The file %s is encrypted in the book and was copied as it is; "
                                                "it cannot be read."),
                                              name));
                break;
            case ebFontUnobfuscation::Failed:
                messages.Add(wxString::Format(_("The file %s is stored obfuscated in the book and could not be "
                                                "restored; it was copied as it is."),
                                              name));
                break;
            }
            ebCopyFileIfDifferent(source, target);
            return false;
        };
        ebHtmlFileArray& files = locations.GetFiles();
        // The loop header has no increment: removing an entry moves the next one to index i, so i
        // advances only in branches that keep their entry.
        for (size_t i = 0; i < files.GetCount();)
        {
            ebHtmlFile& file = files[i];
            if (file.GetFileName().empty())
            {
                ++i;
                continue;
            }
            // Every href is taken lexically inside the package folder: one that is absolute, a file URL
            // or climbs out would copy any file of the computer into the project, or write outside it.
            const wxString name = ebBookInsideName(file.GetFileName());
            if (name.empty())
            {
                // Addresses containing "://" are dropped without a message, other outside paths
                // with one. The message has to be built before RemoveAt, as file refers to the
                // entry being removed.
                if (!file.GetFileName().Contains(wxS("://")))
                    messages.Add(wxString::Format(_("The file %s lies outside the book and was left out."),
                                                  file.GetFileName()));
                files.RemoveAt(i);
                continue;
            }
            // The entry takes the cleaned name, so the paths built here and the navigation lookup
            // further down agree on it.
            file.SetFileName(name);
            const wxString source = wxJoinPath(packageFolder, name, wxS("/"));
            const wxString target = wxJoinPath(project, name, wxS("/"));
            // Parsing as a Unix path makes only the forward slash a separator, whatever the
            // platform.
            const wxString type = wxFileName(name, wxPATH_UNIX).GetExt().Lower();
            if (type == wxS("htm") || type == wxS("html") || type == wxS("xhtml") || type == wxS("xml"))
            {
                // The title is read from the unpacked page, as the project has no copy yet. An
                // empty title or the literal "$title" gives way to the one the entry already has.
                wxString title = ebGetHtmlTitle(source, true);
                if (title.empty() || title == wxS("$title"))
                    title = file.GetTitle();
                file.SetTitle(title);
                file.SetShowInContentsPage(true);
                // The declaration is added to the project's copy, never to the unpacked file, and
                // only when the copy call answers true.
                if (ebCopyFileIfDifferent(source, target))
                    BookImportFixPage(target);
                ++i;
            }
            else if (type == wxS("ttf") || type == wxS("otf") || type == wxS("woff") || type == wxS("woff2") ||
                     type == wxS("pls") || type == wxS("js") || type == wxS("javascript") || type == wxS("smil"))
            {
                if (copyIn(name, source, target))
                {
                    file.SetObfuscation(true);
                    if (!IsFontObfuscationOn())
                        GetOptions().SetFontObfuscation(wxS("IDPF"));
                }
                ++i;
            }
            else if (type == wxS("ncx"))
                files.RemoveAt(i);
            else if (wxImageBlock::DetermineImageType(name) != -1)
            {
                // Pictures outside the spine are the ones the pages show: they stay in the book.
                copyIn(name, source, target);
                ++i;
            }
            else
            {
                // Each style sheet is copied, but the setting holds one name: with several in the
                // list, the last one stays.
                if (type == wxS("css"))
                    locations.SetStyleSheet(name);
                // After this line file no longer refers to this entry; the copy is still possible
                // because name, source and target are strings of their own.
                files.RemoveAt(i);
                copyIn(name, source, target);
            }
        }
    }

    const wxArrayString ncxFiles = BookImportListFiles(folder, wxS("*.ncx"));
    if (!ncxFiles.IsEmpty())
        ebLoadNcxNavMap(ncxFiles[0], package, GetTableOfContents());
    ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        // The property list is split into words, so "nav" is found in "scripted nav" but not
        // inside a longer word; letter case counts.
        const wxArrayString properties = wxStringToArrayTrimmed(files[i].GetManifestProperties(), wxS(" "));
        if (properties.Index(wxS("nav"), true) != wxNOT_FOUND)
        {
            // The document must be loaded before its entry is removed, since the path is taken
            // from that entry.
            ebLoadNavDocument(wxJoinPath(packageFolder, files[i].GetFileName(), wxS("/")), package, GetNavMaps());
            // Its contents live on in the navigation maps, from which a generated book writes its own
            // navigation document: kept as a page it would be a second one.
            files.RemoveAt(i);
            break;
        }
    }
    // Points into the navigation maps, so these must not change before the labels are applied. It
    // stays null without a page list; with several, the last one counts.
    const ebNavMap* pageList = nullptr;
    for (size_t i = 0; i < GetNavMaps().GetCount(); ++i)
    {
        const ebNavMap& map = GetNavMaps()[i];
        // A table of contents already filled from the NCX takes precedence; the navigation
        // document's own is used only when that one has no items.
        if (map.GetType() == wxS("toc") && GetTableOfContents().GetItems().GetCount() == 0)
            GetTableOfContents() = map;
        else if (map.GetType() == wxS("page-list"))
            pageList = &map;
    }
    // Has to come after the removals above and after the table of contents is settled, because it
    // works on the final state of both.
    ebApplyNavigationLabels(locations, GetTableOfContents(), pageList);
    return true;
}

// Turns the files of a comic archive into pages of a fixed-layout book, flattening its folders
// into the project folder. Sorting settles the page order, since pages are appended in list order.
// No converter is involved, so the utility folder is not needed.
bool ebEpubWriter::ImportCbz(const wxString& path, const wxString& /*utilityFolder*/, wxArrayString& messages)
{
    if (!wxFileExists(path))
    {
        messages.Add(wxString::Format(_("Sorry, %s\ncould not be found."), path));
        return false;
    }
    qmReportWorkFolder unpack(wxS("quillmere-comic"));
    if (!unpack.IsOk() || !BookImportExtract(path, unpack.GetPath()))
    {
        messages.Add(_("Sorry, there was a problem unarchiving the file."));
        return false;
    }
    BookImportNamesOnlySort sort;
    wxArrayString listed = BookImportListFiles(unpack.GetPath(), wxS("*"));
    if (!listed.IsEmpty())
    {
        // Stays on until sort goes out of scope at the end of the method, which puts the earlier
        // setting back.
        sort.SwitchOn();
        wxSortFileList(listed);
    }
    const wxString project = GetFileLocations().GetProjectFolder();
    std::set<wxString> taken;
    for (const wxString& file : listed)
    {
        // Pages of one name from different folders, or a name the project already has, are kept apart.
        const wxString name = BookImportFreeName(project, wxFileNameFromPath(file), taken);
        // With nothing of that name in the project, "a/001.jpg" and "b/001.jpg" become "001.jpg"
        // and "001-2.jpg". The name is reserved before the copy, so it is not given out again if
        // the copy fails.
        taken.insert(name);
        // A file that could not be copied gets no page, and the import goes on with the next.
        if (!ebCopyFileIfDifferent(file, wxJoinPath(project, name, wxS("/"))))
            continue;
        ebHtmlFile page(name);
        wxString title = name;
        wxRemoveFileExtension(title);
        page.SetTitle(title);
        GetFileLocations().GetFiles().Add(page);
    }
    GetOptions().SetFixedLayout(true);
    return true;
}

// Works in two passes: the archive's files are copied with their subfolders kept, then the entries
// are made from a listing of the project folder. Files that were in the project before therefore
// get entries too.
bool ebEpubWriter::ImportTextPack(const wxString& path, const wxString& /*utilityFolder*/, wxArrayString& messages)
{
    if (!wxFileExists(path))
    {
        messages.Add(wxString::Format(_("Sorry, %s\ncould not be found."), path));
        return false;
    }
    qmReportWorkFolder unpack(wxS("quillmere-textpack"));
    if (!unpack.IsOk() || !BookImportExtract(path, unpack.GetPath()))
    {
        messages.Add(_("Sorry, there was a problem unarchiving the file."));
        return false;
    }
    const wxString project = GetFileLocations().GetProjectFolder();
    // Only files of new names reach the project: the writer's own files are never written over.
    for (const wxString& file : BookImportListFiles(unpack.GetPath(), wxS("*")))
    {
        // The path below the work folder is kept, so "text/intro.md" lands in the same subfolder
        // of the project.
        const wxString relative = wxMakeRelativePath(file, unpack.GetPath());
        const wxString target = wxJoinPath(project, relative, wxS("/"));
        if (wxFileExists(target))
        {
            messages.Add(wxString::Format(_("The project already has a file %s; the one in the archive was left out."),
                                          relative));
            continue;
        }
        ebCopyFileIfDifferent(file, target);
    }
    // Listed only after copying has ended, so that the new files are included and one sort orders
    // old and new together.
    wxArrayString listed = BookImportListFiles(project, wxS("*"));
    if (listed.IsEmpty())
        return false;
    BookImportNamesOnlySort sort;
    sort.SwitchOn();
    wxSortFileList(listed);
    for (const wxString& file : listed)
    {
        // The entry is named relative to the project, while its title drops folder and extension:
        // "text/intro.md" gets the title "intro".
        const wxString relative = wxMakeRelativePath(file, project);
        ebHtmlFile entry(relative);
        wxString title = wxFileNameFromPath(relative);
        wxRemoveFileExtension(title);
        entry.SetTitle(title);
        GetFileLocations().GetFiles().Add(entry);
    }
    return true;
}
