/*
 * Translates between what the settings store (encoding names, a character set number, a language
 * identifier) and rows of drop-down lists. CreateControls turns the stored values into index
 * members and binds each list to its member; on OK, TransferDataFromWindow lets the validators
 * refresh those members and then converts them back. The members are a staging copy, so moving
 * through the lists leaves the settings alone. The byte-order mark check box skips the staging and
 * is bound directly to its setting.
 */
#include "preferences/encodingsdialog.h"

#include "preferences/preferencespage.h"
#include "toolhost/preferenceshost.h"
#include "toolhost/settings.h"
#include "foundation/encodings/charsets.h"
#include "foundation/ui/labelfont.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontmap.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace
{
// A label above its choice, which takes the dialog's width; the choice is bound to the index member.
wxChoice* EncodingsDialogAddChoice(wxWindow* parent, wxSizer* column, wxSizer* row, wxWindowID id,
                                   const wxString& label, const wxString& help)
{
    column->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxLEFT | wxRIGHT | wxTOP, qmPREFERENCES_BORDER);
    auto* choice = new wxChoice(parent, id);
    qmPreferencesSetHelp(choice, help);
    // A given row is added to the column here and so belongs to it; the caller must not add it
    // again, but can still put more controls beside the choice, as CreateControls does with the
    // BOM box. Without a row the choice goes into the column itself.
    if (row)
    {
        column->Add(row, 0, wxEXPAND);
        row->Add(choice, 1, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    }
    else
        column->Add(choice, 0, wxEXPAND | wxALL, qmPREFERENCES_BORDER);
    // The choice comes back empty and unbound; CreateControls fills and binds all five lists in
    // one loop.
    return choice;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(qmEncodingsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmEncodingsDialog, wxDialog)
    EVT_BUTTON(wxID_OK, qmEncodingsDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmEncodingsDialog::OnHelp)
wxEND_EVENT_TABLE()

qmEncodingsDialog::qmEncodingsDialog()
{
    Init();
}

qmEncodingsDialog::qmEncodingsDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
}

// The index members have no initialisers in the class, so both constructors must come through here
// before anything reads them. Row 0 is a real entry, while -1 means no selection, which
// TransferDataFromWindow takes as "leave the stored value alone". These values remain in use when
// there are no settings to read.
void qmEncodingsDialog::Init()
{
    m_htmlEncodingIndex = 0;
    m_textEncodingIndex = 0;
    m_openDocumentEncodingIndex = 0;
    m_chmCharsetIndex = -1;
    m_chmLanguageIndex = -1;
}

bool qmEncodingsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Set before Create, since the context help button is decided when the window is made.
    SetExtraStyle(wxDIALOG_EX_CONTEXTHELP);
    wxDialog::Create(parent, id, title, pos, size, style, wxT("dialog"));
    CreateControls();
    if (GetSizer())
    {
        // The dialog takes the size its controls need, which then becomes its minimum; the size
        // passed in does not survive this. Centring comes last because it depends on the final
        // size.
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    return true;
}

// Checks the row found for a name by going back from that row to an encoding and comparing the
// two. For "no-such-name" the font mapper answers wxFONTENCODING_MAX, the first test fails and the
// UTF-8 row is returned, whatever row the lookup gave. "default" is handled first because the
// later test turns wxFONTENCODING_DEFAULT away.
int qmEncodingsDialog::FindEncodingIndex(const wxString& name)
{
    if (name == wxT("default"))
        return GetEncodingIndexFromName(name);
    // The font mapper reads an empty name as the default encoding and answers the first entry for names
    // it does not know; storing either would silently change every later export (to Latin-1, losing the
    // characters it cannot hold), so only a name that really names a listed encoding is taken.
    const wxFontEncoding encoding = name.empty() ? wxFONTENCODING_MAX : wxFontMapperBase::GetEncodingFromName(name);
    // Encodings are compared rather than spellings, so a name written differently from the list's
    // own still keeps its row.
    const int index = GetEncodingIndexFromName(name);
    if (encoding != wxFONTENCODING_MAX && encoding != wxFONTENCODING_DEFAULT &&
        wxFontMapperBase::GetEncodingFromName(GetEncodingNameByIndex(index)) == encoding)
        return index;
    return GetEncodingIndexFromName(wxT("UTF-8"));
}

void qmEncodingsDialog::CreateControls()
{
    qmSettings* settings = qmPreferencesSettings();
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxEXPAND | wxALL, qmPREFERENCES_BORDER);

    auto* heading = new wxStaticText(this, wxID_STATIC, _("File Encodings"));
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    qmSetLabelFont(heading, bold);
    column->Add(heading, 0, wxALL, qmPREFERENCES_BORDER);

    wxChoice* html = EncodingsDialogAddChoice(this, column, nullptr, ID_HTML_ENCODING, _("&HTML encoding:"),
                                              _("Select an encoding for HTML files."));
    wxChoice* openDocument = EncodingsDialogAddChoice(this, column, nullptr, ID_OPENDOCUMENT_ENCODING,
                                                      _("&OpenDocument encoding:"),
                                                      _("Select an encoding for OpenDocument files."));
    // The helper adds this row to the column; the BOM box joins it further down, after the text
    // choice, so it also follows that choice in tab order.
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    wxChoice* text = EncodingsDialogAddChoice(this, column, textRow, ID_TEXT_ENCODING, _("&Text file encoding:"),
                                              _("Select an encoding for plain text files."));
    auto* bom = new wxCheckBox(this, ID_USE_BOM, _("&Use BOM"));
    bom->SetValue(false);
    qmPreferencesSetHelp(bom, _("Insert 3 identifier bytes for UTF-8 text files (recommended)"));
    if (settings)
        bom->SetValidator(wxGenericValidator(&settings->m_textEncodingUseBOM));
    textRow->Add(bom, 0, wxALIGN_CENTER_VERTICAL | wxALL, qmPREFERENCES_BORDER);
    wxChoice* charset = EncodingsDialogAddChoice(this, column, nullptr, ID_CHM_CHARSET, _("&CHM contents file encoding:"),
                                                 _("Select an encoding for CHM contents files."));
    wxChoice* language = EncodingsDialogAddChoice(this, column, nullptr, ID_CHM_LANGUAGE,
                                                  _("&CHM contents file language:"),
                                                  _("Select a language for CHM contents files."));

    const wxArrayString encodings = GetEncodingDescriptions();
    // The stored values are read once, at creation. A later TransferDataToWindow shows the index
    // members again and does not look at the settings.
    if (settings)
    {
        m_htmlEncodingIndex = FindEncodingIndex(settings->m_htmlEncoding);
        m_textEncodingIndex = FindEncodingIndex(settings->m_textEncoding);
        m_openDocumentEncodingIndex = FindEncodingIndex(settings->m_openOfficeEncoding);
        m_chmCharsetIndex = GetCharsetIndexFromNumber(settings->m_chmContentsEncoding);
        m_chmLanguageIndex = GetLanguageIndexFromLCID(settings->m_chmContentsLanguage);
    }
    // Ties each list to its index member and its rows. A row's position is the value exchanged, so
    // the entries must keep the order that the index functions use; sorting a list would store the
    // wrong encoding.
    const struct
    {
        wxChoice* choice;
        int* member;
        wxArrayString entries;
    } bindings[] = {{html, &m_htmlEncodingIndex, encodings},
                    {charset, &m_chmCharsetIndex, GetCharsetDisplayNames()},
                    {language, &m_chmLanguageIndex, GetLanguageNames()},
                    {text, &m_textEncodingIndex, encodings},
                    {openDocument, &m_openDocumentEncodingIndex, encodings}};
    for (const auto& binding : bindings)
    {
        // The validator keeps a pointer to a member of this dialog and moves the selected row
        // number through it. The rows must be in place before the first transfer, or there would
        // be nothing to select.
        binding.choice->SetValidator(wxGenericValidator(binding.member));
        binding.choice->Append(binding.entries);
    }

    column->Add(5, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxEXPAND);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    qmPreferencesSetHelp(ok, _("Click to confirm changes on this dialog."));
    buttons->Add(ok, 0, wxALL, qmPREFERENCES_BORDER);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    qmPreferencesSetHelp(cancel, _("Click to cancel changes to this dialog."));
    buttons->Add(cancel, 0, wxALL, qmPREFERENCES_BORDER);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    qmPreferencesSetHelp(help, _("Click to show help on this dialog."));
    buttons->Add(help, 0, wxALL, qmPREFERENCES_BORDER);
}

bool qmEncodingsDialog::TransferDataToWindow()
{
    wxDialog::TransferDataToWindow();
    return true;
}

// The base call has to come first: it brings the selected rows into the index members and writes
// the BOM setting. The conversions below then read those members. Returning true lets the default
// OK handling close the dialog, even when there are no settings to write to.
bool qmEncodingsDialog::TransferDataFromWindow()
{
    wxDialog::TransferDataFromWindow();
    qmSettings* settings = qmPreferencesSettings();
    if (!settings)
        return true;
    // The three names are written on each OK, changed or not, so a name stored in another spelling
    // is replaced by the one belonging to its row.
    settings->m_htmlEncoding = GetEncodingNameByIndex(m_htmlEncodingIndex);
    settings->m_textEncoding = GetEncodingNameByIndex(m_textEncodingIndex);
    settings->m_openOfficeEncoding = GetEncodingNameByIndex(m_openDocumentEncodingIndex);
    // A stored row outside the tables shows no selection; keep it rather than guess another.
    if (m_chmCharsetIndex >= 0 && m_chmCharsetIndex < GetCharsetCount())
        settings->m_chmContentsEncoding = GetCharsetNumberByIndex(m_chmCharsetIndex);
    // With no selection the index is -1, the lower bound fails and the stored language stays. The
    // upper bound keeps the lookup inside its table.
    if (m_chmLanguageIndex >= 0 && m_chmLanguageIndex < GetLanguageCount())
        settings->m_chmContentsLanguage = GetLanguageLCIDByIndex(m_chmLanguageIndex);
    return true;
}

void qmEncodingsDialog::OnOK(wxCommandEvent& event)
{
    // Skipping hands the click on to wxDialog, whose OK handling validates, calls
    // TransferDataFromWindow and closes. Without it the button would do nothing.
    event.Skip();
}

void qmEncodingsDialog::OnHelp(wxCommandEvent&)
{
    qmGetPreferencesHost().ShowHelpTopic(HelpTopic, this);
}

bool qmEncodingsDialog::ShowToolTips()
{
    return qmPreferencesShowToolTips();
}
