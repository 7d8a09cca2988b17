// The editor of one metadata element: its instances ("items") in a list, the attributes of the selected
// instance in a property editor, and a live preview of the XML the package document would receive.
// The dialog works on its own copy of the element: after OK the caller takes GetElement(); after Cancel
// the copy goes with the dialog and the caller's element is untouched.
//
// An embedding application may install, for every instance of the dialog, a registry of element
// templates (default attributes, choice lists and attribute sets offered when adding an item), a help
// service and a help topic; without them the dialog works on the element alone and Help is disabled.
#pragma once

#include "dialogs/scrollingdialog.h"
#include "ebook/model/metadata.h"
#include "values/propertyeditordata.h"

class wxListBox;
class wxSizer;
class wxMenu;
class wxPropertyEditorCtrl;
class wxTextCtrl;
class ebBasicInfo;
class ebElementTemplate;
class ebElementTemplates;
class ebElementEditorDialog;

// What the dialog needs of the application's help.
class ebElementEditorHelpService
{
public:
    virtual ~ebElementEditorHelpService() = default;
    virtual void ShowHelpTopic(int topic, wxWindow* window) = 0;
    virtual bool ShowToolTips() = 0;
};

// The attribute set shown in the dialog's property editor; a change rebuilds the preview, and attributes
// the element's template offers choices for get an edit button with a list of them.
class ebAttributeData : public wxPropertyEditorData
{
public:
    explicit ebAttributeData(ebElementEditorDialog* dialog = nullptr) : m_dialog(dialog) {}

    bool PropertyChanged(wbProperty* property, const wxVariant& oldValue, bool direct) override;
    bool HasEditButton(wbProperty* property) override;
    bool EditProperty(wxWindow* parent, wbProperty* property, const wxVariant& currentValue,
                      wxVariant& newValue) override;

    void SetDialog(ebElementEditorDialog* dialog) { m_dialog = dialog; }
    ebElementEditorDialog* GetDialog() const { return m_dialog; }

private:
    ebElementEditorDialog* m_dialog;
};

class ebElementEditorDialog : public wxScrollingDialog
{
    wxDECLARE_DYNAMIC_CLASS(ebElementEditorDialog);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_ELEMENT_INSTANCES = 22601,
        ID_ADD_INSTANCE = 22602,
        ID_DELETE_INSTANCE = 22603,
        ID_ATTRIBUTES = 22604,
        ID_ADD_ATTRIBUTE = 22605,
        ID_DELETE_ATTRIBUTE = 22606,
        ID_PREVIEW = 22607,
        ID_COPY_ITEM = 22700,
        ID_FIRST_ATTRIBUTE_SET = 22701,
        ID_LAST_ATTRIBUTE_SET = 22760
    };

    ebElementEditorDialog();
    ebElementEditorDialog(const ebBasicInfo* metadata, const ebMetadataElement& element, wxWindow* parent,
                          wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~ebElementEditorDialog() override;

    bool Create(const ebBasicInfo* metadata, const ebMetadataElement& element, wxWindow* parent,
                wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    ebMetadataElement& GetElement() { return m_element; }
    const ebBasicInfo* GetMetadata() const { return m_metadata; }
    bool IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int GetSelection() const { return m_selection; }
    // True while the dialog itself changes the instance list and the editor.
    bool IsBusy() const { return m_busy; }

    // Class-wide settings; none installed by this system.
    static void SetElementTemplates(ebElementTemplates* templates) { ms_elementTemplates = templates; }
    static ebElementTemplates* GetElementTemplates() { return ms_elementTemplates; }
    static void SetHelpService(ebElementEditorHelpService* service) { ms_helpService = service; }
    static ebElementEditorHelpService* GetHelpService() { return ms_helpService; }
    static void SetHelpTopic(int topic) { ms_helpTopic = topic; }
    static int GetHelpTopic() { return ms_helpTopic; }
    // True without a help service, else the service's answer.
    static bool ShowToolTips();

    // The template of the edited element's tag in the installed registry, or none.
    const ebElementTemplate* FindElementTemplate() const;

    void SelectInstance(int index);
    void RefreshInstanceList();
    void LoadInstance();
    void StoreInstance();
    wxString BuildPreview();
    void UpdatePreview();

    bool TransferDataFromWindow() override;
    bool TransferDataToWindow() override;

    void OnInstanceSelected(wxCommandEvent& event);
    void OnAddItem(wxCommandEvent& event);
    void OnCopyItem(wxCommandEvent& event);
    void OnAddItemFromSet(wxCommandEvent& event);
    void OnDeleteItem(wxCommandEvent& event);
    void OnAddAttribute(wxCommandEvent& event);
    void OnDeleteAttribute(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnUpdateAddItem(wxUpdateUIEvent& event);
    void OnUpdateDeleteItem(wxUpdateUIEvent& event);
    void OnUpdateAddAttribute(wxUpdateUIEvent& event);
    void OnUpdateDeleteAttribute(wxUpdateUIEvent& event);
    void OnUpdateHelp(wxUpdateUIEvent& event);

    wxListBox* GetInstanceList() const { return m_instanceList; }
    wxPropertyEditorCtrl* GetPropertyEditor() const { return m_propertyEditor; }
    wxTextCtrl* GetPreviewCtrl() const { return m_preview; }
    ebAttributeData& GetAttributeData() { return m_attributeData; }

protected:
    // Shows the menu of attribute sets at the mouse; the chosen command comes back as a menu event.
    virtual void PopupAttributeSetMenu(wxMenu& menu);

private:
    void Init();
    void AppendInstance(const EpProperties& instance);
    // The help text of a control: context help, and the tool tip when tool tips are shown.
    void SetControlHelp(wxWindow* control, const wxString& help, bool contextHelp = true);
    // A list or editor that grows, with an Add and a Delete button beside it.
    void AddRowWithButtons(wxSizer* column, wxWindow* control, int addId, const wxString& addHelp, int deleteId,
                           const wxString& deleteHelp);

    ebMetadataElement m_element;
    const ebBasicInfo* m_metadata = nullptr;
    ebAttributeData m_attributeData;
    int m_selection = -1;
    bool m_busy = false;
    bool m_readOnly = false;
    wxListBox* m_instanceList = nullptr;
    wxPropertyEditorCtrl* m_propertyEditor = nullptr;
    wxTextCtrl* m_preview = nullptr;

    static ebElementTemplates* ms_elementTemplates;
    static ebElementEditorHelpService* ms_helpService;
    static int ms_helpTopic;
};
