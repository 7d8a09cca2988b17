// The in-place card editor: a plain text control the canvas lays over a card to edit its summary where
// it stands. Every change is written into the card at once.
//
// Contract: the canvas puts the summary in with LoadSummary (or ChangeValue), which is not an edit: opening
// and closing the editor without typing leaves the document unmodified. The text is limited to
// MaxLength characters: typing or pasting that would pass the limit is refused, while a longer stored
// summary loads whole and stays whole until the writer edits it. The control keeps its own undo history
// (consecutive typing is one step), since the toolkit's multi-line control has none here.
#pragma once
#include "platform/multilinetext.h"

#include <wx/textctrl.h>

#include <vector>

class qmPlotweaveCard;
class qmPlotweaveDocument;

class qmCardEditorCtrl : public qmMultiLineTextCtrl
{
    wxDECLARE_DYNAMIC_CLASS(qmCardEditorCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr long MaxLength = 256000;

    qmCardEditorCtrl() = default;
    // Window name "text", the settings' edit window font, inner margins of 4 pixels.
    qmCardEditorCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTE_MULTILINE | wxTE_RICH | wxTE_NO_VSCROLL | wxNO_BORDER);

    virtual qmCardEditorCtrl* GetCardEditorCtrl() { return this; }

    // Puts the text in without counting it as an edit, the caret at its end and the history emptied.
    void LoadSummary(const wxString& text);

    void Undo() override;
    void Redo() override;
    bool CanUndo() const override;
    bool CanRedo() const override;

protected:
    void OnChar(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnTextUpdated(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);

private:
    struct TextState
    {
        wxString text;
        long caret;
    };

    // Whether inserting that many characters (over the selection) would pass the limit.
    bool WouldPassLimit(size_t inserted) const;
    // Records the change from the last known text; false when it passes the limit and is taken back.
    bool RecordChange(const wxString& text);
    // Puts the last accepted text back; the toolkit must not be inside its own change then.
    void TakeBackChange();
    // Shows a state of the history; the change reaches the card like typing, without being recorded.
    void RestoreState(const TextState& state);
    // The summary into the open card, with the document and the outline tree told.
    void WriteSummaryToCard();

    std::vector<TextState> m_undo;
    std::vector<TextState> m_redo;
    TextState m_last{wxString(), 0};
    // Consecutive typed characters join one undo step while the caret follows them.
    bool m_typingGroup = false;
    long m_typingCaret = -1;
    bool m_restoring = false;
};
