// The plain picture chooser: a folder tree and a thumbnail pane in a splitter with OK and Cancel. A chosen
// folder's pictures are all decoded while it is listed; there is no cache and no timer.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxThumbnailCtrl;
class wxThumbnailEvent;
class WXDLLIMPEXP_FWD_CORE wxGenericDirCtrl;
class WXDLLIMPEXP_FWD_CORE wxTreeEvent;

class wxThumbnailBrowserDialog : public wxDialog
{
    wxDECLARE_CLASS(wxThumbnailBrowserDialog);

public:
    wxThumbnailBrowserDialog() { Init(); }
    wxThumbnailBrowserDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Choose Image"),
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        Init();
        Create(parent, id, caption, pos, size, style);
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Choose Image"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void Init();
    void CreateControls();

    void SelectFile(const wxString& path);
    wxString GetSelectedFilename() const;
    wxArrayString GetSelectedFilenames() const;
    void ShowFolder(const wxString& folder);

    // The bitmap type browsable by extension (upper or lower case); -1 for anything else.
    static int GetBrowsableImageType(const wxString& path);

    wxThumbnailCtrl* GetThumbnailCtrl() const { return m_thumbnailCtrl; }
    wxGenericDirCtrl* GetDirCtrl() const { return m_dirCtrl; }

    void OnFolderSelected(wxTreeEvent& event);
    void OnThumbnailClick(wxThumbnailEvent& event);
    void OnThumbnailDoubleClick(wxThumbnailEvent& event);

protected:
    wxGenericDirCtrl* m_dirCtrl;
    wxThumbnailCtrl* m_thumbnailCtrl;
    int m_selectionDepth;
    wxString m_pendingSelection;

    wxDECLARE_EVENT_TABLE();
};
