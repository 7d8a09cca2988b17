// What the sheet properties dialog does with its pages' values when the writer presses OK: the checks
// that refuse the OK, and the undoable commands that carry the changes into the outline document. Kept
// apart from the dialog's pages so the rules can be driven and inspected without windows.
//
// The caller fills the values, calls Prepare (which refuses or builds the "Edit Sheet" command, and may
// ask for the level to restructure from), and after an accepted Prepare calls Submit once. In new-sheet
// mode the commands change the document without entering the undo history. A refused Prepare changes
// nothing in the document, except that a level-count change that was accepted clears the undo history
// (as it must: the restructured sheet replaces the levels that older commands point at).
//
// The description has no change record: Submit writes it into the sheet and marks the document
// modified when it changed; it cannot be undone. Until Submit the sheet keeps its own description.
#pragma once

#include "outline/model/structuredefinition.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class qmPlotweaveCommand;
class qmPlotweaveDocument;
class qmPlotweaveLevel;
class qmPlotweaveSheet;
class WXDLLIMPEXP_FWD_CORE wxWindow;

class qmSheetPropertiesEdit
{
public:
    enum Refusal
    {
        ACCEPTED,
        EMPTY_NAME,
        NAME_TAKEN,
        NO_STRUCTURE,
        NO_TRACKS,
        LEVEL_CHANGE_CANCELLED
    };

    // Answers the level number (from 1) from which a definition with another level count is applied, or 0
    // when the writer cancels. Given the change in the level count (new minus old) and the old count.
    using LevelChooser = std::function<int(int levelDifference, int levelCount)>;

    qmSheetPropertiesEdit(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, bool newSheet);

    // The level chooser of the dialog: the "Level Structure Change" dialog (id 8700) over the parent.
    static int AskLevelChange(wxWindow* parent, int levelDifference, int levelCount);
    ~qmSheetPropertiesEdit();
    qmSheetPropertiesEdit(const qmSheetPropertiesEdit&) = delete;
    qmSheetPropertiesEdit& operator=(const qmSheetPropertiesEdit&) = delete;

    // On opening: every level's track i takes the id of the first level's track i, so that replacing the
    // tracks finds each track's cards again. Levels with fewer tracks keep what they have.
    static void AlignTrackIds(qmPlotweaveSheet* sheet);

    // The message of a refusal ("" for ACCEPTED and a cancelled level change, which says nothing) and the
    // book page to show for it (-1: stay where the writer is).
    static wxString GetRefusalMessage(Refusal refusal);
    static int GetRefusalPage(Refusal refusal);

    // The pages' values. The tracks sheet is the tracks page's working copy of the sheet, not owned; its
    // first level holds the edited tracks.
    wxString m_name;
    wxString m_description;
    const qmPlotweaveSheet* m_tracksSheet = nullptr;
    qmStructureDefinition m_definition;
    wxArrayString m_annotations;

    // Checks the values in order and builds the "Edit Sheet" command's structure and rename records.
    Refusal Prepare(const LevelChooser& chooseLevel);
    // Adds the track record, submits "Edit Sheet" and "Edit Annotations" when they hold anything, and
    // writes the description. Only after an accepted Prepare.
    void Submit();

    bool HaveTracksChanged() const;

private:
    bool SubmitCommand(qmPlotweaveCommand* command);
    void SubmitAnnotations();

    qmPlotweaveDocument* m_document;
    qmPlotweaveSheet* m_sheet;
    bool m_newSheet;
    bool m_prepared = false;
    std::unique_ptr<qmPlotweaveCommand> m_command;
    // The sheet restructured for a new level count; owned by the command's record.
    const qmPlotweaveSheet* m_restructured = nullptr;
};

// The dialog's remembered geometry ("Windows/ProjectPropertiesWindowX", "...Y", "...Width", "...Height",
// -1 until saved): a remembered x or y of 0 or more replaces the laid-out one; a remembered width or
// height replaces the laid-out one only when larger.
wxRect qmApplySheetPropertiesGeometry(const wxRect& laidOut, const wxRect& remembered);
