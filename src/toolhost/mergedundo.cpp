#include "toolhost/mergedundo.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"

#include <wx/cmdproc.h>
#include <wx/docview.h>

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
    m_time = wxDateTime::Now();
    m_time.SetMillisecond(0);
}

void StampLatestCommand(wxCommandProcessor* processor)
{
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
