/*
 * Writes the package document: metadata, manifest, spine and guide, all in agreement on the id of
 * each path. The builder first maps output names to project files, then CollectManifest turns the
 * archive's names into entries, fixes their ids and gathers the pages for the spine. The section
 * methods read those results, mostly through IdFor, so they must run after it. Since the manifest
 * comes from the archive list, a file has to be entered there before WritePackageDocument runs;
 * otherwise only remote files of an EPUB 3 book are listed.
 */
#include "ebook/writer/packagedocument.h"

#include "ebook/writer/epubwriter.h"
#include "ebook/writer/packagemetadata.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/text/stringlists.h"
#include "foundation/text/textclean.h"
#include "images/imageblock.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <set>
#include <unordered_map>
#include <vector>

// Makes an XML id from the file name alone, without its folders, so two paths can yield the same
// id and the caller must resolve that. "text/part 1.2.xhtml" loses the space, its inner dot
// becomes "_" and the extension is joined on: "part1_2_xhtml".
wxString ebMakeManifestId(const wxString& path, const wxString& semanticType)
{
    if (semanticType == wxS("toc"))
        return wxS("toc");
    // The extension is set aside here because the name is cleaned without it; it comes back at the
    // end behind an underscore.
    wxString name = wxNormalisePath(path).AfterLast('/');
    const wxString extension = wxGetFileExtension(name);
    wxRemoveFileExtension(name);

    name.Replace(wxS("\\"), wxS("_"));
    name.Replace(wxS("/"), wxS("_"));
    name.Replace(wxS(" "), wxEmptyString);
    name.Replace(wxS("&"), wxEmptyString);
    name.Replace(wxS("."), wxS("_"));
    wxString cleaned;
    for (const wxUniChar c : name)
    {
        const wxUniChar::value_type code = c.GetValue();
        // These characters are dropped rather than replaced, as are codes above 128 below, while
        // "+" becomes an underscore.
        if (wxStrchr(wxS("!?,\"%$:;~#<>'()[]{}^="), c) != nullptr)
            continue;
        if (code > 128)
            continue;
        cleaned += c == '+' ? wxUniChar('_') : c;
    }
    // A name made only of dropped characters still needs an id, so the character codes of the
    // whole path are added up. For "é.xhtml" that is 233 for the letter plus 603 for ".xhtml",
    // giving "id_836" and finally "id_836_xhtml".
    if (cleaned.empty())
    {
        long sum = 0;
        for (const wxUniChar c : path)
        {
            const unsigned long code = c.GetValue();
            // A character beyond 0xFFFF counts as its two UTF-16 surrogates, so the sum is the
            // same whether wxString holds UTF-16 or UTF-32 units.
            if (code > 0xFFFF)
                sum += static_cast<long>(0xD800 + ((code - 0x10000) >> 10)) +
                       static_cast<long>(0xDC00 + ((code - 0x10000) & 0x3FF));
            else
                sum += static_cast<long>(code);
        }
        cleaned = wxString::Format(wxS("id_%ld"), sum);
    }
    const wxUniChar first = cleaned[0];
    // An XML id may not begin with a digit: "01.html" becomes "id_01_html".
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')))
        cleaned = wxS("id_") + cleaned;
    if (!extension.empty())
        cleaned += wxS("_") + extension;
    // Comes last so that it replaces the whole id, extension included.
    if (semanticType == wxS("other.back-cover"))
        cleaned = wxS("backcover");
    return cleaned;
}

// Returns the media type by extension in any case, or an empty string when the type is unknown.
// CollectManifest leaves entries with an empty type out of the manifest.
wxString ebGetManifestMediaType(const wxString& path)
{
    const wxString extension = wxGetFileExtension(path).Lower();
    static const struct
    {
        const char* extension;
        const char* mediaType;
    } table[] = {
        {"html", "application/xhtml+xml"},
        {"htm", "application/xhtml+xml"},
        {"xhtml", "application/xhtml+xml"},
        {"xml", "application/xhtml+xml"},
        {"ncx", "application/x-dtbncx+xml"},
        {"smil", "application/smil+xml"},
        {"pls", "application/pls+xml"},
        {"xpgt", "application/vnd.adobe-page-template+xml"},
        {"ttf", "application/vnd.ms-opentype"},
        {"otf", "application/vnd.ms-opentype"},
        {"woff", "application/font-woff"},
        {"woff2", "application/font-woff2"},
        {"css", "text/css"},
        {"js", "application/x-javascript"},
        {"javascript", "application/x-javascript"},
        {"mp3", "audio/mpeg"},
        {"wma", "audio/x-ms-wma"},
        {"ogg", "audio/ogg"},
        {"aac", "audio/aac"},
        {"m4a", "audio/m4a"},
        {"mpg", "video/mpeg"},
        {"mpeg", "video/mpeg"},
        {"mp4", "audio/mp4"},
        {"m4v", "video/mpeg4"},
        {"mov", "video/quicktime"},
        {"webm", "video/webm"},
        {"svg", "image/svg+xml"},
    };
    for (const auto& row : table)
        if (extension == row.extension)
        {
            // Files directly in META-INF belong to the container and not to the publication, so an
            // XML file there gets no type and stays out of manifest and spine.
            if (row.mediaType == wxString(wxS("application/xhtml+xml")) &&
                wxNormalisePath(path).BeforeLast('/') == wxS("META-INF"))
                return wxString();
            return row.mediaType;
        }
    // DetermineImageType is given a file name, so the extension is put behind a dummy one. SVG
    // never gets here because the table has it.
    if (!extension.empty() && wxImageBlock::DetermineImageType(wxS("x.") + extension) != -1)
    {
        // For these two the extension differs from the registered subtype; other image types use
        // the extension itself, as in "image/png".
        if (extension == wxS("jpg"))
            return wxS("image/jpeg");
        if (extension == wxS("tif"))
            return wxS("image/tiff");
        return wxS("image/") + extension;
    }
    return wxString();
}

namespace
{
// The value goes in as it is, so the caller must escape text that may hold quotes, "<" or "&".
wxString PackageAttr(const wxString& name, const wxString& value)
{
    return wxS(" ") + name + wxS("=\"") + value + wxS("\"");
}

// The spread value a reading system knows for the spread option (any case, "default" meaning "auto");
// empty when the option is empty or names no such value, so that no property is written without one.
wxString PackageSpreadValue(const wxString& option)
{
    // Case and outer spaces do not count: " Both " gives "both", while an unlisted word such as
    // "two" gives an empty string.
    wxString value = option.Lower();
    value.Trim(true).Trim(false);
    if (value == wxS("default"))
        return wxS("auto");
    static const char* const known[] = {"none", "landscape", "portrait", "both", "auto"};
    for (const char* word : known)
        if (value == word)
            return value;
    return wxString();
}

// The iBooks vocabulary is no reserved prefix of EPUB 3: a package that uses it must declare it.
const char* const kPackageIBooksPrefix = "ibooks";
const char* const kPackageIBooksVocabulary = "http://vocabulary.itunes.apple.com/rdf/ibooks/vocabulary-extensions-1.0/";

// Whether a prefix attribute's text ("name: IRI name: IRI ...") declares the name.
bool PackagePrefixDeclares(const wxString& prefixAttribute, const wxString& name)
{
    // Splitting at white space with wxTOKEN_STRTOK yields no empty tokens. The name must be a
    // whole token with its colon, so "myibooks:" does not count as a declaration of "ibooks".
    const wxArrayString tokens = wxStringTokenize(prefixAttribute, wxS(" \t\r\n"), wxTOKEN_STRTOK);
    for (const wxString& token : tokens)
        if (token == name + wxS(":"))
            return true;
    return false;
}

// One package entry as the manifest lists it.
struct PackageManifestEntry
{
    // As PackagePath returns it, with "/" and without the content folder; this is also the key of
    // m_idByPath.
    wxString path;
    wxString id;
    wxString mediaType;
    // Index into the project's files, or -1 for an entry that matches none of them, such as a
    // generated page.
    int file = -1;
};

// A page that may go into the spine. CollectManifest gathers these in manifest order, and
// SpineSection drops those it has already placed.
struct PackageSpineCandidate
{
    wxString path;
    // False marks content outside the main reading order, written as linear="no".
    bool linear = true;
};

// Everything the manifest, spine and metadata need to agree on: which id each path got.
class PackageDocumentBuilder
{
public:
    // Indexes the project's files by output name once, so that each FindFile is a hash lookup and
    // not a walk over all files. The indexes stay valid only while the file array keeps its order.
    PackageDocumentBuilder(ebEpubWriter& writer) : m_writer(writer), m_generated(writer.GetOptions())
    {
        const ebFileLocations& locations = writer.GetFileLocations();
        const ebHtmlFileArray& files = locations.GetFiles();
        for (size_t i = 0; i < files.GetCount(); ++i)
        {
            const wxString name = wxNormalisePath(files[i].GetOutputName(locations, writer.GetOptions()));
            // emplace keeps the first entry, so of two files with one output name the earlier
            // wins.
            m_byOutputName.emplace(name, static_cast<int>(i));
        }
        const ebEpubOptions& options = writer.GetOptions();
        m_version = options.GetEpubVersion();
        m_talkingBook = options.HasTalkingBookVersion();
        const wxString& sub = locations.GetContentFolder();
        m_prefix = sub.empty() ? wxString() : sub + wxS("/");
    }

    // Meant to be called once per builder: CollectManifest appends to the entries and candidates
    // without clearing them.
    wxString Build();

private:
    int FindFile(const wxString& path) const
    {
        const auto found = m_byOutputName.find(m_writer.GetFileLocations().MakeOutputLookupName(path));
        return found == m_byOutputName.end() ? -1 : found->second;
    }
    // Accepts the -1 of FindFile and turns it into a null pointer, which callers must check. The
    // pointer refers to the element in the writer's array and is not owned.
    const ebHtmlFile* File(int index) const
    {
        return index < 0 ? nullptr : &m_writer.GetFileLocations().GetFiles()[static_cast<size_t>(index)];
    }
    // Turns an archive name into the href used in the package, which is relative to the content
    // folder: with the folder "OEBPS", "OEBPS/text/a.xhtml" becomes "text/a.xhtml". Remote names
    // containing "://" keep their text apart from backslashes.
    wxString PackagePath(const wxString& name) const
    {
        wxString path = name;
        if (!path.Contains(wxS("://")) && !m_prefix.empty())
            path.Replace(m_prefix, wxEmptyString);
        path.Replace(wxS("\\"), wxS("/"));
        return path;
    }
    wxString SemanticType(const ebHtmlFile* file) const
    {
        // Versions below 2 are converted as 2; a path without a project file has no semantic type.
        return file ? ebConvertSemanticType(file->GetGuideType(), m_version < 2 ? 2 : m_version) : wxString();
    }
    // The id the manifest gave the path, or the one it would get.
    wxString IdFor(const wxString& path) const
    {
        // The recorded id comes first because CollectManifest may have numbered it or changed it
        // to "cover", which the steps below cannot reproduce.
        const auto found = m_idByPath.find(path);
        if (found != m_idByPath.end())
            return found->second;
        const ebHtmlFile* file = File(FindFile(path));
        if (file && !file->GetManifestId().empty())
            return file->GetManifestId();
        wxString id = ebMakeManifestId(path, SemanticType(file));
        // The same two renames as in CollectManifest; change both together, or references would
        // name ids that the manifest lacks.
        if (id == wxS("toc_ncx"))
            id = wxS("ncx");
        else if (m_writer.GetOptions().GetGenerateToc() && path == m_generated.GetContentsPageFileName())
            id = wxS("toc");
        return id;
    }
    // The option alone is not enough: a cover image must be set and exist on disk. Spine and guide
    // both ask here, so they agree on whether the generated page stands for the cover.
    bool GeneratedCoverUsed() const
    {
        const ebEpubOptions& options = m_writer.GetOptions();
        const ebFileLocations& locations = m_writer.GetFileLocations();
        return options.GetGenerateCoverPage() && !locations.GetCoverImage().empty() &&
               wxFileExists(locations.MakeAbsolute(locations.GetCoverImage()));
    }

    void CollectManifest();
    wxString MetadataSection(const wxString& uniqueId, const ebBasicInfo& info, const ebMetadataDefaults& defaults);
    wxString ManifestSection() const;
    wxString SpineSection();
    wxString GuideSection() const;
    wxString CoverSpreadProperties() const;

    ebEpubWriter& m_writer;
    ebGeneratedContentInfo m_generated;
    std::unordered_map<wxString, int> m_byOutputName;
    // Filled by CollectManifest and read by IdFor; while it is empty, IdFor can only guess the id
    // from the name.
    std::unordered_map<wxString, wxString> m_idByPath;
    std::vector<PackageManifestEntry> m_entries;
    std::vector<PackageSpineCandidate> m_candidates;
    wxString m_prefix;
    // The id the cover image would get from its name, used to recognise its entry before that is
    // renamed to "cover". Empty when the cover is unset or is no image.
    wxString m_coverImageId;
    int m_version = 2;
    bool m_talkingBook = false;
};

// Settles which archive files the manifest lists, with which ids and types, and which of them are
// candidates for the spine. The other sections depend on its results.
void PackageDocumentBuilder::CollectManifest()
{
    const ebEpubOptions& options = m_writer.GetOptions();
    const ebFileLocations& locations = m_writer.GetFileLocations();

    // A cover image is declared by its id; a cover page (the generated page's default name) is no image.
    const wxString& cover = locations.GetCoverImage();
    if (!cover.empty() && wxImageBlock::DetermineImageType(cover) != -1)
        m_coverImageId = ebMakeManifestId(ebMakeRelativePath(cover, locations.GetProjectFolder()), wxEmptyString);

    wxArrayString names = m_writer.GetArchiveNames();
    std::set<wxString> listed(names.begin(), names.end());
    // Remote files are not in the archive, yet EPUB 3 wants them declared in the manifest. The set
    // keeps a remote file from being added twice.
    if (m_version > 2)
    {
        const ebHtmlFileArray& files = locations.GetFiles();
        for (size_t i = 0; i < files.GetCount(); ++i)
            if (files[i].GetFileName().Contains(wxS("://")) && listed.insert(files[i].GetFileName()).second)
                names.Add(files[i].GetFileName());
    }

    std::set<wxString> usedIds;
    for (const wxString& name : names)
    {
        PackageManifestEntry entry;
        entry.path = PackagePath(name);
        entry.file = FindFile(entry.path);
        const ebHtmlFile* file = File(entry.file);
        const wxString semantic = SemanticType(file);
        if (file)
        {
            // An id or media type set on the file takes precedence; values are derived only where
            // these are empty.
            entry.id = file->GetManifestId();
            entry.mediaType = file->GetMediaType();
        }
        if (entry.id.empty())
            entry.id = ebMakeManifestId(entry.path, semantic);
        // The spine's toc attribute refers to the NCX as "ncx", so "toc.ncx", whose derived id is
        // "toc_ncx", must be renamed.
        if (entry.id == wxS("toc_ncx"))
            entry.id = wxS("ncx");
        else if (options.GetGenerateToc() && entry.path == m_generated.GetContentsPageFileName())
            entry.id = wxS("toc");
        // The mimetype file, the container file and the package document itself must not be listed
        // in the manifest. Skipping them here also keeps them from becoming spine candidates.
        if (entry.path == wxS("mimetype") || entry.path == wxS("META-INF/container.xml") ||
            entry.path == locations.GetPackageFile())
            continue;

        const wxString extension = wxGetFileExtension(entry.path).Lower();
        // In a talking book the SMIL files belong to the reading order. An XML file is taken here
        // only if it has its own media type; one without is handled below, so it is not added
        // twice.
        if (m_talkingBook && (extension == wxS("smil") || (extension == wxS("xml") && !entry.mediaType.empty())))
            m_candidates.push_back({entry.path, true});
        if (entry.mediaType.empty())
        {
            entry.mediaType = ebGetManifestMediaType(entry.path);
            const bool page = extension == wxS("html") || extension == wxS("htm") || extension == wxS("xhtml") ||
                              extension == wxS("xml");
            // The type is still empty for an XML file in META-INF, which therefore does not become
            // a page of the book.
            if (page && !entry.mediaType.empty())
                m_candidates.push_back({entry.path, file ? file->GetLinear() : true});
        }
        if (entry.mediaType.empty())
            continue;
        // Matching by id works although one path is relative to the project and the other to the
        // package, because ids ignore folders: "images/front.jpg" gives "front_jpg" either way and
        // becomes "cover".
        if (!m_coverImageId.empty() && entry.id == m_coverImageId)
            entry.id = wxS("cover");
        // Ids must be unique in the document: two files of one name in different folders differ.
        const wxString base = entry.id;
        // The loop condition also claims the id. With "a/intro.html", "b/intro.html" and
        // "c/intro.html" the ids are "intro_html", "intro_html_2" and "intro_html_3"; for the
        // third, "_2" is tried first and found taken.
        for (int n = 2; !usedIds.insert(entry.id).second; ++n)
            entry.id = wxString::Format(wxS("%s_%d"), base, n);
        m_idByPath.emplace(entry.path, entry.id);
        m_entries.push_back(entry);
    }
}

// Returns the content of the metadata element without its tags. It needs CollectManifest to have
// run, since the durations refer to manifest ids and the cover entry is looked up in m_entries.
wxString PackageDocumentBuilder::MetadataSection(const wxString& uniqueId, const ebBasicInfo& info,
                                                 const ebMetadataDefaults& defaults)
{
    (void)uniqueId;
    const ebEpubOptions& options = m_writer.GetOptions();
    const ebFileLocations& locations = m_writer.GetFileLocations();
    const wxString indent(' ', 8);
    wxString text;

    // A talking book uses the older OEB form with separate dc-metadata and x-metadata blocks, so
    // none of the meta elements below apply to it.
    if (m_talkingBook)
    {
        text << wxS("    <dc-metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                    "xmlns:oebpackage=\"http://openebook.org/namespaces/oeb-package/1.0/\">\n");
        text << ebFormatDublinCoreSection(info, options, defaults);
        text << wxS("    </dc-metadata>\n");
        text << wxS("    <x-metadata>\n");
        text << indent << wxS("<meta content=\"fullText\" name=\"dtb:multimediaType\"/>\n");
        text << indent << wxS("<meta content=\"text,image\" name=\"dtb:multimediaContent\"/>\n");
        text << wxS("    </x-metadata>\n");
        return text;
    }

    text << ebFormatDublinCoreSection(info, options, defaults);
    if (!info.m_series.GetValue().empty())
        text << indent << wxS("<meta") << PackageAttr(wxS("name"), wxS("calibre:series"))
             << PackageAttr(wxS("content"), ebEscapedXml(info.m_series.GetValue())) << wxS("/>\n");
    if (!info.m_seriesIndex.GetValue().empty())
        text << indent << wxS("<meta") << PackageAttr(wxS("name"), wxS("calibre:series_index"))
             << PackageAttr(wxS("content"), ebEscapedXml(info.m_seriesIndex.GetValue())) << wxS("/>\n");
    const ebMetadataElementArray& custom = info.GetCustomElements();
    for (size_t i = 0; i < custom.GetCount(); ++i)
        if (custom[i].IsEnabled())
            text << ebFormatMetadataElement(custom[i], indent, wxEmptyString, &info, &options);

    if (m_version > 2)
    {
        // The pattern ends in a literal Z, so the time must be formatted as UTC: 14:00 in a zone
        // two hours ahead is written as 12:00:00Z.
        text << indent << wxS("<meta property=\"dcterms:modified\">")
             << m_writer.GetCurrentTime().Format(wxS("%Y-%m-%dT%H:%M:%SZ"), wxDateTime::UTC) << wxS("</meta>\n");
        if (!options.GetNarrationHighlightingClass().empty())
            text << indent << wxS("<meta property=\"media:active-class\">")
                 << ebEscapedXml(options.GetNarrationHighlightingClass()) << wxS("</meta>\n");
        // EPUB 3 media overlays need a duration for each SMIL file, tied to its item by "refines",
        // and one for the whole book without "refines". The flag leaves the total out when there
        // are no SMIL files.
        double total = 0.0;
        bool anyOverlay = false;
        const ebHtmlFileArray& files = locations.GetFiles();
        for (size_t i = 0; i < files.GetCount(); ++i)
        {
            if (wxGetFileExtension(files[i].GetFileName()).Lower() != wxS("smil"))
                continue;
            const wxString path = files[i].GetRelativePath(locations);
            text << indent << wxS("<meta property=\"media:duration\"")
                 << PackageAttr(wxS("refines"), ebEscapedXml(wxS("#") + IdFor(path))) << wxS(">")
                 << ebFormatClockValue(files[i].GetDuration()) << wxS("</meta>\n");
            total += files[i].GetDuration();
            anyOverlay = true;
        }
        if (anyOverlay)
            text << indent << wxS("<meta property=\"media:duration\">") << ebFormatClockValue(total) << wxS("</meta>\n");
    }

    // The cover meta names an item; without that item it would point at nothing.
    if (!m_coverImageId.empty())
        for (const PackageManifestEntry& entry : m_entries)
            if (entry.id == wxS("cover"))
            {
                text << indent << wxS("<meta name=\"cover\" content=\"cover\"/>\n");
                break;
            }

    const wxString orientation = options.GetOrientationLock().Lower();
    if (options.GetGenerateMobipocket())
    {
        if (orientation == wxS("portrait") || orientation == wxS("landscape"))
            text << indent << wxS("<meta name=\"orientation-lock\"") << PackageAttr(wxS("content"), orientation)
                 << wxS("/>\n");
        // Both sizes are needed for one value: width 600 and height 800 give "600x800".
        if (!options.GetFixedWidth().empty() && !options.GetFixedHeight().empty())
            text << indent << wxS("<meta name=\"original-resolution\"")
                 << PackageAttr(wxS("content"),
                                ebEscapedXml(options.GetFixedWidth() + wxS("x") + options.GetFixedHeight()))
                 << wxS("/>\n");
        if (options.GetFixedLayout())
            text << indent << wxS("<meta name=\"fixed-layout\" content=\"true\"/>\n");
        // "(none)" is treated like an empty book type, so it is not written as a value.
        if (!options.GetBookType().empty() && options.GetBookType() != wxS("(none)"))
            text << indent << wxS("<meta name=\"book-type\"")
                 << PackageAttr(wxS("content"), ebEscapedXml(options.GetBookType())) << wxS("/>\n");
        if (options.GetRegionMagnification())
            text << indent << wxS("<meta name=\"RegionMagnification\" content=\"true\"/>\n");
    }

    if (!options.GetExtraMetadata().empty())
    {
        // This text is markup and goes in unescaped. The indent is put after each line break, and
        // the first line gets its own when written.
        wxString extra = options.GetExtraMetadata();
        extra.Replace(wxS("\n"), wxS("\n") + indent);
        text << indent << extra << wxS("\n");
    }

    // Declares the whole book as fixed layout. A book that mixes fixed and reflowable pages must
    // not say this here; SpineSection marks its fixed pages one by one instead.
    if (options.GetFixedLayout() && !options.GetFixedAndReflowableLayout() && m_version > 2)
    {
        text << indent << wxS("<meta property=\"rendition:layout\">pre-paginated</meta>\n");
        if (orientation == wxS("portrait") || orientation == wxS("landscape"))
            text << indent << wxS("<meta property=\"rendition:orientation\">") << orientation << wxS("</meta>\n");
        const wxString spread = PackageSpreadValue(options.GetSynthesizeSpreads());
        if (!spread.empty())
            text << indent << wxS("<meta property=\"rendition:spread\">") << spread << wxS("</meta>\n");
        // This property uses the ibooks prefix, and Build looks for it in the finished metadata to
        // decide whether the prefix must be declared.
        if (options.GetIBooks() && !options.GetShowBinding())
            text << indent << wxS("<meta property=\"ibooks:binding\">false</meta>\n");
    }
    return text;
}

// Writes one item per collected entry, in the same order. The ids are final by now, so this method
// only reads them.
wxString PackageDocumentBuilder::ManifestSection() const
{
    const wxString indent(' ', 8);
    wxString text;
    for (const PackageManifestEntry& entry : m_entries)
    {
        const ebHtmlFile* file = File(entry.file);
        text << indent << wxS("<item") << PackageAttr(wxS("id"), ebEscapedXml(entry.id))
             << PackageAttr(wxS("href"), ebEscapedXml(entry.path));
        wxArrayString properties;
        if (m_version == 3)
        {
            // Marks the navigation document; SpineSection leaves out the same path.
            if (entry.path == wxS("navtoc.xhtml"))
                properties.Add(wxS("nav"));
            if (!m_coverImageId.empty() && entry.id == wxS("cover"))
                properties.Add(wxS("cover-image"));
            // The attribute must hold the id of the SMIL item, not its path. The path is brought
            // into the form of the m_idByPath keys first, or the lookup would miss the recorded
            // id.
            if (file && !file->GetMediaOverlay().empty())
                text << PackageAttr(wxS("media-overlay"),
                                    ebEscapedXml(IdFor(PackagePath(wxNormalisePath(file->GetMediaOverlay())))));
        }
        text << PackageAttr(wxS("media-type"), ebEscapedXml(m_talkingBook ? [&] {
                                wxString type = entry.mediaType;
                                // The talking book form names this type "application/smil",
                                // without the "+xml" of the EPUB type.
                                type.Replace(wxS("smil+xml"), wxS("smil"));
                                return type;
                            }()
                                                                           : entry.mediaType));
        if (m_version > 2 && file)
        {
            wxArrayString listed = wxStringToArrayTrimmed(file->GetManifestProperties(), wxS(" "));
            wxArrayString flags;
            if (file->GetScripted())
                flags.Add(wxS("scripted"));
            if (file->GetSvg())
                flags.Add(wxS("svg"));
            if (file->GetMathml())
                flags.Add(wxS("mathml"));
            if (file->GetRemoteResources())
                flags.Add(wxS("remote-resources"));
            // A property can be both listed by hand and implied by a flag, for example "svg";
            // merging avoids a repeated word in the attribute.
            wxAddUniqueStrings(listed, flags);
            wxAddUniqueStrings(properties, listed);
        }
        if (!properties.IsEmpty())
            text << PackageAttr(wxS("properties"), ebEscapedXml(wxJoinStrings(properties, wxS(" "))));
        text << wxS("/>\n");
    }
    return text;
}

// Chooses how the generated cover sits in a landscape spread by comparing its shape with that of
// the page. The caller must make sure that the cover height is above 0, because it is a divisor
// here. An empty result means that no property is written.
wxString PackageDocumentBuilder::CoverSpreadProperties() const
{
    const ebEpubOptions& options = m_writer.GetOptions();
    if (options.GetOrientationLock().Lower() != wxS("landscape"))
        return wxString();
    long fixedWidth = 0, fixedHeight = 0;
    // ToLong fails on text such as "600px", so sizes with a unit give no properties, and neither
    // do zero or negative ones.
    if (!options.GetFixedWidth().ToLong(&fixedWidth) || !options.GetFixedHeight().ToLong(&fixedHeight) ||
        fixedWidth <= 0 || fixedHeight <= 0)
        return wxString();
    // Width as a percentage of height, cut to a whole number: 600 by 900 gives 66. The cast to
    // double keeps the division from being done in integers.
    const int coverRatio = static_cast<int>(static_cast<double>(options.GetCoverWidth()) / options.GetCoverHeight() * 100.0);
    const int pageRatio = static_cast<int>(static_cast<double>(fixedWidth) / fixedHeight * 100.0);
    const wxString synth = options.GetSynthesizeSpreads().Lower();
    const wxString spread = (synth == wxS("landscape") || synth == wxS("both"))
                                ? wxS("rendition:spread-landscape page-spread-right")
                                : wxS("rendition:spread-none page-spread-right");
    if (options.GetPagesPerSpread().Lower() == wxS("two"))
    {
        // Here the fixed size is one page of two, so a spread is twice as wide. A page of 500 by
        // 500 gives 100 and a cover of 1000 by 500 gives 200, which fills the spread and is
        // centred.
        if (wxIsWithinTolerance(coverRatio, pageRatio * 2, 10))
            return wxS("rendition:page-spread-center");
        if (wxIsWithinTolerance(coverRatio, pageRatio, 10))
            return spread;
        return wxString();
    }
    if (wxIsWithinTolerance(coverRatio, pageRatio, 10))
        return wxS("rendition:page-spread-center");
    // Here the fixed size is the full spread, so half its ratio is one page. A size of 1200 by 900
    // gives 133, half is 66, and a cover of 600 by 900 also gives 66: it takes one side.
    if (wxIsWithinTolerance(coverRatio, pageRatio / 2, 10))
        return spread;
    return wxString();
}

// Puts the cover, title page and contents page first, followed by the candidates in manifest
// order, and then writes an itemref for each. Needs the ids and candidates from CollectManifest.
wxString PackageDocumentBuilder::SpineSection()
{
    const ebEpubOptions& options = m_writer.GetOptions();
    ebFileLocations& locations = m_writer.GetFileLocations();
    std::vector<PackageSpineCandidate> spine;
    std::set<wxString> inSpine;
    // The first addition of a path wins, together with its linear flag. This lets the front pages
    // be placed early although they can come up again among the candidates.
    auto add = [&](const wxString& path, bool linear) {
        if (inSpine.insert(path).second)
            spine.push_back({path, linear});
    };

    const bool generatedCover = GeneratedCoverUsed();
    const ebHtmlFile* coverFile = locations.FindFileByGuideType(wxS("cover"));
    if (generatedCover)
        add(m_generated.GetCoverPageFileName(), true);
    else if (coverFile)
        add(wxNormalisePath(coverFile->GetOutputName(locations, options)), coverFile->GetLinear());
    // The generated title page is put at the front only when no project file has that guide type;
    // the contents page below follows the same rule.
    if (options.GetGenerateTitlePage() && !locations.FindFileByGuideType(wxS("title-page")))
        add(m_generated.GetTitlePageFileName(), true);
    if (options.GetGenerateToc() && !locations.FindFileByGuideType(wxS("toc")))
        add(m_generated.GetContentsPageFileName(), true);
    for (const PackageSpineCandidate& candidate : m_candidates)
    {
        const wxString extension = wxGetFileExtension(candidate.path).Lower();
        const bool page = extension == wxS("html") || extension == wxS("htm") || extension == wxS("xhtml") ||
                          extension == wxS("xml");
        if (page || (m_talkingBook && extension == wxS("smil")))
            add(PackagePath(candidate.path), candidate.linear);
    }

    // Kept as an id so that the loop below can recognise the cover page in the same form in which
    // it writes the idref. It stays empty without a cover page.
    wxString coverPageId;
    if (generatedCover)
        coverPageId = IdFor(m_generated.GetCoverPageFileName());
    else if (coverFile)
        coverPageId = IdFor(PackagePath(wxNormalisePath(coverFile->GetOutputName(locations, options))));

    wxString text = wxS("    <spine");
    // "ncx" is the id that CollectManifest gives to "toc.ncx"; the two must stay the same.
    if (options.GetGenerateNcx() && !m_talkingBook)
        text << wxS(" toc=\"ncx\"");
    if (m_version > 2 && options.GetRtlPageProgression())
        text << wxS(" page-progression-direction=\"rtl\"");
    if (options.GetGenerateAdobePageMap() && m_writer.GetPageMap().GetCount() > 0 && m_version < 3)
        text << wxS(" page-map=\"pageMap\"");
    text << wxS(">\n");

    const wxString orientation = options.GetOrientationLock().Lower();
    const wxString synth = options.GetSynthesizeSpreads().Lower();
    for (const PackageSpineCandidate& item : spine)
    {
        // The navigation document is in the manifest but is not a page to read through.
        if (item.path == wxS("navtoc.xhtml"))
            continue;
        wxString properties;
        const ebHtmlFile* file = File(FindFile(item.path));
        if (!file)
        {
            // No project file stands behind a generated page. The size checks guard the division
            // by the cover height in CoverSpreadProperties.
            if (item.path == m_generated.GetCoverPageFileName() && options.GetFixedLayout() && m_version > 2 &&
                options.GetCoverWidth() > 0 && options.GetCoverHeight() > 0)
                properties = CoverSpreadProperties();
        }
        else
        {
            // A talking book's itemref gets no linear attribute below, so a page outside the
            // reading order has to be left out altogether.
            if (m_talkingBook && !file->GetLinear())
                continue;
            properties = file->GetSpineProperties();
            // Only for books that mix both layouts; when the whole book is fixed, the metadata
            // already says so for all pages.
            if (file->GetFixedLayoutPage() && options.GetFixedLayout() && options.GetFixedAndReflowableLayout() &&
                m_version > 2)
            {
                wxArrayString rendition;
                rendition.Add(wxS("rendition:layout-pre-paginated"));
                if (orientation == wxS("portrait") || orientation == wxS("landscape"))
                    rendition.Add(wxS("rendition:orientation-") + orientation);
                // "default" must be excluded by name, since PackageSpreadValue turns it into
                // "auto" and the page would then get "rendition:spread-auto".
                if (synth != wxS("default") && !PackageSpreadValue(synth).empty())
                    rendition.Add(wxS("rendition:spread-") + PackageSpreadValue(synth));
                if (!properties.empty())
                    properties << wxS(" ");
                properties << wxJoinStrings(rendition, wxS(" "));
            }
        }
        const wxString idref = IdFor(item.path);
        bool linear = item.linear;
        // The cover page stays in the spine but is marked as not linear when the options exclude
        // it from the reading order.
        if (idref == coverPageId && options.GetGenerateCoverPage() && !locations.GetCoverImage().empty() &&
            options.GetExcludeCoverFromReadingOrder())
            linear = false;
        text << wxS("        <itemref") << PackageAttr(wxS("idref"), ebEscapedXml(idref));
        if (!m_talkingBook)
        {
            if (!linear)
                text << wxS(" linear=\"no\"");
            if (!properties.empty())
                text << PackageAttr(wxS("properties"), ebEscapedXml(properties));
        }
        text << wxS("/>\n");
    }
    text << wxS("    </spine>\n");
    return text;
}

// Lists the generated pages first, then the project files that have a guide type. Returns an empty
// string when the guide is switched off or has no references.
wxString PackageDocumentBuilder::GuideSection() const
{
    const ebEpubOptions& options = m_writer.GetOptions();
    const ebFileLocations& locations = m_writer.GetFileLocations();
    if (!options.GetGenerateGuide())
        return wxString();
    wxString references;
    auto reference = [&references](const wxString& type, const wxString& title, const wxString& href) {
        references << wxS("        <reference") << PackageAttr(wxS("type"), ebEscapedXml(type))
                   << PackageAttr(wxS("title"), ebEscapedXml(title)) << wxS("\n");
        references << wxS("            ") << wxS("href=\"") << ebEscapedXml(href) << wxS("\" />\n");
    };
    const bool cover = GeneratedCoverUsed();
    if (cover)
        reference(wxS("cover"), m_writer.Translate(m_generated.GetCoverPageTitle()), m_generated.GetCoverPageFileName());
    const bool titlePage = options.GetGenerateTitlePage();
    if (titlePage)
        reference(wxS("title-page"), m_writer.Translate(m_generated.GetTitlePageTitle()),
                  m_generated.GetTitlePageFileName() + wxS("#titlepage"));
    const bool contents = options.GetGenerateToc();
    if (contents)
        reference(wxS("toc"), m_writer.Translate(m_generated.GetContentsPageTitle()),
                  m_generated.GetContentsPageFileName() + wxS("#tableofcontents"));
    const ebHtmlFileArray& files = locations.GetFiles();
    for (size_t i = 0; i < files.GetCount(); ++i)
    {
        const ebHtmlFile& file = files[i];
        const wxString& type = file.GetGuideType();
        if (!(file.IsHtml() || file.IsText()) || type.empty() || type == wxS("<none>") || type == wxS("(none)"))
            continue;
        // A generated page already stands for this type, so a file's own reference would be a
        // second one.
        if ((type == wxS("cover") && cover) || (type == wxS("title-page") && titlePage) || (type == wxS("toc") && contents))
            continue;
        reference(type, file.GetTitle(), PackagePath(wxNormalisePath(file.GetOutputName(locations, options))));
    }
    // The guide element needs at least one reference, so without any the element itself is left
    // out.
    if (references.empty())
        return wxString();
    return wxS("    <guide>\n") + references + wxS("    </guide>\n");
}

wxString PackageDocumentBuilder::Build()
{
    const ebEpubOptions& options = m_writer.GetOptions();

    // Works on a copy, so that preparing the metadata for the package does not touch the writer's
    // own data.
    ebBasicInfo info(m_writer.GetBasicInfo());
    const ebMetadataDefaults defaults = ebComputeMetadataDefaults(info, m_writer.GetCurrentTime());
    const wxString uniqueId = ebPrepareMetadataForPackage(info, options, defaults);
    // Must precede the metadata, which refers to manifest ids and checks for the cover entry.
    CollectManifest();
    // Made first: the package start tag declares the prefixes the metadata uses.
    const wxString metadata = MetadataSection(uniqueId, info, defaults);

    wxString text = wxS("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    if (m_talkingBook)
    {
        text << wxS("<!DOCTYPE package PUBLIC \"+//ISBN 0-9673008-1-9//DTD OEB 1.2 Package//EN\" "
                    "\"http://openebook.org/dtds/oeb-1.2/oebpkg12.dtd\">\n");
        text << wxS("<package") << PackageAttr(wxS("xmlns"), wxS("http://openebook.org/namespaces/oeb-package/1.0/"))
             << PackageAttr(wxS("unique-identifier"), ebEscapedXml(uniqueId)) << wxS(">\n");
    }
    else
    {
        text << wxS("<package") << PackageAttr(wxS("xmlns"), wxS("http://www.idpf.org/2007/opf"))
             << PackageAttr(wxS("unique-identifier"), ebEscapedXml(uniqueId))
             << PackageAttr(wxS("version"), m_version < 3 ? wxS("2.0") : wxS("3.0"));
        if (m_version > 2 && options.GetRtl())
            text << wxS(" dir=\"rtl\"");
        wxString prefix = options.GetPackagePrefix();
        // Searches the finished text, so an ibooks property that came in through the extra
        // metadata is found as well. The declaration is appended to the prefixes already set, with
        // one space between them.
        if (m_version > 2 && metadata.Contains(wxS("property=\"") + wxString(kPackageIBooksPrefix) + wxS(":")) &&
            !PackagePrefixDeclares(prefix, kPackageIBooksPrefix))
        {
            prefix.Trim(true);
            if (!prefix.empty())
                prefix << wxS(" ");
            prefix << kPackageIBooksPrefix << wxS(": ") << kPackageIBooksVocabulary;
        }
        if (!prefix.empty())
            text << PackageAttr(wxS("prefix"), prefix);
        text << wxS(">\n");
    }

    text << wxS("    <metadata");
    if (!m_talkingBook)
    {
        const wxString& own = options.GetMetadataAttributes();
        if (!own.empty())
            text << wxS(" ") << own;
        // The prefixes the metadata uses must be declared, or the document is not well-formed.
        static const char* const declarations[][2] = {
            {"dc", "http://purl.org/dc/elements/1.1/"},
            {"opf", "http://www.idpf.org/2007/opf"},
            {"dcterms", "http://purl.org/dc/terms/"},
            {"xsi", "http://www.w3.org/2001/XMLSchema-instance"},
        };
        for (const auto& declaration : declarations)
        {
            const wxString name = wxS("xmlns:") + wxString(declaration[0]);
            // Attributes set in the options may already declare a prefix; declaring it again would
            // repeat an attribute, which XML forbids.
            if (!own.Contains(name + wxS("=")))
                text << PackageAttr(name, declaration[1]);
        }
    }
    text << wxS(">\n");
    text << metadata;
    text << wxS("    </metadata>\n");
    // The package format prescribes this order: metadata, manifest, spine, guide.
    text << wxS("    <manifest>\n") << ManifestSection() << wxS("    </manifest>\n");
    text << SpineSection();
    text << GuideSection();
    text << wxS("</package>\n");
    return text;
}
} // namespace

// Call it after the other files have been entered in the archive, because the builder reads the
// archive's names for the manifest. The document's own entry may be there already from an earlier
// run; CollectManifest skips it.
bool ebEpubWriter::WritePackageDocument()
{
    const wxString& sub = GetFileLocations().GetContentFolder();
    const wxString entry = (sub.empty() ? wxString() : sub + wxS("/")) + GetFileLocations().GetPackageFile();
    const wxString path = JoinPath(GetFileLocations().GetWorkingFolder(), entry);
    PackageDocumentBuilder builder(*this);
    // On failure the archive list stays unchanged, so it gains no entry for a document that was
    // not written.
    if (!WritePackageFile(path, builder.Build()))
        return false;
    if (!HasArchiveEntry(entry))
        AddArchiveEntry(entry, path);
    return true;
}
