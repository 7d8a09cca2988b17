/*
 * Merges a text control's undo history with its document's by comparing time stamps on their
 * commands. Idle passes stamp the text's current command; the menu handlers and the menu item
 * updates then ask the same chooser for a processor, so the label shown belongs to the step that
 * will run. Without a choice the event is skipped to the base control. Separately, the control can
 * set aside the text's undo steps per owner: keep them before another text is loaded, restore them
 * after the owner's text is back.
 */
#include "toolhost/mergedundo.h"

#include "richtext/xmltext.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>

#include <algorithm>

wxIMPLEMENT_ABSTRACT_CLASS(qmRichTextCtrlWithMergedUndo, wxRichTextCtrlEx);

wxBEGIN_EVENT_TABLE(qmRichTextCtrlWithMergedUndo, wxRichTextCtrlEx)
    EVT_IDLE(qmRichTextCtrlWithMergedUndo::OnIdle)
    EVT_MENU(wxID_UNDO, qmRichTextCtrlWithMergedUndo::OnUndo)
    EVT_MENU(wxID_REDO, qmRichTextCtrlWithMergedUndo::OnRedo)
    EVT_UPDATE_UI(wxID_UNDO, qmRichTextCtrlWithMergedUndo::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, qmRichTextCtrlWithMergedUndo::OnUpdateRedo)
wxEND_EVENT_TABLE()

qmTimeCommand::qmTimeCommand()
{
    // Dropping the milliseconds makes commands stamped within one second equal, and
    // ChooseUndoProcessor settles such ties.
    m_time = wxDateTime::Now();
    m_time.SetMillisecond(0);
}

void StampLatestCommand(wxCommandProcessor* processor)
{
    // A stamped command keeps its first time, so one that becomes current again after an undo is
    // not made to look new. The command holds the stamp's reference and releases it when deleted.
    wxCommand* command = processor ? processor->GetCurrentCommand() : nullptr;
    if (command && !command->GetRefData())
        command->SetRefData(new qmTimeCommand);
}

wxCommand* GetUndoRedoCommand(wxCommandProcessor* processor, bool undo)
{
    if (!processor)
        return nullptr;
    wxCommand* current = processor->GetCurrentCommand();
    if (undo)
        return current;
    wxList& commands = processor->GetCommands();
    // No current command in a non-empty list means that everything was undone. With A, B, C and B
    // current, undo gives B and redo gives C; with none current, redo gives A.
    if (!current)
        return commands.IsEmpty() ? nullptr : static_cast<wxCommand*>(commands.GetFirst()->GetData());
    // The usual case (nothing undone) is answered without walking the history.
    if (commands.GetLast()->GetData() == current)
        return nullptr;
    wxList::compatibility_iterator node = commands.Find(current);
    if (node)
        node = node->GetNext();
    return node ? static_cast<wxCommand*>(node->GetData()) : nullptr;
}

wxDateTime GetCommandTimeStamp(wxCommandProcessor* processor, bool undo)
{
    wxCommand* command = GetUndoRedoCommand(processor, undo);
    // Reference data of another class fails the cast and counts as no time.
    auto* stamp = command ? dynamic_cast<qmTimeCommand*>(command->GetRefData()) : nullptr;
    return stamp ? stamp->GetTime() : wxDateTime();
}

bool HasTimeStampedCommand(wxCommandProcessor* processor, bool undo)
{
    wxCommand* command = GetUndoRedoCommand(processor, undo);
    return command && command->GetRefData();
}

wxCommandProcessor* ChooseUndoProcessor(wxCommandProcessor* documentProcessor, wxCommandProcessor* textProcessor,
                                        bool undo)
{
    // Invalid stamps are sorted out first because wxDateTime's GetValue requires a valid time. For
    // an undo, document 10:00:07 against text 10:00:05 picks the document; 10:00:05 on both picks
    // the text.
    const wxDateTime documentStamp = GetCommandTimeStamp(documentProcessor, undo);
    const wxDateTime textStamp = GetCommandTimeStamp(textProcessor, undo);
    if (!documentStamp.IsValid())
        return textStamp.IsValid() ? textProcessor : nullptr;
    if (!textStamp.IsValid())
        return documentProcessor;
    return documentStamp.GetValue() > textStamp.GetValue() ? documentProcessor : textProcessor;
}

bool qmRichTextCtrlWithMergedUndo::Create(wxWindow* parent, wxWindowID id, const wxString& value,
                                          const wxPoint& pos, const wxSize& size, long style)
{
    return wxRichTextCtrl::Create(parent, id, value, pos, size, style, wxDefaultValidator, wxS("text"));
}

bool qmRichTextCtrlWithMergedUndo::CreateTextControl(wxWindow* parent, wxWindowID id, const wxString& value,
                                                     const wxPoint& pos, const wxSize& size, long style)
{
    if (!Create(parent, id, value, pos, size, style | wxVSCROLL))
        return false;
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    if (settings && settings->m_visualProperties.m_contentWindowFont.IsOk())
        SetFont(settings->m_visualProperties.m_contentWindowFont);
    return true;
}

namespace
{
// Enough for the cards a writer moves between while working on a passage; the oldest history goes first.
const size_t MergedUndoKeptHistories = 16;
} // namespace

qmRichTextCtrlWithMergedUndo::~qmRichTextCtrlWithMergedUndo()
{
    ForgetTextHistories();
}

// KeptHistory has no destructor that frees its commands, so this must run before an entry is
// erased or dropped.
void qmRichTextCtrlWithMergedUndo::DeleteKeptHistory(KeptHistory& kept)
{
    for (wxCommand* command : kept.commands)
        delete command;
    kept.commands.clear();
}

// Comparing the whole buffer as XML notices changed formatting as well as changed words. An empty
// result means that saving failed; such a history is not kept, so an empty fingerprint cannot
// match a kept one.
wxString qmRichTextCtrlWithMergedUndo::BufferFingerprint()
{
    wxString xml;
    if (!SaveBufferToXMLString(GetBuffer(), xml))
        return wxString();
    return xml;
}

void qmRichTextCtrlWithMergedUndo::ForgetTextHistories()
{
    for (KeptHistory& kept : m_keptHistories)
        DeleteKeptHistory(kept);
    m_keptHistories.clear();
}

// Call this while the control still shows the owner's text: both the fingerprint and the commands
// are taken from what it holds now.
void qmRichTextCtrlWithMergedUndo::KeepTextHistory(const void* owner)
{
    if (!owner)
        return;
    // The owner's earlier entry goes even when there turns out to be nothing to keep, so an
    // outdated history cannot come back later.
    auto same = [owner](const KeptHistory& kept) { return kept.owner == owner; };
    for (KeptHistory& kept : m_keptHistories)
        if (same(kept))
            DeleteKeptHistory(kept);
    m_keptHistories.erase(std::remove_if(m_keptHistories.begin(), m_keptHistories.end(), same),
                          m_keptHistories.end());
    wxCommandProcessor* processor = GetCommandProcessor();
    wxCommand* current = processor ? processor->GetCurrentCommand() : nullptr;
    if (!current)
        return;
    KeptHistory kept;
    kept.owner = owner;
    kept.text = BufferFingerprint();
    if (kept.text.empty())
        return;
    // The steps up to the current one are taken out of the processor; the redo side belongs to words the
    // writer has gone on from and is deleted with the rest when the processor is cleared.
    wxList& commands = processor->GetCommands();
    // Erasing a node leaves its command alive, and ownership moves to the kept entry. With A, B,
    // C, D and C current, A to C are taken and D stays behind.
    for (wxList::compatibility_iterator node = commands.GetFirst(); node; node = commands.GetFirst())
    {
        auto* command = static_cast<wxCommand*>(node->GetData());
        kept.commands.push_back(command);
        commands.Erase(node);
        if (command == current)
            break;
    }
    // Clearing also resets the processor's current position, which still refers to a node erased
    // above.
    processor->ClearCommands();
    m_keptHistories.push_back(std::move(kept));
    // A seventeenth entry pushes out the front one. Keeping an owner again moves it to the back,
    // so the front is the owner kept longest ago.
    if (m_keptHistories.size() > MergedUndoKeptHistories)
    {
        DeleteKeptHistory(m_keptHistories.front());
        m_keptHistories.erase(m_keptHistories.begin());
    }
}

bool qmRichTextCtrlWithMergedUndo::RestoreTextHistory(const void* owner)
{
    auto found = std::find_if(m_keptHistories.begin(), m_keptHistories.end(),
                              [owner](const KeptHistory& kept) { return owner && kept.owner == owner; });
    if (found == m_keptHistories.end())
        return false;
    // The entry leaves the list before the checks, so a history is used once: it goes back to the
    // processor or is deleted.
    KeptHistory kept = std::move(*found);
    m_keptHistories.erase(found);
    wxCommandProcessor* processor = GetCommandProcessor();
    if (!processor || kept.text != BufferFingerprint())
    {
        DeleteKeptHistory(kept);
        return false;
    }
    // Commands left from loading the text go first. Store appends a command without running it,
    // which is right because the text already contains its effect; the last one stored becomes
    // current, and the stamps come back with the commands.
    processor->ClearCommands();
    for (wxCommand* command : kept.commands)
        processor->Store(command);
    // The processor owns the commands from here on.
    kept.commands.clear();
    return true;
}

wxCommandProcessor* qmRichTextCtrlWithMergedUndo::ChooseProcessor(bool undo)
{
    wxDocument* document = GetUndoDocument();
    if (!document)
        return nullptr;
    return ChooseUndoProcessor(document->GetCommandProcessor(), GetCommandProcessor(), undo);
}

void qmRichTextCtrlWithMergedUndo::OnIdle(wxIdleEvent& event)
{
    StampLatestCommand(GetCommandProcessor());
    // Skipping lets the base control's idle work run as well.
    event.Skip();
}

void qmRichTextCtrlWithMergedUndo::OnUndo(wxCommandEvent& event)
{
    if (wxCommandProcessor* processor = ChooseProcessor(true))
        processor->Undo();
    else
        event.Skip();
}

void qmRichTextCtrlWithMergedUndo::OnRedo(wxCommandEvent& event)
{
    if (wxCommandProcessor* processor = ChooseProcessor(false))
        processor->Redo();
    else
        event.Skip();
}

void qmRichTextCtrlWithMergedUndo::UpdateUndoRedoItem(wxUpdateUIEvent& event, bool undo)
{
    wxCommandProcessor* processor = ChooseProcessor(undo);
    if (!processor)
    {
        event.Skip();
        return;
    }
    // A chosen processor may still refuse, for instance when its command cannot be undone, so the
    // item's state is asked separately from the choice.
    event.Enable(undo ? processor->CanUndo() : processor->CanRedo());
    event.SetText(undo ? processor->GetUndoMenuLabel() : processor->GetRedoMenuLabel());
}

void qmRichTextCtrlWithMergedUndo::OnUpdateUndo(wxUpdateUIEvent& event)
{
    UpdateUndoRedoItem(event, true);
}

void qmRichTextCtrlWithMergedUndo::OnUpdateRedo(wxUpdateUIEvent& event)
{
    UpdateUndoRedoItem(event, false);
}
