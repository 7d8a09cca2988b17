// The picture chooser: a folder tree beside a pane of thumbnails that fill in one per timer tick from the
// image cache, the Exif thumbnail or the picture itself, a line with the chosen file's path, and buttons
// to go to a preset folder, to browse with the file dialog, to accept and to cancel.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "images/thumbnails/thumbnailloader.h"

class wxImageCache;
class wxThumbnailCtrl;
class wxThumbnailEvent;
class wxThumbnailItem;
class wxImageThumbnailItem;
class WXDLLIMPEXP_FWD_CORE wxGenericDirCtrl;
class WXDLLIMPEXP_FWD_CORE wxSplitterWindow;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxTreeEvent;

enum
{
    ID_CACHEDIMAGEBROWSER_SPLITTER = 21501,
    ID_CACHEDIMAGEBROWSER_DIRCTRL = 21502,
    ID_CACHEDIMAGEBROWSER_THUMBNAILS = 21503,
    ID_CACHEDIMAGEBROWSER_GOTO = 21504,
    ID_CACHEDIMAGEBROWSER_BROWSE = 21505
};

class wxCachedImageBrowserDialog : public wxDialog
{
    wxDECLARE_CLASS(wxCachedImageBrowserDialog);

public:
    wxCachedImageBrowserDialog();
    wxCachedImageBrowserDialog(wxImageCache* cache, wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxString& caption = _("Choose Image"), const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize,
                               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~wxCachedImageBrowserDialog() override;

    bool Create(wxImageCache* cache, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxString& caption = _("Choose Image"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void Init();
    void CreateControls();
    // Shown where it was made (the place the writer left it), laid out at its size from the start.
    bool Show(bool show = true) override;

    // A folder or a file; before Create the path is kept and selected by Create.
    void SelectFile(const wxString& path);
    wxString GetSelectedFilename() const;
    wxArrayString GetSelectedFilenames() const;
    wxString GetFolder() const;
    void SetSashPosition(int pos);
    int GetSashPosition() const;
    // The Go-to button's label and folder; to be called before Create.
    void SetNamedFolder(const wxString& label, const wxString& folder)
    {
        m_goToLabel = label;
        m_goToFolder = folder;
    }

    void ShowFolder(const wxString& folder);
    wxImageThumbnailItem* AddThumbnail(const wxString& name);
    void LoadThumbnail(int index, wxImageThumbnailItem* item, bool refresh);
    void StopLoading();
    bool IsLoading() const { return m_loading; }
    // The position of the walk through the items that follows the selected picture and the rows in view.
    int GetLoadIndex() const { return m_loader.GetWalkIndex(); }
    wxTimer& GetLoadTimer() { return m_loadTimer; }
    const wxString& GetCurrentFolder() const { return m_currentFolder; }
    // Large pictures of formats that cannot be decoded at a reduced size are decoded on a worker thread,
    // so that one of them does not hold up the user interface for the length of a full decode. The timer
    // waits for such a decode to end before it moves on.
    bool IsDecodingInBackground() const { return m_loader.IsDecodingInBackground(); }
    void WaitForBackgroundDecode() { m_loader.WaitForBackgroundDecode(); }
    // Files at least this large go to the worker thread (when not JPEG and not cached).
    static constexpr long long sm_backgroundDecodeBytes = wxThumbnailLoader::sm_backgroundDecodeBytes;

    wxThumbnailCtrl* GetThumbnailCtrl() const { return m_thumbnailCtrl; }
    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }
    wxStaticText* GetFileLabel() const { return m_fileLabel; }
    wxSplitterWindow* GetSplitter() const { return m_splitter; }

    void OnFolderSelected(wxTreeEvent& event);
    void OnThumbnailClick(wxThumbnailEvent& event);
    void OnThumbnailDoubleClick(wxThumbnailEvent& event);
    // Enter on the thumbnails accepts the selected picture, as a double click does.
    void OnThumbnailReturn(wxThumbnailEvent& event);
    // However the selection changed (clicks or keys), the file line shows it and its picture loads.
    void OnThumbnailSelectionChanged(wxThumbnailEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnGoTo(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);

    wxString m_goToLabel;
    wxString m_goToFolder;

protected:
    wxGenericDirCtrl* m_dirCtrl;
    wxThumbnailCtrl* m_thumbnailCtrl;
    wxStaticText* m_fileLabel;
    wxSplitterWindow* m_splitter;
    int m_sashPosition;
    int m_selectionDepth;
    wxString m_pendingSelection;
    wxImageCache* m_imageCache;
    bool m_loading;
    wxTimer m_loadTimer;
    wxArrayString m_imageFiles;
    wxString m_currentFolder;
    // The chooser lists every picture type, sorted, and reports pictures of other formats than JPEG that
    // do not decode.
    wxThumbnailLoader m_loader;

    // Loads a thumbnail at once, or starts its decode on the worker when it is a large picture.
    void LoadNow(int index);
    void AcceptSelection();

    wxDECLARE_EVENT_TABLE();
};

// Tells the writer which pictures chosen in a picker could not be taken, so that a picker that made
// nothing of them does not close in silence: each is read again and named as too large (with its size and
// the largest taken) or as not a picture that can be read (qmPictureRefusals). The caption is the
// command's. Nothing for an empty list.
void ReportUnreadablePictures(const wxArrayString& paths, const wxString& caption, wxWindow* parent);
