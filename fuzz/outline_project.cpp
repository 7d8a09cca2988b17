// Feeds bytes to the outline project file readers. The first byte chooses: 0, a whole project file (the
// header check, then the document read, and what was read written out again; only with a display); 1, one card record read
// without a document; 2, sheet entries (as many as the second byte says) into a document.
#include "fuzzsupport.h"
#include "outline/model/document.h"
#include "outline/model/projectfile.h"
#include "values/binarystream.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace
{
// Runs the header check and the load on two separate streams over the same bytes, so the load
// starts again at the first byte. What the load reports is not looked at: even a partly read
// document goes on to the writer, whose output is dropped.
void ProjectFuzzWholeFile(const uint8_t* data, size_t size)
{
    // Being static, the start of GTK is tried once per process and its result, failure included,
    // holds for all later inputs.
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return;
    bool codePage = true;
    double version = 0;
    {
        wxMemoryInputStream header(data, size);
        const int status = qmReadProjectFileHeader(header, codePage, version);
        // A header from a newer version is let through as well, so the reader also meets files it
        // does not fully know. The codePage value found here decides how the load below reads its
        // text.
        if (status != qmPROJECT_HEADER_OK && status != qmPROJECT_HEADER_NEWER)
            return;
    }
    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataStream(in, wxConvUTF8);
    document.LoadFromStream(in, dataStream, codePage);
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream outData(out, wxConvUTF8);
    document.SaveToStream(out, outData);
}

std::string ProjectFuzzSave(qmPlotweaveDocument& document)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    document.SaveToStream(out, data);
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two bytes are the least that the default case needs: the selector and the sheet count. With
    // exactly two, its stream is empty and restSize - 1 is 0, not a wrapped-around size.
    if (size < 2)
        return 0;
    const uint8_t* rest = data + 1;
    const size_t restSize = size - 1;
    // The remainder lets every byte value choose a reader: 7, for example, gives 1 and reads a
    // card.
    switch (data[0] % 3)
    {
    case 0:
        ProjectFuzzWholeFile(rest, restSize);
        break;
    case 1:
    {
        wxMemoryInputStream in(rest, restSize);
        wxDataInputStream dataStream(in, wxConvUTF8);
        qmPlotweaveCard card;
        card.ReadFromStream(nullptr, in, dataStream, true);
        break;
    }
    default:
    {
        wxMemoryInputStream in(rest + 1, restSize - 1);
        wxDataInputStream dataStream(in, wxConvUTF8);
        qmPlotweaveDocument document;
        // The count byte can ask for up to 255 sheets however few bytes follow, so the reader
        // often runs out of data in the middle.
        document.ReadSheets(rest[0], -1, in, dataStream, true);
        break;
    }
    }
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmPlotweaveDocument document;
    document.CreateDefaultSchemas();
    document.SetProjectName("Seed");
    document.AddCharacterByName("Ann Lee");
    document.SetProjectNote("Notes", "A storm");
    // The sheet and its first level are used without a null check, which relies on the document
    // having both at this point.
    qmPlotweaveSheet* sheet = document.GetSheets().GetSheet(0);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    qmPlotweaveTrack* track = new qmPlotweaveTrack;
    track->SetName("Main");
    level->AddTrack(track);
    // The count is set before the range, as column 1 exists only once there are two columns. The
    // card below goes into that same last column.
    level->GetColumns().SetCount(2);
    level->GetColumns().SetColumnRange(1, qmColumnRange(0, 3));
    qmPlotweaveCard* card = new qmPlotweaveCard;
    card->SetColumn(1);
    card->SetSummary("Meet");
    card->SetTags(wxSplit("Love|Night", '|'));
    card->GetNotes().AddTextNote("Notes", "note");
    qmCardLink* link = new qmCardLink;
    link->SetKind(1);
    // The link points at the card that holds it, so the seed contains a reference to itself.
    link->SetCardId(card->GetCardId());
    card->GetLinks(true)->AddLink(link);
    track->AddCard(card);
    level->SetFocusCard(card);
    qmCardTag* tag = new qmCardTag;
    // Only "Love" gets a definition. The card's other tag, "Night", has none, so the seed holds
    // both a defined and an undefined tag.
    tag->SetName("Love");
    tag->SetStyle(2);
    tag->SetColour(*wxRED);
    document.GetCardTags().AddTag(tag);
    // The count-and-character constructor is needed because a "\0" literal would convert to an
    // empty string and lose the selector.
    seeds.emplace_back("project", std::string(1, '\0') + ProjectFuzzSave(document));

    qmGrowingMemoryOutputStream cardOut;
    wxDataOutputStream cardData(cardOut, wxConvUTF8);
    card->WriteToStream(&document, cardOut, cardData);
    seeds.emplace_back("card", std::string(1, '\1') + qmFuzzCollect(cardOut));

    qmGrowingMemoryOutputStream sheetOut;
    wxDataOutputStream sheetData(sheetOut, wxConvUTF8);
    document.WriteSheets(sheetOut, sheetData);
    // The first byte selects the sheet reader and the second is the number of sheets it asks for.
    // That number has to follow if the document above gets more sheets.
    seeds.emplace_back("sheets", std::string(1, '\2') + std::string(1, '\1') + qmFuzzCollect(sheetOut));

    // An older file: binary records, a code-page tag and the sections of the old layout.
    const auto u32 = qmFuzzU32;
    // These helpers build records by hand: a name with its length in front, a type code (1 for a
    // number, 3 for a string), then the value. Strings carry a length too, so "END" becomes 3 and
    // its three bytes.
    const auto text = [&](const std::string& s) { return u32(uint32_t(s.size())) + s; };
    const auto binaryLong = [&](const std::string& name, uint32_t value) { return text(name) + u32(1) + u32(value); };
    const auto binaryString = [&](const std::string& name, const std::string& value) {
        return text(name) + u32(3) + text(value);
    };
    const std::string end = binaryString("END", "END");
    unsigned char one[10];
    wxDoubleToExtendedBytes(1.0, one);
    // The counts announced here must agree with the records that follow: one track with one card,
    // four column labels, two sections and one card type.
    std::string old = text("cuetrail") + std::string(reinterpret_cast<char*>(one), 10) +
                      binaryLong("track-count", 1) + binaryLong("column-count", 4) + binaryLong("section-count", 2) +
                      binaryLong("card-type-count", 1) + end + binaryString("track-name", "Main") +
                      binaryLong("card-count", 1) + end + binaryLong("column", 2) + binaryString("text", "Caf\xe9") + end;
    for (int i = 0; i < 4; i++)
        old += binaryString("label", "C") + end;
    old += binaryString("label", "One") + binaryLong("column", 0) + end + binaryString("label", "Two") +
           binaryLong("column", 2) + end;
    old += binaryLong("card-type-property-count", 0) + binaryString("card-type-name", "Scene") + end;
    seeds.emplace_back("old-layout", std::string(1, '\0') + old);
}
