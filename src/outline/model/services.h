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

#include "toolhost/plotweavevisualdefaults.h"

#include <wx/bitmap.h>
#include <wx/datetime.h>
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
class qmPlotweaveClipboard;
class qmPlotweaveViewHint;

// What the outline reads of the pinboard's clipboard: the copies of the shapes last cut or copied from a
// board, in order, and when that copy was made (invalid until the first copy).
class qmPinboardClipboardLink
{
public:
    virtual ~qmPinboardClipboardLink() = default;

    virtual bool IsEmpty() const = 0;
    virtual wxDateTime GetCopyTime() const = 0;
    virtual int GetShapeCount() const = 0;
    // Only rich-text notes become cards; other shapes are passed over.
    virtual bool IsRichTextNote(int index) const = 0;
    virtual wxString GetNotePlainText(int index) const = 0;
    // The outline card a note carries (a copy made when a card was put on the board), or null.
    virtual const qmPlotweaveCard* GetNoteCard(int index) const = 0;
};

// The pinboard lives above the outline: its window installs its clipboard here while it exists (null
// removes it) and the built-in GetPinboardClipboard answers it. Returns the previous installation.
qmPinboardClipboardLink* qmSetPinboardClipboardLink(qmPinboardClipboardLink* link);

class qmPlotweaveServices : public qmPlotweaveVisualDefaults
{
public:
    virtual ~qmPlotweaveServices() = default;

    // Settings by key ("Misc/ShowMasterTrack"); the built-in services answer the default.
    virtual bool ReadSettingBool(const wxString& key, bool defaultValue) const;
    virtual long ReadSettingLong(const wxString& key, long defaultValue) const;
    virtual wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const;
    // GetDefaultVisualProperties and GetBackgroundsDir come from qmPlotweaveVisualDefaults.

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

    // The program's one card clipboard, shared by every outline document (the application owns it; the
    // built-in services keep one for the process).
    virtual qmPlotweaveClipboard& GetCardClipboard() const;
    // The pinboard's clipboard, or null when the main window has no pinboard window.
    virtual qmPinboardClipboardLink* GetPinboardClipboard() const;
    // The settings' hook for notes of actions: records nothing and answers false.
    virtual bool NoteAction(const wxString& text, bool flag) const;
    // The caption of the outline tool's message boxes.
    virtual wxString GetMessageTitle() const;
    // A message box (wxOK, wxYES_NO, wxICON_... styles); the button pressed (wxOK, wxYES, wxNO, wxCANCEL).
    virtual int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent) const;
    // Shows the report of a failed integrity check; wxID_OK when the user chose to fix the sheet, wxID_CANCEL
    // to ignore it. The built-in services show the installed dialog, else a plain Fix/Ignore question.
    virtual int ShowIntegrityProblemDialog(const wxString& report, wxWindow* parent, const wxString& title,
                                           const wxSize& size, long style) const;
};

// The integrity problem dialog lives above the model; its library installs it here. The built-in
// ShowIntegrityProblemDialog calls the installed function (same arguments and answer), else shows its
// plain question.
typedef int (*qmIntegrityProblemDialogShower)(const wxString& report, wxWindow* parent, const wxString& title,
                                              const wxSize& size, long style);
// Installs the function (null removes it); returns the previous one.
qmIntegrityProblemDialogShower qmSetIntegrityProblemDialogShower(qmIntegrityProblemDialogShower shower);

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

    // What commands ask of the view after (and while) they change the outline.
    // Brings the outline tree up to date for one hint; true when it rebuilt the whole tree, which ends the
    // processing of the remaining hints.
    virtual bool UpdateOutlineTreeForHint(const qmPlotweaveViewHint& WXUNUSED(hint)) { return false; }
    bool ProcessViewHint(const qmPlotweaveViewHint& hint) { return UpdateOutlineTreeForHint(hint); }
    // Switches the outline tree's selection handling off while commands select items in it.
    virtual void EnableTreeSelectionHandling(bool WXUNUSED(enable)) {}
    virtual void SelectCardInTree(qmPlotweaveCard* WXUNUSED(card)) {}
    virtual void RebuildOutlineTree() {}
    virtual void UpdateStatusText() {}
    // Makes the level (or none) current: ends card editing, shows its sheet's page, lays it out.
    // Always true.
    virtual bool SetCurrentLevel(qmPlotweaveLevel* WXUNUSED(level), bool WXUNUSED(force), bool WXUNUSED(notify))
    {
        return true;
    }
    virtual void UpdateLevelChoice(qmPlotweaveSheet* WXUNUSED(sheet)) {}
    // Gives the sheet's notebook page the sheet's name.
    virtual void UpdateSheetPageText(qmPlotweaveSheet* WXUNUSED(sheet)) {}
    // Appends the sheet to the document with its window and page and returns it; null when the view did
    // not take it (the caller then appends it to the document itself).
    virtual qmPlotweaveSheet* AddSheetWindow(qmPlotweaveDocument* WXUNUSED(document), qmPlotweaveSheet* WXUNUSED(sheet))
    {
        return nullptr;
    }
    // Removes the sheet's page and the sheet from the document (deleting it when asked); false when the
    // sheet has no window (the caller then takes it out of the document itself).
    virtual bool RemoveSheet(qmPlotweaveDocument* WXUNUSED(document), qmPlotweaveSheet* WXUNUSED(sheet),
                             bool WXUNUSED(deleteSheet))
    {
        return false;
    }
    // Pending edits of the card editor panes go into the current card.
    virtual void CommitCardEdits() {}
    // Both always true.
    virtual bool CommitProjectNotes() { return true; }
    virtual bool UpdateProjectNotesPane() { return true; }
    // The active card editor panes, docked or floating: the tags text of the current card, and the tag, link,
    // player and annotation lists when the card shown is the given one.
    virtual void UpdateCardEditorTags(qmPlotweaveCard* WXUNUSED(card)) {}
    virtual void RefreshCardEditorPanes(qmPlotweaveCard* WXUNUSED(card)) {}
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

    // Ends card editing on the canvas (editor panes cleared, in-place title editor destroyed).
    virtual void CloseCardEditors() {}
    // The same for a moment, while a change is made to the edited card's words outside its panes (a
    // replacement, its undo): the panes let go of the card, to show it again with EditCard after the change,
    // but a floating card editor stays open for it.
    virtual void ReleaseCardEditors() { CloseCardEditors(); }
    // Commits and closes the in-place column label editor when one is open.
    virtual void CommitColumnLabelEdit() {}
    void EndColumnLabelEdit() { CommitColumnLabelEdit(); }
    // Shows the name of the card's track in the card editor's track choice (none: the choice is disabled).
    virtual void UpdateEditorTrackChoice(qmPlotweaveCard* WXUNUSED(card)) {}
    void ShowCardTrackName(qmPlotweaveCard* card) { UpdateEditorTrackChoice(card); }
    virtual void EnsureCardVisible(qmPlotweaveCard* WXUNUSED(card)) {}
    // The visible part of the canvas in scrolled coordinates.
    virtual wxRect GetVisibleRect() const { return wxRect(); }
    // Where the mouse last was over the canvas, in client coordinates, from the canvas's own mouse events
    // (some displays do not tell a program the global mouse position); false when it has seen none.
    virtual bool GetLastMousePosition(wxPoint& WXUNUSED(point)) const { return false; }
    // The outline document the canvas shows, so that tools above the outline can drop onto it; null when
    // it shows none.
    virtual qmPlotweaveDocument* GetCanvasDocument() const { return nullptr; }
};

// The canvas side of a window, or null when the window is not a card canvas.
qmPlotweaveCanvasLink* qmGetCanvasLink(wxWindow* window);

// A one-line excerpt of at most maxLength characters: trimmed, leading line ends dropped, tabs made
// blanks, cut at the first line end, "..." appended when the text was longer.
wxString MakeTextExcerpt(const wxString& text, int maxLength);
