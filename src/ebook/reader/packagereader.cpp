/*
 * Parses an EPUB package document and fills the writer's options, basic info and file list from
 * it, with helpers that pull such documents, NCX files and images out of a zip. The archive
 * functions extract one entry to a temporary file, then pass its path to the same readers that
 * serve plain files. Inside the package reader the order matters: Dublin Core elements come before
 * the metas that refine them, and the spine fixes the file order before the manifest names the
 * files. Cover and guide are resolved last, against the finished list. The only state shared
 * between calls is the template pointer used to map refinement names.
 */
#include "ebook/reader/packagereader.h"

#include "ebook/model/elementtemplates.h"
#include "ebook/model/epuboptions.h"
#include "ebook/model/filelocations.h"
#include "ebook/model/htmlfile.h"
#include "ebook/model/metadata.h"
#include "ebook/model/navmap.h"
#include "ebook/reader/navreaders.h"
#include "ebook/writer/epubwriter.h"
#include "foundation/files/fileops.h"
#include "foundation/files/fileurl.h"
#include "foundation/files/streamcopy.h"
#include "foundation/text/xmlhelpers.h"
#include "images/imageblock.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

namespace
{
// Hostile archives: no entry larger than this is read into memory, no package document holds more
// items than this.
const wxFileOffset kPackageReaderMaxEntryBytes = 64 * 1024 * 1024;
const size_t kPackageReaderMaxItems = 100000;

// Borrowed, not owned: the templates must outlive the reads that use them. While null, refinements
// keep the property name found in the document.
const ebElementTemplates* g_packageReaderTemplates = nullptr;

// A null node and a missing attribute both give an empty string, so callers test for empty and
// need no null checks of their own.
wxString PackageReaderAttribute(const wxXmlNode* node, const wxString& name)
{
    return node ? node->GetAttribute(name, wxEmptyString) : wxString();
}

// The href as a path: a file URL's prefix removed, "&amp;" read as "&".
wxString PackageReaderHref(const wxXmlNode* node)
{
    wxString href = wxFileURLToFilename(PackageReaderAttribute(node, wxS("href")));
    // The XML parser has already decoded one level, so this catches hrefs that were escaped twice:
    // "a&amp;amp;b.html" in the document arrives as "a&amp;b.html" and leaves as "a&b.html".
    href.Replace(wxS("&amp;"), wxS("&"));
    return href;
}

// The children of the node with the element name, in document order, at most the item limit.
std::vector<const wxXmlNode*> PackageReaderChildren(const wxXmlNode* node, const wxString& name)
{
    // Looks at direct children only and compares the name with its prefix, as in "dc:title". A
    // null parent gives an empty list, so an absent section simply yields no loop passes.
    std::vector<const wxXmlNode*> children;
    if (!node)
        return children;
    // The limit counts the matches collected, not the siblings walked past.
    for (const wxXmlNode* child = node->GetChildren(); child && children.size() < kPackageReaderMaxItems;
         child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
            children.push_back(child);
    return children;
}

// Applies one meta element to the options. The EPUB 3 style property with its text is tried first,
// then the older name and content pair. An orientation or spread property whose text is not
// recognised still gets its chance as a name and content pair, hence the jumps to the shared tail.
void PackageReaderApplyMetaRule(ebEpubOptions& options, const wxString& property, const wxString& text,
                                const wxString& name, const wxString& content)
{
    if (property == wxS("rendition:layout"))
    {
        // Other layout values leave the option as it was instead of switching it off.
        if (text == wxS("pre-paginated"))
            options.SetFixedLayout(true);
        return;
    }
    if (property == wxS("rendition:orientation"))
    {
        if (text == wxS("portrait"))
            options.SetOrientationLock(wxS("Portrait"));
        else if (text == wxS("landscape"))
            options.SetOrientationLock(wxS("Landscape"));
        else if (text == wxS("auto"))
            options.SetOrientationLock(wxS("(none)"));
        else
            goto byName;
        return;
    }
    if (property == wxS("rendition:spread"))
    {
        // Maps the document's lower-case words to the option's own values; "auto" becomes
        // "Default". The comparison is exact, including case.
        static const struct
        {
            const wxChar* text;
            const wxChar* value;
        } spreads[] = {{wxS("both"), wxS("Both")},
                       {wxS("landscape"), wxS("Landscape")},
                       {wxS("portrait"), wxS("Portrait")},
                       {wxS("auto"), wxS("Default")},
                       {wxS("none"), wxS("None")}};
        for (const auto& spread : spreads)
            if (text == spread.text)
            {
                options.SetSynthesizeSpreads(spread.value);
                return;
            }
        goto byName;
    }
    if (property == wxS("ibooks:binding"))
    {
        options.SetShowBinding(text == wxS("true"));
        return;
    }
byName:
    if (name == wxS("fixed-layout"))
        options.SetFixedLayout(content == wxS("true"));
    else if (name == wxS("book-type"))
        options.SetBookType(content);
    else if (name == wxS("orientation-lock"))
        options.SetOrientationLock(content == wxS("portrait")    ? wxS("Portrait")
                                   : content == wxS("landscape") ? wxS("Landscape")
                                                                 : wxS("(none)"));
    else if (name == wxS("original-resolution"))
    {
        // "1024x768" splits into width "1024" and height "768". Without an "x" the whole text
        // becomes the width and the height is empty. Trim changes the string in place, so "1024 x
        // 768" gives the same two values.
        wxString width = content.BeforeFirst('x');
        wxString height = content.AfterFirst('x');
        options.SetFixedWidth(width.Trim(true).Trim(false));
        options.SetFixedHeight(height.Trim(true).Trim(false));
    }
}

// A temporary file that goes with the object.
class PackageReaderTempFile
{
public:
    // A path given here is deleted with the object. With the default empty path the object waits
    // for an extraction to fill it in through Path().
    explicit PackageReaderTempFile(const wxString& path = wxString()) : m_path(path) {}
    ~PackageReaderTempFile()
    {
        // The file may already be gone, since a failed extraction removes its own output.
        if (!m_path.empty() && wxFileExists(m_path))
        {
            wxLogNull quiet;
            wxRemoveFile(m_path);
        }
    }
    // A writable reference on purpose: passed as the output path of an extraction, it receives the
    // temporary name created there, and the destructor then knows what to delete.
    wxString& Path() { return m_path; }

private:
    wxString m_path;
};

// Asks for no entry, so true says nothing about whether a package document is inside.
bool PackageReaderArchiveOpens(const wxString& path)
{
    wxLogNull quiet;
    if (!wxFileExists(path))
        return false;
    wxFFileInputStream in(path);
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in);
    return zip.IsOk();
}
} // namespace

// Stores the pointer without copying; null turns the alias mapping off again.
void ebSetPackageReaderTemplates(const ebElementTemplates* templates)
{
    g_packageReaderTemplates = templates;
}

bool ebReadMetadataElement(ebMetadataElement& element, const wxString& tag, const wxXmlNode* metadata)
{
    // Cleared before anything is read, so that instances from an earlier book don't mix with the
    // new ones. A null metadata node therefore leaves the element empty.
    element.ClearInstances();
    element.SetTag(tag);
    for (const wxXmlNode* child : PackageReaderChildren(metadata, tag))
    {
        EpProperties instance;
        instance.SetProperty(wxS("Value"), wxEmptyString);
        for (const wxXmlAttribute* attribute = child->GetAttributes(); attribute; attribute = attribute->GetNext())
            instance.SetProperty(attribute->GetName(), attribute->GetValue());
        // The element's own text, read as the child-text helper reads it (escape pairs decoded).
        wxString text = wxGetXmlNodeText(child);
        text.Replace(wxS("\\n"), wxS("\n"));
        text.Replace(wxS("\\r"), wxS("\r"));
        text.Replace(wxS("\\t"), wxS("\t"));
        // Set after the attributes, so the element's text wins over an attribute that happens to
        // be called "Value". Trimming follows the decoding above, which means an escaped line
        // break at either end is removed too.
        instance.SetProperty(wxS("Value"), text.Trim(true).Trim(false));
        element.AddInstance(instance);
    }
    return true;
}

// Returns a pointer into the element itself, so changes through it reach the book's metadata. When
// nothing matches, the result is null and the tag is left untouched.
EpProperties* ebFindElementInstanceByAttribute(ebMetadataElement* const* elements, size_t count,
                                               const wxString& attributeName, const wxString& value, wxString& tag)
{
    for (size_t e = 0; e < count; ++e)
    {
        ebMetadataElement& element = *elements[e];
        for (size_t i = 0; i < element.GetInstanceCount(); ++i)
        {
            EpProperties& instance = element.GetInstance(i);
            // The presence test comes first so that an instance lacking the attribute doesn't
            // match a search for an empty value.
            if (instance.FindProperty(attributeName) && instance.GetValueString(attributeName) == value)
            {
                tag = element.GetTag();
                return &instance;
            }
        }
    }
    return nullptr;
}

EpProperties* ebFindElementInstanceByAttribute(const std::vector<ebMetadataElement*>& elements,
                                               const wxString& attributeName, const wxString& value, wxString& tag)
{
    return ebFindElementInstanceByAttribute(elements.data(), elements.size(), attributeName, value, tag);
}

EpProperties* ebFindElementInstanceByAttribute(ebMetadataElementArray& elements, const wxString& attributeName,
                                               const wxString& value, wxString& tag)
{
    // The pointer list dies on return, but the result points to an instance in the caller's array,
    // not into this list.
    std::vector<ebMetadataElement*> pointers;
    for (size_t i = 0; i < elements.GetCount(); ++i)
        pointers.push_back(&elements[i]);
    return ebFindElementInstanceByAttribute(pointers, attributeName, value, tag);
}

bool ebReadPackageFile(const wxString& path, ebEpubWriter& writer, wxString& coverHref, wxString& guideCoverHref)
{
    wxLogNull quiet;
    // The size is checked before the file is opened; a file of exactly the limit still passes.
    if (!wxFileExists(path) || wxFileName::GetSize(path) > kPackageReaderMaxEntryBytes)
        return false;
    wxFFileInputStream in(path);
    return in.IsOk() && ebReadPackageDocument(in, writer, coverHref, guideCoverHref);
}

// Once the document parses the result is true, however little it holds; a parse failure returns
// before the writer is touched. The guide cover is written only when the guide names one, so
// callers should pass that string in empty.
bool ebReadPackageDocument(wxInputStream& stream, ebEpubWriter& writer, wxString& coverHref, wxString& guideCoverHref)
{
    const std::unique_ptr<wxXmlDocument> document = ebLoadBoundedXml(stream);
    if (!document)
        return false;
    const wxXmlNode* root = document->GetRoot();
    ebEpubOptions& options = writer.GetOptions();
    options.SetEpubVersionText(PackageReaderAttribute(root, wxS("version")));

    ebBasicInfo& info = writer.GetBasicInfo();
    // Paired by position with the tags below: an element added here needs its tag at the same
    // index there. The count is taken from this array alone.
    ebMetadataElement* const elements[] = {&info.m_title,     &info.m_author,      &info.m_publisher,
                                           &info.m_contributors, &info.m_date,     &info.m_subject,
                                           &info.m_description, &info.m_rights,    &info.m_identifier,
                                           &info.m_language,  &info.m_coverage,    &info.m_type,
                                           &info.m_format,    &info.m_source,      &info.m_relation};
    static const wxChar* const tags[] = {wxS("dc:title"),   wxS("dc:creator"),  wxS("dc:publisher"),
                                         wxS("dc:contributor"), wxS("dc:date"),  wxS("dc:subject"),
                                         wxS("dc:description"), wxS("dc:rights"), wxS("dc:identifier"),
                                         wxS("dc:language"), wxS("dc:coverage"), wxS("dc:type"),
                                         wxS("dc:format"),  wxS("dc:source"),   wxS("dc:relation")};
    const size_t elementCount = sizeof(elements) / sizeof(elements[0]);
    const wxXmlNode* metadata = wxFindXmlChildElement(root, wxS("metadata"));
    wxString coverId;
    if (metadata)
    {
        // This pass must finish before the metas are read, because refinements look up these
        // elements by their id attribute.
        for (size_t i = 0; i < elementCount; ++i)
        {
            ebReadMetadataElement(*elements[i], tags[i], metadata);
            if (elements[i] == &info.m_author)
                ebSetUpCreatorElement(info.m_author, true);
            else if (elements[i] == &info.m_contributors)
                ebSetUpContributorElement(info.m_contributors, true);
            else if (elements[i] == &info.m_date)
                ebSetUpDateElement(info.m_date, true);
            else if (elements[i] == &info.m_identifier)
                ebSetUpIdentifierElement(info.m_identifier, true);
            else if (elements[i] == &info.m_language)
                ebSetUpLanguageElement(info.m_language, true);
        }
        bool coverIdFound = false;
        for (const wxXmlNode* meta : PackageReaderChildren(metadata, wxS("meta")))
        {
            const wxString name = PackageReaderAttribute(meta, wxS("name"));
            const wxString refines = PackageReaderAttribute(meta, wxS("refines"));
            const wxString content = PackageReaderAttribute(meta, wxS("content"));
            wxString property = PackageReaderAttribute(meta, wxS("property"));
            const wxString text = wxGetXmlNodeText(meta);
            // The first cover meta wins; its content is a manifest id, resolved to an href further
            // down.
            if (!coverIdFound && name == wxS("cover"))
            {
                coverId = content;
                coverIdFound = true;
            }
            if (!refines.empty() && !property.empty())
            {
                // With refines="#creator01", property="role" and text "aut", the target is
                // "creator01", and the instance with that id gets the role "aut". A refinement
                // whose target isn't found is dropped and not taken for a book setting.
                const wxString target = refines.Contains(wxS("#")) ? refines.AfterFirst('#') : refines;
                wxString tag;
                EpProperties* instance =
                    ebFindElementInstanceByAttribute(elements, elementCount, wxS("id"), target, tag);
                if (!instance)
                    continue;
                if (g_packageReaderTemplates && g_packageReaderTemplates->GetTemplate(tag))
                {
                    const ebElementTemplate* elementTemplate = g_packageReaderTemplates->GetTemplate(tag);
                    // Aliases depend on the tag of the refined element, which is why the lookup
                    // had to return it. An empty result means no alias, and the property keeps its
                    // name.
                    const wxString mapped = elementTemplate->MapAttributeAlias(property);
                    if (!mapped.empty())
                        property = mapped;
                }
                instance->SetProperty(property, text);
                continue;
            }
            PackageReaderApplyMetaRule(options, property, text, name, content);
        }
    }

    ebFileLocations& locations = writer.GetFileLocations();
    ebHtmlFileArray& files = locations.GetFiles();
    // The package replaces the book's file list; nothing of the former one is kept.
    files.Clear();

    std::vector<wxString> spineIds;
    std::vector<size_t> spineFiles;
    for (const wxXmlNode* itemref : PackageReaderChildren(wxFindXmlChildElement(root, wxS("spine")), wxS("itemref")))
    {
        // A placeholder without a file name, added to hold the reading order. The manifest pass
        // fills it in by id, as manifest order need not follow the spine.
        ebHtmlFile file;
        file.SetSpineProperties(PackageReaderAttribute(itemref, wxS("properties")));
        spineIds.push_back(PackageReaderAttribute(itemref, wxS("idref")));
        spineFiles.push_back(files.GetCount());
        files.Add(file);
    }
    // The spine's ids by position, so that a long manifest is not looked up linearly per item.
    std::unordered_map<wxString, size_t> spineIndex;
    // emplace keeps the first position of a repeated id. For a spine of a, b, a the manifest item
    // fills slot 0, and slot 2 stays unnamed and is removed below.
    for (size_t i = 0; i < spineIds.size(); ++i)
        spineIndex.emplace(spineIds[i], i);

    std::vector<std::pair<wxString, wxString>> manifest;
    for (const wxXmlNode* item : PackageReaderChildren(wxFindXmlChildElement(root, wxS("manifest")), wxS("item")))
    {
        const wxString href = PackageReaderHref(item);
        const wxString id = PackageReaderAttribute(item, wxS("id"));
        // Without an href there is no file, and without an id nothing can refer to the item.
        if (href.empty() || id.empty())
            continue;
        manifest.emplace_back(href, id);
        const auto inSpine = spineIndex.find(id);
        size_t target;
        if (inSpine != spineIndex.end())
            target = spineFiles[inSpine->second];
        else
        {
            // Items outside the spine, such as images and style sheets, go after all the spine's
            // slots, so the reading order at the front stays intact.
            target = files.GetCount();
            files.Add(ebHtmlFile());
        }
        ebHtmlFile& file = files[target];
        file.SetFileName(href);
        // A provisional title: an id of "chapter1.xhtml" gives "chapter1". A guide reference to
        // the file replaces it later.
        wxString title = id;
        wxRemoveFileExtension(title);
        file.SetTitle(title);
        file.SetManifestProperties(PackageReaderAttribute(item, wxS("properties")));
        file.SetLinear(inSpine != spineIndex.end());
    }
    // Drops placeholders that no manifest item named. Going backwards keeps the indexes still to
    // be visited valid; the positions in spineFiles no longer hold after this.
    for (size_t i = files.GetCount(); i-- > 0;)
        if (files[i].GetFileName().empty())
            files.RemoveAt(i);

    coverHref.clear();
    for (const auto& item : manifest)
        if (coverId.empty() ? item.first.Lower().Contains(wxS("cover")) : item.second == coverId)
        {
            coverHref = item.first;
            break;
        }
    // An item marked as the cover image in the manifest overrides the result of the search above.
    for (size_t i = 0; i < files.GetCount(); ++i)
        if (files[i].GetManifestProperties() == wxS("cover-image"))
        {
            coverHref = files[i].GetFileName();
            break;
        }
    if (!coverHref.empty())
        options.SetGenerateCoverPage(true);

    // Guide lookups use untouched default options, so the settings just read from the metas have
    // no bearing on how names are matched.
    const ebEpubOptions defaults;
    for (const wxXmlNode* reference :
         PackageReaderChildren(wxFindXmlChildElement(root, wxS("guide")), wxS("reference")))
    {
        wxString href = PackageReaderHref(reference);
        // The file list holds whole files, so "text/ch1.xhtml#start" has to be looked up as
        // "text/ch1.xhtml".
        if (href.Contains(wxS("#")))
            href = href.BeforeLast('#');
        const wxString type = PackageReaderAttribute(reference, wxS("type"));
        // Recorded before the lookup, so a guide cover is reported even when no listed file
        // matches it. With several cover references the last one stays.
        if (type == wxS("cover"))
            guideCoverHref = href;
        const int found = locations.FindFileByOutputName(href, defaults);
        if (found >= 0)
        {
            files[found].SetGuideType(type);
            files[found].SetTitle(PackageReaderAttribute(reference, wxS("title")));
            files[found].SetShowInContentsPage(true);
        }
    }
    return true;
}

// Walks the archive in entry order and takes the first match. The found entry's name is set only
// on success. When no entry matches or the copy fails, a file at the output path is removed, even
// one that was there before the call; if the archive itself can't be opened, it is left alone.
bool ebExtractArchiveEntry(const wxString& archivePath, const wxString& name, wxString& outputPath,
                           wxString& foundEntry, bool byExtension)
{
    wxLogNull quiet;
    if (!wxFileExists(archivePath))
        return false;
    wxFFileInputStream in(archivePath);
    if (!in.IsOk())
        return false;
    wxZipInputStream zip(in);
    if (!zip.IsOk())
        return false;
    // Only the extension matters in this mode: "dummy.opf" asks for "opf". The Unix format makes
    // "/" the separator on every platform, as in zip entry names.
    const wxString wantedExtension = wxFileName(name, wxPATH_UNIX).GetExt().Lower();
    std::unique_ptr<wxZipEntry> entry;
    // The caller owns what GetNextEntry returns, so it goes straight into the pointer; null marks
    // the end of the archive. Leaving the loop on a match keeps the stream positioned at that
    // entry's data, which is read next.
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        const wxString entryName = entry->GetName(wxPATH_UNIX);
        const bool matches = byExtension ? wxFileName(entryName, wxPATH_UNIX).GetExt().Lower() == wantedExtension
                                         : entryName == name;
        if (matches && !entry->IsDir())
            break;
    }
    if (!entry)
    {
        if (!outputPath.empty() && wxFileExists(outputPath))
            wxRemoveFile(outputPath);
        return false;
    }
    // Read whole, but never more than the limit: a damaged or hostile size is not believed.
    std::string data;
    bool ok = wxReadStreamToEnd(zip, static_cast<size_t>(kPackageReaderMaxEntryBytes), data) == qmStreamReadEnd::Whole;
    if (ok)
    {
        if (outputPath.empty())
            outputPath = wxFileName::CreateTempFileName(wxS("tmp"));
        wxFFile out(outputPath, wxS("wb"));
        // An empty entry is a success with nothing to write.
        ok = !outputPath.empty() && out.IsOpened() && (data.empty() || out.Write(data.data(), data.size()) == data.size());
        // Buffered bytes may fail to reach the disk only at the close, so its result counts. Close
        // stands first in the expression so that it runs even after a failed write.
        if (out.IsOpened())
            ok = out.Close() && ok;
    }
    if (ok)
        foundEntry = entry->GetName(wxPATH_UNIX);
    else if (!outputPath.empty() && wxFileExists(outputPath))
        wxRemoveFile(outputPath);
    return ok;
}

// The stem of the name is a filler that is not compared; the first file with the extension "opf",
// in any case, is taken.
bool ebExtractPackageDocument(const wxString& archivePath, wxString& outputPath, wxString& foundEntry)
{
    return ebExtractArchiveEntry(archivePath, wxS("dummy.opf"), outputPath, foundEntry, true);
}

// True means only that the archive opened. A missing or unreadable package and a package without a
// cover both leave coverEntry as the caller passed it.
bool ebReadArchivePackage(const wxString& archivePath, ebEpubWriter& writer, wxString& coverEntry)
{
    if (!PackageReaderArchiveOpens(archivePath))
        return false;
    PackageReaderTempFile package;
    wxString entry;
    if (ebExtractPackageDocument(archivePath, package.Path(), entry))
    {
        wxString cover, guideCover;
        if (ebReadPackageFile(package.Path(), writer, cover, guideCover) && !cover.empty())
        {
            // Hrefs are relative to the package document, while entries are named from the
            // archive's root: "OEBPS/content.opf" with cover "images/c.jpg" gives
            // "OEBPS/images/c.jpg". The result suits the exact-name lookup of ebLoadArchiveImage.
            const wxString folder = wxPathOnly(entry);
            coverEntry = folder.empty() ? cover : folder + wxS("/") + cover;
        }
    }
    return true;
}

// Unlike ebReadArchivePackage, this leaves the cover hrefs relative to the package; packageEntry
// tells the caller which folder to resolve them against. A missing package or NCX still gives
// true.
bool ebReadArchivePackageAndNcx(const wxString& archivePath, ebEpubWriter& writer, wxString& packageEntry,
                                wxString& coverHref, wxString& guideCoverHref)
{
    if (!PackageReaderArchiveOpens(archivePath))
        return false;
    PackageReaderTempFile package;
    if (ebExtractPackageDocument(archivePath, package.Path(), packageEntry))
        ebReadPackageFile(package.Path(), writer, coverHref, guideCoverHref);
    // Comes after the package, because the navigation labels are applied to the file list that the
    // package has just built. The package's temporary file still exists here, as the NCX loader is
    // given both paths.
    PackageReaderTempFile ncx;
    wxString ncxEntry;
    if (ebExtractArchiveEntry(archivePath, wxS("dummy.ncx"), ncx.Path(), ncxEntry, true))
    {
        ebNavMap map;
        ebLoadNcxNavMap(ncx.Path(), package.Path(), map);
        ebApplyNavigationLabels(writer.GetFileLocations(), map, nullptr);
    }
    return true;
}

bool ebLoadArchiveImage(const wxString& archivePath, const wxString& entryName, wxImageBlock& block, wxImage& image)
{
    if (entryName.empty())
        return false;
    // Judged by the entry's name before the archive is opened, so an unsupported type costs no
    // extraction. The type is passed on below because the temporary file's name doesn't carry it.
    const int type = wxImageBlock::DetermineImageType(entryName);
    if (type == -1)
        return false;
    // The file is created up front, so the extraction writes into it instead of choosing a name.
    // It is deleted on return, after the image block has been made from it.
    PackageReaderTempFile temporary(wxFileName::CreateTempFileName(wxS("image")));
    wxString found;
    if (temporary.Path().empty() || !ebExtractArchiveEntry(archivePath, entryName, temporary.Path(), found, false))
        return false;
    return block.MakeImageBlockFromImageFile(temporary.Path(), image, type, 0);
}
