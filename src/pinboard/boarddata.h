// One board: its notes in drawing order, the selection, the current note, its look, a free text, the
// font scaling, the modified flag and the command processor that undoes its edits; and the board
// stream in which ".qmp" files and the desktop database keep a board.
//
// Reading treats the stream as untrusted: a note class name is looked up and only a known note class
// is created; every count and block size is checked against what the input holds; Read answers false
// when the input ends early or holds garbage, so that no caller takes half a board for a whole one.
#pragma once

#include "pinboard/shape.h"
#include "toolhost/pinboardvisualproperties.h"

#include <wx/event.h>
#include <wx/longlong.h>

class WXDLLIMPEXP_FWD_CORE wxCommand;
class WXDLLIMPEXP_FWD_CORE wxCommandProcessor;
class wxRichTextStyleSheet;

class wxPinboardData : public wxEvtHandler
{
public:
    wxPinboardData();
    ~wxPinboardData() override;

    bool Write(wxOutputStream& stream, wxDataOutputStream& dataStream);
    // Appends the stream's notes after those the board holds. False when the input is damaged.
    bool Read(wxInputStream& stream, wxDataInputStream& dataStream);

    void AddShape(wxPinboardShape* shape) { m_shapes.Add(shape, this); }
    void SelectShape(wxPinboardShape* shape, bool select);
    // The note, then (when it is selected) every other selected note in selection order.
    void GetShapesToMove(wxPinboardShape* shape, wxPinboardShapes& shapes);
    // Drops selection entries whose note left the board; false (and an error logged) when any did.
    bool CheckSelection();
    // "Delete Notes" for the selection, else "Delete Note" for the current note; through the board's
    // command processor, after open edits were ended.
    void DeleteSelection();
    void RefreshCaptions();
    bool ApplyLook(bool applyFontAndTextColour, bool applyShapeBackgroundColour, int oldFontScaling,
                   int newFontScaling, wxRichTextStyleSheet* styleSheet);
    bool ApplyStyleSheet(wxRichTextStyleSheet* styleSheet);

    // Called before every command is done or undone.
    virtual void OnBoardModified() {}
    virtual void SetModified(bool modified) { m_modified = modified; }
    virtual bool IsModified() const { return m_modified; }

    // A processor that the board does not own (a document's), or one it owns.
    void SetCommandProcessor(wxCommandProcessor* processor, bool deleteOld);
    void SetOwnCommandProcessor(wxCommandProcessor* processor, bool deleteOld);
    wxCommandProcessor* GetCommandProcessor() const { return m_commandProcessor; }

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    void ClearSelection() { m_selection.Empty(); }

    wxPinboardShapes& GetShapes() { return m_shapes; }
    wxPinboardShapes& GetSelection() { return m_selection; }
    wxPinboardShape* GetCurrentShape() const { return m_currentShape; }
    void SetCurrentShape(wxPinboardShape* shape) { m_currentShape = shape; }
    wxPinboardVisualProperties& GetVisualProperties() { return m_visualProperties; }
    wxPinboardCtrl* GetCtrl() const { return m_ctrl; }
    void SetCtrl(wxPinboardCtrl* ctrl) { m_ctrl = ctrl; }
    int GetFontScaling() const { return m_fontScaling; }
    void SetFontScaling(int scaling) { m_fontScaling = scaling; }

private:
    bool ReadBoardRecord(const wxVariant& record, wxInputStream& stream, wxDataInputStream& dataStream,
                         long& shapeCount);
    bool ReadShape(wxInputStream& stream, wxDataInputStream& dataStream, bool utf8);

    wxPinboardShapes m_shapes;
    wxPinboardShape* m_currentShape = nullptr;
    bool m_modified = false;
    wxPinboardShapes m_selection;
    wxPinboardVisualProperties m_visualProperties;
    wxString m_text;
    wxCommandProcessor* m_commandProcessor = nullptr;
    bool m_ownsCommandProcessor = false;
    wxPinboardCtrl* m_ctrl = nullptr;
    int m_fontScaling = 0;
    // Set while reading once the stream supplied the picture, so a later file name loads nothing.
    bool m_readBackgroundFromStream = false;
    bool m_readShapeBackgroundFromStream = false;

    wxDECLARE_DYNAMIC_CLASS(wxPinboardData);
};

// The copies of the notes last cut or copied, and when (-1 until the first copy), so that other tools
// can tell whose clipboard is newer.
class wxPinboardClipboard : public wxPinboardShapes
{
public:
    ~wxPinboardClipboard() override { Clear(); }
    void CopyShapes(wxPinboardData* board);
    void CopyShape(wxPinboardShape* shape);
    wxLongLong GetCopyTime() const { return m_copyTime; }
    // Notes the current time as the copy time (after the caller filled the list itself).
    void StampCopyTime();
    void SetCopyTime(wxLongLong time) { m_copyTime = time; }

private:
    void StartCopy();
    wxLongLong m_copyTime = -1;
};

// Every board edit ends open caption and text edits first: their own commands must be recorded before
// the edit that follows, never from inside a command that is running. These end the edits of the
// board's control (when it has one) and then submit, undo or redo on the board's processor.
void wxPinboardEndEdits(wxPinboardData* board);
bool wxPinboardSubmit(wxPinboardData* board, wxCommand* command);
bool wxPinboardUndo(wxPinboardData* board);
bool wxPinboardRedo(wxPinboardData* board);
