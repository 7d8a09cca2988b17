// The project template browser: a modal dialog in which the writer picks an outline project file to use as
// a template, reads a short description of it and ticks the parts of it to take. One page lists the
// templates folder ("General"), one page each of its subfolders, and a last page ("Custom location") the
// templates of a folder the writer browses to.
//
// Contract:
// - Construct with the path chosen so far; after ShowModal() == wxID_OK, GetChosenPath() is the file chosen
//   (empty when the last list selection was cleared) and GetSelection() holds one selected component per
//   ticked item of the parts tree, the "All" component included.
// - At most one browser is open at a time (GetOpenBrowser); its pages reach it through that pointer.
// - The browser owns the document it loads for the description; it is never shown in a view.
// - Browsing to a folder changes "Files/CustomTemplateFolder" at once, whatever the dialog's result.
#pragma once

#include "outline/model/componentselection.h"

#include <wx/dialog.h>
#include <wx/panel.h>

class WXDLLIMPEXP_FWD_CORE wxHtmlWindow;
class WXDLLIMPEXP_FWD_CORE wxImageList;
class WXDLLIMPEXP_FWD_CORE wxListCtrl;
class WXDLLIMPEXP_FWD_CORE wxListEvent;
class WXDLLIMPEXP_FWD_CORE wxNotebook;
class wxCheckTreeCtrl;
class wxCheckTreeEvent;
class qmPlotweaveDocument;

class qmPlotweaveTemplateDialog : public wxDialog
{
public:
    enum
    {
        ID_BOOK = 1200,
        ID_DESCRIPTION = 1201,
        ID_OK = 5100,
        ID_CANCEL = 5101,
        ID_HELP = 5009
    };

    qmPlotweaveTemplateDialog(const wxString& chosenPath, wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxString& title = _("Choose Template"), const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxSize(800, 500), long style = wxDEFAULT_DIALOG_STYLE);
    ~qmPlotweaveTemplateDialog() override;

    // The browser now open, or null.
    static qmPlotweaveTemplateDialog* GetOpenBrowser();

    void CreateControls();
    // One page per group of the templates folder, then "Custom location"; selects the page listing the
    // chosen path, else the first.
    void AddTemplatePages();
    // The fixed parts, and with a preview document its sheets (each with its cards) and tables; all ticked.
    void BuildPartsTree();
    // The description page of the document (HTML).
    static wxString DescribeTemplate(qmPlotweaveDocument* document);
    // The help text the description window shows while no template is selected.
    static wxString GetHelpPage();
    // The project templates folder: "Templates" in the user data folder.
    static wxString GetTemplatesFolder();

    // What the pages do when a list item is chosen or cleared.
    void LoadTemplate(const wxString& path);
    void ClearTemplate();

    bool TransferDataFromWindow() override;

    const wxString& GetChosenPath() const { return m_chosenPath; }
    void SetChosenPath(const wxString& path) { m_chosenPath = path; }
    const qmPlotweaveComponentSelection& GetSelection() const { return m_selection; }
    wxNotebook* GetBook() const { return m_book; }
    wxHtmlWindow* GetDescriptionWindow() const { return m_descriptionWindow; }
    wxCheckTreeCtrl* GetPartsTree() const { return m_partsTree; }
    qmPlotweaveDocument* GetPreviewDocument() const { return m_previewDocument; }

    void OnPartChecked(wxCheckTreeEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    void SetHelpTexts(wxWindow* window, const wxString& text);

    qmPlotweaveDocument* m_previewDocument = nullptr;
    wxNotebook* m_book = nullptr;
    wxHtmlWindow* m_descriptionWindow = nullptr;
    wxString m_chosenPath;
    wxCheckTreeCtrl* m_partsTree = nullptr;
    qmPlotweaveComponentSelection m_selection;

    wxDECLARE_EVENT_TABLE();
};

class qmPlotweaveTemplatePanel : public wxPanel
{
public:
    enum
    {
        ID_LIST = 1205,
        ID_FOLDER = 1206,
        ID_BROWSE = 1207,
        ID_FOLDER_LABEL = 5105
    };

    qmPlotweaveTemplatePanel(bool custom, const wxString& folder, wxWindow* parent, wxWindowID id = wxID_ANY);
    ~qmPlotweaveTemplatePanel() override;

    void CreateControls();
    // Refills the list from the folder: "*.pvk" files, then "*.xml" files, sorted; true when the open
    // browser's chosen path is among them (that item is then selected as if the writer had chosen it).
    bool FillTemplateList();
    // The template file of a list label: folder/label.pvk, else folder/label.xml; empty when neither exists.
    wxString FindTemplateFile(const wxString& label) const;

    const wxString& GetFolder() const { return m_folder; }
    void SetFolder(const wxString& folder) { m_folder = folder; }
    bool IsCustom() const { return m_custom; }
    wxListCtrl* GetList() const { return m_list; }

    void OnBrowseClick(wxCommandEvent& event);
    void OnTemplateSelected(wxListEvent& event);
    void OnTemplateDeselected(wxListEvent& event);

private:
    // The 32 x 30 picture every list item shows, drawn here.
    static wxBitmap MakeTemplateImage();
    void SelectTemplateLabel(const wxString& label);

    wxListCtrl* m_list = nullptr;
    wxString m_folder;
    wxImageList* m_images = nullptr;
    bool m_custom;
    bool m_filling = false;

    wxDECLARE_EVENT_TABLE();
};

// Installs the browser as the new-project wizard's template chooser (false removes it).
void qmInstallPlotweaveTemplateBrowser(bool install);
