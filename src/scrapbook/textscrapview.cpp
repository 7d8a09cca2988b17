/*
 * Shows a text scrap in a rich-text editor with a formatting tool bar and brings the edited text
 * back to the scrap. CreateWindows builds a hidden container, a pane in it and the editor in the
 * pane; Activate fills the editor from the scrap, and Deactivate saves the scrap and then empties
 * the editor. Text is stored at its own font sizes but shown with the pane's zoom added, so
 * TransferFromDocument and the XML import add that offset and TransferToDocument takes it off
 * while it writes. Changes made by the writer mark the scrap modified through the editor's events.
 * Code that alters the editor for other reasons can hold a TextScrapQuietChanges object, which
 * keeps those events from marking the scrap.
 */
#include "scrapbook/textscrapview.h"

#include "controls/toolbarcustomisation.h"
#include "foundation/files/checkedxml.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "foundation/ui/helppopup.h"
#include "projects/containers.h"
#include "projects/project.h"
#include "projects/projectmanager.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/objects/richtexthelpers.h"
#include "outline/structure/outlinespelling.h"
#include "outline/structure/outlinespellingdialog.h"
#include "richtext/xmltext.h"
#include "spelling/spellingengine.h"
#include "scrapbook/scrapbookmodule.h"
#include "scrapbook/textscrap.h"
#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/editorpanes.h"
#include "toolhost/mainframeinterface.h"
#include "toolhost/richtextpanes.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/cshelp.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmRichTextEditorCtrl, wxRichTextCtrlEx);
wxIMPLEMENT_DYNAMIC_CLASS(qmRichTextScrapContainerWindow, qmRichTextEditorContainerWindow);
wxIMPLEMENT_DYNAMIC_CLASS(qmRichTextScrapView, pmNoteView);

wxBEGIN_EVENT_TABLE(qmRichTextEditorCtrl, wxRichTextCtrlEx)
    EVT_MENU(wxID_CUT, qmRichTextEditorCtrl::OnCutCommand)
    EVT_MENU(wxID_PASTE, qmRichTextEditorCtrl::OnPasteCommand)
    EVT_TEXT(wxID_ANY, qmRichTextEditorCtrl::OnTextChanged)
    EVT_UPDATE_UI(wxID_UNDO, qmRichTextEditorCtrl::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, qmRichTextEditorCtrl::OnUpdateRedo)
    EVT_LEFT_DOWN(qmRichTextEditorCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmRichTextScrapContainerWindow, qmRichTextEditorContainerWindow)
    EVT_RICHTEXT_STYLE_CHANGED(wxID_ANY, qmRichTextScrapContainerWindow::OnStyleChanged)
    EVT_RICHTEXT_STYLESHEET_REPLACED(wxID_ANY, qmRichTextScrapContainerWindow::OnEditorStyleSheetReplaced)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(qmRichTextScrapView, pmNoteView)
    EVT_MENU(wxID_FIND, qmRichTextScrapView::OnFind)
    EVT_MENU(4801, qmRichTextScrapView::OnReplace)
    EVT_UPDATE_UI(wxID_FIND, qmRichTextScrapView::OnUpdateFind)
    EVT_UPDATE_UI(4801, qmRichTextScrapView::OnUpdateFind)
    EVT_MENU(4815, qmRichTextScrapView::OnCheckSpelling)
    EVT_UPDATE_UI(4815, qmRichTextScrapView::OnUpdateCheckSpelling)
wxEND_EVENT_TABLE()

namespace
{
// The overall font of the scraps, or an invalid font when the setting is missing or does not parse.
wxFont TextScrapOverallFont()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxString text;
    if (!manager || !manager->ReadString(wxT("Aesthetics/ScrapsFont"), text) || text.empty())
        return wxNullFont;
    return wxStringToFont(text);
}

// Null when there is no module or no project, so callers test the result before they ask it for a
// sheet.
qmModuleClientData* TextScrapProjectData(pmProject* project)
{
    qmModule* module = qmModule::Get();
    return module && project ? module->GetProjectClientData(project) : nullptr;
}

int TextScrapEditorMargin()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    return settings ? settings->m_editorMargin : 4;
}

// Either argument may be null, and its half is then left out. The width limit needs the
// application services and the settings; the margin has a default of its own and is set without
// them.
void TextScrapApplyWindowSettings(wxEditorContainerWindow* pane, wxRichTextCtrl* editor)
{
    qmApplicationServices* app = qmFindApplicationServices();
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (app && settings && pane)
        app->ApplyEditorWindowSettings(pane, settings->m_restrictEditorWidth, settings->m_maxEditorWidth);
    if (editor)
        qmSetRichTextEditorMargin(editor, TextScrapEditorMargin());
}

// Sets the loading flag of the control for the life of the object.
class TextScrapQuietChanges
{
public:
    // The former value is kept because these objects nest: SetOverallFont holds one while
    // ApplyStyleSheet makes another. The inner one finds true and puts true back, so the flag
    // stays set until the outer one restores false.
    explicit TextScrapQuietChanges(wxRichTextCtrlEx* ctrl) : m_ctrl(ctrl), m_was(ctrl ? ctrl->m_programmaticUpdate : false)
    {
        if (m_ctrl)
            m_ctrl->m_programmaticUpdate = true;
    }
    ~TextScrapQuietChanges()
    {
        if (m_ctrl)
            m_ctrl->m_programmaticUpdate = m_was;
    }

private:
    wxRichTextCtrlEx* m_ctrl;
    bool m_was;
};

// Deletes the whole text as an undoable step of the editor's history (inside the caller's batch).
void TextScrapDeleteAllWithUndo(wxRichTextCtrl* editor)
{
    const long last = editor->GetLastPosition();
    if (last > 0)
        editor->Remove(0, last);
}
} // namespace

// Halves runs of line feeds, for plain text about to be shown. "a\n\nb" becomes "a\nb", four line
// feeds become two, and three become two, because the odd one is kept as it is. A single line feed
// is left alone.
wxString qmJoinBlankScrapLines(const wxString& text)
{
    wxString joined;
    joined.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i)
    {
        joined += text[i];
        // A pair becomes one line feed; the scan goes on behind the pair.
        if (text[i] == wxT('\n') && i + 1 < text.length() && text[i + 1] == wxT('\n'))
            ++i;
    }
    return joined;
}

// ---------------------------------------------------------------------------------------------------
// qmRichTextEditorCtrl

qmRichTextEditorCtrl::qmRichTextEditorCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxRichTextCtrlEx(parent, id, value, pos, size, style | wxVSCROLL, wxDefaultValidator, wxT("text"))
{
    // The editor owns this sheet, and the destructor deletes whichever sheet the buffer then
    // holds. The project's sheet must therefore not be set on the buffer directly. The container's
    // ApplyStyleSheet also relies on a sheet being here and refuses an editor without one.
    GetBuffer().SetStyleSheet(new wxRichTextStyleSheet);
    SetDefaultParagraphStyleName(wxT("Normal"));
}

qmRichTextEditorCtrl::~qmRichTextEditorCtrl()
{
    // Taken off the buffer before it is deleted, so that the base destructors do not find a
    // pointer to a freed sheet.
    wxRichTextStyleSheet* sheet = GetBuffer().GetStyleSheet();
    GetBuffer().SetStyleSheet(nullptr);
    delete sheet;
}

void qmRichTextEditorCtrl::AddCustomContextMenuItems(wxMenu* menu)
{
    if (!menu)
        return;
    menu->AppendSeparator();
    auto* fontMenu = new wxMenu;
    fontMenu->Append(qmID_SCRAPS_FONT_LARGER, _("&Larger"), wxEmptyString);
    fontMenu->Append(qmID_SCRAPS_FONT_SMALLER, _("&Smaller"), wxEmptyString);
    fontMenu->Append(qmID_SCRAPS_FONT_MORE, _("&More..."), wxEmptyString);
    menu->AppendSubMenu(fontMenu, _("O&verall Font"), wxEmptyString);
    menu->AppendSeparator();
    menu->Append(qmID_SCRAPS_WINDOW_APPEARANCE, _("Window &Appearance..."), wxEmptyString);
}

// Climbs from the editor's parent to the nearest view container and asks its view for the
// document. The search ends at that container even if it has no view yet, so callers must be ready
// for null.
pmDocument* qmRichTextEditorCtrl::FindShownDocument() const
{
    for (wxWindow* walk = GetParent(); walk; walk = walk->GetParent())
        if (auto* container = qmDynamicCast<pmViewContainerWindow>(walk))
            return container->GetView() ? container->GetView()->GetDocument() : nullptr;
    return nullptr;
}

// Modify is called just for the change that turns an unmodified scrap into a modified one, not
// again for every key typed after it.
void qmRichTextEditorCtrl::MarkShownDocumentModified()
{
    pmDocument* document = FindShownDocument();
    if (document && !document->IsModified())
        document->Modify(true);
}

void qmRichTextEditorCtrl::OnCutCommand(wxCommandEvent&)
{
    // With no scrap shown or nothing selected the command does nothing, so the scrap is not marked
    // for a cut that did not happen.
    if (!FindShownDocument() || !CanCut())
        return;
    Cut();
    MarkShownDocumentModified();
}

void qmRichTextEditorCtrl::OnPasteCommand(wxCommandEvent&)
{
    if (!FindShownDocument() || !CanPaste())
        return;
    Paste();
    MarkShownDocumentModified();
}

void qmRichTextEditorCtrl::OnTextChanged(wxCommandEvent& event)
{
    // Text events travel up from child windows, and the table entry takes any id, so the sender is
    // compared with this editor. The flag leaves out text set by code that asked for quiet. Skip
    // passes the event on in both cases.
    if (event.GetEventObject() == this && !m_programmaticUpdate)
        MarkShownDocumentModified();
    event.Skip();
}

void qmRichTextEditorCtrl::OnUpdateUndo(wxUpdateUIEvent& event)
{
    event.SetText(_("&Undo\tCtrl+Z"));
    event.Enable(CanUndo());
}

void qmRichTextEditorCtrl::OnUpdateRedo(wxUpdateUIEvent& event)
{
    event.SetText(_("&Redo\tCtrl+Y"));
    event.Enable(CanRedo());
}

void qmRichTextEditorCtrl::OnLeftDown(wxMouseEvent& event)
{
    // The click is passed on after the focus is taken; without Skip the base editor would not get
    // it to place the caret or start a selection.
    SetFocus();
    event.Skip();
}

// ---------------------------------------------------------------------------------------------------
// qmRichTextScrapContainerWindow

qmRichTextScrapContainerWindow::qmRichTextScrapContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                               const wxSize& size, long style)
    : qmRichTextEditorContainerWindow(wxT("Text Scrap"), qmGetImageCache(), parent, id, pos, size, style)
{
    qmHelpPopupText popup(_("Text Scrap"));
    popup.SetBody(_("Store formatted text in this scrap."));
    popup.AddHelpLink(1004);
    SetHelpText(popup.ToHtml());
}

// The constructor makes no editor. CreateWindows calls this straight after it, and may ask for
// GetEditor only then.
bool qmRichTextScrapContainerWindow::CreateEditor()
{
    m_editor = new qmRichTextEditorCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxBORDER_THEME);
    m_editor->SetDefaultParagraphStyleName(wxT("Normal"));
    SetRichTextCtrl(m_editor);
    ApplyToolBarCustomisation(0x200420);
    TextScrapApplyWindowSettings(this, m_editor);
    return true;
}

void qmRichTextScrapContainerWindow::RebuildToolBar()
{
    ApplyToolBarCustomisation(0x200420);
}

// Stops at the nearest view container, as the editor's own search does, but gives null when the
// document there is not a text scrap.
pmDocument* qmRichTextScrapContainerWindow::FindScrap() const
{
    for (wxWindow* walk = GetParent(); walk; walk = walk->GetParent())
        if (auto* container = qmDynamicCast<pmViewContainerWindow>(walk))
        {
            pmDocument* document = container->GetView() ? container->GetView()->GetDocument() : nullptr;
            return qmDynamicCast<qmRichTextScrap>(document);
        }
    return nullptr;
}

// A scrap that is found decides, even if it belongs to no project. The manager's current project
// is the answer only when no scrap is found.
pmProject* qmRichTextScrapContainerWindow::FindProject() const
{
    if (pmDocument* scrap = FindScrap())
        return scrap->GetProject();
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    return manager ? manager->GetCurrentProject() : nullptr;
}

// With applyStyleSheet false only the font and the editor settings change; TransferFromDocument
// asks for that because it loads the text and applies the sheet afterwards. With true, text
// already on show is brought to the new zoom as well.
void qmRichTextScrapContainerWindow::SetOverallFont(const wxFont& font, bool applyStyleSheet)
{
    if (!m_editor || !font.IsOk())
        return;
    TextScrapQuietChanges quiet(m_editor);
    m_editor->SetFont(font);
    ApplyRichTextEditorSettings(m_editor);
    if (!applyStyleSheet)
        return;
    wxRichTextStyleSheet* sheet = GetDocumentStyleSheet();
    if (!sheet)
        return;
    // Applying the sheet can change the pane's zoom, so the offset is read before and after. If it
    // goes from 2 to 4, delta is 2, and a 12 point run shown at 14 has to move to 16. With no
    // difference the text already has the right sizes.
    const int zoomBefore = GetFontSizeOffset();
    ApplyStyleSheet(sheet);
    const int delta = GetFontSizeOffset() - zoomBefore;
    if (delta == 0)
        return;
    // The scrap's own sizes follow the new zoom in place, as do those its undo steps keep; runs in a style of
    // the sheet, shifted with the rest, take the sheet's sizes again.
    AdjustControlFontSizes(*m_editor, delta);
    ApplyStyleSheet(sheet);
    m_editor->LayoutContent();
    m_editor->Refresh();
}

// A step other than 0 is added to the point size, with 1 as the lowest result: 10 and -1 give 9,
// while 1 and -1 stay at 1. Step 0 lets the writer choose in the font dialog. Without a readable
// stored font there is nothing to start from, and nothing happens.
void qmRichTextScrapContainerWindow::ChangeTextSize(int step)
{
    wxFont font = TextScrapOverallFont();
    if (!font.IsOk())
        return;
    if (step != 0)
        font.SetPointSize(std::max(1, font.GetPointSize() + step));
    else
    {
        wxFontData data;
        data.SetInitialFont(font);
        wxFontDialog dialog(wxGetTopLevelParent(this), data);
        dialog.SetTitle(_("Choose an overall font"));
        if (dialog.ShowModal() != wxID_OK)
            return;
        font = dialog.GetFontData().GetChosenFont();
    }
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (!manager)
        return;
    // Stored before anything is refreshed, because RefreshView and TransferFromDocument take the
    // font from this setting and would otherwise bring the old one back.
    manager->WriteString(wxT("Aesthetics/ScrapsFont"), wxFontToString(font));
    if (qmModule* module = qmModule::Get())
        module->OnEditorLookChanged();
    else
        SetOverallFont(font, true);
}

// This is the project's sheet, held by the module's data for it, and not the one the editor's
// buffer owns. Callers must not delete it.
wxRichTextStyleSheet* qmRichTextScrapContainerWindow::GetDocumentStyleSheet()
{
    qmModuleClientData* data = TextScrapProjectData(FindProject());
    return data ? data->GetStyleSheet() : nullptr;
}

// False means there is no editor or its buffer has no sheet. A null sheet changes nothing and
// still gives true. The quiet object keeps the restyling from marking the scrap modified.
bool qmRichTextScrapContainerWindow::ApplyStyleSheet(wxRichTextStyleSheet* sheet)
{
    if (!m_editor || !m_editor->GetBuffer().GetStyleSheet())
        return false;
    TextScrapQuietChanges quiet(m_editor);
    if (sheet)
        DoApplyStyleSheet(sheet, wxT("Normal"), 1.0);
    return true;
}

// The sheet passed in is not used; the project's own is applied again. The project is marked as
// changed, not the scrap, since the sheet is kept with the project's data. It needs no null test
// at the end, because a null project gives null data and returns early.
void qmRichTextScrapContainerWindow::OnStyleSheetEdited(wxRichTextStyleSheet*)
{
    pmProject* project = FindProject();
    qmModuleClientData* data = TextScrapProjectData(project);
    if (!data || !data->GetStyleSheet())
        return;
    ApplyStyleSheet(data->GetStyleSheet());
    project->SetModified(true);
}

bool qmRichTextScrapContainerWindow::MergeAutomaticStyles()
{
    return m_editor && MergeAutomaticStylesIntoDocument();
}

void qmRichTextScrapContainerWindow::OnAutomaticStylesMerged(wxRichTextStyleSheet* WXUNUSED(documentSheet))
{
    if (pmProject* project = FindProject())
        project->SetModified(true);
}

// Restyling need not change any words, so the scrap is marked from this event as well as from the
// text event, under the same quiet flag.
void qmRichTextScrapContainerWindow::OnStyleChanged(wxRichTextEvent& event)
{
    if (m_editor && !m_editor->m_programmaticUpdate)
        m_editor->MarkShownDocumentModified();
    event.Skip();
}

void qmRichTextScrapContainerWindow::OnEditorStyleSheetReplaced(wxRichTextEvent& event)
{
    // Accepts the event only for this pane's editor: the id must match, and so must the sender
    // when one is given. Others are passed on, while the pane's own event ends here with the
    // merge.
    if (!m_editor || event.GetId() != m_editor->GetId() ||
        (event.GetEventObject() && event.GetEventObject() != m_editor))
    {
        event.Skip();
        return;
    }
    MergeAutomaticStyles();
}

bool DefineTextScrapToolBar(wxToolBarCustomisationInfo& info)
{
    info.AddToolItem(qmID_SCRAPS_OVERALL_FONT_TOOL, wxT("Overall text appearance"), _("Overall text appearance"),
                     wxMultiSizeBitmap(qmFindArtworkBitmap(wxT("qmART_RICHTEXT_TEXT_PROPERTIES"))));
    info.AddSeparatorItem();
    return AppendRichTextFormattingTools(info);
}

// ---------------------------------------------------------------------------------------------------
// qmRichTextScrapView

bool qmRichTextScrapView::CreateWindows(wxWindow* parent)
{
    // At (-10, -10) and 6 by 6 the container ends at -4, wholly outside the parent's visible area,
    // and it is hidden as well, so nothing shows while the pane is being built.
    pmViewContainerWindow* container =
        CreateViewContainer(parent, wxPoint(-10, -10), wxSize(6, 6), wxBORDER_NONE | wxCLIP_CHILDREN);
    container->Hide();
    m_pane = new qmRichTextScrapContainerWindow(container, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    m_pane->CreateEditor();
    m_editor = m_pane->GetEditor();
    m_pane->InstallFileDropTarget();
    container->SetMainWindow(m_pane);
    return true;
}

// Nothing is destroyed here; the pointers are only cleared, so that the null tests in the other
// methods turn away calls that come later.
void qmRichTextScrapView::ForgetWindows()
{
    m_pane = nullptr;
    m_editor = nullptr;
}

// The manager's default font goes in first, and TransferFromDocument replaces it when a valid
// overall font is set. Filling the editor may mark the scrap modified. That mark is removed only
// if the text was loaded just now, since a scrap that was loaded earlier may hold unsaved changes.
bool qmRichTextScrapView::Activate()
{
    bool loadedNow = false;
    if (!m_editor || !ShowContainerAndLoad(loadedNow))
        return false;
    pmDocument* document = GetDocument();
    if (pmProjectManager* manager = pmProjectManager::GetProjectManager())
        m_editor->SetFont(manager->GetDefaultFont());
    ApplyRichTextEditorSettings(m_editor);
    TransferFromDocument(document);
    if (loadedNow && document->IsModified())
        document->Modify(false);
    m_editor->Refresh();
    return true;
}

bool qmRichTextScrapView::Deactivate(bool hidePanel)
{
    pmDocument* document = GetDocument();
    if (document && m_editor)
    {
        // The mark is taken off only after a save that succeeded and released the text. A scrap
        // that still holds its text after Save keeps its mark, so its changes are not forgotten.
        // Saving has to come before the Clear and Hide below, because TransferToDocument reads the
        // editor and takes nothing from a hidden panel.
        if (document->IsModified() && document->Save() && document->IsModified() && !document->IsLoaded())
            document->Modify(false);
        // Read before Clear moves the caret, so that TransferFromDocument can return to this place
        // when it next shows the scrap's rich text.
        if (auto* scrap = qmDynamicCast<qmRichTextScrap>(document))
            scrap->SetInsertionPoint(m_editor->GetInsertionPoint());
        TextScrapQuietChanges quiet(m_editor);
        m_editor->Clear();
    }
    if (hidePanel && GetPanel())
        GetPanel()->Hide();
    return true;
}

// Having nothing to take over counts as success: true comes back for another kind of document,
// missing windows or a hidden panel, and the document is left as it was.
bool qmRichTextScrapView::TransferToDocument(pmDocument* document)
{
    auto* scrap = qmDynamicCast<qmRichTextScrap>(document);
    if (!scrap || !m_editor || !m_pane)
        return true;
    // A hidden view's editor is empty: it must never overwrite the scrap.
    if (!GetPanel() || !GetPanel()->IsShown())
        return true;
    wxRichTextBuffer& buffer = m_editor->GetBuffer();
    // The zoom is taken off for writing and put back afterwards. With an offset of 3, a run shown
    // at 15 points is stored at 12 and shown at 15 again. Without this the stored sizes would grow
    // with each save.
    const int delta = m_pane->GetFontSizeOffset();
    if (delta != 0)
        AdjustBufferFontSizes(buffer, -delta);
    wxString xml;
    // If the buffer cannot be written as XML, the words are kept as plain text and the formatting
    // is left out.
    if (SaveBufferToXMLString(buffer, xml))
        scrap->SetText(xml);
    else
        scrap->SetText(m_editor->GetValue());
    if (delta != 0)
        AdjustBufferFontSizes(buffer, delta);
    scrap->SetLoaded(true);
    return true;
}

bool qmRichTextScrapView::TransferFromDocument(pmDocument* document)
{
    auto* scrap = qmDynamicCast<qmRichTextScrap>(document);
    if (!scrap || !m_editor || !m_pane)
        return false;
    const wxFont font = TextScrapOverallFont();
    if (font.IsOk())
        m_pane->SetOverallFont(font, false);
    // A reference to the scrap's own text, not a copy, so the scrap's text must not be replaced
    // while the editor is being filled from it.
    const wxString& text = scrap->GetText();
    if (text.empty())
    {
        TextScrapQuietChanges quiet(m_editor);
        m_editor->Clear();
    }
    else if (IsXmlText(text))
    {
        TextScrapQuietChanges quiet(m_editor);
        // The mark is noted before the editor is touched and put back afterwards, so showing a
        // scrap does not alter whether it counts as modified.
        const bool modified = scrap->IsModified();
        m_editor->Clear();
        const wxScopedCharBuffer utf8 = text.utf8_str();
        wxMemoryInputStream in(utf8.data(), utf8.length());
        wxRichTextXMLHandler handler;
        handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
        // XML that cannot be read is shown as it is stored, so the writer still sees the content.
        if (!wxLoadRichTextXmlChecked(handler, m_editor->GetBuffer(), in))
            m_editor->SetValue(text);
        if (m_pane->GetFontSizeOffset() != 0)
            AdjustBufferFontSizes(m_editor->GetBuffer(), m_pane->GetFontSizeOffset());
        m_editor->LayoutContent();
        m_editor->Refresh();
        if (scrap->IsModified() != modified)
            scrap->Modify(modified);
        // The kept place may lie beyond the text now loaded, so it is limited to the end: a kept
        // 500 in a text ending at 120 becomes 120.
        m_editor->SetInsertionPoint(std::min<long>(scrap->GetInsertionPoint(), m_editor->GetLastPosition()));
        m_editor->ShowPosition(m_editor->GetInsertionPoint());
    }
    else
        m_editor->SetValue(qmJoinBlankScrapLines(text));
    // Done after the text is in the buffer, since the sheet has to restyle the paragraphs just
    // loaded.
    if (scrap->GetProject())
        ApplyProjectStyleSheet();
    // An empty text has no words to carry a style, so its one paragraph is reset and given
    // "Normal"; what is typed first then starts in that style. This waits until the project's
    // sheet has been applied, so that the definition found is the current one.
    if (m_editor->GetBuffer().IsEmpty())
    {
        TextScrapQuietChanges quiet(m_editor);
        m_editor->SetStyleEx(wxRichTextRange(0, 0), wxRichTextAttr(), 0);
        m_editor->ApplyStyle(m_editor->GetBuffer().GetStyleSheet()
                                 ? m_editor->GetBuffer().GetStyleSheet()->FindParagraphStyle(wxT("Normal"))
                                 : nullptr);
        m_editor->GetBuffer().Invalidate(wxRICHTEXT_ALL);
        m_editor->Refresh();
    }
    return true;
}

void qmRichTextScrapView::ApplyProjectStyleSheet()
{
    if (wxRichTextStyleSheet* sheet = m_pane ? m_pane->GetDocumentStyleSheet() : nullptr)
        m_pane->ApplyStyleSheet(sheet);
}

// Text already on show has to follow a new overall font, so the sheet is applied as well. The
// width and margin are renewed even when no scrap is shown.
void qmRichTextScrapView::RefreshView()
{
    pmView::RefreshView();
    if (!m_pane)
        return;
    const wxFont font = TextScrapOverallFont();
    if (GetDocument() && font.IsOk())
        m_pane->SetOverallFont(font, true);
    TextScrapApplyWindowSettings(m_pane, m_editor);
    m_pane->Refresh();
}

bool qmRichTextScrapView::Import(bool)
{
    pmDocument* document = GetDocument();
    if (!m_editor || !m_pane || !document)
        return false;
    wxWindow* parent = GetPanel();
    const wxString path = ChooseTextFileToImport(parent);
    wxString text;
    // An empty path means no file was chosen. Reading comes before any change to the editor or the
    // scrap, so a failure here leaves both as they were.
    if (path.empty() || !ReadTextFileToImport(path, text, parent))
        return false;
    // The kind is chosen by the extension: stored rich text is read as such; marked-up kinds the program has
    // no reader for would show as their raw markup and are refused; anything else is plain text, decoded in
    // its own encoding here rather than by the toolkit's plain-text loading, which takes every byte for a
    // character and garbles UTF-8.
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == wxT("xml"))
        return ImportRichTextFile(path, parent);
    if (extension == wxT("htm") || extension == wxT("html") || extension == wxT("rtf"))
    {
        TellTextImportProblem(path, _("it is not a kind of text that can be read"), parent);
        return false;
    }
    // Reached only after every refusal above, so a file that is turned down does not mark the
    // scrap modified.
    document->Modify(true);
    // One step of the editor's history, as every other change of the scrap's words: Undo brings back what
    // the file's text replaced (setting the value would empty the history with the words).
    m_editor->BeginBatchUndo(_("Import"));
    TextScrapDeleteAllWithUndo(m_editor);
    m_editor->WriteText(text);
    m_editor->EndBatchUndo();
    ApplyProjectStyleSheet();
    m_editor->SetInsertionPoint(0);
    m_editor->ShowPosition(0);
    m_editor->SetFocus();
    return true;
}

// Import has already checked that the document, the pane and the editor are there; they are used
// here without another test, so any new caller must check them first.
bool qmRichTextScrapView::ImportRichTextFile(const wxString& path, wxWindow* parent)
{
    const wxString refused = _("it is damaged or not a kind of text that can be read");
    std::string bytes;
    if (!qmReadWholeFile(path, bytes))
    {
        TellTextImportProblem(path, refused, parent);
        return false;
    }
    // Tried on a buffer of its own first: the loader empties the buffer it is given before it reads, and
    // a damaged file must leave the scrap's words as they were.
    wxRichTextXMLHandler handler;
    handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
    wxRichTextBuffer trial;
    if (!wxLoadRichTextXmlBytesChecked(handler, trial, bytes.data(), bytes.size()))
    {
        TellTextImportProblem(path, refused, parent);
        return false;
    }
    // The trial load has succeeded by now, so the scrap is marked only for a file that really goes
    // in.
    GetDocument()->Modify(true);
    // Stored sizes are without the pane's zoom, which the scrap's own text has while it is shown (the sheet
    // applied when the scrap was shown set it).
    if (m_pane->GetFontSizeOffset() != 0)
        AdjustBufferFontSizes(trial, m_pane->GetFontSizeOffset());
    // One step of the editor's history, as every other change of the scrap's words: Undo brings back what
    // the file's text replaced.
    m_editor->BeginBatchUndo(_("Import"));
    TextScrapDeleteAllWithUndo(m_editor);
    // Its last paragraph joins the empty one the deleted text left, so the scrap holds the file's text and no
    // more.
    trial.SetPartialParagraph(true);
    m_editor->GetFocusObject()->InsertParagraphsWithUndo(&m_editor->GetBuffer(), 0, trial, m_editor, 0);
    m_editor->EndBatchUndo();
    ApplyProjectStyleSheet();
    m_editor->SetInsertionPoint(0);
    m_editor->LayoutContent();
    m_editor->Refresh();
    m_editor->SetFocus();
    return true;
}

void qmRichTextScrapView::RebuildToolBar()
{
    if (m_pane)
        m_pane->RebuildToolBar();
}

void qmRichTextScrapView::ShowFindDialog(bool replace)
{
    if (!m_editor)
        return;
    if (qmMainFrameInterface* frame = qmMainFrameAccess(GetMainFrame()))
        frame->ShowFindReplaceDialog(m_editor, replace, 2, m_editor);
}

void qmRichTextScrapView::OnFind(wxCommandEvent&)
{
    ShowFindDialog(false);
}

void qmRichTextScrapView::OnReplace(wxCommandEvent&)
{
    ShowFindDialog(true);
}

void qmRichTextScrapView::OnUpdateFind(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void qmRichTextScrapView::OnUpdateCheckSpelling(wxUpdateUIEvent& event)
{
    event.Enable(GetDocument() != nullptr);
}

void qmRichTextScrapView::OnCheckSpelling(wxCommandEvent&)
{
    auto* scrap = qmDynamicCast<qmRichTextScrap>(GetDocument());
    if (!scrap || !m_editor)
        return;
    // The engine checks the text as stored: the editor's content is written and read back first. A save the
    // writer cancelled stops the check: reading back the file that was not written would drop her words.
    if (!scrap->Save())
        return;
    // Save may have released the text, so it is read back before GetText is asked for it below.
    scrap->Load();
    wxWindow* parent = qmMainFrameWindow(GetMainFrame());
    qmMySpellInterface* engine = qmGetApplicationSpellingEngine();
    // Reporting "completed" when nothing could be checked would tell the writer the scrap is clean.
    if (!engine || !engine->IsInitialized())
    {
        wxMessageBox(_("Please select a dictionary in the Spelling preferences before trying to check spelling."),
                     _("Spell Check"), wxOK | wxICON_INFORMATION, parent);
        return;
    }
    auto* dialog = new qmPlotweaveSpellingCheckDialog(
        parent, nullptr, qmPlotweaveSpellingCheckDialog::ID_PLOTWEAVE_SPELLING_DIALOG,
        _("Spelling:") + wxT(" ") + qmGetSettingsHost().GetDictionaryLanguage(), wxDefaultPosition, wxSize(267, 185));
    // The engine talks to this dialog for the length of the check. It is detached again before the
    // closing message, so the engine does not keep a pointer to a dialog that may go away.
    engine->SetUserInterface(dialog);
    dialog->SetPlaceLocation(qmPlotweaveSpellingCheckDialog::LocationScrap, scrap->GetTitle(), scrap);
    const wxString text = scrap->GetText();
    if (!text.empty())
    {
        const wxString checked = engine->CheckSpelling(text);
        // When nothing was corrected the editor is not touched, and its caret, scroll position and
        // undo history stay as they are.
        if (checked != text)
        {
            const long caret = m_editor->GetInsertionPoint();
            if (IsXmlText(checked))
            {
                m_editor->SetRichValue(checked);
                if (scrap->GetProject())
                    ApplyProjectStyleSheet();
                m_editor->Refresh();
                m_editor->Update();
                // Sent by hand so that the replaced text is treated as an edit and OnTextChanged
                // marks the scrap modified. That handler compares the sender with itself, so the
                // event object has to be the editor.
                wxCommandEvent changed(wxEVT_TEXT, m_editor->GetId());
                changed.SetEventObject(m_editor);
                m_editor->GetEventHandler()->ProcessEvent(changed);
            }
            else
            {
                m_editor->Freeze();
                m_editor->SetValue(checked);
                m_editor->Thaw();
            }
            // Corrections can shorten the text, so the old caret is limited to the new end: 90 in
            // a text that now ends at 80 becomes 80.
            m_editor->SetInsertionPoint(std::min(caret, m_editor->GetLastPosition()));
            m_editor->ShowPosition(m_editor->GetInsertionPoint());
        }
    }
    engine->SetUserInterface(nullptr);
    wxMessageBox(_("Spelling check completed."), _("Spell Check"), wxOK | wxICON_INFORMATION, parent);
}
