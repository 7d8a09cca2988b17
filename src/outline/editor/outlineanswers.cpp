/*
 * Steers an open outline's window on behalf of find and replace and the global search, and
 * supplies tag icons to the card drawing. Each find answer first turns the main frame into the
 * outline's set of windows. When there is none, the request goes on to the base class, so hooks
 * added earlier still get their turn; once there is one, a missing pane or record ends the request
 * here. One static object of each class serves the whole program, and the install function puts
 * both in place or takes them away.
 */
#include "outline/editor/outlineanswers.h"
#include "foundation/kindcast.h"

#include "outline/editor/appplotweaveservices.h"
#include "toolhost/findoutlinehooks.h"
#include "toolhost/mainframeinterface.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/cardicons.h"
#include "outline/cards/editwindows.h"
#include "outline/cards/projectnotespane.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "recorddb/tablecontroller.h"

#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <vector>

namespace
{
// Null means that the frame's outline window is absent or of another class, and the answers below
// take it as "not ours".
qmPlotweaveWindows* OutlineAnswersWindows(qmMainFrame* frame)
{
    auto* window = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
    return window ? &window->GetWindows() : nullptr;
}

class OutlineAnswersFindHooks : public qmFindOutlineHooks
{
public:
    void ShowAnnotation(qmMainFrame* frame, int index) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        // Two nulls with different meanings: no windows passes the request on, while windows
        // without editing panes end it quietly at the tab check below.
        qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
        if (!windows)
            return qmFindOutlineHooks::ShowAnnotation(frame, index);
        qmCardEditorAnnotationTab* tab = panes ? panes->GetAnnotationTab() : nullptr;
        if (!tab || !tab->GetNotes() || !tab->GetNotes()->GetNote(index))
            return;
        // Only docked panes have their page brought forward; in another placement the note is
        // shown without a page change.
        if (panes->GetPlacement() == qmPlotweaveEditWindows::PlacementDocked)
            windows->SelectPage(wxT("Annotations"));
        // A note that is already current is left alone, so a second match inside it does not call
        // ShowNote again.
        if (tab->GetCurrentIndex() != index)
            tab->ShowNote(index, true, true, false);
    }
    wxTextEntryBase* ShowProjectNote(qmMainFrame* frame, int index) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        if (!windows)
            return qmFindOutlineHooks::ShowProjectNote(frame, index);
        auto* pane = qmDynamicCast<qmProjectNotesContainerWindow>(windows->GetNotesPane());
        if (!pane || !pane->GetNotes() || !pane->GetNotes()->GetNote(index))
            return nullptr;
        if (pane->GetCurrentIndex() != index)
            pane->ShowNote(index, true, true, false);
        // Asked after ShowNote, which may have changed the current editor. Null tells the caller
        // there is no text to search or select in.
        return pane->GetCurrentEditor() ? pane->GetTextCtrl() : nullptr;
    }
    wxTextEntryBase* ShowCardInPane(qmMainFrame* frame, qmPlotweaveCard* card, int pane) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        // The pane's control and the text entry interface are separate bases, so only a runtime
        // cast gets from one to the other; it yields null for a missing control too.
        return windows ? dynamic_cast<wxTextEntryBase*>(windows->ShowCardInPane(card, pane))
                       : qmFindOutlineHooks::ShowCardInPane(frame, card, pane);
    }
    void ShowCard(qmMainFrame* frame, qmPlotweaveCard* card, int pane) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        if (!windows)
            qmFindOutlineHooks::ShowCard(frame, card, pane);
        else if (qmPlotweaveEditWindows* panes = windows->GetEditWindows())
            panes->ShowCard(card, pane);
    }
    bool IsEditingInPlace(qmMainFrame* frame) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        if (!windows)
            return qmFindOutlineHooks::IsEditingInPlace(frame);
        qmPlotweaveEditorWindow* canvas = windows->GetCurrentEditorWindow();
        return canvas && canvas->HasInPlaceEditor();
    }
    wxTextEntryBase* GetActivePane(qmMainFrame* frame, int& pane) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        if (!windows)
            return qmFindOutlineHooks::GetActivePane(frame, pane);
        qmPlotweaveEditWindows* panes = windows->GetEditWindows();
        // Without panes the caller's pane number stays as it was, so it means something only when
        // a control comes back.
        return panes ? panes->GetFocusedTextCtrl(pane) : nullptr;
    }
    void ShowLevel(qmMainFrame* frame, qmPlotweaveLevel* level) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        if (!windows)
            return qmFindOutlineHooks::ShowLevel(frame, level);
        if (!level)
            return;
        // The sheet's page is turned to first, so the level becomes current on a sheet that is
        // showing.
        windows->GetOwner()->ShowSheetPage(level->GetSheet());
        if (qmPlotweaveView* view = windows->GetOwner()->GetView())
            view->SetCurrentLevel(level, false, true);
    }
    bool SelectPage(qmMainFrame* frame, const wxString& name) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        return windows ? windows->SelectPage(name) : qmFindOutlineHooks::SelectPage(frame, name);
    }
    bool ShowTableRecord(qmMainFrame* frame, const wxString& table, int record) override
    {
        qmPlotweaveWindows* windows = OutlineAnswersWindows(frame);
        if (!windows)
            return qmFindOutlineHooks::ShowTableRecord(frame, table, record);
        std::vector<wxTableViewContainerWindow*> panes;
        windows->CollectTablePanes(panes, wxString(), false);
        // ShowTablePage gives no result that is used here, so the panes are checked beforehand: a
        // table name that no pane carries returns false and leaves the current page alone.
        if (std::none_of(panes.begin(), panes.end(),
                         [&table](wxTableViewContainerWindow* pane) { return pane->GetTableName() == table; }))
            return false;
        windows->ShowTablePage(table, record);
        return true;
    }
};

OutlineAnswersFindHooks g_outlineAnswersFindHooks;

// The program's outline services: the application's settings and templates, and the card icons.
class OutlineAnswersIconServices : public qmAppPlotweaveServices
{
public:
    wxString FindIconFileName(const wxString& iconName) const override
    {
        const qmCardIcon* icon = qmGetIconManager().FindIcon(iconName);
        // An unknown icon name gives an empty file name rather than an error.
        return icon ? icon->GetFileName() : wxString();
    }
    wxBitmap GetIconBitmap(const wxString& iconName) const override
    {
        return qmGetIconManager().GetIconBitmap(iconName);
    }
};

OutlineAnswersIconServices g_outlineAnswersIconServices;
} // namespace

void qmInstallPlotweaveEditorAnswers(bool install)
{
    if (install)
    {
        qmAddFindOutlineHooks(&g_outlineAnswersFindHooks);
        // The setter hands back the services that were set before. If there were some they go
        // straight back in, and the icon services remain only when the answer was null.
        if (qmPlotweaveServices* previous = qmSetPlotweaveServices(&g_outlineAnswersIconServices))
            qmSetPlotweaveServices(previous);
        return;
    }
    qmRemoveFindOutlineHooks(&g_outlineAnswersFindHooks);
    // Services set by someone else since the installation are not this function's to remove, so
    // only its own object is taken off.
    if (&qmGetPlotweaveServices() == &g_outlineAnswersIconServices)
        qmSetPlotweaveServices(nullptr);
}
