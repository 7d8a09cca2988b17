// Feeds bytes to the outline model's record readers. The first byte chooses: odd, the structure
// definition records; even, that many halved of note blocks (so up to 127 notes are asked for).
#include "fuzzsupport.h"
#include "outline/model/notes.h"
#include "outline/model/structuredefinition.h"

#include <wx/datstrm.h>
#include <wx/image.h>

// The lowest bit of the first byte picks the reader and the other seven bits give the note count.
// A single byte is enough, as the reader then gets an empty stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int selector = data[0];
    wxMemoryInputStream in(data + 1, size - 1);
    wxDataInputStream dataStream(in);
    if (selector & 1)
    {
        qmStructureDefinition definition;
        definition.Read(in, dataStream);
    }
    else
    {
        qmNotes notes;
        // A selector of 6 asks for three notes, and 0 asks for none.
        notes.ReadNotes(in, dataStream, selector >> 1);
        // Goes by the notes that were really stored, which can be fewer than asked for when the
        // data ends early.
        for (int i = 0; i < notes.GetCount(); i++)
            notes.MakeImageFileName(i, "Fuzz", "/nowhere");
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmNotes notes;
    notes.AddTextNote("Idea", "A storm rolls in");
    wxImage image(3, 2);
    notes.AddImageNoteFromImage("Photo", image);
    notes.AddNote(new qmNote("Rich", "<?xml version=\"1.0\"?><richtext/>"));
    qmGrowingMemoryOutputStream notesOut;
    wxDataOutputStream notesData(notesOut);
    notes.WriteNotes(notesOut, notesData);
    // The shift leaves the lowest bit clear: 3 becomes 6, which is even and gives 3 again when
    // halved. The count must match the three notes added above.
    seeds.emplace_back("three-notes", std::string(1, char(3 << 1)) + qmFuzzCollect(notesOut));

    qmStructureDefinition definition("Act/Scene", "two levels");
    definition.InsertLevel(new qmLevelDefinition(0, "Act", 0x468));
    definition.InsertLevel(new qmLevelDefinition(1, "Scene", 0x1101));
    qmGrowingMemoryOutputStream structureOut;
    wxDataOutputStream structureData(structureOut);
    definition.Write(structureOut, structureData);
    // An odd selector leads to the structure reader, which does not use the remaining bits.
    seeds.emplace_back("structure", std::string(1, char(1)) + qmFuzzCollect(structureOut));
}
