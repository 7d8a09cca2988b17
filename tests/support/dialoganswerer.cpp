#include "dialoganswerer.h"

#include "platform/modalguard.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/time.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

qmDialogAnswerer::qmDialogAnswerer() : m_fallback(wxID_CANCEL)
{
    Register();
}

qmDialogAnswerer::~qmDialogAnswerer()
{
    Unregister();
}

qmDialogAnswerer& qmDialogAnswerer::Answer(int id)
{
    m_answers.push_back([id](wxDialog*) { return id; });
    return *this;
}

qmDialogAnswerer& qmDialogAnswerer::Answer(std::function<int(wxDialog*)> handler)
{
    m_answers.push_back(std::move(handler));
    return *this;
}

int qmDialogAnswerer::Enter(wxDialog* dialog)
{
    if (dialog && dialog == m_showing)
        return wxID_NONE;
    Shown shown;
    if (dialog)
    {
        if (const wxClassInfo* info = dialog->GetClassInfo())
            shown.className = info->GetClassName();
        shown.title = dialog->GetTitle();
        // wxMessageDialogBase has no class information of its own, so wxDynamicCast would take
        // every dialog for a message box; the language's cast tells them apart.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            shown.message = box->GetMessage();
    }
    m_shown.push_back(shown);
    if (m_answers.empty())
    {
        ++m_unexpected;
        qmLetChooserTimersRun(dialog);
        return m_fallback;
    }
    auto handler = std::move(m_answers.front());
    m_answers.pop_front();
    const int id = handler(dialog);
    if (id == SHOW_DIALOG)
    {
        m_showing = dialog;
        return wxID_NONE;
    }
    qmLetChooserTimersRun(dialog);
    // wxID_NONE would let the dialog show itself and wait for a person.
    return id == wxID_NONE ? m_fallback : id;
}

void qmDialogAnswerer::Exit(wxDialog* dialog)
{
    if (dialog == m_showing)
        m_showing = nullptr;
}

bool qmClickButton(wxWindow* window, int id)
{
    wxWindow* button = window ? window->FindWindow(id) : nullptr;
    if (!button)
        return false;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
    return true;
}

namespace
{
// The folder a folder chooser hands back is only set when a person accepts it; this reaches it.
struct AnswererDirDialogPath : wxDirDialog
{
    static wxString wxDirDialogBase::*Member() { return &AnswererDirDialogPath::m_path; }
};
} // namespace

bool qmSetChooserPath(wxFileDialog* chooser, const wxString& path)
{
    chooser->SetPath(path);
    // Time must pass for the folder to be read: rounds that never wait end before it on a slow machine.
    const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
    while (chooser->GetPath() != path && wxGetLocalTimeMillis() < deadline)
    {
        wxTheApp->Yield(true);
        if (chooser->GetPath() != path)
            wxMilliSleep(2);
    }
    return chooser->GetPath() == path;
}

std::function<int(wxDialog*)> qmAnswerFileChooser(const wxString& path, wxString* message)
{
    return [path, message](wxDialog* dialog) {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        if (!chooser)
            return int(wxID_CANCEL);
        if (message)
            *message = chooser->GetMessage();
        qmSetChooserPath(chooser, path);
        return int(wxID_OK);
    };
}

std::function<int(wxDialog*)> qmAnswerFolderChooser(const wxString& folder, wxString* message)
{
    return [folder, message](wxDialog* dialog) {
        auto* chooser = dynamic_cast<wxDirDialog*>(dialog);
        if (!chooser)
            return int(wxID_CANCEL);
        if (message)
            *message = chooser->GetMessage();
        chooser->*AnswererDirDialogPath::Member() = folder;
        return int(wxID_OK);
    };
}
