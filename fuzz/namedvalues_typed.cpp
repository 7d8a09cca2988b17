// Feeds bytes to the typed named-value block reader with every registered handler, and checks that a
// block it accepted writes out and reads back as a whole block again.
#include "fuzzsupport.h"
#include "values/typedstream.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

// Reads one block, writes back what the writers take, and reads that again. Only the end status
// and the number of records are compared, so a value that changes on the way does not stop the
// run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataIn(in, wxConvAuto());
    std::vector<wxVariant> records;
    if (wxReadTypedVariantBlock(in, dataIn, records) != wxNAMEDVALUE_END)
        return 0;

    qmGrowingMemoryOutputStream out;
    wxDataOutputStream dataOut(out, wxConvAuto());
    // Counts the records really written, since a writer may refuse one without that being an
    // error. If five are read and one is refused, the second read has to give four. A refused
    // record must therefore leave nothing in the stream that reads as a record.
    size_t written = 0;
    for (const wxVariant& record : records)
        if (wxWriteTypedVariant(record, out, dataOut))
            ++written;
    // Without this end record the second read could not finish with wxNAMEDVALUE_END, and every
    // accepted input would abort.
    wxWriteVariantEnd(out, dataOut);

    const std::string bytes = qmFuzzCollect(out);
    // The stream reads straight from the string's memory without copying it, so bytes has to
    // outlive it.
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxDataInputStream dataAgain(again, wxConvAuto());
    std::vector<wxVariant> reread;
    if (wxReadTypedVariantBlock(again, dataAgain, reread) != wxNAMEDVALUE_END || reread.size() != written)
        abort();
    return 0;
}

#include "values/objectset.h"
#include "values/picturevariant.h"

#include <wx/datetime.h>
#include <wx/image.h>

namespace
{
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxWriteVariantEnd(out, data);
        seeds.emplace_back("empty-block", qmFuzzCollect(out));
    }
    {
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxArrayString strings;
        strings.push_back("first");
        strings.push_back(wxString::FromUTF8("zw\xC3\xB6lf"));
        wxVariantList empty;
        wxVariant inner(empty, "inner");
        inner.Append(wxVariant(true, "flag"));
        inner.Append(wxVariant(wxUniChar(0xE9), "char"));
        wxVariant list(empty, "list");
        list.Append(wxVariant(wxString("text"), "s"));
        list.Append(wxVariant(-2L, "n"));
        // The inner list goes in after its own two entries were added, which makes the seed a list
        // within a list. The null variant after it covers an entry with neither type nor value.
        list.Append(inner);
        list.Append(wxVariant());
        wxWriteVariant(list, out, data);
        wxWriteVariant(wxVariant(strings, "strings"), out, data);
        wxWriteVariant(wxVariant(wxDateTime(14, wxDateTime::Dec, 2026, 6, 2, 52), "when"), out, data);
        // A default wxDateTime is invalid, so this covers a date record that holds no date, next
        // to the real one above.
        wxWriteVariant(wxVariant(wxDateTime(), "never"), out, data);
        wxWriteDoubleVariant(2.5, "ratio", out, data);
        // The value comes first and the name second, as in the line above: this is an ordinary
        // string record named "*END*", and the block's real end is still written after it.
        wxWriteStringVariant("other", "*END*", out, data);
        wxWriteVariantEnd(out, data);
        seeds.emplace_back("all-types", qmFuzzCollect(out));
    }
    {
        // Pictures and object sets, the values of the other registered handlers.
        qmGrowingMemoryOutputStream out;
        wxDataOutputStream data(out, wxConvAuto());
        wxImage image(3, 2);
        image.SetRGB(wxRect(0, 0, 3, 2), 200, 100, 50);
        wxVariant picture;
        wxMakePictureVariantFromImage(picture, image, "picture", wxBITMAP_TYPE_PNG);
        wxVariant empty;
        wxMakeEmptyPictureVariant(empty, "empty picture");
        wxVariant set;
        wxMakeObjectSetVariant(set);
        set.SetName("people");
        // The wrapper is built on the address of set, and set is what gets written below, so set
        // must stay in place for as long as people is used.
        wxObjectSetVariant people(&set);
        wxVariant* person = new wxVariant(wxVariantList(), "person");
        wxSetVariantListPropertyString(*person, "Name", "Ada");
        people.AddObject(person);
        // Index 0 is the person just added, so AddObject has to come first.
        people.SetObjectPropertyFromImage(0, "Portrait", image, wxBITMAP_TYPE_PNG);
        wxWriteVariant(picture, out, data);
        wxWriteVariant(empty, out, data);
        wxWriteVariant(set, out, data);
        wxWriteVariantEnd(out, data);
        seeds.emplace_back("pictures-and-sets", qmFuzzCollect(out));
    }
}
