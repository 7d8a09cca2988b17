// The outline's schema dialogs: the record database's schema editors with the outline's help topics,
// and "Schema Details", which edits what a record of a schema is called (singular and plural) and the
// 16x16 picture on the tabs of the tables that use it.
//
// The details dialog works on the schema it is given (the schema editor's working copy): opening it
// adds the three facets when they are missing, whatever closes it; a picture chosen by clicking goes
// into the schema at once; text edits only on OK. The schemas editor opens qmSchemaEditorDialog for
// Add and Edit; the details button is enabled only when the caller's flags hold wbSCHEMA_EDITOR_DETAILS.
#pragma once

#include "recorddb/schemaeditordialog.h"
#include "recorddb/schemaseditordialog.h"

#include <wx/dialog.h>

class WXDLLIMPEXP_FWD_CORE wxStaticBitmap;
class wbSchema;

class qmSchemaDetailsDlg : public wxDialog
{
public:
    enum
    {
        ID_SCHEMA_DETAILS_DIALOG = 9000,
        ID_TERM_SINGULAR = 9001,
        ID_TERM_PLURAL = 9002
    };

    qmSchemaDetailsDlg() = default;
    qmSchemaDetailsDlg(wbSchema* schema, wxWindow* parent, wxWindowID id = ID_SCHEMA_DETAILS_DIALOG,
                       const wxString& caption = _("Schema Details"), const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 300),
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    bool Create(wbSchema* schema, wxWindow* parent, wxWindowID id = ID_SCHEMA_DETAILS_DIALOG,
                const wxString& caption = _("Schema Details"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();

    static bool ShowToolTips();

    wbSchema* GetSchema() const { return m_schema; }
    wxStaticBitmap* GetPictureCtrl() const { return m_pictureCtrl; }

    void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

private:
    wxStaticBitmap* m_pictureCtrl = nullptr;
    wbSchema* m_schema = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmSchemaDetailsDlg);
    wxDECLARE_EVENT_TABLE();
};

class qmSchemaEditorDialog : public wbSchemaEditorDialog
{
public:
    enum
    {
        HELP_TOPIC = 1081
    };

    qmSchemaEditorDialog() = default;
    qmSchemaEditorDialog(int flags, wbSchema* schema, wxWindow* parent, wxWindowID id = wxID_ANY,
                         const wxString& caption = _("Edit Schema"), const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
        : wbSchemaEditorDialog(flags, schema, parent, id, caption, pos, size, style)
    {
    }
    ~qmSchemaEditorDialog() override = default;

    // Shows "Schema Details" on the schema modally; always true. The flags are not used.
    bool EditSchemaDetails(wxWindow* parent, int flags, wbSchema* schema) override;
    int GetFlags() const override { return wbSchemaEditorDialog::GetFlags(); }

    void OnHelp(wxCommandEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmSchemaEditorDialog);
    wxDECLARE_EVENT_TABLE();
};

class qmSchemasEditorDialog : public wbSchemasEditorDialog
{
public:
    enum
    {
        HELP_TOPIC = 1080
    };

    qmSchemasEditorDialog() { SetSchemaEditorClass(wxCLASSINFO(qmSchemaEditorDialog)); }
    qmSchemasEditorDialog(int flags, const wbSchemas& schemas, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxString& caption = _("Schema and Table Management"),
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                          long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
        : qmSchemasEditorDialog()
    {
        Create(flags, schemas, parent, id, caption, pos, size, style);
    }
    ~qmSchemasEditorDialog() override = default;

    int GetFlags() const override { return wbSchemasEditorDialog::GetFlags(); }

    void OnHelp(wxCommandEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(qmSchemasEditorDialog);
    wxDECLARE_EVENT_TABLE();
};
