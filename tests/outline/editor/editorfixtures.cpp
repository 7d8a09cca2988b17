/*
 * Builds the surroundings that outline editor tests run in: settings held in maps, a toolbar
 * description, a document manager with its main window, and sheets filled with predictable cards.
 * The outline host installs the editor's hooks when constructed and takes them out when destroyed,
 * so documents are opened, shown and closed within its lifetime. A test usually fills a document,
 * passes it to Open for a view, and then reads the outline window, status text or card order. The
 * remaining helpers bring a window's notebook pages to the front, save its picture and answer the
 * tag dialog.
 */
#include "editorfixtures.h"
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include "toolhost/accessors.h"
#include "toolhost/testmainwindow.h"
#include "outline/cards/tageditordialog.h"
#include "outline/editor/editorhooks.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/structuredefinition.h"
#include "outline/structure/dbinterface.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/statusbr.h>

// A key the test has not put in the map gives back the caller's default, so a test sets just the
// settings it cares about.
bool EditorTestSettings::ReadSettingBool(const wxString& key, bool defaultValue) const
{
    auto found = bools.find(key);
    return found == bools.end() ? defaultValue : found->second;
}

long EditorTestSettings::ReadSettingLong(const wxString& key, long defaultValue) const
{
    auto found = longs.find(key);
    return found == longs.end() ? defaultValue : found->second;
}

wxString EditorTestSettings::ReadSettingString(const wxString& key, const wxString& defaultValue) const
{
    auto found = strings.find(key);
    return found == strings.end() ? defaultValue : found->second;
}

EditorTestToolbarHost::EditorTestToolbarHost()
{
    auto* description = new wxToolBarCustomisationInfo("Plotweave");
    DescribePlotweaveToolbar(*description);
    manager.AddInfo(description);
    // The previous host is kept so that the destructor can put it back; nested hosts must
    // therefore be destroyed in reverse order of construction.
    m_previous = qmSetSettingsHost(this);
}

EditorTestToolbarHost::~EditorTestToolbarHost()
{
    qmSetSettingsHost(m_previous);
}

// Grows the sheet to one level per entry in columns, adds the tracks to each, and puts one card
// per column in track 0. That track must exist, so tracks should be at least 1 for a newly added
// level.
void BuildEditorTestSheet(qmPlotweaveSheet* sheet, const std::vector<int>& columns, int tracks)
{
    static const char* const kLevelNames[] = {"Act", "Scene", "Beat", "Shot"};
    while (sheet->GetLevelCount() < int(columns.size()))
        sheet->AddLevel(new qmPlotweaveLevel(sheet, sheet->GetLevelCount()));
    qmStructureDefinition& structure = sheet->GetStructureDefinition();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        // Level definitions already in the structure are kept. Names repeat after four, so a fifth
        // level is "Act" again.
        if (int(i) >= structure.GetLevelCount())
            structure.InsertLevel(new qmLevelDefinition(int(i), kLevelNames[i % 4], 0x101));
        qmPlotweaveLevel* level = sheet->GetLevel(int(i));
        level->GetColumns().SetCount(columns[i]);
        for (int t = 0; t < tracks; ++t)
        {
            auto* track = new qmPlotweaveTrack;
            track->SetName(wxString::Format("T%d", t));
            level->AddTrack(track);
        }
        level->RenumberTracks();
        for (int c = 0; c < columns[i]; ++c)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(c);
            card->SetRow(0);
            card->SetSummary(wxString::Format("%d.%d", int(i), c));
            level->GetTrack(0)->AddCard(card);
        }
        // The last level has no level below it to span.
        if (i + 1 == columns.size())
            continue;
        const int n = columns[i];
        const int next = columns[i + 1];
        // Shares the next level's columns out among this level's, using integer division so that
        // ranges follow on without gaps or overlap. With n = 2 and next = 5, column 0 gets 0 to 1
        // and column 1 gets 2 to 4. If next is smaller than n, some ranges end one before they
        // start.
        for (int c = 0; c < n; ++c)
            level->GetColumns().SetColumnRange(c, qmColumnRange(c * next / n, (c + 1) * next / n - 1));
    }
}

EditorTestOutlineHost::EditorTestOutlineHost()
{
    // The documents' tables answer through the outline's back end, as in the program.
    qmInstallPlotweaveDBInterface();
    qmInstallPlotweaveEditor(true);
}

EditorTestOutlineHost::~EditorTestOutlineHost()
{
    // Documents go first, while the window and the editor hooks their views use are still there.
    // Each Close takes the head off the manager's list, which is what ends the loop.
    while (!manager.GetDocuments().IsEmpty())
        Close(static_cast<qmPlotweaveDocument*>(manager.GetDocuments().GetFirst()->GetData()));
    wxTheApp->SetTopWindow(nullptr);
    if (m_window)
        m_window->Destroy();
    // Destroying a top-level window is deferred to idle time, so this pass deletes it before the
    // hooks are removed.
    wxTheApp->ProcessIdle();
    qmInstallPlotweaveEditor(false);
}

void EditorTestOutlineHost::ShowMainWindow(wxFrame* window)
{
    m_window = window;
    wxTheApp->SetTopWindow(window);
    window->Show();
}

qmPlotweaveWindow* EditorTestOutlineHost::Outline() const
{
    qmMainFrameInterface* frame = qmMainFrameAccess(qmMainFrameOfWindow(m_window));
    return frame ? wxDynamicCast(frame->GetPlotweaveWindow(), qmPlotweaveWindow) : nullptr;
}

// Needs a main window whose outline window exists, because the result of Outline() is dereferenced
// unchecked.
qmPlotweaveWindows& EditorTestOutlineHost::Windows() const
{
    return Outline()->GetWindows();
}

qmPlotweaveView* EditorTestOutlineHost::Open(qmPlotweaveDocument* document)
{
    // The path serves to pick the template by its file pattern; no such file is read.
    wxDocTemplate* outlineTemplate = manager.FindTemplateForPath("outline.pvk");
    if (!outlineTemplate || !document->RegisterNewDocument(outlineTemplate))
        return nullptr;
    return wxDynamicCast(document->GetFirstView(), qmPlotweaveView);
}

void EditorTestOutlineHost::Close(qmPlotweaveDocument* document)
{
    // Clearing the modified flag keeps the close from asking whether to save.
    document->Modify(false);
    manager.CloseDocument(document, true);
}

wxString EditorTestOutlineHost::StatusText(int field) const
{
    wxStatusBar* bar = m_window ? m_window->GetStatusBar() : nullptr;
    // The marker text lets a test tell a missing bar or field from an empty one.
    return bar && field < bar->GetFieldsCount() ? bar->GetStatusText(field) : wxString("<no field>");
}

EditorTestMainWindow::EditorTestMainWindow()
{
    frame = new qmTestMainWindow(&manager);
    ShowMainWindow(frame);
}

qmMainFrame* EditorTestMainWindow::MainFrame() const
{
    return frame->GetMainFrame();
}

qmPlotweaveCard* AddEditorTestCard(qmPlotweaveDocument* document, qmPlotweaveLevel* level, int track, int column,
                                   const wxString& summary)
{
    auto* card = new qmPlotweaveCard;
    card->SetColumn(column);
    card->SetRow(track);
    card->SetSummary(summary);
    level->GetTrack(track)->AddCard(card);
    // Listed in its column first, then given its subcolumn, then counted in the column's subcolumns.
    document->RecalcAllLevels();
    document->ReorderLevelCards(level);
    document->RecalcAllLevels();
    return card;
}

std::vector<qmPlotweaveCard*> EditorTestLevelCards(qmPlotweaveDocument* document, qmPlotweaveLevel* level)
{
    std::vector<qmPlotweaveCard*> cards;
    for (qmPlotweaveCard* card = document->GetFirstCardOfLevel(level); card;
         card = document->FindNextCardInSequence(level, card, false))
    {
        // Stops if the sequence wraps round to its first card, which would otherwise loop for
        // ever.
        if (!cards.empty() && card == cards.front())
            break;
        cards.push_back(card);
    }
    return cards;
}

qmPlotweaveDocument* MakeFiveThousandCardTestDocument()
{
    auto* document = new qmPlotweaveDocument;
    document->InitNewContents(0);
    qmPlotweaveSheet* sheet = document->GetSheets().GetSheet(0);
    BuildEditorTestSheet(sheet, {100}, 50);
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    // Track 0 already holds 100 cards from the sheet builder, so 49 more tracks of 100 make 5000.
    for (int t = 1; t < 50; ++t)
        for (int c = 0; c < 100; ++c)
        {
            auto* card = new qmPlotweaveCard;
            card->SetColumn(c);
            card->SetRow(t);
            card->SetSummary(wxString::Format("Card %d.%d of the benchmark", t, c));
            level->GetTrack(t)->AddCard(card);
        }
    document->RecalcAllLevels();
    return document;
}

void SelectEditorTestPagesAbove(wxWindow* window)
{
    for (wxWindow* page = window; page && page->GetParent(); page = page->GetParent())
    {
        if (auto* book = wxDynamicCast(page->GetParent(), wxAuiNotebook))
        {
            const int index = book->GetPageIndex(page);
            // A notebook's child need not be a page. The walk goes on to the top, so nested
            // notebooks are all switched.
            if (index != wxNOT_FOUND)
                book->SetSelection(index);
        }
    }
}

bool WriteWindowPicture(wxWindow* window, const wxString& file)
{
    window->Refresh();
    // Repeated rounds let queued events, layout and painting settle before the pixels are copied
    // from the screen, where the window must be visible and uncovered.
    for (int round = 0; round < 50; ++round)
    {
        wxTheApp->ProcessPendingEvents();
        window->Update();
        wxTheApp->Yield(true);
    }
    wxScreenDC screen;
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap must be released from the DC before it is saved.
    memory.SelectObject(wxNullBitmap);
    return bitmap.SaveFile(file, wxBITMAP_TYPE_PNG);
}

std::function<int(wxDialog*)> NameTheTagInTheEditor(const wxString& name)
{
    // The name is captured by value because the handler runs after this function has returned. The
    // int casts give both returns the same type, as the lambda's deduced result requires.
    return [name](wxDialog* dialog) {
        auto* field = wxDynamicCast(dialog->FindWindow(qmTagEditorDialog::ID_TAG_EDITOR_NAME), wxTextCtrl);
        if (!field)
            return int(wxID_CANCEL);
        field->SetValue(name);
        // No OK button is pressed here, so the field's text is transferred to the dialog's data by
        // hand.
        dialog->TransferDataFromWindow();
        return int(wxID_OK);
    };
}
