/*
 * Runs a four-page property sheet that edits one sheet of a document. The constructor builds the
 * window, its buttons and its pages, then picks the page and restores the geometry. OnOK gathers
 * the pages' values into a qmSheetPropertiesEdit; if Prepare refuses them the dialog stays open,
 * otherwise it ends and Submit runs. An accepted OK and a Cancel both store the window rectangle
 * in the settings, where RestoreGeometry finds it the next time.
 */
#include "outline/cards/sheetpropertiesdialog.h"

#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "outline/cards/sheetannotations.h"
#include "outline/cards/sheetidentification.h"
#include "outline/editor/trackspanel.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/structure/levelstructurepanel.h"
#include "outline/structure/sheetpropertiesedit.h"
#include "outline/structure/sheetstructurepanel.h"
#include "outline/structure/structurehelp.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(qmSheetPropertiesDialog, wxScrollingPropertySheetDialog)
    EVT_BUTTON(ID_SHEET_OK, qmSheetPropertiesDialog::OnOK)
    EVT_BUTTON(ID_SHEET_CANCEL, qmSheetPropertiesDialog::OnCancel)
    EVT_BUTTON(ID_SHEET_HELP, qmSheetPropertiesDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// Both callers test the result for null and then leave the geometry alone.
qmSettings* SheetPropertiesSettings()
{
    return qmGetSettingsHost().GetSettings();
}
} // namespace

qmSheetPropertiesDialog::qmSheetPropertiesDialog(int initialPage, bool newSheet, qmPlotweaveDocument* document,
                                                 qmPlotweaveSheet* sheet, wxWindow* parent, wxWindowID WXUNUSED(id),
                                                 const wxString& WXUNUSED(title),
                                                 const qmPlotweaveSheet* tracksSource, const wxPoint& WXUNUSED(pos),
                                                 const wxSize& WXUNUSED(size), long WXUNUSED(style))
    : m_document(document), m_sheet(sheet), m_newSheet(newSheet)
{
    // The context-help style must be set before the window is created, so this comes ahead of
    // Create.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    qmSheetPropertiesEdit::AlignTrackIds(sheet);
    Create(parent, wxID_ANY, newSheet ? _("New Sheet Properties") : _("Sheet Properties"), wxPoint(0, 0),
           wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxCLIP_CHILDREN, wxS("dialog"));
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    const struct
    {
        int standard;
        int id;
        wxString help;
    } kButtons[] = {
        {wxID_OK, ID_SHEET_OK, _("Confirms the changes on this dialog")},
        {wxID_CANCEL, ID_SHEET_CANCEL, _("Discards the changes on this dialog")},
        {wxID_HELP, ID_SHEET_HELP, _("Shows online help for this dialog")},
    };
    // CreateButtons gives the buttons their standard ids. They are replaced here by the ids the
    // event table listens for; without this step OnOK, OnCancel and OnHelp would not be reached. A
    // button that was not created is skipped.
    for (const auto& button : kButtons)
        if (wxWindow* window = FindWindow(button.standard))
        {
            window->SetId(button.id);
            qmSetStructureControlHelp(window, button.help);
        }
    CreatePages(tracksSource);
    LayoutDialog();
    // A negative index means the first page. An index past the end, such as 4 with four pages,
    // selects nothing, so the identification page chosen in CreatePages stays in front, but
    // without the focus being moved to the name field.
    const int page = initialPage < 0 ? 0 : initialPage;
    if (page < static_cast<int>(GetBookCtrl()->GetPageCount()))
        GetBookCtrl()->SetSelection(page);
    if (page == PAGE_IDENTIFICATION)
        m_identificationPage->GetNameCtrl()->SetFocus();
    // Centring comes first so that a remembered rectangle can override it; when there are no
    // settings the centred position remains.
    CentreOnParent();
    RestoreGeometry();
}

qmSheetPropertiesDialog::~qmSheetPropertiesDialog() = default;

// The AddPage calls must keep the order of the PAGE_ constants, because a book index is used
// directly as such a constant for the focus, the help topic and the page shown after a refusal.
void qmSheetPropertiesDialog::CreatePages(const qmPlotweaveSheet* tracksSource)
{
    wxBookCtrlBase* book = GetBookCtrl();
    const wxSize pageSize(400, 300);

    m_identificationPage = new qmBasicSheetProperties(book, ID_IDENTIFICATION_PAGE, wxDefaultPosition, pageSize);
    book->AddPage(m_identificationPage, _("Identification"), true);
    m_identificationPage->TransferDataToWindow();

    m_tracksPage = new qmPlotweaveTracksPanel(m_document, m_sheet, book, tracksSource);
    book->AddPage(m_tracksPage, _("Plotweave"));
    m_tracksPage->TransferDataToWindow();

    m_structurePage = new qmSheetStructurePanel(m_document, m_sheet, book, ID_STRUCTURE_PAGE, wxDefaultPosition,
                                                pageSize);
    book->AddPage(m_structurePage, _("Structure"));
    m_structurePage->TransferDataToWindow();
    // The definition is handed over after the page's first transfer, so the transfer is repeated
    // to run with the definition in place.
    if (m_sheet)
        m_structurePage->GetLevelStructurePanel()->SetDefinition(m_sheet->GetStructureDefinition(), false);
    m_structurePage->TransferDataToWindow();

    m_annotationsPage = new qmDefaultAnnotationProperties(m_sheet, book, ID_ANNOTATIONS_PAGE, wxDefaultPosition,
                                                          pageSize);
    book->AddPage(m_annotationsPage, _("Annotations"));
    m_annotationsPage->TransferDataToWindow();

    // The description is edited on a copy: only an accepted OK writes it into the sheet.
    if (m_sheet)
    {
        // ChangeValue fills a field without sending a text event, so loading is not taken for
        // typing. With no sheet both fields stay empty.
        m_identificationPage->GetNameCtrl()->ChangeValue(m_sheet->GetName());
        m_identificationPage->GetDescriptionCtrl()->ChangeValue(m_sheet->GetDescription());
    }
}

bool qmSheetPropertiesDialog::TransferDataToWindow()
{
    // The null tests allow a call before CreatePages has made the pages. Name and description are
    // loaded in CreatePages, not by this method.
    for (wxWindow* page : {static_cast<wxWindow*>(m_identificationPage), static_cast<wxWindow*>(m_tracksPage),
                           static_cast<wxWindow*>(m_structurePage), static_cast<wxWindow*>(m_annotationsPage)})
        if (page)
            page->TransferDataToWindow();
    return true;
}

bool qmSheetPropertiesDialog::TransferDataFromWindow()
{
    for (wxWindow* page : {static_cast<wxWindow*>(m_identificationPage), static_cast<wxWindow*>(m_tracksPage),
                           static_cast<wxWindow*>(m_structurePage), static_cast<wxWindow*>(m_annotationsPage)})
        if (page)
            page->TransferDataFromWindow();
    return true;
}

int qmSheetPropertiesDialog::GetHelpTopicForPage(int page)
{
    switch (page)
    {
    case PAGE_IDENTIFICATION: return 1073;
    case PAGE_TRACKS: return 1074;
    case PAGE_STRUCTURE: return 1075;
    case PAGE_ANNOTATIONS: return 1076;
    default: return 1072;
    }
}

void qmSheetPropertiesDialog::RestoreGeometry()
{
    const qmSettings* settings = SheetPropertiesSettings();
    if (!settings)
        return;
    // Taken after layout and centring, so this is the rectangle the dialog keeps if the helper
    // returns it unchanged; SetSize is then skipped.
    const wxRect laidOut = GetRect();
    const wxRect remembered(settings->m_projectPropertiesX, settings->m_projectPropertiesY,
                            settings->m_projectPropertiesWidth, settings->m_projectPropertiesHeight);
    const wxRect wanted = qmApplySheetPropertiesGeometry(laidOut, remembered);
    if (wanted != laidOut)
        SetSize(wanted);
}

void qmSheetPropertiesDialog::StoreGeometry()
{
    qmSettings* settings = SheetPropertiesSettings();
    if (!settings)
        return;
    const wxRect rect = GetRect();
    // RestoreGeometry reads these same four fields, so a change to one method has to be made in
    // the other as well.
    settings->m_projectPropertiesX = rect.x;
    settings->m_projectPropertiesY = rect.y;
    settings->m_projectPropertiesWidth = rect.width;
    settings->m_projectPropertiesHeight = rect.height;
}

void qmSheetPropertiesDialog::OnCancel(wxCommandEvent& WXUNUSED(event))
{
    // No page is transferred here, so what was typed goes away with the dialog; only the geometry
    // is kept.
    StoreGeometry();
    SetReturnCode(wxID_CANCEL);
    EndDialog(wxID_CANCEL);
}

void qmSheetPropertiesDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    const int page = GetBookCtrl()->GetSelection();
    if (page == wxNOT_FOUND)
        return;
    qmShowStructureHelpTopic(GetHelpTopicForPage(page), this);
}

void qmSheetPropertiesDialog::OnOK(wxCommandEvent& WXUNUSED(event))
{
    // Without a document or a sheet OK has nothing to write to, and the dialog stays open.
    if (!m_document || !m_sheet)
        return;
    // Lets the pages take in their controls before their working data is read below.
    TransferDataFromWindow();
    qmSheetPropertiesEdit edit(m_document, m_sheet, m_newSheet);
    edit.m_name = m_identificationPage->GetNameCtrl()->GetValue();
    edit.m_description = m_identificationPage->GetDescriptionCtrl()->GetValue();
    // This is the address of the tracks page's working sheet, not a copy, so the page has to exist
    // until Submit is done. The definition below is copied instead.
    edit.m_tracksSheet = &m_tracksPage->GetWorkingSheet();
    edit.m_definition.Copy(m_structurePage->GetLevelStructurePanel()->GetDefinition());
    edit.m_annotations = m_annotationsPage->GetAnnotationTitles();

    // The callback lets Prepare put its level question to the user with this dialog as the parent
    // window.
    const qmSheetPropertiesEdit::Refusal refusal = edit.Prepare(
        [this](int difference, int count) { return qmSheetPropertiesEdit::AskLevelChange(this, difference, count); });
    if (refusal != qmSheetPropertiesEdit::ACCEPTED)
    {
        // The page is brought forward before the message appears, so the user sees what it is
        // about. A negative page leaves the selection alone, and an empty message refuses
        // silently. The typed values remain, and the next OK starts with a new edit.
        const int page = qmSheetPropertiesEdit::GetRefusalPage(refusal);
        if (page >= 0)
            GetBookCtrl()->SetSelection(page);
        const wxString message = qmSheetPropertiesEdit::GetRefusalMessage(refusal);
        if (!message.empty())
            wxMessageBox(message, qmGetPlotweaveServices().GetMessageTitle(), wxOK | wxICON_INFORMATION, this);
        return;
    }
    StoreGeometry();
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
    // EndDialog does not destroy the dialog, so the pages the edit refers to still exist here.
    // Submit finishes inside this handler, before ShowModal returns to the caller.
    edit.Submit();
}

bool qmShowSheetPropertiesDialog(qmPlotweaveDocument* document, qmPlotweaveSheet* sheet, wxWindow* parent,
                                 const wxString& title, bool newSheet)
{
    // Page -1 opens the identification page with the focus on the name. The constructor ignores
    // the title and chooses its own from newSheet.
    qmSheetPropertiesDialog dialog(-1, newSheet, document, sheet, parent, wxID_ANY, title);
    return dialog.ShowModal() == wxID_OK;
}
