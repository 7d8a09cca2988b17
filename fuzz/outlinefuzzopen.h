// Shared by the targets that open an outline project file as the program does.
#pragma once
#include "fuzzsupport.h"
#include "outline/model/document.h"
#include "outline/model/projectfile.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

#include <string>

// Reads the bytes into the document made new for them; false for a file whose header is not an outline's.
// Opening keeps what was read before any damage, so a damaged file goes on like a whole one.
inline bool qmFuzzOpenOutline(const uint8_t* data, size_t size, qmPlotweaveDocument& document)
{
    bool codePage = true;
    {
        double version = 0;
        wxMemoryInputStream header(data, size);
        const int status = qmReadProjectFileHeader(header, codePage, version);
        if (status != qmPROJECT_HEADER_OK && status != qmPROJECT_HEADER_NEWER)
            return false;
    }
    document.InitNewContents(0);
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataStream(in, wxConvUTF8);
    document.LoadFromStream(in, dataStream, codePage);
    return true;
}

inline std::string qmFuzzSaveOutline(qmPlotweaveDocument& document)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    document.SaveToStream(out, data);
    return qmFuzzCollect(out);
}

// A new seed project named "Seed": its first level, with one track "Main" (given back) over three columns,
// the cards of which the caller adds.
inline qmPlotweaveLevel* qmFuzzSeedOutline(qmPlotweaveDocument& document, qmPlotweaveTrack*& track)
{
    document.InitNewContents(0);
    document.SetProjectName("Seed");
    qmPlotweaveLevel* level = document.GetSheets().GetSheet(0)->GetFirstLevel();
    track = new qmPlotweaveTrack;
    track->SetName("Main");
    level->AddTrack(track);
    level->GetColumns().SetCount(3);
    level->GetColumns().SetColumnRange(1, qmColumnRange(0, 3));
    return level;
}

// A card's content of a few words in rich text, one of them bold.
constexpr const char* kFuzzSeedRichContent =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
    "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout textcolor=\"#000000\"><paragraph>"
    "<text fontweight=\"700\">Bold</text><text> words</text></paragraph></paragraphlayout></richtext>";

// A card of a seed project in its column of the track, with its summary, its content and a text note.
inline qmPlotweaveCard* qmFuzzSeedCard(qmPlotweaveTrack* track, int column, const wxString& summary,
                                       const wxString& content, const wxString& note)
{
    qmPlotweaveCard* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetSummary(summary);
    card->SetContent(content);
    card->GetNotes().AddTextNote("Notes", note);
    track->AddCard(card);
    return card;
}
