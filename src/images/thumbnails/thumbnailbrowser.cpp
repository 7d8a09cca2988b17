/*
 * Runs a dialog that pairs a folder tree with a thumbnail pane and hands back the chosen files. A
 * tree selection reaches OnFolderSelected, which passes a real folder to ShowFolder; that refills
 * the pane and decodes each picture before going on to the next. The selection depth is shared
 * with the path selecting helper and limits nested folder changes. A path given before the
 * controls exist is kept and applied by Create.
 */
#include "images/thumbnails/thumbnailbrowser.h"
#include "foundation/kindcast.h"

#include "foundation/ui/displayscale.h"
#include "images/thumbnails/cachedimagebrowser.h"
#include "images/thumbnails/imagethumbnails.h"
#include "images/thumbnails/thumbnailctrl.h"

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(wxThumbnailBrowserDialog, wxDialog);

// The tree inside a wxGenericDirCtrl has an identifier of its own, wxID_TREECTRL, so folder
// changes are taken under that one as well as under the control's.
wxBEGIN_EVENT_TABLE(wxThumbnailBrowserDialog, wxDialog)
    EVT_TREE_SEL_CHANGED(wxID_TREECTRL, wxThumbnailBrowserDialog::OnFolderSelected)
    EVT_TREE_SEL_CHANGED(ID_CACHEDIMAGEBROWSER_DIRCTRL, wxThumbnailBrowserDialog::OnFolderSelected)
    EVT_THUMBNAIL_LEFT_CLICK(ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxThumbnailBrowserDialog::OnThumbnailClick)
    EVT_THUMBNAIL_LEFT_DCLICK(ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxThumbnailBrowserDialog::OnThumbnailDoubleClick)
wxEND_EVENT_TABLE()

void wxThumbnailBrowserDialog::Init()
{
    m_dirCtrl = nullptr;
    m_thumbnailCtrl = nullptr;
    m_selectionDepth = -1;
}

bool wxThumbnailBrowserDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                      const wxSize& size, long style)
{
    // Null pointers mark the controls as not built yet: SelectFile then stores its path, and
    // OnFolderSelected ignores events.
    m_dirCtrl = nullptr;
    m_thumbnailCtrl = nullptr;
    // Keeps command events of the dialog's controls from travelling on to the parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
    {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    if (!m_pendingSelection.empty())
        SelectFile(m_pendingSelection);
    // A splitter normally settles its sash in idle time; this does it before the dialog is first
    // shown.
    if (wxSplitterWindow* splitter = qmDynamicCast<wxSplitterWindow>(FindWindow(ID_CACHEDIMAGEBROWSER_SPLITTER)))
        splitter->UpdateSize();
    return true;
}

void wxThumbnailBrowserDialog::CreateControls()
{
    const int b = wxScaleForDPI(5, this);
    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    wxBoxSizer* innerSizer = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(innerSizer, 1, wxGROW | wxALL, 5);

    // Both panes are created as children of the splitter, which SplitVertically requires.
    wxSplitterWindow* splitter = new wxSplitterWindow(
        this, ID_CACHEDIMAGEBROWSER_SPLITTER, wxDefaultPosition, wxScaleSizeForDPI(wxSize(500, 400), this),
        wxSP_3DSASH | wxSP_3DBORDER | wxSP_LIVE_UPDATE | wxNO_BORDER | wxCLIP_CHILDREN);
    m_dirCtrl = new wxGenericDirCtrl(splitter, ID_CACHEDIMAGEBROWSER_DIRCTRL, wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxDIRCTRL_DIR_ONLY, _("All files (*)|*"), 0);
    m_thumbnailCtrl = new wxThumbnailCtrl(splitter, ID_CACHEDIMAGEBROWSER_THUMBNAILS, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER | wxTHUMB_MULTIPLE_SELECT |
                                              wxTHUMB_TEXT_LABEL | 0x40 | wxTHUMB_EXTENSION_LABEL);
    splitter->SplitVertically(m_dirCtrl, m_thumbnailCtrl, wxScaleForDPI(180, this));
    innerSizer->Add(splitter, 1, wxGROW | wxALL, b);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(buttonRow, 0, wxGROW, b);
    // An empty stretching cell takes up the spare width and pushes the buttons to the right.
    buttonRow->Add(b, b, 1, wxALIGN_CENTER_VERTICAL | wxALL, b);
    wxButton* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttonRow->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
    // The dialog has no help of its own: the button keeps the Cancel identifier, so pressing it closes
    // the dialog as Cancel does.
    buttonRow->Add(new wxButton(this, wxID_CANCEL, _("&Help")), 0, wxALIGN_CENTER_VERTICAL | wxALL, b);
}

void wxThumbnailBrowserDialog::SelectFile(const wxString& path)
{
    if (!m_dirCtrl || !m_thumbnailCtrl)
    {
        m_pendingSelection = path;
        return;
    }
    wxSelectThumbnailPath(m_dirCtrl, m_thumbnailCtrl, m_selectionDepth, path);
}

wxString wxThumbnailBrowserDialog::GetSelectedFilename() const
{
    return wxSelectedThumbnailFilename(m_thumbnailCtrl);
}

wxArrayString wxThumbnailBrowserDialog::GetSelectedFilenames() const
{
    return wxSelectedThumbnailFilenames(m_thumbnailCtrl);
}

void wxThumbnailBrowserDialog::OnFolderSelected(wxTreeEvent& event)
{
    if (!m_dirCtrl || !m_thumbnailCtrl)
        return;
    // Counts nested calls. Starting from 0, the outer call runs at 1 and a folder event raised
    // inside it reaches 2 and is dropped. Every way out lowers the count again, otherwise later
    // folder changes would be refused.
    m_selectionDepth++;
    if (m_selectionDepth > 1)
    {
        m_selectionDepth--;
        return;
    }
    if (event.GetItem().IsOk() && m_dirCtrl->GetTreeCtrl())
    {
        // Tree items may carry no data, and only an item that stands for a folder refills the
        // pane.
        wxDirItemData* data = dynamic_cast<wxDirItemData*>(m_dirCtrl->GetTreeCtrl()->GetItemData(event.GetItem()));
        if (data && data->m_isDir)
            ShowFolder(data->m_path);
    }
    m_selectionDepth--;
}

// Decoding happens inside Append, so the call returns only when the whole folder is done, hence
// the busy cursor. A folder that cannot be opened yields no names and leaves the pane empty.
void wxThumbnailBrowserDialog::ShowFolder(const wxString& folder)
{
    wxBusyCursor busy;
    m_thumbnailCtrl->Clear();
    m_thumbnailCtrl->Freeze();
    wxArrayString names;
    wxListFolderFiles(folder, names);
    for (const wxString& name : names)
    {
        const wxString path = wxThumbnailPathInFolder(folder, name);
        if (wxFileExists(path) && GetBrowsableImageType(path) != -1)
            m_thumbnailCtrl->Append(new wxImageThumbnailItem(path), true);
    }
    m_thumbnailCtrl->Thaw();
}

// Goes by the last extension alone and does not open the file: Photo.JPEG counts as JPEG, while
// picture.png.bak gives -1.
int wxThumbnailBrowserDialog::GetBrowsableImageType(const wxString& path)
{
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == wxT("jpg") || ext == wxT("jpeg"))
        return wxBITMAP_TYPE_JPEG;
    if (ext == wxT("gif"))
        return wxBITMAP_TYPE_GIF;
    if (ext == wxT("bmp"))
        return wxBITMAP_TYPE_BMP;
    if (ext == wxT("png"))
        return wxBITMAP_TYPE_PNG;
    if (ext == wxT("pcx"))
        return wxBITMAP_TYPE_PCX;
    if (ext == wxT("tif") || ext == wxT("tiff"))
        return wxBITMAP_TYPE_TIFF;
    return -1;
}

void wxThumbnailBrowserDialog::OnThumbnailClick(wxThumbnailEvent& event)
{
    if (event.GetFlags() & wxTHUMB_ALT_DOWN)
        m_thumbnailCtrl->Tag(event.GetIndex(), !m_thumbnailCtrl->IsTagged(event.GetIndex()));
}

void wxThumbnailBrowserDialog::OnThumbnailDoubleClick(wxThumbnailEvent& WXUNUSED(event))
{
    // EndModal is valid only for a dialog run modally; otherwise just the return code is set and
    // the dialog stays open.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
