// The property set of rich-text objects, paper-size lookups and the editor customisation module.
#include "richtext/editorcustomisation.h"
#include "richtext/papersizes.h"
#include "richtext/propertyset.h"

#include "values/richtextdocsettings.h"

#include <wx/cmndata.h>
#include <wx/paper.h>
#include <wx/richtext/richtextbuffer.h>

#include <gtest/gtest.h>

namespace {

// One property set runs through the whole test, so later counts build on what earlier steps left
// in it.
TEST(RichTextProperties, MissingNamesAndTypedValues)
{
    wxRichTextProperties props;
    EXPECT_EQ(props.GetPropertyString("missing"), "");
    // The class's own number getters assert on a missing name; the free functions answer 0.
    EXPECT_EQ(wxRichTextPropertyString(props, "missing"), "");
    EXPECT_EQ(wxRichTextPropertyLong(props, "missing"), 0);
    EXPECT_FALSE(wxRichTextPropertyBool(props, "missing"));
    EXPECT_EQ(wxRichTextPropertyDouble(props, "missing"), 0.0);
    EXPECT_FALSE(props.HasProperty("missing"));
    EXPECT_EQ(props.Find("missing"), -1);
    EXPECT_TRUE(props.GetProperty("missing").IsNull());

    props.SetProperty("size", 12L);
    // Setting a name again replaces both value and type: the long 12 becomes the double 1.5 and
    // the count stays at 1.
    props.SetProperty("size", 1.5);
    ASSERT_EQ(props.GetCount(), 1u);
    EXPECT_EQ(props.GetProperty("size").GetType(), "double");
    EXPECT_DOUBLE_EQ(props.GetPropertyDouble("size"), 1.5);
    EXPECT_DOUBLE_EQ(wxRichTextPropertyDouble(props, "size"), 1.5);

    props.SetProperty("flag", true);
    props.SetProperty("text", wxString("words"));
    EXPECT_TRUE(props.GetPropertyBool("flag"));
    EXPECT_EQ(props.GetPropertyString("text"), "words");
    EXPECT_TRUE(props.Remove("flag"));
    // Remove reports whether the name was there, so the second call for the same name answers
    // false.
    EXPECT_FALSE(props.Remove("flag"));

    // A property created without a value starts as a string. The count is taken after this call,
    // so the second call must hand back the same variant and add nothing.
    wxVariant* created = props.FindOrCreateProperty("new");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetType(), "string");
    const size_t count = props.GetCount();
    EXPECT_EQ(props.FindOrCreateProperty("new"), created);
    EXPECT_EQ(props.GetCount(), count);
    // The lookup by name works only for a class registered with the wxWidgets run-time class
    // information, which is what the line proves.
    EXPECT_EQ(wxClassInfo::FindClass("wxRichTextProperties")->GetClassName(), wxString("wxRichTextProperties"));
}

TEST(RichTextProperties, MergeRemoveAndEquality)
{
    wxRichTextProperties mine, other;
    mine.SetProperty("b", wxString("mine"));
    mine.SetProperty("c", 3L);
    other.SetProperty("a", 1L);
    other.SetProperty("b", wxString("theirs"));

    // The merge target starts as a copy of mine, in the order b, c. The shared name b keeps its
    // place but takes the value from other, and the new name a goes to the end, giving b, c, a.
    wxRichTextProperties merged(mine);
    merged.MergeProperties(other);
    wxArrayString names = merged.GetPropertyNames();
    ASSERT_EQ(names.GetCount(), 3u);
    EXPECT_EQ(names[0], "b");
    EXPECT_EQ(names[1], "c");
    EXPECT_EQ(names[2], "a");
    EXPECT_EQ(merged.GetPropertyString("b"), "theirs");

    wxRichTextProperties reordered;
    reordered.SetProperty("a", 1L);
    reordered.SetProperty("c", 3L);
    reordered.SetProperty("b", wxString("theirs"));
    // Equality ignores order: b, c, a equals a, c, b as long as names and values agree.
    EXPECT_TRUE(merged == reordered);
    // The extra d is tested from both sides, because a comparison that walked only the left
    // operand's names would miss it when merged stands on the left.
    reordered.SetProperty("d", 4L);
    EXPECT_FALSE(merged == reordered);
    EXPECT_FALSE(reordered == merged);

    // Taking out the names a and b that other holds leaves only c, the one name it lacks.
    merged.RemoveProperties(other);
    names = merged.GetPropertyNames();
    ASSERT_EQ(names.GetCount(), 1u);
    EXPECT_EQ(names[0], "c");
}

TEST(DocumentSettings, DefaultsAndPaperLookups)
{
    wxRichTextDocumentSettings settings;
    EXPECT_EQ(settings.m_headerText, "");
    EXPECT_EQ(settings.m_footerText, "");
    EXPECT_EQ(settings.m_language, "en-GB");
    EXPECT_EQ(settings.m_paper, 3);

    ASSERT_NE(FindPaperType(wxPAPER_A4), nullptr);
    EXPECT_EQ(FindPaperType(wxPAPER_A4)->GetId(), wxPAPER_A4);
    // With false as second argument the lookup answers null even for a known id. The same switch
    // makes the name conversion below answer 0 and the size lookup answer null.
    EXPECT_EQ(FindPaperType(wxPAPER_A4, false), nullptr);
    EXPECT_EQ(FindPaperType(100000), nullptr);

    const wxString a4Name = FindPaperType(wxPAPER_A4)->GetName();
    EXPECT_EQ(ConvertPaperNameToId(a4Name), wxPAPER_A4);
    EXPECT_EQ(ConvertPaperNameToId(a4Name, false), 0);
    // An unknown name gives 0, the same answer as a switched-off lookup, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(ConvertPaperNameToId("No such paper"), 0);

    // Sizes are in tenths of a millimetre, so A4 at 210 by 297 mm is 2100 by 2970.
    wxPrintPaperType* exact = FindPaperTypeBySize(2100, 2970);
    ASSERT_NE(exact, nullptr);
    // Nine units too much on both sides still match, while a difference of ten on one side does
    // not: 2110 is ten over in width and 2960 ten under in height.
    EXPECT_EQ(FindPaperTypeBySize(2109, 2979), exact);
    EXPECT_NE(FindPaperTypeBySize(2110, 2970), exact);
    EXPECT_NE(FindPaperTypeBySize(2100, 2960), exact);
    EXPECT_EQ(FindPaperTypeBySize(2100, 2970, false), nullptr);
}

TEST(DocumentSettings, PaperNamesWithoutEnvelopes)
{
    wxArrayString names;
    wxArrayInt ids;
    // With false nothing is filled in, so the next call still starts from empty arrays.
    GetPaperNames(names, ids, false);
    EXPECT_TRUE(names.IsEmpty());
    GetPaperNames(names, ids);
    // The two arrays run in parallel: the id at position i belongs to the name at position i.
    ASSERT_EQ(names.GetCount(), ids.GetCount());
    ASSERT_GT(names.GetCount(), 10u);
    const size_t all = names.GetCount();
    GetPaperNames(names, ids);
    EXPECT_EQ(names.GetCount(), all); // names already present are not added again

    wxArrayString own;
    wxArrayInt ownIds;
    // The second, third and fourth names contain one of the two words, in differing letter case
    // and at differing places, so the filter must ignore case and search the whole name.
    const char* const sample[] = {"A4 sheet", "Envelope #10", "Small POSTCARD", "DL eNvElOpE", "Letter"};
    for (int i = 0; i < 5; ++i)
    {
        own.Add(sample[i]);
        ownIds.Add(i + 1);
    }
    // The ids were i + 1, so the survivors must carry 1 and 5. Any other pair would mean that an
    // id was not removed together with its name.
    RemoveEnvelopesAndPostcards(own, ownIds);
    ASSERT_EQ(own.GetCount(), 2u);
    ASSERT_EQ(ownIds.GetCount(), 2u);
    EXPECT_EQ(own[0], "A4 sheet");
    EXPECT_EQ(ownIds[0], 1);
    EXPECT_EQ(own[1], "Letter");
    EXPECT_EQ(ownIds[1], 5);

    RemoveEnvelopesAndPostcards(names, ids);
    ASSERT_EQ(names.GetCount(), ids.GetCount());
    for (size_t i = 0; i < names.GetCount(); ++i)
    {
        EXPECT_FALSE(names[i].Lower().Contains("envelope")) << names[i];
        // Looking up each remaining id must give the name beside it; had the arrays slipped by one
        // place during the removal, the names would no longer agree.
        EXPECT_EQ(FindPaperType(ids[i])->GetName(), names[i]);
    }
}

// Answers a fixed set of names with one variant type each, so that the base class's typed getters
// can be tried against matching and wrong types. It also counts the queries and can report its own
// destruction.
class TableCustomFunctionality : public wxRichTextEditorCustomFunctionality
{
public:
    explicit TableCustomFunctionality(bool* deleted = nullptr) : m_deleted(deleted) {}
    // Writes through the caller's pointer, so the bool must outlive this object.
    ~TableCustomFunctionality() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    wxVariant GetProperty(const wxString& name) override
    {
        // Counted before the name is looked at, so queries for unknown names count as well.
        ++calls;
        if (name == "digits")
            return wxVariant(wxString("42"));
        if (name == "count")
            return wxVariant(42L);
        if (name == "on")
            return wxVariant(true);
        if (name == "scale")
            return wxVariant(1.25);
        // An unknown name yields a null variant rather than an empty string or a zero.
        return wxVariant();
    }
    int calls = 0;

private:
    // Not owned; null when the test does not want to hear about the destruction.
    bool* m_deleted;
};

TEST(EditorCustomisation, ModuleAndTypedGetters)
{
    wxClassInfo* info = wxClassInfo::FindClass("wxRichTextEditorCustomFunctionalityModule");
    // A null result would mean that the module class is not registered, and the next line would
    // dereference it, hence the assertion.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxModule)));

    TableCustomFunctionality table;
    // The typed getters do not convert. The string 42 is 0 as a long, and the long 42 is an empty
    // string, false and 0.0 for the getters of the other types.
    EXPECT_EQ(table.GetPropertyLong("digits"), 0);
    EXPECT_EQ(table.GetPropertyString("digits"), "42");
    EXPECT_EQ(table.GetPropertyLong("count"), 42);
    EXPECT_EQ(table.GetPropertyString("count"), "");
    EXPECT_TRUE(table.GetPropertyBool("on"));
    EXPECT_FALSE(table.GetPropertyBool("count"));
    EXPECT_DOUBLE_EQ(table.GetPropertyDouble("scale"), 1.25);
    EXPECT_DOUBLE_EQ(table.GetPropertyDouble("count"), 0.0);
    // Eight getter calls above make eight queries: each asks GetProperty exactly once and nothing
    // is remembered between calls.
    EXPECT_EQ(table.calls, 8);

    // CreateObject returns a plain wxObject pointer; the downcast is valid because the class was
    // checked above to derive from wxModule. The unique pointer deletes the module at the end of
    // the test.
    std::unique_ptr<wxModule> module(static_cast<wxModule*>(info->CreateObject()));
    EXPECT_TRUE(module->Init());
    EXPECT_EQ(wxRichTextEditorCustomFunctionalityModule::GetCustomFunctionality(), nullptr);
    module->Exit(); // nothing installed: nothing to do

    bool deleted = false;
    // The installed object belongs to the module from here on, so the test must not delete it.
    wxRichTextEditorCustomFunctionalityModule::SetCustomFunctionality(new TableCustomFunctionality(&deleted));
    ASSERT_NE(wxRichTextEditorCustomFunctionalityModule::GetCustomFunctionality(), nullptr);
    EXPECT_EQ(wxRichTextEditorCustomFunctionalityModule::GetCustomFunctionality()->GetPropertyLong("count"), 42);
    // Exit deletes the installed object, which sets the flag through its destructor, and clears
    // the pointer so that the getter answers null again instead of pointing at freed memory.
    module->Exit();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(wxRichTextEditorCustomFunctionalityModule::GetCustomFunctionality(), nullptr);
}

} // namespace
