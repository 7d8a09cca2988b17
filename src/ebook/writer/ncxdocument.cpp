/*
 * Builds the NCX table of contents as one string, writes it to the working folder and enters it in
 * the archive. Entries for generated pages come first and are closed at once. After them come
 * either the items of the book's own navigation map or, when it has none, entries derived from the
 * content files. Both loops share an NcxState: they pick a play order, cap the level at one below
 * the open navPoint, close what is no longer open, write the new start and then record it in the
 * state.
 */
#include "ebook/writer/epubwriter.h"
#include "ebook/writer/navigationentries.h"
#include "ebook/writer/packagemetadata.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/paths.h"

#include <wx/filefn.h>
#include <wx/intl.h>

namespace
{
// The navPoint numbering of one NCX document.
struct NcxState
{
    // Used for the ids of generated entries, of map items without an id and of file entries, so
    // these numbers do not repeat within one document.
    int counter = 1;
    int playOrder = 1;
    // Order and target of the entry written last, which let a direct successor with the same
    // target share its number.
    int lastPlayOrder = 0;
    wxString lastSource;
    // Level of the innermost navPoint still open; 0 means that none is open.
    int depth = 0;
};

// Ends the open navPoints from the innermost outwards, down to and including level. With depth 3
// and level 2 it closes 3 and 2; with level 4 the loop does not run and the next point nests
// inside. It leaves depth unchanged, so the caller must set it after writing the new point.
void NcxClose(wxString& text, NcxState& state, int level)
{
    for (int k = state.depth; k >= level; --k)
        text << ebIndent(wxS("    </navPoint>"), k, 4) << wxS("\n");
}

// One navPoint without its end tag; label and source are plain and escaped here.
void NcxNavPoint(wxString& text, int indent, const wxString& id, int playOrder, const wxString& label,
                 const wxString& source, const wxString& contentEnd)
{
    const wxString pad(' ', static_cast<size_t>(indent));
    text << pad << wxS("<navPoint id=\"") << ebEscapedXml(id) << wxS("\" playOrder=\"") << playOrder << wxS("\">\n");
    text << pad << wxS("    <navLabel>\n");
    text << pad << wxS("        <text>") << ebEscapedXml(label) << wxS("</text>\n");
    text << pad << wxS("    </navLabel>\n");
    text << pad << wxS("    <content src=\"") << ebEscapedXml(source) << wxS("\"") << contentEnd << wxS("\n");
}

} // namespace

bool ebEpubWriter::WriteNcx()
{
    const ebFileLocations& locations = GetFileLocations();
    const ebEpubOptions& options = GetOptions();
    const wxString& sub = locations.GetContentFolder();
    // Without a content folder the entry must be plain "toc.ncx", not "/toc.ncx".
    const wxString entry = (sub.empty() ? wxString() : sub + wxS("/")) + wxS("toc.ncx");
    const wxString path = JoinPath(locations.GetWorkingFolder(), entry);
    const bool epub3 = options.GetEpubVersion() > 2;
    const bool talkingBook = options.HasTalkingBookVersion();
    const ebGeneratedContentInfo generated(options);

    // A copy, because the conversion below changes the identifier and the writer's own data must
    // stay as it is. It has to run before the defaults are computed, since dtb:uid is taken from
    // them.
    ebBasicInfo info(GetBasicInfo());
    if (epub3)
        ebConvertIdentifiersForEpub3(info.m_identifier);
    const ebMetadataDefaults defaults = ebComputeMetadataDefaults(info, GetCurrentTime());
    const wxString author = info.GetAuthor();

    // Starts at 1, so files with level 0 cannot bring the declared depth below one.
    int depth = 1;
    const ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
        depth = std::max(depth, files[i].GetLevel());

    wxString text = wxS("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n");
    if (!epub3 || talkingBook)
        text << wxS("<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\" "
                    "\"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">\n");
    text << wxS("<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" xml:lang=\"") << ebEscapedXml(defaults.language)
         << wxS("\" version=\"2005-1\">\n");
    text << wxS("    <head>\n");
    text << wxS("        <meta name=\"dtb:uid\" content=\"") << ebEscapedXml(defaults.identifier) << wxS("\" />\n");
    text << wxS("        <meta name=\"dtb:depth\" content=\"") << depth << wxS("\" />\n");
    text << wxS("        <meta name=\"dtb:totalPageCount\" content=\"0\" />\n");
    text << wxS("        <meta name=\"dtb:maxPageNumber\" content=\"0\" />\n");
    text << wxS("    </head>\n\n");
    text << wxS("    <docTitle>\n        <text>") << ebEscapedXml(defaults.title) << wxS("</text>\n    </docTitle>\n\n");
    if (talkingBook && !author.empty())
        text << wxS("    <docAuthor>\n        <text>") << ebEscapedXml(author) << wxS("</text>\n    </docAuthor>\n\n");
    text << wxS("    <navMap>\n");

    NcxState state;
    const ebNavMapItemArray& items = GetTableOfContents().GetItems();
    const bool bookmark = !options.GetNavMapTopBookmark().empty();
    wxArrayString generatedSources;
    wxArrayString generatedLabels;
    // The cover entry is written even when the book has its own navigation map; the title and
    // contents pages below are added only without one.
    if (options.GetShowCoverInNavMap())
    {
        const ebHtmlFile* cover = locations.FindFileByGuideType(wxS("cover"));
        if (HasCoverImage())
        {
            generatedSources.Add(generated.GetCoverPageFileName());
            generatedLabels.Add(Translate(generated.GetCoverPageTitle()));
        }
        else if (cover && cover->GetShowInNavigation())
        {
            generatedSources.Add(wxNormalisePath(cover->GetOutputName(locations, options)));
            generatedLabels.Add(Translate(cover->GetTitle()));
        }
    }
    if (items.GetCount() == 0)
    {
        if (options.GetGenerateTitlePage())
        {
            generatedSources.Add(generated.GetTitlePageFileName() + (bookmark ? wxS("#titlepage") : wxS("")));
            generatedLabels.Add(info.GetTitle());
        }
        if (options.GetGenerateToc())
        {
            generatedSources.Add(generated.GetContentsPageFileName() + (bookmark ? wxS("#tableofcontents") : wxS("")));
            generatedLabels.Add(Translate(generated.GetContentsPageTitle()));
        }
    }
    // The two arrays run in parallel, so each source added above needs its label. These points are
    // closed here and leave depth at 0, which makes the next entry start at level 1.
    for (size_t i = 0; i < generatedSources.GetCount(); ++i)
    {
        // The counter serves as play order too: both start at 1 and advance together in this loop.
        NcxNavPoint(text, 8, wxString::Format(wxS("navPoint-%d"), state.counter), state.counter, generatedLabels[i],
                    generatedSources[i], wxS(" />"));
        text << wxS("        </navPoint>\n");
        ++state.counter;
        ++state.playOrder;
    }

    // Entries that follow each other with the same target must carry the same playOrder. If
    // "a.html" got 3 and the next entry is "a.html" again, it also gets 3 and the running number
    // stays at 4.
    auto playOrderFor = [&state](const wxString& source) {
        if (!state.lastSource.empty() && source == state.lastSource)
            return state.lastPlayOrder;
        return state.playOrder++;
    };

    if (items.GetCount() > 0)
    {
        for (size_t i = 0; i < items.GetCount(); ++i)
        {
            const ebNavMapItem& item = items[i];
            if (!item.GetShowInNavMap())
                continue;
            wxString id = item.GetId();
            // The number is taken before the source is checked, so an item that ends up as a
            // comment leaves a gap in the ids.
            if (id.empty())
                id = wxString::Format(wxS("navPoint-%d"), state.counter++);
            const wxString source = ebMakeLinkFragmentId(wxNormalisePath(item.GetSource()));
            // An item without a source has nothing to link to. It leaves at most a comment with
            // its title, and neither the depth nor the last source changes.
            if (item.GetSource().empty())
            {
                if (!item.GetTitle().empty())
                    text << ebIndent(wxS("        <!-- ") + ebEscapedXml(item.GetTitle()) + wxS(" -->"), state.depth, 4)
                         << wxS("\n");
                continue;
            }
            int level = std::max(1, item.GetLevel());
            const int order = playOrderFor(source);
            // A level may grow by only one per entry, or a navPoint would lack its parent. With
            // depth 1 and level 3 the entry is logged and written at level 2.
            if (state.depth + 1 < level)
            {
                Log(wxString::Format(_("In NavMap (contents), section %s has a level greater than the previous "
                                       "level plus one. Ignoring."),
                                     item.GetTitle()),
                    0);
                level = state.depth + 1;
            }
            NcxClose(text, state, level);
            NcxNavPoint(text, 4 * level + 4, id, order, item.GetTitle(), source, wxS("/>"));
            state.lastSource = source;
            state.lastPlayOrder = order;
            state.depth = level;
        }
    }
    else
    {
        // Receives the generated sources so that a file already listed above does not appear a
        // second time.
        for (const ebFileNavEntry& entry : ebCollectFileNavEntries(locations, options, generatedSources))
        {
            const ebHtmlFile& file = *entry.file;
            // The bookmark is added before the play order is chosen, because the comparison works
            // on the final target. A heading and the named file after it have one source and so
            // share an order.
            wxString source = entry.source;
            if (bookmark && !source.Contains(wxS("#")))
                source << wxS("#") << options.GetNavMapTopBookmark();
            const int order = playOrderFor(source);
            // The same cap as for map items, but without a log message: level 3 at depth 0 becomes
            // 1.
            const int level = std::min(std::max(1, file.GetLevel()), state.depth + 1);
            NcxClose(text, state, level);
            NcxNavPoint(text, 4 * level + 4, wxString::Format(wxS("navPoint-%d"), state.counter++), order,
                        file.GetTitle(), source, wxS(" />"));
            state.lastSource = source;
            state.lastPlayOrder = order;
            state.depth = level;
        }
    }
    // Ends whatever the last entry left open, innermost first; with no entries depth is 0 and
    // nothing is written.
    for (int n = state.depth; n >= 1; --n)
        text << ebIndent(wxS("    </navPoint>"), n, 4) << wxS("\n");
    text << wxS("    </navMap>\n");

    const ebPageMap& pages = GetPageMap();
    if (options.GetGeneratePageList() && pages.GetCount() > 0)
    {
        text << wxS("    <pageList id=\"pages\" class=\"pageList\">\n");
        for (size_t i = 0; i < pages.GetCount(); ++i)
        {
            const wxString name = ebEscapedXml(pages.GetPageName(i));
            text << wxS("        <pageTarget id=\"page") << static_cast<int>(i) << wxS("\" value=\"") << name
                 << wxS("\" type=\"normal\">\n");
            text << wxS("            <navLabel>\n                <text>") << name << wxS("</text>\n            </navLabel>\n");
            text << wxS("            <content src=\"") << ebEscapedXml(pages.GetPageTarget(i)) << wxS("\"/>\n");
            text << wxS("        </pageTarget>\n");
        }
        text << wxS("    </pageList>\n");
    }
    text << wxS("</ncx>\n");

    if (!WritePackageFile(path, text))
        return false;
    // Writing the document again must not list it twice in the archive.
    if (!HasArchiveEntry(entry))
        AddArchiveEntry(entry, path);
    return true;
}
