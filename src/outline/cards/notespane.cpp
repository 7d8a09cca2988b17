/*
 * Shows a list of notes one at a time, text notes in a rich text control and picture notes in a
 * scrolled viewer, and carries edits back into the notes. SetNotes hands over a list, ShowNote
 * loads one entry, and CommitCurrentNote writes the control's text back before another entry takes
 * its place. A user's edit only raises m_textModified and marks the document; the note's own text
 * stays as it was until that commit. Two flags keep loading apart from editing:
 * m_programmaticUpdate silences the control's change events, m_loading those of the title list. A
 * commit relies on m_notes, m_currentIndex and m_editMode still describing what the control holds,
 * so it has to come before any of them changes.
 */
#include "outline/cards/notespane.h"

#include "toolhost/accessors.h"
#include <wx/docview.h>
#include "toolhost/editorpanes.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "toolhost/windowhelpers.h"
#include "controls/customisabletoolbar.h"
#include "controls/fixedsearchctrl.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/kindcast.h"
#include "foundation/ui/editredirect.h"
#include "outline/cards/cardpanesettings.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/structure/newnotedialog.h"
#include "richtext/styleusage.h"
#include "richtext/xmltext.h"

#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/richtext/richtextstyles.h>

// ---------------------------------------------------------------------------------------------------
// The text control

wxIMPLEMENT_DYNAMIC_CLASS(qmNotesRichTextCtrl, qmRichTextCtrlWithMergedUndo);

wxBEGIN_EVENT_TABLE(qmNotesRichTextCtrl, qmRichTextCtrlWithMergedUndo)
    EVT_TEXT(wxID_ANY, qmNotesRichTextCtrl::OnTextUpdated)
    EVT_RICHTEXT_CONTENT_INSERTED(wxID_ANY, qmNotesRichTextCtrl::OnContentInserted)
    EVT_RICHTEXT_CONTENT_DELETED(wxID_ANY, qmNotesRichTextCtrl::OnContentDeleted)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, qmNotesRichTextCtrl::OnStyleChanged)
wxEND_EVENT_TABLE()

namespace
{
const wxString NotesPaneDefaultStyle = wxS("PW Normal");
const wxString NotesPaneImageToolBarName = wxS("Notes Image Editor");

long NotesPaneBarStyle()
{
    return wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER | wxNO_BORDER;
}

// Null when there is no manager or it knows no such name; callers have to allow for both.
wxToolBarCustomisationInfo* NotesPaneFindCustomisation(const wxString& name)
{
    wxToolBarCustomisationManager* manager = qmGetSettingsHost().GetToolBarCustomisationManager();
    return manager ? manager->FindInfo(name) : nullptr;
}

// Without settings the width counts as restricted.
bool NotesPaneRestrictWidth()
{
    const qmSettings* settings = qmCardPaneSettings();
    return !settings || settings->m_restrictEditorWidth;
}


// Raises a notes control's change suppression for the guard's lifetime and restores what it was.
class NotesPaneQuiet
{
public:
    // The earlier state is remembered so that guards can nest: LoadTextNote holds one while
    // SetRichValue takes another, and the inner one must not lower the flag for the outer.
    explicit NotesPaneQuiet(wxRichTextCtrlEx* ctrl) : m_ctrl(ctrl), m_previous(ctrl && ctrl->m_programmaticUpdate)
    {
        if (m_ctrl)
            m_ctrl->m_programmaticUpdate = true;
    }
    ~NotesPaneQuiet()
    {
        if (m_ctrl)
            m_ctrl->m_programmaticUpdate = m_previous;
    }
    // Loading lowers the flag when it ends; the guard keeps it raised until it goes.
    void Reassert()
    {
        if (m_ctrl)
            m_ctrl->m_programmaticUpdate = true;
    }
    // A copy would restore the flag a second time, perhaps in the middle of another guard's life.
    NotesPaneQuiet(const NotesPaneQuiet&) = delete;
    NotesPaneQuiet& operator=(const NotesPaneQuiet&) = delete;

private:
    wxRichTextCtrlEx* m_ctrl;
    bool m_previous;
};
} // namespace

// The artwork of a note tool, or a drawn glyph where the desktop theme has none (a toolbar refuses an
// invalid picture).
wxBitmap qmNotesToolPicture(const wxArtID& art, const wxString& glyph)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(16, 16));
    if (bitmap.IsOk())
        return bitmap;
    // The glyph is centred by its measured size: one 6 wide and 13 high is drawn at x = 5, y = 1.
    wxBitmap drawn(16, 16);
    wxMemoryDC dc(drawn);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    const wxSize extent = dc.GetTextExtent(glyph);
    dc.DrawText(glyph, (16 - extent.x) / 2, (16 - extent.y) / 2);
    // The bitmap has to leave the device context before a mask is made from it.
    dc.SelectObject(wxNullBitmap);
    // White becomes transparent, leaving the black glyph on the bar's own colour. The bitmap owns
    // the mask from here on.
    drawn.SetMask(new wxMask(drawn, *wxWHITE));
    return drawn;
}

qmNotesRichTextCtrl::qmNotesRichTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    CreateTextControl(parent, id, value, pos, size, style);
    const qmSettings* settings = qmCardPaneSettings();
    if (settings && settings->m_visualProperties.m_annotationWindowFont.IsOk())
        SetFont(settings->m_visualProperties.m_annotationWindowFont);
    // The control starts with an empty sheet of its own. The pane's ApplyStyleSheet turns away a
    // buffer that has no sheet, so this one lets the document's sheet in later.
    m_ownStyleSheet = new wxRichTextStyleSheet;
    GetBuffer().SetStyleSheet(m_ownStyleSheet);
    SetDefaultParagraphStyleName(NotesPaneDefaultStyle);
}

qmNotesRichTextCtrl::~qmNotesRichTextCtrl()
{
    // By now the buffer may hold the document's sheet, which is not ours to delete. Our own is
    // detached first, so the base destructor does not find a buffer pointing at freed memory.
    if (GetBuffer().GetStyleSheet() == m_ownStyleSheet)
        GetBuffer().SetStyleSheet(nullptr);
    delete m_ownStyleSheet;
}

// Within a pane that has a document, loading also resets the zoom and puts the document's styles
// on the new text; elsewhere the inherited load is enough. The pane is looked for in the direct
// parent only, so the control has to be the pane's immediate child for this to work.
bool qmNotesRichTextCtrl::SetRichValue(const wxString& value)
{
    qmNotesContainerWindow* pane = qmDynamicCast<qmNotesContainerWindow>(GetParent());
    qmPlotweaveDocument* document = pane ? pane->GetNotesDocument() : nullptr;
    if (!document)
        return qmRichTextCtrlWithMergedUndo::SetRichValue(value);

    NotesPaneQuiet quiet(this);
    // New text comes at its stored sizes, so the zoom offset must go back to zero with it. An
    // offset left over from the previous note would be taken off the sizes at the next commit.
    pane->SetFontSizeOffset(0);
    Freeze();
    SetXmlOrPlainValue(value);
    quiet.Reassert();
    if (wxRichTextStyleSheet* sheet = document->GetStyleSheet())
        pane->ApplyStyleSheet(sheet);
    Thaw();
    Refresh();
    return true;
}

wxDocument* qmNotesRichTextCtrl::GetUndoDocument()
{
    return GetDocument();
}

qmPlotweaveDocument* qmNotesRichTextCtrl::GetDocument()
{
    return qmCardPaneFindDocument(this);
}

void qmNotesRichTextCtrl::AddCustomContextMenuItems(wxMenu* menu)
{
    if (!menu)
        return;
    menu->AppendSeparator();
    auto* fontMenu = new wxMenu;
    fontMenu->Append(ID_QM_TEXT_SIZE_LARGER, _("&Larger"));
    fontMenu->Append(ID_QM_TEXT_SIZE_SMALLER, _("&Smaller"));
    fontMenu->Append(ID_QM_TEXT_SIZE_MORE, _("&More..."));
    menu->AppendSubMenu(fontMenu, _("O&verall Font"));
    menu->AppendSeparator();
    menu->Append(ID_QM_WINDOW_APPEARANCE, _("Window &Appearance..."));
}

// Walks up the parents as far as the first top-level window, which is itself still tested, so the
// control may sit deeper in the pane than SetRichValue allows.
qmNotesContainerWindow* qmNotesRichTextCtrl::FindNotesPane() const
{
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
    {
        if (auto* pane = qmDynamicCast<qmNotesContainerWindow>(window))
            return pane;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

// Records that the text differs from the note and reports the change, without copying any text.
// CommitCurrentNote does the copying later, and only if the flag was raised here. Without a pane
// or notes there is nothing to write to, and the edit goes unrecorded.
void qmNotesRichTextCtrl::NoteUserEdit(const wxString& action)
{
    qmNotesContainerWindow* pane = FindNotesPane();
    if (!pane || !pane->GetNotes())
        return;
    pane->SetTextModified(true);
    pane->OnNotesChanged(action);
}

// Text events travel up from child windows, so one from another object is passed on and not taken
// for an edit of the note. While the control is being loaded, events from either source end here.
void qmNotesRichTextCtrl::OnTextUpdated(wxCommandEvent& event)
{
    if (m_programmaticUpdate)
        return;
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    NoteUserEdit(_("Change Note Text"));
}

// The control's own insertions stop here, since OnTextUpdated already counts the edit; only those
// of other objects travel on.
void qmNotesRichTextCtrl::OnContentInserted(wxRichTextEvent& event)
{
    if (event.GetEventObject() != this)
        event.Skip();
}

void qmNotesRichTextCtrl::OnContentDeleted(wxRichTextEvent& event)
{
    if (event.GetEventObject() != this)
        event.Skip();
}

// The sender is tested before the quiet flag, so a foreign style change is passed on even during
// loading. The control's own change is not skipped and therefore does not also reach the pane's
// OnStyleChangedElsewhere, which would report it twice.
void qmNotesRichTextCtrl::OnStyleChanged(wxRichTextEvent& event)
{
    if (event.GetEventObject() != this)
    {
        event.Skip();
        return;
    }
    if (m_programmaticUpdate)
        return;
    NoteUserEdit(_("Change Style"));
}

// ---------------------------------------------------------------------------------------------------
// The image viewer (its pictures: noteimages.cpp)

wxIMPLEMENT_CLASS(qmNoteEditorImageViewer, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(qmNoteEditorImageViewer, wxScrolledWindow)
    EVT_CHAR(qmNoteEditorImageViewer::OnKey)
    EVT_PAINT(qmNoteEditorImageViewer::OnPaint)
    EVT_LEFT_DOWN(qmNoteEditorImageViewer::OnLeftDown)
    EVT_MENU(wxID_CLEAR, qmNoteEditorImageViewer::OnDocumentCommand)
    EVT_MENU(wxID_SELECTALL, qmNoteEditorImageViewer::OnDocumentCommand)
    EVT_MENU(wxID_UNDO, qmNoteEditorImageViewer::OnDocumentCommand)
    EVT_MENU(wxID_REDO, qmNoteEditorImageViewer::OnDocumentCommand)
    EVT_UPDATE_UI(wxID_CLEAR, qmNoteEditorImageViewer::OnDocumentUpdate)
    EVT_UPDATE_UI(wxID_SELECTALL, qmNoteEditorImageViewer::OnDocumentUpdate)
    EVT_UPDATE_UI(wxID_UNDO, qmNoteEditorImageViewer::OnDocumentUpdate)
    EVT_UPDATE_UI(wxID_REDO, qmNoteEditorImageViewer::OnDocumentUpdate)
wxEND_EVENT_TABLE()

qmNoteEditorImageViewer::qmNoteEditorImageViewer(qmNotesContainerWindow* pane, wxWindow* parent, wxWindowID id,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, wxS("panel")),
      m_pane(pane)
{
    SetBackgroundColour(wxColour(128, 128, 128));
    // The window owns its drop target and deletes it.
    SetDropTarget(new qmNotesImageDropTarget(pane));
}

// The note is borrowed, not owned, and may be null, as when ClearNotes lets go of the list. The
// cached bitmap belongs to the previous note and has to be dropped before the next paint.
void qmNoteEditorImageViewer::SetNote(qmNote* note)
{
    m_note = note;
    ResetCachedBitmap();
    Refresh();
}

// ---------------------------------------------------------------------------------------------------
// The pane

wxIMPLEMENT_CLASS(qmNotesContainerWindow, pwRichTextEditorContainerWindow);

// The range entries depend on the order of the ids: the four note tools have to lie between
// qmID_NOTES_ADD and qmID_NOTES_LIST, and an id moved out of its range would no longer get its
// handler.
wxBEGIN_EVENT_TABLE(qmNotesContainerWindow, pwRichTextEditorContainerWindow)
    EVT_SIZE(qmNotesContainerWindow::OnSize)
    EVT_TOOL(qmID_NOTES_ADD, qmNotesContainerWindow::OnAddNote)
    EVT_TOOL(qmID_NOTES_DELETE, qmNotesContainerWindow::OnDeleteNote)
    EVT_TOOL(qmID_NOTES_PREVIOUS, qmNotesContainerWindow::OnPreviousNote)
    EVT_TOOL(qmID_NOTES_NEXT, qmNotesContainerWindow::OnNextNote)
    EVT_COMBOBOX(qmID_NOTES_LIST, qmNotesContainerWindow::OnSelectNote)
    EVT_UPDATE_UI_RANGE(qmID_NOTES_ADD, qmID_NOTES_LIST, qmNotesContainerWindow::OnUpdateNoteTools)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, qmNotesContainerWindow::OnStyleChangedElsewhere)
    EVT_MENU_RANGE(wxID_CUT, wxID_CLEAR, qmNotesContainerWindow::OnImageCommand)
    EVT_MENU_RANGE(qmID_NOTES_IMAGE_IMPORT, qmID_NOTES_IMAGE_EXPORT, qmNotesContainerWindow::OnImageCommand)
    EVT_MENU(qmID_NOTES_IMAGE_EDIT_EXTERNALLY, qmNotesContainerWindow::OnEditImageExternally)
    EVT_MENU(qmID_NOTES_IMAGE_PROPERTIES, qmNotesContainerWindow::OnEditImageProperties)
    EVT_UPDATE_UI_RANGE(wxID_CUT, wxID_CLEAR, qmNotesContainerWindow::OnUpdateImageCommand)
    EVT_UPDATE_UI_RANGE(qmID_NOTES_IMAGE_IMPORT, qmID_NOTES_IMAGE_ZOOM, qmNotesContainerWindow::OnUpdateImageCommand)
    EVT_TEXT(qmID_NOTES_IMAGE_ZOOM, qmNotesContainerWindow::OnZoomChanged)
    EVT_COMBOBOX(qmID_NOTES_IMAGE_ZOOM, qmNotesContainerWindow::OnZoomChanged)
wxEND_EVENT_TABLE()

qmNotesContainerWindow::qmNotesContainerWindow(const wxString& settingsName, wxWindow* parent, wxWindowID id,
                                               const wxPoint& pos, const wxSize& size, long style)
    : pwRichTextEditorContainerWindow(settingsName, qmGetImageCache(), parent, id, pos, size, style)
{
    // The note bar comes first because AddNoteTools creates m_noteList, which the rest of the
    // constructor uses.
    m_noteBar = new wxBestToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, NotesPaneBarStyle());
    AddNoteTools(m_noteBar);
    AddBar(m_noteBar);

    SetupImageToolBar(NotesPaneFindCustomisation(NotesPaneImageToolBarName), nullptr);
    m_imageToolBar->Hide();

    // The control is made a direct child of the pane; its SetRichValue finds the pane through
    // GetParent.
    m_textCtrl = new qmNotesRichTextCtrl(this, qmID_NOTES_TEXT, wxEmptyString, wxDefaultPosition, wxSize(100, 40),
                                         wxRE_MULTILINE | wxNO_BORDER | wxWANTS_CHARS);
    SetRichTextCtrl(m_textCtrl);
    SetupDropTarget();
    SetEditorWindow(m_textCtrl);

    // Without a customisation of the settings name the pane has no text toolbar rather than an empty one.
    if (wxToolBarCustomisationInfo* info = FindToolBarInfo())
    {
        auto* toolBar = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, NotesPaneBarStyle());
        toolBar->SetCustomisationName(settingsName);
        SetupToolBar(info, toolBar, NotesPaneBarStyle());
    }

    // No refresh yet: the image viewer does not exist at this point, and there is nothing to show.
    ApplyEditorSettings(false);
    // List and text stay disabled until SetNotes brings something to edit.
    m_noteList->Disable();
    m_textCtrl->Disable();
    SetEditable(false);

    m_imageViewer = new qmNoteEditorImageViewer(this, this, wxID_ANY, wxDefaultPosition, wxSize(100, 40));
    m_imageViewer->Hide();

    m_editRedirection = new pvEditRedirectionEvtHandler;
    m_noteList->PushEventHandler(m_editRedirection);
}

// The list outlives this body, as child windows go in the base destructor, and a window must not
// be destroyed with a handler still pushed on it. Removing the handler does not delete it, so that
// is done here.
qmNotesContainerWindow::~qmNotesContainerWindow()
{
    if (m_noteList && m_editRedirection)
        m_noteList->RemoveEventHandler(m_editRedirection);
    delete m_editRedirection;
    m_editRedirection = nullptr;
}

void qmNotesContainerWindow::AddNoteTools(wxToolBar* toolBar)
{
    if (!toolBar)
        return;
    toolBar->SetToolBitmapSize(wxSize(16, 16));
    // wxTRANSLATE only marks these texts for the catalogue; the lookup happens in the loop, in the
    // language of the running program.
    const struct
    {
        int id;
        const char* text;
        wxArtID art;
        const char* glyph;
    } kTools[] = {
        {qmID_NOTES_ADD, wxTRANSLATE("Add a note"), wxART_NEW, "+"},
        {qmID_NOTES_DELETE, wxTRANSLATE("Delete this note"), wxART_DELETE, "x"},
        {qmID_NOTES_PREVIOUS, wxTRANSLATE("Previous note"), wxART_GO_BACK, "<"},
        {qmID_NOTES_NEXT, wxTRANSLATE("Next note"), wxART_GO_FORWARD, ">"},
    };
    for (const auto& tool : kTools)
    {
        const wxString text = wxGetTranslation(tool.text);
        toolBar->AddTool(tool.id, text, qmNotesToolPicture(tool.art, tool.glyph), wxNullBitmap, wxITEM_NORMAL, text,
                         wxEmptyString);
    }
    // The box is unsorted and its row numbers serve as note indices. Whatever adds or deletes a
    // note has to do the same to the rows, or a selection opens the wrong note.
    m_noteList = new wxComboBox(toolBar, qmID_NOTES_LIST, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0,
                                nullptr, wxCB_READONLY);
    SetWindowHelpAndTip(m_noteList, qmID_NOTES_LIST, _("Notes"), wxEmptyString);
    toolBar->AddControl(m_noteList);
    toolBar->Realize();
}

// Works in three ways: a different bar passed in replaces the present one, a present bar is
// emptied and filled again, and with neither a new one is created. Without a customisation the bar
// stays empty. The edit mode is not looked at, so the caller has to hide the bar while a text note
// is shown.
void qmNotesContainerWindow::SetupImageToolBar(wxToolBarCustomisationInfo* info, wxToolBar* toolBar)
{
    if (toolBar && toolBar != m_imageToolBar)
    {
        if (m_imageToolBar)
            RemoveBar(m_imageToolBar, true);
        m_imageToolBar = toolBar;
    }
    if (m_imageToolBar)
    {
        // Clearing the tools destroys the zoom list with them.
        m_zoomList = nullptr;
        m_imageToolBar->ClearTools();
    }
    else
    {
        auto* created = new wxCustomisableToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize, NotesPaneBarStyle());
        created->SetCustomisationName(info ? info->GetName() : NotesPaneImageToolBarName);
        m_imageToolBar = created;
    }
    m_imageToolBar->SetToolBitmapSize(wxSize(16, 16));
    FillImageToolBar(m_imageToolBar, info);
    m_imageToolBar->Realize();
    AddBar(m_imageToolBar);
    if (info && !info->IsShown())
        m_imageToolBar->Hide();
    Refresh();
}

// Walks the customisation's items in order. The zoom list is the one control recognised, and
// others are passed over; m_zoomList stays null if the customisation does not name it.
void qmNotesContainerWindow::FillImageToolBar(wxToolBar* toolBar, wxToolBarCustomisationInfo* info)
{
    if (!toolBar || !info)
        return;
    info->StartFilling(toolBar);
    while (info->NextItem())
    {
        if (info->IsCurrentTool())
            info->AddCurrentToolToToolBar();
        else if (info->IsCurrentControl() && info->GetCurrentItem()->GetId() == qmID_NOTES_IMAGE_ZOOM)
        {
            // Added straight to the bar: the description's separator before it does not show.
            m_zoomList = CreateZoomList(toolBar);
            toolBar->AddControl(m_zoomList);
        }
    }
}

// Filling the bar takes no account of the edit mode, so it is hidden afterwards unless a picture
// is shown. The layout comes last, once the bar's visibility is settled.
void qmNotesContainerWindow::RebuildImageToolBar()
{
    SetupImageToolBar(NotesPaneFindCustomisation(NotesPaneImageToolBarName), nullptr);
    if (m_editMode != qmNOTES_EDIT_IMAGE)
        m_imageToolBar->Hide();
    LayoutWindows();
}

void qmNotesContainerWindow::UpdateImageToolBarVisibility()
{
    if (m_imageToolBar)
        m_imageToolBar->Show(m_editMode == qmNOTES_EDIT_IMAGE && IsImageToolBarWanted());
    LayoutWindows();
    Refresh();
}

// The pane may have no text bar at all, hence the test before hiding it. Like the image bar, it
// must not appear beside the wrong kind of note.
void qmNotesContainerWindow::RebuildTextToolBar()
{
    if (wxToolBarCustomisationInfo* info = FindToolBarInfo())
        SetupToolBar(info, nullptr, NotesPaneBarStyle());
    if (m_toolBar && m_editMode != qmNOTES_EDIT_TEXT)
        m_toolBar->Hide();
    LayoutWindows();
    Refresh();
}

void qmNotesContainerWindow::UpdateTextToolBarVisibility()
{
    UpdateToolBarVisibility();
    // In image mode the bar is hidden again, whatever the call above decided, and the layout is
    // repeated to close the gap.
    if (m_toolBar && m_editMode != qmNOTES_EDIT_TEXT)
    {
        m_toolBar->Hide();
        LayoutWindows();
    }
}

// A missing customisation counts as wanted, so only an explicit choice hides a bar.
bool qmNotesContainerWindow::IsTextToolBarWanted()
{
    wxToolBarCustomisationInfo* info = FindToolBarInfo();
    return !info || info->IsShown();
}

bool qmNotesContainerWindow::IsImageToolBarWanted()
{
    wxToolBarCustomisationInfo* info = NotesPaneFindCustomisation(NotesPaneImageToolBarName);
    return !info || info->IsShown();
}

// The width limit is for reading text; a picture gets the whole pane. Without services or settings
// nothing is applied, but a requested refresh still takes place.
void qmNotesContainerWindow::ApplyEditorSettings(bool refresh)
{
    qmApplicationServices* app = qmFindApplicationServices();
    const qmSettings* settings = qmCardPaneSettings();
    if (app && settings)
        app->ApplyEditorWindowSettings(this, settings->m_restrictEditorWidth && m_editMode != qmNOTES_EDIT_IMAGE,
                                       settings->m_maxEditorWidth);
    if (refresh)
    {
        LayoutWindows();
        Refresh();
        Update();
    }
}

// Swaps the text control and its bar for the viewer and its bar, or back. It does not commit:
// CommitCurrentNote does nothing in image mode, so pending text has to be written before the
// switch, as ShowNote does.
void qmNotesContainerWindow::SetEditMode(int mode)
{
    if (mode == m_editMode)
        return;
    m_editMode = mode;
    const bool image = mode == qmNOTES_EDIT_IMAGE;
    // Centring is left on only for text with a restricted width; a picture, or text of full width,
    // fills the pane.
    SetNeverCentre(image || !NotesPaneRestrictWidth());
    m_textCtrl->Show(!image);
    if (m_toolBar)
        m_toolBar->Show(!image && IsTextToolBarWanted());
    m_imageViewer->Show(image);
    if (m_imageToolBar)
        m_imageToolBar->Show(image && IsImageToolBarWanted());
    // The cast gives both branches a common pointer type.
    SetEditorWindow(image ? static_cast<wxWindow*>(m_imageViewer) : m_textCtrl);
    LayoutWindows();
}

qmPlotweaveDocument* qmNotesContainerWindow::GetNotesDocument()
{
    return qmCardPaneFindDocument(this);
}

qmNote* qmNotesContainerWindow::GetCurrentNote() const
{
    return m_notes ? m_notes->GetNote(m_currentIndex) : nullptr;
}

// Takes a borrowed list, which may be null or empty, and shows its first note. Text still pending
// from an earlier list is dropped, not written, so it has to be committed beforehand, as
// ClearNotes does.
void qmNotesContainerWindow::SetNotes(qmNotes* notes)
{
    SetEditMode(qmNOTES_EDIT_TEXT);
    m_notes = notes;
    m_textModified = false;
    SetEditable(false);
    // A list of three notes starts at 0; an empty or null one gives -1, meaning no current note.
    m_currentIndex = notes && notes->GetCount() > 0 ? 0 : -1;

    // Filling the list must not look like a selection to OnSelectNote.
    m_loading = true;
    m_noteList->Clear();
    if (notes)
        m_noteList->Append(notes->GetNoteTitles());
    m_noteList->Enable(notes != nullptr);
    m_loading = false;

    // No commit here: m_currentIndex already refers to the new list while the control still holds
    // old text, which would land in the wrong note.
    if (m_currentIndex == 0)
        ShowNote(0, true, false, false);
    else
        EmptyTextCtrl();

    qmApplicationServices* app = qmFindApplicationServices();
    m_editRedirection->SetTarget(app ? app->GetPlotweaveDocManager() : nullptr);
}

void qmNotesContainerWindow::ClearNotes()
{
    // Has to come first, while m_notes, the index and the edit mode still belong to the text in
    // the control.
    CommitCurrentNote();
    m_loading = true;
    m_notes = nullptr;
    m_currentIndex = -1;
    EmptyTextCtrl();
    m_noteList->Clear();
    m_noteList->Disable();
    DoSetStyleSheet(nullptr);
    SetEditable(false);
    m_loading = false;
    SetEditMode(qmNOTES_EDIT_TEXT);
    // The viewer must not keep a pointer into a list that the pane has let go.
    m_imageViewer->SetNote(nullptr);
    m_editRedirection->SetTarget(nullptr);
}

// Clears the control without this counting as an edit, and drops its undo history so that the old
// text cannot be brought back. The control stays disabled until ShowNote opens a text note.
void qmNotesContainerWindow::EmptyTextCtrl()
{
    NotesPaneQuiet quiet(m_textCtrl);
    m_textCtrl->SetXmlOrPlainValue(wxEmptyString);
    quiet.Reassert();
    m_textCtrl->GetCommandProcessor()->ClearCommands();
    m_textCtrl->Disable();
}

// Replaces the control's content under a guard, so that loading does not raise m_textModified.
// Selection and default style are reset first, or the previous note's formatting could carry over
// into what is typed next.
void qmNotesContainerWindow::LoadTextNote(qmNote* note)
{
    NotesPaneQuiet quiet(m_textCtrl);
    m_textCtrl->SelectNone();
    m_textCtrl->SetInsertionPoint(0);
    m_textCtrl->SetDefaultStyle(wxRichTextAttr());
    const wxString text = note->GetText();
    // Rich notes are stored as XML, the form CommitCurrentNote writes, and go through SetRichValue
    // to get the document's styles. Anything else, an empty note included, is loaded without them.
    if (text.StartsWith(wxS("<?xml")))
        m_textCtrl->SetRichValue(text);
    else
        m_textCtrl->SetXmlOrPlainValue(text);
    quiet.Reassert();
    // Undo in the control must not bring back the text of the note shown before.
    m_textCtrl->GetCommandProcessor()->ClearCommands();
    // The stored position is held within the text: 120 in a text ending at 80 becomes 80, and a
    // negative one becomes 0.
    const long position = wxMin(long(note->GetCursorPosition()), m_textCtrl->GetLastPosition());
    m_textCtrl->SetInsertionPoint(wxMax(0L, position));
    m_textCtrl->ShowPosition(m_textCtrl->GetInsertionPoint());
}

// The central step for changing notes: commit the old one, find the new one, switch the mode,
// load, then record the index. selectInList is false when the list itself made the choice, and
// commitFirst is false when the control's text no longer belongs to m_currentIndex.
void qmNotesContainerWindow::ShowNote(int index, bool selectInList, bool commitFirst, bool focusEditor)
{
    m_loading = true;
    if (commitFirst && m_currentIndex != -1)
        CommitCurrentNote();

    qmNote* note = m_notes && index != -1 ? m_notes->GetNote(index) : nullptr;
    if (!note)
    {
        // No note, or an index the list does not hold: the pane shows nothing, its list no title either
        // (the toolkit's box keeps the text of the row it showed, a deleted note's title among them).
        m_noteList->SetSelection(wxNOT_FOUND);
        m_noteList->ChangeValue(wxEmptyString);
        EmptyTextCtrl();
        SetEditMode(qmNOTES_EDIT_TEXT);
        m_currentIndex = -1;
        m_loading = false;
        SetEditable(false);
        return;
    }

    // The value may be shared with copies of the notes (an undo snapshot): edits must reach this note only.
    note->GetValue().Unshare();
    // Every kind other than an image is edited as text.
    SetEditMode(note->GetKind() == qmNOTE_KIND_IMAGE ? qmNOTES_EDIT_IMAGE : qmNOTES_EDIT_TEXT);
    if (m_editMode == qmNOTES_EDIT_TEXT)
    {
        m_textCtrl->Enable();
        LoadTextNote(note);
    }
    else
    {
        m_imageViewer->SetNote(note);
        UpdateZoomChoice();
        m_imageViewer->UpdateScrollbars();
        m_imageViewer->Refresh();
    }

    if (focusEditor)
    {
        // GetCurrentEditor knows only the text control, so a picture note leaves the focus where
        // it was.
        if (wxWindow* editor = GetCurrentEditor())
            editor->SetFocus();
    }
    if (selectInList)
        m_noteList->SetSelection(index);
    // Set only after loading; until here the index still names the note being left, which the
    // commit above needs.
    m_currentIndex = index;
    m_loading = false;
    SetEditable(true);
}

// Writes the control's text into the current note if it was edited, and lowers the flag so that a
// second call does nothing. It does not mark the document, as NoteUserEdit did that at the time of
// the edit.
void qmNotesContainerWindow::CommitCurrentNote()
{
    qmNote* note = GetCurrentNote();
    if (!note || !m_textModified || m_editMode != qmNOTES_EDIT_TEXT)
        return;
    if (!m_richTextCtrl)
    {
        note->SetText(m_textCtrl->GetValue());
        m_textModified = false;
        return;
    }

    // The cursor is stored only along with changed text; merely moving it in an unedited note is
    // not remembered.
    note->SetCursorPosition(int(m_textCtrl->GetInsertionPoint()));
    if (m_textCtrl->GetLastPosition() == 0)
    {
        // The automatic style lists stay: an empty note still names the styles it had, harmlessly.
        note->SetText(wxEmptyString);
    }
    else
    {
        wxRichTextBuffer& buffer = m_textCtrl->GetBuffer();
        // The stored text must not carry the pane's zoom.
        const int offset = GetFontSizeOffset();
        if (offset != 0)
            AdjustBufferFontSizes(buffer, -offset);
        wxString xml;
        const bool saved = SaveBufferToXMLString(buffer, xml);
        if (offset != 0)
            AdjustBufferFontSizes(buffer, offset);
        // If the XML cannot be written, the plain text is kept: the formatting is lost but not the
        // words.
        note->SetText(saved ? xml : m_textCtrl->GetValue());

        wxArrayString paragraphNames, characterNames, unused;
        CollectAutomaticStyleNames(&buffer, paragraphNames, characterNames, unused);
        note->SetAutoParagraphStyles(paragraphNames);
        note->SetAutoCharacterStyles(characterNames);
    }
    m_textModified = false;
}

// An invalid font leaves the present one, but the editor settings are still applied. The guard
// keeps the restyling from being taken for a user's edit.
void qmNotesContainerWindow::SetNotesFont(const wxFont& font, bool applyStyleSheet)
{
    NotesPaneQuiet quiet(m_textCtrl);
    if (font.IsOk())
        m_textCtrl->SetFont(font);
    ApplyRichTextEditorSettings(m_textCtrl);
    qmPlotweaveDocument* document = applyStyleSheet ? GetNotesDocument() : nullptr;
    if (wxRichTextStyleSheet* sheet = document ? document->GetStyleSheet() : nullptr)
        ApplyStyleSheet(sheet);
}

bool qmNotesContainerWindow::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!m_textCtrl || !m_textCtrl->GetBuffer().GetStyleSheet())
        return false;
    qmPlotweaveDocument* document = GetNotesDocument();
    // The document's scale is a percentage: 150 gives a factor of 1.5. Without a document
    // dimensions stay as they are.
    const double scale = document ? document->GetStyleDimensionScale() / 100.0 : 1.0;
    NotesPaneQuiet quiet(m_textCtrl);
    DoApplyStyleSheet(sheet, NotesPaneDefaultStyle, scale);
    return true;
}

// A step other than zero changes the size by that many points, so 10 with a step of 1 becomes 11;
// zero opens the font chooser.
void qmNotesContainerWindow::ChangeTextSize(int step)
{
    qmPlotweaveDocument* document = GetNotesDocument();
    if (!document)
        return;
    // A reference into the document's own properties: whatever is assigned below is already the
    // stored setting.
    wxFont& font = document->GetVisualProperties().m_annotationWindowFont;
    if (step != 0)
    {
        // With no font stored yet, counting starts from the one the control shows.
        if (!font.IsOk())
            font = m_textCtrl->GetFont();
        font.SetPointSize(font.GetPointSize() + step);
    }
    else if (!qmCardPaneChooseOverallFont(GetTopLevelDialogParent(), font))
    {
        // A cancelled choice leaves before the document is marked as modified.
        return;
    }
    document->Modify(true);
    qmCardViewApplyPlotweaveFonts(document);
}

// OnAddNote and OnDeleteNote call this before they touch the list, while the earlier state can
// still be recorded.
void qmNotesContainerWindow::OnNotesChanging(const wxString& WXUNUSED(action)) {}

void qmNotesContainerWindow::OnNotesChanged(const wxString& WXUNUSED(action))
{
    if (qmPlotweaveDocument* document = GetNotesDocument())
    {
        document->Modify(true);
        document->SetPendingRefresh(true);
    }
}

// Null while a picture is shown or no note is open, because the text control is then hidden or
// disabled.
wxWindow* qmNotesContainerWindow::GetCurrentEditor()
{
    return m_textCtrl && m_textCtrl->IsShown() && m_textCtrl->IsEnabled() ? m_textCtrl : nullptr;
}

wxWindow* qmNotesContainerWindow::GetActiveEditor()
{
    return GetCurrentEditor();
}

void qmNotesContainerWindow::ResizeNoteList()
{
    if (!m_noteBar || !m_noteList)
        return;
    // The list reaches 2 pixels short of the bar's right end. The toolkit's toolbar keeps padding of its own
    // around its items and takes off the bar an item that does not fit, for good: so the list grows or
    // shrinks by the room the bar has beyond what its items need, rather than by the list's position.
    m_noteBar->InvalidateBestSize();
    // Example: a bar 300 wide that needs 250, with a list of 100, has 48 to spare, so the list
    // becomes 148. The bar then needs 298 and the next call finds 0 to spare. If the bar shrinks
    // to 240, the spare room is -60 and the list goes to 88.
    const int spare = m_noteBar->GetSize().x - m_noteBar->GetBestSize().x - 2;
    const int width = m_noteList->GetSize().x + spare;
    if (spare != 0 && width > 0)
        m_noteList->SetSize(width, m_noteList->GetSize().y);
}

void qmNotesContainerWindow::OnSize(wxSizeEvent& WXUNUSED(event))
{
    // The layout settles the bar's width, which the list is then fitted to.
    LayoutWindows();
    ResizeNoteList();
}

// Asks for a title and kind, adds the note and opens it. An empty title ends quietly, while one
// already in use gets a message, so titles added here stay unique in the list.
void qmNotesContainerWindow::OnAddNote(wxCommandEvent& WXUNUSED(event))
{
    if (!m_notes)
        return;
    wxWindow* parent = wxGetTopLevelParent(this);
    qmNewNoteDialog dialog(parent, qmNewNoteDialog::ID_NEW_NOTE_DIALOG, _("New Note"), wxDefaultPosition,
                           wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString title = dialog.GetNoteTitle();
    if (title.empty())
        return;
    if (m_notes->FindNoteIndexByTitle(title) != -1)
    {
        qmMessageBox(_("Sorry, this title is already taken."), _("New Note"), wxOK | wxICON_WARNING, parent);
        return;
    }

    const wxString action = _("Add Note");
    qmNotes* notes = m_notes;
    OnNotesChanging(action);
    // The owner may have put another list into the pane during the call; the new note must not go
    // into that one.
    if (m_notes != notes)
        return;
    const int index = dialog.GetNoteKind() == qmNewNoteDialog::IMAGE_NOTE ? m_notes->AddImageNote(title)
                                                                          : m_notes->AddTextNote(title, wxEmptyString);
    // The row has to exist before ShowNote selects it.
    m_noteList->Append(title);
    m_noteList->Enable();
    OnNotesChanged(action);
    ShowNote(index, true, true, true);
}

void qmNotesContainerWindow::OnDeleteNote(wxCommandEvent& WXUNUSED(event))
{
    qmNote* note = GetCurrentNote();
    if (!note)
        return;
    const wxString question = wxString::Format(_("Delete %s?"), note->GetTitle());
    if (qmMessageBox(question, _("Delete Note"), wxYES_NO | wxICON_QUESTION, wxGetTopLevelParent(this)) != wxYES)
        return;

    // Written back first, so that whatever the owner records in OnNotesChanging holds the latest
    // text. It also lowers m_textModified: otherwise the commit in ShowNote below would put the
    // deleted note's text into the note that m_currentIndex names by then.
    CommitCurrentNote();
    const wxString action = _("Delete Note");
    // Copied because a reload of the pane during OnNotesChanging can change m_currentIndex.
    const int deleted = m_currentIndex;
    qmNotes* notes = m_notes;
    OnNotesChanging(action);
    // An owner that reloads the pane while it takes its snapshot leaves the same list in it.
    if (m_notes != notes)
        return;
    m_notes->DeleteNote(deleted);
    OnNotesChanged(action);

    m_loading = true;
    m_noteList->Delete(deleted);
    m_loading = false;
    // The last note is shown, not the deleted one's neighbour.
    m_currentIndex = m_notes->GetCount() - 1;
    ShowNote(m_currentIndex, true, true, true);
    m_textModified = false;
}

void qmNotesContainerWindow::OnPreviousNote(wxCommandEvent& WXUNUSED(event))
{
    if (m_notes && m_currentIndex > 0)
        ShowNote(m_currentIndex - 1, true, true, true);
}

void qmNotesContainerWindow::OnNextNote(wxCommandEvent& WXUNUSED(event))
{
    // The test for -1 is needed: with no current note, -1 would count as lying before the last one
    // and Next would open the first note. There is no wrapping round at the end.
    if (m_notes && m_currentIndex != -1 && m_currentIndex < m_notes->GetCount() - 1)
        ShowNote(m_currentIndex + 1, true, true, true);
}

// The tools are updated after the inherited call, so that they take their state from the new one.
bool qmNotesContainerWindow::Enable(bool enable)
{
    const bool changed = pwRichTextEditorContainerWindow::Enable(enable);
    // A pane that is disabled hears no interface updates at idle time, and its bar draws its tools itself:
    // they take their state now (a closed card's Delete and Next stood drawn live, doing nothing).
    if (m_noteBar)
    {
        m_noteBar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        m_noteBar->Refresh();
    }
    return changed;
}

void qmNotesContainerWindow::OnSelectNote(wxCommandEvent& event)
{
    if (m_loading || !m_notes)
        return;
    // The list already shows the chosen row, so it is not selected again.
    ShowNote(event.GetSelection(), false, true, true);
}

// The conditions follow the guards in the handlers, so a tool that would do nothing is drawn
// disabled. With three notes and index 2, Previous is on and Next is off. Other ids within the
// range are passed on.
void qmNotesContainerWindow::OnUpdateNoteTools(wxUpdateUIEvent& event)
{
    const int count = m_notes ? m_notes->GetCount() : 0;
    bool enable = false;
    switch (event.GetId())
    {
    case qmID_NOTES_ADD: enable = m_notes != nullptr; break;
    case qmID_NOTES_DELETE: enable = m_notes && m_noteList->GetSelection() != wxNOT_FOUND; break;
    case qmID_NOTES_PREVIOUS: enable = m_notes && m_currentIndex > 0; break;
    case qmID_NOTES_NEXT: enable = m_notes && m_currentIndex != -1 && m_currentIndex < count - 1; break;
    case qmID_NOTES_LIST: enable = m_notes && count > 0; break;
    default: event.Skip(); return;
    }
    event.Enable(enable);
}

// Reports style changes from objects other than the note's text control, whose own events end in
// its handler. m_textModified is left alone, since the note's text has not been edited, and the
// event travels on.
void qmNotesContainerWindow::OnStyleChangedElsewhere(wxRichTextEvent& event)
{
    if (m_notes && !m_loading)
        OnNotesChanged(_("Change Style"));
    event.Skip();
}
