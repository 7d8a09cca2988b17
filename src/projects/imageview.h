// The image note's view: a container with the document header, a tool bar (import, export, copy,
// paste, properties and a zoom box), the picture viewer and a one-field status bar with the file name
// and the picture's size. Files dropped on the viewer are imported into the note.
//
// Contract:
// - The picture is in memory only while the view is active: Activate loads it, Deactivate saves it
//   when modified and releases it (an icon stays).
// - No command deletes a payload before its replacement is in place: replaced payloads go to the
//   project's deletion schedule, new ones are registered as added.
// - Names made from titles stay plain names inside the project's data folder.
#pragma once

#include "projects/containers.h"
#include "projects/noteview.h"

#include <wx/dnd.h>
#include <wx/scrolwin.h>

class wxComboBox;
class wxStatusBar;
class wxToolBar;
class pmImageNoteDocument;
class pmImageViewerWindow;

// Window and command ids of the image view.
enum
{
    pmID_IMAGE_TOOLBAR = 611,
    pmID_IMAGE_IMPORT = 750,
    pmID_IMAGE_EXPORT = 631,
    pmID_IMAGE_ZOOM = 633,
    pmID_IMAGE_UNUSED = 634,
    pmID_IMAGE_EDIT = 635,
    pmID_IMAGE_CUT = 5031,
    pmID_IMAGE_COPY = 5032,
    pmID_IMAGE_PASTE = 5033,
    pmID_IMAGE_PROPERTIES = 625
};

// Adds the zoom box ("Fit window", then 10% to 300%, the first chosen) to an image toolbar: at least 80
// pixels wide, and wider where the toolkit's box needs more room to show its longest entry whole.
wxComboBox* pmAddImageZoomBox(wxToolBar* toolBar);

class pmImageNoteView : public pmNoteView
{
public:
    pmImageNoteView() : pmNoteView("Image") {}

    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    bool TransferToDocument(pmDocument*) override { return true; }
    // Status bar "%s %dx%d" (file name, picture size) and the zoom box's text.
    bool TransferFromDocument(pmDocument* document) override;
    bool CreateWindows(wxWindow* parent) override;
    // A title that follows the file name may not change the picture type (that is the properties
    // dialog's job); otherwise as pmView::Rename, and a stale preview is removed.
    bool Rename(const wxString& title) override;
    bool CanImport() override { return true; }
    // Asks for a picture file and imports it (ImportFile).
    bool Import(bool flag) override;
    bool ShowProperties() override;
    bool HasProperties() override { return true; }

    // Fills the tool bar; the scrapbook's view adds its own tools by overriding it.
    virtual void CreateToolBar(wxToolBar* toolBar);
    void AddToolBarTools(wxToolBar* toolBar) { CreateToolBar(toolBar); }
    // Makes the picture at path the note's picture: copied into the data folder or linked in place,
    // as the user chooses.
    virtual bool ImportFile(wxWindow* parent, const wxString& path);
    // Asks where to export the picture to and exports it (ExportTo).
    virtual bool Export(wxWindow* parent);
    // Opens the payload with the desktop's program for its type.
    virtual bool EditImage(wxWindow* parent);
    virtual bool Copy();
    virtual bool Paste();

    // Writes the picture to path in the type of its extension: the payload's own bytes when the type is
    // the same, otherwise converted.
    bool ExportTo(wxWindow* parent, const wxString& path);
    // Reads the zoom box into the document's zoom level.
    void OnZoom(wxCommandEvent& event);

    pmImageNoteDocument* GetImageDocument() const;
    pmImageViewerWindow* GetViewer() const { return m_viewer; }
    wxComboBox* GetZoomBox() const;
    wxStatusBar* GetStatusBar() const;

protected:
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override { m_viewer = nullptr; }

private:
    void OnCut(wxCommandEvent&) {}
    void OnCopy(wxCommandEvent&) { Copy(); }
    void OnPaste(wxCommandEvent&) { Paste(); }
    void OnExport(wxCommandEvent&);
    void OnEditImage(wxCommandEvent&);
    void OnUnused(wxCommandEvent&) {}
    void OnUpdateCut(wxUpdateUIEvent& event) { event.Enable(false); }
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    // The viewer's scroll bars and drawing after the picture or the zoom changed.
    void RefreshViewer();

    pmImageViewerWindow* m_viewer = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmImageNoteView);
    wxDECLARE_EVENT_TABLE();
};

// The image view's container: header, tool bar, viewer and a status bar at the bottom.
class pmImageViewContainerWindow : public pmViewContainerWindow
{
public:
    pmImageViewContainerWindow() = default;
    pmImageViewContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~pmImageViewContainerWindow() override;

    wxStatusBar* GetStatusBar() const { return m_statusBar; }

private:
    void OnSize(wxSizeEvent& event);

    wxStatusBar* m_statusBar = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmImageViewContainerWindow);
    wxDECLARE_EVENT_TABLE();
};

// Draws the note's picture on grey inside a one-pixel black frame, fitted or zoomed with scroll bars.
class pmImageViewerWindow : public wxScrolledWindow
{
public:
    pmImageViewerWindow() = default;
    pmImageViewerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Where the framed picture goes in the client area; false without a picture.
    bool GetImageRect(wxRect& rect) const;
    bool GetImageRect(const wxSize& client, wxRect& rect) const;
    void UpdateScrollbars();
    void ClearCache() { m_cache = wxNullBitmap; }

    pmImageNoteView* GetView() const { return m_view; }
    void SetView(pmImageNoteView* view) { m_view = view; }

private:
    void OnChar(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnSize(wxSizeEvent& event) { event.Skip(); }
    void OnLeftDown(wxMouseEvent& event);

    pmImageNoteView* m_view = nullptr;
    wxBitmap m_cache;

    wxDECLARE_DYNAMIC_CLASS(pmImageViewerWindow);
    wxDECLARE_EVENT_TABLE();
};

// Imports the first file dropped on the viewer.
class pmImageNoteTarget : public wxFileDropTarget
{
public:
    explicit pmImageNoteTarget(pmImageNoteView* view) : m_view(view) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    pmImageNoteView* m_view;
};
