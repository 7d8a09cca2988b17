/*
 * Builds the top and the bottom of a card dialog from sizers. The column that
 * qmStartCardDialogColumn answers is filled by the caller and then passed to
 * qmAddCardDialogButtons, which comes last because a sizer lays out its items in the order they
 * were added.
 */
#include "outline/cards/carddialoglayout.h"

#include "outline/structure/structurehelp.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBoxSizer* qmStartCardDialogColumn(wxWindow* dialog, const wxString& heading, const wxString& explanation,
                                    int wrapWidth)
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    // The dialog owns the sizer from here on, and a sizer it already had is deleted.
    dialog->SetSizer(outer);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    outer->Add(column, 1, wxGROW | wxALL, 5);
    qmAddStructureHeading(dialog, column, heading, wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxStaticText* text = new wxStaticText(dialog, wxID_STATIC, explanation);
    text->Wrap(dialog->FromDIP(wrapWidth));
    column->Add(text, 0, wxALIGN_LEFT | wxALL, 5);
    return column;
}

void qmAddCardDialogButtons(wxWindow* dialog, wxBoxSizer* column)
{
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxTOP, 5);
    qmAddStructureButtons(dialog, buttons,
                          {{wxID_OK, _("OK"), _("Click to confirm the changes in this dialog.")},
                           {wxID_CANCEL, _("Cancel"), _("Click to cancel the changes in this dialog.")},
                           {wxID_HELP, _("&Help"), _("Click to get help on this dialog.")}},
                          wxALIGN_CENTER_VERTICAL | wxALL, 5);
}
