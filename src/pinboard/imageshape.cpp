/*
 * Keeps, draws and stores a note that shows one picture or a slideshow from a folder. The encoded
 * picture in m_imageBlock is the lasting form; m_bitmap is a copy scaled to the note's width,
 * thrown away on a size change and made again when needed, after which the note takes the bitmap's
 * size. In a slideshow the timer only wakes the idle loop, and OnIdle changes the slide once
 * m_nextChange has passed. Adding a note and changing its properties go through undoable commands,
 * while slides replace the picture directly.
 */
#include "pinboard/imageshape.h"
#include "foundation/files/fileops.h"
#include "foundation/files/streamcopy.h"
#include "foundation/kindcast.h"

#include "pinboard/boarddata.h"
#include "pinboard/commands.h"
#include "pinboard/imagepropertiesdialog.h"
#include "pinboard/pinboardctrl.h"
#include "projects/projectmanager.h"
#include "toolhost/accessors.h"
#include "values/picturevariant.h"
#include "values/storedrecordvalue.h"
#include "values/typedstream.h"

#include <wx/app.h>
#include <wx/dc.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(wxImagePinboardShape, wxPinboardShape);

wxBEGIN_EVENT_TABLE(wxImagePinboardShape, wxPinboardShape)
    EVT_TIMER(wxID_ANY, wxImagePinboardShape::OnTimer)
wxEND_EVENT_TABLE()

namespace
{
// Ids of the board window's caption and select switches, which the note's menu carries.
const int PictureNoteCaptionCommand = 13105;
const int PictureNoteSelectCommand = 13104;

// Null means the local time is used. A clock set here has to count in seconds, because m_interval
// is added to its value.
wxPinboardSlideshowClock PictureNoteClock = nullptr;

// The longest side a note's picture is enlarged to: a large screen's width.
const int PictureNoteLargestEnlargedSide = 4096;
// The most pixels a note's picture is resampled smoothly to (a 4K screen's worth).
const long long PictureNoteSmoothPixels = 3840LL * 2160;

// The image rescaled so that its longer side (width for landscape, else height) is at most the maximum.
bool PictureNoteFitWithin(wxImage& image, int maximum)
{
    // Returns true only if the image was rescaled; an empty image or a maximum of 0 or less leaves
    // it alone. With a maximum of 1000, 3000 x 2000 becomes 1000 x 666.
    const int width = image.GetWidth(), height = image.GetHeight();
    if (width <= 0 || height <= 0 || maximum <= 0)
        return false;
    if (width > height)
    {
        if (width <= maximum)
            return false;
        // The product is formed in 64 bits so that large sides do not overflow. The lower bound of
        // 1 is for very flat pictures: 5000 x 2 with a maximum of 1000 would otherwise get a
        // height of 0.
        image.Rescale(maximum, std::max(1, static_cast<int>(static_cast<long long>(height) * maximum / width)),
                      wxIMAGE_QUALITY_HIGH);
        return true;
    }
    if (height <= maximum)
        return false;
    image.Rescale(std::max(1, static_cast<int>(static_cast<long long>(width) * maximum / height)), maximum,
                  wxIMAGE_QUALITY_HIGH);
    return true;
}
} // namespace

void wxSetPinboardSlideshowClock(wxPinboardSlideshowClock clock)
{
    PictureNoteClock = clock;
}

long wxGetPinboardSlideshowTime()
{
    return PictureNoteClock ? PictureNoteClock() : wxGetLocalTime();
}

wxImagePinboardShape::wxImagePinboardShape() : m_timer(this)
{
}

// The timer is built for this object and not copied, since its events must reach the note that
// owns it.
wxImagePinboardShape::wxImagePinboardShape(const wxImagePinboardShape& other) : wxPinboardShape(), m_timer(this)
{
    CopyFrom(other);
}

wxImagePinboardShape::~wxImagePinboardShape()
{
    // Stopped while the note, which handles the timer's events, is still whole.
    m_timer.Stop();
}

wxPinboardShape* wxImagePinboardShape::Clone() const
{
    return new wxImagePinboardShape(*this);
}

// Leaves out m_timer and m_nextChange, which belong to the note that runs the show; CopyFrom
// settles the timer afterwards. Copying the bitmap is cheap, as wxBitmap shares its data.
void wxImagePinboardShape::CopyPictureFrom(const wxImagePinboardShape& other)
{
    m_imageBlock = other.m_imageBlock;
    m_bitmap = other.m_bitmap;
    m_hasAlpha = other.m_hasAlpha;
    m_imageWidth = other.m_imageWidth;
    m_imageHeight = other.m_imageHeight;
    m_mode = other.m_mode;
    m_folder = other.m_folder;
    m_interval = other.m_interval;
    m_slideIndex = other.m_slideIndex;
    m_fileList = other.m_fileList;
    m_maxDimension = other.m_maxDimension;
    m_slideshowRunning = other.m_slideshowRunning;
    m_decodeFailed = other.m_decodeFailed;
}

void wxImagePinboardShape::CopyFrom(const wxPinboardShape& other)
{
    CopyBaseFrom(other);
    // From a note of another type only the base part is taken, and this note keeps its picture.
    if (const auto* picture = qmDynamicCast<wxImagePinboardShape>(&other))
        CopyPictureFrom(*picture);
    // A note on a board takes over the other version's slideshow state (a properties change, its undo);
    // a clone, which has no board yet, keeps its timer stopped.
    if (!m_slideshowRunning)
        m_timer.Stop();
    else if (m_board)
        SetOnBoard(true, nullptr);
}

wxPinboardCtrl* wxImagePinboardShape::GetBoardCtrl() const
{
    return m_board ? m_board->GetCtrl() : nullptr;
}

// Does nothing if a bitmap exists, so callers that want a new size must call ClearBitmap first. On
// success the note's size changes too, through FitToBitmap.
bool wxImagePinboardShape::MakeBitmap(bool highQuality)
{
    if (m_bitmap.IsOk())
        return true;
    // A failed decode is remembered, otherwise every repaint would try the broken picture again.
    // Setting a new picture clears the mark.
    if (m_decodeFailed || !m_imageBlock.IsOk())
        return false;
    wxImage image;
    {
        wxLogNull quiet;
        if (!m_imageBlock.Load(image) || !image.IsOk())
        {
            m_decodeFailed = true;
            return false;
        }
    }
    m_hasAlpha = image.HasAlpha();
    m_imageWidth = image.GetWidth();
    m_imageHeight = image.GetHeight();
    if (m_imageWidth <= 0 || m_imageHeight <= 0)
        return false;
    // A note 2 pixels wide or narrower (a file can hold one) still gets a picture of at least 1 pixel. The
    // note's width comes from its file: a picture is enlarged to a large screen's size at most, and kept
    // within the limits of a decoded picture (a note 131,274 wide asked for 38.8 GB, a 4 x 3 picture in a
    // note 9,728 wide took 9.5 s); the note then fits the picture.
    double targetWidth = std::max(1.0, static_cast<double>(m_size.x) - 2);
    // The height follows from the picture's proportions: a picture of 800 x 600 in a note 402 wide
    // gets 400 x 300. The 2 pixels less leave one free on each side of the picture.
    double targetHeight = static_cast<double>(m_imageHeight) * targetWidth / m_imageWidth;
    const double longest = std::max(targetWidth, targetHeight);
    // A picture that is larger than the limit by itself may still reach its own size. A picture of
    // 100 x 50 in a note 10,002 wide asks for 10,000 x 5,000 and is cut by 4096 / 10000 to 4096 x
    // 2048.
    const double enlargedAtMost = std::max<double>(PictureNoteLargestEnlargedSide, std::max(m_imageWidth, m_imageHeight));
    if (longest > enlargedAtMost)
    {
        targetWidth *= enlargedAtMost / longest;
        targetHeight *= enlargedAtMost / longest;
    }
    const wxSize target = qmBoundPictureSize(targetWidth, targetHeight);
    // Smooth resampling of tens of millions of pixels takes seconds; beyond a large screen's worth the
    // plain one serves.
    const bool smooth = highQuality && static_cast<long long>(target.x) * target.y <= PictureNoteSmoothPixels;
    image.Rescale(target.x, target.y, smooth ? wxIMAGE_QUALITY_HIGH : wxIMAGE_QUALITY_NORMAL);
    m_bitmap = wxBitmap(image);
    FitToBitmap();
    return true;
}

void wxImagePinboardShape::ClearBitmap()
{
    m_bitmap = wxNullBitmap;
}

// Falls back on the picture's own pixels when there is no bitmap, and leaves the note's size alone
// if either side is below 1.
void wxImagePinboardShape::FitToBitmap()
{
    const wxSize size = m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(m_imageWidth, m_imageHeight);
    if (size.x >= 1 && size.y >= 1)
        SetSizeForContent(size);
}

void wxImagePinboardShape::SetImage(const wxImage& image)
{
    wxImage copy = image;
    m_imageBlock.MakeImageBlock(copy, wxBITMAP_TYPE_PNG, 80);
    m_imageWidth = image.GetWidth();
    m_imageHeight = image.GetHeight();
    // Without this a note whose last picture could not be decoded would never try the new one.
    m_decodeFailed = false;
}

void wxImagePinboardShape::SetImageBlock(const wxImageBlock& block)
{
    m_imageBlock = block;
    m_decodeFailed = false;
    // The old bitmap has to go, or MakeBitmap would find it valid and keep showing the previous
    // picture.
    ClearBitmap();
}

bool wxImagePinboardShape::Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos)
{
    if (!IsShown())
        return true;
    // The bitmap is made at the first drawing, so a note can be loaded or changed without one.
    if (!m_bitmap.IsOk())
        MakeBitmap(true);
    const wxPoint origin = pos ? *pos : GetPosition();
    // Behind a picture with transparency no background is painted, so that the board shows through
    // it.
    if (!m_hasAlpha || !m_bitmap.IsOk())
        DrawBackground(dc, board, drawFlags, pos);
    DrawCaption(dc, board, drawFlags, pos);
    if (m_bitmap.IsOk())
    {
        dc.SetLogicalFunction(wxCOPY);
        // Without a caption the picture starts 1 pixel down: at y = 100 and a caption height of 0
        // it is drawn at 101, and under a caption 20 high at 120.
        const int top = origin.y + m_captionHeight + (IsCaptionShown() ? 0 : 1);
        dc.DrawBitmap(m_bitmap, origin.x + 1, top, m_hasAlpha);
    }
    if (IsSelected() && !(drawFlags & wxPINBOARD_DRAW_NO_GRIP))
        DrawSizeHandle(dc, board, drawFlags, pos);
    return true;
}

// Interim sizes get the quick resampling, the final one the smooth. The longer side of the size
// passed in becomes m_maxDimension, the bound that later slides are shrunk to.
void wxImagePinboardShape::OnSizeChanged(const wxSize& size, bool interim)
{
    ClearBitmap();
    MakeBitmap(!interim);
    m_maxDimension = std::max(size.x, size.y);
}

void wxImagePinboardShape::ShowCaption(bool show, wxPinboardData* board)
{
    wxPinboardShape::ShowCaption(show, board);
    // Before the first drawing there is no bitmap yet, and fitting to the picture's own pixels would make a
    // new note as wide as its picture; the bitmap made at the note's width fits the note itself.
    if (m_bitmap.IsOk())
        FitToBitmap();
    else
        MakeBitmap(true);
    if (board && board->GetCtrl())
        board->GetCtrl()->Refresh(false);
}

// The dialog works on a clone, so Cancel leaves the note on the board untouched. On OK the clone
// becomes the state's kept version, and running the command swaps it in; the state owns it from
// then on. A note without a board has no command to go through, and its clone is deleted.
bool wxImagePinboardShape::EditProperties(wxWindow* window, wxWindow* parent)
{
    if (!parent)
        parent = GetDialogParent(window);
    wxImagePinboardShape* copy = qmDynamicCast<wxImagePinboardShape>(Clone());
    if (!copy)
        return false;
    wxPinboardImageShapePropertiesDialog dialog(copy, parent, 25500, _("Picture Properties"), wxDefaultPosition,
                                                wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
    {
        delete copy;
        return false;
    }
    // Does nothing for an empty name, so the clone keeps its picture if no replacement was chosen.
    copy->LoadReplacementPicture(dialog.GetReplacementFile());
    wxPinboardData* board = m_board;
    if (!board)
    {
        delete copy;
        return false;
    }
    wxPinboardSubmit(board, new wxPinboardCommand(_("Change Properties"), board,
                                                  new wxPinboardCommandState(wxPINBOARD_STATE_CHANGE_CAPTION, copy, this)));
    return true;
}

bool wxImagePinboardShape::LoadReplacementPicture(const wxString& file)
{
    if (file.empty() || !wxFileExists(file))
        return false;
    wxLogNull quiet;
    wxImage image;
    wxImageBlock block;
    // Both steps must succeed before the note is touched, so a file that cannot be read leaves the
    // old picture in place.
    if (!wxLoadImageFileChecked(file, image) || !block.MakeImageBlock(image, wxImageBlock::DetermineImageType(file), 80))
        return false;
    SetImageBlock(block);
    MakeBitmap(true);
    FitToBitmap();
    return true;
}

// Leaving the board stops the timer but keeps m_slideshowRunning, so undoing a delete starts the
// show again. A timer that is already running is not restarted, and its next change keeps its
// time.
void wxImagePinboardShape::SetOnBoard(bool onBoard, wxPinboardCtrl* WXUNUSED(ctrl))
{
    if (onBoard && m_slideshowRunning)
    {
        if (!m_timer.IsRunning())
        {
            // The interval is in seconds and the timer takes milliseconds: 5 becomes 5000.
            m_timer.Start(m_interval * 1000, wxTIMER_CONTINUOUS);
            m_nextChange = wxGetPinboardSlideshowTime() + m_interval;
        }
        return;
    }
    if (m_timer.IsRunning())
        m_timer.Stop();
}

// Builds a new menu for each call and keeps no pointer to it. Nothing is bound to the items here;
// a choice is known by its command id alone.
wxMenu* wxImagePinboardShape::CreateContextMenu()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(PictureNoteCaptionCommand, _("Capt&ion"));
    menu->AppendSeparator();
    menu->Append(wxID_CUT, _("Cu&t"));
    menu->Append(wxID_COPY, _("&Copy"));
    menu->Append(wxID_PASTE, _("&Paste"));
    menu->AppendSeparator();
    menu->Append(wxID_UNDO, _("&Undo\tCtrl+Z"));
    menu->Append(wxID_REDO, _("&Redo\tCtrl+Y"));
    menu->AppendSeparator();
    menu->AppendCheckItem(wxID_PINBOARD_SLIDESHOW, _("S&lideshow"));
    menu->AppendSeparator();
    menu->AppendCheckItem(PictureNoteSelectCommand, _("S&elect"));
    menu->Append(wxID_SELECTALL, _("&Select All"));
    menu->AppendSeparator();
    menu->Append(wxID_PROPERTIES, _("Pr&operties"));
    return menu;
}

// The base records go first, and the chain stops at the first write that fails. The record names
// must match those in ReadRecord. The bitmap, file list and slide position are not written, as
// they can be made again.
bool wxImagePinboardShape::Write(wxOutputStream& stream, wxDataOutputStream& dataStream)
{
    wxVariant picture;
    wxMakePictureVariant(picture, m_imageBlock, wxT("shape-image"));
    return wxPinboardShape::Write(stream, dataStream) && WriteVariantRecord(picture, stream, dataStream) &&
           WriteVariantRecord(static_cast<long>(m_hasAlpha ? 1 : 0), wxT("shape-has-alpha"), stream, dataStream) &&
           WriteVariantRecord(static_cast<long>(m_imageWidth), wxT("shape-image-width"), stream, dataStream) &&
           WriteVariantRecord(static_cast<long>(m_imageHeight), wxT("shape-image-height"), stream, dataStream) &&
           WriteVariantRecord(m_folder, wxT("shape-browse-folder"), stream, dataStream) &&
           WriteVariantRecord(static_cast<long>(m_mode), wxT("shape-browse-mode"), stream, dataStream) &&
           WriteVariantRecord(static_cast<long>(m_interval), wxT("shape-slideshow-interval"), stream, dataStream) &&
           WriteVariantRecord(static_cast<long>(m_maxDimension), wxT("shape-max-dimension"), stream, dataStream) &&
           WriteVariantRecord(m_slideshowRunning, wxT("shape-slideshow-active"), stream, dataStream);
}

// Takes one record per call and passes a name it does not know to the base class.
bool wxImagePinboardShape::ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                                      bool utf8)
{
    const wxString& name = record.GetName();
    const wxStoredRecordValue value(record, dataStream);
    if (name == wxT("shape-image"))
    {
        if (wxPictureVariantData* data = wxGetPictureVariantData(record))
            SetImageBlock(data->GetImageBlock());
        // Decoding also sets the alpha flag and the picture's size; the records that Write puts
        // after the picture then replace them with the stored values.
        MakeBitmap(true);
    }
    else if (name == wxT("shape-has-alpha"))
        m_hasAlpha = value.Long() != 0;
    else if (name == wxT("shape-image-width"))
        m_imageWidth = value.Int();
    else if (name == wxT("shape-image-height"))
        m_imageHeight = value.Int();
    else if (name == wxT("shape-browse-folder"))
        m_folder = value.String();
    else if (name == wxT("shape-browse-mode"))
        m_mode = value.Int();
    else if (name == wxT("shape-slideshow-interval"))
        m_interval = value.Int();
    else if (name == wxT("shape-max-dimension"))
        m_maxDimension = value.Int();
    else if (name == wxT("shape-slideshow-active"))
        m_slideshowRunning = value.Bool();
    else
        return wxPinboardShape::ReadRecord(record, stream, dataStream, utf8);
    return true;
}

void wxImagePinboardShape::UpdateLayout(wxPinboardCtrl* ctrl)
{
    wxPinboardShape::UpdateLayout(ctrl);
    if (!(m_mode & wxPINBOARD_IMAGE_SLIDESHOW))
        return;
    // StartSlideshow rereads the folder and begins again at the first slide. A slideshow that is
    // not running shows its first slide and stays on it.
    if (m_slideshowRunning)
        StartSlideshow();
    else if (LoadFileList())
    {
        m_slideIndex = 0;
        ShowNextSlide();
    }
}

void wxImagePinboardShape::OnIdle()
{
    if (IsShown() && m_slideshowRunning && wxGetPinboardSlideshowTime() >= m_nextChange)
        ShowNextSlide();
}

// The slide is not changed here: the wake-up makes sure that OnIdle runs even when the user does
// nothing, and OnIdle compares the time.
void wxImagePinboardShape::OnTimer(wxTimerEvent& WXUNUSED(event))
{
    wxWakeUpIdle();
}

// Returns false only if the folder is empty text, missing or cannot be opened. A folder without
// pictures gives true and an empty list, which ShowNextSlide ignores. The list holds bare names,
// without the folder, and leaves out subfolders.
bool wxImagePinboardShape::LoadFileList()
{
    m_fileList.Clear();
    wxLogNull quiet;
    wxDir dir;
    if (m_folder.empty() || !wxDirExists(m_folder) || !dir.Open(m_folder))
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxT("*.*"), wxDIR_FILES); more; more = dir.GetNext(&name))
        if (wxImageBlock::DetermineImageType(name) != -1)
            m_fileList.Add(name);
    if (m_mode & wxPINBOARD_IMAGE_RANDOM)
        ShuffleFileList(m_fileList);
    else
        m_fileList.Sort();
    return true;
}

void wxImagePinboardShape::ShuffleFileList(wxArrayString& files)
{
    if (files.GetCount() < 2)
        return;
    wxArrayString shuffled;
    while (!files.IsEmpty())
    {
        const wxString entry = files[0];
        files.RemoveAt(0);
        const size_t n = shuffled.GetCount();
        if (n == 0)
        {
            shuffled.Add(entry);
            continue;
        }
        // Choosing the last index appends, a smaller one inserts before that entry: C put into A,
        // B gives C, A, B for p = 0 and A, B, C for p = 1.
        const size_t p = static_cast<size_t>(std::rand()) % n;
        if (p == n - 1)
            shuffled.Add(entry);
        else
            shuffled.Insert(entry, p);
    }
    files = shuffled;
}

void wxImagePinboardShape::ShowNextSlide()
{
    if (m_fileList.IsEmpty())
        return;
    // Wraps round at the end: with 3 files the index 3 goes back to 0. It also covers a list that
    // has become shorter since the last slide.
    if (m_slideIndex < 0 || static_cast<size_t>(m_slideIndex) >= m_fileList.GetCount())
        m_slideIndex = 0;
    const wxString path = m_folder + wxT("/") + m_fileList[static_cast<size_t>(m_slideIndex)];
    // A file that has gone or cannot be read leaves the present picture up; the index still moves
    // on, so the next turn tries the file after it.
    if (wxFileExists(path))
    {
        wxLogNull quiet;
        wxImage image;
        wxImageBlock block;
        if (block.LoadImageFile(path, image, static_cast<wxBitmapType>(wxImageBlock::DetermineImageType(path)), 80) && image.IsOk())
        {
            m_imageBlock = block;
            m_decodeFailed = false;
            // Larger slides are shrunk to the note's longest side, smaller ones keep their own
            // size, and the note then fits the result.
            PictureNoteFitWithin(image, m_maxDimension);
            m_bitmap = wxBitmap(image);
            if (m_bitmap.IsOk())
                FitToBitmap();
            if (wxPinboardCtrl* ctrl = GetBoardCtrl())
                ctrl->Refresh(false);
        }
    }
    // Counted from the end of loading, so a slow picture still stays for its full interval.
    m_nextChange = wxGetPinboardSlideshowTime() + m_interval;
    ++m_slideIndex;
}

// Uses the list as it is, without reading the folder again.
void wxImagePinboardShape::ShowFirstSlide()
{
    m_slideIndex = 0;
    ShowNextSlide();
}

void wxImagePinboardShape::StartSlideshow()
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    // Cleared first and set again only at the end, so each early return leaves the show marked as
    // stopped. With an interval of 0 or less the first slide appears but no timer runs.
    m_slideshowRunning = false;
    if (!LoadFileList())
        return;
    m_slideIndex = 0;
    ShowNextSlide();
    if (m_interval <= 0)
        return;
    m_nextChange = wxGetPinboardSlideshowTime() + m_interval;
    m_timer.Start(m_interval * 1000, wxTIMER_CONTINUOUS);
    m_slideshowRunning = true;
}

void wxImagePinboardShape::StopSlideshow()
{
    if (m_timer.IsRunning())
    {
        m_timer.Stop();
        m_slideshowRunning = false;
    }
}

// Fills this note from the file and adds it through a command. Each return of false comes before
// the command exists, so the note is then still the caller's; after the submit it belongs to the
// command's state or the board.
bool wxImagePinboardShape::AddFromFile(const wxString& path, wxPinboardData* board, wxPinboardCtrl* ctrl,
                                       bool withCaption)
{
    if (!board)
        return false;
    if (ctrl)
    {
        // Open edits are ended before the submit, because ending one submits a command of its own.
        ctrl->EndEdits();
        ctrl->DeselectAll();
    }
    const int type = GetImageTypeFromFilename(path);
    wxImage image;
    {
        wxLogNull quiet;
        if (type == -1 || !wxLoadImageFileChecked(path, image, static_cast<wxBitmapType>(type)))
            return false;
    }
    // Shrinking comes before the encoding, so that the note stores the smaller picture. The busy
    // cursor waits until the question this may ask is over.
    ShrinkPictureForInsert(image, ctrl ? wxGetTopLevelParent(ctrl) : nullptr);
    wxBusyCursor busy;
    wxImageBlock block;
    if (!block.MakeImageBlock(image, type, 80))
        return false;
    auto* command = new wxPinboardCommand(_("New Picture Note"), board);
    SetImageBlock(block);
    m_imageWidth = image.GetWidth();
    m_imageHeight = image.GetHeight();
    SetCaption(qmShownFileName(path));
    SetStyle(withCaption ? wxPINBOARD_SHAPE_CAPTION_TOP : 0);
    const wxPinboardVisualProperties& look = board->GetVisualProperties();
    SetPosition(ctrl ? ctrl->GetNewShapePosition() : wxPoint(0, 0));
    SetFont(look.m_shapeFont);
    SetBackgroundColour(look.m_shapeBackgroundColour);
    // The width set here decides how wide the bitmap is made; the height then follows the picture.
    SetSize(look.m_shapeSize);
    // The note goes in as the kept shape with no board shape, since doing the add moves it from
    // one to the other.
    command->AddState(new wxPinboardCommandState(wxPINBOARD_STATE_ADD, this, nullptr));
    wxPinboardSubmit(board, command);
    if (ctrl)
        ctrl->ActivateShape(this);
    return true;
}

// Mode 1 shrinks without asking, mode 2 asks first, and any other value, or no project manager,
// leaves the picture alone. Returns true only if the picture was changed.
bool ShrinkPictureForInsert(wxImage& image, wxWindow* parent)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    const int mode = manager ? manager->GetIntSetting(wxT("Pinboard/ScalePictureMode"), 0) : 0;
    int maximum = manager ? manager->GetIntSetting(wxT("Pinboard/ScalePictureMax"), 0) : 0;
    // A missing or tiny setting counts as 10, so the picture cannot be shrunk to nothing.
    if (maximum < 10)
        maximum = 10;
    if (mode != 1 && mode != 2)
        return false;
    const bool landscape = image.GetWidth() > image.GetHeight();
    // Checked before the question, so the user is asked only about a picture that would really
    // shrink.
    if ((landscape ? image.GetWidth() : image.GetHeight()) <= maximum)
        return false;
    if (mode == 2 && wxMessageBox(_("Shrink this picture for increased performance?"), _("New Picture"),
                                  wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return false;
    return PictureNoteFitWithin(image, maximum);
}
