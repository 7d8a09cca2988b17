/*
 * Shows the pictures of a file list one at a time in a frame, with buttons, menus, keys and a
 * full-screen mode. m_files holds the paths and m_currentIndex the position; three cache entries
 * hold the previous, current and next picture, already scaled to the window. GoTo moves the
 * position and ShowPicture shifts the cache to match, while OnIdle loads what is absent and OnSize
 * empties the cache when the picture area changes. The entries carry no index, so the cache must
 * be emptied whenever the list is replaced. ShowModal runs its own event loop until EndBrowsing
 * clears a flag.
 */
#include "dialogs/picturebrowser.h"

#include "foundation/files/streamcopy.h"
#include "foundation/files/fileops.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"
#include "foundation/text/fontcolour.h"
#include "foundation/ui/displayscale.h"
#include "images/imageblock.h"
#include "images/jpegexif.h"
#include "platform/toplevelshow.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dirdlg.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <set>

// Both are static and thus shared by all browsers: one modal run at a time is possible, and
// EndBrowsing on any browser ends it.
bool wxPictureBrowser::ms_running = false;
int wxPictureBrowser::ms_result = 0;

wxBEGIN_EVENT_TABLE(wxPictureBrowserWindow, wxWindow)
    EVT_PAINT(wxPictureBrowserWindow::OnPaint)
    EVT_ERASE_BACKGROUND(wxPictureBrowserWindow::OnEraseBackground)
    EVT_RIGHT_UP(wxPictureBrowserWindow::OnRightUp)
    EVT_CHAR(wxPictureBrowserWindow::OnChar)
wxEND_EVENT_TABLE()

wxPictureBrowserWindow::wxPictureBrowserWindow(wxPictureBrowser* browser, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : m_browser(browser)
{
    // The paint handler covers the whole area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base window is default-constructed and created here, because the background style should
    // be set before the native window exists.
    Create(browser, id, pos, size, style, "panel");
    SetBackgroundColour(*wxBLACK);
}

void wxPictureBrowserWindow::SetPicture(const wxImage& image)
{
    // The window keeps its own bitmap, so the cache entry it came from may be deleted while the
    // picture stays on screen. Nothing is repainted here; the caller does that.
    m_bitmap = wxBitmap(image);
}

void wxPictureBrowserWindow::ClearPicture()
{
    // Without a valid bitmap OnPaint writes its "No picture" text instead.
    m_bitmap = wxNullBitmap;
}

void wxPictureBrowserWindow::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // This kind of device context requires the wxBG_STYLE_PAINT set in the constructor; drawing
    // through a buffer avoids flicker.
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_bitmap.IsOk())
    {
        // A 600 x 600 picture in an 800 x 600 window is drawn at (100, 0). One larger than the
        // window starts at 0 and is cut at the right or bottom, not on both sides.
        dc.DrawBitmap(m_bitmap, wxMax(0, (size.x - m_bitmap.GetWidth()) / 2),
                      wxMax(0, (size.y - m_bitmap.GetHeight()) / 2), true);
        return;
    }
    const wxString text = _("No picture to display.");
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(*wxWHITE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, wxMax(0, (size.x - extent.x) / 2), wxMax(0, (size.y - extent.y) / 2));
}

// Deliberately empty and without Skip: OnPaint fills the whole area, and erasing first would
// flicker.
void wxPictureBrowserWindow::OnEraseBackground(wxEraseEvent& WXUNUSED(event))
{
}

// The menu follows the current mode, so the command to enter full screen and the one to leave it
// are not offered together.
void wxPictureBrowserWindow::OnRightUp(wxMouseEvent& event)
{
    wxMenu* menu = m_browser->IsFullScreen() ? m_browser->GetFullScreenMenu() : m_browser->GetMoreMenu();
    if (menu)
        PopupMenu(menu, event.GetPosition());
}

void wxPictureBrowserWindow::OnChar(wxKeyEvent& event)
{
    // Escape is taken here when the picture has the focus; other keys are skipped so that the
    // default handling still gets them.
    if (event.GetKeyCode() == WXK_ESCAPE)
        m_browser->QuitFullScreenOrBrowsing();
    else
        event.Skip();
}

// ----------------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(wxPictureBrowser, wxFrame)
    EVT_BUTTON(ID_PICTURE_BROWSER_PREVIOUS, wxPictureBrowser::OnPrevious)
    EVT_MENU(ID_PICTURE_BROWSER_PREVIOUS, wxPictureBrowser::OnPrevious)
    EVT_BUTTON(ID_PICTURE_BROWSER_NEXT, wxPictureBrowser::OnNext)
    EVT_MENU(ID_PICTURE_BROWSER_NEXT, wxPictureBrowser::OnNext)
    EVT_MENU(ID_PICTURE_BROWSER_FIRST, wxPictureBrowser::OnFirst)
    EVT_MENU(ID_PICTURE_BROWSER_LAST, wxPictureBrowser::OnLast)
    EVT_MENU_RANGE(ID_PICTURE_BROWSER_GO_TO_FIRST_FILE, ID_PICTURE_BROWSER_GO_TO_LAST_FILE,
                   wxPictureBrowser::OnGoToFileIndex)
    EVT_UPDATE_UI(ID_PICTURE_BROWSER_PREVIOUS, wxPictureBrowser::OnUpdatePrevious)
    EVT_UPDATE_UI(ID_PICTURE_BROWSER_NEXT, wxPictureBrowser::OnUpdateNext)
    EVT_BUTTON(ID_PICTURE_BROWSER_MORE, wxPictureBrowser::OnMore)
    EVT_MENU(ID_PICTURE_BROWSER_GO_TO_FILE, wxPictureBrowser::OnGoToFile)
    EVT_MENU(ID_PICTURE_BROWSER_BROWSE, wxPictureBrowser::OnBrowseFolder)
    EVT_MENU(ID_PICTURE_BROWSER_FULL_SCREEN, wxPictureBrowser::OnFullScreen)
    EVT_MENU(ID_PICTURE_BROWSER_QUIT_FULL_SCREEN, wxPictureBrowser::OnQuitFullScreen)
    EVT_BUTTON(ID_PICTURE_BROWSER_CLOSE, wxPictureBrowser::OnCloseCommand)
    EVT_MENU(ID_PICTURE_BROWSER_CLOSE, wxPictureBrowser::OnCloseCommand)
    EVT_CLOSE(wxPictureBrowser::OnCloseWindow)
    EVT_SIZE(wxPictureBrowser::OnSize)
    EVT_IDLE(wxPictureBrowser::OnIdle)
wxEND_EVENT_TABLE()

wxPictureBrowser::wxPictureBrowser(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style, int options)
    : m_options(options)
{
    // This extra style has an effect only if it is set before Create, hence the two-step
    // construction.
    SetExtraStyle(wxFRAME_EX_CONTEXTHELP);
    Create(parent, id, title, pos, size, style | wxCLIP_CHILDREN, "frame");
    SetBackgroundColour(*wxBLACK);
    // The frame borrows the icon of the application's main window. With no application object, or
    // a top window that is no wxFrame, it keeps the default icon.
    auto* top = qmDynamicCast<wxFrame>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (top && !top->GetIcons().IsEmpty())
    {
        const wxIcon icon = top->GetIcons().GetIcon(wxDefaultCoord);
        if (icon.IsOk())
            SetIcon(icon);
    }
    // The controls must exist before ClearDisplay, which writes the empty caption page and clears
    // the picture window.
    CreateControls();
    ClearDisplay();
}

wxPictureBrowser::~wxPictureBrowser()
{
    // These menus are popped up and never attached to a menu bar, so no window owns them and they
    // are deleted here. The child windows still exist at this point, which ClearCache(true) relies
    // on.
    delete m_menu;
    delete m_fullScreenMenu;
    delete m_goToFileMenu;
    m_menu = m_fullScreenMenu = m_goToFileMenu = nullptr;
    ClearCache(true);
}

void wxPictureBrowser::CreateControls()
{
    // The 10 x 10 size is a placeholder, as the sizer stretches this window over the free space.
    // Full repaint on resize is needed because a centred picture moves when the window grows.
    m_pictureWindow = new wxPictureBrowserWindow(this, ID_PICTURE_BROWSER_PICTURE, wxDefaultPosition, wxSize(10, 10),
                                                 wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    if (m_options & wxPICTURE_BROWSER_CAPTION)
        m_captionWindow = new wxHtmlWindow(this, ID_PICTURE_BROWSER_CAPTION, wxDefaultPosition, wxSize(10, 80),
                                           wxBORDER_NONE, "htmlWindow");

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pictureWindow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    if (m_captionWindow)
        top->Add(m_captionWindow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    struct ButtonSpec
    {
        int id;
        wxString label;
        int width;
        int flags;
        wxString help;
    };
    // A width of -1 leaves the button at its natural size; 40 is scaled to the display. The two
    // step buttons leave out the border between them, so that they sit together as a pair.
    const ButtonSpec specs[] = {
        {ID_PICTURE_BROWSER_MORE, _("More..."), -1, wxALL, _("Shows a menu of further commands.")},
        {ID_PICTURE_BROWSER_PREVIOUS, wxS("<<"), 40, wxLEFT | wxTOP | wxBOTTOM, _("Shows the previous image.")},
        {ID_PICTURE_BROWSER_NEXT, wxS(">>"), 40, wxRIGHT | wxTOP | wxBOTTOM, _("Shows the next image.")},
        {ID_PICTURE_BROWSER_CLOSE, _("Close"), -1, wxALL, _("Closes the picture browser.")},
        {ID_PICTURE_BROWSER_HELP, _("Help"), -1, wxALL, _("Shows the online help for this dialog.")},
    };
    for (const ButtonSpec& spec : specs)
    {
        const wxSize size(spec.width > 0 ? wxScaleForDPI(spec.width, this) : -1, -1);
        auto* button = new wxButton(this, spec.id, spec.label, wxDefaultPosition, size);
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | spec.flags, 5);
        button->SetHelpText(spec.help);
        if (ShowToolTips())
            button->SetToolTip(spec.help);
    }

    SetAutoLayout(true);
    SetSizer(top);
    Layout();

    BuildMenus();

    // Escape appears twice, as it always has; the first (leave full screen, else close) applies.
    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_LEFT, ID_PICTURE_BROWSER_PREVIOUS),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_RIGHT, ID_PICTURE_BROWSER_NEXT),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_SPACE, ID_PICTURE_BROWSER_NEXT),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_ESCAPE, ID_PICTURE_BROWSER_QUIT_FULL_SCREEN),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_HOME, ID_PICTURE_BROWSER_FIRST),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_END, ID_PICTURE_BROWSER_LAST),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_ESCAPE, ID_PICTURE_BROWSER_CLOSE),
    };
    // Accelerators arrive as menu events, which is why the event table binds previous, next and
    // close with EVT_MENU as well as EVT_BUTTON.
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
}

// The items the two menus share, in their order; withSteps adds previous and next.
void wxPictureBrowser::AppendNavigationItems(wxMenu* menu, bool withSteps)
{
    if (m_options & wxPICTURE_BROWSER_BROWSE_FOLDER)
    {
        menu->Append(ID_PICTURE_BROWSER_BROWSE, _("&Browse for Folder..."));
        menu->AppendSeparator();
    }
    if (withSteps)
    {
        menu->Append(ID_PICTURE_BROWSER_PREVIOUS, _("Go To &Previous"));
        menu->Append(ID_PICTURE_BROWSER_NEXT, _("Go To &Next"));
    }
    menu->Append(ID_PICTURE_BROWSER_FIRST, _("Go To &First"));
    menu->Append(ID_PICTURE_BROWSER_LAST, _("Go To &Last"));
    if (m_options & wxPICTURE_BROWSER_GO_TO_FILE)
        menu->Append(ID_PICTURE_BROWSER_GO_TO_FILE, _("&Go To File..."));
    // The closing separator sets off the items that BuildMenus appends after this call.
    menu->AppendSeparator();
}

void wxPictureBrowser::BuildMenus()
{
    // Previous and next are left out here because the window shows buttons for them. Full screen
    // hides the buttons, so its menu gets both steps, and Close and Help too.
    m_menu = new wxMenu;
    AppendNavigationItems(m_menu, false);
    m_menu->Append(ID_PICTURE_BROWSER_FULL_SCREEN, _("Show F&ull Screen"));

    m_fullScreenMenu = new wxMenu;
    AppendNavigationItems(m_fullScreenMenu, true);
    m_fullScreenMenu->Append(ID_PICTURE_BROWSER_QUIT_FULL_SCREEN, _("Quit F&ull Screen"));
    m_fullScreenMenu->Append(ID_PICTURE_BROWSER_CLOSE, _("&Quit Picture Browser"));
    m_fullScreenMenu->AppendSeparator();
    m_fullScreenMenu->Append(ID_PICTURE_BROWSER_HELP, _("&Help"));
}

bool wxPictureBrowser::Show(bool show)
{
    // Laid out at a placeholder size while the window manager reports its frame, the show took the first
    // configure event for a move to the screen's corner and reopened there.
    if (show && !IsShown())
        qmPlaceBeforeFirstShow(this, GetRect());
    return wxFrame::Show(show);
}

// Shows the frame, disables the application's other windows and handles events until EndBrowsing
// is called, then hides the frame without destroying it. Returns the result given to EndBrowsing,
// or 0 at once when a browser is already running.
int wxPictureBrowser::ShowModal()
{
    if (ms_running)
        return 0;
    Show();
    wxWindowDisabler disabler(this);
    ms_running = true;
    ms_result = 0;

    wxGUIEventLoop loop;
    {
        // Makes this loop the active one and restores the former loop when the block ends.
        wxEventLoopActivator activator(&loop);
        while (ms_running)
        {
            // Idle work runs as long as no event waits and the handlers ask for more. This is
            // where OnIdle gets to load pictures, and it may also end browsing.
            while (!loop.Pending() && loop.ProcessIdle() && ms_running)
            {
            }
            // Queued events (CallAfter, QueueEvent) first: Dispatch waits for the display only.
            if (ms_running && wxTheApp)
                wxTheApp->ProcessPendingEvents();
            // A handler just run may have ended browsing; going on to Dispatch could then block
            // until some further event came in.
            if (!ms_running)
                break;
            loop.Dispatch();
        }
    }

    Hide();
    if (IsFullScreen())
        ShowFullScreen(false);
    // The frame has been asked to leave full screen before this; in the opposite order
    // SaveGeometry would be handed the full-screen rectangle.
    SaveGeometry(GetRect());
    return ms_result;
}

void wxPictureBrowser::EndBrowsing(int result)
{
    // Only sets the flag and result; the loop in ShowModal sees the change and does the hiding.
    ms_running = false;
    ms_result = result;
    // The loop may be waiting for an event: make sure one comes.
    wxWakeUpIdle();
}

bool wxPictureBrowser::StartBrowsing()
{
    // The cache goes first, since its entries belong to positions in the old list. The result
    // tells whether the first picture could be shown; the frame appears either way.
    ClearCache(true);
    ReloadPictures();
    const bool shown = ShowFirstPicture();
    Show();
    return shown;
}

bool wxPictureBrowser::ReloadPictures()
{
    // Rebuilds the list but leaves cache and position alone, so the caller resets both, as
    // StartBrowsing does.
    m_files.clear();
    FindPictures(m_files);
    return true;
}

bool wxPictureBrowser::ShowFirstPicture()
{
    m_currentIndex = 0;
    // A former index of -1 makes picture 0 look like a step forward, so ShowPicture moves the
    // "next" entry into its place. The cache must therefore be empty here, or a picture of the old
    // list would appear.
    return ShowPicture(0, -1);
}

// Fills m_files with the matching files of one folder, not of its subfolders. Folder and position
// are set even on failure, while m_files is replaced only once the folder has been opened.
bool wxPictureBrowser::ScanFolder(const wxString& folder, const wxArrayString& patterns)
{
    m_folder = folder;
    m_currentIndex = 0;
    wxLogNull quiet;
    wxDir dir;
    if (!wxDirExists(folder) || !dir.Open(folder))
        return false;

    wxArrayString wanted = patterns;
    if (wanted.empty())
        wanted.push_back(wxS("*.*"));
    // Matching is case-sensitive here, so each pattern also takes the upper-case extension
    // ("IMG_0001.JPG"), straight after the pattern as written.
    wxArrayString expanded;
    // "*.jpg" becomes "*.jpg" and "*.JPG"; "*.*" has no letters to change and is searched once.
    // The whole pattern is upper-cased, not just its extension.
    for (const wxString& pattern : wanted)
    {
        expanded.push_back(pattern);
        const wxString upper = pattern.Upper();
        if (upper != pattern)
            expanded.push_back(upper);
    }

    m_files.clear();
    wxBusyCursor busy;
    std::set<wxString> stems;
    const wxString base = folder.EndsWith(wxS("/")) ? folder : folder + wxS("/");
    // The list is ordered by pattern first and then as the directory delivers the names; it is not
    // sorted.
    for (const wxString& pattern : expanded)
    {
        wxString name;
        for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name))
        {
            wxString stem = name;
            wxRemoveFileExtension(stem);
            // Each name without its extension is taken once, by the first pattern that finds it.
            // With "*.jpg" before "*.png", a folder holding a.jpg and a.png lists a.jpg alone.
            if (stems.insert(stem).second)
                m_files.push_back(base + name);
        }
    }
    return true;
}

// Moves the cache from previousIndex to index, loads the picture if it is not there yet and
// displays it. previousIndex must be the position the cache was filled for. Returns false for an
// unchanged or out-of-range index and for a picture that fails to load.
bool wxPictureBrowser::ShowPicture(int index, int previousIndex)
{
    if (index == previousIndex || index < 0 || index >= GetPictureCount())
        return false;
    wxBusyCursor busy;

    // Going from 4 to 5 turns the entries 3, 4, 5 into 4, 5 and an empty slot, which OnIdle fills
    // with 6. The entry that drops out is deleted before its pointer is overwritten.
    if (index == previousIndex + 1)
    {
        delete m_previousEntry;
        m_previousEntry = m_currentEntry;
        m_currentEntry = m_nextEntry;
        m_nextEntry = nullptr;
    }
    else if (previousIndex == index + 1)
    {
        // The mirror case: going from 5 to 4 turns 4, 5, 6 into an empty slot, 4, 5. Any longer
        // jump empties the cache.
        delete m_nextEntry;
        m_nextEntry = m_currentEntry;
        m_currentEntry = m_previousEntry;
        m_previousEntry = nullptr;
    }
    else
        ClearCache(false);

    if (!m_currentEntry)
        m_currentEntry = new wxPictureBrowserEntry;
    // Only the image is tested, so a neighbour that failed during idle time gets another try when
    // the user steps onto it.
    if (!m_currentEntry->m_image.IsOk())
    {
        // The failure stays recorded in the entry, which keeps OnIdle from trying the same file
        // again and again.
        m_currentEntry->m_loadFailed = !LoadPicture(index, *m_currentEntry);
        if (m_currentEntry->m_loadFailed)
            return false;
    }
    DisplayEntry(*m_currentEntry);
    return true;
}

void wxPictureBrowser::ClearDisplay()
{
    if (m_captionWindow)
    {
        // An empty page still needs its colours, or the caption area would show the HTML window's
        // defaults. The frame's own background colour serves as text colour on white.
        wxString page = wxS("<HTML><BODY BGCOLOR=\"$BACKGROUND-COLOUR$\" TEXT=\"$TEXT-COLOUR$\">\n</BODY></HTML>");
        page.Replace(wxS("$BACKGROUND-COLOUR$"), wxS("#") + wxColourToHexString(*wxWHITE));
        page.Replace(wxS("$TEXT-COLOUR$"), wxS("#") + wxColourToHexString(GetBackgroundColour()));
        m_captionWindow->SetPage(page);
        m_captionWindow->Refresh();
    }
    if (m_pictureWindow)
    {
        m_pictureWindow->ClearPicture();
        m_pictureWindow->Refresh(true);
        // Update paints at once instead of waiting for the event loop.
        m_pictureWindow->Update();
    }
}

// Accepts every path. LoadPicture asks here before decoding and treats a refusal as a failed load.
bool wxPictureBrowser::CanShowFile(const wxString& WXUNUSED(path))
{
    return true;
}

bool wxPictureBrowser::LoadPicture(int index, wxPictureBrowserEntry& entry)
{
    if (index < 0 || index >= static_cast<int>(m_files.size()))
        return false;
    const wxString path = m_files[index];
    // Path and name are filled in before the checks below, so an entry whose picture fails to load
    // still says which file it stands for.
    entry.m_path = path;
    entry.m_name = qmShownFileName(path);
    entry.m_text1.clear();
    entry.m_text2.clear();

    const int type = wxImageBlock::DetermineImageType(path);
    if (type == -1 || !CanShowFile(path) || !wxFileExists(path))
        return false;

    // A picture that cannot be decoded is reported by the result, not by a message box.
    wxLogNull quiet;
    // The reduced decoding is a shortcut: if it fails, the general loader below still tries the
    // same file.
    if (type == wxBITMAP_TYPE_JPEG && LoadReducedJpeg(path, entry.m_image))
        return true;
    if (!wxLoadImageFileChecked(path, entry.m_image, static_cast<wxBitmapType>(type)))
        return false;
    // The entry keeps the picture at the window's size, not in full, which is why a resize makes
    // the cache useless.
    if (entry.m_image.GetWidth() > 0 && entry.m_image.GetHeight() > 0)
        ScaleToFit(entry.m_image);
    return true;
}

bool wxPictureBrowser::LoadReducedJpeg(const wxString& path, wxImage& image)
{
    // The JPEG layer decodes at the smallest scale that still covers the window, then fits the
    // picture by the same rule as GetFittedSize, so the shown size matches a full decode.
    const wxSize window = m_pictureWindow ? m_pictureWindow->GetClientSize() : wxSize();
    // Without a laid-out window there is no size to decode for; returning false sends LoadPicture
    // to the general loader.
    if (window.x <= 0 || window.y <= 0)
        return false;
    FILE* file = wxFopen(path, wxS("rb"));
    if (!file)
        return false;
    wxSize size;
    unsigned char* rgb = DecodeJpegScaled(file, window, size);
    fclose(file);
    if (!rgb)
        return false;
    // The last argument, false, hands the pixel buffer to the image, which frees it; it must not
    // be freed here.
    image = wxImage(size.x, size.y, rgb, false);
    return image.IsOk();
}

int wxPictureBrowser::GetPictureCount()
{
    return static_cast<int>(m_files.size());
}

bool wxPictureBrowser::ShowToolTips()
{
    return true;
}

void wxPictureBrowser::SaveGeometry(const wxRect& WXUNUSED(rect))
{
}

// Gives the size at which a picture fits the window with its proportions kept. With no picture
// window, or a picture without area, the size comes back unchanged.
wxSize wxPictureBrowser::GetFittedSize(const wxSize& pictureSize) const
{
    if (!m_pictureWindow || pictureSize.x <= 0 || pictureSize.y <= 0)
        return pictureSize;
    const wxSize window = m_pictureWindow->GetClientSize();
    // Scaled by the smaller of the two ratios, never enlarged. Whole-number arithmetic, so that the
    // limiting side comes out exactly at the window's size instead of one pixel short by rounding.
    if (pictureSize.x <= window.x && pictureSize.y <= window.y)
        return pictureSize;
    // 64-bit values, because a side multiplied by another can exceed an int for very large
    // pictures.
    const long long width = pictureSize.x, height = pictureSize.y;
    wxSize fitted;
    // Compares the two ratios by cross-multiplying. For a window of 800 x 600, a 4000 x 2000
    // picture gives 1,600,000 <= 2,400,000, so the width limits and the result is 800 x 400. A
    // 2000 x 4000 picture gives 3,200,000 > 1,200,000, so the height limits: 300 x 600. A 10000 x
    // 5 strip would get height 0, which is raised to 1.
    if (static_cast<long long>(window.x) * height <= static_cast<long long>(window.y) * width)
        fitted = wxSize(window.x, static_cast<int>(window.x * height / width));
    else
        fitted = wxSize(static_cast<int>(window.y * width / height), window.y);
    // A window not laid out yet has no size; a picture keeps at least one pixel.
    return wxSize(wxMax(1, fitted.x), wxMax(1, fitted.y));
}

void wxPictureBrowser::ScaleToFit(wxImage& image)
{
    const wxSize fitted = GetFittedSize(image.GetSize());
    // A picture that already fits is left alone, which saves a needless resampling.
    if (fitted != image.GetSize())
        image.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
}

// Deletes all three entries. With clearDisplay false the last picture stays on screen, as the
// picture window holds its own bitmap; that avoids a blank flash while OnIdle reloads.
void wxPictureBrowser::ClearCache(bool clearDisplay)
{
    if (clearDisplay)
        ClearDisplay();
    delete m_previousEntry;
    delete m_currentEntry;
    delete m_nextEntry;
    // Other methods test these pointers for null to decide whether to load, so they must not be
    // left dangling.
    m_previousEntry = m_currentEntry = m_nextEntry = nullptr;
}

void wxPictureBrowser::DisplayEntry(wxPictureBrowserEntry& entry)
{
    // A failed entry leaves the screen as it is.
    if (entry.m_loadFailed || !entry.m_image.IsOk() || !m_pictureWindow)
        return;
    m_pictureWindow->SetPicture(entry.m_image);
    m_pictureWindow->Refresh(false);
    m_pictureWindow->Update();
}

bool wxPictureBrowser::SetFullScreen(bool show, int style)
{
    if (IsFullScreen() == show)
        return false;
    // The controls are hidden before the frame changes size, so they do not lie over the picture
    // when OnSize stretches it across the client area.
    for (wxWindow* child : GetChildren())
        if (qmDynamicCast<wxButton>(child))
            child->Show(!show);
    if (m_captionWindow)
        m_captionWindow->Show(!show);
    ShowFullScreen(show, style);
    // The focus may have been on a button that is now hidden; on the picture window, Escape still
    // reaches a handler.
    if (m_pictureWindow)
        m_pictureWindow->SetFocus();
    return true;
}

wxString wxPictureBrowser::GetCurrentFile()
{
    // The position can lie outside the list, for example 0 in an empty one; the result is then an
    // empty string.
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_files.size()))
        return wxString();
    return m_files[m_currentIndex];
}

wxPictureBrowserEntry* wxPictureBrowser::GetCacheEntry(int slot) const
{
    // The sign alone counts: negative is previous, 0 current, positive next. The result may be
    // null, and the cache still owns it, so it is valid only until the next shift or clearing.
    return slot < 0 ? m_previousEntry : slot > 0 ? m_nextEntry : m_currentEntry;
}

void wxPictureBrowser::GoTo(int index)
{
    const int previous = m_currentIndex;
    // The position moves even when the picture then fails to load, so a damaged file does not stop
    // the user from stepping past it.
    m_currentIndex = index;
    ShowPicture(index, previous);
}

void wxPictureBrowser::OnPrevious(wxCommandEvent& WXUNUSED(event))
{
    const int count = GetPictureCount();
    if (count > 0)
        GoTo(m_currentIndex <= 0 ? count - 1 : m_currentIndex - 1);
}

void wxPictureBrowser::OnNext(wxCommandEvent& WXUNUSED(event))
{
    const int count = GetPictureCount();
    if (count > 0)
        GoTo(m_currentIndex >= count - 1 ? 0 : m_currentIndex + 1);
}

void wxPictureBrowser::OnFirst(wxCommandEvent& WXUNUSED(event))
{
    if (GetPictureCount() > 0)
        GoTo(0);
}

void wxPictureBrowser::OnLast(wxCommandEvent& WXUNUSED(event))
{
    if (GetPictureCount() > 0)
        GoTo(GetPictureCount() - 1);
}

void wxPictureBrowser::OnGoToFileIndex(wxCommandEvent& event)
{
    // The distance from the first id is the position in the list: the first id plus 3 means
    // picture 3. The check against the count drops ids that no longer have a file.
    const int index = event.GetId() - ID_PICTURE_BROWSER_GO_TO_FIRST_FILE;
    if (index >= 0 && index < GetPictureCount())
        GoTo(index);
}

void wxPictureBrowser::OnUpdatePrevious(wxUpdateUIEvent& event)
{
    // Disabled on the first picture; a list of one picture disables both steps.
    event.Enable(m_currentIndex > 0);
}

void wxPictureBrowser::OnUpdateNext(wxUpdateUIEvent& event)
{
    const int count = GetPictureCount();
    event.Enable(count > 0 && m_currentIndex < count - 1);
}

void wxPictureBrowser::OnMore(wxCommandEvent& event)
{
    wxWindow* button = FindWindow(ID_PICTURE_BROWSER_MORE);
    if (!button || !m_menu)
        return;
    // The button is a child of this frame, so its rectangle is already in the coordinates
    // PopupMenu expects, and the menu opens at its lower left corner.
    const wxRect rect = button->GetRect();
    PopupMenu(m_menu, wxPoint(rect.x, rect.GetBottom()));
}

void wxPictureBrowser::OnGoToFile(wxCommandEvent& WXUNUSED(event))
{
    if (wxMenu* menu = RebuildGoToFileMenu())
        PopupMenu(menu);
}

wxMenu* wxPictureBrowser::RebuildGoToFileMenu()
{
    // Built anew on each use, so that it matches the current list. The old menu is deleted first,
    // and the pointer is cleared in case the list is empty.
    delete m_goToFileMenu;
    m_goToFileMenu = nullptr;
    if (m_files.empty())
        return nullptr;
    m_goToFileMenu = new wxMenu;
    // Both ends of the id range count, hence the + 1: ids 10 to 14 would give room for five files.
    const int choosable = ID_PICTURE_BROWSER_GO_TO_LAST_FILE - ID_PICTURE_BROWSER_GO_TO_FIRST_FILE + 1;
    for (size_t i = 0; i < m_files.size(); ++i)
    {
        const wxString label = qmShownFileName(m_files[i]);
        // Pictures past the id range are listed but cannot be chosen.
        const bool inRange = static_cast<int>(i) < choosable;
        wxMenuItem* item = m_goToFileMenu->Append(
            inRange ? ID_PICTURE_BROWSER_GO_TO_FIRST_FILE + static_cast<int>(i) : wxID_ANY, label);
        if (!inRange)
            item->Enable(false);
    }
    return m_goToFileMenu;
}

void wxPictureBrowser::OnBrowseFolder(wxCommandEvent& WXUNUSED(event))
{
    wxDirDialog dialog(this, _("Choose a folder of image files"), qmChooserStartFolder(m_folder), wxDD_DEFAULT_STYLE,
                       wxDefaultPosition,
                       wxDefaultSize, "wxDirCtrl");
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_folder = dialog.GetPath();
    if (!wxDirExists(m_folder))
        return;
    // The entries belong to the old folder's positions and must go before ScanFolder replaces the
    // list.
    ClearCache(true);
    wxArrayString patterns;
    // The order matters: where files differ only in extension, ScanFolder keeps the one matched by
    // the earlier pattern, so JPEG comes before the others.
    for (const char* pattern : {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif"})
        patterns.push_back(pattern);
    ScanFolder(m_folder, patterns);
    ShowFirstPicture();
}

void wxPictureBrowser::OnFullScreen(wxCommandEvent& WXUNUSED(event))
{
    if (!IsFullScreen())
        SetFullScreen(true, wxFULLSCREEN_ALL);
}

void wxPictureBrowser::QuitFullScreenOrBrowsing()
{
    // Escape thus works in two stages: the first press leaves full screen, the next ends browsing.
    if (IsFullScreen())
        SetFullScreen(false);
    else
        EndBrowsing(ID_PICTURE_BROWSER_CLOSE);
}

void wxPictureBrowser::OnQuitFullScreen(wxCommandEvent& WXUNUSED(event))
{
    QuitFullScreenOrBrowsing();
}

void wxPictureBrowser::OnCloseCommand(wxCommandEvent& WXUNUSED(event))
{
    EndBrowsing(ID_PICTURE_BROWSER_CLOSE);
}

void wxPictureBrowser::OnCloseWindow(wxCloseEvent& WXUNUSED(event))
{
    // The owner destroys the frame; closing only ends browsing.
    EndBrowsing(ID_PICTURE_BROWSER_CLOSE);
}

void wxPictureBrowser::OnSize(wxSizeEvent& WXUNUSED(event))
{
    // In full screen the picture window is placed by hand over the whole client area; the sizer
    // would keep its borders around it.
    if (IsFullScreen() && m_pictureWindow)
        m_pictureWindow->SetSize(0, 0, GetClientSize().x, GetClientSize().y);
    else
        Layout();
    // The pictures were scaled for the old size; idle time loads them again for the new one. GTK
    // also reports sizes that did not change (when the frame is shown), which keep the cache.
    const wxSize pictureArea = m_pictureWindow ? m_pictureWindow->GetClientSize() : wxSize();
    // Only a real change of the picture area drops the cache, otherwise each repeated size event
    // would force the files to be decoded again.
    if (pictureArea != m_pictureAreaSize)
    {
        m_pictureAreaSize = pictureArea;
        ClearCache(false);
    }
}

void wxPictureBrowser::OnIdle(wxIdleEvent& event)
{
    // Skipped first, so that the toolkit's own idle handling takes place even when this method
    // returns early.
    event.Skip();
    const int count = GetPictureCount();
    if (m_currentIndex == -1 || count == 0)
        return;
    // The visible picture comes before its neighbours. It is absent here after a resize, and the
    // new version is then displayed as soon as it is loaded.
    if (m_currentIndex >= 0 && m_currentIndex < count && !(m_currentEntry && m_currentEntry->m_image.IsOk()))
    {
        wxBusyCursor busy;
        if (PrepareEntry(m_currentEntry, m_currentIndex))
            DisplayEntry(*m_currentEntry);
    }
    // Loads the neighbours ahead so that the next step shows at once: at index 2 of 5 these are 1
    // and 3. There is no wrap-around here, so going from the last picture to the first loads on
    // demand.
    if (m_currentIndex > 0 && m_currentIndex - 1 < count)
        PrepareEntry(m_previousEntry, m_currentIndex - 1);
    if (m_currentIndex >= 0 && m_currentIndex < count - 1)
        PrepareEntry(m_nextEntry, m_currentIndex + 1);
}

// Takes the cache slot by reference, so a newly made entry lands in the cache, which owns it. True
// means that the entry holds a usable picture.
bool wxPictureBrowser::PrepareEntry(wxPictureBrowserEntry*& entry, int index)
{
    if (!entry)
        entry = new wxPictureBrowserEntry;
    if (entry->m_image.IsOk())
        return true;
    // A known failure is not retried at each idle event; a fresh attempt needs a new entry, or
    // ShowPicture landing on this one.
    if (entry->m_loadFailed)
        return false;
    entry->m_loadFailed = !LoadPicture(index, *entry);
    return !entry->m_loadFailed;
}
