// Feeds bytes to the desktop file reader ("Desktop.db": the board stream, the notes' style sheet, the end
// record), and checks that a desktop it accepted writes out and reads back with the same tools and notes.
#include "desktop/desktopshapes.h"
#include "desktop/toolsdb.h"
#include "fuzzsupport.h"
#include "../tests/pinboard/mistypednote.h"

#include <wx/datstrm.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdlib>

namespace
{
// Answers nothing from the machine, so that seeds come out the same everywhere.
class FuzzToolsDB : public qmToolsDB
{
public:
    wxString GetFilename() const override { return wxEmptyString; }
    bool FindDataFile(const wxString&, wxString&) override { return false; }
    wxString GetWordProcessorCommand() override { return wxEmptyString; }
    bool IsSmallDisplay() override { return false; }
    int GetCurrentLanguage() override { return 0; }
    int GetPreviousLanguage() override { return -1; }
};

size_t FuzzSaveableNotes(qmToolsDB& db)
{
    size_t saveable = 0;
    for (wxPinboardShape* shape : db.GetBoard().GetShapes())
        if (shape->IsSaveable())
            ++saveable;
    return saveable;
}

std::string FuzzDesktopBytes(qmToolsDB& db)
{
    qmGrowingMemoryOutputStream out;
    wxDataOutputStream data(out, wxConvUTF8);
    db.Write(out, data);
    return qmFuzzCollect(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool haveGtk = qmFuzzStartGtk();
    if (!haveGtk)
        return 0;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    wxDataInputStream dataIn(in, wxConvUTF8);
    FuzzToolsDB db;
    if (!db.Read(in, dataIn))
        return 0;

    const std::string bytes = FuzzDesktopBytes(db);
    wxMemoryInputStream again(bytes.data(), bytes.size());
    wxDataInputStream dataAgain(again, wxConvUTF8);
    FuzzToolsDB reread;
    if (!reread.Read(again, dataAgain) || reread.GetBoard().GetShapes().GetCount() != FuzzSaveableNotes(db) ||
        reread.GetToolCount() != db.GetToolCount())
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    qmFuzzStartGtk();
    {
        // What a first run saves: the desktop look, the default tools and the clock.
        FuzzToolsDB db;
        db.ResetAppearance();
        std::vector<qmTool*> tools;
        db.GetDefaultTools(tools);
        for (qmTool* tool : tools)
            db.AddTool(tool);
        auto* clock = new wxClockShape;
        clock->SetAlignment(3);
        db.GetBoard().AddShape(clock);
        seeds.emplace_back("first-run", FuzzDesktopBytes(db));
    }
    {
        // One note of every stored kind.
        FuzzToolsDB db;
        auto* tool = new qmTool;
        tool->m_title = wxT("Guide");
        tool->m_location = wxT("/home/writer/guide.pdf");
        tool->m_largeIconLocation = wxT("quillmere.bin#zip:Resources/tool_book_large.png");
        db.AddTool(tool);
        auto* button = new wxButtonPinboardShape;
        wxImage picture(4, 3);
        picture.SetRGB(wxRect(0, 0, 4, 3), 20, 120, 200);
        button->SetImage(picture);
        db.GetBoard().AddShape(button);
        auto* note = new wxRichTextDesktopShape;
        note->SetPlainText(wxT("Chapter two needs a storm."));
        db.GetBoard().AddShape(note);
        auto* image = new qmImageDesktopShape;
        image->SetImage(picture);
        db.GetBoard().AddShape(image);
        db.GetBoard().AddShape(new wxClockShape);
        db.GetBoard().AddShape(new qmCalendarShape);
        seeds.emplace_back("every-note-kind", FuzzDesktopBytes(db));
    }
    // Damaged desktops: a decimal far beyond any number in an icon's size, a text in a yes/no field.
    const std::pair<const char*, wxVariant> mistyped[] = {
        {"icon-width-1.5e20", wxVariant(1.5e20, wxT("icon-shape-max-icon-width"))},
        {"icon-shown-in-toolbar-as-text", wxVariant(wxT("yes"), wxT("tool-show-in-toolbar"))},
    };
    for (const auto& [name, extra] : mistyped)
    {
        FuzzToolsDB db;
        auto* icon = new qmTestMistypedNote<wxIconPinboardShape>(extra);
        icon->GetTool().m_title = wxT("Guide");
        db.GetBoard().AddShape(icon);
        seeds.emplace_back(name, FuzzDesktopBytes(db));
    }
}
