/*
 * Extracts titles from HTML source and turns NCX and navigation documents into flat lists of
 * items, each with a level, a title and a target relative to the package folder. XML passes
 * through ebLoadBoundedXml, then a recursive walk appends items in document order;
 * ebApplyNavigationLabels later matches those targets with the content files' names. The public
 * readers start the private walks at depth 0, and the walks stop quietly at the depth and item
 * limits. Most failures therefore show only as missing entries or empty text, not as a false
 * result.
 */
#include "ebook/reader/navreaders.h"

#include "ebook/model/filelocations.h"
#include "ebook/model/htmlfile.h"
#include "ebook/model/navmap.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/encodings/encodingdetect.h"
#include "foundation/files/checkedxml.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/streamcopy.h"
#include "foundation/text/xmlhelpers.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/html/htmlpars.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/strconv.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <memory>

namespace
{
// Hostile books: a page or document larger than this is not read, lists nest no deeper and no map grows
// beyond so many items.
const wxFileOffset kNavReaderMaxFileBytes = 32 * 1024 * 1024;
// Counts XML nodes on the way down, not just lists: an li inside an ol already uses two steps.
const int kNavReaderMaxDepth = 64;
const size_t kNavReaderMaxItems = 100000;

// The element's text between the end of its start tag and its end tag, trimmed; empty when missing.
wxString NavReaderElementSource(const wxString& html, const wxString& tag, int* found)
{
    const int start = ebFindNoCase(html, wxS("<") + tag);
    // Reported before the later exits, so a start tag that is never closed gives its index
    // together with an empty text.
    if (found)
        *found = start;
    if (start < 0)
        return wxString();
    // The extra 1 stands for the "<". With the start at 10 and the tag "title", the search for ">"
    // begins at 16, which skips the attributes.
    const size_t afterStart = static_cast<size_t>(start) + tag.length() + 1;
    const size_t close = html.find('>', afterStart);
    if (close == wxString::npos)
        return wxString();
    const wxString rest = html.Mid(close + 1);
    const int end = ebFindNoCase(rest, wxS("</") + tag + wxS(">"));
    if (end < 0)
        return wxString();
    wxString text = rest.Left(static_cast<size_t>(end));
    text.Trim(true).Trim(false);
    while (!text.empty() && (text[0] == '\r' || text[0] == '\n'))
        text.Remove(0, 1);
    while (!text.empty() && (text.Last() == '\r' || text.Last() == '\n'))
        text.RemoveLast();
    return text;
}

// The markup removed without escaping anything.
wxString NavReaderWithoutTags(const wxString& text)
{
    // A ">" outside a tag is kept, so "a > b <i>c</i>" gives "a > b c". After a "<" that is never
    // closed the rest of the text is dropped.
    wxString plain;
    bool inTag = false;
    for (const wxUniChar c : text)
    {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            plain += c;
    }
    return plain;
}

// The whole file as text in its declared encoding (UTF-8 when it declares none); false when unreadable
// or too large.
bool NavReaderReadText(const wxString& path, wxString& text)
{
    wxLogNull quiet;
    wxFFile file(path, wxS("rb"));
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    // Tested before the buffer is allocated, so an oversized file costs no memory; a negative
    // length means that it could not be determined.
    if (length < 0 || length > kNavReaderMaxFileBytes)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(&bytes[0], bytes.size()) != bytes.size())
        return false;
    wxString encoding = wxDetectFileEncoding(path);
    if (encoding.empty())
        encoding = wxS("utf-8");
    std::unique_ptr<wxMBConv> conv;
    if (encoding.Lower() == wxS("utf-8") || encoding.Lower() == wxS("utf8"))
        conv = std::make_unique<wxMBConvUTF8>();
    else
        conv = std::make_unique<wxCSConv>(encoding);
    text = wxString(bytes.data(), *conv, bytes.size());
    // A failed conversion leaves the string empty. Taking each byte as one character then keeps at
    // least the ASCII markup and text readable.
    if (text.empty() && !bytes.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());
    text.Replace(wxS("\r\n"), wxS("\n"));
    return true;
}

wxString NavReaderAttribute(const wxXmlNode* node, const wxString& name)
{
    return node ? node->GetAttribute(name, wxEmptyString) : wxString();
}

// Targets recognised here are kept as written, because ebResolveNavHref would treat them as file
// paths and fold their slashes.
bool NavReaderIsWebAddress(const wxString& target)
{
    return target.Contains(wxS("http://")) || target.Contains(wxS("https://"));
}

// Once the map is full, further items are dropped without a sign to the caller, and the walk goes
// on.
void NavReaderAdd(ebNavMap& map, const ebNavMapItem& item)
{
    if (map.GetItems().GetCount() < kNavReaderMaxItems)
        map.GetItems().Add(item);
}

// Walks the whole subtree and makes one item per li. The level is passed by value, so a list
// raises it only for what lies inside: starting from 0, entries of the outer list get level 1 and
// those of a list within an li get level 2. Depth grows with every node and only limits the
// recursion.
bool NavReaderList(const wxString& navPath, const wxString& packagePath, const wxXmlNode* node, int level,
                   ebNavMap& map, int depth)
{
    if (!node || depth > kNavReaderMaxDepth)
        return true;
    if (node->GetType() == wxXML_ELEMENT_NODE)
    {
        const wxString& name = node->GetName();
        if (name == wxS("ol") || name == wxS("ul"))
            ++level;
        else if (name == wxS("li"))
        {
            if (const wxXmlNode* anchor = wxFindXmlChild(wxS("a"), node))
            {
                wxString target = NavReaderAttribute(anchor, wxS("href"));
                if (!NavReaderIsWebAddress(target))
                    target = ebResolveNavHref(target, wxPathOnly(navPath), wxPathOnly(packagePath));
                wxString title = wxGetXmlNodeText(anchor);
                title.Trim(true).Trim(false);
                NavReaderAdd(map, ebNavMapItem(level, title, target, NavReaderAttribute(anchor, wxS("id"))));
            }
            else
            {
                // An entry without a link serves as a heading for the list below it. In an li with
                // a span "Part I" followed by an ol, the title is "Part I" and the target is
                // empty. The search ends at the nested list, whose text would otherwise become the
                // title, and of several children before it the last one counts.
                wxString title;
                for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                {
                    if (child->GetType() == wxXML_ELEMENT_NODE &&
                        (child->GetName() == wxS("ol") || child->GetName() == wxS("ul")))
                        break;
                    if (child->GetType() != wxXML_TEXT_NODE && child->GetType() != wxXML_CDATA_SECTION_NODE)
                        title = wxGetXmlNodeText(child);
                }
                title.Trim(true).Trim(false);
                if (!title.empty())
                    NavReaderAdd(map, ebNavMapItem(level, title, wxString()));
            }
        }
    }
    // Children are visited for an li as well, which is how nested lists follow their parent entry
    // in the map.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        NavReaderList(navPath, packagePath, child, level, map, depth + 1);
    return true;
}

// A node without a content element adds no item, but its navPoints are still followed. That is why
// the walk can start at navMap itself: with level 0 there, the outermost navPoints get level 1.
bool NavReaderPoint(const wxString& ncxPath, const wxString& packagePath, const wxXmlNode* node, ebNavMap& map,
                    int level, int depth)
{
    if (!node || depth > kNavReaderMaxDepth)
        return true;
    if (const wxXmlNode* content = wxFindXmlChildElement(node, wxS("content")))
    {
        const wxString src = ebResolveNavHref(NavReaderAttribute(content, wxS("src")), wxPathOnly(ncxPath),
                                              wxPathOnly(packagePath));
        wxString label;
        if (const wxXmlNode* navLabel = wxFindXmlChildElement(node, wxS("navLabel")))
            label = wxGetXmlChildTextUnescaped(navLabel, wxS("text"));
        // A label wrapped over several source lines becomes a single line before its ends are
        // trimmed.
        label.Replace(wxS("\n"), wxS(" "));
        label.Trim(true).Trim(false);
        NavReaderAdd(map, ebNavMapItem(level, label, src));
    }
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == wxS("navPoint"))
            NavReaderPoint(ncxPath, packagePath, child, map, level + 1, depth + 1);
    return true;
}

// The search does not continue inside a nav that was found, so one nested in another gives no map
// of its own; its lists are read as part of the outer one.
bool NavReaderCollect(const wxString& path, const wxString& packagePath, const wxXmlNode* node, ebNavMapArray& maps,
                      int depth)
{
    if (!node || depth > kNavReaderMaxDepth)
        return true;
    if (node->GetName() == wxS("nav") && node->GetType() == wxXML_ELEMENT_NODE)
    {
        ebNavMap map;
        ebReadNavElement(path, packagePath, node, map);
        maps.Add(map, 1);
        return true;
    }
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        NavReaderCollect(path, packagePath, child, maps, depth + 1);
    return true;
}

// Loads an XML file that is not too large; null when it does not load.
std::unique_ptr<wxXmlDocument> NavReaderLoad(const wxString& path)
{
    wxLogNull quiet;
    if (!wxFileExists(path))
        return nullptr;
    wxFFileInputStream in(path);
    return in.IsOk() ? ebLoadBoundedXml(in) : nullptr;
}
} // namespace

std::unique_ptr<wxXmlDocument> ebLoadBoundedXml(wxInputStream& stream)
{
    // A read that fails before the end leaves a text cut short, which the parser refuses.
    std::string bytes;
    // Only an oversized stream is turned away here; other read problems are left to the parser.
    if (wxReadStreamToEnd(stream, static_cast<size_t>(kNavReaderMaxFileBytes), bytes) == qmStreamReadEnd::TooLarge)
        return nullptr;
    wxLogNull quiet;
    auto document = std::make_unique<wxXmlDocument>();
    // The limit is 4 * 64 = 256 levels, more than the walks follow, so a document nested deeper
    // than 64 still loads and is read down to that depth.
    if (!wxLoadXmlChecked(*document, bytes, wxXMLDOC_NONE, 4 * kNavReaderMaxDepth))
        return nullptr;
    return document;
}

wxString ebGetElementText(const wxString& html, const wxString& tag, int* found)
{
    return NavReaderElementSource(html, tag, found);
}

wxString ebGetElementPlainText(const wxString& html, const wxString& tag, int* found)
{
    return ebStripTags(NavReaderElementSource(html, tag, found));
}

wxString ebGetHtmlTitle(const wxString& path, bool headingsFirst)
{
    wxString html;
    if (!NavReaderReadText(path, html))
        return wxString();
    if (!html.EndsWith(wxS("\n")))
        html += wxS("\n");
    // Plain text for the model: the markup removed without escaping, the entities decoded once.
    auto plain = [&html](const wxString& tag) {
        wxString text = ebGetElementText(html, tag);
        text.Replace(wxS("&#13;"), wxS(" "));
        text.Replace(wxS("&#160;"), wxS(" "));
        text.Replace(wxS("&nbsp;"), wxS(" "));
        // The order matters: tags go first and entities are decoded afterwards. The other way
        // round, "&lt;b&gt;" would turn into "<b>" and be removed as markup.
        return wxHtmlEntitiesParser().Parse(NavReaderWithoutTags(text));
    };
    wxString title;
    if (!headingsFirst)
        title = plain(wxS("title"));
    // With headingsFirst the title is still empty at this point, so the same test lets the
    // headings in.
    if (title.empty() || title == wxS("$title"))
        for (const wxChar* heading : {wxS("h1"), wxS("h2"), wxS("h3"), wxS("h4")})
        {
            // This overwrites a "$title" read before, so a page without a usable heading ends with
            // an empty title instead of the placeholder.
            title = plain(heading);
            if (!title.empty())
                break;
        }
    // The title element was not read yet in this mode, so it serves as the last resort.
    if (headingsFirst && title.empty())
        title = plain(wxS("title"));
    title.Replace(wxS("\r"), wxS(" "));
    title.Replace(wxS("\n"), wxS(" "));
    title.Replace(wxString(wxUniChar(0xA0)), wxS(" "));
    title.Replace(wxS("\t"), wxS(" "));
    title.Trim(true).Trim(false);
    // Replace returns the number of replacements, and one pass only halves a run: four blanks
    // become two, then one, and the next pass returns 0 and ends the loop.
    while (title.Replace(wxS("  "), wxS(" ")))
    {
    }
    return title;
}

bool ebReadNavList(const wxString& navPath, const wxString& packagePath, const wxXmlNode* node, int level,
                   ebNavMap& map)
{
    return NavReaderList(navPath, packagePath, node, level, map, 0);
}

// The comparison is exact and covers the whole path, so fileName must be written relative to the
// package folder, as the items' targets are.
int ebFindNavItemByHref(const ebNavMap& map, const wxString& fileName)
{
    const ebNavMapItemArray& items = map.GetItems();
    for (size_t i = 0; i < items.GetCount(); ++i)
    {
        wxString target = wxFileURLToFilename(items[i].GetSource());
        target.Replace(wxS("&amp;"), wxS("&"));
        // Cutting at "#" lets "text/ch1.xhtml#s2" match the file "text/ch1.xhtml". Several entries
        // may point into one file; the first in the map decides.
        const int hash = target.Find('#');
        if (hash != wxNOT_FOUND)
            target.Truncate(static_cast<size_t>(hash));
        if (target == fileName)
            return static_cast<int>(i);
    }
    return -1;
}

bool ebApplyNavigationLabels(ebFileLocations& locations, const ebNavMap& tableOfContents, const ebNavMap* pageList)
{
    ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        ebHtmlFile& file = files[i];
        // The table of contents has precedence: a file found there is never looked up in the page
        // list.
        const int item = ebFindNavItemByHref(tableOfContents, file.GetFileName());
        if (item >= 0)
        {
            file.SetLevel(tableOfContents.GetItems()[item].GetLevel());
            file.SetTitle(tableOfContents.GetItems()[item].GetTitle());
            continue;
        }
        // Without a page list the file keeps its level and title, and the test for the cover below
        // is not reached either.
        if (!pageList)
            continue;
        const int page = ebFindNavItemByHref(*pageList, file.GetFileName());
        if (page >= 0)
        {
            file.SetLevel(pageList->GetItems()[page].GetLevel());
            // An entry titled "12" gives "Page 12", with the word translated.
            file.SetTitle(_("Page") + wxS(" ") + pageList->GetItems()[page].GetTitle());
        }
        else
        {
            // The properties are a blank-separated list, so the word has to match as a whole. Only
            // the title is set; the level stays as it was.
            wxStringTokenizer properties(file.GetManifestProperties(), wxS(" "));
            while (properties.HasMoreTokens())
                if (properties.GetNextToken() == wxS("cover-image"))
                {
                    file.SetTitle(_("Cover"));
                    break;
                }
        }
    }
    return true;
}

bool ebReadNavPoint(const wxString& ncxPath, const wxString& packagePath, const wxXmlNode* node, ebNavMap& map,
                    int level)
{
    return NavReaderPoint(ncxPath, packagePath, node, map, level, 0);
}

// Example: src "../text/ch1.xhtml#p2" with the NCX in "/b/OEBPS/nav" and the package in "/b/OEBPS"
// is first resolved to "/b/OEBPS/text/ch1.xhtml" and comes back as "text/ch1.xhtml#p2".
wxString ebResolveNavHref(const wxString& src, const wxString& ncxFolder, const wxString& packageFolder)
{
    wxString path = src;
    wxString fragment;
    // The true makes Find search from the end, so the split is at the last "#". The fragment is
    // set aside because slashes or dots in it must not be resolved as a path.
    const int hash = path.Find('#', true);
    const bool hasFragment = hash != wxNOT_FOUND;
    if (hasFragment)
    {
        fragment = path.Mid(static_cast<size_t>(hash) + 1);
        path.Truncate(static_cast<size_t>(hash));
    }
    path.Replace(wxS("\\"), wxS("/"));
    wxString folder = ncxFolder;
    folder.Replace(wxS("\\"), wxS("/"));
    // Only "." and ".." are resolved: variables and "~" in an imported book's links stay text.
    wxFileName name(folder + wxS("/") + path, wxPATH_UNIX);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE, wxEmptyString, wxPATH_UNIX);
    wxString base = packageFolder;
    base.Replace(wxS("\\"), wxS("/"));
    // An empty base would make wxFileName use the current working directory, so "/" takes its
    // place.
    name.MakeRelativeTo(base.empty() ? wxString(wxS("/")) : base, wxPATH_UNIX);
    wxString result = name.GetFullPath(wxPATH_UNIX);
    result.Replace(wxS("\\"), wxS("/"));
    // Tested by the flag and not by the fragment's text, so a link ending in a bare "#" keeps it.
    if (hasFragment)
        result << wxS("#") << fragment;
    return result;
}

// The result does not tell whether anything was read: a document that fails to load and one
// without a navMap both give true and leave the map unchanged.
bool ebLoadNcxNavMap(const wxString& ncxPath, const wxString& packagePath, ebNavMap& map)
{
    std::unique_ptr<wxXmlDocument> document = NavReaderLoad(ncxPath);
    if (!document)
        return true;
    if (const wxXmlNode* navMap = wxFindXmlChildElement(document->GetRoot(), wxS("navMap")))
        ebReadNavPoint(ncxPath, packagePath, navMap, map, 0);
    return true;
}

// Unlike ebLoadNcxNavMap, this reports a document that does not load. True with no map added means
// that it held no nav element.
bool ebLoadNavDocument(const wxString& path, const wxString& packagePath, ebNavMapArray& maps)
{
    std::unique_ptr<wxXmlDocument> document = NavReaderLoad(path);
    if (!document)
        return false;
    return ebCollectNavElements(path, packagePath, document->GetRoot(), maps);
}

bool ebCollectNavElements(const wxString& path, const wxString& packagePath, const wxXmlNode* node,
                          ebNavMapArray& maps)
{
    return NavReaderCollect(path, packagePath, node, maps, 0);
}

bool ebReadNavElement(const wxString& path, const wxString& packagePath, const wxXmlNode* nav, ebNavMap& map)
{
    map.SetId(NavReaderAttribute(nav, wxS("id")));
    // wxXmlNode keeps names as written, prefix included, so the type is found only under the
    // prefix "epub".
    map.SetType(NavReaderAttribute(nav, wxS("epub:type")));
    wxString title;
    // The rank decides, not the position: an h1 is taken even when an h2 stands before it.
    for (const wxChar* heading : {wxS("h1"), wxS("h2"), wxS("h3"), wxS("h4"), wxS("h5")})
        if (const wxXmlNode* found = wxFindXmlChild(heading, nav))
        {
            title = wxGetXmlNodeText(found);
            break;
        }
    title.Trim(true).Trim(false);
    map.SetTitle(title);
    // Level 0 belongs to the nav itself; its first list raises it, so the outermost entries get
    // level 1, the same as in an NCX.
    return ebReadNavList(path, packagePath, nav, 0, map);
}
