// The dialog in which a writer picks the kind, title and place of a new project document.
//
// It lists one row per description of every template offered for new documents, in registration order,
// and places the new document under the tree's selection (when the check box is ticked, or the
// selection is a project's root node) or beside it. All wording uses the manager's document term.
//
// Contract: show it modally; after it ends with OK, call CreateDocument once to create the document,
// which the manager also shows in the given container. Cancel creates nothing.
#pragma once
#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxListBox;
class wxStaticText;
class wxTextCtrl;
class pmDocument;
class pmDocumentTemplate;
class pmMultiDocumentContainerWindow;

enum
{
    pmID_NEW_DOCUMENT_KINDS = 650,
    pmID_NEW_DOCUMENT_TITLE = 651,
    pmID_NEW_DOCUMENT_INFO = 652,
    pmID_NEW_DOCUMENT_AS_CHILD = 653
};

class pmNewDocumentDialog : public wxDialog
{
public:
    pmNewDocumentDialog() = default;
    explicit pmNewDocumentDialog(wxWindow* parent);

    // The document under which the new one will be created, or null.
    pmDocument* GetParentDocument();
    void UpdateInfoText();
    // Creates the chosen document after OK; null on failure (reported) or without a chosen kind.
    pmDocument* CreateDocument(pmMultiDocumentContainerWindow* container);

    pmDocumentTemplate* GetChosenTemplate() const { return m_chosenTemplate; }

private:
    void CreateControls();
    void FillKinds();
    void FitKindList();
    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);

    // One entry per list row: the template offering it and the row's index among its descriptions.
    struct Kind
    {
        pmDocumentTemplate* docTemplate;
        int descriptionIndex;
    };
    std::vector<Kind> m_kinds;
    pmDocumentTemplate* m_chosenTemplate = nullptr;
    int m_chosenDescription = 0;

    wxListBox* m_kindList = nullptr;
    wxTextCtrl* m_titleText = nullptr;
    wxStaticText* m_infoText = nullptr;
    wxCheckBox* m_asChildCheck = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmNewDocumentDialog);
    wxDECLARE_EVENT_TABLE();
};
