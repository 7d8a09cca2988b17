// The text note: formatted text drawn inside the note and edited in place. The note keeps its text in a
// rich-text buffer and, as the stored form, as rich-text XML ("shape-content"), which is brought up to date
// from the buffer before every write, so that a pasted, cloned, undone or plain-text note saves the words it
// shows.
//
// In-place editing: the board control keeps one editor window (a qmScalingPinboardRichTextContainerWindow)
// and reuses it from edit to edit; the text control inside it (wxPinboardTextCtrl) is made on first use.
// The note's own text changes only when the edit ends with a change, as one "Edit Note" command.
#pragma once

#include "pinboard/shape.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/richtext/richtextbuffer.h>

class qmScalingPinboardRichTextContainerWindow;
class wxPinboardTextCtrl;

class wxRichTextPinboardShape : public wxPinboardShape
{
public:
    wxRichTextPinboardShape();
    wxRichTextPinboardShape(const wxRichTextPinboardShape& other);
    ~wxRichTextPinboardShape() override;

    wxPinboardShape* Clone() const override;
    void CopyFrom(const wxPinboardShape& other) override;
    bool Draw(wxDC& dc, wxPinboardData* board, int drawFlags, const wxPoint* pos = nullptr) override;
    void OnSizeChanged(const wxSize& size, bool interim) override;
    wxString GetText() const override { return GetPlainText(); }
    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream) override;
    bool ReadRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                    bool utf8) override;
    bool Activate(wxPinboardCtrl* ctrl) override;
    // Without an editor window (CreateEditorWindow gives none) no edit starts and the answer is false.
    bool BeginEdit(wxPinboardCtrl* ctrl, wxPinboardData* board) override;
    bool EndEdit(wxPinboardCtrl* ctrl, wxPinboardData* board, bool cancel) override;
    bool KeepEditorText(wxPinboardCtrl* ctrl, wxPinboardData* board) override;
    void OnCaptionChanged(wxPinboardCtrl* ctrl) override;
    void SetFont(const wxFont& font) override;
    void SetTextColour(const wxColour& colour) override;

    // The editor window for the control: this base hands back the window it was given (the pinboard tool
    // and the desktop give their notes' editors their own toolbars).
    virtual qmScalingPinboardRichTextContainerWindow* CreateEditorWindow(
        wxPinboardCtrl* ctrl, qmScalingPinboardRichTextContainerWindow* window);

    // Rewrites the content string from the text; true.
    bool StoreContent();
    const wxString& GetContent() const { return m_content; }
    void SetContent(const wxString& content) { m_content = content; }
    // Replaces the text by plain text and brings the content string up to date with it.
    void SetPlainText(const wxString& text);
    wxString GetPlainText() const;
    bool PositionEditor(wxPinboardCtrl* ctrl);

    wxRichTextBuffer& GetBuffer() { return m_text; }
    const wxRichTextBuffer& GetBuffer() const { return m_text; }
    // Marks the whole text for layout at the next drawing.
    void InvalidateLayout();

protected:
    // "shape-card" is followed by an outline card's records; this note reads them into a card it drops.
    // False when the card's records are damaged.
    virtual bool ReadCard(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8);
    // Copies the text and content of another text note (not the base part).
    void CopyTextFrom(const wxRichTextPinboardShape& other);

    wxRichTextBuffer m_text;
    wxString m_content;
    bool m_layoutNeeded = true;

private:
    // Takes the editor's text into the note as one change of the board.
    void TakeEditorText(wxPinboardTextCtrl& text, wxPinboardData* board);
    void SetBasicStyleFrom(const wxFont& font, const wxColour& colour);

    wxDECLARE_DYNAMIC_CLASS(wxRichTextPinboardShape);
};

// The rich-text control of the in-place note editor. It owns the style sheet of its buffer.
class wxPinboardTextCtrl : public wxRichTextCtrlEx
{
public:
    wxPinboardTextCtrl() = default;
    wxPinboardTextCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxRE_MULTILINE);
    ~wxPinboardTextCtrl() override;

    // The board control the editor lies on (the parent's parent), or null.
    wxPinboardCtrl* GetPinboardCtrl() const;

private:
    // Escape ends the edit. The rich-text control takes the key itself and sends no character for it:
    // only the key press reaches a handler.
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnTextUpdated(wxCommandEvent& event);
    void OnUpdatePasteCommand(wxUpdateUIEvent& event);

    wxDECLARE_DYNAMIC_CLASS(wxPinboardTextCtrl);
};
