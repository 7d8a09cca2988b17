/*
 * Checks the text form in which a rich-text object describes itself: a URL beginning with
 * "object:" and followed by name='value' pairs. ParseURL fills an ordered property list from it
 * and MakeURL writes the list back; other tests put such URLs on pictures, where the URL and its
 * flag in the attributes are separate state. Kinds add default properties to a description, and a
 * registry finds kinds by name. A registry made current is visible to the whole process, so the
 * test that does this confines it to an inner scope, and the test that needs none asserts that
 * first.
 */
#include "richtext/objects/objecttemplates.h"
#include "richtext/objects/specialobject.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

// "name=value|name=value" in list order.
wxString SpecialTestPairs(const wxRichTextSpecialObject& obj)
{
    wxString pairs;
    const wbProperties& properties = obj.GetProperties();
    for (size_t i = 0; i < properties.GetCount(); ++i)
    {
        const wbProperty* property = properties.GetNthProperty(static_cast<int>(i));
        pairs << (i ? wxS("|") : wxS("")) << property->GetName() << wxS("=") << property->GetValueString();
    }
    return pairs;
}

// One row for the parser. The valid flag is expected both as the result of ParseURL and from
// IsValid, and the opposite is expected from IsNewObject.
struct UrlCase
{
    const wchar_t* url;
    bool valid;
    const wchar_t* type;
    const wchar_t* pairs;
    // Null in the invalid rows, which skips the writing check for them.
    const wchar_t* remade; // MakeURL after parsing
};

// Names are case-sensitive: "Type" is an ordinary property and leaves the type empty. A repeated
// name keeps its first place and takes the last value, so a=1, b=2, a=3 gives a=3, b=2. A
// backslash escapes an apostrophe or another backslash; before any other character, as in \q, it
// is kept as text and is doubled when written.
const UrlCase SpecialTestUrlCases[] = {
    {L"object:", true, L"", L"", L"object:"},
    {L"object:type='footnote';Citation='1'", true, L"footnote", L"type=footnote|Citation=1",
     L"object:type='footnote';Citation='1'"},
    {L"object:Citation='1';type='footnote'", true, L"footnote", L"Citation=1|type=footnote",
     L"object:Citation='1';type='footnote'"},
    // A missing closing apostrophe runs to the end.
    {L"object:a='x;y", true, L"", L"a=x;y", L"object:a='x;y'"},
    // An unquoted value is empty; its text is read as the next name and a ";" right after it is skipped.
    {L"object:a=b;c='d'", true, L"", L"a=|b=|c=d", L"object:a='';b='';c='d'"},
    {L"object: a = 'x'; b ='y'", true, L"", L"a=x|b=y", L"object:a='x';b='y'"},
    {L"object:a'x'", true, L"", L"a=x", L"object:a='x'"},
    {L"object:abc", true, L"", L"abc=", L"object:abc=''"},
    {L"object:a='1';b='2';a='3'", true, L"", L"a=3|b=2", L"object:a='3';b='2'"},
    {L"object:Type='footnote'", true, L"", L"Type=footnote", L"object:Type='footnote'"},
    {L"object:Gr\u00f6\u00dfe_2-b='1'", true, L"", L"Gr\u00f6\u00dfe_2-b=1", L"object:Gr\u00f6\u00dfe_2-b='1'"},
    {L"object:a='it\\'s \\\\ \\q'", true, L"", L"a=it's \\ \\q", L"object:a='it\\'s \\\\ \\\\q'"},
    // A backslash that ends the URL is kept.
    {L"object:a='x\\", true, L"", L"a=x\\", L"object:a='x\\\\'"},
    // Invalid: a ";" after spaces, a value starting with a full stop, a second "=": pairs before stay.
    {L"object:a='x' ;b='y'", false, L"", L"a=x", nullptr},
    {L"object:a=.x", false, L"", L"a=", nullptr},
    {L"object:type='hrule'='y'", false, L"hrule", L"type=hrule", nullptr},
    {L"Object:a='x'", false, L"", L"", nullptr},
    {L"http://example.com/a", false, L"", L"", nullptr},
};

class TestKind : public wxRichTextSpecialObjectTemplate
{
public:
    // The second argument is what HasOwnBuffer answers for any object, so a test can tell whether
    // the kind was really asked.
    TestKind(const wxString& name, bool ownBuffer = false) : m_ownBuffer(ownBuffer)
    {
        SetName(name);
        SetCaption(wxS("Test kind"));
        SetDescription(wxS("A kind for tests."));
        AddDefaultProperty(wxS("Colour"), wxS("red"), wxS("The colour."));
        AddDefaultProperty(wxS("Width"), wxS("10"), wxS("The width."));
    }
    // Copying the whole object keeps m_ownBuffer, which a clone built from the name alone would
    // lose.
    wxRichTextSpecialObjectTemplate* Clone() const override { return new TestKind(*this); }
    bool HasOwnBuffer(wxRichTextObject*) override { return m_ownBuffer; }

private:
    bool m_ownBuffer;
};

// The picture belongs to the paragraph, which deletes it. With an empty URL the attributes are
// left untouched, so the URL flag stays off, which is different from setting an empty URL.
wxRichTextImage* SpecialTestPictureWithURL(wxRichTextParagraph* para, const wxString& url)
{
    auto* picture = new wxRichTextImage(wxImage(4, 4), para);
    para->AppendChild(picture);
    if (!url.empty())
    {
        wxRichTextAttr attr;
        attr.SetURL(url);
        picture->SetAttributes(attr);
    }
    return picture;
}

} // namespace

TEST(SpecialObjectURL, ParsesAndWritesBackTheTableOfURLs)
{
    for (const UrlCase& c : SpecialTestUrlCases)
    {
        // Names the row in every failure message, since the same checks run for the whole table.
        SCOPED_TRACE(wxString(c.url).utf8_string());
        wxRichTextSpecialObject obj;
        EXPECT_EQ(c.valid, obj.ParseURL(c.url));
        EXPECT_EQ(c.valid, obj.IsValid());
        EXPECT_EQ(!c.valid, obj.IsNewObject());
        EXPECT_EQ(wxString(c.type), obj.GetType());
        // Checked for invalid URLs too: the pairs read before the error stay in the list, so a
        // caller cannot take an unsuccessful parse to mean an unchanged object.
        EXPECT_EQ(wxString(c.pairs), SpecialTestPairs(obj));
        if (c.remade)
        {
            EXPECT_EQ(wxString(c.remade), obj.MakeURL());
            // What the system writes reads back to the same pairs.
            wxRichTextSpecialObject again(obj.MakeURL());
            EXPECT_EQ(SpecialTestPairs(obj), SpecialTestPairs(again));
        }
    }
}

TEST(SpecialObjectURL, ValuesWithBackslashesAndApostrophesSurviveWriteAndRead)
{
    // Each value is awkward in its own way. One that ends in a backslash would escape the closing
    // apostrophe if it were written as it is; doubled, a single backslash becomes '\\' and reads
    // back as one.
    const wxString values[] = {wxS("C:\\Notes\\it's"), wxS("ends in a backslash\\"), wxS("''\\\\'"), wxS("\\"),
                               wxS("'"), wxString()};
    wxRichTextSpecialObject written;
    for (size_t i = 0; i < WXSIZEOF(values); ++i)
        written.SetPropertyString(wxString::Format(wxS("v%zu"), i), values[i]);
    // Sets the type without adding a property, so MakeURL puts it after v0 to v5. Once read back
    // it is an ordinary entry at the end of the list, and the second writing gives the same URL.
    written.SetType(wxS("test"));
    const wxString url = written.MakeURL();

    wxRichTextSpecialObject read(url);
    ASSERT_TRUE(read.IsValid());
    for (size_t i = 0; i < WXSIZEOF(values); ++i)
        EXPECT_EQ(values[i], read.GetPropertyString(wxString::Format(wxS("v%zu"), i))) << i;
    EXPECT_EQ(wxS("test"), read.GetType());
    EXPECT_EQ(url, read.MakeURL());
}

TEST(SpecialObjectURL, ParsingKeepsPropertiesTheURLDoesNotName)
{
    wxRichTextSpecialObject obj;
    obj.SetPropertyString(wxS("x"), wxS("1"));
    obj.SetPropertyString(wxS("y"), wxS("2"));
    // Parsing merges into the existing list: y is replaced where it stands, z is appended and x is
    // left alone.
    ASSERT_TRUE(obj.ParseURL(wxS("object:y='3';z='4'")));
    EXPECT_EQ(wxS("x=1|y=3|z=4"), SpecialTestPairs(obj));
}

TEST(SpecialObjectURL, EmptyURLChangesNothing)
{
    wxRichTextSpecialObject obj;
    // Cleared beforehand, because a description starts out valid and the check would otherwise not
    // show that parsing an empty URL leaves the flag alone.
    obj.SetValid(false);
    EXPECT_FALSE(obj.ParseURL());
    EXPECT_FALSE(obj.IsValid());
    EXPECT_TRUE(obj.IsNewObject());

    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    wxRichTextSpecialObject fromEmpty{wxString()};
    EXPECT_TRUE(fromEmpty.GetType().empty());
    EXPECT_EQ(0u, fromEmpty.GetProperties().GetCount());
    EXPECT_EQ(wxString(), fromEmpty.GetPropertyString(wxS("missing")));
}

TEST(SpecialObjectURL, TypeIsAppendedLastOnlyWhenNoPropertyHasIt)
{
    wxRichTextSpecialObject obj;
    obj.SetType(wxS("hrule"));
    obj.SetPropertyString(wxS("Width"), wxS("50%"));
    // Writing is not free of side effects: it adds the type to the property list, and from then on
    // the entry in the list is the one that gets written.
    EXPECT_EQ(wxS("object:Width='50%';type='hrule'"), obj.MakeURL());
    // Now the list holds "type": the field no longer decides.
    obj.SetType(wxS("other"));
    EXPECT_EQ(wxS("object:Width='50%';type='hrule'"), obj.MakeURL());
}

TEST(SpecialObjectURL, NumbersAreDecimalTexts)
{
    // Reading takes the number at the start of the text, so "42px" gives 42. Text without leading
    // digits, an empty value and a missing property all give 0, so 0 does not tell whether the
    // property exists.
    wxRichTextSpecialObject obj(wxS("object:a='42px';b='';c='x1';d='-7'"));
    EXPECT_EQ(42, obj.GetPropertyLong(wxS("a")));
    EXPECT_EQ(0, obj.GetPropertyLong(wxS("b")));
    EXPECT_EQ(0, obj.GetPropertyLong(wxS("c")));
    EXPECT_EQ(-7, obj.GetPropertyLong(wxS("d")));
    EXPECT_EQ(0, obj.GetPropertyLong(wxS("missing")));
    // Setting a number stores its decimal text: "a" is replaced in place and "e" is appended at
    // the end.
    obj.SetPropertyLong(wxS("a"), 12);
    obj.SetPropertyLong(wxS("e"), -3);
    EXPECT_EQ(wxS("object:a='12';b='';c='x1';d='-7';e='-3'"), obj.MakeURL());
}

TEST(SpecialObjectOnObjects, TypeTestsLookOnlyAtNonTextObjectsWithObjectURLs)
{
    wxRichTextParagraphLayoutBox box;
    auto* para = new wxRichTextParagraph(&box);
    box.AppendChild(para);
    auto* run = new wxRichTextPlainText(wxS("text"), para);
    para->AppendChild(run);
    wxRichTextAttr runAttr;
    runAttr.SetURL(wxS("object:type='bookmark'"));
    // A text run can carry the same URL as an object, for example to mark a stretch of text, and
    // still must not be taken for one.
    run->SetAttributes(runAttr);
    wxRichTextImage* note = SpecialTestPictureWithURL(para, wxS("object:Citation='1';type='footnote'"));
    wxRichTextImage* link = SpecialTestPictureWithURL(para, wxS("http://example.com"));
    wxRichTextImage* plain = SpecialTestPictureWithURL(para, wxString());

    EXPECT_FALSE(IsSpecialObjectOfType(run, wxString()));
    EXPECT_FALSE(IsSpecialObjectOfType(run, wxS("bookmark")));
    // Without a type the test accepts an object of any type; with one the comparison is
    // case-sensitive.
    EXPECT_TRUE(IsSpecialObjectOfType(note));
    EXPECT_TRUE(IsSpecialObjectOfType(note, wxS("footnote")));
    EXPECT_FALSE(IsSpecialObjectOfType(note, wxS("Footnote")));
    EXPECT_FALSE(IsSpecialObjectOfType(link));
    EXPECT_FALSE(IsSpecialObjectOfType(plain));
    EXPECT_FALSE(IsSpecialObjectOfType(nullptr));

    // The attribute tests need the URL flag as well as the prefix.
    EXPECT_TRUE(IsSpecialObjectAttr(runAttr));
    // The cast selects the overload for the base attribute class, which must agree with the one
    // for rich-text attributes.
    EXPECT_TRUE(IsSpecialObjectAttr(static_cast<const wxTextAttr&>(runAttr)));
    // Takes away the flag but not the URL text, so the prefix alone is shown not to be enough.
    runAttr.RemoveFlag(wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG);
    EXPECT_FALSE(IsSpecialObjectAttr(runAttr));
    note->GetAttributes().RemoveFlag(wxRICHTEXT_SPECIAL_OBJECT_URL_FLAG);
    EXPECT_FALSE(IsSpecialObjectOfType(note));

    // The description reads the URL whether or not the flag is set.
    wxRichTextSpecialObject described(note, wxS("ignored"));
    EXPECT_EQ(wxS("footnote"), described.GetType());
    EXPECT_EQ(wxS("1"), described.GetPropertyString(wxS("Citation")));
}

TEST(SpecialObjectOnObjects, WritingSetsTheURLAndItsFlag)
{
    wxRichTextParagraph para;
    wxRichTextImage* picture = SpecialTestPictureWithURL(&para, wxString());
    wxRichTextSpecialObject obj;
    obj.SetType(wxS("bookmark"));
    obj.SetPropertyString(wxS("Name"), wxS("start"));
    // The link is stored as a property named URL inside the description, and the type follows it
    // because it was set only as a field.
    EXPECT_TRUE(obj.WriteToObjectWithLink(picture, wxS("chapter2.html")));
    EXPECT_EQ(wxS("object:Name='start';URL='chapter2.html';type='bookmark'"), picture->GetAttributes().GetURL());
    EXPECT_TRUE(picture->GetAttributes().HasURL());
}

TEST(SpecialObjectOnObjects, EffectiveURLs)
{
    wxRichTextParagraph para;
    wxRichTextImage* none = SpecialTestPictureWithURL(&para, wxString());
    wxRichTextImage* plain = SpecialTestPictureWithURL(&para, wxS("http://a.example"));
    wxRichTextImage* object = SpecialTestPictureWithURL(&para, wxS("object:Width='1';URL='x.html';type='hrule'"));
    wxRichTextImage* objectNoLink = SpecialTestPictureWithURL(&para, wxS("object:type='hrule'"));

    // For an object URL the effective URL is the link inside the description, not the description
    // itself; it is empty when there is none. Any other URL is its own effective URL.
    EXPECT_EQ(wxString(), GetEffectiveURL(none));
    EXPECT_EQ(wxS("http://a.example"), GetEffectiveURL(plain));
    EXPECT_EQ(wxS("x.html"), GetEffectiveURL(object));
    EXPECT_EQ(wxString(), GetEffectiveURL(objectNoLink));
    EXPECT_EQ(wxS("plain"), GetEffectiveURLFromString(wxS("plain")));

    EXPECT_EQ(wxS("y.html"), SetEffectiveURLInString(wxS("http://a.example"), wxS("y.html")));
    // An existing URL property is changed in place, so the order of the pairs stays.
    EXPECT_EQ(wxS("object:Width='1';URL='y.html';type='hrule'"),
              SetEffectiveURLInString(wxS("object:Width='1';URL='x.html';type='hrule'"), wxS("y.html")));
    // Here the link comes after the type, because the type is already in the parsed list and a new
    // property goes to the end.
    EXPECT_EQ(wxS("object:type='hrule';URL='y.html'"), SetSpecialObjectURLProperty(wxS("object:type='hrule'"), wxS("y.html")));

    EXPECT_TRUE(SetEffectiveURL(none, wxS("z.html")));
    EXPECT_EQ(wxS("z.html"), none->GetAttributes().GetURL());
    EXPECT_TRUE(none->GetAttributes().HasURL());
    // The description survives and gains the link. Replacing the whole URL, as for the picture
    // without a description above, would turn the object into a plain picture.
    EXPECT_TRUE(SetEffectiveURL(objectNoLink, wxS("z.html")));
    EXPECT_EQ(wxS("object:type='hrule';URL='z.html'"), objectNoLink->GetAttributes().GetURL());

    // Keeping the link leaves the target alone; otherwise, or without a target, the URL goes.
    EXPECT_TRUE(ReplaceObjectURLByLink(object, true));
    EXPECT_EQ(wxS("x.html"), object->GetAttributes().GetURL());
    EXPECT_TRUE(object->GetAttributes().HasURL());
    EXPECT_TRUE(ReplaceObjectURLByLink(plain, false));
    EXPECT_EQ(wxString(), plain->GetAttributes().GetURL());
    EXPECT_FALSE(plain->GetAttributes().HasURL());
    wxRichTextImage* bare = SpecialTestPictureWithURL(&para, wxS("object:type='bookmark'"));
    EXPECT_TRUE(ReplaceObjectURLByLink(bare, true));
    EXPECT_FALSE(bare->GetAttributes().HasURL());
}

TEST(SpecialObjectArray, OwnsDeepCopies)
{
    wxRichTextSpecialObjectArray array;
    // The array takes over the pointer and deletes the description itself.
    array.Add(new wxRichTextSpecialObject(wxS("object:type='a'")));
    const wxRichTextSpecialObject b(wxS("object:type='b'"));
    // Two separate copies go in front of the first entry, giving b, b, a. The local description
    // stays the caller's.
    array.Insert(b, 0, 2);
    ASSERT_EQ(3u, array.GetCount());
    EXPECT_EQ(wxS("b"), array[0]->GetType());
    EXPECT_NE(array[0], array[1]);
    EXPECT_EQ(wxS("a"), array[2]->GetType());

    // The entries are copied too, not just the pointers, so changing the copy or removing from the
    // original leaves the other one alone.
    wxRichTextSpecialObjectArray copy(array);
    copy[2]->SetType(wxS("changed"));
    EXPECT_EQ(wxS("a"), array[2]->GetType());
    array.RemoveAt(0, 2);
    ASSERT_EQ(1u, array.GetCount());
    EXPECT_EQ(wxS("a"), array[0]->GetType());
    EXPECT_EQ(3u, copy.GetCount());
}

TEST(SpecialObjectKinds, JoiningAKindKeepsOwnValuesAndAddsTheDefaults)
{
    TestKind kind(wxS("box"));
    wxRichTextSpecialObject obj(wxS("object:Width='99';Extra='e'"));
    // Parsing a valid URL has cleared the flag. It is set again to show that joining a kind does
    // not touch it.
    obj.SetNewObject(true);
    EXPECT_TRUE(obj.ApplyTemplate(&kind));
    // Width keeps its value 99 and its place, and only the missing Colour is appended. The kind
    // still adds what the URL cannot carry, such as the help text checked next.
    EXPECT_EQ(wxS("Width=99|Extra=e|Colour=red"), SpecialTestPairs(obj));
    EXPECT_EQ(wxS("The width."), obj.GetProperties().FindProperty(wxS("Width"))->GetHelp());
    EXPECT_EQ(wxS("box"), obj.GetType());
    EXPECT_EQ(wxS("Test kind"), obj.GetCaption());
    EXPECT_EQ(&kind, obj.GetTemplate());
    EXPECT_TRUE(obj.IsNewObject());

    // A description made from the kind writes its defaults first and the type last.
    wxRichTextSpecialObject fresh(&kind);
    EXPECT_EQ(wxS("object:Colour='red';Width='10';type='box'"), fresh.MakeURL());
}

TEST(SpecialObjectKinds, RegistryLookupsByIndexAndByList)
{
    wxRichTextSpecialObjectTemplates registry;
    auto* first = new TestKind(wxS("dup"));
    auto* second = new TestKind(wxS("dup"));
    registry.AddTemplate(first);
    registry.AddTemplate(second);
    // Without an index the list is searched from the front and the first of two equal names wins.
    EXPECT_EQ(first, registry.FindTemplate(wxS("dup")));
    EXPECT_EQ(nullptr, registry.FindTemplate(wxS("DUP")));

    registry.RebuildIndex();
    // In the index the later entry replaces the earlier one, so the same lookup now gives the
    // second kind.
    EXPECT_EQ(second, registry.FindTemplate(wxS("dup")));
    auto* late = new TestKind(wxS("late"));
    // Once there is an index, lookups rely on it alone. A kind added afterwards cannot be found
    // until RebuildIndex is called again.
    registry.AddTemplate(late);
    EXPECT_EQ(nullptr, registry.FindTemplate(wxS("late")));
    registry.RebuildIndex();
    EXPECT_EQ(late, registry.FindTemplate(wxS("late")));

    wxRichTextSpecialObjectTemplates copy;
    copy.Copy(registry);
    ASSERT_EQ(3u, copy.GetCount());
    // The copy holds kinds of its own, so pointers from one registry must not be compared with
    // those of the other.
    EXPECT_NE(late, copy.GetTemplate(2));
    EXPECT_EQ(wxS("late"), copy.GetTemplate(2)->GetName());
}

TEST(SpecialObjectKinds, WithoutARegistryDescriptionsKeepOnlyTheirURL)
{
    // A precondition of the checks below: a registry left current by another test would change
    // their results.
    ASSERT_EQ(nullptr, wxRichTextSpecialObjectTemplates::GetCurrent());
    wxRichTextParagraph para;
    wxRichTextImage* picture = SpecialTestPictureWithURL(&para, wxS("object:Alt='A';type='image-properties'"));

    // The URL is still parsed, so its pairs are in the list, but with no registry to look the kind
    // up the description is invalid and its type stays empty.
    wxRichTextSpecialObject obj(wxRichTextSpecialObjectTemplates::GetCurrent(), picture);
    EXPECT_FALSE(obj.IsValid());
    EXPECT_TRUE(obj.GetType().empty());
    EXPECT_EQ(wxS("Alt=A|type=image-properties"), SpecialTestPairs(obj));
    EXPECT_FALSE(SpecialObjectHasOwnBuffer(picture));
    EXPECT_FALSE(HasEmbeddedText(picture));

    // With a type given directly the name is kept, although the description is just as invalid.
    wxRichTextSpecialObject unknown(wxS("box"), nullptr);
    EXPECT_FALSE(unknown.IsValid());
    EXPECT_EQ(wxS("box"), unknown.GetType());

    wxRichTextSpecialObject nothing;
    // Returns false without marking the description invalid, so the result must be checked and not
    // IsValid.
    EXPECT_FALSE(nothing.InitFromRegistry(nullptr, wxString()));
    EXPECT_TRUE(nothing.IsValid());
}

TEST(SpecialObjectKinds, TheFirstCurrentRegistryStaysUntilDestroyed)
{
    wxRichTextParagraph para;
    wxRichTextImage* note = SpecialTestPictureWithURL(&para, wxS("object:Width='3';type='note'"));
    {
        wxRichTextSpecialObjectTemplates registry;
        registry.AddTemplate(new TestKind(wxS("note"), true));
        registry.MakeCurrent();
        wxRichTextSpecialObjectTemplates second;
        // Has no effect while another registry is current. The second one is destroyed first,
        // which does not concern the current one.
        second.MakeCurrent();
        EXPECT_EQ(&registry, wxGetRichTextSpecialObjectTemplates());

        EXPECT_TRUE(SpecialObjectHasOwnBuffer(note));
        wxRichTextSpecialObject obj(wxRichTextSpecialObjectTemplates::GetCurrent(), note);
        EXPECT_TRUE(obj.IsValid());
        EXPECT_EQ(wxS("note"), obj.GetType());
        // The defaults are appended after what the URL held. Colour therefore follows the type
        // here, unlike in a description made from the kind.
        EXPECT_EQ(wxS("Width=3|type=note|Colour=red"), SpecialTestPairs(obj));

        {
            // Such an object writes a setting into the kind of the current registry when it is
            // made. The last argument decides whether the setting is taken out again at the end of
            // the scope: Mode stays and Count goes. A kind that does not exist is passed over
            // quietly.
            wxRichTextSpecialObjectSetting kept(wxS("note"), wxS("Mode"), wxS("on"), false);
            wxRichTextSpecialObjectSetting removed(wxS("note"), wxS("Count"), 4L, true);
            wxRichTextSpecialObjectSetting elsewhere(wxS("absent"), wxS("Mode"), wxS("x"), true);
            // Numbers are stored as text, so 4L is read back as "4".
            EXPECT_EQ(wxS("4"), registry.FindTemplate(wxS("note"))->GetSettings().GetPropertyString(wxS("Count")));
        }
        const wbProperties& settings = registry.FindTemplate(wxS("note"))->GetSettings();
        EXPECT_EQ(wxS("on"), settings.GetPropertyString(wxS("Mode")));
        EXPECT_EQ(nullptr, settings.FindProperty(wxS("Count")));
    }
    // The destructor withdraws the current registry, so no dangling pointer is left for later
    // tests.
    EXPECT_EQ(nullptr, wxRichTextSpecialObjectTemplates::GetCurrent());
    EXPECT_FALSE(SpecialObjectHasOwnBuffer(note));
}

TEST(SpecialObjectKinds, KindDefaults)
{
    // The base class can be used directly, and these are the answers a derived kind gets when it
    // overrides nothing.
    wxRichTextSpecialObjectTemplate kind;
    EXPECT_EQ(0, kind.GetOption());
    EXPECT_EQ(wxColour(0xD9, 0xDA, 0xFF), kind.GetAttributes().GetBackgroundColour());
    EXPECT_TRUE(kind.GetAttributes().HasBackgroundColour());
    wxRichTextSpecialObject obj;
    EXPECT_EQ(wxString(), kind.GetODTStart(obj, nullptr, 0, nullptr, nullptr));
    EXPECT_FALSE(kind.HasOwnBuffer(nullptr));
    // No icon: no object to make.
    EXPECT_EQ(nullptr, kind.CreateObject(obj, wxRichTextAttr()));

    kind.SetIcon(wxBitmap(wxImage(8, 8)));
    obj.SetType(wxS("mark"));
    wxRichTextObject* made = kind.CreateObject(obj, wxRichTextAttr());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(wxS("object:type='mark'"), made->GetAttributes().GetURL());
    // The new object has no parent that would delete it, so the caller must.
    delete made;
}
