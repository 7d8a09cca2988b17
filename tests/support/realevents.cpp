#include "realevents.h"

#include "dialoganswerer.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

void qmSettleWindows(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        wxTheApp->Yield(true);
}

namespace {

void MovePointerInto(wxWindow* window)
{
    // Without a window manager the X server gives the keyboard to the window under the pointer.
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(4, 4));
    qmSettleWindows();
}

} // namespace

namespace {

// Runs the script once inside the dialog's modal loop, with the dialog on screen and the pointer over it.
void RunScriptInModalLoop(wxDialog& dialog, const std::function<void(wxDialog&)>& script)
{
    dialog.CallAfter([&dialog, script]() {
        qmSettleWindows();
        dialog.Raise();
        MovePointerInto(&dialog);
        script(dialog);
        qmSettleWindows();
        // Whatever the script left open ends here: one more round of events, then give up.
        if (dialog.IsModal())
            dialog.CallAfter([&dialog]() {
                if (dialog.IsModal())
                    dialog.EndModal(wxID_ABORT);
            });
    });
}

} // namespace

int qmRunModalWithRealEvents(wxDialog& dialog, const std::function<void(wxDialog&)>& script)
{
    RunScriptInModalLoop(dialog, script);
    return dialog.ShowModal();
}

void qmAnswerWithRealEvents(qmDialogAnswerer& answerer, const std::function<void(wxDialog&)>& script)
{
    answerer.Answer([script](wxDialog* dialog) {
        RunScriptInModalLoop(*dialog, script);
        return qmDialogAnswerer::SHOW_DIALOG;
    });
}

namespace {

void MovePointerTo(wxWindow* window, const wxPoint& at)
{
    wxUIActionSimulator sim;
    sim.MouseMove(at == wxDefaultPosition ? window->GetScreenRect().GetPosition() + window->GetSize() / 2
                                          : window->ClientToScreen(at));
    qmSettleWindows(5);
}

// Modifier keys held over a click or a drag, as a writer's Ctrl+click or Shift+drag.
void RealEventsHoldModifiers(wxUIActionSimulator& sim, int modifiers, bool down)
{
    const int keys[][2] = {{wxMOD_CONTROL, WXK_CONTROL}, {wxMOD_SHIFT, WXK_SHIFT}, {wxMOD_ALT, WXK_ALT}};
    for (const auto& key : keys)
        if (modifiers & key[0])
        {
            if (down)
                sim.KeyDown(key[1]);
            else
                sim.KeyUp(key[1]);
        }
}

} // namespace

void qmClickWindow(wxWindow* window, const wxPoint& at, int modifiers)
{
    MovePointerTo(window, at);
    wxUIActionSimulator sim;
    RealEventsHoldModifiers(sim, modifiers, true);
    sim.MouseClick();
    RealEventsHoldModifiers(sim, modifiers, false);
    qmSettleWindows();
}

void qmRightClickWindow(wxWindow* window, const wxPoint& at)
{
    MovePointerTo(window, at);
    wxUIActionSimulator sim;
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    qmSettleWindows();
}

void qmDoubleClickWindow(wxWindow* window, const wxPoint& at)
{
    MovePointerTo(window, at);
    wxUIActionSimulator sim;
    sim.MouseDblClick();
    qmSettleWindows();
}

void qmDragInWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int modifiers)
{
    qmDragInWindow(window, from, to, modifiers, std::function<void()>());
}

void qmDragInWindow(wxWindow* window, const wxPoint& from, const wxPoint& to, int modifiers,
                    const std::function<void()>& whileHeld)
{
    MovePointerTo(window, from);
    wxUIActionSimulator sim;
    RealEventsHoldModifiers(sim, modifiers, true);
    sim.MouseDown();
    qmSettleWindows(5);
    const int steps = 5;
    for (int step = 1; step <= steps; ++step)
    {
        sim.MouseMove(window->ClientToScreen(
            wxPoint(from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps)));
        qmSettleWindows(5);
    }
    if (whileHeld)
        whileHeld();
    sim.MouseUp();
    // The release is handled before the keys come up, as under a hand: a drop that asks the keyboard which
    // keys are down (not the mouse event) sees them still held.
    qmSettleWindows();
    RealEventsHoldModifiers(sim, modifiers, false);
    qmSettleWindows();
}

void qmPressKey(int keyCode, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(keyCode, modifiers);
    qmSettleWindows();
}

void qmTypeText(const wxString& text)
{
    wxUIActionSimulator sim;
    sim.Text(text.utf8_str());
    qmSettleWindows();
}
