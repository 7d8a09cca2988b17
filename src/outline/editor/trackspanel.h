// The tracks page of the sheet properties dialog: add, rename, delete, reorder and colour a sheet's tracks
// (rozudivids), describe them, choose whether reports and the card canvas show them, clear them all or take
// over another sheet's tracks.
//
// Contract: the panel never touches the edited sheet. It edits the first level of its working sheet, a
// structure copy of the source sheet (or of the edited sheet) made when the panel is created; the dialog
// reads GetWorkingSheet().GetFirstLevel() after an accepted OK, its tracks in list order being the result.
// TransferDataFromWindow does nothing: every edit reaches the working sheet at once.
#pragma once

#include "outline/model/outlinemodel.h"

#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxCheckBox;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxSpinButton;
class WXDLLIMPEXP_FWD_CORE wxSpinEvent;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wxColourSwatch;
class wxColourSwatchEvent;
class qmPlotweaveDocument;
struct qmPlotweaveTracksPanelTestAccess;

class qmPlotweaveTracksPanel : public wxPanel
{
public:
    enum
    {
        ID_TRACKS_LIST = 20101,
        ID_TRACKS_ADD = 20102,
        ID_TRACKS_EDIT = 20103,
        ID_TRACKS_DELETE = 20104,
        ID_TRACKS_MOVE_UP = 20105,
        ID_TRACKS_MOVE_DOWN = 20106,
        ID_TRACKS_NAME = 20107,
        ID_TRACKS_DESCRIPTION = 20108,
        ID_TRACKS_COLOUR = 20109,
        ID_TRACKS_COLOUR_SPIN = 20110,
        ID_TRACKS_SHOW_IN_REPORT = 20111,
        ID_TRACKS_SHOW_IN_WINDOW = 20112,
        ID_TRACKS_CLEAR_ALL = 20113,
        ID_TRACKS_IMPORT = 20114
    };

    qmPlotweaveTracksPanel();
    qmPlotweaveTracksPanel(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                           const qmPlotweaveSheet* sourceSheet = nullptr);
    ~qmPlotweaveTracksPanel() override;

    bool Create(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                const qmPlotweaveSheet* sourceSheet = nullptr);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override { return true; }

    qmPlotweaveSheet& GetWorkingSheet() { return m_workingSheet; }
    const qmPlotweaveSheet& GetWorkingSheet() const { return m_workingSheet; }
    // The working sheet's first level (null only for a sheet without levels).
    qmPlotweaveLevel* GetWorkingLevel() const { return m_workingSheet.GetFirstLevel(); }

    void RefreshTrackList();
    void EnableTrackFields(bool enable, bool clear);
    // -1 disables and clears the fields.
    void ShowTrack(int index);
    // True when a track of the working level has exactly this colour (red, green, blue and alpha).
    bool IsColourUsed(const wxColour& colour) const;
    // The colour a new track takes: the next palette entry that is neither black nor white and, until the
    // palette has wrapped once in the program's life, not used on the level. Advances the colour index.
    wxColour NextTrackColour();

    void OnTrackSelected(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnClearAll(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnDescriptionChanged(wxCommandEvent& event);
    void OnColourChanged(wxColourSwatchEvent& event);
    void OnColourSpin(wxSpinEvent& event);
    void OnShowInReport(wxCommandEvent& event);
    void OnShowInWindow(wxCommandEvent& event);

    void OnUpdateAdd(wxUpdateUIEvent& event);
    void OnUpdateNeedsSelection(wxUpdateUIEvent& event);
    void OnUpdateMoveUp(wxUpdateUIEvent& event);
    void OnUpdateMoveDown(wxUpdateUIEvent& event);
    void OnUpdateImport(wxUpdateUIEvent& event);
    void OnUpdateSpin(wxUpdateUIEvent& event);

private:
    friend struct qmPlotweaveTracksPanelTestAccess;

    // The selected track of the working level, or null.
    qmPlotweaveTrack* GetSelectedTrack() const;
    int GetSelection() const;
    // The names of the document's sheets other than the edited sheet, in sheet order.
    wxArrayString GetOtherSheetNames() const;
    void MoveSelectedTrack(int offset);

    qmPlotweaveSheet m_workingSheet;
    qmPlotweaveSheet* m_sheet = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    int m_colourIndex = 0;

    wxListBox* m_trackList = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    wxTextCtrl* m_descriptionField = nullptr;
    wxColourSwatch* m_colourSwatch = nullptr;
    wxSpinButton* m_colourSpin = nullptr;
    wxCheckBox* m_showInReport = nullptr;
    wxCheckBox* m_showInWindow = nullptr;

    // Shared by every panel of the program: the palette has wrapped once (never cleared), and track values
    // are being put into the fields (the change handlers ignore those changes).
    static bool s_paletteWrapped;
    static bool s_loadingFields;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveTracksPanel);
    wxDECLARE_EVENT_TABLE();
};
