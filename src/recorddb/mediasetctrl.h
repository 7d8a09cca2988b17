// The editor of a picture field of a record: a set of pictures (an object set whose objects hold an "image"
// picture and a "name"), shown one at a time fitted into the upper window, with a label and, in the buttons
// style, a row of navigation and edit buttons below. Pictures are chosen in the thumbnail picture chooser and
// stored as JPEG blocks; the clipboard carries bitmaps.
//
// The control edits its own copy of the value. Every edit (add, replace, delete, paste) sets the modified flag
// and calls the control's validator's TransferFromWindow at once, which is how the edit reaches the record;
// a control without a validator only keeps the flag set. The control sends no events of its own.
#pragma once

#include "images/imagecache.h"
#include "recorddb/art.h"
#include "values/objectsetctrl.h"

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxImage;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class wxMediaSetDisplayWindow;
class wxMediaSetControlWindow;

// Window styles read by the control; all other bits pass to the window unchanged.
#define wxMEDIASET_BUTTONS 0x0400
// One picture: no add or delete on the menu, and the label shows only the picture's name.
#define wxMEDIASET_SINGLE 0x0800

// Context menu commands of the display window (besides wxID_COPY and wxID_PASTE).
enum
{
    ID_MEDIASET_ADD_IMAGE = 7001,
    ID_MEDIASET_DELETE_IMAGE = 7002,
    ID_MEDIASET_VIEW_IMAGES = 7020,
    ID_MEDIASET_OPEN_IMAGE = 7021
};

class wxMediaSetCtrl : public wxObjectSetCtrl
{
public:
    wxMediaSetCtrl() { InitMediaSet(); }
    wxMediaSetCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0)
    {
        InitMediaSet();
        Create(parent, id, pos, size, style);
    }
    ~wxMediaSetCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // A null value empties the control; a set with pictures shows the first. Clears the modified flag.
    void SetValue(const wxVariant& value) override;
    // -1 shows nothing. Updates the label and repaints.
    void SetSelection(int index) override;
    bool HasCurrentObject() const override;
    bool CanAddObject() override;
    void OnAddObject() override;
    void OnDeleteObject() override;
    void OnPreviousObject() override;
    void OnNextObject() override;
    void OnFirstObject() override;
    void OnLastObject() override;
    // The base's object menu; the display window has its own context menu instead.
    void OnShowMenu() override {}
    void OnCopyObject() override;
    void OnPasteObject() override;
    bool CanPreviousObject() const override;
    bool CanNextObject() const override;
    bool CanFirstObject() const override;
    bool CanLastObject() const override;
    bool CanPasteObject() const override { return const_cast<wxMediaSetCtrl*>(this)->CanPaste(); }

    bool CanCopy();
    // Opens the clipboard to ask; false while someone else holds it open.
    bool CanPaste();
    void ReplaceImage();
    bool CanReplaceImage() const { return HasCurrentObject(); }
    // Shows a copy of the value in the picture browser, modally; nothing for a null value.
    void ViewImages();
    // The current picture's image, decoded on first use; null without a current picture or "image"
    // property. An image that failed to decode is returned but is not valid.
    wxImage* GetCurrentImage();
    // The image held by a picture, not decoded; null when there is none.
    wxImage* GetPictureImage(int index) const;

    wxMediaSetDisplayWindow* GetDisplayWindow() const { return m_displayWindow; }
    wxMediaSetControlWindow* GetControlWindow() const { return m_controlWindow; }
    wxImageCache& GetImageCache() { return m_imageCache; }
    wbArt& GetArt() { return m_art; }
    void SetArt(const wbArt& art) { m_art = art; }
    // The label text for a selection, by the rules of the label.
    wxString MakeLabel(int index) const;

    // The last file chosen in any media-set control; the chooser opens there.
    static wxString sm_lastImageFile;

protected:
    void InitMediaSet();
    // Runs the picture chooser and gives the file chosen; false when cancelled or nothing was chosen.
    virtual bool ChooseImageFile(wxString& filename);
    // The last check of choosing: false, after telling the user, when the file's extension names no picture
    // type; otherwise the file becomes the last one chosen.
    bool AcceptImageFile(const wxString& filename);
    // Stores the file into a picture as a JPEG "image" and its bare file name as "name".
    void StorePictureFile(int index, const wxString& filename);
    // Sets the modified flag and lets the validator write the value into the record.
    void NoteEdited();
    // Opens the picture browser over the copy of the value, modally.
    virtual void RunPictureBrowser(wxWindow* parent, const wxVariant& value);

    void OnSize(wxSizeEvent& event);

    wxMediaSetDisplayWindow* m_displayWindow;
    wxMediaSetControlWindow* m_controlWindow;
    wxImageCache m_imageCache;
    wbArt m_art;

private:
    wxDECLARE_DYNAMIC_CLASS(wxMediaSetCtrl);
    wxDECLARE_EVENT_TABLE();
};

// The upper part: the current picture fitted into the window with a sunken edge, or a hint to click, and
// the picture commands on a context menu.
class wxMediaSetDisplayWindow : public wxScrolledWindow
{
public:
    wxMediaSetDisplayWindow() = default;
    wxMediaSetDisplayWindow(wxMediaSetCtrl* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxHSCROLL | wxVSCROLL)
    {
        Create(owner, parent, id, pos, size, style);
    }
    ~wxMediaSetDisplayWindow() override;

    bool Create(wxMediaSetCtrl* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxHSCROLL | wxVSCROLL);

    // The frame around the fitted picture in client coordinates (the picture is drawn 2 pixels inside);
    // false, with the whole client area, when there is no valid current image.
    bool GetPictureRect(wxRect& rect);
    // The fitting rule: shrink (never enlarge) so the picture and its 4-pixel frame fit, centred.
    static wxRect FitPictureRect(const wxSize& clientSize, const wxSize& imageSize);
    // Forgets the scaled bitmap, so the next paint makes it again.
    void ClearCachedBitmap() { m_cachedBitmap = wxBitmap(); }
    const wxBitmap& GetCachedBitmap() const { return m_cachedBitmap; }
    wxMenu* GetContextMenu() const { return m_contextMenu; }

protected:
    void BuildContextMenu();
    // Draws the current picture (making the scaled bitmap when its size changed); false without one.
    bool DrawPicture(wxDC& dc);
    void DrawHint(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& WXUNUSED(event)) {}
    // The window has no keys of its own: they go on to the menus.
    void OnChar(wxKeyEvent& event) { event.Skip(); }
    void OnSize(wxSizeEvent& event) { event.Skip(); }
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    wxMediaSetCtrl* m_owner = nullptr;
    wxBitmap m_cachedBitmap;
    wxMenu* m_contextMenu = nullptr;

private:
    wxDECLARE_CLASS(wxMediaSetDisplayWindow);
    wxDECLARE_EVENT_TABLE();
};

// The lower part: the label and, in the buttons style, the row of buttons.
class wxMediaSetControlWindow : public wxPanel
{
public:
    wxMediaSetControlWindow() = default;
    wxMediaSetControlWindow(wxMediaSetCtrl* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxTAB_TRAVERSAL)
    {
        Create(owner, parent, id, pos, size, style);
    }

    bool Create(wxMediaSetCtrl* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL);

    wxStaticText* GetLabelCtrl() const { return m_label; }
    void SetLabelText(const wxString& text);
    wxButton* GetOpenButton() const { return m_openButton; }
    wxButton* GetFirstButton() const { return m_firstButton; }
    wxButton* GetPreviousButton() const { return m_previousButton; }
    wxButton* GetNextButton() const { return m_nextButton; }
    wxButton* GetLastButton() const { return m_lastButton; }
    wxButton* GetAddButton() const { return m_addButton; }
    wxButton* GetDeleteButton() const { return m_deleteButton; }

protected:
    void CreateButtons(wxSizer* sizer);
    wxButton* AddButton(wxSizer* sizer, const wxString& label, const wxString& tip);

    void OnButton(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    wxMediaSetCtrl* m_owner = nullptr;
    wxButton* m_firstButton = nullptr;
    wxButton* m_previousButton = nullptr;
    wxButton* m_nextButton = nullptr;
    wxButton* m_lastButton = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_openButton = nullptr;
    wxStaticText* m_label = nullptr;

private:
    wxDECLARE_CLASS(wxMediaSetControlWindow);
    wxDECLARE_EVENT_TABLE();
};
