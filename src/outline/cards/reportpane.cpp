/*
 * Connects the report pane with the settings, the shared report services and the outline view. The
 * panel holds the template and scope choices, a preferences button and a container around the
 * report window. A new template is stored by name in the report services and refreshed in every
 * main window, while a new scope goes to the settings and rebuilds just the pane of this window's
 * view. Links travel the other way: once qmInstallReportPane has registered the handler, a click
 * on a card or column link scrolls the outline canvas and selects the matching tree item. View,
 * canvas and template are looked up afresh on each use, and each lookup can give null.
 */
#include "outline/cards/reportpane.h"

#include "toolhost/accessors.h"
#include "toolhost/fileopening.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/pvhtmlwindow.h"
#include "controls/uitheme.h"
#include "foundation/files/appfunctions.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/reports/reportwindow.h"
#include "outline/reports/templateeditor.h"
#include "outline/structure/structurehelp.h"
#include "foundation/ui/writermessage.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/sizer.h>

wxIMPLEMENT_CLASS(qmPlotweaveReportPanel, wxPanel);

// The container handles just the request for the menu. The two template commands chosen from it
// are command events, so they travel up to the parent panel, whose table below handles them.
wxBEGIN_EVENT_TABLE(qmReportContainerWindow, qmEditorContainerWindow)
    EVT_CONTEXT_MENU(qmReportContainerWindow::OnContextMenu)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmPlotweaveReportPanel, wxPanel)
    EVT_CHOICE(qmID_REPORT_TEMPLATE_CHOICE, qmPlotweaveReportPanel::OnTemplateSelected)
    EVT_CHOICE(qmID_REPORT_SCOPE_CHOICE, qmPlotweaveReportPanel::OnScopeSelected)
    EVT_BUTTON(qmID_REPORT_PREFERENCES, qmPlotweaveReportPanel::OnReportPreferences)
    EVT_UPDATE_UI(qmID_REPORT_PREFERENCES, qmPlotweaveReportPanel::OnUpdateReportPreferences)
    EVT_MENU(qmID_REPORT_EDIT_ELEMENTS, qmPlotweaveReportPanel::OnEditTemplateElements)
    EVT_MENU(qmID_REPORT_EDIT_PARAGRAPHS, qmPlotweaveReportPanel::OnEditTemplateParagraphs)
wxEND_EVENT_TABLE()

namespace
{
// Looks the template up by its current name on each call, so no pointer is kept across a change of
// template. Callers must expect null.
qmPlotweaveReport* ReportPaneCurrentTemplate()
{
    return qmPlotweaveReport::FindTemplate(qmGetReportServices().GetCurrentReportTemplateName());
}

// The outline tool window of the main window holding the window, or null.
qmPlotweaveWindow* ReportPaneOutlineWindow(wxWindow* window)
{
    qmMainFrame* frame = FindMainFrame(window);
    return qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
}

// The main window's outline view, or null.
qmPlotweaveView* ReportPaneMainView(qmMainFrame* frame)
{
    auto* outline = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
    return outline ? outline->GetView() : nullptr;
}

// The main window's outline tree, or null.
qmPlotweaveTreeViewWindow* ReportPaneTree(qmMainFrame* frame)
{
    auto* outline = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
    return outline ? outline->GetWindows().GetOutlineTree() : nullptr;
}

// Gives the canvas of the page that is current now. The answer can change when another level is
// made current, so don't hold on to it across such a call.
qmPlotweaveEditorWindow* ReportPaneCanvas(qmPlotweaveWindow* outline)
{
    return outline ? outline->GetWindows().GetCurrentEditorWindow() : nullptr;
}

wxString ReportPaneHelpHtml()
{
    qmHelpPopupText help(_("Plotweave Report"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("View the story report here."));
    help.AddHelpLink(qmREPORT_PANE_HELP_TOPIC);
    return help.ToHtml();
}

// Selects the tree item and scrolls it into view; the tree's own selection handling runs as for a click.
bool ReportPaneSelectTreeItem(qmPlotweaveTreeViewWindow* tree, long treeItem)
{
    const wxTreeItemId item = qmTreeItemFromLong(treeItem);
    if (!tree || !item.IsOk())
        return false;
    tree->SelectItem(item);
    tree->EnsureVisible(item);
    return true;
}

// Leading decimal digits of the text; 0 when it does not start with a number.
long ReportPaneLeadingNumber(const wxString& text)
{
    // For "-12x" the loop starts at 1, builds 1 and then 12, stops at the x and returns -12. The
    // sign is kept so that callers can reject negative indexes, while text such as "abc" gives 0,
    // which is a valid index.
    long value = 0;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        i = 1;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7FFFFFFF)
            return 0;
    }
    return negative ? -value : value;
}

// Shows the card whose id is in the link, first on the canvas and then in the tree. The search
// covers just the sheet the canvas is showing; an id not found there leaves everything as it is.
void ReportPaneFollowCard(qmPlotweaveReportWindow* window, qmMainFrame* frame, qmPlotweaveEditorWindow* canvas,
                          const wxString& value)
{
    qmPlotweaveSheet* sheet = canvas->GetSheet();
    if (!FindPlotweaveDocument(window) || !sheet)
        return;
    qmPlotweaveCard* card = sheet->FindCardById(static_cast<int>(ReportPaneLeadingNumber(value)));
    if (!card)
        return;
    canvas->EnsureCardVisible(card, false);
    qmPlotweaveView* view = ReportPaneMainView(frame);
    // A card without a tree item has still been scrolled into view on the canvas; just the tree
    // step is skipped.
    if (view && card->GetTreeItem())
        ReportPaneSelectTreeItem(ReportPaneTree(frame), card->GetTreeItem());
}

// Follows a link made of a sheet name, a level index and a column index, both counted from 0.
// Everything is checked before the view is touched, so a link that no longer fits the document
// does nothing.
void ReportPaneFollowColumn(qmPlotweaveReportWindow* window, qmMainFrame* frame, qmPlotweaveEditorWindow* canvas,
                            const qmReportLinkPieces& pieces)
{
    if (!pieces.hasThird || !pieces.hasFourth)
        return;
    wxString sheetName = pieces.value;
    // Links carry a '|' where the sheet's name has a ':', so "Part|One" must become "Part:One"
    // before the search by name.
    sheetName.Replace(wxS("|"), wxS(":"));
    qmPlotweaveView* view = ReportPaneMainView(frame);
    qmPlotweaveDocument* document = view ? view->GetPlotweaveDocument() : nullptr;
    qmPlotweaveSheet* sheet = document ? document->GetSheets().FindSheetByName(sheetName) : nullptr;
    if (!sheet || !FindPlotweaveDocument(window))
        return;
    const long levelIndex = ReportPaneLeadingNumber(pieces.third);
    const long columnIndex = ReportPaneLeadingNumber(pieces.fourth);
    // With 3 levels, indexes 0 to 2 pass and 3 is refused. The test has to precede GetLevel, and
    // the level is needed in turn to check the column.
    if (levelIndex < 0 || levelIndex >= sheet->GetLevelCount())
        return;
    qmPlotweaveLevel* level = sheet->GetLevel(static_cast<int>(levelIndex));
    // The link may switch levels but not sheets: a column on a sheet other than the view's current
    // one is ignored.
    if (columnIndex < 0 || columnIndex >= level->GetColumns().GetCount() || sheet != view->GetCurrentSheet())
        return;
    if (level != view->GetCurrentLevel())
        view->SetCurrentLevel(level, false, true);
    // Making the level current may have given the page another canvas.
    if (qmPlotweaveEditorWindow* current = ReportPaneCanvas(ReportPaneOutlineWindow(window)))
        canvas = current;
    canvas->ScrollToColumn(static_cast<int>(columnIndex));
    qmPlotweaveTreeViewWindow* tree = ReportPaneTree(frame);
    const qmPlotweaveColumn* column = level->GetColumns().GetColumn(static_cast<int>(columnIndex));
    // A column with its own tree item is finished here. Otherwise the code below falls back on the
    // column's first card, which stands for the column in the tree.
    if (column && column->GetTreeItem() && ReportPaneSelectTreeItem(tree, column->GetTreeItem()))
        return;
    qmPlotweaveCardList cards;
    // The count above 0 guarantees that GetFirst has a node to give; an empty column ends with the
    // canvas scrolled and the tree selection unchanged.
    if (level->GetColumnCards(static_cast<int>(columnIndex), cards) > 0)
    {
        qmPlotweaveCard* first = cards.GetFirst()->GetData();
        if (first->GetTreeItem())
        {
            canvas->EnsureCardVisible(first, false);
            ReportPaneSelectTreeItem(tree, first->GetTreeItem());
        }
    }
}
} // namespace

void qmReportPaneFollowLink(qmPlotweaveReportWindow* window, const wxHtmlLinkInfo& link)
{
    // Web links go to the browser: the report window itself cannot load web pages, and a fetch would
    // block it. The HTML windows of the program share the rule of what a web link is. A report window
    // outside the outline (a wizard's message page) follows them too.
    if (const wxString address = wxGetHtmlBrowserAddress(link.GetHref()); !address.empty())
    {
        ViewHtmlFile(address, window);
        return;
    }
    qmMainFrame* frame = FindMainFrame(window);
    qmPlotweaveEditorWindow* canvas = ReportPaneCanvas(ReportPaneOutlineWindow(window));
    // From here on a link needs an outline with a canvas, even one that ends in LoadLinkTarget.
    // Only the web links above work without it.
    if (!frame || !canvas)
        return;
    const qmReportLinkPieces pieces = qmSplitReportLink(link.GetHref());
    if (!pieces.valid)
        return;
    // The first piece of the link picks the route. A kind other than card or column is left to the
    // report window to load as a target of its own.
    if (pieces.kind == wxS("card"))
        ReportPaneFollowCard(window, frame, canvas, pieces.value);
    else if (pieces.kind == wxS("column"))
        ReportPaneFollowColumn(window, frame, canvas, pieces);
    else
        window->LoadLinkTarget(link);
}

void qmInstallReportPane(bool install)
{
    // Passing null takes the handler out again, so the reports code no longer calls into this
    // pane.
    qmSetReportLinkHandler(install ? &qmReportPaneFollowLink : nullptr);
}

// ---------------------------------------------------------------------------------------------------
// Container

qmReportContainerWindow::qmReportContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : qmEditorContainerWindow(wxS("Report"), parent, id, pos, size, style)
{
    CreateAppearanceMenu();
}

qmReportContainerWindow::~qmReportContainerWindow()
{
    // PopupMenu does not take ownership of a menu, so the container deletes the last one built.
    delete m_contextMenu;
}

wxMenu* qmReportContainerWindow::BuildContextMenu()
{
    // Rebuilt on every call because the labels contain the name of the current template. The
    // container owns the result, and a pointer from an earlier call is dead after this line.
    // Without a template the member stays null, so the destructor has nothing to delete twice.
    delete m_contextMenu;
    m_contextMenu = nullptr;
    qmPlotweaveReport* report = ReportPaneCurrentTemplate();
    if (!report)
        return nullptr;
    m_contextMenu = new wxMenu;
    m_contextMenu->Append(qmID_REPORT_EDIT_ELEMENTS,
                          wxString::Format(_("Edit &Elements for Template %s"), report->GetName()));
    m_contextMenu->Append(qmID_REPORT_EDIT_PARAGRAPHS,
                          wxString::Format(_("Edit &Paragraphs for Template %s"), report->GetName()));
    m_contextMenu->AppendSeparator();
    m_contextMenu->Append(20000, _("Window &Appearance..."));
    return m_contextMenu;
}

void qmReportContainerWindow::OnContextMenu(wxContextMenuEvent& WXUNUSED(event))
{
    if (wxMenu* menu = BuildContextMenu())
        PopupMenu(menu);
}

// ---------------------------------------------------------------------------------------------------
// Panel

void qmPlotweaveReportPanel::Init()
{
    // Create can fail before CreateControls has run, and the pointers then keep these null values.
    m_templateChoice = nullptr;
    m_scopeChoice = nullptr;
    m_preferencesButton = nullptr;
    m_reportWindow = nullptr;
    m_container = nullptr;
    m_scopeChangeSuppressed = false;
}

bool qmPlotweaveReportPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                    long style)
{
    // Stops command events of the child controls at this panel, so they don't reach the windows
    // around it. Choices, buttons and menu commands must therefore be handled here or below.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, wxS("panel")))
        return false;
    CreateControls();
    if (GetSizer())
    {
        // Fit sizes the panel to its controls, and SetSizeHints then makes that the smallest size;
        // both need the sizer that CreateControls sets.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

bool qmPlotweaveReportPanel::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmPlotweaveReportPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxEXPAND | wxALL, 5);

    // Starts with no entries; UpdateAllReportWindows has the window set fill it. The order of the
    // entries matters, since OnTemplateSelected turns the selected position straight into a
    // template name.
    m_templateChoice = new wxChoice(this, qmID_REPORT_TEMPLATE_CHOICE, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                    0, wxDefaultValidator, wxS("choice"));
    m_templateChoice->SetHelpText(_("Report template"));
    if (ShowToolTips())
        m_templateChoice->SetToolTip(_("Report template."));
    top->Add(m_templateChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The position in this array is the value kept in the settings: 0, 1 or 2. Reordering or
    // inserting entries would change the meaning of scopes already saved, and the range test below
    // would need to follow.
    const wxString scopes[] = {_("Whole Project"), _("Current Sheet"), _("Current Level")};
    m_scopeChoice = new wxChoice(this, qmID_REPORT_SCOPE_CHOICE, wxDefaultPosition, wxDefaultSize, 3, scopes, 0,
                                 wxDefaultValidator, wxS("choice"));
    const long scope = qmGetPlotweaveServices().ReadSettingLong(wxS("Misc/ReportScope"), 0);
    // A saved value outside 0 to 2 falls back to the whole project; 5, for example, selects entry
    // 0.
    m_scopeChoice->SetSelection(scope >= 0 && scope <= 2 ? static_cast<int>(scope) : 0);
    m_scopeChoice->SetHelpText(_("Report scope"));
    if (ShowToolTips())
        m_scopeChoice->SetToolTip(_("Report scope"));
    top->Add(m_scopeChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_preferencesButton =
        new wxBitmapButton(this, qmID_REPORT_PREFERENCES, wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_BUTTON),
                           wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, wxS("button"));
    m_preferencesButton->SetHelpText(_("Report template preferences"));
    if (ShowToolTips())
        m_preferencesButton->SetToolTip(_("Report template preferences"));
    top->Add(m_preferencesButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_container = new qmReportContainerWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The report window is a child of the container, not of the panel. Its small starting size
    // hardly matters, because the container is added with proportion 1 and takes the height left
    // under the top row.
    m_reportWindow = new qmPlotweaveReportWindow(m_container, qmID_REPORT_WINDOW, wxDefaultPosition, wxSize(100, 20),
                                                 GetThemedBorderStyle() | wxHW_SCROLLBAR_AUTO);
    m_container->SetEditorWindow(m_reportWindow);
    sizer->Add(m_container, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // No layout or repaint is asked for yet, as the panel is still being built; Create fits the
    // sizer afterwards.
    ApplyAppearance(false);

    SetHelpText(ReportPaneHelpHtml());
    m_reportWindow->SetHelpText(ReportPaneHelpHtml());
}

void qmPlotweaveReportPanel::SetScopeSelection(int index)
{
    // While the flag is set OnScopeSelected returns at once, so a selection made by code neither
    // writes the setting nor rebuilds the report. Use this method, not the control itself, to show
    // a scope.
    m_scopeChangeSuppressed = true;
    m_scopeChoice->SetSelection(index);
    m_scopeChangeSuppressed = false;
}

void qmPlotweaveReportPanel::ApplyAppearance(bool refresh)
{
    qmApplicationServices* app = qmFindApplicationServices();
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    // Without application services or settings the width limits are left as they are, but a
    // requested layout and repaint still take place.
    if (app && settings)
        app->ApplyEditorWindowSettings(m_container, settings->m_restrictReportWidth, settings->m_maxReportWidth);
    if (refresh)
    {
        m_container->Layout();
        m_container->Refresh();
    }
}

qmPlotweaveView* qmPlotweaveReportPanel::GetView() const
{
    // Goes through the current canvas, so an outline window with no canvas gives null even if it
    // has a view. The const_cast is there because the window search takes a non-const pointer.
    qmPlotweaveEditorWindow* canvas =
        ReportPaneCanvas(ReportPaneOutlineWindow(const_cast<qmPlotweaveReportPanel*>(this)));
    return canvas ? canvas->GetView() : nullptr;
}

void qmPlotweaveReportPanel::OnTemplateSelected(wxCommandEvent& WXUNUSED(event))
{
    qmReportServices& services = qmGetReportServices();
    const wxString previous = services.GetCurrentReportTemplateName();
    const wxString name = qmPlotweaveReport::GetTemplateName(m_templateChoice->GetSelection());
    if (!name.empty())
        services.SetCurrentReportTemplateName(name);
    // Compares what the services hold now with what they held before, so choosing the same
    // template again, or an entry without a name, costs no rebuild. All windows are updated
    // because the current template is shared, and their caches are dropped with it.
    if (services.GetCurrentReportTemplateName() != previous)
        UpdateAllReportWindows(false, true);
}

void qmPlotweaveReportPanel::OnScopeSelected(wxCommandEvent& WXUNUSED(event))
{
    if (m_scopeChangeSuppressed)
        return;
    // The setting is written before the pane is rebuilt, because UpdateReportPane is not given the
    // scope.
    if (qmSettings* settings = qmGetSettingsHost().GetSettings())
        settings->m_reportScope = m_scopeChoice->GetSelection();
    qmPlotweaveView* view = GetView();
    if (view && view->GetPlotweaveDocument())
        view->UpdateReportPane();
}

void qmPlotweaveReportPanel::OnUpdateReportPreferences(wxUpdateUIEvent& event)
{
    // Greyed while no preferences dialog is installed.
    event.Enable(qmHasPreferencesDialog());
}

void qmPlotweaveReportPanel::OnReportPreferences(wxCommandEvent& WXUNUSED(event))
{
    qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (!settings)
        return;
    qmPlotweaveView* view = GetView();
    // The document may be null; the dialog is opened all the same, on the Report page of the
    // Plotweave group.
    wxObject* document = view ? view->GetPlotweaveDocument() : nullptr;
    qmMainFrame* frame = FindMainFrame(this);
    settings->ShowPreferencesDialog(_("Plotweave"), _("Report"), document, frame ? qmMainFrameWindow(frame) : nullptr);
}

// Opens the template editor on the given page, 1 for elements and 2 for paragraphs, and waits for
// it. Cancelling ends the method with nothing saved and no window updated.
void qmPlotweaveReportPanel::EditCurrentTemplate(int page)
{
    qmPlotweaveReport* report = ReportPaneCurrentTemplate();
    if (!report)
        return;
    qmPlotweaveView* view = GetView();
    qmPlotweaveReportTemplateEditorDialog editor(report, view ? view->GetPlotweaveDocument() : nullptr,
                                                 GetTopLevelParentWindow(this), wxID_ANY, _("Edit Report Template"),
                                                 wxDefaultPosition, wxSize(400, 300));
    editor.GetBookCtrl()->SetSelection(page);
    if (editor.ShowModal() != wxID_OK)
        return;
    // A failed save is reported but does not stop the update below. The document caches are kept
    // there, unlike after a change of template.
    if (!report->SaveTemplate())
        qmTellWriterWarning(
            wxString::Format(_("Sorry, could not save the report template %s."), report->GetName()));
    UpdateAllReportWindows(false, false);
}

void qmPlotweaveReportPanel::OnEditTemplateElements(wxCommandEvent& WXUNUSED(event))
{
    EditCurrentTemplate(1);
}

void qmPlotweaveReportPanel::OnEditTemplateParagraphs(wxCommandEvent& WXUNUSED(event))
{
    EditCurrentTemplate(2);
}

// ---------------------------------------------------------------------------------------------------
// Every main window

void UpdateAllReportWindows(bool setFontSize, bool invalidateCache)
{
    // Read once for all windows; 2 is used when the setting is absent.
    const long fontStep = qmGetPlotweaveServices().ReadSettingLong(wxS("Misc/ReportSize"), 2);
    for (qmMainFrame* frame : qmGetMainFrames())
    {
        auto* outline = qmDynamicCast<qmPlotweaveWindow>(qmMainFramePlotweaveWindow(frame));
        if (!outline)
            continue;
        qmPlotweaveWindows& windows = outline->GetWindows();
        // Done before the canvas and view are checked, so a report window gets its new font size
        // even when its outline has no view to update.
        if (setFontSize)
            if (auto* window = dynamic_cast<qmPlotweaveReportWindow*>(windows.GetReportWindow()))
                window->SetBaseFontSize(static_cast<int>(fontStep));
        qmPlotweaveEditorWindow* canvas = windows.GetCurrentEditorWindow();
        qmPlotweaveView* view = canvas ? canvas->GetView() : nullptr;
        if (!view)
            continue;
        // The cache must be marked stale before UpdateReportPane runs further down, or the report
        // could be built from the old contents.
        if (invalidateCache)
            if (qmPlotweaveDocument* document = view->GetPlotweaveDocument())
                document->SetCacheValid(false);
        windows.FillReportTemplateChoice();
        view->ApplyTemplateStyleSheet();
        view->UpdateReportPane();
        if (qmPlotweaveDocument* document = qmMainFramePlotweaveDocument(frame))
        {
            document->InvalidateCardStyles();
            document->UpdateDisplayStyleSheet();
            // The canvas can't be null here, because the view was obtained from it. Only display
            // policy 3 asks for this repaint.
            if (document->GetVisualProperties().GetCardDisplayPolicy() == 3)
                canvas->Refresh();
        }
    }
}
