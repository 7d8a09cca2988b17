// The outline project's notes pane (the "Notes" page of the outline window set): the notes pane over the
// document's project notes. Every structural change of the notes is one undoable outline command named after
// its action, holding a copy of the project notes taken before the change.
//
// Contract: the view drives the pane: ClearNotes, then SetProjectNotes with the document and its project
// notes, whenever the notes are replaced (loading, undo and redo). ClearNotes commits the shown note first and
// forgets the document. The shown note is committed before each copy is taken, so undoing an added note keeps
// what was typed before it.
#pragma once

#include "outline/cards/notespane.h"

class qmPlotweaveDocument;

class qmProjectNotesContainerWindow : public qmNotesContainerWindow
{
    wxDECLARE_CLASS(qmProjectNotesContainerWindow);

public:
    qmProjectNotesContainerWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                                  const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE | wxTAB_TRAVERSAL);

    void SetProjectNotes(qmPlotweaveDocument* document, qmNotes* notes);
    void ClearNotes() override;
    qmPlotweaveDocument* GetDocument() const { return m_document; }

    void OnNotesChanging(const wxString& action) override;
    qmPlotweaveDocument* GetNotesDocument() override;

private:
    qmPlotweaveDocument* m_document = nullptr;
};
