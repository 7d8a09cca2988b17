/*
 * Keeps a document's own style sheet in step with what happens in a text pane, and lets the user
 * edit styles from there. Changes come in two ways: a notification that the pane's sheet was
 * replaced, which merges automatic styles into the document's sheet, and the edit command, which
 * opens one of two editors. Both ways end by asking a hook to rebuild the effective sheet. The
 * hooks are one set of function pointers shared by all panes, and each is tested before it is
 * called because it may be null.
 */
#include "outline/editor/richtextcontainer.h"

#include "toolhost/accessors.h"
#include "dialogs/messagedialogex.h"
#include "outline/model/document.h"
#include "richtext/autostyles.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/richtext/richtextstyledlg.h>
#include <wx/richtext/richtextstyles.h>

wxIMPLEMENT_CLASS(pwRichTextEditorContainerWindow, qmRichTextEditorContainerWindow);

// The replaced event is bound for any id. OnStyleSheetReplaced itself sorts out which control the
// event concerns.
wxBEGIN_EVENT_TABLE(pwRichTextEditorContainerWindow, qmRichTextEditorContainerWindow)
    EVT_MENU(wxID_RICHTEXT_EDIT_STYLES, pwRichTextEditorContainerWindow::OnEditStyles)
    EVT_UPDATE_UI(wxID_RICHTEXT_EDIT_STYLES, pwRichTextEditorContainerWindow::OnUpdateEditStyles)
    EVT_RICHTEXT_STYLESHEET_REPLACED(wxID_ANY, pwRichTextEditorContainerWindow::OnStyleSheetReplaced)
wxEND_EVENT_TABLE()

namespace
{
pwRichTextPaneStyleHooks g_richTextPaneStyleHooks;

// One kind of style in both sheets: the same names with equal definitions.
template <typename Definition, typename Get, typename Find>
bool RichTextContainerSameKind(size_t count, size_t otherCount, Get get, Find findInOther)
{
    // The loop only looks up names from the first sheet, so the counts must match first. Without
    // this test, sheets holding {A, B} and {A, B, C} would pass as the same when A and B are
    // equal. Order does not matter, since the lookup is by name.
    if (count != otherCount)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        const Definition* definition = get(i);
        const Definition* other = findInOther(definition->GetName());
        if (!other || !other->Eq(*definition))
            return false;
    }
    return true;
}
} // namespace

void pwSetRichTextPaneStyleHooks(const pwRichTextPaneStyleHooks& hooks)
{
    // The whole struct is copied: the caller's need not outlive the call, and a member left null
    // switches off a hook installed earlier.
    g_richTextPaneStyleHooks = hooks;
}

const pwRichTextPaneStyleHooks& pwGetRichTextPaneStyleHooks()
{
    return g_richTextPaneStyleHooks;
}

pwRichTextEditorContainerWindow::pwRichTextEditorContainerWindow(const wxString& settingsName,
                                                                 wxImageCache* imageCache, wxWindow* parent,
                                                                 wxWindowID id, const wxPoint& pos,
                                                                 const wxSize& size, long style, int containerFlags)
{
    Init();
    Create(settingsName, imageCache, parent, id, pos, size, style, containerFlags);
}

bool pwRichTextEditorContainerWindow::Create(const wxString& settingsName, wxImageCache* imageCache,
                                             wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size, long style, int containerFlags)
{
    return qmRichTextEditorContainerWindow::Create(settingsName, imageCache, parent, id, pos, size, style,
                                                   containerFlags);
}

bool pwRichTextEditorContainerWindow::SameStyleSheets(const wxRichTextStyleSheet& a, const wxRichTextStyleSheet& b)
{
    // The casts only open the sheets to the getters and finders below; neither sheet is changed.
    wxRichTextStyleSheet& other = const_cast<wxRichTextStyleSheet&>(b);
    wxRichTextStyleSheet& first = const_cast<wxRichTextStyleSheet&>(a);
    // The false argument keeps each lookup within the sheet itself, so a style found only in a
    // sheet chained to it does not count. The first kind that differs ends the comparison.
    return RichTextContainerSameKind<wxRichTextParagraphStyleDefinition>(
               first.GetParagraphStyleCount(), other.GetParagraphStyleCount(),
               [&](size_t i) { return first.GetParagraphStyle(i); },
               [&](const wxString& name) { return other.FindParagraphStyle(name, false); }) &&
           RichTextContainerSameKind<wxRichTextListStyleDefinition>(
               first.GetListStyleCount(), other.GetListStyleCount(), [&](size_t i) { return first.GetListStyle(i); },
               [&](const wxString& name) { return other.FindListStyle(name, false); }) &&
           RichTextContainerSameKind<wxRichTextCharacterStyleDefinition>(
               first.GetCharacterStyleCount(), other.GetCharacterStyleCount(),
               [&](size_t i) { return first.GetCharacterStyle(i); },
               [&](const wxString& name) { return other.FindCharacterStyle(name, false); });
}

bool pwRichTextEditorContainerWindow::MergeAutomaticStyles(wxRichTextStyleSheet* paneSheet)
{
    qmPlotweaveDocument* document = FindPlotweaveDocument(this);
    if (!document || !paneSheet)
        return false;
    // The merge below dereferences the document's sheet, so one must be in place first. The new
    // sheet is handed to the document and not deleted here.
    if (!document->GetOwnStyleSheet())
        document->SetOwnStyleSheet(new wxRichTextStyleSheet);
    // With an offset of 2, an automatic style that the pane holds at 14 points is stored at 12.
    // The result of this call is not passed on: true from this method means that the merge was
    // run.
    MergeAutomaticStyleSheet(*paneSheet, *document->GetOwnStyleSheet(), GetFontSizeOffset());
    return true;
}

void pwRichTextEditorContainerWindow::OnUpdateEditStyles(wxUpdateUIEvent& event)
{
    // This is the same lookup that OnEditStyles makes, so the command is greyed out exactly where
    // it would do nothing.
    event.Enable(FindPlotweaveDocument(this) != nullptr);
}

void pwRichTextEditorContainerWindow::OnEditStyles(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = FindPlotweaveDocument(this);
    if (!document)
        return;
    wxWindow* parent = wxGetTopLevelParent(this);
    // The dialog is made in two steps because the button labels have to be set before Create
    // builds the buttons.
    wxMessageDialogEx ask;
    ask.m_yesLabel = _("Edit Report Template Styles");
    ask.m_noLabel = _("Edit Document Styles");
    ask.Create(parent,
               _("Formatting styles are divided between the report template (which can be applied\nto any document), "
                 "and the current document.\n\nWould you like to edit the styles for the current report "
                 "template,\nor for the current document? Styles from both will be available to you."),
               _("Edit Styles"), wxYES | wxNO | wxCANCEL);
    const int answer = ask.ShowModal();
    const pwRichTextPaneStyleHooks& hooks = pwGetRichTextPaneStyleHooks();
    if (answer == wxID_YES)
    {
        // The order of the tests matters: the template editor runs first, and the rebuild follows
        // only if it returned true. Any answer other than Yes or No, such as Cancel, leaves
        // everything untouched.
        if (hooks.editReportTemplateStyles && hooks.editReportTemplateStyles(parent, document) &&
            hooks.applyTemplateStyleSheet)
            hooks.applyTemplateStyleSheet(document);
    }
    else if (answer == wxID_NO)
        EditDocumentStyles(document, parent);
}

bool pwRichTextEditorContainerWindow::EditDocumentStyles(qmPlotweaveDocument* document, wxWindow* parent)
{
    if (!document->GetOwnStyleSheet())
        document->SetOwnStyleSheet(new wxRichTextStyleSheet);
    wxRichTextStyleSheet* sheet = document->GetOwnStyleSheet();
    // This copy is the only record of the earlier state, since the organiser edits the live sheet.
    // It is taken after an absent sheet has been created, so a new sheet that is left empty
    // compares equal, and the document is not marked modified.
    const wxRichTextStyleSheet before(*sheet);
    {
        // The organiser works on the document's sheet itself: its changes stand whichever button closes it.
        wxRichTextStyleOrganiserDialog dialog(wxRICHTEXT_ORGANISER_CREATE_STYLES | wxRICHTEXT_ORGANISER_EDIT_STYLES |
                                                  wxRICHTEXT_ORGANISER_DELETE_STYLES,
                                              sheet, nullptr, parent, wxID_ANY, _("Style Manager"), wxDefaultPosition,
                                              wxSize(400, 300),
                                              wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
        dialog.ShowModal();
    }
    // The contents decide, not the button pressed: a style that was changed and then set back by
    // hand counts as no change.
    if (SameStyleSheets(before, *sheet))
        return false;
    document->Modify(true);
    if (pwGetRichTextPaneStyleHooks().applyTemplateStyleSheet)
        pwGetRichTextPaneStyleHooks().applyTemplateStyleSheet(document);
    return true;
}

void pwRichTextEditorContainerWindow::OnStyleSheetReplaced(wxRichTextEvent& event)
{
    wxRichTextCtrlEx* ctrl = GetRichTextCtrl();
    if (!ctrl)
        return;
    // Both the id and, when the event carries one, the sending object must match this pane's
    // control. Other events are skipped so that further handlers can see them.
    if (event.GetId() != ctrl->GetId() || (event.GetEventObject() && event.GetEventObject() != ctrl))
    {
        event.Skip();
        return;
    }
    // This comes before the early return below, so it also happens for nested notifications and
    // for panes without a document.
    ForgetSelectionAttributes();
    // Rebuilding the view's sheet hands the panes new sheets, which may notify again.
    static bool merging = false;
    qmPlotweaveDocument* document = FindPlotweaveDocument(this);
    // The flag is static and thus shared by all panes: a notification that the rebuild causes in
    // another pane stops here too, which prevents endless recursion.
    if (!document || merging)
        return;
    merging = true;
    // The merge must precede the rebuild, which draws on the document's styles; in the other order
    // the new automatic styles would be left out of the rebuilt sheet. A null sheet from the
    // control is harmless, as MergeAutomaticStyles then returns false.
    MergeAutomaticStyles(ctrl->GetStyleSheet());
    if (document->GetFirstView() && pwGetRichTextPaneStyleHooks().applyTemplateStyleSheet)
        pwGetRichTextPaneStyleHooks().applyTemplateStyleSheet(document);
    // Each path after the flag is set must reach this line. A return added in between would block
    // merging in all panes from then on.
    merging = false;
}
