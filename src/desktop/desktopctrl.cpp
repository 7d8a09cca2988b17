#include "desktop/desktopctrl.h"

#include "books/aids/cookies.h"
#include "desktop/desktopinstall.h"
#include "desktop/desktopshapes.h"
#include "desktop/desktopwindow.h"
#include "desktop/home/organizer.h"
#include "desktop/tool.h"
#include "desktop/toolpropertiesdialog.h"
#include "desktop/toolsdb.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/files/shell.h"
#include "foundation/kindcast.h"
#include "images/imageblock.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "pinboard/commands.h"
#include "pinboard/imagepropertiesdialog.h"
#include "pinboard/scalingeditor.h"
#include "platform/clipboardstate.h"
#include "preferences/preferencespage.h"
#include "toolhost/accessors.h"
#include "toolhost/editorpanes.h"
#include "toolhost/fileopening.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/accel.h>
#include <wx/bookctrl.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

wxIMPLEMENT_CLASS(qmDesktopCtrl, wxPinboardCtrl);

wxBEGIN_EVENT_TABLE(qmDesktopCtrl, wxPinboardCtrl)
    EVT_MENU(qmID_DESKTOP_NEW_TOOL, qmDesktopCtrl::OnNewTool)
    EVT_MENU(qmID_DESKTOP_NEW_SHORTCUT, qmDesktopCtrl::OnNewShortcut)
    EVT_MENU(qmID_DESKTOP_NEW_NOTE, qmDesktopCtrl::OnNewTextNote)
    EVT_MENU(qmID_DESKTOP_NEW_PICTURE_NOTE, qmDesktopCtrl::OnInsertPicture)
    EVT_MENU(qmID_DESKTOP_NEW_SLIDESHOW, qmDesktopCtrl::OnNewSlideshow)
    EVT_MENU(qmID_DESKTOP_OPEN_TOOL, qmDesktopCtrl::OnOpenTool)
    EVT_MENU(qmID_DESKTOP_PREFERENCES, qmDesktopCtrl::OnDesktopPreferences)
    EVT_MENU(qmID_DESKTOP_ADD_TO_FAVOURITES, qmDesktopCtrl::OnAddToFavourites)
    EVT_UPDATE_UI(qmID_DESKTOP_ADD_TO_FAVOURITES, qmDesktopCtrl::OnUpdateAddToFavourites)
    EVT_MENU(wxID_DELETE, qmDesktopCtrl::OnDelete)
    EVT_MENU(wxID_CUT, qmDesktopCtrl::OnCut)
    EVT_MENU(wxID_COPY, qmDesktopCtrl::OnCopy)
    EVT_MENU(wxID_PASTE, qmDesktopCtrl::OnPaste)
    EVT_MENU(wxID_UNDO, qmDesktopCtrl::OnUndo)
    EVT_MENU(wxID_REDO, qmDesktopCtrl::OnRedo)
    EVT_MENU(13105, qmDesktopCtrl::OnCaption)
    EVT_UPDATE_UI(13105, qmDesktopCtrl::OnUpdateCaption)
    EVT_MENU(13107, qmDesktopCtrl::OnColour)
    EVT_UPDATE_UI(13107, qmDesktopCtrl::OnUpdateColour)
    EVT_MENU(qmID_DESKTOP_FONT, qmDesktopCtrl::OnFont)
    EVT_UPDATE_UI(qmID_DESKTOP_FONT, qmDesktopCtrl::OnUpdateFont)
    EVT_MENU_RANGE(qmID_DESKTOP_ALIGN_LEFT, qmID_DESKTOP_ALIGN_NONE, qmDesktopCtrl::OnAlign)
    EVT_UPDATE_UI_RANGE(qmID_DESKTOP_ALIGN_LEFT, qmID_DESKTOP_ALIGN_NONE, qmDesktopCtrl::OnUpdateAlign)
    EVT_CHAR(qmDesktopCtrl::OnDesktopChar)
    EVT_SIZE(qmDesktopCtrl::OnDesktopSize)
    EVT_LEFT_DOWN(qmDesktopCtrl::OnDesktopLeftDown)
    EVT_NOTEBOOK_PAGE_CHANGED(wxID_ANY, qmDesktopCtrl::OnBookPageChanged)
    EVT_COMMAND(wxID_ANY, qmEVT_QUOTATION_SHOWN, qmDesktopCtrl::OnQuotationShown)
wxEND_EVENT_TABLE()

namespace
{
// The group that follows in the keyboard order: left, bottom, right, top, none (forward).
int NextDesktopGroup(int group, bool forward)
{
    static const int kForward[] = {4, 0, 1, 2, 3}; // indexed by code: 0->4, 1->0, 2->1, 3->2, 4->3
    static const int kBackward[] = {1, 2, 3, 4, 0};
    if (group < 0 || group > 4)
        return forward ? 4 : 0;
    return forward ? kForward[group] : kBackward[group];
}

void DesktopGroupInOrder(wxPinboardData* board, int alignment, wxPinboardShapes& ordered)
{
    wxPinboardShapes group;
    if (board)
        board->GetShapes().GetShapesWithAlignment(alignment, group);
    wxPinboardShapes::SortByCaption(group, ordered);
}

bool IsDesktopAbsolutePath(const wxString& path)
{
    if (path.empty())
        return false;
    if (path[0] == wxT('/') || path[0] == wxT('\\'))
        return true;
    return path.length() >= 2 && wxIsalpha(path[0]) && path[1] == wxT(':');
}

// A shortcut file dropped on the desktop stands for its target: a freedesktop link file, a symbolic
// link, or a Windows shortcut brought along from elsewhere.
bool IsDesktopShortcutFile(const wxString& path)
{
    const wxString extension = GetFilenameExtension(path).Lower();
    if (extension == wxT("lnk") || extension == wxT("desktop"))
        return true;
    return wxFileName::Exists(path, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
}

qmSettings* DesktopSettings()
{
    return qmGetSettingsHost().GetSettings();
}

qmDesktopCtrl* g_shownDesktopCtrl = nullptr;
// The words of the shapes, one line each, for the programs that take only text.
template <typename Shapes>
wxString DesktopShapesText(const Shapes& shapes)
{
    wxString text;
    for (wxPinboardShape* shape : shapes)
    {
        const wxString part = shape->GetText();
        if (part.empty())
            continue;
        if (!text.empty())
            text << wxT("\n");
        text << part;
    }
    return text;
}
} // namespace

qmDesktopCtrl* qmGetDesktopCtrl()
{
    return g_shownDesktopCtrl;
}

int qmDesktopAlignmentForCommand(int id)
{
    switch (id)
    {
    case qmID_DESKTOP_ALIGN_LEFT: return 4;
    case qmID_DESKTOP_ALIGN_TOP: return 1;
    case qmID_DESKTOP_ALIGN_RIGHT: return 2;
    case qmID_DESKTOP_ALIGN_BOTTOM: return 3;
    default: return 0;
    }
}

qmDesktopCtrl::qmDesktopCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             qmToolsDB* db)
{
    Init();
    if (db)
    {
        m_db = db;
        SetBoard(&db->GetBoard());
    }
    Create(parent, id, pos, size, style);
}

qmDesktopCtrl::~qmDesktopCtrl()
{
    // Moves and arrangements mark the board modified without saving at once; the desktop is kept
    // when its window goes.
    if (m_db && m_board == &m_db->GetBoard())
    {
        EndEdits();
        m_db->SaveIfModified();
    }
    if (m_board && m_board->GetCtrl() == this)
        m_board->SetCtrl(nullptr);
    if (g_shownDesktopCtrl == this)
        g_shownDesktopCtrl = nullptr;
}

void qmDesktopCtrl::Init()
{
    m_bookMargin = 10;
    m_horizontalGap = 10;
    m_verticalGap = 10;
    m_minCellWidth = 85;
    m_minCellHeight = 85;
    m_startButton = nullptr;
    g_shownDesktopCtrl = this;
    m_db = qmDesktopToolsDB();
    if (m_db)
        SetBoard(&m_db->GetBoard());
    bool toolTips = false;
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Read(wxT("General/ShowDesktopTooltips"), &toolTips, false);
    EnableToolTips(toolTips);
}

bool qmDesktopCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetFitScrollbars(false);
    m_cursor = wxCursor(wxCURSOR_ARROW);
    if (!wxPinboardCtrl::Create(parent, id, pos, size, style))
        return false;
    if (m_board)
        m_board->SetCtrl(this);
    SetVirtualSizeFromSettings();
    SetDropTarget(new qmDesktopFileDropTarget(this));

    auto* background = new wxMenu;
    background->Append(qmID_DESKTOP_NEW_TOOL, _("New &Tool"));
    background->Append(qmID_DESKTOP_NEW_SHORTCUT, _("New &Shortcut"));
    background->Append(qmID_DESKTOP_NEW_NOTE, _("New Text &Note"));
    background->Append(qmID_DESKTOP_NEW_PICTURE_NOTE, _("New &Picture Note"));
    background->Append(qmID_DESKTOP_NEW_SLIDESHOW, _("New S&lideshow"));
    background->AppendSeparator();
    background->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    background->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    background->AppendSeparator();
    background->Append(wxID_PASTE, _("&Paste"));
    background->AppendSeparator();
    background->AppendCheckItem(1540, _("File &Organizer"));
    background->AppendSeparator();
    background->Append(qmID_DESKTOP_PREFERENCES, _("&Desktop Preferences"));
    SetBackgroundMenu(background);

    auto* note = new wxMenu;
    note->AppendCheckItem(13105, _("Capt&ion"));
    note->AppendSeparator();
    note->Append(wxID_CUT, _("Cu&t"));
    note->Append(wxID_COPY, _("&Copy"));
    note->Append(wxID_PASTE, _("&Paste"));
    note->AppendSeparator();
    note->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    note->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    note->AppendSeparator();
    note->Append(qmID_DESKTOP_FONT, _("&Font..."));
    note->Append(13107, _("Colou&r..."));
    note->AppendSeparator();
    qmAppendDesktopAlignMenu(note);
    SetShapeMenu(note);

    wxAcceleratorEntry entries[5];
    entries[0].Set(wxACCEL_CTRL, 'Z', wxID_UNDO);
    entries[1].Set(wxACCEL_CTRL, 'Y', wxID_REDO);
    entries[2].Set(wxACCEL_CTRL, 'C', wxID_COPY);
    entries[3].Set(wxACCEL_CTRL, 'X', wxID_CUT);
    entries[4].Set(wxACCEL_CTRL, 'V', wxID_PASTE);
    SetAcceleratorTable(wxAcceleratorTable(5, entries));

    CreateStartButton();
    UpdateShapesLayout();
    // With the tools as tabs of their own the journal and the others need no book on the desktop.
    const qmSettings* settings = DesktopSettings();
    if (!settings || !settings->m_useToolTabs)
        CreateBook();
    return true;
}

void qmDesktopCtrl::SetVirtualSizeFromSettings()
{
    ApplyDesktopVirtualSize(true);
}

void qmDesktopCtrl::ApplyDesktopVirtualSize(bool atOrigin)
{
    int width = 600;
    int height = 280;
    if (qmSettings* settings = DesktopSettings())
    {
        width = settings->m_minDesktopWidth;
        height = settings->m_minDesktopHeight;
    }
    // The board is never narrower than an arrangement made wider than the window, so a right column kept
    // clear of the left ones can always be scrolled to. An arrangement on the window's own width adds
    // nothing: the board does not scroll where everything is in view.
    const int widened = m_widenedArrangement ? (m_arrangedWidth + 9) / 10 : 0;
    const wxSize units(std::max({0, width / 10, widened}), std::max(0, height / 10));
    if (!atOrigin && units == m_virtualUnits)
        return;
    if (m_applyingVirtualSize)
        return;
    m_applyingVirtualSize = true;
    m_virtualUnits = units;
    const wxPoint start = atOrigin ? wxPoint(0, 0) : GetViewStart();
    SetScrollbars(10, 10, units.x, units.y, start.x, start.y);
    m_applyingVirtualSize = false;
}

void qmDesktopCtrl::CreateStartButton()
{
    m_startButton = qmCreateStartButton(this);
}

bool qmDesktopCtrl::HasTargets() const
{
    return m_board && (!m_board->GetSelection().IsEmpty() || m_contextMenuShape || m_board->GetCurrentShape());
}

wxClockShape* qmDesktopCtrl::FindClockShape()
{
    return m_db ? m_db->FindClockShape() : nullptr;
}

void qmDesktopCtrl::BeginNewObject()
{
    EndEdits();
    DeselectAll();
}

void qmDesktopCtrl::SubmitNewObject(const wxString& name, wxPinboardShape* shape, bool refresh)
{
    if (!m_board)
    {
        delete shape;
        return;
    }
    wxPinboardSubmit(m_board, new wxPinboardCommand(name, m_board, new wxPinboardCommandState(wxPINBOARD_STATE_ADD, shape, nullptr)));
    if (refresh)
    {
        shape->UpdateLayout(this);
        shape->Refresh(m_board);
    }
}

void qmDesktopCtrl::OnNewTool(wxCommandEvent& WXUNUSED(event))
{
    if (!m_db)
        return;
    qmTool tool;
    {
        qmToolPropertiesDialog dialog(&tool, GetDialogParent(this), wxID_ANY, _("Tool Properties"));
        if (dialog.ShowModal() != wxID_OK)
            return;
    }
    BeginNewObject();
    tool.AssignNewId();
    wxIconPinboardShape* shape = m_db->CreateToolShape(tool);
    // The menu point is a window point; on a scrolled desktop the note belongs under it, and without a
    // context menu (the start menu) it takes the board's next place instead of (-1, -1).
    shape->SetPosition(GetNewShapePosition());
    shape->SetAlignment(0);
    SubmitNewObject(_("New Tool"), shape, true);
}

void qmDesktopCtrl::OnNewShortcut(wxCommandEvent& WXUNUSED(event))
{
    wxFileDialog dialog(GetDialogParent(this), _("Select Target File"), qmChooserStartFolder(), wxEmptyString,
                        _("All Files (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
                        wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        AddShortcut(dialog.GetPath());
}

wxIconPinboardShape* qmDesktopCtrl::MakeShortcutShape(const wxString& path)
{
    if (!m_db)
        return nullptr;
    BeginNewObject();
    qmTool tool;
    tool.m_title = wxFileName(path).GetFullName();
    if (tool.m_title.empty())
        tool.m_title = path;
    tool.m_location = path;
    tool.m_untranslatedLocation = path;
    tool.AssignNewId();
    return m_db->CreateToolShape(tool);
}

void qmDesktopCtrl::AddShortcut(const wxString& path)
{
    wxIconPinboardShape* shape = MakeShortcutShape(path);
    if (!shape)
        return;
    shape->SetPosition(GetNewShapePosition());
    SubmitNewObject(_("New Shortcut"), shape, true);
}

void qmDesktopCtrl::OnNewTextNote(wxCommandEvent& WXUNUSED(event))
{
    if (!m_board)
        return;
    BeginNewObject();
    auto* note = new wxRichTextDesktopShape;
    const wxPinboardVisualProperties& look = m_board->GetVisualProperties();
    note->SetPosition(GetNewShapePosition());
    note->SetFont(look.m_shapeFont);
    note->SetBackgroundColour(look.m_shapeBackgroundColour);
    note->SetSize(look.m_shapeSize);
    SubmitNewObject(_("New Note"), note, false);
    ActivateShape(note);
}

void qmDesktopCtrl::OnInsertPicture(wxCommandEvent& WXUNUSED(event))
{
    BeginNewObject();
    const wxRect geometry = LoadImageBrowserGeometry();
    wxCachedImageBrowserDialog browser;
    browser.SetSashPosition(LoadImageBrowserSashSize());
    browser.Create(qmGetImageCache(), wxGetTopLevelParent(this), wxID_ANY, _("Insert Picture"), geometry.GetPosition(),
                   geometry.GetSize(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    browser.SelectFile(GetImageBrowserFolder());
    if (browser.ShowModal() != wxID_OK)
    {
        // A cancelled browse keeps the folder the writer came from, only the browser's own shape.
        SaveImageBrowserSashSize(browser.GetSashPosition());
        SaveImageBrowserGeometry(browser.GetRect());
        return;
    }
    SaveImageBrowserState(&browser);
    wxArrayString unreadable;
    for (const wxString& path : browser.GetSelectedFilenames())
    {
        auto* note = new qmImageDesktopShape;
        if (!note->AddFromFile(path, m_board, this, GetDefaultCaptionState()))
        {
            delete note;
            unreadable.Add(path);
        }
    }
    ReportUnreadablePictures(unreadable, _("Insert Picture"), wxGetTopLevelParent(this));
}

void qmDesktopCtrl::OnNewSlideshow(wxCommandEvent& WXUNUSED(event))
{
    BeginNewObject();
    auto* note = new qmImageDesktopShape;
    note->SetPosition(GetNewShapePosition());
    note->SetAlignment(0);
    note->SetMode(wxPINBOARD_IMAGE_SLIDESHOW | wxPINBOARD_IMAGE_RANDOM);
    wxPinboardImageShapePropertiesDialog dialog(note, GetDialogParent(this), 25500, _("Picture Properties"),
                                                wxDefaultPosition, wxSize(400, 300));
    if (dialog.ShowModal() != wxID_OK)
    {
        delete note;
        return;
    }
    note->LoadReplacementPicture(dialog.GetReplacementFile());
    SubmitNewObject(_("New Slideshow Note"), note, true);
}

void qmDesktopCtrl::AddPictureNote(const wxImage& picture, const wxPoint& pt)
{
    if (!m_board)
        return;
    wxBusyCursor busy;
    wxImage image = picture;
    ShrinkPictureForInsert(image, GetDialogParent(this));
    EndEdits();
    auto* note = new wxImagePinboardShape;
    wxImageBlock block;
    block.MakeImageBlock(image, wxBITMAP_TYPE_PNG, 80);
    note->SetImageBlock(block);
    note->SetPosition(pt == wxPoint(-1, -1) ? wxPoint(50, 50) : pt);
    const wxPinboardVisualProperties& look = m_board->GetVisualProperties();
    note->SetFont(look.m_shapeFont);
    note->SetBackgroundColour(look.m_shapeBackgroundColour);
    note->SetSize(look.m_shapeSize);
    note->MakeBitmap(true);
    SubmitNewObject(_("New Picture Note"), note, false);
}

void qmDesktopCtrl::ShowClock(bool show)
{
    if (!m_board)
        return;
    wxClockShape* clock = FindClockShape();
    if (show)
    {
        if (clock)
            return;
        clock = new wxClockShape;
        clock->SetAlignment(3);
        clock->UpdateLayout(this);
        SubmitNewObject(_("New Clock"), clock, false);
        return;
    }
    if (!clock)
        return;
    wxPinboardSubmit(m_board, new wxPinboardCommand(_("Delete Clock"), m_board,
                                                    new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, clock)));
}

void qmDesktopCtrl::DeleteSelectedObjects()
{
    wxPinboardShapes targets;
    if (!m_board || !GetShapesToActOn(targets) || targets.IsEmpty())
        return;
    auto* command = new wxPinboardCommand(targets.GetCount() == 1 ? _("Delete Object") : _("Delete Objects"), m_board);
    for (wxPinboardShape* shape : targets)
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_DELETE, nullptr, shape));
    m_contextMenuShape = nullptr;
    wxPinboardSubmit(m_board, command);
}

bool qmDesktopCtrl::CopyText(const wxString& text)
{
    if (text.empty())
        return true;
    if (!wxTheClipboard->Open())
    {
        wxMessageBox(_("Sorry, could not open clipboard."), _("Note Copy Problem"), wxOK | wxICON_WARNING,
                     GetDialogParent(this));
        return false;
    }
    const bool added = wxTheClipboard->SetData(new wxTextDataObject(text));
    if (!added)
        wxMessageBox(_("Sorry, could not add text to the clipboard."), _("Message"), wxOK | wxCENTRE, nullptr);
    wxTheClipboard->Close();
    return added;
}

void qmDesktopCtrl::CopySelection()
{
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    wxPinboardShapes targets;
    GetShapesToActOn(targets);
    if (targets.GetCount() == 1)
    {
        wxPinboardShape* shape = targets.Item(0);
        m_clipboard.CopyShape(shape);
        if (auto* picture = qmDynamicCast<wxImagePinboardShape>(shape))
        {
            wxImage image;
            wxLogNull quiet;
            if (picture->GetImageBlock().Load(image) && image.IsOk() && wxTheClipboard->Open())
            {
                wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
                wxTheClipboard->Close();
            }
        }
        else
            CopyText(shape->GetText());
        return;
    }
    if (!m_board)
        return;
    m_clipboard.CopyShapes(m_board);
    const wxString text = DesktopShapesText(m_board->GetSelection());
    if (!text.empty())
        CopyText(text);
}

namespace
{
// The mark a desktop cut leaves on the system clipboard: a format of its own that names the program and the
// cut, so that a paste gives back the notes of that cut only while the clipboard still holds it (a copy in
// any program, another start of this one included, replaces it).
wxDataFormat DesktopCutFormat(wxLongLong copyTime)
{
    return wxDataFormat(
        wxString::Format(wxS("application/x-quillmere-desktop-cut-%lu-%s"), wxGetProcessId(), copyTime.ToString()));
}
} // namespace

void qmDesktopCtrl::CutSelection()
{
    wxPinboardShapes targets;
    if (!m_board || !GetShapesToActOn(targets) || targets.IsEmpty())
        return;
    // The notes themselves are kept, not their picture: a cut icon comes back as the icon it was.
    m_clipboard.Clear();
    for (wxPinboardShape* shape : targets)
        m_clipboard.Append(shape->Clone());
    const wxString text = DesktopShapesText(targets);
    m_clipboard.StampCopyTime();
    if (wxTheClipboard->Open())
    {
        auto* both = new wxDataObjectComposite;
        auto* mark = new wxCustomDataObject(DesktopCutFormat(m_clipboard.GetCopyTime()));
        mark->SetData(1, "1");
        both->Add(mark, true);
        // Other programs take the notes' words.
        if (!text.empty())
            both->Add(new wxTextDataObject(text));
        wxTheClipboard->SetData(both);
        wxTheClipboard->Close();
    }
    DeleteSelectedObjects();
}

bool qmDesktopCtrl::ClipboardOffersCutNotes() const
{
    return !m_clipboard.IsEmpty() && qmClipboardOffers(DesktopCutFormat(m_clipboard.GetCopyTime()));
}

bool qmDesktopCtrl::CanPasteBitmap()
{
    // Read by the update handlers, which must not ask the clipboard itself.
    return qmClipboardOffersBitmap() || ClipboardOffersCutNotes();
}

void qmDesktopCtrl::PasteBitmap()
{
    const wxPoint pt = m_menuPoint == wxPoint(-1, -1) ? wxPoint(-1, -1) : m_menuPoint + GetViewStartInPixels();
    if (!wxTheClipboard->Open())
        return;
    if (!m_clipboard.IsEmpty() && m_board && wxTheClipboard->IsSupported(DesktopCutFormat(m_clipboard.GetCopyTime())))
    {
        wxTheClipboard->Close();
        PasteCutNotes(pt);
        return;
    }
    wxBitmap bitmap;
    bool have = false;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP))
    {
        wxBitmapDataObject data;
        have = wxTheClipboard->GetData(data);
        bitmap = data.GetBitmap();
    }
    wxTheClipboard->Close();
    if (have && bitmap.IsOk())
        AddPictureNote(bitmap.ConvertToImage(), pt);
}

void qmDesktopCtrl::PasteCutNotes(const wxPoint& pt)
{
    EndEdits();
    DeselectAll();
    // Where the context menu was opened the first note goes, the others keeping their places beside it;
    // otherwise each goes back where it was cut from.
    const wxPoint shift = pt == wxPoint(-1, -1) ? wxPoint(0, 0) : pt - m_clipboard.Item(0)->GetPosition();
    auto* command = new wxPinboardCommand(_("Paste"), m_board);
    std::vector<wxPinboardShape*> pasted;
    for (wxPinboardShape* note : m_clipboard)
    {
        wxPinboardShape* copy = note->Clone();
        copy->SetPosition(copy->GetPosition() + shift);
        // A second paste of one cut must not make two tools of one id: the tools menu runs them by id.
        if (auto* icon = qmDynamicCast<wxIconPinboardShape>(copy))
            if (m_db && m_db->FindToolById(icon->GetTool().m_commandId))
                icon->GetTool().AssignNewId();
        command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_ADD, copy, nullptr));
        pasted.push_back(copy);
    }
    if (!wxPinboardSubmit(m_board, command))
        return;
    for (wxPinboardShape* copy : pasted)
    {
        copy->UpdateLayout(this);
        copy->Refresh(m_board);
    }
}

void qmDesktopCtrl::ResetDesktop()
{
    if (!m_db)
        return;
    // Chosen from the start menu (Desktop Preferences > Reset), the reset would delete the start button,
    // and with it the menu still popped up: it waits until the menu is gone.
    if (qmStartButtonPinboardShape::IsStartMenuShown())
    {
        m_resetPending = true;
        return;
    }
    m_resetPending = false;
    m_startButton = nullptr;
    // The reset is done at once: a Cancel of the preferences dialog it was started from keeps it.
    qmPreferencesChangeForGood([](qmSettings& settings) {
        settings.m_minDesktopWidth = 600;
        settings.m_minDesktopHeight = 280;
    });
    m_db->ResetAppearance();
    m_db->ResetTools();
    CreateStartButton();
    SetVirtualSizeFromSettings();
    UpdateShapesLayout();
    LayoutAlignedShapes();
}

void qmDesktopCtrl::RunPendingReset()
{
    if (m_resetPending)
        ResetDesktop();
}

qmTool* qmDesktopCtrl::ContextMenuTool() const
{
    auto* icon = qmDynamicCast<wxIconPinboardShape>(m_contextMenuShape);
    return icon ? &icon->GetTool() : nullptr;
}

void qmDesktopCtrl::OnOpenTool(wxCommandEvent& WXUNUSED(event))
{
    HideToolTip();
    if (qmTool* tool = ContextMenuTool())
        tool->RunAndReport(GetDialogParent(this));
}

void qmDesktopCtrl::OnDesktopPreferences(wxCommandEvent& WXUNUSED(event))
{
    if (qmSettings* settings = DesktopSettings())
        settings->ShowPreferencesDialog(_("Desktop"), wxEmptyString, nullptr, GetDialogParent(this));
}

void qmDesktopCtrl::OnAddToFavourites(wxCommandEvent& WXUNUSED(event))
{
    qmTool* tool = ContextMenuTool();
    if (!tool || !IsDesktopAbsolutePath(tool->m_location))
        return;
    // The writer asked for it: added whatever the preference for offered files says.
    if (qmDocumentOrganizer* organizer = qmFindHomeOrganizer(this))
        organizer->AddFavourite(tool->m_location, true);
}

void qmDesktopCtrl::OnUpdateAddToFavourites(wxUpdateUIEvent& event)
{
    qmTool* tool = ContextMenuTool();
    event.Enable(tool && IsDesktopAbsolutePath(tool->m_location));
}

void qmDesktopCtrl::OnDelete(wxCommandEvent& WXUNUSED(event))
{
    DeleteSelectedObjects();
}

void qmDesktopCtrl::OnCut(wxCommandEvent& WXUNUSED(event))
{
    CutSelection();
}

void qmDesktopCtrl::OnCopy(wxCommandEvent& WXUNUSED(event))
{
    CopySelection();
}

void qmDesktopCtrl::OnPaste(wxCommandEvent& WXUNUSED(event))
{
    PasteBitmap();
}

void qmDesktopCtrl::OnUndo(wxCommandEvent& WXUNUSED(event))
{
    if (m_board)
        wxPinboardUndo(m_board);
}

void qmDesktopCtrl::OnRedo(wxCommandEvent& WXUNUSED(event))
{
    if (m_board)
        wxPinboardRedo(m_board);
}

void qmDesktopCtrl::OnCaption(wxCommandEvent& WXUNUSED(event))
{
    ToggleCaptions();
}

void qmDesktopCtrl::OnUpdateCaption(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(AreCaptionsShown());
}

void qmDesktopCtrl::OnColour(wxCommandEvent& WXUNUSED(event))
{
    ChooseBackgroundColour();
}

// The desktop's menus share their ids with the pinboard's menu bar commands, which the main window greys
// while no pinboard claims them: the desktop claims the ones it handles itself.
void qmDesktopCtrl::OnUpdateColour(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void qmDesktopCtrl::OnUpdateFont(wxUpdateUIEvent& event)
{
    event.Enable(m_db != nullptr);
}

void qmDesktopCtrl::OnFont(wxCommandEvent& WXUNUSED(event))
{
    if (!m_db)
        return;
    if (ChooseBoardFont(m_board, m_db->GetStyleSheet(), m_db->GetScaledStyleSheet()))
        m_board->SetModified(true);
}

void qmDesktopCtrl::OnAlign(wxCommandEvent& event)
{
    wxPinboardShapes targets;
    if (!GetShapesToActOn(targets) || targets.IsEmpty())
        return;
    const int alignment = qmDesktopAlignmentForCommand(event.GetId());
    for (wxPinboardShape* shape : targets)
        if (shape != m_startButton)
            shape->SetAlignment(alignment);
    // Not undoable, but kept: without the mark the arrangement would be lost at exit.
    if (m_board)
        m_board->SetModified(true);
    LayoutAlignedShapes();
}

void qmDesktopCtrl::OnUpdateAlign(wxUpdateUIEvent& event)
{
    wxPinboardShapes targets;
    GetShapesToActOn(targets);
    event.Enable(true);
    event.Check(targets.GetCount() == 1 &&
                targets.Item(0)->GetAlignment() == qmDesktopAlignmentForCommand(event.GetId()));
}

void qmDesktopCtrl::OnDesktopChar(wxKeyEvent& event)
{
    // With Control or Alt held a key is a menu's shortcut, which the board passes on.
    const int key = event.HasAnyModifiers() && event.GetModifiers() != wxMOD_SHIFT ? WXK_NONE : event.GetKeyCode();
    switch (key)
    {
    case WXK_DELETE:
        if (HasTargets())
        {
            DeleteSelectedObjects();
            return;
        }
        break;
    case WXK_TAB:
        MoveFocus(!event.ShiftDown());
        return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (m_board && m_board->GetCurrentShape())
            m_board->GetCurrentShape()->Activate(this);
        return;
    case WXK_LEFT:
    case WXK_UP:
        MoveFocus(false);
        return;
    case WXK_RIGHT:
    case WXK_DOWN:
        MoveFocus(true);
        return;
    default:
        break;
    }
    wxPinboardCtrl::OnChar(event);
}

void qmDesktopCtrl::OnDesktopSize(wxSizeEvent& WXUNUSED(event))
{
    // The arrangement follows the window; the board's own size handling is not wanted here.
    LayoutAlignedShapes();
}

// ---- Edge layout ----

wxRect qmDesktopCtrl::LayoutAlignedGroup(int alignment, const wxRect& area, bool place)
{
    wxPinboardShapes group;
    DesktopGroupInOrder(m_board, alignment, group);
    // The Start button keeps its corner whatever alignment it was given (a desktop saved after an Align
    // that took it along): it joins no edge group.
    if (m_startButton)
        group.Remove(m_startButton);
    if (group.IsEmpty())
        return wxRect(0, 0, 0, 0);
    const int Rx = area.x, Ry = area.y, Rw = area.width, Rh = area.height;
    const int Cw = m_minCellWidth, Ch = m_minCellHeight, Gh = m_horizontalGap, Gv = m_verticalGap;
    // Top and bottom fill rows from the left and wrap towards the middle; left and right fill columns
    // from the top and wrap towards the middle. Offsets count from the edge the group is anchored to.
    const auto layRows = [&](bool fromBottom) {
        int x = Rx, line = 0, r = 0, E = Rx;
        for (wxPinboardShape* shape : group)
        {
            const wxSize s = shape->GetSize();
            if (x + s.x > Rx + Rw && x != Rx)
            {
                line = line + std::max(Ch, r) + Gv;
                x = Rx;
                r = 0;
            }
            if (place)
                shape->SetPosition(wxPoint(x, fromBottom ? (Ry + Rh - 1) - line - s.y : Ry + line));
            E = std::max(E, x + std::max(Cw, s.x) + Gh);
            r = std::max(r, s.y);
            x = x + std::max(Cw, s.x) + Gh;
        }
        return wxRect(Rx, Ry, E - Rx, line + r);
    };
    const auto layColumns = [&](bool fromRight) {
        int column = 0, y = Ry, c = 0;
        for (wxPinboardShape* shape : group)
        {
            const wxSize s = shape->GetSize();
            if (y + s.y > Ry + Rh && y != Ry)
            {
                column = column + std::max(Cw, c) + Gh;
                y = Ry;
                c = 0;
            }
            if (place)
                shape->SetPosition(wxPoint(fromRight ? (Rx + Rw - 1) - column - s.x : Rx + column, y));
            y = y + std::max(Ch, s.y) + Gv;
            c = std::max(c, s.x);
        }
        return wxRect(Rx, Ry, column + c, Rh);
    };
    switch (alignment)
    {
    case 1: return layRows(false);
    case 3: return layRows(true);
    case 4: return layColumns(false);
    case 2: return layColumns(true);
    default:
        return wxRect(0, 0, 0, 0);
    }
}

void qmDesktopCtrl::LayoutAlignedShapesFor(const wxSize& client)
{
    // Measured on the window first: when it is too narrow for the left columns and the right column side
    // by side, the arrangement is made on a board just wide enough and the board scrolls, instead of the
    // right column covering the left ones.
    const int needed = ArrangeEdgeGroups(client, false);
    m_arrangedWidth = std::max(client.x, needed);
    m_widenedArrangement = needed > client.x;
    ArrangeEdgeGroups(wxSize(m_arrangedWidth, client.y), true);
    ApplyDesktopVirtualSize(false);
}

int qmDesktopCtrl::ArrangeEdgeGroups(const wxSize& board, bool place)
{
    const int W = board.x, H = board.y, M = m_bookMargin, Gh = m_horizontalGap, Gv = m_verticalGap;
    qmStartButtonPinboardShape* S = m_startButton;
    if (S && (!m_board || !m_board->GetShapes().Contains(S)))
        S = nullptr;
    int K = 0;
    if (S)
    {
        if (place)
            S->Move(wxPoint(M, H - S->GetSize().y - M));
        K = Gv + S->GetSize().y + M;
    }
    const wxRect top = LayoutAlignedGroup(1, wxRect(M, M, W - 2 * M, H - 2 * M), false);
    if (place)
        LayoutAlignedGroup(1, wxRect((W - top.width) / 2, M, top.width, top.height), true);

    const int Wb = S ? Gv + S->GetSize().x : 0;
    const wxRect bottom = LayoutAlignedGroup(3, wxRect(M, M, W - 2 * M - Wb, H - 2 * M), false);
    if (place)
    {
        int bx = (W - bottom.width) / 2;
        if (S && S->GetPosition().x + S->GetSize().x + Gh - 1 >= bx)
            bx = S->GetPosition().x + S->GetSize().x + Gh - 1;
        LayoutAlignedGroup(3, wxRect(bx, H - M - bottom.height, bottom.width, bottom.height), true);
    }

    int y0 = M;
    int h0 = H - 2 * M;
    if (top.height != 0)
    {
        y0 = M + top.height + Gv - 1;
        h0 -= top.height + Gv;
    }
    if (bottom.height != 0)
        h0 -= bottom.height + Gv;
    h0 -= K;
    const wxRect left = LayoutAlignedGroup(4, wxRect(M, y0, W - 2 * M, h0), place);
    const wxRect right = LayoutAlignedGroup(2, wxRect(M, y0, W - 2 * M, h0), false);
    if (place && right.width != 0)
        LayoutAlignedGroup(2, wxRect(W - Gh - right.width, y0, right.width, h0), true);
    if (left.width == 0 || right.width == 0)
        return 0;
    // The right column's right line is W - Gh - 1; a gap of Gh stays between the two sides.
    return M + left.width + Gh + right.width + Gh + 1;
}

bool qmDesktopCtrl::LayoutAlignedShapes()
{
    LayoutAlignedShapesFor(GetClientSize());
    if (m_book && m_book->IsShown())
        LayoutBook();
    Refresh(false);
    return true;
}

int qmDesktopCtrl::AlignmentAfterDrag(int alignment, const wxPoint& P, const wxSize& client)
{
    const int W = client.x, H = client.y;
    if (P.x <= 99 && alignment != 4)
        return 4;
    if (P.x > W - 100 && alignment != 2)
        return 2;
    if (P.y <= 99 && alignment != 1)
        return 1;
    if (P.y > H - 100 && alignment != 3)
        return 3;
    const wxRect centre((W - W / 2) / 2, (H - H / 2) / 2, W / 2, H / 2);
    if (centre.Contains(P))
        return 0;
    return alignment;
}

bool qmDesktopCtrl::MoveShapes(wxPinboardShapes& shapes, const wxPoint& pt)
{
    const wxPoint P = pt + GetViewStartInPixels();
    const wxSize client = GetClientSize();
    const bool moved = wxPinboardCtrl::MoveShapes(shapes, pt);
    for (wxPinboardShape* shape : shapes)
        shape->SetAlignment(AlignmentAfterDrag(shape->GetAlignment(), P, client));
    LayoutAlignedShapes();
    return moved;
}

wxPinboardShape* qmDesktopCtrl::FindNextNote(wxPinboardShape* current, bool forward)
{
    const int g0 = current ? current->GetAlignment() : (forward ? 4 : 0);
    int g = g0;
    wxPinboardShape* n = current;
    while (true)
    {
        wxPinboardShapes group;
        DesktopGroupInOrder(m_board, g, group);
        if (!group.IsEmpty())
        {
            if (!n)
                return forward ? group.Item(0) : group.Item(group.GetCount() - 1);
            const int at = group.IndexOf(n);
            if (at != wxNOT_FOUND)
            {
                const int next = forward ? at + 1 : at - 1;
                if (next >= 0 && size_t(next) < group.GetCount())
                    return group.Item(size_t(next));
            }
        }
        g = NextDesktopGroup(g, forward);
        if (g == g0)
            return nullptr;
        n = nullptr;
    }
}

bool qmDesktopCtrl::MoveFocus(bool forward)
{
    if (!m_board)
        return true;
    wxPinboardShape* current = GetCurrentShape();
    wxPinboardShape* target = FindNextNote(current, forward);
    if (target && target != current)
    {
        DeselectAll();
        m_board->SelectShape(target, true);
        SetCurrentShape(target);
        if (m_toolTipsEnabled)
            ShowToolTipForShape(target);
    }
    return true;
}

void qmDesktopCtrl::OnStateDone(bool WXUNUSED(done), wxPinboardCommandState* state)
{
    if (!state || state->GetKind() < wxPINBOARD_STATE_DELETE || state->GetKind() > wxPINBOARD_STATE_CHANGE_CONTENT)
        return;
    wxPinboardShape* shape = state->GetKeptShape() ? state->GetKeptShape() : state->GetBoardShape();
    if (!qmDynamicCast<wxIconPinboardShape>(shape))
        return;
    LayoutAlignedShapes();
    if (m_db)
        m_db->RebuildToolsMenu();
}

void qmDesktopCtrl::OnCommandDone(bool WXUNUSED(done), wxPinboardCommand* command)
{
    // A move keeps each note's place and edge code from before the drag. Putting them back (or again)
    // leaves the rest of the old and new edge groups where the drag flowed them, and the note would lie
    // on top of the one that took its place: the groups flow again, once for the whole command.
    if (!command)
        return;
    for (const wxPinboardCommandState* state : command->GetStates())
        if (state->GetKind() == wxPINBOARD_STATE_CHANGE)
        {
            LayoutAlignedShapes();
            return;
        }
}

bool qmDesktopCtrl::OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames)
{
    const wxSize client = GetClientSize();
    wxArrayString unreadable;
    for (wxString path : filenames)
    {
        if (IsDesktopShortcutFile(path))
            path = ResolveShortcutFile(path);
        if (path.empty() || (!wxFileExists(path) && !wxDirExists(path)))
            continue;
        if (x + 50 > client.x)
            x = 50;
        if (y + 50 > client.y)
            y = 50;
        m_menuPoint = wxPoint(x, y);
        if (wxImageBlock::DetermineImageType(path) == -1 || wxDirExists(path))
        {
            if (wxIconPinboardShape* shape = MakeShortcutShape(path))
            {
                // The drop point is a window point: the note goes under it on a scrolled desktop too.
                shape->SetPosition(GetNewShapePosition());
                shape->SetAlignment(0);
                SubmitNewObject(_("New Shortcut"), shape, true);
            }
        }
        else
        {
            auto* note = new qmImageDesktopShape;
            if (!note->AddFromFile(path, m_board, this, GetDefaultCaptionState()))
            {
                delete note;
                unreadable.Add(path);
            }
        }
        x += 50;
        y += 50;
    }
    // Said once the drop is over: the source of the drag waits while the drop is handled.
    if (!unreadable.empty())
        CallAfter([this, unreadable] {
            ReportUnreadablePictures(unreadable, _("Insert Picture"), wxGetTopLevelParent(this));
        });
    // Later new notes take the board's own places again instead of the last drop point.
    m_menuPoint = wxPoint(-1, -1);
    return true;
}
