// Shared by the tests of the command editor dialog and the file-type panel.
#pragma once

#include <wx/cshelp.h>
#include <wx/event.h>
#include <wx/window.h>

#include <wx/tooltip.h>

#include <gtest/gtest.h>

#include <initializer_list>

// Help texts are kept by the help provider; the application installs one, the tests install a
// simple one while they run.
class CommandEditorHelpTextGuard
{
public:
    CommandEditorHelpTextGuard() : m_previous(wxHelpProvider::Set(new wxSimpleHelpProvider)) {}
    ~CommandEditorHelpTextGuard() { delete wxHelpProvider::Set(m_previous); }
    CommandEditorHelpTextGuard(const CommandEditorHelpTextGuard&) = delete;
    CommandEditorHelpTextGuard& operator=(const CommandEditorHelpTextGuard&) = delete;

private:
    wxHelpProvider* m_previous;
};

// Presses a button of the window the way a click does.
inline void ClickCommandEditorButton(wxWindow* parent, int id)
{
    wxWindow* button = parent->FindWindow(id);
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// One control as the user sees it: its id, its label (empty: not checked) and its tip text.
struct CommandEditorExpectedControl
{
    int id;
    const char* label;
    const char* tip;
};

// Each control exists, is shown, carries its label and has its tip as help text and tool tip.
inline void ExpectCommandEditorControls(wxWindow* parent, std::initializer_list<CommandEditorExpectedControl> controls)
{
    for (const CommandEditorExpectedControl& e : controls)
    {
        SCOPED_TRACE(e.id);
        wxWindow* control = parent->FindWindow(e.id);
        ASSERT_NE(control, nullptr);
        if (*e.label)
        {
            EXPECT_EQ(control->GetLabel(), e.label);
        }
        EXPECT_EQ(control->GetHelpText(), e.tip);
        ASSERT_NE(control->GetToolTip(), nullptr);
        EXPECT_EQ(control->GetToolTip()->GetTip(), e.tip);
        EXPECT_TRUE(control->IsShown());
    }
}
