// Choosing pictures to import as image scraps: a notebook whose "Files" page walks the folders with a
// picture preview, beside the list of pictures chosen so far; or, in single-picture mode, just the one
// picture selected. A project image browser page, when the caller adds one, offers the pictures of the
// other open scrapbooks instead.
//
// Contract:
// - OK hands over the list in its order (GetFilenames); an empty list is a valid answer.
// - A path is listed once; paths compare case-sensitively, as the file system does.
// - The preview never enlarges a picture and always shows it whole.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/splitter.h>
#include <wx/treebase.h>
#include <wx/window.h>

#include <unordered_set>

class pmDocument;
class pmProject;
class wxFileBrowserWindow;
class wxListBox;
class wxNotebook;
class wxTreeCtrl;
class wxTreeEvent;
class qmImagePreviewWindow;

// Shows one picture, scaled down to fit whole, centred in a sunken frame.
class qmImagePreviewWindow : public wxWindow
{
public:
    qmImagePreviewWindow() = default;
    qmImagePreviewWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxNO_BORDER,
                         const wxString& name = wxT("panel"));

    // Whether the picture at path is now shown (false for a file of no picture type or one that does not
    // decode; the previous picture is dropped either way).
    bool LoadImage(const wxString& path);
    void Clear();
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    // The size a picture of pictureSize is shown at in a window of clientSize: scaled by the smaller of
    // the two ratios when it does not fit the area 2 pixels inside the window, never enlarged.
    static wxSize ScaledSize(const wxSize& pictureSize, const wxSize& clientSize);

    void OnPaint(wxPaintEvent& event);

private:
    wxBitmap m_bitmap;

    wxDECLARE_DYNAMIC_CLASS(qmImagePreviewWindow);
    wxDECLARE_EVENT_TABLE();
};

// The tree item data of the project image browser: the document of an item (none for "Projects").
class qmImageSelectorData : public wxTreeItemData
{
public:
    explicit qmImageSelectorData(pmDocument* document = nullptr) : m_document(document) {}
    pmDocument* GetDocument() const { return m_document; }

private:
    pmDocument* m_document;
};

// The open scrapbooks' documents that hold pictures, beside a preview of the selected picture.
class qmProjectImageBrowserWindow : public wxSplitterWindow
{
public:
    qmProjectImageBrowserWindow() = default;
    // With thisProjectOnly the tree shows the project's own documents; otherwise every other open
    // project under a "Projects" root.
    qmProjectImageBrowserWindow(pmProject* project, bool thisProjectOnly, wxWindow* parent, wxWindowID id = wxID_ANY,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxSP_3D | wxCLIP_CHILDREN);

    pmDocument* GetSelectedDocument() const { return m_selectedDocument; }
    wxTreeCtrl* GetTreeCtrl() const { return m_treeCtrl; }
    qmImagePreviewWindow* GetPreviewWindow() const { return m_preview; }
    void FillTree();

private:
    void OnSelectionChanged(wxTreeEvent& event);
    void AddDocument(const wxTreeItemId& parent, pmDocument* document,
                     const std::unordered_set<pmDocument*>& withPictures);

    wxTreeCtrl* m_treeCtrl = nullptr;
    qmImagePreviewWindow* m_preview = nullptr;
    pmDocument* m_selectedDocument = nullptr;
    pmProject* m_project = nullptr;
    bool m_thisProjectOnly = false;

    wxDECLARE_DYNAMIC_CLASS(qmProjectImageBrowserWindow);
    wxDECLARE_EVENT_TABLE();
};

class qmImportImageDialog : public wxDialog
{
public:
    enum
    {
        ID_FILE_BROWSER = 10033,
        ID_NOTEBOOK = 10034,
        ID_LIST = 10035,
        ID_ADD = 10036,
        ID_REMOVE = 10037,
        ID_ADD_ALL = 10038,
        ID_REMOVE_ALL = 10039,
        ID_PROMPT = 10040
    };

    qmImportImageDialog(pmProject* project, bool singlePicture, bool selectFilesPage, const wxString& prompt,
                        wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The chosen pictures after OK (list mode), in list order.
    const wxArrayString& GetFilenames() const { return m_fileNames; }
    // Single-picture mode: the picture selected on the current page; else empty.
    wxString GetSelectedFilename() const;
    void SetFolder(const wxString& path);
    // The picture selected on the "Files" page, and the folder it or the selected folder names; empty
    // when there is none.
    wxString GetSelectedImageFile() const;
    wxString GetSelectedFolder() const;
    // Adds a page picking pictures out of the other open scrapbooks.
    qmProjectImageBrowserWindow* AddProjectImagePage(const wxString& title);

    wxFileBrowserWindow* GetFileBrowser() const { return m_fileBrowser; }
    wxListBox* GetListBox() const { return m_listBox; }
    wxNotebook* GetNotebook() const { return m_notebook; }

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnAddAll(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnRemoveAll(wxCommandEvent& event);
    void OnUpdateAdd(wxUpdateUIEvent& event);
    void OnUpdateAddAll(wxUpdateUIEvent& event);
    void OnUpdateRemove(wxUpdateUIEvent& event);
    void OnUpdateRemoveAll(wxUpdateUIEvent& event);

private:
    void CreateControls(bool selectFilesPage);
    bool IsFilesPageCurrent() const;
    qmProjectImageBrowserWindow* GetCurrentProjectPage() const;
    // Appends the path unless it is empty or listed.
    void AddToList(const wxString& path);

    pmProject* m_project = nullptr;
    bool m_singlePicture = false;
    wxNotebook* m_notebook = nullptr;
    wxFileBrowserWindow* m_fileBrowser = nullptr;
    wxListBox* m_listBox = nullptr;
    wxArrayString m_fileNames;
    wxString m_prompt;

    wxDECLARE_CLASS(qmImportImageDialog);
    wxDECLARE_EVENT_TABLE();
};
