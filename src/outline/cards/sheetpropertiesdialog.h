// The sheet properties dialog: a sheet's name and description, its tracks, its structure definition and
// its default annotations, on four pages; OK carries the changes into the document as undoable commands
// (none in new-sheet mode), Cancel leaves the sheet as it was.
//
// Contract for callers: construct it on the sheet, ShowModal, and treat any answer but wxID_OK as
// cancellation. The checks and commands of OK are qmSheetPropertiesEdit's; this class gathers the pages'
// values for it.
#pragma once

#include "dialogs/scrollingpropertysheet.h"

class qmBasicSheetProperties;
class qmDefaultAnnotationProperties;
class qmPlotweaveDocument;
class qmPlotweaveSheet;
class qmPlotweaveTracksPanel;
class qmSheetStructurePanel;

class qmSheetPropertiesDialog : public wxScrollingPropertySheetDialog
{
public:
    enum
    {
        ID_IDENTIFICATION_PAGE = 8300,
        ID_STRUCTURE_PAGE = 8650,
        ID_ANNOTATIONS_PAGE = 9300,
        ID_SHEET_OK = 5100,
        ID_SHEET_CANCEL = 5101,
        ID_SHEET_HELP = 5009,
        PAGE_IDENTIFICATION = 0,
        PAGE_TRACKS = 1,
        PAGE_STRUCTURE = 2,
        PAGE_ANNOTATIONS = 3
    };

    // The id, title, position, size and style passed are not used: the dialog has its own.
    qmSheetPropertiesDialog(int initialPage, bool newSheet, qmPlotweaveDocument* document, qmPlotweaveSheet* sheet,
                            wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                            const qmPlotweaveSheet* tracksSource = nullptr, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~qmSheetPropertiesDialog() override;

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The help topic of a page index: 1073 to 1076, else 1072.
    static int GetHelpTopicForPage(int page);

    qmBasicSheetProperties* GetIdentificationPage() const { return m_identificationPage; }
    qmPlotweaveTracksPanel* GetTracksPage() const { return m_tracksPage; }
    qmSheetStructurePanel* GetStructurePage() const { return m_structurePage; }
    qmDefaultAnnotationProperties* GetAnnotationsPage() const { return m_annotationsPage; }

    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    void CreatePages(const qmPlotweaveSheet* tracksSource);
    void RestoreGeometry();
    void StoreGeometry();

    qmBasicSheetProperties* m_identificationPage = nullptr;
    qmPlotweaveTracksPanel* m_tracksPage = nullptr;
    qmSheetStructurePanel* m_structurePage = nullptr;
    qmDefaultAnnotationProperties* m_annotationsPage = nullptr;
    qmPlotweaveDocument* m_document;
    qmPlotweaveSheet* m_sheet;
    bool m_newSheet;

    wxDECLARE_EVENT_TABLE();
};

// Shows the dialog for the sheet with the title; true only for OK. The outline document services answer
// "show the sheet properties" through it (see qmInstallSheetPropertiesDialog).
bool qmShowSheetPropertiesDialog(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                 const wxString& title, bool newSheet);
