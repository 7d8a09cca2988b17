// The report template editor: one template's description, which report elements are on and their options,
// and the paragraph, character and list styles of its style sheet; "Save Preview" writes the template's
// HTML preview from the open project into the templates folder.
//
// Contract for callers: open it on a listed template, show it with ShowModal, and save the template
// (qmPlotweaveReport::SaveTemplate) when it answers wxID_OK. The editor writes no template file itself.
// It edits the template in place while it runs (toggles, style changes and the options of an element once
// another is chosen reach the template at once, so a preview shows them), but it keeps a copy of the
// template's styles, elements and description taken when it opens, and puts that copy back when it ends
// with anything but OK: a cancelled editor leaves the template as it was.
#pragma once

#include "controls/checktreectrl.h"
#include "dialogs/scrollingpropertysheet.h"
#include "values/propertyeditordata.h"

#include <memory>

class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxSizer;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleListCtrl;
class WXDLLIMPEXP_FWD_RICHTEXT wxRichTextStyleDefinition;
class wxPropertyEditorCtrl;
class wxPropertyEditorCtrlEvent;
class qmElementStyle;
class qmPlotweaveDocument;
class qmPlotweaveReport;

// The property editor's data while an element's options are edited: its property set is the working copy.
class qmElementStyleData : public wxPropertyEditorData
{
public:
    bool PropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct) override;

    wbProperties& GetProperties() { return m_properties; }

private:
    wxDECLARE_DYNAMIC_CLASS(qmElementStyleData);
};

// A tree item of the element tree: the element it stands for (not owned), null for a group.
class qmElementStyleCheckTreeItemData : public wxCheckTreeItemData
{
public:
    explicit qmElementStyleCheckTreeItemData(qmElementStyle* element = nullptr) : m_elementStyle(element) {}
    qmElementStyle* GetElementStyle() const { return m_elementStyle; }

private:
    qmElementStyle* m_elementStyle;
};

class qmPlotweaveReportTemplateEditorDialog : public wxScrollingPropertySheetDialog
{
public:
    enum
    {
        ID_TEMPLATE_IDENTIFICATION_PAGE = 1703,
        ID_TEMPLATE_NAME = 1704,
        ID_TEMPLATE_DESCRIPTION = 1705,
        ID_TEMPLATE_SAVE_PREVIEW = 1706,
        ID_TEMPLATE_ELEMENTS_PAGE = 1707,
        ID_TEMPLATE_MORE = 1708,
        ID_TEMPLATE_ELEMENT_DESCRIPTION = 1709,
        ID_TEMPLATE_FORMATTING_PAGE = 1711,
        ID_TEMPLATE_STYLE_LIST = 1712,
        ID_TEMPLATE_STYLE_PREVIEW = 1713,
        ID_TEMPLATE_NEW_STYLE = 1714,
        ID_TEMPLATE_RENAME_STYLE = 1715,
        ID_TEMPLATE_EDIT_STYLE = 1716,
        ID_TEMPLATE_DELETE_STYLE = 1717,
        ID_TEMPLATE_ELEMENT_TREE = 1718,
        ID_TEMPLATE_PROPERTY_EDITOR = 1719,
        ID_TEMPLATE_OPTION_HELP = 1720,
        ID_TEMPLATE_NEW_PARAGRAPH_STYLE = 1780,
        ID_TEMPLATE_NEW_CHARACTER_STYLE = 1781,
        ID_TEMPLATE_NEW_LIST_STYLE = 1782,
        ID_TEMPLATE_APPLY_TO_ALL = 1783,
        ID_TEMPLATE_RESET_FORMATTING = 1784,
        HELP_TOPIC = 1070,
        MAX_GROUPS = 50
    };
    // Images of the element tree, after the check tree's own.
    static const wxChar* const GROUP_IMAGE;
    static const wxChar* const FIXED_IMAGE;

    qmPlotweaveReportTemplateEditorDialog();
    qmPlotweaveReportTemplateEditorDialog(qmPlotweaveReport* report, qmPlotweaveDocument* document, wxWindow* parent,
                                          wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                                          const wxSize& size = wxDefaultSize,
                                          long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX |
                                                       wxTAB_TRAVERSAL);
    ~qmPlotweaveReportTemplateEditorDialog() override;

    void Init();
    bool Create(qmPlotweaveReport* report, qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id,
                const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    void BuildElementTree();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Puts the copy taken at opening back unless the answer is wxID_OK.
    int ShowModal() override;

    // The style at the list's row (the selected row for -1), or null.
    wxRichTextStyleDefinition* GetSelectedStyle(int row = -1) const;
    void ShowStylePreview(int row = -1);
    void ClearStylePreview();
    // Whether a paragraph, character or list style of the template's sheet (or sheets chained to it) has
    // the name.
    bool IsStyleNameTaken(const wxString& name) const;
    // A new list style's ten levels: left indents 60 to 600, sub-indent 60, bullets "*" and "-".
    static void InitialiseNewListStyle(class wxRichTextListStyleDefinition& style);
    // The HTML text "Save Preview" writes: the whole project in preview mode.
    static wxString GeneratePreview(qmPlotweaveReport* report, qmPlotweaveDocument* document);

    qmPlotweaveReport* GetTemplate() const { return m_template; }
    qmElementStyle* GetCurrentElement() const { return m_currentElement; }
    qmElementStyleData& GetElementData() { return m_elementData; }
    wxCheckTreeCtrl* GetElementTree() const { return m_elementTree; }
    wxPropertyEditorCtrl* GetPropertyEditor() const { return m_propertyEditor; }
    wxRichTextStyleListCtrl* GetStyleList() const { return m_styleList; }
    wxRichTextCtrl* GetStylePreview() const { return m_stylePreview; }

    void OnSavePreviewClick(wxCommandEvent& event);
    void OnElementSelected(wxTreeEvent& event);
    void OnElementChecked(wxCheckTreeEvent& event);
    void OnPropertySelected(wxPropertyEditorCtrlEvent& event);
    void OnNewStyleClick(wxCommandEvent& event);
    void OnNewStyle(wxCommandEvent& event);
    void OnRenameStyleClick(wxCommandEvent& event);
    void OnEditStyleClick(wxCommandEvent& event);
    void OnDeleteStyleClick(wxCommandEvent& event);
    void OnUpdateRenameStyle(wxUpdateUIEvent& event);
    void OnUpdateEditStyle(wxUpdateUIEvent& event);
    void OnUpdateDeleteStyle(wxUpdateUIEvent& event);
    void OnMoreClick(wxCommandEvent& event);
    void OnApplyToAllParagraphStyles(wxCommandEvent& event);
    void OnResetFormatting(wxCommandEvent& event);
    void OnUpdateResetFormatting(wxUpdateUIEvent& event);
    void OnStyleSelected(wxCommandEvent& event);
    void OnHelpClick(wxCommandEvent& event);

private:
    wxWindow* CreateIdentificationPage(wxWindow* book);
    wxWindow* CreateElementsPage(wxWindow* book);
    wxWindow* CreateFormattingPage(wxWindow* book);
    // Empties the current element's options and refills them with copies of the working copy.
    void WriteBackWorkingCopy();
    // Runs the formatting dialog with the pages for the definition's kind over a copy of it; true on OK with
    // the edited copy put into the definition.
    bool EditStyleDefinition(wxRichTextStyleDefinition* definition);
    void RefreshStyleList();
    void PopupBelowButton(wxMenu* menu, wxButton* button);

    wxTextCtrl* m_nameField = nullptr;
    wxTextCtrl* m_descriptionField = nullptr;
    wxCheckTreeCtrl* m_elementTree = nullptr;
    wxPropertyEditorCtrl* m_propertyEditor = nullptr;
    wxTextCtrl* m_optionHelpField = nullptr;
    wxTextCtrl* m_elementDescriptionField = nullptr;
    wxSizer* m_styleRowSizer = nullptr;
    wxRichTextStyleListCtrl* m_styleList = nullptr;
    wxRichTextCtrl* m_stylePreview = nullptr;
    wxButton* m_newStyleButton = nullptr;
    wxButton* m_renameStyleButton = nullptr;
    wxButton* m_editStyleButton = nullptr;
    wxButton* m_deleteStyleButton = nullptr;
    wxButton* m_moreButton = nullptr;
    qmPlotweaveReport* m_template = nullptr;
    qmPlotweaveDocument* m_document = nullptr;
    wxMenu* m_newStyleMenu = nullptr;
    wxMenu* m_moreMenu = nullptr;
    qmElementStyle* m_currentElement = nullptr;
    qmElementStyleData m_elementData;
    // The template as it was when the editor opened (styles, elements, description).
    std::unique_ptr<qmPlotweaveReport> m_original;

    wxDECLARE_DYNAMIC_CLASS(qmPlotweaveReportTemplateEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
