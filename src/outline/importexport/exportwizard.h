// The export and mail wizard of an outline project. In export mode it writes the project as one of the
// report export kinds (a single HTML page, plain text, OpenDocument, a help book, compiled HTML Help or
// Final Draft XML) limited to the parts the writer ticks; in mail mode it sends the project file or such an
// export to one recipient. The mode is fixed when the wizard is created.
//
// Page order (each page's GetPrev and GetNext):
//   mail start      -> format (send an export) or mail details (send the project file)
//   format          -> selections for Final Draft XML, else template; back: mail start in mail mode
//   template        -> selections
//   selections      -> file name; back: format for Final Draft XML, else template
//   file name       -> missing program when the kind's outside program is missing, else mail details in
//                      mail mode, else finish
//   missing program -> mail details in mail mode, else finish
//   finish          -> (the end)
//   mail details    -> mail finish; back: file name when an export is sent, else mail start
//   mail finish     -> (the end; Finish sends)
// The file name page and the missing-program page export (DoExport) when left forwards; a failed export
// keeps the wizard on the page. Only one wizard exists at a time: the pages find it through
// GetCurrentWizard.
#pragma once

#include "dialogs/scrollingwizard.h"

#include <wx/icon.h>

#include <memory>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxComboBox;
class WXDLLIMPEXP_FWD_CORE wxRadioBox;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_CORE wxBoxSizer;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class WXDLLIMPEXP_FWD_CORE wxStaticText;
class WXDLLIMPEXP_FWD_CORE wxHtmlHelpController;
class qmExportComponentSelectionPanel;
class qmPlotweaveComponentSelection;
class qmPlotweaveDocument;
class qmPlotweaveReportExport;
class qmPlotweaveReportWindow;
class qmPlotweaveExportWizardStartPage;
class qmPlotweaveExportWizardTemplatePage;
class qmPlotweaveExportWizardSelectionsPage;
class qmPlotweaveExportWizardFilenamePage;
class qmPlotweaveExportWizardFormatNotFoundPage;
class qmPlotweaveExportWizardFinishPage;
class qmPlotweaveExportWizardEmailStartPage;
class qmPlotweaveExportWizardEmailDetailsPage;
class qmPlotweaveExportWizardEmailFinishPage;

class qmPlotweaveExportWizard : public wxScrollingWizard
{
public:
    enum
    {
        ID_EXPORT_WIZARD = 24704
    };

    qmPlotweaveExportWizard();
    qmPlotweaveExportWizard(qmPlotweaveDocument* document, bool mailMode, wxWindow* parent,
                            wxWindowID id = ID_EXPORT_WIZARD, const wxPoint& pos = wxDefaultPosition);
    ~qmPlotweaveExportWizard() override;

    void Init();
    bool Create(qmPlotweaveDocument* document, bool mailMode, wxWindow* parent, wxWindowID id = ID_EXPORT_WIZARD,
                const wxPoint& pos = wxDefaultPosition);
    void CreatePages();
    // Modal, from the mail start page in mail mode, else from the format page; true when finished.
    bool Run();

    // Writes the export file name in the current kind, limited to the selections page's selection; true
    // when the export succeeded. "Files/ExportDir" gets the file's folder either way. A failure has been
    // told to the writer once, by the step that failed (nothing after a cancel or a declined retry).
    bool DoExport();

    // ---- Mailing
    bool SendMail();
    // Fills the subject and the seven body templates, translated; once per program run.
    static void LoadMailTemplates();
    // Every variable of the template replaced in one pass, so that inserted text stays as typed. True.
    bool FillMailTemplates(wxString& text, const wxString& projectName, const wxString& sender,
                           const wxString& recipientName, const wxString& message);
    // The path of the copy of the file (name without folder) in the user data folder's "MailedProjects",
    // made when missing; empty when the folder cannot be made.
    wxString CopyToMailedProjects(const wxString& fileName);
    wxString MakeMailSummaryHtml();
    static const wxString& GetMailSubjectTemplate();
    // The body template for what is sent: the project file itself (kind 0), else the export kind's id;
    // empty for a kind without one.
    static wxString GetMailBodyTemplate(int kindId);

    void OnHelp(wxCommandEvent& event);
    // The help topic of the page (1088 for none of the wizard's pages).
    int GetHelpTopicForPage(const wxWizardPage* page) const;

    static qmPlotweaveExportWizard* GetCurrentWizard();
    static bool ShowToolTips();
    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);

    // ---- What the pages share
    // The application's export kinds (a list of this library's own in a program without it).
    static const qmPlotweaveReportExport& GetReportExport();
    // The id of the kind at "Misc/ExportFilterIndex"; 0 when the index is out of range.
    static int GetCurrentKindId();
    static int GetCurrentKindIndex();
    // The settings the wizard reads and writes, written where the running program keeps them.
    static long ReadSettingLong(const wxString& key, long defaultValue);
    static bool ReadSettingBool(const wxString& key, bool defaultValue);
    static wxString ReadSettingString(const wxString& key, const wxString& defaultValue);
    static void WriteSetting(const wxString& key, const wxString& value);
    // Gives the control its help text as context help, and as tool tip when tool tips are on.
    static void SetControlHelp(wxWindow* control, const wxString& help);
    // Page building the wizard's pages and the print dialog share: the vertical box holding one inner box,
    // where the controls stand (answered); the bold heading in the default GUI font; the button face and
    // text colours put into a page's "$BACKGROUND-COLOUR$" and "$TEXT-COLOUR$" (also "...COLOR$").
    static wxBoxSizer* MakePageSizer(wxWindow* page);
    static wxStaticText* AddPageTitle(wxWindow* page, wxSizer* sizer, const wxString& title);
    static wxString ColourHtml(const wxString& html);
    // Whether the outside program the current kind needs is there: the help compiler for compiled help, a
    // program that opens OpenDocument files for viewing an .odt; always for the other kinds (a help book is
    // read by the program's own help viewer).
    static bool IsOutsideProgramFound(int kindId);

    qmPlotweaveDocument* GetDocument() const { return m_document; }
    bool IsMailMode() const { return m_mailMode; }
    wxString& GetExportFileName() { return m_exportFileName; }
    int& GetSendExportedChoice() { return m_sendExported; }
    wxString& GetRecipientName() { return m_recipientName; }
    wxString& GetRecipientAddress() { return m_recipientAddress; }
    wxString& GetMessage() { return m_message; }

    qmPlotweaveExportWizardStartPage* GetFormatPage() const { return m_formatPage; }
    qmPlotweaveExportWizardTemplatePage* GetTemplatePage() const { return m_templatePage; }
    qmPlotweaveExportWizardSelectionsPage* GetSelectionsPage() const { return m_selectionsPage; }
    qmPlotweaveExportWizardFilenamePage* GetFilenamePage() const { return m_filenamePage; }
    qmPlotweaveExportWizardFormatNotFoundPage* GetFormatNotFoundPage() const { return m_formatNotFoundPage; }
    qmPlotweaveExportWizardFinishPage* GetFinishPage() const { return m_finishPage; }
    qmPlotweaveExportWizardEmailStartPage* GetEmailStartPage() const { return m_emailStartPage; }
    qmPlotweaveExportWizardEmailDetailsPage* GetEmailDetailsPage() const { return m_emailDetailsPage; }
    qmPlotweaveExportWizardEmailFinishPage* GetEmailFinishPage() const { return m_emailFinishPage; }

private:
    qmPlotweaveExportWizardStartPage* m_formatPage;
    qmPlotweaveExportWizardTemplatePage* m_templatePage;
    qmPlotweaveExportWizardSelectionsPage* m_selectionsPage;
    qmPlotweaveExportWizardFilenamePage* m_filenamePage;
    qmPlotweaveExportWizardFormatNotFoundPage* m_formatNotFoundPage;
    qmPlotweaveExportWizardFinishPage* m_finishPage;
    qmPlotweaveExportWizardEmailStartPage* m_emailStartPage;
    qmPlotweaveExportWizardEmailDetailsPage* m_emailDetailsPage;
    qmPlotweaveExportWizardEmailFinishPage* m_emailFinishPage;
    qmPlotweaveDocument* m_document;
    wxString m_exportFileName;
    bool m_mailMode;
    int m_sendExported;
    wxString m_recipientName;
    wxString m_recipientAddress;
    wxString m_message;

    static qmPlotweaveExportWizard* sm_currentWizard;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizard);
    wxDECLARE_EVENT_TABLE();
};

// ---- Pages. Each: a default constructor (not yet created), one on the wizard, Create, CreateControls.

class qmPlotweaveExportWizardEmailStartPage : public wxWizardPage
{
public:
    enum
    {
        ID_KIND_OF_FILE = 24723
    };
    qmPlotweaveExportWizardEmailStartPage() { Init(); }
    explicit qmPlotweaveExportWizardEmailStartPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    static bool ShowToolTips();

private:
    wxRadioBox* m_kindOfFile;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardEmailStartPage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardStartPage : public wxWizardPage
{
public:
    enum
    {
        ID_FORMAT = 24714,
        ID_FORMAT_DESCRIPTION = 24715
    };
    qmPlotweaveExportWizardStartPage() { Init(); }
    explicit qmPlotweaveExportWizardStartPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    // The radio box shows "Misc/ExportFilterIndex" and stores its choice there.
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    void ShowFormatDescription(int index);
    void OnFormatSelected(wxCommandEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    // The export file name the wizard starts from for the current kind (see the mending notes in the
    // source: a project never saved gets "Untitled").
    static wxString MakeDefaultExportFileName(const qmPlotweaveDocument* document);
    static bool ShowToolTips();
    wxRadioBox* GetFormatRadioBox() const { return m_format; }

private:
    wxRadioBox* m_format;
    wxTextCtrl* m_description;
    int m_formatIndex;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardStartPage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardTemplatePage : public wxWizardPage
{
public:
    enum
    {
        ID_TEMPLATE = 24716,
        ID_TEMPLATE_DESCRIPTION = 24717,
        ID_EDIT_TEMPLATE = 24728
    };
    qmPlotweaveExportWizardTemplatePage() { Init(); }
    explicit qmPlotweaveExportWizardTemplatePage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    void FillTemplateChoice();
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    void OnTemplateSelected(wxCommandEvent& event);
    void OnEditTemplate(wxCommandEvent& event);
    void OnEditTemplateUpdate(wxUpdateUIEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    static bool ShowToolTips();
    wxChoice* GetTemplateChoice() const { return m_templateChoice; }

private:
    wxChoice* m_templateChoice;
    wxTextCtrl* m_description;
    int m_templateIndex;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardTemplatePage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardSelectionsPage : public wxWizardPage
{
public:
    enum
    {
        ID_SELECTIONS = 24718
    };
    qmPlotweaveExportWizardSelectionsPage() { Init(); }
    explicit qmPlotweaveExportWizardSelectionsPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    bool TransferDataFromWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    qmPlotweaveComponentSelection& GetSelection();
    qmExportComponentSelectionPanel* GetSelectionPanel() const { return m_selectionPanel; }
    static bool ShowToolTips();

private:
    qmExportComponentSelectionPanel* m_selectionPanel;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardSelectionsPage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardFilenamePage : public wxWizardPage
{
public:
    enum
    {
        ID_FILE_NAME = 24708,
        ID_BROWSE = 24720
    };
    qmPlotweaveExportWizardFilenamePage() { Init(); }
    explicit qmPlotweaveExportWizardFilenamePage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    void OnBrowse(wxCommandEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    static bool IsHtmlHelpWorkshopFound();
    static bool ShowToolTips();
    wxTextCtrl* GetFileText() const { return m_fileText; }

private:
    wxTextCtrl* m_fileText;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardFilenamePage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardFormatNotFoundPage : public wxWizardPage
{
public:
    enum
    {
        ID_MISSING_PROGRAM = 24719
    };
    qmPlotweaveExportWizardFormatNotFoundPage() { Init(); }
    explicit qmPlotweaveExportWizardFormatNotFoundPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    // Fills the page's text for the current kind.
    void ShowMissingProgramInfo();
    // The page's HTML for the kind (empty message and link for kinds without an outside program).
    static wxString MakeMissingProgramHtml(int kindId);
    void OnPageChanging(wxWizardEvent& event);
    static bool ShowToolTips();
    qmPlotweaveReportWindow* GetMessageWindow() const { return m_messageWindow; }

private:
    qmPlotweaveReportWindow* m_messageWindow;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardFormatNotFoundPage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardFinishPage : public wxWizardPage
{
public:
    enum
    {
        ID_VIEW_FILE = 24721,
        ID_EXPLORE_FOLDER = 24722
    };
    qmPlotweaveExportWizardFinishPage() { Init(); }
    explicit qmPlotweaveExportWizardFinishPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    void OnViewFile(wxCommandEvent& event);
    void OnExploreFolder(wxCommandEvent& event);
    static bool ShowToolTips();

private:
    wxBoxSizer* m_buttonRow;
    wxButton* m_exploreFolderButton;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardFinishPage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardEmailDetailsPage : public wxWizardPage
{
public:
    enum
    {
        ID_RECIPIENT_NAME = 24724,
        ID_RECIPIENT_ADDRESS = 24725,
        ID_MESSAGE = 24726
    };
    qmPlotweaveExportWizardEmailDetailsPage() { Init(); }
    explicit qmPlotweaveExportWizardEmailDetailsPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    bool TransferDataToWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    void FillRecipientNames();
    void OnRecipientSelected(wxCommandEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    static bool ShowToolTips();
    wxComboBox* GetNameCombo() const { return m_nameCombo; }
    wxTextCtrl* GetAddressText() const { return m_addressText; }
    wxTextCtrl* GetMessageText() const { return m_messageText; }

private:
    wxComboBox* m_nameCombo;
    wxTextCtrl* m_addressText;
    wxTextCtrl* m_messageText;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardEmailDetailsPage);
    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveExportWizardEmailFinishPage : public wxWizardPage
{
public:
    enum
    {
        ID_SUMMARY = 24727
    };
    qmPlotweaveExportWizardEmailFinishPage() { Init(); }
    explicit qmPlotweaveExportWizardEmailFinishPage(wxWizard* parent);
    bool Create(wxWizard* parent);
    void Init();
    void CreateControls();
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxWizardPage* GetPrev() const override;
    wxWizardPage* GetNext() const override;
    void OnPageChanging(wxWizardEvent& event);
    static bool ShowToolTips();
    qmPlotweaveReportWindow* GetSummaryWindow() const { return m_summaryWindow; }

private:
    qmPlotweaveReportWindow* m_summaryWindow;
    // Set once Finish handed the mail over, until the page is shown again.
    bool m_mailSent = false;
    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveExportWizardEmailFinishPage);
    wxDECLARE_EVENT_TABLE();
};
