// A small cast table in the in-memory back end with a command processor, and a frame holding a table view
// container, for the record form and record bar tests.
#pragma once

#include "recorddb/database.h"
#include "recorddb/tablecontroller.h"
#include "recorddb/tableview.h"
#include "support/memorydatabase.h"
#include "values/objectset.h"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

#include <initializer_list>
#include <memory>

class RecordFormFixture : public ::testing::Test
{
protected:
    RecordFormFixture()
    {
        m_backEnd = new qmMemoryDBInterface;
        m_database.SetInterface(m_backEnd);
        m_database.SetCommandProcessor(&m_processor);
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("record form"), wxDefaultPosition, wxSize(600, 700));
    }
    // Deleted at once: the views the frame's windows own must not outlive the database.
    ~RecordFormFixture() override { delete m_frame; }

    // The schema of every cast table: key "name", and a column of each kind a form shows.
    wbSchema* AddCastSchema(const wxString& schemaName = wxS("Cast"))
    {
        auto* schema = new wbSchema(schemaName, wxS("name"));
        wbColumnDefinitions& columns = schema->GetColumns();
        columns.AddStringColumn(wxS("name"), wxS("Name"))->SetHelp(wxS("The character's name."));
        columns.AddStringColumn(wxS("bio"), wxS("Biography"), wxString(), wbCONSTRAINT_MULTILINE);
        wxArrayString roles;
        roles.push_back(wxS("Hero"));
        roles.push_back(wxS("Villain"));
        columns.AddChoiceColumn(wxS("role"), wxS("Role"), wxString(), roles, wbCONSTRAINT_CHOICE);
        wxArrayString moods;
        moods.push_back(wxS("calm"));
        moods.push_back(wxS("angry"));
        columns.AddChoiceColumn(wxS("mood"), wxS("Mood"), wxString(), moods, wbCONSTRAINT_EDITABLE_CHOICE);
        columns.AddIntegerRangeColumn(wxS("age"), wxS("Age"), 30, 0, 120);
        columns.AddColumn(wxS("count"), wxS("Count"), wxVariant(0L), wbCOLUMN_TYPE_LONG, wbCONSTRAINT_NONE);
        columns.AddColumn(wxS("alive"), wxS("Alive"), wxVariant(true), wbCOLUMN_TYPE_BOOL, wbCONSTRAINT_NONE);
        wxVariant emptySet;
        wxMakeObjectSetVariant(emptySet);
        columns.AddColumn(wxS("photos"), wxS("Photos"), emptySet, wbCOLUMN_TYPE_MEDIASET, wbCONSTRAINT_NONE);
        columns.AddColumn(wxS("portrait"), wxS("Portrait"), emptySet, wbCOLUMN_TYPE_IMAGE, wbCONSTRAINT_NONE);
        columns.AddColumn(wxS("things"), wxS("Things"), emptySet, wbCOLUMN_TYPE_OBJECTSET, wbCONSTRAINT_NONE);
        columns.AddDoubleRangeColumn(wxS("weight"), wxS("Weight"), 70.0, 0.0, 500.0);
        columns.AddStringColumn(wxS("secret"), wxS("Secret"))->SetVisible(false);
        m_backEnd->GetSchemas().AddSchema(schema);
        return schema;
    }

    // Appends a record with the schema's defaults and the given texts.
    void AddCastRecord(const wxString& table, std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        wbRecord record;
        m_backEnd->GetTableSchema(table)->InitRecord(record);
        for (const auto& text : texts)
            record.SetValue(text.first, text.second);
        m_backEnd->AppendRecord(table, record);
    }

    // A table "Cast" with the given keys, shown in a container of the frame.
    wbTableViewContainerSimple* ShowCast(std::initializer_list<const char*> names, int controllerFlags = 255)
    {
        AddCastSchema();
        m_backEnd->AddTable(wxS("Cast"), wxS("Cast"));
        for (const char* name : names)
            AddCastRecord(wxS("Cast"), {{"name", name}});
        m_container = new wbTableViewContainerSimple(m_frame, wxID_ANY, wxDefaultPosition, wxSize(580, 680), 0,
                                                     controllerFlags, 0);
        m_container->SetTable(&m_database, wxS("Cast"));
        return m_container;
    }

    wbViewTableBase* View() const { return m_container->GetView(); }
    wbViewTableControllerBasic* Controller() const
    {
        return wxDynamicCast(m_container->GetController(), wbViewTableControllerBasic);
    }
    // The bound control of a column.
    wxWindow* Field(const wxString& column) const;

    wxString Stored(int index, const wxString& column, const wxString& table = wxS("Cast"))
    {
        wxVariant value;
        if (!m_database.GetFieldValue(table, index, column, value))
            return wxS("(none)");
        return value.IsNull() ? wxString(wxS("(null)")) : value.MakeString();
    }
    wxVariant StoredValue(int index, const wxString& column, const wxString& table = wxS("Cast"))
    {
        wxVariant value;
        m_database.GetFieldValue(table, index, column, value);
        return value;
    }
    // The choice's items in order.
    wxArrayString ChoiceItems() const;
    size_t CommandCount() const { return m_processor.GetCommands().GetCount(); }

    wbDatabase m_database;
    qmMemoryDBInterface* m_backEnd = nullptr;
    wxCommandProcessor m_processor;
    wxFrame* m_frame = nullptr;
    wbTableViewContainerSimple* m_container = nullptr;
};

// Sends the control's own command event of the type, as the toolkit does when the user acts.
void SendRecordFormCommand(wxWindow* control, wxEventType type, int intValue = 0);
// Sends a focus event of the type to the control.
void SendRecordFormFocus(wxWindow* control, wxEventType type);
