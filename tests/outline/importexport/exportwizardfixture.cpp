/*
 * Backs the export wizard tests with settings and an address book held in memory, and builds the
 * one-card project they export. The constructor puts the fixture's services in place of the
 * installed ones and keeps the old pointers, which the destructor puts back. Start creates the
 * wizard that Press and Current then work on, so it has to come before them.
 */
#include "exportwizardfixture.h"

#include "outline/importexport/importservices.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/structuredefinition.h"
#include "outline/reports/report.h"
#include "richtext/xmltext.h"
#include "support/dialoganswerer.h"

#include <wx/filename.h>

// Just the text "1" counts as true: a stored "true" or "yes" reads as false, whatever the default.
bool WizardTestSettings::ReadSettingBool(const wxString& key, bool defaultValue) const
{
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second == wxS("1");
}

long WizardTestSettings::ReadSettingLong(const wxString& key, long defaultValue) const
{
    const auto found = values.find(key);
    long value = defaultValue;
    // ToLong can store the leading number even when it fails, as with "12abc", so the default is
    // put back rather than leaving 12.
    if (found != values.end() && !found->second.ToLong(&value))
        value = defaultValue;
    return value;
}

wxString WizardTestSettings::ReadSettingString(const wxString& key, const wxString& defaultValue) const
{
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

// Ignores case and returns the first match, while AddEntry compares exactly: "Ann" and "ann" can
// both be stored, and either spelling finds the earlier one.
int WizardTestAddressBook::FindName(const wxString& name) const
{
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].first.IsSameAs(name, false))
            return static_cast<int>(i);
    return -1;
}

int WizardTestAddressBook::FindAddress(const wxString& address) const
{
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].second == address)
            return static_cast<int>(i);
    return -1;
}

void WizardTestAddressBook::AddEntry(const wxString& name, const wxString& address)
{
    // As the program's book: only an entry of exactly that name keeps another from being added.
    if (name.empty())
        return;
    for (const auto& entry : entries)
        if (entry.first == name)
            return;
    entries.emplace_back(name, address);
}

WizardFixture::WizardFixture()
{
    // With "0" stored, ReadSettingBool gives false even where the caller's default is true.
    settings.values[wxS("Misc/ShowToolTips")] = wxS("0");
    previousSettings = qmSetPlotweaveServices(&settings);
    previousDocumentServices = qmSetPlotweaveDocumentServices(&documentServices);
    previousReportServices = qmSetReportServices(&reportServices);
    previousAddressBook = qmSetAddressBookAccess(&addressBook);
    qmInstallOutlineImportExport(true);
    // "Plain" is also the template name that reportServices starts with, so the current name
    // matches a template that exists.
    for (const wxChar* name : { wxS("Plain"), wxS("Second") })
    {
        auto* report = new qmPlotweaveReport(name, wxString(name) + wxS(" description"));
        report->CreateDefaultParagraphStyles();
        report->CreateDefaultElementStyles();
        qmPlotweaveReport::AddTemplate(report);
    }

    document.GetSheets().DeleteAll();
    document.CreateDefaultSchemas();
    document.SetProjectName(wxS("Storm"));
    auto* sheet = new qmPlotweaveSheet(wxS("Main"));
    sheet->GetStructureDefinition().AddLevel(new qmLevelDefinition(0, wxS("Scene"), 1));
    qmPlotweaveLevel* level = sheet->GetFirstLevel();
    auto* track = new qmPlotweaveTrack;
    track->SetName(wxS("Plot"));
    track->SetShowInReport(true);
    level->AddTrack(track);
    level->RenumberTracks();
    level->GetColumns().SetCount(1);
    card = new qmPlotweaveCard;
    card->SetColumn(0);
    card->SetRow(0);
    card->SetSummary(wxS("A storm breaks"));
    card->SetContent(AppendParagraphsToXML(wxString(), wxArrayString(1, wxS("INT. HUT - NIGHT")),
                                           wxS("PW Scene Heading"), nullptr));
    track->AddCard(card);
    document.GetSheets().AddSheet(sheet);
    sheet->FillColumnCardLists();
    // The folder is created below, but the project file itself is not written here.
    projectPath = folder.File(wxS("projects/Storm.pvk"));
    wxFileName::Mkdir(folder.File(wxS("projects")), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    document.SetFilename(projectPath);
}

// The old services go back while the fixture's members still exist, since a destructor's body runs
// before its members are destroyed; otherwise the library would keep pointers to dead objects.
WizardFixture::~WizardFixture()
{
    // A wizard that finished without a modal loop destroys itself.
    if (wizard && !wxPendingDelete.Member(wizard))
        delete wizard;
    qmPlotweaveReport::DeleteTemplates();
    qmInstallOutlineImportExport(false);
    qmSetAddressBookAccess(previousAddressBook);
    qmSetReportServices(previousReportServices);
    qmSetPlotweaveDocumentServices(previousDocumentServices);
    qmSetPlotweaveServices(previousSettings);
}

// The destructor deletes just the wizard stored last, so call this once per fixture.
qmPlotweaveExportWizard* WizardFixture::Start(bool mailMode)
{
    wizard = new qmPlotweaveExportWizard(&document, mailMode, nullptr);
    // The cast gives both branches of the conditional a common page type.
    wizard->SwitchToPage(mailMode ? static_cast<wxWizardPage*>(wizard->GetEmailStartPage()) : wizard->GetFormatPage(),
                         true);
    return wizard;
}

void WizardFixture::Press(int id)
{
    qmClickButton(wizard, id);
}

wxWizardPage* WizardFixture::Current() const
{
    return wizard ? wizard->GetCurrentPage() : nullptr;
}
