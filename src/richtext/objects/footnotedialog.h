// The note editor: a rich-text editor dialog that edits the text and location of notes ("footnote" objects).
//
// Single-note use: fill the editor with the note's text, show the dialog, and read the text back on OK.
// Browsing use: set the source control (and the style sheet every loaded text takes), load a note with
// LoadFootnote or ShowFootnote; Previous and Next step through the control's notes, and each move (and OK,
// through SaveCurrentFootnote) writes the shown note back into the source control as one undoable style
// change. Saving needs the current kinds registry to hold the "footnote" kind; without it nothing is saved.
#pragma once

#include "richtext/editor/richtexteditordialog.h"

#include <wx/richtext/richtextbuffer.h>

class WXDLLIMPEXP_FWD_CORE wxBitmapButton;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;

class wxRichTextEditorFootnoteDialog : public wxRichTextEditorDialog
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextEditorFootnoteDialog);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextEditorFootnoteDialog() { Init(); }
    wxRichTextEditorFootnoteDialog(wxWindow* parent, wxWindowID id = wxID_ANY,
                                   const wxString& caption = wxGetTranslation("Edit Footnote"),
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    {
        Init();
        Create(parent, id, caption, pos, size, style);
    }

    void Init();
    // The label reads "&Footnote:".
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxGetTranslation("Edit Footnote"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // The base's controls, then (at the front of the button row) the arrow buttons when navigation is shown,
    // the "&Location:" label and the location choice.
    void CreateControls() override;

    // The "footnote" objects of the source control's text in text order (built anew by every call).
    void GetFootnoteObjects(wxRichTextObjectList& list);
    int GetFootnoteCount();
    // None for -1 or an index past the end.
    wxRichTextObject* GetFootnoteObject(int index);
    // -1 when the object is not among the notes.
    int GetFootnoteIndex(wxRichTextObject* object);

    // Saves the shown note, then shows the note at the index (with no note there the editor keeps its text).
    // The note count is taken when recount is asked, else set to 0.
    void LoadFootnote(int index, bool recount);
    // Writes the shown note into the source control; false when there is none, the editor is read-only,
    // nothing changed, the kind is not registered or the URL comes out empty.
    bool SaveCurrentFootnote();
    // Loads the object's note when it is among the notes.
    bool ShowFootnote(wxRichTextObject* object, bool recount);

    // -1 when there is none.
    int GetPreviousIndex() const { return m_currentIndex > 0 ? m_currentIndex - 1 : -1; }
    int GetNextIndex() const
    {
        return m_currentIndex == -1 || m_currentIndex >= m_footnoteCount - 1 ? -1 : m_currentIndex + 1;
    }

    void SetSourceCtrl(wxRichTextCtrl* ctrl) { m_sourceCtrl = ctrl; }
    wxRichTextCtrl* GetSourceCtrl() const { return m_sourceCtrl; }
    void SetLoadStyleSheet(wxRichTextStyleSheet* sheet) { m_loadStyleSheet = sheet; }
    wxRichTextStyleSheet* GetLoadStyleSheet() const { return m_loadStyleSheet; }
    // Set before Create.
    void SetShowNavigation(bool show) { m_showNavigation = show; }
    bool GetShowNavigation() const { return m_showNavigation; }

    int GetCurrentIndex() const { return m_currentIndex; }
    int GetFootnoteCountCached() const { return m_footnoteCount; }
    const wxRichTextRange& GetSourceRange() const { return m_sourceRange; }
    wxChoice* GetLocationCtrl() const { return m_locationCtrl; }

protected:
    void OnPreviousFootnote(wxCommandEvent& event);
    void OnNextFootnote(wxCommandEvent& event);
    void OnUpdatePreviousFootnote(wxUpdateUIEvent& event);
    void OnUpdateNextFootnote(wxUpdateUIEvent& event);

private:
    wxBitmap GetArrowBitmap(bool pointsLeft);

    int m_currentIndex = -1;
    int m_footnoteCount = 0;
    wxRichTextRange m_sourceRange = wxRichTextRange(-1, -1);
    wxBitmapButton* m_previousButton = nullptr;
    wxBitmapButton* m_nextButton = nullptr;
    wxChoice* m_locationCtrl = nullptr;
    wxRichTextCtrl* m_sourceCtrl = nullptr;
    wxRichTextStyleSheet* m_loadStyleSheet = nullptr;
    bool m_showNavigation = true;
    int m_loadedLocation = 0;
};
