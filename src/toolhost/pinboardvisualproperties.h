// The look of one board: its background (a plain colour or a tiled picture), an optional logo drawn in
// the middle, and what new notes take (background colour or picture, text colour, note and caption
// fonts, size). Every board keeps one; the settings keep the user's default look.
//
// The bitmaps are the decoded pictures, ready for drawing; the image blocks keep the file bytes so a
// picture travels inside the board file. A style other than exactly "Bitmap" paints a plain colour.
#pragma once

#include "images/imageblock.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>

class wxPinboardVisualProperties : public wxObject
{
public:
    wxPinboardVisualProperties();
    wxPinboardVisualProperties(const wxPinboardVisualProperties& other) : wxObject() { Copy(other); }
    wxPinboardVisualProperties& operator=(const wxPinboardVisualProperties& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }

    // Styles, colours, fonts and note size to their defaults; file names, bitmaps and blocks stay.
    void ResetToDefaults();
    // The default note (10 point) and caption (8 point) fonts where a font is not set.
    void EnsureFonts();
    // Every field; image blocks are copied byte for byte, bitmaps and fonts share the other's data.
    void Copy(const wxPinboardVisualProperties& other);
    // Styles, colours, file names, fonts and note size; pictures and blocks are not compared.
    bool IsSameAs(const wxPinboardVisualProperties& other) const;
    // A background or note background file name that names no existing file becomes the installed
    // picture of the user's "Backgrounds" folder ("blue_paint.jpg", "170x104.jpg"); empty names stay.
    void ReplaceMissingPictureFiles();
    void ReplaceMissingPictureFiles(const wxString& backgroundsDir);

    // The picture from its file (or block), when forced or when the style is "Bitmap"; a picture that
    // cannot be had turns the style to "Colour", keeps the old bitmap and answers false.
    bool LoadBackgroundBitmap(bool force);
    bool MakeBackgroundBitmapFromBlock(bool force);
    bool LoadShapeBackgroundBitmap(bool force);
    bool MakeShapeBackgroundBitmapFromBlock(bool force);
    // The logo has no style: false, with nothing changed, when there is no picture to load.
    bool LoadLogoBitmap();
    bool MakeLogoBitmapFromBlock();

    void SetBackgroundColour(const wxColour& colour) { m_backgroundColour = colour; }
    void SetShapeBackgroundColour(const wxColour& colour) { m_shapeBackgroundColour = colour; }
    void SetTextColour(const wxColour& colour) { m_textColour = colour; }
    void SetBackgroundFilename(const wxString& filename) { m_backgroundFilename = filename; }
    void SetShapeBackgroundFilename(const wxString& filename) { m_shapeBackgroundFilename = filename; }
    void SetShapeBackgroundStyle(const wxString& style) { m_shapeBackgroundStyle = style; }
    void SetShapeSize(const wxSize& size) { m_shapeSize = size; }
    const wxBitmap& GetBackgroundBitmap() const { return m_backgroundBitmap; }
    const wxColour& GetBackgroundColour() const { return m_backgroundColour; }
    const wxBitmap& GetLogoBitmap() const { return m_logoBitmap; }
    const wxString& GetShapeBackgroundFilename() const { return m_shapeBackgroundFilename; }
    const wxString& GetShapeBackgroundStyle() const { return m_shapeBackgroundStyle; }
    wxImageBlock& GetBackgroundImageBlock() { return m_backgroundImageBlock; }
    wxImageBlock& GetLogoImageBlock() { return m_logoImageBlock; }
    wxImageBlock& GetShapeBackgroundImageBlock() { return m_shapeBackgroundImageBlock; }

    wxString m_backgroundFilename;
    wxString m_backgroundStyle;
    wxBitmap m_backgroundBitmap;
    wxColour m_backgroundColour;
    wxImageBlock m_backgroundImageBlock;
    wxString m_logoFilename;
    wxBitmap m_logoBitmap;
    wxImageBlock m_logoImageBlock;
    wxFont m_shapeFont;
    wxFont m_captionFont;
    wxColour m_textColour;
    wxSize m_shapeSize;
    wxString m_shapeBackgroundFilename;
    wxString m_shapeBackgroundStyle;
    wxBitmap m_shapeBackgroundBitmap;
    wxColour m_shapeBackgroundColour;
    wxImageBlock m_shapeBackgroundImageBlock;

private:
    wxDECLARE_DYNAMIC_CLASS(wxPinboardVisualProperties);
};
