/*
 * Writes the book's navigation, either as an XHTML document with contents, landmarks and page
 * list, or as a separate XML page map. DoGenerate asks for the first above version 2 and for the
 * second below 3, so one run writes at most one of them. WriteNavigationDocument takes the given
 * table of contents, or builds one from the files if it is empty, and sends the same map through
 * WriteNavList for contents and landmarks. The file index in m_hrefIndex is shared by those passes
 * and CountLandmarks, so it is built once per document.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/navigationentries.h"
#include "ebook/writer/texthelpers.h"
#include "ebook/writer/xhtmlpages.h"
#include "foundation/files/paths.h"
#include "foundation/files/safesave.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <memory>

namespace
{
// The file part of a link: the source before its first "#".
wxString NavDocumentFilePart(const wxString& source)
{
    // BeforeFirst returns the whole string when there is no "#", so ch1.xhtml#s2 and ch1.xhtml
    // both give ch1.xhtml.
    return source.BeforeFirst('#');
}

// Sets the writer's href index for the time of one navigation document.
class NavDocumentIndexScope
{
public:
    // The slot refers to the writer's own pointer, so the destructor clears it on every way out of
    // the method. The index has to outlive this object and must therefore be declared before it.
    NavDocumentIndexScope(const ebFileHrefIndex*& slot, const ebFileHrefIndex& index) : m_slot(slot)
    {
        m_slot = &index;
    }
    ~NavDocumentIndexScope() { m_slot = nullptr; }

private:
    const ebFileHrefIndex*& m_slot;
};
} // namespace

// Counts the items whose file has a guide type that converts to a non-empty semantic type. With a
// count of zero the caller leaves out the whole landmarks element.
int ebEpubWriter::CountLandmarks(const ebNavMap& map) const
{
    const ebFileLocations& locations = GetFileLocations();
    // Without a shared index the method builds its own, which lasts for this call.
    std::unique_ptr<ebFileHrefIndex> own;
    if (!m_hrefIndex)
        own = std::make_unique<ebFileHrefIndex>(locations);
    const ebFileHrefIndex& index = m_hrefIndex ? *m_hrefIndex : *own;
    int count = 0;
    const ebNavMapItemArray& items = map.GetItems();
    for (size_t i = 0; i < items.GetCount(); ++i)
    {
        const int file = index.Find(NavDocumentFilePart(items[i].GetSource()));
        if (file >= 0 && !ebConvertSemanticType(locations.GetFiles()[file].GetGuideType(), 3).empty())
            ++count;
    }
    return count;
}

// Writes the map as nested lists. depth is the level of the last item written, whose li is still
// open so that a deeper list can go inside it. Levels 1, 2, 1 open a list and an item, then a list
// and an item within that one, then close the inner item, the inner list and the outer item before
// the third begins. Landmarks are flat, with every item on level 1.
bool ebEpubWriter::WriteNavList(wxTextOutputStream& stream, const ebNavMap& map, int& counter, bool landmarks)
{
    const ebFileLocations& locations = GetFileLocations();
    std::unique_ptr<ebFileHrefIndex> own;
    if (!m_hrefIndex)
        own = std::make_unique<ebFileHrefIndex>(locations);
    const ebFileHrefIndex& index = m_hrefIndex ? *m_hrefIndex : *own;
    const wxString prefix = landmarks ? wxS("guide") : wxS("navtoc");
    int depth = 0;
    wxString previousFile;
    const ebNavMapItemArray& items = map.GetItems();
    for (size_t i = 0; i < items.GetCount(); ++i)
    {
        const ebNavMapItem& item = items[i];
        const wxString filePart = NavDocumentFilePart(item.GetSource());
        wxString type;
        const int file = index.Find(filePart);
        if (file >= 0)
            type = ebConvertSemanticType(locations.GetFiles()[file].GetGuideType(), 3);
        // In the landmarks, neighbouring items from one file count once: after ch1.xhtml, the item
        // ch1.xhtml#s2 loses its type and is dropped below.
        if (landmarks && filePart == previousFile)
            type.clear();
        if (type == wxS("(none)") || type == wxS("<none>"))
            type.clear();
        previousFile = filePart;
        if (!item.GetShowInNavMap() || (landmarks && type.empty()))
            continue;

        // The number is used up even if the level check below drops the item, so ids may have gaps
        // but do not repeat within the document.
        const wxString id = wxString::Format(wxS("%s-%d"), prefix, counter++);
        wxString href = item.GetSource();
        href.Replace(wxS("\\"), wxS("/"));
        href = ebMakeLinkFragmentId(href);
        // Lower levels are raised to 1, since a depth of 0 means that no list is open.
        const int level = landmarks ? 1 : std::max(1, item.GetLevel());
        const wxString label = ebEscapedXml(item.GetTitle());
        // A jump of more than one level would need a list with no item to hold it. After level 1,
        // an item on level 3 is logged and skipped with depth unchanged, so another level 3 is
        // skipped too, while level 2 is accepted.
        if (depth + 1 < level)
        {
            Log(wxString::Format(_("In table of contents, section %s has a level greater than the previous level "
                                   "plus one. Ignoring."),
                                 label),
                0);
            continue;
        }
        if (level == depth)
            stream << ebIndent(wxS("</li>"), level, 4) << wxS("\n");
        else if (level < depth)
        {
            // Going from level 3 to 1 closes the item and list on 3, then those on 2, and below
            // the loop the item on 1. The list on 1 stays open for the new item.
            for (int k = depth; k > level; --k)
                stream << ebIndent(wxS("</li>"), k, 4) << wxS("\n") << ebIndent(wxS("</ol>"), k, 4) << wxS("\n");
            stream << ebIndent(wxS("</li>"), level, 4) << wxS("\n");
        }
        else
            stream << wxString(' ', static_cast<size_t>(4 * level)) << wxS("<ol>\n");
        stream << wxString(' ', static_cast<size_t>(4 * level)) << wxS("<li id=\"") << id << wxS("\">\n");
        stream << wxString(' ', static_cast<size_t>(4 * (level + 1)));
        // An item without a target becomes a span, as a link needs an href.
        const wxString tag = href.empty() ? wxS("span") : wxS("a");
        stream << wxS("<") << tag;
        if (landmarks && !type.empty())
            stream << wxS(" epub:type=\"") << ebEscapedXml(type) << wxS("\"");
        if (!href.empty())
            stream << wxS(" href=\"") << ebEscapedXml(href) << wxS("\"");
        stream << wxS(">") << label << wxS("</") << tag << wxS(">\n");
        depth = level;
    }
    // Closes whatever is still open, innermost first. If no item was written, depth is 0 and
    // nothing comes out.
    for (int n = depth; n >= 1; --n)
        stream << ebIndent(wxS("</li>"), n, 4) << wxS("\n") << ebIndent(wxS("</ol>"), n, 4) << wxS("\n");
    return true;
}

bool ebEpubWriter::WriteNavigationDocument()
{
    const ebFileLocations& locations = GetFileLocations();
    const ebEpubOptions& options = GetOptions();
    const ebGeneratedContentInfo generated(options);
    const wxString& sub = locations.GetContentFolder();
    const wxString entry = (sub.empty() ? wxString() : sub + wxS("/")) + wxS("navtoc.xhtml");
    const wxString path = JoinPath(locations.GetWorkingFolder(), entry);
    const ebFileHrefIndex index(locations);
    NavDocumentIndexScope indexScope(m_hrefIndex, index);

    wxString text;
    wxStringOutputStream out(&text, wxConvUTF8);
    wxTextOutputStream stream(out, wxEOL_UNIX, wxConvUTF8);
    ebWriteXhtmlHead(stream, ebEscapedXml(GetBasicInfo().GetTitle()), GetStyleSheetReference(entry),
                     options.GetRtl() ? ebPAGE_RTL : 0, &options);
    stream << wxS("<body>\n");

    int counter = 1;
    // Declared outside the block below because map may point to it until the end of the method.
    ebNavMap built;
    const ebNavMap* map = &GetTableOfContents();
    if (map->GetItems().GetCount() == 0)
    {
        auto addItem = [&built, &counter](const wxString& title, const wxString& source, int level) {
            ebNavMapItem item(level, title, source);
            item.SetId(wxString::Format(wxS("id%d"), counter++));
            built.GetItems().Add(item);
        };
        // The generated entries (and the files of the guide types they stand for).
        wxArrayString generatedNames;
        // Adds one special page: the writer's own if it generates one, otherwise the book file of
        // that guide type if it is shown in navigation, otherwise nothing. The name is also
        // remembered, so that ebCollectFileNavEntries does not list the page a second time.
        auto addGenerated = [&](bool generatedPage, const wxString& pageName, const wxString& pageTitle,
                                const wxString& guideType) {
            if (generatedPage)
            {
                generatedNames.Add(pageName);
                addItem(pageTitle, pageName, 1);
                return;
            }
            const ebHtmlFile* file = locations.FindFileByGuideType(guideType);
            if (file && file->GetShowInNavigation())
            {
                const wxString name = wxNormalisePath(file->GetOutputName(locations, options));
                generatedNames.Add(name);
                addItem(Translate(file->GetTitle()), name, 1);
            }
        };
        // With this option off, a book file of guide type cover gets no entry either, since
        // ebCollectFileNavEntries passes over that type.
        if (options.GetShowCoverInNavMap())
            addGenerated(HasCoverImage(), generated.GetCoverPageFileName(), Translate(generated.GetCoverPageTitle()),
                         wxS("cover"));
        addGenerated(options.GetGenerateTitlePage(), generated.GetTitlePageFileName(), GetBasicInfo().GetTitle(),
                     wxS("title-page"));
        addGenerated(options.GetGenerateToc(), generated.GetContentsPageFileName(),
                     Translate(generated.GetContentsPageTitle()), wxS("toc"));
        for (const ebFileNavEntry& fileEntry : ebCollectFileNavEntries(locations, options, generatedNames))
            addItem(fileEntry.file->GetTitle(), fileEntry.source, fileEntry.file->GetLevel());
        map = &built;
    }

    const wxString navStart = wxS("    <nav xmlns:epub=\"http://www.idpf.org/2007/ops\"");
    if (map->GetItems().GetCount() > 0)
    {
        stream << navStart << wxS(" epub:type=\"toc\" id=\"navtoc\">\n");
        stream << wxS("    <h2 class=\"") << ebEscapedXml(options.GetTocHeadingClass()) << wxS("\">")
               << ebEscapedXml(Translate(wxS("Table of Contents"))) << wxS("</h2>\n\n");
        WriteNavList(stream, *map, counter, false);
        stream << wxS("    </nav>\n");
    }
    if (CountLandmarks(*map) > 0)
    {
        stream << navStart << wxS(" epub:type=\"landmarks\" id=\"guide\">\n");
        stream << wxS("    <h2>") << ebEscapedXml(Translate(wxS("Guide"))) << wxS("</h2>\n");
        WriteNavList(stream, *map, counter, true);
        stream << wxS("    </nav>\n");
    }
    const ebPageMap& pages = GetPageMap();
    if (pages.GetCount() > 0)
    {
        stream << navStart << wxS(" epub:type=\"page-list\" id=\"page-list\">\n");
        stream << wxS("    <h2>Page Map</h2>\n");
        stream << wxS("    <ol>\n");
        for (size_t i = 0; i < pages.GetCount(); ++i)
            stream << wxS("      <li><a href=\"") << ebEscapedXml(pages.GetPageTarget(i)) << wxS("\">")
                   << ebEscapedXml(pages.GetPageName(i)) << wxS("</a></li>\n");
        stream << wxS("    </ol>\n");
        stream << wxS("    </nav>\n");
    }
    stream << wxS("</body>\n</html>");
    // Both streams are flushed before text, the string they write into, is used.
    stream.Flush();
    out.Sync();

    if (!WritePackageFile(path, text))
        return false;
    if (!HasArchiveEntry(entry))
        AddArchiveEntry(entry, path);
    return true;
}

bool ebEpubWriter::WritePageMap()
{
    const ebPageMap& pages = GetPageMap();
    if (pages.GetCount() == 0)
        return true;
    ebFileLocations& locations = GetFileLocations();
    const ebGeneratedContentInfo generated(GetOptions());
    const wxString& sub = locations.GetContentFolder();
    const wxString entry = (sub.empty() ? wxString() : sub + wxS("/")) + generated.GetPageMapFileName();
    const wxString path = JoinPath(locations.GetWorkingFolder(), entry);

    wxString text = wxS("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    text << wxS("<page-map xmlns=\"http://www.idpf.org/2007/opf\">\n");
    for (size_t i = 0; i < pages.GetCount(); ++i)
        text << wxS("  <page name=\"") << ebEscapedXml(pages.GetPageName(i)) << wxS("\" href=\"")
             << ebEscapedXml(pages.GetPageTarget(i)) << wxS("\" />\n");
    text << wxS("</page-map>\n");
    {
        wxLogNull quiet;
        if (!wxSaveTextFileSafely(path, text, wxS("UTF-8"), 0, false))
            return false;
    }
    AddArchiveEntry(entry, path);
    ebHtmlFile file(generated.GetPageMapFileName());
    // The page map is data for the reading system rather than a page to read, so the contents page
    // leaves it out.
    file.SetShowInContentsPage(false);
    file.SetMediaType(wxS("application/oebps-page-map+xml"));
    file.SetManifestId(wxS("pageMap"));
    // This has to go at the end of the list, because Generate removes added files by position,
    // counting from the number it noted before the run. It also has to happen before
    // WritePackageDocument reads the list.
    locations.GetFiles().Add(file);
    return true;
}
