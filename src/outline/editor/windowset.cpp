/*
 * Builds the three notebooks of a Plotweave window and finds, updates and removes the panes on
 * their tabs. CreateNotebooks sets up the docking manager and has CreatePane make each built-in
 * pane, whose pointer is kept in a member. Since tabs can be dragged between notebooks, later
 * lookups search the notebooks by untranslated pane name (FindPane) or by window pointer
 * (FindPage) and don't rely on where a pane was first placed. Card editing goes through
 * GetEditWindows, which picks the floating editor's panes or the docked ones. Table panes live in
 * a fixed array of three plus a list of added ones, and the document is reached through the
 * current canvas's view.
 */
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"

#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/ui/helppopup.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "recorddb/schema.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/contenteditorframe.h"
#include "outline/cards/contentwindow.h"
#include "outline/cards/maintab.h"
#include "outline/cards/projectnotespane.h"
#include "outline/cards/reportpane.h"
#include "outline/reports/reportwindow.h"
#include "outline/cards/tagsearchpane.h"
#include "values/picturevariant.h"
#include "images/imageblock.h"
#include "images/bitmaphelpers.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <iterator>

namespace
{
// The notebook styles of all three areas.
const long kWindowSetNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                                     wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                     wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_MIDDLE_CLICK_CLOSE | wxBORDER_NONE;

// The position in this array is the table's index throughout: kWindowSetTableHelp and
// m_standardTablePanes use the same order, and CreateStandardTablePane treats index 2, Story,
// differently. Reorder them together or a pane gets another table's help.
const wxChar* const kWindowSetTableNames[3] = {wxT("Characters"), wxT("Locations"), wxT("Story")};

// The built-in 16 x 16 picture of a page.
wxBitmap WindowSetPagePicture(const wxString& paneName)
{
    // The keys are the untranslated pane names, so the lookup gives the same picture in every
    // interface language. A pane with a new name needs a row here, or it gets the picture for
    // tables at the end of the function.
    static const struct
    {
        const wxChar* pane;
        const char* art;
    } kPictures[] = {
        {wxT("Outline"), wxART_LIST_VIEW},       {wxT("Notes"), wxART_NORMAL_FILE},
        {wxT("Summary"), wxART_EDIT},            {wxT("Content"), wxART_NORMAL_FILE},
        {wxT("Annotations"), wxART_TIP},         {wxT("Properties"), wxART_REPORT_VIEW},
        {wxT("Report"), wxART_HELP_PAGE},        {wxT("Plotweave"), wxART_HELP_BOOK},
        {wxT("Characters"), wxART_REPORT_VIEW},  {wxT("Locations"), wxART_REPORT_VIEW},
        {wxT("Story"), wxART_REPORT_VIEW},       {wxT("Search Tags"), wxART_FIND},
    };
    for (const auto& picture : kPictures)
    {
        if (paneName == picture.pane)
            return wxArtProvider::GetBitmap(picture.art, wxART_OTHER, wxSize(16, 16));
    }
    // GetSchemaIcon falls back on this same picture, so an added table without a picture of its
    // own looks like the built-in tables.
    return wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_OTHER, wxSize(16, 16));
}

// The help of the three standard table panes: title and body.
struct WindowSetTableHelp
{
    // wxTRANSLATE just marks the text for the message catalogue and leaves it in English, because
    // this array is filled before a locale can be chosen. CreateStandardTablePane looks up the
    // translation when it builds the pane.
    const char* title;
    const char* body;
};
const WindowSetTableHelp kWindowSetTableHelp[3] = {
    {wxTRANSLATE("Plotweave Character Details"), wxTRANSLATE("Enter character details in this window.")},
    {wxTRANSLATE("Plotweave Locations"), wxTRANSLATE("Enter location details in this window.")},
    {wxTRANSLATE("Plotweave Story Details"), wxTRANSLATE("Enter story details in this window.")},
};
} // namespace

// ---------------------------------------------------------------------------------------------------
// Construction and layout

qmPlotweaveWindows::qmPlotweaveWindows(qmPlotweaveWindow* owner) : m_owner(owner)
{
    // The owner is handed on here, before CreatePane registers any pane with the docked set.
    m_dockedEditWindows.SetOwner(owner);
}

qmPlotweaveWindows::~qmPlotweaveWindows()
{
    // A floating editor still waiting to be destroyed must not reach back into this set.
    SetFloatingEditor(nullptr);
    // The docking manager hooks itself into the window it manages, and wxAUI requires UnInit
    // before that window is destroyed. Without it the window would keep a link to a manager that
    // no longer exists.
    m_auiManager.UnInit();
}

void qmPlotweaveWindows::SetFloatingEditor(wxFrame* frame)
{
    // The old editor is unlinked before the pointer is replaced, since afterwards nothing here
    // could reach it. Passing the frame that is already set skips the unlinking and just links it
    // again; passing null only unlinks. A frame that isn't a qmContentEditorFrame is stored but
    // gets no link back, and GetEditWindows then still answers with the docked panes.
    auto* previous = qmDynamicCast<qmContentEditorFrame>(m_floatingEditor.get());
    if (previous && previous != frame)
        previous->SetWindowSet(nullptr);
    m_floatingEditor = frame;
    if (auto* editor = qmDynamicCast<qmContentEditorFrame>(frame))
        editor->SetWindowSet(this);
}

// These untranslated names identify the built-in panes in CreatePane, GetWindowPaneName and the
// picture table. CreateNotebooks also uses the list as a checklist of what must be created, so a
// name added here gets a CreatePane call even if no notebook's page list mentions it.
wxArrayString qmPlotweaveWindows::GetAllPaneNames()
{
    static const wxChar* const kNames[] = {wxT("Outline"),     wxT("Notes"),      wxT("Summary"),   wxT("Content"),
                                           wxT("Annotations"), wxT("Properties"), wxT("Report"),    wxT("Plotweave"),
                                           wxT("Characters"),  wxT("Locations"),  wxT("Story"),     wxT("Search Tags")};
    wxArrayString names;
    for (const wxChar* name : kNames)
        names.Add(name);
    return names;
}

qmPlotweaveNotebook* qmPlotweaveWindows::CreateNotebook(qmPlotweaveWindow* window, int id, const wxString& name,
                                                        const wxString& paneName, int direction, int position,
                                                        const wxSize& bestSize)
{
    auto* notebook =
        new qmPlotweaveNotebook(window, id, wxDefaultPosition, wxSize(600, 100), kWindowSetNotebookStyle, name);
    wxAuiPaneInfo info;
    // The manager matches panes by this name when it loads a saved perspective, so changing a name
    // makes the layouts already stored in the settings lose that pane's place.
    info.Name(paneName).Direction(direction).Position(position).BestSize(bestSize).MinSize(100, 100)
        .CaptionVisible(false).PaneBorder(false);
    // CentrePane resets the pane's state flags and switches the border on again, which is why the
    // border is turned off a second time after it.
    if (direction == wxAUI_DOCK_CENTRE)
        info.CentrePane().PaneBorder(false);
    m_auiManager.AddPane(notebook, info);
    return notebook;
}

void qmPlotweaveWindows::CreateNotebooks(qmPlotweaveWindow* window)
{
    // The manager has to know its window before CreateNotebook adds panes to it.
    m_auiManager.SetManagedWindow(window);
    const wxString editorsList = wxString(wxT("Summary")) + wxT(",") + wxT("Content") + wxT(",") +
                                 wxT("Annotations") + wxT(",") + wxT("Properties") + wxT(",") + wxT("Report");
    // Every name in these lists must also be in GetAllPaneNames, because wxArrayString::Remove
    // asserts on a name it can't find. The lists hold 6, 5 and 1 names, which together are the 12
    // known panes, so nothing is left over for the second loop. A pane named only in
    // GetAllPaneNames would land in the sheets notebook.
    const wxString pageLists[3] = {wxT("Outline,Notes,Story,Characters,Locations,Search Tags"), editorsList,
                                   wxT("Plotweave")};
    wxArrayString remaining = GetAllPaneNames();

    // The project and editors notebooks share the top dock at positions 0 and 1 and so stand side
    // by side, while the sheets notebook takes the centre that remains.
    m_projectNotebook = CreateNotebook(window, qmID_PLOTWEAVE_PROJECT_NOTEBOOK, wxT("ProjectNotebook"),
                                       wxT("Project"), wxAUI_DOCK_TOP, 0, wxSize(300, 400));
    m_editorsNotebook = CreateNotebook(window, qmID_PLOTWEAVE_EDITORS_NOTEBOOK, wxT("EditorsNotebook"),
                                       wxT("Editors"), wxAUI_DOCK_TOP, 1, wxSize(400, 300));
    m_sheetsNotebook = CreateNotebook(window, qmID_PLOTWEAVE_SHEETS_NOTEBOOK, wxT("PlotweaveNotebook"),
                                      wxT("Plotweave"), wxAUI_DOCK_CENTRE, 0, wxSize(600, 400));
    // Freezing stops the notebooks from repainting for each page added. Each Freeze needs its Thaw
    // below, so a return placed between them would leave a notebook that no longer paints.
    m_projectNotebook->Freeze();
    m_sheetsNotebook->Freeze();
    qmPlotweaveNotebook* notebooks[3] = {m_projectNotebook, m_editorsNotebook, m_sheetsNotebook};
    for (int area = 0; area < 3; ++area)
    {
        wxStringTokenizer names(pageLists[area], wxT(","));
        while (names.HasMoreTokens())
        {
            const wxString name = names.GetNextToken();
            CreatePane(name, notebooks[area]);
            remaining.Remove(name);
        }
    }
    for (const wxString& name : remaining)
        CreatePane(name, m_sheetsNotebook);
    m_projectNotebook->Thaw();
    m_sheetsNotebook->Thaw();

    CreateToolbar();
    // A new dock would get at most a third of the window's height (the manager's default), which left the
    // card editor panes a strip that cut off their buttons; half lets them open at their best height on a
    // usual screen while the outline canvas keeps the other half.
    m_auiManager.SetDockSizeConstraint(0.5, 0.5);
    // The default layout is captured before the stored one is loaded. Taken later, it would hold
    // the user's own arrangement and could no longer serve to restore the built-in one.
    m_defaultPerspective = m_auiManager.SavePerspective();
    const wxString perspective = qmGetPlotweaveServices().ReadSettingString(wxT("Windows/Perspective"), wxString());
    if (!perspective.empty())
        m_auiManager.LoadPerspective(perspective, true);
    // Panes added to the manager don't show until Update runs. LoadPerspective is told to update
    // too, but it is skipped when no layout has been stored.
    m_auiManager.Update();
}

void qmPlotweaveWindows::AddPanePage(qmPlotweaveNotebook* notebook, wxWindow* page, const wxString& caption,
                                     const wxString& paneName)
{
    // Only the outline page asks to be selected when it is added. The caption is the translated
    // text the user sees, while paneName stays untranslated and picks the picture.
    notebook->AddPage(page, caption, paneName == wxT("Outline"), WindowSetPagePicture(paneName));
}

// Makes the pane for an untranslated name, keeps its pointer in the matching member and adds it as
// a page. GetWindowPaneName later compares against those members, so a new kind of pane needs an
// entry there too, or FindPane and SelectPage can't find it. Returns false for a null notebook or
// an unknown name, with nothing created.
bool qmPlotweaveWindows::CreatePane(const wxString& paneName, qmPlotweaveNotebook* notebook)
{
    if (!notebook)
        return false;
    if (paneName == wxT("Outline"))
    {
        m_outlinePane = new qmProjectOutlineWindow(m_owner, notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                   wxBORDER_NONE | wxTAB_TRAVERSAL);
        AddPanePage(notebook, m_outlinePane, _("Outline"), paneName);
    }
    else if (paneName == wxT("Notes"))
    {
        m_notesPane = new qmProjectNotesContainerWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                        wxBORDER_NONE);
        AddPanePage(notebook, m_notesPane, _("Notes"), paneName);
    }
    else if (paneName == wxT("Summary"))
    {
        auto* tab = new qmCardEditorMainTab(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        // The tab is kept twice: the docked edit windows need it to reach its text control, and
        // m_summaryPane serves the page lookups. The content and annotation panes are handled the
        // same way.
        m_dockedEditWindows.SetMainTab(tab);
        m_summaryPane = tab;
        AddPanePage(notebook, tab, _("Summary"), paneName);
    }
    else if (paneName == wxT("Content"))
    {
        auto* pane =
            new qmCardEditorContentWindow(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        m_dockedEditWindows.SetContentWindow(pane);
        m_contentPane = pane;
        AddPanePage(notebook, pane, _("Content"), paneName);
    }
    else if (paneName == wxT("Annotations"))
    {
        auto* tab = new qmCardEditorAnnotationTab(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
        m_dockedEditWindows.SetAnnotationTab(tab);
        m_annotationPane = tab;
        AddPanePage(notebook, tab, _("Annotations"), paneName);
    }
    else if (paneName == wxT("Properties"))
    {
        // Here the edit windows object builds the pane itself, so unlike its neighbours this
        // branch has no separate call to register it.
        m_propertiesPane = m_dockedEditWindows.CreatePropertiesPane(notebook);
        AddPanePage(notebook, m_propertiesPane, _("Properties"), paneName);
    }
    else if (paneName == wxT("Report"))
    {
        auto* panel = new qmPlotweaveReportPanel(notebook, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        m_reportWindow = panel->GetReportWindow();
        m_reportTemplateChoice = panel->GetTemplateChoice();
        panel->GetReportWindow()->SetBaseFontSize(
            int(qmGetPlotweaveServices().ReadSettingLong(wxT("Misc/ReportSize"), 2)));
        m_reportPane = panel;
        AddPanePage(notebook, panel, _("Report"), paneName);
    }
    else if (paneName == wxT("Plotweave"))
    {
        m_mainSheetContainer =
            new qmPlotweaveContainerWindow(notebook, wxID_ANY, wxDefaultPosition, wxSize(500, 100), wxCLIP_CHILDREN);
        m_mainEditorAndLabelWindow = m_mainSheetContainer->GetEditorAndLabelWindow();
        m_mainEditorWindow = m_mainSheetContainer->GetEditorWindow();
        // The main sheet's canvas starts as the current one. GetDocument, ShowPane and
        // ShowCardInPane work through this pointer and do nothing useful while it is null.
        m_currentEditorWindow = m_mainEditorWindow;
        AddPanePage(notebook, m_mainSheetContainer, _("Main Story"), paneName);
    }
    else if (paneName == wxT("Search Tags"))
    {
        m_tagSearchPane = new qmTagSearchPanel(notebook, wxID_ANY);
        AddPanePage(notebook, m_tagSearchPane, _("Search Tags"), paneName);
    }
    else
    {
        // Names not handled above are tried against the three standard tables. Their page is added
        // in CreateStandardTablePane, hence the direct return.
        for (int index = 0; index < 3; ++index)
        {
            if (paneName == kWindowSetTableNames[index])
            {
                CreateStandardTablePane(index, paneName, notebook);
                return true;
            }
        }
        return false;
    }
    return true;
}

wxTableViewContainerWindow* qmPlotweaveWindows::CreateTableView(wxWindow* parent, const wxString& tableName,
                                                                int controllerFlags) const
{
    // The flags choose the record bar's controls; the one-record story table passes the hidden bit, so
    // its tab offers no adding, deleting or renaming of its record.
    auto* pane = new wxTableViewContainerWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                                controllerFlags, 0);
    pane->SetName(tableName);
    pane->SetTableName(tableName);
    if (wbTableViewContainerSimple* container = pane->GetContainer())
    {
        if (wbViewTableScrolledFormWindow* form = container->GetFormWindow())
            form->SetContextMenu(CreateSchemaMenu());
    }
    auto& services = qmGetPlotweaveServices();
    // With the restriction off, a new pane simply keeps its own default width. ApplyEditorSettings
    // has to pass -1 in that case, because a pane already in use may carry an earlier limit. The
    // defaults, true and 500, are repeated there and must stay the same in both places.
    if (services.ReadSettingBool(wxT("Windows/RestrictEditorWidth"), true))
        pane->SetMaxPageWidth(int(services.ReadSettingLong(wxT("Windows/MaxEditorWidth"), 500)));
    return pane;
}

// The index chooses the controller flags, the help text and the slot in m_standardTablePanes, and
// it is not range-checked: it must be 0 to 2, as CreatePane's loop ensures. The table name stays
// untranslated as the key, and only the tab's caption is translated.
void qmPlotweaveWindows::CreateStandardTablePane(int index, const wxString& tableName, qmPlotweaveNotebook* notebook)
{
    wxTableViewContainerWindow* pane = CreateTableView(notebook, tableName, index == 2 ? wbCONTROLLER_ALL | wbCONTROLLER_HIDDEN : wbCONTROLLER_ALL);
    qmHelpPopupText help(wxGetTranslation(kWindowSetTableHelp[index].title), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(wxGetTranslation(kWindowSetTableHelp[index].body));
    help.AddHelpLink(1022, _("More on") + wxT(" ") + help.GetTitle());
    pane->SetHelpText(help.ToHtml());
    m_standardTablePanes[index] = pane;
    AddPanePage(notebook, pane, wxGetTranslation(tableName), tableName);
}

wxTableViewContainerWindow* qmPlotweaveWindows::GetStandardTablePane(int index) const
{
    return index >= 0 && index < 3 ? m_standardTablePanes[index] : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Pane lookups

wxString qmPlotweaveWindows::GetPaneNameForIndex(int paneNumber)
{
    // Pane numbers start at 1 for Summary. Any number other than 2 or 3, 0 included, also gives
    // Summary, so the caller always gets a pane that can be selected.
    switch (paneNumber)
    {
    case 2: return wxT("Content");
    case 3: return wxT("Annotations");
    default: return wxT("Summary");
    }
}

// The reverse of GetPaneNameForIndex for the three text panes; other names give 0. The round trip
// is therefore not exact: "Report" becomes 0, and 0 turns back into "Summary".
int qmPlotweaveWindows::GetPaneIndex(const wxString& paneName)
{
    if (paneName == wxT("Summary"))
        return 1;
    if (paneName == wxT("Content"))
        return 2;
    if (paneName == wxT("Annotations"))
        return 3;
    return 0;
}

// Tells the card editor panes apart and answers Summary for everything else, null included. Use
// GetWindowPaneName when an unknown window must be recognised as such. The null tests keep a null
// window from matching a pane that has not been created.
wxString qmPlotweaveWindows::GetPaneName(wxWindow* window) const
{
    if (window && window == m_contentPane)
        return wxT("Content");
    if (window && window == m_annotationPane)
        return wxT("Annotations");
    if (window && window == m_propertiesPane)
        return wxT("Properties");
    return wxT("Summary");
}

wxString qmPlotweaveWindows::GetWindowPaneName(wxWindow* page) const
{
    // Without this test a null page would match the first pane in the table that doesn't exist
    // yet.
    if (!page)
        return wxString();
    // This table is rebuilt on each call and must not be made static, since it copies member
    // pointers that change as panes are created.
    const struct
    {
        const wxWindow* window;
        const wxChar* name;
    } kPanes[] = {
        {m_outlinePane, wxT("Outline")},          {m_notesPane, wxT("Notes")},
        {m_summaryPane, wxT("Summary")},          {m_annotationPane, wxT("Annotations")},
        {m_propertiesPane, wxT("Properties")},    {m_contentPane, wxT("Content")},
        {m_reportPane, wxT("Report")},            {m_standardTablePanes[0], wxT("Characters")},
        {m_standardTablePanes[1], wxT("Locations")}, {m_standardTablePanes[2], wxT("Story")},
        {m_tagSearchPane, wxT("Search Tags")},
    };
    for (const auto& pane : kPanes)
    {
        if (pane.window == page)
            return pane.name;
    }
    // Sheet pages are recognised by class, not by pointer, so the page of any sheet is called
    // Plotweave. With several sheets open, FindPane returns the first one it meets. Added table
    // panes match nothing and get an empty name.
    if (qmDynamicCast<qmPlotweaveContainerWindow>(page))
        return wxT("Plotweave");
    return wxString();
}

// This numbering, project 0, editors 1 and sheets 2, is also the order in which FindPane and
// FindPage search.
qmPlotweaveNotebook* qmPlotweaveWindows::GetNotebook(int area) const
{
    switch (area)
    {
    case 0: return m_projectNotebook;
    case 1: return m_editorsNotebook;
    case 2: return m_sheetsNotebook;
    default: return nullptr;
    }
}

int qmPlotweaveWindows::FindPaneInNotebook(const wxString& paneName, wxAuiNotebook* notebook) const
{
    if (!notebook)
        return -1;
    for (size_t index = 0; index < notebook->GetPageCount(); ++index)
    {
        if (GetWindowPaneName(notebook->GetPage(index)) == paneName)
            return int(index);
    }
    return -1;
}

// The notebooks are searched in turn because a tab may have been dragged out of the one it started
// in. The two output arguments are written only on success and keep the caller's values otherwise.
bool qmPlotweaveWindows::FindPane(const wxString& paneName, qmPlotweaveNotebook*& notebook, int& index) const
{
    for (int area = 0; area < GetNotebookCount(); ++area)
    {
        const int found = FindPaneInNotebook(paneName, GetNotebook(area));
        if (found >= 0)
        {
            notebook = GetNotebook(area);
            index = found;
            return true;
        }
    }
    return false;
}

bool qmPlotweaveWindows::SelectPage(const wxString& paneName)
{
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    if (!FindPane(paneName, notebook, index))
        return false;
    notebook->SetSelection(index);
    return true;
}

// Searches by pointer, so it also finds pages without a built-in name, such as added tables. A
// null window or one that is on no notebook gives false and leaves the outputs untouched.
bool qmPlotweaveWindows::FindPage(wxWindow* window, qmPlotweaveNotebook*& notebook, int& index) const
{
    if (!window)
        return false;
    for (int area = 0; area < GetNotebookCount(); ++area)
    {
        const int found = GetNotebook(area) ? wxFindAuiNotebookPageIndex(GetNotebook(area), window) : -1;
        if (found >= 0)
        {
            notebook = GetNotebook(area);
            index = found;
            return true;
        }
    }
    return false;
}

wxWindow* qmPlotweaveWindows::GetSelectedEditorPane() const
{
    // Each notebook has its own selected tab, so two editor panes can be selected at once if one
    // was dragged elsewhere. The order of this list then decides: with Summary and Properties both
    // selected in different notebooks, Summary is returned.
    for (wxWindow* pane : {m_summaryPane, m_contentPane, m_annotationPane, m_propertiesPane})
    {
        qmPlotweaveNotebook* notebook = nullptr;
        int index = -1;
        if (FindPage(pane, notebook, index) && notebook->GetSelection() == index)
            return pane;
    }
    return nullptr;
}

// Brings a docked card editor tab to the front, for example Annotations for 3. It needs a current
// canvas with a document and doesn't touch the floating editor.
bool qmPlotweaveWindows::ShowPane(int paneNumber)
{
    if (!m_currentEditorWindow || !GetDocument())
        return false;
    return SelectPage(GetPaneNameForIndex(paneNumber));
}

// ---------------------------------------------------------------------------------------------------
// Card editor panes

qmPlotweaveEditWindows* qmPlotweaveWindows::GetEditWindows() const
{
    // While the floating card editor is open its panes are the ones that edit the card.
    if (auto* floating = qmDynamicCast<qmContentEditorFrame>(m_floatingEditor.get()))
        return &floating->GetEditWindows();
    // The answer changes when the floating editor is set or cleared, and its set belongs to that
    // frame. Callers should ask again rather than keep the pointer.
    return &m_dockedEditWindows;
}

// Uses the numbers of GetPaneIndex, but a number outside 1 to 3 gives null here and doesn't fall
// back to Summary. The pane set is passed in so that the caller decides between docked and
// floating panes; a null set gives null.
wxWindow* qmPlotweaveWindows::GetPaneTextCtrl(int paneNumber, qmPlotweaveEditWindows* paneSet) const
{
    switch (paneNumber)
    {
    case 1: return GetSummaryTextCtrl(paneSet);
    case 2: return GetContentTextCtrl(paneSet);
    case 3: return GetAnnotationTextCtrl(paneSet);
    default: return nullptr;
    }
}

wxRichTextCtrl* qmPlotweaveWindows::GetSummaryTextCtrl(qmPlotweaveEditWindows* paneSet) const
{
    return paneSet ? paneSet->GetSummaryCtrl() : nullptr;
}

wxRichTextCtrl* qmPlotweaveWindows::GetContentTextCtrl(qmPlotweaveEditWindows* paneSet) const
{
    return paneSet ? paneSet->GetContentCtrl() : nullptr;
}

wxRichTextCtrl* qmPlotweaveWindows::GetAnnotationTextCtrl(qmPlotweaveEditWindows* paneSet) const
{
    // The control that shows text annotations, also while a picture annotation is shown: a search that
    // steps through a card's annotations reads it after showing each text annotation.
    qmCardEditorAnnotationTab* tab = paneSet ? paneSet->GetAnnotationTab() : nullptr;
    return tab ? tab->GetTextCtrl() : nullptr;
}

wxWindow* qmPlotweaveWindows::ShowCardInPane(qmPlotweaveCard* card, int paneNumber)
{
    qmPlotweaveEditorWindow* canvas = m_currentEditorWindow;
    qmPlotweaveDocument* document = GetDocument();
    if (!canvas || !document || !card)
        return nullptr;
    // An editor open on the canvas is closed first, before the panes are given a card.
    if (canvas->HasInPlaceEditor())
        canvas->CloseCardEditors();
    qmPlotweaveView* view = canvas->GetView();
    // A card that is already being edited is not opened again; EditCard runs only on a change of
    // card.
    if (view && view->GetEditedCard() != card)
        canvas->EditCard(card);
    canvas->EnsureCardVisible(card);
    canvas->SetCurrentCard(card, false, true, true);
    // The pane set is asked for last, after the calls that open and close editors, so the control
    // comes from the set in use at that moment. The result can be null although the card is shown,
    // for instance for pane number 0. The tab itself is not selected here; ShowPane does that.
    return GetPaneTextCtrl(paneNumber, GetEditWindows());
}

void qmPlotweaveWindows::SetStyleSheet(wxRichTextStyleSheet* styleSheet)
{
    // The docked panes get the sheet even while a floating editor is open, because they become the
    // editing panes again once it is gone.
    m_dockedEditWindows.SetStyleSheet(styleSheet);
    if (auto* floating = qmDynamicCast<qmContentEditorFrame>(m_floatingEditor.get()))
        floating->GetEditWindows().SetStyleSheet(styleSheet);
    if (auto* notes = qmDynamicCast<qmProjectNotesContainerWindow>(m_notesPane))
        notes->ApplyStyleSheet(styleSheet);
}

void qmPlotweaveWindows::ApplyTextStyles()
{
    // The card editor panes and the notes pane take the document's text attributes once they exist.
}

void qmPlotweaveWindows::ApplyEditorSettings()
{
    auto& services = qmGetPlotweaveServices();
    const bool restrict = services.ReadSettingBool(wxT("Windows/RestrictEditorWidth"), true);
    const int maxWidth = int(services.ReadSettingLong(wxT("Windows/MaxEditorWidth"), 500));
    std::vector<wxTableViewContainerWindow*> panes;
    // An empty schema name with addedOnly false yields the built-in and the added table panes
    // together.
    CollectTablePanes(panes, wxString(), false);
    for (wxTableViewContainerWindow* pane : panes)
    {
        // A width of -1 lifts the limit, so switching the restriction off also reaches panes that
        // were limited before.
        pane->SetMaxPageWidth(restrict ? maxWidth : -1);
        pane->Layout();
    }
    if (auto* notes = qmDynamicCast<qmProjectNotesContainerWindow>(m_notesPane))
        notes->ApplyEditorSettings(true);
    // The card editor's panes, docked and floating, and the report take a new width or fill at once, not
    // only when they are next made.
    m_dockedEditWindows.ApplyEditorSettings();
    if (auto* floating = qmDynamicCast<qmContentEditorFrame>(m_floatingEditor.get()))
        floating->GetEditWindows().ApplyEditorSettings();
    if (auto* report = qmDynamicCast<qmPlotweaveReportPanel>(m_reportPane))
        report->ApplyAppearance(true);
}

// ---------------------------------------------------------------------------------------------------
// Sheets and canvases

qmPlotweaveEditorWindow* qmPlotweaveWindows::GetSheetEditorWindow(qmPlotweaveSheet* sheet) const
{
    // Null for a null sheet and for one that has no page window, so callers must test the result.
    // GetSheetLabelWindow follows the same rule.
    return sheet && sheet->GetPageWindow() ? sheet->GetPageWindow()->GetEditorWindow() : nullptr;
}

qmPlotweaveTracksLabelWindow* qmPlotweaveWindows::GetSheetLabelWindow(qmPlotweaveSheet* sheet) const
{
    return sheet && sheet->GetPageWindow() ? sheet->GetPageWindow()->GetLabelWindow() : nullptr;
}

// The window set stores no document of its own: which one this returns depends on the current
// canvas. It is null when there is no canvas or the canvas has no view, and the table methods
// below test for that.
qmPlotweaveDocument* qmPlotweaveWindows::GetDocument() const
{
    qmPlotweaveView* view = m_currentEditorWindow ? m_currentEditorWindow->GetView() : nullptr;
    return view ? view->GetPlotweaveDocument() : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Table panes

wxMenu* qmPlotweaveWindows::CreateSchemaMenu() const
{
    // Each call makes a new menu and keeps no pointer to it, so every form gets its own menu and
    // the caller takes over responsibility for it.
    auto* menu = new wxMenu;
    menu->Append(qmID_PLOTWEAVE_EDIT_SCHEMA, _("&Edit Schema"));
    menu->Append(qmID_PLOTWEAVE_DELETE_TABLE, _("&Delete Table"));
    menu->AppendSeparator();
    menu->Append(qmID_PLOTWEAVE_MANAGE_TABLES, _("&Manage Tables and Schemas"));
    return menu;
}

// The new page goes on the project notebook without being selected, and its caption is the table's
// own name, untranslated. The name is not compared with panes already open: a second pane for the
// same table would be hidden behind the first in FindAddedTablePane, so look with FindTablePane
// beforehand.
wxTableViewContainerWindow* qmPlotweaveWindows::AddTablePane(const wxString& tableName)
{
    if (!m_projectNotebook)
        return nullptr;
    wxTableViewContainerWindow* pane = CreateTableView(m_projectNotebook, tableName, wbCONTROLLER_ALL);
    m_projectNotebook->AddPage(pane, tableName, false, GetSchemaIcon(tableName));
    m_addedTablePanes.push_back(pane);
    return pane;
}

wxTableViewContainerWindow* qmPlotweaveWindows::FindTablePane(const wxString& tableName) const
{
    // The built-in tables' panes show records too: whatever rebuilds or commits a table's form must
    // reach them as well as the panes the writer added.
    for (wxTableViewContainerWindow* pane : m_standardTablePanes)
    {
        if (pane && pane->GetTableName() == tableName)
            return pane;
    }
    return FindAddedTablePane(tableName);
}

// Leaves the built-in tables out on purpose: RemoveTablePaneByName relies on it, so that asking to
// remove "Story" finds no built-in pane and returns false.
wxTableViewContainerWindow* qmPlotweaveWindows::FindAddedTablePane(const wxString& tableName) const
{
    for (wxTableViewContainerWindow* pane : m_addedTablePanes)
    {
        if (pane->GetTableName() == tableName)
            return pane;
    }
    return nullptr;
}

bool qmPlotweaveWindows::IsStandardTablePane(const wxTableViewContainerWindow* pane) const
{
    return pane && std::find(std::begin(m_standardTablePanes), std::end(m_standardTablePanes), pane) !=
                       std::end(m_standardTablePanes);
}

bool qmPlotweaveWindows::RemoveTablePane(wxTableViewContainerWindow* pane)
{
    // The built-in tables' panes belong to the window for its whole life.
    if (!pane || IsStandardTablePane(pane))
        return false;
    wxAuiNotebook* notebook = nullptr;
    // Climbs the parents to find the notebook that holds the pane now, as the tab may have been
    // moved out of the project notebook where AddTablePane put it.
    for (wxWindow* parent = pane->GetParent(); parent && !notebook; parent = parent->GetParent())
        notebook = qmDynamicCast<wxAuiNotebook>(parent);
    const int index = notebook ? wxFindAuiNotebookPageIndex(notebook, pane) : -1;
    if (index < 0)
        return false;
    if (wbTableViewContainerSimple* container = pane->GetContainer())
        container->UpdateView();
    // The pointer leaves the list before DeletePage destroys the window, so no lookup can return a
    // pane that is gone. The early returns above leave the list as it was, which
    // RemoveAllTablePanes has to allow for.
    m_addedTablePanes.erase(std::remove(m_addedTablePanes.begin(), m_addedTablePanes.end(), pane),
                            m_addedTablePanes.end());
    pane->Hide();
    notebook->DeletePage(index);
    return true;
}

bool qmPlotweaveWindows::RemoveTablePaneByName(const wxString& tableName)
{
    return RemoveTablePane(FindAddedTablePane(tableName));
}

void qmPlotweaveWindows::RemoveAllTablePanes()
{
    // Each pass must shorten the list by one or the loop would not end: RemoveTablePane erases the
    // pane on success, and the erase below does so on failure. The front element is read afresh
    // each time because the removal changes the vector.
    while (!m_addedTablePanes.empty())
    {
        wxTableViewContainerWindow* pane = m_addedTablePanes.front();
        if (!RemoveTablePane(pane))
            m_addedTablePanes.erase(m_addedTablePanes.begin());
    }
}

// Appends to the vector without clearing it. The schema name filters only the added panes; the
// built-in ones are included whatever it says, unless addedOnly is set. An empty name accepts
// every added pane, while a name given without a document accepts none, since the list of tables
// stays empty.
void qmPlotweaveWindows::CollectTablePanes(std::vector<wxTableViewContainerWindow*>& panes,
                                           const wxString& schemaName, bool addedOnly) const
{
    if (!addedOnly)
    {
        for (wxTableViewContainerWindow* pane : m_standardTablePanes)
        {
            if (pane)
                panes.push_back(pane);
        }
    }
    qmPlotweaveDocument* document = GetDocument();
    wxArrayString schemaTables;
    if (!schemaName.empty() && document)
        document->GetTableNames(schemaTables, schemaName);
    for (wxTableViewContainerWindow* pane : m_addedTablePanes)
    {
        if (schemaName.empty() || schemaTables.Index(pane->GetTableName()) != wxNOT_FOUND)
            panes.push_back(pane);
    }
}

void qmPlotweaveWindows::SelectTablePane(const wxString& tableName, int recordIndex)
{
    std::vector<wxTableViewContainerWindow*> panes;
    CollectTablePanes(panes, wxString(), false);
    for (wxTableViewContainerWindow* pane : panes)
    {
        if (pane->GetTableName() != tableName)
            continue;
        const int index = m_projectNotebook ? wxFindAuiNotebookPageIndex(m_projectNotebook, pane) : -1;
        if (index >= 0)
            m_projectNotebook->SetSelection(index);
        wbTableViewContainerSimple* container = pane->GetContainer();
        // A record index of -1 selects the tab and leaves the current record alone.
        if (recordIndex != -1 && container && container->GetView())
            container->GetView()->SetCurrentRecord(tableName, recordIndex);
    }
}

wxBitmap qmPlotweaveWindows::GetSchemaIcon(const wxString& tableName) const
{
    qmPlotweaveDocument* document = GetDocument();
    // The table's own schema, which for a table the writer added need not share the table's name.
    wbSchema* schema = document ? document->GetDatabase().GetTableSchema(tableName) : nullptr;
    // If the database knows no schema for the table, a schema carrying the table's name is tried
    // next.
    if (!schema && document)
        schema = document->FindSchema(tableName);
    // The schema, the facet and the picture may each be missing. Every step passes null on to the
    // next, so any gap ends at the standard picture below.
    const wxVariant* facet = schema ? schema->GetFacets().FindFacet(wxT("schema-icon-16x16")) : nullptr;
    const wxPictureVariantData* picture = facet ? wxGetPictureVariantData(*facet) : nullptr;
    wxImage image;
    // The writer may give the schema any picture (the project file may hold one of any size): the tab takes
    // 16 x 16, and a larger picture would make the whole tab row as tall as the picture.
    if (picture && picture->GetImageBlock().GetDataSize() > 0 && picture->GetImageBlock().Load(image) &&
        image.IsOk())
    {
        const wxImage fitted = FitImageInSquare(image, 16);
        if (fitted.IsOk())
            return wxBitmap(fitted);
    }
    return wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_OTHER, wxSize(16, 16));
}

void qmPlotweaveWindows::UpdateTablePaneIcon(const wxString& tableName)
{
    // The built-in tables' tabs show their schema's picture as the added ones do; the writer may have moved
    // any of them to another notebook.
    wxTableViewContainerWindow* pane = FindTablePane(tableName);
    qmPlotweaveNotebook* notebook = nullptr;
    int index = -1;
    // FindPage returns false for a null pane, so a table that has no pane open is skipped here
    // without a separate test.
    if (FindPage(pane, notebook, index))
        notebook->SetPageBitmap(index, GetSchemaIcon(tableName));
}

void qmPlotweaveWindows::UpdateSchemaIcons(const wxString& schemaName)
{
    std::vector<wxTableViewContainerWindow*> panes;
    // The panes are collected unfiltered and the schema test is repeated below, because
    // CollectTablePanes would let the built-in panes through for any schema name. An empty name
    // refreshes every pane's icon.
    CollectTablePanes(panes, wxString(), false);
    qmPlotweaveDocument* document = GetDocument();
    wxArrayString schemaTables;
    if (!schemaName.empty() && document)
        document->GetTableNames(schemaTables, schemaName);
    for (wxTableViewContainerWindow* pane : panes)
        if (schemaName.empty() || schemaTables.Index(pane->GetTableName()) != wxNOT_FOUND)
            UpdateTablePaneIcon(pane->GetTableName());
}

void qmPlotweaveWindows::ResetStandardTablePaneIcons()
{
    // Without a project the tabs show no project's pictures.
    for (wxTableViewContainerWindow* pane : m_standardTablePanes)
    {
        qmPlotweaveNotebook* notebook = nullptr;
        int index = -1;
        // The picture is looked up by pane name and not through GetSchemaIcon, so the result
        // doesn't depend on whether a document can still be reached.
        if (FindPage(pane, notebook, index))
            notebook->SetPageBitmap(index, WindowSetPagePicture(GetWindowPaneName(pane)));
    }
}

void qmPlotweaveWindows::CommitTableViews()
{
    std::vector<wxTableViewContainerWindow*> panes;
    // Built-in and added panes are both covered, and those without a container or a view are
    // passed over. TransferModified runs on every remaining view, whichever notebook its tab is in
    // and whether or not it is selected.
    CollectTablePanes(panes, wxString(), false);
    for (wxTableViewContainerWindow* pane : panes)
    {
        wbTableViewContainerSimple* container = pane->GetContainer();
        if (container && container->GetView())
            container->GetView()->TransferModified();
    }
}
