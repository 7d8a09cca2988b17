// The export wizard tests' surroundings: settings kept in a map (read through the outline services,
// written through the document services below this library's), two report templates, an outline project
// saved in a private folder, and the library's services and hooks installed over them.
#pragma once

#include "outline/importexport/exportwizard.h"
#include "outline/model/document.h"
#include "outline/model/documentservices.h"
#include "outline/model/services.h"
#include "outline/reports/reportservices.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "toolhost/addressbookaccess.h"

#include <map>
#include <memory>
#include <vector>

class WizardTestSettings : public qmPlotweaveServices
{
public:
    bool ReadSettingBool(const wxString& key, bool defaultValue) const override;
    long ReadSettingLong(const wxString& key, long defaultValue) const override;
    wxString ReadSettingString(const wxString& key, const wxString& defaultValue) const override;

    std::map<wxString, wxString> values;
};

class WizardTestDocumentServices : public qmPlotweaveDocumentServices
{
public:
    explicit WizardTestDocumentServices(WizardTestSettings& settings) : m_settings(settings) {}
    void WriteSettingString(const wxString& key, const wxString& value) override { m_settings.values[key] = value; }
    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent) override
    {
        messages.push_back(message);
        return wxOK;
    }

    std::vector<wxString> messages;

private:
    WizardTestSettings& m_settings;
};

class WizardTestReportServices : public qmReportServices
{
public:
    wxString GetCurrentReportTemplateName() const override { return current; }
    void SetCurrentReportTemplateName(const wxString& name) override { current = name; }
    wxString FindHtmlHelpWorkshopDir() const override { return helpCompilerDir; }

    wxString current = wxS("Plain");
    wxString helpCompilerDir;
};

// The address book in memory.
class WizardTestAddressBook : public qmAddressBookAccess
{
public:
    size_t GetCount() const override { return entries.size(); }
    wxString GetName(size_t index) const override { return entries[index].first; }
    wxString GetAddress(size_t index) const override { return entries[index].second; }
    int FindName(const wxString& name) const override;
    int FindAddress(const wxString& address) const override;
    void SetAddress(size_t index, const wxString& address) override { entries[index].second = address; }
    void AddEntry(const wxString& name, const wxString& address) override;

    std::vector<std::pair<wxString, wxString>> entries;
};

struct WizardFixture
{
    WizardFixture();
    ~WizardFixture();

    // The wizard for the project, shown without a modal loop, on its first page.
    qmPlotweaveExportWizard* Start(bool mailMode);
    // Presses the wizard's button as the writer does.
    void Press(int id);
    wxWizardPage* Current() const;
    void SetKindIndex(int index) { settings.values[wxS("Misc/ExportFilterIndex")] = wxString::Format("%d", index); }

    qmTempDir folder;
    qmScopedEnv dataHome{ wxS("XDG_DATA_HOME"), folder.File(wxS("data")) };
    WizardTestSettings settings;
    WizardTestDocumentServices documentServices{ settings };
    WizardTestReportServices reportServices;
    WizardTestAddressBook addressBook;
    qmPlotweaveServices* previousSettings = nullptr;
    qmPlotweaveDocumentServices* previousDocumentServices = nullptr;
    qmReportServices* previousReportServices = nullptr;
    qmAddressBookAccess* previousAddressBook = nullptr;
    qmPlotweaveDocument document;
    qmPlotweaveCard* card = nullptr;
    wxString projectPath;
    qmPlotweaveExportWizard* wizard = nullptr;
};
