// The modified sweep, one document kind a scenario: every command the kind's menus, toolbars and context
// menus offer, run on a prepared document with a selection, leaves it marked modified exactly when a save
// would write something other than its file holds (see modifiedsweep.h).
#include "inprocess/modifiedsweep.h"

#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/documentservices.h"
#include "pinboard/labelshape.h"
#include "pinboard/pinboardctrl.h"
#include "pinboard/tool/pinboarddocument.h"
#include "pinboard/tool/pinboardwindow.h"
#include "app/appmanagers.h"
#include "app/quillmereapp.h"
#include "controls/customisabletoolbar.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <wx/datstrm.h>
#include <wx/dcclient.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstring>
#include <iostream>

namespace
{
std::string ModifiedSweepFileBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    char buffer[65536];
    size_t count = 0;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, count);
    return bytes;
}

bool ModifiedSweepWriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

std::string ModifiedSweepStreamBytes(wxMemoryOutputStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void ModifiedSweepExpectClean(const qmSweepKind& kind, const qmSweepReport& report, double seconds)
{
    const wxString table = qmSweepTable(kind, report);
    std::cout << table.ToStdString() << wxString::Format("  (%.1f s)\n", seconds).ToStdString();
    EXPECT_GT(report.run, 10) << "the sweep found the kind's commands";
    EXPECT_TRUE(report.faults.empty()) << table;
}

// The bytes without the records of those names (in the named-value records of the project file: the
// type's name, the record's name, the value, a string, a long or a bool).
std::string ModifiedSweepWithoutRecords(std::string bytes, const std::vector<std::string>& names)
{
    auto length = [](const std::string& text) {
        const uint32_t count = uint32_t(text.size());
        return std::string(reinterpret_cast<const char*>(&count), 4) + text;
    };
    for (const std::string& name : names)
        for (const std::string type : {"string", "long", "bool"})
        {
            const std::string record = length(type) + length(name);
            for (size_t at = bytes.find(record); at != std::string::npos; at = bytes.find(record, at))
            {
                size_t value = type == "long" ? 8 : 1;
                if (type == "string" && at + record.size() + 4 <= bytes.size())
                {
                    uint32_t count = 0;
                    memcpy(&count, bytes.data() + at + record.size(), 4);
                    value = 4 + size_t(count);
                }
                bytes.erase(at, std::min(record.size() + value, bytes.size() - at));
            }
        }
    return bytes;
}

// ---- The outline

// What the project file holds that is not the writer's work: what is cached from the cards (the report and
// each card's shown content and counts, made again whenever the report pane is refreshed) and where the
// writer was (the card each level had current, the carets in a card's texts), moved by every click.
std::string ModifiedSweepOutlineWork(const std::string& written)
{
    // A background picture named by a file (the setting for new projects, which an earlier scenario may have
    // left) is written by its name until it has been loaded, and with the picture's bytes after: the same
    // picture either way. Its records are left out, the picture's block with them.
    std::string bytes = written;
    auto record = [](const std::string& type, const std::string& name) {
        std::string header;
        for (const std::string& text : {type, name})
        {
            const uint32_t count = uint32_t(text.size());
            header += std::string(reinterpret_cast<const char*>(&count), 4) + text;
        }
        return header;
    };
    const size_t picture = bytes.find(record("string", "background-image"));
    const size_t name = bytes.find(record("string", "background-filename"));
    if (picture != std::string::npos && name != std::string::npos && picture < name)
        bytes.erase(picture, name - picture);
    return ModifiedSweepWithoutRecords(bytes, {"cache-report", "cache-valid", "cached-content-html",
                                               "cached-word-count", "cached-char-count", "level-focus-card",
                                               "card-summary-cursor-position", "card-content-cursor-position"});
}

const int kSweepOutlineTool = 3501;

qmPlotweaveView* ModifiedSweepOutlineView()
{
    qmPlotweaveDocument* document = qmProgramOutline();
    return document ? wxDynamicCast(document->GetFirstView(), qmPlotweaveView) : nullptr;
}

// A project of three cards on its first level, the second current, saved under its name.
struct ModifiedSweepOutline
{
    wxString path;
    std::string pristine;

    bool Prepare()
    {
        path = qmProgramHomeDir().File(wxT("Swept outline.pvk"));
        qmPlotweaveDocument* document = qmProgramShowOutline();
        if (!document)
            return false;
        qmProgramNewCards(3);
        std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
        if (cards.size() != 3)
            return false;
        cards[0]->SetSummary(wxT("The harbour at dawn"));
        cards[1]->SetSummary(wxT("A letter arrives"));
        document->SetFilename(path, true);
        document->SetTitle(wxT("Swept outline"));
        // The file keeps which card is current: it is saved with the prepared one.
        if (!Select() || !document->OnSaveDocument(path))
            return false;
        // Opened again and saved as the writer finds it then, so that what a new project writes one way and
        // an opened one another does not read as a change.
        pristine = ModifiedSweepFileBytes(path);
        if (!Restore() || !qmProgramOutline()->OnSaveDocument(path))
            return false;
        pristine = ModifiedSweepFileBytes(path);
        return !pristine.empty() && Restore();
    }

    // The second card current, as the writer's click makes it.
    bool Select()
    {
        qmPlotweaveDocument* document = qmProgramOutline();
        qmPlotweaveView* view = ModifiedSweepOutlineView();
        qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr;
        if (!canvas)
            return false;
        std::vector<qmPlotweaveCard*> cards = qmProgramLevelCards(document->GetCurrentLevel());
        if (cards.size() < 2)
            return false;
        canvas->SetCurrentCard(cards[1], false, true, true);
        qmSettleWindows();
        return true;
    }

    bool Restore()
    {
        qmProgramCommand(kSweepOutlineTool);
        qmPlotweaveDocument* document = qmProgramOutline();
        if (document && document->GetFilename() == path && !document->IsModified() &&
            ModifiedSweepFileBytes(path) == pristine && WouldWrite() == ModifiedSweepOutlineWork(pristine) &&
            qmProgramLevelCards(document->GetCurrentLevel()).size() == 3)
            return Select();
        {
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_NO);
            for (int i = 0; i < 3 && qmProgramOutline(); ++i)
                qmProgramCommand(wxID_CLOSE);
        }
        if (qmProgramOutline() || !ModifiedSweepWriteBytes(path, pristine))
            return false;
        {
            qmDialogAnswerer answers;
            if (!qmProgramApp().GetDocManager()->CreateDocument(path, wxDOC_SILENT))
                return false;
        }
        qmProgramCommand(kSweepOutlineTool);
        qmSettleWindows();
        return qmProgramOutline() && !qmProgramOutline()->IsModified() && Select();
    }

    std::string WouldWrite() const
    {
        qmPlotweaveDocument* document = qmProgramOutline();
        if (!document)
            return std::string();
        if (document->GetFirstView())
            qmGetPlotweaveDocumentServices().CommitAllEdits(document);
        wxMemoryOutputStream stream;
        wxDataOutputStream data(stream, wxConvUTF8);
        if (!document->SaveToStream(stream, data))
            return std::string();
        return ModifiedSweepOutlineWork(ModifiedSweepStreamBytes(stream));
    }
};

// The card context menu's commands, each sent after the writer's right click on the current card has made it
// the menu's card (the menu itself not shown).
bool ModifiedSweepNoPopup(wxWindow*, wxMenu*, const wxPoint&)
{
    return true;
}

bool ModifiedSweepSendFromCardMenu(int id)
{
    qmPlotweaveDocument* document = qmProgramOutline();
    qmPlotweaveView* view = ModifiedSweepOutlineView();
    qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr;
    qmPlotweaveCard* card = view ? view->GetCurrentCard() : nullptr;
    if (!canvas || !card)
        return false;
    const wxRect rect = card->GetRect(document, document->GetCurrentLevel(), false);
    const qmCardCanvasMenuPopup before = qmSetCardCanvasMenuPopup(ModifiedSweepNoPopup);
    qmRightClickWindow(canvas, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2) -
                                   canvas->GetViewStartInPixels());
    qmSetCardCanvasMenuPopup(before);
    wxCommandEvent chosen(wxEVT_MENU, id);
    chosen.SetEventObject(canvas);
    return canvas->HandleWindowEvent(chosen);
}
// ---- The pinboard

const int kSweepPinboardTool = 3510;

// A board of two word tiles, the first selected, saved under its name.
struct ModifiedSweepPinboard
{
    wxString path;
    std::string pristine;

    static qmPinboardWindow* Window() { return qmProgramPinboardWindow(); }
    static qmPinboardDocument* Document() { return Window() ? Window()->GetDocument() : nullptr; }

    bool Prepare()
    {
        path = qmProgramHomeDir().File(wxT("Swept board.qmp"));
        qmPinboardDocument* document = qmProgramNewPinboard(Window(), path);
        if (!document)
            return false;
        // Sized to their words as Add Word Tiles sizes its tiles.
        wxClientDC dc(Window()->GetPinboardCtrl());
        for (const wxString word : {wxT("storm"), wxT("harbour")})
        {
            auto* tile = new wxSimpleLabelPinboardShape(word);
            tile->FitToText(dc);
            document->GetBoard().AddShape(tile);
        }
        if (!Select() || !document->OnSaveDocument(path))
            return false;
        // Opened again and saved as the writer finds it then, as for the outline.
        pristine = ModifiedSweepFileBytes(path);
        if (!Restore() || !Document()->OnSaveDocument(path))
            return false;
        pristine = ModifiedSweepFileBytes(path);
        return !pristine.empty() && Restore();
    }

    // The first tile selected, as the writer's click selects it.
    bool Select()
    {
        qmPinboardDocument* document = Document();
        if (!document || document->GetBoard().GetShapes().GetCount() < 1)
            return false;
        document->GetBoard().ClearSelection();
        for (size_t i = 0; i < document->GetBoard().GetShapes().GetCount(); i++)
            document->GetBoard().GetShapes().Item(i)->SetSelected(false);
        document->GetBoard().SelectShape(document->GetBoard().GetShapes().Item(0), true);
        Window()->GetPinboardCtrl()->Refresh();
        qmSettleWindows();
        return true;
    }

    bool Restore()
    {
        qmProgramCommand(kSweepPinboardTool);
        qmPinboardDocument* document = Document();
        if (document && document->GetFilename() == path && !document->IsModified() &&
            ModifiedSweepFileBytes(path) == pristine && WouldWrite() == pristine &&
            document->GetBoard().GetShapes().GetCount() == 2)
            return Select();
        {
            qmDialogAnswerer answers;
            answers.SetFallback(wxID_NO);
            if (Window() && Window()->GetDocument() && !Window()->CloseCurrentDocument())
                return false;
        }
        if (!Window() || !ModifiedSweepWriteBytes(path, pristine))
            return false;
        {
            qmDialogAnswerer answers;
            if (!Window()->OpenPinboardFile(path, false))
                return false;
        }
        qmProgramCommand(kSweepPinboardTool);
        qmSettleWindows();
        return Document() && !Document()->IsModified() && Select();
    }

    std::string WouldWrite() const
    {
        qmPinboardDocument* document = Document();
        if (!document)
            return std::string();
        if (Window() && Window()->GetPinboardCtrl())
            Window()->GetPinboardCtrl()->EndEdits();
        wxMemoryOutputStream stream;
        wxDataOutputStream data(stream, wxConvUTF8);
        if (!document->WriteDocument(stream, data))
            return std::string();
        return ModifiedSweepStreamBytes(stream);
    }
};

// A board menu's command, sent to the board as the menu shown over it sends it.
bool ModifiedSweepSendToBoard(int id)
{
    qmPinboardWindow* window = qmProgramPinboardWindow();
    wxWindow* board = window ? window->GetPinboardCtrl() : nullptr;
    if (!board)
        return false;
    wxCommandEvent chosen(wxEVT_MENU, id);
    chosen.SetEventObject(board);
    return board->HandleWindowEvent(chosen);
}
} // namespace

TEST_F(WriterFirstHour, EveryPinboardCommandMarksTheBoardModifiedExactlyWhenItChangesIt)
{
    const auto started = std::chrono::steady_clock::now();
    ModifiedSweepPinboard pinboard;
    ASSERT_TRUE(pinboard.Prepare());
    qmSweepKind kind;
    kind.name = wxT("Pinboard");
    kind.menus = {wxT("File"), wxT("Edit"), wxT("Format"), wxT("Pinboard"), wxT("View")};
    kind.restore = [&pinboard] { return pinboard.Restore(); };
    kind.wouldWrite = [&pinboard] { return pinboard.WouldWrite(); };
    kind.saved = [&pinboard] { return ModifiedSweepFileBytes(pinboard.path); };
    kind.modified = [] { return ModifiedSweepPinboard::Document() && ModifiedSweepPinboard::Document()->IsModified(); };
    kind.moreCommands = [] {
        std::vector<qmSweepCommand> commands;
        qmPinboardWindow* window = qmProgramPinboardWindow();
        if (!window)
            return commands;
        for (const qmSweepCommand& tool : qmSweepToolBarCommands(window->GetPinboardToolBar(), wxT("Pinboard toolbar")))
            commands.push_back(tool);
        std::vector<qmSweepCommand> menus;
        if (wxPinboardCtrl* board = window->GetPinboardCtrl())
        {
            if (board->GetShapeMenu())
                qmSweepCollectMenu(board->GetShapeMenu(), wxT("Note menu"), menus, ModifiedSweepSendToBoard);
            if (board->GetBackgroundMenu())
                qmSweepCollectMenu(board->GetBackgroundMenu(), wxT("Board menu"), menus, ModifiedSweepSendToBoard);
        }
        // "More" copies the menu bar, which the sweep runs from there.
        for (const qmSweepCommand& each : menus)
            if (!each.path.Contains(wxT(" > More > ")))
                commands.push_back(each);
        return commands;
    };
    const qmSweepReport report = qmSweepDocumentKind(kind);
    ModifiedSweepExpectClean(kind, report,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    if (qmProgramPinboardWindow())
        qmProgramPinboardWindow()->CloseCurrentDocument();
    qmProgramCommand(3501);
}

TEST_F(WriterFirstHour, EveryOutlineCommandMarksTheProjectModifiedExactlyWhenItChangesIt)
{
    const auto started = std::chrono::steady_clock::now();
    ModifiedSweepOutline outline;
    ASSERT_TRUE(outline.Prepare());
    qmSweepKind kind;
    kind.name = wxT("Outline");
    kind.menus = {wxT("File"), wxT("Edit"), wxT("Format"), wxT("Plotweave"), wxT("View")};
    kind.restore = [&outline] { return outline.Restore(); };
    kind.wouldWrite = [&outline] { return outline.WouldWrite(); };
    kind.saved = [&outline] { return ModifiedSweepOutlineWork(ModifiedSweepFileBytes(outline.path)); };
    kind.modified = [] { return qmProgramOutline() && qmProgramOutline()->IsModified(); };
    kind.moreCommands = [] {
        std::vector<qmSweepCommand> commands;
        qmPlotweaveView* view = ModifiedSweepOutlineView();
        qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
        if (windows)
            for (const qmSweepCommand& tool : qmSweepToolBarCommands(windows->GetToolBar(), wxT("Plotweave toolbar")))
                commands.push_back(tool);
        if (qmPlotweaveEditorWindow* canvas = view ? view->GetCurrentEditorWindow() : nullptr)
        {
            std::vector<qmSweepCommand> menu;
            qmSweepCollectMenu(canvas->GetContextMenu(), wxT("Card menu"), menu, ModifiedSweepSendFromCardMenu);
            // "More" copies the menu bar, which the sweep runs from there.
            for (const qmSweepCommand& each : menu)
                if (!each.path.StartsWith(wxT("Card menu > More")))
                    commands.push_back(each);
        }
        return commands;
    };
    const qmSweepReport report = qmSweepDocumentKind(kind);
    ModifiedSweepExpectClean(kind, report,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    qmDialogAnswerer answers;
    answers.SetFallback(wxID_NO);
    qmProgramCommand(wxID_CLOSE);
}
