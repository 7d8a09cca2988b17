/*
 * The tests fill a registry of element templates and query it for choices, default attributes and
 * aliases. An element template holds named attribute sets, and each set holds attribute templates
 * with a default, an alias and parallel lists of values and labels. Lookups go from the element
 * name to its template and from there through the sets in order, so the order of adding decides
 * which entry wins. The shared fixture contains duplicate names on purpose to pin down these
 * rules.
 */
#include "ebook/model/elementtemplates.h"
#include "ebook/model/properties.h"

#include <gtest/gtest.h>

namespace
{
// Adds the value and label pairs in the order given, which the expected lists rely on.
ebAttributeTemplate TemplateWithChoices(const char* name, std::initializer_list<std::pair<const char*, const char*>> choices)
{
    ebAttributeTemplate attribute(name);
    for (const auto& [value, label] : choices)
        attribute.AddChoice(value, label);
    return attribute;
}

// "dc:creator" with two sets: "Person" (opf:role aut/ill, then a second opf:role that must be ignored,
// opf:file-as with a default) and "Group" (opf:role ill/edt, id without choices, alias "role").
ebElementTemplates CreatorTemplates()
{
    ebAttributeSet person(wxS("Person"));
    person.GetAttributes().Add(TemplateWithChoices("opf:role", {{"aut", "Author"}, {"ill", "Illustrator"}}));
    person.GetAttributes().Add(TemplateWithChoices("opf:role", {{"zzz", "Ignored"}}));
    person.GetAttributes().Add(ebAttributeTemplate(wxS("opf:file-as"), wxS("Surname, Name")));
    person.GetAttributes().Add(ebAttributeTemplate(wxS("id")));
    ebAttributeSet group(wxS("Group"));
    ebAttributeTemplate role = TemplateWithChoices("opf:role", {{"ill", "Drawings"}, {"edt", "Editor"}});
    role.SetAlias(wxS("role"));
    group.GetAttributes().Add(ebAttributeTemplate(wxS("id")));
    group.GetAttributes().Add(role);
    // This "id" has a choice but comes after one without any in the same set, so it must not
    // count: only the first template of a name in a set is used.
    group.GetAttributes().Add(TemplateWithChoices("id", {{"c1", ""}}));

    ebElementTemplate creator(wxS("dc:creator"));
    creator.GetAttributeSets().Add(person);
    creator.GetAttributeSets().Add(group);
    creator.SetDefaultAttributeSet(wxS("Person"));
    ebElementTemplates templates;
    // The title goes in first, so the creator template has index 1, which the tests use directly.
    templates.GetTemplates().Add(ebElementTemplate(wxS("dc:title")));
    templates.GetTemplates().Add(creator);
    return templates;
}

TEST(ElementTemplatesTest, ChoicesAcrossSets)
{
    const ebElementTemplates templates = CreatorTemplates();
    EXPECT_EQ(1, templates.FindTemplate(wxS("dc:creator")));
    // Element names are matched with case.
    EXPECT_EQ(-1, templates.FindTemplate(wxS("DC:creator")));
    const ebElementTemplate& creator = templates.GetTemplates()[1];

    struct Case
    {
        const char* attribute;
        bool hasChoices;
        const char* values;
        const char* labels;
    };
    // For opf:role the first set gives aut and ill and the second gives ill and edt. The repeated
    // ill is dropped together with its label "Drawings", so the first label "Illustrator" stays
    // and only edt is added.
    const Case cases[] = {
        {"opf:role", true, "pre,aut,ill,edt", "Pre,Author,Illustrator,Editor"},
        // The first set's "id" has no choices, the second set's first "id" neither: its later one is ignored.
        {"id", false, "pre", "Pre"},
        {"opf:file-as", false, "pre", "Pre"},
        {"missing", false, "pre", "Pre"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.hasChoices, creator.HasChoices(c.attribute)) << c.attribute;
        // The lists start with one entry to show that GetChoices appends and does not clear them.
        wxArrayString values(1, wxS("pre")), labels(1, wxS("Pre"));
        creator.GetChoices(c.attribute, values, labels);
        EXPECT_EQ(wxString(c.values), wxJoin(values, ',')) << c.attribute;
        EXPECT_EQ(wxString(c.labels), wxJoin(labels, ',')) << c.attribute;
    }

    // A later set's choices count when the first set's template has none.
    ebElementTemplate laterOnly(creator);
    // Emptying the first opf:role of "Person" does not bring its second one into play, so the
    // choices can only come from "Group". The change is made on a copy, as creator is still used
    // below.
    laterOnly.GetAttributeSets()[0].GetAttributes()[0].SetChoices(wxArrayString(), wxArrayString());
    EXPECT_TRUE(laterOnly.HasChoices(wxS("opf:role")));

    wxArrayString names;
    creator.GetAttributeSetNames(names);
    EXPECT_EQ(wxS("Person,Group"), wxJoin(names, ','));
    EXPECT_EQ(1, creator.FindAttributeSet(wxS("Group")));
    EXPECT_EQ(-1, creator.FindAttributeSet(wxS("group")));
}

TEST(ElementTemplatesTest, DefaultAttributesAndAliases)
{
    ebElementTemplates templates = CreatorTemplates();
    EpProperties instance;
    instance.SetProperty(wxS("Value"), wxS("Jane"));
    instance.SetProperty(wxS("opf:role"), wxS("ill"));
    templates.ApplyDefaultAttributes(wxS("dc:creator"), instance);
    // Two properties were set and the default set adds opf:file-as and id, which makes four. The
    // opf:role already there keeps its value.
    EXPECT_EQ(4u, instance.GetCount());
    EXPECT_EQ(wxS("ill"), instance.GetValueString(wxS("opf:role")));
    EXPECT_EQ(wxS("Surname, Name"), instance.GetValueString(wxS("opf:file-as")));
    EXPECT_TRUE(instance.FindProperty(wxS("id"))->GetChoices().empty());

    // Nothing is added in three cases: a template without a default set, an element without a
    // template, and a default set name that matches no set.
    EpProperties other;
    templates.ApplyDefaultAttributes(wxS("dc:title"), other);
    templates.ApplyDefaultAttributes(wxS("dc:unknown"), other);
    templates.GetTemplates()[1].SetDefaultAttributeSet(wxS("No such set"));
    templates.ApplyDefaultAttributes(wxS("dc:creator"), other);
    EXPECT_EQ(0u, other.GetCount());

    // The alias is defined in "Group", and the default set name matches nothing by now, so aliases
    // are searched in the sets regardless of the default. A name without an alias comes back
    // unchanged.
    EXPECT_EQ(wxS("opf:role"), templates.MapAttributeAlias(wxS("dc:creator"), wxS("role")));
    EXPECT_EQ(wxS("file-as"), templates.MapAttributeAlias(wxS("dc:creator"), wxS("file-as")));
    EXPECT_EQ(wxS("role"), templates.MapAttributeAlias(wxS("dc:title"), wxS("role")));

    // Copies are deep.
    ebElementTemplates copy;
    copy = templates;
    // The change is made two levels down, so a copy that shared its nested sets would show up in
    // the original.
    copy.GetTemplates()[1].GetAttributeSets()[0].SetName(wxS("Renamed"));
    EXPECT_EQ(wxS("Person"), templates.GetTemplates()[1].GetAttributeSets()[0].GetName());
}
} // namespace
