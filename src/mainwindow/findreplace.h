// The program's one modeless find (or find-and-replace) dialog, serving the outline shown in a main window
// and every rich-text editor. All searches run forwards; a search position shared by every find operation
// of the program lets Find Next go on where the last match was, and the last texts and match options
// survive from one dialog to the next.
//
// Contract:
// - Made only by qmMainFrame::ShowFindReplaceDialog; the owner's m_findReplaceDialog points to the dialog
//   while both exist (the dialog clears it when it goes, unless the owner detached it first).
// - A text target needs its control to outlive the dialog's use of it: the tool that gave it replaces the
//   target (or closes the dialog) before the control goes.
// - The outline target is the outline the owner's outliner shows (FindPlotweaveDocument), reached through
//   its view (qmPlotweaveViewLink) and the window answers of qmFindOutlineHooks.
#pragma once

#include "toolhost/findoutlinehooks.h"

#include <wx/fdrepdlg.h>
#include <wx/string.h>

class qmMainFrame;
class qmPlotweaveCard;
class qmPlotweaveDocument;
class qmPlotweaveLevel;
class wxRichTextCtrl;
class wxTextEntryBase;

// Where the last find stopped: program-wide, kept between events so that Find Next goes on.
struct qmFindSearchPosition
{
    // Character offset in the text control being searched.
    int position = 0;
    // The card searched in the outline; 0 when no outline search is under way.
    int cardId = 0;
    // 1 summary, 2 content, 3 annotations.
    int pane = 1;
    // The card's annotation being searched.
    int annotation = 0;

    void Reset() { *this = qmFindSearchPosition(); }
    bool IsInitial() const { return position == 0 && cardId == 0 && pane == 1 && annotation == 0; }
};


class qmFindReplaceDialog : public wxFindReplaceDialog
{
public:
    enum
    {
        TargetOutline = 1,
        TargetText = 2
    };

    // Records the owner and stores itself in its m_findReplaceDialog; the replace mode follows the style
    // (wxFR_REPLACEDIALOG); the search position starts afresh.
    qmFindReplaceDialog(qmMainFrame* owner, wxWindow* parent, wxFindReplaceData* data, const wxString& title,
                        int style);
    ~qmFindReplaceDialog() override;

    void SetTarget(int kind, wxRichTextCtrl* control);
    int GetTargetKind() const { return m_targetKind; }
    wxRichTextCtrl* GetTargetControl() const { return m_targetControl; }
    bool IsReplaceMode() const { return m_replaceMode; }
    qmMainFrame* GetOwner() const { return m_owner; }
    void SetOwner(qmMainFrame* owner) { m_owner = owner; }

    // The find data every dialog shares, and the program-wide search position.
    static wxFindReplaceData& GetFindData();
    static qmFindSearchPosition& GetSearchPosition();

    // From the search position on: selects and focuses the next match and leaves the position at its start.
    // At the end false, the position going back to 0 when resetAtEnd. Reads the control's text once.
    bool FindInTextCtrl(wxTextEntryBase* control, const wxString& text, bool matchCase, bool wholeWord,
                        bool resetAtEnd);
    // The next card of the document's current level in reading order that holds the text in its summary,
    // content or text annotations; never start itself. Null without a current level or when start is not
    // on it.
    static qmPlotweaveCard* FindNextCard(qmPlotweaveDocument* document, qmPlotweaveCard* start, const wxString& text,
                                         bool matchCase, bool wholeWord, bool wrap);
    bool FindInOutline(const wxString& text, bool matchCase, bool wholeWord, bool wrap);
    bool FindNext(const wxString& text, bool matchCase, bool wholeWord, bool wrap);
    void ReplaceInTextCtrl(const wxFindDialogEvent& event);
    void ReplaceInOutline(const wxFindDialogEvent& event);
    void ReplaceAllInTextCtrl(const wxFindDialogEvent& event);
    // Every card of the project, whichever card is current; the message counts the replacements and cards.
    void ReplaceAllInOutline(const wxFindDialogEvent& event);
    // "Completed Replace All." and, below it, how many matches were replaced in how many cards.
    static wxString FormatReplaceAllResult(size_t replacements, size_t cards);

    void OnFind(wxFindDialogEvent& event);
    void OnReplace(wxFindDialogEvent& event);
    void OnReplaceAll(wxFindDialogEvent& event);
    void OnCloseDialog(wxFindDialogEvent& event);

private:
    // The panes of the card from the remembered pane, annotation and position on; true at a match.
    bool FindInCardPanes(qmPlotweaveCard* card, const wxString& text, bool matchCase, bool wholeWord);
    // Replaces the control's selection when it is the find text under the event's options; true then, with
    // the search position just after the replacement.
    bool ReplaceQualifyingSelection(wxTextEntryBase* control, const wxFindDialogEvent& event);
    // The card open in the outline view's editor panes, or null.
    qmPlotweaveCard* GetOpenCard() const;
    void TellNoMoreMatches(bool translated);
    void TellReplaceAllCompleted();
    // The outline's report names what was done: FormatReplaceAllResult.
    void TellReplaceAllCompleted(size_t replacements, size_t cards);

    bool m_replaceMode = false;
    qmMainFrame* m_owner = nullptr;
    int m_targetKind = TargetText;
    wxRichTextCtrl* m_targetControl = nullptr;

    wxDECLARE_EVENT_TABLE();
};
