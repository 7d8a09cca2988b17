/*
 * Changes the font in which summaries are shown, on commands from the summary control's context
 * menu. The control only builds the menu; the chosen command travels up to the container, whose
 * handlers call ChangeSummaryFont with 1, -1 or 0. The font is kept in the document's visual
 * properties, so a change is not tied to one card.
 */
#include "outline/cards/summarypane.h"

#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"

#include <wx/menu.h>

wxIMPLEMENT_CLASS(qmSummaryContainerWindow, qmEditorContainerWindow);
wxIMPLEMENT_DYNAMIC_CLASS(qmSummaryTextCtrl, qmCardEditorRichTextCtrl);

// The update handler is bound to a range, so the id for Smaller must lie between those for Larger
// and More.
wxBEGIN_EVENT_TABLE(qmSummaryContainerWindow, qmEditorContainerWindow)
    EVT_MENU(ID_QM_TEXT_SIZE_LARGER, qmSummaryContainerWindow::OnLarger)
    EVT_MENU(ID_QM_TEXT_SIZE_SMALLER, qmSummaryContainerWindow::OnSmaller)
    EVT_MENU(ID_QM_TEXT_SIZE_MORE, qmSummaryContainerWindow::OnMore)
    EVT_UPDATE_UI_RANGE(ID_QM_TEXT_SIZE_LARGER, ID_QM_TEXT_SIZE_MORE, qmSummaryContainerWindow::OnUpdateFontItems)
    EVT_MENU(ID_QM_WINDOW_APPEARANCE, qmSummaryContainerWindow::OnWindowAppearance)
wxEND_EVENT_TABLE()

qmSummaryContainerWindow::qmSummaryContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : qmEditorContainerWindow(wxS("Summary"), parent, id, pos, size, style)
{
}

void qmSummaryContainerWindow::ChangeSummaryFont(int step)
{
    qmPlotweaveDocument* document = qmCardPaneFindDocument(this);
    if (!document)
        return;
    // A reference, so assigning to it changes the document's own font.
    wxFont& font = document->GetVisualProperties().m_summaryWindowFont;
    if (step != 0)
    {
        // An unset font has no size to step from, so the container's font is used as the start: at
        // 10 points, step 1 stores 11.
        wxFont changed = font.IsOk() ? font : GetFont();
        changed.SetPointSize(changed.GetPointSize() + step);
        font = changed;
    }
    else if (!qmCardPaneChooseOverallFont(wxGetTopLevelParent(this), font))
    {
        return;
    }
    // Reached only once a font was set; a cancelled font dialog returns above, leaving the
    // document unmarked.
    document->Modify(true);
    qmCardViewApplyPlotweaveFonts(document);
}

void qmSummaryContainerWindow::OnLarger(wxCommandEvent& WXUNUSED(event))
{
    ChangeSummaryFont(1);
}

void qmSummaryContainerWindow::OnSmaller(wxCommandEvent& WXUNUSED(event))
{
    ChangeSummaryFont(-1);
}

void qmSummaryContainerWindow::OnMore(wxCommandEvent& WXUNUSED(event))
{
    ChangeSummaryFont(0);
}

void qmSummaryContainerWindow::OnUpdateFontItems(wxUpdateUIEvent& event)
{
    wxWindow* editor = GetEditorWindow();
    // The font items are greyed while there is no editor or it is disabled.
    event.Enable(editor && editor->IsEnabled());
}

void qmSummaryTextCtrl::CreateContextMenu()
{
    wxMenu* menu = NewContextMenuWithEditingItems();
    auto* fontMenu = new wxMenu;
    fontMenu->Append(ID_QM_TEXT_SIZE_LARGER, _("&Larger"));
    fontMenu->Append(ID_QM_TEXT_SIZE_SMALLER, _("&Smaller"));
    fontMenu->AppendSeparator();
    fontMenu->Append(ID_QM_TEXT_SIZE_MORE, _("&More..."));
    menu->AppendSubMenu(fontMenu, _("O&verall Font"));
    menu->AppendSeparator();
    menu->Append(ID_QM_WINDOW_APPEARANCE, _("Window &Appearance..."));
}
