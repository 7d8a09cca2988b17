/*
 * Builds the Dublin Core lines of the package document from the book's metadata in three steps.
 * Defaults are computed first, from metadata not yet changed; the preparation then edits a copy of
 * the metadata in place for the chosen output form and returns the id of the unique identifier;
 * the formatter last turns each element's instances into XML, using a default where an instance
 * has no text. Preparation must precede formatting, because the formatter relies on attribute
 * names and identifier texts already having the right form.
 */
#include "ebook/writer/packagemetadata.h"

#include "ebook/model/epuboptions.h"
#include "ebook/model/metadata.h"
#include "ebook/writer/texthelpers.h"
#include "foundation/text/dateformat.h"
#include "foundation/text/stringlists.h"

namespace
{
wxString PackageMetadataTrimmed(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

wxString PackageMetadataPropertyText(const EpProperty& property)
{
    const wxVariant& value = property.GetValue();
    return value.IsNull() ? wxString() : value.MakeString();
}

wxString PackageMetadataAttribute(const wxString& name, const wxString& value)
{
    return wxS(" ") + name + wxS("=\"") + value + wxS("\"");
}
} // namespace

// Values not listed here stay empty: contributor gets no default, so a contributor without text is
// not written at all. Relation falls back on the URL and may stay empty as well.
ebMetadataDefaults ebComputeMetadataDefaults(const ebBasicInfo& info, const wxDateTime& today)
{
    ebMetadataDefaults defaults;
    defaults.title = PackageMetadataTrimmed(info.GetTitle());
    defaults.creator = info.GetAuthor();
    defaults.language = info.GetLanguage();
    if (defaults.language.empty())
        defaults.language = wxS("en");
    defaults.identifier = PackageMetadataTrimmed(info.GetIdentifier());
    // The identifier is put together from what the book has, the URL first, then the publisher,
    // then the title alone. Publisher "Press" and title "Tales" without a URL give "Press Tales".
    // It is still empty when all three are.
    if (defaults.identifier.empty())
    {
        if (!info.GetUrl().empty())
            defaults.identifier = info.GetUrl() + wxS("/") + defaults.title;
        else if (!info.GetPublisher().empty())
            defaults.identifier = info.GetPublisher() + wxS(" ") + defaults.title;
        else
            defaults.identifier = defaults.title;
    }
    defaults.subject = info.GetSubject();
    defaults.description = info.GetDescription();
    defaults.source = info.GetSource();
    defaults.relation = info.GetRelation();
    if (defaults.relation.empty())
        defaults.relation = info.GetUrl();
    defaults.publisher = info.GetPublisher();
    defaults.date = info.GetDate();
    if (defaults.date.empty())
        defaults.date = FormatDateAsYMD(today);
    defaults.rights = info.GetRights();
    defaults.format = info.GetFormat();
    if (defaults.format.empty())
        defaults.format = wxS("ANSI/NISO Z39.86-2005");
    return defaults;
}

// Preparation edits the object it is given, so it runs here on a local copy and the caller's
// metadata stays as it is. Defaults, preparation, placeholder replacement and trimming follow the
// same order as for the written document, so that both arrive at the same text.
wxString ebGetPackageUniqueIdentifier(const ebBasicInfo& info, const ebEpubOptions& options,
                                      const wxDateTime& today)
{
    ebBasicInfo prepared(info);
    const ebMetadataDefaults defaults = ebComputeMetadataDefaults(prepared, today);
    const wxString uniqueId = ebPrepareMetadataForPackage(prepared, options, defaults);
    const EpProperties* instance = prepared.m_identifier.FindInstance(wxS("id"), uniqueId);
    if (!instance && prepared.m_identifier.GetInstanceCount() > 0)
        instance = &prepared.m_identifier.GetInstance(0);
    wxString text = instance ? PackageMetadataTrimmed(prepared.ReplacePlaceholders(instance->GetValueText())) : wxString();
    if (text.empty())
        text = PackageMetadataTrimmed(defaults.identifier);
    return text;
}

// Only instances that still have an "opf:scheme" are touched. A scheme "ISBN-13" with the text
// "9780000000002" gives the text "urn:isbn:9780000000002" and the type "15|onix:codelist5", which
// the formatter later splits at the bar. An unknown scheme is dropped and the text stays
// unchanged.
void ebConvertIdentifiersForEpub3(ebMetadataElement& identifier)
{
    for (size_t i = 0; i < identifier.GetInstanceCount(); ++i)
    {
        EpProperties& instance = identifier.GetInstance(i);
        const EpProperty* schemeProperty = instance.FindProperty(wxS("opf:scheme"));
        if (!schemeProperty)
            continue;
        const wxString text = PackageMetadataTrimmed(instance.GetValueText());
        const wxString scheme = PackageMetadataPropertyText(*schemeProperty).Lower();
        // The scheme's text is copied out before this removal, since schemeProperty need not stay
        // valid once its property is gone.
        instance.RemoveProperty(wxS("opf:scheme"));

        wxString prefix;
        wxString type;
        // The scheme is matched by substring in lower case, and the first match wins: one that
        // names both ISBN and EAN is treated as ISBN.
        if (scheme.Contains(wxS("isbn")))
        {
            prefix = wxS("urn:isbn:");
            type = wxS("15|onix:codelist5");
        }
        else if (scheme.Contains(wxS("ean")))
        {
            prefix = wxS("urn:ean:");
            type = wxS("15|onix:codelist5");
        }
        else if (scheme.Contains(wxS("uuid")))
        {
            prefix = wxS("urn:uuid:");
            type = wxS("uuid|xsd:string");
        }
        else
            continue;
        // A text that already contains "urn:" is left alone, so no prefix is put in front of
        // another.
        if (!text.Contains(wxS("urn:")))
            instance.SetValueText(prefix + text);
        // An "identifier-type" the instance already has takes precedence over the derived one.
        if (!instance.FindProperty(wxS("identifier-type")))
            instance.SetProperty(wxS("identifier-type"), type);
    }
}

// Changes info in place, so callers pass a copy they own. The defaults must have been computed
// beforehand, because the creator's sort name is made from them.
wxString ebPrepareMetadataForPackage(ebBasicInfo& info, const ebEpubOptions& options,
                                     const ebMetadataDefaults& defaults)
{
    const bool talkingBook = options.HasTalkingBookVersion();
    const bool epub3 = options.GetEpubVersion() > 2;
    const wxString roleName = epub3 ? wxS("role") : wxS("opf:role");
    const wxString fileAsName = epub3 ? wxS("file-as") : wxS("opf:file-as");

    ebMetadataElement& creator = info.m_author;
    // EPUB 3 uses the plain names and EPUB 2 the "opf:" ones; renaming accepts metadata that came
    // with either spelling. A talking book carries neither attribute, and this test comes first,
    // so it wins over the version.
    if (talkingBook)
    {
        creator.RemoveAttribute(wxS("opf:role"));
        creator.RemoveAttribute(wxS("opf:file-as"));
    }
    else if (epub3)
    {
        creator.RenameAttribute(wxS("opf:role"), wxS("role"));
        creator.RenameAttribute(wxS("opf:file-as"), wxS("file-as"));
    }
    else
    {
        creator.RenameAttribute(wxS("role"), wxS("opf:role"));
        creator.RenameAttribute(wxS("file-as"), wxS("opf:file-as"));
    }

    if (!talkingBook)
    {
        // Defaults are set after the renaming, under the name it produced; set earlier, a role
        // given in the other spelling could end up beside a second one.
        creator.SetDefaultAttribute(roleName, wxS("aut"));
        if (epub3)
            info.m_date.RemoveAttribute(wxS("opf:event"));
        else
            info.m_date.SetDefaultAttribute(wxS("opf:event"), wxS("publication"));
        const wxString fileAs = ebMakeFileAsName(defaults.creator);
        // The sort name is derived from the creator default as a whole, so it is given only to a
        // single creator; with several it would not belong to any one of them.
        if (creator.GetInstanceCount() == 1 && !fileAs.empty())
            creator.SetDefaultAttribute(fileAsName, fileAs);
    }

    creator.RemoveAttribute(wxS("display-seq"));
    info.m_title.RemoveAttribute(wxS("display-seq"));
    info.m_subject.RemoveAttribute(wxS("display-seq"));
    info.m_description.RemoveAttribute(wxS("display-seq"));

    wxString uniqueId = PackageMetadataTrimmed(info.m_identifier.GetAttributeValue(wxS("id")));
    // The package needs an identifier to point to. A book without one gets an instance here that
    // has an id but no text, and the formatter fills in the default identifier.
    if (uniqueId.empty())
    {
        uniqueId = wxS("BookId");
        info.m_identifier.EnsureInstance();
        info.m_identifier.GetInstance(0).SetProperty(wxS("id"), uniqueId);
    }

    if (epub3)
        ebConvertIdentifiersForEpub3(info.m_identifier);
    else
    {
        info.m_title.RemoveAttribute(wxS("title-type"));
        // For Mobipocket only the first title is kept. Removing from the end keeps the remaining
        // indexes valid.
        if (options.GetGenerateMobipocket())
            while (info.m_title.GetInstanceCount() > 1)
                info.m_title.RemoveInstance(info.m_title.GetInstanceCount() - 1);
    }
    return uniqueId;
}

// Below version 3 an instance's properties become attributes of its element. From version 3 on the
// element carries only id and language, and each other property becomes a "meta" line that refers
// to that id. Without metadata, placeholders stay in the text as they are.
wxString ebFormatMetadataElement(const ebMetadataElement& element, const wxString& indent,
                                 const wxString& defaultValue, const ebBasicInfo* metadata,
                                 const ebEpubOptions* options)
{
    const wxString& tag = element.GetTag();
    if (tag.empty())
        return wxString();
    const int version = options ? options->GetEpubVersion() : 2;
    const bool talkingBook = options && options->HasTalkingBookVersion();

    const wxString localName = tag.Contains(wxS(":")) ? tag.AfterFirst(':') : tag;
    wxString written = tag;
    // Talking books capitalise the local name and keep the prefix: "dc:title" becomes "dc:Title".
    if (talkingBook && tag.Contains(wxS(":")))
        written = tag.BeforeFirst(':') + wxS(":") + wxCapitaliseWords(localName);

    auto resolve = [metadata](const wxString& text) {
        return PackageMetadataTrimmed(metadata ? metadata->ReplacePlaceholders(text) : text);
    };

    wxString result;
    for (size_t n = 0; n < element.GetInstanceCount(); ++n)
    {
        const EpProperties& instance = element.GetInstance(n);
        // Refinement lines need an id to refer to, so an instance without its own gets one from
        // the local name and its position: the second "dc:title" becomes "title2".
        wxString id = wxString::Format(wxS("%s%d"), localName, static_cast<int>(n + 1));
        const wxString ownId = instance.GetValueString(wxS("id"));
        if (!ownId.empty())
            id = ownId;
        wxString lang = instance.GetValueString(wxS("xml:lang"));
        if (lang.empty())
            lang = instance.GetValueString(wxS("lang"));
        // Placeholders are resolved before the test for empty text, so a text consisting only of a
        // placeholder without a value also falls back on the default.
        wxString text = resolve(instance.GetValueText());
        if (text.empty())
            text = PackageMetadataTrimmed(defaultValue);
        // A "meta" element may hold its content in attributes alone, so it is written even without
        // text; other elements are skipped.
        if (text.empty() && written != wxS("meta"))
            continue;

        result << indent << wxS("<") << written;
        if (version < 3)
        {
            for (size_t p = 0; p < instance.GetCount(); ++p)
            {
                const EpProperty* property = instance.GetNthProperty(p);
                if (property->GetName() == wxS("Value"))
                    continue;
                const wxString value = resolve(PackageMetadataPropertyText(*property));
                if (!value.empty())
                    result << PackageMetadataAttribute(property->GetName(), ebEscapedXml(value));
            }
        }
        else
        {
            result << PackageMetadataAttribute(wxS("id"), ebEscapedXml(id));
            if (!lang.empty())
                result << PackageMetadataAttribute(wxS("xml:lang"), ebEscapedXml(lang));
        }
        result << wxS(">") << ebEscapedXml(text) << wxS("</") << written << wxS(">\n");

        if (version < 3)
            continue;
        for (size_t p = 0; p < instance.GetCount(); ++p)
        {
            const EpProperty* property = instance.GetNthProperty(p);
            wxString name = property->GetName();
            // Properties that still have the EPUB 2 spelling are refined under their EPUB 3 name.
            if (name == wxS("opf:role"))
                name = wxS("role");
            else if (name == wxS("opf:file-as"))
                name = wxS("file-as");
            if (name == wxS("id") || name == wxS("xml:lang") || name == wxS("lang") || name == wxS("Value"))
                continue;
            wxString value = resolve(PackageMetadataPropertyText(*property));
            if (value.empty())
                continue;
            wxString scheme;
            // A value may carry its scheme behind a bar: "15|onix:codelist5" is written as the
            // text "15" with the scheme "onix:codelist5".
            if (value.Contains(wxS("|")))
            {
                scheme = value.AfterFirst('|');
                value = value.BeforeFirst('|');
            }
            result << indent << wxS("<meta") << PackageMetadataAttribute(wxS("refines"), ebEscapedXml(wxS("#") + id))
                   << PackageMetadataAttribute(wxS("property"), ebEscapedXml(name));
            if (!scheme.empty())
                result << PackageMetadataAttribute(wxS("scheme"), ebEscapedXml(scheme));
            result << wxS(">") << ebEscapedXml(value) << wxS("</meta>\n");
        }
    }
    return result;
}

wxString ebFormatDublinCoreSection(const ebBasicInfo& info, const ebEpubOptions& options,
                                   const ebMetadataDefaults& defaults)
{
    const wxString indent(' ', 8);
    wxString text;
    // Format is written for talking books only, and ahead of the other elements.
    if (options.HasTalkingBookVersion())
        text << ebFormatMetadataElement(info.m_format, indent, defaults.format, &info, &options);
    // The rows hold references into info and defaults, which both outlive this local table. Their
    // order is the order of the output.
    const struct
    {
        const ebMetadataElement& element;
        const wxString& fallback;
    } elements[] = {
        {info.m_title, defaults.title},         {info.m_author, defaults.creator},
        {info.m_contributors, defaults.contributor}, {info.m_language, defaults.language},
        {info.m_identifier, defaults.identifier}, {info.m_subject, defaults.subject},
        {info.m_description, defaults.description}, {info.m_source, defaults.source},
        {info.m_relation, defaults.relation},   {info.m_publisher, defaults.publisher},
        {info.m_date, defaults.date},           {info.m_rights, defaults.rights},
    };
    for (const auto& entry : elements)
        text << ebFormatMetadataElement(entry.element, indent, entry.fallback, &info, &options);
    return text;
}
