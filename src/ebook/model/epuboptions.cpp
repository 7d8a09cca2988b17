/*
 * Copies, compares, writes and reads the EPUB options through one table of member pointers, so
 * that these operations agree on the set of fields. GetFields() supplies the table: the rows with
 * a key come first and are the ones stored, the keyless rows after them take part in copying and
 * comparing only. Write() emits one named record per stored row and then an end marker; Read()
 * finds the row for each record by its name and converts the value. The version getters at the end
 * turn free text into a whole number.
 */
#include "ebook/model/epuboptions.h"

#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/stream.h>

#include <climits>
#include <map>

// One field of the options with its stored key (none for a field that is not stored). Exactly one
// member pointer is set; the two parts of the cover size go through m_coverSize.
struct ebEpubOptions::Field
{
    // The type of the member pointer picks the constructor and with it the kind of the field, so a
    // table row needs no separate type tag.
    Field(const wchar_t* k, bool ebEpubOptions::*m) : key(k), flag(m) {}
    Field(const wchar_t* k, int ebEpubOptions::*m) : key(k), number(m) {}
    Field(const wchar_t* k, int wxSize::*m) : key(k), sizePart(m) {}
    Field(const wchar_t* k, double ebEpubOptions::*m) : key(k), real(m) {}
    Field(const wchar_t* k, wxString ebEpubOptions::*m) : key(k), text(m) {}

    // Call this only when IsNumber() is true. For the other kinds both pointers are null, and the
    // second branch would dereference a null member pointer.
    int& Number(ebEpubOptions& options) const
    {
        return sizePart ? options.m_coverSize.*sizePart : options.*number;
    }
    int Number(const ebEpubOptions& options) const
    {
        return sizePart ? options.m_coverSize.*sizePart : options.*number;
    }
    bool IsNumber() const { return number || sizePart; }

    // Copies this field's value from other.
    void CopyValue(ebEpubOptions& to, const ebEpubOptions& from) const
    {
        // The tests run through the kinds and treat whatever is left as text. A new kind of field
        // therefore needs its own branch before the last one here and in SameValue(), Write() and
        // Read().
        if (flag)
            to.*flag = from.*flag;
        else if (IsNumber())
            Number(to) = Number(from);
        else if (real)
            to.*real = from.*real;
        else
            to.*text = from.*text;
    }

    bool SameValue(const ebEpubOptions& a, const ebEpubOptions& b) const
    {
        if (flag)
            return a.*flag == b.*flag;
        if (IsNumber())
            return Number(a) == Number(b);
        // Exact comparison without tolerance: two factors that differ in the last bit make the
        // options unequal.
        if (real)
            return a.*real == b.*real;
        return a.*text == b.*text;
    }

    bool Write(const ebEpubOptions& options, wxNamedVariantStream& records) const
    {
        // Needs a row with a key, since the key becomes the record's name.
        if (flag)
            return records.WriteBool(options.*flag, key);
        if (IsNumber())
            return records.WriteLong(Number(options), key);
        if (real)
            return records.WriteDouble(options.*real, key);
        return records.WriteString(options.*text, key);
    }

    // Converts the record's value as the variant converts; a value that does not convert reads as
    // false, 0 or 0.0, and a number outside the 32-bit range is clamped to it.
    void Read(ebEpubOptions& options, const wxVariant& value) const
    {
        if (flag)
        {
            // The option is true only if the conversion succeeds and yields true, so an unreadable
            // value also replaces an earlier true by false.
            bool converted = false;
            options.*flag = value.Convert(&converted) && converted;
        }
        else if (IsNumber())
        {
            long converted = 0;
            if (!value.Convert(&converted))
                converted = 0;
            // Where long has 64 bits, 3000000000 becomes 2147483647 here instead of wrapping in
            // the cast below. Where long has 32 bits, neither comparison can be true.
            if (converted > INT_MAX)
                converted = INT_MAX;
            else if (converted < INT_MIN)
                converted = INT_MIN;
            Number(options) = static_cast<int>(converted);
        }
        else if (real)
        {
            double converted = 0.0;
            if (!value.Convert(&converted))
                converted = 0.0;
            options.*real = converted;
        }
        else
        {
            // A record of another type is accepted too and stored as its text form; a null record
            // empties the option.
            options.*text = value.IsNull() ? wxString() : value.MakeString();
        }
    }

    const wchar_t* key = nullptr;
    bool ebEpubOptions::*flag = nullptr;
    int ebEpubOptions::*number = nullptr;
    // Points into wxSize because a C++ member pointer cannot name a part of a member; Number()
    // applies it to m_coverSize.
    int wxSize::*sizePart = nullptr;
    double ebEpubOptions::*real = nullptr;
    wxString ebEpubOptions::*text = nullptr;
};

namespace
{
// The stored option left out of the stream while it holds no value.
const wchar_t* const ebFontObfuscationKey = L"epub-options-font-obfuscation";
// The number of stored options: the first rows of the table.
const size_t ebStoredOptionCount = 65;
} // namespace

const ebEpubOptions::Field* ebEpubOptions::GetFields(size_t& count)
{
    // The order matters: Write() and Read() take the first ebStoredOptionCount rows and rely on
    // their keys being non-null. A new stored option goes before the keyless rows and raises that
    // count. The array is static, so pointers to its rows stay valid, which the lookup map in
    // Read() depends on.
    static const Field fields[] = {
        Field(L"epub-option-generate-title-page", &ebEpubOptions::m_generateTitlePage),
        Field(L"epub-option-generate-guide", &ebEpubOptions::m_generateGuide),
        Field(L"epub-option-generate-toc", &ebEpubOptions::m_generateToc),
        Field(L"epub-option-generate-ncx", &ebEpubOptions::m_generateNcx),
        Field(L"epub-option-generate-cover-page", &ebEpubOptions::m_generateCoverPage),
        Field(L"epub-option-generate-css", &ebEpubOptions::m_generateCss),
        Field(L"epub-option-expand-cover-image", &ebEpubOptions::m_expandCoverImage),
        Field(L"epub-option-cover-background-colour", &ebEpubOptions::m_coverBackgroundColour),
        Field(L"epub-option-allow-html-in-text", &ebEpubOptions::m_allowHtmlInText),
        Field(L"epub-option-take-title-from-first-line", &ebEpubOptions::m_takeTitleFromFirstLine),
        Field(L"epub-option-import-encoding", &ebEpubOptions::m_importEncoding),
        Field(L"epub-option-generate-epub", &ebEpubOptions::m_generateEpub),
        Field(L"epub-option-generate-mobipocket", &ebEpubOptions::m_generateMobipocket),
        Field(L"epub-option-generate-epub-for-mobipocket", &ebEpubOptions::m_generateEpubForMobipocket),
        Field(L"epub-option-use-calibre-convert", &ebEpubOptions::m_useCalibreConvert),
        Field(L"epub-option-first-line-indent", &ebEpubOptions::m_firstLineIndent),
        Field(L"epub-option-paragraph-spacing", &ebEpubOptions::m_paragraphSpacing),
        Field(L"epub-option-rtl", &ebEpubOptions::m_rtl),
        Field(L"epub-option-rtl-page-progression", &ebEpubOptions::m_rtlPageProgression),
        Field(L"epub-option-use-div", &ebEpubOptions::m_useDiv),
        Field(L"epub-option-xml-language", &ebEpubOptions::m_xmlLanguage),
        Field(L"epub-option-show-cover-in-navmap", &ebEpubOptions::m_showCoverInNavMap),
        Field(L"epub-option-exclude-cover-from-reading-order", &ebEpubOptions::m_excludeCoverFromReadingOrder),
        Field(L"epub-option-normal-para-class", &ebEpubOptions::m_normalParaClass),
        Field(L"epub-option-first-para-class", &ebEpubOptions::m_firstParaClass),
        Field(L"epub-option-section-title-class", &ebEpubOptions::m_sectionTitleClass),
        Field(L"epub-option-toc-heading-class", &ebEpubOptions::m_tocHeadingClass),
        Field(L"epub-option-toc-entry-class", &ebEpubOptions::m_tocEntryClass),
        Field(L"epub-option-classes-preceding-first-para", &ebEpubOptions::m_classesPrecedingFirstPara),
        Field(L"epub-options-use-relative-dimensions", &ebEpubOptions::m_useRelativeDimensions),
        Field(L"epub-options-em-mm-scale-factor", &ebEpubOptions::m_emMmScaleFactor),
        Field(L"epub-options-em-point-scale-factor", &ebEpubOptions::m_emPointScaleFactor),
        Field(L"epub-options-custom-ppi", &ebEpubOptions::m_customPpi),
        Field(L"epub-options-use-custom-ppi", &ebEpubOptions::m_useCustomPpi),
        Field(L"epub-options-viewport-content", &ebEpubOptions::m_viewportContent),
        Field(L"epub-options-ibooks", &ebEpubOptions::m_iBooks),
        Field(L"epub-options-generate-display-options", &ebEpubOptions::m_generateDisplayOptions),
        Field(L"epub-options-ibooks-specified-fonts", &ebEpubOptions::m_iBooksSpecifiedFonts),
        Field(L"epub-options-fixed-layout", &ebEpubOptions::m_fixedLayout),
        Field(L"epub-options-fixed-and-reflowable-layout", &ebEpubOptions::m_fixedAndReflowableLayout),
        Field(L"epub-options-epub-version", &ebEpubOptions::m_epubVersionText),
        Field(L"epub-options-html-version", &ebEpubOptions::m_htmlVersion),
        Field(L"epub-options-namespace", &ebEpubOptions::m_namespace),
        Field(L"epub-options-orientation-lock", &ebEpubOptions::m_orientationLock),
        Field(L"epub-options-extra-metadata", &ebEpubOptions::m_extraMetadata),
        Field(L"epub-options-html-file-extension", &ebEpubOptions::m_htmlFileExtension),
        Field(L"epub-options-fixed-width", &ebEpubOptions::m_fixedWidth),
        Field(L"epub-options-fixed-height", &ebEpubOptions::m_fixedHeight),
        Field(L"epub-options-cover-width", &wxSize::x),
        Field(L"epub-options-cover-height", &wxSize::y),
        Field(L"epub-options-book-type", &ebEpubOptions::m_bookType),
        Field(L"epub-options-region-magnification", &ebEpubOptions::m_regionMagnification),
        Field(L"epub-options-synthesize-spreads", &ebEpubOptions::m_synthesizeSpreads),
        Field(L"epub-options-pages-per-spread", &ebEpubOptions::m_pagesPerSpread),
        Field(L"epub-options-open-to-spread", &ebEpubOptions::m_openToSpread),
        Field(L"epub-options-show-binding", &ebEpubOptions::m_showBinding),
        Field(L"epub-options-write-image-as-background", &ebEpubOptions::m_writeImageAsBackground),
        Field(L"epub-options-cover-html", &ebEpubOptions::m_coverHtml),
        Field(L"epub-options-cover-image-style", &ebEpubOptions::m_coverImageStyle),
        Field(L"epub-options-narration-highlighting-class", &ebEpubOptions::m_narrationHighlightingClass),
        Field(L"epub-options-generate-adobe-page-map", &ebEpubOptions::m_generateAdobePageMap),
        Field(L"epub-options-generate-page-list", &ebEpubOptions::m_generatePageList),
        Field(L"epub-options-kindlegen-locale", &ebEpubOptions::m_kindleGenLocale),
        Field(L"epub-options-font-obfuscation", &ebEpubOptions::m_fontObfuscation),
        Field(L"epub-options-navmap-top-bookmark", &ebEpubOptions::m_navMapTopBookmark),
        // Not stored; copied and compared with the rest.
        Field(nullptr, &ebEpubOptions::m_xmlDeclaration),
        Field(nullptr, &ebEpubOptions::m_compressionLevel),
        Field(nullptr, &ebEpubOptions::m_talkingBookVersion),
        Field(nullptr, &ebEpubOptions::m_packagePrefix),
        Field(nullptr, &ebEpubOptions::m_metadataAttributes),
        Field(nullptr, &ebEpubOptions::m_coverHtmlBeforeImage),
        Field(nullptr, &ebEpubOptions::m_coverHtmlAfterImage),
    };
    // 65 stored rows and 7 keyless ones make 72. Adding a row without adjusting the matching
    // number stops the build.
    static_assert(sizeof(fields) / sizeof(fields[0]) == ebStoredOptionCount + 7, "every field has one row");
    count = sizeof(fields) / sizeof(fields[0]);
    return fields;
}

// The base is default-constructed and the values come from the table, so a new member is copied
// only once it has a row there.
ebEpubOptions::ebEpubOptions(const ebEpubOptions& other) : wxObject()
{
    Copy(other);
}

ebEpubOptions& ebEpubOptions::operator=(const ebEpubOptions& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void ebEpubOptions::Copy(const ebEpubOptions& other)
{
    size_t count = 0;
    const Field* fields = GetFields(count);
    for (size_t i = 0; i < count; ++i)
        fields[i].CopyValue(*this, other);
}

// Keyless rows count as well: two objects that differ only in m_compressionLevel are unequal
// although Write() produces the same records for both.
bool ebEpubOptions::operator==(const ebEpubOptions& other) const
{
    size_t count = 0;
    const Field* fields = GetFields(count);
    for (size_t i = 0; i < count; ++i)
        if (!fields[i].SameValue(*this, other))
            return false;
    return true;
}

bool ebEpubOptions::Write(wxOutputStream& stream) const
{
    wxDataOutputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    size_t count = 0;
    const Field* fields = GetFields(count);
    bool ok = true;
    for (size_t i = 0; i < ebStoredOptionCount; ++i)
    {
        const Field& field = fields[i];
        // The text (none) counts as no value, just like an empty one. Since Read() leaves options
        // without a record alone, a reader keeps whatever its object held before.
        if (wxStrcmp(field.key, ebFontObfuscationKey) == 0 &&
            (m_fontObfuscation.empty() || m_fontObfuscation == wxS("(none)")))
            continue;
        // The call stands before ok so that it runs even after an earlier field failed; swapping
        // the operands would skip the remaining records. WriteEnd() below follows the same
        // pattern.
        ok = field.Write(*this, records) && ok;
    }
    ok = records.WriteEnd() && ok;
    return ok && stream.IsOk();
}

namespace
{
// Keys of earlier versions, read as the option whose key is given second.
const wchar_t* const ebEpubOptionAliases[][2] = {
    {L"epub-options-cover-background-colour", L"epub-option-cover-background-colour"},
    {L"epub-option-viewport-content", L"epub-options-viewport-content"},
};
} // namespace

bool ebEpubOptions::Read(wxInputStream& stream)
{
    // Built once, on the first call, and shared by later ones. It holds the 65 stored keys and 2
    // aliases, 67 entries pointing at table rows.
    static const std::map<wxString, const Field*> byKey = [] {
        std::map<wxString, const Field*> keys;
        size_t count = 0;
        const Field* fields = GetFields(count);
        for (size_t i = 0; i < ebStoredOptionCount; ++i)
            keys[fields[i].key] = &fields[i];
        // Runs after the loop above because at() throws for a key that is not yet in the map. An
        // alias shares the row of its current key, so both names set the same member.
        for (const auto& alias : ebEpubOptionAliases)
            keys[alias[0]] = keys.at(alias[1]);
        return keys;
    }();

    wxDataInputStream data(stream, wxConvAuto());
    wxNamedVariantStream records(&stream, &data);
    wxVariant record;
    while (records.Read(record))
    {
        // Records with unknown names are skipped, so a stream with additional options still loads.
        // If an option occurs twice, or under both its key and its alias, the later record wins.
        const auto found = byKey.find(record.GetName());
        if (found != byKey.end())
            found->second->Read(*this, record);
    }
    // The loop also stops when a record cannot be read, and this tells the two cases apart. On
    // false, the options read so far keep their new values; a caller that needs all or nothing
    // should read into a separate object.
    return records.ReachedEnd();
}

namespace
{
// The decimal value of a version text when it is at least 2, else 2: "3.0" (as package documents write
// it) reads as 3, not as an unreadable number.
int EpubOptionsDecimalVersion(const wxString& versionText)
{
    double version = 0;
    wxString text = versionText;
    // Trimming works on the copy because it changes the string in place. ToCDouble() expects a
    // decimal point whatever the user's locale, and fails on trailing text, so 2.0.1 gives 2. The
    // negated comparison also catches a NaN, which version < 2 would let through.
    if (!text.Trim(true).Trim(false).ToCDouble(&version) || !(version >= 2))
        return 2;
    // The fraction is cut off, so 3.2 gives 3. The bound is tested first because casting a double
    // beyond the int range is undefined.
    return version >= double(INT_MAX) ? INT_MAX : static_cast<int>(version);
}
} // namespace

int ebEpubOptions::GetEpubVersion() const
{
    return EpubOptionsDecimalVersion(m_epubVersionText);
}

int ebEpubOptions::GetTalkingBookVersion() const
{
    // An unset version means 3 here, whereas GetEpubVersion() gives 2 for an empty text. Text that
    // is present but unreadable or below 2 still gives 2, and so does one made of blanks, which is
    // not empty.
    if (m_talkingBookVersion.empty())
        return 3;
    return EpubOptionsDecimalVersion(m_talkingBookVersion);
}
