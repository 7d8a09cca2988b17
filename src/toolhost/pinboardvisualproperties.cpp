/*
 * Keeps the look of a pinboard: colours, fonts, shape size and three pictures, for the background,
 * the shapes and the logo. Each picture has a file name, an image block and a bitmap; the Load
 * methods start from the file name, the Make methods from the block. ReplaceMissingPictureFiles
 * alters names only, so it has to run before the Load calls if they are to use the replacements.
 */
#include "toolhost/pinboardvisualproperties.h"

#include "foundation/files/paths.h"
#include "images/styledpicture.h"
#include "toolhost/userfolders.h"

#include <wx/filefn.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxPinboardVisualProperties, wxObject);

namespace
{
// The empty face name leaves the choice of a sans-serif face to the platform.
wxFont PinboardDefaultFont(int pointSize)
{
    return wxFont(pointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                  wxFONTENCODING_DEFAULT);
}
} // namespace

wxPinboardVisualProperties::wxPinboardVisualProperties()
{
    ResetToDefaults();
}

// Covers styles, colours, fonts and the shape size. File names, image blocks, bitmaps and the logo
// stay as they are, so a reset does not remove a chosen picture.
void wxPinboardVisualProperties::ResetToDefaults()
{
    m_backgroundStyle = wxPICTURE_STYLE_BITMAP;
    m_shapeBackgroundStyle = wxPICTURE_STYLE_COLOUR;
    m_backgroundColour = wxColour(90, 144, 218);
    m_shapeBackgroundColour = *wxWHITE;
    m_textColour = *wxBLACK;
    m_shapeFont = PinboardDefaultFont(10);
    m_captionFont = PinboardDefaultFont(8);
    m_shapeSize = wxSize(200, 200);
}

// Replaces only invalid fonts and keeps valid ones. The sizes 10 and 8 repeat those in
// ResetToDefaults and should change together with them.
void wxPinboardVisualProperties::EnsureFonts()
{
    if (!m_shapeFont.IsOk())
        m_shapeFont = PinboardDefaultFont(10);
    if (!m_captionFont.IsOk())
        m_captionFont = PinboardDefaultFont(8);
}

// Takes the image blocks and bitmaps along with the settings. A new field must be added here, and
// to IsSameAs if it is a setting.
void wxPinboardVisualProperties::Copy(const wxPinboardVisualProperties& other)
{
    m_backgroundFilename = other.m_backgroundFilename;
    m_backgroundStyle = other.m_backgroundStyle;
    m_backgroundBitmap = other.m_backgroundBitmap;
    m_backgroundColour = other.m_backgroundColour;
    m_backgroundImageBlock = other.m_backgroundImageBlock;
    m_logoFilename = other.m_logoFilename;
    m_logoBitmap = other.m_logoBitmap;
    m_logoImageBlock = other.m_logoImageBlock;
    m_shapeFont = other.m_shapeFont;
    m_captionFont = other.m_captionFont;
    m_textColour = other.m_textColour;
    m_shapeSize = other.m_shapeSize;
    m_shapeBackgroundFilename = other.m_shapeBackgroundFilename;
    m_shapeBackgroundStyle = other.m_shapeBackgroundStyle;
    m_shapeBackgroundBitmap = other.m_shapeBackgroundBitmap;
    m_shapeBackgroundColour = other.m_shapeBackgroundColour;
    m_shapeBackgroundImageBlock = other.m_shapeBackgroundImageBlock;
}

// Compares settings only. Two objects with equal file names count as the same even if their image
// blocks or bitmaps differ.
bool wxPinboardVisualProperties::IsSameAs(const wxPinboardVisualProperties& other) const
{
    return m_shapeBackgroundStyle == other.m_shapeBackgroundStyle &&
           m_shapeBackgroundColour == other.m_shapeBackgroundColour &&
           m_shapeBackgroundFilename == other.m_shapeBackgroundFilename &&
           m_backgroundStyle == other.m_backgroundStyle && m_backgroundColour == other.m_backgroundColour &&
           m_backgroundFilename == other.m_backgroundFilename && m_logoFilename == other.m_logoFilename &&
           m_textColour == other.m_textColour && m_shapeFont == other.m_shapeFont &&
           m_captionFont == other.m_captionFont && m_shapeSize == other.m_shapeSize;
}

bool wxPinboardVisualProperties::LoadBackgroundBitmap(bool force)
{
    return wxLoadStyledPictureFromFile(m_backgroundFilename, m_backgroundStyle, m_backgroundImageBlock,
                                       m_backgroundBitmap, force);
}

// Works from the block already held, so the file name plays no part.
bool wxPinboardVisualProperties::MakeBackgroundBitmapFromBlock(bool force)
{
    return wxLoadStyledPictureFromBlock(m_backgroundStyle, m_backgroundImageBlock, m_backgroundBitmap, force);
}

bool wxPinboardVisualProperties::LoadShapeBackgroundBitmap(bool force)
{
    return wxLoadStyledPictureFromFile(m_shapeBackgroundFilename, m_shapeBackgroundStyle,
                                       m_shapeBackgroundImageBlock, m_shapeBackgroundBitmap, force);
}

bool wxPinboardVisualProperties::MakeShapeBackgroundBitmapFromBlock(bool force)
{
    return wxLoadStyledPictureFromBlock(m_shapeBackgroundStyle, m_shapeBackgroundImageBlock,
                                        m_shapeBackgroundBitmap, force);
}

bool wxPinboardVisualProperties::LoadLogoBitmap()
{
    // The logo has no style field, so a local bitmap style fills the parameter and is dropped
    // afterwards. The force argument is fixed to true here.
    wxString unusedStyle = wxPICTURE_STYLE_BITMAP;
    return wxLoadStyledPictureFromFile(m_logoFilename, unusedStyle, m_logoImageBlock, m_logoBitmap, true);
}

bool wxPinboardVisualProperties::MakeLogoBitmapFromBlock()
{
    wxString unusedStyle = wxPICTURE_STYLE_BITMAP;
    return wxLoadStyledPictureFromBlock(unusedStyle, m_logoImageBlock, m_logoBitmap, true);
}

void wxPinboardVisualProperties::ReplaceMissingPictureFiles()
{
    ReplaceMissingPictureFiles(AppendPathComponent(GetUserDataDir(), wxT("Backgrounds")));
}

void wxPinboardVisualProperties::ReplaceMissingPictureFiles(const wxString& backgroundsDir)
{
    // An empty name means no picture and stays empty. The normalised path serves only the
    // existence test; a name whose file is found is kept as stored. With a missing file and the
    // folder "D", the name becomes blue_paint.jpg inside "D", without a check that this file
    // exists.
    if (!m_backgroundFilename.empty() && !wxFileExists(wxNormalisePath(m_backgroundFilename)))
        m_backgroundFilename = AppendPathComponent(backgroundsDir, wxT("blue_paint.jpg"));
    // The shapes get a different replacement picture from the background; the logo's name is not
    // checked at all.
    if (!m_shapeBackgroundFilename.empty() && !wxFileExists(wxNormalisePath(m_shapeBackgroundFilename)))
        m_shapeBackgroundFilename = AppendPathComponent(backgroundsDir, wxT("170x104.jpg"));
}
