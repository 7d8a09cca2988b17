// The outline's rich-text editor container: the base of the card content pane and of the notes panes.
// It is the application's rich-text pane (app/richtextpanes.h) under the outline's own class name, so that
// the outline's text panes share one place for what they add to it.
//
// Contract: the same as the application's pane: construct with the settings name by which the pane's
// toolbar customisation is found, or construct empty and call Create; the owner then hands over the
// control with SetRichTextCtrl. Subclass constructors call Init first.
#pragma once

#include "app/richtextpanes.h"

class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleSheet;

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
                                         wxRichTextStyleSheet& documentSheet, int zoomPointDelta);
};
