// The outline's spelling check: the walk over the cards of the level in view, with the spelling dialog
// showing each word's card and field, and corrections written back through the card editor's panes.

#include "outline/editor/outlinespellcheck.h"
#include "foundation/kindcast.h"
#include "outline/editor/plotweaveview.h"

#include "toolhost/settingshost.h"
#include "outline/cards/cardviewseam.h"
#include "outline/cards/annotationtab.h"
#include "outline/cards/editwindows.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/reports/report.h"
#include "outline/reports/templateeditor.h"
#include "outline/structure/outlinespelling.h"
#include "outline/structure/outlinespellingdialog.h"
#include "outline/editor/richtextcontainer.h"
#include "richtext/editor/richtextctrlex.h"

#include <wx/textctrl.h>

#include <algorithm>

namespace
{
qmPlotweaveView* OutlineSpellingViewOf(qmPlotweaveDocument* document)
{
    return document ? qmDynamicCast<qmPlotweaveView>(document->GetFirstView()) : nullptr;
}

// The dialog's card location: the card in the pane of its field, and the card editor showing that field.
void ShowOutlineSpellingCard(const qmPlotweaveSpellingCheckDialog& dialog)
{
    qmPlotweaveView* view = OutlineSpellingViewOf(dialog.GetDocument());
    qmPlotweaveWindows* windows = view ? view->GetWindows() : nullptr;
    if (!windows)
        return;
    windows->ShowCardInPane(dialog.GetCard(), dialog.GetCardField());
    qmPlotweaveEditWindows* panes = windows->GetEditWindows();
    if (!panes)
        return;
    panes->ShowCard(dialog.GetCard(), dialog.GetCardField());
    // The word's own note shows in the Annotations pane, not whichever note the pane showed before.
    if (dialog.GetCardField() == qmPlotweaveSpellingCheckDialog::CardFieldAnnotation)
    {
        qmCardEditorAnnotationTab* tab = panes->GetAnnotationTab();
        const int index = dialog.GetNoteIndex();
        if (tab && tab->GetNotes() && tab->GetNotes()->GetNote(index) && tab->GetCurrentIndex() != index)
            tab->ShowNote(index, true, true, false);
    }
}

// The Annotations pane's text shows the note the word is in: a correction written there reaches that note.
bool OutlineSpellingPaneShowsTheNote(qmPlotweaveWindows* windows, const qmPlotweaveSpellingCheckDialog& dialog)
{
    if (dialog.GetCardField() != qmPlotweaveSpellingCheckDialog::CardFieldAnnotation)
        return true;
    qmPlotweaveEditWindows* panes = windows ? windows->GetEditWindows() : nullptr;
    qmCardEditorAnnotationTab* tab = panes ? panes->GetAnnotationTab() : nullptr;
    return tab && tab->GetCurrentIndex() == dialog.GetNoteIndex() && tab->GetCurrentEditor();
}

// Writes a corrected text where the user would have typed it: in the pane of the field, so that it
// reaches the card the way typing does. Without such a pane (a field whose pane is not built) the text
// goes into the card itself, so that no correction is lost.
void WriteOutlineSpellingCorrection(qmPlotweaveView* view, qmPlotweaveSpellingCheckDialog& dialog,
                                    const wxString& corrected)
{
    dialog.ShowWordLocation();
    qmPlotweaveCard* card = dialog.GetCard();
    qmPlotweaveWindows* windows = view->GetWindows();
    wxWindow* pane = windows && OutlineSpellingPaneShowsTheNote(windows, dialog)
                         ? windows->GetPaneTextCtrl(dialog.GetCardField(), windows->GetEditWindows())
                         : nullptr;
    if (!pane)
    {
        switch (dialog.GetCardField())
        {
        case qmPlotweaveSpellingCheckDialog::CardFieldSummary:
            card->SetSummary(corrected);
            break;
        case qmPlotweaveSpellingCheckDialog::CardFieldContent:
            card->SetContent(corrected);
            break;
        default:
            card->GetAnnotations().SetNoteText(dialog.GetNoteIndex(), corrected);
            break;
        }
        if (qmPlotweaveDocument* document = dialog.GetDocument())
            document->Modify(true);
        return;
    }

    if (auto* rich = qmDynamicCast<wxRichTextCtrlEx>(pane))
    {
        const long caret = rich->GetInsertionPoint();
        rich->SetRichValue(corrected);
        rich->Refresh();
        rich->Update();
        // The owner records the change as it does for typing.
        wxCommandEvent updated(wxEVT_TEXT, rich->GetId());
        updated.SetEventObject(rich);
        rich->GetEventHandler()->ProcessEvent(updated);
        rich->SetInsertionPoint(std::min(caret, rich->GetLastPosition()));
        rich->ShowPosition(rich->GetInsertionPoint());
        return;
    }
    if (auto* text = dynamic_cast<wxTextEntry*>(pane))
    {
        const long caret = text->GetInsertionPoint();
        pane->Freeze();
        text->SetValue(corrected);
        pane->Thaw();
        if (dialog.GetCardField() == qmPlotweaveSpellingCheckDialog::CardFieldContent)
        {
            view->InvalidateScript();
            view->UpdateScriptFromContent();
        }
        text->SetInsertionPoint(std::min(caret, text->GetLastPosition()));
        if (auto* textCtrl = qmDynamicCast<wxTextCtrl>(pane))
            textCtrl->ShowPosition(text->GetInsertionPoint());
    }
}

// One text of a card: skipped when empty; else checked, and a changed result written back. False when
// the user stopped the check.
bool CheckOutlineSpellingText(qmPlotweaveView* view, qmMySpellInterface& engine,
                              qmPlotweaveSpellingCheckDialog& dialog, qmPlotweaveCard* card, int field,
                              int noteIndex, const wxString& text, qmCardTextEdit& edit)
{
    dialog.SetCardLocation(card, field, view->GetPlotweaveDocument(), noteIndex);
    if (text.empty())
        return dialog.GetLastAction() != SpellActionClose;
    const wxString corrected = engine.CheckSpelling(text);
    if (corrected != text)
    {
        // The card as it was before its first correction, for the one undo step of the whole check.
        edit.Remember(card);
        WriteOutlineSpellingCorrection(view, dialog, corrected);
    }
    return dialog.GetLastAction() != SpellActionClose;
}

// The card's texts in order: summary, content, then each text annotation, as the settings ask. False
// when the user stopped the check.
bool CheckOutlineSpellingCard(qmPlotweaveView* view, qmMySpellInterface& engine,
                              qmPlotweaveSpellingCheckDialog& dialog, qmPlotweaveCard* card, qmCardTextEdit& edit)
{
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    if (services.ReadSettingBool(wxT("Spelling/CheckDescription"), true) &&
        !CheckOutlineSpellingText(view, engine, dialog, card, qmPlotweaveSpellingCheckDialog::CardFieldSummary, 0,
                                  card->GetSummary(), edit))
        return false;
    if (services.ReadSettingBool(wxT("Spelling/CheckContent"), true) &&
        !CheckOutlineSpellingText(view, engine, dialog, card, qmPlotweaveSpellingCheckDialog::CardFieldContent, 0,
                                  card->GetContent(), edit))
        return false;
    if (services.ReadSettingBool(wxT("Spelling/CheckAnnotation"), false))
    {
        const qmNotes& notes = card->GetAnnotations();
        for (int i = 0; notes.GetNote(i); i++)
        {
            if (!notes.IsTextNote(i))
                continue;
            if (!CheckOutlineSpellingText(view, engine, dialog, card,
                                          qmPlotweaveSpellingCheckDialog::CardFieldAnnotation, i,
                                          notes.GetNoteText(i), edit))
                return false;
        }
    }
    return true;
}
} // namespace

void qmPlotweaveView::CheckSpelling(wxWindow* parent)
{
    qmMySpellInterface* engine = qmGetApplicationSpellingEngine();
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    CommitCardEdits(false);
    const qmPlotweaveServices& services = qmGetPlotweaveServices();
    if (!engine || !engine->IsInitialized())
    {
        services.ShowMessageBox(_("Please select a dictionary in the Spelling preferences before trying to check spelling."),
                                _("Spell Check"), wxOK | wxICON_INFORMATION, parent);
        return;
    }
    engine->BuildNameList(document);

    qmPlotweaveLevel* level = GetCurrentLevel();
    qmPlotweaveCard* start = GetEditedCard();
    if (!start && level)
        start = document->GetFirstCardOfLevel(level);
    if (!start || !level)
        return;

    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationCard, ShowOutlineSpellingCard);
    auto* dialog = new qmPlotweaveSpellingCheckDialog(
        parent, nullptr, qmPlotweaveSpellingCheckDialog::ID_PLOTWEAVE_SPELLING_DIALOG,
        _("Spelling:") + wxT(" ") + qmGetSettingsHost().GetDictionaryLanguage(), wxDefaultPosition, wxSize(267, 185));
    engine->SetUserInterface(dialog);

    // One pass from the start card to the end of the level; a walk that comes back to the start card
    // (the sequence wraps) ends there too.
    qmCardTextEdit edit(document);
    for (qmPlotweaveCard* card = start; card;)
    {
        if (!CheckOutlineSpellingCard(this, *engine, *dialog, card, edit))
            break;
        card = document->FindNextCardInSequence(level, card, false);
        if (card == start)
            break;
    }

    engine->SetUserInterface(nullptr);
    // The corrections went in through the panes as typing does; the whole check is one undo step.
    CommitCardEdits(false);
    edit.Submit(_("Check Spelling"));
    services.ShowMessageBox(_("Spelling check completed."), _("Spell Check"), wxOK | wxICON_INFORMATION, parent);
}

// The text panes' "Edit Report Template Styles": the current report template in its editor, saved on OK.
static bool qmEditCurrentReportTemplateStyles(wxWindow* parent, qmPlotweaveDocument* document)
{
    const wxString name = qmGetPlotweaveServices().ReadSettingString(wxT("Misc/ReportStyle"), wxT("Default"));
    qmPlotweaveReport* report = qmPlotweaveReport::FindTemplate(name);
    if (!report)
        return false;
    {
        qmPlotweaveReportTemplateEditorDialog editor(report, document, parent, wxID_ANY, _("Edit Report Template"),
                                                     wxDefaultPosition, wxSize(400, 300));
        if (editor.ShowModal() != wxID_OK)
            return false;
    }
    if (!report->SaveTemplate())
        qmGetPlotweaveServices().ShowMessageBox(
            wxString::Format(_("Sorry, could not save the report template %s."), report->GetName()),
            _("Report Templates"), wxOK | wxICON_WARNING, parent);
    return true;
}

void qmInstallOutlineSpellingAndStyles(bool install)
{
    qmSetSpellingLocationShower(qmPlotweaveSpellingCheckDialog::LocationCard,
                                install ? ShowOutlineSpellingCard : nullptr);
    pwRichTextPaneStyleHooks hooks = pwGetRichTextPaneStyleHooks();
    hooks.applyTemplateStyleSheet = install ? qmCardViewApplyTemplateStyleSheet : nullptr;
    hooks.editReportTemplateStyles = install ? qmEditCurrentReportTemplateStyles : nullptr;
    pwSetRichTextPaneStyleHooks(hooks);
}
