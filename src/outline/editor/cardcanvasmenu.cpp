// The card canvas's menus: the card context menu (also shown by the outline tree), and the menu of a
// card's links. Their commands travel up to the outline view, which carries them out on the document's
// context card and cell.
#include "outline/editor/cardcanvas.h"

#include "toolhost/accessors.h"
#include "foundation/ui/menus.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/viewcommands.h"
#include "outline/model/cardlinks.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"

#include <wx/log.h>
#include <wx/menu.h>

namespace
{
const int CanvasMenuSelectId = 4637;
const int CanvasMenuAppearanceId = 15605;
// UpdateContextMenuLabels finds the submenu again by this id, so it must stay unique within the
// whole menu.
const int CanvasMenuMoreId = 14003;
// A card's links get items 7100 up to 7198; the last id of the range is never an item.
const int CanvasMenuMaxLinks = qmID_PLOTWEAVE_LAST_LINK - qmID_PLOTWEAVE_FIRST_LINK;
const int CanvasMenuLinkTextLength = 50;

// A null window or menu counts as not shown and gives false.
bool CanvasMenuDefaultPopup(wxWindow* window, wxMenu* menu, const wxPoint& position)
{
    return window && menu && window->PopupMenu(menu, position);
}

// Never null: the setter below puts the default back in place of null, so callers use it
// unchecked.
qmCardCanvasMenuPopup g_canvasMenuPopup = CanvasMenuDefaultPopup;

// The outline tree shows the canvas's menu with the canvas's labels.
wxMenu* CanvasMenuForTree(qmPlotweaveEditorWindow* canvas)
{
    return canvas ? canvas->GetContextMenu() : nullptr;
}

// The section name of a level of the sheet's structure, or the fallback; the index is checked first.
wxString CanvasMenuLevelWord(const qmPlotweaveSheet* sheet, int index, const wxString& fallback)
{
    if (!sheet || index < 0 || index >= sheet->GetStructureDefinition().GetLevelCount())
        return fallback;
    const qmLevelDefinition* level = sheet->GetStructureDefinition().GetLevel(index);
    // A level without a section name gets the fallback too, so a label never ends up with a blank
    // word.
    return level && !level->GetSectionName().empty() ? level->GetSectionName() : fallback;
}

void CanvasMenuSetLabel(wxMenu* menu, int id, const wxString& label)
{
    // An id the menu lacks is passed over silently; FindItem also looks inside submenus.
    if (wxMenuItem* item = menu->FindItem(id))
        item->SetItemLabel(label);
}
} // namespace

// Returns null when the default was in place. Passing the returned value back later therefore
// restores whatever was there before, the default included.
qmCardCanvasMenuPopup qmSetCardCanvasMenuPopup(qmCardCanvasMenuPopup popup)
{
    qmCardCanvasMenuPopup previous = g_canvasMenuPopup;
    g_canvasMenuPopup = popup ? popup : CanvasMenuDefaultPopup;
    return previous == CanvasMenuDefaultPopup ? nullptr : previous;
}

bool qmPopupCardCanvasMenu(wxWindow* window, wxMenu* menu, const wxPoint& position)
{
    return g_canvasMenuPopup(window, menu, position);
}

// Replaces the whole menu, so a pointer got earlier from GetContextMenu is dead after this call.
// The hook is set again on each build, which does no harm: it is one plain function that is handed
// the canvas it should serve.
void qmPlotweaveEditorWindow::BuildContextMenu()
{
    qmGetPlotweaveCardCommandHooks().getCanvasContextMenu = CanvasMenuForTree;
    delete m_contextMenu;
    m_contextMenu = new wxMenu;
    wxMenu* menu = m_contextMenu;
    {
        // The accelerator text names a mouse click, which the menu's accelerator parser does not know.
        wxLogNull quiet;
        menu->Append(qmID_PLOTWEAVE_NEW_CARD_HERE, _("&New Card\tCtrl+RClick"));
    }
    menu->AppendSeparator();
    menu->Append(qmID_PLOTWEAVE_CUT_CARD, _("Cu&t Card"));
    menu->Append(qmID_PLOTWEAVE_COPY_CARD, _("&Copy Card"));
    menu->Append(qmID_PLOTWEAVE_PASTE_HERE, _("&Paste Here"));
    menu->AppendSeparator();
    menu->Append(4649, _("Move to Poc&ket"));
    menu->Append(4648, _("Insert from P&ocket..."));
    menu->AppendSeparator();
    menu->Append(qmID_PLOTWEAVE_INSERT_COLUMN_HERE, _("&Insert Column"));
    menu->Append(qmID_PLOTWEAVE_APPEND_COLUMN, _("App&end Column"));
    menu->Append(qmID_PLOTWEAVE_DELETE_COLUMN, _("Delete Col&umn"));
    menu->Append(qmID_PLOTWEAVE_DELETE_COLUMNS, _("Delete Colu&mns..."));
    menu->AppendSeparator();
    // A general word for now; UpdateContextMenuLabels puts in the sheet's own section name before
    // the menu is handed out or shown.
    const wxString section = _("Section");
    menu->Append(qmID_PLOTWEAVE_ADD_SECTION, wxString::Format(_("&Add %s"), section));
    menu->Append(qmID_PLOTWEAVE_INSERT_SECTION, wxString::Format(_("&Insert %s"), section));
    menu->Append(qmID_PLOTWEAVE_INSERT_SECTION_BREAK, wxString::Format(_("Insert %s &Break"), section));
    menu->Append(qmID_PLOTWEAVE_DELETE_SECTION, wxString::Format(_("&Delete %s"), section));
    menu->AppendSeparator();
    auto* select = new wxMenu;
    select->AppendCheckItem(qmID_PLOTWEAVE_SELECT_THIS, _("&This"));
    select->AppendSeparator();
    select->Append(qmID_PLOTWEAVE_SELECT_ALL, _("&All\tCtrl+A"));
    select->Append(qmID_PLOTWEAVE_SELECT_ROW, _("&Row"));
    select->Append(qmID_PLOTWEAVE_SELECT_LEFT, _("Cards to &Left"));
    select->Append(qmID_PLOTWEAVE_SELECT_RIGHT, _("Cards to R&ight"));
    // From here on the parent menu owns the submenu and deletes it along with itself.
    menu->Append(CanvasMenuSelectId, _("&Select"), select);
    menu->AppendSeparator();
    menu->Append(qmID_PLOTWEAVE_PROMOTE_CARD, _("P&romote in Column"));
    menu->AppendSeparator();
    menu->Append(CanvasMenuAppearanceId, _("Appea&rance..."));
    menu->AppendSeparator();
    auto* more = new wxMenu;
    // This may add nothing if there is no menu bar yet. The empty submenu is still attached, so
    // that it can be filled later.
    AddMainMenuCopies(more);
    menu->Append(CanvasMenuMoreId, _("&More"), more);
}

// Without a main window or menu bar the submenu stays empty, and that emptiness is what makes
// UpdateContextMenuLabels try again.
void qmPlotweaveEditorWindow::AddMainMenuCopies(wxMenu* more)
{
    qmMainFrame* main = FindMainFrame(this);
    wxFrame* frame = main ? qmMainFrameWindow(main) : nullptr;
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return;
    // The main window builds "&Tools" only where its tool set has that menu, so a title the bar lacks
    // is simply left out.
    static const char* const titles[] = {wxTRANSLATE("&File"),  wxTRANSLATE("&Edit"), wxTRANSLATE("F&ormat"),
                                         wxTRANSLATE("&Plotweave"), wxTRANSLATE("&Tools"), wxTRANSLATE("&View"),
                                         wxTRANSLATE("&Help")};
    for (const char* title : titles)
    {
        // The titles in the table are only marked for translation. The bar holds translated ones,
        // so the lookup has to use the translated text.
        const wxString label = wxGetTranslation(title);
        const int index = bar->FindMenu(label);
        if (index == wxNOT_FOUND)
            continue;
        // A wxMenu can hang in only one place, so the bar keeps its own menu and a copy goes in
        // here.
        if (wxMenu* copy = CopyMenu(bar->GetMenu(index)))
            more->AppendSubMenu(copy, label);
    }
}

// Builds the menu on first use and refreshes its labels on every call. The canvas keeps ownership,
// so callers must not delete the result.
wxMenu* qmPlotweaveEditorWindow::GetContextMenu()
{
    if (!m_contextMenu)
        BuildContextMenu();
    UpdateContextMenuLabels();
    return m_contextMenu;
}

void qmPlotweaveEditorWindow::UpdateContextMenuLabels()
{
    if (!m_contextMenu)
        BuildContextMenu();
    wxMenu* menu = m_contextMenu;
    // A canvas made before the main window had its menu bar gets the copies now.
    if (wxMenuItem* moreItem = menu->FindItem(CanvasMenuMoreId); moreItem && moreItem->GetSubMenu() &&
                                                                   moreItem->GetSubMenu()->GetMenuItemCount() == 0)
        AddMainMenuCopies(moreItem->GetSubMenu());
    const int levelIndex = m_level ? m_level->GetLevelNumber() : 0;
    // Sections are named after the level above and columns after the canvas's own level. If the
    // structure's levels are Act and Scene, a canvas on level 1 offers "Add Act" and "Insert
    // Column (Scene)". On level 0 the index is -1, which gives the fallback "Section".
    const wxString section = CanvasMenuLevelWord(m_sheet, levelIndex - 1, _("Section"));
    const wxString column = CanvasMenuLevelWord(m_sheet, levelIndex, _("Column"));
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_ADD_SECTION, wxString::Format(_("&Add %s"), section));
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_INSERT_SECTION, wxString::Format(_("&Insert %s"), section));
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_INSERT_SECTION_BREAK, wxString::Format(_("Insert %s &Break"), section));
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_DELETE_SECTION, wxString::Format(_("&Delete %s"), section));
    // Without a document the column items keep the labels they already have.
    if (!GetDocument())
        return;
    // Each label is made afresh rather than from the current one, so repeated updates do not pile
    // up bracketed words.
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_INSERT_COLUMN_HERE,
                       wxString::Format(wxT("%s (%s)"), _("&Insert Column"), column));
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_APPEND_COLUMN,
                       wxString::Format(wxT("%s (%s)"), _("App&end Column"), column));
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_DELETE_COLUMN,
                       wxString::Format(wxT("%s (%s)"), _("Delete Col&umn"), column));
    // The dots are left out of the translated text here and added after the bracket, giving
    // "Delete Columns (Scene)...".
    CanvasMenuSetLabel(menu, qmID_PLOTWEAVE_DELETE_COLUMNS,
                       wxString::Format(wxT("%s (%s)..."), _("Delete Colu&mns"), column));
}

// Takes a point in scrolled content coordinates, while the popup needs client ones. With the
// content scrolled by (400, 0), a point of (500, 300) opens the menu at (90, 298), slightly up and
// left of the pointer.
void qmPlotweaveEditorWindow::PopupContextMenu(const wxPoint& point)
{
    UpdateContextMenuLabels();
    // Sends the update events through the canvas, so that handlers set the state of the items just
    // before they are seen.
    m_contextMenu->UpdateUI(this);
    qmPopupCardCanvasMenu(this, m_contextMenu, point - GetScrollOrigin() - wxPoint(10, 2));
}

void qmPlotweaveEditorWindow::OnContextMenu(wxContextMenuEvent& event)
{
    // Context menu events travel up from child windows; one that did not start on the canvas
    // itself is passed on.
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    // An event without a position, as from the keyboard, uses the place of the mouse pointer
    // instead.
    const wxPoint screen = event.GetPosition() == wxDefaultPosition ? wxGetMousePosition() : event.GetPosition();
    const wxPoint point = ScreenToClient(screen) + GetScrollOrigin();
    m_lastMousePoint = point;
    qmPlotweaveDocument* document = GetDocument();
    if (document && m_level && m_sheet)
    {
        // A mouse operation under way ends and the capture is given up before the menu opens;
        // otherwise mouse input would keep going to the canvas.
        CancelMouseOperation(point);
        ReleaseMouseIfCaptured();
        TakeContextCardAt(point);
        int track = 0;
        int column = 0;
        // The result is a set of flags. Track and column are stored only when the "nothing" flag
        // is clear; on a miss the zeros set above are not taken for a real cell. The track index
        // goes into what the document calls its context level.
        if (!(document->HitTest(m_level, point, track, column, false, 0) & qmGRID_HIT_NOTHING))
        {
            document->SetContextLevel(track);
            document->SetContextColumn(column);
        }
    }
    // Reached without a document, level or sheet as well; the menu then opens with no context set
    // here.
    PopupContextMenu(point);
}

// The canvas owns the menu, and it lives only until the next call, which deletes it even when that
// call returns null.
wxMenu* qmPlotweaveEditorWindow::BuildLinkMenu(qmPlotweaveCard* card)
{
    delete m_linkMenu;
    // Cleared at once because the early return below would otherwise leave a deleted pointer for
    // the next call to delete again.
    m_linkMenu = nullptr;
    qmPlotweaveDocument* document = GetDocument();
    qmCardLinks* links = card ? card->GetLinks() : nullptr;
    if (!document || !links || links->GetCount() == 0)
        return nullptr;
    m_linkMenu = new wxMenu;
    // Links beyond the id range get no item, so their ids cannot run into other commands.
    const int count = std::min(links->GetCount(), CanvasMenuMaxLinks);
    for (int index = 0; index < count; ++index)
    {
        // A null link leaves a gap in the ids instead of moving the later ones up: with link 3
        // missing, link 4 is still 7104. The id minus the first id is thus the link's index.
        if (const qmCardLink* link = links->GetLink(index))
            m_linkMenu->Append(qmID_PLOTWEAVE_FIRST_LINK + index,
                               _("Go to ") + link->GetDisplayText(document, CanvasMenuLinkTextLength));
    }
    return m_linkMenu;
}
