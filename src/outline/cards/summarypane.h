// The summary pane of the card editor's main tab: an editor container holding the summary control, in
// which the card's summary is written. Typing writes the summary into the card at once (the card text
// control's change handler); the summary font belongs to the outline document and is changed from the
// control's context menu.
#pragma once

#include "toolhost/editorpanes.h"
#include "outline/cards/cardtextctrl.h"

class qmSummaryContainerWindow : public qmEditorContainerWindow
{
    wxDECLARE_CLASS(qmSummaryContainerWindow);
    wxDECLARE_EVENT_TABLE();

public:
    // Settings name "Summary".
    qmSummaryContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxNO_BORDER | wxTAB_TRAVERSAL);

    // +1 or -1 point on the document's summary font, 0 asks for a font; marks the document modified and
    // re-applies the outline fonts, except when there is no document or the font dialog is cancelled.
    void ChangeSummaryFont(int step);

protected:
    void OnLarger(wxCommandEvent& event);
    void OnSmaller(wxCommandEvent& event);
    void OnMore(wxCommandEvent& event);
    void OnUpdateFontItems(wxUpdateUIEvent& event);
};

class qmSummaryTextCtrl : public qmCardEditorRichTextCtrl
{
    wxDECLARE_DYNAMIC_CLASS(qmSummaryTextCtrl);

public:
    qmSummaryTextCtrl() = default;
    qmSummaryTextCtrl(wxWindow* parent, wxWindowID id = qmID_CARD_SUMMARY_TEXT, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxRE_MULTILINE)
        : qmCardEditorRichTextCtrl(parent, id, value, pos, size, style)
    {
    }

    // Editing items, the overall font submenu and the window appearance item; no script items.
    void CreateContextMenu() override;
};
