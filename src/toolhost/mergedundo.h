// One undo history over two: a rich-text control's own edits and the changes of the document the text
// belongs to. Every command is stamped with the time it was done (at the first idle pass that finds it
// unstamped), and Undo and Redo act on the history whose command on that side is the more recent.
//
// Contract: subclasses answer GetUndoDocument with the document to merge with, or null when none applies at
// the moment; without a document, or when neither history has a stamped command on the side asked for, the
// control's own undo and redo handling decides as usual. The outline editor stamps its document's commands
// with StampLatestCommand in the same way.
#pragma once

#include "richtext/editor/richtextctrlex.h"

#include <wx/datetime.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

class wxCommand;
class wxCommandProcessor;
class wxDocument;

// The time a command was done, attached to the command as its reference data. An invalid time stands for a
// missing stamp.
class qmTimeCommand : public wxObjectRefData
{
public:
    // Now, to the whole second.
    qmTimeCommand();
    explicit qmTimeCommand(const wxDateTime& time) : m_time(time) {}

    const wxDateTime& GetTime() const { return m_time; }
    void SetTime(const wxDateTime& time) { m_time = time; }

private:
    wxDateTime m_time;
};

// Stamps the processor's current command unless it already carries a stamp (or other reference data).
void StampLatestCommand(wxCommandProcessor* processor);
inline void StampLastCommandTime(wxCommandProcessor* processor) { StampLatestCommand(processor); }
// The command an undo (the current one) or a redo (the one after it, or the first when none is current)
// would act on; null when there is none.
wxCommand* GetUndoRedoCommand(wxCommandProcessor* processor, bool undo);
// That command's stamp; invalid without a processor, a command or a stamp.
wxDateTime GetCommandTimeStamp(wxCommandProcessor* processor, bool undo);
bool HasTimeStampedCommand(wxCommandProcessor* processor, bool undo);
// The processor whose command on the side is the more recent: none when neither is stamped, the stamped one
// when only one is, and the document's only when its stamp is strictly later (equal stamps go to the text).
wxCommandProcessor* ChooseUndoProcessor(wxCommandProcessor* documentProcessor, wxCommandProcessor* textProcessor,
                                        bool undo);

class qmRichTextCtrlWithMergedUndo : public wxRichTextCtrlEx
{
    wxDECLARE_ABSTRACT_CLASS(qmRichTextCtrlWithMergedUndo);
    wxDECLARE_EVENT_TABLE();

public:
    qmRichTextCtrlWithMergedUndo() = default;
    ~qmRichTextCtrlWithMergedUndo() override;

    // The window name is "text".
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxRE_MULTILINE);
    // Create with a vertical scroll bar added, then the settings' content window font ("Style/ContentWindowFont")
    // when the program's settings are there.
    bool CreateTextControl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxRE_MULTILINE);

    // The document whose history is merged with the text's, or null.
    virtual wxDocument* GetUndoDocument() = 0;
    wxDocument* GetEditedDocument() { return GetUndoDocument(); }

    // One control shows the texts of many owners (cards) in turn, and loading a text empties the text's
    // own history. The undo side of that history is kept for the owner while the control shows others
    // (for the last few owners), and comes back when the owner's text is shown again exactly as it was
    // left; a text changed meanwhile drops it, since its steps would act on other words.
    void KeepTextHistory(const void* owner);
    // Called after the owner's text has been loaded again; true when its history came back.
    bool RestoreTextHistory(const void* owner);
    void ForgetTextHistories();

protected:
    void OnIdle(wxIdleEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);

    // The processor Undo (or Redo) goes to, or null when the control's own handling decides.
    wxCommandProcessor* ChooseProcessor(bool undo);
    // Enables the item and sets its label from the chosen processor; skips without one.
    void UpdateUndoRedoItem(wxUpdateUIEvent& event, bool undo);

private:
    struct KeptHistory
    {
        const void* owner = nullptr;
        wxString text;                   // the buffer, as XML, when the history was kept
        std::vector<wxCommand*> commands; // oldest first, owned
    };
    static void DeleteKeptHistory(KeptHistory& kept);
    wxString BufferFingerprint();

    std::vector<KeptHistory> m_keptHistories;
};
