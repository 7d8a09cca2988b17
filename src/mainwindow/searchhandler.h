// What the program's search handlers share: text matching from a position, the context snippet shown in
// the results list, item locations (fields joined with "|"), selecting a hit again in a text control, and
// reaching the main window through the search dialog.
//
// Contract: the location is read back only by the handler that wrote it. A "|" or "\" inside a field is
// escaped with "\", so a file path holding "|" keeps every field in place; fields without them are written
// as they stand.
#pragma once

#include "mainwindow/globalsearch.h"

class wxTextEntryBase;
class qmMainFrame;
class qmPlotweaveDocument;

class qmSearchHandler : public wxGlobalSearchHandler
{
public:
    explicit qmSearchHandler(const wxString& name) : wxGlobalSearchHandler(name) {}

    // True exactly for the names GetCategories gives.
    bool HasCategory(const wxString& category) const override;

    // Position of the first match at or after start (flags 1 match case, 2 whole word); -1 when none or
    // when start is not inside the text.
    static int FindFrom(const wxString& searchText, int flags, const wxString& text, int start);
    // The sentence around a position, without leading white space, at most 50 characters, one line.
    static wxString MakeContext(const wxString& text, int position);
    // Selects the occurrence-th match (from 0) in the control, scrolls to it and focuses the control;
    // false when there are fewer matches.
    static bool SelectTextOccurrence(wxTextEntryBase* control, const wxString& searchText, int occurrence,
                                     bool matchCase, bool wholeWord);
    static wxString MakeItemLocation(const wxArrayString& fields);
    static wxArrayString ParseItemLocation(const wxString& location);

    // The search window's parent when it is the main window, else null.
    qmMainFrame* GetDialogMainFrame() const;
    // The outline that main window shows, or null (then the outline's handlers find nothing).
    qmPlotweaveDocument* GetDialogPlotweaveDocument() const;
    // Writes every pane's pending edits into the outline (the card panes, the project notes, the table
    // forms), so that a search begun after it finds the words as the writer sees them, saved or not.
    static void CommitPaneEdits(qmPlotweaveDocument* document);
    // The application's main window, which holds the journal, notebook and scrapbook tools, so that a search
    // from a further outline window reaches them there; the dialog's main window when there is no other.
    qmMainFrame* GetToolsMainFrame() const;

protected:
    // The words of a stored text: rich-text XML as plain text, other text as it is.
    static wxString PlainTextOf(const wxString& text);
    // A 16-pixel picture for the results list: a coloured tile with a letter.
    static wxIcon MakeTileIcon(const wxColour& colour, const wxString& letter);
    // Brings the main window's outliner tool to the front.
    static void ShowOutliner(qmMainFrame* frame);
};
