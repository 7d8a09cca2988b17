/*
 * Checks book metadata: its defaults, the role set-ups, the getters that fold several instances
 * into one text, and the record stream it is saved in. An element holds a list of instances, each
 * a set of properties where "Value" is the text and the others are attributes. The stream tests
 * write a book to bytes and read it back, or build records by hand to imitate plain, unknown or
 * damaged input. Choice lists are not read from the stream; the role set-up attaches them again
 * afterwards.
 */
#include "ebook/model/metadata.h"
#include "ebookstreams.h"
#include "values/stringtable.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <functional>
#include <string>

namespace
{
// Every record name of a stream in order, blocks run together.
std::vector<wxString> MetadataRecordNames(const std::string& bytes)
{
    // The memory stream reads the caller's bytes without copying them, so they have to stay alive
    // until the loop is done.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxDataInputStream data(in, wxConvAuto());
    std::vector<wxString> names;
    wxVariant record;
    wxNamedValueRead status = wxNAMEDVALUE_RECORD;
    // The status is tested beside the result so that the end marker of a block does not stop the
    // walk. An end marker carries no name, so only real records are collected.
    while (wxReadVariantCheckEnd(record, in, data, &status) || status == wxNAMEDVALUE_END)
        if (status == wxNAMEDVALUE_RECORD)
            names.push_back(record.GetName());
    return names;
}

// A book with several instances and attributes and two custom elements.
ebBasicInfo RichMetadata()
{
    ebBasicInfo info;
    info.SetTitle(wxS("The Book"));
    EpProperties second;
    second.SetProperty(wxS("Value"), wxS("Le Livre"));
    second.SetProperty(wxS("xml:lang"), wxS("fr"));
    // A second title with its own language makes the stream carry two instances with different
    // attributes.
    info.m_title.AddInstance(second);
    // Has to come before the author is set, because a set-up without the refresh flag throws away
    // existing values. It also makes the second instance that is filled below.
    ebSetUpCreatorElement(info.m_author);
    info.SetAuthor(wxS("Jane Doe"));
    info.m_author.GetInstance(0).SetProperty(wxS("opf:file-as"), wxS("Doe, Jane"));
    info.m_author.GetInstance(1).SetProperty(wxS("Value"), wxS("Ann Artist"));
    info.SetIdentifier(wxS("urn:isbn:123"));
    // The line break checks that text of more than one line survives in a single record.
    info.SetDescription(wxS("First line\nsecond line"));
    info.SetSeries(wxS("Saga"));
    // Elements are enabled by default, so a disabled one shows whether the flag is stored.
    info.m_url.SetEnabled(false);

    ebMetadataElement custom(wxS("meta"));
    custom.SetDisplayName(wxS("Custom"));
    custom.SetValue(wxS("x"));
    custom.SetAttribute(wxS("property"), wxS("belongs-to-collection"));
    info.GetCustomElements().Add(custom);
    ebMetadataElement empty(wxS("dc:empty"));
    // An element without instances is the smallest case the stream must bring back, with a count
    // of 0.
    empty.ClearInstances();
    empty.SetEnabled(false);
    info.GetCustomElements().Add(empty);
    return info;
}

TEST(MetadataTest, FreshMetadata)
{
    // Constant, so the getters have to cope with empty values without creating anything.
    const ebBasicInfo info;
    EXPECT_TRUE(info.GetTitle().empty());
    EXPECT_TRUE(info.GetIdentifier().empty());
    // Default attributes are in place although the value itself is still empty.
    EXPECT_EQ(wxS("BookId"), info.m_identifier.GetInstance(0).GetValueString(wxS("id")));
    EXPECT_EQ(wxS("aut"), info.m_author.GetInstance(0).GetValueString(wxS("opf:role")));
    // 18 built-in elements; custom ones follow from index 18 on.
    EXPECT_EQ(18u, info.GetElementCount());

    struct Row
    {
        size_t index;
        const char* displayName;
        const char* tag;
    };
    // The index of an element is fixed, so these rows notice a change of order. URL has an empty
    // tag.
    for (const Row& row : {Row{0, "Title", "dc:title"}, Row{6, "URL", ""}, Row{8, "Description", "dc:description"},
                           Row{17, "Series Index", "dc:series-index"}})
    {
        EXPECT_EQ(wxString(row.displayName), info.GetElement(row.index).GetDisplayName());
        EXPECT_EQ(wxString(row.tag), info.GetElement(row.index).GetTag());
        EXPECT_TRUE(info.GetElement(row.index).IsEnabled());
    }
}

TEST(MetadataTest, RoleSetUps)
{
    struct Case
    {
        // The flag chooses between replacing the instances and refreshing them. Default arguments
        // do not work through a function pointer, so both calls pass it.
        void (*setUp)(ebMetadataElement&, bool);
        const char* attribute;
        const char* choices;
        const char* defaults; // "attribute=value" of the first default instance after "Value"
    };
    const Case cases[] = {
        {ebSetUpCreatorElement, "opf:role", "aut,ill", "opf:role=aut opf:file-as="},
        {ebSetUpContributorElement, "opf:role", "edt,mdc,trc,bkp", "opf:role=edt opf:file-as="},
        {ebSetUpIdentifierElement, "opf:scheme", "ISBN,URN,URI", "opf:scheme=URI id=BookId"},
        {ebSetUpDateElement, "xsi:type", "dcterms:W3CDTF", "xsi:type=dcterms:W3CDTF"},
        {ebSetUpLanguageElement, "xsi:type", "dcterms:RFC3066", "xsi:type=dcterms:RFC3066"},
    };
    for (const Case& c : cases)
    {
        ebMetadataElement element;
        // A full set-up must discard this old value, which the empty text below confirms.
        element.SetValue(wxS("old"));
        c.setUp(element, false);
        const EpProperties& first = element.GetInstance(0);
        EXPECT_TRUE(first.GetValueText().empty()) << c.attribute;
        wxString defaults;
        // Property 0 is "Value", so the attributes start at 1. For a creator the loop builds
        // "opf:role=aut opf:file-as=", the last one having no value.
        for (size_t i = 1; i < first.GetCount(); ++i)
            defaults += (i > 1 ? wxS(" ") : wxS("")) + first.GetNthProperty(i)->GetName() + wxS("=") +
                        first.GetNthProperty(i)->GetValue().MakeString();
        EXPECT_EQ(wxString(c.defaults), defaults) << c.attribute;
        EXPECT_EQ(wxString(c.choices), wxJoin(first.FindProperty(c.attribute)->GetChoices(), ',')) << c.attribute;

        // Refreshing only attaches the choices to what is there.
        ebMetadataElement stored;
        // A value that is on none of the choice lists, so a refresh that corrected or replaced it
        // would be noticed.
        stored.SetAttribute(c.attribute, wxS("kept"));
        c.setUp(stored, true);
        // A refresh must not add the default instances either.
        ASSERT_EQ(1u, stored.GetInstanceCount());
        EXPECT_EQ(wxS("kept"), stored.GetInstance(0).GetValueString(c.attribute));
        EXPECT_EQ(wxString(c.choices), wxJoin(stored.GetInstance(0).FindProperty(c.attribute)->GetChoices(), ','));
    }

    // The language codes come from the toolkit's table, "_" made "-", each once.
    const wxArrayString& codes = ebGetLanguageCodes();
    EXPECT_NE(wxNOT_FOUND, codes.Index(wxS("en-GB")));
    EXPECT_EQ(wxNOT_FOUND, codes.Index(wxS("en_GB")));
    // Sorting a copy puts equal codes side by side, so comparing neighbours is enough to find a
    // duplicate.
    wxArrayString sorted = codes;
    sorted.Sort();
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_NE(sorted[i - 1], sorted[i]);
    ebMetadataElement language;
    ebSetUpLanguageElement(language);
    // For a language the codes are choices for the value itself, while the other choices belong to
    // an attribute.
    EXPECT_EQ(codes, language.GetInstance(0).FindProperty(wxS("Value"))->GetChoices());
}

TEST(MetadataTest, GetFoldsInstancesAndReplacesPlaceholders)
{
    ebBasicInfo info;
    // Replaces the instances of an element with plain ones that have a value and no attributes,
    // which sets the role defaults aside.
    const auto values = [](ebMetadataElement& element, std::initializer_list<const char*> texts) {
        element.ClearInstances();
        for (const char* text : texts)
        {
            EpProperties instance;
            instance.SetProperty(wxS("Value"), text);
            element.AddInstance(instance);
        }
    };
    // The empty instance is skipped, so the result is "A or B" without a doubled separator. Titles
    // are joined with " or ", descriptions with a newline and contributors with a comma.
    values(info.m_title, {"A", "", "B"});
    values(info.m_description, {"A", "B"});
    values(info.m_contributors, {"A", "B"});
    values(info.m_author, {"First", "Second"});
    EXPECT_EQ(wxS("A or B"), info.GetTitle());
    EXPECT_EQ(wxS("A\nB"), info.GetDescription());
    EXPECT_EQ(wxS("A, B"), info.GetContributors());
    // The setter changes the first instance and leaves the second alone. GetAuthor returns just
    // the first, so "Second" does not appear.
    info.SetAuthor(wxS("Changed"));
    EXPECT_EQ(wxS("Changed"), info.GetAuthor());
    EXPECT_EQ(wxS("Second"), info.m_author.GetInstance(1).GetValueString(wxS("Value")));

    wxStringTable placeholders;
    placeholders.SetValue(wxS("year"), wxS("2026"));
    // Only the first title changes, so "B" is still joined on. Names are matched by case: with the
    // table set, %year% becomes 2026 and %Year% stays.
    info.SetTitle(wxS("Annual %year% (%Year%)"));
    EXPECT_EQ(wxS("Annual %year% (%Year%) or B"), info.GetTitle());
    // Replacement happens when a value is read; the stored title keeps its placeholder.
    info.SetPlaceholderTable(&placeholders);
    EXPECT_EQ(wxS("Annual 2026 (%Year%) or B"), info.GetTitle());

    ebBasicInfo copy(info);
    // The copy points to the same table and not to a table of its own.
    EXPECT_EQ(&placeholders, copy.GetPlaceholderTable());
    copy.SetPlaceholderTable(nullptr);
    // Still equal after the copy lost its table, so the table is no part of the comparison.
    EXPECT_EQ(info, copy);
}

TEST(MetadataTest, ElementOperations)
{
    ebMetadataElement element(wxS("dc:creator"));
    ebSetUpCreatorElement(element);
    ASSERT_EQ(2u, element.GetInstanceCount());
    EXPECT_EQ(wxS("ill"), element.GetInstance(1).GetValueString(wxS("opf:role")));
    EXPECT_EQ(2u, element.GetInstance(1).FindProperty(wxS("opf:role"))->GetChoices().size());
    // The result points into the element, so a change made through it reaches the stored instance.
    EXPECT_EQ(&element.GetInstance(1), element.FindInstance(wxS("opf:role"), wxS("ill")));
    EXPECT_EQ(nullptr, element.FindInstance(wxS("opf:role"), wxS("edt")));

    element.GetInstance(1).SetProperty(wxS("opf:file-as"), wxS("Artist, Ann"));
    // The first instance has this attribute but empty, so the search moves on to the first one
    // with a value.
    EXPECT_EQ(wxS("Artist, Ann"), element.GetAttributeValue(wxS("opf:file-as")));
    // Renaming keeps the value and the position: the attribute is still property 1.
    element.RenameAttribute(wxS("opf:role"), wxS("role"));
    EXPECT_EQ(wxS("role"), element.GetInstance(0).GetNthProperty(1)->GetName());
    EXPECT_EQ(wxS("aut"), element.GetInstance(0).GetValueString(wxS("role")));
    element.RemoveAttribute(wxS("opf:file-as"));
    EXPECT_EQ(nullptr, element.GetInstance(1).FindProperty(wxS("opf:file-as")));
    // A default is added only where the attribute is missing. The role stays "aut", while the new
    // id also reaches the second instance.
    element.SetDefaultAttribute(wxS("role"), wxS("trl"));
    element.SetDefaultAttribute(wxS("id"), wxS("c1"));
    EXPECT_EQ(wxS("aut"), element.GetInstance(0).GetValueString(wxS("role")));
    EXPECT_EQ(wxS("c1"), element.GetInstance(1).GetValueString(wxS("id")));

    element.ClearInstances();
    EXPECT_TRUE(element.GetValue().empty());
    // Reading the value of an element without instances gives an empty string, but asking for a
    // reference needs something to refer to, so one instance is made.
    element.GetValueRef() = wxS("made");
    EXPECT_EQ(1u, element.GetInstanceCount());
    EXPECT_EQ(wxS("made"), element.GetValue());

    ebMetadataElement copy(element);
    EXPECT_EQ(element, copy);
    // Changing the copy must leave the original alone, so the instances are copied and not shared.
    copy.GetInstance(0).SetProperty(wxS("Value"), wxS("other"));
    EXPECT_NE(element, copy);
    EXPECT_EQ(wxS("made"), element.GetValue());
}

TEST(MetadataTest, StreamRoundTrip)
{
    ebBasicInfo info = RichMetadata();
    const std::string bytes = ebTestWritten(info);
    ebBasicInfo read;
    ASSERT_TRUE(ebTestRead(read, bytes));
    // Choice lists come back only where the role set-up attaches them; everything else is equal.
    EXPECT_EQ(2u, read.m_author.GetInstance(0).FindProperty(wxS("opf:role"))->GetChoices().size());
    // Reading attached choice lists to these elements, so the original gets the same ones before
    // the two are compared. The flag keeps its values as they are.
    ebSetUpCreatorElement(info.m_author, true);
    ebSetUpIdentifierElement(info.m_identifier, true);
    ebSetUpLanguageElement(info.m_language, true);
    ebSetUpContributorElement(info.m_contributors, true);
    ebSetUpDateElement(info.m_date, true);
    EXPECT_EQ(info, read);
    EXPECT_EQ(2u, read.GetCustomElements().GetCount());
    // The custom elements follow the 18 built-in ones in the order they were added, so "meta" is
    // at 18 and the empty element at 19.
    EXPECT_EQ(wxS("meta"), read.GetElement(18).GetTag());
    EXPECT_FALSE(read.GetElement(19).IsEnabled());
    EXPECT_FALSE(read.m_url.IsEnabled());

    const std::vector<wxString> names = MetadataRecordNames(bytes);
    ASSERT_GE(names.size(), 2u);
    // The number of custom elements leads the stream and the title block comes next; a writer that
    // changes this order changes the format.
    EXPECT_EQ(wxS("custom-meta-data-count"), names[0]);
    EXPECT_EQ(wxS("book-title-element"), names[1]);
}

TEST(MetadataTest, EmptySeriesIsNotWrittenAndKeepsTheReadersSeries)
{
    ebBasicInfo info;
    const std::string bytes = ebTestWritten(info);
    for (const wxString& name : MetadataRecordNames(bytes))
    {
        EXPECT_NE(wxS("book-series-element"), name);
        EXPECT_NE(wxS("book-series-index-element"), name);
    }
    ebBasicInfo reader;
    // The stream has no series record, so nothing overwrites this value. A record with an empty
    // text would have cleared it.
    reader.SetSeries(wxS("Kept"));
    ASSERT_TRUE(ebTestRead(reader, bytes));
    EXPECT_EQ(wxS("Kept"), reader.GetSeries());
}

TEST(MetadataTest, PlainAuthorAndUnknownMarkers)
{
    ebBasicInfo info;
    ASSERT_TRUE(ebTestRead(info, ebTestRecords([](wxNamedVariantStream& r) {
        // A plain text record with no element block behind it. The text goes into the first
        // instance, and the two usual roles with their choices are supplied around it.
        r.WriteString(wxS("Jane Doe"), wxS("book-author"));
        // An unknown marker's block is consumed without disturbing the records after it.
        r.WriteString(wxString(), wxS("book-unknown-element"));
        // An element block is a header with the name and the instance count, closed by an end
        // record. Each instance then has its attribute count, another end record, and that many
        // attributes.
        r.WriteString(wxS("x:y"), wxS("element-name"));
        r.WriteLong(1, wxS("element-instance-count"));
        r.WriteEnd();
        r.WriteLong(1, wxS("instance-attribute-count"));
        r.WriteEnd();
        r.WriteString(wxS("lost"), wxS("Value"));
        // Comes right after the skipped block: if the reader took one record too many or too few
        // there, this title would be lost.
        r.WriteString(wxS("Plain Title"), wxS("book-title"));
        r.WriteEnd();
    })));
    ASSERT_EQ(2u, info.m_author.GetInstanceCount());
    EXPECT_EQ(wxS("Jane Doe"), info.GetAuthor());
    EXPECT_EQ(wxS("aut"), info.m_author.GetInstance(0).GetValueString(wxS("opf:role")));
    EXPECT_TRUE(info.m_author.GetInstance(1).GetValueString(wxS("Value")).empty());
    EXPECT_EQ(wxS("ill"), info.m_author.GetInstance(1).GetValueString(wxS("opf:role")));
    EXPECT_EQ(2u, info.m_author.GetInstance(1).FindProperty(wxS("opf:role"))->GetChoices().size());
    EXPECT_EQ(wxS("Plain Title"), info.GetTitle());
}

TEST(MetadataTest, DamagedStreamsAndHugeCounts)
{
    ebBasicInfo rich = RichMetadata();
    const std::string whole = ebTestWritten(rich);
    // Cuts the stream at nothing, inside the first records, at a third, at half and one byte
    // short. Even the last byte counts, so each of these must fail.
    for (size_t length : {size_t(0), size_t(5), whole.size() / 3, whole.size() / 2, whole.size() - 1})
    {
        ebBasicInfo info;
        EXPECT_FALSE(ebTestRead(info, whole.substr(0, length))) << length;
        // No instance is made for records that are not there.
        for (size_t e = 0; e < info.GetElementCount(); ++e)
            EXPECT_LE(info.GetElement(e).GetInstanceCount(), 2u) << length;
    }

    struct Case
    {
        const char* what;
        // How many title instances must be left after the failed read: 1 is the fresh one
        // untouched, 0 means the block was started but no full instance was read.
        size_t titleInstances;
        std::function<void(wxNamedVariantStream&)> write;
    };
    const Case cases[] = {
        {"custom elements", 1, [](wxNamedVariantStream& r) {
             // The largest signed 32-bit number. Making room for that many elements before reading
             // them would exhaust memory, so the count must not be trusted.
             r.WriteLong(2147483647L, wxS("custom-meta-data-count"));
             r.WriteEnd();
         }},
        {"instances", 0, [](wxNamedVariantStream& r) {
             r.WriteString(wxString(), wxS("book-title-element"));
             // The count is followed straight away by end records, so not a single instance may be
             // made.
             r.WriteLong(2147483647L, wxS("element-instance-count"));
             r.WriteEnd();
             r.WriteEnd();
         }},
        {"attributes", 0, [](wxNamedVariantStream& r) {
             r.WriteString(wxString(), wxS("book-title-element"));
             r.WriteLong(1, wxS("element-instance-count"));
             r.WriteEnd();
             // Claims 100000 attributes where one follows; the half-read instance is dropped and
             // the title ends up with none.
             r.WriteLong(100000L, wxS("instance-attribute-count"));
             r.WriteEnd();
             r.WriteString(wxS("only one"), wxS("Value"));
             r.WriteEnd();
         }},
        {"attributes cut by an end record", 0, [](wxNamedVariantStream& r) {
             r.WriteString(wxString(), wxS("book-title-element"));
             r.WriteLong(1, wxS("element-instance-count"));
             r.WriteEnd();
             // Promises two attributes, but an end record comes after the first.
             r.WriteLong(2, wxS("instance-attribute-count"));
             r.WriteEnd();
             r.WriteString(wxS("only one"), wxS("Value"));
             r.WriteEnd();
             // More records follow, so it is the early end record that must be noticed here and
             // not the end of the stream.
             r.WriteString(wxS("padding"), wxS("padding"));
             r.WriteEnd();
         }},
    };
    for (const Case& c : cases)
    {
        ebBasicInfo info;
        EXPECT_FALSE(ebTestRead(info, ebTestRecords(c.write))) << c.what;
        EXPECT_EQ(c.titleInstances, info.m_title.GetInstanceCount()) << c.what;
        // No custom element may be left behind by a failed read, whatever the count promised.
        EXPECT_EQ(18u, info.GetElementCount()) << c.what;
    }
}
} // namespace
