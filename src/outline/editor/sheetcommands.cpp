// The outline view's commands on sheets, pockets, card tags and the remaining tools; the table and schema
// commands are in tablecommands.cpp.
#include "outline/editor/sheetcommands.h"
#include "foundation/kindcast.h"

#include "outline/cards/sheetpropertiesdialog.h"

#include "foundation/text/stringlists.h"
#include "toolhost/accessors.h"
#include "toolhost/mainframeinterface.h"
#include "outline/editor/cardcanvas.h"
#include "outline/editor/outlinetree.h"
#include "outline/editor/plotweaveview.h"
#include "outline/editor/plotweavewindow.h"
#include "outline/editor/projectsummarydialog.h"
#include "outline/editor/templatebrowser.h"
#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/structuredefinition.h"
#include "outline/structure/pocketdialog.h"
#include "recorddb/tablecontroller.h"
#include "richtext/xmltext.h"

#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/textdlg.h>

#include <memory>

namespace
{
// One set of hooks serves the whole program, not one per view. OnImport and OnMailProject test
// each hook before calling it, so a hook may be left unset.
qmPlotweaveViewCommandHooks g_plotweaveViewCommandHooks;

// The dialogs of the commands open over the outline tool's top-level window.
wxWindow* SheetCommandsParent(const qmPlotweaveView& view)
{
    // The outline window is tried first and the main frame second. With neither, the result is
    // null and the dialogs open without a parent.
    wxWindow* window = view.GetOutlineWindow();
    if (!window)
        window = qmMainFrameWindow(view.GetMainFrame());
    return window ? wxGetTopLevelParent(window) : nullptr;
}

// The document's context track: the canvas records the track under the last right click in the slot the
// document keeps for it beside the context column.
int SheetCommandsContextTrack(const qmPlotweaveDocument* document)
{
    return document->GetContextLevel();
}

// Adds the name to a sorted name list (card tags and players are kept sorted); false when it was there.
bool SheetCommandsAddSorted(wxArrayString& names, const wxString& name)
{
    // Both Index and Cmp tell upper from lower case here, so "anna" and "Anna" are two names. A
    // false result also means the list was left as it was, which EditCardTags relies on.
    if (names.Index(name) != wxNOT_FOUND)
        return false;
    size_t at = 0;
    // The scan stops at the first name that does not sort before the new one. Adding "John" to
    // "Anna", "Tom" passes "Anna", stops at "Tom" and inserts at 1. In an empty list, or past the
    // last name, the name goes at the end. This holds only if the list came in sorted.
    while (at < names.GetCount() && names[at].Cmp(name) < 0)
        at++;
    names.Insert(name, at);
    return true;
}

// The change record of a card whose tags become the given list.
qmPlotweaveCommandState* SheetCommandsTagRecord(qmPlotweaveCard* card, const wxArrayString& tags)
{
    // The live card is not touched here. The new tags go on a copy, and the record carries the
    // copy beside the card it is meant for.
    auto* copy = new qmPlotweaveCard(*card);
    copy->SetTags(tags);
    return new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, copy, card);
}

// The names of the screenplay cues in rich-text XML content, each with its words capitalised and cut
// before any parenthetical ("JOHN (V.O.)" gives "John").
wxArrayString SheetCommandsCueNames(const wxString& content)
{
    // Names are kept in the order they first appear in the content, each once. Callers that need
    // sorted lists insert them through SheetCommandsAddSorted.
    wxArrayString names;
    wxRichTextBuffer buffer;
    {
        // Log messages are silenced only until this block ends. Content that does not load gives
        // an empty list instead of an error box for each such card.
        wxLogNull noLog;
        wxRichTextXMLHandler handler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML);
        wxStringInputStream stream(content);
        if (!wxLoadRichTextXmlChecked(handler, buffer, stream))
            return names;
    }
    // Only the direct children of the buffer are visited; a paragraph nested inside another
    // object, such as a text box, is not looked into.
    for (wxRichTextObjectList::compatibility_iterator node = buffer.GetChildren().GetFirst(); node;
         node = node->GetNext())
    {
        auto* paragraph = qmDynamicCast<wxRichTextParagraph>(node->GetData());
        // The style name must match exactly, and it is read from the paragraph's own attributes.
        if (!paragraph || paragraph->GetAttributes().GetParagraphStyleName() != wxT("PW Cue"))
            continue;
        wxString name = CapitaliseWords(paragraph->GetTextForRange(paragraph->GetRange()));
        // For "John (V.O.)" the bracket is at 5, so the cut leaves "John " and the trim below
        // takes off the trailing space. A cue that starts with the bracket becomes empty and is
        // not added.
        const int bracket = name.Find(wxT('('));
        if (bracket != wxNOT_FOUND)
            name.Truncate(size_t(bracket));
        name.Trim(true);
        if (!name.empty() && names.Index(name) == wxNOT_FOUND)
            names.Add(name);
    }
    return names;
}
} // namespace

// The reference is to the shared hooks themselves, so setting a member through it takes effect for
// every view at once.
qmPlotweaveViewCommandHooks& qmGetPlotweaveViewCommandHooks()
{
    return g_plotweaveViewCommandHooks;
}

// ---------------------------------------------------------------------------------------------------
// Sheets

void qmPlotweaveView::NewSheet()
{
    // The main frame's document is preferred, and the view's own is the fallback.
    qmPlotweaveDocument* document = qmMainFramePlotweaveDocument(m_mainFrame);
    if (!document)
        document = GetPlotweaveDocument();
    if (!document)
        return;
    // Until it is put in a command, the new sheet belongs to this method, which is why the cancel
    // path below has to delete it.
    auto* sheet = new qmPlotweaveSheet(wxEmptyString);
    qmPlotweaveDocumentServices& services = qmGetPlotweaveDocumentServices();
    qmStructureDefinition definition;
    services.GetStandardStructureDefinition(1, definition);
    sheet->GetStructureDefinition().Copy(definition);
    // The new sheet takes its starting tracks from the current sheet, or from the project's first
    // sheet when none is current. Without a source, or when the source has no first level, it
    // keeps the tracks it was made with.
    qmPlotweaveSheet* source = m_currentSheet ? m_currentSheet : document->GetSheets().GetSheet(0);
    if (source && source->GetFirstLevel())
        sheet->GetFirstLevel()->CopyTracks(*source->GetFirstLevel());
    // The structure and the first level's tracks are in place before this call, as the levels are
    // brought into line with the structure first and recalculated after.
    sheet->SyncLevelsWithStructure(true);
    sheet->RecalcLevels(document);
    // The dialog works on a sheet that is not yet in the project, so cancelling needs no undo,
    // just the delete.
    if (!services.ShowSheetPropertiesDialog(document, sheet, SheetCommandsParent(*this), _("New Sheet")))
    {
        delete sheet;
        return;
    }
    auto* command = new qmPlotweaveCommand(_("New Sheet"), document, nullptr, nullptr);
    // An added sheet has a new state and no old one. DeleteCurrentSheet passes the two the other
    // way round.
    command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_ADDED, sheet, nullptr));
    // The sheet is in the project only after this. The typing step that follows therefore tests
    // whether the view has made it current, and does nothing when the view still shows another
    // sheet.
    document->SubmitCommand(command);
    // The sheet comes with a first card on its shown level: it takes the writer's next keys.
    if (m_currentSheet == sheet && m_currentLevel)
        OpenNewCardForTyping(GetCurrentEditorWindow(), document->GetFirstCardOfLevel(m_currentLevel));
}

void qmPlotweaveView::DeleteCurrentSheet()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveSheet* sheet = m_currentSheet;
    // The last sheet stays: a project without one has nothing to show.
    if (!document || !sheet || document->GetSheets().GetCount() < 2)
        return;
    // Anything but OK, closing the box included, leaves the project as it was.
    if (wxMessageBox(wxString::Format(_("Delete sheet %s?"), sheet->GetName()), _("Delete Sheet"),
                     wxOK | wxCANCEL | wxICON_QUESTION, SheetCommandsParent(*this)) != wxOK)
        return;
    auto* command = new qmPlotweaveCommand(_("Delete Sheet"), document, nullptr, nullptr);
    // The sheet is passed by name with an empty card list; MoveCardsToPocket makes the same call
    // with cards and no sheet names. These states enter the command ahead of the record that
    // deletes the sheet.
    wxArrayString sheetNames;
    sheetNames.Add(sheet->GetName());
    document->AttachCardStatesToCommand(qmPlotweaveCardList(), sheetNames, command);
    command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_DELETED, nullptr, sheet));
    document->SubmitCommand(command);
}

// The name is taken as given. The check that no other sheet has it is made in OnDuplicateSheet, so
// any other caller must make it too.
void qmPlotweaveView::DuplicateSheet(const wxString& name)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document || !m_currentSheet)
        return;
    auto* sheet = new qmPlotweaveSheet(name);
    // Fresh card ids: two live cards with one id would make links and lookups find the wrong card.
    sheet->Copy(*m_currentSheet, true);
    // Set again after the copy, so that the new name stands even if Copy brings the source's name
    // along.
    sheet->SetName(name);
    // The copy's columns list their cards only once filled: the outline tree reads the cards from them.
    sheet->FillColumnCardLists();
    // The sheet goes straight into the project here, without a command, unlike the one NewSheet
    // makes.
    AddSheetWindow(document, sheet);
    // Not undoable, but a change all the same: closing must offer to save it.
    document->Modify(true);
}

void qmPlotweaveView::EditCurrentSheetProperties()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveSheet* sheet = m_currentSheet;
    if (!document || !sheet)
        return;
    // Text still being typed goes into its card before the dialog opens on the sheet.
    CommitCardEdits(false);
    // Read before the dialog runs, since the dialog edits the sheet itself and the old name could
    // not be had afterwards.
    const wxString oldName = sheet->GetName();
    // An existing sheet: its changes are undoable commands (the document services' dialog is the one for
    // sheets being made, whose changes enter no undo history).
    qmSheetPropertiesDialog dialog(qmSheetPropertiesDialog::PAGE_IDENTIFICATION, false, document, sheet, SheetCommandsParent(*this), wxID_ANY,
                                   _("Sheet Properties"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The tree shows the sheet already: a rename must not rebuild it.
    qmPlotweaveTreeViewWindow* tree = GetOutlineTree();
    // The tree knows its sheet by name. If it shows "Act One" and the sheet is now "Act 1", it is
    // told the new name; a tree showing some other sheet is left alone.
    if (tree && tree->GetSheetName() == oldName)
        tree->SetSheetName(sheet->GetName());
}

void qmPlotweaveView::ShowSheetProperties()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document || !m_currentSheet)
        return;
    // The same dialog as in EditCurrentSheetProperties, but opened at the tracks page and with the
    // sheet's name in its title, as in "Act One Properties".
    qmSheetPropertiesDialog dialog(qmSheetPropertiesDialog::PAGE_TRACKS, false, document, m_currentSheet, SheetCommandsParent(*this), wxID_ANY,
                                   wxString::Format(_("%s Properties"), m_currentSheet->GetName()));
    dialog.ShowModal();
}

void qmPlotweaveView::OnNewSheet(wxCommandEvent& WXUNUSED(event))
{
    NewSheet();
}

void qmPlotweaveView::OnDeleteSheet(wxCommandEvent& WXUNUSED(event))
{
    DeleteCurrentSheet();
}

void qmPlotweaveView::OnDuplicateSheet(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document || !m_currentSheet)
        return;
    wxWindow* parent = SheetCommandsParent(*this);
    const wxString name = wxGetTextFromUser(_("New sheet name:"), _("New Sheet"), wxEmptyString, parent,
                                            wxDefaultCoord, wxDefaultCoord, true);
    // The text prompt returns an empty string both for Cancel and for an empty entry, so the two
    // end the command alike and no sheet is made without a name.
    if (name.empty())
        return;
    // Names have to be unique because sheets are looked up by name, by the outline tree among
    // others. After the message the command ends, and the user starts it again to try another
    // name.
    if (document->GetSheets().FindSheetByName(name))
    {
        wxMessageBox(_("Sorry, this sheet name is already taken - please choose another."),
                     qmGetPlotweaveServices().GetMessageTitle(), wxOK | wxICON_INFORMATION, parent);
        return;
    }
    DuplicateSheet(name);
}

void qmPlotweaveView::OnSheetProperties(wxCommandEvent& WXUNUSED(event))
{
    EditCurrentSheetProperties();
}

// ---------------------------------------------------------------------------------------------------
// Pockets

void qmPlotweaveView::ShowPockets()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    // The first argument is false for looking after the pockets and true in InsertFromPocket,
    // where the dialog can end with its insert button.
    qmPocketDialog dialog(false, document, SheetCommandsParent(*this), qmPocketDialog::ID_POCKET_DIALOG,
                          _("Plotweave Pockets"), wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.ShowModal();
    // The dialog's own flag decides, not the button that closed it. Changes made to the pockets
    // count even if the dialog was cancelled.
    if (dialog.IsModified())
        document->Modify(true);
}

void qmPlotweaveView::InsertFromPocket()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    // The target level is fixed before the dialog opens, and the cards go to that one.
    qmPlotweaveLevel* level = m_currentLevel;
    if (!document || !level)
        return;
    qmPocketDialog dialog(true, document, SheetCommandsParent(*this), qmPocketDialog::ID_POCKET_DIALOG,
                          _("Plotweave Pockets"), wxDefaultPosition, wxSize(400, 300),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != qmPocketDialog::ID_INSERT)
        return;
    qmPlotweaveCardList cards;
    qmPlotweaveTrack* pocket = dialog.GetCurrentPocket();
    // Insert with no pocket showing or no card ticked does nothing.
    if (!pocket || !dialog.GetCheckedCards(cards) || cards.IsEmpty())
        return;
    // The cards leave their pocket in the paste's own command, last first so that each record's place in
    // the pocket still holds when it runs; undo puts them back in their order.
    auto* followUp = new qmPlotweaveCommand(wxEmptyString, document, nullptr, nullptr);
    // Say the pocket holds A, B, C, D, and B and D are ticked, at places 1 and 3. Removing D at 3
    // first leaves B at 1. Starting with B would move D to 2 while its record still said 3. This
    // counts on the ticked cards being listed in pocket order, and on all places being read before
    // any card is removed.
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetLast(); node; node = node->GetPrevious())
        followUp->AddState(new qmPlotweaveCommandState(qmRECORD_POCKET_CARD_REMOVED, node->GetData(),
                                                       pocket->GetName(), pocket->GetCards().IndexOf(node->GetData())),
                           false);
    // The cards move rather than copy, so they keep their ids (links to them stay good).
    document->PasteCardListAt(level, cards, document->GetContextColumn(), SheetCommandsContextTrack(document), false,
                              false, followUp);
}

// Null means no document, no pocket at all, or a cancelled choice, and callers stop on it. With a
// single pocket there is nothing to ask, so it is returned at once.
qmPlotweaveTrack* qmPlotweaveView::ChoosePocket()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return nullptr;
    qmPlotweaveLevel& pockets = document->GetPockets();
    if (pockets.GetTrackCount() == 0)
        return nullptr;
    if (pockets.GetTrackCount() == 1)
        return pockets.GetTrack(0);
    wxArrayString names;
    pockets.GetTrackNames(names);
    wxSingleChoiceDialog dialog(SheetCommandsParent(*this), _("Please select a pocket for the cards."),
                                _("Pocket Selection"), names);
    dialog.SetSize(wxSize(200, 150));
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const int chosen = dialog.GetSelection();
    // The dialog shows the names in the order of this array, so its selection indexes the array
    // directly. The range test also covers -1, which stands for no selection.
    return chosen >= 0 && chosen < int(names.GetCount()) ? pockets.FindTrackByName(names[chosen]) : nullptr;
}

void qmPlotweaveView::MoveCardsToPocket()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    // Each step passes a null on to the next, so the one test of the level below covers a missing
    // document, context card and sheet as well.
    qmPlotweaveCard* contextCard = document ? document->GetContextCard() : nullptr;
    qmPlotweaveSheet* sheet = contextCard ? document->GetSheets().FindSheetOfCard(contextCard) : nullptr;
    qmPlotweaveLevel* level = sheet ? sheet->FindLevelOfCard(contextCard) : nullptr;
    if (!level)
        return;
    qmPlotweaveCardList cards;
    // The selection wins over the card under the click: with cards selected on this level, exactly
    // those move, even if the context card is not among them.
    if (!level->GetSelectedCards().IsEmpty())
        cards = level->GetSelectedCards();
    else
        cards.Append(contextCard);
    qmPlotweaveTrack* pocket = ChoosePocket();
    if (!pocket)
        return;
    // Done once the pocket is chosen, so cancelling leaves the editors open, and before the loop
    // below copies the cards, so no copy is made of a card still open for editing.
    if (qmPlotweaveEditorWindow* canvas = GetCurrentEditorWindow())
    {
        canvas->CommitColumnLabelEdit();
        canvas->CloseCardEditors();
    }
    // One command takes the cards off the outline and puts their copies (same ids) into the pocket, so
    // undo and redo move them between the two as a whole.
    auto* command = new qmPlotweaveCommand(_("Move Cards To Pocket"), document, sheet, level);
    // The moved cards go at the end of the pocket. If it holds 3, two cards get places 3 and 4.
    // The count is read once and stepped by hand, as the pocket does not change until the command
    // is submitted.
    int index = pocket->GetCardCount();
    for (qmPlotweaveCardList::compatibility_iterator node = cards.GetFirst(); node; node = node->GetNext())
    {
        qmPlotweaveCard* card = node->GetData();
        command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_REMOVED, nullptr, card));
        auto* copy = new qmPlotweaveCard(*card);
        // The copy gives up its row and selection on the outline; in the pocket its place is the
        // index in the record.
        copy->SetRow(0);
        copy->SetSelected(false);
        command->AddState(new qmPlotweaveCommandState(qmRECORD_POCKET_CARD_ADDED, copy, pocket->GetName(), index++),
                          false);
    }
    document->AttachCardStatesToCommand(cards, wxArrayString(), command);
    document->SubmitCommand(command);
}

void qmPlotweaveView::OnPockets(wxCommandEvent& WXUNUSED(event))
{
    ShowPockets();
}

void qmPlotweaveView::OnInsertFromPocket(wxCommandEvent& WXUNUSED(event))
{
    InsertFromPocket();
}

void qmPlotweaveView::OnMoveToPocket(wxCommandEvent& WXUNUSED(event))
{
    MoveCardsToPocket();
}

// ---------------------------------------------------------------------------------------------------
// Card tags

void qmPlotweaveView::ShowTagsMenu()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document || !m_outlineWindow)
        return;
    // The menu is optional: with none made, nothing pops up.
    if (wxMenu* menu = m_outlineWindow->CreateTagsMenu(document))
        m_outlineWindow->PopupMenu(menu);
}

// Selected cards only gain the tag, while an edited card outside the selection has it switched on
// or off. If A lacks the tag, B has it and both are selected, and the edited card E has it, then A
// gains it, B gets no record and E loses it. All of it goes into one command, so one undo takes it
// back.
void qmPlotweaveView::EditCardTags(int tagIndex)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    const qmCardTag* tag = static_cast<const qmPlotweaveDocument*>(document)->GetCardTags().GetTag(tagIndex);
    // An index that matches no tag ends here, before any command is made.
    if (!tag)
        return;
    const wxString name = tag->GetName();
    // Held by the pointer until it is submitted, so a command that gathers no records is freed on
    // return.
    std::unique_ptr<qmPlotweaveCommand> command;
    // Set even when the edited card has the tag already and gets no record. Otherwise the switch
    // further down would take the tag away from a selected card.
    bool editedCardHandled = false;
    qmPlotweaveLevel* level = m_currentLevel;
    if (level && !level->GetSelectedCards().IsEmpty())
    {
        command.reset(new qmPlotweaveCommand(_("Edit Card Tags"), document, level->GetSheet(), level));
        for (qmPlotweaveCard* card : level->GetSelectedCards())
        {
            // A selected edited card takes the selection's rule: it gains the tag, never loses it.
            if (card == m_editedCard)
                editedCardHandled = true;
            wxArrayString tags = card->GetTags();
            if (SheetCommandsAddSorted(tags, name))
                command->AddState(SheetCommandsTagRecord(card, tags));
        }
    }
    if (m_editedCard && !editedCardHandled)
    {
        wxArrayString tags = static_cast<const qmPlotweaveCard*>(m_editedCard)->GetTags();
        // A refused insert means the tag was there, so this is the case where it is switched off.
        if (!SheetCommandsAddSorted(tags, name))
            tags.Remove(name);
        // No command yet means nothing was selected. The sheet and level then come from the edited
        // card, and may be null if it is on no level.
        if (!command)
        {
            qmPlotweaveLevel* cardLevel = document->GetSheets().FindLevelOfCard(m_editedCard);
            command.reset(new qmPlotweaveCommand(_("Edit Card Tags"), document,
                                                 cardLevel ? cardLevel->GetSheet() : nullptr, cardLevel));
        }
        command->AddState(SheetCommandsTagRecord(m_editedCard, tags));
    }
    // Without records there is nothing to submit, so no empty step gets into the undo history. The
    // release hands the command over to the document.
    if (command && !command->GetStates().empty())
        document->SubmitCommand(command.release());
}

void qmPlotweaveView::ClearCardTags()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    // The command is tied to the current level, or to the edited card's level when no level is
    // current.
    qmPlotweaveLevel* level = m_currentLevel;
    if (!level && m_editedCard)
        level = document->GetSheets().FindLevelOfCard(m_editedCard);
    std::unique_ptr<qmPlotweaveCommand> command(
        new qmPlotweaveCommand(_("Clear Card Tags"), document, level ? level->GetSheet() : nullptr, level));
    bool editedCardHandled = false;
    if (m_currentLevel)
        for (qmPlotweaveCard* card : m_currentLevel->GetSelectedCards())
        {
            const qmPlotweaveCard* constCard = card;
            // Cards without tags get no record, so the command holds real changes only.
            if (constCard->GetTags().IsEmpty())
                continue;
            // Reached only for cards that get a record. A selected edited card without tags is
            // thus not marked, but the tag test after the loop still leaves it out.
            editedCardHandled = editedCardHandled || card == m_editedCard;
            command->AddState(SheetCommandsTagRecord(card, wxArrayString()));
        }
    const qmPlotweaveCard* edited = m_editedCard;
    // The edited card may lie outside the selection. The flag keeps it from getting a second
    // record when the loop has already dealt with it.
    if (edited && !editedCardHandled && !edited->GetTags().IsEmpty())
        command->AddState(SheetCommandsTagRecord(m_editedCard, wxArrayString()));
    if (!command->GetStates().empty())
        document->SubmitCommand(command.release());
}

void qmPlotweaveView::OnTagMenu(wxCommandEvent& WXUNUSED(event))
{
    ShowTagsMenu();
}

void qmPlotweaveView::OnEditCardTag(wxCommandEvent& event)
{
    // The menu ids run in step with the tag indexes: the first id gives tag 0, the one two above
    // it gives tag 2.
    EditCardTags(event.GetId() - qmID_PLOTWEAVE_TAG_FIRST);
}

void qmPlotweaveView::OnClearCardTags(wxCommandEvent& WXUNUSED(event))
{
    ClearCardTags();
}

// ---------------------------------------------------------------------------------------------------
// Navigator, level control, project properties

void qmPlotweaveView::ToggleNavigator()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    qmPlotweaveContainerWindow* container = m_currentSheet ? m_currentSheet->GetPageWindow() : nullptr;
    if (!document || !container || !container->GetNavigatorWindow())
        return;
    // The new state is the opposite of what the window shows, not of what the document has stored;
    // the two can differ.
    const bool show = !container->IsNavigatorShown();
    container->ShowNavigator(show);
    // The project file keeps whether the navigator shows, so the change is the project's to save.
    if (document->GetShowNavigator() != show)
        document->Modify(true);
    document->SetShowNavigator(show);
}

void qmPlotweaveView::OnToggleNavigator(wxCommandEvent& WXUNUSED(event))
{
    ToggleNavigator();
}

void qmPlotweaveView::OnLevelChoice(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    // The selection is -1 when nothing is chosen. The choice's entries are taken to stand in the
    // order of the sheet's levels.
    if (!m_currentSheet || index < 0 || index >= m_currentSheet->GetLevelCount())
        return;
    qmPlotweaveLevel* level = m_currentSheet->GetLevel(index);
    // Choosing the level already shown does nothing.
    if (level && level != m_currentLevel)
        SetCurrentLevel(level, false, true);
}

void qmPlotweaveView::ShowProjectProperties()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    qmPlotweaveProjectSummaryDialog dialog(document, SheetCommandsParent(*this), wxID_ANY, _("Project Properties"),
                                           wxDefaultPosition, wxSize(500, 400), wxDEFAULT_DIALOG_STYLE);
    dialog.ShowModal();
}

void qmPlotweaveView::OnProjectProperties(wxCommandEvent& WXUNUSED(event))
{
    ShowProjectProperties();
}

// ---------------------------------------------------------------------------------------------------
// Import and mail

void qmPlotweaveView::OnImport(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    // Card text, project notes and table edits still in their editors are written back first, so
    // that either kind of import starts from the project as the user sees it.
    CommitCardEdits(false);
    CommitProjectNotes();
    if (qmPlotweaveWindows* windows = GetWindows())
        windows->CommitTableViews();
    const qmPlotweaveViewCommandHooks& hooks = qmGetPlotweaveViewCommandHooks();
    wxWindow* parent = SheetCommandsParent(*this);
    // With no chooser set, the command goes straight to importing an outline project. Any answer
    // other than the two handled below does nothing, as does choosing a text file when that hook
    // is unset.
    const qmPlotweaveViewCommandHooks::ImportChoice choice =
        hooks.chooseImport ? hooks.chooseImport(parent) : qmPlotweaveViewCommandHooks::IMPORT_OUTLINE_PROJECT;
    if (choice == qmPlotweaveViewCommandHooks::IMPORT_OUTLINE_PROJECT)
        ImportOutlineFile();
    else if (choice == qmPlotweaveViewCommandHooks::IMPORT_TEXT_FILE && hooks.importTextFile)
        hooks.importTextFile(document, parent);
}

void qmPlotweaveView::ImportOutlineFile()
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return;
    // Repeated here because this method can be called without going through OnImport.
    CommitCardEdits(false);
    qmPlotweaveComponentSelection selection;
    // The path and selection are declared outside the block because the dialog is gone when it
    // ends; what the import needs is copied out first.
    wxString path;
    {
        qmPlotweaveTemplateDialog dialog(wxEmptyString, SheetCommandsParent(*this), wxID_ANY,
                                         _("Import Plotweave File"), wxDefaultPosition, wxSize(800, 500),
                                         wxDEFAULT_DIALOG_STYLE);
        // Cancelling, or a chosen file that does not exist, returns before the undo history or the
        // view has been touched.
        if (dialog.ShowModal() != wxID_OK || !wxFileExists(dialog.GetChosenPath()))
            return;
        path = dialog.GetChosenPath();
        selection.Copy(dialog.GetSelection());
    }
    // Earlier commands hold pointers to cards and sheets as they were before the import, so they
    // are dropped. The import therefore cannot be undone back past this point.
    if (wxCommandProcessor* commands = document->GetCommandProcessor())
        commands->ClearCommands();
    // The view goes through its closing steps before the document's content changes under it, and
    // is bound again once the import is done.
    OnClosingDocument();
    document->ImportCardsFromFile(path, selection, false);
    // Bound again as when the view was made, then brought up to date as after opening.
    OnCreate(document, 0);
    Activate(true);
    OnUpdate(nullptr, qmPlotweaveDocument::GetFullUpdateHint());
    document->RecalcAllLevels();
}

void qmPlotweaveView::OnMailProject(wxCommandEvent& WXUNUSED(event))
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    const qmPlotweaveViewCommandHooks& hooks = qmGetPlotweaveViewCommandHooks();
    // Without the hook the command does nothing.
    if (document && hooks.mailProject)
        hooks.mailProject(document, SheetCommandsParent(*this));
}

// ---------------------------------------------------------------------------------------------------
// Character names from the script

bool qmPlotweaveView::ExtractScriptInformation()
{
    // The main frame is preferred as parent here, with the usual window as fallback.
    wxWindow* parent = m_mainFrame ? static_cast<wxWindow*>(qmMainFrameWindow(m_mainFrame)) : SheetCommandsParent(*this);
    if (wxMessageBox(_("This operation will extract character names from PW Cue paragraphs in card content,\n"
                       "and add them to the card Players and project Characters. The operation cannot be "
                       "undone.\n\nContinue?"),
                     _("Extract Script Information"), wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return false;
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    if (!document)
        return false;
    // Cues just typed into an open card have to be in its content before the scan reads it.
    CommitCardEdits(false);
    qmPlotweaveWindows* windows = GetWindows();
    if (windows)
        windows->CommitTableViews();

    // Gathers the names from all scanned cards for the project's characters, while each card's
    // players get just that card's own cues.
    wxArrayString found;
    bool cardsChanged = false;
    // The walk covers the cards on sheets. Pockets hang on the document separately, so cards put
    // away there are not scanned.
    for (qmPlotweaveSheet* sheet : document->GetSheets().GetSheets())
        for (qmPlotweaveLevel* level : sheet->GetLevels())
            for (qmPlotweaveTrack* track : level->GetTracks())
                for (qmPlotweaveCard* card : track->GetCards())
                {
                    if (!card->IsContentXml())
                        continue;
                    const wxArrayString cues = SheetCommandsCueNames(card->GetContent());
                    if (cues.IsEmpty())
                        continue;
                    wxArrayString players = static_cast<const qmPlotweaveCard*>(card)->GetPlayers();
                    bool added = false;
                    for (const wxString& name : cues)
                    {
                        // The insert has to come before the "or". The other way round, the first
                        // new name would make the rest short-circuit, and a card with cues for
                        // Anna and Tom would gain only Anna.
                        added = SheetCommandsAddSorted(players, name) || added;
                        // Noted even when the card already lists the player, so a name that is on
                        // the card but not among the project's characters is still added there.
                        if (found.Index(name) == wxNOT_FOUND)
                            found.Add(name);
                    }
                    if (added)
                    {
                        // Set once per card, and only if a name was new to it.
                        card->SetPlayers(players);
                        cardsChanged = true;
                    }
                }
    bool charactersAdded = false;
    // Here too the call stands before the "or", so that it runs for each name and not just up to
    // the first one added.
    for (const wxString& name : found)
        charactersAdded = document->AddCharacterByName(name) || charactersAdded;
    // The changes are made directly, not as a command: closing must still offer to save them.
    if (cardsChanged || charactersAdded)
        document->Modify(true);

    wxTableViewContainerWindow* pane = windows ? windows->GetStandardTablePane(0) : nullptr;
    // The table is set again so that the pane shows the characters just added. Freezing holds back
    // repainting while it is swapped, and a project window without this pane skips the step.
    if (wbTableViewContainerSimple* container = pane ? pane->GetContainer() : nullptr)
    {
        container->Freeze();
        container->SetTable(&document->GetDatabase(), wxT("Characters"));
        container->Thaw();
        container->Refresh();
    }
    // True means the scan was run, even if it found no names.
    return true;
}

void qmPlotweaveView::OnExtractScriptInformation(wxCommandEvent& WXUNUSED(event))
{
    ExtractScriptInformation();
}

// ---------------------------------------------------------------------------------------------------
// Enabling

void qmPlotweaveView::OnUpdateNewSheet(wxUpdateUIEvent& event)
{
    // Also used for duplicating, which needs a current sheet to copy.
    event.Enable(GetPlotweaveDocument() && m_currentSheet);
}

void qmPlotweaveView::OnUpdateDeleteSheet(wxUpdateUIEvent& event)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    // The same limit as in DeleteCurrentSheet: two sheets allow a delete, one does not.
    event.Enable(document && document->GetSheets().GetCount() > 1);
}

void qmPlotweaveView::OnUpdateMoveToPocket(wxUpdateUIEvent& event)
{
    qmPlotweaveDocument* document = GetPlotweaveDocument();
    event.Enable(document && document->GetContextCard());
}

void qmPlotweaveView::OnUpdateTag(wxUpdateUIEvent& event)
{
    // Matches what EditCardTags and ClearCardTags work on: the edited card, the current level's
    // selection, or both.
    event.Enable(GetPlotweaveDocument() &&
                 (m_editedCard || (m_currentLevel && !m_currentLevel->GetSelectedCards().IsEmpty())));
}

void qmPlotweaveView::OnUpdateImport(wxUpdateUIEvent& event)
{
    event.Enable(GetPlotweaveDocument() != nullptr);
}

void qmPlotweaveView::OnUpdateMailProject(wxUpdateUIEvent& event)
{
    event.Enable(GetPlotweaveDocument() && m_currentSheet);
}

void qmPlotweaveView::OnUpdateNavigator(wxUpdateUIEvent& event)
{
    qmPlotweaveContainerWindow* container = m_currentSheet ? m_currentSheet->GetPageWindow() : nullptr;
    // Without a navigator the event is left unanswered, so the menu item keeps the state it has.
    if (!container || !container->GetNavigatorWindow())
        return;
    event.Enable(true);
    event.Check(container->IsNavigatorShown());
}

void qmPlotweaveView::OnUpdateAlwaysEnabled(wxUpdateUIEvent& event)
{
    // Commands enabled this way have to cope with having no document; showing pockets, inserting
    // from them and the property dialogs each test for one and return.
    event.Enable(true);
}

// ---------------------------------------------------------------------------------------------------
// Binding

void qmBindPlotweaveSheetCommands(qmPlotweaveView& view)
{
    // A new command needs its id and handler here and, if it is to be greyed out at times, an
    // entry in the update table below.
    const struct
    {
        int id;
        void (qmPlotweaveView::*handler)(wxCommandEvent&);
    } menus[] = {
        {qmID_PLOTWEAVE_NEW_SHEET, &qmPlotweaveView::OnNewSheet},
        {qmID_PLOTWEAVE_DELETE_SHEET, &qmPlotweaveView::OnDeleteSheet},
        {qmID_PLOTWEAVE_DUPLICATE_SHEET, &qmPlotweaveView::OnDuplicateSheet},
        {qmID_PLOTWEAVE_SHEET_PROPERTIES, &qmPlotweaveView::OnSheetProperties},
        {qmID_PLOTWEAVE_POCKETS, &qmPlotweaveView::OnPockets},
        {qmID_PLOTWEAVE_INSERT_FROM_POCKET, &qmPlotweaveView::OnInsertFromPocket},
        {qmID_PLOTWEAVE_MOVE_TO_POCKET, &qmPlotweaveView::OnMoveToPocket},
        {qmID_PLOTWEAVE_TAG, &qmPlotweaveView::OnTagMenu},
        {qmID_PLOTWEAVE_CLEAR_TAGS, &qmPlotweaveView::OnClearCardTags},
        {qmID_PLOTWEAVE_EDIT_SCHEMA, &qmPlotweaveView::OnEditSchema},
        {qmID_PLOTWEAVE_DELETE_TABLE, &qmPlotweaveView::OnDeleteTable},
        {qmID_PLOTWEAVE_MANAGE_TABLES, &qmPlotweaveView::OnManageTables},
        {qmID_PLOTWEAVE_NAVIGATOR, &qmPlotweaveView::OnToggleNavigator},
        {qmID_PLOTWEAVE_PROJECT_PROPERTIES, &qmPlotweaveView::OnProjectProperties},
        {qmID_PLOTWEAVE_IMPORT, &qmPlotweaveView::OnImport},
        {qmID_PLOTWEAVE_MAIL_PROJECT, &qmPlotweaveView::OnMailProject},
        {qmID_PLOTWEAVE_EXTRACT_CHARACTERS, &qmPlotweaveView::OnExtractScriptInformation},
    };
    // The view is both the object that receives the events and the one whose handlers run.
    for (const auto& entry : menus)
        view.Bind(wxEVT_MENU, entry.handler, &view, entry.id);
    // Tags take a whole range of ids with one handler, which works out the tag from the id, so
    // they do not fit the table of single ids.
    view.Bind(wxEVT_MENU, &qmPlotweaveView::OnEditCardTag, &view, qmID_PLOTWEAVE_TAG_FIRST, qmID_PLOTWEAVE_TAG_LAST);
    // The level choice is a combo box, so it sends its own kind of event rather than a menu one.
    view.Bind(wxEVT_COMBOBOX, &qmPlotweaveView::OnLevelChoice, &view, qmID_PLOTWEAVE_LEVEL_CHOICE);

    // The handlers set here run whenever wxWidgets refreshes the state of menus and tools, which
    // is often, so they should stay cheap and change nothing.
    const struct
    {
        int id;
        void (qmPlotweaveView::*handler)(wxUpdateUIEvent&);
    } updates[] = {
        {qmID_PLOTWEAVE_PROJECT_PROPERTIES, &qmPlotweaveView::OnUpdateAlwaysEnabled},
        {qmID_PLOTWEAVE_TAG, &qmPlotweaveView::OnUpdateTag},
        {qmID_PLOTWEAVE_POCKETS, &qmPlotweaveView::OnUpdateAlwaysEnabled},
        {qmID_PLOTWEAVE_IMPORT, &qmPlotweaveView::OnUpdateImport},
        {qmID_PLOTWEAVE_SHEET_PROPERTIES, &qmPlotweaveView::OnUpdateAlwaysEnabled},
        {qmID_PLOTWEAVE_INSERT_FROM_POCKET, &qmPlotweaveView::OnUpdateAlwaysEnabled},
        {qmID_PLOTWEAVE_MOVE_TO_POCKET, &qmPlotweaveView::OnUpdateMoveToPocket},
        {qmID_PLOTWEAVE_MANAGE_TABLES, &qmPlotweaveView::OnUpdateAlwaysEnabled},
        {qmID_PLOTWEAVE_MAIL_PROJECT, &qmPlotweaveView::OnUpdateMailProject},
        {qmID_PLOTWEAVE_EXTRACT_CHARACTERS, &qmPlotweaveView::OnUpdateAlwaysEnabled},
        {qmID_PLOTWEAVE_NEW_SHEET, &qmPlotweaveView::OnUpdateNewSheet},
        {qmID_PLOTWEAVE_DELETE_SHEET, &qmPlotweaveView::OnUpdateDeleteSheet},
        {qmID_PLOTWEAVE_DUPLICATE_SHEET, &qmPlotweaveView::OnUpdateNewSheet},
        {qmID_PLOTWEAVE_NAVIGATOR, &qmPlotweaveView::OnUpdateNavigator},
        {qmID_PLOTWEAVE_LEVEL_CHOICE, &qmPlotweaveView::OnUpdateAlwaysEnabled},
    };
    for (const auto& entry : updates)
        view.Bind(wxEVT_UPDATE_UI, entry.handler, &view, entry.id);
}
