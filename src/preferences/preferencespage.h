// What every preferences page and dialog shares: the live settings and the configuration store they
// bind to, the help text and tool tip of a control, and the section heading of the pages' layout.
#pragma once

#include <wx/string.h>

#include <functional>

class qmSettings;
class wxConfigBase;
class wxSizer;
class wxWindow;

// The application's live settings object; null in a program that has none (then no page is made).
qmSettings* qmPreferencesSettings();
// A change that holds whatever the open preferences dialog ends with (a reset a page does at once): made
// to the live settings and, while the dialog is open, to the copy its Cancel puts back.
void qmPreferencesChangeForGood(const std::function<void(qmSettings&)>& change);
// The configuration store that configuration validators bind; null before the project manager has one.
wxConfigBase* qmPreferencesConfig();
// Whether new controls get tool tips ("Misc/ShowToolTips"; on without settings).
bool qmPreferencesShowToolTips();
// The help text always, the same text as tool tip only while tool tips are on.
void qmPreferencesSetHelp(wxWindow* control, const wxString& text);
// A section heading into the vertical sizer: the bold text, then a line that takes the rest of the row.
void qmPreferencesAddHeading(wxWindow* parent, wxSizer* sizer, const wxString& text);
// The page's sizers: a vertical sizer filling the page, holding the returned sizer of the sections
// inside the outer border.
wxSizer* qmPreferencesBeginPage(wxWindow* page);
// A row below a heading, indented as the pages indent a section's controls; returns the row.
wxSizer* qmPreferencesIndentedRow(wxSizer* sections);
// A check box, unchecked until its validator fills it, with its help (none for empty), bound to the
// field when there is one.
class wxCheckBox;
wxCheckBox* qmPreferencesMakeCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& help,
                                      bool* field);
// The "Colour"/"Bitmap" choice of the fill beside a limited window and its swatch, added to the row and
// bound to the live settings' shared editor background.
class wxChoice;
class wxColourSwatch;
void qmPreferencesAddFillControls(wxWindow* parent, wxSizer* row, wxWindowID choiceId, wxWindowID swatchId,
                                  wxChoice*& choice, wxColourSwatch*& swatch);
// A pixel-size spin control with arrow keys, at least the width given: GTK draws its buttons beside the
// text, so a narrower control would hide them.
class wxSpinCtrl;
wxSpinCtrl* qmPreferencesMakeSpin(wxWindow* parent, wxWindowID id, int minimum, int maximum, int width);

// The main window that shows the outline document, or null.
class qmMainFrame;
class qmPlotweaveDocument;
qmMainFrame* qmPreferencesFindDocumentFrame(const qmPlotweaveDocument* document);

// Layout of the pages, in pixels.
enum
{
    qmPREFERENCES_OUTER_BORDER = 10,
    qmPREFERENCES_BORDER = 5,
    qmPREFERENCES_SPIN_WIDTH = 60
};
