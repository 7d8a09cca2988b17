// Stand-ins for the command tests: services that record messages and answer the integrity dialog, a view
// and a canvas that record what commands ask of them, and a sheet of several levels with whole ranges.
#pragma once

#include "modelfixtures.h"

#include "outline/model/clipboard.h"
#include "outline/model/commands.h"

#include <wx/frame.h>

#include <vector>

class CommandTestServices : public FakePlotweaveServices
{
public:
    qmPlotweaveClipboard& GetCardClipboard() const override { return m_clipboard; }
    qmPinboardClipboardLink* GetPinboardClipboard() const override { return m_pinboard; }
    bool NoteAction(const wxString& text, bool) const override
    {
        m_notes.push_back(text);
        return false;
    }
    int ShowMessageBox(const wxString& message, const wxString& caption, long, wxWindow*) const override
    {
        m_messages.push_back(message);
        m_captions.push_back(caption);
        return wxOK;
    }
    int ShowIntegrityProblemDialog(const wxString& report, wxWindow*, const wxString& title, const wxSize& size,
                                   long) const override
    {
        m_reports.push_back(report);
        m_captions.push_back(title);
        m_dialogSize = size;
        return m_integrityAnswer;
    }

    mutable qmPlotweaveClipboard m_clipboard;
    qmPinboardClipboardLink* m_pinboard = nullptr;
    int m_integrityAnswer = wxID_CANCEL;
    mutable std::vector<wxString> m_notes;
    mutable std::vector<wxString> m_messages;
    mutable std::vector<wxString> m_captions;
    mutable std::vector<wxString> m_reports;
    mutable wxSize m_dialogSize;
};

// A pinboard clipboard of notes, each a text and an optional card.
class FakePinboardClipboard : public qmPinboardClipboardLink
{
public:
    bool IsEmpty() const override { return m_texts.empty(); }
    wxDateTime GetCopyTime() const override { return m_time; }
    int GetShapeCount() const override { return static_cast<int>(m_texts.size()); }
    bool IsRichTextNote(int index) const override { return !m_texts[index].empty(); }
    wxString GetNotePlainText(int index) const override { return m_texts[index]; }
    const qmPlotweaveCard* GetNoteCard(int index) const override { return m_cards[index]; }

    std::vector<wxString> m_texts;
    std::vector<const qmPlotweaveCard*> m_cards;
    wxDateTime m_time;
};

class RecordingCanvas : public FakeCanvas
{
public:
    void CloseCardEditors() override { m_closedEditors++; }
    void CommitColumnLabelEdit() override { m_labelCommits++; }
    void UpdateEditorTrackChoice(qmPlotweaveCard* card) override { m_trackChoiceCard = card; }
    void EnsureCardVisible(qmPlotweaveCard* card) override { m_visibleCard = card; }
    wxRect GetVisibleRect() const override { return m_visible; }
    bool GetLastMousePosition(wxPoint& point) const override
    {
        point = m_mouse;
        return m_hasMouse;
    }
    qmPlotweaveDocument* GetCanvasDocument() const override { return m_document; }

    qmPlotweaveDocument* m_document = nullptr;
    int m_closedEditors = 0;
    int m_labelCommits = 0;
    qmPlotweaveCard* m_trackChoiceCard = nullptr;
    qmPlotweaveCard* m_visibleCard = nullptr;
    wxRect m_visible;
    wxPoint m_mouse;
    bool m_hasMouse = false;
};

class RecordingView : public FakeView
{
public:
    qmPlotweaveCard* GetCurrentCard() const override { return m_card; }
    bool UpdateOutlineTreeForHint(const qmPlotweaveViewHint& hint) override
    {
        m_hints.push_back(hint);
        return hint.IsFullUpdate() && m_fullUpdatesRebuild;
    }
    void EnableTreeSelectionHandling(bool enable) override { m_treeHandling.push_back(enable); }
    void SelectCardInTree(qmPlotweaveCard* card) override { m_treeSelected = card; }
    void RebuildOutlineTree() override { m_treeRebuilds++; }
    void UpdateStatusText() override { m_statusUpdates++; }
    bool SetCurrentLevel(qmPlotweaveLevel* level, bool, bool) override
    {
        m_level = level;
        m_levelChanges++;
        return true;
    }
    void UpdateLevelChoice(qmPlotweaveSheet*) override { m_levelChoiceUpdates++; }
    void UpdateSheetPageText(qmPlotweaveSheet* sheet) override { m_pageTextSheet = sheet; }
    void CommitCardEdits() override { m_cardCommits++; }
    bool CommitProjectNotes() override { return ++m_notesCommits > 0; }
    bool UpdateProjectNotesPane() override { return ++m_notesPaneUpdates > 0; }
    void UpdateCardEditorTags(qmPlotweaveCard* card) override { m_tagsCard = card; }
    void RefreshCardEditorPanes(qmPlotweaveCard* card) override { m_panesCard = card; }

    qmPlotweaveCard* m_card = nullptr;
    bool m_fullUpdatesRebuild = true;
    std::vector<qmPlotweaveViewHint> m_hints;
    std::vector<bool> m_treeHandling;
    qmPlotweaveCard* m_treeSelected = nullptr;
    int m_treeRebuilds = 0;
    int m_statusUpdates = 0;
    int m_levelChanges = 0;
    int m_levelChoiceUpdates = 0;
    qmPlotweaveSheet* m_pageTextSheet = nullptr;
    int m_cardCommits = 0;
    int m_notesCommits = 0;
    int m_notesPaneUpdates = 0;
    qmPlotweaveCard* m_tagsCard = nullptr;
    qmPlotweaveCard* m_panesCard = nullptr;
};

// A document whose first sheet has levels of the given column counts, each column spanning an even share
// of the next level's columns, the given number of tracks on every level, and a view and canvas showing it.
class CommandFixture
{
public:
    CommandFixture(const std::vector<int>& columns, int tracks);
    ~CommandFixture();
    CommandFixture(const CommandFixture&) = delete;
    CommandFixture& operator=(const CommandFixture&) = delete;

    qmPlotweaveLevel* Level(int index) const { return sheet->GetLevel(index); }
    // The integrity check's messages; empty when the sheet is whole.
    wxString Integrity() const;
    // The level's ranges as "(low,high) (low,high) ...".
    wxString Ranges(int level) const;
    qmPlotweaveCommandProcessor* Processor() const;
    // Selects the cards on the level (and nothing else).
    void Select(qmPlotweaveLevel* level, const std::vector<qmPlotweaveCard*>& cards);

    CommandTestServices services;
    qmPlotweaveDocument* document;
    qmPlotweaveSheet* sheet;
    wxFrame* frame;
    RecordingCanvas* canvas;
    RecordingView* view;
};

// Every card of the level as "summary@row:column" in track order.
wxString DescribeLevelCards(const qmPlotweaveLevel* level);
