// The notes pane: one list of titled notes (a card's annotations, or the outline project's own notes) shown
// one note at a time. A note bar chooses, adds, deletes and steps through the notes; a text note is edited
// in a rich-text control under the outline's text toolbar, a picture note in an image viewer under the
// image toolbar.
//
// Contract:
// - The pane never owns the notes list. Its owner hands it over with SetNotes, and commits (CommitCurrentNote)
//   or clears (ClearNotes) the pane before the list goes away or is replaced; SetNotes itself commits nothing.
// - Every change of the list or of a note's picture runs between the two hooks: OnNotesChanging(action)
//   before anything changes, so an owner's undo snapshot holds the state before it, and OnNotesChanged(action)
//   after. Typing builds no command: it sets the text-modified flag and calls OnNotesChanged("Change Note
//   Text") (or "Change Style"); the typed text reaches its note only when the pane commits, which every way
//   of leaving a text note does (showing another note, adding, deleting, clearing).
// - Loading a note, a font or a style sheet never counts as typing.
#pragma once

#include "toolhost/mergedundo.h"
#include "outline/editor/richtextcontainer.h"

#include <wx/dnd.h>
#include <wx/scrolwin.h>

class pvEditRedirectionEvtHandler;
class qmNote;
class qmNotes;
class qmNotesContainerWindow;
class qmPlotweaveDocument;
class wxComboBox;
class wxRichTextEvent;
class wxToolBar;
class wxToolBarCustomisationInfo;
class wxImageBlock;

// The artwork of a notes toolbar tool, or a glyph drawn on white where the desktop theme has none: a toolbar
// refuses an invalid picture.
wxBitmap qmNotesToolPicture(const wxString& art, const wxString& glyph);

enum
{
    qmID_NOTES_ADD = 4980,
    qmID_NOTES_DELETE = 4981,
    qmID_NOTES_PREVIOUS = 4982,
    qmID_NOTES_NEXT = 4983,
    qmID_NOTES_LIST = 4984,
    qmID_NOTES_TEXT = 4547,
    qmID_NOTES_IMAGE_IMPORT = 12100,
    qmID_NOTES_IMAGE_EXPORT = 12101,
    qmID_NOTES_IMAGE_EDIT_EXTERNALLY = 12102,
    qmID_NOTES_IMAGE_PROPERTIES = 12103,
    qmID_NOTES_IMAGE_ZOOM = 12104
};

// The "Notes Image Editor" toolbar description: import, save, copy, paste, clear, properties and the zoom list.
bool AddNotesImageEditorToolItems(wxToolBarCustomisationInfo& info);

// The edit modes of the pane: the kind of the note shown.
enum
{
    qmNOTES_EDIT_TEXT = 1,
    qmNOTES_EDIT_IMAGE = 2
};

// The text control of the notes pane. Its text changes and style changes tell the enclosing pane; while
// m_programmaticUpdate is raised they are swallowed. Undo and Redo merge with the outline document's history.
class qmNotesRichTextCtrl : public qmRichTextCtrlWithMergedUndo
{
    wxDECLARE_DYNAMIC_CLASS(qmNotesRichTextCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    qmNotesRichTextCtrl() = default;
    // Created with the settings' annotation font, an empty style sheet of its own and "PW Normal" as the
    // default paragraph style.
    qmNotesRichTextCtrl(wxWindow* parent, wxWindowID id = qmID_NOTES_TEXT, const wxString& value = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxRE_MULTILINE);
    ~qmNotesRichTextCtrl() override;

    // Inside a notes pane of an outline document: the pane's zoom reset, the text loaded (XML or plain) and
    // the document's style sheet applied, frozen meanwhile. Elsewhere the plain rich-text load.
    bool SetRichValue(const wxString& value) override;
    wxDocument* GetUndoDocument() override;
    // The outline document of the main window that holds the control, or null.
    qmPlotweaveDocument* GetDocument();
    // Overall font (4914-4916) and window appearance (20000) after the standard items.
    void AddCustomContextMenuItems(wxMenu* menu) override;

protected:
    void OnTextUpdated(wxCommandEvent& event);
    void OnContentInserted(wxRichTextEvent& event);
    void OnContentDeleted(wxRichTextEvent& event);
    void OnStyleChanged(wxRichTextEvent& event);

    // The nearest enclosing notes pane, or null.
    qmNotesContainerWindow* FindNotesPane() const;
    // A user edit: the pane's text is modified, and its owner hears of it under the action name.
    void NoteUserEdit(const wxString& action);

private:
    wxRichTextStyleSheet* m_ownStyleSheet = nullptr;
};

// The viewer of picture notes: the picture centred on a grey ground in a one-pixel black frame, fitted to the
// window (zoom -1, which only ever shrinks) or at a zoom percentage, with scroll bars only while zoomed. The
// decoded, scaled picture is cached and made again only when the drawn size changes or the cache is dropped.
class qmNoteEditorImageViewer : public wxScrolledWindow
{
    wxDECLARE_CLASS(qmNoteEditorImageViewer);
    wxDECLARE_EVENT_TABLE();
    friend struct qmNoteEditorImageViewerTestAccess;

public:
    qmNoteEditorImageViewer() = default;
    qmNoteEditorImageViewer(qmNotesContainerWindow* pane, wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxBORDER_NONE);

    // The note shown (not owned; null for none). The viewer's cached picture is dropped.
    void SetNote(qmNote* note);
    qmNote* GetNote() const { return m_note; }
    qmNotesContainerWindow* GetPane() const { return m_pane; }
    void ResetCachedBitmap() { m_cachedBitmap = wxNullBitmap; }

    // Where the framed picture is drawn: false unless the note is a picture note holding a picture.
    bool GetImageRect(wxRect& rect) const;
    // The same rule for a client size, a picture size and a zoom (-1 fit; below 1 or above 500 count as 100).
    static bool ComputeImageRect(const wxSize& client, int width, int height, int zoom, wxRect& rect);
    void UpdateScrollbars();
    // The cache at the size: kept when it already has it (unless forced), else decoded and scaled anew; a
    // picture that does not decode leaves it as it was.
    void UpdateCachedBitmap(const wxSize& size, bool force);

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnDocumentCommand(wxCommandEvent& event);
    void OnDocumentUpdate(wxUpdateUIEvent& event);

private:
    qmNotesContainerWindow* m_pane = nullptr;
    qmNote* m_note = nullptr;
    wxBitmap m_cachedBitmap;
    int m_cacheBuilds = 0;
};

// Files dropped on the image viewer: the first one is imported into the shown picture note.
class qmNotesImageDropTarget : public wxFileDropTarget
{
public:
    explicit qmNotesImageDropTarget(qmNotesContainerWindow* pane) : m_pane(pane) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& filenames) override;

private:
    qmNotesContainerWindow* m_pane;
};

class qmNotesContainerWindow : public pwRichTextEditorContainerWindow
{
    wxDECLARE_CLASS(qmNotesContainerWindow);
    wxDECLARE_EVENT_TABLE();

public:
    qmNotesContainerWindow(const wxString& settingsName, wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxTAB_TRAVERSAL);
    ~qmNotesContainerWindow() override;

    // Virtual operations of the pane, in their fixed order.

    // Shows the list (not owned): text mode, note 0 shown (or, for an empty list, the text control
    // disabled), the note list filled and enabled. Commits nothing.
    virtual void SetNotes(qmNotes* notes);
    // Commits the shown note, then forgets the list and empties the pane.
    virtual void ClearNotes();
    // The settings' editor appearance; an image note is never width-limited. Repaints at once when asked.
    virtual void ApplyEditorSettings(bool refresh);
    virtual void RebuildTextToolBar();
    virtual void UpdateTextToolBarVisibility();
    // The font (with the control's change notifications suppressed), the editor look, and with the flag the
    // outline document's style sheet.
    virtual void SetNotesFont(const wxFont& font, bool applyStyleSheet);
    // Writes the shown text note back into its note, when it was edited since the last commit.
    virtual void CommitCurrentNote();
    // Shows the note at the index (-1: none); optionally selects it in the note list, commits the shown note
    // first and gives the editor the focus.
    virtual void ShowNote(int index, bool selectInList, bool commitFirst, bool focusEditor);
    virtual void AddNoteTools(wxToolBar* toolBar);
    // Takes the toolbar (destroying another image toolbar), or reuses (else makes) one; fills it from the
    // customisation and adds it to the bars.
    virtual void SetupImageToolBar(wxToolBarCustomisationInfo* info, wxToolBar* toolBar);
    virtual void FillImageToolBar(wxToolBar* toolBar, wxToolBarCustomisationInfo* info);
    virtual void RebuildImageToolBar();
    virtual void UpdateImageToolBarVisibility();
    // Hooks around every change; see the contract above.
    virtual void OnNotesChanging(const wxString& action);
    virtual void OnNotesChanged(const wxString& action);
    // The text control while it is shown and enabled, else null.
    virtual wxWindow* GetCurrentEditor();
    virtual wxWindow* GetActiveEditor();

    // Overrides of the container.
    // The overall-font commands act on the outline document's annotation font: +1 and -1 change its size,
    // 0 asks for a font.
    void ChangeTextSize(int step) override;
    // The sheet applied with "PW Normal" as base and the document's dimension scale; false without a style
    // sheet on the control's buffer.
    bool ApplyStyleSheet(wxRichTextStyleSheet* sheet) override;

    // Picture notes. Every picture change runs between the change hooks; a zoom change calls none and leaves
    // the document unmodified. The commands act only while a picture note is shown.
    // Replaces the picture and its size; false for a text note.
    bool SetNoteImage(qmNote* note, const wxImageBlock& picture, const wxSize& size);
    void ImportImage(wxWindow* parent);
    // False (after a message) when the file's type is unknown; true once the type was known.
    bool ImportImageFile(wxWindow* parent, const wxString& fileName);
    void ExportImage(wxWindow* parent);
    // Saves the picture converted to the type the file name's extension names; false after a message.
    bool ExportImageToFile(wxWindow* parent, const wxString& fileName);
    bool CopyImage();
    bool PasteImage();
    bool CanPasteImage();
    bool ClearImage();
    void EditImageExternally(wxWindow* parent);
    void EditImageProperties(wxWindow* parent);
    // The type a pasted picture is kept in: "Misc/ImageTypePreference" as an extension, else PNG.
    static int GetPreferredPastedImageType();
    void UpdateZoomChoice();
    void OnZoomChanged(wxCommandEvent& event);
    wxComboBox* GetZoomList() const { return m_zoomList; }

    // Text mode (1) or image mode (2); the pane is laid out again when the mode changes.
    void SetEditMode(int mode);
    int GetEditMode() const { return m_editMode; }
    // The outline document the pane belongs to, or null.
    virtual qmPlotweaveDocument* GetNotesDocument();

    qmNotes* GetNotes() const { return m_notes; }
    int GetCurrentIndex() const { return m_currentIndex; }
    // The shown note, or null.
    qmNote* GetCurrentNote() const;
    bool IsTextModified() const { return m_textModified; }
    void SetTextModified(bool modified) { m_textModified = modified; }
    bool IsLoading() const { return m_loading; }
    qmNotesRichTextCtrl* GetTextCtrl() const { return m_textCtrl; }
    wxToolBar* GetNoteBar() const { return m_noteBar; }
    // Enables or disables the pane and brings its bar's tools up to date at once.
    bool Enable(bool enable = true) override;
    wxToolBar* GetImageToolBar() const { return m_imageToolBar; }
    wxComboBox* GetNoteList() const { return m_noteList; }
    qmNoteEditorImageViewer* GetImageViewer() const { return m_imageViewer; }
    pvEditRedirectionEvtHandler* GetEditRedirection() const { return m_editRedirection; }

protected:
    void OnSize(wxSizeEvent& event);
    void OnAddNote(wxCommandEvent& event);
    void OnDeleteNote(wxCommandEvent& event);
    void OnPreviousNote(wxCommandEvent& event);
    void OnNextNote(wxCommandEvent& event);
    void OnSelectNote(wxCommandEvent& event);
    void OnUpdateNoteTools(wxUpdateUIEvent& event);
    void OnStyleChangedElsewhere(wxRichTextEvent& event);
    void OnImageCommand(wxCommandEvent& event);
    void OnUpdateImageCommand(wxUpdateUIEvent& event);
    void OnEditImageExternally(wxCommandEvent& event);
    void OnEditImageProperties(wxCommandEvent& event);

    // The shown note when it is a picture note, else null.
    qmNote* GetCurrentImageNote() const;
    wxComboBox* CreateZoomList(wxToolBar* toolBar);
    // The viewer's cache dropped, its scroll bars set and the viewer repainted.
    void RefreshImageViewer();

    // Loads the text note into the control without change notifications, caret at its stored position.
    void LoadTextNote(qmNote* note);
    // Empties and disables the text control without change notifications.
    void EmptyTextCtrl();
    // The text toolbar shown as its customisation says (shown without one).
    bool IsTextToolBarWanted();
    bool IsImageToolBarWanted();
    void ResizeNoteList();

    qmNotesRichTextCtrl* m_textCtrl = nullptr;
    wxToolBar* m_noteBar = nullptr;
    wxToolBar* m_imageToolBar = nullptr;
    wxComboBox* m_noteList = nullptr;
    wxComboBox* m_zoomList = nullptr;
    int m_currentIndex = -1;
    bool m_loading = false;
    qmNotes* m_notes = nullptr;
    bool m_textModified = false;
    int m_editMode = qmNOTES_EDIT_TEXT;
    qmNoteEditorImageViewer* m_imageViewer = nullptr;
    pvEditRedirectionEvtHandler* m_editRedirection = nullptr;
};
