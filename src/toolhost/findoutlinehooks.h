// The outliner's answers to the main window's find and replace and global search.
#pragma once

#include <wx/string.h>

class qmMainFrame;
class qmPlotweaveCard;
class qmPlotweaveLevel;
class wxTextEntryBase;

// What find and replace and the global search need of the outliner's windows (card canvas, card editor
// panes, pages, notes pane), which come with the outliner. The outliner adds its answers; until then the
// defaults show nothing and answer none, so an outline search finds nothing, replacing in the outline does
// nothing and a global search hit is shown without a selection. The rule of hooklist.h holds: hooks
// answer for a main window whose outliner they show and call the base class's method for any other.
class qmFindOutlineHooks
{
public:
    virtual ~qmFindOutlineHooks() = default;

    // Makes the card current and visible and gives the text control of pane 1 (summary), 2 (content) or
    // 3 (annotation); null without one.
    virtual wxTextEntryBase* ShowCardInPane(qmMainFrame* frame, qmPlotweaveCard* card, int pane);
    // The annotation pane shows the annotation with the index of the card shown in it.
    virtual void ShowAnnotation(qmMainFrame* frame, int index);
    // The card editor panes show the card in the pane.
    virtual void ShowCard(qmMainFrame* frame, qmPlotweaveCard* card, int pane);
    // Whether the card canvas edits a card in place.
    virtual bool IsEditingInPlace(qmMainFrame* frame);
    // The card editor panes' active text pane and its number; null without one.
    virtual wxTextEntryBase* GetActivePane(qmMainFrame* frame, int& pane);
    // Shows the sheet page of the level and makes the level current in the outline's first view.
    virtual void ShowLevel(qmMainFrame* frame, qmPlotweaveLevel* level);
    // Selects the outliner page with the (untranslated) pane name; false when there is none.
    virtual bool SelectPage(qmMainFrame* frame, const wxString& name);
    // Shows the project note with the index in the notes pane; its text control, or null.
    virtual wxTextEntryBase* ShowProjectNote(qmMainFrame* frame, int index);
    // Selects the page of the table's pane and in it the record with the index; false when the outliner
    // shows no pane for that table.
    virtual bool ShowTableRecord(qmMainFrame* frame, const wxString& table, int record);

protected:
    // The hooks added after these ones; null after the last (the defaults answer).
    qmFindOutlineHooks* NextHooks() const;
};

// Adds hooks (not owned; adding them twice keeps one entry); removing them leaves the others.
void qmAddFindOutlineHooks(qmFindOutlineHooks* hooks);
void qmRemoveFindOutlineHooks(qmFindOutlineHooks* hooks);
// Makes the hooks the only ones (null: none); returns the hooks added first before.
qmFindOutlineHooks* qmSetFindOutlineHooks(qmFindOutlineHooks* hooks);
// The hooks added first, which hand on what they do not answer; the defaults without any.
qmFindOutlineHooks& qmGetFindOutlineHooks();
