// The picture note: one picture scaled to the note's width, or a slideshow of a folder's pictures. The note
// keeps the picture's encoded bytes, so a board file carries its pictures, and makes the screen bitmap on
// demand; its height always follows the picture's aspect. A picture that does not decode is remembered as
// such until the picture changes, so it is not decoded again at every drawing.
//
// The slideshow's timer only wakes idle processing; the board control's idle handler lets the note change
// its picture when one is due.
#pragma once

#include "images/imageblock.h"
#include "pinboard/shape.h"

#include <wx/bitmap.h>
#include <wx/timer.h>

class WXDLLIMPEXP_FWD_CORE wxImage;

// Display mode bits.
enum
{
    wxPINBOARD_IMAGE_SLIDESHOW = 1,
    wxPINBOARD_IMAGE_RANDOM = 2,
    wxPINBOARD_IMAGE_ALPHABETICAL = 4
};

class wxImagePinboardShape : public wxPinboardShape
{
public:
    wxImagePinboardShape();
    wxImagePinboardShape(const wxImagePinboardShape& other);
    ~wxImagePinboardShape() override;

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    void OnSizeChanged(const wxSize& size, bool interim) override;
    void ShowCaption(bool show, wxPinboardData* board) override;
    bool EditProperties(wxWindow* window, wxWindow* parent) override;
    bool HasProperties() const override { return true; }
    void SetOnBoard(bool onBoard, wxPinboardCtrl* ctrl) override;
    wxMenu* CreateContextMenu() override;
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;
    void UpdateLayout(wxPinboardCtrl* ctrl) override;
    void OnIdle() override;

    // Makes the bitmap for the note's width (less 2) from the picture; false when the picture does not
    // decode or has no size.
    virtual bool MakeBitmap(bool highQuality);
    virtual void ClearBitmap();
    virtual void FitToBitmap();

    // The picture becomes the image, stored as PNG.
    void SetImage(const wxImage& image);
    // The picture's bytes replaced; the bitmap is made again at the next drawing.
    void SetImageBlock(const wxImageBlock& block);
    // The picture chosen in the properties dialog replaces the note's own, and the note takes its size;
    // false (note unchanged) when there is no such file or it does not decode.
    bool LoadReplacementPicture(const wxString& file);
    wxSize GetImageSize() const { return wxSize(m_imageWidth, m_imageHeight); }

    void StartSlideshow();
    void StopSlideshow();
    bool LoadFileList();
    static void ShuffleFileList(wxArrayString& files);
    void ShowNextSlide();
    void ShowFirstSlide();
    void OnTimer(wxTimerEvent& event);

    // On a new note: the picture file becomes this note on the board through one "New Picture Note".
    // False (and nothing added) when the file does not decode.
    bool AddFromFile(const wxString& path, wxPinboardData* board, wxPinboardCtrl* ctrl, bool withCaption);

    wxImageBlock& GetImageBlock() { return m_imageBlock; }
    const wxImageBlock& GetImageBlock() const { return m_imageBlock; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    bool HasAlpha() const { return m_hasAlpha; }
    const wxString& GetFolder() const { return m_folder; }
    void SetFolder(const wxString& folder) { m_folder = folder; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    int GetInterval() const { return m_interval; }
    void SetInterval(int seconds) { m_interval = seconds; }
    int GetSlideIndex() const { return m_slideIndex; }
    int GetMaxDimension() const { return m_maxDimension; }
    void SetMaxDimension(int pixels) { m_maxDimension = pixels; }
    const wxArrayString& GetFileList() const { return m_fileList; }
    bool IsSlideshowRunning() const { return m_slideshowRunning; }
    void SetSlideshowRunning(bool running) { m_slideshowRunning = running; }
    wxTimer& GetTimer() { return m_timer; }
    long GetNextChangeTime() const { return m_nextChange; }

protected:
    void CopyPictureFrom(const wxImagePinboardShape& other);
    // The board's control, when the note is on a shown board.
    wxPinboardCtrl* GetBoardCtrl() const;

    wxImageBlock m_imageBlock;
    wxBitmap m_bitmap;
    bool m_hasAlpha = false;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    wxString m_folder;
    int m_mode = 0;
    int m_interval = 30;
    int m_slideIndex = 0;
    int m_maxDimension = 200;
    wxArrayString m_fileList;
    wxTimer m_timer;
    bool m_slideshowRunning = false;
    long m_nextChange = 0;
    // Set when the picture failed to decode, until the picture changes.
    bool m_decodeFailed = false;

private:
    wxDECLARE_DYNAMIC_CLASS(wxImagePinboardShape);
    wxDECLARE_EVENT_TABLE();
};

// Shrinks a picture about to be put on a board by the "Pinboard/ScalePictureMode" setting (1 always, 2
// after asking, others never) to "Pinboard/ScalePictureMax" (at least 10); true when it shrank.
bool ShrinkPictureForInsert(wxImage& image, wxWindow* parent);

// The slideshow's clock: local time in whole seconds. Tests set their own; null restores the real one.
using wxPinboardSlideshowClock = long (*)();
void wxSetPinboardSlideshowClock(wxPinboardSlideshowClock clock);
long wxGetPinboardSlideshowTime();
