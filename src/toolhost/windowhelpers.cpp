/*
 * Small helpers for windows: help texts and tool tips, message boxes, translation with a fallback
 * wording, theme colour, bringing a window's pages to the front, and filling text controls.
 * Several of them depend on application-wide state reached through the settings host, the
 * application services or the project manager, and most have a default for when that object is
 * absent. The text functions look at an editor's control as a plain or a rich text control and
 * keep the editor's updating flag raised while they change it.
 */
#include "toolhost/windowhelpers.h"

#include "toolhost/accessors.h"
#include "toolhost/applicationservices.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "controls/externalcontrollerbook.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "foundation/ui/windowlookup.h"
#include "projects/projectmanager.h"
#include "richtext/editor/richtextctrlex.h"
#include "richtext/xmltext.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace
{
// Sets the editor's updating flag for the lifetime of the guard.
class WindowHelpersUpdatingGuard
{
public:
    // The destructor sets the flag to false rather than to its earlier value, so a guard nested in
    // another would end the outer one's protection early. Copying is deleted because a destroyed
    // copy would do the same.
    explicit WindowHelpersUpdatingGuard(qmTextControlEditor& editor) : m_editor(editor) { m_editor.SetUpdating(true); }
    ~WindowHelpersUpdatingGuard() { m_editor.SetUpdating(false); }
    WindowHelpersUpdatingGuard(const WindowHelpersUpdatingGuard&) = delete;
    WindowHelpersUpdatingGuard& operator=(const WindowHelpersUpdatingGuard&) = delete;

private:
    qmTextControlEditor& m_editor;
};

// The editor's control as the two kinds of text control it may be.
struct WindowHelpersTextControl
{
    // The members are initialised in the order they are declared, and both casts read window, so
    // window has to stay first. An editor without a control gives three null pointers, and IsText
    // then answers false.
    explicit WindowHelpersTextControl(const qmTextControlEditor& editor)
        : window(editor.GetTextControl()),
          entry(dynamic_cast<wxTextEntry*>(window)),
          richText(qmDynamicCast<wxRichTextCtrl>(window))
    {
    }
    bool IsText() const { return entry || richText; }

    wxWindow* window;
    wxTextEntry* entry;
    wxRichTextCtrl* richText;
};

// The page index of the window in the parent when the parent is one of the three kinds of book; -1
// when the parent is no book or does not hold the window as a page.
int WindowHelpersPageIndex(wxWindow* parent, wxWindow* window, bool& selected)
{
    int index = -1;
    int selection = -1;
    if (wxAuiNotebook* notebook = qmDynamicCast<wxAuiNotebook>(parent))
    {
        index = wxFindAuiNotebookPageIndex(notebook, window);
        selection = notebook->GetSelection();
    }
    else if (wxBookCtrlBase* book = qmDynamicCast<wxBookCtrlBase>(parent))
    {
        index = wxFindBookPageIndex(book, window);
        selection = book->GetSelection();
    }
    else if (wxExternalControllerBook* external = qmDynamicCast<wxExternalControllerBook>(parent))
    {
        index = external->FindPage(window);
        selection = external->GetSelection();
    }
    // When the parent is no book, both numbers are still -1 and selected comes out true, so it
    // means something only with an index of 0 or more. A book with no page selected gives -1
    // against, say, 0, and so false.
    selected = index == selection;
    return index;
}

// Tests the kinds of book in the same order as WindowHelpersPageIndex, so the index goes to the
// same interface it came from. It must not be negative: the cast to size_t would turn -1 into a
// huge page number.
void WindowHelpersSelectPage(wxWindow* parent, int index)
{
    if (wxAuiNotebook* notebook = qmDynamicCast<wxAuiNotebook>(parent))
        notebook->SetSelection(static_cast<size_t>(index));
    else if (wxBookCtrlBase* book = qmDynamicCast<wxBookCtrlBase>(parent))
        book->SetSelection(static_cast<size_t>(index));
    else if (wxExternalControllerBook* external = qmDynamicCast<wxExternalControllerBook>(parent))
        external->SetSelection(static_cast<size_t>(index));
}

// Empties the control before reading, so after a false answer the old text is gone and the caller
// has to supply the content.
bool WindowHelpersLoadRichTextXml(wxRichTextCtrl& control, const wxString& value)
{
    control.Clear();
    wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
    handler.SetFlags(wxRICHTEXT_HANDLER_CONVERT_FACENAMES);
    wxStringInputStream stream(value);
    if (!wxLoadRichTextXmlChecked(handler, control.GetBuffer(), stream))
        return false;
    // The handler filled the buffer directly, so the control has to be laid out and repainted
    // explicitly.
    control.LayoutContent();
    control.Refresh();
    return true;
}
}

void qmSetControlHelp(wxWindow* control, const wxString& help)
{
    if (!control)
        return;
    // The help text is set whatever the tool tip setting says; only the tip depends on it.
    control->SetHelpText(help);
    // Outside the application (a tool hosted elsewhere, a test) the settings object decides.
    const qmApplicationServices* services = qmFindApplicationServices();
    if (services ? services->UseToolTips() : GetToolTipsSetting())
        control->SetToolTip(help);
}

int qmMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    // This comes first because the box blocks until it is answered, and the splash screen could
    // otherwise stay over it.
    qmGetSettingsHost().HideSplashScreen();
    return wxMessageBox(message, caption, style, parent);
}

wxString qmTranslateWithAlternativeFor(int languageId, const wxString& text, const wxString& alternative)
{
    const wxString translation = wxGetTranslation(text);
    // wxGetTranslation hands back its argument when no catalogue has it, so an unchanged text is
    // taken as untranslated. British English and an unknown language accept the text as it stands
    // and never try the alternative.
    if (translation != text || languageId == wxLANGUAGE_ENGLISH_UK || languageId == wxLANGUAGE_UNKNOWN)
        return translation;
    // The earlier wording stands in only through a catalogue that translates it. Untranslated it is
    // an outdated English text, and the program would show it whenever the interface language is
    // taken for another one (British English falls back to the system's language when its locale
    // is not installed).
    const wxString earlier = wxGetTranslation(alternative);
    return earlier != alternative ? earlier : translation;
}

wxString TranslateWithAlternative(const wxString& text, const wxString& alternative)
{
    return qmTranslateWithAlternativeFor(qmGetSettingsHost().GetLanguageId(), text, alternative);
}

// Measures the first display only, and the limit itself counts as small: for 768, a height of 768
// gives true and 800 gives false. With no display the answer is false.
bool IsSmallDisplay(int height)
{
    if (wxDisplay::GetCount() == 0)
        return false;
    return wxDisplay(0u).GetGeometry().height <= height;
}

void ApplyThemePanelColour(wxWindow* window)
{
    pmProjectManager* manager = pmProjectManager::GetProjectManager();
    wxUITheme* theme = manager ? manager->GetTheme() : nullptr;
    if (theme && wxUITheme::AreVisualThemesActive())
        theme->ApplyBackgroundColour(window);
}

// Climbs from the window to its top-level window and selects, at each level, the page that holds
// it. For a control on a page of a notebook that itself lies on a tool page, the inner page is
// selected first and the tool page after it. Levels whose parent is no book are passed over, and a
// page already in front is not selected again.
void SelectPagesShowingWindow(wxWindow* window)
{
    while (window && !window->IsTopLevel())
    {
        wxWindow* parent = window->GetParent();
        bool selected = false;
        const int index = WindowHelpersPageIndex(parent, window, selected);
        if (index >= 0 && !selected)
            WindowHelpersSelectPage(parent, index);
        window = parent;
    }
}

void SetWindowHelpAndTip(wxWindow* parent, int id, const wxString& helpText, const wxString& toolTip)
{
    if (!parent)
        return;
    wxWindow* window = parent->GetId() == id ? parent : parent->FindWindow(id);
    if (!window)
        return;
    window->SetHelpText(helpText);
    // With tips switched off, a tip the window already has stays as it is. An empty tip text falls
    // back to the help text.
    if (GetToolTipsSetting())
        window->SetToolTip(toolTip.empty() ? helpText : toolTip);
}

bool GetToolTipsSetting()
{
    const qmSettings* settings = qmGetSettingsHost().GetSettings();
    // Without a settings object, tips count as switched on.
    return settings ? settings->m_showToolTips : true;
}

bool ClearTextControl(qmTextControlEditor& editor)
{
    const WindowHelpersTextControl control(editor);
    if (!control.IsText())
        return false;
    // Raised only after the control proved to be a text control, so a false answer leaves the flag
    // untouched.
    WindowHelpersUpdatingGuard updating(editor);
    if (control.richText)
        control.richText->Clear();
    else
        control.entry->Clear();
    return true;
}

bool SetTextControlValue(qmTextControlEditor& editor, const wxString& value)
{
    const WindowHelpersTextControl control(editor);
    if (!control.IsText())
        return false;
    WindowHelpersUpdatingGuard updating(editor);
    // Declared after the guard and therefore destroyed before it: the window is thawed while the
    // updating flag is still set.
    wxWindowUpdateLocker frozen(control.window);
    // Only a rich text control reads the value as XML; a plain one shows the markup as text. If
    // loading fails, control falls through to SetValue below, which puts in the raw string.
    if (control.richText && value.StartsWith(wxT("<?xml")) && WindowHelpersLoadRichTextXml(*control.richText, value))
        return true;
    if (control.richText)
        control.richText->SetValue(value);
    else
        control.entry->ChangeValue(value);
    return true;
}

wxRichTextCtrlEx* GetRichTextCtrlOf(const qmTextControlEditor& editor)
{
    // Null also for a plain wxRichTextCtrl, which the functions above still accept as rich text.
    return qmDynamicCast<wxRichTextCtrlEx>(editor.GetTextControl());
}
