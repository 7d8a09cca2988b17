/*
 * Joins the rich text editor container to the program: menus for text size and appearance, toolbar
 * customisation, opening links, dropping files, and applying the user's editor settings. The
 * settings name given to Create is the key under which the container's toolbar record is looked
 * up. Several methods only pass on to global functions, so what they set does not belong to one
 * container. A drop runs from the drop target's OnData through OnDropFiles to the container's
 * InsertPictureFile. Editor settings go through ApplyRichTextEditorSettings, which sets colours
 * and caret style, then the margin, and repaints.
 */
#include "toolhost/richtextpanes.h"

#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/toolbarcustomisation.h"
#include "foundation/ui/multisizebitmap.h"
#include "images/imageblock.h"
#include "richtext/editor/richtextctrlex.h"
#include "images/thumbnails/cachedimagebrowser.h"

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

wxIMPLEMENT_CLASS(qmRichTextEditorContainerWindow, wxRichTextEditorContainerWindow);

// The update handler covers a range of ids, so ID_QM_TEXT_SIZE_TOOL must be the lowest and
// ID_QM_TEXT_SIZE_MORE the highest of the text size commands.
wxBEGIN_EVENT_TABLE(qmRichTextEditorContainerWindow, wxRichTextEditorContainerWindow)
    EVT_MENU(ID_QM_TEXT_SIZE_TOOL, qmRichTextEditorContainerWindow::OnTextSizeTool)
    EVT_MENU(ID_QM_TEXT_SIZE_LARGER, qmRichTextEditorContainerWindow::OnTextSizeLarger)
    EVT_MENU(ID_QM_TEXT_SIZE_SMALLER, qmRichTextEditorContainerWindow::OnTextSizeSmaller)
    EVT_MENU(ID_QM_TEXT_SIZE_MORE, qmRichTextEditorContainerWindow::OnTextSizeMore)
    EVT_UPDATE_UI_RANGE(ID_QM_TEXT_SIZE_TOOL, ID_QM_TEXT_SIZE_MORE, qmRichTextEditorContainerWindow::OnUpdateTextSize)
    EVT_CONTEXT_MENU(qmRichTextEditorContainerWindow::OnPaneContextMenu)
    EVT_MENU(ID_QM_WINDOW_APPEARANCE, qmRichTextEditorContainerWindow::OnWindowAppearance)
wxEND_EVENT_TABLE()

namespace
{
qmArtworkBitmapFinder RichTextPanesArtworkFinder = nullptr;

wxToolBarCustomisationManager* RichTextPanesToolBarManager()
{
    return qmGetSettingsHost().GetToolBarCustomisationManager();
}
} // namespace

qmRichTextEditorContainerWindow::qmRichTextEditorContainerWindow()
{
    CreateMenus();
}

qmRichTextEditorContainerWindow::qmRichTextEditorContainerWindow(const wxString& settingsName,
                                                                 wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style, int containerFlags)
{
    CreateMenus();
    Create(settingsName, imageCache, parent, id, pos, size, style, containerFlags);
}

qmRichTextEditorContainerWindow::qmRichTextEditorContainerWindow(wxWindow* parent, wxWindowID id,
                                                                 const wxPoint& pos, const wxSize& size, long style,
                                                                 int containerFlags)
{
    CreateMenus();
    Create(wxEmptyString, nullptr, parent, id, pos, size, style, containerFlags);
}

qmRichTextEditorContainerWindow::~qmRichTextEditorContainerWindow()
{
    // The menus are shown with PopupMenu and not attached to a menu bar, so wxWidgets does not
    // free them and this window must.
    delete m_textSizeMenu;
    m_textSizeMenu = nullptr;
    delete m_appearanceMenu;
    m_appearanceMenu = nullptr;
}

bool qmRichTextEditorContainerWindow::Create(const wxString& settingsName, wxImageCache* imageCache,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, int containerFlags)
{
    // The name is stored before the base creates the window, so a FindToolBarInfo call made during
    // creation already has its key. The separator flag is added to whatever the caller passes:
    // flags of 0 still ask for the separator.
    m_settingsName = settingsName;
    return wxRichTextEditorContainerWindow::Create(imageCache, parent, id, pos, size, style,
                                                   containerFlags | wxEDITOR_CONTAINER_SEPARATOR);
}

void qmRichTextEditorContainerWindow::CreateMenus()
{
    // Deleting first lets the method run again without leaking the old menus; the labels are then
    // translated anew. Both pointers must be null or valid on entry, the first call included.
    delete m_textSizeMenu;
    m_textSizeMenu = new wxMenu;
    m_textSizeMenu->Append(ID_QM_TEXT_SIZE_LARGER, _("&Larger"), wxEmptyString);
    m_textSizeMenu->Append(ID_QM_TEXT_SIZE_SMALLER, _("&Smaller"), wxEmptyString);
    m_textSizeMenu->AppendSeparator();
    m_textSizeMenu->Append(ID_QM_TEXT_SIZE_MORE, _("&More..."), wxEmptyString);
    delete m_appearanceMenu;
    m_appearanceMenu = qmCreateAppearanceMenu();
}

void qmRichTextEditorContainerWindow::ChangeTextSize(int)
{
}

bool qmRichTextEditorContainerWindow::LaunchFile(const wxString& path)
{
    return LaunchFile(path, this);
}

bool qmRichTextEditorContainerWindow::LaunchFile(const wxString& fileName, wxWindow* parent)
{
    // The leading :: picks the global function; without it the method would call itself without
    // end.
    return ::LaunchFile(fileName, parent);
}

bool qmRichTextEditorContainerWindow::OpenURL(const wxString& address)
{
    // A link written as "www..." is a web address, not a file: it goes to the browser as "http://www...".
    if (address.StartsWith(wxS("www")))
        return ViewHtmlFile(wxS("http://") + address, this);
    return ViewHtmlFile(address, this);
}

bool qmRichTextEditorContainerWindow::ViewHtmlFile(const wxString& fileName, wxWindow* parent)
{
    return ::ViewHtmlFile(fileName, parent);
}

wxToolBarCustomisationInfo* qmRichTextEditorContainerWindow::FindToolBarInfo() const
{
    // Null means either that the program has no customisation manager or that it knows no record
    // under this name; callers then leave the toolbar alone.
    wxToolBarCustomisationManager* manager = RichTextPanesToolBarManager();
    return manager ? manager->FindInfo(m_settingsName) : nullptr;
}

wxToolBarCustomisationInfo* qmRichTextEditorContainerWindow::UpdateToolBarVisibility()
{
    wxToolBarCustomisationInfo* info = FindToolBarInfo();
    if (info)
        UpdateToolBarShownFromInfo(info);
    return info;
}

void qmRichTextEditorContainerWindow::UpdateToolBarShown()
{
    UpdateToolBarVisibility();
}

void qmRichTextEditorContainerWindow::ApplyToolBarCustomisation(long style)
{
    if (wxToolBarCustomisationInfo* info = FindToolBarInfo())
        RecreateToolBar(info, style);
}

// The folder is not kept in the container but handed to a global function that is not told which
// pane called. Here too, dropping the :: would make the method call itself.
void qmRichTextEditorContainerWindow::SetImageBrowserFolder(const wxString& folder)
{
    ::SetImageBrowserFolder(folder);
}

wxString qmRichTextEditorContainerWindow::GetImageBrowserFolder()
{
    return ::GetImageBrowserFolder();
}

void qmRichTextEditorContainerWindow::SetImageBrowserGeometry(const wxRect& rect)
{
    ::SaveImageBrowserGeometry(rect);
}

wxRect qmRichTextEditorContainerWindow::GetImageBrowserGeometry()
{
    return ::LoadImageBrowserGeometry();
}

void qmRichTextEditorContainerWindow::SetImageBrowserSashSize(int sash)
{
    ::SaveImageBrowserSashSize(sash);
}

int qmRichTextEditorContainerWindow::GetImageBrowserSashSize()
{
    return ::LoadImageBrowserSashSize();
}

void qmRichTextEditorContainerWindow::SetupDropTarget()
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (!ctrl)
        return;
    // Every wxRichTextCtrl comes with a target of its own for text dragged inside it; with that one alone the
    // pane's target would never be installed.
    wxDropTarget* current = ctrl->GetDropTarget();
    // A target of another kind stays in place. SetDropTarget deletes the old target and takes
    // ownership of the new one, so current must not be used afterwards.
    if (!current || dynamic_cast<wxRichTextDropTarget*>(current))
        ctrl->SetDropTarget(new qmRichTextDropTarget(this));
}

void qmRichTextEditorContainerWindow::OnTextSizeTool(wxCommandEvent&)
{
    if (!m_textSizeMenu)
        return;
    wxToolBar* toolBar = GetToolBar();
    (toolBar ? static_cast<wxWindow*>(toolBar) : this)->PopupMenu(m_textSizeMenu); // at the mouse position
}

void qmRichTextEditorContainerWindow::OnTextSizeLarger(wxCommandEvent&)
{
    // The three menu commands share one method and differ by number: 1 for larger, -1 for smaller,
    // 0 for More.
    ChangeTextSize(1);
}

void qmRichTextEditorContainerWindow::OnTextSizeSmaller(wxCommandEvent&)
{
    ChangeTextSize(-1);
}

void qmRichTextEditorContainerWindow::OnTextSizeMore(wxCommandEvent&)
{
    ChangeTextSize(0);
}

void qmRichTextEditorContainerWindow::OnUpdateTextSize(wxUpdateUIEvent& event)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    event.Enable(ctrl && ctrl->IsEnabled());
}

void qmRichTextEditorContainerWindow::OnPaneContextMenu(wxContextMenuEvent&)
{
    // The event is not skipped, so it ends here even when there is no menu. Context menu events
    // climb from child windows, so this also answers a right click that a child left unhandled.
    if (m_appearanceMenu)
        PopupMenu(m_appearanceMenu); // at the mouse position
}

void qmRichTextEditorContainerWindow::OnWindowAppearance(wxCommandEvent&)
{
    qmShowWindowAppearanceDialog(true, this);
}

wxDragResult qmRichTextDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // GetData fills the data object from the drag source; before it, neither the received format
    // nor the file names can be relied on.
    if (!GetData())
        return wxDragNone;
    auto* composite = dynamic_cast<wxDataObjectComposite*>(GetDataObject());
    auto* files = composite ? dynamic_cast<wxFileDataObject*>(composite->GetObject(wxDataFormat(wxDF_FILENAME)))
                            : nullptr;
    // The file object can be there even when text was dropped, so the received format decides. An
    // accepted drop reports the proposed effect; a refused one reports wxDragNone, so that the
    // source does not take the files as moved or copied.
    if (files && composite->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME))
        return OnDropFiles(x, y, files->GetFilenames()) ? def : wxDragNone;
    return wxRichTextFileDropTarget::OnData(x, y, def);
}

// The tests run in a fixed order: there must be a container, the name must have an image type, and
// only then is the picture inserted. A name without an image type is passed over silently; a
// picture that fails to insert is reported. The report holds its own copy of the list and no
// parent window, because it runs when this call is over.
bool qmRichTextDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames)
{
    if (filenames.IsEmpty())
        return false;
    // Dropped pictures that cannot be read are named, as Insert Picture names them, once for the drop.
    wxArrayString unreadable;
    for (const wxString& name : filenames)
        if (m_container && GetImageTypeFromFilename(name) != -1 && !m_container->InsertPictureFile(name))
            unreadable.Add(name);
    // Told after the drop has ended: a modal box inside the drop would hold the drag source waiting.
    if (!unreadable.empty())
        wxTheApp->CallAfter([unreadable] { ReportUnreadablePictures(unreadable, _("Insert Picture"), nullptr); });
    // True means the drop was handled, even when no picture went in: a list of names without an
    // image type still answers true.
    return true;
}

qmArtworkBitmapFinder qmSetArtworkBitmapFinder(qmArtworkBitmapFinder finder)
{
    qmArtworkBitmapFinder previous = RichTextPanesArtworkFinder;
    RichTextPanesArtworkFinder = finder;
    return previous;
}

wxBitmap qmFindArtworkBitmap(const wxString& artworkId)
{
    // Without a finder callers get an invalid bitmap, and must be able to take one.
    return RichTextPanesArtworkFinder ? RichTextPanesArtworkFinder(artworkId) : wxNullBitmap;
}

bool AppendRichTextFormattingTools(wxToolBarCustomisationInfo& info)
{
    enum RichTextPanesToolKind
    {
        // Normal and Check rows have their artwork looked up; Control and Separator rows do not,
        // so theirs is left empty.
        Normal,
        Check,
        Control,
        Separator
    };
    struct RichTextPanesTool
    {
        RichTextPanesToolKind kind;
        int id;
        const char* name;
        const char* artwork;
    };
    // Rows are added to the toolbar record in this order, with their names untranslated. Ids tell
    // the items apart, not names: "Font" is both the button with the font dialog's id and the font
    // box.
    static const RichTextPanesTool tools[] = {
        {Normal, wxID_CUT, "Cut", "qmART_CUT_SMALL"},
        {Normal, wxID_COPY, "Copy", "qmART_COPY_SMALL"},
        {Normal, wxID_PASTE, "Paste", "qmART_PASTE_SMALL"},
        {Separator, 0, "", ""},
        {Normal, wxID_UNDO, "Undo", "qmART_UNDO_SMALL"},
        {Normal, wxID_REDO, "Redo", "qmART_REDO_SMALL"},
        {Separator, 0, "", ""},
        {Check, wxID_RICHTEXT_BOLD, "Bold", "qmART_RICHTEXT_BOLD_SMALL"},
        {Check, wxID_RICHTEXT_ITALIC, "Italic", "qmART_RICHTEXT_ITALIC"},
        {Check, wxID_RICHTEXT_UNDERLINE, "Underline", "qmART_RICHTEXT_UNDERLINE"},
        {Normal, wxID_RICHTEXT_FONT_DIALOG, "Font", "qmART_RICHTEXT_TEXT_PROPERTIES"},
        {Separator, 0, "", ""},
        {Check, wxID_RICHTEXT_ALIGN_LEFT, "Left justify text", "qmART_RICHTEXT_LEFT_ALIGN"},
        {Check, wxID_RICHTEXT_ALIGN_CENTRE, "Centre", "qmART_RICHTEXT_CENTRE_ALIGN"},
        {Check, wxID_RICHTEXT_ALIGN_RIGHT, "Right justify text", "qmART_RICHTEXT_RIGHT_ALIGN"},
        {Separator, 0, "", ""},
        {Check, wxID_RICHTEXT_LINE_SPACING_SINGLE, "Single line spacing", "qmART_RICHTEXT_LINESPACING_SINGLE"},
        {Check, wxID_RICHTEXT_LINE_SPACING_HALF, "One and a half line spacing", "qmART_RICHTEXT_LINESPACING_HALF"},
        {Check, wxID_RICHTEXT_LINE_SPACING_DOUBLE, "Double line spacing", "qmART_RICHTEXT_LINESPACING_DOUBLE"},
        {Separator, 0, "", ""},
        {Normal, wxID_RICHTEXT_INDENT_LESS, "Indent less", "qmART_RICHTEXT_INDENT_LESS"},
        {Normal, wxID_RICHTEXT_INDENT_MORE, "Indent more", "qmART_RICHTEXT_INDENT_MORE"},
        {Separator, 0, "", ""},
        {Check, wxID_RICHTEXT_BULLETED_LIST, "Bulleted list", "qmART_RICHTEXT_BULLETED_LIST"},
        {Check, wxID_RICHTEXT_NUMBERED_LIST, "Numbered list", "qmART_RICHTEXT_NUMBERED_LIST"},
        {Separator, 0, "", ""},
        {Control, wxID_RICHTEXT_STYLE_BOX, "Style", ""},
        {Control, wxID_RICHTEXT_SIZE_BOX, "Text size", ""},
        {Control, wxID_RICHTEXT_FONT_BOX, "Font", ""},
    };
    for (const RichTextPanesTool& tool : tools)
    {
        const wxString name = wxString::FromUTF8(tool.name);
        switch (tool.kind)
        {
        case Separator:
            info.AddSeparatorItem();
            break;
        case Control:
            info.AddControlItem(tool.id, name);
            break;
        case Normal:
        case Check:
        {
            // The artwork is looked up on each call, so the finder must be installed before the
            // tools are appended; otherwise the buttons get invalid bitmaps.
            const wxMultiSizeBitmap bitmaps(qmFindArtworkBitmap(wxString::FromUTF8(tool.artwork)));
            if (tool.kind == Check)
                info.AddCheckToolItem(tool.id, name, name, bitmaps);
            else
                info.AddToolItem(tool.id, name, name, bitmaps);
            break;
        }
        }
    }
    return true;
}

void ApplyRichTextEditorSettings(wxRichTextCtrl* ctrl, const qmSettings& settings)
{
    if (!ctrl)
        return;
    // The basic style is copied, changed in its text colour and put back, so the font and the
    // other attributes stay as they were.
    wxRichTextAttr basic = ctrl->GetBasicStyle();
    basic.SetTextColour(settings.m_useCustomEditorForegroundColour
                            ? settings.m_customEditorForegroundColour
                            : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    ctrl->SetBasicStyle(basic);
    ctrl->SetBackgroundColour(settings.m_useCustomEditorBackgroundColour
                                  ? settings.m_customEditorBackgroundColour
                                  : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // The flag is cleared as well as set, so switching the setting off also reaches a control that
    // had it on.
    long style = ctrl->GetWindowStyleFlag();
    if (settings.m_editorCentreCaret)
        style |= wxRE_CENTRE_CARET;
    else
        style &= ~long(wxRE_CENTRE_CARET);
    ctrl->SetWindowStyleFlag(style);
    qmSetRichTextEditorMargin(ctrl, settings.m_editorMargin);
    // The margin function can return without a repaint when the margin has not changed, so the new
    // colours need this one.
    ctrl->Refresh();
}

void qmSetRichTextEditorMargin(wxRichTextCtrl* ctrl, int margin)
{
    if (!ctrl)
        return;
    // The program's editors hold the margin over every text loaded into them afterwards.
    if (auto* editor = wxDynamicCast(ctrl, wxRichTextCtrlEx))
    {
        editor->SetPageMargin(margin);
        return;
    }
    wxRichTextBuffer& buffer = ctrl->GetBuffer();
    const wxTextAttrDimensions& margins = buffer.GetAttributes().GetTextBoxAttr().GetMargins();
    // Worked out before SetMargins, because margins refers into the buffer and would show the new
    // values afterwards. For a margin of 10, sides of 10, 10, 10 and 5 count as changed; so does a
    // margin that was not set before, since its left side is not valid.
    const bool same = margins.GetLeft().IsValid() && margins.GetLeft().GetValue() == margin &&
                      margins.GetRight().GetValue() == margin && margins.GetTop().GetValue() == margin &&
                      margins.GetBottom().GetValue() == margin;
    buffer.SetMargins(margin);
    if (same)
        return;
    // The buffer keeps the places of its lines until it is laid out again; painted with the new margin
    // and the old places, the page shows nothing but the caret.
    buffer.Invalidate(wxRICHTEXT_ALL);
    ctrl->LayoutContent();
    ctrl->Refresh();
}

void ApplyRichTextEditorSettings(wxRichTextCtrl* ctrl)
{
    if (!ctrl)
        return;
    // The settings are read now and not watched, so a later change needs another call.
    if (const qmSettings* settings = qmGetSettingsHost().GetSettings())
    {
        ApplyRichTextEditorSettings(ctrl, *settings);
        return;
    }
    // Without the program's settings the built-in defaults apply.
    const qmSettings defaults;
    ApplyRichTextEditorSettings(ctrl, defaults);
}
