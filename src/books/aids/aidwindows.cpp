/*
 * Looks up the configuration, the tool-tip setting and the help service afresh at each call, and
 * copes when their provider is absent. The other helpers build a minutes field and run the
 * creation steps the aids' dialogs have in common.
 */
#include "books/aids/aidwindows.h"

#include "projects/projectmanager.h"
#include "toolhost/applicationservices.h"
#include "toolhost/windowhelpers.h"

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

wxConfigBase* qmWritingAidConfig()
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    if (manager && manager->GetConfig())
        return manager->GetConfig();
    // False keeps wxWidgets from creating a store on demand, so callers have to test for null.
    return wxConfigBase::Get(false);
}

bool qmWritingAidUseToolTips()
{
    const qmApplicationServices* app = qmFindApplicationServices();
    return app ? app->UseToolTips() : GetToolTipsSetting();
}

void qmWritingAidSetHelp(wxWindow* control, const wxString& help)
{
    if (!control)
        return;
    control->SetHelpText(help);
    // Decided at the time of the call: turning tool tips on later does not reach controls already
    // set up.
    if (qmWritingAidUseToolTips())
        control->SetToolTip(help);
}

void qmWritingAidShowHelpTopic(int topic, wxWindow* window)
{
    if (qmApplicationServices* app = qmFindApplicationServices())
        app->ShowHelpTopic(topic, window);
}

wxSpinCtrl* qmWritingAidMakeMinutesSpin(wxWindow* parent, int id, int maximum)
{
    auto* spin = new wxSpinCtrl(parent, id, wxT("1"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, maximum, 1);
    const wxSize best = spin->GetBestSize();
    // A best width of 48 gives 60, while one of 130 stays 130.
    spin->SetMinSize(wxSize(wxMax(60, best.x), best.y));
    return spin;
}

bool qmWritingAidCreateDialog(wxDialog* dialog, wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style, bool onParent,
                              const std::function<void()>& createControls)
{
    // Set before Create, because the context-help button has to be known when the window is made.
    dialog->SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!dialog->Create(parent, id, caption, pos, size, style, wxT("dialog")))
        return false;
    createControls();
    // The sizer exists only once createControls has run, and centring needs the final size, hence
    // this order.
    if (dialog->GetSizer())
        dialog->GetSizer()->SetSizeHints(dialog);
    if (onParent)
        dialog->CentreOnParent(wxBOTH);
    else
        dialog->Centre(wxBOTH);
    return true;
}
