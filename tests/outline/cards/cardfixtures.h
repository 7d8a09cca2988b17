// The card pane tests' stand-ins: a main window frame registered as the program's main window, an outline
// document with one sheet, one level and a track of cards, a view that records the card editing state the
// panes set, and a canvas that records when card editing ends.
#pragma once

#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/window.h>

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/toolbarcustomisation.h"

#include <functional>
#include <ostream>
#include <vector>

class qmCardEditorContentWindow;
class qmCardEditorMainTab;
class qmPlotweaveEditWindows;

// Both the card pane and the outline editor fixtures print wxString; a test binary may hold both.
#ifndef QM_TEST_PRINTS_WXSTRING
#define QM_TEST_PRINTS_WXSTRING
inline void PrintTo(const wxString& text, std::ostream* os)
{
    *os << '"' << text.ToStdString(wxConvUTF8) << '"';
}
#endif

class CardTestCanvas : public wxWindow, public qmPlotweaveCanvasLink
{
public:
    void CloseCardEditors() override { m_closedEditors++; }
    int m_closedEditors = 0;
};

class CardTestView : public wxView, public qmPlotweaveViewLink, public qmCardViewSeamTarget
{
public:
    void OnDraw(wxDC*) override {}
    qmPlotweaveSheet* GetCurrentSheet() const override { return m_sheet; }
    qmPlotweaveLevel* GetCurrentLevel() const override { return m_level; }
    qmPlotweaveCard* GetCurrentCard() const override { return m_card; }
    wxWindow* GetViewFrame() const override { return nullptr; }
    wxWindow* GetCurrentCanvas() const override { return m_canvas; }

    bool IsContentChanged() const override { return m_contentChanged; }
    void SetContentChanged(bool changed) override { m_contentChanged = changed; }
    void SetScriptDirty(bool dirty) override { m_scriptDirty = dirty; }
    void SetLastContentEditTime(long seconds) override { m_contentEditTime = seconds; }
    void SetCardDisplayStale(bool stale, wxLongLong milliseconds) override
    {
        m_displayStale = stale;
        m_displayStaleTime = milliseconds;
    }
    void InvalidateScript() override { m_scriptInvalidations++; }
    void UpdateScriptFromContent() override { m_scriptUpdates++; }
    void UpdateCardTreeItem(qmPlotweaveCard* card) override { m_treeItemCard = card; }
    void ApplyTemplateStyleSheet() override { m_templateSheetApplied++; }
    bool HasInPlaceEditor() const override { return m_inPlaceEditor; }
    void RemoveInPlaceEditor() override
    {
        m_inPlaceEditor = false;
        m_inPlaceRemovals++;
    }
    void ApplyPlotweaveFonts() override { m_fontsApplied++; }
    wxString GetSelectedEditorPaneName() const override { return m_selectedPane; }
    bool ShowPane(int paneNumber) override
    {
        m_shownPane = paneNumber;
        return true;
    }

    wxMenu* BuildTagMenu() override { return nullptr; }

    // Forgets every mark the panes set.
    void ClearMarks();

    qmPlotweaveSheet* m_sheet = nullptr;
    qmPlotweaveLevel* m_level = nullptr;
    qmPlotweaveCard* m_card = nullptr;
    wxWindow* m_canvas = nullptr;
    bool m_contentChanged = false;
    bool m_scriptDirty = false;
    long m_contentEditTime = 0;
    bool m_displayStale = false;
    wxLongLong m_displayStaleTime = 0;
    int m_scriptInvalidations = 0;
    int m_scriptUpdates = 0;
    qmPlotweaveCard* m_treeItemCard = nullptr;
    int m_templateSheetApplied = 0;
    bool m_inPlaceEditor = false;
    int m_inPlaceRemovals = 0;
    int m_fontsApplied = 0;
    wxString m_selectedPane;
    int m_shownPane = 0;
};

// A main window holding a docked pane set with a main tab and a content pane, over a document of two cards whose first
// card is open in the view.
class CardPaneFixture
{
public:
    CardPaneFixture();
    ~CardPaneFixture();
    CardPaneFixture(const CardPaneFixture&) = delete;
    CardPaneFixture& operator=(const CardPaneFixture&) = delete;

    // Opens the card as the canvas does: the view's open card, the pane set loads it and the document's
    // modified state is kept.
    void OpenCard(qmPlotweaveCard* card);

    wxFrame* frame = nullptr;
    CardTestCanvas* canvas = nullptr;
    qmPlotweaveDocument* document = nullptr;
    CardTestView* view = nullptr;
    qmPlotweaveSheet* sheet = nullptr;
    qmPlotweaveLevel* level = nullptr;
    qmPlotweaveCard* first = nullptr;
    qmPlotweaveCard* second = nullptr;
    qmCardEditorContentWindow* content = nullptr;
    qmCardEditorMainTab* mainTab = nullptr;
    qmPlotweaveEditWindows* panes = nullptr;
};

// Rich-text XML of paragraphs, each given as (paragraph style name, text).
wxString CardTestRichTextXml(const std::vector<std::pair<wxString, wxString>>& paragraphs);
// A character typed into the control as the keyboard delivers it.
void CardTestTypeChar(wxWindow* ctrl, wxChar character);

// The settings and one toolbar description, as the program registers it, that a pane builds its toolbar from;
// installed for the object's lifetime.
class CardTestToolBarHost : public qmSettingsHost
{
public:
    CardTestToolBarHost(const wxString& name, const std::function<void(wxToolBarCustomisationInfo&)>& fill)
    {
        auto* info = new wxToolBarCustomisationInfo(name);
        fill(*info);
        m_toolBars.AddInfo(info);
        m_previous = qmSetSettingsHost(this);
    }
    ~CardTestToolBarHost() override { qmSetSettingsHost(m_previous); }
    wxToolBarCustomisationManager* GetToolBarCustomisationManager() override { return &m_toolBars; }
    qmSettings* GetSettings() const override { return const_cast<qmSettings*>(&m_settings); }

    qmSettings m_settings;

private:
    wxToolBarCustomisationManager m_toolBars;
    qmSettingsHost* m_previous;
};
