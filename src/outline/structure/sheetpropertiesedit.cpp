/*
 * Checks the values of the sheet properties pages and turns them into commands on the document.
 * Prepare starts the sheet command with the structure and rename records; Submit adds the track
 * record, sends the command, and then handles annotations and description. The m_prepared flag
 * links the two: it is set only at the end of an accepted Prepare, and Submit clears it, so one
 * acceptance allows one submission.
 */
#include "outline/structure/sheetpropertiesedit.h"

#include "outline/model/commands.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/structure/levelchangedialog.h"

#include <wx/intl.h>

#include <algorithm>

qmSheetPropertiesEdit::qmSheetPropertiesEdit(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, bool newSheet)
    : m_document(document), m_sheet(sheet), m_newSheet(newSheet)
{
}

// Defined here because the header only forward-declares the command class, and the unique_ptr
// needs the full type to delete it.
qmSheetPropertiesEdit::~qmSheetPropertiesEdit() = default;

int qmSheetPropertiesEdit::AskLevelChange(wxWindow* parent, int levelDifference, int levelCount)
{
    qmLevelChangeDialog dialog(levelDifference, levelCount, parent, qmLevelChangeDialog::ID_LEVEL_CHANGE_DIALOG,
                               _("Level Structure Change"), wxDefaultPosition, wxSize(400, 300),
                               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // Levels are numbered from 1, so 0 is free to mean cancelled, which is how Prepare reads it.
    if (dialog.ShowModal() != wxID_OK)
        return 0;
    return dialog.GetLevel();
}

void qmSheetPropertiesEdit::AlignTrackIds(qmPlotweaveSheet* sheet)
{
    const qmPlotweaveLevel* first = sheet ? sheet->GetFirstLevel() : nullptr;
    if (!first)
        return;
    for (int levelIndex = 1; levelIndex < sheet->GetLevelCount(); ++levelIndex)
    {
        qmPlotweaveLevel* level = sheet->GetLevel(levelIndex);
        // The smaller count keeps both lookups in range. If the first level has 4 tracks and this
        // one 6, tracks 0 to 3 take new ids and the last two keep theirs.
        const int count = level ? std::min(level->GetTrackCount(), first->GetTrackCount()) : 0;
        for (int i = 0; i < count; ++i)
            if (qmPlotweaveTrack* track = level->GetTrack(i))
                track->SetTrackId(first->GetTrack(i)->GetTrackId());
    }
}

wxString qmSheetPropertiesEdit::GetRefusalMessage(Refusal refusal)
{
    switch (refusal)
    {
    case EMPTY_NAME: return _("Please enter a name for this sheet.");
    case NAME_TAKEN: return _("Sorry, this sheet name is already taken - please choose another.");
    case NO_STRUCTURE: return _("Please choose a structure definition.");
    case NO_TRACKS:
        return _("Please add at least one plotweave on the Plotweave tab, or press Cancel to cancel creation.");
    // These two are listed instead of using a default, so a compiler can warn when a new refusal
    // has no message.
    case ACCEPTED:
    case LEVEL_CHANGE_CANCELLED: break;
    }
    return wxString();
}

int qmSheetPropertiesEdit::GetRefusalPage(Refusal refusal)
{
    // Book pages count from 0: page 2 holds the structure definition and page 1 is the Plotweave
    // tab named in the message.
    if (refusal == NO_STRUCTURE)
        return 2;
    if (refusal == NO_TRACKS)
        return 1;
    return -1;
}

bool qmSheetPropertiesEdit::HaveTracksChanged() const
{
    const qmPlotweaveLevel* working = m_tracksSheet ? m_tracksSheet->GetFirstLevel() : nullptr;
    const qmPlotweaveLevel* first = m_sheet ? m_sheet->GetFirstLevel() : nullptr;
    // A missing level on either side counts as unchanged, so Submit reads the tracks sheet only
    // when it exists.
    if (!working || !first)
        return false;
    return !working->IsEqual(*first);
}

qmSheetPropertiesEdit::Refusal qmSheetPropertiesEdit::Prepare(const LevelChooser& chooseLevel)
{
    m_prepared = false;
    // Cleared before the old command is destroyed, because that command's record owns the
    // restructured sheet and the pointer would be left dangling.
    m_restructured = nullptr;
    m_command.reset(new qmPlotweaveCommand(_("Edit Sheet"), m_document, m_sheet, m_sheet->GetFirstLevel()));

    if (m_name.empty())
        return EMPTY_NAME;
    // An unchanged name skips the search, which would otherwise find this very sheet and report
    // its name as taken.
    if (m_name != m_sheet->GetName())
    {
        if (m_document->GetSheets().FindSheetByName(m_name))
            return NAME_TAKEN;
        m_command->AddState(new qmPlotweaveCommandState(qmRECORD_SHEET_NAME, m_name, 0));
    }
    if (m_definition.GetLevelCount() == 0)
        return NO_STRUCTURE;
    const qmPlotweaveLevel* working = m_tracksSheet ? m_tracksSheet->GetFirstLevel() : nullptr;
    if (!working || working->GetTrackCount() == 0)
        return NO_TRACKS;

    const qmStructureDefinition& current = m_sheet->GetStructureDefinition();
    if (!m_definition.IsEqual(current))
    {
        if (m_definition.GetLevelCount() == current.GetLevelCount())
        {
            qmStructureDefinition* definition = new qmStructureDefinition;
            definition->Copy(m_definition);
            // Prepended so that the structure change stands ahead of a rename record added above.
            m_command->PrependState(new qmPlotweaveCommandState(qmRECORD_STRUCTURE_DEFINITION, definition));
        }
        else
        {
            // Going from 3 levels to 5 passes a difference of 2. Without a chooser the answer is
            // 0, which counts as cancelled.
            const int levelNumber =
                chooseLevel ? chooseLevel(m_definition.GetLevelCount() - current.GetLevelCount(),
                                          m_sheet->GetLevelCount())
                            : 0;
            if (levelNumber < 1)
                return LEVEL_CHANGE_CANCELLED;
            qmPlotweaveSheet* restructured = new qmPlotweaveSheet(wxEmptyString);
            restructured->Copy(*m_sheet, false);
            // Turns the writer's number into an index: an answer of 2 applies the definition from
            // level index 1. The work is done on a copy, so the sheet itself stays as it is until
            // the command runs.
            restructured->ApplyStructureDefinition(levelNumber - 1, m_definition, m_document);
            m_restructured = restructured;
            m_command->PrependState(new qmPlotweaveCommandState(qmRECORD_SHEET_CONTENTS, restructured, m_sheet));
            if (wxCommandProcessor* processor = m_document->GetCommandProcessor())
                processor->ClearCommands();
        }
    }
    m_prepared = true;
    return ACCEPTED;
}

void qmSheetPropertiesEdit::Submit()
{
    if (!m_prepared || !m_command)
        return;
    m_prepared = false;
    if (HaveTracksChanged())
    {
        // After a level-count change the copy must start from the restructured sheet, because the
        // tracks sheet still has the old levels. Each level then receives the edited tracks of the
        // working first level.
        const qmPlotweaveSheet& source = m_restructured ? *m_restructured : *m_tracksSheet;
        qmPlotweaveSheet* tracks = new qmPlotweaveSheet(source);
        tracks->SetName(m_name);
        for (int i = 0; i < tracks->GetLevelCount(); ++i)
            tracks->GetLevel(i)->CopyTracks(*m_tracksSheet->GetFirstLevel());
        m_command->AddState(new qmPlotweaveCommandState(qmRECORD_TRACKS_REPLACED, tracks, m_sheet));
    }
    // Release hands the command over to SubmitCommand; a command without records is destroyed by
    // the reset below and leaves no undo step.
    if (!m_command->GetStates().empty())
        SubmitCommand(m_command.release());
    m_command.reset();
    // Follows the sheet command because it walks the sheet's levels, tracks and cards, which that
    // command may just have replaced.
    SubmitAnnotations();

    // No record carries the description: it goes in directly, and a change alone still asks to be saved.
    if (m_description != m_sheet->GetDescription())
    {
        m_sheet->SetDescription(m_description);
        m_document->Modify(true);
    }
}

void qmSheetPropertiesEdit::SubmitAnnotations()
{
    if (m_annotations == m_sheet->GetDefaultAnnotations())
        return;
    // Titles and cards go into a single command, so one undo takes back both.
    qmPlotweaveCommand* command =
        new qmPlotweaveCommand(_("Edit Annotations"), m_document, m_sheet, m_sheet->GetFirstLevel());
    qmPlotweaveCommandState* titles = new qmPlotweaveCommandState(qmRECORD_DEFAULT_ANNOTATIONS);
    titles->SetSavedAnnotations(m_annotations);
    command->AddState(titles);
    for (int levelIndex = 0; levelIndex < m_sheet->GetLevelCount(); ++levelIndex)
    {
        const qmPlotweaveLevel* level = m_sheet->GetLevel(levelIndex);
        for (int trackIndex = 0; trackIndex < level->GetTrackCount(); ++trackIndex)
        {
            qmPlotweaveTrack* track = level->GetTrack(trackIndex);
            for (qmPlotweaveCardList::compatibility_iterator node = track->GetCards().GetFirst(); node;
                 node = node->GetNext())
            {
                qmPlotweaveCard* card = node->GetData();
                // The notes are added to a copy; the card itself changes only when the command
                // runs.
                qmPlotweaveCard* copy = new qmPlotweaveCard(*card);
                copy->AddNotesWithTitles(m_annotations);
                command->AddState(new qmPlotweaveCommandState(qmRECORD_CARD_CONTENTS, copy, card));
            }
        }
    }
    SubmitCommand(command);
}

bool qmSheetPropertiesEdit::SubmitCommand(qmPlotweaveCommand* command)
{
    m_document->Modify(true);
    m_document->SetPendingRefresh(true);
    wxCommandProcessor* processor = m_document->GetCommandProcessor();
    if (!processor)
    {
        // Without a processor the command runs once and is gone, as an unstored submission would.
        const bool done = command->Do();
        delete command;
        return done;
    }
    // The processor takes ownership of the command. For a new sheet the second argument is false,
    // so the command runs and is deleted without being stored for undo.
    return processor->Submit(command, !m_newSheet);
}

wxRect qmApplySheetPropertiesGeometry(const wxRect& laidOut, const wxRect& remembered)
{
    // Example: laid out at (100, 80) with size 600x400, and remembered as x 0, y -1, width 500,
    // height 450, the result is (0, 80) with size 600x450. The laid-out size acts as a minimum, so
    // a smaller remembered window cannot cut off controls.
    wxRect rect = laidOut;
    if (remembered.x >= 0)
        rect.x = remembered.x;
    if (remembered.y >= 0)
        rect.y = remembered.y;
    if (remembered.width >= 0 && remembered.width > rect.width)
        rect.width = remembered.width;
    if (remembered.height >= 0 && remembered.height > rect.height)
        rect.height = remembered.height;
    return rect;
}
