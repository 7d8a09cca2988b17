// Turns the current scrapbook project, the journal or the notebook into one HTML page, one plain-text file
// or one OpenDocument text file: the writer picks the format, the scraps or entries, then the file; the
// export runs when the file-name page is left forward, and the last page opens the file or its folder.
//
// Only one export wizard exists at a time: its pages reach it through GetCurrentWizard.
#pragma once

#include "dialogs/scrollingwizard.h"

#include <wx/wizard.h>

class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxRadioButton;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class qmBookSelectionPanel;
class qmBookView;
class qmScrapSelectionPanel;
class qmProjectExportWizardStartPage;
class qmProjectExportWizardScrapSelections;
class qmProjectExportWizardRange;
class qmProjectExportWizardFilename;
class qmProjectExportFinishPage;

class qmProjectExportWizard : public wxScrollingWizard
{
public:
    enum
    {
        ID_PROJECT_EXPORT_WIZARD = 23600,
        ID_EXPORT_FILENAME = 23602,
        ID_EXPORT_SCRAP_PANEL = 23603,
        ID_EXPORT_BROWSE = 23604,
        ID_EXPORT_VIEW_FILE = 23606,
        ID_EXPORT_HTML = 23608,
        ID_EXPORT_TEXT = 23609,
        ID_EXPORT_ODT = 23610,
        ID_EXPORT_EXPLORE_FOLDER = 23613,
        ID_EXPORT_RANGE_PANEL = 23615,
        ID_EXPORT_DESCRIPTION = 23618,
        // Scrapbooks only: the scraps as pages of a help book or of a compiled help file.
        ID_EXPORT_HELP_BOOK = 23621,
        ID_EXPORT_COMPILED_HELP = 23622
    };
    // What is exported.
    enum
    {
        KIND_SCRAPBOOK = 1,
        KIND_JOURNAL = 2,
        KIND_NOTEBOOK = 3
    };

    qmProjectExportWizard() { Init(); }
    ~qmProjectExportWizard() override;
    void Init();

    // Set the file name (the source's path) first. True.
    bool Create(int kind, wxWindow* parent, const wxString& title, wxWindowID id = ID_PROJECT_EXPORT_WIZARD,
                const wxPoint& pos = wxDefaultPosition);
    void CreatePages();
    // Runs from the first child that is a page; false when none is or the writer cancelled.
    bool RunFromFirstPage();

    int GetKind() const { return m_kind; }
    wxString& GetFilename() { return m_filename; }
    void SetFilename(const wxString& filename) { m_filename = filename; }
    // The book view whose entries are exported (kinds 2 and 3); without one the main window's journal or
    // notebook view is taken when the export runs. Also hands its book to the range page's panel.
    void SetBookView(qmBookView* view);
    qmBookView* GetBookView() const;

    qmProjectExportWizardStartPage* GetStartPage() const { return m_startPage; }
    qmProjectExportWizardScrapSelections* GetScrapSelectionsPage() const { return m_scrapSelectionsPage; }
    qmProjectExportWizardRange* GetRangePage() const { return m_rangePage; }
    qmProjectExportWizardFilename* GetFilenamePage() const { return m_filenamePage; }
    qmProjectExportFinishPage* GetFinishPage() const { return m_finishPage; }

    // The help topic of the page shown now.
    int GetHelpTopic() const;
    void OnHelp(wxCommandEvent& event);

    static qmProjectExportWizard* GetCurrentWizard() { return sm_currentWizard; }
    static bool ShowToolTips();

    // What the export commands of the scrapbook and the book tools run (installed at start-up).
    static void RunForScrapbook(wxWindow* parent, const wxString& projectPath, const wxString& title);
    static void RunForBook(qmBookView& view, wxWindow* parent, const wxString& bookPath, const wxString& title);

private:
    qmProjectExportWizardStartPage* m_startPage;
    qmProjectExportWizardScrapSelections* m_scrapSelectionsPage;
    qmProjectExportWizardRange* m_rangePage;
    qmProjectExportWizardFilename* m_filenamePage;
    qmProjectExportFinishPage* m_finishPage;
    wxString m_filename;
    int m_kind;
    qmBookView* m_bookView;

    static qmProjectExportWizard* sm_currentWizard;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qmProjectExportWizard);
    wxDECLARE_EVENT_TABLE();
};

class qmProjectExportWizardStartPage : public wxWizardPage
{
public:
    qmProjectExportWizardStartPage() { Init(); }
    explicit qmProjectExportWizardStartPage(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();

    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    void UpdateDescription();
    void OnFormatSelected(wxCommandEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    static bool ShowToolTips() { return qmProjectExportWizard::ShowToolTips(); }

    // The chosen format's extension with its dot, by the first true flag.
    wxString GetExtension() const;

    wxRadioButton* m_htmlCtrl;
    wxRadioButton* m_textCtrl;
    wxRadioButton* m_odtCtrl;
    // Null unless a scrapbook is exported.
    wxRadioButton* m_helpBookCtrl;
    wxRadioButton* m_compiledHelpCtrl;
    wxTextCtrl* m_descriptionCtrl;
    bool m_html;
    bool m_odt;
    bool m_text;
    bool m_helpBook;
    bool m_compiledHelp;

private:
    wxDECLARE_DYNAMIC_CLASS(qmProjectExportWizardStartPage);
    wxDECLARE_EVENT_TABLE();
};

class qmProjectExportWizardScrapSelections : public wxWizardPage
{
public:
    qmProjectExportWizardScrapSelections() { Init(); }
    explicit qmProjectExportWizardScrapSelections(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    static bool ShowToolTips() { return qmProjectExportWizard::ShowToolTips(); }

    qmScrapSelectionPanel* GetPanel() const { return m_panel; }

private:
    wxBoxSizer* m_innerSizer;
    qmScrapSelectionPanel* m_panel;

    wxDECLARE_DYNAMIC_CLASS(qmProjectExportWizardScrapSelections);
};

class qmProjectExportWizardRange : public wxWizardPage
{
public:
    qmProjectExportWizardRange() { Init(); }
    explicit qmProjectExportWizardRange(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    static bool ShowToolTips() { return qmProjectExportWizard::ShowToolTips(); }

    qmBookSelectionPanel* GetPanel() const { return m_panel; }

private:
    qmBookSelectionPanel* m_panel;

    wxDECLARE_DYNAMIC_CLASS(qmProjectExportWizardRange);
};

class qmProjectExportWizardFilename : public wxWizardPage
{
public:
    qmProjectExportWizardFilename() { Init(); }
    explicit qmProjectExportWizardFilename(wxWizard* parent);
    void Init();
    bool Create(wxWizard* parent);
    void CreateControls();

    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    void OnBrowse(wxCommandEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    static bool ShowToolTips() { return qmProjectExportWizard::ShowToolTips(); }

    // Runs the export of the wizard's kind and format to its file name; false when it failed, was
    // refused, or no export could run. Each export tells the writer itself why it failed (once; nothing
    // after a cancel), so the page adds no message of its own.
    bool Export();

    wxTextCtrl* GetFilenameCtrl() const { return m_filenameCtrl; }

private:
    wxTextCtrl* m_filenameCtrl;

    wxDECLARE_DYNAMIC_CLASS(qmProjectExportWizardFilename);
    wxDECLARE_EVENT_TABLE();
};

class qmProjectExportFinishPage : public wxWizardPage
{
public:
    qmProjectExportFinishPage() = default;
    explicit qmProjectExportFinishPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void CreateControls();

    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;

    void OnViewFile(wxCommandEvent& event);
    void OnExploreFolder(wxCommandEvent& event);
    static bool ShowToolTips() { return qmProjectExportWizard::ShowToolTips(); }

private:
    wxDECLARE_DYNAMIC_CLASS(qmProjectExportFinishPage);
    wxDECLARE_EVENT_TABLE();
};

// Installs the wizard as the export of the scrapbook and of the book tools (install false: none, their
// export commands greyed again).
void qmInstallProjectExportWizard(bool install);
