// The wizard that walks a writer through a new outline project: the project's name and author, a
// template or a blank project, the level structure, the first tracks, and whether to go on to the sheet
// properties. On Finish RunAndApply writes the choices into the new document; on Cancel (or Cancel in
// the sheet properties opened from the last page) it answers false and the caller abandons the
// document, so nothing written survives.
//
// The new document must hold its one first sheet, whose only level has no tracks. At most one wizard
// exists at a time (GetCurrentWizard); its pages use it to decide the page order.
#pragma once

#include "dialogs/scrollingwizard.h"
#include "outline/model/componentselection.h"

#include <wx/arrstr.h>

class qmLevelStructurePanel;
class qmPlotweaveDocument;
class qmPlotweaveLevel;
class wxComboBox;

class qmNewPlotweaveProjectWizardNamePage;
class qmNewPlotweaveProjectWizardTemplatePage;
class qmNewPlotweaveProjectWizardStructurePage;
class qmNewPlotweaveProjectWizardPlotweavePage;
class qmNewPlotweaveProjectWizardFinalPage;

// Chooses a project template: starts at the path given, and on OK puts the chosen file and the parts of
// it to import into the arguments and answers true. The outline editor installs the template browser;
// without a chooser the template button does nothing.
using qmPlotweaveTemplateChooser = bool (*)(wxWindow* parent, wxString& path,
                                            qmPlotweaveComponentSelection& selection);
qmPlotweaveTemplateChooser qmSetPlotweaveTemplateChooser(qmPlotweaveTemplateChooser chooser);

class qmNewPlotweaveProjectWizard : public wxScrollingWizard
{
public:
    enum
    {
        ID_NEW_PROJECT_WIZARD = 8470,
        ID_PROJECT_NAME = 8472,
        ID_AUTHOR_NAME = 8473,
        ID_USE_TEMPLATE = 8475,
        ID_CHOOSE_TEMPLATE = 8476,
        ID_TEMPLATE_PATH = 8477,
        ID_BLANK_PROJECT = 8478,
        ID_STRUCTURE_CHOICE = 8480,
        ID_FIRST_TRACK = 8482,
        ID_SECOND_TRACK = 8483,
        ID_THIRD_TRACK = 8484,
        ID_EDIT_FURTHER_DETAILS = 8486,
        ID_STRUCTURE_PANEL = 8487,
        ID_SCREENPLAY = 8488
    };

    qmNewPlotweaveProjectWizard();
    qmNewPlotweaveProjectWizard(wxWindow* parent, wxWindowID id = ID_NEW_PROJECT_WIZARD,
                                const wxPoint& pos = wxDefaultPosition);
    ~qmNewPlotweaveProjectWizard() override;

    bool Create(wxWindow* parent, wxWindowID id = ID_NEW_PROJECT_WIZARD, const wxPoint& pos = wxDefaultPosition);
    void CreateControls();

    // Runs the wizard modally from its first page and applies the choices to the document on Finish.
    bool RunAndApply(qmPlotweaveDocument* document);

    // Appends one new track per non-empty name to the level: row number = the name's index in the array,
    // colours from the palette in order from entry 1, skipping colours already on the level, black and
    // white. Once every usable colour is on the level, used ones are taken again (never black or white).
    static bool AddTracksFromNames(const wxArrayString& names, qmPlotweaveLevel* level);

    // "wizard.png": the resource "Resources/newprojwizard.png"; anything else a null bitmap.
    static wxBitmap GetBitmapResource(const wxString& name);

    static qmNewPlotweaveProjectWizard* GetCurrentWizard() { return sm_currentWizard; }

    qmNewPlotweaveProjectWizardNamePage* GetNamePage() const { return m_namePage; }
    qmNewPlotweaveProjectWizardTemplatePage* GetTemplatePage() const { return m_templatePage; }
    qmNewPlotweaveProjectWizardStructurePage* GetStructurePage() const { return m_structurePage; }
    qmNewPlotweaveProjectWizardPlotweavePage* GetPlotweavePage() const { return m_plotweavePage; }
    qmNewPlotweaveProjectWizardFinalPage* GetFinalPage() const { return m_finalPage; }

    // The help topic of a page of this wizard; 0 for any other page.
    int GetHelpTopicForPage(const wxWizardPage* page) const;

    void OnWizardHelp(wxWizardEvent& event);

private:
    // Applies the choices after Finish, past the first step.
    bool ApplyChoices(qmPlotweaveDocument* document);

    qmNewPlotweaveProjectWizardNamePage* m_namePage = nullptr;
    qmNewPlotweaveProjectWizardTemplatePage* m_templatePage = nullptr;
    qmNewPlotweaveProjectWizardStructurePage* m_structurePage = nullptr;
    qmNewPlotweaveProjectWizardPlotweavePage* m_plotweavePage = nullptr;
    qmNewPlotweaveProjectWizardFinalPage* m_finalPage = nullptr;

    static qmNewPlotweaveProjectWizard* sm_currentWizard;

    wxDECLARE_DYNAMIC_CLASS(qmNewPlotweaveProjectWizard);
    wxDECLARE_NO_COPY_CLASS(qmNewPlotweaveProjectWizard);
    wxDECLARE_EVENT_TABLE();
};

// The pages hold the values their controls edit (bound by generic validators), so values survive moving
// back and forth. Each page checks its values when the writer moves forward from it.

class qmNewPlotweaveProjectWizardNamePage : public wxWizardPageSimple
{
public:
    qmNewPlotweaveProjectWizardNamePage() = default;
    explicit qmNewPlotweaveProjectWizardNamePage(wxWizard* parent) { Create(parent); }
    bool Create(wxWizard* parent);
    void CreateControls();

    wxString m_projectName;
    wxString m_authorName;

    void OnPageChanging(wxWizardEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardNamePage);
    wxDECLARE_EVENT_TABLE();
};

class qmNewPlotweaveProjectWizardTemplatePage : public wxWizardPageSimple
{
public:
    qmNewPlotweaveProjectWizardTemplatePage() = default;
    explicit qmNewPlotweaveProjectWizardTemplatePage(wxWizard* parent) { Create(parent); }
    bool Create(wxWizard* parent);
    void CreateControls();

    wxWizardPage* GetNext() const override;
    // Whether the template chosen takes the place of the first sheet: a template is to be used and its
    // selection imports at least one sheet.
    bool ImportsSheets() const;

    bool m_useTemplate = false;
    wxString m_templatePath;
    bool m_screenplay = false;
    qmPlotweaveComponentSelection m_selection;

    void OnPageChanging(wxWizardEvent& event);
    void OnChooseTemplate(wxCommandEvent& event);
    void OnUpdateTemplateControls(wxUpdateUIEvent& event);
    void OnUpdateScreenplay(wxUpdateUIEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardTemplatePage);
    wxDECLARE_EVENT_TABLE();
};

class qmNewPlotweaveProjectWizardStructurePage : public wxWizardPageSimple
{
public:
    qmNewPlotweaveProjectWizardStructurePage() = default;
    explicit qmNewPlotweaveProjectWizardStructurePage(wxWizard* parent) { Create(parent); }
    bool Create(wxWizard* parent);
    void CreateControls();

    qmLevelStructurePanel* GetStructurePanel() const { return m_structurePanel; }
    wxComboBox* GetStructureChoice() const { return m_structureChoice; }

    int m_selection = 0;

    void OnStructureSelected(wxCommandEvent& event);

private:
    wxComboBox* m_structureChoice = nullptr;
    qmLevelStructurePanel* m_structurePanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardStructurePage);
    wxDECLARE_EVENT_TABLE();
};

class qmNewPlotweaveProjectWizardPlotweavePage : public wxWizardPageSimple
{
public:
    qmNewPlotweaveProjectWizardPlotweavePage() = default;
    explicit qmNewPlotweaveProjectWizardPlotweavePage(wxWizard* parent) { Create(parent); }
    bool Create(wxWizard* parent);
    void CreateControls();

    wxWizardPage* GetPrev() const override;
    // The non-empty names, first, second, third.
    wxArrayString GetTrackNames() const;

    wxString m_firstTrack;
    wxString m_secondTrack;
    wxString m_thirdTrack;

    void OnPageChanging(wxWizardEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardPlotweavePage);
    wxDECLARE_EVENT_TABLE();
};

class qmNewPlotweaveProjectWizardFinalPage : public wxWizardPageSimple
{
public:
    qmNewPlotweaveProjectWizardFinalPage() = default;
    explicit qmNewPlotweaveProjectWizardFinalPage(wxWizard* parent) { Create(parent); }
    bool Create(wxWizard* parent);
    void CreateControls();

    wxWizardPage* GetPrev() const override;

    bool m_editFurtherDetails = false;

private:
    wxDECLARE_DYNAMIC_CLASS(qmNewPlotweaveProjectWizardFinalPage);
};
