/*
 * Helpers that the card panes share: each reads the host's settings or sets up a toolkit object
 * for the caller, and none keeps state between calls.
 */
#include "outline/cards/cardpanesettings.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "foundation/ui/helppopup.h"

#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/window.h>

qmSettings* qmCardPaneSettings()
{
    return qmGetSettingsHost().GetSettings();
}

void qmCardPaneApplyEditorAppearance(wxEditorContainerWindow* container)
{
    qmApplicationServices* app = qmFindApplicationServices();
    const qmSettings* settings = qmCardPaneSettings();
    // Each of the three can be null; the container then keeps the look it has.
    if (app && settings && container)
        app->ApplyEditorWindowSettings(container, settings->m_restrictEditorWidth, settings->m_maxEditorWidth);
}

void qmCardPaneSetHelpPopup(wxWindow* window, const wxString& title, const wxString& body, int helpTopic)
{
    if (!window)
        return;
    qmHelpPopupText popup(title);
    popup.SetBody(body);
    popup.AddHelpLink(helpTopic);
    window->SetHelpText(popup.ToHtml());
}

bool qmCardPaneChooseOverallFont(wxWindow* parent, wxFont& font)
{
    wxFontData data;
    data.SetInitialFont(font);
    wxFontDialog dialog(parent, data);
    dialog.SetTitle(_("Choose an overall font"));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The dialog works on a copy of the font data, so the choice is read back from the dialog. The
    // caller's font is assigned only once the choice proves valid.
    const wxFont chosen = dialog.GetFontData().GetChosenFont();
    if (!chosen.IsOk())
        return false;
    font = chosen;
    return true;
}

