// The picture browser: a frame that shows a list of pictures one at a time, scaled down to fit,
// with buttons for the previous and next picture, a menu of further commands, keyboard stepping,
// full-screen viewing and a modal loop of its own.
//
// A subclass supplies the list (FindPictures), may load pictures its own way (LoadPicture) and
// keeps the window's place (SaveGeometry). Callers run it as StartBrowsing(), then ShowModal(),
// which returns when the user closes the browser (EndBrowsing); the frame is then hidden, not
// destroyed, and belongs to the caller. Only one browser loop runs at a time.
//
// The previous, current and next pictures are kept decoded, and idle time prepares the current
// picture's neighbours, so that stepping through the list is quick.
#pragma once

#include <wx/frame.h>
#include <wx/image.h>

class wxHtmlWindow;
class wxMenu;
class wxPictureBrowser;

// One decoded picture of the browser's cache.
class wxPictureBrowserEntry
{
public:
    wxImage m_image;     // no picture until loaded, scaled to the picture window
    wxString m_name;     // the file name without folder and extension
    wxString m_text1;    // two further texts for subclasses; the browser leaves them empty
    wxString m_text2;
    wxString m_path;
    bool m_loadFailed = false; // a failed picture is not tried again
};

// The child window that paints the current picture, centred on black.
class wxPictureBrowserWindow : public wxWindow
{
public:
    wxPictureBrowserWindow(wxPictureBrowser* browser, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = 0);

    void SetPicture(const wxImage& image);
    void ClearPicture();
    const wxBitmap& GetPicture() const { return m_bitmap; }

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);

private:
    wxPictureBrowser* m_browser;
    wxBitmap m_bitmap;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxPictureBrowserWindow);
};

class wxPictureBrowser : public wxFrame
{
public:
    // Options given to the constructor.
    enum
    {
        wxPICTURE_BROWSER_CAPTION = 1,        // a caption window below the picture
        wxPICTURE_BROWSER_BROWSE_FOLDER = 2,  // the "&Browse for Folder..." command
        wxPICTURE_BROWSER_GO_TO_FILE = 4      // the "&Go To File..." command
    };

    // Command and window ids.
    enum
    {
        ID_PICTURE_BROWSER_PREVIOUS = 4001,
        ID_PICTURE_BROWSER_NEXT = 4002,
        ID_PICTURE_BROWSER_BROWSE = 4005,
        ID_PICTURE_BROWSER_CAPTION = 4006,
        ID_PICTURE_BROWSER_PICTURE = 4007,
        ID_PICTURE_BROWSER_MORE = 4008,
        ID_PICTURE_BROWSER_FIRST = 4009,
        ID_PICTURE_BROWSER_LAST = 4010,
        ID_PICTURE_BROWSER_QUIT_FULL_SCREEN = 4014,
        ID_PICTURE_BROWSER_GO_TO_FILE = 4015,
        ID_PICTURE_BROWSER_FULL_SCREEN = 4040,
        // The go-to-file menu: picture i has the id first + i. The range is the browser's alone,
        // so no picture's item can be taken for another command.
        ID_PICTURE_BROWSER_GO_TO_FIRST_FILE = 4500,
        ID_PICTURE_BROWSER_GO_TO_LAST_FILE = 4900,
        ID_PICTURE_BROWSER_HELP = 5009,
        ID_PICTURE_BROWSER_CLOSE = 5101
    };

    wxPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE, int options = 0);
    ~wxPictureBrowser() override;

    // Runs the browser until EndBrowsing and answers the code given to it; 0 at once when a
    // browser loop is already running. The other top-level windows are disabled meanwhile.
    int ShowModal();
    // Shown where it was made (the place the writer left it), laid out at its size from the start.
    bool Show(bool show = true) override;
    // Ends the running loop after the event being handled.
    static void EndBrowsing(int result);
    static bool IsBrowsing() { return ms_running; }

    void SetFolder(const wxString& folder) { m_folder = folder; }
    const wxString& GetFolder() const { return m_folder; }
    int GetOptions() const { return m_options; }
    int GetCurrentIndex() const { return m_currentIndex; }
    const wxArrayString& GetFiles() const { return m_files; }

    // Empties the cache (and the display), reloads the list, shows the first picture and the frame.
    virtual bool StartBrowsing();
    virtual bool ReloadPictures();
    // Lists the folder's files that match the patterns (all files without patterns), in pattern
    // order, keeping only the first file of each name without extension. False, with the list
    // unchanged, when the folder cannot be read.
    virtual bool ScanFolder(const wxString& folder, const wxArrayString& patterns);
    virtual bool ShowFirstPicture();
    // Shows the picture at index, coming from previousIndex: the cache shifts by one step and is
    // emptied on any other jump. False when the index is the previous one, out of range, or its
    // picture cannot be loaded (the window then keeps what it showed).
    virtual bool ShowPicture(int index, int previousIndex);
    virtual void ClearDisplay();
    virtual bool FindPictures(wxArrayString& files) = 0;
    virtual bool CanShowFile(const wxString& path);
    // Decodes the file at index into the entry, scaled to fit the picture window.
    virtual bool LoadPicture(int index, wxPictureBrowserEntry& entry);
    virtual int GetPictureCount();
    virtual bool ShowToolTips();
    // Told the frame's position and size when the loop ends; nothing here.
    virtual void SaveGeometry(const wxRect& rect);
    virtual void CreateControls();
    // Shrinks the image to fit the picture window, keeping its proportions; never enlarges.
    virtual void ScaleToFit(wxImage& image);
    virtual void ClearCache(bool clearDisplay);
    virtual void DisplayEntry(wxPictureBrowserEntry& entry);
    // Hides the buttons and caption and fills the screen, or the reverse; false when the frame
    // already is in the requested state.
    virtual bool SetFullScreen(bool show, int style = wxFULLSCREEN_ALL);
    virtual wxString GetCurrentFile();

    // Makes the go-to-file menu afresh: one item per picture, labelled with its name; none for an
    // empty list. The browser keeps it.
    wxMenu* RebuildGoToFileMenu();

    // The size a picture of the given size is shown at in the picture window.
    wxSize GetFittedSize(const wxSize& pictureSize) const;

    wxPictureBrowserWindow* GetPictureWindow() const { return m_pictureWindow; }
    wxHtmlWindow* GetCaptionWindow() const { return m_captionWindow; }
    wxMenu* GetMoreMenu() const { return m_menu; }
    wxMenu* GetFullScreenMenu() const { return m_fullScreenMenu; }
    wxMenu* GetGoToFileMenu() const { return m_goToFileMenu; }
    // The cache slots: -1 previous, 0 current, +1 next; none when empty.
    wxPictureBrowserEntry* GetCacheEntry(int slot) const;

    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnFirst(wxCommandEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnGoToFileIndex(wxCommandEvent& event);
    void OnUpdatePrevious(wxUpdateUIEvent& event);
    void OnUpdateNext(wxUpdateUIEvent& event);
    void OnMore(wxCommandEvent& event);
    void OnGoToFile(wxCommandEvent& event);
    void OnBrowseFolder(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void OnQuitFullScreen(wxCommandEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);

    // Leaves full screen, or ends browsing when not full screen (Escape).
    void QuitFullScreenOrBrowsing();

protected:
    // Moves to the index (stored first), showing it from the previous current index.
    void GoTo(int index);
    // Loads the index into the slot's entry (made when missing) unless it already holds a picture
    // or failed before; true when it holds one afterwards.
    bool PrepareEntry(wxPictureBrowserEntry*& entry, int index);
    // A JPEG larger than the window decoded at reduced scale, at the size a full decode would be
    // shown at; false when that path does not apply or fails.
    bool LoadReducedJpeg(const wxString& path, wxImage& image);
    void BuildMenus();
    void AppendNavigationItems(wxMenu* menu, bool withSteps);

    wxHtmlWindow* m_captionWindow = nullptr;
    wxPictureBrowserWindow* m_pictureWindow = nullptr;
    wxArrayString m_files;
    int m_currentIndex = 0;
    wxPictureBrowserEntry* m_previousEntry = nullptr;
    wxPictureBrowserEntry* m_currentEntry = nullptr;
    wxPictureBrowserEntry* m_nextEntry = nullptr;
    wxString m_folder;
    wxMenu* m_menu = nullptr;
    wxMenu* m_fullScreenMenu = nullptr;
    int m_options = 0;
    wxMenu* m_goToFileMenu = nullptr;
    // The picture window's size when the frame was last resized: what the cache is scaled for.
    wxSize m_pictureAreaSize;

    static bool ms_running;
    static int ms_result;

private:
    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(wxPictureBrowser);
};
