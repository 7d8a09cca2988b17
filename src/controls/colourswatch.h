// A small control that shows a colour or a tiled background picture and lets the user change it with
// one click, and the two validators that connect it to dialog data.
//
// Caller's contract: after a click the swatch sends wxEVT_COLOUR_SWATCH_CLICKED with its own id. In colour
// kind that happens only when the colour chooser ended with OK; in bitmap kind it always happens, whether
// or not a picture was chosen, so handlers read the swatch rather than assume a change.
#pragma once

#include "images/imageblock.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/control.h>
#include <wx/event.h>
#include <wx/validate.h>

#include <vector>

class WXDLLIMPEXP_FWD_CORE wxMenu;

// The two kinds of swatch.
enum
{
    wxCOLOUR_SWATCH_COLOUR = 1,
    wxCOLOUR_SWATCH_BITMAP = 2
};

// Window style bits of the swatch, besides the usual border bits.
// In bitmap kind a click shows the menu of the pictures in the background folder instead of the file chooser.
#define wxCOLOUR_SWATCH_BACKGROUND_MENU 0x100
// A loaded picture is also kept as its file's bytes in the image block, from which the bitmap can be rebuilt.
#define wxCOLOUR_SWATCH_KEEP_IMAGE_BLOCK 0x1000

class wxColourSwatch : public wxControl
{
public:
    wxColourSwatch() { Init(); }
    wxColourSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator)
    {
        Init();
        Create(parent, id, pos, size, style, validator);
    }
    ~wxColourSwatch() override;

    // A style without border bits gets the theme's default border.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxValidator& validator = wxDefaultValidator);

    // The colour is also the window's background colour, which colour kind shows.
    void SetColour(const wxColour& colour);
    const wxColour& GetColour() const { return m_colour; }
    // Six hexadecimal digits RRGGBB without "#", either case on input, upper case on output. Text that
    // is not a colour leaves the swatch as it was.
    void SetColourHex(const wxString& text);
    wxString GetColourHex() const;

    // The bitmap and the path of the file it came from (empty when none).
    void SetBitmap(const wxString& name, const wxBitmap& bitmap);
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    const wxString& GetBitmapName() const { return m_bitmapName; }

    void SetImageBlock(const wxImageBlock& block) { m_imageBlock = block; }
    const wxImageBlock& GetImageBlock() const { return m_imageBlock; }
    wxImageBlock& GetImageBlock() { return m_imageBlock; }

    // wxCOLOUR_SWATCH_COLOUR or wxCOLOUR_SWATCH_BITMAP; set by the owner or the type validator.
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }

    // The folder the background menu lists and the file chooser proposes; empty by default.
    void SetBackgroundFolder(const wxString& folder) { m_backgroundFolder = folder; }
    const wxString& GetBackgroundFolder() const { return m_backgroundFolder; }

    // Pops up the menu of the pictures in the background folder; shows nothing when the folder is unset,
    // missing or holds no pictures.
    virtual void ShowBackgroundMenu();
    // Decodes the picture file and shows it. False, changing nothing, for an empty path, a missing file or
    // an extension without image type; a picture that cannot be decoded is also reported to the user.
    virtual bool LoadBackgroundImage(const wxString& path);
    // With wxCOLOUR_SWATCH_KEEP_IMAGE_BLOCK and a non-empty block, rebuilds the bitmap from the block.
    virtual bool UpdateBitmapFromImageBlock();
    // The path of the picture the user chose in a file chooser on the parent; empty when cancelled.
    virtual wxString ChooseBackgroundImage(wxWindow* parent);

protected:
    void Init();
    // Fills the area as the swatch shows it: in bitmap kind the background colour with the bitmap tiled
    // from the top-left corner; in colour kind nothing (the window's own background shows).
    void PaintSwatch(wxDC& dc, const wxSize& area);
    wxSize DoGetBestSize() const override { return GetSize(); }

    // The picture files of the background folder whose extensions name image formats, sorted by name.
    wxArrayString ListBackgroundPictures() const;
    // Replaces the background menu with one item per picture; null (no menu) when there are none. The
    // items' ids are the swatch's own, so none of them can start a command of another window.
    wxMenu* MakeBackgroundMenu();

    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnBackgroundMenu(wxCommandEvent& event);

private:
    // Opens the chooser of the swatch's kind; false when a colour chooser was cancelled.
    bool ChooseForKind(wxWindow* parent);
    // Gives back the ids of the current background menu and deletes it.
    void DropBackgroundMenu();

    int m_kind;
    wxBitmap m_bitmap;
    wxString m_bitmapName;
    wxColour m_colour;
    wxString m_backgroundFolder;
    wxMenu* m_backgroundMenu;
    wxArrayString m_backgroundMenuNames;
    wxWindowID m_backgroundMenuFirstId;
    wxImageBlock m_imageBlock;

    wxDECLARE_CLASS(wxColourSwatch);
    wxDECLARE_NO_COPY_CLASS(wxColourSwatch);
    wxDECLARE_EVENT_TABLE();
};

// Sent after a click on a swatch; handlers read the swatch.
class wxColourSwatchEvent : public wxNotifyEvent
{
public:
    wxColourSwatchEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxNotifyEvent(type, id) {}
    wxEvent* Clone() const override { return new wxColourSwatchEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(wxColourSwatchEvent);
};

wxDECLARE_EVENT(wxEVT_COLOUR_SWATCH_CLICKED, wxColourSwatchEvent);

typedef void (wxEvtHandler::*wxColourSwatchEventFunction)(wxColourSwatchEvent&);
#define wxColourSwatchEventHandler(func) wxEVENT_HANDLER_CAST(wxColourSwatchEventFunction, func)
#define EVT_COLOUR_SWATCH_CLICKED(id, fn) \
    wx__DECLARE_EVT1(wxEVT_COLOUR_SWATCH_CLICKED, id, wxColourSwatchEventHandler(fn))

// "Bitmap" gives wxCOLOUR_SWATCH_BITMAP; every other text (compared exactly) the colour kind.
int wxColourSwatchTypeFromString(const wxString& text);
// wxCOLOUR_SWATCH_BITMAP gives "Bitmap", every other kind "Colour".
wxString wxColourSwatchTypeToString(int kind);

// Moves a colour and the background picture's companions between caller-owned variables (any of them
// null) and a swatch.
class wxColourSwatchValidator : public wxValidator
{
public:
    wxColourSwatchValidator(wxColour* colour, wxBitmap* bitmap = nullptr, wxString* bitmapName = nullptr);
    wxColourSwatchValidator(wxColour* colour, wxImageBlock* imageBlock);
    // The colour as six hexadecimal digits RRGGBB without "#".
    explicit wxColourSwatchValidator(wxString* colourHex);
    wxColourSwatchValidator() = default;
    wxColourSwatchValidator(const wxColourSwatchValidator& validator);

    wxObject* Clone() const override { return new wxColourSwatchValidator(*this); }
    bool Copy(const wxColourSwatchValidator& validator);

    // True when attached to a swatch with at least one variable bound; checks nothing else.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    // The swatch when the validator is attached to one and has something to move; else null.
    wxColourSwatch* GetBoundSwatch() const;

    wxColour* m_colour = nullptr;
    wxBitmap* m_bitmap = nullptr;
    wxString* m_bitmapName = nullptr;
    wxImageBlock* m_imageBlock = nullptr;
    wxString* m_colourHex = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxColourSwatchValidator);
};

// Connects a choice of "Colour" and "Bitmap" (entries in that order, labels the dialog's own) to a
// type-name variable, and switches the swatch's kind as soon as the user changes the choice.
class wxColourSwatchTypeValidator : public wxValidator
{
public:
    wxColourSwatchTypeValidator(wxString* typeName, wxColourSwatch* swatch);
    wxColourSwatchTypeValidator();
    wxColourSwatchTypeValidator(const wxColourSwatchTypeValidator& validator);

    wxObject* Clone() const override { return new wxColourSwatchTypeValidator(*this); }
    bool Copy(const wxColourSwatchTypeValidator& validator);

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    void OnChoice(wxCommandEvent& event);

private:
    // The stored value of the choice's entry: from the value list while the position is inside it, else
    // the entry's own text.
    wxString ValueAt(int selection) const;

    wxString* m_typeName = nullptr;
    wxColourSwatch* m_swatch = nullptr;
    wxArrayString m_values;

    wxDECLARE_DYNAMIC_CLASS(wxColourSwatchTypeValidator);
    wxDECLARE_EVENT_TABLE();
};
