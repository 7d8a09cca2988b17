/*
 * Joins the writing aids to the tool host through two hook objects, one for tool pages and one for
 * dialogs and tip books. Installing hands the addresses of both to the host; after that the host
 * calls in, and a page or window these hooks do not handle goes back to the base class. The prompt
 * and tip dialogs return their settings through reference parameters: the caller's value seeds the
 * dialog and is overwritten once it closes. Neither object has fields of its own, so the choice of
 * tip books stays with the shared tip provider.
 */
#include "books/aids/aidhooks.h"

#include "books/aids/cookies.h"
#include "books/aids/exercises.h"
#include "books/aids/namegenerator.h"
#include "books/aids/timerdialog.h"
#include "books/aids/tipdialog.h"
#include "books/aids/tipfile.h"
#include "foundation/kindcast.h"
#include "toolhost/toolhooks.h"
#include "toolhost/toolwindows.h"
#include "toolhost/writingaidhooks.h"

namespace
{
class WritingAidToolWindows : public qmToolWindowHooks
{
public:
    wxWindow* CreateToolPage(qmMainFrame* frame, int toolId, wxWindow* book) override
    {
        if (toolId == qmID_COOKIES_WINDOW)
            return new qmCookieContainerWindow(book, qmID_COOKIES_WINDOW);
        // The window takes the tool id as its own id, and the writing prompt dialog finds the
        // names page by that id, so the two have to stay equal.
        if (toolId == qmID_NAME_GENERATOR_WINDOW)
            return new qmNameGeneratorContainerWindow(book, qmID_NAME_GENERATOR_WINDOW);
        return qmToolWindowHooks::CreateToolPage(frame, toolId, book);
    }
    // Neither page has a toolbar of its own to hide or show on the desktop.
    void SetDesktopPage(wxWindow* toolWindow, bool onDesktop) override
    {
        if (!qmDynamicCast<qmCookieContainerWindow>(toolWindow) && !qmDynamicCast<qmNameGeneratorContainerWindow>(toolWindow))
            qmToolWindowHooks::SetDesktopPage(toolWindow, onDesktop);
    }
    void ApplyEditorSettings(wxWindow* toolWindow) override
    {
        // Only the names page takes the settings itself; the quotations page goes to the base like
        // a foreign window.
        if (auto* names = qmDynamicCast<qmNameGeneratorContainerWindow>(toolWindow))
            names->ApplyBackgroundSettings(true);
        else
            qmToolWindowHooks::ApplyEditorSettings(toolWindow);
    }
};

class WritingAidAnswers : public qmWritingAidHooks
{
public:
    // The journal's and notebook's windows are the book tools' to answer (the base hands them on).
    int RunWritingPromptDialog(wxWindow* parent, const wxString& title, long style, wxString& prompt,
                               bool& timedWriting) override
    {
        qmExerciseDialog dialog;
        dialog.SetTimedWriting(timedWriting);
        dialog.Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style);
        const int result = dialog.ShowModal();
        // Both values are copied out whichever button ended the dialog, Close included, so the
        // caller has to check the result, which is the pressed button's id, before using the
        // prompt.
        prompt = dialog.GetPromptText();
        timedWriting = dialog.IsTimedWriting();
        return result;
    }
    bool HasTimerDialog() override { return true; }
    void RunTimerDialog(wxCountdownTimer& timer, wxWindow* parent, int id, const wxString& title, const wxSize& size,
                        long style, int status) override
    {
        qmTimerDialog dialog(&timer, parent, id, title, wxDefaultPosition, size, style);
        // One status value does two jobs: it turns card timing on or off and is then passed on for
        // the message.
        dialog.SetCardTimingMode(status == qmTimerDialog::STATUS_CARD_TIMING);
        dialog.ShowStatusMessage(status);
        dialog.ShowModal();
    }
    bool IsTimerDialogOpen() override { return qmTimerDialog::GetTimerDialog() != nullptr; }
    bool HasTipFile(int number) override { return qmGetTipProvider().FindTipFile(number) != nullptr; }
    bool IsTipFileSelected(int number) override
    {
        const qmHtmlTipFile* file = qmGetTipProvider().FindTipFile(number);
        return file && file->IsEnabled();
    }
    void SelectTipFile(int number, bool selected) override
    {
        if (qmHtmlTipFile* file = qmGetTipProvider().FindTipFile(number))
            file->SetEnabled(selected);
    }
    bool RunTipDialog(wxWindow* parent, int id, const wxString& title, const wxSize& size, long style,
                      bool& showAtStartup) override
    {
        // Without any tip book there is nothing to show, at start-up or on request.
        if (qmGetTipProvider().GetCount() == 0)
            return false;
        qmTipDialog dialog;
        dialog.SetShowOnStartup(showAtStartup);
        // Both false returns leave showAtStartup as the caller passed it; only a dialog that was
        // shown writes it back.
        if (!dialog.Create(parent, &qmGetTipProvider(), id, title, wxDefaultPosition, size, style))
            return false;
        dialog.ShowModal();
        showAtStartup = dialog.GetShowOnStartup();
        return true;
    }
};

WritingAidToolWindows g_writingAidToolWindows;
WritingAidAnswers g_writingAidAnswers;
} // namespace

void qmInstallWritingAids(bool install)
{
    if (install)
    {
        qmAddToolWindowHooks(&g_writingAidToolWindows);
        qmAddWritingAidHooks(&g_writingAidAnswers);
        return;
    }
    // Taken out in the reverse of the order in which they were added.
    qmRemoveWritingAidHooks(&g_writingAidAnswers);
    qmRemoveToolWindowHooks(&g_writingAidToolWindows);
}
