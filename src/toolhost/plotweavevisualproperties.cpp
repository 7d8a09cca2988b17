/*
 * Fills, copies, compares and repairs the appearance record of an outline and has its pictures
 * decoded for drawing. A new record starts from SetDefaults, which asks the installed defaults
 * object for the backgrounds folder; CopyFromSettings can then bring in the user's record.
 * CheckBackgroundFile belongs before the two file loaders, because they read the names it may
 * replace. The installed defaults object is one pointer for the whole program, with a built-in
 * object standing in while it is null.
 */
#include "toolhost/plotweavevisualproperties.h"
#include "toolhost/plotweavevisualdefaults.h"

#include "images/styledpicture.h"
#include "foundation/files/appfunctions.h"
#include "foundation/files/paths.h"
#include "foundation/text/stringlists.h"

#include <wx/filefn.h>
#include <wx/image.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveVisualProperties, wxObject);

namespace
{
const char* const VisualBitmapStyle = "Bitmap";
const char* const VisualColourStyle = "Colour";

wxFont VisualDefaultFont(int pointSize)
{
    return wxFont(pointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
                  wxFONTENCODING_DEFAULT);
}

// Stored names may use "\" between folders.
bool VisualFileExists(const wxString& name)
{
    // Only the name passed to the test is normalised; the stored one keeps its spelling. A folder
    // does not count as a file.
    return !name.empty() && wxFileExists(wxNormalisePath(name));
}

} // namespace

qmPlotweaveVisualProperties::qmPlotweaveVisualProperties()
    : m_cardWidth(0), m_cardHeight(0), m_cardDisplayPolicy(0), m_cardOrderPolicy(0), m_layoutMode(0),
      m_matchNames(false)
{
    // SetDefaults calls into the installed defaults object, so a GetBackgroundsDir override that
    // itself constructs a record would recurse without end.
    SetDefaults();
}

wxString qmPlotweaveVisualProperties::GetDefaultBackgroundFile()
{
    // Builds the path without checking that the picture is there. The folder is asked for afresh
    // on each call, so a newly installed defaults object takes effect at once.
    return wxJoinPath(wxNormalisePath(qmGetPlotweaveVisualDefaults().GetBackgroundsDir()), "DefaultPlotweave.jpg");
}

wxString qmPlotweaveVisualProperties::GetDefaultCardBackgroundFile()
{
    return wxJoinPath(wxNormalisePath(qmGetPlotweaveVisualDefaults().GetBackgroundsDir()), "170x104.jpg");
}

void qmPlotweaveVisualProperties::SetDefaults()
{
    // Only names and styles are set here and no picture is decoded, so LoadBackgroundImage must
    // follow before the bitmap matches them.
    m_backgroundFilename = GetDefaultBackgroundFile();
    m_backgroundStyle = VisualBitmapStyle;
    m_backgroundColour = wxColour(140, 172, 179);
    m_cardBackgroundFilename = GetDefaultCardBackgroundFile();
    m_cardBackgroundStyle = VisualColourStyle;
    m_cardBackgroundColour = wxColour(255, 255, 255);
    m_trackLabelFont = VisualDefaultFont(8);
    m_cardLabelFont = VisualDefaultFont(7);
    m_columnLabelFont = VisualDefaultFont(7);
    m_summaryWindowFont = VisualDefaultFont(10);
    m_contentWindowFont = VisualDefaultFont(10);
    m_annotationWindowFont = VisualDefaultFont(10);
    m_trackLabelColour = *wxBLACK;
    m_cardLabelColour = *wxBLACK;
    m_columnLabelColour = *wxBLACK;
    m_cardWidth = 100;
    m_cardHeight = 50;
    m_cardDisplayPolicy = qmCARD_DISPLAY_TEXT;
    m_cardOrderPolicy = qmCARD_ORDER_CUSTOM;
    m_layoutMode = 0;
    m_matchNames = false;
}

void qmPlotweaveVisualProperties::Copy(const qmPlotweaveVisualProperties& props)
{
    if (&props == this)
        return;
    // A field added to the record needs a line here too, or copies keep their old value for it.
    // Bitmaps and fonts are reference-counted by wxWidgets, so these assignments share data
    // instead of duplicating pixels.
    m_backgroundFilename = props.m_backgroundFilename;
    m_backgroundStyle = props.m_backgroundStyle;
    m_backgroundBitmap = props.m_backgroundBitmap;
    m_backgroundColour = props.m_backgroundColour;
    m_cardBackgroundFilename = props.m_cardBackgroundFilename;
    m_cardBackgroundStyle = props.m_cardBackgroundStyle;
    m_cardBackgroundBitmap = props.m_cardBackgroundBitmap;
    m_cardBackgroundColour = props.m_cardBackgroundColour;
    m_trackLabelFont = props.m_trackLabelFont;
    m_cardLabelFont = props.m_cardLabelFont;
    m_columnLabelFont = props.m_columnLabelFont;
    m_summaryWindowFont = props.m_summaryWindowFont;
    m_contentWindowFont = props.m_contentWindowFont;
    m_annotationWindowFont = props.m_annotationWindowFont;
    m_trackLabelColour = props.m_trackLabelColour;
    m_cardLabelColour = props.m_cardLabelColour;
    m_columnLabelColour = props.m_columnLabelColour;
    m_cardWidth = props.m_cardWidth;
    m_cardHeight = props.m_cardHeight;
    m_cardDisplayPolicy = props.m_cardDisplayPolicy;
    m_cardOrderPolicy = props.m_cardOrderPolicy;
    m_layoutMode = props.m_layoutMode;
    m_backgroundImage = props.m_backgroundImage;
    m_cardBackgroundImage = props.m_cardBackgroundImage;
    m_matchNames = props.m_matchNames;
    m_matchingNames = props.m_matchingNames;
}

void qmPlotweaveVisualProperties::Assign(const qmPlotweaveVisualProperties& props)
{
    SetDefaults();
    Copy(props);
}

void qmPlotweaveVisualProperties::CopyFromSettings()
{
    // The record is read at the moment of the call, so later changes to the settings do not reach
    // this one. In the fallback the bitmaps, image blocks and matching names stay as they were,
    // whereas Copy replaces them.
    const qmPlotweaveVisualProperties* defaults = qmGetPlotweaveVisualDefaults().GetDefaultVisualProperties();
    if (defaults)
        Copy(*defaults);
    else
        SetDefaults();
}

bool qmPlotweaveVisualProperties::IsEqual(const qmPlotweaveVisualProperties& props) const
{
    // Two records that differ only in their loaded pictures count as equal. The matching names are
    // compared in order, so "Map,Photo" and "Photo,Map" differ.
    return m_backgroundFilename == props.m_backgroundFilename && m_backgroundStyle == props.m_backgroundStyle &&
           m_backgroundColour == props.m_backgroundColour &&
           m_cardBackgroundFilename == props.m_cardBackgroundFilename &&
           m_cardBackgroundStyle == props.m_cardBackgroundStyle &&
           m_cardBackgroundColour == props.m_cardBackgroundColour && m_trackLabelFont == props.m_trackLabelFont &&
           m_cardLabelFont == props.m_cardLabelFont && m_columnLabelFont == props.m_columnLabelFont &&
           m_summaryWindowFont == props.m_summaryWindowFont && m_contentWindowFont == props.m_contentWindowFont &&
           m_annotationWindowFont == props.m_annotationWindowFont &&
           m_trackLabelColour == props.m_trackLabelColour && m_cardLabelColour == props.m_cardLabelColour &&
           m_columnLabelColour == props.m_columnLabelColour && m_cardWidth == props.m_cardWidth &&
           m_cardHeight == props.m_cardHeight && m_cardDisplayPolicy == props.m_cardDisplayPolicy &&
           m_cardOrderPolicy == props.m_cardOrderPolicy && m_layoutMode == props.m_layoutMode &&
           m_matchNames == props.m_matchNames && m_matchingNames == props.m_matchingNames;
}

wxString qmPlotweaveVisualProperties::GetMatchingNamesText() const
{
    return JoinStrings(m_matchingNames, ",");
}

void qmPlotweaveVisualProperties::SetMatchingNamesText(const wxString& text)
{
    m_matchingNames = StringToArray(text, ",");
}

void qmPlotweaveVisualProperties::CheckBackgroundFile()
{
    // An empty name stays empty. The default put in place of a missing file is not itself tested;
    // if it is missing too, the loader turns the style to plain colour.
    if (!m_backgroundFilename.empty() && !VisualFileExists(m_backgroundFilename))
        m_backgroundFilename = GetDefaultBackgroundFile();
    if (!m_cardBackgroundFilename.empty() && !VisualFileExists(m_cardBackgroundFilename))
        m_cardBackgroundFilename = GetDefaultCardBackgroundFile();
}

bool qmPlotweaveVisualProperties::LoadBackgroundImage(bool force)
{
    return wxLoadStyledPictureFromFile(m_backgroundFilename, m_backgroundStyle, m_backgroundImage, m_backgroundBitmap, force);
}

bool qmPlotweaveVisualProperties::LoadCardBackgroundImage(bool force)
{
    return wxLoadStyledPictureFromFile(m_cardBackgroundFilename, m_cardBackgroundStyle, m_cardBackgroundImage,
                              m_cardBackgroundBitmap, force);
}

bool qmPlotweaveVisualProperties::LoadBackgroundFromBlock(bool force)
{
    // No file name takes part, so a picture carried in the project file can be shown where its
    // original file does not exist.
    return wxLoadStyledPictureFromBlock(m_backgroundStyle, m_backgroundImage, m_backgroundBitmap, force);
}

bool qmPlotweaveVisualProperties::LoadCardBackgroundFromBlock(bool force)
{
    return wxLoadStyledPictureFromBlock(m_cardBackgroundStyle, m_cardBackgroundImage, m_cardBackgroundBitmap, force);
}

namespace
{
qmPlotweaveVisualDefaults* g_plotweaveVisualDefaults = nullptr;
} // namespace

const qmPlotweaveVisualProperties* qmPlotweaveVisualDefaults::GetDefaultVisualProperties() const
{
    return nullptr;
}

wxString qmPlotweaveVisualDefaults::GetBackgroundsDir() const
{
    wxString folder;
    wxGetUserDataFolder(folder, wxEmptyString, false, false);
    return wxJoinPath(folder, "Backgrounds");
}

void qmSetPlotweaveVisualDefaults(qmPlotweaveVisualDefaults* defaults)
{
    // Records made earlier keep the paths they took from the previous object. The getter
    // dereferences this pointer, so an object must be uninstalled before it is destroyed.
    g_plotweaveVisualDefaults = defaults;
}

const qmPlotweaveVisualDefaults& qmGetPlotweaveVisualDefaults()
{
    // Built on the first call, so records constructed during static initialisation can use it.
    static const qmPlotweaveVisualDefaults s_builtIn;
    return g_plotweaveVisualDefaults ? *g_plotweaveVisualDefaults : s_builtIn;
}
