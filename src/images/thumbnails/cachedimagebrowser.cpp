/*
 * Builds the chooser's window and links a folder tree to a pane of thumbnails. Choosing a folder
 * in the tree runs OnFolderSelected and then ShowFolder, which fills the pane with items that have
 * no picture yet and starts a timer; each tick has the loader do one step until nothing is left. A
 * click or a selection loads its own picture ahead of that walk. The flag m_loading goes with the
 * running timer, and m_currentFolder keeps the shown folder from being listed again. Init has to
 * run before Create, and Create before a folder can be shown.
 */
#include "images/thumbnails/cachedimagebrowser.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"

#include "foundation/ui/displayscale.h"
#include "images/imagecache.h"
#include "images/picturecheck.h"
#include "images/thumbnails/imagethumbnails.h"
#include "images/thumbnails/thumbnailctrl.h"
#include "platform/toplevelshow.h"

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/utils.h>


wxIMPLEMENT_CLASS(wxCachedImageBrowserDialog, wxDialog);

// The tree inside wxGenericDirCtrl sends its events under wxID_TREECTRL, so that id is handled as
// well as the directory control's own. The timer's id is made at run time and cannot be named
// here, hence wxID_ANY and the check of the id in OnTimer.
wxBEGIN_EVENT_TABLE(wxCachedImageBrowserDialog, wxDialog)
    EVT_TREE_SEL_CHANGED(wxID_TREECTRL, wxCachedImageBrowserDialog::OnFolderSelected)
    EVT_TREE_SEL_CHANGED(ID_CACHEDIMAGEBROWSER_DIRCTRL, wxCachedImageBrowserDialog::OnFolderSelected)
    EVT_THUMBNAIL_LEFT_CLICK(ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxCachedImageBrowserDialog::OnThumbnailClick)
    EVT_THUMBNAIL_LEFT_DCLICK(ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxCachedImageBrowserDialog::OnThumbnailDoubleClick)
    EVT_THUMBNAIL_RETURN(ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxCachedImageBrowserDialog::OnThumbnailReturn)
    EVT_THUMBNAIL_ITEM_SELECTED(ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxCachedImageBrowserDialog::OnThumbnailSelectionChanged)
    EVT_THUMBNAIL_ITEM_DESELECTED(ID_CACHEDIMAGEBROWSER_THUMBNAILS,
                                  wxCachedImageBrowserDialog::OnThumbnailSelectionChanged)
    EVT_BUTTON(wxID_OK, wxCachedImageBrowserDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, wxCachedImageBrowserDialog::OnCancel)
    EVT_CLOSE(wxCachedImageBrowserDialog::OnCloseWindow)
    EVT_TIMER(wxID_ANY, wxCachedImageBrowserDialog::OnTimer)
    EVT_BUTTON(ID_CACHEDIMAGEBROWSER_GOTO, wxCachedImageBrowserDialog::OnGoTo)
    EVT_BUTTON(ID_CACHEDIMAGEBROWSER_BROWSE, wxCachedImageBrowserDialog::OnBrowse)
wxEND_EVENT_TABLE()

namespace {
// Milliseconds between two loading steps. Control returns to the event loop between ticks, so
// clicks and scrolling are handled while a folder fills.
const int kBrowserLoadInterval = 10;
} // namespace

wxCachedImageBrowserDialog::wxCachedImageBrowserDialog() : m_loadTimer(this, wxWindow::NewControlId())
{
    Init();
}

// Builds the window at once, so SetNamedFolder comes too late for the Go-to button with this
// constructor. A caller that wants the button uses the default constructor, then SetNamedFolder,
// then Create.
wxCachedImageBrowserDialog::wxCachedImageBrowserDialog(wxImageCache* cache, wxWindow* parent, wxWindowID id,
                                                       const wxString& caption, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : m_loadTimer(this, wxWindow::NewControlId())
{
    Init();
    Create(cache, parent, id, caption, pos, size, style);
}

// Loading stops before the cache is flushed and the members go. The cache is only borrowed, never
// deleted here, and must outlive the dialog because it is used once more at this point.
wxCachedImageBrowserDialog::~wxCachedImageBrowserDialog()
{
    StopLoading();
    if (m_imageCache)
        m_imageCache->Flush();
}

// Sets the state both constructors start from. Calling it again after Create would forget the
// controls and the cache while the window still stands.
void wxCachedImageBrowserDialog::Init()
{
    m_dirCtrl = nullptr;
    m_thumbnailCtrl = nullptr;
    m_fileLabel = nullptr;
    m_splitter = nullptr;
    m_sashPosition = wxScaleForDPI(180);
    // Counts nested folder changes from -1, so the outermost one runs at 0; see OnFolderSelected.
    m_selectionDepth = -1;
    m_imageCache = nullptr;
    m_loading = false;
    wxThumbnailLoadRules& rules = m_loader.Rules();
    rules.skipIcons = false;
    rules.sortNames = true;
    rules.useExifThumbnails = true;
    rules.reportFailures = true;
}

// When the window itself cannot be made, the controls stay null, and the methods that test for
// them go on treating the dialog as not yet built.
bool wxCachedImageBrowserDialog::Create(wxImageCache* cache, wxWindow* parent, wxWindowID id,
                                        const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    m_imageCache = cache;
    wxSize dialogSize = size;
    if (dialogSize == wxDefaultSize)
        dialogSize = wxScaleSizeForDPI(wxSize(500, 400));
    // Keeps command events of the chooser's controls from travelling on to the parent window's
    // handlers.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, dialogSize, style))
        return false;
    CreateControls();
    // The loader needs the finished thumbnail pane, so this follows CreateControls, and it comes
    // before the pending selection, which can open a folder and so start loading.
    m_loader.Attach(m_thumbnailCtrl, m_imageCache);
    if (pos == wxDefaultPosition)
        Centre(wxBOTH);
    Layout();
    if (m_splitter)
        m_splitter->UpdateSize();
    SetMinSize(wxSize(wxScaleForDPI(400), wxScaleForDPI(300)));
    if (!m_pendingSelection.empty())
        SelectFile(m_pendingSelection);
    return true;
}

bool wxCachedImageBrowserDialog::Show(bool show)
{
    // The place handed to Create stays with wxWidgets alone: without this the window manager centres the
    // browser over its parent at every opening and the place the writer left it is lost.
    if (show && !IsShown())
        qmPlaceBeforeFirstShow(this, GetRect());
    return wxDialog::Show(show);
}

void wxCachedImageBrowserDialog::CreateControls()
{
    const int b = wxScaleForDPI(5);
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    wxBoxSizer* innerSizer = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(innerSizer, 1, wxGROW | wxALL, b);

    m_splitter = new wxSplitterWindow(this, ID_CACHEDIMAGEBROWSER_SPLITTER, wxDefaultPosition,
                                      wxScaleSizeForDPI(wxSize(200, 100), this), wxSP_LIVE_UPDATE | wxNO_BORDER);
    // "*" is every file here; "*.*" would miss names without a dot.
    m_dirCtrl = new wxGenericDirCtrl(m_splitter, ID_CACHEDIMAGEBROWSER_DIRCTRL, wxEmptyString, wxDefaultPosition,
                                     wxScaleSizeForDPI(wxSize(50, 50), this), wxDIRCTRL_DIR_ONLY | wxBORDER_THEME,
                                     _("All files (*)|*"), 0);
    m_dirCtrl->ShowHidden(true);
    m_thumbnailCtrl = new wxThumbnailCtrl(m_splitter, ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxDefaultPosition,
                                          wxScaleSizeForDPI(wxSize(50, 50), this),
                                          wxVSCROLL | wxHSCROLL | wxBORDER_THEME | wxTHUMB_MULTIPLE_SELECT |
                                              wxTHUMB_TEXT_LABEL | 0x40 | wxTHUMB_EXTENSION_LABEL);
    m_thumbnailCtrl->SetSpacing(0);
    m_thumbnailCtrl->SetThumbnailBorderStyle(wxTHUMB_BORDER_LINE);
    wxFont font = m_thumbnailCtrl->GetFont();
    // One point smaller than the usual font, but a font of 1 point is left alone, since the result
    // would be 0.
    if (font.IsOk() && font.GetPointSize() > 1)
    {
        font.SetPointSize(font.GetPointSize() - 1);
        m_thumbnailCtrl->SetFont(font);
    }
    m_splitter->SplitVertically(m_dirCtrl, m_thumbnailCtrl, m_sashPosition);
    innerSizer->Add(m_splitter, 1, wxGROW | wxALL, b);

    // A long path keeps its end, the chosen file's name, in sight: GTK clips a right-aligned line that is too
    // long on the right, so its start gives way to an ellipsis instead.
    m_fileLabel = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_START);
    innerSizer->Add(m_fileLabel, 0, wxGROW | wxALL, b);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(buttonRow, 0, wxGROW, b);
    // The button is made only when the folder exists at this moment. The label is escaped so that
    // an ampersand in it is shown: "R&D" is passed on as "R&&D" and does not turn D into a
    // shortcut.
    if (!m_goToLabel.empty() && !m_goToFolder.empty() && wxDirExists(m_goToFolder))
    {
        wxButton* goTo = new wxButton(this, ID_CACHEDIMAGEBROWSER_GOTO, wxString::Format(_("&Go to %s"), wxControl::EscapeMnemonics(m_goToLabel)));
        buttonRow->Add(goTo, 0, wxALL, b);
    }
    wxButton* browse = new wxButton(this, ID_CACHEDIMAGEBROWSER_BROWSE, _("&Browse"));
    buttonRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    // An empty stretching space that takes the spare width, leaving OK and Cancel at the right
    // edge.
    buttonRow->Add(b, b, 1, wxALIGN_CENTER_VERTICAL | wxALL, b);
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttonRow->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    wxButton* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttonRow->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
}

void wxCachedImageBrowserDialog::SelectFile(const wxString& path)
{
    if (!m_dirCtrl || !m_thumbnailCtrl)
    {
        m_pendingSelection = path;
        return;
    }
    // A result of -1 leaves the file line as it was. SetLabelText, unlike SetLabel, shows an
    // ampersand in a file name as it is.
    if (wxSelectThumbnailPath(m_dirCtrl, m_thumbnailCtrl, m_selectionDepth, path) != -1)
        m_fileLabel->SetLabelText(path);
}

wxString wxCachedImageBrowserDialog::GetSelectedFilename() const
{
    return wxSelectedThumbnailFilename(m_thumbnailCtrl);
}

wxArrayString wxCachedImageBrowserDialog::GetSelectedFilenames() const
{
    return wxSelectedThumbnailFilenames(m_thumbnailCtrl);
}

// Gives the folder even when the tree's path names a file: "/pictures/a.png" gives "/pictures".
// Empty before the controls exist.
wxString wxCachedImageBrowserDialog::GetFolder() const
{
    if (!m_dirCtrl)
        return wxString();
    const wxString path = m_dirCtrl->GetPath();
    if (wxFileExists(path))
        return wxPathOnly(path);
    return path;
}

void wxCachedImageBrowserDialog::SetSashPosition(int pos)
{
    m_sashPosition = pos;
    if (m_splitter)
    {
        m_splitter->SetSashPosition(pos, true);
        m_splitter->Refresh();
    }
}

// Asks the splitter once it exists, because dragging the sash does not update m_sashPosition; that
// member holds the value for a splitter still to be made.
int wxCachedImageBrowserDialog::GetSashPosition() const
{
    return m_splitter ? m_splitter->GetSashPosition() : m_sashPosition;
}

void wxCachedImageBrowserDialog::OnFolderSelected(wxTreeEvent& event)
{
    if (!m_dirCtrl || !m_thumbnailCtrl)
        return;
    wxDirItemData* data = nullptr;
    if (event.GetItem().IsOk() && m_dirCtrl->GetTreeCtrl())
    {
        data = dynamic_cast<wxDirItemData*>(m_dirCtrl->GetTreeCtrl()->GetItemData(event.GetItem()));
        // Leaves before anything is stopped or cleared, so an event for the folder already shown
        // does not break off its loading or empty the file line.
        if (data && data->m_path == m_currentFolder)
            return;
    }
    if (m_loading)
        StopLoading();
    m_fileLabel->SetLabel(wxEmptyString);
    // Limits folder changes that set off further ones. Starting from -1, the first call makes the
    // depth 0 and a call nested in it 1, and both go on; a third level reaches 2 and is turned
    // back. Each way out from here must take its one step back, or later selections would be
    // refused.
    m_selectionDepth++;
    if (m_selectionDepth > 1)
    {
        m_selectionDepth--;
        return;
    }
    if (data && data->m_isDir && !data->m_path.empty())
        ShowFolder(data->m_path);
    m_selectionDepth--;
}

// Replaces the pane's contents. The old loading is stopped before its items are cleared, and the
// walk is restarted once for the emptied pane and again when the new items are in place.
void wxCachedImageBrowserDialog::ShowFolder(const wxString& folder)
{
    if (folder == m_currentFolder)
        return;
    if (m_loading)
        StopLoading();
    wxBusyCursor busy;
    m_loader.OpenCacheFolder(folder);
    m_thumbnailCtrl->Clear();
    m_loader.Restart();
    m_imageFiles.Clear();
    // Set before the items are made, because AddThumbnail joins each name to this folder. It is
    // also set for a folder without pictures, which is then not listed again when selected twice.
    m_currentFolder = folder;

    m_loader.ListPictures(folder, m_imageFiles);
    if (m_imageFiles.empty())
        return;

    // Frozen so that a folder of many pictures is drawn once at the end and not after each added
    // item.
    m_thumbnailCtrl->Freeze();
    for (const wxString& name : m_imageFiles)
        AddThumbnail(name);
    m_loader.Restart();
    m_imageFiles.Clear();
    m_thumbnailCtrl->Thaw();
    // With nothing to load the timer is not started and m_loading stays false.
    if (m_loader.NextToLoad() != -1)
    {
        m_loading = true;
        m_loadTimer.Start(kBrowserLoadInterval);
    }
}

// Brings one picture forward. The timer may have stopped after the walk ended, so it is started
// again when the loader answers true; if it is already running, it is left alone.
void wxCachedImageBrowserDialog::LoadNow(int index)
{
    // The timer takes the worker's result.
    if (m_loader.LoadNow(index) && !m_loading)
    {
        m_loading = true;
        m_loadTimer.Start(kBrowserLoadInterval);
    }
}

wxImageThumbnailItem* wxCachedImageBrowserDialog::AddThumbnail(const wxString& name)
{
    wxImageThumbnailItem* item = new wxImageThumbnailItem(wxThumbnailPathInFolder(m_currentFolder, name));
    m_thumbnailCtrl->Append(item, false);
    return item;
}

// The index serves only for repainting and must be the item's own position, or another cell would
// be redrawn. Nothing is repainted without a bitmap, while the pane is frozen, or when the item
// has no rectangle to give.
void wxCachedImageBrowserDialog::LoadThumbnail(int index, wxImageThumbnailItem* item, bool refresh)
{
    if (!item || !m_thumbnailCtrl)
        return;
    m_loader.LoadItem(item);
    if (refresh && item->GetBitmap().IsOk() && !m_thumbnailCtrl->IsFrozen())
    {
        wxRect rect;
        if (m_thumbnailCtrl->GetItemRect(index, rect, true))
        {
            m_thumbnailCtrl->RefreshRect(rect, true);
            m_thumbnailCtrl->Update();
        }
    }
}

// Ends the walk and the timer together, so that m_loading never stays true without ticks. The
// thumbnails already in the pane remain.
void wxCachedImageBrowserDialog::StopLoading()
{
    m_loader.Stop();
    m_imageFiles.Clear();
    m_loading = false;
    m_loadTimer.Stop();
}

void wxCachedImageBrowserDialog::OnTimer(wxTimerEvent& event)
{
    // Since the table entry takes every timer id, events of other timers are passed on.
    if (event.GetId() != m_loadTimer.GetId())
    {
        event.Skip();
        return;
    }
    if (!m_loader.Step())
        StopLoading();
}

void wxCachedImageBrowserDialog::OnThumbnailClick(wxThumbnailEvent& event)
{
    const int index = event.GetIndex();
    wxImageThumbnailItem* item = qmDynamicCast<wxImageThumbnailItem>(m_thumbnailCtrl->GetItem(index));
    // The cast gives null for an index without an image item, and then neither the loading nor the
    // file line is touched.
    if (item)
    {
        LoadNow(index);
        m_fileLabel->SetLabelText(item->GetFilename());
    }
    // A click with Alt held turns the item's tag on or off, in addition to what a plain click
    // does.
    if (event.GetFlags() & wxTHUMB_ALT_DOWN)
        m_thumbnailCtrl->Tag(index, !m_thumbnailCtrl->IsTagged(index));
}

void wxCachedImageBrowserDialog::OnThumbnailSelectionChanged(wxThumbnailEvent& event)
{
    // Only a newly selected item is loaded. The file line is refreshed after a deselection too, so
    // it follows what is still selected.
    if (event.GetEventType() == wxEVT_THUMBNAIL_ITEM_SELECTED)
        LoadNow(event.GetIndex());
    m_fileLabel->SetLabelText(GetSelectedFilename());
}

void wxCachedImageBrowserDialog::OnThumbnailDoubleClick(wxThumbnailEvent& WXUNUSED(event))
{
    AcceptSelection();
}

void wxCachedImageBrowserDialog::OnThumbnailReturn(wxThumbnailEvent& WXUNUSED(event))
{
    AcceptSelection();
}

// Ends a modal chooser with OK. One shown without a modal loop only has its return code set and is
// not closed here.
void wxCachedImageBrowserDialog::AcceptSelection()
{
    if (m_loading)
        StopLoading();
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void wxCachedImageBrowserDialog::OnOK(wxCommandEvent& event)
{
    // OK (or Return, which presses it) with no picture chosen would close the chooser having done nothing.
    if (GetSelectedFilenames().empty())
    {
        wxMessageBox(_("Please choose a picture: click its thumbnail, or use Browse... to find it."), GetTitle(),
                     wxOK | wxICON_INFORMATION, this);
        // Returning without Skip keeps the event from wxDialog's own OK handling, so the chooser
        // stays open.
        return;
    }
    if (m_loading)
        StopLoading();
    // Skip hands the event on to wxDialog, which does the actual closing; cancelling and closing
    // the window work in the same way.
    event.Skip();
}

void wxCachedImageBrowserDialog::OnCancel(wxCommandEvent& event)
{
    if (m_loading)
        StopLoading();
    event.Skip();
}

void wxCachedImageBrowserDialog::OnCloseWindow(wxCloseEvent& event)
{
    if (m_loading)
        StopLoading();
    event.Skip();
}

// Only moves the tree. The selection event that follows brings the pane to the folder through
// OnFolderSelected.
void wxCachedImageBrowserDialog::OnGoTo(wxCommandEvent& WXUNUSED(event))
{
    if (m_currentFolder != m_goToFolder && m_dirCtrl)
        m_dirCtrl->SetPath(m_goToFolder);
}

void wxCachedImageBrowserDialog::OnBrowse(wxCommandEvent& WXUNUSED(event))
{
    const wxString current = GetSelectedFilename();
    // Both cases of each extension: the file chooser matches patterns exactly.
    wxFileDialog dialog(this, _("Browse for Image"), qmChooserStartFolder(wxPathOnly(current)),
                        wxFileNameFromPath(current),
                        _("Image Files") +
                            wxT("|*.png;*.PNG;*.gif;*.GIF;*.jpeg;*.JPEG;*.jpg;*.JPG;*.tif;*.TIF;*.tiff;*.TIFF;"
                                "*.bmp;*.BMP;*.xpm;*.XPM|") +
                            _("All Files") + wxT("|*"),
                        wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
    {
        // The pane allows several selections, so earlier ones are dropped first; otherwise they
        // could be accepted together with the file just found.
        m_thumbnailCtrl->ClearSelections();
        SelectFile(dialog.GetPath());
        // Focus left on Browse made the next Return open the file chooser again instead of taking the
        // picture just found; the writer who chose it means to accept it. Moved once the file chooser has
        // gone, as the toolkit gives focus back to the button that opened it when its window closes.
        CallAfter([this] {
            if (wxWindow* ok = FindWindow(wxID_OK))
                ok->SetFocus();
        });
    }
}

// All refusals are gathered before the one Report, so three refused files give a single box and
// not three.
void ReportUnreadablePictures(const wxArrayString& paths, const wxString& caption, wxWindow* parent)
{
    // Each file read again to tell the writer why: too large, or not a picture that can be read.
    qmPictureRefusals refusals;
    for (const wxString& path : paths)
        refusals.Add(path);
    refusals.Report(caption, parent);
}
