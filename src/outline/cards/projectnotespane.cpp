#include "outline/cards/projectnotespane.h"

#include "foundation/ui/helppopup.h"
#include "outline/cards/cardviewseam.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"

wxIMPLEMENT_CLASS(qmProjectNotesContainerWindow, qmNotesContainerWindow);

namespace
{
constexpr int ProjectNotesHelpTopic = 1021;
}

qmProjectNotesContainerWindow::qmProjectNotesContainerWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                             const wxSize& size, long style)
    : qmNotesContainerWindow(wxS("Notes Text Editor"), parent, id, pos, size, style)
{
    qmHelpPopupText help(_("Plotweave Project Notes"), qmHELP_POPUP_CLOSE_BUTTON);
    help.SetBody(_("Edit project notes here."));
    help.AddHelpLink(ProjectNotesHelpTopic);
    SetHelpText(help.ToHtml());
}

void qmProjectNotesContainerWindow::SetProjectNotes(qmPlotweaveDocument* document, qmNotes* notes)
{
    m_document = document;
    SetNotes(notes);
}

void qmProjectNotesContainerWindow::ClearNotes()
{
    qmNotesContainerWindow::ClearNotes();
    m_document = nullptr;
}

void qmProjectNotesContainerWindow::OnNotesChanging(const wxString& action)
{
    if (!m_document)
        return;
    // What was typed into the shown note belongs to the state before the change: committed first, it goes
    // into the copy, and undoing the change keeps it.
    CommitCurrentNote();
    auto* state = new qmPlotweaveCommandState(qmRECORD_PROJECT_NOTES);
    state->SetSavedNotes(new qmNotes(m_document->GetProjectNotes()));
    // The pane itself makes the change once the command is in; its first run must change nothing.
    state->SetAlreadyApplied(true);
    qmPlotweaveLevel* level = qmCardViewGetCurrentLevel(m_document);
    auto* command = new qmPlotweaveCommand(action, m_document, level ? level->GetSheet() : nullptr, level);
    command->AddState(state);
    m_document->SubmitCommand(command);
}

qmPlotweaveDocument* qmProjectNotesContainerWindow::GetNotesDocument()
{
    return m_document ? m_document : qmNotesContainerWindow::GetNotesDocument();
}
