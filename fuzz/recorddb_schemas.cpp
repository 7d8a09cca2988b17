// Feeds bytes to the schema readers (a schema list, and one schema record); what a reader accepts must
// write out and read back to the same bytes.
#include "fuzzsupport.h"
#include "recorddb/schema.h"
#include "values/objectset.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace
{
// Works for both schema types because each has a Write taking the raw stream and the data stream
// over it. A refused write comes back as an empty string, which SchemasFuzzCheck takes as nothing
// to compare.
template <class T> std::string SchemasFuzzWrite(const T& object)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    if (!object.Write(out, data))
        return std::string();
    return qmFuzzCollect(out);
}

template <class T> bool SchemasFuzzRead(T& object, const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // The converter must be the one SchemasFuzzWrite uses, or text outside ASCII would not survive
    // the round trip.
    wxDataInputStream data(in, wxConvUTF8);
    return object.Read(in, data);
}

// Compares the first writing with the second, not with the input: a reader may accept bytes that
// the writer would lay out differently. Input the reader refuses is no failure.
template <class T> void SchemasFuzzCheck(const std::string& input)
{
    T first;
    if (!SchemasFuzzRead(first, input))
        return;
    const std::string written = SchemasFuzzWrite(first);
    if (written.empty())
        return; // a value whose type has no writer
    T second;
    // The order matters: second is written out only once its read has succeeded.
    if (!SchemasFuzzRead(second, written) || SchemasFuzzWrite(second) != written)
        abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Each input goes to both readers, so a seed needs no mark saying whether it holds a list or a
    // single schema.
    SchemasFuzzCheck<wbSchemas>(input);
    SchemasFuzzCheck<wbSchema>(input);
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    wbSchema people("Characters", "character-name");
    people.SetDescription("People of the story");
    people.GetFacets().SetFacet("record-term-singular", "Character");
    people.AddStringColumn("character-name", "Name", "New character")->SetProtected(true);
    wxArrayString choices;
    choices.push_back("lead");
    choices.push_back("extra");
    people.AddChoiceColumn("role", "Role", "extra", choices);
    people.GetColumns().AddIntegerRangeColumn("age", "Age", 30, 0, 120)->SetControlWidth(60);
    people.GetColumns().AddDoubleRangeColumn("height", "Height", 1.7, 0.5, 2.5);
    wbColumnDefinition* born =
        people.GetColumns().AddColumn("born", "Born", wxVariant(), 14, wbCONSTRAINT_DATE_RANGE);
    // Wrapping the number in wxLongLong makes wxDateTime take it as milliseconds since 1970. The
    // negative value lies before that: -2208988800000 / 86400000 is -25567 days, the start of 1900
    // in UTC.
    born->SetDateRangeMin(wxDateTime(wxLongLong(-2208988800000LL)));
    born->SetDateRangeMax(wxDateTime(wxLongLong(1797228172000LL)));
    wxVariant pictures;
    // Turns the null variant into an object set before it is passed on as the column's value.
    wxMakeObjectSetVariant(pictures);
    people.GetColumns().AddColumn("pictures", "Pictures", pictures, 10, wbCONSTRAINT_NONE)->SetControlHeight(180);
    seeds.emplace_back("one-schema", SchemasFuzzWrite(people));

    wbSchemas list;
    // The list gets a heap copy, so people stays a separate object; nothing here deletes what
    // AddSchema is given.
    list.AddSchema(new wbSchema(people));
    list.AddSchema(new wbSchema("Empty", ""));
    seeds.emplace_back("schema-list", SchemasFuzzWrite(list));
    seeds.emplace_back("empty-schema", SchemasFuzzWrite(wbSchema()));
}
