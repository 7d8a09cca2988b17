/*
 * Lets one word list be picked from a box of shortened labels and hands back the full stored name.
 * Create gathers the names, unless a constructor was given them, and then builds the controls. Row
 * number and index in m_names have to stay equal, because the labels have lost the folder and
 * extension needed to find the file again. A file added here joins the dialog's own copy of the
 * names and a separate array of additions; the pinboard window's set is not changed by this code.
 */
#include "pinboard/tool/wordtilesdialog.h"
#include "foundation/files/paths.h"
#include "foundation/kindcast.h"

#include "images/chosenpathfiledialog.h"
#include "pinboard/tool/pinboardwindow.h"
#include "pinboard/tool/wordlist.h"
#include "toolhost/accessors.h"
#include "toolhost/windowhelpers.h"
#include "toolhost/mainframeinterface.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(wtNewDocumentDialog, wxDialog);

namespace
{
// The control comes back with its own type, so a new control can be given its help text inside a
// sizer's Add call or assigned directly to m_list.
template <class Control>
Control* WordTilesHelp(Control* control, const wxString& help)
{
    qmSetControlHelp(control, help);
    return control;
}
} // namespace

wtNewDocumentDialog::wtNewDocumentDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

wtNewDocumentDialog::wtNewDocumentDialog(const wxArrayString& names, wxWindow* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_names(names), m_namesGiven(true)
{
    Create(parent, id, title, pos, size, style);
}

bool wtNewDocumentDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    // Made without names: those of the main window's pinboard window (also after the default constructor).
    if (!m_namesGiven)
    {
        qmMainFrameInterface* access = qmMainFrameAccess(FindMainFrame(parent));
        // With no frame, no access object or no pinboard window the names stay empty and the
        // dialog still opens, leaving Add List as the way to get an entry.
        if (auto* window = qmDynamicCast<qmPinboardWindow>(access ? access->GetPinboardWindow() : nullptr))
            m_names = window->GetWordListNames();
    }
    // The context help style has to be set before the window is created to have its effect, which
    // is why the dialog is built in two steps.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, title, pos, size, style, wxT("dialog"));
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

// Cuts the extension, then the folder of an absolute path. "animals/birds.txt" gives
// "animals/birds" and "C:\lists\birds.txt" gives "birds".
wxString wtNewDocumentDialog::MakeWordListLabel(const wxString& name)
{
    wxString label = name;
    const size_t slash = label.find_last_of(wxT("/\\"));
    const size_t dot = label.find_last_of(wxT('.'));
    // A dot counts as the start of an extension only after the last separator: in "v1.2/birds" the
    // dot is at 2 and the slash at 4, so the name is left whole.
    if (dot != wxString::npos && (slash == wxString::npos || dot > slash))
        label.Truncate(dot);
    // Both kinds of slash and a drive letter are tested by hand, so a stored path gets the same
    // label whichever platform the program runs on.
    const bool absolute = label.StartsWith(wxT("/")) || label.StartsWith(wxT("\\")) ||
                          (label.length() >= 2 && wxIsalpha(label[0]) && label[1] == wxT(':'));
    if (absolute)
    {
        const size_t last = label.find_last_of(wxT("/\\"));
        if (last != wxString::npos)
            label = label.Mid(last + 1);
    }
    return label;
}

void wtNewDocumentDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxGROW | wxALL, 5);
    auto* heading = new wxStaticText(this, wxID_STATIC, _("Import Words"));
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    inner->Add(heading, 0, wxALL, 5);
    inner->Add(new wxStaticText(this, wxID_STATIC, _("Please select a word list.")), 0, wxALL, 5);
    m_list = WordTilesHelp(new wxListBox(this, ID_WORD_LISTS, wxDefaultPosition, wxSize(300, 240), 0, nullptr,
                                         wxLB_SINGLE),
                           _("The available word lists."));
    inner->Add(m_list, 1, wxGROW | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxGROW | wxALL, 5);
    buttons->Add(WordTilesHelp(new wxButton(this, ID_ADD_LIST, _("&Add List...")),
                               _("Click to add a text file of words, one to a line, to the word lists.")),
                 0, wxALL, 5);
    Bind(wxEVT_BUTTON, &wtNewDocumentDialog::OnAddList, this, ID_ADD_LIST);
    // This spacer takes all the spare width, keeping Add List at the left and pushing OK and
    // Cancel to the right.
    buttons->Add(5, 5, 1, wxALL, 5);
    auto* ok = WordTilesHelp(new wxButton(this, ID_OK_BUTTON, _("OK")), _("Click to confirm your choice."));
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(WordTilesHelp(new wxButton(this, ID_CANCEL_BUTTON, _("Cancel")), _("Click to cancel this operation.")),
                 0, wxALL, 5);
    ok->SetDefault();
    ok->Bind(wxEVT_UPDATE_UI, &wtNewDocumentDialog::OnUpdateOK, this);
    // The buttons use their own ids, so wxDialog has to be told which one accepts and which one
    // Escape stands for. ShowModal then returns ID_OK_BUTTON on acceptance, not wxID_OK.
    SetAffirmativeId(ID_OK_BUTTON);
    SetEscapeId(ID_CANCEL_BUTTON);

    for (const wxString& name : m_names)
        m_list->Append(MakeWordListLabel(name));
    if (m_list->GetCount() > 0)
        m_list->SetSelection(0);
}

void wtNewDocumentDialog::OnAddList(wxCommandEvent& WXUNUSED(event))
{
    // The lists' own folder is where the chooser starts, so it is made on first use.
    const wxString folder = wxPathOnly(qmWordListDocument::ResolveWordListPath(wxT("list.txt")));
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxChosenPathFileDialog dialog(this, _("Add a word list"), qmChooserStartFolder(folder), wxEmptyString,
                        _("Text files (*.txt)|*.txt|All files (*)|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() == wxID_OK)
        AddWordList(dialog.GetChosenPath());
}

// A path not yet among the names is loaded once purely as a test, and the document is then thrown
// away; only the path is kept.
bool wtNewDocumentDialog::AddWordList(const wxString& path)
{
    int index = m_names.Index(path);
    if (index == wxNOT_FOUND)
    {
        qmWordListDocument list;
        if (!list.Load(path))
        {
            wxMessageBox(wxString::Format(_("Sorry, could not read the word list %s."), path), _("Import Words"),
                         wxOK | wxICON_EXCLAMATION, this);
            return false;
        }
        m_names.Add(path);
        if (m_list)
            m_list->Append(MakeWordListLabel(path));
        // The new entry is the last one in the names and in the box alike, so with three names
        // before, both have it at 3.
        index = static_cast<int>(m_names.GetCount()) - 1;
        // Only paths new to the dialog are recorded, so the caller is not handed an entry that was
        // in the names from the start.
        m_added.Add(path);
    }
    if (m_list)
        m_list->SetSelection(index);
    return true;
}

void wtNewDocumentDialog::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(!GetSelectedWordList().empty());
}

// Goes from row to stored name by index, never by label text, as "/a/birds.txt" and "/b/birds.txt"
// both show as "birds". Before the controls exist, or with nothing selected, the result is empty,
// which is also what keeps OK greyed.
wxString wtNewDocumentDialog::GetSelectedWordList() const
{
    const int index = m_list ? m_list->GetSelection() : wxNOT_FOUND;
    if (index < 0 || static_cast<size_t>(index) >= m_names.GetCount())
        return wxString();
    return m_names[static_cast<size_t>(index)];
}
