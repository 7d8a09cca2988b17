// The modified sweep: every command a document kind's menus, toolbars and context menus offer, read from the
// live menus, run on a prepared document with a selection. After each command what a save would write is
// compared with what the file holds: when they differ the document must be marked modified (its "*" in the
// title, Save enabled), when they do not it must not be. A command that opens a dialog runs twice, the
// dialog answered once with Cancel (which must leave the document unchanged and unmarked) and once with OK
// on what it offers. Each document kind gives the sweep what only it knows: how to put the prepared
// document back, what a save would write, and where its commands are.
#pragma once

#include "inprocess/programsession.h"

#include "mainwindow/mainframe.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/wizard.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

// A command as the sweep sends it: its id, the road to it (menu path or "toolbar"), and how it is sent
// (null: as the menu bar sends it to the main window).
struct qmSweepCommand
{
    int id;
    wxString path;
    std::function<bool(int id)> send;
};

struct qmSweepKind
{
    wxString name;
    // The menus of the menu bar that are the kind's (as labelled, without mnemonics); the others belong to
    // other tools or to none, and are left to their own sweeps.
    std::vector<wxString> menus;
    // Puts the prepared document back as it was saved, its selection made, its tool in front; false when
    // that failed.
    std::function<bool()> restore;
    // What a save of the document would write now, and what its file holds.
    std::function<std::string()> wouldWrite;
    std::function<std::string()> saved;
    // Whether the document says it is modified.
    std::function<bool()> modified;
    // The commands its toolbars and context menus offer beside the menu bar's, read when the sweep starts.
    std::function<std::vector<qmSweepCommand>()> moreCommands;
    // Commands not run, by id, with the reason.
    std::map<int, wxString> skipped;
    // Commands that still do wrong, by id, with the reason; reported, not failed.
    std::map<int, wxString> known;
};

// Commands no document kind's sweep runs: they leave the program or its window, open a document of
// another kind or bring another tool forward, or are the desktop's (print, mail, web browser).
inline const std::map<int, wxString>& qmSweepSkippedEverywhere()
{
    static const std::map<int, wxString> skipped = {
        {wxID_EXIT, "leaves the program"},
        {wxID_NEW, "makes another document"},
        {wxID_OPEN, "opens another document"},
        {wxID_CLOSE, "closes the document"},
        {wxID_PRINT, "prints (the desktop's dialog)"},
        {wxID_PREVIEW, "print preview (the desktop's printing)"},
        {wxID_PRINT_SETUP, "the desktop's page setup"},
        {5010, "prints (the desktop's dialog)"},
        {5011, "the desktop's page setup"},
        {14007, "prints (the desktop's dialog)"},
        {4811, "sends mail"},
        {3704, "opens the web browser"},
        {3707, "opens the web browser"},
        {15602, "opens another document"},
        {4653, "opens the web browser"},
        {13200, "the main window's, not a document's; on the test display (no window manager) the switch "
                "and back leave the keyboard away from the window for the scenarios after the sweep"},
    };
    return skipped;
}

// Whole submenus no sweep runs, by the start of their path.
inline wxString qmSweepSkippedPath(const wxString& path)
{
    static const std::pair<const char*, const char*> prefixes[] = {
        {"File > Recent ", "opens another document"},
        {"File > Workspaces", "opens other documents"},
    };
    for (const auto& prefix : prefixes)
        if (path.StartsWith(wxString::FromUTF8(prefix.first)))
            return wxString::FromUTF8(prefix.second);
    return wxString();
}

inline void qmSweepCollectMenu(wxMenu* menu, const wxString& path, std::vector<qmSweepCommand>& commands,
                               const std::function<bool(int)>& send = {})
{
    for (wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString label = wxMenuItem::GetLabelText(item->GetItemLabel());
        if (wxMenu* sub = item->GetSubMenu())
            qmSweepCollectMenu(sub, path + wxT(" > ") + label, commands, send);
        else
            commands.push_back({item->GetId(), path + wxT(" > ") + label, send});
    }
}

// The commands of the menu bar's menus of those names, as the bar stands with the kind's tool in front; the
// names of the other menus go to leftOut.
inline std::vector<qmSweepCommand> qmSweepMenuBarCommands(const std::vector<wxString>& menus,
                                                          std::vector<wxString>& leftOut)
{
    std::vector<qmSweepCommand> commands;
    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); i++)
    {
        const wxString title = wxMenuItem::GetLabelText(bar->GetMenuLabel(i));
        if (std::find(menus.begin(), menus.end(), title) != menus.end())
            qmSweepCollectMenu(bar->GetMenu(i), title, commands);
        else
            leftOut.push_back(title);
    }
    return commands;
}

// The tools of a toolbar (not its controls), sent as a click on the tool sends them.
inline std::vector<qmSweepCommand> qmSweepToolBarCommands(wxToolBar* bar, const wxString& name)
{
    std::vector<qmSweepCommand> commands;
    for (size_t i = 0; bar && i < bar->GetToolsCount(); i++)
    {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (!tool || !tool->IsButton())
            continue;
        commands.push_back({tool->GetId(), name + wxT(" > ") + tool->GetShortHelp(), [bar](int id) {
                                wxCommandEvent click(wxEVT_TOOL, id);
                                click.SetEventObject(bar);
                                return bar->ProcessWindowEvent(click);
                            }});
    }
    return commands;
}

// The check mark of the menu bar's command: -1 when it has none.
inline int qmSweepMenuChecked(int id)
{
    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); i++)
        bar->GetMenu(i)->UpdateUI(qmProgramMainFrame().GetEventHandler());
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    return item && item->IsCheckable() ? int(item->IsChecked()) : -1;
}

// Whether the menu bar's command is enabled now, as the menu shows it when opened.
inline bool qmSweepMenuEnabled(int id)
{
    wxMenuBar* bar = qmProgramMainFrame().GetMenuBar();
    for (size_t i = 0; bar && i < bar->GetMenuCount(); i++)
        bar->GetMenu(i)->UpdateUI(qmProgramMainFrame().GetEventHandler());
    wxMenuItem* item = bar ? bar->FindItem(id) : nullptr;
    return item && item->IsEnabled();
}

enum class qmSweepAnswer
{
    Cancel,
    OK
};

// The button a dialog's answer clicks, when the dialog has it.
inline bool qmSweepClickAnswer(wxDialog* dialog, qmSweepAnswer answer)
{
    const int ids[2][3] = {{wxID_CANCEL, wxID_NO, wxID_CLOSE}, {wxID_OK, wxID_YES, wxID_APPLY}};
    for (int id : ids[answer == qmSweepAnswer::OK ? 1 : 0])
        if (dialog->FindWindow(id) && dialog->FindWindow(id)->IsEnabled())
            return qmClickButton(dialog, id);
    return false;
}

// A menu the command pops up (a tool's drop-down) is closed with the writer's Escape once it shows: the
// sweep runs the commands of the menus it can read, not those a command makes on the spot.
class qmSweepPopupCloser : public wxEventFilter
{
public:
    explicit qmSweepPopupCloser(std::vector<wxString>& shown) : m_shown(shown) { wxEvtHandler::AddFilter(this); }
    ~qmSweepPopupCloser() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN)
        {
            auto& open = static_cast<wxMenuEvent&>(event);
            if (open.GetMenu() && !open.GetMenu()->IsAttached())
            {
                m_shown.push_back(wxT("a popup menu"));
                wxTheApp->CallAfter([] { qmPressKey(WXK_ESCAPE); });
            }
        }
        return Event_Skip;
    }

private:
    std::vector<wxString>& m_shown;
};

// Runs the command with every dialog it opens answered: the toolkit's boxes with their Cancel (or No) or
// their OK (or Yes), the file and folder choosers always cancelled, a text asked for given when empty, the
// program's own dialogs shown and their Cancel or OK button clicked. Windows it left open are closed.
// What was shown, by title or message.
inline std::vector<wxString> qmSweepRun(const qmSweepCommand& command, qmSweepAnswer answer)
{
    std::vector<wxString> shown;
    std::vector<wxWindow*> before(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    {
        qmSweepPopupCloser popups(shown);
        qmDialogAnswerer answers;
        for (int i = 0; i < 16; i++)
            answers.Answer([&shown, answer](wxDialog* dialog) {
                if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
                {
                    shown.push_back(box->GetMessage());
                    const long style = box->GetMessageDialogStyle();
                    if (answer == qmSweepAnswer::OK)
                        return int(style & wxYES_NO ? wxID_YES : wxID_OK);
                    return int(style & wxCANCEL ? wxID_CANCEL : style & wxYES_NO ? wxID_NO : wxID_OK);
                }
                shown.push_back(dialog->GetTitle());
                if (wxDynamicCast(dialog, wxFileDialog) || wxDynamicCast(dialog, wxDirDialog) ||
                    wxDynamicCast(dialog, wxWizard))
                    return int(wxID_CANCEL);
                if (auto* entry = wxDynamicCast(dialog, wxTextEntryDialog))
                {
                    if (answer == qmSweepAnswer::Cancel)
                        return int(wxID_CANCEL);
                    if (entry->GetValue().empty())
                        entry->SetValue(wxT("Swept"));
                    return int(wxID_OK);
                }
                dialog->CallAfter([dialog, answer] {
                    qmSettleWindows();
                    if (dialog->IsModal())
                        qmSweepClickAnswer(dialog, answer);
                    qmSettleWindows();
                    // A dialog that refuses its OK (a field it wants filled) is left with Cancel.
                    if (dialog->IsModal())
                        qmSweepClickAnswer(dialog, qmSweepAnswer::Cancel);
                    qmSettleWindows();
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                });
                return qmDialogAnswerer::SHOW_DIALOG;
            });
        if (command.send)
            command.send(command.id);
        else
            qmProgramCommand(command.id);
        qmSettleWindows();
    }
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()))
        if (std::find(before.begin(), before.end(), window) == before.end() && window->IsShown())
        {
            shown.push_back(window->GetLabel());
            window->Close(true);
        }
    qmSettleWindows();
    return shown;
}

struct qmSweepReport
{
    int run = 0;
    std::vector<wxString> skipped;
    std::vector<wxString> faults;
    std::vector<wxString> known;
};

// Where two writes part: the byte, and the last name written before it (the stream formats write a value's
// name before the value), so the table says what changed.
inline wxString qmSweepWhereTheyDiffer(const std::string& now, const std::string& was)
{
    size_t at = 0;
    while (at < now.size() && at < was.size() && now[at] == was[at])
        at++;
    size_t end = at;
    wxString names;
    while (end > 0)
    {
        size_t start = end;
        while (start > 0 && now[start - 1] >= 0x20 && now[start - 1] < 0x7f)
            start--;
        const wxString name = wxString::FromUTF8(now.substr(start, end - start));
        if (end - start >= 4 && name != wxT("long") && name != wxT("string") && name != wxT("bool"))
        {
            auto shown = [at](const std::string& bytes) {
                std::string part = bytes.substr(at, 40);
                for (char& c : part)
                    if (c < 0x20 || c >= 0x7f)
                        c = '.';
                return wxString::FromUTF8(part);
            };
            return wxString::Format(wxT(" (at byte %zu of %zu, after \"%s\"%s: \"%s\" was \"%s\")"), at, was.size(),
                                    name, names, shown(now), shown(was));
        }
        if (end - start >= 4)
            names = wxT(" ") + name;
        end = start > 0 ? start - 1 : 0;
    }
    return wxString::Format(wxT(" (at byte %zu of %zu)"), at, was.size());
}

// What is wrong after the command: the document's state against what a save would write. After a Cancel
// the document must be as saved.
inline wxString qmSweepCheck(const qmSweepKind& kind, bool cancelled)
{
    const std::string now = kind.wouldWrite();
    const std::string was = kind.saved();
    const bool differs = now != was;
    const bool modified = kind.modified();
    qmProgramMainFrame().UpdateTitle();
    const bool star = qmProgramMainFrame().GetTitle().Contains(wxT("*]"));
    if (cancelled && differs)
        return (modified ? wxT("Cancel changed the document") : wxT("Cancel changed the document, not marked")) +
               qmSweepWhereTheyDiffer(now, was);
    if (differs && !modified)
        return wxT("changed the document without marking it modified") + qmSweepWhereTheyDiffer(now, was);
    if (!differs && modified)
        return wxT("marked the document modified, nothing changed");
    if (modified && !star)
        return wxT("modified, but the title has no \"*\"");
    if (!modified && star)
        return wxT("not modified, but the title has a \"*\"");
    if (modified && !qmSweepMenuEnabled(wxID_SAVE))
        return wxT("modified, but Save is grey");
    return wxString();
}

// Runs the sweep over the kind's commands; each is run on the restored document.
inline qmSweepReport qmSweepDocumentKind(const qmSweepKind& kind)
{
    qmSweepReport report;
    if (!kind.restore())
    {
        report.faults.push_back(wxT("the prepared document could not be put back"));
        return report;
    }
    std::vector<wxString> leftOut;
    std::vector<qmSweepCommand> commands = qmSweepMenuBarCommands(kind.menus, leftOut);
    for (const wxString& menu : leftOut)
        report.skipped.push_back(menu + wxT(" > *: not this kind's menu"));
    if (kind.moreCommands)
        for (const qmSweepCommand& more : kind.moreCommands())
            commands.push_back(more);
    std::set<int> seen;
    for (const qmSweepCommand& command : commands)
    {
        // A command that two roads offer (a menu and a tool) is run once.
        if (!seen.insert(command.id).second)
            continue;
        wxString only;
        if (wxGetEnv(wxT("QM_SWEEP_ONLY"), &only) && !command.path.Contains(only))
            continue;
        const auto everywhere = qmSweepSkippedEverywhere().find(command.id);
        const auto own = kind.skipped.find(command.id);
        const wxString pathWhy = qmSweepSkippedPath(command.path);
        if (everywhere != qmSweepSkippedEverywhere().end() || own != kind.skipped.end() || !pathWhy.empty())
        {
            const wxString why = own != kind.skipped.end()          ? own->second
                                 : everywhere != qmSweepSkippedEverywhere().end() ? everywhere->second
                                                                                 : pathWhy;
            report.skipped.push_back(command.path + wxT(": ") + why);
            continue;
        }
        if (!kind.restore())
        {
            report.faults.push_back(command.path + wxT(": the prepared document could not be put back before it"));
            return report;
        }
        if (!command.send && !qmSweepMenuEnabled(command.id))
        {
            report.skipped.push_back(command.path + wxT(": grey with the prepared selection"));
            continue;
        }
        report.run++;
        const int checkedBefore = qmSweepMenuChecked(command.id);
        // QM_SWEEP_TRACE names each command as it starts, for finding one that hangs.
        if (wxGetEnv(wxT("QM_SWEEP_TRACE"), nullptr))
            std::cerr << "sweep: " << wxGetLocalTimeMillis().ToString().Right(6).ToStdString() << " "
                      << command.path.ToStdString() << std::endl;
        const std::vector<wxString> first = qmSweepRun(command, qmSweepAnswer::Cancel);
        std::vector<wxString> found;
        if (first.empty())
        {
            const wxString fault = qmSweepCheck(kind, false);
            if (!fault.empty())
                found.push_back(command.path + wxT(": ") + fault);
        }
        else
        {
            const wxString cancelFault = qmSweepCheck(kind, true);
            if (!cancelFault.empty())
                found.push_back(command.path + wxT(" (Cancel): ") + cancelFault);
            if (!kind.restore())
            {
                report.faults.push_back(command.path + wxT(": the prepared document could not be put back"));
                return report;
            }
            qmSweepRun(command, qmSweepAnswer::OK);
            const wxString okFault = qmSweepCheck(kind, false);
            if (!okFault.empty())
                found.push_back(command.path + wxT(" (OK): ") + okFault);
        }
        // A switch of the program's (a toolbar shown, full screen) is switched back, so that the commands
        // after it, and the scenarios after the sweep, find the program as it was.
        if (checkedBefore != -1 && qmSweepMenuChecked(command.id) != checkedBefore)
            qmSweepRun(command, qmSweepAnswer::Cancel);
        const auto known = kind.known.find(command.id);
        for (const wxString& each : found)
            (known != kind.known.end() ? report.known : report.faults)
                .push_back(known != kind.known.end() ? each + wxT(" [known: ") + known->second + wxT("]") : each);
    }
    return report;
}

// The table of the sweep, as the test's output shows it.
inline wxString qmSweepTable(const qmSweepKind& kind, const qmSweepReport& report)
{
    wxString table = wxString::Format(wxT("%s: %d commands run, %zu skipped, %zu faults, %zu known\n"), kind.name,
                                      report.run, report.skipped.size(), report.faults.size(), report.known.size());
    for (const wxString& each : report.skipped)
        table << wxT("  skipped ") << each << wxT("\n");
    for (const wxString& each : report.known)
        table << wxT("  known ") << each << wxT("\n");
    for (const wxString& each : report.faults)
        table << wxT("  FAULT ") << each << wxT("\n");
    return table;
}
