// The look of an outline: sheet and card backgrounds (a plain colour or a tiled picture), the card size,
// six fonts, three label colours, the card display and order policies, the layout mode and the
// annotation titles whose pictures cards show.
//
// The settings keep one record as the user's default; every document keeps its own, copied from the
// settings' record when the document is made. The bitmaps are the decoded pictures, ready for drawing;
// the image blocks keep the encoded bytes so a picture travels inside the project file.
#pragma once

#include "images/imageblock.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>

// Card display policies.
enum
{
    qmCARD_DISPLAY_TEXT = 0,
    qmCARD_DISPLAY_TEXT_AND_PICTURES = 1,
    qmCARD_DISPLAY_PICTURES = 2,
    qmCARD_DISPLAY_CONTENT = 3
};

// Card order policies.
enum
{
    qmCARD_ORDER_CUSTOM = 0,
    qmCARD_ORDER_TRACK = 1
};

// Layout mode bits.
enum
{
    qmLAYOUT_WRAP = 1
};

class qmPlotweaveVisualProperties : public wxObject
{
public:
    qmPlotweaveVisualProperties();
    qmPlotweaveVisualProperties(const qmPlotweaveVisualProperties& props) : wxObject() { Assign(props); }
    qmPlotweaveVisualProperties& operator=(const qmPlotweaveVisualProperties& props)
    {
        Assign(props);
        return *this;
    }

    // The defaults; bitmaps, image blocks and matching names keep their contents.
    void SetDefaults();
    // Every member, bitmaps and image blocks included.
    void Copy(const qmPlotweaveVisualProperties& props);
    void Assign(const qmPlotweaveVisualProperties& props);
    // Copy from the settings' record (the built-in defaults when the settings have none).
    void CopyFromSettings();
    // Every member but the bitmaps and image blocks.
    bool IsEqual(const qmPlotweaveVisualProperties& props) const;

    wxString GetMatchingNamesText() const;
    // Splits at "," without trimming the pieces.
    void SetMatchingNamesText(const wxString& text);

    // A background file that no longer exists is replaced by the default picture of its kind.
    void CheckBackgroundFile();
    // Load the picture from the file (forced, or when the style is "Bitmap"); a missing or unreadable
    // picture turns the style to "Colour" and answers false.
    bool LoadBackgroundImage(bool force);
    bool LoadCardBackgroundImage(bool force);
    // The same from the stored image block.
    bool LoadBackgroundFromBlock(bool force);
    bool LoadCardBackgroundFromBlock(bool force);

    // The default picture paths in the backgrounds folder.
    static wxString GetDefaultBackgroundFile();
    static wxString GetDefaultCardBackgroundFile();

    wxString m_backgroundFilename;
    wxString m_backgroundStyle;
    wxBitmap m_backgroundBitmap;
    wxColour m_backgroundColour;
    wxString m_cardBackgroundFilename;
    wxString m_cardBackgroundStyle;
    wxBitmap m_cardBackgroundBitmap;
    wxColour m_cardBackgroundColour;
    wxFont m_trackLabelFont;
    wxFont m_cardLabelFont;
    wxFont m_columnLabelFont;
    wxFont m_summaryWindowFont;
    wxFont m_contentWindowFont;
    wxFont m_annotationWindowFont;
    wxColour m_trackLabelColour;
    wxColour m_cardLabelColour;
    wxColour m_columnLabelColour;
    int m_cardWidth;
    int m_cardHeight;
    int m_cardDisplayPolicy;
    int m_cardOrderPolicy;
    int m_layoutMode;
    wxImageBlock m_backgroundImage;
    wxImageBlock m_cardBackgroundImage;
    bool m_matchNames;
    wxArrayString m_matchingNames;

    // Accessors in the wx manner for the members other code reads most.
    int GetCardWidth() const { return m_cardWidth; }
    void SetCardWidth(int width) { m_cardWidth = width; }
    int GetCardHeight() const { return m_cardHeight; }
    void SetCardHeight(int height) { m_cardHeight = height; }
    int GetCardDisplayPolicy() const { return m_cardDisplayPolicy; }
    void SetCardDisplayPolicy(int policy) { m_cardDisplayPolicy = policy; }
    int GetCardOrderPolicy() const { return m_cardOrderPolicy; }
    void SetCardOrderPolicy(int policy) { m_cardOrderPolicy = policy; }
    int GetLayoutMode() const { return m_layoutMode; }
    void SetLayoutMode(int mode) { m_layoutMode = mode; }
    const wxFont& GetCardLabelFont() const { return m_cardLabelFont; }
    void SetCardLabelFont(const wxFont& font) { m_cardLabelFont = font; }

private:
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveVisualProperties);
};
