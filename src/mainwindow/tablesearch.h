// The global search over the record tables of the outline shown in the main window: schema by schema,
// table by table, record by record, at most one hit per record (its first value holding the text).
//
// Contract: the subcategories are the schema names of the outline shown when they are asked for, so they
// change with the outline; the search does not consult their enable flags. Locations: outline file path |
// "Plotweave Tables" | table | record index | value name; a hit is shown only while the same outline is shown.
#pragma once

#include "mainwindow/searchhandler.h"

class qmPlotweaveDocument;
class wbDatabase;
class wbRecord;

class qmTablesSearchHandler : public qmSearchHandler
{
public:
    qmTablesSearchHandler();

    bool GetCategories(wxArrayString& names) const override;
    bool GetSubcategories(const wxString& category, wxArrayString& names) const override;
    bool BeginSearch() override;
    bool FindNext(const wxString& text, const wxArrayString& tags, int flags, wxGlobalSearchItem& item) override;
    bool GoToItem(const wxGlobalSearchItem& item) override;
    bool HasSubcategoryIcon(const wxString& category, const wxString& subcategory) const override;
    bool HasCategoryIcon(const wxString& category) const override;
    wxIcon GetSubcategoryIcon(const wxString& category, const wxString& subcategory) const override;
    wxIcon GetSizedSubcategoryIcon(const wxString& category, const wxString& subcategory, int size) const override;
    wxIcon GetCategoryIcon(const wxString& category) const override;

protected:
    // The outline the search window's main window shows, or null.
    virtual qmPlotweaveDocument* GetSearchDocument() const;
    // Shows the record in the outliner's table page and brings the outliner forward; false when it cannot.
    virtual bool ShowTableRecord(const wxString& table, int record);

private:
    // The first value of the record holding the text; fills the item. False when none does.
    bool FindInRecord(const wbRecord& record, const wxString& schema, const wxString& table, const wxString& text,
                      int flags, wxGlobalSearchItem& item) const;

    int m_schemaIndex = 0;
    int m_tableIndex = 0;
    int m_recordIndex = 0;
    qmPlotweaveDocument* m_document = nullptr;
};
