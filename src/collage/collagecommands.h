// The undoable changes of a collage. A command holds an ordered list of states; each state names one
// shape of the diagram and holds a detached shape with the other version of it. Doing and undoing a
// state adds or removes the shape, or swaps the two versions on the same shape object, so that
// pointers to shapes on the canvas stay valid through undo and redo.
//
// A command works for a document without a view as well: there is then no selection to update and no
// canvas to repaint.
#pragma once

#include <wx/cmdproc.h>
#include <wx/list.h>
#include <wx/object.h>

#include <vector>

class wxShape;
class qmCollageDocument;

// The kinds of state: 5031 is the toolkit's Cut id.
enum
{
    qmCOLLAGE_STATE_CUT = 5031,
    qmCOLLAGE_STATE_ADD_SHAPE = 20002,
    qmCOLLAGE_STATE_ADD_SHAPE_SELECT = 20021,
    qmCOLLAGE_STATE_ADD_LINE = 20003,
    qmCOLLAGE_STATE_ADD_LINE_SELECT = 20022,
    qmCOLLAGE_STATE_EDIT_PROPERTIES = 20004,
    qmCOLLAGE_STATE_CHANGE_COLOUR = 20005,
    qmCOLLAGE_STATE_MOVE = 20006,
    qmCOLLAGE_STATE_SIZE = 20007,
    qmCOLLAGE_STATE_POINT_SIZE = 20008,
    qmCOLLAGE_STATE_ARROWS = 20009,
    qmCOLLAGE_STATE_CHANGE_LINE_ORDER = 20013,
    qmCOLLAGE_STATE_CHANGE_ATTACHMENT = 20014,
    qmCOLLAGE_STATE_ALIGN = 20015,
    qmCOLLAGE_STATE_NEW_LINE_POINT = 20016,
    qmCOLLAGE_STATE_CUT_LINE_POINT = 20017,
    qmCOLLAGE_STATE_STRAIGHTEN = 20018,
    qmCOLLAGE_STATE_MOVE_LINE_POINT = 20019
};

class qmCollageCommandState : public wxObject
{
public:
    // Takes ownership of savedState; shapeOnCanvas stays the diagram's.
    qmCollageCommandState(int commandId, wxShape* savedState, wxShape* shapeOnCanvas);
    // Deletes the saved shape, never the shape on the canvas.
    ~qmCollageCommandState() override;
    qmCollageCommandState(const qmCollageCommandState&) = delete;
    qmCollageCommandState& operator=(const qmCollageCommandState&) = delete;

    bool Do();
    bool Undo();

    int GetCommandId() const { return m_commandId; }
    wxShape* GetSavedState() const { return m_savedState; }
    wxShape* GetShapeOnCanvas() const { return m_shapeOnCanvas; }
    qmCollageDocument* GetDocument() const { return m_document; }
    void SetDocument(qmCollageDocument* document) { m_document = document; }
    int GetLinePositionFrom() const { return m_linePositionFrom; }
    int GetLinePositionTo() const { return m_linePositionTo; }

    bool IsSwap() const;
    // Marks the document modified and repaints what shows the state's shape.
    void MarkAndRepaint();

private:
    void DoCut();
    void UndoCut();
    void DoAdd();
    void UndoAdd();
    void Swap();
    void DeselectShape(wxShape* shape);
    void SelectShape(wxShape* shape);
    void RemoveFromDiagram(wxShape* shape);
    void AddToDiagram(wxShape* shape);

    wxShape* m_savedState;
    wxShape* m_shapeOnCanvas;
    qmCollageDocument* m_document = nullptr;
    int m_commandId;
    int m_linePositionFrom = 0;
    int m_linePositionTo = 0;

    wxDECLARE_CLASS(qmCollageCommandState);
};

class qmCollageCommand : public wxCommand
{
public:
    // name: the undo label, already translated. A first state, when given, becomes the only entry.
    qmCollageCommand(const wxString& name, qmCollageDocument* document, qmCollageCommandState* state = nullptr);
    ~qmCollageCommand() override;
    qmCollageCommand(const qmCollageCommand&) = delete;
    qmCollageCommand& operator=(const qmCollageCommand&) = delete;

    bool Do() override;
    bool Undo() override;

    void AddState(qmCollageCommandState* state);
    void InsertState(qmCollageCommandState* state);
    // Puts a cut state for every line of the states' shapes that no state names yet at the front, so
    // that lines are removed before the shapes they join and come back after them.
    void RemoveLines();

    const std::vector<qmCollageCommandState*>& GetStates() const { return m_states; }
    qmCollageDocument* GetDocument() const { return m_document; }

private:
    bool RefersTo(wxShape* shape) const;

    qmCollageDocument* m_document;
    std::vector<qmCollageCommandState*> m_states;
};

// A new line from one shape to another, with two points, fresh ids, a collage handler and the document's
// default properties; not yet in the diagram (an add-line state puts it there).
class qmLineShape;
qmLineShape* qmMakeCollageLine(qmCollageDocument* document, wxShape* from, wxShape* to, int attachmentFrom,
                               int attachmentTo);
// Lays the handler's label out in text region 0 of the shape again.
void qmCollageFormatLabel(wxShape* shape);
// Submits the command to the document's command processor (storing it for undo).
bool qmSubmitCollageCommand(qmCollageDocument* document, qmCollageCommand* command);
