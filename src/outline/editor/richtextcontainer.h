// The outline's rich-text editor container: the base of the card content pane and of the notes panes.
// It is the application's rich-text pane (app/richtextpanes.h) under the outline's own class name, so that
// the outline's text panes share one place for what they add to it.
//
// Contract: the same as the application's pane: construct with the settings name by which the pane's
// toolbar customisation is found, or construct empty and call Create; the owner then hands over the
// control with SetRichTextCtrl. Subclass constructors call Init first.
#pragma once

#include "toolhost/richtextpanes.h"

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextEvent;
class qmPlotweaveDocument;

// What the panes' style commands need of the outline tool above this library. The outline editor installs
// them; without them the report template cannot be edited from a pane and the view's effective style
// sheet is not rebuilt (the document's own sheet still changes).
struct pwRichTextPaneStyleHooks
{
    // The view's effective style sheet rebuilt from the template's and the document's styles.
    void (*applyTemplateStyleSheet)(qmPlotweaveDocument* document) = nullptr;
    // Edits the current report template's styles over parent; true when the editor ended with OK and
    // the template was saved. False also when no template is current.
    bool (*editReportTemplateStyles)(wxWindow* parent, qmPlotweaveDocument* document) = nullptr;
};
void pwSetRichTextPaneStyleHooks(const pwRichTextPaneStyleHooks& hooks);
const pwRichTextPaneStyleHooks& pwGetRichTextPaneStyleHooks();

class pwRichTextEditorContainerWindow : public qmRichTextEditorContainerWindow
{
    wxDECLARE_CLASS(pwRichTextEditorContainerWindow);

public:
    pwRichTextEditorContainerWindow() { Init(); }
    pwRichTextEditorContainerWindow(const wxString& settingsName, wxImageCache* imageCache, wxWindow* parent,
                                    wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                                    int containerFlags = 0);

    // The application container's creation (settings name kept, container flag 4 added).
    bool Create(const wxString& settingsName, wxImageCache* imageCache, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL, int containerFlags = 0);
    // Empty; the hook subclass constructors call.
    void Init() {}

    // Carries the automatic ("+") paragraph, list and character styles of a pane's sheet into the
    // document's own sheet, with the pane's font-size zoom (the point delta its display adds) taken
    // off: a style the document has already is overwritten, any other is added. Named styles are
    // never copied. Answers whether anything in the document's sheet changed.
    static bool MergeAutomaticStyleSheet(const wxRichTextStyleSheet& paneSheet,
                                         wxRichTextStyleSheet& documentSheet, int zoomPointDelta)
    {
        return ::MergeAutomaticStyleSheet(paneSheet, documentSheet, zoomPointDelta);
    }
    // The same into the sheet of the outline document shown by the main window that holds this pane, with
    // this pane's zoom; the document gets an empty sheet of its own first when it has none. False without
    // such a document.
    bool MergeAutomaticStyles(wxRichTextStyleSheet* paneSheet);
    // Whether two sheets hold the same paragraph, list and character styles (by name and definition).
    static bool SameStyleSheets(const wxRichTextStyleSheet& a, const wxRichTextStyleSheet& b);

    // "Edit St&yles...": asks whether the report template's styles or the document's are edited, and
    // opens that editor.
    void OnEditStyles(wxCommandEvent& event);
    void OnUpdateEditStyles(wxUpdateUIEvent& event);
    // Automatic styles added to this pane's sheet go into the document's own sheet, so they are saved.
    void OnStyleSheetReplaced(wxRichTextEvent& event);

protected:
    // The document's own sheet in the style organiser; true when the sheet changed (the document is then
    // marked modified and the view's sheet rebuilt).
    bool EditDocumentStyles(qmPlotweaveDocument* document, wxWindow* parent);

private:
    wxDECLARE_EVENT_TABLE();
};
