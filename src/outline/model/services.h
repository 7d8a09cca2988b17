// What the outline model needs of the subsystems built on top of it: the settings, the report templates,
// the icon manager, the rich-text layer, the outline view and its card canvas.
//
// The model declares these small interfaces and the later subsystems implement them, so the model links
// none of them. Process-wide services are installed with qmSetPlotweaveServices; until then (and in
// headless use) the built-in services answer: every setting its default, no report templates, no icons,
// automatic style names are those containing "+", style sheets scale as the rich-text editors scale them.
//
// The outline view is found per document: the document's first view, when it also derives from
// qmPlotweaveViewLink, holds the current sheet, level and card. A card canvas is any window that also
// derives from qmPlotweaveCanvasLink. With no view, every call does nothing and the current sheet, level
// and card are null.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextBuffer;
class qmPlotweaveDocument;
class qmPlotweaveSheet;
class qmPlotweaveLevel;
class qmPlotweaveCard;
class qmPlotweaveVisualProperties;

class qmPlotweaveServices
{
public:
    virtual ~qmPlotweaveServices() = default;

    // Settings by key ("Misc/ShowMasterTrack"); the built-in services answer the default.
    virtual bool ReadSettingBool(const wxString& key, bool defaultValue) const;
    virtual long ReadSettingLong(const wxString& key, long defaultValue) const;
    virtual wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const;
    // The settings' appearance record that new documents copy; null means the built-in defaults.
    virtual const qmPlotweaveVisualProperties* GetDefaultVisualProperties() const;
    // The "Backgrounds" folder of the user data folder.
    virtual wxString GetBackgroundsDir() const;

    // The style sheet of the report template of that name, or null (the template keeps it).
    virtual wxRichTextStyleSheet* FindReportTemplateStyleSheet(const wxString& templateName) const;
    // The card as plain text through the report template of that name; empty without such a template.
    virtual wxString GetCardReportText(const wxString& templateName, qmPlotweaveDocument* document,
                                       qmPlotweaveLevel* level, qmPlotweaveCard* card) const;
    // Writes a screenplay text into the buffer as paragraphs of the "PW ..." styles; false when nothing
    // was written.
    virtual bool ScreenplayToRichText(const wxString& text, wxRichTextBuffer& buffer) const;
    // Converts simple markup (b, i, u, centring) into "PW Normal" paragraphs; false when nothing was
    // converted.
    virtual bool FormatToRichText(const wxString& text, wxRichTextBuffer& buffer) const;

    // The picture file of the card icon of that name; empty when the icon manager does not know it.
    virtual wxString FindIconFileName(const wxString& iconName) const;
    // The icon's bitmap, loaded on first use; an invalid bitmap when the icon is unknown or unreadable.
    virtual wxBitmap GetIconBitmap(const wxString& iconName) const;

    virtual bool IsAutomaticStyleName(const wxString& styleName) const;
    // Multiplies the left and right indents of every paragraph and list style by factor and adds the
    // difference to every font size a style sets.
    virtual void ScaleStyleSheet(wxRichTextStyleSheet& styleSheet, double factor, int pointSizeDelta) const;
    // Applies the style sheet's definitions to the buffer's text.
    virtual void ApplyStyleSheetToBuffer(wxRichTextBuffer& buffer, wxRichTextStyleSheet& styleSheet) const;
};

// The installed services (the built-in ones when none is installed).
qmPlotweaveServices& qmGetPlotweaveServices();
// Installs services, not owned; null restores the built-in ones. Returns the previous installation.
qmPlotweaveServices* qmSetPlotweaveServices(qmPlotweaveServices* services);

// The outline view's side. The view class derives from wxView and from this.
class qmPlotweaveViewLink
{
public:
    virtual ~qmPlotweaveViewLink() = default;

    virtual qmPlotweaveSheet* GetCurrentSheet() const = 0;
    virtual qmPlotweaveLevel* GetCurrentLevel() const = 0;
    // The card open in the editor panes.
    virtual qmPlotweaveCard* GetCurrentCard() const = 0;
    // The frame that hosts the view.
    virtual wxWindow* GetViewFrame() const = 0;
    // The card canvas of a sheet, or null when the sheet has no window; the current sheet's canvas.
    virtual wxWindow* GetSheetCanvas(qmPlotweaveSheet* WXUNUSED(sheet)) const { return nullptr; }
    virtual wxWindow* GetCurrentCanvas() const { return nullptr; }
    // Selects the sheet's page in the sheet notebook; false when the sheet has no page.
    virtual bool SelectSheetPage(qmPlotweaveSheet* WXUNUSED(sheet)) { return false; }
    // Repaints the track label window of the sheet's page.
    virtual void RefreshSheetLabels(qmPlotweaveSheet* WXUNUSED(sheet)) {}
    // The buffer of the card editor's rich-text control, or null without edit windows.
    virtual wxRichTextBuffer* GetCardEditorBuffer() const { return nullptr; }
    // The card is about to be deleted: the view drops every pointer it holds to it.
    virtual void ForgetCard(qmPlotweaveCard* WXUNUSED(card)) {}
};

// The card canvas's side. The canvas class derives from a window and from this.
class qmPlotweaveCanvasLink
{
public:
    virtual ~qmPlotweaveCanvasLink() = default;

    virtual void UpdateScrollbars() {}
    // The scroll origin in pixels (view start times scroll unit).
    virtual wxPoint GetScrollOrigin() const { return wxPoint(0, 0); }
    virtual void RefreshCardArea(const wxRect& WXUNUSED(rect), bool WXUNUSED(erase)) {}
    virtual void SetCurrentCard(qmPlotweaveCard* WXUNUSED(card), bool WXUNUSED(force), bool WXUNUSED(tellView),
                                bool WXUNUSED(scroll))
    {
    }
    virtual void EditCard(qmPlotweaveCard* WXUNUSED(card)) {}
};

// The canvas side of a window, or null when the window is not a card canvas.
qmPlotweaveCanvasLink* qmGetCanvasLink(wxWindow* window);

// A one-line excerpt of at most maxLength characters: trimmed, leading line ends dropped, tabs made
// blanks, cut at the first line end, "..." appended when the text was longer.
wxString MakeTextExcerpt(const wxString& text, int maxLength);
