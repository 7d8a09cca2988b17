// The small HTML window under a style list that describes the selected style, or the styles in force at the
// caret. The pages come from the owning wxRichTextStyleListCtrlEnh's description builders; this window only
// shows them, opens web links in the browser and hands right clicks to the list control.
#pragma once

#include "dialogs/enhancedhtmlwindow.h"

// Splits a style's description at the first "|" into the text part and the custom CSS part (a description
// without "|" is all text). False, with both parts empty, for an empty description.
bool wxSplitStyleDescription(const wxString& description, wxString& textPart, wxString& cssPart);

class wxRichTextStyleDescriptionWindow : public wxEnhancedHtmlWindow
{
    wxDECLARE_CLASS(wxRichTextStyleDescriptionWindow);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextStyleDescriptionWindow(wxWindow* parent, wxWindowID id = wxID_ANY,
                                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                     long style = wxHW_DEFAULT_STYLE);

    // "http" and "externalhttp" links open "http:" followed by everything after the first ":" in the
    // browser; other links load in the window.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

protected:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void AskOwnerForMenu();
};
