#pragma once
#include <wx/defs.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <vector>

class wxDialog;
class wxFileDialog;
class wxWindow;

// Answers modal dialogs and message boxes in tests, so that no person is needed.
// Queue the answers (wxID_YES, wxID_NO, wxID_OK, ...) before the code under test runs; each
// modal dialog takes the next one. When the queue is empty the dialog gets the fallback answer
// (wxID_CANCEL unless changed) and is counted as unexpected.
// A handler may be queued instead of an id, to fill in a custom dialog before closing it.
class qmDialogAnswerer : public wxModalDialogHook
{
public:
    struct Shown
    {
        wxString className;
        wxString title;
        wxString message; // for message boxes
    };

    qmDialogAnswerer();
    ~qmDialogAnswerer() override;

    qmDialogAnswerer& Answer(int id);
    qmDialogAnswerer& Answer(std::function<int(wxDialog*)> handler);
    // What a handler returns to let the dialog show itself and run its own modal loop (a native
    // dialog that only real input fills, see qmAnswerWithRealEvents); any other wxID_NONE is the fallback.
    static constexpr int SHOW_DIALOG = wxID_NONE - 1000;
    void SetFallback(int id) { m_fallback = id; }

    const std::vector<Shown>& GetShown() const { return m_shown; }
    size_t GetShownCount() const { return m_shown.size(); }
    int GetUnexpectedCount() const { return m_unexpected; }
    size_t GetPendingCount() const { return m_answers.size(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::deque<std::function<int(wxDialog*)>> m_answers;
    std::vector<Shown> m_shown;
    int m_fallback;
    int m_unexpected = 0;
    // A dialog let show itself: its ShowModal may ask the hooks once more (a native dialog's ShowModal
    // calls the generic one), and that second time is the same showing.
    wxDialog* m_showing = nullptr;
};

// Clicks the button with the id inside the window as the user would: the button's click event,
// sent through the button's handler so that it travels to the dialog. False when there is no
// such window.
bool qmClickButton(wxWindow* window, int id);

// Answers for the native file and folder choosers, which take their choice only from a person: the file
// chooser is given the path, the folder chooser the folder it hands back, and both are answered OK;
// any other dialog is cancelled. The chooser's message goes to *message when given.
std::function<int(wxDialog*)> qmAnswerFileChooser(const wxString& path, wxString* message = nullptr);
// Sets the chooser's path and waits until the chooser holds it: the toolkit's chooser reads its folder in
// the background, so on a busy machine the path set is not yet the one it answers. True once it holds it.
bool qmSetChooserPath(wxFileDialog* chooser, const wxString& path);
std::function<int(wxDialog*)> qmAnswerFolderChooser(const wxString& folder, wxString* message = nullptr);
